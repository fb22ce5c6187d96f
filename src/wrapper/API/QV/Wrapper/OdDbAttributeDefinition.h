// OdDbAttributeDefinition: the facade's wrapper of the engine's QVDbAttributeDefinition.
#pragma once

#include <QV/Wrapper/OdDbText.h>

class OdDbMText;

class OdDbAttributeDefinition : public OdDbText {
  OD_WRAPPER_CLASS(OdDbAttributeDefinition, OdDbText)

 public:
  // The engine's status numbers.
  int setTag(const OdString& tag);
  int setPrompt(const OdString& prompt);
  int setInvisible(bool invisible);
  int setLockPositionInBlock(bool locked);
  // As OdDbAttribute::setMTextAttribute: the definition keeps the text.
  int setMTextAttributeDefinition(OdDbMText* text);

  OdString tag() const;
  bool isConstant() const;
  bool isInvisible() const;
  bool lockPositionInBlock() const;
  bool isMTextAttributeDefinition() const;
  // As OdDbAttribute::getMTextAttribute.
  OdSmartPtr<OdDbMText> getMTextAttributeDefinition() const;
};

using OdDbAttributeDefinitionPtr = OdSmartPtr<OdDbAttributeDefinition>;
