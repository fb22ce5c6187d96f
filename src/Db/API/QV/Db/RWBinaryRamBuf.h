// A byte buffer over a growing byte array.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Db/IRWFileBuf.h>

class QVDbRWBinaryRamBuf : public IQVDbRWFileBuf {
 public:
  // Empty and open.
  QVDbRWBinaryRamBuf();
  ~QVDbRWBinaryRamBuf() override;

  QVDB::BinaryData& getBuffer() { return m_buffer; }
  const QVDB::BinaryData& getBuffer() const { return m_buffer; }

  void Close() override;
  bool IsOpen() override;
  unsigned char* GetData() override;
  uint64_t GetSize() override;
  // No bound is checked: a position past the end makes reads fail and
  // writes grow the array up to it.
  long Seek(long offset, QVDB::SeekType origin) override;
  long Tell() override;
  bool IsEof() override;
  // At or past the end: out_of_range "Out of range", the position having
  // already moved on.
  unsigned char GetByte() override;
  // Fewer than count bytes left: out_of_range "Out of range", nothing read.
  void GetBytes(void* dst, unsigned int count) override;
  // Both grow the array as needed (new bytes zero); a position beyond what
  // the array can index throws out_of_range "Out of range".
  void PutByte(unsigned char byte) override;
  void PutBytes(const void* src, unsigned int count) override;
  // Not implemented.
  void Truncate() override;
  long Rewind() override;

 private:
  QVDB::BinaryData m_buffer;
  bool m_open = true;
  uint64_t m_position = 0;
};
