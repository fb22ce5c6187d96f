// The HEADER section read into the database: conversions, the variables
// kept for resolution, unknown variables passed over, and the values the
// writer writes that read back.
#include <QV/Db/DbDatabase.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "support/DxfLoading.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;
using Groups = std::vector<DxfGroup>;

// One row of the table below: header holds the groups in file order, a code 9 name and then its
// values, and check looks at the database that results from reading them in a file of the given
// version.
struct HeaderCase {
  const char* name;
  const char* version;
  Groups header;
  std::function<void(QVDbDatabaseImpl&)> check;
};

// Rows that expect a value to be ignored compare with what the database holds when the variable
// has no effect: measurement 2 leaves kEnglish and interference colour 257 leaves 256. The rows
// beside them, with 1 and 5, show that the same variable does take effect when its value is in
// range.
TEST(DxfHeaderRead, VariablesSetTheDatabase) {
  // The code page rows tell two outcomes apart: the unknown name "xyz" changes the code page to
  // 30, while "ascii" leaves the one that was set before. In the row with $ltscale given twice,
  // the second value, 3.5, replaces the first.
  const HeaderCase kCases[] = {
      {"code page by name", "AC1015", {{9, "$DWGCODEPAGE"}, {3, "ANSI_1251"}},
       [](QVDbDatabaseImpl& db) { EXPECT_EQ(db.dwgCodePage(), 29); }},
      {"unknown code page", "AC1015", {{9, "$DWGCODEPAGE"}, {3, "xyz"}},
       [](QVDbDatabaseImpl& db) { EXPECT_EQ(db.dwgCodePage(), 30); }},
      {"ascii keeps the code page before", "AC1015", {{9, "$DWGCODEPAGE"}, {3, "ascii"}},
       [](QVDbDatabaseImpl& db) { EXPECT_EQ(db.dwgCodePage(), QVDB::CODE_PAGE_ANSI_1252); }},
      {"measurement 2 is ignored", "AC1015", {{9, "$MEASUREMENT"}, {70, "2"}},
       [](QVDbDatabaseImpl& db) { EXPECT_EQ(db.header().m_MEASUREMENT, QVDB::kEnglish); }},
      {"measurement 1", "AC1015", {{9, "$MEASUREMENT"}, {70, "1"}},
       [](QVDbDatabaseImpl& db) { EXPECT_EQ(db.header().m_MEASUREMENT, QVDB::kMetric); }},
      {"interference colour 257 is ignored", "AC1015", {{9, "$INTERFERECOLOR"}, {62, "257"}},
       [](QVDbDatabaseImpl& db) { EXPECT_EQ(db.header().m_INTERFERECOLOR.colorIndex(), 256); }},
      {"interference colour 5", "AC1015", {{9, "$INTERFERECOLOR"}, {62, "5"}},
       [](QVDbDatabaseImpl& db) { EXPECT_EQ(db.header().m_INTERFERECOLOR.colorIndex(), 5); }},
      {"the later creation time wins", "AC1015",
       {{9, "$TDCREATE"}, {40, "2451545.5"}, {9, "$TDUCREATE"}, {40, "2451546.25"}},
       [](QVDbDatabaseImpl& db) { EXPECT_NEAR(db.header().m_TDCREATE.julianFraction(), 2451546.25, 1e-6); }},
      {"names in any case and with trailing blanks", "AC1015",
       {{9, "$ltscale  "}, {40, "2.5"}, {9, "$Ltscale"}, {40, "3.5"}},
       [](QVDbDatabaseImpl& db) { EXPECT_DOUBLE_EQ(db.header().m_LTSCALE, 3.5); }},
      {"maintenance as 32 bits in AC1032", "AC1032", {{9, "$ACADMAINTVER"}, {90, "105"}},
       [](QVDbDatabaseImpl& db) {
         // The number comes in a group 90 here and in a group 70 in the next row, and both must
         // reach the same field.
         EXPECT_EQ(static_cast<int>(db.originalFileMaintenanceVersion()), 105);
         // The read converts the database to the engine's own release.
         EXPECT_EQ(static_cast<int>(db.lastSavedAsMaintenanceVersion()), 55);
       }},
      {"maintenance as 16 bits before", "AC1015", {{9, "$ACADMAINTVER"}, {70, "6"}},
       [](QVDbDatabaseImpl& db) { EXPECT_EQ(static_cast<int>(db.originalFileMaintenanceVersion()), 6); }},
      {"current colour", "AC1015", {{9, "$CECOLOR"}, {62, "3"}},
       [](QVDbDatabaseImpl& db) { EXPECT_EQ(db.header().m_CECOLOR.colorIndex(), 3); }},
      {"paper-space UCS origins are kept", "AC1015", {{9, "$PUCSORGTOP"}, {10, "1"}, {20, "2"}, {30, "3"}},
       [](QVDbDatabaseImpl& db) { EXPECT_EQ(db.header().m_PUCSORGTOP, QVGePoint3d(1, 2, 3)); }},
      {"2D point with the next variable after it", "AC1015",
       {{9, "$LIMMAX"}, {10, "420"}, {20, "297"}, {9, "$LTSCALE"}, {40, "2"}},
       [](QVDbDatabaseImpl& db) {
         // The point has no group 30, so the reader meets the name of the next variable where a
         // third coordinate could stand. The $LTSCALE check fails if that group is swallowed with
         // the point.
         EXPECT_EQ(db.header().m_LIMMAX, QVGePoint2d(420, 297));
         EXPECT_DOUBLE_EQ(db.header().m_LTSCALE, 2.0);
       }},
      {"an unknown variable is passed over", "AC1015",
       {{9, "$NOSUCHVAR"}, {10, "1"}, {20, "2"}, {9, "$LTSCALE"}, {40, "4"}},
       [](QVDbDatabaseImpl& db) { EXPECT_DOUBLE_EQ(db.header().m_LTSCALE, 4.0); }},
      {"a custom property before its tag has no name", "AC1015",
       {{9, "$CUSTOMPROPERTY"}, {1, "value"}},
       [](QVDbDatabaseImpl& db) { EXPECT_EQ(db.summaryInfo().numCustomInfo(), 1); }},
  };
  for (const HeaderCase& c : kCases) {
    // The result is kept in a local because check works on the database it owns. Each row reads
    // into its own result, so no row depends on the one before it.
    qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile(c.version, c.header, {}));
    // A failed read ends the whole test, so the rows after it do not run. The name is streamed
    // here because the trace below is not yet in place.
    ASSERT_EQ(read.status, QVDB::eOk) << c.name;
    // The lambdas do not name their row when an expectation fails; the trace adds the name to
    // their messages.
    SCOPED_TRACE(c.name);
    c.check(*QVDbDatabaseImpl::getImpl(read.db.get()));
  }
}

// Covers the two ways of handling odd input: an unknown name is tolerated with eOk, while a group
// that cannot be a variable name makes the whole read fail with eBadDxfFile.
TEST(DxfHeaderRead, AnUnknownVariableIsLoggedAndAGroupOutOfPlaceFails) {
  // Lines logged by earlier tests in the same process could otherwise satisfy the checks below.
  qvtest::clearLoggedLines();
  EXPECT_EQ(qvtest::readDxfText(qvtest::dxfFile("AC1015", {{9, "$NOSUCHVAR"}, {70, "1"}}, {})).status, QVDB::eOk);
  // The status is eOk just as for a clean header, so the log line is what shows that the variable
  // was passed over.
  EXPECT_TRUE(qvtest::logged("core", "Unknown header variable '$NOSUCHVAR' is skipped"));
  // A value group where a name belongs.
  EXPECT_EQ(qvtest::readDxfText(qvtest::dxfFile("AC1015", {{40, "1"}}, {})).status, QVDB::eBadDxfFile);
  EXPECT_TRUE(qvtest::logged("core", "Check this case"));
  // A name too short to be one.
  EXPECT_EQ(qvtest::readDxfText(qvtest::dxfFile("AC1015", {{9, "$"}, {70, "1"}}, {})).status, QVDB::eBadDxfFile);
}

}  // namespace
