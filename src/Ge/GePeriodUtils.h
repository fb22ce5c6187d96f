// QVGePeriodUtils: moving parameters of periodic curves by whole periods.
#pragma once

class QVGeCurve2dImpl;

class QVGePeriodUtils {
 public:
  // value moved by whole periods into [center - period/2, center + period/2).
  // A period that is not above 1e-50 (or not a number) leaves value as it is.
  static double getClosestToPoint(double value, double center, double period);
  // Arcs are periodic with 2pi, straight curves never; any other curve answers
  // through its own isPeriodic.
  static bool isCurvePeriodic(const QVGeCurve2dImpl* curve, double& period);

  // Unfinished: logic_error without logging.
  static double getCanonical(double value, double start, double period);
  static double getClosestToInterval(double value, double lower, double upper, double period);
};
