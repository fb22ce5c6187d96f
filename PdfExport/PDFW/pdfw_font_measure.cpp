// Widths of cached text and line breaking.
#include "QV/PDFW/pdfw_font.h"

#include "QV/PDFW/pdfw_utf.h"

#include <cstring>

namespace {

constexpr PDFW_UCS4 kSpace = 0x0020;
constexpr PDFW_UCS4 kSoftHyphen = 0x00AD;
constexpr PDFW_UCS4 kTatweel = 0x0640;
// The first estimate of a line needs a quarter more text than the budget.
constexpr double kFirstFactor = 1.25;
constexpr double kFactorStep = 0.25;
// Lines that end this close to the converted prefix may have been cut by it.
constexpr PDFW_UINT kPrefixSlack = 4;
// Below this many bytes a learned width per byte says little.
constexpr PDFW_UINT kMinLearnBytes = 8;

PDFW_FontAttr AttrOf(PDFW_Font font) {
  return static_cast<PDFW_FontAttr>(font->attr);
}

// Word spacing in PDF applies to the single-byte code 32. Where CIDs are written, a one-byte space
// in the cache does not end up as that code, so callers use this test to keep such a space out of
// their space counts. A missing relief font counts as not CID.
bool IsCIDText(PDFW_Font font, PDFW_UINT index) {
  // Content streams carry CIDs only for TrueType Type 0 fonts written with
  // the identity option.
  PDFW_Font f = PDFW_Font_ReliefAt(font, index);
  if (!f || AttrOf(f)->type != PDFW_FONT_TYPE0_TT)
    return false;
  PDFW_FontDef def = AttrOf(f)->fontdef;
  return def->type == PDFW_FONTDEF_TYPE_TRUETYPE &&
         (static_cast<PDFW_TTFontDefAttr>(def->attr)->options & PDFW_TTF_IDENTITY);
}

// From 0x3009 to 0x301B the closing brackets have odd codes and the opening ones even codes, so
// the low bit decides: a line may end after 0x300D but not after 0x300C. 0x301D, an opening quote,
// is left out of the ranges for the same reason.
bool CanBreakAfter(PDFW_UCS4 c) {
  return (c >= 0x3000 && c <= 0x3007) || (c >= 0x3009 && c <= 0x301B && (c & 1)) || c == 0x301C ||
         (c >= 0x301E && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Tells whether c may start a line. Closing punctuation, small kana and sound or iteration marks
// may not.
bool CanBreakBefore(PDFW_UCS4 c) {
  // Katakana is folded onto hiragana and full-width forms onto ASCII, so one case label serves
  // both. 0x30C3 becomes 0x3063 and 0xFF09 becomes 0x29, the closing parenthesis, and both are
  // refused below.
  if (c >= 0x30A1 && c <= 0x30F6)
    c -= 0x60;
  else if (c >= 0xFF01 && c <= 0xFF5E)
    c -= 0xFEE0;
  switch (c) {
    case '!': case ')': case ',': case '-': case '.': case ':': case ';': case '=': case '?':
    case ']': case '}':
    case 0x301F:
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063: case 0x3083:
    case 0x3085: case 0x3087: case 0x308E: case 0x3095: case 0x3096:
    case 0xFF60: case 0xFF61: case 0xFF63: case 0xFF64: case 0xFF65: case 0xFF9E: case 0xFF9F:
      return false;
    default:
      break;
  }
  if ((c >= 0x3001 && c <= 0x3005) || (c >= 0x3009 && c <= 0x301B && (c & 1)) ||
      (c >= 0x3031 && c <= 0x3035) || (c >= 0x3099 && c <= 0x309E) ||
      (c >= 0x30FB && c <= 0x30FE) || (c >= 0xFF66 && c <= 0xFF70))
    return false;
  return true;
}

// Characters line measurement steps over without a width.
bool IsSkipped(PDFW_UCS4 c) {
  return c == 0xFEFF || (c >= 0x202A && c <= 0x202E) || (c >= 0x200C && c <= 0x200F) || c < 0x20 ||
         (c >= 0x7F && c <= 0x9F) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFFF0 && c <= 0xFFFF);
}

struct LineParams {
  PDFW_REAL line_width;
  PDFW_REAL font_size;
  PDFW_REAL char_space;
  PDFW_REAL word_space;
  PDFW_UINT options;
};

// The running state of one line; a copy taken at a break opportunity is
// where the line ends when later text does not fit.
struct LineState {
  // linebytes is what the line consumes from the cache, numbytes what it shows. They differ when a
  // line ends at a space: "ab cd" broken at the space has linebytes 3 and numbytes 2.
  PDFW_UINT16 linebytes = 0;
  PDFW_UINT16 numbytes = 0;
  PDFW_UINT16 numchars = 0;
  PDFW_UINT16 numspaces = 0;
  PDFW_UINT16 numtatweels = 0;
  // Sum of glyph widths in thousandths of the font size, without spacing; width below is scaled by
  // the font size and includes character and word spacing.
  PDFW_UINT charswidth = 0;
  PDFW_REAL width = 0;
  PDFW_UINT16 flags = 0;
};

// Measures one line per object: the running sums and snapshots start at zero and are not reset, so
// the next line needs a new instance.
class LineMeasure {
 public:
  LineMeasure(PDFW_Font font, const LineParams& p) : font_(font), attr_(AttrOf(font)), p_(p) {}

  // Measures the line that starts at cache offset `start`.
  PDFW_TextLineWidth Measure(PDFW_UINT start) {
    const PDFW_BYTE* text = attr_->text_cache + start;
    const PDFW_BYTE* flags = PDFW_Font_CacheFlags(attr_) + start;
    const PDFW_UINT avail = attr_->text_cache_len - start;
    const bool wrap = p_.options & PDFW_MEASURE_WORD_WRAP;
    const bool glyphs_only = p_.options & PDFW_MEASURE_GLYPHS_ONLY;
    const bool composite =
        attr_->type == PDFW_FONT_TYPE0_CID || attr_->type == PDFW_FONT_TYPE0_TT;
    bool hyphen_known = false;
    PDFW_REAL hyphen_width = 0;
    PDFW_UINT hyphen_glyph = 0;
    bool break_after_prev = false;
    const bool single_byte = PDFW_Encoder_GetType(attr_->encoder) == PDFW_ENCODER_TYPE_SINGLE_BYTE;

    for (PDFW_UINT offset = 0; offset < avail;) {
      const PDFW_BYTE flag = flags[offset];
      const PDFW_UINT irf = flag & PDFW_CACHE_RELIEF_MASK;
      PDFW_UINT bytes = 0;
      PDFW_UCS4 ucs4 = 0;
      // Returns the glyph width in thousandths of the font size and also reports how many bytes
      // the character takes and its code point.
      const PDFW_UINT glyph = attr_->char_width_fn(font_, PDFW_TRUE, irf, text + offset, &bytes, &ucs4);
      // A character of zero bytes would stall the loop, and one cut off by the end of the cache
      // would push offset past avail, so the step is kept between 1 and what is left.
      if (bytes == 0)
        bytes = 1;
      if (bytes > avail - offset)
        bytes = avail - offset;
      // Code pages leave the controls unmapped; in single-byte text a
      // control byte is its own character, so that line and form feeds
      // end lines there too.
      if (single_byte && bytes == 1 && text[offset] < 0x20)
        ucs4 = text[offset];
      if (first_bytes_ == 0)
        first_bytes_ = static_cast<PDFW_UINT16>(bytes);
      if (flag & PDFW_CACHE_ANNOTATION_TEXT) {
        offset += bytes;
        continue;
      }
      switch (ucs4) {
        case 0x0000: case 0x0009: case 0x000A: case 0x000C: case 0x000D: case kSpace: case 0x200B: {
          // The snapshot is taken before the space is counted or measured, so a space that ends
          // the line is consumed but adds nothing to numspaces or width.
          Break(offset + bytes, offset, 0);
          if (ucs4 == 0x000A || ucs4 == 0x000D)
            return End(PDFW_TLW_LINE_FEED);
          if (ucs4 == 0x000C)
            return End(PDFW_TLW_FORM_FEED);
          // With glyphs_only the overflow test further down looks at glyph widths alone. Spacing
          // may thus have pushed w_ past the limit unnoticed until this break, where the line then
          // ends.
          if (w_ > p_.line_width)
            return End(PDFW_TLW_MEASURE_END);
          // Tabs, NUL and zero-width spaces are break opportunities without a width; a plain space
          // goes on to be measured like any glyph.
          if (ucs4 != kSpace) {
            offset += bytes;
            continue;
          }
          if (bytes == 1 && !IsCIDText(font_, irf)) {
            ++cur_.numspaces;
            w_ += p_.word_space;
          }
          break;
        }
        case kSoftHyphen: {
          PDFW_UINT added = glyph;
          if (wrap) {
            if (!hyphen_known) {
              hyphen_glyph = HyphenGlyph();
              hyphen_width = hyphen_glyph * p_.font_size / 1000 + p_.char_space;
              hyphen_known = true;
              added = hyphen_glyph;
            }
            // The hyphen must fit as well if the line is to end here. At size 10 a hyphen of 333
            // takes 3.33, so with a limit of 50 and no spacing a line at 45 can break here, while
            // one at 48 falls back to its earlier break.
            if (v_ + hyphen_width > p_.line_width ||
                (!glyphs_only && w_ + hyphen_width > p_.line_width))
              return End(PDFW_TLW_MEASURE_END);
          }
          const PDFW_REAL shown = wrap ? hyphen_width : 0;
          Break(offset + bytes, offset + bytes, wrap ? PDFW_TLW_SOFT_HYPHEN : 0);
          brk_.charswidth = tw_ + added;
          // The hyphen's width goes into the break snapshot but not into w_: if the line continues
          // past this point, no hyphen is shown and none may be counted.
          brk_.width = w_ + shown;
          if (brk_.width > p_.line_width)
            return End(PDFW_TLW_MEASURE_END);
          offset += bytes;
          continue;
        }
        default:
          if (IsSkipped(ucs4)) {
            offset += bytes;
            continue;
          }
          // Without word wrap each measured character may start a new line. With it, text without
          // spaces breaks only where both neighbours allow it, and not before a character flagged
          // as an annotation base. A break at offset 0 has linebytes 0, which End treats as no
          // break.
          if (!wrap || (!(flag & PDFW_CACHE_ANNOTATION_BASE) && break_after_prev && CanBreakBefore(ucs4))) {
            Break(offset, offset, 0);
            if (w_ > p_.line_width)
              return End(PDFW_TLW_MEASURE_END);
          }
          break;
      }

      // Measured characters.
      const PDFW_REAL text_width = glyph * p_.font_size / 1000;
      // Skipped characters do not reach this line, so a zero-width mark between two ideographs
      // leaves the break between them possible.
      if (wrap && composite)
        break_after_prev = CanBreakAfter(ucs4);
      if (ucs4 == kTatweel) {
        ++cur_.numtatweels;
        // The tatweel is counted but given no width, and the flag tells the caller that the width
        // holds only without it.
        if (p_.options & PDFW_MEASURE_NO_TATWEEL) {
          tatweel_flag_ = PDFW_TLW_TATWEEL_SKIPPED;
          offset += bytes;
          continue;
        }
      }
      ++cur_.numchars;
      tw_ += glyph;
      w_ += text_width;
      v_ += text_width;
      // Spacing goes between characters, so the one at offset 0 gets none: three plain characters
      // carry two gaps.
      if (offset != 0)
        w_ += p_.char_space;
      // A line that fills the width exactly still fits. The character that goes over is kept in
      // overflow_ in case nothing else can make up the line.
      if (v_ > p_.line_width || (!glyphs_only && w_ > p_.line_width)) {
        overflow_ = Snapshot(offset + bytes, offset + bytes, 0);
        return End(PDFW_TLW_MEASURE_END);
      }
      fit_ = Snapshot(offset + bytes, offset + bytes, 0);
      offset += bytes;
    }
    // The text ran out before the width did, so the line takes the whole rest, trailing spaces
    // included.
    Break(avail, avail, 0);
    return End(0);
  }

 private:
  LineState Snapshot(PDFW_UINT linebytes, PDFW_UINT numbytes, PDFW_UINT16 flags) const {
    LineState s = cur_;
    s.linebytes = static_cast<PDFW_UINT16>(linebytes);
    s.numbytes = static_cast<PDFW_UINT16>(numbytes);
    s.charswidth = tw_;
    s.width = w_;
    s.flags = flags;
    return s;
  }

  void Break(PDFW_UINT linebytes, PDFW_UINT numbytes, PDFW_UINT16 flags) {
    brk_ = Snapshot(linebytes, numbytes, flags);
  }

  // Builds the result from the last break, or from the fallbacks when the width ran out before any
  // break. Line and form feeds and the end of the text use the break just recorded.
  PDFW_TextLineWidth End(PDFW_UINT16 how) {
    LineState s = brk_;
    if (how == PDFW_TLW_MEASURE_END && s.linebytes == 0) {
      // No break opportunity was passed: the line takes what fits, and at
      // least its first character, so that every line moves on.
      s = fit_.linebytes ? fit_ : overflow_;
      // Reached when nothing was measured at all, for example when the line starts with a soft
      // hyphen whose hyphen does not fit. The first character is then consumed with zero width.
      if (s.linebytes == 0)
        s.linebytes = s.numbytes = first_bytes_;
    }
    PDFW_TextLineWidth out{};
    out.flags = static_cast<PDFW_UINT16>(how | s.flags | tatweel_flag_);
    out.linebytes = s.linebytes;
    out.numbytes = s.numbytes;
    out.numchars = s.numchars;
    out.numspaces = s.numspaces;
    out.numtatweels = s.numtatweels;
    out.charswidth = s.charswidth;
    out.width = s.width;
    if (out.width > p_.line_width)
      out.flags |= PDFW_TLW_WIDTH_OVERFLOW;
    return out;
  }

  // The glyph width of a hyphen-minus in the encoder's form, in the font
  // itself.
  PDFW_UINT HyphenGlyph() {
    // A single-byte or UTF-8 cache takes 0x2D as it stands; wider forms are written by the
    // encoder's conversion function, for which the buffer has four bytes. Relief index 0 stands
    // for the font itself.
    PDFW_BYTE hyphen[4] = {0x2D, 0, 0, 0};
    const PDFW_CharEnc charenc = attr_->encoder ? attr_->encoder->charenc : PDFW_CHARENC_UNSUPPORTED;
    if (charenc != PDFW_CHARENC_UNSUPPORTED && charenc != PDFW_CHARENC_UTF8 &&
        static_cast<PDFW_UINT>(charenc) <= PDFW_CHARENC_UTF32LE)
      UCS4TO_FNS[charenc](hyphen, 0x2D);
    return attr_->char_width_fn(font_, PDFW_TRUE, 0, hyphen, nullptr, nullptr);
  }

  PDFW_Font font_;
  PDFW_FontAttr attr_;
  LineParams p_;
  LineState cur_;
  LineState brk_;
  LineState fit_;
  LineState overflow_;
  PDFW_UINT16 first_bytes_ = 0;
  PDFW_UINT tw_ = 0;
  // w_ includes character and word spacing, v_ only glyph widths; PDFW_MEASURE_GLYPHS_ONLY selects
  // which of them can overflow the line.
  PDFW_REAL w_ = 0;
  PDFW_REAL v_ = 0;
  PDFW_UINT16 tatweel_flag_ = 0;
};

// Turns a line's cache byte counts back into bytes of the source text.
void GetUncovertedBytes(PDFW_Font font, PDFW_UINT cache_start, const PDFW_BYTE* src,
                        PDFW_UINT src_left, PDFW_TextLineWidth* line) {
  PDFW_FontAttr attr = AttrOf(font);
  PDFW_CharEnc cache_form = attr->encoder ? attr->encoder->charenc : PDFW_CHARENC_UNSUPPORTED;
  const PDFW_CharEnc source = PDFW_Font_GetSourceCharEnc(font);
  // With no conversion between source and cache, the counts are already source bytes.
  if (cache_form == PDFW_CHARENC_UNSUPPORTED || static_cast<PDFW_UINT>(cache_form) > PDFW_CHARENC_UTF32LE ||
      source == PDFW_CHARENC_UNSUPPORTED || cache_form == source)
    return;
  const PDFW_BYTE* cache = attr->text_cache + cache_start;
  const PDFW_UINT cache_left = attr->text_cache_len - cache_start;
  PDFW_UINT c = 0;
  PDFW_UINT s = 0;
  PDFW_UINT src_numbytes = 0;
  // Steps through both texts one character at a time. For "é " cached as UTF-16 from UTF-8,
  // linebytes 4 and numbytes 2 become 3 and 2.
  while (c < line->linebytes && c < cache_left && s < src_left) {
    if (c == line->numbytes)
      src_numbytes = s;
    c += BYTES_FNS[cache_form](cache + c);
    s += BYTES_FNS[source](src + s);
  }
  if (s > src_left)
    s = src_left;
  // When the line shows all it consumes, the loop ends before it can record this position.
  if (c == line->numbytes)
    src_numbytes = s;
  line->linebytes = static_cast<PDFW_UINT16>(s);
  line->numbytes = static_cast<PDFW_UINT16>(src_numbytes < s ? src_numbytes : s);
}

}  // namespace

PDFW_TextWidth PDFW_Font_TextCacheWidth(PDFW_Font font, PDFW_BOOL ignore_flags, PDFW_UINT cache_begin,
                                        PDFW_UINT cache_end) {
  PDFW_TextWidth tw{0, 0, 0, 0};
  if (!PDFW_Font_Validate(font) || !AttrOf(font)->char_width_fn)
    return tw;
  PDFW_FontAttr attr = AttrOf(font);
  if (cache_end > attr->text_cache_len)
    cache_end = attr->text_cache_len;
  // An empty range counts as one word of zero width, in line with the rule that words are spaces
  // plus one.
  if (cache_begin >= cache_end) {
    tw.numwords = 1;
    return tw;
  }
  const PDFW_BYTE* flags = PDFW_Font_CacheFlags(attr);
  bool last_is_space = false;
  for (PDFW_UINT i = cache_begin; i < cache_end;) {
    const PDFW_UINT irf = flags[i] & PDFW_CACHE_RELIEF_MASK;
    PDFW_UINT bytes = 0;
    PDFW_UCS4 ucs4 = 0;
    const PDFW_UINT w = attr->char_width_fn(font, PDFW_TRUE, irf, attr->text_cache + i, &bytes, &ucs4);
    if (bytes == 0)
      bytes = 1;
    const bool space = bytes == 1 && ucs4 == kSpace && !IsCIDText(font, irf);
    if (ignore_flags || !(flags[i] & PDFW_CACHE_ANNOTATION_TEXT)) {
      ++tw.numchars;
      tw.width += w;
      if (space)
        ++tw.numspace;
    }
    last_is_space = space;
    i += bytes;
  }
  // A trailing space opens no new word: "a b" has one space and two words, "a b " two spaces and
  // still two words.
  tw.numwords = last_is_space ? tw.numspace : tw.numspace + 1;
  return tw;
}

// With a null text, measures what the cache already holds and reuses the stored result. A stored
// width of zero is taken as not yet measured.
PDFW_TextWidth PDFW_Font_TextWidth(PDFW_Font font, const char* text, PDFW_UINT len) {
  PDFW_TextWidth empty{0, 0, 0, 0};
  if (!PDFW_Font_Validate(font))
    return empty;
  if (len >= PDFW_MAX_TEXT_LEN) {
    PDFW_RaiseError(font->error, PDFW_ERR_STRING_TOO_LONG, 0);
    return empty;
  }
  PDFW_FontAttr attr = AttrOf(font);
  if (!attr->char_width_fn) {
    PDFW_SetError(font->error, PDFW_ERR_INVALID_OBJECT, 0);
    return empty;
  }
  if (text) {
    if (PDFW_Font_ConvertText(font, 0, text, len) != PDFW_OK)
      return empty;
  } else if (attr->tw_cache.width != 0) {
    return attr->tw_cache;
  }
  attr->tw_cache = PDFW_Font_TextCacheWidth(font, PDFW_FALSE, 0, attr->text_cache_len);
  return attr->tw_cache;
}

// Breaks text into up to max_lines lines and returns how many it filled; width must have room for
// max_lines entries. To avoid converting a long text for a few lines, it converts an estimated
// prefix and repeats with a longer one if the lines come too close to its end.
PDFW_UINT PDFW_Font_MeasureTextLines(PDFW_Font font, const char* text, PDFW_UINT len,
                                     PDFW_REAL line_width, PDFW_REAL font_size,
                                     PDFW_REAL char_space, PDFW_REAL word_space,
                                     PDFW_UINT options, PDFW_TextLineWidth* width,
                                     PDFW_UINT max_lines) {
  if (!PDFW_Font_Validate(font) || !width || !text)
    return 0;
  if (len >= PDFW_MAX_TEXT_LEN) {
    PDFW_RaiseError(font->error, PDFW_ERR_STRING_TOO_LONG, 0);
    return 0;
  }
  PDFW_FontAttr attr = AttrOf(font);
  if (!attr->char_width_fn) {
    PDFW_RaiseError(font->error, PDFW_ERR_INVALID_OBJECT, 0);
    return 0;
  }
  if (max_lines == 0 || len == 0)
    return 0;

  const auto* src = reinterpret_cast<const PDFW_BYTE*>(text);
  const PDFW_UINT unit = MINBYTES[PDFW_Font_GetSourceCharEnc(font)];
  // The room in all lines, in thousandths of the font size: two lines of 200 at size 10 give
  // 40000. With 500 per byte and the factor 1.25, the first prefix is 100 bytes.
  const double budget = font_size > 0 ? static_cast<double>(max_lines) * line_width / font_size * 1000 : 0;
  double factor = kFirstFactor;
  const LineParams params{line_width, font_size, char_space, word_space, options};
  PDFW_UINT prev_n = 0;
  for (;;) {
    // The first guess is half the missing-glyph width, spread over the smallest character size of
    // the source encoding.
    if (attr->width_per_byte == 0 && attr->fontdef)
      attr->width_per_byte = static_cast<PDFW_REAL>(attr->fontdef->missing_width * 0.5 / unit);
    // Without a learned width the estimate has nothing to divide by: the
    // whole text is converted.
    PDFW_UINT n = len;
    if (attr->width_per_byte > 0) {
      const double estimate = budget * factor / attr->width_per_byte;
      // A negative estimate, as from a negative line width, fails this test and leaves n at the
      // full length.
      if (estimate >= 0 && estimate < len)
        n = static_cast<PDFW_UINT>(estimate);
    }
    // Every pass converts more than the one before, so the passes end.
    if (n <= prev_n) {
      const PDFW_UINT grown = prev_n < 32 ? 64 : prev_n * 2;
      n = grown < len ? grown : len;
    }
    prev_n = n;
    if (PDFW_Font_ConvertText(font, PDFW_CONVERT_KEEP_ALL, text, n) != PDFW_OK)
      return 0;

    // Each pass measures again from the first line and overwrites the entries of the pass before.
    PDFW_UINT lines = 0;
    PDFW_UINT cache_pos = 0;
    PDFW_UINT src_pos = 0;
    double widths = 0;
    bool form_feed = false;
    while (lines < max_lines && !form_feed && src_pos < n && cache_pos < attr->text_cache_len) {
      LineMeasure measure(font, params);
      PDFW_TextLineWidth line = measure.Measure(cache_pos);
      // Saved before the conversion below rewrites linebytes in source bytes; cache_pos must
      // advance in cache bytes.
      const PDFW_UINT cache_bytes = line.linebytes;
      GetUncovertedBytes(font, cache_pos, src + src_pos, n - src_pos, &line);
      width[lines++] = line;
      widths += line.width;
      cache_pos += cache_bytes;
      src_pos += line.linebytes;
      // A form feed ends the whole measurement, so text after it gets no line even when max_lines
      // has room.
      form_feed = line.flags & PDFW_TLW_FORM_FEED;
    }
    if (src_pos > kMinLearnBytes && font_size > 0) {
      // Average width per source byte, spacing included: 380 units at size 10 over 95 bytes give
      // 400. It is kept in the font, so later calls start from a better estimate.
      const double learned = widths / font_size * 1000 / src_pos;
      if (learned > 0)
        attr->width_per_byte = static_cast<PDFW_REAL>(learned);
    }
    factor += kFactorStep;
    if (n >= len || src_pos + kPrefixSlack < n)
      return lines;
  }
}

// Measures the first line only and returns the source bytes it consumes, including a space at the
// break. real_width is left untouched when the result is 0.
PDFW_UINT PDFW_Font_MeasureText(PDFW_Font font, const char* text, PDFW_UINT len, PDFW_REAL width,
                                PDFW_REAL font_size, PDFW_REAL char_space, PDFW_REAL word_space,
                                PDFW_UINT options, PDFW_REAL* real_width) {
  PDFW_TextLineWidth line{};
  if (PDFW_Font_MeasureTextLines(font, text, len, width, font_size, char_space, word_space, options,
                                 &line, 1) == 0)
    return 0;
  if (real_width)
    *real_width = line.width;
  return line.linebytes;
}
