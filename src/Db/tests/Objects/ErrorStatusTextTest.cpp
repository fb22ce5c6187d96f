/*
 * Checks how error codes are turned into their names, by samples of the table, by codes outside it
 * and by a count of all named codes in a range.
 */
#include <QV/Db/ErrorStatusText.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ErrorStatusText, NamesCodesOfTheTable) {
  struct Case {
    int code;
    const wchar_t* name;
  };
  const Case cases[] = {
      {0, L"eOk"},
      {3, L"eInvalidInput"},
      {16, L"eNullObjectId"},
      {37, L"eInvalidDwgVersion"},
      {53, L"eFilerError"},
      {80, L"eWasErased"},
      {303, L"eNotAllowedForThisProxy"},
      {431, L"eNotHandled"},
      {506, L"eNullPtr"},
      {20000, L"eInetBase"},
      {20001, L"eInetInCache"},
      {20094, L"eModifyingDimensionWithExpression"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::wstring(acadErrorStatusText(static_cast<QVDB::ErrorStatus>(c.code))), c.name) << c.code;
}

TEST(ErrorStatusText, EnumeratorsCarryTheirCodes) {
  EXPECT_EQ(QVDB::eOk, 0);
  EXPECT_EQ(QVDB::eInvalidDwgVersion, 37);
  EXPECT_EQ(QVDB::eNullPtr, 506);
  // Two enumerators share the code 20000, so a lookup by number can give just one name, eInetBase.
  EXPECT_EQ(QVDB::eInetOk, QVDB::eInetBase);
}

// 19 is a gap inside the table, and 20095 lies directly behind the last sampled code.
TEST(ErrorStatusText, UnknownCodesAreNamedUnknownError) {
  for (int code : {19, -1, 20095, 1000000})
    EXPECT_EQ(std::wstring(acadErrorStatusText(static_cast<QVDB::ErrorStatus>(code))), L"UnknownError") << code;
}

TEST(ErrorStatusText, TableHolds483Codes) {
  int known = 0;
  // The range reaches past both ends of the sampled codes, so a name added or lost within it
  // changes the count.
  for (int code = -10; code <= 20200; ++code)
    if (std::wstring(acadErrorStatusText(static_cast<QVDB::ErrorStatus>(code))) != L"UnknownError")
      ++known;
  EXPECT_EQ(known, 483);
}

}  // namespace
