// Tolerances: the grid grows by rows and columns around the cells written,
// and a saved document keeps the cells' texts, the branch and parameters;
// a leader keeps its texts by their place.
#include "support/HostFixture.h"

#include <tvapi/LeaderTexts.h>
#include <tvapi/Objects2D.h>
#include <tvapi/Tables.h>
#include <tvapi/Tolerance.h>

namespace {

using tvtest::HostTest;

std::wstring cellText(const tvapi::ITablePtr& table, int row, int column) {
  tvapi::ITableCellPtr cell = table->GetCell(row, column);
  return cell ? cell->GetText()->GetText() : L"<none>";
}

// Adds a new line with one item to the cell's text and replaces nothing, so a second call on the
// same cell would give it two lines. The cell must exist, since what GetCell answers is used
// without a check.
void writeCell(const tvapi::ITablePtr& table, int row, int column, const std::wstring& chars) {
  tvapi::ITextPtr text = table->GetCell(row, column)->GetText();
  tvapi::ITextItemPtr item = text->AddLine(tvapi::tvTLNormalText)->AddItem();
  item->SetChars(chars);
  item->Update();
}

TEST_F(HostTest, ATolerancesCellsMoveWithTheRowsAndColumnsInserted) {
  tvapi::ITarvenDocumentPtr drawing = app().GetDocuments()->Add(tvapi::tvDocumentDrawing, true);
  tvapi::IViewPtr view = tvapi::ITarvenDocument2DPtr(drawing)->GetViewsAndLayersManager()->GetViews()->GetItem(0);
  tvapi::ITolerancePtr tolerance = tvapi::ISymbols2DContainerPtr(view)->GetTolerances()->Add();
  // The table, the parameters and the branches below are further interfaces of the one tolerance
  // object, so a change made through any of them belongs to the same symbol.
  tvapi::ITablePtr table{tolerance};
  ASSERT_TRUE(table);
  EXPECT_EQ(table->GetRowsCount(), 1);
  EXPECT_EQ(table->GetColumnsCount(), 4);
  // Indexes count from 0: with one row and four columns, row 1 and column 4 are the first ones
  // outside.
  EXPECT_FALSE(table->GetCell(1, 0));
  EXPECT_FALSE(table->GetCell(0, 4));
  writeCell(table, 0, 0, L"a");
  writeCell(table, 0, 3, L"d");
  // Before column 0 and after column 2: "a" and "d" move on.
  ASSERT_TRUE(table->InsertColumn(0, false));
  // The index counts in the grid as the first insertion left it: five columns, "a" in 1 and "d" in
  // 4. The new column becomes 3, so "a" stays in 1 and "d" goes to 5.
  ASSERT_TRUE(table->InsertColumn(2, true));
  // The six columns are now 0 to 5, so 6 names none and the call must leave the grid alone.
  EXPECT_FALSE(table->InsertColumn(6, true));
  ASSERT_TRUE(table->InsertRow(0, false));
  EXPECT_EQ(table->GetRowsCount(), 2);
  EXPECT_EQ(table->GetColumnsCount(), 6);
  EXPECT_EQ(cellText(table, 1, 1), L"a");
  EXPECT_EQ(cellText(table, 1, 5), L"d");
  EXPECT_EQ(cellText(table, 0, 0), L"");

  tvapi::IToleranceParamPtr param{tolerance};
  tvapi::IBranchsPtr branchs{tolerance};
  param->SetVertical(true);
  param->SetFrameKind(2);
  // A branch is added only as the next index and with enough coordinates: two numbers are refused,
  // branch 1 is refused while there is no branch 0, and branch 0 is refused once it exists.
  EXPECT_FALSE(branchs->AddBranchByPoints(0, {1, 2}));
  EXPECT_FALSE(branchs->AddBranchByPoints(1, {1, 2, 3, 4}));
  ASSERT_TRUE(branchs->AddBranchByPoints(0, {1, 2, 3, 4}));
  EXPECT_FALSE(branchs->AddBranchByPoints(0, {5, 6, 7, 8}));
  tolerance->SetBranchKind(0, 2);
  tolerance->SetBranchArrowType(0, tvapi::tvArrow);
  EXPECT_TRUE(tolerance->CompleteTable());
  ASSERT_TRUE(tolerance->Update());

  tvapi::ILeaderPtr leader{tvapi::ISymbols2DContainerPtr(view)->GetLeaders()->Add(tvapi::tvDrLeader)};
  tvapi::ILeaderTextsPtr texts{leader};
  ASSERT_TRUE(texts);
  tvapi::ITextItemPtr item = texts->GetLeaderText(tvapi::tvLTBelowShelf)->AddLine(tvapi::tvTLNormalText)->AddItem();
  item->SetChars(L"below");
  item->Update();
  leader->Update();

  ASSERT_TRUE(drawing->SaveAs(wpath("tolerance.tvd")));
  drawing->Close(tvapi::tdDoNotSaveChanges);
  tvapi::ITarvenDocumentPtr again = app().GetDocuments()->Open(wpath("tolerance.tvd"), true, false);
  ASSERT_TRUE(again);
  tvapi::IViewPtr read = tvapi::ITarvenDocument2DPtr(again)->GetViewsAndLayersManager()->GetViews()->GetItem(0);
  tvapi::ITolerancesPtr tolerances = tvapi::ISymbols2DContainerPtr(read)->GetTolerances();
  ASSERT_EQ(tolerances->GetCount(), 1u);
  tvapi::ITolerancePtr kept = tolerances->GetItem(0);
  // The same row and column as before saving, which shows that the inserted row and columns were
  // kept along with the text.
  EXPECT_EQ(cellText(tvapi::ITablePtr(kept), 1, 5), L"d");
  EXPECT_TRUE(tvapi::IToleranceParamPtr(kept)->GetVertical());
  EXPECT_EQ(tvapi::IBranchsPtr(kept)->GetBranchPoints(0), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(kept->GetBranchArrowType(0), tvapi::tvArrow);
  tvapi::ILeaderTextsPtr keptTexts{tvapi::ISymbols2DContainerPtr(read)->GetLeaders()->GetItem(0)};
  ASSERT_TRUE(keptTexts);
  EXPECT_EQ(keptTexts->GetLeaderText(tvapi::tvLTBelowShelf)->GetText(), L"below");
  // A place never written reads as empty, so the text from below the shelf has not slipped into
  // another place on reading.
  EXPECT_EQ(keptTexts->GetLeaderText(tvapi::tvLTAboveShelf)->GetText(), L"");
}

}  // namespace
