// A byte buffer over a fixed window of memory; it never grows.
#pragma once

#include <QV/Db/IRWFileBuf.h>

class QVDbMemoryStream : public IQVDbRWFileBuf {
 public:
  // A window on caller memory, not owned. A null data pointer gives an
  // empty window.
  QVDbMemoryStream(unsigned char* data, unsigned long size);
  // A new zeroed block of size bytes, owned.
  explicit QVDbMemoryStream(unsigned long size);
  ~QVDbMemoryStream() override;
  QVDbMemoryStream(const QVDbMemoryStream&) = delete;
  QVDbMemoryStream& operator=(const QVDbMemoryStream&) = delete;

  // Frees an owned block; the window becomes empty.
  void Close() override;
  bool IsOpen() override;
  unsigned char* GetData() override;
  uint64_t GetSize() override;
  // From the start or the position the target must lie in [0, size), from
  // the end the offset in (-size, 0]. A refused target keeps the position
  // and returns -1; an unknown origin returns the position.
  long Seek(long offset, QVDB::SeekType origin) override;
  long Tell() override;
  bool IsEof() override;
  // Accesses outside the window throw out_of_range.
  unsigned char GetByte() override;
  void GetBytes(void* dst, unsigned int count) override;
  void PutByte(unsigned char byte) override;
  void PutBytes(const void* src, unsigned int count) override;
  // Throws logic_error "Truncate() - Inappropriate call".
  void Truncate() override;
  long Rewind() override;

 private:
  uint64_t position() const { return static_cast<uint64_t>(m_pCurr - m_pStart); }
  // Bytes from the position to the end of the window.
  uint64_t left() const { return m_size - position(); }

  unsigned char* m_pStart = nullptr;
  unsigned char* m_pCurr = nullptr;
  uint64_t m_size = 0;
  bool m_ownsMemory = false;
};
