/*
 * Turns the coded contents of a multi-line text into lines of runs, each a stretch of text with
 * its own properties. parse walks the contents once: position is the cursor, fragmentStart the
 * first character not yet placed in a run. pushFragment makes a run of what lies between them,
 * with the properties on top of the caller's stack, which must hold an entry from the start.
 * Braces push and pop entries, while the percent and backslash handlers change the top one and
 * move both marks past what they consume. At the end cleanUp drops empty runs and lines.
 */
#include "Text/MTextParser.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace {

constexpr wchar_t kDiameter = 0x2300;
constexpr wchar_t kDegree = 0x00B0;
constexpr wchar_t kPlusMinus = 0x00B1;
constexpr double kPi = 3.14159265358979323846;
// Bounds that changeWidth holds the width factor to.
constexpr double kMinWidthFactor = 0.1;
constexpr double kMaxWidthFactor = 10.0;
constexpr double kLineSpacingTolerance = 1e-10;
// Tab stops beyond this many are dropped: every run copies its paragraph's
// stops, and a damaged text could otherwise name millions.
constexpr unsigned kMaxTabs = 256;
constexpr unsigned char kFieldRed = 255;
// Layout of the descriptor flags setFont builds: these two bits on top, the charset in bits 8 to
// 15 and the pitch in the low byte.
constexpr unsigned int kBoldBit = 0x02000000u;
constexpr unsigned int kItalicBit = 0x01000000u;
constexpr int kCharsetShift = 8;
// Stands in for a colour index outside 0 to kLastColorIndex.
constexpr short kByLayer = 256;
constexpr short kLastColorIndex = 257;

bool isBlank(wchar_t ch) { return ch == L' ' || ch == L'\t'; }
bool isDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }
bool isBreak(wchar_t ch) { return ch == L'\r' || ch == L'\n'; }

// A trailing x makes a value a multiple of the current one: "2x" at text size 2.5 gives 5.
bool endsWithFactorMark(const QVDB::String& text) {
  return !text.isEmpty() && (text[text.length() - 1] == L'x' || text[text.length() - 1] == L'X');
}

// The number at the start of text, read the same whatever the process
// locale; 0 when there is none or it is out of range.
double cNumber(const QVDB::String& text) {
  std::string ascii;
  // The copy ends at the first character that is not plain ASCII; what was gathered before it
  // still counts.
  for (unsigned long i = 0; i < text.length() && text[i] > 0 && text[i] < 0x80; ++i)
    ascii.push_back(static_cast<char>(text[i]));
  size_t start = ascii.find_first_not_of(" \t");
  if (start == std::string::npos)
    return 0.0;
  double sign = 1.0;
  // from_chars takes no plus sign, so the sign is read by hand. A second sign is refused here, as
  // from_chars would accept a minus: "+-3" gives 0.
  if (ascii[start] == '+' || ascii[start] == '-') {
    sign = ascii[start] == '-' ? -1.0 : 1.0;
    ++start;
    if (start < ascii.size() && (ascii[start] == '+' || ascii[start] == '-'))
      return 0.0;
  }
  double value = 0.0;
  // Conversion stops at the first character that does not fit, so "1.5x" gives 1.5 and the factor
  // mark needs no stripping.
  const std::from_chars_result result =
      std::from_chars(ascii.data() + start, ascii.data() + ascii.size(), value, std::chars_format::general);
  if (result.ec != std::errc())
    return 0.0;
  return sign * value;
}

}  // namespace

MTextParser::MTextParser(const QVDB::String& text) : contents(text), length(text.length()) {}

// The text from fragmentStart up to, but not including, the character at position; empty when the
// cursor has not passed fragmentStart.
QVDB::String MTextParser::pending() const {
  if (position <= fragmentStart)
    return QVDB::String();
  return contents.substr(static_cast<unsigned long>(fragmentStart),
                         static_cast<unsigned long>(position - fragmentStart));
}

void MTextParser::appendRun(const TextProps& run) {
  if (lines.empty())
    newLine();
  lines.back().push_back(run);
}

// Ends the current run. Text already decoded into the top entry, such as a degree sign, comes
// before the pending characters. When both are empty no run is added, so callers may flush freely.
void MTextParser::pushFragment(Stack& stack) {
  TextProps& top = stack.top();
  QVDB::String text = top.text;
  text += pending();
  if (!text.isEmpty()) {
    TextProps run(top);
    run.text = std::move(text);
    appendRun(run);
  }
  top.text.clear();
  // Skips the character at position, taken to be the code that ended the run. A caller that wants
  // it shown must set fragmentStart back, as the blank branch of parse does.
  fragmentStart = position + 1 < length ? position + 1 : length;
}

// The reference holds only until the next line is added, since the vector may then move its
// elements.
QVArray<TextProps>& MTextParser::newLine() {
  lines.emplace_back();
  return lines.back();
}

void MTextParser::parse(Stack& stack) {
  newLine();
  while (position < length) {
    const wchar_t ch = current();
    // A blank starts a new run, which lets the layout wrap there: "ab cd" becomes "ab" and " cd".
    // Blanks in a row stay together, and under noWrap they remain inside their run.
    if (isBlank(ch) && !stack.top().noWrap) {
      // The blanks lead the next run.
      pushFragment(stack);
      fragmentStart = position;
      while (position < length && isBlank(current()))
        advance();
    } else if (isBreak(ch)) {
      // The flag is raised only for the run pushed here, which ends its visual line. With nothing
      // pending no run is added, and so none carries the break.
      stack.top().lineBreak = true;
      pushFragment(stack);
      stack.top().lineBreak = false;
      newLine();
      advance();
      // A second break character right after the first belongs to the same break, so CR LF starts
      // one new line.
      if (position < length && isBreak(current()))
        advance();
      fragmentStart = position;
    } else if (ch == L'%') {
      percentCode(stack);
    } else if (ch == L'{') {
      // Text before the brace is flushed with the outer properties. The copy pushed next takes
      // every change made inside the group, and the closing brace drops it again.
      pushFragment(stack);
      advance();
      TextProps inner(stack.top());
      inner.text.clear();
      stack.push(std::move(inner));
    } else if (ch == L'}') {
      pushFragment(stack);
      advance();
      // The caller's base properties stay.
      if (stack.size() >= 2)
        stack.pop();
    } else if (ch == L'\\') {
      // Flushing comes before the code is read, so the text in front of it keeps the old
      // properties.
      pushFragment(stack);
      advance();
      // A backslash that ends the contents shows nothing.
      if (position >= length)
        break;
      backslashCode(stack);
    } else {
      advance();
    }
  }
  // The cursor is at the end here, so this flushes the last stretch, which no code has closed.
  pushFragment(stack);
  cleanUp();
}

void MTextParser::percentCode(Stack& stack) {
  const wchar_t next = at(position + 1);
  if (next == L'%') {
    const std::uint64_t first = position;
    advance(2);
    wchar_t symbol = 0;
    switch (current()) {
      case L'c':
      case L'C':
        symbol = kDiameter;
        break;
      case L'd':
      case L'D':
        symbol = kDegree;
        break;
      case L'p':
      case L'P':
        symbol = kPlusMinus;
        break;
      default:
        // Any other "%%" stays as written.
        return;
    }
    // The symbol joins the top entry's text instead of a run of its own, so no run boundary falls
    // before it. In "45%%d" the "45" moves over first, then the degree sign, and fragmentStart
    // becomes 5.
    TextProps& top = stack.top();
    if (first > fragmentStart)
      top.text += contents.substr(static_cast<unsigned long>(fragmentStart),
                                  static_cast<unsigned long>(first - fragmentStart));
    top.text += symbol;
    advance();
    fragmentStart = position;
    return;
  }
  if (next == L'<') {
    // An unterminated field is plain text from its "%<" on.
    if (!field(stack))
      advance(2);
    return;
  }
  advance();
}

std::uint64_t MTextParser::fieldEnd(std::uint64_t open) {
  // Every "%" is seen by a scan from any field start, so one pass matching
  // opens and closes as brackets gives each field's end: no scan per field.
  if (!m_fieldEndsKnown) {
    // An end equal to length marks a field that is never closed; field tests for it.
    m_fieldEnds.assign(static_cast<size_t>(length), length);
    std::vector<std::uint64_t> opens;
    std::uint64_t i = 0;
    while (i < length) {
      if (at(i) == L'%' && at(i + 1) == L'<') {
        opens.push_back(i);
        i += 2;
      } else {
        if (at(i) == L'>' && at(i + 1) == L'%' && !opens.empty()) {
          // A close belongs to the latest open. In "%<a%<b>%c>%" the close at 6 ends the field
          // opened at 3, and the one at 9 ends the field opened at 0.
          m_fieldEnds[static_cast<size_t>(opens.back())] = i;
          opens.pop_back();
        }
        ++i;
      }
    }
    m_fieldEndsKnown = true;
  }
  return open < length ? m_fieldEnds[static_cast<size_t>(open)] : length;
}

// Expects position on the field's "%". When it returns false nothing has been consumed or flushed,
// so the caller can step over the mark as plain text.
bool MTextParser::field(Stack& stack) {
  const std::uint64_t close = fieldEnd(position);
  if (close >= length)
    return false;
  pushFragment(stack);
  const std::uint64_t innerStart = position + 2;
  const QVDB::String inner =
      contents.substr(static_cast<unsigned long>(innerStart), static_cast<unsigned long>(close - innerStart));
  // The field's source text, cut at blanks as words are.
  std::vector<QVDB::String> pieces(1);
  for (unsigned long k = 0; k < inner.length(); ++k) {
    // A cut falls before a blank that follows a non-blank, so "sum of a" gives "sum", " of" and "
    // a". Leading blanks stay with the first word.
    if (isBlank(inner[k]) && k > 0 && !isBlank(inner[k - 1]))
      pieces.emplace_back();
    pieces.back() += inner[k];
  }
  for (const QVDB::String& piece : pieces) {
    // The field mark and red colour live on an entry of their own, so popping it restores the
    // surrounding properties for the text after the field.
    TextProps shown(stack.top());
    shown.field = true;
    shown.colour.setRGB(kFieldRed, 0, 0);
    stack.push(std::move(shown));
    TextProps& top = stack.top();
    QVDB::String text = top.text;
    text += piece;
    if (!text.isEmpty()) {
      TextProps run(top);
      run.text = std::move(text);
      appendRun(run);
      // Codes inside a field are not interpreted, so doubled backslashes are reduced here. It must
      // follow appendRun, as it changes the last run of the last line.
      replaceLastFragmentString(L"\\\\", L"\\");
    }
    stack.pop();
  }
  position = close;
  advance(2);
  fragmentStart = position;
  return true;
}

// Entered with position on the character after the backslash and the earlier text already flushed.
// Each case must leave position and fragmentStart past its code, or parse would show parts of the
// code as text.
void MTextParser::backslashCode(Stack& stack) {
  TextProps& top = stack.top();
  const wchar_t code = current();
  // For codes of a single letter, which have no value and no terminator.
  const auto toggle = [&](void (QVGiTextStyle::*set)(bool), bool on) {
    (top.style.*set)(on);
    advance();
    fragmentStart = position;
  };
  switch (code) {
    case L'A':
    case L'a':
      changeAlignment(stack);
      break;
    // These codes change no property; everything up to and including the next ";" is passed over.
    case L'B':
    case L'b':
    case L'I':
    case L'i':
    case L'%':
      skip();
      break;
    case L'C':
      setColorByIndex(stack);
      break;
    case L'c':
      setColorByRGB(stack);
      break;
    case L'F':
      // Both font letters share setFont; only the capital one marks the style as SHX first.
      top.style.setShxFont(true);
      setFont(stack);
      break;
    case L'f':
      setFont(stack);
      break;
    case L'G':
      processUndocumentedG();
      break;
    case L'H':
    case L'h':
      changeHeight(stack);
      break;
    case L'K':
      toggle(&QVGiTextStyle::setStriked, true);
      break;
    case L'k':
      toggle(&QVGiTextStyle::setStriked, false);
      break;
    case L'L':
      toggle(&QVGiTextStyle::setUnderlined, true);
      break;
    case L'l':
      toggle(&QVGiTextStyle::setUnderlined, false);
      break;
    case L'O':
      toggle(&QVGiTextStyle::setOverlined, true);
      break;
    case L'o':
      toggle(&QVGiTextStyle::setOverlined, false);
      break;
    // A column break starts the next column, which lies below, as columns
    // take no part in the layout: its text goes on in a new line, nothing
    // of it skipped.
    case L'N':
    case L'P': {
      advance();
      // The empty run at the head of the new line marks the paragraph start. cleanUp relies on it
      // to tell a paragraph break from a plain one, then hands the mark to the first run with
      // text.
      TextProps start(top);
      start.text.clear();
      start.paragraphStart = true;
      newLine().push_back(std::move(start));
      fragmentStart = position;
      break;
    }
    case L'p':
      changeParagparphIdentation(stack);
      break;
    case L'Q':
    case L'q':
      obliqueAngle(stack);
      break;
    case L'S':
      parseStackedText(stack);
      break;
    case L'T':
    case L't':
      tracking(stack);
      break;
    case L'W':
    case L'w':
      changeWidth(stack);
      break;
    case L'\\':
    case L'{':
    case L'}': {
      // An escaped character becomes a run of its own, and the cursor moves past it, so parse does
      // not take it for a code.
      TextProps literal(top);
      literal.text = QVDB::String(1, code);
      appendRun(literal);
      advance();
      fragmentStart = position;
      break;
    }
    default:
      // Unknown codes show nothing.
      advance();
      fragmentStart = position;
      break;
  }
}

// Reads an optional minus and the digits after it; without digits the result is 0. The cursor
// stops on the first character that is not a digit.
int MTextParser::readInt() {
  bool negative = false;
  if (current() == L'-') {
    negative = true;
    advance();
  }
  // Overlong digit strings wrap instead of overflowing.
  std::uint32_t value = 0;
  // Unsigned arithmetic is what makes the wrap well defined: 4294967297 reads as 1.
  while (position < length && isDigit(current())) {
    value = value * 10u + static_cast<std::uint32_t>(current() - L'0');
    advance();
  }
  return static_cast<int>(negative ? 0u - value : value);
}

// Collects the characters of a number that may end in a factor mark: "2.5x;" gives "2.5x" with the
// cursor on ";". At most one dot, one x and one e are taken, and no dot after an x or e. cNumber
// then decides what the text is worth.
QVDB::String MTextParser::readMultiplier() {
  while (position < length && isBlank(current()))
    advance();
  QVDB::String out;
  if (current() == L'+' || current() == L'-') {
    out += current();
    advance();
  }
  bool dot = false;
  bool factor = false;
  bool exponent = false;
  while (position < length) {
    const wchar_t ch = current();
    if (ch == L'.') {
      if (dot || factor || exponent)
        break;
      dot = true;
    } else if (ch == L'x' || ch == L'X') {
      if (factor)
        break;
      factor = true;
    } else if (ch == L'e' || ch == L'E') {
      if (exponent)
        break;
      exponent = true;
    } else if (!isDigit(ch) && ch != L'-') {
      break;
    }
    out += ch;
    advance();
  }
  return out;
}

// Unlike readMultiplier it skips no leading blanks and takes no factor mark. An empty result tells
// the tab lists that no number stands here.
QVDB::String MTextParser::numberHere() {
  QVDB::String out;
  bool dot = false;
  while (position < length) {
    const wchar_t ch = current();
    if (ch == L'.') {
      if (dot)
        break;
      dot = true;
    } else if (!isDigit(ch) && ch != L'+' && ch != L'-' && ch != L'e') {
      break;
    }
    out += ch;
    advance();
  }
  fragmentStart = position;
  return out;
}

// Passes one character unseen, the option letter or comma in front of the number, so the cursor
// must stand on that character.
QVDB::String MTextParser::tokenSeparator() {
  advance();
  return numberHere();
}

double MTextParser::readDouble() { return cNumber(readMultiplier()); }

double MTextParser::readDoubleTabs() { return cNumber(tokenSeparator()); }

void MTextParser::skip() {
  while (position < length && current() != L';')
    advance();
  advance();
  fragmentStart = position;
}

void MTextParser::replaceLastFragmentString(const wchar_t* from, const wchar_t* to) {
  if (lines.empty() || lines.back().isEmpty())
    return;
  lines.back().last().text.replace(from, to);
}

void MTextParser::changeAlignment(Stack& stack) {
  advance();
  const int value = readInt();
  // A negative value counts as 0, and the closing ";" may be absent.
  stack.top().verticalAlignment = value < 0 ? 0 : value;
  if (current() == L';')
    advance();
  fragmentStart = position;
}

void MTextParser::setColorByIndex(Stack& stack) {
  advance();
  const short index = static_cast<short>(readInt());
  // An index such as 300 falls back to 256.
  stack.top().colour.setColorIndex(index >= 0 && index <= kLastColorIndex ? index : kByLayer);
  skipTerminator();
  fragmentStart = position;
}

void MTextParser::setColorByRGB(Stack& stack) {
  advance();
  const unsigned value = static_cast<unsigned>(readInt());
  // Red is the low byte: 255 is pure red, 65280 pure green and 16711680 pure blue.
  stack.top().colour.setRGB(static_cast<unsigned char>(value & 0xFF), static_cast<unsigned char>((value >> 8) & 0xFF),
                            static_cast<unsigned char>((value >> 16) & 0xFF));
  skipTerminator();
  fragmentStart = position;
}

void MTextParser::changeHeight(Stack& stack) {
  advance();
  QVGiTextStyle& style = stack.top().style;
  const QVDB::String text = readMultiplier();
  double value = cNumber(text);
  if (endsWithFactorMark(text))
    value *= style.textSize();
  // Text that holds no number reads as 0, so the current size stays.
  if (value > 0.0)
    style.setTextSize(value);
  if (current() == L';')
    advance();
  fragmentStart = position;
}

void MTextParser::changeWidth(Stack& stack) {
  advance();
  QVGiTextStyle& style = stack.top().style;
  const QVDB::String text = readMultiplier();
  // An empty value keeps the width factor; its terminator shows nothing
  // either way.
  if (!text.isEmpty()) {
    double value = cNumber(text);
    if (endsWithFactorMark(text))
      value *= style.xScale();
    // A mark multiplies before the limits apply: "2x" at a factor of 0.8 gives 1.6, while "20" is
    // held to 10. Text without a readable number gives 0 and ends at 0.1.
    value = value < kMinWidthFactor ? kMinWidthFactor : (value > kMaxWidthFactor ? kMaxWidthFactor : value);
    style.setXScale(value);
  }
  skipTerminator();
  fragmentStart = position;
}

void MTextParser::obliqueAngle(Stack& stack) {
  advance();
  // Written in degrees.
  const double degrees = readDouble();
  // The style takes radians: 15 degrees become about 0.2618.
  stack.top().style.setObliquingAngle(degrees * kPi / 180.0);
  skipTerminator();
  fragmentStart = position;
}

void MTextParser::tracking(Stack& stack) {
  advance();
  stack.top().style.setTrackingPercent(readDouble());
  skipTerminator();
  fragmentStart = position;
}

// Passes over the digits and one optional ";" without changing any property.
void MTextParser::processUndocumentedG() {
  advance();
  while (position < length && isDigit(current()))
    advance();
  if (current() == L';')
    advance();
  fragmentStart = position;
}

void MTextParser::setFont(Stack& stack) {
  advance();
  QVDB::String name;
  while (position < length && current() != L'|' && current() != L';') {
    name += current();
    advance();
  }
  // Options that are left out count as 0, so a font code without them also ends bold and italic.
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitch = 0;
  // Each option is a bar, a letter and an integer. An unknown letter ends the list with the cursor
  // on it.
  while (current() == L'|') {
    advance();
    const wchar_t option = current();
    if (option != L'b' && option != L'i' && option != L'c' && option != L'p')
      break;
    advance();
    const int value = readInt();
    if (option == L'b')
      bold = value != 0;
    else if (option == L'i')
      italic = value != 0;
    else if (option == L'c')
      charset = value & 0xFF;
    else
      pitch = value & 0xFF;
  }
  skipTerminator();
  QVGiTextStyle& style = stack.top().style;
  style.setFileName(name);
  QVTtfDescriptor& descriptor = style.ttfDescriptor();
  descriptor.typeface = name;
  // Masking to a byte keeps charset and pitch out of each other's bits: b1, i0, c1 and p34 give
  // 0x02000122.
  descriptor.flags = (bold ? kBoldBit : 0u) | (italic ? kItalicBit : 0u) |
                     (static_cast<unsigned>(charset) << kCharsetShift) | static_cast<unsigned>(pitch);
  fragmentStart = position;
}

void MTextParser::addTab(TextIndent& indent, double at, int kind) {
  if (indent.tabs.size() >= kMaxTabs)
    return;
  Tabulation tab;
  tab.position = at;
  tab.kind = kind;
  tab.isSet = true;
  indent.tabs.push_back(tab);
}

void MTextParser::changeParagparphIdentation(Stack& stack) {
  advance();
  TextIndent& indent = stack.top().indent;
  // The extended mark stays in the properties once "x" has been seen, so later paragraph codes
  // under the same entry are scaled from their first option, even without an "x".
  if (indent.extended) {
    changeIndentationX(stack, true);
  } else {
    // The plain form takes lengths as written: "i2,l4,t8,12" sets a first line indent of 2, a left
    // indent of 4 and left tabs at 8 and 12.
    while (position < length && current() != L';') {
      const wchar_t option = current();
      if (option == L',') {
        advance();
      } else if (option == L'i') {
        indent.firstLineIndent = readDoubleTabs();
        indent.indentSet = true;
      } else if (option == L'l') {
        indent.leftIndent = readDoubleTabs();
        indent.indentSet = true;
      } else if (option == L't') {
        // A new list replaces the old stops instead of adding to them.
        indent.tabs.clear();
        do {
          const QVDB::String number = tokenSeparator();
          // An empty number is no stop.
          if (!number.isEmpty())
            addTab(indent, cNumber(number), Tabulation::kLeft);
        } while (current() == L',');
      } else if (option == L'x') {
        indent.extended = true;
        advance();
        changeIndentationX(stack, true);
      } else {
        // Options that the plain form does not know hand the rest of the code, up to ";", to the
        // extended reader, still unscaled.
        changeIndentationX(stack, false);
      }
    }
  }
  skipTerminator();
  fragmentStart = position;
}

// Reads options until ";" or the end of the text. When scaled, indents and tab stops are multiples
// of the text size: "i-3,l3" at size 2.5 gives -7.5 and 7.5.
void MTextParser::changeIndentationX(Stack& stack, bool scaled) {
  TextIndent& indent = stack.top().indent;
  const double height = stack.top().style.textSize();
  const double factor = scaled ? height : 1.0;
  while (position < length && current() != L';') {
    switch (current()) {
      case L'i':
        indent.firstLineIndent = readDoubleTabs() * factor;
        indent.indentSet = true;
        break;
      case L'l':
        indent.leftIndent = readDoubleTabs() * factor;
        indent.indentSet = true;
        break;
      case L'r':
        indent.rightIndent = readDoubleTabs() * factor;
        break;
      case L'b':
        // Paragraph spacing is a multiple of the text size whether or not the indents are scaled.
        indent.spaceBefore = readDoubleTabs() * height;
        indent.spaceBeforeSet = true;
        break;
      case L'a':
        indent.spaceAfter = readDoubleTabs() * height;
        indent.spaceAfterSet = true;
        break;
      case L'q': {
        advance();
        static const wchar_t kAlignments[] = L"lcrjd";
        const wchar_t letter = current();
        // The alignment counts as unset until a known letter is found; its place in the list plus
        // one is the stored value, so "c" gives 2.
        indent.alignmentSet = false;
        for (int k = 0; kAlignments[k] != 0; ++k)
          if (letter == kAlignments[k]) {
            indent.paragraphAlignment = k + 1;
            indent.alignmentSet = true;
          }
        // Any other letter is the next option.
        if (indent.alignmentSet || letter == L'*')
          advance();
        break;
      }
      case L's': {
        advance();
        const wchar_t kind = current();
        const int style = kind == L'e' ? TextIndent::kExactly
                          : kind == L'a' ? TextIndent::kAtLeast
                          : kind == L'm' ? TextIndent::kMultiple
                                         : 0;
        // Spacing follows the same pattern: "sm1.5" sets a multiple of 1.5, while "s*" only clears
        // the mark and leaves the stored style and factor.
        indent.lineSpacingSet = false;
        if (style != 0) {
          advance();
          // The factor is read whole, with or without a comma before it.
          if (current() == L',')
            advance();
          const double value = cNumber(numberHere());
          indent.lineSpacingStyle = style;
          // A factor of 0, which a missing number also gives, becomes 1.0.
          indent.lineSpacingFactor = std::fabs(value) <= kLineSpacingTolerance ? 1.0 : value;
          indent.lineSpacingSet = true;
        } else if (kind == L'*') {
          advance();
        }
        break;
      }
      case L't': {
        advance();
        indent.tabs.clear();
        // An optional kind comes before each position: "tc4,r8" sets a centre stop at 4 and a
        // right stop at 8, times the factor. A missing number or comma ends the list.
        for (;;) {
          int kind = Tabulation::kLeft;
          if (current() == L'c') {
            kind = Tabulation::kCentre;
            advance();
          } else if (current() == L'r') {
            kind = Tabulation::kRight;
            advance();
          } else if (current() == L'D') {
            advance();
            kind = Tabulation::kDecimalPoint;
            // The character after "D" names the decimal mark. It has to be consumed here, or a dot
            // would be read as part of the position.
            if (current() == L',')
              kind = Tabulation::kDecimalComma;
            else if (current() == L' ')
              kind = Tabulation::kDecimalBlank;
            if (current() == L'.' || current() == L',' || current() == L' ')
              advance();
          }
          const QVDB::String number = numberHere();
          if (number.isEmpty())
            break;
          addTab(indent, cNumber(number) * factor, kind);
          if (current() != L',')
            break;
          advance();
        }
        break;
      }
      default:
        // "x", "," and anything unknown.
        advance();
        break;
    }
  }
}

// Splits the text after the code into an upper and a lower part: "1/2;" gives "1" over "2" with
// "/" as separator. The stack entry is only copied, so the text that follows keeps its properties.
void MTextParser::parseStackedText(Stack& stack) {
  advance();
  QVDB::String upper;
  QVDB::String lower;
  int separator = StackedText::kTolerance;
  bool hasLower = true;
  while (position < length) {
    const wchar_t ch = current();
    // An escaped character is taken literally, so a separator or ";" can appear inside the upper
    // part.
    if (ch == L'\\') {
      advance();
      if (position < length) {
        upper += current();
        advance();
      }
    } else if (ch == L'^' || ch == L'/' || ch == L'#') {
      separator = ch;
      advance();
      break;
    } else if (ch == L';') {
      // Without a separator there is no lower part, and the loop for it must not run, as it would
      // swallow the text after the stack.
      advance();
      hasLower = false;
      break;
    } else if (ch == L'~') {
      separator = StackedText::kTolerance;
      advance();
      // One character after "~", or an escaped pair, is dropped; the lower part starts behind it.
      // A ";" is left for the next loop to end on.
      if (position < length && current() != L';')
        advance(current() == L'\\' ? 2 : 1);
      break;
    } else {
      upper += ch;
      advance();
    }
  }
  // Only ";" ends the lower part; further separators are ordinary characters here.
  while (hasLower && position < length) {
    const wchar_t ch = current();
    if (ch == L';') {
      advance();
      break;
    }
    if (ch == L'\\') {
      advance();
      if (position >= length)
        break;
    }
    lower += current();
    advance();
  }
  TextProps run(stack.top());
  run.isStacked = true;
  run.stacked.top = upper;
  run.stacked.bottom = lower;
  run.stacked.separator = separator;
  run.text = TextProps::kStackedPlaceholder;
  appendRun(run);
  fragmentStart = position;
}

// Removes runs without text and lines without runs while keeping the rows that paragraph breaks
// call for. Lines are rebuilt in order, and the test on the following line needs that line still
// untouched, so its runs are moved out only on its own turn.
void MTextParser::cleanUp() {
  // A paragraph break starts its line with an empty run of its own.
  const auto breakStarted = [&](size_t i) {
    return i < lines.size() && !lines[i].isEmpty() && lines[i][0].paragraphStart && lines[i][0].text.isEmpty();
  };
  std::vector<QVArray<TextProps>> kept;
  kept.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    // An empty paragraph keeps its line, as does an empty line that a
    // paragraph break ends: the lines after it stay where they stand.
    // Empty paragraphs at the end take no room (see below).
    const bool paragraphLine = breakStarted(i) || breakStarted(i + 1);
    QVArray<TextProps> runs;
    // A removed run's paragraph start passes to the run after it.
    bool carried = false;
    for (TextProps& run : lines[i]) {
      // A run that carries a line break stays even when empty, because it ends a visual line.
      if (run.text.isEmpty() && !run.lineBreak) {
        carried = carried || run.paragraphStart;
        continue;
      }
      if (carried)
        run.paragraphStart = true;
      carried = false;
      runs.push_back(std::move(run));
    }
    // Two paragraph breaks between "a" and "b" give three lines: "a", an empty one kept here, and
    // "b" marked as a paragraph start.
    if (runs.isEmpty() && paragraphLine) {
      kept.push_back(std::move(runs));
      continue;
    }
    // When no run after the removed one is left in this line, the paragraph start goes to the
    // first run of the next.
    if (carried && i + 1 < lines.size() && !lines[i + 1].isEmpty())
      lines[i + 1][0].paragraphStart = true;
    if (!runs.isEmpty())
      kept.push_back(std::move(runs));
  }
  // Empty lines are trimmed from the end only, so a text that closes with paragraph breaks ends at
  // its last line with runs.
  while (!kept.empty() && kept.back().isEmpty())
    kept.pop_back();
  lines = std::move(kept);
}
