// Compression of the R2004 file layout: packs and unpacks the LZ77-style byte
// code of the data pages and system pages of AC1018 to AC1032 files.
#pragma once

#include <QV/Base/BinaryData.h>

#include <cstdint>

class QVDbR32CompressorImpl;

class QVDbR32Compressor {
 public:
  QVDbR32Compressor();
  virtual ~QVDbR32Compressor();
  QVDbR32Compressor(const QVDbR32Compressor&) = delete;
  QVDbR32Compressor& operator=(const QVDbR32Compressor&) = delete;

  // out receives exactly the compressed stream. The same input always gives
  // the same output.
  void Pack(const uint8_t* data, uint32_t size, QVDB::BinaryData& out);
  void Pack(QVDB::BinaryData& in, QVDB::BinaryData& out);

  // Decompresses into at most dstSize bytes at dst; GetDstLen() tells how
  // many the stream produced. A damaged stream throws logic_error: "Invalid
  // input." (a first literal longer than the destination, a copy while the
  // output is full), "Unpack error." (a literal outside the source or the
  // destination, a bad opcode, a stream that ends before its end mark) or
  // "Dwg object read error." (a copy outside the output). An empty source
  // produces nothing.
  void Unpack(const uint8_t* src, uint32_t srcSize, uint8_t* dst, uint32_t dstSize);
  // Resizes dst to dstSize bytes (new bytes 0) and decompresses into it; dst
  // keeps that size whatever the stream produces.
  void Unpack(QVDB::BinaryData& src, QVDB::BinaryData& dst, uint32_t dstSize);

  uint32_t GetDstLen() const;

 private:
  QVDbR32CompressorImpl* m_pImpl;
};
