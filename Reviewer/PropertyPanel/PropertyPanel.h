// The review table of a document in the host's property manager: one tab
// with the five-column grid of marks, the description field of the current
// row and the multi-line description editor.
#pragma once

#include "Objects/IComment.h"
#include "PropertyPanel/TextDescription.h"

#include <tvapi/Properties.h>

#include <string>

namespace reviewer {

class IModel;

// Resource ids of the panel's texts.
enum PanelStringId {
  IDS_PROPERTY_PANEL_CAPTION = 101,
  IDS_PARAM_GRID_COLUMN_NUMBER = 102,
  IDS_PARAM_GRID_COLUMN_CREATED_DATE = 103,
  IDS_PARAM_GRID_COLUMN_DESCRIPTION = 104,
  IDS_PARAM_GRID_COLUMN_RESOLVED_DATE = 105,
  IDS_PARAM_GRID_COLUMN_RESOLVED = 106,
  IDS_TITLE_EDITING_COMMAND = 107,
  IDS_TITLE_VIEW_COMMAND = 108,
};

class PropertyPanel {
 public:
  PropertyPanel();
  ~PropertyPanel();
  PropertyPanel(const PropertyPanel&) = delete;
  PropertyPanel& operator=(const PropertyPanel&) = delete;

  // The panel's five handlers on the manager's events, bound to the model.
  void Advise(IModel& model);
  // Builds the tab, the grid and the description controls once.
  void CreatePanel();
  // The grid refilled; the title shows view mode when `readOnly`, the grid
  // is editable when `enabled`.
  void UpdateTable(const Table& table, bool readOnly, bool enabled);
  // Appended as the last row, whatever row its cells name.
  void AddRow(const TableRow& row);
  void RemoveRow(int index);
  void SelectRow(int row);
  void UpdateCell(const TableCell& cell);
  void Clear();
  void SetReadOnly(bool readOnly);
  void Show();
  void Hide();
  bool IsOpened();
  bool IsTextEditing() const { return m_textEditingState; }
  void UpdateMultilineDescription();
  void SetMultilineDescription(const std::wstring& text);
  void SetDescription(int row, const std::wstring& text);
  std::wstring GetDescription(int row);
  // The description of the current row through the editor dialog; true and
  // the new text when the user changed it. Only while the grid exists, the
  // panel is editable and the description column is current.
  bool EditCurrentDescription(bool readOnly, int& row, std::wstring& text);

  const std::wstring& GetEventHandlerOwner() const { return m_eventHandlerOwner; }
  const tvapi::IPropertyManagerPtr& GetManager() const { return m_myMngr; }
  const tvapi::IPropertyParamGridPtr& GetTable() const { return m_table; }
  int GetCurrentRow() const { return m_curRow; }
  void SetCurrentRow(int row) { m_curRow = row; }

 private:
  void OnCellSelected(IModel& model, const tvapi::IPropertyControlPtr& control, int row, int column);
  void OnFocusChanged(IModel& model, bool focused);
  void OnValueChanged(IModel& model, const tvapi::IPropertyControlPtr& control);
  bool OnButtonClicked(IModel& model, int button);
  void OnControlAction(IModel& model);
  bool IsGrid(const tvapi::IPropertyControlPtr& control) const;

  tvapi::IPropertyManagerPtr m_myMngr;
  tvapi::IPropertyTabPtr m_tab;
  tvapi::IPropertyParamGridPtr m_table;
  tvapi::IPropertyEditPtr m_description;
  TextDescription m_descriptionEditor;
  bool m_textEditingState = false;
  int m_curRow = -1;
  const std::wstring m_eventHandlerOwner;
};

}  // namespace reviewer
