// QVCmEntityColor: the 32-bit RGBM colour word. The top byte is the colour
// method; below it either red, green and blue (by colour) or a 16-bit index
// (the index methods). Most operations exist as a static function on a word
// given by pointer and as a member on the object's own word.
#pragma once

#include <array>
#include <string>

class IQVXmlDBFiler;

class QVCmEntityColor {
 public:
  enum ColorMethod {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    // An index without a colour of its own in this engine.
    kByUnmappedIndex = 0xC4,
    // Never stored: setting it stores index 7.
    kForeground = 0xC5,
    kByDgnIndex = 0xC7,
    kNone = 0xC8,
  };

  // The AutoCAD Color Index palette, red, green and blue of indexes 0 to 256.
  static const std::array<std::array<unsigned char, 3>, 257> mLUT;

  // By layer.
  QVCmEntityColor();
  explicit QVCmEntityColor(ColorMethod method);
  QVCmEntityColor(unsigned char red, unsigned char green, unsigned char blue);

  // --- on a word given by pointer
  static ColorMethod colorMethod(const unsigned int* rgbm);
  // 256 by layer, 0 by block, 257 none, 7 for 0xC4 and foreground, the stored
  // index for the ACI and DGN methods, the nearest palette index by colour and
  // 0 for an invalid method.
  static short colorIndex(const unsigned int* rgbm);
  // Throws logic_error "Invalid Input: setColorMethod" for 0xC6 and anything
  // outside 0xC0..0xC8, leaving the word as it was.
  static void setColorMethod(unsigned int* rgbm, ColorMethod method);
  // 0 by block, 256 by layer, 257 none, 1..255 by ACI. Throws logic_error
  // "Invalid input: setColorIndex" for 258 and above taken as unsigned 16 bits
  // (so for every negative index), leaving the word as it was.
  static void setColorIndex(unsigned int* rgbm, short index);
  // -2 by block, -1 by layer, any other index by DGN index.
  static void setDgnColorIndex(unsigned int* rgbm, short index);
  // Keeps the method and puts the index in the low 16 bits. For the index
  // methods only.
  static void setIndirect(unsigned int* rgbm, short index);
  // Sets the method from the top byte of color and the rest by that method;
  // passes on the errors of setColorMethod and setColorIndex. For a DGN index
  // the word is set and then the operation reports itself not implemented.
  static void setColor(unsigned int* rgbm, unsigned int color);
  // An ACI or DGN index below 256 becomes its palette colour; any other word
  // stays.
  static void setTrueColor(unsigned int* rgbm);
  static void setRGB(unsigned int* rgbm, unsigned char red, unsigned char green, unsigned char blue);
  // The palette index 1..255 nearest to the colour (squared distance, the
  // lowest index on ties).
  static unsigned char lookUpACI(unsigned char red, unsigned char green, unsigned char blue);
  static unsigned int lookUpRGB(unsigned char index);

  // --- on the object's own word
  ColorMethod colorMethod() const;
  void setColorMethod(ColorMethod method);
  short colorIndex() const;
  void setColorIndex(short index);
  void setColor(unsigned int color);
  void setTrueColor();
  void setRGB(unsigned char red, unsigned char green, unsigned char blue);
  // The colour bytes of the word (meaningful by colour).
  unsigned char red() const;
  unsigned char green() const;
  unsigned char blue() const;
  unsigned int getRGBM() const;
  QVCmEntityColor makeTrueColor() const;

  // A child named name holding the word as "value", the method as "method" and
  // the colour index as "index" (all 16 bits).
  void xmlOut(IQVXmlDBFiler& filer, const std::wstring& name) const;

  bool operator==(const QVCmEntityColor& other) const;
  bool operator!=(const QVCmEntityColor& other) const;

 private:
  unsigned int m_RGBM;
};
