/*
 * Moves integers, floating-point values and strings between memory and a file buffer, least
 * significant byte first whatever the machine's own order. Member reads call the static reads with
 * this, which fetch through GetByte and GetBytes of the stream they are given; member writes hand
 * their bytes straight to m_pBuffer, while static writes go through the given stream's PutByte and
 * PutBytes. String reads collect their bytes in one shared scratch buffer and decode from there,
 * and string writes put a count before the text. The last two reads decode integers of varying
 * length, seven bits to a byte.
 */
#include <QV/Db/RWStream.h>

#include <QV/Base/AnsiString.h>
#include <QV/Base/CodePage.h>
#include <QV/Base/CodePageId.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/Log.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

// The largest text a 16-bit count with its terminator can describe.
constexpr unsigned long kMaxCountedText = 0xFFFE;
// Strings are read in pieces of this many bytes, so a damaged count fails at
// the end of the data instead of allocating what the count claims first.
constexpr unsigned kStringChunk = 0x10000;

// One scratch buffer for every string read of the process.
std::vector<unsigned char>& scratch() {
  static std::vector<unsigned char> bytes;
  return bytes;
}

// Reads count bytes into the scratch buffer and returns it.
unsigned char* readIntoScratch(QVDbRWStream* s, unsigned count) {
  // The result points into the shared buffer, so it holds only until the next string read; callers
  // copy the text out at once. The buffer never shrinks and may hold old bytes past count.
  std::vector<unsigned char>& bytes = scratch();
  unsigned done = 0;
  // 150000 bytes come as pieces of 65536, 65536 and 18928. The target address is taken anew for
  // each piece because the resize may move the buffer.
  while (done < count) {
    const unsigned chunk = count - done < kStringChunk ? count - done : kStringChunk;
    if (bytes.size() < static_cast<size_t>(done) + chunk)
      bytes.resize(static_cast<size_t>(done) + chunk);
    s->GetBytes(bytes.data() + done, chunk);
    done += chunk;
  }
  return bytes.data();
}

// Builds the value from the last byte down, so the first byte read ends lowest: 34 12 gives 0x12,
// then 0x1234. The final cast gives signed types their sign: FF FF as int16_t is -1.
template <class T>
T getLE(QVDbRWStream* s) {
  unsigned char b[sizeof(T)];
  s->GetBytes(b, sizeof(T));
  uint64_t v = 0;
  for (size_t i = sizeof(T); i-- > 0;)
    v = (v << 8) | b[i];
  return static_cast<T>(v);
}

// A negative value is sign-extended to 64 bits first, and only its low sizeof(T) bytes are stored:
// -2 as int16_t gives FE FF. b must have room for sizeof(T) bytes.
template <class T>
void toLE(T value, unsigned char* b) {
  uint64_t v = static_cast<uint64_t>(value);
  for (size_t i = 0; i < sizeof(T); ++i, v >>= 8)
    b[i] = static_cast<unsigned char>(v);
}

// Copying the bytes is the defined way to get at the bit pattern; reading through a cast pointer
// would break the aliasing rules.
uint32_t floatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

uint64_t doubleBits(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Gathers the units in a local buffer, so 300 units with a terminator go out as 512 and 90 bytes
// instead of 301 small writes.
void putUnits(QVDbRWStream* s, const unsigned short* units, unsigned long count, bool terminate) {
  unsigned char buf[512];
  unsigned used = 0;
  auto put = [&](uint32_t unit) {
    buf[used++] = static_cast<unsigned char>(unit);
    buf[used++] = static_cast<unsigned char>(unit >> 8);
    // A unit takes two bytes and the buffer size is even, so used meets the size exactly and the
    // second store cannot run past the end.
    if (used == sizeof buf) {
      s->PutBytes(buf, used);
      used = 0;
    }
  };
  for (unsigned long i = 0; i < count; ++i)
    put(units[i]);
  if (terminate)
    put(0);
  if (used != 0)
    s->PutBytes(buf, used);
}

}  // namespace

// Keeps the address of the buffer and not a copy, so the buffer must outlive the stream.
QVDbRWStream::QVDbRWStream(IQVDbRWFileBuf& buffer) : m_pBuffer(&buffer) {}

QVDbRWStream::~QVDbRWStream() = default;

// ------------------------------------------------------------ buffer side

void QVDbRWStream::Close() {
  m_pBuffer->Close();
}
bool QVDbRWStream::IsOpen() {
  return m_pBuffer->IsOpen();
}
unsigned char* QVDbRWStream::GetData() {
  return m_pBuffer->GetData();
}
uint64_t QVDbRWStream::GetSize() {
  return m_pBuffer->GetSize();
}
long QVDbRWStream::Seek(long offset, QVDB::SeekType origin) {
  return m_pBuffer->Seek(offset, origin);
}
long QVDbRWStream::Tell() {
  return m_pBuffer->Tell();
}
bool QVDbRWStream::IsEof() {
  return m_pBuffer->IsEof();
}
unsigned char QVDbRWStream::GetByte() {
  return m_pBuffer->GetByte();
}
void QVDbRWStream::GetBytes(void* dst, unsigned int count) {
  m_pBuffer->GetBytes(dst, count);
}
void QVDbRWStream::PutByte(unsigned char byte) {
  m_pBuffer->PutByte(byte);
}
void QVDbRWStream::PutBytes(const void* src, unsigned int count) {
  m_pBuffer->PutBytes(src, count);
}
void QVDbRWStream::Truncate() {
  m_pBuffer->Truncate();
}
long QVDbRWStream::Rewind() {
  return m_pBuffer->Seek(0, QVDB::kSeekFromStart);
}

// ------------------------------------------------------------------ reads

int8_t QVDbRWStream::ReadInt8(QVDbRWStream* s) {
  return static_cast<int8_t>(s->GetByte());
}
uint8_t QVDbRWStream::ReadUInt8(QVDbRWStream* s) {
  return s->GetByte();
}
int16_t QVDbRWStream::ReadInt16(QVDbRWStream* s) {
  return getLE<int16_t>(s);
}
uint16_t QVDbRWStream::ReadUInt16(QVDbRWStream* s) {
  return getLE<uint16_t>(s);
}
int32_t QVDbRWStream::ReadInt32(QVDbRWStream* s) {
  return getLE<int32_t>(s);
}
uint32_t QVDbRWStream::ReadUInt32(QVDbRWStream* s) {
  return getLE<uint32_t>(s);
}
int64_t QVDbRWStream::ReadInt64(QVDbRWStream* s) {
  return getLE<int64_t>(s);
}
uint64_t QVDbRWStream::ReadUnt64(QVDbRWStream* s) {
  return getLE<uint64_t>(s);
}
// Passes on every bit pattern, NaN and infinities included; ReadDouble is stricter.
float QVDbRWStream::ReadFloat(QVDbRWStream* s) {
  const uint32_t bits = getLE<uint32_t>(s);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
double QVDbRWStream::ReadDouble(QVDbRWStream* s) {
  const uint64_t bits = getLE<uint64_t>(s);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  // Subnormal numbers, infinities, NaN and -0.0 all come back as 0.0. WriteDouble stores the bits
  // unchanged, so a value returns the same only if it is normal or plain zero.
  return std::fpclassify(value) == FP_NORMAL ? value : 0.0;
}

int8_t QVDbRWStream::ReadInt8() {
  return ReadInt8(this);
}
uint8_t QVDbRWStream::ReadUInt8() {
  return ReadUInt8(this);
}
int16_t QVDbRWStream::ReadInt16() {
  return ReadInt16(this);
}
uint16_t QVDbRWStream::ReadUInt16() {
  return ReadUInt16(this);
}
int32_t QVDbRWStream::ReadInt32() {
  return ReadInt32(this);
}
uint32_t QVDbRWStream::ReadUInt32() {
  return ReadUInt32(this);
}
int64_t QVDbRWStream::ReadInt64() {
  return ReadInt64(this);
}
uint64_t QVDbRWStream::ReadUnt64() {
  return ReadUnt64(this);
}
float QVDbRWStream::ReadFloat() {
  return ReadFloat(this);
}
double QVDbRWStream::ReadDouble() {
  return ReadDouble(this);
}

// ----------------------------------------------------------------- writes

void QVDbRWStream::WriteInt8(int8_t value) {
  m_pBuffer->PutByte(static_cast<unsigned char>(value));
}
void QVDbRWStream::WriteUInt8(uint8_t value) {
  m_pBuffer->PutByte(value);
}
void QVDbRWStream::WriteInt16(int16_t value) {
  unsigned char b[2];
  toLE(value, b);
  m_pBuffer->PutBytes(b, sizeof b);
}
void QVDbRWStream::WriteUInt16(uint16_t value) {
  unsigned char b[2];
  toLE(value, b);
  m_pBuffer->PutBytes(b, sizeof b);
}
void QVDbRWStream::WriteInt32(int32_t value) {
  unsigned char b[4];
  toLE(value, b);
  m_pBuffer->PutBytes(b, sizeof b);
}
void QVDbRWStream::WriteUInt32(uint32_t value) {
  unsigned char b[4];
  toLE(value, b);
  m_pBuffer->PutBytes(b, sizeof b);
}
void QVDbRWStream::WriteInt64(int64_t value) {
  unsigned char b[8];
  toLE(value, b);
  m_pBuffer->PutBytes(b, sizeof b);
}
void QVDbRWStream::WriteUnt64(uint64_t value) {
  unsigned char b[8];
  toLE(value, b);
  m_pBuffer->PutBytes(b, sizeof b);
}
void QVDbRWStream::WriteFloat(float value) {
  WriteUInt32(floatBits(value));
}
void QVDbRWStream::WriteDouble(double value) {
  WriteUnt64(doubleBits(value));
}

void QVDbRWStream::WriteInt8(QVDbRWStream* s, int8_t value) {
  s->PutByte(static_cast<unsigned char>(value));
}
void QVDbRWStream::WriteUInt8(QVDbRWStream* s, uint8_t value) {
  s->PutByte(value);
}
void QVDbRWStream::WriteInt16(QVDbRWStream* s, int16_t value) {
  unsigned char b[2];
  toLE(value, b);
  s->PutBytes(b, sizeof b);
}
void QVDbRWStream::WriteUInt16(QVDbRWStream* s, uint16_t value) {
  unsigned char b[2];
  toLE(value, b);
  s->PutBytes(b, sizeof b);
}
void QVDbRWStream::WriteInt32(QVDbRWStream* s, int32_t value) {
  unsigned char b[4];
  toLE(value, b);
  s->PutBytes(b, sizeof b);
}
void QVDbRWStream::WriteUInt32(QVDbRWStream* s, uint32_t value) {
  unsigned char b[4];
  toLE(value, b);
  s->PutBytes(b, sizeof b);
}
void QVDbRWStream::WriteInt64(QVDbRWStream* s, int64_t value) {
  unsigned char b[8];
  toLE(value, b);
  s->PutBytes(b, sizeof b);
}
void QVDbRWStream::WriteUInt64(QVDbRWStream* s, uint64_t value) {
  unsigned char b[8];
  toLE(value, b);
  s->PutBytes(b, sizeof b);
}
void QVDbRWStream::WriteFloat(QVDbRWStream* s, float value) {
  WriteUInt32(s, floatBits(value));
}
void QVDbRWStream::WriteDouble(QVDbRWStream* s, double value) {
  WriteUInt64(s, doubleBits(value));
}

// ---------------------------------------------------------------- strings

void QVDbRWStream::ReadString(int byteCount, QVDbRWStream* s, QVDB::String& out) {
  // A negative count ends the read before any byte is consumed.
  if (byteCount < 0)
    throw std::logic_error(Msg::kDwgNeedsRecovery);
  // With no bytes to read, out keeps what the caller put in it; the two counted reads below do the
  // same.
  if (byteCount == 0)
    return;
  const unsigned char* bytes = readIntoScratch(s, static_cast<unsigned>(byteCount));
  // An odd last byte is read but dropped: 7 bytes give 3 units. One closing zero unit is removed
  // if present, so 41 00 00 00 gives the single unit 0x41.
  unsigned long units = static_cast<unsigned>(byteCount) / 2;
  if (units > 0 && bytes[2 * units - 2] == 0 && bytes[2 * units - 1] == 0)
    --units;
  // Units are put together byte by byte, so neither the machine's byte order nor the alignment of
  // the scratch buffer matters.
  std::vector<unsigned short> codes(units);
  for (unsigned long i = 0; i < units; ++i)
    codes[i] = static_cast<unsigned short>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  // Pairs join into one character; a lone surrogate stays as it is.
  out = QVDB::String(codes.data(), codes.data() + codes.size());
}

void QVDbRWStream::ReadWideString(QVDbRWStream* s, QVDB::String& out) {
  const unsigned count = ReadUInt16(s);
  if (count == 0)
    return;
  // The count is in units, terminator included; at its largest, 65535, it gives 131070 bytes,
  // which fits an int.
  ReadString(static_cast<int>(count * 2), s, out);
}

void QVDbRWStream::ReadAnsiString(QVDbRWStream* s, QVDB::String& out) {
  const unsigned count = ReadUInt16(s);
  if (count == 0)
    return;
  const char* bytes = reinterpret_cast<const char*>(readIntoScratch(s, count));
  // The text ends at the first zero byte, or at count if there is none; strnlen keeps the search
  // within the bytes just read.
  out = QVDB::String::CreateFromAnsi(AnsiString(bytes, ::strnlen(bytes, count)));
}

void QVDbRWStream::WriteWideString(QVDbRWStream* s, const QVDB::String& text) {
  const std::vector<unsigned short> units = text.toUtf16();
  unsigned long n = units.size();
  if (n > kMaxCountedText) {
    Log::Get("core")->warn(Msg::kStringCutLog, n, kMaxCountedText);
    n = kMaxCountedText;
    // Never cut between the two halves of a pair.
    if (units[n - 1] >= 0xD800 && units[n - 1] <= 0xDBFF)
      --n;
  }
  // The count includes the terminator: 70000 units are cut to 65534, or 65533 if a pair would
  // split, so the sum still fits 16 bits. Empty text writes count 1 and a zero unit.
  WriteUInt16(s, static_cast<uint16_t>(n + 1));
  putUnits(s, units.data(), n, true);
}

unsigned QVDbRWStream::WriteAnsiString(QVDbRWStream* s, const QVDB::String& text) {
  unsigned replaced = 0;
  const auto convert = [&replaced](const QVDB::String& part) {
    return QVDB::WstringToAnsiStringReplaced(part, QVDB::CODE_PAGE_CNT, &replaced);
  };
  AnsiString converted = convert(text);
  // The limit applies to converted bytes, and a character may give more than one, so the length of
  // text alone cannot tell where to cut.
  if (converted.length() > kMaxCountedText) {
    // The longest prefix of whole characters whose conversion fits.
    unsigned long low = 0;
    unsigned long high = text.length() < kMaxCountedText ? text.length() : kMaxCountedText;
    // low is a length known to fit, starting from zero, and high the largest still possible. The
    // search relies on a longer prefix never converting to fewer bytes.
    while (low < high) {
      // Rounding up makes every round shrink the range: with low 5 and high 6, mid is 6. Rounding
      // down would give 5 and, if that fits, loop forever.
      const unsigned long mid = low + (high - low + 1) / 2;
      if (convert(QVDB::String(text.c_str(), mid)).length() <= kMaxCountedText)
        low = mid;
      else
        high = mid - 1;
    }
    Log::Get("core")->warn(Msg::kStringCutLog, text.length(), low);
    converted = convert(QVDB::String(text.c_str(), low));
  }
  // m is at most 65534 here, so the count with its terminator fits 16 bits. An empty conversion
  // gives count 1 and a lone zero byte.
  const unsigned long m = converted.length();
  WriteUInt16(s, static_cast<uint16_t>(m + 1));
  if (m != 0)
    s->PutBytes(converted.c_str(), static_cast<unsigned>(m));
  s->PutByte(0);
  return replaced;
}

// Unlike the two writers above, uses a 32-bit count, with no terminator and no cut. The count is
// in UTF-16 units, not bytes or characters; an empty string is just the count 0.
void QVDbRWStream::WriteString(QVDbRWStream* s, const QVDB::String& text) {
  const std::vector<unsigned short> units = text.toUtf16();
  WriteUInt32(s, static_cast<uint32_t>(units.size()));
  putUnits(s, units.data(), units.size(), false);
}

// ------------------------------------------------------ object-map numbers

int QVDbRWStream::ReadHandleOffset(long& value) {
  // Each byte brings seven bits, lowest group first, and its top bit says that another follows: AC
  // 02 gives 0x2C + (2 << 7) = 300. The return value is the number of bytes consumed, 2 here.
  uint64_t v = 0;
  int count = 0;
  for (;;) {
    const uint8_t b = ReadUInt8();
    // Ten groups of seven bits already cover 64, so an eleventh byte is rejected; value is left
    // unset then.
    if (++count > 10)
      throw std::logic_error(Msg::kR15InvalidLoad);
    const unsigned shift = 7u * static_cast<unsigned>(count - 1);
    if (shift < 64)
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0)
      break;
  }
  value = static_cast<long>(v);
  return count;
}

// Same grouping as ReadHandleOffset, but a final byte among the first four gives bit 0x40 to the
// sign and six bits to the value: 45 gives -5, and 85 41 gives -(5 + 128) = -133. Returns the
// number of bytes consumed.
int QVDbRWStream::ReadMapOffset(int& value) {
  uint32_t v = 0;
  int count = 0;
  uint8_t b = 0;
  for (;;) {
    b = ReadUInt8();
    ++count;
    if (count <= 4) {
      const unsigned shift = 7u * static_cast<unsigned>(count - 1);
      if ((b & 0x80) == 0) {
        v |= static_cast<uint32_t>(b & 0x3F) << shift;
        break;
      }
      v |= static_cast<uint32_t>(b & 0x7F) << shift;
    } else if (count == 5) {
      // 28 bits are in place by now, so only the low four bits of the fifth byte land in the
      // 32-bit result; the shift drops the rest.
      v += static_cast<uint32_t>(b) << 28;
      if ((b & 0x80) == 0)
        break;
    } else {
      // A sixth byte may only end the number: its low bits are not added to the value, but as the
      // last byte read it supplies the sign.
      if ((b & 0x80) != 0) {
        ReadUInt8();
        throw std::logic_error(Msg::kR15InvalidSections);
      }
      break;
    }
  }
  // Negating as unsigned wraps where signed arithmetic could overflow, so 0x80000000 needs no
  // special case.
  if ((b & 0x40) != 0)
    v = 0u - v;
  value = static_cast<int>(v);
  return count;
}

void WriteDebugMark(IQVDbRWFileBuf& buffer, const char*) {
  buffer.Tell();
}
