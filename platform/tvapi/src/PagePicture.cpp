// The print view's drawing of each object kind: curves and point symbols,
// texts laid out by the host's text metric, dimensions with their lines,
// arrows and values, colourings and hatches filled and lined inside their
// boundaries, rasters, tables, tolerance frames, leaders and multilines.
#include "PagePicture.h"

#include "Application.h"
#include "DimensionLayout.h"
#include "Model.h"
#include "TextMetric.h"

#include <tarven/MdGeoMultiline.h>
#include <tarven/MdRaster.h>
#include <tvapi/Objects2D.h>

#include <gmk/GkArc.h>
#include <gmk/GkContour.h>
#include <gmk/GkLine.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

namespace tvhost::model {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Points a curve is stepped into at most; a longer curve is sampled evenly.
constexpr int kMostSteps = 4096;
// Hatch lines one hatch draws at most; a finer hatch is drawn wider apart.
constexpr int kMostHatchLines = 2000;
// Half the side of a point's symbol, millimetres.
constexpr double kSymbolHalf = 1.0;
constexpr wchar_t kFont[] = L"Tarven Sans";

// A switch of a record, kept as a truth value or as a number.
bool flagOf(const Record& r, std::string_view name, bool absent = false) {
  // The field's declared kind picks the accessor, since the same switch may be a Bool in one
  // record type and a number in another. A type without the field gives `absent`.
  const int at = r.type().find(name);
  if (at < 0)
    return absent;
  return r.type().properties()[std::size_t(at)].kind == Kind::Bool ? r.boolean(name, absent)
                                                                    : r.integer(name, absent ? 1 : 0) != 0;
}

std::vector<GkCartPoint> pairsOf(const std::vector<double>& values) {
  std::vector<GkCartPoint> points;
  // An odd value at the end has no partner and is dropped: {1, 2, 3} gives the one point (1, 2).
  for (std::size_t i = 0; i + 1 < values.size(); i += 2)
    points.emplace_back(values[i], values[i + 1]);
  return points;
}

GkVector along(double angle) { return GkVector(std::cos(angle), std::sin(angle)); }

// The curve as points at the sag.
std::vector<GkCartPoint> stepped(const GkCurve& curve, double sag) {
  std::vector<GkCartPoint> points;
  const double t0 = curve.GetTMin(), t1 = curve.GetTMax();
  // An unbounded curve gives no points at all, and addCurve then draws nothing for it.
  if (!std::isfinite(t0) || !std::isfinite(t1))
    return points;
  double t = t0;
  points.push_back(curve.PointOn(t));
  while (t < t1 && int(points.size()) <= kMostSteps) {
    double next = curve.Step(t, sag);
    // A step that does not advance, or is not a number, jumps to the end of the curve. Without
    // this the loop would repeat the same point until the cap.
    if (!(next > t) || !std::isfinite(next))
      next = t1;
    // Clamping makes the last point fall exactly on the curve's end, so closed curves close.
    t = std::min(next, t1);
    points.push_back(curve.PointOn(t));
  }
  // Still short of the end means the cap was reached. The points so far cover only the start of
  // the curve, so they are thrown away and the whole range is sampled again in 4096 equal steps,
  // at the price of a coarser sag.
  if (t < t1) {
    points.clear();
    for (int i = 0; i <= kMostSteps; ++i)
      points.push_back(curve.PointOn(t0 + (t1 - t0) * i / kMostSteps));
  }
  return points;
}

// The kernel curve of a plain drawn record, null for other kinds.
std::unique_ptr<GkCurve> curveOfRecord(const Record& r) {
  if (isType(r, "LineSegment"))
    return std::make_unique<GkLineSegment>(GkCartPoint(r.real("x1"), r.real("y1")),
                                           GkCartPoint(r.real("x2"), r.real("y2")));
  if (isType(r, "Circle"))
    return std::make_unique<GkArc>(GkCartPoint(r.real("xc"), r.real("yc")), r.real("radius"));
  if (isType(r, "Arc")) {
    const GkCartPoint centre(r.real("xc"), r.real("yc"));
    // The record keeps degrees, the kernel takes radians. The end points are computed from the
    // angles because Init wants points; if it refuses them, the null result makes addPicture draw
    // nothing.
    const double a1 = r.real("angle1") * Math::DEGRAD, a2 = r.real("angle2") * Math::DEGRAD;
    auto arc = std::make_unique<GkArc>();
    if (!arc->Init(centre, r.real("radius"), centre + along(a1) * r.real("radius"),
                   centre + along(a2) * r.real("radius"), flagOf(r, "direction")))
      return nullptr;
    return arc;
  }
  if (isType(r, "Curve"))
    return curveOf(r.text("curve"));
  return nullptr;
}

void addCurve(const GkCurve& curve, double sag, Picture& out) {
  std::vector<GkCartPoint> points = stepped(curve, sag);
  // A curve of no length yields one point; doubling it keeps the rule that a line in the picture
  // has at least two.
  if (points.size() == 1)
    points.push_back(points.front());
  if (!points.empty())
    out.lines.push_back(std::move(points));
}

void addSegment(const GkCartPoint& a, const GkCartPoint& b, Picture& out) { out.lines.push_back({a, b}); }

void addCircle(const GkCartPoint& c, double r, double sag, Picture& out) { addCurve(GkArc(c, r), sag, out); }

// Tarven's point symbols, as the host breaks them down.
void addSymbol(int style, const GkCartPoint& p, double sag, Picture& out) {
  const double h = kSymbolHalf;
  const GkVector dx(h, 0), dy(0, h);
  // Symbols share their strokes: an asterisk is the plus and the cross together, a struck square
  // is the square and the cross, and tvPlusPointTwo is the plus inside the circle. A style may
  // therefore pass several of the tests below.
  const bool plus = style == tvapi::tvPlusPoint || style == tvapi::tvAsteriskPoint || style == tvapi::tvPlusPointTwo;
  const bool cross = style == tvapi::tvXPoint || style == tvapi::tvAsteriskPoint ||
                     style == tvapi::tvStrikeSquarePoint;
  const bool square = style == tvapi::tvSquarePoint || style == tvapi::tvStrikeSquarePoint;
  if (plus) {
    addSegment(p - dx, p + dx, out);
    addSegment(p - dy, p + dy, out);
  }
  if (cross) {
    addSegment(p - dx - dy, p + dx + dy, out);
    addSegment(p - dx + dy, p + dx - dy, out);
  }
  if (square)
    out.lines.push_back({p - dx - dy, p + dx - dy, p + dx + dy, p - dx + dy, p - dx - dy});
  if (style == tvapi::tvTrianglePoint)
    out.lines.push_back({p - dx - dy, p + dx - dy, p + dy, p - dx - dy});
  if (style == tvapi::tvCirclePoint || style == tvapi::tvPlusPointTwo)
    addCircle(p, h, sag, out);
  // The dot is a small circle, of radius 0.25 mm with the present half side of 1.
  if (style == tvapi::tvDotPoint)
    addCircle(p, h / 4, sag, out);
  // A style with no symbol of its own becomes a line of no length, so the point still counts in
  // Picture::Extent(). A style added above has to be excluded here too.
  if (!plus && !cross && !square && style != tvapi::tvTrianglePoint && style != tvapi::tvCirclePoint &&
      style != tvapi::tvPlusPointTwo && style != tvapi::tvDotPoint)
    out.lines.push_back({p, p});
}

// ------------------------------------------------------------------- texts

// Characters of one font on a row.
struct Run {
  std::wstring chars;
  std::wstring font = kFont;
  double height = 3.5;
  double widthFactor = 1;
  bool italic = false;
  bool bold = false;
  // Its item's kind: the parts of a fraction or of deviations stand one
  // above the other.
  int kind = 0;
};
using Row = std::vector<Run>;

double rowWidth(const Row& row) {
  double width = 0;
  for (const Run& run : row)
    width += metric::textWidth(run.chars, run.height, run.widthFactor);
  return width;
}

// Runs without characters do not count, and a row with none takes the fallback, so an empty row
// still has a height to space by.
double rowHeight(const Row& row, double fallback) {
  double height = 0;
  for (const Run& run : row)
    if (!run.chars.empty())
      height = std::max(height, run.height);
  return height > 0 ? height : fallback;
}

// The rows of one text line: its items, a new row where an item says so;
// a line of a string alone (a table's) in the given font.
std::vector<Row> rowsOfLine(const Record& line, const PageIndex& index, const Run& plain) {
  // There is one row from the start, so the result is never empty. A line without characters gives
  // one empty row, which takes up its step in a drawing text; tables and leaders drop such rows
  // themselves.
  std::vector<Row> rows(1);
  for (const Record* item : index.itemsOf(line)) {
    // A break on an empty row is ignored, so a first item marked as a new line does not leave a
    // blank row above it.
    if (flagOf(*item, "newLine") && !rows.back().empty())
      rows.emplace_back();
    Run run;
    run.chars = item->text("chars");
    run.font = item->text("fontName").empty() ? plain.font : item->text("fontName");
    run.height = item->real("height", plain.height);
    // Written as a negated test so that a height that is not a number is replaced as well as zero
    // and negative ones. The width factor is treated the same way.
    if (!(run.height > 0))
      run.height = plain.height;
    run.widthFactor = item->real("widthFactor", 1);
    if (!(run.widthFactor > 0))
      run.widthFactor = 1;
    run.italic = flagOf(*item, "italic");
    run.bold = flagOf(*item, "bold");
    run.kind = int(item->integer("type"));
    // An item without characters adds no run, but its row break above has already been made.
    if (!run.chars.empty())
      rows.back().push_back(run);
  }
  // The line's own string is used only when it has no items at all; items that are merely empty do
  // not bring it back.
  if (index.itemsOf(line).empty()) {
    Run run = plain;
    // The two kinds of line record name their string differently, so the field is looked up in the
    // type first.
    run.chars = line.text(line.type().find("string") >= 0 ? "string" : "text");
    if (!run.chars.empty())
      rows.back().push_back(run);
  }
  return rows;
}

// A row's runs on the base line from `origin`, characters one after the
// other by the host's text metric.
void addRow(const Row& row, const GkCartPoint& origin, double angle, std::vector<PictureText>& out) {
  // The runs are placed along this axis by the widths of those before them. Within a run the
  // offsets count from the run's own origin: three characters 2 wide each get offsets 0, 2 and 4,
  // the run's width is 6, and the next run starts 6 further on.
  const GkVector axis = along(angle);
  double x = 0;
  for (const Run& run : row) {
    PictureText text;
    text.origin = origin + axis * x;
    text.angle = angle;
    text.height = run.height;
    text.widthFactor = run.widthFactor;
    text.italic = run.italic;
    text.bold = run.bold;
    text.font = run.font;
    double offset = 0;
    for (wchar_t c : run.chars) {
      text.chars += c;
      text.offsets.push_back(offset);
      // Each character is measured alone, so the offsets and the run's total width come from the
      // same sums and cannot disagree.
      offset += metric::textWidth(std::wstring(1, c), run.height, run.widthFactor);
    }
    text.width = offset;
    x += offset;
    out.push_back(std::move(text));
  }
}

void addRow(const Row& row, const GkCartPoint& origin, double angle, Picture& out) {
  addRow(row, origin, angle, out.texts);
}

// A row of a drawing text with the alignment of the line it is of.
struct TextRow {
  Row row;
  int align = tvapi::tvAlignDefault;
};

// The rows of a drawing text: its own string's, then its lines'.
std::vector<TextRow> rowsOfText(const Record& r, const PageIndex& index, const Run& plain) {
  std::vector<TextRow> rows;
  // The record's own string makes a single row with the default alignment, so linePlace() leaves
  // it to the text's allocation.
  const std::wstring own = r.text("text");
  if (!own.empty()) {
    Run run = plain;
    run.chars = own;
    rows.push_back({{run}});
  }
  for (const Record* line : index.linesOf(r)) {
    const int align = int(line->integer("align", tvapi::tvAlignDefault));
    for (Row& row : rowsOfLine(*line, index, plain))
      rows.push_back({std::move(row), align});
  }
  return rows;
}

// The characters of a run the layout placed.
Run runOf(const dimension::Run& laid) {
  // The kind is left behind: the layout has already placed the parts of a stack by it, and
  // addRow() only needs the characters and their font.
  Run run;
  run.chars = laid.chars;
  run.font = laid.font;
  run.height = laid.height;
  run.widthFactor = laid.widthFactor;
  run.italic = laid.italic;
  run.bold = laid.bold;
  return run;
}

Row rowOf(const dimension::Piece& piece) {
  Row row;
  for (const dimension::Run& run : piece.runs)
    row.push_back(runOf(run));
  return row;
}

// A drawing text's row as the host lays it out: its stacks one part above
// the other, a fraction's bar between them.
dimension::RowLayout laidOut(const Row& row, double fallback) {
  // The kind goes along here, unlike in runOf(), because layTextRow needs it to tell stacked parts
  // from plain characters.
  std::vector<dimension::Run> runs;
  for (const Run& run : row) {
    dimension::Run laid;
    laid.chars = run.chars;
    laid.font = run.font;
    laid.height = run.height;
    laid.widthFactor = run.widthFactor;
    laid.italic = run.italic;
    laid.bold = run.bold;
    laid.kind = run.kind;
    runs.push_back(std::move(laid));
  }
  return dimension::layTextRow(runs, fallback);
}

Run plainRunOf(const Record& r, const PageIndex& index) {
  Run plain;
  const auto [font, height] = index.fontOf(int(r.integer("style")));
  plain.font = font;
  // The record's own height goes before the style's, but only if it is positive.
  plain.height = r.real("height", height) > 0 ? r.real("height", height) : height;
  return plain;
}

double frameWidthOf(const Record& r, const std::vector<TextRow>& rows, double fallback) {
  // A positive width stored in the record is taken as it is. Otherwise the widest row decides,
  // measured after layout, because stacked parts do not stand one after the other and adding up
  // their runs would give too much.
  if (const double own = r.real("width"); own > 0 && std::isfinite(own))
    return own;
  double widest = 0;
  for (const TextRow& row : rows)
    widest = std::max(widest, laidOut(row.row, fallback).width);
  return widest;
}

void addDrawingText(const Record& r, const PageIndex& index, Picture& out) {
  const double angle = r.real("angle") * Math::DEGRAD;
  // At angle 0 this points down the sheet. All offsets between rows follow the turned axes, so the
  // block of rows turns as one about the text's point.
  const GkVector down = -along(angle).Perpendicular();
  const Run plain = plainRunOf(r, index);
  const std::vector<TextRow> rows = rowsOfText(r, index, plain);
  // The text's own line step when it has one, else one and a half heights.
  const double step = r.real("lineStep");
  const GkCartPoint origin(r.real("x"), r.real("y"));
  const int allocation = int(r.integer("allocation"));
  const double frame = frameWidthOf(r, rows, plain.height);
  const GkVector u = along(angle), v = -down;
  double below = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The step is taken before every row but the first, whose base line passes through the text's
    // point. Without a step of its own, a text 3.5 high has its second row 5.25 lower. The row
    // being entered gives the height, not the one above it.
    if (i > 0)
      below += step > 0 ? step : 1.5 * rowHeight(rows[i].row, plain.height);
    const LinePlace place = linePlace(allocation, rows[i].align, frame, flagOf(r, "mirrored"));
    const dimension::RowLayout laid = laidOut(rows[i].row, plain.height);
    // The anchor is where the row is held and the share is how much of the row lies before it. A
    // centred row 10 wide in a left-placed frame of 40 has its anchor at 20 and starts at 20 - 0.5
    // * 10 = 15.
    const GkCartPoint start = origin + down * below + u * (place.anchor - shareBefore(place.allocation) * laid.width);
    // The layout works from the row's start, x along the base line and y upwards; this turns its
    // points onto the sheet for both the pieces and the fraction bars.
    const auto at = [&](const GkCartPoint& p) { return start + u * p.x + v * p.y; };
    for (const dimension::Piece& piece : laid.pieces)
      addRow(rowOf(piece), at(piece.origin), angle, out);
    for (const dimension::Segment& bar : laid.bars)
      addSegment(at(bar.a), at(bar.b), out);
  }
}

// An arrow's head at `tip`, pointing along `direction` (leaders,
// tolerances): none for no direction.
std::vector<GkCartPoint> arrowHead(const GkCartPoint& tip, GkVector direction, double size) {
  // Coinciding points give no direction. The empty result is safely passed on, since sketchLine()
  // ignores fewer than two points.
  if (!direction.Normalize())
    return {};
  // The barbs end one size behind the tip and a sixth of it to either side: for size 6, 6 back and
  // 1 out.
  const GkVector back = -direction * size, side = direction.Perpendicular() * (size / 6);
  return {tip + back + side, tip, tip + back - side};
}

// -------------------------------------------------------------- dimensions

// What the core draws of a dimension: its lines, arc and terminators, and
// its texts character by character.
void addDimension(const Record& r, const PageIndex& index, double sag, Picture& out) {
  // The layout reads its texts through these callbacks, so it sees the lines, items and fonts of
  // the page's index. They hold the index by reference and must not be kept beyond this call.
  dimension::TextSource source;
  source.lines = [&index](const Record& owner) { return index.linesOf(owner); };
  source.items = [&index](const Record& line) { return index.itemsOf(line); };
  source.font = [&index](int style) { return index.fontOf(style); };
  const dimension::Layout layout = dimension::layoutOf(r, source);
  // A dimension that cannot be laid out draws nothing, not even a part of itself.
  if (!layout.valid)
    return;
  for (const dimension::Segment& s : layout.segments)
    addSegment(s.a, s.b, out);
  for (const dimension::ArcPiece& a : layout.arcs) {
    GkArc arc;
    // The layout gives angles in radians, the kernel wants end points. An arc it refuses is
    // skipped and the rest of the dimension is still drawn.
    if (arc.Init(a.centre, a.radius, a.centre + along(a.from) * a.radius, a.centre + along(a.to) * a.radius,
                 a.clockwise))
      addCurve(arc, sag, out);
  }
  for (const dimension::Terminator& t : layout.terminators) {
    // A terminator is only a shape, a tip and a direction until symbolOf breaks it down into
    // strokes and circles.
    const dimension::Symbol symbol = dimension::symbolOf(dimension::Shape(t.shape), t.tip, t.direction, t.length);
    for (const dimension::Segment& s : symbol.segments)
      addSegment(s.a, s.b, out);
    for (const auto& [centre, radius] : symbol.circles)
      addCircle(centre, radius, sag, out);
  }
  for (const dimension::Piece& piece : layout.texts)
    addRow(rowOf(piece), piece.origin, piece.angle, out);
}

// ------------------------------------------------------------------- fills

std::vector<std::vector<GkCartPoint>> polygonsOf(const std::vector<std::unique_ptr<GkCurve>>& curves,
                                                 double sag) {
  std::vector<std::vector<GkCartPoint>> polygons;
  for (const auto& curve : curves) {
    std::vector<GkCartPoint> points = stepped(*curve, sag);
    // Fewer than three points enclose no area. Each curve becomes a polygon of its own; open
    // pieces are not chained together here.
    if (points.size() >= 3)
      polygons.push_back(std::move(points));
  }
  return polygons;
}

// One family of a hatch's lines: lines along `angle` (radians) through
// `base` and every multiple of `offset` from it, drawn by `dashes` (drawn
// stretches positive, gaps negative, 0 a dot) from the point each passes
// `base` by; no dashes: drawn whole.
struct HatchFamily {
  GkCartPoint base;
  double angle = 0;
  GkVector offset;
  std::vector<double> dashes;
};

// Dashes and gaps of its lines one hatch family walks at most; beyond them
// the rest of its lines are drawn whole.
constexpr std::size_t kMostHatchPieces = 200000;

// The family's lines inside the polygons by the even-odd rule.
void addHatchFamily(const std::vector<std::vector<GkCartPoint>>& polygons, const HatchFamily& family, Picture& out) {
  if (polygons.empty() || !std::isfinite(family.angle))
    return;
  // From here on the work is done in the hatch's own axes: u runs along the lines and v across
  // them. A hatch line is then a constant c on v, and its stretches are intervals on u.
  const GkVector u = along(family.angle), v = u.Perpendicular();
  // How far apart the lines lie across them, and how far each is shifted
  // along the one before.
  double across = family.offset.Dot(v), shift = family.offset.Dot(u);
  // Turning the whole offset round describes the same family, so both parts change sign: an offset
  // of 1 along and -2 across becomes -1 along and 2 across. The loop below relies on c growing
  // with k.
  if (across < 0) {
    across = -across;
    shift = -shift;
  }
  // Lines that lie on each other would make the divisions by `across` blow up, and the loop over k
  // would not advance.
  if (!(across > Math::LengthEps) || !std::isfinite(across) || !std::isfinite(shift))
    return;
  const GkVector base(family.base.x, family.base.y);
  // The extent of all polygons across the lines bounds which lines can meet them.
  double low = HUGE_VAL, high = -HUGE_VAL;
  for (const auto& polygon : polygons)
    for (const GkCartPoint& p : polygon) {
      const double c = GkVector(p.x, p.y).Dot(v);
      low = std::min(low, c);
      high = std::max(high, c);
    }
  if (!(high > low))
    return;
  // A finer hatch is drawn wider apart.
  if ((high - low) / across > kMostHatchLines) {
    const double wider = (high - low) / kMostHatchLines / across;
    across *= wider;
    shift *= wider;
  }
  double period = 0;
  for (double dash : family.dashes)
    period += std::fabs(dash);
  // A pattern without length would never move the dash loop forward, so such a family is drawn
  // whole.
  const bool dashed = period > Math::LengthEps && std::isfinite(period);
  std::size_t pieces = 0;
  const double first = std::ceil((low - base.Dot(v)) / across);
  for (double k = first;; ++k) {
    const double c = base.Dot(v) + k * across;
    if (c > high)
      break;
    std::vector<double> crossings;
    for (const auto& polygon : polygons)
      for (std::size_t i = 0; i < polygon.size(); ++i) {
        // The index wraps round, so the last point is joined to the first whether or not the
        // polygon repeats it.
        const GkVector a(polygon[i].x, polygon[i].y), b(polygon[(i + 1) % polygon.size()].x,
                                                        polygon[(i + 1) % polygon.size()].y);
        const double va = a.Dot(v), vb = b.Dot(v);
        // One end is tested with <= and the other with >, so a line through a corner counts it
        // once where the outline passes across and zero or two times where it turns back. The
        // crossings stay even in number. Edges lying along the line are skipped, which also keeps
        // the division below from being by zero.
        if ((va <= c && vb > c) || (vb <= c && va > c)) {
          const double t = (c - va) / (vb - va);
          crossings.push_back(a.Dot(u) + t * (b.Dot(u) - a.Dot(u)));
        }
      }
    // The crossings of all polygons are sorted together, and that makes holes: an outline crossed
    // at 0 and 10 with an inner one crossed at 4 and 6 gives 0, 4, 6, 10, so 0 to 4 and 6 to 10
    // are drawn.
    std::sort(crossings.begin(), crossings.end());
    const GkCartPoint onLine = GkCartPoint(0, 0) + v * c;
    // Where this line's dashes start, along it.
    const double start = base.Dot(u) + k * shift;
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const double from = crossings[i], to = crossings[i + 1];
      if (!dashed || pieces > kMostHatchPieces) {
        addSegment(onLine + u * from, onLine + u * to, out);
        continue;
      }
      // The walk begins at the last start of the pattern at or before the stretch, so dashes keep
      // their phase across holes and are not restarted at each edge. With the start at 1, a period
      // of 4 and a stretch from 10, it begins at 9.
      double at = start + std::floor((from - start) / period) * period;
      while (at < to && pieces <= kMostHatchPieces) {
        for (double dash : family.dashes) {
          const double end = at + std::fabs(dash);
          // Dashes that reach over an edge are cut to the stretch, and gaps only move the position
          // on. A dash of length 0 becomes a segment of no length, the dot.
          if (dash >= 0 && end >= from && at <= to)
            addSegment(onLine + u * std::max(at, from), onLine + u * std::min(end, to), out);
          at = end;
          ++pieces;
        }
      }
    }
  }
}

// The line families of the hatch's style, turned by the hatch's angle and
// scaled by its step as the export writes them; a style without lines of
// its own draws lines at the hatch's angle, its step apart.
std::vector<HatchFamily> hatchFamilies(const Record& r) {
  const double angle = r.real("angle", 45) * Math::DEGRAD, step = r.real("step", 1);
  const int32_t number = int32_t(r.integer("style", 1));
  // An application style hides a document's of the same number.
  tvapi::IHatchStylePtr style(stylesOf(application().styles(), StyleKind::Hatch, false)->GetStyle(number));
  if (!style && r.store())
    style = tvapi::IHatchStylePtr(stylesOf(*r.store(), StyleKind::Hatch, false)->GetStyle(number));
  std::vector<HatchFamily> families;
  const std::vector<double> lines = style ? style->GetLines() : std::vector<double>();
  // A style that is not scalable keeps its lengths along its lines.
  const double lengths = style && style->GetScalable() ? step : 1.0;
  // Each line of a style takes six numbers: its line style's number, the base point's x and y, its
  // angle in degrees, and its offset along and across itself. A remainder of fewer than six is
  // ignored.
  for (std::size_t at = 0; at + 6 <= lines.size(); at += 6) {
    tvapi::ICurveStylePtr curveStyle = style->GetLineStyle(int32_t(lines[at]));
    // A line whose curve style is missing is left out alone; the style's other lines are still
    // drawn.
    if (!curveStyle)
      continue;
    HatchFamily family;
    family.angle = lines[at + 3] * Math::DEGRAD + angle;
    const GkVector base(lines[at + 1] * lengths, lines[at + 2] * step);
    // The two products turn the base point by the hatch's angle: at 90 degrees a base of (1, 0)
    // becomes (0, 1). The line's own angle does not enter here, as it turns the line and not its
    // base.
    family.base = GkCartPoint(0, 0) + GkVector(base.Dot(GkVector(std::cos(angle), -std::sin(angle))),
                                               base.Dot(GkVector(std::sin(angle), std::cos(angle))));
    // The offset is the line's own: along it, then across it.
    const GkVector u = along(family.angle);
    family.offset = u * (lines[at + 4] * step) + u.Perpendicular() * (lines[at + 5] * step);
    const std::vector<double> strokes = curveStyle->GetStrokes();
    // Strokes come in pairs of drawn length and gap, and the gap is stored negative as HatchFamily
    // wants it. The pair 3, 1 at lengths scaled by 2 gives 6, -2. A last stroke without a partner
    // has a gap of 0.
    for (std::size_t j = 0; j < strokes.size(); j += 2) {
      const double drawn = strokes[j] * lengths, gap = j + 1 < strokes.size() ? strokes[j + 1] * lengths : 0.0;
      if (drawn == 0 && gap == 0)
        continue;
      family.dashes.push_back(drawn);
      family.dashes.push_back(-gap);
    }
    families.push_back(std::move(family));
  }
  // Only a style with no complete line falls back to plain lines. If it has lines but none of
  // their curve styles were found, the hatch stays empty.
  if (families.empty() && !(lines.size() >= 6)) {
    HatchFamily family;
    family.angle = angle;
    family.offset = along(angle).Perpendicular() * step;
    families.push_back(family);
  }
  return families;
}

void addColouring(const Record& r, double sag, Picture& out) {
  PictureFill fill;
  fill.polygons = polygonsOf(boundaryCurvesOf(r), sag);
  fill.color = COLORREF(r.integer("color"));
  if (!fill.polygons.empty())
    out.fills.push_back(std::move(fill));
}

void addHatch(const Record& r, double sag, Picture& out) {
  // The boundary is stepped once and shared by all families of the style.
  const auto polygons = polygonsOf(boundaryCurvesOf(r), sag);
  for (const HatchFamily& family : hatchFamilies(r))
    addHatchFamily(polygons, family, out);
}

// ----------------------------------------------------------------- rasters

void addRaster(const Record& r, double sag, Picture& out) {
  // The view object is taken over as a shared pointer because the image added to the picture keeps
  // hold of it, and with it the raster, after this function returns. The cast relies on the record
  // being a Raster, which addPicture() checks by its type name.
  auto core = std::shared_ptr<MdRaster>(static_cast<MdRaster*>(rasterViewObjectOf(r).release()));
  double w = 0, h = 0;
  core->GetFrameSize(w, h);
  const double a = r.real("angle") * Math::DEGRAD;
  const double down = flagOf(r, "flipped") ? -1.0 : 1.0;
  PictureImage image;
  image.origin = GkCartPoint(r.real("x"), r.real("y"));
  image.u = along(a) * w;
  // Flipping turns the height vector round, so the frame extends to the other side of its width
  // from the same origin.
  image.v = along(a).Perpendicular() * (h * down);
  const GkCartPoint o = image.origin;
  // A clipped raster shows what its clip contour holds, framed by it.
  const MdGeoContour* clip = core->GetViewState() == MdRaster::eClipView ? core->GetClipContour() : nullptr;
  if (clip && clip->GetCurve())
    image.clip = stepped(*clip->GetCurve(), sag);
  // A clip of fewer than three points holds no area, so it is dropped and the full frame is drawn.
  // The clip left empty also tells Extent() to measure the frame.
  if (image.clip.size() >= 3) {
    out.lines.push_back(image.clip);
    out.lines.back().push_back(image.clip.front());
  } else {
    image.clip.clear();
    out.lines.push_back({o, o + image.u, o + image.u + image.v, o + image.v, o});
  }
  if (core->GetRaster()) {
    image.raster = core;
    out.images.push_back(image);
  } else {
    // The empty frame of an image that cannot be read is crossed.
    addSegment(o, o + image.u + image.v, out);
    addSegment(o + image.u, o + image.v, out);
  }
}

// ---------------------------------------------------------------- sketches

void sketchLine(std::vector<GkCartPoint> points, Sketch& out, int style = 0) {
  // Callers may pass too few points, such as the head of an arrow without direction, and nothing
  // is added.
  if (points.size() < 2)
    return;
  SArray<GkCartPoint> vertices;
  for (const GkCartPoint& p : points)
    vertices.Add(p);
  out.curves.push_back({std::make_unique<GkPolyline>(vertices), style});
}

void sketchSegment(const GkCartPoint& a, const GkCartPoint& b, Sketch& out) { sketchLine({a, b}, out); }

void sketchArrow(const GkCartPoint& tip, const GkVector& direction, double size, Sketch& out) {
  sketchLine(arrowHead(tip, direction, size), out);
}

// ------------------------------------------------------------------ tables

void sketchTable(const Record& table, const PageIndex& index, Sketch& out) {
  // The counts come from the record and size the arrays below, so they are clamped before use; a
  // table without rows or columns draws nothing.
  const int rows = int(std::clamp<int64_t>(table.integer("rows"), 0, 10000));
  const int columns = int(std::clamp<int64_t>(table.integer("columns"), 0, 10000));
  if (rows == 0 || columns == 0)
    return;
  std::vector<double> widths(std::size_t(columns), table.real("columnWidth")),
      heights(std::size_t(rows), table.real("rowHeight"));
  std::vector<const Record*> cells;
  for (const Record* part : index.partsOf(table)) {
    if (!isType(*part, "TableCell"))
      continue;
    cells.push_back(part);
    const int64_t row = part->integer("row"), column = part->integer("column");
    // One cell's own height sets its whole row, and its width the whole column. Where several
    // cells of a row carry one, the last in the index wins. A cell outside the table changes
    // neither.
    if (row >= 0 && row < rows && part->get("height"))
      heights[std::size_t(row)] = part->real("height");
    if (column >= 0 && column < columns && part->get("width"))
      widths[std::size_t(column)] = part->real("width");
  }
  // Column and row edges from the table's corner, rows downwards.
  std::vector<double> xs{0}, ys{0};
  // Each edge adds to the one before, and a negative size counts as 0 so that edges never run
  // backwards. Row heights of 8 and 6 give the edges 0, -8 and -14.
  for (double w : widths)
    xs.push_back(xs.back() + std::max(w, 0.0));
  for (double h : heights)
    ys.push_back(ys.back() - std::max(h, 0.0));
  const double angle = table.real("angle") * Math::DEGRAD;
  const GkVector u = along(angle), v = u.Perpendicular();
  const GkCartPoint corner(table.real("x"), table.real("y"));
  const auto at = [&](double x, double y) { return corner + u * x + v * y; };
  // Merged ranges draw as one cell.
  std::vector<std::vector<int>> owner(std::size_t(rows), std::vector<int>(std::size_t(columns), -1));
  // Every merge gets its own number and -1 marks a cell in none. Where two ranges overlap, the
  // later one takes the shared cells.
  int merges = 0;
  for (const Record* part : index.partsOf(table)) {
    if (!isType(*part, "TableMerge"))
      continue;
    const int r1 = int(std::clamp<int64_t>(part->integer("row1"), 0, rows - 1));
    const int r2 = int(std::clamp<int64_t>(part->integer("row2"), 0, rows - 1));
    const int c1 = int(std::clamp<int64_t>(part->integer("column1"), 0, columns - 1));
    const int c2 = int(std::clamp<int64_t>(part->integer("column2"), 0, columns - 1));
    // The corners of a range may come in either order.
    for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r)
      for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c)
        owner[std::size_t(r)][std::size_t(c)] = merges;
    ++merges;
  }
  const auto same = [&](int r1, int c1, int r2, int c2) {
    const int a = owner[std::size_t(r1)][std::size_t(c1)];
    // The first test is needed because two unmerged cells both hold -1 and would otherwise count
    // as one range.
    return a >= 0 && a == owner[std::size_t(r2)][std::size_t(c2)];
  };
  sketchLine({at(0, 0), at(xs.back(), 0), at(xs.back(), ys.back()), at(0, ys.back()), at(0, 0)}, out);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Each cell draws only its right and lower edge, and only towards a neighbour outside its
      // range. The outer frame is drawn already, so no edge is drawn twice.
      if (c + 1 < columns && !same(r, c, r, c + 1))
        sketchSegment(at(xs[c + 1], ys[r]), at(xs[c + 1], ys[r + 1]), out);
      if (r + 1 < rows && !same(r, c, r + 1, c))
        sketchSegment(at(xs[c], ys[r + 1]), at(xs[c + 1], ys[r + 1]), out);
    }
  for (const Record* cell : cells) {
    const int64_t row = cell->integer("row"), column = cell->integer("column");
    if (row < 0 || row >= rows || column < 0 || column >= columns)
      continue;
    Run plain;
    const auto [font, height] = index.fontOf(int(cell->integer("textStyle")));
    plain.font = font;
    plain.height = height;
    std::vector<Row> lines;
    for (const Record* line : index.linesOf(*cell))
      for (Row& piece : rowsOfLine(*line, index, plain))
        if (!piece.empty())
          lines.push_back(std::move(piece));
    if (lines.empty())
      continue;
    // The cell's lines centred in it, one and a half heights apart.
    const double cx = (xs[std::size_t(column)] + xs[std::size_t(column) + 1]) / 2;
    const double cy = (ys[std::size_t(row)] + ys[std::size_t(row) + 1]) / 2;
    double total = 0;
    // The total uses the same steps as the loop below, which is what centres the block.
    for (const Row& line : lines)
      total += 1.5 * rowHeight(line, plain.height);
    double top = cy + total / 2;
    for (const Row& line : lines) {
      const double h = rowHeight(line, plain.height);
      top -= 1.5 * h;
      addRow(line, at(cx - rowWidth(line) / 2, top + 0.25 * h), angle, out.texts);
    }
  }
}

// --------------------------------------------------------------- tolerance

void sketchTolerance(const Record& r, const PageIndex& index, Sketch& out) {
  // The cells of each row, in the order of their columns.
  std::map<int64_t, std::map<int64_t, Row>> rows;
  double height = 0;
  for (const Record* part : index.partsOf(r)) {
    if (!isType(*part, "ToleranceCell"))
      continue;
    Row row;
    for (const Record* line : index.linesOf(*part))
      for (const Row& piece : rowsOfLine(*line, index, Run()))
        row.insert(row.end(), piece.begin(), piece.end());
    // One height serves the whole frame, the largest in any cell, so all cells match. It is read
    // before the row is moved away on the next line.
    height = std::max(height, rowHeight(row, 0));
    rows[part->integer("row")][part->integer("column")] = std::move(row);
  }
  if (height <= 0)
    height = 3.5;
  // A vertical frame runs up the sheet, its texts reading upwards; each row
  // lies below the one before, across the frame's direction.
  const bool vertical = flagOf(r, "vertical");
  const GkVector u = vertical ? GkVector(0, 1) : GkVector(1, 0), v = u.Perpendicular();
  const GkCartPoint origin(r.real("x"), r.real("y"));
  const double side = 2 * height;
  double below = 0;
  for (const auto& [number, cells] : rows) {
    double x = 0;
    bool drawn = false;
    for (const auto& [column, cell] : cells) {
      if (cell.empty())
        continue;
      // A cell is at least square, else its text with half a height free at each end. At height
      // 3.5 a text 10 wide gets 13.5, and one 2 wide gets 7.
      const double w = std::max(side, rowWidth(cell) + height);
      // This is the cell's corner at the start of its text. Half the side is taken off so that the
      // first row's middle passes through the tolerance's point.
      const GkCartPoint a = origin + u * x - v * (side / 2 + below);
      sketchLine({a, a + u * w, a + u * w + v * side, a + v * side, a}, out);
      addRow(cell, a + u * ((w - rowWidth(cell)) / 2) + v * (side / 2 - height / 2), vertical ? kPi / 2 : 0,
             out.texts);
      x += w;
      drawn = true;
    }
    // A row whose cells are all empty takes no space, so the next one closes up.
    if (drawn)
      below += side;
  }
  const std::vector<GkCartPoint> branch = pairsOf(r.reals("branch"));
  if (branch.size() >= 2) {
    // The branch ends in an arrow at its last point, pointing on along its last segment.
    sketchLine(branch, out);
    sketchArrow(branch.back(), branch.back() - branch[branch.size() - 2], height, out);
  }
}

// ----------------------------------------------------------------- leaders

void sketchLeader(const Record& r, const PageIndex& index, Sketch& out) {
  Run plain;
  double height = 3.5;
  std::vector<Row> above, below;
  // Lines of part 101 go below the shelf and all others above it. Empty rows are dropped so that
  // they leave no gaps.
  for (const Record* line : index.linesOf(r))
    for (Row& row : rowsOfLine(*line, index, plain))
      if (!row.empty())
        (line->integer("part") == 101 ? below : above).push_back(std::move(row));
  double width = 0;
  for (const auto* rows : {&above, &below})
    for (const Row& row : *rows) {
      width = std::max(width, rowWidth(row));
      // The height ends as that of the last row looked at, those below the shelf coming after
      // those above. It sets the arrows and the row spacing, so it has to be known before the
      // branches are drawn.
      height = rowHeight(row, height);
    }
  for (const Record* part : index.partsOf(r)) {
    if (!isType(*part, "LeaderBranch"))
      continue;
    const std::vector<GkCartPoint> points = pairsOf(part->reals("points"));
    if (points.size() < 2)
      continue;
    sketchLine(points, out);
    sketchArrow(points.back(), points.back() - points[points.size() - 2], height, out);
  }
  const GkCartPoint start(r.real("x"), r.real("y"));
  const int64_t direction = r.integer("shelfDirection");
  // Without a shelf to the left or right the leader keeps its branches and arrows but shows no
  // texts.
  if (direction != tvapi::tvLSLeft && direction != tvapi::tvLSRight)
    return;
  const double sign = direction == tvapi::tvLSLeft ? -1.0 : 1.0;
  const GkCartPoint end = start + GkVector(sign * width, 0);
  if (width > 0)
    sketchSegment(start, end, out);
  // Texts start at the left end of the shelf, whichever way it runs from the leader's point.
  const GkCartPoint left(std::min(start.x, end.x), start.y);
  double up = height / 3;
  // The rows are taken from the last to the first because they are stacked upwards from the shelf.
  // At height 3 the base lines lie 1, 5.5 and 10 above it.
  for (auto it = above.rbegin(); it != above.rend(); ++it, up += 1.5 * height)
    addRow(*it, left + GkVector(0, up), 0, out.texts);
  // The first row below hangs 1.3 heights down, which leaves 0.3 of a height free under the shelf.
  double down = height * 1.3;
  for (const Row& row : below) {
    addRow(row, left - GkVector(0, down), 0, out.texts);
    down += 1.5 * height;
  }
}

// -------------------------------------------------------------- multilines

// The core's own drawing of the multiline: its element lines, each in its
// style, and the tips of an open one.
void sketchMultiline(const Record& r, Sketch& out) {
  const std::unique_ptr<MdGeoMultiline> multiline = multilineOf(r);
  std::vector<TaCurve*> curves;
  if (!multiline || !multiline->Decompose(curves))
    return;
  for (TaCurve* curve : curves) {
    // The decomposed curves come as plain pointers and are freed here, including those without
    // geometry. The sketch therefore gets a duplicate, as the original goes with its owner at the
    // end of the turn.
    std::unique_ptr<TaCurve> owned(curve);
    if (curve->GetCurve())
      out.curves.push_back({std::unique_ptr<GkCurve>(curve->GetCurve()->Duplicate()), curve->GetStyle().value});
  }
}

}  // namespace

// These names must match the branches of addSketch(), or callers are told of a sketch that is not
// made.
bool hasSketch(const Record& r) {
  const std::string_view type = r.type().name();
  return type == "Table" || type == "Tolerance" || type == "Leader" || type == "Multiline";
}

// False means the kind is not drawn as a sketch, and addPicture() then tries it as a plain curve.
// True says only that the kind was known; the sketch may still be empty.
bool addSketch(const Record& r, const PageIndex& index, Sketch& out) {
  const std::string_view type = r.type().name();
  if (type == "Table")
    sketchTable(r, index, out);
  else if (type == "Tolerance")
    sketchTolerance(r, index, out);
  else if (type == "Leader")
    sketchLeader(r, index, out);
  else if (type == "Multiline")
    sketchMultiline(r, out);
  else
    return false;
  return true;
}

GkRect Picture::Extent() const {
  GkRect rect;
  for (const auto& line : lines)
    for (const GkCartPoint& p : line)
      rect.Include(p);
  for (const PictureFill& fill : fills)
    for (const auto& polygon : fill.polygons)
      for (const GkCartPoint& p : polygon)
        rect.Include(p);
  for (const PictureText& text : texts) {
    // A text counts as a turned box from its base line up to its height, so parts of letters below
    // the base line are not included.
    const GkVector ax = along(text.angle) * text.width, ay = along(text.angle).Perpendicular() * text.height;
    rect.Include(text.origin);
    rect.Include(text.origin + ax);
    rect.Include(text.origin + ay);
    rect.Include(text.origin + ax + ay);
  }
  for (const PictureImage& image : images) {
    for (const GkCartPoint& p : image.clip)
      rect.Include(p);
    // Two opposite corners are enough here, because addRaster() has also put the whole frame among
    // the lines, which are counted above.
    if (image.clip.empty()) {
      rect.Include(image.origin);
      rect.Include(image.origin + image.u + image.v);
    }
  }
  return rect;
}

PageIndex::PageIndex(const Store& document) {
  for (const RecordRef& held : document.records())
    take(*held);
  // The fonts are resolved last, when the loop has gathered every font record.
  takeFonts();
}

PageIndex::PageIndex(const Store& document, const Record& object) {
  // The object's lines and parts, their lines, and the lines' items.
  std::vector<const Record*> owners{&object};
  // The list grows while it is walked, so it is read by index; push_back may move its elements. An
  // object's line is found first, then that line's items. Only records that take() filed under an
  // owner are followed.
  for (std::size_t i = 0; i < owners.size(); ++i)
    for (const Record* r : document.referringTo(*owners[i]))
      if (take(*r))
        owners.push_back(r);
  // Fonts refer to styles and not to the object, so the walk above does not reach them.
  if (const RecordType* fonts = RecordType::byName("TextFont"))
    for (const Record* font : document.ofType(*fonts))
      take(*font);
  takeFonts();
}

// Files a record under the one it belongs to and says whether it did. A font is kept for
// takeFonts() but gives false, since it has no owner here. The index holds plain pointers and must
// not outlive the document's records.
bool PageIndex::take(const Record& held) {
  const Record* r = &held;
  const std::string_view type = r->type().name();
  bool taken = false;
  if (type == "TextLine" || type == "TableTextLine") {
    // A line may name its owner in any of these fields, depending on its type. The kind is checked
    // because a field of the same name need not be a reference.
    for (const char* owner : {"text", "dimension", "owner"}) {
      const int at = r->type().find(owner);
      if (at >= 0 && r->type().properties()[std::size_t(at)].kind == Kind::Ref)
        if (const Record* of = r->ref(owner)) {
          lines_[of].push_back(r);
          taken = true;
        }
    }
  } else if (type == "TextItem") {
    if (const Record* line = r->ref("line")) {
      items_[line].push_back(r);
      taken = true;
    }
  } else if (type == "TableCell" || type == "TableMerge") {
    if (const Record* table = r->ref("table")) {
      parts_[table].push_back(r);
      taken = true;
    }
  } else if (type == "ToleranceCell") {
    if (const Record* tolerance = r->ref("tolerance")) {
      parts_[tolerance].push_back(r);
      taken = true;
    }
  } else if (type == "LeaderBranch") {
    if (const Record* leader = r->ref("leader")) {
      parts_[leader].push_back(r);
      taken = true;
    }
  } else if (type == "TextFont") {
    textFonts_.push_back(r);
  }
  return taken;
}

void PageIndex::takeFonts() {
  std::map<const Record*, std::pair<std::wstring, double>> fontsOfStyles;
  // If several fonts refer to one style, the last one gathered wins. The result is keyed by the
  // style's number because texts name their style that way.
  for (const Record* r : textFonts_)
    if (const Record* style = r->ref("style"))
      fontsOfStyles[style] = {r->text("name"), r->real("height", 3.5)};
  for (const auto& [style, font] : fontsOfStyles)
    fonts_[int(style->integer("number"))] = font;
}

const std::vector<const Record*>& PageIndex::linesOf(const Record& owner) const {
  // The shared empty list lets callers loop without a null check and keeps the returned reference
  // valid. Owners are looked up by address, so a copy of a record finds nothing. itemsOf() and
  // partsOf() work the same way.
  static const std::vector<const Record*> kNone;
  auto found = lines_.find(&owner);
  return found == lines_.end() ? kNone : found->second;
}

const std::vector<const Record*>& PageIndex::itemsOf(const Record& line) const {
  static const std::vector<const Record*> kNone;
  auto found = items_.find(&line);
  return found == items_.end() ? kNone : found->second;
}

const std::vector<const Record*>& PageIndex::partsOf(const Record& owner) const {
  static const std::vector<const Record*> kNone;
  auto found = parts_.find(&owner);
  return found == parts_.end() ? kNone : found->second;
}

std::pair<std::wstring, double> PageIndex::fontOf(int style) const {
  auto found = fonts_.find(style);
  // An unknown style, a font without a name and a height that is not positive all give the default
  // pair, so callers can rely on a usable height.
  if (found == fonts_.end() || found->second.first.empty() || !(found->second.second > 0))
    return {kFont, 3.5};
  return found->second;
}

double shareBefore(int allocation) {
  // The share of a width that lies before its holding point: all of it for right, half for centre,
  // none for left and anything else.
  return allocation == tvapi::tvAlRight ? 1.0 : allocation == tvapi::tvAlCentre ? 0.5 : 0.0;
}

LinePlace linePlace(int allocation, int align, double frame, bool mirrored) {
  // Mirroring swaps left and right; centre is unaffected.
  const int left = mirrored ? tvapi::tvAlRight : tvapi::tvAlLeft, right = mirrored ? tvapi::tvAlLeft : tvapi::tvAlRight;
  const int own = align == tvapi::tvAlignLeft     ? left
                  : align == tvapi::tvAlignCenter ? tvapi::tvAlCentre
                  : align == tvapi::tvAlignRight  ? right
                                                  : -1;
  // A line without an alignment follows the text's own placement and is held at the text's point
  // itself.
  if (own < 0)
    return {allocation, 0};
  // The frame starts the share of the placement before the text's point.
  return {own, (shareBefore(own) - shareBefore(allocation)) * frame};
}

double frameWidthOf(const Record& text, const PageIndex& index) {
  // The rows and the plain height are got as in addDrawingText(), so the width given here matches
  // the frame the text is drawn in.
  const Run plain = plainRunOf(text, index);
  return frameWidthOf(text, rowsOfText(text, index, plain), plain.height);
}

void addPicture(const Record& r, const PageIndex& index, double sag, Picture& out) {
  const std::string_view type = r.type().name();
  if (type == "Point") {
    addSymbol(int(r.integer("style", tvapi::tvDotPoint)), GkCartPoint(r.real("x"), r.real("y")), sag, out);
  } else if (type == "DrawingText") {
    addDrawingText(r, index, out);
  } else if (dimension::isDimension(r)) {
    addDimension(r, index, sag, out);
  } else if (type == "Colouring") {
    addColouring(r, sag, out);
  } else if (type == "Hatch") {
    addHatch(r, sag, out);
  } else if (type == "Raster") {
    addRaster(r, sag, out);
  } else if (Sketch sketch; addSketch(r, index, sketch)) {
    // A sketch keeps exact curves with their styles; the picture takes only their stepped points,
    // and the texts are moved over as they are.
    for (const SketchCurve& curve : sketch.curves)
      addCurve(*curve.curve, sag, out);
    std::move(sketch.texts.begin(), sketch.texts.end(), std::back_inserter(out.texts));
  } else if (std::unique_ptr<GkCurve> curve = curveOfRecord(r)) {
    // Construction lines and rays are the screen's: a page leaves them out.
    if (!isConstructionCurve(*curve))
      addCurve(*curve, sag, out);
  }
}

}  // namespace tvhost::model
