// OdDbAttribute: the facade's wrapper of the engine's QVDbAttribute.
#pragma once

#include <QV/Wrapper/OdDbText.h>

class OdDbMText;

class OdDbAttribute : public OdDbText {
  OD_WRAPPER_CLASS(OdDbAttribute, OdDbText)

 public:
  // The engine's status numbers.
  int setTag(const OdString& tag);
  int setInvisible(bool invisible);
  int setLockPositionInBlock(bool locked);
  // The text wrapped by `text` (none for a wrapper of nothing), which the
  // attribute keeps from then on.
  int setMTextAttribute(OdDbMText* text);

  OdString tag() const;
  bool isInvisible() const;
  bool isMTextAttribute() const;
  // The attribute's own multiline text, which it keeps; an attribute without
  // one is refused by the pool.
  OdSmartPtr<OdDbMText> getMTextAttribute() const;
};

using OdDbAttributePtr = OdSmartPtr<OdDbAttribute>;
