#include <QV/Db/PageHeader.h>

#include <QV/Db/DbMessages.h>
#include <QV/Db/RWStream.h>

#include <cstdint>
#include <stdexcept>

namespace {

constexpr uint32_t kMask = 0x4164536B;

uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void putLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i, v >>= 8)
    p[i] = static_cast<uint8_t>(v);
}

[[noreturn]] void needsRecovery() {
  throw std::logic_error(QVDB::DbMessages::kDWGNeedsRecovery);
}

}  // namespace

void PageHeader::Encode(uint8_t* raw, uint32_t offset) {
  const uint32_t mask = kMask ^ offset;
  for (uint32_t i = 0; i < kSize; i += 4)
    putLe32(raw + i, le32(raw + i) ^ mask);
}

void PageHeader::Read(QVDbRWStream& stream, uint8_t* raw, uint64_t offset) {
  if (offset > static_cast<uint64_t>(INT64_MAX) ||
      stream.Seek(static_cast<long>(offset), QVDB::kSeekFromStart) != static_cast<long>(offset))
    needsRecovery();
  stream.GetBytes(raw, kSize);
  Encode(raw, static_cast<uint32_t>(offset));
  Read(raw);
}

void PageHeader::Read(const uint8_t* raw) {
  m_pageType = le32(raw);
  m_sectionId = static_cast<int32_t>(le32(raw + 4));
  m_comprSize = le32(raw + 8);
  m_filePageSize = le32(raw + 12);
  m_startOffset = static_cast<int64_t>(static_cast<uint64_t>(le32(raw + 16)) |
                                       static_cast<uint64_t>(le32(raw + 20)) << 32);
  m_headerChecksum = le32(raw + kHeaderChecksumOffset);
  m_dataChecksum = le32(raw + kDataChecksumOffset);
  if (m_pageType != kDataPageType || m_comprSize > m_filePageSize)
    needsRecovery();
}

void PageHeader::Write(uint8_t* raw) const {
  putLe32(raw, m_pageType);
  putLe32(raw + 4, static_cast<uint32_t>(m_sectionId));
  putLe32(raw + 8, m_comprSize);
  putLe32(raw + 12, m_filePageSize);
  putLe32(raw + 16, static_cast<uint32_t>(static_cast<uint64_t>(m_startOffset)));
  putLe32(raw + 20, static_cast<uint32_t>(static_cast<uint64_t>(m_startOffset) >> 32));
  putLe32(raw + kHeaderChecksumOffset, m_headerChecksum);
  putLe32(raw + kDataChecksumOffset, m_dataChecksum);
}

void PageHeader::Write(QVDbRWStream& stream, uint8_t* raw, uint64_t offset) const {
  Write(raw);
  Encode(raw, static_cast<uint32_t>(offset));
  stream.Seek(static_cast<long>(offset), QVDB::kSeekFromStart);
  stream.PutBytes(raw, kSize);
}
