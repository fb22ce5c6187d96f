/*
 * Converts single characters between Unicode and code pages and reads \U+XXXX escapes. The mapper
 * relies on the engine's string conversion and sorts its outcomes; the escape parser works on its
 * own with hexValue.
 */
#include <QV/Wrapper/OdCharMapper.h>

#include <QV/Base/AnsiString.h>
#include <QV/Base/BaseMessages.h>
#include <QV/Base/String.h>
#include <QV/Wrapper/WrapHelper.h>

#include "FacadeBoundary.h"

#include <cstring>
#include <stdexcept>

OdResult OdCharMapper::unicodeToCodepage(wchar_t ch, OdCodePageId page, wchar_t& out, bool) {
  const QVDB::code_page_id engine = WrapHelper::ToQV(page);
  AnsiString narrow;
  try {
    narrow = facade::engineCall([&] { return QVDB::String(1ul, ch).ToAnsi(engine); });
  } catch (const OdError& error) {
    // The engine refuses a character the page cannot hold; for the caller
    // that is a character without a form there, not a failure.
    if (std::strcmp(error.what(), QVDB::BaseMessages::kConversionError) == 0)
      return eNotHandled;
    throw;
  }
  if (narrow.length() == 0)
    return eNotHandled;
  // A form of several bytes does not fit `out`, so it throws, whereas a character with no form
  // returns the same code.
  if (narrow.length() > 1)
    facade::fail(eNotHandled, QVWrapperMessages::kNotHandled);
  // Through unsigned char, byte 0xE9 becomes 233; a signed char would be sign-extended.
  out = static_cast<wchar_t>(static_cast<unsigned char>(narrow.c_str()[0]));
  return eOk;
}

bool OdCharConverter::parseCIFString(const wchar_t* text, wchar_t& out) {
  out = 0;
  // The tests run left to right and stop at the first mismatch, so a short string is not read past
  // its terminator.
  if (text == nullptr || text[0] != L'\\' || (text[1] != L'U' && text[1] != L'u') || text[2] != L'+')
    return false;
  unsigned value = 0;
  for (int i = 3; i < 7; ++i) {
    const wchar_t c = text[i];
    const bool hex = isDigit(c) || (c >= L'A' && c <= L'F') || (c >= L'a' && c <= L'f');
    // The terminator is no hex digit either, so fewer than four digits end here with `out` still
    // 0.
    if (!hex)
      return false;
    // For \U+00E9 the value runs 0, 0, 14, 233.
    value = value * 16 + static_cast<unsigned>(hexValue(c));
  }
  out = static_cast<wchar_t>(value);
  return true;
}

bool OdCharConverter::parseMIFString(const wchar_t*, wchar_t&, OdCodePageId) { facade::notImplemented(); }

bool OdCharConverter::checkDigits(const wchar_t*, int, int) { facade::notImplemented(); }

int OdCharConverter::hexValue(wchar_t ch) {
  if (ch >= L'0' && ch <= L'9')
    return ch - L'0';
  if (ch >= L'A' && ch <= L'F')
    return ch - L'A' + 10;
  if (ch >= L'a' && ch <= L'f')
    return ch - L'a' + 10;
  // A character that is no hex digit also gives 0, so callers must test it first.
  return 0;
}
