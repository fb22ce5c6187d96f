/*
 * Measures the two parts of a stack by sending them one after the other through the run that
 * carries the stack, then combines the results into one width, box and height. The run serves as
 * scratch space meanwhile: its text and stacked flag are replaced and put back at the end, and
 * measuring leaves the lower part's sizes in it. The drawing positions and the gap are worked out
 * from the heights and widths stored here, so calculateSize has to come before topPos, bottomPos
 * and dividerSize.
 */
#include "Text/StackedText.h"

#include "Text/TextProps.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kAngleTolerance = 1e-10;
// The gap is the text size divided by this factor, so a larger factor means a narrower gap: a
// fraction of size 6.2 gets a gap of 1.
constexpr double kFractionGapFactor = 6.2;
constexpr double kToleranceGapFactor = 1.9;
constexpr double kToleranceTopGap = 0.75;
constexpr double kFractionTopGap = 0.5;

struct Part {
  double boxWidth = 0.0;
  double advance = 0.0;
  double boxHeight = 0.0;
  double minX = 0.0;
  double maxX = 0.0;
  double shiftLeft = 0.0;
  double shiftRight = 0.0;
};

// A part's sizes start from nothing, so that an empty part shows none of
// the run's earlier measurement.
void resetSizes(TextProps& run) {
  run.width = 0.0;
  run.boxHeight = 0.0;
  run.boxWidth = 0.0;
  run.boxMin = QVGePoint3d();
  run.boxMax = QVGePoint3d();
  run.obliqueShiftLeft = 0.0;
  run.obliqueShiftRight = 0.0;
}

Part measurePart(TextProps& run, const QVDB::String& text, QVDbDatabase* database, bool raw) {
  resetSizes(run);
  run.text = text;
  // With the flag still set, the run's calculateSize would come back to the stack's own
  // measurement and recurse without end.
  run.isStacked = false;
  run.calculateSize(database, raw);
  Part part;
  part.boxWidth = run.boxWidth;
  part.advance = run.width;
  part.boxHeight = run.boxHeight;
  part.minX = run.boxMin.x;
  part.maxX = run.boxMax.x;
  part.shiftLeft = run.obliqueShiftLeft;
  part.shiftRight = run.obliqueShiftRight;
  return part;
}

// The part's box without the style's slant; the run's measurement stays.
Part measureUnslanted(TextProps& run, const QVDB::String& text, QVDbDatabase* database, bool raw) {
  // The run holds the lower part's sizes at this point, and the diagonal case still reads its
  // nextPosition after the upright measurement, so the whole run is put back.
  const TextProps kept(run);
  const double angle = run.style.obliquingAngle();
  run.style.setObliquingAngle(0.0);
  const Part part = measurePart(run, text, database, raw);
  run = kept;
  run.style.setObliquingAngle(angle);
  return part;
}

}  // namespace

void StackedText::calculateSize(TextProps& run, QVDbDatabase* database, bool raw) {
  const QVDB::String runText = run.text;
  const double size = run.style.textSize();
  const double angle = run.style.obliquingAngle();
  const bool shape = run.style.isShxFont();
  const bool oblique = std::fabs(angle) > kAngleTolerance;
  // How far the slant moves a point one text size above the baseline; negative for a backward
  // slant.
  const double s = std::tan(angle) * size;

  Part upper = measurePart(run, top, database, raw);
  Part lower = measurePart(run, bottom, database, raw);
  topBoxWidth = upper.boxWidth;
  topAdvance = upper.advance;
  topBoxHeight = upper.boxHeight;
  topMinX = upper.minX;
  topMaxX = upper.maxX;
  bottomBoxWidth = lower.boxWidth;
  bottomAdvance = lower.advance;
  bottomBoxHeight = lower.boxHeight;
  bottomMinX = lower.minX;
  totalHeight = topBoxHeight + bottomBoxHeight;
  double bottomMaxX = lower.maxX;

  if (separator == kTolerance || separator == kHorizontal) {
    // With one part above the other, the part with the larger advance sets the width: advances 4
    // and 6 with a lower minX of 0.5 give 6 - 0.5 = 5.5.
    maxBoxWidth = run.boxWidth = std::max(topBoxWidth, bottomBoxWidth);
    // Equal advances count the lower part as the wider.
    const bool upperWider = topAdvance > bottomAdvance;
    const double widerAdvance = upperWider ? topAdvance : bottomAdvance;
    run.width = widerAdvance - (upperWider ? topMinX : bottomMinX);
    run.boxMax.x = std::max(topMaxX, bottomMaxX);
    if (oblique) {
      if (!shape) {
        // shiftLeft is zero or negative and shiftRight zero or positive, so both widen the box.
        // They differ from zero only for runs with a decoration line, because calculateScorePos
        // returns early for others.
        topBoxWidth += upper.shiftRight - upper.shiftLeft;
        bottomBoxWidth += lower.shiftRight - lower.shiftLeft;
        topMinX += upper.shiftLeft;
        bottomMinX += lower.shiftLeft;
        maxBoxWidth = run.boxWidth = std::max(topBoxWidth, bottomBoxWidth);
        run.width = std::fabs(s) + maxBoxWidth;
      } else {
        const double widerMaxX = upperWider ? upper.maxX : lower.maxX;
        // SHX glyphs are measured with their slant in place, so a second, upright measurement is
        // needed to separate the slant's share from the glyphs' own extent.
        const Part flat = measureUnslanted(run, upperWider ? top : bottom, database, raw);
        if (s < 0.0)
          run.width = (widerMaxX - flat.maxX) + std::fabs(s) - std::min(topMinX, bottomMinX) + widerAdvance;
        else
          run.width = widerMaxX - flat.minX;
      }
    }
    run.width = std::max(run.width, 0.0);
  } else if (separator == kDiagonal) {
    // Side by side, the parts add up, with a third of the text size between them: size 3, an upper
    // box from 0 to 2, a lower advance of 2.5 and a lower minX of 0.5 give 1 + 2.5 + 2 - 0.5 = 5.
    maxBoxWidth = run.boxWidth = topAdvance + bottomBoxWidth;
    run.width = size / 3.0 + bottomAdvance + (topMaxX - topMinX) - bottomMinX;
    if (oblique) {
      if (!shape) {
        topMinX += upper.shiftLeft;
        bottomMinX += lower.shiftLeft;
        if (s >= 0.0) {
          topMaxX += s;
          run.width = 1.4 * size / 12.0 + size / 3.0 + (topMaxX - topMinX) + (bottomMaxX + s - bottomMinX);
        } else {
          run.width = 1.4 * size / 3.0 + size / 3.0 + (topMaxX - topMinX) + (bottomMaxX - bottomMinX);
        }
      } else if (s < 0.0) {
        const double m = measureUnslanted(run, bottom, database, raw).maxX - lower.maxX;
        run.width = size / 3.0 + (topMaxX - topMinX) + (run.nextPosition - bottomMinX - s - m);
      } else {
        run.width = size / 3.0 + (topMaxX - topMinX) + (bottomMaxX - bottomMinX);
      }
    }
  }

  // totalHeight held just the two part heights until here; dividerSize gets this gap back by
  // subtracting them again.
  totalHeight += size / dividerSizeFactor();
  // Taken before a leading blank zeroes a part's minX below, so the run's box keeps the measured
  // left edge.
  run.boxMin.x = std::min(topMinX, bottomMinX);
  run.obliqueShiftLeft = 0.0;
  run.obliqueShiftRight = 0.0;
  if (!top.isEmpty() && top[0] == L' ')
    topMinX = 0.0;
  if (!bottom.isEmpty() && bottom[0] == L' ')
    bottomMinX = 0.0;
  run.text = runText;
  run.isStacked = true;
}

double StackedText::dividerSize() const { return totalHeight - bottomBoxHeight - topBoxHeight; }

double StackedText::dividerSizeFactor() const {
  if (separator == kDiagonal || separator == kHorizontal)
    return kFractionGapFactor;
  if (separator == kTolerance)
    return kToleranceGapFactor;
  return 1.0;
}

QVGePoint3d StackedText::topPos(const QVGePoint3d& base) const {
  if (separator == kTolerance)
    return QVGePoint3d(base.x, base.y + bottomBoxHeight + kToleranceTopGap * dividerSize(), base.z);
  if (separator == kHorizontal || separator == kDiagonal)
    return QVGePoint3d(base.x, base.y + bottomBoxHeight + kFractionTopGap * dividerSize(), base.z);
  return QVGePoint3d();
}

// The lower part ends at the right edge of the stack: with box widths 6 above and 4 below it
// starts 2 to the right. For a diagonal stack maxBoxWidth is topAdvance + bottomBoxWidth, so the
// offset is exactly the upper part's advance.
QVGePoint3d StackedText::bottomPos(const QVGePoint3d& base) const {
  if (separator == kTolerance)
    return base;
  if (separator == kHorizontal || separator == kDiagonal)
    return QVGePoint3d(base.x + maxBoxWidth - bottomBoxWidth, base.y, base.z);
  return QVGePoint3d();
}
