/*
 * Exercises QVDB::String from construction to UTF-8 conversion, mostly by comparing results with
 * literals or with strings built by chars(). Two themes run through the tests: which operations
 * honour the stored length and which end at the first zero character, and which positions are
 * clamped and which throw. Tables drive the tests with many similar inputs, and loops add a trace
 * so that a failure names its case. The formatting and encoding tests also depend on the locale,
 * which has to be UTF-8.
 */
#include <QV/Base/String.h>

#include <QV/Logger/Log.h>

#include <QvLogCapture.h>
#include "support/StringPrinters.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using QVDB::String;

namespace {

constexpr unsigned long npos = String::npos;

// Builds from a pointer range, so zeros inside the list count as characters; a plain literal would
// end at the first one.
String chars(std::initializer_list<wchar_t> list) { return String(list.begin(), list.end()); }

// --- construction

TEST(String, EmbeddedZeroCountsButSubstringsEndAtIt) {
  const wchar_t five[] = {L'a', L'b', 0, L'c', L'd'};
  // The explicit count keeps the zero at index 2 and the two characters after it.
  const String text(five, 5ul);
  EXPECT_EQ(text.length(), 5u);
  EXPECT_EQ(text.substr(0, 5).length(), 2u);
  EXPECT_EQ(text.left(5), String(L"ab"));
  // With the zero in the left operand the sum compares equal to ab, and the appended x does not
  // show. With the zero in the right operand, as below, six characters come out.
  EXPECT_EQ(text + L"x", String(L"ab"));
  EXPECT_EQ(L"x" + text, chars({L'x', L'a', L'b', 0, L'c', L'd'}));
  EXPECT_EQ(L'x' + text, chars({L'x', L'a', L'b', 0, L'c', L'd'}));
  String appended(L"x");
  appended += text;
  EXPECT_EQ(appended.length(), 6u);
}

TEST(String, BytesWidenToTheirUnsignedValue) {
  const char bytes[] = "A\xE9\x80\xFF";
  // Where char is signed, 0xE9 is negative. It must become the character 0xE9 and not be
  // sign-extended.
  const String text(bytes, bytes + 4);
  EXPECT_EQ(text, chars({0x41, 0xE9, 0x80, 0xFF}));
  // Negative characters used to fail here as "Symbol is not UTF-8".
  EXPECT_EQ(Log::wconv(text.c_str()), "A\xC3\xA9\xC2\x80\xC3\xBF");
  // Characters from 0x80 to 0xFF take two UTF-8 bytes each: 0xE9 gives C3 A9 and 0x80 gives C2 80.
  EXPECT_EQ(text.ToUtf8(), "A\xC3\xA9\xC2\x80\xC3\xBF");
}

TEST(String, ReversedRangesThrowLengthError) {
  const wchar_t wide[] = L"ab";
  const char narrow[] = "ab";
  const unsigned short units[] = {0x61, 0x62};
  // The end lies two elements before the start. Taken as an unsigned count, -2 would be enormous,
  // so the range has to be rejected for each of the three source widths.
  EXPECT_THROW(String(wide + 2, wide), std::length_error);
  EXPECT_THROW(String(narrow + 2, narrow), std::length_error);
  EXPECT_THROW(String(units + 2, units), std::length_error);
}

struct Utf16Case {
  const char* name;
  std::vector<unsigned short> units;
  // The most units to read, with -1 for no limit. A zero unit ends the text earlier in either
  // case.
  int count;
  std::vector<wchar_t> expected;
  // Lets a failure show the name of the case instead of a dump of its bytes.
  friend void PrintTo(const Utf16Case& c, std::ostream* os) { *os << c.name; }
};

class StringFromUtf16 : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(StringFromUtf16, WidensUnitsAndCombinesValidPairs) {
  const Utf16Case& c = GetParam();
  const String text(c.units.data(), c.count);
  EXPECT_EQ(text, String(c.expected.data(), c.expected.data() + c.expected.size()));
}

// A high unit followed by a low one becomes one character: D83D DE00 is 0x10000 + 0x3D * 0x400 +
// 0x200 = 0x1F600. A unit without its partner is kept as it is, also when the count cuts a pair in
// half.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringFromUtf16,
    ::testing::Values(
        Utf16Case{"ToZero", {0x41, 0xE9, 0x20AC, 0, 0x42}, -1, {0x41, 0xE9, 0x20AC}},
        Utf16Case{"CountZeroIsEmpty", {0x41, 0}, 0, {}},
        Utf16Case{"CountStopsEarly", {0x41, 0x42, 0x43, 0}, 2, {0x41, 0x42}},
        Utf16Case{"ZeroStopsBeforeCount", {0x41, 0, 0x43}, 3, {0x41}},
        Utf16Case{"Pair", {0xD83D, 0xDE00, 0}, -1, {0x1F600}},
        Utf16Case{"HighestPair", {0xDBFF, 0xDFFF, 0}, -1, {0x10FFFF}},
        Utf16Case{"PairBetweenText", {0x61, 0xD800, 0xDC00, 0x62, 0}, -1, {0x61, 0x10000, 0x62}},
        Utf16Case{"LoneHigh", {0xD800, 0x41, 0}, -1, {0xD800, 0x41}},
        Utf16Case{"LoneLow", {0xDC00, 0xD800, 0}, -1, {0xDC00, 0xD800}},
        Utf16Case{"TwoHighsThenLow", {0xD800, 0xD801, 0xDC01, 0}, -1, {0xD800, 0x10401}},
        Utf16Case{"CountSplitsPair", {0xD83D, 0xDE00, 0}, 1, {0xD83D}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(String, Utf16RangeCombinesPairs) {
  // The first DE00 completes the pair with D83D. The second has no high unit left before it and
  // stays alone.
  const unsigned short units[] = {0x41, 0xD83D, 0xDE00, 0xDE00};
  EXPECT_EQ(String(units, units + 4), chars({0x41, 0x1F600, 0xDE00}));
}

TEST(String, ToUtf16SplitsCharactersBeyondTheBasicPlaneIntoPairs) {
  using Units = std::vector<unsigned short>;
  EXPECT_EQ(String().toUtf16(), Units{});
  // 0xFFFF is the last character that fits one unit and 0x10000 the first that needs two. 0x10FFFF
  // is the highest a pair can express.
  EXPECT_EQ(chars({0x41, 0x1F600, 0xFFFF, 0x10000, 0x10FFFF}).toUtf16(),
            (Units{0x41, 0xD83D, 0xDE00, 0xFFFF, 0xD800, 0xDC00, 0xDBFF, 0xDFFF}));
  // 0x110041 is beyond the range of pairs, so only its low 16 bits, 0x0041, remain. The unpaired
  // 0xD83D passes through.
  EXPECT_EQ(chars({0xD83D, 0x110041}).toUtf16(), (Units{0xD83D, 0x0041})) << "no character keeps its low 16 bits";
  const String text = chars({0x1F600, 0x42, 0x10437});
  const Units units = text.toUtf16();
  // Three characters become five units, since two of them need pairs, and come back unchanged.
  EXPECT_EQ(String(units.data(), units.data() + units.size()), text);
}

TEST(String, ToStringGivesPlainDecimals) {
  EXPECT_EQ(String::to_string(0), String(L"0"));
  EXPECT_EQ(String::to_string(-42), String(L"-42"));
  // The magnitude of INT_MIN does not fit an int, so negating the number before writing its digits
  // would overflow. LONG_MIN has the same edge, and its digits assume a 64-bit long.
  EXPECT_EQ(String::to_string(INT_MIN), String(L"-2147483648"));
  EXPECT_EQ(String::to_string(LONG_MIN), String(L"-9223372036854775808"));
  EXPECT_EQ(String::to_string(ULONG_MAX), String(L"18446744073709551615"));
}

// --- moving

TEST(String, MovedFromStringCanBeDestroyedAndAssigned) {
  String source(L"abc");
  String target(std::move(source));
  EXPECT_EQ(target, String(L"abc"));
  // Move assignment into a string that has already been moved from must work like any other
  // assignment.
  source = String(L"new");
  EXPECT_EQ(source, String(L"new"));

  String other(L"xyz");
  String taker(std::move(other));
  other = taker;  // copy assignment into a moved-from string
  EXPECT_EQ(other, String(L"xyz"));

  // Both keeper and the emptied gone are destroyed, so each must release only what it still owns.
  String gone(L"gone");
  { String keeper(std::move(gone)); }
  String assignedFrom(L"q");
  // Going through a second reference gives a self-move, and the text has to survive it.
  String& same = assignedFrom;
  assignedFrom = std::move(same);
  EXPECT_EQ(assignedFrom, String(L"q"));
}

// The source of a move is left empty and can be read and grown again, for
// texts short and long alike.
TEST(String, MovedFromStringIsEmptyAndUsable) {
  for (const wchar_t* text : {L"ab", L"a text longer than any inline buffer"}) {
    SCOPED_TRACE(::testing::Message() << "text length " << std::wcslen(text));
    String source(text);
    const String target(std::move(source));
    EXPECT_EQ(target, String(text));
    EXPECT_TRUE(source.isEmpty());
    // A moved-from string must still hand out a terminated, readable buffer.
    EXPECT_STREQ(source.c_str(), L"");
    source += L"again";
    EXPECT_EQ(source, String(L"again"));

    // The same checks for move assignment, where the target already holds text that has to be
    // replaced.
    String assigned(text);
    String taker(L"old");
    taker = std::move(assigned);
    EXPECT_EQ(taker, String(text));
    EXPECT_EQ(assigned.length(), 0u);
    assigned.append(L'x');
    EXPECT_EQ(assigned, String(L"x"));
  }
}

TEST(String, CopiesAreDeep) {
  String a(L"abc");
  String b(a);
  // Writing to one copy and growing another must leave a untouched; a shared buffer would show the
  // change in both.
  b[0] = L'x';
  String c;
  c = a;
  c += L"d";
  EXPECT_EQ(a, String(L"abc"));
  EXPECT_EQ(b, String(L"xbc"));
  EXPECT_EQ(c, String(L"abcd"));
  const String& same = a;
  a = same;
  EXPECT_EQ(a, String(L"abc"));
  a.swap(c);
  EXPECT_EQ(a, String(L"abcd"));
  EXPECT_EQ(c, String(L"abc"));
}

// --- substrings and positions

TEST(String, LeftRightSubstrOnAbc) {
  const String abc(L"abc");
  EXPECT_EQ(abc.left(10), abc);
  // For left() a count that is too large, or -1, means the whole text. right() is strict and
  // throws for the same kind of argument.
  EXPECT_EQ(abc.left(-1), abc);
  EXPECT_EQ(abc.left(2), String(L"ab"));
  EXPECT_EQ(abc.right(0), String());
  EXPECT_EQ(abc.right(2), String(L"bc"));
  EXPECT_EQ(abc.right(3), abc);
  EXPECT_THROW(abc.right(4), std::out_of_range);
  EXPECT_THROW(abc.right(-1), std::out_of_range);
  EXPECT_EQ(abc.substr(1), String(L"bc"));
  EXPECT_EQ(abc.substr(1, 1), String(L"b"));
  // A position equal to the length is valid and gives an empty string; one past it throws.
  EXPECT_EQ(abc.substr(3), String());
  EXPECT_THROW(abc.substr(4), std::out_of_range);
}

TEST(String, PositionErrorsLeaveTheStringUnchanged) {
  String abc(L"abc");
  // The position is checked before anything is moved, so the text is still abc after three failed
  // calls.
  EXPECT_THROW(abc.insert(4, String(L"x")), std::out_of_range);
  EXPECT_THROW(abc.insert(4, 2, L'x'), std::out_of_range);
  EXPECT_THROW(abc.erase(4, 1), std::out_of_range);
  EXPECT_EQ(abc, String(L"abc"));
  // Inserting at the length appends. Both calls return the string, so the second one works on abcd
  // and puts two dashes in front.
  abc.insert(3, String(L"d")).insert(0, 2, L'-');
  EXPECT_EQ(abc, String(L"--abcd"));
  // Removes the second dash and the a. The call below has no count and removes everything from
  // index 2 on.
  abc.erase(1, 2);
  EXPECT_EQ(abc, String(L"-bcd"));
  abc.erase(2);
  EXPECT_EQ(abc, String(L"-b"));
}

// One pos serves both searches: find() looks for a match starting at or after it, rfind() for one
// starting at or before it.
struct FindCase {
  const wchar_t* text;
  const wchar_t* needle;
  unsigned long pos;
  unsigned long found;
  unsigned long rfound;
};

TEST(String, FindAndRfindFollowTheirPositions) {
  // In abcabc, bc starts at 1 and 4, so from position 2 find() gives 4 and rfind() gives 1. For an
  // empty needle past the end, find() reports no match while rfind() falls back to the length, 3.
  const FindCase cases[] = {
      {L"abc", L"", 2, 2, 2},       {L"abc", L"", 4, npos, 3},     {L"abc", L"", 3, 3, 3},
      {L"abcabc", L"bc", 0, 1, npos}, {L"abcabc", L"bc", 2, 4, 1},  {L"abcabc", L"bc", npos, npos, 4},
      {L"abc", L"x", 0, npos, npos}, {L"abc", L"abcd", 0, npos, npos},
  };
  for (const FindCase& c : cases) {
    const String text(c.text);
    SCOPED_TRACE(Log::wconv(c.text) + " / " + Log::wconv(c.needle) + " at " + std::to_string(c.pos));
    EXPECT_EQ(text.find(c.needle, c.pos), c.found);
    EXPECT_EQ(text.find(String(c.needle), c.pos), c.found);
    EXPECT_EQ(text.rfind(c.needle, c.pos), c.rfound);
  }
  const String banana(L"banana");
  EXPECT_EQ(banana.find(L'a'), 1u);
  EXPECT_EQ(banana.find(L'a', 2), 3u);
  // Starting beyond the end is an ordinary miss, not an error as in substr().
  EXPECT_EQ(banana.find(L'a', 7), npos);
  EXPECT_EQ(banana.rfind(L'a'), 5u);
  EXPECT_EQ(banana.rfind(L'a', 4), 3u);
  EXPECT_EQ(banana.rfind(L'x'), npos);
}

TEST(String, FindOneOf) {
  const String abc(L"abc");
  // The argument is a set of characters, and the result is the index in the text of the first one
  // that belongs to it. A miss gives -1 as an int, not npos, and so does a null or empty set.
  EXPECT_EQ(abc.findOneOf(L"xb"), 1);
  EXPECT_EQ(abc.findOneOf(L"cx"), 2);
  EXPECT_EQ(abc.findOneOf(L"xyz"), -1);
  EXPECT_EQ(abc.findOneOf(nullptr), -1);
  EXPECT_EQ(abc.findOneOf(L""), -1);
  EXPECT_EQ(String().findOneOf(L"a"), -1);
}

// --- modification

TEST(String, ReplaceCharacters) {
  String text(L"a-b-c");
  // Replacing a character by itself still counts its two matches, so the result is the number of
  // matches and not of changes.
  EXPECT_EQ(text.replace(L'-', L'-'), 2u);
  EXPECT_EQ(text, String(L"a-b-c"));
  EXPECT_EQ(text.replace(L'-', L'+'), 2u);
  EXPECT_EQ(text, String(L"a+b+c"));
  EXPECT_EQ(text.replace(L'x', L'y'), 0u);
}

struct ReplaceCase {
  const wchar_t* text;
  const wchar_t* from;
  const wchar_t* to;
  unsigned count;
  const wchar_t* result;
};

TEST(String, ReplaceTextLeftToRightWithoutRescanning) {
  // The search goes on behind the replaced part: aaa with aa to b matches once at 0 and leaves the
  // last a, giving ba. Inserted text is not searched again, or a to aa would never end. An empty
  // search text matches nothing.
  const ReplaceCase cases[] = {
      {L"aaa", L"aa", L"b", 1, L"ba"},
      {L"aa", L"a", L"aa", 2, L"aaaa"},
      {L"abcabc", L"bc", L"", 2, L"aa"},
      {L"abc", L"abc", L"xyz", 1, L"xyz"},
      {L"abc", L"x", L"y", 0, L"abc"},
      {L"ab", L"abc", L"y", 0, L"ab"},
      {L"abc", L"", L"y", 0, L"abc"},
  };
  for (const ReplaceCase& c : cases) {
    String text(c.text);
    SCOPED_TRACE(Log::wconv(c.text) + ": " + Log::wconv(c.from) + " -> " + Log::wconv(c.to));
    EXPECT_EQ(text.replace(c.from, c.to), c.count);
    EXPECT_EQ(text, String(c.result));
  }
}

TEST(String, TrimRemovesWhiteSpace) {
  // The escape is a tab followed by the letters ab.
  String text(L" \tab ");
  text.trimLeft();
  EXPECT_EQ(text, String(L"ab "));
  text.trimRight();
  EXPECT_EQ(text, String(L"ab"));
  // Only white space, in six different forms, so trimming has to stop cleanly when nothing is
  // left.
  String blank(L" \t\n\r\v\f");
  EXPECT_TRUE(blank.trimRight().isEmpty());
  String blank2(L"  ");
  EXPECT_TRUE(blank2.trimLeft().isEmpty());
  String empty;
  EXPECT_TRUE(empty.trimLeft().trimRight().isEmpty());
  String inner(L"a b");
  EXPECT_EQ(inner.trimLeft().trimRight(), String(L"a b"));
}

TEST(String, EraseEveryOccurrenceOfACharacter) {
  String text(L"banana");
  EXPECT_EQ(QVDB::erase(text, L'a'), 3u);
  EXPECT_EQ(text, String(L"bnn"));
  EXPECT_EQ(QVDB::erase(text, L'x'), 0u);
  String own(L"abab");
  // The character comes from the string being changed. It must keep its value even after b has
  // been moved into slot 0.
  EXPECT_EQ(QVDB::erase(own, own[0]), 2u);
  EXPECT_EQ(own, String(L"bb"));
}

TEST(String, SizeOperations) {
  String text;
  EXPECT_TRUE(text.isEmpty());
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(*text.c_str(), 0);
  text.append(L"ab").append(L'c');
  text.push_back(L'd');
  text += L'e';
  text += L"f";
  EXPECT_EQ(text, String(L"abcdef"));
  EXPECT_EQ(text.size(), 6u);
  EXPECT_EQ(text.end() - text.begin(), 6);
  // The index equal to the length reads the terminating zero.
  EXPECT_EQ(text[6], 0);
  // Growing fills with zero characters that count towards the length; shrinking below cuts the
  // text back to ab.
  text.resize(8);
  EXPECT_EQ(text.length(), 8u);
  EXPECT_EQ(text[7], 0);
  text.resize(2);
  EXPECT_EQ(text, String(L"ab"));
  text.reserve(100);
  EXPECT_EQ(text, String(L"ab"));
  // The count limits what is taken from the literal, so z is left out.
  text.assign(L"xyz", 2);
  EXPECT_EQ(text, String(L"xy"));
  text = L"w";
  EXPECT_EQ(text, L"w");
  text.clear();
  EXPECT_TRUE(text.isEmpty());
  EXPECT_TRUE(String::kEmpty.isEmpty());
  EXPECT_EQ(String(3, L'z'), String(L"zzz"));
}

// --- case

TEST(String, CaseMapsFollowTheUnicodeTables) {
  struct Pair {
    wchar_t from;
    wchar_t to;
  };
  // Each mapping is one character to one, so 0x00DF, whose full uppercase is two letters, stays as
  // it is. Characters above 0xFFFF are not mapped either. -0x7FFFFF9F has the bits 0x80000061;
  // looking it up by its low 16 bits would take it for the letter a.
  const Pair upward[] = {{0x0131, 0x0049}, {0x03C2, 0x03A3}, {0x0345, 0x0399}, {0x1F80, 0x1F88},
                         {0x01C5, 0x01C4}, {0x00DF, 0x00DF}, {0x0061, 0x0041}, {0xA7CF, 0xA7CE},
                         {0xA7D3, 0xA7D2}, {0xA7D5, 0xA7D4}, {0x0041, 0x0041}, {0x10428, 0x10428},
                         {-0x7FFFFF9F, -0x7FFFFF9F}};
  // The maps are not inverses: 0x1E9E goes down to 0x00DF, which does not go back up. The negative
  // value ends in 0x0041 and must not be taken for A.
  const Pair downward[] = {{0x0130, 0x0069}, {0x1E9E, 0x00DF}, {0x2126, 0x03C9}, {0x01C5, 0x01C6},
                           {0x0041, 0x0061}, {0xA7CE, 0xA7CF}, {0x10400, 0x10400}, {0x0061, 0x0061},
                           {-0x7FFFFFBF, -0x7FFFFFBF}};
  for (const Pair& p : upward)
    EXPECT_EQ(QVDB::makeUpper(String(1, p.from))[0], p.to) << std::hex << p.from;
  for (const Pair& p : downward)
    EXPECT_EQ(QVDB::makeLower(String(1, p.from))[0], p.to) << std::hex << p.from;
}

TEST(String, CaseMapsCoverTheirWholeTables) {
  unsigned upper = 0;
  unsigned lower = 0;
  String one(1, L' ');
  // This ends only where wchar_t is wider than 16 bits; a narrower type would wrap around at
  // 0xFFFF.
  for (wchar_t ch = 1; ch <= 0xFFFF; ++ch) {
    one[0] = ch;
    // The comparison adds 1 for each character that its map changes.
    upper += QVDB::makeUpper(one)[0] != ch;
    lower += QVDB::makeLower(one)[0] != ch;
  }
  // A lost or added table entry changes these totals even when none of the pairs chosen above
  // covers it.
  EXPECT_EQ(upper, 1198u);
  EXPECT_EQ(lower, 1181u);
}

TEST(String, MakeUpperAndLowerInPlace) {
  String text(L"stra\u00DFe \u0130z");
  text.makeUpper();
  // 0x00DF and 0x0130 have no single uppercase character to change to. On the way down 0x0130
  // becomes a plain i, and the length stays 9.
  EXPECT_EQ(text, String(L"STRA\u00DFE \u0130Z"));
  text.makeLower();
  EXPECT_EQ(text, String(L"stra\u00DFe iz"));
  EXPECT_EQ(text.length(), 9u);
  String viaImpl(L"abc");
  String::makeUpperImpl(viaImpl);
  EXPECT_EQ(viaImpl, String(L"ABC"));
}

// --- comparison

TEST(String, ComparisonOrders) {
  // Only the sign of the result is checked. A text that is the beginning of another sorts before
  // it.
  EXPECT_LT(String(L"ab").compare(String(L"abc")), 0);
  EXPECT_GT(String(L"abd").compare(String(L"abc")), 0);
  EXPECT_EQ(String(L"abc").compare(String(L"abc")), 0);
  EXPECT_LT(String(L"ABC").compareNoCase(String(L"abd")), 0);
  // Equal because 0x0130 maps down to i. Mapping both sides up would leave it different from I.
  EXPECT_EQ(String(L"\u0130STANBUL").compareNoCase(String(L"istanbul")), 0);
  EXPECT_GT(String(L"abcd").compareNoCase(String(L"ABC")), 0);
  EXPECT_TRUE(String(L"ab") < String(L"abc"));
  EXPECT_FALSE(String(L"b") < String(L"abc"));
  EXPECT_TRUE(String(L"ab") == String(L"ab"));
  EXPECT_TRUE(String(L"ab") != String(L"aB"));
  EXPECT_TRUE(String(L"ab") == L"ab");
  EXPECT_FALSE(String(L"ab") == L"abc");
}

// --- formatting

String formatted(const wchar_t* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  // The old text shows that formatV() replaces the contents rather than adding to them.
  String text(L"old");
  text.formatV(fmt, args);
  va_end(args);
  return text;
}

TEST(String, FormatMatchesThePlatformFormatter) {
  wchar_t expected[256];
  // The platform's own result is the reference. In a wide format %s takes a narrow string, as the
  // argument "byte" shows.
  std::swprintf(expected, 256, L"%ls=%d %s %llu %lX %i%%", L"n\u00E9", -7, "byte", 12ull, 0xBEEFul, 3);
  String text;
  text.format(L"%ls=%d %s %llu %lX %i%%", L"n\u00E9", -7, "byte", 12ull, 0xBEEFul, 3);
  EXPECT_EQ(text, String(expected));
  EXPECT_EQ(formatted(L"[%5d]", 42), String(L"[   42]"));
}

TEST(String, FormatGrowsUntilTheTextFits) {
  // The text is two characters longer than the width, so 253, 254 and 255 give 255, 256 and 257
  // characters, on both sides of 256.
  for (const int width : {253, 254, 255, 300, 331, 5000, 100000}) {
    String text;
    // The width is itself an argument. Any repeated attempt with a larger buffer must read the
    // arguments from the start again.
    text.format(L"<%*d>", width, 7);
    // Stops here on a wrong length, because the checks below index from the end of the text.
    ASSERT_EQ(text.length(), static_cast<unsigned long>(width) + 2) << width;
    EXPECT_EQ(text[0], L'<');
    EXPECT_EQ(text[text.length() - 2], L'7');
    EXPECT_EQ(text[text.length() - 1], L'>');
  }
  // The grown buffer still formats short texts.
  EXPECT_EQ(formatted(L"%d", 1), String(L"1"));
}

TEST(String, FormatKeepsZeroCharactersItWrites) {
  // The zero lands in the middle of the output, so the length has to come from the formatter and
  // not from a search for the terminator.
  const String text = formatted(L"a%lcb", static_cast<wint_t>(0));
  EXPECT_EQ(text, chars({L'a', 0, L'b'}));
}

TEST(String, FormatOfAnUndecodableArgumentThrowsAndKeepsTheText) {
  String text(L"kept");
  // The two bytes are not valid UTF-8, so the narrow argument cannot be widened. The error must
  // arrive before the old text is given up.
  EXPECT_THROW(text.format(L"%s", "\xFF\xFE"), std::runtime_error);
  EXPECT_EQ(text, String(L"kept"));
}

// --- UTF-8

TEST(String, CreateFromUtf8NeedsCodePage45) {
  AnsiString utf8("\xC3\xA9t\xC3\xA9");
  // CreateFromUtf8() goes by the code page tag of the string. The plain ASCII text below is
  // refused just because its tag differs.
  utf8.setCodepage(QVDB::CODE_PAGE_UTF_8);
  EXPECT_EQ(String::CreateFromUtf8(utf8), String(L"\u00E9t\u00E9"));

  qvtest::clearLoggedLines();
  AnsiString latin("abc");
  latin.setCodepage(QVDB::CODE_PAGE_ANSI_1252);
  try {
    String::CreateFromUtf8(latin);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Not valid codepage for conversion from UTF-8");
  }
  EXPECT_EQ(qvtest::loggedLines("base"),
            (std::vector<std::string>{
                "[base] [error] Not valid codepage for conversion: 30 not equal 45 (CODE_PAGE_UTF_8)"}));
}

TEST(String, ToUtf8EndsAtTheFirstZeroCharacter) {
  // Three characters: 0x00E9, a zero and x. The x is missing from the UTF-8 result.
  const String text(L"\u00E9\0x", 3ul);
  const AnsiString utf8 = text.ToUtf8();
  EXPECT_EQ(utf8, "\xC3\xA9");
  EXPECT_EQ(utf8.codepage(), QVDB::CODE_PAGE_UTF_8);
  // Two bytes for the first character and three for the second.
  EXPECT_EQ(String(L"\u00E9\u4E2D").getAnsiLengthBytes(), 5u);  // the test locale is UTF-8
  EXPECT_EQ(String(L"ab\0cd", 5ul).getAnsiLengthBytes(), 2u);
}

}  // namespace
