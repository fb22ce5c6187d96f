/*
 * Files, draws and explodes a mesh whose vertices and faces are separate owned entities, walked
 * with newIterator. Drawing and exploding gather vertex positions in the order met, and each face
 * record then names them by 1-based index, where a negative sign hides an edge. Both use cornersOf
 * to decide which corners count, so a vertex must come before the faces that use it. The stored
 * vertex and face counts are filed and serve as reservation hints, but the walks rely on the
 * entities themselves; dxfIn counts these afresh.
 */
#include "Curves/DbPolyFaceMeshImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbFaceRecord.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbPolyFaceMeshVertex.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/Gi/GiSubEntityTraits.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "Curves/DbFaceRecordImpl.h"
#include "Curves/GeShell.h"

namespace {

constexpr wchar_t kSubclass[] = L"AcDbPolyFaceMesh";
constexpr wchar_t kXmlName[] = L"QvDbPolyFaceMesh";
// Before R12 a POLYLINE record has no dummy point and no mesh groups.
constexpr int kFirstR12Version = 12;
constexpr int kNormalPrecision = 16;
constexpr unsigned short kCorners = QVDbFaceRecordImpl::kIndexCount;
// Room a face takes in a shell's face list: its count and four corners.
constexpr unsigned kFaceListEntries = kCorners + 1;
// Selection markers run 6, 10, 14, ... over edges and faces alike.
constexpr long kFirstMarker = 6;
constexpr long kMarkerStep = 4;
// The counts are unsigned 16-bit in every file form.
constexpr unsigned kMostCounted = 0xFFFF;

// The corners of a face record that make its face: corner 0 always, 1 and
// 2 when they name a vertex, 3 when it names one other than corner 2 (as
// stored, sign included); the first corner not taken ends the face. None
// when the record starts with no corner or names a point vertex beyond the
// `collected` ones, which a face cannot take a position from.
struct FaceCorners {
  short index[kCorners] = {0, 0, 0, 0};
  unsigned short count = 0;
};

FaceCorners cornersOf(const QVDbFaceRecord& record, unsigned collected) {
  short stored[kCorners] = {0, 0, 0, 0};
  for (unsigned short i = 0; i < kCorners; ++i)
    record.getVertexAt(i, stored[i]);
  FaceCorners corners;
  if (stored[0] == 0)
    return corners;
  unsigned short count = 1;
  // For example, 1, 2, 3, 3 gives a triangle and 1, 2, 3, 4 a quad, while 1, 2, 3, -3 keeps four
  // corners because the signs differ. A 0 at corner 1 leaves a count of 1.
  while (count < kCorners && stored[count] != 0 && !(count == 3 && stored[3] == stored[2]))
    ++count;
  for (unsigned short i = 0; i < count; ++i) {
    // The value is widened to int before abs, so -32768 becomes 32768 instead of overflowing a
    // short. On a corner out of range the count is still 0, and callers take that as no face,
    // whatever indices were already copied.
    if (static_cast<unsigned>(std::abs(static_cast<int>(stored[i]))) > collected)
      return corners;
    corners.index[i] = stored[i];
  }
  corners.count = count;
  return corners;
}

// The draw's database, else the mesh's own.
QVDbDatabase* databaseOf(QVGiWorldDraw* draw, QVDbDatabase* own) {
  // A draw may have no context, or a context without a database. The result can still be null when
  // the mesh has no database either, so callers check it.
  if (QVGiContext* context = draw->context())
    if (QVDbDatabase* db = context->database())
      return db;
  return own;
}

// Keeps the low 16 bits: 40000 is stored as -25536 and reads as 40000 again once converted to
// unsigned short. Larger counts stop at 65535 instead of wrapping round to a small number.
short counted(unsigned count) { return static_cast<short>(std::min(count, kMostCounted)); }

}  // namespace

QVDbPolyFaceMeshImpl::QVDbPolyFaceMeshImpl() = default;

QVDbPolyFaceMeshImpl::~QVDbPolyFaceMeshImpl() = default;

QVDbPolyFaceMeshImpl* QVDbPolyFaceMeshImpl::getImpl(const QVDbPolyFaceMesh* mesh) {
  return dynamic_cast<QVDbPolyFaceMeshImpl*>(QVDbObjectImpl::getImpl(mesh));
}

bool QVDbPolyFaceMeshImpl::isValidSubentityClass(QVRxClass* cls) const {
  // Classes derived from the two kinds are accepted as well, and a null class is refused.
  return cls != nullptr &&
         (cls->isDerivedFrom(QVDbPolyFaceMeshVertex::desc()) || cls->isDerivedFrom(QVDbFaceRecord::desc()));
}

unsigned QVDbPolyFaceMeshImpl::reserveFor(unsigned short count) const {
  // A count read from a file may be far larger than the mesh. Limiting it by the entities owned
  // keeps a count of 65535 on a mesh of ten entities from reserving more than ten places; the
  // arrays can still grow.
  return std::min<unsigned>(count, entityIds().size());
}

// ============================================================ filing

QVDB::ErrorStatus QVDbPolyFaceMeshImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The counts stand between the entity data and the polyline data, as dwgOutFields writes them.
  m_vertexCount = filer->ReadInt16();
  m_faceCount = filer->ReadInt16();
  return QVDbPolylineBaseImpl::dwgInFields(filer);
}

QVDB::ErrorStatus QVDbPolyFaceMeshImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt16(m_vertexCount);
  filer->WriteInt16(m_faceCount);
  return QVDbPolylineBaseImpl::dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbPolyFaceMeshImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  readGroups(filer, [&](int code) {
    switch (code) {
      case 10:
      case 20:
      case 30:
        // The point's coordinates are accepted and ignored, since the mesh keeps no such point;
        // the widths in 40 and 41 are read and dropped.
        return true;
      case 40:
      case 41:
        filer->ReadDouble();
        return true;
      default:
        return readDxfPolylineGroup(filer, code);
    }
  });
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolyFaceMeshImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbEntityImpl::dxfOutFields(filer);
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteInt16(66, 1);
  const bool r12 = filer->versionFrom(kFirstR12Version);
  if (r12)
    filer->WritePoint3d(10, QVGePoint3d(0.0, 0.0, 0.0));
  // The mesh bit is added on output, so group 70 marks a polyface mesh even when m_polyFlags lacks
  // it.
  filer->WriteInt16Opt(70, static_cast<short>(m_polyFlags | kPolyfaceMesh), 0);
  const QVGeVector3d zAxis(0.0, 0.0, 1.0);
  // A bag filer gets the full set of groups, zeros and defaults included, and skips the version
  // test further down.
  if (filer->filerType() == QVDB::kBagFiler) {
    filer->WriteDouble(40, 0.0);
    filer->WriteDouble(41, 0.0);
    filer->WriteVector3d(210, zAxis, kNormalPrecision);
    filer->WriteInt16(71, m_vertexCount);
    filer->WriteInt16(72, m_faceCount);
    filer->WriteInt16(73, 0);
    filer->WriteInt16(74, 0);
    filer->WriteInt16(75, m_fitType);
    return QVDB::eOk;
  }
  if (!r12)
    return QVDB::eOk;
  filer->WriteVector3dOpt(210, zAxis, zAxis);
  filer->WriteInt16Opt(71, m_vertexCount, 0);
  filer->WriteInt16Opt(72, m_faceCount, 0);
  filer->WriteInt16Opt(75, m_fitType, 0);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolyFaceMeshImpl::dxfIn(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbPolylineBaseImpl::dxfIn(filer);
  if (status != QVDB::eOk)
    return status;
  unsigned vertices = 0;
  unsigned faces = 0;
  // The walk has to follow the base's dxfIn, so that it sees the entities of the finished read.
  // Counts taken from the record are replaced; entities of other kinds are not counted.
  std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
  for (; !it->done(); it->step()) {
    const QVDbEntity* entity = it->entity(QVDB::kForRead);
    if (dynamic_cast<const QVDbPolyFaceMeshVertex*>(entity) != nullptr)
      ++vertices;
    else if (dynamic_cast<const QVDbFaceRecord*>(entity) != nullptr)
      ++faces;
  }
  m_vertexCount = counted(vertices);
  m_faceCount = counted(faces);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolyFaceMeshImpl::dxfOut(QVDbDxfFiler* filer) { return QVDbPolylineBaseImpl::dxfOut(filer); }

void QVDbPolyFaceMeshImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbPolyFaceMesh::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  filer.WriteInt16(m_vertexCount, L"Vertexes", -1, false);
  filer.WriteInt16(m_faceCount, L"Faces", -1, false);
  QVDbPolylineBaseImpl::WriteXmlDump(filer);
}

// ============================================================ drawing

bool QVDbPolyFaceMeshImpl::subWorldDraw(QVGiWorldDraw* draw) {
  // Aborting is tested here and after each entity. Geometry goes out only at the end, so an
  // aborted draw shows nothing of the mesh instead of a part of it.
  if (draw->regenAbort())
    return true;
  QVGeShell shell;
  shell.vertices.reserve(reserveFor(numVertices()));
  shell.faceList.reserve(kFaceListEntries * reserveFor(numFaces()));
  QVDbDatabase* db = databaseOf(draw, database());
  const bool frame = db != nullptr && db->splframe();
  const bool dragging = draw->isDragging();
  long edgeCount = 0;
  long faceCount = 0;

  std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
  for (; !it->done(); it->step()) {
    const QVDbEntity* entity = it->entity(QVDB::kForRead);
    if (const auto* vertex = dynamic_cast<const QVDbPolyFaceMeshVertex*>(entity)) {
      shell.vertices.push_back(vertex->position());
    } else if (const auto* record = dynamic_cast<const QVDbFaceRecord*>(entity)) {
      // The limit is the number of vertices met so far, not the mesh's total.
      const FaceCorners corners = cornersOf(*record, shell.vertices.size());
      if (corners.count != 0) {
        // Marks where this face's entries begin, which is the place of its corner count; it
        // returns to -1 once the face is complete.
        shell.faceStart = static_cast<std::int32_t>(shell.faceList.size());
        shell.faceList.push_back(corners.count);
        for (unsigned short i = 0; i < corners.count; ++i) {
          const int index = corners.index[i];
          // With splframe on, the sign is dropped and hidden edges show too. With it off, corners
          // 1, -2, 3 append 3, 0, 1, 2 to the face list and 1, 0, 1 to the edge visibility.
          const int e = frame ? std::abs(index) : index;
          shell.edgeVisibility.push_back(e > 0 ? 1 : 0);
          shell.faceList.push_back(std::abs(index) - 1);
          // The edge counter runs on across faces: two triangles get 6, 10, 14 and 18, 22, 26,
          // while the faces themselves get 6 and 10. No markers are made while dragging.
          if (!dragging)
            shell.edgeSelectionMarkers.push_back(kMarkerStep * edgeCount++ + kFirstMarker);
        }
        shell.faceStart = -1;
        if (!dragging)
          shell.faceSelectionMarkers.push_back(kMarkerStep * faceCount++ + kFirstMarker);
        shell.faceColors.push_back(record->colorIndex());
        shell.faceLayers.push_back(record->layerId());
        shell.faceVisibility.push_back(record->visibility() == QVDB::kVisible ? 1 : 0);
      }
    }
    if (draw->regenAbort())
      return true;
  }

  // Fewer than three vertices, or no usable face, means there is nothing to draw.
  if (shell.vertices.size() < 3 || shell.faceList.isEmpty())
    return true;
  // The line type is set just before the shell is drawn, so that it applies to the shell's edges.
  if (db != nullptr)
    draw->subEntityTraits().setLineType(db->getLinetypeContinuousId());
  shell.draw(draw->geometry());
  return true;
}

// ============================================================ explode

void QVDbPolyFaceMeshImpl::explodeGeometry(QVArray<QVRxObject*>& pieces) const {
  QVArray<QVGePoint3d> positions;
  positions.reserve(reserveFor(numVertices()));
  std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
  for (; !it->done(); it->step()) {
    const QVDbEntity* entity = it->entity(QVDB::kForRead);
    if (const auto* vertex = dynamic_cast<const QVDbPolyFaceMeshVertex*>(entity)) {
      // Positions are stored from 0 while records count from 1, hence the - 1 at the lookup below.
      // cornersOf lets no 0 through, so that subtraction cannot go below zero.
      positions.push_back(vertex->position());
      continue;
    }
    const auto* record = dynamic_cast<const QVDbFaceRecord*>(entity);
    if (record == nullptr)
      continue;
    const FaceCorners corners = cornersOf(*record, positions.size());
    if (corners.count == 0)
      continue;
    auto* face = new QVDbFace;
    face->setPropertiesFrom(record, true);
    // The corners after the last one repeat it, and so does the visibility
    // of its edge, which then closes the face.
    for (unsigned short i = 0; i < kCorners; ++i) {
      // A triangle 1, 2, 3 fills the four corners with 1, 2, 3, 3. The count is at least 1 here,
      // so count - 1 is a valid place.
      const short index = corners.index[std::min<unsigned short>(i, corners.count - 1)];
      face->setVertexAt(i, positions[static_cast<unsigned>(std::abs(static_cast<int>(index))) - 1]);
      // The sign alone decides here; splframe, which shows hidden edges in subWorldDraw, has no
      // part in exploding.
      if (index > 0)
        face->makeEdgeVisibleAt(i);
      else
        face->makeEdgeInvisibleAt(i);
    }
    // The new face is handed over as a raw pointer, and whoever holds the array owns it.
    pieces.push_back(face);
  }
}

QVDB::ErrorStatus QVDbPolyFaceMeshImpl::subExplode(QVArray<QVRxObject*>& pieces) {
  // Remembering the old size leaves pieces that were already in the array untouched.
  const unsigned first = pieces.size();
  explodeGeometry(pieces);
  const auto* mesh = dynamic_cast<const QVDbEntity*>(publicObject());
  // The faces come with the properties of their records; this pass then sets the mesh's on them.
  // Without a public object they keep those of the records.
  for (unsigned i = first; i < pieces.size(); ++i)
    if (auto* face = dynamic_cast<QVDbFace*>(pieces[i]); face != nullptr && mesh != nullptr)
      face->setPropertiesFrom(mesh, true);
  return QVDB::eOk;
}
