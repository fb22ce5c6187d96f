/*
 * Puts a thin public object in front of QVDbFaceRecordImpl, which owns the vertex numbers of a
 * polyface mesh's face, and registers its runtime class. getVertexAt passes the call on and
 * returns the status unchanged, so a bad index is reported by the implementation. rxInit, desc and
 * rxUninit depend on the same type number.
 */
#include <QV/Db/DbFaceRecord.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Curves/DbCurveImpl.h"
#include "Curves/DbFaceRecordImpl.h"

namespace {

constexpr unsigned short kDwgType = 14;
constexpr wchar_t kDxfName[] = L"VERTEX";
constexpr unsigned kClassFlags = 387;

}  // namespace

// The implementation is created here and handed up, so the entity base class works on the same
// object that holds the vertex numbers.
QVDbFaceRecord::QVDbFaceRecord() : QVDbEntity(new QVDbFaceRecordImpl) {}

QVDbFaceRecord::QVDbFaceRecord(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbFaceRecord::~QVDbFaceRecord() = default;

// Answers null until the class is registered; afterwards the class itself is tried first, then its
// extensions, then QVDbEntity.
QVRxObject* QVDbFaceRecord::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbFaceRecord*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbFaceRecord::isA() const { return desc(); }

QVDB::ErrorStatus QVDbFaceRecord::getVertexAt(unsigned short index, short& vertex) const {
  return curveImplOf<QVDbFaceRecordImpl>(this)->getVertexAt(index, vertex);
}

QVDB::ErrorStatus QVDbFaceRecord::setVertexAt(unsigned short, short) { QV_NOT_IMPLEMENTED("setVertexAt"); }

QVDB::ErrorStatus QVDbFaceRecord::isEdgeVisibleAt(unsigned short, bool&) const {
  QV_NOT_IMPLEMENTED("isEdgeVisibleAt");
}

QVDB::ErrorStatus QVDbFaceRecord::makeEdgeVisibleAt(unsigned short) { QV_NOT_IMPLEMENTED("makeEdgeVisibleAt"); }

QVDB::ErrorStatus QVDbFaceRecord::makeEdgeInvisibleAt(unsigned short) { QV_NOT_IMPLEMENTED("makeEdgeInvisibleAt"); }

QVRxClass* QVDbFaceRecord::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbFaceRecord::pseudoConstructor() { return new QVDbFaceRecord; }

// The DXF name is the general VERTEX, so the name alone does not tell a face record from other
// vertices; the class name does.
void QVDbFaceRecord::rxInit() {
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbFaceRecord::pseudoConstructor, QVDB::String(L"AcDb") + L"FaceRecord",
            kDxfName, kCurveClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbFaceRecord::rxUninit() { uninitEntry(kDwgType); }
