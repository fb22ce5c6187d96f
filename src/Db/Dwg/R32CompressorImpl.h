// The R2004 byte code: literal runs and back-references of three opcode
// classes, ended by 0x11 0x00 0x00. The packer is a single-probe hash matcher
// whose choices are fixed, so the same input always packs the same way.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Db/PagedMemoryStream.h>

#include <cstdint>
#include <memory>
#include <vector>

// Dictionary index of the four bytes at p.
uint32_t GenHashKey(const uint8_t* p);

class QVDbR32CompressorImpl {
 public:
  QVDbR32CompressorImpl();
  virtual ~QVDbR32CompressorImpl();
  QVDbR32CompressorImpl(const QVDbR32CompressorImpl&) = delete;
  QVDbR32CompressorImpl& operator=(const QVDbR32CompressorImpl&) = delete;

  void Pack(const uint8_t* data, uint32_t size, QVDB::BinaryData& out);
  void Unpack(const uint8_t* src, uint32_t srcSize, uint8_t* dst, uint32_t dstSize);
  uint32_t GetDstLen() const { return static_cast<uint32_t>(m_pDstCurr - m_pDstStart); }

 private:
  // Packing.
  bool FindMatch(uint32_t& length, uint32_t& offset);
  // A copy followed by literalCount literal bytes (the count travels in the
  // copy when it is 1 to 3).
  void WriteMatch(uint32_t length, uint32_t offset, uint32_t literalCount);
  void WriteLiteral(const uint8_t* from, uint32_t count);
  // The length of a literal run of 4 bytes or more.
  void WriteLength(uint32_t count);
  // Zero bytes worth 255 each, closed by the non-zero rest.
  void WriteLongLength(uint32_t value);
  // Output goes through a small staging block in front of the stream, so
  // that the few bytes of each opcode do not each make a stream call.
  void put(const uint8_t* bytes, uint32_t count);
  void flush();

  // Unpacking; every source byte comes through next().
  uint8_t next() {
    if (m_pSrcCurr == m_pSrcEnd)
      unpackError();
    return *m_pSrcCurr++;
  }
  [[noreturn]] static void unpackError();
  void ReadLiteral(uint64_t count);
  // Decodes and performs the copy of opcode op; returns the carry byte
  // whose two low bits count the literal bytes that follow.
  uint8_t ReadCompressed(uint8_t op);
  // The length of a literal run opened by a byte up to 0x0F.
  uint64_t ReadLength();
  // The two bytes after a copy's length: the offset bits and the carry.
  uint32_t ReadOffset(uint8_t& carry);
  uint64_t ReadLongLength();

  std::vector<const uint8_t*> m_dictionary;
  const uint8_t* m_pSrcStart = nullptr;
  const uint8_t* m_pSrcCurr = nullptr;
  const uint8_t* m_pLiteralStart = nullptr;
  const uint8_t* m_pSrcEnd = nullptr;
  uint8_t* m_pDstCurr = nullptr;
  uint8_t* m_pDstStart = nullptr;
  uint8_t* m_pDstEnd = nullptr;
  std::unique_ptr<QVDbPagedMemoryStream> m_pOutStream;
  uint8_t m_stage[4096];
  uint32_t m_staged = 0;
};
