/*
 * Forwards stream calls to the engine buffer behind m_buffer. The working operations fetch it
 * through engineBufferOrFail inside facade::engineCall, so a stream without a buffer fails in the
 * same way for all of them. The remaining operations, such as seek and the single-byte calls, end
 * in facade::notImplemented().
 */
#include <QV/Wrapper/OdStreamBuf.h>

#include <QV/Db/IRWFileBuf.h>

#include "FacadeBoundary.h"

// Fails with eNullObject when no buffer is attached, so callers may use the result without a null
// check of their own.
IQVDbRWFileBuf* OdStreamBuf::engineBufferOrFail() const {
  if (m_buffer == nullptr)
    facade::fail(eNullObject, QVWrapperMessages::kNullArgument);
  return m_buffer;
}

OdString OdStreamBuf::fileName() { facade::notImplemented(); }

bool OdStreamBuf::isEof() {
  return facade::engineCall([&] { return engineBufferOrFail()->IsEof(); });
}

std::uint64_t OdStreamBuf::tell() {
  return static_cast<std::uint64_t>(facade::engineCall([&] { return engineBufferOrFail()->Tell(); }));
}

std::uint64_t OdStreamBuf::length() {
  return facade::engineCall([&] { return engineBufferOrFail()->GetSize(); });
}

void OdStreamBuf::truncate() { facade::notImplemented(); }

// Moving back to the start is the one repositioning call that reaches the engine.
void OdStreamBuf::rewind() {
  facade::engineCall([&] { return engineBufferOrFail()->Rewind(); });
}

std::uint64_t OdStreamBuf::seek(std::int64_t, OdDb::FilerSeekType) { facade::notImplemented(); }

std::uint8_t OdStreamBuf::getByte() { facade::notImplemented(); }

// The caller's buffer must have room for count bytes. Nothing is returned, so a caller that needs
// to know how much is left compares tell() with length() first.
void OdStreamBuf::getBytes(void* buffer, unsigned int count) {
  facade::engineCall([&] { engineBufferOrFail()->GetBytes(buffer, count); });
}

void OdStreamBuf::putByte(std::uint8_t) { facade::notImplemented(); }

// The block goes to the engine buffer in one call, at the position that buffer keeps.
void OdStreamBuf::putBytes(const void* buffer, unsigned int count) {
  facade::engineCall([&] { engineBufferOrFail()->PutBytes(buffer, count); });
}

void OdStreamBuf::copyDataTo(OdStreamBuf*, std::uint64_t, std::uint64_t) { facade::notImplemented(); }

int OdStreamBuf::getShareMode() { facade::notImplemented(); }
