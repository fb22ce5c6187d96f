#include <QV/Wrapper/OdRxDictionary.h>

#include <QV/Base/RxDictionary.h>

#include <QV/Wrapper/OdString.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdRxDictionary, QVRxDictionary)

// A key without an entry before has no previous object to wrap.
OdSmartPtr<OdRxObject> OdRxDictionary::putAt(const OdString& key, OdRxObject* object, unsigned int* index) {
  auto* dictionary = dynamic_cast<QVRxDictionary*>(m_object);
  QVRxObject* previous = facade::engineCall([&] { return dictionary->atPut(key.c_str(), object, index); });
  if (previous == nullptr)
    return nullptr;
  return Memory::alloc<OdRxObject>(previous);
}
