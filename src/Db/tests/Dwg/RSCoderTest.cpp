// The Reed-Solomon coder against plain GF(2^8) arithmetic: shift-and-add
// multiplication modulo the field polynomial, the generator as a product of
// (x + alpha^i), parity as the remainder of a long division, syndromes by
// direct evaluation. None of it uses the coder's tables.
#include <QV/Db/RSCoder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Holds the modulus with its x^8 bit set, as in 0x11D. Field elements are plain bytes whose bit i
// is the coefficient of x^i, so addition is XOR.
class Field {
 public:
  explicit Field(unsigned poly) : m_poly(poly) {}

  // Adds up a shifted by the place of each set bit of b. x is reduced whenever it reaches bit 8,
  // which keeps it a byte at the start of every round. With 0x11D, 0x80 times 2 shifts to 0x100
  // and reduces to 0x1D.
  uint8_t mul(uint8_t a, uint8_t b) const {
    unsigned x = a, y = b, r = 0;
    while (y != 0) {
      if (y & 1)
        r ^= x;
      y >>= 1;
      x <<= 1;
      if (x & 0x100)
        x ^= m_poly;
    }
    return static_cast<uint8_t>(r);
  }

  uint8_t pow(uint8_t a, unsigned n) const {
    uint8_t r = 1;
    for (unsigned i = 0; i < n; ++i)
      r = mul(r, a);
    return r;
  }

  // Generator coefficients g0 .. g2t (g2t = 1) of (x + alpha^1) ... (x + alpha^2t).
  Bytes generator(unsigned twoT) const {
    // Starts from the constant 1 and multiplies by one factor per round, so the list grows by one
    // each time. The first round turns {1} into {2, 1}, which is x + 2. The product goes into a
    // separate list because each old coefficient feeds two new ones.
    Bytes g{1};
    for (unsigned i = 1; i <= twoT; ++i) {
      const uint8_t root = pow(2, i);
      Bytes next(g.size() + 1, 0);
      for (size_t j = 0; j < g.size(); ++j) {
        next[j + 1] ^= g[j];           // x * g
        next[j] ^= mul(root, g[j]);    // alpha^i * g
      }
      g = next;
    }
    return g;
  }

  // Remainder of x^2t d(x) divided by g(x); data byte i is the coefficient of x^i.
  Bytes parity(const Bytes& data, const Bytes& g) const {
    const size_t twoT = g.size() - 1;
    Bytes rem(data.size() + twoT, 0);
    for (size_t i = 0; i < data.size(); ++i)
      rem[i + twoT] = data[i];
    // g is monic, so subtracting coef times g, shifted to this degree, clears rem[deg] itself;
    // what stays below x^2t is the remainder. Leaving at deg == twoT keeps the unsigned counter
    // from wrapping if twoT were 0.
    for (size_t deg = rem.size() - 1; deg >= twoT; --deg) {
      const uint8_t coef = rem[deg];
      if (coef != 0)
        for (size_t i = 0; i <= twoT; ++i)
          rem[deg - twoT + i] ^= mul(coef, g[i]);
      if (deg == twoT)
        break;
    }
    return Bytes(rem.begin(), rem.begin() + static_cast<long>(twoT));
  }

  // r(alpha^i) for a block read as sum of byte_j x^j.
  uint8_t evaluate(const Bytes& block, unsigned i) const {
    // Horner's rule from the highest coefficient down: {b0, b1} gives b1, then b1 * x + b0.
    // Testing the index before the decrement lets the unsigned counter handle 0 and then stop.
    const uint8_t x = pow(2, i);
    uint8_t acc = 0;
    for (size_t j = block.size(); j-- > 0;)
      acc = static_cast<uint8_t>(mul(acc, x) ^ block[j]);
    return acc;
  }

  // The 2t roots start at alpha^1, so alpha^0 is not tested.
  bool isCodeword(const Bytes& block, unsigned twoT) const {
    for (unsigned i = 1; i <= twoT; ++i)
      if (evaluate(block, i) != 0)
        return false;
    return true;
  }

 private:
  unsigned m_poly;
};

// The field polynomial is given twice, as terms for the coder and as bits for Field, and the two
// must agree. alpha8 is poly without its top bit, since x^8 reduces to exactly that: 0x169 gives
// 0x69.
struct CoderCase {
  const char* name;
  const uint8_t* terms;
  unsigned poly;
  unsigned t;
  uint32_t alpha8;
};

void PrintTo(const CoderCase& c, std::ostream* os) {
  *os << c.name << " coder, t = " << c.t;
}

const CoderCase kCoders[] = {
    {"system", R21_RS_SYSTEM_POLY, 0x169, 8, 0x69},
    {"data", R21_RS_DATA_POLY, 0x11D, 2, 0x1D},
};

class RSCoderTest : public ::testing::TestWithParam<CoderCase> {
 protected:
  void SetUp() override { coder.Generate(GetParam().terms, R21_RS_BLOCK_SIZE, GetParam().t); }

  unsigned k() const { return 255 - 2 * GetParam().t; }
  unsigned twoT() const { return 2 * GetParam().t; }
  Field field() const { return Field(GetParam().poly); }

  Bytes randomData(std::mt19937& rng) const {
    Bytes d(k());
    for (auto& b : d)
      b = static_cast<uint8_t>(rng());
    return d;
  }

  Bytes codeword(const Bytes& data) const {
    Bytes block = data;
    // The block is resized before the parity pointer is taken, since growing the vector may move
    // its storage.
    block.resize(255);
    coder.EncodeBlock(data.data(), block.data() + k());
    return block;
  }

  // The block with `count` distinct positions changed to other values.
  static Bytes damage(const Bytes& block, unsigned count, std::mt19937& rng) {
    std::vector<unsigned> pos(255);
    std::iota(pos.begin(), pos.end(), 0u);
    std::shuffle(pos.begin(), pos.end(), rng);
    Bytes out = block;
    // Shuffled positions are distinct and the XOR value lies in 1 to 255, so exactly count bytes
    // differ afterwards; a zero value would leave a byte unchanged.
    for (unsigned i = 0; i < count; ++i)
      out[pos[i]] ^= static_cast<uint8_t>(1 + rng() % 255);
    return out;
  }

  QVRSCoder coder;
};

TEST_P(RSCoderTest, FieldTablesMatchPlainArithmetic) {
  const Field f = field();
  EXPECT_EQ(coder.maxErrors, GetParam().t);
  EXPECT_EQ(coder.paritySymbols, twoT());
  EXPECT_EQ(coder.dataSymbols, k());
  EXPECT_EQ(coder.alphaTo[8], GetParam().alpha8);
  std::set<uint32_t> seen;
  for (unsigned i = 0; i < 255; ++i) {
    ASSERT_EQ(coder.alphaTo[i], f.pow(2, i)) << "alpha^" << i;
    ASSERT_EQ(coder.indexOf[coder.alphaTo[i]], static_cast<int32_t>(i));
    seen.insert(coder.alphaTo[i]);
  }
  // alpha = x is primitive: its powers are all 255 non-zero bytes.
  EXPECT_EQ(seen.size(), 255u);
  EXPECT_EQ(seen.count(0), 0u);
  EXPECT_EQ(coder.indexOf[0], -1);
  ASSERT_EQ(coder.modTable.size(), 512 * GetParam().t + 256);
  for (unsigned i = 0; i < coder.modTable.size(); ++i)
    ASSERT_EQ(coder.modTable[i], i % 255) << i;
}

TEST_P(RSCoderTest, GeneratorIsTheProductOfItsRoots) {
  const Field f = field();
  const Bytes g = f.generator(twoT());
  ASSERT_EQ(g.size(), twoT() + 1);
  for (unsigned i = 0; i <= twoT(); ++i) {
    // The coder stores exponents instead of coefficients, with -1 standing for the coefficient 0,
    // which is no power of alpha.
    const int32_t expected = g[i] == 0 ? -1 : coder.indexOf[g[i]];
    EXPECT_EQ(coder.generator[i], expected) << "g" << i;
  }
  EXPECT_EQ(coder.generator[twoT()], 0);  // monic: alpha^0
  for (unsigned i = 1; i <= twoT(); ++i)
    EXPECT_EQ(f.evaluate(g, i), 0) << "alpha^" << i << " is a root";
  // The neighbours on both sides of the root range must not be roots, which catches a generator
  // built from the wrong first exponent.
  EXPECT_NE(f.evaluate(g, 0), 0);
  EXPECT_NE(f.evaluate(g, twoT() + 1), 0);
}

TEST_P(RSCoderTest, ParityIsTheRemainderOfTheLongDivision) {
  const Field f = field();
  const Bytes g = f.generator(twoT());
  std::mt19937 rng(0x5eed);
  std::vector<Bytes> datas;
  datas.push_back(Bytes(k(), 0));
  datas.push_back(Bytes(k(), 0xFF));
  for (unsigned at : {0u, 1u, k() / 2, k() - 1}) {
    Bytes d(k(), 0);
    d[at] = 1;
    datas.push_back(d);
  }
  for (int i = 0; i < 20; ++i)
    datas.push_back(randomData(rng));

  for (const Bytes& d : datas) {
    // The 0xAA filling shows that every parity byte is written, even where the result is zero.
    Bytes parity(twoT(), 0xAA);
    coder.EncodeBlock(d.data(), parity.data());
    ASSERT_EQ(parity, f.parity(d, g));
    Bytes block = d;
    block.insert(block.end(), parity.begin(), parity.end());
    EXPECT_TRUE(f.isCodeword(block, twoT()));
  }
  Bytes zeros(twoT(), 0xAA);
  coder.EncodeBlock(Bytes(k(), 0).data(), zeros.data());
  EXPECT_EQ(zeros, Bytes(twoT(), 0));
}

TEST_P(RSCoderTest, DecodeLeavesCodewordsUntouched) {
  Bytes zero(255, 0);
  coder.Decode(zero.data());
  EXPECT_EQ(zero, Bytes(255, 0));
  std::mt19937 rng(7);
  for (int i = 0; i < 20; ++i) {
    const Bytes cw = codeword(randomData(rng));
    Bytes block = cw;
    coder.Decode(block.data());
    ASSERT_EQ(block, cw);
  }
}

TEST_P(RSCoderTest, DecodeCorrectsUpToTErrorsAnywhere) {
  std::mt19937 rng(11);
  const unsigned t = GetParam().t;
  for (unsigned errors = 1; errors <= t; ++errors) {
    for (int trial = 0; trial < 150; ++trial) {
      const Bytes cw = codeword(randomData(rng));
      Bytes block = damage(cw, errors, rng);
      coder.Decode(block.data());
      ASSERT_EQ(block, cw) << errors << " errors, trial " << trial;
    }
  }
  // Errors packed at the ends, in the data, across the data/parity border and
  // in the parity alone.
  const std::vector<std::vector<unsigned>> placements = {
      {0}, {254}, {k() - 1, k()}, {0, 254},
      [&] { std::vector<unsigned> v; for (unsigned i = 0; i < t; ++i) v.push_back(i); return v; }(),
      [&] { std::vector<unsigned> v; for (unsigned i = 0; i < t; ++i) v.push_back(254 - i); return v; }(),
      [&] { std::vector<unsigned> v; for (unsigned i = 0; i < t; ++i) v.push_back(k() - t / 2 + i); return v; }(),
  };
  // No placement has more than t errors; the pairs rely on t being at least 2.
  for (const auto& where : placements) {
    const Bytes cw = codeword(randomData(rng));
    Bytes block = cw;
    // The value wraps to a byte and would be zero only for p = 166, which no placement contains,
    // so every listed byte really changes.
    for (unsigned p : where)
      block[p] ^= static_cast<uint8_t>(0x5A + p);
    coder.Decode(block.data());
    EXPECT_EQ(block, cw) << "errors at " << where.front() << ".." << where.back();
  }
}

TEST_P(RSCoderTest, DecodeBeyondTLeavesTheBlockOrReachesACodewordWithinT) {
  const Field f = field();
  const unsigned t = GetParam().t;
  std::mt19937 rng(13);
  int untouched = 0;
  // With more than t errors the block may lie within t of another codeword, and the decoder cannot
  // tell that from a repair. So the test accepts either an unchanged block or a true codeword at
  // distance t or less from what was received, not from what was sent.
  for (unsigned errors = t + 1; errors <= 2 * t + 4; ++errors) {
    for (int trial = 0; trial < 60; ++trial) {
      const Bytes cw = codeword(randomData(rng));
      const Bytes received = damage(cw, errors, rng);
      Bytes block = received;
      coder.Decode(block.data());
      if (block == received) {
        ++untouched;
        continue;
      }
      ASSERT_TRUE(f.isCodeword(block, twoT())) << errors << " errors, trial " << trial;
      unsigned distance = 0;
      for (unsigned i = 0; i < 255; ++i)
        distance += block[i] != received[i];
      ASSERT_LE(distance, t);
    }
  }
  // Fails if every trial ended in another codeword, so the outcome of leaving the block alone is
  // known to occur.
  EXPECT_GT(untouched, 0);
}

TEST_P(RSCoderTest, ACoderOfTheOtherFieldDoesNotRepairTheBlock) {
  const CoderCase& other = GetParam().poly == kCoders[0].poly ? kCoders[1] : kCoders[0];
  QVRSCoder wrong;
  // Takes the other field's terms but this case's t, so the block layout agrees and only the
  // arithmetic differs.
  wrong.Generate(other.terms, R21_RS_BLOCK_SIZE, GetParam().t);
  EXPECT_NE(wrong.alphaTo[8], coder.alphaTo[8]);
  std::mt19937 rng(17);
  for (int trial = 0; trial < 10; ++trial) {
    const Bytes cw = codeword(randomData(rng));
    Bytes block = damage(cw, 1, rng);
    wrong.Decode(block.data());
    EXPECT_NE(block, cw);
  }
}

INSTANTIATE_TEST_SUITE_P(Coders, RSCoderTest, ::testing::ValuesIn(kCoders),
                         [](const ::testing::TestParamInfo<CoderCase>& info) {
                           // The result becomes part of the test name, so it has to be unique and
                           // made of letters, digits or underscores only.
                           return std::string(info.param.name);
                         });

}  // namespace

namespace {

TEST(RSCoderGenerate, RefusesSizesItsTablesCannotHold) {
  QVRSCoder coder;
  Bytes block(255, 0x3C);
  coder.Decode(block.data());  // not built yet: nothing to correct with
  EXPECT_EQ(block, Bytes(255, 0x3C));
  EXPECT_THROW(coder.Generate(R21_RS_SYSTEM_POLY, R21_RS_BLOCK_SIZE, R21_RS_MAX_ERRORS + 1), std::logic_error);
  EXPECT_THROW(coder.Generate(R21_RS_SYSTEM_POLY, R21_RS_BLOCK_SIZE, 0), std::logic_error);
  EXPECT_THROW(coder.Generate(R21_RS_SYSTEM_POLY, 7, 2), std::logic_error);
  // The refused calls leave the coder unbuilt: no parity count from a rejected size is kept.
  EXPECT_EQ(coder.paritySymbols, 0u);
}

}  // namespace
