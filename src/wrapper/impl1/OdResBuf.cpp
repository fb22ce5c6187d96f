/*
 * Gives facade callers a wrapper around one node of an engine resbuf list. OdResBuf keeps a bare
 * pointer to the node, reads and writes its value through ResBufHelper and frees nothing itself. A
 * node made by newRb belongs to the memory pool through NewBuffer, while a node reached by next()
 * stays with whoever owns it already.
 */
#include <QV/Wrapper/OdResBuf.h>

#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Wrapper/Memory.h>

#include "FacadeBoundary.h"

namespace {

// A buffer newRb made for a caller: nobody else frees it, so the pool does,
// this one node only.
struct NewBuffer {
  explicit NewBuffer(resbuf* made) : buffer(made) {}
  NewBuffer(const NewBuffer&) = delete;
  NewBuffer& operator=(const NewBuffer&) = delete;
  // Cutting the link first keeps relRb away from the following nodes, which may have a NewBuffer
  // of their own and would then be freed twice.
  ~NewBuffer() {
    buffer->next = nullptr;
    relRb(buffer);
  }
  resbuf* buffer;
};

QVRxObject* pooledRoot() {
  Memory::ensure();
  return Memory::alloc<QVRxObject>();
}

}  // namespace

OdResBuf::OdResBuf(resbuf* buffer) : OdRxObject(pooledRoot()), m_buffer(buffer) {}

OdSmartPtr<OdResBuf> OdResBuf::newRb(int type) {
  resbuf* made = ::newRb(type);
  // Until the pool holds the NewBuffer nobody owns the node, so a failure here has to release it.
  // If making the OdResBuf fails afterwards, the pool already frees the node.
  try {
    Memory::alloc<NewBuffer>(made);
  } catch (...) {
    relRb(made);
    throw;
  }
  return Memory::alloc<OdResBuf>(made);
}

int OdResBuf::restype() const { return ResBufHelper::type(m_buffer); }

OdString OdResBuf::getString() const {
  const QVDB::String* text = facade::engineCall([&] { return ResBufHelper::getString(static_cast<const resbuf*>(m_buffer)); });
  // A node without a string reads as an empty one, so callers cannot tell the two apart.
  return text == nullptr ? OdString() : OdString(*text);
}

short OdResBuf::getInt16() const { return facade::engineCall([&] { return ResBufHelper::getInt16(m_buffer); }); }

double OdResBuf::getDouble() const { return facade::engineCall([&] { return ResBufHelper::getDouble(m_buffer); }); }

bool OdResBuf::getBool() const { return facade::engineCall([&] { return ResBufHelper::getBool(m_buffer); }); }

QVGePoint2d OdResBuf::getPoint2d() const {
  return facade::engineCall([&] { return ResBufHelper::get2DPoint(m_buffer); });
}

QVGePoint3d OdResBuf::getPoint3d() const {
  return facade::engineCall([&] { return ResBufHelper::get3DPoint(m_buffer); });
}

void OdResBuf::setString(const OdString& text) {
  const QVDB::String value = text.engineString() == nullptr ? QVDB::String() : *text.engineString();
  facade::engineCall([&] { ResBufHelper::setString(m_buffer, value); });
}

// Each call makes another wrapper around the same following node, so two results can differ as
// objects and still share their data. The last node gives null.
OdSmartPtr<OdResBuf> OdResBuf::next() const {
  if (m_buffer->next == nullptr)
    return nullptr;
  return Memory::alloc<OdResBuf>(m_buffer->next);
}

// Links the bare nodes, not the wrappers, and null ends the list here. Returning the argument lets
// a list be built in a row: a->setNext(b)->setNext(c) links a, b and c.
OdResBuf* OdResBuf::setNext(OdResBuf* next) {
  m_buffer->next = next == nullptr ? nullptr : next->m_buffer;
  return next;
}
