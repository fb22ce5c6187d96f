// The layout of a multi-line text: parse, measure, break against the
// defined width, size the box, place every run, draw.
#include "Text/DbMTextImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>

#include "SymbolTables/DbTextStyleTableRecordImpl.h"
#include "Text/DbFieldImpl.h"
#include "Text/MTextContext.h"
#include "Text/MTextLayout.h"
#include "Text/MTextParser.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

constexpr wchar_t kTextField[] = L"TEXT";
// Every line but the first adds this to the spacing factor.
constexpr double kLineGap = 0.67;
constexpr int kFieldCodeForLayout = QVDbField::kEvaluatedText | QVDbField::kAddMarkers;
// Both ends of a diagonal stack's slash, in text sizes above the run's position: at size 2 the
// line climbs from 0.5 to 3.5.
constexpr double kDiagonalLineStart = 0.25;
constexpr double kDiagonalLineEnd = 1.75;

bool startsWithBlank(const QVDB::String& text) { return !text.isEmpty() && (text[0] == L' ' || text[0] == L'\t'); }

bool hasTopPart(const TextProps& run) { return !run.stacked.top.isEmpty(); }
bool hasBottomPart(const TextProps& run) { return !run.stacked.bottom.isEmpty(); }

// A single part counts with its own box. With both, half of what the total leaves over the two
// boxes is added: boxes of 2 and 2 in a total of 5 give 4.5.
double stackHeight(const TextProps& run) {
  const StackedText& s = run.stacked;
  const bool top = hasTopPart(run);
  const bool bottom = hasBottomPart(run);
  if (top && !bottom)
    return s.topBoxHeight;
  if (bottom && !top)
    return s.bottomBoxHeight;
  return s.bottomBoxHeight + s.topBoxHeight + (s.totalHeight - s.bottomBoxHeight - s.topBoxHeight) / 2.0;
}

// Attachment points count row by row from 1 to 9, so 1, 4 and 7 are the left column (0), 2, 5 and
// 8 the centre (1), 3, 6 and 9 the right (2). Other values fall to the left.
int columnOf(int a) { return (a == 2 || a == 5 || a == 8) ? 1 : (a == 3 || a == 6 || a == 9) ? 2 : 0; }

// The height of a visual line: the text's height for an empty one.
double visualLineHeight(const TextProps* begin, const TextProps* end, double emptyHeight) {
  if (begin == end)
    return emptyHeight;
  double h = 0.0;
  calcLineHeight(begin, end, h);
  return h;
}

}  // namespace

// ============================================================ line rules

double runAdvance(const TextProps& run) { return run.isStacked ? run.stacked.maxBoxWidth : run.width; }

// Calls step once for each visual line, in order. A run flagged lineBreak closes its line and
// belongs to it, so runs A, B with a break, and C give the lines A B and C. An empty array still
// gives one call with an empty range, which lets blank lines take up height. The step may change
// runs but must not add or remove any, as the pointers would go stale.
void iterateOverLines(std::vector<QVArray<TextProps>>& lines,
                      const std::function<void(TextProps* arrayBegin, TextProps* lineBegin, TextProps* lineEnd)>& step) {
  for (QVArray<TextProps>& array : lines) {
    TextProps* const begin = array.begin();
    TextProps* const end = array.end();
    if (begin == end) {
      step(begin, begin, end);
      continue;
    }
    for (TextProps* start = begin; start != end;) {
      TextProps* stop = start;
      while (stop != end && !stop->lineBreak)
        ++stop;
      if (stop != end)
        ++stop;
      step(begin, start, stop);
      start = stop;
    }
  }
}

// The tallest run decides. Plain runs count with their text size, not with their measured box, so
// the letters used do not change it.
void calcLineHeight(const TextProps* begin, const TextProps* end, double& height) {
  height = 0.0;
  for (const TextProps* run = begin; run != end; ++run)
    height = std::max(height, run->isStacked ? stackHeight(*run) : run->style.textSize());
}

// Expects the position to stand at the line's bottom. In a line of height 10 a plain run with a
// box of 4 has a slack of 6: top alignment raises it by 6, middle by 3, others leave it.
void verticalAlignIntoLine(TextProps& run, double lineHeight) {
  const double d = lineHeight - (run.isStacked ? run.stacked.totalHeight : run.boxHeight);
  if (run.verticalAlignment == QVDbMTextFragmentData::kTop)
    run.position.y += d;
  else if (run.verticalAlignment == QVDbMTextFragmentData::kMiddle)
    run.position.y += d / 2.0;
}

TextIndent::Alignment mapMTxtAlignToTxtInd(QVDbMText::AttachmentPoint attachment) {
  switch (columnOf(attachment)) {
    case 1:
      return TextIndent::kAlignCentre;
    case 2:
      return TextIndent::kAlignRight;
    default:
      return TextIndent::kAlignLeft;
  }
}

// Gives the distance from the frame's left edge to the start of the line. A line of 4 in a width
// of 10 starts at 3 when centred and at 6 when right aligned; a line wider than the frame gets a
// negative offset there.
double indentAlign(int alignment, double width, double lineWidth, QVDbMText::AttachmentPoint attachment) {
  custom_assert(alignment != TextIndent::kDistributed, __FILE__, __LINE__, __func__,
                QVDB::DbMessages::kNeededToImplement);
  switch (alignment) {
    case TextIndent::kAlignLeft:
      return 0.0;
    case TextIndent::kAlignCentre:
      return width / 2.0 - lineWidth / 2.0;
    case TextIndent::kAlignRight:
      return width - lineWidth;
    // Alignment zero and justified text follow the column of the attachment point; the words are
    // not spread.
    case 0:
    case TextIndent::kJustified:
      if (columnOf(attachment) == 1)
        return width / 2.0 - lineWidth / 2.0;
      return columnOf(attachment) == 2 ? width - lineWidth : 0.0;
    default:
      return 0.0;
  }
}

// Adds one offset to the whole line, so it must run once per layout, after the runs have been
// placed side by side.
void alignPosLine(TextProps* begin, TextProps* end, int alignment, double width,
                  QVDbMText::AttachmentPoint attachment) {
  double lineWidth = 0.0;
  for (const TextProps* run = begin; run != end; ++run)
    lineWidth += run->width;
  const double offset = indentAlign(alignment, width, lineWidth, attachment);
  for (TextProps* run = begin; run != end; ++run)
    run->position.x += offset;
}

// ============================================================ the pipeline

void QVDbMTextImpl::refreshStyleValue() {
  const auto* record = textStyleId().openObject<QVDbTextStyleTableRecord>(QVDB::kForRead);
  if (record == nullptr)
    return;
  const auto value = static_cast<std::int32_t>(QVDbTextStyleTableRecordImpl::getImpl(record)->changeCount());
  if (value != m_styleValue)
    m_styleValue = value;
}

TextProps QVDbMTextImpl::defaultRun(const QVCmEntityColor& color, double height) const {
  TextProps run;
  if (const auto* record = textStyleId().openObject<QVDbTextStyleTableRecord>(QVDB::kForRead))
    giFromDbTextStyle(record, run.style);
  // These setters come after the style record has been read, so that its flags and its text size
  // give way to the values set here.
  run.style.setUpsideDown(false);
  run.style.setBackward(false);
  // Vertical flows are laid out as horizontal text, so that they show.
  run.style.setVertical(false);
  run.colour = color;
  run.style.setTextSize(height);
  return run;
}

// Overwrites only the data it is given. drawMText passes a copy, so the contents in m_renderer
// stay as they were.
void QVDbMTextImpl::contentsFromField(const QVDbObject* owner, QVMTextRendererData& data) const {
  if (owner == nullptr || !owner->hasFields())
    return;
  const QVDbField* field = owner->getField(QVDB::String(kTextField), QVDB::kForRead);
  if (field == nullptr)
    return;
  const QVDbKeptFieldFormatting kept(field);
  data.Contents = field->getFieldCode(static_cast<QVDbField::FieldCodeFlag>(kFieldCodeForLayout));
  data.ContentsFromField = 1;
}

void QVDbMTextImpl::makeFragments(QVGiWorldDraw* draw) {
  refreshStyleValue();
  if (draw != nullptr) {
    // drawMText takes the base colour from the traits whenever there is a draw object, so the
    // entity's colour has to be set first.
    draw->subEntityTraits().setTrueColor(entityColor());
    drawMText(draw, publicObject(), false);
    return;
  }
  // Without a draw object the runs take the entity's own colour.
  drawMText(nullptr, publicObject(), false);
}

void QVDbMTextImpl::clearCache() {}

// Runs the whole layout on each call, even if m_lines is already filled. Parsing and breaking work
// on a copy of the renderer data, which takes the field text and the column width; the measured
// extents then go to m_renderer, from which the lines get their positions. Nothing is drawn unless
// drawIt is set and a draw object is given.
void QVDbMTextImpl::drawMText(QVGiWorldDraw* draw, const QVDbObject* owner, bool drawIt) {
  refreshStyleValue();
  const QVCmEntityColor color = draw != nullptr ? draw->subEntityTraits().trueColor() : entityColor();
  TextProps run = defaultRun(color, m_renderer.Height);
  QVMTextRendererData copy = m_renderer;
  contentsFromField(owner, copy);
  m_renderer.Vertical = isVertical() ? 1 : 0;
  if (m_columns.ColumnType != QVDbMText::kNoColumns)
    copy.RefRectWidth = m_columns.ColWidth;
  drawHMText(nullptr, copy, &run, false, &m_lines);
  // A layout made to draw the text places the lines by the extents it
  // measured but files none of them: drawing a drawing changes nothing a
  // save writes. The size queries lay the text out for their answers.
  const double storedHeight = m_renderer.BoxHeight;
  const double storedWidth = m_renderer.BoxWidth;
  // calcLinesPositions reads these extents, so they have to be set before it runs: the height
  // places middle and bottom attachments, and the width stands in for a defined width of zero.
  m_renderer.BoxHeight = copy.BoxHeight;
  m_renderer.BoxWidth = copy.BoxWidth;
  m_renderer.Descent = copy.Descent;
  calcLinesPositions(&m_renderer, &m_lines);
  // Copied before the stored extents return, so the drawing works with the measured box.
  QVMTextRendererData drawn = m_renderer;
  if (drawIt) {
    // Put back before any drawing starts, so an exception from drawFragments cannot leave the
    // measured extents behind.
    m_renderer.BoxHeight = storedHeight;
    m_renderer.BoxWidth = storedWidth;
  } else {
    m_remakeFrags = false;
  }
  if (!drawIt || draw == nullptr)
    return;
  if (m_drawFramed) {
    // The text's frame is pushed as a model transform: the runs are drawn
    // in the plane of the world's axes.
    drawn.XDir = QVGeVector3d(1.0, 0.0, 0.0);
    drawn.TextNormal = QVGeVector3d(0.0, 0.0, 1.0);
  }
  for (QVArray<TextProps>& line : m_lines)
    drawFragments(draw->geometry(), draw, &drawn, &line);
}

void QVDbMTextImpl::drawHMText(QVGiWorldDraw*, QVMTextRendererData& data, TextProps* defaults, bool,
                               MTextLines* lines) {
  MTextParser parser(data.Contents);
  MTextParser::Stack stack;
  TextProps base(*defaults);
  base.noWrap = data.RefRectWidth <= 0.0;
  stack.push(std::move(base));
  parser.parse(stack);
  *lines = std::move(parser.lines);
  updateBreakLines(data, defaults, lines);
}

void QVDbMTextImpl::drawMultiColumnsHMText(QVGiWorldDraw* draw, QVMTextRendererData& data, QVColumnsData& columns,
                                           TextProps* defaults, MTextLines* lines) {
  data.RefRectWidth = columns.ColWidth;
  drawHMText(draw, data, defaults, false, lines);
}

// Measures the runs of each array from left to right and decides, at a run that starts with a
// blank, whether to break before it or join it to the run before. With a width of 10 and runs of
// 4, 5 and 3, the last two led by a space, the second makes 9 and is joined; the third makes 12,
// so the line breaks and the count starts again at 3. Without a blank there is no wrapping, and a
// long word runs past the width.
void QVDbMTextImpl::updateBreakLines(QVMTextRendererData& data, TextProps* defaults, MTextLines* lines) {
  QVDbDatabase* db = database();
  const bool wraps = data.RefRectWidth > 0.0;
  for (QVArray<TextProps>& array : *lines) {
    // Runs are moved into a new array, so that removing and merging stay
    // linear in the runs.
    QVArray<TextProps> kept;
    kept.reserve(array.size());
    double accumulated = 0.0;
    for (TextProps& run : array) {
      double w = 0.0;
      if (run.style.textSize() > 0.0) {
        run.calculateSize(db, true);
        w = runAdvance(run);
        // A run without any advance is dropped, unless it carries a line break, which would be
        // lost with it. Runs with a text size of zero skip this test and are kept.
        if (w <= 0.0 && !run.lineBreak)
          continue;
      }
      accumulated += w;
      if (!kept.isEmpty()) {
        TextProps& previous = kept.last();
        if (!previous.lineBreak && !previous.isStacked && startsWithBlank(run.text)) {
          // A text without a defined width does not wrap at all.
          if (wraps && run.width != 0.0 && accumulated > data.RefRectWidth) {
            previous.lineBreak = true;
            const double measured = run.width;
            // The space at which the line breaks vanishes, so the new line starts flush; a tab
            // stays.
            if (run.text[0] == L' ')
              run.text = run.text.substr(1);
            accumulated = measured;
          } else if (previous.style == run.style && previous.colour == run.colour &&
                     previous.verticalAlignment == run.verticalAlignment) {
            // Runs of another colour or alignment keep their own.
            previous.width += run.width;
            previous.ascender = std::max(previous.ascender, run.ascender);
            previous.descender = std::min(previous.descender, run.descender);
            previous.text += run.text;
            continue;
          }
        }
      }
      kept.push_back(std::move(run));
    }
    array = std::move(kept);
  }
  updateBoundaryBox(data, defaults, lines);
}

void QVDbMTextImpl::updateBoundaryBox(QVMTextRendererData& data, TextProps*, MTextLines* lines) {
  data.BoxHeight = 0.0;
  data.BoxWidth = 0.0;
  data.Descent = 0.0;
  const MTextContext* context = nonDefaultContext();
  const auto attachment =
      static_cast<QVDbMText::AttachmentPoint>(context != nullptr ? context->attachment() : data.AttachPt);
  const QVArray<TextProps>* lastArray = lines->empty() ? nullptr : &lines->back();
  double left = data.RefRectWidth;
  double right = 0.0;
  bool first = true;
  bool any = false;
  iterateOverLines(*lines, [&](TextProps* arrayBegin, TextProps* begin, TextProps* end) {
    any = true;
    const double h = visualLineHeight(begin, end, data.Height);
    // The first line counts with its plain height, later ones with the gap as well. Three lines of
    // height 10 at a spacing factor of 1 give 10 + 16.7 + 16.7 = 43.4, before the descent.
    // calcLinesPositions steps down by the same formula, and the two must stay alike or the lines
    // leave their box.
    data.BoxHeight += first ? h : h * (data.LineSpacingFactor + kLineGap);
    first = false;
    // Only the last visual line adds its descent; a line broken earlier in the last array ends
    // before the array does. A lowest descender of -2 adds 2 to the height.
    if (lastArray != nullptr && end == lastArray->end() && arrayBegin == lastArray->begin()) {
      double lowest = 0.0;
      for (const TextProps* run = begin; run != end; ++run)
        lowest = std::min(lowest, run->descender);
      data.BoxHeight += -lowest;
      data.Descent = -lowest;
    }
    double s = 0.0;
    for (const TextProps* run = begin; run != end; ++run)
      s += runAdvance(*run);
    // Read from the first run of the array, so the wrapped lines of a paragraph share one
    // alignment.
    int alignment = arrayBegin != end ? arrayBegin->indent.paragraphAlignment : 0;
    if (alignment == 0 || alignment == TextIndent::kJustified)
      alignment = mapMTxtAlignToTxtInd(attachment);
    const double w = data.RefRectWidth;
    switch (alignment) {
      case TextIndent::kAlignLeft:
        left = std::min(left, 0.0);
        right = std::max(right, s);
        break;
      // With a width of 10, a centred line of 4 reaches from 3 to 7 and one of 14 from -2 to 12.
      case TextIndent::kAlignCentre:
        left = std::min(left, w / 2.0 - s / 2.0);
        right = std::max(right, w / 2.0 + s / 2.0);
        break;
      case TextIndent::kAlignRight:
        left = std::min(left, w - s);
        right = std::max(right, w);
        break;
      case TextIndent::kDistributed:
        break;
      default:
        left = 0.0;
        break;
    }
  });
  data.BoxWidth = any ? right - left : 0.0;
}

void QVDbMTextImpl::calcLinesPositions(QVMTextRendererData* data, MTextLines* lines) {
  QVDbDatabase* db = database();
  const double w = data->RefRectWidth == 0.0 ? data->BoxWidth : data->RefRectWidth;
  const double frameHeight = data->BoxHeight;
  const MTextContext* context = nonDefaultContext();
  const int a = context != nullptr ? context->attachment() : data->AttachPt;
  const auto attachment = static_cast<QVDbMText::AttachmentPoint>(a);
  const bool top = a >= 1 && a <= 3;
  const bool known = a >= 1 && a <= 9;
  // How far the attachment point lies from the frame's top left corner; the runs are moved back by
  // it. For attachment 5 and a frame of 10 by 6, dx is 5 and dy is -3, so they go 5 left and 3 up.
  // An unknown attachment moves nothing.
  const double dx = known ? (columnOf(a) == 1 ? w / 2.0 : columnOf(a) == 2 ? w : 0.0) : 0.0;
  const double dy = !known || top ? 0.0 : (a <= 6 ? -frameHeight / 2.0 : -frameHeight);
  double y = data->Location.y;
  const double x0 = data->Location.x;
  // The runs stand at the text's elevation, in the plane through its
  // location.
  const double z = data->Location.z;
  // Cleared so that the first run with text can set it anew; a pass sets it at most once, for top
  // attachments.
  data->clearFirstLineTop();
  bool first = true;
  iterateOverLines(*lines, [&](TextProps* arrayBegin, TextProps* begin, TextProps* end) {
    // Runs the breaking measured and left as they were keep their sizes;
    // merged and shortened ones are measured again.
    for (TextProps* run = begin; run != end; ++run)
      if (run->isStacked || run->measuredText != run->text || run->text.isEmpty())
        run->calculateSize(db, true);
    const double h = visualLineHeight(begin, end, data->Height);
    // y goes down before the runs are placed, so it is the bottom of this line, not its top.
    y -= first ? h : h * (data->LineSpacingFactor + kLineGap);
    first = false;
    double x = x0;
    for (TextProps* run = begin; run != end; ++run) {
      run->position.set(x, y, z);
      verticalAlignIntoLine(*run, h);
      if (known) {
        run->position.x -= dx;
        run->position.y -= dy;
      }
      x += run->width;
      if (!data->isFirstLineTopSet() && !run->text.isEmpty() && top)
        data->FirstLineTop.set(data->Location.x, run->position.y + h, z);
    }
    const int alignment = arrayBegin != end ? arrayBegin->indent.paragraphAlignment : 0;
    // Comes last because it needs the width of the complete line.
    alignPosLine(begin, end, alignment, w, attachment);
  });
  // The run positions stay as placed above; only this point is carried into the text's own frame.
  if (data->isFirstLineTopSet() && !frameIsWorld(data, kFrameAngle))
    data->FirstLineTop.transformBy(frameTransform(*data));
}

void QVDbMTextImpl::drawFragments(QVGiGeometry& geometry, QVGiWorldDraw* draw, QVMTextRendererData* data,
                                  QVArray<TextProps>* line) const {
  QVDbDatabase* db = database();
  for (const TextProps& run : *line) {
    draw->subEntityTraits().setTrueColor(run.colour);
    if (!run.isStacked) {
      geometry.text(run.position, data->TextNormal, data->XDir, run.text.c_str(), static_cast<int>(run.text.length()),
                    false, &run.style);
      continue;
    }
    TextProps stack(run);
    stack.calculateSize(db, true);
    const StackedText& s = stack.stacked;
    const QVGePoint3d& p = stack.position;
    const QVGePoint3d upper = s.topPos(p);
    const QVGePoint3d lower = s.bottomPos(p);
    const auto part = [&](const QVGePoint3d& at, const QVDB::String& text) {
      geometry.text(at, data->TextNormal, data->XDir, text.c_str(), static_cast<int>(text.length()), false,
                    &stack.style);
    };
    if (s.separator == StackedText::kHorizontal) {
      part(lower, s.bottom);
      part(upper, s.top);
      const QVGePoint3d bar[2] = {QVGePoint3d(p.x, p.y + s.bottomBoxHeight, p.z),
                                  QVGePoint3d(p.x + s.maxBoxWidth, p.y + s.bottomBoxHeight, p.z)};
      geometry.worldLine(bar);
    } else if (s.separator == StackedText::kDiagonal) {
      part(upper, s.top);
      part(lower, s.bottom);
      const double t = stack.style.textSize();
      // The slash is centred between the end of the top part and the start of the bottom part:
      // widths of 3 and 4 in 8 put it at (3 + 8 - 4) / 2 = 3.5.
      const double c = p.x + (s.topBoxWidth + s.maxBoxWidth - s.bottomBoxWidth) / 2.0;
      const QVGePoint3d slash[2] = {QVGePoint3d(c - t / 2.0, p.y + kDiagonalLineStart * t, p.z),
                                    QVGePoint3d(c + t / 2.0, p.y + kDiagonalLineEnd * t, p.z)};
      geometry.worldLine(slash);
    } else if (s.separator == StackedText::kTolerance) {
      part(p, s.bottom);
      part(upper, s.top);
    } else {
      throw std::logic_error(QVDB::DbMessages::kUnknownStackSeparator);
    }
  }
}

void QVDbMTextImpl::drawBackground(QVGiGeometry&, QVGiWorldDraw*, const QVBackgroundData&, const QVMTextRendererData&,
                                   const QVColumnsData&) {}

namespace {

// Repeats the first corner to close the rectangle, which lies in the plane z = 0.
void outline(QVGiWorldDraw* draw, double x0, double y0, double x1, double y1) {
  const QVGePoint3d corners[5] = {QVGePoint3d(x0, y0, 0.0), QVGePoint3d(x1, y0, 0.0), QVGePoint3d(x1, y1, 0.0),
                                  QVGePoint3d(x0, y1, 0.0), QVGePoint3d(x0, y0, 0.0)};
  const QVGeVector3d normal(0.0, 0.0, 1.0);
  draw->geometry().polyline(5, corners, &normal, -1);
}

}  // namespace

void QVDbMTextImpl::drawBoundingBoxes(QVGiWorldDraw* draw, QVMTextRendererData*, MTextLines* lines) {
  for (QVArray<TextProps>& line : *lines)
    for (const TextProps& run : line)
      outline(draw, run.position.x, run.position.y, run.position.x + run.width, run.position.y + run.boxHeight);
}

void QVDbMTextImpl::drawMTextBoxes(QVGiWorldDraw* draw, QVMTextRendererData* data, MTextLines* lines) {
  bool found = false;
  double x = 0.0;
  double y = 0.0;
  const auto take = [&](const TextProps& run) {
    const double rx = run.position.x;
    const double ry = run.position.y + run.descender;
    // The first run taken sets the corner outright, otherwise the starting zero would win over
    // positive coordinates.
    x = found ? std::min(x, rx) : rx;
    y = found ? std::min(y, ry) : ry;
    found = true;
  };
  for (const QVArray<TextProps>& line : *lines) {
    if (line.isEmpty())
      continue;
    take(line[0]);
    for (unsigned i = 0; i + 1 < line.size(); ++i)
      if (line[i].lineBreak) {
        take(line[i + 1]);
        break;
      }
  }
  outline(draw, x, y, x + data->BoxWidth, y + data->BoxHeight);
}
