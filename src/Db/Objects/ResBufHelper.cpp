/*
 * Reads, writes, copies, frees and files resbuf nodes, whose restype says which member of resval
 * is live. Strings, binary data and colours are heap objects owned by the node through rptr, while
 * numbers, points, dates and most id codes sit in the node itself. The getValue and setValue
 * templates map C++ types onto the plain getters and setters. The chain functions relink nodes
 * without touching payloads, and releaseCurRb is the one place that deletes them.
 * resbufChainReleaser tracks nodes one by one, so they are freed once however they are relinked.
 */
#include <QV/Db/ResBufHelper.h>

#include <QV/Base/CmTransparency.h>
#include <QV/Base/DbHardPointerId.h>
#include <QV/Base/DxfCode.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDate.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbMessages.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace {

constexpr int kColorCode = 5011;
constexpr int kXDataString = 1000;
constexpr int kXDataBinary = 1004;
constexpr int kXDataHandle = 1005;
constexpr int kXDataReal = 1040;
constexpr int kXDataInt16 = 1070;
constexpr int kXDataInt32 = 1071;

// Chooses between the two forms of a handle: a String behind rptr for these types, a 64-bit number
// in rint64 for the others. getHandle and setHandle both ask here, so a node written by one is
// read correctly by the other.
bool holdsHandleAsText(int code) {
  switch (QVDxfCode::GetType(code)) {
    case QVDxfCode::String:
    case QVDxfCode::LayerName:
    case QVDxfCode::Handle:
      return true;
    default:
      return false;
  }
}

// A null database or a null handle gives a default id without a lookup.
QVDbObjectId idOfHandle(QVDbDatabase* db, const QVDbHandle& handle) {
  QVDbObjectId id;
  if (db != nullptr && !handle.isNull())
    db->getAcDbObjectId(id, false, handle);
  return id;
}

// Puts the day in the upper 32 bits and the milliseconds in the lower 32. Day 1 with 5 ms becomes
// 4294967296 + 5 = 4294967301. The day is widened before the shift so that its bits are not lost.
std::int64_t packDate(const QVDbDate& date) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(date.julianDay()) << 32) |
                                   date.msecsPastMidnight());
}

// The inverse of packDate: 4294967301 splits into day 1 and 5 ms. Shifting the unsigned copy keeps
// a sign bit from spreading into the day.
QVDbDate unpackDate(std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  QVDbDate date;
  date.setJulianDate(static_cast<unsigned>(bits >> 32), static_cast<unsigned>(bits & 0xFFFFFFFFu));
  return date;
}

// A function-local static outlives the call, so the getter that returns a reference can hand this
// out for a node without bytes.
const QVDB::BinaryData& emptyBytes() {
  static const QVDB::BinaryData empty;
  return empty;
}

}  // namespace

// The plain getters read one member of resval and do not look at restype, so the caller must know
// that the node holds that kind of value.
bool ResBufHelper::getBool(const resbuf* rb) { return rb->resval.rint8 != 0; }
signed char ResBufHelper::getInt8(const resbuf* rb) { return rb->resval.rint8; }
short ResBufHelper::getInt16(const resbuf* rb) { return rb->resval.rint16; }
int ResBufHelper::getInt32(const resbuf* rb) { return rb->resval.rint32; }
std::int64_t ResBufHelper::getInt64(const resbuf* rb) { return rb->resval.rint64; }
double ResBufHelper::getDouble(const resbuf* rb) { return rb->resval.rreal; }

QVGePoint2d ResBufHelper::get2DPoint(const resbuf* rb) {
  return QVGePoint2d(rb->resval.rpoint[0], rb->resval.rpoint[1]);
}

QVGePoint3d ResBufHelper::get3DPoint(const resbuf* rb) {
  return QVGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
}

// Parses the text form or wraps the number, as the node's code demands. A text node with a null
// pointer gives a default handle.
QVDbHandle ResBufHelper::getHandle(const resbuf* rb) {
  if (holdsHandleAsText(rb->restype)) {
    const QVDB::String* text = getString(rb);
    return text ? QVDbHandle(*text) : QVDbHandle();
  }
  return QVDbHandle(rb->resval.rint64);
}

// Works for both handle forms, since getHandle settles that first. The node stores no id, so the
// result depends on the database passed in.
QVDbObjectId ResBufHelper::getObjectId(const resbuf* rb, QVDbDatabase* db) { return idOfHandle(db, getHandle(rb)); }

// The cast is unchecked: on a node that holds a number, the result would be those bits taken as an
// address. The node keeps ownership, and the pointer is null when no string was set.
const QVDB::String* ResBufHelper::getString(const resbuf* rb) {
  return static_cast<const QVDB::String*>(rb->resval.rptr);
}
QVDB::String* ResBufHelper::getString(resbuf* rb) { return static_cast<QVDB::String*>(rb->resval.rptr); }

const QVDB::BinaryData* ResBufHelper::getBinaryData(const resbuf* rb) {
  return static_cast<const QVDB::BinaryData*>(rb->resval.rptr);
}
QVDB::BinaryData* ResBufHelper::getBinaryData(resbuf* rb) { return static_cast<QVDB::BinaryData*>(rb->resval.rptr); }

const QVCmColor* ResBufHelper::getColor(const resbuf* rb) { return static_cast<const QVCmColor*>(rb->resval.rptr); }
QVCmColor* ResBufHelper::getColor(resbuf* rb) { return static_cast<QVCmColor*>(rb->resval.rptr); }

// Points into the node itself, so the result is never null for a valid node but dies with it. The
// value has the packDate layout.
const std::int64_t* ResBufHelper::getDateTime(const resbuf* rb) { return &rb->resval.rint64; }
std::int64_t* ResBufHelper::getDateTime(resbuf* rb) { return &rb->resval.rint64; }

// newRb sets the code and zeroes the value before the setter runs, so the setter has no older
// payload to lose. The caller owns the node and frees it with relRb.
resbuf* ResBufHelper::newString(int code, const QVDB::String& value) {
  resbuf* rb = newRb(code);
  setString(rb, value);
  return rb;
}

resbuf* ResBufHelper::newInt16(int code, short value) {
  resbuf* rb = newRb(code);
  setInt16(rb, value);
  return rb;
}

resbuf* ResBufHelper::newDouble(int code, double value) {
  resbuf* rb = newRb(code);
  setDouble(rb, value);
  return rb;
}

// The plain setters write the payload and leave restype alone, so the code has to be right
// beforehand. Those that store a pointer overwrite rptr without deleting what it held; a node that
// already owns a payload must go through releaseCurRb first.
void ResBufHelper::setBool(resbuf* rb, bool value) { rb->resval.rint8 = value ? 1 : 0; }
void ResBufHelper::setInt8(resbuf* rb, signed char value) { rb->resval.rint8 = value; }
void ResBufHelper::setInt16(resbuf* rb, short value) { rb->resval.rint16 = value; }
void ResBufHelper::setInt32(resbuf* rb, int value) { rb->resval.rint32 = value; }
void ResBufHelper::setInt64(resbuf* rb, long value) { rb->resval.rint64 = value; }
void ResBufHelper::setDouble(resbuf* rb, double value) { rb->resval.rreal = value; }

void ResBufHelper::set2DPoint(resbuf* rb, const QVGePoint2d& value) {
  rb->resval.rpoint[0] = value.x;
  rb->resval.rpoint[1] = value.y;
}

void ResBufHelper::set3DPoint(resbuf* rb, const QVGePoint3d& value) {
  rb->resval.rpoint[0] = value.x;
  rb->resval.rpoint[1] = value.y;
  rb->resval.rpoint[2] = value.z;
}

// The form depends on restype, so the code must be set before this call.
void ResBufHelper::setHandle(resbuf* rb, QVDbHandle handle) {
  if (!holdsHandleAsText(rb->restype)) {
    rb->resval.rint64 = static_cast<std::int64_t>(static_cast<std::uint64_t>(handle));
    return;
  }
  // A 64-bit handle needs up to 16 hexadecimal digits, and the terminator makes 17. Text that does
  // not fit throws before rptr is touched.
  wchar_t text[17];
  if (!handle.getIntoAsciiBuffer(text, 17))
    throw std::runtime_error(QVDB::DbMessages::kHandleDoesNotFit);
  rb->resval.rptr = new QVDB::String(text);
}

void ResBufHelper::setObjectId(resbuf* rb, const QVDbObjectId& id) { setHandle(rb, id.handle()); }

// Three ways to give a node its string: this one copies, the next takes over the contents of a
// temporary, and the pointer form adopts the object itself.
void ResBufHelper::setString(resbuf* rb, const QVDB::String& value) { rb->resval.rptr = new QVDB::String(value); }
void ResBufHelper::setString(resbuf* rb, QVDB::String&& value) {
  rb->resval.rptr = new QVDB::String(std::move(value));
}
// The node owns the object from here on, and releaseCurRb ends it with delete. It must therefore
// come from new and must not be shared with another node.
void ResBufHelper::setString(resbuf* rb, QVDB::String* value) { rb->resval.rptr = value; }

void ResBufHelper::setBinaryData(resbuf* rb, const QVDB::BinaryData& value) {
  rb->resval.rptr = new QVDB::BinaryData(value, value.size());
}
void ResBufHelper::setBinaryData(resbuf* rb, QVDB::BinaryData&& value) {
  rb->resval.rptr = new QVDB::BinaryData(std::move(value));
}
// Adopts the object under the same terms as the pointer form of setString: made by new, owned by
// this node alone.
void ResBufHelper::setBinaryData(resbuf* rb, QVDB::BinaryData* value) { rb->resval.rptr = value; }

void ResBufHelper::setColor(resbuf* rb, const QVCmColor& color) { rb->resval.rptr = new QVCmColor(color); }

void ResBufHelper::setDateTime(resbuf* rb, const QVDbDate& date) { rb->resval.rint64 = packDate(date); }

// --- typed access

template <> bool ResBufHelper::getValue<bool>(const resbuf* rb, QVDbDatabase*) { return getBool(rb); }
template <> signed char ResBufHelper::getValue<signed char>(const resbuf* rb, QVDbDatabase*) { return getInt8(rb); }
template <> short ResBufHelper::getValue<short>(const resbuf* rb, QVDbDatabase*) { return getInt16(rb); }
template <> int ResBufHelper::getValue<int>(const resbuf* rb, QVDbDatabase*) { return getInt32(rb); }
template <> long ResBufHelper::getValue<long>(const resbuf* rb, QVDbDatabase*) { return getInt64(rb); }
// The unsigned getters reinterpret the signed member of the same width, so a stored -1 reads as
// 255 here and as 65535 for unsigned short.
template <> unsigned char ResBufHelper::getValue<unsigned char>(const resbuf* rb, QVDbDatabase*) {
  return static_cast<unsigned char>(getInt8(rb));
}
template <> unsigned short ResBufHelper::getValue<unsigned short>(const resbuf* rb, QVDbDatabase*) {
  return static_cast<unsigned short>(getInt16(rb));
}
template <> unsigned int ResBufHelper::getValue<unsigned int>(const resbuf* rb, QVDbDatabase*) {
  return static_cast<unsigned int>(getInt32(rb));
}
template <> unsigned long ResBufHelper::getValue<unsigned long>(const resbuf* rb, QVDbDatabase*) {
  return static_cast<unsigned long>(getInt64(rb));
}
template <> double ResBufHelper::getValue<double>(const resbuf* rb, QVDbDatabase*) { return getDouble(rb); }
template <> QVDbHandle ResBufHelper::getValue<QVDbHandle>(const resbuf* rb, QVDbDatabase*) { return getHandle(rb); }
template <> QVGePoint3d ResBufHelper::getValue<QVGePoint3d>(const resbuf* rb, QVDbDatabase*) {
  return get3DPoint(rb);
}
template <> QVGePoint2d ResBufHelper::getValue<QVGePoint2d>(const resbuf* rb, QVDbDatabase*) {
  return get2DPoint(rb);
}
template <> QVDbObjectId ResBufHelper::getValue<QVDbObjectId>(const resbuf* rb, QVDbDatabase* db) {
  return getObjectId(rb, db);
}
// Resolves the handle exactly as for a plain id and then wraps the result, so the two differ in
// type and not in lookup.
template <> QVDbHardPointerId ResBufHelper::getValue<QVDbHardPointerId>(const resbuf* rb, QVDbDatabase* db) {
  return QVDbHardPointerId(getObjectId(rb, db));
}
// Returns a copy that outlives the node; a node without a string gives an empty one.
template <> QVDB::String ResBufHelper::getValue<QVDB::String>(const resbuf* rb, QVDbDatabase*) {
  const QVDB::String* text = getString(rb);
  return text ? *text : QVDB::String();
}
// Refers to the node's own string, so the result is valid until that string is released or
// replaced. A null pointer yields the shared kEmpty instead.
template <> const QVDB::String& ResBufHelper::getValue<const QVDB::String&>(const resbuf* rb, QVDbDatabase*) {
  const QVDB::String* text = getString(rb);
  return text ? *text : QVDB::String::kEmpty;
}
template <>
const QVDB::BinaryData& ResBufHelper::getValue<const QVDB::BinaryData&>(const resbuf* rb, QVDbDatabase*) {
  // The reference points into the node, or to the static empty object when there are no bytes. In
  // the first case it must not be kept beyond the node.
  const QVDB::BinaryData* bytes = getBinaryData(rb);
  return bytes ? *bytes : emptyBytes();
}

// Accepts a colour node, whose object is copied, or an integer node, whose value is taken as a
// colour index. Any other type throws, because its payload could not be read as either.
template <> QVCmColor ResBufHelper::getValue<QVCmColor>(const resbuf* rb, QVDbDatabase*) {
  if (rb->restype == kColorCode) {
    const QVCmColor* color = getColor(rb);
    return color ? *color : QVCmColor();
  }
  const int type = QVDxfCode::GetType(rb->restype);
  if (type != QVDxfCode::Integer16 && type != QVDxfCode::Integer32)
    throw std::logic_error(QVDB::DbMessages::kInvalidResBufGet);
  const short index = getInt16(rb);
  QVCmColor color;
  // An index outside 0 to MaxColorIndex becomes 0, so -3 gives index 0. The check comes before the
  // cast, which would turn -3 into 65533.
  color.setColorIndex(index < 0 || index > QVCmColor::MaxColorIndex ? 0 : static_cast<unsigned short>(index));
  return color;
}

template <> QVDbDate ResBufHelper::getValue<QVDbDate>(const resbuf* rb, QVDbDatabase*) {
  return unpackDate(*getDateTime(rb));
}

template <> QVCmTransparency ResBufHelper::getValue<QVCmTransparency>(const resbuf*, QVDbDatabase*) {
  QV_NOT_IMPLEMENTED("getValue");
}

// The setValue family picks the code as well as the value, replacing whatever restype the node
// had. A payload the node already owns must be released before that, while the old code still says
// how to delete it.
template <> void ResBufHelper::setValue<bool>(resbuf* rb, bool value) {
  rb->restype = kXDataInt32;
  setInt32(rb, value ? 1 : 0);
}
template <> void ResBufHelper::setValue<signed char>(resbuf* rb, signed char value) {
  rb->restype = kXDataInt16;
  setInt16(rb, value);
}
template <> void ResBufHelper::setValue<short>(resbuf* rb, short value) {
  rb->restype = kXDataInt16;
  setInt16(rb, value);
}
template <> void ResBufHelper::setValue<int>(resbuf* rb, int value) {
  rb->restype = kXDataInt32;
  setInt32(rb, value);
}
template <> void ResBufHelper::setValue<unsigned char>(resbuf* rb, unsigned char value) {
  rb->restype = kXDataInt16;
  setInt16(rb, static_cast<short>(value));
}
// A value above 32767 is stored as the negative short with the same bits: 40000 becomes -25536,
// and getValue for unsigned short turns it back into 40000.
template <> void ResBufHelper::setValue<unsigned short>(resbuf* rb, unsigned short value) {
  rb->restype = kXDataInt16;
  setInt16(rb, static_cast<short>(value));
}
// Keeps the 32 bits and loses the sign meaning: 4294967295 is stored as -1 and comes back whole
// through the unsigned getter.
template <> void ResBufHelper::setValue<unsigned int>(resbuf* rb, unsigned int value) {
  rb->restype = kXDataInt32;
  setInt32(rb, static_cast<int>(value));
}
template <> void ResBufHelper::setValue<double>(resbuf* rb, double value) {
  rb->restype = kXDataReal;
  setDouble(rb, value);
}
template <> void ResBufHelper::setValue<QVDbHandle>(resbuf* rb, QVDbHandle value) {
  // The code is set first because setHandle reads it to choose between text and number.
  rb->restype = kXDataHandle;
  setHandle(rb, value);
}
template <> void ResBufHelper::setValue<QVDbObjectId>(resbuf* rb, QVDbObjectId value) {
  rb->restype = kXDataHandle;
  // Stores the handle and not the id, so reading it back needs a database to resolve it in.
  setHandle(rb, value.handle());
}
template <> void ResBufHelper::setValue<QVDbHardPointerId>(resbuf* rb, QVDbHardPointerId value) {
  rb->restype = kXDataHandle;
  setHandle(rb, value.handle());
}
// The parameter is already a private copy, so its contents can be moved into the node without a
// second copy.
template <> void ResBufHelper::setValue<QVDB::String>(resbuf* rb, QVDB::String value) {
  rb->restype = kXDataString;
  setString(rb, std::move(value));
}
template <> void ResBufHelper::setValue<QVDB::BinaryData>(resbuf* rb, QVDB::BinaryData value) {
  rb->restype = kXDataBinary;
  setBinaryData(rb, std::move(value));
}
template <> void ResBufHelper::setValue<QVCmColor>(resbuf* rb, QVCmColor value) {
  rb->restype = kXDataInt16;
  // Just the colour index survives; whatever else the colour object holds is not written to the
  // node.
  setInt16(rb, static_cast<short>(value.colorIndex()));
}
template <> void ResBufHelper::setValue<QVDbDate>(resbuf* rb, QVDbDate value) {
  rb->restype = kDateCode;
  setDateTime(rb, value);
}
template <> void ResBufHelper::setValue<long>(resbuf*, long) { QV_NOT_IMPLEMENTED("setValue"); }
template <> void ResBufHelper::setValue<unsigned long>(resbuf*, unsigned long) { QV_NOT_IMPLEMENTED("setValue"); }
template <> void ResBufHelper::setValue<QVGePoint3d>(resbuf*, QVGePoint3d) { QV_NOT_IMPLEMENTED("setValue"); }
template <> void ResBufHelper::setValue<QVGePoint2d>(resbuf*, QVGePoint2d) { QV_NOT_IMPLEMENTED("setValue"); }
template <> void ResBufHelper::setValue<QVCmTransparency>(resbuf*, QVCmTransparency) {
  QV_NOT_IMPLEMENTED("setValue");
}

// --- chains

resbuf* ResBufHelper::setNext(resbuf* rb, resbuf* next) {
  rb->next = next;
  return next;
}

// Expects a chain that ends in null; on a ring the walk would not stop.
resbuf* ResBufHelper::findLast(resbuf* rb) {
  if (rb == nullptr)
    return nullptr;
  while (rb->next != nullptr)
    rb = rb->next;
  return rb;
}

// Splices a whole chain in behind one node: A-B with X-Y inserted after A becomes A-X-Y-B. An
// empty chain changes nothing and returns null. The node in after must not be null.
resbuf* ResBufHelper::insert(resbuf* after, resbuf* chain) {
  if (chain == nullptr)
    return nullptr;
  // The tail must take over the old successor before after->next is overwritten, or the rest of
  // the list would be lost.
  findLast(chain)->next = after->next;
  after->next = chain;
  return chain;
}

resbuf* ResBufHelper::findResBufByType(resbuf* chain, int type) {
  for (; chain != nullptr; chain = chain->next)
    if (chain->restype == type)
      return chain;
  return nullptr;
}

// Returns the node in front of the match, so that the caller can unlink the match or insert before
// it. The head itself is never compared and must not be null. With no match the last node is
// returned, recognisable by its null next. The value is compared and not moved from, despite its
// reference type.
template <>
resbuf* ResBufHelper::getResbufWhichPointToSearchedResbuf<QVDB::String>(resbuf* head, int type,
                                                                         QVDB::String&& value) {
  resbuf* before = head;
  for (resbuf* rb = head->next; rb != nullptr; before = rb, rb = rb->next) {
    if (rb->restype != type)
      continue;
    const QVDB::String* text = getString(rb);
    if (text != nullptr && *text == value)
      return before;
  }
  return before;
}

// Steps to the next node and demands a given code. On a wrong code rb has already moved to the
// offending node when the exception leaves; with no next node it stays where it was. A null rb
// throws too.
void ResBufHelper::nextResBufWithCheck(resbuf*& rb, int type) {
  resbuf* next = rb ? rb->next : nullptr;
  if (next != nullptr)
    rb = next;
  if (next != nullptr && next->restype == type)
    return;
  std::string text = QVDB::DbMessages::kInvalidExecution;
  text += std::to_string(type);
  text += QVDB::DbMessages::kInvalidExecutionGot;
  text += next ? std::to_string(next->restype) : std::string(QVDB::DbMessages::kNoNextRestype);
  throw std::runtime_error(text);
}

// Copies code and payload but not next, so the links of dst survive. Heap payloads are duplicated,
// which gives each node its own object to delete. The old payload of dst is overwritten without
// being freed, so dst must not own one. A null src leaves dst untouched.
void ResBufHelper::copyFrom(resbuf* dst, const resbuf* src) {
  if (src == nullptr)
    return;
  dst->restype = src->restype;
  switch (src->restype) {
    // For these codes the type code is all that is copied, and the value in dst stays as it was.
    case 5000:
    case 5014:
    case 5018:
    case 5019:
    case 5020:
    case 5021:
      return;
    // The colour code is settled before GetType is asked, since releaseCurRb and writeResBuf find
    // it under Unknown there.
    case kColorCode: {
      const QVCmColor* color = getColor(src);
      dst->resval.rptr = color ? new QVCmColor(*color) : nullptr;
      return;
    }
    default:
      break;
  }
  switch (QVDxfCode::GetType(src->restype)) {
    case QVDxfCode::Name:
    case QVDxfCode::String:
    case QVDxfCode::LayerName:
    case QVDxfCode::Handle: {
      const QVDB::String* text = getString(src);
      dst->resval.rptr = text ? new QVDB::String(*text) : nullptr;
      return;
    }
    case QVDxfCode::Bool:
    case QVDxfCode::Integer8:
      dst->resval.rint8 = src->resval.rint8;
      return;
    case QVDxfCode::Integer16:
      dst->resval.rint16 = src->resval.rint16;
      return;
    case QVDxfCode::Integer32:
      dst->resval.rint32 = src->resval.rint32;
      return;
    case QVDxfCode::Double:
    case QVDxfCode::Angle:
    case QVDxfCode::Integer64:
      // Doubles share this branch because the 64 bits are copied as they are, which keeps every
      // bit pattern, NaN included.
      dst->resval.rint64 = src->resval.rint64;
      return;
    case QVDxfCode::Point:
      for (int i = 0; i < 3; ++i)
        dst->resval.rpoint[i] = src->resval.rpoint[i];
      return;
    case QVDxfCode::BinaryChunk: {
      const QVDB::BinaryData* bytes = getBinaryData(src);
      dst->resval.rptr = bytes ? new QVDB::BinaryData(*bytes, bytes->size()) : nullptr;
      return;
    }
    case QVDxfCode::ObjectId:
    case QVDxfCode::SoftPointerId:
    case QVDxfCode::HardPointerId:
    case QVDxfCode::SoftOwnershipId:
    case QVDxfCode::HardOwnershipId:
      // The code was copied to dst above, so both calls pick the same handle form.
      setHandle(dst, getHandle(src));
      return;
    default:
      // Replaces the logic_error of the general failure hook with one that names the copy as the
      // cause. Other exception types pass through.
      try {
        QV_FATAL();
      } catch (const std::logic_error&) {
        throw std::logic_error(QVDB::DbMessages::kInvalidGroupCodeCopy);
      }
  }
}

void ResBufHelper::releaseRb(resbuf* chain) { relRb(chain); }

// Deletes the payload through the C++ type that belongs to restype, so the code must not have
// changed since the payload was stored. The node itself and its next stay. Heap payloads are
// nulled afterwards, which makes a second call harmless.
void ResBufHelper::releaseCurRb(resbuf* rb) {
  switch (QVDxfCode::GetType(rb->restype)) {
    case QVDxfCode::Unknown:
      if (rb->restype != kColorCode)
        return;
      delete static_cast<QVCmColor*>(rb->resval.rptr);
      break;
    case QVDxfCode::Name:
    case QVDxfCode::String:
    case QVDxfCode::LayerName:
    case QVDxfCode::Handle:
      delete static_cast<QVDB::String*>(rb->resval.rptr);
      break;
    case QVDxfCode::BinaryChunk:
      delete static_cast<QVDB::BinaryData*>(rb->resval.rptr);
      break;
    default:
      // These nodes keep a number or a point in the same storage as rptr. Nulling the pointer
      // would wipe that value, so the function leaves early.
      return;
  }
  rb->resval.rptr = nullptr;
}

// The holder frees the whole chain when the last reference goes, so its nodes must come from newRb
// and must have no other owner.
QVSharedPtr<resbuf> ResBufHelper::getHolder(resbuf* chain) { return QVSharedPtr<resbuf>(chain, &relRb); }

// Writes one node, code first and then the value in the form of its type; next is not followed, so
// the caller walks the chain.
void ResBufHelper::writeResBuf(QVDbDwgFiler* filer, const resbuf* rb) {
  filer->WriteInt16(static_cast<short>(rb->restype));
  switch (QVDxfCode::GetType(rb->restype)) {
    case QVDxfCode::Unknown:
      // A colour node without a colour object writes its code alone, as do the other codes of
      // unknown type.
      if (rb->restype == kColorCode && getColor(rb) != nullptr)
        getColor(rb)->dwgOut(filer);
      return;
    case QVDxfCode::Name:
    case QVDxfCode::String:
    case QVDxfCode::LayerName: {
      const QVDB::String* text = getString(rb);
      // A missing string is written as an empty one, so the code is still followed by a string.
      filer->WriteString(text ? *text : QVDB::String());
      return;
    }
    case QVDxfCode::Bool:
      filer->WriteBool(getBool(rb));
      return;
    case QVDxfCode::Integer8:
      filer->WriteInt8(getInt8(rb));
      return;
    case QVDxfCode::Integer16:
      filer->WriteInt16(getInt16(rb));
      return;
    case QVDxfCode::Integer32:
      filer->WriteInt32(getInt32(rb));
      return;
    case QVDxfCode::Double:
    case QVDxfCode::Angle:
      filer->WriteDouble(getDouble(rb));
      return;
    case QVDxfCode::Point:
      filer->WritePoint3d(get3DPoint(rb));
      return;
    case QVDxfCode::BinaryChunk: {
      const QVDB::BinaryData* bytes = getBinaryData(rb);
      const unsigned size = bytes ? bytes->size() : 0;
      // The length goes before the bytes, and missing data is written as length 0.
      filer->WriteInt32(static_cast<int>(size));
      filer->WriteBytes(size ? bytes->data() : nullptr, size);
      return;
    }
    case QVDxfCode::Handle:
    case QVDxfCode::SoftPointerId:
      // Handle and pointer types are resolved through the filer's database and written as ids,
      // with a separate call for each kind of reference. ObjectId differs: its raw handle is
      // written without a lookup.
      filer->WriteSoftPointerId(getObjectId(rb, filer->database()));
      return;
    case QVDxfCode::ObjectId:
      filer->WriteDbHandle(getHandle(rb));
      return;
    case QVDxfCode::HardPointerId:
      filer->WriteHardPointerId(getObjectId(rb, filer->database()));
      return;
    case QVDxfCode::SoftOwnershipId:
      filer->WriteSoftOwnershipId(getObjectId(rb, filer->database()));
      return;
    case QVDxfCode::HardOwnershipId:
      filer->WriteHardOwnershipId(getObjectId(rb, filer->database()));
      return;
    case QVDxfCode::Integer64:
      filer->WriteInt64(getInt64(rb));
      return;
    default:
      QV_FATAL();
  }
}

// --- scope owner

void ResBufHelper::resbufChainReleaser::resbufDeleter::operator()(resbuf* rb) const {
  releaseCurRb(rb);
  delete rb;
}

// Frees the nodes still registered, so anything meant to outlive this object must have been handed
// back by release before.
ResBufHelper::resbufChainReleaser::~resbufChainReleaser() { reset(); }

// Adds every node reachable from chain and keeps those registered earlier. As m_nodes is a set, a
// node that is passed twice is still freed once.
resbuf* ResBufHelper::resbufChainReleaser::set(resbuf* chain) {
  // A chain relinked into a ring ends the walk at the first node seen again.
  std::set<resbuf*> seen;
  for (resbuf* rb = chain; rb != nullptr && seen.insert(rb).second; rb = rb->next)
    m_nodes.insert(rb);
  return chain;
}

// Gives up ownership of the nodes reachable at this moment. A node unlinked from the chain earlier
// is not reached and stays registered.
resbuf* ResBufHelper::resbufChainReleaser::release(resbuf* chain) {
  std::set<resbuf*> seen;
  for (resbuf* rb = chain; rb != nullptr && seen.insert(rb).second; rb = rb->next)
    m_nodes.erase(rb);
  return chain;
}

void ResBufHelper::resbufChainReleaser::reset(resbuf* chain) {
  // Nodes of the chain taken over are not freed on the way.
  release(chain);
  std::set<resbuf*> nodes;
  // Emptying m_nodes first leaves the deletions working on a private list. With A, B and C
  // registered, reset(B) on the chain B-C lets B and C go, deletes A and then registers B and C
  // again.
  nodes.swap(m_nodes);
  for (resbuf* rb : nodes)
    resbufDeleter()(rb);
  set(chain);
}
