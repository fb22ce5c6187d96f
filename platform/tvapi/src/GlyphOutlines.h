// The outlines of characters in the fonts installed on the machine, as a
// print shows them: a text's font when one of its family is installed, else
// the font a PDF reader shows for the export's built-in fallback
// (Helvetica), else any installed font that has the character.
#pragma once

#include <gmk/GkPoint.h>

#include <string>
#include <vector>

namespace tvhost::glyphs {

// A character's contours (each closed from its last point to its first) and
// its advance, in units of its capital height from the glyph's origin on
// the base line; no contours for a character without ink (a blank) or one
// no installed font has.
using Contours = std::vector<std::vector<GkCartPoint>>;
struct Glyph {
  Contours contours;
  double advance = 0;
};
const Glyph& outlineOf(const std::wstring& font, char32_t c);

}  // namespace tvhost::glyphs
