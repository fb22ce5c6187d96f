// QVDbTempExtCalc: the graphics interface's extents calculator made able to
// take lightweight polylines: the box grows by the pieces a polyline draws
// (its lines, arcs and the outline of wide segments).
#pragma once

#include <QV/Gi/GiExtCalculator.h>

class QVDbTempExtCalc : public QVGiTempExtCalc {
 public:
  QVDbTempExtCalc();
  ~QVDbTempExtCalc() override;

  // The whole polyline, whatever the index and count: false when it builds
  // no pieces (no vertices).
  bool pline(const QVDbPolyline& polyline, unsigned fromIndex, unsigned numSegments) override;
};
