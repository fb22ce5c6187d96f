/*
 * Checks bit-level reading, movement, comparison and copying over a small byte buffer, and a byte
 * container that also carries a bit count. An iterator is a buffer pointer with a byte offset and
 * a bit offset, where bit 0 is the highest bit of a byte. Most expectations come from one pattern,
 * 10110101 00111100, so they can be checked by hand.
 */
#include <QV/Base/BitBinaryData.h>
#include <QV/Base/BitIterator.h>

#include <gtest/gtest.h>

namespace {

using QVDB::BitIterator;

QVDB::BinaryData twoBytes() {
  QVDB::BinaryData data;
  data.push_back(0xB5);
  data.push_back(0x3C);
  return data;
}

TEST(BitIterator, ReadsBytesAndBitsAcrossTheByteBoundary) {
  const QVDB::BinaryData data = twoBytes();
  EXPECT_EQ(BitIterator(&data, 0, 0).getByte(), 0xB5);
  // Five bits 10101 of the first byte are joined by 001 of the second, giving 10101001, or 0xA9.
  EXPECT_EQ(BitIterator(&data, 0, 3).getByte(), 0xA9);
  EXPECT_EQ(BitIterator(&data, 1, 0).getByte(), 0x3C);
  EXPECT_EQ(BitIterator(&data, 0, 0).getNextBits(3), 0xA0);
  EXPECT_EQ(BitIterator(&data, 0, 2).getNextBits(3), 0xC0);
  // Requested bits are returned left-aligned with zeros below: 01 from the first byte and 0 from
  // the second make 010, hence 0x40.
  EXPECT_EQ(BitIterator(&data, 0, 6).getNextBits(3), 0x40);
  EXPECT_EQ(BitIterator(&data, 0, 4).getNextBits(8), 0x53);
  EXPECT_EQ(BitIterator(&data, 0, 0).mask(), 0x80);
  EXPECT_EQ(BitIterator(&data, 0, 7).mask(), 0x01);
}

TEST(BitIterator, BytesOutsideTheBufferReadAsZero) {
  const QVDB::BinaryData data = twoBytes();
  // The low half 1100 of the last byte moves to the top and zeros fill the missing four bits.
  EXPECT_EQ(BitIterator(&data, 1, 4).getByte(), 0xC0);
  EXPECT_EQ(BitIterator(&data, 2, 0).getByte(), 0x00);
  EXPECT_EQ(BitIterator(&data, 1000, 3).getNextBits(5), 0x00);
  EXPECT_EQ(BitIterator().getByte(), 0x00);
}

TEST(BitIterator, StepsBitsAndBytes) {
  const QVDB::BinaryData data = twoBytes();
  BitIterator it(&data);
  for (int i = 0; i < 8; ++i)
    it.nextBit();
  EXPECT_EQ(it, BitIterator(&data, 1, 0));

  BitIterator b(&data, 0, 5);
  // The increment operators move by whole bytes and keep the bit offset; nextBit is the single-bit
  // step.
  ++b;
  EXPECT_EQ(b, BitIterator(&data, 1, 5));
  EXPECT_EQ(b++, BitIterator(&data, 1, 5));
  EXPECT_EQ(b, BitIterator(&data, 2, 5));
  EXPECT_EQ(b--, BitIterator(&data, 2, 5));
  EXPECT_EQ(--b, BitIterator(&data, 0, 5));
  // Offset 3 lies beyond the two bytes, which is fine here because positions are compared without
  // being read.
  EXPECT_EQ(b + 3, BitIterator(&data, 3, 5));
  EXPECT_EQ((b + 3) - 2, BitIterator(&data, 1, 5));
  b += 4;
  b -= 1;
  EXPECT_EQ(b, BitIterator(&data, 3, 5));
}

TEST(BitIterator, DistanceAndOrder) {
  const QVDB::BinaryData data = twoBytes();
  // Bit position 17 minus 5 is 12, split into one byte and four bits by borrowing from the byte
  // difference.
  const QVDB::BitDistance d = BitIterator(&data, 2, 1) - BitIterator(&data, 0, 5);
  EXPECT_EQ(d.bytes, 1u);
  EXPECT_EQ(d.bits, 4);
  const QVDB::BitDistance e = BitIterator(&data, 3, 6) - BitIterator(&data, 1, 2);
  EXPECT_EQ(e.bytes, 2u);
  EXPECT_EQ(e.bits, 4);

  const BitIterator a(&data, 1, 3), b(&data, 1, 5);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a < b && a <= b && b > a && b >= a);
  EXPECT_FALSE(b < a || a > b);
  EXPECT_TRUE(a <= a && a >= a);
  EXPECT_LT(BitIterator(&data, 0, 7), BitIterator(&data, 1, 0));
  const QVDB::BinaryData other = twoBytes();
  // Equal offsets and equal contents are not enough; the iterators must also refer to the same
  // buffer.
  EXPECT_NE(BitIterator(&data, 1, 3), BitIterator(&other, 1, 3));
}

TEST(BitIterator, CopiesTheBitsBetweenTwoPositions) {
  const QVDB::BinaryData data = twoBytes();
  const QVDB::BinaryData middle = QVDB::fromBitIters(BitIterator(&data, 0, 4), BitIterator(&data, 1, 4));
  ASSERT_EQ(middle.size(), 1u);
  EXPECT_EQ(middle[0], 0x53);
  const QVDB::BinaryData head = QVDB::fromBitIters(BitIterator(&data, 0, 0), BitIterator(&data, 0, 3));
  ASSERT_EQ(head.size(), 1u);
  EXPECT_EQ(head[0], 0xA0);
  // Thirteen bits need two bytes: the last five, 11100, are left-aligned to give 0xE0.
  const QVDB::BinaryData tail = QVDB::fromBitIters(BitIterator(&data, 0, 3), BitIterator(&data, 2, 0));
  ASSERT_EQ(tail.size(), 2u);
  EXPECT_EQ(tail[0], 0xA9);
  EXPECT_EQ(tail[1], 0xE0);
  EXPECT_TRUE(QVDB::fromBitIters(BitIterator(&data, 1, 2), BitIterator(&data, 1, 2)).empty());
}

TEST(BitIterator, CopyOfPositionsThatDoNotFitIsEmptyOrCut) {
  const QVDB::BinaryData data = twoBytes();
  const QVDB::BinaryData other = twoBytes();
  EXPECT_TRUE(QVDB::fromBitIters(BitIterator(&data, 1, 0), BitIterator(&data, 0, 0)).empty());
  EXPECT_TRUE(QVDB::fromBitIters(BitIterator(&data, 0, 0), BitIterator(&other, 1, 0)).empty());
  EXPECT_TRUE(QVDB::fromBitIters(BitIterator(&data, 5, 0), BitIterator(&data, 9, 0)).empty());
  // The end is cut back to the end of the buffer, so the result has one byte despite the huge
  // offset.
  const QVDB::BinaryData cut =
      QVDB::fromBitIters(BitIterator(&data, 1, 0), BitIterator(&data, 0xFFFFFFFFFFFFul, 0));
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0], 0x3C);
}

TEST(BitBinaryData, BitSizeAndBytesAgree) {
  QVDB::BitBinaryData bits;
  EXPECT_EQ(bits.getBitSize(), 0u);
  EXPECT_TRUE(bits.empty());
  // The byte count is the bit count rounded up, so 9 bits take 2 bytes and 17 take 3. Bytes gained
  // by growing are zero.
  bits.setBitSize(9);
  EXPECT_EQ(bits.getBitSize(), 9u);
  ASSERT_EQ(bits.size(), 2u);
  EXPECT_EQ(bits[0], 0);
  EXPECT_EQ(bits[1], 0);
  bits[0] = 0xAB;
  bits.setBitSize(17);
  ASSERT_EQ(bits.size(), 3u);
  EXPECT_EQ(bits[0], 0xAB);
  EXPECT_EQ(bits[2], 0);
  bits.setBitSize(8);
  ASSERT_EQ(bits.size(), 1u);
  EXPECT_EQ(bits[0], 0xAB);
  bits.setBitSize(0);
  EXPECT_TRUE(bits.empty());

  bits.push_back(1);
  bits.push_back(2);
  bits.push_back(3);
  // Adding bytes leaves the bit count alone until updateBitSize derives it from the bytes, here 3
  // * 8.
  EXPECT_EQ(bits.getBitSize(), 0u);
  bits.updateBitSize();
  EXPECT_EQ(bits.getBitSize(), 24u);
  EXPECT_EQ(bits.size(), 3u);
}

}  // namespace
