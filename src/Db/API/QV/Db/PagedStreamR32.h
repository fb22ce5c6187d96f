// One named section of an R2004-layout file as a seekable byte stream over
// its pages. A page is read, checked and decompressed when a read first
// touches it, and compressed and written as soon as writing fills it. Pages
// that the file does not store (holes) read as zeros; their buffers are
// made only when they are touched.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Db/RWStream.h>
#include <QV/XmlIO/IXmlDump.h>

#include <cstdint>
#include <vector>

class R32FileRWManager;

class QVDbPagedStreamR32 : public QVDbRWStream {
 public:
  class Page : public IXmlDump {
   public:
    ~Page() override;
    // A "Page" element with "PageId", "CompressedSize", "DataOffset",
    // "DataSize" and, for a loaded page, the names of its data.
    void WriteXmlDump(IQVXmlDBFiler& filer) override;

    // 0 for a page that is not stored (a hole) or not yet written.
    std::int32_t m_pageId = 0;
    std::uint32_t m_comprSize = 0;
    std::uint64_t m_dataOffset = 0;
    // m_pageSize bytes once loaded; the stream frees it.
    std::uint8_t* m_data = nullptr;
    std::uint32_t m_dataSize = 0;
  };

  // `raw` is the file; not owned.
  explicit QVDbPagedStreamR32(IQVDbRWFileBuf& raw);
  ~QVDbPagedStreamR32() override;

  // A "QVDbPagedStream" element with the section's values and, beside it,
  // "Pages" with every page.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  std::uint64_t GetSize() override;
  // Origins 0, 1, 2; another throws logic_error "Invalid Input.", a target
  // outside [0, size] logic_error "End Of File.".
  long Seek(long offset, QVDB::SeekType origin) override;
  long Tell() override;
  bool IsEof() override;
  // A read that does not lie within the section throws logic_error "End Of
  // File." and reads nothing.
  unsigned char GetByte() override;
  void GetBytes(void* dst, unsigned int count) override;
  void PutByte(unsigned char byte) override;
  void PutBytes(const void* src, unsigned int count) override;
  // Pads a partly filled page with zeros and writes it.
  void Truncate() override;
  long Rewind() override;

  std::uint64_t CurPos() const;
  bool atEnd() const { return m_curPage >= m_pages.size(); }
  void NextPageW();
  void NextPageR();
  void OpenWrite();
  void OpenAppend();
  // Writes the current page and moves past it.
  void PutPage();
  // Loads the current page when it is stored and not yet in memory.
  void GetPage();
  // Loads every stored page not yet in memory, then rewinds; holes stay
  // unmade until they are read.
  void LoadStoredPages();
  // The stored bytes of page `id`, still compressed; no checksum check.
  void GetPageDataByPageId(std::uint32_t id, QVDB::BinaryData& out);
  // A page buffer of `size` bytes; logic_error "Out of memory." when none
  // can be had.
  static std::uint8_t* AllocData(std::uint64_t size);
  bool IsPageFull(const Page& page) const { return page.m_dataSize == m_pageSize; }

  std::uint64_t m_sectionSize = 0;
  std::uint32_t m_pageSize = 0;
  std::uint32_t m_reserved = 1;
  std::uint32_t m_compressed = 0;
  std::uint32_t m_sectionId = 0;
  std::uint32_t m_encrypted = 0;
  std::vector<Page> m_pages;
  bool m_releaseAfterWrite = false;
  R32FileRWManager* m_pRWManager = nullptr;

 protected:
  // The file's size, for the checks of what the file gives.
  std::uint64_t fileSize() const;
  // The planned number of valid bytes of page `index`.
  std::uint32_t plannedSize(size_t index) const;

  size_t m_curPage = 0;
  std::uint32_t m_curPosInPage = 0;

 private:
  void ensureLoaded();
  void moveToEnd();
};
