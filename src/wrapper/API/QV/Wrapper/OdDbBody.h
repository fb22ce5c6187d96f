// OdDbBody: the facade's wrapper of the engine's QVDbBody.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbBody : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbBody, OdDbEntity)
};

using OdDbBodyPtr = OdSmartPtr<OdDbBody>;
