// Types of element files, named in a library's "SysInfo" and chosen by a
// file's extension.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace FileTypes {

enum Type : std::uint32_t {
  unknown = 0,
  frw = 1,
  m3d = 2,
  a3d = 3,
  bitmap = 4,
  tbl = 5,
  tdw = 6,
  txt = 7,
  _types_count = 8,
};

// Lower-case extensions with their full stop; keys compare exactly.
extern const std::unordered_map<std::wstring, Type> extAndTypesMap;

// The type of an extension as written (".frw"); unknown when not in the map.
Type TypeByExtension(const std::wstring& extension);

// The name written into "SysInfo"; the empty string for _types_count.
std::wstring TypeName(Type type);

// Reads a name back; a name that is no type's (also a missing one) is unknown.
Type TypeByName(const std::wstring& name);

}  // namespace FileTypes
