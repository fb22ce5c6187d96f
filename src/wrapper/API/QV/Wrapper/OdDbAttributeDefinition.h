// OdDbAttributeDefinition: the facade's wrapper of the engine's QVDbAttributeDefinition.
#pragma once

#include <QV/Wrapper/OdDbText.h>

class OdDbAttributeDefinition : public OdDbText {
  OD_WRAPPER_CLASS(OdDbAttributeDefinition, OdDbText)
};

using OdDbAttributeDefinitionPtr = OdSmartPtr<OdDbAttributeDefinition>;
