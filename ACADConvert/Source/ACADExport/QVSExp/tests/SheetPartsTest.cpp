// The parts of a sheet (title block, technical demand, roughness sign,
// parts list) reach the primary factory by their host type, not as drawn
// objects: the host breaks them down, classed by the part they are.
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpPrimaryItemCurve.h"
#include "ExpItems/ExpPrimaryItemFactory.h"

#include <memory>

namespace {

class SheetParts : public exportcore::ExportCoreTest {};

TEST_F(SheetParts, SheetPartsAreBrokenDownClassedByTheirHostType) {
  tvapi::ITarvenDocumentPtr drawing = newDocument(tvapi::tvDocumentDrawing);
  tvapi::IDrawingDocumentPtr parts{drawing};
  tvapi::ITarvenDocument2DPtr sheet{drawing};
  ASSERT_TRUE(parts && sheet);
  const tvapi::IAPIObjectPtr stamp{sheet->GetLayoutSheets()->GetItem(0)->GetStamp()};
  const tvapi::IAPIObjectPtr demand{parts->GetTechnicalDemand()};
  const tvapi::IAPIObjectPtr rough{parts->GetSpecRough()};
  const tvapi::IAPIObjectPtr list{parts->GetPartsListDescriptions()->GetItem(0)->GetSheetPartsList()};
  using L = ExpLACParam;
  const struct {
    const char* name;
    tvapi::IAPIObjectPtr object;
    L::ObjLAC given, kind;
  } cases[] = {{"stamp", stamp, L::olc_End, L::olc_Layout},
               {"technical demand", demand, L::olc_End, L::olc_Demand},
               {"roughness sign", rough, L::olc_End, L::olc_SpecRough},
               {"parts list", list, L::olc_End, L::olc_PartsList},
               // A kind the caller gives stays.
               {"stamp as text", stamp, L::olc_Text, L::olc_Text}};
  for (const auto& c : cases) {
    ASSERT_TRUE(c.object) << c.name;
    std::unique_ptr<ExpEntityItemBase> item(
        ExpPrimaryItemFactory::CreateInstance(c.object, nullptr, nullptr, nullptr, nullptr, c.given));
    auto* curve = dynamic_cast<ExpPrimaryItemCurve*>(item.get());
    ASSERT_TRUE(curve) << c.name;
    EXPECT_EQ(curve->GetObjType(), c.kind) << c.name;
    EXPECT_TRUE(curve->GetForceDecompose()) << c.name;
  }
}

}  // namespace
