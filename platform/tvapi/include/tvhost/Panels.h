// The host's side of the library manager and the property manager: which
// libraries are loaded, whether a property manager is shown, what its text
// editor dialogs answer, and who is subscribed. Plug-ins never include it.
//
// Every call on the property manager and its tabs and controls is logged
// as "property <object>.<call> <arguments>", the objects named manager,
// tab<n>, grid<n>, edit<n>, preview<n> and text<n> in the order made.
#pragma once

#include <tvapi/Properties.h>

#include <optional>
#include <string>
#include <vector>

namespace tvhost {

// A procedures library of that id is loaded; Reset unloads them all.
void AddProceduresLibrary(const std::wstring& id);

// Whether the application gives a property manager (it does at start).
void SetPropertyManagerShown(bool shown);
// Whether control collections make grids (they do at start).
void SetGridsOffered(bool offered);
// What the next text editor dialogs give: a text confirmed, or none for a
// cancelled dialog. A dialog beyond them is cancelled.
void ScriptTextEdits(std::vector<std::optional<std::wstring>> answers);
// The handlers subscribed under the owner name on the manager's events.
int PropertySubscriptionCount(const std::wstring& owner);
// The manager's events as the user makes them: every handler of the kind,
// in the order subscribed. A button answers what its last handler answers
// (false without one).
void FireCellSelected(const tvapi::IPropertyControlPtr& control, int row, int column);
void FireFocusChanged(const tvapi::IPropertyControlPtr& control, int reserved, bool focused);
void FireValueChanged(const tvapi::IPropertyControlPtr& control);
bool FireButtonClicked(int button);
void FireControlAction(const tvapi::IPropertyControlPtr& control, int action);
// The grid of that tag ("grid1", ...) while it lives, as the user's events name it; null else.
tvapi::IPropertyControlPtr FindGrid(const std::string& tag);
// The text form of a cell value in the log: empty, bool:0, int:5, double:2.5, string:"...".
std::string ValueText(const tvapi::PropertyValue& value);

}  // namespace tvhost
