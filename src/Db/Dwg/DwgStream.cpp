/*
 * Reads and writes drawing data as a stream of bits, most significant bit first, over a byte array
 * that the caller owns. Opening sets the array, the direction, the end and the cursor, the last
 * two counted in bits. Single values go through takeBits and putBits, which check or grow the
 * array and move the cursor, and longer byte runs through readBytesUnchecked and writeBytesRaw;
 * the codings for numbers, points, handles and text are built on these four. A writer keeps its
 * array larger than its content until Close trims it. QVDwgR21Stream differs in storing text as
 * 16-bit units.
 */
#include <QV/Db/DwgStream.h>

#include <QV/Base/AnsiString.h>
#include <QV/Base/CodePage.h>
#include <QV/Base/CodePageId.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/DxfCode.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

// The largest count a BS holds, taken as unsigned.
constexpr unsigned long kMaxTextCount = 0xFFFF;
// Coordinates of points and vectors read from a file stay within this.
constexpr double kCoordinateLimit = 1e100;
// The smallest array a writer grows to, so that short records do not grow
// byte by byte.
constexpr std::uint64_t kMinimumGrowth = 64;
// A writer keeps this many bytes beyond the cursor byte, so that every
// value of up to 57 bits is merged with one 8-byte load and store.
constexpr std::uint64_t kWriteSlack = 9;
// Texts of up to this many units are converted on the stack.
constexpr unsigned kLocalUnits = 256;

[[noreturn]] void streamError() { throw std::logic_error(Msg::kDwgStreamError); }

// The first byte ends up in the top bits, so the first bit of the stream is bit 63 of the word.
// The swap presumes a little-endian host; memcpy allows an address of any alignment.
std::uint64_t load64(const unsigned char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return __builtin_bswap64(v);
}

void store64(unsigned char* p, std::uint64_t v) {
  v = __builtin_bswap64(v);
  std::memcpy(p, &v, 8);
}

// Copies the pattern, because reading a double through an integer pointer is undefined.
std::uint64_t bitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double doubleOf(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Infinity, NaN, zero and denormals read as +0.0.
double cleaned(std::uint64_t bits) {
  // The 11 exponent bits: all ones means infinity or NaN, all zeros means zero or a denormal.
  const unsigned exponent = static_cast<unsigned>(bits >> 52) & 0x7FF;
  if (exponent == 0x7FF || exponent == 0)
    return 0.0;
  return doubleOf(bits);
}

// Expects a value that went through cleaned, so NaN does not reach it; 1e200 becomes 1e100.
double clamped(double value) { return std::min(std::max(value, -kCoordinateLimit), kCoordinateLimit); }

// 0 needs 0 bytes, 0xFF one, 0x100 two, and a value with its top bit set eight.
unsigned bytesNeeded(std::uint64_t value) {
  unsigned n = 0;
  while (value != 0) {
    ++n;
    value >>= 8;
  }
  return n;
}

// The 16-bit units of one character: a pair for the planes beyond the
// basic one; anything else (lone surrogates included) as its low 16 bits.
unsigned unitsOf(wchar_t ch) {
  const auto c = static_cast<std::uint32_t>(ch);
  return c > 0xFFFF && c <= 0x10FFFF ? 2 : 1;
}

// Low byte first; returns the place for the next unit.
unsigned char* putUnit(unsigned char* out, std::uint32_t unit) {
  out[0] = static_cast<unsigned char>(unit);
  out[1] = static_cast<unsigned char>(unit >> 8);
  return out + 2;
}

}  // namespace

QVDwgStream::QVDwgStream() = default;

QVDwgStream::~QVDwgStream() = default;

// ------------------------------------------------------------------ filer

QVDB::ErrorStatus QVDwgStream::filerStatus() const { QV_NOT_IMPLEMENTED("filerStatus"); }

QVDB::FilerType QVDwgStream::filerType() const { return QVDB::kFileFiler; }

void QVDwgStream::setFilerStatus(QVDB::ErrorStatus) { QV_NOT_IMPLEMENTED("setFilerStatus"); }

void QVDwgStream::resetFilerStatus() { QV_NOT_IMPLEMENTED("resetFilerStatus"); }

QVDB::ErrorStatus QVDwgStream::dwgVersion(QVDB::AcDbDwgVersion& version,
                                          QVDB::MaintenanceReleaseVersion& maintenance) const {
  // A fixed answer, whatever was opened.
  version = kDefaultDwgVersion;
  maintenance = static_cast<QVDB::MaintenanceReleaseVersion>(kDefaultMaintenanceVersion);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDwgStream::extendedDwgMaintenanceReleaseVersion(QVDB::MaintenanceReleaseVersion&) const {
  QV_NOT_IMPLEMENTED("extendedDwgMaintenanceReleaseVersion");
}

// --------------------------------------------------------------- opening

void QVDwgStream::OpenR(const QVDB::BinaryData* data) {
  if (data == nullptr)
    streamError();
  // A reader never writes: the writing flag guards every write.
  m_pBuffer = const_cast<QVDB::BinaryData*>(data);
  m_bWriting = false;
  m_nStreamEndBit = 8ull * data->size();
  m_position = 0;
}

void QVDwgStream::OpenR(const QVDB::BitBinaryData* data) {
  if (data == nullptr)
    streamError();
  m_pBuffer = const_cast<QVDB::BitBinaryData*>(data);
  m_bWriting = false;
  // The end may lie inside the last byte, so the exact bit count is taken, not the array size.
  m_nStreamEndBit = data->getBitSize();
  m_position = 0;
}

void QVDwgStream::OpenW(QVDB::BinaryData* data) {
  if (data == nullptr)
    streamError();
  m_pBuffer = data;
  m_bWriting = true;
  // What the array already holds counts as content: writing starts at bit 0 and overwrites it in
  // place.
  m_nStreamEndBit = 8ull * data->size();
  m_position = 0;
}

void QVDwgStream::Close() {
  // A reader is left as it is; a second Close finds no array and returns.
  if (!m_bWriting || m_pBuffer == nullptr)
    return;
  // Cuts at the cursor, not at the furthest bit written, so a writer that went back must return to
  // its end first. A cursor at bit 13 leaves 2 bytes.
  m_pBuffer->resize(static_cast<unsigned>((m_position + 7) / 8));
  // From here on a write throws until the stream is opened again.
  m_pBuffer = nullptr;
}

QVDB::BitIterator QVDwgStream::cursor() const {
  return QVDB::BitIterator(m_pBuffer, static_cast<unsigned long>(m_position >> 3),
                           static_cast<unsigned char>(m_position & 7));
}

void QVDwgStream::setCursor(const QVDB::BitIterator& cursor) {
  // Takes the position as given; the next read checks it, and the next write grows the array to
  // it.
  m_position = 8ull * cursor.byteIndex() + (cursor.bitIndex() & 7);
}

// Offsets are in bits. The target may be the end itself but not beyond it, so with 100 bits a seek
// of -8 from the end goes to 92.
QVDB::ErrorStatus QVDwgStream::seek(long offset, QVDB::SeekType origin) {
  long long base = 0;
  if (origin == QVDB::kSeekFromCurrent)
    base = static_cast<long long>(m_position);
  else if (origin == QVDB::kSeekFromEnd)
    base = static_cast<long long>(m_nStreamEndBit);
  const long long target = base + offset;
  if (target < 0 || static_cast<std::uint64_t>(target) > m_nStreamEndBit)
    throw std::logic_error(Msg::kSeekOutOfRange);
  m_position = static_cast<std::uint64_t>(target);
  // Makes sure that the byte under the cursor exists in the array.
  if (m_bWriting)
    writableUpTo((m_position >> 3) + 1);
  return QVDB::eOk;
}

// Counts bits, not bytes.
long QVDwgStream::tell() const { return static_cast<long>(m_position); }

std::uint64_t QVDwgStream::bitsLeft() const {
  if (m_bWriting)
    return QVDbDwgFiler::bitsLeft();
  // Avoids the unsigned wrap when the cursor lies past the end.
  return m_position < m_nStreamEndBit ? m_nStreamEndBit - m_position : 0;
}

// ------------------------------------------------------------ primitives

// Every value passes through these two: they are inlined into each coding.
#define QV_HOT inline __attribute__((always_inline))

// Up to 57 bits, most significant first.
QV_HOT std::uint64_t QVDwgStream::takeBits(unsigned count) {
  // Takes 1 to 57 bits: up to 7 bits before the cursor plus 57 fill one 64-bit word, and a count
  // of 0 would shift by 64. For 4 bits at position 10, byte is 1 and bit is 2; the word loaded
  // from byte 1 is shifted left by 2 and right by 60.
  const std::uint64_t pos = m_position;
  // Two limits apply: the end in bits here, the array in bytes below. Both are tested before the
  // cursor moves.
  if (pos >= m_nStreamEndBit || m_nStreamEndBit - pos < count)
    streamError();
  const std::uint64_t byte = pos >> 3;
  const unsigned bit = static_cast<unsigned>(pos & 7);
  const std::uint64_t span = (bit + count + 7) >> 3;
  const std::uint64_t size = m_pBuffer ? m_pBuffer->size() : 0;
  if (byte + span > size)
    throw std::out_of_range(Msg::kOutOfRange);
  const unsigned char* p = m_pBuffer->data() + byte;
  std::uint64_t acc;
  if (byte + 8 <= size) {
    acc = load64(p);
  } else {
    // An 8-byte load would run past the array here, so only the bytes of the span are gathered,
    // into the same top-aligned form.
    acc = 0;
    for (unsigned i = 0; i < span; ++i)
      acc |= static_cast<std::uint64_t>(p[i]) << (56 - 8 * i);
  }
  m_position = pos + count;
  return (acc << bit) >> (64 - count);
}

// Returns the start of the array after making it at least size bytes long. The address may change,
// so a pointer from an earlier call must not be kept.
__attribute__((noinline)) unsigned char* QVDwgStream::writableUpTo(std::uint64_t size) {
  if (!m_bWriting || m_pBuffer == nullptr)
    streamError();
  const std::uint64_t held = m_pBuffer->size();
  if (size > held) {
    constexpr std::uint64_t kLargest = 0xFFFFFFFFu;
    if (size > kLargest)
      throw std::length_error(Msg::kDwgStreamError);
    // Doubling keeps the number of copies low: from empty, a need of 9 bytes gives 64, and then a
    // need of 65 gives 128. The array length is a 32-bit count, hence the upper limit.
    const std::uint64_t target = std::min(std::max({size, 2 * held, kMinimumGrowth}), kLargest);
    // A buffer emptied for the next record keeps its block: it grows in
    // place while that holds.
    if (target <= m_pBuffer->capacity()) {
      // The added bytes are 0, as in the other branch.
      m_pBuffer->append(static_cast<unsigned>(target - held), 0);
      return m_pBuffer->data();
    }
    // One zeroed block and one copy, not an element-wise resize.
    QVDB::BinaryData grown(static_cast<unsigned>(target), 0);
    if (held != 0)
      std::memcpy(grown.data(), m_pBuffer->data(), held);
    m_pBuffer->swap(grown);
  }
  return m_pBuffer->data();
}

QV_HOT void QVDwgStream::advanceWrite(std::uint64_t position) {
  m_position = position;
  // The end only moves forward; a write over older bits leaves it alone.
  if (position > m_nStreamEndBit)
    m_nStreamEndBit = position;
}

// Up to 57 bits of `value`, most significant first.
QV_HOT void QVDwgStream::putBits(std::uint64_t value, unsigned count) {
  // Puts 1 to 57 bits; bits of value above count are masked off. At position 3, the two bits of
  // binary 10 get a shift of 59 and land as 0x10 in the byte under the cursor.
  const std::uint64_t pos = m_position;
  const std::uint64_t byte = pos >> 3;
  const unsigned bit = static_cast<unsigned>(pos & 7);
  // The bytes that the 8-byte store touches must exist, even if the value itself is one bit long.
  std::uint64_t needed = byte + kWriteSlack;
  unsigned char* data;
  if (m_bWriting && m_pBuffer != nullptr && needed <= m_pBuffer->size())
    data = m_pBuffer->data();
  else
    data = writableUpTo(needed);
  unsigned char* p = data + byte;
  const unsigned shift = 64 - bit - count;
  const std::uint64_t bits = (value << shift) & ((~std::uint64_t{0} >> (64 - count)) << shift);
  if (pos >= m_nStreamEndBit) {
    // Appending: nothing after the cursor was written, so only the bits
    // before it in its byte are kept. Reading that one byte, not eight,
    // lets the load take the previous value's store directly.
    const std::uint64_t kept = bit == 0 ? 0 : static_cast<std::uint64_t>(p[0] >> (8 - bit)) << (64 - bit);
    store64(p, kept | bits);
    m_position = m_nStreamEndBit = pos + count;
    return;
  }
  // Overwriting inside the content: the bits on both sides of the value in these 8 bytes are put
  // back.
  const std::uint64_t mask = (~std::uint64_t{0} >> (64 - count)) << shift;
  store64(p, (load64(p) & ~mask) | bits);
  advanceWrite(pos + count);
}

// Reads up to 8 bytes stored least significant first. The bytes 34 12 arrive as 0x3412, move to
// the top of the word and swap to 0x1234.
std::uint64_t QVDwgStream::takeLittleEndian(unsigned bytes) {
  if (bytes == 0)
    return 0;
  std::uint64_t raw;
  if (bytes <= 7) {
    raw = takeBits(8 * bytes) << (64 - 8 * bytes);
  } else {
    // 64 bits exceed what takeBits can do at once. Two statements fix the order of the halves.
    const std::uint64_t high = takeBits(32);
    raw = (high << 32) | takeBits(32);
  }
  return __builtin_bswap64(raw);
}

void QVDwgStream::putLittleEndian(std::uint64_t value, unsigned bytes) {
  if (bytes == 0)
    return;
  // The inverse: 0x1234 in two bytes swaps to 0x3412 at the top of the word and goes out as 34 12.
  const std::uint64_t raw = __builtin_bswap64(value);
  if (bytes <= 7) {
    putBits(raw >> (64 - 8 * bytes), 8 * bytes);
  } else {
    putBits(raw >> 32, 32);
    putBits(raw & 0xFFFFFFFFu, 32);
  }
}

unsigned QVDwgStream::InternalRdUInt2() { return static_cast<unsigned>(takeBits(2)); }
void QVDwgStream::InternalWrUInt2(unsigned value) { putBits(value & 3, 2); }
unsigned QVDwgStream::InternalRdUInt3() { return static_cast<unsigned>(takeBits(3)); }
void QVDwgStream::InternalWrUInt3(unsigned value) { putBits(value & 7, 3); }
unsigned char QVDwgStream::InternalRdUInt8() { return static_cast<unsigned char>(takeBits(8)); }
void QVDwgStream::InternalWrUInt8(unsigned char value) { putBits(value, 8); }
unsigned short QVDwgStream::InternalRdUInt16() { return static_cast<unsigned short>(takeLittleEndian(2)); }
unsigned int QVDwgStream::InternalRdUInt32() { return static_cast<unsigned int>(takeLittleEndian(4)); }

// Lets a caller test a count from the data before it sizes memory by it. Only whole bytes count:
// 15 bits left cover one byte.
void QVDwgStream::requireBytes(std::uint64_t bytes) const {
  if (m_position > m_nStreamEndBit || (m_nStreamEndBit - m_position) / 8 < bytes)
    throw std::logic_error(Msg::kDwgObjectImproperlyRead);
}

// Checks only the array; the caller has to test the stream's end, through requireBytes or as
// ReadEndBits does.
void QVDwgStream::readBytesUnchecked(unsigned char* dst, std::uint64_t count) {
  if (count == 0)
    return;
  const std::uint64_t byte = m_position >> 3;
  const unsigned bit = static_cast<unsigned>(m_position & 7);
  // Off a byte boundary the run reaches into one more byte.
  const std::uint64_t span = bit == 0 ? count : count + 1;
  const std::uint64_t size = m_pBuffer ? m_pBuffer->size() : 0;
  if (byte > size || span > size - byte)
    throw std::out_of_range(Msg::kOutOfRange);
  const unsigned char* p = m_pBuffer->data() + byte;
  if (bit == 0) {
    std::memcpy(dst, p, count);
  } else {
    // With the cursor at bit 3, a result byte is the low 5 bits of one byte followed by the high 3
    // bits of the next.
    const unsigned back = 8 - bit;
    // Eight bytes a step while the ninth, whose high bits end the step, is
    // still in the span; then byte by byte.
    std::uint64_t i = 0;
    for (; i + 8 <= count; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      // Swapped to stream order, shifted, completed from the ninth byte, then swapped back to
      // memory order.
      word = (__builtin_bswap64(word) << bit) | (p[i + 8] >> back);
      word = __builtin_bswap64(word);
      std::memcpy(dst + i, &word, 8);
    }
    for (; i < count; ++i)
      dst[i] = static_cast<unsigned char>((p[i] << bit) | (p[i + 1] >> back));
  }
  m_position += 8 * count;
}

// src must not point into the array of this stream, which may be replaced here.
void QVDwgStream::writeBytesRaw(const unsigned char* src, std::uint64_t count) {
  if (count == 0)
    return;
  const std::uint64_t byte = m_position >> 3;
  const unsigned bit = static_cast<unsigned>(m_position & 7);
  // One byte more than count, for the part that spills over when the cursor is inside a byte.
  unsigned char* p = writableUpTo(byte + count + 1) + byte;
  if (bit == 0) {
    std::memcpy(p, src, count);
  } else {
    const unsigned back = 8 - bit;
    // Keeps the bits already before the cursor: at bit 3 the mask is 0xE0.
    const auto keep = static_cast<unsigned char>(0xFF << back);
    p[0] = static_cast<unsigned char>((p[0] & keep) | (src[0] >> bit));
    for (std::uint64_t i = 1; i < count; ++i)
      p[i] = static_cast<unsigned char>((src[i - 1] << back) | (src[i] >> bit));
    p[count] = static_cast<unsigned char>(src[count - 1] << back);
  }
  advanceWrite(m_position + 8 * count);
}

void QVDwgStream::ReadBytes(void* buffer, unsigned count) {
  requireBytes(count);
  readBytesUnchecked(static_cast<unsigned char*>(buffer), count);
}

void QVDwgStream::WriteBytes(const void* buffer, unsigned count) {
  writeBytesRaw(static_cast<const unsigned char*>(buffer), count);
}

// ---------------------------------------------------------------- values

bool QVDwgStream::ReadBool() { return takeBits(1) != 0; }
void QVDwgStream::WriteBool(bool value) { putBits(value ? 1 : 0, 1); }

signed char QVDwgStream::ReadInt8() { return static_cast<signed char>(InternalRdUInt8()); }
void QVDwgStream::WriteInt8(signed char value) { InternalWrUInt8(static_cast<unsigned char>(value)); }
unsigned char QVDwgStream::ReadUInt8() { return InternalRdUInt8(); }
void QVDwgStream::WriteUInt8(unsigned char value) { InternalWrUInt8(value); }

// A two-bit code comes first: 0 for two bytes, 1 for one unsigned byte, 2 for the value 0, 3 for
// 256.
inline short QVDwgStream::readBS() {
  switch (takeBits(2)) {
    case 0:
      return static_cast<short>(takeLittleEndian(2));
    case 1:
      return static_cast<short>(takeBits(8));
    case 2:
      return 0;
    default:
      return 256;
  }
}

inline void QVDwgStream::writeBS(short value) {
  // Compared as unsigned, so a negative value does not take the one-byte form: -1 is 0xFFFF and
  // needs 18 bits.
  const auto v = static_cast<std::uint16_t>(value);
  // Code and value go out in one putBits call: 5 becomes 0x105, the code 01 and then 8 bits. In
  // the long form the code is 00 and the swap puts the low byte first.
  if (v == 0)
    putBits(2, 2);
  else if (v == 256)
    putBits(3, 2);
  else if (v < 256)
    putBits(0x100u | v, 10);
  else
    putBits(__builtin_bswap16(v), 18);
}

short QVDwgStream::ReadInt16() { return readBS(); }
void QVDwgStream::WriteInt16(short value) { writeBS(value); }

// Like the 16-bit form, but without a short code for 256; the code 3 is an error.
int QVDwgStream::ReadInt32() {
  switch (takeBits(2)) {
    case 0:
      return static_cast<int>(static_cast<std::uint32_t>(takeLittleEndian(4)));
    case 1:
      return static_cast<int>(takeBits(8));
    case 2:
      return 0;
    default:
      streamError();
  }
}

void QVDwgStream::WriteInt32(int value) {
  const auto v = static_cast<std::uint32_t>(value);
  if (v == 0)
    putBits(2, 2);
  else if (v < 256)
    putBits(0x100u | v, 10);
  else
    putBits(__builtin_bswap32(v), 34);
}

std::int64_t QVDwgStream::ReadInt64() {
  const unsigned n = InternalRdUInt3();
  // The writer gives the count 7 all eight bytes.
  return static_cast<std::int64_t>(takeLittleEndian(n == 7 ? 8 : n));
}

void QVDwgStream::WriteInt64(std::int64_t value) {
  const auto v = static_cast<std::uint64_t>(value);
  // 0 takes just the 3 count bits, and 0x1234 a count of 2 and the bytes 34 12. A count of 7
  // stands for eight bytes, so a seven-byte value is written with a zero byte at its end; negative
  // values use this form too.
  unsigned n = bytesNeeded(v);
  if (n >= 7) {
    InternalWrUInt3(7);
    putLittleEndian(v, 8);
    return;
  }
  InternalWrUInt3(n);
  putLittleEndian(v, n);
}

// Bytes are stored least significant first; the result is cleaned, so callers get a finite number.
inline double QVDwgStream::takeDouble() {
  const std::uint64_t high = takeBits(32);
  return cleaned(__builtin_bswap64((high << 32) | takeBits(32)));
}

inline void QVDwgStream::putDouble(double value) {
  const std::uint64_t raw = __builtin_bswap64(bitsOf(value));
  putBits(raw >> 32, 32);
  putBits(raw & 0xFFFFFFFFu, 32);
}

// A two-bit code saves the eight bytes for 1.0 and 0.0; the code 3 is an error.
inline double QVDwgStream::readBD() {
  switch (takeBits(2)) {
    case 0:
      return takeDouble();
    case 1:
      return 1.0;
    case 2:
      return 0.0;
    default:
      streamError();
  }
}

inline void QVDwgStream::writeBD(double value) {
  // Negative zero also compares equal here and is written as 0.0.
  if (value == 0.0) {
    putBits(2, 2);
  } else if (value == 1.0) {
    putBits(1, 2);
  } else {
    // The code 0 rides in the two high bits of the first half.
    const std::uint64_t raw = __builtin_bswap64(bitsOf(value));
    putBits(raw >> 32, 34);
    putBits(raw & 0xFFFFFFFFu, 32);
  }
}

double QVDwgStream::ReadDouble() { return readBD(); }
void QVDwgStream::WriteDouble(double value) { writeBD(value); }

// The raw forms carry no leading code, so reader and writer must agree on where they stand.
double QVDwgStream::readRawDouble() { return takeDouble(); }
void QVDwgStream::writeRawDouble(double value) { putDouble(value); }
unsigned short QVDwgStream::readRawUInt16() { return InternalRdUInt16(); }
void QVDwgStream::writeRawUInt16(unsigned short value) { putLittleEndian(value, 2); }
unsigned int QVDwgStream::readRawUInt32() { return InternalRdUInt32(); }
void QVDwgStream::writeRawUInt32(unsigned int value) { putLittleEndian(value, 4); }

QVGePoint2d QVDwgStream::ReadPoint2d() {
  // Separate statements fix the order x, y; as constructor arguments the reads could run in either
  // order.
  const double x = clamped(takeDouble());
  const double y = clamped(takeDouble());
  return QVGePoint2d(x, y);
}

void QVDwgStream::WritePoint2d(const QVGePoint2d& value) {
  putDouble(value.x);
  putDouble(value.y);
}

QVGeVector2d QVDwgStream::ReadVector2d() {
  const double x = clamped(takeDouble());
  const double y = clamped(takeDouble());
  return QVGeVector2d(x, y);
}

void QVDwgStream::WriteVector2d(const QVGeVector2d& value) {
  putDouble(value.x);
  putDouble(value.y);
}

QVGePoint3d QVDwgStream::ReadPoint3d() {
  // Coded doubles here, unlike the raw pair of the 2d types.
  const double x = clamped(readBD());
  const double y = clamped(readBD());
  const double z = clamped(readBD());
  return QVGePoint3d(x, y, z);
}

void QVDwgStream::WritePoint3d(const QVGePoint3d& value) {
  writeBD(value.x);
  writeBD(value.y);
  writeBD(value.z);
}

QVGeVector3d QVDwgStream::ReadVector3d() {
  const double x = clamped(readBD());
  const double y = clamped(readBD());
  const double z = clamped(readBD());
  return QVGeVector3d(x, y, z);
}

void QVDwgStream::WriteVector3d(const QVGeVector3d& value) {
  writeBD(value.x);
  writeBD(value.y);
  writeBD(value.z);
}

QVGeScale3d QVDwgStream::ReadScale3d() {
  // Scale factors are not clamped.
  const double x = readBD();
  const double y = readBD();
  const double z = readBD();
  return QVGeScale3d(x, y, z);
}

void QVDwgStream::WriteScale3d(const QVGeScale3d& value) {
  writeBD(value.sx);
  writeBD(value.sy);
  writeBD(value.sz);
}

// Rebuilds a value from the default's bit pattern and the bytes that differ. Code 0 is the default
// itself, 1 replaces the low four bytes, 2 the low six, and 3 brings all eight.
double QVDwgStream::ReadDoubleWithDefault(const double& def) {
  const std::uint64_t pattern = bitsOf(def);
  switch (takeBits(2)) {
    case 0:
      return def;
    case 1: {
      const std::uint64_t low = takeLittleEndian(4);
      return cleaned((pattern & 0xFFFFFFFF00000000ull) | low);
    }
    case 2: {
      // The upper two of the six bytes come first, then the lower four.
      const std::uint64_t middle = takeLittleEndian(2);
      const std::uint64_t low = takeLittleEndian(4);
      return cleaned((pattern & 0xFFFF000000000000ull) | (middle << 32) | low);
    }
    default:
      return takeDouble();
  }
}

void QVDwgStream::WriteDoubleWithDefault(double value, double def) {
  // The reader must pass the same def, since only the differing bytes are stored.
  if (value == def) {
    putBits(0, 2);
    return;
  }
  const std::uint64_t v = bitsOf(value);
  const std::uint64_t d = bitsOf(def);
  // With a def of 1.0, 1.5 differs in the top 16 bits and takes code 3 with 66 bits in all; 1 +
  // 2^-8 differs first in the next 16 and takes code 2 with 50; 1 + 2^-40 takes code 1 with 34.
  if ((v >> 48) != (d >> 48)) {
    putBits(3, 2);
    putDouble(value);
  } else if (((v >> 32) & 0xFFFF) != ((d >> 32) & 0xFFFF)) {
    putBits(2, 2);
    // Low byte first, as takeLittleEndian(2) reads them.
    putBits(v >> 32 & 0xFF, 8);
    putBits(v >> 40 & 0xFF, 8);
    putLittleEndian(v & 0xFFFFFFFFu, 4);
  } else {
    putBits(1, 2);
    putLittleEndian(v & 0xFFFFFFFFu, 4);
  }
}

void QVDwgStream::ReadPoint3dWithDefault(QVGePoint3d& point, const QVGePoint3d& def) {
  point.x = ReadDoubleWithDefault(def.x);
  point.y = ReadDoubleWithDefault(def.y);
  point.z = ReadDoubleWithDefault(def.z);
}

void QVDwgStream::WritePoint3dWithDefault(const QVGePoint3d& point, const QVGePoint3d& def) {
  WriteDoubleWithDefault(point.x, def.x);
  WriteDoubleWithDefault(point.y, def.y);
  WriteDoubleWithDefault(point.z, def.z);
}

void QVDwgStream::ReadPoint3PairWithDefault(QVGePoint3d& p1, QVGePoint3d& p2) {
  // The second point is coded against the first, axis by axis, so a p1 value has to be read before
  // its p2 partner, and the two must be different objects.
  const bool flatZ = ReadBool();
  p1.x = takeDouble();
  p2.x = ReadDoubleWithDefault(p1.x);
  p1.y = takeDouble();
  p2.y = ReadDoubleWithDefault(p1.y);
  if (flatZ) {
    p1.z = 0.0;
    p2.z = 0.0;
  } else {
    p1.z = takeDouble();
    p2.z = ReadDoubleWithDefault(p1.z);
  }
}

void QVDwgStream::WritePoint3PairWithDefault(const QVGePoint3d& p1, const QVGePoint3d& p2) {
  // One bit replaces both z values when they are 0.
  const bool flatZ = p1.z == 0.0 && p2.z == 0.0;
  WriteBool(flatZ);
  putDouble(p1.x);
  WriteDoubleWithDefault(p2.x, p1.x);
  putDouble(p1.y);
  WriteDoubleWithDefault(p2.y, p1.y);
  if (!flatZ) {
    putDouble(p1.z);
    WriteDoubleWithDefault(p2.z, p1.z);
  }
}

double QVDwgStream::ReadThickness() {
  // From version 22 on, a leading bit of 1 stands for 0.0; in earlier versions the && skips the
  // read, so no bit is consumed.
  if (DwgVersion() >= 22 && ReadBool())
    return 0.0;
  return readBD();
}

void QVDwgStream::WriteThickness(double value) {
  if (DwgVersion() < 22) {
    writeBD(value);
    return;
  }
  // Values within 1e-10 of zero are stored as zero: 5e-11 reads back as 0.0.
  if (value > 1e-10 || value < -1e-10) {
    WriteBool(false);
    writeBD(value);
  } else {
    WriteBool(true);
  }
}

QVGeVector3d QVDwgStream::ReadExtrusion() {
  if (DwgVersion() >= 22 && ReadBool())
    return QVGeVector3d(0.0, 0.0, 1.0);
  return ReadR13Extrusion();
}

void QVDwgStream::WriteExtrusion(const QVGeVector3d& value) {
  if (DwgVersion() >= 22) {
    // An exact comparison: a normal that is only close to (0, 0, 1) is written in full.
    const bool normal = value.x == 0.0 && value.y == 0.0 && value.z == 1.0;
    WriteBool(normal);
    if (normal)
      return;
  }
  WriteR13Extrusion(value);
}

// --------------------------------------------------------------- handles

unsigned char QVDwgStream::readHandleParts(unsigned long& value) {
  // The first byte holds a code in its high half and the count of value bytes in its low half: 52
  // 01 A2 is code 5 with the value 0x1A2. The whole first byte is returned, count included.
  const unsigned char code = InternalRdUInt8();
  const unsigned counter = code & 0x0F;
  if (counter > 8)
    streamError();
  // The bytes come most significant first: the value's own bit order.
  if (counter == 8) {
    const std::uint64_t high = takeBits(32);
    value = (high << 32) | takeBits(32);
  } else {
    // takeBits cannot take 0 bits, so a value without bytes is a case of its own.
    value = counter == 0 ? 0 : takeBits(8 * counter);
  }
  return code;
}

void QVDwgStream::writeHandleParts(signed char code, long value) {
  const auto v = static_cast<std::uint64_t>(value);
  // Leading zero bytes are dropped; the value 0 leaves only the first byte.
  const unsigned counter = bytesNeeded(v);
  const std::uint64_t head = ((static_cast<unsigned>(code) << 4) | counter) & 0xFF;
  // Up to six value bytes and the first byte make 56 bits, within one putBits call. Seven or eight
  // are split so that the last part is 32 bits.
  if (counter <= 6) {
    putBits((head << (8 * counter)) | v, 8 + 8 * counter);
  } else {
    putBits(head, 8);
    putBits(v >> 32, 8 * counter - 32);
    putBits(v & 0xFFFFFFFFu, 32);
  }
}

// The code is dropped; the number alone makes the handle.
QVDbHandle QVDwgStream::ReadDbHandle() {
  unsigned long value = 0;
  readHandleParts(value);
  return QVDbHandle(value);
}

void QVDwgStream::WriteDbHandle(const QVDbHandle& handle) {
  writeHandleParts(0, static_cast<long>(static_cast<std::uint64_t>(handle)));
}

QVDbObjectId QVDwgStream::ReadObjectId(QVDB::ReferenceType*) { QV_NOT_IMPLEMENTED("ReadObjectId"); }
QVDbObjectId QVDwgStream::ReadSoftOwnershipId() { QV_NOT_IMPLEMENTED("ReadSoftOwnershipId"); }
QVDbObjectId QVDwgStream::ReadHardOwnershipId() { QV_NOT_IMPLEMENTED("ReadHardOwnershipId"); }
QVDbObjectId QVDwgStream::ReadHardPointerId() { QV_NOT_IMPLEMENTED("ReadHardPointerId"); }
QVDbObjectId QVDwgStream::ReadSoftPointerId() { QV_NOT_IMPLEMENTED("ReadSoftPointerId"); }

namespace {

// The reference type, then 8 bytes that identify the object: its stub's address
// for a filer that stays in the process, its handle for anything that may reach
// a file, so that no process address is ever stored.
void writeProcessReference(QVDwgStream& s, QVDB::ReferenceType type, const QVDbObjectId& id) {
  // Two bits of type and 64 bits of identity, the latter in the host's byte order.
  s.InternalWrUInt2(static_cast<unsigned>(type));
  const std::uint64_t identity =
      s.carriesProcessAddresses()
          ? static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(static_cast<QVDbStub*>(id)))
          : static_cast<std::uint64_t>(id.handle());
  s.WriteBytes(&identity, sizeof identity);
}

}  // namespace

void QVDwgStream::WriteHardOwnershipId(const QVDbObjectId& id) {
  writeProcessReference(*this, QVDB::kHardOwnershipRef, id);
}
void QVDwgStream::WriteSoftOwnershipId(const QVDbObjectId& id) {
  writeProcessReference(*this, QVDB::kSoftOwnershipRef, id);
}
void QVDwgStream::WriteHardPointerId(const QVDbObjectId& id) {
  writeProcessReference(*this, QVDB::kHardPointerRef, id);
}
void QVDwgStream::WriteSoftPointerId(const QVDbObjectId& id) {
  writeProcessReference(*this, QVDB::kSoftPointerRef, id);
}

// ------------------------------------------------------------------ text

void QVDwgStream::ReadString(QVDB::String& value) { readAnsiText(value); }
void QVDwgStream::WriteString(const QVDB::String& value) { writeAnsiText(value); }

void QVDwgStream::readAnsiText(QVDB::String& value) {
  // The count is in bytes and taken as unsigned: 40000 arrives as a negative short.
  const unsigned count = static_cast<std::uint16_t>(readBS());
  if (count == 0) {
    value = QVDB::String();
    return;
  }
  requireBytes(count);
  AnsiString text;
  text.resize(count);
  readBytesUnchecked(reinterpret_cast<unsigned char*>(text.data()), count);
  // Text ends at the first zero byte, but the cursor has already passed all count bytes.
  text.resize(::strnlen(text.data(), count));
  // Set before the conversion to QVDB::String below; without a database the text keeps the page of
  // a new AnsiString.
  if (QVDbDatabase* db = database())
    text.setCodepage(db->getDWGCODEPAGE());
  value = QVDB::String(text);
}

void QVDwgStream::writeAnsiText(const QVDB::String& value) {
  QVDbDatabase* db = database();
  const QVDB::code_page_id page = db ? db->getDWGCODEPAGE() : QVDB::CODE_PAGE_CNT;
  // A character the page cannot hold is kept as "\U+XXXX" rather than
  // failing the save.
  AnsiString text = QVDB::WstringToAnsiStringEscaped(value, page);
  if (text.length() > kMaxTextCount) {
    // The longest run of whole characters whose bytes the count can hold.
    unsigned long low = 0;
    // Cutting the converted bytes could split a multi-byte character or an escape, so the cut is
    // sought in characters of the source. low is a length known to fit; high is the largest still
    // possible.
    unsigned long high = std::min<unsigned long>(value.length(), kMaxTextCount);
    while (low < high) {
      // Rounded up, so that low = mid makes progress when high is low + 1.
      const unsigned long mid = low + (high - low + 1) / 2;
      if (QVDB::WstringToAnsiStringEscaped(QVDB::String(value.c_str(), mid), page).length() <= kMaxTextCount)
        low = mid;
      else
        high = mid - 1;
    }
    AnsiString cut = QVDB::WstringToAnsiStringEscaped(QVDB::String(value.c_str(), low), page);
    Log::Get("core")->warn(Msg::kDwgTextCutLog, text.length(), cut.length());
    text = cut;
  }
  const unsigned long count = text.length();
  // Counts above 32767 go out through a negative short; the reader turns them back.
  writeBS(static_cast<short>(count));
  writeBytesRaw(reinterpret_cast<const unsigned char*>(text.data()), count);
}

void QVDwgStream::readWideText(QVDB::String& value) {
  // The count is in 16-bit units, so two bytes each are required.
  const unsigned count = static_cast<std::uint16_t>(readBS());
  if (count == 0) {
    value = QVDB::String();
    return;
  }
  requireBytes(2ull * count);
  unsigned short local[kLocalUnits];
  std::vector<unsigned short> heap;
  unsigned short* units = local;
  if (count > kLocalUnits) {
    heap.resize(count);
    units = heap.data();
  }
  auto* bytes = reinterpret_cast<unsigned char*>(units);
  readBytesUnchecked(bytes, 2ull * count);
  for (unsigned i = 0; i < count; ++i) {
    // Each pair of bytes is read before its own slot is written, so the array converts in place.
    const auto unit = static_cast<unsigned short>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    units[i] = unit;
  }
  value = QVDB::String(units, static_cast<int>(count));
}

void QVDwgStream::writeWideText(const QVDB::String& value) {
  const unsigned long length = value.length();
  const wchar_t* chars = value.c_str();
  // Whole characters only: a pair is never split by the cut.
  unsigned long units = 0;
  unsigned long kept = 0;
  // The count comes before the text in the stream, so this first pass finds it. A pair after 65534
  // units would make 65536 and ends the pass.
  for (; kept < length; ++kept) {
    const unsigned n = unitsOf(chars[kept]);
    if (units + n > kMaxTextCount)
      break;
    units += n;
  }
  if (kept < length) {
    unsigned long total = units;
    for (unsigned long i = kept; i < length; ++i)
      total += unitsOf(chars[i]);
    Log::Get("core")->warn(Msg::kDwgTextCutLog, total, units);
  }
  writeBS(static_cast<short>(units));
  unsigned char chunk[512];
  unsigned used = 0;
  for (unsigned long i = 0; i < kept; ++i) {
    const auto c = static_cast<std::uint32_t>(chars[i]);
    unsigned char* out = chunk + used;
    if (unitsOf(chars[i]) == 2) {
      // U+1F600 gives v = 0xF600 and the pair D83D DE00.
      const std::uint32_t v = c - 0x10000;
      out = putUnit(out, 0xD800 | (v >> 10));
      out = putUnit(out, 0xDC00 | (v & 0x3FF));
    } else {
      out = putUnit(out, c & 0xFFFF);
    }
    used = static_cast<unsigned>(out - chunk);
    // Flushes when a pair of 4 bytes might no longer fit.
    if (used + 4 > sizeof chunk) {
      writeBytesRaw(chunk, used);
      used = 0;
    }
  }
  writeBytesRaw(chunk, used);
}

// -------------------------------------------------------------- end bits

unsigned long QVDwgStream::ReadEndBits(QVDB::BitBinaryData& block) {
  const std::uint64_t n = m_position < m_nStreamEndBit ? m_nStreamEndBit - m_position : 0;
  // The array must hold the bits before the block is sized for them.
  const std::uint64_t size = m_pBuffer ? m_pBuffer->size() : 0;
  if (n != 0 && (m_nStreamEndBit + 7) / 8 > size)
    throw std::out_of_range(Msg::kOutOfRange);
  block.setBitSize(static_cast<unsigned long>(n));
  // With 13 bits left, one whole byte is copied and the other 5 bits go to the top of the second
  // byte, whose low 3 bits become 0.
  readBytesUnchecked(block.data(), n / 8);
  const unsigned rest = static_cast<unsigned>(n % 8);
  if (rest != 0) {
    const std::uint64_t bits = takeBits(rest);
    block[static_cast<unsigned>(n / 8)] = static_cast<unsigned char>(bits << (8 - rest));
  }
  return static_cast<unsigned long>(n);
}

unsigned long QVDwgStream::WriteEndBits(const QVDB::BitBinaryData& block) {
  // Mirror of ReadEndBits: the spare bits come from the top of the last byte.
  const unsigned long n = block.getBitSize();
  writeBytesRaw(block.data(), n / 8);
  const unsigned rest = static_cast<unsigned>(n % 8);
  if (rest != 0)
    putBits(static_cast<std::uint64_t>(block[static_cast<unsigned>(n / 8)]) >> (8 - rest), rest);
  return n;
}

// ------------------------------------------------------ extended data item

void QVDwgStream::readResBuf(resbuf* rb) {
  // One item is a group code and a value whose form depends on the kind of the code. The item is
  // linked directly behind rb, so repeated calls with the same rb leave the newest first.
  const int code = readBS();
  // Released unless its item is handed on.
  ResBufChain item(newRb(code));
  auto handleOf = [](const QVDbObjectId& id) { return id.isNull() ? QVDbHandle() : id.handle(); };
  switch (QVDxfCode::GetType(code)) {
    case QVDxfCode::Unknown:
      if (code == 5011) {
        // Held by a smart pointer until it is read, so a throw from dwgIn frees it.
        auto color = std::make_unique<QVCmColor>();
        color->dwgIn(this);
        item->resval.rptr = color.release();
      } else if (code < -6 || code > 0) {
        // Codes from -6 to 0 carry no value; another unknown code would leave the cursor before
        // data of unknown length.
        throw std::logic_error(Msg::kInvalidGroupCode);
      }
      break;
    case QVDxfCode::Name:
    case QVDxfCode::String:
    case QVDxfCode::LayerName: {
      QVDB::String text;
      ReadString(text);
      ResBufHelper::setString(item.get(), text);
      break;
    }
    case QVDxfCode::Bool:
      ResBufHelper::setBool(item.get(), ReadBool());
      break;
    case QVDxfCode::Integer8:
      ResBufHelper::setInt8(item.get(), ReadInt8());
      break;
    case QVDxfCode::Integer16:
      ResBufHelper::setInt16(item.get(), ReadInt16());
      break;
    case QVDxfCode::Integer32:
      ResBufHelper::setInt32(item.get(), ReadInt32());
      break;
    case QVDxfCode::Double:
    case QVDxfCode::Angle:
      ResBufHelper::setDouble(item.get(), ReadDouble());
      break;
    case QVDxfCode::Point:
      ResBufHelper::set3DPoint(item.get(), ReadPoint3d());
      break;
    case QVDxfCode::BinaryChunk: {
      // A negative count becomes an unsigned one of at least 2^31, which requireBytes must then
      // find in the stream.
      const auto count = static_cast<unsigned>(ReadInt32());
      requireBytes(count);
      QVDB::BinaryData bytes;
      bytes.resize(count);
      readBytesUnchecked(bytes.data(), count);
      ResBufHelper::setBinaryData(item.get(), bytes);
      break;
    }
    // A handle-kind item keeps its handle as text, as every reader of
    // such items expects; the id kinds keep it as a number.
    case QVDxfCode::Handle:
    case QVDxfCode::SoftPointerId:
      ResBufHelper::setHandle(item.get(), handleOf(ReadSoftPointerId()));
      break;
    case QVDxfCode::ObjectId:
      ResBufHelper::setHandle(item.get(), ReadDbHandle());
      break;
    case QVDxfCode::HardPointerId:
      ResBufHelper::setHandle(item.get(), handleOf(ReadHardPointerId()));
      break;
    case QVDxfCode::SoftOwnershipId:
      ResBufHelper::setHandle(item.get(), handleOf(ReadSoftOwnershipId()));
      break;
    case QVDxfCode::HardOwnershipId:
      ResBufHelper::setHandle(item.get(), handleOf(ReadHardOwnershipId()));
      break;
    case QVDxfCode::Integer64:
      ResBufHelper::setInt64(item.get(), static_cast<long>(ReadInt64()));
      break;
    default:
      break;
  }
  // The value has been read all the same, so the cursor stands behind the item.
  if (rb == nullptr)
    return;
  item->next = rb->next;
  // Gives up ownership to the list; otherwise the item would be released while rb points to it.
  rb->next = item.release();
}

// ---------------------------------------------------------------- R2007

QVDwgR21Stream::QVDwgR21Stream() = default;

QVDwgR21Stream::~QVDwgR21Stream() = default;

// Counts and stores 16-bit units, so no code page is involved.
void QVDwgR21Stream::ReadString(QVDB::String& value) { readWideText(value); }

void QVDwgR21Stream::WriteString(const QVDB::String& value) { writeWideText(value); }
