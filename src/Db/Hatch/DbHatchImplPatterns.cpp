/*
 * Turns a hatch's pattern name, type, scale and angle into placed pattern lines. The setters lead
 * to getHatchPattern, which builds user-defined lines, takes the caller's custom lines or asks
 * retrievePattern for library lines. Library blocks are parsed into a table shared by the process,
 * then copied into the hatch's own patternCache. The chosen lines are scaled, turned and moved
 * into patternLines and passed on to the per-scale context data. Because patternLines holds placed
 * lines, a change of scale or angle must first undo the placement with the old values and only
 * then store the new one. Angles are in radians.
 */
#include <QV/Base/AnsiString.h>
#include <QV/Base/Error.h>
#include <QV/Db/DbAbstractViewportData.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHatchScaleContextData.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/RWStream.h>
#include <QV/Ge/GeMatrix2d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiHatchPattern.h>

#include "Hatch/DbHatchImpl.h"
#include "SymbolTables/StandardNames.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

constexpr wchar_t kImperialFile[] = L"acad.pat";
constexpr wchar_t kMetricFile[] = L"acadiso.pat";
constexpr wchar_t kImperialSuffix[] = L"_eng";
constexpr wchar_t kMetricSuffix[] = L"_iso";
// Scales of this magnitude or less count as unusable: dividing by them would blow the lines up, so
// the code uses 1 instead or leaves the lines as they are.
constexpr double kLeastScale = 1e-10;
constexpr double kHalfPi = 1.5707963267948966;
// The status of a pattern that is not found, or of a pattern file that is
// not served.
constexpr auto kPatternNotFound = static_cast<QVDB::ErrorStatus>(306);

bool endsWith(const QVDB::String& text, const wchar_t* tail) {
  const std::wstring own(text.c_str());
  const std::wstring end(tail);
  return own.size() >= end.size() && own.compare(own.size() - end.size(), end.size(), end) == 0;
}

// The name without a final ",_I" or ",_O" of a name of four characters or
// more.
QVDB::String withoutStyleSuffix(const QVDB::String& name) {
  // The length test keeps a bare ",_I" whole, so stripping never leaves an empty name. "ANSI31,_O"
  // becomes "ANSI31".
  const std::wstring own(name.c_str());
  if (own.size() >= 4 && (endsWith(name, L",_I") || endsWith(name, L",_O")))
    return QVDB::String(own.substr(0, own.size() - 3).c_str());
  return name;
}

// The viewport whose coordinate system the pattern follows: the active one
// of the viewport table in model space, else the active layout's.
QVRxObject* activeViewport(QVDbDatabase* db) {
  if (db == nullptr)
    return nullptr;
  // An exception while opening the table, layout or viewport counts as having no viewport. Callers
  // then fall back to world axes or to the unconverted origin.
  try {
    QVDbObjectId id;
    if (db->getTILEMODE()) {
      if (auto* table = db->getViewportTableId().openObject<QVDbViewportTable>(QVDB::kForRead))
        id = table->getActiveViewportId();
    } else if (auto* layout = db->currentLayoutId().openObject<QVDbLayout>(QVDB::kForRead)) {
      id = layout->activeViewportId();
    }
    return id.openObject(QVDB::kForRead);
  } catch (const std::exception&) {
    return nullptr;
  }
}

const QVDbAbstractViewportData* viewportData(const QVRxObject* viewport) {
  if (viewport == nullptr)
    return nullptr;
  return dynamic_cast<const QVDbAbstractViewportData*>(viewport->queryX(QVDbAbstractViewportData::desc()));
}

// A library block as read: its patterns in the block's order under their
// keys (the name upper-cased and the key suffix), and whether the whole
// block could be read (the patterns before a fault are kept).
struct ReadLibrary {
  bool whole = false;
  std::vector<std::pair<QVDB::String, QVHatchPattern>> patterns;
};

// Layout after the size word: a 32-bit pattern count, then for each pattern a length byte, the
// name and a 32-bit line count. A line is five doubles (angle, base point, offset), a 32-bit dash
// count and the dashes. The reads must keep this order, since nothing in the block marks where a
// field starts.
ReadLibrary readLibrary(const unsigned char* block, const QVDB::String& suffix) {
  ReadLibrary read;
  std::int32_t size = 0;
  std::memcpy(&size, block, 4);
  // The size word does not count itself, and the body needs at least the four bytes of the pattern
  // count. A smaller or negative size gives an empty library that is not whole.
  if (size < 4)
    return read;
  QVDbMemoryStream memory(const_cast<unsigned char*>(block) + 4, static_cast<unsigned long>(size));
  QVDbRWStream stream(memory);
  try {
    const std::int32_t count = stream.ReadInt32();
    if (count < 1)
      return read;
    for (std::int32_t i = 0; i < count; ++i) {
      const unsigned length = stream.ReadUInt8();
      std::vector<char> bytes(length);
      if (length != 0)
        stream.GetBytes(bytes.data(), length);
      QVDB::String name(AnsiString(bytes.data(), length));
      name.makeUpper();
      QVHatchPattern lines;
      const std::int32_t lineCount = stream.ReadInt32();
      for (std::int32_t j = 0; j < lineCount; ++j) {
        QVHatchPatternLine line;
        line.angle = stream.ReadDouble();
        line.basePoint.x = stream.ReadDouble();
        line.basePoint.y = stream.ReadDouble();
        line.offset.x = stream.ReadDouble();
        line.offset.y = stream.ReadDouble();
        const std::int32_t dashes = stream.ReadInt32();
        for (std::int32_t k = 0; k < dashes; ++k)
          line.dashes.push_back(stream.ReadDouble());
        lines.push_back(line);
      }
      // A pattern is stored only once its last line is read, so an exception halfway drops that
      // pattern and keeps the earlier ones.
      read.patterns.emplace_back(name + suffix, std::move(lines));
    }
  } catch (const std::exception&) {
    return read;
  }
  read.whole = true;
  return read;
}

// A block is read once per process and suffix: the built-in ones never
// change, and every predefined look-up of every hatch asks for the whole
// block.
const ReadLibrary& libraryOf(const unsigned char* block, const QVDB::String& suffix) {
  // The lock is held through the parsing, so two threads never read the same block twice. The map
  // is never freed and its nodes do not move on insertion, so the returned reference stays valid
  // after the lock is released. A faulty read is kept as well and not tried again.
  static std::mutex guard;
  static auto* read = new std::map<std::pair<const unsigned char*, std::wstring>, ReadLibrary>;
  const std::lock_guard<std::mutex> lock(guard);
  const auto key = std::make_pair(block, std::wstring(suffix.c_str()));
  auto found = read->find(key);
  if (found == read->end())
    found = read->emplace(key, readLibrary(block, suffix)).first;
  return found->second;
}

}  // namespace

// ============================================================ placement

void applyScaleAndRotation(QVHatchPattern& lines, const QVGePoint2d& origin, double scale, double angle) {
  // The factors act from right to left: scale, turn, then move. With scale 2, a turn of 90 degrees
  // and origin (5,5), base point (1,0) goes to (2,0), (0,2) and finally (5,7).
  const QVGeMatrix2d matrix = QVGeMatrix2d::translation(origin.asVector()) * QVGeMatrix2d::rotation(angle) *
                              QVGeMatrix2d::scaling(scale);
  for (QVHatchPatternLine& line : lines) {
    line.angle += angle;
    // An unplaced offset is given in the line's own direction, so it is turned by the full line
    // angle, which must already include the added angle. For a line at 0 turned by 90 degrees at
    // scale 2, offset (0,1) becomes (-2,0).
    line.offset.rotateBy(line.angle);
    line.offset *= scale;
    line.basePoint.transformBy(matrix);
    for (double& dash : line.dashes)
      dash *= scale;
  }
}

// Takes the steps of applyScaleAndRotation back in reverse. The offset is turned back while
// line.angle still holds the placed angle; subtracting the turn first would leave the offset
// rotated by that turn. With scale 2, a turn of 90 degrees and origin (5,5), base point (5,7)
// returns to (1,0).
void QVDbHatchImpl::removeScaleAndRotation(double scale, double turn, const QVGePoint2d& origin) {
  const double used = std::fabs(scale) <= kLeastScale ? 1.0 : scale;
  const QVGeMatrix2d matrix = QVGeMatrix2d::scaling(1.0 / used) * QVGeMatrix2d::rotation(-turn) *
                              QVGeMatrix2d::translation(-origin.asVector());
  for (QVHatchPatternLine& line : patternLines) {
    line.offset.rotateBy(-line.angle);
    line.angle -= turn;
    line.offset /= used;
    line.basePoint.transformBy(matrix);
    for (double& dash : line.dashes)
      dash /= used;
  }
}

QVGePoint2d getOcsOriginPoint(const QVGePoint2d& origin, QVDbDatabase* database, const QVGeVector3d& normal) {
  const QVRxObject* viewport = activeViewport(database);
  const QVDbAbstractViewportData* data = viewportData(viewport);
  if (data == nullptr)
    return origin;
  QVGePoint3d ucsOrigin;
  QVGeVector3d xAxis;
  QVGeVector3d yAxis;
  data->getUcs(viewport, ucsOrigin, xAxis, yAxis);
  QVGeVector3d zAxis = xAxis.crossProduct(yAxis);
  // Parallel or zero axes give a zero cross product, which has no direction to normalize.
  if (zAxis.length() != 0.0)
    zAxis.normalize();
  QVGeMatrix3d ucs;
  ucs.setCoordSystem(ucsOrigin, xAxis, yAxis, zAxis);
  // The origin is read as UCS coordinates with the viewport's elevation as z, taken to world and
  // then into the hatch plane, where z is dropped. With world axes, a UCS origin of (10,0,0), zero
  // elevation and a normal along z, (1,2) becomes (11,2).
  QVGePoint3d point(origin.x, origin.y, data->elevation(viewport));
  point.transformBy(QVGeMatrix3d::worldToPlane(normal) * ucs);
  return QVGePoint2d(point.x, point.y);
}

void QVDbHatchImpl::placeContextPattern(QVDbHatchScaleContextData* data) const {
  double scale = 1.0;
  // A context without a usable scale shows the lines as the hatch has them.
  if (data->getScale(scale) != QVDB::eOk || std::fabs(scale) <= kLeastScale)
    scale = 1.0;
  const QVGePoint2d centre = getOcsOriginPoint(originPoint(), database(), normal);
  const QVGeMatrix2d matrix = QVGeMatrix2d::scaling(1.0 / scale, centre);
  // Works on a copy, so the hatch's own lines keep their placement. At a scale of 0.5 the factor
  // is 2, and a base point 3 units from the centre ends up 6 units away.
  QVHatchPattern lines = patternLines;
  for (QVHatchPatternLine& line : lines)
    line.transformBy(matrix);
  data->setHatchPattern(lines);
  data->setEvaluateHatch(true);
}

// Must run after patternLines is placed, since the contexts derive their lines from it. Context
// data of other kinds in the two collections is skipped.
void QVDbHatchImpl::propagateContextPattern() {
  QVDbObjectContextDataManager* contexts = contextDataManager();
  if (contexts == nullptr)
    return;
  for (const wchar_t* collection :
       {QVDB::StandardNames::kAnnotationScales, QVDB::StandardNames::kAnnotationScaleViewCollection})
    for (QVDbObjectContextDataIterator it(contexts->getSubManager(collection)); !it.done(); it.next())
      if (auto* data = dynamic_cast<QVDbHatchScaleContextData*>(it.contextData()))
        placeContextPattern(data);
}

// ============================================================ names

QVDB::ErrorStatus QVDbHatchImpl::parsePatternName(const wchar_t* name, QVDbHatch::HatchPatternType type,
                                                  bool& ignore, bool& outer, bool& solid, QVDB::String& bare) {
  // An empty or null name succeeds with the flags false and leaves bare untouched. Solid names are
  // accepted only for the predefined type; for other types the call fails with solid already set
  // and bare unchanged.
  ignore = outer = solid = false;
  const QVDB::String text(name != nullptr ? name : L"");
  if (text.isEmpty())
    return QVDB::eOk;
  QVDB::String own = text;
  if (std::wstring(text.c_str()).size() >= 4) {
    ignore = endsWith(text, L",_I");
    outer = endsWith(text, L",_O");
    if (ignore || outer)
      own = withoutStyleSuffix(text);
  }
  solid = own == QVDB::String(L"SOLID") || own == QVDB::String(L"_SOLID");
  if (type == QVDbHatch::kPatternPredefined || !solid) {
    bare = own;
    return QVDB::eOk;
  }
  return QVDB::eInvalidInput;
}

// ============================================================ libraries

QVDB::ErrorStatus QVDbHatchImpl::loadInternalPat(const unsigned char* block, const QVDB::String&,
                                                 const QVDB::String& suffix) {
  const ReadLibrary& library = libraryOf(block, suffix);
  // Keys already in the cache are kept, so the first of two equal names wins and a repeated load
  // copies no patterns. The status tells only whether the block was whole; patterns read before a
  // fault are added even when it reports failure.
  for (const auto& [key, lines] : library.patterns) {
    const auto at = patternCache.lower_bound(key);
    if (at == patternCache.end() || at->first != key)
      patternCache.emplace_hint(at, key, lines);
  }
  return library.whole ? QVDB::eOk : kPatternNotFound;
}

QVDB::ErrorStatus QVDbHatchImpl::loadPattern(const QVDB::String& file, const QVDB::String& name,
                                             const QVDB::String& suffix) {
  // Only the built-in libraries are served: a name from a drawing never
  // becomes a path.
  if (file == QVDB::String(kImperialFile))
    return loadInternalPat(QVHatchLibraries::imperial(), name, suffix);
  if (file == QVDB::String(kMetricFile))
    return loadInternalPat(QVHatchLibraries::metric(), name, suffix);
  return kPatternNotFound;
}

QVDB::ErrorStatus QVDbHatchImpl::retrievePattern(QVDbHatch::HatchPatternType type, const QVDB::String& name,
                                                 int measurement, QVHatchPattern& lines) {
  QVDB::String file;
  QVDB::String suffix;
  switch (type) {
    case QVDbHatch::kPatternUserDefined:
      return QVDB::eInvalidInput;
    case QVDbHatch::kPatternPredefined:
      // The suffix keeps both libraries apart in one cache: "ANSI31" is looked up as "ANSI31_eng"
      // when measurement is 0 and as "ANSI31_iso" otherwise. The load status is ignored because a
      // partly read library may still hold the wanted pattern.
      file = measurement == 0 ? kImperialFile : kMetricFile;
      suffix = measurement == 0 ? kImperialSuffix : kMetricSuffix;
      loadPattern(file, QVDB::String(L"*"), suffix);
      break;
    default:
      file = name + L".pat";
      break;
  }
  const QVDB::String key = name + suffix;
  auto found = patternCache.find(key);
  if (found == patternCache.end() && type == QVDbHatch::kPatternCustom) {
    const QVDB::ErrorStatus status = loadPattern(file, name, QVDB::String());
    if (status != QVDB::eOk)
      return status;
    found = patternCache.find(key);
  }
  // On failure the caller's lines stay as they were, so an empty pattern passed in stays empty and
  // shows that nothing was found.
  if (found == patternCache.end())
    return kPatternNotFound;
  lines = found->second;
  return QVDB::eOk;
}

// ============================================================ evaluation

QVDbDatabase* QVDbHatchImpl::patternDatabase() const {
  // A hatch outside a database takes its measurement from the working database, which may itself
  // be null.
  if (QVDbDatabase* db = database())
    return db;
  QVDbHostApplicationServices* services = qvdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

// Measures from the UCS x axis to the x axis of the plane that the UCS normal defines. Without a
// viewport both are world x and the result is 0. A UCS turned by 30 degrees about world z gives
// the equivalent of -30, so subtracting it turns the pattern by +30 along with the UCS.
double QVDbHatchImpl::ucsAngle() const {
  QVGeVector3d xAxis = QVGeVector3d::kXAxis;
  QVGeVector3d zAxis = QVGeVector3d::kZAxis;
  const QVRxObject* viewport = activeViewport(database());
  if (const QVDbAbstractViewportData* data = viewportData(viewport)) {
    QVGePoint3d origin;
    QVGeVector3d yAxis;
    data->getUcs(viewport, origin, xAxis, yAxis);
    zAxis = xAxis.crossProduct(yAxis);
    if (zAxis.length() == 0.0)
      zAxis = QVGeVector3d::kZAxis;
    else
      zAxis.normalize();
  }
  QVGeVector3d worldX = QVGeVector3d::kXAxis;
  worldX.transformBy(QVGeMatrix3d::planeToWorld(zAxis));
  return xAxis.angleTo(worldX, zAxis);
}

const QVHatchPattern& QVDbHatchImpl::getHatchPattern(bool force, const QVHatchPattern& custom) {
  // Unforced calls reuse the placed lines, and an unusable scale is not worth an evaluation.
  if (!force && (!patternLines.isEmpty() || std::fabs(patternScale) <= kLeastScale))
    return patternLines;
  const double turn = ucsAngle();
  QVHatchPattern lines;
  if (patternType == QVDbHatch::kPatternUserDefined) {
    QVHatchPatternLine line;
    line.offset.set(0.0, 1.0);
    lines.push_back(line);
    if (patternDouble) {
      line.angle = kHalfPi;
      lines.push_back(line);
    }
  } else if (patternType == QVDbHatch::kPatternCustom && !custom.isEmpty()) {
    lines = custom;
  } else {
    QVDbDatabase* db = patternDatabase();
    if (db == nullptr)
      throw QVError(QVDB::eNoDatabase);
    retrievePattern(static_cast<QVDbHatch::HatchPatternType>(patternType), withoutStyleSuffix(patternName),
                    static_cast<int>(db->getMEASUREMENT()), lines);
  }
  // When nothing was found, patternLines is left exactly as it was. setPattern and
  // reevaluateKeepingLines both rely on this to recognize a failed look-up.
  if (!lines.isEmpty()) {
    patternLines = lines;
    applyScaleAndRotation(patternLines, originPoint(), patternScale, angle - turn);
    propagateContextPattern();
  }
  return patternLines;
}

QVDB::ErrorStatus QVDbHatchImpl::setPattern(QVDbHatch::HatchPatternType type, const wchar_t* name,
                                            const QVGiHatchPattern& given) {
  bool ignore = false;
  bool outer = false;
  bool solid = false;
  QVDB::String bare;
  const QVDB::ErrorStatus parsed = parsePatternName(name, type, ignore, outer, solid, bare);
  if (parsed != QVDB::eOk)
    return parsed;
  if (ignore)
    hatchStyle = QVDbHatch::kStyleIgnore;
  if (outer)
    hatchStyle = QVDbHatch::kStyleOuter;
  // Switching to a solid fill needs closed loops, so this runs before type, name and lines are
  // changed.
  if (!solidFill && solid) {
    const QVDB::ErrorStatus closed = tryCloseLoops();
    if (closed != QVDB::eOk)
      return closed;
  }
  // The name is stored with its style suffix; getHatchPattern strips the suffix when it looks the
  // pattern up.
  const QVDB::String asPassed(name != nullptr ? name : L"");
  if (type == patternType && asPassed == patternName && solid == solidFill && !reevaluatePattern)
    return QVDB::eOk;
  reevaluatePattern = false;
  const std::int32_t oldType = patternType;
  const QVDB::String oldName = patternName;
  const bool oldSolid = solidFill;
  const QVHatchPattern oldLines = patternLines;
  patternType = type;
  patternName = asPassed;
  solidFill = solid;
  // Must be emptied before the evaluation, or the old lines would pass for a successful look-up
  // below. A solid fill simply keeps no lines.
  patternLines.clear();
  if (solid)
    return QVDB::eOk;
  QVHatchPattern custom;
  for (const QVGiHatchPatternDefinition& definition : given.patternLines())
    custom.push_back(QVHatchPatternLine(definition));
  getHatchPattern(true, custom);
  if (patternLines.isEmpty()) {
    patternType = oldType;
    patternName = oldName;
    solidFill = oldSolid;
    patternLines = oldLines;
    return QVDB::eInvalidInput;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbHatchImpl::setPatternScale(double scale) {
  if (scale == patternScale)
    return QVDB::eOk;
  // Needs the old scale, so it must come before the assignment.
  removeScaleAndRotation(patternScale, angle, originPoint());
  patternScale = scale;
  reevaluateKeepingLines();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbHatchImpl::setPatternAngle(double value) {
  if (value == angle)
    return QVDB::eOk;
  // Likewise needs the old angle, with which the present lines were turned.
  removeScaleAndRotation(patternScale, angle, originPoint());
  angle = value;
  reevaluateKeepingLines();
  return QVDB::eOk;
}

void QVDbHatchImpl::reevaluateKeepingLines() {
  // Lines no library knows (a custom pattern given by the caller or read
  // from a file) are placed again from their unplaced form.
  const QVHatchPattern unplaced = patternLines;
  // User-defined and library lines are rebuilt here already placed. With no custom lines passed
  // and no library match, patternLines keeps its unplaced form.
  getHatchPattern(true, QVHatchPattern());
  if (!unplaced.isEmpty() && patternLines.size() == unplaced.size() && sameLines(patternLines, unplaced)) {
    const double turn = ucsAngle();
    applyScaleAndRotation(patternLines, originPoint(), patternScale, angle - turn);
    propagateContextPattern();
  }
}

// Compares exactly, without a tolerance, because it looks for lines that the evaluation left
// untouched, not for lines that are merely close.
bool QVDbHatchImpl::sameLines(const QVHatchPattern& a, const QVHatchPattern& b) {
  if (a.size() != b.size())
    return false;
  for (unsigned i = 0; i < a.size(); ++i) {
    if (a[i].angle != b[i].angle || a[i].basePoint.x != b[i].basePoint.x || a[i].basePoint.y != b[i].basePoint.y ||
        a[i].offset.x != b[i].offset.x || a[i].offset.y != b[i].offset.y || a[i].dashes.size() != b[i].dashes.size())
      return false;
    for (unsigned j = 0; j < a[i].dashes.size(); ++j)
      if (a[i].dashes[j] != b[i].dashes[j])
        return false;
  }
  return true;
}
