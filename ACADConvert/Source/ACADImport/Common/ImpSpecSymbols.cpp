/*
 * Fills the caller's symbol table from a table file or from the module's built-in resource, and
 * writes the table out to a file. The file name and the table are references into the caller's
 * store, so a load changes them in place. GetFileNameAndArraySymbols tries the file first, and the
 * built-in path then clears the name, so a later call without a new name stays with the built-in
 * table.
 */
#include "ImpSpecSymbols.h"

#include "ACADApp/ModuleInstance.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <tarven/ConverterSymbols.h>
#include <tarven/Files.h>
#include <tarven/ResourceData.h>
#include <tarven/Resources.h>

namespace {

constexpr unsigned kBuiltInTableId = 501;  // ID_SPECSYMBOLS_SHX_RCDATA_AND_BMP
constexpr unsigned kFileNameId = 695;      // FILE_SYMBOLS_NAME_DXF
constexpr unsigned kTrueTypeFileNameId = 696;
constexpr unsigned kErrorId = 541;         // ST_SPECSYMBOL_ERROR
constexpr int kSystemFolder = 0;
constexpr std::size_t kMaxText = 255;

// The zero-ended string at pos, and pos moved past its terminator.
std::wstring nextString(const std::wstring& data, std::size_t& pos) {
  // At the end of the data the result is empty and pos stays put, so callers cannot tell the end
  // from an empty item. For "12", zero, "A", zero the first call gives "12" and moves pos from 0
  // to 3.
  if (pos >= data.size())
    return {};
  const std::size_t end = data.find(L'\0', pos);
  const std::size_t stop = end == std::wstring::npos ? data.size() : end;
  std::wstring item = data.substr(pos, stop - pos);
  pos = stop + 1;
  return item;
}

}  // namespace

bool LoadSpecSymbols::GetFileNameAndArraySymbols(bool bChangeFileName) {
  if (bChangeFileName) {
    std::wstring folder;
    LibCECoreFunc::SystemPathW(folder, kSystemFolder);
    if (folder.empty() || folder.back() != L'/')
      folder += L'/';
    nameFileSpecSymbols =
        folder + ItResId(trueTypeFont ? kTrueTypeFileNameId : kFileNameId, ModuleInstance()).str();
  }
  // The error is shown only when a read was tried and failed; an empty name or a non-zero check
  // goes quietly to the built-in table.
  if (!nameFileSpecSymbols.empty() && IOSFileExists(nameFileSpecSymbols) == 0) {
    if (FillArraySymbolsFromFile())
      return true;
    LibCECoreFunc::Error(ItResId(kErrorId, ModuleInstance()).str());
  }
  FillArraySymbols();
  return false;
}

bool LoadSpecSymbols::FillArraySymbolsFromFile() {
  if (nameFileSpecSymbols.empty())
    return false;
  // Cleared before the read, so a failed read leaves an empty table and not the former one.
  arrSpecSymbols.clear();
  std::vector<converter::symbols::ImportTableRow> rows;
  if (!converter::symbols::ReadTableFromFile(nameFileSpecSymbols, rows))
    return false;
  for (const auto& row : rows)
    arrSpecSymbols.push_back({row.number, row.text});
  return true;
}

void LoadSpecSymbols::FillArraySymbols() {
  nameFileSpecSymbols.clear();
  arrSpecSymbols.clear();
  std::wstring data;
  if (!ConvertLangRCData(kBuiltInTableId, ModuleInstance(), data))
    return;
  std::size_t pos = 0;
  std::wstring number = nextString(data, pos);
  // The data is a run of number and text pairs, ended by the first empty number.
  while (!number.empty()) {
    // A number that does not parse becomes id 0; its pair is still kept, and the reading stays in
    // step.
    const uint32_t id = LibFunc::StrToUint(number).value_or(0);
    // The cut to 255 characters comes after pos has passed the whole string, so a long text does
    // not shift the next number.
    std::wstring text = nextString(data, pos).substr(0, kMaxText);
    arrSpecSymbols.push_back({id, std::move(text)});
    number = nextString(data, pos);
  }
}

bool LoadSpecSymbols::FillFileSymbolsFromArrayFile(const std::wstring& file) {
  if (file.empty() || arrSpecSymbols.empty())
    return false;
  std::vector<converter::symbols::ImportTableRow> rows;
  rows.reserve(arrSpecSymbols.size());
  // The table holds only id and text, so the row's middle field is written as 0.
  for (const auto& entry : arrSpecSymbols)
    rows.push_back({entry.id, 0, entry.text});
  return converter::symbols::WriteTableToFile(file, rows);
}
