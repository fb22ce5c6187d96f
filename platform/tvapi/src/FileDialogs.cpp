// File choosers answer what the host was scripted to choose; unscripted, the
// user cancels.
#include "HostState.h"
#include "Text.h"

#include <tarven/FileDialogs.h>
#include <tarven/OpenSave.h>
#include <tvhost/Host.h>

// Stands in for the file and folder choosers by answering from the host's script. Each chooser
// asks nextFileChoice once, treats a missing or empty choice as a cancel, and logs its arguments
// together with the answer. The caller's output is written only when something was chosen, so
// after a cancel it keeps its old value. As the choosers draw on the same source of choices, the
// script has to follow the order in which they are called.
unsigned ChoiseOrSaveFileBase(const std::wstring& ext, const std::wstring& proposal,
                              const std::wstring& filter, std::wstring& name, bool open, bool,
                              tvapi::tvSystemPathTypeEnum folder, tvapi::WindowHandle) {
  const auto choice = tvhost::state::nextFileChoice();
  std::string line = std::string("choosefile open=") + (open ? "1" : "0") + " ext=" +
                     tvhost::text::quote(ext) + " filter=" + tvhost::text::quote(filter) +
                     " proposal=" + tvhost::text::quote(proposal) +
                     " folder=" + std::to_string(int(folder));
  if (!choice || choice->empty()) {
    tvhost::LogEvent(line + " answer=cancel");
    return 0;
  }
  // Just one name can be returned, so a scripted choice of several gives its first.
  name = choice->front();
  tvhost::LogEvent(line + " answer=" + tvhost::text::quote(name));
  return 1;
}

bool ChoiceFilesBase(const std::wstring& ext, const std::wstring& filter, const std::wstring& initial,
                     std::vector<std::wstring>& names, bool, tvapi::WindowHandle) {
  const auto choice = tvhost::state::nextFileChoice();
  std::string line = "choosefiles ext=" + tvhost::text::quote(ext) + " filter=" +
                     tvhost::text::quote(filter) + " initial=" + tvhost::text::quote(initial);
  if (!choice || choice->empty()) {
    tvhost::LogEvent(line + " answer=cancel");
    return false;
  }
  // The whole choice replaces what names held before. The event stays a single line with one
  // answer part per file, so two files add answer= twice.
  names = *choice;
  for (const std::wstring& name : names)
    line += " answer=" + tvhost::text::quote(name);
  tvhost::LogEvent(line);
  return true;
}

namespace opensave {

bool PickFolder(tvapi::WindowHandle, const std::wstring& title, const std::wstring& initial,
                std::wstring& folder) {
  const auto choice = tvhost::state::nextFileChoice();
  std::string line = "pickfolder title=" + tvhost::text::quote(title) +
                     " initial=" + tvhost::text::quote(initial);
  if (!choice || choice->empty()) {
    tvhost::LogEvent(line + " answer=cancel");
    return false;
  }
  // A folder choice comes from the same kind of list as files, and its first entry is taken.
  folder = choice->front();
  tvhost::LogEvent(line + " answer=" + tvhost::text::quote(folder));
  return true;
}

}  // namespace opensave
