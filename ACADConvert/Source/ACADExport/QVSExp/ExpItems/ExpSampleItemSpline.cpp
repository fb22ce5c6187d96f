/*
 * Writes free-form curves as spline entities, either from control points, knots and weights or
 * from points the curve passes through. A Bézier curve is converted by the kernel to NURBS form
 * and read by NurbsParms; other curves report their own data, and those defined by points take the
 * fit-point route first. Both Write methods check the data before creating the spline and append
 * it last. The control-point routes meet in SetNurbsData, which may fall back to an open curve.
 * Coordinates are flattened to z = 0 throughout.
 */
#include "ExpSampleItemSpline.h"

#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdError.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/Math.h>
#include <tarven/ApiCore.h>
#include <tarven/Core2D.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// The object's 2D-model descriptor, none for other kinds of descriptor.
LtDescriptor* objectDescriptor(const tvapi::IAPIObjectPtr& object) {
  LtDescriptor* descriptor = object ? LibCECoreFunc::GetObjectDescriptor(object) : nullptr;
  return descriptor && descriptor->GetDescrType() == dtObject2D ? descriptor : nullptr;
}

// For an inner item the matrix uses the parameter set without the sheet, otherwise the one with
// it. Without a descriptor the matrix is returned as its constructor left it.
GkMatrix pointMatrix(LtDescriptor* descriptor, bool inner) {
  GkMatrix matrix;
  if (descriptor)
    LibCECoreFunc::GetRecalculationMatrix(*descriptor, inner ? tvapi::tvAllParam : tvapi::tvSheetAllParam, matrix);
  return matrix;
}

}  // namespace

namespace ExpSpline {

// The reference follows each weight that lies within tolerance, so a slow drift in small steps
// still counts as non-rational. A weight that differs does not become the reference. The result is
// never reset, so `all` changes only how far the scan goes, not the answer. No weights means not
// rational.
bool IsRational(const std::vector<double>& weights, bool all) {
  bool rational = false;
  double reference = weights.empty() ? 1.0 : weights.front();
  for (double weight : weights) {
    if (std::fabs(weight - reference) > Math::LengthEps) {
      rational = true;
      if (!all)
        break;
    } else {
      reference = weight;
    }
  }
  return rational;
}

// The number of knots is kept, which the count rule depends on: 0, 0, 1, 0.5, 2 becomes 0, 0, 1,
// 1, 2. The lowest double as the starting value lets the first knot through unchanged.
std::vector<double> NonDecreasingKnots(const std::vector<double>& knots) {
  std::vector<double> written;
  double previous = -std::numeric_limits<double>::max();
  for (double knot : knots) {
    previous = knot < previous ? previous : knot;
    written.push_back(previous);
  }
  return written;
}

void SetNurbsData(OdDbSpline& spline, int degree, bool rational, bool closed, bool periodic,
                  const QVGePoint3dArray& points, const QVGeDoubleArray& knots, const QVGeDoubleArray& weights) {
  try {
    spline.setNurbsData(degree, rational, closed, periodic, points, knots, weights, 0, 0);
  } catch (const OdError&) {
    // An open curve has no simpler form to retry, so its error goes on to the caller. An error
    // from the second attempt below is not caught either.
    if (!closed && !periodic)
      throw;
    // The engine closes a curve whose ends do not meet only from the third
    // degree on: the curve is kept open rather than lost.
    spline.setNurbsData(degree, rational, false, false, points, knots, weights, 0, 0);
  }
}

bool CountsFit(std::size_t points, std::size_t weights, std::size_t knots, std::ptrdiff_t order) {
  // The engine would refuse other counts silently and keep an empty spline.
  return order >= 2 && points >= std::size_t(order) && weights == points && knots == points + std::size_t(order);
}

bool NurbsParms(GkNurbs* pNurbs, LtDescriptor* ltDescr, bool inner, std::ptrdiff_t& degree, bool& bRational,
                bool& bClosed, bool& bPeriodic, QVGeDoubleArray& knots, QVGeDoubleArray& weights,
                QVGePoint3dArray& controlPoints) {
  if (!pNurbs || !ltDescr)
    return false;
  // This has to come before anything is read, because it can change the knots and points collected
  // below.
  if (pNurbs->IsClosed() && pNurbs->IsPeriodic())
    pNurbs->UnClamped(false);
  degree = pNurbs->GetOrder() - 1;
  bClosed = pNurbs->IsClosed();
  bPeriodic = pNurbs->IsPeriodic();
  SArray<double> values;
  pNurbs->GetKnots(values);
  knots.clear();
  for (double knot : values)
    knots.push_back(knot);
  const SArray<GkCartPoint>& points = pNurbs->GetPoints();
  SArray<double> pointWeights;
  pNurbs->GetWeightVector().GetWeights(pointWeights);
  // On failure here the degree, the flags and the knots have already been overwritten, so a caller
  // must not use the outputs after false.
  if (points.Count() < 3 || !CountsFit(points.Count(), pointWeights.Count(), values.Count(), degree + 1))
    return false;
  const GkMatrix matrix = pointMatrix(ltDescr, inner);
  controlPoints.clear();
  weights.clear();
  std::vector<double> all;
  for (std::size_t i = 0; i < points.Count(); ++i) {
    GkCartPoint point = points[i];
    matrix.Transform(point);
    controlPoints.push_back(QVGePoint3d(point.x, point.y, 0));
    weights.push_back(pointWeights[i]);
    all.push_back(pointWeights[i]);
  }
  // Rationality is judged on a plain vector copy, since IsRational does not take the engine's
  // array type.
  bRational = IsRational(all, true);
  return true;
}

}  // namespace ExpSpline

// ------------------------------------------------------------ Bézier curves

bool ExpSampleItemBezier::GetParms(GkNurbs* pNurbs, LtDescriptor* ltDescr, int& degree, bool& bRational,
                                   bool& bClosed, bool& bPeriodic, QVGeDoubleArray& knots, QVGeDoubleArray& weights,
                                   QVGePoint3dArray& controlPoints) const {
  // The shared function works with a wider integer, so the degree goes through a local and is
  // narrowed afterwards. If the curve or descriptor is null, the caller's value comes back
  // unchanged.
  std::ptrdiff_t wide = degree;
  const bool done = ExpSpline::NurbsParms(pNurbs, ltDescr, m_bInner, wide, bRational, bClosed, bPeriodic, knots,
                                          weights, controlPoints);
  degree = int(wide);
  return done;
}

bool ExpSampleItemBezier::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  LtDescriptor* descriptor = objectDescriptor(m_obj);
  auto* curve = descriptor ? dynamic_cast<TaCurve*>(descriptor->GetMdViewObj()) : nullptr;
  const auto* bezier = curve ? dynamic_cast<const GkBezier*>(curve->GetCurve()) : nullptr;
  if (!bezier || !pOuterBlock)
    return false;
  // The style is read now, while the curve from the descriptor is still valid; GetParms below uses
  // the descriptor again.
  const int style = api_core::ConvertLbStyle(curve->GetStyle());
  GkNurbsParameters parameters;
  parameters.precision = 1e-6;
  parameters.deviation = 4 * Math::PI * 1e-7;
  parameters.degree = 4;
  parameters.pointCount = 0;
  parameters.regionStart = 0;
  parameters.regionEnd = 1;
  parameters.knots = nullptr;
  parameters.approximate = false;
  // The view object lasts only until the descriptor is asked again.
  std::unique_ptr<GkNurbs> nurbs(bezier->NurbsCurve(&parameters));
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  QVGeDoubleArray knots, weights;
  QVGePoint3dArray points;
  // Every reason to give up over the data is settled before the spline exists.
  if (!GetParms(nurbs.get(), descriptor, degree, rational, closed, periodic, knots, weights, points))
    return false;
  OdDbSplinePtr spline = CreateStyledSpline(pDb, style);
  if (!spline)
    return false;
  OdDbEntityPtr entity(spline.get());
  ExpSpline::SetNurbsData(*spline, degree, rational, closed, periodic, points, knots, weights);
  return pOuterBlock->appendOdDbEntity(entity.get()).isValid();
}

// ------------------------------------------------------------ NURBS curves

bool ExpSampleItemNURBS::FitDataOf(int degree, QVGePoint3dArray& points, QVGeVector3d& start,
                                   QVGeVector3d& end) const {
  // Taken before the descriptor is asked again, which ends the view object.
  std::vector<GkCartPoint> defining;
  std::unique_ptr<GkCurve> kernel;
  if (const MdGeoPolyCurve* curve = TarvenObject_cast<MdGeoPolyCurve>(tvapi::ITarvenAPIObjectPtr(m_obj))) {
    defining = curve->GetDefiningPoints();
    // The kernel curve is duplicated because its derivatives are needed after the matrix has been
    // fetched through the descriptor.
    if (curve->GetCurve())
      kernel.reset(curve->GetCurve()->Duplicate());
  }
  // The degree passed in is really the order, one more than the spline's degree, so 2 is the
  // smallest usable value and stands for a straight-line degree of 1.
  if (defining.empty() || !kernel || degree < 2)
    return false;
  const GkMatrix matrix = pointMatrix(objectDescriptor(m_obj), m_bInner);
  points.clear();
  for (GkCartPoint point : defining) {
    matrix.Transform(point);
    points.push_back(QVGePoint3d(point.x, point.y, 0));
  }
  // A closed curve must end where it began, so the first point is repeated: three defining points
  // give four fit points.
  if (kernel->IsClosed())
    points.push_back(points.first());
  const auto unit = [](GkVector v) {
    const double length = v.Length();
    // A vector of practically no length is left as it is, which avoids dividing by zero.
    if (length >= 1e-30 && std::fabs(length - 1) > 1e-30)
      v = GkVector(v.x / length, v.y / length);
    return QVGeVector3d(v.x, v.y, 0);
  };
  start = unit(kernel->FirstDer(kernel->GetTMin()));
  end = unit(kernel->FirstDer(kernel->GetTMax()));
  return true;
}

// Gathers the fit data itself, although Write has already done so to choose the route; the spline
// is touched only after that succeeds. The order is reduced by one to give the degree, and 1e-9 is
// the fit tolerance.
bool ExpSampleItemNURBS::ProcessedByPoints(OdDbSplinePtr pSpline, int degree) {
  QVGePoint3dArray points;
  QVGeVector3d start, end;
  if (!pSpline || !FitDataOf(degree, points, start, end))
    return false;
  pSpline->setFitData(points, degree - 1, 1e-9, start, end, QVGe::kCustomParam);
  pSpline->setType(QVDbSpline::kFitPoints);
  return true;
}

bool ExpSampleItemNURBS::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  tvapi::IDrawingObjectPtr object{m_obj};
  tvapi::ICurve2DPtr curve{m_obj};
  tvapi::INurbsCurvePtr styled{m_obj};
  if (!object || !curve || !pOuterBlock)
    return false;
  const int kind = object->GetDrawingObjectType();
  // The style comes from the NURBS interface where the object offers it; otherwise the held
  // curve's own style is converted, and 0 remains if there is neither.
  int style = styled ? styled->GetStyle() : 0;
  if (const TaCurve* held = TarvenObject_cast<TaCurve>(tvapi::ITarvenAPIObjectPtr(m_obj)); held && !styled)
    style = api_core::ConvertLbStyle(held->GetStyle());
  const bool closed = curve->IsClosed();
  int degree = 0;
  std::vector<double> flat, pointWeights, knots;
  double tMin = 0, tMax = 0;
  if (!curve->GetNurbsData(0, degree, flat, pointWeights, knots, tMin, tMax))
    return false;
  // The coordinates come as one flat list of x, y pairs, so 8 numbers are 4 points.
  const std::size_t n = flat.size() / 2;
  if (n < 2)
    return false;
  // Decided before the spline is made: one never appended stays behind.
  QVGePoint3dArray fitPoints;
  QVGeVector3d startTangent, endTangent;
  const bool byPoints =
      kind == tvapi::tvDrNurbsByPoints && FitDataOf(degree, fitPoints, startTangent, endTangent);
  // What the host reports is not checked there: counts that do not fit
  // would leave an empty spline in the drawing.
  if (!byPoints && (flat.size() % 2 != 0 || !ExpSpline::CountsFit(n, pointWeights.size(), knots.size(), degree)))
    return false;
  OdDbSplinePtr spline = CreateStyledSpline(pDb, style);
  if (!spline)
    return false;
  OdDbEntityPtr entity(spline.get());
  if (!byPoints || !ProcessedByPoints(spline, degree)) {
    const bool rational = ExpSpline::IsRational(pointWeights, false);
    QVGeDoubleArray writtenKnots, weights;
    for (double knot : ExpSpline::NonDecreasingKnots(knots))
      writtenKnots.push_back(knot);
    LtDescriptor* descriptor = objectDescriptor(m_obj);
    MdViewEditor* editor = descriptor ? descriptor->GetView() : nullptr;
    const tvapi::IViewPtr view = editor ? editor->GetApiView() : nullptr;
    QVGePoint3dArray points;
    for (std::size_t k = 0; k < n; ++k) {
      double x = 0, y = 0;
      if (!LibFunc::GetPointFromArray(flat, unsigned(k), x, y))
        continue;
      // Points of a curve in a view are shifted by the view's breaks; without a view they are
      // written as reported.
      if (view)
        view->ConvertPointByBreaks(x, y);
      points.push_back(QVGePoint3d(x, y, 0));
      weights.push_back(pointWeights[k]);
    }
    // One flag serves for both closed and periodic, so a closed curve is first offered to the
    // engine as periodic too.
    ExpSpline::SetNurbsData(*spline, degree - 1, rational, closed, closed, points, writtenKnots, weights);
  }
  return pOuterBlock->appendOdDbEntity(entity.get()).isValid();
}
