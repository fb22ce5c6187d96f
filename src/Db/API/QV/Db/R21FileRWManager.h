// The DWG file manager of the R2007 generation (AC1021 and its early form
// AC701a). After the first block and the header page, every page of such a
// file is Reed-Solomon coded: the pages map lists the pages, the sections map
// the sections, and each section is a run of data pages read through a paged
// stream. Reading parses the sections through the shared driver; writing
// lays out the page, map and header structure of whatever sections the
// controller holds.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/RxDictionary.h>
#include <QV/Base/String.h>
#include <QV/Db/DbR21Compressor.h>
#include <QV/Db/DwgR21CheckData.h>
#include <QV/Db/DwgR21FileHeader.h>
#include <QV/Db/DwgR21FirstBlock.h>
#include <QV/Db/DwgR21Random.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/FileSecurity.h>
#include <QV/Db/RSCoder.h>
#include <QV/XmlIO/IXmlDump.h>

#include <cstdint>
#include <functional>
#include <vector>

class QVDwgFileSectionR21;

class R21FileRWManager : public FileRWManager, public QVDbFileSecurity {
 public:
  // The bookkeeping of one read or write: sections, header, pages, coders,
  // work buffers and the random generator.
  class R21FileController : public IXmlDump {
   public:
    // One page of the file. While reading, the table is indexed by page id
    // (entry 0 unused); while writing it lists the pages in file order.
    class Page : public IXmlDump {
     public:
      Page() = default;
      Page(int64_t id, uint64_t offset, uint64_t size) : m_id(id), m_offset(offset), m_size(size) {}
      ~Page() override;
      void WriteXmlDump(IQVXmlDBFiler& filer) override;

      // Negative: a page no longer used; 0: no page of this id.
      int64_t m_id = 0;
      // From file offset 0x480.
      uint64_t m_offset = 0;
      // In the file, a multiple of 32.
      uint64_t m_size = 0;
    };

    // Builds both coders and seeds the random generator from the clock.
    R21FileController();
    // Deletes every section.
    ~R21FileController() override;
    R21FileController(const R21FileController&) = delete;
    R21FileController& operator=(const R21FileController&) = delete;

    void WriteXmlDump(IQVXmlDBFiler& filer) override;

    // The page size of a system page holding n bytes of map data.
    static uint64_t SysPageSize(uint64_t n);

    // The section of that name, or null.
    QVDwgFileSectionR21* Section(const wchar_t* name) const;
    // Stores the section under its name and returns the one it replaces
    // (not deleted).
    QVDwgFileSectionR21* PutSection(QVDwgFileSectionR21* section);

    QVRxDictionary m_sections;
    QVDwgR21FileHeader m_header;
    std::vector<Page> m_pages;
    uint32_t crcSeedValue = 0;
    // t = 8, for the header page and the two maps.
    QVRSCoder systemCoder;
    // t = 2, for the data pages.
    QVRSCoder dataCoder;
    // Work buffers of one page at a time.
    QVDB::BinaryData srcData;
    QVDB::BinaryData cmprData;
    QVDwgR21Random m_random;
    // The check data of the header page, as read or last written.
    QVDwgR21CheckData m_check;
  };

  // Offset of the first page in the file: the first block and the header page.
  static constexpr uint64_t kPagesStart = 0x480;

  // path is not used.
  R21FileRWManager(QVDbRWStream* stream, QVDbDatabase& db, const wchar_t* path);
  ~R21FileRWManager() override;

  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The raw stream moves between the file and the sections while loading;
  // the file itself stays the source of every page.
  void SetRawStream(QVDbRWStream* stream) override;
  // Saving a database in this layout is refused: the writer lays out only
  // the page and map structure and would drop the drawing's content. Logs
  // and returns eNotImplementedYet, writing nothing.
  std::uint32_t Write() override;

  std::uint32_t ReadMetaData() override;
  std::uint32_t LoadHeaderPage() override;
  std::uint32_t LoadPagesMap() override;
  std::uint32_t LoadSectionsMap() override;
  std::uint32_t LoadAuxHeader() override;
  std::uint32_t LoadAppInfo() override;
  std::uint32_t LoadSummaryInfo() override;
  std::uint32_t LoadPreview() override;
  std::uint32_t ForcePageDataLoading() override;
  std::uint32_t ComposeFromXml() override;
  std::uint32_t ComposeFromRootXml() override;
  std::uint32_t Writeinitialize() override;
  // The whole structure write: pages of every section, both maps, the
  // header page and the first block.
  std::uint32_t WriteMetaData() override;
  std::uint32_t WriteFirst80() override;
  std::uint32_t WriteHeaderPage() override;
  std::uint32_t WritePagesMap() override;
  std::uint32_t WriteSectionsMap() override;

  // The standard section names in the order of writing.
  static const std::vector<QVDB::String>& StdSections();
  // Whether the pages of a section of that name are compressed on writing.
  static bool IsCompressedSection(const QVDB::String& name);

  // One system page at offset (from 0x480): its uncompressed bytes, in
  // the controller's srcData. Throws logic_error "CRC does not match." or
  // ".dwg file needs recovery".
  QVDB::BinaryData& LoadSysPage(uint64_t offset, uint64_t sizeCompr, uint64_t sizeSrc, uint64_t crcCompr,
                                uint64_t crcSrc, uint64_t factor, uint64_t seed);
  // Makes the section the raw stream and runs load: 0, or eInvalidInput
  // when the section is missing or empty or load threw (logged).
  std::uint32_t LoadSection(const wchar_t* name, const std::function<void()>& load);

  // --- writing
  std::uint32_t WriteAllPages();
  // Writes data at the end of the file on a 32-byte boundary and returns the
  // new page's id. name only serves diagnostics.
  uint64_t PutPage(QVDB::BinaryData& data, const QVDB::String& name);
  std::uint32_t WritePagesOfSection(QVDwgFileSectionR21* section);
  // The stream's bytes as one system page of size bytes, in srcData, and
  // the values the header records of it.
  void WriteSysPage(QVDbRWStream* stream, uint64_t size, uint64_t& sizeCompr, uint64_t& sizeSrc,
                    uint64_t& crcCompr, uint64_t& crcSrc, uint64_t& factor, uint64_t seed);

  // --- what the paged streams use
  R21FileController& Controller() { return m_controller; }
  QVDbR21Compressor& Compressor() { return m_compressor; }
  // The file: where every page lies, whatever the raw stream is.
  QVDbRWStream* File() const { return m_pFile; }
  // The first block as read or to be written.
  QVDwgR21FirstBlock& FirstBlock() { return m_firstBlock; }
  // The page of that id from the pages map, lying within the file; throws
  // logic_error ".dwg file needs recovery" for an id outside the table, one
  // that names no page in use, or a page beyond the file's end.
  const R21FileController::Page& PageById(uint64_t id) const;

 private:
  // The file, or logic_error "Invalid input." once it was let go.
  QVDbRWStream& requireFile() const;

  QVDbR21Compressor m_compressor;
  R21FileController m_controller;
  QVDbRWStream* m_pFile;
  QVDwgR21FirstBlock m_firstBlock;
};
