/*
 * Forwards packing and unpacking to an owned implementation object, which also answers GetDstLen.
 * Unpack on buffers sets the output size before it reads the input, so a shared buffer needs a
 * copy there.
 */
#include <QV/Db/DbR32Compressor.h>

#include "Dwg/R32CompressorImpl.h"

QVDbR32Compressor::QVDbR32Compressor() : m_pImpl(new QVDbR32CompressorImpl) {}

QVDbR32Compressor::~QVDbR32Compressor() {
  delete m_pImpl;
}

void QVDbR32Compressor::Pack(const uint8_t* data, uint32_t size, QVDB::BinaryData& out) {
  m_pImpl->Pack(data, size, out);
}

void QVDbR32Compressor::Pack(QVDB::BinaryData& in, QVDB::BinaryData& out) {
  // The input is read completely before out is touched, so the two may be one.
  m_pImpl->Pack(in.data(), in.size(), out);
}

void QVDbR32Compressor::Unpack(const uint8_t* src, uint32_t srcSize, uint8_t* dst, uint32_t dstSize) {
  m_pImpl->Unpack(src, srcSize, dst, dstSize);
}

void QVDbR32Compressor::Unpack(QVDB::BinaryData& src, QVDB::BinaryData& dst, uint32_t dstSize) {
  if (&src == &dst) {
    // With 100 packed bytes and a dstSize of 40, the resize would drop 60 input bytes before they
    // were read.
    const QVDB::BinaryData copy(src);
    dst.resize(dstSize, 0);
    m_pImpl->Unpack(copy.data(), copy.size(), dst.data(), dstSize);
    return;
  }
  dst.resize(dstSize, 0);
  m_pImpl->Unpack(src.data(), src.size(), dst.data(), dstSize);
}

uint32_t QVDbR32Compressor::GetDstLen() const {
  return m_pImpl->GetDstLen();
}
