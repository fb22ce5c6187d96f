// The objects of a macro: drawn through it, kept through the dump, and
// copied when the macro is broken down; copies placed by their parameters in
// the local system in force.
#include "support/HostFixture.h"

#include <tarven/Core2D.h>
#include <tarven/MdGeoContour.h>
#include <tvapi/IBoundariesObject.h>
#include <tvapi/TransferService.h>

#include <gmk/GkContour.h>

#include <cmath>
#include <vector>

namespace {

using tvtest::HostTest;

class MacroContents : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    document = newDocument(tvapi::tvDocumentFragment);
    container = tvapi::IDrawingContainerPtr(viewsOf(document)->GetActiveView());
  }
  tvapi::ILineSegmentPtr segment(double x) {
    tvapi::ILineSegmentPtr made = container->GetLineSegments()->Add();
    made->SetX1(x);
    made->SetX2(x + 1);
    made->Update();
    return made;
  }
  tvapi::ITarvenDocumentPtr document;
  tvapi::IDrawingContainerPtr container;
};

TEST_F(MacroContents, AMacrosObjectsAreDrawnThroughItAndKeptThroughTheDump) {
  tvapi::IMacroObjectPtr macro = container->GetMacroObjects()->Add(false);
  macro->Update();
  segment(5);
  ASSERT_TRUE(macro->AddObjects({tvapi::ITarvenAPIObjectPtr(segment(0)), tvapi::ITarvenAPIObjectPtr(segment(1))}));
  // The view lists the macro and the loose segment only.
  EXPECT_EQ(container->GetObjects({tvapi::tvAllObj}).size(), 2u);
  EXPECT_EQ(container->GetLineSegments()->GetCount(), 3u);
  ASSERT_TRUE(document->SaveAs(wpath("macro.tvd")));
  ASSERT_TRUE(document->Close(tvapi::tdDoNotSaveChanges));
  tvapi::ITarvenDocumentPtr again = app().GetDocuments()->Open(wpath("macro.tvd"), true, false);
  ASSERT_TRUE(again);
  tvapi::IDrawingContainerPtr read{viewsOf(again)->GetActiveView()};
  const std::vector<tvapi::IDrawingObjectPtr> objects = read->GetObjects({tvapi::tvAllObj});
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->GetDrawingObjectType(), tvapi::tvDrMacro);
}

TEST_F(MacroContents, BreakingAMacroDownCopiesItsObjectsAndAMacroInsideIt) {
  tvapi::IMacroObjectPtr inner = container->GetMacroObjects()->Add(false);
  inner->Update();
  ASSERT_TRUE(inner->AddObjects({tvapi::ITarvenAPIObjectPtr(segment(0))}));
  tvapi::IMacroObjectPtr outer = container->GetMacroObjects()->Add(false);
  outer->Update();
  ASSERT_TRUE(outer->AddObjects({tvapi::ITarvenAPIObjectPtr(inner), tvapi::ITarvenAPIObjectPtr(segment(3))}));
  // An object already in a macro goes into no other.
  EXPECT_EQ(container->GetObjects({tvapi::tvAllObj}).size(), 1u);

  tvapi::IDrawingGroupPtr group =
      tvapi::ITarvenDocument2DPtr(document)->DecomposeObject(tvapi::IAPIObjectPtr(outer), 7, 0.01, 0);
  ASSERT_TRUE(group);
  const std::vector<tvapi::IDrawingObjectPtr> parts = group->GetObjects({tvapi::tvAllObj});
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0]->GetDrawingObjectType(), tvapi::tvDrMacro);
  EXPECT_NE(parts[0].get(), tvapi::IDrawingObjectPtr(inner).get());
  EXPECT_DOUBLE_EQ(tvapi::ILineSegmentPtr(parts[1])->GetX1(), 3);
  // The copied macro holds the inner macro's segment.
  tvapi::IDrawingGroupPtr nested =
      tvapi::ITarvenDocument2DPtr(document)->DecomposeObject(tvapi::IAPIObjectPtr(parts[0]), 7, 0.01, 0);
  ASSERT_TRUE(nested);
  ASSERT_EQ(nested->GetObjects({tvapi::tvAllObj}).size(), 1u);
  EXPECT_TRUE(nested->Clear(true));
  EXPECT_TRUE(group->Clear(true));
  // The originals stay.
  EXPECT_EQ(container->GetLineSegments()->GetCount(), 2u);
  EXPECT_EQ(container->GetMacroObjects()->GetCount(), 2u);
}

TEST_F(MacroContents, ACopiedMacroHoldsCopiesOfItsObjectsAndDeletingAMacroDeletesThem) {
  tvapi::IMacroObjectPtr inner = container->GetMacroObjects()->Add(false);
  inner->Update();
  ASSERT_TRUE(inner->AddObjects({tvapi::ITarvenAPIObjectPtr(segment(0))}));
  tvapi::IMacroObjectPtr outer = container->GetMacroObjects()->Add(false);
  outer->Update();
  ASSERT_TRUE(outer->AddObjects({tvapi::ITarvenAPIObjectPtr(inner), tvapi::ITarvenAPIObjectPtr(segment(3))}));
  tvapi::ITarvenDocument2DPtr drawing{document};
  tvapi::ICopyObjectParamPtr params{document->GetParamObject(tvapi::tvObjectCopyObjectParam)};
  ASSERT_TRUE(params);
  const std::vector<tvapi::IDrawingObjectPtr> copies =
      drawing->CopyObjects({tvapi::ITarvenAPIObjectPtr(outer)}, params);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(container->GetObjects({tvapi::tvAllObj}).size(), 2u);
  EXPECT_EQ(container->GetLineSegments()->GetCount(), 4u);
  EXPECT_EQ(container->GetMacroObjects()->GetCount(), 4u);
  // The copy's objects are its own, the inner macro's copy holds its own
  // segment.
  const std::vector<tvapi::IDrawingObjectPtr> held = tvhost::MacroObjects(tvapi::IAPIObjectPtr(copies[0]));
  ASSERT_EQ(held.size(), 2u);
  EXPECT_NE(held[0].get(), tvapi::IDrawingObjectPtr(inner).get());
  ASSERT_EQ(tvhost::MacroObjects(tvapi::IAPIObjectPtr(held[0])).size(), 1u);
  EXPECT_DOUBLE_EQ(tvapi::ILineSegmentPtr(held[1])->GetX1(), 3);

  // Deleting the original takes its objects, and leaves the copy whole.
  EXPECT_TRUE(drawing->DeleteObjects({tvapi::ITarvenAPIObjectPtr(outer)}));
  EXPECT_EQ(container->GetLineSegments()->GetCount(), 2u);
  EXPECT_EQ(container->GetMacroObjects()->GetCount(), 2u);
  EXPECT_EQ(tvhost::MacroObjects(tvapi::IAPIObjectPtr(copies[0])).size(), 2u);
}

// A copy goes from the base point to the target, turned and scaled about
// the target, in the local system in force (CreateMatrix): its objects and
// their parts are placed so on the sheet.
TEST_F(MacroContents, CopiesArePlacedByTheirParametersInTheLocalSystem) {
  const struct {
    const char* name;
    double base[2], target[2], angle, scale;
    bool local;
    double matrix[5];  // x, y, angle, scale x, scale y
    // Where the segment (0,0)-(1,0) goes, what the text's angle (0 at
    // first) and height (3.5) become.
    double x1, y1, x2, y2, textAngle, height;
  } cases[] = {
      {"moved", {0, 0}, {10, 5}, 0, 1, false, {}, 10, 5, 11, 5, 0, 3.5},
      {"turned and scaled about the target", {2, 0}, {10, 0}, 90, 2, false, {}, 10, -4, 10, -2, 90, 7},
      {"turned half round by a scale of -1", {0, 0}, {10, 0}, 0, -1, false, {}, 10, 0, 9, 0, 180, 3.5},
      {"moved in a turned system", {0, 0}, {10, 0}, 0, 1, true, {5, 5, 90, 1, 1}, 0, 10, 1, 10, 0, 3.5},
      {"turned in a mirrored system", {0, 0}, {0, 0}, 90, 1, true, {0, 0, 0, -1, 1}, 0, 0, 0, -1, -90, 3.5},
      {"moved in a scaled system", {0, 0}, {10, 0}, 0, 1, true, {0, 0, 0, 2, 2}, 20, 0, 21, 0, 0, 3.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tvapi::IMacroObjectPtr macro = container->GetMacroObjects()->Add(false);
    macro->Update();
    tvapi::ILineSegmentPtr line = segment(0);
    tvapi::IArcPtr arc = container->GetArcs()->Add();
    arc->SetXc(1);
    arc->SetRadius(1);
    arc->SetAngle1(0);
    arc->SetAngle2(90);
    arc->Update();
    tvapi::IDrawingTextPtr text = container->GetDrawingTexts()->Add();
    text->SetX(1);
    text->Update();
    tvapi::ITextLinePtr textLine = tvapi::ITextPtr(text)->AddLine(tvapi::tvTLNormalText);
    tvapi::ITextFontPtr item{textLine->AddItem()};
    item->SetHeight(2.5);
    tvapi::IColouringPtr colouring = container->GetColourings()->Add();
    ASSERT_TRUE(tvapi::IBoundariesObjectPtr(colouring)->SetBoundaries({tvapi::IDrawingObjectPtr(line)}, false));
    ASSERT_TRUE(macro->AddObjects({tvapi::ITarvenAPIObjectPtr(line), tvapi::ITarvenAPIObjectPtr(arc),
                                   tvapi::ITarvenAPIObjectPtr(text), tvapi::ITarvenAPIObjectPtr(colouring)}));
    tvapi::ITarvenDocument2DPtr drawing{document};
    tvapi::ICopyObjectParamPtr params{document->GetParamObject(tvapi::tvObjectCopyObjectParam)};
    params->SetBasePoint(c.base[0], c.base[1]);
    params->SetTargetPoint(c.target[0], c.target[1]);
    params->SetAngle(c.angle);
    params->SetScale(c.scale);
    if (c.local) {
      ASSERT_TRUE(drawing->CreateMatrix(c.matrix[0], c.matrix[1], c.matrix[2], c.matrix[3], c.matrix[4]));
    }
    const std::vector<tvapi::IDrawingObjectPtr> copies = drawing->CopyObjects({tvapi::ITarvenAPIObjectPtr(macro)}, params);
    if (c.local) {
      EXPECT_TRUE(drawing->DeleteMatrix());
    }
    ASSERT_EQ(copies.size(), 1u);
    const std::vector<tvapi::IDrawingObjectPtr> held = tvhost::MacroObjects(tvapi::IAPIObjectPtr(copies[0]));
    ASSERT_EQ(held.size(), 4u);
    tvapi::ILineSegmentPtr copiedLine{held[0]};
    EXPECT_NEAR(copiedLine->GetX1(), c.x1, 1e-9);
    EXPECT_NEAR(copiedLine->GetY1(), c.y1, 1e-9);
    EXPECT_NEAR(copiedLine->GetX2(), c.x2, 1e-9);
    EXPECT_NEAR(copiedLine->GetY2(), c.y2, 1e-9);
    // The arc's centre goes where the segment's end goes, its radius scaled;
    // mirrored, it runs the other way from the same ends.
    tvapi::IArcPtr copiedArc{held[1]};
    EXPECT_NEAR(copiedArc->GetXc(), c.x2, 1e-9);
    EXPECT_NEAR(copiedArc->GetYc(), c.y2, 1e-9);
    EXPECT_NEAR(copiedArc->GetRadius(), std::fabs(c.scale), 1e-9);
    EXPECT_FALSE(copiedArc->GetDirection());
    EXPECT_NEAR(std::remainder(copiedArc->GetAngle1() - c.textAngle, 360), 0, 1e-9);
    tvapi::IDrawingTextPtr copiedText{held[2]};
    EXPECT_NEAR(copiedText->GetX(), c.x2, 1e-9);
    EXPECT_NEAR(copiedText->GetY(), c.y2, 1e-9);
    EXPECT_NEAR(std::remainder(copiedText->GetAngle() - c.textAngle, 360), 0, 1e-9);
    EXPECT_NEAR(copiedText->GetHeight(), c.height, 1e-9);
    tvapi::ITextFontPtr copiedItem{tvapi::ITextPtr(copiedText)->GetLine(0)->GetItem(0)};
    EXPECT_NEAR(copiedItem->GetHeight(), 2.5 * std::fabs(c.scale), 1e-9);
    // The copied colouring's boundary, its own, lies where the copied
    // segment does.
    const std::vector<tvapi::IDrawingObjectPtr> bounds = tvapi::IBoundariesObjectPtr(held[3])->GetBoundaries();
    ASSERT_EQ(bounds.size(), 1u);
    LtDescriptor* kept = LtDescrUtils::GetObjectDescriptor(GetTransferService()->GetReference(bounds[0]), nullptr);
    const auto* contour = kept ? dynamic_cast<const MdGeoContour*>(kept->GetMdViewObj()) : nullptr;
    ASSERT_TRUE(contour && contour->GetContour());
    EXPECT_LT(contour->GetContour()->StartPoint().DistanceTo(GkCartPoint(c.x1, c.y1)), 1e-9);
    EXPECT_LT(contour->GetContour()->EndPoint().DistanceTo(GkCartPoint(c.x2, c.y2)), 1e-9);
    // The original stays where it was.
    EXPECT_NEAR(line->GetX2(), 1, 1e-9);
    EXPECT_NEAR(text->GetX(), 1, 1e-9);
  }
}

}  // namespace
