/*
 * Maintains a planar bounding box that grows by points, point arrays and other boxes. An empty box
 * is stored with its minimum above its maximum, and the first point added replaces both corners
 * instead of being merged with them.
 */
#include <QV/Ge/GeExtents2d.h>

#include <QV/Ge/GePoint2dArray.h>

#include <algorithm>

const QVGeExtents2d QVGeExtents2d::kInvalid;

QVGeExtents2d::QVGeExtents2d() : m_min(1e20, 1e20), m_max(-1e20, -1e20) {}

QVGeExtents2d::QVGeExtents2d(const QVGePoint2d& min, const QVGePoint2d& max) : m_min(min), m_max(max) {}

QVGeExtents2d& QVGeExtents2d::set(const QVGePoint2d& min, const QVGePoint2d& max) {
  m_min = min;
  m_max = max;
  return *this;
}

bool QVGeExtents2d::isValidExtents() const { return m_min.x <= m_max.x && m_min.y <= m_max.y; }

QVGeExtents2d& QVGeExtents2d::addPoint(const QVGePoint2d& p) {
  if (!isValidExtents()) {
    m_min = m_max = p;
    return *this;
  }
  m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y));
  m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y));
  return *this;
}

QVGeExtents2d& QVGeExtents2d::addPoints(const QVGePoint2dArray& points) {
  if (points.empty())
    return *this;
  unsigned i = 0;
  // An empty box takes the first point as both corners, so the loop starts at the second.
  if (!isValidExtents()) {
    m_min = m_max = points[0];
    i = 1;
  }
  for (; i < points.size(); ++i)
    addPoint(points[i]);
  return *this;
}

QVGeExtents2d& QVGeExtents2d::addExt(const QVGeExtents2d& other) {
  // An empty box must be left out here: its corners at 1e20 and -1e20 would otherwise be added as
  // if they were real points.
  if (!other.isValidExtents())
    return *this;
  addPoint(other.m_min);
  return addPoint(other.m_max);
}
