// The engine dimension's text made of a Tarven dimension text's parts: the
// text override or the DIMPOST pattern around "<>", and the text variables
// that go with it.
#pragma once

#include "ExpDimensionTextForms.h"
#include "ExpWritableItem.h"

#include <QV/Wrapper/OdDbDimension.h>
#include <QV/Wrapper/OdString.h>
#include <tvapi/tvapi.h>

#include <utility>

class MdBaseDimension;

template <class Dimension>
class ExpDimensionText;

template <>
class ExpDimensionText<MdBaseDimension> {
 public:
  ExpDimensionText(const ISymbolContainer* pSymbolsContainer, const ISettingsContainer* pSettingsContainer,
                   MdBaseDimension* pDimension, const tvapi::IDimensionTextPtr& ptrTextParam,
                   ExpEntityItemBase::ExpobjState state);
  virtual ~ExpDimensionText();
  ExpDimensionText(const ExpDimensionText&) = delete;
  ExpDimensionText& operator=(const ExpDimensionText&) = delete;

  void SetExpObjState(ExpEntityItemBase::ExpobjState state) { m_objState = state; }
  ExpEntityItemBase::ExpobjState GetExpObjState() const { return m_objState; }

  void Write(OdDbDimension& dim) const;
  // The colour of the text style's font, 0x00BBGGRR; 0 without one.
  int GetTextColor() const;

  tvapi::ITextLinePtr GetTextPart(dimension::dim_text_substr_t part) const;
  OdString getContent(const tvapi::ITextLinePtr& line) const;
  OdString getContentWOFormating(const tvapi::ITextLinePtr& line) const;
  OdString getSign() const;
  bool getTolerance(std::pair<OdString, OdString>& pair) const;
  OdString ComposeText() const;
  OdString ComposeSuffix() const;
  OdString getTextUnder() const;
  void setDeviationTextAlignment(OdDbDimension& dim) const;

  bool IsAutomatic() const;
  bool IsToleranceShown() const;
  bool IsLimits() const;
  bool HasNominal() const;

 private:
  // The leading codes of every line: the style's font, height and width.
  OdString LeadingCodes() const;

  const ISymbolContainer* m_pSymbolsContainer;
  const ISettingsContainer* m_pSettingsContainer;
  MdBaseDimension* m_pDimension;
  tvapi::IDimensionTextPtr m_ptrTextParam;
  ExpEntityItemBase::ExpobjState m_objState;
};
