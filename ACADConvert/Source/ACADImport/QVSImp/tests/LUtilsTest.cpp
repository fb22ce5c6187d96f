/*
 * Runs the import helpers against fixed expectations: undefined markers, angles, number and text
 * conversion, searches, file names and the questions asked before a target is overwritten. Helpers
 * that just compute are driven from tables of cases in plain tests, while those that touch the
 * disk, the log or the host use the ImportTest fixture for paths and log look-ups. In the question
 * tests the order counts: resource texts and message box answers are set first, then the helper is
 * called, then the log is searched.
 */
#include "ACADRead/LUtils.h"
#include "ACADRead/Rdxfutil.h"

#include "support/ImportFixture.h"

#include <QvCommaLocale.h>
#include <cmath>
#include <cwchar>

#include <tarven/MessageBox.h>

namespace {

using imptest::ImportTest;
namespace fs = std::filesystem;

// Doubles are judged by magnitude, so 2e29 already counts as undefined while 1e29 is an ordinary
// value. The integer marker is one exact value, and its neighbour 2147483646 is still valid.
TEST(ImportUtils, UndefinedMarkers) {
  EXPECT_TRUE(LU_IsUndef(-1e30));
  EXPECT_TRUE(LU_IsUndef(2e29));
  EXPECT_FALSE(LU_IsUndef(1e29));
  EXPECT_FALSE(LU_IsUndef(0.0));
  double d = 5;
  int i = 5;
  EXPECT_EQ(&LU_SetUndef(d), &d);
  EXPECT_EQ(d, LU_GetUndef());
  EXPECT_EQ(LU_SetUndef(i), 2147483647);
  EXPECT_TRUE(LU_IsUndef(i));
  EXPECT_FALSE(LU_IsUndef(2147483646));
  EXPECT_EQ(LU_GetIntUndef(), 2147483647);
}

struct AngleCase {
  double a;
  double expected;
};

// Whole turns are taken off or added: -30 becomes 330 and 720 becomes 0. The undefined 1e30 comes
// back unchanged, and 3600000, which is 10000 turns, yields -1e30, so a caller has to test the
// result with LU_IsUndef.
TEST(ImportUtils, NormalAngleReducesIntoOneTurn) {
  const AngleCase cases[] = {
      {-30, 330}, {720, 0}, {359.5, 359.5}, {-720, 0}, {1e30, 1e30}, {3600000, -1e30}, {-3600000, -1e30},
  };
  for (const AngleCase& c : cases)
    EXPECT_DOUBLE_EQ(LU_NormalAngle(c.a), c.expected) << c.a;
}

// The turn runs from the first angle to the second by the shorter way: 0 to 270 is -90, not 270.
// Values 0.00005 away from zero or a half turn snap to it, and the sign of the half turn is kept.
// The tolerance of 1e-9 is far below that snap, so a missing snap fails.
TEST(ImportUtils, AngleBetweenLinesIsTheSignedTurn) {
  const struct {
    double a1, a2, expected;
  } cases[] = {
      {10, 370, 0}, {0, 179.99995, 180}, {0, -179.99995, -180}, {0, 270, -90}, {270, 0, 90}, {0, 0.00005, 0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(LU_AngleBetweenLines(c.a1, c.a2), c.expected, 1e-9) << c.a1 << " " << c.a2;
}

TEST(ImportUtils, PointAtAngleAndDistanceAndSwap) {
  double x = 0, y = 0;
  // Degrees, counted from the x axis: (1 + 3 cos 90, 2 + 3 sin 90) is (1, 5). The cosine is not
  // exactly zero in floating point, hence the tolerance below.
  LU_PntAngleDist(1, 2, 90, 3, x, y);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 5, 1e-12);
  double a = 1, b = 2;
  LU_DoubleSwap(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

struct NumberCase {
  double value;
  // Number of decimals; with -1 the row 1.5 still keeps its digit.
  int countSymbol;
  bool comma;
  // Null leaves the layout to the helper. With "%8.0f" printf would pad 12 to eight columns, but
  // the expected text is bare, so the padding must not reach the caller.
  const wchar_t* format;
  const wchar_t* expected;
};

// 0.125 is exact in binary and therefore a true tie at two places: rounding to even would give
// 0.12, the helper must give 0.13, and -0.13 on the negative side. The row with 20 decimals
// expects no binary noise after the last real digit.
TEST(ImportUtils, DoubleToStrRoundsHalfAwayAndDropsTrailingZeros) {
  const NumberCase cases[] = {
      {2.5, 2, true, nullptr, L"2,5"},
      {3.0, 2, true, nullptr, L"3"},
      {-0.125, 2, false, nullptr, L"-0.13"},
      {0.125, 2, false, nullptr, L"0.13"},
      {1.5, -1, false, nullptr, L"1.5"},
      {12.0, -1, false, L"%8.0f", L"12"},
      {1.23456789, 20, false, nullptr, L"1.23456789"},
      {0.0, 3, true, nullptr, L"0"},
      // Beyond the integer rounding: printed directly, never garbage.
      {6378137123.25, 2, false, nullptr, L"6378137123.25"},
      {-1.5e12, 1, false, nullptr, L"-1500000000000"},
      {1e20, 0, false, nullptr, L"100000000000000000000"},
  };
  // Kept as a lambda so the same table runs before and under the comma locale. A failed
  // ASSERT_TRUE leaves just the lambda, not the whole test.
  const auto check = [&] {
    for (const NumberCase& c : cases) {
      wchar_t buffer[64];
      ASSERT_TRUE(LU_ConvertDoubleToStr(c.value, buffer, 64, c.format, c.comma, c.countSymbol)) << c.value;
      EXPECT_STREQ(buffer, c.expected) << c.value;
    }
  };
  check();
  // The separator is the drawing's choice, not the locale's.
  const qvtest::CommaLocale comma;
  // The skip comes after the first pass, so the table has been checked once even where no such
  // locale is installed.
  if (!comma.taken())
    GTEST_SKIP() << qvtest::CommaLocale::missing();
  SCOPED_TRACE("under a decimal comma");
  check();
}

// The buffer is larger than the size passed in, and the '#' filling shows any write beyond that
// size.
TEST(ImportUtils, DoubleToStrStaysInsideTheBuffer) {
  wchar_t buffer[24];
  std::wmemset(buffer, L'#', 24);
  // 1e20 needs 21 digits, but a size of 17 leaves room for 16 characters and the terminator, so
  // the text is cut and the call still succeeds.
  ASSERT_TRUE(LU_ConvertDoubleToStr(1e20, buffer, 17, nullptr, false, 3));
  EXPECT_EQ(std::wcslen(buffer), 16u);
  EXPECT_EQ(buffer[17], L'#');
  // A size of 16 is refused even though "1" would fit; the limit does not depend on the value.
  EXPECT_FALSE(LU_ConvertDoubleToStr(1.0, buffer, 16, nullptr, false, 2));
  EXPECT_EQ(buffer[17], L'#');
  EXPECT_FALSE(LU_ConvertDoubleToStr(1.0, nullptr, 64, nullptr, false, 2));
}

// The length must hold even for letters with unusual case forms, such as the sharp s and the
// titlecase U+01C5, so that positions found in the lowered text also fit the original.
TEST(ImportUtils, ToLowerStringKeepsTheLength) {
  const std::wstring texts[] = {L"ABC", L"\u00C0\u00DF", L"\u0410\u042F", L"\u01C5x", L""};
  for (const std::wstring& text : texts) {
    std::wstring lowered = text;
    LU_ToLowerString(lowered);
    EXPECT_EQ(lowered.size(), text.size());
  }
  std::wstring text = L"AbC\u00C9";
  LU_ToLowerString(text);
  EXPECT_EQ(text, L"abc\u00E9");
}

// The result counts from the beginning of the text, not from the start position: "BC" in "abcabc"
// from 2 without case is found at 4. An empty pattern finds nothing, unlike std::wstring::find,
// which would return 0.
TEST(ImportUtils, SearchesFindTheFirstMatchFromTheStart) {
  const struct {
    const wchar_t* text;
    const wchar_t* pattern;
    int start;
    bool caseSensitive;
    std::size_t expected;
  } cases[] = {
      {L"abcabc", L"ca", 0, true, 2},
      {L"abcabc", L"ca", 3, true, std::wstring::npos},
      {L"abcabc", L"BC", 2, false, 4},
      {L"abcabc", L"BC", 0, true, std::wstring::npos},
      {L"abc", L"abcd", 0, true, std::wstring::npos},
      {L"", L"a", 0, true, std::wstring::npos},
      {L"abc", L"", 0, true, std::wstring::npos},
      {L"abc", L"c", 2, true, 2},
      {L"abc", L"c", 3, true, std::wstring::npos},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LU_Search_Substring_In_String(c.text, c.pattern, c.start, c.caseSensitive), c.expected)
        << c.start;
    EXPECT_EQ(Search_Substring_In_String(c.text, c.pattern, std::size_t(c.start), c.caseSensitive), c.expected)
        << c.start;
  }
  // Kept out of the table because the second function takes an unsigned start, where -1 would turn
  // into a huge position.
  EXPECT_EQ(LU_Search_Substring_In_String(L"abc", L"a", -1, true), std::wstring::npos);
}

TEST(ImportUtils, EqualStrings) {
  EXPECT_TRUE(LU_IsEqString(L"", L"", true));
  EXPECT_FALSE(LU_IsEqString(L"ab", L"abc", false));
  EXPECT_TRUE(LU_IsEqString(L"AbC", L"aBc", false));
  EXPECT_FALSE(LU_IsEqString(L"AbC", L"aBc", true));
  EXPECT_TRUE(LU_IsEqString(L"abc", L"abc", true));
}

// The name itself holds "%s" and "%n" and must come through untouched, never read as a format. A
// format may have one text placeholder or none; a second one, another conversion, a lone percent
// sign or an empty format is refused.
TEST(ImportUtils, CombinedTextTakesTheNameAsTextOnly) {
  const struct {
    const wchar_t* format;
    bool made;
    const wchar_t* expected;
  } cases[] = {
      {L"Overwrite %s?", true, L"Overwrite a%sb%n.dwg?"},
      {L"Overwrite %ls? 100%%", true, L"Overwrite a%sb%n.dwg? 100%"},
      {L"No name here", true, L"No name here"},
      {L"", false, L""},
      {L"%s and %s", false, L""},
      {L"%x", false, L""},
      {L"50%", false, L""},
  };
  for (const auto& c : cases) {
    std::wstring out;
    EXPECT_EQ(LU_CombineTextWithFormat(c.format, L"a%sb%n.dwg", out), c.made) << c.format;
    if (c.made) {
      EXPECT_EQ(out, c.expected);
    }
  }
}

class ImportFilesTest : public ImportTest {};

// A dot in a directory name is not an extension: "dir.x/a" stays as it is and still counts as
// success. A bare name becomes a full path under the current directory. An empty name or an empty
// extension fails.
TEST_F(ImportFilesTest, ConvertFileNameReplacesOnlyTheFileExtension) {
  std::wstring name = wpath("dir/a.dwg");
  EXPECT_TRUE(LU_ConvertFileNameToDesired(name, L".frw"));
  EXPECT_EQ(name, wpath("dir/a.frw"));
  name = wpath("dir.x/a");
  EXPECT_TRUE(LU_ConvertFileNameToDesired(name, L".frw"));
  EXPECT_EQ(name, wpath("dir.x/a"));
  std::wstring empty;
  EXPECT_FALSE(LU_ConvertFileNameToDesired(empty, L".frw"));
  name = L"b.dxf";
  EXPECT_TRUE(LU_ConvertFileNameToDesired(name, L".a3d"));
  EXPECT_EQ(name, (fs::current_path() / "b.a3d").wstring());
  EXPECT_FALSE(LU_ConvertFileNameToDesired(name, L""));
}

TEST_F(ImportFilesTest, AccessCheckLeavesNoNewFileAndKeepsExistingOnes) {
  const fs::path fresh = path("fresh.a3d");
  EXPECT_TRUE(LU_CheckWriteAndReadAccess(fresh.wstring(), true));
  EXPECT_FALSE(fs::exists(fresh));

  const fs::path full = path("full.a3d");
  writeBytes(full, "content");
  EXPECT_TRUE(LU_CheckWriteAndReadAccess(full.wstring(), false));
  EXPECT_EQ(readBytes(full), "content");

  // An empty file that stood there before is not the test's to remove.
  const fs::path empty = path("empty.a3d");
  writeBytes(empty, "");
  EXPECT_TRUE(LU_CheckWriteAndReadAccess(empty.wstring(), true));
  EXPECT_TRUE(fs::exists(empty));

  EXPECT_FALSE(LU_CheckWriteAndReadAccess(L"", true));
}

// The text is registered under 537 and looked for in the log, which ties the message to that id.
// The missing directories must not be created by the attempt.
TEST_F(ImportFilesTest, AccessCheckReportsATargetThatCannotBeOpened) {
  tvhost::SetResourceText(L"QVSImport", 537, L"cannot open the target");
  EXPECT_FALSE(LU_CheckWriteAndReadAccess(wpath("missing/dir/x.a3d"), true));
  EXPECT_TRUE(logged("cannot open the target"));
  EXPECT_FALSE(fs::exists(path("missing")));
}

// A second argument of 1 creates and writes, 0 reads and fails on a missing file. A null xfile is
// the sign of a closed or failed file, and closing before the second open lets the length be read
// back as the 2 bytes written.
TEST_F(ImportFilesTest, WfileOpensForReadingAndWriting) {
  LU_WFILE file;
  EXPECT_FALSE(file.wopen(L"", 1));
  EXPECT_FALSE(file.wopen(wpath("none.txt"), 0));
  EXPECT_EQ(file.xfile, nullptr);
  ASSERT_TRUE(file.wopen(wpath("out.txt"), 1));
  EXPECT_EQ(file.xfile->Write("ab", 2), 2u);
  file.wclose();
  EXPECT_EQ(file.xfile, nullptr);
  ASSERT_TRUE(file.wopen(wpath("out.txt"), 0));
  EXPECT_EQ(file.xfile->GetLength(), 2);
}

TEST_F(ImportFilesTest, OverwriteQuestionsPutTheNameIntoTheirText) {
  tvhost::SetResourceText(L"QVSImport", 851, L"Replace %s?");
  tvhost::SetResourceText(L"QVSImport", 853, L"Import");
  const fs::path target = path("t%n%s.frw");
  writeBytes(target, "x");

  tvhost::ScriptMessageBoxAnswers({tvIdNo});
  EXPECT_FALSE(LU_ChevkExistedFileFoReWrite(target.wstring()));
  // The percent signs in the file name must reach the question as they are.
  EXPECT_TRUE(logged("Replace " + target.string() + "?"));
  tvhost::ScriptMessageBoxAnswers({tvIdYes});
  EXPECT_TRUE(LU_ChevkExistedFileFoReWrite(target.wstring()));

  // Missing and read-only targets are not asked about.
  tvhost::TakeEvents();
  EXPECT_TRUE(LU_ChevkExistedFileFoReWrite(wpath("none.frw")));
  fs::permissions(target, fs::perms::owner_read);
  EXPECT_TRUE(LU_ChevkExistedFileFoReWrite(target.wstring()));
  EXPECT_FALSE(logged("messagebox"));

  // A target not open in Tarven needs no question.
  EXPECT_TRUE(LU_ChevkOpenFileFoReWrite(target.wstring()));
}

// The text cannot be combined with a single name, so no question can be put, and that counts as a
// refusal to overwrite.
TEST_F(ImportFilesTest, OverwriteQuestionWithTwoPlaceholdersIsNotAsked) {
  tvhost::SetResourceText(L"QVSImport", 851, L"Replace %s and %s?");
  const fs::path target = path("t.frw");
  writeBytes(target, "x");
  EXPECT_FALSE(LU_ChevkExistedFileFoReWrite(target.wstring()));
  EXPECT_FALSE(logged("messagebox"));
}

TEST_F(ImportFilesTest, OpenTargetIsClosedOnlyWhenTheUserAgrees) {
  tvhost::SetResourceText(L"QVSImport", 852, L"Close %s?");
  tvapi::IDocumentsPtr documents = GetTarvenApplication()->GetDocuments();
  tvapi::ITarvenDocumentPtr document = documents->Add(tvapi::tvDocumentDrawing, true);
  const std::wstring file = wpath("open.frw");
  ASSERT_TRUE(document->SaveAs(file));
  ASSERT_TRUE(IsOpen(file));
  EXPECT_FALSE(IsOpen(L""));

  tvhost::ScriptMessageBoxAnswers({tvIdNo});
  EXPECT_FALSE(LU_ChevkOpenFileFoReWrite(file));
  EXPECT_TRUE(IsOpen(file));
  EXPECT_TRUE(logged("Close " + path("open.frw").string() + "?"));
  tvhost::ScriptMessageBoxAnswers({tvIdYes});
  // Goes through the overwrite check, not the open check used above: with one Yes the open
  // document is closed there as well.
  EXPECT_TRUE(LU_ChevkExistedFileFoReWrite(file));
  EXPECT_FALSE(IsOpen(file));
}

}  // namespace
