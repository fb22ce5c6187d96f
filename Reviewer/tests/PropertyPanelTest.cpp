// The review table in the host's property manager: what the panel asks of
// the manager, its tab, grid and description controls, in which order.
#include "support/ReviewerTest.h"

#include "PropertyPanel/PropertyPanel.h"

#include <memory>
#include <optional>

namespace {

using reviewer::PropertyPanel;
using reviewer::TableCell;
using reviewer::TableRow;
using Lines = std::vector<std::string>;

// Tests the panel alone, without a model or a document. The host logs what it is asked to do as
// lines beginning with "property ", and the tests compare those lines, so the order of the panel's
// calls counts as part of its behaviour.
class PropertyPanelTest : public reviewertest::ReviewerTest {
 protected:
  // Takes the lines out of the log, so each call reports only what happened since the one before.
  // Tests also call it for that effect alone.
  static Lines calls() { return events("property "); }

  // Gives each column the kind of value it holds in use: an int, three strings and a bool. An
  // unanswered row has an empty string as its resolve date, which is not the same as an empty
  // value.
  static TableRow row(int id, const std::wstring& description, bool answered) {
    TableRow r;
    for (int c = 0; c < reviewer::ctLast; ++c) {
      r[std::size_t(c)].row = 99;  // the panel appends whatever row the cells name
      r[std::size_t(c)].col = reviewer::ColumnType(c);
    }
    r[0].value = id;
    r[1].value = L"05.03.2024 14:07";
    r[2].value = description;
    r[3].value = answered ? L"06.03.2024 09:00" : L"";
    r[4].value = answered;
    return r;
  }

  // A built panel holding three rows, the log emptied.
  std::unique_ptr<PropertyPanel> filled() {
    auto panel = std::make_unique<PropertyPanel>();
    panel->CreatePanel();
    // Row numbers run one behind the ids: row 1 holds id 2 and the text "two".
    panel->UpdateTable({row(1, L"one", false), row(2, L"two", true), row(3, L"three", false)}, false, true);
    calls();
    return panel;
  }
};

TEST_F(PropertyPanelTest, CreatePanelBuildsOneTabWithTheFiveColumnGridOnce) {
  PropertyPanel panel;
  panel.CreatePanel();
  // The grid is set up completely before the edit box and the preview are added. The preview
  // starts hidden, and EndChanges closes the whole exchange.
  const Lines expected = {
      "property manager.GetTabs",
      "property manager.tabs.Add \"S101\" -> tab1",
      "property tab1.GetControls",
      "property tab1.controls.Add 46",
      "property manager.SetAutoSize 1",
      "property manager.SetButtons 8 0 \"\" \"\"",
      "property manager.SetCaption \"S101\"",
      "property grid1.SetColumnCount 5",
      "property grid1.SetRowCount 0",
      "property grid1.SetFixedColumnCount 0",
      "property grid1.SetColumnCaption 0 \"S102\" \"S102\" 1",
      "property grid1.SetColumnWidth 0 5",
      "property grid1.SetColumnCaption 1 \"S103\" \"S103\" 1",
      "property grid1.SetColumnWidth 1 100",
      "property grid1.SetColumnCaption 2 \"S104\" \"S104\" 1",
      "property grid1.SetColumnWidth 2 220",
      "property grid1.SetColumnCaption 3 \"S105\" \"S105\" 1",
      "property grid1.SetColumnWidth 3 120",
      "property grid1.SetColumnCaption 4 \"S106\" \"S106\" 0",
      "property grid1.SetColumnWidth 4 90",
      "property grid1.Refresh",
      "property tab1.controls.Add 4",
      "property edit1.SetMultiline 1",
      "property edit1.SetCaption \"S104\"",
      "property tab1.GetControls",
      "property tab1.controls.Add 38",
      "property preview1.GetTextObject",
      "property preview1.SetVisible 0",
      "property preview1.UpdateControl",
      "property manager.EndChanges",
  };
  EXPECT_EQ(calls(), expected);
  // A panel that is already built asks the host for nothing more.
  panel.CreatePanel();
  EXPECT_TRUE(calls().empty());
}

TEST_F(PropertyPanelTest, WithoutAGridTheNextCreateStartsAgain) {
  // Without a grid the creation breaks off right after asking for one: no columns, no further
  // controls and no EndChanges. GetTable stays null, which is how the panel can tell that it is
  // not built yet.
  tvhost::SetGridsOffered(false);
  PropertyPanel panel;
  panel.CreatePanel();
  EXPECT_EQ(calls(), (Lines{"property manager.GetTabs", "property manager.tabs.Add \"S101\" -> tab1",
                            "property tab1.GetControls", "property tab1.controls.Add 46"}));
  EXPECT_FALSE(panel.GetTable());
  tvhost::SetGridsOffered(true);
  panel.CreatePanel();
  const Lines again = calls();
  ASSERT_GE(again.size(), 4u);
  // The second attempt begins with a tab of its own and does not go back to tab1.
  EXPECT_EQ(again[1], "property manager.tabs.Add \"S101\" -> tab2");
  EXPECT_EQ(again.back(), "property manager.EndChanges");
  EXPECT_TRUE(panel.GetTable());
}

// None of these calls may reach the host or fail when there is nothing to work on. Those that
// return something answer with an empty text or false.
TEST_F(PropertyPanelTest, WithoutAPropertyManagerThePanelIsInert) {
  tvhost::SetPropertyManagerShown(false);
  PropertyPanel panel;
  panel.CreatePanel();
  panel.UpdateTable({row(1, L"one", false)}, true, false);
  panel.AddRow(row(2, L"two", false));
  panel.SelectRow(0);
  panel.RemoveRow(0);
  panel.SetReadOnly(true);
  panel.Show();
  panel.Hide();
  panel.SetDescription(0, L"x");
  EXPECT_EQ(panel.GetDescription(0), L"");
  EXPECT_FALSE(panel.IsOpened());
  int row = 0;
  std::wstring text;
  EXPECT_FALSE(panel.EditCurrentDescription(false, row, text));
  EXPECT_TRUE(calls().empty());
}

TEST_F(PropertyPanelTest, EveryPanelSubscribesUnderANameOfItsOwn) {
  auto first = std::make_unique<PropertyPanel>();
  auto second = std::make_unique<PropertyPanel>();
  const std::wstring a = first->GetEventHandlerOwner();
  const std::wstring b = second->GetEventHandlerOwner();
  ASSERT_EQ(a.compare(0, 8, L"Reviewer"), 0);
  // The name is "Reviewer", eight characters, followed by a running number. The difference of
  // exactly 1 holds because the two panels are made directly one after the other.
  EXPECT_EQ(std::stoi(b.substr(8)), std::stoi(a.substr(8)) + 1);
  const tvapi::IPropertyManagerEventsPtr source = GetTarvenApplication()->GetPropertyManager(0)->GetEvents();
  for (const std::wstring& owner : {a, b}) {
    // A bare panel subscribes nothing by itself, so two handlers are registered under each name by
    // hand.
    source->OnCellSelected(owner, [](const tvapi::IPropertyControlPtr&, int, int) {});
    source->OnButtonClicked(owner, [](int) { return true; });
  }
  // Destroying a panel removes the handlers under its own name with a single call and leaves the
  // other panel's two in place.
  first.reset();
  EXPECT_EQ(tvhost::PropertySubscriptionCount(a), 0);
  EXPECT_EQ(tvhost::PropertySubscriptionCount(b), 2);
  EXPECT_EQ(calls(), (Lines{"property manager.events.RemoveAll " + tvhost::Quote(a)}));
}

TEST_F(PropertyPanelTest, RowsAreWrittenByTheKindOfEachValue) {
  PropertyPanel panel;
  panel.CreatePanel();
  calls();
  TableRow r = row(7, L"crack", true);
  r[1].value = 2.5;                      // a double writes nothing
  r[3].value = tvapi::PropertyValue();  // nor does an empty value
  panel.AddRow(r);
  panel.AddRow(row(8, L"", false));
  // The row number comes from the grid's count before the row is added, 0 and then 1, and not from
  // the 99 in the cells. The first row has no lines for columns 1 and 3, whereas the second writes
  // its empty strings.
  EXPECT_EQ(calls(), (Lines{
                         "property grid1.GetRowCount",
                         "property grid1.SetRowCount 1",
                         "property grid1.SetCellInt 0 0 7 -1 0 -1",
                         "property grid1.SetCellString 0 2 \"crack\"",
                         "property grid1.SetCellBool 0 4 1",
                         "property grid1.Refresh",
                         "property grid1.GetRowCount",
                         "property grid1.SetRowCount 2",
                         "property grid1.SetCellInt 1 0 8 -1 0 -1",
                         "property grid1.SetCellString 1 1 \"05.03.2024 14:07\"",
                         "property grid1.SetCellString 1 2 \"\"",
                         "property grid1.SetCellString 1 3 \"\"",
                         "property grid1.SetCellBool 1 4 0",
                         "property grid1.Refresh",
                     }));
  tvapi::PropertyValue ticked;
  ASSERT_TRUE(panel.GetTable()->GetCellValue(0, reviewer::ctCheckbox, ticked));
  EXPECT_EQ(ticked, tvapi::PropertyValue(true));
  // The skipped cell can still be read; it just holds no value.
  tvapi::PropertyValue empty;
  ASSERT_TRUE(panel.GetTable()->GetCellValue(0, reviewer::ctAddDate, empty));
  EXPECT_EQ(empty.GetType(), tvapi::prop_empty);
}

// The title follows readOnly alone, and enabled decides only whether the grid can be edited. The
// four cases cover each combination.
struct ModeCase {
  bool readOnly;
  bool enabled;
  const char* title;
};

TEST_F(PropertyPanelTest, FillingShowsTheModeInTheTitleAndKeepsTheGridEditableAsAsked) {
  PropertyPanel panel;
  panel.CreatePanel();
  const ModeCase cases[] = {{false, true, "S107"}, {true, true, "S108"}, {true, false, "S108"}, {false, false, "S107"}};
  for (const ModeCase& mc : cases) {
    // Drops whatever the pass before left in the log, so the fixed positions below hold.
    calls();
    panel.UpdateTable({row(1, L"one", false)}, mc.readOnly, mc.enabled);
    const Lines got = calls();
    // Two lines empty the grid. Eight write the row: count, new count, five cells and a refresh.
    // Four finish, at positions 10 to 13.
    ASSERT_EQ(got.size(), 2u + 8 + 4);
    EXPECT_EQ(got[0], "property grid1.SetRowCount 0");
    EXPECT_EQ(got[1], "property grid1.Refresh");
    EXPECT_EQ(got[10], "property manager.EndChanges");
    EXPECT_EQ(got[11], std::string("property grid1.SetEditable ") + (mc.enabled ? "1" : "0"));
    EXPECT_EQ(got[12], std::string("property manager.SetTitle \"") + mc.title + "\"");
    EXPECT_EQ(got[13], "property grid1.Refresh");
    EXPECT_EQ(panel.GetTable()->GetRowCount(), 1);
    // Switching the mode later changes the title as well, without filling the table again.
    panel.SetReadOnly(!mc.readOnly);
    EXPECT_EQ(calls().back(), std::string("property manager.SetTitle \"") + (mc.readOnly ? "S107" : "S108") + "\"");
  }
}

TEST_F(PropertyPanelTest, RemovingTheCurrentLastRowTakesTheGridsNewCurrentRow) {
  auto panel = filled();
  panel->SelectRow(2);
  // The panel reads the current row back from the grid after setting it, and copies that row's
  // description, column 2, into the edit box.
  EXPECT_EQ(calls(), (Lines{"property grid1.SetCurrentRow 2", "property grid1.SetCurrentColumn 0",
                            "property grid1.Refresh", "property grid1.GetCurrentRow",
                            "property grid1.GetCellValue 2 2", "property edit1.SetText \"three\""}));
  EXPECT_EQ(panel->GetCurrentRow(), 2);
  panel->RemoveRow(2);
  // With row 2 gone the grid moves its current row to 1. The panel takes that over and shows its
  // description.
  EXPECT_EQ(panel->GetCurrentRow(), 1);
  const Lines got = calls();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), "property edit1.SetText \"two\"");
  // Out of range: nothing at all.
  panel->RemoveRow(-1);
  // Two rows are left, so 2 is one past the end. The single log line comes from this call, which
  // has to ask the grid for its count; -1 is turned down without asking.
  panel->RemoveRow(2);
  EXPECT_EQ(calls(), (Lines{"property grid1.GetRowCount"}));
  EXPECT_EQ(panel->GetTable()->GetRowCount(), 2);
}

// Afterwards the panel and the grid disagree on purpose: the panel has no current row, while the
// grid stays on row 1.
TEST_F(PropertyPanelTest, SelectingNoRowEmptiesTheDescriptionAndLeavesTheGrid) {
  auto panel = filled();
  panel->SelectRow(1);
  calls();
  panel->SelectRow(-1);
  EXPECT_EQ(calls(), (Lines{"property edit1.SetText \"\""}));
  EXPECT_EQ(panel->GetCurrentRow(), -1);
  EXPECT_EQ(panel->GetTable()->GetCurrentRow(), 1);
}

TEST_F(PropertyPanelTest, ShowHideAndOpenState) {
  auto panel = filled();
  EXPECT_FALSE(panel->IsOpened());
  // The checks stop at the first one that fails. Here the tab is not visible, so the other three
  // are not asked; once the panel is shown, all four are.
  EXPECT_EQ(calls(), (Lines{"property tab1.IsVisible"}));
  panel->Show();
  EXPECT_EQ(calls(), (Lines{"property manager.ShowManager", "property manager.SetVisible 1",
                            "property tab1.SetVisible 1", "property manager.EndChanges"}));
  EXPECT_TRUE(panel->IsOpened());
  EXPECT_EQ(calls(), (Lines{"property tab1.IsVisible", "property tab1.IsEnabled", "property manager.IsVisible",
                            "property manager.IsEnabled"}));
  panel->Hide();
  // Hiding acts on the manager alone: no call goes to the tab.
  EXPECT_EQ(calls(), (Lines{"property manager.HideManager", "property manager.EndChanges"}));
  EXPECT_FALSE(panel->IsOpened());
}

TEST_F(PropertyPanelTest, DescriptionsByRowAndSingleCells) {
  auto panel = filled();
  EXPECT_EQ(panel->GetDescription(1), L"two");
  // Three rows make 3 and -1 out of range. Reading there gives an empty text, and writing is
  // ignored.
  EXPECT_EQ(panel->GetDescription(3), L"");
  EXPECT_EQ(panel->GetDescription(-1), L"");
  panel->SetDescription(1, L"zwei");
  panel->SetDescription(3, L"none");
  EXPECT_EQ(panel->GetDescription(1), L"zwei");
  TableCell cell{2, reviewer::ctResolveDate, tvapi::PropertyValue(L"07.03.2024 08:00")};
  calls();
  panel->UpdateCell(cell);
  // Unlike a row being added, a single cell goes to the row and column it names.
  EXPECT_EQ(calls(), (Lines{"property grid1.SetCellValue 2 3 string:\"07.03.2024 08:00\"", "property grid1.Refresh"}));
  panel->Clear();
  EXPECT_EQ(panel->GetTable()->GetRowCount(), 0);
}

// One run of the description editor on row 1. An answer of nullopt means cancelled, changed is the
// expected return value, and after is what the table holds in the end.
struct EditCase {
  const char* name;
  bool readOnly;
  int column;
  std::optional<std::wstring> answer;
  bool changed;
  const wchar_t* after;
};

// Row 1 starts out as "two". The last two cases carry the answer "x", which would turn up in the
// table if the editor opened where it should not.
const EditCase kEditCases[] = {
    {"Confirmed", false, reviewer::ctDescription, L"a longer text", true, L"a longer text"},
    {"ConfirmedUnchanged", false, reviewer::ctDescription, L"two", false, L"two"},
    {"Cancelled", false, reviewer::ctDescription, std::nullopt, false, L"two"},
    {"ReadOnly", true, reviewer::ctDescription, L"x", false, L"two"},
    {"OtherColumn", false, reviewer::ctAddDate, L"x", false, L"two"},
};

class DescriptionEditTest : public PropertyPanelTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(DescriptionEditTest, TheEditorChangesTheCurrentDescriptionOnlyWhenConfirmed) {
  const EditCase& ec = GetParam();
  auto panel = filled();
  panel->SelectRow(1);
  // Must follow SelectRow, which puts the current column back to 0.
  panel->GetTable()->SetCurrentColumn(ec.column);
  tvhost::ScriptTextEdits({ec.answer});
  calls();
  // Starts at a value no row has, so the check for 1 below proves that the call filled it in.
  int row = -1;
  std::wstring text;
  EXPECT_EQ(panel->EditCurrentDescription(ec.readOnly, row, text), ec.changed);
  EXPECT_FALSE(panel->IsTextEditing());
  EXPECT_EQ(panel->GetDescription(1), ec.after);
  const Lines got = calls();
  // The editor is expected once, and only for the description column of an editable table.
  // Otherwise it must not open at all.
  const bool dialog = !ec.readOnly && ec.column == reviewer::ctDescription;
  int dialogs = 0;
  for (const std::string& line : got)
    dialogs += line.rfind("property text1.EditText", 0) == 0;
  EXPECT_EQ(dialogs, dialog ? 1 : 0);
  if (dialog) {
    // The row is reported whenever the editor opened, even if it was cancelled or left unchanged.
    // The text is checked only after a change.
    EXPECT_EQ(row, 1);
    // The editor is given the present description to start from.
    EXPECT_NE(std::find(got.begin(), got.end(), "property text1.SetText \"two\""), got.end());
  }
  if (ec.changed) {
    EXPECT_EQ(text, ec.after);
  }
}

// The names become part of the test names, so they must be unique and contain no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, DescriptionEditTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
