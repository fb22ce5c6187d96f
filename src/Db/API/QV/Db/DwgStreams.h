// The object record streams: an object record of a DWG file presented to an
// object's dwgInFields and dwgOutFields as one filer, though it holds up to
// three streams: the data, the handle references and (from 2007 on) the
// text. They also turn the file's handles into object ids of the database
// read, and ids into handles when writing.
//
//   QVDwgFileStream          references inline, absolute handles
//   QVDwgFileSplitStream     records of versions up to 25: data with its bit
//                            size, then the handle stream
//   QVDwgR21FileSplitStream  version 27: data with its bit size, text, the
//                            text's size words and flag, then the handles
//   QVDwgR24FileSplitStream  version 28 on: as 27 without the bit size (the
//                            record header gives the handle stream's size)
//                            and with the object type in the OT coding; at a
//                            lower version it keeps the layout of 27, so that
//                            a 2007 record it writes reads back
//
// A reader opens every sub-stream over the one copy of the record's bytes;
// a writer has one array per sub-stream and lays them one after the other
// into the record's array on Close.
#pragma once

#include <QV/Base/DbStub.h>
#include <QV/Db/DwgStream.h>

#include <cstdint>

class QVDbFilerController;

class QVDwgFileStream : public QVDwgStream {
 public:
  QVDwgFileStream();
  ~QVDwgFileStream() override;

  QVDB::FilerType filerType() const override;
  // The controller's version: the version of the file read or written.
  QVDB::ErrorStatus dwgVersion(QVDB::AcDbDwgVersion& version,
                               QVDB::MaintenanceReleaseVersion& maintenance) const override;
  QVDbFilerController* controller() const override;
  bool isPersistentMode() const override;
  // One H with an absolute handle; the kind is the code's low two bits.
  QVDbObjectId ReadObjectId(QVDB::ReferenceType* type) override;

  // Each open sets the controller (required), then opens as the bit stream.
  using QVDwgStream::OpenR;
  using QVDwgStream::OpenW;
  virtual void OpenR(const QVDB::BinaryData* data, QVDbFilerController* controller);
  virtual void OpenR(const QVDB::BitBinaryData* data, QVDbFilerController* controller);
  virtual void OpenW(QVDB::BinaryData* data, QVDbFilerController* controller);
  // Positions the sub-streams of a reader; nothing here.
  virtual void ReadInitData();
  // The object type as BS.
  virtual unsigned short ReadDwgType();
  virtual void WriteDwgType(unsigned short type);
  // The id of a handle in the filer's database, made when missing; the null
  // id for the null handle and for what the database cannot resolve.
  virtual QVDbObjectId HandleToId(const QVDbHandle& handle);

  // References with absolute handles: code 4 soft pointer, 5 hard pointer,
  // 2 soft ownership, 3 hard ownership (0 for anything else).
  QVDB::ReferenceType ReadBitHRef(QVDbHandle& handle);
  void WriteObjectId(const QVDbObjectId& id, QVDB::ReferenceType type);
  void WriteBitHRef(QVDB::ReferenceType type, const QVDbHandle& value);
  // The shortest form of a reference to `handle` from `base`: +1 (6), -1
  // (8), +d (10) or -d (12) when the distance needs no more bytes than the
  // handle, else the absolute soft pointer (4).
  void WriteBitRelativeHRef(const QVDbHandle& base, const QVDbHandle& handle);

  static signed char referenceCode(QVDB::ReferenceType type);
};

class QVDwgFileSplitStream : public QVDwgFileStream {
 public:
  // Bit positions of the data, text and handle streams; the text position
  // is 0xFFFFFFFF for a stream without text stream.
  struct Pos {
    std::uint64_t data = 0;
    std::uint64_t string = 0;
    std::uint64_t handle = 0;
  };
  static constexpr std::uint64_t kNoStringPos = 0xFFFFFFFFu;

  // References go to the handle stream until told otherwise.
  QVDwgFileSplitStream();
  // Closes the data stream (cutting its array to the cursor) and appends
  // nothing.
  ~QVDwgFileSplitStream() override;

  // Reads record the ownership and hard references with the controller;
  // ownership references also give an object without owner its owner, the
  // current object.
  QVDbObjectId ReadSoftOwnershipId() override;
  QVDbObjectId ReadHardOwnershipId() override;
  QVDbObjectId ReadHardPointerId() override;
  QVDbObjectId ReadSoftPointerId() override;
  // Absolute handles: an erased (or null) owned object is written as handle
  // 0 and not recorded; a soft pointer to an invalid id as handle 0.
  void WriteHardOwnershipId(const QVDbObjectId& id) override;
  void WriteSoftOwnershipId(const QVDbObjectId& id) override;
  void WriteHardPointerId(const QVDbObjectId& id) override;
  void WriteSoftPointerId(const QVDbObjectId& id) override;
  // Relative codes count from the current object's handle (0 without one);
  // codes other than 2, 3, 4, 5, 6, 8, 10 and 12 throw logic_error "Data
  // need recovery.".
  QVDbObjectId ReadObjectId(QVDB::ReferenceType* type) override;
  // A writer with separate references lays the handle stream after the data
  // (and the data size at its reserved place); then every sub-stream is
  // closed.
  void Close() override;

  // Readers: every sub-stream over the record's bytes.
  using QVDwgFileStream::OpenR;
  using QVDwgFileStream::OpenW;
  void OpenR(const QVDB::BinaryData* data, QVDbFilerController* controller) override;
  void OpenR(const QVDB::BitBinaryData* data, QVDbFilerController* controller) override;
  // One array: references stay inline.
  void OpenW(QVDB::BinaryData* data, QVDbFilerController* controller) override;
  // References into `ids`, laid after the data on Close.
  void OpenW(QVDB::BinaryData* data, QVDB::BinaryData* ids, QVDbFilerController* controller);
  // With separate references: the data's bit size (RL) at the cursor ends
  // the data stream there and places the handle stream.
  void ReadInitData() override;
  // Reading: the bits from the data cursor to the record's end, which hold
  // whatever the data, text and handle streams still carry.
  std::uint64_t bitsLeft() const override;

  virtual Pos TellPos();
  virtual void SeekPos(const Pos& pos);
  // Null: this layout has no text stream.
  virtual QVDwgR21Stream* getStrStream();

  // True sends the following references to the handle stream, false keeps
  // them inline in the data.
  void separateIds(bool separate);
  bool idsSeparated() const { return m_pIdStream == &m_handleStream; }
  // Remembers the cursor and writes a 32-bit placeholder there, which Close
  // fills with the data size.
  void reserveDataSizePos();

  // --- state the file managers save and restore for delayed loading
  QVDbStub* currentObject() const { return m_pCurrentObject; }
  void setCurrentObject(QVDbStub* stub) { m_pCurrentObject = stub; }
  std::uint64_t idStreamPos() const { return m_idStreamPos; }
  void setIdStreamPos(std::uint64_t bits) { m_idStreamPos = bits; }
  QVDwgFileStream& handleStream() { return m_handleStream; }

 protected:
  // Writes the data size at the reserved place, if one was reserved.
  void writeReservedSize(std::uint64_t size);
  // Appends the handle stream's bytes at the cursor.
  void appendHandleStream();
  // The bits of the record read: the sub-streams' common end.
  std::uint64_t recordBits() const { return m_handleStream.streamEndBit(); }

  QVDwgFileStream* m_pIdStream;
  std::uint64_t m_reservedSizePos = 0;
  bool m_bSizeReserved = false;
  std::uint64_t m_idStreamPos = 0;
  QVDbStub* m_pCurrentObject = nullptr;
  QVDwgFileStream m_handleStream;
};

class QVDwgR21FileSplitStream : public QVDwgFileSplitStream {
 public:
  QVDwgR21FileSplitStream();
  ~QVDwgR21FileSplitStream() override;

  // TU through the text stream when the record has one, else inline in the
  // data.
  using QVDwgFileSplitStream::ReadString;
  void ReadString(QVDB::String& value) override;
  void WriteString(const QVDB::String& value) override;
  void Close() override;
  using QVDwgFileSplitStream::OpenR;
  using QVDwgFileSplitStream::OpenW;
  // The text stream too, unless references are inline: then text is read
  // inline as well.
  void OpenR(const QVDB::BinaryData* data, QVDbFilerController* controller) override;
  // Without the text stream: text is read inline.
  void OpenR(const QVDB::BitBinaryData* data, QVDbFilerController* controller) override;
  // One array: references and text stay inline.
  void OpenW(QVDB::BinaryData* data, QVDbFilerController* controller) override;
  // Without text stream: text is written inline, an empty text block is
  // laid between data and handles.
  void OpenW(QVDB::BinaryData* data, QVDB::BinaryData* ids, QVDbFilerController* controller);
  // Text into `strings`, laid between data and handles on Close.
  void OpenW(QVDB::BinaryData* data, QVDB::BinaryData* ids, QVDB::BinaryData* strings,
             QVDbFilerController* controller);
  // The data size, then the text block that ends at it.
  void ReadInitData() override;
  Pos TellPos() override;
  void SeekPos(const Pos& pos) override;
  QVDwgR21Stream* getStrStream() override;

  // Appends a text block of `bitSize` bits, its size words and its flag.
  // Sizes beyond what the version's size words hold throw logic_error
  // "eDataTooLarge".
  static void appendStrData(QVDwgStream* stream, const QVDB::BinaryData& strData, unsigned long bitSize);
  // Splits a block that ends with a text block: the data part stays in
  // `data`, the text bits go to `strings`.
  static void extractStrData(QVDB::BitBinaryData& data, QVDB::BitBinaryData& strings);
  // Decodes the size words backwards from `endBit` (the bit after the
  // flag): `endBit` becomes the text's end and `size` its bit count.
  static void ReadStrDataLength(QVDwgStream* stream, unsigned long& endBit, unsigned long& size);
  // The same onto the end of `data`, with the size words of 2007 files:
  // `data` then ends with the text block, as extractStrData takes it.
  static void appendStrData(QVDB::BitBinaryData& data, const QVDB::BitBinaryData& strings);

 protected:
  // The text block ending at m_idStreamPos, then the handle stream there.
  void locateStrings();
  // Text block, data size (when `withSize`) and handles; then all closed.
  void closeRecord(bool withSize);
  bool hasStrStream() const;

  QVDwgR21Stream m_strStream;
};

class QVDwgR24FileSplitStream : public QVDwgR21FileSplitStream {
 public:
  QVDwgR24FileSplitStream();
  ~QVDwgR24FileSplitStream() override;

  void Close() override;
  // From version 28: no data size; the caller has set m_idStreamPos from
  // the record header.
  void ReadInitData() override;
  // From version 28 the OT coding: BB 0 and RC for 0..255, BB 1 and RC + 496
  // for 496..751, BB 2 and RS for the rest.
  unsigned short ReadDwgType() override;
  void WriteDwgType(unsigned short type) override;

 private:
  bool layoutFrom28() const { return DwgVersion() >= 28; }
};
