/*
 * Keeps a byte stream in memory, where reads and writes share one 64-bit position. Seek may put
 * that position anywhere, even past the end, and nothing is checked until bytes are moved: a read
 * that would leave the content throws, while a write grows the content as far as an unsigned size
 * can reach. Close only clears the open flag, so the bytes stay readable afterwards.
 */
#include <QV/Db/RWBinaryRamBuf.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbMessages.h>

#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

[[noreturn]] void outOfRange() {
  throw std::out_of_range(QVDB::DbMessages::kOutOfRange);
}

// Grows the array to size bytes (new bytes zero) with doubling capacity: the
// array's own resize copies the whole content on every call.
void growTo(QVDB::BinaryData& buffer, unsigned size) {
  if (size <= buffer.size())
    return;
  if (size > buffer.capacity()) {
    // With a capacity of 100, a need of 101 bytes reserves 200 and a need of 500 reserves 500. The
    // test against half the maximum keeps the doubling from wrapping.
    const unsigned doubled = buffer.capacity() > std::numeric_limits<unsigned>::max() / 2
                                 ? std::numeric_limits<unsigned>::max()
                                 : buffer.capacity() * 2;
    buffer.reserve(size > doubled ? size : doubled);
  }
  while (buffer.size() < size)
    buffer.push_back(0);
}

}  // namespace

QVDbRWBinaryRamBuf::QVDbRWBinaryRamBuf() = default;

QVDbRWBinaryRamBuf::~QVDbRWBinaryRamBuf() = default;

void QVDbRWBinaryRamBuf::Close() {
  m_open = false;
}

bool QVDbRWBinaryRamBuf::IsOpen() {
  return m_open;
}

unsigned char* QVDbRWBinaryRamBuf::GetData() {
  return m_buffer.data();
}

uint64_t QVDbRWBinaryRamBuf::GetSize() {
  return m_buffer.size();
}

long QVDbRWBinaryRamBuf::Seek(long offset, QVDB::SeekType origin) {
  // Unsigned arithmetic: a wrapped position is simply one far past the end.
  switch (origin) {
    case QVDB::kSeekFromStart:
      m_position = static_cast<uint64_t>(offset);
      break;
    case QVDB::kSeekFromCurrent:
      m_position += static_cast<uint64_t>(offset);
      break;
    case QVDB::kSeekFromEnd:
      m_position = m_buffer.size() + static_cast<uint64_t>(offset);
      break;
    default:
      break;
  }
  return static_cast<long>(m_position);
}

long QVDbRWBinaryRamBuf::Tell() {
  return static_cast<long>(m_position);
}

bool QVDbRWBinaryRamBuf::IsEof() {
  return m_position >= m_buffer.size();
}

unsigned char QVDbRWBinaryRamBuf::GetByte() {
  const uint64_t at = m_position++;
  if (at >= m_buffer.size())
    outOfRange();
  return m_buffer[static_cast<unsigned>(at)];
}

void QVDbRWBinaryRamBuf::GetBytes(void* dst, unsigned int count) {
  const uint64_t size = m_buffer.size();
  // Testing the position first keeps the subtraction from wrapping. With 10 bytes and position 8,
  // a count of 2 passes, while 3 throws and leaves the position alone.
  if (m_position > size || count > size - m_position)
    outOfRange();
  if (count == 0)
    return;
  std::memcpy(dst, m_buffer.data() + m_position, count);
  m_position += count;
}

void QVDbRWBinaryRamBuf::PutByte(unsigned char byte) {
  if (m_position >= std::numeric_limits<unsigned>::max())
    outOfRange();
  // Writing past the end fills the gap with zeros: at position 5 of an empty buffer the content
  // becomes six bytes long.
  if (m_position >= m_buffer.size())
    growTo(m_buffer, static_cast<unsigned>(m_position) + 1);
  m_buffer[static_cast<unsigned>(m_position)] = byte;
  ++m_position;
}

void QVDbRWBinaryRamBuf::PutBytes(const void* src, unsigned int count) {
  if (count == 0)
    return;
  // Keeps the end within unsigned, so the casts below lose nothing.
  if (m_position > std::numeric_limits<unsigned>::max() - count)
    outOfRange();
  const uint64_t end = m_position + count;
  growTo(m_buffer, static_cast<unsigned>(end));
  std::memcpy(m_buffer.data() + m_position, src, count);
  m_position = end;
}

void QVDbRWBinaryRamBuf::Truncate() {
  QV_NOT_IMPLEMENTED("Truncate");
}

long QVDbRWBinaryRamBuf::Rewind() {
  return Seek(0, QVDB::kSeekFromStart);
}
