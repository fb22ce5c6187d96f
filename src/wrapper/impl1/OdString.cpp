/*
 * Implements the facade's wide string on top of one heap-allocated engine string per object.
 * Members reach it through the two text() accessors, which also cover the state after a move, when
 * m_text is null. Narrow text comes in through fromNarrow and goes out through the const char*
 * conversion, whose result lives in the memory pool. Positions and lengths are int on the facade
 * side and unsigned long in the engine, so the members translate negative values and npos at that
 * border.
 */
#include <QV/Wrapper/OdString.h>

#include <QV/Base/AnsiString.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/WrapHelper.h>

#include "FacadeBoundary.h"

#include <algorithm>
#include <cwctype>

const OdString OdString::kEmpty;

namespace {

// Narrow text of the facade is in the current locale's character set.
QVDB::String fromNarrow(const char* text, QVDB::code_page_id page) {
  // Null text becomes an empty string. The code page has to be set before the wide string is
  // built, since that step decodes the bytes.
  AnsiString narrow(text == nullptr ? "" : text);
  narrow.setCodepage(page);
  return QVDB::String(narrow);
}

// Turns the engine's "not found" value into the -1 that facade callers test for.
int position(unsigned long found) { return found == QVDB::String::npos ? -1 : static_cast<int>(found); }

}  // namespace

OdString::OdString() : m_text(new QVDB::String) {}

OdString::OdString(const wchar_t* text) : m_text(new QVDB::String(text == nullptr ? L"" : text)) {}

OdString::OdString(const OdString& other) : m_text(new QVDB::String(other.text())) {}

// Takes over the other string's text without allocating, which is what lets it be noexcept. The
// source is left with a null m_text, and text() deals with that.
OdString::OdString(OdString&& other) noexcept : m_text(other.m_text) { other.m_text = nullptr; }

OdString::OdString(const QVDB::String& text) : m_text(new QVDB::String(text)) {}

// A negative count gives an empty string instead of wrapping to a huge unsigned length.
OdString::OdString(wchar_t ch, int count)
    : m_text(new QVDB::String(static_cast<unsigned long>(count < 0 ? 0 : count), ch)) {}

// The page is translated first and throws when it is out of range. The allocation comes last, so
// nothing is left behind when a step before it throws, as the destructor does not run for an
// object whose constructor failed.
OdString::OdString(const char* narrow, OdCodePageId page) : m_text(nullptr) {
  const QVDB::code_page_id engine = WrapHelper::ToQV(page);
  m_text = new QVDB::String(facade::engineCall([&] { return fromNarrow(narrow, engine); }));
}

OdString::~OdString() { delete m_text; }

QVDB::String& OdString::text() {
  // Only a moved-from string has none; it gets an empty one back when used.
  if (m_text == nullptr)
    m_text = new QVDB::String;
  return *m_text;
}

// A const string cannot repair itself, so moved-from strings all read the same shared empty text
// here.
const QVDB::String& OdString::text() const {
  static const QVDB::String empty;
  return m_text == nullptr ? empty : *m_text;
}

OdString& OdString::operator=(const OdString& other) {
  if (this != &other) {
    // The copy is made before the old text is deleted, so a failed allocation leaves this string
    // unchanged.
    auto* copy = new QVDB::String(other.text());
    delete m_text;
    m_text = copy;
  }
  return *this;
}

OdString& OdString::operator=(OdString&& other) noexcept {
  if (this != &other) {
    delete m_text;
    m_text = other.m_text;
    other.m_text = nullptr;
  }
  return *this;
}

OdString& OdString::operator=(const wchar_t* other) {
  text() = QVDB::String(other == nullptr ? L"" : other);
  return *this;
}

OdString& OdString::operator=(const char* other) {
  text() = facade::engineCall([&] { return fromNarrow(other, QVDB::CODE_PAGE_CNT); });
  return *this;
}

OdString& OdString::operator+=(const OdString& other) {
  // The copy keeps s += s sound, because the text being appended no longer changes while it is
  // read.
  QVDB::String added = other.text();
  text() += added;
  return *this;
}

OdString& OdString::operator+=(const wchar_t* other) {
  if (other != nullptr)
    text() += QVDB::String(other);
  return *this;
}

OdString& OdString::operator+=(wchar_t ch) {
  text() += ch;
  return *this;
}

OdString& OdString::operator+=(const char* other) {
  text() += facade::engineCall([&] { return fromNarrow(other, QVDB::CODE_PAGE_CNT); });
  return *this;
}

bool OdString::operator==(const OdString& other) const { return text() == other.text(); }

// Null compares equal to an empty string, as it does for narrow text.
bool OdString::operator==(const wchar_t* other) const { return text() == QVDB::String(other == nullptr ? L"" : other); }

bool OdString::operator==(const char* other) const {
  return text() == facade::engineCall([&] { return fromNarrow(other, QVDB::CODE_PAGE_CNT); });
}

bool OdString::operator<(const OdString& other) const { return text() < other.text(); }

int OdString::compare(const OdString& other) const { return text().compare(other.text()); }

int OdString::iCompare(const wchar_t* other) const { return iCompare(OdString(other)); }

// Lowers copies of both texts, so neither operand changes: "ABC" against "abc" gives 0.
int OdString::iCompare(const OdString& other) const {
  QVDB::String a = text();
  QVDB::String b = other.text();
  return a.makeLower().compare(b.makeLower());
}

OdString& OdString::format(const wchar_t* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  // va_end has to run on both ways out, and formatV can throw.
  try {
    formatV(fmt, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
  return *this;
}

OdString& OdString::formatV(const wchar_t* fmt, va_list args) {
  facade::engineCall([&] { text().formatV(fmt, args); });
  return *this;
}

int OdString::getLength() const { return static_cast<int>(text().length()); }

bool OdString::isEmpty() const { return text().isEmpty(); }

const wchar_t* OdString::c_str() const { return text().c_str(); }

// The narrow copy belongs to the pool, so the pointer outlives this string and does not follow
// later changes to it. Every conversion adds another copy to the pool.
OdString::operator const char*() const {
  AnsiString narrow = facade::engineCall([&] { return text().ToAnsi(QVDB::CODE_PAGE_CNT); });
  Memory::ensure();
  return Memory::alloc<AnsiString>(std::move(narrow))->c_str();
}

// The index is not checked here; it has to lie between 0 and getLength() - 1.
wchar_t OdString::getAt(int index) const { return text()[static_cast<unsigned long>(index)]; }

void OdString::setAt(int index, wchar_t ch) { text()[static_cast<unsigned long>(index)] = ch; }

// The pointer holds until the string is next changed. With "ab" and a length of 5 the text grows
// to five characters, of which 2 to 4 are zero. A length no larger than the text changes nothing.
wchar_t* OdString::getBuffer(int length) {
  QVDB::String& own = text();
  // The caller writes up to `length` characters: the room beyond the text
  // is part of the string until releaseBuffer cuts it back.
  const unsigned long kept = own.length();
  if (length > 0 && static_cast<unsigned long>(length) > kept) {
    own.resize(static_cast<unsigned long>(length));
    for (unsigned long i = kept; i < own.length(); ++i)
      own[i] = L'\0';
  }
  return own.data();
}

void OdString::releaseBuffer(int length) {
  QVDB::String& own = text();
  // A negative length means "up to the first zero": if the caller wrote "abcd" into a buffer of
  // five, the scan stops at index 4 and the text becomes four long. A length beyond the buffer
  // leaves the string as it is.
  if (length < 0) {
    unsigned long end = 0;
    while (end < own.length() && own[end] != L'\0')
      ++end;
    own.resize(end);
  } else if (static_cast<unsigned long>(length) <= own.length()) {
    own.resize(static_cast<unsigned long>(length));
  }
}

int OdString::find(wchar_t ch, int start) const {
  if (start < 0)
    return -1;
  return position(text().find(ch, static_cast<unsigned long>(start)));
}

int OdString::find(const wchar_t* other, int start) const {
  // The search text is tested for null here because the engine's find receives it directly.
  if (start < 0 || other == nullptr)
    return -1;
  return position(text().find(other, static_cast<unsigned long>(start)));
}

int OdString::reverseFind(wchar_t ch) const { return position(text().rfind(ch)); }

// A negative count means the rest of the text: for "abcd", mid(1, 2) is "bc" and mid(1, -1) is
// "bcd". Unlike left and right, the start comes unchecked from the caller, so substr runs inside
// engineCall.
OdString OdString::mid(int first, int count) const {
  return facade::engineCall([&] {
    const unsigned long n = count < 0 ? QVDB::String::npos : static_cast<unsigned long>(count);
    return OdString(text().substr(static_cast<unsigned long>(first), n));
  });
}

OdString OdString::mid(int first) const { return mid(first, -1); }

OdString OdString::left(int count) const {
  if (count <= 0)
    return OdString();
  return OdString(text().substr(0, static_cast<unsigned long>(count)));
}

OdString OdString::right(int count) const {
  if (count <= 0)
    return OdString();
  const unsigned long length = text().length();
  // Besides returning the whole text, this test keeps the subtraction below from wrapping. For
  // "abcdef" and a count of 2 the start is 6 - 2 = 4, which gives "ef".
  if (static_cast<unsigned long>(count) >= length)
    return *this;
  return OdString(text().substr(length - static_cast<unsigned long>(count)));
}

OdString& OdString::makeUpper() {
  text().makeUpper();
  return *this;
}

OdString& OdString::makeLower() {
  text().makeLower();
  return *this;
}

OdString& OdString::trimLeft() {
  QVDB::String& own = text();
  unsigned long first = 0;
  // Testing the length first ends the loop on text that is all white space, which then becomes
  // empty.
  while (first < own.length() && std::iswspace(static_cast<wint_t>(own[first])))
    ++first;
  own.erase(0, first);
  return *this;
}

OdString& OdString::trimRight() {
  QVDB::String& own = text();
  unsigned long end = own.length();
  // The test for zero comes first, because own[end - 1] has no meaning on empty text. "ab"
  // followed by two spaces moves end from 4 to 2.
  while (end > 0 && std::iswspace(static_cast<wint_t>(own[end - 1])))
    --end;
  own.erase(end);
  return *this;
}

int OdString::replace(wchar_t from, wchar_t to) { return static_cast<int>(text().replace(from, to)); }

int OdString::replace(const wchar_t* from, const wchar_t* to) {
  // An empty search text has no occurrence to replace, so nothing changes and the count is 0. A
  // null replacement deletes the occurrences.
  if (from == nullptr || *from == L'\0')
    return 0;
  return static_cast<int>(text().replace(from, to == nullptr ? L"" : to));
}

int OdString::insert(int pos, wchar_t ch) {
  QVDB::String& own = text();
  // Positions are clamped to the text: in "abc", -3 inserts at 0 and 9 inserts at 3. The result is
  // the new length, not the position.
  const unsigned long at = pos < 0 ? 0 : std::min<unsigned long>(static_cast<unsigned long>(pos), own.length());
  own.insert(at, 1, ch);
  return getLength();
}

int OdString::deleteChars(int pos, int count) {
  QVDB::String& own = text();
  // A position outside the text or a count below one changes nothing. The length returned is then
  // the old one.
  if (pos >= 0 && count > 0 && static_cast<unsigned long>(pos) < own.length())
    own.erase(static_cast<unsigned long>(pos), static_cast<unsigned long>(count));
  return getLength();
}

// Builds the kept characters in a second string and then replaces the text: removing 'a' from
// "banana" leaves "bnn" and returns 3.
int OdString::remove(wchar_t ch) {
  QVDB::String& own = text();
  QVDB::String kept;
  int removed = 0;
  for (unsigned long i = 0; i < own.length(); ++i) {
    if (own[i] == ch)
      ++removed;
    else
      kept += own[i];
  }
  own = kept;
  return removed;
}

OdString operator+(const OdString& a, const OdString& b) {
  OdString sum(a);
  sum += b;
  return sum;
}

OdString operator+(const wchar_t* a, const OdString& b) {
  OdString sum(a);
  sum += b;
  return sum;
}

// Swapping the operands reuses the member comparison, including its treatment of null.
bool operator==(const wchar_t* a, const OdString& b) { return b == a; }

bool operator==(const char* a, const OdString& b) { return b == a; }

// Comparing with a single wide character picks this overload and ends in facade::notImplemented().
bool operator==(const OdString&, const wchar_t&) { facade::notImplemented(); }
