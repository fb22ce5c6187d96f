// Text laid out in a rectangle: broken into lines, the block aligned across
// the rectangle, each line along it, justified lines spread over their gaps.
#include "QV/PDFW/pdfw_page_operator.h"

#include "pdfw_content_line.h"
#include "pdfw_page_text.h"

#include <cmath>

using pdfw_content::AttrOf;
using namespace pdfw_text;

namespace {

constexpr PDFW_UCS4 kTatweel = 0x0640;

// The same values serve both directions: one byte of the alignment argument places each line, the
// byte beside it the block of lines.
enum Align : PDFW_UINT {
  kLeft = PDFW_TALIGN_LEFT,
  kRight = PDFW_TALIGN_RIGHT,
  kCenter = PDFW_TALIGN_CENTER,
  kJustify = PDFW_TALIGN_JUSTIFY,
  kStretch = PDFW_TALIGN_STRETCH,
  kJustifyAll = PDFW_TALIGN_JUSTIFY_ALL,
  kStretchAll = PDFW_TALIGN_STRETCH_ALL,
};

// The line records, released on every way out.
struct Records {
  PDFW_MMgr mmgr;
  PDFW_TextLineWidth* lines;
  ~Records() { PDFW_FreeMem(mmgr, lines); }
};

// The rectangle in the frame of the lines: vertical lines turn it.
struct Frame {
  // l to r runs along a line, t to b across the lines. Vertical lines in a rectangle with left 50,
  // top 700, right 90 and bottom 100 give l -700, r -100, t 90 and b 50, and ToPage(-700, 90)
  // leads back to the corner (90, 700).
  PDFW_REAL l, r, t, b;
  bool vertical;
  PDFW_Point ToPage(PDFW_REAL x, PDFW_REAL y) const {
    return vertical ? PDFW_Point{y, -x} : PDFW_Point{x, y};
  }
};

// Spacing given back at the end: written at once in horizontal lines and
// those of a vertical font, else with the next output.
PDFW_STATUS Restore(PDFW_Page page, PDFW_REAL value, PDFW_REAL _PDFW_GState_Rec::*field,
                    PDFW_STATUS (*write)(PDFW_Page)) {
  PDFW_GState g = AttrOf(page)->gstate;
  if (g->*field == value)
    return PDFW_OK;
  g->*field = value;
  if (g->writing_mode == PDFW_WMODE_SIDEWAYS || g->writing_mode == PDFW_WMODE_MIXED) {
    g->actual_font = nullptr;
    return PDFW_OK;
  }
  return write(page);
}

// Spreads a justified line's free space over character gaps, spaces and
// tatweels by the state's weights.
void Justify(PDFW_Page page, const PDFW_TextLineWidth& line, PDFW_REAL free, bool remove_tatweel) {
  // The free space may be negative, which squeezes the line. Counts multiply the weights: with 12
  // free, 5 characters, 2 spaces, no tatweels and both weights 1, wc is 4 and ww 2, so the
  // characters get 8 and the spaces 4, which is 2 more for each gap and each space.
  PDFW_GState g = AttrOf(page)->gstate;
  PDFW_UINT gaps = line.numchars >= 2 ? line.numchars - 1u : 0u;
  const PDFW_UINT spaces = line.numspaces;
  const PDFW_UINT tatweels = line.numtatweels;
  double wc = g->justify_char_space * gaps;
  double ww = g->justify_word_space * spaces;
  double wt = g->justify_kashida * tatweels;
  double total = wc + ww + wt;
  // When no weight applies to this line the character gaps take everything; this also keeps the
  // divisions below from dividing by zero.
  if (total == 0) {
    wc = 1;
    ww = 0;
    wt = 0;
    total = 1;
  }
  double dc = free * wc / total;
  double dw = free * ww / total;
  if (wt != 0) {
    const double tw = PDFW_Font_GetUcs4Width(g->font, kTatweel) * g->font_size / 1000.0 + g->char_space;
    double dt = wt * free / total;
    // Tatweels come in whole numbers, and what they cannot fill goes on to the other gaps. With dt
    // 25, tw 10 and one tatweel kept, the target is 3.5 and r is 3; less the one already there it
    // is 2, dt falls to 5 and the gaps grow by 2.
    double target = (tw != 0 ? dt / tw : 0) + (remove_tatweel ? 0 : tatweels);
    PDFW_INT r = target > 0 ? static_cast<PDFW_INT>(target) : 0;
    if (r != static_cast<PDFW_INT>(tatweels))
      PDFW_Font_SetTatweelCount(g->font, static_cast<PDFW_UINT>(r), tatweels, line.numchars);
    if (!remove_tatweel)
      r -= static_cast<PDFW_INT>(tatweels);
    dt -= r * tw;
    if (ww != 0) {
      dc += dt * wc / (wc + ww);
      dw += dt * ww / (wc + ww);
    } else {
      dc += dt;
    }
    gaps = static_cast<PDFW_UINT>(static_cast<PDFW_INT>(gaps) + r);
  } else if (remove_tatweel && tatweels != 0) {
    PDFW_Font_SetTatweelCount(g->font, 0, tatweels, line.numchars);
  }
  // While spaces can give way, squeezing does not take the total character spacing below 0. With 4
  // gaps, a character spacing of 1 and dc -6, the spacing drops to 0 and the remaining -2 goes to
  // the spaces.
  if (dw != 0 && spaces != 0 && dc < 0 && gaps * g->char_space + dc < 0) {
    if (g->char_space > 0) {
      dw += gaps * g->char_space + dc;
      g->char_space = 0;
    } else {
      dw += dc;
    }
  } else if (dc != 0 && gaps != 0) {
    g->char_space += static_cast<PDFW_REAL>(dc / gaps);
  }
  if (dw != 0 && spaces != 0)
    g->word_space += static_cast<PDFW_REAL>(dw / spaces);
}

}  // namespace

// Needs an open text object and a current font. `len` receives the source bytes taken by the lines
// laid out, so a caller can go on at text + *len in another rectangle. The overflow code means
// that text is left over after the lines written, or that not even one line fitted.
PDFW_STATUS PDFW_Page_TextRect(PDFW_Page page, PDFW_REAL left, PDFW_REAL top, PDFW_REAL right,
                               PDFW_REAL bottom, const char* text, PDFW_TextAlignment align,
                               PDFW_UINT* len) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, PDFW_GMODE_TEXT_OBJECT);
  if (ret != PDFW_OK)
    return ret;
  PDFW_PageAttr attr = AttrOf(page);
  PDFW_GState g = attr->gstate;
  PDFW_Font font = g->font;
  if (!font)
    return PDFW_RaiseError(page->error, PDFW_ERR_NO_CURRENT_FONT, 0);

  const bool vertical = g->writing_mode == PDFW_WMODE_SIDEWAYS || g->writing_mode == PDFW_WMODE_MIXED;
  // The two alignment bytes stay tied to the page's directions, so vertical lines swap which one
  // works along the line.
  const PDFW_UINT line_align = vertical ? (align >> 8) & 0xFF : align & 0xFF;
  const PDFW_UINT block_align = vertical ? align & 0xFF : (align >> 8) & 0xFF;
  const Frame frame = vertical ? Frame{-top, -bottom, right, left, true}
                               : Frame{left, right, top, bottom, false};
  const bool remove_tatweel = align & PDFW_ALIGNOPT_REMOVE_TATWEEL;
  PDFW_UINT options = PDFW_MEASURE_WORD_WRAP;
  if (line_align == kJustify || line_align == kJustifyAll)
    options |= PDFW_MEASURE_GLYPHS_ONLY;
  if (remove_tatweel)
    options |= PDFW_MEASURE_NO_TATWEEL;
  const bool quote = line_align == kJustify || line_align == kStretch || line_align == kJustifyAll ||
                     line_align == kStretchAll;

  if (len)
    *len = 0;
  const auto n = static_cast<PDFW_UINT>(PDFW_Font_StrLen(font, text, static_cast<PDFW_INT>(PDFW_MAX_TEXT_LEN)));
  if (n >= PDFW_MAX_TEXT_LEN)
    return PDFW_RaiseError(page->error, PDFW_ERR_STRING_TOO_LONG, 0);
  if (n == 0)
    return PDFW_OK;

  const PDFW_REAL kept_char_space = g->char_space;
  const PDFW_REAL kept_word_space = g->word_space;
  const PDFW_Box box = PDFW_Font_GetBBox(font);
  const PDFW_REAL fs = g->font_size;
  // The font box is in thousandths of the font size. The first line takes the height h, and a is
  // what remains for further steps.
  PDFW_REAL h = (box.top - box.bottom) / 1000 * fs;
  PDFW_REAL a = frame.t - frame.b - h;
  if (a < 0)
    return PDFW_ERR_TEXT_RECT_OVERFLOW;

  const PDFW_REAL s0 = g->text_leading != 0 ? g->text_leading : h;
  PDFW_REAL step = std::fabs(s0);
  if (block_align == kJustify || block_align == kJustifyAll)
    step = std::fmin(h, step);
  // No more lines than bytes: every line takes at least one.
  const double fits = step > 0 ? std::floor(a / step) : 0;
  const PDFW_UINT k = fits < n ? static_cast<PDFW_UINT>(fits) : n;
  // One line fits without any step. With 100 of height, h 20 and a leading of 30, a is 80, two
  // steps fit and m is 3; a stretched block then widens its step to 40, so that a third line ends
  // at the far edge.
  const PDFW_UINT m = k + 1;
  if ((block_align == kJustify || block_align == kStretch) && m >= 2)
    step = static_cast<PDFW_REAL>(a / fits);

  Records records{page->mmgr, static_cast<PDFW_TextLineWidth*>(PDFW_GetMem(page->mmgr, m * sizeof(PDFW_TextLineWidth)))};
  if (!records.lines)
    return PDFW_Error_GetCode(page->error);

  PDFW_STATUS result = PDFW_ERR_TEXT_RECT_OVERFLOW;
  const PDFW_UINT lines = PDFW_Page_MeasureTextLines(page, text, frame.r - frame.l, options, records.lines, m);
  if (lines > 0) {
    if (lines > 1 && (block_align == kJustifyAll || block_align == kStretchAll))
      step = a / (lines - 1);
    PDFW_REAL edge = frame.t;
    // A negative leading stacks the lines from the bottom edge upwards, so the distances change
    // sign together.
    if (s0 < 0) {
      a = -a;
      step = -step;
      h = -h;
      edge = frame.b;
    }
    PDFW_REAL y;
    if (vertical)
      y = edge - h / 2;
    else
      y = edge - (step > 0 ? box.top : box.bottom) * fs / 1000;
    if (block_align == kCenter)
      y -= (a - (lines - 1) * step) / 2;
    else if (block_align == kRight)
      y -= a - (lines - 1) * step;
    if (g->text_leading != step)
      PDFW_Page_SetTextLeading(page, step);

    PDFW_UINT rest = n;
    PDFW_UINT offset = 0;
    bool drawn = false;
    for (PDFW_UINT i = 0; i < lines; ++i) {
      const PDFW_TextLineWidth& line = records.lines[i];
      if (len)
        *len += line.linebytes;
      rest = (line.flags & PDFW_TLW_FORM_FEED) || line.linebytes >= rest ? 0 : rest - line.linebytes;
      // An empty line moves on but leaves `drawn` unset: the first line with text still gets its
      // absolute place, and i counts the skipped lines.
      if (line.numbytes == 0) {
        ret = PDFW_Page_MoveToNextLine(page);
        if (ret != PDFW_OK)
          return ret;
        offset += line.linebytes;
        continue;
      }
      // Justify adds to the spacing, so each line has to start again from the caller's values.
      g->char_space = kept_char_space;
      g->word_space = kept_word_space;
      const PDFW_REAL free = (frame.r - frame.l) - line.width;
      bool justified = line_align == kJustifyAll || line_align == kStretchAll;
      if (line_align == kJustify || line_align == kStretch) {
        const bool paragraph_end = line.flags & (PDFW_TLW_LINE_FEED | PDFW_TLW_FORM_FEED);
        // The last line of the text or of a paragraph keeps its natural width, unless it is too
        // wide and has to be squeezed.
        justified = (rest > 0 && !paragraph_end) || free < 0;
      }
      if (justified)
        Justify(page, line, free, remove_tatweel);
      else if (remove_tatweel && line.numtatweels != 0)
        PDFW_Font_SetTatweelCount(font, 0, line.numtatweels, line.numchars);

      PDFW_REAL x = frame.l;
      if (line_align == kRight)
        x = frame.l + free;
      else if (line_align == kCenter)
        x = frame.l + free / 2;
      // The first drawn line is placed absolutely (one step above, which the
      // next-line operator takes back); later ones move only along the line.
      const bool along = line_align == kRight || line_align == kCenter;
      if (!drawn || along) {
        const PDFW_REAL line_y = y - static_cast<PDFW_REAL>(i) * step;
        PDFW_Point t = SolveMove(EffectiveMatrix(page), PDFW_Point{attr->text_matrix.x, attr->text_matrix.y},
                                 frame.ToPage(x, line_y + step));
        if (drawn) {
          // In the mixed mode the line runs along the text-space y axis, otherwise along x.
          // Zeroing the other part leaves the step between lines to the next-line operator.
          if (g->writing_mode == PDFW_WMODE_MIXED)
            t.x = 0;
          else
            t.y = 0;
        }
        ret = PDFW_Page_MoveTextPos(page, t.x, t.y);
        if (ret != PDFW_OK)
          return ret;
      }
      drawn = true;
      ret = ShowText(page, text + offset, line.numbytes, quote ? Operator::kQuote : Operator::kApostrophe,
                     g->word_space, g->char_space);
      if (ret != PDFW_OK)
        return ret;
      offset += line.linebytes;
    }
    result = rest == 0 ? PDFW_OK : PDFW_ERR_TEXT_RECT_OVERFLOW;
  }

  ret = Restore(page, kept_word_space, &_PDFW_GState_Rec::word_space, WriteWordSpace);
  if (ret == PDFW_OK)
    ret = Restore(page, kept_char_space, &_PDFW_GState_Rec::char_space, WriteCharSpace);
  if (ret != PDFW_OK)
    return ret;
  if (g->text_leading != s0)
    PDFW_Page_SetTextLeading(page, s0);
  return result;
}
