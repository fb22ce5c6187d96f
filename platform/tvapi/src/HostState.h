// What the host keeps besides documents: the log, the scripts of the user's
// answers and the presenter.
#pragma once

#include <tarven/Gui.h>

#include <optional>
#include <string>
#include <vector>

namespace tvhost::state {

// The next scripted message-box answer, if any is left.
std::optional<int> nextMessageBoxAnswer();
// The next scripted file choice, if any is left (empty: cancelled).
std::optional<std::vector<std::wstring>> nextFileChoice();
dialogs::IDialogsPresenterPtr presenter();
// A message box with the error icon was shown.
void noteErrorBox();
// Any message box shown.
void noteMessageBox();
// A module's text that is no more than its id ("<module>#<id>", the host's
// own text), with the key the module's table gives the id; any other text
// as it is.
std::wstring withResourceKey(const std::wstring& text);
// The host's last error, which its error object shows; empty when cleared.
void setLastError(std::wstring text);
const std::wstring& lastError();

// Parts of the host that go back to their start on Reset register here.
using ResetHook = void (*)();
void addResetHook(ResetHook hook);

}  // namespace tvhost::state
