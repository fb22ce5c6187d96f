/*
 * Stores a polygon as an inner hatch plus its own version, offset vector and list of invalid
 * loops, and moves that data to and from DWG and DXF and out to XML. Pattern, gradient, boundary
 * loops and fill colour live in the inner hatch, reached through hatchData(), so the hatch's own
 * pattern readers and writers are reused. The DWG reader and writer must keep the same field
 * order, as the stream has no tags; the DXF reader goes by group code, except inside a loop, where
 * position counts. Loops go through shared helpers that store open vertex lists and rebuild closed
 * polyline chains. convertOnSave runs over the same fields to report what the target format would
 * drop.
 */
#include "Hatch/MPolygonImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMPolygon.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeSegmentChain2d.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Entity/ColorByIndex.h"
#include "Hatch/DbHatchImpl.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbMPolygon";
constexpr wchar_t kXmlName[] = L"QvDbMPolygon";
// Compared with the filer's version to decide whether the gradient block exists. Readers and
// writers share it, because in DWG a different limit on one side would shift every field after the
// block.
constexpr int kFirstGradientVersion = 24;
constexpr int kVertexPrecision = 16;
// Room reserved for what a count announces, at most; lists grow as read.
constexpr unsigned kMostReserved = 4096;
// The least bits a DWG loop record, a vertex and a gradient colour take.
constexpr unsigned kLeastLoopBits = 1 + 1 + 2;
// These are lower bounds and must not exceed the true minimum: a value too large would make
// dwgCount refuse valid data, while one too small just weakens the check.
constexpr unsigned kLeastVertexBits = 4;
constexpr unsigned kLeastGradientBits = 2 + 2;

// True for filers that are after object references rather than data. The DWG reader and writer
// both stop after the base class fields for them, so the two sides stay in step.
bool onlyIds(const QVDbFiler* filer) {
  const QVDB::FilerType type = filer->filerType();
  return type == QVDB::kIdXlateFiler || type == QVDB::kIdFiler || type == QVDB::kPurgeFiler;
}

// Checks a count read from the stream before it drives a loop. A negative count, or one whose
// records could not fit at bitsEach bits apiece, throws std::logic_error. For example, 1000 loops
// at 4 bits need at least 4000 bits.
unsigned dwgCount(QVDbDwgFiler* filer, long long count, unsigned bitsEach) {
  if (count < 0 || !filer->bitsCover(static_cast<std::uint64_t>(count), bitsEach))
    throw std::logic_error(QVDB::DbMessages::kDwgObjectImproperlyRead);
  return static_cast<unsigned>(count);
}

// Caps the room taken in advance, so a huge announced count costs no memory until elements really
// arrive: 10 gives 10, 1000000 gives 4096, and zero or a negative count gives 0.
unsigned reserveFor(long long count) {
  return count <= 0 ? 0u : static_cast<unsigned>(std::min<long long>(count, kMostReserved));
}

// Lets the writers treat a loop without a chain as one with no vertices. The shared empty chain is
// static, so the returned reference stays valid after the call.
const QVGeSegmentChain2d& chainOf(const Loop& loop) {
  static const QVGeSegmentChain2d empty;
  return loop.chain() != nullptr ? *loop.chain() : empty;
}

// The vertices stored: a repeated closing vertex is left out.
unsigned storedVertices(const QVGeSegmentChain2d& chain) {
  const QVGePoint2dArray& vertices = chain.getVertices();
  unsigned n = vertices.size();
  // Needs more than two vertices, so a two-point chain keeps both. With (0,0), (1,0), (1,1), (0,0)
  // the result is 3, and the reader restores the last edge through the closed flag.
  if (n > 2 && vertices.last().isEqualTo(vertices.first(), QVGeContext::gTol))
    --n;
  return n;
}

// A bulge array holding just zeros counts as no bulges, so straight loops are written without a
// bulge beside each vertex.
bool hasBulges(const QVGeSegmentChain2d& chain) {
  for (double bulge : chain.getBulges())
    if (bulge != 0.0)
      return true;
  return false;
}

// The bulge array may be shorter than the vertex array; a vertex without an entry is taken as
// starting a straight segment.
double bulgeAt(const QVGeSegmentChain2d& chain, unsigned i) {
  return i < chain.getBulges().size() ? chain.getBulges()[i] : 0.0;
}

// A polyline loop of the vertices and bulges, closed; a repeated closing
// vertex is dropped.
void setPolylineLoop(Loop& loop, QVGePoint2dArray& vertices, QVGeDoubleArray& bulges, bool bulged) {
  if (!vertices.isEmpty() && vertices.last().isEqualTo(vertices.first(), QVGeContext::gTol)) {
    vertices.pop_back();
    // Vertices and bulges are matched by index, so the bulge of the dropped vertex goes with it.
    if (bulged && !bulges.isEmpty())
      bulges.pop_back();
  }
  auto* chain = new QVGeSegmentChain2d;
  // The arrays are copied into a newly allocated chain, which is then handed to the loop and not
  // deleted here.
  chain->vertices() = vertices;
  if (bulged)
    chain->bulges() = bulges;
  // With the repeated vertex gone, the closed flag is what supplies the edge from the last vertex
  // back to the first.
  chain->setClosed(true);
  loop.setChain(chain);
}

// Reads what dwgOutLoop writes, in the same order. With second set, as for the invalid loops, one
// more flag follows the first; a wrong value here would shift every bit read afterwards.
void dwgInLoop(QVDbDwgFiler* filer, Loop& loop, bool second) {
  loop.annotativeMpolygonLoop = filer->ReadBool() ? 1 : 0;
  if (second)
    loop.unknownMpolygonVar = filer->ReadBool() ? 1 : 0;
  const bool bulged = filer->ReadBool();
  const unsigned n = dwgCount(filer, filer->ReadInt32(), kLeastVertexBits);
  QVGePoint2dArray vertices;
  QVGeDoubleArray bulges;
  // The count has passed the size check but is still capped for the reservation; push_back grows
  // the array beyond that when needed.
  vertices.reserve(reserveFor(n));
  for (unsigned i = 0; i < n; ++i) {
    vertices.push_back(filer->ReadPoint2d());
    if (bulged)
      bulges.push_back(filer->ReadDouble());
  }
  // A file's loop is a polyline; a memory image keeps the loop's own type.
  loop.resetAndSetFlag(filer->isMemoryImage() ? static_cast<std::uint32_t>(filer->ReadInt32()) : Loop::kPolyline);
  setPolylineLoop(loop, vertices, bulges, bulged);
}

// Counterpart of dwgInLoop; any change to the order or to the second flag has to be made in both.
void dwgOutLoop(QVDbDwgFiler* filer, const Loop& loop, bool second) {
  const QVGeSegmentChain2d& chain = chainOf(loop);
  filer->WriteBool(loop.annotativeMpolygonLoop != 0);
  if (second)
    filer->WriteBool(loop.unknownMpolygonVar != 0);
  // This flag fixes the layout of the vertices that follow: a point alone, or a point and a
  // double. A square with one curved side therefore writes four doubles, three of them 0.
  const bool bulged = hasBulges(chain);
  filer->WriteBool(bulged);
  const unsigned n = storedVertices(chain);
  filer->WriteInt32(static_cast<int>(n));
  for (unsigned i = 0; i < n; ++i) {
    filer->WritePoint2d(chain.getVertices()[i]);
    if (bulged)
      filer->WriteDouble(bulgeAt(chain, i));
  }
  // The type goes last and into memory images alone, matching the place where dwgInLoop reads it.
  // In a file it is not stored, which is why convertOnSave reports loops of other types.
  if (filer->isMemoryImage())
    filer->WriteInt32(static_cast<int>(loop.loopType));
}

// Writes the groups in the order dxfInLoop expects: 92, 73, 74 for invalid loops, 72, 93, then 10
// with an optional 42 per vertex. The reader takes most of them by position, so their order
// matters as much as their codes.
void dxfOutLoop(QVDbDxfFiler* filer, const Loop& loop, bool second) {
  const QVGeSegmentChain2d& chain = chainOf(loop);
  filer->WriteInt32(92, static_cast<int>(loop.loopType));
  filer->WriteInt16(73, loop.annotativeMpolygonLoop);
  // The presence of group 74 is what tells dxfInLoop that the loop belongs to the invalid list, so
  // it must not be written for a normal loop.
  if (second)
    filer->WriteInt16(74, loop.unknownMpolygonVar);
  const bool bulged = hasBulges(chain);
  filer->WriteInt16(72, bulged ? 1 : 0);
  const unsigned n = storedVertices(chain);
  filer->WriteInt32(93, static_cast<int>(n));
  for (unsigned i = 0; i < n; ++i) {
    filer->WritePoint2d(10, chain.getVertices()[i], kVertexPrecision);
    if (bulged)
      filer->WriteDouble(42, bulgeAt(chain, i), kVertexPrecision);
  }
}

// Dumps one loop list under a child node of the given name, following the group order of
// dxfOutLoop. If the child node cannot be made, the list is left out without an error.
void xmlOutLoops(IQVXmlDBFiler& filer, LoopList& loops, const wchar_t* name, bool second) {
  IQVXmlDBFiler* child = filer.AddChildFiler(name);
  if (child == nullptr)
    return;
  for (Loop& loop : loops) {
    const QVGeSegmentChain2d& chain = chainOf(loop);
    child->WriteUInt32(loop.loopType, L"Prop", 92, false);
    bool annotative = loop.annotativeMpolygonLoop != 0;
    child->WriteBool(annotative, L"AnnotativeMpolygonLoop", 73, false);
    if (second) {
      bool unknown = loop.unknownMpolygonVar != 0;
      child->WriteBool(unknown, L"UnknownMpolygonVar", 74, false);
    }
    bool bulged = hasBulges(chain);
    child->WriteBool(bulged, L"HasBulges", 72, false);
    const unsigned n = storedVertices(chain);
    child->WriteUInt32(n, L"VertexesSize", 93, false);
    for (unsigned i = 0; i < n; ++i) {
      QVGePoint2d vertex = chain.getVertices()[i];
      QVDB::WriteXmlDump(*child, vertex, L"Vertex", 10);
      if (bulged) {
        double bulge = bulgeAt(chain, i);
        child->WriteDouble(bulge, L"Bulge", 42, false);
      }
    }
  }
}

// Stops a counted read at the end of the object as well as of the file, so a count larger than the
// groups present does not run into the next object.
bool moreGroups(QVDbDxfFiler* filer) { return !filer->atEOF() && !filer->atEndOfObject(); }

}  // namespace

// The inner hatch exists from construction on, so hatchData() can be used by all methods. It is
// marked as owned by a polygon and starts with the normal island style.
QVDbMPolygonImpl::QVDbMPolygonImpl() : hatch(std::make_unique<QVDbHatch>()) {
  QVDbHatchImpl& data = hatchData();
  data.hatchStyle = QVDbHatch::kStyleNormal;
  data.mpolygonOwned = true;
}

QVDbMPolygonImpl::~QVDbMPolygonImpl() = default;

// Yields null when the object's implementation is of another type, because the cast is checked at
// run time.
QVDbMPolygonImpl* QVDbMPolygonImpl::getImpl(const QVDbMPolygon* polygon) {
  return dynamic_cast<QVDbMPolygonImpl*>(QVDbObjectImpl::getImpl(polygon));
}

// Returns a mutable reference even from a const polygon, since the hatch is a separate object;
// const methods have to refrain from changing it themselves.
QVDbHatchImpl& QVDbMPolygonImpl::hatchData() const { return *QVDbHatchImpl::getImpl(hatch.get()); }

// ============================================================ conversions

void QVDbMPolygonImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // Compares the data with a freshly made polygon instead of with written-out defaults, so a value
  // counts as lost just when it differs from what a new polygon holds.
  const QVDbHatchImpl& data = hatchData();
  const QVDbMPolygonImpl made;
  const QVDbHatchImpl& fresh = made.hatchData();
  const bool before = version < kFirstGradientVersion;
  const auto otherLoopType = [](const LoopList& loops) {
    return std::any_of(loops.begin(), loops.end(), [](const Loop& loop) { return loop.loopType != Loop::kPolyline; });
  };
  const QVCmColor fill = hatch->color();
  // DWG stores the whole fill colour, within what the version supports. DXF stores an index in
  // group 63, and that from the gradient version on, so before it any fill other than the default
  // is lost.
  const bool fillLost = type == QVDB::kDwg ? QVDB::colorLostBy(version, fill)
                                           : QVDB::indexLoses(fill) || (before && fill != made.hatch->color());
  // The angle counts for a solid fill alone: a pattern's angle is also written outside the
  // gradient block and survives in older versions.
  const bool gradientLost =
      before && (data.isGradient != fresh.isGradient || data.gradientShift != fresh.gradientShift ||
                 data.singleColorGradient != fresh.singleColorGradient || data.colorTint != fresh.colorTint ||
                 !data.gradientColors.isEmpty() || !data.gradientValues.isEmpty() ||
                 data.gradientName != fresh.gradientName || (data.solidFill && data.angle != fresh.angle));
  // Loop types matter for DWG only, where the file has no field for them; DXF carries them in
  // group 92. Several losses at once still lead to a single report.
  if (fillLost || gradientLost ||
      (type == QVDB::kDwg && (otherLoopType(data.loops) || otherLoopType(invalidLoops))))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  QVDbEntityImpl::convertOnSave(object, type, version);
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbMPolygonImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk || onlyIds(filer))
    return status;
  QVDbHatchImpl& data = hatchData();
  version = filer->ReadInt16();
  // The block sits ahead of the elevation, so it must be consumed in full when the version has it,
  // including the integer that is read and dropped and that the writer fills with 0.
  if (filer->DwgVersion() >= kFirstGradientVersion) {
    data.isGradient = filer->ReadInt32() != 0;
    filer->ReadInt32();
    // Provisional for a pattern fill: when solidFill turns out false, the pattern's own angle is
    // read into the same field further down and replaces this one.
    data.angle = filer->ReadDouble();
    data.gradientShift = filer->ReadDouble();
    data.singleColorGradient = filer->ReadInt32() != 0;
    data.colorTint = filer->ReadDouble();
    // Each entry is a value followed by its colour, and both lists are cleared first so they end
    // up with equal length.
    const unsigned colors = dwgCount(filer, filer->ReadInt32(), kLeastGradientBits);
    data.gradientColors.clear();
    data.gradientValues.clear();
    for (unsigned i = 0; i < colors; ++i) {
      data.gradientValues.push_back(filer->ReadDouble());
      QVCmColor color;
      color.dwgIn(filer);
      data.gradientColors.push_back(color);
    }
    data.gradientName = filer->ReadString();
  }
  data.elevation = filer->ReadDouble();
  data.normal = filer->ReadR13Extrusion();
  data.patternName = filer->ReadString();
  data.solidFill = filer->ReadBool();
  const unsigned loopCount = dwgCount(filer, filer->ReadInt32(), kLeastLoopBits);
  data.loops.clear();
  data.loops.reserve(reserveFor(loopCount));
  for (unsigned i = 0; i < loopCount; ++i) {
    // The loop is appended first and then filled in place. If a count inside it is refused, the
    // exception leaves the loops read so far in the list.
    data.loops.push_back(Loop());
    dwgInLoop(filer, data.loops.last(), false);
  }
  data.patternType = filer->ReadInt16();
  data.hatchStyle = QVDbHatch::kStyleNormal;
  // A solid fill has no pattern fields in the stream; scale, double flag and pattern lines then
  // keep the values they had before reading.
  if (!data.solidFill) {
    data.angle = filer->ReadDouble();
    data.patternScale = filer->ReadDouble();
    data.patternDouble = filer->ReadBool();
    // A failed pattern read returns at once, because the position of the colour and the invalid
    // loops after it is no longer known.
    const QVDB::ErrorStatus lines = QVDbHatchImpl::dwgInFieldsPattern(filer, data.patternLines);
    if (lines != QVDB::eOk)
      return lines;
  }
  QVCmColor fill;
  fill.dwgIn(filer);
  hatch->setColor(fill, false);
  offsetVector = filer->ReadVector2d();
  // One bit more per record than for the normal loops, for the extra flag that dwgInLoop reads
  // when second is true.
  const unsigned invalid = dwgCount(filer, filer->ReadInt32(), kLeastLoopBits + 1);
  invalidLoops.clear();
  invalidLoops.reserve(reserveFor(invalid));
  for (unsigned i = 0; i < invalid; ++i) {
    invalidLoops.push_back(Loop());
    dwgInLoop(filer, invalidLoops.last(), true);
  }
  // The inner hatch is not read as an object of its own, so it is given this polygon's database
  // here.
  data.setDatabase(database());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMPolygonImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  // The id and purge filers look for references: the polygon holds none.
  if (status != QVDB::eOk || onlyIds(filer))
    return status;
  const QVDbHatchImpl& data = hatchData();
  filer->WriteInt16(version);
  if (filer->DwgVersion() >= kFirstGradientVersion) {
    filer->WriteInt32(data.isGradient ? 1 : 0);
    filer->WriteInt32(0);
    filer->WriteDouble(data.angle);
    filer->WriteDouble(data.gradientShift);
    filer->WriteInt32(data.singleColorGradient ? 1 : 0);
    filer->WriteDouble(data.colorTint);
    // Values and colours are written in pairs, so the shorter list sets the count: three colours
    // with two values give 2, and the third colour is not written.
    const unsigned colors = std::min(data.gradientColors.size(), data.gradientValues.size());
    filer->WriteInt32(static_cast<int>(colors));
    for (unsigned i = 0; i < colors; ++i) {
      filer->WriteDouble(data.gradientValues[i]);
      data.gradientColors[i].dwgOut(filer);
    }
    filer->WriteString(data.gradientName);
  }
  filer->WriteDouble(data.elevation);
  filer->WriteR13Extrusion(data.normal);
  filer->WriteString(data.patternName);
  filer->WriteBool(data.solidFill);
  filer->WriteInt32(static_cast<int>(data.loops.size()));
  for (const Loop& loop : data.loops)
    dwgOutLoop(filer, loop, false);
  filer->WriteInt16(static_cast<short>(data.patternType));
  // Has to test the same flag as dwgInFields, which has read solidFill by this point and uses it
  // to decide whether these fields follow.
  if (!data.solidFill) {
    filer->WriteDouble(data.angle);
    filer->WriteDouble(data.patternScale);
    filer->WriteBool(data.patternDouble);
    QVDbHatchImpl::dwgOutFieldsPattern(filer, data.patternLines);
  }
  hatch->color().dwgOut(filer);
  filer->WriteVector2d(offsetVector);
  filer->WriteInt32(static_cast<int>(invalidLoops.size()));
  for (const Loop& loop : invalidLoops)
    dwgOutLoop(filer, loop, true);
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbMPolygonImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const QVDbHatchImpl& data = hatchData();
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteInt16(70, version);
  // The elevation travels as the z of a point with x and y at 0; the reader takes z and ignores
  // the rest.
  filer->WritePoint3d(10, QVGePoint3d(0.0, 0.0, data.elevation));
  filer->WriteVector3d(210, data.normal);
  filer->WriteString(2, data.patternName);
  filer->WriteInt16(71, data.solidFill ? 1 : 0);
  filer->WriteInt32(91, static_cast<int>(data.loops.size()));
  for (const Loop& loop : data.loops)
    dxfOutLoop(filer, loop, false);
  filer->WriteInt16(76, static_cast<short>(data.patternType));
  // Unlike DWG, a pattern fill without lines leaves out its angle, scale and double flag too.
  if (!data.solidFill && !data.patternLines.isEmpty()) {
    filer->WriteAngle(52, data.angle);
    filer->WriteDouble(41, data.patternScale);
    filer->WriteInt16(77, data.patternDouble ? 1 : 0);
    QVDbHatchImpl::dxfOutFields(*filer, data.patternLines);
  }
  const bool gradient = filer->DwgVersion() >= kFirstGradientVersion;
  // Just the index of the fill colour is written, which is the loss convertOnSave tests with
  // indexLoses.
  if (gradient)
    filer->WriteInt16(63, static_cast<short>(hatch->colorIndex()));
  filer->WriteVector2d(11, offsetVector);
  filer->WriteInt32(99, static_cast<int>(invalidLoops.size()));
  for (const Loop& loop : invalidLoops)
    dxfOutLoop(filer, loop, true);
  if (gradient) {
    filer->WriteInt32(450, data.isGradient ? 1 : 0);
    filer->WriteInt32(451, 0);
    filer->WriteDouble(460, data.angle);
    filer->WriteDouble(461, data.gradientShift);
    filer->WriteInt32(452, data.singleColorGradient ? 1 : 0);
    filer->WriteDouble(462, data.colorTint);
    const unsigned colors = std::min(data.gradientColors.size(), data.gradientValues.size());
    filer->WriteInt32(453, static_cast<int>(colors));
    for (unsigned i = 0; i < colors; ++i) {
      filer->WriteDouble(463, data.gradientValues[i]);
      data.gradientColors[i].dxfOut(filer, 1);
    }
    filer->WriteString(470, data.gradientName);
  }
  return QVDB::eOk;
}

namespace {

// One DXF loop, its 92 group read: the groups in their order.
void dxfInLoop(QVDbDxfFiler* filer, int type, LoopList& main, LoopList& invalid) {
  Loop loop;
  bool second = false;
  if (moreGroups(filer)) {
    // The next group is taken as 73 whatever its code, so the loop's groups have to follow 92
    // directly and in order.
    filer->nextItem();
    loop.annotativeMpolygonLoop = filer->ReadInt16() != 0 ? 1 : 0;
  }
  if (moreGroups(filer)) {
    // The one optional group, so its code is checked. After 92, 73, 74 the loop is invalid; after
    // 92, 73, 72 the 72 is pushed back and read below as the bulge flag.
    if (filer->nextItem() == 74) {
      loop.unknownMpolygonVar = filer->ReadInt16() == 1 ? 1 : 0;
      second = true;
    } else {
      filer->pushBackItem();
    }
  }
  int bulged = 0;
  int count = 0;
  if (moreGroups(filer)) {
    filer->nextItem();
    bulged = filer->ReadInt16();
  }
  if (moreGroups(filer)) {
    filer->nextItem();
    count = filer->ReadInt32();
  }
  QVGePoint2dArray vertices;
  QVGeDoubleArray bulges;
  vertices.reserve(reserveFor(count));
  // Ends at the announced count or at the end of the object, whichever comes first; a negative
  // count reads no vertices.
  for (int i = 0; i < count && moreGroups(filer); ++i) {
    filer->nextItem();
    QVGePoint2d vertex;
    filer->ReadPoint2d(vertex);
    vertices.push_back(vertex);
    if (bulged == 1 && moreGroups(filer)) {
      filer->nextItem();
      bulges.push_back(filer->ReadDouble());
    }
  }
  // Every loop of a polygon is a polyline: the type says so, or its vertices
  // would have no place.
  loop.resetAndSetFlag(static_cast<std::uint32_t>(type) | Loop::kPolyline);
  setPolylineLoop(loop, vertices, bulges, bulged == 1);
  (second ? invalid : main).push_back(loop);
}

}  // namespace

QVDB::ErrorStatus QVDbMPolygonImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // An object without this subclass marker is no error: the base fields are kept and the polygon's
  // data stays as it was.
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  QVDbHatchImpl& data = hatchData();
  // Loops and pattern lines are appended as their groups turn up, so older entries would otherwise
  // remain in front of the new ones.
  data.loops.clear();
  data.patternLines.clear();
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 2:
        data.patternName = filer->ReadString();
        break;
      case 10: {
        QVGePoint3d point;
        filer->ReadPoint3d(point);
        data.elevation = point.z;
        break;
      }
      case 11:
        filer->ReadVector2d(offsetVector);
        break;
      case 41:
        data.patternScale = filer->ReadDouble();
        break;
      case 47:
        data.pixelSize = filer->ReadDouble();
        break;
      case 52:
        data.angle = filer->ReadAngle();
        break;
      case 62:
      case 420:
      case 430: {
        // The group is put back because dxfIn reads the colour from its first group itself. The
        // colour goes to the polygon entity, while group 63 below sets the inner hatch's fill.
        filer->pushBackItem();
        QVCmColor color;
        color.dxfIn(filer, 0, false);
        setColor(color, false);
        break;
      }
      case 63: {
        const short index = filer->ReadInt16();
        QVCmColor color;
        color.setColorIndex(index);
        hatch->setColor(color, false);
        hatch->setColorIndex(static_cast<unsigned short>(index), false);
        break;
      }
      case 70:
        version = filer->ReadInt16();
        break;
      case 71:
        data.solidFill = filer->ReadInt16() == 1;
        break;
      case 75:
        data.hatchStyle = filer->ReadInt16();
        break;
      case 76:
        data.patternType = filer->ReadInt16();
        break;
      case 77:
        data.patternDouble = filer->ReadInt16() == 1;
        break;
      case 78: {
        // Pushed back so that the hatch's pattern reader meets the 78 group itself; the lines it
        // returns are added to those already held.
        filer->pushBackItem();
        QVHatchPattern lines;
        QVDbHatchImpl::dxfInFields(*filer, lines);
        for (const QVHatchPatternLine& line : lines)
          data.patternLines.push_back(line);
        break;
      }
      case 91:
        // Serves as a hint for the reservation; the number of loops comes from the 92 groups
        // actually met.
        data.loops.reserve(reserveFor(filer->ReadInt32()));
        break;
      case 92:
        // Normal and invalid loops both start with 92. dxfInLoop sorts them and consumes their 10
        // and 42 groups, so a vertex does not reach case 10 and overwrite the elevation.
        dxfInLoop(filer, filer->ReadInt32(), data.loops, invalidLoops);
        break;
      case 98: {
        const int seeds = filer->ReadInt32();
        data.seedPoints.clear();
        for (int i = 0; i < seeds && moreGroups(filer); ++i) {
          filer->nextItem();
          QVGePoint2d seed;
          filer->ReadPoint2d(seed);
          data.seedPoints.push_back(seed);
        }
        break;
      }
      case 210: {
        QVGeVector3d vector;
        filer->ReadVector3d(vector);
        // A vector too short to give a direction becomes the z axis; others are scaled to unit
        // length, so (0, 0, 2) is stored as (0, 0, 1).
        data.normal = vector.length() < 2e-8 ? QVGeVector3d(0.0, 0.0, 1.0) : vector.normal();
        break;
      }
      case 450:
        data.isGradient = filer->ReadInt32() != 0;
        break;
      case 452:
        data.singleColorGradient = filer->ReadInt32() != 0;
        break;
      case 453: {
        const unsigned colors = filer->ReadUInt32();
        // The lists are emptied here, so the count group has to come before the 463 groups that
        // fill them, as dxfOutFields writes it.
        data.gradientColors.clear();
        data.gradientValues.clear();
        data.gradientColors.reserve(reserveFor(colors));
        data.gradientValues.reserve(reserveFor(colors));
        break;
      }
      case 460: {
        // One angle serves the pattern and the gradient: a pattern's stays,
        // as in DWG, where other writers give a gradient angle beside it.
        const double gradientAngle = filer->ReadDouble();
        // Relies on group 71 having been read already; dxfOutFields writes 71 well ahead of 460.
        if (data.solidFill)
          data.angle = gradientAngle;
        break;
      }
      case 461:
        data.gradientShift = filer->ReadDouble();
        break;
      case 462:
        data.colorTint = filer->ReadDouble();
        break;
      case 463: {
        data.gradientValues.push_back(filer->ReadDouble());
        if (filer->atEOF())
          break;
        // Looks one group ahead for the colour of this value. A 63 taken here belongs to the
        // gradient; left to the main loop it would reach case 63 and replace the fill colour.
        const int next = filer->nextItem();
        filer->pushBackItem();
        if (next == 63 || next == 421) {
          QVCmColor color;
          color.dxfIn(filer, 1, true);
          data.gradientColors.push_back(color);
        }
        break;
      }
      case 470:
        data.gradientName = filer->ReadString();
        break;
      default:
        break;
    }
  }
  data.assurePatDataConsistence(filer);
  data.setDatabase(database());
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbMPolygonImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  QVDbHatchImpl& data = hatchData();
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  std::uint16_t prop = static_cast<std::uint16_t>(version);
  filer.WriteUInt16(prop, L"Prop", 70, false);
  QVGePoint3d elevation(0.0, 0.0, data.elevation);
  QVDB::WriteXmlDump(filer, elevation, L"Elevation", 10);
  QVDB::WriteXmlDump(filer, data.normal, L"Normal", 210);
  QVDB::WriteXmlDump(filer, data.patternName, L"Name", 2);
  filer.WriteBool(data.solidFill, L"SolidFill", 71, false);
  filer.WriteUInt32(data.loops.size(), L"LoopsListSize", 91, false);
  xmlOutLoops(filer, data.loops, L"LoopsList", false);
  std::int16_t type = static_cast<std::int16_t>(data.patternType);
  filer.WriteInt16(type, L"PatternType", 76, false);
  // Same condition as in dxfOutFields. For a pattern fill the angle therefore appears twice, as 52
  // here and as 460 with the gradient.
  if (!data.solidFill && !data.patternLines.isEmpty()) {
    filer.WriteDouble(data.angle, L"Angle", 52, false);
    filer.WriteDouble(data.patternScale, L"ScaleOrSpacing", 41, false);
    filer.WriteBool(data.patternDouble, L"DoubleHatch", 77, false);
    QVDbHatchImpl::xmlOutFieldsPattern(filer, data.patternLines, L"HatchPatternLine");
  }
  std::int16_t index = static_cast<std::int16_t>(colorIndex());
  filer.WriteInt16(index, L"ColorIndex", 63, false);
  QVDB::WriteXmlDump(filer, offsetVector, L"Offset", 11);
  filer.WriteUInt32(invalidLoops.size(), L"InvalidLoopsListSize", 99, false);
  xmlOutLoops(filer, invalidLoops, L"InvalidLoopsList", true);
  filer.WriteBool(data.isGradient, L"m_bGradientFill", 450, false);
  filer.WriteDouble(data.angle, L"Angle", 460, false);
  filer.WriteDouble(data.gradientShift, L"Shift", 461, false);
  filer.WriteBool(data.singleColorGradient, L"SingColGrad", 452, false);
  filer.WriteDouble(data.colorTint, L"ColorTint", 462, false);
  filer.WriteUInt32(data.gradientColors.size(), L"GradColorsSize", 453, false);
  // Goes by the number of colours, not by the shorter list as the DWG and DXF writers do; a colour
  // without a value is shown with 0.0.
  for (unsigned i = 0; i < data.gradientColors.size(); ++i) {
    double value = i < data.gradientValues.size() ? data.gradientValues[i] : 0.0;
    filer.WriteDouble(value, L"GradValue", 463, false);
    data.gradientColors[i].xmlOut(filer, 63, L"GradColor");
  }
  QVDB::WriteXmlDump(filer, data.gradientName, L"GradName", 470);
}
