// The mark processes: three clicks place, size and label a mark; a creation
// goes on with the next id, an edit writes its copy back.
#include "support/ReviewHost.h"

namespace {

using namespace reviewer;
using reviewertest::ReviewHostTest;

// Drives a model owned by the fixture directly, with no panel events in between. The model is made
// over doc_ and is therefore released before it.
class ProcessTest : public ReviewHostTest {
 protected:
  void SetUp() override {
    ReviewHostTest::SetUp();
    doc_ = newDocument();
    model_ = newModel(doc_);
  }
  void TearDown() override {
    model_.reset();
    doc_.reset();
    ReviewHostTest::TearDown();
  }
  tvapi::ITarvenDocumentPtr doc_;
  std::unique_ptr<Model> model_;
};

// One kind of mark with the sizes expected from the same three clicks. A circle has no second
// size, so its b is 0.
struct SizeCase {
  int type;
  iden_obj kind;
  double a;  // radius, first semi-axis or length
  double b;  // second semi-axis or height
};

// The first click is the centre and the second lies 3 across and 2 down from it. That gives a
// radius of sqrt(9 + 4), semi-axes of 3 and 2, or sides of 6 and 4, twice the distances. The sign
// of -2 plays no part.
TEST_F(ProcessTest, TheSecondClickSizesEachKind) {
  const SizeCase cases[] = {
      {pt_circle, i_Circle, std::sqrt(13.0), 0},
      {pt_rect, i_Rect, 6, 4},
      {pt_rectCircle, i_RectCircle, 6, 4},
      {pt_elipce, i_Elipce, 3, 2},
  };
  for (const SizeCase& c : cases) {
    Model& model = *model_;
    ASSERT_TRUE(model.SetProcess(c.type, nullptr)) << c.type;
    clicks(model, {{0, 0}, {3, -2}, {20, 20}});
    // The marks of earlier passes stay in the model, so the newest is the last one.
    IObject* mark = model.GetObject(model.Count() - 1);
    ASSERT_EQ(mark->GetType(), unsigned(c.kind)) << c.type;
    // QueryI gives null for an interface the mark lacks, so only the matching branch replaces the
    // zeros.
    double a = 0, b = 0;
    if (auto* circle = QueryI<If_CircleObject>(*mark))
      a = circle->GetRadius();
    if (auto* ellipse = QueryI<If_ElipceObject>(*mark))
      a = ellipse->GetRadius1(), b = ellipse->GetRadius2();
    if (auto* rect = QueryI<If_RectObject>(*mark))
      a = rect->GetL(), b = rect->GetH();
    if (auto* rect = QueryI<If_RectCircleObject>(*mark))
      a = rect->GetL(), b = rect->GetH();
    EXPECT_DOUBLE_EQ(a, c.a) << c.type;
    EXPECT_DOUBLE_EQ(b, c.b) << c.type;
    // A creation starts over after each mark, so it has to be stopped before the next kind.
    model.SetProcess(pt_stop, nullptr);
  }
}

TEST_F(ProcessTest, ACircleByThreeClicksIsAddedAndTheNextOneStarts) {
  // Holds the time still, which makes the date in the row predictable.
  reviewertest::FixedClock clock;
  model_->SetProcess(pt_circle, nullptr);
  clicks(*model_, {{0, 0}, {3, 4}, {10, 10}});
  ASSERT_EQ(model_->Count(), 1u);
  IObject* circle = model_->GetObject(0);
  EXPECT_EQ(circle->GetId(), 1u);
  EXPECT_DOUBLE_EQ(QueryI<If_CircleObject>(*circle)->GetRadius(), 5);
  ASSERT_NE(circle->GetEndLine(), nullptr);
  EXPECT_EQ(*circle->GetEndLine(), GkCartPoint(10, 10));
  EXPECT_EQ(circle->GetRowValues(0)[ctAddDate].value.GetString(), L"05.03.2024 14:07");
  EXPECT_TRUE(model_->IsChanged());
  EXPECT_EQ(model_->RunProcessType(), pt_circle);
  // One mark is stored, yet id 2 is already taken by the mark being placed. The next three clicks
  // add it under that id.
  EXPECT_EQ(model_->LastId(), 2u);  // the working mark's
  // The working mark follows the cursor again.
  model_->MouseEvent(0, 0, 50, 60, 3);
  model_->Draw();
  clicks(*model_, {{50, 60}, {52, 60}, {60, 60}});
  EXPECT_EQ(model_->GetObject(1)->GetId(), 2u);
}

// Had any of the three refused events counted as a click, the two clicks after them would have
// completed a mark. Only the last event does.
TEST_F(ProcessTest, OtherButtonsAndEventsDoNotAdvance) {
  model_->SetProcess(pt_circle, nullptr);
  EXPECT_FALSE(model_->MouseEvent(2, 0, 5, 5, 0));
  EXPECT_FALSE(model_->MouseEvent(1, 0, 5, 5, 1));
  EXPECT_FALSE(model_->MouseEvent(1, 0, 5, 5, 2));
  clicks(*model_, {{0, 0}, {3, 4}});
  EXPECT_EQ(model_->Count(), 0u);
  model_->MouseEvent(1, 0, 10, 10, 0);
  EXPECT_EQ(model_->Count(), 1u);
}

TEST_F(ProcessTest, AnEditWritesItsCopyBackAndEnds) {
  addCircle(*model_, 0, 0, 9);
  IObject* mark = model_->GetObject(0);
  ASSERT_TRUE(model_->RunProcess(mark));
  // The edit works on a copy. The clicks then change the existing mark in place, so the pointer
  // and the id stay good and the count stays 1.
  EXPECT_EQ(mark->GetRegim(), uint32_t(fl_edit));
  clicks(*model_, {{30, 30}, {34, 33}, {40, 40}});
  EXPECT_EQ(model_->RunProcessType(), -1);
  EXPECT_EQ(model_->Count(), 1u);
  EXPECT_EQ(QueryI<If_PlaceObject>(*mark)->GetPlacement().GetOrigin(), GkCartPoint(30, 30));
  EXPECT_DOUBLE_EQ(QueryI<If_CircleObject>(*mark)->GetRadius(), 5);
  // Selected when written back, and again when the model ends the edit: off.
  EXPECT_EQ(mark->GetRegim(), uint32_t(fl_free));
  EXPECT_EQ(mark->GetId(), 1u);
}

// Uses the processes without handing them to the model. A value is taken only in the step it
// belongs to: a diameter of 8 sets the radius to 4 and moves on to cl_3, where the same id is
// refused.
TEST_F(ProcessTest, ChangeValueSetsTheCircleByItsDiameter) {
  CircleProcess process(*model_, nullptr);
  EXPECT_FALSE(process.ChangeValue(4, 1008));  // no working mark yet
  process.Run();
  EXPECT_TRUE(process.ChangeValue(0, 1010));
  process.Click(0, 0, 0);
  EXPECT_TRUE(process.ChangeValue(8, 1008));
  EXPECT_DOUBLE_EQ(QueryI<If_CircleObject>(*process.GetObject())->GetRadius(), 4);
  EXPECT_EQ(process.Regim(), cl_3);
  EXPECT_FALSE(process.ChangeValue(8, 1));
  RectProcess rect(*model_, nullptr);
  EXPECT_TRUE(rect.ChangeValue(0, 1010));
  EXPECT_FALSE(rect.ChangeValue(0, 1008));
  process.Stop();
  rect.Run();
  rect.Stop();
  // Stopping both processes gives back the ids their working marks had taken.
  EXPECT_EQ(model_->LastId(), 0u);
}

// RunProcess answers null for a type without a process, so its callers have to expect that.
TEST_F(ProcessTest, OnlyTheFourKindsHaveProcesses) {
  for (int type : {15, 20, 21, 22, 23})
    EXPECT_EQ(RunProcess(type, nullptr, *model_), nullptr) << type;
}

}  // namespace
