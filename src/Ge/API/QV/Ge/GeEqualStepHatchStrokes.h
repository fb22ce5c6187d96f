// QVGeEqualStepHatchStrokes: hatch line positions base + k * step for every
// integer k.
#pragma once

#include <QV/Ge/GeHatchStrokes.h>

class QVGeEqualStepHatchStrokes : public QVGeHatchStrokes {
 public:
  // The step is expected to be positive; the fill refuses positions that do
  // not advance.
  QVGeEqualStepHatchStrokes(double base, double step);

  double getNearestStroke(double x) const override;
  // x + step.
  double getNextStroke(double x) const override;

 private:
  double m_step;
};
