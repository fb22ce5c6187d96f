/*
 * Keeps a spline that can be described by fit points or by control points, knots and weights, and
 * moves it between memory, DWG, DXF and XML. The geometry lives in the QVGeNurbCurve3d base;
 * beside it stand flags, a knot parameterization, a control point tolerance and a cached planarity
 * with its normal. The edits of the geometry drop that cache through invalidateFlags, and the next
 * planarity query computes it again. Writers choose between fit and control data from the
 * parameterization and the number of fit points, and readers must come to the same choice. The DWG
 * and DXF readers gather a record into locals, hand them to setData at once, and only then apply
 * the parameterization, build fit data or close the curve.
 */
#include "Curves/DbSplineImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbSpline.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Ge/GeCalculatePlane.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Curves/DbNurbsUtils.h"
#include "Database/DatabaseImpl.h"
#include "Dwg/RecordStreams.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbSpline";
constexpr wchar_t kXmlName[] = L"QvDbSpline";
// Up to this version dxfOutFields writes nothing at all for a spline and still reports success.
constexpr int kLastVersionWithoutSplines = 16;
// From AC1027 on the record carries its flags and knot parameterization.
constexpr int kFirstFlaggedVersion = 30;
// Decides the knot tolerance a DWG read starts with: 1e-9 from this version on, 1e-10 before it.
constexpr int kFirstFineKnotVersion = 32;
constexpr int kPrecision = 16;
// The scenario tells a DWG reader which of two layouts follows. Records with flags are written
// with the control value whatever they hold, because their reader works the scenario out from the
// flags and the parameterization.
constexpr int kScenarioControl = 1;
constexpr int kScenarioFit = 2;
// The gap below which isClosedSpline takes the two ends for one point. getNurbsData measures the
// same gap against the control point tolerance instead, so the two can disagree.
constexpr double kClosedDistance = 1e-6;
// Fit points nearer than this to the last one kept are dropped on reading, so two neighbours never
// coincide in what setData gets.
constexpr double kDuplicateFitDistance = 1e-10;
constexpr double kFitStepLimit = 1e16;
constexpr double kFitRangeLimit = 1e31;
constexpr double kDxfTolerance = 1e-7;
// The least bits a bit-stream double and point take.
constexpr unsigned kDoubleBits = 2;
// A point is three doubles, hence 3 * 2 = 6 bits. The figure is a lower bound used to refuse
// impossible counts, not the real size of a point.
constexpr unsigned kPointBits = 6;

// Bits of DXF group 70. A closed planar spline fitted with the chord parameterization shows 1 + 8
// + 1024 + 32 = 1065.
constexpr unsigned short kDxfClosed = 1;
constexpr unsigned short kDxfPeriodic = 2;
constexpr unsigned short kDxfRational = 4;
constexpr unsigned short kDxfPlanar = 8;
constexpr unsigned short kDxfLinear = 16;
constexpr unsigned short kDxfFitMethod = 1024;

// Pairs a parameterization with its bit in group 70. The table also serves as the list of known
// values: a number read from a record is matched against it before it is used as the enumeration.
struct ParamBit {
  QVGe::GeKnotParameterization param;
  unsigned short bit;
};
// The order matters to dxfInFields, which stops at the first bit it finds: a value with both 32
// and 128 set reads as the chord parameterization.
constexpr ParamBit kParamBits[] = {
    {QVGe::kChordParam, 32},   {QVGe::kSqrtChordParam, 64}, {QVGe::kUniformParam, 128},
    {QVGe::kCustomParam, 256}, {QVGe::kUndefinedParam, 512},
};

// The fit method and the parameterization as group 70 shows them: 0 for a
// spline of control data.
unsigned shownMethod(std::uint32_t flags, std::uint32_t knotParam, int fitCount) {
  // Without the fit method flag, two or more fit points of a parameterization other than custom
  // still count as fitted. Flags of 0 with the chord parameterization give 1024 + 32 = 1056 for
  // five fit points, but 0 for one.
  if ((flags & QVDbSplineImpl::kFitMethod) == 0 && (fitCount < 2 || knotParam == QVGe::kCustomParam))
    return 0;
  // A parameterization missing from the table adds no bit, so the fit method then shows alone as
  // 1024.
  unsigned shown = kDxfFitMethod;
  for (const ParamBit& known : kParamBits)
    if (known.param == knotParam)
      shown |= known.bit;
  return shown;
}

// DWG records have no field for an absent tangent; a zero vector stands for it, and this test
// turns it back into "not defined".
bool isDefined(const QVGeVector3d& tangent) { return !tangent.isZeroLength(QVGeContext::gTol); }

// Appends `point` unless it repeats the last one; false for one too far off.
bool appendFitPoint(QVGePoint3dArray& points, const QVGePoint3d& point) {
  // The first point has no predecessor and is taken without a check.
  if (!points.empty()) {
    const double step = points.last().distanceTo(point);
    // A repeated point is skipped but counts as success, so the read goes on and may end with
    // fewer points than the record announced. The distance is taken from the last point kept, not
    // from the last one read.
    if (step < kDuplicateFitDistance)
      return true;
    if (step > kFitStepLimit)
      return false;
  }
  points.push_back(point);
  return true;
}

}  // namespace

// A new spline is a valid curve from the start: the unit segment along X, fitted through two
// points with both end tangents along it.
QVDbSplineImpl::QVDbSplineImpl() {
  QVGePoint3dArray points;
  points.push_back(QVGePoint3d(0.0, 0.0, 0.0));
  points.push_back(QVGePoint3d(1.0, 0.0, 0.0));
  const QVGeVector3d tangent(1.0, 0.0, 0.0);
  QVGeNurbCurve3d::setFitData(points, tangent, tangent, QVGeContext::gTol);
}

QVDbSplineImpl::~QVDbSplineImpl() = default;

// The cast gives null when the implementation behind the object is not a spline, so a caller that
// is unsure of the type has to check.
QVDbSplineImpl* QVDbSplineImpl::getImpl(const QVDbSpline* spline) {
  return dynamic_cast<QVDbSplineImpl*>(QVDbObjectImpl::getImpl(spline));
}

// The curve's assignment copies the base geometry only, so the members of this class follow one by
// one; a new member has to be added here or copies lose it. A source that is no spline leaves this
// part untouched.
void QVDbSplineImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbCurveImpl::deepCopy(source);
  if (const auto* spline = dynamic_cast<const QVDbSplineImpl*>(source)) {
    QVGeNurbCurve3d::operator=(*spline);
    // The cached planarity and m_normal must travel together with the geometry, since a planarity
    // already computed is not computed again.
    m_planarity = spline->m_planarity;
    m_flags = spline->m_flags;
    m_knotParam = spline->m_knotParam;
    m_controlPointTolerance = spline->m_controlPointTolerance;
    m_normal = spline->m_normal;
  }
}

// ============================================================ queries

bool QVDbSplineImpl::isClosedSpline(const QVGeTol&) const {
  QVGePoint3d first;
  QVGePoint3d last;
  // Fit points, when there are any, decide over control points. Ends 5e-7 apart count as closed,
  // ends 2e-6 apart do not; a spline with neither kind of point is open.
  const int fitCount = numFitPoints();
  if (fitCount > 0) {
    // Closed fit data do not repeat their first point: their curve closes.
    if (isPeriodic())
      return true;
    getFitPointAt(0, first);
    getFitPointAt(fitCount - 1, last);
  } else if (numControlPoints() > 0) {
    first = controlPointAt(0);
    last = controlPointAt(numControlPoints() - 1);
  } else {
    return false;
  }
  return first.distanceTo(last) < kClosedDistance;
}

// Makes the fitted curve periodic while its fit data stay as they were read. The definition comes
// from makeClosedFit, the fit points, tangents and tolerance from the state taken before.
void QVDbSplineImpl::closeFitData() {
  // This has to be taken before makeClosedFit, which changes the very values that are put back
  // below.
  const QVGeNurbCurve3d::State held = state();
  if (!makeClosedFit())
    return;
  // The curve's closing appends the first point to its fit points and
  // drops their tolerance and tangents: a save would write one point more
  // than the record held, and no tolerance.
  QVGeNurbCurve3d::State closed = state();
  // The fields not named here, such as knots, control points and the periodic mark, keep what the
  // closing gave them.
  closed.fitPoints = held.fitPoints;
  closed.startTangent = held.startTangent;
  closed.endTangent = held.endTangent;
  closed.startTangentDefined = held.startTangentDefined;
  closed.endTangentDefined = held.endTangentDefined;
  closed.fitTol = held.fitTol;
  setState(closed);
}

// The base call also delivers the length of the period, which is not needed here.
bool QVDbSplineImpl::isPeriodic() const {
  double period = 0.0;
  return QVGeNurbCurve3d::isPeriodic(period);
}

// One fit point gives no curve to fit, so two are the least that count as fit data.
bool QVDbSplineImpl::hasFitData() const { return numFitPoints() >= 2; }

// Fills the cache on the first query after a change. It is const yet writes members, so even a
// plain query changes the object.
void QVDbSplineImpl::checkPlanarAndLinearFlags() const {
  if (m_planarity != kNotComputed)
    return;
  QVGeVector3d normal;
  m_planarity = computedPlanarity(normal);
  // The normal is replaced for a planar spline only. A straight one lies in many planes, and one
  // that is not planar has none, so both keep the normal held before.
  if (m_planarity == kPlanar)
    m_normal = normal;
}

// Works from the points that define the spline and stores nothing itself; planeNormal is written
// only when the result is kPlanar, so callers can preset it for the other cases.
std::uint8_t QVDbSplineImpl::computedPlanarity(QVGeVector3d& planeNormal) const {
  QVGePoint3dArray points;
  const int fitCount = numFitPoints();
  if (fitCount > 0) {
    for (int i = 0; i < fitCount; ++i) {
      QVGePoint3d point;
      getFitPointAt(i, point);
      points.push_back(point);
    }
    QVGeVector3d start;
    QVGeVector3d end;
    getFitTangents(start, end);
    // A tangent can bend the curve out of the line or plane of its fit points, so its tip joins
    // them. Fit points (0,0,0) and (1,0,0) alone are linear; a start tangent (0,1,0) adds the
    // point (0,1,0) and makes them planar.
    if (isDefined(end))
      points.push_back(points[static_cast<unsigned>(fitCount - 1)] + end);
    if (isDefined(start))
      points.push_back(points[0] + start);
  } else {
    for (int i = 0; i < numControlPoints(); ++i)
      points.push_back(controlPointAt(i));
  }
  QVGeVector3d normal;
  const QVGe::ErrorCondition result = geCalculateNormal(points, &normal, QVGeContext::gTol);
  if (result == QVGe::kOk) {
    // The points may yield either side of their plane. For the XY plane the normal is turned to
    // +Z; other normals stay as computed.
    planeNormal = normal.isEqualTo(QVGeVector3d(0.0, 0.0, -1.0), QVGeContext::gTol) ? QVGeVector3d(0.0, 0.0, 1.0)
                                                                                    : normal;
    return kPlanar;
  }
  // What is neither planar nor reported as not coplanar counts as linear, which takes in the other
  // error results of the calculation.
  return result == QVGe::kPointsNotCoplanar ? kNotPlanar : kLinear;
}

// A straight spline counts as planar too, so dxfFlags sets both bits for it, 8 + 16 = 24.
bool QVDbSplineImpl::isPlanar() const {
  checkPlanarAndLinearFlags();
  return m_planarity == kPlanar || m_planarity == kLinear;
}

bool QVDbSplineImpl::isLinear() const {
  checkPlanarAndLinearFlags();
  return m_planarity == kLinear;
}

QVGeVector3d QVDbSplineImpl::getNormal() const {
  // The check comes first because it may replace m_normal. For a spline that is straight or not
  // planar the value returned is the one held before.
  checkPlanarAndLinearFlags();
  return m_normal;
}

// Without control points there is no curve to evaluate; the caller's point is then left unchanged.
QVDB::ErrorStatus QVDbSplineImpl::getStartPoint(QVGePoint3d& point) const {
  if (numControlPoints() == 0)
    return QVDB::eDegenerateGeometry;
  point = startPoint();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSplineImpl::getEndPoint(QVGePoint3d& point) const {
  if (numControlPoints() == 0)
    return QVDB::eDegenerateGeometry;
  point = endPoint();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSplineImpl::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                               QVGePoint3dArray& controlPoints, QVGeKnotVector& knots,
                                               QVGeDoubleArray& weights, double& controlPointTolerance) const {
  // These are the data of the definition, so a spline made from fit points is reported by the
  // control points its fit leads to.
  getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
  // Closed is judged by the spline's own tolerance, and the gap must be strictly smaller. Ends
  // 1e-5 apart are closed here under a tolerance of 1e-4, while isClosedSpline measures against
  // 1e-6.
  closed = !controlPoints.empty() &&
           controlPoints.last().distanceTo(controlPoints[0]) < m_controlPointTolerance;
  controlPointTolerance = m_controlPointTolerance;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSplineImpl::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                               QVGePoint3dArray& controlPoints, QVGeDoubleArray& knots,
                                               QVGeDoubleArray& weights, double& controlPointTolerance,
                                               double& knotTolerance) const {
  // Splits the knot vector of the other overload into plain values and their tolerance.
  QVGeKnotVector vector;
  getNurbsData(degree, rational, closed, periodic, controlPoints, vector, weights, controlPointTolerance);
  knotTolerance = vector.tolerance();
  knots = vector.values();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSplineImpl::getFitData(QVGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                                             bool& tangentsExist, QVGeVector3d& startTangent,
                                             QVGeVector3d& endTangent) const {
  // The output arguments are untouched when there are no fit points.
  if (numFitPoints() == 0)
    return QVDB::eGeneralModelingFailure;
  QVGeTol tolerance;
  QVGe::GeKnotParameterization param = QVGe::kChordParam;
  QVGeNurbCurve3d::getFitData(fitPoints, tolerance, tangentsExist, startTangent, endTangent, param);
  bool startDefined = false;
  bool endDefined = false;
  // The base call gives one answer for both tangents. This second call tells them apart and
  // overwrites them, and tangentsExist becomes true as soon as one of the two is defined.
  getFitTangents(startTangent, endTangent, startDefined, endDefined);
  tangentsExist = startDefined || endDefined;
  // Fit data are reported as cubic, whatever degree the curve itself holds.
  degree = 3;
  fitTolerance = tolerance.equalPoint();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSplineImpl::getFitData(QVGePoint3dArray& fitPoints, bool& tangentsExist,
                                             QVGeVector3d& startTangent, QVGeVector3d& endTangent,
                                             QVGe::GeKnotParameterization& knotParam, int& degree,
                                             QVGeTol& fitTolerance) const {
  double pointTolerance = 0.0;
  const QVDB::ErrorStatus status =
      getFitData(fitPoints, degree, pointTolerance, tangentsExist, startTangent, endTangent);
  if (status != QVDB::eOk)
    return status;
  // The other overload gives the point tolerance alone; this one needs the vector tolerance as
  // well.
  getFitTolerance(fitTolerance);
  // m_knotParam can come straight from a record and hold any number. One that is not in the table
  // is reported as undefined instead of being cast.
  knotParam = QVGe::kUndefinedParam;
  for (const ParamBit& known : kParamBits)
    if (known.param == m_knotParam)
      knotParam = known.param;
  return QVDB::eOk;
}

// ============================================================ edits

QVDB::ErrorStatus QVDbSplineImpl::setFitData(const QVGePoint3dArray& fitPoints, int degree, double fitTolerance,
                                             const QVGeVector3d& startTangent, const QVGeVector3d& endTangent) {
  // All points are checked before the curve is touched, so a refused call leaves the spline as it
  // was. Points beyond 1e31 from the origin, or more than 1e16 from their predecessor, are
  // refused.
  for (unsigned i = 0; i < fitPoints.size(); ++i) {
    if (fitPoints[i].distanceTo(QVGePoint3d(0.0, 0.0, 0.0)) > kFitRangeLimit)
      return QVDB::eGeneralModelingFailure;
    if (i > 0 && fitPoints[i].distanceTo(fitPoints[i - 1]) > kFitStepLimit)
      return QVDB::eGeneralModelingFailure;
  }
  QVGeNurbCurve3d::setFitData(degree, fitPoints, QVGeTol(fitTolerance, fitTolerance));
  // The spline becomes one of the fit method. If the points given leave one fit point or none,
  // buildFitData is asked to supply them.
  if ((m_flags & kFitMethod) == 0) {
    m_flags |= kFitMethod;
    if (numFitPoints() <= 1)
      buildFitData();
  }
  // The base setFitData above takes no tangents, so they follow in a call of their own; a zero
  // vector means that end has none.
  setFitTangents(startTangent, endTangent, isDefined(startTangent), isDefined(endTangent));
  invalidateFlags();
  return QVDB::eOk;
}

// Runs the other overload first and stops at its error, so a parameterization is never applied to
// points that were refused.
QVDB::ErrorStatus QVDbSplineImpl::setFitData(const QVGePoint3dArray& fitPoints, const QVGeVector3d& startTangent,
                                             const QVGeVector3d& endTangent, QVGe::GeKnotParameterization knotParam,
                                             int degree, double fitTolerance) {
  const QVDB::ErrorStatus status = setFitData(fitPoints, degree, fitTolerance, startTangent, endTangent);
  if (status != QVDB::eOk)
    return status;
  setFitKnotParameterization(knotParam);
  // The member is recorded only when there are fit points for it to describe. It also steers
  // saving: with kCustomParam writesFitData is false, and the newer records then get control data.
  if (numFitPoints() > 0)
    m_knotParam = knotParam;
  return QVDB::eOk;
}

// Turns the spline into one of control data. If setData refuses the input, the tolerance, the
// flags and the cached planarity keep their old values.
QVDB::ErrorStatus QVDbSplineImpl::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                               const QVGePoint3dArray& controlPoints, const QVGeDoubleArray& knots,
                                               const QVGeDoubleArray& weights, double controlPointTolerance,
                                               double knotTolerance) {
  const QVGeKnotVector vector(knots, knotTolerance);
  // An empty weight array tells the curve it is not rational, so weights passed along with
  // rational == false have no effect.
  if (!setData(degree, vector, controlPoints, rational ? weights : QVGeDoubleArray(), periodic))
    return QVDB::eInvalidInput;
  m_controlPointTolerance = controlPointTolerance;
  m_flags &= ~kFitMethod;
  invalidateFlags();
  // Periodic goes into setData with the definition, but closing is a separate step that needs the
  // curve already in place.
  if (closed)
    makeClosed();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSplineImpl::setControlPointAt(int index, const QVGePoint3d& point) {
  QVGeNurbCurve3d::setControlPointAt(index, point);
  // A control point moved by hand no longer follows from the fit points, so the spline goes over
  // to control data (type 1).
  setType(1);
  invalidateFlags();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSplineImpl::setFitPointAt(int index, const QVGePoint3d& point) {
  // The cached planarity is dropped only when the curve accepted the point; the status returned is
  // eOk either way.
  if (QVGeNurbCurve3d::setFitPointAt(index, point))
    invalidateFlags();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSplineImpl::setType(int type) {
  // The parameter hides the method of the same name, so the this-> is needed to ask for the
  // current type.
  if (type == this->type())
    return QVDB::eOk;
  // Type 0 is the fit method and type 1 control data. Going to fit may have to create fit points;
  // going back only clears the flag.
  if (type == 0) {
    m_flags |= kFitMethod;
    if (numFitPoints() <= 1)
      buildFitData();
  } else if (type == 1) {
    m_flags &= ~kFitMethod;
  } else {
    throw std::logic_error("Unknown Spline Type");
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSplineImpl::subTransformByImpl(const QVGeMatrix3d& transform) {
  QVGeNurbCurve3d::transformBy(transform);
  // A rotation changes the normal even though the spline stays planar, so the cached pair cannot
  // be kept.
  invalidateFlags();
  return QVDB::eOk;
}

// ============================================================ drawing

bool QVDbSplineImpl::subWorldDraw(QVGiWorldDraw* draw) {
  draw->geometry().nurbs(*this);
  // The frame is drawn after the curve and only when its flag is set.
  if ((m_flags & kShowFrame) != 0)
    drawFrame(draw);
  return true;
}

// Draws the control points alone, without lines between them, and takes them from the definition,
// so a fitted spline shows the points of its fitted curve.
void QVDbSplineImpl::drawFrame(QVGiWorldDraw* draw) const {
  int degree = 0;
  bool rational = false;
  bool closed = false;
  bool periodic = false;
  QVGePoint3dArray points;
  QVGeDoubleArray knots;
  QVGeDoubleArray weights;
  double pointTolerance = 0.0;
  double knotTolerance = 0.0;
  getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTolerance, knotTolerance);
  for (unsigned i = 0; i < points.size(); ++i) {
    // A polyline of two equal points has no length and serves as a dot.
    const QVGePoint3d dot[2] = {points[i], points[i]};
    draw->geometry().polyline(2, dot, nullptr, -1);
  }
}

// Hands the stored parameterization to the curve, which must already have its data. A stored
// number that is not in the table changes nothing.
void QVDbSplineImpl::applyKnotParameterization() {
  for (const ParamBit& known : kParamBits)
    if (known.param == m_knotParam)
      setFitKnotParameterization(known.param);
}

// ============================================================ DWG

bool QVDbSplineImpl::writesFitData() const { return m_knotParam != QVGe::kCustomParam && numFitPoints() >= 2; }

// The fields of the curve base come first in the stream, as dwgOutFields writes them; the spline's
// own part is read only if they were read without error.
QVDB::ErrorStatus QVDbSplineImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  return dwgInFieldsImpl(filer);
}

QVDB::ErrorStatus QVDbSplineImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  return dwgOutFieldsImpl(filer);
}

// Asks the definition rather than the fit data, because the knots of a fitted spline are a result
// of the fit.
double QVDbSplineImpl::knotsTolerance() const { return definition().knots.tolerance(); }

// Gathers the definition in one value, so callers can unpack it by structured binding; the names
// they bind follow the order of the members of Definition.
QVDbSplineImpl::Definition QVDbSplineImpl::definition() const {
  Definition data;
  getDefinitionData(data.degree, data.rational, data.periodic, data.knots, data.points, data.weights);
  return data;
}

namespace {

// The count in front is what readPoints expects; the two must change together.
void writePoints(QVDbDwgFiler* filer, const QVGePoint3dArray& points) {
  filer->WriteInt32(static_cast<int>(points.size()));
  for (const QVGePoint3d& point : points)
    filer->WritePoint3d(point);
}

// A count, then as many values as the record's data can hold.
template <class Array, class Read>
bool readCounted(QVDbDwgFiler* filer, Array& values, unsigned bitsEach, Read read) {
  // The count is checked against the bits left before anything is read. A damaged count of
  // 2,000,000,000 points would need at least 12,000,000,000 bits and is refused at once, hence the
  // 64-bit product. A refusal leaves the array as it was.
  const int count = filer->ReadInt32();
  if (count < 0 || !filer->bitsCover(static_cast<std::uint64_t>(count), bitsEach))
    return false;
  values.clear();
  for (int i = 0; i < count; ++i)
    values.push_back(read());
  return true;
}

bool readPoints(QVDbDwgFiler* filer, QVGePoint3dArray& points) {
  return readCounted(filer, points, kPointBits, [filer] { return filer->ReadPoint3d(); });
}

// The counterpart of readDoubles, in the same layout of a count and then the values.
void writeDoubles(QVDbDwgFiler* filer, const QVGeDoubleArray& values) {
  filer->WriteInt32(static_cast<int>(values.size()));
  for (double value : values)
    filer->WriteDouble(value);
}

bool readDoubles(QVDbDwgFiler* filer, QVGeDoubleArray& values) {
  return readCounted(filer, values, kDoubleBits, [filer] { return filer->ReadDouble(); });
}

}  // namespace

// A file's record holds the fit data or the control data, and tells its
// flags and parameterization by which (before AC1027 not at all); its
// reader takes the knots' tolerance of its version. An image holds the
// spline as it is: both, with what the curve reads them by.
void QVDbSplineImpl::dwgOutImage(QVDbDwgFiler* filer) const {
  // The definition the fit data give is made once, before the image.
  knotsTolerance();
  // The state is taken once, after the definition exists, so the fields below all describe the
  // same moment.
  const QVGeNurbCurve3d::State held = state();
  // The values carry no tags: dwgInImage must read the same fields in the same order and types, so
  // a field added here has to be added there at the same place.
  filer->WriteInt32(static_cast<int>(m_flags));
  filer->WriteInt32(static_cast<int>(m_knotParam));
  filer->WriteUInt8(m_planarity);
  filer->WriteVector3d(m_normal);
  filer->WriteDouble(m_controlPointTolerance);
  filer->WriteInt32(held.degree);
  filer->WriteDouble(held.knots.tolerance());
  writeDoubles(filer, held.knots.values());
  filer->WriteDouble(held.interval.tolerance());
  filer->WriteDouble(held.interval.lowerBound());
  filer->WriteDouble(held.interval.upperBound());
  filer->WriteBool(held.interval.isBoundedBelow());
  filer->WriteBool(held.interval.isBoundedAbove());
  filer->WriteBool(held.periodic);
  writePoints(filer, held.controlPoints);
  writeDoubles(filer, held.weights);
  writePoints(filer, held.fitPoints);
  filer->WriteVector3d(held.startTangent);
  filer->WriteVector3d(held.endTangent);
  filer->WriteBool(held.startTangentDefined);
  filer->WriteBool(held.endTangentDefined);
  filer->WriteDouble(held.fitTol.equalPoint());
  filer->WriteDouble(held.fitTol.equalVector());
  filer->WriteInt32(static_cast<int>(held.knotParam));
}

// Reads into locals and sets the spline only at the end, so an image with an impossible count
// leaves the object as it was.
QVDB::ErrorStatus QVDbSplineImpl::dwgInImage(QVDbDwgFiler* filer) {
  const auto flags = static_cast<std::uint32_t>(filer->ReadInt32());
  const auto knotParam = static_cast<std::uint32_t>(filer->ReadInt32());
  const std::uint8_t planarity = filer->ReadUInt8();
  const QVGeVector3d normal = filer->ReadVector3d();
  const double controlPointTolerance = filer->ReadDouble();
  QVGeNurbCurve3d::State held;
  held.degree = filer->ReadInt32();
  const double knotTolerance = filer->ReadDouble();
  QVGeDoubleArray knots;
  if (!readDoubles(filer, knots))
    return QVDB::eInvalidInput;
  held.knots = QVGeKnotVector(knots, knotTolerance);
  held.interval.setTolerance(filer->ReadDouble());
  held.interval.setLower(filer->ReadDouble());
  held.interval.setUpper(filer->ReadDouble());
  held.interval.setBoundedBelow(filer->ReadBool());
  held.interval.setBoundedAbove(filer->ReadBool());
  held.periodic = filer->ReadBool();
  // The order of these conditions is the order in the stream, and the short circuit stops at the
  // first array that fails.
  if (!readPoints(filer, held.controlPoints) || !readDoubles(filer, held.weights) ||
      !readPoints(filer, held.fitPoints))
    return QVDB::eInvalidInput;
  held.startTangent = filer->ReadVector3d();
  held.endTangent = filer->ReadVector3d();
  held.startTangentDefined = filer->ReadBool();
  held.endTangentDefined = filer->ReadBool();
  // Read in a statement of its own: C++ does not fix the order in which the arguments of one call
  // are evaluated, so two reads in one argument list could swap the tolerances.
  const double pointTolerance = filer->ReadDouble();
  held.fitTol = QVGeTol(pointTolerance, filer->ReadDouble());
  held.knotParam = static_cast<QVGe::GeKnotParameterization>(filer->ReadInt32());
  setState(held);
  m_flags = flags;
  m_knotParam = knotParam;
  // The planarity is restored and not dropped, since the image holds it together with the normal
  // and the points it belongs to.
  m_planarity = planarity;
  m_normal = normal;
  m_controlPointTolerance = controlPointTolerance;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSplineImpl::dwgOutFieldsImpl(QVDbDwgFiler* filer) const {
  // A memory image keeps both descriptions in full and uses none of the version rules below.
  if (filer->isMemoryImage()) {
    dwgOutImage(filer);
    return QVDB::eOk;
  }
  const bool flagged = filer->versionFrom(kFirstFlaggedVersion);
  // Older records have no field for the parameterization, so only chord fits are written as fit
  // data there, and one fit point is enough. With flags, writesFitData asks for two points and a
  // parameterization other than custom.
  const bool fit = flagged ? writesFitData() : numFitPoints() >= 1 && m_knotParam == QVGe::kChordParam;
  filer->WriteInt32(flagged || !fit ? kScenarioControl : kScenarioFit);
  if (flagged) {
    // These two fields are what the reader derives the layout from. Fit data set kFitDataStored
    // with their own parameterization; control data clear the bit and store custom, so the reader
    // takes the same branch as the writer.
    filer->WriteInt32(static_cast<int>(fit ? m_flags | kFitMethod | kFitDataStored : m_flags & ~kFitDataStored));
    filer->WriteInt32(static_cast<int>(fit ? m_knotParam : static_cast<std::uint32_t>(QVGe::kCustomParam)));
  }
  filer->WriteInt32(degree());
  if (fit) {
    QVGeTol tolerance;
    getFitTolerance(tolerance);
    QVGeVector3d start;
    QVGeVector3d end;
    bool startDefined = false;
    bool endDefined = false;
    getFitTangents(start, end, startDefined, endDefined);
    filer->WriteDouble(tolerance.equalPoint());
    // The record has no mark for an undefined tangent, so a zero vector is written, which the
    // reader's isDefined takes as absent.
    filer->WriteVector3d(startDefined ? start : QVGeVector3d());
    filer->WriteVector3d(endDefined ? end : QVGeVector3d());
    const int count = numFitPoints();
    filer->WriteInt32(count);
    for (int i = 0; i < count; ++i) {
      QVGePoint3d point;
      getFitPointAt(i, point);
      filer->WritePoint3d(point);
    }
    return QVDB::eOk;
  }
  // From here on the control layout is written, with both counts ahead of both arrays. A cubic
  // with 4 points has 3 + 4 + 1 = 8 knots, so 8 and 4 go out before any knot or point.
  const auto [degree, rational, periodic, knots, points, weights] = definition();
  filer->WriteBool(rational);
  filer->WriteBool(isClosedSpline());
  filer->WriteBool(periodic);
  filer->WriteDouble(knots.tolerance());
  filer->WriteDouble(m_controlPointTolerance);
  filer->WriteInt32(knots.length());
  filer->WriteInt32(static_cast<int>(points.size()));
  // The same value a second time, but with another role: the reader takes this one as the sign
  // that a weight follows each point.
  filer->WriteBool(rational);
  for (int i = 0; i < knots.length(); ++i)
    filer->WriteDouble(knots[i]);
  for (unsigned i = 0; i < points.size(); ++i) {
    filer->WritePoint3d(points[i]);
    // A rational spline must write a weight for each point, or the reader loses its place; a
    // missing one goes out as the neutral 1.0.
    if (rational)
      filer->WriteDouble(i < weights.size() ? weights[i] : 1.0);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSplineImpl::dwgInFieldsImpl(QVDbDwgFiler* filer) {
  const QVDB::FilerType filerType = filer->filerType();
  // These filers are concerned with object ids, and the spline's own fields hold none, so nothing
  // is read for them.
  if (filerType == QVDB::kIdXlateFiler || filerType == QVDB::kIdFiler || filerType == QVDB::kPurgeFiler)
    return QVDB::eOk;
  if (filer->isMemoryImage())
    return dwgInImage(filer);
  int scenario = filer->ReadInt32();
  // Flags from an earlier read must not survive, as the code below partly adds bits to them.
  m_flags = 0;
  bool closedRequest = false;
  const bool flagged = filer->versionFrom(kFirstFlaggedVersion);
  if (!flagged) {
    // An older record names its layout directly. Fit data leave m_knotParam as it stands, since
    // nothing in the record tells it.
    if (scenario == kScenarioFit)
      m_flags = kFitMethod;
    else
      m_knotParam = QVGe::kCustomParam;
  } else {
    m_flags = static_cast<std::uint32_t>(filer->ReadInt32());
    m_knotParam = static_cast<std::uint32_t>(filer->ReadInt32());
    closedRequest = (m_flags & kClosedFlag) != 0;
    // For newer records the scenario read above is replaced. Both conditions are needed for fit
    // data, matching the two fields that dwgOutFieldsImpl writes for them.
    scenario = m_knotParam != QVGe::kCustomParam && (m_flags & kFitDataStored) != 0 ? kScenarioFit : kScenarioControl;
  }
  const int degree = filer->ReadInt32();
  // This tolerance holds for fit data, whose record has none for knots; control data replace it
  // with their own below.
  QVGeKnotVector knots(filer->versionFrom(kFirstFineKnotVersion) ? 1e-9 : 1e-10);
  QVGeTol fitTolerance;
  getFitTolerance(fitTolerance);
  QVGePoint3dArray points;
  QVGeDoubleArray weights;
  QVGePoint3dArray fitPoints;
  QVGeVector3d start;
  QVGeVector3d end;
  bool periodicRequest = false;
  if (scenario == kScenarioFit) {
    const double tolerance = filer->ReadDouble();
    fitTolerance = QVGeTol(tolerance, tolerance);
    start = filer->ReadVector3d();
    end = filer->ReadVector3d();
    const int count = filer->ReadInt32();
    if (count < 0 || !filer->bitsCover(static_cast<std::uint64_t>(count), kPointBits))
      return QVDB::eInvalidInput;
    // Fit data have no closed field, so the closed flag becomes the request for a periodic curve.
    periodicRequest = closedRequest;
    for (int i = 0; i < count; ++i)
      if (!appendFitPoint(fitPoints, filer->ReadPoint3d()))
        return QVDB::eGeneralModelingFailure;
  } else if (scenario == kScenarioControl) {
    const bool rational = filer->ReadBool();
    const bool closed = filer->ReadBool();
    const bool periodic = filer->ReadBool();
    // The reads follow the layout of the writer: tolerance of the knots, then of the control
    // points, then the two counts.
    knots.setTolerance(filer->ReadDouble());
    m_controlPointTolerance = filer->ReadDouble();
    const int knotCount = filer->ReadInt32();
    const int pointCount = filer->ReadInt32();
    const bool weighted = filer->ReadBool();
    // Both counts are tested before the arrays are sized, so a damaged record cannot ask for an
    // enormous knot vector.
    if (knotCount < 0 || pointCount < 0 ||
        !filer->bitsCover(static_cast<std::uint64_t>(knotCount), kDoubleBits) ||
        !filer->bitsCover(static_cast<std::uint64_t>(pointCount), kPointBits))
      return QVDB::eInvalidInput;
    // The length has to be set first, because the loop assigns by index.
    knots.setLogicalLength(knotCount);
    for (int i = 0; i < knotCount; ++i)
      knots[i] = filer->ReadDouble();
    for (int i = 0; i < pointCount; ++i) {
      points.push_back(filer->ReadPoint3d());
      // A weight in the stream must be read even when the spline is not rational, or the next
      // point would start at the wrong bit; it is then simply not kept.
      const double weight = weighted ? filer->ReadDouble() : 1.0;
      if (rational)
        weights.push_back(weight);
    }
    // Done only for data from a file. The degree comes from the record, and a negative one would
    // turn into a huge unsigned number.
    if (filerType == QVDB::kFileFiler && degree >= 0)
      DbNurbsUtils::fixSplineData(static_cast<unsigned>(degree), points, knots, weights);
    // With separate ends and a full knot vector, for instance degree 3, 4 points and 3 + 4 + 1 = 8
    // knots, the points already describe an open curve, and a request to close it is dropped. The
    // sum is made in long long because a degree near the int limit would overflow.
    if (pointCount >= 3 && static_cast<long long>(knotCount) == static_cast<long long>(degree) + pointCount + 1 &&
        !points[0].isEqualTo(points.last(), QVGeContext::gTol)) {
      closedRequest = false;
    } else {
      // The record's closed field takes the place of the request derived from the flags.
      closedRequest = closed;
      if (periodic) {
        m_flags |= kClosedFlag;
        periodicRequest = true;
      }
    }
    start = QVGeVector3d();
    end = QVGeVector3d();
  }
  // Comes before the data are set, since neither the planarity nor the normal is in the record.
  invalidateFlags();
  try {
    // Only one group of arrays is filled: fit points with tangents, or control points with knots
    // and weights. The other stays empty, which shows the curve what it is made from.
    setData(degree, points, knots, weights, fitPoints, start, end, isDefined(start), isDefined(end), periodicRequest,
            fitTolerance);
    // Only records with flags can have kFitDataStored, so older fit data keep the parameterization
    // setData gives them. Control data marked with the fit method get fit points made from the
    // curve.
    if (scenario == kScenarioFit && (m_flags & kFitDataStored) != 0)
      applyKnotParameterization();
    else if (scenario == kScenarioControl && (m_flags & kFitMethod) != 0)
      buildFitData();
    // Closing comes after the parameterization, because it works on the fitted curve as it then
    // stands.
    if (flagged && (m_flags & kClosedFlag) != 0 && (m_flags & kFitMethod) != 0 && scenario == kScenarioFit)
      closeFitData();
    // Closing a curve whose ends already meet would only make it periodic.
    if (closedRequest && numControlPoints() > 0 && !startPoint().isEqualTo(endPoint(), QVGeTol(1e-10, 1e-10)))
      makeClosed();
  } catch (const std::exception&) {
    // Errors thrown while the curve is made are reported as a status, so they do not reach the
    // filer's caller.
    return QVDB::eInvalidInput;
  }
  return QVDB::eOk;
}

// Foretells, without writing, whether the fit method and parameterization read back the same. At
// version 30, three fit points with the custom parameterization go out as control data, so the
// points are lost and the answer is false.
bool QVDbSplineImpl::dwgRecordKeepsFitState(int version) const {
  const int fitCount = numFitPoints();
  const bool flagged = version >= kFirstFlaggedVersion;
  const bool fit = flagged ? writesFitData() : fitCount >= 1 && m_knotParam == QVGe::kChordParam;
  // Fit data before AC1027 read with the fit method and a new spline's
  // parameterization, the chord one they are written with. Control data
  // read without fit points and as custom, before AC1027 also without the
  // fit method.
  if (fit)
    return shownMethod(m_flags, m_knotParam, fitCount) ==
           shownMethod(flagged ? m_flags | kFitMethod : kFitMethod, m_knotParam, fitCount);
  return fitCount == 0 &&
         shownMethod(m_flags, m_knotParam, 0) == shownMethod(flagged ? m_flags : 0, QVGe::kCustomParam, 0);
}

// A DXF record writes fit points only for a spline of control data or of
// the chord parameterization: the others read back from their control
// data alone.
bool QVDbSplineImpl::dxfRecordKeepsFitPoints() const {
  // No fit points means nothing to lose, and chord fit points are written in full.
  const int fitCount = numFitPoints();
  if (fitCount == 0 || m_knotParam == QVGe::kChordParam)
    return true;
  // Group 70 gives the fit method to such a spline as it is written.
  return shownMethod(m_flags, m_knotParam, fitCount) == 0;
}

// Fit data hold no control data: their read makes the knots and control
// points anew, with tolerances of their own. A tolerance of no knots or no
// points holds for nothing. Fit data before AC1027 hold no flags either:
// a periodic spline of them comes back fitted open.
bool QVDbSplineImpl::dwgRecordKeepsCurve(int version) const {
  // Writes the spline and reads it into a scratch object, then compares what came back. The
  // pointer belongs to the copy and is valid only while that lives.
  QVDbSpline copy;
  QVDbSplineImpl* back = getImpl(&copy);
  const bool read = QVDB::RecordStreams::roundTrip(
      version, [this](QVDbDwgFiler* filer) { dwgOutFieldsImpl(filer); },
      [back](QVDbDwgFiler* filer) { return back->dwgInFieldsImpl(filer); });
  // A round trip that fails leaves nothing to compare and does not count as a loss.
  if (!read)
    return true;
  const auto [degree, rational, periodic, knots, points, weights] = definition();
  // A tolerance one unit of its last digits away is the same one.
  const auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b)); };
  // Knot tolerances of 1e-10 and 1e-9 differ by 9e-10, far above the allowed 1e-21, so they count
  // as changed. Two zeros compare as the same.
  return (knots.length() == 0 || same(knots.tolerance(), back->knotsTolerance())) &&
         (points.empty() || same(m_controlPointTolerance, back->m_controlPointTolerance)) &&
         back->isPeriodic() == isPeriodic();
}

// A DWG record holds no planarity and no normal: its read computes them
// from the points.
bool QVDbSplineImpl::dwgRecordKeepsPlane() const {
  // A plane that was never computed cannot be lost.
  if (m_planarity == kNotComputed)
    return true;
  // A straight spline keeps the normal it is made with.
  QVGeVector3d normal(0.0, 0.0, 1.0);
  // The preset matters for a straight spline, where the call writes no normal: such a spline
  // passes only if it holds exactly (0,0,1). The coordinates are compared without a tolerance.
  const std::uint8_t computed = computedPlanarity(normal);
  return computed == m_planarity &&
         (computed == kNotPlanar || (normal.x == m_normal.x && normal.y == m_normal.y && normal.z == m_normal.z));
}

void QVDbSplineImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // DWG needs three checks, the other formats one. The round trip stands last, so its write and
  // read are spared once an earlier check has failed. The base conversion runs in either case.
  if (type == QVDB::kDwg
          ? !dwgRecordKeepsFitState(version) || !dwgRecordKeepsPlane() || !dwgRecordKeepsCurve(version)
          : !dxfRecordKeepsFitPoints())
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  QVDbCurveImpl::convertOnSave(object, type, version);
}

// ============================================================ DXF

std::uint16_t QVDbSplineImpl::dxfFlags() const {
  // This changes m_flags although the method is const, and dxfOutFields relies on it when it later
  // decides whether fit points are written.
  if (numFitPoints() >= 2 && m_knotParam != QVGe::kCustomParam)
    m_flags |= kFitMethod | kFitDataStored;
  unsigned flags = 0;
  if (isClosedSpline())
    flags |= kDxfClosed;
  if (isPeriodic())
    flags |= kDxfPeriodic;
  if (isRational())
    flags |= kDxfRational;
  if (isPlanar())
    flags |= kDxfPlanar;
  if (isLinear())
    flags |= kDxfLinear;
  // Adds the fit method and parameterization bits; it must follow the change of m_flags above.
  flags |= shownMethod(m_flags, m_knotParam, numFitPoints());
  return static_cast<std::uint16_t>(flags);
}

QVDB::ErrorStatus QVDbSplineImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  // Returns before the base class writes its fields, so an old file gets no part of the spline.
  if (filer->versionUpTo(kLastVersionWithoutSplines))
    return QVDB::eOk;
  const QVDB::ErrorStatus status = QVDbCurveImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  // Asking for planarity also brings m_normal up to date, so it has to come before the normal is
  // written.
  if (isPlanar())
    filer->WriteVector3d(210, m_normal, kPrecision);
  // Must stay ahead of the test of kFitMethod further down, because dxfFlags may set that flag.
  filer->WriteInt16(70, static_cast<short>(dxfFlags()));
  const auto [degree, rational, periodic, knots, points, weights] = definition();
  const int fitCount = numFitPoints();
  filer->WriteInt16(71, static_cast<short>(degree));
  filer->WriteInt16(72, static_cast<short>(knots.length()));
  filer->WriteInt16(73, static_cast<short>(points.size()));
  filer->WriteInt16(74, static_cast<short>(fitCount));
  // Three fit points with the uniform parameterization have got the fit method from dxfFlags by
  // now, so this is false and only their control data are written. A chord spline writes both
  // kinds of points.
  const bool fit = (m_flags & kFitMethod) == 0 || m_knotParam == QVGe::kChordParam;
  // A tolerance is written only when there are knots, points or fit points for it to apply to.
  if (knots.length() != 0)
    filer->WriteDouble(42, knots.tolerance(), kPrecision);
  if (!points.empty())
    filer->WriteDouble(43, m_controlPointTolerance, kPrecision);
  if (fit) {
    QVGeTol tolerance;
    getFitTolerance(tolerance);
    QVGeVector3d start;
    QVGeVector3d end;
    bool startDefined = false;
    bool endDefined = false;
    getFitTangents(start, end, startDefined, endDefined);
    if (fitCount != 0)
      filer->WriteDouble(44, tolerance.equalPoint(), kPrecision);
    filer->WriteVector3dOpt(12, startDefined ? start : QVGeVector3d(), QVGeVector3d(), kPrecision);
    filer->WriteVector3dOpt(13, endDefined ? end : QVGeVector3d(), QVGeVector3d(), kPrecision);
  }
  for (int i = 0; i < knots.length(); ++i)
    filer->WriteDouble(40, knots[i], kPrecision);
  for (unsigned i = 0; i < points.size(); ++i) {
    filer->WritePoint3d(10, points[i], kPrecision);
    if (rational)
      filer->WriteDouble(41, i < weights.size() ? weights[i] : 1.0, kPrecision);
  }
  if (fit) {
    for (int i = 0; i < fitCount; ++i) {
      QVGePoint3d point;
      getFitPointAt(i, point);
      filer->WritePoint3d(11, point, kPrecision);
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSplineImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A record without this subclass section is accepted, and the spline's own data stay as they
  // are.
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  // Groups may be absent, so each value starts from a default: the current degree, 1e-7 for knots
  // and control points, 1e-10 for fit points.
  m_flags = 0;
  int degree = QVGeNurbCurve3d::degree();
  double knotTolerance = kDxfTolerance;
  m_controlPointTolerance = kDxfTolerance;
  double fitTolerance = 1e-10;
  QVGeVector3d start;
  QVGeVector3d end;
  bool startDefined = false;
  bool endDefined = false;
  bool periodicRequest = false;
  QVGePoint3dArray points;
  QVGePoint3dArray fitPoints;
  QVGeDoubleArray knotValues;
  QVGeDoubleArray weights;
  // The callback answers true for a group it has consumed and false for one it does not know.
  // Points, knots and weights are lists built in the order of their groups.
  readGroups(filer, [&](int code) {
    switch (code) {
      case 10: {
        QVGePoint3d point;
        filer->ReadPoint3d(point);
        points.push_back(point);
        return true;
      }
      case 11: {
        QVGePoint3d point;
        filer->ReadPoint3d(point);
        // Repeated neighbours are dropped as in the DWG read, but no upper limit on the step
        // applies here.
        if (fitPoints.empty() || fitPoints.last().distanceTo(point) >= kDuplicateFitDistance)
          fitPoints.push_back(point);
        return true;
      }
      case 12:
        filer->ReadVector3d(start);
        startDefined = true;
        return true;
      case 13:
        filer->ReadVector3d(end);
        endDefined = true;
        return true;
      case 40:
        knotValues.push_back(filer->ReadDouble());
        return true;
      case 41:
        weights.push_back(filer->ReadDouble());
        return true;
      case 42:
        knotTolerance = filer->ReadDouble();
        return true;
      case 43:
        m_controlPointTolerance = filer->ReadDouble();
        return true;
      case 44:
        fitTolerance = filer->ReadDouble();
        return true;
      case 70: {
        // Taken as unsigned so that the bit tests work on the plain 16 bits.
        const auto value = static_cast<unsigned short>(filer->ReadInt16());
        if ((value & kDxfPeriodic) != 0) {
          m_flags |= kClosedFlag;
          periodicRequest = true;
        }
        const bool planar = (value & kDxfPlanar) != 0;
        const bool linear = (value & kDxfLinear) != 0;
        // The planarity is taken from the file and not computed. 8 + 16 gives linear, 8 alone
        // planar and neither not planar; 16 without 8 contradicts itself, so it is left to be
        // computed on demand.
        m_planarity = planar && linear ? kLinear : planar ? kPlanar : linear ? kNotComputed : kNotPlanar;
        if ((value & kDxfFitMethod) != 0) {
          m_flags |= kFitMethod;
          // If none of the known bits is set, m_knotParam keeps its value.
          for (const ParamBit& known : kParamBits) {
            if ((value & known.bit) != 0) {
              m_knotParam = known.param;
              break;
            }
          }
        }
        return true;
      }
      case 71:
        degree = filer->ReadInt16();
        return true;
      case 72:
      case 73:
        // The counts are read only to get past them; the arrays grow with the groups that really
        // arrive.
        filer->ReadInt16();
        return true;
      case 74: {
        const short count = filer->ReadInt16();
        // A count other than zero turns the fit method on even if no fit points follow. A count of
        // zero means custom knots, unless group 70 has already asked for the fit method, so this
        // depends on 70 coming before 74, as dxfOutFields writes them.
        if (count != 0)
          m_flags |= kFitMethod;
        else if ((m_flags & kFitMethod) == 0)
          m_knotParam = QVGe::kCustomParam;
        return true;
      }
      case 210:
        filer->ReadVector3d(m_normal);
        return true;
      default:
        return false;
    }
  });
  QVGeKnotVector knots(knotTolerance);
  // Fit points win over control data in the same record: the control points, weights and knot
  // values are dropped, and only the knot tolerance is kept.
  if (!fitPoints.empty()) {
    points.clear();
    weights.clear();
  } else {
    knots = QVGeKnotVector(knotValues, knotTolerance);
    if (filer->filerType() == QVDB::kFileFiler && degree >= 0)
      DbNurbsUtils::fixSplineData(static_cast<unsigned>(degree), points, knots, weights);
  }
  const QVGeTol pointTolerance(m_controlPointTolerance, m_controlPointTolerance);
  // Control points whose ends lie apart cannot make the periodic curve that was asked for. With a
  // tolerance of 1e-7 and ends 0.5 apart the request and its flag are withdrawn. Fit data pass by,
  // as their control points were cleared.
  if (periodicRequest && points.size() >= 2 && !points[0].isEqualTo(points.last(), pointTolerance)) {
    periodicRequest = false;
    m_flags &= ~kClosedFlag;
  }
  try {
    // A tangent counts as defined when its group was present, not by its length as in the DWG
    // read.
    setData(degree, points, knots, weights, fitPoints, start, end, startDefined, endDefined, periodicRequest,
            QVGeTol(fitTolerance, fitTolerance));
    // With the fit method on but no group 11 in the record, the fit points are made from the
    // control curve.
    if (!fitPoints.empty())
      applyKnotParameterization();
    else if ((m_flags & kFitMethod) != 0)
      buildFitData();
    // A periodic fit spline's fit data are closed, as an AC1027 record's
    // are: the curve they give is the periodic one the file holds, not one
    // fitted open.
    if (!fitPoints.empty() && (m_flags & kClosedFlag) != 0 && (m_flags & kFitMethod) != 0)
      closeFitData();
  } catch (const std::exception&) {
    return QVDB::eInvalidInput;
  }
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbSplineImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  checkPlanarAndLinearFlags();
  QVDbCurveImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbSpline::desc();
  // The registered class gives the name; the constant steps in when there is no class descriptor.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  const bool fit = writesFitData();
  // Flags and parameterization are shown as a DWG record with flags would hold them, not always as
  // the members stand.
  filer.WriteUInt32(fit ? m_flags | kFitMethod | kFitDataStored : m_flags & ~kFitDataStored, L"Flags", 70, false);
  filer.WriteUInt32(fit ? m_knotParam : static_cast<std::uint32_t>(QVGe::kCustomParam), L"KnotParam", 70, false);
  int degree = QVGeNurbCurve3d::degree();
  QVDB::WriteXmlDump(filer, degree, L"Degree", 71);
  if (fit) {
    QVGeTol tolerance;
    getFitTolerance(tolerance);
    double equalPoint = tolerance.equalPoint();
    QVDB::WriteXmlDump(filer, equalPoint, L"EqualPoint", 44);
    // The knots' tolerance too, which the curve keeps with its fit data.
    double knotTolerance = knotsTolerance();
    QVDB::WriteXmlDump(filer, knotTolerance, L"KnotsTol", 42);
    QVGeVector3d start;
    QVGeVector3d end;
    bool startDefined = false;
    bool endDefined = false;
    getFitTangents(start, end, startDefined, endDefined);
    // Undefined tangents are dumped as zero vectors, the same convention as in the DWG record.
    if (!startDefined)
      start = QVGeVector3d();
    if (!endDefined)
      end = QVGeVector3d();
    QVDB::WriteXmlDump(filer, start, L"StartTangent", 12);
    QVDB::WriteXmlDump(filer, end, L"EndTangent", 13);
    int count = numFitPoints();
    QVDB::WriteXmlDump(filer, count, L"NumFitPoints", 74);
    for (int i = 0; i < count; ++i) {
      QVGePoint3d point;
      getFitPointAt(i, point);
      QVDB::WriteXmlDump(filer, point, L"FitPoint", 11);
    }
    // A spline of fit data ends here: its control points and knots are not dumped, apart from the
    // knot tolerance above.
    return;
  }
  // The first name differs from the others' pattern because degree is already a local of this
  // method.
  auto [definedDegree, rational, periodic, knots, points, weights] = definition();
  bool closed = isClosedSpline();
  filer.WriteBool(rational, L"Rational", 70, false);
  filer.WriteBool(closed, L"ClosedSpline", 70, false);
  filer.WriteBool(periodic, L"Periodic", 70, false);
  double knotTolerance = knots.tolerance();
  QVDB::WriteXmlDump(filer, knotTolerance, L"KnotsTol", 42);
  QVDB::WriteXmlDump(filer, m_controlPointTolerance, L"CtrlTol", 43);
  filer.WriteUInt32(static_cast<std::uint32_t>(knots.length()), L"NumKnots", 72, false);
  for (int i = 0; i < knots.length(); ++i) {
    double knot = knots[i];
    QVDB::WriteXmlDump(filer, knot, L"Knot", 40);
  }
  filer.WriteUInt32(static_cast<std::uint32_t>(points.size()), L"NumControlPoints", 73, false);
  for (unsigned i = 0; i < points.size(); ++i) {
    QVDB::WriteXmlDump(filer, points[i], L"ControlPoint", 10);
    if (rational) {
      // A rational spline dumps a weight after each point, with 1.0 for one that is missing, as
      // the DWG and DXF writers do.
      double weight = i < weights.size() ? weights[i] : 1.0;
      QVDB::WriteXmlDump(filer, weight, L"Weight", 41);
    }
  }
}
