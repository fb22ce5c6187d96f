/*
 * Fetches the plug-in's resource module from the host and registers nine string names under the
 * ids 100 to 108. The module stays in the shared resourceModule pointer, which
 * GetResourceModuleHandle exposes.
 */
#include "Reviewer_res.h"

#include "CommonFunctions.h"

namespace reviewer {

namespace {

struct StringName {
  int id;
  const wchar_t* name;
};

constexpr StringName kStrings[] = {
    {100, L"IDS_ERR_MESS_HELP_FILE_NOT_FOUND"},
    {101, L"IDS_PROPERTY_PANEL_CAPTION"},
    {102, L"IDS_PARAM_GRID_COLUMN_NUMBER"},
    {103, L"IDS_PARAM_GRID_COLUMN_CREATED_DATE"},
    {104, L"IDS_PARAM_GRID_COLUMN_DESCRIPTION"},
    {105, L"IDS_PARAM_GRID_COLUMN_RESOLVED_DATE"},
    {106, L"IDS_PARAM_GRID_COLUMN_RESOLVED"},
    {107, L"IDS_TITLE_EDITING_COMMAND"},
    {108, L"IDS_TITLE_VIEW_COMMAND"},
};

}  // namespace

void LoadResources(tvapi::IApplication& app) {
  KeepOrReplace(resourceModule, app.GetResourcesModule(kResourceModuleName));
  // Without a module nothing is registered, and GetResourceModuleHandle gives null.
  if (!resourceModule)
    return;
  for (const StringName& s : kStrings)
    resourceModule->RegisterStringId(s.name, s.id);
  resourceModule->EndRegistration();
}

void* GetResourceModuleHandle() { return resourceModule.get(); }

}  // namespace reviewer
