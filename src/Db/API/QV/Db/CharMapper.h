// QVCharMapper: position-weighted checksums of texts, which text-bearing
// objects keep beside the round-trip data of a text to tell whether the text
// is still the one those data were made for, and the code page of a big font.
#pragma once

#include <QV/Base/AnsiString.h>
#include <QV/Base/CodePageId.h>
#include <QV/Base/String.h>

class QVCharMapper {
 public:
  // The sum of each character (as a signed byte) times its position from 1.
  // Each product is taken in 64 bits and wrapped to 32, as the files' own
  // checksums were made, so that long texts give the same sums without
  // overflowing; 0 for an empty text.
  static double getCheckSumAnsi(const AnsiString& text);
  // The same over the characters' code points.
  static double getCheckSumUnicode(const QVDB::String& text);
  // No big font is mapped to a code page: 0 for every name.
  static QVDB::code_page_id getCpByBigFont(const QVDB::String& bigFontName);
};
