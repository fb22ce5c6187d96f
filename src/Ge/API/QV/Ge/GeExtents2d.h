// QVGeExtents2d: an axis-aligned box in the plane. The invalid box (the
// default) has minimum (1e20, 1e20) and maximum (-1e20, -1e20) and counts as
// empty when the box grows.
#pragma once

#include <QV/Ge/GePoint2d.h>

class QVGePoint2dArray;

class QVGeExtents2d {
 public:
  QVGeExtents2d();
  // The corners as given, not ordered.
  QVGeExtents2d(const QVGePoint2d& min, const QVGePoint2d& max);

  static const QVGeExtents2d kInvalid;

  QVGeExtents2d& set(const QVGePoint2d& min, const QVGePoint2d& max);
  const QVGePoint2d& minPoint() const { return m_min; }
  const QVGePoint2d& maxPoint() const { return m_max; }
  bool isValidExtents() const;

  QVGeExtents2d& addPoint(const QVGePoint2d& p);
  QVGeExtents2d& addPoints(const QVGePoint2dArray& points);
  // Nothing when other is invalid.
  QVGeExtents2d& addExt(const QVGeExtents2d& other);

 private:
  QVGePoint2d m_min;
  QVGePoint2d m_max;
};
