// What may name a file of the back end's own.
#pragma once

#include <string>

namespace tarven3d {

// Not empty, not "." or "..", no separator and no NUL.
inline bool isPlainName(const std::wstring& name) {
  if (name.empty() || name == L"." || name == L"..")
    return false;
  return name.find_first_of(std::wstring(L"/\\\0", 3)) == std::wstring::npos;
}

}  // namespace tarven3d
