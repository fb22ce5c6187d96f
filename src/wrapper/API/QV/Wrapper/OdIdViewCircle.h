// OdIdViewCircle: the facade's wrapper of the engine's QVIdViewCircle.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdIdViewCircle : public OdDbEntity {
  OD_WRAPPER_CLASS(OdIdViewCircle, OdDbEntity)
};

using OdIdViewCirclePtr = OdSmartPtr<OdIdViewCircle>;
