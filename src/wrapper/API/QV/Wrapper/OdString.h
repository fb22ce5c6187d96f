// OdString: the facade's wide string, owning one heap engine string.
#pragma once

#include <QV/Base/String.h>
#include <QV/Wrapper/OdCodePageId.h>

#include <cstdarg>

class OdString {
 public:
  static const OdString kEmpty;

  OdString();
  OdString(const wchar_t* text);
  OdString(const OdString& other);
  OdString(OdString&& other) noexcept;
  OdString(const QVDB::String& text);
  OdString(wchar_t ch, int count);
  OdString(const char* text, OdCodePageId page);
  ~OdString();

  OdString& operator=(const OdString& other);
  OdString& operator=(OdString&& other) noexcept;
  OdString& operator=(const wchar_t* text);
  OdString& operator=(const char* text);

  OdString& operator+=(const OdString& text);
  OdString& operator+=(const wchar_t* text);
  OdString& operator+=(wchar_t ch);
  OdString& operator+=(const char* text);

  bool operator==(const OdString& other) const;
  bool operator==(const wchar_t* text) const;
  bool operator==(const char* text) const;
  bool operator!=(const OdString& other) const { return !(*this == other); }
  bool operator!=(const wchar_t* text) const { return !(*this == text); }
  bool operator<(const OdString& other) const;

  int compare(const OdString& other) const;
  int compare(const wchar_t* text) const { return compare(OdString(text)); }
  int iCompare(const wchar_t* text) const;
  int iCompare(const OdString& other) const;

  OdString& format(const wchar_t* fmt, ...);
  OdString& formatV(const wchar_t* fmt, va_list args);

  int getLength() const;
  bool isEmpty() const;
  const wchar_t* c_str() const;
  operator const wchar_t*() const { return c_str(); }
  // Narrow text of the current locale, kept in the wrapper pool until it is
  // freed.
  operator const char*() const;

  wchar_t getAt(int index) const;
  wchar_t operator[](int index) const { return getAt(index); }
  void setAt(int index, wchar_t ch);
  // Room for at least `length` characters; the text keeps its length until
  // releaseBuffer.
  wchar_t* getBuffer(int length);
  // Truncates to `length` when 0 <= length <= the length; a negative length
  // ends the text at its first zero character.
  void releaseBuffer(int length = -1);

  int find(wchar_t ch, int start = 0) const;
  int find(const wchar_t* text) const { return find(text, 0); }
  int find(const wchar_t* text, int start) const;
  int reverseFind(wchar_t ch) const;

  OdString mid(int first, int count) const;
  OdString mid(int first) const;
  OdString left(int count) const;
  OdString right(int count) const;

  OdString& makeUpper();
  OdString& makeLower();
  OdString& trimLeft();
  OdString& trimRight();
  int replace(wchar_t from, wchar_t to);
  int replace(const wchar_t* from, const wchar_t* to);
  int insert(int pos, wchar_t ch);
  int deleteChars(int pos, int count = 1);
  int remove(wchar_t ch);

  // The engine string; null only after a move.
  const QVDB::String* engineString() const { return m_text; }

 private:
  QVDB::String& text();
  const QVDB::String& text() const;

  QVDB::String* m_text;
};

OdString operator+(const OdString& a, const OdString& b);
OdString operator+(const wchar_t* a, const OdString& b);
bool operator==(const wchar_t* a, const OdString& b);
bool operator==(const char* a, const OdString& b);
// Not implemented; throws.
bool operator==(const OdString& a, const wchar_t& ch);
