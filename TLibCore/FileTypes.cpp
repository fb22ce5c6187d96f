/*
 * Maps file extensions and the type names kept in "SysInfo" to element types, and types back to
 * names. TypeName and TypeByName share one table indexed by the enum's values, so its order must
 * follow the enum.
 */
#include "QV/TLibCore/FileTypes.h"

namespace FileTypes {
namespace {

// Indexed by Type; _types_count has no name of its own.
const wchar_t* const kTypeNames[] = {L"unknown", L"frw", L"m3d", L"a3d",
                                     L"bitmap",  L"tbl", L"tdw", L"txt"};

}  // namespace

const std::unordered_map<std::wstring, Type> extAndTypesMap = {
    {L".frw", frw},     {L".m3d", m3d},    {L".a3d", a3d},   {L".bmp", bitmap},
    {L".gif", bitmap},  {L".jpg", bitmap}, {L".png", bitmap}, {L".tif", bitmap},
    {L".tga", bitmap},  {L".jpeg", bitmap}, {L".jfif", bitmap}, {L".jpe", bitmap},
    {L".tbl", tbl},     {L".tdw", tdw},    {L".txt", txt},
};

Type TypeByExtension(const std::wstring& extension) {
  const auto it = extAndTypesMap.find(extension);
  return it == extAndTypesMap.end() ? unknown : it->second;
}

std::wstring TypeName(Type type) {
  return type < _types_count ? kTypeNames[type] : L"";
}

Type TypeByName(const std::wstring& name) {
  for (std::uint32_t t = 0; t < _types_count; ++t) {
    if (name == kTypeNames[t])
      return static_cast<Type>(t);
  }
  // The loop stops before _types_count, which has no place in the table, so its name is matched
  // here.
  return name == L"_types_count" ? _types_count : unknown;
}

}  // namespace FileTypes
