/*
 * Registers the ENDBLK entity and creates its objects; the class entry is made, found and removed
 * by the same DWG type number, so rxInit has to run before desc() can find it.
 */
#include <QV/Db/DbBlockEnd.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Blocks/DbBlockEndImpl.h"

namespace {

constexpr unsigned short kDwgType = 5;
constexpr wchar_t kClassName[] = L"AcDbBlockEnd";
constexpr wchar_t kDxfName[] = L"ENDBLK";

}  // namespace

QVDbBlockEnd::QVDbBlockEnd() : QVDbEntity(new QVDbBlockEndImpl) {}

QVDbBlockEnd::~QVDbBlockEnd() = default;

QVRxObject* QVDbBlockEnd::queryX(const QVRxClass* protocol) const {
  // Without a class entry the answer is null and the base is not asked. Otherwise the object
  // itself comes first, then an extension of this class, then whatever QVDbEntity finds.
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbBlockEnd*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbBlockEnd::isA() const { return desc(); }

QVRxClass* QVDbBlockEnd::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbBlockEnd::pseudoConstructor() { return new QVDbBlockEnd; }

void QVDbBlockEnd::rxInit() {
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbBlockEnd::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbBlockEnd::rxUninit() { uninitEntry(kDwgType); }
