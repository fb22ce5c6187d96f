// What the host's look-ups cost an import, counted in the values its
// records read (tvhost::RecordReads), not timed: styles found by number, the
// newest open group, an object's parts (a table's cells, a text's lines).
// A look-up that walked the document for each item made an import's cost
// grow with the square of the items; counted, a machine's load neither hides
// it nor feigns it. Every kind of the scale drawings, at 200 and 1,600 items.
#include "ImpApp.h"
#include "support/ImportFixture.h"

#include <QvPython.h>
#include <ScaleDrawings.h>

#include <string>

namespace {

using scalebench::ScaleKind;

constexpr int kFew = 200;
constexpr int kMany = 1600;
// Reads per item at kMany may pass those at kFew by this much: the
// document's own records (styles, layers) are read more often as it grows a
// little, while a walk for each item would read eight times as much.
constexpr double kSlack = 1.25;

class ImportCost : public imptest::ImportTest, public ::testing::WithParamInterface<ScaleKind> {
 protected:
  // The reads of an import of a drawing of `count` items of the kind, and
  // that its document holds one object of the kind for each.
  double readsPerItem(int count) {
    const scalebench::ScaleKind kind = GetParam();
    const imptest::fs::path source = scalebench::scaleDrawing(path(""), kind, count);
    EXPECT_FALSE(source.empty()) << "the drawing was not written";
    if (source.empty())
      return 0;
    const std::string target = "out-" + std::to_string(count) + ".frw";
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    const uint64_t before = tvhost::RecordReads();
    EXPECT_EQ(converter->Convert(source.wstring(), wpath(target), 3, false), 1);
    const uint64_t reads = tvhost::RecordReads() - before;
    EXPECT_EQ(scalebench::recordsIn(path(target), scalebench::scaleRecordType(kind)), count);
    tvhost::Reset();
    return double(reads) / count;
  }
};

TEST_P(ImportCost, TheHostReadsAsMuchForEachItemOfAFewAsOfMany) {
  if (scalebench::scaleKindNeedsEzdxf(GetParam()))
    QV_REQUIRE_EZDXF();
  const double few = readsPerItem(kFew);
  const double many = readsPerItem(kMany);
  EXPECT_GT(few, 0);
  EXPECT_LE(many, few * kSlack) << "reads per item: " << few << " of " << kFew << ", " << many << " of " << kMany;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ImportCost, ::testing::ValuesIn(scalebench::scaleKinds()),
                         [](const ::testing::TestParamInfo<ScaleKind>& info) {
                           return scalebench::scaleKindTitle(info.param);
                         });

}  // namespace
