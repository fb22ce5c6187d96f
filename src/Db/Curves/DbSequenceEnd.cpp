/*
 * Provides the entity that closes a sequence, with DWG type 6 and the DXF name SEQEND. It has no
 * data calls of its own; what it adds to the entity base is its identity, which rxInit() registers
 * and desc() looks up for isA() and queryX().
 */
#include <QV/Db/DbSequenceEnd.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Curves/DbCurveImpl.h"
#include "Curves/DbSequenceEndImpl.h"

namespace {

constexpr unsigned short kDwgType = 6;
constexpr wchar_t kClassName[] = L"AcDbSequenceEnd";
constexpr wchar_t kDxfName[] = L"SEQEND";

}  // namespace

QVDbSequenceEnd::QVDbSequenceEnd() : QVDbEntity(new QVDbSequenceEndImpl) {}

QVDbSequenceEnd::~QVDbSequenceEnd() = default;

// Own class, then its extensions, then the entity base; null if the class has no descriptor.
QVRxObject* QVDbSequenceEnd::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbSequenceEnd*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbSequenceEnd::isA() const { return desc(); }

QVRxClass* QVDbSequenceEnd::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbSequenceEnd::pseudoConstructor() { return new QVDbSequenceEnd; }

void QVDbSequenceEnd::rxInit() {
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbSequenceEnd::pseudoConstructor, kClassName, kDxfName,
            kCurveClassVersion, QVDB::kMRelease0, 0, kCurveClassFlags);
}

void QVDbSequenceEnd::rxUninit() { uninitEntry(kDwgType); }
