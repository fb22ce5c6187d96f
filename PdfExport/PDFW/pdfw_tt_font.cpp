// The simple TrueType font: a font dictionary over a TrueType definition and
// a single-byte encoder. Widths are measured when a code is first used; the
// descriptor and the embedded subset are made while the file is written.
#include "QV/PDFW/pdfw_font.h"

#include "QV/PDFW/pdfw_utils.h"

#include <cstring>

namespace {

PDFW_FontAttr AttrOf(PDFW_Font font) {
  return static_cast<PDFW_FontAttr>(font->attr);
}

PDFW_TTFontDefAttr DefAttrOf(PDFW_FontDef def) {
  return static_cast<PDFW_TTFontDefAttr>(def->attr);
}

PDFW_BasicEncoderAttr EncoderAttrOf(PDFW_Encoder encoder) {
  return static_cast<PDFW_BasicEncoderAttr>(encoder->attr);
}

// A negative width counts as 0; converted straight to unsigned, -1 would become a huge width.
PDFW_UINT Positive(PDFW_INT16 w) {
  return w > 0 ? static_cast<PDFW_UINT>(w) : 0;
}

// With `converted` false, the text is decoded by this font's encoder and the relief font is chosen
// by character. With it true, the text already holds the code of the font that lies `irf` steps
// down the relief chain. The width then comes from the chosen font; when there is none, the
// missing width of `font` is used.
PDFW_UINT CharWidth(PDFW_Font font, PDFW_BOOL converted, PDFW_UINT irf, const PDFW_BYTE* text,
                    PDFW_UINT* bytes, PDFW_UCS4* ucs4) {
  PDFW_FontAttr attr = AttrOf(font);
  PDFW_UCS4 c = 0;
  bool found = false;
  // Converted text is one byte per code, so decoding is put off unless the caller wants the
  // character.
  if (ucs4 || !converted) {
    PDFW_UINT n = 0;
    c = PDFW_Encoder_GetUcs4(attr->encoder, text, &n);
    found = true;
    if (bytes)
      *bytes = n;
    if (ucs4)
      *ucs4 = c;
  } else if (bytes) {
    *bytes = 1;
  }
  PDFW_Font picked = font;
  if (!converted) {
    PDFW_UINT index = 0;
    picked = PDFW_Font_GetReliefFont(font, c, &index);
  } else {
    // An `irf` of 2 takes the relief font of the relief font; 0 stays with `font`.
    for (PDFW_UINT i = 0; picked && i < irf; ++i)
      picked = AttrOf(picked)->relief_font;
  }
  if (!picked)
    return Positive(attr->fontdef->missing_width);
  PDFW_FontAttr p = AttrOf(picked);
  // A relief font of another kind measures by its own width function.
  if (p->type != PDFW_FONT_TRUETYPE)
    return p->char_width_fn ? p->char_width_fn(picked, PDFW_TRUE, 0, text, nullptr, nullptr) : 0;
  const PDFW_BYTE code = text[0];
  // `used` tells whether `widths` holds a measured value, so a code is measured once per font.
  if (p->used[code])
    return Positive(p->widths[code]);
  // The code belongs to the chosen font, so that font's encoder decodes it.
  if (!found)
    c = PDFW_Encoder_GetUcs4(p->encoder, text, nullptr);
  p->used[code] = 1;
  // Measuring also marks the glyph in the definition, which is how it gets into the embedded
  // subset; a cached code was marked when it was first measured.
  p->widths[code] = PDFW_TTFontDef_GetCharWidth(p->fontdef, c);
  return Positive(p->widths[code]);
}

// The widths cover first_char to last_char, the same range as the FirstChar and LastChar entries
// set in PDFW_TTFont_New.
PDFW_STATUS OnWrite(PDFW_Dict obj, PDFW_Stream stream) {
  PDFW_FontAttr attr = AttrOf(obj);
  PDFW_BasicEncoderAttr enc = EncoderAttrOf(attr->encoder);
  PDFW_STATUS ret = PDFW_Font_WriteWidths(stream, attr->widths, enc->first_char, enc->last_char);
  if (ret == PDFW_OK && attr->encoder->write_fn)
    ret = attr->encoder->write_fn(attr->encoder, stream);
  return ret;
}

// Made once per definition and document, after all text has been
// measured: the subset holds every glyph any font of the definition used.
PDFW_STATUS BeforeWrite(PDFW_Dict obj) {
  PDFW_FontAttr attr = AttrOf(obj);
  PDFW_FontDef def = attr->fontdef;
  PDFW_TTFontDefAttr def_attr = DefAttrOf(def);
  PDFW_MMgr mmgr = obj->mmgr;
  // Fonts that share a definition share this descriptor: the first one written makes it and the
  // others just refer to it.
  if (!def->descriptor) {
    PDFW_Dict descriptor = PDFW_Dict_New(mmgr);
    if (!descriptor)
      return PDFW_Error_GetCode(obj->error);
    PDFW_STATUS ret = PDFW_Xref_Add(attr->xref, descriptor);
    if (ret != PDFW_OK)
      return ret;
    ret = PDFW_FontDef_AddDescriptorEntries(def, descriptor, def_attr->base_font);
    if (ret == PDFW_OK)
      ret = PDFW_Dict_AddNumber(descriptor, "XHeight", def->x_height);
    if (ret == PDFW_OK && def_attr->char_set)
      ret = PDFW_Dict_Add(descriptor, "CharSet", PDFW_String_New(mmgr, def_attr->char_set, nullptr));
    if (ret == PDFW_OK && (def_attr->options & PDFW_TTF_EMBEDDING))
      ret = PDFW_TTFont_AddFontFile(obj, descriptor);
    if (ret != PDFW_OK)
      return ret;
    // Kept once it is complete, so a failed attempt is not taken for a finished descriptor.
    def->descriptor = descriptor;
  }
  return PDFW_Dict_Add(obj, "FontDescriptor", def->descriptor);
}

}  // namespace

// The data must be saved before Length1 is added, because PDFW_TTFontDef_SaveFontData is what sets
// length1. The definition must have been loaded for embedding, or saving fails for want of its
// stream.
PDFW_STATUS PDFW_TTFont_AddFontFile(PDFW_Font font, PDFW_Dict descriptor) {
  PDFW_FontAttr attr = AttrOf(font);
  PDFW_Dict file = PDFW_DictStream_New(font->mmgr, attr->xref);
  if (!file)
    return PDFW_Error_GetCode(font->error);
  PDFW_STATUS ret = PDFW_Dict_Add(descriptor, "FontFile2", file);
  if (ret == PDFW_OK)
    ret = PDFW_TTFontDef_SaveFontData(attr->fontdef, file->stream);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(file, "Length1",
                              static_cast<PDFW_INT32>(DefAttrOf(attr->fontdef)->length1));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(file, "Length2", 0);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(file, "Length3", 0);
  // The font program is stored with the same filter as the font dictionary.
  if (ret == PDFW_OK)
    file->filter = font->filter;
  return ret;
}

PDFW_Font PDFW_TTFont_New(PDFW_MMgr mmgr, PDFW_FontDef fontdef, PDFW_Encoder encoder,
                          PDFW_Xref xref) {
  PDFW_Font font =
      PDFW_Font_NewSimple(mmgr, PDFW_FONT_TRUETYPE, PDFW_FONTDEF_TYPE_TRUETYPE, fontdef, encoder, xref);
  if (!font)
    return nullptr;
  PDFW_FontAttr attr = AttrOf(font);
  font->write_fn = OnWrite;
  font->before_write_fn = BeforeWrite;
  font->free_fn = PDFW_Font_FreeRecord;
  attr->char_width_fn = CharWidth;
  attr->used = static_cast<PDFW_BYTE*>(PDFW_GetMem(mmgr, 256));
  if (!attr->used) {
    PDFW_Dict_Free(font);
    return nullptr;
  }
  // CharWidth takes a non-zero flag as a measured width, so all 256 codes must start at 0.
  std::memset(attr->used, 0, 256);

  PDFW_BasicEncoderAttr enc = EncoderAttrOf(encoder);
  PDFW_STATUS ret = PDFW_Dict_AddName(font, "Type", "Font");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(font, "BaseFont", DefAttrOf(fontdef)->base_font);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(font, "Subtype", "TrueType");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(font, "FirstChar", enc->first_char);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(font, "LastChar", enc->last_char);
  if (ret == PDFW_OK && fontdef->missing_width != 0)
    ret = PDFW_Dict_AddNumber(font, "MissingWidth", fontdef->missing_width);
  if (ret != PDFW_OK) {
    PDFW_Dict_Free(font);
    return nullptr;
  }
  // Registered last: a dictionary that failed half way is freed above and does not reach the
  // cross-reference table.
  if (PDFW_Xref_Add(xref, font) != PDFW_OK)
    return nullptr;
  return font;
}
