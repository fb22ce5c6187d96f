// OdIdComplexEntity: the facade's wrapper of the engine's QVIdComplexEntity.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdIdComplexEntity : public OdDbEntity {
  OD_WRAPPER_CLASS(OdIdComplexEntity, OdDbEntity)

 public:
  // The viewport the view entity belongs to.
  OdDbObjectId vportId() const;
};

using OdIdComplexEntityPtr = OdSmartPtr<OdIdComplexEntity>;
