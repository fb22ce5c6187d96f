#include <QV/Base/AnsiString.h>

#include "support/StringPrinters.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

using QVDB::CODE_PAGE_ANSI_1251;
using QVDB::CODE_PAGE_ANSI_1252;
using QVDB::CODE_PAGE_CNT;
using QVDB::CODE_PAGE_UNDEFINED;

namespace {

constexpr unsigned long npos = AnsiString::npos;

AnsiString withPage(const char* text, QVDB::code_page_id page) {
  AnsiString s(text);
  s.setCodepage(page);
  return s;
}

TEST(AnsiString, ConstructorsGiveCodePage46) {
  const char bytes[] = "ab\0cd";
  EXPECT_EQ(AnsiString().codepage(), CODE_PAGE_CNT);
  EXPECT_EQ(AnsiString("x").codepage(), CODE_PAGE_CNT);
  EXPECT_EQ(AnsiString(bytes, bytes + 5).length(), 5u);
  EXPECT_EQ(AnsiString(bytes, 5ul).length(), 5u);
  EXPECT_EQ(AnsiString(bytes).length(), 2u);
  EXPECT_EQ(AnsiString(bytes, 5ul).codepage(), CODE_PAGE_CNT);
  EXPECT_THROW(AnsiString(bytes + 2, bytes), std::length_error);
  EXPECT_TRUE(AnsiString::kEmpty.isEmpty());
  EXPECT_EQ(AnsiString::kEmpty.codepage(), CODE_PAGE_CNT);
}

TEST(AnsiString, CopiesAndMovesCarryTheCodePage) {
  const AnsiString cyrillic = withPage("\xC6", CODE_PAGE_ANSI_1251);
  const AnsiString copy(cyrillic);
  EXPECT_EQ(copy.codepage(), CODE_PAGE_ANSI_1251);

  AnsiString source = withPage("\xC6", CODE_PAGE_ANSI_1251);
  const AnsiString moved(std::move(source));
  EXPECT_EQ(moved, "\xC6");
  EXPECT_EQ(moved.codepage(), CODE_PAGE_ANSI_1251);
}

TEST(AnsiString, AssignmentCarriesTheSourceCodePage) {
  AnsiString target = withPage("old", CODE_PAGE_ANSI_1252);
  target = withPage("\xC6", CODE_PAGE_ANSI_1251);
  EXPECT_EQ(target, "\xC6");
  EXPECT_EQ(target.codepage(), CODE_PAGE_ANSI_1251);

  AnsiString copyTarget = withPage("old", CODE_PAGE_ANSI_1252);
  const AnsiString source = withPage("\xC6", CODE_PAGE_ANSI_1251);
  copyTarget = source;
  EXPECT_EQ(copyTarget.codepage(), CODE_PAGE_ANSI_1251);
  const AnsiString& same = copyTarget;
  copyTarget = same;
  EXPECT_EQ(copyTarget, "\xC6");

  // Plain text has no code page of its own.
  AnsiString plain = withPage("old", CODE_PAGE_ANSI_1252);
  plain = "new";
  EXPECT_EQ(plain, "new");
  EXPECT_EQ(plain.codepage(), CODE_PAGE_ANSI_1252);
}

TEST(AnsiString, MoveAssignmentLeavesTheSourceEmptyAndUsable) {
  AnsiString source = withPage("\xC6\xC7", CODE_PAGE_ANSI_1251);
  AnsiString target = withPage("old", CODE_PAGE_ANSI_1252);
  target = std::move(source);
  EXPECT_EQ(target, "\xC6\xC7");
  EXPECT_EQ(target.codepage(), CODE_PAGE_ANSI_1251);
  EXPECT_TRUE(source.isEmpty());
  source += "again";
  EXPECT_EQ(source, "again");
}

TEST(AnsiString, SubstringsKeepTheCodePage) {
  const AnsiString text = withPage("\xC0\xC1\xC2", CODE_PAGE_ANSI_1251);
  EXPECT_EQ(text.substr(1), "\xC1\xC2");
  EXPECT_EQ(text.substr(1).codepage(), CODE_PAGE_ANSI_1251);
  EXPECT_EQ(text.substr(0, 2).codepage(), CODE_PAGE_ANSI_1251);
  EXPECT_EQ(text.left(1).codepage(), CODE_PAGE_ANSI_1251);
  EXPECT_EQ(text.left(-3), text);
  EXPECT_EQ(text.left(-3).codepage(), CODE_PAGE_ANSI_1251);
  EXPECT_EQ(text.right(2), "\xC1\xC2");
  EXPECT_EQ(text.right(2).codepage(), CODE_PAGE_ANSI_1251);
  EXPECT_TRUE(text.right(0).isEmpty());
  EXPECT_THROW(text.right(4), std::out_of_range);
  EXPECT_THROW(text.right(-1), std::out_of_range);
  EXPECT_THROW(text.substr(4), std::out_of_range);
  EXPECT_TRUE(text.substr(3).isEmpty());

  const char zero[] = "ab\0cd";
  EXPECT_EQ(AnsiString(zero, 5ul).substr(0, 5).length(), 2u);
}

TEST(AnsiString, ConcatenationCarriesTheCodePage) {
  const AnsiString left = withPage("\xC0", CODE_PAGE_ANSI_1251);
  const AnsiString right = withPage("\xC1", CODE_PAGE_ANSI_1251);
  EXPECT_EQ((left + right).codepage(), CODE_PAGE_ANSI_1251);
  EXPECT_EQ(left + right, "\xC0\xC1");
  EXPECT_EQ((left + "x").codepage(), CODE_PAGE_ANSI_1251);
  EXPECT_EQ(left + "x", "\xC0x");
  EXPECT_EQ(("x" + right).codepage(), CODE_PAGE_ANSI_1251);
  EXPECT_EQ("x" + right, "x\xC1");
  // An empty left side contributes no bytes: the right side's page describes them.
  EXPECT_EQ((AnsiString() + right).codepage(), CODE_PAGE_ANSI_1251);

  const char zero[] = "a\0b";
  const AnsiString withZero(zero, 3ul);
  EXPECT_EQ((withZero + "c").length(), 1u);
  EXPECT_EQ(("c" + withZero).length(), 4u);
  AnsiString appended("c");
  appended += withZero;
  EXPECT_EQ(appended.length(), 4u);
  appended += 'd';
  appended += "ef";
  appended.append("ghi", 2);
  EXPECT_EQ(appended.length(), 9u);
  EXPECT_EQ(appended[8], 'h');
}

TEST(AnsiString, FindWithStartPositions) {
  const AnsiString text("abcabc");
  EXPECT_EQ(text.find(""), 0u);
  EXPECT_EQ(text.find("bc"), 1u);
  EXPECT_EQ(text.find("bc", 2), 4u);
  EXPECT_EQ(text.find("", 3), 3u);
  EXPECT_EQ(text.find("", 6), 6u);
  EXPECT_EQ(text.find("", 7), npos);
  EXPECT_EQ(text.find("a", -1), npos);
  EXPECT_EQ(text.find("", -1), npos);
  EXPECT_EQ(text.find('c'), 2u);
  EXPECT_EQ(text.find('c', 3), 5u);
  EXPECT_EQ(text.find('c', -2), npos);
  EXPECT_EQ(text.find('x'), npos);
}

TEST(AnsiString, ComparisonIsByBytes) {
  EXPECT_FALSE(AnsiString("abc").compare(AnsiString("abc")));
  EXPECT_TRUE(AnsiString("abc").compare(AnsiString("abd")));
  EXPECT_TRUE(AnsiString("abc").compare(AnsiString("ab")));
  EXPECT_TRUE(withPage("a", CODE_PAGE_ANSI_1251) == withPage("a", CODE_PAGE_ANSI_1252));
  EXPECT_FALSE(AnsiString("a") == "ab");
  // Bytes order unsigned: 0x80 sorts after 'z'.
  EXPECT_TRUE(AnsiString("z") < AnsiString("\x80"));
  EXPECT_TRUE(AnsiString("ab") < AnsiString("abc"));
  EXPECT_FALSE(AnsiString("abc") < AnsiString("abc"));
}

TEST(AnsiString, ReplaceEveryOccurrence) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    unsigned count;
    const char* result;
  } const cases[] = {
      {"aaa", "aa", "b", 1, "ba"},   {"aa", "a", "aa", 2, "aaaa"}, {"a.b.c", ".", "", 2, "abc"},
      {"abc", "x", "y", 0, "abc"},   {"abc", "", "y", 0, "abc"},
  };
  for (const Case& c : cases) {
    AnsiString text = withPage(c.text, CODE_PAGE_ANSI_1252);
    EXPECT_EQ(text.replace(c.from, c.to), c.count) << c.text << ": " << c.from;
    EXPECT_EQ(text, c.result) << c.text << ": " << c.from;
    EXPECT_EQ(text.codepage(), CODE_PAGE_ANSI_1252);
  }
}

TEST(AnsiString, SetLengthGetDataGivesZeroBytesOfCodePageZero) {
  AnsiString text;
  char* bytes = text.SetLengthGetData(4);
  EXPECT_EQ(text.length(), 4u);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(bytes[i], 0);
  EXPECT_EQ(text.codepage(), CODE_PAGE_UNDEFINED);
  bytes[0] = 'x';
  EXPECT_EQ(text[0], 'x');
  EXPECT_THROW(text.SetLengthGetData(-1), std::length_error);
  EXPECT_EQ(text.length(), 4u);
}

TEST(AnsiString, SizeOperations) {
  AnsiString text("ab");
  text.resize(4);
  EXPECT_EQ(text.length(), 4u);
  EXPECT_EQ(text[3], 0);
  text.reserve(64);
  EXPECT_GE(text.capacity(), 64u);
  EXPECT_EQ(text.end() - text.begin(), 4);
  text.clear();
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.size(), 0u);
}

}  // namespace
