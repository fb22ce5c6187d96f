// The R2004 compressor: hand-assembled streams of every opcode form decode to
// known bytes, packing gives the known codes of small inputs and the copy
// class of each offset range, everything packed unpacks to its input, and
// truncated, damaged or random streams fail with their texts without touching
// memory outside the buffers.
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbR32Compressor.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;
using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts)
    all.insert(all.end(), p.begin(), p.end());
  return all;
}

const Bytes kEnd = {0x11, 0x00, 0x00};

Bytes pack(const Bytes& in) {
  QVDbR32Compressor c;
  QVDB::BinaryData out;
  c.Pack(in.data(), static_cast<uint32_t>(in.size()), out);
  return Bytes(out.begin(), out.end());
}

// Unpacks into exactly capacity bytes; returns what was produced.
Bytes unpack(const Bytes& packed, size_t capacity) {
  QVDbR32Compressor c;
  Bytes out(capacity);
  c.Unpack(packed.data(), static_cast<uint32_t>(packed.size()), out.data(), static_cast<uint32_t>(capacity));
  out.resize(c.GetDstLen());
  return out;
}

std::string unpackFailure(const Bytes& packed, size_t capacity) {
  try {
    unpack(packed, capacity);
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "<no error>";
}

// One operation of a stream as the published byte code defines it.
struct Op {
  bool copy;
  uint64_t length;
  uint64_t offset;
  uint8_t opcode;
};

// Lists the operations of a well-formed stream; a small reading of the
// opcode table, independent of the decoder under test.
std::vector<Op> disassemble(const Bytes& s) {
  std::vector<Op> ops;
  size_t i = 0;
  auto longLength = [&] {
    uint64_t v = 0;
    while (s.at(i) == 0) {
      v += 255;
      ++i;
    }
    return v + s.at(i++);
  };
  unsigned carry = 0;
  if (s.at(0) >= 0x12) {
    ops.push_back({false, s[0] - 17u, 0, s[0]});
    i = 1 + (s[0] - 17u);
  }
  for (;;) {
    uint64_t lit = carry & 3;
    if (lit == 0 && s.at(i) <= 0x0F) {
      const uint8_t b = s[i++];
      lit = b != 0 ? b + 3u : 15 + longLength() + 3;
    }
    if (lit != 0) {
      ops.push_back({false, lit, 0, 0});
      i += lit;
    }
    const uint8_t op = s.at(i++);
    if (op == 0x11)
      return ops;
    Op c{true, 0, 0, op};
    if (op >= 0x40) {
      c.length = (op >> 4) - 1u;
      c.offset = s.at(i++) * 4u + ((op >> 2) & 3u) + 1;
      carry = op;
    } else {
      const bool mid = op >= 0x20;
      const unsigned field = mid ? (op & 0x1Fu) : (op & 7u);
      c.length = (field != 0 ? field : (mid ? 31 : 7) + longLength()) + 2;
      const uint8_t b1 = s.at(i++);
      const uint8_t b2 = s.at(i++);
      c.offset = (b1 >> 2) + b2 * 64u + (mid ? 1 : 0x4000 + ((op & 8u) << 11));
      carry = b1;
    }
    ops.push_back(c);
  }
}

// ------------------------------------------------------------ known codes

struct KnownStream {
  const char* name;
  Bytes packed;
  Bytes plain;
};

std::vector<KnownStream> knownStreams() {
  const Bytes abcd = bytesOf("abcd");
  Bytes big(50000);
  for (size_t i = 0; i < big.size(); ++i)
    big[i] = static_cast<uint8_t>(i * 131 + i / 256);
  // A literal of 50000 bytes: 0x00, then 50000 - 18 as a long length.
  Bytes bigLiteral = {0x00};
  uint64_t v = 50000 - 18;
  for (; v > 255; v -= 255)
    bigLiteral.push_back(0);
  bigLiteral.push_back(static_cast<uint8_t>(v));
  bigLiteral.insert(bigLiteral.end(), big.begin(), big.end());
  auto back = [&](size_t distance, size_t length) {
    Bytes out = big;
    for (size_t i = 0; i < length; ++i)
      out.push_back(out[out.size() - distance]);
    return out;
  };
  return {
      {"end mark only", kEnd, {}},
      {"end mark without its zeros", {0x11}, {}},
      {"opening run of two", cat({{0x13}, bytesOf("ab"), kEnd}), bytesOf("ab")},
      {"run of ten", cat({{0x07}, bytesOf("0123456789"), kEnd}), bytesOf("0123456789")},
      {"run of nineteen", cat({{0x00, 0x01}, bytesOf("0123456789abcdefghi"), kEnd}), bytesOf("0123456789abcdefghi")},
      {"short copy with two literals after it",
       cat({{0x01}, abcd, {0x4E, 0x00}, bytesOf("XY"), kEnd}),
       bytesOf("abcdabcXY")},
      {"short copy of fourteen, offset 1", cat({{0x01}, abcd, {0xF0, 0x00}, kEnd}), cat({abcd, Bytes(14, 'd')})},
      {"mid copy, overlapping pattern", cat({{0x01}, abcd, {0x32, 0x04, 0x00}, kEnd}), bytesOf("abcdcdcdcdcdcdcdcdcdcdcd")},
      {"mid copy with a long length",
       cat({{0x01}, abcd, {0x20, 0x00, 0x05, 0x00, 0x00}, kEnd}),
       cat({abcd, Bytes(293, 'd')})},
      {"literal run after a copy", cat({{0x01}, abcd, {0x40, 0x00, 0x01}, bytesOf("WXYZ"), kEnd}),
       bytesOf("abcddddWXYZ")},
      {"far copy, bit 3 clear", cat({bigLiteral, {0x13, 0x04, 0x00}, kEnd}), back(16385, 5)},
      {"far copy, bit 3 set, long length", cat({bigLiteral, {0x18, 0x03, 0x04, 0x00}, kEnd}), back(32769, 12)},
      {"far copy, largest offset", cat({bigLiteral, {0x1F, 0xFC, 0xFF}, kEnd}), back(0xBFFF, 9)},
  };
}

TEST(R32CompressorTest, HandAssembledStreamsDecodeExactly) {
  for (const KnownStream& k : knownStreams()) {
    EXPECT_EQ(unpack(k.packed, k.plain.size()), k.plain) << k.name;
    EXPECT_EQ(unpack(k.packed, k.plain.size() + 100), k.plain) << k.name << ": a larger buffer ends early";
  }
}

TEST(R32CompressorTest, SmallInputsPackToTheirKnownCodes) {
  EXPECT_EQ(pack({}), kEnd);
  EXPECT_EQ(pack(bytesOf("ab")), cat({{0x13}, bytesOf("ab"), kEnd}));
  EXPECT_EQ(pack(bytesOf("abc")), cat({{0x14}, bytesOf("abc"), kEnd}));
  EXPECT_EQ(pack(bytesOf("0123456789")), cat({{0x07}, bytesOf("0123456789"), kEnd}));
  const Bytes twentyThree = bytesOf("aaaaaaaaaaaaaaaaaaaaaaa");
  EXPECT_EQ(pack(twentyThree), cat({{0x00, 0x05}, twentyThree, kEnd})) << "23 bytes or fewer: one literal run";
  EXPECT_EQ(pack(Bytes(100, 0)), cat({{0x02}, Bytes(5, 0), {0x20, 0x3E, 0x00, 0x00}, kEnd}));
}

TEST(R32CompressorTest, LiteralCountsAfterACopyTravelInTheCopy) {
  // 60 zeros, n distinct bytes, 60 zeros: a run of five zeros, a copy of 55
  // at offset 1, the n literals, a copy of the 55 zeros at offset 55 + n
  // (the zeros there end where the n bytes begin), a run of five zeros.
  EXPECT_EQ(pack(cat({Bytes(60, 0), {0xA0}, Bytes(60, 0)})),
            cat({{0x02}, Bytes(5, 0), {0x20, 0x16, 0x01, 0x00, 0xA0, 0x20, 0x16, 0xDC, 0x00, 0x02}, Bytes(5, 0), kEnd}));
  for (unsigned n = 1; n <= 5; ++n) {
    Bytes in(60, 0);
    for (unsigned i = 0; i < n; ++i)
      in.push_back(static_cast<uint8_t>(0xA0 + i));
    in.resize(in.size() + 60, 0);
    const Bytes packed = pack(in);
    const std::vector<Op> ops = disassemble(packed);
    ASSERT_EQ(ops.size(), 5u) << n;
    EXPECT_TRUE(ops[1].copy && ops[1].length == 55 && ops[1].offset == 1) << n;
    EXPECT_FALSE(ops[2].copy);
    EXPECT_EQ(ops[2].length, n);
    EXPECT_TRUE(ops[3].copy && ops[3].length == 55 && ops[3].offset == 55 + n) << n;
    // The last-but-one byte of the first copy (index 8) carries the count
    // when it is under four; four or more take a length byte instead.
    if (n < 4) {
      EXPECT_EQ(packed[8] & 3, static_cast<int>(n)) << n;
      EXPECT_EQ(packed[10], 0xA0) << n;
    } else {
      EXPECT_EQ(packed[8] & 3, 0) << n;
      EXPECT_EQ(packed[10], n - 3) << n;
      EXPECT_EQ(packed[11], 0xA0) << n;
    }
    EXPECT_EQ(unpack(packed, in.size()), in);
  }
}

// A five-byte pattern seen again at a chosen distance, with zero runs around
// it that become copies (whose positions the dictionary never sees).
TEST(R32CompressorTest, EachOffsetRangeUsesItsCopyClass) {
  struct Case {
    uint32_t distance;
    uint8_t opcode;
  };
  const Case cases[] = {{1024, 0x60 | 0x0C}, {1025, 0x23}, {16384, 0x23}, {16385, 0x13}, {32769, 0x1B}, {0xBFFF, 0x1B}};
  const Bytes pattern = {'P', 'Q', 'R', 'S', 'T'};
  for (const Case& c : cases) {
    Bytes in(64, 0);
    const size_t first = in.size();
    in.insert(in.end(), pattern.begin(), pattern.end());
    in.push_back('x');
    in.resize(first + c.distance, 0);
    in.insert(in.end(), pattern.begin(), pattern.end());
    in.push_back('y');
    in.resize(in.size() + 64, 0);

    const Bytes packed = pack(in);
    bool found = false;
    for (const Op& op : disassemble(packed)) {
      if (op.copy && op.offset == c.distance) {
        EXPECT_EQ(op.length, 5u) << c.distance;
        EXPECT_EQ(op.opcode & 0xFC, c.opcode & 0xFC) << c.distance;
        found = true;
      }
    }
    EXPECT_TRUE(found) << "no copy of offset " << c.distance;
    EXPECT_EQ(unpack(packed, in.size()), in) << c.distance;
  }
}

TEST(R32CompressorTest, PackingIsDeterministicAndMayOverwriteItsInput) {
  Bytes in;
  for (int i = 0; i < 5000; ++i)
    in.push_back(static_cast<uint8_t>((i * i) >> 3));
  EXPECT_EQ(pack(in), pack(in));
  QVDbR32Compressor c;
  QVDB::BinaryData same;
  for (uint8_t b : in)
    same.push_back(b);
  c.Pack(same, same);
  EXPECT_EQ(Bytes(same.begin(), same.end()), pack(in));
}

// --------------------------------------------------------------- round trips

Bytes randomData(size_t n, std::mt19937& gen) {
  Bytes b(n);
  for (auto& x : b)
    x = static_cast<uint8_t>(gen());
  return b;
}

// Records as a drawing's object data looks: handles counting up, coordinates
// near each other, repeated class names and flags, zero padding.
Bytes drawingLikeData(size_t n, std::mt19937& gen) {
  static const char* const names[] = {"AcDbEntity", "AcDbLine", "AcDbCircle", "AcDbBlockReference", "0", "Layer1"};
  Bytes b;
  b.reserve(n + 64);
  uint32_t handle = 0x20;
  double x = 100.0;
  double y = 200.0;
  while (b.size() < n) {
    handle += 1 + gen() % 3;
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<uint8_t>(handle >> (8 * i)));
    const char* name = names[gen() % 6];
    b.insert(b.end(), name, name + std::strlen(name));
    for (int k = 0; k < 3; ++k) {
      x += (gen() % 1000) / 100.0;
      y -= (gen() % 500) / 50.0;
      for (double v : {x, y, 0.0}) {
        uint8_t raw[8];
        std::memcpy(raw, &v, 8);
        b.insert(b.end(), raw, raw + 8);
      }
    }
    b.push_back(static_cast<uint8_t>(gen() % 4));
    b.resize(b.size() + gen() % 24, 0);
  }
  b.resize(n);
  return b;
}

TEST(R32CompressorTest, EverythingPackedUnpacksToItsInput) {
  std::mt19937 gen(2004);
  std::vector<size_t> sizes;
  for (size_t n = 0; n <= 80; ++n)
    sizes.push_back(n);
  for (size_t n : {255u, 256u, 1023u, 1024u, 1025u, 4096u, 16383u, 16384u, 16385u, 0x7400u, 49151u, 49152u,
                   65536u, 100000u, 1u << 20})
    sizes.push_back(n);
  for (size_t n : sizes) {
    const Bytes inputs[] = {
        randomData(n, gen),
        drawingLikeData(n, gen),
        Bytes(n, 0x5A),
        [&] {
          Bytes b(n);
          for (size_t i = 0; i < n; ++i)
            b[i] = static_cast<uint8_t>("ab"[gen() % 2]);
          return b;
        }(),
        [&] {
          // A period longer than the near window, to reach the far classes.
          const Bytes period = randomData(20000, gen);
          Bytes b(n);
          for (size_t i = 0; i < n; ++i)
            b[i] = period[i % period.size()];
          return b;
        }(),
    };
    for (const Bytes& in : inputs) {
      const Bytes packed = pack(in);
      ASSERT_EQ(unpack(packed, in.size()), in) << "size " << n;
      ASSERT_LE(packed.size(), in.size() + in.size() / 200 + 24) << "size " << n;
    }
  }
}

TEST(R32CompressorTest, DrawingLikeDataCompresses) {
  std::mt19937 gen(1);
  const Bytes in = drawingLikeData(1 << 20, gen);
  const Bytes packed = pack(in);
  EXPECT_LT(packed.size(), in.size() * 3 / 4) << packed.size();
  EXPECT_LT(pack(Bytes(1 << 20, 0)).size(), 4200u);
}

TEST(R32CompressorTest, BinaryDataUnpackKeepsTheRequestedSize) {
  QVDbR32Compressor c;
  QVDB::BinaryData src;
  for (uint8_t b : cat({{0x13}, bytesOf("ab"), kEnd}))
    src.push_back(b);
  QVDB::BinaryData dst;
  dst.push_back(9);
  c.Unpack(src, dst, 10);
  EXPECT_EQ(dst.size(), 10u);
  EXPECT_EQ(c.GetDstLen(), 2u);
  EXPECT_EQ(dst[0], 'a');
  EXPECT_EQ(dst[2], 0);
  // One array as source and destination: decoded from a copy of it.
  c.Unpack(src, src, 9);
  EXPECT_EQ(src.size(), 9u);
  EXPECT_EQ(src[0], 'a');
  EXPECT_EQ(src[1], 'b');
}

// ------------------------------------------------------------------- damage

TEST(R32CompressorTest, DamagedStreamsFailWithTheirTexts) {
  const Bytes abcd = bytesOf("abcd");
  struct Case {
    const char* name;
    Bytes packed;
    size_t capacity;
    const char* text;
  };
  const Case cases[] = {
      {"opening run longer than the buffer", cat({{0x20}, Bytes(15, 'a'), kEnd}), 10, Msg::kInvalidInput},
      {"copy while the output is full", cat({{0x01}, abcd, {0x40, 0x00}, kEnd}), 4, Msg::kInvalidInput},
      {"literal past the source", {0x05, 'a', 'b'}, 100, Msg::kR32UnpackError},
      {"literal past the destination", cat({{0x05}, Bytes(8, 'a'), kEnd}), 4, Msg::kR32UnpackError},
      {"carried literal past the source", cat({{0x01}, abcd, {0x43, 0x00}, bytesOf("x")}), 100,
       Msg::kR32UnpackError},
      {"opcode below 0x10", cat({{0x01}, abcd, {0x41, 0x00}, bytesOf("x"), {0x05}, kEnd}), 100,
       Msg::kR32UnpackError},
      {"long length without its end", {0x00, 0x00, 0x00}, 100, Msg::kR32UnpackError},
      {"copy operands missing", cat({{0x01}, abcd, {0x20, 0x05}}), 100, Msg::kR32UnpackError},
      {"no end mark after a copy", cat({{0x01}, abcd, {0x40, 0x00}}), 100, Msg::kR32UnpackError},
      {"no end mark after a run", cat({{0x01}, abcd}), 100, Msg::kR32UnpackError},
      {"one byte", {0x05}, 100, Msg::kR32UnpackError},
      {"copy before the output start", cat({{0x01}, abcd, {0x40, 0x01}, kEnd}), 100, Msg::kR32CopyError},
      {"far copy before the output start", cat({{0x01}, abcd, {0x13, 0x00, 0x00}, kEnd}), 100, Msg::kR32CopyError},
      {"copy past the output end", cat({{0x01}, abcd, {0xF0, 0x00}, kEnd}), 10, Msg::kR32CopyError},
  };
  for (const Case& c : cases)
    EXPECT_EQ(unpackFailure(c.packed, c.capacity), c.text) << c.name;
}

TEST(R32CompressorTest, AFailedCopyLeavesTheBytesWrittenSoFar) {
  QVDbR32Compressor c;
  const Bytes packed = cat({{0x01}, bytesOf("abcd"), {0x40, 0x01}, kEnd});
  Bytes out(16, 0);
  EXPECT_THROW(c.Unpack(packed.data(), static_cast<uint32_t>(packed.size()), out.data(), 16), std::logic_error);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 5), bytesOf(std::string("abcd\0", 5)));
}

TEST(R32CompressorTest, EveryTruncationFailsWithUnpackError) {
  std::mt19937 gen(18);
  const Bytes in = drawingLikeData(6000, gen);
  const Bytes packed = pack(in);
  ASSERT_EQ(Bytes(packed.end() - 3, packed.end()), kEnd);
  EXPECT_TRUE(unpack(Bytes(), in.size()).empty()) << "an empty source produces nothing";
  for (size_t n = 1; n + 2 < packed.size(); ++n)
    ASSERT_EQ(unpackFailure(Bytes(packed.begin(), packed.begin() + static_cast<long>(n)), in.size()),
              Msg::kR32UnpackError)
        << "cut at " << n;
  // Cut inside the two bytes after the end mark: the mark itself ends it.
  EXPECT_EQ(unpack(Bytes(packed.begin(), packed.end() - 2), in.size()), in);
}

// Byte flips in packed streams and streams of random bytes, decoded into
// buffers of random sizes: the only outcomes are output or one of the three
// texts (the sanitizer build watches the memory).
TEST(R32CompressorTest, CorruptAndRandomStreamsFailCleanly) {
  const std::set<std::string> texts = {Msg::kInvalidInput, Msg::kR32UnpackError, Msg::kR32CopyError};
  std::mt19937 gen(99);
  const Bytes in = drawingLikeData(3000, gen);
  const Bytes packed = pack(in);
  for (int round = 0; round < 20000; ++round) {
    Bytes damaged;
    if (round % 2 == 0) {
      damaged = packed;
      for (int k = 0; k < 1 + round % 4; ++k)
        damaged[gen() % damaged.size()] ^= static_cast<uint8_t>(1 + gen() % 255);
    } else {
      damaged = randomData(gen() % 64, gen);
      if (!damaged.empty() && gen() % 2)
        damaged[0] = static_cast<uint8_t>(gen() % 0x12);
    }
    const size_t capacity = round % 3 == 0 ? in.size() : gen() % 4000;
    // Heap buffers of exactly their sizes, so any overrun is seen.
    std::unique_ptr<uint8_t[]> dst(new uint8_t[capacity]);
    std::unique_ptr<uint8_t[]> src(new uint8_t[damaged.size()]);
    if (!damaged.empty())
      std::memcpy(src.get(), damaged.data(), damaged.size());
    QVDbR32Compressor c;
    try {
      c.Unpack(src.get(), static_cast<uint32_t>(damaged.size()), dst.get(), static_cast<uint32_t>(capacity));
      ASSERT_LE(c.GetDstLen(), capacity);
    } catch (const std::logic_error& e) {
      ASSERT_TRUE(texts.count(e.what())) << e.what();
    }
  }
}

}  // namespace
