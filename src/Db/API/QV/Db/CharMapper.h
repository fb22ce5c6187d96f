// QVCharMapper: position-weighted checksums of texts, which text-bearing
// objects keep beside a text's round-trip data to tell whether the text is
// still the one the data belong to, and the code page of a big font.
#pragma once

#include <QV/Base/AnsiString.h>
#include <QV/Base/CodePageId.h>
#include <QV/Base/String.h>

class QVCharMapper {
 public:
  // The sum of character x position (from 1), each product a signed 32-bit
  // one; 8-bit characters count as signed.
  static double getCheckSumAnsi(const AnsiString& text);
  static double getCheckSumUnicode(const QVDB::String& text);
  // No big font names a code page of its own: always 0.
  static QVDB::code_page_id getCpByBigFont(const QVDB::String& bigFontName);
};
