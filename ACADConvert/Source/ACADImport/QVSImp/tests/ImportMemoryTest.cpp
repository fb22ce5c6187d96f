// What an import holds for each item of a drawing, measured by the memory
// its allocations hold, not by the process's resident size: the most held
// while it runs, a quarter above what it takes now, and what it leaves
// held once it is over, which is nothing: an import that kept a record of
// every entity converted for the rest of the process passes it. Every kind
// of the scale drawings.
#include "ACADRead/acadObj1.h"
#include "ImpApp.h"
#include "support/ImportFixture.h"

#include <QvAllocations.h>
#include <QvPython.h>
#include <ScaleDrawings.h>

#include <string>

namespace {

using scalebench::ScaleKind;

constexpr int kItems = 400;

struct KindBound {
  ScaleKind kind;
  // The most held while the import runs, in bytes an item.
  long long peak;
};

// What an item may leave held once the import is over, in bytes: nothing
// of it should stay but the document made.
constexpr long long kMostLeft = 8;

class ImportMemory : public imptest::ImportTest, public ::testing::WithParamInterface<KindBound> {};

TEST_P(ImportMemory, AnItemCostsNoMoreThanItsKindsShare) {
  const ScaleKind kind = GetParam().kind;
  if (scalebench::scaleKindNeedsEzdxf(kind))
    QV_REQUIRE_EZDXF();
  const imptest::fs::path source = scalebench::scaleDrawing(path(""), kind, kItems);
  ASSERT_FALSE(source.empty()) << "the drawing was not written";
  OdDbEntity_Dumper::StopRecords();
  // What the first conversion of a process makes once (fonts, styles,
  // classes) is no item's.
  EXPECT_EQ(ImpTarvenConverter::GetConverter()->Convert(source.wstring(), wpath("first.frw"), 3, false), 1);
  tvhost::Reset();
  long long peak = 0;
  long long left = 0;
  {
    const qvtest::HeldMemory held;
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    EXPECT_EQ(converter->Convert(source.wstring(), wpath("out.frw"), 3, false), 1);
    converter.reset();
    peak = held.peak();
    EXPECT_EQ(scalebench::recordsIn(path("out.frw"), scalebench::scaleRecordType(kind)), kItems);
    // The document made is Tarven's; the rest should be gone.
    tvhost::Reset();
    left = held.now();
  }
  printf("KIND %s peak %lld left %lld\n", scalebench::scaleKindName(kind).c_str(), peak / kItems, left / kItems);
  EXPECT_LE(peak / kItems, GetParam().peak) << "bytes an item held at most";
  EXPECT_LE(left / kItems, kMostLeft) << "bytes an item left held";
  OdDbEntity_Dumper::ClearRecords();
}

// A quarter above what each takes.
const KindBound kBounds[] = {
    {ScaleKind::Texts, 5800},      {ScaleKind::PatternHatches, 13200}, {ScaleKind::SolidHatches, 8900},
    {ScaleKind::Dimensions, 24900}, {ScaleKind::BlockReferences, 21500}, {ScaleKind::Polylines, 4700},
    {ScaleKind::Leaders, 10500},    {ScaleKind::ToleranceFrames, 10700}, {ScaleKind::Multilines, 6100},
    {ScaleKind::Tables, 95800},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ImportMemory, ::testing::ValuesIn(kBounds),
                         [](const ::testing::TestParamInfo<KindBound>& info) {
                           return scalebench::scaleKindTitle(info.param.kind);
                         });

}  // namespace
