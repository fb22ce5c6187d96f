/*
 * Fills the SHX or TrueType symbol map from a map file or from the module's resource text, and
 * writes the SHX map back to a file. LoadSymbolMap turns an empty name into the default path and
 * lets the file's existence choose the source. Each loader empties its target map first, so a
 * failed load leaves it empty, not with old entries.
 */
#include "ExpSymbolsMapHolder.h"

#include "ExpResource.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <tarven/ConverterSymbols.h>
#include <tarven/Files.h>
#include <tarven/ResourceData.h>
#include <tvapi/Enums.h>

#include <vector>

namespace {

constexpr unsigned kSpecSymbolsId = 2009;     // ID_SPECSYMBOLS
constexpr unsigned kSpecSymbolsTtfId = 2010;  // ID_SPECSYMBOLS_TTF
constexpr unsigned kDefaultFileTextId = 14;   // FILE_SYMBOLS_NAME_TTF_DXF
// The records hold short texts; longer ones are outside the format.
constexpr std::size_t kMaxText = 255;

// The NUL-ended strings of a resource text, up to the empty one that closes it.
std::vector<std::wstring> splitStrings(const std::wstring& text) {
  std::vector<std::wstring> strings;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find(L'\0', pos);
    std::wstring item = text.substr(pos, end == std::wstring::npos ? std::wstring::npos : end - pos);
    // Two NULs in a row end the list: "0\0builtin\0\0" gives "0" and "builtin". An empty text
    // inside a record would end it as well.
    if (item.empty())
      break;
    strings.push_back(std::move(item));
    if (end == std::wstring::npos)
      break;
    pos = end + 1;
  }
  return strings;
}

}  // namespace

std::wstring ExpSymbolsMapHolder::DefaultFileName() {
  std::wstring folder;
  LibCECoreFunc::SystemPathW(folder, tvapi::tvSystemFiles);
  if (folder.empty() || folder.back() != L'/')
    folder += L'/';
  return folder + ItResId(kDefaultFileTextId, ModuleInstance()).str();
}

void ExpSymbolsMapHolder::LoadSymbolMap(const std::wstring& strFile, bool bSHX) {
  if (bSHX)
    m_mapSHX.clear();
  else
    m_mapTTF.clear();
  const std::wstring name = strFile.empty() ? DefaultFileName() : strFile;
  // Zero is the answer for a file that exists. The result of reading it is not looked at here, so
  // a file that cannot be read does not lead to the resource.
  if (IOSFileExists(name) == 0)
    LoadFromFile(name, bSHX);
  else
    LoadFromResource(bSHX);
}

bool ExpSymbolsMapHolder::LoadFromFile(const std::wstring& szFile, bool bSHX) {
  if (!bSHX) {
    m_mapTTF.clear();
    return false;
  }
  m_mapSHX.clear();
  std::vector<converter::symbols::ImportTableRow> rows;
  if (!converter::symbols::ReadTableFromFile(szFile, rows))
    return false;
  for (const auto& row : rows)
    m_mapSHX.emplace(int(row.number), row.text);
  return true;
}

void ExpSymbolsMapHolder::LoadFromResource(bool bSHX) {
  if (bSHX)
    m_mapSHX.clear();
  else
    m_mapTTF.clear();
  std::wstring text;
  if (!ConvertLangRCData(bSHX ? kSpecSymbolsId : kSpecSymbolsTtfId, ModuleInstance(), text))
    return;
  const std::vector<std::wstring> strings = splitStrings(text);
  // An SHX record is number and text; a TrueType one is number, text, font name and a fourth
  // string that is not used. An incomplete last record is dropped: five SHX strings give two
  // records.
  const std::size_t recordSize = bSHX ? 2 : 4;
  for (std::size_t i = 0; i + recordSize <= strings.size(); i += recordSize) {
    const std::optional<int> number = LibFunc::StrToInt(strings[i]);
    // Skips the whole record, so the next one still starts at its number.
    if (!number)
      continue;
    if (bSHX)
      m_mapSHX.emplace(*number, strings[i + 1].substr(0, kMaxText));
    else
      m_mapTTF.emplace(*number, std::make_pair(strings[i + 1].substr(0, kMaxText),
                                               strings[i + 2].substr(0, kMaxText)));
  }
}

bool ExpSymbolsMapHolder::SaveSymbolMap(const std::wstring& strFile) const {
  if (strFile.empty() || m_mapSHX.empty())
    return false;
  std::vector<converter::symbols::ImportTableRow> rows;
  for (const auto& [number, text] : m_mapSHX)
    rows.push_back({uint32_t(number), 0, text});
  return converter::symbols::WriteTableToFile(strFile, rows);
}
