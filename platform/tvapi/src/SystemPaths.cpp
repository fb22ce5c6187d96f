// Tarven's system folders: one folder each under TVHOST_ROOT (default
// $HOME/.tvhost), made when first asked for.
#include "Text.h"

#include <tarven/SystemPaths.h>
#include <tvapi/Enums.h>
#include <tvhost/Host.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace api_core {
namespace {

const char* const kFolders[] = {
    "system",                 // tvSystemFiles
    "applications",           // tvApplications
    "temp",                   // tvTemporaryFiles
    "config",                 // tvConfigurations
    "config/tarven.ini",      // tvIniFile: a file
    "bin",                    // tvBinaryFiles
    "projects",               // tvProjectFiles
    "desktop",                // tvDesktopFiles
    "templates",              // tvTemplates
    "profiles",               // tvProfiles
    "work",                   // tvWorkFiles
    "sheetmetal",             // tvSheetmetalTables
    "partlib",                // tvPartLib
    "multiline-templates",    // tvMultilineTemplates
    "print-devices",          // tvPrintDeviceConfigurations
    "work",                   // tvCurrentWorkFiles
    "applications",           // tvCurrentApplications
    "system",                 // tvCurrentSystemFiles
    "profiles",               // tvCurrentProfiles
    "sheetmetal",             // tvCurrentSheetmetalTables
    "applications",           // tvApplicationDirectories
    "libraries",              // tvDocumentLibraries
    "libraries",              // tvDocumentLibrariesDirectories
    "libraries",              // tvCurrentDocumentLibraries
    "unils",                  // tvUnils
    "unils",                  // tvUnilsDirectories
    "unils",                  // tvCurrentUnils
    "program-data",           // tvProgramData
};

std::string root() {
  if (const char* set = std::getenv("TVHOST_ROOT"); set && *set)
    return set;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.tvhost";
  return "/tmp/tvhost";
}

}  // namespace

std::wstring GetSystemPath(int pathType) {
  if (pathType < 0 || pathType >= int(sizeof kFolders / sizeof kFolders[0])) {
    tvhost::Unimplemented("api_core::GetSystemPath(" + std::to_string(pathType) + ")");
    return {};
  }
  const std::filesystem::path path = std::filesystem::path(root()) / kFolders[pathType];
  std::error_code ignored;
  std::filesystem::create_directories(pathType == tvapi::tvIniFile ? path.parent_path() : path, ignored);
  return tvhost::text::pathText(path.native());
}

}  // namespace api_core
