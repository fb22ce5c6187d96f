// The byte stream of one section of an R2007 file. The section's bytes lie
// in data pages, each stored compressed or raw, checked by a page checksum and
// a CRC-64, and Reed-Solomon coded. Reading fetches, checks and decodes a page
// the first time one of its bytes is needed; writing collects bytes into a
// page and hands each full page, coded, to the R2007 file manager.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/String.h>
#include <QV/Db/RWStream.h>
#include <QV/XmlIO/IXmlDump.h>

#include <cstdint>
#include <vector>

class QVRSCoder;
class R21FileRWManager;

class QVDbPagedStreamR21 : public QVDbRWStream {
 public:
  // One data page. The seven numbers are, in this order, those of a page
  // entry in the sections map. A page does not own its data: the stream
  // frees them, so that records can be copied freely.
  class Page : public IXmlDump {
   public:
    ~Page() override;
    void WriteXmlDump(IQVXmlDBFiler& filer) override;
    // m_data of size bytes; throws logic_error "Out of memory." when the
    // size does not fit 32 bits or the allocation fails.
    void AllocData(uint64_t size);
    bool IsFull() const { return m_dataSize == m_pageSize; }

    uint64_t m_dataOffset = 0;
    uint64_t m_pageSize = 0;
    // 0 for a page of zeros that fills a gap of the section.
    uint64_t pageId = 0;
    uint64_t m_dataSize = 0;
    // Bytes stored before Reed-Solomon coding.
    uint64_t m_comprSize = 0;
    uint64_t checksum = 0;
    uint64_t m_crc = 0;
    unsigned char* m_data = nullptr;
  };
  using Pages = std::vector<Page>;

  // Page coding of m_encoded.
  static constexpr int64_t kSerial = 1;
  static constexpr int64_t kInterleaved = 4;

  // The buffer is the file's; the stream's own operations go through the
  // manager instead.
  QVDbPagedStreamR21(IQVDbRWFileBuf& file, R21FileRWManager* manager);
  ~QVDbPagedStreamR21() override;

  // An element "QVDbPagedStreamR21" with one "Page" per page.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  uint64_t GetSize() override;
  // Throws logic_error "Invalid input" for an unknown origin and
  // "Unexpected end of file" for a target beyond the size. Loads nothing.
  long Seek(long offset, QVDB::SeekType origin) override;
  long Tell() override;
  bool IsEof() override;
  // Reads past the size throw logic_error "Unexpected end of file".
  unsigned char GetByte() override;
  void GetBytes(void* dst, unsigned int count) override;
  // Sequential writing from the start; each full page is written at once.
  void PutByte(unsigned char byte) override;
  void PutBytes(const void* src, unsigned int count) override;
  // Writes the current page, if any, and moves to the end.
  void Truncate() override;
  long Rewind() override;

  // The cursor to the start of the next page.
  void NextPageR();
  // Fetches, decodes, checks and expands the current page.
  void GetPage();
  bool AtEnd() const { return m_curPage == m_pages.end(); }
  Page* CurrentPage() { return AtEnd() ? nullptr : &*m_curPage; }

  R21FileRWManager* GetReader() const { return m_pRWManager; }
  void SetReader(R21FileRWManager* manager) { m_pRWManager = manager; }

  // The interleaved layout: size data bytes, padded with zeros to a multiple
  // of 8 and cut into blocks of the coder's data length (the last filled up
  // from padding), are written as 255 x blocks bytes into out, byte j of
  // block c at j x blocks + c. padding holds at least one block's data.
  static void Encode(QVDB::BinaryData& out, const uint8_t* data, uint64_t size, const QVRSCoder& coder,
                     const uint8_t* padding);
  // The serial layout: the padded data followed by the parity of each block.
  static void EncodeRS(const uint8_t* data, uint64_t size, const QVRSCoder& coder, QVDB::BinaryData& out,
                       const uint8_t* padding);

  // Section parameters, from the sections map.
  uint64_t m_size = 0;
  uint64_t m_pageSize = 0;
  int64_t m_encrypted = 0;
  int64_t m_encoded = 0;
  int64_t m_pageCount = 0;
  bool m_compressed = false;
  QVDB::String m_name;
  Pages m_pages;

 protected:
  // Appends a page after the last one and makes it current.
  void OpenPage();
  // Codes the current page and hands it to the manager.
  void PutPage();
  // The cursor on the page holding offset (binary search on the data offsets).
  void MoveTo(uint64_t offset);

  Pages::iterator m_curPage;
  uint64_t m_posInPage = 0;
  R21FileRWManager* m_pRWManager;
};

// The page checksum: a seeded Adler-like sum taking each 8-byte group in the
// order 6 7 4 5 2 3 0 1.
uint32_t checksum(const unsigned char* data, unsigned size, unsigned long seed);

// Bytes to add to len to reach the next multiple of step (both at least 1).
unsigned AlignSize(unsigned len, unsigned step);
// Writes the first bytes of stub that bring the stream's position to a
// multiple of step; returns the position then.
long AlignPageStart(QVDbRWStream* stream, unsigned step, const QVDB::BinaryData& stub);
