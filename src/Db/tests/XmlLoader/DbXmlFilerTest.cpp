// The typed attribute readers of the XML loader: the first attribute of the
// name, the standard conversions with their errors, the low bits of narrow
// targets, missing attributes, points, dates and the inline point form.
#include "XmlLoader/DbXmlFiler.h"

#include "support/XmlLoading.h"

#include <QV/Base/CmEntityColor.h>
#include <QV/Base/CmTransparency.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDate.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Ge/GeVector3d.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using qvtest::SaxAttributes;

enum class Outcome { kValue, kInvalid, kOutOfRange };

// The field expected counts only for kValue; the rows that throw leave it at 0.
struct IntegerCase {
  const char* reader;
  const char* text;
  Outcome outcome;
  long long expected;
};

// Reads `text` as the "value" attribute with the named reader.
long long readInteger(const char* reader, const char* text) {
  const QVDbXmlFiler filer;
  // The wanted attribute stands between one of another name and a second one of its own name, so a
  // result of 7 or 5 shows that the wrong one was read.
  SaxAttributes a{{"other", "7"}, {"value", text}, {"value", "5"}};
  const std::string name(reader);
  if (name == "Int8") {
    signed char v = 0;
    filer.ReadInt8(v, a.count(), a.data());
    return v;
  }
  if (name == "Int16") {
    short v = 0;
    filer.ReadInt16(v, a.count(), a.data());
    return v;
  }
  if (name == "Int32") {
    int v = 0;
    filer.ReadInt32(v, a.count(), a.data());
    return v;
  }
  if (name == "Int64") {
    // The smallest 64-bit value is among the cases, so long has to be 64 bits wide here.
    long v = 0;
    filer.ReadInt64(v, a.count(), a.data());
    return v;
  }
  if (name == "UInt8") {
    unsigned char v = 0;
    filer.ReadUInt8(v, a.count(), a.data());
    return v;
  }
  if (name == "UInt16") {
    unsigned short v = 0;
    filer.ReadUInt16(v, a.count(), a.data());
    return v;
  }
  if (name == "UInt32") {
    unsigned int v = 0;
    filer.ReadUInt32(v, a.count(), a.data());
    return v;
  }
  if (name == "UInt32Hex") {
    unsigned int v = 0;
    filer.ReadUInt32Hex(v, "value", a.count(), a.data());
    return v;
  }
  if (name == "UInt64Hex") {
    unsigned long v = 0;
    filer.ReadUInt64Hex(v, a.count(), a.data());
    // The callers compare signed values, so the cases for this reader stay below 2^63.
    return static_cast<long long>(v);
  }
  if (name == "Bool") {
    bool v = false;
    filer.ReadBool(v, a.count(), a.data());
    return v ? 1 : 0;
  }
  // The exact type matters: the cases expect invalid_argument or out_of_range, which derive from
  // logic_error, so a misspelled reader name fails them and cannot pass as an expected error.
  throw std::logic_error("no such reader in the test");
}

// Leading blanks and a plus sign are accepted and reading stops at the first character that does
// not fit, so "  +12abc" is 12 and "0x" is the 0 before the x. Text without any digit to read is
// invalid.
TEST(DbXmlFiler, IntegerReadersConvertAsTheStandardConversions) {
  // Narrow targets keep the low bits of a wider conversion: 70000 - 65536 = 4464, 200 - 256 = -56,
  // 300 - 256 = 44. The range error comes from the wider type, so Int16 accepts 70000 but refuses
  // 3000000000, which does not fit an int. Unsigned readers wrap a minus sign, making "-1"
  // 4294967295, and refuse 2^64.
  const IntegerCase cases[] = {
      {"Int16", "70000", Outcome::kValue, 4464},
      {"Int16", "3000000000", Outcome::kOutOfRange, 0},
      {"Int16", "-2", Outcome::kValue, -2},
      {"Int8", "200", Outcome::kValue, -56},
      {"Int32", "  +12abc", Outcome::kValue, 12},
      {"Int32", "2147483648", Outcome::kOutOfRange, 0},
      {"Int32", "-2147483648", Outcome::kValue, -2147483647LL - 1},
      {"Int32", "abc", Outcome::kInvalid, 0},
      {"Int32", "", Outcome::kInvalid, 0},
      {"Int32", "-", Outcome::kInvalid, 0},
      {"Int64", "-9223372036854775808", Outcome::kValue, std::numeric_limits<long long>::min()},
      {"Int64", "9223372036854775808", Outcome::kOutOfRange, 0},
      {"UInt32", "-1", Outcome::kValue, 4294967295LL},
      {"UInt16", "65537", Outcome::kValue, 1},
      {"UInt8", "300", Outcome::kValue, 44},
      {"UInt32", "18446744073709551616", Outcome::kOutOfRange, 0},
      {"UInt32Hex", "0x25008", Outcome::kValue, 0x25008},
      {"UInt32Hex", "C1000000", Outcome::kValue, 0xC1000000LL},
      {"UInt32Hex", "0x", Outcome::kValue, 0},
      {"UInt64Hex", "1f", Outcome::kValue, 31},
      {"UInt64Hex", "0x1F", Outcome::kValue, 31},
      {"UInt64Hex", "zz", Outcome::kInvalid, 0},
      {"Bool", "2", Outcome::kValue, 1},
      {"Bool", "0", Outcome::kValue, 0},
      {"Bool", "true", Outcome::kInvalid, 0},
  };
  for (const IntegerCase& c : cases) {
    const std::string where = std::string(c.reader) + " of \"" + c.text + "\"";
    switch (c.outcome) {
      case Outcome::kValue:
        EXPECT_EQ(readInteger(c.reader, c.text), c.expected) << where;
        break;
      case Outcome::kInvalid:
        EXPECT_THROW(readInteger(c.reader, c.text), std::invalid_argument) << where;
        break;
      case Outcome::kOutOfRange:
        EXPECT_THROW(readInteger(c.reader, c.text), std::out_of_range) << where;
        break;
    }
  }
}

TEST(DbXmlFiler, ReadsTheValueUpToItsEndOnly) {
  // The helper puts a digit right after every value.
  const QVDbXmlFiler filer;
  SaxAttributes a{{"value", "25"}};
  int v = 0;
  ASSERT_TRUE(filer.ReadInt32(v, a.count(), a.data()));
  // Reading on past the value's end would take in the helper's digit and give a three-digit
  // number.
  EXPECT_EQ(v, 25);
  double d = 0;
  ASSERT_TRUE(filer.ReadDouble(d, a.count(), a.data()));
  EXPECT_EQ(d, 25.0);
}

TEST(DbXmlFiler, DoublesInTheCLocaleWhateverTheProcesses) {
  const QVDbXmlFiler filer;
  SaxAttributes a{{"value", " 2.5e1xyz"}, {"tiny", "4.9406564584124654E-324"}, {"big", "1e999"},
                  {"nan", "NAN"}, {"none", "x1"}};
  // Copied into a string because the next setlocale call may overwrite the text that the pointer
  // refers to.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  // Null means that the machine lacks this locale. The locale is then unchanged, and the check
  // still runs but proves less; the message tells which case it was.
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  double d = 0;
  filer.ReadDouble(d, a.count(), a.data());
  // In a decimal-comma locale a locale-bound conversion would stop at the point and give 2; the
  // expected 25 needs both the point and the exponent. The letters after it are ignored.
  EXPECT_EQ(d, 25.0) << (comma ? "in a decimal-comma locale" : "in the C locale");
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_NUMERIC, previous.c_str());
  filer.ReadDouble(d, "tiny", a.count(), a.data());
  // The smallest subnormal is a value and not a range error, although C conversions may report it
  // the same way as an overflow such as 1e999.
  EXPECT_EQ(d, std::numeric_limits<double>::denorm_min());
  EXPECT_THROW(filer.ReadDouble(d, "big", a.count(), a.data()), std::out_of_range);
  filer.ReadDouble(d, "nan", a.count(), a.data());
  EXPECT_TRUE(std::isnan(d));
  EXPECT_THROW(filer.ReadDouble(d, "none", a.count(), a.data()), std::invalid_argument);
  float f = 0;
  EXPECT_THROW(filer.ReadFloat(f, "big", a.count(), a.data()), std::out_of_range);
}

TEST(DbXmlFiler, MissingAttributesLeaveTheTargetExceptStrings) {
  const QVDbXmlFiler filer;
  SaxAttributes a{{"handle", "0x10"}};
  int v = 7;
  EXPECT_FALSE(filer.ReadInt32(v, a.count(), a.data()));
  // The old value survives, so callers can set a default first and then read over it.
  EXPECT_EQ(v, 7);
  QVDB::String text(L"kept?");
  EXPECT_FALSE(filer.ReadString(text, a.count(), a.data()));
  // Strings differ from numbers here: a missing attribute empties the target, so a default set
  // before the call is lost.
  EXPECT_TRUE(text.isEmpty());
  unsigned long handle = 0;
  // Without a name the reader looks for "handle", not "value" as the number readers do.
  EXPECT_TRUE(filer.ReadHandle(handle, a.count(), a.data()));
  EXPECT_EQ(handle, 0x10u);
  EXPECT_FALSE(filer.ReadHandle(handle, "ownerId", a.count(), a.data()));
  // No attributes at all, with a null array, counts as missing and is no error.
  EXPECT_FALSE(filer.ReadInt32(v, 0, nullptr));
}

TEST(DbXmlFiler, StringsAreUtf8) {
  const QVDbXmlFiler filer;
  SaxAttributes a{{"value", "\xD0\x91\xD0\xB0\xD0\xB7\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB9 \xE2\x82\xAC"}, {"bad", "a\xFE"}};
  QVDB::String text;
  ASSERT_TRUE(filer.ReadString(text, a.count(), a.data()));
  EXPECT_EQ(std::wstring(text.c_str()), L"\u0411\u0430\u0437\u043E\u0432\u044B\u0439 \u20AC");
  // The byte 0xFE cannot occur in UTF-8, so the text is refused and not read with a replacement
  // character.
  EXPECT_THROW(filer.ReadString(text, "bad", a.count(), a.data()), std::runtime_error);
}

TEST(DbXmlFiler, PointsTakeTheCoordinatesThatAreThere) {
  const QVDbXmlFiler filer;
  SaxAttributes onlyZ{{"z", "3"}};
  // Only z is given, so x and y keep 1 and 2 while 9 gives way to 3. One coordinate is enough for
  // the reader to report success.
  QVGePoint3d p(1, 2, 9);
  EXPECT_TRUE(filer.ReadPoint3d(p, onlyZ.count(), onlyZ.data()));
  EXPECT_EQ(p, QVGePoint3d(1, 2, 3));
  SaxAttributes none{{"value", "1"}};
  EXPECT_FALSE(filer.ReadPoint3d(p, none.count(), none.data()));
  // Given in reverse order, since coordinates are found by name and not by place.
  SaxAttributes xy{{"y", "-4"}, {"x", "0.5"}};
  QVGePoint2d q(7, 7);
  filer.ReadPoint2d(q, xy.count(), xy.data());
  EXPECT_EQ(q, QVGePoint2d(0.5, -4));
  SaxAttributes scale{{"sx", "2"}, {"sz", "4"}};
  QVGeScale3d s;
  filer.ReadScale3d(s, scale.count(), scale.data());
  EXPECT_EQ(s.sx, 2.0);
  // No sy was given, so the scale keeps the 1.0 it was constructed with.
  EXPECT_EQ(s.sy, 1.0);
  EXPECT_EQ(s.sz, 4.0);
}

TEST(DbXmlFiler, InlinePointsAreCommaSeparated) {
  const QVDbXmlFiler filer;
  // With a name the whole point comes from one attribute; without one it comes from separate x, y
  // and z attributes.
  SaxAttributes a{{"Origin", "1.5,-2,3"}, {"Corner", "4,5"}, {"Short", "6"}};
  QVGePoint3d p;
  ASSERT_TRUE(filer.ReadPoint3d(p, "Origin", a.count(), a.data()));
  EXPECT_EQ(p, QVGePoint3d(1.5, -2, 3));
  QVGePoint2d q;
  ASSERT_TRUE(filer.ReadPoint2d(q, "Corner", a.count(), a.data()));
  EXPECT_EQ(q, QVGePoint2d(4, 5));
  // "6" fills only x. The other two keep their 9 and the call still succeeds, so a short list is
  // not reported to the caller.
  QVGeVector3d v(9, 9, 9);
  ASSERT_TRUE(filer.ReadVector3d(v, "Short", a.count(), a.data()));
  EXPECT_EQ(v, QVGeVector3d(6, 9, 9));
}

TEST(DbXmlFiler, DatesAndColours) {
  const QVDbXmlFiler filer;
  // A date is the Julian day, a colon and the milliseconds since midnight: 72939562 is
  // 20:15:39.562. Both halves are required, so the day alone is invalid.
  SaxAttributes a{{"tducreate", "2454593:72939562"}, {"dayOnly", "2454593"}, {"value", "0xC2FF0000"}};
  QVDbDate date;
  ASSERT_TRUE(filer.ReadDate(date, "tducreate", a.count(), a.data()));
  EXPECT_EQ(date.julianDay(), 2454593u);
  EXPECT_EQ(date.msecsPastMidnight(), 72939562u);
  EXPECT_THROW(filer.ReadDate(date, "dayOnly", a.count(), a.data()), std::invalid_argument);
  QVCmEntityColor entity;
  ASSERT_TRUE(filer.ReadEntityColor(entity, a.count(), a.data()));
  EXPECT_EQ(entity.getRGBM(), 0xC2FF0000u);
  QVCmColor color;
  // The same attribute serves both colour types, and all 32 bits arrive, the leading C2 included.
  ASSERT_TRUE(filer.ReadColor(color, a.count(), a.data()));
  EXPECT_EQ(color.color(), 0xC2FF0000u);
  unsigned long first = 0;
  unsigned long second = 0;
  // Hexadecimal with or without the 0x prefix: "A" is 10 and "0xB" is 11.
  SaxAttributes pair{{"first", "A"}, {"second", "0xB"}};
  ASSERT_TRUE(filer.ReadUInt64HexPair(first, second, pair.count(), pair.data()));
  EXPECT_EQ(first, 10u);
  EXPECT_EQ(second, 11u);
}

TEST(DbXmlFiler, AStringsExactFormWins) {
  const QVDbXmlFiler filer;
  // "\u0001" for a character XML cannot carry, "\\" for a backslash; an
  // escape of no kind stays as it is.
  SaxAttributes a{{"value", "a\xEF\xBF\xBD" "b"}, {"valueExact", "a\\u0001b\\\\c\\U0010FFFF\\x"},
                  {"key", "k\xEF\xBF\xBD"}, {"keyExact", "k\\u001F"}};
  QVDB::String text;
  ASSERT_TRUE(filer.ReadString(text, a.count(), a.data()));
  // The length is passed so that the comparison covers exactly the characters stored. The literal
  // is split after \x01 because the b would otherwise be taken as another digit of the escape.
  EXPECT_EQ(std::wstring(text.c_str(), text.length()), std::wstring(L"a\x01" L"b\\c\U0010FFFF\\x"));
  // The exact form is found by adding "Exact" to whatever name is asked for, so "key" is overruled
  // by "keyExact" just as "value" is by "valueExact".
  ASSERT_TRUE(filer.ReadString(text, "key", a.count(), a.data()));
  EXPECT_EQ(std::wstring(text.c_str(), text.length()), std::wstring(L"k\x1F"));
  // Without the exact form the value is taken as it is.
  SaxAttributes plain{{"value", "a\xEF\xBF\xBD" "b"}};
  ASSERT_TRUE(filer.ReadString(text, plain.count(), plain.data()));
  EXPECT_EQ(std::wstring(text.c_str()), L"a\uFFFDb");
}

TEST(DbXmlFiler, AColourElementKeepsItsOwnIndexAndBookNames) {
  const QVDbXmlFiler filer;
  SaxAttributes a{{"value", "0xC2333EEB"}, {"method", "0xC2"}, {"index", "0xA0"}, {"ownIndex", "250"},
                  {"colorName", "BOOK$NAME"}};
  QVCmColor color;
  ASSERT_TRUE(filer.ReadColor(color, a.count(), a.data()));
  // The index comes from "ownIndex" and not from "index", whose 0xA0 would be 160.
  EXPECT_EQ(color.ownColorIndex(), 250);
  // The colour name holds both parts: what stands before the dollar sign is the book, what follows
  // it the name.
  EXPECT_EQ(color.colorName(), QVDB::String(L"NAME"));
  EXPECT_EQ(color.bookName(), QVDB::String(L"BOOK"));
  SaxAttributes bare{{"value", "0xC2333EEB"}};
  QVCmColor other;
  ASSERT_TRUE(filer.ReadColor(other, bare.count(), bare.data()));
  // Without the attribute the index is 0, even though the colour value is the same.
  EXPECT_EQ(other.ownColorIndex(), 0);
}

}  // namespace
