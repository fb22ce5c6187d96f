// What the export reads of view pointers, associative tables, break areas
// and curve styles with pictures.
#include "support/HostFixture.h"

#include <tarven/Core2D.h>
#include <tarven/MdUserSheetView.h>
#include <tarven/MdViewPointer.h>
#include <tvhost/BreakAreas.h>

#include <gmk/GkPolyCurve.h>
#include <gmk/GkTrimmedCurve.h>

namespace {

using tvtest::HostTest;

// Gives each test a new drawing, its active view and that view's drawing container. The helpers
// add their objects to this container, so they work on the first document even if a test opens
// another.
class ViewPointersAndBreaks : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    document = newDocument(tvapi::tvDocumentDrawing);
    view = viewsOf(document)->GetActiveView();
    container = tvapi::IDrawingContainerPtr(view);
  }
  // Makes a drawing text at (x, y) with one line per string, each line a single item of height 2.
  // Each item is updated before the text that holds it.
  tvapi::IDrawingTextPtr text(double x, double y, const std::vector<std::wstring>& lines) {
    tvapi::IDrawingTextPtr made = container->GetDrawingTexts()->Add();
    made->SetX(x);
    made->SetY(y);
    for (const std::wstring& chars : lines) {
      tvapi::ITextItemPtr item = tvapi::ITextPtr(made)->AddLine(tvapi::tvTLNormalText)->AddItem();
      item->SetChars(chars);
      tvapi::ITextFontPtr(item)->SetHeight(2);
      item->Update();
    }
    made->Update();
    return made;
  }
  // Groups the members into a new macro, which is updated before it takes them. An empty list must
  // succeed too, as one test uses it for a plain macro.
  tvapi::IMacroObjectPtr macro(const std::vector<tvapi::ITarvenAPIObjectPtr>& members) {
    tvapi::IMacroObjectPtr made = container->GetMacroObjects()->Add(false);
    made->Update();
    EXPECT_TRUE(made->AddObjects(members));
    return made;
  }
  // Goes from the API object to its reference, from there to the descriptor, and so to the view
  // object beneath. Null when the reference has no descriptor.
  MdViewObj* viewObjectOf(const tvapi::IAPIObjectPtr& object) {
    LtDescriptor* descriptor =
        LtDescrUtils::GetObjectDescriptor(GetTransferService()->GetReference(object), nullptr);
    return descriptor ? descriptor->GetMdViewObj() : nullptr;
  }

  tvapi::ITarvenDocumentPtr document;
  tvapi::IViewPtr view;
  tvapi::IDrawingContainerPtr container;
};

TEST_F(ViewPointersAndBreaks, AViewPointerHasItsDesignationAndTheLinkedOnesButNoLinkBeyond) {
  const tvapi::IDrawingTextPtr farText = text(50, 60, {L"B"});
  const tvapi::IMacroObjectPtr far = macro({tvapi::ITarvenAPIObjectPtr(farText)});
  const tvapi::IDrawingTextPtr nearText = text(10, 20, {L"A"});
  const tvapi::IMacroObjectPtr near = macro({tvapi::ITarvenAPIObjectPtr(nearText)});
  // Each macro names the other as its linked pointer, which makes a ring; both must exist before
  // either link can be set.
  tvhost::SetViewPointerParts(near, nearText, far);
  tvhost::SetViewPointerParts(far, farText, near);
  EXPECT_EQ(tvapi::IDrawingObjectPtr(near)->GetDrawingObjectType(), tvapi::tvDrWPointer);
  const auto* pointer = dynamic_cast<MdViewPointer*>(viewObjectOf(tvapi::IAPIObjectPtr(near)));
  ASSERT_TRUE(pointer);
  ASSERT_TRUE(pointer->GetDesignationText());
  // The two texts differ in both coordinates, so x = 10 proves this is the near one, and y = 60
  // below proves the linked one is far's.
  EXPECT_EQ(pointer->GetDesignationText()->GetOrigin().x, 10);
  const MdViewPointer* linked = pointer->GetLinkedPointer();
  ASSERT_TRUE(linked);
  ASSERT_TRUE(linked->GetDesignationText());
  EXPECT_EQ(linked->GetDesignationText()->GetOrigin().y, 60);
  // Two pointers linked to each other are not followed round.
  EXPECT_EQ(linked->GetLinkedPointer(), nullptr);
  // A plain macro is none.
  EXPECT_FALSE(dynamic_cast<MdViewPointer*>(viewObjectOf(tvapi::IAPIObjectPtr(macro({})))));
}

TEST_F(ViewPointersAndBreaks, ATableBreaksDownAsAMacroItsTextsWithTheirLines) {
  const tvapi::IMacroObjectPtr table = macro({tvapi::ITarvenAPIObjectPtr(text(0, 0, {L"one", L"two"}))});
  tvhost::SetMacroKind(table, tvapi::tvEmbodimentsTable);
  EXPECT_EQ(tvapi::IDrawingObjectPtr(table)->GetDrawingObjectType(), tvapi::tvEmbodimentsTable);
  tvapi::IDrawingGroupPtr parts = tvapi::ITarvenDocument2DPtr(document)->DecomposeObject(
      tvapi::IAPIObjectPtr(table), 5, 0.01, 0);
  ASSERT_TRUE(parts);
  const std::vector<tvapi::IDrawingObjectPtr> objects = parts->GetObjects({tvapi::tvAllObj});
  // Two lines in one text stay one object with two lines; they are not split into two texts.
  ASSERT_EQ(objects.size(), 1u);
  tvapi::ITextPtr copy{objects[0]};
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->GetLinesCount(), 2u);
  EXPECT_EQ(copy->GetLine(1)->GetItem(0)->GetChars(), L"two");
  parts->Clear(true);
}

TEST_F(ViewPointersAndBreaks, BreakAreasAreTheViewsBoundariesWithTheirVisiblePieces) {
  // Two areas. The first has one boundary, the polyline (0,0), (0,10), (5,10), with the visible
  // parameter ranges 0 to 1.5 and 1.75 to 1.75; the second has no boundary and must still be
  // counted.
  tvhost::SetBreakAreas(view, {{{{0, 0, 0, 10, 5, 10}, {{0, 1.5}, {1.75, 1.75}}}}, {}});
  auto* editor = CECore::CurrentViewEditor(nullptr, true);
  ASSERT_TRUE(editor);
  auto* sheetView = dynamic_cast<MdUserSheetView*>(editor->GetDocView());
  ASSERT_TRUE(sheetView);
  const std::vector<DrawLimits>& areas = sheetView->GetBreakAreas();
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_TRUE(areas[1].empty());
  ASSERT_EQ(areas[0].size(), 1u);
  const auto& pieces = areas[0][0]->GetVisibleCurves();
  ASSERT_EQ(pieces.size(), 2u);
  const auto* trimmed = dynamic_cast<const GkTrimmedCurve*>(pieces[0].get());
  ASSERT_TRUE(trimmed);
  EXPECT_TRUE(dynamic_cast<const GkPolyline*>(trimmed->GetBasis()));
  // The polyline's parameter grows by 1 per segment. 1.5 is thus halfway along the second segment,
  // from (0,10) to (5,10), where x is 2.5.
  EXPECT_NEAR(trimmed->PointOn(trimmed->GetTMax()).x, 2.5, 1e-12);
  // The range from 1.75 to 1.75 has no length, yet it is kept as a piece of its own, so readers
  // must expect degenerate curves.
  EXPECT_TRUE(pieces[1]->IsDegenerate(1e-9));
  // Kept with the document.
  ASSERT_TRUE(document->SaveAs(wpath("breaks.cdw")));
  ASSERT_TRUE(document->Close(tvapi::tdDoNotSaveChanges));
  document = app().GetDocuments()->Open(wpath("breaks.cdw"), true, false);
  ASSERT_TRUE(document);
  // The editor and the sheet view are fetched anew, since the earlier pointers came from the
  // document just closed.
  editor = CECore::CurrentViewEditor(nullptr, true);
  ASSERT_TRUE(editor);
  sheetView = dynamic_cast<MdUserSheetView*>(editor->GetDocView());
  ASSERT_TRUE(sheetView);
  ASSERT_EQ(sheetView->GetBreakAreas().size(), 2u);
  EXPECT_EQ(sheetView->GetBreakAreas()[0][0]->GetVisibleCurves().size(), 2u);
  // The view held by the fixture is also that of the closed document and must be replaced before
  // it is used again.
  view = viewsOf(document)->GetActiveView();
  tvhost::SetBreakAreas(view, {});
  // The sheet view was fetched before the areas were cleared, so it must show the change without
  // being asked for again.
  EXPECT_TRUE(sheetView->GetBreakAreas().empty());
}

TEST_F(ViewPointersAndBreaks, ACurveStyleMarksItsPictureElements) {
  tvapi::ICurveStylePtr style{tvapi::IStylesManagerPtr(document)->GetCurveStyles()->Add()};
  // Four values make elements 0 to 3, which bound the picture indexes below.
  style->SetStrokes({5, 2, 0, 2});
  style->SetElementPicture(2, 1);
  style->SetElementPicture(3, 2);
  // Element 9 does not exist. Setting its picture must neither spoil the update nor add an
  // element, and asking about it later answers false, as does a negative index.
  style->SetElementPicture(9, 2);
  ASSERT_TRUE(style->Update());
  EXPECT_EQ(style->GetElementCount(), 4);
  EXPECT_FALSE(style->IsFragmentElement(0));
  EXPECT_TRUE(style->IsFragmentElement(2));
  EXPECT_TRUE(style->IsSymbolElement(3));
  EXPECT_FALSE(style->IsSymbolElement(9));
  EXPECT_FALSE(style->IsSymbolElement(-1));
}

// The second line lies the text's own line step below the first, or one
// and a half of its tallest run for a text without one, as the print lays
// it out.
TEST_F(ViewPointersAndBreaks, ATextsLocalExtentCoversItsLinesAtItsLineStep) {
  // A step of 0 means the text has none of its own: the tallest run is 4 high, so the second
  // baseline lies 1.5 * 4 = 6 below the first. Any other step is used as it stands, even the third
  // one of about 4.17, which is less than 6.
  const struct {
    double lineStep;
    double secondBaseline;
  } cases[] = {{0, -1.5 * 4}, {5, -5}, {2.5 * 5 / 3, -2.5 * 5 / 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lineStep);
    TeText chars;
    chars.lines = {{{L"AB", 2, 1, L"", false}}, {{L"ABCD", 4, 1, L"", false}}};
    TaText text(chars);
    text.SetLineStep(c.lineStep);
    GkRect box;
    text.GetLocalGabarit(box);
    EXPECT_DOUBLE_EQ(box.left, 0);
    // The widest line sets the width: four characters of height 4 at 0.6 of the height each give
    // 9.6, against 2.4 for "AB".
    EXPECT_DOUBLE_EQ(box.right, 0.6 * 4 * 4);
    // The first baseline lies at 0, so the top is the height of the first line, 2, and not that of
    // the tallest run. The bottom is the second baseline itself, with nothing added below it.
    EXPECT_DOUBLE_EQ(box.top, 2);
    EXPECT_DOUBLE_EQ(box.bottom, c.secondBaseline);
  }
  GkRect box;
  // A text without lines must leave the box empty, not a point at the origin.
  TaText(TeText()).GetLocalGabarit(box);
  EXPECT_TRUE(box.IsEmpty());
}

}  // namespace
