// The 2D model's mark factory: one kind per number, each with a 2D geometry part.
#include "Model/2D/Model2D.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace reviewer;

TEST(Model2DTest, FactoryMakesTheFourKindsWithA2DGeometryPart) {
  const iden_obj kinds[] = {i_Circle, i_Elipce, i_Rect, i_RectCircle};
  for (iden_obj kind : kinds) {
    const std::unique_ptr<IObject> mark(CreateObject2D(kind, 41));
    ASSERT_NE(mark, nullptr) << kind;
    EXPECT_EQ(mark->GetType(), unsigned(kind));
    EXPECT_EQ(mark->GetId(), 41u);
    EXPECT_NE(mark->GetI(kind), nullptr);
    EXPECT_EQ(mark->GetRegim(), uint32_t(fl_free));
    EXPECT_EQ(mark->GetCurveOne(), nullptr);
    ASSERT_NE(mark->GetParams(), nullptr);
    EXPECT_NE(mark->GetParams()->GetI(i_Params2D), nullptr);
  }
  for (unsigned other : {0u, 1u, 2u, 3u, 7u, 9u, 10u, 16u})
    EXPECT_EQ(CreateObject2D(other, 1), nullptr) << other;
}

}  // namespace

// A new mark is bound to the view under it: the view of a document object
// within the search radius, else the first view whose extents hold it.
#include "support/ReviewHost.h"

#include "Objects/2D/Object2D.h"

#include <gmk/Math.h>

namespace {

using namespace reviewer;
using reviewertest::ReviewHostTest;

class Model2DBindingTest : public ReviewHostTest {
 protected:
  void SetUp() override {
    ReviewHostTest::SetUp();
    doc_ = newDocument();
    tvhost::ViewWindow& window = tvhost::OpenViewWindow(doc_);
    GkMatrix first, second;
    first.Move(100, 0);
    second.Move(150, 0);
    window.sheet.AddVisualView(1, first, GkRect(0, 0, 50, 50));   // sheet 100..150
    window.sheet.AddVisualView(2, second, GkRect(0, 0, 50, 50));  // sheet 150..200
    model_ = newModel(doc_);
  }
  void TearDown() override {
    model_.reset();
    doc_.reset();
    ReviewHostTest::TearDown();
  }
  // The view a circle placed at the sheet point is bound to.
  int viewOf(double x, double y) {
    std::unique_ptr<IObject> mark(model_->CreateObject(i_Circle, 1));
    QueryI<If_PlaceObject>(*mark)->SetPlacement(GkPlacement(GkCartPoint(x, y), 0));
    model_->InitAdmission(mark.get(), x, y, 0);
    return static_cast<IndividualClass2D*>(mark->GetParams())->GetViewId();
  }

  tvapi::ITarvenDocumentPtr doc_;
  std::unique_ptr<Model> model_;
};

TEST_F(Model2DBindingTest, AMarkIsBoundToTheViewThatHoldsIt) {
  EXPECT_EQ(viewOf(120, 10), 1);
  EXPECT_EQ(viewOf(190, 10), 2);
  EXPECT_EQ(viewOf(150, 10), 1);  // on both borders: the first view
  EXPECT_EQ(viewOf(100 - Math::LengthEps / 2, 10), 1);
  EXPECT_EQ(viewOf(50, 10), 0);  // in none: as made
  EXPECT_EQ(events("find-nearest").back(), "find-nearest x=50 y=10 radius=35 options=0x30");
}

TEST_F(Model2DBindingTest, ADocumentObjectNearbyDecidesTheView) {
  tvhost::OpenViewWindow(doc_).sheet.AddObject(2, GkCartPoint(140, 10));
  EXPECT_EQ(viewOf(120, 10), 2);  // 20 from the object, within 35
  EXPECT_EQ(viewOf(101, 10), 1);  // 39 from it
}

TEST_F(Model2DBindingTest, OnlyTheExactTwoDimensionalEditorGetsAModel) {
  const tvapi::ITarvenDocumentPtr partsList = newDocument(false, tvapi::tvDocumentPartsList);
  EXPECT_EQ(CreateModel2D(tvapi::ITarvenDocument2DPtr(partsList)), nullptr);
  EXPECT_EQ(CreateModel2D(nullptr), nullptr);
  const tvapi::ITarvenDocumentPtr drawing = newDocument(false, tvapi::tvDocumentDrawing);
  EXPECT_NE(newModel(drawing), nullptr);
}

TEST_F(Model2DBindingTest, InvalidateRedrawsTheWholeWindowAtOnce) {
  events();
  model_->Invalidate();
  EXPECT_EQ(events(), (std::vector<std::string>{"redraw-window flags=0x105 rect=all"}));
}

}  // namespace
