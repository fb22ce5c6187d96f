#include <QV/Db/DbDimStyleTable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Dimensions/DbDimStyleTableImpl.h"

namespace {

constexpr unsigned short kDwgType = 68;

}  // namespace

QVDbDimStyleTable::QVDbDimStyleTable() : QVDbSymbolTable(new QVDbDimStyleTableImpl) {}

QVDbDimStyleTable::~QVDbDimStyleTable() = default;

QVRxObject* QVDbDimStyleTable::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbDimStyleTable*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSymbolTable::queryX(protocol);
}

QVRxClass* QVDbDimStyleTable::isA() const { return desc(); }

QVRxClass* QVDbDimStyleTable::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbDimStyleTable::pseudoConstructor() { return new QVDbDimStyleTable; }
