#include <QV/Db/DbTable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Table/DbTableImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbTable";

}  // namespace

QVDbTable::QVDbTable() : QVDbBlockReference(new QVDbTableImpl) {}

QVDbTable::~QVDbTable() = default;

QVRxClass* QVDbTable::isA() const { return desc(); }

QVDbObjectId QVDbTable::textStyle(int row, int column) const {
  return QVDbTableImpl::getImpl(this)->textStyle(static_cast<unsigned>(row), static_cast<unsigned>(column));
}

QVRxClass* QVDbTable::desc() { return dwgClassMapDesc(kClassName); }
