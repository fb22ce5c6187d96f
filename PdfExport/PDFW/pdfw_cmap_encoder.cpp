// CMap encoders: the multi-byte encoders of composite fonts. A code's
// length comes from the code-space ranges, its code point from a code table
// or a UTF decoder, its CID from a shared table or a collection's function.
#include "QV/PDFW/pdfw_encoder.h"

#include "QV/PDFW/pdfw_doc.h"

#include "QV/PDFW/pdfw_utf.h"
#include "QV/PDFW/pdfw_utils.h"

#include <cstring>

namespace {

// The result is null until PDFW_CMapEncoder_InitAttr has run and again after
// PDFW_CMapEncoder_Free, which is why most callers test it before use.
PDFW_CMapEncoderAttr AttrOf(PDFW_Encoder encoder) {
  return static_cast<PDFW_CMapEncoderAttr>(encoder->attr);
}

PDFW_CidRange_Rec* RangeAt(PDFW_List list, PDFW_UINT i) {
  return static_cast<PDFW_CidRange_Rec*>(PDFW_List_ItemAt(list, i));
}

// Byte `k` of a code, counted from the most significant one: for 0xE0A080 with three bytes, k = 0
// shifts by 16 and gives 0xE0, k = 2 shifts by 0 and gives 0x80. `k` must stay below `bytes`, as
// the subtraction is unsigned.
PDFW_BYTE ByteOf(PDFW_CODE code, PDFW_UINT bytes, PDFW_UINT k) {
  return static_cast<PDFW_BYTE>(code >> (8 * (bytes - 1 - k)));
}

// Whether the code at `text` (at most `len` bytes there) lies in `range`;
// bytes are tested in order and the test stops at the first outside.
bool Fits(const PDFW_CidRange_Rec& range, const PDFW_BYTE* text, PDFW_UINT len) {
  // A range longer than the remaining text cannot match, so the loop below never reads past `len`.
  // The sign is tested before the cast, which would turn a negative length into a huge one.
  if (range.bytes <= 0 || static_cast<PDFW_UINT>(range.bytes) > len)
    return false;
  const PDFW_UINT n = static_cast<PDFW_UINT>(range.bytes);
  for (PDFW_UINT k = 0; k < n; ++k) {
    const PDFW_BYTE b = text[k];
    // Every byte has its own bounds, so a range is a block of byte values and not a numeric
    // interval: 0xC320 lies between 0xC280 and 0xDFBF, yet is refused because 0x20 is below 0x80.
    if (b < ByteOf(range.from, n, k) || b > ByteOf(range.to, n, k))
      return false;
  }
  return true;
}

// The list stores pointers only, so the range is copied into memory of the encoder's manager.
// FreeRanges releases that copy later; if the list refuses it, it is released here.
PDFW_STATUS AddRange(PDFW_Encoder encoder, PDFW_List list, const PDFW_CidRange_Rec& range) {
  auto rec = static_cast<PDFW_CidRange_Rec*>(PDFW_GetMem(encoder->mmgr, sizeof(PDFW_CidRange_Rec)));
  if (!rec)
    return PDFW_Error_GetCode(encoder->error);
  *rec = range;
  const PDFW_STATUS ret = PDFW_List_Add(list, rec);
  if (ret != PDFW_OK)
    PDFW_FreeMem(encoder->mmgr, rec);
  return ret;
}

// A null list is accepted because PDFW_CMapEncoder_InitAttr can fail with one of the two lists
// missing.
void FreeRanges(PDFW_Encoder encoder, PDFW_List list) {
  if (!list)
    return;
  for (PDFW_UINT i = 0; i < list->count; ++i)
    PDFW_FreeMem(encoder->mmgr, PDFW_List_ItemAt(list, i));
  PDFW_List_Free(list);
}

// Codes of one and two bytes index the same table, the latter high byte first: 0x81 0x40 reads
// slot 0x8140. A code of another length, an unmapped code or an encoder without a table gives 0.
PDFW_UCS4 CMapEncoder_ToUcs4(PDFW_Encoder encoder, const PDFW_BYTE* text, PDFW_UINT bytes) {
  PDFW_CMapEncoderAttr attr = AttrOf(encoder);
  if (!attr || !attr->unicode_map)
    return 0;
  if (bytes == 2)
    return attr->unicode_map[static_cast<PDFW_UINT>(text[0]) << 8 | text[1]];
  if (bytes == 1)
    return attr->unicode_map[text[0]];
  return 0;
}

// The shared map is indexed by code point, and this encoder's own `max_cid` then cuts off CIDs its
// collection lacks. PDFW_CMapEncoder_InitAttr leaves `max_cid` at 0, which turns every result into
// 0, so it has to be set before this function is of use.
PDFW_CID CMapEncoder_ToCID(PDFW_Encoder encoder, PDFW_UCS4 ucs4) {
  PDFW_CMapEncoderAttr attr = AttrOf(encoder);
  if (!attr || !attr->cmap || ucs4 >= attr->cmap->count)
    return 0;
  const PDFW_CID cid = reinterpret_cast<PDFW_CMap>(attr->cmap)->cid_map[ucs4];
  return cid > attr->max_cid ? 0 : cid;
}

PDFW_UCS4 UTF8_ToUcs4(PDFW_Encoder, const PDFW_BYTE* text, PDFW_UINT bytes) {
  return PDFW_UTF8ToUcs4(text, bytes);
}

PDFW_UCS4 UTF16_ToUcs4(PDFW_Encoder, const PDFW_BYTE* text, PDFW_UINT bytes) {
  return PDFW_UTF16BEToUcs4(text, bytes);
}

// Stops at the first failure; the notdef range goes in only after all code-space ranges have.
PDFW_STATUS AddRanges(PDFW_Encoder encoder, const PDFW_CidRange_Rec* ranges, PDFW_UINT count,
                      const PDFW_CidRange_Rec& notdef) {
  PDFW_STATUS ret = PDFW_OK;
  for (PDFW_UINT i = 0; ret == PDFW_OK && i < count; ++i)
    ret = PDFW_CMapEncoder_AddCodeSpaceRange(encoder, ranges[i]);
  if (ret == PDFW_OK)
    ret = PDFW_CMapEncoder_AddNotDefRange(encoder, notdef);
  return ret;
}

}  // namespace

// Only wires up the record: `init_fn` is stored, not called, and `attr` stays null, so the encoder
// has no ranges or tables yet. The table lookup is the default decoder, which an init function may
// replace.
PDFW_Encoder PDFW_CMapEncoder_New(PDFW_MMgr mmgr, const char* name, PDFW_Encoder_Init_Func init_fn) {
  if (!mmgr)
    return nullptr;
  auto encoder = static_cast<PDFW_Encoder>(PDFW_GetMem(mmgr, sizeof(_PDFW_Encoder_Rec)));
  if (!encoder)
    return nullptr;
  std::memset(encoder, 0, sizeof(*encoder));
  PDFW_StrCpy(encoder->name, name, encoder->name + PDFW_LIMIT_MAX_NAME_LEN);
  encoder->mmgr = mmgr;
  encoder->error = mmgr->error;
  encoder->type = PDFW_ENCODER_TYPE_UNINITIALIZED;
  encoder->byte_type_fn = PDFW_CMapEncoder_ByteType;
  encoder->to_ucs4_fn = CMapEncoder_ToUcs4;
  encoder->write_fn = PDFW_CMapEncoder_Write;
  encoder->free_fn = PDFW_CMapEncoder_Free;
  encoder->init_fn = init_fn;
  encoder->sig_bytes = PDFW_ENCODER_SIG_BYTES;
  return encoder;
}

// Must succeed before ranges or a code table are added, since those functions use `attr`
// unchecked. A second call is refused, as it would lose the first attributes.
PDFW_STATUS PDFW_CMapEncoder_InitAttr(PDFW_Encoder encoder) {
  if (encoder->attr)
    return PDFW_ERR_INVALID_ENCODER;
  auto attr = static_cast<PDFW_CMapEncoderAttr>(
      PDFW_GetMem(encoder->mmgr, sizeof(_PDFW_CMapEncoderAttr_Rec)));
  if (!attr)
    return PDFW_Error_GetCode(encoder->error);
  std::memset(attr, 0, sizeof(*attr));
  // Attached before the lists are made, so that after a failure PDFW_CMapEncoder_Free can find and
  // release whatever was allocated.
  encoder->attr = attr;
  attr->code_space_range = PDFW_List_New(encoder->mmgr, PDFW_DEF_ITEMS_PER_BLOCK);
  attr->notdef_range = PDFW_List_New(encoder->mmgr, PDFW_DEF_ITEMS_PER_BLOCK);
  if (!attr->code_space_range || !attr->notdef_range)
    return PDFW_Error_GetCode(encoder->error);
  attr->to_cid_fn = CMapEncoder_ToCID;
  return PDFW_OK;
}

// Releases the attributes but not the encoder record, and not `cmap`, which is shared. Clearing
// `attr` makes a second call do nothing.
void PDFW_CMapEncoder_Free(PDFW_Encoder encoder) {
  PDFW_CMapEncoderAttr attr = AttrOf(encoder);
  if (!attr)
    return;
  PDFW_FreeMem(encoder->mmgr, attr->unicode_map);
  FreeRanges(encoder, attr->code_space_range);
  FreeRanges(encoder, attr->notdef_range);
  PDFW_FreeMem(encoder->mmgr, attr);
  encoder->attr = nullptr;
}

PDFW_STATUS PDFW_CMapEncoder_Write(PDFW_Encoder, PDFW_Stream) {
  return PDFW_OK;
}

PDFW_STATUS PDFW_CMapEncoder_AddCodeSpaceRange(PDFW_Encoder encoder, PDFW_CidRange_Rec range) {
  return AddRange(encoder, AttrOf(encoder)->code_space_range, range);
}

PDFW_STATUS PDFW_CMapEncoder_AddNotDefRange(PDFW_Encoder encoder, PDFW_CidRange_Rec range) {
  return AddRange(encoder, AttrOf(encoder)->notdef_range, range);
}

// The table is allocated on the first call and kept on later ones, so a second array is laid over
// the first: its rows win where codes coincide and other codes keep their values.
PDFW_STATUS PDFW_CMapEncoder_SetUnicodeArray(PDFW_Encoder encoder, const PDFW_UnicodeMap_Rec* array) {
  if (!array)
    return PDFW_OK;
  PDFW_CMapEncoderAttr attr = AttrOf(encoder);
  if (!attr->unicode_map) {
    attr->unicode_map = static_cast<PDFW_UNICODE*>(
        PDFW_GetMem(encoder->mmgr, sizeof(PDFW_UNICODE) * PDFW_CMAP_UNICODE_MAP_SIZE));
    if (!attr->unicode_map)
      return PDFW_Error_GetCode(encoder->error);
    // Zero marks a code without a code point, the same value CMapEncoder_ToUcs4 returns when it
    // has no table.
    std::memset(attr->unicode_map, 0, sizeof(PDFW_UNICODE) * PDFW_CMAP_UNICODE_MAP_SIZE);
  }
  for (const PDFW_UnicodeMap_Rec* row = array; row->unicode != 0xFFFF; ++row)
    attr->unicode_map[row->code] = row->unicode;
  return PDFW_OK;
}

// Fills the shared map, so the change is seen by every encoder that holds it. Ranges run until one
// whose `bytes` is not positive; a range from 0x4E00 to 0x4E02 with CID 100 stores 100, 101 and
// 102. The test against `count` clips a range that reaches past the map.
PDFW_STATUS PDFW_CMapEncoder_AddCMap(PDFW_Encoder encoder, const PDFW_CidRange_Rec* range) {
  PDFW_CMapEncoderAttr attr = AttrOf(encoder);
  if (!attr || !attr->cmap)
    return PDFW_SetError(encoder->error, PDFW_ERR_INVALID_ENCODER, 0);
  auto cmap = reinterpret_cast<PDFW_CMap>(attr->cmap);
  const PDFW_UINT count = attr->cmap->count;
  for (; range->bytes > 0; ++range)
    for (PDFW_CODE code = range->from; code <= range->to && code < count; ++code)
      cmap->cid_map[code] = static_cast<PDFW_CID>(range->cid + (code - range->from));
  return PDFW_OK;
}

// The first fitting range in the order of adding decides. With the UTF-8 ranges, 0xE4 0xB8 0xAD
// gives 3, but the same text cut to two bytes gives 0.
PDFW_UINT PDFW_CMapEncoder_CodeLength(PDFW_Encoder encoder, const PDFW_BYTE* text, PDFW_UINT len) {
  PDFW_CMapEncoderAttr attr = AttrOf(encoder);
  if (!attr || !attr->code_space_range)
    return 0;
  for (PDFW_UINT i = 0; i < attr->code_space_range->count; ++i) {
    const PDFW_CidRange_Rec& r = *RangeAt(attr->code_space_range, i);
    if (Fits(r, text, len))
      return static_cast<PDFW_UINT>(r.bytes);
  }
  return 0;
}

// Moves `state` on by one byte per call. A code of three bytes yields a lead with `*bytes` 3, then
// two trail bytes with 2 and 1, the count left including the current byte; `char_bytes` carries
// that count between calls.
PDFW_ByteType PDFW_CMapEncoder_ByteType(PDFW_Encoder encoder, PDFW_ParseText_Rec* state,
                                        PDFW_UINT* bytes) {
  if (state->index >= state->len) {
    if (bytes)
      *bytes = 1;
    return PDFW_BYTE_TYPE_UNKNOWN;
  }
  if (state->char_bytes != 0) {
    if (bytes)
      *bytes = state->char_bytes;
    --state->char_bytes;
    ++state->index;
    return PDFW_BYTE_TYPE_TRIAL;
  }
  PDFW_UINT n = 0;
  const PDFW_BYTE* p = state->text + state->index;
  PDFW_CharEnc charenc = state->charenc;
  // A supported charset measures the code with its own length function; otherwise the code-space
  // ranges do. Normalizing works on a local copy, so `state->charenc` keeps its value.
  if (charenc != PDFW_CHARENC_UNSUPPORTED && PDFW_NormalizeCharEnc(&charenc) != PDFW_CHARENC_UNSUPPORTED)
    n = BYTES_FNS[charenc](p);
  else
    n = PDFW_CMapEncoder_CodeLength(encoder, p, state->len - state->index);
  if (bytes)
    *bytes = n;
  // An unrecognised byte counts as no code but is still stepped over, so a scan cannot stall on
  // it.
  state->char_bytes = n ? n - 1 : 0;
  ++state->index;
  if (n == 0)
    return PDFW_BYTE_TYPE_UNKNOWN;
  return n == 1 ? PDFW_BYTE_TYPE_SINGLE : PDFW_BYTE_TYPE_LEAD;
}

// Replaces `*pcode` by the code after it and returns its length, counting like an odometer within
// each byte's bounds: in 0xC280 to 0xDFBF, 0xC2BF is followed by 0xC380. When a range is used up,
// the first code of the next one follows. After the last range the result is 0, and stays so
// because the index has reached the count.
PDFW_UINT PDFW_CMapEncoder_NextCode(PDFW_Encoder encoder, PDFW_UINT* pcodespaceindex,
                                    PDFW_CODE* pcode) {
  PDFW_CMapEncoderAttr attr = AttrOf(encoder);
  if (!attr || !attr->code_space_range)
    return 0;
  PDFW_List list = attr->code_space_range;
  if (*pcodespaceindex >= list->count)
    return 0;
  const PDFW_CidRange_Rec& r = *RangeAt(list, *pcodespaceindex);
  // A length outside 1 to 4 becomes 0: the loops then do nothing, `carry` stays true and the range
  // is skipped.
  const PDFW_UINT n = r.bytes > 0 && r.bytes <= 4 ? static_cast<PDFW_UINT>(r.bytes) : 0;
  PDFW_UINT b[4] = {0, 0, 0, 0};
  for (PDFW_UINT k = 0; k < n; ++k) {
    b[k] = ByteOf(*pcode, n, k);
    if (b[k] < ByteOf(r.from, n, k))
      b[k] = ByteOf(r.from, n, k);
  }
  bool carry = true;
  for (PDFW_UINT k = n; carry && k-- > 0;) {
    // `b` is wider than a byte so that 0xFF steps to 0x100 and exceeds its bound instead of
    // wrapping to 0.
    if (++b[k] > ByteOf(r.to, n, k))
      b[k] = ByteOf(r.from, n, k);
    else
      carry = false;
  }
  if (carry) {
    if (++*pcodespaceindex >= list->count)
      return 0;
    const PDFW_CidRange_Rec& next = *RangeAt(list, *pcodespaceindex);
    *pcode = next.from;
    return next.bytes > 0 ? static_cast<PDFW_UINT>(next.bytes) : 0;
  }
  PDFW_CODE code = 0;
  for (PDFW_UINT k = 0; k < n; ++k)
    code = code << 8 | b[k];
  *pcode = code;
  return n;
}

PDFW_STATUS PDFW_UTF8Encoder_Init(PDFW_Encoder encoder, PDFW_Doc) {
  // Decoding is done by arithmetic, so no code table is set. PDFW_CMapEncoder_InitAttr leaves this
  // pointer alone.
  encoder->to_ucs4_fn = UTF8_ToUcs4;
  encoder->charenc = PDFW_CHARENC_UTF8;
  PDFW_STATUS ret = PDFW_CMapEncoder_InitAttr(encoder);
  if (ret != PDFW_OK)
    return ret;
  // The ranges are split by lead byte because Fits tests bytes separately. One range from 0xE0A080
  // to 0xEFBFBF would refuse 0xE18080, whose second byte is below 0xA0.
  static const PDFW_CidRange_Rec kRanges[] = {
      {0x00, 0x7F, 1, 0},
      {0xC280, 0xDFBF, 2, 0},
      {0xE0A080, 0xE0BFBF, 3, 0},
      {0xE18080, 0xEFBFBF, 3, 0},
      {0xF0908080, 0xF0BFBFBF, 4, 0},
      {0xF1808080, 0xF3BFBFBF, 4, 0},
      {0xF4808080, 0xF48FBFBF, 4, 0},
  };
  return AddRanges(encoder, kRanges, sizeof(kRanges) / sizeof(kRanges[0]), {0x00, 0x1F, 1, 1});
}

PDFW_STATUS PDFW_UTF16Encoder_Init(PDFW_Encoder encoder, PDFW_Doc) {
  encoder->to_ucs4_fn = UTF16_ToUcs4;
  encoder->charenc = PDFW_CHARENC_UTF16BE;
  PDFW_STATUS ret = PDFW_CMapEncoder_InitAttr(encoder);
  if (ret != PDFW_OK)
    return ret;
  // Lead bytes 0xD8 to 0xDF, used by surrogates, fit neither range, so PDFW_CMapEncoder_CodeLength
  // gives 0 for them.
  static const PDFW_CidRange_Rec kRanges[] = {
      {0x0000, 0xD7FF, 2, 0},
      {0xE000, 0xFFFF, 2, 0},
  };
  return AddRanges(encoder, kRanges, 2, {0x0000, 0x001F, 2, 1});
}

// Rows are registered in order up to the first failure, and the encoders registered before it
// stay. None is initialised here.
PDFW_STATUS PDFW_CMapEncoder_RegisterAll(PDFW_Doc pdf, const PDFW_CMapEncoder_Registration* rows,
                                         PDFW_UINT count) {
  if (!PDFW_Doc_Validate(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  for (PDFW_UINT i = 0; i < count; ++i) {
    PDFW_Encoder encoder = PDFW_CMapEncoder_New(pdf->mmgr, rows[i].name, rows[i].init_fn);
    if (!encoder)
      return PDFW_CheckError(&pdf->error);
    const PDFW_STATUS ret = PDFW_Doc_RegisterEncoder(pdf, encoder);
    if (ret != PDFW_OK)
      return ret;
  }
  return PDFW_OK;
}
