// Reading ASCII DXF groups: code lines, line ends, comments, the end of the
// stream, the typed reads of values (numbers, texts with carets, binary
// chunks, handles and ids), the point reads and what they leave pending,
// result buffers, progress and the operations the filer does not have.
#include <QV/Base/DbStub.h>
#include <QV/Base/DxfCode.h>
#include <QV/Db/DbAsciiDxfFiler.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbHostApplicationProgressMeter.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/FltCvt.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "QvLogCapture.h"
#include "support/DxfText.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;
using qvtest::DxfMemory;
using qvtest::dxfLines;

// The expected angles are built with this: a DXF angle is held in degrees and the filer answers
// radians, so that "90" must read as kPi / 2.
constexpr double kPi = 3.141592653589793;

// Gives the text of the exception the call throws, or an empty string when it returns normally.
// Comparing the result with a message therefore also fails when nothing was thrown. An exception
// not derived from std::exception is not caught here and ends the test.
std::string thrownText(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// Every group of the text as code and value text.
std::vector<std::pair<int, std::string>> readAll(const std::string& text) {
  // Version 33 makes the filer take the text as UTF-8, so that no database is needed for a code
  // page.
  DxfMemory memory(33, text);
  std::vector<std::pair<int, std::string>> groups;
  // The loop has no end test of its own: it ends when nextItem throws a std::logic_error, as it
  // does at the end of the stream. Another kind of exception passes through and fails the calling
  // test. The groups gathered before the throw are kept.
  for (;;) {
    int code = 0;
    try {
      code = memory.filer().nextItem();
    } catch (const std::logic_error&) {
      break;
    }
    AnsiString value;
    memory.filer().ReadAnsiString(value);
    groups.emplace_back(code, value.c_str());
  }
  return groups;
}

// Up to five digits after leading blanks are taken, and text after them is ignored; a sign or a
// sixth digit refuses the line. The result is cut to a short: 39999 - 65536 = -25537. A first
// digit of five that is above 3 counts for nothing, as 40000 giving 0 and 99999 giving 9999 show.
TEST(AsciiDxfFilerRead, CodeLinesParseByTheirLeadingDigits) {
  static const struct {
    const char* line;
    bool ok;
    short code;
  } kCases[] = {
      {"  10", true, 10},        {"10 and more", true, 10}, {"\t\v\f 5", true, 5}, {"0", true, 0},
      {"1001", true, 1001},      {"32767", true, 32767},    {"00010", true, 10},   {"99999", true, 9999},
      {"40000", true, 0},        {"39999", true, -25537},   {"12x", true, 12},     {"-1", false, 0},
      {"123456", false, 0},      {"", false, 0},            {"abc", false, 0},     {"  ", false, 0},
  };
  for (const auto& c : kCases) {
    // The start value 77 stands in no row, so the check of code shows that gc_atoi writes its
    // result each time: the number when it succeeds and 0 when it refuses the line.
    short code = 77;
    EXPECT_EQ(gc_atoi(c.line, code), c.ok) << c.line;
    EXPECT_EQ(code, c.code) << c.line;
  }
}

TEST(AsciiDxfFilerRead, BadCodeLinesFailAsInvalidGroupCodes) {
  // Each text has a complete value line after the bad code, so the failure can only be the code
  // line's and not the end of the stream, which has a message of its own.
  for (const char* text : {"-1\r\nX\r\n", "123456\r\nX\r\n", "abc\r\nX\r\n"}) {
    DxfMemory memory(33, text);
    EXPECT_EQ(thrownText([&] { memory.filer().nextItem(); }), "Invalid Group Code.") << text;
  }
}

TEST(AsciiDxfFilerRead, EveryLineEndReadsTheSameGroups) {
  const std::vector<std::pair<int, std::string>> expected = {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"},
                                                             {1, "AC1032"}};
  // A \r and a \n next to each other are one line end in either order. If the pair were read as
  // two, an empty line would follow each line and codes and values would change places.
  for (const char* end : {"\r\n", "\n", "\r", "\n\r"}) {
    std::string text;
    for (const char* line : {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1032"})
      text += std::string(line) + end;
    EXPECT_EQ(readAll(text), expected) << "line end of " << std::string(end).size() << " bytes";
  }
  // The last line may end with the stream.
  EXPECT_EQ(readAll("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1032"), expected);
}

TEST(AsciiDxfFilerRead, RepeatedLineEndBytesEndEmptyLines) {
  const std::vector<std::pair<int, std::string>> expected = {{1, ""}, {2, "X"}};
  EXPECT_EQ(readAll("1\n\n2\nX\n"), expected);
  EXPECT_EQ(readAll("1\r\r2\rX\r"), expected);
  EXPECT_EQ(readAll("1\r\n\r\n2\r\nX\r\n"), expected);
}

TEST(AsciiDxfFilerRead, CommentsAreSkippedButCounted) {
  DxfMemory memory(33, dxfLines({{999, "a comment"}, {1, "A"}, {999, "another"}, {999, "x"}, {2, "B"}}));
  QVDbAsciiDxfFiler& filer = memory.filer();
  EXPECT_EQ(filer.nextItem(), 1);
  // Taking a group reads its code line and its value line at once, before the value is asked for.
  // The comment's two lines and these two make 4; the two comments that follow and the group of
  // code 2 add six more, which gives 10 below.
  EXPECT_EQ(filer.currentLine(), 4u);
  EXPECT_EQ(filer.nextItem(), 2);
  EXPECT_EQ(filer.ReadString(), QVDB::String(L"B"));
  EXPECT_EQ(filer.currentLine(), 10u);
}

TEST(AsciiDxfFilerRead, ValueLinesKeepTheirBlanksAndLongCodeLinesSpillIntoThem) {
  DxfMemory memory(33, "  1\r\n  two  blanks  \r\n");
  EXPECT_EQ(memory.filer().nextItem(), 1);
  EXPECT_EQ(memory.filer().ReadString(), QVDB::String(L"  two  blanks  "));

  // A code line of more than 256 bytes: the rest of it is the value line.
  std::string text = "  7" + std::string(253, ' ') + "VALUE\r\n  8\r\nNEXT\r\n";
  // The "  7" and the 253 blanks fill 256 bytes exactly, so the code line is cut right before
  // VALUE. What is left up to the line end then serves as the value, and the group after it is
  // read in step again.
  DxfMemory spill(33, text);
  EXPECT_EQ(spill.filer().nextItem(), 7);
  EXPECT_EQ(spill.filer().ReadString(), QVDB::String(L"VALUE"));
  EXPECT_EQ(spill.filer().nextItem(), 8);
  EXPECT_EQ(spill.filer().ReadString(), QVDB::String(L"NEXT"));
}

TEST(AsciiDxfFilerRead, TheEndOfTheStreamIsAnError) {
  // The three texts end before a code, between a code and its value, and after a whole group. A
  // code line without a value line is an end of the stream too, not a group with an empty value.
  for (const char* text : {"", "  1\r\n", "  1\r\nA\r\n"}) {
    DxfMemory memory(33, text);
    QVDbAsciiDxfFiler& filer = memory.filer();
    // The texts are 0, 5 and 8 bytes long: only the last holds a whole group, which has to be
    // taken before the end is reached.
    if (std::string(text).size() > 6) {
      EXPECT_EQ(filer.nextItem(), 1);
    }
    EXPECT_EQ(thrownText([&] { filer.nextItem(); }), "Unexpected end of file") << text;
    // atEOF looks at the code of the next group, so at the real end of the stream it throws as
    // nextItem does instead of answering true. A loop that waits for it to turn true there would
    // not end quietly.
    EXPECT_EQ(thrownText([&] { filer.atEOF(); }), "Unexpected end of file") << text;
  }
}

TEST(AsciiDxfFilerRead, TestsLookAtTheNextGroupWithoutTakingIt) {
  // atEOF means the end of the part being read, not of the stream: it is true before a new object
  // (0), a subclass marker (100), an embedded object (101) and extended data (1001). A 102 group
  // does not end a part. The two narrower tests answer for code 0 and for code 1001 alone.
  static const struct {
    int code;
    bool eof;
    bool endOfObject;
    bool extendedData;
  } kCases[] = {
      {0, true, true, false},      {100, true, false, false}, {101, true, false, false},
      {1001, true, false, true},   {102, false, false, false}, {5, false, false, false},
  };
  for (const auto& c : kCases) {
    DxfMemory memory(33, dxfLines({{c.code, "X"}}));
    QVDbAsciiDxfFiler& filer = memory.filer();
    EXPECT_EQ(filer.atEOF(), c.eof) << c.code;
    EXPECT_EQ(filer.atEndOfObject(), c.endOfObject) << c.code;
    EXPECT_EQ(filer.atExtendedData(), c.extendedData) << c.code;
    EXPECT_EQ(filer.currentGroupCode(), c.code);
    // The group comes out whole after the four looks above: they read it ahead once and keep it
    // pending.
    EXPECT_EQ(filer.nextItem(), c.code);
  }
}

TEST(AsciiDxfFilerRead, PushedBackGroupsComeAgainOnce) {
  DxfMemory memory(33, dxfLines({{1, "A"}, {2, "B"}}));
  QVDbAsciiDxfFiler& filer = memory.filer();
  EXPECT_EQ(filer.nextItem(), 1);
  filer.pushBackItem();
  // Pushing back marks the current group as pending and does not stack it. The second call changes
  // nothing, so group 1 comes once more and then group 2.
  filer.pushBackItem();
  EXPECT_EQ(filer.nextItem(), 1);
  EXPECT_EQ(filer.nextItem(), 2);
}

TEST(AsciiDxfFilerRead, SubclassMarkersAreTakenOnlyWhenTheyMatch) {
  DxfMemory memory(33, dxfLines({{100, "AcDbEntity"}, {101, "Embedded Object"}, {8, "0"}}));
  QVDbAsciiDxfFiler& filer = memory.filer();
  // A marker that does not match stays pending, which lets a reader try one class name after
  // another. The names are compared with their case, and a 100 group is no start of an embedded
  // object.
  EXPECT_FALSE(filer.AtSubclassData(QVDB::String(L"AcDbLine")));
  EXPECT_FALSE(filer.AtSubclassData(QVDB::String(L"acdbentity")));
  EXPECT_FALSE(filer.atEmbeddedObjectStart());
  EXPECT_TRUE(filer.AtSubclassData(QVDB::String(L"AcDbEntity")));
  // The matching call above took the marker, so the same question now meets the 101 group and is
  // answered false. atEmbeddedObjectStart takes its group as well when it is true, which is why
  // code 8 is next.
  EXPECT_FALSE(filer.AtSubclassData(QVDB::String(L"AcDbEntity")));
  EXPECT_TRUE(filer.atEmbeddedObjectStart());
  EXPECT_EQ(filer.nextItem(), 8);
}

// A record without markers gets the markers given in front of its first
// group past the object base's ones; the look-ahead keeps the place.
TEST(AsciiDxfFilerRead, SuppliedMarkersStandBeforeTheRecordsOwnGroups) {
  const std::vector<DxfGroup> record = {{5, "10"},   {102, "{ACAD_REACTORS"}, {330, "1"}, {102, "}"},
                                        {330, "2"},  {2, "WALLS"},          {70, "0"},  {0, "LAYER"},
                                        {100, "X"}, {0, "ENDTAB"}};
  DxfMemory memory(33, dxfLines(record));
  QVDbAsciiDxfFiler& filer = memory.filer();
  // The search for a marker stops at the record's end, the group 0 LAYER: the 100 group behind it
  // belongs to the next record and does not count. The search reads ahead and then goes back, so
  // the line count is still 0.
  EXPECT_FALSE(filer.recordHoldsSubclassMarker());
  EXPECT_EQ(filer.currentLine(), 0u);
  filer.supplySubclassMarkers({"AcDbSymbolTableRecord", "AcDbLayerTableRecord"});
  // The handle, the reactors between their 102 brackets and the owner are read by the object base,
  // before any class asks for its marker. The supplied markers wait until these five groups are
  // through.
  for (int code : {5, 102, 330, 102, 330})
    EXPECT_EQ(filer.nextItem(), code);
  // The supplied marker now stands as the next group, a 100, in front of the record's own group 2,
  // and every test sees it as if it had been read from the text.
  EXPECT_TRUE(filer.atEOF());
  // The supplied markers come one at a time in the order given, so the second class name does not
  // match until the first has been taken.
  EXPECT_FALSE(filer.AtSubclassData(QVDB::String(L"AcDbLayerTableRecord")));
  EXPECT_TRUE(filer.AtSubclassData(QVDB::String(L"AcDbSymbolTableRecord")));
  EXPECT_TRUE(filer.AtSubclassData(QVDB::String(L"AcDbLayerTableRecord")));
  EXPECT_EQ(filer.nextItem(), 2);
  EXPECT_EQ(filer.ReadString(), QVDB::String(L"WALLS"));
  EXPECT_EQ(filer.nextItem(), 70);
  // Nothing is supplied into the next record.
  filer.supplySubclassMarkers({"Y"});
  // Group 0 ends the record, so the marker just supplied is not handed out before it. A marker
  // given there would be taken for the next object's.
  EXPECT_EQ(filer.nextItem(), 0);
  filer.supplySubclassMarkers({});
  EXPECT_TRUE(filer.recordHoldsSubclassMarker());
  EXPECT_EQ(filer.nextItem(), 100);
  EXPECT_EQ(filer.ReadString(), QVDB::String(L"X"));
}

TEST(AsciiDxfFilerRead, SeekDropsThePendingGroup) {
  const std::string text = dxfLines({{1, "A"}, {2, "B"}});
  DxfMemory memory(33, text);
  QVDbAsciiDxfFiler& filer = memory.filer();
  EXPECT_EQ(filer.nextItem(), 1);
  const long second = filer.tell();
  const std::uint64_t line = filer.currentLine();
  // This look reads group 2 ahead and leaves it pending. The seek back must drop it, or nextItem
  // would answer 2 before reading anything at the new place. The position in second was taken
  // before the look.
  EXPECT_EQ(filer.currentGroupCode(), 2);
  EXPECT_EQ(filer.seek(0, QVDB::kSeekFromStart), QVDB::eOk);
  EXPECT_EQ(filer.nextItem(), 1);
  filer.seek(second, QVDB::kSeekFromStart);
  // The line count is set apart from the stream's place: one group had been read when it was
  // noted, so it is 2, and taking the second group brings it to 4.
  filer.setCurrentLine(line);
  EXPECT_EQ(filer.nextItem(), 2);
  EXPECT_EQ(filer.currentLine(), 4u);
}

// The bytes come from the stream in large pieces: lines and line ends split
// between two pieces, and lines longer than a piece, read as any other.
TEST(AsciiDxfFilerRead, LinesSplitBetweenTheReadPiecesReadWhole) {
  for (const char* end : {"\r\n", "\n", "\r", "\n\r"}) {
    // The lengths grow byte by byte across 65536, so that a boundary there falls in turn behind
    // the next code, between two lines, inside a line end and inside the value. With \r\n the
    // value starts at offset 3: at a length of 65532 the \r lies at offset 65535 and the \n at
    // 65536.
    for (size_t padding = 65530; padding <= 65540; ++padding) {
      const std::string first(padding, 'x');
      const std::string text = std::string("1") + end + first + end + "2" + end + "Y" + end;
      const std::vector<std::pair<int, std::string>> expected = {{1, first}, {2, "Y"}};
      EXPECT_EQ(readAll(text), expected) << padding << " bytes, line end of " << std::string(end).size();
    }
  }
  const std::string longValue(200000, 'v');
  const std::vector<std::pair<int, std::string>> expected = {{1, longValue}, {2, "Z"}};
  EXPECT_EQ(readAll(dxfLines({{1, longValue}, {2, "Z"}})), expected);
}

// Places marked in a long text are come back to in any order, near (bytes
// still held) and far (bytes read again).
TEST(AsciiDxfFilerRead, MarkedPlacesAreComeBackToInAnyOrder) {
  std::vector<DxfGroup> groups;
  for (int i = 0; i < 20000; ++i)
    groups.push_back({1 + i % 9, "value " + std::to_string(i)});
  DxfMemory memory(33, dxfLines(groups));
  QVDbAsciiDxfFiler& filer = memory.filer();
  std::vector<QVDbAsciiDxfFiler::Mark> marks;
  for (size_t i = 0; i < groups.size(); ++i) {
    // The mark is taken before its group is read, so restoring marks[i] makes nextItem give group
    // i again and not the one after it.
    marks.push_back(filer.mark());
    filer.nextItem();
  }
  // The fixed seed gives the same order of jumps in each run, so a failure can be repeated. The
  // jumps go backward as well as forward.
  std::mt19937 random(7);
  std::uniform_int_distribution<size_t> pick(0, groups.size() - 1);
  size_t last = 0;
  for (int step = 0; step < 300; ++step) {
    // Every third step goes near the last place: the bytes there are held.
    const size_t i = step % 3 == 0 ? std::min(last + 3, groups.size() - 1) : pick(random);
    last = i;
    filer.restore(marks[i]);
    EXPECT_EQ(filer.tell(), marks[i].position);
    ASSERT_EQ(filer.nextItem(), groups[i].code) << i;
    AnsiString value;
    filer.ReadAnsiString(value);
    EXPECT_EQ(std::string(value.c_str()), groups[i].value) << i;
  }
}

// Whoever moves the stream itself moves the reading; writing after reading
// goes where reading stopped.
TEST(AsciiDxfFilerRead, TheStreamMovedOrWrittenElsewhereIsFollowed) {
  const std::string text = dxfLines({{1, "A"}, {2, "B"}, {3, "C"}});
  DxfMemory memory(33, text);
  QVDbAsciiDxfFiler& filer = memory.filer();
  EXPECT_EQ(filer.nextItem(), 1);
  const long second = filer.tell();
  EXPECT_EQ(filer.nextItem(), 2);
  // The stream is moved behind the filer's back. The filer must notice it and drop the bytes it
  // holds; otherwise it would go on with group 3.
  memory.stream().Seek(0, QVDB::kSeekFromStart);
  EXPECT_EQ(filer.tell(), 0);
  EXPECT_EQ(filer.nextItem(), 1);
  EXPECT_EQ(filer.tell(), second);
  // The filer has read ahead in the stream, but the write must start where the last taken group
  // ended, over the second group. The code is padded to three places and the value to six. The
  // check below covers the text up to the end of the written group only.
  filer.WriteInt16(70, 5);
  const std::string written = " 70\r\n     5\r\n";
  EXPECT_EQ(memory.text().substr(0, static_cast<size_t>(second) + written.size()),
            text.substr(0, static_cast<size_t>(second)) + written);
  EXPECT_EQ(filer.tell(), second + static_cast<long>(written.size()));
}

TEST(AsciiDxfFilerRead, IntegersTakeTheLeadingNumberCutToTheirWidth) {
  // The whole number is read first and then cut to the low bits of the type asked for, without an
  // error. 300 as 8 bits is 300 - 256 = 44; 70000 as 16 bits is 70000 - 65536 = 4464. -5000000000
  // has the low 32 bits 0xD5FA0E00, so its low 16 bits are 0x0E00 and its low 8 bits are 0.
  static const struct {
    const char* value;
    long long asInt64;
    int asInt32;
    short asInt16;
    signed char asInt8;
    unsigned asUInt32;
  } kCases[] = {
      {"     42", 42, 42, 42, 42, 42},
      {" -7 and text", -7, -7, -7, -7, 0xFFFFFFF9u},
      {"300", 300, 300, 300, 44, 300},
      {"70000", 70000, 70000, 4464, 112, 70000},
      {"-5000000000", -5000000000LL, -705032704, 0x0E00, 0, 0xD5FA0E00u},
  };
  for (const auto& c : kCases) {
    DxfMemory memory(33, dxfLines({{90, c.value}}));
    QVDbAsciiDxfFiler& filer = memory.filer();
    filer.nextItem();
    // A typed read does not use up the value: the reads below all take the same group, and only
    // nextItem moves on.
    EXPECT_EQ(filer.ReadInt64(), c.asInt64) << c.value;
    EXPECT_EQ(filer.ReadInt32(), c.asInt32) << c.value;
    EXPECT_EQ(filer.ReadInt16(), c.asInt16) << c.value;
    EXPECT_EQ(filer.ReadInt8(), c.asInt8) << c.value;
    EXPECT_EQ(filer.ReadUInt32(), c.asUInt32) << c.value;
    EXPECT_EQ(filer.ReadBool(), c.asInt32 != 0 || c.asInt64 != 0) << c.value;
  }
}

// A value without a leading number is no 0: every integer read refuses it,
// as a coordinate's read does, so that its record fails.
TEST(AsciiDxfFilerRead, IntegersWithoutANumberAreRefused) {
  for (const char* value : {"abc", "", "   ", "-", "x12"}) {
    DxfMemory memory(33, dxfLines({{90, value}}));
    QVDbAsciiDxfFiler& filer = memory.filer();
    // Taking the group succeeds whatever its value holds. The typed read is what refuses it, so a
    // reader that skips the group does not fail on it.
    filer.nextItem();
    EXPECT_THROW(filer.ReadInt64(), std::invalid_argument) << '"' << value << '"';
    EXPECT_THROW(filer.ReadInt32(), std::invalid_argument) << '"' << value << '"';
    EXPECT_THROW(filer.ReadInt16(), std::invalid_argument) << '"' << value << '"';
    EXPECT_THROW(filer.ReadInt8(), std::invalid_argument) << '"' << value << '"';
    EXPECT_THROW(filer.ReadUInt8(), std::invalid_argument) << '"' << value << '"';
    EXPECT_THROW(filer.ReadUInt16(), std::invalid_argument) << '"' << value << '"';
    EXPECT_THROW(filer.ReadUInt32(), std::invalid_argument) << '"' << value << '"';
    EXPECT_THROW(filer.ReadUInt64(), std::invalid_argument) << '"' << value << '"';
    EXPECT_THROW(filer.ReadBool(), std::invalid_argument) << '"' << value << '"';
  }
}

TEST(AsciiDxfFilerRead, DoublesAndAngles) {
  // ReadDouble turns the value into radians by itself when the code is an angle's, as 50 is, and
  // ReadAngle does so for any code. The row of code 50 shows that ReadAngle does not convert a
  // second time. Blanks before the number and text after it are passed over.
  static const struct {
    int code;
    const char* value;
    double asDouble;
    double asAngle;
  } kCases[] = {
      {40, "1.5", 1.5, 1.5 * kPi / 180.0},
      {40, "  -2.25e3xyz", -2250.0, -2250.0 * kPi / 180.0},
      {40, "90", 90.0, kPi / 2},
      {50, "90", kPi / 2, kPi / 2},
      {10, "0.1", 0.1, 0.1 * kPi / 180.0},
  };
  for (const auto& c : kCases) {
    DxfMemory memory(33, dxfLines({{c.code, c.value}}));
    memory.filer().nextItem();
    EXPECT_DOUBLE_EQ(memory.filer().ReadDouble(), c.asDouble) << c.value;
    EXPECT_DOUBLE_EQ(memory.filer().ReadAngle(), c.asAngle) << c.value;
  }
  // A value without a number and one beyond the range of a double fail with different exceptions:
  // 1e400 is refused and does not become infinity.
  DxfMemory bad(33, dxfLines({{40, "abc"}, {40, "1e400"}}));
  bad.filer().nextItem();
  EXPECT_THROW(bad.filer().ReadDouble(), std::invalid_argument);
  bad.filer().nextItem();
  EXPECT_THROW(bad.filer().ReadDouble(), std::out_of_range);
}

// Short decimals take a quicker way than other numbers: every one reads as
// the general reading of its text gives it, to the last bit and sign.
TEST(AsciiDxfFilerRead, ShortDecimalsReadAsTheGeneralReadingGivesThem) {
  // The list holds values on both sides of 15 digits, the count a double keeps for any decimal,
  // and fractions with very many places. It also has leading zeros, a point at either end, a plus
  // sign and a trailing blank, which a quick way might treat differently from the general one.
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "-0.0",
                                    "5.",
                                    "0.1",
                                    "-0.3",
                                    "2.675",
                                    "1500.0",
                                    "999999999999999",
                                    "99999999999999.9",
                                    "1000000000000000",
                                    "1234567890123456",
                                    "0.0000000000000000000001",
                                    "0.00000000000000000000001",
                                    "000000000000000000001.5",
                                    "1.5 ",
                                    "+1.5",
                                    ".5",
                                    "-.5"};
  std::mt19937_64 random(11);
  for (int i = 0; i < 2000; ++i) {
    std::string text = std::to_string(random() % 1000000000000000ull);
    // The point may fall before the first digit or behind the last one, so forms such as .123 and
    // 123. occur among the random numbers too. They have at most 15 digits.
    const size_t point = static_cast<size_t>(random() % (text.size() + 1));
    text.insert(point, ".");
    texts.push_back(random() % 2 != 0 ? "-" + text : text);
  }
  for (const std::string& text : texts) {
    DxfMemory memory(33, dxfLines({{40, text}}));
    memory.filer().nextItem();
    const double read = memory.filer().ReadDouble();
    const double expected = QVStrToD(text.c_str(), nullptr);
    // The bytes are compared because == takes 0.0 and -0.0 for equal, and the lost sign of "-0"
    // would go unseen.
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text << ": " << read << " for " << expected;
  }
}

TEST(AsciiDxfFilerRead, DoublesReadTheSameUnderADecimalCommaLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The name is copied because a later setlocale call may overwrite the string that previous
  // points to.
  const std::string saved = previous != nullptr ? previous : "C";
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/test.sh generates it)";
  DxfMemory memory(33, dxfLines({{40, "1.25"}}));
  memory.filer().nextItem();
  const double value = memory.filer().ReadDouble();
  // The locale belongs to the whole process, so it is put back before the check, and the tests
  // that run afterwards do not inherit the decimal comma.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(value, 1.25);
}

TEST(AsciiDxfFilerRead, CaretPairsAreDecodedInEveryVersion) {
  // A caret and a character from @ to _ stand for the control character 0x40 below it: J is 0x4A
  // and gives 0x0A, and a second caret, 0x5E, gives 0x1E. A caret and a blank give the caret
  // itself; a caret before a digit or at the end stays. ^@ gives a zero, which ends the text. A
  // \U+ sequence is left as written.
  static const struct {
    const char* value;
    const wchar_t* text;
  } kCases[] = {
      {"a^Jb", L"a\nb"},        {"^I", L"\t"},        {"x^ y", L"x^y"}, {"ends^", L"ends^"},
      {"^^", L"\x1E"},          {"cut^@here", L"cut"}, {"^1 stays", L"^1 stays"},
      {"\\U+00E9", L"\\U+00E9"}, {"^M^J", L"\r\n"},
  };
  for (int version : {25, 33}) {
    for (const auto& c : kCases) {
      DxfMemory memory(version, dxfLines({{1, c.value}}));
      memory.filer().nextItem();
      EXPECT_EQ(memory.filer().ReadString(), QVDB::String(c.text)) << c.value << " in " << version;
    }
  }
}

TEST(AsciiDxfFilerRead, TextsAreUtf8FromAC1021AndInTheDrawingsCodePageBefore) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(false, true);
  DxfMemory utf8(27, dxfLines({{1, "caf\xC3\xA9 \xF0\x9F\x98\x80"}}));
  utf8.filer().nextItem();
  EXPECT_EQ(utf8.filer().ReadString(), QVDB::String(L"caf\u00E9 \U0001F600"));

  // ANSI_1252 is the code page of a new drawing.
  DxfMemory cp1252(25, dxfLines({{1, "caf\xE9"}}));
  // Before AC1021 a byte above 0x7F has a meaning only in a code page, which the filer gets from
  // this database: 0xE9 is é in ANSI_1252, though it would not be valid UTF-8 here.
  cp1252.setDatabase(&db);
  cp1252.filer().nextItem();
  EXPECT_EQ(cp1252.filer().ReadString(), QVDB::String(L"caf\u00E9"));

  AnsiString bytes;
  utf8.filer().ReadAnsiString(bytes);
  EXPECT_EQ(bytes.codepage(), QVDB::CODE_PAGE_UTF_8);
  DxfMemory carets(25, dxfLines({{1, "a^Jb"}}));
  carets.filer().nextItem();
  // ReadAnsiString leaves the bytes in their code page, but it decodes the caret pairs as
  // ReadString does.
  carets.filer().ReadAnsiString(bytes);
  EXPECT_EQ(std::string(bytes.c_str()), "a\nb");
}

TEST(AsciiDxfFilerRead, BinaryChunksAreHexadecimal) {
  // An odd count of digits is filled up in front, not behind: ABC gives 0A BC and F gives 0F.
  // Characters that are no hexadecimal digits count as 0 and raise no error, so "zz" is one byte
  // 00.
  static const struct {
    const char* value;
    std::vector<unsigned char> bytes;
  } kCases[] = {
      {"ABC", {0x0A, 0xBC}}, {"0a1B", {0x0A, 0x1B}}, {"", {}}, {"zz", {0x00}}, {"F", {0x0F}},
  };
  for (const auto& c : kCases) {
    DxfMemory memory(33, dxfLines({{310, c.value}}));
    memory.filer().nextItem();
    QVDB::BinaryData data;
    memory.filer().ReadBinaryChunk(data);
    EXPECT_EQ(std::vector<unsigned char>(data.begin(), data.end()), c.bytes) << c.value;
  }
}

TEST(AsciiDxfFilerRead, HandlesAreHexadecimalAfterLeadingBlanks) {
  // Blanks are passed over in front only: any other character that is no digit, even a trailing
  // blank, makes the whole handle 0, the same as a null handle. Sixteen digits F still fit the 64
  // bits.
  static const struct {
    const char* value;
    std::uint64_t handle;
  } kCases[] = {{" 1A", 0x1A}, {"\t2f", 0x2F}, {"1A ", 0}, {"0", 0}, {"xyz", 0}, {"FFFFFFFFFFFFFFFF", ~0ull}};
  for (const auto& c : kCases) {
    DxfMemory memory(33, dxfLines({{5, c.value}}));
    memory.filer().nextItem();
    EXPECT_EQ(static_cast<std::uint64_t>(memory.filer().ReadHandle()), c.handle) << c.value;
  }
}

TEST(AsciiDxfFilerRead, IdsAreMadeInTheDatabaseAndOwnedObjectsGetTheirOwner) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(false, true);
  auto* owner = new QVDbXrecord;
  QVDbObjectId ownerId;
  ASSERT_EQ(db.addAcDbObject(ownerId, owner, QVDbObjectId(), QVDbHandle(0x40)), QVDB::eOk);
  QVDbDxfLoader loader;
  DxfMemory memory(33, dxfLines({{330, "1F"}, {360, "2A"}, {340, "0"}, {350, "2A"}}), &loader);
  memory.setDatabase(&db);
  // The object being loaded becomes the owner of what its owning references name, so it has to be
  // set before the ids are read.
  loader.setObjectBeingLoading(owner);
  QVDbAsciiDxfFiler& filer = memory.filer();

  filer.nextItem();
  const QVDbObjectId pointer = filer.ReadObjectId();
  ASSERT_FALSE(pointer.isNull());
  EXPECT_EQ(static_cast<std::uint64_t>(pointer.handle()), 0x1Fu);
  // 330 is a plain pointer: the id is made in the database although no object has that handle yet,
  // and it gets no owner. 360 is an owning reference and sets the owner of its stub below.
  EXPECT_EQ(static_cast<QVDbStub*>(pointer)->Owner(), nullptr);

  filer.nextItem();
  const QVDbObjectId owned = filer.ReadObjectId();
  ASSERT_FALSE(owned.isNull());
  EXPECT_EQ(static_cast<QVDbStub*>(owned)->Owner(), static_cast<QVDbStub*>(ownerId));

  filer.nextItem();
  EXPECT_TRUE(filer.ReadObjectId().isNull());

  // An owner given before stays.
  auto* other = new QVDbXrecord;
  QVDbObjectId otherId;
  ASSERT_EQ(db.addAcDbObject(otherId, other, QVDbObjectId(), QVDbHandle(0x41)), QVDB::eOk);
  loader.setObjectBeingLoading(other);
  // The 350 group names 2A, which the first xrecord already owns. Reading it answers the same id
  // and does not pass the ownership to the xrecord now being loaded.
  filer.nextItem();
  EXPECT_EQ(filer.ReadObjectId(), owned);
  EXPECT_EQ(static_cast<QVDbStub*>(owned)->Owner(), static_cast<QVDbStub*>(ownerId));
  memory.setDatabase(nullptr);
}

TEST(AsciiDxfFilerRead, PointReadsLeaveTheNextGroupPending) {
  using Groups = std::vector<DxfGroup>;
  const Groups partial = {{10, "1.0"}, {20, "2.0"}, {8, "0"}};
  const Groups full = {{10, "1"}, {20, "2"}, {30, "3"}, {8, "0"}};
  const Groups xOnly = {{41, "2.5"}, {8, "0"}};
  struct Case {
    const char* name;
    Groups groups;
    std::function<std::vector<double>(QVDbAsciiDxfFiler&)> read;
    std::vector<double> expected;
    // The lines read when the read returns: a read-ahead counts two more.
    std::uint64_t lines;
  };
  const auto point3 = [](QVDbAsciiDxfFiler& f) {
    QVGePoint3d p;
    f.ReadPoint3d(p);
    return std::vector<double>{p.x, p.y, p.z};
  };
  const auto vector3 = [](QVDbAsciiDxfFiler& f) {
    QVGeVector3d v;
    f.ReadVector3d(v);
    return std::vector<double>{v.x, v.y, v.z};
  };
  const auto point2 = [](QVDbAsciiDxfFiler& f) {
    QVGePoint2d p;
    f.ReadPoint2d(p);
    return std::vector<double>{p.x, p.y};
  };
  const auto vector2 = [](QVDbAsciiDxfFiler& f) {
    QVGeVector2d v;
    f.ReadVector2d(v);
    return std::vector<double>{v.x, v.y};
  };
  const auto scale = [](QVDbAsciiDxfFiler& f) {
    QVGeScale3d s;
    f.ReadScale3d(s);
    return std::vector<double>{s.sx, s.sy, s.sz};
  };
  // The last column shows which reads look ahead. The full point3 reads three groups and the one
  // after, 8 lines, while the full vector3 stops at its z, 6 lines. A missing z is seen only by
  // reading group 8, which makes 6 lines there too. vector2 stops at y with 4. A scale given by x
  // alone keeps 1 for y and z.
  const Case kCases[] = {
      {"point3 without z", partial, point3, {1, 2, 0}, 6},
      {"point3", full, point3, {1, 2, 3}, 8},
      {"vector3", full, vector3, {1, 2, 3}, 6},
      {"vector3 without z", partial, vector3, {1, 2, 0}, 6},
      {"point2 takes z", full, point2, {1, 2}, 6},
      {"point2", partial, point2, {1, 2}, 6},
      {"vector2", partial, vector2, {1, 2}, 4},
      {"scale3 of x alone", xOnly, scale, {2.5, 1, 1}, 4},
      {"scale3", full, scale, {1, 2, 3}, 6},
  };
  for (const Case& c : kCases) {
    DxfMemory memory(33, dxfLines(c.groups));
    QVDbAsciiDxfFiler& filer = memory.filer();
    // The group of x must be the current one when a point read starts; the read itself fetches
    // only the groups after it.
    filer.nextItem();
    EXPECT_EQ(c.read(filer), c.expected) << c.name;
    EXPECT_EQ(filer.currentLine(), c.lines) << c.name;
    // Whether or not group 8 was read ahead, the next nextItem must give it: a read-ahead that was
    // not kept pending would lose it.
    EXPECT_EQ(filer.nextItem(), 8) << c.name;
  }
}

TEST(AsciiDxfFilerRead, ResultBuffersTakeTheTypeOfTheirCode) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(false, true);
  DxfMemory memory(33, dxfLines({{1, "text"}, {70, "  5"}, {40, "1.5"}, {50, "90"}, {10, "1"}, {20, "2"}, {30, "3"},
                                 {310, "ABCD"}, {290, "1"}, {280, "7"}, {90, "100000"}, {160, "5000000000"},
                                 {330, "1A"}, {0, "EOF"}}));
  memory.setDatabase(&db);
  QVDbAsciiDxfFiler& filer = memory.filer();
  std::vector<resbuf*> rbs;
  // The text has 13 groups before the 0, but 10, 20 and 30 go into one buffer as a point, which
  // leaves 11. The group read ahead behind the point must still reach the sixth buffer.
  for (int i = 0; i < 11; ++i) {
    rbs.push_back(newRb(0));
    ASSERT_EQ(filer.nextRb(rbs.back()), QVDB::eOk);
  }
  EXPECT_EQ(*ResBufHelper::getString(rbs[0]), QVDB::String(L"text"));
  EXPECT_EQ(ResBufHelper::getInt16(rbs[1]), 5);
  EXPECT_EQ(ResBufHelper::getDouble(rbs[2]), 1.5);
  EXPECT_DOUBLE_EQ(ResBufHelper::getDouble(rbs[3]), kPi / 2);
  EXPECT_EQ(ResBufHelper::get3DPoint(rbs[4]), QVGePoint3d(1, 2, 3));
  ASSERT_NE(ResBufHelper::getBinaryData(rbs[5]), nullptr);
  EXPECT_EQ(ResBufHelper::getBinaryData(rbs[5])->size(), 2u);
  EXPECT_TRUE(ResBufHelper::getBool(rbs[6]));
  EXPECT_EQ(ResBufHelper::getInt8(rbs[7]), 7);
  EXPECT_EQ(ResBufHelper::getInt32(rbs[8]), 100000);
  EXPECT_EQ(ResBufHelper::getInt64(rbs[9]), 5000000000LL);
  EXPECT_EQ(static_cast<std::uint64_t>(ResBufHelper::getHandle(rbs[10])), 0x1Au);
  EXPECT_EQ(rbs[10]->restype, 330);
  // The buffers are not linked into a chain, so each one is released by itself.
  for (resbuf* rb : rbs)
    relRb(rb);
  EXPECT_EQ(filer.nextItem(), 0);
  memory.setDatabase(nullptr);

  // A code without a type is an internal error.
  DxfMemory untyped(33, dxfLines({{80, "1"}}));
  resbuf* rb = newRb(0);
  EXPECT_NE(thrownText([&] { untyped.filer().nextRb(rb); }).find("A fatal error occured"), std::string::npos);
  // The buffer stays the caller's when nextRb throws, so it is released here as well.
  relRb(rb);
}

TEST(AsciiDxfFilerRead, DamagedTextEndsInAnError) {
  // Bytes that make code lines, values, carets, hexadecimal and line ends.
  static const char kAlphabet[] = "0123456789 -.eE^J@AF\r\n\n\r\txyz\xC3\xA9\xFF";
  std::mt19937 random(7);
  // The size of the array counts the zero that ends the string, so the last usable index is the
  // size less 2, and no zero byte gets into the texts.
  std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 2);
  std::uniform_int_distribution<int> length(0, 400);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n)
      text += kAlphabet[pick(random)];
    // The rounds alternate between the two versions, so that the damaged bytes go through the code
    // page reading and the UTF-8 reading alike.
    DxfMemory memory(round % 2 == 0 ? 25 : 33, text);
    QVDbAsciiDxfFiler& filer = memory.filer();
    int groups = 0;
    try {
      for (;; ++groups) {
        // A text has at most 400 bytes and each group uses up at least one, so a higher count
        // means the filer no longer moves forward. Without this limit such a fault would show as a
        // test that never ends.
        ASSERT_LE(groups, 400) << "more groups than bytes";
        filer.nextItem();
        filer.ReadString();
        filer.ReadInt64();
        QVDB::BinaryData data;
        filer.ReadBinaryChunk(data);
        filer.ReadHandle();
        // Every third group is read as a point, which takes further groups and may leave one
        // pending, so that the damage also meets the read-ahead.
        if (groups % 3 == 0) {
          QVGePoint3d point;
          filer.ReadPoint3d(point);
        } else {
          filer.ReadDouble();
        }
      }
    } catch (const std::exception&) {
      // Every damaged text ends here: at its end, at a bad code or number.
    }
  }
}

// Counts the steps reported to it and shows nothing, which makes the number of meterProgress calls
// the only result.
class CountingMeter : public QVDbHostApplicationProgressMeter {
 public:
  void setDisplayTextId(ProgressMessageId) override {}
  void meterProgress() override { ++m_calls; }
  int m_calls = 0;
};

TEST(AsciiDxfFilerRead, ProgressIsReportedAsTheWholePercentageGrows) {
  std::vector<DxfGroup> groups;
  for (int i = 0; i < 1000; ++i)
    groups.push_back({70, std::to_string(i)});
  DxfMemory memory(33, dxfLines(groups));
  QVDbHostApplicationServices services;
  CountingMeter meter;
  services.setWorkingProgressMeter(&meter);
  // The host services are one setting for the whole process, while services and meter live only as
  // long as this test. The previous ones are put back before both are destroyed.
  QVDbHostApplicationServices* previous = qvdbHostApplicationServices();
  qvdbSetHostApplicationServices(&services);
  for (int i = 0; i < 1000; ++i)
    memory.filer().nextItem();
  qvdbSetHostApplicationServices(previous);
  // A thousand groups are read, but a step is reported only when the whole percentage has grown,
  // so there can be no more than 100. The lower bound leaves room for a few percentages that are
  // not reported by themselves.
  EXPECT_GE(meter.m_calls, 95);
  EXPECT_LE(meter.m_calls, 100);
}

TEST(AsciiDxfFilerRead, OperationsWithoutMeaningHereAreNotImplemented) {
  DxfMemory memory;
  QVDbAsciiDxfFiler& f = memory.filer();
  resbuf rb{};
  // Each call is paired with the name that its exception text and its log line must carry. The two
  // forms of setError share one name.
  const std::vector<std::pair<const char*, std::function<void()>>> kCalls = {
      {"filerStatus", [&] { f.filerStatus(); }},
      {"setFilerStatus", [&] { f.setFilerStatus(QVDB::eOk); }},
      {"resetFilerStatus", [&] { f.resetFilerStatus(); }},
      {"rewindFiler", [&] { f.rewindFiler(); }},
      {"setError", [&] { f.setError(L"x"); }},
      {"setError", [&] { f.setError(QVDB::eOk, L"x"); }},
      {"errorMessage", [&] { f.errorMessage(); }},
      {"readResBuf", [&] { f.readResBuf(&rb); }},
      {"writeResBuf", [&] { f.writeResBuf(rb); }},
      {"haltAtClassBoundaries", [&] { f.haltAtClassBoundaries(true); }},
      {"elevation", [&] { f.elevation(); }},
      {"thickness", [&] { f.thickness(); }},
      {"isModifyingExistingObject", [&] { f.isModifyingExistingObject(); }},
  };
  for (const auto& call : kCalls) {
    // The log is emptied before each call, so the one line expected below can come only from this
    // call.
    qvtest::clearLoggedLines();
    EXPECT_EQ(thrownText(call.second),
              std::string("The method or operation '") + call.first + "' is not implemented.");
    const std::vector<std::string> dev = qvtest::loggedLines("dev");
    ASSERT_EQ(dev.size(), 1u) << call.first;
    EXPECT_NE(dev[0].find(std::string("not implemented ") + call.first + ": "), std::string::npos) << dev[0];
  }
  // These three do answer. CurrentLine is a method apart from currentLine, and it gives 0 here,
  // where nothing has been read.
  EXPECT_EQ(f.filerType(), QVDB::kFileFiler);
  EXPECT_EQ(f.writeXDataStart(), QVDB::eOk);
  EXPECT_EQ(f.CurrentLine(), 0u);
}

}  // namespace
