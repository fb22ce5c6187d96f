/*
 * Checks the legacy stream's primitives, which are tape counts, arrays of unsigned integers and
 * the hash of name bytes, against bytes spelled out by hand. Small helpers build those bytes in
 * stored order, and each reader or writer over them is given a version, since the version decides
 * the width and meaning of a count. Tables of cases drive the count and hash tests. The array
 * tests cover round trips and then damaged, short and narrow input, where both the elements kept
 * and the state bits matter.
 */
#include "LegacyStream.h"

#include <gmk/Math.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using legacy::kAllOnes;

// These versions pick the count form under test: kMath16 stores nothing, kMath32 four bytes, the
// other two eight bytes. kMath64Old and kMath64 are told apart by how they read a stored
// 0xFFFFFFFF.
constexpr uint32_t kMath16 = 0x06000000;
constexpr uint32_t kMath32 = 0x0E000000;
constexpr uint32_t kMath64Old = 0x0F001000;
constexpr uint32_t kMath64 = 0x10000000;

VersionContainer versions(uint32_t math) { return VersionContainer(0x12000000, math); }

// Lowest byte first: le(0x0102, 4) gives 02 01 00 00. The width must not exceed 8, since shifting
// a 64-bit value by 64 bits is undefined.
Bytes le(uint64_t value, int width) {
  Bytes bytes;
  for (int i = 0; i < width; ++i)
    bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
  return bytes;
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct CountReadCase {
  const char* name;
  uint32_t math;
  Bytes stored;
  uint64_t expected;
  uint32_t state;
};

class CountRead : public ::testing::TestWithParam<CountReadCase> {};

// An eight-byte 0xFFFFFFFF reads as kAllOnes under kMath64Old but as the plain number 4294967295
// under kMath64, so the widening of all ones has to depend on the version.
TEST_P(CountRead, GivesTheLegacyValue) {
  const CountReadCase& c = GetParam();
  reader in(c.stored, versions(c.math));
  EXPECT_EQ(legacy::ReadTapeCount(in), c.expected);
  // Other state bits are masked out, so raw32_missing, with two bytes where four are needed, fixes
  // only the value 0 and the absence of these two bits.
  EXPECT_EQ(in.rdstate() & (io::fieldbit | io::countbit), c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, CountRead,
    ::testing::Values(CountReadCase{"raw32_all_ones", kMath32, le(0xFFFFFFFF, 4), kAllOnes, 0},
                      CountReadCase{"raw32_plain", kMath32, le(7, 4), 7, 0},
                      CountReadCase{"raw32_largest", kMath32, le(0xFFFFFFFE, 4), 0xFFFFFFFE, 0},
                      CountReadCase{"raw32_missing", kMath32, Bytes{1, 2}, 0, 0},
                      CountReadCase{"old64_32bit_all_ones", kMath64Old, le(0xFFFFFFFF, 8), kAllOnes, 0},
                      CountReadCase{"old64_all_ones", kMath64Old, le(kAllOnes, 8), kAllOnes, 0},
                      CountReadCase{"old64_plain", kMath64Old, le(0x123456789, 8), 0x123456789, 0},
                      CountReadCase{"new64_32bit_all_ones", kMath64, le(0xFFFFFFFF, 8), 4294967295u, 0},
                      CountReadCase{"new64_all_ones", kMath64, le(kAllOnes, 8), kAllOnes, 0},
                      CountReadCase{"narrow_reads_nothing", kMath16, le(5, 4), 0, io::fieldbit}),
    [](const auto& info) { return std::string(info.param.name); });

struct CountWriteCase {
  const char* name;
  uint32_t math;
  uint64_t count;
  Bytes expected;
  uint32_t state;
};

class CountWrite : public ::testing::TestWithParam<CountWriteCase> {};

// A count too big for four bytes is cut to its low 32 bits and sets countbit: 0x100000000 leaves 0
// in the stream. kAllOnes sets the bit as well, though its cut form 0xFFFFFFFF reads back as
// kAllOnes.
TEST_P(CountWrite, StoresTheLegacyForm) {
  const CountWriteCase& c = GetParam();
  Bytes sink;
  writer out(sink, versions(c.math));
  legacy::WriteTapeCount(out, c.count);
  EXPECT_EQ(sink, c.expected);
  EXPECT_EQ(out.rdstate(), c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, CountWrite,
    ::testing::Values(CountWriteCase{"raw32_plain", kMath32, 9, le(9, 4), 0},
                      CountWriteCase{"raw32_beyond_width", kMath32, 0x100000000, le(0, 4), io::countbit},
                      CountWriteCase{"raw32_all_ones", kMath32, kAllOnes, le(0xFFFFFFFF, 4), io::countbit},
                      CountWriteCase{"wide64_unchanged", kMath64Old, kAllOnes, le(kAllOnes, 8), 0},
                      CountWriteCase{"wide64_large", kMath64, 0x100000000, le(0x100000000, 8), 0},
                      CountWriteCase{"narrow_nothing", kMath16, 3, Bytes{}, io::fieldbit},
                      CountWriteCase{"narrow_beyond_width", kMath16, 0x100000000, Bytes{},
                                     io::fieldbit | io::countbit}),
    [](const auto& info) { return std::string(info.param.name); });

struct ArrayRoundTrip : ::testing::TestWithParam<uint32_t> {};

TEST_P(ArrayRoundTrip, ReadsWhatWasWritten) {
  const SArray<unsigned int> values{0, 1, 0xFFFFFFFF, 42};
  Bytes sink;
  writer out(sink, versions(GetParam()));
  legacy::WriteUIntArray(out, values);
  ASSERT_TRUE(out.good());
  // Four values take 4 + 16 = 20 bytes with a four-byte count and 8 + 16 = 24 with an eight-byte
  // one.
  const std::size_t countBytes = IsVersion64bit(GetParam()) ? 8 : 4;
  EXPECT_EQ(sink.size(), countBytes + 4 * values.Count());
  reader in(sink, versions(GetParam()));
  // Filled beforehand, so a read that appended instead of replacing would show up.
  SArray<unsigned int> back{7, 7};
  legacy::ReadUIntArray(in, back);
  EXPECT_TRUE(in.good());
  EXPECT_EQ(back, values);
}

INSTANTIATE_TEST_SUITE_P(Versions, ArrayRoundTrip, ::testing::Values(kMath32, kMath64Old, kMath64));

TEST(UIntArray, NarrowStreamsCarryNoElements) {
  Bytes sink;
  writer out(sink, versions(kMath16));
  legacy::WriteUIntArray(out, SArray<unsigned int>{1, 2});
  EXPECT_TRUE(sink.empty());
  EXPECT_EQ(out.rdstate(), io::fieldbit);

  // The bytes hold a complete four-byte count and two elements, so the empty result comes from the
  // version and not from missing data.
  const Bytes stored = concat({le(2, 4), le(1, 4), le(2, 4)});
  reader in(stored, versions(kMath16));
  SArray<unsigned int> back{5};
  legacy::ReadUIntArray(in, back);
  EXPECT_TRUE(back.IsEmpty());
  EXPECT_EQ(in.rdstate(), io::fieldbit);
}

TEST(UIntArray, CountZeroAndABadStreamGiveAnEmptyArray) {
  const Bytes zero = le(0, 4);
  reader in(zero, versions(kMath32));
  SArray<unsigned int> back{1, 2, 3};
  legacy::ReadUIntArray(in, back);
  EXPECT_TRUE(back.IsEmpty());
  EXPECT_TRUE(in.good());

  const Bytes stored = concat({le(1, 4), le(9, 4)});
  reader bad(stored, versions(kMath32));
  // The stream has failed before the call: the old element 4 must go even so, and the intact bytes
  // must not be used.
  bad.setState(io::failbit);
  SArray<unsigned int> kept{4};
  legacy::ReadUIntArray(bad, kept);
  EXPECT_TRUE(kept.IsEmpty());
}

TEST(UIntArray, HugeCountsAreRefusedWithoutAllocation) {
  // 2^61 elements of four bytes would be 2^63 bytes.
  const Bytes stored = concat({le(uint64_t(1) << 61, 8), le(1, 4)});
  reader in(stored, versions(kMath64));
  SArray<unsigned int> back{3};
  legacy::ReadUIntArray(in, back);
  // One element is present, yet it is not kept: a count whose byte size is out of range is refused
  // outright, unlike one that merely exceeds the bytes left.
  EXPECT_TRUE(back.IsEmpty());
  EXPECT_NE(in.rdstate() & io::fieldbit, 0u);
}

TEST(UIntArray, ACountBeyondTheBytesLeftKeepsWhatIsThereAndMarksTheStream) {
  // A damaged count (here 0xFFFFFFF0 in a 32-bit stream) must not size the
  // storage; the elements present are read, the stream is marked.
  for (uint32_t count : {5u, 0xFFFFFFF0u}) {
    const Bytes stored = concat({le(count, 4), le(10, 4), le(11, 4), le(12, 4)});
    reader in(stored, versions(kMath32));
    SArray<unsigned int> back;
    legacy::ReadUIntArray(in, back);
    EXPECT_EQ(back, (SArray<unsigned int>{10, 11, 12})) << count;
    EXPECT_NE(in.rdstate() & io::fieldbit, 0u) << count;
    // Twelve bytes follow the count, enough for 12 / 4 = 3 elements, which bounds the storage
    // whatever the count says.
    EXPECT_LE(back.vector().capacity(), 3u) << count;
  }
}

TEST(UIntArray, ReadingStopsWhenTheStreamFails) {
  // Two elements and half of a third.
  const Bytes stored = concat({le(3, 4), le(1, 4), le(2, 4), Bytes{9, 9}});
  reader in(stored, versions(kMath32));
  SArray<unsigned int> back;
  legacy::ReadUIntArray(in, back);
  // Has to end the test when it fails, as the lines below index the array. The cut third element
  // may be present or not, and its value is left open.
  ASSERT_GE(back.Count(), 2u);
  EXPECT_EQ(back[0], 1u);
  EXPECT_EQ(back[1], 2u);
  EXPECT_LE(back.Count(), 3u);
}

struct HashCase {
  // A std::string can carry zero bytes; the cases with zeros give their length explicitly, as a
  // bare literal would end at its first zero.
  std::string bytes;
  uint32_t initial;
  uint32_t expected;
};

// Bytes 1 to n, so no two positions hold the same value and a swapped byte changes the hash input.
// lookup2 works on 12-byte blocks: counting(12) fills one, counting(13) leaves one byte over. Keep
// n at most 127 to stay within a signed char.
std::string counting(int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i)
    bytes.push_back(char(i));
  return bytes;
}

class NameHash : public ::testing::TestWithParam<HashCase> {};

TEST_P(NameHash, IsLookup2) {
  const HashCase& c = GetParam();
  EXPECT_EQ(legacy::HashNameBytes(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), c.initial),
            c.expected);
}

// Every tail length of the last block, and whole blocks.
INSTANTIATE_TEST_SUITE_P(
    Vectors, NameHash,
    ::testing::Values(HashCase{"", 0, 0xbd49d10d}, HashCase{"", 31415926, 0x671ec606},
                      HashCase{"Four score and seven years ago", 0, 0x50f2424b},
                      HashCase{"Four score and seven years ago", 1, 0x89deae7e},
                      HashCase{counting(1), 31415926, 0x463241a3}, HashCase{counting(4), 31415926, 0x362c0045},
                      HashCase{counting(5), 31415926, 0xdef46e23}, HashCase{counting(8), 31415926, 0x0a653535},
                      HashCase{counting(9), 31415926, 0xed74cf99}, HashCase{counting(11), 31415926, 0x9edb5ef7},
                      HashCase{counting(12), 31415926, 0x73f7725f}, HashCase{counting(13), 31415926, 0xd24dada4},
                      HashCase{counting(23), 31415926, 0xf170d747}, HashCase{counting(24), 31415926, 0x608421e4},
                      HashCase{std::string("\0\0\0\0", 4), 31415926, 0x9f6e8cf0},
                      HashCase{std::string("\1\0\0\0\2\0\0\0\3\0\0\0", 12), 31415926, 0x55e91432}));

TEST(NameHash, LengthAloneChangesTheHash) {
  // The inputs are all zeros from one buffer, so only the length passed can make the results
  // differ.
  const unsigned char zeros[8] = {};
  EXPECT_NE(legacy::HashNameBytes(zeros, 4, legacy::kNameHashSeed), legacy::HashNameBytes(zeros, 8, legacy::kNameHashSeed));
  EXPECT_NE(legacy::HashNameBytes(zeros, 0, legacy::kNameHashSeed), legacy::HashNameBytes(zeros, 1, legacy::kNameHashSeed));
}

}  // namespace
