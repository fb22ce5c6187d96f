// The statics every wrapper class shares: createObject, cast and desc.
#pragma once

#include <QV/Base/RxClass.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdRxObject.h>

#include "FacadeBoundary.h"

#include <memory>
#include <type_traits>

namespace facade {

// The class's pseudo-constructor; a class that does not declare one of its
// own yet reaches its base's, which builds the base: such a class is built
// directly. Classes the engine refuses to build throw from their own.
template <class Engine>
QVRxObject* newEngineObject() {
  std::unique_ptr<QVRxObject> made(Engine::pseudoConstructor());
  if (made == nullptr || dynamic_cast<Engine*>(made.get()) != nullptr)
    return made.release();
  if constexpr (!std::is_abstract_v<Engine> && std::is_default_constructible_v<Engine>)
    return new Engine;
  else
    return nullptr;
}

// A new engine object of `Engine` in a new pooled wrapper. The engine
// object is the caller's; when no wrapper can be made for it, it is deleted
// again instead of being left to nobody.
template <class Cls, class Engine>
OdSmartPtr<Cls> createWrapper() {
  return engineCall([] {
    std::unique_ptr<QVRxObject> made(newEngineObject<Engine>());
    Engine* object = dynamic_cast<Engine*>(made.get());
    if (object == nullptr)
      fail(eNullObject, QVWrapperMessages::kNullArgument);
    Cls* wrapper = Memory::alloc<Cls>(object);
    made.release();
    return OdSmartPtr<Cls>(wrapper);
  });
}

template <class Cls>
OdSmartPtr<Cls> strictCast(const OdRxObject* object) {
  auto* same = dynamic_cast<const Cls*>(object);
  if (same == nullptr)
    fail(eWrongClass, QVWrapperMessages::kCallMO);
  return OdSmartPtr<Cls>(const_cast<Cls*>(same));
}

// A wrapper of another class around an engine object of `Engine` is wrapped
// anew; null when the engine object is of another class.
template <class Cls, class Engine>
OdSmartPtr<Cls> wrappingCast(const OdRxObject* object) {
  if (object == nullptr)
    return nullptr;
  if (auto* same = dynamic_cast<const Cls*>(object))
    return OdSmartPtr<Cls>(const_cast<Cls*>(same));
  auto* engine = dynamic_cast<Engine*>(object->engineObject());
  if (engine == nullptr)
    return nullptr;
  return OdSmartPtr<Cls>(Memory::alloc<Cls>(engine));
}

}  // namespace facade

#define OD_DEFINE_STATICS_WITH(Cls, Engine, CastCall)                                        \
  OdSmartPtr<Cls> Cls::createObject() { return facade::createWrapper<Cls, Engine>(); }       \
  OdSmartPtr<Cls> Cls::cast(const OdRxObject* object) { return CastCall; }                   \
  QVRxClass* Cls::desc() { return Engine::desc(); }

#define OD_DEFINE_STRICT(Cls, Engine) OD_DEFINE_STATICS_WITH(Cls, Engine, facade::strictCast<Cls>(object))
#define OD_DEFINE_WRAPPING(Cls, Engine) \
  OD_DEFINE_STATICS_WITH(Cls, Engine, (facade::wrappingCast<Cls, Engine>(object)))
