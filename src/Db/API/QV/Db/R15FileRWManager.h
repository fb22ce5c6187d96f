// R15FileRWManager: the file manager of DWG versions 21 to 23 (AC1014,
// AC1500, AC1015). These files are flat: a file header whose locator records
// give the address and size of each section, the sections at those
// addresses, and CRC-16 checks. Reading fills the database (object map,
// classes, header variables, MEASUREMENT, the preview's images as its
// thumbnail, then every object) and keeps a copy of every located section,
// of the objects region and of the preview for the structure dump.
// Writing serialises the database being saved (not what the manager read)
// as an AC1014 or AC1015 file.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Db/DwgSecondFileHeader.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/FileSecurity.h>

#include <cstdint>

class QVDBStreamWith16Crc;

// The locator records of an R14 to R2000 file header.
struct QVDwgFileSectionsInfo {
  struct Locator {
    std::int32_t m_address = 0;
    std::int32_t m_size = 0;
  };
  // By section number (R15FileRWManager::Section).
  Locator m_sections[6];
};

class R15FileRWManager : public FileRWManager, public QVDbFileSecurity {
 public:
  // Section numbers of the locator records.
  enum Section : int {
    kHeaderSection = 0,
    kClassesSection = 1,
    kHandlesSection = 2,
    kFreeSpaceSection = 3,
    kTemplateSection = 4,
    kAuxHeaderSection = 5,
    kSectionCount = 6,
  };

  // The third argument is not used. `raw` is not owned.
  R15FileRWManager(QVDbRWStream* raw, QVDbDatabase& db, const wchar_t* dumpFolder);
  ~R15FileRWManager() override;

  // The structure dump, when the database has an XML dump attached: the
  // object map, the classes, the summary information and the preview, and
  // every captured section as a binary file. The filer is not used.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDbRWStream* RawStream() const override;
  // Never deletes the stream it replaces.
  void SetRawStream(QVDbRWStream* stream) override;
  // The database as an AC1014 or AC1015 file from offset 0 of the raw
  // stream: the file header and its locators, the auxiliary header, the
  // preview, the header variables, the classes, the objects, the object map
  // (absolute offsets), the free-space record, the second header and the
  // template, each at the running address. The objects are written first,
  // so that the classes list every class they use. eOk, or the status of
  // the object writer that failed; AC1500 and the other versions are
  // refused with eNotImplementedYet before anything is written.
  std::uint32_t Write() override;
  // File header and locators, object map, classes, header variables,
  // template, preview and second header. eOk, or the status of the classes
  // or header reader that failed; a damaged preview or second header is only
  // logged.
  std::uint32_t ReadMetaData() override;
  std::uint32_t LoadHeaderPage() override;
  std::uint32_t LoadPagesMap() override;
  std::uint32_t LoadSectionsMap() override;
  std::uint32_t LoadAuxHeader() override;
  std::uint32_t LoadAppInfo() override;
  std::uint32_t LoadSummaryInfo() override;
  std::uint32_t LoadPreview() override;
  // The objects; eDwgNeedsRecovery when their loading ended by an
  // exception (logged).
  std::uint32_t ForcePageDataLoading() override;
  // Return 1 and do nothing.
  std::uint32_t ComposeFromXml() override;
  std::uint32_t ComposeFromRootXml() override;
  std::uint32_t Writeinitialize() override;
  // The XML compose switches of the configuration; 0.
  std::uint32_t WriteMetaData() override;
  std::uint32_t WriteFirst80() override;
  std::uint32_t WriteHeaderPage() override;
  std::uint32_t WritePagesMap() override;
  std::uint32_t WriteSectionsMap() override;

  // --- reading steps
  // The file header from offset 0: versions, preview address, code page,
  // the locators and the header's CRC ("CRC Error.").
  void ReadHeaderMetaData();
  // The record count and the locator records: "R15: invalid # sections."
  // for a number above 5 (at once) and for a count outside 3 to 6.
  void LoadSectionsMap(QVDwgFileSectionsInfo& info);
  // Copies every located section and the objects region.
  void ReadSections();
  // The preview data at the preview address; its images become the
  // database's thumbnail.
  void LoadPreviewImg();
  // The second file header at the end of the free-space section, taken
  // apart when its CRC holds.
  void LoadSecondFileHeader();

  // --- writing steps, each at the running address of the raw stream
  using FileRWManager::WriteHandles;
  using FileRWManager::WriteObjects;
  // The file header with the section count and the locators as they stand,
  // from offset 0; its CRC and sentinel follow (WriteSections).
  void WriteFileHeaderSection();
  // The record count and the locator records, then the masked CRC of
  // everything from offset 0.
  void WriteSections(const QVDwgFileSectionsInfo& info);
  void WriteAuxHeader();
  void WritePreviewImg(unsigned int);
  // The framed header-variables and classes sections.
  void WriteHeader();
  void WriteClasses();
  // The object records into memory, with the map's offsets from the start
  // of the objects region; eOk or the failing status.
  std::uint32_t WriteObjects();
  // The objects region at the running address: the map's offsets become
  // absolute.
  void WriteObjectsRegion();
  void WriteHandles();
  void WriteObjFreeSpace(unsigned long);
  // The second file header with the file header's values, every section's
  // locator (the template's where it follows), the handle seed and the
  // handles of the control objects and dictionaries the header variables
  // name.
  void WriteSecondFileHeader();
  void WriteTemplate();

  // --- the CRC-16 stream under the raw stream
  QVDBStreamWith16Crc* StreamWith16Crc() const;
  void initCRC(std::uint16_t seed);
  std::uint16_t GetCRC() const;
  void CheckCRC() const;

  // --- what the read kept
  int sectionCount() const { return m_sectionCount; }
  const QVDwgFileSectionsInfo& sections() const { return m_sections; }
  // The captured bytes of a numbered section (empty when not located).
  const QVDB::BinaryData& capturedSection(Section section) const;
  const QVDB::BinaryData& objectsRegion() const { return m_objects; }
  const QVDB::BinaryData& previewDump() const { return m_previewDump; }
  const QVDB::BinaryData& previewData() const { return m_previewData; }
  std::int16_t fileHeaderCrc() const { return m_fileHeaderCrc; }
  // The second file header read, when it was there and whole.
  bool hasSecondFileHeader() const { return m_hasSecondHeader; }
  const QVDwgSecondFileHeader& secondFileHeader() const { return m_secondHeader; }

 private:
  // The located bytes of `section`, captured when they lie within the file.
  bool captureSection(Section section, std::uint64_t fileSize);
  // The current position of the raw stream, as a file address.
  std::int32_t runningAddress() const;
  // Seeks the raw stream while writing: "R15: invalid section address."
  // when the seek fails.
  void seekForWrite(long address);
  // The template section's bytes as the save writes them.
  QVDB::BinaryData templateData();
  // Records where a section written from `address` up to the running
  // address landed.
  void locate(Section section, std::int32_t address);
  // Start sentinel, size, data, CRC seeded 0xC0C1 over size and data, end
  // sentinel.
  void writeFramed(const unsigned char* start, const QVDB::BinaryData& data, std::uint32_t size,
                   const unsigned char* end);

  int m_sectionCount = 0;
  QVDwgFileSectionsInfo m_sections;
  QVDbRWStream* m_pRaw;
  QVDB::BinaryData m_captured[kSectionCount];
  QVDB::BinaryData m_objects;
  QVDB::BinaryData m_previewDump;
  std::int16_t m_fileHeaderCrc = 0;
  std::uint32_t m_secondHeaderLength = 0;
  std::uint16_t m_secondHeaderCrc = 0;
  std::uint32_t m_previewLength = 0;
  QVDB::BinaryData m_secondHeaderStart;
  QVDB::BinaryData m_secondHeaderEnd;
  QVDB::BinaryData m_secondHeaderData;
  QVDB::BinaryData m_previewData;
  unsigned char m_secondHeaderTrailer[8] = {};
  bool m_hasSecondHeader = false;
  QVDwgSecondFileHeader m_secondHeader;
  // The object records of a save, until they go into the file.
  QVDB::BinaryData m_writtenObjects;
};
