/*
 * Keeps a 16-bit checksum of the bytes that pass to or from an inner stream. The reads and writes
 * here run their bytes through Crc8, which updates the running value in m_crc; CheckCRC then
 * judges that value. The look-up tables are computed from one polynomial by constexpr functions.
 */
#include <QV/Db/StreamWith16Crc.h>

#include <QV/Db/DbMessages.h>

#include <array>
#include <stdexcept>

namespace {

constexpr std::array<uint16_t, 256> makeTable() {
  std::array<uint16_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    // Entry i is what eight single-bit steps make of i, lowest bit first; entry 0 stays 0.
    unsigned crc = i;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xA001u : crc >> 1;
    table[i] = static_cast<uint16_t>(crc);
  }
  return table;
}

// Slices for eight bytes at a time: slice k is the effect of a byte followed
// by k zero bytes, so eight look-ups replace eight dependent steps.
constexpr std::array<std::array<uint16_t, 256>, 8> makeSlices() {
  std::array<std::array<uint16_t, 256>, 8> slices{};
  slices[0] = makeTable();
  for (unsigned k = 1; k < 8; ++k)
    for (unsigned i = 0; i < 256; ++i) {
      const unsigned prev = slices[k - 1][i];
      slices[k][i] = static_cast<uint16_t>((prev >> 8) ^ slices[0][prev & 0xFF]);
    }
  return slices;
}

constexpr std::array<std::array<uint16_t, 256>, 8> kSlices = makeSlices();

}  // namespace

const std::array<uint16_t, 256> QVDBStreamWith16Crc::m_crcTable = makeTable();

QVDBStreamWith16Crc::QVDBStreamWith16Crc(IQVDbRWFileBuf& inner) : QVDBStreamWithCrc(inner) {}

QVDBStreamWith16Crc::~QVDBStreamWith16Crc() = default;

void QVDBStreamWith16Crc::CheckCRC() const {
  // A running value followed by its own bytes, low byte first, comes to zero: from 0x1234, byte 34
  // leaves 0x12 and byte 12 leaves 0. So the stored checksum must have passed through Crc8 too
  // before this call.
  if (m_crc != 0)
    throw std::logic_error(QVDB::DbMessages::kCrcError);
}

void QVDBStreamWith16Crc::Crc8(const unsigned char* data, unsigned n) {
  unsigned crc = m_crc;
  // 13 bytes go as one block of 8, two pairs and a single byte. The 16-bit value reaches only into
  // the first two bytes of a block, so just those are mixed with it; byte 0 has seven bytes after
  // it and takes slice 7.
  for (; n >= 8; n -= 8, data += 8) {
    crc ^= static_cast<unsigned>(data[0]) | static_cast<unsigned>(data[1]) << 8;
    crc = kSlices[7][crc & 0xFF] ^ kSlices[6][crc >> 8] ^ kSlices[5][data[2]] ^ kSlices[4][data[3]] ^
          kSlices[3][data[4]] ^ kSlices[2][data[5]] ^ kSlices[1][data[6]] ^ kSlices[0][data[7]];
  }
  for (; n >= 2; n -= 2, data += 2) {
    crc = (crc >> 8) ^ m_crcTable[(crc ^ data[0]) & 0xFF];
    crc = (crc >> 8) ^ m_crcTable[(crc ^ data[1]) & 0xFF];
  }
  if (n != 0)
    crc = (crc >> 8) ^ m_crcTable[(crc ^ data[0]) & 0xFF];
  m_crc = static_cast<uint16_t>(crc);
}

unsigned char QVDBStreamWith16Crc::GetByte() {
  const unsigned char byte = m_stream.GetByte();
  Crc8(byte);
  return byte;
}

void QVDBStreamWith16Crc::GetBytes(void* dst, unsigned int count) {
  m_stream.GetBytes(dst, count);
  // Only after the read does dst hold the bytes to sum.
  Crc8(static_cast<const unsigned char*>(dst), count);
}

void QVDBStreamWith16Crc::PutByte(unsigned char byte) {
  Crc8(byte);
  m_stream.PutByte(byte);
}

void QVDBStreamWith16Crc::PutBytes(const void* src, unsigned int count) {
  Crc8(static_cast<const unsigned char*>(src), count);
  m_stream.PutBytes(src, count);
}
