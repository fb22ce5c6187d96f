/*
 * Pins down the text that the public conversion functions give for a double, and the value and end
 * position they give for a text. Most tests are tables whose rows run through one loop: toStr
 * calls the buffer form for the output side, and QVStrToD is called directly for the input side.
 * Other tests cover cut buffers, the string-returning forms, the error for an unknown format
 * letter and the influence of the C locale. That last test changes process-wide state and has to
 * put it back.
 */
#include <QV/Db/FltCvt.h>

#include "QvLogCapture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The buffer is filled with '#' so that bytes the call leaves unwritten can't pass for a
// terminator, as zeros would. Its 4096 bytes hold the longest text asked for here: -1e308 with 600
// decimals takes 911 characters.
std::string toStr(double value, char format, int precision, int style) {
  std::vector<char> buffer(4096, '#');
  QVDoubleToStr(buffer.data(), buffer.size(), value, format, precision, style);
  return buffer.data();
}

// One expected output. precision counts decimals for 'f' and 'e' but significant digits for 'g';
// style changes what becomes of trailing zeros in general notation, where 0 drops them, 1 keeps
// them and 2 keeps at least one decimal.
struct FormatCase {
  double value;
  char format;
  int precision;
  int style;
  const char* text;
};

TEST(DoubleToStr, EdgeCases) {
  // Exact ties go to the even digit, so 12.5 gives 12 while 13.5 gives 14. In fixed notation the
  // digits are the shortest ones that identify the double, filled up with zeros: 1/3 shows sixteen
  // threes and then 0000, not its binary expansion. The sign stays even when rounding leaves
  // nothing but zeros, as in -0.00.
  const FormatCase cases[] = {
      {12.5, 'f', 2, 0, "12.50"},
      {12.5, 'f', 0, 0, "12"},
      {13.5, 'f', 0, 0, "14"},
      {0.1, 'f', 20, 0, "0.10000000000000000000"},
      {1.0 / 3.0, 'f', 20, 0, "0.33333333333333330000"},
      {-0.001, 'f', 2, 0, "-0.00"},
      {0.006, 'f', 2, 0, "0.01"},
      {1e22, 'f', 1, 0, "10000000000000000000000.0"},
      {12.5, 'G', 7, 0, "12.5"},
      {12.5, 'G', 7, 1, "12.50000"},
      {12.0, 'G', 7, 2, "12.0"},
      {12345678.0, 'G', 7, 0, "1.234568E+07"},
      {0.0001, 'g', 7, 0, "0.0001"},
      {0.00001, 'g', 7, 0, "1e-05"},
      {0.00001, 'g', 7, 2, "1.0e-05"},
      {0.0, 'G', 16, 1, "0.000000000000000"},
      {0.0, 'G', 16, 0, "0"},
      {1e100, 'G', 16, 0, "1E+100"},
      {12.5, 'E', 3, 0, "1.250E+01"},
      {-kInf, 'f', 2, 0, "-Infinity"},
      {-kInf, 'g', 7, 0, "-Infinity"},
      {kNaN, 'G', 6, 0, "NaN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toStr(c.value, c.format, c.precision, c.style), c.text)
        << c.value << " '" << c.format << "' " << c.precision << " style " << c.style;
    const AnsiString ansi = QVDoubleToStr(c.value, c.format, c.precision, c.style);
    EXPECT_STREQ(ansi.c_str(), c.text);
    EXPECT_EQ(ansi.codepage(), 46);
    const std::string text(c.text);
    // The expected text is widened character by character, which works because the rows hold plain
    // ASCII.
    EXPECT_EQ(std::wstring(QVDoubleToWStr(c.value, c.format, c.precision, c.style).c_str()),
              std::wstring(text.begin(), text.end()));
  }
}

TEST(DoubleToStr, FixedNotation) {
  // Rounding looks at the exact value of the double, not at the decimal in the source. The sum 0.1
  // + 0.2 has 17 decimals in its shortest form, so precision 17 shows the final 4 and precision 16
  // rounds it away. A carry may lengthen the integer part, as when 9.996 becomes 10.00.
  const FormatCase cases[] = {
      {2.675, 'f', 2, 0, "2.67"},  // the double lies below 2.675
      {0.125, 'f', 2, 0, "0.12"},  // exact tie: to even
      {0.375, 'f', 2, 0, "0.38"},
      {0.5, 'f', 0, 0, "0"},
      {1.5, 'f', 0, 0, "2"},
      {2.5, 'f', 0, 0, "2"},
      {0.005, 'f', 2, 0, "0.01"},  // the double lies above 0.005
      {0.0049, 'f', 2, 0, "0.00"},
      {-0.0, 'f', 3, 0, "-0.000"},
      {0.0, 'f', 0, 0, "0"},
      {9.996, 'f', 2, 0, "10.00"},
      {99.5, 'f', 0, 0, "100"},
      {123456789.0, 'f', -3, 0, "123456789"},  // negative precision counts as 0
      {1e17, 'f', 0, 0, "100000000000000000"},
      {123456789012345678901234567890.0, 'f', 2, 0, "123456789012345680000000000000.00"},
      {kInf, 'f', 2, 0, "Infinity"},
      {-kNaN, 'f', 2, 0, "-NaN"},
      {0.1 + 0.2, 'f', 17, 0, "0.30000000000000004"},
      {0.1 + 0.2, 'f', 16, 0, "0.3000000000000000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(toStr(c.value, c.format, c.precision, c.style), c.text) << c.value << " precision " << c.precision;
  // The smallest subnormal: its one shortest digit, then zeros.
  EXPECT_EQ(toStr(5e-324, 'f', 330, 0), "0." + std::string(323, '0') + "5" + std::string(6, '0'));
  // The 5 would stand in decimal place 324. The exact value, about 4.94e-324, is less than half a
  // unit of place 323, so one decimal fewer leaves zeros.
  EXPECT_EQ(toStr(5e-324, 'f', 323, 0), "0." + std::string(323, '0'));
  EXPECT_EQ(toStr(5e-324, 'f', 324, 0), "0." + std::string(323, '0') + "5");
}

TEST(DoubleToStr, GeneralNotationStyles) {
  // The exponent form is taken when the exponent after rounding is below -4 or not below the
  // precision: 1234567 stays fixed with 7 digits, 9999999.5 rounds to 1E+07. Unlike fixed
  // notation, this one rounds the exact value even past the shortest digits, so 0.1 with 17 digits
  // ends in 01 and 5e-324 with 16 starts 4.94.
  const FormatCase cases[] = {
      {12.0, 'G', 2, 1, "12."},
      {12.0, 'G', 2, 0, "12"},
      {12.0, 'G', 2, 2, "12.0"},
      {1e20, 'G', 7, 2, "1.0E+20"},
      {1e20, 'G', 7, 0, "1E+20"},
      {1e20, 'G', 7, 1, "1.000000E+20"},
      {0.0, 'G', 7, 2, "0.0"},
      {0.0, 'g', 1, 1, "0."},
      {1234567.0, 'G', 7, 0, "1234567"},
      {1234567.0, 'G', 7, 2, "1234567.0"},
      {9999999.5, 'G', 7, 0, "1E+07"},  // rounding carries into the exponent form
      {0.00012345, 'g', 3, 0, "0.000123"},
      {0.00012345, 'g', 3, 1, "0.000123"},
      {0.0001, 'g', 3, 1, "0.000100"},
      {0.001, 'G', 7, 1, "0.001000000"},
      {1.5e-5, 'g', 7, 1, "1.500000e-05"},
      {-1.5e-300, 'G', 7, 0, "-1.5E-300"},
      {1.7976931348623157e308, 'G', 16, 0, "1.797693134862316E+308"},
      {5e-324, 'G', 16, 0, "4.940656458412465E-324"},
      {123.456, 'G', 16, 0, "123.456"},
      {123.456, 'G', 16, 1, "123.4560000000000"},
      {0.1, 'G', 16, 0, "0.1"},
      {0.1, 'G', 17, 0, "0.10000000000000001"},
      {kNaN, 'G', 6, 1, "NaN"},
      {kInf, 'G', 6, 2, "Infinity"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(toStr(c.value, c.format, c.precision, c.style), c.text)
        << c.value << " precision " << c.precision << " style " << c.style;
}

TEST(DoubleToStr, FltToGWritesGeneralNotation) {
  // QVFltToG takes no buffer size, so the caller has to provide the room; 1.234568E+07 needs 13
  // bytes with its terminator.
  char buffer[32];
  QVFltToG(buffer, 12345678.0, 7, 'E', 0);
  EXPECT_STREQ(buffer, "1.234568E+07");
  QVFltToG(buffer, 12.5, 7, 'e', 1);
  EXPECT_STREQ(buffer, "12.50000");
  QVFltToG(buffer, 2.5, 0, 'e', 0);  // a precision below 1 counts as 1
  EXPECT_STREQ(buffer, "2");
}

TEST(DoubleToStr, ExponentFormatsUseTheCLibrary) {
  // Style has no effect here: 1e300 with precision 0 and style 1 shows no bare point.
  const FormatCase cases[] = {
      {12.5, 'e', 3, 0, "1.250e+01"},
      {-0.00012, 'E', 1, 0, "-1.2E-04"},
      {1e300, 'e', 0, 1, "1e+300"},
      {12.5, 'e', -2, 0, "1e+01"},  // negative precision counts as 0
  };
  for (const auto& c : cases)
    EXPECT_EQ(toStr(c.value, c.format, c.precision, c.style), c.text);
}

TEST(DoubleToStr, BufferIsCutAndTerminated) {
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  // The size includes the terminator, so 5 leaves four characters, cut off without rounding. Byte
  // 5 is the first one outside and must keep its '#'.
  QVDoubleToStr(buffer, 5, 12345.678, 'f', 3, 0);
  EXPECT_STREQ(buffer, "1234");
  EXPECT_EQ(buffer[5], '#');

  QVDoubleToStr(buffer, 4, 12345678.0, 'G', 7, 0);
  EXPECT_STREQ(buffer, "1.2");
  QVDoubleToStr(buffer, 4, 12345678.0, 'E', 3, 0);
  EXPECT_STREQ(buffer, "1.2");

  // The earlier calls overwrote the fill, so it is renewed before checking that size 0 writes
  // nothing, not even a terminator.
  std::memset(buffer, '#', sizeof buffer);
  QVDoubleToStr(buffer, 0, 1.0, 'f', 2, 0);
  QVDoubleToStr(buffer, 0, 1.0, 'E', 2, 0);
  QVDoubleToStr(buffer, 0, 1.0, 'g', 2, 0);
  EXPECT_EQ(buffer[0], '#');
  QVDoubleToStr(buffer, 1, 1.0, 'f', 2, 0);
  EXPECT_EQ(buffer[0], '\0');
}

TEST(DoubleToStr, StringFormsHoldTheWholeText) {
  // The shortest digits of 1e308 are a single 1, so 308 zeros follow it before the point.
  const std::string fixed = "-1" + std::string(308, '0') + "." + std::string(1000, '0');
  const AnsiString ansi = QVDoubleToStr(-1e308, 'f', 1000, 0);
  EXPECT_EQ(ansi.length(), fixed.size());
  EXPECT_EQ(std::string(ansi.c_str()), fixed);
  EXPECT_EQ(std::wstring(QVDoubleToWStr(-1e308, 'f', 1000, 0).c_str()), std::wstring(fixed.begin(), fixed.end()));

  char expected[2048];
  // Beyond the shortest digits the exact expansion of 0.1 has to appear, so the expected text
  // comes from snprintf instead of a literal.
  std::snprintf(expected, sizeof expected, "%.900E", 0.1);
  EXPECT_EQ(std::string(QVDoubleToStr(0.1, 'E', 900, 0).c_str()), expected);
  std::snprintf(expected, sizeof expected, "%#.700G", 0.1);
  EXPECT_EQ(std::string(QVDoubleToStr(0.1, 'G', 700, 1).c_str()), expected);
  EXPECT_THROW(QVDoubleToStr(1.0, 'd', 2, 0), std::logic_error);
  EXPECT_THROW(QVDoubleToWStr(1.0, 'F', 2, 0), std::logic_error);
}

TEST(DoubleToStr, LongFixedTextIsWhole) {
  const std::string text = toStr(1.7976931348623157e308, 'f', 2, 0);
  // The largest double has 309 integer digits; the point and two decimals make up the other 3.
  ASSERT_EQ(text.size(), 309u + 3u);
  EXPECT_EQ(text.substr(0, 17), "17976931348623157");
  EXPECT_EQ(text.substr(17), std::string(309 - 17, '0') + ".00");
  EXPECT_EQ(toStr(-1e308, 'f', 600, 0), "-1" + std::string(308, '0') + "." + std::string(600, '0'));
}

TEST(DoubleToStr, UnsupportedFormatIsAnInternalError) {
  // Lines logged by earlier tests are dropped, so the search at the end finds what this call
  // wrote.
  qvtest::clearLoggedLines();
  // The text in the buffer shows whether the format is rejected before anything is written.
  char buffer[16] = "untouched";
  try {
    QVDoubleToStr(buffer, sizeof buffer, 1.5, 'x', 2, 0);
    ADD_FAILURE() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("A fatal error occured in"), std::string::npos) << e.what();
  }
  EXPECT_STREQ(buffer, "untouched");
  bool found = false;
  // The exception carries a general message, while the function name and the offending letter go
  // to the log.
  for (const std::string& line : qvtest::loggedLines())
    found = found || line.find("QVDoubleToStr: unsupported format 'x'") != std::string::npos;
  EXPECT_TRUE(found);
}

// consumed counts from the start of the text, leading blanks included, and is 0 when no number was
// found, even after blanks or a sign.
struct ParseCase {
  const char* text;
  double value;
  int consumed;
};

TEST(StrToD, EdgeCases) {
  // An exponent without digits is given back: 1e+ consumes one character. Overflow and underflow
  // still consume the whole number, and exponents too long for an int have to end in infinity or
  // zero instead of wrapping.
  const ParseCase cases[] = {
      {"  -.5e3x", -500.0, 7},
      {"1e+", 1.0, 1},
      {"+", 0.0, 0},
      {".", 0.0, 0},
      {"inf", 0.0, 0},
      {"0x1A", 0.0, 1},
      {"1e400", kInf, 5},
      {"-1e-400", -0.0, 7},
      {"", 0.0, 0},
      {"   ", 0.0, 0},
      {"-", 0.0, 0},
      {"- 5", 0.0, 0},
      {"nan", 0.0, 0},
      {"5.", 5.0, 2},
      {".5", 0.5, 2},
      {"\t\n\v\f\r 42", 42.0, 8},
      {"1e", 1.0, 1},
      {"1E-", 1.0, 1},
      {"1e+5", 1e5, 4},
      {"1.e2", 100.0, 4},
      {"00012.50", 12.5, 8},
      {"1,5", 1.0, 1},
      {"-0", -0.0, 2},
      {"1e0000000000000000000000003", 1000.0, 27},
      {"1e999999999", kInf, 11},
      {"1e-999999999", 0.0, 12},
      {"1e123456789012345678901234567890", kInf, 32},
      {"0e999999", 0.0, 8},
      {"-1e310", -kInf, 6},
      {"1.7976931348623157e308", 1.7976931348623157e308, 22},
      {"4.9406564584124654e-324", 5e-324, 23},
      {"2.4703282292062328e-324", 5e-324, 23},
      {"2.4703282292062327e-324", 0.0, 23},
      {"2.2250738585072011e-308", 2.2250738585072009e-308, 23},
      {"9007199254740993", 9007199254740992.0, 16},  // tie: to even
      {"9007199254740995", 9007199254740996.0, 16},
      {"123456789012345678901234567890", 123456789012345678901234567890.0, 30},
  };
  for (const auto& c : cases) {
    char* end = nullptr;
    const double v = QVStrToD(c.text, &end);
    EXPECT_EQ(end - c.text, c.consumed) << c.text;
    // Zero compares equal to minus zero, so the sign bits are compared separately.
    if (std::isnan(c.value) || c.value != v || std::signbit(c.value) != std::signbit(v))
      ADD_FAILURE() << c.text << ": " << v << " expected " << c.value;
  }
}

TEST(StrToD, NullEndAndWideText) {
  EXPECT_EQ(QVStrToD("2.5"), 2.5);
  wchar_t* end = nullptr;
  const wchar_t* text = L"  -.5e3x";
  EXPECT_EQ(QVStrToD(text, &end), -500.0);
  EXPECT_EQ(end - text, 7);
  const wchar_t* notNumber = L"\u0663";  // a digit, but not an ASCII one
  EXPECT_EQ(QVStrToD(notNumber, &end), 0.0);
  // When there is no number, end points back at the start of the text.
  EXPECT_EQ(end, notNumber);
  EXPECT_EQ(QVStrToD(L"0.1000000000000000055511151231257827021181583404541015625"), 0.1);
}

// Fixed and general notation and the reading of numbers keep "." under a
// locale whose decimal point is ","; only the C library's exponent notation
// follows the locale.
TEST(FltCvt, OnlyTheExponentFormatsFollowTheLocale) {
  // The name is copied into a string because the next setlocale call may overwrite the storage
  // behind the returned pointer.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
  EXPECT_EQ(toStr(12.5, 'f', 2, 0), "12.50");
  EXPECT_EQ(toStr(12.5, 'G', 7, 1), "12.50000");
  EXPECT_EQ(toStr(0.00001, 'g', 7, 2), "1.0e-05");
  EXPECT_EQ(toStr(12.5, 'E', 3, 0), "1,250E+01");
  EXPECT_EQ(QVStrToD("3.25"), 3.25);
  char* end = nullptr;
  const char* text = "3,25";
  // The comma ends the number even though the active locale uses it as the decimal point.
  EXPECT_EQ(QVStrToD(text, &end), 3.0);
  EXPECT_EQ(end - text, 1);
  // The locale belongs to the whole process, so later tests depend on this line. The checks above
  // use EXPECT, which carries on after a failure and so lets control get here.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
