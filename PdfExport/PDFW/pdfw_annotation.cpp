/*
 * Builds annotations, 3D measurements and their extra data as plain PDFW_Dict objects and writes
 * their entries. The constructors register a new object with the cross-reference table before
 * filling it, so the table owns it from then on and a later failure returns null without freeing
 * anything. Annotation setters first test the handle, some also its subtype, and then use small
 * helpers that store an array, string or dictionary under a key. New containers are attached to
 * their parent before they are filled. Measurement setters take their handle as given, so a caller
 * must pass one that a constructor returned.
 */
#include "QV/PDFW/pdfw_annotation.h"

#include "QV/PDFW/pdfw_encoder.h"
#include "QV/PDFW/pdfw_info.h"
#include "QV/PDFW/pdfw_utils.h"

#include <algorithm>
#include <initializer_list>

// Indexed by PDFW_AnnotType both when the subtype is written and when CheckSubtype compares it, so
// the order must follow the enumeration and the length must equal PDFW_ANNOT_EOF; an enumerator
// added without its name here would read past the end.
const char* const PDFW_ANNOT_TYPE_NAMES[] = {
    "Text",      "Link",      "Sound", "FreeText", "Stamp",          "Square",
    "Circle",    "StrikeOut", "Highlight", "Underline", "Ink",        "FileAttachment",
    "Popup",     "3D",        "Squiggly",  "Line",      "Projection"};
// Indexed by PDFW_AnnotIcon up to PDFW_ANNOT_ICON_EOF; the text goes into the file as a name, so
// its spelling is what a viewer matches.
const char* const PDFW_ANNOT_ICON_NAMES[] = {"Comment",      "Key",       "Note",  "Help",
                                             "NewParagraph", "Paragraph", "Insert"};
// Indexed by PDFW_StampAnnotName; the entries must stay in step with the enumerators below
// PDFW_STAMP_ANNOT_EOF.
const char* const PDFW_STAMP_ANNOT_NAMES[] = {
    "Approved",     "Experimental", "NotApproved", "AsIs",       "Expired",
    "NotForPublicRelease", "Confidential", "Final", "Sold",      "Departmental",
    "ForComment",   "TopSecret",    "Draft",       "ForPublicRelease"};
// Indexed by PDFW_AnnotIntent, with PDFW_ANNOT_INTENT_EOF as the bound.
const char* const PDFW_ANNOT_INTENT_NAMES[] = {"FreeTextCallout",   "FreeTextTypeWriter",
                                               "LineArrow",         "LineDimension",
                                               "PolygonCloud",      "PolyLineDimension",
                                               "PolygonDimension"};
// Indexed by PDFW_LineAnnotEndingStyle for both ends of a line; SetEndings does the lookup after
// checking against PDFW_LINE_ANNOT_EOF.
const char* const PDFW_LINE_ANNOT_ENDING_STYLE_NAMES[] = {
    "None", "Square", "Circle", "Diamond", "OpenArrow", "ClosedArrow", "Butt", "ROpenArrow",
    "RClosedArrow", "Slash"};
const char* const PDFW_LINE_ANNOT_CAP_POSITION_NAMES[] = {"Inline", "Top"};

namespace {

// The complete class word of an annotation. PDFW_Annotation_Validate compares for equality, so a
// plain dictionary, or one with another subclass bit, is refused.
constexpr PDFW_UINT16 kAnnotClass = PDFW_OSUBCLASS_ANNOTATION | PDFW_OCLASS_DICT;

// Print and read-only.
constexpr PDFW_INT32 k3DAnnotFlags = 68;

// Indexed by PDFW_BSSubtype: solid, dashed, beveled, inset, underlined.
// PDFW_Annotation_SetBorderStyle takes PDFW_BS_UNDERLINED + 1 as the bound, so a new style after
// it must change that line too.
const char* const kBorderStyleLetters[] = {"S", "D", "B", "I", "U"};

// Whether an enumerator names an entry of its table; values from outside
// would index beyond it.
template <typename Enum>
bool InTable(Enum value, Enum eof) {
  // Widening first makes the test work whether the enumeration is signed or not: -1 fails the
  // first comparison or, as a large unsigned number, the second. `eof` itself is refused.
  const auto v = static_cast<long long>(value);
  return v >= 0 && v < static_cast<long long>(eof);
}

// Returns the code without raising it: a null or foreign handle has no error object that could be
// relied on.
PDFW_STATUS CheckAnnot(PDFW_Annotation annot) {
  return PDFW_Annotation_Validate(annot) ? PDFW_OK : PDFW_ERR_ANNOTATION;
}

// The annotation must be of the subtype: another kind is raised.
PDFW_STATUS CheckSubtype(PDFW_Annotation annot, PDFW_AnnotType type) {
  if (!PDFW_Annotation_Validate(annot))
    return PDFW_ERR_ANNOTATION;
  // The kind is read back from the dictionary, not kept in a field, so a missing Subtype counts as
  // the wrong kind.
  auto subtype = static_cast<PDFW_Name>(PDFW_Dict_GetItem(annot, "Subtype", PDFW_OCLASS_NAME));
  if (!subtype || PDFW_StrCmp(subtype->value, PDFW_ANNOT_TYPE_NAMES[type]) != 0)
    return PDFW_RaiseError(annot->error, PDFW_ERR_ANNOTATION, 0);
  return PDFW_OK;
}

// The refused value is passed on as the detail of the error.
PDFW_STATUS RefuseEnumerator(PDFW_Dict dict, long long value) {
  return PDFW_RaiseError(dict->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE,
                         static_cast<PDFW_STATUS>(value));
}

// A direct array of reals (or integers) under `key`.
PDFW_STATUS AddReals(PDFW_Dict dict, const char* key, std::initializer_list<PDFW_REAL> values) {
  PDFW_Array array = PDFW_Array_New(dict->mmgr);
  if (!array)
    return PDFW_Error_GetCode(dict->error);
  // The array is attached while still empty. If that fails, `ret` keeps the loop from touching it;
  // if a later number fails, the remaining ones are skipped and the first bad status is returned.
  // An empty list leaves an empty array, which the setters for no colour rely on.
  PDFW_STATUS ret = PDFW_Dict_Add(dict, key, array);
  for (PDFW_REAL v : values)
    if (ret == PDFW_OK)
      ret = PDFW_Array_AddReal(array, v);
  return ret;
}

// Same order of steps as AddReals, for entries that are written as integers.
PDFW_STATUS AddNumbers(PDFW_Dict dict, const char* key, std::initializer_list<PDFW_INT32> values) {
  PDFW_Array array = PDFW_Array_New(dict->mmgr);
  if (!array)
    return PDFW_Error_GetCode(dict->error);
  PDFW_STATUS ret = PDFW_Dict_Add(dict, key, array);
  for (PDFW_INT32 v : values)
    if (ret == PDFW_OK)
      ret = PDFW_Array_AddNumber(array, v);
  return ret;
}

// Same order again; the texts become PDF names, not strings.
PDFW_STATUS AddNames(PDFW_Dict dict, const char* key, std::initializer_list<const char*> values) {
  PDFW_Array array = PDFW_Array_New(dict->mmgr);
  if (!array)
    return PDFW_Error_GetCode(dict->error);
  PDFW_STATUS ret = PDFW_Dict_Add(dict, key, array);
  for (const char* v : values)
    if (ret == PDFW_OK)
      ret = PDFW_Array_AddName(array, v);
  return ret;
}

// `encoder` is null for text stored without one, such as URIs, titles, subjects and units.
PDFW_STATUS AddString(PDFW_Dict dict, const char* key, const char* text, PDFW_Encoder encoder) {
  return PDFW_Dict_Add(dict, key, PDFW_String_New(dict->mmgr, text, encoder));
}

// Writes left, lower, right, upper whichever way up the caller's y values are: bottom 700 and top
// 650 give 650, then 700. Left and right are not sorted.
PDFW_STATUS AddRect(PDFW_Dict dict, const char* key, PDFW_Rect rect) {
  return AddReals(dict, key,
                  {rect.left, std::min(rect.bottom, rect.top), rect.right,
                   std::max(rect.bottom, rect.top)});
}

// A null annotation passes straight through as null, so a constructor call can be the argument and
// its failure needs no test of its own.
PDFW_Annotation WithContents(PDFW_Annotation annot, const char* text, PDFW_Encoder encoder) {
  if (!annot || AddString(annot, "Contents", text, encoder) != PDFW_OK)
    return nullptr;
  return annot;
}

// Registration comes first, so the caller can fill the dictionary and give up halfway without
// freeing it.
PDFW_Dict NewRegistered(PDFW_MMgr mmgr, PDFW_Xref xref) {
  PDFW_Dict dict = PDFW_Dict_New(mmgr);
  if (!dict || PDFW_Xref_Add(xref, dict) != PDFW_OK)
    return nullptr;
  return dict;
}

// Subtype is not tried once Type has failed, so the first error is the one returned.
PDFW_STATUS TypeAndSubtype(PDFW_Dict dict, const char* type, const char* subtype) {
  PDFW_STATUS ret = PDFW_Dict_AddName(dict, "Type", type);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(dict, "Subtype", subtype);
  return ret;
}

// The number of components tells a reader the colour space: none is transparent, one gray, three
// RGB, four CMYK. The components are written as given, so the caller keeps them within 0 to 1.
PDFW_STATUS SetColor(PDFW_Annotation annot, const char* key, std::initializer_list<PDFW_REAL> c) {
  const PDFW_STATUS ret = CheckAnnot(annot);
  return ret != PDFW_OK ? ret : AddReals(annot, key, c);
}

// Shared by text notes and pop-ups; `type` makes sure the entry does not land on another kind of
// annotation.
PDFW_STATUS SetOpened(PDFW_Annotation annot, PDFW_AnnotType type, PDFW_BOOL opened) {
  const PDFW_STATUS ret = CheckSubtype(annot, type);
  return ret != PDFW_OK ? ret : PDFW_Dict_AddBoolean(annot, "Open", opened);
}

// Both styles are checked before the table is indexed, and the LE array holds the start first,
// then the end.
PDFW_STATUS SetEndings(PDFW_Annotation annot, PDFW_LineAnnotEndingStyle start,
                       PDFW_LineAnnotEndingStyle end) {
  if (!InTable(start, PDFW_LINE_ANNOT_EOF))
    return RefuseEnumerator(annot, start);
  if (!InTable(end, PDFW_LINE_ANNOT_EOF))
    return RefuseEnumerator(annot, end);
  return AddNames(annot, "LE",
                  {PDFW_LINE_ANNOT_ENDING_STYLE_NAMES[start], PDFW_LINE_ANNOT_ENDING_STYLE_NAMES[end]});
}

}  // namespace

// Constructors.

PDFW_Annotation PDFW_Annotation_New(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_AnnotType type,
                                    PDFW_Rect rect) {
  if (!InTable(type, PDFW_ANNOT_EOF)) {
    // No annotation exists yet, so the error goes to the memory manager's error object; nothing
    // has been registered at this point.
    PDFW_SetError(mmgr->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE, static_cast<PDFW_STATUS>(type));
    return nullptr;
  }
  PDFW_Annotation annot = PDFW_Dict_New(mmgr);
  if (!annot)
    return nullptr;
  // Turns the plain dictionary's class into kAnnotClass; without this bit the annotation setters
  // below would refuse the object.
  annot->header.obj_class |= PDFW_OSUBCLASS_ANNOTATION;
  // Once this succeeds the table owns the annotation: the later returns of null leave it
  // registered, and freeing it there would free it twice.
  if (PDFW_Xref_Add(xref, annot) != PDFW_OK)
    return nullptr;
  if (AddRect(annot, "Rect", rect) != PDFW_OK)
    return nullptr;
  if (TypeAndSubtype(annot, "Annot", PDFW_ANNOT_TYPE_NAMES[type]) != PDFW_OK)
    return nullptr;
  return annot;
}

// Link to a place in a document: the destination is stored directly under Dest, whereas
// PDFW_URILinkAnnot_New goes through an action dictionary.
PDFW_Annotation PDFW_LinkAnnot_New(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_Rect rect,
                                   PDFW_Destination dst) {
  PDFW_Annotation annot = PDFW_Annotation_New(mmgr, xref, PDFW_ANNOT_LINK, rect);
  if (!annot || PDFW_Dict_Add(annot, "Dest", dst) != PDFW_OK)
    return nullptr;
  return annot;
}

PDFW_Annotation PDFW_URILinkAnnot_New(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_Rect rect,
                                      const char* uri) {
  PDFW_Annotation annot = PDFW_Annotation_New(mmgr, xref, PDFW_ANNOT_LINK, rect);
  if (!annot)
    return nullptr;
  // The action is attached to the annotation before its entries are written, so that no return
  // below has to free it.
  PDFW_Dict action = PDFW_Dict_New(mmgr);
  if (!action || PDFW_Dict_Add(annot, "A", action) != PDFW_OK)
    return nullptr;
  PDFW_STATUS ret = PDFW_Dict_AddName(action, "Type", "Action");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(action, "S", "URI");
  if (ret == PDFW_OK)
    ret = AddString(action, "URI", uri, nullptr);
  return ret == PDFW_OK ? annot : nullptr;
}

// Puts together what a viewer needs: the activation rules under 3DA, the model stream under 3DD
// and an empty form as the normal appearance, which is what shows until the model is active.
PDFW_Annotation PDFW_3DAnnot_New(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_Rect rect, PDFW_U3D u3d) {
  PDFW_Annotation annot = PDFW_Annotation_New(mmgr, xref, PDFW_ANNOT_3D, rect);
  if (!annot)
    return nullptr;
  // 68 = 4 + 64, the bits for printing and read-only.
  if (PDFW_Dict_AddNumber(annot, "F", k3DAnnotFlags) != PDFW_OK)
    return nullptr;
  if (AddString(annot, "Contents", "3D Model", nullptr) != PDFW_OK)
    return nullptr;
  PDFW_Dict activation = PDFW_Dict_New(mmgr);
  if (!activation || PDFW_Dict_Add(annot, "3DA", activation) != PDFW_OK)
    return nullptr;
  // PV activates the model as soon as its page becomes visible, not on a click; TB false keeps the
  // 3D toolbar hidden.
  if (PDFW_Dict_AddName(activation, "A", "PV") != PDFW_OK ||
      PDFW_Dict_AddBoolean(activation, "TB", PDFW_FALSE) != PDFW_OK)
    return nullptr;
  if (PDFW_Dict_Add(annot, "3DD", u3d) != PDFW_OK)
    return nullptr;
  // The form is registered (the table owns it) before the appearance that
  // refers to it is made.
  PDFW_Dict form = PDFW_DictStream_New(mmgr, xref);
  if (!form || PDFW_Dict_AddName(form, "Subtype", "Form") != PDFW_OK)
    return nullptr;
  // Every form XObject needs its box: the empty appearance covers the
  // annotation's rectangle.
  if (AddRect(form, "BBox", rect) != PDFW_OK)
    return nullptr;
  PDFW_Dict appearance = PDFW_Dict_New(mmgr);
  if (!appearance || PDFW_Dict_Add(annot, "AP", appearance) != PDFW_OK)
    return nullptr;
  if (PDFW_Dict_Add(appearance, "N", form) != PDFW_OK)
    return nullptr;
  return annot;
}

// Any `subtype` in the table is accepted; what is peculiar to a kind, such as line ends or quad
// points, is added afterwards with the setters.
PDFW_Annotation PDFW_MarkupAnnot_New(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_Rect rect,
                                     const char* text, PDFW_Encoder encoder,
                                     PDFW_AnnotType subtype) {
  return WithContents(PDFW_Annotation_New(mmgr, xref, subtype, rect), text, encoder);
}

// Links the pop-up to its parent in this direction alone; PDFW_MarkupAnnot_SetPopup writes the
// matching Popup entry on the parent.
PDFW_Annotation PDFW_PopupAnnot_New(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_Rect rect,
                                    PDFW_Annotation parent) {
  PDFW_Annotation annot = PDFW_Annotation_New(mmgr, xref, PDFW_ANNOT_POPUP, rect);
  if (!annot || PDFW_Dict_Add(annot, "Parent", parent) != PDFW_OK)
    return nullptr;
  return annot;
}

PDFW_Annotation PDFW_StampAnnot_New(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_Rect rect,
                                    PDFW_StampAnnotName name, const char* text,
                                    PDFW_Encoder encoder) {
  // Checked before the annotation is made, so a bad name leaves no half-filled object in the
  // table.
  if (!InTable(name, PDFW_STAMP_ANNOT_EOF)) {
    PDFW_SetError(mmgr->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE, static_cast<PDFW_STATUS>(name));
    return nullptr;
  }
  PDFW_Annotation annot = PDFW_Annotation_New(mmgr, xref, PDFW_ANNOT_STAMP, rect);
  if (!annot || PDFW_Dict_AddName(annot, "Name", PDFW_STAMP_ANNOT_NAMES[name]) != PDFW_OK)
    return nullptr;
  return WithContents(annot, text, encoder);
}

PDFW_Annotation PDFW_ProjectionAnnot_New(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_Rect rect,
                                         const char* text, PDFW_Encoder encoder) {
  return WithContents(PDFW_Annotation_New(mmgr, xref, PDFW_ANNOT_PROJECTION, rect), text, encoder);
}

// A comment on a 3D model: A1 is the point it is anchored to, TP the place of its text. The text
// itself, its box size and the projection are added later by the PDFW_3DC3DMeasure setters.
PDFW_3DMeasure PDFW_3DC3DMeasure_New(PDFW_MMgr mmgr, PDFW_Xref xref,
                                     PDFW_Point3D firstanchorpoint, PDFW_Point3D textanchorpoint) {
  PDFW_3DMeasure measure = NewRegistered(mmgr, xref);
  if (!measure)
    return nullptr;
  PDFW_STATUS ret = PDFW_Dict_AddPoint3D(measure, "A1", firstanchorpoint);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddPoint3D(measure, "TP", textanchorpoint);
  if (ret == PDFW_OK)
    ret = TypeAndSubtype(measure, "3DMeasure", "3DC");
  return ret == PDFW_OK ? measure : nullptr;
}

PDFW_3DMeasure PDFW_PD33DMeasure_New(PDFW_MMgr mmgr, PDFW_Xref xref,
                                     PDFW_Point3D annotationPlaneNormal,
                                     PDFW_Point3D firstAnchorPoint, PDFW_Point3D secondAnchorPoint,
                                     PDFW_Point3D leaderLinesDirection,
                                     PDFW_Point3D measurementValuePoint,
                                     PDFW_Point3D textYDirection, PDFW_REAL value,
                                     const char* unitsString) {
  PDFW_3DMeasure measure = NewRegistered(mmgr, xref);
  if (!measure)
    return nullptr;
  // AP, D1 and TY are directions, while A1, A2 and TP are points; all six have the same type, so
  // the compiler does not notice swapped arguments.
  PDFW_Dict_AddPoint3D(measure, "AP", annotationPlaneNormal);
  PDFW_Dict_AddPoint3D(measure, "A1", firstAnchorPoint);
  PDFW_Dict_AddPoint3D(measure, "A2", secondAnchorPoint);
  PDFW_Dict_AddPoint3D(measure, "D1", leaderLinesDirection);
  PDFW_Dict_AddPoint3D(measure, "TP", measurementValuePoint);
  PDFW_Dict_AddPoint3D(measure, "TY", textYDirection);
  PDFW_Dict_AddReal(measure, "V", value);
  // Units are required: a null `unitsString` makes the call return null, and the measurement stays
  // registered.
  if (!unitsString || AddString(measure, "U", unitsString, nullptr) != PDFW_OK)
    return nullptr;
  if (TypeAndSubtype(measure, "3DMeasure", "PD3") != PDFW_OK)
    return nullptr;
  return measure;
}

// Carrier between a projection and its measurement: PDFW_3DAnnotExData_Set3DMeasurement puts the
// measurement in, and PDFW_ProjectionAnnot_SetExData hangs the result on the projection
// annotation.
PDFW_ExData PDFW_3DAnnotExData_New(PDFW_MMgr mmgr, PDFW_Xref xref) {
  PDFW_ExData exdata = NewRegistered(mmgr, xref);
  if (!exdata || TypeAndSubtype(exdata, "ExData", "3DM") != PDFW_OK)
    return nullptr;
  return exdata;
}

// Null gives false. Otherwise the class word is read through the handle, so it must point at a
// live PDFW object.
PDFW_BOOL PDFW_Annotation_Validate(PDFW_Annotation annot) {
  return annot && annot->header.obj_class == kAnnotClass;
}

// Common entries.

PDFW_STATUS PDFW_Annot_SetRGBColor(PDFW_Annotation annot, PDFW_RGBColor color) {
  // Red (1, 0, 0) gives a C array of 1 0 0; SetColor tests the handle first.
  return SetColor(annot, "C", {color.r, color.g, color.b});
}

PDFW_STATUS PDFW_Annot_SetCMYKColor(PDFW_Annotation annot, PDFW_CMYKColor color) {
  return SetColor(annot, "C", {color.c, color.m, color.y, color.k});
}

PDFW_STATUS PDFW_Annot_SetGrayColor(PDFW_Annotation annot, PDFW_REAL color) {
  return SetColor(annot, "C", {color});
}

// An empty C array, not a missing entry, says that there is no colour.
PDFW_STATUS PDFW_Annot_SetNoColor(PDFW_Annotation annot) {
  return SetColor(annot, "C", {});
}

// The dash lengths count for PDFW_BS_DASHED alone and are ignored for the other styles. This
// writes a BS dictionary, while PDFW_LinkAnnot_SetBorderStyle writes the Border array of a link.
PDFW_STATUS PDFW_Annotation_SetBorderStyle(PDFW_Annotation annot, PDFW_BSSubtype subtype,
                                           PDFW_REAL width, PDFW_UINT16 dash_on,
                                           PDFW_UINT16 dash_off, PDFW_UINT16 dash_phase) {
  PDFW_STATUS ret = CheckAnnot(annot);
  if (ret != PDFW_OK)
    return ret;
  PDFW_Dict bs = PDFW_Dict_New(annot->mmgr);
  if (!bs)
    return PDFW_Error_GetCode(annot->error);
  ret = PDFW_Dict_Add(annot, "BS", bs);
  if (ret != PDFW_OK)
    return ret;
  if (!InTable(subtype, static_cast<PDFW_BSSubtype>(PDFW_BS_UNDERLINED + 1)))
    return PDFW_SetError(annot->error, PDFW_ERR_BORDER_STYLE, static_cast<PDFW_STATUS>(subtype));
  // The phase has no place in a border's dash array: it stays out, so that
  // the pattern drawn is the one asked for.
  (void)dash_phase;
  // An on length of 3 and an off length of 2 give a D array of 3 2.
  if (subtype == PDFW_BS_DASHED) {
    ret = AddReals(bs, "D", {static_cast<PDFW_REAL>(dash_on), static_cast<PDFW_REAL>(dash_off)});
    if (ret == PDFW_OK)
      ret = PDFW_Dict_AddName(bs, "Type", "Border");
    if (ret != PDFW_OK)
      return ret;
  }
  ret = PDFW_Dict_AddName(bs, "S", kBorderStyleLetters[subtype]);
  // 1 is the width a viewer assumes, so it is left out; 0 is written and means no border.
  if (ret == PDFW_OK && width != 1)
    ret = PDFW_Dict_AddReal(bs, "W", width);
  return ret;
}

// Links, text notes and pop-ups.

PDFW_STATUS PDFW_LinkAnnot_SetBorderStyle(PDFW_Annotation annot, PDFW_REAL width,
                                          PDFW_UINT16 dash_on, PDFW_UINT16 dash_off) {
  PDFW_STATUS ret = CheckSubtype(annot, PDFW_ANNOT_LINK);
  if (ret != PDFW_OK)
    return ret;
  // Written as a negated test so that NaN is refused as well as negative widths; 0 passes.
  if (!(width >= 0))
    return PDFW_RaiseError(annot->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE, 0);
  PDFW_Array border = PDFW_Array_New(annot->mmgr);
  if (!border)
    return PDFW_Error_GetCode(annot->error);
  ret = PDFW_Dict_Add(annot, "Border", border);
  // Builds horizontal corner radius, vertical corner radius, width and an optional dash array:
  // width 2 with dashes 3 and 1 gives 0 0 2 [3 1]. A reader goes by position, so the order of
  // these steps matters; the two zeros mean square corners.
  if (ret == PDFW_OK)
    ret = PDFW_Array_AddNumber(border, 0);
  if (ret == PDFW_OK)
    ret = PDFW_Array_AddNumber(border, 0);
  if (ret == PDFW_OK)
    ret = PDFW_Array_AddReal(border, width);
  // Either dash length at 0 means a solid border: the array ends after the width.
  if (ret != PDFW_OK || dash_on == 0 || dash_off == 0)
    return ret;
  PDFW_Array dash = PDFW_Array_New(annot->mmgr);
  if (!dash)
    return PDFW_Error_GetCode(annot->error);
  // The nested array has to come fourth, so it is added after the width.
  ret = PDFW_Array_Add(border, dash);
  if (ret == PDFW_OK)
    ret = PDFW_Array_AddNumber(dash, dash_on);
  if (ret == PDFW_OK)
    ret = PDFW_Array_AddNumber(dash, dash_off);
  return ret;
}

PDFW_STATUS PDFW_LinkAnnot_SetHighlightMode(PDFW_Annotation annot, PDFW_AnnotHighlightMode mode) {
  const PDFW_STATUS ret = CheckSubtype(annot, PDFW_ANNOT_LINK);
  if (ret != PDFW_OK)
    return ret;
  switch (mode) {
    case PDFW_ANNOT_NO_HIGHTLIGHT:
      return PDFW_Dict_AddName(annot, "H", "N");
    // Removing the entry also undoes an H set by an earlier call, which would otherwise stay in
    // force.
    case PDFW_ANNOT_INVERT_BOX:
      // The viewer's default: no entry.
      PDFW_Dict_RemoveElement(annot, "H");
      return PDFW_OK;
    case PDFW_ANNOT_INVERT_BORDER:
      return PDFW_Dict_AddName(annot, "H", "O");
    case PDFW_ANNOT_DOWN_APPEARANCE:
      return PDFW_Dict_AddName(annot, "H", "P");
    // A C++ enumeration can hold numbers that no case names; they end up here and are raised as
    // out of range.
    default:
      return RefuseEnumerator(annot, mode);
  }
}

PDFW_STATUS PDFW_TextAnnot_SetIcon(PDFW_Annotation annot, PDFW_AnnotIcon icon) {
  const PDFW_STATUS ret = CheckSubtype(annot, PDFW_ANNOT_TEXT_NOTES);
  if (ret != PDFW_OK)
    return ret;
  // An icon out of range has its own code, PDFW_ERR_ANNOT_ICON, instead of the general range
  // error.
  if (!InTable(icon, PDFW_ANNOT_ICON_EOF))
    return PDFW_RaiseError(annot->error, PDFW_ERR_ANNOT_ICON, static_cast<PDFW_STATUS>(icon));
  return PDFW_Dict_AddName(annot, "Name", PDFW_ANNOT_ICON_NAMES[icon]);
}

PDFW_STATUS PDFW_TextAnnot_SetOpened(PDFW_Annotation annot, PDFW_BOOL opened) {
  return SetOpened(annot, PDFW_ANNOT_TEXT_NOTES, opened);
}

PDFW_STATUS PDFW_PopupAnnot_SetOpened(PDFW_Annotation annot, PDFW_BOOL opened) {
  return SetOpened(annot, PDFW_ANNOT_POPUP, opened);
}

// Markup annotations.

PDFW_STATUS PDFW_MarkupAnnot_SetTitle(PDFW_Annotation annot, const char* name) {
  // T is the text a viewer shows in the title bar of the pop-up, by custom the author.
  const PDFW_STATUS ret = CheckAnnot(annot);
  return ret != PDFW_OK ? ret : AddString(annot, "T", name, nullptr);
}

PDFW_STATUS PDFW_MarkupAnnot_SetSubject(PDFW_Annotation annot, const char* name) {
  const PDFW_STATUS ret = CheckAnnot(annot);
  return ret != PDFW_OK ? ret : AddString(annot, "Subj", name, nullptr);
}

PDFW_STATUS PDFW_MarkupAnnot_SetCreationDate(PDFW_Annotation annot, PDFW_Date value) {
  const PDFW_STATUS ret = CheckAnnot(annot);
  // The annotation is passed where an info dictionary is usual: a creation date has the same key
  // and form in both.
  return ret != PDFW_OK ? ret : PDFW_Info_SetInfoDateAttr(annot, PDFW_INFO_CREATION_DATE, value);
}

// The value is an opacity, not a transparency: 1 is opaque, 0 invisible.
PDFW_STATUS PDFW_MarkupAnnot_SetTransparency(PDFW_Annotation annot, PDFW_REAL value) {
  const PDFW_STATUS ret = CheckAnnot(annot);
  return ret != PDFW_OK ? ret : PDFW_Dict_AddReal(annot, "CA", value);
}

PDFW_STATUS PDFW_MarkupAnnot_SetIntent(PDFW_Annotation annot, PDFW_AnnotIntent intent) {
  const PDFW_STATUS ret = CheckAnnot(annot);
  if (ret != PDFW_OK)
    return ret;
  if (!InTable(intent, PDFW_ANNOT_INTENT_EOF))
    return RefuseEnumerator(annot, intent);
  return PDFW_Dict_AddName(annot, "IT", PDFW_ANNOT_INTENT_NAMES[intent]);
}

// The other half of PDFW_PopupAnnot_New, which writes Parent on the pop-up. The order is
// therefore: make the parent, make the pop-up with it, then call this.
PDFW_STATUS PDFW_MarkupAnnot_SetPopup(PDFW_Annotation annot, PDFW_Annotation popup) {
  const PDFW_STATUS ret = CheckAnnot(annot);
  return ret != PDFW_OK ? ret : PDFW_Dict_Add(annot, "Popup", popup);
}

// IC colours the inside of a shape or line ending, while C, set by the PDFW_Annot setters, colours
// its outline.
PDFW_STATUS PDFW_MarkupAnnot_SetInteriorRGBColor(PDFW_Annotation annot, PDFW_RGBColor color) {
  return SetColor(annot, "IC", {color.r, color.g, color.b});
}

PDFW_STATUS PDFW_MarkupAnnot_SetInteriorCMYKColor(PDFW_Annotation annot, PDFW_CMYKColor color) {
  return SetColor(annot, "IC", {color.c, color.m, color.y, color.k});
}

PDFW_STATUS PDFW_MarkupAnnot_SetInteriorGrayColor(PDFW_Annotation annot, PDFW_REAL color) {
  return SetColor(annot, "IC", {color});
}

// An empty IC array means that the inside is not filled.
PDFW_STATUS PDFW_MarkupAnnot_SetInteriorTransparent(PDFW_Annotation annot) {
  return SetColor(annot, "IC", {});
}

PDFW_STATUS PDFW_MarkupAnnot_SetRectDiff(PDFW_Annotation annot, PDFW_Rect rect) {
  const PDFW_STATUS ret = CheckAnnot(annot);
  return ret != PDFW_OK ? ret : AddRect(annot, "RD", rect);
}

PDFW_STATUS PDFW_MarkupAnnot_SetCloudEffect(PDFW_Annotation annot, PDFW_INT cloudIntensity) {
  PDFW_STATUS ret = CheckAnnot(annot);
  if (ret != PDFW_OK)
    return ret;
  PDFW_Dict effect = PDFW_Dict_New(annot->mmgr);
  if (!effect)
    return PDFW_Error_GetCode(annot->error);
  ret = PDFW_Dict_Add(annot, "BE", effect);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(effect, "S", "C");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(effect, "I", cloudIntensity);
  return ret;
}

PDFW_STATUS PDFW_TextMarkupAnnot_SetQuadPoints(PDFW_Annotation annot, PDFW_Point lb,
                                               PDFW_Point rb, PDFW_Point lt, PDFW_Point rt) {
  // Eight numbers for one quadrilateral, in the order of the parameters: lb, rb, lt, rt. With
  // (0,0), (10,0), (0,5), (10,5) the array is 0 0 10 0 0 5 10 5.
  const PDFW_STATUS ret = CheckAnnot(annot);
  return ret != PDFW_OK ? ret
                        : AddReals(annot, "QuadPoints", {lb.x, lb.y, rb.x, rb.y, lt.x, lt.y, rt.x, rt.y});
}

PDFW_STATUS PDFW_FreeTextAnnot_SetLineEndingStyle(PDFW_Annotation annot,
                                                  PDFW_LineAnnotEndingStyle startStyle,
                                                  PDFW_LineAnnotEndingStyle endStyle) {
  const PDFW_STATUS ret = CheckAnnot(annot);
  // SetEndings does not test the handle itself, so CheckAnnot has to come first.
  return ret != PDFW_OK ? ret : SetEndings(annot, startStyle, endStyle);
}

PDFW_STATUS PDFW_FreeTextAnnot_SetDefaultStyle(PDFW_Annotation annot, const char* style) {
  const PDFW_STATUS ret = CheckAnnot(annot);
  // DS is a style string in the manner of CSS, the default for the annotation's rich text.
  return ret != PDFW_OK ? ret : AddString(annot, "DS", style, nullptr);
}

// Six numbers in CL mean a line with a knee; the two-point variant writes four, and a viewer tells
// them apart by the count.
PDFW_STATUS PDFW_FreeTextAnnot_Set3PointCalloutLine(PDFW_Annotation annot, PDFW_Point startPoint,
                                                    PDFW_Point kneePoint, PDFW_Point endPoint) {
  const PDFW_STATUS ret = CheckAnnot(annot);
  return ret != PDFW_OK ? ret
                        : AddReals(annot, "CL",
                                   {startPoint.x, startPoint.y, kneePoint.x, kneePoint.y,
                                    endPoint.x, endPoint.y});
}

PDFW_STATUS PDFW_FreeTextAnnot_Set2PointCalloutLine(PDFW_Annotation annot, PDFW_Point startPoint,
                                                    PDFW_Point endPoint) {
  const PDFW_STATUS ret = CheckAnnot(annot);
  return ret != PDFW_OK ? ret
                        : AddReals(annot, "CL", {startPoint.x, startPoint.y, endPoint.x, endPoint.y});
}

PDFW_STATUS PDFW_LineAnnot_SetPosition(PDFW_Annotation annot, PDFW_Point startPoint,
                                       PDFW_LineAnnotEndingStyle startStyle, PDFW_Point endPoint,
                                       PDFW_LineAnnotEndingStyle endStyle) {
  PDFW_STATUS ret = CheckAnnot(annot);
  if (ret != PDFW_OK)
    return ret;
  // Both styles are checked before anything is set.
  if (!InTable(startStyle, PDFW_LINE_ANNOT_EOF))
    return RefuseEnumerator(annot, startStyle);
  if (!InTable(endStyle, PDFW_LINE_ANNOT_EOF))
    return RefuseEnumerator(annot, endStyle);
  // The checks above keep L from being written alone when a style is bad; SetEndings repeats them
  // because it has another caller.
  ret = AddReals(annot, "L", {startPoint.x, startPoint.y, endPoint.x, endPoint.y});
  return ret != PDFW_OK ? ret : SetEndings(annot, startStyle, endStyle);
}

PDFW_STATUS PDFW_LineAnnot_SetLeader(PDFW_Annotation annot, PDFW_INT leaderLen,
                                     PDFW_INT leaderExtLen, PDFW_INT leaderOffsetLen) {
  // The entries are written one after another: a failure stops the rest but does not take back the
  // earlier ones.
  PDFW_STATUS ret = CheckAnnot(annot);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(annot, "LL", leaderLen);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(annot, "LLE", leaderExtLen);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(annot, "LLO", leaderOffsetLen);
  return ret;
}

PDFW_STATUS PDFW_LineAnnot_SetCaption(PDFW_Annotation annot, PDFW_BOOL showCaption,
                                      PDFW_LineAnnotCapPosition position, PDFW_INT horzOffset,
                                      PDFW_INT vertOffset) {
  PDFW_STATUS ret = CheckAnnot(annot);
  if (ret != PDFW_OK)
    return ret;
  // Tested before Cap is written, so a bad position leaves the caption as it was.
  if (!InTable(position, PDFW_LINE_ANNOT_CAP_EOF))
    return RefuseEnumerator(annot, position);
  ret = PDFW_Dict_AddBoolean(annot, "Cap", showCaption);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(annot, "CP", PDFW_LINE_ANNOT_CAP_POSITION_NAMES[position]);
  // CO takes the horizontal offset first, then the vertical one, both as integers.
  if (ret == PDFW_OK)
    ret = AddNumbers(annot, "CO", {horzOffset, vertOffset});
  return ret;
}

// 3D annotations, projections and measurements.

PDFW_STATUS PDFW_3DAnnot_Set3DView(PDFW_Annotation annot) {
  const PDFW_STATUS ret = CheckSubtype(annot, PDFW_ANNOT_3D);
  return ret != PDFW_OK ? ret : PDFW_Dict_AddBoolean(annot, "3DD", PDFW_FALSE);
}

// Ties an ordinary annotation to a 3D one: the ExData dictionary of subtype Markup3D names the 3D
// annotation and the view the mark-up belongs to.
PDFW_STATUS PDFW_Annot_Set3DView(PDFW_MMgr mmgr, PDFW_Annotation annot, PDFW_Annotation annot3d,
                                 PDFW_Dict view3d) {
  PDFW_STATUS ret = CheckAnnot(annot);
  if (ret != PDFW_OK)
    return ret;
  PDFW_Dict exdata = PDFW_Dict_New(mmgr);
  if (!exdata)
    return PDFW_Error_GetCode(annot->error);
  ret = PDFW_Dict_Add(annot, "ExData", exdata);
  if (ret == PDFW_OK)
    ret = TypeAndSubtype(exdata, "ExData", "Markup3D");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(exdata, "3DA", annot3d);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(exdata, "3DV", view3d);
  return ret;
}

// Uses the same ExData key as PDFW_Annot_Set3DView, and a dictionary holds one value per key, so
// an annotation carries either a measurement or a link to a 3D view, not both.
PDFW_STATUS PDFW_ProjectionAnnot_SetExData(PDFW_Annotation annot, PDFW_ExData exdata) {
  const PDFW_STATUS ret = CheckAnnot(annot);
  return ret != PDFW_OK ? ret : PDFW_Dict_Add(annot, "ExData", exdata);
}

PDFW_STATUS PDFW_3DMeasure_SetColor(PDFW_3DMeasure measure, PDFW_RGBColor color) {
  PDFW_Array array = PDFW_Array_New(measure->mmgr);
  if (!array)
    return PDFW_Error_GetCode(measure->error);
  PDFW_STATUS ret = PDFW_Dict_Add(measure, "C", array);
  // Unlike the C entry of an annotation, this array starts with the name of the colour space: red
  // gives /DeviceRGB 1 0 0. The name must therefore be added before the numbers.
  if (ret == PDFW_OK)
    ret = PDFW_Array_AddName(array, "DeviceRGB");
  for (PDFW_REAL v : {color.r, color.g, color.b})
    if (ret == PDFW_OK)
      ret = PDFW_Array_AddReal(array, v);
  return ret;
}

PDFW_STATUS PDFW_3DMeasure_SetTextSize(PDFW_3DMeasure measure, PDFW_REAL textsize) {
  return PDFW_Dict_AddReal(measure, "TS", textsize);
}

PDFW_STATUS PDFW_3DMeasure_SetName(PDFW_3DMeasure measure, const char* name) {
  return AddString(measure, "TRL", name, nullptr);
}

PDFW_STATUS PDFW_3DC3DMeasure_SetTextBoxSize(PDFW_3DMeasure measure, PDFW_INT32 x, PDFW_INT32 y) {
  return AddNumbers(measure, "TB", {x, y});
}

PDFW_STATUS PDFW_3DC3DMeasure_SetText(PDFW_3DMeasure measure, const char* text,
                                      PDFW_Encoder encoder) {
  return AddString(measure, "UT", text, encoder);
}

// The measurement refers to the projection through S, and the projection reaches the measurement
// through its ExData, so both objects must exist before the links are made.
PDFW_STATUS PDFW_3DC3DMeasure_SetProjectionAnotation(PDFW_3DMeasure measure,
                                                     PDFW_Annotation projectionanotation) {
  return PDFW_Dict_Add(measure, "S", projectionanotation);
}

// Completes the extra data made by PDFW_3DAnnotExData_New, which has just its type entries until
// this call.
PDFW_STATUS PDFW_3DAnnotExData_Set3DMeasurement(PDFW_ExData exdata, PDFW_3DMeasure measure) {
  return PDFW_Dict_Add(exdata, "M3DREF", measure);
}
