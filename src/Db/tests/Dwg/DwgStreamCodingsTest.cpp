// Every DWG value coding as a table of values and their exact bits. Each row
// is written at bit offsets 0, 3 and 7 and compared bit for bit, read back
// from exactly those bits (all of them consumed), and read from every
// shorter prefix, which must end in the stream's error and never read
// outside the data.
#include <QV/Db/CmColor.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DwgStream.h>
#include <QV/Db/DwgStreams.h>

#include "support/BitStrings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::bitsFrom;
using qvtest::bitString;
using qvtest::byteBits;
using qvtest::packed;

// The bits of a double as an integer. Comparing these tells -0.0 from +0.0 and matches a NaN with
// itself, which == on doubles does not do.
std::uint64_t patternOf(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// The inverse of patternOf, for values that are awkward to write as a literal: 0x3FF0000000000001
// is the next double after 1.0.
double doubleOf(std::uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// The eight bytes of a raw double, lowest first.
std::string rd(std::uint64_t pattern) {
  std::string text;
  // The lowest byte comes first, so 1.0 (0x3FF0000000000000) gives six zero bytes, then F0 and 3F.
  for (int i = 0; i < 8; ++i)
    text += byteBits({static_cast<unsigned>(pattern >> (8 * i)) & 0xFF});
  return text;
}
// Callers pass 2.0, not 2: an int converts equally well to both overloads and the call would be
// ambiguous.
std::string rd(double v) { return rd(patternOf(v)); }

// Which stream a row runs on: the bare stream, its 2007 text form, a file
// stream of a version, or the 2010 record stream of a version.
enum class Kind { Bare, R21, File, R24 };

// One row of a coding table. The bits may have spaces between groups, which packed() takes out
// before lengths are counted. Both functions run several times per row, on a new stream each time,
// so they must not depend on an earlier run; the values they need are captured by copy.
struct Coded {
  std::string label;
  std::string bits;
  std::function<void(QVDwgStream&)> write;
  // Reads and checks the value.
  std::function<void(QVDwgStream&)> read;
};

// Fixture for the coding tables: a test lists its rows and hands them to expectRows, which gets a
// new stream from make for each pass.
class Codings : public ::testing::Test {
 protected:
  // Makes a stream of the given kind and ties it to the fixture's one controller. The version is
  // set on that controller, not on the stream, so a call with another version also changes it for
  // streams made earlier; expectRows keeps to one version for all its rows.
  std::unique_ptr<QVDwgStream> make(Kind kind, int version) {
    std::unique_ptr<QVDwgStream> s;
    switch (kind) {
      case Kind::Bare:
        s = std::make_unique<QVDwgStream>();
        break;
      case Kind::R21:
        s = std::make_unique<QVDwgR21Stream>();
        break;
      case Kind::File:
        s = std::make_unique<QVDwgFileStream>();
        break;
      case Kind::R24:
        s = std::make_unique<QVDwgR24FileSplitStream>();
        break;
    }
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    s->setController(&controller);
    return s;
  }

  // Runs each row in both directions, then on cut data. Rows must start at their first bit and may
  // not end in optional bits, because every shorter prefix has to fail.
  void expectRows(const std::vector<Coded>& rows, Kind kind = Kind::Bare, int version = 33) {
    for (const Coded& row : rows) {
      const std::string bits = packed(row.bits);
      // At offset 0 a raw value lies on whole bytes; at 3 and 7 each of its bytes is split over
      // two bytes of the data, with different shifts.
      for (unsigned offset : {0u, 3u, 7u}) {
        SCOPED_TRACE(row.label + " at bit " + std::to_string(offset));
        // The prefix mixes ones and zeros (offset 3 gives 101), so a write that sets or clears
        // bits before its own start shows up in the comparison.
        const std::string prefix = std::string("1011011").substr(0, offset);
        QVDB::BinaryData out;
        auto w = make(kind, version);
        w->OpenW(&out);
        for (char c : prefix)
          w->WriteBool(c == '1');
        row.write(*w);
        // The position is a bit count and is taken before Close. Comparing only that many bits
        // leaves the padding of the last byte out.
        EXPECT_EQ(bitString(out, static_cast<std::uint64_t>(w->tell())), prefix + bits);
        w->Close();
        // The closed data is rounded up to whole bytes: 3 prefix bits and 10 value bits make (13 +
        // 7) / 8 = 2 bytes.
        EXPECT_EQ(out.size(), (prefix.size() + bits.size() + 7) / 8);

        // The input is built from the expected bits, not from what was just written, so a mistake
        // made alike in writing and reading cannot cancel out.
        const QVDB::BitBinaryData in = bitsFrom(prefix + bits);
        auto r = make(kind, version);
        r->OpenR(&in);
        for (size_t i = 0; i < prefix.size(); ++i)
          r->ReadBool();
        row.read(*r);
        // A reader that returns the right value but takes too few or too many bits fails here; in
        // a real record it would shift every value after it.
        EXPECT_EQ(r->tell(), static_cast<long>(in.getBitSize()));
        EXPECT_TRUE(r->isEof());
      }
      // Each proper prefix is tried, from no bits at all up to one bit short: for the row 01 these
      // are the empty data and 0.
      for (size_t cut = 0; cut < bits.size(); ++cut) {
        SCOPED_TRACE(row.label + " cut to " + std::to_string(cut) + " bits");
        // The data knows its length in bits, so the end can fall inside a byte and not just at its
        // edge.
        const QVDB::BitBinaryData in = bitsFrom(bits.substr(0, cut));
        auto r = make(kind, version);
        r->OpenR(&in);
        try {
          row.read(*r);
          ADD_FAILURE() << "a truncated value was read";
        } catch (const std::logic_error& e) {
          const std::string what = e.what();
          // The type alone would not do: std::out_of_range is a std::logic_error too, so the text
          // is what identifies the stream's own error. Either of the two messages will do.
          EXPECT_TRUE(what == QVDB::DbMessages::kDwgStreamError || what == QVDB::DbMessages::kDwgObjectImproperlyRead)
              << what;
        }
      }
    }
  }

  // The streams get a pointer to this controller. As a fixture member it outlives those made
  // inside expectRows and the tests.
  QVDbFilerController controller;
};

// Same double, zero signs and NaN payloads told apart.
void expectSameDouble(double actual, double expected) { EXPECT_EQ(patternOf(actual), patternOf(expected)); }

// The smallest codings: one, two and three bits with no length or code in front, highest bit
// first.
TEST_F(Codings, BitsAndBitPairs) {
  std::vector<Coded> rows;
  for (bool v : {false, true})
    rows.push_back({"B " + std::to_string(v), v ? "1" : "0", [v](QVDwgStream& s) { s.WriteBool(v); },
                    [v](QVDwgStream& s) { EXPECT_EQ(s.ReadBool(), v); }});
  for (unsigned v : {0u, 1u, 2u, 3u}) {
    // The high bit comes first, so 2 becomes 10 and 1 becomes 01.
    const std::string bits = std::string(1, '0' + (v >> 1)) + std::string(1, '0' + (v & 1));
    rows.push_back({"BB " + std::to_string(v), bits, [v](QVDwgStream& s) { s.InternalWrUInt2(v); },
                    [v](QVDwgStream& s) { EXPECT_EQ(s.InternalRdUInt2(), v); }});
  }
  // The init capture v = v is needed because C++17 does not let a lambda capture a structured
  // binding by its plain name.
  for (auto [v, bits] : std::vector<std::pair<unsigned, const char*>>{{0, "000"}, {4, "100"}, {5, "101"}, {7, "111"}})
    rows.push_back({"3B " + std::to_string(v), bits, [v = v](QVDwgStream& s) { s.InternalWrUInt3(v); },
                    [v = v](QVDwgStream& s) { EXPECT_EQ(s.InternalRdUInt3(), v); }});
  expectRows(rows);
}

// Whole bytes without a code in front. Integers of two and four bytes go out lowest byte first, so
// 0x1234 is stored as 34 12. The rows use both the readRaw and the InternalRd readers, which must
// accept the same bits.
TEST_F(Codings, RawCharShortLong) {
  std::vector<Coded> rows;
  for (unsigned v : {0x00u, 0xA5u, 0xFFu}) {
    rows.push_back({"RC " + std::to_string(v), byteBits({v}),
                    [v](QVDwgStream& s) { s.WriteUInt8(static_cast<unsigned char>(v)); },
                    [v](QVDwgStream& s) { EXPECT_EQ(s.ReadUInt8(), v); }});
  }
  // Two's complement: -2 is the byte 0xFE and has to come back with its sign, not as 254.
  rows.push_back({"RC signed -2", byteBits({0xFE}), [](QVDwgStream& s) { s.WriteInt8(-2); },
                  [](QVDwgStream& s) { EXPECT_EQ(s.ReadInt8(), -2); }});
  rows.push_back({"RS 0x1234", byteBits({0x34, 0x12}), [](QVDwgStream& s) { s.writeRawUInt16(0x1234); },
                  [](QVDwgStream& s) { EXPECT_EQ(s.readRawUInt16(), 0x1234); }});
  rows.push_back({"RS 0xFFFF", byteBits({0xFF, 0xFF}), [](QVDwgStream& s) { s.writeRawUInt16(0xFFFF); },
                  [](QVDwgStream& s) { EXPECT_EQ(s.InternalRdUInt16(), 0xFFFF); }});
  rows.push_back({"RL 0x12345678", byteBits({0x78, 0x56, 0x34, 0x12}),
                  [](QVDwgStream& s) { s.writeRawUInt32(0x12345678u); },
                  [](QVDwgStream& s) { EXPECT_EQ(s.readRawUInt32(), 0x12345678u); }});
  rows.push_back({"RL 0xFFFFFFFF", byteBits({0xFF, 0xFF, 0xFF, 0xFF}),
                  [](QVDwgStream& s) { s.writeRawUInt32(0xFFFFFFFFu); },
                  [](QVDwgStream& s) { EXPECT_EQ(s.InternalRdUInt32(), 0xFFFFFFFFu); }});
  // The values 0x80 and 0xFF would show a sign extension or a lost top bit.
  rows.push_back({"bytes", byteBits({0x01, 0x80, 0xFF}),
                  [](QVDwgStream& s) {
                    const unsigned char b[] = {0x01, 0x80, 0xFF};
                    s.WriteBytes(b, 3);
                  },
                  [](QVDwgStream& s) {
                    // Starts as zeros, so a read that stores nothing fails the comparisons, none
                    // of which expects 0.
                    unsigned char b[3] = {};
                    s.ReadBytes(b, 3);
                    EXPECT_EQ(b[0], 0x01);
                    EXPECT_EQ(b[1], 0x80);
                    EXPECT_EQ(b[2], 0xFF);
                  }});
  expectRows(rows);
}

// Writing keeps the pattern of a double as it is, while reading replaces some patterns by +0.0.
// The rows therefore check the stored bits and the value read separately.
TEST_F(Codings, RawDouble) {
  std::vector<Coded> rows;
  // Ordinary numbers, both very small and very large, that must come back bit for bit. The label
  // has just six decimals (-1e-300 prints as -0.000000), so it only names the row.
  for (double v : {1.0, 2.5, -1e-300, 1e200}) {
    rows.push_back({"RD " + std::to_string(v), rd(v), [v](QVDwgStream& s) { s.writeRawDouble(v); },
                    [v](QVDwgStream& s) { expectSameDouble(s.readRawDouble(), v); }});
  }
  // The bytes are written out by hand here, which also checks the rd helper that the other rows
  // rely on.
  rows.push_back({"RD 1.0 by bytes", byteBits({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}),
                  [](QVDwgStream& s) { s.writeRawDouble(1.0); },
                  [](QVDwgStream& s) { EXPECT_EQ(s.readRawDouble(), 1.0); }});
  // Zero, negative zero, denormals, infinities and NaN read as +0.0.
  for (std::uint64_t p : {0x0ull, 0x8000000000000000ull, 0x1ull, 0x7FF0000000000000ull, 0xFFF0000000000000ull,
                          0x7FF8000000000000ull, 0x000FFFFFFFFFFFFFull}) {
    // The pattern goes out unchanged, so the expected bits are rd(p), but each of these reads as
    // +0.0. Comparing patterns is what catches a -0.0 that slips through, since -0.0 == 0.0 holds.
    rows.push_back({"RD stored " + std::to_string(p), rd(p), [p](QVDwgStream& s) { s.writeRawDouble(doubleOf(p)); },
                    [](QVDwgStream& s) { expectSameDouble(s.readRawDouble(), 0.0); }});
  }
  expectRows(rows);
}

// A two-bit code picks the shortest form: 10 is 0, 11 is 256, 01 is followed by one unsigned byte
// and 00 by the full short, low byte first. So 255 takes 10 bits and 257 takes 18. Negative values
// need the full form: -1 stored as the single byte FF would read back as 255.
TEST_F(Codings, BitShort) {
  struct {
    short value;
    std::string bits;
  } cases[] = {
      {0, "10"},
      {256, "11"},
      {1, "01" + byteBits({0x01})},
      {255, "01" + byteBits({0xFF})},
      {257, "00" + byteBits({0x01, 0x01})},
      {-1, "00" + byteBits({0xFF, 0xFF})},
      {0x1234, "00" + byteBits({0x34, 0x12})},
      {-32768, "00" + byteBits({0x00, 0x80})},
  };
  std::vector<Coded> rows;
  for (const auto& c : cases) {
    // The rows keep their own copy of the number and do not refer to the loop variable.
    const short v = c.value;
    rows.push_back({"BS " + std::to_string(v), c.bits, [v](QVDwgStream& s) { s.WriteInt16(v); },
                    [v](QVDwgStream& s) { EXPECT_EQ(s.ReadInt16(), v); }});
  }
  expectRows(rows);
}

// Like the bit short, with four bytes in the full form but without the short code for 256: that
// value takes the full 34 bits here. Code 11 is not a value; DamagedCodesFail checks that reading
// it throws.
TEST_F(Codings, BitLong) {
  struct {
    int value;
    std::string bits;
  } cases[] = {
      {0, "10"},
      {1, "01" + byteBits({0x01})},
      {255, "01" + byteBits({0xFF})},
      {256, "00" + byteBits({0x00, 0x01, 0x00, 0x00})},
      {-1, "00" + byteBits({0xFF, 0xFF, 0xFF, 0xFF})},
      {0x12345678, "00" + byteBits({0x78, 0x56, 0x34, 0x12})},
  };
  std::vector<Coded> rows;
  for (const auto& c : cases) {
    const int v = c.value;
    rows.push_back({"BL " + std::to_string(v), c.bits, [v](QVDwgStream& s) { s.WriteInt32(v); },
                    [v](QVDwgStream& s) { EXPECT_EQ(s.ReadInt32(), v); }});
  }
  expectRows(rows);
}

// A three-bit count of bytes comes first, then that many bytes, lowest first, with leading zero
// bytes left out: 0x12345 is 011 and the bytes 45 23 01. Zero is the count 0 with no bytes. Since
// three bits cannot express 8, the count 7 has to stand for eight bytes in the reader as well.
// Negative values have their top byte in use and always take that form.
TEST_F(Codings, BitLongLongReadsWhatItWrites) {
  struct {
    std::int64_t value;
    std::string bits;
  } cases[] = {
      {0, "000"},
      {0xFF, "001" + byteBits({0xFF})},
      {0x12345, "011" + byteBits({0x45, 0x23, 0x01})},
      {0x800000000000, "110" + byteBits({0, 0, 0, 0, 0, 0x80})},
      // Seven bytes and more go out as the count 7 with all eight bytes.
      {0x1000000000000, "111" + byteBits({0, 0, 0, 0, 0, 0, 0x01, 0})},
      {0x0123456789ABCDEF, "111" + byteBits({0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01})},
      {-1, "111" + byteBits({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
      {std::numeric_limits<std::int64_t>::min(), "111" + byteBits({0, 0, 0, 0, 0, 0, 0, 0x80})},
  };
  std::vector<Coded> rows;
  for (const auto& c : cases) {
    const std::int64_t v = c.value;
    rows.push_back({"BLL " + std::to_string(v), c.bits, [v](QVDwgStream& s) { s.WriteInt64(v); },
                    [v](QVDwgStream& s) { EXPECT_EQ(s.ReadInt64(), v); }});
  }
  expectRows(rows);
}

// The code 10 stands for 0.0, 01 for 1.0, and 00 is followed by the eight raw bytes. -0.0 compares
// equal to 0.0, so it takes the short code and loses its sign. A NaN equals neither constant, so
// all 66 bits go out, and the reader then turns it into +0.0. -1.0 has no short code.
TEST_F(Codings, BitDouble) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<Coded> rows = {
      {"BD 0", "10", [](QVDwgStream& s) { s.WriteDouble(0.0); },
       [](QVDwgStream& s) { expectSameDouble(s.ReadDouble(), 0.0); }},
      {"BD -0 reads +0", "10", [](QVDwgStream& s) { s.WriteDouble(-0.0); },
       [](QVDwgStream& s) { expectSameDouble(s.ReadDouble(), 0.0); }},
      {"BD 1", "01", [](QVDwgStream& s) { s.WriteDouble(1.0); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadDouble(), 1.0); }},
      {"BD 2.5", "00" + rd(2.5), [](QVDwgStream& s) { s.WriteDouble(2.5); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadDouble(), 2.5); }},
      {"BD -1", "00" + rd(-1.0), [](QVDwgStream& s) { s.WriteDouble(-1.0); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadDouble(), -1.0); }},
      {"BD NaN in full, read as 0", "00" + rd(nan), [nan](QVDwgStream& s) { s.WriteDouble(nan); },
       [](QVDwgStream& s) { expectSameDouble(s.ReadDouble(), 0.0); }},
  };
  expectRows(rows);
}

// The code says which bytes differ from a default that writer and reader both know: 00 none, 01
// the low four, 10 the low six, 11 all eight. Both sides must pass the same default, or the reader
// completes the value with the wrong high bytes.
TEST_F(Codings, DoubleWithDefault) {
  const double def = 1.0;  // 0x3FF0000000000000
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Differs from the default in the last bit only, so the upper 32 bits can come from the default.
  const double low = doubleOf(0x3FF0000000000001ull);
  // Shares only the top 16 bits, 0x3FF0, with the default. Bytes 4 and 5 (CD AB) are stored before
  // the low four, not in plain low-to-high order.
  const double middle = doubleOf(0x3FF0ABCD00000000ull);
  std::vector<Coded> rows = {
      {"DD default", "00", [def](QVDwgStream& s) { s.WriteDoubleWithDefault(def, def); },
       [def](QVDwgStream& s) { EXPECT_EQ(s.ReadDoubleWithDefault(def), def); }},
      {"DD low 32 bits", "01" + byteBits({0x01, 0, 0, 0}), [=](QVDwgStream& s) { s.WriteDoubleWithDefault(low, def); },
       [=](QVDwgStream& s) { expectSameDouble(s.ReadDoubleWithDefault(def), low); }},
      {"DD bits 32..47", "10" + byteBits({0xCD, 0xAB}) + byteBits({0, 0, 0, 0}),
       [=](QVDwgStream& s) { s.WriteDoubleWithDefault(middle, def); },
       [=](QVDwgStream& s) { expectSameDouble(s.ReadDoubleWithDefault(def), middle); }},
      {"DD in full", "11" + rd(2.5), [=](QVDwgStream& s) { s.WriteDoubleWithDefault(2.5, def); },
       [=](QVDwgStream& s) { EXPECT_EQ(s.ReadDoubleWithDefault(def), 2.5); }},
      // +0.0 equals -0.0: the default comes back, sign and all.
      {"DD +0 against -0", "00", [](QVDwgStream& s) { s.WriteDoubleWithDefault(0.0, -0.0); },
       [](QVDwgStream& s) { expectSameDouble(s.ReadDoubleWithDefault(-0.0), -0.0); }},
      {"DD NaN default kept", "00", [](QVDwgStream& s) { s.WriteDoubleWithDefault(2.0, 2.0); },
       [nan](QVDwgStream& s) { EXPECT_TRUE(std::isnan(s.ReadDoubleWithDefault(nan))); }},
      // NaN never equals: its low bits go out, and the NaN read is cleaned.
      {"DD NaN against NaN", "01" + byteBits({0, 0, 0, 0}), [nan](QVDwgStream& s) { s.WriteDoubleWithDefault(nan, nan); },
       [nan](QVDwgStream& s) { expectSameDouble(s.ReadDoubleWithDefault(nan), 0.0); }},
  };
  expectRows(rows);
}

TEST_F(Codings, PointsVectorsAndScales) {
  std::vector<Coded> rows = {
      {"2RD point", rd(1.0) + rd(2.5), [](QVDwgStream& s) { s.WritePoint2d(QVGePoint2d(1.0, 2.5)); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadPoint2d(), QVGePoint2d(1.0, 2.5)); }},
      {"2RD vector", rd(0.0) + rd(-3.0), [](QVDwgStream& s) { s.WriteVector2d(QVGeVector2d(0.0, -3.0)); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadVector2d(), QVGeVector2d(0.0, -3.0)); }},
      {"3BD point", "10 01 00" + rd(2.5), [](QVDwgStream& s) { s.WritePoint3d(QVGePoint3d(0.0, 1.0, 2.5)); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadPoint3d(), QVGePoint3d(0.0, 1.0, 2.5)); }},
      {"3BD vector", "01 01 10", [](QVDwgStream& s) { s.WriteVector3d(QVGeVector3d(1.0, 1.0, 0.0)); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadVector3d(), QVGeVector3d(1.0, 1.0, 0.0)); }},
      {"3BD scale", "01 00" + rd(2.0) + "01", [](QVDwgStream& s) { s.WriteScale3d(QVGeScale3d(1.0, 2.0, 1.0)); },
       [](QVDwgStream& s) {
         // The factors are compared one by one, so a failure names the axis.
         const QVGeScale3d v = s.ReadScale3d();
         EXPECT_EQ(v.sx, 1.0);
         EXPECT_EQ(v.sy, 2.0);
         EXPECT_EQ(v.sz, 1.0);
       }},
      // Points read from a file stay within +-1e100; scale factors do not.
      {"3BD point clamped", "00" + rd(1e200) + "00" + rd(-1e200) + "10",
       [](QVDwgStream& s) { s.WritePoint3d(QVGePoint3d(1e200, -1e200, 0.0)); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadPoint3d(), QVGePoint3d(1e100, -1e100, 0.0)); }},
      {"3BD scale not clamped", "00" + rd(1e200) + "01 01",
       [](QVDwgStream& s) { s.WriteScale3d(QVGeScale3d(1e200, 1.0, 1.0)); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadScale3d().sx, 1e200); }},
      {"2RD point clamped", rd(-1e200) + rd(1e150), [](QVDwgStream& s) { s.WritePoint2d(QVGePoint2d(-1e200, 1e150)); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadPoint2d(), QVGePoint2d(-1e100, 1e100)); }},
      {"3DD point", "00 01" + byteBits({0x01, 0, 0, 0}) + "11" + rd(7.0),
       [](QVDwgStream& s) {
         // 0x4000000000000001 is the double just after 2.0, so only its low four bytes need
         // storing.
         s.WritePoint3dWithDefault(QVGePoint3d(1.0, doubleOf(0x4000000000000001ull), 7.0), QVGePoint3d(1.0, 2.0, 3.0));
       },
       [](QVDwgStream& s) {
         QVGePoint3d p;
         s.ReadPoint3dWithDefault(p, QVGePoint3d(1.0, 2.0, 3.0));
         EXPECT_EQ(p.x, 1.0);
         expectSameDouble(p.y, doubleOf(0x4000000000000001ull));
         EXPECT_EQ(p.z, 7.0);
       }},
      // A line's end points with both z zero: the flag, then x and y pairs.
      {"point pair flat", "1" + rd(1.0) + "00" + rd(2.0) + "11" + rd(3.0),
       [](QVDwgStream& s) { s.WritePoint3PairWithDefault(QVGePoint3d(1.0, 2.0, 0.0), QVGePoint3d(1.0, 3.0, 0.0)); },
       [](QVDwgStream& s) {
         // Started at 9 so that the test sees the reader set both z values to 0: in the flat form
         // the data holds no z at all.
         QVGePoint3d p1(9, 9, 9), p2(9, 9, 9);
         s.ReadPoint3PairWithDefault(p1, p2);
         EXPECT_EQ(p1, QVGePoint3d(1.0, 2.0, 0.0));
         EXPECT_EQ(p2, QVGePoint3d(1.0, 3.0, 0.0));
       }},
      {"point pair in space", "0" + rd(1.0) + "00" + rd(2.0) + "00" + rd(1e200) + "00",
       [](QVDwgStream& s) { s.WritePoint3PairWithDefault(QVGePoint3d(1.0, 2.0, 1e200), QVGePoint3d(1.0, 2.0, 1e200)); },
       [](QVDwgStream& s) {
         // Each axis is stored as the first point's raw double followed by the second point's
         // coordinate with the first as its default. Equal coordinates thus cost two bits for the
         // second point.
         QVGePoint3d p1, p2;
         s.ReadPoint3PairWithDefault(p1, p2);
         // Not clamped.
         EXPECT_EQ(p1.z, 1e200);
         // The second z is just the code 00 in the data and takes the first z as its default, so
         // it must be unclamped too.
         EXPECT_EQ(p2.z, 1e200);
       }},
  };
  expectRows(rows);
}

// One flag bit comes first: 1 means the usual value (thickness 0, extrusion 0,0,1) and nothing
// follows; 0 means bit doubles follow. Thickness within a small tolerance of 0, such as 5e-11, and
// NaN count as 0, whereas the extrusion has no tolerance. When x and y are 0, the writer turns z
// into 1 or -1: 0.9999999999 goes out as the code 01, and 0 as -1 in full.
TEST_F(Codings, ThicknessAndExtrusionFromVersion22) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<Coded> rows = {
      {"BT 0", "1", [](QVDwgStream& s) { s.WriteThickness(0.0); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadThickness(), 0.0); }},
      {"BT 5e-11 as 0", "1", [](QVDwgStream& s) { s.WriteThickness(5e-11); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadThickness(), 0.0); }},
      {"BT -5e-11 as 0", "1", [](QVDwgStream& s) { s.WriteThickness(-5e-11); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadThickness(), 0.0); }},
      {"BT NaN as 0", "1", [nan](QVDwgStream& s) { s.WriteThickness(nan); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadThickness(), 0.0); }},
      {"BT 2", "0 00" + rd(2.0), [](QVDwgStream& s) { s.WriteThickness(2.0); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadThickness(), 2.0); }},
      {"BT 1", "0 01", [](QVDwgStream& s) { s.WriteThickness(1.0); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadThickness(), 1.0); }},
      {"BE 001", "1", [](QVDwgStream& s) { s.WriteExtrusion(QVGeVector3d(0, 0, 1)); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadExtrusion(), QVGeVector3d(0, 0, 1)); }},
      // Compared exactly, so written in full; the R13 rule then makes z 1.
      {"BE almost 001", "0 10 10 01", [](QVDwgStream& s) { s.WriteExtrusion(QVGeVector3d(0, 0, 0.9999999999)); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadExtrusion(), QVGeVector3d(0, 0, 1)); }},
      {"BE 00-1", "0 10 10 00" + rd(-1.0), [](QVDwgStream& s) { s.WriteExtrusion(QVGeVector3d(0, 0, -1)); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadExtrusion(), QVGeVector3d(0, 0, -1)); }},
      {"BE 000 as 00-1", "0 10 10 00" + rd(-1.0), [](QVDwgStream& s) { s.WriteExtrusion(QVGeVector3d(0, 0, 0)); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadExtrusion(), QVGeVector3d(0, 0, -1)); }},
      {"BE 100", "0 01 10 10", [](QVDwgStream& s) { s.WriteExtrusion(QVGeVector3d(1, 0, 0)); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadExtrusion(), QVGeVector3d(1, 0, 0)); }},
  };
  // 22 is the first version with the flag; the later ones must give the very same bits.
  for (int version : {22, 23, 33})
    expectRows(rows, Kind::File, version);
}

// Without the flag, thickness is a plain bit double and the extrusion three of them. The usual
// extrusion therefore takes six bits, 10 10 01, where the later form takes one, and 5e-11 is
// stored exactly since no tolerance applies.
TEST_F(Codings, ThicknessAndExtrusionBeforeVersion22) {
  std::vector<Coded> rows = {
      {"BT 0", "10", [](QVDwgStream& s) { s.WriteThickness(0.0); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadThickness(), 0.0); }},
      {"BT 5e-11 kept", "00" + rd(5e-11), [](QVDwgStream& s) { s.WriteThickness(5e-11); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadThickness(), 5e-11); }},
      {"BE 001", "10 10 01", [](QVDwgStream& s) { s.WriteExtrusion(QVGeVector3d(0, 0, 1)); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadExtrusion(), QVGeVector3d(0, 0, 1)); }},
      {"BE 010", "10 01 10", [](QVDwgStream& s) { s.WriteExtrusion(QVGeVector3d(0, 1, 0)); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadExtrusion(), QVGeVector3d(0, 1, 0)); }},
  };
  // 21 is the last version before the flag bit, so this row set and the one from 22 on fix the
  // boundary from both sides.
  expectRows(rows, Kind::File, 21);
}

// The first byte holds the reference code in its high half and the number of value bytes in its
// low half. The value follows highest byte first, the reverse of the raw integers, without leading
// zero bytes: code 5 with 0x1234 is 52 12 34. A zero value has count 0 and no further bytes.
TEST_F(Codings, HandlesWithEveryReferenceCode) {
  struct {
    signed char code;
    std::uint64_t value;
    std::string bits;
  } cases[] = {
      {0, 0, byteBits({0x00})},
      {2, 0x1A, byteBits({0x21, 0x1A})},
      {3, 0xFF, byteBits({0x31, 0xFF})},
      {4, 0, byteBits({0x40})},
      {5, 0x1234, byteBits({0x52, 0x12, 0x34})},
      {6, 0, byteBits({0x60})},
      {8, 0, byteBits({0x80})},
      {10, 0x100, byteBits({0xA2, 0x01, 0x00})},
      {12, 0x10000, byteBits({0xC3, 0x01, 0x00, 0x00})},
      {2, 0x0102030405060708, byteBits({0x28, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08})},
      {5, 0xFFFFFFFFFFFFFFFF, byteBits({0x58, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
  };
  std::vector<Coded> rows;
  for (const auto& c : cases) {
    const signed char code = c.code;
    const std::uint64_t value = c.value;
    rows.push_back({"H " + std::to_string(code) + " " + std::to_string(value), c.bits,
                    [=](QVDwgStream& s) { s.writeHandleParts(code, static_cast<long>(value)); },
                    [=](QVDwgStream& s) {
                      // Starts at 1, which no row expects, so the rows with a zero value prove
                      // that the reader assigns 0 even though no value bytes follow.
                      unsigned long read = 1;
                      const unsigned char byte = s.readHandleParts(read);
                      // Only the high half of the returned byte is the code; the low half is the
                      // byte count.
                      EXPECT_EQ(byte >> 4, code);
                      EXPECT_EQ(read, value);
                    }});
  }
  // WriteDbHandle uses reference code 0, so 0x1234 gives the first byte 02.
  rows.push_back({"H of a handle", byteBits({0x02, 0x12, 0x34}), [](QVDwgStream& s) { s.WriteDbHandle(0x1234); },
                  [](QVDwgStream& s) { EXPECT_EQ(s.ReadDbHandle(), QVDbHandle(0x1234)); }});
  expectRows(rows);
}

// 8-bit text without a database is in the locale's character set: UTF-8.
class Utf8Locale {
 public:
  // A null second argument only asks for the current locale. The answer is copied into a string at
  // once, because the next setlocale call may overwrite the buffer it points to.
  Utf8Locale() : m_previous(std::setlocale(LC_CTYPE, nullptr)) { m_ok = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr; }
  // Puts the old locale back on every way out of the test, the skip included; setlocale changes
  // the whole process, so later tests would be affected otherwise.
  ~Utf8Locale() { std::setlocale(LC_CTYPE, m_previous.c_str()); }
  bool ok() const { return m_ok; }

 private:
  std::string m_previous;
  // False when the system does not have the locale; the previous one is then still in force.
  bool m_ok = false;
};

// The length goes first as a bit short, then the characters in the locale's encoding. The length
// counts bytes, not characters: e-acute is one character but has length 2 with the bytes C3 A9. An
// empty text is the length 0, coded 10, and nothing else.
TEST_F(Codings, EightBitText) {
  // Has to live until expectRows returns, because the conversions happen while the rows run, not
  // while the table is built.
  Utf8Locale utf8;
  if (!utf8.ok())
    GTEST_SKIP() << "locale C.UTF-8 is not available";
  std::vector<Coded> rows = {
      {"T empty", "10", [](QVDwgStream& s) { s.WriteString(QVDB::String()); },
       [](QVDwgStream& s) {
         // Filled beforehand, since an empty text has no characters to copy and the reader has to
         // clear the old content itself.
         QVDB::String text(L"held before");
         s.ReadString(text);
         EXPECT_TRUE(text.isEmpty());
       }},
      {"T abc", "01" + byteBits({0x03, 'a', 'b', 'c'}), [](QVDwgStream& s) { s.WriteString(L"abc"); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadString(), QVDB::String(L"abc")); }},
      // Without a database: the process's character set (UTF-8 here).
      {"T e-acute", "01" + byteBits({0x02, 0xC3, 0xA9}), [](QVDwgStream& s) { s.WriteString(L"\u00E9"); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadString(), QVDB::String(L"\u00E9")); }},
  };
  expectRows(rows);
}

// The length is again a bit short but counts 16-bit units, each stored low byte first. U+1F600
// becomes the pair D83D DE00, so with the x before it the length is 3. U+10FFFF, the highest code
// point, becomes DBFF DFFF. No locale is needed here, as the text is not converted to an 8-bit
// character set.
TEST_F(Codings, SixteenBitText) {
  std::vector<Coded> rows = {
      {"TU empty", "10", [](QVDwgStream& s) { s.WriteString(QVDB::String()); },
       [](QVDwgStream& s) {
         QVDB::String text(L"held before");
         s.ReadString(text);
         EXPECT_TRUE(text.isEmpty());
       }},
      {"TU ab", "01" + byteBits({0x02, 'a', 0, 'b', 0}), [](QVDwgStream& s) { s.WriteString(L"ab"); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadString(), QVDB::String(L"ab")); }},
      {"TU e-acute", "01" + byteBits({0x01, 0xE9, 0x00}), [](QVDwgStream& s) { s.WriteString(L"\u00E9"); },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadString(), QVDB::String(L"\u00E9")); }},
      // Beyond U+FFFF: a surrogate pair, counted as two units.
      {"TU emoji", "01" + byteBits({0x03, 'x', 0, 0x3D, 0xD8, 0x00, 0xDE}), [](QVDwgStream& s) {
         s.WriteString(L"x\U0001F600");
       },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadString(), QVDB::String(L"x\U0001F600")); }},
      {"TU last plane", "01" + byteBits({0x02, 0xFF, 0xDB, 0xFF, 0xDF}), [](QVDwgStream& s) {
         s.WriteString(L"\U0010FFFF");
       },
       [](QVDwgStream& s) { EXPECT_EQ(s.ReadString(), QVDB::String(L"\U0010FFFF")); }},
      // A lone surrogate stays one character.
      {"TU lone surrogate", "01" + byteBits({0x02, 0x00, 0xD8, 'a', 0}),
       [](QVDwgStream& s) {
         QVDB::String text;
         text.push_back(static_cast<wchar_t>(0xD800));
         text.push_back(L'a');
         s.WriteString(text);
       },
       [](QVDwgStream& s) {
         const QVDB::String text = s.ReadString();
         // ASSERT leaves the lambda when the length is wrong, so the indexing below stays within
         // the text.
         ASSERT_EQ(text.length(), 2u);
         EXPECT_EQ(static_cast<unsigned>(text[0]), 0xD800u);
         EXPECT_EQ(text[1], L'a');
       }},
  };
  // The R21 stream is what selects 16-bit text; the same calls on the bare stream in EightBitText
  // give 8-bit text.
  expectRows(rows, Kind::R21);
}

// A two-bit code is followed by one or two bytes: 00 is the type in one byte, 01 one byte counted
// from 0x1F0 (496), and 10 the full short, low byte first. So 500 is stored as 4 and 751 as FF,
// the last that fits; 752 needs the short again. Types from 0x100 up to 0x1EF lie below the offset
// range and also take the short.
TEST_F(Codings, ObjectTypeFromVersion28) {
  struct {
    unsigned short type;
    std::string bits;
  } cases[] = {
      {0x42, "00" + byteBits({0x42})},
      {0xFF, "00" + byteBits({0xFF})},
      {0x100, "10" + byteBits({0x00, 0x01})},
      {0x1F0, "01" + byteBits({0x00})},
      {0x1F2, "01" + byteBits({0x02})},
      {500, "01" + byteBits({0x04})},
      {751, "01" + byteBits({0xFF})},
      {752, "10" + byteBits({0xF0, 0x02})},
      {800, "10" + byteBits({0x20, 0x03})},
  };
  std::vector<Coded> rows;
  for (const auto& c : cases) {
    const unsigned short type = c.type;
    rows.push_back({"OT " + std::to_string(type), c.bits,
                    [type](QVDwgStream& s) { static_cast<QVDwgFileStream&>(s).WriteDwgType(type); },
                    [type](QVDwgStream& s) { EXPECT_EQ(static_cast<QVDwgFileStream&>(s).ReadDwgType(), type); }});
  }
  expectRows(rows, Kind::R24, 29);
  expectRows(rows, Kind::R24, 33);
}

// Up to version 27 the type is an ordinary bit short: 500 (0x1F4) takes 18 bits, against 10 in the
// later form.
TEST_F(Codings, ObjectTypeUpToVersion27IsABitShort) {
  std::vector<Coded> rows = {
      {"BS type 500", "00" + byteBits({0xF4, 0x01}),
       [](QVDwgStream& s) { static_cast<QVDwgFileStream&>(s).WriteDwgType(500); },
       [](QVDwgStream& s) { EXPECT_EQ(static_cast<QVDwgFileStream&>(s).ReadDwgType(), 500); }},
      {"BS type 0x42", "01" + byteBits({0x42}),
       [](QVDwgStream& s) { static_cast<QVDwgFileStream&>(s).WriteDwgType(0x42); },
       [](QVDwgStream& s) { EXPECT_EQ(static_cast<QVDwgFileStream&>(s).ReadDwgType(), 0x42); }},
  };
  expectRows(rows, Kind::File, 23);
  // The 2010 stream keeps the 2007 form at 27.
  expectRows(rows, Kind::R24, 27);
}

// Builds a colour from its 32-bit word: the top byte gives the kind (C2 is a true colour) and the
// rest red, green and blue, so 0xC2FF8000 has red FF, green 80 and blue 00. A null name means that
// this name is absent.
QVCmColor trueColor(unsigned word, const wchar_t* name, const wchar_t* book) {
  QVCmColor color;
  color.setColor(word);
  color.setNames(name, book);
  return color;
}

// Only a bit short with the index is stored. By layer is index 256 and by block is 0, so both fit
// in two bits, 11 and 10. Reading turns them back into the words 0xC0000000 and 0xC1000000.
TEST_F(Codings, ColoursBeforeVersion24AreAnIndex) {
  QVCmColor aci1;
  aci1.setColorIndex(1);
  QVCmColor byBlock;
  byBlock.setColorIndex(0);
  std::vector<Coded> rows = {
      {"CMC by layer", "11", [](QVDwgStream& s) { QVCmColor().dwgOut(&s); },
       [](QVDwgStream& s) {
         QVCmColor c;
         // Set to another colour first: a new QVCmColor is by layer already, so a read that did
         // nothing would pass unnoticed.
         c.setColorIndex(5);
         c.dwgIn(&s);
         EXPECT_EQ(c.color(), 0xC0000000u);
       }},
      {"CMC ACI 1", "01" + byteBits({0x01}), [aci1](QVDwgStream& s) { aci1.dwgOut(&s); },
       [aci1](QVDwgStream& s) {
         QVCmColor c;
         c.dwgIn(&s);
         EXPECT_EQ(c, aci1);
       }},
      {"CMC by block", "10", [byBlock](QVDwgStream& s) { byBlock.dwgOut(&s); },
       [](QVDwgStream& s) {
         QVCmColor c;
         c.dwgIn(&s);
         EXPECT_EQ(c.color(), 0xC1000000u);
       }},
      // A true colour goes out as its nearest index, without its names.
      {"CMC true colour as index", "01" + byteBits({0x01}),
       [](QVDwgStream& s) { trueColor(0xC2FF0000u, L"RED", nullptr).dwgOut(&s); },
       [](QVDwgStream& s) {
         QVCmColor c;
         c.dwgIn(&s);
         EXPECT_EQ(c.colorIndex(), 1);
         EXPECT_TRUE(c.colorName().isEmpty());
       }},
  };
  expectRows(rows, Kind::File, 23);
}

// The layout is a bit short 0, the colour word as a bit long, a flag byte, and then the names the
// flags announce: bit 0 for the colour name, bit 1 for the book name. 0xC2FF8000 is stored as 00
// 80 FF C2, and the flag byte 03 is followed by two texts, the colour name first.
TEST_F(Codings, ColoursFromVersion24AreTrueColours) {
  const std::string byLayerWord = byteBits({0x00, 0x00, 0x00, 0xC0});
  std::vector<Coded> rows = {
      {"CMC by layer", "10 00" + byLayerWord + byteBits({0x00}), [](QVDwgStream& s) { QVCmColor().dwgOut(&s); },
       [](QVDwgStream& s) {
         QVCmColor c;
         c.setColorIndex(5);
         c.dwgIn(&s);
         EXPECT_EQ(c, QVCmColor());
       }},
      {"CMC true colour with names",
       "10 00" + byteBits({0x00, 0x80, 0xFF, 0xC2}) + byteBits({0x03}) + "01" + byteBits({0x03, 'R', 'E', 'D'}) +
           "01" + byteBits({0x02, 'B', '1'}),
       [](QVDwgStream& s) { trueColor(0xC2FF8000u, L"RED", L"B1").dwgOut(&s); },
       [](QVDwgStream& s) {
         QVCmColor c;
         c.dwgIn(&s);
         EXPECT_EQ(c, trueColor(0xC2FF8000u, L"RED", L"B1"));
       }},
      // Only true colours carry names; an index colour reads its names as
      // they were.
      {"CMC ACI keeps names", "10 00" + byteBits({0x03, 0x00, 0x00, 0xC3}) + byteBits({0x00}),
       [](QVDwgStream& s) {
         QVCmColor c;
         c.setColorIndex(3);
         // The name is set only to show that it is left out: the flag byte for an index colour
         // stays 0.
         c.setNames(L"GREEN", nullptr);
         c.dwgOut(&s);
       },
       [](QVDwgStream& s) {
         QVCmColor c;
         // With no name flagged in the data, the reader leaves the names already held untouched,
         // so code that reuses a colour object keeps its old names.
         c.setNames(L"OLD", L"BOOK");
         c.dwgIn(&s);
         EXPECT_EQ(c.colorIndex(), 3);
         EXPECT_EQ(c.colorName(), QVDB::String(L"OLD"));
         EXPECT_EQ(c.bookName(), QVDB::String(L"BOOK"));
       }},
      // A stored ACI 256 is by layer.
      {"CMC ACI 256 reads by layer", "10 00" + byteBits({0x00, 0x01, 0x00, 0xC3}) + byteBits({0x00}),
       [](QVDwgStream& s) {
         // The stored form is put together from plain writes, since a by-layer colour itself goes
         // out with the word 0xC0000000, as the first row shows. In 0xC3000100 the top byte C3
         // marks an index and the low part is 0x100, or 256.
         s.WriteInt16(0);
         s.WriteInt32(static_cast<int>(0xC3000100u));
         s.WriteUInt8(0);
       },
       [](QVDwgStream& s) {
         QVCmColor c;
         c.dwgIn(&s);
         EXPECT_EQ(c.color(), 0xC0000000u);
       }},
  };
  expectRows(rows, Kind::File, 25);
  // From 2007 on the names are 16-bit text (here inline in the data).
  std::vector<Coded> wide = {
      {"CMC true colour with a wide name",
       "10 00" + byteBits({0x00, 0x80, 0xFF, 0xC2}) + byteBits({0x01}) + "01" + byteBits({0x02, 'R', 0, 'D', 0}),
       [](QVDwgStream& s) { trueColor(0xC2FF8000u, L"RD", nullptr).dwgOut(&s); },
       [](QVDwgStream& s) {
         QVCmColor c;
         c.dwgIn(&s);
         EXPECT_EQ(c, trueColor(0xC2FF8000u, L"RD", nullptr));
       }},
  };
  // The layout is the same as at version 25; just the name changes, with its length 2 counting
  // 16-bit units.
  expectRows(wide, Kind::R21);
}

// Fills the fields that the table varies. The book field keeps its default, and the rows expect it
// to read as false.
QVDbEntityColorCode entityColor(unsigned short index, bool complex, unsigned word, bool transparent,
                                unsigned transparency) {
  QVDbEntityColorCode code;
  code.index = index;
  code.complex = complex;
  code.word = word;
  code.transparent = transparent;
  code.transparency = transparency;
  return code;
}

// The entity colour: a BS of flags and index, then the word and the
// transparency as the flags announce.
TEST_F(Codings, EntityColoursAreFlagsAndTheValuesTheyAnnounce) {
  struct Case {
    const char* label;
    std::string bits;
    QVDbEntityColorCode code;
  };
  // The first short holds the index in its low nine bits, 0x8000 when a colour word follows and
  // 0x2000 when a transparency follows. In the last row 0x8000 + 0x2000 + 30 is 0xA01E, stored as
  // 1E A0; the word comes next, then the transparency 7 as a bit long. By layer without flags is
  // 256, which the bit short codes as 11.
  const Case cases[] = {
      {"ENC by layer", "11", entityColor(256, false, 0, false, 0)},
      {"ENC ACI 5", "01" + byteBits({0x05}), entityColor(5, false, 0, false, 0)},
      {"ENC true colour", "00" + byteBits({0x01, 0x80}) + "00" + byteBits({0x00, 0x00, 0xFF, 0xC2}),
       entityColor(1, true, 0xC2FF0000u, false, 0)},
      {"ENC transparency", "00" + byteBits({0x00, 0x21}) + "00" + byteBits({0x33, 0x00, 0x00, 0x02}),
       entityColor(256, false, 0, true, 0x02000033u)},
      {"ENC both", "00" + byteBits({0x1E, 0xA0}) + "00" + byteBits({0x56, 0x34, 0x12, 0xC2}) + "01" + byteBits({0x07}),
       entityColor(30, true, 0xC2123456u, true, 7)},
  };
  std::vector<Coded> rows;
  for (const Case& c : cases) {
    const QVDbEntityColorCode code = c.code;
    rows.push_back({c.label, c.bits, [code](QVDwgStream& s) { s.WriteEntityColor(code); },
                    [code](QVDwgStream& s) {
                      const QVDbEntityColorCode read = s.ReadEntityColor();
                      // A value the flags do not announce must read as 0, so all fields are
                      // compared, not only those stored.
                      EXPECT_EQ(read.index, code.index);
                      EXPECT_EQ(read.complex, code.complex);
                      EXPECT_FALSE(read.book);
                      EXPECT_EQ(read.word, code.word);
                      EXPECT_EQ(read.transparent, code.transparent);
                      EXPECT_EQ(read.transparency, code.transparency);
                    }});
  }
  expectRows(rows, Kind::File, 25);
  // Only the nine index bits go out: an index beyond them cannot set flags.
  QVDB::BinaryData out;
  auto w = make(Kind::File, 25);
  w->OpenW(&out);
  // 0xA005 has both flag bits set, but its low nine bits are 5. The short written must be 5, with
  // no word or transparency after it.
  w->WriteEntityColor(entityColor(0xA005, false, 0, false, 0));
  EXPECT_EQ(bitString(out, static_cast<std::uint64_t>(w->tell())), packed("01" + byteBits({0x05})));
}

// Codes that have no meaning must throw even though the data goes on. Each row carries as many
// bytes as its code or counter would call for, so the error comes from the code itself and not
// from running out of bits. A handle counter above 8 would describe a value wider than 64 bits.
TEST_F(Codings, DamagedCodesFail) {
  struct {
    const char* label;
    std::string bits;
    std::function<void(QVDwgStream&)> read;
  } cases[] = {
      {"BL code 3", "11" + byteBits({0, 0, 0, 0}), [](QVDwgStream& s) { s.ReadInt32(); }},
      {"BD code 3", "11" + rd(1.0), [](QVDwgStream& s) { s.ReadDouble(); }},
      {"H counter 9", byteBits({0x49, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
       [](QVDwgStream& s) { s.ReadDbHandle(); }},
      {"H counter 15", byteBits({0x5F, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}),
       [](QVDwgStream& s) { s.ReadDbHandle(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const QVDB::BitBinaryData in = bitsFrom(c.bits);
    // The bare stream is used without a controller, which these codings do not need.
    QVDwgStream s;
    s.OpenR(&in);
    try {
      c.read(s);
      ADD_FAILURE() << "read";
    } catch (const std::logic_error& e) {
      // Just one text is accepted here, unlike in expectRows, where either of two will do.
      EXPECT_STREQ(e.what(), "QVDWGStream error");
    }
  }
}

}  // namespace
