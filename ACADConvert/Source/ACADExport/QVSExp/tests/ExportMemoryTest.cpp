// What an export holds for each item of a document, measured by the memory
// its allocations hold, not by the process's resident size: the most held
// while it runs (the document, the drawing made of it and the save). Every
// kind of the scale drawings as the host imports them, exported to DXF and
// to DWG, with the most a kind may take; an export whose save kept an image
// of every object to put back the drawing it frees once written passes it.
#include "ExpParam/ExpDXFDWGSettings.h"
#include "ExpTarvenConverter.h"
#include "support/ExportCoreFixture.h"
#include "support/HostRuns.h"

#include <QvAllocations.h>
#include <QvPython.h>
#include <ScaleDrawings.h>

#include <string>

namespace {

using scalebench::ScaleKind;

constexpr int kItems = 400;

struct KindBound {
  ScaleKind kind;
  // The most held while the export runs, in bytes an item.
  long long peak;
};

class ExportMemory : public exportcore::ExportCoreTest, public ::testing::WithParamInterface<KindBound> {};

TEST_P(ExportMemory, AnItemCostsNoMoreThanItsKindsShare) {
  const ScaleKind kind = GetParam().kind;
  if (scalebench::scaleKindNeedsEzdxf(kind))
    QV_REQUIRE_EZDXF();
  const exportcore::fs::path drawing = scalebench::scaleDrawing(path(""), kind, kItems);
  ASSERT_FALSE(drawing.empty()) << "the drawing was not written";
  const exportcore::fs::path document = path("in.frw");
  const exportcore::HostRun imported = exportcore::importDrawing(path("hostroot"), drawing, document, path("import.log"));
  ASSERT_EQ(imported.status, 0) << imported.log;
  // What the first export of a process makes once is no item's.
  for (const auto type : {ExpDXFDWGSettingsBase::st_DXF, ExpDXFDWGSettingsBase::st_DWG}) {
    ExpDXFDWGSettingsPtr settings = ExpDXFDWGSettings::GetSettings(type);
    settings->SetTemporarySettings(true);
    EXPECT_TRUE(ExpTarvenConverter::GetConverter()->PerformConversion(document.wstring(), path("first").wstring(),
                                                                       *settings, false));
  }
  for (const auto type : {ExpDXFDWGSettingsBase::st_DXF, ExpDXFDWGSettingsBase::st_DWG}) {
    const bool dxf = type == ExpDXFDWGSettingsBase::st_DXF;
    const exportcore::fs::path target = path(dxf ? "out.dxf" : "out.dwg");
    long long peak = 0;
    {
      const qvtest::HeldMemory held;
      ExpConverterPtr converter = ExpTarvenConverter::GetConverter();
      ExpDXFDWGSettingsPtr settings = ExpDXFDWGSettings::GetSettings(type);
      settings->SetTemporarySettings(true);
      EXPECT_TRUE(converter->PerformConversion(document.wstring(), target.wstring(), *settings, false));
      settings.reset();
      converter.reset();
      peak = held.peak();
    }
    EXPECT_EQ(scalebench::scaleItemsIn(target, kind), kItems) << (dxf ? "DXF" : "DWG");
    printf("KIND %s %s peak %lld\n", scalebench::scaleKindName(kind).c_str(), dxf ? "DXF" : "DWG", peak / kItems);
    EXPECT_LE(peak / kItems, GetParam().peak) << "bytes an item held at most, " << (dxf ? "DXF" : "DWG");
  }
}

// About a twelfth above the most the larger of the two forms was seen to
// take: what an item costs does not depend on the machine, but varies a
// little with what the process did before.
const KindBound kBounds[] = {
    {ScaleKind::Texts, 6700},      {ScaleKind::PatternHatches, 10200}, {ScaleKind::SolidHatches, 8100},
    {ScaleKind::Dimensions, 24600}, {ScaleKind::BlockReferences, 15600}, {ScaleKind::Polylines, 4800},
    {ScaleKind::Leaders, 12900},    {ScaleKind::ToleranceFrames, 18800}, {ScaleKind::Multilines, 8700},
    {ScaleKind::Tables, 46000},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ExportMemory, ::testing::ValuesIn(kBounds),
                         [](const ::testing::TestParamInfo<KindBound>& info) {
                           return scalebench::scaleKindTitle(info.param.kind);
                         });

}  // namespace
