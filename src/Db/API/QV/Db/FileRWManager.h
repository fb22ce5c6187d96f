// FileRWManager: the driver that the DWG file managers of every generation
// share. It holds the state of one load or one save of one database, names
// the operations each generation's manager supplies, and implements the parts
// of a file that every generation codes alike: the object map (the handles
// section), the framing of the classes and header-variables sections, the
// template section, the objects with their delayed loaders, and the object
// and side-section writers.
//
// The R14 to R2000 manager leaves the raw stream on the whole file and hands
// absolute file offsets to the operations here; the paged managers switch
// the raw stream to one section's stream first and hand offset 0. Either
// way every size and offset read is bounded by the raw stream's size.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/BitIterator.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/DwgVersion.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbObjLoader.h>
#include <QV/XmlIO/IXmlDump.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class IQVXmlDBFiler;
class QVDbDatabase;
class QVDbFilerController;
class QVDbObject;
class QVDbRWStream;
class QVDwgFileSplitStream;
class QVDwgFileStream;
class QVDwgStream;
class QVRxClass;

// One entry of the object map: where an object's record starts (bytes from
// the start of the objects data) and the object's handle.
class SimpleStub : public IXmlDump {
 public:
  SimpleStub() = default;
  SimpleStub(int offset, std::uint64_t handle) : m_offset(offset), m_handle(handle) {}
  ~SimpleStub() override;

  // A child "Item" with the attributes "handle" and "offset".
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  int m_offset = 0;
  std::uint64_t m_handle = 0;
};

class FileRWManager : public IXmlDump {
 public:
  // What one object pass shares with its states: the manager, the stream of
  // the pass, and the positions too wide for a state. Defined with the pass.
  struct ObjectPass;

  // Where each stream of a record goes on, as bit positions in its data.
  struct RecordPositions {
    std::uint64_t mainPos = 0;
    std::uint64_t handlePos = 0;
    std::uint64_t stringPos = 0;
    std::uint64_t mainEndBit = 0;
    std::uint64_t handleStreamStart = 0;
    std::uint64_t handleEndBit = 0;
    std::uint64_t stringEndBit = 0;
  };

  // The read state of one object record, kept from the creation pass until
  // the object's fields are read, so that a delayed load needs no second
  // access to the file. It is also the loader left on the id of an object
  // not read yet: the load reads through a fresh record stream, so that
  // loads may nest without disturbing the stream of the pass. A pass keeps
  // its states in blocks that it frees once its loading is past them.
  class ObjectState : public QVDbObjLoader {
   public:
    // The size prefix as read: the data size and, from version 28, the
    // handle stream's bit count (at most five words and ten bytes).
    static constexpr unsigned kMaxPrefix = 20;

    QVDbObject* Load() override;
    // The pass owns its states.
    void release() override {}

    RecordPositions positions() const;
    void setPositions(const RecordPositions& positions);

    // The record's data. Its buffer has room for the prefix and the CRC as
    // well, so that it becomes the object's round-trip data in place; until
    // then that room holds the prefix and the CRC as read.
    QVDB::BinaryData m_recordData;
    ObjectPass* m_pPass = nullptr;
    QVDbObjectId m_id;
    // Null when no class could make the object.
    QVDbObject* m_pObject = nullptr;
    unsigned char m_prefixSize = 0;
    // Set once the record opened and its object was bound.
    bool m_bLoader = false;

   private:
    enum Position { kMainPos, kHandlePos, kStringPos, kMainEnd, kHandleStart, kHandleEnd, kStringEnd, kPositions };
    // The positions of a record whose bits a 32-bit count cannot reach are
    // kept by the pass.
    bool m_bWide = false;
    std::uint32_t m_positions[kPositions] = {};
  };

  // What the last object pass met.
  struct LoadCounts {
    // Entries of the object map.
    unsigned records = 0;
    // Objects made and bound to their ids.
    unsigned objects = 0;
    // Of those, proxies of classes the engine does not build.
    unsigned proxies = 0;
    // Records of fixed types without a class: ids without an object.
    unsigned withoutClass = 0;
    // Records not loaded: a frame or head that does not fit the file, a
    // handle other than the map's, a handle met before.
    unsigned skipped = 0;
    // Objects whose reader threw (they are gone) or reported an error
    // (they stay unconverted).
    unsigned failed = 0;
    // The fixed types without a class, with their record counts.
    std::map<unsigned short, unsigned> typesWithoutClass;
  };

  // The third argument is the folder of the paged managers' debug dump; the
  // base does not use it.
  FileRWManager(QVDbRWStream* raw, QVDbDatabase& db, const wchar_t* dumpFolder);
  // Deletes the raw stream when it is owned.
  ~FileRWManager() override;
  FileRWManager(const FileRWManager&) = delete;
  FileRWManager& operator=(const FileRWManager&) = delete;

  // --- operations each generation supplies
  void WriteXmlDump(IQVXmlDBFiler& filer) override = 0;
  virtual QVDbRWStream* RawStream() const;
  // Deletes the stream it replaces when the manager owns it.
  virtual void SetRawStream(QVDbRWStream* stream);
  // Writeinitialize, WriteMetaData, then closes the raw stream when it is
  // still open; the result of WriteMetaData.
  virtual std::uint32_t Write();
  virtual std::uint32_t ReadMetaData() = 0;
  virtual std::uint32_t LoadHeaderPage() = 0;
  virtual std::uint32_t LoadPagesMap() = 0;
  virtual std::uint32_t LoadSectionsMap() = 0;
  virtual std::uint32_t LoadAuxHeader() = 0;
  virtual std::uint32_t LoadAppInfo() = 0;
  virtual std::uint32_t LoadSummaryInfo() = 0;
  virtual std::uint32_t LoadPreview() = 0;
  // Loads what ReadMetaData left: the objects, and for the paged managers
  // every section. Non-zero when a part of it failed.
  virtual std::uint32_t ForcePageDataLoading() = 0;
  virtual std::uint32_t ComposeFromXml() = 0;
  virtual std::uint32_t ComposeFromRootXml() = 0;
  virtual std::uint32_t Writeinitialize() = 0;
  virtual std::uint32_t WriteMetaData() = 0;
  virtual std::uint32_t WriteFirst80() = 0;
  virtual std::uint32_t WriteHeaderPage() = 0;
  virtual std::uint32_t WritePagesMap() = 0;
  virtual std::uint32_t WriteSectionsMap() = 0;

  // ReadMetaData, then ForcePageDataLoading. The first non-zero status of
  // the two; eDwgNeedsRecovery when both succeeded but object records had
  // to be skipped or objects could not be read; else eOk.
  std::uint32_t Read();
  // Closes the raw stream when it is open.
  void Close();
  // The version to write; reading uses the version the file header gave.
  QVDB::AcDbDwgVersion DwgVersion() const { return m_dwgVersion; }
  void setDwgVersion(QVDB::AcDbDwgVersion version) { m_dwgVersion = version; }

  // --- reading
  // The object map at `address`: pages of a high-byte-first size, entries
  // of a handle and an offset delta, and a CRC, until a page whose offsets
  // add up to 0. The pages must lie within `size` bytes from the address
  // (the rest of the raw stream for 0); a page that does not throws
  // logic_error "DWG needs recovery.".
  void LoadHandles(int address, std::uint64_t size = 0);
  // The class records at `address` into the database's class map; 0, or
  // eInvalidInput when the section is longer than the stream.
  std::uint32_t LoadClasses(QVDwgFileStream& stream, int address);
  // The header variables at `address`, read by the database; the status of
  // its reader. A section longer than the stream throws logic_error "DWG
  // needs recovery.".
  std::uint32_t LoadHeader(QVDwgFileStream& stream, int address);
  // MEASUREMENT from the value that ends a template section of 3 bytes or
  // more; always 0.
  std::uint32_t LoadTemplate(int address, int size);
  // Creates an object for every map entry, with a delayed loader on its id,
  // then reads them in map order; 0. A record that cannot be read is
  // skipped and the others load.
  std::uint32_t LoadObjects(QVDwgFileSplitStream& stream);
  // Reads one object's fields: 0, or eFilerError when its reader threw.
  // The state must come from this manager's object pass.
  std::uint32_t LoadObjByState(ObjectState* state, QVDwgFileSplitStream* stream);
  // Extended data, saved graphics and fields of one object; the status of
  // its reader. `object` becomes the object that holds the id afterwards.
  std::uint32_t LoadObjectDwgData(QVDwgFileSplitStream& stream, QVDbObject*& object);
  // A new object of a DWG type, not bound: from 500 the class map's class
  // (out_of_range "map::at:  key not found" for a number it does not hold),
  // below the registered class of the fixed type. Null without a class.
  QVDbObject* GetObjectByType(unsigned short type);

  // --- writing: objects and the object map, in the version to write
  // The DWG type of a class: its fixed type, or the number of its class in
  // the class list (a class missing there is listed first; custom_fatal
  // when the list can take no more).
  unsigned short GetTypeByClass(QVRxClass* cls);
  // The record data of `obj` into an opened split stream; 0.
  std::uint32_t SaveObject(QVDwgFileSplitStream& s, QVDbObject* obj);
  std::uint32_t SaveObjectEx(QVDwgFileSplitStream& s, QVDbObject* obj);
  // One record appended to the raw stream, and made the object's round-trip
  // data. From version 27 `s` must be a QVDwgR24FileSplitStream
  // (std::bad_cast otherwise). A record too large for its size field, or
  // starting beyond what the map can address, is not written:
  // eInvalidInput. The stream keeps no hold on the record's buffers after.
  QVDB::ErrorStatus WriteObject(QVDwgFileSplitStream& s, unsigned long handle);
  // Writes `object` once as a record of this manager's version into a
  // scratch stream: the record becomes its round-trip data, and the file
  // offset and size it keeps stay as they were.
  QVDB::ErrorStatus rewriteForRoundTrip(QVDbObject* object);
  // The same into `out`, without round-trip data; eWasErased and
  // eNullObjectId for ids that have no record.
  QVDB::ErrorStatus WriteObjectEx(QVDwgFileSplitStream& s, QVDbRWStream& out, unsigned long handle);
  // Every object in handle order: the first failing status.
  QVDB::ErrorStatus WriteObjects(QVDwgFileSplitStream& s);
  // Every object in handle order into `out`, skipping erased ids and ids
  // without an object; another failure ends the pass with its status. From
  // version 24 the class list's object counts are those of this pass.
  std::uint32_t WriteObjectsEx(QVDbRWStream& out);
  // The map's entries after its first (the base entry) in pages of at most
  // 2,032 bytes of entries, then the closing page; 0.
  std::uint32_t WriteHandles(std::vector<SimpleStub>& map, QVDbRWStream& out);
  void WriteHandlesSection(QVDbRWStream& out, const unsigned char* data, unsigned int n);
  // The handle and offset deltas of `entry` from `prev`; the byte count (at
  // most 15).
  int packEntry(const SimpleStub& prev, const SimpleStub& entry, unsigned char* out);

  // --- writing: side sections, in the database's version. Each writes the
  // body only; the caller frames it. The classes follow the objects, whose
  // writing counts them.
  // Every class of the list numbered from 500, gaps and all; `result`
  // receives the closed stream, which the caller deletes.
  void writeClasses(QVDwgStream** result, QVDB::BinaryData& data, QVDB::BinaryData& handles,
                    QVDB::BinaryData& strings, QVDbFilerController& controller);
  void writeHeader(QVDwgStream** result, QVDB::BinaryData& data, QVDB::BinaryData& handles,
                   QVDB::BinaryData& strings, QVDbFilerController& controller);
  // The body one of those writers makes for the manager's version, into
  // `data`; the bits it used, 0 without a database.
  using SideSectionWriter = void (FileRWManager::*)(QVDwgStream**, QVDB::BinaryData&, QVDB::BinaryData&,
                                                    QVDB::BinaryData&, QVDbFilerController&);
  std::uint64_t sideSectionData(SideSectionWriter write, QVDB::BinaryData& data);
  // HANDSEED is never written below a handle in use.
  void writeAuxHeader(QVDbRWStream& out, unsigned int);
  // More custom properties than the 16-bit count holds throw logic_error
  // "eDataTooLarge" before anything is written.
  void writeSummaryInfo(QVDbRWStream& out);
  // Positions are `base` + positions in `out`; a preview that would end
  // past 4 GiB throws logic_error "eDataTooLarge" before anything is
  // written. Sets the database's preview address.
  void writePreviewImage(QVDbRWStream& out, unsigned int base);
  // The images of a preview's data (an entry count, the entries, the
  // images), whose entries give the images' starts as addresses from `base`
  // (the address of the data's first byte), become the database's
  // thumbnail. A count of 0 or above 3 names no image and leaves the
  // thumbnail as it was; so does a damaged entry (of an unknown kind, or an
  // image outside the data), which answers false.
  bool takePreviewImages(const QVDB::BinaryData& data, std::int64_t base);
  // Below version 28 a count beyond the signed 32-bit field throws logic_error
  // "eDataTooLarge".
  void writeObjFreeSpace(QVDbRWStream& out, unsigned int, unsigned long n);
  void writeTemplate(QVDbRWStream& out, unsigned int);
  void writeFileDepList(QVDbRWStream& out, unsigned int);
  // Writes `value` at `pos`, leaves `pos` after it and returns to where
  // the stream was.
  void UpdateUInt32(QVDbRWStream& s, long& pos, unsigned int value);

  // --- state of the last load
  QVDbDatabase* database() const { return m_pDb; }
  const std::vector<SimpleStub>& objectMap() const { return m_objectMap; }
  std::vector<SimpleStub>& objectMap() { return m_objectMap; }
  const QVDB::BinaryData& headerData() const { return m_headerData; }
  std::uint32_t classDataSize() const { return m_classDataSize; }
  std::uint32_t objectsSectionOffset() const { return m_objectsSectionOffset; }
  void setObjectsSectionOffset(std::uint32_t offset) { m_objectsSectionOffset = offset; }
  const LoadCounts& loadCounts() const { return m_loadCounts; }
  // What the last save left out or wrote with less than it holds.
  const QVDbSaveLosses& saveLosses() const { return m_saveLosses; }
  void setOwnsRawStream(bool owns) { m_bOwnsRawStream = owns; }

 protected:
  // The version of the file read, as the database took it from the header.
  QVDB::AcDbDwgVersion fileVersion() const;
  // The raw stream's size, or logic_error "DWG needs recovery." without a
  // stream.
  std::uint64_t streamSize() const;
  // Throws logic_error `error` unless `size` bytes from `offset` lie within
  // `limit`: the one check for every offset and size a file gives.
  static void requireRange(std::int64_t offset, std::uint64_t size, std::uint64_t limit, const char* error);
  // Seeks the raw stream to `offset` within its bounds; logic_error `error`
  // when the target lies outside or the seek fails.
  void seekRaw(std::int64_t offset, const char* error);
  // Takes the code page of the file's first bytes into the database. Writers
  // that leave it 0 ("undefined") are common; their 8-bit texts are read in
  // the page the database has, as a DXF read does.
  void takeFileCodePage(int page);

  QVDbDatabase* m_pDb;
  bool m_bOwnsRawStream = false;
  QVDbRWStream* m_pRawStream;
  QVDB::AcDbDwgVersion m_dwgVersion;
  std::vector<SimpleStub> m_objectMap;
  QVDB::BinaryData m_headerData;
  std::uint32_t m_objectsSectionOffset = 0;
  std::uint32_t m_classDataSize = 0;
  LoadCounts m_loadCounts;
  QVDbSaveLosses m_saveLosses;

 private:
  // The creation pass for one entry into `state`: true for a record that
  // opens, false for one that is skipped.
  bool createObject(const SimpleStub& entry, QVDwgFileSplitStream& stream, QVDbFilerController& controller,
                    std::uint64_t limit, ObjectState& state);
  // One object's record written at the current end of `out` and listed in
  // the map; the record also becomes the object's round-trip data when
  // `keepRoundTrip` is set.
  QVDB::ErrorStatus writeRecord(QVDwgFileSplitStream& s, QVDbRWStream& out, QVDbObject* obj, unsigned long handle,
                                bool keepRoundTrip);
};
