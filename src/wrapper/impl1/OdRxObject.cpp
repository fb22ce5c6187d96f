/*
 * Forms the base of the facade's wrappers: it holds a pointer to an engine object and forwards the
 * runtime type questions and copyFrom to it. The pointer is used without a check, so a wrapper
 * needs an engine object before any of these calls.
 */
#include <QV/Wrapper/OdRxObject.h>

#include <QV/Wrapper/Memory.h>

#include "FacadeBoundary.h"

OdRxObject::OdRxObject() : m_object(nullptr) {
  Memory::ensure();
  m_object = Memory::alloc<QVRxObject>();
}

// Only forgets the engine object: deleting the wrapper never deletes what it wraps.
OdRxObject::~OdRxObject() { m_object = nullptr; }

QVRxObject* OdRxObject::queryX(const QVRxClass* protocol) const { return m_object->queryX(protocol); }

QVRxClass* OdRxObject::isA() const { return m_object->isA(); }

// Copies between the two engine objects and leaves both wrappers' pointers as they are. The source
// must not be null.
QVDB::ErrorStatus OdRxObject::copyFrom(const OdRxObject* source) {
  return facade::engineCall([&] { return m_object->copyFrom(source->m_object); });
}

bool OdRxObject::isKindOf(const QVRxClass* cls) const { return m_object->isKindOf(const_cast<QVRxClass*>(cls)); }

QVRxClass* OdRxObject::desc() { return QVRxObject::desc(); }

// Returns the very same wrapper without a type check; null stays null in the pointer handed on.
OdSmartPtr<OdRxObject> OdRxObject::cast(const OdRxObject* object) { return const_cast<OdRxObject*>(object); }

void OdRxObject::rxInit() { facade::notImplemented(); }

void OdRxObject::rxUninit() { facade::notImplemented(); }
