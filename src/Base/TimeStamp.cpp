#include <QV/Base/TimeStamp.h>

#include <QV/Base/Hooks.h>

#include <cmath>
#include <sys/time.h>

void (*g_pLocalTimeFunc)(QVTimeStamp& stamp) = nullptr;

namespace {

constexpr long long kJulian1970 = 2440588;
constexpr long long kMsPerDay = 86400000;
constexpr long long kSecondsPerDay = 86400;
constexpr short kFirstYear = 1801;
constexpr short kLastYear = 32767;

struct Date {
  long long year;
  long long month;
  long long day;
};

// Fliegel and Van Flandern, Gregorian calendar; integer division truncates.
long long julianFromDate(long long year, long long month, long long day) {
  const long long a = (month - 14) / 12;
  return day - 32075 + 1461 * (year + 4800 + a) / 4 + 367 * (month - 2 - a * 12) / 12 -
         3 * ((year + 4900 + a) / 100) / 4;
}

Date dateFromJulian(long long julian) {
  long long l = julian + 68569;
  const long long n = 4 * l / 146097;
  l = l - (146097 * n + 3) / 4;
  const long long i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const long long j = 80 * l / 2447;
  const long long day = l - 2447 * j / 80;
  l = j / 11;
  const long long month = j + 2 - 12 * l;
  const long long year = 100 * (n - 49) + i + l;
  return {year, month, day};
}

// The date a stamp's calendar readings give.
Date readDate(unsigned int julian) {
  if (julian == 0)
    return {1990, 1, 1};
  const Date date = dateFromJulian(julian);
  if (date.year < kFirstYear || date.year > kLastYear)
    return {1601, 1, 1};
  return date;
}

long long readJulian(unsigned int julian) {
  const Date date = readDate(julian);
  return julianFromDate(date.year, date.month, date.day);
}

long long floorDiv(long long value, long long divisor) {
  long long q = value / divisor;
  if (value % divisor != 0 && value < 0)
    --q;
  return q;
}

void builtInClock(QVTimeStamp& stamp) {
  timeval now{};
  gettimeofday(&now, nullptr);
  tm local{};
  const time_t seconds = now.tv_sec;
  if (localtime_r(&seconds, &local) == nullptr)
    return;
  stamp.setDate(static_cast<short>(local.tm_mon + 1), static_cast<short>(local.tm_mday),
                static_cast<short>(local.tm_year + 1900));
  // A leap second reads as the last second of its minute.
  stamp.setTime(static_cast<short>(local.tm_hour), static_cast<short>(local.tm_min),
                static_cast<short>(local.tm_sec > 59 ? 59 : local.tm_sec), static_cast<short>(now.tv_usec / 1000));
}

// --- formatting

const wchar_t* const kWeekdays[] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday",
                                    L"Saturday"};
const wchar_t* const kWeekdaysShort[] = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};
const wchar_t* const kMonths[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                  L"July",    L"August",   L"September", L"October", L"November", L"December"};
const wchar_t* const kMonthsShort[] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                       L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};

class Formatter {
 public:
  Formatter(QVDB::String& out, unsigned long limit, const tm& time) : m_out(out), m_limit(limit), m_time(time) {}

  // False when a weekday or month out of range stopped the formatting.
  bool run(const wchar_t* format, bool noFill) {
    for (const wchar_t* p = format; *p != 0;) {
      if (m_out.length() > m_limit)
        return true;
      if (*p == L'%') {
        const wchar_t* q = p + 1;
        bool flagNoFill = noFill;
        if (*q == L'#') {
          flagNoFill = true;
          ++q;
        }
        if (*q != 0 && isConversion(*q)) {
          if (!convert(*q, flagNoFill))
            return false;
          p = q + 1;
          continue;
        }
      }
      m_out += *p;
      ++p;
    }
    return true;
  }

 private:
  static bool isConversion(wchar_t ch) {
    static const wchar_t kLetters[] = L"aAbhBCcDdeHIjklMmnpRrSsTXtUWwxYyZ";
    for (const wchar_t* l = kLetters; *l != 0; ++l) {
      if (*l == ch)
        return true;
    }
    return false;
  }

  // Exactly width characters, filled on the left; a wider number keeps all
  // its digits.
  void number(long long value, int width, wchar_t fill, bool noFill) {
    wchar_t digits[24];
    int count = 0;
    unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
      digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    const int signWidth = value < 0 ? 1 : 0;
    int padding = noFill ? 0 : width - count - signWidth;
    if (value < 0 && fill == L'0')
      m_out += L'-';
    for (; padding > 0; --padding)
      m_out += fill;
    if (value < 0 && fill != L'0')
      m_out += L'-';
    while (count > 0)
      m_out += digits[--count];
  }

  bool convert(wchar_t conversion, bool noFill) {
    const tm& t = m_time;
    const long long year = static_cast<long long>(t.tm_year) + 1900;
    const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    switch (conversion) {
      case L'a':
      case L'A':
        if (t.tm_wday < 0 || t.tm_wday > 6)
          return false;
        m_out += (conversion == L'a' ? kWeekdaysShort : kWeekdays)[t.tm_wday];
        return true;
      case L'b':
      case L'h':
      case L'B':
        if (t.tm_mon < 0 || t.tm_mon > 11)
          return false;
        m_out += (conversion == L'B' ? kMonths : kMonthsShort)[t.tm_mon];
        return true;
      case L'C':
        return run(L"%a %b %e %H:%M:%S %Y", noFill);
      case L'c':
        return run(L"%m/%d/%y %H:%M:%S", noFill);
      case L'D':
        return run(L"%m/%d/%y", noFill);
      case L'R':
        return run(L"%H:%M", noFill);
      case L'r':
        return run(L"%I:%M:%S %p", noFill);
      case L'T':
      case L'X':
        return run(L"%H:%M:%S", noFill);
      case L'x':
        return run(L"%#m/%#d/%Y", noFill);
      case L'd':
        number(t.tm_mday, 2, L'0', noFill);
        return true;
      case L'e':
        number(t.tm_mday, 2, L' ', noFill);
        return true;
      case L'H':
        number(t.tm_hour, 2, L'0', noFill);
        return true;
      case L'I':
        number(hour12, 2, L'0', noFill);
        return true;
      case L'j':
        number(t.tm_yday + 1, 3, L'0', noFill);
        return true;
      case L'k':
        number(t.tm_hour, 2, L' ', noFill);
        return true;
      case L'l':
        number(hour12, 2, L' ', noFill);
        return true;
      case L'M':
        number(t.tm_min, 2, L'0', noFill);
        return true;
      case L'm':
        number(t.tm_mon + 1, 2, L'0', noFill);
        return true;
      case L'n':
        m_out += L'\n';
        return true;
      case L'p':
        m_out += t.tm_hour >= 12 ? L"PM" : L"AM";
        return true;
      case L'S':
        number(t.tm_sec, 2, L'0', noFill);
        return true;
      case L's': {
        tm copy = t;
        number(static_cast<long long>(mktime(&copy)), 14, L'0', false);
        return true;
      }
      case L't':
        m_out += L'\t';
        return true;
      case L'U':
        number((t.tm_yday - t.tm_wday + 7) / 7, 2, L'0', noFill);
        return true;
      case L'W':
        number((t.tm_yday + (t.tm_wday == 0 ? -6 : 1 - t.tm_wday) + 7) / 7, 2, L'0', noFill);
        return true;
      case L'w':
        number(t.tm_wday, 1, L'0', noFill);
        return true;
      case L'Y':
        number(year, 4, L'0', noFill);
        return true;
      case L'y':
        number((year % 100 + 100) % 100, 2, L'0', noFill);
        return true;
      case L'Z':
      default:
        return true;
    }
  }

  QVDB::String& m_out;
  unsigned long m_limit;
  const tm& m_time;
};

}  // namespace

QVTimeStamp::QVTimeStamp() : m_julianDay(0), m_msecs(0) {}

QVTimeStamp::QVTimeStamp(InitialValue value) : m_julianDay(0), m_msecs(0) {
  if (value == kInitLocalTime)
    getLocalTime();
  else if (value == kInitUniversalTime)
    getUniversalTime();
}

void QVTimeStamp::setToZero() {
  m_julianDay = 0;
  m_msecs = 0;
}

void QVTimeStamp::getLocalTime() {
  if (g_pLocalTimeFunc == nullptr)
    g_pLocalTimeFunc = builtInClock;
  g_pLocalTimeFunc(*this);
}

void QVTimeStamp::getUniversalTime() {
  getLocalTime();
  localToUniversal();
}

void QVTimeStamp::getDate(short& month, short& day, short& year) const {
  const Date date = readDate(m_julianDay);
  month = static_cast<short>(date.month);
  day = static_cast<short>(date.day);
  year = static_cast<short>(date.year);
}

short QVTimeStamp::month() const { return static_cast<short>(readDate(m_julianDay).month); }

short QVTimeStamp::day() const { return static_cast<short>(readDate(m_julianDay).day); }

short QVTimeStamp::year() const { return static_cast<short>(readDate(m_julianDay).year); }

void QVTimeStamp::setDate(short month, short day, short year) {
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1)
    QV_FATAL();
  m_julianDay = static_cast<unsigned int>(julianFromDate(year, month, day));
}

void QVTimeStamp::setMonth(short month) {
  if (month < 1 || month > 12)
    QV_FATAL();
  const Date date = readDate(m_julianDay);
  m_julianDay = static_cast<unsigned int>(julianFromDate(date.year, month, date.day));
}

void QVTimeStamp::setDay(short day) {
  if (day < 1 || day > 31)
    QV_FATAL();
  const Date date = readDate(m_julianDay);
  m_julianDay = static_cast<unsigned int>(julianFromDate(date.year, date.month, day));
}

void QVTimeStamp::setYear(short year) {
  if (year < 1)
    QV_FATAL();
  const Date date = readDate(m_julianDay);
  m_julianDay = static_cast<unsigned int>(julianFromDate(year, date.month, date.day));
}

void QVTimeStamp::getTime(short& hour, short& minute, short& second, short& millisecond) const {
  hour = this->hour();
  minute = this->minute();
  second = this->second();
  millisecond = this->millisecond();
}

short QVTimeStamp::hour() const { return static_cast<short>(m_msecs / 3600000u); }

short QVTimeStamp::minute() const { return static_cast<short>(m_msecs / 60000u % 60u); }

short QVTimeStamp::second() const { return static_cast<short>(m_msecs / 1000u % 60u); }

short QVTimeStamp::millisecond() const { return static_cast<short>(m_msecs % 1000u); }

void QVTimeStamp::setTime(short hour, short minute, short second, short millisecond) {
  setHour(hour);
  setMinute(minute);
  setSecond(second);
  setMillisecond(millisecond);
}

void QVTimeStamp::setHour(short hour) {
  const unsigned int value = static_cast<unsigned short>(hour);
  if (value > 23)
    QV_FATAL();
  m_msecs = m_msecs - static_cast<unsigned int>(this->hour()) * 3600000u + value * 3600000u;
}

void QVTimeStamp::setMinute(short minute) {
  const unsigned int value = static_cast<unsigned short>(minute);
  if (value > 59)
    QV_FATAL();
  m_msecs = m_msecs - static_cast<unsigned int>(this->minute()) * 60000u + value * 60000u;
}

void QVTimeStamp::setSecond(short second) {
  const unsigned int value = static_cast<unsigned short>(second);
  if (value > 59)
    QV_FATAL();
  m_msecs = m_msecs - static_cast<unsigned int>(this->second()) * 1000u + value * 1000u;
}

void QVTimeStamp::setMillisecond(short millisecond) {
  const unsigned int value = static_cast<unsigned short>(millisecond);
  if (value > 999)
    QV_FATAL();
  m_msecs = m_msecs - static_cast<unsigned int>(this->millisecond()) + value;
}

unsigned int QVTimeStamp::julianDay() const { return m_julianDay; }

void QVTimeStamp::setJulianDay(unsigned int day) { m_julianDay = day; }

void QVTimeStamp::setJulianDate(unsigned int day, unsigned int msecs) {
  m_julianDay = day;
  m_msecs = msecs;
}

unsigned int QVTimeStamp::msecsPastMidnight() const { return m_msecs; }

void QVTimeStamp::setMsecsPastMidnight(unsigned int msecs) { m_msecs = msecs; }

double QVTimeStamp::julianFraction() const {
  return static_cast<double>(m_julianDay) + static_cast<double>(m_msecs) / static_cast<double>(kMsPerDay);
}

void QVTimeStamp::setJulianFraction(double fraction) {
  // NaN and days beyond 32 bits cannot be stored.
  if (!(fraction >= 0.0) || fraction >= 4294967296.0)
    return;
  const double whole = std::floor(fraction);
  m_julianDay = static_cast<unsigned int>(whole);
  m_msecs = static_cast<unsigned int>((fraction - whole) * static_cast<double>(kMsPerDay));
}

long QVTimeStamp::packedValue() const {
  const long long julian = readJulian(m_julianDay);
  if (julian < kJulian1970)
    return -1;
  return static_cast<long>((julian - kJulian1970) * kSecondsPerDay + m_msecs / 1000u);
}

void QVTimeStamp::setPackedValue(long seconds) {
  if (seconds < 0 && seconds % kSecondsPerDay != 0)
    return;
  const long long julian = kJulian1970 + seconds / kSecondsPerDay;
  if (julian < 0 || julian > 0xFFFFFFFFll)
    return;
  m_julianDay = static_cast<unsigned int>(julian);
  m_msecs = static_cast<unsigned int>(seconds % kSecondsPerDay * 1000);
}

void QVTimeStamp::localToUniversal() {
  if (m_julianDay == 0)
    return;
  const Date date = readDate(m_julianDay);
  tm local{};
  local.tm_year = static_cast<int>(date.year - 1900);
  local.tm_mon = static_cast<int>(date.month - 1);
  local.tm_mday = static_cast<int>(date.day);
  local.tm_hour = hour();
  local.tm_min = minute();
  local.tm_sec = second();
  // The zone decides whether daylight saving applies on that date.
  local.tm_isdst = -1;
  const time_t universal = mktime(&local);
  if (universal == static_cast<time_t>(-1))
    return;
  const long long days = floorDiv(universal, kSecondsPerDay);
  const long long julian = kJulian1970 + days;
  if (julian < 0 || julian > 0xFFFFFFFFll)
    return;
  m_julianDay = static_cast<unsigned int>(julian);
  m_msecs = static_cast<unsigned int>((universal - days * kSecondsPerDay) * 1000 + millisecond());
}

void QVTimeStamp::universalToLocal() {
  if (m_julianDay == 0)
    return;
  const long long total = static_cast<long long>(m_julianDay) * kMsPerDay + m_msecs;
  const time_t universal = static_cast<time_t>(floorDiv(total, 1000) - kJulian1970 * kSecondsPerDay);
  tm local{};
  if (localtime_r(&universal, &local) == nullptr)
    return;
  const long long shifted = total + static_cast<long long>(local.tm_gmtoff) * 1000;
  if (shifted < 0 || shifted / kMsPerDay > 0xFFFFFFFFll)
    return;
  m_julianDay = static_cast<unsigned int>(shifted / kMsPerDay);
  m_msecs = static_cast<unsigned int>(shifted % kMsPerDay);
}

namespace {

unsigned long long totalMsecs(const QVTimeStamp& stamp) {
  return static_cast<unsigned long long>(stamp.julianDay()) * kMsPerDay + stamp.msecsPastMidnight();
}

}  // namespace

void QVTimeStamp::add(const QVTimeStamp& other) {
  const unsigned long long sum = totalMsecs(*this) + totalMsecs(other);
  m_julianDay = static_cast<unsigned int>(sum / kMsPerDay);
  m_msecs = static_cast<unsigned int>(sum % kMsPerDay);
}

void QVTimeStamp::subtract(const QVTimeStamp& other) {
  const unsigned long long a = totalMsecs(*this);
  const unsigned long long b = totalMsecs(other);
  QV_ASSERT(a >= b);
  const unsigned long long difference = a >= b ? a - b : 0;
  m_julianDay = static_cast<unsigned int>(difference / kMsPerDay);
  m_msecs = static_cast<unsigned int>(difference % kMsPerDay);
}

QVTimeStamp& QVTimeStamp::operator+=(const QVTimeStamp& other) {
  add(other);
  return *this;
}

QVTimeStamp& QVTimeStamp::operator-=(const QVTimeStamp& other) {
  subtract(other);
  return *this;
}

QVTimeStamp QVTimeStamp::operator+(const QVTimeStamp& other) const {
  QVTimeStamp result(*this);
  result.add(other);
  return result;
}

QVTimeStamp QVTimeStamp::operator-(const QVTimeStamp& other) const {
  QVTimeStamp result(*this);
  result.subtract(other);
  return result;
}

bool QVTimeStamp::operator==(const QVTimeStamp& other) const {
  return m_julianDay == other.m_julianDay && m_msecs == other.m_msecs;
}

bool QVTimeStamp::operator!=(const QVTimeStamp& other) const { return !(*this == other); }

bool QVTimeStamp::operator<(const QVTimeStamp& other) const {
  return m_julianDay < other.m_julianDay || (m_julianDay == other.m_julianDay && m_msecs < other.m_msecs);
}

bool QVTimeStamp::operator<=(const QVTimeStamp& other) const { return !(other < *this); }

bool QVTimeStamp::operator>(const QVTimeStamp& other) const { return other < *this; }

bool QVTimeStamp::operator>=(const QVTimeStamp& other) const { return !(*this < other); }

void QVTimeStamp::strftime(const QVDB::String& format, QVDB::String& result) const {
  if (format.isEmpty())
    return;
  const Date date = readDate(m_julianDay);
  const long long julian = julianFromDate(date.year, date.month, date.day);
  tm time{};
  time.tm_year = static_cast<int>(date.year - 1900);
  time.tm_mon = static_cast<int>(date.month - 1);
  time.tm_mday = static_cast<int>(date.day);
  time.tm_hour = hour();
  time.tm_min = minute();
  time.tm_sec = second();
  time.tm_wday = static_cast<int>((julian + 1) % 7);
  time.tm_yday = static_cast<int>(julian - julianFromDate(date.year, 1, 1));
  // Only %s reads it: the zone decides daylight saving on that date.
  time.tm_isdst = -1;
  QVDB::String text;
  isStrftime(text, 256, format.c_str(), &time);
  if (!text.isEmpty())
    result = text;
}

unsigned long QVTimeStamp::isStrftime(QVDB::String& out, unsigned long limit, const wchar_t* format, const tm* time) {
  if (limit == 0)
    return 0;
  if (format != nullptr && time != nullptr)
    Formatter(out, limit, *time).run(format, false);
  return out.length();
}
