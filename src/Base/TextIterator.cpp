/*
 * Decodes text with embedded codes into one character per nextChar() call. At a backslash it tries
 * the \M+ form and then \U+, at "%%" the percent codes, and otherwise takes the character itself,
 * with the font deciding which code stands for a degree, plus-minus or diameter sign. The result
 * lands in m_current and m_props, and m_pos moves past the raw characters used. breakSafely and
 * getTextAsDByte are loops over nextChar. Text and fonts are held as plain pointers, so they must
 * outlive the iterator.
 */
#include <QV/Base/TextIterator.h>

#include <QV/Base/AnsiString.h>
#include <QV/Base/BaseMessages.h>
#include <QV/Base/CharConverter.h>
#include <QV/Base/CodePage.h>
#include <QV/Base/Hooks.h>

#include <stdexcept>

const QVDB::String QVTextIterator::degree_ucode(L"\\U+00B0");
const QVDB::String QVTextIterator::plus_minus_ucode(L"\\U+00B1");
const QVDB::String QVTextIterator::diameter_ucode(L"\\U+00D8");

namespace {

constexpr wchar_t kEmptyText[] = L"";

// Font kind bits that decide the special symbols.
constexpr unsigned int kKind2 = 0x2;
constexpr unsigned int kKind4 = 0x4;
constexpr unsigned int kKind10 = 0x10;
constexpr unsigned int kKind20 = 0x20;
constexpr unsigned int kKind40 = 0x40;
constexpr unsigned int kKind80 = 0x80;
constexpr unsigned int kKind200 = 0x200;

// These three match the numbers of %%256 to %%258 and are returned when there is no font or none
// of its kind bits is tested for.
constexpr wchar_t kDegreeNoFont = 256;
constexpr wchar_t kPlusMinusNoFont = 257;
constexpr wchar_t kDiameterNoFont = 258;

constexpr wchar_t kReplacement = 0xFFFD;

// The code pages of \M+1XXXX to \M+5XXXX.
constexpr QVDB::code_page_id kMifPages[5] = {QVDB::CODE_PAGE_ANSI_932, QVDB::CODE_PAGE_ANSI_950,
                                              QVDB::CODE_PAGE_ANSI_949, QVDB::CODE_PAGE_ANSI_1361,
                                              QVDB::CODE_PAGE_ANSI_936};

// The caller decides about the ideographic space 0x3000, since it counts as wide for some font
// kinds only.
bool isWideEastAsian(unsigned int ch, bool withIdeographicSpace) {
  if (ch == 0x3000)
    return withIdeographicSpace;
  return (ch >= 0x3003 && ch <= 0x30FF) || (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0xAC00 && ch <= 0xD7A3) ||
         (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFF10 && ch <= 0xFF19) || (ch >= 0xFF20 && ch <= 0xFF3A) ||
         (ch >= 0xFF40 && ch <= 0xFF5A);
}

bool isDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }

// Returns -1 for anything that is no digit in the chosen base, including the 0 that peek gives at
// the end of the text.
int digitValue(wchar_t ch, bool hex) {
  if (isDigit(ch))
    return ch - L'0';
  if (hex && ch >= L'A' && ch <= L'F')
    return ch - L'A' + 10;
  if (hex && ch >= L'a' && ch <= L'f')
    return ch - L'a' + 10;
  return -1;
}

wchar_t lower(wchar_t ch) { return (ch >= L'A' && ch <= L'Z') ? static_cast<wchar_t>(ch - L'A' + L'a') : ch; }

// A missing font counts as kind 0, so callers can test bits without a null check.
unsigned int kindOf(QVTextIteratorFont* font) { return font != nullptr ? font->fontKind() : 0; }

// The first character of a double-byte code converted from page; the
// replacement character when the page cannot decode it.
wchar_t convertDoubleByte(unsigned int code, QVDB::code_page_id page) {
  // The third byte keeps the text terminated when both others are used. 0x8140 is stored as 0x81
  // 0x40, while 0x41 has no high byte and is stored as a single byte.
  char bytes[3] = {0, 0, 0};
  const unsigned char high = static_cast<unsigned char>(code >> 8);
  const unsigned char low = static_cast<unsigned char>(code);
  if (high != 0) {
    bytes[0] = static_cast<char>(high);
    bytes[1] = static_cast<char>(low);
  } else {
    bytes[0] = static_cast<char>(low);
  }
  try {
    const QVDB::String text = QVDB::AnsiStringToWstring(AnsiString(bytes), page);
    // Failure can show as an empty result, as the failure message returned in place of text, or as
    // an exception; all three end in the replacement character.
    if (text.isEmpty() || text == QVDB::BaseMessages::kAnsiConvertFailed)
      return kReplacement;
    return text[0];
  } catch (const std::runtime_error&) {
    return kReplacement;
  }
}

}  // namespace

QVTextIterator::QVTextIterator()
    : m_text(nullptr),
      m_length(-1),
      m_props{},
      m_current(0),
      m_hasCurrent(false),
      m_toleranceDivider(false),
      m_bigFont(nullptr),
      m_font(nullptr),
      m_pos(nullptr),
      m_processPercent(true),
      m_processToleranceDivider(false),
      m_processMIF(true),
      m_lastChar(0) {}

// A null text becomes an empty one, so m_pos is valid from the start. A negative length means the
// text runs to its terminator. raw turns off the percent codes only; backslash codes stay on. The
// code page argument is not used.
QVTextIterator::QVTextIterator(const wchar_t* text, int length, bool raw, QVDB::code_page_id,
                               QVTextIteratorFont* font, QVTextIteratorFont* bigFont)
    : m_text(text != nullptr ? text : kEmptyText),
      m_length(text != nullptr && length >= 0 ? length : -1),
      m_props{},
      m_current(0),
      m_hasCurrent(false),
      m_toleranceDivider(false),
      m_bigFont(bigFont),
      m_font(font),
      m_pos(m_text),
      m_processPercent(!raw),
      m_processToleranceDivider(false),
      m_processMIF(true),
      m_lastChar(0) {}

QVTextIterator::~QVTextIterator() = default;

bool QVTextIterator::atEnd(const wchar_t* p) const { return m_length >= 0 && p >= m_text + m_length; }

// Walks from m_pos one character at a time, so it does not read beyond the length or the
// terminator, however large the offset. A result of 0 means the text ends at or before that place,
// which lets the decoders look ahead without their own bounds checks.
wchar_t QVTextIterator::peek(int offset) const {
  if (m_pos == nullptr)
    return 0;
  const wchar_t* p = m_pos;
  for (int i = 0;; ++i, ++p) {
    if (atEnd(p) || *p == 0)
      return 0;
    if (i == offset)
      return *p;
  }
}

// Steps over one raw character without decoding; m_props keeps the state of the last nextChar().
wchar_t QVTextIterator::nextCharAsIs() {
  if (peek(0) == 0)
    return 0;
  m_current = static_cast<unsigned int>(*m_pos++);
  m_hasCurrent = true;
  return static_cast<wchar_t>(m_current);
}

wchar_t QVTextIterator::nextChar() {
  // A switch code decodes the character after it in the same step.
  for (;;) {
    m_toleranceDivider = false;
    if (peek(0) == 0) {
      m_props.lastChar = true;
      return 0;
    }
    // Only one raw character is left. The same test after decoding catches codes of several
    // characters that close the text.
    if (peek(1) == 0)
      m_props.lastChar = true;
    m_current = 0;
    // Only the flags of a single character are reset; underlined, overlined and striked carry on
    // until their code comes again.
    m_props.inBigFont = false;
    m_props.doubleByte = false;
    m_props.decoded = true;
    const wchar_t c = *m_pos;

    bool decoded = false;
    // A decoder that returns false has not moved m_pos, so the next one, or the plain path, starts
    // at the same backslash.
    if (c == L'\\' && m_processMIF)
      decoded = decodeMif() || decodeUnicode();
    if (!decoded && c == L'%' && peek(1) == L'%') {
      // Only one percent sign is consumed here, so in raw mode "%%c" comes out as '%', '%' and
      // 'c'.
      if (!m_processPercent) {
        m_current = L'%';
        ++m_pos;
        decoded = true;
      } else if (peek(2) != 0) {
        if (decodePercent() == Step::kDecodeNext)
          continue;
        decoded = true;
      }
      // "%%" closing the text is two ordinary characters.
    }
    if (!decoded) {
      if (m_font != nullptr) {
        m_current = static_cast<unsigned int>(defaultNextChar());
      } else {
        m_current = static_cast<unsigned int>(c);
        ++m_pos;
        m_props.doubleByte = isWideEastAsian(m_current, false);
      }
    }

    if (peek(0) == 0)
      m_props.lastChar = true;
    m_hasCurrent = true;
    m_lastChar = static_cast<int>(m_current);
    return static_cast<wchar_t>(m_current);
  }
}

// Reads \M+nXXXX, eight characters in all, with n from 0 to 5 and four hexadecimal digits.
// \M+18140 has n = 1 and code 0x8140, which is decoded with the first entry of kMifPages.
bool QVTextIterator::decodeMif() {
  const wchar_t m = peek(1);
  const wchar_t n = peek(3);
  if ((m != L'M' && m != L'm') || peek(2) != L'+' || n < L'0' || n > L'5')
    return false;
  unsigned int code = 0;
  for (int i = 4; i < 8; ++i) {
    const int digit = digitValue(peek(i), true);
    if (digit < 0)
      return false;
    code = code * 16 + static_cast<unsigned int>(digit);
  }
  m_pos += 8;
  if (m_bigFont != nullptr && m_bigFont->hasCharacter(static_cast<wchar_t>(code)))
    m_props.inBigFont = true;
  // Page digit 0 names no code page, so the code is returned as it stands. This exit also keeps
  // the index n - '1' below from going negative.
  if (n == L'0') {
    m_current = code;
    return true;
  }
  const wchar_t converted = convertDoubleByte(code, kMifPages[n - L'1']);
  // A big font that has the character is addressed by the raw code, otherwise the converted
  // character is used. The width is judged by the converted one in both cases.
  m_current = m_props.inBigFont ? code : static_cast<unsigned int>(converted);
  m_props.doubleByte = isWideEastAsian(static_cast<unsigned int>(converted), true);
  return true;
}

bool QVTextIterator::decodeUnicode() {
  // parseCIFString reads seven characters: they must lie inside the text.
  wchar_t ch = 0;
  if (peek(6) == 0 || !QVCharConverter::parseCIFString(m_pos, ch))
    return false;
  bool special = false;
  // A sign given by its code gets the font's own number for it: a decoded 176 goes through
  // degree_symbol, just like %%d.
  m_current = static_cast<unsigned int>(checkSpecialSymbol(m_font, ch, special));
  m_pos += 7;
  if (!special && m_bigFont != nullptr)
    QV_NOT_IMPLEMENTED("nextChar");
  return true;
}

// Expects m_pos on the first of two percent signs with a character behind them, as nextChar has
// checked. kDone means m_current holds the result; kDecodeNext means the code gave no character
// and decoding goes on at the new m_pos.
QVTextIterator::Step QVTextIterator::decodePercent() {
  const wchar_t d = peek(2);
  switch (lower(d)) {
    case L'%':
      m_current = L'%';
      break;
    case L'c':
      m_current = static_cast<unsigned int>(diameter_symbol(m_font));
      break;
    case L'd':
      m_current = static_cast<unsigned int>(degree_symbol(m_font));
      break;
    case L'p':
      m_current = static_cast<unsigned int>(plus_minus_symbol(m_font));
      break;
    case L'u':
      // Each %%u flips the state, so the second one ends the underlining that the first began.
      m_props.underlined = !m_props.underlined;
      m_pos += 3;
      return Step::kDecodeNext;
    case L'o':
      m_props.overlined = !m_props.overlined;
      m_pos += 3;
      return Step::kDecodeNext;
    case L'k':
      m_props.striked = !m_props.striked;
      m_pos += 3;
      return Step::kDecodeNext;
    case L'v':
      if (m_processToleranceDivider) {
        // The divider is delivered as character 0, the same value as the end of the text;
        // m_toleranceDivider tells the two apart.
        m_current = 0;
        m_toleranceDivider = true;
        break;
      }
      if (m_bigFont != nullptr) {
        m_pos += 3;
        return Step::kDecodeNext;
      }
      m_current = static_cast<unsigned int>(d);
      break;
    default:
      if (isDigit(d)) {
        // Skips just the percent signs, because appendDigits moves over the digits itself. It
        // starts from the 0 that nextChar put in m_current: %%176 builds 1, 17, 176.
        m_pos += 2;
        const unsigned int code = static_cast<unsigned int>(appendDigits(countDigits(), false));
        if ((kindOf(m_font) & kKind4) != 0 && code >= 256 && code <= 258) {
          m_current = static_cast<unsigned int>(code == 256   ? degree_symbol(m_font)
                                                : code == 257 ? plus_minus_symbol(m_font)
                                                              : diameter_symbol(m_font));
        }
        return Step::kDone;
      }
      if (m_bigFont != nullptr) {
        m_pos += 3;
        return Step::kDecodeNext;
      }
      m_current = static_cast<unsigned int>(d);
      break;
  }
  m_pos += 3;
  return Step::kDone;
}

// Takes one plain character and needs m_font, which nextChar checks before calling.
wchar_t QVTextIterator::defaultNextChar() {
  const wchar_t c = *m_pos++;
  if (c == 0) {
    m_props.lastChar = true;
    return 0;
  }
  bool special = false;
  const wchar_t symbol = checkSpecialSymbol(m_font, c, special);
  const unsigned int kind = m_font->fontKind();
  // These kinds get the special symbol without a hasCharacter test; for the others the original
  // character is returned if the font lacks the symbol.
  if ((kind & (kKind200 | kKind20)) != 0) {
    m_props.doubleByte = isWideEastAsian(static_cast<unsigned int>(c), true);
    return special ? symbol : c;
  }
  if (m_bigFont != nullptr)
    QV_NOT_IMPLEMENTED("defaultNextChar");
  if (special && m_font->hasCharacter(symbol))
    return symbol;
  m_props.doubleByte = isWideEastAsian(static_cast<unsigned int>(c), (kind & kKind2) == 0);
  return c;
}

// Decodes the first character on demand; after that it repeats the current one until nextChar()
// moves on.
wchar_t QVTextIterator::operator*() {
  if (!m_hasCurrent)
    nextChar();
  return static_cast<wchar_t>(m_current);
}

// Cuts off a piece of raw text, codes left undecoded, without splitting a code. The limit is
// tested between characters, so the piece can be longer: "ab%%dxy" with maxChars 3 gives "ab%%d"
// and returns 3. A result of 0 means nothing was left.
int QVTextIterator::breakSafely(int maxChars, QVDB::String& out) {
  const wchar_t* start = m_pos;
  wchar_t ch = nextChar();
  out.clear();
  if (m_props.lastChar) {
    // A switch code closing the text decodes to 0 but still belongs to it.
    if (ch == 0 && m_pos == start)
      return 0;
    out = QVDB::String(start, m_pos);
    return 1;
  }
  int result = 1;
  // Character 0 ends the loop only if it is not a tolerance divider.
  while (ch != 0 || m_toleranceDivider) {
    if (m_pos - start >= maxChars) {
      // A tolerance divider decodes to 0 with text after it.
      result = (ch != 0 || peek(0) != 0) ? 3 : 1;
      break;
    }
    ch = nextChar();
  }
  if (m_pos != start)
    out = QVDB::String(start, m_pos);
  return result;
}

bool QVTextIterator::getTextAsDByte(QVArray<wchar_t>& chars, QVArray<unsigned short>* properties) {
  bool fontHasAll = true;
  // A character already read by operator* or nextChar() is taken first, otherwise it would be
  // missing from the output.
  wchar_t ch = m_hasCurrent ? static_cast<wchar_t>(m_current) : nextChar();
  while (ch != 0 || m_toleranceDivider) {
    chars.push_back(ch);
    // Without a font no property words are written, so properties matches the added characters one
    // for one only when a font is set.
    if (properties != nullptr && m_font != nullptr) {
      unsigned short word = 0;
      if (m_props.underlined)
        word |= 4;
      if (m_props.overlined)
        word |= 8;
      if (m_props.striked)
        word |= 0x200;
      properties->push_back(word);
    }
    // After the first missing character the font is not asked again; without a font the result
    // stays true.
    if (m_font != nullptr && fontHasAll)
      fontHasAll = m_font->hasCharacter(ch);
    ch = nextChar();
  }
  return fontHasAll;
}

// Continues from the value in m_current, which must be 0 for a fresh number, and keeps the low 16
// bits after each digit.
int QVTextIterator::appendDigits(int count, bool hex) {
  unsigned int value = m_current;
  for (int i = 0; i < count; ++i) {
    const int digit = digitValue(peek(0), hex);
    if (digit < 0)
      break;
    value = (value * (hex ? 16u : 10u) + static_cast<unsigned int>(digit)) & 0xFFFFu;
    ++m_pos;
  }
  m_current = value;
  return static_cast<int>(value);
}

// Stops at three digits, so %%1234 becomes character 123 followed by a plain '4'.
int QVTextIterator::countDigits() const {
  if (!isDigit(peek(0)))
    return 0;
  if (!isDigit(peek(1)))
    return 1;
  return isDigit(peek(2)) ? 3 : 2;
}

const wchar_t* QVTextIterator::currPos() const { return m_pos; }

const QVTextIterator::CharacterProperties* QVTextIterator::currProperties() const { return &m_props; }

bool QVTextIterator::currIsToleranceDivider() const { return m_toleranceDivider; }

void QVTextIterator::setProcessToleranceDivider(bool on) { m_processToleranceDivider = on; }

void QVTextIterator::setProcessMIF(bool on) { m_processMIF = on; }

QVDB::code_page_id QVTextIterator::getCodePage(const char*) { QV_NOT_IMPLEMENTED("getCodePage"); }

wchar_t QVTextIterator::degree_symbol(QVTextIteratorFont* font) {
  if (font == nullptr)
    return kDegreeNoFont;
  // The bits are tested in a fixed order and the first match decides, so moving a test changes the
  // result for fonts with several bits set.
  const unsigned int kind = font->fontKind();
  if (kind & kKind40)
    return 126;
  if (kind & kKind10)
    return 248;
  if (kind & kKind4)
    return font->hasCharacter(127) ? 127 : 248;
  if (kind & (kKind2 | kKind20))
    return 176;
  if (kind & kKind200)
    return 94;
  return kDegreeNoFont;
}

wchar_t QVTextIterator::plus_minus_symbol(QVTextIteratorFont* font) {
  if (font == nullptr)
    return kPlusMinusNoFont;
  const unsigned int kind = font->fontKind();
  // This bit comes before all others here, while the other two symbols do not look at it.
  if (kind & kKind80)
    return 177;
  if (kind & kKind40)
    return 96;
  if (kind & kKind10)
    return 241;
  if (kind & kKind4)
    return 128;
  if (kind & (kKind2 | kKind20))
    return 177;
  if (kind & kKind200)
    return 200;
  return kPlusMinusNoFont;
}

wchar_t QVTextIterator::diameter_symbol(QVTextIteratorFont* font) {
  if (font == nullptr)
    return kDiameterNoFont;
  const unsigned int kind = font->fontKind();
  if (kind & kKind40)
    return 110;
  if (kind & kKind10)
    return 237;
  // Falls back in steps: 129 if the font has it, then 258, and 237 as the last resort.
  if (kind & kKind4) {
    if (font->hasCharacter(129))
      return 129;
    return font->hasCharacter(kDiameterNoFont) ? kDiameterNoFont : 237;
  }
  if (kind & (kKind2 | kKind20))
    return font->hasCharacter(8709) ? 8709 : 216;
  if (kind & kKind200)
    return 201;
  return kDiameterNoFont;
}

// Recognises a sign by any of its codes and returns the font's code for it; special is set on
// every path. With no font the kind is 0, so the bit tests fail before font is used and the symbol
// functions return their no-font values.
wchar_t QVTextIterator::checkSpecialSymbol(QVTextIteratorFont* font, wchar_t ch, bool& special) {
  const unsigned int kind = kindOf(font);
  switch (ch) {
    case 176:
    case 0xF8FE:
      special = true;
      return degree_symbol(font);
    case 177:
    case 0xF8FD:
      special = true;
      // A font of this kind that has the character itself keeps it, so the mapping applies only
      // when it is missing.
      if ((kind & kKind4) != 0 && font->hasCharacter(ch))
        return ch;
      return plus_minus_symbol(font);
    case 216:
    case 8709:
    case 0xF8FC:
      special = true;
      if ((kind & (kKind2 | kKind20)) != 0 && font->hasCharacter(ch))
        return ch;
      return diameter_symbol(font);
    default:
      special = false;
      return ch;
  }
}
