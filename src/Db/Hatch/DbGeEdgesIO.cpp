/*
 * Converts five kinds of 2D curve to DWG, DXF and XML fields and reads them back from the first
 * two; XML is output only. DWG and DXF fields are read purely by position, so an outFields and its
 * inFields have to change together. Splines pass through SplineData both ways: splineData takes a
 * curve apart for the writers, and setSpline builds one for the readers. Counts from a file go
 * through dwgCount or dxfCount before a list grows. Ellipse angles are converted for DXF alone,
 * while DWG and XML hold the curve's own parameters.
 */
#include "Hatch/DbGeEdgesIO.h"

#include <QV/Base/Error.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeEllipArc2d.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeNurbCurve2d.h>
#include <QV/Ge/GeSegmentChain2d.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Curves/DbNurbsUtils.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr int kPrecision = 16;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
// How near an angle must be to 0 or a full turn to be replaced by exactly that value.
constexpr double kAngleSnap = 1e-7;
// Splines carry their fit data from AC1024 on.
constexpr int kFirstFitDataVersion = 28;
// The least a DWG double, 2D point and vector take (two bits a double).
constexpr unsigned kLeastDoubleBits = 2;
constexpr unsigned kLeastPointBits = 4;

// A count of a DWG record: refused when negative or more than the bits left
// can hold.
unsigned dwgCount(QVDbDwgFiler* filer, int count, unsigned bitsEach) {
  // The test comes before the caller resizes its array, so a damaged count cannot ask for memory
  // the record could never fill. The count is widened to 64 bits first.
  if (count < 0 || !filer->bitsCover(static_cast<std::uint64_t>(count), bitsEach))
    throw std::logic_error(QVDB::DbMessages::kDwgObjectImproperlyRead);
  return static_cast<unsigned>(count);
}

// Reader and writer both ask this, which keeps the spline layout the same on both sides for one
// version.
bool carriesFitData(const QVDbFiler* filer) { return filer->DwgVersion() >= kFirstFitDataVersion; }

// The minor direction of an elliptic arc from its major vector and sense.
QVGeVector2d minorDirection(const QVGeVector2d& major, bool counterClockwise) {
  // A quarter turn of the major vector, left or right. (3, 0) gives (0, 3) counter-clockwise and
  // (0, -3) clockwise, so the sense of the arc lies in this direction.
  return counterClockwise ? QVGeVector2d(-major.y, major.x) : QVGeVector2d(major.y, -major.x);
}

void setEllipse(QVGeEllipArc2d& arc, const QVGePoint2d& center, const QVGeVector2d& major, double ratio,
                double start, double end, bool counterClockwise) {
  // The length of the major vector is the major radius: length 4 with ratio 0.5 gives a minor
  // radius of 2.
  const double majorRadius = major.length();
  arc.set(center, major, minorDirection(major, counterClockwise), majorRadius, ratio * majorRadius, start, end);
}

// The closest of t + n * 2pi to `a`, within half a turn.
double nearTurn(double a, double t) {
  // For a = 7.0 and t = 0.7 the distance is 6.3, or 1.003 turns. That rounds to n = 1, and the
  // result is 0.7 + 6.283 = 6.983.
  const double d = a > t ? a - t : t - a;
  if (d < kPi)
    return t;
  const double k = d / kTwoPi;
  const double n = k - std::floor(k) < 0.5 ? std::floor(k) : std::floor(k) + 1.0;
  return a > t ? t + n * kTwoPi : t - n * kTwoPi;
}

double snapOr(double a, double t) {
  // The test looks at the original angle `a`, not at the converted `t`. A full ellipse from 0 to
  // 2pi thus keeps exact ends, which the rounding in atan2 would blur.
  if (std::fabs(a) <= kAngleSnap)
    return 0.0;
  if (std::fabs(a - kTwoPi) <= kAngleSnap)
    return kTwoPi;
  return nearTurn(a, t);
}

// For two zeros std::atan2 answers 0 or pi depending on their signs. A ratio of 0 can lead here,
// and the result is then fixed at 0.
double atan2OrZero(double y, double x) { return y == 0.0 && x == 0.0 ? 0.0 : std::atan2(y, x); }

// A closed chain that repeats its first vertex at the end loses the copy.
void dropRepeatedVertex(QVGeSegmentChain2d& chain, bool closed, bool withBulges) {
  // The closed flag already implies the segment back to the first vertex, so the copy would add
  // one of no length. Its bulge goes with it to keep the two lists in step.
  QVGePoint2dArray& vertices = chain.vertices();
  if (!closed || vertices.size() < 2 || !vertices.first().isEqualTo(vertices.last()))
    return;
  vertices.resize(vertices.size() - 1);
  if (withBulges && !chain.bulges().isEmpty())
    chain.bulges().resize(chain.bulges().size() - 1);
}

// The parts of a spline as the formats list them. Weights have a meaning only when `rational` is
// set, tangents are stored only along with fit points.
struct SplineData {
  int degree = 0;
  bool rational = false;
  bool periodic = false;
  QVGeKnotVector knots{QVGeContext::gTol.equalPoint()};
  QVGePoint2dArray controlPoints;
  QVGeDoubleArray weights;
  QVGePoint2dArray fitPoints;
  QVGeVector2d startTangent;
  QVGeVector2d endTangent;
};

SplineData splineData(const QVGeNurbCurve2d& spline) {
  SplineData d;
  spline.getDefinitionData(d.degree, d.rational, d.periodic, d.knots, d.controlPoints, d.weights);
  // A curve without fit points leaves the list empty, and the writers then leave out the tangents
  // too.
  for (int i = 0; i < spline.numFitPoints(); ++i) {
    QVGePoint2d point;
    spline.getFitPointAt(i, point);
    d.fitPoints.push_back(point);
  }
  spline.getFitTangents(d.startTangent, d.endTangent);
  return d;
}

// Data from a file is put through a repair first, which works directly on `d`. Data from another
// kind of filer is taken as it was read.
void setSpline(const QVDbFiler* filer, QVGeNurbCurve2d& spline, SplineData& d) {
  if (filer->filerType() == QVDB::kFileFiler)
    DbNurbsUtils::fixSplineData(static_cast<unsigned>(d.degree), d.controlPoints, d.knots, d.weights);
  spline.setData(d.degree, d.knots, d.controlPoints, d.weights, d.periodic, d.fitPoints, d.startTangent,
                 d.endTangent);
}

}  // namespace

// ============================================================ DWG

void QVDbGeEdgesDwgIO::inFields(QVDbDwgFiler* filer, QVGeLineSeg2d& line) {
  // The reads are separate statements on purpose: C++ does not fix the order in which arguments
  // are evaluated, and the filer gives its values in sequence.
  const QVGePoint2d start = filer->ReadPoint2d();
  const QVGePoint2d end = filer->ReadPoint2d();
  line.set(start, end);
}

void QVDbGeEdgesDwgIO::inFields(QVDbDwgFiler* filer, QVGeCircArc2d& arc) {
  const QVGePoint2d center = filer->ReadPoint2d();
  const double radius = filer->ReadDouble();
  const double start = filer->ReadDouble();
  const double end = filer->ReadDouble();
  // The record stores the counter-clockwise sense while the arc takes the clockwise one, hence the
  // negation here and in outFields.
  const bool counterClockwise = filer->ReadBool();
  arc.set(center, radius, start, end, QVGeVector2d::kXAxis, !counterClockwise);
}

void QVDbGeEdgesDwgIO::inFields(QVDbDwgFiler* filer, QVGeEllipArc2d& arc) {
  const QVGePoint2d center = filer->ReadPoint2d();
  const QVGeVector2d major = filer->ReadVector2d();
  const double ratio = filer->ReadDouble();
  // These are already parameters of the ellipse and are used without the conversion the DXF reader
  // needs.
  const double start = filer->ReadDouble();
  const double end = filer->ReadDouble();
  const bool counterClockwise = filer->ReadBool();
  setEllipse(arc, center, major, ratio, start, end, counterClockwise);
}

void QVDbGeEdgesDwgIO::inFields(QVDbDwgFiler* filer, QVGeNurbCurve2d& spline) {
  SplineData d;
  d.degree = filer->ReadInt32();
  d.rational = filer->ReadBool();
  d.periodic = filer->ReadBool();
  // Both counts stand before the lists. They are checked against the bits left before an array is
  // sized by them.
  const int knotCount = filer->ReadInt32();
  const int pointCount = filer->ReadInt32();
  const unsigned knots = dwgCount(filer, knotCount, kLeastDoubleBits);
  const unsigned points = dwgCount(filer, pointCount, kLeastPointBits);
  d.knots.setLogicalLength(static_cast<int>(knots));
  for (unsigned i = 0; i < knots; ++i)
    d.knots[static_cast<int>(i)] = filer->ReadDouble();
  d.controlPoints.resize(points);
  if (d.rational)
    d.weights.resize(points);
  // Each weight follows its own point in the record, so the two lists are filled in one loop.
  for (unsigned i = 0; i < points; ++i) {
    d.controlPoints[i] = filer->ReadPoint2d();
    if (d.rational)
      d.weights[i] = filer->ReadDouble();
  }
  // Below the fit-data version the record has no such count, and reading one would swallow the
  // bits of whatever follows.
  if (carriesFitData(filer)) {
    const unsigned fits = dwgCount(filer, filer->ReadInt32(), kLeastPointBits);
    // The tangents are present only when there are fit points. Reading them after a count of 0
    // would shift everything behind them.
    if (fits != 0) {
      d.fitPoints.resize(fits);
      for (unsigned i = 0; i < fits; ++i)
        d.fitPoints[i] = filer->ReadPoint2d();
      d.startTangent = filer->ReadVector2d();
      d.endTangent = filer->ReadVector2d();
    }
  }
  // With neither kind of point there is no curve to build. The status value itself is thrown here,
  // whereas a refused count throws std::logic_error, so a handler must know both.
  if (d.controlPoints.isEmpty() && d.fitPoints.isEmpty())
    throw QVDB::eInvalidInput;
  setSpline(filer, spline, d);
}

void QVDbGeEdgesDwgIO::inFields(QVDbDwgFiler* filer, QVGeSegmentChain2d& chain) {
  const bool withBulges = filer->ReadBool();
  const bool closed = filer->ReadBool();
  const unsigned count = dwgCount(filer, filer->ReadInt32(), kLeastPointBits);
  chain.setClosed(closed);
  QVGePoint2dArray& vertices = chain.vertices();
  QVGeDoubleArray& bulges = chain.bulges();
  vertices.resize(count);
  // Sized to 0 when the record has no bulges, which also clears those of an earlier use of the
  // chain.
  bulges.resize(withBulges ? count : 0);
  for (unsigned i = 0; i < count; ++i) {
    vertices[i] = filer->ReadPoint2d();
    if (withBulges)
      bulges[i] = filer->ReadDouble();
  }
  dropRepeatedVertex(chain, closed, withBulges);
}

void QVDbGeEdgesDwgIO::outFields(QVDbDwgFiler* filer, const QVGeLineSeg2d& line) {
  filer->WritePoint2d(line.startPoint());
  filer->WritePoint2d(line.endPoint());
}

void QVDbGeEdgesDwgIO::outFields(QVDbDwgFiler* filer, const QVGeCircArc2d& arc) {
  filer->WritePoint2d(arc.center());
  filer->WriteDouble(arc.radius());
  // Measured from the X axis, because the reader rebuilds the arc with that axis as its reference.
  filer->WriteDouble(arc.startAngFromXAxis());
  filer->WriteDouble(arc.endAngFromXAxis());
  filer->WriteBool(!arc.isClockWise());
}

void QVDbGeEdgesDwgIO::outFields(QVDbDwgFiler* filer, const QVGeEllipArc2d& arc) {
  filer->WritePoint2d(arc.center());
  // The axis is multiplied by the radius, since the reader takes the major radius from the length
  // of this vector.
  filer->WriteVector2d(arc.majorAxis() * arc.majorRadius());
  // A major radius of 0 would divide by zero, so the ratio is written as 0.
  filer->WriteDouble(arc.majorRadius() == 0.0 ? 0.0 : arc.minorRadius() / arc.majorRadius());
  filer->WriteDouble(arc.startAng());
  filer->WriteDouble(arc.endAng());
  filer->WriteBool(!arc.isClockWise());
}

void QVDbGeEdgesDwgIO::outFields(QVDbDwgFiler* filer, const QVGeNurbCurve2d& spline) {
  const SplineData d = splineData(spline);
  filer->WriteInt32(d.degree);
  filer->WriteBool(d.rational);
  filer->WriteBool(d.periodic);
  filer->WriteInt32(d.knots.length());
  filer->WriteInt32(static_cast<int>(d.controlPoints.size()));
  for (int i = 0; i < d.knots.length(); ++i)
    filer->WriteDouble(d.knots[i]);
  for (unsigned i = 0; i < d.controlPoints.size(); ++i) {
    filer->WritePoint2d(d.controlPoints[i]);
    // A weight must follow every point of a rational spline or the reader loses its place. A
    // missing one is written as 1, the neutral weight.
    if (d.rational)
      filer->WriteDouble(i < d.weights.size() ? d.weights[i] : 1.0);
  }
  if (carriesFitData(filer)) {
    filer->WriteInt32(static_cast<int>(d.fitPoints.size()));
    if (!d.fitPoints.isEmpty()) {
      for (const QVGePoint2d& point : d.fitPoints)
        filer->WritePoint2d(point);
      filer->WriteVector2d(d.startTangent);
      filer->WriteVector2d(d.endTangent);
    }
  }
}

void QVDbGeEdgesDwgIO::outFields(QVDbDwgFiler* filer, const QVGeSegmentChain2d& chain) {
  const bool withBulges = chain.hasBulges();
  const QVGePoint2dArray& vertices = chain.getVertices();
  const QVGeDoubleArray& bulges = chain.getBulges();
  filer->WriteBool(withBulges);
  filer->WriteBool(chain.isClosed());
  filer->WriteInt32(static_cast<int>(vertices.size()));
  for (unsigned i = 0; i < vertices.size(); ++i) {
    filer->WritePoint2d(vertices[i]);
    // A missing bulge is written as 0, a straight segment, to keep one value per vertex.
    if (withBulges)
      filer->WriteDouble(i < bulges.size() ? bulges[i] : 0.0);
  }
}

// ============================================================ DXF

double QVDbGeEdgesDxfIO::angleToParam(double angle, double ratio) {
  // Turns the true angle of a point on the ellipse into its parameter. With ratio 0.5, an angle of
  // pi/4 gives atan2(0.707, 0.354) = 1.107. atan2 stays within one turn, and snapOr moves the
  // result to the turn of the original angle.
  return snapOr(angle, atan2OrZero(std::sin(angle), ratio * std::cos(angle)));
}

// The inverse of angleToParam: with ratio 0.5, parameter 1.107 gives atan2(0.447, 0.447) = 0.785,
// which is pi/4 again.
double QVDbGeEdgesDxfIO::paramToAngle(double param, double ratio) {
  return snapOr(param, atan2OrZero(ratio * std::sin(param), std::cos(param)));
}

namespace {

// Each of these helpers steps to the next group and reads its value without looking at the code.
// The caller's order of calls alone decides what a value means.
QVGePoint2d dxfPoint(QVDbDxfFiler* filer) {
  QVGePoint2d point;
  filer->nextItem();
  filer->ReadPoint2d(point);
  return point;
}

QVGeVector2d dxfVector(QVDbDxfFiler* filer) {
  QVGeVector2d vector;
  filer->nextItem();
  filer->ReadVector2d(vector);
  return vector;
}

double dxfDouble(QVDbDxfFiler* filer) {
  filer->nextItem();
  return filer->ReadDouble();
}

double dxfAngle(QVDbDxfFiler* filer) {
  filer->nextItem();
  return filer->ReadAngle();
}

short dxfInt16(QVDbDxfFiler* filer) {
  filer->nextItem();
  return filer->ReadInt16();
}

int dxfInt32(QVDbDxfFiler* filer) {
  filer->nextItem();
  return filer->ReadInt32();
}

// A count is refused when negative; the list it announces grows as its
// groups come, up to the end of the object.
int dxfCount(QVDbDxfFiler* filer) {
  // There is no measure of the remaining data here as in DWG. The callers therefore append group
  // by group and do not size their lists by this number.
  const int count = dxfInt32(filer);
  if (count < 0)
    throw QVError(QVDB::eInvalidDxfCode);
  return count;
}

// Loops over announced counts test this first, so a count that is too high ends with the object.
bool more(QVDbDxfFiler* filer) { return !filer->atEOF() && !filer->atEndOfObject(); }

// The count of a spline edge's fit points: a file older than the fit data
// holds it when another writer put it there.
constexpr int kFitCountCode = 97;

// The code of the group that comes next, left to be read.
int nextCode(QVDbDxfFiler* filer) {
  // The group is pushed back after the look at its code, so the next helper call steps onto it
  // again.
  const int code = filer->nextItem();
  filer->pushBackItem();
  return code;
}

}  // namespace

void QVDbGeEdgesDxfIO::inFields(QVDbDxfFiler* filer, QVGeLineSeg2d& line) {
  const QVGePoint2d start = dxfPoint(filer);
  const QVGePoint2d end = dxfPoint(filer);
  line.set(start, end);
}

void QVDbGeEdgesDxfIO::inFields(QVDbDxfFiler* filer, QVGeCircArc2d& arc) {
  const QVGePoint2d center = dxfPoint(filer);
  const double radius = dxfDouble(filer);
  const double start = dxfAngle(filer);
  const double end = dxfAngle(filer);
  // Non-zero means counter-clockwise, the opposite of what the arc takes.
  const bool counterClockwise = dxfInt16(filer) != 0;
  arc.set(center, radius, start, end, QVGeVector2d::kXAxis, !counterClockwise);
}

void QVDbGeEdgesDxfIO::inFields(QVDbDxfFiler* filer, QVGeEllipArc2d& arc) {
  const QVGePoint2d center = dxfPoint(filer);
  const QVGeVector2d major = dxfVector(filer);
  const double ratio = dxfDouble(filer);
  const double start = dxfAngle(filer);
  const double end = dxfAngle(filer);
  const bool counterClockwise = dxfInt16(filer) != 0;
  // DXF holds true angles where the arc wants parameters, so both ends are converted with the
  // ratio just read.
  setEllipse(arc, center, major, ratio, angleToParam(start, ratio), angleToParam(end, ratio), counterClockwise);
}

void QVDbGeEdgesDxfIO::inFields(QVDbDxfFiler* filer, QVGeNurbCurve2d& spline) {
  SplineData d;
  d.degree = dxfInt32(filer);
  d.rational = dxfInt16(filer) != 0;
  d.periodic = dxfInt16(filer) != 0;
  const int knots = dxfCount(filer);
  const int points = dxfCount(filer);
  QVGeDoubleArray knotValues;
  // If the object ends early the list stays shorter than announced. The knot vector is built from
  // what has come.
  for (int i = 0; i < knots && more(filer); ++i)
    knotValues.push_back(dxfDouble(filer));
  d.knots = QVGeKnotVector(knotValues, QVGeContext::gTol.equalPoint());
  for (int i = 0; i < points && more(filer); ++i) {
    d.controlPoints.push_back(dxfPoint(filer));
    // When the object ends right after a point, its weight becomes 1 and both lists keep the same
    // length.
    if (d.rational)
      d.weights.push_back(more(filer) ? dxfDouble(filer) : 1.0);
  }
  // The version is asked first, and the code of the next group is examined only for older files. A
  // group must be left before one can be looked at.
  if (more(filer) && (carriesFitData(filer) || nextCode(filer) == kFitCountCode)) {
    const int fits = dxfCount(filer);
    if (fits != 0) {
      for (int i = 0; i < fits && more(filer); ++i)
        d.fitPoints.push_back(dxfPoint(filer));
      d.startTangent = dxfVector(filer);
      d.endTangent = dxfVector(filer);
    }
  }
  setSpline(filer, spline, d);
}

void QVDbGeEdgesDxfIO::inFields(QVDbDxfFiler* filer, QVGeSegmentChain2d& chain) {
  // Only the value 1 announces bulges, while a non-zero value of the next flag closes the chain.
  const bool withBulges = dxfInt16(filer) == 1;
  const bool closed = dxfInt16(filer) != 0;
  const int count = dxfCount(filer);
  chain.setClosed(closed);
  QVGePoint2dArray& vertices = chain.vertices();
  QVGeDoubleArray& bulges = chain.bulges();
  // The loop below appends, so points and bulges from an earlier use have to go first.
  vertices.clear();
  bulges.clear();
  for (int i = 0; i < count && more(filer); ++i) {
    vertices.push_back(dxfPoint(filer));
    // An object that ends after a vertex gives that vertex a bulge of 0, a straight segment.
    if (withBulges)
      bulges.push_back(more(filer) ? dxfDouble(filer) : 0.0);
  }
  dropRepeatedVertex(chain, closed, withBulges);
}

void QVDbGeEdgesDxfIO::outFields(QVDbDxfFiler* filer, const QVGeLineSeg2d& line) {
  filer->WritePoint2d(10, line.startPoint(), kPrecision);
  filer->WritePoint2d(11, line.endPoint(), kPrecision);
}

void QVDbGeEdgesDxfIO::outFields(QVDbDxfFiler* filer, const QVGeCircArc2d& arc) {
  filer->WritePoint2d(10, arc.center(), kPrecision);
  filer->WriteDouble(40, arc.radius(), kPrecision);
  // Written with WriteAngle because the reader fetches these two with ReadAngle; both sides must
  // use the angle calls.
  filer->WriteAngle(50, arc.startAngFromXAxis(), kPrecision);
  filer->WriteAngle(51, arc.endAngFromXAxis(), kPrecision);
  // 1 stands for counter-clockwise, so the clockwise flag is turned round.
  filer->WriteInt16(73, arc.isClockWise() ? 0 : 1);
}

void QVDbGeEdgesDxfIO::outFields(QVDbDxfFiler* filer, const QVGeEllipArc2d& arc) {
  const double ratio = arc.majorRadius() == 0.0 ? 0.0 : arc.minorRadius() / arc.majorRadius();
  filer->WritePoint2d(10, arc.center(), kPrecision);
  filer->WriteVector2d(11, arc.majorAxis() * arc.majorRadius(), kPrecision);
  filer->WriteDouble(40, ratio, kPrecision);
  // The parameters go back to true angles with the same ratio that is written above, which is the
  // one the reader will convert with.
  filer->WriteAngle(50, paramToAngle(arc.startAng(), ratio), kPrecision);
  filer->WriteAngle(51, paramToAngle(arc.endAng(), ratio), kPrecision);
  filer->WriteInt16(73, arc.isClockWise() ? 0 : 1);
}

void QVDbGeEdgesDxfIO::outFields(QVDbDxfFiler* filer, const QVGeNurbCurve2d& spline) {
  const SplineData d = splineData(spline);
  // Degree, flags and both counts come before the lists, in the order the reader takes them. The
  // codes serve other programs, since the reader here goes by position.
  filer->WriteInt32(94, d.degree);
  filer->WriteInt16(73, d.rational ? 1 : 0);
  filer->WriteInt16(74, d.periodic ? 1 : 0);
  filer->WriteInt32(95, d.knots.length());
  filer->WriteInt32(96, static_cast<int>(d.controlPoints.size()));
  for (int i = 0; i < d.knots.length(); ++i)
    filer->WriteDouble(40, d.knots[i], kPrecision);
  for (unsigned i = 0; i < d.controlPoints.size(); ++i) {
    filer->WritePoint2d(10, d.controlPoints[i], kPrecision);
    // The weight directly follows its point, and a missing one is written as 1.
    if (d.rational)
      filer->WriteDouble(42, i < d.weights.size() ? d.weights[i] : 1.0, kPrecision);
  }
  if (carriesFitData(filer)) {
    // This is the code the reader looks for in older files. The count is written even when it is
    // 0, because a reader of this version expects it.
    filer->WriteInt32(97, static_cast<int>(d.fitPoints.size()));
    if (!d.fitPoints.isEmpty()) {
      for (const QVGePoint2d& point : d.fitPoints)
        filer->WritePoint2d(11, point, kPrecision);
      filer->WriteVector2d(12, d.startTangent, kPrecision);
      filer->WriteVector2d(13, d.endTangent, kPrecision);
    }
  }
}

void QVDbGeEdgesDxfIO::outFields(QVDbDxfFiler* filer, const QVGeSegmentChain2d& chain) {
  const bool withBulges = chain.hasBulges();
  const QVGePoint2dArray& vertices = chain.getVertices();
  const QVGeDoubleArray& bulges = chain.getBulges();
  // The order of bulge flag, closed flag and count is the one inFields reads.
  filer->WriteInt16(72, withBulges ? 1 : 0);
  filer->WriteInt16(73, chain.isClosed() ? 1 : 0);
  filer->WriteInt32(93, static_cast<int>(vertices.size()));
  for (unsigned i = 0; i < vertices.size(); ++i) {
    filer->WritePoint2d(10, vertices[i], kPrecision);
    if (withBulges)
      filer->WriteDouble(42, i < bulges.size() ? bulges[i] : 0.0, kPrecision);
  }
}

// ============================================================ XML

void QVDbGeEdgesXmlIO::outFields(IQVXmlDBFiler& filer, const QVGeLineSeg2d* line) {
  // The child element is made before the curve is tested, so a null curve leaves an empty element
  // in the dump.
  IQVXmlDBFiler* child = filer.AddChildFiler(L"QvGeLineSeg2d");
  if (child == nullptr || line == nullptr)
    return;
  QVGePoint2d start = line->startPoint();
  QVGePoint2d end = line->endPoint();
  QVDB::WriteXmlDump(*child, start, L"StartPoint", 10);
  QVDB::WriteXmlDump(*child, end, L"EndPoint", 11);
}

void QVDbGeEdgesXmlIO::outFields(IQVXmlDBFiler& filer, const QVGeCircArc2d* arc) {
  IQVXmlDBFiler* child = filer.AddChildFiler(L"QvGeCircArc2d");
  if (child == nullptr || arc == nullptr)
    return;
  QVGePoint2d center = arc->center();
  double radius = arc->radius();
  double start = arc->startAngFromXAxis();
  double end = arc->endAngFromXAxis();
  // Dumped as the arc holds it: true is clockwise here, whereas group 73 in DXF has 1 for
  // counter-clockwise.
  bool clockWise = arc->isClockWise();
  QVDB::WriteXmlDump(*child, center, L"Center", 10);
  child->WriteDouble(radius, L"Radius", 40, false);
  child->WriteDouble(start, L"StartAngFromXAxis", 50, false);
  child->WriteDouble(end, L"EndAngFromXAxis", 51, false);
  child->WriteBool(clockWise, L"ClockWise", 73, false);
}

void QVDbGeEdgesXmlIO::outFields(IQVXmlDBFiler& filer, const QVGeEllipArc2d* arc) {
  IQVXmlDBFiler* child = filer.AddChildFiler(L"QvGeEllipArc2d");
  if (child == nullptr || arc == nullptr)
    return;
  // Both radii and both axes are dumped as they are, without the ratio or the scaled major vector
  // of the file formats. The code numbers 40 and 11 therefore occur twice, and the names tell the
  // values apart.
  double majorRadius = arc->majorRadius();
  double minorRadius = arc->minorRadius();
  QVGeVector2d majorAxis = arc->majorAxis();
  QVGeVector2d minorAxis = arc->minorAxis();
  QVGePoint2d center = arc->center();
  // Parameters of the ellipse, not converted to true angles as in the DXF output.
  double start = arc->startAng();
  double end = arc->endAng();
  child->WriteDouble(majorRadius, L"MajorRadius", 40, false);
  child->WriteDouble(minorRadius, L"MinorRadius", 40, false);
  QVDB::WriteXmlDump(*child, majorAxis, L"MajorAxis", 11);
  QVDB::WriteXmlDump(*child, minorAxis, L"MinorAxis", 11);
  QVDB::WriteXmlDump(*child, center, L"Center", 10);
  child->WriteDouble(start, L"StartAngel", 50, false);
  child->WriteDouble(end, L"EndAngel", 51, false);
}

void QVDbGeEdgesXmlIO::outFields(IQVXmlDBFiler& filer, const QVGeNurbCurve2d* spline) {
  IQVXmlDBFiler* child = filer.AddChildFiler(L"QvGeNurbCurve2d");
  if (child == nullptr || spline == nullptr)
    return;
  SplineData d = splineData(*spline);
  std::int32_t degree = d.degree;
  std::int32_t knots = d.knots.length();
  std::int32_t points = static_cast<std::int32_t>(d.controlPoints.size());
  std::int32_t fits = static_cast<std::int32_t>(d.fitPoints.size());
  child->WriteInt32(degree, L"Degree", 94, false);
  child->WriteBool(d.rational, L"Rational", 73, false);
  child->WriteBool(d.periodic, L"Periodic", 74, false);
  child->WriteInt32(knots, L"NumKnots", 95, false);
  for (int i = 0; i < knots; ++i) {
    double knot = d.knots[i];
    child->WriteDouble(knot, L"Knot", 40, false);
  }
  child->WriteInt32(points, L"NumControlPoints", 96, false);
  for (unsigned i = 0; i < d.controlPoints.size(); ++i) {
    QVDB::WriteXmlDump(*child, d.controlPoints[i], L"ControlPoint", 10);
    if (d.rational) {
      // The same stand-by weight of 1 as in the file writers when the list is too short.
      double weight = i < d.weights.size() ? d.weights[i] : 1.0;
      child->WriteDouble(weight, L"Weight", 42, false);
    }
  }
  // Dumped for each version, unlike in DWG and DXF, so the dump shows fit data that an older file
  // would not hold.
  child->WriteInt32(fits, L"NumFitPoints", 97, false);
  if (fits > 0) {
    for (QVGePoint2d& point : d.fitPoints)
      QVDB::WriteXmlDump(*child, point, L"FitPoint", 11);
    QVDB::WriteXmlDump(*child, d.startTangent, L"StartTangent", 12);
    QVDB::WriteXmlDump(*child, d.endTangent, L"EndTangent", 13);
  }
}

void QVDbGeEdgesXmlIO::outFields(IQVXmlDBFiler& filer, const QVGeSegmentChain2d* chain) {
  IQVXmlDBFiler* child = filer.AddChildFiler(L"QvGeSegmentChain2d");
  if (child == nullptr || chain == nullptr)
    return;
  bool withBulges = chain->hasBulges();
  bool closed = chain->isClosed();
  const QVGePoint2dArray& vertices = chain->getVertices();
  const QVGeDoubleArray& bulges = chain->getBulges();
  child->WriteBool(withBulges, L"HasBulges", 72, false);
  child->WriteBool(closed, L"Closed", 73, false);
  // The number of vertices as stored; a closed chain does not repeat its first vertex for the
  // dump.
  child->WriteUInt32(vertices.size(), L"VertexesSize", 93, false);
  for (unsigned i = 0; i < vertices.size(); ++i) {
    QVGePoint2d vertex = vertices[i];
    QVDB::WriteXmlDump(*child, vertex, L"Vertex", 10);
    if (withBulges) {
      double bulge = i < bulges.size() ? bulges[i] : 0.0;
      child->WriteDouble(bulge, L"Bulge", 42, false);
    }
  }
}

// Tells whether saving in `version` keeps the fit points. A spline with five of them gives false
// for version 27 and true for 28; one without has nothing to lose and gives true for both.
bool fitDataKeptBy(const QVGeNurbCurve2d& spline, int version) {
  return version >= kFirstFitDataVersion || spline.numFitPoints() == 0;
}
