// OdDbText: the facade's wrapper of the engine's QVDbText.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbText : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbText, OdDbEntity)
};

using OdDbTextPtr = OdSmartPtr<OdDbText>;
