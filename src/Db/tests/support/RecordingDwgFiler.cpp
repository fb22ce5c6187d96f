/*
 * Stores filer calls as a list of typed items instead of a packed bit stream, so that a test can
 * compare what was written and read it back. Writers build a DwgItem and pass it to put(); readers
 * go through take(), which demands that the next item has the kind asked for and throws otherwise.
 * Reads must therefore follow the writes in order and in kind. Reading, seeking and bitsLeft()
 * share m_position, which counts items, not bytes.
 */
#include "support/RecordingDwgFiler.h"

#include <QV/Logger/Log.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace qvtest {
namespace {

// Indexed directly by DwgItem::Kind, so the names must stay in the order of that enumeration, and
// a new kind needs its name at the same place.
const char* const kKindNames[] = {
    "Bool",     "Int8",     "UInt8",           "Int16",           "Int32",         "Int64",         "Double",
    "Point2d",  "Point3d",  "Vector2d",        "Vector3d",        "Scale3d",       "String",        "Bytes",
    "HardOwnershipId", "SoftOwnershipId", "HardPointerId", "SoftPointerId", "Handle",
};

// Seventeen significant digits tell any two different finite doubles apart, so lines differ
// whenever the values do. The price is that 0.1 prints as 0.10000000000000001.
std::string number(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17G", value);
  return buffer;
}

// Upper-case hexadecimal without leading zeros: 255 gives "FF" and 0 gives "0". The cast matches
// the argument to %llX, whatever type std::uint64_t is on the platform.
std::string hexHandle(std::uint64_t handle) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(handle));
  return buffer;
}

}  // namespace

DwgItem DwgItem::ofInt(Kind kind, std::int64_t value) {
  DwgItem item;
  item.kind = kind;
  item.integer = value;
  return item;
}

DwgItem DwgItem::ofDoubles(Kind kind, double x, double y, double z) {
  DwgItem item;
  item.kind = kind;
  item.value[0] = x;
  item.value[1] = y;
  item.value[2] = z;
  return item;
}

// Keeps the id itself, not its handle, so a read returns an equal id without a lookup in a
// database.
DwgItem DwgItem::ofId(Kind kind, const QVDbObjectId& id) {
  DwgItem item;
  item.kind = kind;
  item.id = id;
  return item;
}

DwgItem DwgItem::ofText(const QVDB::String& text) {
  DwgItem item;
  item.kind = String;
  item.text = text;
  return item;
}

// Gives the kind's name, a space and the value, for example "Int16 -5" or "Point2d 1,2.5". Tests
// may compare these lines as text, so a change of format here can break their expectations.
std::string describe(const DwgItem& item) {
  std::string line = kKindNames[item.kind];
  line += ' ';
  switch (item.kind) {
    case DwgItem::Double:
      return line + number(item.value[0]);
    case DwgItem::Point2d:
    case DwgItem::Vector2d:
      return line + number(item.value[0]) + "," + number(item.value[1]);
    case DwgItem::Point3d:
    case DwgItem::Vector3d:
    case DwgItem::Scale3d:
      return line + number(item.value[0]) + "," + number(item.value[1]) + "," + number(item.value[2]);
    case DwgItem::String:
      return line + Log::wconv(item.text.c_str());
    // Two digits per byte with single spaces between, so the bytes 10 and 255 give "Bytes 0A FF".
    // An empty block leaves just the name and its trailing space.
    case DwgItem::Bytes: {
      std::string text;
      for (unsigned char b : item.bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", b);
        text += text.empty() ? hex : std::string(" ") + hex;
      }
      return line + text;
    }
    case DwgItem::HardOwnershipId:
    case DwgItem::SoftOwnershipId:
    case DwgItem::HardPointerId:
    case DwgItem::SoftPointerId:
      // A null id prints as the word "null", which cannot be confused with a hexadecimal handle.
      return line + (item.id.isNull() ? std::string("null") : hexHandle(item.id.handle()));
    case DwgItem::Handle:
      return line + hexHandle(static_cast<std::uint64_t>(item.integer));
    default:
      return line + std::to_string(item.integer);
  }
}

QVDB::ErrorStatus RecordingDwgFiler::dwgVersion(QVDB::AcDbDwgVersion& version,
                                      QVDB::MaintenanceReleaseVersion& maintenance) const {
  m_version.report(*this, version, maintenance);
  return QVDB::eOk;
}

std::vector<std::string> RecordingDwgFiler::lines() const {
  std::vector<std::string> result;
  for (const DwgItem& item : m_items)
    result.push_back(describe(item));
  return result;
}

// Each successful take() of the kind adds one, so an item read again after a seek counts twice,
// and a read that failed in take() does not count.
int RecordingDwgFiler::readCount(DwgItem::Kind kind) const { return m_reads[kind]; }

// Offsets are in items. With 5 items, an offset of -2 from the end leads to item 3. An origin
// other than current or end counts from the start.
QVDB::ErrorStatus RecordingDwgFiler::seek(long offset, QVDB::SeekType origin) {
  long base = 0;
  if (origin == QVDB::kSeekFromCurrent)
    base = static_cast<long>(m_position);
  else if (origin == QVDB::kSeekFromEnd)
    base = static_cast<long>(m_items.size());
  const long target = base + offset;
  // A target equal to the item count is allowed: it is the end position, where the next read
  // throws. A refused seek leaves the position as it was.
  if (target < 0 || target > static_cast<long>(m_items.size()))
    return QVDB::eInvalidInput;
  m_position = static_cast<size_t>(target);
  return QVDB::eOk;
}

// Adds up a nominal size for each item from the current position to the end; nothing is really
// packed. A Bool, an Int16 and a two-character string left over give 1 + 16 + (16 + 32) = 65. Ids
// and handles fall to the default and count a flat 72 each. At the end the result is 0.
std::uint64_t RecordingDwgFiler::bitsLeft() const {
  std::uint64_t bits = 0;
  for (size_t i = m_position; i < m_items.size(); ++i) {
    const DwgItem& item = m_items[i];
    switch (item.kind) {
      case DwgItem::Bool: bits += 1; break;
      case DwgItem::Int8:
      case DwgItem::UInt8: bits += 8; break;
      case DwgItem::Int16: bits += 16; break;
      case DwgItem::Int32: bits += 32; break;
      case DwgItem::Int64:
      case DwgItem::Double: bits += 64; break;
      case DwgItem::Point2d:
      case DwgItem::Vector2d: bits += 128; break;
      case DwgItem::Point3d:
      case DwgItem::Vector3d:
      case DwgItem::Scale3d: bits += 192; break;
      case DwgItem::String: bits += 16 + 16 * static_cast<std::uint64_t>(item.text.length()); break;
      case DwgItem::Bytes: bits += 8 * static_cast<std::uint64_t>(item.bytes.size()); break;
      default: bits += 72; break;
    }
  }
  return bits;
}

// The single gate for typed reads. Both checks come before the position and the read count move,
// so after a throw the same item is still next. The messages name the kind wanted and, on a
// mismatch, the item's index and content, which shows where reader and writer diverged. The
// returned reference points into m_items, so callers copy what they need from it at once.
const DwgItem& RecordingDwgFiler::take(DwgItem::Kind kind) {
  if (m_position >= m_items.size())
    throw std::runtime_error(std::string("read past the recorded items: ") + kKindNames[kind]);
  const DwgItem& item = m_items[m_position];
  if (item.kind != kind)
    throw std::runtime_error(std::string("read ") + kKindNames[kind] + " at item " + std::to_string(m_position) +
                             ", recorded " + describe(item));
  ++m_position;
  ++m_reads[kind];
  return item;
}

void RecordingDwgFiler::ReadBytes(void* buffer, unsigned count) {
  const DwgItem& item = take(DwgItem::Bytes);
  // A block has to be read back whole: 8 bytes written cannot be read as two blocks of 4. By this
  // point take() has already moved past the item, so the position stays behind it when this
  // throws.
  if (item.bytes.size() != count)
    throw std::runtime_error("read " + std::to_string(count) + " bytes, recorded " +
                             std::to_string(item.bytes.size()));
  // An empty vector may return a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (count != 0)
    std::memcpy(buffer, item.bytes.data(), count);
}

void RecordingDwgFiler::WriteBytes(const void* buffer, unsigned count) {
  DwgItem item;
  item.kind = DwgItem::Bytes;
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  item.bytes.assign(bytes, bytes + count);
  put(std::move(item));
}

// Integers of each width share one 64-bit field. Since take() has matched the kind, the value was
// stored from the same narrow type, and the cast back loses nothing: an Int8 of -1 returns as -1,
// a UInt8 of 200 as 200.
bool RecordingDwgFiler::ReadBool() { return take(DwgItem::Bool).integer != 0; }
void RecordingDwgFiler::WriteBool(bool value) { put(DwgItem::ofInt(DwgItem::Bool, value ? 1 : 0)); }
signed char RecordingDwgFiler::ReadInt8() { return static_cast<signed char>(take(DwgItem::Int8).integer); }
void RecordingDwgFiler::WriteInt8(signed char value) { put(DwgItem::ofInt(DwgItem::Int8, value)); }
unsigned char RecordingDwgFiler::ReadUInt8() { return static_cast<unsigned char>(take(DwgItem::UInt8).integer); }
void RecordingDwgFiler::WriteUInt8(unsigned char value) { put(DwgItem::ofInt(DwgItem::UInt8, value)); }
short RecordingDwgFiler::ReadInt16() { return static_cast<short>(take(DwgItem::Int16).integer); }
void RecordingDwgFiler::WriteInt16(short value) { put(DwgItem::ofInt(DwgItem::Int16, value)); }
int RecordingDwgFiler::ReadInt32() { return static_cast<int>(take(DwgItem::Int32).integer); }
void RecordingDwgFiler::WriteInt32(int value) { put(DwgItem::ofInt(DwgItem::Int32, value)); }
std::int64_t RecordingDwgFiler::ReadInt64() { return take(DwgItem::Int64).integer; }
void RecordingDwgFiler::WriteInt64(std::int64_t value) { put(DwgItem::ofInt(DwgItem::Int64, value)); }
double RecordingDwgFiler::ReadDouble() { return take(DwgItem::Double).value[0]; }
void RecordingDwgFiler::WriteDouble(double value) { put(DwgItem::ofDoubles(DwgItem::Double, value)); }

QVGePoint2d RecordingDwgFiler::ReadPoint2d() {
  const DwgItem& item = take(DwgItem::Point2d);
  return QVGePoint2d(item.value[0], item.value[1]);
}
void RecordingDwgFiler::WritePoint2d(const QVGePoint2d& value) {
  put(DwgItem::ofDoubles(DwgItem::Point2d, value.x, value.y));
}
// Points and vectors have the same three doubles but different kinds, so reading a vector where a
// point was written throws.
QVGePoint3d RecordingDwgFiler::ReadPoint3d() {
  const DwgItem& item = take(DwgItem::Point3d);
  return QVGePoint3d(item.value[0], item.value[1], item.value[2]);
}
void RecordingDwgFiler::WritePoint3d(const QVGePoint3d& value) {
  put(DwgItem::ofDoubles(DwgItem::Point3d, value.x, value.y, value.z));
}
QVGeVector2d RecordingDwgFiler::ReadVector2d() {
  const DwgItem& item = take(DwgItem::Vector2d);
  return QVGeVector2d(item.value[0], item.value[1]);
}
void RecordingDwgFiler::WriteVector2d(const QVGeVector2d& value) {
  put(DwgItem::ofDoubles(DwgItem::Vector2d, value.x, value.y));
}
QVGeVector3d RecordingDwgFiler::ReadVector3d() {
  const DwgItem& item = take(DwgItem::Vector3d);
  return QVGeVector3d(item.value[0], item.value[1], item.value[2]);
}
void RecordingDwgFiler::WriteVector3d(const QVGeVector3d& value) {
  put(DwgItem::ofDoubles(DwgItem::Vector3d, value.x, value.y, value.z));
}
QVGeScale3d RecordingDwgFiler::ReadScale3d() {
  const DwgItem& item = take(DwgItem::Scale3d);
  return QVGeScale3d(item.value[0], item.value[1], item.value[2]);
}
void RecordingDwgFiler::WriteScale3d(const QVGeScale3d& value) {
  put(DwgItem::ofDoubles(DwgItem::Scale3d, value.sx, value.sy, value.sz));
}

void RecordingDwgFiler::ReadString(QVDB::String& value) { value = take(DwgItem::String).text; }
void RecordingDwgFiler::WriteString(const QVDB::String& value) { put(DwgItem::ofText(value)); }

// Throws so that code under test which reaches for a result buffer fails visibly instead of going
// on with unfilled data.
void RecordingDwgFiler::readResBuf(resbuf*) { throw std::runtime_error("result buffers are not recorded"); }

// The four reference kinds are kept apart although each holds just an id. A reader that asks for a
// soft pointer where a hard one was written is stopped by take().
QVDbObjectId RecordingDwgFiler::ReadSoftOwnershipId() { return take(DwgItem::SoftOwnershipId).id; }
QVDbObjectId RecordingDwgFiler::ReadHardOwnershipId() { return take(DwgItem::HardOwnershipId).id; }
QVDbObjectId RecordingDwgFiler::ReadHardPointerId() { return take(DwgItem::HardPointerId).id; }
QVDbObjectId RecordingDwgFiler::ReadSoftPointerId() { return take(DwgItem::SoftPointerId).id; }
void RecordingDwgFiler::WriteHardOwnershipId(const QVDbObjectId& id) {
  put(DwgItem::ofId(DwgItem::HardOwnershipId, id));
}
void RecordingDwgFiler::WriteSoftOwnershipId(const QVDbObjectId& id) {
  put(DwgItem::ofId(DwgItem::SoftOwnershipId, id));
}
void RecordingDwgFiler::WriteHardPointerId(const QVDbObjectId& id) { put(DwgItem::ofId(DwgItem::HardPointerId, id)); }
void RecordingDwgFiler::WriteSoftPointerId(const QVDbObjectId& id) { put(DwgItem::ofId(DwgItem::SoftPointerId, id)); }

QVDbHandle RecordingDwgFiler::ReadDbHandle() { return QVDbHandle(take(DwgItem::Handle).integer); }
// The handle passes through the signed field bit for bit, and describe() casts it back to
// unsigned, so a handle with its top bit set still prints correctly.
void RecordingDwgFiler::WriteDbHandle(const QVDbHandle& handle) {
  put(DwgItem::ofInt(DwgItem::Handle, static_cast<std::int64_t>(static_cast<std::uint64_t>(handle))));
}

}  // namespace qvtest
