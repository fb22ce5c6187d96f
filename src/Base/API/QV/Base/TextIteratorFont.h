// What the text iterator asks of a font. The runtime base cannot see the
// font class of the graphics interface; the font implements this interface.
#pragma once

class QVTextIteratorFont {
 public:
  virtual ~QVTextIteratorFont();

  // The font's kind bits; the text iterator reads 0x2, 0x4, 0x10, 0x20,
  // 0x40, 0x80 and 0x200, which decide how the special symbols are coded.
  virtual unsigned int fontKind() const = 0;
  virtual bool hasCharacter(wchar_t ch) = 0;
};
