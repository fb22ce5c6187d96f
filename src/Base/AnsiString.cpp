/*
 * Keeps a byte string in a std::string together with the code page that describes its bytes.
 * Converting happens in the constructor from wide text; setCodepage just relabels what is there.
 * Strings built from plain bytes start at CODE_PAGE_CNT. The buffer may hold zero bytes:
 * searching, appending in place and comparing work on its full length, while substr and the member
 * operator+ cut their result at the first zero byte.
 */
#include <QV/Base/AnsiString.h>

#include <QV/Base/BaseMessages.h>
#include <QV/Base/CodePage.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

using QVDB::code_page_id;
namespace Messages = QVDB::BaseMessages;

namespace {

// Start positions arrive as int; a negative one, widened with its sign, lies
// beyond every string and so finds nothing.
inline std::string::size_type startPosition(int start) {
  return static_cast<std::string::size_type>(static_cast<long>(start));
}

}  // namespace

// Priority 101 is the earliest open to programs, so this exists before static objects of default
// priority are constructed and may use it.
const AnsiString AnsiString::kEmpty __attribute__((init_priority(101)));

AnsiString::AnsiString() : m_codepage(QVDB::CODE_PAGE_CNT) {}

AnsiString::AnsiString(const char* text) : m_buffer(text), m_codepage(QVDB::CODE_PAGE_CNT) {}

AnsiString::AnsiString(const char* first, const char* last) : m_codepage(QVDB::CODE_PAGE_CNT) {
  // Reversed pointers would give a negative distance; equal ones simply make an empty string.
  if (last < first)
    throw std::length_error(Messages::kAnsiBadRange);
  m_buffer.assign(first, last);
}

// Takes exactly length bytes, zeros included, where the constructor from a bare pointer stops at
// the first zero.
AnsiString::AnsiString(const char* text, unsigned long length)
    : m_buffer(text, length), m_codepage(QVDB::CODE_PAGE_CNT) {}

AnsiString::AnsiString(const AnsiString& other)
    : m_buffer(other.m_buffer), m_codepage(other.m_codepage) {}

AnsiString::AnsiString(AnsiString&& other) noexcept : m_buffer(std::move(other.m_buffer)), m_codepage(other.m_codepage) {
  // A moved-from std::string has unspecified content, so it is emptied explicitly; its code page
  // stays.
  other.m_buffer.clear();
}

AnsiString::AnsiString(const QVDB::String& text, code_page_id page) : m_codepage(page) {
  AnsiString converted = QVDB::WstringToAnsiString(text, page);
  // Assigning through c_str() ends the text at the first zero byte of the conversion. The code
  // page is the requested one, whatever the converted string carries.
  m_buffer.assign(converted.c_str());
}

AnsiString::~AnsiString() = default;

const char* AnsiString::c_str() const { return m_buffer.c_str(); }
const char* AnsiString::data() const { return m_buffer.data(); }
char* AnsiString::data() { return m_buffer.data(); }
const char* AnsiString::begin() const { return m_buffer.data(); }
char* AnsiString::begin() { return m_buffer.data(); }
const char* AnsiString::end() const { return m_buffer.data() + m_buffer.size(); }
char* AnsiString::end() { return m_buffer.data() + m_buffer.size(); }
char& AnsiString::operator[](const unsigned long& index) { return m_buffer[index]; }
const char& AnsiString::operator[](const unsigned long& index) const { return m_buffer[index]; }

bool AnsiString::isEmpty() const { return m_buffer.empty(); }
bool AnsiString::empty() const { return m_buffer.empty(); }
unsigned long AnsiString::length() const { return m_buffer.size(); }
unsigned long AnsiString::size() const { return m_buffer.size(); }
unsigned long AnsiString::capacity() const { return m_buffer.capacity(); }
void AnsiString::clear() { m_buffer.clear(); }
void AnsiString::resize(unsigned long count) { m_buffer.resize(count, '\0'); }
void AnsiString::reserve(unsigned long count) { m_buffer.reserve(count); }

code_page_id AnsiString::codepage() const { return m_codepage; }
void AnsiString::setCodepage(code_page_id page) { m_codepage = page; }

unsigned long AnsiString::find(const char* text) const { return m_buffer.find(text, 0); }
unsigned long AnsiString::find(const char* text, int start) const { return m_buffer.find(text, startPosition(start)); }
unsigned long AnsiString::find(char ch) const { return m_buffer.find(ch, 0); }
unsigned long AnsiString::find(char ch, int start) const { return m_buffer.find(ch, startPosition(start)); }

// A position equal to the length is allowed and gives an empty string; one beyond it throws.
AnsiString AnsiString::substr(unsigned long pos, unsigned long count) const {
  if (pos > m_buffer.size())
    throw std::out_of_range(Messages::kAnsiPositionOutOfRange);
  const char* start = m_buffer.data() + pos;
  const size_t available = std::min<size_t>(count, m_buffer.size() - pos);
  // strnlen ends the piece at a zero byte: from the bytes a, b, 0, c, substr(1, 3) gives just "b".
  AnsiString result(start, static_cast<unsigned long>(::strnlen(start, available)));
  result.m_codepage = m_codepage;
  return result;
}

AnsiString AnsiString::substr(unsigned long pos) const { return substr(pos, npos); }

// A negative or too large count returns an unchanged copy, whereas right() throws for the same
// counts.
AnsiString AnsiString::left(int count) const {
  if (count < 0 || static_cast<unsigned long>(count) > length())
    return *this;
  return substr(0, static_cast<unsigned long>(count));
}

AnsiString AnsiString::right(int count) const {
  if (count < 0 || static_cast<unsigned long>(count) > length())
    throw std::out_of_range(Messages::kAnsiCountOutOfRange);
  // The check above keeps this unsigned subtraction from wrapping. With "abcde" and a count of 2
  // the piece starts at 3 and is "de".
  return substr(length() - static_cast<unsigned long>(count));
}

AnsiString& AnsiString::append(const char* bytes, unsigned long count) {
  m_buffer.append(bytes, count);
  return *this;
}

// The code page of the left side stays, even when it was empty before; operator+ differs there.
AnsiString& AnsiString::operator+=(const AnsiString& text) {
  m_buffer.append(text.m_buffer);
  return *this;
}

AnsiString& AnsiString::operator+=(const char* text) {
  m_buffer.append(text);
  return *this;
}

AnsiString& AnsiString::operator+=(const char& ch) {
  m_buffer.push_back(ch);
  return *this;
}

AnsiString AnsiString::operator+(const char* text) const {
  AnsiString result(*this);
  result.m_buffer.append(text);
  // Cuts the joined bytes at the first zero, which may lie in the left operand and then drops the
  // appended text altogether.
  result.m_buffer.resize(std::strlen(result.m_buffer.c_str()));
  return result;
}

AnsiString AnsiString::operator+(const AnsiString& text) const {
  AnsiString result(*this);
  result.m_buffer.append(text.m_buffer);
  result.m_buffer.resize(std::strlen(result.m_buffer.c_str()));
  // Every byte came from the other string: its code page describes them.
  if (m_buffer.empty())
    result.m_codepage = text.m_codepage;
  return result;
}

// Replaces the bytes but keeps the code page, unlike assignment from another AnsiString.
AnsiString& AnsiString::operator=(const char* text) {
  m_buffer.assign(text);
  return *this;
}

AnsiString& AnsiString::operator=(const AnsiString& other) {
  if (this == &other)
    return *this;
  m_buffer = other.m_buffer;
  m_codepage = other.m_codepage;
  return *this;
}

AnsiString& AnsiString::operator=(AnsiString&& other) noexcept {
  if (this == &other)
    return *this;
  // Swapping hands over the buffer without copying; the old bytes land in the other string and are
  // cleared there.
  m_buffer.swap(other.m_buffer);
  other.m_buffer.clear();
  m_codepage = other.m_codepage;
  return *this;
}

bool AnsiString::operator==(const char* text) const { return m_buffer == text; }
// Code pages take no part in comparisons, so equal bytes under different pages are equal.
bool AnsiString::operator==(const AnsiString& other) const { return m_buffer == other.m_buffer; }

bool AnsiString::operator<(const AnsiString& other) const {
  // std::string compares through char_traits<char>, which orders bytes unsigned.
  return m_buffer.compare(other.m_buffer) < 0;
}

// True means that the bytes differ, the opposite of operator==.
bool AnsiString::compare(const AnsiString& other) const { return m_buffer != other.m_buffer; }

// Replaces matches from left to right without overlap and never searches inserted text again.
// Replacing "aa" by "b" in "aaa" gives "ba" and returns 1.
unsigned AnsiString::replace(const char* from, const char* to) {
  const size_t fromLength = std::strlen(from);
  // An empty pattern matches without moving done forward, so the loop would never end.
  if (fromLength == 0)
    return 0;
  const std::string& bytes = m_buffer;
  std::string result;
  unsigned count = 0;
  size_t done = 0;
  for (size_t pos = bytes.find(from, 0, fromLength); pos != npos; pos = bytes.find(from, done, fromLength)) {
    result.append(bytes, done, pos - done);
    result.append(to);
    done = pos + fromLength;
    ++count;
  }
  // Without a match the buffer is left untouched, so pointers into it stay valid.
  if (count != 0) {
    result.append(bytes, done, npos);
    m_buffer.swap(result);
  }
  return count;
}

// Gives the caller a buffer to write into. Bytes up to the new length are kept, added ones are
// zero, and the pointer holds until the buffer is next reallocated.
char* AnsiString::SetLengthGetData(int length) {
  if (length < 0)
    throw std::length_error(Messages::kAnsiNegativeLength);
  m_buffer.resize(static_cast<size_t>(length), '\0');
  // The old page says nothing about bytes the caller is about to write.
  m_codepage = QVDB::CODE_PAGE_UNDEFINED;
  return m_buffer.data();
}

AnsiString operator+(const char* text, const AnsiString& string) {
  AnsiString result(text);
  result += string;
  // The result takes the right operand's page, since a bare char pointer carries none. Built with
  // +=, it keeps zero bytes.
  result.setCodepage(string.codepage());
  return result;
}
