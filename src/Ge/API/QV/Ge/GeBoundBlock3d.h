// QVGeBoundBlock3d: a bounding block in space. Declared so that code written
// against the full geometry interface builds; nothing here is implemented,
// and every constructor fails, so no block ever exists.
#pragma once

#include <QV/Ge/GeEntity3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVGeExtents3d;
class QVGeMatrix3d;

class QVGeBoundBlock3d : public QVGeEntity3d {
 public:
  QVGeBoundBlock3d(const QVGePoint3d& point1, const QVGePoint3d& point2);
  QVGeBoundBlock3d(const QVGePoint3d& base, const QVGeVector3d& dir1, const QVGeVector3d& dir2,
                   const QVGeVector3d& dir3);
  QVGeBoundBlock3d(const QVGeMatrix3d& xform, const QVGeExtents3d& extents);
  ~QVGeBoundBlock3d() override;

  void getMinMaxPoints(QVGePoint3d& point1, QVGePoint3d& point2) const;
  QVGePoint3d minPoint() const;
  QVGePoint3d maxPoint() const;
  QVGePoint3d center() const;
  void get(QVGePoint3d& base, QVGeVector3d& dir1, QVGeVector3d& dir2, QVGeVector3d& dir3) const;
  QVGeBoundBlock3d& set(const QVGePoint3d& point1, const QVGePoint3d& point2);
  QVGeBoundBlock3d& set(const QVGePoint3d& base, const QVGeVector3d& dir1, const QVGeVector3d& dir2,
                        const QVGeVector3d& dir3);
  QVGeBoundBlock3d& extend(const QVGePoint3d& point);
  QVGeBoundBlock3d& swell(double distance);
  bool contains(const QVGePoint3d& point, const QVGeTol& tol = QVGeContext::gTol) const;
  bool isDisjoint(const QVGeBoundBlock3d& block, const QVGeTol& tol = QVGeContext::gTol) const;
  bool isBox() const;
  QVGeBoundBlock3d& setToBox(bool toBox);
};
