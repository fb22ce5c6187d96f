// A font of the tests' own for what the standard fonts cannot show: a
// multi-byte Unicode encoder, a CID-like definition whose glyphs the test
// chooses (relief search), a writing mode and widths per code point. It is
// registered in the document's table and released with it.
#pragma once

#include "QV/PDFW/pdfw.h"

#include <map>
#include <set>
#include <string>

namespace pdfwtest {

struct FakeFontSpec {
  PDFW_FontType type = PDFW_FONT_TYPE0_TT;
  PDFW_WritingMode writing_mode = PDFW_WMODE_HORIZONTAL;
  PDFW_CharEnc charenc = PDFW_CHARENC_UTF8;
  // Code points the font has no glyph for.
  std::set<PDFW_UCS4> missing;
  // Widths in glyph units; every other code point is `width` wide.
  std::map<PDFW_UCS4, PDFW_UINT> widths;
  PDFW_UINT width = 500;
  PDFW_INT16 missing_width = 500;
  PDFW_Box bbox = {0, -200, 1000, 800};
};

PDFW_Font NewFakeFont(PDFW_Doc pdf, const FakeFontSpec& spec);

// Text in the given form, without a terminator.
std::string Encode(PDFW_CharEnc charenc, std::initializer_list<PDFW_UCS4> code_points);

}  // namespace pdfwtest
