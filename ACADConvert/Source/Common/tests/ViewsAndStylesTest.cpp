#include "support/BridgeFixture.h"

namespace {

using bridgetest::BridgeTest;
using bridgetest::Events;
using namespace tvapi;

class ViewsAndStylesTest : public BridgeTest {};

TEST_F(ViewsAndStylesTest, EmptyDocumentStackMeansSkip) {
  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  IDrawingContainerPtr view{
      ITarvenDocument2DPtr(drawing)->GetViewsAndLayersManager()->GetViews()->GetActiveView()};
  IPointPtr point = view->GetPoints()->Add();
  point->SetX(1);
  point->SetY(2);
  point->Update();
  events();
  EXPECT_FALSE(LibFunc::GeViews());
  EXPECT_FALSE(LibFunc::GeActiveView());
  EXPECT_FALSE(LibFunc::GeView(0));
  EXPECT_FALSE(LibFunc::GeLayers());
  EXPECT_FALSE(LibFunc::GeLayer(0));
  EXPECT_FALSE(LibFunc::AddLayer(3));
  EXPECT_FALSE(LibFunc::GetDrawningObjs());
  ILayerPtr layer;
  LibFunc::RemoveLayer(layer);
  LibFunc::DeleteObj(IAPIObjectPtr(point));
  std::vector<ITarvenAPIObjectPtr> list{ITarvenAPIObjectPtr(point)};
  LibFunc::DeleteObjs(list);
  EXPECT_TRUE(point->IsValid());
  double x1 = 7, y1 = 7, x2 = 7, y2 = 7;
  LibFunc::GetObjGabarit(IAPIObjectPtr(point), x1, y1, x2, y2);
  EXPECT_EQ(x1 + y1 + x2 + y2, 28);
  // A document is measured whole; other objects give 0 x 0.
  double width = -1, height = -1;
  LibFunc::GetObjGabaritRect(IAPIObjectPtr(point), width, height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  EXPECT_FALSE(LibFunc::GetUserCurveStyle(1));
  EXPECT_FALSE(LibFunc::AddUserCurveStyle());
  EXPECT_FALSE(LibFunc::AddUserHatchStyle());
  EXPECT_FALSE(LibFunc::AddUserTextStyle());
  EXPECT_EQ(LibFunc::AddUserTextStyle(nullptr, L"x"), -1);
  EXPECT_TRUE(LibFunc::GetAppCurveStyle(1));
  EXPECT_TRUE(LibFunc::GetCurveStyle(1));
  EXPECT_TRUE(LibFunc::GetAppHatchStyle(2));
  EXPECT_EQ(events(), Events{});
}

TEST_F(ViewsAndStylesTest, ViewsLayersAndObjectsOfTheCurrentDocument) {
  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  disp().Init();
  ASSERT_TRUE(LibFunc::GeActiveView());
  EXPECT_EQ(LibFunc::GeView(0), LibFunc::GeActiveView());
  EXPECT_FALSE(LibFunc::GeView(5));
  ILayerPtr added = LibFunc::AddLayer(7);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->GetNumber(), 7);
  EXPECT_EQ(LibFunc::GeLayer(7), added);
  // A number the collection refuses still gives the new layer.
  ILayerPtr refused = LibFunc::AddLayer(7);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->GetNumber(), 8);
  LibFunc::RemoveLayer(refused);
  EXPECT_FALSE(LibFunc::GeLayer(8));

  ILineSegmentPtr line = LibFunc::GetDrawningObjs()->GetLineSegments()->Add();
  line->SetX1(1);
  line->SetY1(2);
  line->SetX2(4);
  line->SetY2(7);
  line->Update();
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  LibFunc::GetObjGabarit(IAPIObjectPtr(line), x1, y1, x2, y2);
  EXPECT_EQ((std::vector<double>{x1, y1, x2, y2}), (std::vector<double>{1, 2, 4, 7}));
  double width = 0, height = 0;
  LibFunc::GetObjGabaritRect(IAPIObjectPtr(line), width, height);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 5);
  // The object that is a document is measured as a whole.
  ITarvenDocumentPtr other = newDocument(tvDocumentFragment, false);
  disp().AddCurDoc(other);
  ILineSegmentPtr far = LibFunc::GetDrawningObjs()->GetLineSegments()->Add();
  far->SetX2(10);
  far->SetY2(20);
  far->Update();
  disp().ResetCurDoc();
  LibFunc::GetObjGabaritRect(IAPIObjectPtr(other), width, height);
  EXPECT_EQ(width, 10);
  EXPECT_EQ(height, 20);

  events();
  LibFunc::DeleteObj(IAPIObjectPtr());
  LibFunc::DeleteObj(IAPIObjectPtr(line));
  EXPECT_FALSE(line->IsValid());
  EXPECT_EQ(events(), (Events{"delete-objects doc=1 listed=1 deleted=0",
                              "delete-objects doc=1 listed=1 deleted=1"}));
}

TEST_F(ViewsAndStylesTest, DecomposeUsesTheActiveDocumentAndHandsOnItsArguments) {
  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  ITarvenDocumentPtr partsList = newDocument(tvDocumentPartsList, false);
  tvhost::AddPartsListRow(partsList, {L"1", L"D-1", L"Shaft", L"2"});
  events();
  // The parts list's one sheet, drawn into the active drawing.
  IDrawingGroupPtr group = LibFunc::DecomposePartsListObj(IAPIObjectPtr(partsList), 5, 2.5, 1);
  ASSERT_TRUE(group);
  EXPECT_EQ(events(), (Events{"group-open doc=1 name=\"\" temporary=1", "group-close doc=1 name=\"\" temporary=1"}));
  bool shaft = false;
  for (const IDrawingObjectPtr& object : group->GetObjects({tvAllObj}))
    if (ITextPtr text{object}; text && text->GetLinesCount() == 1 && text->GetLine(0)->GetItemCount() == 1)
      shaft = shaft || text->GetLine(0)->GetItem(0)->GetChars() == L"Shaft";
  EXPECT_TRUE(shaft);
  EXPECT_FALSE(LibFunc::DecomposePartsListObj(IAPIObjectPtr(partsList), 5, 2.5, 2));
  partsList->Activate();
  events();
  EXPECT_FALSE(LibFunc::DecomposePartsListObj(IAPIObjectPtr(partsList), 5, 2.5, 1));
  EXPECT_EQ(events(), Events{});
}

TEST_F(ViewsAndStylesTest, LookupsPreferApplicationStyles) {
  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  disp().Init();
  ICurveStylePtr user = LibFunc::AddUserCurveStyle();
  ASSERT_TRUE(user);
  user->SetName(L"mine");
  ASSERT_TRUE(user->Update());
  const int32_t number = user->GetNumber();
  EXPECT_EQ(LibFunc::GetCurveStyle(number), user);
  EXPECT_EQ(LibFunc::GetUserCurveStyle(number), user);
  EXPECT_FALSE(LibFunc::GetAppCurveStyle(number));
  // Number 1 is the application's "Basic" and the document's "Normal" text style.
  EXPECT_EQ(LibFunc::GetCurveStyle(1)->GetName(), L"Basic");
  EXPECT_FALSE(LibFunc::GetUserCurveStyle(1));
  EXPECT_EQ(LibFunc::GetTextStyle(1)->GetName(), L"Normal");
  EXPECT_FALSE(LibFunc::GetAppTextStyleByApiId(1));
  IHatchStylePtr hatch = LibFunc::AddUserHatchStyle();
  ASSERT_TRUE(hatch);
  hatch->Update();
  EXPECT_EQ(LibFunc::GetHatchStyle(hatch->GetNumber()), hatch);
  EXPECT_EQ(LibFunc::GetHatchStyle(2)->GetName(), L"Non-metal");
  EXPECT_FALSE(LibFunc::GetHatchStyle(0x3FFF));
}

TEST_F(ViewsAndStylesTest, TextStyleFromAFontCopiesAllButTheColour) {
  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  disp().Init();
  ITextStylePtr source = LibFunc::AddUserTextStyle();
  ITextFontPtr font = source->GetFont();
  font->SetHeight(7.5);
  font->SetWidthFactor(0.8);
  font->SetBold(true);
  font->SetItalic(true);
  font->SetUnderline(true);
  font->SetName(L"Arial");
  font->SetColor(0x0000FF);
  const int32_t number = LibFunc::AddUserTextStyle(font, L"Copied");
  ASSERT_NE(number, -1);
  ITextStylePtr made = LibFunc::GetUserTextStyleByApiId(number);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetName(), L"Copied");
  ITextFontPtr copy = made->GetFont();
  EXPECT_EQ(copy->GetHeight(), 7.5);
  EXPECT_EQ(copy->GetWidthFactor(), 0.8);
  EXPECT_TRUE(copy->GetBold());
  EXPECT_TRUE(copy->GetItalic());
  EXPECT_TRUE(copy->GetUnderline());
  EXPECT_EQ(copy->GetName(), L"Arial");
  EXPECT_NE(copy->GetColor(), 0x0000FFu);
}

}  // namespace
