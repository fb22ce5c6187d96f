/*
 * Writes values of each integer width and a double through a moving pointer, then reads them back
 * in the same order. Each call advances the pointer by the width of its value, so reads must
 * follow the sequence of the writes.
 */
#include <QV/Base/ByteCursors.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ByteCursors, WriteThenReadEveryWidthLittleEndian) {
  unsigned char buffer[64];
  // The filler makes a write before the start or past the last value visible.
  std::memset(buffer, 0xEE, sizeof buffer);
  unsigned char* w = buffer + 1;  // no alignment needed
  advance_set_i8(w, -2);
  advance_set_i16(w, -300);
  advance_set_i32(w, -70000);
  advance_set_i64(w, -(std::int64_t{1} << 40));
  advance_set_u8(w, 0xFE);
  advance_set_u16(w, 0xBEEF);
  advance_set_u32(w, 0xDEADBEEFu);
  advance_set_u64(w, 0x0102030405060708u);
  advance_set_dbl(w, -1.5);
  EXPECT_EQ(w - buffer, 1 + 1 + 2 + 4 + 8 + 1 + 2 + 4 + 8 + 8);
  EXPECT_EQ(buffer[0], 0xEE);
  EXPECT_EQ(buffer[w - buffer], 0xEE);
  // 0xBEEF at offset 17 as EF BE.
  EXPECT_EQ(buffer[17], 0xEF);
  EXPECT_EQ(buffer[18], 0xBE);

  const unsigned char* r = buffer + 1;
  EXPECT_EQ(advance_get_i8(r), -2);
  EXPECT_EQ(advance_get_i16(r), -300);
  EXPECT_EQ(advance_get_i32(r), -70000);
  EXPECT_EQ(advance_get_i64(r), -(std::int64_t{1} << 40));
  EXPECT_EQ(advance_get_u8(r), 0xFE);
  EXPECT_EQ(advance_get_u16(r), 0xBEEF);
  EXPECT_EQ(advance_get_u32(r), 0xDEADBEEFu);
  EXPECT_EQ(advance_get_u64(r), 0x0102030405060708u);
  EXPECT_EQ(advance_get_dbl(r), -1.5);
  // Equal end pointers show that every read consumed as many bytes as its write produced.
  EXPECT_EQ(r, w);
}

TEST(ByteCursors, CopiesBytes) {
  const unsigned char source[] = {1, 2, 3, 4, 5};
  const unsigned char* p = source;
  unsigned char out[3] = {0, 0, 0};
  advance_get_bytes(p, out, 3);
  EXPECT_EQ(p, source + 3);
  EXPECT_EQ(out[2], 3);
  // A zero count accepts a null destination and leaves the cursor in place.
  advance_get_bytes(p, nullptr, 0);
  EXPECT_EQ(p, source + 3);
}

}  // namespace
