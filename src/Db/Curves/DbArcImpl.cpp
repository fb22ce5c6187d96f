/*
 * Adds two angles to the circle's data and carries them through filing, drawing and
 * transformation. The circle base handles centre, radius, normal and thickness first in each of
 * these steps but drawing, and the angles follow. A transformation recomputes the angles from the
 * moved end points; a copy that cannot stay an arc becomes an ellipse, or failing that a line.
 */
#include "Curves/DbArcImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cmath>
#include <exception>
#include <memory>
#include <utility>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbArc";
constexpr wchar_t kXmlName[] = L"QvDbArc";
constexpr double kTwoPi = 6.28318530717958647692;

}  // namespace

// Changes its argument as well as returning it; the setters pass their own parameter, so their
// callers see nothing of that. An angle of -1.571 becomes 4.712, and 7 becomes 0.717. Exactly -2
// pi leaves a remainder of 0 and ends as 2 pi, whereas 2 pi itself becomes 0.
double normalizeAngle(double& angle) {
  if (angle < 0.0)
    angle = std::fmod(angle, kTwoPi) + kTwoPi;
  else if (angle >= kTwoPi)
    angle = std::fmod(angle, kTwoPi);
  return angle;
}

QVDbArcImpl::QVDbArcImpl() = default;

QVDbArcImpl::~QVDbArcImpl() = default;

QVDB::ErrorStatus QVDbArcImpl::setStartAngle(double angle) {
  m_startAngle = normalizeAngle(angle);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbArcImpl::setEndAngle(double angle) {
  m_endAngle = normalizeAngle(angle);
  return QVDB::eOk;
}

QVGePoint3d QVDbArcImpl::pointAt(double angle) const {
  QVGeVector3d offset(radius() * std::cos(angle), radius() * std::sin(angle), 0.0);
  // The offset is built in the arc's plane and turned into the world; the centre is in world
  // coordinates already and must not be turned with it.
  offset.transformBy(QVGeMatrix3d::planeToWorld(normal()));
  return center() + offset;
}

QVDB::ErrorStatus QVDbArcImpl::getStartPoint(QVGePoint3d& point) const {
  point = pointAt(m_startAngle);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbArcImpl::getEndPoint(QVGePoint3d& point) const {
  point = pointAt(m_endAngle);
  return QVDB::eOk;
}

// Steps over the circle's version, which answers true for whatever it holds.
bool QVDbArcImpl::isClosed() const { return QVDbCurveImpl::isClosed(); }

void QVDbArcImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbCircleImpl::deepCopy(source);
  if (const auto* arc = dynamic_cast<const QVDbArcImpl*>(source)) {
    m_startAngle = arc->m_startAngle;
    m_endAngle = arc->m_endAngle;
  }
}

// ============================================================ filing

QVDB::ErrorStatus QVDbArcImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbCircleImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The angles follow the circle's data, start before end, and are kept as read.
  m_startAngle = filer->ReadDouble();
  m_endAngle = filer->ReadDouble();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbArcImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDbCircleImpl::dwgOutFields(filer);
  filer->WriteDouble(m_startAngle);
  filer->WriteDouble(m_endAngle);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbArcImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbCircleImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without an arc section the angles stay as they are, and that is no error.
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  readGroups(filer, [&](int code) {
    switch (code) {
      case 50:
        m_startAngle = filer->ReadAngle();
        return true;
      case 51:
        m_endAngle = filer->ReadAngle();
        return true;
      default:
        return false;
    }
  });
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbArcImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbCircleImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteAngle(50, m_startAngle, QVDbDxfFiler::kDefaultPrecision);
  filer->WriteAngle(51, m_endAngle, QVDbDxfFiler::kDefaultPrecision);
  return QVDB::eOk;
}

void QVDbArcImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbCircleImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbArc::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDumpAngle(filer, m_startAngle, L"StartAngle", 50);
  QVDB::WriteXmlDumpAngle(filer, m_endAngle, L"EndAngle", 51);
}

// ============================================================ geometry

bool QVDbArcImpl::subWorldDraw(QVGiWorldDraw* draw) {
  // A direction of length 1 in world coordinates, not a point: centre and radius are passed
  // separately.
  QVGeVector3d start(std::cos(m_startAngle), std::sin(m_startAngle), 0.0);
  start.transformBy(QVGeMatrix3d::planeToWorld(normal()));
  double sweep = m_endAngle - m_startAngle;
  // An arc past the zero angle has its end below its start: from 6 to 1 the sweep is -5 + 6.283 =
  // 1.283. Equal angles give a sweep of 0, not a full turn.
  if (sweep < 0.0)
    sweep += kTwoPi;
  if (std::fabs(sweep) > kTwoPi)
    sweep = kTwoPi;
  draw->geometry().circularArc(center(), radius(), normal(), start, sweep, kQVGiArcSimple);
  return true;
}

QVDB::ErrorStatus QVDbArcImpl::subTransformByImpl(const QVGeMatrix3d& transform) {
  // The end points must be taken before the circle is transformed, because pointAt uses its
  // centre, radius and normal. If the circle refuses the matrix, the angles are still untouched.
  QVGePoint3d start = pointAt(m_startAngle);
  QVGePoint3d end = pointAt(m_endAngle);
  const QVDB::ErrorStatus status = QVDbCircleImpl::subTransformByImpl(transform);
  if (status != QVDB::eOk)
    return status;
  start.transformBy(transform);
  end.transformBy(transform);
  // From here normal() and center() are the transformed ones, so the angles are measured in the
  // new plane. A quarter turn about the normal +Z takes a start of 0 to pi / 2.
  const QVGePoint3d origin = worldToEcs(normal(), center());
  const QVGeVector3d xAxis(1.0, 0.0, 0.0);
  const QVGeVector3d zAxis(0.0, 0.0, 1.0);
  m_startAngle = xAxis.angleTo(worldToEcs(normal(), start) - origin, zAxis);
  m_endAngle = xAxis.angleTo(worldToEcs(normal(), end) - origin, zAxis);
  QVGePoint3d csOrigin;
  QVGeVector3d x;
  QVGeVector3d y;
  QVGeVector3d z;
  // The sign of z . (x cross y) is negative for a matrix that changes handedness.
  transform.getCoordSystem(csOrigin, x, y, z);
  // A mirror turns the sense of the arc round: the ends change places.
  if (z.dotProduct(x.crossProduct(y)) < 0.0)
    std::swap(m_startAngle, m_endAngle);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbArcImpl::subGetTransformedCopy(const QVGeMatrix3d& transform, QVDbEntity*& copy) const {
  // Success without an object does not count, so the fallbacks run then too.
  if (QVDbCurveImpl::subGetTransformedCopy(transform, copy) == QVDB::eOk && copy != nullptr)
    return QVDB::eOk;
  copy = nullptr;
  try {
    bool refused = false;
    // Only a refusal by the ellipse leads on to the line. If the ellipse took the arc but could
    // not be transformed, that status is returned and no line is made.
    const QVDB::ErrorStatus status = ellipseCopy(transform, m_startAngle, m_endAngle, copy, refused);
    if (!refused)
      return status;
    // No ellipse takes the arc (a radius of 0, say): the chord between its
    // ends is what stays of it.
    std::unique_ptr<QVDbLine> line(QVDbLine::createObject());
    if (!line)
      return QVDB::eNotHandled;
    // The qualified call copies just the entity part; the arc's geometry has no place in a line.
    QVDbEntityImpl::getImpl(line.get())->QVDbEntityImpl::deepCopy(this);
    // The ends are set untransformed, since the line is put through the matrix as a whole just
    // below.
    line->setStartPoint(pointAt(m_startAngle));
    line->setEndPoint(pointAt(m_endAngle));
    const QVDB::ErrorStatus moved = line->transformBy(transform);
    if (moved != QVDB::eOk)
      return moved;
    // The caller owns the copy from here; on the earlier returns the line is destroyed with its
    // pointer.
    copy = line.release();
    return QVDB::eOk;
  } catch (...) {
    copy = nullptr;
    return QVDB::eNotHandled;
  }
}
