/*
 * Places strokes at the base plus whole multiples of the step.
 */
#include <QV/Ge/GeEqualStepHatchStrokes.h>

#include <cmath>

QVGeEqualStepHatchStrokes::QVGeEqualStepHatchStrokes(double base, double step)
    : QVGeHatchStrokes(base), m_step(step) {}

// For a positive step this is the first stroke at or after x: base 0, step 3 and x 4 give 0 -
// floor(-4 / 3) * 3 = 6.
double QVGeEqualStepHatchStrokes::getNearestStroke(double x) const {
  return m_base - std::floor((m_base - x) / m_step) * m_step;
}

double QVGeEqualStepHatchStrokes::getNextStroke(double x) const { return x + m_step; }
