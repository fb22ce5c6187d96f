// Tarven's drawing of a dimension, computed from what defines it: the
// points of a linear dimension with its orientation, the centre, radius
// and angles of the others, its text placement and its text lines.
#include "DimensionLayout.h"

#include "TextMetric.h"

#include <tarven/ApiCore.h>
#include <tvapi/Dimensions.h>
#include <tvapi/Texts.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

namespace tvhost::model::dimension {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180;
// The size Tarven draws its terminator symbols with.
constexpr double kSymbolSize = 3.5;
// Between a text and its line, and how far extension lines run past the
// dimension line, in millimetres at the dimension's own scale.
constexpr double kTextGap = 1.0;
constexpr double kOvershoot = 2.0;
// What a terminator drawn outside keeps of the dimension line beyond it.
constexpr double kTail = 2.0;
constexpr double kTiny = 1e-9;

GkVector along(double angle) { return GkVector(std::cos(angle), std::sin(angle)); }

GkVector unit(GkVector v, const GkVector& fallback) { return v.Normalize() ? v : fallback; }

// Reading upright: a base line that would run leftwards is turned round.
double readable(double angle) {
  double a = std::fmod(angle, 2 * kPi);
  if (a < 0)
    a += 2 * kPi;
  return a > kPi / 2 + 1e-9 && a <= 3 * kPi / 2 + 1e-9 ? a - kPi : a;
}

bool finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// ---------------------------------------------------------------- texts

std::vector<const Record*> linesOfPart(const Record& dimension, int part, const TextSource& source) {
  std::vector<const Record*> found;
  for (const Record* line : source.lines(dimension))
    if (line->integer("part") == part)
      found.push_back(line);
  return found;
}

std::wstring charsOfLine(const Record& line, const TextSource& source) {
  if (line.get("string"))
    return line.text("string");
  std::wstring chars;
  for (const Record* item : source.items(line))
    chars += item->text("chars");
  return chars;
}

std::wstring charsOfPart(const Record& dimension, int part, const TextSource& source) {
  std::wstring chars;
  for (const Record* line : linesOfPart(dimension, part, source))
    chars += charsOfLine(*line, source);
  return chars;
}

Run runOfItem(const Record& item, const Run& plain) {
  Run run = plain;
  run.chars = item.text("chars");
  if (!item.text("fontName").empty())
    run.font = item.text("fontName");
  run.height = item.real("height", plain.height) > 0 ? item.real("height", plain.height) : plain.height;
  run.widthFactor = item.real("widthFactor", 1) > 0 ? item.real("widthFactor", 1) : 1;
  run.italic = item.boolean("italic");
  run.bold = item.boolean("bold");
  run.underline = item.boolean("underline");
  run.color = uint32_t(item.integer("color"));
  run.kind = int(item.integer("type"));
  return run;
}

// The runs of a part's lines: their items, or the string of a line without.
std::vector<Run> runsOfPart(const Record& dimension, int part, const TextSource& source, const Run& plain) {
  std::vector<Run> runs;
  for (const Record* line : linesOfPart(dimension, part, source)) {
    const std::vector<const Record*> items = source.items(*line);
    for (const Record* item : items)
      if (!item->text("chars").empty())
        runs.push_back(runOfItem(*item, plain));
    if (items.empty() && !line->text("string").empty()) {
      Run run = plain;
      run.chars = line->text("string");
      runs.push_back(run);
    }
  }
  return runs;
}

Run withChars(Run run, std::wstring chars) {
  run.chars = std::move(chars);
  return run;
}

std::optional<double> parseNumber(const std::wstring& text) {
  std::string plain;
  for (wchar_t c : text) {
    if (c == L' ')
      continue;
    if (c == L',')
      c = L'.';
    if (c == 0x2212)  // the minus sign
      c = L'-';
    if (c > 0x7f)
      return std::nullopt;
    plain += char(c);
  }
  if (!plain.empty() && plain.front() == '+')
    plain.erase(0, 1);
  double value = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error != std::errc() || end != plain.data() + plain.size() || plain.empty() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

int decimalsIn(const std::wstring& text) {
  const std::size_t at = text.find_first_of(L".,");
  return at == std::wstring::npos ? 0 : int(text.size() - at - 1);
}

// Fixed decimals without the zeros they end in.
std::wstring formatNumber(double value, int decimals, wchar_t separator) {
  decimals = std::clamp(decimals, 0, 12);
  // Whatever the locale's decimal sign.
  char buffer[400];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc())
    return std::wstring();
  std::wstring text(buffer, end);
  if (text.find('.') != std::wstring::npos) {
    while (!text.empty() && text.back() == L'0')
      text.pop_back();
    if (!text.empty() && text.back() == L'.')
      text.pop_back();
  }
  if (text == L"-0")
    text = L"0";
  std::replace(text.begin(), text.end(), L'.', separator);
  return text;
}

int documentDecimals(const Record& dimension) {
  const GrDocOpt* project = GrDocOpt::PrjOpt();
  const int fallback = project ? project->GetInt(GrDocOpt::kDimensionDecimals) : 2;
  const RecordType* options = RecordType::byName("DrawingOptions");
  if (!options || !dimension.store())
    return fallback;
  const std::vector<Record*>& held = dimension.store()->ofType(*options);
  return held.empty() ? fallback : int(held.front()->integer("dimensionDecimals", fallback));
}

// The sign before the value, by its kind.
std::optional<Run> signRun(const Record& dimension, const Run& plain) {
  const int kind =
      int(dimension.get("coreSpecSymbol") ? dimension.integer("coreSpecSymbol") : dimension.integer("sign"));
  switch (kind) {
    case 1: return withChars(plain, L"\u2205");
    case 2: {
      Run run = withChars(plain, L"\u0442");
      run.font = L"Symbol Type A";
      return run;
    }
    case 3: return withChars(plain, L"R");
    case 4: return withChars(plain, L"\u041C");
    case 5: {
      const wchar_t c = wchar_t(dimension.integer("coreSpecChar"));
      Run run = withChars(plain, std::wstring(1, c ? c : L' '));
      if (!dimension.text("coreSpecFont").empty())
        run.font = dimension.text("coreSpecFont");
      return run;
    }
    default: return std::nullopt;
  }
}

double widthOf(const std::vector<Run>& runs) {
  double width = 0;
  for (const Run& run : runs)
    width += metric::textWidth(run.chars, run.height, run.widthFactor);
  return width;
}

double heightOf(const std::vector<Run>& runs, double fallback) {
  double height = 0;
  for (const Run& run : runs)
    if (!run.chars.empty())
      height = std::max(height, run.height);
  return height > 0 ? height : fallback;
}

// The texts of a dimension in the frame of its value: the value's base line
// starts at the origin, x along the text.
struct TextBlock {
  std::vector<Piece> row;    // value, deviations or limits, what follows
  std::vector<Piece> under;  // the lines under the dimension line, each at x 0
  double width = 0;
  double bottom = 0, top = 0;
  double valueWidth = 0, valueHeight = 0;
  bool frame = false, underline = false;
  std::vector<Segment> bars;  // between a fraction's parts
};

// What the parts a dimension adds are written in: the value's first item's
// font, else its text style's.
Run plainRun(const Record& dimension, const TextSource& source) {
  Run plain;
  const auto [font, height] = source.font(int(dimension.integer("textStyle")));
  plain.font = font;
  plain.height = height > 0 ? height : 3.5;
  for (const Record* line : linesOfPart(dimension, tvapi::tvDTLNominal, source))
    for (const Record* item : source.items(*line)) {
      Run first = withChars(runOfItem(*item, plain), L"");
      first.kind = tvapi::tvTItString;
      return first;
    }
  return plain;
}

void append(std::vector<Run>& to, const std::vector<Run>& runs) { to.insert(to.end(), runs.begin(), runs.end()); }

// An upper and a lower part after the value from `x`, centred on its
// height; the width of the wider.
double stack(const std::vector<Run>& upper, const std::vector<Run>& lower, double x, TextBlock& block,
             double fallback) {
  const double hu = heightOf(upper, fallback), hl = heightOf(lower, fallback);
  const double space = 0.25 * block.valueHeight;
  const double lowBase = block.valueHeight / 2 - (hu + space + hl) / 2;
  Piece up, down;
  up.runs = upper;
  down.runs = lower;
  up.origin = GkCartPoint(x, lowBase + hl + space);
  down.origin = GkCartPoint(x, lowBase);
  for (Piece* p : {&up, &down})
    if (!p->runs.empty()) {
      block.row.push_back(*p);
      block.bottom = std::min(block.bottom, p->origin.y);
      block.top = std::max(block.top, p->origin.y + p->height());
    }
  const double width = std::max(up.width(), down.width());
  // A fraction's bar runs between its parts, the width of the wider.
  const auto ofFraction = [](const Run& run) {
    return run.kind == tvapi::tvTItNumerator || run.kind == tvapi::tvTItDenominator;
  };
  if (std::any_of(upper.begin(), upper.end(), ofFraction) || std::any_of(lower.begin(), lower.end(), ofFraction)) {
    const double y = lowBase + hl + space / 2;
    block.bars.push_back({GkCartPoint(x, y), GkCartPoint(x + width, y)});
  }
  return x + width;
}

bool opensStack(int kind) { return kind == tvapi::tvTItNumerator || kind == tvapi::tvTItUpperDeviation; }
bool lowerPart(int kind) { return kind == tvapi::tvTItDenominator || kind == tvapi::tvTItLowerDeviation; }
bool endsStack(int kind) { return kind == tvapi::tvTItFractionEnd || kind == tvapi::tvTItDeviationEnd; }

// Runs on the value's base line from `x`, a fraction's or a deviation's
// items stacked; `join` carries the first on in the row's last text when
// that ends at `x`. Gives where the row ends.
double layRow(const std::vector<Run>& runs, double x, TextBlock& block, bool join, double fallback) {
  std::optional<std::size_t> open;  // the text being written on the line
  if (join && !block.row.empty() && block.row.back().origin.y == 0 &&
      std::fabs(block.row.back().origin.x + block.row.back().width() - x) < 1e-9)
    open = block.row.size() - 1;
  for (std::size_t i = 0; i < runs.size();) {
    // A lower part alone is a stack of an empty upper one.
    if (opensStack(runs[i].kind) || lowerPart(runs[i].kind)) {
      std::vector<Run> upper, lower;
      while (i < runs.size() && opensStack(runs[i].kind))
        upper.push_back(runs[i++]);
      while (i < runs.size() && lowerPart(runs[i].kind))
        lower.push_back(runs[i++]);
      x = stack(upper, lower, x, block, fallback);
      open.reset();
      continue;
    }
    const Run& run = runs[i++];
    if (endsStack(run.kind) && run.chars.find_first_not_of(L' ') == std::wstring::npos && !open)
      continue;  // the blank that closes a stack
    if (!open) {
      Piece text;
      text.origin = GkCartPoint(x, 0);
      block.row.push_back(text);
      open = block.row.size() - 1;
    }
    block.row[*open].runs.push_back(run);
    x += widthOf({run});
  }
  if (block.row.empty())
    block.row.push_back(Piece());
  return x;
}

}  // namespace

double rowWidth(const std::vector<Run>& runs) {
  TextBlock row;
  return layRow(runs, 0, row, false, 3.5);
}

RowLayout layTextRow(const std::vector<Run>& runs, double fallback) {
  TextBlock row;
  std::vector<Run> own;
  std::copy_if(runs.begin(), runs.end(), std::back_inserter(own),
               [](const Run& run) { return !opensStack(run.kind) && !lowerPart(run.kind); });
  row.valueHeight = heightOf(own, fallback);
  RowLayout laid;
  laid.width = layRow(runs, 0, row, false, fallback);
  for (Piece& piece : row.row)
    if (!piece.runs.empty())
      laid.pieces.push_back(std::move(piece));
  laid.bars = std::move(row.bars);
  return laid;
}

namespace {

TextBlock composeText(const Record& dimension, const TextSource& source, double value, bool angular) {
  const Run plain = plainRun(dimension, source);
  const bool automatic = dimension.integer("autoNominal", 1) != 0;
  const bool limits = dimension.get("coreNeedLimits") ? dimension.boolean("coreNeedLimits")
                                                       : (dimension.integer("coreLimitFlags") & 1) != 0;
  const std::wstring toleranceClass = dimension.text("toleranceClass");
  const bool toleranceShown =
      dimension.get("coreNeedTolerance") ? dimension.boolean("coreNeedTolerance") : !toleranceClass.empty();
  const int brackets = int(dimension.integer("brackets"));

  std::vector<Run> valueRuns;
  if (brackets == tvapi::tvDimBrackets || brackets == tvapi::tvDimSquareBrackets)
    valueRuns.push_back(withChars(plain, brackets == tvapi::tvDimBrackets ? L"(" : L"["));
  append(valueRuns, runsOfPart(dimension, tvapi::tvDTLPrefix, source, plain));
  if (const std::optional<Run> sign = signRun(dimension, plain))
    valueRuns.push_back(*sign);
  // The nominal as the value reads, for the limits too.
  std::wstring nominalChars;
  std::vector<Run> nominalRuns;
  if (automatic) {
    nominalChars = formatNumber(value, documentDecimals(dimension), L'.');
    nominalRuns.push_back(withChars(plain, nominalChars + (angular ? L"\u00B0" : L"")));
  } else {
    nominalRuns = runsOfPart(dimension, tvapi::tvDTLNominal, source, plain);
    nominalChars = charsOfPart(dimension, tvapi::tvDTLNominal, source);
  }
  const std::wstring upperChars = charsOfPart(dimension, tvapi::tvDTLUpperDeviation, source);
  const std::wstring lowerChars = charsOfPart(dimension, tvapi::tvDTLLowerDeviation, source);
  const bool deviations = (limits || dimension.integer("deviations", 1) != 0) &&
                          (!upperChars.empty() || !lowerChars.empty());
  // Limits are the nominal moved by each deviation, when all three are numbers.
  std::optional<std::pair<std::wstring, std::wstring>> limitTexts;
  if (limits && deviations) {
    const bool degrees = angular && !nominalChars.empty() && nominalChars.back() == L'\u00B0';
    const std::optional<double> nominal =
        parseNumber(degrees ? nominalChars.substr(0, nominalChars.size() - 1) : nominalChars);
    const std::optional<double> upper = upperChars.empty() ? 0.0 : parseNumber(upperChars);
    const std::optional<double> lower = lowerChars.empty() ? 0.0 : parseNumber(lowerChars);
    if (nominal && upper && lower) {
      const int decimals = std::max({decimalsIn(nominalChars), decimalsIn(upperChars), decimalsIn(lowerChars)});
      const wchar_t separator = (nominalChars + upperChars + lowerChars).find(L',') != std::wstring::npos ? L',' : L'.';
      limitTexts.emplace(formatNumber(*nominal + *upper, decimals, separator),
                         formatNumber(*nominal + *lower, decimals, separator));
    }
  }
  if (!(limitTexts && !toleranceShown))
    append(valueRuns, nominalRuns);
  if (toleranceShown && !toleranceClass.empty())
    valueRuns.push_back(withChars(plain, toleranceClass));

  TextBlock block;
  block.frame = dimension.boolean("frame");
  block.underline = dimension.boolean("underline");
  block.valueHeight = heightOf(valueRuns, plain.height);
  block.top = block.valueHeight;
  double x = layRow(valueRuns, 0, block, false, plain.height);
  block.valueWidth = x;
  if (deviations) {
    std::vector<Run> upper, lower;
    if (limitTexts) {
      upper.push_back(withChars(plain, limitTexts->first));
      lower.push_back(withChars(plain, limitTexts->second));
    } else {
      upper = runsOfPart(dimension, tvapi::tvDTLUpperDeviation, source, plain);
      lower = runsOfPart(dimension, tvapi::tvDTLLowerDeviation, source, plain);
    }
    // Equal deviations of both signs read as one.
    const bool symmetric = !limitTexts && upperChars.size() > 1 && upperChars.front() == L'+' &&
                           !lowerChars.empty() && lowerChars.front() == L'-' &&
                           upperChars.substr(1) == lowerChars.substr(1);
    if (symmetric) {
      Piece both;
      both.origin = GkCartPoint(x, 0);
      both.runs.push_back(withChars(upper.empty() ? plain : upper.front(), L"\u00B1" + upperChars.substr(1)));
      x += both.width();
      block.row.push_back(both);
    } else {
      x = stack(upper, lower, x, block, plain.height);
    }
  }
  std::vector<Run> trailing;
  if (brackets == tvapi::tvDimBrackets || brackets == tvapi::tvDimSquareBrackets)
    trailing.push_back(withChars(plain, brackets == tvapi::tvDimBrackets ? L")" : L"]"));
  append(trailing, runsOfPart(dimension, tvapi::tvDTLUnit, source, plain));
  append(trailing, runsOfPart(dimension, tvapi::tvDTLSuffix, source, plain));
  if (!trailing.empty())
    x = layRow(trailing, x, block, true, plain.height);
  block.width = x;
  for (const Record* line : linesOfPart(dimension, tvapi::tvDTLUnder, source)) {
    Piece row;
    const std::vector<const Record*> items = source.items(*line);
    for (const Record* item : items)
      if (!item->text("chars").empty())
        row.runs.push_back(runOfItem(*item, plain));
    if (items.empty() && !line->text("string").empty())
      row.runs.push_back(withChars(plain, line->text("string")));
    if (!row.runs.empty())
      block.under.push_back(row);
  }
  return block;
}

// How the texts stand: the box of the row centred on `centre` along
// `angle`; the lines under the dimension line beyond `line` on the far side
// from `toward` (the side the row stands on).
void placeTexts(const TextBlock& block, const GkCartPoint& centre, double angle, const GkCartPoint& line,
                const GkVector& toward, double gap, Layout& out) {
  const GkVector r = along(angle), up = r.Perpendicular();
  const GkCartPoint origin = centre - r * (block.width / 2) - up * ((block.top + block.bottom) / 2);
  for (const Piece& local : block.row) {
    if (local.runs.empty())
      continue;
    Piece placed = local;
    placed.origin = origin + r * local.origin.x + up * local.origin.y;
    placed.angle = angle;
    out.texts.push_back(placed);
  }
  out.textOrigin = origin;
  out.textAngle = angle;
  out.textRect = GkRect(0, block.bottom, block.width, block.top);
  // The value framed or underlined.
  if (block.frame) {
    const double m = 0.5 * gap;
    const GkVector rise = up * (block.top - block.bottom + 2 * m);
    const GkCartPoint a = origin + r * -m + up * (block.bottom - m);
    const GkCartPoint b = origin + r * (block.valueWidth + m) + up * (block.bottom - m);
    const GkCartPoint c = b + rise, d = a + rise;
    out.segments.insert(out.segments.end(), {{a, b}, {b, c}, {c, d}, {d, a}});
  }
  if (block.underline)
    out.segments.push_back({origin + up * (-0.25 * gap), origin + r * block.valueWidth + up * (-0.25 * gap)});
  // Under the line, beyond the row where it reaches past the line: the
  // first row `gap` away, the next ones half their height apart.
  GkVector away = -toward;
  if (!away.Normalize())
    away = -up;
  double depth = 0;
  for (double x : {0.0, block.width})
    for (double y : {block.bottom, block.top})
      depth = std::max(depth, (origin + r * x + up * y - line).Dot(away));
  depth += gap;
  bool first = true;
  for (const Piece& local : block.under) {
    const double h = local.height();
    if (!first)
      depth += 0.5 * h;
    first = false;
    // The glyphs grow along `up`: the base line is the row's far or near edge.
    const double base = up.Dot(away) < 0 ? depth + h : depth;
    Piece placed = local;
    placed.angle = angle;
    placed.origin = line + away * base - r * (local.width() / 2);
    out.texts.push_back(placed);
    depth += h;
  }
}

// ---------------------------------------------------------------- terminators

// Tarven's terminator style of a dimension's arrow kind, inside or outside;
// -1 for the kinds it has no style of.
int arrowStyle(int kind, bool outside) {
  switch (kind) {
    case tvapi::tvPoint: return 0;
    case tvapi::tvArrow: return outside ? 52 : 51;
    case tvapi::tvNotch: return 53;
    case tvapi::tvClosedArrow: return outside ? 72 : 71;
    case tvapi::tvOpenArrow: return outside ? 74 : 73;
    case tvapi::tvRightAngle: return outside ? 76 : 75;
    case tvapi::tvDot: return 77;
    case tvapi::tvSmallDot: return 78;
    case tvapi::tvLeftNotch: return 124;
    default: return -1;
  }
}

double arrowLength(int kind, bool outside, double scale) {
  const int style = arrowStyle(kind, outside);
  if (style >= 0)
    return terminatorLength(style) * scale;
  return shapeOfArrow(kind) == kNoShape ? 0 : kSymbolSize * scale;
}

void addTerminator(int kind, bool outside, const GkCartPoint& tip, const GkVector& direction, double scale,
                   Layout& out) {
  const int style = arrowStyle(kind, outside);
  const Shape shape = style >= 0 ? shapeOfStyle(style) : shapeOfArrow(kind);
  const double length = arrowLength(kind, outside, scale);
  if (shape != kNoShape && length > 0)
    out.terminators.push_back({tip, unit(direction, GkVector(1, 0)), shape, length});
}

// Whether the arrows go outside their line of this length.
bool arrowsOutside(const Record& dimension, double length, double room) {
  switch (dimension.integer("arrowPos", tvapi::tvDimArrowAuto)) {
    case tvapi::tvDimArrowInside: return false;
    case tvapi::tvDimArrowOutside: return true;
    default: return length < room;
  }
}

// ---------------------------------------------------------------- kinds

struct Common {
  double scale = 1;
  double gap = kTextGap;
  int arrow1 = tvapi::tvArrow, arrow2 = tvapi::tvArrow;
  bool line1 = true, line2 = true;
  bool inBreak = false, horizontal = false;
  int textType = tvapi::tvDimTAuto;
  int shelf = tvapi::tvLSNone;
  int textPos = 0;
  int extOffset = 0;
};

Common commonOf(const Record& r) {
  Common c;
  c.scale = r.real("scaleFactor", 1) > 0 && std::isfinite(r.real("scaleFactor", 1)) ? r.real("scaleFactor", 1) : 1;
  c.gap = kTextGap * c.scale;
  c.arrow1 = int(r.integer("arrow1", tvapi::tvArrow));
  c.arrow2 = int(r.integer("arrow2", tvapi::tvArrow));
  c.line1 = r.boolean("remoteLine1", true);
  c.line2 = r.boolean("remoteLine2", true);
  c.inBreak = r.boolean("coreTextInBreak");
  c.horizontal = r.boolean("coreTextHorizontal");
  c.textType = int(r.integer("textType", tvapi::tvDimTAuto));
  c.shelf = int(r.integer("shelfDirection", tvapi::tvLSNone));
  c.textPos = int(r.integer("textPos"));
  c.extOffset = int(r.integer("coreExtLine"));
  return c;
}

bool onShelf(const Common& c) { return c.textType == tvapi::tvDTPOnShelf && c.shelf != tvapi::tvLSNone; }

GkVector shelfDirection(int shelf) {
  switch (shelf) {
    case tvapi::tvLSLeft: return GkVector(-1, 0);
    case tvapi::tvLSUp: return GkVector(0, 1);
    case tvapi::tvLSDown: return GkVector(0, -1);
    default: return GkVector(1, 0);
  }
}

// A shelf from `knee` the way it points, the texts standing on it.
void placeOnShelf(const TextBlock& block, const GkCartPoint& knee, int shelf, double gap, Layout& out) {
  const GkVector d = shelfDirection(shelf);
  const double length = block.width + gap;
  const GkCartPoint end = knee + d * length;
  out.segments.push_back({knee, end});
  out.shelf.emplace(knee, end);
  const double angle = std::fabs(d.x) > 0.5 ? 0 : kPi / 2;
  const GkVector r = along(angle), up = r.Perpendicular();
  const GkCartPoint start = r.Dot(end - knee) < 0 ? end : knee;
  const GkCartPoint centre = start + r * (length / 2) + up * (gap + (block.top - block.bottom) / 2);
  placeTexts(block, centre, angle, start + r * (length / 2), up, gap, out);
}

// The reading direction of a text along a line of this direction.
double textAngleAlong(const GkVector& direction, const Common& c) {
  return c.horizontal ? 0 : readable(std::atan2(direction.y, direction.x));
}

// Where the row's box centre stands: above the line at `onLine`, or on it
// when the text breaks the line.
GkCartPoint boxCentre(const TextBlock& block, const GkCartPoint& onLine, double angle, const Common& c) {
  if (c.inBreak)
    return onLine;
  return onLine + along(angle).Perpendicular() * (c.gap + (block.top - block.bottom) / 2);
}

// How far a text of this box reaches along a line of direction u.
double reachAlong(const TextBlock& block, double angle, const GkVector& u) {
  const GkVector r = along(angle);
  return 0.5 * (block.width * std::fabs(r.Dot(u)) + (block.top - block.bottom) * std::fabs(r.Perpendicular().Dot(u)));
}

// A straight dimension line from `from` along u, over [lo, hi], with a gap
// over [gapLo, gapHi] when the text breaks it.
void addLine(const GkCartPoint& from, const GkVector& u, double lo, double hi,
             std::optional<std::pair<double, double>> gap, Layout& out) {
  if (gap && gap->first > lo && gap->second < hi) {
    out.segments.push_back({from + u * lo, from + u * gap->first});
    out.segments.push_back({from + u * gap->second, from + u * hi});
  } else if (hi - lo > kTiny) {
    out.segments.push_back({from + u * lo, from + u * hi});
  }
}

// An extension line from the measured point to past the dimension line.
void addExtension(const GkCartPoint& measured, const GkCartPoint& onLine, const GkVector& fallback, const Common& c,
                  Layout& out) {
  const GkVector v = onLine - measured;
  const double d = v.Length();
  const GkVector dir = d > kTiny ? v / d : fallback;
  GkCartPoint start = measured;
  if (c.extOffset > 0)
    start = d > c.extOffset ? onLine - dir * double(c.extOffset) : measured;
  else
    start = measured + dir * std::min(-double(c.extOffset), d);
  out.segments.push_back({start, onLine + dir * (kOvershoot * c.scale)});
}

// Where a text placed by hand stands along a line of length L from its
// first end, given its base and offset; the middle of the text.
double manualMiddle(int base, int offset, double length, double width, double readingSign) {
  if (base == tvapi::tvDimBaseCenter)
    return length / 2 + offset;
  const double from = base == tvapi::tvDimBaseP1 || base == tvapi::tvDimFirstCommonBase ? 0 : length;
  const double at = from + offset;
  if (at >= 0 && at <= length)
    return at + readingSign * width / 2;  // the text starts there
  return at < 0 ? at - width / 2 : at + width / 2;  // its near end is there
}

void linearLayout(const Record& r, const Common& c, const TextSource& source, Layout& out) {
  const GkCartPoint p1(r.real("x1"), r.real("y1")), p2(r.real("x2"), r.real("y2")), p3(r.real("x3"), r.real("y3"));
  const double dx = r.real("dx"), dy = r.real("dy");
  if (!finite({p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, dx, dy}))
    return;
  const GkVector measured = p2 - p1;
  GkVector u = unit(measured, GkVector(1, 0));
  GkVector e = u.Perpendicular();
  switch (r.integer("orientation", tvapi::tvLinDParallel)) {
    case tvapi::tvLinDHorizontal: u = GkVector(1, 0); e = GkVector(0, 1); break;
    case tvapi::tvLinDVertical: u = GkVector(0, 1); e = GkVector(-1, 0); break;
    case tvapi::tvLinDByDxDy: {
      GkVector offset(dx, dy);
      if (offset.Normalize()) {
        e = offset;
        u = e.Perpendicular();
      }
      break;
    }
    case tvapi::tvLinDParallelAndDxDy: {
      GkVector offset(dx, dy);
      if (offset.Normalize() && std::fabs(offset.Cross(u)) > 1e-9)
        e = offset;
      break;
    }
    default: break;
  }
  if (u.Dot(measured) < 0)
    u = -u;
  // The extension lines from the measured points meet the line through p3.
  const double across = e.Cross(u);
  GkCartPoint q1 = p1 + e * ((p3 - p1).Cross(u) / across);
  GkCartPoint q2 = p2 + e * ((p3 - p2).Cross(u) / across);
  const std::vector<double> set = r.reals("coreDimLine");
  if (set.size() == 4 && finite({set[0], set[1], set[2], set[3]})) {
    q1 = GkCartPoint(set[0], set[1]);
    q2 = GkCartPoint(set[2], set[3]);
    u = unit(q2 - q1, u);
  }
  out.dimensionLine.emplace(q1, q2);
  const double length = (q2 - q1).Length();
  out.value = length;
  if (c.line1)
    addExtension(p1, q1, e, c, out);
  if (c.line2)
    addExtension(p2, q2, e, c, out);

  const TextBlock block = composeText(r, source, out.value, false);
  double lo = 0, hi = length;
  const double len1 = arrowLength(c.arrow1, false, c.scale), len2 = arrowLength(c.arrow2, false, c.scale);
  const bool outside = arrowsOutside(r, length, len1 + len2 + kTail * c.scale);
  addTerminator(c.arrow1, outside, q1, outside ? u : -u, c.scale, out);
  addTerminator(c.arrow2, outside, q2, outside ? -u : u, c.scale, out);
  if (outside) {
    lo = std::min(lo, -(arrowLength(c.arrow1, true, c.scale) + kTail * c.scale));
    hi = std::max(hi, length + arrowLength(c.arrow2, true, c.scale) + kTail * c.scale);
  }
  std::optional<std::pair<double, double>> gap;
  if (onShelf(c) && (r.get("shelfX") || r.get("shelfY"))) {
    const GkCartPoint knee(r.real("shelfX"), r.real("shelfY"));
    const GkCartPoint middle = q1 + u * (length / 2);
    if (knee.DistanceTo(middle) > kTiny)
      out.segments.push_back({middle, knee});
    placeOnShelf(block, knee, c.shelf, c.gap, out);
  } else {
    const double angle = textAngleAlong(u, c);
    // The text placed by hand, by the core's placement when it placed it.
    const bool placed = r.get("placeTextPos") != nullptr;
    int base = int(r.integer("textBase", tvapi::tvDimBaseCenter));
    int offset = c.textType == tvapi::tvDimTManual ? c.textPos : 0;
    if (placed) {
      const int code = int(r.integer("placeCode"));
      base = code == 8 || code == 24 ? tvapi::tvDimBaseP1 : code == 16 ? tvapi::tvDimBaseP2 : tvapi::tvDimBaseCenter;
      offset = r.boolean("manualText") ? int(r.integer("placeTextPos")) : 0;
    }
    const double reach = reachAlong(block, angle, u);
    const double readingSign = along(angle).Dot(u) >= 0 ? 1 : -1;
    const double middle = offset == 0 && base == tvapi::tvDimBaseCenter
                              ? length / 2
                              : manualMiddle(base, offset, length, 2 * reach, readingSign);
    const GkCartPoint onLine = q1 + u * middle;
    placeTexts(block, boxCentre(block, onLine, angle, c), angle, onLine, along(angle).Perpendicular(), c.gap, out);
    // The line runs under the whole text, broken round it when the text
    // stands in it.
    lo = std::min(lo, middle - reach);
    hi = std::max(hi, middle + reach);
    if (c.inBreak)
      gap.emplace(middle - reach - c.gap, middle + reach + c.gap);
  }
  addLine(q1, u, lo, hi, gap, out);
}

// The line of a radial or diametral dimension: from `start` (a point at
// `fromCentre` along dir) to the circle at H, the text by its placement.
void radialLayout(const Record& r, const Common& c, const TextSource& source, bool diameter, Layout& out) {
  const GkCartPoint centre(r.real("xc"), r.real("yc"));
  const double radius = r.real("radius"), angle = r.real("angle") * kDegree;
  if (!finite({centre.x, centre.y, radius, angle}))
    return;
  const GkVector dir = along(angle);
  const GkCartPoint h = centre + dir * radius;
  const bool withBreak = diameter && r.boolean("dimensionType");
  // A diameter with a break has one arrow, its second: the import leaves
  // the first unset there.
  const int arrowAtH = withBreak ? c.arrow2 : c.arrow1;
  const double len1 = arrowLength(arrowAtH, false, c.scale);
  // Along dir from the centre: where the line starts and ends.
  double lo = diameter ? (withBreak ? -std::min(radius, 2 * len1 + kTail * c.scale) : -radius) : 0;
  double hi = radius;
  out.dimensionLine.emplace(h, centre + dir * (diameter ? -radius : 0.0));
  out.value = diameter ? 2 * radius : radius;
  const bool outside = arrowsOutside(r, hi - lo, (diameter && !withBreak ? 2 : 1) * len1 + kTail * c.scale);
  addTerminator(arrowAtH, outside, h, outside ? -dir : dir, c.scale, out);
  if (diameter && !withBreak)
    addTerminator(c.arrow2, outside, centre - dir * radius, outside ? dir : -dir, c.scale, out);
  if (outside) {
    hi += arrowLength(arrowAtH, true, c.scale) + kTail * c.scale;
    if (diameter && !withBreak)
      lo -= arrowLength(c.arrow2, true, c.scale) + kTail * c.scale;
  }
  const TextBlock block = composeText(r, source, out.value, false);
  std::optional<std::pair<double, double>> gap;
  if (onShelf(c)) {
    // The knee lies the offset beyond the circle (negative: inside it).
    const double at = radius + c.textPos;
    lo = std::min(lo, at);
    hi = std::max(hi, at);
    placeOnShelf(block, centre + dir * at, c.shelf, c.gap, out);
  } else {
    const double textAngle = textAngleAlong(dir, c);
    const double reach = reachAlong(block, textAngle, dir);
    const double middle = c.textPos != 0 ? double(c.textPos) : diameter ? 0 : radius / 2;
    const GkCartPoint onLine = centre + dir * middle;
    placeTexts(block, boxCentre(block, onLine, textAngle, c), textAngle, onLine, along(textAngle).Perpendicular(),
               c.gap, out);
    lo = std::min(lo, middle - reach);
    hi = std::max(hi, middle + reach);
    if (c.inBreak)
      gap.emplace(middle - reach - c.gap, middle + reach + c.gap);
  }
  addLine(centre, dir, lo, hi, gap, out);
}

void angularLayout(const Record& r, const Common& c, const TextSource& source, Layout& out) {
  const GkCartPoint centre(r.real("xc"), r.real("yc"));
  const double radius = r.real("radius"), a1 = r.real("angle1") * kDegree, a2 = r.real("angle2") * kDegree;
  const GkCartPoint s1(r.real("x1"), r.real("y1")), s2(r.real("x2"), r.real("y2"));
  if (!finite({centre.x, centre.y, radius, a1, a2, s1.x, s1.y, s2.x, s2.y}) || !(radius > 0))
    return;
  const bool clockwise = r.boolean("direction");
  const double sense = clockwise ? -1 : 1;
  double sweep = std::fmod(sense * (a2 - a1), 2 * kPi);
  if (sweep <= 1e-12)
    sweep += 2 * kPi;
  const GkCartPoint e1 = centre + along(a1) * radius, e2 = centre + along(a1 + sense * sweep) * radius;
  out.dimensionLine.emplace(e1, e2);
  out.value = sweep / kDegree;
  // The sides' extension lines from their points to past the arc.
  const auto extension = [&](const GkCartPoint& side, double a, const GkCartPoint& end) {
    const double d = side.DistanceTo(centre);
    if (std::fabs(d - radius) > kTiny)
      addExtension(side, end, along(a) * (d < radius ? 1.0 : -1.0), c, out);
  };
  // The arrows count from where the arc starts counter-clockwise, the
  // extension lines from where it ends: the first side has a clockwise
  // arc's first line and second arrow.
  if (clockwise ? c.line1 : c.line2)
    extension(s1, a1, e1);
  if (clockwise ? c.line2 : c.line1)
    extension(s2, a1 + sense * sweep, e2);
  const int arrowAt1 = clockwise ? c.arrow2 : c.arrow1, arrowAt2 = clockwise ? c.arrow1 : c.arrow2;
  const GkVector t1 = along(a1).Perpendicular() * sense, t2 = along(a1 + sense * sweep).Perpendicular() * sense;
  const double len1 = arrowLength(arrowAt1, false, c.scale), len2 = arrowLength(arrowAt2, false, c.scale);
  const bool outside = arrowsOutside(r, radius * sweep, len1 + len2 + kTail * c.scale);
  addTerminator(arrowAt1, outside, e1, outside ? t1 : -t1, c.scale, out);
  addTerminator(arrowAt2, outside, e2, outside ? -t2 : t2, c.scale, out);
  if (outside) {
    out.segments.push_back({e1, e1 - t1 * (arrowLength(arrowAt1, true, c.scale) + kTail * c.scale)});
    out.segments.push_back({e2, e2 + t2 * (arrowLength(arrowAt2, true, c.scale) + kTail * c.scale)});
  }
  // The text at the middle of the arc, or the degrees it was placed at
  // from its base side, counted the way the arc runs as a linear
  // dimension's offset is; a shelf's leader starts there.
  double at = sweep / 2;
  if ((c.textType == tvapi::tvDimTManual || onShelf(c)) && c.textPos != 0) {
    const int base = int(r.integer("textBase", tvapi::tvDimBaseCenter));
    const double from = base == tvapi::tvDimBaseP1 ? 0 : base == tvapi::tvDimBaseP2 ? sweep : sweep / 2;
    at = from + c.textPos * kDegree;
  }
  const TextBlock block = composeText(r, source, out.value, true);
  if (onShelf(c)) {
    // The leader runs from the arc the shelf's length at its angle to the
    // knee.
    const GkCartPoint start = centre + along(a1 + sense * at) * radius;
    const double length = r.real("shelfLength"), shelfAngle = r.real("shelfAngle") * kDegree;
    const GkCartPoint knee =
        finite({length, shelfAngle}) ? start + along(shelfAngle) * length : start;
    if (knee.DistanceTo(start) > kTiny)
      out.segments.push_back({start, knee});
    placeOnShelf(block, knee, c.shelf, c.gap, out);
    out.arcs.push_back({centre, radius, a1, a1 + sense * sweep, clockwise});
    return;
  }
  const auto textAngleAt = [&](double direction) { return c.horizontal ? 0 : readable(direction - kPi / 2); };
  // How much of the arc, as an angle, a text in its break takes: its reach
  // along the arc and a gap on each side.
  const auto breakAt = [&](double direction) {
    return (reachAlong(block, textAngleAt(direction), along(direction).Perpendicular()) + c.gap) / radius;
  };
  double phi = a1 + sense * at;
  double half = c.inBreak ? breakAt(phi) : 0;
  // A text the arc cannot hold stands beside it, beyond its nearer end, and
  // the arc is drawn whole.
  const bool broken = c.inBreak && 2 * half < sweep;
  if (c.inBreak && !broken) {
    at = at <= sweep / 2 ? -half : sweep + half;
    phi = a1 + sense * at;
    half = breakAt(phi);
    at = at < 0 ? -half : sweep + half;
    phi = a1 + sense * at;
  }
  const double textAngle = textAngleAt(phi);
  const GkCartPoint onArc = centre + along(phi) * radius;
  const GkCartPoint boxAt =
      c.inBreak ? onArc : centre + along(phi) * (radius + c.gap + (block.top - block.bottom) / 2);
  placeTexts(block, boxAt, textAngle, onArc, along(phi), c.gap, out);
  if (broken) {
    // The arc broken round the text.
    const double from = std::max(0.0, at - half), to = std::min(sweep, at + half);
    if (from > 0)
      out.arcs.push_back({centre, radius, a1, a1 + sense * from, clockwise});
    if (to < sweep)
      out.arcs.push_back({centre, radius, a1 + sense * to, a1 + sense * sweep, clockwise});
  } else {
    out.arcs.push_back({centre, radius, a1, a1 + sense * sweep, clockwise});
  }
}

}  // namespace

double Piece::width() const { return widthOf(runs); }
double Piece::height() const { return heightOf(runs, 0); }
std::wstring Piece::chars() const {
  std::wstring all;
  for (const Run& run : runs)
    all += run.chars;
  return all;
}

TextSource storeSource(const Record& dimension) {
  const Store* store = dimension.store();
  TextSource source;
  // The parts of a type that name their owner, as the store holds them.
  const auto parts = [](const Record& owner, const char* type, const char* property) {
    std::vector<const Record*> found;
    if (const RecordType* kind = RecordType::byName(type))
      for (const Record* part : partsOf(owner, *kind, property))
        found.push_back(part);
    return found;
  };
  source.lines = [parts](const Record& owner) { return parts(owner, "TextLine", "dimension"); };
  source.items = [parts](const Record& line) { return parts(line, "TextItem", "line"); };
  source.font = [store](int style) -> std::pair<std::wstring, double> {
    const RecordType* styles = RecordType::byName("TextStyle");
    if (store && styles)
      for (const Record* s : store->ofType(*styles))
        if (s->integer("number") == style)
          for (const Record* f : store->referringTo(*s))
            if (isType(*f, "TextFont") && !f->text("name").empty() && f->real("height", 3.5) > 0)
              return {f->text("name"), f->real("height", 3.5)};
    return {L"Tarven Sans", 3.5};
  };
  return source;
}

bool isDimension(const Record& record) {
  return isType(record, "LineDimension") || isType(record, "AngleDimension") ||
         isType(record, "DiametralDimension") || isType(record, "RadialDimension");
}

Layout layoutOf(const Record& dimension, const TextSource& source) {
  Layout out;
  const Common c = commonOf(dimension);
  if (isType(dimension, "LineDimension"))
    linearLayout(dimension, c, source, out);
  else if (isType(dimension, "RadialDimension"))
    radialLayout(dimension, c, source, false, out);
  else if (isType(dimension, "DiametralDimension"))
    radialLayout(dimension, c, source, true, out);
  else if (isType(dimension, "AngleDimension"))
    angularLayout(dimension, c, source, out);
  else
    return out;
  out.valid = out.dimensionLine.has_value();
  return out;
}

std::optional<double> deviationOf(const Record& dimension, int part, const TextSource& source) {
  const std::wstring chars = charsOfPart(dimension, part, source);
  return chars.empty() ? std::nullopt : parseNumber(chars);
}

int typeNumberOf(const Record& dimension) {
  if (isType(dimension, "AngleDimension"))
    return 20;
  if (isType(dimension, "DiametralDimension"))
    return 22;
  if (isType(dimension, "RadialDimension"))
    return 23;
  return 18;
}

Shape shapeOfStyle(int style) {
  switch (style) {
    case 51: case 52: case 71: case 72:
    // The dimension writers' own terminator kinds.
    case 101: case 102: case 119: case 120:
      return kClosedArrow;
    case 73: case 74: case 121: case 122: return kOpenArrow;
    case 75: case 76: case 123: return kRightAngle;
    case 53: case 124: case 103: case 128: return kNotch;
    case 0: case 77: case 125: case 127: return kDot;
    case 78: case 126: return kSmallDot;
    default: return kNoShape;
  }
}

double terminatorLength(int style) { return shapeOfStyle(style) == kNoShape ? 0 : kSymbolSize; }

Shape shapeOfArrow(int kind) {
  switch (kind) {
    case tvapi::tvPoint: case tvapi::tvDot: return kDot;
    case tvapi::tvSmallDot: return kSmallDot;
    case tvapi::tvArrow: case tvapi::tvClosedArrow: return kClosedArrow;
    case tvapi::tvOpenArrow: return kOpenArrow;
    case tvapi::tvRightAngle: return kRightAngle;
    case tvapi::tvNotch: case tvapi::tvLeftNotch: return kNotch;
    case tvapi::tvUpHalfArrow: return kUpHalfArrow;
    case tvapi::tvDownHalfArrow: return kDownHalfArrow;
    case tvapi::tvTriangle60: return kTriangle60;
    case tvapi::tvTriangle90: return kTriangle90;
    default: return kNoShape;
  }
}

Symbol symbolOf(Shape shape, const GkCartPoint& tip, const GkVector& direction, double length) {
  Symbol symbol;
  const GkVector d = unit(direction, GkVector(1, 0)), n = (-d).Perpendicular();
  // Symbol coordinates: x back from the tip against the direction, y to
  // its left seen from behind the tip.
  const auto at = [&](double x, double y) { return tip - d * x + n * y; };
  const auto segment = [&](double x1, double y1, double x2, double y2) {
    symbol.segments.push_back({at(x1, y1), at(x2, y2)});
  };
  const double half = length / 6;
  switch (shape) {
    case kClosedArrow:
      segment(0, 0, length, half);
      segment(length, half, length, -half);
      segment(length, -half, 0, 0);
      break;
    case kOpenArrow:
      segment(0, 0, length, half);
      segment(0, 0, length, -half);
      break;
    case kRightAngle:
      segment(0, 0, length / 2, length / 2);
      segment(0, 0, length / 2, -length / 2);
      break;
    case kNotch: segment(-length / 4, -length / 4, length / 4, length / 4); break;
    case kDot: symbol.circles.push_back({tip, length / 6}); break;
    case kSmallDot: symbol.circles.push_back({tip, length / 12}); break;
    case kUpHalfArrow: segment(0, 0, length, half); break;
    case kDownHalfArrow: segment(0, 0, length, -half); break;
    case kTriangle60:
    case kTriangle90: {
      const double w = length * std::tan((shape == kTriangle60 ? 30 : 45) * kDegree);
      segment(0, 0, length, w);
      segment(length, w, length, -w);
      segment(length, -w, 0, 0);
      break;
    }
    default: break;
  }
  return symbol;
}

}  // namespace tvhost::model::dimension

namespace tvhost::model {

double measuredValueOf(const Record& dimension) {
  return dimension::layoutOf(dimension, dimension::storeSource(dimension)).value;
}

}  // namespace tvhost::model
