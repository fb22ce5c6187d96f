// OdDbMline: the facade's wrapper of the engine's QVDbMline.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbMline : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbMline, OdDbEntity)
};

using OdDbMlinePtr = OdSmartPtr<OdDbMline>;
