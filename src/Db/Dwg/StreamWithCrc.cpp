/*
 * Forwards the whole stream interface to the buffer given at construction and adds no checksum of
 * its own. It is the base for checksumming streams, which override the byte transfers and inherit
 * the rest.
 */
#include <QV/Db/StreamWithCrc.h>

QVDBStreamWithCrc::QVDBStreamWithCrc(IQVDbRWFileBuf& inner) : m_stream(inner) {}

QVDBStreamWithCrc::~QVDBStreamWithCrc() = default;

void QVDBStreamWithCrc::Close() {
  m_stream.Close();
}
bool QVDBStreamWithCrc::IsOpen() {
  return m_stream.IsOpen();
}
unsigned char* QVDBStreamWithCrc::GetData() {
  return m_stream.GetData();
}
uint64_t QVDBStreamWithCrc::GetSize() {
  return m_stream.GetSize();
}
// Moving the position leaves a derived class's running sum alone: bytes skipped are not summed,
// bytes read twice count twice.
long QVDBStreamWithCrc::Seek(long offset, QVDB::SeekType origin) {
  return m_stream.Seek(offset, origin);
}
long QVDBStreamWithCrc::Tell() {
  return m_stream.Tell();
}
bool QVDBStreamWithCrc::IsEof() {
  return m_stream.IsEof();
}
unsigned char QVDBStreamWithCrc::GetByte() {
  return m_stream.GetByte();
}
void QVDBStreamWithCrc::GetBytes(void* dst, unsigned int count) {
  m_stream.GetBytes(dst, count);
}
void QVDBStreamWithCrc::PutByte(unsigned char byte) {
  m_stream.PutByte(byte);
}
void QVDBStreamWithCrc::PutBytes(const void* src, unsigned int count) {
  m_stream.PutBytes(src, count);
}
void QVDBStreamWithCrc::Truncate() {
  m_stream.Truncate();
}
long QVDBStreamWithCrc::Rewind() {
  return m_stream.Rewind();
}
