// Names from drawings that end up naming files of their own.
#pragma once

#include <string>

namespace nsFileNaming {

// A block name fit to name a component file in one folder: without path
// separators, drive colons, wildcards, quotes, redirections, pipes and
// control characters, and at most kMaxAssemblyNameLength characters long.
// Empty when nothing usable is left ("", "." or ".."), so that the caller's
// own fallback name is taken instead.
std::wstring AdaptAssemblyName(const std::wstring& name);

constexpr std::size_t kMaxAssemblyNameLength = 128;

}  // namespace nsFileNaming
