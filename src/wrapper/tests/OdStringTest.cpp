// The facade's string: edits and searches as tables, ownership on copy and
// move, and the narrow forms.
#include <QV/Wrapper/OdString.h>

#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using qvtest::facadeError;

// Copies the characters, so the result stays valid when `s` is a temporary, and comparisons go by
// content and not by pointer.
std::wstring text(const OdString& s) { return s.c_str(); }

// Row: an edit of a start text, the text after it and the edit's answer.
struct EditCase {
  const char* name;
  const wchar_t* start;
  // Edits that return nothing give 0 from their lambda, so one signature serves all rows.
  std::function<int(OdString&)> edit;
  const wchar_t* after;
  // What the number means depends on the edit: `remove` and `replace` count matches (3 letters out
  // of "banana"), while `insert` and `deleteChars` give the new length ("abcdef" less 2 is 4).
  int answer;
};

TEST(OdStringEdits, TextAndAnswer) {
  const EditCase cases[] = {
      {"remove", L"banana", [](OdString& s) { return s.remove(L'a'); }, L"bnn", 3},
      {"trimLeft", L"  ab ", [](OdString& s) { s.trimLeft(); return 0; }, L"ab ", 0},
      {"trimRight", L"  ab ", [](OdString& s) { s.trimRight(); return 0; }, L"  ab", 0},
      {"replace char", L"a-b-c", [](OdString& s) { return s.replace(L'-', L'+'); }, L"a+b+c", 2},
      {"replace text", L"aXXbXX", [](OdString& s) { return s.replace(L"XX", L"y"); }, L"ayby", 2},
      {"insert", L"ac", [](OdString& s) { return s.insert(1, L'b'); }, L"abc", 3},
      {"deleteChars", L"abcdef", [](OdString& s) { return s.deleteChars(1, 2); }, L"adef", 4},
      {"makeUpper", L"aBc", [](OdString& s) { s.makeUpper(); return 0; }, L"ABC", 0},
      {"makeLower", L"aBc", [](OdString& s) { s.makeLower(); return 0; }, L"abc", 0},
      {"append", L"ab", [](OdString& s) { s += L"cd"; s += L'e'; s += OdString(L"f"); return 0; }, L"abcdef", 0},
      {"format", L"", [](OdString& s) { s.format(L"%d-%ls", 7, L"x"); return 0; }, L"7-x", 0},
      {"null wide", L"ab", [](OdString& s) { s = static_cast<const wchar_t*>(nullptr); return 0; }, L"", 0},
      {"releaseBuffer", L"abcd", [](OdString& s) { s.getBuffer(0); s.releaseBuffer(2); return 0; }, L"ab", 0},
      {"releaseBuffer beyond", L"abcd", [](OdString& s) { s.releaseBuffer(9); return 0; }, L"abcd", 0},
      {"setAt", L"abc", [](OdString& s) { s.setAt(1, L'x'); return 0; }, L"axc", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new string for each row, so no edit sees the result of another.
    OdString s(c.start);
    // The edit has to run before the text is compared, since the next line looks at what it left
    // behind.
    EXPECT_EQ(c.edit(s), c.answer);
    EXPECT_EQ(text(s), c.after);
  }
}

// Row: a query of "abcabc" and its answer.
struct QueryCase {
  const char* name;
  // Numeric answers are turned into text by `number`, so that positions and substrings share one
  // type of expected value.
  std::function<std::wstring(const OdString&)> query;
  std::wstring expected;
};

std::wstring number(int n) { return std::to_wstring(n); }

// The limits are in the rows: `left(10)` and `right(7)` stop at the six characters there are, a
// count of -1 in `mid` means up to the end, an absent text gives -1, and an empty text is found at
// the position where the search starts.
TEST(OdStringQueries, OfOneText) {
  const QueryCase cases[] = {
      {"left 2", [](const OdString& s) { return text(s.left(2)); }, L"ab"},
      {"left all", [](const OdString& s) { return text(s.left(10)); }, L"abcabc"},
      {"left 0", [](const OdString& s) { return text(s.left(0)); }, L""},
      {"right 2", [](const OdString& s) { return text(s.right(2)); }, L"bc"},
      {"right length", [](const OdString& s) { return text(s.right(6)); }, L"abcabc"},
      {"right more", [](const OdString& s) { return text(s.right(7)); }, L"abcabc"},
      {"mid", [](const OdString& s) { return text(s.mid(1, 3)); }, L"bca"},
      {"mid to end", [](const OdString& s) { return text(s.mid(4)); }, L"bc"},
      {"mid -1", [](const OdString& s) { return text(s.mid(2, -1)); }, L"cabc"},
      {"find char", [](const OdString& s) { return number(s.find(L'c')); }, L"2"},
      {"find char from", [](const OdString& s) { return number(s.find(L'a', 1)); }, L"3"},
      {"find text", [](const OdString& s) { return number(s.find(L"ca")); }, L"2"},
      {"find absent", [](const OdString& s) { return number(s.find(L"x")); }, L"-1"},
      {"find empty", [](const OdString& s) { return number(s.find(L"", 2)); }, L"2"},
      {"reverseFind", [](const OdString& s) { return number(s.reverseFind(L'a')); }, L"3"},
      {"getAt", [](const OdString& s) { return std::wstring(1, s.getAt(4)); }, L"b"},
      {"length", [](const OdString& s) { return number(s.getLength()); }, L"6"},
  };
  const OdString s(L"abcabc");
  for (const auto& c : cases)
    EXPECT_EQ(c.query(s), c.expected) << c.name;
  // Queries must leave the string as it was, as all rows share this one.
  EXPECT_EQ(text(s), L"abcabc");
}

TEST(OdStringCompare, ExactCaseFreeAndOrdered) {
  EXPECT_EQ(OdString(L"Layer").iCompare(L"LAYER"), 0);
  EXPECT_NE(OdString(L"Layer").compare(OdString(L"LAYER")), 0);
  // A text sorts before a longer one that begins with it.
  EXPECT_LT(OdString(L"ab").compare(OdString(L"abc")), 0);
  EXPECT_TRUE(OdString(L"ab") == L"ab");
  EXPECT_TRUE(L"ab" == OdString(L"ab"));
  EXPECT_TRUE(OdString(L"ab") == "ab");
  EXPECT_TRUE(OdString(L"ab") < OdString(L"b"));
  EXPECT_EQ(text(OdString(L"a") + OdString(L"b")), L"ab");
  EXPECT_EQ(text(L"a" + OdString(L"b")), L"ab");
  // Comparing with a single wide character compiles but raises an error when called.
  EXPECT_EQ(facadeError([] { (void)(OdString(L"a") == L'a'); }), "Not impl yet");
}

TEST(OdStringOwnership, CopiesAndMoves) {
  OdString a(L"abc");
  OdString b(a);
  // Writing to the copy must not show in `a`, whether or not the two share storage until then.
  b.setAt(0, L'x');
  EXPECT_EQ(text(a), L"abc");
  OdString c(std::move(a));
  EXPECT_EQ(text(c), L"abc");
  // A string that was moved from can be given a new text and used again.
  a = L"again";
  EXPECT_EQ(text(a), L"again");
  // Through a second name, as a self-assignment comes about in callers.
  const OdString& same = c;
  c = same;
  EXPECT_EQ(text(c), L"abc");
  // `b` still holds "xbc" from the edit above, so this shows the move replacing the "abc" that `c`
  // held.
  c = std::move(b);
  EXPECT_EQ(text(c), L"xbc");
  // The fill constructor takes the character first and the count second.
  EXPECT_EQ(text(OdString(L'z', 3)), L"zzz");
  EXPECT_TRUE(OdString::kEmpty.isEmpty());
}

// A buffer asked for more than the text holds has that room; the text ends
// where the caller's zero is.
TEST(OdStringBuffer, GrowsToTheAskedLength) {
  OdString s(L"ab");
  // Asks for room for six characters on a text of two. The old "ab" stays in place, so writing
  // starts at index 2, and the zero goes to index 5, the last one asked for.
  wchar_t* room = s.getBuffer(6);
  room[2] = L'c';
  room[3] = L'd';
  room[4] = L'e';
  room[5] = L'\0';
  // Without an argument the length is taken from the first zero, here 5. Until this call the
  // string doesn't know its new length.
  s.releaseBuffer();
  EXPECT_EQ(text(s), L"abcde");
}

TEST(OdStringNarrow, CodePagesOfNarrowText) {
  // The code page decides how bytes become characters: two bytes give two Cyrillic letters in
  // 1251, while in UTF-8 the pair C3 A9 gives the single character U+00E9.
  EXPECT_EQ(text(OdString("\xC0\xE1", CP_ANSI_1251)), L"\x0410\x0431");
  EXPECT_EQ(text(OdString("a\xC3\xA9", CP_UTF_8)), L"a\x00E9");
  // Numbers outside the code page enumeration are refused on either side of its range, even for
  // plain ASCII text.
  EXPECT_EQ(facadeError([] { OdString("a", OdCodePageId(47)); }), "Cannot find enum value");
  EXPECT_EQ(facadeError([] { OdString("a", OdCodePageId(-1)); }), "Cannot find enum value");
  OdString s;
  s = "plain";
  s += " text";
  EXPECT_EQ(text(s), L"plain text");
}

TEST(OdStringNarrow, OutOfRangeMidIsAFacadeError) {
  // Start 5 lies past the end of a text of length 2. This line checks that something is thrown,
  // the next that it is the facade's own error type and not one from the library beneath.
  EXPECT_NE(facadeError([] { OdString(L"ab").mid(5, 1); }), "nothing thrown");
  EXPECT_EQ(facadeError([] { OdString(L"ab").mid(5, 1); }).rfind("not an OdError", 0), std::string::npos);
}

}  // namespace
