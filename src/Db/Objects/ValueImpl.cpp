/*
 * Keeps one value as a variant with a declared type, unit type, format, cached text and flags, and
 * carries it between resbuf chains, DWG, DXF, XML and display text. The setk functions write the
 * content and m_dataType together, and dataType() is derived from the variant alone. kUnset means
 * that there is no real content, and kTextCached that m_valueString is the text of m_format. The
 * format overloads meet in one function that chooses a helper by held type; the helpers take codes
 * out of a working copy until the literal text and the unit code remain.
 */
#include "Objects/ValueImpl.h"

#include <QV/Base/AnsiString.h>
#include <QV/Base/CodePageId.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/TextIterator.h>
#include <QV/Base/TimeStamp.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/FltCvt.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/UnitsFormatter.h>
#include <QV/Db/UnitsProcessingHelper.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Objects/StoredDoubles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using QVDB::String;
using DataType = QVValue::DataType;
using FormatOption = QVValue::FormatOption;

constexpr wchar_t kValueEnd[] = L"ACVALUE_END";
// A fresh value has neither content nor format; format() gives an empty text for it until a set
// clears kUnset.
constexpr std::uint32_t kNewFlags = QVValueImpl::kUnset | QVValueImpl::kFormatNotSet;
constexpr unsigned kDateRecordSize = 16;
// From R2007 on a date is filed as the 16-byte record, before that as the 8-byte packed value.
// Readers test the length against the one that fits the version.
constexpr unsigned kPackedDateSize = 8;
// Longest text written as one DXF group, and the piece size of longer ones.
constexpr unsigned long kDxfSingleGroupText = 249;
constexpr int kDxfTextPiece = 250;

// Alternative index of each data type's content.
enum : std::size_t {
  // The order must follow the variant's alternatives and the bits of QVValue::DataType, since
  // dataType() computes the type from the index. Moving an entry would change the type of existing
  // contents.
  kUnknownIndex,
  kLongIndex,
  kDoubleIndex,
  kStringIndex,
  kDateIndex,
  kPointIndex,
  k3dPointIndex,
  kObjectIdIndex,
  kBinaryDataIndex,
  kResbufIndex,
  kGeneralIndex,
  kColorIndex,
};

// The date-time word of a time stamp: Julian day high, milliseconds low.
long dateTimeOf(const QVTimeStamp& date) {
  // The day is widened to 64 bits before the shift, which would otherwise push it out of its
  // 32-bit type. Day 1 with 5 ms gives 0x0000000100000005.
  return static_cast<long>((static_cast<std::uint64_t>(date.julianDay()) << 32) | date.msecsPastMidnight());
}

// Undoes dateTimeOf. The word is made unsigned first so that the shift brings in zeros and not
// copies of the sign bit.
QVTimeStamp stampOf(long dateTime) {
  QVTimeStamp date;
  const auto word = static_cast<std::uint64_t>(dateTime);
  date.setJulianDate(static_cast<unsigned>(word >> 32), static_cast<unsigned>(word & 0xFFFFFFFFu));
  return date;
}

void putUInt16LE(unsigned char* out, unsigned value) {
  out[0] = static_cast<unsigned char>(value & 0xFF);
  out[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

// Bytes E8 07 give 0x07E8, which is 2024. The cast to short brings back negative values, as the
// words are signed.
short getInt16LE(const unsigned char* in) { return static_cast<short>(in[0] | (in[1] << 8)); }

void putUInt64(unsigned char* out, std::uint64_t value, bool mostSignificantFirst) {
  for (int i = 0; i < 8; ++i) {
    // With the most significant byte first, byte 0 takes shift 56 and byte 7 shift 0; the other
    // order runs from 0 to 56. DXF dates use the first order and DWG dates the second, and
    // getUInt64 must mirror this formula.
    const int shift = mostSignificantFirst ? 56 - 8 * i : 8 * i;
    out[i] = static_cast<unsigned char>((value >> shift) & 0xFF);
  }
}

std::uint64_t getUInt64(const unsigned char* in, bool mostSignificantFirst) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) {
    const int shift = mostSignificantFirst ? 56 - 8 * i : 8 * i;
    value |= static_cast<std::uint64_t>(in[i]) << shift;
  }
  return value;
}

// The 16-byte date record: year, month, day of week (0), day, hour, minute,
// second, millisecond, each a little-endian 16-bit word.
void putDateRecord(const QVTimeStamp& date, unsigned char* out) {
  short month, day, year, hour, minute, second, millisecond;
  date.getDate(month, day, year);
  date.getTime(hour, minute, second, millisecond);
  // The day of week is written as 0. getTimeStampFromBuffer skips that word, reading the month at
  // 1 and the day at 3.
  const short words[8] = {year, month, 0, day, hour, minute, second, millisecond};
  for (int i = 0; i < 8; ++i)
    putUInt16LE(out + 2 * i, static_cast<unsigned short>(words[i]));
}

// Sets the date, then the time; a field the time stamp refuses ends the
// reading, the stamp keeping what the calls before set.
bool getTimeStampFromBuffer(const unsigned char* record, QVTimeStamp& date) {
  short words[8];
  for (int i = 0; i < 8; ++i)
    words[i] = getInt16LE(record + 2 * i);
  try {
    date.setDate(words[1], words[3], words[0]);
    date.setTime(words[4], words[5], words[6], words[7]);
  } catch (const std::logic_error&) {
    return false;
  }
  return true;
}

// Contents that carry a byte count are read in steps of this size: a count
// that the stream does not hold ends in the stream's own error at the first
// step past its end, before more than one step beyond its data is reserved.
constexpr unsigned kByteStep = 1u << 16;

bool readCountedBytes(QVDbDwgFiler* filer, int count, std::vector<unsigned char>& bytes) {
  // Cleared first, so a negative count leaves no bytes from an earlier read. A count of 0 succeeds
  // with an empty vector, and each caller decides what that means for its type.
  bytes.clear();
  if (count < 0)
    return false;
  const auto total = static_cast<unsigned>(count);
  unsigned done = 0;
  while (done < total) {
    // A count of 150000 is read as 65536, 65536 and 18928 bytes. The vector grows just before each
    // read, so bytes.data() has to be fetched again every time round.
    const unsigned step = std::min(kByteStep, total - done);
    bytes.resize(done + step);
    filer->ReadBytes(bytes.data() + done, step);
    done += step;
  }
  return true;
}

QVDB::code_page_id codePageOf(const QVDbFiler* filer) {
  // A filer need not have a database; the count constant then stands in for a code page.
  const QVDbDatabase* db = filer->database();
  return db != nullptr ? db->getDWGCODEPAGE() : QVDB::CODE_PAGE_CNT;
}

}  // namespace

// --- data

QVValueImpl::QVValueImpl()
    : m_value(std::in_place_index<kUnknownIndex>, 0),
      m_dataType(QVValue::kUnknown),
      m_unitType(QVValue::kUnitNone),
      m_flags(kNewFlags) {}

QVValueImpl* QVValueImpl::getImpl(const QVValue* value) { return value->m_pImpl; }

QVValue::DataType QVValueImpl::dataType() const {
  // Index 0 is the unknown type with value 0; index i stands for bit i - 1. A string at index 3
  // gives 1 << 2 = 4, and a colour at index 11 gives 1 << 10 = 1024.
  const std::size_t index = m_value.index();
  return static_cast<DataType>(index == 0 ? 0 : 1 << (index - 1));
}

QVValue::DataType QVValueImpl::filedType() const {
  // The one case where the declared type matters in filing: a general value without content holds
  // the unknown alternative, and only m_dataType remembers that the file called it general.
  const DataType held = dataType();
  return held == QVValue::kUnknown && m_dataType == QVValue::kGeneral ? QVValue::kGeneral : held;
}

void QVValueImpl::setFlag(Flag bit, bool on) {
  if (on)
    m_flags |= bit;
  else
    m_flags &= ~static_cast<std::uint32_t>(bit);
}

// This getter and those below it need the matching alternative. std::get throws
// std::bad_variant_access otherwise, so callers test dataType() first.
int QVValueImpl::getInt32() const { return std::get<kLongIndex>(m_value); }

double QVValueImpl::getDouble() const { return std::get<kDoubleIndex>(m_value); }

const String& QVValueImpl::getString() const { return std::get<kStringIndex>(m_value); }

QVGePoint2d QVValueImpl::getPoint2d() const { return std::get<kPointIndex>(m_value); }

QVGePoint3d QVValueImpl::getPoint3d() const { return std::get<k3dPointIndex>(m_value); }

QVDbObjectId QVValueImpl::getObjectId() const { return std::get<kObjectIdIndex>(m_value); }

long QVValueImpl::getInt64() const { return std::get<kDateIndex>(m_value); }

const QVDB::BinaryData& QVValueImpl::getBinaryData() const { return std::get<kBinaryDataIndex>(m_value); }

const QVCmColor& QVValueImpl::getColor() const { return std::get<kColorIndex>(m_value); }

void QVValueImpl::getDate(QVTimeStamp& date) const {
  const auto word = static_cast<std::uint64_t>(getInt64());
  date.setJulianDate(static_cast<unsigned>(word >> 32), static_cast<unsigned>(word & 0xFFFFFFFFu));
}

// Like the other setk functions, this replaces content and declared type together and leaves the
// flags, unit type, format and cached text to the caller. Filing code relies on that, since it
// takes those fields from the file.
void QVValueImpl::setkUnknown(int value) {
  m_value.emplace<kUnknownIndex>(value);
  m_dataType = QVValue::kUnknown;
}

void QVValueImpl::setkLong(int value) {
  m_value.emplace<kLongIndex>(value);
  m_dataType = QVValue::kLong;
}

void QVValueImpl::setkDouble(double value) {
  m_value.emplace<kDoubleIndex>(value);
  m_dataType = QVValue::kDouble;
}

void QVValueImpl::setkString(const String& text) {
  m_value.emplace<kStringIndex>(text);
  m_dataType = QVValue::kString;
}

void QVValueImpl::setkString(String&& text) {
  m_value.emplace<kStringIndex>(std::move(text));
  m_dataType = QVValue::kString;
}

// A date is kept as a date-time word and not as a time stamp, so both date setters end in the same
// alternative.
void QVValueImpl::setkDate(const QVTimeStamp& date) { setkLongLong(dateTimeOf(date)); }

void QVValueImpl::setkLongLong(const long& dateTime) {
  m_value.emplace<kDateIndex>(dateTime);
  m_dataType = QVValue::kDate;
}

void QVValueImpl::setkPoint(const QVGePoint2d& point) {
  m_value.emplace<kPointIndex>(point);
  m_dataType = QVValue::kPoint;
}

void QVValueImpl::setk3dPoint(const QVGePoint3d& point) {
  m_value.emplace<k3dPointIndex>(point);
  m_dataType = QVValue::k3dPoint;
}

void QVValueImpl::setkObjectId(const QVDbObjectId& id) {
  m_value.emplace<kObjectIdIndex>(id);
  m_dataType = QVValue::kObjectId;
}

void QVValueImpl::setkGeneral(const String& text) {
  m_value.emplace<kGeneralIndex>(text);
  m_dataType = QVValue::kGeneral;
}

void QVValueImpl::setkGeneral(String&& text) {
  m_value.emplace<kGeneralIndex>(std::move(text));
  m_dataType = QVValue::kGeneral;
}

void QVValueImpl::setkResbuf(const resbuf& node) {
  m_value.emplace<kResbufIndex>(node);
  m_dataType = QVValue::kResbuf;
}

void QVValueImpl::setkColor(const QVCmColor& color) {
  m_value.emplace<kColorIndex>(color);
  m_dataType = QVValue::kColor;
}

void QVValueImpl::setkColor(QVCmColor&& color) {
  m_value.emplace<kColorIndex>(std::move(color));
  m_dataType = QVValue::kColor;
}

// Runs after the new content is in place, with the type held before it. A long 5 replaced by a
// long 7 keeps its format, while a long replaced by a double loses it, since the codes may not
// suit the new type. The value now counts as set, and the cached text is void in either case.
void QVValueImpl::afterTypedSet(DataType before, bool keepUnitType) {
  if (dataType() != before)
    m_format.clear();
  if (!keepUnitType)
    m_unitType = QVValue::kUnitNone;
  m_flags &= ~static_cast<std::uint32_t>(kUnset | kTextCached);
}

void QVValueImpl::setColor(const QVCmColor& color) {
  // setkColor would declare the value a colour; the declared type is saved and put back, so only
  // the variant changes.
  const DataType declared = m_dataType;
  setkColor(color);
  m_dataType = declared;
}

bool QVValueImpl::setFromResbuf(const resbuf& chain) {
  // Items are applied in chain order, so a later content item replaces an earlier one and a unit
  // item wins over a unit set before it. The chain is only read, and no node is kept.
  for (const resbuf* rb = &chain; rb != nullptr; rb = rb->next) {
    switch (rb->restype) {
      case 1:
      case 5005: {
        const String* text = ResBufHelper::getString(rb);
        // An item without a text counts as an empty string rather than being skipped.
        setkString(text != nullptr ? *text : String());
        break;
      }
      case 11:
      case 5009:
        setk3dPoint(ResBufHelper::get3DPoint(rb));
        break;
      case 40:
      case 140:
      case 5001:
        setkDouble(ResBufHelper::getDouble(rb));
        break;
      case 5004:
      case 5008:
        setkDouble(ResBufHelper::getDouble(rb));
        // These two item types are angles, so the unit type follows from the item itself; a later
        // 94 item can still change it.
        m_unitType = QVValue::kUnitAngular;
        break;
      case 5002: {
        const QVGePoint3d point = ResBufHelper::get3DPoint(rb);
        // The item is read as a 3D point and its z is dropped, because this type means a flat
        // point.
        setkPoint(QVGePoint2d(point.x, point.y));
        break;
      }
      case 91:
        setkLong(ResBufHelper::getInt32(rb));
        break;
      case 5003:
        setkLong(ResBufHelper::getInt16(rb));
        break;
      case 280:
        setkLong(ResBufHelper::getInt8(rb));
        break;
      case 290:
        setkLong(ResBufHelper::getBool(rb) ? 1 : 0);
        break;
      case 5011:
        // A colour item without its colour carries nothing to take.
        if (const QVCmColor* color = ResBufHelper::getColor(rb))
          setkLong(color->colorIndex());
        break;
      case 93:
        // Takes the whole flag word. The unset and cached bits it may bring are cleared again
        // after the loop.
        m_flags = static_cast<std::uint32_t>(ResBufHelper::getInt32(rb));
        break;
      case 94:
        m_unitType = static_cast<QVValue::UnitType>(ResBufHelper::getInt32(rb));
        break;
      case 300:
      case 302: {
        const String* text = ResBufHelper::getString(rb);
        (rb->restype == 300 ? m_format : m_valueString) = text != nullptr ? *text : String();
        break;
      }
      case 310: {
        // A binary item says nothing about its own type and is understood only as a date, so the
        // value must be declared kDate by the time the loop gets here.
        if (m_dataType != QVValue::kDate)
          QV_FATAL();
        const QVDB::BinaryData* record = ResBufHelper::getBinaryData(rb);
        // A record too short for its fields is passed over.
        if (record != nullptr && record->size() >= kDateRecordSize) {
          QVTimeStamp date;
          getTimeStampFromBuffer(record->data(), date);
          setkDate(date);
        }
        break;
      }
      default:
        // 90 announces the type, 92 and 5010 a byte count: nothing to take.
        break;
    }
  }
  // Whatever the chain held, the value now counts as set, and its old display text may no longer
  // be used.
  m_flags &= ~static_cast<std::uint32_t>(kUnset | kTextCached);
  return true;
}

// A null format is stored as an empty one. Either way the format now counts as given, and the next
// format() builds the text anew.
bool QVValueImpl::setFormat(const wchar_t* format) {
  m_format = format != nullptr ? format : L"";
  m_flags &= ~static_cast<std::uint32_t>(kFormatNotSet | kTextCached);
  return true;
}

bool QVValueImpl::setUnitType(QVValue::UnitType type) {
  // The unsigned cast sends negative values above the limit, so one comparison covers both ends. A
  // unit that is already set also returns false: nothing changed.
  if (static_cast<unsigned>(type) > QVValue::kUnitPercentage || type == m_unitType)
    return false;
  const QVValue::UnitType old = m_unitType;
  m_unitType = type;
  // Doubles and points keep their format here; for a double the conversion step below decides what
  // becomes of it.
  if (m_dataType != QVValue::kDouble && m_dataType != QVValue::kPoint && m_dataType != QVValue::k3dPoint) {
    m_format.clear();
    m_flags &= ~static_cast<std::uint32_t>(kFormatNotSet | kTextCached);
  }
  // A long keeps the new unit and ends with an empty format, since its old one was cleared just
  // above.
  if (m_dataType == QVValue::kLong)
    return true;
  if (m_dataType == QVValue::kDouble) {
    setFormatAfterConversionFromTheSameDataType(QVValue::kDouble, old, type);
    return true;
  }
  // Types other than long and double carry no unit, so the assignment made above is taken back,
  // yet the call still reports success.
  m_unitType = QVValue::kUnitNone;
  return true;
}

// Changes the declared type and the descriptive fields but does not touch m_value. The kUnset bit
// in kNewFlags is what keeps the old content from being formatted or filed as real content.
bool QVValueImpl::reset(DataType type) {
  m_dataType = type;
  m_unitType = QVValue::kUnitNone;
  m_format.clear();
  m_valueString.clear();
  m_flags = kNewFlags;
  return true;
}

// Writes two bytes per character, low byte first and without a terminator. The buffer needs at
// least 2 * length bytes, plus zeroed room if the caller wants an ending 0.
void QVValueImpl::putUnicodeStrToBuffer(const String& text, unsigned char* buffer) {
  for (unsigned long i = 0; i < text.length(); ++i)
    putUInt16LE(buffer + 2 * i, static_cast<unsigned>(text[i]) & 0xFFFF);
}

// Returns the packed form, not the date-time word used inside m_value. A short record or a refused
// field gives 0.
long QVValueImpl::getDateTimeFromBuffer(const QVDB::BinaryData& record) {
  if (record.size() < kDateRecordSize)
    return 0;
  QVTimeStamp date;
  if (!getTimeStampFromBuffer(record.data(), date))
    return 0;
  return date.packedValue();
}

// --- DWG: flags (from R2007), data type, content, then unit type, format and
// value text (from R2007). Version 26 and later are the R2007 formats.

QVDB::ErrorStatus QVValueImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The order of reads is the file layout: the flags come first because they decide whether any
  // content follows the type.
  const bool r21 = filer->versionFrom(26);
  const std::uint32_t flags = r21 ? static_cast<std::uint32_t>(filer->ReadInt32()) : 0;
  const int type = filer->ReadInt32();
  QVDB::ErrorStatus status = QVDB::eOk;
  // Older versions have no flags and so always carry content. From R2007 an unset value is filed
  // as its type alone, and reading content for it would eat the fields that follow.
  if (!r21 || (flags & kUnset) == 0) {
    status = readDwgContent(filer, type, r21);
    // A text the older files announce as general is written back so.
    if (!r21 && type == QVValue::kGeneral && dataType() == QVValue::kString)
      m_dataType = QVValue::kGeneral;
  } else {
    // No content is in the stream, so a default of the announced type is built; the value then
    // reports that type and is written back with it.
    switch (type) {
      case QVValue::kLong:
        setkLong(0);
        break;
      case QVValue::kDouble:
        setkDouble(0.0);
        break;
      case QVValue::kString:
        setkString(String());
        break;
      case QVValue::kDate:
        setkLongLong(0);
        break;
      case QVValue::k3dPoint:
        setk3dPoint(QVGePoint3d());
        break;
      case QVValue::kGeneral:
        // An empty table cell: the type is all it holds, and it is written back.
        if (dataType() == QVValue::kUnknown)
          m_dataType = QVValue::kGeneral;
        break;
      default:
        break;
    }
  }
  if (r21) {
    // Set after the content is dealt with. Unit type, format and text are read even if the content
    // was refused, and the error is returned at the end.
    m_flags = flags;
    m_unitType = static_cast<QVValue::UnitType>(filer->ReadInt32());
    m_format = filer->ReadString();
    m_valueString = filer->ReadString();
  } else {
    // Stands in for the missing flags: an unknown or general value counts as unset, another type
    // as set with a given format.
    m_flags = (type == QVValue::kUnknown || type == QVValue::kGeneral) ? kNewFlags : 0;
  }
  return status;
}

// Reads one content of the given type. Contents other than plain numbers and ids begin with a byte
// count, and a count that does not fit the type is refused before m_value is changed.
QVDB::ErrorStatus QVValueImpl::readDwgContent(QVDbDwgFiler* filer, int type, bool r21) {
  std::vector<unsigned char> bytes;
  switch (type) {
    case QVValue::kUnknown:
      setkUnknown(filer->ReadInt32());
      return QVDB::eOk;
    case QVValue::kLong:
      setkLong(filer->ReadInt32());
      return QVDB::eOk;
    case QVValue::kDouble:
      setkDouble(filer->ReadDouble());
      return QVDB::eOk;
    case QVValue::kString:
    case QVValue::kGeneral: {
      if (!readCountedBytes(filer, filer->ReadInt32(), bytes))
        return QVDB::eDwgObjectImproperlyRead;
      const auto n = static_cast<unsigned>(bytes.size());
      // Texts travel as 16-bit units wherever the writer put them so.
      if (r21 || filer->carriesProcessAddresses()) {
        // Two bytes make a unit, so an odd count cannot be a text of this form.
        if (n % 2 != 0)
          return QVDB::eDwgObjectImproperlyRead;
        String text;
        // One character and the terminator take 4 bytes; anything shorter is an empty text. The
        // bytes 41 00 00 00 give "A".
        if (n >= 4) {
          for (unsigned i = 0; i + 1 < n; i += 2) {
            const unsigned unit = bytes[i] | (bytes[i + 1] << 8);
            // The terminator ends the text, so units after it are dropped and the zero itself
            // never enters the string.
            if (unit == 0)
              break;
            text.push_back(static_cast<wchar_t>(unit));
          }
        }
        setkString(std::move(text));
      } else if (n < 2) {
        setkString(String());
      } else {
        // The last byte is the terminator and stays out. The code page must be set before the
        // conversion to String, which depends on it.
        AnsiString ansi(reinterpret_cast<const char*>(bytes.data()), n - 1);
        ansi.setCodepage(codePageOf(filer));
        setkString(String(ansi));
      }
      return QVDB::eOk;
    }
    case QVValue::kDate: {
      if (!readCountedBytes(filer, filer->ReadInt32(), bytes))
        return QVDB::eDwgObjectImproperlyRead;
      // A date without bytes is accepted and kept as date-time word 0.
      if (bytes.empty()) {
        setkLongLong(0);
        return QVDB::eOk;
      }
      QVTimeStamp date;
      // Older files hold the packed value, low byte first in DWG; extra bytes after the first 8
      // are ignored. The newer record must be exactly 16 bytes.
      if (!r21) {
        if (bytes.size() < kPackedDateSize)
          return QVDB::eDwgObjectImproperlyRead;
        date.setPackedValue(static_cast<long>(getUInt64(bytes.data(), false)));
      } else {
        if (bytes.size() != kDateRecordSize)
          return QVDB::eDwgObjectImproperlyRead;
        getTimeStampFromBuffer(bytes.data(), date);
      }
      setkDate(date);
      return QVDB::eOk;
    }
    case QVValue::kPoint:
      // The bytes are x, then y, 8 each. A longer content is accepted and its tail ignored, while
      // a shorter one would be read past its end.
      if (!readCountedBytes(filer, filer->ReadInt32(), bytes) || bytes.size() < 16)
        return QVDB::eDwgObjectImproperlyRead;
      setkPoint(QVGePoint2d(QVDB::readStoredDouble(bytes.data()), QVDB::readStoredDouble(bytes.data() + 8)));
      return QVDB::eOk;
    case QVValue::k3dPoint:
      if (!readCountedBytes(filer, filer->ReadInt32(), bytes) || bytes.size() < 24)
        return QVDB::eDwgObjectImproperlyRead;
      setk3dPoint(QVGePoint3d(QVDB::readStoredDouble(bytes.data()), QVDB::readStoredDouble(bytes.data() + 8),
                              QVDB::readStoredDouble(bytes.data() + 16)));
      return QVDB::eOk;
    case QVValue::kObjectId:
      // Ids have their own kind of entry in the stream and carry no byte count.
      setkObjectId(filer->ReadSoftPointerId());
      return QVDB::eOk;
    case QVValue::kBinaryData:
    case QVValue::kResbuf:
      return QVDB::eOk;
    default:
      QV_NOT_IMPLEMENTED("dwgInFields");
  }
}

QVDB::ErrorStatus QVValueImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const bool r21 = filer->versionFrom(26);
  if (r21)
    filer->WriteInt32(static_cast<int>(m_flags));
  // Only R2007 and later can say that a value is unset. For older versions the content held is
  // written in every case, since their reader expects one.
  const bool unset = r21 && (m_flags & kUnset) != 0;
  // An unset value may be a general one that holds nothing, which only filedType() can tell; a set
  // value is filed by its real content.
  const DataType type = unset ? filedType() : dataType();
  if (!r21 && type == QVValue::kGeneral) {
    // Older files know no general type: it travels as an unknown 0, as in
    // DXF, which the reader takes back.
    filer->WriteInt32(QVValue::kUnknown);
    filer->WriteInt32(0);
  } else {
    // The counterpart of the reader, which keeps an old general text as a string declared general:
    // the type goes out as general and the content as a string, so a round trip changes nothing.
    const bool generalText = !r21 && type == QVValue::kString && m_dataType == QVValue::kGeneral;
    filer->WriteInt32(generalText ? QVValue::kGeneral : type);
    if (!unset)
      writeDwgContent(filer, r21);
  }
  if (r21) {
    filer->WriteInt32(m_unitType);
    filer->WriteString(m_format);
    filer->WriteString(m_valueString);
  }
  return QVDB::eOk;
}

// Chooses by held type and must write what readDwgContent takes for it, byte count included; a
// change on one side needs the same change on the other.
void QVValueImpl::writeDwgContent(QVDbDwgFiler* filer, bool r21) const {
  switch (dataType()) {
    case QVValue::kUnknown:
      // A filler that the reader takes back with one ReadInt32.
      filer->WriteInt32(0);
      break;
    case QVValue::kLong:
      filer->WriteInt32(getInt32());
      break;
    case QVValue::kDouble:
      filer->WriteDouble(getDouble());
      break;
    case QVValue::kString: {
      const String& text = getString();
      if (r21 || filer->carriesProcessAddresses()) {
        // Two bytes per character and two zero bytes for the terminator: "AB" is filed with count
        // 6 as 41 00 42 00 00 00. The vector starts zeroed, which supplies the terminator.
        std::vector<unsigned char> units(2 * text.length() + 2, 0);
        putUnicodeStrToBuffer(text, units.data());
        filer->WriteInt32(static_cast<int>(units.size()));
        filer->WriteBytes(units.data(), static_cast<unsigned>(units.size()));
      } else {
        // In the drawing's code page, which the reader converts from.
        const AnsiString ansi = text.ToAnsi(codePageOf(filer));
        std::vector<unsigned char> bytes(ansi.begin(), ansi.end());
        // The count includes this zero, and the reader takes one byte off again.
        bytes.push_back(0);
        filer->WriteInt32(static_cast<int>(bytes.size()));
        filer->WriteBytes(bytes.data(), static_cast<unsigned>(bytes.size()));
      }
      break;
    }
    case QVValue::kDate: {
      const QVTimeStamp date = stampOf(getInt64());
      if (!r21) {
        unsigned char packed[kPackedDateSize];
        // Low byte first here, while DXF files the same packed value high byte first.
        putUInt64(packed, static_cast<std::uint64_t>(date.packedValue()), false);
        filer->WriteInt32(kPackedDateSize);
        filer->WriteBytes(packed, kPackedDateSize);
      } else {
        unsigned char record[kDateRecordSize];
        putDateRecord(date, record);
        filer->WriteInt32(kDateRecordSize);
        filer->WriteBytes(record, kDateRecordSize);
      }
      break;
    }
    case QVValue::kPoint: {
      const QVGePoint2d point = getPoint2d();
      unsigned char bytes[16];
      // writeStoredDouble pairs with readStoredDouble in the reader; the coordinates follow each
      // other in x, y order without a gap.
      QVDB::writeStoredDouble(bytes, point.x);
      QVDB::writeStoredDouble(bytes + 8, point.y);
      filer->WriteInt32(sizeof bytes);
      filer->WriteBytes(bytes, sizeof bytes);
      break;
    }
    case QVValue::k3dPoint: {
      const QVGePoint3d point = getPoint3d();
      unsigned char bytes[24];
      QVDB::writeStoredDouble(bytes, point.x);
      QVDB::writeStoredDouble(bytes + 8, point.y);
      QVDB::writeStoredDouble(bytes + 16, point.z);
      filer->WriteInt32(sizeof bytes);
      filer->WriteBytes(bytes, sizeof bytes);
      break;
    }
    case QVValue::kObjectId:
      filer->WriteSoftPointerId(getObjectId());
      break;
    case QVValue::kBinaryData:
    case QVValue::kResbuf:
      break;
    default:
      QV_NOT_IMPLEMENTED("dwgOutFields");
  }
}

// --- DXF: 93 flags (from R2007), 90 data type, the content groups, then 94,
// 300, 302 and 304 "ACVALUE_END" (from R2007).

QVDB::ErrorStatus QVValueImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const bool r21 = filer->versionFrom(26);
  // Must go out before group 90: on reading, the flags decide whether 90 alone already creates a
  // default content.
  if (r21)
    filer->WriteInt32(93, static_cast<int>(m_flags));
  // Unlike DWG, the content groups are written here even for an unset value. A general value
  // without content has no group of its own and ends in the default branch.
  const DataType type = r21 ? filedType() : dataType();
  if (!r21 && type == QVValue::kGeneral) {
    filer->WriteInt32(90, QVValue::kUnknown);
    filer->WriteInt32(91, 0);
  } else {
    const bool generalText = !r21 && type == QVValue::kString && m_dataType == QVValue::kGeneral;
    filer->WriteInt32(90, generalText ? QVValue::kGeneral : type);
    switch (type) {
      case QVValue::kUnknown:
        filer->WriteInt32(91, 0);
        break;
      case QVValue::kLong:
        filer->WriteInt32(91, getInt32());
        break;
      case QVValue::kDouble:
        filer->WriteDouble(140, getDouble());
        break;
      case QVValue::kString: {
        const String& text = getString();
        // A text of 249 characters still fits one group; from 250 on it is cut into pieces.
        if (text.length() <= kDxfSingleGroupText) {
          filer->WriteString(1, text);
          break;
        }
        const QVDbDatabase* db = filer->database();
        // Cutting is left to the text iterator, which gets the drawing's code page, or 1252
        // without a database, instead of splitting at fixed positions.
        QVTextIterator pieces(text.c_str(), static_cast<int>(text.length()), false,
                              db != nullptr ? db->getDWGCODEPAGE() : QVDB::CODE_PAGE_ANSI_1252, nullptr, nullptr);
        std::vector<String> parts;
        String piece;
        for (;;) {
          // A result of 3 is the one that asks for another round; any other ends the loop after
          // its piece has been kept.
          const int more = pieces.breakSafely(kDxfTextPiece, piece);
          if (!piece.isEmpty())
            parts.push_back(piece);
          if (more != 3)
            break;
        }
        // Earlier pieces go out as group 2 and the last as group 1, so three pieces are written 2,
        // 2, 1. The reader gathers the 2 groups and stores the text at the 1, which therefore has
        // to come last.
        for (std::size_t i = 0; i < parts.size(); ++i)
          filer->WriteString(i + 1 == parts.size() ? 1 : 2, parts[i]);
        break;
      }
      case QVValue::kDate: {
        const QVTimeStamp date = stampOf(getInt64());
        unsigned char bytes[kDateRecordSize];
        unsigned size = kDateRecordSize;
        if (!r21) {
          // Needs only half of the buffer, which is why the size is kept apart from the array's
          // length.
          putUInt64(bytes, static_cast<std::uint64_t>(date.packedValue()), true);
          size = kPackedDateSize;
        } else {
          putDateRecord(date, bytes);
        }
        filer->WriteInt32(92, static_cast<int>(size));
        filer->WriteBinaryChunk(310, bytes, size);
        break;
      }
      case QVValue::kPoint: {
        const QVGePoint2d point = getPoint2d();
        // Group 11 holds three coordinates, so the flat point gets 0 for z.
        filer->WritePoint3d(11, QVGePoint3d(point.x, point.y, 0.0));
        break;
      }
      case QVValue::k3dPoint:
        filer->WritePoint3d(11, getPoint3d());
        break;
      case QVValue::kObjectId:
        filer->WriteObjectId(330, getObjectId());
        break;
      default:
        break;
    }
  }
  if (r21) {
    filer->WriteInt32(94, m_unitType);
    filer->WriteString(300, m_format);
    filer->WriteString(302, m_valueString);
    filer->WriteString(304, kValueEnd);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVValueImpl::dxfInFields(QVDbDxfFiler* filer) {
  // Reads group by group. From R2007 the value ends at group 304; older values have no end mark
  // and stop after their first content group.
  const bool r21 = filer->versionFrom(26);
  QVDB::ErrorStatus status = QVDB::eOk;
  // Collects a long text across its groups and has to outlive a single turn of the loop.
  String text;
  bool contentRead = false;
  int announced = QVValue::kUnknown;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 1: {
        // Older files may announce a text as a general value: the type is
        // kept for the write back.
        const bool general = !r21 && m_dataType == QVValue::kGeneral;
        text += filer->ReadString();
        setkString(text);
        if (general)
          m_dataType = QVValue::kGeneral;
        contentRead = true;
        break;
      }
      // Does not count as content read. If it did, an older file's long text would stop after its
      // first piece, before the final group 1.
      case 2:
        text += filer->ReadString();
        break;
      case 11: {
        QVGePoint3d point;
        filer->ReadPoint3d(point);
        setk3dPoint(point);
        contentRead = true;
        break;
      }
      case 90:
        announced = filer->ReadInt32();
        // Stored before any content arrives, because the binary group and an old general text are
        // interpreted by it.
        m_dataType = static_cast<DataType>(announced);
        // Works only with the flags already read from group 93. The default is needed so that the
        // variant holds the announced type; a content group that follows replaces it.
        if (r21 && (m_flags & kUnset) != 0) {
          if (m_dataType == QVValue::kLong)
            setkLong(0);
          else if (m_dataType == QVValue::kDouble)
            setkDouble(0.0);
          else if (m_dataType == QVValue::kString)
            setkString(String());
          else if (m_dataType == QVValue::kDate)
            setkLongLong(0);
        }
        break;
      case 91:
        // The 91 of a value announced as unknown (an empty cell) is its
        // filler: the value stays of the type the file gave it.
        if (announced == QVValue::kUnknown && m_dataType == QVValue::kUnknown)
          setkUnknown(filer->ReadInt32());
        else
          setkLong(filer->ReadInt32());
        contentRead = true;
        break;
      case 92:
        // The byte count is read to move past it and is not used, as the binary chunk brings its
        // own size.
        filer->ReadInt32();
        break;
      case 93:
        m_flags = static_cast<std::uint32_t>(filer->ReadInt32());
        break;
      case 94:
        m_unitType = static_cast<QVValue::UnitType>(filer->ReadInt32());
        break;
      case 140:
        setkDouble(filer->ReadDouble());
        contentRead = true;
        break;
      case 300:
        m_format = filer->ReadString();
        break;
      case 302:
        m_valueString = filer->ReadString();
        break;
      // The end mark is consumed so that it is not left for whoever reads next; its text is not
      // compared.
      case 304:
        filer->ReadString();
        return status;
      case 310: {
        QVDB::BinaryData bytes;
        filer->ReadBinaryChunk(bytes);
        // Set before the checks below, so that in an older file a refused binary group still ends
        // the value.
        contentRead = true;
        if (m_dataType != QVValue::kDate) {
          status = QVDB::eInvalidResBuf;
          break;
        }
        QVTimeStamp date;
        // The least size depends on the version, 8 bytes before R2007 and 16 from then on. The
        // packed form is high byte first, matching dxfOutFields.
        if (!r21 && bytes.size() >= kPackedDateSize) {
          date.setPackedValue(static_cast<long>(getUInt64(bytes.data(), true)));
        } else if (r21 && bytes.size() >= kDateRecordSize) {
          getTimeStampFromBuffer(bytes.data(), date);
        } else {
          // Too short for a date: nothing is taken from it.
          status = QVDB::eInvalidResBuf;
          break;
        }
        setkDate(date);
        break;
      }
      case 330:
        setkObjectId(filer->ReadObjectId());
        contentRead = true;
        break;
      default:
        break;
    }
    if (!r21 && contentRead) {
      // Older files carry no flags: a value read with a content is set, as
      // the DWG reader of those versions makes it.
      m_flags = (announced == QVValue::kUnknown || announced == QVValue::kGeneral) ? kNewFlags : 0;
      break;
    }
  }
  return status;
}

// --- XML dump

void QVValueImpl::WriteXmlDump(IQVXmlDBFiler& filer) const {
  filer.WriteComment(L"QvValue");
  auto flags = static_cast<std::int32_t>(m_flags);
  filer.WriteInt32(flags, L"Flags", -1, false);
  // The held type, not filedType(): an empty general cell is dumped as type 0.
  std::int32_t type = dataType();
  filer.WriteInt32(type, L"DataType", -1, false);
  // An unset value shows flags, type and the descriptive fields but no content, so a default
  // number cannot be mistaken for a real one.
  if ((m_flags & kUnset) == 0) {
    switch (dataType()) {
      case QVValue::kUnknown: {
        std::int32_t zero = 0;
        filer.WriteInt32(zero, L"ValueUnknown", -1, false);
        break;
      }
      case QVValue::kLong: {
        std::int32_t value = getInt32();
        filer.WriteInt32(value, L"ValueLong", -1, false);
        break;
      }
      case QVValue::kDouble: {
        double value = getDouble();
        filer.WriteDouble(value, L"ValueDouble", -1, false);
        break;
      }
      case QVValue::kString: {
        const String& text = getString();
        filer.WriteString(std::wstring(text.c_str(), text.length()), L"ValueString", -1, false);
        break;
      }
      case QVValue::kDate: {
        // Dumped in the packed form, not as the date-time word that m_value holds.
        auto packed = static_cast<std::uint64_t>(stampOf(getInt64()).packedValue());
        filer.WriteUInt64(packed, L"ValueTimeStamp", -1, false);
        break;
      }
      case QVValue::kPoint: {
        QVGePoint2d point = getPoint2d();
        filer.WritePoint2d(point.x, point.y, L"ValuePoint2d", -1, false);
        break;
      }
      case QVValue::k3dPoint: {
        QVGePoint3d point = getPoint3d();
        filer.WritePoint3d(point.x, point.y, point.z, L"ValuePoint3d", -1, false);
        break;
      }
      case QVValue::kObjectId: {
        QVDbObjectId id = getObjectId();
        QVDB::WriteXmlDump(filer, id, L"ValueObjectId", -1);
        break;
      }
      default:
        break;
    }
  }
  std::int32_t unit = m_unitType;
  filer.WriteInt32(unit, L"UnitType", -1, false);
  filer.WriteString(std::wstring(m_format.c_str(), m_format.length()), L"StrFormat", -1, false);
  filer.WriteString(std::wstring(m_valueString.c_str(), m_valueString.length()), L"StrValue", -1, false);
}

// --- formatting

namespace {

// Limits on what a format string may ask for: the width and precision of a
// number pattern and the decimal places of a unit text. No display needs
// more, and a drawing's format must not make the text grow without bound.
constexpr int kMaxPatternField = 64;
constexpr int kMaxPrecision = 64;
// The cap keeps n * 10 + 9 far inside long long while digits are read, and the result inside int.
constexpr int kMaxCodeNumber = 1000000000;
// The highest Unicode code point; a larger number is not taken as a character.
constexpr int kMaxCodeCharacter = 0x10FFFF;
// Numbers this close to zero are left as they are by the reciprocal conversions, which would
// otherwise give huge or infinite results.
constexpr double kZeroDivisor = 1e-10;
// Scale factors are compared with this margin, as a ratio computed in floating point seldom equals
// the stored one exactly.
constexpr double kScaleTolerance = 1e-10;

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool has(const String& g, const wchar_t* code) { return g.find(code) != String::npos; }

// The decimal digits at `pos`: their count; the number, saturated, in value
// (left alone without digits).
unsigned long readDigits(const String& g, unsigned long pos, int& value) {
  unsigned long end = pos;
  long long n = 0;
  while (end < g.length() && isDigit(g[end])) {
    // Digits beyond the cap are still counted, so a caller that erases the number removes all of
    // it and not just the part that was used.
    n = std::min<long long>(n * 10 + (g[end] - L'0'), kMaxCodeNumber);
    ++end;
  }
  if (end != pos)
    value = static_cast<int>(n);
  return end - pos;
}

// The number of a code at its first occurrence, removed from the format with
// the code. Without a digit after the code the default applies and the code
// stays in the format. The position of the code, or npos when nothing was
// taken.
unsigned long takeNumber(String& g, const wchar_t* code, int& value) {
  const unsigned long pos = g.find(code);
  if (pos == String::npos)
    return String::npos;
  int n = 0;
  // Codes are three characters long, as in "%pr", which is where the 3 comes from; a code of
  // another length would not work here.
  const unsigned long digits = readDigits(g, pos + 3, n);
  if (digits == 0)
    return String::npos;
  value = n;
  // In "%lu2%pr3" the code "%pr" yields 3, leaves "%lu2" and returns 4. That position now names
  // whatever followed the number, which formatL uses to find a bracketed factor.
  g.erase(pos, 3 + digits);
  return pos;
}

// The number after a code's first occurrence, the format left as it is.
bool numberAfter(const String& g, const wchar_t* code, int& value) {
  const unsigned long pos = g.find(code);
  return pos != String::npos && readDigits(g, pos + 3, value) != 0;
}

// An odd number of backslashes right before `pos` makes that character literal.
bool isEscaped(const String& g, unsigned long pos) {
  unsigned long count = 0;
  // Comparing pos with count keeps the index from running below 0 when the backslashes reach back
  // to the start.
  while (pos > count && g[pos - 1 - count] == L'\\')
    ++count;
  return count % 2 == 1;
}

unsigned long findUnescaped(const String& g, wchar_t ch, unsigned long from, unsigned long end = String::npos) {
  // The end is exclusive and clamped to the length, so npos can be passed for the whole string.
  end = std::min(end, g.length());
  for (unsigned long i = from; i < end; ++i)
    if (g[i] == ch && !isEscaped(g, i))
      return i;
  return String::npos;
}

String resolveEscapes(String text) {
  // The doubled backslash comes last: a single backslash made from it can then no longer be read
  // as the start of another escape.
  static const wchar_t* const kEscapes[][2] = {{L"\\,", L","},  {L"\\[", L"["},   {L"\\]", L"]"},
                                               {L"\\'", L"'"}, {L"\\\"", L"\""}, {L"\\\\", L"\\"}};
  for (const auto& escape : kEscapes)
    text.replace(escape[0], escape[1]);
  return text;
}

// A code's bracketed text ("%ds[,]") or number, the character of that code
// ("%ds44"), removed with the code; false and the code left in place
// without either.
bool takeText(String& g, const wchar_t* code, String& text) {
  const unsigned long pos = g.find(code);
  if (pos == String::npos)
    return false;
  const unsigned long after = pos + 3;
  if (after < g.length() && g[after] == L'[') {
    // An escaped bracket does not end the text, so "%ds[\]]" gives "]". Without a closing bracket
    // the format is left unchanged.
    const unsigned long close = findUnescaped(g, L']', after + 1);
    if (close == String::npos)
      return false;
    text = resolveEscapes(g.substr(after + 1, close - after - 1));
    g.erase(pos, close - pos + 1);
    return true;
  }
  int n = 0;
  const unsigned long digits = readDigits(g, after, n);
  if (digits == 0 || n > kMaxCodeCharacter)
    return false;
  // "%ds44" gives a comma, which has character number 44. Empty brackets are accepted too and give
  // an empty text.
  text = String(1, static_cast<wchar_t>(n));
  g.erase(pos, 3 + digits);
  return true;
}

// "%ps[prefix,suffix]": the prefix goes to the start of `out`, the suffix to
// `suffix`, and the code leaves the format. A code that cannot be read stays.
void takePrefixSuffix(String& g, String& out, String& suffix) {
  const unsigned long first = g.find(L'%');
  const unsigned long ps = first == String::npos ? String::npos : g.find(L"ps[", first);
  // Without "ps[" there is no text to take, but a bare "%ps" is removed, or it would show up in
  // the output.
  if (ps == String::npos) {
    const unsigned long plain = g.find(L"%ps");
    if (plain != String::npos)
      g.erase(plain, 3);
    return;
  }
  unsigned long open = String::npos;
  long depth = 0;
  // The index is tested before it is lowered, so the walk covers ps - 1 down to 0 without wrapping
  // below zero. A closing bracket met on the way back adds to the depth and an opening one takes
  // from it, so a percent sign inside another code's brackets is not mistaken for the start of
  // this one.
  for (unsigned long i = ps; i-- > 0;) {
    const wchar_t c = g[i];
    if ((c == L']' || c == L'[') && !isEscaped(g, i)) {
      depth += c == L']' ? 1 : -1;
    } else if (c == L'%' && depth == 0 && !isEscaped(g, i)) {
      open = i;
      break;
    }
  }
  if (open == String::npos)
    return;
  const unsigned long textStart = ps + 3;
  const unsigned long close = findUnescaped(g, L']', textStart);
  if (close == String::npos)
    return;
  const unsigned long comma = findUnescaped(g, L',', textStart, close);
  if (comma == String::npos)
    return;
  // For "%lu2%ps[(,)]" the prefix is "(", the suffix ")" and "%lu2" is left. The suffix is handed
  // back separately because the number is still to be written between the two.
  out.insert(0, resolveEscapes(g.substr(textStart, comma - textStart)));
  suffix += resolveEscapes(g.substr(comma + 1, close - comma - 1));
  g.erase(open, close - open + 1);
}

enum class NumberKind { kInteger, kDouble };

// The flags, width and precision of a conversion in the one form the C
// library reads without surprise: each number at most kMaxPatternField, no
// length modifier (the argument is an int or a double as it is).
String canonicalSpec(const String& spec) {
  String flags;
  for (const wchar_t flag : {L'-', L'+', L' ', L'#'})
    if (spec.find(flag) != String::npos)
      flags.push_back(flag);
  const unsigned long dot = spec.find(L'.');
  unsigned long widthStart = 0;
  // Stops at the point, so ".5" is read as a precision without a width and not as width 5.
  while (widthStart < spec.length() && widthStart != dot && !isDigit(spec[widthStart]))
    ++widthStart;
  String text = flags;
  if (widthStart < spec.length() && widthStart != dot) {
    // A leading zero is the padding flag and must be carried over by itself, since the number read
    // from "08" is just 8. Thus "-08.3" stays "-08.3" and "200.100" becomes "64.64".
    if (spec[widthStart] == L'0')
      text.push_back(L'0');
    int width = 0;
    readDigits(spec, widthStart, width);
    if (width != 0)
      text += String::to_string(std::min(width, kMaxPatternField));
  }
  if (dot != String::npos) {
    int precision = 0;
    readDigits(spec, dot + 1, precision);
    // A point without digits becomes ".0", which means the same in C.
    text.push_back(L'.');
    text += String::to_string(std::min(precision, kMaxPatternField));
  }
  return text;
}

// Tests a pattern for one number and rebuilds it safely into `safe`. Literal
// text and "%%" pass; exactly one conversion of the kind is allowed (for an
// integer "%", any of + - . digits l L, then d or i; for a double "%", any of
// + - space # . digits, then e E f F g G). An integer pattern may end in a
// lone "%", which is dropped.
bool safePattern(const String& g, NumberKind kind, String& safe) {
  // The length letters are accepted for integers only to be dropped later by canonicalSpec: "%ld"
  // turns into "%d", as the argument passed is an int.
  const wchar_t* const specChars = kind == NumberKind::kInteger ? L"+-.0123456789lL" : L"+- #.0123456789";
  const wchar_t* const conversions = kind == NumberKind::kInteger ? L"di" : L"eEfFgG";
  safe.clear();
  bool converted = false;
  const unsigned long n = g.length();
  for (unsigned long i = 0; i < n;) {
    if (g[i] != L'%') {
      safe.push_back(g[i++]);
      continue;
    }
    if (i + 1 < n && g[i + 1] == L'%') {
      safe += L"%%";
      i += 2;
      continue;
    }
    // One argument is passed to the formatting call, so a second conversion would read one that
    // does not exist.
    if (converted) {
      if (kind == NumberKind::kInteger && i + 1 == n)
        break;
      return false;
    }
    unsigned long j = i + 1;
    // wcschr also finds the terminating zero of its list, so a zero character in the format needs
    // a test of its own or it would pass as allowed.
    while (j < n && g[j] != 0 && std::wcschr(specChars, g[j]) != nullptr)
      ++j;
    if (j >= n || g[j] == 0 || std::wcschr(conversions, g[j]) == nullptr)
      return false;
    safe.push_back(L'%');
    safe += canonicalSpec(g.substr(i + 1, j - i - 1));
    safe.push_back(g[j]);
    converted = true;
    i = j + 1;
  }
  // A pattern without a conversion is refused as well, and the callers then fall back to a plain
  // number.
  return converted;
}

// A refused pattern is replaced as a whole, literal text included: "abc" with 5 gives "5", and an
// empty pattern does the same.
String fillInteger(const String& pattern, int n) {
  String safe;
  if (!safePattern(pattern, NumberKind::kInteger, safe))
    safe = L"%d";
  String text;
  text.format(safe.c_str(), n);
  return text;
}

String fillDouble(const String& pattern, double x) {
  String safe;
  if (!safePattern(pattern, NumberKind::kDouble, safe))
    safe = L"%g";
  String text;
  text.format(safe.c_str(), x);
  return text;
}

// The units formatter reads the feet and inches zero-suppression bits the
// value way while a value formats a length.
class FeetInchesProcessing {
 public:
  // The mode is a static of UnitsProcessingHelper, shared by all values. The destructor sets the
  // default and not the former mode, so one guard inside another would end the outer one's mode
  // early.
  FeetInchesProcessing() {
    UnitsProcessingHelper::setFeetInchesProcessing(UnitsProcessingHelper::kFeetInchesProcessing);
  }
  ~FeetInchesProcessing() { UnitsProcessingHelper::setFeetInchesProcessing(UnitsProcessingHelper::kDefaultProcessing); }
  FeetInchesProcessing(const FeetInchesProcessing&) = delete;
  FeetInchesProcessing& operator=(const FeetInchesProcessing&) = delete;
};

// A double in expression text: 15 or more decimals, at most 17 characters
// (18 with a sign) plus one per zero after the point.
String plainDecimal(double v) {
  // Zero is handled apart because it has no logarithm, and it would otherwise land in the exponent
  // branch below.
  if (v == 0)
    return L"0.000000000000000";
  String text;
  unsigned long limit = 17;
  if (v < 0) {
    text = L"-";
    v = -v;
    limit = 18;
  }
  // Large and very small numbers go out in exponent form. The negated comparison also catches a
  // NaN, which fails every ordinary comparison.
  if (v > 999998 || !(v > 1e-5)) {
    text += QVDoubleToWStr(v, 'E', 15, 1);
    return text;
  }
  text += QVDoubleToWStr(v, 'f', 19, 1);
  // Each zero after the point earns one more character so that precision is not lost. For 0.05 the
  // logarithm is about -1.3, its ceiling -1, and the limit 18: "0.0500000000000000". For 2.5 it
  // stays at 17.
  if (v < 1)
    limit += static_cast<unsigned long>(-std::ceil(std::log10(v)));
  if (text.length() > limit)
    text = text.left(static_cast<int>(limit));
  return text;
}

// The codes that a point format drops after reading its own.
const std::vector<String>& pointIgnoredCodes() {
  static const std::vector<String> codes = {L"%ps", L"%nn", L"%ls", L"%pr", L"%ct", L"%lu", L"%ds", L"%th",
                                            L"%au", L"%sn", L"%by", L"%bl", L"%lw", L"%zs", L"%fn"};
  return codes;
}

void removeOtherCodes(String& g) {
  // Searches again from the same place because the erased part lets the next text move up. Every
  // round removes at least the percent sign, so the loop ends. "%zs8x%q" becomes "xq": the known
  // code goes with its number, the unknown one loses its sign.
  for (unsigned long i = g.find(L'%'); i != String::npos; i = g.find(L'%', i)) {
    unsigned long length = 1;
    for (const String& code : pointIgnoredCodes()) {
      if (g.substr(i, 3) == code) {
        int unused = 0;
        length = 3 + readDigits(g, i + 3, unused);
        break;
      }
    }
    g.erase(i, length);
  }
}

bool hasOption(FormatOption options, FormatOption option) { return (options & option) != 0; }

}  // namespace

// Serves the stored format and is the overload that fills the cache. A failed attempt still
// replaces m_valueString, but without the flag, so the next call tries again.
const String& QVValueImpl::format(QVDbDatabase* db) {
  if (flag(kTextCached))
    return m_valueString;
  String text;
  const bool ok = format(m_format, text, QVValue::kFormatDefault, db);
  m_valueString = text;
  if (ok)
    m_flags |= kTextCached;
  return m_valueString;
}

bool QVValueImpl::format(const String& f, String& out, QVDbDatabase* db) const {
  // The cache is valid for m_format only, hence the comparison. Being const, this overload reads
  // the cache and does not refresh it.
  if (flag(kTextCached) && f == m_format) {
    out = m_valueString;
    return true;
  }
  return format(f, out, QVValue::kFormatDefault, db);
}

String QVValueImpl::format(FormatOption option, QVDbDatabase* db) {
  // An expression needs a number that can be read back, so a double without a format is written
  // through "%lu2", which formatL turns into plain decimals.
  if (hasOption(option, QVValue::kFormatForExpression) && m_format.isEmpty() && m_dataType == QVValue::kDouble) {
    m_valueString.clear();
    formatL(m_valueString, L"%lu2", getDouble(), option, db);
    return m_valueString;
  }
  String text;
  if (!format(m_format, text, option, db))
    text.clear();
  m_valueString = text;
  // Backslashes and braces are the marks of MText formatting. Only then is the text run through an
  // MText object to strip it; m_valueString keeps the marked form and the caller gets the plain
  // one.
  if (option == QVValue::kFormatPlainText && (text.find(L'\\') != String::npos || text.find(L'{') != String::npos)) {
    QVDbMText plain;
    plain.setContents(text.c_str());
    text = plain.text();
  }
  return text;
}

// Turns failure into an empty text, so half-built output is not returned.
String QVValueImpl::format(const String& f, FormatOption option, QVDbDatabase* db) const {
  String text;
  if (!format(f, text, option, db))
    text.clear();
  return text;
}

// The common end of the other overloads. It works on a copy of the format, picks the branch by
// held type and, within a type, by the first code that matches, so the order of the tests is part
// of the result.
bool QVValueImpl::format(const String& f, String& out, FormatOption option, QVDbDatabase* db) const {
  out.clear();
  // An unset value shows as an empty text, and that is success, not an error.
  if (flag(kUnset))
    return true;
  String g = f;
  String prefix;
  const unsigned long tf = g.find(L"%tf");
  if (tf != String::npos) {
    const unsigned long close = tf + 4 <= g.length() ? g.find(L']', tf + 4) : String::npos;
    if (close != String::npos) {
      // "%tf[Area: ]%lu2" gives the prefix "Area: " and leaves "%lu2" for the type branches. The
      // prefix is kept aside until the end, since several branches assign to out.
      prefix = g.substr(tf + 4, close - tf - 4);
      g.erase(tf, close - tf + 1);
    } else {
      g.erase(tf, 5);
    }
  }
  bool ok = true;
  switch (dataType()) {
    case QVValue::kLong: {
      const int n = getInt32();
      // The byte, truth and lineweight codes go first because they give the integer a special
      // meaning; their patterns may also hold an ordinary conversion that would match further
      // down.
      if (has(g, L"%by")) {
        formatBytes(out, g, n);
      } else if (has(g, L"%bl")) {
        formatBool(out, g, n);
      } else if (has(g, L"%lw")) {
        formatLineweight(out, g, n);
      } else if (has(g, L"%x")) {
        out.format(L"%x", static_cast<unsigned>(n));
      } else if (has(g, L"%X")) {
        out.format(L"%X", static_cast<unsigned>(n));
      } else if (has(g, L"%lu")) {
        ok = formatL(out, g, n, option, db);
      } else if (has(g, L"%au")) {
        ok = formatA(out, g, n, option, db);
      } else if (has(g, L"%ct") || has(g, L"%ps") || has(g, L"%ds") || has(g, L"%th") || has(g, L"%zs")) {
        // These codes dress up a number but name no unit, and formatL fails without "%lu". Decimal
        // units and no decimals are added so that "%th44" alone works on an integer.
        ok = formatL(out, g + L"%lu2%pr0", n, option, db);
      } else if (g.find(L'%') == String::npos) {
        out = fillInteger(L"%d", n);
      } else {
        out = fillInteger(g, n);
      }
      break;
    }
    case QVValue::kDouble: {
      const double x = getDouble();
      if (has(g, L"%lu")) {
        ok = formatL(out, g, x, option, db);
      } else if (has(g, L"%au")) {
        ok = formatA(out, g, x, option, db);
      } else if (g.isEmpty() || has(g, L"%ct") || has(g, L"%ps") || has(g, L"%ds") || has(g, L"%th") ||
                 has(g, L"%nn") || has(g, L"%zs")) {
        // An empty format takes this way too, which makes decimal units with six places the
        // default for a double.
        ok = formatL(out, g + L"%lu2%pr6", x, option, db);
      } else if (has(g, L"%sn")) {
        // A scale without a matching name in the drawing is shown as its factor with six decimals.
        if (!formatScaleName(x, db, out))
          out = fillDouble(L"%.6f", x);
      } else if (has(g, L"%q") || has(g, L"%en")) {
        out = fillDouble(L"%g", x);
      } else {
        out = fillDouble(g, x);
      }
      break;
    }
    case QVValue::kString:
    case QVValue::kGeneral: {
      // Both kinds hold a String in different alternatives, so the index decides which one to
      // read.
      out = m_value.index() == kStringIndex ? std::get<kStringIndex>(m_value) : std::get<kGeneralIndex>(m_value);
      if (has(g, L"%fn"))
        formatFileName(out, g);
      // Runs after the file name step, so the case code applies to the shortened name and not to
      // the whole path.
      formatStringCase(out, g);
      break;
    }
    case QVValue::kDate:
      ok = formatDate(g, out);
      break;
    case QVValue::kPoint: {
      const QVGePoint2d point = getPoint2d();
      // The flat point is passed with z 0 and the 2D mark, which keeps that z out of the text.
      ok = formatPoint(out, g, QVGePoint3d(point.x, point.y, 0.0), option, db, true);
      break;
    }
    case QVValue::k3dPoint:
      ok = formatPoint(out, g, getPoint3d(), option, db, false);
      break;
    case QVValue::kObjectId: {
      // A null id names no object, and so no handle.
      const QVDbObjectId id = getObjectId();
      wchar_t buffer[20];
      if (!id.isNull() && id.handle().getIntoAsciiBuffer(buffer, 20))
        out = buffer;
      break;
    }
    default:
      return false;
  }
  // Helpers may have written part of a text before they failed, so callers must go by the result
  // and not by out.
  if (!ok)
    return false;
  out.insert(0, prefix);
  return true;
}

// Formats a length or plain number. The codes are taken out one after another, and what is left
// around "%lu" is printed as it stands, so a code has to be removed before that point if it is not
// to appear in the text.
bool QVValueImpl::formatL(String& out, const String& f, double x, FormatOption option, QVDbDatabase* db) {
  const bool expression = hasOption(option, QVValue::kFormatForExpression);
  String g = formatBackslashes(f);
  String suffix;
  if (!expression)
    takePrefixSuffix(g, out, suffix);
  // Stays at its default when the format has no such code, because takeNumber writes to it only on
  // success. The same holds for the other settings here.
  int zeroSuppress = 0;
  takeNumber(g, L"%zs", zeroSuppress);
  int negation = 0;
  takeNumber(g, L"%nn", negation);
  // The sign is noted from x before any conversion. Negation 1 or more drops the minus sign, and
  // only 1 adds parentheses later.
  const bool negative = x < 0;
  double v = negation >= 1 && negative ? -x : x;
  String decimalSeparator(L".");
  takeText(g, L"%ds", decimalSeparator);
  String thousandsSeparator;
  // The character with number 1 stands for the usual comma, so "%th1" groups like "%th44".
  if (takeText(g, L"%th", thousandsSeparator) && thousandsSeparator == L"\x1")
    thousandsSeparator = L",";
  // The drawing's setting is only a default that "%pr" overrides. Without a database it is 4
  // places.
  int precision = db != nullptr ? db->luprec() : 4;
  takeNumber(g, L"%pr", precision);
  precision = std::min(precision, kMaxPrecision);
  if (hasOption(option, QVValue::kFormatMaxPrecision))
    precision = 16;
  if (!expression) {
    int conversion = 0;
    const unsigned long at = takeNumber(g, L"%ct", conversion);
    if (at != String::npos && conversion < 10) {
      double factor = 0;
      bool hasFactor = false;
      // The position given by takeNumber is where the code stood, so the factor's bracket must
      // begin exactly there. The bracket is erased too, or it would be printed.
      if ((conversion == 8 || conversion == 9) && at < g.length() && g[at] == L'[') {
        const unsigned long close = g.find(L']', at);
        if (close != String::npos) {
          const AnsiString digits = g.substr(at + 1, close - at - 1).ToUtf8();
          factor = QVStrToD(digits.c_str());
          hasFactor = true;
          g.erase(at, close - at + 1);
        }
      }
      // Taken before the switch and shared by the reciprocal cases: with v = 0 they leave the
      // number at 0 instead of dividing by it.
      const bool divisible = std::fabs(v) > kZeroDivisor;
      switch (conversion) {
        case 1:
        case 5:
        case 7:
          if (divisible)
            v = 1 / v;
          break;
        case 2:
          v = 12 * v;
          break;
        case 3:
          if (divisible)
            v = 1 / (12 * v);
          break;
        case 4:
          v = v / 144;
          break;
        case 8:
          if (hasFactor)
            v = v * factor;
          break;
        case 9:
          if (hasFactor && divisible)
            v = factor / v;
          break;
        default:
          break;
      }
    }
    int quickFormat = 0;
    // An explicit non-zero "%zs" wins over the suppression that this code brings.
    if (takeNumber(g, L"%qf", quickFormat) != String::npos && zeroSuppress == 0)
      zeroSuppress = 10;
  }
  const unsigned long lu = g.find(L"%lu");
  if (lu == String::npos)
    return false;
  int units = 2;
  const unsigned long digits = readDigits(g, lu + 3, units);
  // Unit numbers run from 1 to 6, and a code without digits means 2. 6 asks for the drawing's own
  // setting, or 2 without a database, and must be resolved before the number is cast to LUnits.
  if (units < 1 || units > 6)
    return false;
  if (units == 6)
    units = db != nullptr ? db->lunits() : 2;
  if (!expression) {
    out += g.substr(0, lu);
    // For "~%lu2 mm" the "~" goes in front of the number and " mm" behind it. Text from "%ps"
    // stays outermost: its prefix is already in out, and its suffix follows this one.
    suffix = g.substr(lu + 3 + digits) + suffix;
  } else {
    // Expression text must be readable as a number, so the display settings gathered above are
    // overruled: fixed separators, high precision and no thousands grouping.
    if (units == 5)
      units = 2;
    if (units == 3 || units == 4) {
      zeroSuppress = 11;
      precision = 15;
    } else {
      zeroSuppress = 0;
      precision = 16;
    }
    decimalSeparator = L".";
    thousandsSeparator.clear();
  }
  if (expression && units == 2) {
    out += plainDecimal(v);
  } else {
    // Kept to this block so that the mode is switched back as soon as the formatter has returned.
    FeetInchesProcessing feetInches;
    out += QVUnitsFormatter::formatL(v, static_cast<QVUnitsFormatter::LUnits>(units), precision, zeroSuppress, 0,
                                     decimalSeparator.c_str(),
                                     thousandsSeparator.isEmpty() ? nullptr : thousandsSeparator.c_str(), true);
  }
  // Encloses all that out holds so far, the prefix included, while the suffix stays outside:
  // "%ps[$,]" with "%nn1" puts the "$" inside the parentheses.
  if (negative && negation == 1)
    out = L"(" + out + L")";
  if (!expression)
    out += suffix;
  return true;
}

// The angle counterpart of formatL: the same taking of codes, but with the drawing's angular
// settings, and without conversions or thousands separators.
bool QVValueImpl::formatA(String& out, const String& f, double x, FormatOption option, QVDbDatabase* db) {
  const bool expression = hasOption(option, QVValue::kFormatForExpression);
  String g = f;
  String suffix;
  if (!expression)
    takePrefixSuffix(g, out, suffix);
  int negation = 0;
  takeNumber(g, L"%nn", negation);
  const bool negative = x < 0;
  double v = negation >= 1 && negative ? -x : x;
  int zeroSuppress = 0;
  takeNumber(g, L"%zs", zeroSuppress);
  String decimalSeparator(L".");
  takeText(g, L"%ds", decimalSeparator);
  // Without a database the default is 0 places, where formatL has 4.
  int precision = db != nullptr ? db->auprec() : 0;
  takeNumber(g, L"%pr", precision);
  precision = std::min(precision, kMaxPrecision);
  if (expression || hasOption(option, QVValue::kFormatMaxPrecision))
    precision = 16;
  const unsigned long au = g.find(L"%au");
  if (au == String::npos)
    return false;
  int units = 3;
  const unsigned long digits = readDigits(g, au + 3, units);
  if (units > 5)
    return false;
  // 5 asks for the drawing's own angular unit. An expression uses that one whatever the format
  // says, and 0 is taken without a database.
  if (units == 5 || expression)
    units = db != nullptr ? db->aunits() : 0;
  if (!expression) {
    out += g.substr(0, au);
    suffix = g.substr(au + 3 + digits) + suffix;
  } else {
    zeroSuppress = 2;
    decimalSeparator = L".";
  }
  if (db != nullptr) {
    // The angle is measured from the drawing's base and then turned round if its direction flag is
    // set: 2.0 with base 0.5 gives 1.5, and -1.5 with the flag.
    v -= db->angbase();
    if (db->angdir())
      v = -v;
  }
  out += QVUnitsFormatter::formatA(v, static_cast<QVUnitsFormatter::AUnits>(units), precision, zeroSuppress, 0,
                                   decimalSeparator.c_str());
  if (negative && negation == 1)
    out = L"(" + out + L")";
  if (!expression)
    out += suffix;
  return true;
}

// Formats each shown coordinate with the same unit code and joins them. For display the text
// around "%lu" is repeated for every coordinate, while prefix and suffix appear once.
bool QVValueImpl::formatPoint(String& out, const String& f, const QVGePoint3d& point, FormatOption option,
                              QVDbDatabase* db, bool is2d) {
  const bool expression = hasOption(option, QVValue::kFormatForExpression);
  String g = f;
  String suffix;
  if (!expression)
    takePrefixSuffix(g, out, suffix);
  int zeroSuppress = 0;
  takeNumber(g, L"%zs", zeroSuppress);
  String decimalSeparator(L".");
  takeText(g, L"%ds", decimalSeparator);
  String thousandsSeparator;
  takeText(g, L"%th", thousandsSeparator);
  int precision = 6;
  // An empty format always means six places; the drawing's precision counts only when some format
  // text is present.
  if (!g.isEmpty()) {
    precision = db != nullptr ? db->luprec() : 6;
    takeNumber(g, L"%pr", precision);
    precision = std::min(precision, kMaxPrecision);
  }
  if (hasOption(option, QVValue::kFormatMaxPrecision))
    precision = 16;
  // A bit mask: 1 for x, 2 for y, 4 for z. "%pt3" shows x and y, and 7 shows all. A flat point
  // loses bit 4 whatever the format asks for.
  int shown = 7;
  takeNumber(g, L"%pt", shown);
  if (is2d)
    shown &= ~4;
  String listSeparator(L",");
  takeText(g, L"%ls", listSeparator);
  // Found before takeNumber removes the code, as its place divides the text in front of a
  // coordinate from the text behind it. Without the code everything goes behind.
  unsigned long split = g.find(L"%lu");
  if (split == String::npos)
    split = 0;
  int units = 2;
  takeNumber(g, L"%lu", units);
  removeOtherCodes(g);
  // Removing further codes may have made the text shorter than the position noted above, and
  // substr must not start past the end.
  split = std::min(split, g.length());
  const String before = g.substr(0, split);
  const String after = g.substr(split);
  if (expression) {
    if (units == 5)
      units = 2;
    if (units == 3 || units == 4) {
      zeroSuppress = 11;
      precision = 15;
    } else {
      zeroSuppress = 0;
      precision = 16;
    }
    decimalSeparator = L".";
    thousandsSeparator.clear();
    listSeparator = L",";
  }
  // One coordinate is a plain number in an expression; two or three form a list in brackets, such
  // as "[x, y, z]".
  const bool single = shown == 1 || shown == 2 || shown == 4;
  if (expression && !single)
    out += L"[";
  {
    FeetInchesProcessing feetInches;
    const double coordinates[3] = {point.x, point.y, point.z};
    for (int axis = 0; axis < 3; ++axis) {
      const int bit = 1 << axis;
      if ((shown & bit) == 0)
        continue;
      if (expression && units == 2) {
        out += plainDecimal(coordinates[axis]);
      } else {
        out += before;
        out += QVUnitsFormatter::formatL(coordinates[axis], static_cast<QVUnitsFormatter::LUnits>(units), precision,
                                         zeroSuppress, 0, decimalSeparator.c_str(),
                                         thousandsSeparator.isEmpty() ? nullptr : thousandsSeparator.c_str(), true);
        out += after;
      }
      // Keeps the bits above the current axis, so a separator is written only if another
      // coordinate follows. With mask 5 and x just done, 4 is left; after z nothing is, and the
      // list ends without a separator.
      const int later = shown & ~((bit << 1) - 1);
      if (later != 0) {
        out += listSeparator;
        out += L" ";
      }
    }
  }
  if (expression && !single)
    out += L"]";
  else
    out += suffix;
  return true;
}

// The code with its one digit must be the last four characters of the format, since these are cut
// off to get the number pattern. "%.1f%by2" with 1536 leaves "%.1f" and gives "1.5". Other unit
// numbers leave out empty.
void QVValueImpl::formatBytes(String& out, const String& f, int n) {
  int unit = 0;
  if (!numberAfter(f, L"%by", unit))
    return;
  const String pattern = f.length() > 4 ? f.left(static_cast<int>(f.length() - 4)) : String();
  switch (unit) {
    case 1:
      out = fillInteger(pattern, n);
      break;
    case 2:
      out = fillDouble(pattern, n / 1024.0);
      break;
    case 3:
      out = fillDouble(pattern, n / 1048576.0);
      break;
    default:
      break;
  }
}

void QVValueImpl::formatBool(String& out, const String& f, int n) {
  int words = 0;
  if (!numberAfter(f, L"%bl", words))
    return;
  static const wchar_t* const kWords[][2] = {
      {L"True", L"False"}, {L"Yes", L"No"}, {L"On", L"Off"}, {L"Enabled", L"Disabled"}};
  String text;
  // "%bl2" selects the second pair, so 0 gives "No" and any other number "Yes". A number outside 1
  // to 4 falls back to 1 or 0.
  if (words >= 1 && words <= 4)
    text = kWords[words - 1][n != 0 ? 0 : 1];
  else
    text = n != 0 ? L"1" : L"0";
  // What stands before the four-character code may hold a case code: "%tc1%bl2" with 0 gives "NO".
  formatStringCase(text, f.length() > 4 ? f.left(static_cast<int>(f.length() - 4)) : String());
  out = text;
}

void QVValueImpl::formatLineweight(String& out, const String& f, int n) {
  // Three negative numbers have names, and the format is not looked at for them. Other negative
  // numbers leave out as it is, which is empty when called from format().
  switch (n) {
    case -1:
      out = L"ByLayer";
      return;
    case -2:
      out = L"ByBlock";
      return;
    case -3:
      out = L"Default";
      return;
    default:
      if (n < 0)
        return;
  }
  String pattern = f;
  wchar_t unit = 0;
  for (unsigned long pos = pattern.find(L"%lw"); pos != String::npos; pos = pattern.find(L"%lw")) {
    // The unit is the single character after the code. All such codes are removed and the last one
    // decides; the bounds test covers a code that ends the format.
    unit = pos + 3 < pattern.length() ? pattern[pos + 3] : L'\0';
    pattern.erase(pos, 4);
  }
  double v = n;
  if (unit == L'1')
    v = n / 100.0;
  else if (unit == L'2')
    v = n / 25.4 / 100;
  QVDB::erase(pattern, L'\\');
  // The number pattern is what is left of the format: "%.2f%lw1" with 25 gives "0.25", and an
  // empty or unusable pattern falls back to "%g".
  out = fillDouble(pattern, v);
}

void QVValueImpl::formatStringCase(String& text, const String& f) {
  int mode = 0;
  // The empty test matters for mode 3, which touches the first character without looking at the
  // length.
  if (text.isEmpty() || !numberAfter(f, L"%tc", mode))
    return;
  switch (mode) {
    case 1:
      text.makeUpper();
      break;
    case 2:
      text.makeLower();
      break;
    case 3:
      text[0] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(text[0])));
      break;
    case 4: {
      // Letters at the start and after a blank are raised and the others stay as they are: "big
      // tEst" becomes "Big TEst".
      bool wordStart = true;
      for (unsigned long i = 0; i < text.length(); ++i) {
        if (wordStart)
          text[i] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(text[i])));
        wordStart = std::iswblank(static_cast<wint_t>(text[i])) != 0;
      }
      break;
    }
    default:
      break;
  }
}

void QVValueImpl::formatFileName(String& text, const String& f) {
  int parts = 0;
  if (!numberAfter(f, L"%fn", parts))
    return;
  AnsiString utf8;
  try {
    // The path is handled as UTF-8 bytes and turned back from UTF-8 at the end, so both
    // conversions have to stay in step.
    utf8 = text.ToUtf8();
  } catch (const std::runtime_error&) {
    // A text that is no path of characters stays as it is.
    return;
  }
  std::filesystem::path path(std::string(utf8.c_str(), utf8.length()));
  // Bit 4 keeps the extension. For "/a/b.dwg", 7 keeps everything, 6 gives "b.dwg" and 2 gives
  // "b". The extension goes first, while the path still has its file name.
  if ((parts & 4) == 0)
    path.replace_extension();
  if ((parts & 2) == 0) {
    if (path.has_filename())
      path = path.filename();
  } else if ((parts & 1) == 0) {
    path = path.filename();
  }
  const std::string result = path.string();
  AnsiString bytes(result.c_str(), static_cast<unsigned long>(result.length()));
  bytes.setCodepage(QVDB::CODE_PAGE_UTF_8);
  text = String::CreateFromUtf8(bytes);
}

// Makes one character of each doubled backslash and drops a single one in the middle of the text,
// keeping the character after it. A single backslash at the very start or end is kept.
String QVValueImpl::formatBackslashes(const String& f) {
  const unsigned long first = f.find(L'\\');
  if (first == String::npos)
    return f;
  String result = f.substr(0, first);
  const unsigned long n = f.length();
  for (unsigned long i = first; i < n; ++i) {
    if (f[i] != L'\\') {
      result.push_back(f[i]);
    } else if (i + 1 < n && f[i + 1] == L'\\') {
      result.push_back(L'\\');
      // Steps over the second backslash of the pair, which would otherwise be looked at as the
      // start of another one.
      ++i;
    } else if (i == 0 || i + 1 == n) {
      result.push_back(L'\\');
    }
  }
  return result;
}

bool QVValueImpl::formatDate(const String& f, String& out) const {
  String g = f.isEmpty() ? String(L"%#c") : f;
  const long dateTime = getInt64();
  // This word stands for no date at all and is shown as an empty text.
  if (dateTime == -1)
    return true;
  QVTimeStamp date = stampOf(dateTime);
  // Only the bare "%x" follows the locale, and it shows the stored date without the shift to local
  // time that other formats get.
  if (g == L"%x") {
    const wchar_t* pattern = nullptr;
    switch (getLocaleDateOrder()) {
      case std::time_base::no_order:
      case std::time_base::mdy:
        pattern = L"%m/%d/%Y";
        break;
      case std::time_base::dmy:
        pattern = L"%d/%m/%Y";
        break;
      case std::time_base::ymd:
        pattern = L"%Y/%m/%d";
        break;
      case std::time_base::ydm:
        pattern = L"%Y/%d/%m";
        break;
    }
    if (pattern != nullptr)
      date.strftime(pattern, out);
    return true;
  }
  date.universalToLocal();
  // The picture letters are turned into strftime codes step by step, longest first, so that "MMMM"
  // is not read as two "MM". "dd/MM/yyyy HH:mm" becomes "%d/%m/%Y %H:%M".
  g.replace(L"MMMM", L"%B");
  g.replace(L"MMM", L"%b");
  g.replace(L"MM", L"%m");
  g.replace(L"M", L"%#m");
  g.replace(L"yyyy", L"%Y");
  // The short form is tried only when the long one is absent: the "%y" just put in contains a y,
  // which the second replacement would change again. The same goes for "dd" and "d".
  if (has(g, L"yy"))
    g.replace(L"yy", L"%y");
  else
    g.replace(L"y", L"%#y");
  g.replace(L"dddd", L"%A");
  g.replace(L"ddd", L"%a");
  if (has(g, L"dd"))
    g.replace(L"dd", L"%d");
  else
    g.replace(L"d", L"%#d");
  // A picture with "tt" wants the 12-hour clock, so the hour letters depend on it and the test
  // must come before they are replaced.
  if (has(g, L"tt")) {
    g.replace(L"tt", L"%p");
    g.replace(L"HH", L"%I");
    g.replace(L"h", L"%#I");
  } else {
    g.replace(L"HH", L"%H");
    g.replace(L"h", L"%#H");
  }
  // Has to come after the month letters: its "%M" would otherwise be taken for a month and
  // replaced once more.
  g.replace(L"mm", L"%M");
  g.replace(L"ss", L"%S");
  g.replace(L"s", L"%#S");
  date.strftime(g, out);
  return true;
}

// Searches the drawing's scale list for an entry whose factor equals x and gives the first match.
// False means no database, no list or no match, and out is then left as it was.
bool QVValueImpl::formatScaleName(double x, QVDbDatabase* db, String& out) const {
  if (db == nullptr)
    return false;
  const QVDbObjectId listId = db->getScaleListDictionaryId(false);
  if (!listId.isValid())
    return false;
  auto* list = dynamic_cast<QVDbDictionary*>(listId.openObject(QVDB::kForRead));
  if (list == nullptr)
    return false;
  // The iterator belongs to this function, and the pointer frees it on the early return as well.
  std::unique_ptr<QVDbDictionaryIterator> entry(list->newIterator());
  for (; !entry->done(); entry->next()) {
    QVDbObject* object = nullptr;
    // An entry that cannot be opened is passed over, so the search goes on with the rest.
    if (entry->getObject(object, QVDB::kForRead) != QVDB::eOk)
      continue;
    const auto* scale = dynamic_cast<const QVDbScale*>(object);
    if (scale != nullptr && std::fabs(scale->scale() - x) <= kScaleTolerance) {
      out = scale->scaleName();
      return true;
    }
  }
  return false;
}

void QVValueImpl::setFormatAfterConversionFromString(DataType type, QVValue::UnitType unit) {
  // Cleared first, so types other than double, and units without a format below, end with an empty
  // one.
  m_format.clear();
  if (type == QVValue::kDouble) {
    switch (unit) {
      case QVValue::kUnitNone:
      case QVValue::kUnitLinear:
      case QVValue::kUnitVolume:
        // 6 defers to the drawing's linear units when the text is made, and 5 in the angular
        // format does the same for angles, so the stored format follows later changes of those
        // settings.
        m_format = L"%lu6";
        break;
      case QVValue::kUnitAngular:
        m_format = L"%au5";
        break;
      case QVValue::kUnitArea:
        // The factor is 1/144: a content of 288 is shown as 2 followed by " SQ. FT.", while the
        // content itself stays 288.
        m_format = L"%lu2%ps[, SQ. FT.]%ct8[0.006944444444444444]";
        break;
      case QVValue::kUnitPercentage:
        // Two decimals and a percent sign as the suffix; the number is not multiplied by 100.
        m_format = L"%lu2%pr2%ps[,%]";
        break;
      case QVValue::kUnitCurrency:
        QV_NOT_IMPLEMENTED("setFormatAfterConversionFromString");
      default:
        break;
    }
  }
  m_flags &= ~static_cast<std::uint32_t>(kFormatNotSet | kTextCached);
}

void QVValueImpl::setFormatAfterConversionFromTheSameDataType(DataType type, QVValue::UnitType oldUnit,
                                                              QVValue::UnitType newUnit) {
  if (type != QVValue::kDouble || oldUnit == newUnit)
    return;
  // Currency and percentage need their own signs in the format, so a change to or from either
  // cannot keep the old one.
  const auto special = [](QVValue::UnitType unit) {
    return unit == QVValue::kUnitCurrency || unit == QVValue::kUnitPercentage;
  };
  if (!m_format.isEmpty()) {
    // A percentage changed to a length thus loses its percent sign and gets "%lu6". An empty
    // format is replaced only when the new unit is one of the special ones.
    if (special(oldUnit) || special(newUnit))
      setFormatAfterConversionFromString(type, newUnit);
    else if (newUnit == QVValue::kUnitAngular)
      QV_NOT_IMPLEMENTED("setFormatAfterConversionFromTheSameDataType");
  } else if (special(newUnit)) {
    setFormatAfterConversionFromString(type, newUnit);
  }
}

std::time_base::dateorder QVValueImpl::getLocaleDateOrder() {
  // Asks the global locale at each call, so a change of locale shows in the next formatted date.
  return std::use_facet<std::time_get<char>>(std::locale()).date_order();
}
