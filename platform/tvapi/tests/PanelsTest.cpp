// The library manager, the property manager's recorder and the drawing
// object of a view window.
#include "support/HostFixture.h"

#include <tarven/Draw2D.h>
#include <tvhost/Drawing.h>
#include <tvhost/Panels.h>

#include <gmk/GkLine.h>

namespace {

using tvtest::HostTest;

TEST_F(HostTest, ProceduresLibrariesAreFoundByTheirExactId) {
  const auto libraries = app().GetLibraryManager()->GetProceduresLibraries();
  EXPECT_FALSE(libraries->GetLibraryById(L"ABC"));
  tvhost::AddProceduresLibrary(L"ABC");
  // Letter case counts in the lookup. Misses are recorded too, with found=0, so this call appears
  // in the event list below.
  EXPECT_FALSE(libraries->GetLibraryById(L"abc"));
  const tvapi::IProceduresLibraryPtr found = libraries->GetLibraryById(L"ABC");
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->ShowHelp(3));
  const tvapi::IResourcesModulePtr module = app().GetResourcesModule(L"PanelsMod");
  // Asking again by the same name gives the same module, and the event list shows just one
  // resources line for the two requests.
  EXPECT_EQ(app().GetResourcesModule(L"PanelsMod"), module);
  tvhost::SetResourceText(L"PanelsMod", 5, L"five");
  EXPECT_EQ(found->GetDictionary()->GetString(module, 5), L"five");
  // An id with no text set is answered with the module name and the number, while a null module
  // gives an empty text.
  EXPECT_EQ(found->GetDictionary()->GetString(module, 6), L"PanelsMod#6");
  EXPECT_EQ(found->GetDictionary()->GetString(nullptr, 5), L"");
  module->RegisterStringId(L"IDS_FIVE", 5);
  module->EndRegistration();
  // The list is compared whole, so order matters and an extra event would fail the test. Adding
  // the library, setting a text and reading strings leave no line in it.
  EXPECT_EQ(events(), (std::vector<std::string>{
                          "library-find id=\"ABC\" found=0", "library-find id=\"abc\" found=0",
                          "library-find id=\"ABC\" found=1", "help library=\"ABC\" topic=3",
                          "resources module=\"PanelsMod\" ids=0",
                          "resources-register module=\"PanelsMod\" name=\"IDS_FIVE\" id=5",
                          "resources-end module=\"PanelsMod\""}));
  tvhost::Reset();
  // The collection fetched before the reset can still be asked, but it no longer finds the
  // library.
  EXPECT_FALSE(libraries->GetLibraryById(L"ABC"));
}

TEST_F(HostTest, GridCellsRowsAndCurrentRowBehaveAsTheHostsGrid) {
  const tvapi::IPropertyManagerPtr manager = app().GetPropertyManager(0);
  ASSERT_TRUE(manager);
  EXPECT_EQ(app().GetPropertyManager(0), manager);
  EXPECT_FALSE(app().GetPropertyManager(1));
  const tvapi::IPropertyTabPtr tab = manager->GetTabs()->Add(L"T");
  // Add returns a general control; building the grid pointer from it queries for the grid
  // interface and would be empty if the control were of another kind.
  const tvapi::IPropertyParamGridPtr grid(tab->GetControls()->Add(tvapi::tvControlParamGrid));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->GetControlType(), tvapi::tvControlParamGrid);
  grid->SetColumnCount(3);
  grid->SetRowCount(3);
  tvapi::PropertyValue v;
  // With three rows and three columns the valid indexes are 0 to 2, so row 3 and column 3 are both
  // refused.
  EXPECT_FALSE(grid->GetCellValue(3, 0, v));
  EXPECT_FALSE(grid->SetCellString(0, 3, L"x"));
  EXPECT_TRUE(grid->SetCellString(2, 1, L"x"));
  grid->SetCurrentRow(2);
  // Deleting the current last row moves the current row to the new last one: of rows 0 to 2, row 2
  // goes and 1 becomes current. A second deletion of row 2 then fails, as two rows are left.
  EXPECT_TRUE(grid->DeleteRow(2));
  EXPECT_EQ(grid->GetCurrentRow(), 1);
  EXPECT_FALSE(grid->DeleteRow(2));
  grid->SetCurrentRow(1);
  // The current row was 1 of two; with row 0 gone, the one remaining row has index 0.
  EXPECT_TRUE(grid->DeleteRow(0));
  EXPECT_EQ(grid->GetCurrentRow(), 0);
  grid->SetRowCount(0);
  // An empty grid has no current row, which is given as -1, and setting one there changes nothing.
  EXPECT_EQ(grid->GetCurrentRow(), -1);
  grid->SetCurrentRow(4);
  EXPECT_EQ(grid->GetCurrentRow(), -1);

  tvhost::SetPropertyManagerShown(false);
  EXPECT_FALSE(app().GetPropertyManager(0));
  tvhost::Reset();
  ASSERT_TRUE(app().GetPropertyManager(0));
  // The old manager is still held here, so its address cannot be reused and the inequality proves
  // that a new one was made.
  EXPECT_NE(app().GetPropertyManager(0), manager);
}

TEST_F(HostTest, TextEditorsAnswerAsScripted) {
  const tvapi::IPropertyTabPtr tab = app().GetPropertyManager(0)->GetTabs()->Add(L"T");
  const tvapi::IPropertyPreviewTextPtr preview(tab->GetControls()->Add(tvapi::tvControlPreviewText));
  const tvapi::ITextPtr text = preview->GetTextObject();
  EXPECT_EQ(preview->GetTextObject(), text);
  text->SetText(L"old");
  // Each EditText call takes the next entry: a text is accepted and stored, nullopt stands for a
  // cancelled edit. The third call finds the script used up and answers false as well, leaving the
  // text alone.
  tvhost::ScriptTextEdits({L"new", std::nullopt});
  EXPECT_TRUE(text->EditText(nullptr));
  EXPECT_EQ(text->GetText(), L"new");
  EXPECT_FALSE(text->EditText(nullptr));
  EXPECT_FALSE(text->EditText(nullptr));
  EXPECT_EQ(text->GetText(), L"new");
  EXPECT_EQ(tvhost::ValueText(tvapi::PropertyValue(2.5)), "double:2.5");
  EXPECT_EQ(tvhost::ValueText(tvapi::PropertyValue()), "empty");
}

TEST_F(HostTest, DrawingObjectsMapThroughTheirScriptedMatrices) {
  GrDraw draw;
  GkMatrix m;
  // A shift by (1, 2), set for all three mappings. The point (3, 4) must become (4, 6); applying
  // two of them in a row would give (5, 8).
  m.Move(1, 2);
  draw.State().sheetToLogical = m;
  draw.State().pixelToSheet = m;
  draw.State().sheetToDrawing = m;
  double x = 0, y = 0;
  draw.APtoLP(3, 4, 0, x, y);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 6);
  draw.GetDrawData().DPtoPP(0, 0, x, y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  const GkContour contour(new GkLineSegment({0, 0}, {1, 0}));
  GkRegion region(contour, true);
  // Changes the region in place, so its outer contour, which started at (0, 0), now starts at (1,
  // 2).
  draw.GetDrawData().TransformRegion(region);
  EXPECT_EQ(region.GetOuter()->StartPoint(), GkCartPoint(1, 2));
  EXPECT_EQ(SyVariables::GetVars().GetAccuracy(), 0.05);
}

TEST_F(HostTest, PropertyEventsReachTheirHandlersUntilTheirOwnerEndsThem) {
  const tvapi::IPropertyManagerEventsPtr source = app().GetPropertyManager(0)->GetEvents();
  // The handlers capture this list by reference, so it must live as long as events can reach them.
  std::vector<std::string> heard;
  source->OnCellSelected(L"A", [&](const tvapi::IPropertyControlPtr&, int row, int column) {
    heard.push_back("A cell " + std::to_string(row) + " " + std::to_string(column));
  });
  source->OnButtonClicked(L"A", [&](int button) {
    heard.push_back("A button " + std::to_string(button));
    return false;
  });
  source->OnButtonClicked(L"B", [&](int button) {
    heard.push_back("B button " + std::to_string(button));
    // A handler may end its owner's subscriptions while the event runs.
    source->RemoveAll(L"B");
    return true;
  });
  source->OnValueChanged(L"B", [&](const tvapi::IPropertyControlPtr&) { heard.push_back("B value"); });
  EXPECT_EQ(tvhost::PropertySubscriptionCount(L"A"), 2);
  EXPECT_EQ(tvhost::PropertySubscriptionCount(L"B"), 2);
  tvhost::FireCellSelected(nullptr, 2, 3);
  // Owner A answers false and B true, and the event as a whole gives true. B's answer still counts
  // although its handler has just removed its own subscriptions.
  EXPECT_TRUE(tvhost::FireButtonClicked(8));
  // Nobody hears this: B's value handler went with RemoveAll, although it was the button handler
  // that made the call. The next click reaches A alone and so gives false.
  tvhost::FireValueChanged(nullptr);
  EXPECT_FALSE(tvhost::FireButtonClicked(2));
  EXPECT_EQ(heard, (std::vector<std::string>{"A cell 2 3", "A button 8", "B button 8", "A button 2"}));
  EXPECT_EQ(tvhost::PropertySubscriptionCount(L"B"), 0);
  tvhost::Reset();
  EXPECT_EQ(tvhost::PropertySubscriptionCount(L"A"), 0);
}

}  // namespace
