/*
 * Each test writes values through the XML dump functions into a recording filer and compares the
 * text lines it collected, one for each filer call. The record helper joins the two halves: it
 * makes a fresh filer, hands it to the test's lambda and returns the lines, so no recording leaks
 * into the next. The checks cover which filer operation and code a value gets, how colours, object
 * ids, scales, matrices and extrusions are put, and when a value equal to its default is left out.
 * Dump options are changed in the last test alone, after its first recording.
 */
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Ge/GeVector3d.h>

#include "support/TestObjects.h"

#include <QvRecordingXmlFiler.h>
#include <QvXmlFiles.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Names in refused go to the filer, which then turns down children of those names; the default
// empty set refuses none. The lines are returned by value, so they outlive the filer.
template <class Write>
Lines record(Write write, std::set<std::wstring> refused = {}) {
  qvtest::RecordingXmlFiler filer(std::move(refused));
  write(filer);
  return filer.lines();
}

TEST(XmlDumpWriters, WriteEachValueWithItsOwnOperation) {
  unsigned char u8 = 200;
  signed char i8 = -3;
  short i16 = -300;
  unsigned short u16 = 60000;
  int i32 = -70000;
  double d = 0.5;
  QVDB::String text(L"abc");
  QVGePoint2d p2(1, 2);
  QVGePoint3d p3(1, 2, 3);
  QVGeVector2d v2(4, 5);
  QVGeVector3d v3(6, 7, 8);
  const Lines lines = record([&](IQVXmlDBFiler& f) {
    QVDB::WriteXmlDump(f, u8, L"a", 280);
    QVDB::WriteXmlDump(f, i8, L"b", 281);
    QVDB::WriteXmlDump(f, i16, L"c", 70);
    QVDB::WriteXmlDump(f, u16, L"d", 71);
    QVDB::WriteXmlDump(f, i32, L"e", 90);
    QVDB::WriteXmlDump(f, d, L"f", 40);
    QVDB::WriteXmlDump(f, text, L"g", 1);
    QVDB::WriteXmlDumpName(f, text, L"h", 2);
    QVDB::WriteXmlDump(f, p2, L"i", 10);
    QVDB::WriteXmlDump(f, p3, L"j", 11);
    QVDB::WriteXmlDump(f, v2, L"k", 12);
    QVDB::WriteXmlDump(f, v3, L"l", 210);
    QVDB::WriteXmlDumpAngle(f, d, L"m", 50);
  });
  // This must stop the test on a mismatch, because the loop and the checks below index the lines
  // by position.
  ASSERT_EQ(lines.size(), 13u);
  const char* operations[] = {"WriteUInt8",  "WriteInt8",    "WriteInt16",   "WriteUInt16", "WriteInt32",
                              "WriteDouble", "WriteString",  "WriteString",  "WritePoint2d", "WritePoint3d",
                              "WriteVector2d", "WriteVector3d", "WriteDouble"};
  const char* codes[] = {"280", "281", "70", "71", "90", "40", "1", "2", "10", "11", "12", "210", "50"};
  for (size_t i = 0; i < lines.size(); ++i) {
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test:
    // the operation's name has to open the line.
    EXPECT_EQ(lines[i].rfind(operations[i], 0), 0u) << lines[i];
    EXPECT_NE(lines[i].find(std::string(" code=") + codes[i]), std::string::npos) << lines[i];
    EXPECT_EQ(lines[i].find(" inline"), std::string::npos) << lines[i];
  }
  EXPECT_NE(lines[0].find("a=200"), std::string::npos) << lines[0];
  EXPECT_NE(lines[6].find("g=abc"), std::string::npos) << lines[6];
}

// A colour as index, red-green-blue word and, when it has a name, its
// dictionary key, each with the codes that follow the base code.
TEST(XmlDumpWriters, ColoursGiveIndexWordAndNameByTheirBaseCode) {
  QVCmColor named;
  named.setRGB(0x10, 0x20, 0x30);
  ASSERT_EQ(named.setNames(L"FIRE", L"BOOK"), QVDB::eOk);
  QVDB::String key;
  ASSERT_EQ(named.getDictionaryKey(key), QVDB::eOk);
  QVCmColor plain;
  plain.setRGB(0x10, 0x20, 0x30);
  struct Case {
    const char* what;
    const QVCmColor* color;
    short base;
    Lines expected;
  };
  // Both colours have the same red, green and blue, so the index of the named one also serves the
  // case without a name.
  const std::string index = std::to_string(named.colorIndex());
  // The word packs red, green and blue from high to low byte: 16 * 65536 + 32 * 256 + 48 =
  // 1056816.
  const std::string word = std::to_string(0x102030);
  // Narrowing character by character is enough here because the key is built from plain ASCII
  // names.
  const std::string name(key.begin(), key.end());
  // The base is added to each of 62, 420 and 430, so base 1 gives 63, 421 and 431. An unnamed
  // colour gives two lines and no empty name.
  const Case cases[] = {
      {"named, base 0", &named, 0,
       {"WriteInt16 ColorIndex=" + index + " code=62", "WriteInt32 Color=" + word + " code=420",
        "WriteString ColorName=" + name + " code=430"}},
      {"named, base 1", &named, 1,
       {"WriteInt16 ColorIndex=" + index + " code=63", "WriteInt32 Color=" + word + " code=421",
        "WriteString ColorName=" + name + " code=431"}},
      {"without a name", &plain, 0,
       {"WriteInt16 ColorIndex=" + index + " code=62", "WriteInt32 Color=" + word + " code=420"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(record([&](IQVXmlDBFiler& f) { QVDB::WriteXmlDumpColor(f, *c.color, c.base); }), c.expected);
  }
}

TEST(XmlDumpWriters, IdsAreWrittenAsHandlesAndErasedOnesAsZero) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(false, false);
  auto* kept = new qvtest::TestObject;
  auto* erased = new qvtest::TestObject;
  QVDbObjectId keptId, erasedId, none;
  // The handle is given explicitly so that the expected line can spell it out as 0x2A.
  db.addAcDbObject(keptId, kept, QVDbObjectId(), QVDbHandle(0x2A));
  db.addAcDbObject(erasedId, erased);
  // The object is erased after it got its id, so erasedId is not null, yet it must be written as
  // 0x0 just like the null id.
  erased->erase(true);
  const Lines lines = record([&](IQVXmlDBFiler& f) {
    QVDB::WriteXmlDump(f, keptId, L"a", 330);
    QVDB::WriteXmlDump(f, erasedId, L"b", 330);
    QVDB::WriteXmlDump(f, none, L"c", 330);
  });
  EXPECT_EQ(lines, (Lines{"WriteDbHandle a=0x2A code=330", "WriteDbHandle b=0x0 code=330",
                          "WriteDbHandle c=0x0 code=330"}));
}

TEST(XmlDumpWriters, ScaleAndMatrixGoIntoChildren) {
  QVGeScale3d scale(1, 2, 3);
  QVGeMatrix3d matrix;
  matrix.setToIdentity();
  // An entry off the diagonal makes the matrix differ from the identity: a shift of 5 along x.
  matrix(0, 3) = 5;
  const Lines lines = record([&](IQVXmlDBFiler& f) {
    QVDB::WriteXmlDump(f, scale, L"Scale", 41);
    QVDB::WriteXmlDump(f, matrix, L"Transform", 47);
  });
  // Each child, its values; the matrix's comment, then its entries.
  ASSERT_EQ(lines.size(), 4u + 2u + 16u);
  EXPECT_EQ(lines[5].find("WriteComment"), lines[5].find("Transform ") + 10) << lines[5];
  EXPECT_EQ(lines[1].rfind("Scale WriteDouble sx=", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("code=-1 inline"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[3].rfind("Scale WriteDouble sz=", 0), 0u) << lines[3];
  int mats = 0;
  for (const std::string& line : lines)
    if (line.rfind("Transform WriteDouble Mat=", 0) == 0 && line.find("code=47") != std::string::npos)
      ++mats;
  EXPECT_EQ(mats, 16);
  // Refused children write nothing but the asking.
  EXPECT_EQ(record(
                [&](IQVXmlDBFiler& f) {
                  // With both names refused, the two requests for a child are the only lines left
                  // of the 22 above.
                  QVDB::WriteXmlDump(f, scale, L"Scale", 41);
                  QVDB::WriteXmlDump(f, matrix, L"Transform", 47);
                },
                {L"Scale", L"Transform"})
                .size(),
            2u);
}

TEST(XmlDumpWriters, ExtrusionsAlongZAreUnitVectors) {
  struct Case {
    QVGeVector3d in;
    QVGeVector3d out;
  };
  // With x and y zero, a positive z becomes 1, while zero and negative z both become -1. A vector
  // with any x, as in the last case, passes through without being normalised.
  const Case cases[] = {{{0, 0, 0.5}, {0, 0, 1}},
                        {{0, 0, 0}, {0, 0, -1}},
                        {{0, 0, -7}, {0, 0, -1}},
                        {{0.1, 0, 0.5}, {0.1, 0, 0.5}}};
  for (const Case& c : cases) {
    QVGeVector3d in = c.in;
    QVGeVector3d expected = c.out;
    const Lines got = record([&](IQVXmlDBFiler& f) { QVDB::WriteXmlDumpR13Extrusion(f, in, L"n"); });
    // The expected line is recorded through the same filer, so the test does not depend on how it
    // prints numbers.
    const Lines want = record([&](IQVXmlDBFiler& f) { f.WriteVector3d(expected.x, expected.y, expected.z, L"n", -1, false); });
    EXPECT_EQ(got, want);
  }
}

TEST(XmlDumpWriters, DefaultsAreLeftOutUnlessAskedFor) {
  double same = 1.5;
  // NaN compares unequal even to itself, so it is written although the default passed is the same
  // NaN.
  double nan = std::numeric_limits<double>::quiet_NaN();
  // The offset of 1e-12 lies within the comparison's tolerance, so this point counts as equal to
  // its default and is left out.
  QVGePoint3d near(1 + 1e-12, 0, 0);
  QVGeVector3d other(0, 0, 2);
  QVDB::String text(L"x");
  QVDbObjectId none;
  short s = 3;
  QVGeMatrix3d identity;
  identity.setToIdentity();
  auto writeAll = [&](IQVXmlDBFiler& f) {
    QVDB::WriteXmlDumpDefault(f, same, L"same", 40, 1.5);
    QVDB::WriteXmlDumpDefault(f, nan, L"nan", 40, nan);
    QVDB::WriteXmlDumpDefault(f, near, L"near", 10, QVGePoint3d(1, 0, 0));
    QVDB::WriteXmlDumpDefault(f, other, L"other", 210, QVGeVector3d(0, 0, 1));
    QVDB::WriteXmlDumpDefault(f, text, L"text", 1, QVDB::String(L"x"));
    QVDB::WriteXmlDumpDefault(f, none, L"none", 330, QVDbObjectId());
    QVDB::WriteXmlDumpDefault(f, s, L"s", 70, static_cast<short>(4));
    QVDB::WriteXmlDumpDefault(f, identity, L"m", 47, identity);
    QVDB::WriteXmlDumpAngleDefault(f, same, L"angle", 50, 1.5);
  };
  const Lines written = record(writeAll);
  // Of nine values three differ from their defaults: the NaN, the vector of length 2 and the short
  // 3 against 4.
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[0].rfind("WriteDouble nan=", 0), 0u) << written[0];
  EXPECT_EQ(written[1].rfind("WriteVector3d other=", 0), 0u) << written[1];
  EXPECT_EQ(written[2].rfind("WriteInt16 s=3", 0), 0u) << written[2];

  // With these options defaults are written too: eight values of one line each, plus the matrix
  // with its child, its comment and 16 entries, 26 lines in all.
  qvtest::ScopedDumpOptions options(true, false);
  EXPECT_EQ(record(writeAll).size(), 8u + 2u + 16u);
}

}  // namespace
