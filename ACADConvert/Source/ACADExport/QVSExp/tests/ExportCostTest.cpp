// What the host's look-ups cost an export, counted in the values its
// records read (tvhost::RecordReads), not timed: the deletion of what the
// host drew for an item, a group's members, a macro's members, the styles.
// A look-up that walked the document for each item made an export's cost
// grow with the square of the items; counted, a machine's load neither hides
// it nor feigns it. Every kind of the scale drawings as the host imports
// them, at 200 and 1,600 items, exported to DXF.
#include "ExpParam/ExpDXFDWGSettings.h"
#include "ExpTarvenConverter.h"
#include "support/ExportCoreFixture.h"
#include "support/HostRuns.h"

#include <QvPython.h>
#include <ScaleDrawings.h>

#include <string>

namespace {

using scalebench::ScaleKind;

constexpr int kFew = 200;
constexpr int kMany = 1600;
// Reads per item at kMany may pass those at kFew by this much; a walk for
// each item would read eight times as much.
constexpr double kSlack = 1.25;

class ExportCost : public exportcore::ExportCoreTest, public ::testing::WithParamInterface<ScaleKind> {
 protected:
  // The reads of an export of the host's document of `count` items of the
  // kind, and that the file holds as many.
  double readsPerItem(int count) {
    const ScaleKind kind = GetParam();
    const exportcore::fs::path drawing = scalebench::scaleDrawing(path(""), kind, count);
    EXPECT_FALSE(drawing.empty()) << "the drawing was not written";
    if (drawing.empty())
      return 0;
    const exportcore::fs::path document = path("in-" + std::to_string(count) + ".frw");
    const exportcore::HostRun imported =
        exportcore::importDrawing(path("hostroot"), drawing, document, path("import.log"));
    EXPECT_EQ(imported.status, 0) << imported.log;
    const exportcore::fs::path target = path("out-" + std::to_string(count) + ".dxf");
    ExpConverterPtr converter = ExpTarvenConverter::GetConverter();
    ExpDXFDWGSettingsPtr settings = ExpDXFDWGSettings::GetSettings(ExpDXFDWGSettingsBase::st_DXF);
    settings->SetTemporarySettings(true);
    const uint64_t before = tvhost::RecordReads();
    EXPECT_TRUE(converter->PerformConversion(document.wstring(), target.wstring(), *settings, false));
    const uint64_t reads = tvhost::RecordReads() - before;
    EXPECT_EQ(scalebench::scaleItemsIn(target, kind), count);
    tvhost::Reset();
    return double(reads) / count;
  }
};

TEST_P(ExportCost, TheHostReadsAsMuchForEachItemOfAFewAsOfMany) {
  if (scalebench::scaleKindNeedsEzdxf(GetParam()))
    QV_REQUIRE_EZDXF();
  const double few = readsPerItem(kFew);
  const double many = readsPerItem(kMany);
  EXPECT_GT(few, 0);
  EXPECT_LE(many, few * kSlack) << "reads per item: " << few << " of " << kFew << ", " << many << " of " << kMany;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExportCost, ::testing::ValuesIn(scalebench::scaleKinds()),
                         [](const ::testing::TestParamInfo<ScaleKind>& info) {
                           return scalebench::scaleKindTitle(info.param);
                         });

}  // namespace
