// QVTimeStamp: a date and time as a Julian day number and the milliseconds
// past midnight. Julian day 0 is the zero stamp, which reads as 1 January 1990.
#pragma once

#include <QV/Base/String.h>

#include <ctime>

class QVTimeStamp {
 public:
  enum InitialValue {
    kInitZero = 1,
    kInitLocalTime = 2,
    kInitUniversalTime = 3,
  };

  QVTimeStamp();
  // kInitLocalTime and kInitUniversalTime read the clock; any other value
  // gives the zero stamp.
  explicit QVTimeStamp(InitialValue value);

  void setToZero();
  // The current local time, through g_pLocalTimeFunc.
  void getLocalTime();
  void getUniversalTime();

  // --- calendar. Readings support the years 1801 to 32767; a day outside
  // them reads as 1 January 1601.
  void getDate(short& month, short& day, short& year) const;
  short month() const;
  short day() const;
  short year() const;
  // Month 1..12, day 1..31 (a day past the month's end counts on into the
  // next month), year from 1; anything else ends in custom_fatal. The time of
  // day stays.
  void setDate(short month, short day, short year);
  void setMonth(short month);
  void setDay(short day);
  void setYear(short year);

  void getTime(short& hour, short& minute, short& second, short& millisecond) const;
  short hour() const;
  short minute() const;
  short second() const;
  short millisecond() const;
  // Each part is checked and set in turn; a refused part ends in custom_fatal
  // and keeps the parts set before it.
  void setTime(short hour, short minute, short second, short millisecond);
  void setHour(short hour);
  void setMinute(short minute);
  void setSecond(short second);
  void setMillisecond(short millisecond);

  // --- the fields
  unsigned int julianDay() const;
  void setJulianDay(unsigned int day);
  void setJulianDate(unsigned int day, unsigned int msecs);
  unsigned int msecsPastMidnight() const;
  void setMsecsPastMidnight(unsigned int msecs);
  double julianFraction() const;
  // A negative value (or one that is no Julian day at all) changes nothing.
  void setJulianFraction(double fraction);

  // --- seconds since 1 January 1970, no time-zone change
  // -1 for a stamp before 1970 (every stamp that reads as 1601 included).
  long packedValue() const;
  // A negative value that is not a whole number of days changes nothing.
  void setPackedValue(long seconds);

  // --- time zones, by the zone's offset on the stamp's own date
  void localToUniversal();
  void universalToLocal();

  // --- arithmetic on the total milliseconds
  QVTimeStamp& operator+=(const QVTimeStamp& other);
  QVTimeStamp& operator-=(const QVTimeStamp& other);
  QVTimeStamp operator+(const QVTimeStamp& other) const;
  QVTimeStamp operator-(const QVTimeStamp& other) const;
  void add(const QVTimeStamp& other);
  // A difference below zero gives the zero stamp.
  void subtract(const QVTimeStamp& other);

  bool operator==(const QVTimeStamp& other) const;
  bool operator!=(const QVTimeStamp& other) const;
  bool operator<(const QVTimeStamp& other) const;
  bool operator<=(const QVTimeStamp& other) const;
  bool operator>(const QVTimeStamp& other) const;
  bool operator>=(const QVTimeStamp& other) const;

  // --- formatting with the stamp's own strftime conversions
  // An empty format leaves result as it was; so does an empty text.
  void strftime(const QVDB::String& format, QVDB::String& result) const;
  // Appends the formatted time to out; returns the length of out, 0 when
  // limit is 0.
  static unsigned long isStrftime(QVDB::String& out, unsigned long limit, const wchar_t* format, const tm* time);

 private:
  unsigned int m_julianDay;
  unsigned int m_msecs;
};

// Sets a stamp to the current local time. Empty until first used, when the
// built-in clock is installed; replaceable, for one thread at a time.
extern void (*g_pLocalTimeFunc)(QVTimeStamp& stamp);
