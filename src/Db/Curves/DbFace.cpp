/*
 * Gives the 3DFACE entity its public interface and its runtime class registration. The object adds
 * no data of its own: the corner and edge methods reach a QVDbFaceImpl through implOf and answer
 * eOk whenever they return, because an index above 3 leaves them as an exception from that class
 * and not as a status. rxInit registers the class under one type number, and desc and rxUninit
 * find it again by the same number.
 */
#include <QV/Db/DbFace.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Curves/DbCurveImpl.h"
#include "Curves/DbFaceImpl.h"

namespace {

constexpr unsigned short kDwgType = 28;
constexpr wchar_t kDxfName[] = L"3DFACE";
constexpr unsigned kClassFlags = 387;

QVDbFaceImpl* implOf(const QVDbFace* face) { return curveImplOf<QVDbFaceImpl>(face); }

}  // namespace

QVDbFace::QVDbFace() : QVDbEntity(new QVDbFaceImpl) {}

QVDbFace::QVDbFace(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbFace::~QVDbFace() = default;

// The face's own extensions are asked before the base class, so one registered here hides one for
// the same protocol on QVDbEntity.
QVRxObject* QVDbFace::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbFace*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbFace::isA() const { return desc(); }

bool QVDbFace::isPlanar() const { return implOf(this)->isPlanar(); }

QVDB::ErrorStatus QVDbFace::getVertexAt(unsigned short index, QVGePoint3d& point) const {
  point = implOf(this)->corner(index);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFace::setVertexAt(unsigned short index, const QVGePoint3d& point) {
  implOf(this)->setCorner(index, point);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFace::isEdgeVisibleAt(unsigned short index, bool& visible) const {
  visible = implOf(this)->edgeVisiblity(index);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFace::makeEdgeVisibleAt(unsigned short index) {
  implOf(this)->setEdgeVisible(index, true);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFace::makeEdgeInvisibleAt(unsigned short index) {
  implOf(this)->setEdgeVisible(index, false);
  return QVDB::eOk;
}

QVRxClass* QVDbFace::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbFace::pseudoConstructor() { return new QVDbFace; }

// The parent's descriptor is fetched during this call, so QVDbEntity has to be registered first.
void QVDbFace::rxInit() {
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbFace::pseudoConstructor, QVDB::String(L"AcDb") + L"Face", kDxfName,
            kCurveClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbFace::rxUninit() { uninitEntry(kDwgType); }
