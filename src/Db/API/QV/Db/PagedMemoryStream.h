// An in-memory byte buffer that grows by whole pages of a fixed size: bytes
// once written never move.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Db/IRWFileBuf.h>

#include <cstdint>

class QVDbPagedMemoryStream : public IQVDbRWFileBuf {
 public:
  // A page size of 0 is taken as 1.
  explicit QVDbPagedMemoryStream(unsigned pageSize);
  ~QVDbPagedMemoryStream() override;
  QVDbPagedMemoryStream(const QVDbPagedMemoryStream&) = delete;
  QVDbPagedMemoryStream& operator=(const QVDbPagedMemoryStream&) = delete;

  // Nothing to release or to open: the pages stay until destruction.
  void Close() override;
  bool IsOpen() override;
  // Copies all bytes into one block, valid until the next call, and leaves
  // the position at the end; null when empty.
  unsigned char* GetData() override;
  uint64_t GetSize() override;
  // Throws logic_error "Invalid Input" for an unknown origin and "End Of
  // File" for a target outside [0, size].
  long Seek(long offset, QVDB::SeekType origin) override;
  long Tell() override;
  bool IsEof() override;
  // Reads past the size throw logic_error "End Of File".
  unsigned char GetByte() override;
  void GetBytes(void* dst, unsigned int count) override;
  // Overwrite in place, append pages as needed; the size only grows.
  void PutByte(unsigned char byte) override;
  void PutBytes(const void* src, unsigned int count) override;
  // Frees the pages after the current one and cuts the size at the position.
  void Truncate() override;
  long Rewind() override;

  uint64_t CurPageNo() const { return m_position / m_pageSize; }
  uint32_t PosInCurPage() const { return static_cast<uint32_t>(m_position % m_pageSize); }
  uint32_t LeftInCurPage() const { return m_pCurPage != nullptr ? m_pageSize - PosInCurPage() : 0; }
  uint64_t Allocated() const { return static_cast<uint64_t>(m_pageSize) * m_pageCount; }
  unsigned char* CurrPos() const;
  // CurrPos() when the current page still holds n bytes from the position.
  unsigned char* PageAlignedAddress(unsigned n) const;
  // Appends a page; logic_error "Out Of Memory" when it cannot be allocated.
  void AddPage();
  // To the start of the next page, appending one when grow is set.
  void SeekNextPage(bool grow);
  // To the start of the previous page.
  void SeekPrevPage();

 private:
  struct Page;

  static unsigned char* bytesOf(Page* page);

  uint64_t m_pageCount = 0;
  Page* m_pFirstPage = nullptr;
  Page* m_pCurPage = nullptr;
  Page* m_pLastPage = nullptr;
  QVArray<unsigned char> m_data;
  uint64_t m_position = 0;
  uint64_t m_size = 0;
  uint32_t m_pageSize;
};
