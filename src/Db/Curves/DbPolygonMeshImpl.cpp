#include "Curves/DbPolygonMeshImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiData.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiSubEntityTraits.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Curves/DbCurveImpl.h"
#include "Curves/DbPolygonMeshVertexImpl.h"
#include "Database/DatabaseImpl.h"

namespace {

constexpr wchar_t kSubclass[] = L"AcDbPolygonMesh";
constexpr wchar_t kXmlName[] = L"QvDbPolygonMesh";
constexpr int kNormalPrecision = 16;
// From this DXF version group 66 is read (and dropped) rather than skipped.
constexpr int kFirstVersionReading66 = 28;
// Selection markers: face k of the grid and edge k of the grid.
constexpr long kFirstFaceMarker = 5;
constexpr long kFirstEdgeMarker = 6;
constexpr long kMarkerStep = 4;
// The most fit vertices one surface fit makes (a 1024 by 1024 grid).
constexpr long long kMostFitVertices = 1024LL * 1024LL;

using Points = std::vector<QVGePoint3d>;

const QVDbPolygonMeshVertex* meshVertexOf(const QVDbEntity* entity) {
  return dynamic_cast<const QVDbPolygonMeshVertex*>(entity);
}

// ------------------------------------------------------------ surface

// The parameters, knots and degree of one direction of a fitted surface
// over `count` control rows (or columns).
struct Direction {
  int degree = 0;
  bool wraps = false;
  std::vector<double> knots;
  // Control points taken in this direction: the rows, and for a wrapping
  // direction the first `degree` rows once more.
  int controls = 0;
  // Fit rows (or columns) and the parameter step between them.
  int samples = 0;
  double step = 0.0;
};

int degreeOf(QVDB::PolyMeshType type, int count) {
  switch (type) {
    case QVDB::kQuadSurfaceMesh:
      return 2;
    case QVDB::kCubicSurfaceMesh:
      return 3;
    default:
      return count - 1;
  }
}

// A closed direction of a B-spline surface wraps: uniform periodic knots,
// knot i at (i - degree) / count, over [0, 1]. Other directions are clamped
// at both ends with uniform knots between, so that the surface meets the
// corner vertices; a Bezier direction is the clamped one without inner
// knots.
Direction directionOf(QVDB::PolyMeshType type, int count, bool closed, int segments) {
  Direction d;
  d.degree = degreeOf(type, count);
  d.wraps = closed && type != QVDB::kBezierSurfaceMesh;
  if (d.wraps) {
    d.controls = count + d.degree;
    for (int i = 0; i < count + 2 * d.degree + 1; ++i)
      d.knots.push_back(static_cast<double>(i - d.degree) / count);
    d.samples = segments;
  } else {
    d.controls = count;
    const int spans = count - d.degree;
    d.knots.assign(static_cast<size_t>(d.degree + 1), 0.0);
    for (int i = 1; i < spans; ++i)
      d.knots.push_back(static_cast<double>(i) / spans);
    d.knots.insert(d.knots.end(), static_cast<size_t>(d.degree + 1), 1.0);
    d.samples = segments + 1;
  }
  d.step = 1.0 / segments;
  return d;
}

// The point of the B-spline of `d` over the control points at the
// parameter (de Boor's scheme).
QVGePoint3d evaluate(const Direction& d, const Points& controls, double t) {
  const int p = d.degree;
  const int n = static_cast<int>(controls.size());
  int span = p;
  while (span < n - 1 && d.knots[static_cast<size_t>(span + 1)] <= t)
    ++span;
  Points work(controls.begin() + (span - p), controls.begin() + (span + 1));
  for (int r = 1; r <= p; ++r) {
    for (int j = p; j >= r; --j) {
      const int i = span - p + j;
      const double low = d.knots[static_cast<size_t>(i)];
      const double high = d.knots[static_cast<size_t>(i + p - r + 1)];
      const double alpha = high > low ? (t - low) / (high - low) : 0.0;
      const QVGePoint3d& before = work[static_cast<size_t>(j - 1)];
      work[static_cast<size_t>(j)] = before + (work[static_cast<size_t>(j)] - before) * alpha;
    }
  }
  return work[static_cast<size_t>(p)];
}

// The fit grid, row by row, of the control grid of `rows` by `columns`
// points (row by row).
Points fitGrid(const Points& grid, int rows, int columns, const Direction& m, const Direction& n) {
  Points fit;
  fit.reserve(static_cast<size_t>(m.samples) * static_cast<size_t>(n.samples));
  Points column(static_cast<size_t>(m.controls));
  Points across(static_cast<size_t>(n.controls));
  for (int a = 0; a < m.samples; ++a) {
    const double u = std::min(1.0, a * m.step);
    for (int j = 0; j < n.controls; ++j) {
      for (int i = 0; i < m.controls; ++i)
        column[static_cast<size_t>(i)] = grid[static_cast<size_t>((i % rows) * columns + j % columns)];
      across[static_cast<size_t>(j)] = evaluate(m, column, u);
    }
    for (int b = 0; b < n.samples; ++b)
      fit.push_back(evaluate(n, across, std::min(1.0, b * n.step)));
  }
  return fit;
}

// The least control grid a surface type needs in each direction.
int leastControlsOf(QVDB::PolyMeshType type) {
  switch (type) {
    case QVDB::kQuadSurfaceMesh:
      return 3;
    case QVDB::kCubicSurfaceMesh:
      return 4;
    default:
      return 2;
  }
}

}  // namespace

QVDbPolygonMeshImpl::QVDbPolygonMeshImpl() { m_polyFlags = kPolygonMesh; }

QVDbPolygonMeshImpl::~QVDbPolygonMeshImpl() = default;

QVDbPolygonMeshImpl* QVDbPolygonMeshImpl::getImpl(const QVDbPolygonMesh* mesh) {
  return curveImplOf<QVDbPolygonMeshImpl>(mesh);
}

bool QVDbPolygonMeshImpl::isValidSubentityClass(QVRxClass* cls) const {
  return cls != nullptr && cls->isDerivedFrom(QVDbPolygonMeshVertex::desc());
}

// ============================================================ filing

QVDB::ErrorStatus QVDbPolygonMeshImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_polyFlags = filer->ReadInt16();
  m_fitType = filer->ReadInt16();
  m_mCount = filer->ReadInt16();
  m_nCount = filer->ReadInt16();
  m_mDensity = filer->ReadInt16();
  m_nDensity = filer->ReadInt16();
  return QVDbPolylineBaseImpl::dwgInFields(filer);
}

QVDB::ErrorStatus QVDbPolygonMeshImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt16(m_polyFlags);
  filer->WriteInt16(m_fitType);
  filer->WriteInt16(m_mCount);
  filer->WriteInt16(m_nCount);
  filer->WriteInt16(m_mDensity);
  filer->WriteInt16(m_nDensity);
  return QVDbPolylineBaseImpl::dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbPolygonMeshImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  readGroups(filer, [&](int code) {
    switch (code) {
      case 10: {
        QVGePoint3d ignored;
        filer->ReadPoint3d(ignored);
        return true;
      }
      case 39:
        return true;
      case 40:
      case 41:
        filer->ReadDouble();
        return true;
      case 66:
        if (filer->versionFrom(kFirstVersionReading66))
          filer->ReadInt16();
        return true;
      case 71:
        m_mCount = filer->ReadInt16();
        return true;
      case 72:
        m_nCount = filer->ReadInt16();
        return true;
      case 73:
        m_mDensity = filer->ReadInt16();
        return true;
      case 74:
        m_nDensity = filer->ReadInt16();
        return true;
      default:
        // Layer, colour and the like may follow the subclass marker, as in
        // the other POLYLINE kinds.
        return readDxfPolylineGroup(filer, code);
    }
  });
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolygonMeshImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbEntityImpl::dxfOutFields(filer);
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteInt16(66, 1);
  filer->WritePoint3d(10, QVGePoint3d(0.0, 0.0, 0.0), QVDbDxfFiler::kDefaultPrecision);
  filer->WriteInt16Opt(70, static_cast<short>(m_polyFlags | kPolygonMesh), 0);
  if (filer->filerType() == QVDB::kBagFiler)
    QV_NOT_IMPLEMENTED("dxfOutFields");
  const QVGeVector3d zAxis(0.0, 0.0, 1.0);
  filer->WriteVector3dOpt(210, zAxis, zAxis, kNormalPrecision);
  filer->WriteInt16Opt(71, m_mCount, 0);
  filer->WriteInt16Opt(72, m_nCount, 0);
  filer->WriteInt16Opt(73, m_mDensity, 0);
  filer->WriteInt16Opt(74, m_nDensity, 0);
  filer->WriteInt16Opt(75, m_fitType, 0);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolygonMeshImpl::dxfOut(QVDbDxfFiler* filer) { return QVDbPolylineBaseImpl::dxfOut(filer); }

void QVDbPolygonMeshImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbPolygonMesh::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  auto flags = static_cast<std::uint16_t>(m_polyFlags);
  filer.WriteUInt16(flags, L"PolyFlags", -1, false);
  filer.WriteInt16(m_fitType, L"FitType", -1, false);
  filer.WriteInt16(m_mCount, L"MeshM", -1, false);
  filer.WriteInt16(m_nCount, L"MeshN", -1, false);
  filer.WriteInt16(m_mDensity, L"MeshMDensity", -1, false);
  filer.WriteInt16(m_nDensity, L"MeshNDensity", -1, false);
  WriteXmlDumpImpl(filer);
}

// ============================================================ the grid

QVDB::ErrorStatus QVDbPolygonMeshImpl::prepareVertices(QVDB::PolyMeshType type, unsigned& rows, unsigned& columns,
                                                       QVGePoint3dArray& points, unsigned& padded) const {
  const bool fitted = type != QVDB::kSimpleMesh;
  const int wantedRows = fitted ? m_mDensity : m_mCount;
  const int wantedColumns = fitted ? m_nDensity : m_nCount;
  padded = 0;
  points.clear();
  if (wantedRows < 2 || wantedColumns < 2) {
    rows = columns = 0;
    return QVDB::eDegenerateGeometry;
  }
  const QVDB::Vertex3dType wanted = fitted ? QVDB::kVertex3dFit : QVDB::kVertex3dSimple;
  const bool closedInN = isNClosed();
  rows = static_cast<unsigned>(wantedRows);
  columns = static_cast<unsigned>(wantedColumns) + (closedInN ? 1u : 0u);
  // The sizes come from the file: room for what the vertices can fill, no
  // more (each vertex may bring a closing point, the closed M a row).
  const std::uint64_t asked = std::uint64_t(rows + 1) * (columns + 1);
  const std::uint64_t present = std::uint64_t(entityIds().size()) * 2 + columns + 1;
  points.reserve(static_cast<unsigned>(std::min(asked, present)));

  std::uint64_t remaining = std::uint64_t(rows) * columns;
  unsigned j = 0;
  QVGePoint3d rowStart;
  std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
  for (; remaining > 0 && !it->done(); it->step()) {
    const QVDbPolygonMeshVertex* vertex = meshVertexOf(it->entity(QVDB::kForRead));
    if (vertex == nullptr || vertex->vertexType() != wanted)
      continue;
    const QVGePoint3d position = vertex->position();
    if (j == 0 && closedInN)
      rowStart = position;
    points.push_back(position);
    --remaining;
    ++j;
    if (closedInN && j == columns - 1 && remaining > 0) {
      points.push_back(rowStart);
      --remaining;
      j = 0;
    }
  }

  rows -= static_cast<unsigned>(remaining / columns);
  if (rows <= 1) {
    rows = columns = 0;
    points.clear();
    return QVDB::eDegenerateGeometry;
  }
  padded = static_cast<unsigned>(remaining % columns);
  for (unsigned i = 0; i < padded; ++i)
    points.push_back(QVGePoint3d(0.0, 0.0, 0.0));
  if (isMClosed()) {
    ++rows;
    for (unsigned i = 0; i < columns; ++i)
      points.push_back(QVGePoint3d(points[i]));
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolygonMeshImpl::prepareVertices(unsigned& rows, unsigned& columns, QVGePoint3dArray& points,
                                                       unsigned& padded) const {
  const QVDB::ErrorStatus status = prepareVertices(polyMeshType(), rows, columns, points, padded);
  if (status == QVDB::eOk)
    return status;
  return prepareVertices(QVDB::kSimpleMesh, rows, columns, points, padded);
}

// ============================================================ drawing

bool QVDbPolygonMeshImpl::subWorldDraw(QVGiWorldDraw* draw) {
  unsigned rows = 0;
  unsigned columns = 0;
  unsigned padded = 0;
  QVGePoint3dArray points;
  if (prepareVertices(rows, columns, points, padded) != QVDB::eOk)
    return true;
  if (draw->context() != nullptr) {
    if (auto* db = dynamic_cast<QVDbDatabase*>(draw->context()->database()))
      draw->subEntityTraits().setLineType(db->getLinetypeContinuousId());
  }

  const unsigned faceCount = (rows - 1) * (columns - 1);
  const unsigned edgeCount = rows * (columns - 1) + (rows - 1) * columns;
  std::vector<unsigned char> faceVisibility;
  if (padded > 0 && faceCount > 0) {
    // The faces that touch a padded point are hidden: the last ones of the
    // last row of faces, and closed in M also of the row before it.
    const auto hidden = [&](unsigned count) { faceVisibility.insert(faceVisibility.end(), count, 0); };
    const auto shown = [&](unsigned count) { faceVisibility.insert(faceVisibility.end(), count, 1); };
    if (!isMClosed()) {
      shown(faceCount - padded);
      hidden(padded);
    } else {
      shown(faceCount - columns - padded + 1);
      hidden(padded);
      shown(columns - padded - 1);
      hidden(padded);
    }
  }
  std::vector<long> faceMarkers(faceCount);
  for (unsigned k = 0; k < faceCount; ++k)
    faceMarkers[k] = kMarkerStep * k + kFirstFaceMarker;
  std::vector<long> edgeMarkers(edgeCount);
  for (unsigned k = 0; k < edgeCount; ++k)
    edgeMarkers[k] = kMarkerStep * k + kFirstEdgeMarker;

  QVGiEdgeData edges;
  edges.setArraysLent(true);
  edges.setSelectionMarkers(edgeMarkers.data());
  QVGiFaceData faces;
  faces.setArraysLent(true);
  faces.setSelectionMarkers(faceMarkers.data());
  if (!faceVisibility.empty())
    faces.setVisibility(faceVisibility.data());
  draw->geometry().mesh(rows, columns, points.data(), &edges, &faces, nullptr, true);
  return true;
}

// ============================================================ explode

QVDB::ErrorStatus QVDbPolygonMeshImpl::subExplode(QVArray<QVRxObject*>& pieces) {
  unsigned rows = 0;
  unsigned columns = 0;
  unsigned padded = 0;
  QVGePoint3dArray points;
  const QVDB::ErrorStatus status = prepareVertices(rows, columns, points, padded);
  if (status != QVDB::eOk)
    return status;
  const unsigned lastRows = isMClosed() ? 2 : 1;
  for (unsigned r = 1; r < rows; ++r) {
    for (unsigned k = 0; k + 1 < columns; ++k) {
      if (k + 1 + padded >= columns && r + lastRows >= rows)
        continue;
      auto face = std::make_unique<QVDbFace>();
      face->setVertexAt(0, points[(r - 1) * columns + k]);
      face->setVertexAt(1, points[(r - 1) * columns + k + 1]);
      face->setVertexAt(2, points[r * columns + k + 1]);
      face->setVertexAt(3, points[r * columns + k]);
      // The faces stand for the mesh, so they take its layer, colour and
      // linetype.
      QVDbEntityImpl::getImpl(face.get())->setPropertiesFrom(this, true);
      pieces.push_back(face.release());
    }
  }
  return QVDB::eOk;
}

// ============================================================ straighten and fit

QVDB::ErrorStatus QVDbPolygonMeshImpl::straighten() {
  if (m_fitType == 0)
    return QVDB::eOk;
  std::vector<QVDbObjectId> fitIds;
  std::vector<QVDbObjectId> controlIds;
  {
    std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
    for (; !it->done(); it->step()) {
      const QVDbPolygonMeshVertex* vertex = meshVertexOf(it->entity(QVDB::kForRead));
      if (vertex == nullptr)
        continue;
      if (vertex->vertexType() == QVDB::kVertex3dFit)
        fitIds.push_back(it->objectId());
      else if (vertex->vertexType() == QVDB::kVertex3dControl)
        controlIds.push_back(it->objectId());
    }
  }
  // Vertices outside a database cannot be erased or opened by id.
  if (!isDatabaseResident() && (!fitIds.empty() || !controlIds.empty()))
    return QVDB::eNoDatabase;
  for (const QVDbObjectId& id : fitIds) {
    if (auto* vertex = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForWrite)))
      vertex->erase(true);
  }
  for (const QVDbObjectId& id : controlIds) {
    if (auto* vertex = dynamic_cast<QVDbPolygonMeshVertex*>(id.openObject(QVDB::kForWrite)))
      QVDbPolygonMeshVertexImpl::setVertexType(vertex, QVDB::kVertex3dSimple);
  }
  m_fitType = 0;
  m_polyFlags = static_cast<short>(m_polyFlags & ~kFitted);
  m_mDensity = 0;
  m_nDensity = 0;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolygonMeshImpl::surfaceFit(QVDB::PolyMeshType type, short m, short n) {
  switch (type) {
    case QVDB::kSimpleMesh:
      return straighten();
    case QVDB::kQuadSurfaceMesh:
    case QVDB::kCubicSurfaceMesh:
    case QVDB::kBezierSurfaceMesh:
      break;
    default:
      throw std::logic_error(QVDB::DbMessages::kInvalidInputStatus);
  }
  // Every check comes before the first change. The fit grid's rows and
  // columns must fit the 16-bit densities.
  if (m < 2 || n < 2 || m == SHRT_MAX || n == SHRT_MAX)
    return QVDB::eInvalidInput;
  // SURFTAB1 and SURFTAB2 come from the drawing: 32766 by 32766 would ask
  // for a billion vertices.
  if ((static_cast<long long>(m) + 1) * (static_cast<long long>(n) + 1) > kMostFitVertices)
    return QVDB::eInvalidInput;
  const int least = leastControlsOf(type);
  if (m_mCount < least || m_nCount < least)
    return QVDB::eInvalidInput;
  QVDbDatabase* db = database();
  if (db == nullptr || !isDatabaseResident())
    return QVDB::eNoDatabase;

  const size_t gridSize = static_cast<size_t>(m_mCount) * static_cast<size_t>(m_nCount);
  std::vector<QVDbObjectId> fitIds;
  std::vector<QVDbObjectId> frameIds;
  Points grid;
  {
    std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
    for (; !it->done(); it->step()) {
      const QVDbPolygonMeshVertex* vertex = meshVertexOf(it->entity(QVDB::kForRead));
      if (vertex == nullptr)
        continue;
      if (vertex->vertexType() == QVDB::kVertex3dFit) {
        fitIds.push_back(it->objectId());
        continue;
      }
      frameIds.push_back(it->objectId());
      // Vertices beyond the grid stay control vertices outside the surface.
      if (grid.size() < gridSize)
        grid.push_back(vertex->position());
    }
  }
  if (grid.size() < gridSize)
    return QVDB::eInvalidInput;

  for (const QVDbObjectId& id : fitIds) {
    if (auto* vertex = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForWrite)))
      vertex->erase(true);
  }
  for (const QVDbObjectId& id : frameIds) {
    if (auto* vertex = dynamic_cast<QVDbPolygonMeshVertex*>(id.openObject(QVDB::kForWrite)))
      QVDbPolygonMeshVertexImpl::setVertexType(vertex, QVDB::kVertex3dControl);
  }

  const Direction inM = directionOf(type, m_mCount, isMClosed(), m);
  const Direction inN = directionOf(type, m_nCount, isNClosed(), n);
  const Points fit = fitGrid(grid, m_mCount, m_nCount, inM, inN);
  QVDbDatabaseImpl* dbImpl = QVDbDatabaseImpl::getImpl(db);
  for (const QVGePoint3d& point : fit) {
    auto* vertex = new QVDbPolygonMeshVertex;
    dbImpl->takeOwnership(vertex);
    vertex->setPosition(point);
    QVDbPolygonMeshVertexImpl::setVertexType(vertex, QVDB::kVertex3dFit);
    QVDbEntityImpl::getImpl(vertex)->setPropertiesFrom(this, true);
    append(vertex);
  }
  m_fitType = static_cast<short>(type);
  m_polyFlags = static_cast<short>(m_polyFlags | kFitted);
  m_mDensity = static_cast<short>(inM.samples);
  m_nDensity = static_cast<short>(inN.samples);
  return QVDB::eOk;
}
