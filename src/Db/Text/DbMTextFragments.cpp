// The pieces of a laid-out multi-line text, the sizes and bounds that rest
// on its layout, and the decomposition of dynamic columns.
#include "Text/DbMTextImpl.h"

#include <QV/Db/CharMapper.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3dArray.h>

#include "Text/MTextContext.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNoSize = 1e-10;
constexpr double kChecksumTolerance = 1e-10;
constexpr unsigned kBoldBit = 0x02000000u;
constexpr unsigned kItalicBit = 0x01000000u;
// Joins the bold and italic bits with the low sixteen bits of the descriptor flags. Two fonts that
// differ in other bits alone still count as the same.
constexpr unsigned kFontBitsCompared = 0x0300FFFFu;

// What a run of the layout hands out.
enum class Piece { Whole, Top, Bottom, Empty };

// Only the first count entries of kinds are valid. The array holds two because a stack gives at
// most a top and a bottom, and the empty piece comes only when both are missing.
struct Pieces {
  Piece kinds[2] = {Piece::Whole, Piece::Whole};
  int count = 0;
  QVDB::String text;
};

// Cuts plain blanks only, so tabs and other white space stay. A text of nothing but blanks becomes
// empty, and piecesOf then gives no piece for it.
QVDB::String withoutTrailingBlanks(const QVDB::String& text) {
  unsigned long kept = text.length();
  while (kept > 0 && text[kept - 1] == L' ')
    --kept;
  return kept == text.length() ? text : text.substr(0, kept);
}

// The pieces of a run, in order: a plain run one when it has text (the
// last run of a line without its trailing blanks); a stack each part it
// has, or an empty piece when it has none and starts a paragraph.
Pieces piecesOf(const TextProps& run, bool lastOfLine) {
  // getFragment and setFragments both count through this function. Its rules decide which fragment
  // belongs to which run, so a change here shifts both sides together.
  Pieces p;
  if (!run.isStacked) {
    p.text = lastOfLine ? withoutTrailingBlanks(run.text) : run.text;
    p.count = p.text.isEmpty() ? 0 : 1;
    return p;
  }
  p.text = run.text;
  const bool top = !run.stacked.top.isEmpty();
  const bool bottom = !run.stacked.bottom.isEmpty();
  if (top)
    p.kinds[p.count++] = Piece::Top;
  if (bottom)
    p.kinds[p.count++] = Piece::Bottom;
  if (!top && !bottom && run.paragraphStart)
    p.kinds[p.count++] = Piece::Empty;
  return p;
}

// Compares the font files and the masked descriptor flags. Size, width factor and slant are left
// out, so a run that differs only in those does not count as a change of style.
bool sameFont(const QVGiTextStyle& a, const QVGiTextStyle& b) {
  return a.fileName() == b.fileName() && a.bigFontFileName() == b.bigFontFileName() &&
         (a.ttfDescriptor().flags & kFontBitsCompared) == (b.ttfDescriptor().flags & kFontBitsCompared);
}

bool isLeftAttachment(int a) { return a == 1 || a == 4 || a == 7; }

}  // namespace

// ============================================================ the text's frame

QVGeMatrix3d QVDbMTextImpl::frameTransform(const QVMTextRendererData& data) {
  // The matrix needs three perpendicular unit axes, so a normal without length is replaced by the
  // world Z axis before anything is divided by its length.
  QVGeVector3d n = data.TextNormal;
  if (n.isZeroLength())
    n = QVGeVector3d(0.0, 0.0, 1.0);
  n.normalize();
  // The part of the direction that runs along the normal is taken out, which leaves X in the
  // text's plane. A direction parallel to the normal leaves nothing, and the plane's own X axis
  // stands in.
  QVGeVector3d x = data.XDir - n * data.XDir.dotProduct(n);
  if (x.isZeroLength())
    x = QVGeMatrix3d::planeToWorld(n).getCsXAxis();
  x.normalize();
  const QVGeVector3d y = n.crossProduct(x);
  QVGeMatrix3d frame;
  frame.setCoordSystem(data.Location, x, y, n);
  // Points are first moved so that the location is the origin, then turned and moved back, so the
  // location itself stays fixed. With location (10, 0, 0), normal Z and direction (0, 1, 0), the
  // point (12, 0, 0) becomes (2, 0, 0) and then (10, 2, 0).
  return frame * QVGeMatrix3d::translation(-data.Location.asVector());
}

bool QVDbMTextImpl::frameIsWorld(const QVMTextRendererData* data, double angle) const {
  QVGeVector3d n = data->TextNormal;
  if (n.isZeroLength() || !n.normalize().isEqualTo(QVGeVector3d(0.0, 0.0, 1.0)))
    return false;
  // The angle is measured both ways round the circle, so a direction turned by 359 degrees is one
  // degree off, not 359.
  const double a = rotation(data->XDir);
  return std::min(a, 2.0 * kPi - a) <= angle;
}

// ============================================================ pieces

QVArray<QVArray<QVDbMTextFragment>> QVDbMTextImpl::getFragment(QVGiWorldDraw*, QVMTextRendererData*, bool,
                                                                MTextLines* lines) {
  // Tells whether the caller passed the object's own layout. Only that one can be stale; a foreign
  // list that already has lines is used as it stands.
  const bool own = lines == &m_lines;
  const MTextContext* context = currentContext();
  if (lines->empty() || (own && m_remakeFrags)) {
    if (own && context == nullptr) {
      makeFragments(nullptr);
    } else {
      // With a current scale, or for a foreign list, the layout runs on copies of the renderer and
      // column data. The scale's placement and widths thus steer the layout without replacing the
      // object's own values.
      TextProps run = defaultRun(entityColor(), textHeight());
      QVMTextRendererData copy = m_renderer;
      copy.Height = textHeight();
      QVColumnsData columns = m_columns;
      if (context != nullptr) {
        copy.Location = context->location();
        copy.AttachPt = static_cast<std::uint8_t>(context->attachment());
        copy.XDir = context->direction();
        copy.RefRectHeight = context->definedHeight();
        copy.RefRectWidth = context->definedWidth();
        columns.ColumnType = context->columnType();
        columns.AutoHeight = context->columnAutoHeight();
        columns.NumColumns = context->columnCount();
        columns.FlowReversed = context->columnFlowReversed();
        columns.Gutter = context->columnGutter();
        columns.ColWidth = context->columnWidth();
      }
      // In columns the lines wrap at the width of one column, not at that of the whole frame.
      if (columns.ColumnType != QVDbMText::kNoColumns)
        copy.RefRectWidth = columns.ColWidth;
      drawHMText(nullptr, copy, &run, false, lines);
      calcLinesPositions(&copy, lines);
    }
  }

  QVGiTextStyle reference;
  if (const auto* record = textStyleId().openObject<QVDbTextStyleTableRecord>(QVDB::kForRead))
    giFromDbTextStyle(record, reference);
  // The caller's lines become the object's own layout, so a later setFragments is matched against
  // them.
  if (!own)
    m_lines = *lines;

  QVArray<QVArray<QVDbMTextFragment>> result;
  result.reserve(static_cast<unsigned>(m_lines.size()));
  // Points first at the text style and then into the runs of m_lines, so m_lines must not be
  // changed while the loop runs.
  const QVGiTextStyle* previous = &reference;
  bool firstWithText = true;
  for (const QVArray<TextProps>& line : m_lines) {
    QVArray<QVDbMTextFragment>& out = *result.append();
    for (unsigned i = 0; i < line.size(); ++i) {
      const TextProps& run = line[i];
      const bool last = i + 1 == line.size();
      const Pieces pieces = piecesOf(run, last);
      // An empty run is left before firstWithText and previous are touched, so it counts neither
      // as the start of the text nor as a change of font.
      if (!run.isStacked && pieces.count == 0)
        continue;
      QVDbMTextFragment fragment;
      fragment.text = pieces.text;
      fragment.location = run.position;
      fragment.textSize = run.style.textSize();
      fragment.widthFactor = run.style.xScale();
      fragment.obliqueAngle = run.style.obliquingAngle();
      fragment.colour = run.colour;
      if (run.style.isUnderlined())
        fragment.flags |= QVDbMTextFragment::kUnderlined;
      if (run.style.isOverlined())
        fragment.flags |= QVDbMTextFragment::kOverlined;
      fragment.bold = (run.style.ttfDescriptor().flags & kBoldBit) != 0;
      fragment.italic = (run.style.ttfDescriptor().flags & kItalicBit) != 0;
      fragment.fontName = run.style.fileName().c_str();
      fragment.bigFontName = run.style.bigFontFileName().c_str();
      if (run.indent.indentSet) {
        // The first line's indent is stored relative to the left one. A left indent of 2 with a
        // first line of -0.5 gives 1.5, while 1 with -3 would lie outside the frame and gives 0.
        fragment.firstLineIndent = std::max(0.0, run.indent.firstLineIndent + run.indent.leftIndent);
        fragment.paragraphIndent = std::max(0.0, run.indent.leftIndent);
      }
      fragment.paragraphAlignment = run.indent.paragraphAlignment;
      fragment.lineBreak = run.lineBreak || last;
      fragment.newParagraph = firstWithText || run.paragraphStart;
      firstWithText = false;
      // The previous run is compared before the text style. Where the text style has font A, runs
      // in A, B and A report same style, other style and back to text style.
      if (sameFont(run.style, *previous))
        fragment.changeStyle = QVDbMTextFragment::kSameStyle;
      else if (sameFont(run.style, reference))
        fragment.changeStyle = QVDbMTextFragment::kBackToTextStyle;
      else
        fragment.changeStyle = QVDbMTextFragment::kOtherStyle;
      previous = &run.style;

      if (!run.isStacked) {
        out.push_back(fragment);
        continue;
      }
      // The parts of a stack report no font change, yet previous already points at the stack's
      // style, so the next run is compared with the stack's font.
      fragment.changeStyle = QVDbMTextFragment::kSameStyle;
      // Only a horizontal or diagonal separator makes a fraction; a stack with another one sets
      // its parts without the fraction flag or the bar.
      const bool fraction =
          run.stacked.separator == StackedText::kHorizontal || run.stacked.separator == StackedText::kDiagonal;
      const std::uint8_t ofFraction = fraction ? QVDbMTextFragment::kFraction : 0;
      const QVGePoint3d upper = run.stacked.topPos(run.position);
      const QVGePoint3d lower = run.stacked.bottomPos(run.position);
      const bool both = pieces.count == 2;
      for (int k = 0; k < pieces.count; ++k) {
        QVDbMTextFragment part = fragment;
        switch (pieces.kinds[k]) {
          case Piece::Top:
            part.text = run.stacked.top;
            part.location = upper;
            part.flags |= QVDbMTextFragment::kStackTop | ofFraction;
            // A fraction's bar runs under its upper part: that is how a
            // fraction differs from one part set above the other.
            if (fraction)
              part.flags |= QVDbMTextFragment::kUnderlined;
            // Two parts share one place in the line. Only the lower one may then end the line and
            // only the upper one may begin the paragraph, otherwise either would be counted twice.
            if (both)
              part.lineBreak = false;
            break;
          case Piece::Bottom:
            part.text = run.stacked.bottom;
            part.location = lower;
            part.flags |= QVDbMTextFragment::kStackBottom | ofFraction;
            if (both)
              part.newParagraph = false;
            break;
          default:
            // An empty stack at the start of a paragraph still yields a fragment without text, so
            // the paragraph's start is not lost.
            part.text.clear();
            break;
        }
        out.push_back(part);
      }
    }
  }

  // The layout sets its runs along the world axes, so the fragments are turned about the text's
  // location unless the text's frame already agrees with the world's within the tolerance.
  if (!frameIsWorld(&m_renderer, kFrameAngle)) {
    const QVGeMatrix3d frame = frameTransform(m_renderer);
    for (QVArray<QVDbMTextFragment>& line : result)
      for (QVDbMTextFragment& fragment : line)
        fragment.location.transformBy(frame);
  }
  return result;
}

// Passes the object's own layout, so stale lines are laid out again before the pieces are read.
QVArray<QVArray<QVDbMTextFragment>> QVDbMTextImpl::getFragments() {
  return getFragment(nullptr, &m_renderer, false, &m_lines);
}

// Writes edited pieces back into the laid-out runs. The fragments must come in the order
// getFragments gives them. Surplus lines and pieces are ignored, while a shortage returns an error
// with no run changed. Only the text is taken over; m_renderer.Contents stays as it was.
QVDB::ErrorStatus QVDbMTextImpl::setFragments(std::vector<std::vector<QVDbMTextFragment>>& fragments) {
  // The pieces are checked against the layout before any text changes.
  if (fragments.size() < m_lines.size())
    return QVDB::eInvalidInput;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    size_t needed = 0;
    const QVArray<TextProps>& line = m_lines[i];
    for (unsigned j = 0; j < line.size(); ++j)
      needed += static_cast<size_t>(piecesOf(line[j], j + 1 == line.size()).count);
    if (fragments[i].size() < needed)
      return QVDB::eInvalidInput;
  }
  for (size_t i = 0; i < m_lines.size(); ++i) {
    QVArray<TextProps>& line = m_lines[i];
    // Counts through the fragments of one line across all its runs, since a run can take none, one
    // or two of them.
    size_t next = 0;
    for (unsigned j = 0; j < line.size(); ++j) {
      TextProps& run = line[j];
      // The pieces are fixed before the run is written. A top part set to an empty text therefore
      // does not make the bottom part lose its turn.
      const Pieces pieces = piecesOf(run, j + 1 == line.size());
      for (int k = 0; k < pieces.count; ++k) {
        const QVDB::String& text = fragments[i][next++].text;
        switch (pieces.kinds[k]) {
          case Piece::Whole:
            run.text = text;
            break;
          case Piece::Top:
            run.stacked.top = text;
            break;
          case Piece::Bottom:
            run.stacked.bottom = text;
            break;
          // The empty piece has used up its fragment by now, which keeps the following ones in
          // step, but there is no part of the run to hold its text.
          case Piece::Empty:
            break;
        }
      }
    }
  }
  return QVDB::eOk;
}

// Hands each piece to the callback in reading order. The callback gets the address of a local copy
// that lives only for that call, so it must copy what it wants to keep, and its changes do not
// reach the text.
void QVDbMTextImpl::explodeFragments(QVDbMTextEnum callback, void* data, QVGiWorldDraw*) {
  if (callback == nullptr || dynamic_cast<QVDbMText*>(publicObject()) == nullptr)
    return;
  constexpr std::uint8_t kCopiedFlags = QVDbMTextFragment::kStackTop | QVDbMTextFragment::kStackBottom |
                                        QVDbMTextFragment::kUnderlined | QVDbMTextFragment::kOverlined |
                                        QVDbMTextFragment::kFraction;
  const QVArray<QVArray<QVDbMTextFragment>> fragments = getFragments();
  for (const QVArray<QVDbMTextFragment>& line : fragments) {
    for (const QVDbMTextFragment& source : line) {
      // The copy is filled field by field, so indents and paragraph alignment, which are not among
      // them, stay at the defaults of a new fragment.
      QVDbMTextFragment fresh;
      fresh.location = source.location;
      fresh.text = source.text;
      fresh.bigFontName = source.bigFontName;
      fresh.textSize = source.textSize;
      fresh.widthFactor = source.widthFactor;
      fresh.obliqueAngle = source.obliqueAngle;
      fresh.colour = source.colour;
      fresh.flags = source.flags & kCopiedFlags;
      fresh.fontName = source.fontName;
      fresh.bold = source.bold;
      fresh.italic = source.italic;
      fresh.newParagraph = source.newParagraph;
      fresh.changeStyle = source.changeStyle;
      fresh.lineBreak = source.lineBreak;
      callback(&fresh, data);
    }
  }
}

// ============================================================ sizes and bounds

double QVDbMTextImpl::actualHeight(QVGiWorldDraw* draw) {
  if (const MTextContext* context = nonDefaultContext()) {
    // The scale's own size; the text's own fields stay the default scale's.
    QVMTextRendererData scaled = m_renderer;
    // Works on a copy of the renderer data, so asking for another scale's height does not disturb
    // the default scale's box.
    getAnnotativeTextParams(dynamic_cast<QVDbMText*>(publicObject()), *context, scaled, nullptr);
    return scaled.BoxHeight;
  }
  if (m_remakeFrags)
    makeFragments(draw);
  return m_renderer.BoxHeight;
}

double QVDbMTextImpl::actualWidth() {
  if (const MTextContext* context = nonDefaultContext()) {
    QVMTextRendererData scaled = m_renderer;
    getAnnotativeTextParams(dynamic_cast<QVDbMText*>(publicObject()), *context, scaled, nullptr);
    return scaled.BoxWidth;
  }
  // The box is a result of the layout, so a stale layout has to be made again before its width is
  // read.
  if (m_remakeFrags)
    makeFragments(nullptr);
  return m_renderer.BoxWidth;
}

bool QVDbMTextImpl::getAnnotativeTextParams(const QVDbMText* text, const MTextContext& context,
                                            QVMTextRendererData& out, QVArray<TextProps>*) {
  // Overwrites only what the scale holds. The text height stays as the caller passed it, and so
  // does the frame width unless a horizontal text has columns. The result is true in every case.
  out.Location = context.location();
  out.AttachPt = static_cast<std::uint8_t>(context.attachment());
  out.XDir = context.direction();
  out.BoxWidth = context.actualWidth();
  out.BoxHeight = context.actualHeight();
  contentsFromField(text, out);
  if (isVertical()) {
    out.Vertical = 1;
  } else {
    out.Vertical = 0;
    if (context.columnType() != QVDbMText::kNoColumns)
      out.RefRectWidth = context.columnWidth();
  }
  return true;
}

// Gives the corners of the unturned box as top left, top right, bottom left, bottom right. A 10 by
// 4 box attached at 5 and located at the origin has its left edge at -5 and its bottom at -2. An
// attachment outside 1 to 9 is treated as top left.
void QVDbMTextImpl::calcBoundingPoints(double width, double height, const QVMTextRendererData& data,
                                       QVGePoint3dArray& points) const {
  const double x = data.Location.x;
  const double y = data.Location.y;
  const double z = data.Location.z;
  const int a = data.AttachPt;
  double left = x;
  double bottom = y - height;
  if (a == 2 || a == 5 || a == 8)
    left = x - width / 2.0;
  else if (a == 3 || a == 6 || a == 9)
    left = x - width;
  if (a >= 4 && a <= 6)
    bottom = y - height / 2.0;
  else if (a >= 7 && a <= 9)
    bottom = y;
  const double right = left + width;
  const double top = bottom + height;
  points.resize(4);
  points[0].set(left, top, z);
  points[1].set(right, top, z);
  points[2].set(left, bottom, z);
  points[3].set(right, bottom, z);
}

void QVDbMTextImpl::getActualBoundingPoints(QVGePoint3dArray& points, double gapX, double gapY,
                                            const QVGePoint3d* extra) {
  const MTextContext* context = nonDefaultContext();
  if (context == nullptr && layoutStale())
    makeFragments(nullptr);
  const double w = m_renderer.BoxWidth;
  double h = m_renderer.BoxHeight;
  const int a = context != nullptr ? context->attachment() : m_renderer.AttachPt;
  // A text without a laid-out height still gets a box. The top row takes the full text height and
  // the middle row half of it, while the bottom row keeps no height.
  if (h <= 0.0) {
    if (a >= 1 && a <= 3)
      h = m_renderer.Height;
    else if (a >= 4 && a <= 6)
      h = m_renderer.Height / 2.0;
  }
  calcBoundingPoints(w, h, m_renderer, points);
  // The gaps are added before the box is turned, so they widen it along the text's own axes rather
  // than the world's.
  points[0] += QVGeVector3d(-gapX, gapY, 0.0);
  points[1] += QVGeVector3d(gapX, gapY, 0.0);
  points[2] += QVGeVector3d(-gapX, -gapY, 0.0);
  points[3] += QVGeVector3d(gapX, -gapY, 0.0);
  // The box turns with the text, about its normal through its location.
  const QVGeMatrix3d frame = frameTransform(m_renderer);
  for (unsigned i = 0; i < 4; ++i)
    points[i].transformBy(frame);
  if (extra == nullptr)
    return;
  // With an extra point the result is no longer the turned box but one along the world axes. It
  // encloses the four corners, the extra point and the text's location, and keeps the corner
  // order.
  QVGePoint3d low = m_renderer.Location;
  QVGePoint3d high = m_renderer.Location;
  const auto take = [&](const QVGePoint3d& p) {
    low.set(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
    high.set(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
  };
  for (unsigned i = 0; i < 4; ++i)
    take(points[i]);
  take(*extra);
  points[0].set(low.x, high.y, low.z);
  points[1].set(high.x, high.y, high.z);
  points[2].set(low.x, low.y, low.z);
  points[3].set(high.x, low.y, low.z);
}

// Lays the text out afresh into m_lines and gives one indent for each run, not one for each
// paragraph. A run without indents of its own gives a default entry, so the positions still match
// the runs.
void QVDbMTextImpl::getParagraphsIndent(QVArray<QVDbMTextIndent>& indents) {
  invalidate();
  // Laid out unstyled, but at the text's height, which the paragraph codes
  // measure their distances in; the text's own box stays as the last real
  // layout left it.
  QVMTextRendererData copy = m_renderer;
  TextProps plain;
  plain.style.setTextSize(m_renderer.Height);
  drawHMText(nullptr, copy, &plain, false, &m_lines);
  indents.clear();
  for (const QVArray<TextProps>& line : m_lines) {
    // An empty paragraph's line has no run, and no indent of its own: it
    // still takes its place, so the lines after it keep theirs.
    if (line.isEmpty())
      indents.push_back(QVDbMTextIndent());
    for (const TextProps& run : line) {
      QVDbMTextIndent indent;
      if (run.indent.indentSet) {
        indent.firstLineIndent = std::max(0.0, run.indent.firstLineIndent + run.indent.leftIndent);
        indent.paragraphIndent = std::max(0.0, run.indent.leftIndent);
      }
      indents.push_back(indent);
    }
  }
}

// ============================================================ dynamic columns

QVDB::String QVDbMTextImpl::decomposeMText(QVDbDatabase*, QVMTextRendererData& data, QVColumnsData& columns,
                                           QVDB::AcDbDwgVersion) {
  TextProps run = defaultRun(entityColor(), data.Height);
  MTextLines lines;
  drawHMText(nullptr, data, &run, false, &lines);
  // Dynamic columns with manual heights and no width would leave nothing to place the lines by, so
  // the text height serves as the width. The change is made in the caller's data.
  if (columns.ColumnType == QVDbMText::kDynamicColumns && !columns.AutoHeight &&
      std::fabs(columns.ColWidth) <= kNoSize)
    data.RefRectWidth = data.Height;
  calcLinesPositions(&data, &lines);
  const double checksum = QVCharMapper::getCheckSumUnicode(data.Contents);
  // Contents with the same checksum as at the last decomposition return the stored child text. The
  // checksum is renewed only past this point, together with the child content it stands for.
  if (std::fabs(checksum - data.ContentsChecksum) <= kChecksumTolerance && !columns.ChildContent.isEmpty())
    return columns.ChildContent[0];
  data.ContentsChecksum = checksum;
  columns.ChildContent.clear();
  QVDB::String result;
  // The text is joined in layout order from each run's measured text, with nothing put between
  // lines.
  for (const QVArray<TextProps>& line : lines)
    for (const TextProps& piece : line)
      result += piece.measuredText;
  // Without columns the child content stays empty, so the next call joins the text again even if
  // the contents are the same.
  if (!result.isEmpty() && columns.ColumnType != QVDbMText::kNoColumns)
    columns.ChildContent.push_back(result);
  return result;
}

void QVDbMTextImpl::multiColunmDataCorrect(QVDbDatabase* db) {
  if (m_columns.ColumnType != QVDbMText::kDynamicColumns || m_columns.AutoHeight ||
      isLeftAttachment(m_renderer.AttachPt))
    return;
  // The decomposition gets a copy of the columns, so the child content it writes there is dropped,
  // while its changes to m_renderer remain.
  QVColumnsData copy = m_columns;
  decomposeMText(db, m_renderer, copy, QVDB::kDHL_1032);
  // A negative column count is taken as zero. Heights beyond the count are cut off, but a shorter
  // list is not filled up.
  const int count = std::max(m_columns.NumColumns, 0);
  if (m_columns.ColHeight.size() > static_cast<unsigned>(count))
    m_columns.ColHeight.resize(static_cast<unsigned>(count));
}
