/*
 * Keeps an ellipse as centre, two axis directions, two radii and a parameter range in its
 * QVGeEllipArc3d base, and files, draws, transforms and audits it from there. Angles and
 * parameters are different measures: set takes angles and converts them, while files, the XML
 * dump, setStartParam and setEndParam deal in parameters. Beside the geometry, m_fileAxes
 * remembers the major axis, normal and ratio exactly as a file gave them. setFromFile fills it
 * after storing the geometry, and the writers use it as long as fileAxesHold finds the axes and
 * radii unchanged.
 */
#include "Curves/DbEllipseImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAuditInfo.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Ge/GeEllipArc2d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"

#include <cmath>
#include <vector>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbEllipse";
constexpr wchar_t kXmlName[] = L"QvDbEllipse";
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 6.28318530717958647692;
// The radius ratios an ellipse takes.
constexpr double kMinRatio = 1e-7;
// Slightly above 1, so that a circle whose ratio was rounded upwards still counts as an ellipse
// with its axes in the right order.
constexpr double kMaxRatio = 1.0000000001;
// Angles and parameters this close to 0 or a whole turn count as such.
constexpr double kAngleTol = 1e-7;
// Squared lengths below this make no direction.
constexpr double kMinSquaredLength = 1e-12;
// Angles this close make no arc: set gives the full ellipse for them.
constexpr double kEqualAngles = 1e-12;
constexpr double kClosedTol = 1e-10;
// A parameter span smaller than this is what the audit reports as an error.
constexpr double kDegenerateArc = 1e-6;
// The chord tolerance of the drawn polyline.
constexpr double kDrawingDeviation = 0.003;
constexpr int kVectorPrecision = 16;
constexpr int kParamPrecision = 16;
// The DXF versions up to which an ellipse writes only the common data.
constexpr int kLastVersionWithoutEllipse = 16;

// Both bounds are included, and a ratio that is not a number fails both comparisons.
bool ratioAccepted(double ratio) { return ratio >= kMinRatio && ratio <= kMaxRatio; }

// A ratio above 1 names the longer axis as the minor one: read with the
// axes exchanged, it is a ratio the ellipse takes.
bool ratioExchangeable(double ratio) { return ratio > kMaxRatio && 1.0 / ratio >= kMinRatio; }

bool finite(const QVGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool finite(const QVGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Compares without any tolerance, because a difference in the last bit already means that the
// geometry is no longer the one read.
bool sameBits(const QVGeVector3d& a, const QVGeVector3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// `x` moved by whole turns into the turn of `y`.
double intoTurnOf(double x, double y) {
  // The negated test sends a distance that is not a number back unchanged. Otherwise the distance
  // is rounded to the nearest count of turns: x = -2.0344 and y = 3.9270 are 5.9614 apart, 0.949
  // turns, so n becomes 1 and x becomes 4.2488.
  const double distance = std::fabs(y - x);
  if (!(distance >= kPi))
    return x;
  const double q = distance / kTwoPi;
  double n = std::floor(q);
  if (q - n >= 0.5)
    n += 1.0;
  return y > x ? x + kTwoPi * n : x - kTwoPi * n;
}

// The point at parameter t is (cos t, ratio * sin t), so the angle and t are linked by tan t =
// tan(angle) / ratio. With ratio 0.5 an angle of 0.7854 gives atan2(0.7071, 0.3536) = 1.1071.
// Values near 0 and a whole turn are answered exactly, which keeps a full ellipse at 0 to 2 pi.
double angleToParam(double angle, double ratio) {
  if (std::fabs(angle) <= kAngleTol)
    return 0.0;
  if (std::fabs(angle - kTwoPi) <= kAngleTol)
    return kTwoPi;
  const double y = std::sin(angle);
  const double x = ratio * std::cos(angle);
  // atan2 answers within half a turn of 0, so the result is moved back to the turn the angle came
  // from; without this an arc beyond pi would end before it starts.
  return intoTurnOf(y == 0.0 && x == 0.0 ? 0.0 : std::atan2(y, x), angle);
}

// The inverse of angleToParam: with ratio 0.5 a parameter of 1.1071 gives atan2(0.4472, 0.4472) =
// 0.7854.
double paramToAngle(double param, double ratio) {
  if (std::fabs(param) <= kAngleTol)
    return 0.0;
  if (std::fabs(param - kTwoPi) <= kAngleTol)
    return kTwoPi;
  const double y = ratio * std::sin(param);
  const double x = std::cos(param);
  return intoTurnOf(y == 0.0 && x == 0.0 ? 0.0 : std::atan2(y, x), param);
}

// The smallest value of `value` plus whole turns that is not below `floor`,
// in one step: a value far from the floor would take ages turn by turn.
double raisedTo(double value, double floor) {
  if (!(value < floor))
    return value;
  // From -1 to a floor of 0 takes ceil(0.159) = 1 turn and gives 5.2832. The test after it adds a
  // turn where rounding left the value just below the floor.
  value += kTwoPi * std::ceil((floor - value) / kTwoPi);
  if (value < floor)
    value += kTwoPi;
  return value;
}

// `param` brought by whole turns into [start - tol, start + 2 pi + tol].
double intoWindowOf(double param, double start) {
  if (param < start - kAngleTol) {
    // The remainder puts the value less than one turn below the start, so one more turn is enough:
    // -7 with start 0 becomes -0.7168, then 5.5664.
    param = start - std::fmod(start - param, kTwoPi);
    if (param < start - kAngleTol)
      param += kTwoPi;
  }
  if (param > start + kTwoPi + kAngleTol) {
    // The same from above: 14 with start 0 leaves a remainder of 1.4336, becomes 7.7168 and, still
    // above the window, drops to 1.4336.
    param = std::fmod(param - (start + kTwoPi), kTwoPi) + start + kTwoPi;
    if (param > start + kTwoPi + kAngleTol)
      param -= kTwoPi;
  }
  return param;
}

}  // namespace

QVDbEllipseImpl::QVDbEllipseImpl() = default;

QVDbEllipseImpl::~QVDbEllipseImpl() = default;

QVDbEllipseImpl* QVDbEllipseImpl::getImpl(const QVDbEllipse* ellipse) {
  return dynamic_cast<QVDbEllipseImpl*>(QVDbObjectImpl::getImpl(ellipse));
}

void QVDbEllipseImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbCurveImpl::deepCopy(source);
  if (const auto* ellipse = dynamic_cast<const QVDbEllipseImpl*>(source)) {
    // Copying an ellipse onto itself stops here, before its geometry is set from its own values.
    if (ellipse == this)
      return;
    QVGeEllipArc3d::set(ellipse->center(), ellipse->majorAxis(), ellipse->minorAxis(), ellipse->majorRadius(),
                        ellipse->minorRadius(), ellipse->startAng(), ellipse->endAng());
    m_fileAxes = ellipse->m_fileAxes;
    // The copy's axes may differ in their last bits from the source's.
    if (m_fileAxes.valid)
      m_fileAxes.valid = sameBits(majorAxis(), ellipse->majorAxis()) && sameBits(minorAxis(), ellipse->minorAxis());
  }
}

// Looks for a span of one whole turn, wherever it begins: -1 to 5.2832 is closed, while a span of
// two turns is not.
bool QVDbEllipseImpl::isClosed() const {
  const double gap = endAng() - startAng() - kTwoPi;
  return gap >= -kClosedTol && gap <= kClosedTol;
}

// ============================================================ geometry values

QVGeVector3d QVDbEllipseImpl::majorAxisVector() const { return majorAxis() * majorRadius(); }

QVGeVector3d QVDbEllipseImpl::minorAxisVector() const { return minorAxis() * minorRadius(); }

double QVDbEllipseImpl::radiusRatio() const { return minorRadius() / majorRadius(); }

// Changes of the axes or radii need not clear m_fileAxes themselves: the comparison with the
// directions and radii noted at reading finds them out. Centre and parameters are left out, since
// moving the ellipse or trimming it does not alter the axis, normal or ratio.
bool QVDbEllipseImpl::fileAxesHold() const {
  return m_fileAxes.valid && sameBits(m_fileAxes.majorDir, majorAxis()) && sameBits(m_fileAxes.minorDir, minorAxis()) &&
         m_fileAxes.majorRadius == majorRadius() && m_fileAxes.minorRadius == minorRadius();
}

// The vector as read, because dividing it by its length and multiplying again may change its last
// bits. Normal and ratio are answered in the same way, so a file read and written again keeps its
// numbers.
QVGeVector3d QVDbEllipseImpl::fileMajorAxis() const {
  return fileAxesHold() ? m_fileAxes.majorAxis : majorAxisVector();
}

QVGeVector3d QVDbEllipseImpl::fileNormal() const { return fileAxesHold() ? m_fileAxes.normal : normal(); }

double QVDbEllipseImpl::fileRatio() const { return fileAxesHold() ? m_fileAxes.ratio : radiusRatio(); }

// Checks everything before storing anything. A ratio such as 2 is refused here, although a file
// may bring one and have its axes exchanged.
QVDB::ErrorStatus QVDbEllipseImpl::set(const QVGePoint3d& center, const QVGeVector3d& unitNormal,
                                       const QVGeVector3d& majorAxis, double radiusRatio, double startAngle,
                                       double endAngle) {
  // Written so that values that are not numbers are refused as well.
  if (!ratioAccepted(radiusRatio))
    return QVDB::eInvalidInput;
  if (!(unitNormal.dotProduct(unitNormal) >= kMinSquaredLength) ||
      !(majorAxis.dotProduct(majorAxis) >= kMinSquaredLength))
    return QVDB::eInvalidInput;
  if (!finite(center) || !finite(unitNormal) || !finite(majorAxis) || !std::isfinite(startAngle) ||
      !std::isfinite(endAngle))
    return QVDB::eInvalidInput;
  // Comes after the checks for length and finite values, so the perpendicularity test sees only
  // usable vectors.
  if (!majorAxis.isPerpendicularTo(unitNormal, QVGeTol(1e-6, 1e-6)))
    return QVDB::eInvalidInput;
  if (std::fabs(endAngle - startAngle) <= kEqualAngles) {
    startAngle = 0.0;
    endAngle = kTwoPi;
  }
  const double majorRadius = majorAxis.length();
  const QVGeVector3d majorDir = majorAxis / majorRadius;
  // Normalising the cross product means the normal only has to give a direction; its length does
  // not reach the minor radius.
  const QVGeVector3d minorDir = unitNormal.crossProduct(majorAxis).normal(QVGeContext::gTol);
  QVGeEllipArc3d::set(center, majorDir, minorDir, majorRadius, radiusRatio * majorRadius,
                      angleToParam(startAngle, radiusRatio), angleToParam(endAngle, radiusRatio));
  // These values come from the caller, so nothing remembered from a file may be written in their
  // place.
  m_fileAxes.valid = false;
  return QVDB::eOk;
}

double QVDbEllipseImpl::startAngle() const { return raisedTo(paramToAngle(startAng(), radiusRatio()), 0.0); }

// Raised against the start angle, not against 0, so that the end never comes before the start.
// Parameters from -pi/2 to pi/2 give a start of 3 pi/2 and an end of 5 pi/2.
double QVDbEllipseImpl::endAngle() const {
  return raisedTo(paramToAngle(endAng(), radiusRatio()), startAngle());
}

// The end stays and the start is placed before it. For a range of 0 to 1, a start of 2 lies in the
// window but past the end, so it drops a turn to -4.2832 and the arc runs from there to 1. A value
// equal to the end within the tolerance is refused with nothing changed.
QVDB::ErrorStatus QVDbEllipseImpl::setStartParam(double param) {
  const double end = endAng();
  if (std::fabs(param - end) <= kAngleTol)
    return QVDB::eDegenerateGeometry;
  param = intoWindowOf(param, startAng());
  if (param >= end - kAngleTol)
    param -= kTwoPi;
  setAngles(param, end);
  return QVDB::eOk;
}

// The mirror case: the start stays and the end is placed after it. With start 0, an end of -1
// becomes 5.2832; an end of -2 pi falls on the start itself and is raised to 2 pi, the full
// ellipse.
QVDB::ErrorStatus QVDbEllipseImpl::setEndParam(double param) {
  const double start = startAng();
  if (std::fabs(start - param) <= kAngleTol)
    return QVDB::eDegenerateGeometry;
  param = intoWindowOf(param, start);
  if (param - kAngleTol <= start)
    param += kTwoPi;
  setAngles(start, param);
  return QVDB::eOk;
}

// ============================================================ filing

QVDB::ErrorStatus QVDbEllipseImpl::setFromFile(const QVGePoint3d& center, const QVGeVector3d& majorAxis,
                                               const QVGeVector3d& normal, double ratio, double startParam,
                                               double endParam) {
  const double length = majorAxis.length();
  // Refuses an axis of length zero before the division below, and a length that is infinite or not
  // a number.
  if (!(length > 0.0) || !std::isfinite(length))
    return QVDB::eInvalidInput;
  QVGeVector3d majorDir = majorAxis / length;
  QVGeVector3d minorDir = normal.crossProduct(majorDir);
  double majorRadius = length;
  double minorRadius = ratio * length;
  const bool exchanged = ratio > kMaxRatio;
  if (exchanged) {
    // The longer axis becomes the major one; a quarter turn less on the
    // parameters keeps every point where it is.
    minorDir.normalizeGetLength(1e-12);
    const QVGeVector3d longer = minorDir;
    // The minus sign keeps the normal. With major axis (1, 0, 0), normal Z and ratio 2, the new
    // axes are (0, 1, 0) with radius 2 and (-1, 0, 0) with radius 1. The old start at parameter 0
    // is now at -pi/2, which is still the point (1, 0, 0).
    minorDir = -majorDir;
    majorDir = longer;
    std::swap(majorRadius, minorRadius);
    startParam -= kPi / 2.0;
    endParam -= kPi / 2.0;
  }
  QVGeEllipArc3d::set(center, majorDir, minorDir, majorRadius, minorRadius, startParam, endParam);
  // After an exchange the stored parameters count from the other axis. Writing the file's axis and
  // ratio beside them would turn the points by a quarter, so the file's values are not kept then.
  m_fileAxes.valid = !exchanged;
  m_fileAxes.majorAxis = majorAxis;
  m_fileAxes.normal = normal;
  m_fileAxes.ratio = ratio;
  // Read back from the geometry after set and not taken from the locals, so that fileAxesHold
  // compares against exactly what the base class holds.
  m_fileAxes.majorDir = this->majorAxis();
  m_fileAxes.minorDir = minorAxis();
  m_fileAxes.majorRadius = this->majorRadius();
  m_fileAxes.minorRadius = this->minorRadius();
  return QVDB::eOk;
}

void QVDbEllipseImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // Judged by fileNormal because that is the vector dwgOutFields will write.
  if (type == QVDB::kDwg && !QVDbDwgFiler::keepsR13Extrusion(fileNormal()))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  QVDbCurveImpl::convertOnSave(object, type, version);
}

QVDB::ErrorStatus QVDbEllipseImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The values are read in the order dwgOutFields writes them. All six are consumed before the
  // ratio is judged.
  const QVGePoint3d center = filer->ReadPoint3d();
  const QVGeVector3d majorAxis = filer->ReadVector3d();
  // A file's form rounds a normal near the Z axis to it; an image keeps it.
  const QVGeVector3d normal = filer->isMemoryImage() ? filer->ReadVector3d() : filer->ReadR13Extrusion();
  const double ratio = filer->ReadDouble();
  const double startParam = filer->ReadDouble();
  const double endParam = filer->ReadDouble();
  if (!ratioAccepted(ratio) && !ratioExchangeable(ratio))
    QV_NOT_IMPLEMENTED("dwgInFields");
  return setFromFile(center, majorAxis, normal, ratio, startParam, endParam);
}

QVDB::ErrorStatus QVDbEllipseImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WritePoint3d(center());
  filer->WriteVector3d(fileMajorAxis());
  // The choice has to match the one in dwgInFields, or the values after the normal would be read
  // from the wrong place.
  if (filer->isMemoryImage())
    filer->WriteVector3d(fileNormal());
  else
    filer->WriteR13Extrusion(fileNormal());
  filer->WriteDouble(fileRatio());
  // Parameters, not angles, and always the current ones, even where the axis and ratio written are
  // those remembered from the file.
  filer->WriteDouble(startAng());
  filer->WriteDouble(endAng());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEllipseImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the marker the ellipse keeps its data, and the read still counts as a success.
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  if (filer->atEOF())
    return QVDB::eInvalidInput;
  // Groups that are absent leave these values standing. A missing normal is Z and missing
  // parameters make a full ellipse, but the zero axis and zero ratio are refused further down, so
  // groups 11 and 40 have to be there.
  QVGePoint3d center;
  QVGeVector3d majorAxis(0.0, 0.0, 0.0);
  QVGeVector3d normal(0.0, 0.0, 1.0);
  double ratio = 0.0;
  double startParam = 0.0;
  double endParam = kTwoPi;
  readGroups(filer, [&](int code) {
    switch (code) {
      case 10:
        filer->ReadPoint3d(center);
        return true;
      case 11:
        filer->ReadVector3d(majorAxis);
        return true;
      case 40:
        ratio = filer->ReadDouble();
        return true;
      case 41:
        startParam = filer->ReadDouble();
        return true;
      case 42:
        endParam = filer->ReadDouble();
        return true;
      case 210:
        normal = readDxfNormal(filer);
        return true;
      default:
        return false;
    }
  });
  // A negative ratio points the minor axis the other way. Since the minor direction is normal x
  // major axis, turning the normal over has the same effect: ratio -0.5 about Z becomes 0.5 about
  // -Z, with every point in place.
  if (ratio < 0.0) {
    ratio = -ratio;
    normal = -normal;
  }
  if (!ratioAccepted(ratio) && !ratioExchangeable(ratio))
    return QVDB::eInvalidInput;
  return setFromFile(center, majorAxis, normal, ratio, startParam, endParam);
}

QVDB::ErrorStatus QVDbEllipseImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->versionUpTo(kLastVersionWithoutEllipse))
    return QVDB::eOk;
  filer->WriteSubclassMarker(kSubclass);
  filer->WritePoint3d(10, center(), QVDbDxfFiler::kDefaultPrecision);
  filer->WriteVector3d(11, fileMajorAxis(), kVectorPrecision);
  filer->WriteVector3d(210, fileNormal(), kVectorPrecision);
  filer->WriteDouble(40, fileRatio(), QVDbDxfFiler::kDefaultPrecision);
  filer->WriteDouble(41, startAng(), kParamPrecision);
  filer->WriteDouble(42, endAng(), kParamPrecision);
  return QVDB::eOk;
}

void QVDbEllipseImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbCurveImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbEllipse::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVGePoint3d centerPoint = center();
  QVGeVector3d axis = fileMajorAxis();
  QVGeVector3d normalVector = fileNormal();
  double ratio = fileRatio();
  // The elements are named for angles, but the values are the stored parameters, as in groups 41
  // and 42 of the DXF form.
  double start = startAng();
  double end = endAng();
  QVDB::WriteXmlDump(filer, centerPoint, L"Center", 10);
  QVDB::WriteXmlDump(filer, axis, L"MajorAxisInt", 11);
  QVDB::WriteXmlDump(filer, normalVector, L"Normal", 210);
  filer.WriteDouble(ratio, L"Ratio", 40, false);
  filer.WriteDouble(start, L"StartAngle", 41, false);
  filer.WriteDouble(end, L"EndAngle", 42, false);
}

// ============================================================ geometry

bool QVDbEllipseImpl::subWorldDraw(QVGiWorldDraw* draw) {
  const QVGeVector3d majorDir = majorAxis();
  const QVGeVector3d minorDir = minorAxis();
  QVGeMatrix3d own;
  own.setCoordSystem(center(), majorDir, minorDir, majorDir.crossProduct(minorDir));
  const QVGeEllipArc2d arc(QVGePoint2d::kOrigin, QVGeVector2d::kXAxis, QVGeVector2d::kYAxis, majorRadius(),
                           minorRadius(), startAng(), endAng());
  QVGePoint2dArray samples;
  arc.appendSamplePoints(startAng(), endAng(), kDrawingDeviation, samples);
  std::vector<QVGePoint3d> points;
  points.reserve(samples.size());
  for (const QVGePoint2d& sample : samples)
    points.emplace_back(sample.x, sample.y, 0.0);
  QVGiWorldGeometry& geometry = draw->geometry();
  // The matrix applies to the polyline alone: it is popped again before returning, so later
  // drawing is not moved by it.
  geometry.pushModelTransform(own);
  geometry.polyline(static_cast<unsigned>(points.size()), points.data(), nullptr, -1);
  geometry.popModelTransform();
  return true;
}

QVDB::ErrorStatus QVDbEllipseImpl::subTransformByImpl(const QVGeMatrix3d& transform) {
  QVGeVector3d major = majorAxisVector();
  QVGeVector3d minor = minorAxisVector();
  major.transformBy(transform);
  minor.transformBy(transform);
  // Tested on copies of the axes before the geometry is touched, so a matrix that flattens both to
  // nothing is refused with the ellipse unchanged. One axis may vanish without a refusal.
  if (major.isZeroLength(QVGeContext::gZeroTol) && minor.isZeroLength(QVGeContext::gZeroTol))
    return QVDB::eInvalidInput;
  QVGeEntity3d::transformBy(transform);
  QVGe::ErrorCondition condition = QVGe::kOk;
  // A matrix that is not a similarity can leave the axes oblique: a shear adding y to x turns (1,
  // 0) and (0, 1) into (1, 0) and (1, 1). They are made perpendicular again because the rest of
  // the class treats them as the axes of an ellipse.
  orthogonalizeAxes(QVGeTol(0.001, 0.001), condition);
  return QVDB::eOk;
}

// Reports an arc whose parameters nearly coincide and, when asked to fix, makes it the full
// ellipse on the same axes. The status is eOk whether or not an error was found; the outcome is in
// the counters of info.
QVDB::ErrorStatus QVDbEllipseImpl::audit(QVDbAuditInfo* info) {
  if (info == nullptr)
    return QVDB::eNullPtr;
  if (std::fabs(endAng() - startAng()) >= kDegenerateArc)
    return QVDB::eOk;
  info->incNumEntities();
  info->errorsFound(info->numErrors() + 1);
  // An audit that only reports leaves the ellipse as it found it.
  if (!info->fixErrors())
    return QVDB::eOk;
  // The fix goes through set with all its checks and is counted only when set accepts the values.
  if (set(center(), normal(), majorAxisVector(), radiusRatio(), 0.0, kTwoPi) == QVDB::eOk)
    info->errorsFixed(info->numFixes() + 1);
  return QVDB::eOk;
}
