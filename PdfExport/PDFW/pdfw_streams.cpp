/*
 * Streams of bytes for writing and reading PDF data, over memory blocks, stdio files or a caller's
 * functions, behind one record of function pointers. The constructors set the pointers a kind
 * supports; a missing one makes the matching read, seek or write unavailable. The writers for
 * text, names, strings and hex all go through PDFW_Stream_Write, which alone adds to the byte
 * count. The copy functions pull from one stream and push into another, deflating first and
 * encrypting second when asked. Errors go to a record shared by the streams of one memory manager,
 * and several calls refuse to run while it holds one.
 */
#include "QV/PDFW/pdfw_streams.h"

#include "QV/PDFW/pdfw_consts.h"
#include "QV/PDFW/pdfw_encoder.h"
#include "QV/PDFW/pdfw_encrypt.h"
#include "QV/PDFW/pdfw_utils.h"

#include <QV/Logger/FileName.h>

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Text writers compose up to this many bytes before one write.
constexpr PDFW_UINT kTextBufSize = 256;
// A literal string's buffer is written out once it holds this many bytes, so
// that one more escaped byte (four characters) always fits.
constexpr PDFW_UINT kEscapeFlushAt = 253;
// Room for the deflate output of one 4096-byte chunk and zlib's overhead.
constexpr PDFW_UINT kDeflateBufSize = 4518;

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Names and literal strings share this test and differ only in how they spell the byte: '('
// becomes #28 in a name and \050 in a string. A change to the set alters both outputs.
bool NeedsEscape(PDFW_BYTE c) {
  if (c < 0x20 || c > 0x7E)
    return true;
  switch (c) {
    case '#': case '%': case '(': case ')': case '/': case '<':
    case '>': case '[': case '\\': case ']': case '{': case '}':
      return true;
    default:
      return false;
  }
}

// The record comes from the memory manager, so this also reports a failure raised through another
// stream of the same manager.
bool HasError(PDFW_Stream stream) {
  return PDFW_Error_GetCode(stream->error) != PDFW_OK;
}

// attr is untyped: a memory stream keeps its block record there, a file stream its FILE, a
// callback stream the caller's data. Nothing is checked here, so the caller must already know the
// kind.
PDFW_MemStreamAttr MemAttr(PDFW_Stream stream) {
  return static_cast<PDFW_MemStreamAttr>(stream->attr);
}

std::FILE* FileOf(PDFW_Stream stream) {
  return static_cast<std::FILE*>(stream->attr);
}

// Used length of block i of a memory stream: the last one counts w_pos.
PDFW_UINT BlockLen(PDFW_MemStreamAttr attr, PDFW_UINT i) {
  // With 4096-byte blocks and 5000 bytes written, block 0 gives 4096 and block 1 gives w_pos,
  // which is 904.
  return i + 1 == attr->buf->count ? attr->w_pos : attr->buf_siz;
}

PDFW_BYTE* BlockAt(PDFW_MemStreamAttr attr, PDFW_UINT i) {
  return static_cast<PDFW_BYTE*>(PDFW_List_ItemAt(attr->buf, i));
}

// Places the read position at byte `pos` (at most the data's size). The end
// of data that fills its last block exactly lies at that block's end.
void SetReadPos(PDFW_MemStreamAttr attr, PDFW_UINT pos) {
  const PDFW_UINT count = attr->buf->count;
  if (count == 0) {
    attr->r_ptr_idx = 0;
    attr->r_pos = 0;
    attr->r_ptr = nullptr;
    return;
  }
  // With 4096-byte blocks, position 5000 is block 1, offset 904. If two full blocks hold 8192
  // bytes, position 8192 computes block 2, which does not exist, so it becomes block 1, offset
  // 4096.
  PDFW_UINT idx = pos / attr->buf_siz;
  PDFW_UINT off = pos % attr->buf_siz;
  if (idx >= count) {
    idx = count - 1;
    off = attr->buf_siz;
  }
  attr->r_ptr_idx = idx;
  attr->r_pos = off;
  attr->r_ptr = BlockAt(attr, idx) + off;
}

void FreeBlocks(PDFW_Stream stream) {
  PDFW_MemStreamAttr attr = MemAttr(stream);
  // The list holds just the addresses of the blocks, so they are released before it is cleared.
  for (PDFW_UINT i = 0; i < attr->buf->count; ++i)
    PDFW_FreeMem(stream->mmgr, BlockAt(attr, i));
  PDFW_List_Clear(attr->buf);
  // A write position at the block's end means "no room left", which makes the next write allocate
  // a block instead of using the null w_ptr. stream->size is not reset here;
  // PDFW_MemStream_FreeData does that.
  attr->w_pos = attr->buf_siz;
  attr->w_ptr = nullptr;
  attr->r_ptr_idx = 0;
  attr->r_pos = 0;
  attr->r_ptr = nullptr;
}

// Returns a zeroed record, so function pointers the constructor leaves alone stay null and count
// as unsupported. On failure attr is not released: the constructor that made it must do so.
PDFW_Stream NewStream(PDFW_MMgr mmgr, PDFW_StreamType type, void* attr) {
  auto* stream = static_cast<PDFW_Stream>(PDFW_GetMem(mmgr, sizeof(_PDFW_Stream_Rec)));
  if (!stream)
    return nullptr;
  std::memset(stream, 0, sizeof(*stream));
  stream->sig_bytes = PDFW_STREAM_SIG_BYTES;
  stream->type = type;
  stream->mmgr = mmgr;
  stream->error = mmgr->error;
  stream->attr = attr;
  return stream;
}

// Ends a deflate stream on every way out of the compressed copy.
struct DeflateGuard {
  // Borrowed, so the z_stream must outlive the guard. Create the guard only once deflateInit has
  // succeeded.
  z_stream* z;
  ~DeflateGuard() { deflateEnd(z); }
};

PDFW_STATUS WriteDeflated(PDFW_Stream dst, const PDFW_BYTE* data, PDFW_UINT len, PDFW_Encrypt e,
                          PDFW_BYTE* ebuf) {
  // Encryption comes after compression, into ebuf, which must have room for len bytes. The deflate
  // output itself is left unchanged.
  if (e) {
    PDFW_Encrypt_CryptBuf(e, data, ebuf, len);
    data = ebuf;
  }
  return PDFW_Stream_Write(dst, data, len);
}

}  // namespace

// Generic operations.

PDFW_STATUS PDFW_Stream_Read(PDFW_Stream stream, PDFW_BYTE* ptr, PDFW_UINT* size) {
  if (!stream->read_fn)
    return PDFW_SetError(stream->error, PDFW_ERR_OPERATION_UNAVAILABLE, 0);
  return stream->read_fn(stream, ptr, size);
}

// Reads one line without its CR, LF or CRLF and ends it with a zero byte. *size is the buffer's
// room on entry and the line's length on return. The stream is read in chunks and then moved back
// over what belongs to the next line, which is why it must be able to seek.
// PDFW_STREAM_READLN_CONTINUE means the buffer filled before the line ended.
PDFW_STATUS PDFW_Stream_ReadLn(PDFW_Stream stream, char* s, PDFW_UINT* size) {
  if (!stream)
    return PDFW_ERR_PARAMETER_OUT_OF_RANGE;
  if (!s || !size || *size == 0)
    return PDFW_SetError(stream->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE, 0);
  if (!stream->read_fn || !stream->seek_fn)
    return PDFW_SetError(stream->error, PDFW_ERR_OPERATION_UNAVAILABLE, 0);

  const PDFW_UINT room = *size;
  PDFW_UINT copied = 0;
  PDFW_BYTE buf[PDFW_STREAM_BUF_SIZ];
  for (;;) {
    // One byte of room is kept for the terminating zero, so a buffer of size 1 yields an empty
    // string and reads nothing.
    if (room - copied < 2) {
      s[copied] = 0;
      *size = copied;
      return PDFW_STREAM_READLN_CONTINUE;
    }
    PDFW_UINT got = room - copied;
    if (got > PDFW_STREAM_BUF_SIZ)
      got = PDFW_STREAM_BUF_SIZ;
    const PDFW_STATUS ret = PDFW_Stream_Read(stream, buf, &got);
    // End of file is not a failure yet: the same call may have delivered the last bytes.
    if (ret != PDFW_OK && ret != PDFW_STREAM_EOF)
      return ret;

    for (PDFW_UINT i = 0; i < got; ++i) {
      const PDFW_BYTE c = buf[i];
      if (c == '\r' || c == '\n') {
        s[copied] = 0;
        *size = copied;
        PDFW_UINT consumed = i + 1;
        if (c == '\r') {
          if (consumed < got) {
            if (buf[consumed] == '\n')
              ++consumed;
          } else if (ret == PDFW_OK) {
            // The CR ends the chunk: its LF, if any, begins the next one.
            PDFW_BYTE next = 0;
            PDFW_UINT one = 1;
            const PDFW_STATUS r = PDFW_Stream_Read(stream, &next, &one);
            if (r != PDFW_OK && r != PDFW_STREAM_EOF)
              return r;
            if (one == 1 && next != '\n')
              return PDFW_Stream_Seek(stream, -1, PDFW_SEEK_CUR);
            return PDFW_OK;
          }
        }
        // Bytes after the line end go back to the stream. For "ab\r\ncd" read in one chunk of 6,
        // the CR is at 2, consumed is 4, and the seek of -2 makes the next call start at 'c'.
        if (consumed < got)
          return PDFW_Stream_Seek(stream, -static_cast<PDFW_INT>(got - consumed), PDFW_SEEK_CUR);
        return PDFW_OK;
      }
      // This follows the test for a line end, so a line that fills the buffer exactly still ends
      // normally. With room for 3 and "abc", 'a' and 'b' are stored and 'c' is given back for the
      // next call.
      if (room - copied < 2) {
        s[copied] = 0;
        *size = copied;
        const PDFW_STATUS r =
            PDFW_Stream_Seek(stream, -static_cast<PDFW_INT>(got - i), PDFW_SEEK_CUR);
        return r != PDFW_OK ? r : PDFW_STREAM_READLN_CONTINUE;
      }
      s[copied++] = static_cast<char>(c);
    }
    // A last line without a line end comes back together with PDFW_STREAM_EOF, so callers must use
    // the returned length before they stop.
    if (ret == PDFW_STREAM_EOF) {
      s[copied] = 0;
      *size = copied;
      return PDFW_STREAM_EOF;
    }
  }
}

PDFW_STATUS PDFW_Stream_Seek(PDFW_Stream stream, PDFW_INT pos, PDFW_WhenceMode mode) {
  if (HasError(stream))
    return PDFW_ERR_THIS_FUNC_WAS_SKIPPED;
  if (!stream->seek_fn)
    return PDFW_SetError(stream->error, PDFW_ERR_OPERATION_UNAVAILABLE, 0);
  return stream->seek_fn(stream, pos, mode);
}

// Failures come back as a status cast to the position type, so a caller that must tell them apart
// has to look at the error record.
PDFW_INT32 PDFW_Stream_Tell(PDFW_Stream stream) {
  if (HasError(stream))
    return static_cast<PDFW_INT32>(PDFW_ERR_THIS_FUNC_WAS_SKIPPED);
  if (!stream->tell_fn)
    return static_cast<PDFW_INT32>(
        PDFW_SetError(stream->error, PDFW_ERR_OPERATION_UNAVAILABLE, 0));
  return stream->tell_fn(stream);
}

// A stream that can be written answers from its own byte count, even while an error is set. Others
// ask size_fn, and there 0 can mean a failure as well as no data.
PDFW_UINT32 PDFW_Stream_Size(PDFW_Stream stream) {
  if (stream->write_fn)
    return stream->size;
  if (HasError(stream))
    return 0;
  if (!stream->size_fn) {
    PDFW_SetError(stream->error, PDFW_ERR_OPERATION_UNAVAILABLE, 0);
    return 0;
  }
  return stream->size_fn(stream);
}

PDFW_STATUS PDFW_Stream_Write(PDFW_Stream stream, const PDFW_BYTE* ptr, PDFW_UINT size) {
  if (!stream->write_fn)
    return PDFW_SetError(stream->error, PDFW_ERR_OPERATION_UNAVAILABLE, 0);
  // The byte count must stay exact: offsets of a saved file are taken from it.
  if (size > 0xFFFFFFFFu - stream->size)
    return PDFW_SetError(stream->error, PDFW_ERR_OUTPUT_TOO_LARGE, 0);
  const PDFW_STATUS ret = stream->write_fn(stream, ptr, size);
  // The count grows only after write_fn reports success, so a refused write does not shift the
  // offsets taken from it.
  if (ret != PDFW_OK)
    return ret;
  stream->size += size;
  return PDFW_OK;
}

PDFW_STATUS PDFW_Stream_WriteChar(PDFW_Stream stream, char value) {
  return PDFW_Stream_Write(stream, reinterpret_cast<const PDFW_BYTE*>(&value), 1);
}

PDFW_STATUS PDFW_Stream_WriteUChar(PDFW_Stream stream, PDFW_BYTE value) {
  return PDFW_Stream_Write(stream, &value, 1);
}

PDFW_STATUS PDFW_Stream_WriteStr(PDFW_Stream stream, const char* value) {
  const PDFW_INT len = PDFW_StrLen(value, -1);
  return PDFW_Stream_Write(stream, reinterpret_cast<const PDFW_BYTE*>(value),
                           static_cast<PDFW_UINT>(len));
}

PDFW_STATUS PDFW_Stream_WriteInt(PDFW_Stream stream, PDFW_INT value) {
  // The longest value, -2147483648, takes 11 characters, which with the terminating zero fills the
  // 12 bytes.
  char buf[12];
  PDFW_IToA(buf, value, buf + sizeof(buf) - 1);
  return PDFW_Stream_WriteStr(stream, buf);
}

PDFW_STATUS PDFW_Stream_WriteUInt(PDFW_Stream stream, PDFW_UINT value) {
  return PDFW_Stream_WriteInt(stream, static_cast<PDFW_INT>(value));
}

PDFW_STATUS PDFW_Stream_WriteReal(PDFW_Stream stream, PDFW_REAL value) {
  char buf[16];
  // The returned end pointer gives the length, so the text need not be measured again.
  char* end = PDFW_FToA(buf, value, buf + sizeof(buf) - 1);
  return PDFW_Stream_Write(stream, reinterpret_cast<const PDFW_BYTE*>(buf),
                           static_cast<PDFW_UINT>(end - buf));
}

PDFW_STATUS PDFW_Stream_WriteEscapeName(PDFW_Stream stream, const char* value) {
  // Worst case: each byte becomes three characters, plus the leading slash. No terminating zero is
  // stored, since the length is passed to the write.
  char buf[PDFW_LIMIT_MAX_NAME_LEN * 3 + 1];
  char* p = buf;
  *p++ = '/';
  // Bytes past PDFW_LIMIT_MAX_NAME_LEN are dropped, and a null value writes just the slash. "A#B"
  // comes out as /A#23B.
  for (PDFW_UINT i = 0; value && i < PDFW_LIMIT_MAX_NAME_LEN && value[i]; ++i) {
    // Plain char may be signed; without the cast a byte such as 0xE9 could turn negative and index
    // outside kHexDigits.
    const auto c = static_cast<PDFW_BYTE>(value[i]);
    if (NeedsEscape(c)) {
      *p++ = '#';
      *p++ = kHexDigits[c >> 4];
      *p++ = kHexDigits[c & 0x0F];
    } else {
      *p++ = static_cast<char>(c);
    }
  }
  return PDFW_Stream_Write(stream, reinterpret_cast<const PDFW_BYTE*>(buf),
                           static_cast<PDFW_UINT>(p - buf));
}

PDFW_STATUS PDFW_Stream_WriteEscapeText(PDFW_Stream stream, const char* text) {
  if (!text)
    return PDFW_Stream_WriteStr(stream, "()");
  const PDFW_INT len = PDFW_StrLen(text, static_cast<PDFW_INT>(PDFW_LIMIT_MAX_STRING_LEN));
  return PDFW_Stream_WriteEscapeText2(stream, text, static_cast<PDFW_UINT>(len));
}

// Takes the length from the caller, so zero bytes inside the text are kept and written as \000.
// The parentheses are part of the output, and longer text leaves in several writes.
PDFW_STATUS PDFW_Stream_WriteEscapeText2(PDFW_Stream stream, const char* text, PDFW_UINT len) {
  if (!text || len == 0)
    return PDFW_Stream_WriteStr(stream, "()");
  char buf[kTextBufSize];
  PDFW_UINT idx = 0;
  buf[idx++] = '(';
  for (PDFW_UINT i = 0; i < len; ++i) {
    const auto c = static_cast<PDFW_BYTE>(text[i]);
    if (NeedsEscape(c)) {
      buf[idx++] = '\\';
      // Three octal digits, always padded: 0xE9 gives 3, 5 and 1, hence \351. The fixed width
      // keeps a digit that follows in the text from being read as part of the escape.
      buf[idx++] = static_cast<char>('0' + (c >> 6));
      buf[idx++] = static_cast<char>('0' + ((c >> 3) & 7));
      buf[idx++] = static_cast<char>('0' + (c & 7));
    } else {
      buf[idx++] = static_cast<char>(c);
    }
    // Below this mark idx is at most 252, so a four-character escape ends at 256 at the latest,
    // and the closing parenthesis also has room after the loop.
    if (idx >= kEscapeFlushAt) {
      const PDFW_STATUS ret = PDFW_Stream_Write(stream, reinterpret_cast<PDFW_BYTE*>(buf), idx);
      if (ret != PDFW_OK)
        return ret;
      idx = 0;
    }
  }
  buf[idx++] = ')';
  return PDFW_Stream_Write(stream, reinterpret_cast<PDFW_BYTE*>(buf), idx);
}

// Writes bytes as bare hex digits, without enclosing brackets. With an encryptor the bytes are
// encrypted first and the encoder is not consulted; otherwise a multi-byte encoder turns the text
// into two-byte CIDs, high byte first; in the remaining case the data goes out as it is.
PDFW_STATUS PDFW_Stream_WriteBinary(PDFW_Stream stream, const PDFW_BYTE* data, PDFW_UINT len,
                                    PDFW_Encrypt e, PDFW_Encoder encoder) {
  PDFW_BYTE local[kTextBufSize];
  PDFW_BYTE* allocated = nullptr;
  const PDFW_BYTE* bytes = data;
  PDFW_UINT count = len;

  if (e) {
    PDFW_BYTE* out = local;
    // Short data uses the stack buffer; only longer data needs an allocation, which allocated
    // remembers for release at the end.
    if (len > sizeof(local)) {
      allocated = static_cast<PDFW_BYTE*>(PDFW_GetMem(stream->mmgr, len));
      if (!allocated)
        return PDFW_Error_GetCode(stream->error);
      out = allocated;
    }
    PDFW_Encrypt_CryptBuf(e, data, out, len);
    bytes = out;
  } else if (encoder && encoder->type == PDFW_ENCODER_TYPE_MULTI_BYTE) {
    // Keeps 2 * len within 32 bits. A wrapped product would pass the size test below and overrun
    // the buffer.
    if (len > 0x7FFFFFFFu)
      return PDFW_SetError(stream->error, PDFW_ERR_NO_MEMORY, 0);
    PDFW_BYTE* out = local;
    // In the worst case each input byte is a character of its own and yields two output bytes.
    if (2 * len > sizeof(local)) {
      allocated = static_cast<PDFW_BYTE*>(PDFW_GetMem(stream->mmgr, 2 * len));
      if (!allocated)
        return PDFW_Error_GetCode(stream->error);
      out = allocated;
    }
    PDFW_ParseText_Rec state;
    PDFW_Encoder_SetParseText(encoder, &state, data, len);
    count = 0;
    for (PDFW_UINT i = 0; i < len; ++i) {
      PDFW_UINT char_bytes = 0;
      const PDFW_ByteType type = PDFW_Encoder_ByteType(encoder, &state, &char_bytes);
      // Trail bytes were already consumed with their lead byte, which passed the whole character
      // to PDFW_Encoder_ToUcs4.
      if (type == PDFW_BYTE_TYPE_TRIAL)
        continue;
      // A byte outside the code space, or a character cut off by the end of
      // the text, shows CID 0.
      PDFW_CID cid = 0;
      if (type != PDFW_BYTE_TYPE_UNKNOWN && char_bytes > 0 && char_bytes <= len - i)
        cid = PDFW_CMapEncoder_ToCID(encoder, PDFW_Encoder_ToUcs4(encoder, data + i, char_bytes));
      // CID 0x1234 is stored as 0x12, 0x34 and ends up as the digits 1234.
      out[count++] = static_cast<PDFW_BYTE>(cid >> 8);
      out[count++] = static_cast<PDFW_BYTE>(cid);
    }
    bytes = out;
  }

  char hex[kTextBufSize];
  PDFW_UINT idx = 0;
  PDFW_STATUS ret = PDFW_OK;
  for (PDFW_UINT i = 0; i < count && ret == PDFW_OK; ++i) {
    hex[idx++] = kHexDigits[bytes[i] >> 4];
    hex[idx++] = kHexDigits[bytes[i] & 0x0F];
    // Digits come in pairs and the buffer size is even, so idx meets it exactly after 128 bytes.
    if (idx == sizeof(hex)) {
      ret = PDFW_Stream_Write(stream, reinterpret_cast<PDFW_BYTE*>(hex), idx);
      idx = 0;
    }
  }
  if (ret == PDFW_OK && idx > 0)
    ret = PDFW_Stream_Write(stream, reinterpret_cast<PDFW_BYTE*>(hex), idx);
  // The loop above stops on a failed write instead of returning, so that this release is reached
  // either way.
  PDFW_FreeMem(stream->mmgr, allocated);
  return ret;
}

PDFW_STATUS PDFW_Stream_WriteToStream(PDFW_Stream src, PDFW_Stream dst, PDFW_UINT filter,
                                      PDFW_Encrypt e) {
  // Reported through src, because dst may be null.
  if (!dst || !dst->write_fn)
    return PDFW_SetError(src->error, PDFW_ERR_INVALID_OBJECT, 0);
  if (HasError(src) || HasError(dst))
    return PDFW_ERR_THIS_FUNC_WAS_SKIPPED;
  // An empty source writes nothing at all, not even the header and trailer of a deflate stream.
  if (PDFW_Stream_Size(src) == 0)
    return PDFW_OK;
  if (filter & PDFW_STREAM_FILTER_FLATE_DECODE)
    return PDFW_Stream_WriteToStreamWithDeflate(src, dst, e);

  // The whole source is copied wherever its read position was, and that position is left at the
  // end.
  PDFW_STATUS ret = PDFW_Stream_Seek(src, 0, PDFW_SEEK_SET);
  if (ret != PDFW_OK)
    return ret;
  PDFW_BYTE buf[PDFW_STREAM_BUF_SIZ];
  PDFW_BYTE ebuf[PDFW_STREAM_BUF_SIZ];
  for (;;) {
    PDFW_UINT n = sizeof(buf);
    ret = PDFW_Stream_Read(src, buf, &n);
    if (ret != PDFW_OK && ret != PDFW_STREAM_EOF)
      return ret;
    // The final read may bring no bytes: a memory stream whose data fills a chunk exactly returns
    // PDFW_OK for it, and end of file with n = 0 only on the next call.
    if (n > 0) {
      const PDFW_BYTE* out = buf;
      if (e) {
        PDFW_Encrypt_CryptBuf(e, buf, ebuf, n);
        out = ebuf;
      }
      const PDFW_STATUS w = PDFW_Stream_Write(dst, out, n);
      if (w != PDFW_OK)
        return w;
    }
    if (ret == PDFW_STREAM_EOF)
      return PDFW_OK;
  }
}

// Compresses all of src into dst through fixed buffers, encrypting the compressed bytes when e is
// given. Failures of deflate or of the destination are recorded on src as PDFW_ERR_ZLIB, with the
// underlying status as detail.
PDFW_STATUS PDFW_Stream_WriteToStreamWithDeflate(PDFW_Stream src, PDFW_Stream dst,
                                                 PDFW_Encrypt e) {
  PDFW_STATUS ret = PDFW_Stream_Seek(src, 0, PDFW_SEEK_SET);
  if (ret != PDFW_OK)
    return ret;

  z_stream z{};
  int zret = deflateInit(&z, Z_DEFAULT_COMPRESSION);
  if (zret != Z_OK)
    return PDFW_SetError(src->error, PDFW_ERR_ZLIB, static_cast<PDFW_STATUS>(zret));
  DeflateGuard guard{&z};

  PDFW_BYTE in[PDFW_STREAM_BUF_SIZ];
  PDFW_BYTE out[kDeflateBufSize];
  PDFW_BYTE ebuf[kDeflateBufSize];
  z.next_out = out;
  z.avail_out = sizeof(out);

  for (bool end = false; !end;) {
    PDFW_UINT n = sizeof(in);
    ret = PDFW_Stream_Read(src, in, &n);
    if (ret != PDFW_OK && ret != PDFW_STREAM_EOF)
      return ret;
    end = ret == PDFW_STREAM_EOF;
    z.next_in = in;
    z.avail_in = n;
    // One chunk can fill the output more than once, so deflate runs until it has taken all the
    // input. Output that does not fill the buffer stays there for the next chunk.
    while (z.avail_in > 0) {
      zret = deflate(&z, Z_NO_FLUSH);
      if (zret != Z_OK)
        return PDFW_SetError(src->error, PDFW_ERR_ZLIB, static_cast<PDFW_STATUS>(zret));
      if (z.avail_out == 0) {
        const PDFW_STATUS w = WriteDeflated(dst, out, sizeof(out), e, ebuf);
        if (w != PDFW_OK)
          return PDFW_SetError(src->error, PDFW_ERR_ZLIB, w);
        // Resetting the buffer at once means each deflate call, including the first finishing one,
        // starts with output space.
        z.next_out = out;
        z.avail_out = sizeof(out);
      }
    }
  }

  // Z_FINISH flushes what zlib still holds. Z_OK means that more output is waiting, so the buffer
  // is written, emptied and offered again until Z_STREAM_END.
  for (;;) {
    zret = deflate(&z, Z_FINISH);
    if (zret != Z_OK && zret != Z_STREAM_END)
      return PDFW_SetError(src->error, PDFW_ERR_ZLIB, static_cast<PDFW_STATUS>(zret));
    const PDFW_UINT produced = static_cast<PDFW_UINT>(sizeof(out) - z.avail_out);
    if (produced > 0) {
      const PDFW_STATUS w = WriteDeflated(dst, out, produced, e, ebuf);
      if (w != PDFW_OK)
        return PDFW_SetError(src->error, PDFW_ERR_ZLIB, w);
    }
    z.next_out = out;
    z.avail_out = sizeof(out);
    if (zret == Z_STREAM_END)
      return PDFW_OK;
  }
}

void PDFW_Stream_Free(PDFW_Stream stream) {
  if (!stream)
    return;
  // Runs before the record is released, because it still needs attr, mmgr and error. Callback
  // streams have no free_fn, so their data remains the caller's.
  if (stream->free_fn)
    stream->free_fn(stream);
  stream->sig_bytes = 0;
  PDFW_FreeMem(stream->mmgr, stream);
}

PDFW_BOOL PDFW_Stream_Validate(PDFW_Stream stream) {
  return stream && stream->sig_bytes == PDFW_STREAM_SIG_BYTES;
}

// Memory streams.

PDFW_Stream PDFW_MemStream_New(PDFW_MMgr mmgr, PDFW_UINT buf_siz) {
  if (!mmgr)
    return nullptr;
  auto attr = static_cast<PDFW_MemStreamAttr>(PDFW_GetMem(mmgr, sizeof(_PDFW_MemStreamAttr_Rec)));
  if (!attr)
    return nullptr;
  std::memset(attr, 0, sizeof(*attr));
  attr->buf = PDFW_List_New(mmgr, PDFW_DEF_ITEMS_PER_BLOCK);
  if (!attr->buf) {
    PDFW_FreeMem(mmgr, attr);
    return nullptr;
  }
  // A block size of 0 selects the default. It must not stay 0, since positions are divided by it.
  attr->buf_siz = buf_siz ? buf_siz : PDFW_STREAM_BUF_SIZ;
  attr->w_pos = attr->buf_siz;

  PDFW_Stream stream = NewStream(mmgr, PDFW_STREAM_MEMORY, attr);
  // The stream does not own attr until it exists, so both earlier allocations are undone here.
  if (!stream) {
    PDFW_List_Free(attr->buf);
    PDFW_FreeMem(mmgr, attr);
    return nullptr;
  }
  stream->write_fn = PDFW_MemStream_WriteFunc;
  stream->read_fn = PDFW_MemStream_ReadFunc;
  stream->seek_fn = PDFW_MemStream_SeekFunc;
  stream->tell_fn = PDFW_MemStream_TellFunc;
  stream->size_fn = PDFW_MemStream_SizeFunc;
  stream->free_fn = PDFW_MemStream_FreeFunc;
  return stream;
}

// Gives direct access to one block, which stays owned by the stream and is gone once its data is
// freed. length may be null; for the last block it gives the part in use, not the block size.
PDFW_BYTE* PDFW_MemStream_GetBufPtr(PDFW_Stream stream, PDFW_UINT index, PDFW_UINT* length) {
  if (stream->type != PDFW_STREAM_MEMORY) {
    PDFW_SetError(stream->error, PDFW_ERR_INVALID_OBJECT, 0);
    return nullptr;
  }
  PDFW_MemStreamAttr attr = MemAttr(stream);
  if (index >= attr->buf->count) {
    PDFW_SetError(stream->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE, 0);
    return nullptr;
  }
  if (length)
    *length = BlockLen(attr, index);
  return BlockAt(attr, index);
}

PDFW_UINT PDFW_MemStream_GetBufSize(PDFW_Stream stream) {
  if (!stream || stream->type != PDFW_STREAM_MEMORY)
    return 0;
  return MemAttr(stream)->buf_siz;
}

PDFW_UINT PDFW_MemStream_GetBufCount(PDFW_Stream stream) {
  if (!stream || stream->type != PDFW_STREAM_MEMORY)
    return 0;
  return MemAttr(stream)->buf->count;
}

// Empties the stream but keeps it usable: the next write starts again with a first block at
// position 0.
void PDFW_MemStream_FreeData(PDFW_Stream stream) {
  if (!stream || stream->type != PDFW_STREAM_MEMORY)
    return;
  FreeBlocks(stream);
  stream->size = 0;
}

// Overwrites data from the read position on and appends what reaches past the end. With 10 bytes
// stored, position 8 and 5 bytes given, 2 are replaced and 3 appended, so the size becomes 13. The
// read position ends up just after the bytes written.
PDFW_STATUS PDFW_MemStream_Rewrite(PDFW_Stream stream, const PDFW_BYTE* buf, PDFW_UINT size) {
  if (stream->type != PDFW_STREAM_MEMORY)
    return PDFW_SetError(stream->error, PDFW_ERR_INVALID_OBJECT, 0);
  PDFW_MemStreamAttr attr = MemAttr(stream);
  const PDFW_UINT pos = static_cast<PDFW_UINT>(PDFW_MemStream_TellFunc(stream));
  const PDFW_UINT inside = pos < stream->size ? stream->size - pos : 0;
  const PDFW_UINT over = size < inside ? size : inside;

  PDFW_UINT idx = attr->r_ptr_idx;
  PDFW_UINT off = attr->r_pos;
  for (PDFW_UINT done = 0; done < over;) {
    // A read position may rest at the end of a full block, so the step to the next block happens
    // before the copy.
    if (off == attr->buf_siz) {
      ++idx;
      off = 0;
    }
    PDFW_UINT n = BlockLen(attr, idx) - off;
    if (n > over - done)
      n = over - done;
    std::memcpy(BlockAt(attr, idx) + off, buf + done, n);
    done += n;
    off += n;
  }
  // Bytes beyond the written data are appended as data of the stream.
  if (size > over) {
    // Goes through the generic write so that stream->size grows with the data; the replaced bytes
    // must not be counted again.
    const PDFW_STATUS ret = PDFW_Stream_Write(stream, buf + over, size - over);
    if (ret != PDFW_OK)
      return ret;
    SetReadPos(attr, stream->size);
    return PDFW_OK;
  }
  SetReadPos(attr, pos + over);
  return PDFW_OK;
}

// Stores as much as fits in the last block, after adding a new one if that is full, and advances
// *ptr and *count past it. It does not touch stream->size, which PDFW_Stream_Write updates.
PDFW_STATUS PDFW_MemStream_InWrite(PDFW_Stream stream, const PDFW_BYTE** ptr, PDFW_UINT* count) {
  PDFW_MemStreamAttr attr = MemAttr(stream);
  if (attr->w_pos == attr->buf_siz) {
    auto* block = static_cast<PDFW_BYTE*>(PDFW_GetMem(stream->mmgr, attr->buf_siz));
    if (!block)
      return PDFW_Error_GetCode(stream->error);
    const PDFW_STATUS ret = PDFW_List_Add(attr->buf, block);
    // The list did not take the block, so nothing else would release it.
    if (ret != PDFW_OK) {
      PDFW_FreeMem(stream->mmgr, block);
      return ret;
    }
    attr->w_ptr = block;
    attr->w_pos = 0;
    // The read pointer was null while there were no blocks; the first one gives it a target.
    if (attr->buf->count == 1)
      attr->r_ptr = block;
  }
  PDFW_UINT n = attr->buf_siz - attr->w_pos;
  if (n > *count)
    n = *count;
  std::memcpy(attr->w_ptr, *ptr, n);
  attr->w_ptr += n;
  attr->w_pos += n;
  *ptr += n;
  *count -= n;
  return PDFW_OK;
}

PDFW_STATUS PDFW_MemStream_WriteFunc(PDFW_Stream stream, const PDFW_BYTE* ptr, PDFW_UINT siz) {
  if (HasError(stream))
    return PDFW_ERR_THIS_FUNC_WAS_SKIPPED;
  // Each round stores at least one byte, so the loop ends. With 4096-byte blocks, 5000 bytes into
  // an empty stream go as 4096 and then 904.
  while (siz > 0) {
    const PDFW_STATUS ret = PDFW_MemStream_InWrite(stream, &ptr, &siz);
    if (ret != PDFW_OK)
      return ret;
  }
  return PDFW_OK;
}

PDFW_STATUS PDFW_MemStream_ReadFunc(PDFW_Stream stream, PDFW_BYTE* buf, PDFW_UINT* size) {
  PDFW_MemStreamAttr attr = MemAttr(stream);
  const PDFW_UINT want = *size;
  PDFW_UINT got = 0;
  while (got < want && attr->r_ptr_idx < attr->buf->count) {
    const PDFW_UINT len = BlockLen(attr, attr->r_ptr_idx);
    // At the end of a block, reading moves on if there is another one. In the last block the
    // position stays put, so data appended later can be read from there.
    if (attr->r_pos >= len) {
      if (attr->r_ptr_idx + 1 >= attr->buf->count)
        break;
      ++attr->r_ptr_idx;
      attr->r_pos = 0;
      continue;
    }
    PDFW_UINT n = len - attr->r_pos;
    if (n > want - got)
      n = want - got;
    std::memcpy(buf + got, BlockAt(attr, attr->r_ptr_idx) + attr->r_pos, n);
    attr->r_pos += n;
    got += n;
  }
  if (attr->buf->count > 0)
    attr->r_ptr = BlockAt(attr, attr->r_ptr_idx) + attr->r_pos;
  *size = got;
  // End of file is reported only for a short read. Reading exactly up to the end returns PDFW_OK.
  return got < want ? PDFW_STREAM_EOF : PDFW_OK;
}

// Moves the read position only; writes still go to the end. PDFW_SEEK_END counts back from the
// end: size 100 and pos 10 give byte 90.
PDFW_STATUS PDFW_MemStream_SeekFunc(PDFW_Stream stream, PDFW_INT pos, PDFW_WhenceMode mode) {
  PDFW_MemStreamAttr attr = MemAttr(stream);
  // The wider type keeps the sum of position and offset from overflowing before the range test.
  long long target = pos;
  if (mode == PDFW_SEEK_CUR)
    target += PDFW_MemStream_TellFunc(stream);
  else if (mode == PDFW_SEEK_END)
    target = static_cast<long long>(stream->size) - pos;
  // The position just after the last byte is allowed. Anything beyond it sets an error on the
  // record, which makes later seeks be skipped.
  if (target < 0 || target > static_cast<long long>(stream->size))
    return PDFW_SetError(stream->error, PDFW_STREAM_EOF, 0);
  if (stream->size == 0)
    return PDFW_OK;
  const auto p = static_cast<PDFW_UINT>(target);
  // Checks that a block exists for the target. With two full 4096-byte blocks, 8192 gives block 2,
  // equal to the count, and is accepted only because it is the end of the data.
  if (p / attr->buf_siz > attr->buf->count ||
      (p / attr->buf_siz == attr->buf->count && p != stream->size))
    return PDFW_SetError(stream->error, PDFW_ERR_INVALID_OBJECT, 0);
  SetReadPos(attr, p);
  return PDFW_OK;
}

PDFW_INT32 PDFW_MemStream_TellFunc(PDFW_Stream stream) {
  PDFW_MemStreamAttr attr = MemAttr(stream);
  // The end of one block and the start of the next give the same number: block 0, offset 4096 and
  // block 1, offset 0 are both 4096.
  return static_cast<PDFW_INT32>(attr->r_ptr_idx * attr->buf_siz + attr->r_pos);
}

PDFW_UINT32 PDFW_MemStream_SizeFunc(PDFW_Stream stream) {
  return stream->size;
}

void PDFW_MemStream_FreeFunc(PDFW_Stream stream) {
  PDFW_MemStreamAttr attr = MemAttr(stream);
  if (!attr)
    return;
  FreeBlocks(stream);
  PDFW_List_Free(attr->buf);
  PDFW_FreeMem(stream->mmgr, attr);
  stream->attr = nullptr;
}

// File streams.

std::FILE* _wfopen(const wchar_t* wpath, const wchar_t* wmode) {
  // Each failure leaves a reason in errno, which PDFW_FileWriter_NewU stores as the error detail.
  if (!wpath || !wmode) {
    errno = EINVAL;
    return nullptr;
  }
  // The file system's bytes whatever the locale, which Tarven's numbers
  // keep as they are.
  std::string path;
  std::string mode;
  if (!QVFileName::toBytes(wpath, path) || !QVFileName::toBytes(wmode, mode)) {
    errno = EILSEQ;
    return nullptr;
  }
  return std::fopen(path.c_str(), mode.c_str());
}

// Opens an existing file for reading. write_fn stays null, so PDFW_Stream_Size measures the file
// instead of using the byte count.
PDFW_Stream PDFW_FileReader_New(PDFW_MMgr mmgr, const char* fname) {
  std::FILE* fp = fname ? std::fopen(fname, "rb") : nullptr;
  if (!fp) {
    PDFW_SetError(mmgr->error, PDFW_ERR_FILE_OPEN, fname ? static_cast<PDFW_STATUS>(errno) : 0);
    return nullptr;
  }
  PDFW_Stream stream = NewStream(mmgr, PDFW_STREAM_FILE, fp);
  if (!stream) {
    std::fclose(fp);
    return nullptr;
  }
  stream->read_fn = PDFW_FileReader_ReadFunc;
  stream->seek_fn = PDFW_FileReader_SeekFunc;
  stream->tell_fn = PDFW_FileStream_TellFunc;
  stream->size_fn = PDFW_FileStream_SizeFunc;
  stream->free_fn = PDFW_FileStream_FreeFunc;
  return stream;
}

namespace {

// The writing stream on a file open for writing; the file goes with it.
PDFW_Stream FileWriterOn(PDFW_MMgr mmgr, std::FILE* fp) {
  PDFW_Stream stream = NewStream(mmgr, PDFW_STREAM_FILE, fp);
  if (!stream) {
    std::fclose(fp);
    return nullptr;
  }
  // No size_fn is needed, since PDFW_Stream_Size answers from the byte count of a stream that can
  // write. Without read_fn and seek_fn, output is strictly sequential.
  stream->write_fn = PDFW_FileWriter_WriteFunc;
  stream->tell_fn = PDFW_FileStream_TellFunc;
  stream->free_fn = PDFW_FileStream_FreeFunc;
  return stream;
}

}  // namespace

PDFW_Stream PDFW_FileWriter_NewU(PDFW_MMgr mmgr, const wchar_t* fname) {
  std::FILE* fp = _wfopen(fname, L"wb");
  if (!fp) {
    PDFW_SetError(mmgr->error, PDFW_ERR_FILE_OPEN, static_cast<PDFW_STATUS>(errno));
    return nullptr;
  }
  return FileWriterOn(mmgr, fp);
}

PDFW_Stream PDFW_FileWriter_NewFd(PDFW_MMgr mmgr, int descriptor) {
  // The stream works on a duplicate, so freeing it closes the copy and leaves the caller's
  // descriptor open. Both share one file offset, and writing starts where that stands.
  const int copy = descriptor >= 0 ? ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0) : -1;
  std::FILE* fp = copy >= 0 ? ::fdopen(copy, "wb") : nullptr;
  if (!fp) {
    // Saved before close, which may change errno.
    const int error = descriptor >= 0 ? errno : EBADF;
    if (copy >= 0)
      ::close(copy);
    PDFW_SetError(mmgr->error, PDFW_ERR_FILE_OPEN, static_cast<PDFW_STATUS>(error));
    return nullptr;
  }
  return FileWriterOn(mmgr, fp);
}

// Fills ptr with up to *siz bytes. A short read at the end of the file returns PDFW_STREAM_EOF and
// sets *siz to the bytes obtained; on a read error *siz keeps the requested size, so it must not
// be taken as a count.
PDFW_STATUS PDFW_FileReader_ReadFunc(PDFW_Stream stream, PDFW_BYTE* ptr, PDFW_UINT* siz) {
  std::FILE* fp = FileOf(stream);
  // After a short read at the end of the file, the rest of the buffer is zero instead of old
  // content.
  std::memset(ptr, 0, *siz);
  const size_t n = std::fread(ptr, 1, *siz, fp);
  if (n != *siz) {
    if (std::feof(fp)) {
      *siz = static_cast<PDFW_UINT>(n);
      return PDFW_STREAM_EOF;
    }
    return PDFW_SetError(stream->error, PDFW_ERR_FILE_IO, static_cast<PDFW_STATUS>(std::ferror(fp)));
  }
  return PDFW_OK;
}

PDFW_STATUS PDFW_FileReader_SeekFunc(PDFW_Stream stream, PDFW_INT pos, PDFW_WhenceMode mode) {
  std::FILE* fp = FileOf(stream);
  const int whence = mode == PDFW_SEEK_CUR ? SEEK_CUR : mode == PDFW_SEEK_END ? SEEK_END : SEEK_SET;
  if (std::fseek(fp, pos, whence) != 0)
    return PDFW_SetError(stream->error, PDFW_ERR_FILE_IO, static_cast<PDFW_STATUS>(std::ferror(fp)));
  return PDFW_OK;
}

PDFW_INT32 PDFW_FileStream_TellFunc(PDFW_Stream stream) {
  std::FILE* fp = FileOf(stream);
  const long pos = std::ftell(fp);
  if (pos < 0)
    return static_cast<PDFW_INT32>(PDFW_SetError(stream->error, PDFW_ERR_FILE_IO,
                                                 static_cast<PDFW_STATUS>(std::ferror(fp))));
  return static_cast<PDFW_INT32>(pos);
}

// Measures by going to the end and coming back, so a reader's position is unchanged on success.
PDFW_UINT32 PDFW_FileStream_SizeFunc(PDFW_Stream stream) {
  std::FILE* fp = FileOf(stream);
  const long pos = std::ftell(fp);
  long size = -1;
  if (pos >= 0 && std::fseek(fp, 0, SEEK_END) == 0) {
    size = std::ftell(fp);
    // Failing to return counts as an error even though the size is known, because later reads
    // would start at the wrong place.
    if (std::fseek(fp, pos, SEEK_SET) != 0)
      size = -1;
  }
  if (size < 0) {
    PDFW_SetError(stream->error, PDFW_ERR_FILE_IO, static_cast<PDFW_STATUS>(std::ferror(fp)));
    return 0;
  }
  return static_cast<PDFW_UINT32>(size);
}

// The error goes to the manager's record, which outlives the stream, so a caller can still check
// it after PDFW_Stream_Free. An earlier error is kept and not replaced.
void PDFW_FileStream_FreeFunc(PDFW_Stream stream) {
  std::FILE* fp = FileOf(stream);
  if (!fp)
    return;
  // Buffered bytes reach the file only now: a failure here (a full disk) is
  // a failed write and must not pass as a saved file.
  if (std::fclose(fp) != 0 && stream->write_fn && !HasError(stream))
    PDFW_SetError(stream->error, PDFW_ERR_FILE_IO, static_cast<PDFW_STATUS>(errno));
  stream->attr = nullptr;
}

PDFW_STATUS PDFW_FileWriter_WriteFunc(PDFW_Stream stream, const PDFW_BYTE* ptr, PDFW_UINT siz) {
  std::FILE* fp = FileOf(stream);
  if (std::fwrite(ptr, 1, siz, fp) != siz)
    return PDFW_SetError(stream->error, PDFW_ERR_FILE_IO, static_cast<PDFW_STATUS>(std::ferror(fp)));
  return PDFW_OK;
}

// Callback streams.

PDFW_Stream PDFW_CallbackReader_New(PDFW_MMgr mmgr, PDFW_Stream_Read_Func read_fn,
                                    PDFW_Stream_Seek_Func seek_fn, PDFW_Stream_Tell_Func tell_fn,
                                    PDFW_Stream_Size_Func size_fn, void* data) {
  if (!mmgr)
    return nullptr;
  // data travels in attr, where the caller's functions can find it through the stream they are
  // given. A null function is accepted and makes that operation unavailable.
  PDFW_Stream stream = NewStream(mmgr, PDFW_STREAM_CALLBACK, data);
  if (!stream)
    return nullptr;
  stream->read_fn = read_fn;
  stream->seek_fn = seek_fn;
  stream->tell_fn = tell_fn;
  stream->size_fn = size_fn;
  return stream;
}

PDFW_Stream PDFW_CallbackWriter_New(PDFW_MMgr mmgr, PDFW_Stream_Write_Func write_fn, void* data) {
  if (!mmgr)
    return nullptr;
  PDFW_Stream stream = NewStream(mmgr, PDFW_STREAM_CALLBACK, data);
  if (!stream)
    return nullptr;
  // Only writing is supported; the size still works, because PDFW_Stream_Write counts the bytes
  // the callback accepted.
  stream->write_fn = write_fn;
  return stream;
}
