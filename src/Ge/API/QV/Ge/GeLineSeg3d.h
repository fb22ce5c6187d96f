// QVGeLineSeg3d: the bounded space segment from its start point (parameter 0)
// to its end point (parameter 1).
#pragma once

#include <QV/Ge/GeLinearEnt3d.h>

class QVGeLineSeg3d : public QVGeLinearEnt3d {
 public:
  // From (0, 0, 0) to (1, 0, 0).
  QVGeLineSeg3d();
  QVGeLineSeg3d(const QVGeLineSeg3d& other);
  // Copies: the source keeps its implementation.
  QVGeLineSeg3d(QVGeLineSeg3d&& other) noexcept;
  QVGeLineSeg3d(const QVGePoint3d& start, const QVGePoint3d& end);

  QVGeLineSeg3d& operator=(const QVGeLineSeg3d& other);

  QVGeLineSeg3d& set(const QVGePoint3d& start, const QVGePoint3d& end);
  QVGePoint3d startPoint() const;
  QVGePoint3d endPoint() const;
};
