// One line of drawing text into the items of a Tarven text line: format
// codes into runs with their own font properties, each run then cut at
// special symbols, "%%" codes and Unicode escapes; and the string helpers
// the text conversion shares.
#pragma once

#include "ACADRead/FormattingProperties.h"
#include "ACADRead/Wraplt.h"
#include "ImpSpecSymbols.h"

#include <tvapi/tvapi.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Unicode escapes of drawing texts.
class CharConverter {
 public:
  enum enTypeSequence { tsCIF = 0, tsMIF = 1, tsUndef = 2 };

  // "1"-"9", "A"-"F", "a"-"f"; anything else (also "0") gives 0.
  static unsigned HexToByte(wchar_t c);
  // The first four hexadecimal digits, most significant first; 0 for null
  // or a shorter text.
  static uint16_t StrToW(const wchar_t* p);
  // Every escape of that prefix with four characters behind it becomes its
  // character; true when anything was replaced.
  static bool ReplaceSequence(std::wstring& text, const std::wstring& prefix, enTypeSequence type);
};

// "\U+", "\u+", "\M+0" and "\m+0" escapes into their characters.
void ReplaceUnicodeSymbolsInString(std::wstring& text);

// Removes the first occurrence of sub from client; its position, -1 when
// either is empty or sub does not occur.
int RU_Remove_Substring_From_String(std::wstring& client, const std::wstring& sub, bool caseSensitive);

// Number parameters of format codes, read from pos (left behind them).
// A number of "0"-"9", "-", "." with an optional "x" (times current) ends at
// ";", "|" or "}" (consumed) or before any other character; 0 when it is no
// complete number.
double ConvertStrToDouble(const std::wstring& source, std::size_t& pos, double current);
// Up to ";" or "|" (consumed) or the end; 0 when no integer.
int ConvertStrToInt(const std::wstring& source, std::size_t& pos);
// Up to ";" or "|" (left at pos); atSemicolon tells which ended it.
int RU_ConvertStrToInt(const std::wstring& source, std::size_t& pos, bool& atSemicolon);
// Up to ";", "|" or "}" (consumed); 0 when no complete number.
double RU_ConvertStrToDouble(const std::wstring& source, std::size_t& pos);

// The pieces of source between separators, in order; empty pieces only when
// asked for. An empty separator gives the whole source.
void RU_Decomposition_String_To_Strings_Array(const std::wstring& source, const std::wstring& separator,
                                              bool createEmptyStrings, std::vector<std::wstring>& destStringsArray);
// The lines of source at every newline (empty lines kept); none for an empty
// source.
void RU_StringDecomposition(const std::wstring& source, std::vector<std::wstring>& res);
// Leading and trailing spaces removed, then one trailing point.
void RU_ClearSpaces(std::wstring& s);

// A piece of a run while it is cut at special symbols.
struct RU_TextOrSpecSymbol {
  uint16_t m_num = 0;
  tvapi::tvTextItemEnum m_symb = tvapi::tvTItString;
  BitFlagsPr m_flags;
  std::wstring m_textContent;
  bool m_systemFontSymbol = false;
};

class RU_TextAndSpecSymbol {
 public:
  enum alignment { center = 0, bottom = 1, top = 2 };
  // No text style.
  static constexpr unsigned kNoStyle = 0xFFFF;
  // A run holds at most this many characters.
  static constexpr std::size_t kRunLength = 127;

  // Undefined italic, ksu and fontHeight (the import's undefined marker)
  // come from the style when one is given, else italic on, width 1,
  // height 5. The symbol list must outlive the converter.
  RU_TextAndSpecSymbol(const tvapi::ITextLinePtr& ptrTextLine, const std::wstring& source, bool tarvenTextCast,
                       bool dos, const SymbolsReplacementList& specSymbols, const std::wstring& fontName,
                       const std::wstring& defFontName, double fontHeight, double italic, uint32_t color,
                       uint32_t colorT5, double ksu, bool underLine, bool bold, unsigned style);
  // Another line with the settings, fonts, colours and flags of other.
  RU_TextAndSpecSymbol(const tvapi::ITextLinePtr& ptrTextLine, const std::wstring& source,
                       const RU_TextAndSpecSymbol& other);
  RU_TextAndSpecSymbol(const RU_TextAndSpecSymbol&) = delete;
  RU_TextAndSpecSymbol& operator=(const RU_TextAndSpecSymbol&) = delete;

  // Not owned; shared by the lines of one text.
  void SetFormattingStack(FormattingPropsStack* stack) { m_pFormattingStack = stack; }

  // Format codes, then special symbols, into the line.
  void DecomposeAndConvertStringToTextLineParam(double acadScale);
  // m_source as one run with the current properties; returns 0.
  double ConvertStringToTextLineParam();
  // The format codes alone, into workArrTextItem.
  void DecomposeStringToItemsArray(double acadScale);

  void InitTextItem(TextItemProp& item, int& count) const;
  void AddTextItemToWorkArray(TextItemProp& item, int& count);
  void AddSymbolOrText(TextItemProp& item, wchar_t ch, int& count);
  void CloseDeviation();
  static alignment GetAlignment(int n);

  std::wstring m_source;
  tvapi::ITextLinePtr m_ptrTextLine;
  TextItemProp m_propTextitem;
  bool foundPlusMinus = false;
  bool m_tarvenTextCast = false;
  bool m_dos = false;
  const SymbolsReplacementList& localArraySpecSymbols;
  double fontHeight = 5;
  double italic = 0;
  uint32_t color = 0;
  double ksu = 1;
  std::wstring fontName;
  double defFontHeight = 5;
  uint32_t defColor = 0;
  std::wstring defFontName;
  int m_countDeviat = 0;
  bool m_underLine = false;
  bool m_bold = false;
  bool m_newLine = true;
  tvapi::tvTextItemEnum m_type = tvapi::tvTItString;
  std::vector<TextItemProp> workArrTextItem;
  FormattingPropsStack* m_pFormattingStack = nullptr;

 private:
  // One item of a piece; false when the line gave none.
  bool writePiece(const RU_TextOrSpecSymbol& piece, const std::wstring& text);
  void addStructuralRun(tvapi::tvTextItemEnum type, const std::wstring& text);
  bool ownerIsLinearDimension() const;
};
