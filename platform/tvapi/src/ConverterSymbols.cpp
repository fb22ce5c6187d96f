// Symbol table files are the host's own text: a first line "TVSYMBOLS 1",
// then one row a line, "<number> <icon id> <quoted text>" in UTF-8.
#include "HostState.h"
#include "Text.h"

#include <QV/Logger/FileName.h>
#include <tarven/ConverterSymbols.h>
#include <tvhost/Host.h>

#include <cstdlib>
#include <fstream>
#include <locale>
#include <sstream>
#include <optional>

namespace converter::symbols {
namespace {

constexpr char kHeader[] = "TVSYMBOLS 1";

std::vector<int>& symbolIds() {
  static std::vector<int>* ids = [] {
    auto* made = new std::vector<int>;
    tvhost::state::addResetHook([] { symbolIds().clear(); });
    return made;
  }();
  return *ids;
}

bool parseNumber(const std::string& line, std::size_t& pos, uint32_t& value) {
  const std::size_t end = line.find(' ', pos);
  if (end == std::string::npos || end == pos || end - pos > 10)
    return false;
  uint64_t result = 0;
  for (std::size_t i = pos; i < end; ++i) {
    if (line[i] < '0' || line[i] > '9')
      return false;
    result = result * 10 + unsigned(line[i] - '0');
  }
  if (result > 0xFFFFFFFFu)
    return false;
  value = uint32_t(result);
  pos = end + 1;
  return true;
}

}  // namespace

bool ReadTableFromFile(const std::wstring& fileName, std::vector<ImportTableRow>& rows) {
  std::ifstream in(tvhost::text::pathBytes(fileName), std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line) || line != kHeader) {
    tvhost::LogEvent("symbols read path=" + tvhost::text::quote(fileName) + " answer=0");
    return false;
  }
  std::vector<ImportTableRow> read;
  while (std::getline(in, line)) {
    if (line.empty())
      continue;
    ImportTableRow row;
    std::size_t pos = 0;
    std::optional<std::wstring> text;
    if (!parseNumber(line, pos, row.number) || !parseNumber(line, pos, row.symbolIconId) ||
        !(text = tvhost::text::unquote(line, pos)) || pos != line.size()) {
      tvhost::LogEvent("symbols read path=" + tvhost::text::quote(fileName) + " answer=0");
      return false;
    }
    row.text = *text;
    read.push_back(std::move(row));
  }
  rows = std::move(read);
  tvhost::LogEvent("symbols read path=" + tvhost::text::quote(fileName) + " rows=" +
                   std::to_string(rows.size()) + " answer=1");
  return true;
}

bool WriteTableToFile(const std::wstring& fileName, const std::vector<ImportTableRow>& rows) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << kHeader << '\n';
  for (const ImportTableRow& row : rows)
    out << row.number << ' ' << row.symbolIconId << ' ' << tvhost::text::quote(row.text) << '\n';
  // As every save writes a file: whole or not at all, keeping the owner,
  // group and mode of the table it replaces.
  const bool ok = !fileName.empty() && QVFileName::saveBytes(tvhost::text::pathBytes(fileName), out.str()).written();
  tvhost::LogEvent("symbols write path=" + tvhost::text::quote(fileName) + " rows=" +
                   std::to_string(rows.size()) + " answer=" + (ok ? "1" : "0"));
  return ok;
}

std::vector<int> GetSymbolsArray() { return symbolIds(); }

}  // namespace converter::symbols

namespace tvhost {

void SetSymbolsArray(std::vector<int> ids) { converter::symbols::symbolIds() = std::move(ids); }

}  // namespace tvhost
