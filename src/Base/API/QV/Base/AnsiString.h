// AnsiString: 8-bit text that carries the code page of its bytes.
#pragma once

#include <QV/Base/CodePageId.h>

#include <string>

namespace QVDB {
class String;
}

class AnsiString {
 public:
  static constexpr unsigned long npos = std::string::npos;
  static const AnsiString kEmpty;

  // All constructors not given a code page give code page 46.
  AnsiString();
  AnsiString(const char* text);
  AnsiString(const char* first, const char* last);
  AnsiString(const char* text, unsigned long length);
  AnsiString(const AnsiString& other);
  // Takes the buffer and the code page; the source is left empty.
  AnsiString(AnsiString&& other) noexcept;
  // The text converted into page (WstringToAnsiString), up to the first zero byte.
  AnsiString(const QVDB::String& text, QVDB::code_page_id page);
  virtual ~AnsiString();

  const char* c_str() const;
  const char* data() const;
  char* data();
  const char* begin() const;
  char* begin();
  const char* end() const;
  char* end();
  // No bound test.
  char& operator[](const unsigned long& index);
  const char& operator[](const unsigned long& index) const;

  bool isEmpty() const;
  bool empty() const;
  unsigned long length() const;
  unsigned long size() const;
  unsigned long capacity() const;
  void clear();
  // New bytes are zero.
  void resize(unsigned long count);
  void reserve(unsigned long count);

  QVDB::code_page_id codepage() const;
  void setCodepage(QVDB::code_page_id page);

  // A negative start, like one beyond the length, finds nothing.
  unsigned long find(const char* text) const;
  unsigned long find(const char* text, int start) const;
  unsigned long find(char ch) const;
  unsigned long find(char ch, int start) const;

  // Results keep this string's code page and end at the first zero byte.
  AnsiString substr(unsigned long pos, unsigned long count) const;
  AnsiString substr(unsigned long pos) const;
  AnsiString left(int count) const;
  AnsiString right(int count) const;

  AnsiString& append(const char* bytes, unsigned long count);
  AnsiString& operator+=(const AnsiString& text);
  AnsiString& operator+=(const char* text);
  AnsiString& operator+=(const char& ch);

  // The result ends at the first zero byte; it has this string's code page,
  // or the other's when this one is empty.
  AnsiString operator+(const char* text) const;
  AnsiString operator+(const AnsiString& text) const;

  // Plain text carries no code page: the target keeps its own.
  AnsiString& operator=(const char* text);
  // Bytes and code page; the source of a move is left empty.
  AnsiString& operator=(const AnsiString& other);
  AnsiString& operator=(AnsiString&& other) noexcept;

  // Bytes only; code pages are not compared.
  bool operator==(const char* text) const;
  bool operator==(const AnsiString& other) const;
  bool operator<(const AnsiString& other) const;
  // True when the two differ.
  bool compare(const AnsiString& other) const;

  // Every occurrence, left to right, inserted text never searched again;
  // an empty from replaces nothing.
  unsigned replace(const char* from, const char* to);

  // Resizes to length bytes (new bytes zero), sets code page 0 and gives the
  // bytes to fill. A negative length throws length_error.
  char* SetLengthGetData(int length);

 private:
  std::string m_buffer;
  QVDB::code_page_id m_codepage;
};

// All bytes, with the code page of the AnsiString.
AnsiString operator+(const char* text, const AnsiString& string);
