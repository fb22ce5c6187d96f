// A library's id: a new one is a random (version 4) UUID in its 36-character
// lower-case form; an id read from a file or set by the editor is any text.
#pragma once

#include <string>

struct UniversallyUniqueId {
  UniversallyUniqueId();

  std::wstring m_value;
};
