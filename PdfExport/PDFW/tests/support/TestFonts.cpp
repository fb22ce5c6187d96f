/*
 * Assembles a complete composite font in memory: an encoder, a CID font definition and the font
 * dictionary that ties them together. The test's FakeFontSpec is copied into the encoder's data,
 * where FakeToCid looks up missing glyphs and FakeCharWidth looks up widths. The byte work is left
 * to the library's function tables, indexed by the encoder's charenc, so one set of callbacks
 * serves the different Unicode forms. FreeFakeFont, installed as the dictionary's free_fn,
 * releases the parts again.
 */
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
  // Taken before the index moves on, so it points at the byte being classified.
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
  // For a three-byte character the lead reports 3 and leaves 2; the two trail bytes then report 2
  // and 1, and the count is back at 0 for the next lead.
  state->char_bytes = n - 1;
  return n == 1 ? PDFW_BYTE_TYPE_SINGLE : PDFW_BYTE_TYPE_LEAD;
}

PDFW_UCS4 FakeToUcs4(PDFW_Encoder e, const PDFW_BYTE* text, PDFW_UINT bytes) {
  return TOUCS4_FNS[e->charenc](text, bytes);
}

PDFW_CID FakeToCid(PDFW_Encoder e, PDFW_UCS4 ucs4) {
  // The mask and the added one give CIDs from 1 to 0x8000, so 0 is left for missing glyphs. Code
  // points 0x8000 apart share a CID: U+0041 and U+8041 both become 0x42.
  return FakeAttrOf(e)->spec.missing.count(ucs4) ? 0 : static_cast<PDFW_CID>((ucs4 & 0x7FFF) + 1);
}

// The code space of each Unicode form, surrogate pairs included.
void AddCodeSpace(PDFW_Encoder e) {
  // Bounds are the encoded bytes read as one big-endian number: U+00E9 is C3 A9 and falls under
  // 0xC280 to 0xDFBF. The separate rows for E0, F0 and F4 shut out overlong forms and values above
  // U+10FFFF. An entry with zero bytes ends each table.
  static const PDFW_CidRange_Rec kUtf8[] = {
      {0x00, 0x7F, 1, 0},           {0xC280, 0xDFBF, 2, 0},         {0xE0A080, 0xE0BFBF, 3, 0},
      {0xE18080, 0xEFBFBF, 3, 0},   {0xF0908080, 0xF0BFBFBF, 4, 0}, {0xF1808080, 0xF3BFBFBF, 4, 0},
      {0xF4808080, 0xF48FBFBF, 4, 0}, {0, 0, 0, 0}};
  static const PDFW_CidRange_Rec kUtf16BE[] = {
      {0x0000, 0xD7FF, 2, 0}, {0xD800DC00, 0xDBFFDFFF, 4, 0}, {0xE000, 0xFFFF, 2, 0}, {0, 0, 0, 0}};
  // The bytes stand in stream order here too, so U+D7FF is written FF D7 and appears as 0xFFD7.
  static const PDFW_CidRange_Rec kUtf16LE[] = {
      {0x0000, 0xFFD7, 2, 0}, {0x00D800DC, 0xFFDBFFDF, 4, 0}, {0x00E0, 0xFFFF, 2, 0}, {0, 0, 0, 0}};
  static const PDFW_CidRange_Rec kUtf32BE[] = {{0x00000000, 0x0010FFFF, 4, 0}, {0, 0, 0, 0}};
  static const PDFW_CidRange_Rec kUtf32LE[] = {{0x00000000, 0xFFFF1000, 4, 0}, {0, 0, 0, 0}};
  // A charenc that is none of the four named here gets the UTF-8 ranges.
  const PDFW_CidRange_Rec* ranges = e->charenc == PDFW_CHARENC_UTF16BE   ? kUtf16BE
                                    : e->charenc == PDFW_CHARENC_UTF16LE ? kUtf16LE
                                    : e->charenc == PDFW_CHARENC_UTF32BE ? kUtf32BE
                                    : e->charenc == PDFW_CHARENC_UTF32LE ? kUtf32LE
                                                                         : kUtf8;
  PDFW_List list = PDFW_List_New(e->mmgr, 0);
  for (const PDFW_CidRange_Rec* r = ranges; r->bytes; ++r) {
    // The list needs heap copies, because FreeFakeEncoder releases each entry and the tables are
    // static.
    auto copy = static_cast<PDFW_CidRange_Rec*>(PDFW_GetMem(e->mmgr, sizeof(PDFW_CidRange_Rec)));
    *copy = *r;
    PDFW_List_Add(list, copy);
  }
  FakeAttrOf(e)->cmap.code_space_range = list;
}

void FreeFakeEncoder(PDFW_Encoder e) {
  PDFW_List list = FakeAttrOf(e)->cmap.code_space_range;
  for (PDFW_UINT i = 0; i < list->count; ++i)
    PDFW_FreeMem(e->mmgr, PDFW_List_ItemAt(list, i));
  PDFW_List_Free(list);
  // This part came from `new`, not from PDFW_GetMem: its set and map need their destructors run.
  delete FakeAttrOf(e);
  e->attr = nullptr;
}

PDFW_UINT FakeCharWidth(PDFW_Font font, PDFW_BOOL, PDFW_UINT, const PDFW_BYTE* text, PDFW_UINT* bytes,
                        PDFW_UCS4* ucs4) {
  auto attr = static_cast<PDFW_FontAttr>(font->attr);
  PDFW_Encoder e = attr->encoder;
  // Length and code point are decoded from the text itself, so `text` must hold a whole character.
  const PDFW_UINT n = BYTES_FNS[e->charenc](text);
  const PDFW_UCS4 c = TOUCS4_FNS[e->charenc](text, n);
  if (bytes)
    *bytes = n;
  if (ucs4)
    *ucs4 = c;
  const FakeFontSpec& spec = FakeAttrOf(e)->spec;
  const auto it = spec.widths.find(c);
  // A code point listed as missing still gets its width from the spec; missing_width plays no part
  // here.
  return it != spec.widths.end() ? it->second : spec.width;
}

void FreeFakeFont(PDFW_Dict font) {
  auto attr = static_cast<PDFW_FontAttr>(font->attr);
  // `attr` is cleared at the end, so a second call finds null and does nothing.
  if (!attr)
    return;
  PDFW_Font_FreeConvertersListAll(font);
  PDFW_Encoder_Free(attr->encoder);
  // The widths hang on the definition and the definition on `attr`, so they are released from the
  // inside out.
  auto cid_attr = static_cast<PDFW_CIDFontDefAttr>(attr->fontdef->attr);
  PDFW_List_Free(cid_attr->widths);
  PDFW_FreeMem(font->mmgr, cid_attr);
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
  // `new` constructs the spec's containers, which zeroed raw memory would not, and the braces
  // clear the CMap record.
  auto* eattr = new FakeEncoderAttr{};
  eattr->cmap.to_cid_fn = FakeToCid;
  eattr->spec = spec;
  e->attr = eattr;
  // Needs mmgr, charenc and attr already set, as it allocates from the first, chooses by the
  // second and stores into the third.
  AddCodeSpace(e);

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
  // CID widths: every CID is the spec's width wide.
  auto cid_attr = static_cast<PDFW_CIDFontDefAttr>(PDFW_GetMem(mmgr, sizeof(_PDFW_CIDFontDefAttrRec)));
  cid_attr->widths = PDFW_List_New(mmgr, 0);
  // One default width stands for the empty list. Widths given per code point do not reach the
  // definition; only FakeCharWidth sees them.
  cid_attr->DW = static_cast<PDFW_INT16>(spec.width);
  // These are the PDF defaults for vertical writing: the origin 880 units up and an advance of
  // 1000 downwards.
  cid_attr->DW2[0] = 880;
  cid_attr->DW2[1] = -1000;
  def->attr = cid_attr;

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
  // The cross-reference table takes the font over, so the caller does not free it.
  PDFW_Xref_Add(pdf->xref, font);
  return font;
}

std::string Encode(PDFW_CharEnc charenc, std::initializer_list<PDFW_UCS4> code_points) {
  std::string out;
  for (PDFW_UCS4 c : code_points) {
    // Four bytes hold the longest character of the UTF-8, UTF-16 and UTF-32 forms.
    PDFW_BYTE buf[4];
    const PDFW_UINT n = UCS4TO_FNS[charenc](buf, c);
    out.append(reinterpret_cast<const char*>(buf), n);
  }
  return out;
}

}  // namespace pdfwtest
