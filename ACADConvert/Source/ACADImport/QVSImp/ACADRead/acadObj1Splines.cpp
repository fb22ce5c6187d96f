// Kernel splines from DWG spline data, and the spline converter.
#include "ACADRead/acadObj1.h"

#include "ACADRead/Wraplt.h"
#include "TAPI/TAPILoader.h"

#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Wrapper/OdDbSpline.h>

#include <tarven/ApiCore.h>
#include <tarven/Core2D.h>

#include <gmk/GkCurves3D.h>
#include <gmk/Math.h>

#include <exception>
#include <memory>

namespace {

// Orders, not degrees: 3 is degree 2 and 4 is degree 3. SetToModel adds one to the degrees it
// reads for this reason.
constexpr int kQuadratic = 3;
constexpr int kCubic = 4;
constexpr int kReapproximation = 0;
constexpr double kReapproximationStep = 0.1;
constexpr uint16_t kLastSystemStyle = 0x3FFF;

// One weight a point: those given, 1 for the rest.
SArray<double> weightsFor(std::size_t count, const SArray<double>* weights) {
  // Four points with the weights 2 and 3 get 2, 3, 1, 1. A null or empty list gives 1 throughout,
  // which is a spline without rational weighting; surplus weights are ignored.
  SArray<double> all(count);
  for (std::size_t i = 0; i < count; ++i)
    all.Add(weights && i < weights->Count() ? (*weights)[i] : 1.0);
  return all;
}

bool haveKnots(const SArray<double>* knots) { return knots && !knots->IsEmpty(); }

// The knots' runs of equal values, as [first, end) index pairs.
std::vector<std::pair<std::size_t, std::size_t>> runsOf(const SArray<double>& knots) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  // Equality is exact, so knots that differ by rounding form separate runs. The knots 0,0,0,1,2,2
  // give [0,3), [3,4) and [4,6).
  for (std::size_t i = 0; i < knots.Count();) {
    std::size_t end = i + 1;
    while (end < knots.Count() && knots[end] == knots[i])
      ++end;
    runs.emplace_back(i, end);
    i = end;
  }
  return runs;
}

}  // namespace

GkeSplineParamType OdDb3dCurve_Dumper::GetSplineParamType(QVGe::GeKnotParameterization knotParam) {
  switch (knotParam) {
    case QVGe::kChordParam:
      return spt_ChordLength;
    case QVGe::kSqrtChordParam:
      return spt_Centripetal;
    case QVGe::kUniformParam:
      return spt_EquallySpaced;
    default:
      return spt_Unstated;
  }
}

// Brings the multiplicity of a knot down to at most the order by moving the surplus slightly
// towards the neighbouring value. It works in place, and on false earlier runs may already have
// been moved, so the knots should not be used further.
bool OdDb3dCurve_Dumper::PrepareKnots(SArray<double>& knots, int order) {
  if (knots.IsEmpty())
    return true;
  if (order < 1)
    return false;
  const std::size_t keep = std::size_t(order);
  // Runs are found on the knots as given: a spread run moves no neighbour.
  const auto runs = runsOf(knots);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::size_t first = runs[r].first, end = runs[r].second;
    const std::size_t mul = end - first;
    if (mul <= keep)
      continue;
    const double t = knots[first];
    // The last run has no successor and is spread downwards, away from the end of the range; the
    // others are spread upwards.
    const bool last = r + 1 == runs.size();
    double step = 0;
    if (!last)
      step = knots[runs[r + 1].first] - t;
    else if (r != 0)
      step = t - knots[runs[r - 1].first];
    // With all knots equal there is no neighbour, step stays 0 and the knots are refused. Written
    // as a negation, the test also refuses a gap that is not a number.
    if (!(step > Math::lengthEpsilon))
      return false;
    // Dividing by mul + 3 keeps the total shift below the gap: six equal knots of order 4 with a
    // gap of 1 move two knots by at most 1/9 and 2/9. The length tolerance usually makes the shift
    // far smaller.
    step = std::min(double(Math::lengthEpsilon), step / double(mul + 3));
    const std::size_t surplus = mul - keep;
    // The order's worth of knots at the outer side stay on t. For a first run of six zeros and
    // order 4, knots 4 and 5 become step and 2·step; in a last run the values fall away from the
    // end, so the sequence stays ascending.
    for (std::size_t k = 1; k <= surplus; ++k) {
      if (!last)
        knots[first + keep + k - 1] = t + double(k) * step;
      else
        knots[end - keep - k] = t - double(k) * step;
    }
  }
  return true;
}

GkCurve3D* OdDb3dCurve_Dumper::CreateNurbs3DUsingControlPoints(const SArray<GkCartPoint3D>& points, bool closed,
                                                               int order, const SArray<double>* weights,
                                                               SArray<double>* knots) {
  // Degree 1 or less is a polyline by nature, and fewer than two points cannot carry a spline.
  // This is no failure: the caller still gets a curve.
  if (order < kQuadratic || points.Count() < 2)
    return new GkPolyline3D(points, closed);
  // A cubic needs four control points. An open one with three becomes a Hermite curve from the
  // first to the last point, its tangents being the two legs of the control polygon; weights and
  // knots are not used.
  if (order == kCubic && points.Count() == 3 && !closed)
    return GkHermit3D::Create(points[0], 0, points[1] - points[0], points[2], 3, points[2] - points[1]);
  std::unique_ptr<GkNurbs3D> nurbs;
  if (haveKnots(knots)) {
    // Changes the caller's knots. Refused knots give null, not a spline with knots of the kernel's
    // choosing.
    if (!PrepareKnots(*knots, order))
      return nullptr;
    nurbs = std::make_unique<GkNurbs3D>();
    if (!nurbs->Init(order, false, points, weightsFor(points.Count(), weights), *knots, ncf_Unspecified))
      return nullptr;
  } else {
    // Without knots the kernel derives them from the points, and the weights are not used.
    nurbs.reset(GkNurbs3D::Create(order, points, closed));
    if (!nurbs)
      return nullptr;
  }
  nurbs->UnClamped(closed, false);
  // Brings the parameter range to 0..1 whatever the knots were; the shape stays the same.
  nurbs->SetLimitParam(0, 1);
  return nurbs.release();
}

// The flat counterpart of CreateNurbs3DUsingControlPoints, without its special case for three
// points.
GkCurve* OdDb3dCurve_Dumper::CreateNurbs2DUsingControlPoints(const SArray<GkCartPoint>& points, bool closed,
                                                             int order, const SArray<double>* weights,
                                                             SArray<double>* knots) {
  if (order < kQuadratic || points.Count() < 2)
    return new GkPolyline(points, closed);
  std::unique_ptr<GkNurbs> nurbs;
  if (haveKnots(knots)) {
    if (!PrepareKnots(*knots, order))
      return nullptr;
    nurbs = std::make_unique<GkNurbs>();
    // A refused initialisation leaves no curve, as in space.
    if (!nurbs->Init(order, false, points, weightsFor(points.Count(), weights), *knots, ncf_Unspecified))
      return nullptr;
  } else {
    nurbs.reset(GkNurbs::Create(order, points, closed));
    if (!nurbs)
      return nullptr;
  }
  nurbs->UnClamped(closed);
  nurbs->SetLimitParam(0, 1);
  return nurbs.release();
}

GkCurve3D* OdDb3dCurve_Dumper::CreateNurbs3DUsingFitPoints(const SArray<GkCartPoint3D>& points, bool closed,
                                                           int order, GkeSplineParamType paramType,
                                                           SArray<double>* knots) {
  if (order < kQuadratic)
    return new GkPolyline3D(points, closed);
  // Closed fit points that do not end on the first one run back to it: a
  // closed spline's closing point is its curve's, not a fit point.
  const bool back = closed && points.Count() > 1 && !points[0].IsEqual(points.Last(), Math::lengthEpsilon);
  SArray<double> parameters;
  // The way back adds a parameter interval. The corners (0,0), (1,0), (1,1), (0,1) of a closed
  // square need it; with (0,0) repeated at the end they do not.
  DefineThroughPointsParams(points, paramType, back, parameters);
  GkNurbs3D* nurbs = GkNurbs3D::CreateThrough(order, closed, points, parameters, haveKnots(knots) ? knots : nullptr);
  if (nurbs)
    nurbs->UnClamped(closed, false);
  return nurbs;
}

tvapi::IAPIObjectPtr OdDbSpline_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  tvapi::IAPIObjectPtr made;
  auto* spline = dynamic_cast<OdDbSpline*>(&ent);
  if (PrepareSetToModel(ent, QVGeVector3d(0, 0, 1)) && spline) {
    record(ent, transform, false);
    std::unique_ptr<GkCurve3D> curve;
    try {
      int degree = 0;
      bool rational = false, closed = false, periodic = false;
      QVGePoint3dArray controlPoints;
      QVGeDoubleArray nurbsKnots, nurbsWeights;
      double pointTolerance = 0, knotTolerance = 0;
      spline->getNurbsData(degree, rational, closed, periodic, controlPoints, nurbsKnots, nurbsWeights,
                           pointTolerance, knotTolerance);
      SArray<double> knots(nurbsKnots.size());
      for (double knot : nurbsKnots)
        knots.Add(knot);
      // Fit data comes first. If it cannot be read, has custom parameters or yields no curve,
      // `curve` is still null and the control points below are used.
      if (spline->hasFitData()) {
        QVGePoint3dArray fitPoints;
        int fitDegree = 0;
        double fitTolerance = 0;
        bool tangentsExist = false;
        QVGeVector3d startTangent, endTangent;
        QVGe::GeKnotParameterization knotParam = QVGe::kUndefinedParam;
        if (spline->getFitData(fitPoints, fitDegree, fitTolerance, tangentsExist, startTangent, endTangent,
                               knotParam) == eOk &&
            knotParam != QVGe::kCustomParam) {
          SArray<GkCartPoint3D> points(fitPoints.size());
          for (const QVGePoint3d& p : fitPoints)
            points.Add(libtool->ConvertPoint3D(p, false));
          curve.reset(CreateNurbs3DUsingFitPoints(points, spline->isClosed(), fitDegree + 1,
                                                  GetSplineParamType(knotParam), &knots));
        }
      }
      if (!curve) {
        SArray<GkCartPoint3D> points(controlPoints.size());
        for (const QVGePoint3d& p : controlPoints)
          points.Add(libtool->ConvertPoint3D(p, false));
        SArray<double> weights(nurbsWeights.size());
        for (double w : nurbsWeights)
          weights.Add(w);
        curve.reset(CreateNurbs3DUsingControlPoints(points, closed, degree + 1, &weights, &knots));
      }
    } catch (const std::exception&) {
      // An exception from reading or building ends in no curve, so nothing half made is stored and
      // EndSetToModel still runs.
      curve.reset();
    }
    if (curve) {
      // The choice follows the spline's declared type, not the data the curve was built from: one
      // that fell back to its control points may still go through CreateNURBSByPoints.
      if (spline->type() == QVDbSpline::kControlPoints)
        made = libtool->GetMapAndSetToModel2DCurve(*curve, m_id.value, transform, m_bLibtoolStyle);
      else
        made = CreateNURBSByPoints(*curve, transform);
    }
  }
  EndSetToModel(made, ent, true);
  return made;
}

tvapi::IAPIObjectPtr OdDbSpline_Dumper::CreateNURBSByPoints(const GkCurve3D& curve, bool transform) {
  if (!libtool)
    return nullptr;
  std::unique_ptr<GkCurve> flat(libtool->GetMapCurve3D(curve, transform));
  if (!flat || SLWrapperLT::IsDegenerate(flat.get()))
    return nullptr;
  WsStyleId style = m_id;
  // Style numbers up to the limit are used as they are; higher ones are converted, and then just
  // when the library's styles are in use.
  if (IsLibtoolStyle() && m_id.value > kLastSystemStyle)
    style = api_core::ConvertCurveStyle(m_id.value, true);
  std::unique_ptr<TaCurve> first(CreateCurveAndDeleteMathCurve(flat.release(), style, 0, true, 0, false, nullptr));
  if (!first || first->IsEmpty())
    return nullptr;
  // Works on a duplicate of the first curve's geometry, because `first` must stay whole as the
  // fallback if this one is null or empty.
  std::unique_ptr<TaCurve> second(
      ::CreateNURBSByPoints(first->GetCurve()->Duplicate(), style, 0, kReapproximation, kReapproximationStep));
  if (second && second->IsEmpty())
    second.reset();
  // Without a document the store takes nothing: what is made stays ours.
  if (!TAPILoader::instance()->GetDocument())
    return nullptr;
  // Ownership is released after the document test, so an early return frees both curves. Whichever
  // is not chosen is freed at the end of the method.
  TaCurve* chosen = second ? second.release() : first.release();
  return tvapi::IAPIObjectPtr(SLWrapperLT::StoreSimpleObject(chosen));
}
