// A dimension's text into the parts of a Tarven dimension text: one line
// converter per part sharing one formatting stack, the split of a text
// override around the measured value "<>", and small helpers of the
// dimension texts.
#pragma once

#include "ACADRead/FormattingProperties.h"
#include "ACADRead/RdxfTextSymbols.h"

#include <tarven/Core2D.h>
#include <tvapi/tvapi.h>

#include <gmk/GkPoint.h>

#include <memory>
#include <string>
#include <vector>

class RU_TextDimDxf {
 public:
  enum EnPartOfDimText { pdtPrefix = 0, pdtTextInto = 1, pdtSuffix = 2, pdtTextUnder = 3 };

  // A part whose line the dimension text does not give has no converter.
  RU_TextDimDxf(const tvapi::IDimensionTextPtr& dimText, bool tarvenTextCast, bool dos,
                const SymbolsReplacementList& specSymbols, const std::wstring& dimTextFontName,
                const std::wstring& dimTextDefFontName, double fontHeight, uint32_t color, uint32_t colorT5,
                double italic, double ksu, unsigned style, bool underline, bool bold);
  ~RU_TextDimDxf();
  RU_TextDimDxf(const RU_TextDimDxf&) = delete;
  RU_TextDimDxf& operator=(const RU_TextDimDxf&) = delete;

  FormattingPropsStack& GetFormattingStack() { return m_formattingStack; }
  // The part's converters over the shared stack; the deviations are
  // written by the creator, one run each.
  void DecomposeAndConvertStringToTextLineParam(double acadScale, EnPartOfDimText part);

  std::unique_ptr<RU_TextAndSpecSymbol> m_devMax;
  std::unique_ptr<RU_TextAndSpecSymbol> m_devMin;
  std::unique_ptr<RU_TextAndSpecSymbol> m_prefix;
  std::unique_ptr<RU_TextAndSpecSymbol> m_textInto;
  std::unique_ptr<RU_TextAndSpecSymbol> m_suffix;
  // One per line under the dimension line, filled by the creator.
  std::vector<std::unique_ptr<RU_TextAndSpecSymbol>> m_textsUnder;
  FormattingPropsStack m_formattingStack;
  tvapi::IDimensionTextPtr m_dimText;
};

// The override source split at its first "<>": the format codes in force
// there apply to the measured value dimNom and to the suffix; the text
// before it is the prefix. Without "<>" the whole source is the nominal
// text.
void GetDimNominal(const std::wstring& source, const std::wstring& dimNom, const std::wstring& dimPref,
                   const std::wstring& dimSuf, std::wstring& textNom, std::wstring& textPref, std::wstring& textSuf);
// The text before "<", between "<" and ">", and after ">".
void RU_ExtractDimTextFromDimension(const std::wstring& source, std::wstring& textBefore, std::wstring& textInto,
                                    std::wstring& textAfter);
// A symmetric deviation ("±" or "%%p" and a number) taken out of the text.
void RU_ExtractDimTextFromTEXT(const std::wstring& source, std::wstring& res, std::wstring& devMax,
                               std::wstring& devMin);
// Whole degrees a text angle lies outside the sweep from angle1 to angle2:
// negative before angle1, positive after angle2, 0 within.
int RU_GetAngleTextPos(double angleText, double angle1, double angle2);
unsigned ConvertWsStyleIdToUInt(const WsStyleId& id);
// Moves p along the direction angle (radians) until its foot on the line
// through pBy in that direction is pBy.
void CorrectPoint(GkCartPoint& p, const GkCartPoint& pBy, double angle);
