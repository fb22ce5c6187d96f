// The Type 1 font object: a font dictionary over a Type 1 definition and a
// single-byte encoder, with the widths of the encoder's codes.
#include "QV/PDFW/pdfw_font.h"

#include "QV/PDFW/pdfw_utils.h"

#include <cstring>

namespace {

// Builds a font dictionary from a Type 1 definition and installs two callbacks on it: one measures
// a character, the other writes the widths and encoding when the dictionary is output.
// Construction first checks the encoder and definition and gets a zeroed 256-entry width table,
// then fills the encoder's code range from the definition's metrics. Both callbacks read that
// table, so it must be filled before any measuring or writing. The descriptor is kept on the
// definition, and a later font made from it refers to the one already built.
constexpr PDFW_UINT kWidthsPerLine = 16;

PDFW_FontAttr AttrOf(PDFW_Font font) {
  return static_cast<PDFW_FontAttr>(font->attr);
}

PDFW_Type1FontDefAttr DefAttrOf(PDFW_FontDef def) {
  return static_cast<PDFW_Type1FontDefAttr>(def->attr);
}

PDFW_BasicEncoderAttr EncoderAttrOf(PDFW_Encoder encoder) {
  return static_cast<PDFW_BasicEncoderAttr>(encoder->attr);
}

// The lookup uses just the first byte of `text`, which must be readable; `bytes` and `ucs4` may
// each be null.
PDFW_UINT Type1Font_CharWidth(PDFW_Font font, PDFW_BOOL, PDFW_UINT, const PDFW_BYTE* text,
                              PDFW_UINT* bytes, PDFW_UCS4* ucs4) {
  PDFW_FontAttr attr = AttrOf(font);
  const PDFW_INT16 w = attr->widths[text[0]];
  if (ucs4) {
    PDFW_UINT n = 0;
    *ucs4 = PDFW_Encoder_GetUcs4(attr->encoder, text, &n);
    if (bytes)
      *bytes = n;
  } else if (bytes) {
    *bytes = 1;
  }
  // A negative entry would turn into a huge unsigned width, so it counts as 0.
  return w > 0 ? static_cast<PDFW_UINT>(w) : 0;
}

PDFW_STATUS Type1Font_OnWrite(PDFW_Dict obj, PDFW_Stream stream) {
  PDFW_FontAttr attr = AttrOf(obj);
  PDFW_BasicEncoderAttr enc = EncoderAttrOf(attr->encoder);
  PDFW_STATUS ret = PDFW_OK;
  // A standard font with an unaltered encoder needs no widths in the file, as PDF viewers know its
  // metrics. Differences can put other glyphs on the codes, so the widths are then written out.
  if (!DefAttrOf(attr->fontdef)->is_base14font || enc->has_differences) {
    char buf[PDFW_LIMIT_MAX_NAME_LEN + 1];
    char* eptr = buf + sizeof(buf) - 1;
    // Each call continues where the last one ended: codes 32 to 126 give "/FirstChar 32", then
    // "/LastChar 126" on its own line.
    char* p = PDFW_StrCpy(buf, "/FirstChar ", eptr);
    p = PDFW_IToA(p, enc->first_char, eptr);
    p = PDFW_StrCpy(p, "\n/LastChar ", eptr);
    p = PDFW_IToA(p, enc->last_char, eptr);
    PDFW_StrCpy(p, "\n", eptr);
    ret = PDFW_Stream_WriteStr(stream, buf);
    if (ret == PDFW_OK)
      ret = PDFW_Font_WriteWidths(stream, attr->widths, enc->first_char, enc->last_char);
  }
  if (ret == PDFW_OK && attr->encoder->write_fn)
    ret = attr->encoder->write_fn(attr->encoder, stream);
  return ret;
}

// One descriptor per definition and document, shared by every font made
// from the definition.
PDFW_STATUS Type1Font_CreateDescriptor(PDFW_MMgr mmgr, PDFW_Font font, PDFW_Xref xref) {
  PDFW_FontDef def = AttrOf(font)->fontdef;
  PDFW_Type1FontDefAttr def_attr = DefAttrOf(def);
  if (!def->descriptor) {
    PDFW_Dict descriptor = PDFW_Dict_New(mmgr);
    if (!descriptor)
      return PDFW_Error_GetCode(font->error);
    // From here on the table owns the descriptor, so the failure paths below return without
    // freeing it.
    PDFW_STATUS ret = PDFW_Xref_Add(xref, descriptor);
    if (ret != PDFW_OK)
      return ret;
    ret = PDFW_FontDef_AddDescriptorEntries(def, descriptor, def->base_font);
    if (ret == PDFW_OK)
      ret = PDFW_Dict_AddNumber(descriptor, "XHeight", def->x_height);
    if (ret == PDFW_OK && def_attr->char_set)
      ret = PDFW_Dict_Add(descriptor, "CharSet", PDFW_String_New(mmgr, def_attr->char_set, nullptr));
    if (ret == PDFW_OK && def_attr->font_data) {
      PDFW_Dict file = PDFW_DictStream_New(mmgr, xref);
      ret = file ? PDFW_Stream_WriteToStream(def_attr->font_data, file->stream, 0, nullptr)
                 : PDFW_Error_GetCode(font->error);
      if (ret == PDFW_OK)
        ret = PDFW_Dict_Add(descriptor, "FontFile", file);
      // The three lengths add up to the whole program. With "eexec" at offset 1000, "cleartomark"
      // at 5000 and 5011 bytes in total, they are 1006, 3474 and 531.
      if (ret == PDFW_OK)
        ret = PDFW_Dict_AddNumber(file, "Length1", static_cast<PDFW_INT32>(def_attr->length1));
      if (ret == PDFW_OK)
        ret = PDFW_Dict_AddNumber(file, "Length2", static_cast<PDFW_INT32>(def_attr->length2));
      if (ret == PDFW_OK)
        ret = PDFW_Dict_AddNumber(file, "Length3", static_cast<PDFW_INT32>(def_attr->length3));
      if (ret == PDFW_OK)
        file->filter = font->filter;
    }
    if (ret != PDFW_OK)
      return ret;
    // Stored only once every entry is in, so a half-built descriptor is never reused by a later
    // font.
    def->descriptor = descriptor;
  }
  return PDFW_Dict_Add(font, "FontDescriptor", def->descriptor);
}

}  // namespace

PDFW_Font PDFW_Type1Font_New(PDFW_MMgr mmgr, PDFW_FontDef fontdef, PDFW_Encoder encoder,
                             PDFW_Xref xref) {
  PDFW_Font font =
      PDFW_Font_NewSimple(mmgr, PDFW_FONT_TYPE1, PDFW_FONTDEF_TYPE_TYPE1, fontdef, encoder, xref);
  if (!font)
    return nullptr;
  PDFW_FontAttr attr = AttrOf(font);
  font->write_fn = Type1Font_OnWrite;
  font->free_fn = PDFW_Font_FreeRecord;
  attr->char_width_fn = Type1Font_CharWidth;
  PDFW_BasicEncoderAttr enc = EncoderAttrOf(encoder);
  // Codes outside the encoder's range keep the 0 set at allocation. `last_char` must stay below
  // 256, the size of the table.
  for (PDFW_UINT code = enc->first_char; code <= enc->last_char; ++code)
    attr->widths[code] = PDFW_Type1FontDef_GetWidth(
        fontdef, static_cast<PDFW_UNICODE>(PDFW_Encoder_ToUnicode(encoder, static_cast<PDFW_UINT16>(code))));

  PDFW_STATUS ret = PDFW_Dict_AddName(font, "Type", "Font");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(font, "BaseFont", fontdef->base_font);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(font, "Subtype", "Type1");
  if (ret == PDFW_OK && !DefAttrOf(fontdef)->is_base14font) {
    if (fontdef->missing_width != 0)
      ret = PDFW_Dict_AddNumber(font, "MissingWidth", fontdef->missing_width);
    if (ret == PDFW_OK)
      ret = Type1Font_CreateDescriptor(mmgr, font, xref);
  }
  if (ret != PDFW_OK) {
    // The font is not in the table yet, so it has to be released here.
    PDFW_Dict_Free(font);
    return nullptr;
  }
  // On a refusal the table releases the font itself.
  if (PDFW_Xref_Add(xref, font) != PDFW_OK)
    return nullptr;
  return font;
}

PDFW_STATUS PDFW_Font_WriteWidths(PDFW_Stream stream, const PDFW_INT16* widths, PDFW_UINT first,
                                  PDFW_UINT last) {
  PDFW_STATUS ret = PDFW_Stream_WriteEscapeName(stream, "Widths");
  if (ret == PDFW_OK)
    ret = PDFW_Stream_WriteStr(stream, " [\n");
  char buf[32];
  char* eptr = buf + sizeof(buf) - 1;
  for (PDFW_UINT code = first; ret == PDFW_OK && code <= last; ++code) {
    char* p = PDFW_IToA(buf, widths[code], eptr);
    p = PDFW_StrCpy(p, " ", eptr);
    // Lines break by code, not by position: starting at 40, the first line ends after code 47 with
    // eight widths.
    if (code % kWidthsPerLine == kWidthsPerLine - 1)
      PDFW_StrCpy(p, "\n", eptr);
    ret = PDFW_Stream_WriteStr(stream, buf);
  }
  if (ret == PDFW_OK)
    ret = PDFW_Stream_WriteStr(stream, "]\n");
  return ret;
}

PDFW_Font PDFW_Font_NewSimple(PDFW_MMgr mmgr, PDFW_FontType type, PDFW_FontDefType def_type,
                              PDFW_FontDef fontdef, PDFW_Encoder encoder, PDFW_Xref xref) {
  // `attr` is later cast to the basic encoder's record and read unchecked, so an encoder without
  // one is refused here.
  if (PDFW_Encoder_GetType(encoder) != PDFW_ENCODER_TYPE_SINGLE_BYTE || !encoder->attr) {
    PDFW_SetError(mmgr->error, PDFW_ERR_ENCODER_TYPE, 0);
    return nullptr;
  }
  if (!PDFW_FontDef_Validate(fontdef) || fontdef->type != def_type) {
    PDFW_SetError(mmgr->error, PDFW_ERR_FONTDEF_TYPE, 0);
    return nullptr;
  }
  PDFW_Font font = PDFW_Font_NewRecord(mmgr, type, fontdef, encoder, xref);
  if (!font)
    return nullptr;
  PDFW_FontAttr attr = AttrOf(font);
  // One entry for each value of a byte, so measuring can index by any text byte without a range
  // check.
  attr->widths = static_cast<PDFW_INT16*>(PDFW_GetMem(mmgr, 256 * sizeof(PDFW_INT16)));
  if (!attr->widths) {
    PDFW_Dict_Free(font);
    return nullptr;
  }
  std::memset(attr->widths, 0, 256 * sizeof(PDFW_INT16));
  return font;
}
