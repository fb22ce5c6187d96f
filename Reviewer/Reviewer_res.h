// The Reviewer's string resources: registered by name for their ids in the
// resource module "Reviewer".
#pragma once

#include <tvapi/tvapi.h>

namespace reviewer {

inline constexpr const wchar_t* kResourceModuleName = L"Reviewer";

enum ReviewerStringId {
  IDS_ERR_MESS_HELP_FILE_NOT_FOUND = 100,
  // 101 to 108: the property panel's texts (PropertyPanel.h).
};

// The module of the library, and its nine names registered.
void LoadResources(tvapi::IApplication& app);
// The address of the library's resource module; null before LoadResources.
void* GetResourceModuleHandle();

}  // namespace reviewer
