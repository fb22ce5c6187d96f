// OdDbProxyEntity: the facade's wrapper of the engine's QVDbProxyEntity.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbProxyEntity : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbProxyEntity, OdDbEntity)
};

using OdDbProxyEntityPtr = OdSmartPtr<OdDbProxyEntity>;
