// QVGeLineSeg2d: the bounded planar segment from its start point (parameter 0)
// to its end point (parameter 1).
#pragma once

#include <QV/Ge/GeLinearEnt2d.h>

class QVGeLineSeg2d : public QVGeLinearEnt2d {
 public:
  // From (0, 0) to (1, 0).
  QVGeLineSeg2d();
  QVGeLineSeg2d(const QVGeLineSeg2d& other);
  // Copies: the source keeps its implementation.
  QVGeLineSeg2d(QVGeLineSeg2d&& other) noexcept;
  QVGeLineSeg2d(const QVGePoint2d& start, const QVGePoint2d& end);

  QVGeLineSeg2d& operator=(const QVGeLineSeg2d& other);
  QVGeLineSeg2d& operator=(QVGeLineSeg2d&& other);

  QVGeLineSeg2d& set(const QVGePoint2d& start, const QVGePoint2d& end);
  QVGePoint2d startPoint() const;
  QVGePoint2d endPoint() const;
};
