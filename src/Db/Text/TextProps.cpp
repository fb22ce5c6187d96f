/*
 * Measures one run of text and keeps the sizes that the layout reads. calculateSize sends a plain
 * run to measureText and a stacked one to measureStack, which comes back through calculateSize for
 * each part with the stacked flag off. During a measurement the style is changed for a while
 * (slant, vertical flag, decoration lines), and the order of the steps matters because later ones
 * read what earlier ones set or restored. The small getters at the end just combine stored sizes,
 * so they are meaningful after a measurement.
 */
#include "Text/TextProps.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Gi/Font.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kAngleTolerance = 1e-10;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
// An overline sits this far above the baseline, in text sizes.
constexpr double kOverlineHeight = 1.2;
constexpr wchar_t kBlank = L' ';
constexpr wchar_t kIdeographicSpace = 0x3000;
constexpr wchar_t kNoBreakSpace = 0x00A0;

// The extents request of a run; raw texts keep their %% codes.
unsigned int extentsFlags(bool raw) { return raw ? 1u : 0u; }

// The angle from [0, 2 pi) to [-pi, pi).
double signedAngle(double angle) {
  // 350 degrees becomes -10, so that a backward slant can be told from a forward one by its sign.
  double a = std::fmod(angle, kTwoPi);
  if (a >= kPi)
    a -= kTwoPi;
  return a;
}

struct Box {
  QVGePoint3d min;
  QVGePoint3d max;
  QVGePoint3d end;
};

Box extents(QVGiContextForDb& context, const QVGiTextStyle& style, const QVDB::String& text, bool raw) {
  Box box;
  context.textExtentsBox(style, text.c_str(), static_cast<int>(text.length()), extentsFlags(raw), box.min, box.max,
                         &box.end);
  return box;
}

}  // namespace

const wchar_t TextProps::kStackedPlaceholder[] = L"<stacked text>";

TextProps::TextProps() = default;

TextProps::TextProps(const QVDbTextFragmentData& fragment) : QVDbMTextFragmentData(fragment) {}

TextProps::TextProps(const TextProps& other) = default;
TextProps::TextProps(TextProps&& other) = default;
TextProps& TextProps::operator=(const TextProps& other) = default;
TextProps& TextProps::operator=(TextProps&& other) = default;
TextProps::~TextProps() = default;

void TextProps::calculateSize(QVDbDatabase* database, bool raw) {
  if (isStacked)
    measureStack(database, raw);
  else
    measureText(database, raw);
}

void TextProps::measureText(QVDbDatabase* database, bool raw) {
  // Set before the early return, so that isHasText answers false for an empty text. Apart from
  // this and the width, an empty text leaves the earlier sizes as they were, which is why
  // StackedText clears them first.
  measuredText = text;
  width = 0.0;
  if (text.isEmpty())
    return;

  const double angle = style.obliquingAngle();
  const bool vertical = style.isVertical();
  const bool shape = style.isShxFont();
  // TrueType glyphs are measured upright; the slant is added afterwards.
  const bool unslanted = !vertical && !shape;
  if (unslanted)
    style.setObliquingAngle(0.0);

  QVGiContextForDb context;
  context.setDatabase(database);
  double em = 0.0;
  context.textEmHeight(style, em);
  style.setEmHeight(em);
  context.textRealAscenderDescender(style, text.c_str(), ascender, descender);

  const double size = style.textSize();
  const bool underline = style.isUnderlined();
  const bool overline = style.isOverlined();
  if (!vertical) {
    // The decoration lines are left out of the measured box and added by the formulas below; the
    // flags come back before calculateScorePos, which needs them.
    style.setOverlined(false);
    style.setUnderlined(false);
    const Box box = extents(context, style, text, raw);
    boxMin = box.min;
    boxMax = box.max;
    nextPosition = box.end.x;
    // With tracking below 1 the pen alone gives the width; otherwise a glyph reaching past the pen
    // counts too, so a pen at 10 and a box edge at 10.4 give 10.4.
    width = style.trackingPercent() < 1.0 ? box.end.x : std::max(box.end.x, boxMax.x);
    if (overline)
      boxMax.y = std::max(boxMax.y, kOverlineHeight * size);
    if (underline && style.getFont() != nullptr)
      boxMin.y = std::min(boxMin.y, style.getFont()->getUnderlinePos(size));
    boxHeight = actualHeight = boxMax.y - boxMin.y;
    if (!shape) {
      // For glyphs floating high above the baseline the text size stands in for the height: size 3
      // and a box from 1.5 to 3.2 give actualHeight 3, while boxHeight stays 1.7.
      if (boxMax.y > size && boxMin.y > size / 3.0) {
        boxMax.y = size;
        actualHeight = size;
      }
      if (text[0] == kIdeographicSpace)
        boxMax.x = 0.0;
    }
    if (text[0] == kNoBreakSpace)
      boxMin.x = 0.0;
    // Comes after the corrections for a leading wide or no-break space, so that they count in the
    // width.
    boxWidth = boxMax.x - boxMin.x;
  } else {
    // Vertical text keeps no decoration lines.
    style.setUnderlined(false);
    style.setOverlined(false);
    const Box box = extents(context, style, text, raw);
    boxMin = box.min;
    boxMax = box.max;
    // Vertical text advances along y, so width is taken from the box's y extent and boxHeight from
    // its x extent.
    nextPosition = box.end.y;
    width = boxMax.y - boxMin.y;
    boxHeight = boxMax.x - boxMin.x;
    verticalBoxRight = boxMax.x;
    // The horizontal measurement uses a copy, so that the run's own style stays vertical.
    QVGiTextStyle flat(style);
    flat.setVertical(false);
    const Box across = extents(context, flat, text, raw);
    verticalBoxLeft = across.min.x;
    actualHeight = across.max.x - across.min.x;
    if (!shape) {
      boxWidth = across.max.y - across.min.y;
      actualHeight = across.end.x;
    }
  }

  trailingSpace = 0.0;
  const unsigned long length = text.length();
  // Just plain blanks count as trailing. For "ab  " of width 10 whose words span 0.5 to 6,
  // boxMax.x becomes 6 and trailingSpace 10 - 5.5 = 4.5.
  if (text[length - 1] == kBlank) {
    unsigned long kept = length;
    while (kept > 0 && text[kept - 1] == kBlank)
      --kept;
    if (kept == 0) {
      trailingSpace = width;
      if (vertical)
        boxMax.x = 0.0;
    } else {
      // Measured again with the slant and the decoration lines still off, to match the first
      // measurement; the style must not be restored before this.
      const Box words = extents(context, style, text.substr(0, kept), raw);
      boxMax.x = words.max.x;
      trailingSpace = width - (vertical ? words.max.y - words.min.y : words.max.x - words.min.x);
    }
  }

  if (unslanted && std::fabs(angle) > kAngleTolerance) {
    boxMin.x = 0.0;
    const double a = signedAngle(angle);
    // A forward slant pushes the top of the box furthest right, a backward one the bottom: at -45
    // degrees a boxMin.y of -1 gives a shift of 1.
    const double shift = a > kAngleTolerance ? std::tan(a) * boxMax.y : std::tan(a) * boxMin.y;
    width += shift;
    nextPosition += shift;
  }
  if (unslanted)
    style.setObliquingAngle(angle);
  if (!vertical) {
    style.setUnderlined(underline);
    style.setOverlined(overline);
  }
  calculateScorePos();
}

void TextProps::measureStack(QVDbDatabase* database, bool raw) {
  const bool vertical = style.isVertical();
  // The parts are measured horizontally even in vertical text; the flag is put back at the end.
  style.setVertical(false);
  stacked.calculateSize(*this, database, raw);
  if (vertical) {
    const double size = style.textSize();
    boxHeight = std::max(stacked.topAdvance, stacked.bottomAdvance);
    actualHeight = std::max(stacked.topBoxWidth, stacked.bottomBoxWidth);
    // With size 6, totalHeight 13 and a lower height of 5 the gap is 6.5 - (1 + 5) = 0.5, the
    // width 13.5 and nextPosition -2.5.
    const double gap = stacked.totalHeight * 0.5 - (size / 6.0 + stacked.bottomBoxHeight);
    width = boxWidth = stacked.totalHeight + gap;
    boxMax.x = boxHeight;
    nextPosition = gap - size * 0.5;
    trailingSpace = 0.0;
  }
  style.setVertical(vertical);
}

void TextProps::calculateScorePos() {
  const bool underline = style.isUnderlined();
  const bool overline = style.isOverlined();
  const bool strike = style.isStriked();
  if (style.isVertical() || !(underline || overline || strike))
    return;
  const double angle = style.obliquingAngle();
  const double size = style.textSize();
  const bool shape = style.isShxFont();
  if (std::fabs(angle) > kAngleTolerance) {
    const double s = std::tan(angle) * size;
    if (!shape) {
      if (s >= 0.0)
        obliqueShiftRight = s;
      else
        obliqueShiftLeft = s;
      // Added on each call, so the width has to be freshly measured before calculateScorePos runs.
      width += std::fabs(s);
    } else if (s < 0.0) {
      obliqueShiftLeft = s;
    } else {
      obliqueShiftRight = std::max(0.0, boxMax.x - nextPosition);
    }
  }
  const QVFont* font = style.getFont();
  if (font == nullptr)
    return;
  const double slope = std::tan(angle);
  const auto range = [&](double offset, double& start, double& end) {
    if (!shape) {
      start = slope * offset;
      end = std::max(nextPosition, boxMax.x) + slope * offset;
    } else {
      start = std::min(boxMin.x, 0.0);
      end = nextPosition;
    }
  };
  if (underline || strike)
    range(font->getUnderlinePos(size), underlineStart, underlineEnd);
  if (overline)
    range(font->getOverlinePos(size), overlineStart, overlineEnd);
}

double TextProps::leadingSpace() const { return style.isShxFont() ? boxMin.x : std::max(boxMin.x, 0.0); }

double TextProps::endingSpace() const {
  // In vertical text nextPosition is a y value and cannot be compared with boxMax.x.
  if (style.isVertical())
    return 0.0;
  return std::max(nextPosition - boxMax.x, 0.0);
}

bool TextProps::isHasText() const {
  if (isStacked)
    return !stacked.top.isEmpty() || !stacked.bottom.isEmpty();
  return !measuredText.isEmpty();
}

double TextProps::getActualHeight(bool forAlignment) const {
  if (forAlignment)
    return actualHeight;
  if (isStacked)
    return stacked.totalHeight;
  return std::max(style.textSize(), actualHeight);
}

// Differs from getActualHeight for plain text, where glyphs taller than the text size are ignored:
// size 3 with an actualHeight of 3.5 gives 3 here and 3.5 there.
double TextProps::getHeightForAligned(bool forAlignment) const {
  if (forAlignment)
    return actualHeight;
  return isStacked ? stacked.totalHeight : style.textSize();
}
