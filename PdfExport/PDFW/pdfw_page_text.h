// Steps of text output shared by the text operators and the text box layout.
#pragma once

#include "QV/PDFW/pdfw_pages.h"

namespace pdfw_text {

enum class Operator { kTj, kApostrophe, kQuote };

// The matrix written and used for positions: turned in the sideways mode.
PDFW_TransMatrix EffectiveMatrix(PDFW_Page page);
// The text-space move (tx, ty) that takes the line origin `from` to `to`.
PDFW_Point SolveMove(const PDFW_TransMatrix& e, PDFW_Point from, PDFW_Point to);

PDFW_STATUS WriteMatrix(PDFW_Page page);
PDFW_STATUS WriteRise(PDFW_Page page);
PDFW_STATUS WriteWordSpace(PDFW_Page page);
PDFW_STATUS WriteCharSpace(PDFW_Page page);
// Word and character spacing; with `only_nonzero` each only when not 0.
PDFW_STATUS WriteSpacing(PDFW_Page page, bool only_nonzero);

// Selects a run's font in the stream and, in vertical lines, the run's
// writing mode with the state it needs; `wrote_matrix` tells whether the
// stream's line origin was set anew.
PDFW_STATUS SelectFont(PDFW_Page page, PDFW_Font font, PDFW_BYTE run_flags, Operator op,
                       bool move_origin, bool* wrote_matrix = nullptr);

// Writes `len` bytes of source text (0: up to its end) with the operator;
// the quotation mark carries the two spacings as operands.
PDFW_STATUS ShowText(PDFW_Page page, const char* text, PDFW_UINT len, Operator op,
                     PDFW_REAL word_space, PDFW_REAL char_space);

}  // namespace pdfw_text
