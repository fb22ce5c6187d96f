#include <QV/Wrapper/OdDbObject.h>

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/ResBuf.h>
#include <QV/Logger/Log.h>
#include <QV/Wrapper/CastObjectInternal.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdResBuf.h>
#include <QV/Wrapper/WrapHelper.h>

#include "FacadeBoundary.h"

#include <cstdint>
#include <memory>

namespace {

QVDbObject* engineOf(const OdDbObject* object) { return facade::engineAs<QVDbObject>(object->engineObject()); }

}  // namespace

void OdDbObject::setXData(const OdResBuf* chain) {
  QVDbObject* object = engineOf(this);
  facade::engineCall([&] { return object->setXData(chain == nullptr ? nullptr : chain->engineBuffer()); });
}

OdGiDrawable* OdDbObject::drawable() { facade::notImplemented(); }

// The engine's own clone hands back the object itself; a converter that
// changes its clone must not change the drawing's object.
OdSmartPtr<OdDbObject> OdDbObject::clone() const {
  QVDbObject* source = engineOf(this);
  return facade::engineCall([&]() -> OdSmartPtr<OdDbObject> {
    std::unique_ptr<QVRxObject> made(source->isA() == nullptr ? nullptr : source->isA()->create());
    auto* copy = dynamic_cast<QVDbObject*>(made.get());
    if (copy == nullptr || copy->isA() != source->isA())
      facade::notImplemented();
    facade::mustSucceed(copy->copyFrom(source));
    OdDbObject* wrapper = castObjectInternal(copy);
    made.release();
    return wrapper;
  });
}

OdSmartPtr<OdResBuf> OdDbObject::xData(const OdString& appName) const {
  QVDbObject* object = engineOf(this);
  ResBufChain chain(facade::engineCall([&] { return object->xData(appName.isEmpty() ? nullptr : appName.c_str()); }));
  if (chain == nullptr)
    return nullptr;
  // The pool keeps the chain for as long as the view of it.
  resbuf* first = chain.get();
  Memory::alloc<ResBufChain>(std::move(chain));
  return Memory::alloc<OdResBuf>(first);
}

OdDbObjectId OdDbObject::objectId() const { return WrapHelper::ToOd(engineOf(this)->objectId()); }

OdDbHandle OdDbObject::getDbHandle() const { return WrapHelper::ToOd(engineOf(this)->objectId().handle()); }

OdDbHandle OdDbObject::handle() const { return getDbHandle(); }

OdSmartPtr<OdDbDatabase> OdDbObject::database() const {
  QVDbDatabase* db = engineOf(this)->database();
  if (db == nullptr)
    return nullptr;
  return Memory::alloc<OdDbDatabase>(static_cast<QVRxObject*>(db));
}

OdDbObjectIdArray OdDbObject::getPersistentReactors() const {
  OdDbObjectIdArray ids;
  for (const QVDbObjectId& id : engineOf(this)->reactors())
    ids.push_back(WrapHelper::ToOd(id));
  return ids;
}

bool OdDbObject::isDBRO() const { return engineOf(this)->isDBRO(); }

void OdDbObject::release(int) {
  unsigned long handle = ~0ul;
  try {
    QVDbObject* object = engineOf(this);
    handle = static_cast<unsigned long>(static_cast<std::uint64_t>(object->objectId().handle()));
    if (object->isDBRO())
      object->close();
  } catch (...) {
    Log::Get("dev")->error(QVWrapperMessages::kReleaseFailed, handle);
  }
}
