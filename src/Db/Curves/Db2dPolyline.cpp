/*
 * Gives callers the 2D polyline as a database object: most calls pass straight to the
 * implementation object, which holds the data and the vertex list, while points, distances and
 * area are worked out here. Those measures take the flat x and y of the vertices, leave out spline
 * control vertices, and treat a vertex's bulge as the shape of the segment that starts there. A
 * parameter counts segments from 0, its fraction being the place within one. The class must be
 * registered before its description can be looked up, and its parent before it.
 */
#include <QV/Db/Db2dPolyline.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/Db2dVertex.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeMatrix3d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Curves/Db2dPolylineImpl.h"
#include "Curves/Db2dVertexImpl.h"
#include "Curves/DbCurveImpl.h"
#include "Curves/PolylineTemplates.h"

namespace {

// The key of the class in the registry; desc(), rxInit() and rxUninit() have to use the same one.
constexpr unsigned short kDwgType = 15;
// DXF uses this name for 3D polylines and meshes too, so it does not identify the class by itself.
constexpr wchar_t kDxfName[] = L"POLYLINE";
// Parameters this close to a vertex's take the vertex itself; bulges this
// small are straight segments.
constexpr double kParamTolerance = 1e-10;
constexpr double kStraightBulge = 1e-10;
// A remaining parameter up to this ends within the segment at hand.
constexpr double kLastSegmentParam = 1.0000000001;

QVDb2dPolylineImpl* implOf(const QVDb2dPolyline* polyline) { return curveImplOf<QVDb2dPolylineImpl>(polyline); }

// Null for an entity that is not a 2D vertex, so callers that walk the list test the result before
// using it.
const QVDb2dVertexImpl* vertexImplOf(QVDbObjectIterator* it) {
  const auto* vertex = dynamic_cast<const QVDb2dVertex*>(it->entity(QVDB::kForRead));
  return vertex != nullptr ? QVDb2dVertexImpl::getImpl(vertex) : nullptr;
}

bool isArc(double bulge) { return bulge > kStraightBulge || bulge < -kStraightBulge; }

// The drawn vertices in list order.
std::vector<const QVDb2dVertexImpl*> drawnVertices(const QVDb2dPolyline& polyline) {
  std::vector<const QVDb2dVertexImpl*> vertices;
  std::unique_ptr<QVDbObjectIterator> it(polyline.vertexIterator());
  for (; !it->done(); it->step()) {
    const QVDb2dVertexImpl* vertex = vertexImplOf(it.get());
    // Spline control vertices shape the curve without lying on it; counting them would shift every
    // parameter and add false segments to length and area.
    if (vertex != nullptr && vertex->vertexType() != QVDB::kVertex2dSplineControl)
      vertices.push_back(vertex);
  }
  return vertices;
}

// Drops the vertex's z: the height of the whole polyline is its elevation.
QVGePoint2d flat(const QVDb2dVertexImpl* vertex) { return QVGePoint2d(vertex->position().x, vertex->position().y); }

double segmentLength(const QVGePoint2d& from, const QVGePoint2d& to, double bulge) {
  if (!isArc(bulge))
    return from.distanceTo(to);
  // A bulge is the tangent of a quarter of the arc's sweep. Bulge 1 from (0,0) to (2,0) is a half
  // circle of radius 1, so the length is about 3.14 where the chord has 2.
  return QVGeCircArc2d(from, to, bulge, false).length();
}

// The area between the arc of a bulged segment and its chord, negative for
// a clockwise arc.
double signedArcArea(const QVGePoint2d& a, const QVGePoint2d& b, const double& bulge) {
  if (bulge == 0.0)
    return 0.0;
  const QVGeCircArc2d arc(a, b, bulge, false);
  QVGeInterval range;
  range.setTolerance(1e-12);
  arc.getInterval(range);
  double area = 0.0;
  arc.area(range.lowerBound(), range.upperBound(), area);
  // The sign lets getArea() add the result to its signed triangles. Over a chord of 2, bulge 1
  // gives about 1.57 and bulge -1 about -1.57.
  return bulge < 0.0 ? -area : area;
}

}  // namespace

QVDb2dPolyline::QVDb2dPolyline() : QVDbCurve(new QVDb2dPolylineImpl) {}

QVDb2dPolyline::QVDb2dPolyline(QVDbObjectImpl* impl) : QVDbCurve(impl) {}

QVDb2dPolyline::~QVDb2dPolyline() {
  // Outside a database the list holds the vertices themselves.
  QVDb2dPolylineImpl* impl = QVDb2dPolylineImpl::getImpl(this);
  // The vertices of a resident polyline belong to the database and must not be deleted here.
  if (impl == nullptr || impl->isDatabaseResident())
    return;
  // The vertices are gathered first because deleting them during the walk would pull the current
  // entity from under the iterator. The list is emptied before the deletes, so the implementation
  // never holds pointers to freed vertices.
  std::vector<QVDbEntity*> vertices;
  {
    std::unique_ptr<QVDbObjectIterator> it(impl->newIterator(true, false));
    for (; !it->done(); it->step(true, false))
      vertices.push_back(it->entity());
  }
  impl->clearEntityList();
  for (QVDbEntity* vertex : vertices)
    delete vertex;
}

// An extension registered on this class wins over whatever the curve class would answer.
QVRxObject* QVDb2dPolyline::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDb2dPolyline*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbCurve::queryX(protocol);
}

QVRxClass* QVDb2dPolyline::isA() const { return desc(); }

// ============================================================ vertices

QVDB::ErrorStatus QVDb2dPolyline::appendVertex(QVDb2dVertex* vertex) {
  implOf(this)->append(vertex);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb2dPolyline::appendVertex(QVDbObjectId& id, QVDb2dVertex* vertex) {
  id = implOf(this)->append(vertex);
  return QVDB::eOk;
}

// The caller owns the iterator and deletes it; the functions here keep it in a unique_ptr.
QVDbObjectIterator* QVDb2dPolyline::vertexIterator() const { return implOf(this)->newIterator(true, true); }

QVDB::ErrorStatus QVDb2dPolyline::openVertex(QVDb2dVertex*& vertex, QVDbObjectId id, QVDB::OpenMode mode,
                                             bool openErased) const {
  vertex = id.openObject<QVDb2dVertex>(mode, openErased);
  return QVDB::eOk;
}

QVGePoint3d QVDb2dPolyline::vertexPosition(const QVDb2dVertex& vertex) const {
  return implOf(this)->vertexPosition(vertex);
}

// ============================================================ kind and fitting

QVDB::Poly2dType QVDb2dPolyline::polyType() const { return implOf(this)->polyType(); }

QVDB::ErrorStatus QVDb2dPolyline::setPolyType(QVDB::Poly2dType type) { return implOf(this)->setPolyType(type); }

QVDB::ErrorStatus QVDb2dPolyline::convertToPolyType(QVDB::Poly2dType type) {
  return implOf(this)->convertToPolyType(type);
}

QVDB::ErrorStatus QVDb2dPolyline::curveFit() { return implOf(this)->curveFitImpl(this, false); }

QVDB::ErrorStatus QVDb2dPolyline::splineFit() { return implOf(this)->splineFit(); }

QVDB::ErrorStatus QVDb2dPolyline::splineFit(QVDB::Poly2dType type, short segments) {
  return implOf(this)->splineFit(type, segments);
}

QVDB::ErrorStatus QVDb2dPolyline::straighten() { return implOf(this)->straighten(this, true); }

// ============================================================ plane and data

bool QVDb2dPolyline::isClosed() const { return implOf(this)->isClosed(); }

QVDB::ErrorStatus QVDb2dPolyline::makeClosed() {
  QVDb2dPolylineImpl* impl = implOf(this);
  // Just the closed bit changes, since the curve-fit and spline-fit bits share the same word.
  impl->setPolyFlags(static_cast<short>(impl->polyFlags() | QVDbPolylineBaseImpl::kClosed));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb2dPolyline::makeOpen() {
  QVDb2dPolylineImpl* impl = implOf(this);
  impl->setPolyFlags(static_cast<short>(impl->polyFlags() & ~QVDbPolylineBaseImpl::kClosed));
  return QVDB::eOk;
}

double QVDb2dPolyline::defaultStartWidth() const { return implOf(this)->defaultStartWidth(); }

double QVDb2dPolyline::defaultEndWidth() const { return implOf(this)->defaultEndWidth(); }

QVDB::ErrorStatus QVDb2dPolyline::constantWidth(double& width) const {
  width = implOf(this)->constantWidth();
  return QVDB::eOk;
}

double QVDb2dPolyline::elevation() const { return implOf(this)->elevation(); }

QVDB::ErrorStatus QVDb2dPolyline::setElevation(double elevation) {
  implOf(this)->setElevation(elevation);
  return QVDB::eOk;
}

double QVDb2dPolyline::thickness() const { return implOf(this)->thickness(); }

QVDB::ErrorStatus QVDb2dPolyline::setThickness(double thickness) { return implOf(this)->setThickness(thickness); }

QVGeVector3d QVDb2dPolyline::normal() const { return implOf(this)->QVDb2dEntityImpl::normal(); }

QVDB::ErrorStatus QVDb2dPolyline::setNormal(const QVGeVector3d& normal) {
  return implOf(this)->QVDb2dEntityImpl::setNormal(normal);
}

bool QVDb2dPolyline::isPlanar() const { return true; }

QVDB::ErrorStatus QVDb2dPolyline::getPlane(QVGePlane& plane, QVDB::Planarity& planarity) const {
  return implOf(this)->getPlane(plane, planarity);
}

// ============================================================ measures

QVDB::ErrorStatus QVDb2dPolyline::getPointAtParam(double param, QVGePoint3d& point) const {
  // The whole part of the parameter picks the start vertex and the fraction the place on the
  // segment after it: 2.25 lies a quarter of the way from the third vertex to the fourth. Slightly
  // negative values pass as rounding noise.
  if (param < -kParamTolerance)
    return QVDB::eInvalidInput;
  std::unique_ptr<QVDbObjectIterator> it(vertexIterator());
  if (it->done())
    return QVDB::eInvalidInput;
  // The cast cuts towards zero, so a value such as -5e-11 also gives index 0; its negative
  // fraction then selects the first vertex itself.
  const int index = static_cast<int>(param);
  QVGePoint3d start;
  QVDB::ErrorStatus status = PolylineTemplates::getStartSegmentPoint<QVDb2dVertex>(*this, start, it.get(), index);
  if (status != QVDB::eOk)
    return status;
  QVGePoint3d at = start;
  const double fraction = param - index;
  if (fraction > kParamTolerance) {
    // Past the closing segment the walk wraps to the first vertex again:
    // that is no point of the polyline.
    if (it->done() || static_cast<std::size_t>(index) >= drawnVertices(*this).size())
      return QVDB::eInvalidInput;
    // The bulge belongs to the segment's start vertex, so it is read before the next call, which
    // takes the same iterator and may move it on.
    const double bulge = vertexImplOf(it.get())->m_bulge;
    QVGePoint3d end;
    status = PolylineTemplates::getEndSegmentPoint<QVDb2dVertex>(*this, end, it.get());
    if (status != QVDB::eOk)
      return status;
    if (isArc(bulge)) {
      // The point at that fraction of the arc's sweep.
      const QVGeCircArc2d arc(QVGePoint2d(start.x, start.y), QVGePoint2d(end.x, end.y), bulge, false);
      QVGeInterval range;
      arc.getInterval(range);
      // Maps the fraction onto the arc's parameter range. From (0,0) to (2,0) with bulge 1, the
      // fraction 0.5 gives (1,-1), the lowest point of the counterclockwise half circle.
      const QVGePoint2d onArc = arc.evalPoint(range.lowerBound() + fraction * (range.upperBound() - range.lowerBound()));
      at.x = onArc.x;
      at.y = onArc.y;
    } else {
      at = start + (end - start) * fraction;
    }
  }
  const QVDb2dPolylineImpl* impl = implOf(this);
  // The elevation replaces any z the vertices carry. The conversion to world comes last because
  // the arc and the interpolation above work in plane coordinates.
  at.z = impl->elevation();
  point = QVDb2dEntityImpl::planeToWorld(impl->QVDb2dEntityImpl::normal(), at);
  return QVDB::eOk;
}

// Adds up whole segments until the parameter runs out, then a share of the last one. For (0,0),
// (3,0), (3,4) and parameter 1.5, the first segment adds 3 and leaves 0.5, which takes 2 of the
// next 4: the distance is 5. An arc's length grows evenly with its sweep, so the same share holds
// for bulged segments.
QVDB::ErrorStatus QVDb2dPolyline::getDistAtParam(double param, double& dist) const {
  dist = 0.0;
  if (param < -kParamTolerance)
    return QVDB::eInvalidInput;
  const std::vector<const QVDb2dVertexImpl*> vertices = drawnVertices(*this);
  if (vertices.empty())
    return QVDB::eDegenerateGeometry;
  double remaining = param;
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    const double length = segmentLength(flat(vertices[i]), flat(vertices[i + 1]), vertices[i]->m_bulge);
    // The limit sits just above 1 so that a parameter on a vertex ends with the segment before it,
    // even after rounding in the repeated subtraction.
    if (remaining <= kLastSegmentParam) {
      dist += length * remaining;
      return QVDB::eOk;
    }
    dist += length;
    remaining -= 1.0;
  }
  // The closing segment runs from the last vertex to the first with the last vertex's bulge. On a
  // closed square, parameter 4 ends here with the full perimeter.
  if (isClosed() && remaining <= kLastSegmentParam) {
    const QVDb2dVertexImpl* last = vertices.back();
    dist += segmentLength(flat(last), flat(vertices.front()), last->m_bulge) * remaining;
    return QVDB::eOk;
  }
  // An open polyline with one vertex arrives with its parameter untouched: 0 succeeds at distance
  // 0, while 1 is refused. Three open vertices and parameter 3 leave 1 over, which is refused too.
  return std::fabs(remaining) <= kParamTolerance ? QVDB::eOk : QVDB::eInvalidInput;
}

QVDB::ErrorStatus QVDb2dPolyline::getArea(double& area) const {
  const std::vector<const QVDb2dVertexImpl*> vertices = drawnVertices(*this);
  if (vertices.empty())
    return QVDB::eDegenerateGeometry;
  // The area is a fan of signed triangles from the first vertex. Measuring from there instead of
  // the origin keeps the products small, and so more exact, for polylines far from the origin.
  const QVGePoint2d anchor = flat(vertices.front());
  double sum = 0.0;
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    const QVGePoint2d a = flat(vertices[i]);
    const QVGePoint2d b = flat(vertices[i + 1]);
    // Positive when the path turns counterclockwise about the anchor. The square (0,0), (2,0),
    // (2,2), (0,2) adds 0, 2 and 2, which makes 4.
    sum += ((b.y - anchor.y) * (a.x - anchor.x) - (b.x - anchor.x) * (a.y - anchor.y)) * 0.5;
    if (isArc(vertices[i]->m_bulge))
      sum += signedArcArea(a, b, vertices[i]->m_bulge);
  }
  // The closing chord ends at the anchor, so its triangle is empty and just its arc can add area.
  // An open polyline is measured as if a straight chord closed it.
  const QVDb2dVertexImpl* last = vertices.back();
  if (isClosed() && isArc(last->m_bulge))
    sum += signedArcArea(flat(last), anchor, last->m_bulge);
  // The sign showed the direction of the path; it is dropped only now, because arcs that bulge
  // inwards must subtract from the sum first.
  area = std::fabs(sum);
  return QVDB::eOk;
}

// ============================================================ drawing and DXF

bool QVDb2dPolyline::subWorldDraw(QVGiWorldDraw* draw) { return implOf(this)->subWorldDraw(draw); }

QVDB::ErrorStatus QVDb2dPolyline::dxfOut(QVDbDxfFiler* filer) {
  // The groups of the parent class go out first, and a failure there stops the implementation from
  // writing its own.
  const QVDB::ErrorStatus status = QVDbCurve::dxfOut(filer);
  if (status != QVDB::eOk)
    return status;
  return implOf(this)->dxfOut(filer);
}

// ============================================================ not implemented

QVDB::ErrorStatus QVDb2dPolyline::insertVertexAt(const QVDb2dVertex*, QVDb2dVertex*) {
  QV_NOT_IMPLEMENTED("insertVertexAt");
}
QVDB::ErrorStatus QVDb2dPolyline::insertVertexAt(QVDbObjectId&, const QVDbObjectId&, QVDb2dVertex*) {
  QV_NOT_IMPLEMENTED("insertVertexAt");
}
bool QVDb2dPolyline::isLinetypeGenerationOn() const { QV_NOT_IMPLEMENTED("isLinetypeGenerationOn"); }
QVDB::ErrorStatus QVDb2dPolyline::length(double&) const { QV_NOT_IMPLEMENTED("length"); }
QVDB::ErrorStatus QVDb2dPolyline::makeClosedIfStartAndEndVertexCoincide(double) {
  QV_NOT_IMPLEMENTED("makeClosedIfStartAndEndVertexCoincide");
}
QVDB::ErrorStatus QVDb2dPolyline::openSequenceEnd(QVDbObject*&, QVDB::OpenMode) {
  QV_NOT_IMPLEMENTED("openSequenceEnd");
}
QVDB::ErrorStatus QVDb2dPolyline::setConstantWidth(double) { QV_NOT_IMPLEMENTED("setConstantWidth"); }
QVDB::ErrorStatus QVDb2dPolyline::setDefaultEndWidth(double) { QV_NOT_IMPLEMENTED("setDefaultEndWidth"); }
QVDB::ErrorStatus QVDb2dPolyline::setDefaultStartWidth(double) { QV_NOT_IMPLEMENTED("setDefaultStartWidth"); }
QVDB::ErrorStatus QVDb2dPolyline::setLinetypeGenerationOff() { QV_NOT_IMPLEMENTED("setLinetypeGenerationOff"); }
QVDB::ErrorStatus QVDb2dPolyline::setLinetypeGenerationOn() { QV_NOT_IMPLEMENTED("setLinetypeGenerationOn"); }
QVDB::ErrorStatus QVDb2dPolyline::getStartPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getStartPoint"); }
QVDB::ErrorStatus QVDb2dPolyline::getEndPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getEndPoint"); }

// ============================================================ registration

QVRxClass* QVDb2dPolyline::desc() { return dwgClassMapDesc(kDwgType); }

// rxInit() registers this as the factory of the class; the object it returns belongs to the
// caller.
QVRxObject* QVDb2dPolyline::pseudoConstructor() { return new QVDb2dPolyline; }

void QVDb2dPolyline::rxInit() {
  // The parent's description is looked up at this moment, so QVDbCurve has to be registered
  // earlier.
  initEntry(kDwgType, QVDbCurve::desc(), &QVDb2dPolyline::pseudoConstructor, QVDB::String(L"AcDb") + L"2dPolyline",
            kDxfName, kCurveClassVersion, QVDB::kMRelease0, 0, kCurveClassFlags);
}

void QVDb2dPolyline::rxUninit() { uninitEntry(kDwgType); }
