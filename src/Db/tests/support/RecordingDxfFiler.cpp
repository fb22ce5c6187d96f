/*
 * Writes append groups to m_items, and reads replay a list of the same shape through m_position,
 * which indexes the next group to consume. A reader first consumes a group with nextItem, nextRb
 * or AtSubclassData, then the typed reads take their value from the group just before m_position.
 * The atEOF, atExtendedData and atEndOfObject tests only look ahead, while atEmbeddedObjectStart
 * and AtSubclassData step over what they match. The kind string of a group picks the field that
 * describe prints, and those printed lines are what itemsFrom searches.
 */
#include "support/RecordingDxfFiler.h"

#include <QV/Base/DxfCode.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace qvtest {
namespace {

// Seventeen significant digits tell any two different doubles apart, so a changed last bit shows
// in the line: 1.5 prints as 1.5, but 0.1 as 0.10000000000000001.
std::string number(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17G", value);
  return buffer;
}

// Upper case without leading zeros, so handle 26 gives 1A; a 64-bit handle needs at most 16 digits
// and the terminator.
std::string hexHandle(std::uint64_t handle) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(handle));
  return buffer;
}

// A read loop that runs until atEOF stops in front of these groups and leaves them unread, so the
// next subclass can still match its 100 with AtSubclassData.
bool endsSubclassData(int code) { return code == 0 || code == 100 || code == 101 || code == 1001; }

}  // namespace

DxfItem DxfItem::ofText(int code, const QVDB::String& text) {
  DxfItem item;
  item.code = code;
  item.kind = "String";
  item.text = text;
  return item;
}

// All integer kinds and Bool share the one integer field; kind changes the printed line, not what
// the typed reads return.
DxfItem DxfItem::ofInt(int code, long value, const char* kind) {
  DxfItem item;
  item.code = code;
  item.kind = kind;
  item.integer = value;
  return item;
}

DxfItem DxfItem::ofDouble(int code, double value) {
  DxfItem item;
  item.code = code;
  item.kind = "Double";
  item.value[0] = value;
  return item;
}

DxfItem DxfItem::ofId(int code, const QVDbObjectId& id) {
  DxfItem item;
  item.code = code;
  item.kind = "ObjectId";
  item.id = id;
  return item;
}

// The kind decides which field is printed, and one that no branch names falls through to the
// integer: a true Bool under code 290 gives "290 Bool 1". Callers compare these lines as exact
// text, so a change of spacing or spelling here also changes what itemsFrom finds.
std::string describe(const DxfItem& item) {
  std::string line = std::to_string(item.code) + " " + item.kind + " ";
  // Only the floating-point branches append this, and the default precision leaves no trace in the
  // line.
  const std::string precision =
      item.precision == QVDbDxfFiler::kDefaultPrecision ? "" : " p" + std::to_string(item.precision);
  if (item.kind == "String" || item.kind == "Name")
    return line + Log::wconv(item.text.c_str());
  if (item.kind == "ObjectId")
    return line + (item.id.isNull() ? std::string("null") : hexHandle(item.id.handle()));
  if (item.kind == "Handle")
    return line + hexHandle(static_cast<std::uint64_t>(item.integer));
  if (item.kind == "Double" || item.kind == "Angle")
    return line + number(item.value[0]) + precision;
  if (item.kind == "Point2d" || item.kind == "Vector2d")
    return line + number(item.value[0]) + "," + number(item.value[1]) + precision;
  if (item.kind == "Point3d" || item.kind == "Vector3d" || item.kind == "Scale3d")
    return line + number(item.value[0]) + "," + number(item.value[1]) + "," + number(item.value[2]) + precision;
  if (item.kind == "BinaryChunk") {
    std::string text;
    for (unsigned char b : item.bytes) {
      char hex[4];
      // Two digits for each byte and no separator: the bytes 1 and 255 give 01FF.
      std::snprintf(hex, sizeof hex, "%02X", b);
      text += hex;
    }
    return line + text;
  }
  // These groups carry no value, so the line is built afresh to avoid the trailing space that the
  // common prefix ends with.
  if (item.kind == "XDataStart" || item.kind == "EmbeddedObjectStart")
    return std::to_string(item.code) + " " + item.kind;
  return line + std::to_string(item.integer);
}

QVDB::ErrorStatus RecordingDxfFiler::dwgVersion(QVDB::AcDbDwgVersion& version,
                                      QVDB::MaintenanceReleaseVersion& maintenance) const {
  m_version.report(*this, version, maintenance);
  return QVDB::eOk;
}

std::vector<std::string> RecordingDxfFiler::lines() const {
  std::vector<std::string> result;
  for (const DxfItem& item : m_items)
    result.push_back(describe(item));
  return result;
}

// The groups stay, so they can be replayed from the start; clearing m_hasCurrent makes a value
// read throw until a group is consumed again.
QVDB::ErrorStatus RecordingDxfFiler::rewindFiler() {
  m_position = 0;
  m_hasCurrent = false;
  return QVDB::eOk;
}

// Keeps the status for filerStatus and drops the message, then hands the same status back so that
// a caller can return the call directly.
QVDB::ErrorStatus RecordingDxfFiler::setError(QVDB::ErrorStatus status, const wchar_t*, ...) {
  m_status = status;
  return status;
}

QVDB::ErrorStatus RecordingDxfFiler::setError(const wchar_t*, ...) { return m_status; }

// Offsets count groups, not bytes: with five groups, -2 from the end gives position 3 and leaves
// two to read.
QVDB::ErrorStatus RecordingDxfFiler::seek(long offset, QVDB::SeekType origin) {
  long base = 0;
  if (origin == QVDB::kSeekFromCurrent)
    base = static_cast<long>(m_position);
  else if (origin == QVDB::kSeekFromEnd)
    base = static_cast<long>(m_items.size());
  const long target = base + offset;
  // The position just past the last group is allowed, since that is where reading ends; a refused
  // target leaves the position as it was.
  if (target < 0 || target > static_cast<long>(m_items.size()))
    return QVDB::eInvalidInput;
  m_position = static_cast<size_t>(target);
  return QVDB::eOk;
}

// Throwing makes an object that files result buffers this way fail at once, rather than lose the
// data silently.
QVDB::ErrorStatus RecordingDxfFiler::readResBuf(resbuf*) { throw std::runtime_error("result buffers are not recorded"); }
QVDB::ErrorStatus RecordingDxfFiler::writeResBuf(const resbuf&) {
  throw std::runtime_error("result buffers are not recorded");
}

// The code 1001 is what makes atExtendedData answer true here on replay, and atEOF end the
// subclass before it.
QVDB::ErrorStatus RecordingDxfFiler::writeXDataStart() {
  DxfItem item;
  item.code = 1001;
  item.kind = "XDataStart";
  put(item);
  return QVDB::eOk;
}

// The next nextItem returns the same group again; at the start there is nothing to give back and
// the call does nothing.
void RecordingDxfFiler::pushBackItem() {
  if (m_position > 0)
    --m_position;
}

// The bounds test must come first, as it keeps the index valid when all groups are consumed.
// Nothing moves, so repeated calls agree.
bool RecordingDxfFiler::atEOF() { return m_position >= m_items.size() || endsSubclassData(m_items[m_position].code); }

bool RecordingDxfFiler::atExtendedData() { return m_position < m_items.size() && m_items[m_position].code == 1001; }

// Unlike atEOF, this passes over the 100, 101 and 1001 markers: only a group 0 or the end of the
// list counts.
bool RecordingDxfFiler::atEndOfObject() { return m_position >= m_items.size() || m_items[m_position].code == 0; }

// As the ASCII filer does, a start that answers true is taken.
bool RecordingDxfFiler::atEmbeddedObjectStart() {
  if (m_position >= m_items.size() || m_items[m_position].code != 101)
    return false;
  ++m_position;
  // The start marker has no value to read, so a typed read throws until nextItem consumes the
  // first group after it.
  m_hasCurrent = false;
  return true;
}

// Running out throws instead of returning some code, so a reader that does not test atEOF first
// cannot loop on past the end.
int RecordingDxfFiler::nextItem() {
  if (m_position >= m_items.size())
    throw std::runtime_error("read past the recorded groups");
  m_hasCurrent = true;
  // Returns the code and moves past the group in one step, which is why current() looks one place
  // back.
  return m_items[m_position++].code;
}

QVDB::ErrorStatus RecordingDxfFiler::nextRb(resbuf* rb) {
  // Must run before current(), which then refers to the group just consumed; at the end of the
  // list its exception passes through.
  const int code = nextItem();
  const DxfItem& item = current();
  rb->restype = code;
  // The type comes from the group's code, not from the recorded kind, so a value written with
  // WriteInt32 under a code of type Integer16 is narrowed to a short.
  switch (QVDxfCode::GetType(code)) {
    case QVDxfCode::Name:
    case QVDxfCode::String:
    case QVDxfCode::LayerName:
    case QVDxfCode::Handle:
      ResBufHelper::setString(rb, item.text);
      break;
    case QVDxfCode::Bool:
      ResBufHelper::setBool(rb, item.integer != 0);
      break;
    case QVDxfCode::Integer8:
      ResBufHelper::setInt8(rb, static_cast<signed char>(item.integer));
      break;
    case QVDxfCode::Integer16:
      ResBufHelper::setInt16(rb, static_cast<short>(item.integer));
      break;
    case QVDxfCode::Integer32:
      ResBufHelper::setInt32(rb, static_cast<int>(item.integer));
      break;
    case QVDxfCode::Integer64:
      ResBufHelper::setInt64(rb, item.integer);
      break;
    case QVDxfCode::Double:
    case QVDxfCode::Angle:
      ResBufHelper::setDouble(rb, item.value[0]);
      break;
    case QVDxfCode::Point:
      // A point always gets three coordinates; for a group recorded as Point2d, z is the 0.0 that
      // putDoubles stored.
      ResBufHelper::set3DPoint(rb, QVGePoint3d(item.value[0], item.value[1], item.value[2]));
      break;
    case QVDxfCode::BinaryChunk:
      ResBufHelper::setBinaryData(rb, item.bytes);
      break;
    case QVDxfCode::ObjectId:
    case QVDxfCode::SoftPointerId:
    case QVDxfCode::HardPointerId:
    case QVDxfCode::SoftOwnershipId:
    case QVDxfCode::HardOwnershipId:
      // A null id becomes a default handle without asking the id for one.
      ResBufHelper::setHandle(rb, item.id.isNull() ? QVDbHandle() : item.id.handle());
      break;
    default:
      break;
  }
  return QVDB::eOk;
}

// After two groups are consumed m_position is 2 and this gives index 1. The test for 0 is needed
// besides the flag, because pushBackItem can return to the start with the flag still set, and 0 -
// 1 would wrap in size_t.
const DxfItem& RecordingDxfFiler::current() const {
  if (!m_hasCurrent || m_position == 0)
    throw std::runtime_error("a value read before nextItem");
  return m_items[m_position - 1];
}

// The typed reads do not compare the recorded kind with the type asked for: ReadDouble on an
// integer group gives 0.0, the field's default. Narrow reads cut the stored integer down, so
// ReadUInt8 on 300 gives 44. None of them moves the position, so a value can be read repeatedly.
QVDB::String RecordingDxfFiler::ReadString() { return current().text; }
bool RecordingDxfFiler::ReadBool() { return current().integer != 0; }
signed char RecordingDxfFiler::ReadInt8() { return static_cast<signed char>(current().integer); }
short RecordingDxfFiler::ReadInt16() { return static_cast<short>(current().integer); }
int RecordingDxfFiler::ReadInt32() { return static_cast<int>(current().integer); }
std::int64_t RecordingDxfFiler::ReadInt64() { return current().integer; }
unsigned char RecordingDxfFiler::ReadUInt8() { return static_cast<unsigned char>(current().integer); }
unsigned short RecordingDxfFiler::ReadUInt16() { return static_cast<unsigned short>(current().integer); }
unsigned RecordingDxfFiler::ReadUInt32() { return static_cast<unsigned>(current().integer); }
std::uint64_t RecordingDxfFiler::ReadUInt64() { return static_cast<std::uint64_t>(current().integer); }
QVDbHandle RecordingDxfFiler::ReadHandle() { return QVDbHandle(current().integer); }
QVDbObjectId RecordingDxfFiler::ReadObjectId() { return current().id; }
double RecordingDxfFiler::ReadAngle() { return current().value[0]; }
double RecordingDxfFiler::ReadDouble() { return current().value[0]; }
void RecordingDxfFiler::ReadBinaryChunk(QVDB::BinaryData& data) { data = current().bytes; }

void RecordingDxfFiler::ReadPoint2d(QVGePoint2d& value) {
  value.set(current().value[0], current().value[1]);
}
void RecordingDxfFiler::ReadPoint3d(QVGePoint3d& value) {
  value.set(current().value[0], current().value[1], current().value[2]);
}
void RecordingDxfFiler::ReadVector2d(QVGeVector2d& value) {
  value = QVGeVector2d(current().value[0], current().value[1]);
}
void RecordingDxfFiler::ReadVector3d(QVGeVector3d& value) {
  value = QVGeVector3d(current().value[0], current().value[1], current().value[2]);
}
void RecordingDxfFiler::ReadScale3d(QVGeScale3d& value) {
  value = QVGeScale3d(current().value[0], current().value[1], current().value[2]);
}

// Both the code and the name must match; otherwise nothing is consumed and the caller can try
// another name.
bool RecordingDxfFiler::AtSubclassData(const QVDB::String& name) {
  if (m_position >= m_items.size() || m_items[m_position].code != 100 || m_items[m_position].text != name)
    return false;
  ++m_position;
  // The marker becomes the current group, so ReadString right after it gives the subclass name.
  m_hasCurrent = true;
  return true;
}

void RecordingDxfFiler::WriteName(int code, const QVDB::String& value) {
  DxfItem item = DxfItem::ofText(code, value);
  // Names share the text field with strings; only the kind differs, which keeps WriteName and
  // WriteString apart in the lines.
  item.kind = "Name";
  put(item);
}
void RecordingDxfFiler::WriteString(int code, const QVDB::String& value) { put(DxfItem::ofText(code, value)); }
void RecordingDxfFiler::WriteBool(int code, bool value) { put(DxfItem::ofInt(code, value ? 1 : 0, "Bool")); }
void RecordingDxfFiler::WriteInt8(int code, signed char value) { put(DxfItem::ofInt(code, value, "Int8")); }
void RecordingDxfFiler::WriteUInt8(int code, unsigned char value) { put(DxfItem::ofInt(code, value, "UInt8")); }
void RecordingDxfFiler::WriteInt16(int code, short value) { put(DxfItem::ofInt(code, value, "Int16")); }
void RecordingDxfFiler::WriteUInt16(int code, unsigned short value) { put(DxfItem::ofInt(code, value, "UInt16")); }
void RecordingDxfFiler::WriteInt32(int code, int value) { put(DxfItem::ofInt(code, value, "Int32")); }
void RecordingDxfFiler::WriteUInt32(int code, unsigned value) { put(DxfItem::ofInt(code, value, "UInt32")); }
void RecordingDxfFiler::WriteInt64(int code, long value) { put(DxfItem::ofInt(code, value, "Int64")); }
void RecordingDxfFiler::WriteUInt64(int code, unsigned long value) {
  put(DxfItem::ofInt(code, static_cast<long>(value), "UInt64"));
}
void RecordingDxfFiler::WriteHandle(int code, QVDbHandle value) {
  put(DxfItem::ofInt(code, static_cast<long>(static_cast<std::uint64_t>(value)), "Handle"));
}
void RecordingDxfFiler::WriteObjectId(int code, QVDbObjectId value) { put(DxfItem::ofId(code, value)); }

// Unused coordinates are passed as 0.0. The precision is kept beside the value and rounds nothing:
// 0.125 written under code 40 with precision 2 prints as "40 Double 0.125 p2" and reads back as
// 0.125.
void RecordingDxfFiler::putDoubles(int code, const char* kind, double x, double y, double z, int precision) {
  DxfItem item;
  item.code = code;
  item.kind = kind;
  item.value[0] = x;
  item.value[1] = y;
  item.value[2] = z;
  item.precision = precision;
  put(item);
}

void RecordingDxfFiler::WriteAngle(int code, double value, int precision) {
  putDoubles(code, "Angle", value, 0.0, 0.0, precision);
}
void RecordingDxfFiler::WriteDouble(int code, double value, int precision) {
  putDoubles(code, "Double", value, 0.0, 0.0, precision);
}
void RecordingDxfFiler::WritePoint2d(int code, const QVGePoint2d& value, int precision) {
  putDoubles(code, "Point2d", value.x, value.y, 0.0, precision);
}
void RecordingDxfFiler::WritePoint3d(int code, const QVGePoint3d& value, int precision) {
  putDoubles(code, "Point3d", value.x, value.y, value.z, precision);
}
void RecordingDxfFiler::WriteVector2d(int code, const QVGeVector2d& value, int precision) {
  putDoubles(code, "Vector2d", value.x, value.y, 0.0, precision);
}
void RecordingDxfFiler::WriteVector3d(int code, const QVGeVector3d& value, int precision) {
  putDoubles(code, "Vector3d", value.x, value.y, value.z, precision);
}
void RecordingDxfFiler::WriteScale3d(int code, const QVGeScale3d& value, int precision) {
  putDoubles(code, "Scale3d", value.sx, value.sy, value.sz, precision);
}

// Copies the bytes, so the caller's buffer need not outlive the call; a size of 0 records a group
// without bytes and never touches data.
void RecordingDxfFiler::WriteBinaryChunk(int code, const unsigned char* data, unsigned size) {
  DxfItem item;
  item.code = code;
  item.kind = "BinaryChunk";
  for (unsigned i = 0; i < size; ++i)
    item.bytes.push_back(data[i]);
  put(item);
}

void RecordingDxfFiler::WriteEmbeddedObjectStart() {
  DxfItem item;
  item.code = 101;
  item.kind = "EmbeddedObjectStart";
  put(item);
}

// The lines stand in the same order as the items, so an index into one serves for the other. Of
// several equal lines the first counts.
std::vector<DxfItem> itemsFrom(const RecordingDxfFiler& writer, const std::string& line, bool withLine) {
  const std::vector<std::string> lines = writer.lines();
  const auto at = std::find(lines.begin(), lines.end(), line);
  if (at == lines.end())
    return {};
  // For a match at index 3 the copy starts at 3 with the line and at 4 without it; if the match is
  // the last group and is left out, the result is empty.
  const auto skip = (at - lines.begin()) + (withLine ? 0 : 1);
  return std::vector<DxfItem>(writer.items().begin() + skip, writer.items().end());
}

}  // namespace qvtest
