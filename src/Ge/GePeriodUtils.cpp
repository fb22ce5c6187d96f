#include "GePeriodUtils.h"

#include "GeCurve2dImpl.h"

#include <QV/Ge/GeMessages.h>

#include <cmath>
#include <stdexcept>

namespace {

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

double QVGePeriodUtils::getClosestToPoint(double value, double center, double period) {
  // Drawing data may carry a zero, negative or NaN period; stepping by it
  // would never reach the window.
  if (!(period > 1e-50))
    return value;
  if (std::fabs(value - center) > 5.0 * period)
    value = std::fmod(value - center, period) + center;
  // After the reduction a step or two reaches the window; a step that no
  // longer moves the value (period below its precision) ends the walk.
  while (value >= center + period / 2.0) {
    const double next = value - period;
    if (next == value)
      break;
    value = next;
  }
  while (value < center - period / 2.0) {
    const double next = value + period;
    if (next == value)
      break;
    value = next;
  }
  return value;
}

bool QVGePeriodUtils::isCurvePeriodic(const QVGeCurve2dImpl* curve, double& period) {
  if (!curve)
    return false;
  switch (curve->type()) {
    case QVGe::kCircArc2d:
    case QVGe::kEllipArc2d:
      period = kTwoPi;
      return true;
    case QVGe::kLine2d:
    case QVGe::kLinearEnt2d:
    case QVGe::kLineSeg2d:
    case QVGe::kRay2d:
      return false;
    default:
      return curve->isPeriodic(period);
  }
}

double QVGePeriodUtils::getCanonical(double, double, double) {
  throw std::logic_error(QVGeMessages::kGetCanonicalNotImplemented);
}

double QVGePeriodUtils::getClosestToInterval(double, double, double, double) {
  throw std::logic_error(QVGeMessages::kGetClosestToIntervalNotImplemented);
}
