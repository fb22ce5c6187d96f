/*
 * Answers questions about text through an encoder record: how long it is, what kind of byte sits
 * at an index and which Unicode value a code has. The real mapping sits behind callbacks in the
 * record, and defaults apply where a callback is absent. Multi-byte text is measured and split by
 * the code space in the encoder's attributes, other text byte by byte. Byte types come from a
 * parse state that is set once and then advanced by one call per byte.
 */
#include "QV/PDFW/pdfw_encoder.h"

#include "QV/PDFW/pdfw_utils.h"

namespace {

// Multi-byte text length: steps by the shortest code of the code space (8 when
// the encoder has none) until a unit of zero bytes.
PDFW_UINT MultiByteStrLen(PDFW_Encoder encoder, const char* s, PDFW_INT maxlen) {
  if (maxlen == 0)
    return 0;
  PDFW_UINT unit = 8;
  auto attr = static_cast<PDFW_CMapEncoderAttr>(encoder->attr);
  if (attr && attr->code_space_range) {
    for (PDFW_UINT i = 0; i < attr->code_space_range->count; ++i) {
      auto* range = static_cast<PDFW_CidRange_Rec*>(PDFW_List_ItemAt(attr->code_space_range, i));
      // A width of 0 must be skipped: with a unit of 0 the zero test below would pass at once and
      // the text would count as empty.
      if (range->bytes > 0 && static_cast<PDFW_UINT>(range->bytes) < unit)
        unit = static_cast<PDFW_UINT>(range->bytes);
    }
  }
  PDFW_UINT len = 0;
  for (;;) {
    // A negative maxlen means no limit. With unit 2 and maxlen 3, len goes 0, 2, 4 and the result
    // is cut to 3.
    if (maxlen > 0 && len >= static_cast<PDFW_UINT>(maxlen))
      return static_cast<PDFW_UINT>(maxlen);
    bool all_zero = true;
    // One zero byte does not end the text. With unit 2, the bytes 00 41 00 00 give length 2,
    // because 00 41 is a character.
    for (PDFW_UINT i = 0; i < unit; ++i)
      if (s[len + i] != 0) {
        all_zero = false;
        break;
      }
    if (all_zero)
      return len;
    len += unit;
  }
}

}  // namespace

PDFW_BOOL PDFW_Encoder_Validate(PDFW_Encoder encoder) {
  return encoder && encoder->sig_bytes == PDFW_ENCODER_SIG_BYTES;
}

void PDFW_Encoder_Free(PDFW_Encoder encoder) {
  if (!encoder)
    return;
  // The callback runs while the signature is still valid, so it can use the encoder; the signature
  // is cleared before the memory goes back.
  if (encoder->free_fn)
    encoder->free_fn(encoder);
  encoder->sig_bytes = 0;
  PDFW_FreeMem(encoder->mmgr, encoder);
}

PDFW_EncoderType PDFW_Encoder_GetType(PDFW_Encoder encoder) {
  return PDFW_Encoder_Validate(encoder) ? encoder->type : PDFW_ENCODER_UNKNOWN;
}

PDFW_WritingMode PDFW_Encoder_GetWritingMode(PDFW_Encoder encoder) {
  if (PDFW_Encoder_Validate(encoder) && encoder->type == PDFW_ENCODER_TYPE_MULTI_BYTE) {
    auto attr = static_cast<PDFW_CMapEncoderAttr>(encoder->attr);
    if (attr && attr->cmap)
      return attr->cmap->writing_mode;
  }
  return PDFW_WMODE_HORIZONTAL;
}

// Does not validate the encoder, so callers must pass a live one. A result of 0 also stands for a
// missing callback.
PDFW_UCS4 PDFW_Encoder_ToUcs4(PDFW_Encoder encoder, const PDFW_BYTE* text, PDFW_UINT bytes) {
  return encoder->to_ucs4_fn ? encoder->to_ucs4_fn(encoder, text, bytes) : 0;
}

PDFW_UCS4 PDFW_Encoder_CodeToUcs4(PDFW_Encoder encoder, PDFW_CODE code, PDFW_UINT bytes) {
  PDFW_BYTE buf[4] = {0, 0, 0, 0};
  if (bytes > sizeof(buf))
    bytes = sizeof(buf);
  // Writes the code high byte first, as it stands in text: 0x8140 with 2 bytes becomes 81 40.
  for (PDFW_UINT i = 0; i < bytes; ++i)
    buf[i] = static_cast<PDFW_BYTE>(code >> (8 * (bytes - 1 - i)));
  return PDFW_Encoder_ToUcs4(encoder, buf, bytes);
}

PDFW_UCS4 PDFW_Encoder_ToUnicode(PDFW_Encoder encoder, PDFW_UINT16 code) {
  return PDFW_Encoder_CodeToUcs4(encoder, code, code < 256 ? 1 : 2);
}

PDFW_UNICODE PDFW_Encoder_GetUnicode(PDFW_Encoder encoder, PDFW_UINT16 code) {
  if (!PDFW_Encoder_Validate(encoder))
    return 0;
  return static_cast<PDFW_UNICODE>(PDFW_Encoder_ToUnicode(encoder, code));
}

// Stores the pointer without copying, so the text must outlive the parse state.
void PDFW_Encoder_SetParseText(PDFW_Encoder, PDFW_ParseText_Rec* state, const PDFW_BYTE* text,
                               PDFW_UINT len) {
  state->text = text;
  state->index = 0;
  state->len = len;
  state->char_bytes = 0;
  state->charenc = PDFW_CHARENC_UNSUPPORTED;
}

PDFW_ByteType PDFW_Encoder_ByteType(PDFW_Encoder encoder, PDFW_ParseText_Rec* state,
                                    PDFW_UINT* bytes) {
  if (encoder->byte_type_fn)
    return encoder->byte_type_fn(encoder, state, bytes);
  if (bytes)
    *bytes = 1;
  return PDFW_BYTE_TYPE_SINGLE;
}

PDFW_UINT PDFW_Encoder_StrLen(PDFW_Encoder encoder, const char* s, PDFW_INT maxlen) {
  if (!s)
    return 0;
  if (encoder && encoder->type == PDFW_ENCODER_TYPE_MULTI_BYTE)
    return MultiByteStrLen(encoder, s, maxlen);
  return static_cast<PDFW_UINT>(PDFW_StrLen(s, maxlen));
}

PDFW_ByteType PDFW_Encoder_GetByteType(PDFW_Encoder encoder, const char* text, PDFW_UINT index) {
  if (!PDFW_Encoder_Validate(encoder) || !text)
    return PDFW_BYTE_TYPE_UNKNOWN;
  // Measuring stops four bytes past the index, so index 10 looks at no more than 14 bytes of a
  // long text.
  const PDFW_INT look = static_cast<PDFW_INT>(index) + 4;
  const PDFW_UINT len = PDFW_Encoder_StrLen(encoder, text, look);
  if (index >= len)
    return PDFW_BYTE_TYPE_UNKNOWN;
  if (encoder->type != PDFW_ENCODER_TYPE_MULTI_BYTE)
    return PDFW_BYTE_TYPE_SINGLE;
  // Walked from the start: a byte's type depends on the bytes before it.
  // The walk stays within the measured text.
  PDFW_ParseText_Rec state;
  PDFW_Encoder_SetParseText(encoder, &state, reinterpret_cast<const PDFW_BYTE*>(text), len);
  PDFW_ByteType type = PDFW_BYTE_TYPE_UNKNOWN;
  // Index 3 takes four calls, and the last one gives the answer. Asking for each index in turn
  // therefore costs quadratic time.
  for (PDFW_UINT i = 0; i <= index; ++i) {
    PDFW_UINT bytes = 0;
    type = PDFW_Encoder_ByteType(encoder, &state, &bytes);
  }
  return type;
}

PDFW_UCS4 PDFW_Encoder_GetUcs4(PDFW_Encoder encoder, const PDFW_BYTE* text, PDFW_UINT* bytes) {
  if (bytes)
    *bytes = 0;
  if (!PDFW_Encoder_Validate(encoder) || !text)
    return 0;
  PDFW_UINT n = 1;
  // The code space gives the character's length; a code outside it has
  // none. Ranges test byte by byte, so a terminated text is not overrun.
  if (encoder->type == PDFW_ENCODER_TYPE_MULTI_BYTE)
    n = PDFW_CMapEncoder_CodeLength(encoder, text, 4);
  if (bytes)
    *bytes = n;
  // A length of 0 is also what the caller receives, so a loop that advances by it must handle that
  // case itself.
  return n ? PDFW_Encoder_ToUcs4(encoder, text, n) : 0;
}

// The attributes are cast without a type check, so the encoder must be a CMap one. Without a
// lookup callback the result is CID 0, the undefined character.
PDFW_CID PDFW_CMapEncoder_ToCID(PDFW_Encoder encoder, PDFW_UCS4 ucs4) {
  auto attr = static_cast<PDFW_CMapEncoderAttr>(encoder->attr);
  return attr && attr->to_cid_fn ? attr->to_cid_fn(encoder, ucs4) : 0;
}
