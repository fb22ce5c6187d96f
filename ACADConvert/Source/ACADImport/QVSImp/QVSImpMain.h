// The plug-in's two entry points, and what the menu command decides.
#pragma once

#include <tvapi/tvapi.h>

#include <string>

extern "C" {
__attribute__((visibility("default"))) tvapi::ILibraryConverter* GetImportConverter();
__attribute__((visibility("default"))) void RunImport(int commandId, int runMode);
}

// Tarven's menu command as the import reads it: 3D or 2D, with or without
// the parameters dialog.
struct OpeningOptions {
  bool bShowSettingsDlg = true;
  bool bReadTo3D = false;
};
OpeningOptions GetOpeningOptions(int menuCommand);

// The target document of a source: ".a3d" for a 3D import, ".frw" otherwise.
void CopyAndConvertName(std::wstring& docName, const std::wstring& fileName);
