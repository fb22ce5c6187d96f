/*
 * Presents a section of a DWG file as one byte stream over pages of m_pageSize bytes. The cursor
 * is a page index with a position inside that page, and an index equal to the page count means the
 * end. Reads load pages on demand through GetPage, which checks the page header and unpacks the
 * bytes. Writes fill a zeroed page, which PutPage stores behind a new header and registers with
 * the manager. OpenWrite or OpenAppend prepares writing, and Truncate stores a last, partly filled
 * page. The manager's work buffer is shared, so its contents last only until the next page is
 * handled.
 */
#include <QV/Db/PagedStreamR32.h>

#include <QV/Base/Alloc.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbR32Compressor.h>
#include <QV/Db/PageHeader.h>
#include <QV/Db/PagesMapItem.h>
#include <QV/Db/R32Checksum.h>
#include <QV/Db/R32FileRWManager.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr std::uint32_t kPageAlign = 32;
constexpr std::uint32_t kPacked = 2;
constexpr std::uint32_t kEncrypted = 1;

[[noreturn]] void endOfFile() { throw std::logic_error(Msg::kSectionEndOfFile); }
[[noreturn]] void pageNeedsRecovery() { throw std::logic_error(Msg::kDWGNeedsRecovery); }

// Writes `count` bytes of the magic sequence, from its start.
void writeFiller(IQVDbRWFileBuf& raw, const QVDB::BinaryData& magic, std::uint32_t count) {
  // A count beyond the length of the sequence writes fewer bytes instead of reading past it.
  if (count != 0)
    raw.PutBytes(magic.data(), std::min<std::uint32_t>(count, magic.size()));
}

// The id is appended in decimal: 26 gives 26, not 1A.
std::wstring hexId(const wchar_t* prefix, std::int32_t id) { return prefix + std::to_wstring(id); }

}  // namespace

// ================================================================ Page

QVDbPagedStreamR32::Page::~Page() = default;

void QVDbPagedStreamR32::Page::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* page = filer.AddChildFiler(L"Page");
  if (page == nullptr)
    return;
  page->WriteComment(L"Свойства страницы: Id в таблице страниц, смещение от начала секции и т.д.");
  std::int32_t id = m_pageId;
  std::uint64_t offset = m_dataOffset;
  page->WriteInt32(id, L"PageId", -1, false);
  page->WriteUInt32Hex(m_comprSize, L"CompressedSize", -1, false);
  page->WriteAddress(offset, L"DataOffset", -1, false);
  page->WriteUInt32Hex(m_dataSize, L"DataSize", -1, false);
  if (m_data != nullptr) {
    page->WriteString(hexId(L"rdPage_*_pID=", m_pageId), L"DataPage", -1, false);
    page->WriteString(hexId(L"rdPageUc_*_pID=", m_pageId), L"PageDataUncompressed", -1, false);
  }
}

// ======================================================== the stream

QVDbPagedStreamR32::QVDbPagedStreamR32(IQVDbRWFileBuf& raw) : QVDbRWStream(raw) {}

// The stream owns the page buffers, as the defaulted Page destructor does not free them. Freed or
// unloaded pages hold null here.
QVDbPagedStreamR32::~QVDbPagedStreamR32() {
  for (Page& page : m_pages)
    QVFree(page.m_data);
}

std::uint64_t QVDbPagedStreamR32::fileSize() const { return m_pBuffer->GetSize(); }

// The bytes of the section that fall into this page. With a page size of 1024 and a section of
// 1500 bytes, page 0 gets 1024 and page 1 gets 476. A page that starts at or after the section's
// end keeps its recorded size.
std::uint32_t QVDbPagedStreamR32::plannedSize(size_t index) const {
  const std::uint64_t start = m_pages[index].m_dataOffset;
  if (start >= m_sectionSize)
    return m_pages[index].m_dataSize;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(m_pageSize, m_sectionSize - start));
}

std::uint64_t QVDbPagedStreamR32::GetSize() { return m_sectionSize; }

// Indexes m_pages without a test, so callers must rule out the end first.
std::uint64_t QVDbPagedStreamR32::CurPos() const { return m_pages[m_curPage].m_dataOffset + m_curPosInPage; }

long QVDbPagedStreamR32::Tell() { return static_cast<long>(atEnd() ? m_sectionSize : CurPos()); }

bool QVDbPagedStreamR32::IsEof() { return atEnd() || CurPos() >= m_sectionSize; }

long QVDbPagedStreamR32::Rewind() {
  m_curPage = 0;
  m_curPosInPage = 0;
  return 0;
}

void QVDbPagedStreamR32::moveToEnd() {
  m_curPage = m_pages.size();
  m_curPosInPage = 0;
}

long QVDbPagedStreamR32::Seek(long offset, QVDB::SeekType origin) {
  std::int64_t base = 0;
  switch (origin) {
    case QVDB::kSeekFromStart:
      break;
    case QVDB::kSeekFromCurrent:
      base = Tell();
      break;
    case QVDB::kSeekFromEnd:
      base = static_cast<std::int64_t>(m_sectionSize);
      break;
    default:
      throw std::logic_error(Msg::kSectionInvalidInput);
  }
  const std::int64_t target = base + offset;
  if (target < 0 || static_cast<std::uint64_t>(target) > m_sectionSize)
    endOfFile();
  const auto to = static_cast<std::uint64_t>(target);
  // Any target but 0 needs a last page to look at and a page size to divide by.
  if (to != 0 && (m_pages.empty() || m_pageSize == 0))
    endOfFile();
  if (to == 0) {
    Rewind();
  } else if (to == m_sectionSize) {
    const Page& last = m_pages.back();
    // A full last page ends exactly at the target, so the cursor goes behind it and the next write
    // opens a new page. If there is room left, the cursor stays in the page and writing goes on
    // there.
    if (to >= last.m_dataOffset + m_pageSize) {
      moveToEnd();
    } else {
      m_curPage = m_pages.size() - 1;
      m_curPosInPage = static_cast<std::uint32_t>(to - last.m_dataOffset);
    }
  } else if (atEnd() || to != CurPos()) {
    // The page is found by division, which works only while page i starts at i * m_pageSize: with
    // pages of 1024 bytes, 2500 is page 2, position 452. NextPageW keeps to that spacing.
    if (to / m_pageSize >= m_pages.size())
      endOfFile();
    m_curPage = static_cast<size_t>(to / m_pageSize);
    m_curPosInPage = static_cast<std::uint32_t>(to % m_pageSize);
  }
  return static_cast<long>(to);
}

void QVDbPagedStreamR32::ensureLoaded() {
  if (m_pages[m_curPage].m_data == nullptr)
    GetPage();
}

unsigned char QVDbPagedStreamR32::GetByte() {
  unsigned char byte = 0;
  GetBytes(&byte, 1);
  return byte;
}

void QVDbPagedStreamR32::GetBytes(void* dst, unsigned int count) {
  if (count == 0)
    return;
  // Comparing with m_sectionSize - count avoids a sum that could overflow, and the test before it
  // keeps the subtraction from wrapping.
  if (atEnd() || count > m_sectionSize || CurPos() > m_sectionSize - count)
    endOfFile();
  auto* out = static_cast<std::uint8_t*>(dst);
  while (count != 0) {
    if (atEnd())
      endOfFile();
    // Must come before m_dataSize is read, because GetPage sets that field when it loads the page.
    ensureLoaded();
    Page& page = m_pages[m_curPage];
    // A cursor at the end of a page's data, such as Seek can leave, moves on to the next page
    // without copying.
    if (m_curPosInPage >= page.m_dataSize) {
      NextPageR();
      continue;
    }
    const std::uint32_t n = std::min(count, page.m_dataSize - m_curPosInPage);
    std::memcpy(out, page.m_data + m_curPosInPage, n);
    out += n;
    count -= n;
    m_curPosInPage += n;
    if (m_curPosInPage >= page.m_dataSize)
      NextPageR();
  }
}

void QVDbPagedStreamR32::PutByte(unsigned char byte) { PutBytes(&byte, 1); }

void QVDbPagedStreamR32::PutBytes(const void* src, unsigned int count) {
  const auto* in = static_cast<const std::uint8_t*>(src);
  while (count != 0) {
    if (atEnd())
      NextPageW();
    Page& page = m_pages[m_curPage];
    // An existing page is loaded before it is changed, so the bytes around the new ones survive.
    if (page.m_data == nullptr)
      ensureLoaded();
    const std::uint32_t n = std::min(count, m_pageSize - m_curPosInPage);
    std::memcpy(page.m_data + m_curPosInPage, in, n);
    in += n;
    count -= n;
    m_curPosInPage += n;
    page.m_dataSize = std::max(page.m_dataSize, m_curPosInPage);
    // CurPos needs the cursor still in this page, so the size is updated before PutPage moves it
    // to the end.
    m_sectionSize = std::max(m_sectionSize, CurPos());
    // The cursor must have reached the page's end too. A page already full of older data would
    // otherwise be stored, and left, in the middle of an overwrite.
    if (IsPageFull(page) && m_curPosInPage == m_pageSize)
      PutPage();
  }
}

void QVDbPagedStreamR32::Truncate() {
  if (atEnd() || m_curPosInPage == 0)
    return;
  Page& page = m_pages[m_curPage];
  // PutPage stores all m_pageSize bytes, so what lies behind the cursor is cleared first.
  std::memset(page.m_data + m_curPosInPage, 0, m_pageSize - m_curPosInPage);
  PutPage();
}

void QVDbPagedStreamR32::NextPageW() {
  if (!atEnd())
    return;
  if (m_pageSize == 0)
    throw std::logic_error(Msg::kSectionInvalidInput);
  Page page;
  // Steps by the page size even if the last page is partly filled, which keeps the offsets at the
  // multiples Seek relies on.
  page.m_dataOffset = m_pages.empty() ? 0 : m_pages.back().m_dataOffset + m_pageSize;
  page.m_data = AllocData(m_pageSize);
  // PutPage packs the whole page, so bytes that are never written must have a fixed value.
  std::memset(page.m_data, 0, m_pageSize);
  m_pages.push_back(page);
  m_curPage = m_pages.size() - 1;
  m_curPosInPage = 0;
}

void QVDbPagedStreamR32::NextPageR() {
  if (!atEnd())
    ++m_curPage;
  m_curPosInPage = 0;
}

void QVDbPagedStreamR32::OpenWrite() {
  for (Page& page : m_pages)
    QVFree(page.m_data);
  m_pages.clear();
  m_sectionSize = 0;
  // NextPageW does nothing unless the cursor is at the end, and after clear the old index no
  // longer says so reliably.
  moveToEnd();
  NextPageW();
}

// Starts a new page behind the existing ones. The section size grows only when bytes are written
// to it.
void QVDbPagedStreamR32::OpenAppend() {
  moveToEnd();
  NextPageW();
}

std::uint8_t* QVDbPagedStreamR32::AllocData(std::uint64_t size) {
  // Sizes from 4 GiB up take the same path as a failed allocation, and a size of 0 still gets a
  // block of one byte.
  void* block = size < (1ull << 32) ? QVAlloc(static_cast<size_t>(size == 0 ? 1 : size)) : nullptr;
  if (block == nullptr)
    throw std::logic_error(Msg::kSectionOutOfMemory);
  return static_cast<std::uint8_t*>(block);
}

// Loads the current page and leaves a loaded one alone. The page's fields change only after all
// checks have passed, so a failure leaves it unloaded and a later read tries again.
void QVDbPagedStreamR32::GetPage() {
  if (atEnd())
    return;
  Page& page = m_pages[m_curPage];
  if (page.m_data != nullptr)
    return;
  const std::uint32_t planned = plannedSize(m_curPage);
  if (page.m_pageId == 0) {
    // A hole: zeros, made only now that it is touched.
    page.m_data = AllocData(m_pageSize);
    std::memset(page.m_data, 0, m_pageSize);
    page.m_dataSize = planned;
    return;
  }
  if (m_pRWManager == nullptr)
    pageNeedsRecovery();

  const PagesMapItem* item = m_pRWManager->PageItem(page.m_pageId);
  if (item == nullptr)
    throw std::logic_error(Msg::kDwgNeedsRecovery);
  const std::uint64_t offset = item->getPageOffset();
  const std::uint64_t total = fileSize();
  // Testing offset first keeps total - offset from wrapping, so a page map entry outside the file
  // is caught before anything is read.
  if (offset > total || total - offset < PageHeader::kSize)
    pageNeedsRecovery();
  QVDbRWStream file(*m_pBuffer);
  PageHeader header;
  std::uint8_t raw[PageHeader::kSize];
  header.Read(file, raw, offset);
  // The stored bytes must lie in the file, and the descriptor may not ask
  // for more of them than the page holds.
  if (header.m_comprSize > total - offset - PageHeader::kSize || page.m_comprSize > header.m_comprSize)
    pageNeedsRecovery();
  // Unpacked data is copied as it is into a buffer of m_pageSize bytes, so it may not be longer.
  // For packed data that limit is passed to Unpack.
  if (m_compressed != kPacked && page.m_comprSize > m_pageSize)
    pageNeedsRecovery();

  QVDB::BinaryData& stored = m_pRWManager->workBuffer();
  stored.resize(header.m_comprSize);
  if (header.m_comprSize != 0)
    file.GetBytes(stored.data(), header.m_comprSize);
  const std::uint32_t dataChecksum = checksum(0, stored.data(), header.m_comprSize);
  // The header checksum was computed with its own 4 bytes at zero, so they are cleared in the raw
  // copy first. The data checksum serves as its seed, which ties the header to the data.
  std::memset(raw + PageHeader::kHeaderChecksumOffset, 0, 4);
  if (checksum(dataChecksum, raw, PageHeader::kSize) != header.m_headerChecksum)
    pageNeedsRecovery();
  if (m_encrypted == kEncrypted)
    m_pRWManager->DecryptData(stored);
  if (dataChecksum != header.m_dataChecksum)
    pageNeedsRecovery();

  std::uint8_t* data = AllocData(m_pageSize);
  try {
    std::uint32_t produced = 0;
    if (m_compressed == kPacked) {
      QVDbR32Compressor& compressor = m_pRWManager->compressor();
      compressor.Unpack(stored.data(), page.m_comprSize, data, m_pageSize);
      // Capped so that the clearing below cannot get a negative length, which would wrap to a huge
      // one.
      produced = std::min(compressor.GetDstLen(), m_pageSize);
    } else {
      produced = page.m_comprSize;
      if (produced != 0)
        std::memcpy(data, stored.data(), produced);
    }
    // What the page did not produce reads as zeros, so that no byte of the
    // page is ever left undefined.
    std::memset(data + produced, 0, m_pageSize - produced);
  } catch (...) {
    QVFree(data);
    throw;
  }
  page.m_data = data;
  // Uses the share of the section, not the bytes produced: a last page that unpacks to 1024 bytes
  // may count for only 476.
  page.m_dataSize = planned;
}

void QVDbPagedStreamR32::LoadStoredPages() {
  // GetPage works on the current page, so the cursor itself is the loop variable and is rewound at
  // the end. Pages with id 0 have nothing stored and are left to be made on first use.
  for (m_curPage = 0; m_curPage < m_pages.size(); ++m_curPage) {
    m_curPosInPage = 0;
    if (m_pages[m_curPage].m_pageId != 0)
      GetPage();
  }
  Rewind();
}

void QVDbPagedStreamR32::PutPage() {
  if (atEnd())
    return;
  Page& page = m_pages[m_curPage];
  if (m_pRWManager == nullptr || page.m_data == nullptr)
    throw std::logic_error(Msg::kSectionInvalidInput);
  QVDB::BinaryData& stored = m_pRWManager->workBuffer();
  if (m_compressed == kPacked) {
    // The full page size is packed, not m_dataSize, so the stored page always unpacks to
    // m_pageSize bytes.
    m_pRWManager->compressor().Pack(page.m_data, m_pageSize, stored);
  } else {
    stored.resize(m_pageSize);
    std::memcpy(stored.data(), page.m_data, m_pageSize);
  }
  PageHeader header;
  header.m_sectionId = static_cast<std::int32_t>(m_sectionId);
  header.m_startOffset = static_cast<std::int64_t>(page.m_dataOffset);
  header.m_comprSize = stored.size();
  header.m_dataChecksum = checksum(0, stored);
  if (m_encrypted == kEncrypted)
    m_pRWManager->EncryptData(stored);
  // Rounds up to a multiple of 32: 100 stored bytes give 131 / 32 * 32 = 128, and the page takes
  // the header size plus 128.
  const std::uint32_t padded = (stored.size() + kPageAlign - 1) / kPageAlign * kPageAlign;
  header.m_filePageSize = PageHeader::kSize + padded;
  std::uint8_t raw[PageHeader::kSize];
  // The field must be zero while the header is serialized for its checksum, as GetPage clears it
  // before comparing.
  header.m_headerChecksum = 0;
  header.Write(raw);
  header.m_headerChecksum = checksum(header.m_dataChecksum, raw, PageHeader::kSize);

  const QVDB::BinaryData& magic = m_pRWManager->magic();
  QVDbRWStream file(*m_pBuffer);
  const auto at = static_cast<std::uint64_t>(file.Tell());
  // Page headers start at multiples of 32: at position 70, 26 filler bytes bring the file to 96.
  if (at % kPageAlign != 0)
    writeFiller(file, magic, kPageAlign - at % kPageAlign);
  const auto offset = static_cast<std::uint64_t>(file.Tell());
  header.Write(file, raw, offset);
  if (stored.size() != 0)
    file.PutBytes(stored.data(), stored.size());
  // Fills up the rounded size from above: 100 stored bytes give 31 - 99 % 32 = 28, and 100 + 28 =
  // 128. For 128 bytes the result is 0.
  if (m_compressed == kPacked && stored.size() != 0)
    writeFiller(file, magic, 31 - (stored.size() - 1) % kPageAlign);

  page.m_pageId = m_pRWManager->AddPage(header.m_filePageSize, static_cast<long>(offset), nullptr);
  page.m_comprSize = stored.size();
  // Memory is given back only after the page is written and has its id, because from then on
  // GetPage can load it again.
  if (m_releaseAfterWrite) {
    QVFree(page.m_data);
    page.m_data = nullptr;
  }
  moveToEnd();
}

// Copies a page's bytes as they are stored, without comparing checksums, decrypting or unpacking.
// The page list and the cursor stay as they are.
void QVDbPagedStreamR32::GetPageDataByPageId(std::uint32_t id, QVDB::BinaryData& out) {
  if (m_pRWManager == nullptr)
    pageNeedsRecovery();
  const PagesMapItem* item = m_pRWManager->PageItem(static_cast<std::int32_t>(id));
  if (item == nullptr)
    throw std::logic_error(Msg::kDwgNeedsRecovery);
  const std::uint64_t offset = item->getPageOffset();
  const std::uint64_t total = fileSize();
  if (offset > total || total - offset < PageHeader::kSize)
    pageNeedsRecovery();
  QVDbRWStream file(*m_pBuffer);
  PageHeader header;
  std::uint8_t raw[PageHeader::kSize];
  header.Read(file, raw, offset);
  if (header.m_comprSize > total - offset - PageHeader::kSize)
    pageNeedsRecovery();
  out.resize(header.m_comprSize);
  if (header.m_comprSize != 0)
    file.GetBytes(out.data(), header.m_comprSize);
}

void QVDbPagedStreamR32::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* stream = filer.AddChildFiler(L"QVDbPagedStream");
  if (stream != nullptr) {
    stream->WriteComment(L"Идентификатор секции и общие свойства страниц секции");
    stream->WriteUInt64Hex(m_sectionSize, L"DataSize", -1, false);
    stream->WriteUInt32Hex(m_pageSize, L"PageSize", -1, false);
    stream->WriteUInt32(m_reserved, L"Unknown", -1, false);
    stream->WriteUInt32(m_compressed, L"Compressed", -1, false);
    stream->WriteUInt32(m_sectionId, L"SectionId", -1, false);
    stream->WriteUInt32(m_encrypted, L"Encrypted", -1, false);
  }
  // Added to filer and not to stream, so the pages stand beside the stream's entry and are written
  // even if that one could not be made.
  if (IQVXmlDBFiler* pages = filer.AddChildFiler(L"Pages"))
    for (Page& page : m_pages)
      page.WriteXmlDump(*pages);
}
