// OdIdViewSpline: the facade's wrapper of the engine's QVIdViewSpline.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdIdViewSpline : public OdDbEntity {
  OD_WRAPPER_CLASS(OdIdViewSpline, OdDbEntity)

 public:
  // The viewport the view entity belongs to.
  OdDbObjectId vportId() const;
};

using OdIdViewSplinePtr = OdSmartPtr<OdIdViewSpline>;
