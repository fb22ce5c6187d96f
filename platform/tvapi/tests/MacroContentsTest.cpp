// The objects of a macro: drawn through it, kept through the dump, and
// copied when the macro is broken down.
#include "support/HostFixture.h"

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

}  // namespace
