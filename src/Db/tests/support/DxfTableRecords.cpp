/*
 * Reads an ASCII DXF file from the top and gathers the groups of the records of one named table,
 * stopping at that table's ENDTAB. Flags carried from group to group tell whether a table's name
 * is due, whether the wanted table is open and whether a record of it is being filled. A file that
 * cannot be opened gives an empty list.
 */
#include "support/DxfTableRecords.h"

#include "support/DsDxfSections.h"

#include <cstdlib>
#include <fstream>

namespace qvtest {
namespace {

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  const size_t last = text.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::vector<DxfItem>> dxfTableRecords(const std::string& path, const std::string& table) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::vector<DxfItem>> records;
  std::string codeLine;
  std::string valueLine;
  bool tableStarts = false;
  bool inTable = false;
  bool inRecord = false;
  while (std::getline(in, codeLine) && std::getline(in, valueLine)) {
    const int code = std::atoi(trimmed(codeLine).c_str());
    const std::string value = trimmed(valueLine);
    if (code == 0) {
      inRecord = false;
      if (value == "TABLE") {
        tableStarts = true;
        continue;
      }
      if (value == "ENDTAB") {
        if (inTable)
          break;
        continue;
      }
      if (inTable && value == table) {
        records.emplace_back();
        inRecord = true;
      }
      tableStarts = false;
      continue;
    }
    // Only the first group 2 after TABLE names the table. The flag is cleared at once, since a
    // record's own name comes under code 2 as well.
    if (tableStarts && code == 2) {
      inTable = value == table;
      tableStarts = false;
      continue;
    }
    if (inRecord)
      records.back().push_back(asciiDxfItem(code, value));
  }
  return records;
}

}  // namespace qvtest
