/*
 * Reads and writes a multiline as DWG, DXF and XML and keeps its style reference usable. A vertex
 * holds one segment per line of the style, and a segment holds two lists of numbers; m_lineCount
 * is what ties vertices to the style. DWG carries that count once for all vertices, so its reader
 * and writer are bound to it, while DXF announces the lists one by one and the segments are
 * counted as they come. A DXF multiline without a style id is finished later by a delayed loader,
 * and convertOnSave settles the style before a save.
 */
#include "Hatch/DbMlineImpl.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Curves/DbCurveImpl.h"
#include "Database/DatabaseImpl.h"
#include "Database/SaveLeftOut.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbMline";
constexpr wchar_t kXmlName[] = L"QvDbMline";
constexpr wchar_t kNoStyleName[] = L"BYLAYER";
// DXF carries multilines from the R2000 form on.
constexpr int kFirstDxfVersion = 17;
constexpr int kPointPrecision = 16;
// The least a DWG vertex takes: a point and two vectors of three
// bit-doubles, two bits each; and a segment: its two counts of two bits.
constexpr unsigned kLeastVertexBits = 18;
constexpr unsigned kLeastSegmentBits = 4;
constexpr unsigned kLeastParamBits = 2;
// Room reserved for the vertices a DXF 72 announces, at most.
constexpr unsigned kMostReservedVertices = 1024;
// The flag bits taken from m_flags when filing. The has-vertex bit is left out on purpose, since
// filedFlags works it out from the vertex array.
constexpr std::uint16_t kFiledFlagMask = QVDbMlineImpl::kClosed | QVDbMlineImpl::kSuppressStartCaps |
                                         QVDbMlineImpl::kSuppressEndCaps;

// Gives a multiline read from DXF without a style id its style once the
// whole file is read: the style its group 2 names, else "Standard". A
// drawing with neither leaves it without one (logged): the load goes on.
class MlStyleDxfLoadResolver : public DelayedLoader {
 public:
  // Keeps the id and a copy of the name, not a pointer to the multiline, because run() comes
  // later, when the whole file is read.
  MlStyleDxfLoadResolver(const QVDbObjectId& mline, const QVDB::String& styleName)
      : m_mline(mline), m_styleName(styleName) {}

  // Each way out returns true, including those where nothing could be done: an erased multiline,
  // an id that opens as something else, or no style found. The multiline is opened for writing
  // because setStyle changes it.
  bool run() override {
    if (m_mline.isErased())
      return true;
    auto* mline = dynamic_cast<QVDbMline*>(m_mline.openObject(QVDB::kForWrite));
    QVDbDatabase* db = m_mline.database();
    if (mline == nullptr || db == nullptr)
      return true;
    const QVDbObjectId style = findStyle(db);
    if (style.isNull()) {
      Log::Get("core")->warn(QVDB::DbMessages::kMlineNoStandardStyleLog);
      return true;
    }
    mline->setStyle(style);
    return true;
  }

 private:
  QVDbObjectId findStyle(QVDbDatabase* db) const {
    try {
      const QVDbObjectId dictionaryId = QVDbDatabaseImpl::getImpl(db)->getMLStyleDictionaryId(false);
      auto* styles = dynamic_cast<QVDbDictionary*>(dictionaryId.openObject(QVDB::kForRead));
      if (styles == nullptr)
        return QVDbObjectId();
      QVDbObjectId id;
      // The name from the file is tried before "Standard". A name that is empty, unknown or leads
      // to something other than a multiline style is passed over, so a wrong name still ends at
      // "Standard" if the drawing has it.
      for (const QVDB::String& name : {m_styleName, QVSymbolUtilities::MLineStyleStandardName()}) {
        if (!name.isEmpty() && styles->getAt(name.c_str(), id) == QVDB::eOk &&
            dynamic_cast<QVDbMlineStyle*>(id.openObject(QVDB::kForRead)) != nullptr)
          return id;
      }
    } catch (const std::exception&) {
      // A drawing without its named-objects dictionary has no styles.
    }
    return QVDbObjectId();
  }

  QVDbObjectId m_mline;
  QVDB::String m_styleName;
};

// A multiline style the save's file holds: the drawing's current one, else
// "Standard", else the first of the style dictionary; null for none.
QVDbObjectId styleTheFileHolds(QVDbDatabase* db) {
  // An id counts as held when it is not null, not erased and opens as a multiline style. The same
  // test is put to all three candidates, so the result is either null or a style that opened.
  const auto held = [](const QVDbObjectId& id) {
    return !id.isNull() && !id.isErased() && dynamic_cast<QVDbMlineStyle*>(id.openObject(QVDB::kForRead)) != nullptr;
  };
  if (held(db->cmlstyleID()))
    return db->cmlstyleID();
  QVDbDictionary* styles = nullptr;
  try {
    styles = dynamic_cast<QVDbDictionary*>(
        QVDbDatabaseImpl::getImpl(db)->getMLStyleDictionaryId(false).openObject(QVDB::kForRead));
  } catch (const std::exception&) {
    // A drawing without its named-objects dictionary has no styles.
  }
  if (styles == nullptr)
    return QVDbObjectId();
  QVDbObjectId id;
  if (styles->getAt(QVSymbolUtilities::MLineStyleStandardName().c_str(), id) == QVDB::eOk && held(id))
    return id;
  // The last resort, in the iterator's order: entries that do not pass the test are skipped, and
  // the first that does ends the search. The unique_ptr frees the iterator on the early return as
  // well.
  for (std::unique_ptr<QVDbDictionaryIterator> it(styles->newIterator()); !it->done(); it->next())
    if (held(it->objectId()))
      return it->objectId();
  return QVDbObjectId();
}

}  // namespace

QVDbMlineImpl::QVDbMlineImpl() = default;

QVDbMlineImpl::~QVDbMlineImpl() = default;

QVDbMlineImpl* QVDbMlineImpl::getImpl(const QVDbMline* mline) {
  return dynamic_cast<QVDbMlineImpl*>(QVDbObjectImpl::getImpl(mline));
}

void QVDbMlineImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbEntityImpl::deepCopy(source);
  // A source of another class hands over its entity data alone, and the multiline's own members
  // stay as they were.
  if (const auto* mline = dynamic_cast<const QVDbMlineImpl*>(source)) {
    m_scale = mline->m_scale;
    m_basePoint = mline->m_basePoint;
    m_normal = mline->m_normal;
    m_flags = mline->m_flags;
    m_justification = mline->m_justification;
    m_lineCount = mline->m_lineCount;
    m_vertices = mline->m_vertices;
    m_styleId = mline->m_styleId;
  }
}

QVDB::ErrorStatus QVDbMlineImpl::setStyle(const QVDbObjectId& id) {
  // The id is stored whether or not it opens as a style, and the result is eOk either way. The
  // line count follows the style if it opens and otherwise keeps its old value. The vertices are
  // not touched: after a change from a style of 2 lines to one of 3 they still hold 2 segments,
  // and dwgOutFields fills up the third.
  m_styleId = id;
  auto* style = dynamic_cast<QVDbMlineStyle*>(id.safeOpenObject(QVDB::kForRead));
  if (style != nullptr)
    m_lineCount = static_cast<std::uint8_t>(style->numElements() & 0xFF);
  return QVDB::eOk;
}

// The two cases exclude each other: a style that has just been replaced is not tested again. The
// second concerns saves other than DWG, since a DWG can hold the null style id as it is and its
// reader adds no style. The base class comes last, when the style is settled. Without a database
// neither case applies.
void QVDbMlineImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // A style the file leaves out (its record was not read) gives way to one
  // it holds.
  if (database() != nullptr && leftOutBySave(m_styleId))
    takeRecordTheFileHolds(object, m_styleId, styleTheFileHolds(database()));
  // A DXF read gives a multiline of no style the Standard one, or the one
  // its name names.
  else if (type != QVDB::kDwg && database() != nullptr &&
           dynamic_cast<QVDbMlineStyle*>(m_styleId.openObject(QVDB::kForRead)) == nullptr)
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  QVDbEntityImpl::convertOnSave(object, type, version);
}

std::uint16_t QVDbMlineImpl::filedFlags() const {
  // The has-vertex bit comes from the array, so a value read from a file cannot go stale: a closed
  // multiline without vertices files kClosed alone, and one with vertices kHasVertex | kClosed.
  // Bits outside the mask are dropped here but stay in m_flags.
  return static_cast<std::uint16_t>((m_vertices.isEmpty() ? 0 : kHasVertex) | (m_flags & kFiledFlagMask));
}

// An id that does not open as a style gives the placeholder name. dxfOutFields turns it back into
// an empty name, while the XML dump shows it as it is.
QVDB::String QVDbMlineImpl::styleName() const {
  if (auto* style = dynamic_cast<QVDbMlineStyle*>(m_styleId.openObject(QVDB::kForRead)))
    return style->name();
  return QVDB::String(kNoStyleName);
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbMlineImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_scale = filer->ReadDouble();
  m_justification = filer->ReadUInt8();
  m_basePoint = filer->ReadPoint3d();
  m_normal = filer->ReadR13Extrusion();
  m_flags = static_cast<std::uint16_t>(filer->ReadInt16());
  m_lineCount = filer->ReadUInt8();
  const int count = filer->ReadInt32();
  // Cleared before the count is looked at, so a count of 0 or less leaves no vertices from an
  // earlier read.
  m_vertices.clear();
  if (count > 0) {
    // Tested before the resize, so that a damaged count fails instead of claiming memory for
    // vertices the data cannot hold. With 3 lines a vertex takes at least 18 + 4 * 3 = 30 bits, so
    // 1000 vertices need 30000. The line count must be read before this.
    if (!filer->bitsCover(static_cast<std::uint64_t>(count), kLeastVertexBits + kLeastSegmentBits * m_lineCount))
      return QVDB::eDwgObjectImproperlyRead;
    m_vertices.resize(static_cast<unsigned>(count));
  }
  const auto readParams = [filer](QVArray<double>& params) {
    // The count is taken as unsigned, the counterpart of the writer's cast: 40000 values are filed
    // as -25536 and come back as 40000. The test before the resize then asks for at least 80000
    // bits, and a failure ends the whole read.
    const unsigned n = static_cast<unsigned short>(filer->ReadInt16());
    if (!filer->bitsCover(n, kLeastParamBits))
      return false;
    params.resize(n);
    for (unsigned i = 0; i < n; ++i)
      params[i] = filer->ReadDouble();
    return true;
  };
  for (MLVertex& vertex : m_vertices) {
    vertex.m_position = filer->ReadPoint3d();
    vertex.m_direction = filer->ReadVector3d();
    vertex.m_miterDirection = filer->ReadVector3d();
    // The data holds no segment count per vertex. Each vertex gets exactly m_lineCount segments,
    // and any other number would put the reads that follow out of step.
    vertex.m_segments.resize(m_lineCount);
    for (QVMLSegment& segment : vertex.m_segments)
      if (!readParams(segment.m_segParams) || !readParams(segment.m_areaFillParams))
        return QVDB::eDwgObjectImproperlyRead;
  }
  // The style id comes after the vertices, so a read that fails among them leaves the id as it
  // was.
  m_styleId = filer->ReadHardPointerId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMlineImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteDouble(m_scale);
  filer->WriteUInt8(m_justification);
  filer->WritePoint3d(m_basePoint);
  filer->WriteR13Extrusion(m_normal);
  filer->WriteInt16(static_cast<short>(filedFlags()));
  filer->WriteUInt8(m_lineCount);
  filer->WriteInt32(static_cast<int>(m_vertices.size()));
  const auto writeParams = [filer](const QVArray<double>& params) {
    // The count has 16 bits. A list of 70000 numbers is cut to 65535, so that the count and the
    // numbers written after it still agree.
    const unsigned n = std::min<unsigned>(params.size(), 0xFFFF);
    filer->WriteInt16(static_cast<short>(n));
    for (unsigned i = 0; i < n; ++i)
      filer->WriteDouble(params[i]);
  };
  // A reader makes line-count segments of every vertex: exactly so many are
  // written, empty ones for a vertex that holds fewer.
  const QVMLSegment empty;
  for (const MLVertex& vertex : m_vertices) {
    // The surplus segments are logged and then left out by the loop below; the multiline in memory
    // keeps them.
    if (vertex.m_segments.size() > m_lineCount)
      Log::Get("core")->warn(QVDB::DbMessages::kMlineVertexOverLineCountLog, vertex.m_segments.size(),
                             static_cast<unsigned>(m_lineCount), static_cast<unsigned>(m_lineCount));
    filer->WritePoint3d(vertex.m_position);
    filer->WriteVector3d(vertex.m_direction);
    filer->WriteVector3d(vertex.m_miterDirection);
    // With a line count of 3 and 2 segments held, the third pass writes two counts of 0, which a
    // reader takes as a segment with empty lists.
    for (unsigned j = 0; j < m_lineCount; ++j) {
      const QVMLSegment& segment = j < vertex.m_segments.size() ? vertex.m_segments[j] : empty;
      writeParams(segment.m_segParams);
      writeParams(segment.m_areaFillParams);
    }
  }
  filer->WriteHardPointerId(m_styleId);
  return QVDB::eOk;
}

// ============================================================ DXF

void QVDbMlineImpl::readDxfParams(QVDbDxfFiler* filer, int count, QVArray<double>& params) {
  // Takes the next items as values without looking at their group codes. After a count of 2 the
  // two items that follow are used up here, and the caller's loop goes on with the item after
  // them. A count of 0 or less takes none, and the end of the data stops a count that is too high.
  for (int i = 0; i < count && !filer->atEOF(); ++i) {
    filer->nextItem();
    params.push_back(filer->ReadDouble());
  }
}

QVDB::ErrorStatus QVDbMlineImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  // The vertices start anew, whereas the other members keep their present value if their group is
  // missing.
  m_vertices.clear();
  MLVertex* vertex = nullptr;
  QVMLSegment* segment = nullptr;
  QVDB::String styleName;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 2:
        styleName = filer->ReadString();
        break;
      case 10:
        filer->ReadPoint3d(m_basePoint);
        break;
      case 11:
        // Adding a vertex may move the array, so the pointer is taken again each time. The segment
        // pointer is dropped with it, or a group 75 ahead of this vertex's first 74 would add to
        // the previous vertex.
        m_vertices.push_back(MLVertex());
        vertex = &m_vertices.last();
        vertex->m_segments.reserve(m_lineCount);
        segment = nullptr;
        filer->ReadPoint3d(vertex->m_position);
        break;
      case 12:
        if (vertex != nullptr)
          filer->ReadVector3d(vertex->m_direction);
        break;
      case 13:
        if (vertex != nullptr)
          filer->ReadVector3d(vertex->m_miterDirection);
        break;
      case 40:
        m_scale = filer->ReadDouble();
        break;
      case 70:
        m_justification = static_cast<std::uint8_t>(filer->ReadInt16());
        break;
      case 71:
        m_flags = static_cast<std::uint16_t>(filer->ReadInt16());
        break;
      case 72: {
        const int count = filer->ReadInt16();
        // Only room is reserved: vertices come from the groups 11, so a wrong count does no more
        // than cost time or memory. A count of 5000 reserves 1024, and the array grows from there.
        if (count > 0)
          m_vertices.reserve(std::min<unsigned>(static_cast<unsigned>(count), kMostReservedVertices));
        // Reserving may move the vertices.
        vertex = m_vertices.isEmpty() ? nullptr : &m_vertices.last();
        segment = vertex != nullptr && !vertex->m_segments.isEmpty() ? &vertex->m_segments.last() : nullptr;
        break;
      }
      case 73:
        m_lineCount = static_cast<std::uint8_t>(filer->ReadInt16());
        break;
      case 74: {
        // Ahead of the first vertex the group is dropped with its count unread, and the values
        // after it fall through to the default case.
        if (vertex == nullptr)
          break;
        // Each group 74 opens a segment, so the number of segments follows the groups present and
        // not the line count of group 73. The pointer is taken after the push, which may move the
        // earlier segments.
        vertex->m_segments.push_back(QVMLSegment());
        segment = &vertex->m_segments.last();
        readDxfParams(filer, filer->ReadInt16(), segment->m_segParams);
        break;
      }
      case 75:
        if (segment != nullptr)
          readDxfParams(filer, filer->ReadInt16(), segment->m_areaFillParams);
        break;
      case 210:
        m_normal = readDxfNormal(filer);
        break;
      case 340:
        m_styleId = filer->ReadObjectId();
        break;
      default:
        break;
    }
  }
  // An id from group 340 wins, and the name of group 2 is then not used. Without an id the search
  // has to wait, as the style may stand further on in the file. A filer with another kind of
  // controller leaves the style null.
  if (m_styleId.isNull())
    if (auto* loader = dynamic_cast<QVDbDxfLoader*>(filer->controller()))
      loader->addDelayedLoader(new MlStyleDxfLoadResolver(objectId(), styleName));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMlineImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  // Tested before the entity's own fields, so that an older version gets no part of the multiline.
  if (filer->DwgVersion() < kFirstDxfVersion)
    return QVDB::eOk;
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  // No style is no name: "BYLAYER" would name a style the file lacks.
  const QVDB::String name = styleName();
  filer->WriteString(2, name == kNoStyleName ? QVDB::String() : name);
  filer->WriteObjectId(340, m_styleId);
  filer->WriteDouble(40, m_scale);
  filer->WriteInt16(70, m_justification);
  filer->WriteInt16(71, static_cast<short>(filedFlags()));
  // The vertex count goes ahead of the vertices, which lets dxfInFields reserve room before the
  // first group 11.
  filer->WriteInt16(72, static_cast<short>(m_vertices.size()));
  filer->WriteInt16(73, m_lineCount);
  filer->WritePoint3d(10, m_basePoint, kPointPrecision);
  // The default given is the zero vector, not the Z axis, so a normal of (0, 0, 1) does not count
  // as a default to be left out.
  filer->WriteVector3dOpt(210, m_normal, QVGeVector3d(0.0, 0.0, 0.0), kPointPrecision);
  for (const MLVertex& vertex : m_vertices) {
    filer->WritePoint3d(11, vertex.m_position, kPointPrecision);
    filer->WriteVector3d(12, vertex.m_direction, kPointPrecision);
    filer->WriteVector3d(13, vertex.m_miterDirection, kPointPrecision);
    // The segments go out as the vertex holds them, with no filling up or cutting to the line
    // count as in DWG. Each count has to stand directly before its values, because readDxfParams
    // takes the items right after it.
    for (const QVMLSegment& segment : vertex.m_segments) {
      filer->WriteInt16(74, static_cast<short>(segment.m_segParams.size()));
      for (double param : segment.m_segParams)
        filer->WriteDouble(41, param, kPointPrecision);
      filer->WriteInt16(75, static_cast<short>(segment.m_areaFillParams.size()));
      for (double param : segment.m_areaFillParams)
        filer->WriteDouble(42, param);
    }
  }
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbMlineImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  QVDB::String name = styleName();
  QVDB::WriteXmlDump(filer, name, L"Name", 2);
  QVDB::WriteXmlDump(filer, m_styleId, L"MlinestyleId", 340);
  filer.WriteDouble(m_scale, L"Scale", 40, false);
  filer.WriteUInt8(m_justification, L"Justification", 70, false);
  // Dumps the flags as held in memory, not filedFlags(), so bits that DWG and DXF leave out can be
  // seen here.
  filer.WriteUInt16(m_flags, L"Flags", 71, false);
  filer.WriteUInt8(m_lineCount, L"LinesInStyle", 73, false);
  QVDB::WriteXmlDump(filer, m_basePoint, L"BasePoint", 10);
  QVDB::WriteXmlDumpDefault(filer, m_normal, L"Normal", 210, QVGeVector3d(0.0, 0.0, 0.0));
  filer.WriteUInt32(m_vertices.size(), L"VertexesSize", 72, false);
  for (MLVertex& vertex : m_vertices) {
    IQVXmlDBFiler* child = filer.AddChildFiler(L"Vertex");
    // Without a child filer this vertex is left out and the dump goes on with the next, so
    // VertexesSize can exceed the number of Vertex nodes. The segments below are handled the same
    // way.
    if (child == nullptr)
      continue;
    QVDB::WriteXmlDump(*child, vertex.m_position, L"Point", 11);
    QVDB::WriteXmlDump(*child, vertex.m_direction, L"VertDir", 12);
    QVDB::WriteXmlDump(*child, vertex.m_miterDirection, L"MiterDir", 13);
    child->WriteUInt32(vertex.m_segments.size(), L"MlSegmentSize", 74, false);
    for (QVMLSegment& segment : vertex.m_segments) {
      IQVXmlDBFiler* node = child->AddChildFiler(L"MlSegment");
      if (node == nullptr)
        continue;
      node->WriteUInt32(segment.m_segParams.size(), L"SegParamsSIze", 75, false);
      for (double& param : segment.m_segParams)
        node->WriteDouble(param, L"SegParam", 41, false);
      node->WriteUInt32(segment.m_areaFillParams.size(), L"AreaFillParamsSize", 75, false);
      for (double& param : segment.m_areaFillParams)
        node->WriteDouble(param, L"AreaFillParam", 42, false);
    }
  }
}
