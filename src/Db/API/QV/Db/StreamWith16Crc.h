// A buffer in front of another that keeps the CRC-16 (reflected polynomial
// 0xA001, no final complement) of every byte passed. Data followed by its
// CRC, low byte first, leaves the CRC at 0.
#pragma once

#include <QV/Db/StreamWithCrc.h>

#include <array>
#include <cstdint>

class QVDBStreamWith16Crc : public QVDBStreamWithCrc {
 public:
  explicit QVDBStreamWith16Crc(IQVDbRWFileBuf& inner);
  ~QVDBStreamWith16Crc() override;

  void InitCRC(uint16_t seed) { m_crc = seed; }
  uint16_t GetCRC() const { return m_crc; }
  // Throws logic_error "CRC Error." unless the CRC is 0.
  void CheckCRC() const;

  // Updates without I/O.
  void Crc8(unsigned char byte) { m_crc = static_cast<uint16_t>((m_crc >> 8) ^ m_crcTable[(m_crc ^ byte) & 0xFF]); }
  void Crc8(const unsigned char* data, unsigned n);

  // Read, then update over the bytes (all count requested).
  unsigned char GetByte() override;
  void GetBytes(void* dst, unsigned int count) override;
  // Update, then write.
  void PutByte(unsigned char byte) override;
  void PutBytes(const void* src, unsigned int count) override;

  // Entry i: the CRC of the byte i from a zero register.
  static const std::array<uint16_t, 256> m_crcTable;

 private:
  uint16_t m_crc = 0;
};
