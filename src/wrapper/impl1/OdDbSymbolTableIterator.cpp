#include <QV/Wrapper/OdDbSymbolTableIterator.h>

#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbSymbolTableIterator, QVDbSymbolTableIterator)

namespace {

QVDbSymbolTableIterator* engineOf(const OdDbSymbolTableIterator* it) {
  return facade::engineAs<QVDbSymbolTableIterator>(it->engineObject());
}

}  // namespace

void OdDbSymbolTableIterator::start(bool atBeginning, bool skipErased) {
  facade::engineCall([&] { engineOf(this)->start(atBeginning, skipErased); });
}

bool OdDbSymbolTableIterator::done() const { return engineOf(this)->done(); }

void OdDbSymbolTableIterator::step(bool forward, bool skipErased) {
  facade::engineCall([&] { engineOf(this)->step(forward, skipErased); });
}

OdDbObjectId OdDbSymbolTableIterator::getRecordId() const {
  QVDbObjectId id;
  if (facade::engineCall([&] { return engineOf(this)->getRecordId(id); }) != QVDB::eOk)
    return OdDbObjectId();
  return WrapHelper::ToOd(id);
}
