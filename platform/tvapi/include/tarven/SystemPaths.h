// Tarven's system folders (tvapi::tvSystemPathTypeEnum).
#pragma once

#include <string>

namespace api_core {
// The folder (for tvIniFile the file) of the kind; empty for an unknown kind.
std::wstring GetSystemPath(int pathType);
}  // namespace api_core
