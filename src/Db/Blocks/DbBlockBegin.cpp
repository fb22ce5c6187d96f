/*
 * Ties the public block-begin entity to its implementation object and to the runtime class kept
 * under DWG type 4: rxInit makes the class entry that desc looks up by that number, and isA and
 * queryX both go through desc.
 */
#include <QV/Db/DbBlockBegin.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Blocks/DbBlockBeginImpl.h"

namespace {

constexpr unsigned short kDwgType = 4;
constexpr wchar_t kClassName[] = L"AcDbBlockBegin";
constexpr wchar_t kDxfName[] = L"BLOCK";

}  // namespace

QVDbBlockBegin::QVDbBlockBegin() : QVDbEntity(new QVDbBlockBeginImpl) {}

QVDbBlockBegin::~QVDbBlockBegin() = default;

// The entity's own class answers with the object itself, then come extensions found on that class,
// and the parent is asked last.
QVRxObject* QVDbBlockBegin::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbBlockBegin*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbBlockBegin::isA() const { return desc(); }

QVRxClass* QVDbBlockBegin::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbBlockBegin::pseudoConstructor() { return new QVDbBlockBegin; }

void QVDbBlockBegin::rxInit() {
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbBlockBegin::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbBlockBegin::rxUninit() { uninitEntry(kDwgType); }
