/*
 * Shows the marks as rows of a grid in the host's property manager and carries the user's actions
 * there back to the model. CreatePanel has to succeed first, since the row methods return early
 * without a grid. Advise subscribes the handlers under the panel's own owner name, and the
 * destructor removes them by that name. The handlers and SelectRow share m_curRow, which keeps a
 * repeated event on one row from selecting its mark again, while the description field is refilled
 * from the grid's current row.
 */
#include "PropertyPanel/PropertyPanel.h"

#include "CommonFunctions.h"
#include "Events.h"
#include "Model/Model.h"

namespace reviewer {

namespace {

// The caption is a string resource id, and the flag is handed on to SetColumnCaption.
struct ColumnLayout {
  int caption;
  int width;
  bool flag;
};

// In column order; the number column is narrow on purpose.
constexpr ColumnLayout kColumns[ctLast] = {
    {IDS_PARAM_GRID_COLUMN_NUMBER, 5, true},
    {IDS_PARAM_GRID_COLUMN_CREATED_DATE, 100, true},
    {IDS_PARAM_GRID_COLUMN_DESCRIPTION, 220, true},
    {IDS_PARAM_GRID_COLUMN_RESOLVED_DATE, 120, true},
    {IDS_PARAM_GRID_COLUMN_RESOLVED, 90, false},
};

// The manager's button set and style that the panel asks for.
constexpr int kManagerButtons = 8;
constexpr int kManagerStyle = 0;

// Every panel of the plug-in subscribes under a name of its own.
int panelCounter = 0;

// The counter only grows, giving Reviewer0, then Reviewer1, so RemoveAll with one panel's name
// leaves the handlers of the others in place.
std::wstring nextOwnerName() { return L"Reviewer" + std::to_wstring(panelCounter++); }

// Relies on the view title's id following the editing title's: read-only gives 107 + 1 = 108,
// IDS_TITLE_VIEW_COMMAND. Keep the two adjacent when ids change.
int titleId(bool readOnly) { return IDS_TITLE_EDITING_COMMAND + (readOnly ? 1 : 0); }

}  // namespace

PropertyPanel::PropertyPanel() : m_eventHandlerOwner(nextOwnerName()) {
  // Without an application m_myMngr stays null, and the methods that need it check for that.
  if (tvapi::IApplication* app = GetTarvenApplication())
    m_myMngr = app->GetPropertyManager(0);
}

PropertyPanel::~PropertyPanel() {
  // The handlers capture this, so they are removed before the controls they use are released.
  if (m_myMngr) {
    if (tvapi::IPropertyManagerEventsPtr events = m_myMngr->GetEvents())
      events->RemoveAll(m_eventHandlerOwner);
  }
  m_descriptionEditor.Release();
  m_description.reset();
  m_table.reset();
  m_tab.reset();
  m_myMngr.reset();
}

void PropertyPanel::Advise(IModel& model) {
  if (!m_myMngr)
    return;
  tvapi::IPropertyManagerEventsPtr events = m_myMngr->GetEvents();
  if (!events)
    return;
  // The handlers copy this plain pointer, so the model must stay alive for as long as they are
  // subscribed.
  IModel* bound = &model;
  events->OnCellSelected(m_eventHandlerOwner, [this, bound](const tvapi::IPropertyControlPtr& c, int row, int column) {
    OnCellSelected(*bound, c, row, column);
  });
  events->OnFocusChanged(m_eventHandlerOwner,
                         [this, bound](const tvapi::IPropertyControlPtr&, int, bool focused) { OnFocusChanged(*bound, focused); });
  events->OnValueChanged(m_eventHandlerOwner,
                         [this, bound](const tvapi::IPropertyControlPtr& c) { OnValueChanged(*bound, c); });
  events->OnButtonClicked(m_eventHandlerOwner, [this, bound](int button) { return OnButtonClicked(*bound, button); });
  events->OnControlAction(m_eventHandlerOwner,
                          [this, bound](const tvapi::IPropertyControlPtr&, int) { OnControlAction(*bound); });
}

bool PropertyPanel::IsGrid(const tvapi::IPropertyControlPtr& control) const {
  // Compares object identity, since events deliver a general control pointer while m_table is a
  // grid pointer.
  return m_table && control && IsSameObject(control.get(), m_table.get());
}

void PropertyPanel::OnCellSelected(IModel& model, const tvapi::IPropertyControlPtr& control, int row, int column) {
  // A click in the checkbox column is left to OnValueChanged and does not select the mark.
  if (!IsGrid(control) || column == ctCheckbox || row == m_curRow)
    return;
  model.SelectObject(true, std::size_t(row));
  model.Invalidate();
  m_curRow = row;
  UpdateMultilineDescription();
}

void PropertyPanel::OnFocusChanged(IModel& model, bool focused) {
  if (focused)
    return;
  model.DeSelectAll();
  model.Invalidate();
  SetMultilineDescription(L"");
}

void PropertyPanel::OnValueChanged(IModel& model, const tvapi::IPropertyControlPtr& control) {
  if (!IsGrid(control))
    return;
  // The event names only the control, so the changed cell is taken from the grid's current
  // position.
  const int column = m_table->GetCurrentColumn();
  const int row = m_table->GetCurrentRow();
  tvapi::PropertyValue value;
  m_table->GetCellValue(row, column, value);
  // A bool goes to the model as a check state; other values travel as a property of the cell's row
  // and column.
  if (value.GetType() == tvapi::prop_bool) {
    model.SetCheck(row, value.GetBool());
    return;
  }
  TableCell cell;
  cell.row = row;
  cell.col = ColumnType(column);
  cell.value = value;
  model.SetObjectProperty(cell);
}

bool PropertyPanel::OnButtonClicked(IModel& model, int button) {
  if (button == tvapi::pbHelp) {
    if (tvapi::IProceduresLibraryPtr library = GetReviewerLibrary())
      library->ShowHelp(0);
  } else if (button == tvapi::pbEsc) {
    // Review mode ends on the panel's document; the reference is our own.
    const tvapi::ITarvenDocumentPtr doc = model.GetDocument();
    model.StopProcess();
    RemoveEvents(doc);
  }
  return true;
}

void PropertyPanel::OnControlAction(IModel& model) {
  int row = -1;
  std::wstring text;
  // False also covers an unchanged text, so the model is not touched then. On true the grid cell
  // is already updated, which leaves the model and the description field to do.
  if (!EditCurrentDescription(model.IsReadOnly(), row, text))
    return;
  TableCell cell;
  cell.row = row;
  cell.col = ctDescription;
  cell.value = text;
  model.SetObjectProperty(cell);
  SetMultilineDescription(text);
}

void PropertyPanel::CreatePanel() {
  // An existing grid makes a repeated call harmless, while a call that failed to get one can be
  // tried again.
  if (m_table || !m_myMngr)
    return;
  if (tvapi::IPropertyTabsPtr tabs = m_myMngr->GetTabs())
    KeepOrReplace(m_tab, tabs->Add(LoadResourceString(IDS_PROPERTY_PANEL_CAPTION)));
  tvapi::IPropertyControlsPtr controls;
  if (m_tab) {
    controls = m_tab->GetControls();
    if (controls)
      m_table = tvapi::IPropertyParamGridPtr(controls->Add(tvapi::tvControlParamGrid));
  }
  if (!m_table)
    return;

  m_myMngr->SetAutoSize(true);
  m_myMngr->SetButtons(kManagerButtons, kManagerStyle, L"", L"");
  m_myMngr->SetCaption(LoadResourceString(IDS_PROPERTY_PANEL_CAPTION));

  m_table->SetColumnCount(ctLast);
  m_table->SetRowCount(0);
  m_table->SetFixedColumnCount(0);
  for (int c = 0; c < ctLast; ++c) {
    const std::wstring caption = LoadResourceString(kColumns[c].caption);
    m_table->SetColumnCaption(c, caption, caption, kColumns[c].flag);
    m_table->SetColumnWidth(c, kColumns[c].width);
  }
  m_table->Refresh();

  // controls cannot be null here, because m_table was obtained through it.
  m_description = tvapi::IPropertyEditPtr(controls->Add(tvapi::tvControlEditStr));
  if (m_description) {
    m_description->SetMultiline(true);
    m_description->SetCaption(LoadResourceString(IDS_PARAM_GRID_COLUMN_DESCRIPTION));
  }
  m_descriptionEditor.Create(m_tab);
  m_myMngr->EndChanges();
}

void PropertyPanel::UpdateTable(const Table& table, bool readOnly, bool enabled) {
  if (m_table) {
    // Emptied first because AddRow appends; otherwise the old rows would stay above the new ones.
    m_table->SetRowCount(0);
    m_table->Refresh();
  }
  for (const TableRow& row : table)
    AddRow(row);
  if (m_myMngr)
    m_myMngr->EndChanges();
  if (m_table) {
    m_table->SetEditable(enabled);
    if (m_myMngr)
      m_myMngr->SetTitle(LoadResourceString(titleId(readOnly)));
    m_table->Refresh();
  }
}

void PropertyPanel::AddRow(const TableRow& row) {
  if (!m_table)
    return;
  // The old count is the index of the new row: with 3 rows n is 3, the count becomes 4 and the
  // cells go into row 3.
  const int n = m_table->GetRowCount();
  m_table->SetRowCount(n + 1);
  for (const TableCell& cell : row) {
    switch (cell.value.GetType()) {
      case tvapi::prop_bool:
        m_table->SetCellBool(n, cell.col, cell.value.GetBool());
        break;
      case tvapi::prop_string:
        m_table->SetCellString(n, cell.col, cell.value.GetString());
        break;
      case tvapi::prop_int:
        m_table->SetCellInt(n, cell.col, cell.value.GetInt(), -1, 0, -1);
        break;
      // Empty and double values are not written, so their cells stay as the new row came.
      case tvapi::prop_empty:
      case tvapi::prop_double:
        break;
    }
  }
  m_table->Refresh();
}

void PropertyPanel::RemoveRow(int index) {
  if (index < 0 || !m_table || index >= m_table->GetRowCount())
    return;
  m_table->DeleteRow(index);
  // Rows below the deleted one move up, so the current row is read back from the grid and not
  // computed.
  m_curRow = m_table->GetCurrentRow();
  m_table->Refresh();
  UpdateMultilineDescription();
}

void PropertyPanel::SelectRow(int row) {
  if (!m_table)
    return;
  // Set before the grid's current row changes, so a selection event for this row finds it already
  // current in OnCellSelected and does not select the mark again.
  m_curRow = row;
  // Here -1 means no row: the description field is emptied and the grid's own current row is left
  // alone.
  if (row == -1) {
    SetMultilineDescription(L"");
    return;
  }
  m_table->SetCurrentRow(row);
  m_table->SetCurrentColumn(0);
  m_table->Refresh();
  UpdateMultilineDescription();
}

void PropertyPanel::UpdateMultilineDescription() {
  if (!m_table)
    return;
  const int row = m_table->GetCurrentRow();
  tvapi::PropertyValue value;
  // A negative row, a failed read or a non-string cell empties the field, so the text of an
  // earlier row does not linger.
  if (row >= 0 && m_table->GetCellValue(row, ctDescription, value) && value.GetType() == tvapi::prop_string)
    SetMultilineDescription(value.GetString());
  else
    SetMultilineDescription(L"");
}

void PropertyPanel::SetMultilineDescription(const std::wstring& text) {
  if (m_description)
    m_description->SetText(text);
}

void PropertyPanel::UpdateCell(const TableCell& cell) {
  if (!m_table)
    return;
  // Row and column are passed on as given, so the caller must name an existing cell.
  m_table->SetCellValue(cell.row, cell.col, cell.value);
  m_table->Refresh();
}

void PropertyPanel::Clear() {
  if (!m_table)
    return;
  m_table->SetRowCount(0);
  m_table->Refresh();
}

void PropertyPanel::SetReadOnly(bool readOnly) {
  if (m_myMngr)
    m_myMngr->SetTitle(LoadResourceString(titleId(readOnly)));
}

void PropertyPanel::Show() {
  if (!m_myMngr || !m_tab)
    return;
  m_myMngr->ShowManager();
  m_myMngr->SetVisible(true);
  m_tab->SetVisible(true);
  m_myMngr->EndChanges();
}

void PropertyPanel::Hide() {
  if (!m_myMngr)
    return;
  m_myMngr->HideManager();
  m_myMngr->EndChanges();
}

bool PropertyPanel::IsOpened() {
  // Both the tab and the manager must be visible and enabled; a hidden tab in an open manager
  // counts as closed.
  return m_tab && m_tab->IsVisible() && m_tab->IsEnabled() && m_myMngr && m_myMngr->IsVisible() &&
         m_myMngr->IsEnabled();
}

void PropertyPanel::SetDescription(int row, const std::wstring& text) {
  if (!m_table || row < 0 || row >= m_table->GetRowCount())
    return;
  m_table->SetCellValue(row, ctDescription, tvapi::PropertyValue(text));
  m_table->Refresh();
}

std::wstring PropertyPanel::GetDescription(int row) {
  if (!m_table || row < 0 || row >= m_table->GetRowCount())
    return {};
  tvapi::PropertyValue value;
  // An empty result can mean a missing row, an unreadable cell or a description that is really
  // empty.
  if (!m_table->GetCellValue(row, ctDescription, value) || value.GetType() != tvapi::prop_string)
    return {};
  return value.GetString();
}

bool PropertyPanel::EditCurrentDescription(bool readOnly, int& row, std::wstring& text) {
  if (!m_table || readOnly || m_table->GetCurrentColumn() != ctDescription)
    return false;
  row = m_table->GetCurrentRow();
  const std::wstring old = GetDescription(row);
  text = old;
  // Raised just for the duration of EditText, so that IsTextEditing tells other code an edit is
  // under way.
  m_textEditingState = true;
  m_descriptionEditor.EditText(text);
  m_textEditingState = false;
  // row and text are filled in even on this path, so callers must go by the return value.
  if (text == old)
    return false;
  SetDescription(row, text);
  return true;
}

}  // namespace reviewer
