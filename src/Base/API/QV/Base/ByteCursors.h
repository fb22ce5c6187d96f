// Fixed-width values at a byte pointer that moves past them: the platform's
// byte order (little-endian), no alignment needed. The caller keeps the
// pointer inside its buffer.
#pragma once

#include <cstdint>
#include <cstring>

namespace QVByteCursor {

// Two templates do the copying, one out of the buffer and one into it, and both take the pointer
// by reference so that the caller's own cursor moves. The named functions fix the type, which
// makes the width visible at each call. Successive calls therefore walk a record field by field,
// and their order and widths must match its layout: an i16 followed by a dbl moves the cursor 2 +
// 8 = 10 bytes.
template <class T>
inline T get(const unsigned char*& p) {
  T value;
  // Copying the bytes works at an odd address, where dereferencing p as a T pointer would be
  // undefined behaviour.
  std::memcpy(&value, p, sizeof value);
  p += sizeof value;
  return value;
}

template <class T>
inline void set(unsigned char*& p, T value) {
  // The width comes from T, deduced from the argument; the wrappers below convert to their
  // parameter type first, which pins it.
  std::memcpy(p, &value, sizeof value);
  p += sizeof value;
}

}  // namespace QVByteCursor

inline std::int8_t advance_get_i8(const unsigned char*& p) { return QVByteCursor::get<std::int8_t>(p); }
inline std::int16_t advance_get_i16(const unsigned char*& p) { return QVByteCursor::get<std::int16_t>(p); }
inline std::int32_t advance_get_i32(const unsigned char*& p) { return QVByteCursor::get<std::int32_t>(p); }
inline std::int64_t advance_get_i64(const unsigned char*& p) { return QVByteCursor::get<std::int64_t>(p); }
inline std::uint8_t advance_get_u8(const unsigned char*& p) { return QVByteCursor::get<std::uint8_t>(p); }
inline std::uint16_t advance_get_u16(const unsigned char*& p) { return QVByteCursor::get<std::uint16_t>(p); }
inline std::uint32_t advance_get_u32(const unsigned char*& p) { return QVByteCursor::get<std::uint32_t>(p); }
inline std::uint64_t advance_get_u64(const unsigned char*& p) { return QVByteCursor::get<std::uint64_t>(p); }
inline double advance_get_dbl(const unsigned char*& p) { return QVByteCursor::get<double>(p); }

inline void advance_get_bytes(const unsigned char*& p, void* destination, unsigned long count) {
  // memcpy needs valid pointers even for zero bytes, so an empty run skips it and may come with a
  // null destination.
  if (count != 0)
    std::memcpy(destination, p, count);
  p += count;
}

inline void advance_set_i8(unsigned char*& p, std::int8_t value) { QVByteCursor::set(p, value); }
inline void advance_set_i16(unsigned char*& p, std::int16_t value) { QVByteCursor::set(p, value); }
inline void advance_set_i32(unsigned char*& p, std::int32_t value) { QVByteCursor::set(p, value); }
inline void advance_set_i64(unsigned char*& p, std::int64_t value) { QVByteCursor::set(p, value); }
inline void advance_set_u8(unsigned char*& p, std::uint8_t value) { QVByteCursor::set(p, value); }
inline void advance_set_u16(unsigned char*& p, std::uint16_t value) { QVByteCursor::set(p, value); }
inline void advance_set_u32(unsigned char*& p, std::uint32_t value) { QVByteCursor::set(p, value); }
inline void advance_set_u64(unsigned char*& p, std::uint64_t value) { QVByteCursor::set(p, value); }
inline void advance_set_dbl(unsigned char*& p, double value) { QVByteCursor::set(p, value); }
