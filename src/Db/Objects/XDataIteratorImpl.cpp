/*
 * Reads and writes a run of group-coded values in a byte buffer owned by someone else. A value is
 * its group code followed by its data, and m_nGcPos marks the code of the current one; m_nSize and
 * m_nType cache its data size and type, with 0 for not yet known. Getters check the bounds, decode
 * and set the size; setters go through prepareWrite, which resizes the buffer first. Neither moves
 * on: next does, using the cached size. readItem, writeItem, dxfOutItem and xmlOutItem combine one
 * access with that step.
 */
#include "Objects/XDataIteratorImpl.h"

#include <QV/Base/AnsiString.h>
#include <QV/Base/CodePage.h>
#include <QV/Base/DxfCode.h>
#include <QV/Base/Error.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Db/XDataIterator.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Objects/StoredDoubles.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

namespace {

// Handled apart in the string branches: its data is a single byte, 0 for an opening and 1 for a
// closing brace, with no length or code page.
constexpr int kBraceCode = 1002;
// The most a string's two-byte length field can hold.
constexpr unsigned kMaxStringLength = 0xFFFF;
// The most a chunk's one-byte length field can hold.
constexpr unsigned kMaxChunkLength = 0xFF;
constexpr double kPi = 3.141592653589793;

[[noreturn]] void invalidGroupCode() { throw std::logic_error(QVDB::DbMessages::kInvalidGroupCode); }

// Goes from the last byte to the first, so the bytes 34 12 give 0x1234. The caller has checked
// that `count` bytes are there.
std::uint64_t readLE(const unsigned char* p, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = (value << 8) | p[i];
  return value;
}

// The inverse of readLE: 0x1234 in two bytes becomes 34 12, and higher bits that do not fit are
// dropped.
void writeLE(unsigned char* p, std::uint64_t value, int count) {
  for (int i = 0; i < count; ++i, value >>= 8)
    p[i] = static_cast<unsigned char>(value & 0xFF);
}

// Grows as push_back would, doubling: a writer appends value after value.
void appendFill(QVDB::BinaryData& buffer, unsigned count, unsigned char fill) { buffer.append(count, fill); }

QVDbDatabase* asDatabase(QVRxObject* db) { return dynamic_cast<QVDbDatabase*>(db); }

// The id stays null without a database or for a null handle. The status of the lookup is not
// looked at, so an unknown handle shows only in the id.
QVDbObjectId idOfHandle(QVDbDatabase* db, const QVDbHandle& handle) {
  QVDbObjectId id;
  if (db != nullptr && !handle.isNull())
    db->getAcDbObjectId(id, false, handle);
  return id;
}

// The name of the layer whose handle an item holds; empty when it does not
// resolve.
QVDB::String layerName(QVDbDatabase* db, const QVDbHandle& handle) {
  return QVSymbolUtilities::getSymbolName(idOfHandle(db, handle));
}

// The handle of the layer of that name; null when any step fails.
QVDbHandle layerHandle(QVDbDatabase* db, const QVDB::String& name) {
  if (db == nullptr)
    return QVDbHandle();
  try {
    return QVSymbolUtilities::getLayerId(name, db).handle();
  } catch (const std::logic_error&) {
    return QVDbHandle();
  }
}

}  // namespace

QVXDataIteratorImpl::~QVXDataIteratorImpl() = default;

// The buffer is borrowed, not copied, and has to outlive the iterator. An `end` of 0 marks a
// writer without a fixed end, see beforeWriteItem.
void QVXDataIteratorImpl::init(QVDB::BinaryData* data, unsigned pos, unsigned end) {
  m_pBinData = data;
  m_nGcPos = pos;
  m_nEnd = end;
  m_nSize = 0;
  m_nType = 0;
}

// Bytes a group code takes in the buffer. next, beforeWriteItem and copyValueTo add it to the data
// size, so it has to agree with what curRestype reads and setRestype writes.
int QVXDataIteratorImpl::restypeSize() const { return 1; }

// The byte holds the code less 1000, so 70 reads as 1070. Only the end of the buffer is checked
// here, not the end of the item, so loops over one item test atEndOfApp first.
int QVXDataIteratorImpl::curRestype() const {
  if (m_pBinData == nullptr || m_nGcPos >= m_pBinData->size())
    throw std::out_of_range(QVDB::DbMessages::kOutOfRange);
  return (*m_pBinData)[m_nGcPos] + 1000;
}

void QVXDataIteratorImpl::setRestype(int code) {
  (*m_pBinData)[m_nGcPos] = static_cast<unsigned char>((code - 1000) & 0xFF);
}

// Checks that the length field is there, not that the text is; getString checks the text before it
// reads it.
unsigned QVXDataIteratorImpl::stringLength(unsigned lengthBytes) {
  if (!fits(dataStart(), lengthBytes))
    invalidGroupCode();
  return static_cast<unsigned>(readLE(data(), 2));
}

// The size of the data without its group code. A getter or setter that ran on this value has
// already set it, and that size then counts, whatever the code's type would give.
int QVXDataIteratorImpl::dataSize() {
  if (m_nSize != 0)
    return m_nSize;
  const int code = curRestype();
  switch (QVDxfCode::GetType(code)) {
    case QVDxfCode::Name:
    case QVDxfCode::String:
      // Two bytes of length and one of code page come before the text: 5 bytes of text give 8, and
      // next moves by 9.
      m_nSize = code == kBraceCode ? 1 : static_cast<int>(3 + stringLength(2));
      break;
    case QVDxfCode::Bool:
    case QVDxfCode::Integer8:
      m_nSize = 1;
      break;
    case QVDxfCode::Integer16:
      m_nSize = 2;
      break;
    case QVDxfCode::Integer32:
      m_nSize = 4;
      break;
    case QVDxfCode::Point:
      m_nSize = 24;
      break;
    case QVDxfCode::BinaryChunk:
      if (!fits(dataStart(), 1))
        invalidGroupCode();
      // The length byte counts only the bytes behind it, hence the 1 for itself.
      m_nSize = 1 + *data();
      break;
    case QVDxfCode::Double:
    case QVDxfCode::Angle:
    case QVDxfCode::Integer64:
    case QVDxfCode::LayerName:
    case QVDxfCode::Handle:
    case QVDxfCode::ObjectId:
    case QVDxfCode::SoftPointerId:
    case QVDxfCode::HardPointerId:
    case QVDxfCode::SoftOwnershipId:
    case QVDxfCode::HardOwnershipId:
      m_nSize = 8;
      break;
    default:
      // Without a size the following value cannot be found, so an unknown code ends the walk with
      // logic_error.
      invalidGroupCode();
  }
  return m_nSize;
}

// The result may lie beyond the end when a damaged length claims too much; atEndOfApp and done
// then hold.
void QVXDataIteratorImpl::next() {
  const unsigned step = static_cast<unsigned>(dataSize() + restypeSize());
  setPosition(m_nGcPos + step);
}

void QVXDataIteratorImpl::setPosition(unsigned pos) {
  // Both caches describe the value at the old position and have to go with it, or the next step
  // would use a stale size.
  m_nGcPos = pos;
  m_nSize = 0;
  m_nType = 0;
}

// m_nEnd bounds one item within a buffer that may hold more behind it, while done covers the
// buffer as a whole.
bool QVXDataIteratorImpl::atEndOfApp() const { return m_nGcPos >= m_nEnd || done(); }

int QVXDataIteratorImpl::type() {
  if (m_nType == 0)
    m_nType = QVDxfCode::GetType(curRestype());
  return m_nType;
}

// --- reads

namespace {

// The data of `count` bytes at the value, or the logged failure.
const unsigned char* checkedData(QVXDataIteratorImpl& it, bool ok, unsigned start, unsigned end, bool point) {
  // The caller tests the bounds first, so the data pointer is taken only when the bytes are there.
  // A failure is logged with its offsets and then thrown as logic_error, before the getter has
  // changed m_nSize.
  if (!ok) {
    Log::Get("core")->error(point ? QVDB::DbMessages::kInvalidDataStartPointLog : QVDB::DbMessages::kInvalidDataStartLog,
                            start, end);
    invalidGroupCode();
  }
  return it.data();
}

}  // namespace

// As in the getters below, the size is set to what was read and the position stays, so a value can
// be read twice, and next steps over exactly these bytes.
bool QVXDataIteratorImpl::getBool() {
  const unsigned char* p = checkedData(*this, fits(dataStart(), 1), dataStart(), limit(), false);
  m_nSize = 1;
  return *p != 0;
}

signed char QVXDataIteratorImpl::getInt8() {
  const unsigned char* p = checkedData(*this, fits(dataStart(), 1), dataStart(), limit(), false);
  m_nSize = 1;
  return static_cast<signed char>(*p);
}

short QVXDataIteratorImpl::getInt16() {
  const unsigned char* p = checkedData(*this, fits(dataStart(), 2), dataStart(), limit(), false);
  m_nSize = 2;
  // The two bytes are taken as a signed number: FF FF reads as -1.
  return static_cast<short>(readLE(p, 2));
}

int QVXDataIteratorImpl::getInt32() {
  const unsigned char* p = checkedData(*this, fits(dataStart(), 4), dataStart(), limit(), false);
  m_nSize = 4;
  return static_cast<int>(readLE(p, 4));
}

long QVXDataIteratorImpl::getInt64() {
  const unsigned char* p = checkedData(*this, fits(dataStart(), 8), dataStart(), limit(), false);
  m_nSize = 8;
  return static_cast<long>(readLE(p, 8));
}

double QVXDataIteratorImpl::getDouble() {
  const unsigned char* p = checkedData(*this, fits(dataStart(), 8), dataStart(), limit(), false);
  m_nSize = 8;
  return QVDB::readStoredDouble(p);
}

// No conversion: the stored number is in radians, which is what xmlOutItem relies on.
double QVXDataIteratorImpl::getAngle() { return getDouble(); }

void QVXDataIteratorImpl::getPoint3d(QVGePoint3d& point) {
  // One check covers all three coordinates, so `point` is not changed when the value is cut short.
  const unsigned char* p = checkedData(*this, fits(dataStart(), 24), dataStart(), limit(), true);
  m_nSize = 24;
  point.set(QVDB::readStoredDouble(p), QVDB::readStoredDouble(p + 8), QVDB::readStoredDouble(p + 16));
}

void QVXDataIteratorImpl::getBinaryChunk(QVDB::BinaryData& bytes) {
  const bool lengthFits = fits(dataStart(), 1);
  // With the length byte itself out of bounds the length counts as 0, and the check below fails
  // because lengthFits is false.
  const unsigned length = lengthFits ? *data() : 0;
  const unsigned char* p = checkedData(*this, lengthFits && fits(dataStart() + 1, length), dataStart(), limit(), false);
  // Resized only after the check, so a failure leaves the caller's bytes alone. An empty chunk is
  // valid and gives an empty buffer.
  bytes.resize(length);
  if (length != 0)
    std::memcpy(bytes.data(), p + 1, length);
  m_nSize = static_cast<int>(1 + length);
}

// Also reads the object id codes, which are stored as handles. Unlike the other getters it throws
// without logging.
QVDbHandle QVXDataIteratorImpl::getHandle() {
  if (!fits(dataStart(), 8))
    invalidGroupCode();
  const unsigned char* p = data();
  std::uint64_t value = 0;
  // Handles are stored with the most significant byte first, unlike the other numbers: 0x2F is
  // seven zero bytes and then 2F.
  for (int i = 0; i < 8; ++i)
    value = (value << 8) | p[i];
  m_nSize = 8;
  return QVDbHandle(value);
}

namespace {

// Writers that leave a string's page 0 ("undefined") are common.
bool isListedCodepage(QVDB::code_page_id page) {
  if (page == QVDB::CODE_PAGE_UNDEFINED)
    return false;
  // findCodepage reports a page it does not list by runtime_error, which here is only the answer
  // false.
  try {
    QVDB::findCodepage(page);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

}  // namespace

// Keeps the string's own page when it is listed, when it equals the fallback, or when no fallback
// was set. Any other page is replaced, so the string can still be decoded.
QVDB::code_page_id QVXDataIteratorImpl::readablePage(QVDB::code_page_id page) const {
  if (m_fallbackPage == QVDB::CODE_PAGE_UNDEFINED || page == m_fallbackPage || isListedCodepage(page))
    return page;
  // The flag is shared by all iterators, so the warning appears once per process, with the first
  // page replaced. The atomic exchange keeps that true across threads.
  static std::atomic<bool> logged{false};
  if (!logged.exchange(true))
    Log::Get("core")->warn(QVDB::DbMessages::kXDataCodepageReplacedLog, static_cast<int>(page),
                           static_cast<int>(m_fallbackPage));
  return m_fallbackPage;
}

QVDB::String QVXDataIteratorImpl::getString() {
  // Any byte other than 0 reads as a closing brace.
  if (curRestype() == kBraceCode) {
    const unsigned char* p = checkedData(*this, fits(dataStart(), 1), dataStart(), limit(), false);
    m_nSize = 1;
    return QVDB::String(*p == 0 ? L"{" : L"}");
  }
  if (!fits(dataStart(), 3))
    invalidGroupCode();
  const unsigned length = static_cast<unsigned>(readLE(data(), 2));
  // The header was checked on its own first, because the length comes from it; only now is it
  // known how many bytes the text needs.
  if (!fits(dataStart() + 3, length))
    invalidGroupCode();
  const unsigned char* p = data();
  auto page = static_cast<QVDB::code_page_id>(p[2]);
  m_nSize = static_cast<int>(3 + length);
  // Returns before the page is looked at, so an empty string with an undefined page logs no
  // warning.
  if (length == 0)
    return QVDB::String();
  page = readablePage(page);
  return QVDB::BytesToWstring(reinterpret_cast<const char*>(p + 3), length, page);
}

// --- writes

void QVXDataIteratorImpl::checkWritableCode(int code) const {
  // A one-byte code holds group codes 1000 to 1255 only; any other would come
  // back as another code.
  if (restypeSize() == 1 && (code < 1000 || code > 1255))
    invalidGroupCode();
}

// Makes room for `size` bytes of data at the current position, either as a new value at the end or
// in place of the present one. The bytes are left for the caller to fill, and the group code of a
// new value is not valid until setRestype has run.
unsigned char* QVXDataIteratorImpl::beforeWriteItem(int size) {
  QVDB::BinaryData& buffer = *m_pBinData;
  const unsigned wanted = static_cast<unsigned>(size);
  if (m_nGcPos >= buffer.size()) {
    // A position beyond the end is drawn back to it, so an appended value leaves no gap.
    m_nGcPos = buffer.size();
    appendFill(buffer, static_cast<unsigned>(restypeSize()) + wanted, 0xCD);
  } else {
    // The data a damaged value claims beyond the buffer is not there to keep.
    const unsigned start = std::min(dataStart(), buffer.size());
    const unsigned old = std::min(static_cast<unsigned>(dataSize()), buffer.size() - start);
    // Bytes are added or removed at the tail of the old data. For a one-byte code at 10 and 2
    // bytes of data to become 8, 6 bytes go in at 10 + 1 + 2 = 13.
    if (wanted > old)
      buffer.insert(buffer.begin() + start + old, wanted - old, 0xCD);
    else if (wanted < old)
      buffer.erase(buffer.begin() + start + wanted, buffer.begin() + start + old);
    // The item's end moves with the bytes behind the value: an end of 40 becomes 46 when 2 bytes
    // grow to 8. An end of 0 stays 0.
    if (m_nEnd != 0)
      m_nEnd = m_nEnd + wanted - old;
  }
  m_nSize = size;
  m_nType = 0;
  // Taken after the resize, since the buffer may have moved; pointers from before this call are no
  // longer valid.
  return data();
}

// The common start of the setters: the code is checked while the buffer is still untouched, and
// the result points to `size` bytes that the setter has to fill completely.
unsigned char* QVXDataIteratorImpl::prepareWrite(int code, int size) {
  checkWritableCode(code);
  // Has to come before setRestype: when a value is replaced, its old size is worked out from the
  // group code still stored there.
  beforeWriteItem(size);
  setRestype(code);
  return data();
}

void QVXDataIteratorImpl::setBool(int code, bool value) { *prepareWrite(code, 1) = value ? 1 : 0; }

void QVXDataIteratorImpl::setInt8(int code, signed char value) {
  *prepareWrite(code, 1) = static_cast<unsigned char>(value);
}

void QVXDataIteratorImpl::setInt16(int code, short value) {
  // The cast to unsigned of the same width keeps the sign bits from spreading: -1 is written as FF
  // FF.
  writeLE(prepareWrite(code, 2), static_cast<std::uint16_t>(value), 2);
}

void QVXDataIteratorImpl::setInt32(int code, int value) {
  writeLE(prepareWrite(code, 4), static_cast<std::uint32_t>(value), 4);
}

void QVXDataIteratorImpl::setInt64(int code, long value) {
  writeLE(prepareWrite(code, 8), static_cast<std::uint64_t>(value), 8);
}

void QVXDataIteratorImpl::setDouble(int code, double value) { QVDB::writeStoredDouble(prepareWrite(code, 8), value); }

// Takes radians, stored unchanged, as getAngle returns them.
void QVXDataIteratorImpl::setAngle(int code, double value) { setDouble(code, value); }

void QVXDataIteratorImpl::setPoint3d(int code, const QVGePoint3d& point) {
  // Laid out as getPoint3d reads it: x at 0, y at 8, z at 16.
  unsigned char* p = prepareWrite(code, 24);
  QVDB::writeStoredDouble(p, point.x);
  QVDB::writeStoredDouble(p + 8, point.y);
  QVDB::writeStoredDouble(p + 16, point.z);
}

void QVXDataIteratorImpl::setBinaryChunk(int code, const QVDB::BinaryData& bytes) {
  checkWritableCode(code);
  // Checked before the buffer is touched. 255 bytes is the longest chunk, as a longer one would
  // lose the high part of its length.
  if (bytes.size() > kMaxChunkLength)
    throw QVError(QVDB::eInvalidResBuf);
  // One byte more than the chunk, for its length: 3 bytes of data take 4.
  unsigned char* p = prepareWrite(code, static_cast<int>(1 + bytes.size()));
  p[0] = static_cast<unsigned char>(bytes.size());
  if (!bytes.empty())
    std::memcpy(p + 1, bytes.data(), bytes.size());
}

void QVXDataIteratorImpl::setHandle(int code, const QVDbHandle& handle) {
  unsigned char* p = prepareWrite(code, 8);
  std::uint64_t value = handle;
  // Fills from the last byte to the first, so the most significant byte comes first, as getHandle
  // expects.
  for (int i = 7; i >= 0; --i, value >>= 8)
    p[i] = static_cast<unsigned char>(value & 0xFF);
}

void QVXDataIteratorImpl::setString(int code, const QVDB::String& text) {
  checkWritableCode(code);
  // Only the first character counts: text that starts with a closing brace is stored as 1,
  // anything else, empty text included, as 0.
  if (code == kBraceCode) {
    *prepareWrite(code, 1) = (!text.isEmpty() && text[0] == L'}') ? 1 : 0;
    return;
  }
  const AnsiString utf8 = text.isEmpty() ? AnsiString() : text.ToUtf8();
  // The limit is in UTF-8 bytes, not characters: 40000 characters of two bytes each make 80000 and
  // are refused, with the buffer still unchanged.
  if (utf8.size() > kMaxStringLength)
    throw QVError(QVDB::eStringTooLong);
  unsigned char* p = prepareWrite(code, static_cast<int>(3 + utf8.size()));
  writeLE(p, utf8.size(), 2);
  // The page byte names the encoding just written, so getString decodes these strings without the
  // fallback page.
  p[2] = static_cast<unsigned char>(QVDB::CODE_PAGE_UTF_8);
  if (!utf8.isEmpty())
    std::memcpy(p + 3, utf8.data(), utf8.size());
}

void QVXDataIteratorImpl::copyValueTo(QVXDataIteratorImpl& target) {
  // Covers group code and data together, so the value is copied as it stands, without being
  // decoded. The source position does not move; the caller calls next.
  const unsigned size = static_cast<unsigned>(restypeSize() + dataSize());
  if (!fits(m_nGcPos, size))
    invalidGroupCode();
  QVDB::BinaryData& out = *target.m_pBinData;
  // The copy goes to the end of the target's buffer whatever the target's position was. The offset
  // is kept instead of a pointer because the append may move the bytes.
  const unsigned at = out.size();
  appendFill(out, size, 0);
  std::memcpy(out.data() + at, m_pBinData->data() + m_nGcPos, size);
  // Leaves the target behind the copy, so its next setter appends.
  target.setPosition(out.size());
}

// --- items as result buffers

resbuf* QVXDataIteratorImpl::readItem(QVRxObject* db) {
  // Throws out_of_range at the end of the buffer, before a result buffer has been allocated.
  const int code = curRestype();
  resbuf* rb = newRb(code);
  try {
    switch (QVDxfCode::GetType(code)) {
      case QVDxfCode::Name:
      case QVDxfCode::String:
        ResBufHelper::setString(rb, getString());
        break;
      case QVDxfCode::Bool:
      // Booleans come back as 8-bit integers, so this case does not use getBool.
      case QVDxfCode::Integer8:
        ResBufHelper::setInt8(rb, getInt8());
        break;
      case QVDxfCode::Integer16:
        ResBufHelper::setInt16(rb, getInt16());
        break;
      case QVDxfCode::Integer32:
        ResBufHelper::setInt32(rb, getInt32());
        break;
      case QVDxfCode::Integer64:
        ResBufHelper::setInt64(rb, getInt64());
        break;
      case QVDxfCode::Double:
      case QVDxfCode::Angle:
        ResBufHelper::setDouble(rb, getDouble());
        break;
      case QVDxfCode::Point: {
        QVGePoint3d point;
        getPoint3d(point);
        ResBufHelper::set3DPoint(rb, point);
        break;
      }
      case QVDxfCode::BinaryChunk: {
        QVDB::BinaryData bytes;
        getBinaryChunk(bytes);
        ResBufHelper::setBinaryData(rb, std::move(bytes));
        break;
      }
      case QVDxfCode::LayerName: {
        QVDbDatabase* database = asDatabase(db);
        // Without a database the name is empty and the handle is not read; next still finds the
        // size from the group code.
        ResBufHelper::setString(rb, database ? layerName(database, getHandle()) : QVDB::String());
        break;
      }
      case QVDxfCode::Handle: {
        // Room for the 16 hexadecimal digits of a 64-bit handle and the closing null.
        wchar_t text[17];
        if (!getHandle().getIntoAsciiBuffer(text, 17)) {
          Log::Get("core")->error("%s", QVDB::DbMessages::kBadXDataHandleLog);
          throw std::logic_error(QVDB::DbMessages::kBadAsciiHandle);
        }
        ResBufHelper::setString(rb, QVDB::String(text));
        break;
      }
      case QVDxfCode::ObjectId:
      case QVDxfCode::SoftPointerId:
      case QVDxfCode::HardPointerId:
      case QVDxfCode::SoftOwnershipId:
      case QVDxfCode::HardOwnershipId:
        ResBufHelper::setHandle(rb, getHandle());
        break;
      default:
        Log::Get("core")->error("%s", QVDB::DbMessages::kBadDxfCodeInXData);
        // Jumps to the end of the buffer, not of the item, so a reading loop ends here. The caller
        // gets a result buffer with the code but no value set.
        setPosition(m_pBinData->size());
        return rb;
    }
  } catch (...) {
    // On success the result belongs to the caller; on an exception nobody else holds it, so it is
    // released here before the exception goes on.
    relRb(rb);
    throw;
  }
  next();
  return rb;
}

// Writes one result buffer at the current position and steps past it, so a chain written call by
// call ends up in order.
void QVXDataIteratorImpl::writeItem(const resbuf* rb, QVRxObject* db) {
  const int code = rb->restype;
  switch (QVDxfCode::GetType(code)) {
    case QVDxfCode::Name:
    case QVDxfCode::String: {
      // A result buffer without text is written as an empty string, so the value keeps its place
      // in the sequence.
      if (const QVDB::String* text = ResBufHelper::getString(rb))
        setString(code, *text);
      else
        setString(code, QVDB::String());
      break;
    }
    case QVDxfCode::Bool:
      setBool(code, ResBufHelper::getBool(rb));
      break;
    case QVDxfCode::Integer8:
      setInt8(code, ResBufHelper::getInt8(rb));
      break;
    case QVDxfCode::Integer16:
      setInt16(code, ResBufHelper::getInt16(rb));
      break;
    case QVDxfCode::Integer32:
      setInt32(code, ResBufHelper::getInt32(rb));
      break;
    case QVDxfCode::Integer64:
      setInt64(code, ResBufHelper::getInt64(rb));
      break;
    case QVDxfCode::Double:
      setDouble(code, ResBufHelper::getDouble(rb));
      break;
    case QVDxfCode::Angle:
      setAngle(code, ResBufHelper::getDouble(rb));
      break;
    case QVDxfCode::Point:
      setPoint3d(code, ResBufHelper::get3DPoint(rb));
      break;
    case QVDxfCode::BinaryChunk: {
      const QVDB::BinaryData* bytes = ResBufHelper::getBinaryData(rb);
      setBinaryChunk(code, bytes ? *bytes : QVDB::BinaryData());
      break;
    }
    case QVDxfCode::LayerName: {
      const QVDB::String* name = ResBufHelper::getString(rb);
      // A layer that cannot be resolved, or a call without a database, is stored as a null handle
      // and its name is lost.
      setHandle(code, layerHandle(asDatabase(db), name ? *name : QVDB::String()));
      break;
    }
    case QVDxfCode::Handle:
    case QVDxfCode::ObjectId:
    case QVDxfCode::SoftPointerId:
    case QVDxfCode::HardPointerId:
    case QVDxfCode::SoftOwnershipId:
    case QVDxfCode::HardOwnershipId:
      // Handles and all kinds of object id share one stored form, so only the group code tells
      // them apart on reading.
      setHandle(code, ResBufHelper::getHandle(rb));
      break;
    default:
      QV_FATAL();
  }
  next();
}

// --- filers

bool QVXDataIteratorImpl::dxfOutItem(QVDbDxfFiler* filer) {
  // Read before the value, because the filer needs it together with the data in each of the calls
  // below.
  const int code = curRestype();
  switch (type()) {
    case QVDxfCode::Name:
      filer->WriteName(code, getString());
      break;
    case QVDxfCode::String:
      filer->WriteString(code, getString());
      break;
    case QVDxfCode::Bool:
      filer->WriteBool(code, getBool());
      break;
    case QVDxfCode::Integer8:
      filer->WriteInt8(code, getInt8());
      break;
    case QVDxfCode::Integer16:
      filer->WriteInt16(code, getInt16());
      break;
    case QVDxfCode::Integer32:
      filer->WriteInt32(code, getInt32());
      break;
    case QVDxfCode::Double:
      filer->WriteDouble(code, getDouble(), QVDbDxfFiler::kDefaultPrecision);
      break;
    case QVDxfCode::Angle:
      filer->WriteAngle(code, getAngle(), QVDbDxfFiler::kDefaultPrecision);
      break;
    case QVDxfCode::Point: {
      QVGePoint3d point;
      getPoint3d(point);
      filer->WritePoint3d(code, point, QVDbDxfFiler::kDefaultPrecision);
      break;
    }
    case QVDxfCode::BinaryChunk: {
      QVDB::BinaryData bytes;
      // Read into a local first, so a chunk that runs past its bounds throws before anything is
      // written to the filer.
      getBinaryChunk(bytes);
      filer->WriteBinaryChunk(code, bytes);
      break;
    }
    case QVDxfCode::LayerName:
      // DXF names the layer; the item keeps its record's handle.
      filer->WriteString(code, layerName(filer->database(), getHandle()));
      break;
    case QVDxfCode::Handle:
      filer->WriteHandle(code, getHandle());
      break;
    case QVDxfCode::Integer64:
      filer->WriteInt64(code, getInt64());
      break;
    default:
      // Object id codes end up here too, as they have no case above. The logic_error becomes
      // false, with nothing written and the position unchanged.
      try {
        QV_FATAL();
      } catch (const std::logic_error&) {
        return false;
      }
  }
  // The getter has set the size, so this steps over exactly the bytes that were written out.
  next();
  return true;
}

bool QVXDataIteratorImpl::xmlOutItem(IQVXmlDBFiler& filer, QVDbDatabase* db) {
  std::int32_t code = curRestype();
  const short groupCode = static_cast<short>(code);
  // The element is added before the type is known to be supported, so a false result can leave an
  // XItem with only its code.
  IQVXmlDBFiler* child = filer.AddChildFiler(L"XItem");
  if (child != nullptr)
    child->WriteInt32(code, L"code", -1, true);
  switch (type()) {
    case QVDxfCode::Name:
    case QVDxfCode::String: {
      // Here and in the cases below the value is read even when there is no child to write it to,
      // so damaged data throws either way.
      const QVDB::String text = getString();
      if (child != nullptr)
        child->WriteString(std::wstring(text.c_str(), text.length()), L"content", -1, true);
      break;
    }
    case QVDxfCode::Bool: {
      bool value = getBool();
      if (child != nullptr)
        child->WriteBool(value, L"content", -1, true);
      break;
    }
    case QVDxfCode::Integer8: {
      std::int8_t value = getInt8();
      if (child != nullptr)
        child->WriteInt8(value, L"content", -1, true);
      break;
    }
    case QVDxfCode::Integer16: {
      std::int16_t value = getInt16();
      if (child != nullptr)
        child->WriteInt16(value, L"content", -1, true);
      break;
    }
    case QVDxfCode::Integer32: {
      std::int32_t value = getInt32();
      if (child != nullptr)
        child->WriteInt32(value, L"content", -1, true);
      break;
    }
    case QVDxfCode::Integer64: {
      std::int64_t value = getInt64();
      if (child != nullptr)
        child->WriteInt64(value, L"content", -1, true);
      break;
    }
    case QVDxfCode::Double: {
      double value = getDouble();
      if (child != nullptr)
        child->WriteDouble(value, L"content", -1, true);
      break;
    }
    case QVDxfCode::Angle: {
      // XML gets degrees where the buffer holds radians: 1.5707963 becomes 90.
      double degrees = getAngle() / kPi * 180.0;
      if (child != nullptr)
        child->WriteDouble(degrees, L"content", -1, true);
      break;
    }
    case QVDxfCode::Point: {
      QVGePoint3d point;
      getPoint3d(point);
      if (child != nullptr)
        child->WritePoint3d(point.x, point.y, point.z, L"content", -1, true);
      break;
    }
    case QVDxfCode::BinaryChunk: {
      QVDB::BinaryData bytes;
      getBinaryChunk(bytes);
      // Written to the parent filer with the group code passed along, not as content of the XItem
      // child.
      filer.WriteBytes(bytes.data(), bytes.size(), L"BinaryData", groupCode, false);
      break;
    }
    case QVDxfCode::LayerName: {
      // As in DXF, the layer goes out by name, and the name is empty when the handle does not
      // resolve in `db`.
      const QVDB::String name = layerName(db, getHandle());
      filer.WriteString(std::wstring(name.c_str(), name.length()), L"Layer Name", groupCode, false);
      break;
    }
    case QVDxfCode::Handle: {
      std::uint64_t handle = getHandle();
      filer.WriteUInt64Hex(handle, L"content", -1, true);
      break;
    }
    default:
      try {
        QV_FATAL();
      } catch (const std::logic_error&) {
        return false;
      }
  }
  next();
  return true;
}

// Gives access to the implementation while the iterator keeps ownership; the pointer is valid only
// as long as the iterator lives.
QVXDataIteratorImpl* QVXDataIteratorImpl::getImpl(const std::unique_ptr<QVXDataIterator>& iterator) {
  return getImpl(iterator.get());
}

// A null iterator gives a null implementation, so callers that may hold none have to test the
// result.
QVXDataIteratorImpl* QVXDataIteratorImpl::getImpl(const QVXDataIterator* iterator) {
  return iterator ? iterator->m_pImpl : nullptr;
}
