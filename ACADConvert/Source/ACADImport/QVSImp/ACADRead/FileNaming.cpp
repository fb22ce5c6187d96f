/*
 * Turns a block name into a file name by dropping unfit characters, cutting the length and
 * emptying the two names that denote folders.
 */
#include "ACADRead/FileNaming.h"

namespace nsFileNaming {

namespace {

bool unfit(wchar_t c) {
  if (c < 0x20 || c == 0x7F)
    return true;
  switch (c) {
    case L'\\':
    case L'/':
    case L':':
    case L'*':
    case L'?':
    case L'"':
    case L'<':
    case L'>':
    case L'|':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::wstring AdaptAssemblyName(const std::wstring& name) {
  std::wstring adapted;
  for (wchar_t c : name) {
    if (unfit(c))
      continue;
    // Dropped characters do not count: 128 letters with two colons among them stay whole.
    if (adapted.size() == kMaxAssemblyNameLength)
      break;
    adapted += c;
  }
  if (adapted == L"." || adapted == L"..")
    adapted.clear();
  return adapted;
}

}  // namespace nsFileNaming
