// QVDbMTextFragment: one piece of a laid-out multi-line text in one style,
// as the text hands its pieces out (getFragments, explodeFragments): where
// its baseline starts, its text, style and decorations, and where it stands
// in its paragraph. The font names point into the text's layout and stay
// valid only until the text is laid out again.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Base/String.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include <cstdint>

struct QVDbMTextFragment {
  enum Flags : std::uint8_t {
    kStackTop = 0x01,
    kStackBottom = 0x02,
    kUnderlined = 0x04,
    kOverlined = 0x08,
    // A part of a stack its bar divides (a fraction, "/" or "#"): the
    // lower part alone is still a fraction's.
    kFraction = 0x10,
  };
  // How the piece's font differs from the piece before it.
  enum ChangeStyle : std::int32_t {
    kSameStyle = 0,
    kBackToTextStyle = 1,
    kOtherStyle = 2,
  };

  QVDbMTextFragment() : colour(QVCmEntityColor::kByColor) {}

  QVGePoint3d location;
  // Always 0 in a multi-line text's pieces.
  QVGeVector3d vectors[2];
  QVDB::String text;
  std::uint64_t reservedWord = 0;
  QVDB::String reservedText;
  const wchar_t* bigFontName = nullptr;
  QVDB::String reservedName;
  double reservedSizes[3] = {0.0, 0.0, 0.0};
  double textSize = 0.0;
  double widthFactor = 0.0;
  double obliqueAngle = 0.0;
  double reservedFactor = 0.0;
  QVCmEntityColor colour;
  std::uint8_t flags = 0;
  std::uint8_t reservedFlags[4] = {0, 0, 0, 0};
  double reservedNumber = 0.0;
  QVDB::String reservedString;
  const wchar_t* fontName = nullptr;
  bool bold = false;
  bool italic = false;
  bool newParagraph = false;
  std::uint8_t reservedByte = 0;
  std::int32_t changeStyle = kSameStyle;
  // A line ends after this piece.
  bool lineBreak = false;
  double firstLineIndent = 0.0;
  double paragraphIndent = 0.0;
  std::int32_t paragraphAlignment = 0;
};

// Receives one piece and the caller's pointer; the answer is not read.
using QVDbMTextEnum = int (*)(QVDbMTextFragment* fragment, void* data);
