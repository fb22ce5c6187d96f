// OdDbAttribute: the facade's wrapper of the engine's QVDbAttribute.
#pragma once

#include <QV/Wrapper/OdDbText.h>

class OdDbAttribute : public OdDbText {
  OD_WRAPPER_CLASS(OdDbAttribute, OdDbText)
};

using OdDbAttributePtr = OdSmartPtr<OdDbAttribute>;
