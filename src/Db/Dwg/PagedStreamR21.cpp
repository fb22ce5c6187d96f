/*
 * Turns a section of a DWG file into a byte stream made of pages, each optionally compressed and
 * encrypted, then checksummed and given error-correction parity. Written bytes gather in the page
 * under the cursor until it is full or Truncate is called; PutPage then codes it and hands it to
 * the manager. Reading goes the other way: GetPage fetches and decodes a page when a byte of it is
 * first needed. The cursor is an iterator plus a position, and an iterator at the end of the list
 * means no current page. Both directions share the manager's work buffers.
 */
#include <QV/Db/PagedStreamR21.h>

#include <QV/Base/Alloc.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbR21Compressor.h>
#include <QV/Db/DwgR21Crc64.h>
#include <QV/Db/R21FileRWManager.h>
#include <QV/Db/RSCoder.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

namespace Msg = QVDB::DbMessages;

[[noreturn]] void unexpectedEnd() {
  throw std::logic_error(Msg::kR21UnexpectedEnd);
}

[[noreturn]] void needsRecovery() {
  throw std::logic_error(Msg::kR21FileNeedsRecovery);
}

// Multiples of 8 stay as they are: 16 gives 23 / 8 * 8 = 16, while 17 gives 24. A size of 0 stays
// 0, so blockCount returns 0 for it as well.
uint64_t roundUp8(uint64_t v) {
  return (v + 7) / 8 * 8;
}

// Blocks of the coder that hold size data bytes padded to a multiple of 8.
uint64_t blockCount(uint64_t size, const QVRSCoder& coder) {
  // Rounds up so that a partly filled block counts: with 239 data symbols and a size of 250, the
  // padded size is 256 and (256 + 238) / 239 gives 2. Encoding and decoding both use this count,
  // so a change here alters the stored layout.
  return (roundUp8(size) + coder.dataSymbols - 1) / coder.dataSymbols;
}

// The k data bytes of block c: the data, zeros up to the padded size, then
// the first bytes of the padding sequence.
void blockData(const uint8_t* data, uint64_t size, uint64_t c, const QVRSCoder& coder, const uint8_t* padding,
               uint8_t* out) {
  const uint64_t k = coder.dataSymbols;
  const uint64_t padded = roundUp8(size);
  // With k = 12 and 5 data bytes, block 0 gets the data at 0 to 4, zeros at 5 to 7 and padding[0]
  // to padding[3]. For c below blockCount at most k - 1 padding bytes are read.
  for (uint64_t j = 0; j < k; ++j) {
    const uint64_t at = c * k + j;
    out[j] = at < size ? data[at] : at < padded ? 0 : padding[at - padded];
  }
}

// CRC-64 of stored page bytes, seeded with the file's CRC seed and their count.
uint64_t pageCrc(const uint8_t* data, uint64_t size, uint64_t crcSeed) {
  // The length is added to the seed, so the CRC depends on it as well as on the bytes.
  const uint64_t seed = pageSeed(crcSeed + static_cast<uint32_t>(size));
  return QVDwgR21Crc64<CrcR>::calculate(data, static_cast<uint32_t>(size), seed);
}

}  // namespace

// ================================================================ Page

QVDbPagedStreamR21::Page::~Page() = default;

// Points m_data at a new block without freeing an earlier one or clearing the bytes, so callers
// come here only when the page holds no buffer. The 32-bit limit lets later code cast data sizes
// to uint32_t without loss.
void QVDbPagedStreamR21::Page::AllocData(uint64_t size) {
  if (size > UINT32_MAX)
    throw std::logic_error(Msg::kR21OutOfMemory);
  // One byte at least, so that an empty page still has a buffer of its own.
  void* block = QVAlloc(static_cast<size_t>(std::max<uint64_t>(size, 1)));
  if (block == nullptr)
    throw std::logic_error(Msg::kR21OutOfMemory);
  m_data = static_cast<unsigned char*>(block);
}

void QVDbPagedStreamR21::Page::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* page = filer.AddChildFiler(L"Page");
  if (page == nullptr)
    return;
  page->WriteUInt64(m_dataOffset, L"DataOffset", -1, false);
  page->WriteUInt64(m_pageSize, L"PageSize", -1, false);
  page->WriteUInt64(pageId, L"PageId", -1, false);
  page->WriteUInt64(m_dataSize, L"DataSize", -1, false);
  page->WriteUInt64(m_comprSize, L"ComprSize", -1, false);
  page->WriteUInt64(checksum, L"Checksum", -1, false);
  page->WriteUInt64(m_crc, L"m_crc", -1, false);
  if (m_data != nullptr) {
    // The strings carry only a label built from the page id, such as rdPage_*_pID=7 for page 7,
    // not the bytes themselves.
    const std::wstring id = std::to_wstring(pageId);
    page->WriteString(L"rdPage_*_pID=" + id, L"PageData", -1, false);
    page->WriteString(L"rdPageUc_*_pID=" + id, L"PageDataUncompressed", -1, false);
  }
}

// ============================================================== stream

QVDbPagedStreamR21::QVDbPagedStreamR21(IQVDbRWFileBuf& file, R21FileRWManager* manager)
    : QVDbRWStream(file), m_curPage(m_pages.end()), m_pRWManager(manager) {}

// The defaulted Page destructor frees nothing, so the stream owns the buffers and releases them
// here. That is why OpenPage can copy a local Page into the list and let the local one go.
QVDbPagedStreamR21::~QVDbPagedStreamR21() {
  for (Page& page : m_pages)
    QVFree(page.m_data);
}

void QVDbPagedStreamR21::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* stream = filer.AddChildFiler(L"QVDbPagedStreamR21");
  if (stream == nullptr)
    return;
  for (Page& page : m_pages)
    page.WriteXmlDump(*stream);
}

uint64_t QVDbPagedStreamR21::GetSize() { return m_size; }

long QVDbPagedStreamR21::Tell() {
  // At the end there is no page to take an offset from, so the stream size stands for the
  // position.
  if (AtEnd())
    return static_cast<long>(m_size);
  return static_cast<long>(m_curPage->m_dataOffset + m_posInPage);
}

bool QVDbPagedStreamR21::IsEof() {
  return AtEnd() || m_curPage->m_dataOffset + m_posInPage >= m_size;
}

long QVDbPagedStreamR21::Rewind() {
  m_curPage = m_pages.begin();
  m_posInPage = 0;
  return 0;
}

void QVDbPagedStreamR21::NextPageR() {
  // The end iterator must not be incremented, so there only the position is reset.
  if (!AtEnd())
    ++m_curPage;
  m_posInPage = 0;
}

// Needs the pages sorted by m_dataOffset. With pages at 0, 100 and 200, offset 150 finds the page
// at 200, steps back to the one at 100 and leaves position 50. If an empty page shares its offset
// with the next one, the later page is chosen.
void QVDbPagedStreamR21::MoveTo(uint64_t offset) {
  // The last page whose data start at or before offset.
  auto after = std::upper_bound(m_pages.begin(), m_pages.end(), offset,
                                [](uint64_t value, const Page& page) { return value < page.m_dataOffset; });
  if (after == m_pages.begin())
    unexpectedEnd();
  m_curPage = after - 1;
  m_posInPage = offset - m_curPage->m_dataOffset;
}

long QVDbPagedStreamR21::Seek(long offset, QVDB::SeekType origin) {
  int64_t target = offset;
  switch (origin) {
    case QVDB::kSeekFromStart:
      break;
    case QVDB::kSeekFromCurrent:
      target += Tell();
      break;
    case QVDB::kSeekFromEnd:
      target += static_cast<int64_t>(m_size);
      break;
    default:
      throw std::logic_error(Msg::kR21SeekInvalidInput);
  }
  // A target equal to m_size is allowed: it is the place just after the last byte.
  if (target < 0 || static_cast<uint64_t>(target) > m_size)
    unexpectedEnd();
  const uint64_t to = static_cast<uint64_t>(target);
  if (to == 0) {
    Rewind();
    return 0;
  }
  if (m_pages.empty()) {
    m_curPage = m_pages.end();
    m_posInPage = 0;
    return target;
  }
  if (to == m_size) {
    Page& last = m_pages.back();
    // A last page with room left keeps the cursor: with a page size of 100 and 50 bytes in the
    // page at 200, a seek to 250 gives position 50 there. Had that page been full, 300 would lie
    // outside it and the cursor would go to the end of the list.
    if (to < last.m_dataOffset + last.m_pageSize && to >= last.m_dataOffset) {
      m_curPage = m_pages.end() - 1;
      m_posInPage = to - last.m_dataOffset;
    } else {
      m_curPage = m_pages.end();
      m_posInPage = 0;
    }
    return target;
  }
  // The code below reads through m_curPage, which must not be the end iterator, so the cursor is
  // put on the last page first.
  if (AtEnd()) {
    m_curPage = m_pages.end() - 1;
    m_posInPage = m_curPage->m_dataSize;
  }
  const uint64_t start = m_curPage->m_dataOffset;
  if (to < start || to >= start + m_curPage->m_dataSize)
    MoveTo(to);
  else
    m_posInPage = to - start;
  return target;
}

unsigned char QVDbPagedStreamR21::GetByte() {
  // Pages without data (or a cursor at a page's end) give way to the next.
  while (!AtEnd() && m_posInPage >= m_curPage->m_dataSize)
    NextPageR();
  if (AtEnd() || m_curPage->m_dataOffset + m_posInPage >= m_size)
    unexpectedEnd();
  if (m_curPage->m_data == nullptr)
    GetPage();
  const unsigned char byte = m_curPage->m_data[m_posInPage++];
  // The cursor leaves a used-up page at once, so after the last byte of the last page it stands at
  // the end of the list.
  if (m_posInPage == m_curPage->m_dataSize)
    NextPageR();
  return byte;
}

void QVDbPagedStreamR21::GetBytes(void* dst, unsigned int count) {
  if (count == 0)
    return;
  if (AtEnd() || m_size < m_curPage->m_dataOffset + m_posInPage + count)
    unexpectedEnd();
  // What the pages hold must cover the bytes asked for before any is copied.
  {
    // A dry run over the m_dataSize values, so that a shortage throws with dst and the cursor
    // unchanged. With 10 bytes left in this page and 50 in a last one after it, a count of 60
    // passes and 61 throws.
    uint64_t left = count;
    uint64_t pos = m_posInPage;
    for (auto it = m_curPage; left != 0; ++it, pos = 0) {
      if (it == m_pages.end())
        unexpectedEnd();
      const uint64_t here = it->m_dataSize > pos ? it->m_dataSize - pos : 0;
      left -= std::min<uint64_t>(left, here);
    }
  }
  auto* out = static_cast<unsigned char*>(dst);
  uint64_t left = count;
  while (left != 0) {
    // No end test is needed: the dry run found enough bytes, so while left is not 0 a page with
    // data must follow.
    while (m_posInPage >= m_curPage->m_dataSize)
      NextPageR();
    if (m_curPage->m_data == nullptr)
      GetPage();
    const uint64_t n = std::min<uint64_t>(left, m_curPage->m_dataSize - m_posInPage);
    std::memcpy(out, m_curPage->m_data + m_posInPage, static_cast<size_t>(n));
    out += n;
    left -= n;
    m_posInPage += n;
    if (m_posInPage == m_curPage->m_dataSize)
      NextPageR();
  }
}

void QVDbPagedStreamR21::OpenPage() {
  Page page;
  page.m_pageSize = m_pageSize;
  // Offsets follow the data held, not the capacity: a page at 100 with 60 bytes puts the new one
  // at 160.
  if (!m_pages.empty())
    page.m_dataOffset = m_pages.back().m_dataOffset + m_pages.back().m_dataSize;
  page.AllocData(m_pageSize);
  m_pages.push_back(page);
  // push_back may invalidate the iterator kept in m_curPage, so it is set afresh.
  m_curPage = m_pages.end() - 1;
  m_posInPage = 0;
}

void QVDbPagedStreamR21::PutByte(unsigned char byte) {
  PutBytes(&byte, 1);
}

void QVDbPagedStreamR21::PutBytes(const void* src, unsigned int count) {
  if (count == 0)
    return;
  // A page of no capacity would never fill.
  if (m_pageSize == 0)
    throw std::logic_error(Msg::kR21SeekInvalidInput);
  const auto* in = static_cast<const unsigned char*>(src);
  uint64_t left = count;
  while (left != 0) {
    if (AtEnd())
      OpenPage();
    Page& page = *m_curPage;
    // With a page size of 100, a position of 90 and 30 bytes to write, the first round copies 10
    // and stores the page, and the second opens a new page for the other 20.
    const uint64_t n = std::min<uint64_t>(left, page.m_pageSize - m_posInPage);
    std::memcpy(page.m_data + m_posInPage, in, static_cast<size_t>(n));
    in += n;
    left -= n;
    m_posInPage += n;
    // The maximum keeps both sizes from shrinking when bytes before the end are overwritten.
    page.m_dataSize = std::max(page.m_dataSize, m_posInPage);
    m_size = std::max(m_size, page.m_dataOffset + m_posInPage);
    if (page.IsFull())
      PutPage();
  }
}

// Stores the page that PutBytes left partly filled. Data that does not end on a full page reaches
// the manager only through this call.
void QVDbPagedStreamR21::Truncate() {
  if (!AtEnd())
    PutPage();
}

// Packs, encrypts, takes the CRC and adds parity, in that order; GetPage undoes the steps in
// reverse. Needs a current page, since m_curPage is dereferenced without a test for the end.
void QVDbPagedStreamR21::PutPage() {
  R21FileRWManager* manager = m_pRWManager;
  if (manager == nullptr)
    throw std::logic_error(Msg::kR21SeekInvalidInput);
  R21FileRWManager::R21FileController& controller = manager->Controller();
  Page& page = *m_curPage;
  const uint64_t crcSeed = controller.m_header.crcSeed;
  const auto dataSize = static_cast<uint32_t>(page.m_dataSize);

  QVDB::BinaryData& stored = controller.srcData;
  stored.resize(0);
  if (m_compressed)
    manager->Compressor().Pack(page.m_data, dataSize, stored);
  // GetPage takes equal sizes as the sign of an unpacked page, so a packed result that is not
  // smaller must give way to the raw bytes: 1000 bytes packed to 1000 are stored raw, packed to
  // 999 they stay packed.
  if (stored.empty() || stored.size() >= dataSize) {
    stored.resize(dataSize);
    if (dataSize != 0)
      std::memcpy(stored.data(), page.m_data, dataSize);
  }
  if (m_encrypted == 1)
    manager->EncryptData(stored);

  // This sum covers the plain data, while the CRC below covers the bytes after packing and
  // encryption, so GetPage can test both before and after it unpacks.
  const uint64_t sum = ::checksum(page.m_data, dataSize, static_cast<unsigned long>(crcSeed));
  const uint64_t comprSize = stored.size();
  const uint64_t crc = pageCrc(stored.data(), comprSize, crcSeed);
  const uint8_t* padding = controller.m_random.blockBytes();
  if (m_encoded == kInterleaved)
    Encode(controller.cmprData, stored.data(), comprSize, controller.dataCoder, padding);
  else
    EncodeRS(stored.data(), comprSize, controller.dataCoder, controller.cmprData, padding);
  // The page is entered only once the manager has taken it.
  const uint64_t id = manager->PutPage(controller.cmprData, m_name);
  page.checksum = sum;
  page.m_comprSize = comprSize;
  page.m_crc = crc;
  page.pageId = id;
  // The buffer is kept, so a later read of this page needs no file access.
  m_curPage = m_pages.end();
  m_posInPage = 0;
}

void QVDbPagedStreamR21::GetPage() {
  if (AtEnd())
    unexpectedEnd();
  Page& page = *m_curPage;
  if (page.m_data != nullptr || page.m_dataSize == 0)
    return;
  R21FileRWManager* manager = m_pRWManager;
  if (manager == nullptr || manager->File() == nullptr)
    needsRecovery();
  R21FileRWManager::R21FileController& controller = manager->Controller();
  const QVRSCoder& coder = controller.dataCoder;

  // What the descriptor says must fit what the pages map stored.
  if (page.m_comprSize == 0 || page.m_comprSize > page.m_dataSize || page.m_dataSize > page.m_pageSize)
    needsRecovery();
  const R21FileRWManager::R21FileController::Page& stored = manager->PageById(page.pageId);
  const uint64_t blocks = blockCount(page.m_comprSize, coder);
  // Interleaved data is spread over whole blocks, so all of them must be there. Otherwise the data
  // lies unbroken at the front and its own length is enough.
  const uint64_t needed =
      m_encoded == kInterleaved ? blocks * R21_RS_CODE_LENGTH : page.m_comprSize;
  if (needed > stored.m_size)
    needsRecovery();

  QVDbRWStream* file = manager->File();
  QVDB::BinaryData& src = controller.srcData;
  src.resize(static_cast<unsigned>(stored.m_size));
  file->Seek(static_cast<long>(R21FileRWManager::kPagesStart + stored.m_offset), QVDB::kSeekFromStart);
  file->GetBytes(src.data(), static_cast<unsigned>(stored.m_size));

  if (m_encoded == kInterleaved) {
    // A block that cannot be corrected stays as read: the CRC finds it.
    QVDB::BinaryData& decoded = controller.cmprData;
    decoded.resize(static_cast<unsigned>(blocks * coder.dataSymbols));
    uint8_t block[R21_RS_CODE_LENGTH];
    for (uint64_t c = 0; c < blocks; ++c) {
      // Gathers what Encode spread out: with 3 blocks, byte 4 of block 1 lies at 1 + 4 * 3 = 13.
      for (uint64_t j = 0; j < R21_RS_CODE_LENGTH; ++j)
        block[j] = src[static_cast<unsigned>(c + j * blocks)];
      coder.Decode(block);
      std::memcpy(decoded.data() + c * coder.dataSymbols, block, coder.dataSymbols);
    }
    // The two work buffers trade places: neither is allocated again.
    src.swap(decoded);
  }
  // Covers m_comprSize bytes only, as in PutPage, and comes before decryption because the CRC was
  // taken from encrypted bytes.
  if (pageCrc(src.data(), page.m_comprSize, controller.m_header.crcSeed) != page.m_crc)
    throw std::logic_error(Msg::kR21PageCrcMismatch);
  // Cuts off padding or parity, so that DecryptData sees only the bytes that were encrypted.
  src.resize(static_cast<unsigned>(page.m_comprSize));
  if (m_encrypted == 1)
    manager->DecryptData(src);

  page.AllocData(page.m_dataSize);
  try {
    const auto dataSize = static_cast<uint32_t>(page.m_dataSize);
    if (page.m_dataSize == page.m_comprSize)
      std::memcpy(page.m_data, src.data(), dataSize);
    else
      manager->Compressor().Unpack(src.data(), src.size(), page.m_data, dataSize);
    // Catches unpacking that ran to its end but gave wrong bytes.
    if (::checksum(page.m_data, dataSize, static_cast<unsigned long>(controller.m_header.crcSeed)) !=
        page.checksum)
      throw std::logic_error(Msg::kR21PageCrcMismatch);
  } catch (...) {
    // A page that failed holds no data, so that nothing reads it as loaded.
    QVFree(page.m_data);
    page.m_data = nullptr;
    throw;
  }
}

// ============================================================ coding

void QVDbPagedStreamR21::Encode(QVDB::BinaryData& out, const uint8_t* data, uint64_t size, const QVRSCoder& coder,
                                const uint8_t* padding) {
  const uint64_t blocks = blockCount(size, coder);
  out.resize(static_cast<unsigned>(blocks * R21_RS_CODE_LENGTH));
  uint8_t block[R21_RS_CODE_LENGTH];
  for (uint64_t c = 0; c < blocks; ++c) {
    blockData(data, size, c, coder, padding, block);
    coder.EncodeBlock(block, block + coder.dataSymbols);
    // Bytes with the same index in their blocks are stored side by side, so a damaged run no
    // longer than the number of blocks costs each block one byte at most, which parity can mend
    // more easily.
    for (uint64_t j = 0; j < R21_RS_CODE_LENGTH; ++j)
      out[static_cast<unsigned>(j * blocks + c)] = block[j];
  }
}

void QVDbPagedStreamR21::EncodeRS(const uint8_t* data, uint64_t size, const QVRSCoder& coder,
                                  QVDB::BinaryData& out, const uint8_t* padding) {
  const uint64_t padded = roundUp8(size);
  const uint64_t blocks = blockCount(size, coder);
  // The layout is the data, zeros up to a multiple of 8, then the parity of each block. With 239
  // data and 16 parity symbols, 250 bytes need 256 + 2 * 16 = 288, with parity at 256 and 272.
  // Padding bytes enter the parity but are not written out.
  out.resize(static_cast<unsigned>(padded + blocks * coder.paritySymbols));
  if (size != 0)
    std::memcpy(out.data(), data, static_cast<size_t>(size));
  std::memset(out.data() + size, 0, static_cast<size_t>(padded - size));
  uint8_t block[R21_RS_CODE_LENGTH];
  for (uint64_t c = 0; c < blocks; ++c) {
    blockData(data, size, c, coder, padding, block);
    coder.EncodeBlock(block, out.data() + padded + c * coder.paritySymbols);
  }
}

// ============================================================ free functions

uint32_t checksum(const unsigned char* data, unsigned size, unsigned long seed) {
  // Mixes the size into the start value, wrapping modulo 2^32. Seed 0 and size 1 give 2745024, or
  // 0x29E2C0, so sum1 starts at 0xE2C0 and sum2 at 0x29.
  const uint32_t t = (static_cast<uint32_t>(seed) + size) * 214013u + 2531011u;
  if (size == 0)
    return t;
  uint32_t sum1 = t & 0xFFFF;
  uint32_t sum2 = t >> 16;
  auto feed = [&](unsigned char b) {
    sum1 += b;
    sum2 += sum1;
  };
  // Takes each group of 8 as four byte pairs from last to first, keeping the order inside a pair.
  // sum2 depends on the order, so it is part of the result.
  static constexpr int kGroupOrder[8] = {6, 7, 4, 5, 2, 3, 0, 1};
  const unsigned char* p = data;
  unsigned left = size;
  while (left != 0) {
    // 0x15B0 is 5552, the most bytes that can be added before sum2 might overflow 32 bits, even
    // with every byte 255. It is a multiple of 8, so a tail occurs only in the last chunk.
    const unsigned chunk = std::min(left, 0x15B0u);
    unsigned i = 0;
    for (; i + 8 <= chunk; i += 8)
      for (int k : kGroupOrder)
        feed(p[i + k]);
    const unsigned rest = chunk - i;
    if (rest < 4) {
      for (unsigned k = 0; k < rest; ++k)
        feed(p[i + k]);
    } else {
      // A tail of 4 to 7 bytes swaps its first two pairs and then runs straight on: 5 bytes are
      // taken as 2, 3, 0, 1, 4.
      for (int k : {2, 3, 0, 1})
        feed(p[i + k]);
      for (unsigned k = 4; k < rest; ++k)
        feed(p[i + k]);
    }
    sum1 %= 0xFFF1;
    sum2 %= 0xFFF1;
    p += chunk;
    left -= chunk;
  }
  return sum2 << 16 | sum1;
}

// Returns the bytes missing to the next multiple of step: for step 32, a len of 20 gives 31 - 19 =
// 12, 32 gives 0 and 33 gives 31. Zero is refused because len - 1 would wrap and a step of 0 would
// divide by zero.
unsigned AlignSize(unsigned len, unsigned step) {
  if (len == 0 || step == 0)
    throw std::logic_error(Msg::kR21SeekInvalidInput);
  return step - 1 - (len - 1) % step;
}

long AlignPageStart(QVDbRWStream* stream, unsigned step, const QVDB::BinaryData& stub) {
  if (step == 0)
    throw std::logic_error(Msg::kR21SeekInvalidInput);
  const long at = stream->Tell();
  const unsigned rest = static_cast<unsigned>(at % step);
  // At position 100 with step 32 the rest is 4, so 28 bytes of stub are written and the result is
  // 128. An aligned stream gets nothing, and a stub that is too short throws before anything is
  // written.
  if (rest != 0) {
    const unsigned n = step - rest;
    if (stub.size() < n)
      throw std::logic_error(Msg::kR21SeekInvalidInput);
    stream->PutBytes(stub.data(), n);
  }
  return stream->Tell();
}
