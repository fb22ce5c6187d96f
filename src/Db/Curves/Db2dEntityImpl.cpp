#include "Curves/Db2dEntityImpl.h"

#include <QV/Ge/GeMatrix3d.h>

namespace {

// Below this length a transformed normal keeps its old direction.
constexpr double kCollapsedNormal = 1e-10;

}  // namespace

QVDB::ErrorStatus QVDb2dEntityImpl::setNormal(const QVGeVector3d& normal) {
  m_normal = normal;
  return QVDB::eOk;
}

void QVDb2dEntityImpl::deepCopy(const QVDb2dEntityImpl* source) {
  m_normal = source->m_normal;
  m_thickness = source->m_thickness;
}

QVDB::ErrorStatus QVDb2dEntityImpl::transformBy(const QVGeMatrix3d& transform) {
  QVGeVector3d normal = m_normal;
  normal.transformBy(transform);
  const double length = normal.length();
  m_thickness *= length;
  if (length > kCollapsedNormal || length < -kCollapsedNormal)
    m_normal = normal / length;
  return QVDB::eOk;
}
