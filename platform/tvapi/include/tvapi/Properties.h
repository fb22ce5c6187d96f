// Tarven's property manager: the docked panel of tabs whose controls (grids,
// edit fields, text previews) libraries add, with its event source.
#pragma once

#include <tvapi/APIObject.h>

#include <functional>
#include <string>
#include <variant>

namespace tvapi {

inline constexpr IAPIObjectIID IID_IPropertyManager{"1d1d42db-0969-4a32-a5b8-f57314e3145a"};
inline constexpr IAPIObjectIID IID_IPropertyTabs{"e036020e-a261-425a-ab17-757de36de773"};
inline constexpr IAPIObjectIID IID_IPropertyTab{"fe720000-9570-4186-a08b-43980a52f5f0"};
inline constexpr IAPIObjectIID IID_IPropertyControls{"04e3378a-d36b-40cc-a0c2-ca61c09ab811"};
inline constexpr IAPIObjectIID IID_IPropertyControl{"83b418a1-ced1-4c6e-b129-df2e1db59f3b"};
inline constexpr IAPIObjectIID IID_IPropertyParamGrid{"e07c84af-0ed5-4680-b57f-f317a522f057"};
inline constexpr IAPIObjectIID IID_IPropertyEdit{"d651fa75-3990-4e61-b0f9-a036d2a07d32"};
inline constexpr IAPIObjectIID IID_IPropertyPreviewText{"34c8a7ad-49dd-4274-bfd3-b77eca68988b"};
inline constexpr IAPIObjectIID IID_IPropertyManagerEvents{"10ff8579-f520-4bd5-9258-9a7892b87f92"};

using PropertyWindowHandle = void*;

enum PropertyValueType { prop_empty = 0, prop_bool = 1, prop_int = 2, prop_double = 3, prop_string = 4 };

// A value of a property cell: nothing, a bool, an int, a double or a text.
class PropertyValue {
 public:
  PropertyValue() = default;
  PropertyValue(bool v) : m_value(v) {}
  PropertyValue(int v) : m_value(v) {}
  PropertyValue(double v) : m_value(v) {}
  PropertyValue(std::wstring v) : m_value(std::move(v)) {}
  PropertyValue(const wchar_t* v) : m_value(std::wstring(v ? v : L"")) {}

  PropertyValueType GetType() const { return PropertyValueType(m_value.index()); }
  // Each the held value, or false, 0 or the empty text for another kind.
  bool GetBool() const { return GetType() == prop_bool && std::get<bool>(m_value); }
  int GetInt() const { return GetType() == prop_int ? std::get<int>(m_value) : 0; }
  double GetDouble() const { return GetType() == prop_double ? std::get<double>(m_value) : 0.0; }
  std::wstring GetString() const { return GetType() == prop_string ? std::get<std::wstring>(m_value) : std::wstring(); }

  // The value as the host shows it: empty, "1"/"0", decimal, or the text.
  std::wstring ToString() const {
    switch (GetType()) {
      case prop_bool:
        return GetBool() ? L"1" : L"0";
      case prop_int:
        return std::to_wstring(GetInt());
      case prop_double:
        return std::to_wstring(GetDouble());
      case prop_string:
        return GetString();
      case prop_empty:
        break;
    }
    return std::wstring();
  }

  bool operator==(const PropertyValue& other) const { return m_value == other.m_value; }
  bool operator!=(const PropertyValue& other) const { return !(*this == other); }

 private:
  std::variant<std::monostate, bool, int, double, std::wstring> m_value;
};

enum PropertyControlType { tvControlEditStr = 4, tvControlPreviewText = 38, tvControlParamGrid = 46 };

// Buttons of the manager's caption bar.
enum PropertyButtonType { pbEsc = 2, pbHelp = 8 };

class ITextLine;
TVAPI_POINTER(ITextLine)
class ITextItem;
TVAPI_POINTER(ITextItem)

// A text object; its editor is a modal dialog.
class IText : public IAPIObject {
 public:
  TVAPI_INTERFACE(IText)
  virtual void SetText(const std::wstring& text) = 0;
  virtual std::wstring GetText() = 0;
  // True when the user confirmed; the text is then the one edited.
  virtual bool EditText(PropertyWindowHandle parent) = 0;
  // A text of a document (a table cell's or a drawing text): its style number and its lines,
  // each of a tvTextLineType.
  virtual void SetTextStyle(int style) = 0;
  virtual int GetTextStyle() = 0;
  virtual ITextLinePtr AddLine(int type) = 0;
  virtual std::size_t GetLinesCount() = 0;
  virtual ITextLinePtr GetLine(std::size_t index) = 0;
};
TVAPI_POINTER(IText)

// One line of a document's text; a vertical line holds a text of its own.
class ITextLine : public IAPIObject {
 public:
  TVAPI_INTERFACE(ITextLine)
  virtual int GetType() = 0;
  virtual void SetString(const std::wstring& text) = 0;
  virtual std::wstring GetString() = 0;
  // A tvAlignEnum.
  virtual void SetAlign(int align) = 0;
  virtual int GetAlign() = 0;
  virtual ITextPtr GetText() = 0;
  // What holds the line: a drawing text, a dimension (a line of its text),
  // a table cell.
  virtual IAPIObjectPtr GetParent() = 0;
  // The line's own text style number for its items; 0 until set, when the
  // text's style holds.
  virtual void SetTextStyle(int style) = 0;
  virtual int GetTextStyle() = 0;
  // Its items (Texts.h), in order.
  virtual std::size_t GetItemCount() = 0;
  virtual ITextItemPtr GetItem(std::size_t index) = 0;
  // A new item at the line's end.
  virtual ITextItemPtr AddItem() = 0;
};

class IPropertyControl : public IAPIObject {
 public:
  TVAPI_INTERFACE(IPropertyControl)
  virtual PropertyControlType GetControlType() = 0;
};
TVAPI_POINTER(IPropertyControl)

// A table of cells; rows and columns from 0.
class IPropertyParamGrid : public IPropertyControl {
 public:
  TVAPI_INTERFACE(IPropertyParamGrid)
  virtual void SetColumnCount(int count) = 0;
  virtual void SetRowCount(int count) = 0;
  virtual int GetRowCount() = 0;
  virtual void SetFixedColumnCount(int count) = 0;
  virtual void SetColumnCaption(int column, const std::wstring& caption, const std::wstring& hint,
                                bool sortable) = 0;
  virtual void SetColumnWidth(int column, int width) = 0;
  virtual void SetCurrentRow(int row) = 0;
  virtual void SetCurrentColumn(int column) = 0;
  // -1 for none.
  virtual int GetCurrentRow() = 0;
  virtual int GetCurrentColumn() = 0;
  // False, the value unchanged, outside the grid.
  virtual bool GetCellValue(int row, int column, PropertyValue& value) = 0;
  virtual bool SetCellValue(int row, int column, const PropertyValue& value) = 0;
  virtual bool SetCellBool(int row, int column, bool value) = 0;
  virtual bool SetCellString(int row, int column, const std::wstring& value) = 0;
  virtual bool SetCellInt(int row, int column, int value, int minimum, int maximum, int step) = 0;
  virtual bool DeleteRow(int row) = 0;
  virtual void SetEditable(bool editable) = 0;
  virtual void Refresh() = 0;
};
TVAPI_POINTER(IPropertyParamGrid)

class IPropertyEdit : public IPropertyControl {
 public:
  TVAPI_INTERFACE(IPropertyEdit)
  virtual void SetText(const std::wstring& text) = 0;
  virtual void SetMultiline(bool multiline) = 0;
  virtual void SetCaption(const std::wstring& caption) = 0;
};
TVAPI_POINTER(IPropertyEdit)

class IPropertyPreviewText : public IPropertyControl {
 public:
  TVAPI_INTERFACE(IPropertyPreviewText)
  virtual ITextPtr GetTextObject() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void UpdateControl() = 0;
};
TVAPI_POINTER(IPropertyPreviewText)

class IPropertyControls : public IAPIObject {
 public:
  TVAPI_INTERFACE(IPropertyControls)
  // The new control, null when the host makes none of that kind.
  virtual IPropertyControlPtr Add(PropertyControlType type) = 0;
};
TVAPI_POINTER(IPropertyControls)

class IPropertyTab : public IAPIObject {
 public:
  TVAPI_INTERFACE(IPropertyTab)
  virtual IPropertyControlsPtr GetControls() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool IsVisible() = 0;
  virtual bool IsEnabled() = 0;
};
TVAPI_POINTER(IPropertyTab)

class IPropertyTabs : public IAPIObject {
 public:
  TVAPI_INTERFACE(IPropertyTabs)
  virtual IPropertyTabPtr Add(const std::wstring& caption) = 0;
};
TVAPI_POINTER(IPropertyTabs)

// Handlers of the manager's events, each subscribed under an owner name.
class IPropertyManagerEvents : public IAPIObject {
 public:
  TVAPI_INTERFACE(IPropertyManagerEvents)
  using CellSelected = std::function<void(const IPropertyControlPtr& control, int row, int column)>;
  using FocusChanged = std::function<void(const IPropertyControlPtr& control, int reserved, bool focused)>;
  using ValueChanged = std::function<void(const IPropertyControlPtr& control)>;
  using ButtonClicked = std::function<bool(int button)>;
  using ControlAction = std::function<void(const IPropertyControlPtr& control, int action)>;

  virtual void OnCellSelected(const std::wstring& owner, CellSelected handler) = 0;
  virtual void OnFocusChanged(const std::wstring& owner, FocusChanged handler) = 0;
  virtual void OnValueChanged(const std::wstring& owner, ValueChanged handler) = 0;
  virtual void OnButtonClicked(const std::wstring& owner, ButtonClicked handler) = 0;
  virtual void OnControlAction(const std::wstring& owner, ControlAction handler) = 0;
  // Every handler of the owner name.
  virtual void RemoveAll(const std::wstring& owner) = 0;
};
TVAPI_POINTER(IPropertyManagerEvents)

class IPropertyManager : public IAPIObject {
 public:
  TVAPI_INTERFACE(IPropertyManager)
  virtual IPropertyTabsPtr GetTabs() = 0;
  virtual IPropertyManagerEventsPtr GetEvents() = 0;
  virtual void SetCaption(const std::wstring& caption) = 0;
  virtual void SetTitle(const std::wstring& title) = 0;
  virtual void SetAutoSize(bool autoSize) = 0;
  virtual void SetButtons(int buttons, int style, const std::wstring& okText, const std::wstring& cancelText) = 0;
  virtual void ShowManager() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void HideManager() = 0;
  // Ends a group of changes: the panel shows them.
  virtual void EndChanges() = 0;
  virtual bool IsVisible() = 0;
  virtual bool IsEnabled() = 0;
};
TVAPI_POINTER(IPropertyManager)

}  // namespace tvapi
