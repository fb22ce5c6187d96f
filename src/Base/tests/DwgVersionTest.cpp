/*
 * Checks the lookup from a drawing version number to its magic string. Numbers with a string are
 * run from a table, and a few named enumerators are checked against the same strings. Numbers
 * without one must log a single critical line on "base" and throw a logic_error.
 */
#include <QV/Base/DwgVersion.h>

#include <QvLogCapture.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct MagicCase {
  int version;
  const char* magic;
};

// The mapping cannot be reversed: 24 and 25 share AC1018. The strings do not rise with the numbers
// either, as 22 gives AC1500 and 23 gives AC1015.
const MagicCase kMagicCases[] = {
    {20, "AC1013"}, {21, "AC1014"}, {22, "AC1500"}, {23, "AC1015"}, {24, "AC1018"}, {25, "AC1018"},
    {26, "AC701a"}, {27, "AC1021"}, {29, "AC1024"}, {31, "AC1027"}, {33, "AC1032"},
};

class VersionMagic : public testing::TestWithParam<MagicCase> {};

TEST_P(VersionMagic, NamesTheVersion) {
  EXPECT_STREQ(QVDB::GetFileFormatVersionAsString(QVDB::AcDbDwgVersion(GetParam().version)), GetParam().magic);
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionMagic, testing::ValuesIn(kMagicCases));

TEST(DwgVersion, NamedVersionsKeepTheirNumbers) {
  EXPECT_STREQ(QVDB::GetFileFormatVersionAsString(QVDB::kDHL_1014), "AC1014");
  EXPECT_STREQ(QVDB::GetFileFormatVersionAsString(QVDB::kDHL_1015), "AC1015");
  EXPECT_STREQ(QVDB::GetFileFormatVersionAsString(QVDB::kDHL_1021), "AC1021");
  EXPECT_STREQ(QVDB::GetFileFormatVersionAsString(QVDB::kDHL_1024), "AC1024");
  EXPECT_STREQ(QVDB::GetFileFormatVersionAsString(QVDB::kDHL_1032), "AC1032");
}

class VersionWithoutMagic : public testing::TestWithParam<int> {};

TEST_P(VersionWithoutMagic, IsAFatalError) {
  qvtest::clearLoggedLines();
  try {
    QVDB::GetFileFormatVersionAsString(QVDB::AcDbDwgVersion(GetParam()));
    FAIL() << "a magic for " << GetParam();
  } catch (const std::logic_error& e) {
    // Only the start is compared, because the source position follows "at".
    EXPECT_EQ(std::string(e.what()).rfind("A fatal error occured in GetFileFormatVersionAsString() at ", 0), 0u)
        << e.what();
  }
  const auto lines = qvtest::loggedLines("base");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("[base] [critical] A fatal error occured in GetFileFormatVersionAsString() at ", 0), 0u);
}

// These are the gaps between the table's rows (28, 30, 32), the neighbours of its ends (19, 34),
// and values far outside.
INSTANTIATE_TEST_SUITE_P(Versions, VersionWithoutMagic, testing::Values(-1, 0, 19, 28, 30, 32, 34, 32766));

}  // namespace
