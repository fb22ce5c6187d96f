/*
 * Registers the class of the table's records under its own DWG type number, 67 where the table has
 * 66, and creates such records through pseudoConstructor. desc(), isA and queryX rest on that
 * entry.
 */
#include <QV/Db/DbRegAppTableRecord.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "SymbolTables/DbRegAppTableRecordImpl.h"

namespace {

constexpr unsigned short kDwgType = 67;
constexpr wchar_t kClassName[] = L"AcDbRegAppTableRecord";
constexpr wchar_t kDxfName[] = L"APPID";

}  // namespace

QVDbRegAppTableRecord::QVDbRegAppTableRecord() : QVDbSymbolTableRecord(new QVDbRegAppTableRecordImpl) {}

QVDbRegAppTableRecord::~QVDbRegAppTableRecord() = default;

QVRxObject* QVDbRegAppTableRecord::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // While the class has no descriptor, queryX gives null without asking the base.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbRegAppTableRecord*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSymbolTableRecord::queryX(protocol);
}

QVRxClass* QVDbRegAppTableRecord::isA() const { return desc(); }

QVDB::ErrorStatus QVDbRegAppTableRecord::dxfInFields(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("dxfInFields"); }

QVRxClass* QVDbRegAppTableRecord::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbRegAppTableRecord::pseudoConstructor() { return new QVDbRegAppTableRecord; }

void QVDbRegAppTableRecord::rxInit() {
  // The parent's descriptor is fetched in this call, so the symbol table record class has to be
  // registered before this one.
  initEntry(kDwgType, QVDbSymbolTableRecord::desc(), &QVDbRegAppTableRecord::pseudoConstructor, kClassName,
            kDxfName, static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbRegAppTableRecord::rxUninit() { uninitEntry(kDwgType); }
