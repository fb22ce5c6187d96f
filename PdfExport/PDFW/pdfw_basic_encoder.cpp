/*
 * Supplies single-byte encoders for PDF fonts from a table of named encodings, and searches the
 * same table to find a byte and encoding for a Unicode value. Creating an encoder looks up its
 * row, copies the full map of the base encoding and then lays the row's override map over it,
 * marking the codes that changed. Writing relies on those marks: an encoder without an override is
 * written as a plain base name, one with an override as a dictionary listing the changed codes by
 * glyph name.
 */
#include "QV/PDFW/pdfw_encoder.h"

#include "QV/PDFW/pdfw_utils.h"
#include "pdfw_builtin_tables.h"

#include <cstring>
#include <initializer_list>

using namespace pdfw_tables;

// Each row holds a name, the base encoding it builds on and an override map, null when the base is
// used as it stands. The row with a null name ends every scan, so it must stay last.
// FindEncoderIndex hands out positions in this table, so moving rows changes its results.
const PDFW_BuiltinEncodingData PDFW_BUILTIN_ENCODINGS[] = {
    {"FontSpecific", PDFW_BASE_ENCODING_FONT_SPECIFIC, nullptr},
    {"StandardEncoding", PDFW_BASE_ENCODING_STANDARD, nullptr},
    {"MacRomanEncoding", PDFW_BASE_ENCODING_MAC_ROMAN, nullptr},
    {"WinAnsiEncoding", PDFW_BASE_ENCODING_WIN_ANSI, nullptr},
    {"ISO8859-2", PDFW_BASE_ENCODING_WIN_ANSI, kISO8859_2Map},
    {"ISO8859-3", PDFW_BASE_ENCODING_WIN_ANSI, kISO8859_3Map},
    {"ISO8859-4", PDFW_BASE_ENCODING_WIN_ANSI, kISO8859_4Map},
    {"ISO8859-5", PDFW_BASE_ENCODING_WIN_ANSI, kISO8859_5Map},
    {"ISO8859-6", PDFW_BASE_ENCODING_WIN_ANSI, kISO8859_6Map},
    {"ISO8859-7", PDFW_BASE_ENCODING_WIN_ANSI, kISO8859_7Map},
    {"ISO8859-8", PDFW_BASE_ENCODING_WIN_ANSI, kISO8859_8Map},
    {"ISO8859-9", PDFW_BASE_ENCODING_WIN_ANSI, kISO8859_9Map},
    {"ISO8859-10", PDFW_BASE_ENCODING_WIN_ANSI, kISO8859_10Map},
    {"ISO8859-11", PDFW_BASE_ENCODING_WIN_ANSI, kISO8859_11Map},
    {"ISO8859-13", PDFW_BASE_ENCODING_WIN_ANSI, kISO8859_13Map},
    {"ISO8859-14", PDFW_BASE_ENCODING_WIN_ANSI, kISO8859_14Map},
    {"ISO8859-15", PDFW_BASE_ENCODING_WIN_ANSI, kISO8859_15Map},
    {"ISO8859-16", PDFW_BASE_ENCODING_WIN_ANSI, kISO8859_16Map},
    {"CP1250", PDFW_BASE_ENCODING_WIN_ANSI, kCP1250Map},
    {"CP1251", PDFW_BASE_ENCODING_WIN_ANSI, kCP1251Map},
    {"CP1252", PDFW_BASE_ENCODING_WIN_ANSI, kCP1252Map},
    {"CP1253", PDFW_BASE_ENCODING_WIN_ANSI, kCP1253Map},
    {"CP1254", PDFW_BASE_ENCODING_WIN_ANSI, kCP1254Map},
    {"CP1255", PDFW_BASE_ENCODING_WIN_ANSI, kCP1255Map},
    {"CP1256", PDFW_BASE_ENCODING_WIN_ANSI, kCP1256Map},
    {"CP1257", PDFW_BASE_ENCODING_WIN_ANSI, kCP1257Map},
    {"CP1258", PDFW_BASE_ENCODING_WIN_ANSI, kCP1258Map},
    {"KOI8-R", PDFW_BASE_ENCODING_WIN_ANSI, kKOI8_RMap},
    {"SYMBOL_GOST", PDFW_BASE_ENCODING_STANDARD, kSYMBOL_GOSTMap},
    {"CYRILIC", PDFW_BASE_ENCODING_STANDARD, kCYRILICMap},
    {"F000_F0DF", PDFW_BASE_ENCODING_STANDARD, kF000_F0DFMap},
    {nullptr, PDFW_BASE_ENCODING_EOF, nullptr},
};

namespace {

// Rows searched by the code-page fallback, in order.
const char* const kEncodingOrder[] = {
    "CP1250",     "CP1251",     "CP1252",       "CP1253",
    "CP1254",     "CP1255",     "CP1256",       "CP1257",
    "CP1258",     "FontSpecific", "StandardEncoding", "MacRomanEncoding",
    "WinAnsiEncoding", "ISO8859-2", "ISO8859-3", "ISO8859-4",
    "ISO8859-5",  "ISO8859-6",  "ISO8859-7",    "ISO8859-8",
    "ISO8859-9",  "ISO8859-10", "ISO8859-11",   "ISO8859-13",
    "ISO8859-14", "ISO8859-15", "ISO8859-16",   "KOI8-R",
    "SYMBOL_GOST", "CYRILIC",   "F000_F0DF",    nullptr,
};

// Finds the terminating row once and keeps it in a static, so later calls return the same row
// without a scan.
const PDFW_BuiltinEncodingData& EndRow() {
  static const PDFW_BuiltinEncodingData* end = [] {
    const PDFW_BuiltinEncodingData* row = PDFW_BUILTIN_ENCODINGS;
    while (row->encoding_name)
      ++row;
    return row;
  }();
  return *end;
}

PDFW_BasicEncoderAttr AttrOf(PDFW_Encoder encoder) {
  return static_cast<PDFW_BasicEncoderAttr>(encoder->attr);
}

struct BaseTable {
  const char* name;
  const PDFW_UNICODE* map;
};

// Values without a case of their own, PDFW_BASE_ENCODING_EOF among them, fall back to
// StandardEncoding.
BaseTable BaseOf(PDFW_BaseEncodings base) {
  switch (base) {
    case PDFW_BASE_ENCODING_MAC_ROMAN:
      return {"MacRomanEncoding", kMacRomanEncodingMap};
    case PDFW_BASE_ENCODING_WIN_ANSI:
      return {"WinAnsiEncoding", kWinAnsiEncodingMap};
    case PDFW_BASE_ENCODING_FONT_SPECIFIC:
      return {"FontSpecific", kFontSpecificMap};
    default:
      return {"StandardEncoding", kStandardEncodingMap};
  }
}

// The attribute record keeps the base as a name, not as an enum value, so the map is recovered by
// comparing names. base_encoding must therefore be filled in before this is called; an unmatched
// name gives the standard map.
const PDFW_UNICODE* BaseMapOf(PDFW_Encoder encoder) {
  PDFW_BasicEncoderAttr attr = AttrOf(encoder);
  for (PDFW_BaseEncodings b : {PDFW_BASE_ENCODING_STANDARD, PDFW_BASE_ENCODING_WIN_ANSI,
                               PDFW_BASE_ENCODING_MAC_ROMAN, PDFW_BASE_ENCODING_FONT_SPECIFIC})
    if (PDFW_StrCmp(attr->base_encoding, BaseOf(b).name) == 0)
      return BaseOf(b).map;
  return kStandardEncodingMap;
}

}  // namespace

// The result is never null: an unknown name yields the terminating row, which callers recognise by
// its null encoding_name or null override map.
const PDFW_BuiltinEncodingData* PDFW_BasicEncoder_FindBuiltinData(const char* encoding_name) {
  for (const PDFW_BuiltinEncodingData* row = PDFW_BUILTIN_ENCODINGS; row->encoding_name; ++row)
    if (PDFW_StrCmp(row->encoding_name, encoding_name) == 0)
      return row;
  return &EndRow();
}

// Returns 0 for an unknown name, which is also the index of the FontSpecific row, so the result
// alone doesn't tell the two apart.
PDFW_UINT FindEncoderIndex(const char* encoding_name) {
  for (PDFW_UINT i = 0; PDFW_BUILTIN_ENCODINGS[i].encoding_name; ++i)
    if (PDFW_StrCmp(PDFW_BUILTIN_ENCODINGS[i].encoding_name, encoding_name) == 0)
      return i;
  return 0;
}

// Returns null for a null manager, an unknown name or a failed allocation; the unknown name also
// records PDFW_ERR_UNKNOWN_ENCODING in the manager's error object.
PDFW_Encoder PDFW_BasicEncoder_New(PDFW_MMgr mmgr, const char* encoding_name) {
  if (!mmgr)
    return nullptr;
  const PDFW_BuiltinEncodingData* data = PDFW_BasicEncoder_FindBuiltinData(encoding_name);
  if (!data->encoding_name) {
    PDFW_SetError(mmgr->error, PDFW_ERR_UNKNOWN_ENCODING, 0);
    return nullptr;
  }
  auto encoder = static_cast<PDFW_Encoder>(PDFW_GetMem(mmgr, sizeof(_PDFW_Encoder_Rec)));
  if (!encoder)
    return nullptr;
  std::memset(encoder, 0, sizeof(*encoder));
  auto attr = static_cast<PDFW_BasicEncoderAttr>(PDFW_GetMem(mmgr, sizeof(_PDFW_BasicEncoderAttr_Rec)));
  if (!attr) {
    PDFW_FreeMem(mmgr, encoder);
    return nullptr;
  }
  // Zeroing matters beyond tidiness: OverrideMap refuses to run if has_differences is set, and it
  // only ever sets marks in differences, so both must start at 0.
  std::memset(attr, 0, sizeof(*attr));
  encoder->sig_bytes = PDFW_ENCODER_SIG_BYTES;
  PDFW_StrCpy(encoder->name, data->encoding_name, encoder->name + PDFW_LIMIT_MAX_NAME_LEN);
  encoder->mmgr = mmgr;
  encoder->error = mmgr->error;
  encoder->type = PDFW_ENCODER_TYPE_SINGLE_BYTE;
  encoder->to_ucs4_fn = PDFW_BasicEncoder_ToUcs4;
  encoder->write_fn = PDFW_BasicEncoder_Write;
  encoder->free_fn = PDFW_BasicEncoder_Free;
  encoder->attr = attr;
  attr->first_char = PDFW_BASIC_ENCODER_FIRST_CHAR;
  attr->last_char = PDFW_BASIC_ENCODER_LAST_CHAR;

  const BaseTable base = BaseOf(data->base_encoding);
  // The order of the next steps is fixed. OverrideMap finds its base through this name, and it
  // stores just the entries that differ, so the base map has to be copied in first.
  PDFW_StrCpy(attr->base_encoding, base.name, attr->base_encoding + PDFW_LIMIT_MAX_NAME_LEN);
  PDFW_BasicEncoder_CopyMap(encoder, base.map);
  if (data->ovewrride_map)
    PDFW_BasicEncoder_OverrideMap(encoder, data->ovewrride_map);
  return encoder;
}

void PDFW_BasicEncoder_CopyMap(PDFW_Encoder encoder, const PDFW_UNICODE* map) {
  PDFW_BasicEncoderAttr attr = AttrOf(encoder);
  for (PDFW_UINT i = 0; i < PDFW_CODE_PAGE_MAP_SIZE; ++i)
    attr->unicode_map[PDFW_BASIC_ENCODER_FIRST_CHAR + i] = map[i];
}

// Works once per encoder; a second call fails with PDFW_ERR_OPERATION_UNAVAILABLE and leaves the
// map as it was.
PDFW_STATUS PDFW_BasicEncoder_OverrideMap(PDFW_Encoder encoder, const PDFW_UNICODE* map) {
  PDFW_BasicEncoderAttr attr = AttrOf(encoder);
  if (attr->has_differences)
    return PDFW_SetError(encoder->error, PDFW_ERR_OPERATION_UNAVAILABLE, 0);
  const PDFW_UNICODE* base = BaseMapOf(encoder);
  for (PDFW_UINT i = 0; i < PDFW_CODE_PAGE_MAP_SIZE; ++i) {
    // Entries equal to the base are left unmarked, which keeps them out of the Differences array.
    // Index i stands for code PDFW_BASIC_ENCODER_FIRST_CHAR + i, so i = 3 marks the fourth code
    // from the first.
    if (map[i] == base[i])
      continue;
    attr->unicode_map[PDFW_BASIC_ENCODER_FIRST_CHAR + i] = map[i];
    attr->differences[PDFW_BASIC_ENCODER_FIRST_CHAR + i] = 1;
  }
  // Set even if no entry differed; Write then uses the dictionary form with an empty Differences
  // array.
  attr->has_differences = PDFW_TRUE;
  return PDFW_OK;
}

// A single byte is looked up directly in the map; any other length gives 0.
PDFW_UCS4 PDFW_BasicEncoder_ToUcs4(PDFW_Encoder encoder, const PDFW_BYTE* text, PDFW_UINT bytes) {
  return bytes == 1 ? AttrOf(encoder)->unicode_map[text[0]] : 0;
}

PDFW_STATUS PDFW_BasicEncoder_Write(PDFW_Encoder encoder, PDFW_Stream out) {
  PDFW_BasicEncoderAttr attr = AttrOf(encoder);
  // A font-specific encoder writes no Encoding entry at all and still reports success.
  if (PDFW_StrCmp(attr->base_encoding, "FontSpecific") == 0)
    return PDFW_OK;
  PDFW_STATUS ret;
  if (!attr->has_differences) {
    ret = PDFW_Stream_WriteStr(out, "/Encoding ");
    if (ret == PDFW_OK)
      ret = PDFW_Stream_WriteEscapeName(out, attr->base_encoding);
    if (ret == PDFW_OK)
      ret = PDFW_Stream_WriteStr(out, "\n");
    return ret;
  }
  ret = PDFW_Stream_WriteStr(out, "/Encoding <<\n/Type /Encoding\n/BaseEncoding ");
  if (ret == PDFW_OK)
    ret = PDFW_Stream_WriteEscapeName(out, attr->base_encoding);
  if (ret == PDFW_OK)
    ret = PDFW_Stream_WriteStr(out, "\n/Differences [");
  // Each changed code gets its own number and name, even in a run: codes 200 and 201 give "200
  // /first 201 /second ", with the glyph names in place of first and second. A failed write stops
  // the loop.
  for (PDFW_UINT code = attr->first_char; ret == PDFW_OK && code <= attr->last_char; ++code) {
    if (!attr->differences[code])
      continue;
    // The 16 bytes beyond the name limit make room for the digits, the " /", the closing space and
    // the terminator. Each append continues where the one before ended and is given the last byte
    // of the buffer as its limit.
    char buf[PDFW_LIMIT_MAX_NAME_LEN + 16];
    char* p = PDFW_IToA(buf, static_cast<PDFW_INT32>(code), buf + sizeof(buf) - 1);
    p = PDFW_StrCpy(p, " /", buf + sizeof(buf) - 1);
    p = PDFW_StrCpy(p, PDFW_UnicodeToGryphName(attr->unicode_map[code]), buf + sizeof(buf) - 1);
    PDFW_StrCpy(p, " ", buf + sizeof(buf) - 1);
    ret = PDFW_Stream_WriteStr(out, buf);
  }
  if (ret == PDFW_OK)
    ret = PDFW_Stream_WriteStr(out, "]\n>>\n");
  return ret;
}

// Releases the attribute record and clears the pointer to it; the encoder record itself is not
// released here.
void PDFW_BasicEncoder_Free(PDFW_Encoder encoder) {
  PDFW_FreeMem(encoder->mmgr, encoder->attr);
  encoder->attr = nullptr;
}

// Expects the table in ascending order of Unicode value, since the scan gives up at the first
// larger one. An entry placed out of order could be missed and come out as ".notdef".
const char* PDFW_UnicodeToGryphName(PDFW_UNICODE unicode) {
  for (const PDFW_UnicodeGryphPair* pair = PDFW_UNICODE_GRYPH_NAME_MAP; pair->gryph_name; ++pair) {
    if (pair->unicode == unicode)
      return pair->gryph_name;
    if (pair->unicode > unicode)
      break;
  }
  return ".notdef";
}

// Scans the whole table, as it is ordered by value and not by name. Null, ".notdef" and unknown
// names all give 0.
PDFW_UNICODE PDFW_GryphNameToUnicode(const char* gryph_name) {
  if (!gryph_name || PDFW_StrCmp(gryph_name, ".notdef") == 0)
    return 0;
  for (const PDFW_UnicodeGryphPair* pair = PDFW_UNICODE_GRYPH_NAME_MAP; pair->gryph_name; ++pair)
    if (PDFW_StrCmp(pair->gryph_name, gryph_name) == 0)
      return pair->unicode;
  return 0;
}

// Returns 1 when a byte and encoding were found and 0 otherwise, in which case *c and
// *encodingName are left untouched.
PDFW_INT ConvertFromUnicodeByPdfwTables(PDFW_UNICODE uc, PDFW_BYTE* c, const char** encodingName) {
  if (uc < 0x80) {
    *c = static_cast<PDFW_BYTE>(uc);
    *encodingName = "WinAnsiEncoding";
    return 1;
  }
  // The first row that contains the value wins, so the sequence in kEncodingOrder decides which
  // encoding is reported when several contain it. Rows without an override map are passed over, so
  // names such as MacRomanEncoding in that list never produce a match.
  for (const char* const* name = kEncodingOrder; *name; ++name) {
    const PDFW_BuiltinEncodingData* row = PDFW_BasicEncoder_FindBuiltinData(*name);
    if (!row->ovewrride_map)
      continue;
    // The position in the map gives the byte: a match at i = 5 is code
    // PDFW_BASIC_ENCODER_FIRST_CHAR + 5. Zero entries can't match, because values below 0x80 have
    // already been handled.
    for (PDFW_UINT i = 0; i < PDFW_CODE_PAGE_MAP_SIZE; ++i)
      if (row->ovewrride_map[i] == uc) {
        *c = static_cast<PDFW_BYTE>(PDFW_BASIC_ENCODER_FIRST_CHAR + i);
        *encodingName = row->encoding_name;
        return 1;
      }
  }
  return 0;
}
