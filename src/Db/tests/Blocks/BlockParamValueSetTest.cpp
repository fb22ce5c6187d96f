// Parameter value sets: the nearest legal value and legality by range,
// increment and list, including values below the grid's origin and
// requests that are no number, and the DWG and DXF forms.
#include <QV/Db/DbBlockParamValueSet.h>

#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// NaN compares false with everything, itself included, so the test for it uses isnan and not an
// equality.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The numbers are set whether or not their flag is, so a case can give a minimum or maximum that
// is not in use.
struct SetUpOf {
  std::uint32_t flags;
  double minimum;
  double maximum;
  double increment;
  std::vector<double> values;
};

QVDbBlockParamValueSet make(const SetUpOf& s) {
  QVDbBlockParamValueSet set;
  // The setters below are called without their flag argument and leave the bits alone, so the
  // flags of the case are exactly those in force.
  set.setFlags(s.flags);
  set.setMinimum(s.minimum);
  set.setMaximum(s.maximum);
  set.setIncrement(s.increment);
  QVGeDoubleArray values;
  for (double v : s.values)
    values.push_back(v);
  EXPECT_TRUE(set.setValueList(values));
  return set;
}

constexpr std::uint32_t kMin = QVDbBlockParamValueSet::kUseMinimum;
constexpr std::uint32_t kMax = QVDbBlockParamValueSet::kUseMaximum;
constexpr std::uint32_t kInc = QVDbBlockParamValueSet::kUseIncrement;
constexpr std::uint32_t kList = QVDbBlockParamValueSet::kUseValueList;

TEST(BlockParamValueSet, SnapsToTheClosestLegalValue) {
  struct Case {
    const char* name;
    SetUpOf set;
    double value;
    // The origin of the grid for an increment, and with a list one more candidate beside the
    // entries.
    double reference;
    double expected;
  };
  // With reference 1 and increment 2.5 the value 4.6 lies between 3.5 and 6; 3.5 is 1.1 away and 6
  // is 1.4 away, so 3.5 wins. For 2.25 both 1 and 3.5 are 1.25 away, and the second is taken. The
  // value 11 is clamped to 10 and stays there, though the grid of 3 from 0 has only 9 and 12
  // nearby. In a list the tie goes the other way: 2 is as far from 1 as from 3 and gives 1.
  const Case cases[] = {
      {"above the maximum", {kMin | kMax, 0, 10, 0, {}}, 12, 5, 10},
      {"below the minimum", {kMin | kMax, 0, 10, 0, {}}, -1, 5, 0},
      {"a clamped value is not snapped", {kMax | kInc, 0, 10, 3, {}}, 11, 0, 10},
      {"nearer the first candidate", {kInc, 0, 0, 2.5, {}}, 4.6, 1, 3.5},
      {"a tie takes the second", {kInc, 0, 0, 2.5, {}}, 2.25, 1, 3.5},
      // Below the reference the candidates bracket the value too.
      {"below the grid's origin", {kInc, 0, 0, 2, {}}, -0.6, 0, 0},
      {"further below the origin", {kInc, 0, 0, 2, {}}, -3.2, 0, -4},
      {"a negative increment", {kInc, 0, 0, -2, {}}, 3.1, 0, 4},
      {"a quotient beyond 32 bits", {kInc, 0, 0, 1e-9, {}}, 1e3 + 0.25e-9, 0, 1e3},
      {"too small an increment", {kInc, 0, 0, 1e-11, {}}, 0.123, 0, 0.123},
      {"nothing in use", {0, 0, 0, 0, {}}, 7.5, 1, 7.5},
      {"the nearest entry", {kList, 0, 0, 0, {1, 3, 3.5}}, 3.2, 0, 3},
      {"a tie keeps the earlier entry", {kList, 0, 0, 0, {1, 3, 3.5}}, 2, 0, 1},
      {"the reference is nearer", {kList, 0, 0, 0, {1, 3, 3.5}}, 2, 2.1, 2.1},
      {"the list ignores the range", {kList | kMax, 0, 1, 0, {5}}, 6, 0, 5},
      {"an empty list keeps the reference", {kList, 0, 0, 0, {}}, 4, 9, 9},
      {"no number with an empty list", {kList, 0, 0, 0, {}}, kNaN, 9, 9},
      {"no number with a list", {kList, 0, 0, 0, {1, 2}}, kNaN, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QVDbBlockParamValueSet set = make(c.set);
    // The comparison allows four units in the last place, under 1e-12 near 1000. The case beyond
    // 32 bits starts 2.5e-10 off the grid, so a value returned without snapping fails.
    EXPECT_DOUBLE_EQ(set.closestLegalValue(c.value, c.reference), c.expected);
  }
  // A value that is no number is answered as it came, without a grid.
  EXPECT_TRUE(std::isnan(make({kInc, 0, 0, 2, {}}).closestLegalValue(kNaN, 0)));
}

TEST(BlockParamValueSet, TellsLegalValues) {
  struct Case {
    const char* name;
    SetUpOf set;
    double value;
    // Applies to the grid and to list entries, not to the range: 10.5 is illegal above a maximum
    // of 10 even with a tolerance of 1.
    double tolerance;
    bool legal;
  };
  // The grid starts at the minimum even when its flag is clear: from 1 in steps of 2 it has 5 and,
  // downwards, -1 and -3. So 5.0001 and -2.9995 are within 0.001 of a grid value, while 4 and -2
  // are a whole unit off. An empty list makes no value legal, however wide the tolerance.
  const Case cases[] = {
      {"on the grid from an unused minimum", {kInc, 1, 0, 2, {}}, 5.0001, 0.001, true},
      {"off the grid", {kInc, 1, 0, 2, {}}, 4, 0.001, false},
      {"on the grid below its origin", {kInc, 1, 0, 2, {}}, -2.9995, 0.001, true},
      {"off the grid below its origin", {kInc, 1, 0, 2, {}}, -2, 0.001, false},
      {"an increment of 0 leaves the minimum", {kInc, 1, 0, 0, {}}, 1.0005, 0.001, true},
      {"an increment of 0 and another value", {kInc, 1, 0, 0, {}}, 2, 0.001, false},
      {"above the maximum", {kMax, 0, 10, 0, {}}, 10.5, 1, false},
      {"below the minimum", {kMin, 0, 10, 0, {}}, -0.5, 1, false},
      {"inside the range", {kMin | kMax, 0, 10, 0, {}}, 5, 0, true},
      {"an entry within the tolerance", {kList, 0, 0, 0, {1, 3}}, 3.05, 0.1, true},
      {"no entry within the tolerance", {kList, 0, 0, 0, {1, 3}}, 2, 0.1, false},
      {"an empty list", {kList, 0, 0, 0, {}}, 0, 1e9, false},
      {"nothing in use", {0, 0, 0, 0, {}}, 1e300, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(make(c.set).valueIsLegal(c.value, c.tolerance), c.legal);
  }
}

TEST(BlockParamValueSet, SortsItsListWithAValueOnce) {
  // The flags are 0, so the list is sorted and extended whether or not it is in use. The second
  // call has 2 in the list already and must not return it twice.
  const QVGeDoubleArray without = make({0, 0, 0, 0, {3, 1}}).sortedValueListIncluding(2);
  EXPECT_EQ(std::vector<double>(without.begin(), without.end()), (std::vector<double>{1, 2, 3}));
  const QVGeDoubleArray with = make({0, 0, 0, 0, {3, 2, 1}}).sortedValueListIncluding(2);
  EXPECT_EQ(std::vector<double>(with.begin(), with.end()), (std::vector<double>{1, 2, 3}));
}

TEST(BlockParamValueSet, RefusesListsItsFilesCannotCount) {
  QVDbBlockParamValueSet set;
  // A list of exactly kMaxValues is still accepted; one more is refused.
  QVGeDoubleArray longest(QVDbBlockParamValueSet::kMaxValues, 1.0);
  EXPECT_TRUE(set.setValueList(longest, true));
  EXPECT_TRUE(set.useValueList());
  QVGeDoubleArray tooLong(QVDbBlockParamValueSet::kMaxValues + 1, 2.0);
  EXPECT_FALSE(set.setValueList(tooLong, false));
  // The refused call leaves the earlier list in place, not a shortened copy of the new one.
  EXPECT_EQ(set.valueList().size(), QVDbBlockParamValueSet::kMaxValues);
  EXPECT_TRUE(set.useValueList());
  // The setters with a flag set their bit; the plain ones leave the flags.
  set.setMinimum(4, true);
  set.setMaximum(5);
  EXPECT_TRUE(set.useMinimum());
  EXPECT_FALSE(set.useMaximum());
  EXPECT_DOUBLE_EQ(set.maximum(), 5);
}

TEST(BlockParamValueSet, FilesItsFlagsNumbersAndList) {
  // The maximum 9 and the increment 0.25 are not in use, but they are filed and must come back as
  // well.
  const QVDbBlockParamValueSet set = make({kMin | kList, 0.5, 9, 0.25, {1.5, 2.5}});
  RecordingDxfFiler dxf;
  // The caller chooses the group codes. 96 takes the flags, 141 is the first of four consecutive
  // codes for minimum, maximum, increment and list entries, 175 takes the count and 307 the
  // leading text.
  ASSERT_EQ(set.dxfOutFields(&dxf, 96, 141, 175, 307), QVDB::eOk);
  EXPECT_EQ(dxf.lines(), (std::vector<std::string>{"307 String ", "96 Int32 9", "141 Double 0.5", "142 Double 9",
                                                   "143 Double 0.25", "175 Int16 2", "144 Double 1.5",
                                                   "144 Double 2.5"}));
  // The owner's next group is handed back.
  std::vector<DxfItem> groups = dxf.items();
  groups.push_back(DxfItem::ofInt(177, 3, "Int16"));
  RecordingDxfFiler reader(groups);
  QVDbBlockParamValueSet fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&reader, 96, 141, 175, 307), QVDB::eOk);
  // The list ends at its count, so group 177 is left for the owner to read.
  EXPECT_EQ(reader.remaining(), 1u);

  RecordingDwgFiler dwg;
  ASSERT_EQ(set.dwgOutFields(&dwg), QVDB::eOk);
  RecordingDwgFiler dwgReader(dwg.items());
  QVDbBlockParamValueSet fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwgReader), QVDB::eOk);
  // DWG items carry no codes. One item too many or too few would shift whatever the owner reads
  // next, so the reader has to end exactly at the last.
  EXPECT_EQ(dwgReader.remaining(), 0u);

  for (const QVDbBlockParamValueSet* read : {&fromDxf, &fromDwg}) {
    EXPECT_EQ(read->flags(), kMin | kList);
    EXPECT_DOUBLE_EQ(read->minimum(), 0.5);
    EXPECT_DOUBLE_EQ(read->maximum(), 9);
    EXPECT_DOUBLE_EQ(read->increment(), 0.25);
    const QVGeDoubleArray values = read->valueList();
    EXPECT_EQ(std::vector<double>(values.begin(), values.end()), (std::vector<double>{1.5, 2.5}));
  }

  // A list that announces more values than come keeps those that came.
  RecordingDxfFiler shortList({DxfItem::ofInt(175, 3, "Int16"), DxfItem::ofDouble(144, 1),
                               DxfItem::ofInt(177, 0, "Int16")});
  QVDbBlockParamValueSet cut;
  ASSERT_EQ(cut.dxfInFields(&shortList, 96, 141, 175, 307), QVDB::eOk);
  // The count says 3, but group 177 follows the first entry. The code itself shows where the list
  // ends, so the single value is kept and 177 stays unread.
  EXPECT_EQ(cut.valueList().size(), 1u);
  EXPECT_EQ(shortList.remaining(), 1u);
}

TEST(BlockParamValueSet, ADwgCountBeyondTheDataIsRefused) {
  // The items follow the order of the DWG form: flags, three doubles, a 16-bit count, then the
  // entries. The count announces 32000 where a single value follows.
  std::vector<DwgItem> items = {DwgItem::ofInt(DwgItem::Int32, kList), DwgItem::ofDoubles(DwgItem::Double, 0),
                                DwgItem::ofDoubles(DwgItem::Double, 0), DwgItem::ofDoubles(DwgItem::Double, 0),
                                DwgItem::ofInt(DwgItem::Int16, 32000), DwgItem::ofDoubles(DwgItem::Double, 1)};
  RecordingDwgFiler reader(items);
  QVDbBlockParamValueSet set;
  EXPECT_EQ(set.dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead);
  // Unlike the DXF form, the one value that did come is not kept: without codes there is no
  // telling where the list really ends.
  EXPECT_TRUE(set.valueList().isEmpty());
}

}  // namespace
