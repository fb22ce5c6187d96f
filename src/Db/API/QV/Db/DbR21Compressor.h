// Compression of the R2007 file layout: packs and unpacks the byte code of the
// data pages, system pages and header data of AC1021 files.
#pragma once

#include <QV/Base/BinaryData.h>

#include <cstdint>

class QVDbR21CompressorImpl;

class QVDbR21Compressor {
 public:
  QVDbR21Compressor();
  virtual ~QVDbR21Compressor();
  QVDbR21Compressor(const QVDbR21Compressor&) = delete;
  QVDbR21Compressor& operator=(const QVDbR21Compressor&) = delete;

  // Empties out (reserving size bytes) and fills it with the compressed stream.
  void Pack(const uint8_t* data, uint32_t size, QVDB::BinaryData& out);
  void Pack(QVDB::BinaryData& in, QVDB::BinaryData& out);

  // Decompresses srcSize bytes into exactly dstSize bytes at dst. Throws
  // logic_error "Wrong input data." when the stream is damaged: it reads past
  // its end, copies from before the start of the output, writes past dstSize,
  // or ends before dstSize bytes are produced. An empty source writes nothing.
  void Unpack(const uint8_t* src, uint32_t srcSize, uint8_t* dst, uint32_t dstSize);
  // Resizes dst to dstSize bytes (new bytes 0) and decompresses into it.
  void Unpack(QVDB::BinaryData& src, QVDB::BinaryData& dst, uint32_t dstSize);

 private:
  QVDbR21CompressorImpl* m_pImpl;
};
