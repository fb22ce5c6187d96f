// Tarven's special symbols as the converters see them: the ordered list of
// symbol ids and the symbol table files (".acs") the converters exchange rows with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace converter::symbols {

struct ImportTableRow {
  uint32_t number = 0;
  uint32_t symbolIconId = 0;
  std::wstring text;
};

// False when the file is missing or not a symbol table; rows then untouched.
bool ReadTableFromFile(const std::wstring& fileName, std::vector<ImportTableRow>& rows);
// False when the file cannot be written.
bool WriteTableToFile(const std::wstring& fileName, const std::vector<ImportTableRow>& rows);
// The host's special-symbol ids in the host's order.
std::vector<int> GetSymbolsArray();

}  // namespace converter::symbols
