#include <QV/Db/DbSolid.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>

#include "Entity/EntityImpl.h"

#include <stdexcept>

namespace {

constexpr unsigned short kDwgType = 31;
constexpr unsigned kCorners = 4;

// The corners of a solid, all at the origin when it is new.
class QVDbSolidImpl : public QVDbEntityImpl {
 public:
  QVGePoint3d m_corners[kCorners];
};

QVDbSolidImpl* implOf(const QVDbSolid* solid) {
  auto* impl = dynamic_cast<QVDbSolidImpl*>(QVDbObjectImpl::getImpl(solid));
  if (impl == nullptr)
    throw std::logic_error(QVDB::DbMessages::kObjectNotInitialized);
  return impl;
}

}  // namespace

QVDbSolid::QVDbSolid() : QVDbEntity(new QVDbSolidImpl) {}

QVDbSolid::~QVDbSolid() = default;

QVRxObject* QVDbSolid::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbSolid*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbSolid::isA() const { return desc(); }

QVDB::ErrorStatus QVDbSolid::getPointAt(unsigned index, QVGePoint3d& point) const {
  if (index >= kCorners)
    return QVDB::eInvalidIndex;
  point = implOf(this)->m_corners[index];
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSolid::setPointAt(unsigned index, const QVGePoint3d& point) {
  if (index >= kCorners)
    return QVDB::eInvalidIndex;
  implOf(this)->m_corners[index] = point;
  return QVDB::eOk;
}

// SOLID records are read as they were until the solid's filing exists: the
// class is found by its type only once it registers.
QVRxClass* QVDbSolid::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbSolid::pseudoConstructor() { return new QVDbSolid; }
