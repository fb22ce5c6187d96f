/*
 * Passes bytes to and from an inner buffer while keeping a running CRC-32 in m_crc over whatever
 * goes through, in both directions. Reads add to the sum after the inner buffer has delivered,
 * writes before they are forwarded. CheckCRC compares the sum so far with an expected value and
 * throws when they differ.
 */
#include <QV/Db/StreamWith32Crc.h>

#include <QV/Db/DbMessages.h>

#include <array>
#include <stdexcept>

namespace {

// Entry i is the byte i pushed through eight steps of the reflected polynomial: 128 shifts down to
// 1, and the eighth step gives 0xEDB88320.
constexpr std::array<uint32_t, 256> makeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t crc = i;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    table[i] = crc;
  }
  return table;
}

}  // namespace

const std::array<uint32_t, 256> QVDBStreamWith32Crc::m_crc32Table = makeTable();

QVDBStreamWith32Crc::QVDBStreamWith32Crc(IQVDbRWFileBuf& inner) : QVDBStreamWithCrc(inner) {}

QVDBStreamWith32Crc::~QVDBStreamWith32Crc() = default;

void QVDBStreamWith32Crc::CheckCRC(uint32_t expected) const {
  if (expected != GetCRC())
    throw std::logic_error(QVDB::DbMessages::kCrcError);
}

void QVDBStreamWith32Crc::Crc(const unsigned char* data, unsigned n) {
  uint32_t crc = m_crc;
  // The sum carries over between calls, so splitting data into chunks does not change it.
  for (; n >= 2; n -= 2, data += 2) {
    crc = (crc >> 8) ^ m_crc32Table[(crc ^ data[0]) & 0xFF];
    crc = (crc >> 8) ^ m_crc32Table[(crc ^ data[1]) & 0xFF];
  }
  if (n != 0)
    crc = (crc >> 8) ^ m_crc32Table[(crc ^ data[0]) & 0xFF];
  m_crc = crc;
}

unsigned char QVDBStreamWith32Crc::GetByte() {
  const unsigned char byte = m_stream.GetByte();
  Crc(byte);
  return byte;
}

void QVDBStreamWith32Crc::GetBytes(void* dst, unsigned int count) {
  m_stream.GetBytes(dst, count);
  Crc(static_cast<const unsigned char*>(dst), count);
}

void QVDBStreamWith32Crc::PutByte(unsigned char byte) {
  Crc(byte);
  m_stream.PutByte(byte);
}

void QVDBStreamWith32Crc::PutBytes(const void* src, unsigned int count) {
  Crc(static_cast<const unsigned char*>(src), count);
  m_stream.PutBytes(src, count);
}
