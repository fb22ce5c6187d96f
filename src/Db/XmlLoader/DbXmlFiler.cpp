/*
 * Reads typed values out of the attribute array of an XML element. A reader looks its attribute up
 * with findValue, which yields a begin and end pointer into the text, and passes that range to the
 * number or text conversions. A missing attribute makes a reader return false, while a number that
 * is present but malformed or out of range throws, so callers have to expect both outcomes. Points
 * and vectors come in two forms, as separate x, y, z attributes or as one comma-separated value
 * under a name. No state is kept between calls.
 */
#include "XmlLoader/DbXmlFiler.h"

#include "XmlLoader/Utf8Decode.h"

#include <QV/Base/CmEntityColor.h>
#include <QV/Base/CmTransparency.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDate.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/XmlIO/DB2XmlUtil.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <stdexcept>

namespace {

constexpr char kValue[] = "value";
constexpr char kHandle[] = "handle";

// Five pointers per attribute.
constexpr int kFields = 5;

// Needed because std::from_chars, unlike the strto functions, accepts no leading blanks. The set
// is fixed here and does not depend on the locale.
const char* skipBlanks(const char* p, const char* end) {
  while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f'))
    ++p;
  return p;
}

// The two failures use the exception types of std::stoi and its relatives, and the callers pass
// such a function's name as the message.
[[noreturn]] void noDigits(const char* what) { throw std::invalid_argument(what); }
[[noreturn]] void outOfRange(const char* what) { throw std::out_of_range(what); }

locale_t cLocale() {
  // Created once, on first use, and kept for the life of the process. With it the decimal
  // separator is a point whatever locale the program has set.
  static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

template <class T>
bool readSigned(T& value, const char* name, int count, const char** attributes, long long low, long long high,
                const char* what) {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (!QVDbXmlFiler::findValue(name, count, attributes, begin, end))
    return false;
  // The conversion may throw, and value is assigned only after it succeeds. The narrower types are
  // checked against the range given by the caller and then cast: ReadInt8 passes the int range, so
  // 200 arrives as -56.
  value = static_cast<T>(QVDbXmlNumbers::toSigned(begin, end, low, high, what));
  return true;
}

template <class T>
bool readUnsigned(T& value, const char* name, int count, const char** attributes, int base, const char* what) {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (!QVDbXmlFiler::findValue(name, count, attributes, begin, end))
    return false;
  // The number is converted as 64 bits and the cast keeps the low ones, so "-1" read into an
  // unsigned int gives 4294967295.
  value = static_cast<T>(QVDbXmlNumbers::toUnsigned(begin, end, base, what));
  return true;
}

bool readDouble(double& value, const char* name, int count, const char** attributes) {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (!QVDbXmlFiler::findValue(name, count, attributes, begin, end))
    return false;
  value = QVDbXmlNumbers::toDouble(begin, end, "stod");
  return true;
}

constexpr long long kInt32Low = -2147483648LL;
constexpr long long kInt32High = 2147483647LL;

// The coordinates of an inline value "a,b[,c]" into `out`; those missing keep
// their values.
bool readInline(const char* name, int count, const char** attributes, double* out, int n) {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (!QVDbXmlFiler::findValue(name, count, attributes, begin, end))
    return false;
  const char* p = begin;
  // "1,2" read into three coordinates sets two and leaves the third. The test is p <= end, not p <
  // end, so the empty piece after a final comma is still converted and "1," throws for want of
  // digits. Coordinates beyond n are ignored.
  for (int i = 0; i < n && p <= end; ++i) {
    const char* comma = static_cast<const char*>(std::memchr(p, ',', static_cast<std::size_t>(end - p)));
    const char* stop = comma != nullptr ? comma : end;
    out[i] = QVDbXmlNumbers::toDouble(p, stop, "stod");
    if (comma == nullptr)
      break;
    p = comma + 1;
  }
  return true;
}

template <class Pair>
bool readPair(Pair& value, int count, const char** attributes) {
  bool any = readDouble(value.x, "x", count, attributes);
  // The read stands before "|| any" on purpose: the other way round, a found x would short-circuit
  // the expression and y would not be read.
  any = readDouble(value.y, "y", count, attributes) || any;
  return any;
}

template <class Triple>
bool readTriple(Triple& value, int count, const char** attributes) {
  bool any = readPair(value, count, attributes);
  any = readDouble(value.z, "z", count, attributes) || any;
  return any;
}

}  // namespace

namespace QVDbXmlNumbers {

// Reads an optional sign and decimal digits after leading blanks and ignores whatever follows the
// digits, so "12abc" is 12. Throws invalid_argument without digits and out_of_range outside low to
// high.
long long toSigned(const char* begin, const char* end, long long low, long long high, const char* what) {
  const char* p = skipBlanks(begin, end);
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  // The digits are collected as an unsigned magnitude, so that the lowest negative value, whose
  // magnitude exceeds the highest positive one, can be held before the sign is applied.
  unsigned long long magnitude = 0;
  const std::from_chars_result result = std::from_chars(p, end, magnitude, 10);
  if (result.ptr == p)
    noDigits(what);
  // low itself cannot be negated when it is the smallest long long, so 1 is added before and
  // after: -2147483648 goes through -2147483647 to the limit 2147483648.
  const unsigned long long limit = negative ? static_cast<unsigned long long>(-(low + 1)) + 1u
                                            : static_cast<unsigned long long>(high);
  // Both tests are needed: on overflow from_chars leaves magnitude at 0, which would pass the
  // comparison.
  if (result.ec == std::errc::result_out_of_range || magnitude > limit)
    outOfRange(what);
  // The same detour keeps the negation in range: 2147483648 becomes -2147483647 and then
  // -2147483648.
  if (negative)
    return magnitude == 0 ? 0 : -static_cast<long long>(magnitude - 1) - 1;
  return static_cast<long long>(magnitude);
}

// Works like toSigned, with a choice of base and the 64-bit unsigned range as its limit. A minus
// sign is accepted and wraps, so "-1" gives 18446744073709551615.
std::uint64_t toUnsigned(const char* begin, const char* end, int base, const char* what) {
  const char* p = skipBlanks(begin, end);
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  // from_chars does not know the "0x" prefix and would stop at the x. "0x1F" is therefore read
  // from the 1 and gives 31, while "0xg" keeps its 0 and gives 0.
  if (base == 16 && end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    // "0x" with no digit after it is the number 0 followed by text.
    const char* digits = p + 2;
    if (digits < end && std::isxdigit(static_cast<unsigned char>(*digits)))
      p = digits;
  }
  std::uint64_t value = 0;
  const std::from_chars_result result = std::from_chars(p, end, value, base);
  if (result.ptr == p)
    noDigits(what);
  if (result.ec == std::errc::result_out_of_range)
    outOfRange(what);
  // As the standard conversion does: a minus sign negates in the unsigned type.
  return negative ? std::uint64_t{0} - value : value;
}

double toDouble(const char* begin, const char* end, const char* what) {
  const char* p = skipBlanks(begin, end);
  // from_chars accepts a minus sign but no plus sign.
  if (p < end && *p == '+')
    ++p;
  // The fast form covers what the writer writes; anything else, or a value
  // out of range, goes through the C library's reading of it.
  double value = 0.0;
  const std::from_chars_result fast = std::from_chars(p, end, value);
  // Text after the number is ignored here as well; what counts is that something was read without
  // a range error.
  if (fast.ec == std::errc() && fast.ptr != p)
    return value;
  // The value is a range without a terminating zero, which strtod_l needs, so it is copied first.
  // Up to 127 characters fit the buffer with their terminator; longer ones go to the string, which
  // must outlive the call below.
  char buffer[128];
  std::string spill;
  const std::size_t length = static_cast<std::size_t>(end - begin);
  const char* text = buffer;
  if (length < sizeof buffer) {
    std::memcpy(buffer, begin, length);
    buffer[length] = 0;
  } else {
    spill.assign(begin, end);
    text = spill.c_str();
  }
  char* stop = nullptr;
  // strtod_l sets errno on a range error but does not clear it on success, so an old ERANGE would
  // be mistaken for one from this call.
  errno = 0;
  value = strtod_l(text, &stop, cLocale());
  if (stop == text)
    noDigits(what);
  // Values too small for a normal double come back as they are.
  if (errno == ERANGE && std::isinf(value))
    outOfRange(what);
  return value;
}

}  // namespace QVDbXmlNumbers

// Finds the first attribute with this name; a later duplicate is not seen. When there is none,
// begin and end stay as they were, which ReadString relies on.
bool QVDbXmlFiler::findValue(const char* name, int count, const char** attributes, const char*& begin,
                             const char*& end) {
  if (attributes == nullptr || name == nullptr)
    return false;
  for (int i = 0; i < count; ++i) {
    const char** attribute = attributes + i * kFields;
    // In each group of five pointers the name comes first, and the fourth and fifth delimit the
    // value.
    if (attribute[0] != nullptr && std::strcmp(attribute[0], name) == 0) {
      begin = attribute[3];
      end = attribute[4];
      // An attribute with unusable bounds still counts as present, with an empty value: ReadString
      // gives an empty text for it, the number readers throw.
      if (begin == nullptr || end == nullptr || end < begin)
        begin = end = "";
      return true;
    }
  }
  return false;
}

// The overloads without a name read the attribute "value", or "handle" in the case of ReadHandle.
bool QVDbXmlFiler::ReadInt8(signed char& value, int count, const char** attributes) const {
  return ReadInt8(value, kValue, count, attributes);
}
bool QVDbXmlFiler::ReadInt8(signed char& value, const char* name, int count, const char** attributes) const {
  return readSigned(value, name, count, attributes, kInt32Low, kInt32High, "stoi");
}
bool QVDbXmlFiler::ReadInt16(short& value, int count, const char** attributes) const {
  return ReadInt16(value, kValue, count, attributes);
}
bool QVDbXmlFiler::ReadInt16(short& value, const char* name, int count, const char** attributes) const {
  return readSigned(value, name, count, attributes, kInt32Low, kInt32High, "stoi");
}
bool QVDbXmlFiler::ReadInt32(int& value, int count, const char** attributes) const {
  return ReadInt32(value, kValue, count, attributes);
}
bool QVDbXmlFiler::ReadInt32(int& value, const char* name, int count, const char** attributes) const {
  return readSigned(value, name, count, attributes, kInt32Low, kInt32High, "stoi");
}
bool QVDbXmlFiler::ReadInt64(long& value, int count, const char** attributes) const {
  return ReadInt64(value, kValue, count, attributes);
}
bool QVDbXmlFiler::ReadInt64(long& value, const char* name, int count, const char** attributes) const {
  return readSigned(value, name, count, attributes, INT64_MIN, INT64_MAX, "stol");
}
bool QVDbXmlFiler::ReadUInt8(unsigned char& value, int count, const char** attributes) const {
  return ReadUInt8(value, kValue, count, attributes);
}
bool QVDbXmlFiler::ReadUInt8(unsigned char& value, const char* name, int count, const char** attributes) const {
  return readUnsigned(value, name, count, attributes, 10, "stoull");
}
bool QVDbXmlFiler::ReadUInt16(unsigned short& value, int count, const char** attributes) const {
  return ReadUInt16(value, kValue, count, attributes);
}
bool QVDbXmlFiler::ReadUInt16(unsigned short& value, const char* name, int count, const char** attributes) const {
  return readUnsigned(value, name, count, attributes, 10, "stoull");
}
bool QVDbXmlFiler::ReadUInt32(unsigned int& value, int count, const char** attributes) const {
  return ReadUInt32(value, kValue, count, attributes);
}
bool QVDbXmlFiler::ReadUInt32(unsigned int& value, const char* name, int count, const char** attributes) const {
  return readUnsigned(value, name, count, attributes, 10, "stoull");
}
// The hexadecimal readers accept the digits with or without a "0x" prefix.
bool QVDbXmlFiler::ReadUInt32Hex(unsigned int& value, const char* name, int count, const char** attributes) const {
  return readUnsigned(value, name, count, attributes, 16, "stoull");
}
bool QVDbXmlFiler::ReadUInt64(unsigned long& value, int count, const char** attributes) const {
  return ReadUInt64(value, kValue, count, attributes);
}
bool QVDbXmlFiler::ReadUInt64(unsigned long& value, const char* name, int count, const char** attributes) const {
  return readUnsigned(value, name, count, attributes, 10, "stoull");
}
bool QVDbXmlFiler::ReadUInt64Hex(unsigned long& value, int count, const char** attributes) const {
  return ReadUInt64Hex(value, kValue, count, attributes);
}
bool QVDbXmlFiler::ReadUInt64Hex(unsigned long& value, const char* name, int count, const char** attributes) const {
  return readUnsigned(value, name, count, attributes, 16, "stoull");
}
bool QVDbXmlFiler::ReadUInt64HexPair(unsigned long& first, unsigned long& second, int count,
                                     const char** attributes) const {
  // Both reads are done before the results are combined, so second is filled even when first is
  // missing. A false result can therefore come with one of the two changed.
  const bool a = ReadUInt64Hex(first, "first", count, attributes);
  const bool b = ReadUInt64Hex(second, "second", count, attributes);
  return a && b;
}
bool QVDbXmlFiler::ReadFloat(float& value, int count, const char** attributes) const {
  return ReadFloat(value, kValue, count, attributes);
}
bool QVDbXmlFiler::ReadFloat(float& value, const char* name, int count, const char** attributes) const {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (!findValue(name, count, attributes, begin, end))
    return false;
  const double wide = QVDbXmlNumbers::toDouble(begin, end, "stof");
  // A finite number too large for a float, such as 1e39, is refused before the cast. An infinity
  // or a NaN written as such passes through.
  if (std::isfinite(wide) && std::fabs(wide) > 3.4028234663852886e38)
    outOfRange("stof");
  value = static_cast<float>(wide);
  return true;
}
bool QVDbXmlFiler::ReadDouble(double& value, int count, const char** attributes) const {
  return readDouble(value, kValue, count, attributes);
}
bool QVDbXmlFiler::ReadDouble(double& value, const char* name, int count, const char** attributes) const {
  return readDouble(value, name, count, attributes);
}
bool QVDbXmlFiler::ReadString(QVDB::String& value, int count, const char** attributes) const {
  return ReadString(value, kValue, count, attributes);
}
bool QVDbXmlFiler::ReadString(QVDB::String& value, const char* name, int count, const char** attributes) const {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (!findValue(name, count, attributes, begin, end)) {
    // Unlike the number readers, this one clears the value when the attribute is missing.
    value = QVDB::String();
    return false;
  }
  // A text with characters XML cannot carry comes whole in its exact form.
  char exactName[64];
  // The second lookup overwrites begin and end only if it finds the exact form; otherwise they
  // still delimit the plain value. A name that does not fit the buffer together with the suffix is
  // not looked up, as its cut form could match another attribute. The plain attribute has to be
  // present in either case.
  const bool exact =
      std::snprintf(exactName, sizeof exactName, "%s%s", name, QVDB2XmlUtil::kExactSuffix) < static_cast<int>(sizeof exactName) &&
      findValue(exactName, count, attributes, begin, end);
  // After the conversion, "a&#38;b" becomes "a&b". The search goes on behind each restored
  // ampersand, so "&#38;#38;" ends as "&#38;" and is not resolved a second time.
  std::wstring text = QVDbXmlText::utf8ToWide(begin, static_cast<std::size_t>(end - begin));
  // The parser hands an ampersand of a value on as a character reference,
  // and every one alike.
  for (std::size_t at = text.find(L"&#38;"); at != std::wstring::npos; at = text.find(L"&#38;", at + 1))
    text.replace(at, 5, 1, L'&');
  // The references have to be resolved before this step, so that ExactText gets the text with its
  // real ampersands.
  if (exact)
    text = QVDB2XmlUtil::ExactText(text);
  value = QVDB::String(text.c_str(), static_cast<unsigned long>(text.size()));
  return true;
}
bool QVDbXmlFiler::ReadHandle(unsigned long& value, int count, const char** attributes) const {
  return ReadHandle(value, kHandle, count, attributes);
}
// Handles are hexadecimal: "1F" is 31.
bool QVDbXmlFiler::ReadHandle(unsigned long& value, const char* name, int count, const char** attributes) const {
  return readUnsigned(value, name, count, attributes, 16, "stoull");
}
bool QVDbXmlFiler::ReadBool(bool& value, int count, const char** attributes) const {
  return ReadBool(value, kValue, count, attributes);
}
bool QVDbXmlFiler::ReadBool(bool& value, const char* name, int count, const char** attributes) const {
  // Read into a local number, so value changes only on success. Any nonzero number is true; the
  // word "true" has no digits and throws.
  long long number = 0;
  if (!readSigned(number, name, count, attributes, kInt32Low, kInt32High, "stoi"))
    return false;
  value = number != 0;
  return true;
}
bool QVDbXmlFiler::ReadColor(QVCmColor& value, int count, const char** attributes) const {
  return ReadColor(value, kValue, count, attributes);
}
bool QVDbXmlFiler::ReadColor(QVCmColor& value, const char* name, int count, const char** attributes) const {
  unsigned int word = 0;
  if (!ReadUInt32Hex(word, name, count, attributes))
    return false;
  // The word alone is what a colour under another attribute name gets. The extras below belong to
  // the element form, recognised by the name "value", since ownIndex and colorName are fixed names
  // that cannot be told apart for several colours in one element.
  value.setColor(word);
  // A colour element also names its book entry and the index a true colour
  // keeps for older readers.
  if (std::strcmp(name, kValue) == 0) {
    unsigned short own = 0;
    if (ReadUInt16(own, "ownIndex", count, attributes))
      value.setOwnColorIndex(own);
    QVDB::String key;
    if (ReadString(key, "colorName", count, attributes) && !key.isEmpty())
      value.setNamesFromDictionaryKey(key.c_str());
  }
  return true;
}
bool QVDbXmlFiler::ReadEntityColor(QVCmEntityColor& value, int count, const char** attributes) const {
  unsigned int word = 0;
  if (!ReadUInt32Hex(word, kValue, count, attributes))
    return false;
  value.setColor(word);
  return true;
}
bool QVDbXmlFiler::ReadTransparency(QVCmTransparency& value, int count, const char** attributes) const {
  unsigned int word = 0;
  if (!ReadUInt32Hex(word, kValue, count, attributes))
    return false;
  value = QVCmTransparency(word);
  return true;
}
bool QVDbXmlFiler::ReadDate(QVDbDate& value, int count, const char** attributes) const {
  return ReadDate(value, kValue, count, attributes);
}
bool QVDbXmlFiler::ReadDate(QVDbDate& value, const char* name, int count, const char** attributes) const {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (!findValue(name, count, attributes, begin, end))
    return false;
  // The form is "day:milliseconds", both decimal: "2451545:43200000" is Julian day 2451545, twelve
  // hours after midnight. A missing colon, or nothing after it, throws just like a part without
  // digits.
  const char* colon = static_cast<const char*>(std::memchr(begin, ':', static_cast<std::size_t>(end - begin)));
  if (colon == nullptr || colon + 1 >= end)
    noDigits("ReadDate");
  // Both parts are converted before either is stored, so a malformed second part leaves the date
  // unchanged.
  const auto day = static_cast<unsigned>(QVDbXmlNumbers::toUnsigned(begin, colon, 10, "stoull"));
  const auto msecs = static_cast<unsigned>(QVDbXmlNumbers::toUnsigned(colon + 1, end, 10, "stoull"));
  value.setJulianDay(day);
  value.setMsecsPastMidnight(msecs);
  return true;
}
// The overloads without a name read one attribute per coordinate. They return true as soon as one
// is present, and the missing coordinates keep the values the caller passed in.
bool QVDbXmlFiler::ReadPoint2d(QVGePoint2d& value, int count, const char** attributes) const {
  return readPair(value, count, attributes);
}
bool QVDbXmlFiler::ReadPoint3d(QVGePoint3d& value, int count, const char** attributes) const {
  return readTriple(value, count, attributes);
}
bool QVDbXmlFiler::ReadVector2d(QVGeVector2d& value, int count, const char** attributes) const {
  return readPair(value, count, attributes);
}
bool QVDbXmlFiler::ReadVector3d(QVGeVector3d& value, int count, const char** attributes) const {
  return readTriple(value, count, attributes);
}
bool QVDbXmlFiler::ReadScale3d(QVGeScale3d& value, int count, const char** attributes) const {
  // A scale has attribute names of its own, sx, sy and sz, so it does not go through readTriple.
  bool any = readDouble(value.sx, "sx", count, attributes);
  any = readDouble(value.sy, "sy", count, attributes) || any;
  any = readDouble(value.sz, "sz", count, attributes) || any;
  return any;
}
bool QVDbXmlFiler::ReadPoint2d(QVGePoint2d& value, const char* name, int count, const char** attributes) const {
  // The coordinates start from the caller's values, so that those missing from the text survive.
  // Working on a copy also keeps the point unchanged when a later coordinate throws.
  double xy[2] = {value.x, value.y};
  if (!readInline(name, count, attributes, xy, 2))
    return false;
  value.x = xy[0];
  value.y = xy[1];
  return true;
}
bool QVDbXmlFiler::ReadPoint3d(QVGePoint3d& value, const char* name, int count, const char** attributes) const {
  double xyz[3] = {value.x, value.y, value.z};
  if (!readInline(name, count, attributes, xyz, 3))
    return false;
  value.set(xyz[0], xyz[1], xyz[2]);
  return true;
}
bool QVDbXmlFiler::ReadVector3d(QVGeVector3d& value, const char* name, int count, const char** attributes) const {
  double xyz[3] = {value.x, value.y, value.z};
  if (!readInline(name, count, attributes, xyz, 3))
    return false;
  value.set(xyz[0], xyz[1], xyz[2]);
  return true;
}

// Passes the length along with the data, so the conversion does not have to depend on a
// terminating zero.
std::wstring QVDbXmlFiler::utf8_to_wstring(const std::string& text) {
  return QVDbXmlText::utf8ToWide(text.data(), text.size());
}
