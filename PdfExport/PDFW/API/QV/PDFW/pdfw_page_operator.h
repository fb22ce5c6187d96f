// The content operators of a page: each checks that it is allowed in the
// page's graphics mode, checks its operands, writes one line of content and
// updates the page's graphics state, current point and mode.
#pragma once

#include "QV/PDFW/pdfw_pages.h"

// Graphics state.
PDFW_STATUS PDFW_Page_SetLineWidth(PDFW_Page page, PDFW_REAL line_width);
PDFW_STATUS PDFW_Page_SetLineCap(PDFW_Page page, PDFW_LineCap line_cap);
PDFW_STATUS PDFW_Page_SetLineJoin(PDFW_Page page, PDFW_LineJoin line_join);
PDFW_STATUS PDFW_Page_SetMiterLimit(PDFW_Page page, PDFW_REAL miter_limit);
PDFW_STATUS PDFW_Page_SetDash(PDFW_Page page, const PDFW_UINT16* dash_ptn, PDFW_UINT num_param,
                              PDFW_UINT phase);
PDFW_STATUS PDFW_Page_SetFlat(PDFW_Page page, PDFW_REAL flatness);
PDFW_STATUS PDFW_Page_SetExtGState(PDFW_Page page, PDFW_ExtGState ext_gstate);
PDFW_STATUS PDFW_Page_GSave(PDFW_Page page);
PDFW_STATUS PDFW_Page_GRestore(PDFW_Page page);
PDFW_STATUS PDFW_Page_Concat(PDFW_Page page, PDFW_REAL a, PDFW_REAL b, PDFW_REAL c, PDFW_REAL d,
                             PDFW_REAL x, PDFW_REAL y);

// Path construction and painting.
PDFW_STATUS PDFW_Page_MoveTo(PDFW_Page page, PDFW_REAL x, PDFW_REAL y);
PDFW_STATUS PDFW_Page_LineTo(PDFW_Page page, PDFW_REAL x, PDFW_REAL y);
PDFW_STATUS PDFW_Page_CurveTo(PDFW_Page page, PDFW_REAL x1, PDFW_REAL y1, PDFW_REAL x2,
                              PDFW_REAL y2, PDFW_REAL x3, PDFW_REAL y3);
PDFW_STATUS PDFW_Page_CurveTo2(PDFW_Page page, PDFW_REAL x2, PDFW_REAL y2, PDFW_REAL x3,
                               PDFW_REAL y3);
PDFW_STATUS PDFW_Page_CurveTo3(PDFW_Page page, PDFW_REAL x1, PDFW_REAL y1, PDFW_REAL x3,
                               PDFW_REAL y3);
PDFW_STATUS PDFW_Page_ClosePath(PDFW_Page page);
PDFW_STATUS PDFW_Page_Rectangle(PDFW_Page page, PDFW_REAL x, PDFW_REAL y, PDFW_REAL width,
                                PDFW_REAL height);
PDFW_STATUS PDFW_Page_Circle(PDFW_Page page, PDFW_REAL x, PDFW_REAL y, PDFW_REAL ray);
PDFW_STATUS PDFW_Page_Ellipse(PDFW_Page page, PDFW_REAL x, PDFW_REAL y, PDFW_REAL xray,
                              PDFW_REAL yray);
PDFW_STATUS PDFW_Page_Arc(PDFW_Page page, PDFW_REAL x, PDFW_REAL y, PDFW_REAL ray, PDFW_REAL ang1,
                          PDFW_REAL ang2);
PDFW_STATUS PDFW_Page_Stroke(PDFW_Page page);
PDFW_STATUS PDFW_Page_ClosePathStroke(PDFW_Page page);
PDFW_STATUS PDFW_Page_Fill(PDFW_Page page);
PDFW_STATUS PDFW_Page_Eofill(PDFW_Page page);
PDFW_STATUS PDFW_Page_FillStroke(PDFW_Page page);
PDFW_STATUS PDFW_Page_EofillStroke(PDFW_Page page);
PDFW_STATUS PDFW_Page_ClosePathFillStroke(PDFW_Page page);
PDFW_STATUS PDFW_Page_ClosePathEofillStroke(PDFW_Page page);
PDFW_STATUS PDFW_Page_EndPath(PDFW_Page page);
PDFW_STATUS PDFW_Page_Clip(PDFW_Page page);
PDFW_STATUS PDFW_Page_Eoclip(PDFW_Page page);

// Text objects.
PDFW_STATUS PDFW_Page_BeginText(PDFW_Page page);
PDFW_STATUS PDFW_Page_EndText(PDFW_Page page);

// Text state. In the sideways and mixed writing modes (vertical lines) the
// spacing, rise and matrix are written with the next text output.
PDFW_STATUS PDFW_Page_SetCharSpace(PDFW_Page page, PDFW_REAL value);
PDFW_STATUS PDFW_Page_SetWordSpace(PDFW_Page page, PDFW_REAL value);
PDFW_STATUS PDFW_Page_SetHorizontalScalling(PDFW_Page page, PDFW_REAL value);
PDFW_STATUS PDFW_Page_SetTextLeading(PDFW_Page page, PDFW_REAL value);
PDFW_STATUS PDFW_Page_SetTextRenderingMode(PDFW_Page page, PDFW_TextRenderingMode mode);
PDFW_STATUS PDFW_Page_SetTextRise(PDFW_Page page, PDFW_REAL value);
PDFW_STATUS PDFW_Page_SetTextRaise(PDFW_Page page, PDFW_REAL value);
PDFW_STATUS PDFW_Page_SetFontAndSize(PDFW_Page page, PDFW_Font font, PDFW_REAL size);

// Text positioning.
PDFW_STATUS PDFW_Page_MoveTextPos(PDFW_Page page, PDFW_REAL x, PDFW_REAL y);
PDFW_STATUS PDFW_Page_MoveTextPos2(PDFW_Page page, PDFW_REAL x, PDFW_REAL y);
PDFW_STATUS PDFW_Page_SetTextMatrix(PDFW_Page page, PDFW_REAL a, PDFW_REAL b, PDFW_REAL c,
                                    PDFW_REAL d, PDFW_REAL x, PDFW_REAL y);
PDFW_STATUS PDFW_Page_MoveToNextLine(PDFW_Page page);

// Text output in the current font and its relief fonts; text in the font's
// source encoding.
PDFW_STATUS PDFW_Page_ShowText(PDFW_Page page, const char* text);
PDFW_STATUS PDFW_Page_ShowTextNextLine(PDFW_Page page, const char* text);
PDFW_STATUS PDFW_Page_ShowTextNextLineEx(PDFW_Page page, PDFW_REAL word_space,
                                         PDFW_REAL char_space, const char* text);
PDFW_STATUS PDFW_Page_TextOut(PDFW_Page page, PDFW_REAL xpos, PDFW_REAL ypos, const char* text);

// Text laid out in a rectangle.
enum _PDFW_TextAlignment : PDFW_UINT {
  PDFW_TALIGN_LEFT = 0,
  PDFW_TALIGN_RIGHT = 1,
  PDFW_TALIGN_CENTER = 2,
  PDFW_TALIGN_JUSTIFY = 3,
  PDFW_TALIGN_STRETCH = 4,
  PDFW_TALIGN_JUSTIFY_ALL = 131,
  PDFW_TALIGN_STRETCH_ALL = 132,
  PDFW_TALIGN_MASK = 255,
  PDFW_VALIGN_TOP = 0,
  PDFW_VALIGN_BOTTOM = 256,
  PDFW_VALIGN_CENTER = 512,
  PDFW_VALIGN_JUSTIFY = 768,
  PDFW_VALIGN_STRETCH = 1024,
  PDFW_VALIGN_JUSTIFY_ALL = 33536,
  PDFW_VALIGN_STRETCH_ALL = 33792,
  PDFW_VALIGN_MASK = 65280,
  PDFW_ALIGNOPT_REMOVE_TATWEEL = 536870912,
  PDFW_ALIGNOPT_BIDI_EACH_PARAGRAPH = 1073741824
};
typedef PDFW_UINT PDFW_TextAlignment;

// 0 when the whole text was placed, 0x1076 (returned) when it did not fit;
// `len` (may be null) receives the source bytes consumed, where a caller
// continues in its next rectangle.
PDFW_STATUS PDFW_Page_TextRect(PDFW_Page page, PDFW_REAL left, PDFW_REAL top, PDFW_REAL right,
                               PDFW_REAL bottom, const char* text, PDFW_TextAlignment align,
                               PDFW_UINT* len);

// Colours: every component lies in 0..1.
PDFW_STATUS PDFW_Page_SetGrayFill(PDFW_Page page, PDFW_REAL gray);
PDFW_STATUS PDFW_Page_SetGrayStroke(PDFW_Page page, PDFW_REAL gray);
PDFW_STATUS PDFW_Page_SetRGBFill(PDFW_Page page, PDFW_REAL r, PDFW_REAL g, PDFW_REAL b);
PDFW_STATUS PDFW_Page_SetRGBStroke(PDFW_Page page, PDFW_REAL r, PDFW_REAL g, PDFW_REAL b);
PDFW_STATUS PDFW_Page_SetCMYKFill(PDFW_Page page, PDFW_REAL c, PDFW_REAL m, PDFW_REAL y,
                                  PDFW_REAL k);
PDFW_STATUS PDFW_Page_SetCMYKStroke(PDFW_Page page, PDFW_REAL c, PDFW_REAL m, PDFW_REAL y,
                                    PDFW_REAL k);

// External objects and images.
PDFW_STATUS PDFW_Page_ExecuteXObject(PDFW_Page page, PDFW_XObject obj);
PDFW_STATUS PDFW_Page_DrawImage(PDFW_Page page, PDFW_Image image, PDFW_REAL x, PDFW_REAL y,
                                PDFW_REAL width, PDFW_REAL height);

// Content streams and page transitions.
PDFW_STATUS PDFW_Page_New_Content_Stream(PDFW_Page page, PDFW_Dict* new_stream);
PDFW_STATUS PDFW_Page_Insert_Shared_Content_Stream(PDFW_Page page, PDFW_Dict shared_stream);
PDFW_STATUS PDFW_Page_SetSlideShow(PDFW_Page page, PDFW_TransitionStyle type, PDFW_REAL disp_time,
                                   PDFW_REAL trans_time);
