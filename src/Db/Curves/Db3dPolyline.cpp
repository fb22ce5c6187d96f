/*
 * Gives the 3D polyline its public interface: most calls go straight to the implementation object,
 * which holds the flags, the fit type and the vertex list. Plane, area and point queries are
 * worked out here from vertex positions gathered through vertexIterator(). Adding a vertex yields
 * an object id, and a null id is turned into an error status. The class is entered under its DWG
 * type number, and desc() looks it up by that same number, so rxInit() must run before code that
 * relies on desc().
 */
#include <QV/Db/Db3dPolyline.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Ge/GeCalculatePlane.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeInterval.h>
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GePolyline3d.h>

#include <memory>

#include "Curves/Db3dPolylineImpl.h"
#include "Curves/DbCurveImpl.h"
#include "Curves/PolylineTemplates.h"

namespace {

constexpr unsigned short kDwgType = 16;
constexpr wchar_t kDxfName[] = L"POLYLINE";
constexpr unsigned kClassFlags = 387;
// Parameters this close to a vertex's take the vertex itself.
constexpr double kParamTolerance = 1e-10;

QVDb3dPolylineImpl* implOf(const QVDb3dPolyline* polyline) { return curveImplOf<QVDb3dPolylineImpl>(polyline); }

// The positions of the vertices in list order; control vertices only when
// `withControl`.
QVGePoint3dArray positionsOf(const QVDb3dPolyline& polyline, bool withControl) {
  // Entities that are not 3D polyline vertices are passed over, and a null iterator gives an empty
  // array.
  QVGePoint3dArray points;
  std::unique_ptr<QVDbObjectIterator> it(polyline.vertexIterator());
  for (; it && !it->done(); it->step()) {
    const auto* vertex = dynamic_cast<const QVDb3dPolylineVertex*>(it->entity(QVDB::kForRead));
    if (vertex != nullptr && (withControl || vertex->vertexType() != QVDB::kVertex3dControl))
      points.push_back(vertex->position());
  }
  return points;
}

QVDB::ErrorStatus appended(const QVDbObjectId& id) { return id.isNull() ? QVDB::eNullObjectId : QVDB::eOk; }

}  // namespace

QVDb3dPolyline::QVDb3dPolyline() : QVDbCurve(new QVDb3dPolylineImpl) {}

QVDb3dPolyline::QVDb3dPolyline(QVDbObjectImpl* impl) : QVDbCurve(impl) {}

QVDb3dPolyline::~QVDb3dPolyline() = default;

QVRxObject* QVDb3dPolyline::queryX(const QVRxClass* protocol) const {
  // The class itself is tried first, then an extension registered on it, then the base class, so
  // an extension here wins over one found through QVDbCurve. Without a class entry the answer is
  // null at once.
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDb3dPolyline*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbCurve::queryX(protocol);
}

QVRxClass* QVDb3dPolyline::isA() const { return desc(); }

// ============================================================ vertices

QVDB::ErrorStatus QVDb3dPolyline::appendVertex(QVDb3dPolylineVertex* vertex) {
  QVDbObjectId id;
  return appendVertex(id, vertex);
}

QVDB::ErrorStatus QVDb3dPolyline::appendVertex(QVDbObjectId& id, QVDb3dPolylineVertex* vertex) {
  // The caller's id is overwritten even on failure; it is then null, and the status is
  // eNullObjectId.
  id = implOf(this)->append(vertex);
  return appended(id);
}

QVDB::ErrorStatus QVDb3dPolyline::insertVertexAt(const QVDb3dPolylineVertex* after, QVDb3dPolylineVertex* vertex) {
  return appended(implOf(this)->insertAt(after, vertex));
}

QVDB::ErrorStatus QVDb3dPolyline::insertVertexAt(QVDbObjectId& id, const QVDbObjectId& after,
                                                 QVDb3dPolylineVertex* vertex) {
  // An id that opens as something other than an entity becomes a null previous, and insertAt is
  // called with that null.
  const auto* previous = dynamic_cast<const QVDbEntity*>(after.openObject(QVDB::kForRead));
  id = implOf(this)->insertAt(previous, vertex);
  return appended(id);
}

// The caller owns the returned iterator and must delete it; the methods here hold it in a
// unique_ptr.
QVDbObjectIterator* QVDb3dPolyline::vertexIterator() const { return implOf(this)->newIterator(true, true); }

// ============================================================ type and closing

QVDB::Poly3dType QVDb3dPolyline::polyType() const { return implOf(this)->polyType(); }

// Changes just the fit type and the fitted flag. No vertex is added or erased; convertToPolyType
// with a spline type is the call that builds a curve.
QVDB::ErrorStatus QVDb3dPolyline::setPolyType(QVDB::Poly3dType type) { return implOf(this)->setPolyType(type); }

QVDB::ErrorStatus QVDb3dPolyline::convertToPolyType(QVDB::Poly3dType type) {
  switch (type) {
    case QVDB::kPoly3dSimple:
      return straighten();
    case QVDB::kPoly3dQuadSpline:
    case QVDB::kPoly3dCubicSpline: {
      // The database supplies the number of segments per span, so a polyline outside a database
      // cannot take this path. The explicit splineFit overload gets the count from its caller.
      const QVDbDatabase* db = database();
      if (db == nullptr)
        return QVDB::eNoDatabase;
      return splineFit(type, db->splinesegs());
    }
    default:
      return QVDB::eInvalidInput;
  }
}

QVDB::ErrorStatus QVDb3dPolyline::splineFit() { return implOf(this)->splineFit(); }

QVDB::ErrorStatus QVDb3dPolyline::splineFit(QVDB::Poly3dType type, short segments) {
  return implOf(this)->splineFit(type, segments);
}

QVDB::ErrorStatus QVDb3dPolyline::makeClosed() {
  QVDb3dPolylineImpl* impl = implOf(this);
  // Just the closed bit is added. The other flags stay, and a second call changes nothing.
  impl->setPolyFlags(static_cast<short>(impl->polyFlags() | QVDbPolylineBaseImpl::kClosed));
  return QVDB::eOk;
}

bool QVDb3dPolyline::isClosed() const { return implOf(this)->isClosed(); }

bool QVDb3dPolyline::isPeriodic() const { return false; }

// ============================================================ geometry

QVDB::ErrorStatus QVDb3dPolyline::getPlane(QVGePlane& plane, QVDB::Planarity& planarity) const {
  // The control frame counts too, so a polyline whose frame leaves the plane of its drawn vertices
  // is not planar.
  const QVGePoint3dArray points = positionsOf(*this, true);
  switch (geCalculatePlane(points, plane, QVGeContext::gTol, true)) {
    case QVGe::kOk:
      planarity = QVDB::kPlanar;
      return QVDB::eOk;
    case QVGe::kPointsNotCoplanar:
      planarity = QVDB::kNonPlanar;
      return QVDB::eNonCoplanarGeometry;
    default:
      // Every other result, such as points that fix no single plane, is reported as linear
      // together with an error status.
      planarity = QVDB::kLinear;
      return QVDB::eDegenerateGeometry;
  }
}

bool QVDb3dPolyline::isPlanar() const {
  QVGePlane plane;
  QVDB::Planarity planarity = QVDB::kNonPlanar;
  getPlane(plane, planarity);
  // The status of getPlane is not needed, because each of its branches sets planarity. Linear
  // points count as planar here although getPlane returns eDegenerateGeometry for them.
  return planarity != QVDB::kNonPlanar;
}

QVDB::ErrorStatus QVDb3dPolyline::getArea(double& area) const {
  // Control vertices are left out, since they are the frame and not the drawn curve. The area is
  // taken over the chain's whole parameter range.
  const QVGePolyline3d chain(positionsOf(*this, false));
  QVGeInterval range;
  chain.getInterval(range);
  return chain.area(range.lowerBound(), range.upperBound(), area) ? QVDB::eOk : QVDB::eNotApplicable;
}

QVDB::ErrorStatus QVDb3dPolyline::getPointAtParam(double param, QVGePoint3d& point) const {
  // A value just below zero passes as rounding noise: -1e-11 is cut to index 0 with fraction
  // -1e-11, and the first vertex is returned.
  if (param < -kParamTolerance)
    return QVDB::eInvalidInput;
  std::unique_ptr<QVDbObjectIterator> it(vertexIterator());
  if (!it || it->done())
    return QVDB::eInvalidInput;
  // The whole part picks the segment and the rest the place in it. For 2.25 the index is 2 and the
  // fraction 0.25; between (0, 0, 0) and (4, 0, 0) that gives (1, 0, 0).
  const int index = static_cast<int>(param);
  QVGePoint3d start;
  QVDB::ErrorStatus status =
      PolylineTemplates::getStartSegmentPoint<QVDb3dPolylineVertex>(*this, start, it.get(), index);
  if (status != QVDB::eOk)
    return status;
  const double fraction = param - index;
  // This return comes before the search for a segment end, so a parameter that falls on a vertex
  // does not need a following segment.
  if (fraction <= kParamTolerance) {
    point = start;
    return QVDB::eOk;
  }
  if (it->done())
    return QVDB::eInvalidInput;
  QVGePoint3d end;
  // Uses the same iterator as the start point, so the two calls must keep this order.
  status = PolylineTemplates::getEndSegmentPoint<QVDb3dPolylineVertex>(*this, end, it.get());
  if (status != QVDB::eOk)
    return status;
  point = start + (end - start) * fraction;
  return QVDB::eOk;
}

// ============================================================ drawing and DXF

bool QVDb3dPolyline::subWorldDraw(QVGiWorldDraw* draw) { return implOf(this)->subWorldDraw(draw); }

QVDB::ErrorStatus QVDb3dPolyline::dxfOut(QVDbDxfFiler* filer) {
  // The polyline's own record must come before its vertices and SEQEND, which the implementation
  // writes next; if it fails, they are not written.
  const QVDB::ErrorStatus status = QVDbCurve::dxfOut(filer);
  if (status != QVDB::eOk)
    return status;
  return implOf(this)->dxfOut(filer);
}

// ============================================================ not implemented

QVDB::ErrorStatus QVDb3dPolyline::length(double&) const { QV_NOT_IMPLEMENTED("length"); }
QVDB::ErrorStatus QVDb3dPolyline::makeOpen() { QV_NOT_IMPLEMENTED("makeOpen"); }
QVDB::ErrorStatus QVDb3dPolyline::openSequenceEnd(QVDbObject*&, QVDB::OpenMode) {
  QV_NOT_IMPLEMENTED("openSequenceEnd");
}
QVDB::ErrorStatus QVDb3dPolyline::openVertex(QVDb3dPolylineVertex*&, QVDbObjectId, QVDB::OpenMode, bool) {
  QV_NOT_IMPLEMENTED("openVertex");
}
QVDB::ErrorStatus QVDb3dPolyline::setClosed(bool) { QV_NOT_IMPLEMENTED("setClosed"); }
QVDB::ErrorStatus QVDb3dPolyline::straighten() { QV_NOT_IMPLEMENTED("straighten"); }
QVDB::ErrorStatus QVDb3dPolyline::getParamAtPoint(const QVGePoint3d&, double&) const {
  QV_NOT_IMPLEMENTED("getParamAtPoint");
}
QVDB::ErrorStatus QVDb3dPolyline::getStartPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getStartPoint"); }
QVDB::ErrorStatus QVDb3dPolyline::getEndPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getEndPoint"); }

// ============================================================ registration

QVRxClass* QVDb3dPolyline::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDb3dPolyline::pseudoConstructor() { return new QVDb3dPolyline; }

void QVDb3dPolyline::rxInit() {
  // kDwgType ties the three calls together: the entry made here is the one desc() finds and
  // rxUninit() removes.
  initEntry(kDwgType, QVDbCurve::desc(), &QVDb3dPolyline::pseudoConstructor, QVDB::String(L"AcDb") + L"3dPolyline",
            kDxfName, kCurveClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDb3dPolyline::rxUninit() { uninitEntry(kDwgType); }
