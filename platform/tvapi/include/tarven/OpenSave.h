// Tarven's folder chooser.
#pragma once

#include <tvapi/Library.h>

#include <string>

namespace opensave {

// Asks for a folder, starting at `initial`; true with the chosen folder in
// `folder` when the user confirmed one.
bool PickFolder(tvapi::WindowHandle parent, const std::wstring& title, const std::wstring& initial,
                std::wstring& folder);

// The menu command Tarven is running, 0 for none.
int GetMenuCommand();

}  // namespace opensave
