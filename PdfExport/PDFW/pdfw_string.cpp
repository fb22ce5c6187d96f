/*
 * Stores a text as a heap object and writes it to a stream as a PDF string. A string without an
 * encoder goes out as escaped text, or as hexadecimal between angle brackets when an encryption
 * context is given. A string with an encoder is decoded byte by byte and goes out as hexadecimal
 * UTF-16BE behind a byte order mark, through a small buffer that must be flushed before the
 * closing bracket. The object owns its copy of the bytes, and its length leaves out the
 * terminating zero.
 */
#include "QV/PDFW/pdfw_objects.h"

#include "QV/PDFW/pdfw_encoder.h"
#include "QV/PDFW/pdfw_encrypt.h"
#include "QV/PDFW/pdfw_utf.h"
#include "QV/PDFW/pdfw_utils.h"

#include <cstring>

namespace {

// UTF-16 units collected before they are written as hexadecimal.
constexpr PDFW_UINT kUnitsPerFlush = 255;
// Written for a character the encoder cannot read and for a code point that
// has no UTF-16 form.
constexpr PDFW_UCS4 kReplacementChar = 0xFFFD;

// The class has no destructor that writes, so units still buffered are lost unless Flush is called
// after the last Add.
class Utf16Writer {
 public:
  Utf16Writer(PDFW_Stream stream, PDFW_Encrypt e) : stream_(stream), e_(e) {}

  PDFW_STATUS Add(PDFW_UINT16 unit) {
    // A full buffer is emptied before the new unit is stored, so the highest index used is 2 * 254
    // + 1 = 509, the last of the 510 bytes.
    if (count_ == kUnitsPerFlush) {
      const PDFW_STATUS ret = Flush();
      if (ret != PDFW_OK)
        return ret;
    }
    buf_[2 * count_] = static_cast<PDFW_BYTE>(unit >> 8);
    buf_[2 * count_ + 1] = static_cast<PDFW_BYTE>(unit);
    ++count_;
    return PDFW_OK;
  }

  PDFW_STATUS Flush() {
    if (count_ == 0)
      return PDFW_OK;
    const PDFW_STATUS ret = PDFW_Stream_WriteBinary(stream_, buf_, 2 * count_, e_, nullptr);
    count_ = 0;
    return ret;
  }

 private:
  PDFW_Stream stream_;
  PDFW_Encrypt e_;
  PDFW_BYTE buf_[2 * kUnitsPerFlush];
  PDFW_UINT count_ = 0;
};

PDFW_STATUS WriteUtf16(PDFW_String obj, PDFW_Stream stream, PDFW_Encrypt e) {
  // Reset once, ahead of the byte order mark; the batches that follow continue with the same
  // context.
  if (e)
    PDFW_Encrypt_Reset(e);
  PDFW_STATUS ret = PDFW_Stream_WriteChar(stream, '<');
  if (ret != PDFW_OK)
    return ret;
  static const PDFW_BYTE kByteOrderMark[] = {0xFE, 0xFF};
  ret = PDFW_Stream_WriteBinary(stream, kByteOrderMark, 2, e, nullptr);
  if (ret != PDFW_OK)
    return ret;

  Utf16Writer out(stream, e);
  PDFW_Encoder encoder = obj->encoder;
  PDFW_ParseText_Rec state;
  PDFW_Encoder_SetParseText(encoder, &state, obj->value, obj->len);
  PDFW_UINT16 pending_low = 0;
  for (PDFW_UINT i = 0; i < obj->len; ++i) {
    PDFW_UINT bytes = 0;
    const PDFW_ByteType type = PDFW_Encoder_ByteType(encoder, &state, &bytes);
    // A trailing byte starts no character; it just releases the low surrogate held back by the
    // lead byte.
    if (type == PDFW_BYTE_TYPE_TRIAL) {
      if (pending_low) {
        ret = out.Add(pending_low);
        pending_low = 0;
      }
    } else {
      if (pending_low) {
        ret = out.Add(pending_low);
        pending_low = 0;
        if (ret != PDFW_OK)
          return ret;
      }
      PDFW_UCS4 ucs4 = kReplacementChar;
      // A character said to run past the end is not decoded: with 5 bytes, a 2-byte lead at index
      // 4 has 1 byte left and becomes U+FFFD.
      if (type != PDFW_BYTE_TYPE_UNKNOWN && bytes > 0 && bytes <= obj->len - i)
        ucs4 = PDFW_Encoder_ToUcs4(encoder, obj->value + i, bytes);
      PDFW_BYTE utf16[4];
      PDFW_UINT n = PDFW_Ucs4ToUTF16BE(utf16, ucs4);
      if (n == 0)
        n = PDFW_Ucs4ToUTF16BE(utf16, kReplacementChar);
      // U+1F600 gives D8 3D DE 00: D83D is added here and DE00 is the low half.
      ret = out.Add(static_cast<PDFW_UINT16>(utf16[0] << 8 | utf16[1]));
      if (n == 4) {
        const auto low = static_cast<PDFW_UINT16>(utf16[2] << 8 | utf16[3]);
        // The low surrogate follows with the character's next byte; a
        // character of one byte has none, so it goes at once.
        if (bytes > 1 && ret == PDFW_OK)
          pending_low = low;
        else if (ret == PDFW_OK)
          ret = out.Add(low);
      }
    }
    if (ret != PDFW_OK)
      return ret;
  }
  if (pending_low) {
    ret = out.Add(pending_low);
    if (ret != PDFW_OK)
      return ret;
  }
  ret = out.Flush();
  if (ret != PDFW_OK)
    return ret;
  return PDFW_Stream_WriteChar(stream, '>');
}

}  // namespace

PDFW_String PDFW_String_New(PDFW_MMgr mmgr, const char* value, PDFW_Encoder encoder) {
  auto* obj = static_cast<PDFW_String>(PDFW_GetMem(mmgr, sizeof(_PDFW_String_Rec)));
  if (!obj)
    return nullptr;
  obj->header.obj_id = PDFW_OTYPE_NONE;
  obj->header.gen_no = 0;
  obj->header.obj_class = PDFW_OCLASS_STRING;
  obj->mmgr = mmgr;
  obj->error = mmgr->error;
  obj->encoder = encoder;
  // PDFW_String_SetValue frees a non-null value, so the field must be null before the first call.
  obj->value = nullptr;
  obj->len = 0;
  if (PDFW_String_SetValue(obj, value) != PDFW_OK) {
    PDFW_String_Free(obj);
    return nullptr;
  }
  return obj;
}

// The old value is released first: after a failure the object is left empty, and `value` must not
// point into the object's own buffer.
PDFW_STATUS PDFW_String_SetValue(PDFW_String obj, const char* value) {
  if (obj->value) {
    PDFW_FreeMem(obj->mmgr, obj->value);
    obj->value = nullptr;
    obj->len = 0;
  }
  // One above the maximum, so that a text that is too long measures as such instead of being cut
  // to a legal length.
  const PDFW_INT limit = static_cast<PDFW_INT>(PDFW_LIMIT_MAX_STRING_LEN) + 1;
  const PDFW_UINT len = obj->encoder ? PDFW_Encoder_StrLen(obj->encoder, value, limit)
                                     : static_cast<PDFW_UINT>(PDFW_StrLen(value, limit));
  if (len > PDFW_LIMIT_MAX_STRING_LEN)
    return PDFW_SetError(obj->error, PDFW_ERR_STRING_TOO_LONG, 0);
  auto* buf = static_cast<PDFW_BYTE*>(PDFW_GetMem(obj->mmgr, len + 1));
  if (!buf)
    return PDFW_Error_GetCode(obj->error);
  if (len)
    std::memcpy(buf, value, len);
  buf[len] = 0;
  obj->value = buf;
  obj->len = len;
  return PDFW_OK;
}

void PDFW_String_Free(PDFW_String obj) {
  if (!obj)
    return;
  PDFW_FreeMem(obj->mmgr, obj->value);
  PDFW_FreeMem(obj->mmgr, obj);
}

PDFW_STATUS PDFW_String_Write(PDFW_String obj, PDFW_Stream stream, PDFW_Encrypt e) {
  if (obj->encoder)
    return WriteUtf16(obj, stream, e);
  const char* text = reinterpret_cast<const char*>(obj->value);
  const auto len = static_cast<PDFW_UINT>(PDFW_StrLen(text, static_cast<PDFW_INT>(obj->len)));
  if (!e)
    return PDFW_Stream_WriteEscapeText2(stream, text, len);
  PDFW_Encrypt_Reset(e);
  PDFW_STATUS ret = PDFW_Stream_WriteChar(stream, '<');
  if (ret == PDFW_OK)
    ret = PDFW_Stream_WriteBinary(stream, obj->value, len, e, nullptr);
  if (ret == PDFW_OK)
    ret = PDFW_Stream_WriteChar(stream, '>');
  return ret;
}

// Orders by length before content, so "b" comes before "aa"; the order is consistent but not
// alphabetical.
PDFW_INT32 PDFW_String_Cmp(PDFW_String s1, PDFW_String s2) {
  if (s1->len < s2->len)
    return -1;
  if (s1->len > s2->len)
    return 1;
  return PDFW_MemCmp(s1->value, s2->value, s1->len);
}
