#include <QV/Wrapper/OdDbDictionary.h>

#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Wrapper/OdDbDictionaryIterator.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbDictionary, QVDbDictionary)

namespace {

QVDbDictionary* engineOf(const OdDbDictionary* dictionary) {
  return facade::engineAs<QVDbDictionary>(dictionary->engineObject());
}

}  // namespace

unsigned int OdDbDictionary::numEntries() const { return engineOf(this)->numEntries(); }

bool OdDbDictionary::has(const OdString& name) const {
  return facade::engineCall([&] { return engineOf(this)->has(QVDB::String(name.c_str())); });
}

OdDbObjectId OdDbDictionary::getAt(const OdString& name, OdResult* status) const {
  OdDbObjectId id;
  const QVDB::ErrorStatus found = facade::engineCall([&] { return engineOf(this)->getAt(name.c_str(), *id.engineId()); });
  if (status != nullptr)
    *status = static_cast<OdResult>(found);
  return id;
}

OdDbObjectId OdDbDictionary::setAt(const OdString& name, OdDbObject* object) {
  auto* engine = object == nullptr ? nullptr : dynamic_cast<QVDbObject*>(object->engineObject());
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->setAt(name.c_str(), engine); }));
}

// The pool keeps the engine iterator, as it keeps the wrapper.
OdSmartPtr<OdDbDictionaryIterator> OdDbDictionary::newIterator() const {
  QVDbDictionaryIterator* iterator = facade::engineCall([&] { return engineOf(this)->newIterator(); });
  if (iterator == nullptr)
    facade::fail(eNullObject, QVWrapperMessages::kNullArgument);
  Memory::store(iterator);
  return Memory::alloc<OdDbDictionaryIterator>(static_cast<QVRxObject*>(iterator));
}
