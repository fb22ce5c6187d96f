// QVDB::String: the engine's wide string (4-byte characters read as Unicode
// code points). Every string owns its buffer, held in the string itself (a
// short text needs no allocation); copies are deep.
#pragma once

#include <QV/Base/AnsiString.h>
#include <QV/Base/CodePageId.h>

#include <cstdarg>
#include <string>
#include <vector>

namespace QVDB {

class String {
 public:
  // "Not found" and "up to the end".
  static constexpr unsigned long npos = std::wstring::npos;
  static const String kEmpty;

  String();
  String(const wchar_t* text);
  String(unsigned long count, wchar_t ch);
  // Throws length_error when last lies before first.
  String(const wchar_t* first, const wchar_t* last);
  // Exactly length characters, zero characters included.
  String(const wchar_t* text, unsigned long length);
  // One character per byte, the byte read as its unsigned value (ISO 8859-1).
  String(const char* first, const char* last);
  // UTF-16 units: a valid surrogate pair becomes one character, every other
  // unit (a lone surrogate too) one character of its own. A negative count
  // reads up to the zero unit; otherwise at most count units, stopping at a
  // zero unit.
  String(const unsigned short* text, int count);
  String(const unsigned short* first, const unsigned short* last);
  String(const String& other);
  // Takes the buffer; the source is left empty.
  String(String&& other) noexcept;
  // Converted by the text's own code page, up to the first zero character.
  String(const AnsiString& text);
  virtual ~String();

  static String CreateFromUtf8(const AnsiString& text);
  static String CreateFromAnsi(AnsiString text);
  static String to_string(int value);
  static String to_string(long value);
  static String to_string(unsigned long value);

  // --- conversion to 8-bit text (throws what WstringToAnsiString throws)
  AnsiString ToUtf8() const;
  // UTF-16 units: a character above U+FFFF becomes a surrogate pair; a value
  // beyond U+10FFFF is no character and keeps its low 16 bits.
  std::vector<unsigned short> toUtf16() const;
  AnsiString ToAnsi(code_page_id page) const;
  unsigned long getAnsiLengthBytes() const;

  // --- size and access
  bool isEmpty() const;
  bool empty() const;
  unsigned long length() const;
  unsigned long size() const;
  void reserve(unsigned long count);
  void clear();
  // New characters are zero.
  void resize(unsigned long count);
  const wchar_t* c_str() const;
  wchar_t* c_str();
  const wchar_t* data() const;
  wchar_t* data();
  const wchar_t* begin() const;
  wchar_t* begin();
  const wchar_t* end() const;
  wchar_t* end();
  // No bound test; index length() names the terminating zero.
  wchar_t& operator[](unsigned long index);
  const wchar_t& operator[](unsigned long index) const;

  // --- search
  unsigned long find(wchar_t ch, unsigned long pos = 0) const;
  unsigned long find(const wchar_t* text, unsigned long pos = 0) const;
  unsigned long find(const String& text, unsigned long pos = 0) const;
  unsigned long rfind(wchar_t ch, unsigned long pos = npos) const;
  unsigned long rfind(const wchar_t* text, unsigned long pos = npos) const;
  // Index of the first character that occurs in set; -1 when none does.
  int findOneOf(const wchar_t* set) const;

  // --- substrings (they end at the first zero character)
  String substr(unsigned long pos, unsigned long count = npos) const;
  String left(int count) const;
  String right(int count) const;

  // --- modification
  String& append(const wchar_t* text);
  String& append(wchar_t ch);
  void push_back(wchar_t ch);
  String& operator+=(const wchar_t* text);
  String& operator+=(const wchar_t& ch);
  String& operator+=(const String& text);
  String& insert(unsigned long pos, String text);
  String& insert(unsigned long pos, unsigned long count, wchar_t ch);
  String& erase(unsigned long pos, unsigned long count = npos);
  String& assign(const wchar_t* text, unsigned long count);
  String& operator=(const wchar_t* text);
  String& operator=(const String& other);
  String& operator=(String&& other) noexcept;
  void swap(String& other) noexcept;
  unsigned replace(wchar_t from, wchar_t to);
  // An empty from replaces nothing.
  unsigned replace(const wchar_t* from, const wchar_t* to);
  String& trimLeft();
  String& trimRight();
  String& makeUpper();
  String& makeLower();
  static void makeUpperImpl(String& text);
  String& format(const wchar_t* fmt, ...);
  // Throws runtime_error when the text cannot be formatted at all (an
  // argument the locale cannot decode); the string is then unchanged.
  String& formatV(const wchar_t* fmt, va_list args);

  // --- concatenation (the result ends at the first zero character)
  String operator+(const wchar_t* text) const;
  String operator+(const String& text) const;

  // --- comparison
  bool operator==(const String& other) const;
  bool operator!=(const String& other) const;
  bool operator==(const wchar_t* text) const;
  int compare(const String& other) const;
  bool operator<(const String& other) const;
  int compareNoCase(const String& other) const;

 private:
  std::wstring& buffer();
  const std::wstring& buffer() const;

  std::wstring m_buffer;
};

// The accessors every text operation of the engine goes through, inline:
// they only look into the buffer.
inline std::wstring& String::buffer() { return m_buffer; }
inline const std::wstring& String::buffer() const { return m_buffer; }
inline bool String::isEmpty() const { return buffer().empty(); }
inline bool String::empty() const { return buffer().empty(); }
inline unsigned long String::length() const { return buffer().size(); }
inline unsigned long String::size() const { return buffer().size(); }
inline const wchar_t* String::c_str() const { return buffer().c_str(); }
inline wchar_t* String::c_str() { return buffer().data(); }
inline const wchar_t* String::data() const { return buffer().data(); }
inline wchar_t* String::data() { return buffer().data(); }
inline const wchar_t* String::begin() const { return buffer().data(); }
inline wchar_t* String::begin() { return buffer().data(); }
inline const wchar_t* String::end() const { return buffer().data() + buffer().size(); }
inline wchar_t* String::end() { return buffer().data() + buffer().size(); }
inline wchar_t& String::operator[](unsigned long index) { return buffer()[index]; }
inline const wchar_t& String::operator[](unsigned long index) const { return buffer()[index]; }
inline bool String::operator==(const String& other) const { return buffer() == other.buffer(); }
inline bool String::operator!=(const String& other) const { return buffer() != other.buffer(); }
inline bool String::operator==(const wchar_t* text) const { return buffer() == text; }
inline int String::compare(const String& other) const { return buffer().compare(other.buffer()); }
inline bool String::operator<(const String& other) const { return buffer().compare(other.buffer()) < 0; }

String makeUpper(const String& text);
String makeLower(const String& text);
// Removes every ch from text; returns how many were removed.
unsigned long erase(String& text, const wchar_t& ch);

// These keep every character.
String operator+(const wchar_t* text, const String& string);
String operator+(const wchar_t& ch, const String& string);

}  // namespace QVDB
