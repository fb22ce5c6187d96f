// OdDbMTextFragment: one formatted piece of a multiline text, as
// OdDbMText::explodeFragments hands it to its callback. A plain value.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdString.h>

#include <cstdint>

struct OdDbMTextFragment {
  OdString fragmentText;
  bool startsParagraph = false;
  double charHeight = 0.0;
  // 0 same font as the piece before (the first piece: the text style's),
  // 1 back to the text style's font, 2 another font.
  std::int32_t fontChange = 0;
  OdString fontFileName;
  bool isItalic = false;
  bool isBold = false;
  double slantAngle = 0.0;
  QVCmEntityColor textColor;
  double widthScale = 0.0;
  QVGePoint3d insertionPoint;
  OdString typefaceName;
  bool isUnderlined = false;
  bool stackUpper = false;
  bool endsLine = false;
  bool stackLower = false;
  // A part of a stack its bar divides (a fraction): so is a lower part
  // alone.
  bool stackFraction = false;
  std::uint64_t extra1 = 0;
  std::uint64_t extra2 = 0;
  std::int32_t extraCode = 13;
};
