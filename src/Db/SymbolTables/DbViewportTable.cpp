#include <QV/Db/DbViewportTable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/SymbolUtilities.h>

#include "Leaders/ClassQuery.h"
#include "SymbolTables/DbViewportTableImpl.h"

#include <memory>

namespace {

constexpr unsigned short kDwgType = 64;
constexpr wchar_t kClassName[] = L"AcDbViewportTable";
constexpr wchar_t kDxfName[] = L"TABLE";
constexpr wchar_t kEntryDxfName[] = L"VPORT";

}  // namespace

QVDbViewportTableImpl::~QVDbViewportTableImpl() = default;

QVDB::String QVDbViewportTableImpl::getEntryDxfName() const { return QVDB::String(kEntryDxfName); }

QVDbViewportTable::QVDbViewportTable() : QVDbAbstractViewTable(new QVDbViewportTableImpl) {}

QVDbViewportTable::~QVDbViewportTable() = default;

QVRxObject* QVDbViewportTable::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbSymbolTable>(this, protocol);
}

QVRxClass* QVDbViewportTable::isA() const { return desc(); }

QVDbObjectId QVDbViewportTable::getActiveViewportId() const {
  QVDbSymbolTableIterator* raw = nullptr;
  newIterator(raw, true, true);
  const std::unique_ptr<QVDbSymbolTableIterator> it(raw);
  for (; it != nullptr && !it->done(); it->step()) {
    QVDbObjectId id;
    if (it->getRecordId(id) != QVDB::eOk)
      continue;
    auto* record = dynamic_cast<QVDbSymbolTableRecord*>(id.openObject());
    if (record != nullptr && QVSymbolUtilities::isViewportActiveName(record->getName()))
      return id;
  }
  return QVDbObjectId();
}

QVRxClass* QVDbViewportTable::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbViewportTable::pseudoConstructor() { return new QVDbViewportTable; }

void QVDbViewportTable::rxInit() {
  initEntry(kDwgType, QVDbSymbolTable::desc(), &QVDbViewportTable::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbViewportTable::rxUninit() { uninitEntry(kDwgType); }
