/*
 * Forwards packing and unpacking to an implementation object that lives as long as the wrapper.
 * The buffer overloads size the output for Unpack and work from a copy when input and output are
 * the same object.
 */
#include <QV/Db/DbR21Compressor.h>

#include "Dwg/R21CompressorImpl.h"

QVDbR21Compressor::QVDbR21Compressor() : m_pImpl(new QVDbR21CompressorImpl) {}

QVDbR21Compressor::~QVDbR21Compressor() {
  delete m_pImpl;
}

void QVDbR21Compressor::Pack(const uint8_t* data, uint32_t size, QVDB::BinaryData& out) {
  m_pImpl->Pack(data, size, out);
}

void QVDbR21Compressor::Pack(QVDB::BinaryData& in, QVDB::BinaryData& out) {
  if (&in == &out) {
    // out is emptied before the input is read.
    const QVDB::BinaryData copy(in);
    m_pImpl->Pack(copy.data(), copy.size(), out);
    return;
  }
  m_pImpl->Pack(in.data(), in.size(), out);
}

void QVDbR21Compressor::Unpack(const uint8_t* src, uint32_t srcSize, uint8_t* dst, uint32_t dstSize) {
  m_pImpl->Unpack(src, srcSize, dst, dstSize);
}

void QVDbR21Compressor::Unpack(QVDB::BinaryData& src, QVDB::BinaryData& dst, uint32_t dstSize) {
  if (&src == &dst) {
    const QVDB::BinaryData copy(src);
    // This resize changes the packed bytes themselves when both names mean one buffer, hence the
    // copy above.
    dst.resize(dstSize, 0);
    m_pImpl->Unpack(copy.data(), copy.size(), dst.data(), dstSize);
    return;
  }
  dst.resize(dstSize, 0);
  m_pImpl->Unpack(src.data(), src.size(), dst.data(), dstSize);
}
