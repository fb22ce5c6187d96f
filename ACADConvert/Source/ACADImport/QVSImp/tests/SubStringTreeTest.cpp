// Texts split at special-symbol sequences: list order decides between
// overlapping sequences, plain parts get Tarven's control characters
// doubled, symbol codes stay as they are; and the formatting record's
// defaults and copy into a text item.
#include "ACADRead/FormattingProperties.h"
#include "ACADRead/SubStringNode.h"
#include "ACADRead/Tuning.h"
#include "ACADRead/Wraplt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TreeCase {
  // Used as the test's name through the lambda below, so it has to be unique and consist of
  // letters, digits and underscores.
  const char* name;
  SymbolsReplacementList symbols;
  std::wstring text;
  std::wstring result;
};

class SubStringTree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(SubStringTree, GivesTarvenForm) {
  const TreeCase& c = GetParam();
  const SubStringNode tree(c.text, 0, c.symbols);
  EXPECT_EQ(tree.GetResultString(), c.result);
}

// A found sequence is written as its id between @ and ~, so %%c becomes @96~.
const SymbolsReplacementList kDiameter{{96, L"%%c"}};

// With %%c listed before %%, the text x%%c%% gives x@96~@7~; with %% first, %%c gives @7~c. An
// entry with id 0 or an empty sequence is passed over. Doubling applies to the plain parts alone:
// @%%c~ becomes @@, @96~ and ~~. The last case needs the explicit length of 8, since a string made
// from the bare literal would already end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubStringTree,
    ::testing::Values(
        TreeCase{"SequenceThenDigits", kDiameter, L"%%c20", L"@96~20"},
        TreeCase{"SequenceTwice", kDiameter, L"a%%cb%%cc", L"a@96~b@96~c"},
        TreeCase{"SequencesSideBySide", kDiameter, L"%%c%%c", L"@96~@96~"},
        TreeCase{"OnlyTheSequence", kDiameter, L"%%c", L"@96~"},
        TreeCase{"CaseCounts", kDiameter, L"%%C20", L"%%C20"},
        TreeCase{"IdZeroIsNeverUsed", {{0, L"%%c"}, {5, L"c"}}, L"%%c", L"%%@5~"},
        TreeCase{"EarlierEntryWinsOverlap", {{96, L"%%c"}, {7, L"%%"}}, L"x%%c%%", L"x@96~@7~"},
        TreeCase{"LaterEntryOnlyWhereEarlierLeft", {{7, L"%%"}, {96, L"%%c"}}, L"%%c", L"@7~c"},
        TreeCase{"LeftPartSeesLaterEntries", {{96, L"%%c"}, {1, L"d"}}, L"d%%cd", L"@1~@96~@1~"},
        TreeCase{"ControlCharactersDoubled", {}, L"a@b$c^d~e&f#g", L"a@@b$$c^^d~~e&&f##g"},
        TreeCase{"PlainTextUnchanged", kDiameter, L"plain text 12.5", L"plain text 12.5"},
        TreeCase{"EscapingSparesSymbolCodes", kDiameter, L"@%%c~", L"@@@96~~~"},
        TreeCase{"EmptyText", kDiameter, L"", L""},
        TreeCase{"EmptySequenceIgnored", {{4, L""}, {96, L"%%c"}}, L"a%%c", L"a@96~"},
        TreeCase{"RestEndsAtNul", kDiameter, std::wstring(L"%%cab\0cd", 8), L"@96~ab"}),
    [](const ::testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

// A symbol node holds the finished code, and its children hold the text to the left and right of
// the sequence. Where a side is empty there is no child, so code that walks the tree has to check
// for null.
TEST(SubStringTreeShape, SymbolNodeHoldsTextAroundIt) {
  const SubStringNode tree(L"ab%%cd", 0, kDiameter);
  EXPECT_TRUE(tree.m_bHasSymbol);
  EXPECT_EQ(tree.m_strSubString, L"@96~");
  ASSERT_TRUE(tree.HasBothChildren());
  EXPECT_EQ(tree.m_pNodeLChild->m_strSubString, L"ab");
  EXPECT_FALSE(tree.m_pNodeLChild->m_bHasSymbol);
  EXPECT_EQ(tree.m_pNodeRChild->m_strSubString, L"d");

  const SubStringNode only(L"%%c", 0, kDiameter);
  EXPECT_EQ(only.m_pNodeLChild, nullptr);
  EXPECT_EQ(only.m_pNodeRChild, nullptr);
}

TEST(SubStringTreeShape, StartEntrySkipsEarlierOnes) {
  const SymbolsReplacementList symbols{{96, L"%%c"}, {7, L"%%"}};
  // Starting at entry 1 leaves %%c out of the search, so %% matches first and the c stays plain
  // text.
  EXPECT_EQ(SubStringNode(L"%%c", 1, symbols).GetResultString(), L"@7~c");
}

// The doubling must not be written back into the nodes, or the second call would double the @
// again and give a@@@@b@96~.
TEST(SubStringTreeShape, ResultMayBeTakenTwice) {
  const SubStringNode tree(L"a@b%%c", 0, kDiameter);
  EXPECT_EQ(tree.GetResultString(), L"a@@b@96~");
  EXPECT_EQ(tree.GetResultString(), L"a@@b@96~");
}

// One level of nesting per occurrence would mean 200000 nested calls while building, joining or
// destroying the tree, enough to exhaust the stack. The # after each sequence makes sure that
// plain parts lie between the symbols.
TEST(SubStringTreeShape, ManyOccurrencesDoNotNestDeep) {
  std::wstring text;
  std::wstring expected;
  for (int i = 0; i < 200000; ++i) {
    text += L"%%c#";
    expected += L"@96~##";
  }
  const SubStringNode tree(text, 0, kDiameter);
  EXPECT_EQ(tree.GetResultString(), expected);
}

TEST(SubStringTreeShape, UsesTheImportsListByDefault) {
  // The list is a global shared with the other tests, so it is put back at the end. The check in
  // between is non-fatal, so a mismatch does not skip that step.
  const SymbolsReplacementList saved = arraySpecSymbols;
  arraySpecSymbols = {{3, L"%%p"}};
  EXPECT_EQ(SubStringNode(L"5%%p1").GetResultString(), L"5@3~1");
  arraySpecSymbols = saved;
}

struct EscapeCase {
  std::wstring text;
  std::wstring characters;
  std::wstring result;
};

// The whole set goes in before a matching character, not just the character itself: x@y with the
// set @# becomes x@#@y. Doubling is the special case of a set of one. Inserted characters are not
// searched again, so $$ ends as four and the loop terminates.
TEST(DuplicateSpecSymbol, InsertsTheSetBeforeEachOfItsCharacters) {
  const EscapeCase cases[] = {
      {L"a$b$", L"$", L"a$$b$$"},
      {L"$$", L"$", L"$$$$"},
      {L"", L"$", L""},
      {L"a$b", L"", L"a$b"},
      {L"x@y", L"@#", L"x@#@y"},
  };
  for (const EscapeCase& c : cases) {
    // The function changes its argument, so it works on a copy of the constant case.
    std::wstring text = c.text;
    SubStringNode::DuplicateSpecSymbol(text, c.characters);
    EXPECT_EQ(text, c.result) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(FormattingPropertiesRecord, DefaultsAndCopyIntoItem) {
  const FormattingProperties defaults;
  EXPECT_EQ(defaults.m_height, 5.0);
  EXPECT_EQ(defaults.m_ksu, 1.0);
  EXPECT_EQ(defaults.m_color, 0u);
  EXPECT_TRUE(defaults.m_fontName.empty());
  EXPECT_FALSE(defaults.m_italic || defaults.m_bold || defaults.m_underline);

  const FormattingProperties props(L"Arial", 2.5, 0.8, 0x0000FFu, true, false, true);
  TextItemProp item;
  item.m_srcStr = L"kept";
  // Set beforehand to show that the copy overwrites the flags: props has bold off, so it must be
  // cleared and not merged. The source string is not part of the record and must survive.
  item.m_flags.m_bold = true;
  props.CopyTo(item);
  EXPECT_EQ(item.m_fontName, L"Arial");
  EXPECT_EQ(item.m_height, 2.5);
  EXPECT_EQ(item.m_ksu, 0.8);
  EXPECT_EQ(item.m_color, 0x0000FFu);
  EXPECT_TRUE(item.m_flags.m_italic);
  EXPECT_FALSE(item.m_flags.m_bold);
  EXPECT_TRUE(item.m_flags.m_underLine);
  EXPECT_EQ(item.m_srcStr, L"kept");
}

TEST(FormattingPropertiesRecord, LongFontNameCutToItemField) {
  FormattingProperties props;
  // 400 characters exceed the item's field, so the copy has to keep the first 254.
  props.m_fontName = std::wstring(400, L'f');
  TextItemProp item;
  props.CopyTo(item);
  EXPECT_EQ(item.m_fontName, std::wstring(TextItemProp::kFieldLength, L'f'));
  // Pins the length itself, because the check above would follow any change of the constant.
  EXPECT_EQ(TextItemProp::kFieldLength, 254u);
}

}  // namespace
