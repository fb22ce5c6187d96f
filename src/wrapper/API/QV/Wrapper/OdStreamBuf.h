// OdStreamBuf: the facade's byte stream over an engine file buffer, which it
// does not free.
#pragma once

#include <QV/Wrapper/OdDbEnums.h>
#include <QV/Wrapper/OdRxObject.h>
#include <QV/Wrapper/OdString.h>

#include <cstdint>

class IQVDbRWFileBuf;

class OdStreamBuf : public OdRxObject {
 public:
  // Makes the pool when there is none; no engine buffer.
  OdStreamBuf() = default;
  OdStreamBuf(QVRxObject* object, IQVDbRWFileBuf* buffer) : OdRxObject(object), m_buffer(buffer) {}

  // Not implemented: fileName, truncate, seek, getByte, putByte, copyDataTo
  // and getShareMode.
  virtual OdString fileName();
  virtual bool isEof();
  virtual std::uint64_t tell();
  virtual std::uint64_t length();
  virtual void truncate();
  virtual void rewind();
  virtual std::uint64_t seek(std::int64_t offset, OdDb::FilerSeekType from);
  virtual std::uint8_t getByte();
  virtual void getBytes(void* buffer, unsigned int count);
  virtual void putByte(std::uint8_t value);
  virtual void putBytes(const void* buffer, unsigned int count);
  virtual void copyDataTo(OdStreamBuf* destination, std::uint64_t start = 0, std::uint64_t end = 0);
  virtual int getShareMode();

  IQVDbRWFileBuf* engineBuffer() const { return m_buffer; }

 protected:
  IQVDbRWFileBuf* engineBufferOrFail() const;

  IQVDbRWFileBuf* m_buffer = nullptr;
};

using OdStreamBufPtr = OdSmartPtr<OdStreamBuf>;
