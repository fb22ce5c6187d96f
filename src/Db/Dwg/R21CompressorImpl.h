// The R2007 byte code: literal runs stored in a shuffled order, and
// back-references in five opcode forms. The packer is a four-way hash matcher.
#pragma once

#include <QV/Base/BinaryData.h>

#include <cstdint>
#include <vector>

class QVDbR21CompressorImpl {
 public:
  QVDbR21CompressorImpl();
  virtual ~QVDbR21CompressorImpl();
  QVDbR21CompressorImpl(const QVDbR21CompressorImpl&) = delete;
  QVDbR21CompressorImpl& operator=(const QVDbR21CompressorImpl&) = delete;

  void Pack(const uint8_t* data, uint32_t size, QVDB::BinaryData& out);
  void Unpack(const uint8_t* src, uint32_t srcSize, uint8_t* dst, uint32_t dstSize);

 private:
  // Reading; every source byte goes through take().
  const uint8_t* take(uint64_t count);
  uint8_t readByte() { return *take(1); }
  // Length of the literal run that the literal-length opcode m_opcode opens.
  uint64_t ReadLiteralOpcode();
  // Decodes the copy that m_opcode opens into m_offset and m_length; returns
  // the carry byte, whose low three bits give the literal run that follows.
  uint8_t ReadCompressedOpcode();

  // Writing.
  bool findMatch(const uint8_t* p);
  void writeLiteralOpcode(uint32_t length);
  void writeCompressedOpcode(bool afterLiteral);
  void put(uint8_t byte) { m_pOut->push_back(byte); }

  // 131,072 buckets of four input positions, the most recent first.
  std::vector<const uint8_t*> m_dictionary;
  QVDB::BinaryData* m_pOut = nullptr;
  const uint8_t* m_pInput = nullptr;
  const uint8_t* m_pInputEnd = nullptr;
  uint8_t m_opcode = 0;
  uint32_t m_offset = 0;
  uint32_t m_length = 0;
  uint32_t m_literalLength = 0;
};
