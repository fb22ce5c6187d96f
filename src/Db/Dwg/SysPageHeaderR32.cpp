#include <QV/Db/SysPageHeaderR32.h>

#include <QV/Db/DbMessages.h>

#include <stdexcept>

namespace {

uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void putLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i, v >>= 8)
    p[i] = static_cast<uint8_t>(v);
}

}  // namespace

void SysPageHeaderR32::Clear() {
  m_decomprSize = 0;
  m_comprSize = 0;
  m_checksum = 0;
}

void SysPageHeaderR32::Read(IQVDbRWFileBuf& buf, uint8_t* raw) {
  buf.GetBytes(raw, kSize);
  if (le32(raw) != m_pageType)
    throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
  m_decomprSize = le32(raw + 4);
  m_comprSize = le32(raw + 8);
  m_checksum = le32(raw + 16);
}

void SysPageHeaderR32::Write(uint8_t* raw) const {
  putLe32(raw, m_pageType);
  putLe32(raw + 4, m_decomprSize);
  putLe32(raw + 8, m_comprSize);
  putLe32(raw + 12, m_comprType);
  putLe32(raw + 16, m_checksum);
}
