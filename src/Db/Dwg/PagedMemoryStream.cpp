#include <QV/Db/PagedMemoryStream.h>

#include <QV/Base/Alloc.h>
#include <QV/Db/DbMessages.h>

#include <cstring>
#include <stdexcept>

namespace {

namespace Msg = QVDB::DbMessages;

[[noreturn]] void endOfFile() {
  throw std::logic_error(Msg::kPagedEndOfFile);
}

[[noreturn]] void noNextPage() {
  throw std::logic_error(Msg::kPagedNoNextPage);
}

}  // namespace

// One allocation: the links, the page's start in the stream, then the bytes.
struct QVDbPagedMemoryStream::Page {
  Page* next;
  Page* prev;
  uint64_t start;
};

unsigned char* QVDbPagedMemoryStream::bytesOf(Page* page) {
  return reinterpret_cast<unsigned char*>(page + 1);
}

QVDbPagedMemoryStream::QVDbPagedMemoryStream(unsigned pageSize) : m_pageSize(pageSize != 0 ? pageSize : 1) {}

QVDbPagedMemoryStream::~QVDbPagedMemoryStream() {
  for (Page* page = m_pFirstPage; page != nullptr;) {
    Page* next = page->next;
    QVFree(page);
    page = next;
  }
}

void QVDbPagedMemoryStream::Close() {}

bool QVDbPagedMemoryStream::IsOpen() {
  return true;
}

uint64_t QVDbPagedMemoryStream::GetSize() {
  return m_size;
}

long QVDbPagedMemoryStream::Tell() {
  return static_cast<long>(m_position);
}

bool QVDbPagedMemoryStream::IsEof() {
  return m_position >= m_size;
}

long QVDbPagedMemoryStream::Rewind() {
  m_position = 0;
  m_pCurPage = m_pFirstPage;
  return 0;
}

unsigned char* QVDbPagedMemoryStream::CurrPos() const {
  return m_pCurPage != nullptr ? bytesOf(m_pCurPage) + PosInCurPage() : nullptr;
}

unsigned char* QVDbPagedMemoryStream::PageAlignedAddress(unsigned n) const {
  return m_pCurPage != nullptr && LeftInCurPage() >= n ? CurrPos() : nullptr;
}

void QVDbPagedMemoryStream::AddPage() {
  void* block = QVAlloc(sizeof(Page) + m_pageSize);
  if (block == nullptr)
    throw std::logic_error(Msg::kPagedOutOfMemory);
  Page* page = static_cast<Page*>(block);
  page->next = nullptr;
  page->prev = m_pLastPage;
  page->start = m_pLastPage != nullptr ? m_pLastPage->start + m_pageSize : 0;
  if (m_pLastPage != nullptr)
    m_pLastPage->next = page;
  else
    m_pFirstPage = page;
  m_pLastPage = page;
  if (m_pCurPage == nullptr)
    m_pCurPage = page;
  ++m_pageCount;
}

void QVDbPagedMemoryStream::SeekNextPage(bool grow) {
  if (grow) {
    if (m_pCurPage == nullptr) {
      AddPage();
      return;
    }
    if (m_pCurPage->next == nullptr)
      AddPage();
  }
  if (m_pCurPage == nullptr || m_pCurPage->next == nullptr)
    noNextPage();
  m_pCurPage = m_pCurPage->next;
  m_position = m_pCurPage->start;
}

void QVDbPagedMemoryStream::SeekPrevPage() {
  if (m_pCurPage == nullptr || m_pCurPage->prev == nullptr)
    endOfFile();
  m_pCurPage = m_pCurPage->prev;
  m_position = m_pCurPage->start;
}

// The position within the current page is taken from the page's start: no
// division on the byte paths.

unsigned char QVDbPagedMemoryStream::GetByte() {
  if (m_position >= m_size)
    endOfFile();
  if (m_pCurPage == nullptr)
    noNextPage();
  const uint64_t at = m_position - m_pCurPage->start;
  const unsigned char byte = bytesOf(m_pCurPage)[at];
  ++m_position;
  if (at + 1 == m_pageSize)
    m_pCurPage = m_pCurPage->next;
  return byte;
}

void QVDbPagedMemoryStream::GetBytes(void* dst, unsigned int count) {
  if (count == 0)
    return;
  if (m_position > m_size || count > m_size - m_position)
    endOfFile();
  unsigned char* out = static_cast<unsigned char*>(dst);
  while (count != 0) {
    if (m_pCurPage == nullptr)
      noNextPage();
    const uint32_t at = static_cast<uint32_t>(m_position - m_pCurPage->start);
    const uint32_t room = m_pageSize - at;
    const uint32_t n = count < room ? count : room;
    std::memcpy(out, bytesOf(m_pCurPage) + at, n);
    out += n;
    count -= n;
    m_position += n;
    if (n == room)
      m_pCurPage = m_pCurPage->next;
  }
}

void QVDbPagedMemoryStream::PutByte(unsigned char byte) {
  if (m_pCurPage == nullptr)
    SeekNextPage(true);
  const uint64_t at = m_position - m_pCurPage->start;
  bytesOf(m_pCurPage)[at] = byte;
  ++m_position;
  if (m_position > m_size)
    m_size = m_position;
  if (at + 1 == m_pageSize)
    m_pCurPage = m_pCurPage->next;
}

void QVDbPagedMemoryStream::PutBytes(const void* src, unsigned int count) {
  const unsigned char* in = static_cast<const unsigned char*>(src);
  while (count != 0) {
    if (m_pCurPage == nullptr)
      SeekNextPage(true);
    const uint32_t at = static_cast<uint32_t>(m_position - m_pCurPage->start);
    const uint32_t room = m_pageSize - at;
    const uint32_t n = count < room ? count : room;
    std::memcpy(bytesOf(m_pCurPage) + at, in, n);
    in += n;
    count -= n;
    m_position += n;
    if (m_position > m_size)
      m_size = m_position;
    if (n == room)
      m_pCurPage = m_pCurPage->next;
  }
}

void QVDbPagedMemoryStream::Truncate() {
  if (m_pCurPage == nullptr)
    return;
  for (Page* page = m_pCurPage->next; page != nullptr;) {
    Page* next = page->next;
    QVFree(page);
    --m_pageCount;
    page = next;
  }
  m_pCurPage->next = nullptr;
  m_pLastPage = m_pCurPage;
  m_size = m_position;
}

long QVDbPagedMemoryStream::Seek(long offset, QVDB::SeekType origin) {
  int64_t target = offset;
  switch (origin) {
    case QVDB::kSeekFromStart:
      break;
    case QVDB::kSeekFromCurrent:
      target = static_cast<int64_t>(m_position) + offset;
      break;
    case QVDB::kSeekFromEnd:
      target = static_cast<int64_t>(m_size) + offset;
      break;
    default:
      throw std::logic_error(Msg::kPagedInvalidInput);
  }
  if (target < 0 || static_cast<uint64_t>(target) > m_size)
    endOfFile();
  if (target == 0)
    return Rewind();

  const uint64_t to = static_cast<uint64_t>(target);
  const uint64_t pageNo = to / m_pageSize;
  m_position = to;
  if (pageNo >= m_pageCount) {
    m_pCurPage = nullptr;
    return target;
  }
  // Walk from whichever known page lies nearest.
  const uint64_t lastNo = m_pageCount - 1;
  Page* page = m_pFirstPage;
  uint64_t pageAt = 0;
  if (lastNo - pageNo < pageNo - pageAt) {
    page = m_pLastPage;
    pageAt = lastNo;
  }
  if (m_pCurPage != nullptr) {
    const uint64_t curNo = m_pCurPage->start / m_pageSize;
    const uint64_t curDistance = curNo > pageNo ? curNo - pageNo : pageNo - curNo;
    const uint64_t bestDistance = pageAt > pageNo ? pageAt - pageNo : pageNo - pageAt;
    if (curDistance < bestDistance) {
      page = m_pCurPage;
      pageAt = curNo;
    }
  }
  for (; pageAt < pageNo; ++pageAt)
    page = page->next;
  for (; pageAt > pageNo; --pageAt)
    page = page->prev;
  m_pCurPage = page;
  return target;
}

unsigned char* QVDbPagedMemoryStream::GetData() {
  Rewind();
  if (m_size > 0xFFFFFFFFu)
    throw std::logic_error(Msg::kPagedOutOfMemory);
  m_data.clear();
  m_data.resize(static_cast<unsigned>(m_size));
  GetBytes(m_data.data(), static_cast<unsigned>(m_size));
  return m_size != 0 ? m_data.data() : nullptr;
}
