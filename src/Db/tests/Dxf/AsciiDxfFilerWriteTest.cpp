// Writing ASCII DXF groups byte for byte: code lines, the widths of the
// integer kinds, handles and ids, the double and vector formats with their
// precisions, angles, points, binary chunks and the escapes of texts by file
// version; and what is written reads back the same.
#include <QV/Db/DbAsciiDxfFiler.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDxfWriter.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/FltCvt.h>

#include "support/DxfText.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using qvtest::DxfMemory;

// The literal rounds to the double nearest pi. The group cases use it in radians: half of it must
// come out as 90.0 through WriteAngle, and WriteDouble turns it into 180.0 under code 50 but
// leaves it alone under code 40.
constexpr double kPi = 3.141592653589793;

// Runs the callback on a new in-memory filer, so the returned text holds just the groups of that
// one call. A case can therefore compare the whole output and also catches stray bytes.
std::string written(const std::function<void(QVDbAsciiDxfFiler&)>& write, int version = 33) {
  DxfMemory memory(version);
  write(memory.filer());
  return memory.text();
}

TEST(AsciiDxfFilerWrite, DoublesFollowThePrecision) {
  static const struct {
    double value;
    // Counts fraction digits in the fixed form and digits after the point of the mantissa in the
    // exponent form: 1e16 with 3 gives 1.000E+16. Sixteen yields 15 mantissa decimals. Trailing
    // zeros go in the fixed form down to a single one, as in 100.0, while with 0 digits 2.5
    // becomes a bare 3. Ties depend on sign and precision: -2.5 with 0 digits gives -2, but
    // -1.0005 with 3 gives -1.001.
    int digits;
    const char* text;
  } kCases[] = {
      {1.5, 16, "1.5"},
      {100.0, 16, "100.0"},
      {0.1, 16, "0.1"},
      {-2.5, 16, "-2.5"},
      {1.0 / 3.0, 16, "0.3333333333333333"},
      {1e-20, 16, "0.0"},
      {-0.0, 16, "0.0"},
      {0.0, 0, "0.0"},
      {-0.0004, 3, "0.0"},
      {-0.0006, 3, "-0.001"},
      {123456789.123, 16, "123456789.123"},
      {2.675, 2, "2.68"},
      {12345.6789, 2, "12345.68"},
      {2.5, 0, "3"},
      {-2.5, 0, "-2"},
      {0.5, 0, "1"},
      // Sixteen digits at most: from 1e15 on no fraction is left.
      {9999999999999998.0, 16, "9999999999999998"},
      {1e15, 16, "1000000000000000"},
      {1000.0, 14, "1000.0"},
      {1e16, 16, "1.000000000000000E+16"},
      {1e16, 3, "1.000E+16"},
      {1e16, 0, "1E+16"},
      {-2.5e20, 16, "-2.500000000000000E+20"},
      // Exponents of three digits are kept: a value keeps its magnitude.
      {1e100, 16, "1.000000000000000E+100"},
      {1e200, 16, "1.000000000000000E+200"},
      // The largest double rounded up would read back as infinity.
      {std::numeric_limits<double>::infinity(), 16, "1.797693134862315E+308"},
      {-std::numeric_limits<double>::infinity(), 16, "-1.797693134862315E+308"},
      {DBL_MAX, 0, "1E+308"},
      // Rounded half up from the value's own digits, also where ten to the
      // precision times the value outgrows what a double holds exactly.
      {2152.5178188746904, 16, "2152.51781887469"},
      {932127596658636.12, 16, "932127596658636.1"},
      {180221499024.63754, 16, "180221499024.6375"},
      {1.0005, 3, "1.001"},
      {-1.0005, 3, "-1.001"},
      {9.9995, 3, "10.0"},
      {-999.9999999999995, 12, "-1000.0"},
      {0.000123456, 4, "0.0001"},
      {0.000123456, 12, "0.000123456"},
      {1234.5, 12, "1234.5"},
  };
  // One filer formats all the rows, so a text kept from an earlier row would show up here if it
  // were handed out for the wrong value or precision.
  DxfMemory memory;
  for (const auto& c : kCases) {
    // formatDouble gets no buffer size, so the caller must leave room for the longest text. The
    // longest expected here, -1.797693134862315E+308, takes 23 characters and the terminator.
    char text[80];
    memory.filer().formatDouble(text, c.value, c.digits);
    EXPECT_STREQ(text, c.text) << c.value << " with " << c.digits;
  }
}

// Number texts are kept once made: a value met again, in whatever order,
// precision or form, still gets the text of that precision and form.
TEST(AsciiDxfFilerWrite, RepeatedNumbersKeepTheTextOfTheirPrecisionAndForm) {
  // Most values come back with another precision or as a vector component, so a lookup by value
  // alone would fail: 1e-5 is 0.00001 as a double but 1.000000000000000E-5 in a vector.
  static const struct {
    double value;
    int digits;  // -1: a vector component
    const char* text;
  } kCases[] = {
      {1.23456789, 16, "1.23456789"}, {1.23456789, 3, "1.235"},   {1.23456789, 0, "1"},
      {2.675, 2, "2.68"},             {2.675, 16, "2.675"},       {1.0 / 3.0, 16, "0.3333333333333333"},
      {1.0 / 3.0, 3, "0.333"},        {12345.6789, 2, "12345.68"}, {12345.6789, 16, "12345.6789"},
      {1e-5, 16, "0.00001"},          {1e-5, -1, "1.000000000000000E-5"},
      {-0.5, 16, "-0.5"},             {-0.5, -1, "-0.5"},
  };
  DxfMemory memory;
  // The first pass makes the texts, the second meets them in reverse and the third in the first
  // order again, so each row is also formatted after different neighbours.
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) {
      // In round 1 the index is mirrored: with 13 rows, i = 0 picks row 12 and i = 12 picks row 0.
      const auto& c = kCases[round == 1 ? sizeof kCases / sizeof kCases[0] - 1 - i : i];
      char text[80];
      // The negative count is a mark of this table, not a precision, and must not reach
      // formatDouble. formatVector is static and takes no digits at all.
      if (c.digits < 0)
        QVDbAsciiDxfFiler::formatVector(text, c.value);
      else
        memory.filer().formatDouble(text, c.value, c.digits);
      EXPECT_STREQ(text, c.text) << c.value << " with " << c.digits << " in round " << round;
    }
  }
}

TEST(AsciiDxfFilerWrite, TheFilersOwnPrecisionAndItsZeroThreshold) {
  DxfMemory memory;
  QVDbAsciiDxfFiler& filer = memory.filer();
  EXPECT_EQ(filer.precision(), 16);
  filer.setPrecision(3);
  EXPECT_EQ(filer.precision(), 3);
  char text[80];
  // kDefaultPrecision stands for the filer's own setting, 3 at this point, so 0.1234 is cut to
  // 0.123.
  filer.formatDouble(text, 0.1234, QVDbDxfFiler::kDefaultPrecision);
  EXPECT_STREQ(text, "0.123");
  // With 3 places the zero threshold is half a unit of the last place, 0.0005, and 0.0004 lies
  // below it.
  filer.formatDouble(text, 0.0004, QVDbDxfFiler::kDefaultPrecision);
  EXPECT_STREQ(text, "0.0");
  // Digits given in the call win over the filer's setting, for the threshold too: with 4 places it
  // is 0.00005, so the same value now survives.
  filer.formatDouble(text, 0.0004, 4);
  EXPECT_STREQ(text, "0.0004");
  // Beyond 16 places the threshold keeps shrinking; the text has 16 at most.
  filer.setPrecision(18);
  // At 18 places the threshold is 5e-19, which lies between these two values.
  EXPECT_TRUE(filer.isZero(4e-19, QVDbDxfFiler::kDefaultPrecision));
  EXPECT_FALSE(filer.isZero(6e-19, QVDbDxfFiler::kDefaultPrecision));
  filer.formatDouble(text, 0.1, QVDbDxfFiler::kDefaultPrecision);
  EXPECT_STREQ(text, "0.1");
}

// Components take no precision and have no zero threshold, so tiny values stay and move to the
// exponent form. A whole 1e15 also keeps its .0 here, which formatDouble leaves off.
TEST(AsciiDxfFilerWrite, VectorComponentsKeepSixteenDigits) {
  static const struct {
    double value;
    const char* text;
  } kCases[] = {
      {1.0, "1.0"},
      {0.0, "0.0"},
      {-0.5, "-0.5"},
      {1e-5, "1.000000000000000E-5"},
      // The double nearest 1e-20 lies just below it.
      {1e-20, "9.999999999999999E-21"},
      {123.456, "123.456"},
      {1e15, "1000000000000000.0"},
      {1e16, "1.000000000000000E+16"},
      {0.7071067811865476, "0.7071067811865476"},
  };
  for (const auto& c : kCases) {
    char text[80];
    QVDbAsciiDxfFiler::formatVector(text, c.value);
    EXPECT_STREQ(text, c.text) << c.value;
  }
}

TEST(AsciiDxfFilerWrite, GroupsAreWrittenByteForByte) {
  // Each text holds a complete group, with both lines ended by CR LF. Codes are right-aligned to
  // three characters and may outgrow that, as 1070 does. Values are right-aligned too: 6
  // characters for bool and the 8 and 16 bit kinds, 9 for 32 bit, 18 for 64 bit. The largest
  // unsigned 32 and 64 bit values go out as -1, while an unsigned 16 bit 65535 stays positive.
  struct Case {
    const char* name;
    std::function<void(QVDbAsciiDxfFiler&)> write;
    const char* text;
  };
  // The last coordinate lies under the zero threshold, so a point writes it as 0.0. The vector3
  // case writes the same 1e-20 in full, even with a precision of 2. Coordinates follow at code
  // steps of ten: 10, 20, 30.
  const QVGePoint3d point(1.0, -2.5, 1e-20);
  const Case kCases[] = {
      {"bool", [](QVDbAsciiDxfFiler& f) { f.WriteBool(290, true); }, "290\r\n     1\r\n"},
      {"int8", [](QVDbAsciiDxfFiler& f) { f.WriteInt8(280, -5); }, "280\r\n    -5\r\n"},
      {"uint8", [](QVDbAsciiDxfFiler& f) { f.WriteUInt8(280, 200); }, "280\r\n   200\r\n"},
      {"int16", [](QVDbAsciiDxfFiler& f) { f.WriteInt16(70, -32768); }, " 70\r\n-32768\r\n"},
      {"uint16", [](QVDbAsciiDxfFiler& f) { f.WriteUInt16(70, 65535); }, " 70\r\n 65535\r\n"},
      {"int32", [](QVDbAsciiDxfFiler& f) { f.WriteInt32(90, 123456); }, " 90\r\n   123456\r\n"},
      {"uint32", [](QVDbAsciiDxfFiler& f) { f.WriteUInt32(90, 4294967295u); }, " 90\r\n       -1\r\n"},
      {"int64", [](QVDbAsciiDxfFiler& f) { f.WriteInt64(160, -5000000000L); }, "160\r\n       -5000000000\r\n"},
      {"uint64", [](QVDbAsciiDxfFiler& f) { f.WriteUInt64(160, ~0ul); }, "160\r\n                -1\r\n"},
      {"code 1001", [](QVDbAsciiDxfFiler& f) { f.WriteInt16(1070, 3); }, "1070\r\n     3\r\n"},
      {"code -1", [](QVDbAsciiDxfFiler& f) { f.WriteHandle(-1, QVDbHandle(0x10)); }, " -1\r\n10\r\n"},
      {"handle", [](QVDbAsciiDxfFiler& f) { f.WriteHandle(5, QVDbHandle(0x2F)); }, "  5\r\n2F\r\n"},
      {"null handle", [](QVDbAsciiDxfFiler& f) { f.WriteHandle(5, QVDbHandle()); }, "  5\r\n0\r\n"},
      {"null id", [](QVDbAsciiDxfFiler& f) { f.WriteObjectId(330, QVDbObjectId()); }, "330\r\n0\r\n"},
      {"double", [](QVDbAsciiDxfFiler& f) { f.WriteDouble(40, 1.5); }, " 40\r\n1.5\r\n"},
      {"double p2", [](QVDbAsciiDxfFiler& f) { f.WriteDouble(40, 2.675, 2); }, " 40\r\n2.68\r\n"},
      {"angle", [](QVDbAsciiDxfFiler& f) { f.WriteAngle(50, kPi / 2); }, " 50\r\n90.0\r\n"},
      {"double of an angle code", [](QVDbAsciiDxfFiler& f) { f.WriteDouble(50, kPi); }, " 50\r\n180.0\r\n"},
      {"double of a length code", [](QVDbAsciiDxfFiler& f) { f.WriteDouble(40, kPi); },
       " 40\r\n3.141592653589793\r\n"},
      {"point3", [&](QVDbAsciiDxfFiler& f) { f.WritePoint3d(10, point); }, " 10\r\n1.0\r\n 20\r\n-2.5\r\n 30\r\n0.0\r\n"},
      {"point2", [](QVDbAsciiDxfFiler& f) { f.WritePoint2d(12, QVGePoint2d(3, 4)); }, " 12\r\n3.0\r\n 22\r\n4.0\r\n"},
      {"scale3", [](QVDbAsciiDxfFiler& f) { f.WriteScale3d(41, QVGeScale3d(1, 2, 3)); },
       " 41\r\n1.0\r\n 51\r\n2.0\r\n 61\r\n3.0\r\n"},
      {"vector3", [](QVDbAsciiDxfFiler& f) { f.WriteVector3d(210, QVGeVector3d(0, 1e-20, 1), 2); },
       "210\r\n0.0\r\n220\r\n9.999999999999999E-21\r\n230\r\n1.0\r\n"},
      {"vector2", [](QVDbAsciiDxfFiler& f) { f.WriteVector2d(11, QVGeVector2d(0.5, -1)); },
       " 11\r\n0.5\r\n 21\r\n-1.0\r\n"},
      {"embedded object", [](QVDbAsciiDxfFiler& f) { f.WriteEmbeddedObjectStart(); }, "101\r\nEmbedded Object\r\n"},
      {"ansi bytes", [](QVDbAsciiDxfFiler& f) { f.WriteAnsiString(1, AnsiString("a^b\xE9")); }, "  1\r\na^b\xE9\r\n"},
      {"empty chunk", [](QVDbAsciiDxfFiler& f) { f.WriteBinaryChunk(310, nullptr, 0); }, "310\r\n\r\n"},
      {"chunk", [](QVDbAsciiDxfFiler& f) {
         // The first two bytes check that small values keep their leading zero: 0x0F must become
         // 0F, or the digits would no longer pair up into bytes.
         const unsigned char bytes[] = {0x00, 0x0F, 0xAB, 0xFF};
         f.WriteBinaryChunk(310, bytes, 4);
       },
       "310\r\n000FABFF\r\n"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(written(c.write), c.text) << c.name;
}

TEST(AsciiDxfFilerWrite, LongBinaryChunksGoIn127ByteGroups) {
  std::vector<unsigned char> bytes(300);
  // The cast wraps at 256, so byte 256 is 0 again. Within any one group the bytes still differ,
  // which makes a shifted split visible.
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<unsigned char>(i);
  const std::vector<qvtest::DxfGroup> groups =
      qvtest::dxfGroups(written([&](QVDbAsciiDxfFiler& f) { f.WriteBinaryChunk(310, bytes.data(), 300); }));
  // A fatal check, because the lines below index the groups.
  ASSERT_EQ(groups.size(), 3u);
  // Two hex digits stand for a byte: 300 bytes split into 127 + 127 + 46, which gives 254, 254 and
  // 92 characters.
  EXPECT_EQ(groups[0].value.size(), 254u);
  EXPECT_EQ(groups[1].value.size(), 254u);
  EXPECT_EQ(groups[2].value.size(), 92u);
  // The second group must start with bytes 127 and 128, 7F and 80, so none is lost or repeated at
  // the seam.
  EXPECT_EQ(groups[1].value.substr(0, 4), "7F80");
  for (const auto& g : groups)
    EXPECT_EQ(g.code, 310);
}

TEST(AsciiDxfFilerWrite, TextsAreEscapedForTheFileVersion) {
  static const struct {
    int version;
    int code;
    // A wide string with an explicit length, since some rows hold a zero character. Version 33
    // ends the text at it, version 25 just drops it.
    std::wstring text;
    // Control characters become a caret and the character 64 higher, so line feed, 10, turns into
    // ^J, 74. A real caret becomes a caret and a blank. Outside ASCII, version 33 writes UTF-8,
    // while version 25 writes \U+ with four hex digits, and a character above FFFF takes two of
    // these, one for each surrogate.
    const char* line;
  } kCases[] = {
      {33, 1, L"a\nb", "a^Jb"},
      {27, 1, L"tab\there", "tab^Ihere"},
      {33, 1, L"x^y", "x^ y"},
      {33, 1, L"caf\u00E9", "caf\xC3\xA9"},
      {33, 1, L"\U0001F600", "\xF0\x9F\x98\x80"},
      {33, 1, std::wstring(L"cut\0here", 8), "cut"},
      {25, 1, L"caf\u00E9", "caf\\U+00E9"},
      {25, 1, L"\u4E2D", "\\U+4E2D"},
      // Up to AC1018 line ends would break the group apart.
      {25, 1, L"a\nb\rc", "a^Jb^Mc"},
      {23, 1, L"x^y", "x^ y"},
      {25, 1, L"\U0001F600", "\\U+D83D\\U+DE00"},
      {25, 1, std::wstring(L"no\0zero", 7), "nozero"},
      // Entry and subclass names are never escaped.
      {25, 0, L"caf\u00E9", "caf\xC3\xA9"},
      {33, 100, L"AcDb^Entity", "AcDb^Entity"},
  };
  for (const auto& c : kCases) {
    // The size is passed along so that an embedded zero reaches the filer instead of ending the
    // string here.
    const QVDB::String text(c.text.data(), c.text.size());
    char code[8];
    std::snprintf(code, sizeof code, "%3d\r\n", c.code);
    EXPECT_EQ(written([&](QVDbAsciiDxfFiler& f) { f.WriteString(c.code, text); }, c.version),
              std::string(code) + c.line + "\r\n")
        << c.line << " in " << c.version;
  }
}

TEST(AsciiDxfFilerWrite, TextsReadBackAsTheyWereWritten) {
  // The text with ^J written out is the delicate one: its caret must be escaped on writing, or
  // reading would turn the two characters into a line feed.
  const QVDB::String kTexts[] = {
      QVDB::String(L"plain"),      QVDB::String(L"line\nfeed\rand return"), QVDB::String(L"^caret^ and ^J"),
      QVDB::String(L"\x1F\x01"),   QVDB::String(L"  blanks  "),             QVDB::String(L""),
  };
  for (int version : {23, 25, 27, 33}) {
    for (const QVDB::String& text : kTexts) {
      DxfMemory out(version);
      out.filer().WriteString(1, text);
      // The reader gets the same version as the writer, because the escapes differ by version.
      DxfMemory in(version, out.text());
      // The reader must step onto a group before its value can be read.
      in.filer().nextItem();
      EXPECT_EQ(in.filer().ReadString(), text) << "version " << version;
    }
  }
  // Later versions keep every character.
  const QVDB::String unicode(L"\u00E9\u4E2D\U0001F600");
  DxfMemory out(33);
  out.filer().WriteString(1, unicode);
  DxfMemory in(33, out.text());
  in.filer().nextItem();
  EXPECT_EQ(in.filer().ReadString(), unicode);
}

TEST(AsciiDxfFilerWrite, NumbersReadBackAsTheyWereWritten) {
  const double kDoubles[] = {0.1, 1.0 / 3.0, 123456.789, -7.25, 1e15, 2.5e-3, 1e100, -1e-5, 987654321.125};
  for (double value : kDoubles) {
    DxfMemory out;
    out.filer().WriteDouble(40, value);
    out.filer().WriteVector3d(210, QVGeVector3d(value, 0, 0));
    DxfMemory in(33, out.text());
    in.filer().nextItem();
    // Allows a few units in the last place, whereas the vector component below must match exactly.
    EXPECT_DOUBLE_EQ(in.filer().ReadDouble(), value);
    // One step is enough for the whole vector; ReadVector3d takes its three groups itself.
    in.filer().nextItem();
    QVGeVector3d v;
    in.filer().ReadVector3d(v);
    EXPECT_EQ(v.x, value);
  }
  DxfMemory out;
  out.filer().WriteUInt32(90, 4294967295u);
  out.filer().WriteInt64(160, -5000000000L);
  out.filer().WriteAngle(50, 1.25);
  DxfMemory in(33, out.text());
  in.filer().nextItem();
  // The value was written as -1 and must come back as the unsigned number.
  EXPECT_EQ(in.filer().ReadUInt32(), 4294967295u);
  in.filer().nextItem();
  EXPECT_EQ(in.filer().ReadInt64(), -5000000000LL);
  in.filer().nextItem();
  // The angle goes from radians to degrees and back, and both conversions round, so a small
  // tolerance is needed.
  EXPECT_NEAR(in.filer().ReadAngle(), 1.25, 1e-15);
}

TEST(AsciiDxfFilerWrite, OwnershipIdsJoinTheWritersQueueOnce) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(false, true);
  QVDbObjectId a;
  QVDbObjectId b;
  // The handles are chosen here so that the expected text further down is fixed.
  ASSERT_EQ(db.addAcDbObject(a, new QVDbXrecord, QVDbObjectId(), QVDbHandle(0x21)), QVDB::eOk);
  ASSERT_EQ(db.addAcDbObject(b, new QVDbXrecord, QVDbObjectId(), QVDbHandle(0x22)), QVDB::eOk);
  QVDbObjectId erased;
  ASSERT_EQ(db.addAcDbObject(erased, new QVDbXrecord, QVDbObjectId(), QVDbHandle(0x23)), QVDB::eOk);
  ASSERT_EQ(dynamic_cast<QVDbObject*>(erased.openObject(QVDB::kForWrite))->erase(true), QVDB::eOk);

  QVDbDxfWriter writer;
  // The writer is declared before the memory that refers to it, so it is destroyed after it.
  DxfMemory memory(33, std::string(), &writer);
  QVDbAsciiDxfFiler& filer = memory.filer();
  filer.WriteObjectId(330, a);
  filer.WriteObjectId(340, b);
  // Codes 330 and 340 are pointer references in DXF, not ownership, so they must leave the queue
  // empty.
  EXPECT_TRUE(writer.objectQueue().empty());
  filer.WriteObjectId(350, b);
  filer.WriteObjectId(360, a);
  filer.WriteObjectId(360, b);
  // An erased object is written as handle 0 and does not join the queue.
  filer.WriteObjectId(360, erased);
  ASSERT_EQ(writer.objectQueue().size(), 2u);
  // The queue follows the first ownership reference, not the handles: b came in through 350 before
  // a did through 360, and its second mention under 360 added nothing.
  EXPECT_EQ(writer.objectQueue()[0], b);
  EXPECT_EQ(writer.objectQueue()[1], a);
  EXPECT_EQ(memory.text(), "330\r\n21\r\n340\r\n22\r\n350\r\n22\r\n360\r\n21\r\n360\r\n22\r\n360\r\n0\r\n");

  // Under another controller the ids are only written.
  DxfMemory plain;
  plain.filer().WriteObjectId(360, a);
  EXPECT_EQ(plain.text(), "360\r\n21\r\n");
}


// Written with the filer's precision of 16 and read back: the same double
// whenever the digits the format keeps can hold it. The text keeps 16
// fraction digits below 1 and 16 significant digits from 1 on.
bool formatHolds(double value) {
  // Mirrors the two forms with the C library, as a yardstick independent of the filer. For
  // example, 1/3 gives 0.3333333333333333, which strtod turns back into the same double, so an
  // exact round trip can be demanded.
  char text[64];
  const double magnitude = std::fabs(value);
  if (magnitude < 1.0)
    std::snprintf(text, sizeof text, "%.16f", value);
  else
    std::snprintf(text, sizeof text, "%.15e", value);
  return std::strtod(text, nullptr) == value;
}

// Goes through a complete group in both directions. Code 40 is a length code, so no conversion
// between radians and degrees blurs the result.
double writtenAndRead(double value) {
  DxfMemory out;
  out.filer().WriteDouble(40, value);
  DxfMemory in(33, out.text());
  in.filer().nextItem();
  return in.filer().ReadDouble();
}

TEST(AsciiDxfFilerWrite, DoublesReadBackWhereTheirDigitsFit) {
  // Two literals are not doubles themselves and are rounded to even by the compiler: 2^53 + 1
  // becomes 2^53, and 4503599627370497.5 becomes 4503599627370498. The tests compare with these
  // rounded values.
  static const struct {
    const char* name;
    double value;
  } kCases[] = {
      {"a tenth", 0.1},
      {"a third", 1.0 / 3.0},
      {"two thirds", 2.0 / 3.0},
      {"below one with sixteen digits", 0.7071067811865476},
      {"2^53", 9007199254740992.0},
      {"2^53 + 1, which a double cannot hold", 9007199254740993.0},
      {"2^53 - 1", 9007199254740991.0},
      {"a large exponent", 1e300},
      {"a large negative exponent", -4.5e307},
      {"the largest double", DBL_MAX},
      {"above two to the 52", 4503599627370497.5},
      {"many digits above a thousand", 2152.5178188746904},
      {"a fraction of an eighth", 932127596658636.12},
      {"one digit left for the fraction", 123456789012345.6},
      {"just below a power of ten", 999.9999999999999},
      {"a negative with all digits", -34353864378.665424},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const double back = writtenAndRead(c.value);
    // Taken apart because rounding to 16 digits gives 1.797693134862316E+308, which overflows. The
    // filer writes ...315 instead, about 7e292 below the value and so within the 1e293 allowed.
    if (c.value == DBL_MAX) {
      // The digits cannot hold it; it stays finite, one digit below.
      EXPECT_TRUE(std::isfinite(back));
      EXPECT_LT(std::fabs(back - c.value), 1e293);
    } else if (formatHolds(c.value)) {
      EXPECT_EQ(back, c.value);
    } else {
      // Sixteen significant digits leave a relative error of at most 5e-16, half of what is
      // allowed here.
      EXPECT_LT(std::fabs(back - c.value), std::fabs(c.value) * 1e-15);
    }
  }
}

TEST(AsciiDxfFilerWrite, ValuesBelowTheZeroThresholdAreWrittenAsZero) {
  // With 16 places the threshold is 5e-17, and 4e-17 lies just under it. The negative rows check
  // that no minus sign is left on the zero.
  static const double kCases[] = {1e-300, -1e-300, std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::denorm_min(), DBL_MIN / 4, -0.0, 4e-17};
  for (double value : kCases) {
    char text[80];
    DxfMemory memory;
    memory.filer().formatDouble(text, value, 16);
    EXPECT_STREQ(text, "0.0") << value;
    // Negative zero compares equal to 0.0, so it is the text check above that covers the sign.
    EXPECT_EQ(writtenAndRead(value), 0.0) << value;
  }
}

// Doubles spread over the magnitudes the fixed and exponent forms write.
TEST(AsciiDxfFilerWrite, SpreadDoublesReadBackWhereTheirDigitsFit) {
  // A fixed seed gives the same values in every run, so a failure can be repeated.
  std::uint64_t seed = 0x9E3779B97F4A7C15ull;
  auto next = [&seed] {
    // A linear congruential step modulo 2^64; unsigned overflow wraps by definition.
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return seed;
  };
  // A single filer takes the whole run, so its kept number texts are also tried with a great many
  // different values.
  DxfMemory memory;
  int wrong = 0;
  // Ends after ten failures to keep the log readable.
  for (int i = 0; i < 200000 && wrong < 10; ++i) {
    // The shift leaves 52 random bits, and dividing by 2^52 puts the mantissa in the range from 1
    // up to but not including 2, without rounding.
    const double mantissa = 1.0 + static_cast<double>(next() >> 12) / 4503599627370496.0;
    // Exponents run from -50 to 99. The smallest value, about 8.9e-16, stays above the zero
    // threshold, and the largest is near 1.3e30, well into the exponent form.
    const int exponent = static_cast<int>(next() % 150) - 50;
    // Multiplier and increment are odd, so the lowest bit flips at each step; with three draws per
    // value the signs alternate.
    const double value = (next() & 1) != 0 ? -std::ldexp(mantissa, exponent) : std::ldexp(mantissa, exponent);
    if (!formatHolds(value))
      continue;
    char text[80];
    memory.filer().formatDouble(text, value, 16);
    // Reads with the library's own parser, while formatHolds used strtod, so an error in either
    // the formatter or QVStrToD shows up.
    if (QVStrToD(text) != value) {
      ++wrong;
      // Seventeen significant digits identify a double uniquely, so the failing value can be
      // rebuilt from the log.
      ADD_FAILURE() << std::setprecision(17) << value << " written as " << text;
    }
  }
}

}  // namespace
