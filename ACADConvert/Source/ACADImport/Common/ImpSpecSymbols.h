// The replacement table of the special symbols of DWG and DXF texts: from a
// table file when one is named and readable, else from the module's
// built-in table; and the table written to a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SymbolsReplacementInfo {
  uint32_t id = 0;
  std::wstring text;

  bool operator==(const SymbolsReplacementInfo& other) const { return id == other.id && text == other.text; }
};

using SymbolsReplacementList = std::vector<SymbolsReplacementInfo>;

// A view on the tuning store's file name and table; it owns neither.
class LoadSpecSymbols {
 public:
  LoadSpecSymbols(bool trueTypeFont, std::wstring& nameFileSpecSymbols,
                  SymbolsReplacementList& arrSpecSymbols)
      : trueTypeFont(trueTypeFont), nameFileSpecSymbols(nameFileSpecSymbols), arrSpecSymbols(arrSpecSymbols) {}

  // True when the table now comes from the file, false when it is the
  // built-in one (the file name is then empty).
  bool GetFileNameAndArraySymbols(bool bChangeFileName);
  bool FillArraySymbolsFromFile();
  void FillArraySymbols();
  bool FillFileSymbolsFromArrayFile(const std::wstring& file);

 private:
  bool trueTypeFont;
  std::wstring& nameFileSpecSymbols;
  SymbolsReplacementList& arrSpecSymbols;
};
