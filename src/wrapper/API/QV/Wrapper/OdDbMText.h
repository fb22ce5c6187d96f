// OdDbMText: the facade's wrapper of the engine's QVDbMText.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbMText : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbMText, OdDbEntity)
};

using OdDbMTextPtr = OdSmartPtr<OdDbMText>;
