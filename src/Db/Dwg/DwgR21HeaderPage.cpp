/*
 * Packs the file header record into a coded page and unpacks it again. Decode undoes the layers in
 * turn: interleaved Reed-Solomon blocks, a pre-header with a sequence CRC and a data CRC,
 * compression, and the CRC inside the record; Encode applies them in the opposite order. Load
 * reads the page near the start of the file, decodes it and compares its offsets and sizes with
 * the file length. Write appends one copy at the end of the file and puts the same bytes at the
 * front.
 */
#include <QV/Db/DwgR21HeaderPage.h>

#include <QV/Base/BinaryData.h>
#include <QV/Base/ByteCursors.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbR21Compressor.h>
#include <QV/Db/DwgR21CheckData.h>
#include <QV/Db/DwgR21Crc64.h>
#include <QV/Db/DwgR21FileHeader.h>
#include <QV/Db/DwgR21Random.h>
#include <QV/Db/IRWFileBuf.h>
#include <QV/Db/RSCoder.h>

#include <cstring>
#include <stdexcept>

namespace {

namespace Msg = QVDB::DbMessages;
using Page = QVDwgR21HeaderPage;

// Data bytes of one block of the system coder.
constexpr uint32_t kBlockData = 239;
constexpr uint32_t kBlockParity = R21_RS_CODE_LENGTH - kBlockData;
constexpr uint32_t kDataSize = Page::BLOCKS * kBlockData;  // 717

// CRC of the sequence check: the key and, for AC1021, the key rotated by
// itself; for AC701a the key twice.
uint64_t sequenceCrc(uint64_t key, bool beta) {
  // The two layouts differ in more than the bytes: AC701a uses CrcR, AC1021 uses CrcN.
  uint8_t bytes[16];
  unsigned char* p = bytes;
  advance_set_u64(p, key);
  if (beta) {
    advance_set_u64(p, key);
    return QVDwgR21Crc64<CrcR>::calculate(bytes, sizeof bytes, pageSeed(16));
  }
  advance_set_u64(p, QVDwgR21CheckData::rotl(key, key));
  return QVDwgR21Crc64<CrcN>::calculate(bytes, sizeof bytes, pageSeed(16));
}

[[noreturn]] void crcMismatch() {
  throw std::logic_error(Msg::kR21CrcMismatch);
}

[[noreturn]] void invalidInput() {
  throw std::logic_error(Msg::kInvalidInput);
}

[[noreturn]] void needsRecovery() {
  throw std::logic_error(Msg::kR21FileNeedsRecovery);
}

}  // namespace

void QVDwgR21HeaderPage::Decode(const uint8_t* page, bool beta, const QVRSCoder& coder,
                                QVDbR21Compressor& compressor, QVDwgR21FileHeader& header,
                                QVDwgR21CheckData& check) {
  const uint32_t recordSize = beta ? QVDwgR21FileHeader::BETA_SIZE : QVDwgR21FileHeader::SIZE;
  check.Read(page + CHECK_DATA_OFFSET);

  // A block that cannot be corrected is used as received: the CRCs below
  // catch it.
  QV_ASSERT(coder.dataSymbols == kBlockData);
  uint8_t data[kDataSize];
  for (uint32_t c = 0; c < BLOCKS; ++c) {
    uint8_t block[R21_RS_CODE_LENGTH];
    // Blocks are interleaved byte by byte: byte 2 of block 1 lies at page[1 + 3 * 2] = page[7].
    for (uint32_t j = 0; j < R21_RS_CODE_LENGTH; ++j)
      block[j] = page[c + BLOCKS * j];
    coder.Decode(block);
    std::memcpy(data + c * kBlockData, block, kBlockData);
  }

  uint64_t sequence, key, dataCrc;
  int32_t length, second;
  const unsigned char* p = data;
  // Both layouts hold the same five values in 32 bytes, only in a different order.
  if (beta) {
    key = advance_get_u64(p);
    sequence = advance_get_u64(p);
    length = advance_get_i32(p);
    second = advance_get_i32(p);
    dataCrc = advance_get_u64(p);
  } else {
    sequence = advance_get_u64(p);
    key = advance_get_u64(p);
    dataCrc = advance_get_u64(p);
    length = advance_get_i32(p);
    second = advance_get_i32(p);
  }
  if (sequence != sequenceCrc(key, beta))
    crcMismatch();

  const int32_t size = static_cast<int32_t>(recordSize);
  // A packed record has a length of at most the record size and a second word of 0. A record
  // stored as is has minus the record size and -1, the two halves of one negative 64-bit number,
  // -272 for AC1021. The bound also keeps the data CRC below inside the buffer: 32 + 272 bytes of
  // 717.
  if (length > size || second > 0)
    invalidInput();
  const bool raw = length < 0 || second < 0;
  if (raw && (length != -size || second != -1))
    invalidInput();
  const uint32_t n = raw ? recordSize : static_cast<uint32_t>(length);

  const uint8_t* stored = data + PRE_HEADER_SIZE;
  const uint64_t dataSeed = beta ? pageSeed(n) : headerSeed(n);
  // Compared before unpacking, so the compressor only sees bytes whose CRC matched.
  if (QVDwgR21Crc64<CrcN>::calculate(stored, n, dataSeed) != dataCrc)
    crcMismatch();

  QVDB::BinaryData record;
  record.resize(recordSize, 0);
  if (raw)
    std::memcpy(record.data(), stored, recordSize);
  else
    compressor.Unpack(stored, n, record.data(), recordSize);

  // The record's CRC is taken with its own field 0.
  const uint32_t crcOffset = beta ? QVDwgR21FileHeader::BETA_CRC_OFFSET : QVDwgR21FileHeader::CRC_OFFSET;
  const unsigned char* stored64 = record.data() + crcOffset;
  const uint64_t recordCrc = advance_get_u64(stored64);
  // A copy is cleared, since record goes on to Read with its CRC in place.
  QVDB::BinaryData zeroed(record);
  std::memset(zeroed.data() + crcOffset, 0, 8);
  const uint64_t recordSeed = beta ? pageSeed(recordSize) : headerSeed(recordSize);
  if (QVDwgR21Crc64<CrcN>::calculate(zeroed.data(), recordSize, recordSeed) != recordCrc)
    crcMismatch();

  // Work goes on in a copy: header changes only when the whole decode succeeds, and fields absent
  // from the AC701a record keep the caller's values.
  QVDwgR21FileHeader decoded(header);
  if (beta)
    decoded.ReadBeta(record);
  else
    decoded.Read(record);

  // The map seeds are stored scattered into random values.
  if (decoded.crcSeed != 0) {
    decoded.pagesMapCrcSeed = QVDwgR21Random::decode(decoded.pagesMapCrcSeed);
    decoded.sectionsMapCrcSeed = QVDwgR21Random::decode(decoded.sectionsMapCrcSeed);
  } else {
    // With a crcSeed of 0 the stored words are ignored.
    decoded.pagesMapCrcSeed = 0;
    decoded.sectionsMapCrcSeed = 0;
  }
  QV_ASSERT(QVDwgR21Random::decode(decoded.crcSeedEncoded) == decoded.crcSeed);
  QV_ASSERT(QVDwgR21Random::decode(check.crcSeedEncoded()) == decoded.crcSeed);
  QV_ASSERT(decoded.pagesMapCrcSeed == decoded.crcSeed);
  QV_ASSERT(decoded.sectionsMapCrcSeed == decoded.crcSeed);
  QV_ASSERT(check.verify());
  header = decoded;
}

void QVDwgR21HeaderPage::Encode(QVDwgR21FileHeader& header, QVDwgR21CheckData& check, QVDwgR21Random& random,
                                uint64_t crcSeedValue, const QVRSCoder& coder, QVDbR21Compressor& compressor,
                                uint8_t* page) {
  // The header keeps these scattered seeds afterwards, so a caller must set the plain ones again
  // before it encodes the same header once more.
  header.sectionsMapCrcSeed = QVDwgR21Random::encode(header.sectionsMapCrcSeed, random.next64());
  header.pagesMapCrcSeed = QVDwgR21Random::encode(header.pagesMapCrcSeed, random.next64());
  // The order of the draws from random decides the bytes of the page: two above, three in
  // initialize, then one for crcSeedEncoded and one for the key.
  check.initialize(random, crcSeedValue);
  header.crcSeedEncoded = QVDwgR21Random::encode(header.crcSeed, random.next64());

  QVDB::BinaryData record;
  // Comes after the seeds are encoded, because the CRC must cover their final form.
  header.Write(record);
  header.headerCrc64 = QVDwgR21Crc64<CrcN>::calculate(record.data(), QVDwgR21FileHeader::SIZE,
                                                      headerSeed(QVDwgR21FileHeader::SIZE));
  unsigned char* crcAt = record.data() + QVDwgR21FileHeader::CRC_OFFSET;
  advance_set_u64(crcAt, header.headerCrc64);

  QVDB::BinaryData packed;
  compressor.Pack(record.data(), QVDwgR21FileHeader::SIZE, packed);
  // Compression that saves nothing is dropped, also when the sizes are equal.
  const bool raw = packed.size() >= QVDwgR21FileHeader::SIZE;
  const uint8_t* kept = raw ? record.data() : packed.data();
  const uint32_t n = raw ? QVDwgR21FileHeader::SIZE : packed.size();

  // The group: pre-header, data and filler up to a multiple of 8.
  const uint32_t groupSize = (PRE_HEADER_SIZE + n + 7) / 8 * 8;
  uint8_t group[(PRE_HEADER_SIZE + QVDwgR21FileHeader::SIZE + 7) / 8 * 8];
  const uint64_t key = random.next64();
  unsigned char* p = group;
  advance_set_u64(p, sequenceCrc(key, false));
  advance_set_u64(p, key);
  advance_set_u64(p, QVDwgR21Crc64<CrcN>::calculate(kept, n, headerSeed(n)));
  // Data length and second length as one signed 64-bit value.
  advance_set_i64(p, raw ? -static_cast<int64_t>(QVDwgR21FileHeader::SIZE) : n);
  std::memcpy(group + PRE_HEADER_SIZE, kept, n);
  std::memcpy(group + PRE_HEADER_SIZE + n, random.blockBytes(), groupSize - PRE_HEADER_SIZE - n);

  uint8_t data[kDataSize];
  // The group repeats as often as it fits: one of 240 bytes fits twice into 717, and the last 237
  // bytes are filler. Decode reads only the first.
  const uint32_t copies = kDataSize / groupSize;
  for (uint32_t i = 0; i < copies; ++i)
    std::memcpy(data + i * groupSize, group, groupSize);
  random.fill(data + copies * groupSize, kDataSize - copies * groupSize);

  QV_ASSERT(coder.dataSymbols == kBlockData);
  for (uint32_t c = 0; c < BLOCKS; ++c) {
    const uint8_t* blockData = data + c * kBlockData;
    uint8_t parity[2 * R21_RS_MAX_ERRORS] = {};
    coder.EncodeBlock(blockData, parity);
    // The data bytes go first and unchanged, then the parity, with the interleaving that Decode
    // expects.
    for (uint32_t j = 0; j < kBlockData; ++j)
      page[c + BLOCKS * j] = blockData[j];
    for (uint32_t j = 0; j < kBlockParity; ++j)
      page[c + BLOCKS * (kBlockData + j)] = parity[j];
  }
  random.fill(page + CODED_SIZE, SIZE - CODED_SIZE);
  // Must follow the fill, which would overwrite it.
  check.Write(page + CHECK_DATA_OFFSET);
}

void QVDwgR21HeaderPage::Load(IQVDbRWFileBuf& file, QVDB::AcDbDwgVersion version, const QVRSCoder& coder,
                              QVDbR21Compressor& compressor, QVDwgR21FileHeader& header,
                              QVDwgR21CheckData& check) {
  const uint64_t length = file.GetSize();
  // PAGES_START covers the first block and the header page, so the read below stays inside the
  // file.
  if (length < PAGES_START)
    needsRecovery();
  uint8_t page[SIZE];
  file.Seek(OFFSET, QVDB::kSeekFromStart);
  file.GetBytes(page, SIZE);
  Decode(page, version < QVDB::kDHL_1021, coder, compressor, header, check);
  CheckAgainstFile(header, length);
}

// Returns the bytes that a system page takes in the file, or throws if it does not fit into room.
// With sizeCompr 100 and factor 3, padding gives 104, three copies give 312, and those need two
// blocks of 239 data bytes; the coded blocks are then rounded up to a multiple of 32.
uint64_t QVDwgR21HeaderPage::SystemPageExtent(uint64_t sizeCompr, uint64_t sizeSrc, uint64_t factor,
                                              uint64_t room) {
  // The compressor takes 32-bit sizes; stored data are never longer than
  // the data they expand to.
  if (sizeCompr == 0 || sizeCompr > sizeSrc || sizeSrc > UINT32_MAX || factor == 0)
    needsRecovery();
  const uint64_t padded = (sizeCompr + 7) / 8 * 8;
  // Divides instead of multiplying, so a huge factor cannot overflow the product below.
  if (factor > room / padded)
    needsRecovery();
  const uint64_t blocks = (factor * padded + kBlockData - 1) / kBlockData;
  const uint64_t extent = (blocks * R21_RS_CODE_LENGTH + 31) / 32 * 32;
  if (extent > room)
    needsRecovery();
  return extent;
}

void QVDwgR21HeaderPage::CheckAgainstFile(const QVDwgR21FileHeader& header, uint64_t fileLength) {
  if (fileLength < PAGES_START || header.fileSize > fileLength)
    needsRecovery();
  // Offsets in the header count from PAGES_START.
  const uint64_t area = fileLength - PAGES_START;
  // The first test keeps the subtraction from wrapping below 0.
  if (header.header2Offset > area || area - header.header2Offset < SIZE)
    needsRecovery();

  if (header.pagesMapOffset > area)
    needsRecovery();
  SystemPageExtent(header.pagesMapSizeCompr, header.pagesMapSizeSrc, header.pagesMapFactor,
                   area - header.pagesMapOffset);
  // Where the sections map lies the pages map tells; here only its size.
  SystemPageExtent(header.sectionsMapSizeCompr, header.sectionsMapSizeSrc, header.sectionsMapFactor, area);

  // Pages lie on 32-byte boundaries, so the area holds at most one per 32
  // bytes; the page table is sized by the largest id. Neither map is
  // larger than the area that it describes.
  const uint64_t maxPages = area / 32;
  if (header.pagesAmount > maxPages || header.pagesMaxId > maxPages || header.pagesMapSizeSrc / 16 > maxPages ||
      header.sectionsMapSizeSrc > area)
    needsRecovery();
}

void QVDwgR21HeaderPage::Write(IQVDbRWFileBuf& file, QVDwgR21FileHeader& header, QVDwgR21CheckData& check,
                               QVDwgR21Random& random, uint64_t crcSeedValue, const QVRSCoder& coder,
                               QVDbR21Compressor& compressor) {
  const uint64_t length = file.GetSize();
  // The writer reserves the first block and the header page before any page.
  if (length < PAGES_START)
    invalidInput();
  // Both fields must be set before Encode, which puts them under the CRC. fileSize already counts
  // the copy appended below.
  header.header2Offset = length - PAGES_START;
  header.fileSize = length + SIZE;
  uint8_t page[SIZE];
  Encode(header, check, random, crcSeedValue, coder, compressor, page);
  file.Seek(static_cast<long>(length), QVDB::kSeekFromStart);
  file.PutBytes(page, SIZE);
  file.Seek(OFFSET, QVDB::kSeekFromStart);
  file.PutBytes(page, SIZE);
}
