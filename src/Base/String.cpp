/*
 * Implements a wide string over std::wstring that holds one code point per wchar_t and converts to
 * and from UTF-16 and 8-bit code pages at its edges. The buffer may contain zero characters, and
 * the methods differ in how they treat them: ToAnsi, substr and operator+ end the text at the
 * first one, while += with a String and compareNoCase work on the full length. Case changes and
 * case-blind comparison share the sorted tables searched by mapCase. Formatting writes into one
 * process-wide buffer first and then copies the result into the string.
 */
#include <QV/Base/String.h>

#include <QV/Base/BaseMessages.h>
#include <QV/Base/CodePage.h>
#include <QV/Logger/Log.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <stdexcept>

namespace QVDB {

namespace {

struct CasePair {
  unsigned from;
  unsigned to;
};

#include "CaseTables.inc"

// A case table: its (from, to) pairs sorted by from. Plain ASCII, where nearly
// every text lives, is mapped without a search; the tables agree with it there.
struct CaseMap {
  const CasePair* first;
  // One past the final pair, so first and last form the half-open range that std::lower_bound
  // expects.
  const CasePair* last;
  wchar_t asciiFrom;  // 'a' for the upper-case table, 'A' for the lower-case one
};

// N is deduced from the table, so the end pointer follows when pairs are added or removed.
template <size_t N>
constexpr CaseMap caseMap(const CasePair (&pairs)[N], wchar_t asciiFrom) {
  return CaseMap{pairs, pairs + N, asciiFrom};
}

constexpr CaseMap kUpperCase = caseMap(kUpperCasePairs, L'a');
constexpr CaseMap kLowerCase = caseMap(kLowerCasePairs, L'A');

const CaseMap& upperCaseMap() { return kUpperCase; }
const CaseMap& lowerCaseMap() { return kLowerCase; }

inline wchar_t mapCase(const CaseMap& map, wchar_t ch) {
  const unsigned code = static_cast<unsigned>(ch);
  if (code < 0x80) {
    // The unsigned subtraction wraps for codes below asciiFrom, so one comparison checks both ends
    // of the alphabet. With the upper-case table, 'q' gives 0x71 - 0x61 = 16 and becomes 0x71 ^
    // 0x20 = 0x51, 'Q'; '[' (0x5B) wraps to a huge offset and stays as it is.
    const unsigned offset = code - static_cast<unsigned>(map.asciiFrom);
    return offset < 26 ? static_cast<wchar_t>(code ^ 0x20u) : ch;
  }
  const CasePair* it = std::lower_bound(map.first, map.last, code,
                                        [](const CasePair& pair, unsigned key) { return pair.from < key; });
  // lower_bound yields the first entry not below code, which may belong to another character,
  // hence the equality test. A character without an entry maps to itself.
  return it != map.last && it->from == code ? static_cast<wchar_t>(it->to) : ch;
}

// One character goes in and one comes out, so the length stays the same; a mapping to several
// characters has no place in CasePair.
void mapInPlace(std::wstring& text, const CaseMap& map) {
  for (wchar_t& ch : text)
    ch = mapCase(map, ch);
}

// The one formatting buffer of the process, grown by 30 % whenever an output
// does not fit, and kept at its largest size.
struct FormatBuffer {
  std::unique_ptr<wchar_t[]> chars;
  size_t capacity = 0;
};

constexpr size_t kFirstFormatCapacity = 255;
// Growth stops here: an output that does not fit this is no formatting fault
// more room would cure.
constexpr size_t kMaxFormatCapacity = size_t(1) << 24;

FormatBuffer& formatBuffer() {
  static FormatBuffer buffer;
  return buffer;
}

// Built at load, so that it outlives every static of the libraries above; the
// formatting buffer itself is only allocated on first use.
[[maybe_unused]] const bool stateAtLoad = [] {
  formatBuffer();
  return true;
}();

bool isHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void widenUtf16(const unsigned short* units, size_t count, std::wstring& out) {
  // At most one character a unit: written in place, then cut to what the
  // pairs left.
  const size_t start = out.size();
  out.resize(start + count);
  wchar_t* to = &out[0] + start;
  wchar_t* const first = to;
  for (size_t i = 0; i < count; ++i) {
    const unsigned unit = units[i];
    // A high surrogate joins with the unit after it only if that unit exists and is a low one; a
    // lone surrogate is copied unchanged. 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600.
    if (isHighSurrogate(unit) && i + 1 < count && isLowSurrogate(units[i + 1])) {
      const unsigned low = units[++i];
      *to++ = static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
    } else {
      *to++ = static_cast<wchar_t>(unit);
    }
  }
  out.resize(start + static_cast<size_t>(to - first));
}

// Length of text up to its first zero character.
size_t zeroTerminatedLength(const std::wstring& text) { return std::wcslen(text.c_str()); }

}  // namespace

// 101 is the earliest priority open to programs, so kEmpty is built before statics of default
// priority whose initialisers may read it.
const String String::kEmpty __attribute__((init_priority(101)));

String::String() = default;

// text must not be null, since std::wstring measures it up to its terminator.
String::String(const wchar_t* text) : m_buffer(text) {}

String::String(unsigned long count, wchar_t ch) : m_buffer(count, ch) {}

String::String(const wchar_t* first, const wchar_t* last) {
  if (last < first)
    throw std::length_error(BaseMessages::kStringBadRange);
  m_buffer.assign(first, last);
}

String::String(const wchar_t* text, unsigned long length) : m_buffer(text, length) {}

// Widens each byte to the character of the same number, 0 to 255, without consulting a code page.
String::String(const char* first, const char* last) {
  if (last < first)
    throw std::length_error(BaseMessages::kStringBadRange);
  m_buffer.reserve(static_cast<size_t>(last - first));
  // Without the step through unsigned char, a byte such as 0xE9 would be sign-extended where char
  // is signed.
  for (const char* p = first; p != last; ++p)
    m_buffer.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
}

// A count of 0 gives an empty string without reading text, a negative one reads up to the
// terminator, and a positive one is an upper limit that still stops at a zero unit.
String::String(const unsigned short* text, int count) {
  if (count != 0) {
    size_t n = 0;
    if (count < 0) {
      while (text[n] != 0)
        ++n;
    } else {
      while (n < static_cast<size_t>(count) && text[n] != 0)
        ++n;
    }
    widenUtf16(text, n, m_buffer);
  }
}

std::vector<unsigned short> String::toUtf16() const {
  const std::wstring& chars = buffer();
  std::vector<unsigned short> units;
  // Only a first estimate: each character above 0xFFFF takes two units.
  units.reserve(chars.size());
  for (wchar_t ch : chars) {
    const auto c = static_cast<std::uint32_t>(ch);
    if (c >= 0x10000 && c <= 0x10FFFF) {
      // The reverse of widenUtf16: 0x1F600 leaves v = 0xF600, whose upper bits 0x3D give 0xD83D
      // and whose lower ten bits 0x200 give 0xDE00.
      const std::uint32_t v = c - 0x10000;
      units.push_back(static_cast<unsigned short>(0xD800 + (v >> 10)));
      units.push_back(static_cast<unsigned short>(0xDC00 + (v & 0x3FF)));
    } else {
      units.push_back(static_cast<unsigned short>(c & 0xFFFF));
    }
  }
  return units;
}

// Takes the whole range, zero units included, unlike the constructor with a count.
String::String(const unsigned short* first, const unsigned short* last) {
  if (last < first)
    throw std::length_error(BaseMessages::kStringBadRange);
  widenUtf16(first, static_cast<size_t>(last - first), m_buffer);
}

String::String(const String& other) : m_buffer(other.m_buffer) {}

// A moved-from std::wstring has an unspecified value, so the clear() is what makes other reliably
// empty.
String::String(String&& other) noexcept : m_buffer(std::move(other.m_buffer)) { other.m_buffer.clear(); }

String::String(const AnsiString& text) {
  String converted = AnsiStringToWstring(text, text.codepage());
  // Assigning through c_str() drops whatever follows a zero character in the converted text.
  m_buffer.assign(converted.c_str());
}

String::~String() = default;


String String::CreateFromUtf8(const AnsiString& text) {
  // Text marked with another page is refused, not converted: the page number is logged before the
  // throw.
  if (text.codepage() != CODE_PAGE_UTF_8) {
    Log::Get("base")->error(BaseMessages::kNotUtf8CodepageLog, static_cast<int>(text.codepage()));
    throw std::runtime_error(BaseMessages::kNotUtf8Codepage);
  }
  return AnsiStringToWstring(text, CODE_PAGE_UTF_8);
}

String String::CreateFromAnsi(AnsiString text) { return String(text); }

String String::to_string(int value) { return String(std::to_wstring(value).c_str()); }
String String::to_string(long value) { return String(std::to_wstring(value).c_str()); }
String String::to_string(unsigned long value) { return String(std::to_wstring(value).c_str()); }

AnsiString String::ToUtf8() const { return ToAnsi(CODE_PAGE_UTF_8); }

AnsiString String::ToAnsi(code_page_id page) const {
  // The output ends at the first zero character. The shortened copy is made only when there is
  // such a character inside the buffer.
  const size_t n = zeroTerminatedLength(buffer());
  if (n == buffer().size())
    return WstringToAnsiString(*this, page);
  return WstringToAnsiString(String(buffer().c_str(), n), page);
}

// Performs the full conversion just to measure it, so keep the result instead of calling this in a
// loop.
unsigned long String::getAnsiLengthBytes() const { return ToAnsi(CODE_PAGE_CNT).length(); }

void String::reserve(unsigned long count) { buffer().reserve(count); }
void String::clear() { buffer().clear(); }
// Growing fills with zero characters, which ToAnsi and substr then take as the end of the text.
void String::resize(unsigned long count) { buffer().resize(count, L'\0'); }

unsigned long String::find(wchar_t ch, unsigned long pos) const { return buffer().find(ch, pos); }
unsigned long String::find(const wchar_t* text, unsigned long pos) const { return buffer().find(text, pos); }
// The searched text is passed as c_str(), so it counts only up to its first zero character.
unsigned long String::find(const String& text, unsigned long pos) const { return buffer().find(text.c_str(), pos); }
unsigned long String::rfind(wchar_t ch, unsigned long pos) const { return buffer().rfind(ch, pos); }
unsigned long String::rfind(const wchar_t* text, unsigned long pos) const { return buffer().rfind(text, pos); }

// Reports failure as -1, where the find methods hand back npos. A null or empty set and an empty
// string count as not found.
int String::findOneOf(const wchar_t* set) const {
  if (set == nullptr || *set == 0 || buffer().empty())
    return -1;
  const size_t pos = buffer().find_first_of(set);
  return pos == npos ? -1 : static_cast<int>(pos);
}

// pos may equal the length, which gives an empty string; beyond it the call throws. count is
// clipped to what is left, and the result then ends at the first zero character: for "abc\0de",
// substr(1, 4) covers "bc\0d" and returns "bc".
String String::substr(unsigned long pos, unsigned long count) const {
  const std::wstring& chars = buffer();
  if (pos > chars.size())
    throw std::out_of_range(BaseMessages::kStringPositionOutOfRange);
  const size_t available = std::min<size_t>(count, chars.size() - pos);
  const wchar_t* start = chars.data() + pos;
  return String(start, static_cast<unsigned long>(std::find(start, start + available, L'\0') - start));
}

// A negative or too large count returns the whole string, whereas right() throws for the same
// values.
String String::left(int count) const {
  if (count < 0 || static_cast<unsigned long>(count) > length())
    return *this;
  return substr(0, static_cast<unsigned long>(count));
}

String String::right(int count) const {
  if (count < 0 || static_cast<unsigned long>(count) > length())
    throw std::out_of_range(BaseMessages::kStringCountOutOfRange);
  // Cannot wrap below zero, since a count above length() was refused above.
  return substr(length() - static_cast<unsigned long>(count));
}

String& String::append(const wchar_t* text) {
  buffer().append(text);
  return *this;
}

String& String::append(wchar_t ch) {
  buffer().push_back(ch);
  return *this;
}

void String::push_back(wchar_t ch) { buffer().push_back(ch); }

String& String::operator+=(const wchar_t* text) { return append(text); }
String& String::operator+=(const wchar_t& ch) { return append(ch); }

String& String::operator+=(const String& text) {
  buffer().append(text.buffer());
  return *this;
}

// text is taken by value, so a string can be inserted into itself. It goes in only up to its first
// zero character.
String& String::insert(unsigned long pos, String text) {
  if (pos > length())
    throw std::out_of_range(BaseMessages::kStringPositionOutOfRange);
  buffer().insert(pos, text.c_str());
  return *this;
}

String& String::insert(unsigned long pos, unsigned long count, wchar_t ch) {
  if (pos > length())
    throw std::out_of_range(BaseMessages::kStringPositionOutOfRange);
  buffer().insert(pos, count, ch);
  return *this;
}

String& String::erase(unsigned long pos, unsigned long count) {
  if (pos > length())
    throw std::out_of_range(BaseMessages::kStringPositionOutOfRange);
  buffer().erase(pos, count);
  return *this;
}

String& String::assign(const wchar_t* text, unsigned long count) {
  m_buffer.assign(text, count);
  return *this;
}

String& String::operator=(const wchar_t* text) {
  m_buffer.assign(text);
  return *this;
}

String& String::operator=(const String& other) {
  if (this == &other)
    return *this;
  m_buffer = other.m_buffer;
  return *this;
}

String& String::operator=(String&& other) noexcept {
  // Without this test a self-move would end in clear() and lose the text.
  if (this != &other) {
    m_buffer = std::move(other.m_buffer);
    other.m_buffer.clear();
  }
  return *this;
}

void String::swap(String& other) noexcept { m_buffer.swap(other.m_buffer); }

unsigned String::replace(wchar_t from, wchar_t to) {
  unsigned count = 0;
  for (wchar_t& ch : buffer()) {
    if (ch == from) {
      ch = to;
      ++count;
    }
  }
  return count;
}

// Finds matches from left to right without overlap and returns their number: replacing "aa" by "b"
// in "aaaa" gives "bb" and 2. The search runs over the old text, so inserted text is not searched
// again. The buffer stays untouched until the final swap, so from and to may point into this
// string.
unsigned String::replace(const wchar_t* from, const wchar_t* to) {
  const size_t fromLength = std::wcslen(from);
  // An empty pattern would match everywhere without moving done forward, and the loop would not
  // end.
  if (fromLength == 0)
    return 0;
  const std::wstring& chars = buffer();
  std::wstring result;
  unsigned count = 0;
  size_t done = 0;
  for (size_t pos = chars.find(from, 0, fromLength); pos != npos; pos = chars.find(from, done, fromLength)) {
    result.append(chars, done, pos - done);
    result.append(to);
    // done marks the first old character not yet copied; the rest after the final match is
    // appended below.
    done = pos + fromLength;
    ++count;
  }
  if (count != 0) {
    result.append(chars, done, npos);
    buffer().swap(result);
  }
  return count;
}

String& String::trimLeft() {
  std::wstring& chars = buffer();
  size_t first = 0;
  // What counts as white space follows the current C locale, because iswspace does.
  while (first < chars.size() && std::iswspace(static_cast<wint_t>(chars[first])))
    ++first;
  chars.erase(0, first);
  return *this;
}

String& String::trimRight() {
  std::wstring& chars = buffer();
  size_t end = chars.size();
  while (end > 0 && std::iswspace(static_cast<wint_t>(chars[end - 1])))
    --end;
  chars.erase(end);
  return *this;
}

String& String::makeUpper() {
  mapInPlace(buffer(), upperCaseMap());
  return *this;
}

String& String::makeLower() {
  mapInPlace(buffer(), lowerCaseMap());
  return *this;
}

void String::makeUpperImpl(String& text) { text.makeUpper(); }

String& String::format(const wchar_t* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  // formatV can throw, and va_end has to run on that path as well.
  try {
    formatV(fmt, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
  return *this;
}

// Prints into the shared buffer and assigns from there, so an argument may point at this string's
// own characters.
String& String::formatV(const wchar_t* fmt, va_list args) {
  FormatBuffer& shared = formatBuffer();
  if (!shared.chars) {
    shared.chars.reset(new wchar_t[kFirstFormatCapacity]);
    shared.capacity = kFirstFormatCapacity;
  }
  for (;;) {
    // vswprintf uses up the list it is given, so each attempt needs a fresh copy of args.
    va_list copy;
    va_copy(copy, args);
    // Cleared first, or a leftover EILSEQ from an earlier call would be taken for a failure of
    // this one.
    errno = 0;
    const int written = std::vswprintf(shared.chars.get(), shared.capacity, fmt, copy);
    const int error = errno;
    va_end(copy);
    if (written >= 0) {
      buffer().assign(shared.chars.get(), static_cast<size_t>(written));
      return *this;
    }
    // An undecodable 8-bit argument fails at any size.
    if (error == EILSEQ || shared.capacity >= kMaxFormatCapacity)
      throw std::runtime_error(BaseMessages::kStringFormatFailed);
    // vswprintf reports a lack of room without the size needed, so the loop grows step by step:
    // 255, 331, 430 and so on.
    const size_t grown = shared.capacity * 13 / 10;
    // The old contents can go, since the next attempt prints from the start. capacity is set
    // afterwards, so it still matches the old buffer if new throws.
    shared.chars.reset(new wchar_t[grown]);
    shared.capacity = grown;
  }
}

String String::operator+(const wchar_t* text) const {
  String result(*this);
  result.buffer().append(text);
  // Cuts the sum at its first zero character; if the left side holds one, nothing of text remains.
  result.buffer().resize(zeroTerminatedLength(result.buffer()));
  return result;
}

String String::operator+(const String& text) const {
  String result(*this);
  result.buffer().append(text.buffer());
  result.buffer().resize(zeroTerminatedLength(result.buffer()));
  return result;
}


// Orders by lower-case form and, when one string is the beginning of the other, puts the shorter
// first: "abc" against "ABCD" agrees over three characters and returns -1.
int String::compareNoCase(const String& other) const {
  const CaseMap& lower = lowerCaseMap();
  const std::wstring& a = buffer();
  const std::wstring& b = other.buffer();
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const wchar_t ca = mapCase(lower, a[i]);
    const wchar_t cb = mapCase(lower, b[i]);
    if (ca != cb)
      return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size())
    return 0;
  return a.size() < b.size() ? -1 : 1;
}

String makeUpper(const String& text) {
  String result(text);
  result.makeUpper();
  return result;
}

String makeLower(const String& text) {
  String result(text);
  result.makeLower();
  return result;
}

unsigned long erase(String& text, const wchar_t& ch) {
  const wchar_t removed = ch;  // ch may be a character of text itself
  // remove() shifts the kept characters forward and returns their new end; for "a-b-" without '-',
  // two remain, count is 2 and the length drops from 4 to 2.
  wchar_t* end = std::remove(text.begin(), text.end(), removed);
  const unsigned long count = static_cast<unsigned long>(text.end() - end);
  text.resize(text.length() - count);
  return count;
}

// Works through +=, so zero characters in string are kept, unlike with the member operator+.
String operator+(const wchar_t* text, const String& string) {
  String result(text);
  result += string;
  return result;
}

String operator+(const wchar_t& ch, const String& string) {
  String result(1, ch);
  result += string;
  return result;
}

}  // namespace QVDB
