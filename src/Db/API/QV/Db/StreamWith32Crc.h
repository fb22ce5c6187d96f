// A buffer in front of another that keeps the CRC-32 of IEEE 802.3 (the CRC
// of zlib) of every byte passed.
#pragma once

#include <QV/Db/StreamWithCrc.h>

#include <array>
#include <cstdint>

class QVDBStreamWith32Crc : public QVDBStreamWithCrc {
 public:
  explicit QVDBStreamWith32Crc(IQVDbRWFileBuf& inner);
  ~QVDBStreamWith32Crc() override;

  // Continues a CRC whose value so far was seed; construction equals seed 0.
  void InitCRC(uint32_t seed) { m_crc = ~seed; }
  uint32_t GetCRC() const { return ~m_crc; }
  // Throws logic_error "CRC Error." unless expected equals the CRC.
  void CheckCRC(uint32_t expected) const;

  // Updates without I/O.
  void Crc(unsigned char byte) { m_crc = (m_crc >> 8) ^ m_crc32Table[(m_crc ^ byte) & 0xFF]; }
  void Crc(const unsigned char* data, unsigned n);

  unsigned char GetByte() override;
  void GetBytes(void* dst, unsigned int count) override;
  void PutByte(unsigned char byte) override;
  void PutBytes(const void* src, unsigned int count) override;

  // Entry i: the CRC of the byte i from a zero register.
  static const std::array<uint32_t, 256> m_crc32Table;

 private:
  // The complement of the CRC.
  uint32_t m_crc = 0xFFFFFFFFu;
};
