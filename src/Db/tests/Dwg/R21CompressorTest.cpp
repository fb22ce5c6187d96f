// The R2007 compressor: hand-assembled streams of every opcode form decode to
// known bytes, packing gives the known codes of small inputs, everything packed
// unpacks to its input, and damaged streams fail without touching memory
// outside the buffers.
#include <QV/Db/DbR21Compressor.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Output order of the stored bytes of a last literal piece of r bytes.
const char* const kPieceRows[32] = {
    "",
    "0",
    "1 0",
    "2 1 0",
    "0 1 2 3",
    "4 0 1 2 3",
    "5 1 2 3 4 0",
    "6 5 1 2 3 4 0",
    "0 1 2 3 4 5 6 7",
    "8 0 1 2 3 4 5 6 7",
    "9 1 2 3 4 5 6 7 8 0",
    "10 9 1 2 3 4 5 6 7 8 0",
    "8 9 10 11 0 1 2 3 4 5 6 7",
    "12 8 9 10 11 0 1 2 3 4 5 6 7",
    "13 9 10 11 12 1 2 3 4 5 6 7 8 0",
    "14 13 9 10 11 12 1 2 3 4 5 6 7 8 0",
    "8 9 10 11 12 13 14 15 0 1 2 3 4 5 6 7",
    "9 10 11 12 13 14 15 16 8 0 1 2 3 4 5 6 7",
    "17 9 10 11 12 13 14 15 16 1 2 3 4 5 6 7 8 0",
    "18 17 16 8 9 10 11 12 13 14 15 0 1 2 3 4 5 6 7",
    "16 17 18 19 8 9 10 11 12 13 14 15 0 1 2 3 4 5 6 7",
    "20 16 17 18 19 8 9 10 11 12 13 14 15 0 1 2 3 4 5 6 7",
    "21 20 16 17 18 19 8 9 10 11 12 13 14 15 0 1 2 3 4 5 6 7",
    "22 21 20 16 17 18 19 8 9 10 11 12 13 14 15 0 1 2 3 4 5 6 7",
    "16 17 18 19 20 21 22 23 8 9 10 11 12 13 14 15 0 1 2 3 4 5 6 7",
    "17 18 19 20 21 22 23 24 16 8 9 10 11 12 13 14 15 0 1 2 3 4 5 6 7",
    "25 17 18 19 20 21 22 23 24 16 8 9 10 11 12 13 14 15 0 1 2 3 4 5 6 7",
    "26 25 17 18 19 20 21 22 23 24 16 8 9 10 11 12 13 14 15 0 1 2 3 4 5 6 7",
    "24 25 26 27 16 17 18 19 20 21 22 23 8 9 10 11 12 13 14 15 0 1 2 3 4 5 6 7",
    "28 24 25 26 27 16 17 18 19 20 21 22 23 8 9 10 11 12 13 14 15 0 1 2 3 4 5 6 7",
    "29 28 24 25 26 27 16 17 18 19 20 21 22 23 8 9 10 11 12 13 14 15 0 1 2 3 4 5 6 7",
    "30 26 27 28 29 18 19 20 21 22 23 24 25 10 11 12 13 14 15 16 17 2 3 4 5 6 7 8 9 1 0",
};

// Entry i of the result is the place of plain byte i inside the stored piece. For r = 3 the row
// reads 2 1 0, so the first plain byte is stored last. r indexes a table of 32 rows and must stay
// below 32; row 0 is empty and gives an empty order.
std::vector<unsigned> pieceOrder(unsigned r) {
  std::vector<unsigned> order;
  std::istringstream in(kPieceRows[r]);
  unsigned v;
  while (in >> v)
    order.push_back(v);
  return order;
}

// The stored form of a literal run: whole 32-byte blocks with their 8-byte
// groups reversed, then the last piece in its own order.
Bytes stored(const Bytes& plain) {
  Bytes s(plain.size());
  size_t base = 0;
  // Plain group 0 lands in bytes 24 to 31 of its block and group 3 in bytes 0 to 7. base grows by
  // 32 only while that much is left, so the unsigned subtraction cannot wrap.
  for (; plain.size() - base >= 32; base += 32)
    for (size_t g = 0; g < 4; ++g)
      for (size_t i = 0; i < 8; ++i)
        s[base + (3 - g) * 8 + i] = plain[base + g * 8 + i];
  // Fewer than 32 bytes are left here, which keeps the row index in range. The ten bytes
  // 0123456789 take the row that swaps the ends and are stored as 9123456780.
  const auto order = pieceOrder(static_cast<unsigned>(plain.size() - base));
  for (size_t i = 0; i < order.size(); ++i)
    s[base + order[i]] = plain[base + i];
  return s;
}

// The left operand is taken by value, so named pieces such as kAH or head can be joined into
// several streams and stay unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes text(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

// Builds the expected result of a copy byte by byte, reading from the growing output. A length
// above the offset therefore repeats bytes just written: offset 1 and length 5 after "q" add five
// more q. The offset must lie between 1 and the current size.
Bytes repeatFrom(const Bytes& out, size_t offset, size_t length) {
  Bytes r = out;
  for (size_t i = 0; i < length; ++i)
    r.push_back(r[r.size() - offset]);
  return r;
}

// A fixed seed repeats the same bytes on every run, but the standard leaves the distribution's
// algorithm to the library, so tests compare against these bytes and do not spell them out. The
// distribution works on int because uint8_t is not a type it accepts.
Bytes randomBytes(size_t n, uint32_t seed, uint8_t lo = 0, uint8_t hi = 255) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> d(lo, hi);
  Bytes b(n);
  for (auto& x : b)
    x = static_cast<uint8_t>(d(rng));
  return b;
}

// The literal-length code that opens a run of n bytes at the start of a stream.
Bytes leadingLiteralCode(size_t n) {
  // The one-byte code starts counting at 8, so shorter runs need the start block, which holds the
  // count in its fourth byte.
  if (n <= 7)
    return {0x20, 0x00, 0x00, static_cast<uint8_t>(n)};
  if (n <= 22)
    return {static_cast<uint8_t>(n - 8)};
  if (n <= 277)
    return {0x0F, static_cast<uint8_t>(n - 23)};
  // The bytes 0x0F 0xFF stand for 278, and little-endian words add the rest. A word of 0xFFFF
  // means that another follows, so a rest of exactly 0xFFFF still needs a closing zero word. For n
  // = 200000 the rest is 199722: three full words, then 3117 as 0x2D 0x0C.
  Bytes code{0x0F, 0xFF};
  size_t rest = n - 278;
  for (; rest >= 0xFFFF; rest -= 0xFFFF)
    code = code + Bytes{0xFF, 0xFF};
  return code + Bytes{static_cast<uint8_t>(rest & 0xFF), static_cast<uint8_t>(rest >> 8)};
}

// The caller must know the unpacked size: a destination that the stream does not fill exactly is
// an error, as the damaged-stream tests show.
Bytes unpack(QVDbR21Compressor& c, const Bytes& src, size_t dstSize) {
  Bytes dst(dstSize);
  c.Unpack(src.data(), static_cast<uint32_t>(src.size()), dst.data(), static_cast<uint32_t>(dstSize));
  return dst;
}

Bytes pack(QVDbR21Compressor& c, const Bytes& in) {
  QVDB::BinaryData out;
  c.Pack(in.data(), static_cast<uint32_t>(in.size()), out);
  return Bytes(out.begin(), out.end());
}

// Standard classes such as std::out_of_range derive from std::logic_error and are caught here too,
// so the message is what tells the compressor's own error apart. An exception of another type
// leaves this function and fails the test.
void expectWrongInput(const std::function<void()>& run, const std::string& what) {
  try {
    run();
    ADD_FAILURE() << what << ": no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Wrong input data.") << what;
  }
}

// Eight bytes are stored in plain order, so the code 0x00 followed by kAH is a complete literal
// run. Many streams below open with it.
const Bytes kAH = text("ABCDEFGH");
// Long enough for offsets above 0x100, which need the high offset bits of the copy codes.
const Bytes kLong = randomBytes(300, 99);

// The size of expected is also the destination size given to the decoder, so a stream that yields
// too few or too many bytes fails as well.
struct StreamCase {
  const char* name;
  Bytes stream;
  Bytes expected;
};

// In the copy codes below, the low three bits of the last byte give the number of literals, 0 to
// 7, that follow the copy directly. With zero there, the next byte is a new opcode.
std::vector<StreamCase> streamCases() {
  std::vector<StreamCase> cases;
  auto add = [&](const char* name, const Bytes& stream, const Bytes& expected) {
    cases.push_back({name, stream, expected});
  };
  const Bytes lead300 = Bytes{0x0F, 0xFF, 22, 0} + stored(kLong);  // 278 + 22 literals

  add("start block with three literals", Bytes{0x20, 0, 0, 3, 'c', 'b', 'a'}, text("abc"));
  // The high nibble 3 is the length. The low nibble 2 is the low part of the offset less one, so
  // the copy reads from 3 bytes back.
  add("two-byte copy after the start block", Bytes{0x20, 0, 0, 3, 'c', 'b', 'a', 0x32, 0x00},
      text("abcabc"));
  add("two-byte copy of 15 after a literal, overlapping",
      Bytes{0x20, 0, 0, 4, 'a', 'b', 'c', 'd', 0xF3, 0x00}, repeatFrom(text("abcd"), 4, 15));
  add("two-byte copy carrying two literals", Bytes{0x00} + kAH + Bytes{0x55, 0x02, 'y', 'x'},
      text("ABCDEFGHCDEFGxy"));
  // The top five bits of the second byte extend the offset: 0x90 >> 3 is 0x12, which with the low
  // nibble 2 makes 0x122, and adding one gives 0x123. Nine bits in all let this form reach back
  // 0x200 bytes.
  add("two-byte copy with a far offset", lead300 + Bytes{0x42, 0x90}, repeatFrom(kLong, 0x123, 4));
  add("three-byte class-1 copy", Bytes{0x00} + kAH + Bytes{0x1F, 0x07, 0x00}, repeatFrom(kAH, 8, 18));
  // The length is the low nibble plus 3, here 5. The offset is 0x10 from the second byte, 0x100
  // from bit 3 of the third, plus one.
  add("class-1 copy with high offset bits", lead300 + Bytes{0x12, 0x10, 0x08},
      repeatFrom(kLong, 0x111, 5));
  // The length is the low nibble plus 0x13, and bit 7 of the last byte adds 16: 5 + 16 + 19 = 40.
  add("class-0 copy after a literal", Bytes{0x00} + kAH + Bytes{0x05, 0x07, 0x80},
      repeatFrom(kAH, 8, 40));
  add("class-0 copy with high offset bits", lead300 + Bytes{0x00, 0x22, 0x08},
      repeatFrom(kLong, 0x123, 0x13));
  // Right after a copy without literals, a byte from 0x00 to 0x0F is read as a literal length. The
  // class-0 copy therefore uses 0xF0 to 0xFF there; 0xF1 has length 1 + 0x13 = 0x14.
  add("class-0 copy after a copy takes the 0xF0 prefix",
      Bytes{0x00} + kAH + Bytes{0x30, 0x00, 0xF1, 0x03, 0x00},
      repeatFrom(repeatFrom(kAH, 1, 3), 4, 0x14));
  // The low three bits of the opcode and the top five bits of the last byte make the length: 3 +
  // 0x10 = 19. The offset bytes 0x08 0x00 mean 8 as they stand.
  add("four-byte copy, offset without the added one", Bytes{0x00} + kAH + Bytes{0x23, 0x08, 0x00, 0x10},
      repeatFrom(kAH, 8, 19));
  add("four-byte copy carrying literals", Bytes{0x00} + kAH + Bytes{0x21, 0x03, 0x00, 0x0B, 'z', 'y', 'x'},
      repeatFrom(kAH, 3, 9) + text("xyz"));
  // Bit 3 of the opcode selects this form, whose length starts at 0x100: 5 from the opcode, 2 * 8
  // from the fourth byte and 256 make 277. Here the offset is again stored less one.
  add("five-byte copy", Bytes{0x00} + kAH + Bytes{0x2D, 0x07, 0x00, 0x02, 0x00}, repeatFrom(kAH, 8, 277));
  // The top five bits of the last byte count in steps of 0x800, so 0x08 adds 0x800 to the base of
  // 0x100.
  add("five-byte copy with high length bits", Bytes{0x00} + kAH + Bytes{0x28, 0x00, 0x00, 0x00, 0x08},
      repeatFrom(kAH, 1, 0x900));
  add("copy after copy, then a literal-length opcode",
      Bytes{0x00} + kAH + Bytes{0x30, 0x00, 0x35, 0x00, 0x02} + stored(text("0123456789")),
      repeatFrom(repeatFrom(kAH, 1, 3), 6, 3) + text("0123456789"));
  // The 7 in the second byte of the first copy announces the seven literals, so no length code
  // stands between them.
  add("literal runs between copies",
      Bytes{0x20, 0, 0, 1, 'q', 0x50, 0x07} + stored(text("abcdefg")) + Bytes{0x10, 0x00, 0x00},
      repeatFrom(repeatFrom(text("q"), 1, 5) + text("abcdefg"), 1, 3));
  return cases;
}

class R21CompressorTest : public ::testing::Test {
 protected:
  QVDbR21Compressor compressor;
};

TEST_F(R21CompressorTest, HandAssembledStreamsDecodeExactly) {
  for (const StreamCase& c : streamCases()) {
    Bytes got;
    ASSERT_NO_THROW(got = unpack(compressor, c.stream, c.expected.size())) << c.name;
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST_F(R21CompressorTest, LiteralRunsComeOutOfTheirShuffledOrder) {
  // Lengths 1 to 100 meet every size of last piece, with up to three whole blocks before it. The
  // longer ones sit at the borders of the length codes; 65535 + 278 is the first to need a full
  // word.
  std::vector<size_t> lengths;
  for (size_t n = 1; n <= 100; ++n)
    lengths.push_back(n);
  for (size_t n : {127u, 128u, 255u, 277u, 278u, 279u, 300u, 4096u, 65535u + 278u, 65535u + 279u, 200000u})
    lengths.push_back(n);
  for (size_t n : lengths) {
    Bytes plain(n);
    // Since 7 is odd, 256 neighbouring bytes all differ, and i / 256 shifts the next 256 by one. A
    // misplaced byte or group therefore shows.
    for (size_t i = 0; i < n; ++i)
      plain[i] = static_cast<uint8_t>(i * 7 + i / 256);
    const Bytes stream = leadingLiteralCode(n) + stored(plain);
    ASSERT_EQ(unpack(compressor, stream, n), plain) << n << " literals";
  }
}

TEST_F(R21CompressorTest, LiteralPieceOrderIsAPermutation) {
  // Guards the test's own table against a slip in copying it.
  for (unsigned r = 1; r < 32; ++r) {
    // With r entries, no duplicates and a maximum of r - 1, the order must hold each place from 0
    // to r - 1 once. Row 0 is left out because the maximum of an empty range cannot be read.
    const auto order = pieceOrder(r);
    ASSERT_EQ(order.size(), r);
    EXPECT_EQ(std::set<unsigned>(order.begin(), order.end()).size(), r);
    EXPECT_EQ(*std::max_element(order.begin(), order.end()), r - 1);
  }
}

TEST_F(R21CompressorTest, PackGivesTheKnownCodesOfSmallInputs) {
  EXPECT_EQ(pack(compressor, {}), Bytes{});
  // The expected value stands in parentheses because the preprocessor would split the braces at
  // their commas into extra macro arguments.
  EXPECT_EQ(pack(compressor, {'x'}), (Bytes{0x20, 0, 0, 1, 'x'}));
  EXPECT_EQ(pack(compressor, {'x', 'y'}), (Bytes{0x20, 0, 0, 2, 'y', 'x'}));
  EXPECT_EQ(pack(compressor, text("abc")), (Bytes{0x20, 0, 0, 3, 'c', 'b', 'a'}));

  // A literal of 8 and one copy of 32 at offset 8.
  const Bytes pattern = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
  Bytes forty;
  for (int i = 0; i < 5; ++i)
    forty = forty + pattern;
  // The copy length is 0x0D + 0x13 = 32 and its offset 7 + 1 = 8. It overlaps its own output, so
  // one copy covers all four repeats.
  EXPECT_EQ(pack(compressor, forty), (Bytes{0x00} + pattern + Bytes{0x0D, 0x07, 0x00}));
}

TEST_F(R21CompressorTest, TrailingLiteralRunsAfterACopyTakeTheirLengthCodes) {
  const Bytes p = {1, 2, 3, 4, 5, 6, 7, 8};
  const Bytes head = p + p + p;  // a literal of 8, then a copy of 16 at offset 8
  const Bytes headCode = Bytes{0x00} + p + Bytes{0x1D, 0x07, 0x00};
  // The tail uses bytes from 0x80 up, which do not occur in the head, and the check below proves
  // that no three bytes in a row come twice. With nothing to copy, the tail must be packed as one
  // literal run.
  const Bytes tailAll = randomBytes(278, 5, 0x80, 0xFF);
  std::set<uint32_t> triples;
  for (size_t i = 0; i + 2 < tailAll.size(); ++i)
    ASSERT_TRUE(triples.insert(tailAll[i] | tailAll[i + 1] << 8 | tailAll[i + 2] << 16).second)
        << "the tail must not repeat itself";

  struct Case {
    size_t n;
    Bytes code;  // bytes after the copy's last byte, which carries 1..7
  };
  const Case cases[] = {
      {1, {}}, {7, {}}, {8, {0x00}}, {22, {0x0E}}, {23, {0x0F, 0x00}},
      {277, {0x0F, 0xFE}}, {278, {0x0F, 0xFF, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    const Bytes tail(tailAll.begin(), tailAll.begin() + static_cast<long>(c.n));
    Bytes expected = headCode;
    // Up to seven literals go into the low bits of the copy's last byte, which is zero in
    // headCode. Longer runs leave it at zero and add a length code.
    if (c.n <= 7)
      expected.back() = static_cast<uint8_t>(c.n);
    expected = expected + c.code + stored(tail);
    EXPECT_EQ(pack(compressor, head + tail), expected) << c.n << " trailing literals";
  }
}

TEST_F(R21CompressorTest, ACopyOf15AfterACopyUsesTheThreeByteForm) {
  Bytes a, m, z, n;
  for (uint8_t i = 0; i < 8; ++i)
    a.push_back(static_cast<uint8_t>(0x10 + i));
  m = {0x40, 0x41};
  for (uint8_t i = 0; i < 15; ++i)
    z.push_back(static_cast<uint8_t>(0x60 + i));
  n = {0x90, 0x91};
  // m stands between a and z here, but the repeat has them side by side, so one copy cannot cover
  // both.
  const Bytes lead = a + m + z + n;  // 27 different bytes
  const Bytes input = lead + a + z;
  // 27 literals; a two-byte copy of 8 at offset 27; a copy of 15 at offset 25.
  const Bytes expected = Bytes{0x0F, 0x04} + stored(lead) + Bytes{0x8A, 0x08} + Bytes{0x1C, 0x18, 0x00};
  EXPECT_EQ(pack(compressor, input), expected);
  EXPECT_EQ(unpack(compressor, expected, input.size()), input);
}

struct Sample {
  std::string name;
  Bytes data;
};

// Other tests take the last sample with back() and need it to be the records, so new samples go
// before it. The names matter too: the compression checks pick samples by "zeros", "runs" and
// "records".
std::vector<Sample> samples() {
  std::vector<Sample> s;
  for (size_t n : {0u, 1u, 2u, 3u, 4u, 7u, 8u, 9u, 15u, 16u, 18u, 19u, 22u, 23u, 31u, 32u, 33u, 50u, 51u, 255u,
                   256u, 257u, 277u, 278u, 279u})
    s.push_back({"random " + std::to_string(n), randomBytes(n, static_cast<uint32_t>(n) + 1)});
  s.push_back({"random 1 MiB", randomBytes(1 << 20, 3)});
  s.push_back({"zeros 300000", Bytes(300000, 0)});
  // One literal, the longest length the five-byte form can hold, 7 + 0x7F8 + 0xF800 + 0x100 =
  // 0x100FF, and one byte left over.
  s.push_back({"zeros at the longest copy", Bytes(1 + 0x100FF + 1, 0)});
  s.push_back({"small alphabet", randomBytes(100000, 4, 'a', 'd')});
  Bytes runs;
  std::mt19937 rng(8);
  while (runs.size() < 200000)
    runs.insert(runs.end(), 1 + rng() % 300, static_cast<uint8_t>(rng()));
  s.push_back({"runs", runs});
  // Repeats at every distance class, up to the farthest offset and beyond.
  for (size_t distance : {3u, 15u, 16u, 0x200u, 0x201u, 0x1000u, 0x1001u, 0x2000u, 0x2001u, 0xFFFFu, 0x10000u}) {
    Bytes r = randomBytes(distance, static_cast<uint32_t>(distance));
    // The first repeat lies exactly at the tested distance. The second follows 40 random bytes
    // later and can also be matched against the first.
    const Bytes again(r.begin(), r.begin() + static_cast<long>(std::min<size_t>(distance, 700)));
    r = r + again + randomBytes(40, 1) + again;
    s.push_back({"repeat at " + std::to_string(distance), r});
  }
  // Drawing-like records: a type word, a handle, coordinates, a layer name.
  Bytes records;
  // Fields are appended one by one, so no struct padding gets into the data. Each record has 30
  // bytes plus a layer name of 1 or 5.
  for (uint32_t i = 0; i < 20000; ++i) {
    const uint16_t type = static_cast<uint16_t>(0x13 + i % 7);
    const uint32_t handle = 0x200 + i;
    const double xyz[3] = {i * 1.5, 100.0 - i * 0.25, 0.0};
    records.insert(records.end(), reinterpret_cast<const uint8_t*>(&type),
                   reinterpret_cast<const uint8_t*>(&type) + 2);
    records.insert(records.end(), reinterpret_cast<const uint8_t*>(&handle),
                   reinterpret_cast<const uint8_t*>(&handle) + 4);
    records.insert(records.end(), reinterpret_cast<const uint8_t*>(xyz),
                   reinterpret_cast<const uint8_t*>(xyz) + sizeof xyz);
    const std::string layer = i % 3 ? "Walls" : "0";
    records.insert(records.end(), layer.begin(), layer.end());
  }
  s.push_back({"records", records});
  return s;
}

TEST_F(R21CompressorTest, EverythingPackedUnpacksToItsInput) {
  for (const Sample& s : samples()) {
    const Bytes packed = pack(compressor, s.data);
    ASSERT_EQ(unpack(compressor, packed, s.data.size()), s.data) << s.name;
    if (s.name.rfind("zeros", 0) == 0 || s.name == "runs") {
      EXPECT_LT(packed.size() * 4, s.data.size()) << s.name << " should compress well";
    }
    if (s.name == "records") {
      EXPECT_LT(packed.size() * 2, s.data.size()) << s.name << " should compress";
    }
  }
}

TEST_F(R21CompressorTest, FarRepeatsAreFound) {
  // A 700-byte repeat at distance 0x2001 .. 0xFFFF is copied, beyond it not.
  for (size_t distance : {0x2001u, 0xFFFFu}) {
    // Random bytes hardly compress, so a saving of over 500 bytes can only come from copying the
    // repeat. The margins leave room for length codes and chance matches of a few bytes.
    const Bytes r = randomBytes(distance, static_cast<uint32_t>(distance));
    const Bytes input = r + Bytes(r.begin(), r.begin() + 700);
    EXPECT_LT(pack(compressor, input).size(), input.size() - 500) << distance;
  }
  const Bytes r = randomBytes(0x10000, 77);
  const Bytes input = r + Bytes(r.begin(), r.begin() + 700);
  EXPECT_GT(pack(compressor, input).size(), input.size() - 100);
}

TEST_F(R21CompressorTest, BinaryDataFormsAgree) {
  const Bytes data = samples().back().data;
  QVDB::BinaryData in;
  for (uint8_t b : data)
    in.push_back(b);
  QVDB::BinaryData packed;
  packed.push_back(0xEE);  // emptied first
  compressor.Pack(in, packed);
  EXPECT_EQ(Bytes(packed.begin(), packed.end()), pack(compressor, data));

  QVDB::BinaryData out;
  out.push_back(1);
  compressor.Unpack(packed, out, static_cast<uint32_t>(data.size()));
  EXPECT_EQ(Bytes(out.begin(), out.end()), data);

  // One buffer as source and destination.
  QVDB::BinaryData same(in);
  compressor.Pack(same, same);
  EXPECT_EQ(Bytes(same.begin(), same.end()), Bytes(packed.begin(), packed.end()));
  // The output is larger than the packed source in the same buffer, so the source must stay
  // readable until decoding is done.
  compressor.Unpack(same, same, static_cast<uint32_t>(data.size()));
  EXPECT_EQ(Bytes(same.begin(), same.end()), data);
}

TEST_F(R21CompressorTest, AnEmptySourceWritesNothing) {
  Bytes dst(16, 0xAA);
  // An empty source is not an error, unlike a stream that ends too early: the raw form leaves the
  // destination as it was, and the container form gives the requested number of zero bytes.
  compressor.Unpack(nullptr, 0, dst.data(), 16);
  EXPECT_EQ(dst, Bytes(16, 0xAA));
  QVDB::BinaryData src, out;
  compressor.Unpack(src, out, 4);
  EXPECT_EQ(Bytes(out.begin(), out.end()), Bytes(4, 0));
}

// Guard bytes around the destination: a write outside it shows even without
// the sanitizer.
class GuardedDst {
 public:
  explicit GuardedDst(size_t n) : m_n(n), m_buf(n + 2 * kGuard, kFill) {}
  uint8_t* data() { return m_buf.data() + kGuard; }
  // Checks 64 bytes on each side. m_n finds the rear guard, so it must be the size passed to
  // Unpack.
  bool guardsIntact() const {
    for (size_t i = 0; i < kGuard; ++i)
      if (m_buf[i] != kFill || m_buf[kGuard + m_n + i] != kFill)
        return false;
    return true;
  }

 private:
  static constexpr size_t kGuard = 64;
  static constexpr uint8_t kFill = 0xC5;
  size_t m_n;
  Bytes m_buf;
};

TEST_F(R21CompressorTest, DamagedStreamsFailCleanly) {
  // 70000 words of 0xFFFF add up to 4587450000, above 2^32. A 32-bit sum would wrap to a wrong,
  // smaller length.
  const Bytes huge = [] {
    Bytes b{0x0F, 0xFF};
    b.insert(b.end(), 2 * 70000, 0xFF);  // lengths beyond 32 bits
    return b + Bytes{0x00, 0x00} + Bytes(16, 1);
  }();
  // For the copies with a bad offset, dstSize is just what the stream would produce otherwise, so
  // only the offset can cause the error. In the first, 8 literals and a copy of 5 make 13, but the
  // offset 16 reaches before the output.
  const struct {
    const char* name;
    Bytes stream;
    size_t dstSize;
  } cases[] = {
      {"copy before the start", Bytes{0x00} + kAH + Bytes{0x5F, 0x00}, 13},
      {"class-1 copy before the start", Bytes{0x00} + kAH + Bytes{0x13, 0x08, 0x00}, 14},
      {"class-0 copy before the start", Bytes{0x00} + kAH + Bytes{0x00, 0x00, 0x08}, 27},
      {"five-byte copy before the start", Bytes{0x00} + kAH + Bytes{0x28, 0x00, 0x01, 0x00, 0x00}, 264},
      {"copy at offset zero", Bytes{0x00} + kAH + Bytes{0x23, 0x00, 0x00, 0x00}, 11},
      {"copy past the destination", Bytes{0x00} + kAH + Bytes{0x1F, 0x07, 0x00}, 20},
      {"literal past the destination", Bytes{0x00} + kAH, 7},
      {"literal past the source", Bytes{0x05} + text("abcd"), 13},
      {"start block cut short", Bytes{0x20, 0x00}, 1},
      {"start block literals missing", Bytes{0x20, 0x00, 0x00, 0x05, 'a'}, 5},
      {"literal length byte missing", Bytes{0x0F}, 23},
      {"literal length word cut", Bytes{0x0F, 0xFF, 0xFF}, 300},
      {"opcode bytes missing", Bytes{0x00} + kAH + Bytes{0x2D, 0x07}, 300},
      {"stream ends before the destination is full", Bytes{0x00} + kAH, 9},
      {"copy ends before the destination is full", Bytes{0x00} + kAH + Bytes{0x32, 0x00}, 12},
      {"endless literal length", huge, 1000},
  };
  for (const auto& c : cases) {
    GuardedDst dst(c.dstSize);
    expectWrongInput(
        [&] {
          compressor.Unpack(c.stream.data(), static_cast<uint32_t>(c.stream.size()), dst.data(),
                            static_cast<uint32_t>(c.dstSize));
        },
        c.name);
    EXPECT_TRUE(dst.guardsIntact()) << c.name;
  }
}

TEST_F(R21CompressorTest, EveryTruncationOfAStreamFails) {
  const Bytes data = samples().back().data;
  const Bytes input(data.begin(), data.begin() + 3000);
  const Bytes packed = pack(compressor, input);
  ASSERT_GT(packed.size(), 100u);
  // Starts at 1 because an empty source is accepted. Every other proper prefix must leave the
  // destination unfilled or break off inside a code.
  for (size_t cut = 1; cut < packed.size(); ++cut) {
    GuardedDst dst(input.size());
    expectWrongInput(
        [&] {
          compressor.Unpack(packed.data(), static_cast<uint32_t>(cut), dst.data(),
                            static_cast<uint32_t>(input.size()));
        },
        "cut at " + std::to_string(cut));
    ASSERT_TRUE(dst.guardsIntact()) << cut;
  }
  GuardedDst shorter(input.size() - 1);
  expectWrongInput(
      [&] {
        compressor.Unpack(packed.data(), static_cast<uint32_t>(packed.size()), shorter.data(),
                          static_cast<uint32_t>(input.size() - 1));
      },
      "destination one byte short");
  EXPECT_TRUE(shorter.guardsIntact());
  GuardedDst longer(input.size() + 1);
  expectWrongInput(
      [&] {
        compressor.Unpack(packed.data(), static_cast<uint32_t>(packed.size()), longer.data(),
                          static_cast<uint32_t>(input.size() + 1));
      },
      "destination one byte long");
}

TEST_F(R21CompressorTest, RandomAndMutatedStreamsNeverEscapeTheirBuffers) {
  std::mt19937 rng(2024);
  const Bytes data = samples().back().data;
  const Bytes input(data.begin(), data.begin() + 5000);
  const Bytes packed = pack(compressor, input);
  // Even trials feed pure noise; odd ones change up to four bytes of a fresh copy of a valid
  // stream, so damage does not build up. A changed literal can still decode, so success is
  // allowed, and only the error text and the guards are checked.
  for (int trial = 0; trial < 4000; ++trial) {
    Bytes stream;
    size_t dstSize;
    if (trial % 2 == 0) {
      stream = randomBytes(1 + rng() % 96, static_cast<uint32_t>(trial));
      dstSize = rng() % 600;
    } else {
      stream = packed;
      // The XOR value is never zero, so each step changes the byte it hits.
      for (unsigned i = 0, n = 1 + rng() % 4; i < n; ++i)
        stream[rng() % stream.size()] ^= static_cast<uint8_t>(1 + rng() % 255);
      dstSize = input.size();
    }
    GuardedDst dst(dstSize);
    try {
      compressor.Unpack(stream.data(), static_cast<uint32_t>(stream.size()), dst.data(),
                        static_cast<uint32_t>(dstSize));
    } catch (const std::logic_error& e) {
      ASSERT_STREQ(e.what(), "Wrong input data.");
    }
    ASSERT_TRUE(dst.guardsIntact()) << "trial " << trial;
  }
}

}  // namespace
