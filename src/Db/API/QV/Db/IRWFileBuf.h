// The byte-buffer interface under every DWG read and write: files, memory
// buffers, CRC streams, paged streams and the typed stream itself, so that
// buffers stack.
#pragma once

#include <QV/Db/SeekType.h>

#include <cstdint>

class IQVDbRWFileBuf {
 public:
  virtual ~IQVDbRWFileBuf() = default;

  // Releases the underlying resource.
  virtual void Close() = 0;
  virtual bool IsOpen() = 0;
  // The whole content as one block.
  virtual unsigned char* GetData() = 0;
  virtual uint64_t GetSize() = 0;
  // Returns the new position counted from the start.
  virtual long Seek(long offset, QVDB::SeekType origin) = 0;
  virtual long Tell() = 0;
  // The position is at or past the end.
  virtual bool IsEof() = 0;
  virtual unsigned char GetByte() = 0;
  virtual void GetBytes(void* dst, unsigned int count) = 0;
  virtual void PutByte(unsigned char byte) = 0;
  virtual void PutBytes(const void* src, unsigned int count) = 0;
  // Cuts the content at the position.
  virtual void Truncate() = 0;
  // Seek(0, start); returns what that seek returns.
  virtual long Rewind() = 0;
};
