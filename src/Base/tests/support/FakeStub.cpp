/*
 * Answers the stub calls from plain public fields, so a test sets up a state by assigning to them.
 * The flag word and m_hasLoader together decide whether getObject starts a load. IsNull looks at
 * m_hasLoader too, so an object still waiting to be loaded does not count as null.
 */
#include "support/FakeStub.h"

#include <QV/Base/Hooks.h>

#include <stdexcept>

namespace qvtest {

QVDbDatabase* FakeStub::database() const { return m_database; }
const QVDbHandle& FakeStub::getHandle() const { return m_handle; }
QVDbHandle FakeStub::handle() const { return m_handle; }

QVRxObject* FakeStub::getObject() {
  ++m_getObjectCalls;
  if (m_flags & kLeftOnDisk) {
    if (!m_hasLoader)
      custom_fatal("FakeStub.cpp", 1, "getObject");
    ++m_loads;
    // Cleared before m_load runs, so a callback that calls getObject again gets m_object and does
    // not start a second load.
    m_flags &= ~kLeftOnDisk;
    if (m_load)
      m_load(*this);
    m_hasLoader = false;
  }
  return m_object;
}

void FakeStub::setObject(QVRxObject* object) { m_object = object; }
QVDbStub* FakeStub::Owner() { return m_owner; }
const QVDbStub* FakeStub::Owner() const { return m_owner; }
void FakeStub::SetOwner(QVDbStub* owner) { m_owner = owner; }
QVDbStub* FakeStub::OwnerId() const { return m_owner; }

bool FakeStub::IsNull() const {
  if (m_throwOnIsNull)
    throw std::runtime_error("damaged stub");
  return m_object == nullptr && !m_hasLoader;
}

bool FakeStub::Flags(unsigned mask) const { return (m_flags & mask) != 0; }

unsigned FakeStub::SetFlags(unsigned value, unsigned mask) {
  const unsigned old = m_flags;
  // Only the bits in mask change: flags 6 with value 1 and mask 3 become 5, and 6 is returned.
  m_flags = (value & mask) | (m_flags & ~mask);
  return old;
}

void FakeStub::bindObject(QVDbObject*) {}

void FakeStub::erasePermanently() { SetFlags(kErasedPermanently, kErasedPermanently); }

void FakeStub::setLoader(QVDbObjLoader* loader) { m_hasLoader = loader != nullptr; }

}  // namespace qvtest
