#include <QV/Db/DimUtil.h>

#include <QV/Base/Hooks.h>
#include <QV/Base/OpenMode.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/SymbolUtilities.h>

#include "Database/DatabaseImpl.h"

#include <stdexcept>

namespace {

constexpr int kDimatfitOfDimfit[] = {0, 1, 2, 3, 3, 3};
constexpr int kDimtmoveOfDimfit[] = {0, 0, 0, 0, 1, 2};
// Indexed by DIMUNIT - 1.
constexpr int kDimlunitOfDimunit[] = {1, 2, 3, 4, 5, 4, 5, 6};
constexpr int kDimfracOfDimunit[] = {0, 0, 0, 0, 0, 2, 2, 0};

bool isDimfit(int value) { return value >= 0 && value <= 5; }
bool isDimunit(int value) { return value >= 1 && value <= 8; }

QVDbObjectId blockNamed(const QVDbSymbolTable& table, const QVDB::String& name) {
  QVDbObjectId id;
  if (table.getAt(name.c_str(), id) != QVDB::eOk)
    return QVDbObjectId();
  return id;
}

}  // namespace

int QVDimUtil::dimfit(int dimatfit, int dimtmove) {
  if (dimatfit < 0 || dimatfit > 3 || dimtmove < 0 || dimtmove > 2)
    return 3;
  return dimtmove == 0 ? dimatfit : 3 + dimtmove;
}

int QVDimUtil::dimatfit(int dimfit) { return isDimfit(dimfit) ? kDimatfitOfDimfit[dimfit] : 3; }

int QVDimUtil::dimtmove(int dimfit) { return isDimfit(dimfit) ? kDimtmoveOfDimfit[dimfit] : 0; }

int QVDimUtil::dimlunit(int dimunit) { return isDimunit(dimunit) ? kDimlunitOfDimunit[dimunit - 1] : 2; }

int QVDimUtil::dimfrac(int dimunit) { return isDimunit(dimunit) ? kDimfracOfDimunit[dimunit - 1] : 2; }

int QVDimUtil::dimunit(int, int) { QV_NOT_IMPLEMENTED("dimunit"); }

QVDbObjectId QVDimUtil::findArrowId(const QVDB::String& name, const QVDbDatabase* database) {
  if (database == nullptr)
    throw std::runtime_error(QVDB::DbMessages::kNoDatabaseError);
  if (name.isEmpty() || name == L".")
    return QVDbObjectId();
  const QVDbObjectId tableId = QVDbDatabaseImpl::getImpl(database)->getBlockTableId();
  auto* table = dynamic_cast<QVDbSymbolTable*>(tableId.openObject(QVDB::kForRead));
  if (table == nullptr)
    return QVDbObjectId();
  QVDbObjectId id = blockNamed(*table, name);
  if (id.isNull() && name.c_str()[0] != L'_')
    id = blockNamed(*table, L'_' + name);
  return id;
}

QVDB::String QVDimUtil::arrowName(const QVDbObjectId& block, const QVDB::String& nameRead) {
  QVDB::String name = block.isNull() ? QVDB::String() : QVSymbolUtilities::getSymbolName(block);
  if (name.isEmpty())
    name = nameRead;
  if (!name.isEmpty() && name[0] == L'_')
    name = name.substr(1);
  return name;
}
