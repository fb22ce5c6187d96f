/*
 * Keeps a planar entity's normal and thickness in step under a transformation and converts points
 * between the entity's plane and the world. Both conversions hand the point back unchanged when
 * the normal is the world Z axis.
 */
#include "Curves/Db2dEntityImpl.h"

#include <QV/Db/DbDxfFiler.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3d.h>

#include "Curves/DbCurveImpl.h"

namespace {

// Below this length a transformed normal keeps its old direction.
constexpr double kCollapsedNormal = 1e-10;

}  // namespace

QVDB::ErrorStatus QVDb2dEntityImpl::setNormal(const QVGeVector3d& normal) {
  m_normal = normal;
  return QVDB::eOk;
}

bool QVDb2dEntityImpl::readDxfPlaneGroup(QVDbDxfFiler* filer, int code) {
  switch (code) {
    case 39:
      m_thickness = filer->ReadDouble();
      return true;
    case 210:
      m_normal = readDxfNormal(filer);
      return true;
    default:
      return false;
  }
}

void QVDb2dEntityImpl::deepCopy(const QVDb2dEntityImpl* source) {
  m_normal = source->m_normal;
  m_thickness = source->m_thickness;
}

QVDB::ErrorStatus QVDb2dEntityImpl::transformBy(const QVGeMatrix3d& transform) {
  QVGeVector3d normal = m_normal;
  normal.transformBy(transform);
  const double length = normal.length();
  // The thickness takes the length before the normal is made unit again. Scaling by 2 turns normal
  // (0,0,1) into (0,0,2), so a thickness of 3 becomes 6 and the normal returns to (0,0,1). A
  // collapsed normal keeps its direction, but the thickness still shrinks.
  m_thickness *= length;
  if (length > kCollapsedNormal || length < -kCollapsedNormal)
    m_normal = normal / length;
  return QVDB::eOk;
}

bool QVDb2dEntityImpl::isWorldNormal(const QVGeVector3d& normal) {
  return normal.isEqualTo(QVGeVector3d(0.0, 0.0, 1.0), QVGeContext::gTol);
}

QVGePoint3d QVDb2dEntityImpl::planeToWorld(const QVGeVector3d& normal, const QVGePoint3d& point) {
  if (isWorldNormal(normal))
    return point;
  QVGePoint3d world = point;
  world.transformBy(QVGeMatrix3d::planeToWorld(normal));
  return world;
}

QVGePoint3d QVDb2dEntityImpl::worldToPlane(const QVGeVector3d& normal, const QVGePoint3d& point) {
  if (isWorldNormal(normal))
    return point;
  QVGePoint3d plane = point;
  plane.transformBy(QVGeMatrix3d::worldToPlane(normal));
  return plane;
}
