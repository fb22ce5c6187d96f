// OdIdViewLine: the facade's wrapper of the engine's QVIdViewLine.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdIdViewLine : public OdDbEntity {
  OD_WRAPPER_CLASS(OdIdViewLine, OdDbEntity)

 public:
  // The viewport the view entity belongs to.
  OdDbObjectId vportId() const;
};

using OdIdViewLinePtr = OdSmartPtr<OdIdViewLine>;
