#include <QV/Db/PageHeader.h>

#include <QV/Db/DbMessages.h>
#include <QV/Db/RWStream.h>

#include <cstdint>
#include <stdexcept>

#include "Dwg/LittleEndian.h"

namespace {

constexpr uint32_t kMask = 0x4164536B;

using QVDB::LittleEndian::read32;
using QVDB::LittleEndian::write32;

[[noreturn]] void needsRecovery() {
  throw std::logic_error(QVDB::DbMessages::kDWGNeedsRecovery);
}

}  // namespace

void PageHeader::Encode(uint8_t* raw, uint32_t offset) {
  const uint32_t mask = kMask ^ offset;
  for (uint32_t i = 0; i < kSize; i += 4)
    write32(raw + i, read32(raw + i) ^ mask);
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
  m_pageType = read32(raw);
  m_sectionId = static_cast<int32_t>(read32(raw + 4));
  m_comprSize = read32(raw + 8);
  m_filePageSize = read32(raw + 12);
  m_startOffset = static_cast<int64_t>(static_cast<uint64_t>(read32(raw + 16)) |
                                       static_cast<uint64_t>(read32(raw + 20)) << 32);
  m_headerChecksum = read32(raw + kHeaderChecksumOffset);
  m_dataChecksum = read32(raw + kDataChecksumOffset);
  if (m_pageType != kDataPageType || m_comprSize > m_filePageSize)
    needsRecovery();
}

void PageHeader::Write(uint8_t* raw) const {
  write32(raw, m_pageType);
  write32(raw + 4, static_cast<uint32_t>(m_sectionId));
  write32(raw + 8, m_comprSize);
  write32(raw + 12, m_filePageSize);
  write32(raw + 16, static_cast<uint32_t>(static_cast<uint64_t>(m_startOffset)));
  write32(raw + 20, static_cast<uint32_t>(static_cast<uint64_t>(m_startOffset) >> 32));
  write32(raw + kHeaderChecksumOffset, m_headerChecksum);
  write32(raw + kDataChecksumOffset, m_dataChecksum);
}

void PageHeader::Write(QVDbRWStream& stream, uint8_t* raw, uint64_t offset) const {
  Write(raw);
  Encode(raw, static_cast<uint32_t>(offset));
  stream.Seek(static_cast<long>(offset), QVDB::kSeekFromStart);
  stream.PutBytes(raw, kSize);
}
