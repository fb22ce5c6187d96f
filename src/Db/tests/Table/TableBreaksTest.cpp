// A broken table's fragments: the rows each one holds, its height and its
// top-left corner from the table's origin, by the break options, the flow,
// the spacing, the per-fragment heights and positions, the label rows
// repeated and the rows that vertical merges tie together.
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTableContent.h>
#include <QV/Db/DbTableStyle.h>

#include "Table/DbTableImpl.h"
#include "support/DatabaseObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace keys = QVTableKeys;

// Expected values for one fragment, written in braces in member order. Both row indices are
// inclusive, so {1, 2, 2.0, ...} holds rows 1 and 2.
struct Fragment {
  int first;
  int last;
  double height;
  QVGeVector3d position;
};

// The row styles name the label rows through the table style's cell
// styles, so the table has a style in a drawing.
class TableBreaks : public qvtest::DatabaseObjects {
 protected:
  // The order matters: freshTable() reads m_style->objectId(), so the style has to be added before
  // the first table is made.
  void SetUp() override {
    DatabaseObjects::SetUp();
    m_style = add(new QVDbTableStyle);
    freshTable();
  }

  QVDbTableImpl* impl() { return QVDbTableImpl::getImpl(m_table.get()); }
  // Replaces the table but keeps the style, so rows, options, break heights and overrides set on
  // the old table are gone. The style id goes both to the table and to its content.
  void freshTable() {
    m_table = std::make_unique<QVDbTable>();
    impl()->m_tableStyleId = m_style->objectId();
    impl()->m_content.setTableStyleId(m_style->objectId());
  }
  // Refers into the current table, so a reference kept across freshTable() would dangle.
  QVBreakData& data() { return impl()->m_breakData; }

  // Rows of the heights given, one column of the width given, every row a
  // data row unless `labels` names the leading row styles.
  void rows(const std::vector<double>& heights, double width = 3.0, const std::vector<const wchar_t*>& labels = {}) {
    QVDbTableContent& content = impl()->m_content;
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_EQ(content.setSize(static_cast<int>(heights.size()), 1), QVDB::eOk);
    content.setColumnWidth(0, width);
    for (size_t r = 0; r < heights.size(); ++r) {
      content.setRowHeight(static_cast<int>(r), heights[r]);
      // Column -1 addresses the style of the whole row. With five heights and two labels, rows 0
      // and 1 take the labels and rows 2 to 4 become data rows.
      content.setCellStyle(static_cast<int>(r), -1, r < labels.size() ? labels[r] : L"_DATA");
    }
  }
  // Each call appends one entry, and entry k belongs to fragment k, so the order of calls counts.
  // Flag 2 is also the record's own default; the tests pass flag 1 together with a manual
  // position.
  void height(double limit, std::int32_t flag = 2, const QVGeVector3d& position = QVGeVector3d()) {
    QVBreakHeight entry;
    entry.m_height = limit;
    entry.m_flag = flag;
    entry.m_offset = position;
    data().m_breakHeights.push_back(entry);
  }
  // Computes the fragments and compares them in order. It may run again on the same table: the new
  // ranges must replace the old ones, not follow them.
  void expectFragments(const std::vector<Fragment>& expected) {
    ASSERT_EQ(impl()->calcBreakData(false), QVDB::eOk);
    const QVArray<QVBreakRowRange>& ranges = data().m_rowRanges;
    // Has to stop the helper on a mismatch, since the loop indexes `expected` by the number of
    // computed ranges.
    ASSERT_EQ(ranges.size(), expected.size());
    for (unsigned k = 0; k < ranges.size(); ++k) {
      SCOPED_TRACE("fragment " + std::to_string(k));
      EXPECT_EQ(ranges[k].m_startRow, expected[k].first);
      EXPECT_EQ(ranges[k].m_endRow, expected[k].last);
      // Heights and positions are running sums of values like 0.99, which doubles don't hold
      // exactly, hence the tolerance.
      EXPECT_NEAR(ranges[k].m_height, expected[k].height, 1e-9);
      EXPECT_TRUE(ranges[k].m_offset.isEqualTo(expected[k].position, QVGeTol(1e-9)))
          << ranges[k].m_offset.x << " " << ranges[k].m_offset.y << " " << ranges[k].m_offset.z;
    }
  }

  QVDbTableStyle* m_style = nullptr;
  std::unique_ptr<QVDbTable> m_table;
};

QVGeVector3d along(double x, double y = 0.0) { return QVGeVector3d(x, y, 0.0); }

TEST_F(TableBreaks, BreakingOffComputesNothingAndThePublicTableAnswersTheOptions) {
  rows({1.0, 1.0, 1.0});
  // A marker no calculation could give: end row 7 in a table of three rows. Finding it afterwards
  // shows that the ranges were left untouched while the call still returned eOk.
  QVBreakRowRange kept;
  kept.m_endRow = 7;
  data().m_rowRanges.push_back(kept);
  data().m_option = QVDB::kTableBreakRepeatTopLabels;
  ASSERT_EQ(impl()->calcBreakData(true), QVDB::eOk);
  ASSERT_EQ(data().m_rowRanges.size(), 1u);
  EXPECT_EQ(data().m_rowRanges[0].m_endRow, 7);
  EXPECT_FALSE(m_table->isBreakEnabled());
  EXPECT_EQ(m_table->breakOption(), QVDB::kTableBreakRepeatTopLabels);
  data().m_option = QVDB::kTableBreakEnableBreaking | QVDB::kTableBreakAllowManualHeights;
  EXPECT_TRUE(m_table->isBreakEnabled());
  EXPECT_EQ(static_cast<int>(m_table->breakOption()), 0x11);
}

// The height recorded is the sum of the rows, 1 + 2 + 3 = 6, not the limit of 10.
TEST_F(TableBreaks, RowsWithinTheBreakHeightMakeOneFragmentOfTheTablesHeight) {
  rows({1.0, 2.0, 3.0});
  data().m_option = QVDB::kTableBreakEnableBreaking;
  height(10.0);
  expectFragments({{0, 2, 6.0, along(0.0)}});
}

// With no entry the limit acts as 0, yet a row is never dropped for being too tall: it gets a
// fragment of its own. A step is the column width 3.0 plus the default spacing 0.99.
TEST_F(TableBreaks, WithoutBreakHeightsEveryRowAfterTheFirstStartsAFragmentOneStepRight) {
  rows({1.0, 2.0, 3.0, 4.0}, 3.0);
  data().m_option = QVDB::kTableBreakEnableBreaking;
  const double step = 3.0 + 0.99;
  expectFragments({{0, 0, 1.0, along(0.0)},
                   {1, 1, 2.0, along(step)},
                   {2, 2, 3.0, along(2 * step)},
                   {3, 3, 4.0, along(3 * step)}});
}

TEST_F(TableBreaks, EachFlowStepsItsOwnWay) {
  // Sideways flow steps by the table width plus spacing, 4 + 0.99 = 4.99. Vertical flow steps by
  // the height of the fragment just closed: -(1 + 0.99) = -1.99, then -1.99 - (2 + 0.99) = -4.98.
  // Steps turn with the table's direction, whose length doesn't count: (0, 2, 0) still gives 4.99.
  // An unknown flow value leaves each fragment at the origin.
  const struct {
    const char* name;
    std::uint32_t flow;
    bool bottomToTop;
    QVGeVector3d direction;
    QVGeVector3d second;
    QVGeVector3d third;
  } cases[] = {
      // Heights 1 and 2 closed before the second and third fragments.
      {"right", QVDB::kTableBreakFlowRight, false, along(1.0), along(4.99), along(9.98)},
      {"left", QVDB::kTableBreakFlowLeft, false, along(1.0), along(-4.99), along(-9.98)},
      {"down", QVDB::kTableBreakFlowDownOrUp, false, along(1.0), along(0.0, -1.99), along(0.0, -4.98)},
      {"up", QVDB::kTableBreakFlowDownOrUp, true, along(1.0), along(0.0, 1.99), along(0.0, 4.98)},
      {"right, rotated table", QVDB::kTableBreakFlowRight, false, along(0.0, 2.0), along(0.0, 4.99),
       along(0.0, 9.98)},
      {"down, rotated table", QVDB::kTableBreakFlowDownOrUp, false, along(0.0, 1.0), along(1.99), along(4.98)},
      {"another flow value", 3, false, along(1.0), along(0.0), along(0.0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The bottom-to-top override and the direction stay with a table, so each case needs a new
    // one; otherwise the "up" case would turn the later "down" case around.
    freshTable();
    rows({1.0, 2.0, 3.0}, 4.0);
    impl()->m_direction = c.direction;
    if (c.bottomToTop)
      impl()->setValue(keys::kFlowDirection, static_cast<std::int16_t>(QVDB::kBtoT));
    data().m_option = QVDB::kTableBreakEnableBreaking;
    data().m_flowDirection = c.flow;
    expectFragments({{0, 0, 1.0, along(0.0)}, {1, 1, 2.0, c.second}, {2, 2, 3.0, c.third}});
  }
}

TEST_F(TableBreaks, RepeatedTopLabelsKeepTheFirstDataRowAndCloseEveryFragmentHigher) {
  rows({1.0, 0.5, 2.0, 2.0, 2.0}, 3.0, {L"_TITLE", L"_HEADER"});
  data().m_option = QVDB::kTableBreakEnableBreaking | QVDB::kTableBreakRepeatTopLabels;
  // Starting at -1 shows that the call writes both counts, even when one of them is 0.
  int top = -1;
  int bottom = -1;
  ASSERT_EQ(impl()->getTopBottomLabels(top, bottom), QVDB::eOk);
  EXPECT_EQ(top, 2);
  EXPECT_EQ(bottom, 0) << "the last row is a data row";
  // Break height 0: every row group after the labels and the first data row
  // breaks; each later fragment holds the repeated labels' 1.5.
  expectFragments({{0, 2, 3.5, along(0.0)}, {3, 3, 3.5, along(3.99)}, {4, 4, 3.5, along(7.98)}});
}

TEST_F(TableBreaks, RepeatedBottomLabelsCloseEveryFragmentButTheLast) {
  rows({2.0, 2.0, 2.0, 1.0}, 3.0);
  // Overrides the data style that rows() gave the last row, making it the one bottom label.
  impl()->m_content.setCellStyle(3, -1, L"_HEADER");
  data().m_option = QVDB::kTableBreakEnableBreaking | QVDB::kTableBreakRepeatBottomLabels;
  // With the label's 1.0 counted first, row 0 gives 3.0 and row 1 would give 5.0, above 4.5. The
  // recorded height includes the repeated label, though the row range doesn't: {1, 1} is 2.0 high
  // but records 3.0. The last fragment gets its 3.0 from rows 2 and 3 themselves.
  height(4.5);
  int top = -1;
  int bottom = -1;
  impl()->getTopBottomLabels(top, bottom);
  EXPECT_EQ(top, 0) << "the top repetition is off";
  EXPECT_EQ(bottom, 1);
  // Running heights start at the bottom label's 1.0: 3, 5 breaks before row
  // 1; the last fragment (rows 2 and 3) leaves the label out again.
  expectFragments({{0, 0, 3.0, along(0.0)}, {1, 1, 3.0, along(3.99)}, {2, 3, 3.0, along(7.98)}});
}

// Labels are counted from both ends, so each of the two rows counts as top and as bottom label. No
// data row is left to place, and the calculation still returns eOk with an empty list.
TEST_F(TableBreaks, EveryRowALabelRowRecordsNoFragment) {
  rows({1.0, 1.0}, 3.0, {L"_TITLE", L"_HEADER"});
  data().m_option = QVDB::kTableBreakEnableBreaking | QVDB::kTableBreakRepeatTopLabels |
                    QVDB::kTableBreakRepeatBottomLabels;
  int top = -1;
  int bottom = -1;
  impl()->getTopBottomLabels(top, bottom);
  EXPECT_EQ(top, 2);
  EXPECT_EQ(bottom, 2);
  expectFragments({});
}

TEST_F(TableBreaks, RowsTiedByAVerticalMergeMoveToTheNextFragmentTogether) {
  rows({1.0, 1.0, 1.0, 1.0, 1.0});
  // The merge covers rows 1 to 2 of column 0. The pair's 2.0 exceeds the limit of 1.5 but isn't
  // split, so a fragment may be higher than its limit.
  ASSERT_EQ(impl()->m_content.merge(QVCellRange{1, 0, 2, 0}), QVDB::eOk);
  data().m_option = QVDB::kTableBreakEnableBreaking;
  height(1.5);
  expectFragments({{0, 0, 1.0, along(0.0)}, {1, 2, 2.0, along(3.99)}, {3, 3, 1.0, along(7.98)},
                   {4, 4, 1.0, along(11.97)}});
}

TEST_F(TableBreaks, AManualPositionStartsAChainTheLaterFragmentsFollow) {
  rows({1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0});
  data().m_option = QVDB::kTableBreakEnableBreaking | QVDB::kTableBreakAllowManualPositions;
  // Manual heights are off, so this first limit holds for all fragments and the zeros below have
  // no effect. Two rows of 1.0 fill it exactly, and reaching the limit doesn't break.
  height(2.0);
  // Flag 2 leaves fragment 1 in the automatic flow even though positions are allowed; its offset
  // stays 3.99.
  height(0.0, 2);
  // Fragment 2 goes to (50, 5). Fragment 3 has no entry and steps on from there: 50 + 3.99 =
  // 53.99, with y kept at 5.
  height(0.0, 1, QVGeVector3d(50.0, 5.0, 0.0));
  expectFragments({{0, 1, 2.0, along(0.0)},
                   {2, 3, 2.0, along(3.99)},
                   {4, 5, 2.0, along(50.0, 5.0)},
                   {6, 7, 2.0, along(53.99, 5.0)}});
}

TEST_F(TableBreaks, PositionsAreOnlyTakenWhenTheOptionAllowsThem) {
  rows({1.0, 1.0, 1.0});
  data().m_option = QVDB::kTableBreakEnableBreaking;
  height(0.0);
  // The same kind of entry as in the chain above, here for fragment 1, but without the option its
  // position is ignored and the fragment stays at 3.99.
  height(0.0, 1, QVGeVector3d(50.0, 5.0, 0.0));
  expectFragments({{0, 0, 1.0, along(0.0)}, {1, 1, 1.0, along(3.99)}, {2, 2, 1.0, along(7.98)}});
}

TEST_F(TableBreaks, ManualHeightsSetTheLimitOfTheirFragment) {
  rows({1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0});
  height(2.0);
  height(3.0);
  // A height of 0 for a later fragment means no limit of its own: it falls back on the first
  // entry's 2.0 instead of breaking after each row.
  height(0.0);
  const struct {
    const char* name;
    std::uint32_t options;
    std::vector<Fragment> fragments;
  } cases[] = {
      {"allowed: fragment 1 holds 3, fragment 2 falls back on 2",
       QVDB::kTableBreakEnableBreaking | QVDB::kTableBreakAllowManualHeights,
       {{0, 1, 2.0, along(0.0)}, {2, 4, 3.0, along(3.99)}, {5, 6, 2.0, along(7.98)}}},
      {"not allowed: every fragment holds 2",
       QVDB::kTableBreakEnableBreaking,
       {{0, 1, 2.0, along(0.0)}, {2, 3, 2.0, along(3.99)}, {4, 5, 2.0, along(7.98)}, {6, 6, 1.0, along(11.97)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the options change between the cases; rows and break heights stay. The second run has
    // to turn three ranges into four.
    data().m_option = c.options;
    expectFragments(c.fragments);
  }
}

}  // namespace
