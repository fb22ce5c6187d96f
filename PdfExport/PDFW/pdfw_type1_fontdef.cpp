// Type 1 font definitions: metrics read from AFM files with the font program
// to embed, and the built-in metrics of the fourteen standard fonts.
#include "QV/PDFW/pdfw_fontdef.h"

#include "QV/PDFW/pdfw_encoder.h"
#include "QV/PDFW/pdfw_utils.h"
#include "pdfw_builtin_tables.h"

#include <cstring>

using namespace pdfw_tables;

const PDFW_Base14FontDefData PDFW_BUILTIN_FONTS[] = {
    {"Courier", kCourierWidths, PDFW_FALSE, 629, -157, 426, 562, {-23, -250, 715, 805}},
    {"Courier-Bold", kCourierBoldWidths, PDFW_FALSE, 629, -157, 439, 562, {-113, -250, 749, 801}},
    {"Courier-Oblique", kCourierObliqueWidths, PDFW_FALSE, 629, -157, 426, 562, {-27, -250, 849, 805}},
    {"Courier-BoldOblique", kCourierBoldObliqueWidths, PDFW_FALSE, 629, -157, 439, 562,
     {-57, -250, 869, 801}},
    {"Helvetica", kHelveticaWidths, PDFW_FALSE, 718, -207, 523, 718, {-166, -225, 1000, 931}},
    {"Helvetica-Bold", kHelveticaBoldWidths, PDFW_FALSE, 718, -207, 532, 718, {-170, -228, 1003, 962}},
    {"Helvetica-Oblique", kHelveticaObliqueWidths, PDFW_FALSE, 718, -207, 532, 718,
     {-170, -225, 1116, 931}},
    {"Helvetica-BoldOblique", kHelveticaBoldObliqueWidths, PDFW_FALSE, 718, -207, 532, 718,
     {-174, -228, 1114, 962}},
    {"Times-Roman", kTimesRomanWidths, PDFW_FALSE, 683, -217, 450, 662, {-168, -218, 1000, 898}},
    {"Times-Bold", kTimesBoldWidths, PDFW_FALSE, 683, -217, 461, 676, {-168, -218, 1000, 935}},
    {"Times-Italic", kTimesItalicWidths, PDFW_FALSE, 683, -217, 441, 653, {-169, -217, 1010, 883}},
    {"Times-BoldItalic", kTimesBoldItalicWidths, PDFW_FALSE, 683, -217, 462, 669,
     {-200, -218, 996, 921}},
    {"Symbol", kSymbolWidths, PDFW_TRUE, 0, 0, 0, 0, {-180, -293, 1090, 1010}},
    {"ZapfDingbats", kZapfDingbatsWidths, PDFW_TRUE, 0, 0, 0, 0, {-1, -143, 981, 820}},
    {nullptr, nullptr, PDFW_FALSE, 0, 0, 0, 0, {0, 0, 0, 0}},
};

namespace {

// AFM lines are read into a buffer of this size; the rest of a longer line
// is skipped.
constexpr PDFW_UINT kAfmLineSize = 512;
constexpr PDFW_UINT kMaxCharSetLen = 65535;
// The shortest character-metrics line, «C 0;WX 0;N a», bounds how many
// entries the rest of an AFM file can hold.
constexpr PDFW_UINT kMinMetricsLine = 12;

// The font program's parts are found by these keywords; a block is searched
// together with the last bytes of the one before, so that a keyword split
// between two blocks is found.
constexpr char kEexec[] = "eexec";
constexpr char kClearToMark[] = "cleartomark";
constexpr PDFW_UINT kKeywordOverlap = 11;
// «eexec» and its line end.
constexpr PDFW_UINT kEexecLen = 6;
// 512 zeros and 8 line ends stand between the encrypted part and cleartomark.
constexpr PDFW_UINT kTrailerZeros = 520;

PDFW_Type1FontDefAttr AttrOf(PDFW_FontDef def) {
  return static_cast<PDFW_Type1FontDefAttr>(def->attr);
}

void Type1FontDef_FreeFunc(PDFW_FontDef def) {
  PDFW_Type1FontDefAttr attr = AttrOf(def);
  if (!attr)
    return;
  PDFW_FreeMem(def->mmgr, attr->widths);
  PDFW_FreeMem(def->mmgr, attr->char_set);
  PDFW_Stream_Free(attr->font_data);
  PDFW_FreeMem(def->mmgr, attr);
  def->attr = nullptr;
}

bool IsBlank(char c) {
  return c == 0 || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

// Releases a definition on every way out unless it was handed on.
struct FontDefGuard {
  PDFW_FontDef def;
  ~FontDefGuard() { PDFW_FontDef_Free(def); }
};

// The first word of an AFM line and the value after the blanks that follow.
struct AfmLine {
  char keyword[PDFW_LIMIT_MAX_NAME_LEN + 1];
  const char* value;
};

AfmLine SplitLine(const char* line) {
  AfmLine out{};
  PDFW_UINT i = 0;
  while (!IsBlank(line[i]) && i < PDFW_LIMIT_MAX_NAME_LEN) {
    out.keyword[i] = line[i];
    ++i;
  }
  out.keyword[i] = 0;
  while (!IsBlank(line[i]))
    ++i;
  while (line[i] != 0 && IsBlank(line[i]))
    ++i;
  out.value = line + i;
  return out;
}

// Reads the next AFM line; false at the end of the data or on a read error
// (`status` then holds the stream's code).
bool NextLine(PDFW_Stream afm, char* buf, PDFW_STATUS* status) {
  PDFW_UINT size = kAfmLineSize;
  PDFW_STATUS ret = PDFW_Stream_ReadLn(afm, buf, &size);
  *status = PDFW_OK;
  if (ret == PDFW_STREAM_READLN_CONTINUE) {
    char rest[kAfmLineSize];
    do {
      PDFW_UINT more = sizeof(rest);
      ret = PDFW_Stream_ReadLn(afm, rest, &more);
    } while (ret == PDFW_STREAM_READLN_CONTINUE);
    if (ret == PDFW_STREAM_EOF)
      ret = PDFW_OK;
  }
  if (ret == PDFW_OK)
    return true;
  if (ret == PDFW_STREAM_EOF)
    return size > 0;
  *status = ret;
  return false;
}

void CopyValue(char* dst, const char* value, PDFW_UINT max) {
  PDFW_StrCpy(dst, value, dst + max);
  // Trailing blanks of the line are no part of the value.
  for (PDFW_INT n = PDFW_StrLen(dst, static_cast<PDFW_INT>(max)); n > 0 && IsBlank(dst[n - 1]); --n)
    dst[n - 1] = 0;
}

// The integers of a value, as many as asked for.
void ReadInts(const char* value, PDFW_INT* out, PDFW_UINT count) {
  const char* p = value;
  for (PDFW_UINT i = 0; i < count; ++i) {
    while (*p && IsBlank(*p))
      ++p;
    out[i] = PDFW_AToI(p);
    while (*p && !IsBlank(*p))
      ++p;
  }
}

PDFW_INT16 ToInt16(PDFW_INT v) {
  if (v > 32767)
    return 32767;
  if (v < -32768)
    return -32768;
  return static_cast<PDFW_INT16>(v);
}

PDFW_UINT16 ToUInt16(PDFW_INT v) {
  if (v < 0)
    return 0;
  return v > 65535 ? 65535 : static_cast<PDFW_UINT16>(v);
}

// How many more bytes the AFM stream holds; 0 when it cannot tell.
PDFW_UINT BytesLeft(PDFW_Stream afm) {
  const PDFW_UINT32 size = PDFW_Stream_Size(afm);
  const PDFW_INT32 pos = PDFW_Stream_Tell(afm);
  if (pos < 0 || static_cast<PDFW_UINT32>(pos) > size)
    return 0;
  return size - static_cast<PDFW_UINT32>(pos);
}

PDFW_STATUS ReadCharMetric(const char* line, PDFW_CharData* entry, PDFW_Error error) {
  if (line[0] != 'C' || !IsBlank(line[1]) || line[1] == 0)
    return PDFW_SetError(error, PDFW_ERR_INVALID_CHAR_MATRICS_DATA, 0);
  entry->char_cd = ToInt16(PDFW_AToI(line + 2));
  const char* wx = PDFW_StrStr(line, "WX ", kAfmLineSize);
  if (!wx)
    return PDFW_SetError(error, PDFW_ERR_INVALID_WX_DATA, 0);
  entry->width = ToInt16(PDFW_AToI(wx + 3));
  const char* n = PDFW_StrStr(line, "N ", kAfmLineSize);
  if (!n)
    return PDFW_SetError(error, PDFW_ERR_INVALID_N_DATA, 0);
  const char* p = n + 2;
  while (*p == ' ')
    ++p;
  char name[PDFW_LIMIT_MAX_NAME_LEN + 1];
  PDFW_UINT i = 0;
  while (p[i] && p[i] != ';' && !IsBlank(p[i]) && i < PDFW_LIMIT_MAX_NAME_LEN) {
    name[i] = p[i];
    ++i;
  }
  name[i] = 0;
  entry->unicode = PDFW_GryphNameToUnicode(name);
  return PDFW_OK;
}

PDFW_STATUS LoadCharMetrics(PDFW_FontDef def, PDFW_Stream afm, const char* count_text) {
  PDFW_Type1FontDefAttr attr = AttrOf(def);
  const PDFW_INT count = PDFW_AToI(count_text);
  // The count comes from the file: it sizes nothing before the file is
  // known to hold that many lines.
  if (count < 0 || static_cast<PDFW_UINT>(count) > BytesLeft(afm) / kMinMetricsLine)
    return PDFW_SetError(def->error, PDFW_ERR_INVALID_AFM_HEADER, 0);
  if (count == 0)
    return PDFW_OK;
  const PDFW_UINT n = static_cast<PDFW_UINT>(count);
  attr->widths = static_cast<PDFW_CharData*>(PDFW_GetMem(def->mmgr, n * sizeof(PDFW_CharData)));
  if (!attr->widths)
    return PDFW_Error_GetCode(def->error);
  std::memset(attr->widths, 0, n * sizeof(PDFW_CharData));
  attr->widths_count = n;
  char buf[kAfmLineSize];
  for (PDFW_UINT i = 0; i < n; ++i) {
    PDFW_STATUS status = PDFW_OK;
    if (!NextLine(afm, buf, &status))
      return status != PDFW_OK ? status
                               : PDFW_SetError(def->error, PDFW_ERR_INVALID_CHAR_MATRICS_DATA, 0);
    const PDFW_STATUS ret = ReadCharMetric(buf, &attr->widths[i], def->error);
    if (ret != PDFW_OK)
      return ret;
  }
  return PDFW_OK;
}

PDFW_STATUS LoadAfm(PDFW_FontDef def, PDFW_Stream afm) {
  PDFW_Type1FontDefAttr attr = AttrOf(def);
  char buf[kAfmLineSize];
  PDFW_STATUS status = PDFW_OK;
  if (!NextLine(afm, buf, &status) ||
      PDFW_StrCmp(SplitLine(buf).keyword, "StartFontMetrics") != 0)
    return status != PDFW_OK ? status : PDFW_SetError(def->error, PDFW_ERR_INVALID_AFM_HEADER, 0);
  while (NextLine(afm, buf, &status)) {
    const AfmLine line = SplitLine(buf);
    const char* key = line.keyword;
    if (PDFW_StrCmp(key, "FontName") == 0) {
      CopyValue(def->base_font, line.value, PDFW_LIMIT_MAX_NAME_LEN);
    } else if (PDFW_StrCmp(key, "Weight") == 0) {
      char weight[PDFW_LIMIT_MAX_NAME_LEN + 1];
      CopyValue(weight, line.value, PDFW_LIMIT_MAX_NAME_LEN);
      if (PDFW_StrCmp(weight, "Bold") == 0)
        def->flags |= PDFW_FONT_FOURCE_BOLD;
    } else if (PDFW_StrCmp(key, "IsFixedPitch") == 0) {
      char value[PDFW_LIMIT_MAX_NAME_LEN + 1];
      CopyValue(value, line.value, PDFW_LIMIT_MAX_NAME_LEN);
      if (PDFW_StrCmp(value, "true") == 0) {
        def->flags |= PDFW_FONT_FIXED_WIDTH;
        attr->is_fixed_pitch = PDFW_TRUE;
      }
    } else if (PDFW_StrCmp(key, "ItalicAngle") == 0) {
      def->italic_angle = ToInt16(PDFW_AToI(line.value));
      if (def->italic_angle != 0)
        def->flags |= PDFW_FONT_ITALIC;
    } else if (PDFW_StrCmp(key, "CharacterSet") == 0) {
      const PDFW_UINT len = static_cast<PDFW_UINT>(PDFW_StrLen(line.value, kMaxCharSetLen));
      PDFW_FreeMem(def->mmgr, attr->char_set);
      attr->char_set = static_cast<char*>(PDFW_GetMem(def->mmgr, len + 1));
      if (!attr->char_set)
        return PDFW_Error_GetCode(def->error);
      CopyValue(attr->char_set, line.value, len);
    } else if (PDFW_StrCmp(key, "FontBBox") == 0) {
      PDFW_INT box[4];
      ReadInts(line.value, box, 4);
      def->font_bbox = PDFW_Box{static_cast<PDFW_REAL>(box[0]), static_cast<PDFW_REAL>(box[1]),
                                static_cast<PDFW_REAL>(box[2]), static_cast<PDFW_REAL>(box[3])};
    } else if (PDFW_StrCmp(key, "EncodingScheme") == 0) {
      CopyValue(attr->encoding_scheme, line.value, PDFW_LIMIT_MAX_NAME_LEN);
    } else if (PDFW_StrCmp(key, "CapHeight") == 0) {
      def->cap_height = ToUInt16(PDFW_AToI(line.value));
    } else if (PDFW_StrCmp(key, "Ascender") == 0) {
      def->ascent = ToInt16(PDFW_AToI(line.value));
    } else if (PDFW_StrCmp(key, "Descender") == 0) {
      def->descent = ToInt16(PDFW_AToI(line.value));
    } else if (PDFW_StrCmp(key, "STDHW") == 0) {
      def->stemh = ToUInt16(PDFW_AToI(line.value));
    } else if (PDFW_StrCmp(key, "STDHV") == 0) {
      def->stemv = ToUInt16(PDFW_AToI(line.value));
    } else if (PDFW_StrCmp(key, "StartCharMetrics") == 0) {
      return LoadCharMetrics(def, afm, line.value);
    }
  }
  return status != PDFW_OK ? status : PDFW_SetError(def->error, PDFW_ERR_INVALID_AFM_HEADER, 0);
}

// Finds `keyword` in `data` (the bytes of one block behind the kept tail of
// the block before); the offset in the whole program, or -1.
long long FindKeyword(const PDFW_BYTE* data, PDFW_UINT len, long long data_start, const char* keyword) {
  const PDFW_UINT klen = static_cast<PDFW_UINT>(std::strlen(keyword));
  for (PDFW_UINT i = 0; i + klen <= len; ++i)
    if (std::memcmp(data + i, keyword, klen) == 0)
      return data_start + i;
  return -1;
}

PDFW_STATUS LoadFontData(PDFW_FontDef def, PDFW_Stream font_data) {
  PDFW_Type1FontDefAttr attr = AttrOf(def);
  attr->font_data = PDFW_MemStream_New(def->mmgr, PDFW_STREAM_BUF_SIZ);
  if (!attr->font_data)
    return PDFW_Error_GetCode(def->error);
  PDFW_BYTE buf[kKeywordOverlap + PDFW_STREAM_BUF_SIZ];
  PDFW_UINT kept = 0;
  long long total = 0;
  long long eexec = -1;
  long long cleartomark = -1;
  for (;;) {
    PDFW_UINT got = PDFW_STREAM_BUF_SIZ;
    const PDFW_STATUS ret = PDFW_Stream_Read(font_data, buf + kept, &got);
    if (ret != PDFW_OK && ret != PDFW_STREAM_EOF)
      return ret;
    if (got > 0) {
      const PDFW_STATUS w = PDFW_Stream_Write(attr->font_data, buf + kept, got);
      if (w != PDFW_OK)
        return w;
      const long long start = total - kept;
      const PDFW_UINT len = kept + got;
      if (eexec < 0)
        eexec = FindKeyword(buf, len, start, kEexec);
      if (eexec >= 0 && cleartomark < 0) {
        // Searched only behind «eexec», whose line end is not yet part of
        // the encrypted bytes.
        const long long from = eexec + kEexecLen > start ? eexec + kEexecLen - start : 0;
        if (from < len)
          cleartomark = FindKeyword(buf + from, len - static_cast<PDFW_UINT>(from), start + from,
                                    kClearToMark);
      }
      total += got;
      kept = len < kKeywordOverlap ? len : kKeywordOverlap;
      std::memmove(buf, buf + len - kept, kept);
    }
    if (ret == PDFW_STREAM_EOF)
      break;
  }
  if (eexec < 0 || cleartomark < 0)
    return PDFW_SetError(def->error, PDFW_ERR_UNSUPPORTED_TYPE1_FONT, 0);
  const long long length1 = eexec + kEexecLen;
  // A «cleartomark» before the zeros of the trailer would make the
  // encrypted part's length negative.
  if (cleartomark <= length1 + kTrailerZeros)
    return PDFW_SetError(def->error, PDFW_ERR_UNSUPPORTED_TYPE1_FONT, 0);
  attr->length1 = static_cast<PDFW_UINT>(length1);
  attr->length2 = static_cast<PDFW_UINT>(cleartomark - kTrailerZeros - length1);
  attr->length3 = static_cast<PDFW_UINT>(total - length1 - attr->length2);
  return PDFW_OK;
}

}  // namespace

PDFW_FontDef PDFW_Type1FontDef_New(PDFW_MMgr mmgr) {
  PDFW_FontDef def =
      PDFW_FontDef_NewRecord(mmgr, PDFW_FONTDEF_TYPE_TYPE1, sizeof(_PDFW_Type1FontDefAttrRec));
  if (!def)
    return nullptr;
  def->free_fn = Type1FontDef_FreeFunc;
  def->flags = PDFW_FONT_STD_CHARSET;
  return def;
}

PDFW_FontDef PDFW_Type1FontDef_Load(PDFW_MMgr mmgr, PDFW_Stream afm, PDFW_Stream font_data) {
  if (!afm)
    return nullptr;
  FontDefGuard guard{PDFW_Type1FontDef_New(mmgr)};
  if (!guard.def)
    return nullptr;
  if (LoadAfm(guard.def, afm) != PDFW_OK)
    return nullptr;
  if (font_data && LoadFontData(guard.def, font_data) != PDFW_OK)
    return nullptr;
  guard.def->valid = PDFW_TRUE;
  PDFW_FontDef def = guard.def;
  guard.def = nullptr;
  return def;
}

PDFW_STATUS PDFW_Type1FontDef_SetWidths(PDFW_FontDef fontdef, const PDFW_CharData* widths) {
  PDFW_Type1FontDefAttr attr = AttrOf(fontdef);
  // Tables end at unicode 0xFFFF: rows with char_cd -1 are the glyphs the
  // font's own encoding does not reach.
  PDFW_UINT count = 0;
  while (widths[count].unicode != PDFW_CHAR_DATA_END)
    ++count;
  auto copy = static_cast<PDFW_CharData*>(
      PDFW_GetMem(fontdef->mmgr, (count ? count : 1) * sizeof(PDFW_CharData)));
  if (!copy)
    return PDFW_Error_GetCode(fontdef->error);
  std::memcpy(copy, widths, count * sizeof(PDFW_CharData));
  PDFW_FreeMem(fontdef->mmgr, attr->widths);
  attr->widths = copy;
  attr->widths_count = count;
  fontdef->valid = PDFW_FALSE;
  for (PDFW_UINT i = 0; i < count; ++i)
    if (copy[i].unicode == 0x0020) {
      fontdef->missing_width = copy[i].width;
      break;
    }
  return PDFW_OK;
}

PDFW_INT16 PDFW_Type1FontDef_GetWidth(PDFW_FontDef fontdef, PDFW_UNICODE unicode) {
  PDFW_Type1FontDefAttr attr = AttrOf(fontdef);
  // Code points 0 stand for glyphs without a known name and for unmapped
  // codes alike: neither has a width of its own.
  if (unicode != 0)
    for (PDFW_UINT i = 0; i < attr->widths_count; ++i)
      if (attr->widths[i].unicode == unicode)
        return attr->widths[i].width;
  return fontdef->missing_width;
}

PDFW_INT16 PDFW_Type1FontDef_GetWidthByName(PDFW_FontDef fontdef, const char* gryph_name) {
  return PDFW_Type1FontDef_GetWidth(fontdef, PDFW_GryphNameToUnicode(gryph_name));
}

PDFW_FontDef PDFW_Type1FontDef_Duplicate(PDFW_MMgr, PDFW_FontDef) {
  return nullptr;
}

const PDFW_Base14FontDefData* PDFW_Base14FontDef_FindBuiltinData(const char* font_name) {
  const PDFW_Base14FontDefData* row = PDFW_BUILTIN_FONTS;
  while (row->font_name && PDFW_StrCmp(row->font_name, font_name) != 0)
    ++row;
  return row;
}

PDFW_FontDef PDFW_Base14FontDef_New(PDFW_MMgr mmgr, const char* font_name) {
  FontDefGuard guard{PDFW_Type1FontDef_New(mmgr)};
  if (!guard.def)
    return nullptr;
  const PDFW_Base14FontDefData* data = PDFW_Base14FontDef_FindBuiltinData(font_name);
  if (!data->font_name) {
    PDFW_SetError(mmgr->error, PDFW_ERR_FONT_NAME, 0);
    return nullptr;
  }
  PDFW_FontDef def = guard.def;
  PDFW_Type1FontDefAttr attr = AttrOf(def);
  PDFW_StrCpy(def->base_font, data->font_name, def->base_font + PDFW_LIMIT_MAX_NAME_LEN);
  attr->is_base14font = PDFW_TRUE;
  if (data->is_font_specific)
    PDFW_StrCpy(attr->encoding_scheme, "FontSpecific", attr->encoding_scheme + PDFW_LIMIT_MAX_NAME_LEN);
  if (PDFW_Type1FontDef_SetWidths(def, data->widths_table) != PDFW_OK)
    return nullptr;
  def->font_bbox = data->bbox;
  def->ascent = data->ascent;
  def->descent = data->descent;
  def->x_height = data->x_height;
  def->cap_height = data->cap_height;
  def->valid = PDFW_TRUE;
  guard.def = nullptr;
  return def;
}
