// QVDbLoftOptionsImpl: the fields of the loft options, filed by the lofted
// surface in its own orders.
#pragma once

#include <QV/Db/DbLoftOptions.h>

class QVDbLoftOptionsImpl {
 public:
  static constexpr double kRightAngle = 1.5707963267948966;

  QVDbLoftOptions::NormalOption normal = static_cast<QVDbLoftOptions::NormalOption>(0);
  double draftStart = kRightAngle;
  double draftEnd = kRightAngle;
  double draftStartMag = 0.0;
  double draftEndMag = 0.0;
  bool arcLengthParam = false;
  bool noTwist = true;
  bool alignDirection = true;
  bool simplify = true;
  bool closed = false;
  bool ruled = false;
  bool virtualGuide = true;
};
