// R32FileRWManager: the file manager of the paged layout that DWG uses from
// R2004 on (AC1018 and its beta AC402b, AC1024, AC1027, AC1032). Reading
// decodes the header page, reads the page map and the section map from
// their system pages, loads and checks every page of every section, and
// hands the named sections to the shared driver's loaders in a fixed order;
// the side sections (application information, drawing properties, preview)
// are read here. Writing lays every section into pages as it is filled, in
// a fixed order, then the section map, the page map, the header page and
// the first bytes; a save numbers its pages and sections from scratch.
//
// Every size, count, offset and page id the file gives is checked against
// the file and the section before it is used: a file that does not hold
// together ends the read with "Dwg needs recovery.", "File needs
// recovery." or "DWG needs recovery."; a section whose loader fails is
// logged and skipped, and the others still load.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/String.h>
#include <QV/Db/DbIncrementalInfoR32.h>
#include <QV/Db/DbR32Compressor.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/FileSecurity.h>
#include <QV/Db/PagedStreamR32ParamsMap.h>
#include <QV/Db/SysPageHeaderR32.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GapsTreeNode;
class QVDbFileSectionR32;
class QVDbMemoryStream;
class PagesMapItem;

class R32FileRWManager : public FileRWManager, public QVDbFileSecurity {
 public:
  // File offset of the header page, its end, and where the pages start.
  static constexpr std::uint32_t kHeaderPageOffset = 0x80;
  static constexpr std::uint32_t kPagesStart = 0x100;

  // `raw` is the file, not owned; the text is not used.
  R32FileRWManager(QVDbRWStream* raw, QVDbDatabase& db, const wchar_t* text);
  ~R32FileRWManager() override;

  // The bookkeeping's dump, then (with a file-structure dump attached) the
  // object map, classes, header, side sections and every section's bytes.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  // --- reading
  std::uint32_t ReadMetaData() override;
  std::uint32_t LoadHeaderPage() override;
  std::uint32_t LoadPagesMap() override;
  std::uint32_t LoadSectionsMap() override;
  // Never called: the auxiliary header is not parsed.
  std::uint32_t LoadAuxHeader() override;
  std::uint32_t LoadAppInfo() override;
  std::uint32_t LoadSummaryInfo() override;
  std::uint32_t LoadPreview() override;
  // Every page of every section into memory, then the section loaders in
  // their fixed order; 0 whatever the loaders reported.
  std::uint32_t ForcePageDataLoading() override;
  // Not implemented: nothing composes a paged file from XML.
  std::uint32_t ComposeFromXml() override;
  std::uint32_t ComposeFromRootXml() override;

  // --- writing of the whole file
  // The file from 0: the first 256 bytes of the magic sequence; 0.
  std::uint32_t Writeinitialize() override;
  // Every section, the two maps, the header page and the first bytes; 0,
  // or the status of the first part that failed (nothing after it is
  // written). A drawing that asks for password protection or signing,
  // which this writer does not do, is refused with eSecErrorWritingFile
  // before a section is written.
  std::uint32_t WriteMetaData() override;
  // The sections in their fixed order; 0 or the objects' failing status.
  std::uint32_t WriteMetaDataEx();
  // What follows the sections: the section map, the page map, the header
  // page and the first bytes; 0.
  std::uint32_t WriteMaps();
  std::uint32_t WriteFirst80() override;
  std::uint32_t WriteHeaderPage() override;
  std::uint32_t WritePagesMap() override;
  std::uint32_t WriteSectionsMap() override;
  // True when the drawing's security settings ask for what a save cannot
  // give: a password or any security flag.
  static bool asksForProtection(QVDbDatabase& db);

  // The decompressed system page of `type` at `address`. A header of
  // another type, a checksum that differs, sizes that do not fit the file
  // or a page that decompresses to another length throw logic_error "File
  // needs recovery.".
  std::unique_ptr<QVDbMemoryStream> LoadSysPage(std::uint32_t type, std::uint64_t address);
  // The file offset of a page; logic_error "Dwg needs recovery." for an id
  // the page map does not list.
  std::uint64_t PageOffset(int pageId) const;
  // The page-map entry of a page id, or null.
  const PagesMapItem* PageItem(std::int32_t pageId) const;
  // 0, or eInvalidInput for an absent section.
  std::uint32_t LoadPagesData(const std::wstring& name);
  // 0, or eInvalidInput when the section is absent, empty or its loader
  // threw a standard exception (logged on "core").
  std::uint32_t LoadSection(const wchar_t* name, const std::function<void()>& loader);
  std::uint32_t LoadDataSegPrototype(unsigned long offset, unsigned long size);
  // The bytes of all pages of a section, in page order; eInvalidInput for
  // an absent section.
  std::uint32_t GetSectionData(const QVDB::String& name, QVDB::BinaryData& bytes);

  // --- pages and sections for the paged streams
  // Registers a page at the end of the page map and returns its id.
  int AddPage(unsigned size, long offset);
  // The same; a gap to write into is not supported (not implemented).
  int AddPage(unsigned size, long offset, GapsTreeNode* gap);
  // Not implemented: the search asks the gaps tree.
  bool GetOffsetOfSuitableGap(unsigned size, unsigned long& offset, GapsTreeNode*& gap);
  bool RegisterExistingPageAsNewGap(unsigned pageId);

  // --- side sections written by their own bodies
  void writeAppInfo(QVDbIncrementalInfoR32* info = nullptr);
  void writeRevHistory(QVDbIncrementalInfoR32* info = nullptr);
  // The trace data's bytes, unchanged, only from version 29 on and only
  // when the drawing holds some.
  void writeTrace(QVDbIncrementalInfoR32* info = nullptr);
  bool hasTraceRecords() const;
  // The bytes of "*1AcDb:Trace" become the drawing's trace data, so that a
  // save keeps them.
  void LoadTrace();
  void writeSummaryInfo(QVDbIncrementalInfoR32* info = nullptr);
  void writePreviewImage(QVDbIncrementalInfoR32* info = nullptr);
  // The data-storage section, only when the drawing holds ACIS data or
  // thumbnails there; the data-storage writer's status.
  std::uint32_t writeAcDsPrototype(QVDbIncrementalInfoR32* info = nullptr);
  // The sections whose bodies come from the shared driver.
  // The objects' status: 0, or the first failure of an object's record.
  std::uint32_t writeObjects(QVDbIncrementalInfoR32* info = nullptr);
  void writeObjFreeSpace(QVDbIncrementalInfoR32* info = nullptr);
  void writeTemplate(QVDbIncrementalInfoR32* info = nullptr);
  void writeHandles(QVDbIncrementalInfoR32* info = nullptr);
  void writeAuxHeader(QVDbIncrementalInfoR32* info = nullptr);
  void writeClasses(QVDbIncrementalInfoR32* info = nullptr);
  void writeHeader(QVDbIncrementalInfoR32* info = nullptr);
  // Makes a section with the table's values and id, stored under its name;
  // null for a name the table does not hold.
  QVDbFileSectionR32* createSection(const wchar_t* name, QVDbIncrementalInfoR32* info);

  QVDbIncrementalInfoR32* ii() const { return m_pInfo.get(); }
  QVDbR32Compressor& compressor() { return m_compressor; }
  QVDB::BinaryData& workBuffer() { return m_workBuffer; }
  const QVDB::BinaryData& magic() const { return m_pInfo->m_header.m_random; }
  const QVPagedStreamR32ParamsMap& sectionParams() const { return m_sectionParams; }
  const std::vector<QVDB::String>& standardSectionNames() const { return m_standardSectionNames; }
  // The file stream the manager was made over.
  QVDbRWStream* fileStream() const { return m_pFile; }

 private:
  // Copies one section's bytes into a body built in memory.
  void copyInto(QVDbFileSectionR32& section, const QVDB::BinaryData& body);
  void detachSections();
  // A section whose body is built in memory first, given the file address
  // of its first data byte; the body grows with what it holds.
  void writeAddressedSection(const wchar_t* name, QVDbIncrementalInfoR32* info,
                             const std::function<void(QVDbRWStream&, unsigned)>& body);
  // Magic-sequence bytes up to the next multiple of 32; the new position.
  std::uint64_t padToPage();
  // The body packed into a system page of `type` at the file's end; the
  // header as written.
  SysPageHeaderR32 writeSysPage(std::uint32_t type, const QVDB::BinaryData& body);

  QVDbR32Compressor m_compressor;
  QVPagedStreamR32ParamsMap m_sectionParams;
  std::unique_ptr<QVDbIncrementalInfoR32> m_pInfo;
  QVDB::BinaryData m_packedBuffer;
  QVDB::BinaryData m_unpackedBuffer;
  QVDB::BinaryData m_workBuffer;
  std::vector<QVDB::String> m_standardSectionNames;
  QVDbRWStream* m_pFile;
};
