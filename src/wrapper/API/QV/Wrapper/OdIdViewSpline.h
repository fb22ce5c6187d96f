// OdIdViewSpline: the facade's wrapper of the engine's QVIdViewSpline.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdIdViewSpline : public OdDbEntity {
  OD_WRAPPER_CLASS(OdIdViewSpline, OdDbEntity)
};

using OdIdViewSplinePtr = OdSmartPtr<OdIdViewSpline>;
