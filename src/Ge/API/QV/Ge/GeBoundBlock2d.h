// QVGeBoundBlock2d: a planar bounding block. Declared so that code written
// against the full geometry interface builds; nothing here is implemented,
// and every constructor fails, so no block ever exists.
#pragma once

#include <QV/Ge/GeEntity2d.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GeVector2d.h>

class QVGeBoundBlock2d : public QVGeEntity2d {
 public:
  QVGeBoundBlock2d();
  QVGeBoundBlock2d(const QVGePoint2d& point1, const QVGePoint2d& point2);
  QVGeBoundBlock2d(const QVGePoint2d& base, const QVGeVector2d& dir1, const QVGeVector2d& dir2);
  QVGeBoundBlock2d(const QVGeBoundBlock2d& other);
  ~QVGeBoundBlock2d() override;

  void getMinMaxPoints(QVGePoint2d& point1, QVGePoint2d& point2) const;
  void get(QVGePoint2d& base, QVGeVector2d& dir1, QVGeVector2d& dir2) const;
  QVGeBoundBlock2d& set(const QVGePoint2d& point1, const QVGePoint2d& point2);
  QVGeBoundBlock2d& set(const QVGePoint2d& base, const QVGeVector2d& dir1, const QVGeVector2d& dir2);
  QVGeBoundBlock2d& extend(const QVGePoint2d& point);
  QVGeBoundBlock2d& swell(double distance);
  bool contains(const QVGePoint2d& point, const QVGeTol& tol = QVGeContext::gTol) const;
  bool isDisjoint(const QVGeBoundBlock2d& block, const QVGeTol& tol = QVGeContext::gTol) const;
  bool isBox() const;
  QVGeBoundBlock2d& setToBox(bool toBox);
};
