// OdIdViewArc: the facade's wrapper of the engine's QVIdViewArc.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdIdViewArc : public OdDbEntity {
  OD_WRAPPER_CLASS(OdIdViewArc, OdDbEntity)

 public:
  // The viewport the view entity belongs to.
  OdDbObjectId vportId() const;
};

using OdIdViewArcPtr = OdSmartPtr<OdIdViewArc>;
