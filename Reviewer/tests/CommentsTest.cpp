// A mark's comment slots and answer number: setting texts, stamping dates
// with a fixed clock, answer numbering, the table row and the property-tree form.
#include "support/ReviewerTest.h"

#include "Objects/2D/Object2D.h"
#include "Objects/CircleObject.h"

#include <boost/property_tree/ptree.hpp>

namespace {

using boost::property_tree::ptree;
using reviewer::CircleObject;
using reviewer::CommentsContainer;
using reviewer::IndividualClass2D;
using reviewertest::FixedClock;
using reviewertest::ReviewerTest;

std::unique_ptr<CircleObject> newMark(SimpleName id) {
  return std::make_unique<CircleObject>(id, *new IndividualClass2D);
}

TEST(CommentsContainerTest, NewContainerHasFiveEmptySlotsInIdOrder) {
  // ctLast is the number of slots, so the valid ids are 0 to 4; an id outside them gives null
  // rather than an empty text.
  const CommentsContainer c(reviewer::ctLast);
  ASSERT_EQ(c.Count(), 5u);
  for (int id = 0; id < 5; ++id) {
    ASSERT_NE(c.GetComment(id), nullptr);
    EXPECT_EQ(c.GetComment(id)->GetId(), id);
    EXPECT_STREQ(c.GetText(id), "");
  }
  EXPECT_EQ(c.Answer(), 0);
  EXPECT_EQ(c.GetComment(5), nullptr);
  EXPECT_EQ(c.GetText(-1), nullptr);
}

TEST(CommentsContainerTest, SetTextReportsWhetherTheTextChanged) {
  CommentsContainer c(reviewer::ctLast);
  EXPECT_TRUE(c.SetText(reviewer::ctDescription, "crack"));
  EXPECT_FALSE(c.SetText(reviewer::ctDescription, "crack"));
  // A shorter text that is a prefix of the old one, then one of equal length to the original's
  // start but with another ending: both count as changes, so comparing only a prefix would fail
  // here.
  EXPECT_TRUE(c.SetText(reviewer::ctDescription, "crac"));
  EXPECT_TRUE(c.SetText(reviewer::ctDescription, "crax"));
  EXPECT_TRUE(c.SetText(reviewer::ctDescription, ""));
  // There is no slot 9, so nothing is stored and no change is reported.
  EXPECT_FALSE(c.SetText(9, "nowhere"));
  EXPECT_STREQ(c.GetText(reviewer::ctDescription), "");
}

TEST(CommentsContainerTest, CopiesAreDeep) {
  CommentsContainer a(reviewer::ctLast);
  a.SetText(2, "one");
  a.SetAnswer(3);
  CommentsContainer b(a);
  // Starts with two slots instead of five, so the assignment has to take over the slot count as
  // well as the texts.
  CommentsContainer c(2);
  c = a;
  // Changing the source after both copies were made would show through if they shared its storage.
  a.SetText(2, "two");
  for (const CommentsContainer* copy : {&b, &c}) {
    EXPECT_STREQ(copy->GetText(2), "one");
    EXPECT_EQ(copy->Answer(), 3);
    EXPECT_EQ(copy->Count(), 5u);
  }
}

TEST(CommentsContainerTest, TreeHoldsAnswerAndTheThreeMiddleTexts) {
  CommentsContainer c(reviewer::ctLast);
  // Slots 0 and 4 are filled only to prove that Save leaves them out.
  c.SetText(0, "never");
  c.SetText(1, "05.03.2024 14:07");
  c.SetText(2, "\xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82");
  c.SetText(4, "never");
  c.SetAnswer(2);
  ptree tree;
  c.Save(tree);
  EXPECT_EQ(std::stoi(tree.get<std::string>("Answer")), 2);
  const ptree& comments = tree.get_child("Comment");
  ASSERT_EQ(comments.size(), 3u);
  // The stored keys are one lower than the slot ids: slot 1 is under "0", slot 2 under "1" and
  // slot 3 under "2". Changing this shift would make stored reviews read back into the wrong
  // slots.
  EXPECT_EQ(comments.get<std::string>("0"), "05.03.2024 14:07");
  EXPECT_EQ(comments.get<std::string>("1"), "\xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82");
  EXPECT_EQ(comments.get<std::string>("2"), "");
  EXPECT_EQ(tree.size(), 2u);

  CommentsContainer back(reviewer::ctLast);
  back.Read(tree);
  for (int id = 1; id <= 3; ++id)
    EXPECT_STREQ(back.GetText(id), c.GetText(id));
  // The outer slots are not in the tree, so after reading they remain empty as in a new container.
  EXPECT_STREQ(back.GetText(0), "");
  EXPECT_STREQ(back.GetText(4), "");
  EXPECT_EQ(back.Answer(), 2);
}

// One tree to read and what the container must hold afterwards. Since keys are one lower than slot
// ids, comment1 is the key "Comment.1" and lands in slot 2, the description.
struct ReadCase {
  const char* name;
  const char* answer;      // null: no key
  const char* comment1;    // null: no key
  bool withCommentChild;
  int expectedAnswer;
  const char* expectedDescription;
};

// Read over a container holding answer 7 and the description "old".
const ReadCase kReadCases[] = {
    {"NoKeysLeaveAll", nullptr, nullptr, false, 7, "old"},
    {"AnswerNotANumberStays", "twelve", nullptr, false, 7, "old"},
    {"AnswerWithTrailingTextStays", "12abc", nullptr, false, 7, "old"},
    {"AnswerReplaced", "12", nullptr, false, 12, "old"},
    {"EmptyDescriptionReplaces", nullptr, "", true, 7, ""},
    {"CommentChildWithoutDescription", nullptr, nullptr, true, 7, "old"},
    {"DescriptionReplaced", "0", "new", true, 0, "new"},
};

class CommentsReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CommentsReadTest, WhatTheTreeLacksStays) {
  const ReadCase& rc = GetParam();
  CommentsContainer c(reviewer::ctLast);
  c.SetAnswer(7);
  // No case writes "Comment.0", the key of this slot, so the date must survive every read.
  c.SetText(1, "date");
  c.SetText(2, "old");
  ptree tree;
  if (rc.answer)
    tree.put("Answer", rc.answer);
  if (rc.withCommentChild) {
    // Makes the "Comment" child exist even when it holds no description, which separates a missing
    // key from a missing child.
    tree.put("Comment.2", "");
    if (rc.comment1)
      tree.put("Comment.1", rc.comment1);
  }
  c.Read(tree);
  // An answer has to be a number as a whole: "12abc" leaves the 7 in place and is not read as 12.
  EXPECT_EQ(c.Answer(), rc.expectedAnswer);
  EXPECT_STREQ(c.GetText(2), rc.expectedDescription);
  EXPECT_STREQ(c.GetText(1), "date");
}

// Googletest builds each test's name from this text, so case names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CommentsReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviewerTest, NewMarksRowShowsIdAndDateMade) {
  FixedClock clock;
  auto mark = newMark(17);
  int counter = 0;
  mark->SetLocalTime(reviewer::ctAddDate, true, counter);
  // Stamping the date made gives out no answer number, so the counter passed by reference stays at
  // 0.
  EXPECT_EQ(counter, 0);
  const reviewer::TableRow row = mark->GetRowValues(3);
  for (int c = 0; c < reviewer::ctLast; ++c) {
    EXPECT_EQ(row[std::size_t(c)].row, 3);
    EXPECT_EQ(row[std::size_t(c)].col, c);
  }
  // The first cell shows the mark's id, and the last one is a truth value that is false as long as
  // there is no resolve date.
  EXPECT_EQ(row[0].value, tvapi::PropertyValue(17));
  EXPECT_EQ(row[1].value, tvapi::PropertyValue(L"05.03.2024 14:07"));
  EXPECT_EQ(row[2].value, tvapi::PropertyValue(L""));
  EXPECT_EQ(row[3].value, tvapi::PropertyValue(L""));
  EXPECT_EQ(row[4].value, tvapi::PropertyValue(false));
  // The date made is stamped once.
  mark->GetComments().SetText(reviewer::ctAddDate, "01.01.2020 00:00");
  // The fixed clock would give 05.03.2024 14:07, so the 2020 date still being there proves that a
  // filled date is not stamped again.
  mark->SetLocalTime(reviewer::ctAddDate, true, counter);
  EXPECT_STREQ(mark->GetComments().GetText(reviewer::ctAddDate), "01.01.2020 00:00");
}

TEST_F(ReviewerTest, DescriptionsOutsideLatin1AreStoredAsUtf8AndShownUnchanged) {
  auto mark = newMark(1);
  // Mixes Cyrillic letters, the numero sign and a character above U+FFFF, which takes four bytes
  // in UTF-8.
  const std::wstring typed = L"\u0422\u0440\u0435\u0449\u0438\u043D\u0430 \u2116 5 \U0001F527";
  EXPECT_TRUE(mark->SetProperty(reviewer::ctDescription, reviewer::TextConvert(typed).c_str()));
  EXPECT_FALSE(mark->SetProperty(reviewer::ctDescription, reviewer::TextConvert(typed).c_str()));
  EXPECT_EQ(std::string(mark->GetComments().GetText(reviewer::ctDescription)), reviewer::toUtf8(typed));
  EXPECT_EQ(mark->GetRowValues(0)[reviewer::ctDescription].value, tvapi::PropertyValue(typed));
  // ctLast is one past the last slot, so the call reports no change.
  EXPECT_FALSE(mark->SetProperty(reviewer::ctLast, "x"));
}

TEST_F(ReviewerTest, StoredTextThatCannotBeShownIsAnEmptyCellAndStaysStored) {
  auto mark = newMark(1);
  // The byte 0x98 is neither valid UTF-8 here nor defined in Windows-1251, so the cell falls back
  // to empty while the stored bytes stay as they were.
  mark->SetProperty(reviewer::ctDescription, "bad\x98");
  EXPECT_EQ(mark->GetRowValues(0)[reviewer::ctDescription].value, tvapi::PropertyValue(L""));
  EXPECT_STREQ(mark->GetComments().GetText(reviewer::ctDescription), "bad\x98");
}

// One tick or clear of the checkbox and the state expected after it.
struct AnswerStep {
  bool tick;
  const char* presetDate;  // written into slot 3 before the step, when not null
  int counterAfter;
  // 0 stands for no answer; a number is never given out twice, since clearing does not lower the
  // counter.
  int answerAfter;
  bool dateAfter;
};

// One mark, one model counter starting at 4, through a series of ticks and clears.
const AnswerStep kAnswerSteps[] = {
    {true, nullptr, 5, 5, true},   // the first tick gives the next number
    {true, nullptr, 5, 5, true},   // ticking again changes nothing
    {false, nullptr, 5, 0, false}, // clearing keeps the counter
    {true, nullptr, 6, 6, true},   // a new, higher number
    {false, nullptr, 6, 0, false},
    {true, "01.02.2023 10:00", 6, 0, true},  // a date already there: nothing changes
};

TEST_F(ReviewerTest, TickingAndClearingTheAnswerNumbersAnswers) {
  FixedClock clock;
  auto mark = newMark(2);
  int counter = 4;
  int step = 0;
  // The mark and the counter carry over from step to step, so the rows depend on their order: the
  // 6 of the fourth step follows from the 5 given out in the first.
  for (const AnswerStep& s : kAnswerSteps) {
    SCOPED_TRACE(step++);
    if (s.presetDate)
      mark->GetComments().SetText(reviewer::ctResolveDate, s.presetDate);
    mark->SetLocalTime(reviewer::ctResolveDate, s.tick, counter);
    EXPECT_EQ(counter, s.counterAfter);
    EXPECT_EQ(mark->Answer(), s.answerAfter);
    const std::string date = mark->GetComments().GetText(reviewer::ctResolveDate);
    EXPECT_EQ(!date.empty(), s.dateAfter);
    // A preset date did not come from the clock, so its text is not compared with the clock's.
    if (s.dateAfter && !s.presetDate) {
      EXPECT_EQ(date, "05.03.2024 14:07");
    }
    // The checkbox follows the resolve date and not the answer number: in the last step the answer
    // is 0 and the box is still ticked.
    EXPECT_EQ(mark->GetRowValues(0)[reviewer::ctCheckbox].value, tvapi::PropertyValue(s.dateAfter));
  }
}

}  // namespace
