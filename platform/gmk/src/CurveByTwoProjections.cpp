#include <gmk/GkCurveByTwoProjections.h>

#include "CallRecord.h"
#include "Construct.h"

#include <gmk/GkCurves3D.h>
#include <gmk/GkLine.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>

namespace {

// One plane curve seen along the axis the two planes share: its point in
// space and its place along the axis at each parameter.
struct View {
  const GkPlacement3D& placement;
  const GkCurve& curve;
  GkVector3D axis;
  GkCartPoint3D At(double t) const {
    const GkCartPoint q = curve.PointOn(t);
    return placement.PointFrom(q.x, q.y);
  }
  double Along(double t) const { return axis.Dot(At(t) - GkCartPoint3D()); }
  // Whether the place along the axis grows or falls all the way (the sense
  // in `rising`), and its span.
  bool Single(bool& rising, double& lo, double& hi) const {
    const double t0 = curve.GetTMin(), t1 = curve.GetTMax();
    if (!(t1 > t0) || t1 - t0 > Math::maxLength / 2)
      return false;
    constexpr int kSteps = 256;
    const double first = Along(t0), last = Along(t1);
    const double span = std::fabs(last - first);
    const double eps = 1e-9 * (span + At(t0).DistanceTo(At(t1)) + 1);
    if (span <= eps)
      return false;
    rising = last > first;
    double previous = first;
    for (int i = 1; i <= kSteps; ++i) {
      const double value = Along(t0 + (t1 - t0) * i / kSteps);
      if (rising ? value <= previous + eps * 1e-3 : value >= previous - eps * 1e-3)
        return false;
      previous = value;
    }
    lo = std::min(first, last);
    hi = std::max(first, last);
    return true;
  }
  // The parameter at the place s along the axis (single-valued curves).
  double ParameterAt(double s, bool rising) const {
    double a = curve.GetTMin(), b = curve.GetTMax();
    for (int k = 0; k < 80; ++k) {
      const double m = (a + b) / 2;
      ((Along(m) < s) == rising ? a : b) = m;
    }
    return (a + b) / 2;
  }
};

// The space curve whose projections onto the two placements are the two
// curves: 0 with the curve, 124 when the curves share no span along the
// axis the planes share, 125 when the planes are parallel or a curve is not
// single-valued along that axis (it turns back or runs across it).
int twoProjections(const GkPlacement3D& p1, const GkCurve& c1, const GkPlacement3D& p2, const GkCurve& c2,
                   RPArray<GkCurve3D>& results) {
  GkVector3D axis = p1.GetAxisZ().Cross(p2.GetAxisZ());
  if (axis.Length() < 1e-9 || !axis.Normalize())
    return 125;
  const View one{p1, c1, axis}, two{p2, c2, axis};
  bool rising1 = true, rising2 = true;
  double lo1 = 0, hi1 = 0, lo2 = 0, hi2 = 0;
  if (!one.Single(rising1, lo1, hi1) || !two.Single(rising2, lo2, hi2))
    return 125;
  const double lo = std::max(lo1, lo2), hi = std::min(hi1, hi2);
  if (!(hi - lo > 1e-9 * (hi1 - lo1 + hi2 - lo2)))
    return 124;
  // The point of space along the axis at s, across it as each plane sees it.
  const GkVector3D a1 = p1.GetAxisZ().Cross(axis), a2 = p2.GetAxisZ().Cross(axis);
  const double g = a1.Dot(a2), det = 1 - g * g;
  const auto point = [&](double s) {
    const GkCartPoint3D x1 = one.At(one.ParameterAt(s, rising1)), x2 = two.At(two.ParameterAt(s, rising2));
    const double k1 = a1.Dot(x1 - GkCartPoint3D()), k2 = a2.Dot(x2 - GkCartPoint3D());
    const double m1 = (k1 - g * k2) / det, m2 = (k2 - g * k1) / det;
    const GkVector3D v = axis * s + a1 * m1 + a2 * m2;
    return GkCartPoint3D(v.x, v.y, v.z);
  };
  gmk::build::CurvePtr curve;
  if (dynamic_cast<const GkLineSegment*>(&c1) && dynamic_cast<const GkLineSegment*>(&c2))
    curve = std::make_unique<GkLineSegment3D>(point(lo), point(hi));
  else
    curve = gmk::build::Fit(point, lo, hi, Math::metricEpsilon);
  if (!curve)
    return 124;
  // The curve runs as the first one does.
  if (!rising1)
    curve->Inverse();
  results.Add(curve.release());
  return 0;
}

struct TwoProjectionsState {
  CurveByTwoProjectionsDouble::Script script;
  gmk::build::CallRecord<CurveByTwoProjectionsCall> calls;
};

TwoProjectionsState& state() {
  static auto* s = new TwoProjectionsState;
  return *s;
}

}  // namespace

void CurveByTwoProjectionsDouble::SetScript(Script script) {
  state().script = std::move(script);
  state().calls.Start();
}

void CurveByTwoProjectionsDouble::RecordCalls() { state().calls.Start(); }

void CurveByTwoProjectionsDouble::Reset() {
  state().script = nullptr;
  state().calls.Reset();
}

const std::vector<CurveByTwoProjectionsCall>& CurveByTwoProjectionsDouble::Calls() { return state().calls.Calls(); }

int CurveByTwoProjections(const GkPlacement3D& placementOne, const GkCurve& curveOne,
                          const GkPlacement3D& placementTwo, const GkCurve& curveTwo, RPArray<GkCurve3D>& results,
                          uint32_t) {
  if (state().calls.On())
    state().calls.Add(CurveByTwoProjectionsCall{placementOne, std::unique_ptr<GkCurve>(curveOne.Duplicate()),
                                                placementTwo, std::unique_ptr<GkCurve>(curveTwo.Duplicate())});
  if (!state().script)
    return twoProjections(placementOne, curveOne, placementTwo, curveTwo, results);
  std::vector<GkCurve3D*> curves;
  const int code = state().script(state().calls.Calls().back(), curves);
  for (GkCurve3D* curve : curves)
    results.Add(curve);
  return code;
}
