/*
 * Walks and extends the packed values of an xrecord. The position stands on a group code; dataSize
 * gives the length of the value behind it, and next moves by that length plus the two code bytes.
 * Reading a value also stores its size in m_nSize, so a following next need not work it out again.
 * addItem goes the other way: it chooses a setter by the code's type, writes through prepareWrite
 * and steps past the result. Text goes through virtual methods, so that a layout with other text
 * bytes can replace just those.
 */
#include "Dictionaries/DbXrecordIteratorImpl.h"
#include "Dictionaries/XrecordValues.h"

#include <QV/Base/AnsiString.h>
#include <QV/Base/CodePage.h>
#include <QV/Base/DxfCode.h>
#include <QV/Base/Error.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

constexpr unsigned kCodeBytes = 2;
constexpr unsigned kMaxLength = 0xFFFF;
constexpr unsigned kMaxChunk = 0xFF;
constexpr int kLastGroupCode = 4999;
// What an item of a code outside the group codes reports; it is stored.
constexpr QVDB::ErrorStatus kNotAGroupCode = static_cast<QVDB::ErrorStatus>(78);
// Narrow texts longer than their 16-bit count: the reader looks this far on
// for the next code.
constexpr unsigned kLongTextStep = 0x10000;

[[noreturn]] void invalidGroupCode() { throw std::logic_error(QVDB::DbMessages::kInvalidGroupCode); }

// Lowest byte first whatever the machine's own order: the bytes 34 12 give 0x1234. At most eight
// bytes fit the result.
std::uint64_t readLE(const unsigned char* p, unsigned count) {
  std::uint64_t value = 0;
  for (unsigned i = count; i > 0; --i)
    value = (value << 8) | p[i - 1];
  return value;
}

void writeLE(unsigned char* p, std::uint64_t value, unsigned count) {
  for (unsigned i = 0; i < count; ++i, value >>= 8)
    p[i] = static_cast<unsigned char>(value & 0xFF);
}

using xrecordvalues::fixedSize;
using xrecordvalues::isId;
using xrecordvalues::isText;

}  // namespace

QVDbXrecordIteratorImpl::QVDbXrecordIteratorImpl(QVDB::BinaryData* data, unsigned position) {
  init(data, position, 0);
}

QVDbXrecordIteratorImpl::~QVDbXrecordIteratorImpl() = default;

int QVDbXrecordIteratorImpl::restypeSize() const { return kCodeBytes; }

int QVDbXrecordIteratorImpl::curRestype() const {
  // The position is compared with the size before the subtraction, which is unsigned and would
  // wrap for a position past the end. A single byte left over is no code and throws too.
  if (m_pBinData == nullptr || m_nGcPos >= m_pBinData->size() || m_pBinData->size() - m_nGcPos < kCodeBytes)
    throw std::out_of_range(QVDB::DbMessages::kOutOfRange);
  return static_cast<int>(readLE(m_pBinData->data() + m_nGcPos, kCodeBytes));
}

// Changes only the two code bytes, with the code cut to 16 bits. The value behind them stays, so
// the new code needs a type of the same stored size, or next would step to a wrong place.
void QVDbXrecordIteratorImpl::setRestype(int code) {
  if (m_pBinData == nullptr || m_nGcPos >= m_pBinData->size() || m_pBinData->size() - m_nGcPos < kCodeBytes)
    throw std::out_of_range(QVDB::DbMessages::kOutOfRange);
  writeLE(m_pBinData->data() + m_nGcPos, static_cast<std::uint16_t>(code), kCodeBytes);
}

const unsigned char* QVDbXrecordIteratorImpl::valueBytes(unsigned offset, unsigned count) {
  if (!fits(dataStart(), offset) || !fits(dataStart() + offset, count))
    invalidGroupCode();
  return data() + offset;
}

unsigned QVDbXrecordIteratorImpl::lengthField() { return static_cast<unsigned>(readLE(valueBytes(0, 2), 2)); }

// Zero in m_nSize means the size is not known yet. A text takes its counted bytes plus three, two
// for the count and one for the code page: a count of 5 gives 8, and next moves 10.
int QVDbXrecordIteratorImpl::dataSize() {
  if (m_nSize != 0)
    return m_nSize;
  if (isText(QVDxfCode::GetType(curRestype()))) {
    m_nSize = static_cast<int>(lengthField() + 3);
    return m_nSize;
  }
  return QVXDataIteratorImpl::dataSize();
}

bool QVDbXrecordIteratorImpl::next() {
  const unsigned size = m_pBinData ? m_pBinData->size() : 0;
  // With 20 bytes of data, the position at 12 and a text count of 50, the step is 55 but only 8
  // bytes remain, so the position becomes 20 and the walk is done.
  const unsigned step = static_cast<unsigned>(dataSize()) + kCodeBytes;
  // A length that claims more than the data holds ends the walk.
  setPosition(step > size - std::min(m_nGcPos, size) ? size : m_nGcPos + step);
  return !done();
}

QVDB::String QVDbXrecordIteratorImpl::getString() {
  QVDB::String text;
  getStringInto(text);
  return text;
}

void QVDbXrecordIteratorImpl::getStringInto(QVDB::String& text) {
  const unsigned char* head = valueBytes(0, 3);
  const unsigned left = limit() - (dataStart() + 3);
  const unsigned length = std::min(static_cast<unsigned>(readLE(head, 2)), left);
  const auto page = readablePage(static_cast<QVDB::code_page_id>(head[2]));
  unsigned size = length + 3;
  // A text written with only the low 16 bits of its length: as long as the
  // two bytes behind it are no group code, it is 65,536 bytes longer.
  const unsigned total = m_pBinData->size();
  // A text of 70,000 bytes carries the count 4,464, as 65,536 is lost. Its size starts at 4,467
  // and, if no code is seen there, grows to 70,003. Only the size grows; the text decoded below
  // keeps the counted length.
  if (QVDxfCode::GetType(curRestype()) == QVDxfCode::String && total >= kLongTextStep) {
    unsigned after = dataStart() + size;
    while (after < total && total - after >= kCodeBytes &&
           QVDxfCode::GetType(static_cast<int>(readLE(m_pBinData->data() + after, kCodeBytes))) == 0) {
      size += kLongTextStep;
      // No more than one step remains, so the size now reaches the end or beyond it, and next
      // finishes the walk.
      if (total - after <= kLongTextStep)
        break;
      after += kLongTextStep;
    }
  }
  m_nSize = static_cast<int>(size);
  QVDB::BytesToWstring(reinterpret_cast<const char*>(head + 3), length, page, text);
}

// Counts UTF-8 bytes, not characters: 40,000 characters of two bytes each make 80,000 and do not
// fit.
bool QVDbXrecordIteratorImpl::textFits(const QVDB::String& text) const {
  return text.isEmpty() || text.ToUtf8().size() <= kMaxLength;
}

void QVDbXrecordIteratorImpl::setString(int code, const QVDB::String& text) {
  const AnsiString utf8 = text.isEmpty() ? AnsiString() : text.ToUtf8();
  // Refused before prepareWrite, so the data stay as they were. The count leaves out the code page
  // byte: "abc" is stored as 03 00, the page byte and three text bytes.
  if (utf8.size() > kMaxLength)
    throw QVError(QVDB::eStringTooLong);
  const auto count = static_cast<unsigned>(utf8.size());
  unsigned char* p = prepareWrite(code, static_cast<int>(count + 3));
  writeLE(p, count, 2);
  p[2] = static_cast<unsigned char>(QVDB::CODE_PAGE_UTF_8);
  if (count != 0)
    std::memcpy(p + 3, utf8.data(), count);
}

QVDbHandle QVDbXrecordIteratorImpl::getHandle() {
  const std::uint64_t value = readLE(valueBytes(0, 8), 8);
  m_nSize = 8;
  return QVDbHandle(value);
}

void QVDbXrecordIteratorImpl::setHandle(int code, const QVDbHandle& handle) {
  writeLE(prepareWrite(code, 8), static_cast<std::uint64_t>(handle), 8);
}

signed char QVDbXrecordValue::int8() const { return static_cast<signed char>(stored[0]); }
// The bytes FE FF read as 0xFFFE, which the cast to short turns into -2.
short QVDbXrecordValue::int16() const { return static_cast<short>(readLE(stored, 2)); }
int QVDbXrecordValue::int32() const { return static_cast<int>(readLE(stored, 4)); }
long QVDbXrecordValue::int64() const { return static_cast<long>(readLE(stored, 8)); }

double QVDbXrecordValue::real() const {
  double value = 0.0;
  std::memcpy(&value, stored, 8);
  return value;
}

// Fills only the members that belong to the code's type. A value object used again keeps the text,
// bytes or handle of an earlier item, so callers must look at the type first.
bool QVDbXrecordIteratorImpl::readValue(QVDbXrecordValue& value) {
  const int code = curRestype();
  const int type = QVDxfCode::GetType(code);
  if (type == QVDxfCode::Unknown)
    return false;
  value.code = code;
  value.type = type;
  if (isText(type)) {
    getStringInto(value.text);
  } else if (type == QVDxfCode::BinaryChunk) {
    // The count is a single byte. When it claims 200 and only 50 bytes remain, 50 are kept, but
    // the cached size is 201, so next goes to the end.
    const unsigned length = *valueBytes(0, 1);
    const unsigned kept = std::min(length, limit() - (dataStart() + 1));
    value.bytes.resize(kept);
    if (kept != 0)
      std::memcpy(value.bytes.data(), valueBytes(1, kept), kept);
    m_nSize = static_cast<int>(length + 1);
  } else if (isId(type)) {
    // Codes of the ADS range carry no handle of their own.
    value.hasHandle = code <= kLastGroupCode;
    if (value.hasHandle)
      value.handle = getHandle();
    m_nSize = 8;
  } else {
    const unsigned size = fixedSize(type);
    const unsigned char* p = valueBytes(0, size);
    if (size != 0)
      std::memcpy(value.stored, p, size);
    m_nSize = static_cast<int>(size);
  }
  return true;
}

resbuf* QVDbXrecordIteratorImpl::getCurResbuf() {
  QVDbXrecordValue value;
  if (!readValue(value))
    return nullptr;
  // The holder owns the new resbuf until release, so a setter that throws does not leak it.
  ResBufChain rb(newRb(value.code));
  if (isText(value.type)) {
    ResBufHelper::setString(rb.get(), std::move(value.text));
  } else if (value.type == QVDxfCode::BinaryChunk) {
    ResBufHelper::setBinaryData(rb.get(), std::move(value.bytes));
  } else if (isId(value.type)) {
    if (value.hasHandle)
      ResBufHelper::setHandle(rb.get(), value.handle);
  } else {
    switch (value.type) {
      case QVDxfCode::Bool:
        ResBufHelper::setBool(rb.get(), value.stored[0] != 0);
        break;
      case QVDxfCode::Integer8:
        ResBufHelper::setInt8(rb.get(), value.int8());
        break;
      case QVDxfCode::Integer16:
        ResBufHelper::setInt16(rb.get(), value.int16());
        break;
      case QVDxfCode::Integer32:
        ResBufHelper::setInt32(rb.get(), value.int32());
        break;
      case QVDxfCode::Integer64:
        ResBufHelper::setInt64(rb.get(), value.int64());
        break;
      case QVDxfCode::Point:
        // The stored bits, unchanged: an xrecord gives back what it was given.
        std::memcpy(rb->resval.rpoint, value.stored, 24);
        break;
      default:
        std::memcpy(&rb->resval.rreal, value.stored, 8);
        break;
    }
  }
  return rb.release();
}

QVDB::ErrorStatus QVDbXrecordIteratorImpl::addItem(const resbuf* rb) {
  const int code = rb->restype;
  // Negative codes are not looked up; they count as having no type and store nothing.
  const int type = code < 0 ? QVDxfCode::Unknown : QVDxfCode::GetType(code);
  const QVDB::ErrorStatus status = (code >= 1 && code <= kLastGroupCode) ? QVDB::eOk : kNotAGroupCode;
  if (isText(type)) {
    // A resbuf without a text is stored with an empty one, so its code still has a value behind
    // it.
    if (const QVDB::String* text = ResBufHelper::getString(rb))
      setString(code, *text);
    else
      setString(code, QVDB::String());
  } else if (type == QVDxfCode::BinaryChunk) {
    const QVDB::BinaryData* bytes = ResBufHelper::getBinaryData(rb);
    const unsigned count = bytes ? bytes->size() : 0u;
    if (count > kMaxChunk)
      throw QVError(QVDB::eInvalidResBuf);
    unsigned char* p = prepareWrite(code, static_cast<int>(count + 1));
    p[0] = static_cast<unsigned char>(count);
    if (count != 0)
      std::memcpy(p + 1, bytes->data(), count);
  } else if (isId(type)) {
    if (code <= kLastGroupCode)
      setHandle(code, ResBufHelper::getHandle(rb));
  } else if (const unsigned size = fixedSize(type)) {
    unsigned char* p = prepareWrite(code, static_cast<int>(size));
    switch (type) {
      case QVDxfCode::Bool:
        *p = ResBufHelper::getBool(rb) ? 1 : 0;
        break;
      case QVDxfCode::Integer8:
        *p = static_cast<unsigned char>(ResBufHelper::getInt8(rb));
        break;
      case QVDxfCode::Integer16:
        writeLE(p, static_cast<std::uint16_t>(ResBufHelper::getInt16(rb)), 2);
        break;
      case QVDxfCode::Integer32:
        writeLE(p, static_cast<std::uint32_t>(ResBufHelper::getInt32(rb)), 4);
        break;
      case QVDxfCode::Integer64:
        writeLE(p, static_cast<std::uint64_t>(ResBufHelper::getInt64(rb)), 8);
        break;
      case QVDxfCode::Point:
        std::memcpy(p, rb->resval.rpoint, 24);
        break;
      default:
        std::memcpy(p, &rb->resval.rreal, 8);
        break;
    }
  }
  // Past the value; when nothing was stored this meets the end.
  QVXDataIteratorImpl::next();
  return status;
}
