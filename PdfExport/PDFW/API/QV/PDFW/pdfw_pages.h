// The page tree and the page object: attributes, graphics-state chain,
// inheritable entries, resource names, size, state queries and the objects
// that hang on a page (annotations, destinations, 3D views and measures).
#pragma once

#include "QV/PDFW/pdfw_font.h"
#include "QV/PDFW/pdfw_gstate.h"
#include "QV/PDFW/pdfw_xref.h"

// The record a page owns and releases with itself.
struct _PDFW_PageAttr_Rec {
  // PDFW_Page_New takes no parent, so this link can be known only once the page is placed in a
  // tree.
  PDFW_Pages parent;
  // Page content refers to fonts, external objects and graphics states by resource name, never by
  // object, so the page keeps a dictionary for each of the three kinds.
  PDFW_Dict fonts;
  PDFW_Dict xobjects;
  PDFW_Dict ext_gstates;
  // PDF saves and restores graphics state as a stack, which is why this is a chain and not one
  // record.
  PDFW_GState gstate;
  PDFW_Point str_pos;
  PDFW_Point cur_pos;
  // Kept apart from cur_pos because PDF text placement does not move the current point of a path.
  PDFW_Point text_pos;
  // Lives no longer than a text object: PDF resets the text matrix to identity at each BT.
  PDFW_TransMatrix text_matrix;
  PDFW_BOOL fake_text_pos;
  // Holds the PDFW_GMODE_ value that decides which operators are allowed now.
  PDFW_UINT16 gmode;
  PDFW_Dict contents;
  PDFW_Stream stream;
  // The annotation and destination functions below take no table, so a page has to carry the one
  // it was created with.
  PDFW_Xref xref;
};
// A page is a plain PDFW_Dict whose attr is void*, so reaching this record takes a cast, which is
// valid only after the dictionary is known to be a page.
typedef _PDFW_PageAttr_Rec* PDFW_PageAttr;

// Graphics modes of a page.
inline constexpr PDFW_UINT16 PDFW_GMODE_PAGE_DESCRIPTION = 0x0001;
// Each mode is a separate bit, so a set of allowed modes can be passed as one number: 0x0001 |
// 0x0004 = 0x0005 admits page level and text, and a page in path mode fails it because 0x0002 &
// 0x0005 is 0. A new mode needs an unused bit.
inline constexpr PDFW_UINT16 PDFW_GMODE_PATH_OBJECT = 0x0002;
inline constexpr PDFW_UINT16 PDFW_GMODE_TEXT_OBJECT = 0x0004;
// PDF wants a path-painting operator right after a clipping operator; the one that ends a path
// without painting serves when only the clip is wanted.
inline constexpr PDFW_UINT16 PDFW_GMODE_CLIPPING_PATH = 0x0008;

// Page sizes that can be chosen by name, in points, portrait.
struct PDFW_PageSizeValue {
  PDFW_REAL x;
  PDFW_REAL y;
};
// Declared without a bound, so sizeof cannot be used on it here; a size number has to be checked
// against PDFW_PAGE_SIZE_EOF before it serves as an index.
extern const PDFW_PageSizeValue PDFW_PREDEFINED_PAGE_SIZES[];

// Page tree.
PDFW_Pages PDFW_Pages_New(PDFW_MMgr mmgr, PDFW_Pages parent, PDFW_Xref xref);
// The kid is typed as a general dictionary because a PDF page tree node may hold both pages and
// further nodes.
PDFW_STATUS PDFW_Pages_AddKids(PDFW_Pages parent, PDFW_Dict kid);
PDFW_BOOL PDFW_Pages_Validate(PDFW_Pages pages);
// No parent is passed: the target alone fixes the place. Readers show pages in the order of the
// tree, so this changes page numbering from the target on.
PDFW_STATUS PDFW_Page_InsertBefore(PDFW_Page page, PDFW_Page target);

// Page object.
PDFW_Page PDFW_Page_New(PDFW_MMgr mmgr, PDFW_Xref xref);
// PDFW_Page is only another name for PDFW_Dict, so the compiler lets any dictionary through and
// this check has to be made at run time.
PDFW_BOOL PDFW_Page_Validate(PDFW_Page page);
// Takes a set of mode bits, not a single mode; as with other status results, zero means the page
// may go on.
PDFW_STATUS PDFW_Page_CheckState(PDFW_Page page, PDFW_UINT mode);
// PDF lets a page take its resources, boxes and rotation from a node above it. The object returned
// may therefore be shared, and changing it in place would change the sibling pages too. The result
// is void*, so obj_class must match the type the caller casts to.
void* PDFW_Page_GetInheritableItem(PDFW_Page page, const char* key, PDFW_UINT16 obj_class);
// Resource names are local to a page: the name found here must not be written into another page's
// content, where it may stand for a different font or for none.
const char* PDFW_Page_GetLocalFontName(PDFW_Page page, PDFW_Font font);
const char* PDFW_Page_GetXObjectName(PDFW_Page page, PDFW_XObject xobj);
const char* PDFW_Page_GetExtGStateName(PDFW_Page page, PDFW_ExtGState state);
void PDFW_Page_SetFilter(PDFW_Page page, PDFW_UINT filter);

// Size, rotation, zoom and user unit.
PDFW_Box PDFW_Page_GetMediaBox(PDFW_Page page);
PDFW_REAL PDFW_Page_GetWidth(PDFW_Page page);
PDFW_REAL PDFW_Page_GetHeight(PDFW_Page page);
PDFW_STATUS PDFW_Page_SetWidth(PDFW_Page page, PDFW_REAL value);
PDFW_STATUS PDFW_Page_SetHeight(PDFW_Page page, PDFW_REAL value);
// The named sizes are portrait; landscape exchanges the two sides, so A4 goes from about 595 by
// 842 points to 842 by 595.
PDFW_STATUS PDFW_Page_SetSize(PDFW_Page page, PDFW_PageSizes size, PDFW_PageDirection direction);
// A PDF box is an array of left, bottom, right and top, so index 2 addresses the right edge.
PDFW_STATUS PDFW_Page_SetBoxValue(PDFW_Page page, const char* name, PDFW_UINT index,
                                  PDFW_REAL value);
// PDF accepts only multiples of 90 degrees, turned clockwise when the page is shown.
PDFW_STATUS PDFW_Page_SetRotate(PDFW_Page page, PDFW_UINT16 angle);
PDFW_STATUS PDFW_Page_SetZoom(PDFW_Page page, PDFW_REAL zoom);
// Scales the unit of the whole page, by default 1/72 inch: with 2.0, a page 612 units wide
// measures 612 * 2 / 72 = 17 inches. Needs PDF 1.6.
PDFW_STATUS PDFW_Page_UserUnit(PDFW_Page page, PDFW_REAL userUnit);

// Queries of the current graphics state; an invalid page gives the default.
PDFW_Font PDFW_Page_GetCurrentFont(PDFW_Page page);
PDFW_REAL PDFW_Page_GetCurrentFontSize(PDFW_Page page);
// Returned by value: changing the result leaves the page as it was.
PDFW_TransMatrix PDFW_Page_GetTransMatrix(PDFW_Page page);
PDFW_REAL PDFW_Page_GetLineWidth(PDFW_Page page);
PDFW_LineCap PDFW_Page_GetLineCap(PDFW_Page page);
PDFW_LineJoin PDFW_Page_GetLineJoin(PDFW_Page page);
PDFW_REAL PDFW_Page_GetMiterLimit(PDFW_Page page);
PDFW_DashMode PDFW_Page_GetDash(PDFW_Page page);
PDFW_REAL PDFW_Page_GetFlat(PDFW_Page page);
PDFW_REAL PDFW_Page_GetWordSpace(PDFW_Page page);
PDFW_REAL PDFW_Page_GetCharSpace(PDFW_Page page);
PDFW_REAL PDFW_Page_GetHorizontalScalling(PDFW_Page page);
PDFW_REAL PDFW_Page_GetTextLeading(PDFW_Page page);
PDFW_TextRenderingMode PDFW_Page_GetTextRenderingMode(PDFW_Page page);
PDFW_REAL PDFW_Page_GetTextRise(PDFW_Page page);
PDFW_REAL PDFW_Page_GetTextRaise(PDFW_Page page);
PDFW_RGBColor PDFW_Page_GetRGBFill(PDFW_Page page);
PDFW_RGBColor PDFW_Page_GetRGBStroke(PDFW_Page page);
PDFW_CMYKColor PDFW_Page_GetCMYKFill(PDFW_Page page);
PDFW_CMYKColor PDFW_Page_GetCMYKStroke(PDFW_Page page);
PDFW_REAL PDFW_Page_GetGrayFill(PDFW_Page page);
PDFW_REAL PDFW_Page_GetGrayStroke(PDFW_Page page);
// In PDF, setting a device colour also selects its colour space, so ask this first to learn which
// of the gray, RGB and CMYK fill queries applies.
PDFW_ColorSpace PDFW_Page_GetFillingColorSpace(PDFW_Page page);
PDFW_ColorSpace PDFW_Page_GetStrokingColorSpace(PDFW_Page page);
PDFW_TransMatrix PDFW_Page_GetTextMatrix(PDFW_Page page);
// Useful for restoring to a known level, since each save in PDF content must be matched by one
// restore.
PDFW_UINT PDFW_Page_GetGStateDepth(PDFW_Page page);
PDFW_UINT16 PDFW_Page_GetGMode(PDFW_Page page);
PDFW_Point PDFW_Page_GetCurrentPos(PDFW_Page page);
PDFW_Point PDFW_Page_GetCurrentTextPos(PDFW_Page page);
// Reports failure through the status, which the by-value form cannot do: there, a default position
// looks the same as a real one.
PDFW_STATUS PDFW_Page_GetCurrentPos2(PDFW_Page page, PDFW_Point* pos);
PDFW_STATUS PDFW_Page_GetCurrentTextPos2(PDFW_Page page, PDFW_Point* pos);

// Text measurement with the current font, size and spacing.
PDFW_REAL PDFW_Page_TextWidth(PDFW_Page page, const char* text);
// The caller provides the width array, and max_lines must not exceed its real length.
PDFW_UINT PDFW_Page_MeasureTextLines(PDFW_Page page, const char* text, PDFW_REAL line_width,
                                     PDFW_UINT options, PDFW_TextLineWidth* width,
                                     PDFW_UINT max_lines);
PDFW_UINT PDFW_Page_MeasureText(PDFW_Page page, const char* text, PDFW_REAL width,
                                PDFW_UINT options, PDFW_REAL* real_width);

// Text-layout settings.
PDFW_STATUS PDFW_Page_SetJustifyRatio(PDFW_Page page, PDFW_REAL word_space, PDFW_REAL char_space,
                                      PDFW_REAL kashida);
PDFW_STATUS PDFW_Page_InterlinearAnnotationRatio(PDFW_Page page, PDFW_REAL ratio);

// Annotations (attached to the page) and the other page-bound objects.
PDFW_Annotation PDFW_Page_CreateTextAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                          PDFW_Encoder encoder);
PDFW_Annotation PDFW_Page_CreateFreeTextAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                              PDFW_Encoder encoder);
// Takes no rectangle or points, unlike its neighbours, so the caller still has to give the line
// its two ends.
PDFW_Annotation PDFW_Page_CreateLineAnnot(PDFW_Page page, const char* text, PDFW_Encoder encoder);
PDFW_Annotation PDFW_Page_CreateCircleAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                            PDFW_Encoder encoder);
PDFW_Annotation PDFW_Page_CreateSquareAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                            PDFW_Encoder encoder);
// The subtype selects the kind of markup; the four functions after it have the kind fixed by their
// name and take no subtype.
PDFW_Annotation PDFW_Page_CreateTextMarkupAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                                PDFW_Encoder encoder, PDFW_AnnotType subType);
PDFW_Annotation PDFW_Page_CreateHighlightAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                               PDFW_Encoder encoder);
PDFW_Annotation PDFW_Page_CreateSquigglyAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                              PDFW_Encoder encoder);
PDFW_Annotation PDFW_Page_CreateUnderlineAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                               PDFW_Encoder encoder);
PDFW_Annotation PDFW_Page_CreateStrikeOutAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                               PDFW_Encoder encoder);
PDFW_Annotation PDFW_Page_CreateLinkAnnot(PDFW_Page page, PDFW_Rect rect, PDFW_Destination dst);
// No encoder is taken, as PDF defines a URI as plain 7-bit ASCII; other characters must be
// percent-encoded beforehand.
PDFW_Annotation PDFW_Page_CreateURILinkAnnot(PDFW_Page page, PDFW_Rect rect, const char* uri);
// A popup has no text of its own: it shows that of the parent annotation, so the parent must exist
// first.
PDFW_Annotation PDFW_Page_CreatePopupAnnot(PDFW_Page page, PDFW_Rect rect,
                                           PDFW_Annotation parent);
PDFW_Annotation PDFW_Page_CreateStampAnnot(PDFW_Page page, PDFW_Rect rect,
                                           PDFW_StampAnnotName name, const char* text,
                                           PDFW_Encoder encoder);
PDFW_Annotation PDFW_Page_CreateProjectionAnnot(PDFW_Page page, PDFW_Rect rect, const char* text,
                                                PDFW_Encoder encoder);
PDFW_Annotation PDFW_Page_Create3DAnnot(PDFW_Page page, PDFW_Rect rect, PDFW_U3D u3d);
PDFW_Destination PDFW_Page_CreateDestination(PDFW_Page page);
PDFW_Dict PDFW_Page_Create3DView(PDFW_Page page, PDFW_U3D u3d, PDFW_Annotation annot3d,
                                 const char* name);
PDFW_3DMeasure PDFW_Page_Create3DC3DMeasure(PDFW_Page page, PDFW_Point3D firstanchorpoint,
                                            PDFW_Point3D textanchorpoint);
// The measured value and its unit text come from the caller beside the points, so they have to be
// kept in agreement with them.
PDFW_3DMeasure PDFW_Page_CreatePD33DMeasure(PDFW_Page page, PDFW_Point3D annotationPlaneNormal,
                                            PDFW_Point3D firstAnchorPoint,
                                            PDFW_Point3D secondAnchorPoint,
                                            PDFW_Point3D leaderLinesDirection,
                                            PDFW_Point3D measurementValuePoint,
                                            PDFW_Point3D textYDirection, PDFW_REAL value,
                                            const char* unitsString);
PDFW_ExData PDFW_Page_Create3DAnnotExData(PDFW_Page page);
