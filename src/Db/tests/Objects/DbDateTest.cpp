// Dates: construction from time stamps and the XML text.
#include <QV/Db/DbDate.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/XmlIO/DB2XmlWriter.h>

#include <QvXmlFiles.h>

#include "support/RecordingDwgFiler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(DbDate, BuildsFromTimeStamps) {
  EXPECT_EQ(QVDbDate().julianDay(), 0u);
  EXPECT_EQ(QVDbDate().msecsPastMidnight(), 0u);
  QVTimeStamp stamp;
  stamp.setJulianDate(2459000, 1234);
  QVDbDate date(stamp);
  EXPECT_EQ(date.julianDay(), 2459000u);
  EXPECT_EQ(date.msecsPastMidnight(), 1234u);
  date = QVTimeStamp();
  EXPECT_EQ(date.julianDay(), 0u);
  EXPECT_EQ(QVDbDate(QVTimeStamp::kInitZero), QVTimeStamp());
  // The current time can't be compared exactly, so a lower bound shows that the clock was read.
  EXPECT_GT(QVDbDate(QVTimeStamp::kInitUniversalTime).julianDay(), 2451545u);
}

TEST(DbDate, DwgWritesDayThenMilliseconds) {
  QVDbDate date;
  // The day does not fit a signed 32-bit integer, so it is written as 4000000000 - 4294967296 =
  // -294967296. Reading must turn it back into the same unsigned day.
  date.setJulianDate(4000000000u, 43200000);
  qvtest::RecordingDwgFiler out;
  EXPECT_EQ(date.dwgOut(&out), QVDB::eOk);
  EXPECT_EQ(out.lines(), (std::vector<std::string>{"Int32 -294967296", "Int32 43200000"}));

  qvtest::RecordingDwgFiler in(out.items());
  QVDbDate back;
  EXPECT_EQ(back.dwgIn(&in), QVDB::eOk);
  EXPECT_EQ(back, date);
  // Reading takes exactly the two items that were written.
  EXPECT_EQ(in.remaining(), 0u);
}

TEST(DbDate, DwgReadLimitsMillisecondsToTheDay) {
  // A day has 24 * 60 * 60 * 1000 = 86400000 milliseconds, so 86399999 is the largest value kept.
  // The limit works on the unsigned value: negative input becomes huge and ends at the maximum,
  // not at 0.
  struct Case {
    std::int64_t msecs;
    unsigned kept;
  } cases[] = {
      {0, 0},
      {86399999, 86399999},
      {86400000, 86399999},
      {0x7FFFFFFF, 86399999},
      {-1, 86399999},  // 4,294,967,295 as unsigned
      {-2147483647 - 1, 86399999},
  };
  for (const Case& c : cases) {
    qvtest::RecordingDwgFiler in({qvtest::DwgItem::ofInt(qvtest::DwgItem::Int32, -7),
                                  qvtest::DwgItem::ofInt(qvtest::DwgItem::Int32, c.msecs)});
    QVDbDate date;
    date.dwgIn(&in);
    // The day has no such limit: -7 is kept as 4294967296 - 7.
    EXPECT_EQ(date.julianDay(), 4294967289u) << c.msecs;
    EXPECT_EQ(date.msecsPastMidnight(), c.kept) << c.msecs;
  }
}

TEST(DbDate, XmlTextIsDayColonMilliseconds) {
  struct Case {
    unsigned day, msecs;
    const char* element;
  } cases[] = {
      {2, 5, "<TDCREATE value=\"2:5\"/>"},
      {0, 0, "<TDCREATE value=\"0:0\"/>"},
      {4294967295u, 86399999, "<TDCREATE value=\"4294967295:86399999\"/>"},
  };
  // Both numbers are written as unsigned decimals without padding, so the largest day does not
  // turn into -1.
  for (const Case& c : cases) {
    QVDbDate date;
    date.setJulianDate(c.day, c.msecs);
    const std::string text = qvtest::writeDocument(
        [&](QVDB2XmlWriter& writer) { EXPECT_EQ(date.xmlOut(writer.AddChildFiler(L"Header"), L"TDCREATE"), 0); });
    // The element sits inside a whole document, so the test searches for it instead of comparing
    // the full text.
    EXPECT_NE(text.find(c.element), std::string::npos) << text;
  }
}

}  // namespace
