/*
 * Checks a time stamp made of a Julian day and the milliseconds past midnight: its setters and
 * calendar readings, packed and fractional forms, arithmetic, text formatting, zone conversions
 * and clock. Most expectations are fixed numbers; one test compares the formatting with the C
 * library instead. The time zone and the clock function are state of the whole process, so tests
 * that change them must put them back. Tests that set no zone but depend on one expect the process
 * to run in universal time.
 */
#include <QV/Base/TimeStamp.h>

#include "support/StringPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <functional>
#include <stdexcept>
#include <string>

#include <sys/time.h>

namespace {

// Switches the process time zone for one scope.
class ScopedTimeZone {
 public:
  // Remembers whether TZ was set at all, because an unset variable and an empty one must be
  // restored differently. The old value is copied into a string before setenv, which may
  // invalidate the pointer that getenv returned.
  explicit ScopedTimeZone(const char* zone) {
    if (const char* current = std::getenv("TZ")) {
      m_hadZone = true;
      m_previous = current;
    }
    setenv("TZ", zone, 1);
    // The C library takes over the changed variable here; without this call, conversions could go
    // on using the earlier zone.
    tzset();
  }
  ~ScopedTimeZone() {
    if (m_hadZone)
      setenv("TZ", m_previous.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  // A copy would restore the zone a second time, possibly in the middle of another scope.
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  bool m_hadZone = false;
  std::string m_previous;
};

// Central European time with its daylight saving rules, without tzdata.
constexpr char kCentralEurope[] = "CET-1CEST,M3.5.0,M10.5.0/3";

// Takes year, month, day, while setDate takes month, day, year; the swap happens here. Parts out
// of range end in the setters' fatal error.
QVTimeStamp stamp(short year, short month, short day, short hour = 0, short minute = 0, short second = 0,
                  short millisecond = 0) {
  QVTimeStamp t;
  t.setDate(month, day, year);
  t.setTime(hour, minute, second, millisecond);
  return t;
}

// Runs the action and returns the message of the std::logic_error that a fatal error raises here.
// Exceptions of other types pass through and fail the test.
std::string fatalText(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "";
}

TEST(TimeStamp, JulianDaysOfDates) {
  // The rows list the year first, unlike setDate. From 1 January to 1 March 1970 there are 31 + 28
  // = 59 days, hence 2440588 and 2440647.
  const struct {
    short year, month, day;
    unsigned int julian;
  } cases[] = {
      {2000, 1, 1, 2451545}, {1970, 3, 1, 2440647}, {1970, 1, 1, 2440588},
      {1990, 1, 1, 2447893}, {1, 1, 1, 1721426},    {2021, 2, 31, 2459277},  // 3 March 2021
  };
  for (const auto& c : cases) {
    QVTimeStamp t;
    t.setDate(c.month, c.day, c.year);
    EXPECT_EQ(t.julianDay(), c.julian) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(TimeStamp, DaysPastTheMonthsEndCountOn) {
  QVTimeStamp t;
  // February 2021 has 28 days, so day 31 lands three days past its end, on 3 March. In 2020 the
  // leap day leaves two, giving 2 March.
  t.setDate(2, 31, 2021);
  EXPECT_EQ(t.month(), 3);
  EXPECT_EQ(t.day(), 3);
  t.setDate(2, 31, 2020);
  EXPECT_EQ(t.month(), 3);
  EXPECT_EQ(t.day(), 2);
  t.setDate(12, 31, 1999);
  t.setDay(31);
  EXPECT_EQ(t.year(), 1999);
}

TEST(TimeStamp, CalendarReadings) {
  QVTimeStamp zero;
  short month = 0, day = 0, year = 0;
  zero.getDate(month, day, year);
  EXPECT_EQ(month, 1);
  EXPECT_EQ(day, 1);
  EXPECT_EQ(year, 1990);

  QVTimeStamp t;
  // The stored day keeps its value, but a day this early can't be read as a calendar date, so the
  // readings fall back to 1 January 1601.
  t.setJulianDay(2378497);  // 1 January 1800
  EXPECT_EQ(t.year(), 1601);
  EXPECT_EQ(t.month(), 1);
  EXPECT_EQ(t.day(), 1);
  t.setDate(1, 1, 1801);
  EXPECT_EQ(t.year(), 1801);
  // The last day of the largest year a short can hold still reads correctly; one day later the
  // fallback to 1601 applies again.
  t.setDate(12, 31, 32767);
  EXPECT_EQ(t.year(), 32767);
  EXPECT_EQ(t.month(), 12);
  EXPECT_EQ(t.day(), 31);
  t.setJulianDay(t.julianDay() + 1);
  EXPECT_EQ(t.year(), 1601);
  t.setJulianDay(0xFFFFFFFFu);
  EXPECT_EQ(t.year(), 1601);

  const QVTimeStamp leap = stamp(2024, 2, 29, 13, 14, 15, 16);
  short hour = 0, minute = 0, second = 0, ms = 0;
  leap.getTime(hour, minute, second, ms);
  EXPECT_EQ(leap.month(), 2);
  EXPECT_EQ(leap.day(), 29);
  EXPECT_EQ(hour, 13);
  EXPECT_EQ(minute, 14);
  EXPECT_EQ(second, 15);
  EXPECT_EQ(ms, 16);
}

TEST(TimeStamp, SettersReplaceOnePart) {
  QVTimeStamp t;
  t.setTime(23, 59, 59, 999);
  EXPECT_EQ(t.msecsPastMidnight(), 86399999u);
  t.setMinute(0);
  t.setMillisecond(5);
  // The hour and the seconds survive both setters: 23:00:59.005 is 23 * 3600 + 59 seconds, plus 5
  // milliseconds.
  EXPECT_EQ(t.msecsPastMidnight(), (23u * 3600 + 59) * 1000 + 5);

  QVTimeStamp zero;
  zero.setMonth(7);  // the zero stamp's other parts are 1 and 1990
  EXPECT_EQ(zero.julianDay(), stamp(1990, 7, 1).julianDay());

  QVTimeStamp early;
  early.setJulianDay(2378497);  // reads as 1601
  early.setYear(2000);
  EXPECT_EQ(early.julianDay(), 2451545u);

  // Each date setter must keep the other two date parts and leave the time alone, so three calls
  // in a row turn 5 March 2021 into 20 November 1999, still at 14:07.
  QVTimeStamp s = stamp(2021, 3, 5, 14, 7);
  s.setDay(20);
  s.setMonth(11);
  s.setYear(1999);
  EXPECT_EQ(s.julianDay(), stamp(1999, 11, 20).julianDay());
  EXPECT_EQ(s.hour(), 14);
}

TEST(TimeStamp, RefusedValuesEndInAFatalError) {
  // Holds the function name expected in the message. In the last row setTime is called but
  // setSecond is named, since the check is made in the setter of the single part.
  const struct {
    const char* function;
    std::function<void(QVTimeStamp&)> action;
  } cases[] = {
      {"setDate", [](QVTimeStamp& t) { t.setDate(13, 1, 2000); }},
      {"setDate", [](QVTimeStamp& t) { t.setDate(0, 1, 2000); }},
      {"setDate", [](QVTimeStamp& t) { t.setDate(1, 32, 2000); }},
      {"setDate", [](QVTimeStamp& t) { t.setDate(1, 0, 2000); }},
      {"setDate", [](QVTimeStamp& t) { t.setDate(1, 1, 0); }},
      {"setHour", [](QVTimeStamp& t) { t.setHour(24); }},
      {"setHour", [](QVTimeStamp& t) { t.setHour(-1); }},
      {"setMinute", [](QVTimeStamp& t) { t.setMinute(60); }},
      {"setSecond", [](QVTimeStamp& t) { t.setSecond(60); }},
      {"setMillisecond", [](QVTimeStamp& t) { t.setMillisecond(1000); }},
      {"setMillisecond", [](QVTimeStamp& t) { t.setMillisecond(-1); }},
      {"setMonth", [](QVTimeStamp& t) { t.setMonth(13); }},
      {"setDay", [](QVTimeStamp& t) { t.setDay(0); }},
      {"setYear", [](QVTimeStamp& t) { t.setYear(-5); }},
      {"setSecond", [](QVTimeStamp& t) { t.setTime(1, 2, 61, 0); }},
  };
  for (const auto& c : cases) {
    QVTimeStamp t = stamp(2021, 3, 5, 14, 7);
    const std::string text = fatalText([&] { c.action(t); });
    // Searching backwards from position 0 can match just at the start, so this is a prefix test;
    // whatever follows "at" is free to vary.
    EXPECT_EQ(text.rfind(std::string("A fatal error occured in ") + c.function + "() at ", 0), 0u) << text;
  }

  // The parts set before the refused one stay.
  QVTimeStamp t;
  EXPECT_THROW(t.setTime(5, 6, 60, 7), std::logic_error);
  EXPECT_EQ(t.hour(), 5);
  EXPECT_EQ(t.minute(), 6);
  EXPECT_EQ(t.second(), 0);
}

TEST(TimeStamp, PackedValue) {
  // One day and twelve hours are 86400 + 43200 = 129600 seconds; the 750 milliseconds are dropped.
  EXPECT_EQ(stamp(1970, 1, 2, 12, 0, 0, 750).packedValue(), 129600);
  EXPECT_EQ(stamp(1970, 1, 1).packedValue(), 0);
  // One second before 1970 gives a genuine -1, the same value that the dates out of range below
  // return, so a caller can't tell the two apart by the result.
  EXPECT_EQ(stamp(1969, 12, 31, 23, 59, 59).packedValue(), -1);
  EXPECT_EQ(stamp(1601, 1, 1).packedValue(), -1);
  QVTimeStamp zero;
  zero.setTime(0, 0, 10, 0);
  EXPECT_EQ(zero.packedValue(), 631152010);  // 1 January 1990 00:00:10
  QVTimeStamp beyond;
  beyond.setJulianDay(0xFFFFFFF0u);
  EXPECT_EQ(beyond.packedValue(), -1);
}

TEST(TimeStamp, SetPackedValue) {
  QVTimeStamp t;
  t.setPackedValue(86400);
  EXPECT_EQ(t.julianDay(), 2440589u);
  EXPECT_EQ(t.msecsPastMidnight(), 0u);
  t.setPackedValue(129601);
  EXPECT_EQ(t.julianDay(), 2440589u);
  // 129601 - 86400 leaves 43201 seconds past midnight, stored as milliseconds.
  EXPECT_EQ(t.msecsPastMidnight(), 43201000u);
  EXPECT_EQ(t.packedValue(), 129601);

  // Negative values are accepted when they are whole days within range: this one is the day before
  // 1970 began.
  t.setPackedValue(-86400);
  EXPECT_EQ(t.julianDay(), 2440587u);
  EXPECT_EQ(t.msecsPastMidnight(), 0u);

  const QVTimeStamp before = t;
  // The first three are negative and not whole days. The fourth would give day 2440588 - 2440589 =
  // -1, and the last a day beyond 32 bits. A refused value must leave the stamp as it was.
  for (long refused : {-1L, -86401L, -43200L, -86400L * 2440589L, 86400L * 5000000000L}) {
    t.setPackedValue(refused);
    EXPECT_EQ(t, before) << refused;
  }
}

TEST(TimeStamp, JulianFraction) {
  QVTimeStamp t;
  // The fraction counts from midnight, not from noon as in astronomical Julian dates, so noon is
  // .5 and .25 is 6:00, or 21600000 milliseconds.
  t.setJulianDate(2451545, 43200000);
  EXPECT_DOUBLE_EQ(t.julianFraction(), 2451545.5);
  t.setJulianFraction(2440588.25);
  EXPECT_EQ(t.julianDay(), 2440588u);
  EXPECT_EQ(t.msecsPastMidnight(), 21600000u);
  const QVTimeStamp before = t;
  // A negative number, a NaN and a number too large for the day are ignored without an error.
  for (double refused : {-0.5, std::nan(""), 1e300}) {
    t.setJulianFraction(refused);
    EXPECT_EQ(t, before) << refused;
  }
}

TEST(TimeStamp, ArithmeticAndComparison) {
  QVTimeStamp a, b;
  a.setJulianDate(0, 43200000);
  b.setJulianDate(10, 50000000);
  const QVTimeStamp sum = a + b;
  // 43200000 + 50000000 = 93200000 milliseconds, which is one day of 86400000 and 6800000 left
  // over. Subtracting has to borrow that day back.
  EXPECT_EQ(sum.julianDay(), 11u);
  EXPECT_EQ(sum.msecsPastMidnight(), 6800000u);
  EXPECT_EQ(sum - a, b);
  QVTimeStamp c = b;
  c += a;
  EXPECT_EQ(c, sum);
  c -= b;
  EXPECT_EQ(c, a);

  EXPECT_LT(a, b);
  EXPECT_LE(a, a);
  EXPECT_GT(sum, b);
  EXPECT_GE(b, b);
  EXPECT_NE(a, b);
  QVTimeStamp sameDay;
  // With equal days, a single millisecond decides the comparison.
  sameDay.setJulianDate(10, 50000001);
  EXPECT_LT(b, sameDay);

  // A difference below zero gives the zero stamp rather than a wrapped day.
  EXPECT_EQ(a - b, QVTimeStamp());
}

TEST(TimeStamp, StrftimeConversions) {
  // The table covers the # flag, which drops leading zeros and padding, and conversions with their
  // own meaning here: %C is the long date and time and %c the short one. %s is padded to 14
  // digits, and unknown conversions are copied as they stand.
  const QVTimeStamp t = stamp(2021, 3, 5, 14, 7, 9);  // a Friday
  const struct {
    const wchar_t* format;
    const wchar_t* text;
  } cases[] = {
      {L"%d.%m.%Y %H:%M", L"05.03.2021 14:07"},
      {L"%#d.%#m", L"5.3"},
      {L"Year %Y", L"Year 2021"},
      {L"%a %A %b %h %B", L"Fri Friday Mar Mar March"},
      {L"%C", L"Fri Mar  5 14:07:09 2021"},
      {L"%c", L"03/05/21 14:07:09"},
      {L"%D", L"03/05/21"},
      {L"%e|%#e", L" 5|5"},
      {L"%I %l %p", L"02  2 PM"},
      {L"%k|%#k", L"14|14"},
      {L"%j", L"064"},
      {L"%R %T %X", L"14:07 14:07:09 14:07:09"},
      {L"%r", L"02:07:09 PM"},
      {L"%S %M", L"09 07"},
      {L"%U %W %w", L"09 09 5"},
      {L"%x", L"3/5/2021"},
      {L"%y", L"21"},
      {L"a%Zb%nc%td", L"ab\nc\td"},
      {L"%s", L"00001614953229"},
      {L"%#s", L"00001614953229"},
      {L"%q%#q%", L"%q%#q%"},
      {L"%%d", L"%05"},
      {L"%#c", L"3/5/21 14:7:9"},
  };
  for (const auto& c : cases) {
    // The text starts out filled to show that a result replaces it and isn't appended.
    QVDB::String text(L"old");
    t.strftime(c.format, text);
    EXPECT_EQ(text, QVDB::String(c.text)) << QVDB::String(c.format).ToUtf8().c_str();
  }

  QVDB::String text(L"old");
  stamp(2021, 2, 1).strftime(L"%j", text);
  EXPECT_EQ(text, QVDB::String(L"032"));
  // Hour 0 is shown as 12 on the twelve-hour clock.
  stamp(2021, 3, 5, 0, 30).strftime(L"%I %l %p", text);
  EXPECT_EQ(text, QVDB::String(L"12 12 AM"));
}

TEST(TimeStamp, StrftimeEmptyFormatOrTextLeavesTheResult) {
  const QVTimeStamp t = stamp(2021, 3, 5);
  QVDB::String text(L"kept");
  t.strftime(QVDB::String(), text);
  EXPECT_EQ(text, QVDB::String(L"kept"));
  // %Z produces no characters, and an empty result leaves the caller's text untouched, just as an
  // empty format does.
  t.strftime(L"%Z", text);
  EXPECT_EQ(text, QVDB::String(L"kept"));
}

// The conversions that mean the same in the C library, over dates that probe
// the week numbers at year ends and leap days.
TEST(TimeStamp, StrftimeAgreesWithTheCLibrary) {
  // %C, %c, %x and %s are left out because their output here differs from the C library's.
  const wchar_t format[] = L"%a %A %b %B %d %e %H %I %j %k %l %M %m %p %S %U %W %w %y %Y %R %T %D";
  const short dates[][3] = {{2021, 1, 1}, {2021, 1, 3},   {2021, 1, 4},  {2020, 12, 31}, {2020, 2, 29},
                            {2019, 12, 29}, {2018, 1, 1}, {2017, 1, 1},  {2000, 6, 15},  {1990, 1, 1},
                            {2038, 1, 19}, {2100, 3, 1},  {1970, 1, 1},  {2023, 12, 31}, {2024, 7, 7}};
  for (const auto& d : dates) {
    const QVTimeStamp t = stamp(d[0], d[1], d[2], 9, 5, 7);
    QVDB::String ours;
    t.strftime(format, ours);

    // The C structure counts years from 1900 and months from 0, hence the adjustments.
    tm c{};
    c.tm_year = d[0] - 1900;
    c.tm_mon = d[1] - 1;
    c.tm_mday = d[2];
    c.tm_hour = 9;
    c.tm_min = 5;
    c.tm_sec = 7;
    timegm(&c);  // fills the weekday and the day of the year
    wchar_t theirs[256];
    // wcsftime returns 0 when the result doesn't fit, and the buffer's contents can't be relied on
    // then, so the test must stop here.
    ASSERT_GT(std::wcsftime(theirs, 256, format, &c), 0u);
    EXPECT_EQ(ours, QVDB::String(theirs)) << d[0] << "-" << d[1] << "-" << d[2];
  }
}

TEST(TimeStamp, IsStrftimeLimitsAndWideYears) {
  tm time{};
  time.tm_year = 12345 - 1900;
  time.tm_mon = 0;
  time.tm_mday = 2;
  QVDB::String out(L">");
  // The output is appended to the text already there, and the returned count covers the whole of
  // it: one character for ">" and 14 new ones.
  EXPECT_EQ(QVTimeStamp::isStrftime(out, 256, L"%Y|%y|%#Y", &time), 15u);
  EXPECT_EQ(out, QVDB::String(L">12345|45|12345"));

  time.tm_year = 7 - 1900;
  out = L"";
  QVTimeStamp::isStrftime(out, 256, L"%Y", &time);
  EXPECT_EQ(out, QVDB::String(L"0007"));

  out = L"abc";
  // With a limit of 0 nothing is appended and 0 is returned, although the text holds three
  // characters.
  EXPECT_EQ(QVTimeStamp::isStrftime(out, 0, L"%Y", &time), 0u);
  EXPECT_EQ(out, QVDB::String(L"abc"));

  // Copying stops once the result holds more than limit characters.
  out = L"";
  EXPECT_EQ(QVTimeStamp::isStrftime(out, 3, L"abcdefgh", &time), 4u);
  EXPECT_EQ(out, QVDB::String(L"abcd"));

  // A weekday or month out of range stops the formatting.
  time.tm_wday = 7;
  out = L"";
  // The valid weekdays are 0 to 6. What was written before the bad conversion stays; the "y" after
  // it is never reached.
  QVTimeStamp::isStrftime(out, 256, L"x%ay", &time);
  EXPECT_EQ(out, QVDB::String(L"x"));
  time.tm_wday = 1;
  time.tm_mon = -1;
  out = L"";
  // %C writes the weekday before it looks at the month, so "Mon " is already in the result when
  // the month of -1 stops it.
  QVTimeStamp::isStrftime(out, 256, L"%C rest", &time);
  EXPECT_EQ(out, QVDB::String(L"Mon "));
}

TEST(TimeStamp, ZoneConversionsAreIdentityInUniversalTime) {
  ScopedTimeZone utc("UTC0");
  QVTimeStamp t = stamp(2021, 7, 1, 12, 30, 15, 250);
  const QVTimeStamp before = t;
  t.localToUniversal();
  EXPECT_EQ(t, before);
  t.universalToLocal();
  EXPECT_EQ(t, before);
}

// The zone's offset on the stamp's own date decides, daylight saving
// included, whatever the date of the run.
TEST(TimeStamp, ZoneConversionsUseTheOffsetOfTheStampsDate) {
  ScopedTimeZone zone(kCentralEurope);
  const struct {
    QVTimeStamp local;
    QVTimeStamp universal;
  } cases[] = {
      {stamp(2021, 7, 1, 12, 0, 0, 250), stamp(2021, 7, 1, 10, 0, 0, 250)},
      {stamp(2021, 1, 15, 12, 0, 0, 999), stamp(2021, 1, 15, 11, 0, 0, 999)},
      {stamp(2021, 7, 2, 1, 30), stamp(2021, 7, 1, 23, 30)},
      {stamp(2021, 1, 1, 0, 30), stamp(2020, 12, 31, 23, 30)},
  };
  for (const auto& c : cases) {
    QVTimeStamp t = c.local;
    t.localToUniversal();
    EXPECT_EQ(t, c.universal) << t.hour() << ":" << t.minute();
    t = c.universal;
    t.universalToLocal();
    EXPECT_EQ(t, c.local) << t.hour() << ":" << t.minute();
  }

  QVTimeStamp zero;
  // A stamp that has a time but no date set isn't shifted in either direction.
  zero.setTime(12, 0, 0, 0);
  const QVTimeStamp before = zero;
  zero.localToUniversal();
  EXPECT_EQ(zero, before);
  zero.universalToLocal();
  EXPECT_EQ(zero, before);
}

TEST(TimeStamp, SecondsConversionReadsDaylightSaving) {
  ScopedTimeZone zone(kCentralEurope);
  QVDB::String text;
  // %s takes the stamp as local time: noon in July is 10:00 universal time, while noon in January
  // is 11:00.
  stamp(2021, 7, 1, 12, 0).strftime(L"%s", text);
  EXPECT_EQ(text, QVDB::String(L"00001625133600"));
  stamp(2021, 1, 1, 12, 0).strftime(L"%s", text);
  EXPECT_EQ(text, QVDB::String(L"00001609498800"));
}

void fixedClock(QVTimeStamp& t) {
  t.setDate(7, 1, 2021);
  t.setTime(12, 0, 0, 125);
}

TEST(TimeStamp, ClockThroughTheReplaceableFunction) {
  // The clock function is global, so it is saved here and put back at the end. The checks in
  // between use EXPECT, which doesn't leave the test early and skip the restoring line.
  auto* const saved = g_pLocalTimeFunc;
  g_pLocalTimeFunc = fixedClock;
  {
    ScopedTimeZone zone(kCentralEurope);
    EXPECT_EQ(QVTimeStamp(QVTimeStamp::kInitLocalTime), stamp(2021, 7, 1, 12, 0, 0, 125));
    // The replaced clock supplies local time, and the universal stamp is derived from it by the
    // zone's offset, here 12:00 less two hours.
    EXPECT_EQ(QVTimeStamp(QVTimeStamp::kInitUniversalTime), stamp(2021, 7, 1, 10, 0, 0, 125));
    EXPECT_EQ(QVTimeStamp(QVTimeStamp::kInitZero), QVTimeStamp());
    // An initial value outside the enumeration gives the zero stamp.
    EXPECT_EQ(QVTimeStamp(static_cast<QVTimeStamp::InitialValue>(7)), QVTimeStamp());
  }

  // The built-in clock is installed on first use.
  g_pLocalTimeFunc = nullptr;
  // Bounds from the clock the stamp reads: time() may lag it by a tick and
  // still name the second before.
  const auto seconds = [] {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<long>(tv.tv_sec);
  };
  const long before = seconds();
  QVTimeStamp now(QVTimeStamp::kInitLocalTime);
  const long after = seconds();
  EXPECT_NE(g_pLocalTimeFunc, nullptr);
  // The packed value takes the stamp's own date and time without a zone shift, so local time
  // matches the epoch seconds just when the zone is universal time. The scoped zone above must
  // have ended by now.
  EXPECT_GE(now.packedValue(), before);  // the tests run in universal time
  EXPECT_LE(now.packedValue(), after);
  EXPECT_LT(now.millisecond(), 1000);
  g_pLocalTimeFunc = saved;
}

}  // namespace
