#include <QV/Db/DbRegAppTable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

namespace {

constexpr unsigned short kDwgType = 66;
constexpr wchar_t kClassName[] = L"AcDbRegAppTable";
constexpr wchar_t kDxfName[] = L"TABLE";

}  // namespace

QVDbRegAppTable::QVDbRegAppTable() = default;

QVDbRegAppTable::~QVDbRegAppTable() = default;

QVRxObject* QVDbRegAppTable::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbRegAppTable*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSymbolTable::queryX(protocol);
}

QVRxClass* QVDbRegAppTable::isA() const { return desc(); }

QVRxClass* QVDbRegAppTable::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbRegAppTable::pseudoConstructor() { return new QVDbRegAppTable; }

void QVDbRegAppTable::rxInit() {
  initEntry(kDwgType, QVDbSymbolTable::desc(), &QVDbRegAppTable::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbRegAppTable::rxUninit() { uninitEntry(kDwgType); }
