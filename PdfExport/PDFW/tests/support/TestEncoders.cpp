/*
 * Fills the library's encoder records by hand with callbacks for two simple encodings. NewEncoder
 * lays down the zeroed common part, and the two factories add the type and the functions. The
 * UTF-32 encoder also carries a CMap record with its code space list, taken from the same memory
 * manager and given back by FreeCMapAttr through free_fn.
 */
#include "support/TestEncoders.h"

#include <cstring>

namespace pdfwtest {

namespace {

PDFW_Encoder NewEncoder(PDFW_MMgr mmgr, const char* name) {
  auto* e = static_cast<PDFW_Encoder>(PDFW_GetMem(mmgr, sizeof(_PDFW_Encoder_Rec)));
  // Callbacks that a factory does not set stay null.
  std::memset(e, 0, sizeof(*e));
  e->sig_bytes = PDFW_ENCODER_SIG_BYTES;
  PDFW_StrCpy(e->name, name, e->name + 127);
  e->mmgr = mmgr;
  e->error = mmgr->error;
  return e;
}

PDFW_UCS4 Latin1ToUcs4(PDFW_Encoder, const PDFW_BYTE* text, PDFW_UINT bytes) {
  return bytes == 1 ? text[0] : 0;
}

PDFW_ByteType Utf32ByteType(PDFW_Encoder, PDFW_ParseText_Rec* state, PDFW_UINT* bytes) {
  if (state->index >= state->len) {
    *bytes = 1;
    return PDFW_BYTE_TYPE_UNKNOWN;
  }
  // The state counts the bytes left in the character: the lead byte reports 4 and sets 3, the next
  // three report 3, 2 and 1, and the fifth byte is a lead again.
  ++state->index;
  if (state->char_bytes > 0) {
    *bytes = state->char_bytes--;
    return PDFW_BYTE_TYPE_TRIAL;
  }
  *bytes = 4;
  state->char_bytes = 3;
  return PDFW_BYTE_TYPE_LEAD;
}

PDFW_UCS4 Utf32ToUcs4(PDFW_Encoder, const PDFW_BYTE* text, PDFW_UINT bytes) {
  if (bytes != 4)
    return 0;
  return static_cast<PDFW_UCS4>(text[0]) << 24 | static_cast<PDFW_UCS4>(text[1]) << 16 |
         static_cast<PDFW_UCS4>(text[2]) << 8 | text[3];
}

PDFW_CID Utf32ToCid(PDFW_Encoder, PDFW_UCS4 ucs4) {
  // Adding one keeps CID 0, the missing glyph, out of use for ordinary text: 0x41 becomes 0x42.
  return static_cast<PDFW_CID>(ucs4 + 1);
}

void FreeCMapAttr(PDFW_Encoder e) {
  auto attr = static_cast<PDFW_CMapEncoderAttr>(e->attr);
  // The ranges were allocated one by one and are reached through the list, so they are released
  // before it.
  for (PDFW_UINT i = 0; i < attr->code_space_range->count; ++i)
    PDFW_FreeMem(e->mmgr, PDFW_List_ItemAt(attr->code_space_range, i));
  PDFW_List_Free(attr->code_space_range);
  PDFW_FreeMem(e->mmgr, attr);
  e->attr = nullptr;
}

}  // namespace

PDFW_Encoder NewLatin1Encoder(PDFW_MMgr mmgr, const char* name) {
  PDFW_Encoder e = NewEncoder(mmgr, name);
  e->type = PDFW_ENCODER_TYPE_SINGLE_BYTE;
  e->to_ucs4_fn = Latin1ToUcs4;
  return e;
}

PDFW_Encoder NewUtf32Encoder(PDFW_MMgr mmgr, const char* name) {
  PDFW_Encoder e = NewEncoder(mmgr, name);
  e->type = PDFW_ENCODER_TYPE_MULTI_BYTE;
  e->charenc = PDFW_CHARENC_UTF32BE;
  e->byte_type_fn = Utf32ByteType;
  e->to_ucs4_fn = Utf32ToUcs4;
  e->free_fn = FreeCMapAttr;
  auto attr = static_cast<PDFW_CMapEncoderAttr>(PDFW_GetMem(mmgr, sizeof(_PDFW_CMapEncoderAttr_Rec)));
  std::memset(attr, 0, sizeof(*attr));
  attr->code_space_range = PDFW_List_New(mmgr, 0);
  auto* range = static_cast<PDFW_CidRange_Rec*>(PDFW_GetMem(mmgr, sizeof(PDFW_CidRange_Rec)));
  *range = PDFW_CidRange_Rec{0x00000000, 0x0010FFFF, 4, 0};
  PDFW_List_Add(attr->code_space_range, range);
  attr->to_cid_fn = Utf32ToCid;
  e->attr = attr;
  return e;
}

std::string Utf32(std::initializer_list<PDFW_UCS4> code_points) {
  std::string out;
  for (PDFW_UCS4 c : code_points) {
    out += static_cast<char>(c >> 24);
    out += static_cast<char>(c >> 16);
    out += static_cast<char>(c >> 8);
    out += static_cast<char>(c);
  }
  // The terminator is one whole UTF-32 unit and counts in size(): two code points give 12 bytes.
  return out + std::string(4, '\0');
}

}  // namespace pdfwtest
