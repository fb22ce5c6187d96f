// Character conversions of single characters and escapes.
#pragma once

#include <QV/Wrapper/OdCodePageId.h>
#include <QV/Wrapper/OdResult.h>

class OdCharMapper {
 public:
  // eOk and the character's byte in `page`; eNotHandled when it has none
  // there. A form of two or more bytes throws "Not handled".
  static OdResult unicodeToCodepage(wchar_t ch, OdCodePageId page, wchar_t& out, bool unused = false);
};

class OdCharConverter {
 public:
  // A "\U+XXXX" escape at the start of `text`.
  static bool parseCIFString(const wchar_t* text, wchar_t& out);
  // Not implemented; throw.
  static bool parseMIFString(const wchar_t* text, wchar_t& out, OdCodePageId page);
  static bool checkDigits(const wchar_t* text, int count, int base);
  static int hexValue(wchar_t ch);
  static bool isDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }
};
