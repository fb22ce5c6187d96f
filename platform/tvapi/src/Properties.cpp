// The property manager: a recorder of every call, holding what the calls set
// (tabs, controls, the grid's cells) so that getters answer as the host would.
#include "Application.h"
#include "HostState.h"

#include <tarven/Gui.h>
#include <tvhost/Host.h>
#include <tvhost/Panels.h>

#include <algorithm>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace tvhost {
namespace model {
namespace {

using tvapi::PropertyValue;

// Every handler with its owner, in the order subscribed.
struct Subscriptions {
  template <class H>
  using List = std::vector<std::pair<std::wstring, H>>;
  List<tvapi::IPropertyManagerEvents::CellSelected> cellSelected;
  List<tvapi::IPropertyManagerEvents::FocusChanged> focusChanged;
  List<tvapi::IPropertyManagerEvents::ValueChanged> valueChanged;
  List<tvapi::IPropertyManagerEvents::ButtonClicked> buttonClicked;
  List<tvapi::IPropertyManagerEvents::ControlAction> controlAction;

  template <class F>
  void eachList(F f) {
    f(cellSelected);
    f(focusChanged);
    f(valueChanged);
    f(buttonClicked);
    f(controlAction);
  }
};

struct PanelState {
  bool managerShown = true;
  bool gridsOffered = true;
  std::deque<std::optional<std::wstring>> textEdits;
  std::map<std::string, int> serials;
  // The live grids by tag, not held.
  std::map<std::string, tvapi::IPropertyControl*> grids;
  Ref<Counted> manager;
  Subscriptions subscriptions;

  std::string nextTag(const std::string& kind) { return kind + std::to_string(++serials[kind]); }
};

void resetPanels();

PanelState& panels() {
  static PanelState* made = [] {
    auto* s = new PanelState;
    state::addResetHook(&resetPanels);
    return s;
  }();
  return *made;
}

void resetPanels() {
  PanelState& p = panels();
  p.managerShown = true;
  p.gridsOffered = true;
  p.textEdits.clear();
  p.serials.clear();
  p.grids.clear();
  p.manager = Ref<Counted>();
  p.subscriptions = Subscriptions();
}

std::string flag(bool b) { return b ? "1" : "0"; }

void logCall(const std::string& tag, const std::string& call, const std::string& args = std::string()) {
  LogEvent("property " + tag + "." + call + (args.empty() ? "" : " " + args));
}

class TextObject final : public Counted, public tvapi::IText {
 public:
  TVHOST_FACES(TextObject, tvapi::IText)
  TextObject() : tag_(panels().nextTag("text")) {}
  void SetText(const std::wstring& text) override {
    logCall(tag_, "SetText", Quote(text));
    text_ = text;
  }
  std::wstring GetText() override {
    logCall(tag_, "GetText");
    return text_;
  }
  bool EditText(tvapi::PropertyWindowHandle parent) override {
    auto& edits = panels().textEdits;
    std::optional<std::wstring> answer;
    if (!edits.empty()) {
      answer = edits.front();
      edits.pop_front();
    }
    if (answer)
      text_ = *answer;
    logCall(tag_, "EditText", std::string("parent=") + (parent ? "window" : "none") + " answer=" + flag(bool(answer)));
    return bool(answer);
  }
  // A property text has no lines.
  void SetTextStyle(int) override { Unimplemented("IText::SetTextStyle"); }
  int GetTextStyle() override { return 0; }
  tvapi::ITextLinePtr AddLine(int) override {
    Unimplemented("IText::AddLine");
    return nullptr;
  }
  std::size_t GetLinesCount() override { return 0; }
  tvapi::ITextLinePtr GetLine(std::size_t) override { return nullptr; }

 private:
  std::string tag_;
  std::wstring text_;
};

class GridObject final : public Counted, public tvapi::IPropertyParamGrid {
 public:
  TVHOST_FACES(GridObject, tvapi::IPropertyParamGrid, tvapi::IPropertyControl)
  GridObject() : tag_(panels().nextTag("grid")) { panels().grids[tag_] = this; }
  ~GridObject() override {
    auto& grids = panels().grids;
    const auto it = grids.find(tag_);
    if (it != grids.end() && it->second == this)
      grids.erase(it);
  }
  tvapi::PropertyControlType GetControlType() override { return tvapi::tvControlParamGrid; }
  void SetColumnCount(int count) override {
    logCall(tag_, "SetColumnCount", std::to_string(count));
    columns_ = count < 0 ? 0 : count;
    for (auto& row : rows_)
      row.resize(std::size_t(columns_));
  }
  void SetRowCount(int count) override {
    logCall(tag_, "SetRowCount", std::to_string(count));
    rows_.resize(std::size_t(count < 0 ? 0 : count), std::vector<PropertyValue>(std::size_t(columns_)));
    clampCurrent();
  }
  int GetRowCount() override {
    logCall(tag_, "GetRowCount");
    return int(rows_.size());
  }
  void SetFixedColumnCount(int count) override { logCall(tag_, "SetFixedColumnCount", std::to_string(count)); }
  void SetColumnCaption(int column, const std::wstring& caption, const std::wstring& hint, bool sortable) override {
    logCall(tag_, "SetColumnCaption",
            std::to_string(column) + " " + Quote(caption) + " " + Quote(hint) + " " + flag(sortable));
  }
  void SetColumnWidth(int column, int width) override {
    logCall(tag_, "SetColumnWidth", std::to_string(column) + " " + std::to_string(width));
  }
  void SetCurrentRow(int row) override {
    logCall(tag_, "SetCurrentRow", std::to_string(row));
    currentRow_ = row >= 0 && row < int(rows_.size()) ? row : -1;
  }
  void SetCurrentColumn(int column) override {
    logCall(tag_, "SetCurrentColumn", std::to_string(column));
    currentColumn_ = column >= 0 && column < columns_ ? column : -1;
  }
  int GetCurrentRow() override {
    logCall(tag_, "GetCurrentRow");
    return currentRow_;
  }
  int GetCurrentColumn() override {
    logCall(tag_, "GetCurrentColumn");
    return currentColumn_;
  }
  bool GetCellValue(int row, int column, PropertyValue& value) override {
    logCall(tag_, "GetCellValue", std::to_string(row) + " " + std::to_string(column));
    if (!inside(row, column))
      return false;
    value = rows_[std::size_t(row)][std::size_t(column)];
    return true;
  }
  bool SetCellValue(int row, int column, const PropertyValue& value) override {
    logCall(tag_, "SetCellValue", std::to_string(row) + " " + std::to_string(column) + " " + ValueText(value));
    return put(row, column, value);
  }
  bool SetCellBool(int row, int column, bool value) override {
    logCall(tag_, "SetCellBool", std::to_string(row) + " " + std::to_string(column) + " " + flag(value));
    return put(row, column, value);
  }
  bool SetCellString(int row, int column, const std::wstring& value) override {
    logCall(tag_, "SetCellString", std::to_string(row) + " " + std::to_string(column) + " " + Quote(value));
    return put(row, column, value);
  }
  bool SetCellInt(int row, int column, int value, int minimum, int maximum, int step) override {
    logCall(tag_, "SetCellInt",
            std::to_string(row) + " " + std::to_string(column) + " " + std::to_string(value) + " " +
                std::to_string(minimum) + " " + std::to_string(maximum) + " " + std::to_string(step));
    return put(row, column, value);
  }
  bool DeleteRow(int row) override {
    logCall(tag_, "DeleteRow", std::to_string(row));
    if (row < 0 || row >= int(rows_.size()))
      return false;
    rows_.erase(rows_.begin() + row);
    if (currentRow_ > row)
      --currentRow_;
    clampCurrent();
    return true;
  }
  void SetEditable(bool editable) override { logCall(tag_, "SetEditable", flag(editable)); }
  void Refresh() override { logCall(tag_, "Refresh"); }

 private:
  bool inside(int row, int column) const {
    return row >= 0 && row < int(rows_.size()) && column >= 0 && column < columns_;
  }
  bool put(int row, int column, const PropertyValue& value) {
    if (!inside(row, column))
      return false;
    rows_[std::size_t(row)][std::size_t(column)] = value;
    return true;
  }
  void clampCurrent() {
    if (currentRow_ >= int(rows_.size()))
      currentRow_ = int(rows_.size()) - 1;
  }

  std::string tag_;
  int columns_ = 0;
  std::vector<std::vector<PropertyValue>> rows_;
  int currentRow_ = -1;
  int currentColumn_ = -1;
};

class EditObject final : public Counted, public tvapi::IPropertyEdit {
 public:
  TVHOST_FACES(EditObject, tvapi::IPropertyEdit, tvapi::IPropertyControl)
  EditObject() : tag_(panels().nextTag("edit")) {}
  tvapi::PropertyControlType GetControlType() override { return tvapi::tvControlEditStr; }
  void SetText(const std::wstring& text) override { logCall(tag_, "SetText", Quote(text)); }
  void SetMultiline(bool multiline) override { logCall(tag_, "SetMultiline", flag(multiline)); }
  void SetCaption(const std::wstring& caption) override { logCall(tag_, "SetCaption", Quote(caption)); }

 private:
  std::string tag_;
};

class PreviewObject final : public Counted, public tvapi::IPropertyPreviewText {
 public:
  TVHOST_FACES(PreviewObject, tvapi::IPropertyPreviewText, tvapi::IPropertyControl)
  PreviewObject() : tag_(panels().nextTag("preview")), text_(new TextObject) {}
  tvapi::PropertyControlType GetControlType() override { return tvapi::tvControlPreviewText; }
  tvapi::ITextPtr GetTextObject() override {
    logCall(tag_, "GetTextObject");
    return text_;
  }
  void SetVisible(bool visible) override { logCall(tag_, "SetVisible", flag(visible)); }
  void UpdateControl() override { logCall(tag_, "UpdateControl"); }

 private:
  std::string tag_;
  tvapi::ITextPtr text_;
};

class ControlsObject final : public Counted, public tvapi::IPropertyControls {
 public:
  TVHOST_FACES(ControlsObject, tvapi::IPropertyControls)
  explicit ControlsObject(std::string tab) : tab_(std::move(tab)) {}
  tvapi::IPropertyControlPtr Add(tvapi::PropertyControlType type) override {
    logCall(tab_, "controls.Add", std::to_string(int(type)));
    switch (type) {
      case tvapi::tvControlParamGrid:
        if (!panels().gridsOffered)
          return nullptr;
        return tvapi::IPropertyControlPtr(static_cast<tvapi::IPropertyControl*>(new GridObject));
      case tvapi::tvControlEditStr:
        return tvapi::IPropertyControlPtr(static_cast<tvapi::IPropertyControl*>(new EditObject));
      case tvapi::tvControlPreviewText:
        return tvapi::IPropertyControlPtr(static_cast<tvapi::IPropertyControl*>(new PreviewObject));
    }
    return nullptr;
  }

 private:
  std::string tab_;
};

class TabObject final : public Counted, public tvapi::IPropertyTab {
 public:
  TVHOST_FACES(TabObject, tvapi::IPropertyTab)
  TabObject() : tag_(panels().nextTag("tab")) {}
  const std::string& tag() const { return tag_; }
  tvapi::IPropertyControlsPtr GetControls() override {
    logCall(tag_, "GetControls");
    return new ControlsObject(tag_);
  }
  void SetVisible(bool visible) override {
    logCall(tag_, "SetVisible", flag(visible));
    visible_ = visible;
  }
  bool IsVisible() override {
    logCall(tag_, "IsVisible");
    return visible_;
  }
  bool IsEnabled() override {
    logCall(tag_, "IsEnabled");
    return true;
  }

 private:
  std::string tag_;
  bool visible_ = false;
};

class TabsObject final : public Counted, public tvapi::IPropertyTabs {
 public:
  TVHOST_FACES(TabsObject, tvapi::IPropertyTabs)
  tvapi::IPropertyTabPtr Add(const std::wstring& caption) override {
    auto* tab = new TabObject;
    logCall("manager", "tabs.Add", Quote(caption) + " -> " + tab->tag());
    return tab;
  }
};

class EventsObject final : public Counted, public tvapi::IPropertyManagerEvents {
 public:
  TVHOST_FACES(EventsObject, tvapi::IPropertyManagerEvents)
  void OnCellSelected(const std::wstring& owner, CellSelected handler) override {
    add(panels().subscriptions.cellSelected, owner, std::move(handler));
  }
  void OnFocusChanged(const std::wstring& owner, FocusChanged handler) override {
    add(panels().subscriptions.focusChanged, owner, std::move(handler));
  }
  void OnValueChanged(const std::wstring& owner, ValueChanged handler) override {
    add(panels().subscriptions.valueChanged, owner, std::move(handler));
  }
  void OnButtonClicked(const std::wstring& owner, ButtonClicked handler) override {
    add(panels().subscriptions.buttonClicked, owner, std::move(handler));
  }
  void OnControlAction(const std::wstring& owner, ControlAction handler) override {
    add(panels().subscriptions.controlAction, owner, std::move(handler));
  }
  void RemoveAll(const std::wstring& owner) override {
    logCall("manager", "events.RemoveAll", Quote(owner));
    panels().subscriptions.eachList([&](auto& list) {
      list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == owner; }),
                 list.end());
    });
  }

 private:
  template <class List, class H>
  static void add(List& list, const std::wstring& owner, H handler) {
    if (handler)
      list.emplace_back(owner, std::move(handler));
  }
};

class ManagerObject final : public Counted, public tvapi::IPropertyManager {
 public:
  TVHOST_FACES(ManagerObject, tvapi::IPropertyManager)
  tvapi::IPropertyTabsPtr GetTabs() override {
    logCall("manager", "GetTabs");
    return new TabsObject;
  }
  tvapi::IPropertyManagerEventsPtr GetEvents() override { return new EventsObject; }
  void SetCaption(const std::wstring& caption) override { logCall("manager", "SetCaption", Quote(caption)); }
  void SetTitle(const std::wstring& title) override { logCall("manager", "SetTitle", Quote(title)); }
  void SetAutoSize(bool autoSize) override { logCall("manager", "SetAutoSize", flag(autoSize)); }
  void SetButtons(int buttons, int style, const std::wstring& okText, const std::wstring& cancelText) override {
    logCall("manager", "SetButtons",
            std::to_string(buttons) + " " + std::to_string(style) + " " + Quote(okText) + " " + Quote(cancelText));
  }
  void ShowManager() override {
    logCall("manager", "ShowManager");
    visible_ = true;
  }
  void SetVisible(bool visible) override {
    logCall("manager", "SetVisible", flag(visible));
    visible_ = visible;
  }
  void HideManager() override {
    logCall("manager", "HideManager");
    visible_ = false;
  }
  void EndChanges() override { logCall("manager", "EndChanges"); }
  bool IsVisible() override {
    logCall("manager", "IsVisible");
    return visible_;
  }
  bool IsEnabled() override {
    logCall("manager", "IsEnabled");
    return true;
  }

 private:
  bool visible_ = false;
};

}  // namespace

tvapi::IPropertyManagerPtr ApplicationObject::GetPropertyManager(int kind) {
  PanelState& p = panels();
  if (!p.managerShown || kind != 0)
    return nullptr;
  if (!p.manager)
    p.manager = Ref<Counted>(new ManagerObject);
  return tvapi::IPropertyManagerPtr(dynamic_cast<ManagerObject*>(p.manager.get()));
}

}  // namespace model

void SetPropertyManagerShown(bool shown) { model::panels().managerShown = shown; }
void SetGridsOffered(bool offered) { model::panels().gridsOffered = offered; }
void ScriptTextEdits(std::vector<std::optional<std::wstring>> answers) {
  model::panels().textEdits.assign(answers.begin(), answers.end());
}
int PropertySubscriptionCount(const std::wstring& owner) {
  int count = 0;
  model::panels().subscriptions.eachList([&](const auto& list) {
    for (const auto& entry : list)
      count += entry.first == owner;
  });
  return count;
}

// Handlers run in the order subscribed, over a copy: a handler may end subscriptions.
void FireCellSelected(const tvapi::IPropertyControlPtr& control, int row, int column) {
  const auto handlers = model::panels().subscriptions.cellSelected;
  for (const auto& entry : handlers)
    entry.second(control, row, column);
}
void FireFocusChanged(const tvapi::IPropertyControlPtr& control, int reserved, bool focused) {
  const auto handlers = model::panels().subscriptions.focusChanged;
  for (const auto& entry : handlers)
    entry.second(control, reserved, focused);
}
tvapi::IPropertyControlPtr FindGrid(const std::string& tag) {
  const auto& grids = model::panels().grids;
  const auto it = grids.find(tag);
  return it == grids.end() ? nullptr : tvapi::IPropertyControlPtr(it->second);
}

void FireValueChanged(const tvapi::IPropertyControlPtr& control) {
  const auto handlers = model::panels().subscriptions.valueChanged;
  for (const auto& entry : handlers)
    entry.second(control);
}
bool FireButtonClicked(int button) {
  const auto handlers = model::panels().subscriptions.buttonClicked;
  bool answer = false;
  for (const auto& entry : handlers)
    answer = entry.second(button);
  return answer;
}
void FireControlAction(const tvapi::IPropertyControlPtr& control, int action) {
  const auto handlers = model::panels().subscriptions.controlAction;
  for (const auto& entry : handlers)
    entry.second(control, action);
}

std::string ValueText(const tvapi::PropertyValue& value) {
  switch (value.GetType()) {
    case tvapi::prop_bool:
      return std::string("bool:") + (value.GetBool() ? "1" : "0");
    case tvapi::prop_int:
      return "int:" + std::to_string(value.GetInt());
    case tvapi::prop_double:
      return "double:" + Real(value.GetDouble());
    case tvapi::prop_string:
      return "string:" + Quote(value.GetString());
    case tvapi::prop_empty:
      break;
  }
  return "empty";
}

}  // namespace tvhost
