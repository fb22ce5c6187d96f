/*
 * Builds the dictionary that describes how a range of pages is numbered: a style, an optional
 * prefix and an optional start number.
 */
#include "QV/PDFW/pdfw_page_label.h"

#include "QV/PDFW/pdfw_doc.h"

namespace {

// Indexed by PDFW_PageNumStyle and therefore in the order of that enum: decimal, upper and lower
// Roman, upper and lower letters.
const char* const kStyleNames[] = {"D", "R", "r", "A", "a"};

}  // namespace

PDFW_Dict PDFW_PageLabel_New(PDFW_Doc pdf, PDFW_PageNumStyle style, PDFW_INT first_page,
                             const char* prefix) {
  if (style < 0 || style >= PDFW_PAGE_NUM_STYLE_EOF) {
    PDFW_SetError(&pdf->error, PDFW_ERR_PAGE_NUM_STYLE, static_cast<PDFW_STATUS>(style));
    return nullptr;
  }
  PDFW_Dict label = PDFW_Dict_New(pdf->mmgr);
  if (!label)
    return nullptr;
  PDFW_STATUS ret = PDFW_Dict_AddName(label, "S", kStyleNames[style]);
  if (ret == PDFW_OK && prefix && *prefix)
    ret = PDFW_Dict_Add(label, "P", PDFW_String_New(pdf->mmgr, prefix, pdf->def_encoder));
  // Without "St" a viewer starts at 1, so 0 serves as "not given".
  if (ret == PDFW_OK && first_page != 0)
    ret = PDFW_Dict_AddNumber(label, "St", first_page);
  if (ret != PDFW_OK) {
    // The label has no owner yet, so it is released here together with the entries already added.
    PDFW_Dict_Free(label);
    return nullptr;
  }
  return label;
}
