#include <QV/Wrapper/OdDbDictionaryIterator.h>

#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbObject.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/WrapHelper.h>

#include "FacadeBoundary.h"

namespace {

QVDbDictionaryIterator* engineOf(const OdDbDictionaryIterator* iterator) {
  return facade::engineAs<QVDbDictionaryIterator>(iterator->engineObject());
}

}  // namespace

bool OdDbDictionaryIterator::done() const { return engineOf(this)->done(); }

bool OdDbDictionaryIterator::next() { return engineOf(this)->next(); }

OdDbObjectId OdDbDictionaryIterator::objectId() const { return WrapHelper::ToOd(engineOf(this)->objectId()); }

OdSmartPtr<OdDbObject> OdDbDictionaryIterator::getObject(OdDb::OpenMode mode) {
  const QVDB::OpenMode engineMode = WrapHelper::ToQV(mode);
  QVDbObject* object = nullptr;
  facade::engineCall([&] { return engineOf(this)->getObject(object, engineMode); });
  return Memory::alloc<OdDbObject>(static_cast<QVRxObject*>(object));
}
