// Tarven's system folders: one folder each under TVHOST_ROOT (default
// $HOME/.tvhost), made when first asked for; the temporary files go into a
// folder of the process's own inside "temp".
#include "HostState.h"
#include "Text.h"

#include <tarven/SystemPaths.h>
#include <tvapi/Enums.h>
#include <tvhost/Host.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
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

// The folders of temporary files made, by the root they serve, each with
// the process that made it.
struct TemporaryFolder {
  std::filesystem::path folder;
  pid_t maker = 0;
};
struct TemporaryFolders {
  std::map<std::string, TemporaryFolder> made;
  pid_t atExit = 0;
  bool hooked = false;
};

TemporaryFolders& temporaryFolders() {
  // Lives as long as the process: the folders go at its exit.
  static TemporaryFolders* folders = new TemporaryFolders;
  return *folders;
}

// At a reset and when the host ends: each by the process that made it, not
// by a child that ends after a fork.
void removeTemporaryFolders() {
  TemporaryFolders& folders = temporaryFolders();
  std::error_code ignored;
  for (auto at = folders.made.begin(); at != folders.made.end();) {
    if (at->second.maker != ::getpid()) {
      ++at;
      continue;
    }
    std::filesystem::remove_all(at->second.folder, ignored);
    at = folders.made.erase(at);
  }
}

// A folder of this user's alone: nobody else lists, reads or puts anything there.
bool isPrivateFolder(const std::filesystem::path& folder) {
  struct stat info {};
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & 077) == 0;
}

// A folder in which nobody but its owner (the user or root) can rename or
// replace what the user makes there.
bool isSafeParent(const std::filesystem::path& folder) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return false;
  if (info.st_uid != ::geteuid() && info.st_uid != 0)
    return false;
  return (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (info.st_mode & S_ISVTX) != 0;
}

// A new private folder (mkdtemp, 0700) in `parent`; empty when `parent` is
// unsafe for it or it cannot be made.
std::filesystem::path privateFolderIn(const std::filesystem::path& parent) {
  if (!isSafeParent(parent))
    return {};
  std::string pattern = (parent / "tvhost-XXXXXX").native();
  return ::mkdtemp(pattern.data()) == nullptr ? std::filesystem::path() : std::filesystem::path(pattern);
}

// The process's folder of temporary files, made once: in "temp" under the
// root, or where that is no folder it is safe in (another's that others
// may write, a link), in the system's temporary folder; empty when neither
// takes one.
std::filesystem::path temporaryFolder(const std::string& root) {
  TemporaryFolders& folders = temporaryFolders();
  const auto found = folders.made.find(root);
  if (found != folders.made.end() && found->second.maker == ::getpid() && isPrivateFolder(found->second.folder))
    return found->second.folder;
  const std::filesystem::path temp = std::filesystem::path(root) / "temp";
  std::error_code ignored;
  std::filesystem::create_directories(root, ignored);
  ::mkdir(temp.c_str(), 0700);
  std::filesystem::path folder = privateFolderIn(temp);
  if (folder.empty())
    folder = privateFolderIn(std::filesystem::temp_directory_path(ignored));
  if (folder.empty())
    return {};
  if (folders.atExit != ::getpid()) {
    folders.atExit = ::getpid();
    std::atexit(&removeTemporaryFolders);
  }
  if (!folders.hooked) {
    folders.hooked = true;
    tvhost::state::addResetHook(&removeTemporaryFolders);
  }
  folders.made[root] = {folder, ::getpid()};
  return folder;
}

}  // namespace

std::wstring GetSystemPath(int pathType) {
  if (pathType < 0 || pathType >= int(sizeof kFolders / sizeof kFolders[0])) {
    tvhost::Unimplemented("api_core::GetSystemPath(" + std::to_string(pathType) + ")");
    return {};
  }
  if (pathType == tvapi::tvTemporaryFiles) {
    const std::filesystem::path folder = temporaryFolder(root());
    return folder.empty() ? std::wstring() : tvhost::text::pathText(folder.native());
  }
  const std::filesystem::path path = std::filesystem::path(root()) / kFolders[pathType];
  std::error_code ignored;
  std::filesystem::create_directories(pathType == tvapi::tvIniFile ? path.parent_path() : path, ignored);
  return tvhost::text::pathText(path.native());
}

}  // namespace api_core
