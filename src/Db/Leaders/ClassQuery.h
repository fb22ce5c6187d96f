// The class answers of this folder's classes: queryX by the engine's rule
// (the object for its own class, then the class's protocol extension, then
// the parent's answer; nothing while the class is not registered), and the
// pseudo-constructor of an abstract class.
#pragma once

#include <QV/Base/BaseMessages.h>
#include <QV/Base/RxClass.h>
#include <QV/Base/RxObject.h>

#include <stdexcept>
#include <string>

namespace QVDB {

template <class Parent, class T>
QVRxObject* queryOwnClass(const T* self, const QVRxClass* protocol) {
  QVRxClass* own = T::desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<T*>(self);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return self->Parent::queryX(protocol);
}

// Throws runtime_error "<name>::pseudoConstructor should be never called!".
[[noreturn]] inline void abstractClassCreated(const char* name) {
  throw std::runtime_error(std::string(name) + BaseMessages::kPseudoConstructorCalled);
}

}  // namespace QVDB
