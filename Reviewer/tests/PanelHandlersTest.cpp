// The five handlers a model's panel subscribes on the property manager: a
// row selects its mark, losing focus deselects, a changed cell reaches the
// mark, the Esc and Help buttons, and the description editor.
#include "support/ReviewHost.h"

namespace {

using namespace reviewer;
using reviewertest::ReviewHostTest;

// Holds a document in review mode with two circles, so that table row 0 stands for the mark at (0,
// 0) and row 1 for the one at (20, 0). The tests fire host events at the grid and then look at the
// marks, which shows whether the panel's handlers carried the change across. model_ is borrowed
// from st_modelContainer and is not deleted here.
class PanelHandlersTest : public ReviewHostTest {
 protected:
  void SetUp() override {
    ReviewHostTest::SetUp();
    doc_ = newDocument();
    CreateEvents(doc_);
    st_modelContainer.Activate(doc_, true);
    model_ = st_modelContainer.GetModel(doc_);
    addCircle(*model_, 0, 0, 9);
    addCircle(*model_, 20, 0, 9);
    model_->CreateTextEditor();
    grid_ = tvhost::FindGrid("grid1");
    // A fatal failure in SetUp keeps the test body from running, so the tests use grid_ and table_
    // unchecked.
    ASSERT_NE(grid_, nullptr);
    table_ = tvapi::IPropertyParamGridPtr(grid_);
  }
  void TearDown() override {
    // The host pointers go before the base class takes its own state down.
    table_.reset();
    grid_.reset();
    doc_.reset();
    ReviewHostTest::TearDown();
  }
  // Reads the mark itself, not the grid cell, so a text typed into the grid shows here only if a
  // handler passed it on.
  std::wstring description(int row) {
    return model_->GetObject(std::size_t(row))->GetRowValues(row)[ctDescription].value.GetString();
  }

  tvapi::ITarvenDocumentPtr doc_;
  Model* model_ = nullptr;
  tvapi::IPropertyControlPtr grid_;
  tvapi::IPropertyParamGridPtr table_;
};

// Subscriptions are counted by owner name. secondOwner is a copy, so it can still be used for
// counting after Remove has taken the second model away.
TEST_F(PanelHandlersTest, EachPanelSubscribesFiveHandlersUnderItsOwnName) {
  const std::wstring owner = model_->GetPropertyPanel().GetEventHandlerOwner();
  EXPECT_EQ(tvhost::PropertySubscriptionCount(owner), 5);
  const tvapi::ITarvenDocumentPtr other = newDocument();
  Model* second = st_modelContainer.GetModel(other);
  const std::wstring secondOwner = second->GetPropertyPanel().GetEventHandlerOwner();
  EXPECT_NE(owner, secondOwner);
  st_modelContainer.Remove(other);
  EXPECT_EQ(tvhost::PropertySubscriptionCount(secondOwner), 0);
  EXPECT_EQ(tvhost::PropertySubscriptionCount(owner), 5);
}

TEST_F(PanelHandlersTest, ARowSelectsItsMarkButTheCheckBoxColumnDoesNot) {
  model_->SetObjectProperty({1, ctDescription, std::wstring(L"second")});
  model_->CreateTextEditor();
  // Empties the log, so the single redraw counted below belongs to the cell selection.
  events();
  tvhost::FireCellSelected(grid_, 1, ctDescription);
  EXPECT_EQ(model_->GetObject(1)->GetRegim(), uint32_t(fl_select));
  EXPECT_EQ(model_->GetPropertyPanel().GetCurrentRow(), 1);
  EXPECT_EQ(events("redraw-window").size(), 1u);
  // A click on row 0's check box neither selects mark 0 nor takes the selection from mark 1.
  tvhost::FireCellSelected(grid_, 0, ctCheckbox);
  EXPECT_EQ(model_->GetObject(0)->GetRegim(), uint32_t(fl_free));
  EXPECT_EQ(model_->GetObject(1)->GetRegim(), uint32_t(fl_select));
  // Another control's cells are not the panel's.
  tvhost::FireCellSelected(nullptr, 0, 0);
  EXPECT_EQ(model_->GetObject(0)->GetRegim(), uint32_t(fl_free));
  tvhost::FireFocusChanged(grid_, 0, true);
  EXPECT_EQ(model_->GetObject(1)->GetRegim(), uint32_t(fl_select));
  // Only the loss of focus, passed as false, frees the selected mark.
  tvhost::FireFocusChanged(grid_, 0, false);
  EXPECT_EQ(model_->GetObject(1)->GetRegim(), uint32_t(fl_free));
}

TEST_F(PanelHandlersTest, AChangedCellReachesItsMark) {
  // The event carries just the control. The handler finds the changed cell by the grid's current
  // row and column, so both are set before firing.
  table_->SetCurrentRow(1);
  table_->SetCurrentColumn(ctCheckbox);
  table_->SetCellValue(1, ctCheckbox, tvapi::PropertyValue(true));
  tvhost::FireValueChanged(grid_);
  EXPECT_EQ(model_->GetObject(1)->Answer(), 1);
  table_->SetCurrentColumn(ctDescription);
  table_->SetCellValue(1, ctDescription, tvapi::PropertyValue(std::wstring(L"typed")));
  tvhost::FireValueChanged(grid_);
  EXPECT_EQ(description(1), L"typed");
}

TEST_F(PanelHandlersTest, TheDescriptionEditorChangesTheMarkOnlyWhenConfirmedWithOtherText) {
  table_->SetCurrentRow(0);
  table_->SetCurrentColumn(ctDescription);
  // Each control action that opens the editor uses up one answer: nullopt cancels, the empty
  // string equals the present description, and "edited" differs from it.
  tvhost::ScriptTextEdits({std::nullopt, std::wstring(), std::wstring(L"edited")});
  model_->ResetChanged();
  tvhost::FireControlAction(grid_, 0);  // cancelled
  tvhost::FireControlAction(grid_, 0);  // the same, empty text
  EXPECT_FALSE(model_->IsChanged());
  tvhost::FireControlAction(grid_, 0);
  EXPECT_EQ(description(0), L"edited");
  EXPECT_EQ(model_->GetPropertyPanel().GetDescription(0), L"edited");
  EXPECT_TRUE(model_->IsChanged());
  // Not in view mode, nor from another column.
  model_->SetReadOnly(true);
  // This answer stays ready through both refusals below. Had either opened the editor, the mark
  // would read "view".
  tvhost::ScriptTextEdits({std::wstring(L"view")});
  tvhost::FireControlAction(grid_, 0);
  EXPECT_EQ(description(0), L"edited");
  model_->SetReadOnly(false);
  table_->SetCurrentColumn(ctAddDate);
  tvhost::FireControlAction(grid_, 0);
  EXPECT_EQ(description(0), L"edited");
}

TEST_F(PanelHandlersTest, EscEndsReviewModeOnThePanelsDocumentOnly) {
  const tvapi::ITarvenDocumentPtr other = newDocument();
  CreateEvents(other);
  events();
  EXPECT_TRUE(tvhost::FireButtonClicked(tvapi::pbHelp));
  EXPECT_EQ(events("help").size(), 1u);
  // The circles from SetUp are unsaved changes, which is why ending the review creates a storage.
  EXPECT_TRUE(tvhost::FireButtonClicked(tvapi::pbEsc));
  EXPECT_FALSE(ExistsDocumentSubscribe(doc_));
  EXPECT_TRUE(ExistsDocumentSubscribe(other));
  EXPECT_EQ(events("storage create").size(), 1u);  // the review's end saves it
  EXPECT_TRUE(tvhost::FireButtonClicked(5));
}

}  // namespace
