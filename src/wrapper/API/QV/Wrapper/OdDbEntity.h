// OdDbEntity: the facade's wrapper of the engine's QVDbEntity.
#pragma once

#include <QV/Wrapper/OdDbObject.h>

class OdDbEntity : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbEntity, OdDbObject)
};

using OdDbEntityPtr = OdSmartPtr<OdDbEntity>;
