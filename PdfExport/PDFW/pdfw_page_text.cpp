// The text operators of a page: text state, the writing modes with the state
// they defer, positioning, and the output of text run by run in the fonts of
// a relief chain, with interlinear annotation text above its base.
#include "QV/PDFW/pdfw_page_operator.h"

#include "QV/PDFW/pdfw_utils.h"
#include "pdfw_content_line.h"
#include "pdfw_page_text.h"

#include <cmath>

using pdfw_content::AttrOf;
using pdfw_content::Line;
using pdfw_content::WriteFailed;

namespace {

constexpr PDFW_UINT16 kPage = PDFW_GMODE_PAGE_DESCRIPTION;
constexpr PDFW_UINT16 kText = PDFW_GMODE_TEXT_OBJECT;

// Both ends of each range below count as allowed, so -30 and 300 are valid spacings.
constexpr PDFW_REAL kMinSpace = -30;
constexpr PDFW_REAL kMaxSpace = 300;
constexpr PDFW_REAL kMinScaling = 10;
constexpr PDFW_REAL kMaxScaling = 300;
constexpr PDFW_REAL kMaxFontSize = 300;
// The next-line operators look at this many bytes to tell an empty text.
constexpr PDFW_INT kEmptyLookahead = 4;

PDFW_GState StateOf(PDFW_Page page) {
  return AttrOf(page)->gstate;
}

// PDFW_WMODE_VERTICAL is left out on purpose: a line in that mode takes its operators at once, as
// a horizontal one does. The two modes listed here depend on the font of the next run, so their
// state is deferred.
bool VerticalLine(PDFW_WritingMode mode) {
  return mode == PDFW_WMODE_SIDEWAYS || mode == PDFW_WMODE_MIXED;
}

// True for a font that sets its glyphs down the page. In a vertical line such a font gives a mixed
// run, and any other font gives a sideways run.
bool VerticalFont(PDFW_Font font) {
  const PDFW_WritingMode m = static_cast<PDFW_FontAttr>(font->attr)->writing_mode;
  return m == PDFW_WMODE_VERTICAL || m == PDFW_WMODE_MIXED;
}

PDFW_FontAttr FontAttrOf(PDFW_Font font) {
  return static_cast<PDFW_FontAttr>(font->attr);
}

// The encoder whose characters a run's hexadecimal string replaces by
// CIDs: that of a TrueType Type 0 font with the identity option. Other
// composite fonts show the encoder's bytes as they are.
PDFW_Encoder CidEncoder(PDFW_Font font) {
  PDFW_FontAttr attr = FontAttrOf(font);
  if (attr->type != PDFW_FONT_TYPE0_TT || attr->fontdef->type != PDFW_FONTDEF_TYPE_TRUETYPE)
    return nullptr;
  const auto def = static_cast<PDFW_TTFontDefAttr>(attr->fontdef->attr);
  return (def->options & PDFW_TTF_IDENTITY) ? attr->encoder : nullptr;
}

// A NaN fails both comparisons and so counts as out of range.
bool InSpaceRange(PDFW_REAL v) {
  return v >= kMinSpace && v <= kMaxSpace;
}

PDFW_STATUS OutOfRange(PDFW_Page page, PDFW_STATUS detail = 0) {
  return PDFW_RaiseError(page->error, PDFW_ERR_PAGE_OUT_OF_RANGE, detail);
}

}  // namespace

namespace pdfw_text {

// The matrix the stream needs in the current writing mode. Sideways lines turn both axes a quarter
// clockwise on the page and keep the origin: the identity 1 0 0 1 becomes 0 -1 1 0, so text runs
// down and the line's upward side points right. text_matrix itself keeps the caller's values.
PDFW_TransMatrix EffectiveMatrix(PDFW_Page page) {
  const PDFW_TransMatrix& m = AttrOf(page)->text_matrix;
  if (StateOf(page)->writing_mode == PDFW_WMODE_SIDEWAYS)
    return PDFW_TransMatrix{m.b, -m.a, m.d, -m.c, m.x, m.y};
  return m;
}

// Finds the Td operands that lead from one page point to another by solving tx*a + ty*c = px and
// tx*b + ty*d = py. With the turned identity 0 -1 1 0, a move of (10, -20) gives ty = 10 / 1 = 10
// and tx = -20 / -1 = 20.
PDFW_Point SolveMove(const PDFW_TransMatrix& e, PDFW_Point from, PDFW_Point to) {
  const double px = to.x - from.x;
  const double py = to.y - from.y;
  double tx = 0;
  double ty = 0;
  // Sideways lines over an upright matrix land here, as their a is zero and the general branch
  // divides by a. A zero divisor in either branch yields a zero component instead of a division.
  if (e.a == 0) {
    ty = e.c != 0 ? px / e.c : 0;
    tx = e.b != 0 ? (py - e.d * ty) / e.b : 0;
  } else {
    const double det = static_cast<double>(e.a) * e.d - static_cast<double>(e.b) * e.c;
    ty = det != 0 ? (py * e.a - e.b * px) / det : 0;
    tx = (px - e.c * ty) / e.a;
  }
  return PDFW_Point{static_cast<PDFW_REAL>(tx), static_cast<PDFW_REAL>(ty)};
}

// Tm replaces the stream's line origin as well as its axes, so a caller that tracks that origin
// must reset it to text_matrix.x and text_matrix.y afterwards.
PDFW_STATUS WriteMatrix(PDFW_Page page) {
  const PDFW_TransMatrix e = EffectiveMatrix(page);
  Line line;
  return line.Reals({e.a, e.b, e.c, e.d, e.x, e.y}).Text("Tm\n").WriteTo(page);
}

// Mixed lines get a rise of zero. Sideways lines at the full font size get the stored rise plus a
// centring shift, and all other cases, annotation text of a different size included, get the
// stored rise alone.
PDFW_STATUS WriteRise(PDFW_Page page) {
  PDFW_GState g = StateOf(page);
  PDFW_REAL value = g->text_rise;
  if (g->writing_mode == PDFW_WMODE_MIXED) {
    value = 0;
  } else if (g->writing_mode == PDFW_WMODE_SIDEWAYS && g->actual_font_size == g->font_size) {
    // Turned glyphs are centred on the line.
    if (!g->actual_font)
      return PDFW_OK;
    // With a box from -120 to 880 and size 10, the shift is 10 * (-0.5 * 760) / 1000 = -3.8, which
    // brings the middle of the box onto the line.
    const PDFW_Box box = PDFW_Font_GetBBox(g->actual_font);
    value = g->text_rise + g->font_size * (-0.5f * (box.top + box.bottom)) / 1000;
  }
  Line line;
  return line.Real(value).Text("Ts\n").WriteTo(page);
}

// Glyph displacements in vertical writing are negative, so a positive space would pull the glyphs
// together. The sign is turned for mixed lines so that a positive value widens the text in each
// mode.
PDFW_STATUS WriteWordSpace(PDFW_Page page) {
  PDFW_GState g = StateOf(page);
  Line line;
  return line.Real(g->writing_mode == PDFW_WMODE_MIXED ? -g->word_space : g->word_space)
      .Text("Tw\n")
      .WriteTo(page);
}

PDFW_STATUS WriteCharSpace(PDFW_Page page) {
  PDFW_GState g = StateOf(page);
  Line line;
  return line.Real(g->writing_mode == PDFW_WMODE_MIXED ? -g->char_space : g->char_space)
      .Text("Tc\n")
      .WriteTo(page);
}

// With only_nonzero set, a zero value writes nothing, which suits a mere change of sign between
// modes. Without it both operators are written, so that a value reset to zero also reaches the
// stream.
PDFW_STATUS WriteSpacing(PDFW_Page page, bool only_nonzero) {
  PDFW_GState g = StateOf(page);
  PDFW_STATUS ret = PDFW_OK;
  if (!only_nonzero || g->word_space != 0)
    ret = WriteWordSpace(page);
  if (ret == PDFW_OK && (!only_nonzero || g->char_space != 0))
    ret = WriteCharSpace(page);
  return ret;
}

// Brings the stream to the font, size and writing mode of one run. A null actual_font means that
// state was deferred, and then the font, and in a vertical line also matrix, rise and spacing, are
// written again. move_origin starts a new matrix at the current text position instead of the line
// origin, and wrote_matrix tells the caller that a Tm went out.
PDFW_STATUS SelectFont(PDFW_Page page, PDFW_Font font, PDFW_BYTE run_flags, Operator op,
                       bool move_origin, bool* wrote_matrix) {
  if (wrote_matrix)
    *wrote_matrix = false;
  PDFW_PageAttr attr = AttrOf(page);
  PDFW_GState g = attr->gstate;
  PDFW_REAL size = g->font_size;
  if (run_flags & PDFW_CACHE_ANNOTATION_TEXT)
    size *= g->ia_font_size_ratio;
  // Read before the block below fills in actual_font; afterwards a deferred state could no longer
  // be told from a current one.
  const bool had_font = g->actual_font != nullptr;
  if (font != g->actual_font || size != g->actual_font_size) {
    const char* name = PDFW_Page_GetLocalFontName(page, font);
    if (!name)
      return PDFW_RaiseError(page->error, PDFW_ERR_PAGE_INVALID_FONT, 0);
    PDFW_STATUS ret = PDFW_Stream_WriteEscapeName(attr->stream, name);
    if (ret != PDFW_OK)
      return WriteFailed(page);
    Line line;
    ret = line.Text(" ").Real(size).Text("Tf\n").WriteTo(page);
    if (ret != PDFW_OK)
      return ret;
    // Recorded after the write succeeded, so a failed Tf is not taken for the selected font.
    g->actual_font = font;
    g->actual_font_size = size;
  }
  if (!VerticalLine(g->writing_mode))
    return PDFW_OK;
  // The mode of a vertical line is settled run by run: g->writing_mode switches between sideways
  // and mixed as the fonts of the relief chain alternate.
  const PDFW_WritingMode run_mode = VerticalFont(font) ? PDFW_WMODE_MIXED : PDFW_WMODE_SIDEWAYS;
  const bool changed = run_mode != g->writing_mode;
  g->writing_mode = run_mode;
  if (!had_font || changed) {
    if (move_origin) {
      attr->text_matrix.x = attr->text_pos.x;
      attr->text_matrix.y = attr->text_pos.y;
    }
    PDFW_STATUS ret = WriteMatrix(page);
    if (ret == PDFW_OK && wrote_matrix)
      *wrote_matrix = true;
    if (ret == PDFW_OK)
      ret = WriteRise(page);
    if (ret != PDFW_OK)
      return ret;
    // The quote operator carries its own spacing operands. A mixed line replaces it by Tj, so
    // there the spacing has to be written here.
    if (op == Operator::kQuote)
      return run_mode == PDFW_WMODE_MIXED ? WriteSpacing(page, false) : PDFW_OK;
    // After a plain change of mode, zero spacing is the same under either sign and can be skipped.
    // After a deferral both values are written, since either may have been set to zero meanwhile.
    return WriteSpacing(page, had_font);
  }
  // The centring shift depends on the font's box and size, which may have changed although the
  // mode did not.
  if (run_mode == PDFW_WMODE_SIDEWAYS)
    return WriteRise(page);
  if (op == Operator::kQuote)
    return WriteSpacing(page, false);
  return PDFW_OK;
}

namespace {

// The state of one output: where it started, how far the text advanced and
// where the stream's line origin stands.
class Output {
 public:
  Output(PDFW_Page page, Operator op, PDFW_REAL word_space, PDFW_REAL char_space)
      : page_(page), attr_(AttrOf(page)), g_(attr_->gstate), op_(op), ws_(word_space), cs_(char_space) {}

  // Converts the text into the font's cache, cuts the cache into runs of equal flags and writes
  // them one by one. If a Td was needed on the way, the stream is taken back to the line origin at
  // the end and the true end point is kept in text_pos for the next output.
  PDFW_STATUS Run(const char* text, PDFW_UINT len) {
    PDFW_Font font = g_->font;
    PDFW_Font_CheckBiDi(font, PDFW_FALSE);
    origin_ = PDFW_Point{attr_->text_matrix.x, attr_->text_matrix.y};
    stream_origin_ = origin_;
    bool moved = false;
    // A point carried from an earlier output is reached first; next-line
    // operators start from the line origin instead.
    if (attr_->fake_text_pos && op_ == Operator::kTj) {
      PDFW_STATUS ret = MoveStreamTo(attr_->text_pos);
      if (ret != PDFW_OK)
        return ret;
      moved = true;
    }
    // A next-line operator replaces this start in WriteRun, once it has moved to the new line.
    start_ = attr_->text_pos;
    PDFW_STATUS ret = PDFW_Font_ConvertText(font, 0, text, len);
    if (ret != PDFW_OK)
      return ret;
    PDFW_FontAttr fattr = FontAttrOf(font);
    const PDFW_BYTE* cache = fattr->text_cache;
    const PDFW_BYTE* flags = PDFW_Font_CacheFlags(fattr);
    const PDFW_UINT total = fattr->text_cache_len;

    PDFW_BYTE prev_flags = 0;
    bool first = true;
    // The first pass runs even for an empty cache, so empty text still writes one empty string
    // with its operator. Flags are not read in that case.
    for (PDFW_UINT begin = 0; first || begin < total; first = false) {
      PDFW_UINT end = begin;
      const PDFW_BYTE run_flags = total ? flags[begin] : 0;
      while (end < total && flags[end] == run_flags)
        ++end;
      ret = WriteRun(font, cache, begin, end, run_flags, prev_flags, first, &moved);
      if (ret != PDFW_OK)
        return ret;
      prev_flags = run_flags;
      begin = end;
    }

    attr_->fake_text_pos = PDFW_FALSE;
    if (!moved)
      return PDFW_OK;
    // Later Td and T* operators count from the line origin, so the stream must stand there again.
    // That also puts its pen back, which is why fake_text_pos is set: the next Tj output first
    // moves to text_pos.
    ret = MoveStreamTo(origin_);
    if (ret != PDFW_OK)
      return ret;
    attr_->text_pos = Along(start_, advance_);
    attr_->fake_text_pos = PDFW_TRUE;
    return PDFW_OK;
  }

 private:
  // Writes a Td from the stream's line origin to `to`; the library's own
  // line origin stays where the caller put it.
  PDFW_STATUS MoveStreamTo(PDFW_Point to) {
    // Td operands are measured along the axes of the matrix in the stream, so the move is solved
    // with the effective matrix, not the caller's.
    const PDFW_TransMatrix e = EffectiveMatrix(page_);
    const PDFW_Point t = SolveMove(e, stream_origin_, to);
    Line line;
    const PDFW_STATUS ret = line.Reals({t.x, t.y}).Text("Td\n").WriteTo(page_);
    if (ret == PDFW_OK)
      stream_origin_ = to;
    return ret;
  }

  // The point `t` further along the line from `p`.
  PDFW_Point Along(PDFW_Point p, PDFW_REAL t) const {
    const PDFW_TransMatrix e = EffectiveMatrix(page_);
    // Sideways lines run along the turned x axis, the other vertical lines
    // down their y axis.
    if (g_->writing_mode == PDFW_WMODE_HORIZONTAL || g_->writing_mode == PDFW_WMODE_SIDEWAYS)
      return PDFW_Point{p.x + t * e.a, p.y + t * e.b};
    return PDFW_Point{p.x - t * e.c, p.y - t * e.d};
  }

  // A point of text space relative to the output's start, with the text
  // matrix as the caller set it.
  PDFW_Point FromStart(PDFW_REAL px, PDFW_REAL py) const {
    const PDFW_TransMatrix& m = attr_->text_matrix;
    return PDFW_Point{start_.x + px * m.a + py * m.c, start_.y + px * m.b + py * m.d};
  }

  // Writes one run in a fixed order: font and mode, placement of annotation text, the step to the
  // next line, the advance, and last the string with its operator. The later steps rely on the
  // writing mode that SelectFont settled.
  PDFW_STATUS WriteRun(PDFW_Font font, const PDFW_BYTE* cache, PDFW_UINT begin, PDFW_UINT end,
                       PDFW_BYTE run_flags, PDFW_BYTE prev_flags, bool first, bool* moved) {
    // Later runs use Tj, as a repeated next-line operator would start a new line for each run.
    const Operator op = first ? op_ : Operator::kTj;
    PDFW_Font run_font = PDFW_Font_ReliefAt(font, run_flags & PDFW_CACHE_RELIEF_MASK);
    bool wrote_matrix = false;
    // Next-line operators keep the line origin in a new matrix, because the leading is counted
    // from there and not from the end of the last text.
    PDFW_STATUS ret = SelectFont(page_, run_font, run_flags, op, op == Operator::kTj, &wrote_matrix);
    if (ret != PDFW_OK)
      return ret;
    if (wrote_matrix) {
      // A new text matrix sets the stream's line origin to the library's.
      origin_ = PDFW_Point{attr_->text_matrix.x, attr_->text_matrix.y};
      stream_origin_ = origin_;
    }

    const PDFW_REAL fs = g_->font_size;
    const bool horizontal = g_->writing_mode == PDFW_WMODE_HORIZONTAL;
    // At the first run of a base, its start along the line and the distance from the line to its
    // edge are kept for the annotation that follows. With a box from -200 to 800 and size 10, a
    // sideways line, centred on its glyphs, gets 5, and a horizontal one gets 8.
    if ((run_flags & PDFW_CACHE_ANNOTATION_BASE) && !(prev_flags & PDFW_CACHE_ANNOTATION_BASE)) {
      base_start_ = advance_;
      const PDFW_Box box = PDFW_Font_GetBBox(run_font);
      if (g_->writing_mode == PDFW_WMODE_SIDEWAYS)
        raise_ = (box.top - box.bottom) / 2 * fs / 1000;
      else if (g_->writing_mode == PDFW_WMODE_MIXED)
        raise_ = (box.right - box.left) / 2 * fs / 1000;
      else
        raise_ = box.top * fs / 1000;
    }
    if ((run_flags & PDFW_CACHE_ANNOTATION_TEXT) && !(prev_flags & PDFW_CACHE_ANNOTATION_TEXT)) {
      PDFW_FontAttr fattr = FontAttrOf(font);
      const PDFW_BYTE* flags = PDFW_Font_CacheFlags(fattr);
      // One annotation may take several runs in different fonts of the chain. The whole stretch is
      // measured here so that it is centred as a unit; its later runs follow without another move.
      PDFW_UINT annotation_end = begin;
      while (annotation_end < fattr->text_cache_len && (flags[annotation_end] & PDFW_CACHE_ANNOTATION_TEXT))
        ++annotation_end;
      const PDFW_TextWidth w = PDFW_Font_TextCacheWidth(font, PDFW_TRUE, begin, annotation_end);
      const PDFW_REAL s = g_->actual_font_size;
      // Centres the annotation over its base. For a base from 20 to 60 and an annotation 4000
      // units wide at size 5, that is 20 long, u = 20 + 20 - 10 = 30, so it covers 30 to 50.
      const PDFW_REAL u = base_start_ + (advance_ - base_start_) / 2 - w.width * s / 1000 / 2;
      const PDFW_Box box = PDFW_Font_GetBBox(run_font);
      // Lifts the annotation so that its own box starts at the edge of the base: by the depth
      // below its baseline, or by half its width where glyphs are centred on the line.
      const PDFW_REAL lift = g_->writing_mode == PDFW_WMODE_MIXED ? (box.right - box.left) / 2 : -box.bottom;
      const PDFW_REAL v = raise_ + lift * s / 1000;
      // In a vertical line the advance runs down and the annotation stands beside the base, hence
      // the swapped coordinates and the minus sign.
      ret = MoveStreamTo(horizontal ? FromStart(u, v) : FromStart(v, -u));
      // The width used for centring contains no spacing, so the stream must not add any to the
      // annotation.
      if (ret == PDFW_OK && g_->word_space != 0)
        ret = pdfw_content::Line().Text("0 Tw\n").WriteTo(page_);
      if (ret == PDFW_OK && g_->char_space != 0)
        ret = pdfw_content::Line().Text("0 Tc\n").WriteTo(page_);
      if (ret != PDFW_OK)
        return ret;
      *moved = true;
    } else if (!(run_flags & PDFW_CACHE_ANNOTATION_TEXT) && (prev_flags & PDFW_CACHE_ANNOTATION_TEXT)) {
      // The text goes on after the base, on the line itself. advance_ does not include the
      // annotation, so it is already the right distance, and the spacing switched off above is
      // written back.
      ret = MoveStreamTo(horizontal ? FromStart(advance_, 0) : FromStart(0, -advance_));
      if (ret == PDFW_OK)
        ret = WriteSpacing(page_, true);
      if (ret != PDFW_OK)
        return ret;
      *moved = true;
    }

    const char* token = op == Operator::kTj ? "Tj\n" : op == Operator::kApostrophe ? "'\n" : "\"\n";
    if (op != Operator::kTj) {
      const PDFW_REAL leading = g_->text_leading;
      // The lines of mixed text follow each other to the left, while the next-line operators move
      // along the y axis. The move is therefore a Td of its own, which also updates the line
      // origin, and the string is shown with Tj.
      if (g_->writing_mode == PDFW_WMODE_MIXED) {
        ret = PDFW_Page_MoveTextPos(page_, -leading, 0);
        if (ret != PDFW_OK)
          return ret;
        origin_ = PDFW_Point{attr_->text_matrix.x, attr_->text_matrix.y};
        stream_origin_ = origin_;
        token = "Tj\n";
      } else {
        const PDFW_TransMatrix e = EffectiveMatrix(page_);
        // The operator itself moves the stream down by the leading; this repeats the step in the
        // library's state. With a leading of 14 and an identity text matrix, a horizontal line
        // goes down by 14 and a sideways line goes 14 to the left.
        attr_->text_matrix.x -= leading * e.c;
        attr_->text_matrix.y -= leading * e.d;
        origin_ = PDFW_Point{attr_->text_matrix.x, attr_->text_matrix.y};
        stream_origin_ = origin_;
        attr_->text_pos = origin_;
      }
      start_ = attr_->text_pos;
      if (op == Operator::kQuote && g_->writing_mode != PDFW_WMODE_MIXED) {
        Line line;
        // The quote operator takes word space and character space, in this order, ahead of its
        // string.
        ret = line.Reals({ws_, cs_}).WriteTo(page_);
        if (ret != PDFW_OK)
          return ret;
      }
    }

    // Annotation text leaves the position along the line alone, as it shares the stretch of its
    // base.
    if (!(run_flags & PDFW_CACHE_ANNOTATION_TEXT)) {
      const PDFW_TextWidth w = PDFW_Font_TextCacheWidth(font, PDFW_FALSE, begin, end);
      // Five characters with one space, a width of 2500 units at size 12, character space 1 and
      // word space 2 give 5 + 2 + 30 = 37.
      const PDFW_REAL t = w.numchars * g_->char_space + w.numspace * g_->word_space + w.width * fs / 1000;
      advance_ += t;
      attr_->text_pos = Along(attr_->text_pos, t);
    }

    PDFW_Stream stream = attr_->stream;
    const PDFW_FontType type = FontAttrOf(run_font)->type;
    // Composite fonts have codes of more than one byte and are written as a hexadecimal string,
    // other fonts as an escaped literal one.
    if (type == PDFW_FONT_TYPE0_CID || type == PDFW_FONT_TYPE0_TT) {
      ret = PDFW_Stream_WriteChar(stream, '<');
      if (ret == PDFW_OK)
        ret = PDFW_Stream_WriteBinary(stream, cache + begin, end - begin, nullptr, CidEncoder(run_font));
      if (ret == PDFW_OK)
        ret = PDFW_Stream_WriteChar(stream, '>');
    } else {
      ret = PDFW_Stream_WriteEscapeText2(stream, reinterpret_cast<const char*>(cache + begin), end - begin);
    }
    if (ret == PDFW_OK)
      ret = PDFW_Stream_WriteChar(stream, ' ');
    if (ret == PDFW_OK)
      ret = PDFW_Stream_WriteStr(stream, token);
    return ret == PDFW_OK ? PDFW_OK : WriteFailed(page_);
  }

  PDFW_Page page_;
  PDFW_PageAttr attr_;
  PDFW_GState g_;
  Operator op_;
  PDFW_REAL ws_;
  PDFW_REAL cs_;
  // The library's line origin, to which the stream returns after the last run.
  PDFW_Point origin_{};
  // Where the stream's own line origin stands. It differs from origin_ while a Td has led to an
  // annotation or to a carried position, and each further Td is counted from it.
  PDFW_Point stream_origin_{};
  PDFW_Point start_{};
  // Distance covered since start_ along the line, without annotation text.
  PDFW_REAL advance_ = 0;
  PDFW_REAL base_start_ = 0;
  PDFW_REAL raise_ = 0;
};

}  // namespace

// Expects a page that passed CheckShow, since the run loop uses the current font without testing
// it. The two spaces are written as operands of the quote operator; the advance is computed from
// the graphics state.
PDFW_STATUS ShowText(PDFW_Page page, const char* text, PDFW_UINT len, Operator op,
                     PDFW_REAL word_space, PDFW_REAL char_space) {
  Output out(page, op, word_space, char_space);
  return out.Run(text, len);
}

}  // namespace pdfw_text

using namespace pdfw_text;

namespace {

// The checks every showing operator makes first.
PDFW_STATUS CheckShow(PDFW_Page page) {
  const PDFW_STATUS ret = PDFW_Page_CheckState(page, kText);
  if (ret != PDFW_OK)
    return ret;
  if (!StateOf(page)->font)
    return PDFW_RaiseError(page->error, PDFW_ERR_NO_CURRENT_FONT, 0);
  return PDFW_OK;
}

// Spacing and rise: written at once while the line is horizontal or of a
// vertical font, else left to the next output.
template <typename Write>
PDFW_STATUS SetDeferred(PDFW_Page page, PDFW_REAL value, PDFW_REAL _PDFW_GState_Rec::*field,
                        Write write) {
  PDFW_GState g = StateOf(page);
  g->*field = value;
  if (VerticalLine(g->writing_mode)) {
    // Clearing the font is the mark of deferral: the next SelectFont then writes matrix, rise and
    // spacing anew, with the sign and shift of the mode its run turns out to have.
    g->actual_font = nullptr;
    return PDFW_OK;
  }
  return write(page);
}

PDFW_STATUS SetSpace(PDFW_Page page, PDFW_REAL value, PDFW_REAL _PDFW_GState_Rec::*field,
                     PDFW_STATUS (*write)(PDFW_Page)) {
  const PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage | kText);
  if (ret != PDFW_OK)
    return ret;
  if (!InSpaceRange(value))
    return OutOfRange(page);
  return SetDeferred(page, value, field, write);
}

// Shared by Td and TD. x and y count along the effective axes, so in a sideways line over an
// identity matrix y = -14 moves the origin 14 to the left. The state changes after a successful
// write, and a position carried from earlier text is dropped.
PDFW_STATUS MoveBy(PDFW_Page page, PDFW_REAL x, PDFW_REAL y, const char* op) {
  const PDFW_STATUS ret = PDFW_Page_CheckState(page, kText);
  if (ret != PDFW_OK)
    return ret;
  Line line;
  const PDFW_STATUS w = line.Reals({x, y}).Text(op).WriteTo(page);
  if (w != PDFW_OK)
    return w;
  PDFW_PageAttr attr = AttrOf(page);
  const PDFW_TransMatrix e = EffectiveMatrix(page);
  attr->text_matrix.x += x * e.a + y * e.c;
  attr->text_matrix.y += x * e.b + y * e.d;
  attr->text_pos = PDFW_Point{attr->text_matrix.x, attr->text_matrix.y};
  attr->fake_text_pos = PDFW_FALSE;
  return PDFW_OK;
}

bool EmptyText(PDFW_Page page, const char* text) {
  return PDFW_Font_StrLen(StateOf(page)->font, text, kEmptyLookahead) == 0;
}

}  // namespace

PDFW_STATUS PDFW_Page_SetCharSpace(PDFW_Page page, PDFW_REAL value) {
  return SetSpace(page, value, &_PDFW_GState_Rec::char_space, WriteCharSpace);
}

PDFW_STATUS PDFW_Page_SetWordSpace(PDFW_Page page, PDFW_REAL value) {
  return SetSpace(page, value, &_PDFW_GState_Rec::word_space, WriteWordSpace);
}

PDFW_STATUS PDFW_Page_SetHorizontalScalling(PDFW_Page page, PDFW_REAL value) {
  const PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage | kText);
  if (ret != PDFW_OK)
    return ret;
  // Written as a negated test so that a NaN is rejected too.
  if (!(value >= kMinScaling && value <= kMaxScaling))
    return OutOfRange(page);
  Line line;
  const PDFW_STATUS w = line.Real(value).Text("Tz\n").WriteTo(page);
  if (w == PDFW_OK)
    StateOf(page)->h_scalling = value;
  return w;
}

PDFW_STATUS PDFW_Page_SetTextLeading(PDFW_Page page, PDFW_REAL value) {
  const PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage | kText);
  if (ret != PDFW_OK)
    return ret;
  Line line;
  const PDFW_STATUS w = line.Real(value).Text("TL\n").WriteTo(page);
  if (w == PDFW_OK)
    StateOf(page)->text_leading = value;
  return w;
}

PDFW_STATUS PDFW_Page_SetTextRenderingMode(PDFW_Page page, PDFW_TextRenderingMode mode) {
  const PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage | kText);
  if (ret != PDFW_OK)
    return ret;
  // The cast turns a negative mode into a large number, so one comparison covers both ends.
  if (static_cast<PDFW_UINT>(mode) > PDFW_CLIPPING)
    return OutOfRange(page, static_cast<PDFW_STATUS>(mode));
  Line line;
  const PDFW_STATUS w = line.Int(mode).Text("Tr\n").WriteTo(page);
  if (w == PDFW_OK)
    StateOf(page)->rendering_mode = mode;
  return w;
}

PDFW_STATUS PDFW_Page_SetTextRise(PDFW_Page page, PDFW_REAL value) {
  const PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage | kText);
  if (ret != PDFW_OK)
    return ret;
  return SetDeferred(page, value, &_PDFW_GState_Rec::text_rise, WriteRise);
}

PDFW_STATUS PDFW_Page_SetTextRaise(PDFW_Page page, PDFW_REAL value) {
  return PDFW_Page_SetTextRise(page, value);
}

// A font with a relief chain is just recorded, and each later run selects its own member. A single
// font is written at once. If the line was vertical before and no longer is, the turned matrix,
// signed spacing and shifted rise are then undone in the stream.
PDFW_STATUS PDFW_Page_SetFontAndSize(PDFW_Page page, PDFW_Font font, PDFW_REAL size) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage | kText);
  if (ret != PDFW_OK)
    return ret;
  // The font must share the page's memory manager, which keeps out fonts of another document.
  if (!PDFW_Font_Validate(font) || font->mmgr != page->mmgr)
    return PDFW_RaiseError(page->error, PDFW_ERR_PAGE_INVALID_FONT, 0);
  if (!(size > 0 && size <= kMaxFontSize))
    return PDFW_RaiseError(page->error, PDFW_ERR_PAGE_INVALID_FONT_SIZE, 0);
  PDFW_GState g = StateOf(page);
  g->font = font;
  g->font_size = size;
  // Font and mode are saved before they are overwritten, as they tell below what the stream still
  // holds.
  PDFW_Font prev_font = g->actual_font;
  const PDFW_WritingMode prev_mode = g->writing_mode;
  g->actual_font = nullptr;

  if (FontAttrOf(font)->relief_font) {
    // One vertical font anywhere in the chain makes the whole line vertical; each run then settles
    // between mixed and sideways.
    for (PDFW_Font f = font; f; f = FontAttrOf(f)->relief_font)
      if (VerticalFont(f)) {
        g->writing_mode = PDFW_WMODE_MIXED;
        return PDFW_OK;
      }
    g->writing_mode = PDFW_WMODE_HORIZONTAL;
  } else {
    g->writing_mode = FontAttrOf(font)->writing_mode;
    ret = SelectFont(page, font, 0, Operator::kTj, false);
    if (ret != PDFW_OK || VerticalLine(g->writing_mode))
      return ret;
  }
  if (!VerticalLine(prev_mode))
    return PDFW_OK;
  // The stream holds a turned state: the plain one is written back.
  if (!prev_font) {
    ret = WriteMatrix(page);
    if (ret == PDFW_OK)
      ret = WriteSpacing(page, false);
  } else if (prev_mode == PDFW_WMODE_SIDEWAYS) {
    ret = WriteMatrix(page);
  } else {
    ret = WriteSpacing(page, true);
  }
  if (ret == PDFW_OK)
    ret = WriteRise(page);
  // A matrix written back puts the stream's pen on the line origin; text
  // goes on where the turned text ended.
  PDFW_PageAttr attr = AttrOf(page);
  if (ret == PDFW_OK && (prev_mode == PDFW_WMODE_SIDEWAYS || !prev_font) &&
      (attr->text_pos.x != attr->text_matrix.x || attr->text_pos.y != attr->text_matrix.y))
    attr->fake_text_pos = PDFW_TRUE;
  return ret;
}

PDFW_STATUS PDFW_Page_MoveTextPos(PDFW_Page page, PDFW_REAL x, PDFW_REAL y) {
  return MoveBy(page, x, y, "Td\n");
}

PDFW_STATUS PDFW_Page_MoveTextPos2(PDFW_Page page, PDFW_REAL x, PDFW_REAL y) {
  const PDFW_STATUS ret = MoveBy(page, x, y, "TD\n");
  // TD sets the leading in the stream as well, and the state must match for later next-line moves.
  if (ret == PDFW_OK)
    StateOf(page)->text_leading = -y;
  return ret;
}

PDFW_STATUS PDFW_Page_SetTextMatrix(PDFW_Page page, PDFW_REAL a, PDFW_REAL b, PDFW_REAL c,
                                    PDFW_REAL d, PDFW_REAL x, PDFW_REAL y) {
  const PDFW_STATUS ret = PDFW_Page_CheckState(page, kText);
  if (ret != PDFW_OK)
    return ret;
  // Refuses a matrix in which both products a*d and b*c vanish: 1 0 0 0 fails, while the quarter
  // turn 0 1 -1 0 passes.
  if ((a == 0 || d == 0) && (b == 0 || c == 0))
    return PDFW_RaiseError(page->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE, 0);
  PDFW_PageAttr attr = AttrOf(page);
  attr->text_matrix = PDFW_TransMatrix{a, b, c, d, x, y};
  attr->text_pos = PDFW_Point{x, y};
  attr->fake_text_pos = PDFW_FALSE;
  // Whether the matrix must be turned depends on the font of the next run, so it is left for that
  // output to write.
  if (VerticalLine(StateOf(page)->writing_mode)) {
    StateOf(page)->actual_font = nullptr;
    return PDFW_OK;
  }
  return WriteMatrix(page);
}

PDFW_STATUS PDFW_Page_MoveToNextLine(PDFW_Page page) {
  const PDFW_STATUS ret = PDFW_Page_CheckState(page, kText);
  if (ret != PDFW_OK)
    return ret;
  PDFW_GState g = StateOf(page);
  // T* would move along the y axis, but mixed lines advance to the left, so a Td replaces it.
  if (g->writing_mode == PDFW_WMODE_MIXED)
    return PDFW_Page_MoveTextPos(page, -g->text_leading, 0);
  Line line;
  const PDFW_STATUS w = line.Text("T*\n").WriteTo(page);
  if (w != PDFW_OK)
    return w;
  PDFW_PageAttr attr = AttrOf(page);
  const PDFW_TransMatrix e = EffectiveMatrix(page);
  attr->text_matrix.x -= g->text_leading * e.c;
  attr->text_matrix.y -= g->text_leading * e.d;
  attr->text_pos = PDFW_Point{attr->text_matrix.x, attr->text_matrix.y};
  attr->fake_text_pos = PDFW_FALSE;
  return PDFW_OK;
}

PDFW_STATUS PDFW_Page_ShowText(PDFW_Page page, const char* text) {
  const PDFW_STATUS ret = CheckShow(page);
  if (ret != PDFW_OK)
    return ret;
  return ShowText(page, text ? text : "", 0, Operator::kTj, 0, 0);
}

PDFW_STATUS PDFW_Page_ShowTextNextLine(PDFW_Page page, const char* text) {
  const PDFW_STATUS ret = CheckShow(page);
  if (ret != PDFW_OK)
    return ret;
  // Without text to show, a plain line move is enough. The font is needed for the test, so
  // CheckShow has to come first.
  if (!text || EmptyText(page, text))
    return PDFW_Page_MoveToNextLine(page);
  return ShowText(page, text, 0, Operator::kApostrophe, 0, 0);
}

PDFW_STATUS PDFW_Page_ShowTextNextLineEx(PDFW_Page page, PDFW_REAL word_space,
                                         PDFW_REAL char_space, const char* text) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kText);
  if (ret != PDFW_OK)
    return ret;
  if (!InSpaceRange(word_space) || !InSpaceRange(char_space))
    return OutOfRange(page);
  ret = CheckShow(page);
  if (ret != PDFW_OK)
    return ret;
  // Returns before the new spacings are stored, so an empty text leaves the old ones in force.
  if (!text || EmptyText(page, text))
    return PDFW_Page_MoveToNextLine(page);
  PDFW_GState g = StateOf(page);
  // Stored before the output, because the advance is computed from them and a mixed line writes
  // them from the state.
  g->word_space = word_space;
  g->char_space = char_space;
  return ShowText(page, text, 0, Operator::kQuote, word_space, char_space);
}

PDFW_STATUS PDFW_Page_TextOut(PDFW_Page page, PDFW_REAL xpos, PDFW_REAL ypos, const char* text) {
  PDFW_STATUS ret = CheckShow(page);
  if (ret != PDFW_OK)
    return ret;
  PDFW_PageAttr attr = AttrOf(page);
  // Td counts from the line origin, not from the end of the last text. With an upright matrix at
  // (100, 700), a target of (150, 680) gives the operands 50 and -20.
  const PDFW_Point t = SolveMove(EffectiveMatrix(page), PDFW_Point{attr->text_matrix.x, attr->text_matrix.y},
                                 PDFW_Point{xpos, ypos});
  ret = PDFW_Page_MoveTextPos(page, t.x, t.y);
  if (ret != PDFW_OK)
    return ret;
  return PDFW_Page_ShowText(page, text);
}
