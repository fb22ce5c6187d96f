/*
 * Moves a hatch between memory and DWG records, DXF groups, an XML dump and a round-trip record
 * kept under the object's extension dictionary. DWG fields carry no labels, so dwgInFields and
 * dwgOutFields must agree on order and on each condition, while the main DXF reader goes by group
 * code. convertOnSave changes the entity colour and stores the gradient for older versions, and
 * convertOnLoad takes both back. One angle field serves both pattern and gradient, so solidFill
 * decides which of the two an incoming value belongs to.
 */
#include "Hatch/DbHatchImpl.h"

#include <QV/Base/AnsiString.h>
#include <QV/Base/Error.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbHatchScaleContextData.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/RWStream.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeEllipArc2d.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeNurbCurve2d.h>
#include <QV/Ge/GeSegmentChain2d.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Database/SaveLeftOut.h"
#include "Hatch/DbGeEdgesIO.h"
#include "Leaders/DbHatchScaleContextDataImpl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <vector>

namespace {

// dxfInFields reads hatch groups only once this marker is found, and dxfOutFields writes it in
// front of them.
constexpr wchar_t kSubclass[] = L"AcDbHatch";
constexpr wchar_t kXmlName[] = L"QvDbHatch";
// Takes the place of patternName in DXF and XML whenever the fill is solid; DWG writes patternName
// as it stands.
constexpr wchar_t kSolidName[] = L"SOLID";
// Key of the record that holds the gradient for older versions. The two chunk names below label
// the binary items in it, and convertOnLoad finds the items by comparing these very strings.
constexpr wchar_t kRoundTripEntry[] = L"ACAD_XREC_ROUNDTRIP";
constexpr wchar_t kGradientChunk[] = L"Gradient1";
constexpr wchar_t kGradientNameChunk[] = L"Gradient4";
constexpr int kSeedPrecision = 16;
constexpr int kPatternPrecision = 16;
// The gradient part of the DWG record and the DXF groups 450 on.
constexpr int kFirstGradientVersion = 24;
// The last version that keeps a gradient colour by colour in its own word.
constexpr int kLastRoundTripVersion = 24;
// Up to this version convertOnSave puts the first gradient colour into the entity's own colour
// word.
constexpr int kLastColorConversionVersion = 23;
// From this version up to 23, a DWG save also sets a by-colour entity colour again through its
// index.
constexpr int kFirstIndexOnlyVersion = 17;
// Room reserved for what a count announces, at most; lists grow as read.
constexpr unsigned kMostReserved = 4096;
// The least bits a DWG loop, seed point, pattern line and gradient colour
// take.
constexpr unsigned kLeastLoopBits = 32 + 32;
// Two coordinates at two bits each, the shortest form of a bit-coded double. These minimums may be
// too low, which only weakens the check in dwgCount, but one set too high would refuse valid
// records.
constexpr unsigned kLeastPointBits = 4;
// Five doubles for angle, base point and offset at two bits each, and 16 bits for the dash count:
// 26 bits a line.
constexpr unsigned kLeastLineBits = 5 * 2 + 16;
constexpr unsigned kLeastDashBits = 2;
constexpr unsigned kLeastGradientBits = 2 + 2;

// Raises a standard exception and not a QVError, and never returns, so dwgCount needs no value for
// the refused case.
[[noreturn]] void improperlyRead() { throw std::logic_error(QVDB::DbMessages::kDwgObjectImproperlyRead); }

// Checks a count before it sizes a list: the rest of the record must be able to hold that many
// items at their smallest. A damaged loop count of 2,000,000,000 at 64 bits each would need 16 GB
// of data, so it throws here and never reaches reserve.
unsigned dwgCount(QVDbDwgFiler* filer, long long count, unsigned bitsEach) {
  // The sign is tested first, because -1 cast to 64 unsigned bits would become the largest count
  // there is.
  if (count < 0 || !filer->bitsCover(static_cast<std::uint64_t>(count), bitsEach))
    improperlyRead();
  return static_cast<unsigned>(count);
}

// Turns an announced DXF count into a mere reservation: -5 gives 0, 100 gives 100 and 1,000,000
// gives 4096. The lists still grow past that if the groups really come.
unsigned reserveFor(long long count) {
  return count <= 0 ? 0u : static_cast<unsigned>(std::min<long long>(count, kMostReserved));
}

// These filers deal in object ids alone. Both DWG methods then pass just the source ids of the
// loops and return before any geometry, so no other field may be read or written for them.
bool onlyIds(const QVDbFiler* filer) {
  const QVDB::FilerType type = filer->filerType();
  return type == QVDB::kIdXlateFiler || type == QVDB::kIdFiler || type == QVDB::kPurgeFiler;
}

// Errors that concern the geometry of a single edge. dxfInBoundary leaves out such an edge and
// reads on; any other error goes up to the caller.
bool dropsEdge(QVDB::ErrorStatus code) {
  return code == QVDB::eInvalidInput || code == QVDB::eGeneralModelingFailure ||
         code == QVDB::eDegenerateGeometry;
}

// Guard for counted DXF lists: when a count promises more than the object holds, the loop stops at
// the object's end and does not eat the groups of the next one.
bool moreGroups(QVDbDxfFiler* filer) { return !filer->atEOF() && !filer->atEndOfObject(); }

// A DXF count: refused when negative.
int dxfCount(int count) {
  if (count < 0)
    throw QVError(QVDB::eInvalidDxfCode);
  return count;
}

// --- little-endian chunks of the round-trip record
class ChunkWriter {
 public:
  ChunkWriter() { m_bytes.reserve(512); }
  void int32(std::int32_t value) { raw(&value, 4); }
  void int16(std::int16_t value) { raw(&value, 2); }
  void real(double value) { raw(&value, 8); }
  // The length is that of the converted bytes plus the closing zero, not of the characters. LINEAR
  // gives 7, six letters and a zero, and an empty name gives 1 and a zero; readName relies on
  // this.
  void name(const QVDB::String& text) {
    const AnsiString bytes = text.ToAnsi(AnsiString().codepage());
    int32(static_cast<std::int32_t>(bytes.length() + 1));
    raw(bytes.c_str(), bytes.length());
    m_bytes.push_back(0);
  }
  // The size word in front, once the chunk is complete.
  QVDB::BinaryData finish() {
    // The size counts its own four bytes and is written over the first word, so a caller has to
    // begin each chunk with int32(0). Without that the first real field would be overwritten.
    const std::int32_t size = static_cast<std::int32_t>(m_bytes.size());
    std::memcpy(m_bytes.data(), &size, 4);
    QVDB::BinaryData data;
    data.resize(static_cast<unsigned>(m_bytes.size()));
    std::memcpy(data.data(), m_bytes.data(), m_bytes.size());
    return data;
  }

 private:
  // Bytes are copied as they lie in memory, so the chunk is little-endian just where the machine
  // is.
  void raw(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
  }
  std::vector<unsigned char> m_bytes;
};

// Writes 32 bytes: the value, eight bytes that readGradientColor skips, the colour, a flags word
// and two name lengths. Flags of 0 tell the reader that no name bytes follow the lengths, so field
// order and widths must match that method.
void writeGradientEntry(ChunkWriter& chunk, double value, const QVCmColor& color) {
  chunk.real(value);
  chunk.int32(24);
  chunk.int16(1);
  chunk.int16(0);
  chunk.int32(static_cast<std::int32_t>(color.color()));
  chunk.int32(0);
  chunk.int32(0);
  chunk.int32(0);
}

// Links item behind tail, moves tail on and hands item back, so that a caller can create, link and
// fill in one expression. With a null tail the item simply becomes the start of the chain.
resbuf* chainItem(resbuf*& tail, resbuf* item) {
  if (tail != nullptr)
    tail->next = item;
  tail = item;
  return item;
}

}  // namespace

// ============================================================ lifecycle

QVDbHatchImpl::QVDbHatchImpl() { createContextDataManager(); }

QVDbHatchImpl::~QVDbHatchImpl() = default;

// Gives null when the implementation behind the object is not a hatch's, so callers have to test
// the result.
QVDbHatchImpl* QVDbHatchImpl::getImpl(const QVDbHatch* hatch) {
  return dynamic_cast<QVDbHatchImpl*>(QVDbObjectImpl::getImpl(hatch));
}

// The base class copies its part first; a source that is no hatch gives only that part. A field
// added to the class has to be added to this list as well, or copies will silently keep the
// default.
void QVDbHatchImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbEntityImpl::deepCopy(source);
  const auto* hatch = dynamic_cast<const QVDbHatchImpl*>(source);
  if (hatch == nullptr)
    return;
  patternCache = hatch->patternCache;
  isGradient = hatch->isGradient;
  angle = hatch->angle;
  gradientShift = hatch->gradientShift;
  singleColorGradient = hatch->singleColorGradient;
  colorTint = hatch->colorTint;
  gradientColors = hatch->gradientColors;
  gradientValues = hatch->gradientValues;
  gradientName = hatch->gradientName;
  elevation = hatch->elevation;
  normal = hatch->normal;
  patternName = hatch->patternName;
  solidFill = hatch->solidFill;
  associative = hatch->associative;
  loops = hatch->loops;
  hatchStyle = hatch->hatchStyle;
  patternType = hatch->patternType;
  patternScale = hatch->patternScale;
  patternDouble = hatch->patternDouble;
  pixelSize = hatch->pixelSize;
  seedPoints = hatch->seedPoints;
  mpolygonOwned = hatch->mpolygonOwned;
  reevaluatePattern = hatch->reevaluatePattern;
  patternLines = hatch->patternLines;
}

// Decides whether pixelSize is written. dwgInFields must reach the same answer from the loop flags
// it has read, or every field after the loops would be read from the wrong place.
bool QVDbHatchImpl::derivedLoops() const {
  for (const Loop& loop : loops)
    if ((loop.loopType & Loop::kDerived) != 0)
      return true;
  return false;
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbHatchImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (onlyIds(filer)) {
    // The existing loops stay and their number is not in the stream, so this pass depends on the
    // list being the same length as when dwgOutFields ran.
    for (Loop& loop : loops)
      filer->ReadSoftPointerIdArray(loop.assocObjIds, false);
    return QVDB::eOk;
  }
  const int version = filer->DwgVersion();
  // For older versions the gradient fields keep what they held; convertOnLoad may fill them later
  // from the round-trip record.
  if (version >= kFirstGradientVersion) {
    isGradient = filer->ReadInt32() != 0;
    // Read only to stay in step with the record; dwgOutFields writes 0 in this place.
    filer->ReadInt32();
    angle = filer->ReadDouble();
    gradientShift = filer->ReadDouble();
    singleColorGradient = filer->ReadInt32() != 0;
    colorTint = filer->ReadDouble();
    const unsigned colors = dwgCount(filer, filer->ReadInt32(), kLeastGradientBits);
    gradientColors.clear();
    gradientValues.clear();
    for (unsigned i = 0; i < colors; ++i) {
      // Value and colour are read as a pair, so the two lists come out equally long and share
      // their index.
      gradientValues.push_back(filer->ReadDouble());
      QVCmColor color;
      color.dwgIn(filer);
      gradientColors.push_back(color);
    }
    gradientName = filer->ReadString();
  }
  elevation = filer->ReadDouble();
  normal = filer->ReadR13Extrusion();
  patternName = filer->ReadString();
  solidFill = filer->ReadBool();
  associative = filer->ReadBool();
  // The count has passed the size check, so the exact number can be reserved below.
  const unsigned loopCount = dwgCount(filer, filer->ReadInt32(), kLeastLoopBits);
  loops.clear();
  loops.reserve(loopCount);
  bool derived = false;
  for (unsigned i = 0; i < loopCount; ++i) {
    // The loop joins the list before it is read and is filled in place. The reference stays good
    // because the list does not grow again until the next round.
    loops.push_back(Loop());
    Loop& loop = loops.last();
    loop.dwgInFields(filer, true);
    filer->ReadSoftPointerIdArray(loop.assocObjIds, false);
    derived = derived || (loop.loopType & Loop::kDerived) != 0;
  }
  hatchStyle = filer->ReadInt16();
  patternType = filer->ReadInt16();
  patternLines.clear();
  // Pattern fields are in the record only for a fill that is not solid. The angle read here
  // replaces the gradient angle read further up, so the pattern's angle wins.
  if (!solidFill) {
    angle = filer->ReadDouble();
    patternScale = filer->ReadDouble();
    patternDouble = filer->ReadBool();
    dwgInFieldsPattern(filer, patternLines);
  }
  // Present only if at least one loop carries the derived flag, the same condition that
  // derivedLoops gives the writer.
  if (derived)
    pixelSize = filer->ReadDouble();
  const unsigned seeds = dwgCount(filer, filer->ReadInt32(), kLeastPointBits);
  seedPoints.clear();
  seedPoints.reserve(seeds);
  for (unsigned i = 0; i < seeds; ++i)
    seedPoints.push_back(filer->ReadPoint2d());
  // An associative hatch leaves both readers with at least one seed point, the origin when the
  // file gives none.
  if (associative && seedPoints.isEmpty())
    seedPoints.push_back(QVGePoint2d(0.0, 0.0));
  return QVDB::eOk;
}

// Mirrors dwgInFields field by field, the version test and the solidFill condition included. A
// change to one of the two needs the same change in the other.
QVDB::ErrorStatus QVDbHatchImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (onlyIds(filer)) {
    for (const Loop& loop : loops)
      filer->WriteSoftPointerIdArray(loop.assocObjIds);
    return QVDB::eOk;
  }
  if (filer->DwgVersion() >= kFirstGradientVersion) {
    filer->WriteInt32(isGradient ? 1 : 0);
    filer->WriteInt32(0);
    filer->WriteDouble(angle);
    filer->WriteDouble(gradientShift);
    filer->WriteInt32(singleColorGradient ? 1 : 0);
    filer->WriteDouble(colorTint);
    // The lists can differ in length after a DXF read, where a value may come without a colour.
    // Three values and two colours are written as two pairs, and the count says 2.
    const unsigned colors = std::min(gradientColors.size(), gradientValues.size());
    filer->WriteInt32(static_cast<int>(colors));
    for (unsigned i = 0; i < colors; ++i) {
      filer->WriteDouble(gradientValues[i]);
      gradientColors[i].dwgOut(filer);
    }
    filer->WriteString(gradientName);
  }
  filer->WriteDouble(elevation);
  filer->WriteR13Extrusion(normal);
  filer->WriteString(patternName);
  filer->WriteBool(solidFill);
  filer->WriteBool(associative);
  filer->WriteInt32(static_cast<int>(loops.size()));
  for (const Loop& loop : loops) {
    loop.dwgOutFields(filer, true);
    filer->WriteSoftPointerIdArray(loop.assocObjIds);
  }
  filer->WriteInt16(static_cast<short>(hatchStyle));
  filer->WriteInt16(static_cast<short>(patternType));
  if (!solidFill) {
    filer->WriteDouble(angle);
    filer->WriteDouble(patternScale);
    filer->WriteBool(patternDouble);
    dwgOutFieldsPattern(filer, patternLines);
  }
  if (derivedLoops())
    filer->WriteDouble(pixelSize);
  filer->WriteInt32(static_cast<int>(seedPoints.size()));
  for (const QVGePoint2d& seed : seedPoints)
    filer->WritePoint2d(seed);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbHatchImpl::dwgInFieldsPattern(QVDbDwgFiler* filer, QVHatchPattern& pattern) {
  // The count is 16 bits without sign: 40000 arrives from ReadInt16 as -25536, and the cast brings
  // 40000 back. Taken as signed it would be refused as negative. The dash count is treated alike.
  const unsigned count = dwgCount(filer, static_cast<unsigned short>(filer->ReadInt16()), kLeastLineBits);
  pattern.clear();
  pattern.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    // A new line is made in each round, so no dash of the line before can linger.
    QVHatchPatternLine line;
    line.angle = filer->ReadDouble();
    line.basePoint.x = filer->ReadDouble();
    line.basePoint.y = filer->ReadDouble();
    line.offset.x = filer->ReadDouble();
    line.offset.y = filer->ReadDouble();
    const unsigned dashes = dwgCount(filer, static_cast<unsigned short>(filer->ReadInt16()), kLeastDashBits);
    line.dashes.resize(dashes);
    for (unsigned j = 0; j < dashes; ++j)
      line.dashes[j] = filer->ReadDouble();
    pattern.push_back(line);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbHatchImpl::dwgOutFieldsPattern(QVDbDwgFiler* filer, const QVHatchPattern& pattern) {
  filer->WriteInt16(static_cast<short>(pattern.size() & 0xFFFF));
  for (const QVHatchPatternLine& line : pattern) {
    filer->WriteDouble(line.angle);
    filer->WriteDouble(line.basePoint.x);
    filer->WriteDouble(line.basePoint.y);
    filer->WriteDouble(line.offset.x);
    filer->WriteDouble(line.offset.y);
    filer->WriteInt16(static_cast<short>(line.dashes.size() & 0xFFFF));
    for (double dash : line.dashes)
      filer->WriteDouble(dash);
  }
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbHatchImpl::dxfInFields(QVDbDxfFiler* filer) {
  QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the marker the hatch is left as it was and the result is still eOk.
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  // The groups below append to these lists, so they must start empty or a second read would double
  // them. Single values that the file does not give keep their present state.
  loops.clear();
  seedPoints.clear();
  patternLines.clear();
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 2:
        patternName = filer->ReadString();
        break;
      // Only z matters: the writer puts the elevation there and leaves x and y at 0. Seed points
      // use group 10 too, but case 98 consumes them, so they do not get here.
      case 10: {
        QVGePoint3d point;
        filer->ReadPoint3d(point);
        elevation = point.z;
        break;
      }
      // Known groups whose values are passed over. A 63 that follows a 463 is not among them,
      // since case 463 consumes it as a gradient colour.
      case 11:
      case 63:
      case 73:
      case 99:
      case 451:
        break;
      case 41:
        patternScale = filer->ReadDouble();
        break;
      case 47:
        pixelSize = filer->ReadDouble();
        break;
      case 52:
        angle = filer->ReadAngle();
        break;
      case 70:
        // Just the value 1 means yes; 0 and any other number mean no. The flags in 71 and 77 are
        // read in the same way.
        solidFill = filer->ReadInt16() == 1;
        break;
      case 71:
        associative = filer->ReadInt16() == 1;
        break;
      case 75:
        hatchStyle = filer->ReadInt16();
        break;
      case 76:
        patternType = filer->ReadInt16();
        break;
      case 77:
        patternDouble = filer->ReadInt16() == 1;
        break;
      case 78:
        // The pattern reader starts by fetching the count itself, so the item goes back first.
        // Otherwise it would take the first line's angle for the count.
        filer->pushBackItem();
        dxfInFields(*filer, patternLines);
        break;
      case 91:
        // Only a hint for memory: the loops themselves come one by one with group 92, however many
        // were announced.
        loops.reserve(reserveFor(filer->ReadInt32()));
        break;
      case 92:
        dxfInBoundary(filer, loops);
        break;
      case 98: {
        // A count of zero or less runs no round, and one that is too large ends with the object.
        const int seeds = filer->ReadInt32();
        for (int i = 0; i < seeds && moreGroups(filer); ++i) {
          QVGePoint2d seed;
          filer->nextItem();
          filer->ReadPoint2d(seed);
          seedPoints.push_back(seed);
        }
        break;
      }
      case 210: {
        QVGeVector3d vector;
        filer->ReadVector3d(vector);
        normal = checkNormal(vector);
        break;
      }
      case 450:
        isGradient = filer->ReadInt32() != 0;
        break;
      case 452:
        singleColorGradient = filer->ReadInt32() != 0;
        break;
      case 453: {
        // Empties both lists for the 463 groups that follow. The count only sizes the reservation
        // and does not limit how many are taken.
        const unsigned colors = filer->ReadUInt32();
        gradientColors.clear();
        gradientValues.clear();
        gradientColors.reserve(reserveFor(colors));
        gradientValues.reserve(reserveFor(colors));
        break;
      }
      case 460: {
        // One angle serves the pattern and the gradient: a pattern's stays,
        // as in DWG, where other writers give a gradient angle beside it.
        const double gradientAngle = filer->ReadDouble();
        // Depends on group 70 having been read already, which the writer ensures by putting 70
        // near the start and the gradient groups last.
        if (solidFill)
          angle = gradientAngle;
        break;
      }
      case 461:
        gradientShift = filer->ReadDouble();
        break;
      case 462:
        colorTint = filer->ReadDouble();
        break;
      case 463: {
        gradientValues.push_back(filer->ReadDouble());
        if (filer->atEOF())
          break;
        // Looks one group ahead and puts it back, so that either the colour reader or the main
        // loop still finds it. A value with no colour behind it leaves gradientValues the longer
        // list, which the writers even out by taking the shorter length.
        const int next = filer->nextItem();
        filer->pushBackItem();
        // Some writers give a true colour by its 421 alone.
        if (next == 63 || next == 421) {
          // A true colour's 421 holds the bare RGB: it is taken as a colour
          // by colour, or the colour would lose its method on every DXF
          // round trip.
          QVCmColor color;
          color.dxfIn(filer, 1, true);
          gradientColors.push_back(color);
        }
        break;
      }
      case 470:
        gradientName = filer->ReadString();
        break;
      default:
        // Other groups are offered to the entity's reader; if that fails, reading stops at once
        // with its status.
        status = dxfReadData(filer, code, nullptr);
        if (status != QVDB::eOk)
          return status;
        break;
    }
  }
  if (associative && seedPoints.isEmpty())
    seedPoints.push_back(QVGePoint2d(0.0, 0.0));
  return QVDB::eOk;
}

// On entry the current item is group 92, whose value holds the loop's flags. The polyline bit
// chooses between one chain and a counted list of edges; the list of source objects follows in
// both cases.
void QVDbHatchImpl::dxfInBoundary(QVDbDxfFiler* filer, LoopList& list) {
  list.push_back(Loop());
  Loop& loop = list.last();
  loop.resetAndSetFlag(static_cast<std::uint32_t>(filer->ReadInt32()));
  if (loop.isPolyline()) {
    // The chain is handed to the loop before it is read, so it already has an owner if inFields
    // throws. The edges below are handled the other way round and need the catch blocks.
    auto* chain = new QVGeSegmentChain2d;
    loop.setChain(chain);
    QVDbGeEdgesDxfIO::inFields(filer, *chain);
  } else {
    QVGeCurve2dArray& edges = loop.makeEdges();
    filer->nextItem();
    // Zero edges are accepted and give an empty list; a negative count throws.
    const int count = dxfCount(filer->ReadInt32());
    for (int i = 0; i < count && moreGroups(filer); ++i) {
      filer->nextItem();
      const int code = filer->ReadInt16();
      // Type 0 uses up one of the counted edges but adds nothing, and no further group is read for
      // it.
      if (code == 0)
        continue;
      // The curve belongs to this method until push_back gives it to the loop, so each way out in
      // between has to delete it. A null pointer means an unknown type, whose groups could not be
      // told apart from the next edge's.
      QVGeCurve2d* curve = Loop::newEdge(code);
      if (curve == nullptr)
        throw QVError(QVDB::eInvalidDxfCode);
      try {
        switch (code) {
          case Loop::kLineEdge:
            QVDbGeEdgesDxfIO::inFields(filer, *static_cast<QVGeLineSeg2d*>(curve));
            break;
          case Loop::kArcEdge:
            QVDbGeEdgesDxfIO::inFields(filer, *static_cast<QVGeCircArc2d*>(curve));
            break;
          case Loop::kEllipseEdge:
            QVDbGeEdgesDxfIO::inFields(filer, *static_cast<QVGeEllipArc2d*>(curve));
            break;
          // Since newEdge has turned away unknown types, what is neither line, arc nor ellipse is
          // read as a spline.
          default:
            QVDbGeEdgesDxfIO::inFields(filer, *static_cast<QVGeNurbCurve2d*>(curve));
            break;
        }
      } catch (const QVError& error) {
        // Deleted before the error is judged, because both the rethrow and the skip leave the
        // curve without an owner. Of four edges with one degenerate, the loop keeps three.
        delete curve;
        if (!dropsEdge(error.code()))
          throw;
        continue;
      } catch (...) {
        delete curve;
        throw;
      }
      edges.push_back(curve);
    }
  }
  // An object may end right after the boundary; the loop then has no source ids, and that is no
  // error.
  if (!moreGroups(filer))
    return;
  filer->nextItem();
  const int ids = dxfCount(filer->ReadInt32());
  for (int i = 0; i < ids && moreGroups(filer); ++i) {
    filer->nextItem();
    loop.assocObjIds.push_back(filer->ReadObjectId());
  }
}

// Fetches its own count, so the 78 must still be the next item. Within a line the groups are taken
// by position and their codes are not looked at: angle, base x and y, offset x and y, dash count,
// dashes.
QVDB::ErrorStatus QVDbHatchImpl::dxfInFields(QVDbDxfFiler& filer, QVHatchPattern& pattern) {
  pattern.clear();
  filer.nextItem();
  const int count = filer.ReadInt16();
  for (int i = 0; i < count && moreGroups(&filer); ++i) {
    QVHatchPatternLine line;
    filer.nextItem();
    line.angle = filer.ReadAngle();
    filer.nextItem();
    line.basePoint.x = filer.ReadDouble();
    filer.nextItem();
    line.basePoint.y = filer.ReadDouble();
    filer.nextItem();
    line.offset.x = filer.ReadDouble();
    filer.nextItem();
    line.offset.y = filer.ReadDouble();
    filer.nextItem();
    const int dashes = filer.ReadInt16();
    for (int j = 0; j < dashes && moreGroups(&filer); ++j) {
      filer.nextItem();
      line.dashes.push_back(filer.ReadDouble());
    }
    pattern.push_back(line);
  }
  return QVDB::eOk;
}

// The order of groups here is what the matching reader counts on, since it does not compare codes.
QVDB::ErrorStatus QVDbHatchImpl::dxfOutFields(QVDbDxfFiler& filer, const QVHatchPattern& pattern) {
  filer.WriteInt16(78, static_cast<short>(pattern.size()));
  for (const QVHatchPatternLine& line : pattern) {
    filer.WriteAngle(53, line.angle, kPatternPrecision);
    filer.WriteDouble(43, line.basePoint.x, kPatternPrecision);
    filer.WriteDouble(44, line.basePoint.y, kPatternPrecision);
    filer.WriteDouble(45, line.offset.x, kPatternPrecision);
    filer.WriteDouble(46, line.offset.y, kPatternPrecision);
    filer.WriteInt16(79, static_cast<short>(line.dashes.size()));
    for (double dash : line.dashes)
      filer.WriteDouble(49, dash, kPatternPrecision);
  }
  return QVDB::eOk;
}

namespace {

void dxfOutLoop(QVDbDxfFiler* filer, const Loop& loop) {
  filer->WriteInt32(92, static_cast<int>(loop.loopType));
  if (loop.isPolyline()) {
    // A polyline loop without a chain is written as an empty one, so that the groups due after the
    // flags are still there. An edge loop without edges likewise gets a count of 0 below.
    QVDbGeEdgesDxfIO::outFields(filer, loop.chain() != nullptr ? *loop.chain() : QVGeSegmentChain2d());
  } else {
    const QVGeCurve2dArray empty;
    const QVGeCurve2dArray& edges = loop.edges() != nullptr ? *loop.edges() : empty;
    filer->WriteInt32(93, static_cast<int>(edges.size()));
    for (const QVGeCurve2d* curve : edges) {
      const std::uint8_t code = Loop::dxfNumberCurve(curve);
      filer->WriteInt16(72, code);
      // The code comes from the curve itself and picks the static_cast, which checks nothing; the
      // cases must therefore agree with the types dxfNumberCurve reports.
      switch (code) {
        case Loop::kLineEdge:
          QVDbGeEdgesDxfIO::outFields(filer, *static_cast<const QVGeLineSeg2d*>(curve));
          break;
        case Loop::kArcEdge:
          QVDbGeEdgesDxfIO::outFields(filer, *static_cast<const QVGeCircArc2d*>(curve));
          break;
        case Loop::kEllipseEdge:
          QVDbGeEdgesDxfIO::outFields(filer, *static_cast<const QVGeEllipArc2d*>(curve));
          break;
        default:
          QVDbGeEdgesDxfIO::outFields(filer, *static_cast<const QVGeNurbCurve2d*>(curve));
          break;
      }
    }
  }
  // The count has to stand before the ids and match their number, so the ids that still open are
  // gathered first. With three ids of which one opens no object, 97 says 2 and two 330 groups
  // follow.
  QVArray<QVDbObjectId> live;
  for (const QVDbObjectId& id : loop.assocObjIds)
    if (id.openObject(QVDB::kForRead) != nullptr)
      live.push_back(id);
  filer->WriteInt32(97, static_cast<int>(live.size()));
  for (const QVDbObjectId& id : live)
    filer->WriteObjectId(330, id);
}

// A loop of a scale's data that stands for the hatch's loop of its index.
bool hasGeometry(const Loop& loop) {
  // The order of the tests matters: edges() is followed only after hasBoundary holds and the loop
  // is known to be no polyline. A polyline passes on its chain alone, an edge loop needs at least
  // one edge.
  return loop.hasBoundary() && (loop.isPolyline() || !loop.edges()->isEmpty());
}

}  // namespace

QVDB::ErrorStatus QVDbHatchImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Only the bag of the current scale's values shows a scale's own data; a
  // file holds the hatch's, the scales' data are objects of their own.
  QVDbHatchScaleContextData* data = nullptr;
  if (filer->filerType() == QVDB::kBagFiler) {
    data = dynamic_cast<QVDbHatchScaleContextData*>(getCurrentContextDataImpl(publicObject()));
    // Data marked as the default give way to the hatch's own loops and lines.
    if (data != nullptr && data->isDefaultContextData())
      data = nullptr;
  }
  return dxfOutFields(filer, data);
}

// With a scale's data, only the loops and pattern lines come from it; elevation, normal, style,
// seed points and gradient remain the hatch's. With null, everything is the hatch's.
QVDB::ErrorStatus QVDbHatchImpl::dxfOutFields(QVDbDxfFiler* filer, QVDbHatchScaleContextData* data) const {
  const QVDbHatchScaleContextDataImpl* scale = data != nullptr ? QVDbHatchScaleContextDataImpl::getImpl(data) : nullptr;
  const LoopList& ownLoops = scale != nullptr ? scale->m_loops : loops;
  // A scale without pattern lines of its own falls back to those of the hatch.
  const QVHatchPattern& lines = scale != nullptr && !scale->m_pattern.isEmpty() ? scale->m_pattern : patternLines;
  filer->WriteSubclassMarker(kSubclass);
  filer->WritePoint3d(10, QVGePoint3d(0.0, 0.0, elevation));
  filer->WriteVector3d(210, normal);
  filer->WriteName(2, solidFill ? QVDB::String(kSolidName) : patternName);
  filer->WriteInt16(70, solidFill ? 1 : 0);
  filer->WriteInt16(71, associative ? 1 : 0);
  filer->WriteInt32(91, static_cast<int>(ownLoops.size()));
  for (unsigned i = 0; i < ownLoops.size(); ++i) {
    // A loop without geometry in the scale's data borrows the hatch's loop of the same index. If
    // the second of three is empty, loops[1] is written in its place. The last test keeps the
    // index within loops when the scale has more loops than the hatch.
    const bool own = scale == nullptr || hasGeometry(ownLoops[i]) || i >= loops.size();
    dxfOutLoop(filer, own ? ownLoops[i] : loops[i]);
  }
  filer->WriteInt16(75, static_cast<short>(hatchStyle));
  filer->WriteInt16(76, static_cast<short>(patternType));
  // A pattern gives its angle in group 52, a gradient in 460. Only one of the two is written,
  // because dxfOutGradient returns unless the fill is solid.
  if (!solidFill) {
    filer->WriteAngle(52, angle);
    filer->WriteDouble(41, patternScale);
    filer->WriteInt16(77, patternDouble ? 1 : 0);
    dxfOutFields(*filer, lines);
  }
  if (derivedLoops())
    filer->WriteDouble(47, pixelSize);
  filer->WriteInt32(98, static_cast<int>(seedPoints.size()));
  for (const QVGePoint2d& seed : seedPoints)
    filer->WritePoint2d(10, seed, kSeedPrecision);
  dxfOutGradient(filer, false);
  return QVDB::eOk;
}

// Writes nothing before version 24 or for a pattern fill. A solid fill with no colours is also
// left out, unless always asks for the settings regardless.
void QVDbHatchImpl::dxfOutGradient(QVDbDxfFiler* filer, bool always) const {
  if (filer->DwgVersion() < kFirstGradientVersion || !solidFill)
    return;
  if (gradientColors.isEmpty() && !always)
    return;
  filer->WriteInt32(450, isGradient ? 1 : 0);
  filer->WriteInt32(451, 0);
  filer->WriteDouble(460, angle);
  filer->WriteDouble(461, gradientShift);
  filer->WriteInt32(452, singleColorGradient ? 1 : 0);
  filer->WriteDouble(462, colorTint);
  const unsigned colors = std::min(gradientColors.size(), gradientValues.size());
  filer->WriteInt32(453, static_cast<int>(colors));
  for (unsigned i = 0; i < colors; ++i) {
    filer->WriteDouble(463, gradientValues[i]);
    gradientColors[i].dxfOut(filer, 1);
  }
  filer->WriteString(470, gradientName);
}

// ============================================================ XML

void QVDbHatchImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  filer.WriteBool(isGradient, L"GradientFill", 450, false);
  filer.WriteDouble(angle, L"Angle", 460, false);
  filer.WriteDouble(gradientShift, L"Shift", 461, false);
  filer.WriteBool(singleColorGradient, L"SingColGrad", 452, false);
  filer.WriteDouble(colorTint, L"ColorTint", 462, false);
  filer.WriteUInt32(gradientColors.size(), L"GradColorsSize", 453, false);
  for (unsigned i = 0; i < gradientColors.size(); ++i) {
    // The size above counts colours, so each colour must have a value beside it: with two colours
    // and one value, the second is dumped with 0.0.
    double value = i < gradientValues.size() ? gradientValues[i] : 0.0;
    filer.WriteDouble(value, L"GradValue", 463, false);
    gradientColors[i].xmlOut(filer, 63, L"GradColor");
  }
  QVDB::WriteXmlDump(filer, gradientName, L"GradName", 470);
  filer.WriteDouble(elevation, L"Elevation", 30, false);
  QVDB::WriteXmlDumpR13Extrusion(filer, normal, L"Normal");
  QVDB::String name = solidFill ? QVDB::String(kSolidName) : patternName;
  QVDB::WriteXmlDump(filer, name, L"HatchName", 2);
  filer.WriteBool(solidFill, L"SolidFill", 70, false);
  filer.WriteBool(associative, L"Associative", 71, false);
  filer.WriteUInt32(loops.size(), L"LoopsListSize", 91, false);
  for (Loop& loop : loops) {
    if (IQVXmlDBFiler* child = filer.AddChildFiler(L"Loop"))
      loop.WriteXmlDump(*child, true);
    // The ids go to the parent filer, behind the Loop element and not inside it, and are written
    // even if no child filer was made.
    for (QVDbObjectId& id : loop.assocObjIds)
      QVDB::WriteXmlDump(filer, id, L"SourceEntId", 330);
  }
  std::int16_t style = static_cast<std::int16_t>(hatchStyle);
  std::int16_t type = static_cast<std::int16_t>(patternType);
  filer.WriteInt16(style, L"Style", 75, false);
  filer.WriteInt16(type, L"PatternType", 76, false);
  if (!solidFill) {
    filer.WriteDouble(angle, L"PatternAngle", 52, false);
    filer.WriteDouble(patternScale, L"PatternScaleOrSpacing", 41, false);
    filer.WriteBool(patternDouble, L"DoubleHatch", 77, false);
    std::int32_t lines = static_cast<std::int32_t>(patternLines.size());
    filer.WriteInt32(lines, L"HatchDefLineSize", 78, false);
    for (QVHatchPatternLine& line : patternLines) {
      IQVXmlDBFiler* child = filer.AddChildFiler(L"DefLine");
      // A line without a child filer is left out, though the size written above still counts it.
      if (child == nullptr)
        continue;
      child->WriteDouble(line.angle, L"LineAngle", 53, false);
      QVDB::WriteXmlDump(*child, line.basePoint, L"BasePoint", 43);
      QVDB::WriteXmlDump(*child, line.offset, L"PatternOffset", 45);
      std::int32_t dashes = static_cast<std::int32_t>(line.dashes.size());
      child->WriteInt32(dashes, L"DashesSize", 79, false);
      for (double& dash : line.dashes)
        child->WriteDouble(dash, L"DashLength", 49, false);
    }
  }
  if (derivedLoops())
    filer.WriteDouble(pixelSize, L"PixelSize", 47, false);
  std::int32_t seeds = static_cast<std::int32_t>(seedPoints.size());
  filer.WriteInt32(seeds, L"SeedPointsSize", 98, false);
  for (QVGePoint2d& seed : seedPoints)
    QVDB::WriteXmlDump(filer, seed, L"SeedPoint", 10);
}

// Takes the name of the line elements from the caller and does not depend on solidFill, unlike the
// pattern part of WriteXmlDump. The offset is copied into a point so that it is dumped in the form
// of one.
void QVDbHatchImpl::xmlOutFieldsPattern(IQVXmlDBFiler& filer, QVHatchPattern& pattern, const std::wstring& name) {
  filer.WriteUInt32(pattern.size(), L"HatchDefLineListSize", 78, false);
  for (QVHatchPatternLine& line : pattern) {
    IQVXmlDBFiler* child = filer.AddChildFiler(name);
    if (child == nullptr)
      continue;
    child->WriteDouble(line.angle, L"LineAngle", 53, false);
    QVDB::WriteXmlDump(*child, line.basePoint, L"BasePoint", 43);
    QVGePoint2d offset(line.offset.x, line.offset.y);
    QVDB::WriteXmlDump(*child, offset, L"PatternOffset", 45);
    child->WriteUInt32(line.dashes.size(), L"DashesSize", 79, false);
    for (double& dash : line.dashes)
      child->WriteDouble(dash, L"Dash", 49, false);
  }
}

// ============================================================ conversions

void QVDbHatchImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  if (version <= kLastColorConversionVersion) {
    // The colour is remembered only once until convertOnLoad gives it back. If a second save came
    // first, it would otherwise store the gradient colour as though it were the entity's own.
    if (!m_colorChangedForSave) {
      m_colorBeforeSave = entityColorWord();
      m_colorChangedForSave = true;
    }
    // Gives the hatch the first gradient colour, so that a file without gradients shows a solid
    // fill in that colour.
    if (isGradient && !gradientColors.isEmpty())
      setEntityColorWord(gradientColors.first().entityColor());
    // Only DWG versions 17 to 23 come here; in a DXF save this step leaves a by-colour word alone.
    if (type == QVDB::kDwg && version >= kFirstIndexOnlyVersion &&
        entityColorWord().colorMethod() == QVCmEntityColor::kByColor) {
      QVCmEntityColor color = entityColorWord();
      color.setColorIndex(color.colorIndex());
      setEntityColorWord(color);
    }
  }
  // Version 24 has gradient fields of its own and still gets the record, so for that version the
  // gradient is stored twice.
  if (version <= kLastRoundTripVersion && isGradient)
    convertOnSaveSaveHatchData(object, version);
  // A file without gradients holds one in the round-trip record alone,
  // which takes two colours or more; the gradient settings of a solid fill
  // that is no gradient it does not hold at all. A gradient of no colours
  // no file shows.
  const bool gradientLost = isGradient ? !gradientColors.isEmpty() &&
                                             (gradientColors.size() < 2 || gradientValues.size() < 2)
                                       : solidFill && !gradientColors.isEmpty();
  if (version < kFirstGradientVersion && gradientLost)
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  // The fit data of a spline edge have no place in older files.
  const auto fitDataLost = [version](const Loop& loop) {
    // A polyline loop has no edge list and so no spline to lose.
    const QVGeCurve2dArray* edges = loop.edges();
    return edges != nullptr && std::any_of(edges->begin(), edges->end(), [version](const QVGeCurve2d* edge) {
             const auto* spline = dynamic_cast<const QVGeNurbCurve2d*>(edge);
             return spline != nullptr && !fitDataKeptBy(*spline, version);
           });
  };
  if (std::any_of(loops.begin(), loops.end(), fitDataLost))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  // A boundary object the file leaves out comes back as no object.
  for (const auto& loop : loops)
    if (std::any_of(loop.assocObjIds.begin(), loop.assocObjIds.end(),
                    [](const QVDbObjectId& id) { return leftOutBySave(id); })) {
      // One such id is enough to report the object, so the search ends with the first.
      QVDbDatabaseImpl::leftOutByVersionOf(object);
      break;
    }
  // The base class comes last here, after the colour word and the record are in place;
  // convertOnLoad calls it first.
  QVDbEntityImpl::convertOnSave(object, type, version);
}

// Builds two labelled binary items. The first holds 48 bytes of header and settings and two
// entries of 32, 112 bytes in all; the second holds the gradient's name. With fewer than two
// colours or values nothing is stored, since the reader takes exactly two entries.
void QVDbHatchImpl::convertOnSaveSaveHatchData(QVDbObject* object, QVDB::AcDbDwgVersion) {
  if (object == nullptr || gradientColors.size() < 2 || gradientValues.size() < 2)
    return;
  ChunkWriter first;
  first.int32(0);
  first.int32(3);
  first.int32(1);
  first.int32(0);
  first.real(angle);
  first.real(gradientShift);
  first.int32(singleColorGradient ? 1 : 0);
  first.real(colorTint);
  first.int32(static_cast<std::int32_t>(gradientColors.size()));
  for (unsigned i = 0; i < 2; ++i)
    writeGradientEntry(first, gradientValues[i], gradientColors[i]);
  ChunkWriter second;
  // The first zero is the place finish fills with the size, the second a word the reader skips.
  // With the name LINEAR the chunk has 4 + 4 + 4 + 7 = 19 bytes.
  second.int32(0);
  second.int32(0);
  second.name(gradientName);

  resbuf* tail = nullptr;
  // The chain is 102, 1004, 102, 1004: each name stands right before its data, which is how
  // convertOnLoad recognises the pairs. head owns the items linked behind it and releases them on
  // return.
  const ResBufChain head(chainItem(tail, newRb(102)));
  ResBufHelper::setString(head.get(), QVDB::String(kGradientChunk));
  ResBufHelper::setBinaryData(chainItem(tail, newRb(1004)), first.finish());
  ResBufHelper::setString(chainItem(tail, newRb(102)), QVDB::String(kGradientNameChunk));
  ResBufHelper::setBinaryData(chainItem(tail, newRb(1004)), second.finish());
  if (QVDbXrecord* record = object->createXrecord(QVDB::String(kRoundTripEntry),
                                                  static_cast<QVDB::DuplicateRecordCloning>(1)))
    record->setFromRbChain(*head, database());
}

// The inverse of ChunkWriter::name: the length includes the closing zero. A length of 7 reads six
// letters and steps over one byte, a length of 1 gives an empty name, and one below 1 reads
// nothing at all.
QVDB::String QVDbHatchImpl::readName(QVDbRWStream& stream, int length) {
  if (length < 1)
    return QVDB::String();
  std::vector<char> bytes(static_cast<size_t>(length - 1));
  if (!bytes.empty())
    stream.GetBytes(bytes.data(), static_cast<unsigned>(bytes.size()));
  stream.GetByte();
  return QVDB::String(AnsiString(bytes.data(), static_cast<unsigned long>(bytes.size())));
}

// Bit 1 of the flags announces a colour name and bit 2 a book name. Both lengths are in the stream
// even when their bit is off, so they are always read; skipping one would shift everything after
// it. Each name's bytes come directly behind its own length.
void QVDbHatchImpl::readGradientColor(QVDbRWStream& stream, QVCmColor& color) {
  unsigned char skipped[8];
  stream.GetBytes(skipped, 8);
  color.setColor(stream.ReadUInt32());
  const std::int32_t flags = stream.ReadInt32();
  QVDB::String colorName;
  QVDB::String bookName;
  const std::int32_t colorLength = stream.ReadInt32();
  if ((flags & 1) != 0)
    colorName = readName(stream, colorLength);
  const std::int32_t bookLength = stream.ReadInt32();
  if ((flags & 2) != 0)
    bookName = readName(stream, bookLength);
  color.setNames(colorName.c_str(), bookName.c_str());
}

// Everything is read into locals and assigned at the end, so a chunk that is refused or makes the
// stream throw leaves the hatch as it was.
bool QVDbHatchImpl::readRoundTrip(const QVDB::BinaryData& first, const QVDB::BinaryData* second) {
  QVDB::BinaryData bytes = first;
  QVDbMemoryStream memory(bytes.data(), bytes.size());
  QVDbRWStream stream(memory);
  const std::int32_t size = stream.ReadInt32();
  // A size that is not the chunk's own is no chunk of ours.
  if (size < 0 || static_cast<unsigned>(size) > bytes.size())
    return false;
  stream.ReadInt32();
  stream.ReadInt32();
  stream.ReadInt32();
  const double readAngle = stream.ReadDouble();
  const double readShift = stream.ReadDouble();
  const bool readSingle = stream.ReadInt32() != 0;
  const double readTint = stream.ReadDouble();
  // The colour count is passed over, because two entries are read in any case.
  stream.ReadInt32();
  QVArray<double> values;
  QVArray<QVCmColor> colors;
  for (int i = 0; i < 2; ++i) {
    QVCmColor color;
    values.push_back(stream.ReadDouble());
    readGradientColor(stream, color);
    colors.push_back(color);
  }
  QVDB::String name;
  // The position tells the two layouts apart. A chunk from convertOnSaveSaveHatchData has size 112
  // and is used up after two entries, so its name is in the second chunk. Where bytes remain, the
  // name follows in the first. If there is no usable second chunk, the gradient is accepted with
  // an empty name.
  if (stream.Tell() == size) {
    if (second != nullptr && second->size() >= 12) {
      QVDB::BinaryData rest = *second;
      QVDbMemoryStream restMemory(rest.data(), rest.size());
      QVDbRWStream restStream(restMemory);
      const std::int32_t restSize = restStream.ReadInt32();
      if (restSize < 0 || static_cast<unsigned>(restSize) > rest.size())
        return false;
      restStream.ReadInt32();
      name = readName(restStream, restStream.ReadInt32());
    }
  } else {
    name = readName(stream, stream.ReadInt32());
  }
  isGradient = true;
  angle = readAngle;
  gradientShift = readShift;
  singleColorGradient = readSingle;
  colorTint = readTint;
  gradientValues = values;
  gradientColors = colors;
  gradientName = name;
  return true;
}

void QVDbHatchImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbEntityImpl::convertOnLoad(object, type, version);
  // Only convertOnSave sets this flag, so here the object in memory gets its colour back after a
  // save. It stands before the null test, so it does not depend on having an object.
  if (m_colorChangedForSave) {
    setEntityColorWord(m_colorBeforeSave);
    m_colorChangedForSave = false;
  }
  if (object == nullptr)
    return;
  // Opened for writing, as is the record, because the gradient's items are removed once they have
  // been read.
  auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  QVDbObject* entry = nullptr;
  if (dictionary != nullptr && dictionary->getAt(kRoundTripEntry, entry, QVDB::kForWrite) == QVDB::eOk) {
    if (auto* xrecord = dynamic_cast<QVDbXrecord*>(entry)) {
      ResBufChain chain = rbChainOf(*xrecord, database());
      // Only the gradient's items go; other data may share the record.
      resbuf* before = nullptr;
      for (resbuf* item = chain.get(); item != nullptr; before = item, item = item->next) {
        // Looks for the gradient's label directly followed by binary data; items that do not fit
        // are stepped over, with before trailing one behind.
        const QVDB::String* text = item->restype == 102 ? ResBufHelper::getString(item) : nullptr;
        const resbuf* data = item->next;
        if (text == nullptr || *text != kGradientChunk || data == nullptr || data->restype != 1004)
          continue;
        const QVDB::BinaryData* firstChunk = ResBufHelper::getBinaryData(data);
        // Marks the end of the stretch to cut: the first binary item, or the second one if a name
        // pair follows. The stretch is thus two or four items long.
        resbuf* last = item->next;
        const QVDB::BinaryData* secondChunk = nullptr;
        const resbuf* nameItem = data->next;
        if (nameItem != nullptr && nameItem->restype == 102 && nameItem->next != nullptr &&
            nameItem->next->restype == 1004) {
          const QVDB::String* nameText = ResBufHelper::getString(nameItem);
          if (nameText != nullptr && *nameText == kGradientNameChunk) {
            secondChunk = ResBufHelper::getBinaryData(nameItem->next);
            last = nameItem->next;
          }
        }
        bool read = false;
        // A damaged chunk must not stop the drawing from loading, so a failed read counts as no
        // gradient.
        try {
          read = firstChunk != nullptr && readRoundTrip(*firstChunk, secondChunk);
        } catch (const std::exception&) {
          read = false;
        }
        // The record stays untouched when its gradient could not be read.
        if (!read)
          break;
        // Cut the gradient's items out of the chain.
        resbuf* after = last->next;
        // The stretch is cut off at its end before anything is freed, because releasing an item
        // releases all that hangs behind it. A, 102, 1004, 102, 1004, B becomes A, B, and B
        // outlives the release.
        last->next = nullptr;
        if (before != nullptr) {
          before->next = after;
          relRb(item);
        } else {
          // The items began the chain: they go with it.
          chain.reset(after);
        }
        // A record that held nothing but the gradient goes, and the extension dictionary is
        // released; otherwise the remaining items are written back.
        if (!chain) {
          xrecord->erase(true);
          object->releaseExtensionDictionary();
        } else {
          xrecord->setFromRbChain(*chain, database());
        }
        // The loop has to end here: item has been freed, and stepping on to item->next would read
        // released memory.
        break;
      }
    }
  }
  // Comes after the gradient has been restored, so the data of the default scale are matched with
  // the finished hatch.
  syncDefaultAnnotationContextData(object, type, version);
  QVDbDatabase* db = database();
  if (db == nullptr || !QVDbDatabaseImpl::getImpl(db)->isRecomposed(objectId()))
    restoreAnnotativeLayer(object, false);
}

// ============================================================ loops and properties

QVDB::ErrorStatus QVDbHatchImpl::appendLoopToHatch(QVDbHatch&, int loopType, QVArray<QVGeCurve2d*>& edges,
                                                   bool check) {
  // Polyline loops are refused before anything is touched, so the caller still owns the edges.
  if ((loopType & Loop::kPolyline) != 0)
    return QVDB::eNotApplicable;
  if (check && solidFill)
    QV_NOT_IMPLEMENTED("appendLoopToHatch");
  Loop loop;
  loop.resetAndSetFlag(static_cast<std::uint32_t>(loopType));
  // The loop takes the curves over, and edges is emptied so that the caller no longer holds
  // pointers to them.
  QVGeCurve2dArray& own = loop.makeEdges();
  for (QVGeCurve2d* curve : edges)
    own.push_back(curve);
  edges.clear();
  loop.leadClockWiseArcToXAxis();
  loops.push_back(loop);
  return QVDB::eOk;
}

// Works on a copy, so either every loop is put in order or none is: if the second of three fails,
// the reordering of the first is dropped too. Loops flagged as not closed are passed over.
QVDB::ErrorStatus QVDbHatchImpl::tryCloseLoops() {
  LoopList copy = loops;
  for (Loop& loop : copy) {
    if ((loop.loopType & Loop::kNotClosed) != 0)
      continue;
    const QVDB::ErrorStatus status = loop.orderToBeClosed();
    if (status != QVDB::eOk)
      return status;
  }
  loops = copy;
  return QVDB::eOk;
}

QVGeMatrix3d QVDbHatchImpl::ecs2Wcs() const {
  QVGeMatrix3d matrix;
  // An elevation within 1e-10 of zero is treated as zero, which leaves the identity matrix.
  if (std::fabs(elevation) > 1e-10)
    matrix = QVGeMatrix3d::translation(QVGeVector3d(0.0, 0.0, elevation));
  // The right-hand factor acts first: a point is raised along the local z axis and then turned
  // into the plane of the normal. With normal (1, 0, 0) and elevation 5, the local origin ends up
  // at (5, 0, 0). The other order would move it along the world's z.
  if (!normal.isEqualTo(QVGeVector3d::kZAxis))
    matrix = QVGeMatrix3d::planeToWorld(normal) * matrix;
  return matrix;
}

QVCmColor QVDbHatchImpl::backgroundColor() const {
  QVCmColor color;
  // A colour of method kNone tells the caller that the hatch has no background.
  color.setColorMethod(QVCmEntityColor::kNone);
  const ResBufChain chain(xData(L"HATCHBACKGROUNDCOLOR"));
  if (!chain)
    return color;
  // The first item of the chain is the application name, so the colour is looked for in the
  // second.
  const resbuf* item = chain->next;
  if (item != nullptr && item->restype == 1071) {
    color.setColor(static_cast<unsigned>(ResBufHelper::getInt32(item)));
    const resbuf* colorName = item->next;
    const resbuf* bookName = colorName != nullptr ? colorName->next : nullptr;
    // Names are set only when both strings are present, since setNames takes the two together.
    if (colorName != nullptr && colorName->restype == 1000 && bookName != nullptr && bookName->restype == 1000) {
      const QVDB::String* a = ResBufHelper::getString(colorName);
      const QVDB::String* b = ResBufHelper::getString(bookName);
      color.setNames(a != nullptr ? a->c_str() : L"", b != nullptr ? b->c_str() : L"");
    }
  }
  return color;
}

// The first 1010 point in the ACAD data is the origin and its z is dropped; without such a point
// the origin is (0, 0).
QVGePoint2d QVDbHatchImpl::originPoint() const {
  QVGePoint2d origin(0.0, 0.0);
  const ResBufChain chain(xData(L"ACAD"));
  for (const resbuf* item = chain.get(); item != nullptr; item = item->next) {
    if (item->restype == 1010) {
      const QVGePoint3d point = ResBufHelper::get3DPoint(item);
      origin.set(point.x, point.y);
      break;
    }
  }
  return origin;
}

QVDB::ErrorStatus QVDbHatchImpl::setOriginPoint(const QVGePoint2d& origin) {
  const ResBufChain chain(ResBufHelper::newString(1001, QVDB::String(L"ACAD")));
  chain->next = newRb(1010);
  ResBufHelper::set3DPoint(chain->next, QVGePoint3d(origin.x, origin.y, 0.0));
  QVDbObject* object = publicObject();
  // The public object is preferred, so that the call goes through its own setXData; the
  // implementation's is used only when there is none.
  const QVDB::ErrorStatus status = object != nullptr ? object->setXData(chain.get()) : setXData(chain.get());
  // The pattern lines were made for the old origin, so they are marked for renewal, but only if
  // the new one was really stored.
  if (status == QVDB::eOk)
    reevaluatePattern = true;
  return status;
}

// Switching on only sets the flag. Switching off also unties the hatch from its sources: its id
// leaves their reactor lists, and the loops forget the ids, even of sources that do not open.
QVDB::ErrorStatus QVDbHatchImpl::setAssociative(bool value) {
  if (value == associative)
    return QVDB::eOk;
  associative = value;
  if (value)
    return QVDB::eOk;
  const QVDbObjectId own = objectId();
  for (Loop& loop : loops) {
    for (const QVDbObjectId& id : loop.assocObjIds)
      if (auto* source = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForWrite))) {
        // The object's own removal is not there yet: the list is edited.
        QVDbObjectIdArray& reactors = QVDbObjectImpl::getImpl(source)->reactors();
        reactors.erase(std::remove(reactors.begin(), reactors.end(), own), reactors.end());
      }
    loop.assocObjIds.clear();
  }
  return QVDB::eOk;
}

// A gradient is held as a predefined solid fill. solidFill must be set with it, because
// dxfOutGradient writes nothing for a pattern fill. Changing back to another type clears only the
// gradient flag and leaves fill and name as they are.
QVDB::ErrorStatus QVDbHatchImpl::setHatchObjectType(QVDbHatch::HatchObjectType type) {
  isGradient = type == QVDbHatch::kObjectGradient;
  if (isGradient) {
    solidFill = true;
    patternType = QVDbHatch::kPatternPredefined;
    patternName = kSolidName;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbHatchImpl::setGradientColors(unsigned int count, const QVCmColor* colors, const double* values) {
  // Must come first, since values[count - 1] below needs a count of at least one and a real array.
  if (count < 2 || colors == nullptr || values == nullptr)
    return QVDB::eInvalidInput;
  // Values have to start at exactly 0.0 and end at exactly 1.0, so the one pair accepted is 0.0
  // and 1.0.
  if (values[0] != 0.0 || values[count - 1] != 1.0)
    return QVDB::eInvalidInput;
  // A hatch holds two colours: more are refused rather than dropped.
  if (count > 2)
    return QVDB::eInvalidInput;
  // The hatch has to be a gradient already, so setHatchObjectType comes before this call. All
  // checks stand ahead of the clearing, so a refusal leaves the old colours in place.
  if (!isGradient)
    return QVDB::eNotApplicable;
  gradientValues.clear();
  gradientColors.clear();
  for (unsigned i = 0; i < 2; ++i) {
    gradientValues.push_back(values[i]);
    gradientColors.push_back(colors[i]);
  }
  return QVDB::eOk;
}
