// Dates: construction from time stamps and the XML text.
#include <QV/Db/DbDate.h>
#include <QV/XmlIO/DB2XmlWriter.h>

#include <QvXmlFiles.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// A date built from nothing, from an empty stamp or with kInitZero is day 0. The universal time
// comes from the clock, so only a lower bound can be checked.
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
  EXPECT_GT(QVDbDate(QVTimeStamp::kInitUniversalTime).julianDay(), 2451545u);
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
  // The last case has the largest 32-bit day, which would print as -1 if it were written signed,
  // and the last millisecond of a day, 24 * 60 * 60 * 1000 - 1 = 86399999.
  for (const Case& c : cases) {
    QVDbDate date;
    date.setJulianDate(c.day, c.msecs);
    const std::string text = qvtest::writeDocument(
        [&](QVDB2XmlWriter& writer) { EXPECT_EQ(date.xmlOut(writer.AddChildFiler(L"Header"), L"TDCREATE"), 0); });
    // The element is searched for because the document has other text around it.
    EXPECT_NE(text.find(c.element), std::string::npos) << text;
  }
}

}  // namespace
