// The conversion core against the C library as an independent oracle: glibc's
// printf and strtod are exact in round-to-nearest.
#include "fltcvt/GdImpl.h"

#include "support/DoubleSamples.h"

#include <QV/Db/FltCvt.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Digits {
  std::string digits;
  int decpt = 0;
  int sign = 0;
  bool operator==(const Digits& o) const { return digits == o.digits && decpt == o.decpt && sign == o.sign; }
};

// Lets a failed comparison print readable digits; GoogleTest finds it because it stands in the
// same namespace as Digits.
std::ostream& operator<<(std::ostream& os, const Digits& d) {
  return os << (d.sign ? "-" : "") << "\"" << d.digits << "\" decpt " << d.decpt;
}

// Runs the core once and turns its results into a Digits. The characters are copied out while
// buffer is still alive, since s may point into it.
Digits ours(double x, int mode, int ndigits) {
  QVGdtoaBuffer buffer;
  Digits d;
  char* end = nullptr;
  const char* s = QVGdImpl::dtoa(buffer, x, mode, ndigits, &d.decpt, &d.sign, &end);
  d.digits.assign(s, static_cast<const char*>(end));
  // end has to point at the terminator, so the length taken from it must agree with strlen.
  EXPECT_EQ(std::strlen(s), d.digits.size());
  return d;
}

std::string stripTrailingZeros(std::string s) {
  // The core leaves out trailing zeros while printf writes as many digits as it was asked for, so
  // the reference has to be trimmed before comparing. A string of nothing but zeros becomes empty.
  while (!s.empty() && s.back() == '0')
    s.pop_back();
  return s;
}

// ndigits significant digits by the C library.
Digits cSignificant(double x, int ndigits) {
  std::vector<char> text(ndigits + 32);
  // The %e form puts one digit before the point, hence ndigits - 1 after it; ndigits must be at
  // least 1. The sign is taken from the sign bit below instead of the text, so minus zero is
  // covered too.
  std::snprintf(text.data(), text.size(), "%.*e", ndigits - 1, std::fabs(x));
  Digits d;
  d.sign = std::signbit(x);
  const char* p = text.data();
  for (; *p != 'e'; ++p) {
    if (*p != '.')
      d.digits.push_back(*p);
  }
  // printf counts the exponent for d.ddd, decpt counts it for 0.ddd, hence the + 1: 12.5 prints as
  // 1.25e+01 and gives decpt 2.
  d.decpt = std::atoi(p + 1) + 1;
  d.digits = stripTrailingZeros(d.digits);
  return d;
}

// ndigits digits after the point by the C library; nothing but zeros gives the
// empty string with decpt -ndigits.
Digits cFixed(double x, int ndigits) {
  // A double has up to 309 integer digits, so 400 extra bytes also cover the point and the
  // terminator.
  std::vector<char> text(ndigits + 400);
  std::snprintf(text.data(), text.size(), "%.*f", ndigits, std::fabs(x));
  Digits d;
  d.sign = std::signbit(x);
  std::string all;
  int integerDigits = 0;
  bool point = false;
  for (const char* p = text.data(); *p; ++p) {
    if (*p == '.') {
      point = true;
      continue;
    }
    all.push_back(*p);
    if (!point)
      ++integerDigits;
  }
  // Zeros at the front are not significant, and each one skipped moves the point down by one.
  // 0.0625 with four places collects 00625 with one integer digit; two zeros go, leaving 625 and
  // decpt 1 - 2 = -1.
  size_t lead = 0;
  while (lead < all.size() && all[lead] == '0')
    ++lead;
  if (lead == all.size()) {
    d.decpt = -ndigits;
    return d;
  }
  d.digits = stripTrailingZeros(all.substr(lead));
  d.decpt = integerDigits - static_cast<int>(lead);
  return d;
}

double readBack(const std::string& digits, int decpt) {
  // The leading "0." matches the meaning of decpt, so no adjustment is needed. strtod does the
  // reading to keep this check independent of QVStrToD.
  const std::string text = "0." + digits + "e" + std::to_string(decpt);
  return std::strtod(text.c_str(), nullptr);
}

// The digit string one unit of its last place above or below, same length
// (a carry out of the top gives "1" and moves the point).
Digits neighbour(Digits d, int step) {
  std::string& s = d.digits;
  int i = static_cast<int>(s.size()) - 1;
  if (step > 0) {
    // Nines turn to zeros until a digit can take the carry: 199 becomes 200. When all are nines,
    // 999 becomes 000, then 1000 and, with the last zero cut, 100 with decpt one higher.
    while (i >= 0 && s[i] == '9')
      s[i--] = '0';
    if (i < 0) {
      s.insert(s.begin(), '1');
      s.pop_back();
      ++d.decpt;
    } else {
      ++s[i];
    }
  } else {
    // The borrow runs the same way, 200 to 199. From 100 it gives 099, whose value is still one
    // unit less, because a leading zero doesn't matter to readBack.
    while (i >= 0 && s[i] == '0')
      s[i--] = '9';
    if (i >= 0)
      --s[i];
  }
  return d;
}

const std::vector<double>& samples() {
  // Built on first use and then shared. The tests walk it with different starts and strides, so
  // they cover different parts of one fixed set.
  static const std::vector<double> values = qvtest::sampleDoubles(24000, 20240611);
  return values;
}

TEST(Dtoa, ShortestDigitsReadBackAndNoShorterOneDoes) {
  for (double x : samples()) {
    const Digits d = ours(x, 0, 0);
    ASSERT_FALSE(d.digits.empty());
    // Seventeen significant digits are enough to tell any two doubles apart, so a longer result
    // can't be the shortest.
    ASSERT_LE(d.digits.size(), 17u) << x;
    EXPECT_NE(d.digits.back(), '0') << x;
    EXPECT_EQ(d.sign, std::signbit(x) ? 1 : 0);
    const double ax = std::fabs(x);
    EXPECT_EQ(readBack(d.digits, d.decpt), ax) << d;

    const int n = static_cast<int>(d.digits.size());
    // The nearest string of that length wins whenever it reads back; a tie
    // between two goes to the even digit, as the C library rounds.
    const Digits nearest = cSignificant(x, n);
    // The nearest string of n digits may fail to read back at a power of two, where the gap to the
    // double below is half the gap above. Another string of the same length can then be the right
    // answer, so the comparison is skipped.
    if (readBack(nearest.digits, nearest.decpt) == ax) {
      EXPECT_EQ(d.digits, nearest.digits) << x << " decpt " << d.decpt;
    }
    if (n > 1) {
      Digits shorter = cSignificant(x, n - 1);
      // cSignificant trimmed trailing zeros, but a step must change digit n - 1. Padding restores
      // that place: "1" with three digits becomes "100", whose neighbours are "099" and "101".
      shorter.digits.resize(n - 1, '0');
      // The doubles' rounding interval is unbroken and holds x, so if a shorter string read back
      // as x, the closest one on its side of x would too. The nearest string and its two
      // neighbours include the closest on either side.
      for (int step = -1; step <= 1; ++step) {
        const Digits c = step ? neighbour(shorter, step) : shorter;
        EXPECT_NE(readBack(c.digits, c.decpt), ax) << x << ": " << c << " is shorter than " << d;
      }
    }
  }
}

TEST(Dtoa, SpecialValues) {
  const struct {
    double value;
    const char* digits;
    int decpt;
    int sign;
  } cases[] = {
      {0.0, "0", 1, 0},
      {-0.0, "0", 1, 1},
      {HUGE_VAL, "Infinity", 9999, 0},
      {-HUGE_VAL, "Infinity", 9999, 1},
      {std::nan(""), "NaN", 9999, 0},
      {-std::nan(""), "NaN", 9999, 1},
  };
  // Zero, infinity and NaN come out alike in each mode, and the digit count of 5 doesn't shorten
  // "Infinity" or pad "0". A decpt of 9999 marks the results that are not digits.
  for (int mode = 0; mode <= 9; ++mode) {
    for (const auto& c : cases) {
      const Digits d = ours(c.value, mode, 5);
      EXPECT_EQ(d.digits, c.digits) << mode;
      EXPECT_EQ(d.decpt, c.decpt) << mode;
      EXPECT_EQ(d.sign, c.sign) << mode;
    }
  }
}

TEST(Dtoa, ModeOneIgnoresTheEvenBoundary) {
  // 1e23 lies exactly halfway between two doubles and reads back as the even
  // one, which is the double nearest to it.
  EXPECT_EQ(ours(1e23, 0, 0), (Digits{"1", 24, 0}));
  // Mode 1 doesn't accept a decimal that lies exactly on the boundary between two doubles, so it
  // has to spell out sixteen digits where mode 0 stops at one.
  EXPECT_EQ(ours(1e23, 1, 0), (Digits{"9999999999999999", 23, 0}));
  EXPECT_EQ(ours(0.1, 1, 0), (Digits{"1", 0, 0}));
  // Unknown modes count as 0.
  EXPECT_EQ(ours(1e23, 10, 3), (Digits{"1", 24, 0}));
  EXPECT_EQ(ours(1e23, -1, 3), (Digits{"1", 24, 0}));
  // The digits of mode 1 may be longer than the shortest, but they still have to read back as the
  // same double.
  for (size_t i = 0; i < samples().size(); i += 7) {
    const double x = samples()[i];
    const Digits d = ours(x, 1, 0);
    EXPECT_EQ(readBack(d.digits, d.decpt), std::fabs(x)) << d;
  }
}

TEST(Dtoa, SignificantDigitsMatchTheCLibrary) {
  // The counts crowd around 15 to 17, where the digits of a double stop being determined by a
  // short decimal, and go on to 100 to reach into the exact expansion.
  const int precisions[] = {1, 2, 3, 5, 6, 7, 9, 10, 13, 14, 15, 16, 17, 18, 20, 25, 40, 100};
  for (size_t i = 0; i < samples().size(); i += 5) {
    const double x = samples()[i];
    for (int p : precisions) {
      const Digits expected = cSignificant(x, p);
      // Modes 2 and 6 ask for the same digits, 6 without the shortcuts, so both are held to the
      // same reference.
      ASSERT_EQ(ours(x, 2, p), expected) << x << " ndigits " << p;
      ASSERT_EQ(ours(x, 6, p), expected) << x << " ndigits " << p;
    }
  }
  // Every digit of exact expansions, which outgrow the inline digit store.
  for (double x : {DBL_TRUE_MIN, DBL_MIN, std::nextafter(DBL_MIN, 0.0), DBL_MAX, 0.1, 1.0 / 3.0}) {
    // The exact expansion of a double has at most 767 significant digits, so 800 shows the whole
    // of it. Asking for 100000 then has to give the same digits, not a tail of zeros.
    EXPECT_EQ(ours(x, 2, 800), cSignificant(x, 800)) << x;
    EXPECT_EQ(ours(x, 2, 100000), cSignificant(x, 800)) << x;
  }
  EXPECT_EQ(ours(12.5, 2, 0), (Digits{"1", 2, 0}));  // ndigits below 1 counts as 1
}

TEST(Dtoa, FixedDigitsMatchTheCLibrary) {
  const int precisions[] = {0, 1, 2, 3, 4, 6, 8, 10, 12, 14, 15, 16, 17, 19, 20, 25, 30};
  // Starting at 1 with a stride of 5 picks samples that the significant-digit test, which starts
  // at 0, doesn't use.
  for (size_t i = 1; i < samples().size(); i += 5) {
    const double x = samples()[i];
    for (int p : precisions) {
      const Digits expected = cFixed(x, p);
      ASSERT_EQ(ours(x, 3, p), expected) << x << " ndigits " << p;
      ASSERT_EQ(ours(x, 7, p), expected) << x << " ndigits " << p;
    }
  }
  for (double x : {DBL_TRUE_MIN, 3 * DBL_TRUE_MIN, DBL_MIN, 1e-300}) {
    // The places around 323 decide whether the smallest subnormal rounds to nothing or to one
    // digit. At 1074 places its expansion is complete, and 1100 must add nothing.
    for (int p : {320, 323, 324, 330, 1074, 1100})
      EXPECT_EQ(ours(x, 3, p), cFixed(x, p)) << x << " ndigits " << p;
  }
}

TEST(Dtoa, FixedDigitsBeforeThePoint) {
  // A negative ndigits rounds to tens, hundreds, ...
  EXPECT_EQ(ours(1250.0, 3, -2), (Digits{"12", 4, 0}));  // tie to even
  // 13.5 hundreds is a tie and goes to the even 14, while the 12.5 hundreds above go down to 12.
  EXPECT_EQ(ours(1350.0, 3, -2), (Digits{"14", 4, 0}));
  EXPECT_EQ(ours(1234.5678, 3, -1), (Digits{"123", 4, 0}));
  // A value that rounds to nothing gives no digits and decpt -ndigits, here 4, the same convention
  // as in cFixed.
  EXPECT_EQ(ours(4999.0, 3, -4), (Digits{"", 4, 0}));
  // Just above half of 10^4 the result is one unit of that place: "1" with decpt 5 stands for
  // 10000.
  EXPECT_EQ(ours(5001.0, 3, -4), (Digits{"1", 5, 0}));
  // The exact half goes to the even neighbour, which is zero, so no digit is left.
  EXPECT_EQ(ours(5000.0, 3, -4), (Digits{"", 4, 0}));
  EXPECT_EQ(ours(5000.0, 7, -4), (Digits{"", 4, 0}));
  EXPECT_EQ(ours(99.0, 3, -5), (Digits{"", 5, 0}));
  // Below half a unit of the last place: nothing; above: "1" there.
  EXPECT_EQ(ours(0.004, 3, 2), (Digits{"", -2, 0}));
  EXPECT_EQ(ours(0.006, 3, 2), (Digits{"1", -1, 0}));
  EXPECT_EQ(ours(0.0625, 3, 1), (Digits{"1", 0, 0}));
  EXPECT_EQ(ours(0.05, 3, 1), (Digits{"1", 0, 0}));  // the double lies above 0.05
  EXPECT_EQ(ours(0.5, 3, 0), (Digits{"", 0, 0}));
  EXPECT_EQ(ours(-0.75, 3, 0), (Digits{"1", 1, 1}));
  // printf can't round before the point, so for negative counts the mode without shortcuts serves
  // as the reference.
  for (size_t i = 2; i < samples().size(); i += 11) {
    const double x = samples()[i];
    for (int p : {-1, -2, -5, -17, -300})
      EXPECT_EQ(ours(x, 3, p), ours(x, 7, p)) << x << " ndigits " << p;
  }
}

// Modes 4 and 5: the shortest digits when they are no longer than the limit,
// else the correctly rounded ones.
TEST(Dtoa, LimitedShortestDigits) {
  const int precisions[] = {0, 1, 2, 3, 5, 7, 10, 14, 15, 16, 17, 20, 25};
  for (size_t i = 3; i < samples().size(); i += 5) {
    const double x = samples()[i];
    const Digits shortest = ours(x, 0, 0);
    const int n = static_cast<int>(shortest.digits.size());
    for (int p : precisions) {
      // Zero significant digits can't be asked of cSignificant, whose precision would become -1,
      // so p = 0 is checked for the fixed modes alone.
      if (p > 0) {
        const Digits expected = n <= p ? shortest : cSignificant(x, p);
        ASSERT_EQ(ours(x, 4, p), expected) << x << " ndigits " << p;
        ASSERT_EQ(ours(x, 8, p), expected) << x << " ndigits " << p;
      }
      // n - decpt is the number of decimals the shortest form needs: 12.5 has 3 - 2 = 1, while
      // 1e22 has 1 - 23 = -22 and fits under every limit tried here.
      const Digits expected = n - shortest.decpt <= p ? shortest : cFixed(x, p);
      ASSERT_EQ(ours(x, 5, p), expected) << x << " ndigits " << p;
      ASSERT_EQ(ours(x, 9, p), expected) << x << " ndigits " << p;
    }
  }
}

// The shortcut modes give the digits of the modes without shortcuts, over
// the samples and over the magnitudes drawings hold (where the digit loop
// runs on machine words), both ends of that range included.
TEST(Dtoa, ShortcutModesGiveTheExactDigits) {
  std::vector<double> values = samples();
  std::mt19937_64 rng(29);
  std::uniform_real_distribution<double> exponent(-30.0, 30.0);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  for (int i = 0; i < 20000; ++i) {
    // The exponent is drawn evenly and rounded down to -30 to 29, so each power of ten gets about
    // the same share instead of the large values crowding out the small ones.
    const double x = mantissa(rng) * std::pow(10.0, std::floor(exponent(rng)));
    values.push_back(i % 2 ? -x : x);
    // The double next to x has nearly the same digits but a different shortest form, which tries
    // the last-digit decisions once more.
    values.push_back(std::nextafter(x, 0.0));
  }
  // The two values ending in .5 lie close below 2^50 + 1 and 2^52, so rounding them to whole
  // numbers is an exact tie with nearly the full width of the mantissa in use.
  for (double x : {2152.5178188746904, 0.1, 1e-30, 1e30, 1125899906842624.5, 4503599627370495.5, 1.0 / 3})
    values.push_back(x);
  const int precisions[] = {1, 3, 6, 12, 15, 16, 17, 20, 32};
  for (double x : values) {
    // No double needs 400 decimals for its shortest digits, so this limit doesn't bind and mode 9
    // must give what mode 0 gives.
    ASSERT_EQ(ours(x, 0, 0), ours(x, 9, 400)) << x;
    for (int p : precisions) {
      // Adding 4 to a mode from 2 to 5 selects the same rounding without the shortcuts.
      for (int mode = 2; mode <= 5; ++mode)
        ASSERT_EQ(ours(x, mode, p), ours(x, mode + 4, p)) << x << " mode " << mode << " ndigits " << p;
    }
  }
}

// --- entry points against the C library's %g and %f

std::string ourText(double x, char format, int precision, int style) {
  char buffer[2048];
  QVDoubleToStr(buffer, sizeof buffer, x, format, precision, style);
  return buffer;
}

std::string cText(const char* pattern, int precision, double x) {
  char buffer[2048];
  // pattern has to take an int for the precision and then a double, as "%.*G" does; another order
  // would make snprintf read the wrong arguments.
  std::snprintf(buffer, sizeof buffer, pattern, precision, x);
  return buffer;
}

// Style 2: the point and one zero where style 0 has no fraction.
std::string withFractionDigit(std::string s, char letter) {
  // The insertion goes at the end of the mantissa, not of the text: 1E+20 becomes 1.0E+20 and 12
  // becomes 12.0. A mantissa that already has a point stays as it is.
  const size_t e = s.find(letter);
  const size_t mantissaEnd = e == std::string::npos ? s.size() : e;
  if (s.substr(0, mantissaEnd).find('.') == std::string::npos)
    s.insert(mantissaEnd, ".0");
  return s;
}

TEST(DoubleToStrAgainstCLibrary, GeneralNotation) {
  std::vector<double> values;
  for (size_t i = 4; i < samples().size(); i += 4)
    values.push_back(samples()[i]);
  // Both zeros are added by hand because they take a path of their own: no significant digits to
  // round, and a sign that still has to be printed.
  values.push_back(0.0);
  values.push_back(-0.0);
  for (double x : values) {
    for (int p : {1, 2, 3, 6, 7, 10, 15, 16, 17, 20}) {
      const std::string plain = cText("%.*G", p, x);
      ASSERT_EQ(ourText(x, 'G', p, 0), plain) << x << " precision " << p;
      ASSERT_EQ(ourText(x, 'g', p, 0), cText("%.*g", p, x)) << x << " precision " << p;
      // Style 1 corresponds to the # flag of printf, which keeps the point and the trailing zeros.
      ASSERT_EQ(ourText(x, 'G', p, 1), cText("%#.*G", p, x)) << x << " precision " << p;
      ASSERT_EQ(ourText(x, 'G', p, 2), withFractionDigit(plain, 'E')) << x << " precision " << p;
      // A style outside 0 to 2 behaves like 0.
      ASSERT_EQ(ourText(x, 'G', p, 7), plain) << x << " precision " << p;
    }
  }
}

TEST(DoubleToStrAgainstCLibrary, FixedNotation) {
  for (size_t i = 5; i < samples().size(); i += 4) {
    const double x = samples()[i];
    if (std::fabs(x) > 1e300)
      continue;
    const Digits shortest = ours(x, 0, 0);
    for (int p : {0, 1, 2, 3, 4, 6, 8, 12, 16, 17, 20}) {
      const std::string text = ourText(x, 'f', p, 0);
      // When the shortest form has more than p decimals, the exact value is rounded and the text
      // equals that of printf. Otherwise the two may differ: 0.1 with 20 places is filled with
      // zeros here, while printf goes on with 555 at the end.
      if (static_cast<int>(shortest.digits.size()) - shortest.decpt > p) {
        ASSERT_EQ(text, cText("%.*f", p, x)) << x << " precision " << p;
      } else {
        // The shortest digits, padded: reads back, exactly p fraction digits.
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), x) << text;
        // The decimals are counted from the text itself, and p = 0 must leave no point at all.
        const size_t point = text.find('.');
        EXPECT_EQ(point == std::string::npos ? 0 : text.size() - point - 1, static_cast<size_t>(p)) << text;
        EXPECT_EQ(text[0] == '-', std::signbit(x) != 0) << text;
      }
    }
  }
}

// --- decimal to binary

double ourParse(const std::string& text) {
  char* end = nullptr;
  const double v = QVStrToD(text.c_str(), &end);
  // Each text passed in is one whole number, so a parser that stops early fails here even when the
  // value happens to be right.
  EXPECT_EQ(static_cast<size_t>(end - text.c_str()), text.size()) << text;
  return v;
}

void expectSameDouble(double ours, double oracle, const std::string& text) {
  // Comparing the bytes allows no tolerance and tells minus zero from zero, which == would not.
  if (std::memcmp(&ours, &oracle, sizeof ours) != 0)
    ADD_FAILURE() << text << ": " << ours << " but the C library reads " << oracle;
}

TEST(StrToDAgainstCLibrary, PrintedDoubles) {
  std::mt19937_64 rng(7);
  for (double x : samples()) {
    char text[512];
    // Seventeen digits identify the double, so the result can be compared with x itself and needs
    // no second parser.
    std::snprintf(text, sizeof text, "%.17g", x);
    ASSERT_EQ(ourParse(text), x) << text;
    // With 1 to 25 digits the text may stand for another double than x, so strtod decides what is
    // expected.
    std::snprintf(text, sizeof text, "%.*e", static_cast<int>(rng() % 25), x);
    expectSameDouble(ourParse(text), std::strtod(text, nullptr), text);
    // The range keeps the fixed text far below the 512 bytes, at most about 67 characters.
    if (std::fabs(x) < 1e25 && std::fabs(x) > 1e-25) {
      std::snprintf(text, sizeof text, "%.*f", static_cast<int>(rng() % 40), x);
      expectSameDouble(ourParse(text), std::strtod(text, nullptr), text);
    }
  }
}

TEST(StrToDAgainstCLibrary, RandomDecimals) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    if (rng() & 1)
      text += '-';
    const int intDigits = static_cast<int>(rng() % 25);
    const int fracDigits = static_cast<int>(rng() % 25);
    for (int j = 0; j < intDigits; ++j)
      text += static_cast<char>('0' + rng() % 10);
    // If both counts are 0, the text still gets a point and one digit, since a bare point is not a
    // number.
    if (fracDigits || !intDigits) {
      text += '.';
      for (int j = 0; j < fracDigits || j == 0; ++j)
        text += static_cast<char>('0' + rng() % 10);
    }
    // Exponents across the whole range and just past both ends.
    const int exponent = static_cast<int>(rng() % 700) - 350;
    text += (rng() & 1) ? 'e' : 'E';
    text += std::to_string(exponent);
    expectSameDouble(ourParse(text), std::strtod(text.c_str(), nullptr), text);
  }
}

// Exact decimal digits of m * 2^e: returns the digits, *exp10 the power of ten
// they are to be multiplied by.
std::string exactDecimal(uint64_t m, int e, int* exp10) {
  std::vector<uint32_t> limbs;  // base 10^9, least significant first
  // m must not be zero, or limbs stays empty and limbs.back() further down has nothing to return.
  // The midpoint test passes 2 * m + 1, which is odd.
  for (uint64_t v = m; v; v /= 1000000000)
    limbs.push_back(static_cast<uint32_t>(v % 1000000000));
  auto times = [&](uint32_t f) {
    uint64_t carry = 0;
    for (auto& l : limbs) {
      // A limb is below 10^9 and f fits 32 bits, so product and carry stay within 64 bits.
      const uint64_t t = uint64_t(l) * f + carry;
      l = static_cast<uint32_t>(t % 1000000000);
      carry = t / 1000000000;
    }
    while (carry) {
      limbs.push_back(static_cast<uint32_t>(carry % 1000000000));
      carry /= 1000000000;
    }
  };
  *exp10 = 0;
  if (e >= 0) {
    // Powers of two are applied up to 20 bits at a time, so the factor fits the 32-bit parameter.
    for (int k = e; k > 0; k -= 20)
      times(1u << std::min(k, 20));
  } else {
    *exp10 = e;  // m * 2^e = m * 5^-e * 10^e
    // Each factor is at most 5^12 = 244140625. For 3 * 2^-2 the loop gives 3 * 25 = 75 with *exp10
    // = -2, which is 0.75.
    for (int k = -e; k > 0; k -= 12) {
      uint32_t f = 1;
      for (int j = 0; j < std::min(k, 12); ++j)
        f *= 5;
      times(f);
    }
  }
  std::string s = std::to_string(limbs.back());
  // Limbs below the top need their leading zeros: 1 and 5 stand for 1000000005, not 15. The top
  // limb is printed without padding.
  for (size_t i = limbs.size() - 1; i-- > 0;) {
    char part[16];
    std::snprintf(part, sizeof part, "%09u", limbs[i]);
    s += part;
  }
  return s;
}

std::string minusOne(std::string s) {
  int i = static_cast<int>(s.size()) - 1;
  // Needs a digit other than 0 somewhere, or the index would run off the front. 1000 becomes 0999,
  // and the leading zero doesn't change what the text means.
  while (s[i] == '0')
    s[i--] = '9';
  --s[i];
  return s;
}

// Decimals on, just above and just below the midpoint between a double and
// its upper neighbour, also with hundreds of extra digits.
TEST(StrToDAgainstCLibrary, Midpoints) {
  for (size_t i = 0; i < samples().size(); i += 12) {
    const double x = std::fabs(samples()[i]);
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    // fabs cleared the sign bit, so the shift leaves nothing but the exponent field.
    const int biased = static_cast<int>(bits >> 52);
    // Normal numbers have an implicit top bit that has to be added; subnormals are stored without
    // one and share the exponent of the smallest normals, hence the 1 in the next line. Then x is
    // m * 2^u: for 1.0, m is 2^52 and u is -52.
    const uint64_t m = biased ? (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52) : bits;
    const int u = (biased ? biased : 1) - 1075;
    int exp10 = 0;
    // Halfway to the next double is (m + 1/2) * 2^u, written as (2 * m + 1) * 2^(u - 1) to stay in
    // whole numbers.
    const std::string mid = exactDecimal(2 * m + 1, u - 1, &exp10);
    const std::string e = "e" + std::to_string(exp10);
    const double up = std::nextafter(x, HUGE_VAL);
    // A tie goes to the double with the even mantissa: an odd m means its upper neighbour, an even
    // one x itself.
    const double even = (m & 1) ? up : x;
    const std::string zeros(900, '0');
    const std::string nines(900, '9');
    // mid holds the midpoint's digits without a point, so decimals appended to it lie beyond its
    // last digit and move the value off the tie by a tiny amount. With 900 zeros before the 1, the
    // parser can't settle the tie early. The last row moves the point to the front and makes up
    // for it in the exponent.
    const struct {
      std::string text;
      double expected;
    } cases[] = {
        {mid + e, even},
        {mid + ".0000000001" + e, up},
        {minusOne(mid) + ".9999999999" + e, x},
        {mid + "." + zeros + e, even},
        {mid + "." + zeros + "1" + e, up},
        {minusOne(mid) + "." + nines + e, x},
        {"0.000" + mid + "e" + std::to_string(exp10 + static_cast<int>(mid.size()) + 3), even},
    };
    for (const auto& c : cases) {
      const double v = ourParse(c.text);
      expectSameDouble(v, std::strtod(c.text.c_str(), nullptr), c.text.substr(0, 60));
      // The second check uses the neighbour worked out above, so it doesn't depend on strtod.
      expectSameDouble(v, c.expected, c.text.substr(0, 60));
    }
  }
}

TEST(StrToDAgainstCLibrary, EdgesOfTheRange) {
  // Most rows sit near a change of result: overflow just above 1.7976931348623158e308, the step
  // from subnormal to normal near 2.225e-308, and half the smallest subnormal near 2.47e-324,
  // below which the result is zero. Others combine long digit strings with large exponents: 30
  // digits with e-350 still give about 1.2e-321, so the exponent alone doesn't decide underflow.
  const char* texts[] = {
      "1.7976931348623157e308",
      "1.7976931348623158e308",
      "1.7976931348623158079372897140530341507993413271003782693617377898044e308",
      "1.7976931348623158079372897140530341507993413271003782693617377898045e308",
      "1.797693134862315807937289714053034150799341327100378269361737789804e308",
      "1.7976931348623159e308",
      "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207"
      "096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764"
      "475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177"
      "90400000000000001",
      "9.9999999999999999e307",
      "1e309",
      "2.2250738585072011e-308",
      "2.2250738585072012e-308",
      "2.2250738585072013e-308",
      "2.2250738585072014e-308",
      "4.9406564584124654e-324",
      "2.4703282292062327e-324",
      "2.4703282292062328e-324",
      "2.47032822920623272088284396434110686182529901307162382212792841250337753635104375932649918180817996"
      "189898282347722858865463328355177969898199387398005390939063150356595155702263922908583924491051844"
      "359318028499365361525003193704576782492193656236698636584807570015857692699037063119282795585513329"
      "278343384093519780155312465972635795746227664652728272200563740064854999770965994704540208281662262"
      "378573934507363390079677619305775067401763246736009689513405355374585166611342237666786041621596804"
      "619144672918403005300575308490487653917113865916462395249126236538818796362393732804238910186723484"
      "976682350898633885879256283027559956575244555072551893136908362547791869486679949683240497058210285"
      "131854513962138377228261454376934125320985913276672363281245e-324",
      "2.47032822920623272088284396434110686182529901307162382212792841250337753635104375932649918180817996"
      "189898282347722858865463328355177969898199387398005390939063150356595155702263922908583924491051844"
      "359318028499365361525003193704576782492193656236698636584807570015857692699037063119282795585513329"
      "278343384093519780155312465972635795746227664652728272200563740064854999770965994704540208281662262"
      "378573934507363390079677619305775067401763246736009689513405355374585166611342237666786041621596804"
      "619144672918403005300575308490487653917113865916462395249126236538818796362393732804238910186723484"
      "976682350898633885879256283027559956575244555072551893136908362547791869486679949683240497058210285"
      "131854513962138377228261454376934125320985913276672363281250000000000000001e-324",
      "7.4109846876186981626485318930233205854758970392148714663837852375101326090531312779794975454245398"
      "856969484704316857659638998506553390969459816219401617281718945106978546710679176872575177347315553"
      "307795408549809608457500958111373034747658096871009590975442271004757307809711189358478388676e-324",
      "1e-324",
      "3e-324",
      "0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "0000000000000000000000000001",
      "1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "000000000000e-10",
      "123456789012345678901234567890e-350",
      "0.000000000123456789012345678901234567890e320",
      "9007199254740993",
      "9007199254740993.0000000000000000000000000000000000000000001",
      "8.98846567431158e307",
      "1e23",
      "8.589973e9",
      "5e-1",
      "123456789012345e-22",
      "123456789012345e+22",
      "123456789012345e+23",
      "12e+35",
      "4.5035996273704985e15",
  };
  for (const char* t : texts) {
    expectSameDouble(ourParse(t), std::strtod(t, nullptr), std::string(t).substr(0, 60));
    // Rounding to nearest is symmetric, so each text is read again with a minus sign; this also
    // checks the sign of results that become zero or infinity.
    const std::string negative = std::string("-") + t;
    expectSameDouble(ourParse(negative), std::strtod(negative.c_str(), nullptr), negative.substr(0, 60));
  }
}

TEST(StrToDAgainstCLibrary, VeryLongInputs) {
  // Tens of thousands of digits: every one takes part, none costs much.
  std::mt19937_64 rng(5);
  for (int i = 0; i < 20; ++i) {
    std::string text = "0.";
    const int n = 1000 + static_cast<int>(rng() % 40000);
    for (int j = 0; j < n; ++j)
      text += static_cast<char>('0' + rng() % 10);
    text += "e" + std::to_string(static_cast<int>(rng() % 600) - 300);
    expectSameDouble(ourParse(text), std::strtod(text.c_str(), nullptr), text.substr(0, 60));
  }
  const std::string ones(30000, '1');
  // Without an exponent, the number of integer digits alone has to lead to infinity.
  expectSameDouble(ourParse(ones), std::strtod(ones.c_str(), nullptr), "30000 ones");
  expectSameDouble(ourParse("1" + std::string(400, '0')), HUGE_VAL, "1 and 400 zeros");
  // The 1 stands in decimal place 401, far below half the smallest subnormal.
  expectSameDouble(ourParse("0." + std::string(400, '0') + "1"), 0.0, "400 zeros after the point");
}

TEST(StrToDAgainstCLibrary, WideTextReadsAlike) {
  for (size_t i = 0; i < samples().size(); i += 9) {
    char text[64];
    std::snprintf(text, sizeof text, "  %.16e", samples()[i]);
    // The text is ASCII, so widening each char gives the same characters.
    std::wstring wide(text, text + std::strlen(text));
    wchar_t* end = nullptr;
    // Here the narrow overload is the reference for the wide one; it is compared with strtod in
    // the tests above.
    expectSameDouble(QVStrToD(wide.c_str(), &end), ourParse(text), text);
    EXPECT_EQ(static_cast<size_t>(end - wide.c_str()), wide.size());
  }
}

}  // namespace
