// The items of a text's lines: a drawing text answers IText, its lines
// ITextLine (both Properties.h), their items ITextItem and, for their font,
// ITextFont.
#pragma once

#include <tvapi/Properties.h>
#include <tvapi/Styles.h>

#include <cstdint>
#include <string>

namespace tvapi {

enum tvAlignEnum {
  tvAlignDefault = -1,
  tvAlignLeft = 0,
  tvAlignCenter = 1,
  tvAlignRight = 2,
  tvAlignAllWidth = 3,
  tvAlignDecimal = 3,
};

enum tvTextLineType { tvTLNormalText = 0, tvTLVerticalText = 2 };

enum tvAllocationEnum {
  tvAlLeft = 0,
  tvAlCentre = 1,
  tvAlRight = 2,
};

// Kinds of text items; the host keeps the number and shows none of them.
enum tvTextItemEnum {
  tvTItString = 0,
  tvTItNumerator = 1,
  tvTItDenominator = 2,
  tvTItFractionEnd = 3,
  tvTItUpperDeviation = 4,
  tvTItLowerDeviation = 5,
  tvTItDeviationEnd = 6,
  tvTItSBase = 7,
  tvTItSUpperIndex = 8,
  tvTItSLowerIndex = 9,
  tvTItSEnd = 16,
  tvTItSpecialSymbol = 17,
  tvTItSpecialSymbolEnd = 18,
  tvTItSpecialSymbolNext = 19,
  tvTItSpecialSymbolDown = 20,
  tvTItSpecialSymbolRight = 21,
  tvTItTab = 22,
  tvTItFontSymbol = 23,
  tvTItSeparator = 24,
  tvTItHyperTextEnd = 25,
  tvTItHyperText = 8192,
  tvTItFontSymbolW = 8215,
};

class ITextItem : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(ITextItem)
  // Tarven's first property of an item, given to every new one.
  virtual int GetProperty() = 0;
  virtual void SetProperty(int value) = 0;
  virtual int GetType() = 0;
  virtual void SetType(int type) = 0;
  virtual std::wstring GetChars() = 0;
  virtual void SetChars(const std::wstring& chars) = 0;
  virtual int32_t GetSymbolNumber() = 0;
  virtual void SetSymbolNumber(int32_t number) = 0;
  virtual bool GetNewLine() = 0;
  virtual void SetNewLine(bool newLine) = 0;
  // Commits what was set.
  virtual bool Update() = 0;
};



}  // namespace tvapi
