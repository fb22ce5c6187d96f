// QVGeLine2d: the infinite planar line point + t * direction. It has no
// parameter range: start and end points, lengths and evaluation fail as the
// curve base's unfinished operations.
#pragma once

#include <QV/Ge/GeLinearEnt2d.h>

class QVGeEntity2dImpl;

class QVGeLine2d : public QVGeLinearEnt2d {
 public:
  // The x axis.
  QVGeLine2d();
  QVGeLine2d(const QVGeLine2d& other);
  QVGeLine2d(const QVGePoint2d& point, const QVGeVector2d& direction);
  // Through p1 towards p2.
  QVGeLine2d(const QVGePoint2d& p1, const QVGePoint2d& p2);
  // Takes impl when it is a line's implementation; any other is freed and the
  // handle holds none.
  explicit QVGeLine2d(QVGeEntity2dImpl* impl);

  QVGeLine2d& set(const QVGePoint2d& point, const QVGeVector2d& direction);
  QVGeLine2d& set(const QVGePoint2d& p1, const QVGePoint2d& p2);
};
