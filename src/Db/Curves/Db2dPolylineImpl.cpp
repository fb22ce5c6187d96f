/*
 * Holds the data of a 2D polyline and carries it through DWG, DXF and XML, drawing, exploding and
 * vertex insertion. The vertices are entities in the base class's list and are reached through
 * iterators; the flags, default widths, normal, thickness and elevation are kept here for all of
 * them. Vertex positions lie in the polyline's plane, so the normal and elevation are needed to
 * place them in the world. A negative vertex width means that none was given, and it is replaced
 * by the polyline's default on insertion or after a DXF read.
 */
#include "Curves/Db2dPolylineImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/Db2dVertex.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbSystemInternals.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Curves/Db2dVertexImpl.h"
#include "Curves/DbPolylineImpl.h"
#include "Curves/PolylineTemplates.h"

namespace {

// The marker that dxfOutFields() writes and dxfInFields() looks for; the two must agree or the
// fields are skipped on reading.
constexpr wchar_t kSubclass[] = L"AcDb2dPolyline";
// Stands in for the registered XML name while the class has no description.
constexpr wchar_t kXmlName[] = L"QvDb2dPolyline";
using PolylineTemplates::kCubicFit;
using PolylineTemplates::kQuadraticFit;
constexpr int kNormalPrecision = 16;
constexpr char kInsertOneFailed[] = "SDb2dPolylineImpl::insertVertexAt: eInvalidInput";
constexpr char kInsertManyFailed[] = "QVDb2dPolylineImpl::insertVertexAt: eInvalidInput";

// Null for entities of other kinds, which the walks below skip and the insertions refuse.
QVDb2dVertexImpl* vertexImplOf(QVDbEntity* entity) {
  auto* vertex = dynamic_cast<QVDb2dVertex*>(entity);
  return vertex != nullptr ? QVDb2dVertexImpl::getImpl(vertex) : nullptr;
}

}  // namespace

QVDb2dPolylineImpl::QVDb2dPolylineImpl() = default;

QVDb2dPolylineImpl::~QVDb2dPolylineImpl() = default;

// Null when the object's implementation is of another kind. A const polyline still yields an
// implementation that can be changed.
QVDb2dPolylineImpl* QVDb2dPolylineImpl::getImpl(const QVDb2dPolyline* polyline) {
  return dynamic_cast<QVDb2dPolylineImpl*>(QVDbObjectImpl::getImpl(polyline));
}

// While the vertex class is not registered, no class is accepted.
bool QVDb2dPolylineImpl::isValidSubentityClass(QVRxClass* cls) const {
  QVRxClass* vertex = QVDb2dVertex::desc();
  return cls != nullptr && vertex != nullptr && cls->isDerivedFrom(vertex);
}

bool QVDb2dPolylineImpl::isClosed() const { return (m_polyFlags & kClosed) != 0; }

QVDB::ErrorStatus QVDb2dPolylineImpl::subClose() {
  QVDbObjectImpl::subClose();
  // While a file loads, the handles ahead belong to the file's objects; the
  // load conversion adds what is missing then.
  if (!QVDbSystemInternals::isDatabaseLoading(database()))
    addSeqEndIfNotPresent();
  return QVDB::eOk;
}

void QVDb2dPolylineImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbPolylineBaseImpl::deepCopy(source);
  // A source of another kind gives just the base data. A field added to this class needs its own
  // line here, or copies lose it.
  if (const auto* polyline = dynamic_cast<const QVDb2dPolylineImpl*>(source)) {
    QVDb2dEntityImpl::deepCopy(polyline);
    m_polyFlags = polyline->m_polyFlags;
    m_fitType = polyline->m_fitType;
    m_defaultStartWidth = polyline->m_defaultStartWidth;
    m_defaultEndWidth = polyline->m_defaultEndWidth;
    m_elevation = polyline->m_elevation;
    m_constantWidth = polyline->m_constantWidth;
  }
}

QVDB::ErrorStatus QVDb2dPolylineImpl::setThickness(double thickness) {
  m_thickness = thickness;
  return QVDB::eOk;
}

// Affects vertices whose widths are filled in later; those already holding a width keep it.
void QVDb2dPolylineImpl::setDefaultWidths(double start, double end) {
  m_defaultStartWidth = start;
  m_defaultEndWidth = end;
}

// ============================================================ kind

QVDB::Poly2dType QVDb2dPolylineImpl::polyType() const {
  // The curve-fit bit is tested first and wins if both bits came from a file. m_fitType has a say
  // only under the spline bit, where any value but the quadratic one reads as cubic.
  if (m_polyFlags & kCurveFit)
    return QVDB::kPoly2dFitCurve;
  if (m_polyFlags & kSplineFit)
    return m_fitType == kQuadraticFit ? QVDB::kPoly2dQuadSpline : QVDB::kPoly2dCubicSpline;
  return QVDB::kPoly2dSimple;
}

QVDB::ErrorStatus QVDb2dPolylineImpl::setPolyType(QVDB::Poly2dType type) {
  // Changes the label alone and leaves the vertices as they are. The flags are edited in a copy,
  // so an unknown type returns an error with nothing changed.
  short flags = m_polyFlags;
  switch (type) {
    case QVDB::kPoly2dSimple:
      flags = static_cast<short>(flags & ~(kCurveFit | kSplineFit));
      break;
    case QVDB::kPoly2dFitCurve:
      // The two fit bits exclude each other: setting one clears the other, and the closed bit
      // stays.
      flags = static_cast<short>((flags & ~kSplineFit) | kCurveFit);
      break;
    case QVDB::kPoly2dQuadSpline:
    case QVDB::kPoly2dCubicSpline:
      m_fitType = type == QVDB::kPoly2dQuadSpline ? kQuadraticFit : kCubicFit;
      flags = static_cast<short>((flags & ~kCurveFit) | kSplineFit);
      break;
    default:
      return QVDB::eInvalidInput;
  }
  m_polyFlags = flags;
  return QVDB::eOk;
}

// ============================================================ plane

QVGePoint3d QVDb2dPolylineImpl::vertexPosition(const QVDb2dVertex& vertex) const {
  // The vertex gives x and y, the polyline the height: with a Z normal and elevation 2, a vertex
  // stored at (3,4,9) answers (3,4,2).
  const QVGePoint3d position = vertex.position();
  return planeToWorld(m_normal, QVGePoint3d(position.x, position.y, m_elevation));
}

QVDB::ErrorStatus QVDb2dPolylineImpl::getPlane(QVGePlane& plane, QVDB::Planarity& planarity) const {
  planarity = QVDB::kPlanar;
  // The origin is lifted by the elevation so that the plane contains the vertices. With a Z normal
  // and elevation 5 it passes through (0,0,5).
  plane.set(planeToWorld(m_normal, QVGePoint3d(0.0, 0.0, m_elevation)), m_normal);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb2dPolylineImpl::getStartPoint(QVGePoint3d& point) const {
  // Looks for the first vertex that is not a spline control point; without one, the call fails and
  // leaves the point untouched.
  std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
  for (; !it->done(); it->step()) {
    const QVDb2dVertexImpl* vertex = vertexImplOf(it->entity(QVDB::kForRead));
    if (vertex != nullptr && vertex->vertexType() != QVDB::kVertex2dSplineControl) {
      point = vertex->position();
      return QVDB::eOk;
    }
  }
  return QVDB::eDegenerateGeometry;
}

QVDB::ErrorStatus QVDb2dPolylineImpl::getEndPoint(QVGePoint3d& point) const {
  if (isClosed())
    return getStartPoint(point);
  // Walks from the end of the list, so the first drawn vertex met is the last one. The step has to
  // be given the same backward direction as the iterator.
  std::unique_ptr<QVDbObjectIterator> it(newIterator(false, true));
  for (; !it->done(); it->step(false)) {
    const QVDb2dVertexImpl* vertex = vertexImplOf(it->entity(QVDB::kForRead));
    if (vertex != nullptr && vertex->vertexType() != QVDB::kVertex2dSplineControl) {
      point = vertex->position();
      return QVDB::eOk;
    }
  }
  return QVDB::eDegenerateGeometry;
}

// ============================================================ vertices

QVDB::ErrorStatus QVDb2dPolylineImpl::insertVertexAt(const QVDbEntity* after, QVDbEntity* vertex) {
  QVDb2dVertexImpl* impl = vertexImplOf(vertex);
  if (impl == nullptr)
    throw std::logic_error(kInsertOneFailed);
  // A width of 0 is a real width and stays, while -1 with a default of 0.5 becomes 0.5.
  if (impl->m_startWidth < 0.0)
    impl->m_startWidth = m_defaultStartWidth;
  if (impl->m_endWidth < 0.0)
    impl->m_endWidth = m_defaultEndWidth;
  impl->setPropertiesFrom(this, true);
  insertAt(after, vertex);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb2dPolylineImpl::insertVertexAt(const QVDbEntity* after, QVArray<QVDbEntity*>& vertices) {
  if (vertices.empty())
    throw std::logic_error(kInsertManyFailed);
  // Every vertex is checked and prepared before the list is touched. A wrong entity in third place
  // throws with the polyline's list unchanged, though the first two vertices already have their
  // widths and properties set.
  for (QVDbEntity* vertex : vertices) {
    QVDb2dVertexImpl* impl = vertexImplOf(vertex);
    if (impl == nullptr)
      throw std::logic_error(kInsertManyFailed);
    if (impl->m_startWidth < 0.0)
      impl->m_startWidth = m_defaultStartWidth;
    if (impl->m_endWidth < 0.0)
      impl->m_endWidth = m_defaultEndWidth;
    impl->setPropertiesFrom(this, true);
  }
  insertAt(after, vertices);
  return QVDB::eOk;
}

void QVDb2dPolylineImpl::postProcessVertices() {
  std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
  for (; !it->done(); it->step()) {
    // Opened for write because the widths may be replaced.
    QVDb2dVertexImpl* vertex = vertexImplOf(it->entity(QVDB::kForWrite));
    if (vertex == nullptr)
      continue;
    if (vertex->m_startWidth < 0.0)
      vertex->m_startWidth = m_defaultStartWidth;
    if (vertex->m_endWidth < 0.0)
      vertex->m_endWidth = m_defaultEndWidth;
  }
}

// ============================================================ filing

QVDB::ErrorStatus QVDb2dPolylineImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // DWG fields carry no tags and are known by position alone, so this order must match
  // dwgOutFields() exactly; a field added to one needs the same place in the other. The vertex
  // list's base part comes last in both.
  m_polyFlags = filer->ReadInt16();
  m_fitType = filer->ReadInt16();
  m_defaultStartWidth = filer->ReadDouble();
  m_defaultEndWidth = filer->ReadDouble();
  m_thickness = filer->ReadThickness();
  m_elevation = filer->ReadDouble();
  m_normal = checkNormal(filer->ReadExtrusion());
  return QVDbPolylineBaseImpl::dwgInFields(filer);
}

QVDB::ErrorStatus QVDb2dPolylineImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt16(m_polyFlags);
  filer->WriteInt16(m_fitType);
  filer->WriteDouble(m_defaultStartWidth);
  filer->WriteDouble(m_defaultEndWidth);
  filer->WriteThickness(m_thickness);
  filer->WriteDouble(m_elevation);
  filer->WriteExtrusion(m_normal);
  return QVDbPolylineBaseImpl::dwgOutFields(filer);
}

QVDB::ErrorStatus QVDb2dPolylineImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the marker the fields keep their present values and the read still counts as a
  // success.
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  readGroups(filer, [&](int code) {
    switch (code) {
      case 10: {
        QVGePoint3d point;
        filer->ReadPoint3d(point);
        // Only z matters in this point; dxfOutFields() writes x and y as 0.
        m_elevation = point.z;
        return true;
      }
      case 40:
        m_defaultStartWidth = filer->ReadDouble();
        return true;
      case 41:
        m_defaultEndWidth = filer->ReadDouble();
        return true;
      default:
        // The plane first: a 2D polyline keeps its normal.
        return readDxfPlaneGroup(filer, code) || readDxfPolylineGroup(filer, code);
    }
  });
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb2dPolylineImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  // Announces that vertex entities follow the polyline.
  filer->WriteInt16(66, 1);
  filer->WritePoint3d(10, QVGePoint3d(0.0, 0.0, m_elevation), QVDbDxfFiler::kDefaultPrecision);
  filer->WriteDoubleOpt(39, m_thickness, 0.0);
  // A bag filer gets these groups even at their default values, so its reader finds a full set.
  // With both default widths at 0, a bag holds groups 40 and 41, while the file branch below
  // offers them as optional with 0 as the default.
  if (filer->filerType() == QVDB::kBagFiler) {
    filer->WriteInt16(70, m_polyFlags);
    filer->WriteDouble(40, m_defaultStartWidth);
    filer->WriteDouble(41, m_defaultEndWidth);
    // DXF uses these groups for the counts and densities of meshes, which a 2D polyline does not
    // have.
    for (int code : {71, 72, 73, 74})
      filer->WriteInt16(code, 0);
    filer->WriteVector3d(210, m_normal, kNormalPrecision);
    filer->WriteInt16(75, m_fitType);
    return QVDB::eOk;
  }
  filer->WriteInt16Opt(70, m_polyFlags, 0);
  filer->WriteDoubleOpt(40, m_defaultStartWidth, 0.0);
  filer->WriteDoubleOpt(41, m_defaultEndWidth, 0.0);
  for (int code : {71, 72, 73, 74})
    filer->WriteInt16Opt(code, 0, 0);
  filer->WriteVector3dOpt(210, m_normal, QVGeVector3d(0.0, 0.0, 1.0), kNormalPrecision);
  filer->WriteInt16Opt(75, m_fitType, 0);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb2dPolylineImpl::dxfIn(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbPolylineBaseImpl::dxfIn(filer);
  // The widths can be filled in only after both the polyline's defaults and its vertices have been
  // read, so this follows the base read and is skipped when that fails.
  if (status == QVDB::eOk)
    postProcessVertices();
  return status;
}

void QVDb2dPolylineImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDb2dPolyline::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  // Dumped as unsigned, so a set top bit does not show as a negative number.
  auto flags = static_cast<std::uint16_t>(m_polyFlags);
  filer.WriteUInt16(flags, L"PolyFlags", -1, false);
  std::int16_t fitType = m_fitType;
  filer.WriteInt16(fitType, L"FitType", -1, false);
  filer.WriteDouble(m_defaultStartWidth, L"StartWidth", -1, false);
  filer.WriteDouble(m_defaultEndWidth, L"EndWidth", -1, false);
  filer.WriteThickness(m_thickness, L"Thickness", 39, false);
  filer.WriteDouble(m_elevation, L"Elevation", -1, false);
  filer.WriteVector3d(m_normal.x, m_normal.y, m_normal.z, L"Normal", -1, false);
  QVDbPolylineBaseImpl::WriteXmlDump(filer);
}

// ============================================================ drawing

bool QVDb2dPolylineImpl::subWorldDraw(QVGiWorldDraw* draw) {
  // Drawing is left to the lightweight polyline: the data is gathered into a plain source, loaded
  // into a temporary and drawn from there.
  QVDbPolylineSource source;
  source.entity = this;
  source.closed = isClosed();
  source.plinegen = isLinetypeGenerationOn();
  source.elevation = m_elevation;
  source.thickness = m_thickness;
  source.normal = m_normal;
  source.defaultStartWidth = m_defaultStartWidth;
  source.defaultEndWidth = m_defaultEndWidth;
  std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
  for (; !it->done(); it->step()) {
    const QVDb2dVertexImpl* vertex = vertexImplOf(it->entity(QVDB::kForRead));
    if (vertex == nullptr)
      continue;
    QVDbPolylineSource::Vertex taken;
    // Spline control vertices are passed on with their type rather than dropped, unlike in
    // subExplode().
    taken.type = vertex->vertexType();
    taken.position = vertex->position();
    taken.bulge = vertex->m_bulge;
    taken.startWidth = vertex->m_startWidth;
    taken.endWidth = vertex->m_endWidth;
    taken.identifier = vertex->m_vertexId;
    source.vertices.push_back(taken);
  }
  // Lives on the stack for this one draw and never joins a database.
  QVDbPolyline temporary;
  QVDbPolylineImpl* drawn = QVDbPolylineImpl::getImpl(&temporary);
  drawn->setFrom(source, true);
  drawn->subWorldDraw(draw);
  return true;
}

// ============================================================ explode

QVDB::ErrorStatus QVDb2dPolylineImpl::subExplode(QVArray<QVRxObject*>& pieces) {
  std::vector<QVGePoint2d> points;
  std::vector<double> bulges;
  std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
  for (; !it->done(); it->step()) {
    const QVDb2dVertexImpl* vertex = vertexImplOf(it->entity(QVDB::kForRead));
    if (vertex == nullptr || vertex->vertexType() == QVDB::kVertex2dSplineControl)
      continue;
    points.emplace_back(vertex->position().x, vertex->position().y);
    bulges.push_back(vertex->m_bulge);
  }
  if (points.empty())
    return QVDB::eDegenerateGeometry;
  // The right-hand factor applies first: the point is lifted along the plane's own Z, then turned
  // into the world. With normal (1,0,0) and elevation 5 the plane's origin lands at (5,0,0); in
  // the other order it would land at (0,0,5).
  const QVGeMatrix3d plane =
      QVGeMatrix3d::planeToWorld(m_normal) * QVGeMatrix3d::translation(QVGeVector3d(0.0, 0.0, m_elevation));
  const std::size_t count = points.size();
  // Four vertices give four segments when closed and three when open. A single vertex still gives
  // one piece, from the point to itself, where count - 1 would give none.
  const std::size_t segments = isClosed() || count == 1 ? count : count - 1;
  // The remainder leads the closing segment back to the start: with four points, index 3 ends at
  // point 0. Each piece takes the bulge of its start vertex. The new pieces are appended to the
  // array for the caller to take over.
  for (std::size_t index = 0; index < segments; ++index)
    pieces.push_back(newSegmentPiece(*this, plane, points[index], points[(index + 1) % count], bulges[index],
                                     m_thickness, m_normal));
  return QVDB::eOk;
}
