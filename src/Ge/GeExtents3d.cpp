/*
 * Maintains an axis-aligned box in space: growing it, transforming it and comparing it with
 * others. Emptiness is encoded as a minimum above the maximum on some axis, and the adding methods
 * replace such corners instead of merging with them. Transformation is built on expandBy(), which
 * in turn relies on addPoint(). Comparisons widen the boxes by the point tolerance, while a
 * computed intersection is exact.
 */
#include <QV/Ge/GeExtents3d.h>

#include <QV/Base/Hooks.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3dArray.h>

#include <algorithm>

const QVGeExtents3d QVGeExtents3d::kInvalid;

QVGeExtents3d::QVGeExtents3d() : m_min(1e20, 1e20, 1e20), m_max(-1e20, -1e20, -1e20) {}

QVGeExtents3d::QVGeExtents3d(const QVGePoint3d& min, const QVGePoint3d& max) : m_min(min), m_max(max) {}

QVGeExtents3d::~QVGeExtents3d() = default;

QVGeExtents3d& QVGeExtents3d::set(const QVGePoint3d& min, const QVGePoint3d& max) {
  QV_ASSERT(min.x <= max.x && min.y <= max.y && min.z <= max.z);
  m_min = min;
  m_max = max;
  return *this;
}

bool QVGeExtents3d::isValidExtents() const {
  return m_min.x <= m_max.x && m_min.y <= m_max.y && m_min.z <= m_max.z;
}

QVGeExtents3d& QVGeExtents3d::addPoint(const QVGePoint3d& p) {
  if (!isValidExtents()) {
    m_min = m_max = p;
    return *this;
  }
  m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
  m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
  return *this;
}

QVGeExtents3d& QVGeExtents3d::addPoints(const QVGePoint3dArray& points) {
  if (points.empty())
    return *this;
  unsigned i = 0;
  if (!isValidExtents()) {
    m_min = m_max = points[0];
    i = 1;
  }
  for (; i < points.size(); ++i)
    addPoint(points[i]);
  return *this;
}

QVGeExtents3d& QVGeExtents3d::addExt(const QVGeExtents3d& other) {
  QV_ASSERT(other.isValidExtents());
  // An empty box takes over both corners as they are, since the merge below is meant for two valid
  // boxes.
  if (!isValidExtents()) {
    m_min = other.m_min;
    m_max = other.m_max;
    return *this;
  }
  m_min.set(std::min(m_min.x, other.m_min.x), std::min(m_min.y, other.m_min.y), std::min(m_min.z, other.m_min.z));
  m_max.set(std::max(m_max.x, other.m_max.x), std::max(m_max.y, other.m_max.y), std::max(m_max.z, other.m_max.z));
  return *this;
}

// Extends the box to cover itself and its copy moved by v. From (0,0,0)-(1,1,1) and v = (2,-1,0)
// the added points are (2,-1,0) and (3,0,1), giving (0,-1,0)-(3,1,1).
QVGeExtents3d& QVGeExtents3d::expandBy(const QVGeVector3d& v) {
  // Both corners are saved first because the first addPoint() may move m_max, and the second point
  // must come from the old one.
  const QVGePoint3d min = m_min, max = m_max;
  addPoint(min + v);
  return addPoint(max + v);
}

// Gives the axis-aligned box around the transformed box. It starts as the image of the minimum
// corner and is swept along the image of each edge direction. A quarter turn about z takes
// (0,0,0)-(2,1,0) through (0,0,0)-(0,2,0) to (-1,0,0)-(0,2,0).
QVGeExtents3d& QVGeExtents3d::transformBy(const QVGeMatrix3d& m) {
  QV_ASSERT(isValidExtents());
  // The span has to be taken before the corners are overwritten in the next statement.
  const QVGeVector3d span = m_max - m_min;
  m_min = m_max = m * m_min;
  const QVGeVector3d* axes[] = {&QVGeVector3d::kXAxis, &QVGeVector3d::kYAxis, &QVGeVector3d::kZAxis};
  for (unsigned i = 0; i < 3; ++i) {
    const double s = span[i];
    if (s > 1e-200 || s < -1e-200)
      expandBy(m * (*axes[i] * s));
  }
  return *this;
}

bool QVGeExtents3d::contains(const QVGeExtents3d& other, const QVGeTol& tol) const {
  const double t = tol.equalPoint();
  return m_min.x <= other.m_min.x + t && m_min.y <= other.m_min.y + t && m_min.z <= other.m_min.z + t &&
         m_max.x >= other.m_max.x - t && m_max.y >= other.m_max.y - t && m_max.z >= other.m_max.z - t;
}

// Boxes count as disjoint when the gap on some axis exceeds the tolerance; touching boxes are not
// disjoint.
bool QVGeExtents3d::isDisjoint(const QVGeExtents3d& other, const QVGeTol& tol) const {
  const double t = tol.equalPoint();
  return other.m_min.x - t > m_max.x || other.m_min.y - t > m_max.y || other.m_min.z - t > m_max.z ||
         m_min.x > other.m_max.x + t || m_min.y > other.m_max.y + t || m_min.z > other.m_max.z + t;
}

// With a result box the common part is stored and the answer is 4, or 0 when that part is empty.
// Without one the answer tells the relation: 1 disjoint, 2 other lies inside this box, 3 this box
// lies inside other, 4 partial overlap. Equal boxes give 2, because that test comes first.
int QVGeExtents3d::intersectWith(const QVGeExtents3d& other, QVGeExtents3d* result) const {
  if (result) {
    result->m_min.set(std::max(m_min.x, other.m_min.x), std::max(m_min.y, other.m_min.y),
                      std::max(m_min.z, other.m_min.z));
    result->m_max.set(std::min(m_max.x, other.m_max.x), std::min(m_max.y, other.m_max.y),
                      std::min(m_max.z, other.m_max.z));
    return result->isValidExtents() ? 4 : 0;
  }
  if (isDisjoint(other, QVGeContext::gTol))
    return 1;
  if (contains(other, QVGeContext::gTol))
    return 2;
  if (other.contains(*this, QVGeContext::gTol))
    return 3;
  return 4;
}

bool QVGeExtents3d::isDisjointEuclidean(const QVGeExtents3d&, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("isDisjointEuclidean");
}

void QVGeExtents3d::convert2d(QVGeExtents2d&, Convert2dPlane) const { QV_NOT_IMPLEMENTED("convert2d"); }

QVGeExtents3d& QVGeExtents3d::setFrom2d(const QVGeExtents2d&, Convert2dPlane) { QV_NOT_IMPLEMENTED("setFrom2d"); }

bool QVGeExtents3d::isEqualTo(const QVGeExtents3d&, const QVGeTol&) const { QV_NOT_IMPLEMENTED("isEqualTo"); }
