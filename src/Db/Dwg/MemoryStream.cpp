#include <QV/Db/MemoryStream.h>

#include <QV/Db/DbMessages.h>

#include <cstring>
#include <stdexcept>

namespace Msg = QVDB::DbMessages;

QVDbMemoryStream::QVDbMemoryStream(unsigned char* data, unsigned long size)
    : m_pStart(data), m_pCurr(data), m_size(data != nullptr ? size : 0) {}

QVDbMemoryStream::QVDbMemoryStream(unsigned long size)
    : m_pStart(size != 0 ? new unsigned char[size]() : nullptr),
      m_pCurr(m_pStart),
      m_size(size),
      m_ownsMemory(true) {}

QVDbMemoryStream::~QVDbMemoryStream() {
  Close();
}

void QVDbMemoryStream::Close() {
  if (m_ownsMemory)
    delete[] m_pStart;
  m_pStart = nullptr;
  m_pCurr = nullptr;
  m_size = 0;
  m_ownsMemory = false;
}

bool QVDbMemoryStream::IsOpen() {
  return m_size != 0 && m_pStart != nullptr;
}

unsigned char* QVDbMemoryStream::GetData() {
  return m_pStart;
}

uint64_t QVDbMemoryStream::GetSize() {
  return m_size;
}

long QVDbMemoryStream::Seek(long offset, QVDB::SeekType origin) {
  const long size = static_cast<long>(m_size);
  long target = 0;
  switch (origin) {
    case QVDB::kSeekFromStart:
      target = offset;
      break;
    case QVDB::kSeekFromCurrent:
      // Both lie within the window, so the sum cannot overflow before the test.
      if (offset > size || offset < -size)
        return -1;
      target = static_cast<long>(position()) + offset;
      break;
    case QVDB::kSeekFromEnd:
      if (offset > 0 || offset <= -size)
        return -1;
      target = size + offset;
      m_pCurr = m_pStart + target;
      return target;
    default:
      return static_cast<long>(position());
  }
  if (target < 0 || target >= size)
    return -1;
  m_pCurr = m_pStart + target;
  return target;
}

long QVDbMemoryStream::Tell() {
  return static_cast<long>(position());
}

bool QVDbMemoryStream::IsEof() {
  return position() >= m_size;
}

unsigned char QVDbMemoryStream::GetByte() {
  if (left() == 0)
    throw std::out_of_range(Msg::kMemoryStreamGetByte);
  return *m_pCurr++;
}

void QVDbMemoryStream::GetBytes(void* dst, unsigned int count) {
  if (count > left())
    throw std::out_of_range(Msg::kMemoryStreamGetBytes);
  if (count == 0)
    return;
  std::memcpy(dst, m_pCurr, count);
  m_pCurr += count;
}

void QVDbMemoryStream::PutByte(unsigned char byte) {
  if (left() == 0)
    throw std::out_of_range(Msg::kMemoryStreamGetByte);
  *m_pCurr++ = byte;
}

void QVDbMemoryStream::PutBytes(const void* src, unsigned int count) {
  if (count > left())
    throw std::out_of_range(Msg::kMemoryStreamPutBytes);
  if (count == 0)
    return;
  std::memcpy(m_pCurr, src, count);
  m_pCurr += count;
}

void QVDbMemoryStream::Truncate() {
  throw std::logic_error(Msg::kTruncateInappropriate);
}

long QVDbMemoryStream::Rewind() {
  return Seek(0, QVDB::kSeekFromStart);
}
