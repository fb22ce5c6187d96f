/*
 * Stores, files, draws and transforms a face made of four corners and a byte of edge flags. Filing
 * runs the common entity data first and then the face's own fields, and compactStream decides for
 * reading and writing alike whether those fields take the compact or the full DWG form. The
 * compact form chains each corner to the one before it, so both directions must go through the
 * corners in the same order. Drawing turns the corners into a mesh of two by two vertices, whose
 * vertex and edge order differs from that of the face.
 */
#include "Curves/DbFaceImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DwgStream.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiData.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiSubEntityTraits.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <stdexcept>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbFace";
constexpr wchar_t kXmlName[] = L"QvDbFace";
// The compact record came with R2000.
constexpr int kFirstCompactVersion = 22;
// The regeneration that only asks for extents.
constexpr auto kExtentsPass = static_cast<QVGiRegenType>(7);

// The index is unsigned, so this one comparison also stops a negative number converted by the
// caller: -1 arrives as 65535.
void checkIndex(unsigned short index) {
  if (index >= QVDbFaceImpl::kCornerCount)
    throw std::logic_error(QVDB::DbMessages::kFaceInvalidIndex);
}

std::uint8_t edgeBit(unsigned short index) { return static_cast<std::uint8_t>(1u << index); }

// The file's own bit stream of a version with the compact record.
QVDwgStream* compactStream(QVDbDwgFiler* filer) {
  // Reading and writing both choose their form here, so a change of this test changes both
  // together. Filers that are not files, such as those for copies in memory, get null and with it
  // the full form.
  if (!filer->versionFrom(kFirstCompactVersion) || filer->filerType() != QVDB::kFileFiler)
    return nullptr;
  return dynamic_cast<QVDwgStream*>(filer);
}

}  // namespace

QVDbFaceImpl::QVDbFaceImpl() = default;

QVDbFaceImpl::~QVDbFaceImpl() = default;

QVDbFaceImpl* QVDbFaceImpl::getImpl(const QVDbFace* face) {
  return dynamic_cast<QVDbFaceImpl*>(QVDbObjectImpl::getImpl(face));
}

void QVDbFaceImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbEntityImpl::deepCopy(source);
  // A source of another class hands over just its common entity data; the corners and flags here
  // then stay as they were.
  if (const auto* face = dynamic_cast<const QVDbFaceImpl*>(source)) {
    for (unsigned short i = 0; i < kCornerCount; ++i)
      m_corners[i] = face->m_corners[i];
    m_flags = face->m_flags;
  }
}

// ============================================================ corners and edges

const QVGePoint3d& QVDbFaceImpl::corner(unsigned short index) const {
  checkIndex(index);
  return m_corners[index];
}

void QVDbFaceImpl::setCorner(unsigned short index, const QVGePoint3d& point) {
  checkIndex(index);
  m_corners[index] = point;
}

bool QVDbFaceImpl::edgeVisiblity(unsigned short index) const {
  checkIndex(index);
  return (m_flags & edgeBit(index)) == 0;
}

// Changes one bit and keeps the rest. Hiding edge 2 with flags 1 gives 1 | 4 = 5, and showing it
// again gives 5 & ~4 = 1.
void QVDbFaceImpl::setEdgeVisible(unsigned short index, bool visible) {
  checkIndex(index);
  if (visible)
    m_flags = static_cast<std::uint8_t>(m_flags & ~edgeBit(index));
  else
    m_flags = static_cast<std::uint8_t>(m_flags | edgeBit(index));
}

// ============================================================ filing

QVDB::ErrorStatus QVDbFaceImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (compactStream(filer) != nullptr) {
    dwgInCompact(filer);
    return QVDB::eOk;
  }
  for (QVGePoint3d& point : m_corners)
    point = filer->ReadPoint3d();
  // Only the low eight bits are kept: a stored 261 (256 + 5) becomes 5, which hides edges 0 and 2.
  m_flags = static_cast<std::uint8_t>(filer->ReadInt16());
  return QVDB::eOk;
}

// The caller must have had a stream from compactStream for this filer, as the pointer is used here
// without a test. The two leading bits tell which later fields the record holds, so they have to
// be read before anything else.
void QVDbFaceImpl::dwgInCompact(QVDbDwgFiler* filer) {
  QVDwgStream* stream = compactStream(filer);
  const bool noFlags = stream->ReadBool();
  const bool zIsZero = stream->ReadBool();
  const QVGePoint2d xy = stream->ReadPoint2d();
  m_corners[0].set(xy.x, xy.y, zIsZero ? 0.0 : stream->readRawDouble());
  // The default of each corner is the one just read, so the loop must run upwards from a finished
  // corner 0.
  for (unsigned short i = 1; i < kCornerCount; ++i)
    stream->ReadPoint3dWithDefault(m_corners[i], m_corners[i - 1]);
  // A record without flags leaves m_flags as it is, which is 0 in a newly constructed face.
  if (!noFlags)
    m_flags = static_cast<std::uint8_t>(stream->ReadInt16());
}

QVDB::ErrorStatus QVDbFaceImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (compactStream(filer) != nullptr) {
    dwgOutCompact(filer);
    return QVDB::eOk;
  }
  for (const QVGePoint3d& point : m_corners)
    filer->WritePoint3d(point);
  filer->WriteInt16(m_flags);
  return QVDB::eOk;
}

// Mirrors dwgInCompact field by field. A face with first corner (5, 7, 0) and no flags writes two
// true bits and then 5 and 7; neither a z nor a flag number follows for it, and the other three
// corners come next.
void QVDbFaceImpl::dwgOutCompact(QVDbDwgFiler* filer) const {
  QVDwgStream* stream = compactStream(filer);
  stream->WriteBool(m_flags == 0);
  stream->WriteBool(m_corners[0].z == 0.0);
  stream->WritePoint2d(QVGePoint2d(m_corners[0].x, m_corners[0].y));
  // The condition must stay the exact opposite of the bit written above, or the reader would take
  // the next field for the z.
  if (m_corners[0].z != 0.0)
    stream->writeRawDouble(m_corners[0].z);
  for (unsigned short i = 1; i < kCornerCount; ++i)
    stream->WritePoint3dWithDefault(m_corners[i], m_corners[i - 1]);
  if (m_flags != 0)
    stream->WriteInt16(m_flags);
}

QVDB::ErrorStatus QVDbFaceImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the face's subclass data the read still succeeds, and the corners and flags keep their
  // values.
  if (!filer->AtSubclassData(kSubclass) || filer->atEOF())
    return QVDB::eOk;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 10:
      case 11:
      case 12:
      case 13:
        // Groups 10 to 13 map to corners 0 to 3, so group 12 fills m_corners[2].
        filer->ReadPoint3d(m_corners[code - 10]);
        break;
      case 70:
        m_flags = static_cast<std::uint8_t>(filer->ReadInt16());
        break;
      default:
        // Groups that are not the face's own are passed on to the common reader instead of being
        // dropped.
        dxfReadData(filer, code, nullptr);
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFaceImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbEntityImpl::dxfOutFields(filer);
  filer->WriteSubclassMarker(kSubclass);
  for (unsigned short i = 0; i < kCornerCount; ++i)
    filer->WritePoint3d(10 + i, m_corners[i], QVDbDxfFiler::kDefaultPrecision);
  // A bag gets group 70 even for flags of 0; other filers are given 0 as the default of an
  // optional group.
  if (filer->filerType() == QVDB::kBagFiler)
    filer->WriteInt16(70, m_flags);
  else
    filer->WriteInt16Opt(70, m_flags, 0);
  return QVDB::eOk;
}

void QVDbFaceImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  tmpUpdateRoundtrip();
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbFace::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  for (unsigned short i = 0; i < kCornerCount; ++i)
    QVDB::WriteXmlDump(filer, m_corners[i], L"Point", static_cast<short>(10 + i));
  filer.WriteUInt8(m_flags, L"FaceFlags", 70, false);
}

// ============================================================ drawing

bool QVDbFaceImpl::subWorldDraw(QVGiWorldDraw* draw) {
  // The extents pass returns before the traits are touched or a database is looked up, as the box
  // needs only the corners.
  if (draw->regenType() == kExtentsPass) {
    QVGeExtents3d box;
    for (const QVGePoint3d& point : m_corners)
      box.addPoint(point);
    const QVGePoint3d extents[2] = {box.minPoint(), box.maxPoint()};
    draw->geometry().setExtents(extents);
    return true;
  }

  QVDbDatabase* db = database();
  if (db == nullptr && draw->context() != nullptr)
    db = dynamic_cast<QVDbDatabase*>(draw->context()->database());
  // Hidden edges stay hidden when there is no database to ask. With splframe on, no visibility
  // list is handed over, so the flags have no effect on the drawing.
  bool honourFlags = true;
  if (db != nullptr) {
    draw->subEntityTraits().setLineType(db->getLinetypeContinuousId());
    honourFlags = !db->splframe();
  }

  // The mesh's edges: along its rows (corner 1 to 2, corner 4 to 3), then
  // along its columns (corner 1 to 4, corner 2 to 3). Each carries the
  // number of its face edge as its marker.
  const unsigned short edgeOrder[kCornerCount] = {0, 2, 3, 1};
  long markers[kCornerCount];
  unsigned char visibility[kCornerCount];
  for (unsigned short i = 0; i < kCornerCount; ++i) {
    // The markers count from 1 and come out as 1, 3, 4, 2. With flags 2, which hide face edge 1,
    // the visibility list is 1, 1, 1, 0, because that edge is the last one of the mesh.
    markers[i] = edgeOrder[i] + 1;
    visibility[i] = (m_flags & edgeBit(edgeOrder[i])) == 0 ? 1 : 0;
  }
  QVGiEdgeData edges;
  // The marker and visibility arrays are locals passed by pointer, so they must stay alive until
  // the mesh call has returned.
  edges.setArraysLent(true);
  edges.setSelectionMarkers(markers);
  if (honourFlags)
    edges.setVisibility(visibility);

  // Corners run around the face while mesh vertices run row by row, so the last two change places.
  // In corner order the second row would run backwards and the columns would become the face's
  // diagonals.
  const QVGePoint3d vertices[kCornerCount] = {m_corners[0], m_corners[1], m_corners[3], m_corners[2]};
  draw->geometry().mesh(2, 2, vertices, &edges, nullptr, nullptr, true);
  return true;
}

// ============================================================ transformation

QVDB::ErrorStatus QVDbFaceImpl::subTransformByImpl(const QVGeMatrix3d& transform) {
  // Nothing derived from the corners is stored, and the flags refer to edges by number, so moving
  // the points is enough.
  for (QVGePoint3d& point : m_corners)
    point.transformBy(transform);
  return QVDB::eOk;
}
