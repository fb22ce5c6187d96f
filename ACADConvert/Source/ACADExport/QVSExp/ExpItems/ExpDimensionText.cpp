/*
 * Builds the text of an exported dimension from the CAD document's dimension text and sets it,
 * with the tolerance variables, on the engine dimension. Write drives the work: it joins the
 * prefix, ComposeText and ComposeSuffix, then chooses between the DIMPOST pattern and the text
 * override. Lines go through getContent, which keeps formatting, or getContentWOFormating, which
 * yields bare characters for stacking and arithmetic. The predicates choose the form and are
 * evaluated afresh on every call, so a new state given to SetExpObjState has to arrive before
 * Write. Joining the finished parts is left to dimension::ComposeMainText.
 */
#include "ExpDimensionText.h"

#include "ExpParam/ExpDXFDWGSettingsBase.h"
#include "ExpParam/ExpSettingsBase.h"
#include "ExpTextContent.h"
#include "LibFunc/LibFunk.h"

#include <tarven/Core2D.h>

#include <memory>
#include <string>

namespace {

std::wstring plain(const OdString& text) { return text.c_str(); }

}  // namespace

// The raw pointers are kept as given and not owned, so the containers and the dimension must
// outlive this object. Each of them, and the text parameter, may be null: the methods test them
// and fall back to empty text or a neutral answer.
ExpDimensionText<MdBaseDimension>::ExpDimensionText(const ISymbolContainer* pSymbolsContainer,
                                                    const ISettingsContainer* pSettingsContainer,
                                                    MdBaseDimension* pDimension,
                                                    const tvapi::IDimensionTextPtr& ptrTextParam,
                                                    ExpEntityItemBase::ExpobjState state)
    : m_pSymbolsContainer(pSymbolsContainer),
      m_pSettingsContainer(pSettingsContainer),
      m_pDimension(pDimension),
      m_ptrTextParam(ptrTextParam),
      m_objState(state) {}

ExpDimensionText<MdBaseDimension>::~ExpDimensionText() = default;

// ------------------------------------------------------------ predicates

bool ExpDimensionText<MdBaseDimension>::IsAutomatic() const {
  // In the st_inViewWithBreak state a dimension counts as typed even when its nominal is
  // automatic, so its nominal line is written out instead of the "<>" placeholder.
  return m_ptrTextParam && m_objState != ExpEntityItemBase::st_inViewWithBreak && m_ptrTextParam->GetAutoNominal();
}

bool ExpDimensionText<MdBaseDimension>::IsToleranceShown() const {
  return m_pDimension && m_pDimension->GetDimensionText().NeedWriteTolerance();
}

bool ExpDimensionText<MdBaseDimension>::IsLimits() const {
  return m_pDimension && m_pDimension->GetDimensionText().NeedWriteLimits();
}

bool ExpDimensionText<MdBaseDimension>::HasNominal() const {
  // False in one case only: a core dimension in the limits form with no tolerance class shown,
  // where the two limits stand in for the nominal. Without a core dimension both predicates are
  // false and the nominal is kept.
  return !(m_pDimension && !IsToleranceShown() && IsLimits());
}

// ------------------------------------------------------------ parts

int ExpDimensionText<MdBaseDimension>::GetTextColor() const {
  if (!m_ptrTextParam)
    return 0;
  const tvapi::ITextStylePtr style = LibFunc::GetTextStyle(m_ptrTextParam->GetTextStyle());
  const tvapi::ITextFontPtr font = style ? style->GetFont() : nullptr;
  return font ? int(font->GetColor()) : 0;
}

tvapi::ITextLinePtr ExpDimensionText<MdBaseDimension>::GetTextPart(dimension::dim_text_substr_t part) const {
  if (!m_ptrTextParam)
    return nullptr;
  // Turns a line without characters into null, so that getContent later returns nothing at all for
  // it instead of a string that holds formatting codes alone.
  const auto nonEmpty = [](const tvapi::ITextLinePtr& line) {
    return line && !line->GetString().empty() ? line : tvapi::ITextLinePtr();
  };
  switch (part) {
    case dimension::prefix: return nonEmpty(m_ptrTextParam->GetTextLine(tvapi::tvDTLPrefix));
    // Null for an automatic nominal, because the engine fills in the measured value itself. Unlike
    // the prefix, unit and suffix, a typed nominal line is returned even when it is empty.
    case dimension::nominal: return IsAutomatic() ? nullptr : m_ptrTextParam->GetTextLine(tvapi::tvDTLNominal);
    case dimension::deviationHigh:
      return m_ptrTextParam->GetDeviations() ? m_ptrTextParam->GetTextLine(tvapi::tvDTLUpperDeviation) : nullptr;
    case dimension::deviationLow:
      return m_ptrTextParam->GetDeviations() ? m_ptrTextParam->GetTextLine(tvapi::tvDTLLowerDeviation) : nullptr;
    case dimension::unit: return nonEmpty(m_ptrTextParam->GetTextLine(tvapi::tvDTLUnit));
    case dimension::suffix: return nonEmpty(m_ptrTextParam->GetTextLine(tvapi::tvDTLSuffix));
    default: return nullptr;
  }
}

OdString ExpDimensionText<MdBaseDimension>::LeadingCodes() const {
  const ExpSettingsBase* settings = m_pSettingsContainer ? m_pSettingsContainer->GetSettings() : nullptr;
  if (!settings || !m_ptrTextParam)
    return OdString();
  const ExpDXFDWGSettingsBase& params = settings->GetSettingsDXFDWG();
  const ExpTextProperties properties(m_ptrTextParam->GetTextStyle(), params.GetNarrowDimScript(),
                                     params.GetColorByLayer(), !params.GetNotTrueTypeToTxt(),
                                     params.GetNarrowAutoCorrection());
  // No item is added to this content, so the result is just what its constructor writes for the
  // style.
  return ExpTextContent(properties, CP_UNDEFINED).m_strContent;
}

// Converts the line item by item into multiline-text content, using the symbol maps of the
// container. A null line gives an empty string, so callers pass the result of GetTextPart on
// without testing it.
OdString ExpDimensionText<MdBaseDimension>::getContent(const tvapi::ITextLinePtr& line) const {
  const ExpSettingsBase* settings = m_pSettingsContainer ? m_pSettingsContainer->GetSettings() : nullptr;
  if (!settings || !line || !m_pSymbolsContainer)
    return OdString();
  const ExpDXFDWGSettingsBase& params = settings->GetSettingsDXFDWG();
  const bool shx = !params.GetNotTrueTypeToTxt();
  const ExpTextProperties properties(m_ptrTextParam ? m_ptrTextParam->GetTextStyle() : 0,
                                     params.GetNarrowDimScript(), params.GetColorByLayer(), shx,
                                     params.GetNarrowAutoCorrection());
  ExpTextContent content(properties, CP_UNDEFINED);
  ExpTextItemFactory factory;
  for (std::size_t n = 0; n < line->GetItemCount(); ++n) {
    // The wrapper keeps a reference to the item: it must outlive it.
    const tvapi::ITextItemPtr item = line->GetItem(n);
    std::unique_ptr<ExpTextItem> wrapper(factory.CreateTextItem(item, properties,
                                                                m_pSymbolsContainer->GetSymbolMap(),
                                                                m_pSymbolsContainer->GetSymbolMapTTF(), shx));
    if (wrapper)
      content += *wrapper;
  }
  // Closes the line after its last item. It has to run before m_bStackExist and m_strContent are
  // read.
  content.EndLine(factory);
  if (!content.m_bStackExist)
    return content.m_strContent;
  // Content with a stacked fraction is centred on the line by \A1, and the braces keep whatever it
  // changes from reaching the parts that are appended after it.
  OdString wrapped(L"\\A1;{");
  wrapped += content.m_strContent;
  wrapped += L"}";
  return wrapped;
}

OdString ExpDimensionText<MdBaseDimension>::getContentWOFormating(const tvapi::ITextLinePtr& line) const {
  if (!line || !m_pSymbolsContainer)
    return OdString();
  std::wstring text;
  for (std::size_t n = 0; n < line->GetItemCount(); ++n)
    if (const tvapi::ITextItemPtr item = line->GetItem(n))
      text += item->GetChars();
  return OdString(text.c_str());
}

OdString ExpDimensionText<MdBaseDimension>::getSign() const {
  if (!m_pDimension)
    return OdString();
  // The text object is a copy: the line is read from one kept here.
  const MdDimensionText text = m_pDimension->GetDimensionText();
  // Refers into the local copy above, so the copy must stay a named variable until SignText has
  // returned.
  const MdDimensionTextLine& line = text.GetFirstLine();
  const std::pair<std::wstring, wchar_t> other = line.GetSpecSymbolTypOther();
  return OdString(
      dimension::SignText(line.GetSpecSymbol(), IsAutomatic(), m_pDimension->GetDimType(), other.first, other.second)
          .c_str());
}

// Returns true only when at least one deviation has characters; the other one may then be empty.
// For example, an upper "+0.2" with an empty lower line gives {"+0.2", ""}. Callers should read
// the pair only after a true result, since one of the false paths leaves it as it came in.
bool ExpDimensionText<MdBaseDimension>::getTolerance(std::pair<OdString, OdString>& pair) const {
  if (!IsLimits() && !(m_ptrTextParam && m_ptrTextParam->GetDeviations())) {
    pair = {OdString(), OdString()};
    return false;
  }
  const tvapi::ITextLinePtr upper = GetTextPart(dimension::deviationHigh);
  const tvapi::ITextLinePtr lower = GetTextPart(dimension::deviationLow);
  const bool upperText = upper && !upper->GetString().empty();
  const bool lowerText = lower && !lower->GetString().empty();
  if (!upperText && !lowerText)
    return false;
  // Bare characters are needed here: DeviationsText compares the signs and digits, and LimitsOf
  // parses them as numbers, so formatting codes would defeat both.
  pair = {getContentWOFormating(upper), getContentWOFormating(lower)};
  return true;
}

// ------------------------------------------------------------ composing

OdString ExpDimensionText<MdBaseDimension>::ComposeText() const {
  // Collects the parts and leaves their order to ComposeMainText. A null text parameter keeps the
  // defaults: no brackets, no underline and no tolerance class.
  dimension::MainTextParts parts;
  parts.leading = plain(LeadingCodes());
  if (m_ptrTextParam) {
    parts.bracketsKind = int(m_ptrTextParam->GetBrackets());
    parts.underline = m_ptrTextParam->GetUnderline();
    parts.toleranceClass = m_ptrTextParam->GetToleranceClass();
  }
  parts.sign = plain(getSign());
  parts.automatic = IsAutomatic();
  parts.hasNominal = HasNominal();
  if (!parts.automatic && parts.hasNominal)
    parts.nominal = plain(getContent(GetTextPart(dimension::nominal)));
  parts.toleranceShown = IsToleranceShown();
  parts.limits = IsLimits();
  // Deviations are put into the text only for a typed value. For an automatic one Write passes
  // them to the engine as DIMTP and DIMTM, and adding them here as well would show them twice.
  if (!parts.automatic) {
    std::pair<OdString, OdString> deviations;
    if (getTolerance(deviations)) {
      parts.hasDeviations = true;
      parts.upper = plain(deviations.first);
      parts.lower = plain(deviations.second);
      // Tarven's deviation lines hold deviations also in the limits form,
      // which shows the nominal moved by each: the stack holds those limits.
      if (parts.limits && !parts.hasNominal)
        if (const auto limits = dimension::LimitsOf(plain(getContentWOFormating(GetTextPart(dimension::nominal))),
                                                    parts.upper, parts.lower)) {
          // With a nominal of "50" and deviations "+0,2" and "-0,1", the stack receives "50,2"
          // over "49,9". When one of the three texts does not read as a number, LimitsOf gives
          // nothing and the deviations stay as typed.
          parts.upper = limits->first;
          parts.lower = limits->second;
        }
      // Without a core dimension the deviations are stacked at centre.
      parts.sizeClass = m_pDimension ? m_pDimension->GetDimensionText().GetSizeTextDefect()
                                     : int(dimension::sizeDefect_centerAlign);
    }
  }
  return OdString(dimension::ComposeMainText(parts).c_str());
}

OdString ExpDimensionText<MdBaseDimension>::getTextUnder() const {
  if (!m_ptrTextParam)
    return OdString();
  // The raw characters of all lines are gathered first, because the formatted content could hold
  // codes even for blank lines, and \X would then open an empty lower part.
  std::wstring whole;
  const std::size_t count = m_ptrTextParam->GetTextUnderCount();
  for (std::size_t i = 0; i < count; ++i)
    if (const tvapi::ITextLinePtr line = m_ptrTextParam->GetTextUnderLine(i))
      whole += line->GetString();
  if (whole.empty())
    return OdString();
  // \X splits a dimension text in two: what precedes it stands above the dimension line and what
  // follows stands below. For that reason this part has to come last in ComposeSuffix.
  OdString text(L"\\X");
  for (std::size_t i = 0; i < count; ++i)
    text += getContent(m_ptrTextParam->GetTextUnderLine(i));
  return text;
}

OdString ExpDimensionText<MdBaseDimension>::ComposeSuffix() const {
  OdString text = getContent(GetTextPart(dimension::unit));
  text += getContent(GetTextPart(dimension::suffix));
  text += getTextUnder();
  return text;
}

void ExpDimensionText<MdBaseDimension>::setDeviationTextAlignment(OdDbDimension& dim) const {
  if (!m_pDimension)
    return;
  // DIMTOLJ stays untouched when the size class is not one of the known four.
  if (const auto justification =
          dimension::DeviationJustification(m_pDimension->GetDimensionText().GetSizeTextDefect()))
    dim.setDimtolj(*justification);
}

// Sets every text-related property on the dimension. The prefix, main text and suffix are joined
// in reading order before the target property is chosen.
void ExpDimensionText<MdBaseDimension>::Write(OdDbDimension& dim) const {
  OdString text = getContent(GetTextPart(dimension::prefix));
  text += ComposeText();
  text += ComposeSuffix();
  const bool automatic = IsAutomatic();
  // DIMPOST is a pattern in which the engine replaces "<>" with the measured value, so it suits an
  // automatic nominal. A typed value, or an automatic one in the limits form, becomes the text
  // override instead.
  if (HasNominal() && automatic)
    dim.setDimpost(text);
  else
    dim.setDimensionText(text);
  // A negative DIMGAP makes the engine draw a box around the text; its absolute value is the gap.
  if (m_ptrTextParam && m_ptrTextParam->GetFrame())
    dim.setDimgap(-1.0);
  if (automatic && m_pDimension) {
    if (IsLimits())
      dim.setDimlim(true);
    else
      dim.setDimtol(true);
    dim.setDimtdec(5);
    // DIMTM holds the lower deviation with its sign turned, as the engine puts the minus in front
    // when it displays it: a lower deviation of -0.1 is stored as 0.1. DIMTP takes the upper one
    // as it is.
    dim.setDimtm(-m_pDimension->LowDefect());
    dim.setDimtp(m_pDimension->HighDefect());
  }
  setDeviationTextAlignment(dim);
  if (!getTextUnder().isEmpty())
    dim.useDefaultTextPosition();
  else
    dim.useSetTextPosition();
}
