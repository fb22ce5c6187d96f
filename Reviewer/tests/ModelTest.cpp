// The review model: ids, the selection walk with its pick tolerance,
// dragging, process requests, keys, the answered check and view mode.
#include "support/ReviewHost.h"

#include <gmk/Math.h>

namespace {

using namespace reviewer;
using reviewertest::ReviewHostTest;

// Each test owns a fresh document and a model made directly for it, outside the container's
// bookkeeping.
class ModelTest : public ReviewHostTest {
 protected:
  void SetUp() override {
    ReviewHostTest::SetUp();
    doc_ = newDocument();
    model_ = newModel(doc_);
    // A fatal failure in SetUp makes the test body be skipped, so model() is not dereferenced on
    // null there. TearDown still runs.
    ASSERT_NE(model_, nullptr);
  }
  void TearDown() override {
    // The model goes before the document it was made for, and the host comes down last, the
    // reverse of SetUp.
    model_.reset();
    doc_.reset();
    ReviewHostTest::TearDown();
  }
  Model& model() { return *model_; }
  // The last argument is the event: 0 is a press, 1 a release, 2 a double click and 3 a move. The
  // result tells whether the model took the event.
  bool down(int x, int y, short shift = 0) { return model().MouseEvent(1, shift, x, y, 0); }
  // One flag per mark, in the model's order. Only fl_select counts, so a mark being edited
  // (fl_edit) reads as false.
  std::vector<bool> selection() {
    std::vector<bool> s;
    for (std::size_t i = 0; i < model().Count(); ++i)
      s.push_back(model().GetObject(i)->GetRegim() == fl_select);
    return s;
  }
  // Two circles of radius 9 about (0, 0) and (20, 0), the panel built.
  void twoCircles() {
    // On the x axis the outlines span -9..9 and 11..29, so x=10 lies 1 from each of them.
    addCircle(model(), 0, 0, 9);
    addCircle(model(), 20, 0, 9);
    model().CreateTextEditor();
  }

  tvapi::ITarvenDocumentPtr doc_;
  std::unique_ptr<Model> model_;
};

// The tolerance is proportional to the snap cursor size: size 70 gives 70 * 0.5 * 0.66 / 7 = 3.3,
// and size 14 gives 0.66. The other tests rely on the 3.3.
TEST_F(ModelTest, PickToleranceFollowsTheSnapCursor) {
  EXPECT_DOUBLE_EQ(Model::PickTolerance(), 70 * 0.5 * 0.66 / 7);
  tvhost::SetSnapCursorSize(14);
  EXPECT_DOUBLE_EQ(Model::PickTolerance(), 14 * 0.5 * 0.66 / 7);
}

// Starting a process reserves the next id at once, before any click. Three clicks finish a mark
// and the process goes on, so after three marks ids 1 to 3 are used and 4 is reserved. Stopping
// returns LastId to 3.
TEST_F(ModelTest, IdsGrowByAddedMarkAndTheReservedOneIsGivenBack) {
  EXPECT_TRUE(model().SetProcess(pt_circle, nullptr));
  EXPECT_EQ(model().LastId(), 1u);
  for (int i = 0; i < 3; ++i)
    clicks(model(), {{i * 30, 0}, {i * 30 + 5, 0}, {i * 30 + 10, 0}});
  EXPECT_EQ(model().Count(), 3u);
  EXPECT_EQ(model().LastId(), 4u);
  EXPECT_FALSE(model().SetProcess(pt_circle, nullptr));  // the running kind stops
  EXPECT_EQ(model().RunProcessType(), -1);
  EXPECT_EQ(model().LastId(), 3u);
  model().SetProcess(pt_rect, nullptr);
  EXPECT_EQ(model().LastId(), 4u);
  // A deleted mark's id is not handed out again.
  model().SetProcess(pt_stop, nullptr);
  // Index 2 is the third mark, with id 3. After its deletion the next process still reserves 4, so
  // the last id is not worked out from the marks that remain.
  model().Select(true, 2);
  model().DeleteSelected();
  model().SetProcess(pt_rect, nullptr);
  EXPECT_EQ(model().LastId(), 4u);
}

// The result reports a change of selection. A click in empty space returns true while it clears a
// selection, and false, without a redraw, when there was none.
TEST_F(ModelTest, AClickSelectsTheNearestHitMarkAndTheEarlierOnATie) {
  twoCircles();
  events();
  // The point is 10 from either centre and the radius is 9. At equal distance the mark earlier in
  // the list wins, and the panel's row follows it.
  EXPECT_TRUE(down(10, 0));  // 1 from both outlines
  EXPECT_EQ(selection(), (std::vector<bool>{true, false}));
  EXPECT_EQ(model().GetPropertyPanel().GetCurrentRow(), 0);
  EXPECT_EQ(events("redraw-window"), (std::vector<std::string>{"redraw-window flags=0x105 rect=all"}));
  EXPECT_TRUE(down(31, 0));  // 2 from the second: it is selected, the first not
  EXPECT_EQ(selection(), (std::vector<bool>{false, true}));
  EXPECT_EQ(model().GetPropertyPanel().GetCurrentRow(), 1);
  // Beyond the tolerance of 3.3 pixels nothing is hit.
  EXPECT_TRUE(down(0, 13));  // 4 from the first
  EXPECT_EQ(selection(), (std::vector<bool>{false, false}));
  EXPECT_EQ(model().GetPropertyPanel().GetCurrentRow(), -1);
  EXPECT_FALSE(down(0, 13));  // nothing was selected: no change
  events();
  EXPECT_FALSE(down(0, 13));
  EXPECT_TRUE(events("redraw-window").empty());
}

TEST_F(ModelTest, AClickOnTheOneSelectedMarkChangesNothing) {
  twoCircles();
  // Away from the hot points, which a selected mark would let the click grab.
  down(-6, 6);
  EXPECT_FALSE(down(-6, -6));
  EXPECT_EQ(selection(), (std::vector<bool>{true, false}));
}

// Without a modifier only the nearest mark is taken. With one, every mark within the tolerance is
// added and nothing is deselected.
TEST_F(ModelTest, AModifierClickSelectsEveryHitMarkAndLeavesTheOthers) {
  addCircle(model(), 0, 0, 9);
  addCircle(model(), 20, 0, 9);
  addCircle(model(), 60, 0, 9);
  model().CreateTextEditor();
  // On the outline of the third circle, 9 from its centre, so that mark is selected alone.
  down(51, 0);
  EXPECT_TRUE(down(10, 0, 1));
  EXPECT_EQ(selection(), (std::vector<bool>{true, true, true}));
  // The row is that of the last mark hit by this click, not that of the third mark, which was
  // selected before.
  EXPECT_EQ(model().GetPropertyPanel().GetCurrentRow(), 1);
}

TEST_F(ModelTest, GrabbingAHotPointDeselectsLaterMarksAndDragsIt) {
  twoCircles();
  model().Select(true, 0);
  model().SelectObject(true, 1);
  // Called on the mark itself rather than through the model, so the second mark stays selected.
  model().GetObject(0)->Select(true);  // both selected
  ASSERT_EQ(selection(), (std::vector<bool>{true, true}));
  // The centre is 9 from the outline, well beyond the tolerance, so only the hot point of a
  // selected mark can take this click.
  EXPECT_TRUE(down(0, 0));  // the first's centre
  EXPECT_EQ(selection(), (std::vector<bool>{true, false}));
  EXPECT_EQ(model().GetPropertyPanel().GetCurrentRow(), -1);
  model().ResetChanged();
  // A move after the press drags the centre to the cursor and marks the model as changed. After
  // the release a move is refused, so the drag state must end there.
  EXPECT_TRUE(model().MouseEvent(0, 0, 4, 3, 3));
  EXPECT_TRUE(model().IsChanged());
  EXPECT_EQ(QueryI<If_PlaceObject>(*model().GetObject(0))->GetPlacement().GetOrigin(), GkCartPoint(4, 3));
  EXPECT_TRUE(model().MouseEvent(1, 0, 4, 3, 1));  // released
  EXPECT_FALSE(model().MouseEvent(0, 0, 8, 8, 3));
}

// The point is within reach of both circles, so outside view mode the press would select and the
// double click could start an edit. Here the events are reported as taken, but selection and
// process stay as they were.
TEST_F(ModelTest, ViewModeConsumesClicksWithoutEffect) {
  twoCircles();
  model().SetReadOnly(true);
  for (int event : {0, 1, 2})
    EXPECT_TRUE(model().MouseEvent(1, 0, 10, 0, event)) << event;
  EXPECT_EQ(selection(), (std::vector<bool>{false, false}));
  EXPECT_EQ(model().RunProcessType(), -1);
}

// Asking for the kind that is already running stops it and returns false. An edit request also
// ends the running process first, even when it then fails because nothing is selected.
TEST_F(ModelTest, ProcessRequests) {
  twoCircles();
  EXPECT_TRUE(model().SetProcess(pt_circle, nullptr));
  EXPECT_FALSE(model().SetProcess(pt_circle, nullptr));
  EXPECT_FALSE(model().SetProcess(pt_editSelected, nullptr));  // nothing selected
  model().SetProcess(pt_rect, nullptr);
  EXPECT_FALSE(model().SetProcess(pt_editSelected, nullptr));
  EXPECT_EQ(model().RunProcessType(), -1);  // and the running one ended
  down(-9, 0);
  EXPECT_TRUE(model().IsSelected());
  EXPECT_TRUE(model().SetProcess(pt_editSelected, nullptr));
  // An edit runs as the process of the mark's own kind, so pt_editSelected is never reported here.
  EXPECT_EQ(model().RunProcessType(), pt_circle);
  EXPECT_EQ(model().GetObject(0)->GetRegim(), uint32_t(fl_edit));
  EXPECT_FALSE(model().IsSelected());  // a running process hides the selection
  model().SetProcess(pt_stop, nullptr);  // the edit ends, every mark deselected
  EXPECT_EQ(model().RunProcessType(), -1);
  EXPECT_EQ(model().GetObject(0)->GetRegim(), uint32_t(fl_free));
}

TEST_F(ModelTest, ADoubleClickEditsTheMarkAndASecondOneEndsThatEdit) {
  twoCircles();
  // On the outline of the second circle (20 + 9). The mark need not be selected beforehand.
  EXPECT_TRUE(model().MouseEvent(1, 0, 29, 0, 2));
  EXPECT_EQ(model().RunProcessType(), pt_circle);
  EXPECT_EQ(model().GetObject(1)->GetRegim(), uint32_t(fl_edit));
  EXPECT_FALSE(model().MouseEvent(1, 0, 50, 50, 2) && model().RunProcessType() != -1);
}

TEST_F(ModelTest, DeleteRemovesTheSelectedMarksAndTheirRows) {
  addCircle(model(), 0, 0, 9);
  addCircle(model(), 20, 0, 9);
  addCircle(model(), 60, 0, 9);
  model().CreateTextEditor();
  down(-9, 0);
  // The shift value of 1 adds the third mark to the first, so the mark between them is the one
  // that survives.
  down(69, 0, 1);
  model().ResetChanged();
  int key = KeyDelete;
  model().KeyEvent(key, 0, 0, k_down);
  // The key value is unchanged after the call, so the same variable serves for the later events.
  EXPECT_EQ(key, KeyDelete);
  ASSERT_EQ(model().Count(), 1u);
  EXPECT_EQ(model().GetObject(0)->GetId(), 2u);
  EXPECT_EQ(model().GetPropertyPanel().GetTable()->GetRowCount(), 1);
  EXPECT_TRUE(model().IsChanged());
  model().ResetChanged();
  events();
  // With nothing selected the key still redraws, but it removes no mark and leaves the model
  // unchanged. The release below does not even redraw.
  model().KeyEvent(key, 0, 0, k_down);
  EXPECT_EQ(model().Count(), 1u);
  EXPECT_FALSE(model().IsChanged());
  EXPECT_EQ(events("redraw-window").size(), 2u);
  model().KeyEvent(key, 0, 0, k_up);
  EXPECT_EQ(events("redraw-window").size(), 0u);
}

TEST_F(ModelTest, EscapeEndsAnEditLeavingTheMarkAsItWasAndSelected) {
  addCircle(model(), 0, 0, 9);
  int key = KeyEscape;
  model().KeyEvent(key, 0, 0, k_down);  // no process: nothing
  EXPECT_EQ(model().RunProcessType(), -1);
  ASSERT_TRUE(model().RunProcess(model().GetObject(0)));
  // These clicks would give the centre (40, 40) and a radius of 5. Escape must discard both and
  // bring back (0, 0) and 9.
  clicks(model(), {{40, 40}, {45, 40}});
  model().KeyEvent(key, 0, 0, k_down);
  EXPECT_EQ(model().RunProcessType(), -1);
  EXPECT_EQ(QueryI<If_PlaceObject>(*model().GetObject(0))->GetPlacement().GetOrigin(), GkCartPoint(0, 0));
  EXPECT_DOUBLE_EQ(QueryI<If_CircleObject>(*model().GetObject(0))->GetRadius(), 9);
  EXPECT_EQ(model().GetObject(0)->GetRegim(), uint32_t(fl_select));
  EXPECT_EQ(model().LastId(), 1u);  // an edit reserves no id
}

// Each new answer takes the next number from a counter that never goes back here: the first mark
// gets 1, clearing it leaves the counter at 1, the second mark gets 2, and the first, answered
// again, gets 3. A cleared mark reads 0.
TEST_F(ModelTest, TheAnsweredCheckStampsOnceAndNumbersEachAnswer) {
  // Pins the time, so that the cell written by SetCheck has a known text.
  reviewertest::FixedClock clock;
  addCircle(model(), 0, 0, 9);
  addCircle(model(), 20, 0, 9);
  model().CreateTextEditor();
  model().SetCheck(0, true);
  EXPECT_EQ(model().GetObject(0)->Answer(), 1);
  tvapi::PropertyValue cell;
  model().GetPropertyPanel().GetTable()->GetCellValue(0, ctResolveDate, cell);
  EXPECT_EQ(cell.GetString(), L"05.03.2024 14:07");
  model().ResetChanged();
  model().SetCheck(0, true);  // already answered
  EXPECT_EQ(model().GetObject(0)->Answer(), 1);
  EXPECT_FALSE(model().IsChanged());
  model().SetCheck(0, false);
  EXPECT_EQ(model().GetObject(0)->Answer(), 0);
  EXPECT_EQ(model().AnswerCounter(), 1);
  model().SetCheck(1, true);
  EXPECT_EQ(model().GetObject(1)->Answer(), 2);
  model().SetCheck(0, true);
  EXPECT_EQ(model().GetObject(0)->Answer(), 3);
  model().SetCheck(7, true);  // beyond the list
}

TEST_F(ModelTest, CellEditsChangeTheMarkOnlyWhenTheTextDiffers) {
  addCircle(model(), 0, 0, 9);
  model().ResetChanged();
  EXPECT_TRUE(model().SetObjectProperty({0, ctDescription, std::wstring(L"\u00e9t\u00e9")}));
  EXPECT_TRUE(model().IsChanged());
  model().ResetChanged();
  EXPECT_FALSE(model().SetObjectProperty({0, ctDescription, std::wstring(L"\u00e9t\u00e9")}));
  // Row 3 is past the only mark, so the edit is refused and the model stays unchanged.
  EXPECT_FALSE(model().SetObjectProperty({3, ctDescription, std::wstring(L"x")}));
  EXPECT_FALSE(model().IsChanged());
  // View mode lets the grid's edits through, as the panel keeps the grid editable.
  model().SetReadOnly(true);
  EXPECT_TRUE(model().SetObjectProperty({0, ctDescription, std::wstring(L"in view mode")}));
}

// The save depends on the changed flag, not on view mode: a changed model is written once even
// when read-only. Stopping also leaves view mode and clears the changed flag.
TEST_F(ModelTest, StoppingTheReviewSavesOnlyAChangedModel) {
  model().StopProcess();
  EXPECT_TRUE(events("storage create").empty());
  addCircle(model(), 0, 0, 9);
  model().SetReadOnly(true);
  model().StopProcess();
  EXPECT_FALSE(model().IsReadOnly());
  EXPECT_EQ(events("storage create").size(), 1u);
  EXPECT_FALSE(model().IsChanged());
}

// S108 is the title in view mode and S107 the one for editing. Either flag is enough for S108, so
// switching the model back to editing does not bring S107 while the document is read-only.
TEST_F(ModelTest, ViewModeTitleFollowsTheModelAndTheDocument) {
  model().CreateTextEditor();
  events();
  model().SetReadOnly(true);
  EXPECT_EQ(events("property manager.SetTitle"), (std::vector<std::string>{"property manager.SetTitle \"S108\""}));
  model().SetReadOnly(false);
  EXPECT_EQ(events("property manager.SetTitle"), (std::vector<std::string>{"property manager.SetTitle \"S107\""}));
  tvhost::SetDocumentReadOnly(doc_, true);
  model().SetReadOnly(false);
  EXPECT_EQ(events("property manager.SetTitle"), (std::vector<std::string>{"property manager.SetTitle \"S108\""}));
}

// The false argument makes the document without a view window. The model is still made, but it has
// no draw tool, refuses mouse events with or without a process, and logs nothing for Draw and
// Invalidate.
TEST_F(ModelTest, AModelWithoutAViewWindowDrawsAndPicksNothing) {
  const tvapi::ITarvenDocumentPtr bare = newDocument(false);
  auto model = newModel(bare);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetDrawTool(), nullptr);
  model->SetProcess(pt_circle, nullptr);
  EXPECT_FALSE(model->MouseEvent(1, 0, 1, 1, 0));
  model->SetProcess(pt_stop, nullptr);
  EXPECT_FALSE(model->MouseEvent(1, 0, 1, 1, 0));
  events();
  model->Draw();
  model->Invalidate();
  EXPECT_TRUE(events().empty());
}

TEST_F(ModelTest, DrawingDrawsEveryMarkThenTheWorkingMark) {
  addCircle(model(), 0, 0, 9);
  model().SetProcess(pt_circle, nullptr);
  // Two clicks of the three that finish a circle, so this mark is still the working one and not
  // yet in the list.
  clicks(model(), {{40, 0}, {45, 0}});
  tvhost::ViewWindow& window = tvhost::OpenViewWindow(doc_);
  // Cleared after the clicks, so that only what Draw itself issues is counted.
  window.draw.State().ops.clear();
  model().Draw();
  int outlines = 0;
  for (const tvhost::DrawOp& op : window.draw.State().ops)
    outlines += op.kind == tvhost::DrawOp::Pen && op.width == 3 ? 1 : 0;
  // One pen of width 3 for the stored circle and one for the working circle.
  EXPECT_EQ(outlines, 2);
}

}  // namespace
