/*
 * Builds the dictionary of a PDF extended graphics state and writes its alpha and blend mode
 * entries. The class word in the header carries the state: creation tags it, and the setters test
 * it before they touch the dictionary. A value out of range is raised on the object's own error
 * record and not written.
 */
#include "QV/PDFW/pdfw_ext_gstate.h"

const char* const PDFW_BM_NAMES[] = {
    "Normal",     "Multiply",  "Screen",    "Overlay",    "Darken",     "Lighten",
    "ColorDodge", "ColorBurn", "HardLight", "SoftLight",  "Difference", "Exclusion"};

namespace {

constexpr PDFW_UINT16 kExtGStateClass = PDFW_OSUBCLASS_EXT_GSTATE | PDFW_OCLASS_DICT;
constexpr PDFW_UINT16 kReadOnlyClass = PDFW_OSUBCLASS_EXT_GSTATE_R | PDFW_OCLASS_DICT;

// A state already used on a page is raised as read-only; a handler that clears
// the error lets the change through.
PDFW_STATUS ExtGState_Check(PDFW_ExtGState ext_gstate) {
  // Answered without a raise: an object that fails validation has no error record to rely on.
  if (!PDFW_ExtGState_Validate(ext_gstate))
    return PDFW_ERR_INVALID_OBJECT;
  if (ext_gstate->header.obj_class == kReadOnlyClass)
    return PDFW_RaiseError(ext_gstate->error, PDFW_ERR_GSTATE_READ_ONLY, 0);
  return PDFW_OK;
}

PDFW_STATUS SetAlpha(PDFW_ExtGState ext_gstate, const char* key, PDFW_REAL value) {
  PDFW_STATUS ret = ExtGState_Check(ext_gstate);
  if (ret != PDFW_OK)
    return ret;
  // The negated range also rejects NaN, for which both comparisons are false.
  if (!(value >= 0 && value <= 1))
    return PDFW_RaiseError(ext_gstate->error, PDFW_ERR_GSTATE_VALUE, 0);
  return PDFW_Dict_AddReal(ext_gstate, key, value);
}

}  // namespace

PDFW_ExtGState PDFW_ExtGState_New(PDFW_MMgr mmgr, PDFW_Xref xref) {
  PDFW_ExtGState ext_gstate = PDFW_Dict_New(mmgr);
  if (!ext_gstate)
    return nullptr;
  if (PDFW_Xref_Add(xref, ext_gstate) != PDFW_OK)
    return nullptr;
  if (PDFW_Dict_AddName(ext_gstate, "Type", "ExtGState") != PDFW_OK)
    return nullptr;
  // Validation compares the whole class word, so the setters accept the object only from here on.
  ext_gstate->header.obj_class |= PDFW_OSUBCLASS_EXT_GSTATE;
  return ext_gstate;
}

PDFW_BOOL PDFW_ExtGState_Validate(PDFW_ExtGState ext_gstate) {
  return ext_gstate && (ext_gstate->header.obj_class == kExtGStateClass ||
                        ext_gstate->header.obj_class == kReadOnlyClass);
}

PDFW_STATUS PDFW_ExtGState_SetAlphaStroke(PDFW_ExtGState ext_gstate, PDFW_REAL value) {
  return SetAlpha(ext_gstate, "CA", value);
}

PDFW_STATUS PDFW_ExtGState_SetAlphaFill(PDFW_ExtGState ext_gstate, PDFW_REAL value) {
  return SetAlpha(ext_gstate, "ca", value);
}

PDFW_STATUS PDFW_ExtGState_SetBlendMode(PDFW_ExtGState ext_gstate, PDFW_BlendMode bmode) {
  PDFW_STATUS ret = ExtGState_Check(ext_gstate);
  if (ret != PDFW_OK)
    return ret;
  // bmode indexes PDFW_BM_NAMES, whose order must therefore follow the enum.
  if (bmode < 0 || bmode >= PDFW_BM_EOF)
    return PDFW_RaiseError(ext_gstate->error, PDFW_ERR_GSTATE_VALUE, 0);
  return PDFW_Dict_AddName(ext_gstate, "BM", PDFW_BM_NAMES[bmode]);
}
