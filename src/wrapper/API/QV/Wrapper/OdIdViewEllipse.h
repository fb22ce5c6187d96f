// OdIdViewEllipse: the facade's wrapper of the engine's QVIdViewEllipse.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdIdViewEllipse : public OdDbEntity {
  OD_WRAPPER_CLASS(OdIdViewEllipse, OdDbEntity)

 public:
  // The viewport the view entity belongs to.
  OdDbObjectId vportId() const;
};

using OdIdViewEllipsePtr = OdSmartPtr<OdIdViewEllipse>;
