// Display texts of typed values: the format codes, expression text, crafted
// format strings, the drawing's units and scales, and the cached text.
#include <QV/Base/TimeStamp.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/UnitsFormatter.h>
#include <QV/Db/UnitsProcessingHelper.h>
#include <QV/Db/Value.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Objects/ValueImpl.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace {

using QVDB::String;
using Make = std::function<void(QVValue&)>;

constexpr double kPi = 3.14159265358979323846;

// Takes a const value yet returns a mutable implementation, so the tests can format, read flags
// and store content directly, past the public setters.
QVValueImpl* impl(const QVValue& value) { return QVValueImpl::getImpl(&value); }

// The makers only record what to store. The number is captured by value, and runCases applies the
// maker later to a fresh QVValue, so no case sees what another one left behind.
Make integer(int n) {
  return [n](QVValue& v) { v.set(n); };
}
Make real(double x) {
  return [x](QVValue& v) { v.set(x); };
}
// Captures the pointer, not the characters, so the text must live until the case has run. String
// literals do.
Make text(const wchar_t* t) {
  return [t](QVValue& v) { v.set(t); };
}
Make point(double x, double y) {
  return [x, y](QVValue& v) { v.set(x, y); };
}
Make point(double x, double y, double z) {
  return [x, y, z](QVValue& v) { v.set(x, y, z); };
}
// The argument type picks the set overload: a long is stored as a date, an int as an integer. A
// date passed as int would be tested as a number.
Make date(long dateTime) {
  return [dateTime](QVValue& v) { v.set(dateTime); };
}

// Packs 5 March 2024, 10:20:30.400 into one number, with the Julian day in the upper 32 bits and
// the milliseconds since midnight in the lower. Here the lower half is 37,230 s * 1000 + 400 =
// 37,230,400. A day has at most 86,400,000 ms, so the time cannot spill into the day. The day is
// widened to 64 bits before the shift, because shifting a 32-bit number by 32 is undefined.
long sampleDate() {
  QVTimeStamp stamp;
  stamp.setDate(3, 5, 2024);
  stamp.setTime(10, 20, 30, 400);
  return static_cast<long>((static_cast<std::uint64_t>(stamp.julianDay()) << 32) | stamp.msecsPastMidnight());
}

// One table row. The last two members have defaults, so a row may end after the expected text; a
// row that names an option must spell out ok as well. The expected text is compared even when ok
// is false, since a failing format may still have written something.
struct FormatCase {
  const char* name;
  Make make;
  const wchar_t* format;
  const wchar_t* expected;
  bool ok = true;
  QVValue::FormatOption option = QVValue::kFormatDefault;
};

// Runs each row on its own value and uses EXPECT, so a failing row does not hide the ones after
// it. Without a database the formats have no drawing to take units, precisions or scales from.
void runCases(const std::vector<FormatCase>& cases, QVDbDatabase* db = nullptr) {
  for (const FormatCase& c : cases) {
    QVValue value;
    c.make(value);
    // Starts with text in the output, so a format that returns without writing or clearing it
    // shows up as "stale".
    String out(L"stale");
    EXPECT_EQ(impl(value)->format(String(c.format), out, c.option, db), c.ok) << c.name;
    EXPECT_EQ(Log::wconv(out.c_str()), Log::wconv(c.expected)) << c.name << " with " << Log::wconv(c.format);
    // The feet and inches switch is shared state outside the value. A format that left it changed
    // would alter later rows and tests, so it is checked after each row, failing ones included.
    EXPECT_EQ(UnitsProcessingHelper::getFeetInchesProcessing(), UnitsProcessingHelper::kDefaultProcessing)
        << c.name << ": the switch is off again";
  }
}

// The text stays empty even for formats that bring their own words, such as %tf[x], and the call
// still reports success. That differs from a type without a formatting rule, which fails.
TEST(ValueFormat, AnUnsetValueGivesTheEmptyText) {
  for (const wchar_t* format : {L"", L"%d", L"%lu2", L"%tf[x]", L"%bl1"}) {
    const QVValue value(7);
    String out(L"stale");
    EXPECT_TRUE(impl(value)->format(String(format), out, QVValue::kFormatDefault, nullptr));
    EXPECT_EQ(out, L"");
  }
}

// A pattern counts only if it has exactly one conversion that suits an integer; otherwise the
// plain number is shown and the literal text is lost too, as "%d %d" giving 42 shows. Codes act in
// the order they are written: %tc1 before %bl2 gives YES, after it Yes.
TEST(ValueFormat, Integers) {
  // Scaling by %by2 or %by3 makes the number a double, so 512 with %d no longer fits its pattern
  // and comes out as 0.5. Lineweights are stored in hundredths of a millimetre: 25 is 0.25 mm, and
  // 50 is 0.5 / 25.4 = 0.020 in. With "%.1f" the 0.25 becomes 0.2, because it is an exact tie and
  // printf rounds it to the even digit.
  runCases({
      {"pattern with text", integer(42), L"%d items", L"42 items"},
      {"no integer pattern", integer(42), L"%5.2s", L"42"},
      {"lower hex", integer(42), L"%x", L"2a"},
      {"upper hex", integer(42), L"%X", L"2A"},
      {"negative hex", integer(-1), L"%x", L"ffffffff"},
      {"no format", integer(42), L"", L"42"},
      {"no code", integer(42), L"abc", L"42"},
      {"flags and width", integer(42), L"%+5d|", L"  +42|"},
      {"zero padding", integer(42), L"%05i", L"00042"},
      {"doubled percent", integer(42), L"%d%%", L"42%"},
      {"two conversions", integer(42), L"%d %d", L"42"},
      {"trailing lone percent", integer(42), L"%d%", L"42"},
      {"length modifier", integer(-42), L"%ld", L"-42"},
      {"bytes", integer(5), L"%d bytes%by1", L"5 bytes"},
      {"kilobytes", integer(2048), L"%.1f KB%by2", L"2.0 KB"},
      {"megabytes", integer(3 * 1048576), L"%.2f MB%by3", L"3.00 MB"},
      {"bytes of another unit", integer(5), L"%d%by9", L""},
      {"bytes without a number", integer(5), L"%d%by", L""},
      {"bytes of a text pattern", integer(5), L"%s%by1", L"5"},
      {"kilobytes of an integer pattern", integer(512), L"%d%by2", L"0.5"},
      {"yes no", integer(0), L"%bl2", L"No"},
      {"case before the words", integer(1), L"%tc1%bl2", L"YES"},
      {"case after the words", integer(1), L"%bl2%tc1", L"Yes"},
      {"true false", integer(5), L"%bl1", L"True"},
      {"on off", integer(0), L"%bl3", L"Off"},
      {"enabled", integer(1), L"%bl4", L"Enabled"},
      {"other words", integer(1), L"%bl9", L"1"},
      {"words without a number", integer(1), L"%bl", L""},
      {"lineweight millimetres", integer(25), L"%lw1%.2f mm", L"0.25 mm"},
      {"lineweight inches", integer(50), L"%lw2%.3f in", L"0.020 in"},
      {"lineweight as stored", integer(25), L"%lw9%g", L"25"},
      {"lineweight without pattern", integer(25), L"%lw1", L"0.25"},
      {"lineweight backslashes", integer(25), L"%lw1\\%.1f", L"0.2"},
      {"by layer", integer(-1), L"%lw1", L"ByLayer"},
      {"by block", integer(-2), L"%lw1", L"ByBlock"},
      {"default", integer(-3), L"%lw1", L"Default"},
      {"other negative", integer(-4), L"%lw1", L""},
      {"linear", integer(3), L"%lu2%pr2", L"3.00"},
      {"separator makes it linear", integer(1234), L"%ds[,]", L"1234"},
      {"thousands one is a comma", integer(1234567), L"%th1", L"1,234,567"},
      {"angle", integer(1), L"%au0", L"57"},
      {"text before", integer(3), L"%tf[n=]%d", L"n=3"},
  });
}

TEST(ValueFormat, Doubles) {
  // Pins the formatter's own result first. The "no format" row expects the same text, so if the
  // formatter changes, the test stops here instead of blaming the value code.
  const String formatter = QVUnitsFormatter::formatL(1.5, QVUnitsFormatter::kDecimal, 6, 0, 0, L".", nullptr, true);
  ASSERT_EQ(formatter, L"1.500000");
  // Parentheses for a negative number enclose the prefix but not the suffix: -2 gives (L=2)m.
  // Conversions run before formatting: %ct8[0.5] turns 10 into 5, %ct9[1] turns 4 into 1 / 4 =
  // 0.25, and %ct4 turns 288 into 288 / 144 = 2. A zero has no reciprocal and stays 0. An unknown
  // unit code returns false, but a prefix already written stays in the output.
  runCases({
      {"no format", real(1.5), L"", L"1.500000"},
      {"negation in parentheses around the prefix", real(-2), L"%lu2%pr0%nn1%ps[L=,m]", L"(L=2)m"},
      {"negation without sign", real(-2), L"%lu2%pr0%nn2", L"2"},
      {"sign kept", real(-2), L"%lu2%pr0", L"-2"},
      {"factor", real(10), L"%lu2%pr0%ct8[0.5]", L"5"},
      {"factor over", real(4), L"%lu2%pr2%ct9[1]", L"0.25"},
      {"no division by zero", real(0), L"%lu2%pr0%ct3", L"0"},
      {"feet to inches", real(2), L"%lu2%pr0%ct2", L"24"},
      {"square inches", real(288), L"%lu2%pr0%ct4", L"2"},
      {"reciprocal", real(4), L"%lu2%pr2%ct1", L"0.25"},
      {"factor without bracket", real(10), L"%lu2%pr0%ct8", L"10"},
      {"conversion 10 and above", real(10), L"%lu2%pr0%ct12", L"10"},
      {"percentage", real(12.5), L"%lu2%pr2%ps[,%]", L"12.50%"},
      {"square feet", real(144), L"%lu2%ps[, SQ. FT.]%ct8[0.006944444444444444]", L"1.0000 SQ. FT."},
      {"unit code 0", real(1), L"%lu0", L"", false},
      {"unit code 7", real(1), L"%lu7", L"", false},
      {"unit code failure keeps the prefix", real(1), L"%ps[a,b]%lu9", L"a", false},
      {"angle code 6", real(1), L"%au6", L"", false},
      {"literal text", real(2.5), L"Length: %lu2%pr1 m", L"Length: 2.5 m"},
      {"unit code without a number", real(2.5), L"%lu%pr1", L"2.5"},
      {"scale name without a drawing", real(0.5), L"%sn", L"0.500000"},
      {"general", real(0.5), L"%q", L"0.5"},
      {"general notation", real(1e20), L"%en", L"1e+20"},
      {"pattern", real(3.14159), L"%.2f", L"3.14"},
      {"exponent", real(1234.5), L"%.1E", L"1.2E+03"},
      {"integer pattern on a double", real(3.5), L"%d", L"3.5"},
      {"double pattern with lone percent", real(3.5), L"%f%", L"3.5"},
      {"comma decimal separator", real(1.5), L"%ds44%lu2%pr2", L"1,50"},
      {"bracketed thousands separator", real(1234567), L"%th[']%lu2%pr0", L"1'234'567"},
      {"zero suppression", real(1.5), L"%zs8%lu2%pr4", L"1.5"},
      {"quick format", real(1.5), L"%qf1%lu2%pr4", L"1.5"},
      {"degrees", real(kPi / 2), L"%au0%pr2", L"90.00"},
      {"angle without a number", real(kPi), L"%au%pr4", L"3.1416r"},
      {"angle parentheses", real(-kPi), L"%au0%nn1", L"(180)"},
      {"text before", real(3), L"%tf[\x00D8 ]%lu2%pr0", L"\x00D8 3"},
      {"escaped comma in the prefix", real(1), L"%pr0%lu2%ps[a\\\\,b,c]", L"a,b1c"},
  });
}

// A file name code needs its number; a bare %fn leaves the path whole. So does a path that ends in
// a slash, since it has no file name to cut out. A %tf whose bracket is never closed adds nothing.
TEST(ValueFormat, TextsAndPaths) {
  runCases({
      {"words", text(L"big red box"), L"%tc4", L"Big Red Box"},
      {"upper", text(L"abc"), L"%tc1", L"ABC"},
      {"lower", text(L"ABC"), L"%tc2", L"abc"},
      {"first", text(L"abc def"), L"%tc3", L"Abc def"},
      {"other case", text(L"abc"), L"%tc5", L"abc"},
      {"file name", text(L"/data/plans/site.dwg"), L"%fn0", L"site"},
      {"file name with extension", text(L"/data/plans/site.dwg"), L"%fn4", L"site.dwg"},
      {"path without extension", text(L"/data/plans/site.dwg"), L"%fn3", L"/data/plans/site"},
      {"whole path", text(L"/data/plans/site.dwg"), L"%fn7", L"/data/plans/site.dwg"},
      {"file name alone", text(L"/data/plans/site.dwg"), L"%fn2", L"site"},
      {"file name without number", text(L"/data/plans/site.dwg"), L"%fn", L"/data/plans/site.dwg"},
      {"directory only", text(L"/data/plans/"), L"%fn0", L"/data/plans/"},
      {"upper file name", text(L"/data/site.dwg"), L"%fn0%tc1", L"SITE"},
      {"text before", text(L"x"), L"%tf[\x00D8 ]", L"\x00D8 x"},
      {"text before without bracket", text(L"x"), L"%tf[ab", L"x"},
      {"general text", [](QVValue& v) { impl(v)->setkGeneral(L"g"), v.setFlags(0); }, L"%tc1", L"G"},
  });
}

// The number after %pt is a sum of bits, 1 for x, 2 for y and 4 for z: %pt5 shows x and z, and
// %pt4 on a 2d point leaves nothing. Literal text is repeated for each coordinate, while the
// prefix and suffix of %ps go once around the whole list. Expression text puts the list in square
// brackets, but not a single coordinate.
TEST(ValueFormat, Points) {
  runCases({
      {"literal around each coordinate", point(1.5, 2.5), L"X%lu2%pr1", L"X1.5, X2.5"},
      {"no format", point(1, 2, 3), L"", L"1.000000, 2.000000, 3.000000"},
      {"two of three", point(1, 2, 3), L"%lu2%pr1%pt5", L"1.0, 3.0"},
      {"list separator", point(1, 2, 3), L"%lu2%pr1%ls[;]", L"1.0; 2.0; 3.0"},
      {"one coordinate", point(1, 2, 3), L"%pt2%lu2%pr0", L"2"},
      {"prefix and suffix", point(1, 2, 3), L"%ps[(,)]%lu2%pr0", L"(1, 2, 3)"},
      {"no z in 2d", point(1, 2), L"%lu2%pr0%pt4", L""},
      {"other codes dropped", point(1, 2), L"%lu2%pr0%nn1%bl2%q", L"1q, 2q"},
      {"expression", point(1, 2, 3), L"%lu2", L"[1.000000000000000, 2.000000000000000, 3.000000000000000]", true,
       QVValue::kFormatForExpression},
      {"expression of one", point(1, 2, 3), L"%lu2%pt1", L"1.000000000000000", true, QVValue::kFormatForExpression},
      {"expression of a 2d point", point(1, 2), L"", L"[1.000000000000000, 2.000000000000000]", true,
       QVValue::kFormatForExpression},
      {"maximum precision", point(0.5, 0.25), L"%lu2%pr1", L"0.500000000000000, 0.250000000000000", true,
       QVValue::kFormatMaxPrecision},
  });
}

TEST(ValueFormat, DatesIdsAndTypesWithoutRule) {
  QVDbDatabase db(false, false);
  qvtest::registerObjectClasses();
  auto* object = new qvtest::TestObject;
  QVDbObjectId id;
  // The id must be valid before the table runs, because the handle row captures it by reference
  // and expects handle 0x1F as the hexadecimal text 1F.
  ASSERT_EQ(db.addAcDbObject(id, object, QVDbObjectId(), QVDbHandle(0x1F)), QVDB::eOk);
  // In a picture MM is the month and mm the minutes, and a single letter drops the leading zero. A
  // date with all bits set and a null id give empty text and succeed; an unknown type, a colour
  // and a result buffer return false.
  runCases({
      {"picture", date(sampleDate()), L"dd.MM.yyyy HH:mm", L"05.03.2024 10:20"},
      {"short picture", date(sampleDate()), L"d/M/yy", L"5/3/24"},
      {"month name", date(sampleDate()), L"MMMM d, yyyy", L"March 5, 2024"},
      {"twelve hours", date(sampleDate()), L"h:mm:ss tt", L"10:20:30 AM"},
      {"locale order", date(sampleDate()), L"%x", L"03/05/2024"},
      {"all bits set", date(-1), L"dd", L""},
      {"object handle", [&](QVValue& v) { v.set(id); }, L"", L"1F"},
      {"null id", [](QVValue& v) { v.set(QVDbObjectId()); }, L"%x", L""},
      {"unknown", [](QVValue& v) { v.setFlags(0); }, L"%d", L"", false},
      {"colour", [](QVValue& v) { v.set(QVCmColor()); }, L"", L"", false},
      {"result buffer", [](QVValue& v) { impl(v)->setkResbuf(resbuf{}), v.setFlags(0); }, L"", L"", false},
  });
  QVValue full;
  full.set(sampleDate());
  String out;
  EXPECT_TRUE(impl(full)->format(String(), out, QVValue::kFormatDefault, nullptr));
  // The expected text is built here rather than written out, because %#c depends on the locale.
  // Reading the date back through getDate also covers the way from the packed number to a time
  // stamp.
  String expected;
  QVTimeStamp stamp;
  impl(full)->getDate(stamp);
  stamp.strftime(L"%#c", expected);
  EXPECT_EQ(out, expected) << "an empty format is the long form";
  // Two empty texts would compare equal above, so this rules out a pass where both sides produced
  // nothing.
  EXPECT_FALSE(out.isEmpty());
}

// Expression text is meant to be read back as a number, so prefix, suffix, literals, precision and
// conversion factors are ignored. Sixteen digits are written: 2.5 gets 15 decimals and 10 gets 14.
// A zero right after the point does not count, so 0.05 gets one decimal more than 0.5. Angles
// still change from radians to degrees: 1 becomes 57.29577951308232, even under %au3.
TEST(ValueFormat, ExpressionText) {
  runCases({
      {"decoration dropped", real(2.5), L"x%lu2%pr2%ps[a,b]y", L"2.500000000000000", true,
       QVValue::kFormatForExpression},
      {"zeros after the point", real(0.05), L"%lu2", L"0.0500000000000000", true, QVValue::kFormatForExpression},
      {"negative", real(-2.5), L"%lu2", L"-2.500000000000000", true, QVValue::kFormatForExpression},
      {"zero", real(0), L"%lu2", L"0.000000000000000", true, QVValue::kFormatForExpression},
      {"large", real(1e7), L"%lu2", L"1.000000000000000E+07", true, QVValue::kFormatForExpression},
      {"small", real(1e-6), L"%lu2", L"1.000000000000000E-06", true, QVValue::kFormatForExpression},
      {"fractional units as decimal", real(1.5), L"%lu5", L"1.500000000000000", true,
       QVValue::kFormatForExpression},
      {"no factor", real(10), L"%lu2%ct8[0.5]", L"10.00000000000000", true, QVValue::kFormatForExpression},
      {"angle", real(1), L"%au3%ps[a,b]", L"57.29577951308232", true, QVValue::kFormatForExpression},
      {"maximum precision", real(1.0 / 3), L"%lu2%pr2", L"0.333333333333333", true, QVValue::kFormatMaxPrecision},
  });
}

// Format strings come from drawings: whatever they ask, the number is the
// only argument read and the text stays short.
TEST(ValueFormat, CraftedPatternsEndInABoundedSafeText) {
  // A null expected text means that only success and the length limit are checked.
  struct Case {
    Make make;
    const wchar_t* format;
    const wchar_t* expected;
  };
  // Width and precision are both cut to 64. For 42 that is 62 fill characters plus 2 digits; 1.5
  // gets 64 decimals, the 5 and 63 zeros; 1.500000 has 8 characters and so gets 56 blanks.
  const String wide = String(62, L' ') + L"42";
  const String zeros = String(62, L'0') + L"42";
  const String longFraction = String(L"1.5") + String(63, L'0');
  const String wideDouble = String(56, L' ') + L"1.500000";
  const String longLineweight = String(L"0.25") + String(62, L'0');
  // The rows hold pointers into the strings above, so those must stay alive and unchanged while
  // the table is used. An unusable conversion such as %n, %s or %*d is never applied; the plain
  // number is shown instead.
  const Case cases[] = {
      {integer(42), L"%999999999d", wide.c_str()},
      {integer(42), L"%.99999d", zeros.c_str()},
      {integer(42), L"%", L"42"},
      {integer(42), L"%n", L"42"},
      {integer(42), L"%s", L"42"},
      {integer(42), L"%ls", L"42"},
      {integer(42), L"%*d", L"42"},
      {integer(42), L"%lld", L"42"},
      {integer(42), L"%1$d", L"42"},
      {integer(42), L"%d%n", L"42"},
      {integer(42), L"%d%s", L"42"},
      {integer(42), L"%5-3d|", L"42   |"},
      {integer(42), L"%5..3d", L"   42"},
      {integer(42), L"%.1f%by1", L"42"},
      {real(1.5), L"%.99999f", longFraction.c_str()},
      {real(1.5), L"%999999999f", wideDouble.c_str()},
      {real(1.5), L"%", L"1.5"},
      {real(1.5), L"%n", L"1.5"},
      {real(1.5), L"%s", L"1.5"},
      {real(1.5), L"%*f", L"1.5"},
      {real(1.5), L"%Lf", L"1.5"},
      {real(1.5), L"%f%s", L"1.5"},
      {integer(25), L"%lw1%s", L"0.25"},
      {integer(25), L"%lw1%.99999f", longLineweight.c_str()},
      {integer(2048), L"%n%by2", L"2"},
      {real(1.5), L"%lu2%pr999999999", L"1.500000000000000"},
      {real(1.5), L"%au1%pr999999999", nullptr},
  };
  for (const Case& c : cases) {
    QVValue value;
    c.make(value);
    String out;
    EXPECT_TRUE(impl(value)->format(String(c.format), out, QVValue::kFormatDefault, nullptr))
        << Log::wconv(c.format);
    // The longest expected text here has 66 characters. The limit mainly guards the row without an
    // expected text, where a precision of 999999999 must not reach the output.
    EXPECT_LE(out.length(), 200u) << Log::wconv(c.format);
    if (c.expected != nullptr) {
      EXPECT_EQ(Log::wconv(out.c_str()), Log::wconv(c.expected)) << Log::wconv(c.format);
    }
  }
}

// In these literals two backslashes stand for one character. A pair becomes a single backslash. A
// lone one is dropped inside the text, so a\b gives ab, but is kept at the very start or end.
TEST(ValueFormat, BackslashesOfLinearFormats) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"abc", L"abc"},         {L"a\\\\b", L"a\\b"}, {L"a\\b", L"ab"},
      {L"\\ab\\", L"\\ab\\"},   {L"\\\\\\", L"\\\\"}, {L"", L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QVValueImpl::formatBackslashes(c.first), c.second) << Log::wconv(c.first);
}

// %lu6 and %au5 take the unit itself from the drawing, and a missing %pr takes the precision from
// it. Integers are the exception: 3 stays "3" although the drawing asks for two decimals.
TEST(ValueFormat, TheDrawingSuppliesUnitsPrecisionsAndBaseAngle) {
  QVDbDatabase db(false, false);
  QVDbDatabaseImpl* header = QVDbDatabaseImpl::getImpl(&db);
  header->setLUNITS(2);
  header->setLUPREC(2);
  header->setAUNITS(0);
  header->setAUPREC(1);
  // The base angle is in radians and is subtracted from the value: 180 - 90 gives the 90.0
  // expected below.
  header->setANGBASE(kPi / 2);
  runCases({{"drawing units", real(1.5), L"%lu6", L"1.50"},
            {"drawing precision", real(1.5), L"%lu2", L"1.50"},
            {"base angle", real(kPi), L"%au5", L"90.0"},
            {"point precision", point(1, 2), L"%lu2", L"1.00, 2.00"},
            {"integer precision stays zero", integer(3), L"%th1", L"3"}},
           &db);
  // The base angle set above still applies. Measured clockwise, the same 90 degrees become 360 -
  // 90 = 270. In architectural units the value counts inches, so 26 is 2 feet 2 inches.
  header->setANGDIR(true);
  header->setLUNITS(4);
  runCases({{"clockwise", real(kPi), L"%au5", L"270.0"},
            {"architectural drawing", real(26), L"%lu6%pr0", L"2'-2\""}},
           &db);
}

TEST(ValueFormat, ScaleNamesComeFromTheDrawingsScaleList) {
  qvtest::registerObjectClasses();
  // Another test in the same process may have registered the class already, so it is initialised
  // only when it has no descriptor yet.
  if (QVDbScale::desc() == nullptr)
    QVDbScale::rxInit();
  QVDbDatabase db(false, false);
  auto* list = new QVDbDictionary;
  QVDbObjectId listId;
  ASSERT_EQ(db.addAcDbObject(listId, list), QVDB::eOk);
  for (const auto& entry : {std::make_pair(L"A0", 1.0), std::make_pair(L"A1", 2.0), std::make_pair(L"A2", 4.0)}) {
    auto* scale = new QVDbScale;
    // The scale's name differs from its dictionary key on purpose: the result must be "1:2" and
    // not "A1". The value is compared with one over the drawing units, so 0.5 finds the scale with
    // 2 units.
    scale->setScaleName(String(L"1:") + String::to_string(static_cast<int>(entry.second)));
    scale->setDrawingUnits(entry.second);
    list->setAt(entry.first, scale);
  }
  auto* root = new QVDbDictionary;
  QVDbObjectId rootId;
  ASSERT_EQ(db.addAcDbObject(rootId, root), QVDB::eOk);
  root->setAt(L"ACAD_SCALELIST", list);
  // The scale list is reached from the database through its named objects dictionary, so the
  // hand-made root has to be installed before any %sn format runs. A number that matches no scale
  // is shown as a plain number.
  QVDbDatabaseImpl::getImpl(&db)->setNamedObjectsDictionaryId(rootId);
  runCases({{"listed", real(0.5), L"%sn", L"1:2"},
            {"within tolerance", real(0.25 + 1e-11), L"%sn", L"1:4"},
            {"not listed", real(0.3), L"%sn", L"0.300000"}},
           &db);
}

TEST(ValueFormat, CachedTextAnswersOnlyForTheStoredFormat) {
  QVValue value(1.5);
  value.setFormat(L"%lu2%pr1");
  // Formatting with the stored format fills the cache and sets its flag, on which the next two
  // checks depend.
  EXPECT_STREQ(value.format(), L"1.5");
  EXPECT_TRUE(impl(value)->flag(QVValueImpl::kTextCached));
  // A content stored behind the value's back: the cache still answers.
  impl(value)->setkDouble(2.5);
  EXPECT_STREQ(value.format(), L"1.5");
  EXPECT_EQ(value.format(L"%lu2%pr1"), L"1.5");

  // Another format is formatted anew and keeps its text as the value text,
  // which then no longer answers for the stored format.
  EXPECT_EQ(value.format(L"%lu2%pr2"), L"2.50");
  EXPECT_EQ(value.format(L"%lu2%pr3"), L"2.500");
  EXPECT_EQ(impl(value)->valueString(), L"2.500");
  EXPECT_FALSE(impl(value)->flag(QVValueImpl::kTextCached));
  // With the flag off the stored format is worked out again, and only now does the content changed
  // to 2.5 show.
  EXPECT_STREQ(value.format(), L"2.5");

  String out;
  EXPECT_TRUE(value.format(L"%lu2%pr0", out));
  // The tie 2.5 is rounded up to 3 here, unlike the printf pattern in the lineweight case, which
  // rounds a tie to the even digit.
  EXPECT_EQ(out, L"3");
  EXPECT_TRUE(value.format(L"%lu2%pr1", out));
  EXPECT_EQ(out, L"2.5");

  // A failed format keeps what it wrote and caches nothing.
  EXPECT_EQ(value.format(L"%ps[a,b]%lu9"), L"a");
  EXPECT_EQ(impl(value)->valueString(), L"a");
  value.setFormat(L"%lu9");
  EXPECT_STREQ(value.format(), L"");
  EXPECT_FALSE(impl(value)->flag(QVValueImpl::kTextCached));
}

// Formatting with an option stores its result as the value text but must not set the cache flag;
// otherwise format() could later return expression text for the stored format.
TEST(ValueFormat, OptionFormattingLeavesTheCacheFlag) {
  QVValue value(0.5);
  EXPECT_EQ(impl(value)->format(QVValue::kFormatForExpression, nullptr), L"0.500000000000000");
  EXPECT_EQ(impl(value)->valueString(), L"0.500000000000000");
  EXPECT_FALSE(impl(value)->flag(QVValueImpl::kTextCached));
  value.setFormat(L"%lu2%pr1");
  EXPECT_EQ(impl(value)->format(QVValue::kFormatDefault, nullptr), L"0.5");
  value.setFormat(L"%lu0");
  EXPECT_EQ(impl(value)->format(QVValue::kFormatDefault, nullptr), L"");

  // Declared a double without holding one.
  QVValue declared;
  declared.set(4);
  declared.reset(QVValue::kDouble);
  // The declared type chooses the double path, and the variant then refuses to hand out a double
  // it does not hold. The caller gets an exception, not an empty text.
  EXPECT_THROW(impl(declared)->format(QVValue::kFormatForExpression, nullptr), std::bad_variant_access);
}

TEST(ValueFormat, PlainTextDropsMultilineTextCodes) {
  QVValue value(L"{a\\Pb}");
  EXPECT_EQ(impl(value)->format(QVValue::kFormatPlainText, nullptr), L"a\nb") << "a paragraph is a line";
  EXPECT_EQ(impl(value)->valueString(), L"{a\\Pb}") << "the value text keeps the codes";
  EXPECT_EQ(impl(value)->format(QVValue::kFormatDefault, nullptr), L"{a\\Pb}");
  // The option is compared as a whole, not tested as a bit, so adding maximum precision turns the
  // removal of codes off.
  const auto combined = static_cast<QVValue::FormatOption>(QVValue::kFormatPlainText | QVValue::kFormatMaxPrecision);
  EXPECT_EQ(impl(value)->format(combined, nullptr), L"{a\\Pb}") << "only the option alone";
  QVValue plain(L"no codes here");
  EXPECT_EQ(impl(plain)->format(QVValue::kFormatPlainText, nullptr), L"no codes here");
  // Height and colour codes vanish, and the stacked fraction becomes 1/2. A space is put between
  // it and the digit before it, as 11/2 would be another number.
  QVValue stacked(L"\\H2;{\\C1;1\\S1/2;}");
  EXPECT_EQ(impl(stacked)->format(QVValue::kFormatPlainText, nullptr), L"1 1/2");
}

}  // namespace
