#include "support/TestFonts.h"

#include <cstring>
#include <string>

namespace pdfwtest {

namespace {

// The encoder's data: the CMap record first, so that the library's CID
// lookup reads it, then the test's own.
struct FakeEncoderAttr {
  _PDFW_CMapEncoderAttr_Rec cmap;
  FakeFontSpec spec;
};

FakeEncoderAttr* FakeAttrOf(PDFW_Encoder e) {
  return static_cast<FakeEncoderAttr*>(e->attr);
}

PDFW_ByteType FakeByteType(PDFW_Encoder e, PDFW_ParseText_Rec* state, PDFW_UINT* bytes) {
  if (state->index >= state->len) {
    if (bytes)
      *bytes = 0;
    return PDFW_BYTE_TYPE_UNKNOWN;
  }
  const PDFW_BYTE* p = state->text + state->index;
  ++state->index;
  if (state->char_bytes > 0) {
    if (bytes)
      *bytes = state->char_bytes;
    --state->char_bytes;
    return PDFW_BYTE_TYPE_TRIAL;
  }
  const PDFW_UINT n = BYTES_FNS[e->charenc](p);
  if (bytes)
    *bytes = n;
  state->char_bytes = n - 1;
  return n == 1 ? PDFW_BYTE_TYPE_SINGLE : PDFW_BYTE_TYPE_LEAD;
}

PDFW_UCS4 FakeToUcs4(PDFW_Encoder e, const PDFW_BYTE* text, PDFW_UINT bytes) {
  return TOUCS4_FNS[e->charenc](text, bytes);
}

PDFW_CID FakeToCid(PDFW_Encoder e, PDFW_UCS4 ucs4) {
  return FakeAttrOf(e)->spec.missing.count(ucs4) ? 0 : static_cast<PDFW_CID>((ucs4 & 0x7FFF) + 1);
}

void FreeFakeEncoder(PDFW_Encoder e) {
  delete FakeAttrOf(e);
  e->attr = nullptr;
}

PDFW_UINT FakeCharWidth(PDFW_Font font, PDFW_BOOL, PDFW_UINT, const PDFW_BYTE* text, PDFW_UINT* bytes,
                        PDFW_UCS4* ucs4) {
  auto attr = static_cast<PDFW_FontAttr>(font->attr);
  PDFW_Encoder e = attr->encoder;
  const PDFW_UINT n = BYTES_FNS[e->charenc](text);
  const PDFW_UCS4 c = TOUCS4_FNS[e->charenc](text, n);
  if (bytes)
    *bytes = n;
  if (ucs4)
    *ucs4 = c;
  const FakeFontSpec& spec = FakeAttrOf(e)->spec;
  const auto it = spec.widths.find(c);
  return it != spec.widths.end() ? it->second : spec.width;
}

void FreeFakeFont(PDFW_Dict font) {
  auto attr = static_cast<PDFW_FontAttr>(font->attr);
  if (!attr)
    return;
  PDFW_Font_FreeConvertersListAll(font);
  PDFW_Encoder_Free(attr->encoder);
  PDFW_FreeMem(font->mmgr, attr->fontdef);
  PDFW_FreeMem(font->mmgr, attr);
  font->attr = nullptr;
}

}  // namespace

PDFW_Font NewFakeFont(PDFW_Doc pdf, const FakeFontSpec& spec) {
  PDFW_MMgr mmgr = pdf->mmgr;
  auto e = static_cast<PDFW_Encoder>(PDFW_GetMem(mmgr, sizeof(_PDFW_Encoder_Rec)));
  std::memset(e, 0, sizeof(*e));
  e->sig_bytes = PDFW_ENCODER_SIG_BYTES;
  PDFW_StrCpy(e->name, "TestUnicode", e->name + 127);
  e->mmgr = mmgr;
  e->error = mmgr->error;
  e->type = PDFW_ENCODER_TYPE_MULTI_BYTE;
  e->charenc = spec.charenc;
  e->byte_type_fn = FakeByteType;
  e->to_ucs4_fn = FakeToUcs4;
  e->free_fn = FreeFakeEncoder;
  auto* eattr = new FakeEncoderAttr{};
  eattr->cmap.to_cid_fn = FakeToCid;
  eattr->spec = spec;
  e->attr = eattr;

  auto def = static_cast<PDFW_FontDef>(PDFW_GetMem(mmgr, sizeof(_PDFW_FontDef_Rec)));
  std::memset(def, 0, sizeof(*def));
  def->sig_bytes = PDFW_FONTDEF_SIG_BYTES;
  PDFW_StrCpy(def->base_font, "TestFont", def->base_font + 127);
  def->mmgr = mmgr;
  def->error = mmgr->error;
  def->type = PDFW_FONTDEF_TYPE_CID;
  def->missing_width = spec.missing_width;
  def->font_bbox = spec.bbox;
  def->valid = PDFW_TRUE;

  PDFW_Font font = PDFW_Dict_New(mmgr);
  font->header.obj_class |= PDFW_OSUBCLASS_FONT;
  auto attr = static_cast<PDFW_FontAttr>(PDFW_GetMem(mmgr, sizeof(_PDFW_FontAttr_Rec)));
  std::memset(attr, 0, sizeof(*attr));
  attr->type = spec.type;
  attr->writing_mode = spec.writing_mode;
  attr->char_width_fn = FakeCharWidth;
  attr->fontdef = def;
  attr->encoder = e;
  attr->xref = pdf->xref;
  font->attr = attr;
  font->free_fn = FreeFakeFont;
  PDFW_Dict_AddName(font, "Type", "Font");
  PDFW_Xref_Add(pdf->xref, font);
  return font;
}

std::string Encode(PDFW_CharEnc charenc, std::initializer_list<PDFW_UCS4> code_points) {
  std::string out;
  for (PDFW_UCS4 c : code_points) {
    PDFW_BYTE buf[4];
    const PDFW_UINT n = UCS4TO_FNS[charenc](buf, c);
    out.append(reinterpret_cast<const char*>(buf), n);
  }
  return out;
}

}  // namespace pdfwtest
