// OdDb2dPolyline: the facade's wrapper of the engine's QVDb2dPolyline.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDb2dPolyline : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDb2dPolyline, OdDbEntity)
};

using OdDb2dPolylinePtr = OdSmartPtr<OdDb2dPolyline>;
