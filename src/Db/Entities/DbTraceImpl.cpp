#include "Entities/DbTraceImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbTrace.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Ge/GeCalculatePlane.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiData.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiSubEntityTraits.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbTrace";
constexpr wchar_t kXmlName[] = L"QvDbTrace";
constexpr int kNormalPrecision = 16;
// A thickness within this of 0 draws a flat band.
constexpr double kNoThickness = 1e-10;
// The regeneration that only asks for extents.
constexpr auto kExtentsPass = static_cast<QVGiRegenType>(7);
// The draw flags a filled trace adds, and the bit that marks a fill.
constexpr unsigned kFilledDrawFlags = 0x10 | 0x100000;
constexpr unsigned kFillMarkBit = 0x80000000u;

bool sameBits(const QVGePoint3d& a, const QVGePoint3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool sameBits(const QVGeVector3d& a, const QVGeVector3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool isThick(double thickness) { return thickness > kNoThickness || thickness < -kNoThickness; }

QVGeVector3d asVector(const QVGePoint3d& p) { return QVGeVector3d(p.x, p.y, p.z); }

// --- the shells of the drawing. Face lists give a vertex count, then the
// vertices of the face; edge data hold one value per edge in face-list
// order.

const int kTriangleFaces[] = {3, 1, 0, 2};
const long kTriangleMarkers[] = {1, 2, 3};
const unsigned char kTriangleVisibility[] = {1, 1, 0};
const int kQuadFaces[] = {4, 0, 1, 2, 3};
const long kQuadMarkers[] = {1, 2, 3, 4};
const int kSplitOnP0P3Faces[] = {3, 0, 1, 4, 3, 4, 2, 3};
const long kSplitOnP0P3Markers[] = {1, 2, 3, 2, 4, 3};
const int kSplitOnP0P1Faces[] = {3, 0, 4, 3, 3, 4, 1, 2};
const long kSplitOnP0P1Markers[] = {1, 2, 3, 1, 4, 2};

// The prisms of a thickness: vertices 0 to 3 the outline, 4 to 7 the
// outline lifted, 8 and 9 the crossing point and its lifted twin.
struct Prism {
  const int* faces;
  int faceListSize;
  int filledSize;
  const long* markers;
  const unsigned char* visibility;
  int vertexCount;
};

const int kTrianglePrismFaces[] = {3, 0, 1, 2, 4, 0, 1, 5, 4, 4, 0, 2, 6, 4, 3, 4, 5, 6};
const long kTrianglePrismMarkers[] = {1, 2, 3, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
const unsigned char kTrianglePrismVisibility[] = {1, 0, 1, 0, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0};

const int kQuadPrismFaces[] = {4, 0, 1, 2, 3, 4, 0, 1, 5, 4, 4, 4, 5, 6, 7,
                               4, 2, 3, 7, 6, 4, 0, 3, 7, 4, 4, 1, 2, 6, 5};
const long kQuadPrismMarkers[] = {1,  2,  3,  4,  -1, -1, -1, -1, -1, -1, -1, -1,
                                  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
const unsigned char kQuadPrismVisibility[] = {1, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1,
                                              0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};

const int kSplitOnP0P3PrismFaces[] = {3, 0, 1, 8, 3, 8, 2, 3, 4, 0, 8, 9, 4, 4, 0, 1, 5, 4, 4, 1, 8, 9, 5,
                                      4, 8, 2, 6, 9, 4, 2, 3, 7, 6, 4, 3, 8, 9, 7, 3, 4, 5, 9, 3, 6, 7, 9};
const long kSplitOnP0P3PrismMarkers[] = {1,  2,  3,  -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                         -1, -1, -1, -1, -1, -1, 2,  -1, -1, -1, 4,  -1,
                                         -1, -1, 3,  -1, -1, -1, -1, -1, -1, -1, -1, -1};
const unsigned char kSplitOnP0P3PrismVisibility[] = {1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0,
                                                     1, 1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0};

const int kSplitOnP0P1PrismFaces[] = {3, 0, 8, 3, 3, 8, 1, 2, 4, 0, 8, 9, 4, 4, 8, 3, 7, 9, 4, 3, 0, 4, 7,
                                      3, 4, 9, 7, 3, 9, 5, 6, 4, 8, 1, 5, 9, 4, 1, 2, 6, 5, 4, 2, 8, 9, 6};
const long kSplitOnP0P1PrismMarkers[] = {2,  3,  1,  2,  4,  3,  -1, -1, -1, -1, -1, -1,
                                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                         -1, -1, 3,  -1, -1, -1, -1, -1, -1, -1, -1, -1};
const unsigned char kSplitOnP0P1PrismVisibility[] = {1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0,
                                                     1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};

template <size_t N>
constexpr int countOf(const int (&)[N]) {
  return static_cast<int>(N);
}

const Prism kTrianglePrism = {kTrianglePrismFaces, countOf(kTrianglePrismFaces), 4, kTrianglePrismMarkers,
                              kTrianglePrismVisibility, 8};
const Prism kQuadPrism = {kQuadPrismFaces, countOf(kQuadPrismFaces), 5, kQuadPrismMarkers, kQuadPrismVisibility, 8};
const Prism kSplitOnP0P3Prism = {kSplitOnP0P3PrismFaces, countOf(kSplitOnP0P3PrismFaces), 8,
                                 kSplitOnP0P3PrismMarkers, kSplitOnP0P3PrismVisibility, 10};
const Prism kSplitOnP0P1Prism = {kSplitOnP0P1PrismFaces, countOf(kSplitOnP0P1PrismFaces), 8,
                                 kSplitOnP0P1PrismMarkers, kSplitOnP0P1PrismVisibility, 10};

enum class Crossing { kNone, kOnP0P3, kOnP0P1 };

// Whether the outline crosses itself, and where: the four points are laid
// into their plane and the diagonals, then the opposite sides, are
// intersected.
Crossing findCrossing(const QVGePoint3d (&p)[4], QVGePoint3d& at) {
  QVGeVector3d normal(0.0, 0.0, 1.0);
  if (geCalculateNormal(p, 4, &normal, QVGeContext::gTol) != QVGe::kOk)
    normal = QVGeVector3d(0.0, 0.0, 1.0);
  const QVGeVector3d u = normal.perpVector();
  const QVGeVector3d w = normal.crossProduct(u).normal();
  QVGePoint2d q[4];
  for (int i = 0; i < 4; ++i)
    q[i] = QVGePoint2d(u.dotProduct(asVector(p[i])), w.dotProduct(asVector(p[i])));
  QVGePoint2d meet;
  if (QVGeLineSeg2d(q[0], q[2]).intersectWith(QVGeLineSeg2d(q[1], q[3]), meet, QVGeContext::gTol))
    return Crossing::kNone;
  const QVGeLineSeg2d side03(q[0], q[3]);
  if (side03.intersectWith(QVGeLineSeg2d(q[1], q[2]), meet, QVGeContext::gTol)) {
    at = p[0] + (p[3] - p[0]) * side03.paramOf(meet, QVGeContext::gTol);
    return Crossing::kOnP0P3;
  }
  const QVGeLineSeg2d side01(q[0], q[1]);
  if (side01.intersectWith(QVGeLineSeg2d(q[3], q[2]), meet, QVGeContext::gTol)) {
    at = p[0] + (p[1] - p[0]) * side01.paramOf(meet, QVGeContext::gTol);
    return Crossing::kOnP0P1;
  }
  return Crossing::kNone;
}

bool drawShell(QVGiGeometry& geometry, QVGiEdgeData& edges, const int* faceList, const QVGePoint3d* vertices,
               int vertexCount, int faceListSize) {
  return geometry.shell(static_cast<unsigned>(vertexCount), vertices, static_cast<unsigned>(faceListSize), faceList,
                        &edges, nullptr, nullptr, nullptr, true);
}

void drawFilledShell(QVGiGeometry& geometry, QVGiSubEntityTraits& traits, QVGiEdgeData& edges, const int* faceList,
                     const QVGePoint3d* vertices, int vertexCount, int faceListSize, int filledSize,
                     unsigned int fillMark) {
  if ((fillMark & kFillMarkBit) != 0) {
    drawShell(geometry, edges, faceList, vertices, vertexCount, filledSize);
    traits.setFillType(kQVGiFillNever);
  }
  drawShell(geometry, edges, faceList, vertices, vertexCount, faceListSize);
}

}  // namespace

void drawFilledShellWithEdges(QVGiWorldDraw* draw, QVGiEdgeData& edges, const int* faceList,
                              const QVGePoint3d* vertices, int vertexCount, int faceListSize, int filledSize,
                              unsigned int& fillMark) {
  drawFilledShell(draw->geometry(), draw->subEntityTraits(), edges, faceList, vertices, vertexCount, faceListSize,
                  filledSize, fillMark);
}

void drawFilledShellWithEdges(QVGiViewportDraw* draw, QVGiEdgeData& edges, const int* faceList,
                              const QVGePoint3d* vertices, int vertexCount, int faceListSize, int filledSize,
                              unsigned int& fillMark) {
  drawFilledShell(draw->geometry(), draw->subEntityTraits(), edges, faceList, vertices, vertexCount, faceListSize,
                  filledSize, fillMark);
}

QVDbTraceImpl::QVDbTraceImpl() = default;

QVDbTraceImpl::~QVDbTraceImpl() = default;

QVDbTraceImpl* QVDbTraceImpl::getImpl(const QVDbTrace* trace) {
  return dynamic_cast<QVDbTraceImpl*>(QVDbObjectImpl::getImpl(trace));
}

QVDB::ErrorStatus QVDbTraceImpl::setThickness(double thickness) {
  m_thickness = thickness;
  return QVDB::eOk;
}

void QVDbTraceImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbEntityImpl::deepCopy(source);
  if (const auto* trace = dynamic_cast<const QVDbTraceImpl*>(source)) {
    QVDb2dEntityImpl::deepCopy(trace);
    for (int i = 0; i < kCornerCount; ++i)
      m_points[i] = trace->m_points[i];
    m_fileCorners = trace->m_fileCorners;
  }
}

// ============================================================ corners

const QVGePoint3d& QVDbTraceImpl::point(unsigned short index) const {
  if (index >= kCornerCount)
    throw std::out_of_range(QVDB::DbMessages::kTraceInvalidIndex);
  return m_points[index];
}

QVGePoint3d& QVDbTraceImpl::point(unsigned short index) {
  if (index >= kCornerCount)
    throw std::out_of_range(QVDB::DbMessages::kTraceInvalidIndex);
  return m_points[index];
}

QVGePoint3d QVDbTraceImpl::ocsPoint(unsigned short index) const {
  if (index >= kCornerCount)
    throw std::invalid_argument(QVDB::DbMessages::kTraceOcsInvalidIndex);
  // Converting there and back changes the last bits; a file gets its own
  // values again while nothing has moved the corners.
  if (m_fileCorners.valid && sameBits(m_fileCorners.normal, m_normal) &&
      sameBits(m_fileCorners.world[index], m_points[index]))
    return m_fileCorners.ocs[index];
  return worldToPlane(m_normal, m_points[index]);
}

void QVDbTraceImpl::toWcsPoints() {
  for (int i = 0; i < kCornerCount; ++i) {
    m_fileCorners.ocs[i] = m_points[i];
    m_points[i] = planeToWorld(m_normal, m_points[i]);
    m_fileCorners.world[i] = m_points[i];
  }
  m_fileCorners.normal = m_normal;
  m_fileCorners.valid = true;
}

// ============================================================ filing

QVDB::ErrorStatus QVDbTraceImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDbEntityImpl::dwgInFields(filer);
  setThickness(filer->ReadThickness());
  const double elevation = filer->ReadDouble();
  for (QVGePoint3d& corner : m_points) {
    const QVGePoint2d xy = filer->ReadPoint2d();
    corner.set(xy.x, xy.y, elevation);
  }
  m_normal = checkNormal(filer->ReadExtrusion());
  toWcsPoints();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTraceImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  return dwgOutFieldsRoot(filer);
}

QVDB::ErrorStatus QVDbTraceImpl::dwgOutFieldsRoot(QVDbDwgFiler* filer) const {
  filer->WriteThickness(thickness());
  QVGePoint3d ocs[kCornerCount];
  for (unsigned short i = 0; i < kCornerCount; ++i)
    ocs[i] = ocsPoint(i);
  filer->WriteDouble(ocs[0].z);
  for (const QVGePoint3d& corner : ocs)
    filer->WritePoint2d(QVGePoint2d(corner.x, corner.y));
  filer->WriteExtrusion(m_normal);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTraceImpl::dxfInFields(QVDbDxfFiler* filer) {
  QVDbEntityImpl::dxfInFields(filer);
  if (filer->AtSubclassData(kSubclass))
    subDxfInFields(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTraceImpl::subDxfInFields(QVDbDxfFiler* filer) {
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 10:
        filer->ReadPoint3d(m_points[0]);
        break;
      case 11:
      case 12:
      case 13: {
        QVGePoint3d& corner = m_points[code - 10];
        filer->ReadPoint3d(corner);
        corner.z = m_points[0].z;
        break;
      }
      case 39:
        setThickness(filer->ReadDouble());
        break;
      case 210: {
        QVGeVector3d normal(0.0, 0.0, 0.0);
        filer->ReadVector3d(normal);
        m_normal = checkNormal(normal);
        break;
      }
      default:
        dxfReadData(filer, code, nullptr);
        break;
    }
  }
  toWcsPoints();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTraceImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbEntityImpl::dxfOutFields(filer);
  filer->WriteSubclassMarker(kSubclass);
  return dxfOutFieldsRoot(filer);
}

QVDB::ErrorStatus QVDbTraceImpl::dxfOutFieldsRoot(QVDbDxfFiler* filer) const {
  for (unsigned short i = 0; i < kCornerCount; ++i)
    filer->WritePoint3d(10 + i, ocsPoint(i), QVDbDxfFiler::kDefaultPrecision);
  if (filer->filerType() == QVDB::kBagFiler)
    QV_NOT_IMPLEMENTED("dxfOutFieldsRoot");
  filer->WriteDoubleOpt(39, thickness(), 0.0, QVDbDxfFiler::kDefaultPrecision);
  filer->WriteVector3dOpt(210, m_normal, QVGeVector3d(0.0, 0.0, 1.0), kNormalPrecision);
  return QVDB::eOk;
}

void QVDbTraceImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbTrace::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  for (unsigned short i = 0; i < kCornerCount; ++i) {
    QVGePoint3d corner = ocsPoint(i);
    QVDB::WriteXmlDump(filer, corner, L"Point", static_cast<short>(10 + i));
  }
  double thick = thickness();
  filer.WriteThickness(thick, L"Thickness", 39, false);
  QVDB::WriteXmlDumpDefault(filer, m_normal, L"Normal", 210, QVGeVector3d(0.0, 0.0, 1.0));
}

// ============================================================ drawing

bool QVDbTraceImpl::subWorldDraw(QVGiWorldDraw* draw) {
  drawBand(this, draw, draw->geometry(), draw->subEntityTraits(), "subWorldDraw");
  this->draw(this, draw);
  return true;
}

void QVDbTraceImpl::subViewportDraw(QVGiViewportDraw* draw) { this->draw(this, draw); }

void QVDbTraceImpl::draw(const QVDbEntityImpl* entity, QVGiViewportDraw* draw) const {
  drawBand(entity, draw, draw->geometry(), draw->subEntityTraits(), "draw");
}

bool QVDbTraceImpl::draw(const QVDbEntityImpl*, QVGiWorldDraw* draw) const {
  if (draw->regenType() != kExtentsPass)
    return false;
  QVGeExtents3d box;
  for (const QVGePoint3d& corner : m_points) {
    box.addPoint(corner);
    if (isThick(thickness()))
      box.addPoint(corner + m_normal * thickness());
  }
  const QVGePoint3d corners[2] = {box.minPoint(), box.maxPoint()};
  draw->geometry().setExtents(corners);
  return true;
}

void QVDbTraceImpl::drawBand(const QVDbEntityImpl* entity, QVGiCommonDraw* common, QVGiGeometry& geometry,
                             QVGiSubEntityTraits& traits, const char* operation) const {
  const bool triangle = m_points[3].isEqualTo(m_points[0], QVGeContext::gTol);
  QVGePoint3d p[4] = {m_points[0], m_points[1], m_points[3], m_points[2]};
  if (triangle)
    p[2] = m_points[2];

  QVDbDatabase* db = entity != nullptr ? entity->database() : nullptr;
  if (db == nullptr && common->context() != nullptr)
    db = dynamic_cast<QVDbDatabase*>(common->context()->database());
  if (db == nullptr || QVDbDatabaseImpl::getImpl(db) == nullptr)
    custom_fatal(__FILE__, __LINE__, operation);

  traits.setLineType(db->getLinetypeContinuousId());
  unsigned int fillMark = 0;
  if (db->fillmode()) {
    traits.setFillType(kQVGiFillAlways);
    const unsigned flags = traits.drawFlags();
    traits.setDrawFlags(flags | kFilledDrawFlags);
    fillMark = flags | kFillMarkBit;
  } else {
    traits.setFillType(kQVGiFillNever);
  }

  QVGiEdgeData edges;
  if (!isThick(thickness())) {
    if (triangle) {
      edges.setSelectionMarkers(kTriangleMarkers);
      edges.setVisibility(kTriangleVisibility);
      drawShell(geometry, edges, kTriangleFaces, p, 3, countOf(kTriangleFaces));
      edges.clear();
      return;
    }
    QVGePoint3d crossing;
    const bool coincident = p[0].isEqualTo(p[3], QVGeContext::gTol) || p[1].isEqualTo(p[2], QVGeContext::gTol) ||
                            p[0].isEqualTo(p[1], QVGeContext::gTol) || p[3].isEqualTo(p[2], QVGeContext::gTol);
    const Crossing where = coincident ? Crossing::kNone : findCrossing(p, crossing);
    if (where == Crossing::kNone) {
      edges.setSelectionMarkers(kQuadMarkers);
      drawShell(geometry, edges, kQuadFaces, p, 4, countOf(kQuadFaces));
    } else {
      const QVGePoint3d split[5] = {p[0], p[1], p[2], p[3], crossing};
      const bool onP0P3 = where == Crossing::kOnP0P3;
      edges.setSelectionMarkers(onP0P3 ? kSplitOnP0P3Markers : kSplitOnP0P1Markers);
      drawShell(geometry, edges, onP0P3 ? kSplitOnP0P3Faces : kSplitOnP0P1Faces, split, 5,
                countOf(kSplitOnP0P3Faces));
    }
    edges.clear();
    return;
  }

  const QVGeVector3d lift = m_normal * thickness();
  QVGePoint3d v[10];
  const Prism* prism = &kQuadPrism;
  for (int i = 0; i < 4; ++i)
    v[i] = p[i];
  if (triangle) {
    v[3] = QVGePoint3d::kOrigin;
    prism = &kTrianglePrism;
  } else {
    QVGePoint3d crossing;
    const Crossing where = findCrossing(p, crossing);
    if (where != Crossing::kNone) {
      v[8] = crossing;
      v[9] = crossing + lift;
      prism = where == Crossing::kOnP0P3 ? &kSplitOnP0P3Prism : &kSplitOnP0P1Prism;
    }
  }
  for (int i = 0; i < 4; ++i)
    v[4 + i] = v[i] + lift;
  if (triangle)
    v[7] = QVGePoint3d::kOrigin;
  edges.setSelectionMarkers(prism->markers);
  edges.setVisibility(prism->visibility);
  drawFilledShell(geometry, traits, edges, prism->faces, v, prism->vertexCount, prism->faceListSize,
                  prism->filledSize, fillMark);
  edges.clear();
}
