/*
 * Holds a circle by world centre, radius, normal and thickness, and moves it between memory, DWG,
 * DXF and an XML dump. Files give the centre in the plane's coordinates, so reading converts it
 * and keeps the file's value beside the result; writing returns that value while centre and normal
 * are unchanged. Transformations go through only if the plane is scaled evenly, and a copy under
 * another matrix becomes an ellipse. The arc builds on these steps.
 */
#include "Curves/DbCircleImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"

#include <cmath>
#include <exception>
#include <memory>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbCircle";
constexpr wchar_t kXmlName[] = L"QvDbCircle";
constexpr int kRadiusPrecision = 16;
constexpr int kNormalPrecision = 16;
constexpr double kTwoPi = 6.28318530717958647692;

// An exact comparison without tolerance, so the smallest move counts as one. Positive and negative
// zero are equal, and a value that is not a number equals nothing.
bool sameBits(const QVGePoint3d& a, const QVGePoint3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool sameBits(const QVGeVector3d& a, const QVGeVector3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

QVDbCircleImpl::QVDbCircleImpl() = default;

QVDbCircleImpl::~QVDbCircleImpl() = default;

QVDB::ErrorStatus QVDbCircleImpl::setCenter(const QVGePoint3d& center) {
  m_center = center;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbCircleImpl::setRadius(double radius) {
  // No check here: a negative radius stays until a DWG record is read back, which turns it into 0.
  m_radius = radius;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbCircleImpl::setThickness(double thickness) {
  m_thickness = thickness;
  return QVDB::eOk;
}

bool QVDbCircleImpl::isClosed() const { return true; }

void QVDbCircleImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbCurveImpl::deepCopy(source);
  if (const auto* circle = dynamic_cast<const QVDbCircleImpl*>(source)) {
    // The plane data has a base of its own and needs its own call.
    QVDb2dEntityImpl::deepCopy(circle);
    m_radius = circle->m_radius;
    m_center = circle->m_center;
    // The file's centre goes along, so an unmoved copy writes the same digits as its source.
    m_fileCenter = circle->m_fileCenter;
  }
}

// ============================================================ coordinates

bool QVDbCircleImpl::isWorldNormal(const QVGeVector3d& normal) { return QVDb2dEntityImpl::isWorldNormal(normal); }

QVGePoint3d QVDbCircleImpl::ecsToWorld(const QVGeVector3d& normal, const QVGePoint3d& point) {
  return QVDb2dEntityImpl::planeToWorld(normal, point);
}

QVGePoint3d QVDbCircleImpl::worldToEcs(const QVGeVector3d& normal, const QVGePoint3d& point) {
  return QVDb2dEntityImpl::worldToPlane(normal, point);
}

QVGePoint3d QVDbCircleImpl::ecsCenter() const {
  // Converting there and back changes the last bits; a file gets its own
  // value again while nothing has moved the circle.
  if (m_fileCenter.valid && sameBits(m_fileCenter.world, m_center) && sameBits(m_fileCenter.normal, m_normal))
    return m_fileCenter.ecs;
  return worldToEcs(m_normal, m_center);
}

void QVDbCircleImpl::setFromFile(const QVGeVector3d& normal, const QVGePoint3d& ecsCenter) {
  m_normal = normal;
  // The normal must be the one read with this centre, as it defines the plane the point is given
  // in. The world result is then noted as computed, which is what ecsCenter() compares against.
  m_center = ecsToWorld(normal, ecsCenter);
  m_fileCenter.ecs = ecsCenter;
  m_fileCenter.world = m_center;
  m_fileCenter.normal = m_normal;
  m_fileCenter.valid = true;
}

// ============================================================ filing

QVDB::ErrorStatus QVDbCircleImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // An image has another layout than a file record, and dwgOutFields makes the same choice, so
  // both must test the same condition.
  if (filer->isMemoryImage()) {
    dwgInImage(filer);
    return QVDB::eOk;
  }
  // The centre comes first in the record and the normal last, so the centre waits in a local until
  // both are known. A radius of -5 is stored as 0.
  const QVGePoint3d center = filer->ReadPoint3d();
  const double radius = filer->ReadDouble();
  m_radius = radius < 0.0 ? 0.0 : radius;
  m_thickness = filer->ReadThickness();
  setFromFile(checkNormal(filer->ReadExtrusion()), center);
  return QVDB::eOk;
}

void QVDbCircleImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // Reading the DWG record would give 0 for such a radius, so the object is handed over before it
  // is saved. A radius of 0 itself comes back unchanged and is not.
  if (type == QVDB::kDwg && m_radius < 0.0)
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  QVDbCurveImpl::convertOnSave(object, type, version);
}

// A file's record holds the centre in the plane's coordinates and reads a
// negative radius as none; an image holds the circle as it is, and the
// centre as it was read.
void QVDbCircleImpl::dwgOutImage(QVDbDwgFiler* filer) const {
  // dwgInImage reads these eight values in the same order; a value added here must be added there
  // at the same place.
  filer->WritePoint3d(m_center);
  filer->WriteDouble(m_radius);
  filer->WriteDouble(m_thickness);
  filer->WriteVector3d(m_normal);
  filer->WriteBool(m_fileCenter.valid);
  filer->WritePoint3d(m_fileCenter.ecs);
  filer->WritePoint3d(m_fileCenter.world);
  filer->WriteVector3d(m_fileCenter.normal);
}

void QVDbCircleImpl::dwgInImage(QVDbDwgFiler* filer) {
  // Nothing is converted or clamped, so a negative radius and the kept file centre both survive an
  // image.
  m_center = filer->ReadPoint3d();
  m_radius = filer->ReadDouble();
  m_thickness = filer->ReadDouble();
  m_normal = filer->ReadVector3d();
  m_fileCenter.valid = filer->ReadBool();
  m_fileCenter.ecs = filer->ReadPoint3d();
  m_fileCenter.world = filer->ReadPoint3d();
  m_fileCenter.normal = filer->ReadVector3d();
}

QVDB::ErrorStatus QVDbCircleImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDbCurveImpl::dwgOutFields(filer);
  if (filer->isMemoryImage()) {
    dwgOutImage(filer);
    return QVDB::eOk;
  }
  filer->WritePoint3d(ecsCenter());
  filer->WriteDouble(m_radius);
  filer->WriteThickness(m_thickness);
  filer->WriteExtrusion(m_normal);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbCircleImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without a circle section the object keeps its geometry, and the result is still eOk.
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  const bool bag = filer->filerType() == QVDB::kBagFiler;
  // Centre, elevation and normal are only gathered while groups are read: they may come in any
  // order, and the centre can be converted only once the normal is final. The normal starts as the
  // present one, for input without group 210.
  QVGePoint3d center;
  bool haveCenter = false;
  bool haveElevation = false;
  double elevation = 0.0;
  QVGeVector3d normal = m_normal;
  readGroups(filer, [&](int code) {
    switch (code) {
      case 10:
        filer->ReadPoint3d(center);
        haveCenter = true;
        return true;
      case 38:
        // Only a bag's elevation counts; a file's is passed over.
        if (bag) {
          elevation = filer->ReadDouble();
          haveElevation = true;
        }
        return true;
      case 39:
        setThickness(filer->ReadDouble());
        return true;
      case 40:
        m_radius = filer->ReadDouble();
        return true;
      case 210:
        normal = readDxfNormal(filer);
        return true;
      default:
        return false;
    }
  });
  if (!haveCenter && !haveElevation) {
    // The centre stays where it is, whatever the normal now is.
    m_normal = normal;
    return QVDB::eOk;
  }
  // With an elevation alone, the present centre is expressed in the plane of the new normal and
  // only its height is replaced. A centre of (3, 4, 0) with normal +Z and elevation 5 becomes (3,
  // 4, 5).
  if (!haveCenter)
    center = worldToEcs(normal, m_center);
  // The elevation wins over the z of group 10, whichever came first.
  if (haveElevation)
    center.z = elevation;
  setFromFile(normal, center);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbCircleImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteDoubleOpt(39, m_thickness, 0.0, QVDbDxfFiler::kDefaultPrecision);
  filer->WritePoint3d(10, ecsCenter(), QVDbDxfFiler::kDefaultPrecision);
  filer->WriteDouble(40, m_radius, kRadiusPrecision);
  // A bag gets the normal in the plain form, even when it is +Z; a file gets the form that takes
  // +Z as its default.
  if (filer->filerType() == QVDB::kBagFiler)
    filer->WriteVector3d(210, m_normal, kNormalPrecision);
  else
    filer->WriteVector3dOpt(210, m_normal, QVGeVector3d(0.0, 0.0, 1.0), kNormalPrecision);
  return QVDB::eOk;
}

void QVDbCircleImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  tmpUpdateRoundtrip();
  QVDbCurveImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbCircle::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  filer.WriteThickness(m_thickness, L"Thickness", 39, false);
  QVGePoint3d center = ecsCenter();
  QVDB::WriteXmlDump(filer, center, L"Center", 10);
  filer.WriteDouble(m_radius, L"Radius", 40, false);
  QVDB::WriteXmlDumpDefault(filer, m_normal, L"Normal", 210, QVGeVector3d(0.0, 0.0, 1.0));
}

// ============================================================ geometry

bool QVDbCircleImpl::subWorldDraw(QVGiWorldDraw* draw) {
  // Drawing takes the world centre directly, with no plane conversion.
  draw->geometry().circle(m_center, m_radius, m_normal);
  return true;
}

// Sends the two axes of the circle's plane through the matrix; the circle stays one if they keep
// equal lengths and a right angle. What happens along the normal does not matter: scaling by (2,
// 2, 5) with normal +Z gives a factor of 2, while (2, 3, 1) is refused, as 2 / 3 is far from 1.
bool QVDbCircleImpl::planeScale(const QVGeMatrix3d& transform, double& factor) const {
  const QVGeMatrix3d ecs = QVGeMatrix3d::planeToWorld(m_normal);
  QVGeVector3d x = ecs.getCsXAxis();
  QVGeVector3d y = ecs.getCsYAxis();
  x.transformBy(transform);
  y.transformBy(transform);
  const double lx = x.length();
  const double ly = y.length();
  const double tol = QVGeContext::gTol.equalPoint();
  // Written so that a matrix of values that are not numbers is refused too.
  if (!(std::fabs(lx / ly - 1.0) <= tol))
    return false;
  // Equal lengths are not enough: axes sent to (1, 0, 0) and (0.6, 0.8, 0) both have length 1, but
  // their product of 0.6 shows a skew. Multiplying by the lengths makes the limit independent of
  // scale.
  if (!(std::fabs(x.dotProduct(y)) <= lx * ly * tol))
    return false;
  factor = lx;
  return true;
}

QVDB::ErrorStatus QVDbCircleImpl::subTransformByImpl(const QVGeMatrix3d& transform) {
  double factor = 1.0;
  // The test comes before any change, so a refused circle is left whole; the arc relies on this
  // when it returns early.
  if (!planeScale(transform, factor))
    return QVDB::eCannotScaleNonUniformly;
  QVDb2dEntityImpl::transformBy(transform);
  m_center.transformBy(transform);
  m_radius *= factor;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbCircleImpl::ellipseCopy(const QVGeMatrix3d& transform, double startAngle, double endAngle,
                                              QVDbEntity*& copy, bool& refused) const {
  copy = nullptr;
  refused = false;
  auto ellipse = std::make_unique<QVDbEllipse>();
  // Qualified on purpose: just the entity part is copied, and the ellipse gets its geometry from
  // set() below.
  QVDbEntityImpl::getImpl(ellipse.get())->QVDbEntityImpl::deepCopy(this);
  // The major axis lies along the plane's X axis, from which the arc's angles are measured. With a
  // ratio of 1 the ellipse is the circle itself, so the angles can be passed on unchanged.
  const QVGeVector3d majorAxis = QVGeMatrix3d::planeToWorld(m_normal).getCsXAxis() * m_radius;
  QVDB::ErrorStatus status = QVDB::eOk;
  try {
    status = ellipse->set(m_center, m_normal, majorAxis, 1.0, startAngle, endAngle);
  } catch (const std::exception&) {
    // An exception from set() counts as a refusal, just like a bad status, so the arc can still
    // fall back to its chord.
    status = QVDB::eInvalidInput;
  }
  if (status != QVDB::eOk) {
    refused = true;
    return status;
  }
  // A matrix that collapses the ellipse as well leaves no copy.
  status = ellipse->transformBy(transform);
  // refused stays false here, which tells the arc to return this status instead of trying a line.
  if (status != QVDB::eOk)
    return status;
  // Ownership passes to the caller only after both steps have worked; before that the ellipse is
  // destroyed on return.
  copy = ellipse.release();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbCircleImpl::subGetTransformedCopy(const QVGeMatrix3d& transform, QVDbEntity*& copy) const {
  // The copy as a circle is preferred; the ellipse is tried if that fails or yields no object.
  if (QVDbCurveImpl::subGetTransformedCopy(transform, copy) == QVDB::eOk && copy != nullptr)
    return QVDB::eOk;
  try {
    // An ellipse that refuses the circle (a radius of 0, say) would be the
    // unit circle: no copy then, but the ellipse's status.
    bool refused = false;
    // From 0 to 2 pi makes the ellipse a full one. The refused flag is not looked at, as a circle
    // has no chord to fall back on.
    return ellipseCopy(transform, 0.0, kTwoPi, copy, refused);
  } catch (...) {
    // No exception passes on to the caller, who finds a null copy beside the status.
    copy = nullptr;
    return QVDB::eNotHandled;
  }
}
