// OdIdViewCircle: the facade's wrapper of the engine's QVIdViewCircle.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdIdViewCircle : public OdDbEntity {
  OD_WRAPPER_CLASS(OdIdViewCircle, OdDbEntity)

 public:
  // The viewport the view entity belongs to.
  OdDbObjectId vportId() const;
};

using OdIdViewCirclePtr = OdSmartPtr<OdIdViewCircle>;
