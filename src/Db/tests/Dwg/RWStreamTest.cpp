// The typed stream: little-endian values, the two write paths, strings that
// keep reader and writer aligned, and the object-map numbers.
#include <QV/Db/DbMessages.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/RWStreamR15.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;
using Bytes = std::vector<unsigned char>;

Bytes contentOf(QVDbRWBinaryRamBuf& buf) {
  return Bytes(buf.GetData(), buf.GetData() + buf.GetSize());
}

// Returning normally gives the fallback text, so a comparison with an expected message also proves
// that something was thrown.
template <class F>
std::string failureText(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<no exception>";
}

// A derived stream that inverts every byte passing its own buffer side.
class InvertingStream : public QVDbRWStream {
 public:
  using QVDbRWStream::QVDbRWStream;
  unsigned char GetByte() override { return static_cast<unsigned char>(~QVDbRWStream::GetByte()); }
  void GetBytes(void* dst, unsigned int count) override {
    QVDbRWStream::GetBytes(dst, count);
    for (unsigned i = 0; i < count; ++i)
      static_cast<unsigned char*>(dst)[i] = static_cast<unsigned char>(~static_cast<unsigned char*>(dst)[i]);
  }
  void PutByte(unsigned char b) override { QVDbRWStream::PutByte(static_cast<unsigned char>(~b)); }
  // The source is const, so the bytes are inverted one at a time on the way out. The call names
  // the base PutByte, because the override would invert each byte a second time.
  void PutBytes(const void* src, unsigned int count) override {
    for (unsigned i = 0; i < count; ++i)
      QVDbRWStream::PutByte(static_cast<unsigned char>(~static_cast<const unsigned char*>(src)[i]));
  }
};

TEST(RWStreamTest, ValuesAreLittleEndian) {
  QVDbRWBinaryRamBuf buf;
  QVDbRWStream s(buf);
  s.WriteInt8(-2);
  s.WriteUInt8(0xAB);
  s.WriteInt16(-2);
  s.WriteUInt16(0x1234);
  s.WriteInt32(-2);
  s.WriteUInt32(0x12345678);
  s.WriteInt64(-2);
  s.WriteUnt64(0x0102030405060708ull);
  s.WriteFloat(1.5f);
  s.WriteDouble(-2.5);
  // -2 is all ones but the lowest bit, so only its first byte is 0xFE. 1.5f is 0x3FC00000 and ends
  // in C0 3F; -2.5 is 0xC004000000000000 and ends in 04 C0.
  const Bytes expected = {0xFE, 0xAB, 0xFE, 0xFF, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12,
                          0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 8,    7,    6,    5,    4,    3,
                          2,    1,    0,    0,    0xC0, 0x3F, 0,    0,    0,    0,    0,    0,    4,    0xC0};
  EXPECT_EQ(contentOf(buf), expected);

  s.Rewind();
  EXPECT_EQ(s.ReadInt8(), -2);
  EXPECT_EQ(s.ReadUInt8(), 0xAB);
  EXPECT_EQ(s.ReadInt16(), -2);
  EXPECT_EQ(s.ReadUInt16(), 0x1234);
  EXPECT_EQ(s.ReadInt32(), -2);
  EXPECT_EQ(s.ReadUInt32(), 0x12345678u);
  EXPECT_EQ(s.ReadInt64(), -2);
  EXPECT_EQ(s.ReadUnt64(), 0x0102030405060708ull);
  EXPECT_EQ(s.ReadFloat(), 1.5f);
  EXPECT_EQ(s.ReadDouble(), -2.5);
  EXPECT_TRUE(s.IsEof());
  EXPECT_THROW(s.ReadInt32(), std::out_of_range) << "a read past the buffer fails in the buffer";
}

TEST(RWStreamTest, ReadDoubleTakesEveryValueThatIsNotNormalAsZero) {
  const double cases[] = {-0.0, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min()};
  for (double v : cases) {
    QVDbRWBinaryRamBuf buf;
    QVDbRWStream s(buf);
    s.WriteDouble(v);
    // Compared as bits, because NaN is unequal to itself and -0.0 equals 0.0.
    uint64_t bits;
    std::memcpy(&bits, buf.GetData(), 8);
    uint64_t vbits;
    std::memcpy(&vbits, &v, 8);
    EXPECT_EQ(bits, vbits) << "doubles are written unchanged";
    s.Rewind();
    const double read = s.ReadDouble();
    EXPECT_EQ(read, 0.0) << v;
    // The comparison above also holds for -0.0, so only the sign bit shows that negative zero was
    // replaced.
    EXPECT_FALSE(std::signbit(read)) << v;
  }
  QVDbRWBinaryRamBuf buf;
  QVDbRWStream s(buf);
  s.WriteDouble(1.5);
  // The smallest normal value lies just above the denormals and has to survive.
  s.WriteDouble(std::numeric_limits<double>::min());
  s.Rewind();
  EXPECT_EQ(s.ReadDouble(), 1.5);
  EXPECT_EQ(s.ReadDouble(), std::numeric_limits<double>::min());
}

TEST(RWStreamTest, ReadsAndStreamWritesGoThroughADerivedStreamMemberWritesDoNot) {
  QVDbRWBinaryRamBuf buf;
  InvertingStream s(buf);
  s.WriteUInt16(0x00FF);                    // straight into the buffer
  QVDbRWStream::WriteUInt16(&s, 0x00FF);    // through the override
  EXPECT_EQ(contentOf(buf), (Bytes{0xFF, 0x00, 0x00, 0xFF}));
  s.Rewind();
  // Both reads go through the override: the stored FF 00 arrives as 00 FF, which is 0xFF00, and
  // the stored 00 FF arrives as FF 00, which is 0x00FF.
  EXPECT_EQ(s.ReadUInt16(), 0xFF00);
  EXPECT_EQ(QVDbRWStream::ReadUInt16(&s), 0x00FF);
  s.Rewind();
  EXPECT_EQ(s.ReadUInt8(), 0x00);
}

TEST(RWStreamTest, WideStringsCarryTheirTerminator) {
  QVDbRWBinaryRamBuf buf;
  QVDbRWStream s(buf);
  // The count includes the terminator, so even an empty string writes a count of 1 and one zero
  // unit.
  QVDbRWStream::WriteWideString(&s, QVDB::String(L""));
  EXPECT_EQ(contentOf(buf), (Bytes{1, 0, 0, 0}));
  QVDbRWStream::WriteWideString(&s, QVDB::String(L"A\u0416"));
  s.Rewind();
  QVDB::String text(L"old");
  QVDbRWStream::ReadWideString(&s, text);
  EXPECT_TRUE(text == L"");
  QVDbRWStream::ReadWideString(&s, text);
  EXPECT_TRUE(text == L"A\u0416");
  EXPECT_TRUE(s.IsEof());
}

TEST(RWStreamTest, ACountOfZeroLeavesTheTargetAlone) {
  QVDbRWBinaryRamBuf buf;
  QVDbRWStream s(buf);
  // One zero count for each of the first two readers; ReadString takes its count as an argument. A
  // count of 0 differs from a count of 1 with a zero unit, which sets the target to the empty
  // string.
  s.WriteUInt16(0);
  s.WriteUInt16(0);
  s.Rewind();
  QVDB::String text(L"kept");
  QVDbRWStream::ReadWideString(&s, text);
  QVDbRWStream::ReadAnsiString(&s, text);
  QVDbRWStream::ReadString(0, &s, text);
  EXPECT_TRUE(text == L"kept");
  EXPECT_TRUE(s.IsEof());
}

TEST(RWStreamTest, ReadStringDropsOneZeroAndJoinsSurrogatePairs) {
  QVDbRWBinaryRamBuf buf;
  QVDbRWStream s(buf);
  // Five units and one spare byte: the pair D83D DE00, then 0041 and two zeros. The pair gives
  // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The spare byte lies past the ten bytes asked for.
  const unsigned char units[] = {0x3D, 0xD8, 0x00, 0xDE, 0x41, 0, 0, 0, 0, 0, 0x7A};
  s.PutBytes(units, sizeof units);
  s.Rewind();
  QVDB::String text;
  QVDbRWStream::ReadString(10, &s, text);
  ASSERT_EQ(text.length(), 3u) << "of five units only the last zero goes, and the pair is one character";
  EXPECT_EQ(static_cast<unsigned>(text[0]), 0x1F600u);
  EXPECT_EQ(text[1], L'A');
  EXPECT_EQ(text[2], 0);
  s.Rewind();
  // Three bytes make one unit, D83D, and half of the next, which is consumed and dropped.
  QVDbRWStream::ReadString(3, &s, text);
  EXPECT_EQ(s.Tell(), 3) << "an odd count still reads all its bytes";
  ASSERT_EQ(text.length(), 1u);
  EXPECT_EQ(static_cast<unsigned>(text[0]), 0xD83Du) << "a lone surrogate stays as it is";
}

// Characters beyond U+FFFF travel as surrogate pairs and come back whole.
TEST(RWStreamTest, CharactersBeyondTheBasicPlaneSurviveBothWideForms) {
  // This needs a wchar_t wider than 16 bits, so that one element holds one whole character.
  const QVDB::String text(std::wstring{L'a', wchar_t(0x1F600), L'b', wchar_t(0x10FFFF)}.c_str());
  {
    QVDbRWBinaryRamBuf buf;
    QVDbRWStream s(buf);
    QVDbRWStream::WriteWideString(&s, text);
    EXPECT_EQ(contentOf(buf), (Bytes{7, 0, 'a', 0, 0x3D, 0xD8, 0x00, 0xDE, 'b', 0, 0xFF, 0xDB, 0xFF, 0xDF, 0, 0}));
    s.Rewind();
    QVDB::String back;
    QVDbRWStream::ReadWideString(&s, back);
    EXPECT_TRUE(back == text);
  }
  {
    QVDbRWBinaryRamBuf buf;
    QVDbRWStream s(buf);
    QVDbRWStream::WriteString(&s, text);
    EXPECT_EQ(contentOf(buf).size(), 4u + 2 * 6) << "the count is of units, not characters";
    s.Rewind();
    const int units = s.ReadInt32();
    EXPECT_EQ(units, 6);
    QVDB::String back;
    // ReadString counts bytes while the stored count is of 16-bit units, hence the factor of two.
    QVDbRWStream::ReadString(2 * units, &s, back);
    EXPECT_TRUE(back == text);
  }
}

TEST(RWStreamTest, ACutNeverSplitsASurrogatePair) {
  // 65,533 plain characters and then a pair: the cut at 65,534 units would fall
  // between its halves, so the whole pair goes.
  std::wstring chars(65533, L'x');
  chars.push_back(wchar_t(0x1F600));
  QVDbRWBinaryRamBuf buf;
  QVDbRWStream s(buf);
  QVDbRWStream::WriteWideString(&s, QVDB::String(chars.c_str()));
  // A marker after the text: it reads back correctly only if the written count matches the units
  // that follow it.
  s.WriteInt32(0x12345678);
  s.Rewind();
  QVDB::String back;
  QVDbRWStream::ReadWideString(&s, back);
  EXPECT_TRUE(back == QVDB::String(65533, L'x'));
  EXPECT_EQ(s.ReadInt32(), 0x12345678);
}

TEST(RWStreamTest, DamagedStringCountsFail) {
  QVDbRWBinaryRamBuf buf;
  QVDbRWStream s(buf);
  s.PutBytes("abcdefgh", 8);
  s.Rewind();
  QVDB::String text(L"kept");
  EXPECT_EQ(failureText([&] { QVDbRWStream::ReadString(-2, &s, text); }), Msg::kDwgNeedsRecovery);
  // A count far beyond the data fails at the buffer's end.
  EXPECT_THROW(QVDbRWStream::ReadString(std::numeric_limits<int>::max() - 1, &s, text), std::out_of_range);
  // The failed read may have moved the position, so the stream is rewound before the first two
  // bytes are replaced by a count of 65,535, far more than the six bytes behind it.
  s.Rewind();
  s.WriteUInt16(0xFFFF);
  s.Rewind();
  EXPECT_THROW(QVDbRWStream::ReadAnsiString(&s, text), std::out_of_range);
  // The target still has its old text after three failures, so a failed read does not leave a
  // partial string in it.
  EXPECT_TRUE(text == L"kept");
}

// 8-bit text is in the locale's character set: these tests take UTF-8.
class AnsiStringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With a null name setlocale only queries. Its result may be overwritten by a later call,
    // hence the copy, which is taken before the possible skip because GoogleTest runs TearDown
    // after a skip as well.
    m_previous = std::setlocale(LC_CTYPE, nullptr);
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
      GTEST_SKIP() << "locale C.UTF-8 is not available";
  }
  void TearDown() override { std::setlocale(LC_CTYPE, m_previous.c_str()); }

 private:
  std::string m_previous;
};

TEST_F(AnsiStringTest, AnsiStringsCountTheirConvertedBytes) {
  QVDbRWBinaryRamBuf buf;
  QVDbRWStream s(buf);
  QVDbRWStream::WriteAnsiString(&s, QVDB::String(L"abc"));
  EXPECT_EQ(contentOf(buf), (Bytes{4, 0, 'a', 'b', 'c', 0}));
  // Under a UTF-8 locale "ä€" takes five bytes.
  QVDbRWStream::WriteAnsiString(&s, QVDB::String(L"\u00E4\u20AC"));
  s.WriteInt32(0x5A5A5A5A);
  s.Rewind();
  // The first string takes two count bytes and four text bytes, so the second starts at 6. Its
  // count is also 6: two bytes for U+00E4, three for U+20AC and the terminator. The later Seek
  // goes back because ReadAnsiString reads the count itself.
  s.Seek(6, QVDB::kSeekFromStart);
  EXPECT_EQ(s.ReadUInt16(), 6);
  s.Seek(6, QVDB::kSeekFromStart);
  QVDB::String text;
  QVDbRWStream::ReadAnsiString(&s, text);
  EXPECT_TRUE(text == L"\u00E4\u20AC");
  EXPECT_EQ(s.ReadInt32(), 0x5A5A5A5A) << "the stream stays aligned";
}

// A character the locale's character set lacks (any beyond ASCII in the C
// locale) is written as "?", counted as one byte; the result says how many.
TEST(RWStreamTest, AnsiStringsWriteWhatTheLocaleLacksAsQuestionMarks) {
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "C");
  QVDbRWBinaryRamBuf buf;
  QVDbRWStream s(buf);
  // Three of the four characters lie outside ASCII, so three are replaced; with x and the
  // terminator the count is 5.
  const unsigned replaced = QVDbRWStream::WriteAnsiString(&s, QVDB::String(L"\u00E4\u20ACx\U0001F600"));
  const unsigned plain = QVDbRWStream::WriteAnsiString(&s, QVDB::String(L"abc"));
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_CTYPE, previous.c_str());
  EXPECT_EQ(replaced, 3u);
  EXPECT_EQ(plain, 0u);
  EXPECT_EQ(contentOf(buf), (Bytes{5, 0, '?', '?', 'x', '?', 0, 4, 0, 'a', 'b', 'c', 0}));
}

TEST_F(AnsiStringTest, AnsiStringsEndAtTheirFirstZero) {
  QVDbRWBinaryRamBuf buf;
  QVDbRWStream s(buf);
  s.WriteUInt16(5);
  // The length is passed because the text has an inner zero. All five counted bytes are consumed
  // although the text ends after two, so that the 7 is read next.
  s.PutBytes("ab\0cd", 5);
  s.WriteUInt8(7);
  s.Rewind();
  QVDB::String text;
  QVDbRWStream::ReadAnsiString(&s, text);
  EXPECT_TRUE(text == L"ab");
  EXPECT_EQ(s.ReadUInt8(), 7);
}

// Texts longer than a 16-bit count can describe are cut, never written with a
// count that disagrees with the bytes that follow.
TEST_F(AnsiStringTest, TooLongTextsAreCutSoThatTheStreamStaysAligned) {
  struct Case {
    const char* name;
    unsigned long length;
    wchar_t ch;
    bool ansi;
    unsigned long readLength;
  };
  // A 16-bit count reaches 65,535 and includes the terminator, which leaves 65,534 units or bytes
  // of text. U+00E4 takes two bytes, so at most 65,534 / 2 = 32,767 of them fit.
  const Case cases[] = {
      {"wide 65534", 65534, L'w', false, 65534}, {"wide 65535", 65535, L'w', false, 65534},
      {"wide 70000", 70000, L'w', false, 65534}, {"ansi 65535", 65535, L'a', true, 65534},
      {"ansi 70000", 70000, L'a', true, 65534},  {"ansi two-byte", 40000, L'\u00E4', true, 32767},
  };
  for (const Case& c : cases) {
    QVDbRWBinaryRamBuf buf;
    QVDbRWStream s(buf);
    const QVDB::String text(c.length, c.ch);
    if (c.ansi)
      QVDbRWStream::WriteAnsiString(&s, text);
    else
      QVDbRWStream::WriteWideString(&s, text);
    s.WriteInt32(0x12345678);
    s.Rewind();
    QVDB::String back;
    if (c.ansi)
      QVDbRWStream::ReadAnsiString(&s, back);
    else
      QVDbRWStream::ReadWideString(&s, back);
    EXPECT_EQ(back.length(), c.readLength) << c.name;
    EXPECT_TRUE(back == QVDB::String(c.readLength, c.ch)) << c.name;
    EXPECT_EQ(s.ReadInt32(), 0x12345678) << c.name;
    EXPECT_TRUE(s.IsEof()) << c.name;
  }
}

TEST(RWStreamTest, WriteStringHasA32BitCountAndNoTerminator) {
  QVDbRWBinaryRamBuf buf;
  QVDbRWStream s(buf);
  QVDbRWStream::WriteString(&s, QVDB::String(L"h\u0416"));
  EXPECT_EQ(contentOf(buf), (Bytes{2, 0, 0, 0, 'h', 0, 0x16, 0x04}));
}

struct NumberCase {
  Bytes bytes;
  long value;
};

TEST(RWStreamTest, HandleOffsetsAreSevenBitGroups) {
  // Each byte gives seven bits, lowest group first, and its top bit says that another byte
  // follows. 80 01 is 0 + (1 << 7) = 128, and FF FF 03 is 127 + (127 << 7) + (3 << 14) = 65,535.
  const NumberCase cases[] = {
      {{0x00}, 0},
      {{0x7F}, 127},
      {{0x80, 0x01}, 128},
      {{0xFF, 0xFF, 0x03}, 0xFFFF},
      {{0x81, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, static_cast<long>(0x8000000000000001ull)},
  };
  for (const NumberCase& c : cases) {
    QVDbRWBinaryRamBuf buf;
    QVDbRWStream s(buf);
    s.PutBytes(c.bytes.data(), static_cast<unsigned>(c.bytes.size()));
    s.WriteUInt8(0xEE);
    s.Rewind();
    long value = -1;
    EXPECT_EQ(s.ReadHandleOffset(value), static_cast<int>(c.bytes.size()));
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(s.ReadUInt8(), 0xEE);
  }
  QVDbRWBinaryRamBuf buf;
  QVDbRWStream s(buf);
  // Ten groups of seven bits already cover 64 bits, so a number that goes on past its tenth byte
  // is refused.
  const Bytes eleven(11, 0x80);
  s.PutBytes(eleven.data(), 11);
  s.Rewind();
  long value = 0;
  EXPECT_EQ(failureText([&] { s.ReadHandleOffset(value); }), Msg::kR15InvalidLoad);
}

TEST(RWStreamTest, MapOffsetsAreSignedWithTheSignInTheLastByte) {
  // The last byte holds the sign in 0x40 and only six bits of value: 45 is -5, and 81 41 is -(1 +
  // (1 << 7)) = -129. In the case ending in 0F the bits add up to 0xFFFFFFFF, which as an int is
  // -1 although the sign bit is clear.
  const NumberCase cases[] = {
      {{0x05}, 5},
      {{0x45}, -5},
      {{0x3F}, 63},
      {{0x81, 0x01}, 129},
      {{0x81, 0x41}, -129},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, 0x0FFFFFFF + (0x0Fl << 28)},
      {{0x80, 0x80, 0x80, 0x80, 0x81, 0x40}, -(1l << 28)},
  };
  for (const NumberCase& c : cases) {
    QVDbRWBinaryRamBuf buf;
    QVDbRWStream s(buf);
    s.PutBytes(c.bytes.data(), static_cast<unsigned>(c.bytes.size()));
    s.Rewind();
    int value = 0;
    EXPECT_EQ(s.ReadMapOffset(value), static_cast<int>(c.bytes.size()));
    EXPECT_EQ(value, static_cast<int>(c.value)) << c.value;
  }
  QVDbRWBinaryRamBuf buf;
  QVDbRWStream s(buf);
  // Six bytes that each ask for another are already too many; the seventh would end the number and
  // is still refused.
  const Bytes seven = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00};
  s.PutBytes(seven.data(), 7);
  s.Rewind();
  int value = 0;
  EXPECT_EQ(failureText([&] { s.ReadMapOffset(value); }), Msg::kR15InvalidSections);
  EXPECT_EQ(s.Tell(), 7) << "the seventh byte is read before the failure";
}

TEST(RWStreamTest, HandleRecordsAreMostSignificantFirst) {
  QVDbRWBinaryRamBuf buf;
  QVDbRWStreamR15 s(buf);
  // The first byte counts the value bytes only, not the 0x42 before them: 01 02 03 gives (1 << 16)
  // + (2 << 8) + 3 = 0x010203, and 0x99 is left for the next read.
  const unsigned char bytes[] = {3, 0x42, 0x01, 0x02, 0x03, 0x99};
  s.PutBytes(bytes, sizeof bytes);
  s.Rewind();
  unsigned char second = 0;
  unsigned long value = 0;
  s.ReadHanleRecord(second, value);
  EXPECT_EQ(second, 0x42);
  EXPECT_EQ(value, 0x010203ul);
  EXPECT_EQ(s.ReadUInt8(), 0x99);
}

}  // namespace
