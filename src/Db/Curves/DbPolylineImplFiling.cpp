// The lightweight polyline in DWG, DXF and the XML form, in the order of its
// fields: the flag word, constant width, elevation, thickness, normal, the
// counts, then vertices, bulges, identifiers and width pairs.
#include "Curves/DbPolylineImpl.h"

#include <QV/Base/DbHandle.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DwgStream.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

namespace Msg = QVDB::DbMessages;

// The name of the XML marker for the case that the class has no run-time descriptor; with one,
// WriteXmlDump() takes the descriptor's XML name.
constexpr wchar_t kXmlName[] = L"QvDbPolyline";

// Bits of the DWG flag word.
enum PlineFlag : unsigned {
  // Most bits announce that a field or an array follows in the record, so the reader knows what to
  // expect; kPlinegenFlag and kClosedFlag are themselves the value. A closed polyline with bulges
  // and otherwise default fields gives 0x200 + 0x10 = 0x210.
  kHasNormal = 0x1,
  kHasThickness = 0x2,
  kHasConstWidth = 0x4,
  kHasElevation = 0x8,
  kHasBulges = 0x10,
  kHasWidths = 0x20,
  kPlinegenFlag = 0x100,
  kClosedFlag = 0x200,
  kHasIdentifiers = 0x400,
};
// The DXF flags group (70).
constexpr short kDxfClosed = 1;
constexpr short kDxfPlinegen = 128;

// From this version a file's bit stream holds the vertices after the first
// as doubles against the previous vertex.
constexpr int kFirstCompressedVersion = 22;
// Vertex identifiers travel from this version.
constexpr int kFirstIdentifierVersion = 28;
// Values that small count as absent in the flag word.
constexpr double kAbsent = 1e-10;
// Bulges this large are no arcs: files store them as 0.
constexpr double kHugeBulge = 1e16;
// The fewest bits a vertex (two doubles against the previous one), a
// bulge, an identifier and a width pair take in a bit stream.
constexpr std::uint64_t kMinVertexBits = 4;
constexpr std::uint64_t kMinBulgeBits = 2;
constexpr std::uint64_t kMinIdentifierBits = 2;
constexpr std::uint64_t kMinWidthBits = 4;
// Room reserved up front for the vertices a DXF record announces, at most.
constexpr unsigned kMaxReservedVertices = 65536;
constexpr int kNormalPrecision = 16;

const QVGeVector3d kZAxis(0.0, 0.0, 1.0);

// Filers that only look at the ids an object writes.
bool looksAtReferencesOnly(const QVDbFiler* filer) {
  // The polyline's own fields hold no object ids, so for these filers both directions stop after
  // the curve's common data.
  const QVDB::FilerType type = filer->filerType();
  return type == QVDB::kIdXlateFiler || type == QVDB::kIdFiler || type == QVDB::kPurgeFiler;
}

// A file's bit stream when the vertices travel compressed.
QVDwgStream* compressingStream(QVDbDwgFiler* filer, bool compressed) {
  // Reader and writer both decide here, so they agree on the vertex layout for the same filer and
  // version. Null means that every vertex travels as a full point, also when the filer is no
  // QVDwgStream.
  if (!compressed || !filer->versionFrom(kFirstCompressedVersion))
    return nullptr;
  return dynamic_cast<QVDwgStream*>(filer);
}

unsigned long long handleOf(const QVDbObjectId& id) {
  return static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle()));
}

// The limits themselves count as present: 1e-10 and -3.0 are written, 5e-11 is not. A NaN fails
// both comparisons and counts as absent.
bool present(double value) { return value >= kAbsent || value <= -kAbsent; }

}  // namespace

// ============================================================ DWG

QVDB::ErrorStatus QVDbPolylineImpl::dwgInFields(QVDbDwgFiler* filer) { return dwgInFields(filer, true); }

// The common curve data comes first in the record and has to be consumed before the polyline's
// fields; if it fails, the polyline stays unread.
QVDB::ErrorStatus QVDbPolylineImpl::dwgInFields(QVDbDwgFiler* filer, bool compressed) {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (looksAtReferencesOnly(filer))
    return QVDB::eOk;
  return dwgInFieldsImpl(filer, compressed);
}

QVDB::ErrorStatus QVDbPolylineImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (looksAtReferencesOnly(filer))
    return QVDB::eOk;
  return dwgOutFieldsImpl(filer, true);
}

// A file's record gives each side array a value per vertex or none, and
// rounds what is near its default; an image keeps the arrays and values as
// they are.
void QVDbPolylineImpl::dwgOutImage(QVDbDwgFiler* filer) const {
  // The order of these writes is the layout of the image, without flags or tags, so dwgInImage()
  // must change along with it. Each array carries its own count: five points with two bulges come
  // back as five points with two bulges, where a file record would hold five bulges.
  filer->WriteBool(m_Closed);
  filer->WriteBool(m_Plinegen);
  filer->WriteDouble(m_ConstWidth);
  filer->WriteDouble(m_Elevation);
  filer->WriteDouble(m_thickness);
  filer->WriteVector3d(m_normal);
  filer->WriteInt32(static_cast<int>(m_Points.size()));
  for (const QVGePoint2d& point : m_Points)
    filer->WritePoint2d(point);
  filer->WriteInt32(static_cast<int>(m_Bulges.size()));
  for (double bulge : m_Bulges)
    filer->WriteDouble(bulge);
  filer->WriteInt32(static_cast<int>(m_VertexIds.size()));
  for (int id : m_VertexIds)
    filer->WriteInt32(id);
  filer->WriteInt32(static_cast<int>(m_Widths.size()));
  for (const QVGePoint2d& width : m_Widths)
    filer->WritePoint2d(width);
}

// Reads back what dwgOutImage() wrote, in the same order. When a count is refused, the fields and
// arrays read before it already hold the new values, so a caller must not go on using the object
// as if it were unchanged.
QVDB::ErrorStatus QVDbPolylineImpl::dwgInImage(QVDbDwgFiler* filer) {
  m_Closed = filer->ReadBool();
  m_Plinegen = filer->ReadBool();
  m_ConstWidth = filer->ReadDouble();
  m_Elevation = filer->ReadDouble();
  m_thickness = filer->ReadDouble();
  m_normal = filer->ReadVector3d();
  // Reads a count and checks it before anything is sized by it. A negative count fails on the
  // first test, so bitsCover() gets only real counts together with the fewest bits an element
  // takes.
  const auto count = [filer](unsigned bits, unsigned& n) {
    const int read = filer->ReadInt32();
    n = static_cast<unsigned>(read);
    return read >= 0 && filer->bitsCover(n, bits);
  };
  unsigned n = 0;
  if (!count(kMinVertexBits, n))
    return QVDB::eDwgObjectImproperlyRead;
  m_Points.resize(n, QVGePoint2d(0.0, 0.0));
  for (QVGePoint2d& point : m_Points)
    point = filer->ReadPoint2d();
  if (!count(kMinBulgeBits, n))
    return QVDB::eDwgObjectImproperlyRead;
  m_Bulges.resize(n, 0.0);
  for (double& bulge : m_Bulges)
    bulge = filer->ReadDouble();
  if (!count(kMinIdentifierBits, n))
    return QVDB::eDwgObjectImproperlyRead;
  m_VertexIds.resize(n, 0);
  for (int& id : m_VertexIds)
    id = filer->ReadInt32();
  if (!count(kMinWidthBits, n))
    return QVDB::eDwgObjectImproperlyRead;
  m_Widths.resize(n, QVGePoint2d(0.0, 0.0));
  for (QVGePoint2d& width : m_Widths)
    width = filer->ReadPoint2d();
  return QVDB::eOk;
}

// The version limit is the same one that makes dwgOutFieldsImpl() and dxfOutFields() leave the
// identifiers out. The identifiers are not removed from the object here.
void QVDbPolylineImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  if (version < kFirstIdentifierVersion && hasVertexIdentifiers())
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  QVDbCurveImpl::convertOnSave(object, type, version);
}

// Memory images branch off before the flag word, because their layout has none. For the rest the
// order of the reads is the record's layout: flags, optional scalars, all counts together, then
// the arrays.
QVDB::ErrorStatus QVDbPolylineImpl::dwgInFieldsImpl(QVDbDwgFiler* filer, bool compressed) {
  if (filer->isMemoryImage())
    return dwgInImage(filer);
  const auto flags = static_cast<unsigned short>(filer->ReadInt16());
  m_Closed = (flags & kClosedFlag) != 0;
  m_Plinegen = (flags & kPlinegenFlag) != 0;
  // A field whose bit is missing gets its default instead of keeping its old value, so reading
  // into an object already in use leaves nothing behind from before.
  m_ConstWidth = (flags & kHasConstWidth) != 0 ? filer->ReadDouble() : 0.0;
  m_Elevation = (flags & kHasElevation) != 0 ? filer->ReadDouble() : 0.0;
  m_thickness = (flags & kHasThickness) != 0 ? filer->ReadDouble() : 0.0;
  m_normal = (flags & kHasNormal) != 0 ? checkNormal(filer->ReadR13Extrusion()) : kZAxis;
  // The vertex count is always there; the others exist in the record only if their bit is set.
  // Reading one too many or too few would shift everything after it.
  const int vertices = filer->ReadInt32();
  const int bulges = (flags & kHasBulges) != 0 ? filer->ReadInt32() : 0;
  // The bit alone is not enough: below version 28 no identifier count is read, which matches the
  // writer's version test.
  const int ids =
      (flags & kHasIdentifiers) != 0 && filer->versionFrom(kFirstIdentifierVersion) ? filer->ReadInt32() : 0;
  const int widths = (flags & kHasWidths) != 0 ? filer->ReadInt32() : 0;
  // The side arrays hold a value per vertex at most; a damaged count must
  // not make the arrays larger than the record can fill.
  if (vertices < 0 || bulges < 0 || ids < 0 || widths < 0 || bulges > vertices || ids > vertices ||
      widths > vertices) {
    Log::Get("core")->error(Msg::kPlineCountsBeyondVerticesLog, handleOf(objectId()), bulges, ids, widths, vertices);
    return QVDB::eDwgObjectImproperlyRead;
  }
  // The least room the announced arrays can take, summed in 64 bits because a count near the int
  // limit times 4 would overflow 32. Ten vertices with bulges and widths but no identifiers need
  // at least 40 + 20 + 0 + 40 = 100 bits.
  const std::uint64_t bits = kMinVertexBits * static_cast<std::uint64_t>(vertices) +
                             kMinBulgeBits * static_cast<std::uint64_t>(bulges) +
                             kMinIdentifierBits * static_cast<std::uint64_t>(ids) +
                             kMinWidthBits * static_cast<std::uint64_t>(widths);
  // This has to come before the arrays are sized, or a damaged count could claim a huge amount of
  // memory for data the record does not hold.
  if (!filer->bitsCover(bits, 1)) {
    Log::Get("core")->error(Msg::kPlineCountsBeyondDataLog, handleOf(objectId()), vertices, bulges, ids, widths);
    return QVDB::eDwgObjectImproperlyRead;
  }
  m_Points.clear();
  m_Points.resize(static_cast<unsigned>(vertices), QVGePoint2d(0.0, 0.0));
  m_Bulges.clear();
  m_Bulges.resize(static_cast<unsigned>(bulges), 0.0);
  m_VertexIds.clear();
  m_VertexIds.resize(static_cast<unsigned>(ids), 0);
  m_Widths.clear();
  m_Widths.resize(static_cast<unsigned>(widths), QVGePoint2d(0.0, 0.0));

  QVDwgStream* stream = compressingStream(filer, compressed);
  // The first vertex has no predecessor and is read in full. Each later coordinate takes the same
  // coordinate of the vertex before as its default: after (5, 2), the point (5, 7) has an x equal
  // to its default. This makes the loop strictly sequential, since vertex i needs the finished
  // vertex i - 1.
  for (unsigned i = 0; i < m_Points.size(); ++i) {
    if (stream != nullptr && i > 0) {
      const QVGePoint2d previous = m_Points[i - 1];
      m_Points[i].x = stream->ReadDoubleWithDefault(previous.x);
      m_Points[i].y = stream->ReadDoubleWithDefault(previous.y);
    } else {
      m_Points[i] = filer->ReadPoint2d();
    }
  }
  for (double& bulge : m_Bulges) {
    bulge = filer->ReadDouble();
    // The sign does not matter: 1e16 and -1e20 both become 0, a straight segment.
    if (std::fabs(bulge) >= kHugeBulge)
      bulge = 0.0;
  }
  for (int& id : m_VertexIds)
    id = filer->ReadInt32();
  for (unsigned i = 0; i < m_Widths.size(); ++i) {
    const double start = filer->ReadDouble();
    const double end = filer->ReadDouble();
    setWidthsAt(i, start, end);
  }
  // Only records from a file get this step; other filers get the arrays back with the sizes they
  // were read with.
  if (filer->filerType() == QVDB::kFileFiler)
    completeVertices();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolylineImpl::dwgOutFieldsImpl(QVDbDwgFiler* filer, bool compressed) const {
  if (filer->isMemoryImage()) {
    dwgOutImage(filer);
    return QVDB::eOk;
  }
  // A side array goes out with one value per vertex or not at all, so its count is either the
  // vertex count or 0. The values are fetched by index through the getters further down, not
  // straight from the arrays, which may be shorter than the vertices.
  const unsigned count = numVerts();
  const unsigned bulges = hasBulges() ? count : 0;
  const unsigned widths = hasWidth() ? count : 0;
  const unsigned ids = filer->versionFrom(kFirstIdentifierVersion) && hasVertexIdentifiers() ? count : 0;
  unsigned flags = 0;
  // Vertex widths and the constant width exclude each other in the record. When the widths are
  // written the constant is left out, and the reader then sets it to 0.
  if (widths != 0)
    flags |= kHasWidths;
  else if (m_ConstWidth >= kAbsent)
    flags |= kHasConstWidth;
  if (present(m_Elevation))
    flags |= kHasElevation;
  if (present(m_thickness))
    flags |= kHasThickness;
  // A normal equal to the z axis within the tolerance is not written; the reader puts exactly (0,
  // 0, 1) in its place.
  if (!m_normal.isEqualTo(kZAxis, QVGeContext::gTol))
    flags |= kHasNormal;
  if (bulges != 0)
    flags |= kHasBulges;
  if (ids != 0)
    flags |= kHasIdentifiers;
  if (m_Plinegen)
    flags |= kPlinegenFlag;
  if (m_Closed)
    flags |= kClosedFlag;

  // The flag word must be complete by now, as the reader derives from it which of the following
  // fields exist. Each condition below tests the same bit or count that the flags were built from.
  filer->WriteInt16(static_cast<short>(flags));
  if ((flags & kHasConstWidth) != 0)
    filer->WriteDouble(m_ConstWidth);
  if ((flags & kHasElevation) != 0)
    filer->WriteDouble(m_Elevation);
  if ((flags & kHasThickness) != 0)
    filer->WriteDouble(m_thickness);
  if ((flags & kHasNormal) != 0)
    filer->WriteR13Extrusion(m_normal);
  // Written for an empty polyline too, as 0: no flag tells the reader to skip this count.
  filer->WriteInt32(static_cast<int>(count));
  if (bulges != 0)
    filer->WriteInt32(static_cast<int>(bulges));
  if (ids != 0)
    filer->WriteInt32(static_cast<int>(ids));
  if (widths != 0)
    filer->WriteInt32(static_cast<int>(widths));

  // The same choice as in dwgInFieldsImpl(): the first vertex in full, the later ones against
  // their predecessor if the stream compresses.
  QVDwgStream* stream = compressingStream(filer, compressed);
  for (unsigned i = 0; i < count; ++i) {
    if (stream != nullptr && i > 0) {
      stream->WriteDoubleWithDefault(m_Points[i].x, m_Points[i - 1].x);
      stream->WriteDoubleWithDefault(m_Points[i].y, m_Points[i - 1].y);
    } else {
      filer->WritePoint2d(m_Points[i]);
    }
  }
  for (unsigned i = 0; i < bulges; ++i)
    filer->WriteDouble(getBulgeAt(i));
  for (unsigned i = 0; i < ids; ++i)
    filer->WriteInt32(getVertexIdentifierAt(i));
  for (unsigned i = 0; i < widths; ++i) {
    double start = 0.0;
    double end = 0.0;
    getWidthsAt(i, start, end);
    filer->WriteDouble(start);
    filer->WriteDouble(end);
  }
  return QVDB::eOk;
}

// ============================================================ DXF and XML

bool QVDbPolylineImpl::writesVertexWidths(double& constant) const {
  // With the result false, `constant` holds the one width that stands for the whole polyline; with
  // true the widths go out vertex by vertex and the callers do not use `constant`.
  constant = m_ConstWidth;
  if (!hasWidth())
    return false;
  const QVGePoint2d first = m_Widths[0];
  // The first pair must not taper, and all others must match it. Pairs of (1, 3) throughout are
  // equal to each other but still have to be written one by one.
  bool uniform = std::fabs(first.x - first.y) <= kAbsent;
  for (unsigned i = 1; uniform && i < m_Widths.size(); ++i)
    uniform = m_Widths[i].isEqualTo(first, QVGeContext::gTol);
  // A uniform array shorter than the vertices says nothing about the rest, so it counts as
  // constant only if it agrees with m_ConstWidth. With three vertices and two pairs (2, 2), a
  // constant width of 2 gives false and 2, while a constant width of 0 gives true.
  if (uniform && (m_Widths.size() == numVerts() || std::fabs(first.x - m_ConstWidth) <= kAbsent)) {
    constant = first.x;
    return false;
  }
  return true;
}

QVDB::ErrorStatus QVDbPolylineImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  const QVRxClass* cls = QVDbPolyline::desc();
  if (!filer->AtSubclassData(cls != nullptr ? cls->name() : QVDB::String(L"AcDbPolyline")))
    return QVDB::eOk;
  // The arrays are emptied only once the subclass marker is found, so a record without it leaves
  // the polyline as it was. The groups below append to them. Elevation, thickness, flags and
  // normal are not reset and keep their value if their group is missing.
  m_Points.clear();
  m_Bulges.clear();
  m_VertexIds.clear();
  m_Widths.clear();
  const bool everyValue = filer->filerType() == QVDB::kBagFiler;
  bool constantRead = false;
  // The widths of the current vertex, which its next vertex completes.
  bool startRead = false;
  // Groups 40 and 41 arrive one at a time and in no assumed order; a pair is stored only when both
  // have come.
  bool endRead = false;
  double start = 0.0;
  double end = 0.0;
  // dxfOutFields() gives a bag filer widths at every vertex even beside a constant width in group
  // 43. Once such a constant has been read, those pairs only repeat it and are ignored, or they
  // would turn into an array of vertex widths.
  auto widthsComplete = [&] { return numVerts() > 0 && startRead && endRead && !(everyValue && constantRead); };
  // The callback answers true for a group it has consumed and false for a code that is not the
  // polyline's.
  readGroups(filer, [&](int code) {
    switch (code) {
      case 10: {
        // The groups after a point belong to that point, so the widths collected so far go to the
        // last vertex. This has to happen before push_back(), when numVerts() - 1 still means that
        // vertex.
        if (widthsComplete())
          setWidthsAt(numVerts() - 1, start, end);
        // Without the reset, a vertex that has no widths of its own would take over those of the
        // vertex before.
        startRead = false;
        endRead = false;
        QVGePoint2d point;
        filer->ReadPoint2d(point);
        m_Points.push_back(point);
        return true;
      }
      case 38:
        m_Elevation = filer->ReadDouble();
        return true;
      case 39:
        setThickness(filer->ReadDouble());
        return true;
      case 40:
        start = filer->ReadDouble();
        startRead = true;
        return true;
      case 41:
        end = filer->ReadDouble();
        endRead = true;
        return true;
      case 42: {
        const double bulge = filer->ReadDouble();
        // A bulge before the first point has no vertex to belong to and is dropped. One of 1e16 or
        // more is not stored.
        if (numVerts() > 0 && std::fabs(bulge) < kHugeBulge)
          setBulgeAt(numVerts() - 1, bulge);
        return true;
      }
      case 43:
        m_ConstWidth = filer->ReadDouble();
        constantRead = true;
        return true;
      case 70: {
        const short dxfFlags = filer->ReadInt16();
        m_Closed = (dxfFlags & kDxfClosed) != 0;
        // The bits are independent: 129 = 128 + 1 sets both plinegen and closed.
        m_Plinegen = (dxfFlags & 0xFF & kDxfPlinegen) != 0;
        return true;
      }
      case 90: {
        // Only room: the vertices themselves count. A damaged count
        // reserves no more than a bounded amount.
        const int announced = filer->ReadInt32();
        // Zero and negative counts are ignored. A count of 100000 reserves 65536 places, and the
        // array still grows beyond that if more points really follow.
        if (announced > 0)
          m_Points.reserve(std::min(static_cast<unsigned>(announced), kMaxReservedVertices));
        return true;
      }
      case 91: {
        const int id = filer->ReadInt32();
        if (numVerts() > 0)
          setVertexIdentifierAt(numVerts() - 1, id);
        return true;
      }
      case 210:
        m_normal = readDxfNormal(filer);
        return true;
      default:
        return false;
    }
  });
  // No further point comes to store the widths of the last vertex, so it is done here. A pair
  // equal to the constant width is left out: with a constant of 0, a last pair of 0 and 0 stores
  // nothing. By now group 43 has been seen wherever it stood in the record.
  if (widthsComplete() && (std::fabs(start - m_ConstWidth) > kAbsent || std::fabs(end - m_ConstWidth) > kAbsent))
    setWidthsAt(numVerts() - 1, start, end);
  if (filer->filerType() == QVDB::kFileFiler)
    completeVertices();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPolylineImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const QVRxClass* cls = QVDbPolyline::desc();
  filer->WriteSubclassMarker(cls != nullptr ? cls->name() : QVDB::String(L"AcDbPolyline"));
  // A bag filer gets the defaults spelled out as well, while for the others a value equal to its
  // default is left out.
  const bool everyValue = filer->filerType() == QVDB::kBagFiler;
  const unsigned count = numVerts();
  filer->WriteInt32(90, static_cast<int>(count));
  filer->WriteInt16(70, static_cast<short>((m_Plinegen ? kDxfPlinegen : 0) + (m_Closed ? kDxfClosed : 0)));
  double constant = 0.0;
  const bool vertexWidths = writesVertexWidths(constant);
  // Without group 43 the reader has to find the widths at the vertices, so the same `vertexWidths`
  // decides on groups 40 and 41 below.
  if (!vertexWidths)
    filer->WriteDouble(43, constant);
  if (everyValue) {
    filer->WriteDouble(38, m_Elevation);
    filer->WriteDouble(39, m_thickness);
  } else {
    filer->WriteDoubleOpt(38, m_Elevation, 0.0);
    filer->WriteDoubleOpt(39, m_thickness, 0.0);
  }
  const bool identifiers = filer->versionFrom(kFirstIdentifierVersion);
  for (unsigned i = 0; i < count; ++i) {
    // The point opens its vertex: the reader assigns the groups 40, 41, 42 and 91 to the last
    // point it has read, so they must follow it.
    filer->WritePoint2d(10, m_Points[i]);
    if (vertexWidths || everyValue) {
      double start = 0.0;
      double end = 0.0;
      getWidthsAt(i, start, end);
      filer->WriteDouble(40, start);
      filer->WriteDouble(41, end);
    }
    if (everyValue)
      filer->WriteDouble(42, getBulgeAt(i));
    else
      filer->WriteDoubleOpt(42, getBulgeAt(i), 0.0);
    const int id = getVertexIdentifierAt(i);
    // An identifier of 0 goes to a bag filer only, and no identifier goes out below version 28.
    if (identifiers && (id != 0 || everyValue))
      filer->WriteInt32(91, id);
  }
  if (everyValue)
    filer->WriteVector3d(210, m_normal, kNormalPrecision);
  else
    filer->WriteVector3dOpt(210, m_normal, kZAxis, kNormalPrecision);
  return QVDB::eOk;
}

void QVDbPolylineImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbCurveImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbPolyline::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  bool plinegen = m_Plinegen;
  filer.WriteBool(plinegen, L"PLineGen", 70, false);
  bool closed = m_Closed;
  filer.WriteBool(closed, L"Closed", 70, false);
  double constant = 0.0;
  const bool vertexWidths = writesVertexWidths(constant);
  if (!vertexWidths)
    filer.WriteDouble(constant, L"ConstWidth", 43, false);
  QVDB::WriteXmlDumpDefault(filer, m_Elevation, L"Elevation", 38, 0.0);
  QVDB::WriteXmlDumpDefault(filer, m_thickness, L"Thickness", 39, 0.0);
  filer.WriteUInt32(m_Points.size(), L"PointsSize", 90, false);
  for (QVGePoint2d point : m_Points)
    QVDB::WriteXmlDump(filer, point, L"Point", 10);
  // The dump shows the arrays as they are stored, with their own sizes, and does not fill them up
  // to the vertex count as the DWG record does.
  filer.WriteUInt32(m_Bulges.size(), L"BulgesAtSize", 90, false);
  for (double bulge : m_Bulges)
    filer.WriteDouble(bulge, L"BulgeAt", -1, false);
  filer.WriteUInt32(m_VertexIds.size(), L"IdentifiersSize", -1, false);
  for (int id : m_VertexIds) {
    std::int32_t value = id;
    filer.WriteInt32(value, L"VertexId", -1, false);
  }
  // The size is that of the stored array even when a uniform width has already gone out as
  // ConstWidth and no pairs follow.
  filer.WriteUInt32(m_Widths.size(), L"WidthsSize", -1, false);
  if (vertexWidths) {
    for (QVGePoint2d pair : m_Widths)
      filer.WritePoint2d(pair.x, pair.y, L"Width", -1, false);
  }
  QVDB::WriteXmlDumpDefault(filer, m_normal, L"Normal", -1, kZAxis);
}
