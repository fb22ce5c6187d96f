// A byte buffer in front of another one; the base of the CRC streams, which
// see every byte read or written through them.
#pragma once

#include <QV/Db/IRWFileBuf.h>

class QVDBStreamWithCrc : public IQVDbRWFileBuf {
 public:
  // The inner buffer is not owned and must outlive this stream.
  explicit QVDBStreamWithCrc(IQVDbRWFileBuf& inner);
  ~QVDBStreamWithCrc() override;
  QVDBStreamWithCrc(const QVDBStreamWithCrc&) = delete;
  QVDBStreamWithCrc& operator=(const QVDBStreamWithCrc&) = delete;

  // Each forwards to the inner buffer.
  void Close() override;
  bool IsOpen() override;
  unsigned char* GetData() override;
  uint64_t GetSize() override;
  long Seek(long offset, QVDB::SeekType origin) override;
  long Tell() override;
  bool IsEof() override;
  unsigned char GetByte() override;
  void GetBytes(void* dst, unsigned int count) override;
  void PutByte(unsigned char byte) override;
  void PutBytes(const void* src, unsigned int count) override;
  void Truncate() override;
  long Rewind() override;

 protected:
  IQVDbRWFileBuf& m_stream;
};
