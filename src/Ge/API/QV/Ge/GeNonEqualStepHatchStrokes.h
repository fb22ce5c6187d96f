// QVGeNonEqualStepHatchStrokes: hatch line positions from a list, used in
// stored order (which the caller makes ascending). Both queries move a cursor
// through the list, although they are const; the base position is not used.
#pragma once

#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeHatchStrokes.h>

class QVGeNonEqualStepHatchStrokes : public QVGeHatchStrokes {
 public:
  QVGeNonEqualStepHatchStrokes(double base, const QVGeDoubleArray& positions);

  // The first stored position p with x <= p, which becomes the cursor;
  // +infinity (the cursor cleared) when there is none.
  double getNearestStroke(double x) const override;
  // The position after the cursor, which moves to it; +infinity (the cursor
  // kept) at the end. x is not read.
  double getNextStroke(double x) const override;

 private:
  QVGeDoubleArray m_positions;
  mutable int m_cursor;
};
