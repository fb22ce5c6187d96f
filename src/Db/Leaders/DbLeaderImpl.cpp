/*
 * Stores a leader and converts it to and from DWG, DXF and XML. The filing methods work on the
 * embedded m_defaultContext, while getCurContextData picks per-scale data for queries and falls
 * back to that embedded context. DWG carries no hook flag, so its read ends by measuring one with
 * updateHookLine; DXF carries the flag plus an extra hook point, which the write inserts and the
 * read takes out. The DWG read and write must keep the same field order and the same version
 * tests, since the stream has no field tags. convertOnSave reports leaders whose data the target
 * DWG version would lose.
 */
#include "Leaders/DbLeaderImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbLeader.h>
#include <QV/Db/DbLeaderObjectContextData.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Ge/GePlane.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "Dimensions/DimensionInfo.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbLeader";
constexpr wchar_t kXmlName[] = L"QvDbLeader";
// AC1013: the text offset comes after it.
constexpr int kLastWithoutTextOffset = 20;
// AC1014: the last version with the text gap and the arrow block.
constexpr int kLastLegacyVersion = 21;
// AC1021: the last version whose file stream carries the annotation size.
constexpr int kLastWithAnnoSize = 27;
// Three doubles of at least two bits each.
constexpr std::uint64_t kLeastPointBits = 6;
// The two limits are angles in radians, 15 and 165 degrees: a last segment closer than 15 degrees
// to the x direction, either way, needs no hook.
constexpr double kHookMin = 0.2617993877991494;
constexpr double kHookMax = 2.8797932657906435;
constexpr double kNoSize = 1e-10;

// Handle as a plain number for log messages, with 0 standing for a null id.
unsigned long long handleOf(const QVDbObjectId& id) {
  return id.isNull() ? 0ull : static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle()));
}

}  // namespace

// The x direction and hook flag set here match the defaults dxfOutFields passes for groups 211 and
// 74, so a group missing from a DXF record leaves a new leader with the right value.
QVDbLeaderImpl::QVDbLeaderImpl() {
  m_defaultContext.m_xDirection = QVGeVector3d(1.0, 0.0, 0.0);
  m_defaultContext.m_hookLineOnXDirection = true;
  createContextDataManager();
}

QVDbLeaderImpl::~QVDbLeaderImpl() = default;

// Unchecked cast: valid only for a leader built on a QVDbLeaderImpl or a class derived from it.
QVDbLeaderImpl* QVDbLeaderImpl::getImpl(const QVDbLeader* leader) {
  return static_cast<QVDbLeaderImpl*>(QVDbObjectImpl::getImpl(leader));
}

// dimgap, dimscale and dimasz supply the products dwgOutFields writes for old versions. They are
// virtual, so an override also changes what those records hold.
double QVDbLeaderImpl::dimgap() const { return QVGetDimgap(objectId(), nullptr); }

double QVDbLeaderImpl::dimscale() const { return QVGetDimscale(objectId(), nullptr); }

double QVDbLeaderImpl::dimasz() const { return QVGetDimasz(objectId(), nullptr); }

QVCmColor QVDbLeaderImpl::dimclrd() const { return QVGetDimclrd(objectId(), nullptr); }

QVDbObjectId QVDbLeaderImpl::dimldrblk() const { return QVGetDimldrblk(objectId(), nullptr); }

// Never returns null, so callers use the result unchecked. When it points to the embedded context
// it is valid only as long as this leader lives.
const QVDbLeaderObjectContextDataImpl* QVDbLeaderImpl::getCurContextData() const {
  // A dynamic_cast of null yields null, so missing data and data of another type both end at the
  // embedded context.
  const auto* data = dynamic_cast<const QVDbLeaderObjectContextData*>(getCurrentContextDataImpl(publicObject()));
  if (data == nullptr || data->isDefaultContextData())
    return &m_defaultContext;
  const QVDbLeaderObjectContextDataImpl* impl = QVDbLeaderObjectContextDataImpl::getImpl(data);
  return impl != nullptr ? impl : &m_defaultContext;
}

QVGePoint3d QVDbLeaderImpl::vertexAt(const QVDbLeaderObjectContextDataImpl& context, int index) {
  // The cast turns a negative index into a huge one, for example -1 into 4294967295, so a single
  // comparison rejects both ends of the range.
  if (static_cast<unsigned>(index) >= context.m_vertices.size())
    throw std::out_of_range("InvalidIndex");
  return context.m_vertices[static_cast<unsigned>(index)];
}

// Clears the flag first, so each early return means no hook. Splined leaders, annotation types
// above 1 (kNoAnnotation among them) and leaders with fewer than two vertices get none.
void QVDbLeaderImpl::updateHookLine(const QVDbLeaderObjectContextDataImpl& context) {
  const unsigned count = context.m_vertices.size();
  m_hasHookLine = false;
  if (m_annoType > 1 || m_isSplined || count < 2)
    return;
  // Points from the last vertex back to the one before it. For (10,5) followed by (10,0) this is
  // (0,-5), 90 degrees from an x direction of (1,0,0), so there is a hook; a horizontal last
  // segment gives 0 or 180 degrees and none.
  const QVGeVector3d back = context.m_vertices[count - 2] - context.m_vertices[count - 1];
  const double angle = back.angleTo(context.m_xDirection);
  m_hasHookLine = angle > kHookMin && angle < kHookMax;
}

// Needs both the public object and a database to resolve the style. An arrow size of 2.5 with a
// scale of 2 gives a length of 5.
double QVDbLeaderImpl::hookLength() const {
  const QVDbObject* leader = getObject();
  if (leader == nullptr || database() == nullptr)
    return kFallbackArrowSize;
  try {
    QVDbDimStyleTableRecord record;
    QVDbDimStyleTableRecordImpl::getDimstyleData(m_dimStyle, leader, &record);
    double scale = record.dimscale();
    if (std::fabs(scale) <= kNoSize)
      scale = 1.0;
    return record.dimasz() * scale;
  } catch (const std::exception&) {
    return kFallbackArrowSize;
  }
}

// ============================================================ DWG

void QVDbLeaderImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // Up to AC1014 the record holds the by-block colour, the entity's where
  // there is none, which its read takes for none; later ones hold none.
  const bool byBlockColorKept = version <= kLastLegacyVersion ? m_byBlockColor != colorIndex()
                                                              : m_byBlockColor == kNoByBlockColor;
  // Only DWG is tested, as the DXF form writes the annotation size and the by-block colour in
  // every version. An old record with by-block colour 3 on an entity of colour 3 would read back
  // as having none, so that leader is reported too.
  if (type == QVDB::kDwg &&
      ((version > kLastWithAnnoSize && (m_annoHeight != 0.0 || m_annoWidth != 0.0)) || !byBlockColorKept))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  DimStyleRef<QVDbCurveImpl>::convertOnSave(object, type, version);
}

// The fields must be read in the exact order dwgOutFields writes them. Values read without being
// stored still have to be consumed, or everything after them is read from the wrong position.
QVDB::ErrorStatus QVDbLeaderImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->ReadBool();
  // Keeps the low byte only, so a stored 259 becomes 3.
  m_annoType = static_cast<std::uint8_t>(filer->ReadInt16() & 0xFF);
  m_isSplined = filer->ReadInt16() != 0;
  const int count = filer->ReadInt32();
  // Checked before any vertex storage is touched, so a damaged count can neither cause a huge
  // allocation nor wipe the present vertices. A count of 1000 calls for at least 6000 bits.
  status = QVDB::checkDwgCount(*this, filer, count, kLeastPointBits, "leader");
  if (status != QVDB::eOk)
    return status;
  QVArray<QVGePoint3d>& vertices = m_defaultContext.m_vertices;
  vertices.clear();
  vertices.resize(static_cast<unsigned>(count), QVGePoint3d());
  for (QVGePoint3d& vertex : vertices)
    vertex = filer->ReadPoint3d();
  m_origin = filer->ReadPoint3d();
  m_normal = filer->ReadR13Extrusion();
  m_defaultContext.m_xDirection = filer->ReadVector3d();
  m_defaultContext.m_blockOffset = filer->ReadVector3d();
  if (!filer->versionUpTo(kLastWithoutTextOffset))
    m_defaultContext.m_textOffset = filer->ReadVector3d();
  if (filer->versionUpTo(kLastLegacyVersion))
    filer->ReadDouble();
  // Filers other than file filers carry the annotation size in every version, so it is not lost on
  // that path. The write uses the same condition.
  if (filer->versionUpTo(kLastWithAnnoSize) || filer->filerType() != QVDB::kFileFiler) {
    m_annoHeight = filer->ReadDouble();
    m_annoWidth = filer->ReadDouble();
  }
  m_defaultContext.m_hookLineOnXDirection = filer->ReadBool();
  m_hasArrowHead = filer->ReadBool();
  filer->ReadInt16();
  if (filer->versionUpTo(kLastLegacyVersion)) {
    filer->ReadDouble();
    filer->ReadBool();
    filer->ReadBool();
    filer->ReadInt16();
    // The record holds the entity's colour where the leader keeps none.
    const auto color = static_cast<unsigned short>(filer->ReadInt16());
    // Relies on colorIndex() already holding the entity's colour, which is why the base class read
    // comes first. With an entity of colour 3, a stored 3 means none and a stored 1 is kept.
    m_byBlockColor = color == colorIndex() ? kNoByBlockColor : color;
  }
  filer->ReadBool();
  filer->ReadBool();
  m_annotation = QVDbHardPointerId(filer->ReadHardPointerId());
  m_dimStyle = QVDbHardPointerId(filer->ReadHardPointerId());
  // Must come last: it uses the annotation type, the spline flag, the vertices and the x direction
  // read above.
  updateHookLine(m_defaultContext);
  return QVDB::eOk;
}

// Mirror of dwgInFields: a change to a field, its order or its version test here needs the same
// change there.
QVDB::ErrorStatus QVDbLeaderImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteBool(false);
  filer->WriteInt16(m_annoType);
  filer->WriteInt16(m_isSplined ? 1 : 0);
  const QVArray<QVGePoint3d>& vertices = m_defaultContext.m_vertices;
  filer->WriteInt32(static_cast<int>(vertices.size()));
  for (const QVGePoint3d& vertex : vertices)
    filer->WritePoint3d(vertex);
  filer->WritePoint3d(m_origin);
  filer->WriteR13Extrusion(m_normal);
  filer->WriteVector3d(m_defaultContext.m_xDirection);
  filer->WriteVector3d(m_defaultContext.m_blockOffset);
  if (!filer->versionUpTo(kLastWithoutTextOffset))
    filer->WriteVector3d(m_defaultContext.m_textOffset);
  // Old records hold the gap already multiplied by the overall scale; the read drops it, as the
  // value comes from the style.
  if (filer->versionUpTo(kLastLegacyVersion))
    filer->WriteDouble(dimgap() * dimscale());
  if (filer->versionUpTo(kLastWithAnnoSize) || filer->filerType() != QVDB::kFileFiler) {
    filer->WriteDouble(m_annoHeight);
    filer->WriteDouble(m_annoWidth);
  }
  filer->WriteBool(m_defaultContext.m_hookLineOnXDirection);
  filer->WriteBool(m_hasArrowHead);
  filer->WriteInt16(0);
  if (filer->versionUpTo(kLastLegacyVersion)) {
    filer->WriteDouble(dimasz() * dimscale());
    filer->WriteBool(false);
    filer->WriteBool(false);
    filer->WriteInt16(0);
    // The record always has this slot, so a leader without a by-block colour writes the entity's
    // own, which the read turns back into none.
    const unsigned short color = m_byBlockColor != kNoByBlockColor ? m_byBlockColor : colorIndex();
    filer->WriteInt16(static_cast<short>(color));
  }
  filer->WriteBool(false);
  filer->WriteBool(false);
  filer->WriteHardPointerId(m_annotation);
  filer->WriteHardPointerId(m_dimStyle);
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbLeaderImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  QVArray<QVGePoint3d>& vertices = m_defaultContext.m_vertices;
  // Vertices are appended one per group 10, so old ones have to go first. Other members keep their
  // present value when their group is absent.
  vertices.clear();
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 3: {
        // The name is read before the database is tested, so the filer moves on past the value
        // even when no style can be looked up.
        const QVDB::String name = filer->ReadString();
        QVDbDatabase* db = database();
        if (db == nullptr)
          break;
        try {
          m_dimStyle = QVDbHardPointerId(QVSymbolUtilities::getDimStyleId(name, db));
        } catch (const std::logic_error&) {
          m_dimStyle = QVDbHardPointerId();
          Log::Get("core")->warn(QVDB::DbMessages::kLeaderMissingDimStyleLog, handleOf(objectId()), name.c_str());
        }
        break;
      }
      case 10: {
        QVGePoint3d vertex;
        filer->ReadPoint3d(vertex);
        vertices.push_back(vertex);
        break;
      }
      case 40: m_annoHeight = filer->ReadDouble(); break;
      case 41: m_annoWidth = filer->ReadDouble(); break;
      case 71: m_hasArrowHead = filer->ReadInt16() != 0; break;
      case 72: m_isSplined = filer->ReadInt16() != 0; break;
      case 73: m_annoType = static_cast<std::uint8_t>(filer->ReadInt16() & 0xFF); break;
      case 74: m_defaultContext.m_hookLineOnXDirection = filer->ReadInt16() != 0; break;
      case 75: m_hasHookLine = filer->ReadInt16() != 0; break;
      // The count is not trusted to size storage: the vertices are the 10
      // groups read.
      case 76: filer->ReadInt16(); break;
      case 77: m_byBlockColor = static_cast<unsigned short>(filer->ReadInt16()); break;
      case 210: filer->ReadVector3d(m_normal); break;
      case 211: filer->ReadVector3d(m_defaultContext.m_xDirection); break;
      case 212: filer->ReadVector3d(m_defaultContext.m_blockOffset); break;
      case 213: filer->ReadVector3d(m_defaultContext.m_textOffset); break;
      case 340: m_annotation = QVDbHardPointerId(filer->ReadObjectId()); break;
      default: dxfReadData(filer, code, nullptr); break;
    }
  }
  // Done after the loop because the hook flag and the vertices arrive in separate groups. The
  // stored hook point sits just before the end point: A, B, hook, C becomes A, B, C. The hook
  // point is not kept, since the write computes it anew.
  const unsigned count = vertices.size();
  if (m_hasHookLine && count >= 3) {
    vertices[count - 2] = vertices[count - 1];
    vertices.resize(count - 1);
  }
  // The origin is the first vertex, not a group of its own. All vertices are then dropped onto the
  // plane through it, which has to wait for the normal in group 210: with normal (0,0,1) and a
  // first vertex at z 2, (5,1,7) becomes (5,1,2).
  if (!vertices.isEmpty()) {
    m_origin = vertices[0];
    QVGePlane plane;
    plane.set(m_origin, m_normal);
    for (QVGePoint3d& vertex : vertices)
      vertex = vertex.orthoProject(plane);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLeaderImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteString(3, QVSymbolUtilities::getSymbolName(m_dimStyle));
  // The last argument of these calls is the group's default. It must equal the value a new leader
  // starts with, or a value left out as default would read back differently.
  filer->WriteInt16Opt(71, m_hasArrowHead ? 1 : 0, 1);
  filer->WriteInt16Opt(72, m_isSplined ? 1 : 0, 0);
  filer->WriteInt16Opt(73, m_annoType, kNoAnnotation);
  filer->WriteInt16Opt(74, m_defaultContext.m_hookLineOnXDirection ? 1 : 0, 1);
  filer->WriteInt16Opt(75, m_hasHookLine ? 1 : 0, 0);
  filer->WriteDoubleOpt(40, m_annoHeight, 0.0);
  filer->WriteDoubleOpt(41, m_annoWidth, 0.0);
  const QVArray<QVGePoint3d>& vertices = m_defaultContext.m_vertices;
  const unsigned count = vertices.size();
  // The hook point is counted in group 76 although it is not a stored vertex: three vertices with
  // a hook give 4. An empty leader has no end point to hang a hook on.
  const bool hook = m_hasHookLine && count != 0;
  filer->WriteInt16(76, static_cast<short>(count + (hook ? 1 : 0)));
  for (unsigned i = 0; i < count; ++i) {
    if (hook && i == count - 1) {
      // The hook is as long as the arrow the drawing uses, so that a
      // reader that draws the stored hook point agrees with the drawing.
      double length = hookLength();
      // The flag picks the side of the end point. With the end at (10,0,0), x direction (1,0,0)
      // and length 2.5 the hook point is (12.5,0,0), or (7.5,0,0) when the flag is off.
      if (!m_defaultContext.m_hookLineOnXDirection)
        length = -length;
      filer->WritePoint3d(10, vertices[i] + m_defaultContext.m_xDirection * length);
    }
    filer->WritePoint3d(10, vertices[i]);
  }
  // Written only when a colour is kept, because the read takes whatever group 77 holds as a kept
  // colour.
  if (m_byBlockColor != kNoByBlockColor)
    filer->WriteInt16(77, static_cast<short>(m_byBlockColor));
  filer->WriteObjectIdOpt(340, m_annotation);
  filer->WriteVector3dOpt(211, m_defaultContext.m_xDirection, QVGeVector3d(1.0, 0.0, 0.0));
  filer->WriteVector3dOpt(210, m_normal, QVGeVector3d(0.0, 0.0, 1.0));
  filer->WriteVector3dOpt(212, m_defaultContext.m_blockOffset, QVGeVector3d(0.0, 0.0, 0.0));
  filer->WriteVector3dOpt(213, m_defaultContext.m_textOffset, QVGeVector3d(0.0, 0.0, 0.0));
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbLeaderImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbLeader::desc();
  // Falls back to the fixed name when the leader class has no registered descriptor, so the dump
  // still gets its marker.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  filer.WriteUInt8(m_annoType, L"AnnoType", -1, false);
  filer.WriteBool(m_isSplined, L"SplinePath", -1, false);
  // Dumps the embedded geometry, not that of the current annotation scale, and the vertices
  // without the hook point that the DXF form adds.
  QVArray<QVGePoint3d>& vertices = m_defaultContext.m_vertices;
  filer.WriteUInt32(vertices.size(), L"PointsSize", -1, false);
  for (QVGePoint3d& vertex : vertices)
    QVDB::WriteXmlDump(filer, vertex, L"Point", -1);
  QVDB::WriteXmlDump(filer, m_origin, L"Origin", -1);
  QVDB::WriteXmlDumpR13Extrusion(filer, m_normal, L"Normal");
  QVDB::WriteXmlDump(filer, m_defaultContext.m_xDirection, L"XDir", -1);
  QVDB::WriteXmlDump(filer, m_defaultContext.m_blockOffset, L"OffsetToBlkInsPt", -1);
  QVDB::WriteXmlDump(filer, m_defaultContext.m_textOffset, L"TextOffset", -1);
  filer.WriteDouble(m_annoHeight, L"AnnoHeight", -1, false);
  filer.WriteDouble(m_annoWidth, L"AnnoWidth", -1, false);
  // The colour index an R14 file kept for by-block parts, when it gave one.
  if (m_byBlockColor != kNoByBlockColor) {
    std::uint16_t byBlock = m_byBlockColor;
    filer.WriteUInt16(byBlock, L"ByBlockColor", -1, false);
  }
  filer.WriteBool(m_defaultContext.m_hookLineOnXDirection, L"HooklineOnXDir", -1, false);
  filer.WriteBool(m_hasArrowHead, L"HasArrowHead", -1, false);
  std::int16_t arrowType = 0;
  filer.WriteInt16(arrowType, L"ArrowType", -1, false);
  QVDbObjectId annotation = m_annotation;
  QVDB::WriteXmlDump(filer, annotation, L"AnnoId", -1);
  QVDbObjectId style = m_dimStyle;
  QVDB::WriteXmlDump(filer, style, L"DimStyleId", -1);
  QVDB::String styleName = QVSymbolUtilities::getSymbolName(m_dimStyle);
  filer.WriteString(styleName.c_str(), L"DimStyleName", -1, false);
}
