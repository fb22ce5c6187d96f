// QVGeLine3d: the infinite space line point + t * direction, unbounded at
// both ends.
#pragma once

#include <QV/Ge/GeLinearEnt3d.h>

class QVGeLine3d : public QVGeLinearEnt3d {
 public:
  QVGeLine3d(const QVGePoint3d& point, const QVGeVector3d& direction);
  QVGeLine3d(const QVGeLine3d& other);

  QVGeLine3d& operator=(const QVGeLine3d& other);

  QVGeLine3d& set(const QVGePoint3d& point, const QVGeVector3d& direction);
  // Through p1 towards p2.
  QVGeLine3d& set(const QVGePoint3d& p1, const QVGePoint3d& p2);
};
