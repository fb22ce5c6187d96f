// The CRC-64 variants, seed rules, random generator and check data of the
// R2007 layout: against bit-by-bit references and the known seed values.
#include <QV/Db/DwgR21CheckData.h>
#include <QV/Db/DwgR21Crc64.h>
#include <QV/Db/DwgR21Random.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

template <class F>
std::string failureText(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<no exception>";
}

// The order in which the CRCs take the bytes: 6 7 4 5 2 3 0 1 for each whole
// group of eight, then the tail in its own order.
std::vector<size_t> byteOrder(size_t n) {
  static const std::vector<std::vector<size_t>> tails = {
      {}, {0}, {0, 1}, {0, 1, 2}, {2, 3, 0, 1}, {2, 3, 0, 1, 4}, {2, 3, 0, 1, 4, 5}, {2, 3, 0, 1, 4, 5, 6},
  };
  std::vector<size_t> order;
  size_t at = 0;
  for (; at + 8 <= n; at += 8)
    for (size_t k : {6, 7, 4, 5, 2, 3, 0, 1})
      order.push_back(at + k);
  for (size_t k : tails[n - at])
    order.push_back(at + k);
  return order;
}

// Bit by bit, most significant bit first, polynomial 0x42F0E1EBA9EA3693.
uint64_t referenceCrcN(const Bytes& data, uint64_t seed) {
  uint64_t crc = seed;
  for (size_t i : byteOrder(data.size())) {
    crc ^= static_cast<uint64_t>(data[i]) << 56;
    for (int b = 0; b < 8; ++b)
      crc = (crc >> 63) ? (crc << 1) ^ 0x42F0E1EBA9EA3693ull : crc << 1;
  }
  return ~crc;
}

uint64_t reflect64(uint64_t v) {
  uint64_t r = 0;
  for (int i = 0; i < 64; ++i)
    r |= ((v >> i) & 1) << (63 - i);
  return r;
}

// Bit by bit, least significant bit first, polynomial 0xAD93D23594C935A9
// reflected.
uint64_t referenceCrcR(const Bytes& data, uint64_t seed) {
  const uint64_t poly = reflect64(0xAD93D23594C935A9ull);
  uint64_t crc = seed;
  for (size_t i : byteOrder(data.size())) {
    crc ^= data[i];
    for (int b = 0; b < 8; ++b)
      crc = (crc & 1) ? (crc >> 1) ^ poly : crc >> 1;
  }
  return crc;
}

TEST(R2007Crc64, ReflectedPolynomialIsTheTablesConstant) {
  EXPECT_EQ(reflect64(0xAD93D23594C935A9ull), 0x95AC9329AC4BC9B5ull);
  EXPECT_EQ(CrcN::m_table[0], 0u);
  EXPECT_EQ(CrcN::m_table[1], 0x42F0E1EBA9EA3693ull);
  EXPECT_EQ(CrcR::m_table[0], 0u);
  EXPECT_EQ(CrcR::m_table[0x80], 0x95AC9329AC4BC9B5ull);
}

TEST(R2007Crc64, BothVariantsMatchBitwiseReferencesForEveryTailLength) {
  std::mt19937_64 rng(2007);
  for (size_t n = 0; n <= 40; ++n) {
    Bytes data(n);
    for (auto& b : data)
      b = static_cast<uint8_t>(rng());
    for (uint64_t seed : {0ull, ~0ull, 0x4211F0F5FFA5216Cull, static_cast<unsigned long long>(rng())}) {
      EXPECT_EQ(QVDwgR21Crc64<CrcN>::calculate(data.data(), static_cast<uint32_t>(n), seed),
                referenceCrcN(data, seed))
          << "CrcN, " << n << " bytes";
      EXPECT_EQ(QVDwgR21Crc64<CrcR>::calculate(data.data(), static_cast<uint32_t>(n), seed),
                referenceCrcR(data, seed))
          << "CrcR, " << n << " bytes";
    }
  }
}

TEST(R2007Crc64, EmptyBufferGivesTheSeedComplementedOrNot) {
  const uint8_t none = 0;
  EXPECT_EQ(QVDwgR21Crc64<CrcN>::calculate(&none, 0, 0x0123456789ABCDEFull), ~0x0123456789ABCDEFull);
  EXPECT_EQ(QVDwgR21Crc64<CrcR>::calculate(&none, 0, 0x0123456789ABCDEFull), 0x0123456789ABCDEFull);
}

TEST(R2007Crc64, NineBytesTakeTheGroupShuffledThenTheLastByte) {
  const Bytes data = {10, 11, 12, 13, 14, 15, 16, 17, 18};
  const Bytes inTakenOrder = {16, 17, 14, 15, 12, 13, 10, 11, 18};
  // Fed one byte at a time (length 1 takes its byte as it is), the taken
  // order must give the same CRC.
  uint64_t n = 0x1234, r = 0x1234;
  for (uint8_t b : inTakenOrder) {
    n = ~QVDwgR21Crc64<CrcN>::calculate(&b, 1, n);
    r = QVDwgR21Crc64<CrcR>::calculate(&b, 1, r);
  }
  EXPECT_EQ(QVDwgR21Crc64<CrcN>::calculate(data.data(), 9, 0x1234), ~n);
  EXPECT_EQ(QVDwgR21Crc64<CrcR>::calculate(data.data(), 9, 0x1234), r);
}

TEST(R2007Seeds, KnownValues) {
  EXPECT_EQ(pageSeed(16), 0x4211F0F5FFA5216Cull);
  EXPECT_EQ(pageSeed(232), 0xD51A295DFCE3C3F4ull);
  EXPECT_EQ(headerSeed(272), 0xFC61189A45A9E6E5ull);
}

TEST(R2007Random, SeedGivesTheWholeState) {
  QVDwgR21Random r;
  r.Generate(0x0000000500000007ull);
  EXPECT_EQ(r.seed, 0x0000000500000007ull);
  EXPECT_EQ(r.state[0], 7u * 214013u + 2531011u);
  EXPECT_EQ(r.state[1], 5u * 214013u + 2531011u);
  for (uint32_t i : {2u, 3u, 300u, 623u})
    EXPECT_EQ(r.state[i], 1812433253u * (r.state[i - 1] ^ (r.state[i - 1] >> 30)) + i) << i;
  EXPECT_EQ(0, std::memcmp(r.block, r.state, sizeof r.block));
  EXPECT_EQ(r.index, 128u);
  // Little-endian words as filler bytes.
  EXPECT_EQ(r.blockBytes()[0], static_cast<uint8_t>(r.state[0]));
  EXPECT_EQ(r.blockBytes()[7], static_cast<uint8_t>(r.state[1] >> 24));

  // The first draw skips two words.
  EXPECT_EQ(r.next64(), r.state[130] | static_cast<uint64_t>(r.state[131]) << 32);
  EXPECT_EQ(r.index, 130u);
}

TEST(R2007Random, DifferentSeedsGiveDifferentFiller) {
  QVDwgR21Random a, b;
  // Beyond word 0 the state follows the seed's high word alone.
  a.Generate(0x100000001ull);
  b.Generate(0x200000001ull);
  EXPECT_NE(0, std::memcmp(a.block + 1, b.block + 1, sizeof a.block - 4));
  EXPECT_NE(a.next64(), b.next64());

  Bytes fa(1300), fb(1300);
  a.fill(fa.data(), fa.size());
  b.fill(fb.data(), fb.size());
  EXPECT_NE(fa, fb);
  // The block repeats from its start.
  EXPECT_EQ(0, std::memcmp(fa.data() + 512, fa.data(), 512));
  EXPECT_EQ(0, std::memcmp(fa.data() + 1024, fa.data(), 276));
}

TEST(R2007Random, ClockSeedsAreStoredAndReproduce) {
  QVDwgR21Random a, b;
  a.Generate();
  b.Generate();
  EXPECT_NE(a.seed, b.seed);
  QVDwgR21Random again;
  again.Generate(a.seed);
  EXPECT_EQ(0, std::memcmp(again.state, a.state, sizeof a.state));
  EXPECT_EQ(0, std::memcmp(again.block, a.block, sizeof a.block));
}

TEST(R2007Random, ClockSeedingLeavesTheCGeneratorAlone) {
  std::srand(77);
  const int first = std::rand();
  const int second = std::rand();
  std::srand(77);
  EXPECT_EQ(std::rand(), first);
  QVDwgR21Random r;
  r.Generate();
  EXPECT_EQ(std::rand(), second);
}

TEST(R2007Random, UsedUpStateIsNotRenewed) {
  const std::string notImplemented = "The method or operation 'Update' is not implemented.";
  QVDwgR21Random r;
  r.Generate(99);
  // Words 130 .. 623 give 247 draws.
  for (int i = 0; i < 247; ++i)
    r.next64();
  EXPECT_EQ(r.index, 622u);
  EXPECT_EQ(failureText([&] { r.next64(); }), notImplemented);

  r.Generate(99);
  r.Generate1();
  EXPECT_EQ(r.index, 256u);
  EXPECT_EQ(0, std::memcmp(r.block, r.state + 128, sizeof r.block));
  r.Generate1();
  r.Generate1();
  EXPECT_EQ(r.index, 512u);
  // 624 - 512 = 112 words were left: copied, then the refill fails.
  EXPECT_EQ(failureText([&] { r.Generate1(); }), notImplemented);
  EXPECT_EQ(r.index, 624u);
  EXPECT_EQ(0, std::memcmp(r.block, r.state + 512, 112 * 4));
}

TEST(R2007Random, EncodeScattersTenBitsAndDecodeGathersThem) {
  EXPECT_EQ(QVDwgR21Random::encode(0, ~0ull), 0xF7DF7DF7DF7DF7DFull);
  EXPECT_EQ(QVDwgR21Random::encode(1, 0), 1ull << 59);
  EXPECT_EQ(QVDwgR21Random::encode(0x200, 0), 1ull << 5);
  EXPECT_EQ(QVDwgR21Random::encode(0x3FF, 0), ~0xF7DF7DF7DF7DF7DFull);
  // Only the ten low bits are taken.
  EXPECT_EQ(QVDwgR21Random::encode(0x400, 0), 0u);
  std::mt19937_64 rng(5);
  for (int round = 0; round < 8; ++round) {
    const uint64_t r = round == 0 ? 0 : round == 1 ? ~0ull : rng();
    for (uint64_t v = 0; v < 1024; ++v)
      ASSERT_EQ(QVDwgR21Random::decode(QVDwgR21Random::encode(v, r)), v) << v << " in " << r;
  }
  EXPECT_LT(QVDwgR21Random::decode(~0ull), 1024u);
}

TEST(R2007CheckData, InitializedDataVerifyAndEveryValueCounts) {
  QVDwgR21Random r;
  r.Generate(0xC0FFEEull);
  QVDwgR21CheckData check;
  check.initialize(r, 0x155);
  EXPECT_EQ(r.index, 128u + 6u);
  EXPECT_EQ(QVDwgR21Random::decode(check.crcSeedEncoded()), 0x155u);
  EXPECT_TRUE(check.verify());

  uint8_t bytes[QVDwgR21CheckData::SIZE];
  check.Write(bytes);
  for (size_t i = 0; i < sizeof bytes; ++i) {
    QVDwgR21CheckData damaged;
    uint8_t copy[sizeof bytes];
    std::memcpy(copy, bytes, sizeof bytes);
    copy[i] ^= 0x10;
    damaged.Read(copy);
    // The scattered seed is not covered by the two CRCs.
    EXPECT_EQ(damaged.verify(), i >= 32) << "byte " << i;
  }
  QVDwgR21CheckData back;
  back.Read(bytes);
  EXPECT_EQ(back.crcN, check.crcN);
  EXPECT_EQ(back.crcR, check.crcR);
  EXPECT_EQ(back.random1, check.random1);
  EXPECT_EQ(back.random2, check.random2);
  EXPECT_EQ(back.crcSeedEncoded(), check.crcSeedEncoded());
  EXPECT_TRUE(back.verify());
}

}  // namespace
