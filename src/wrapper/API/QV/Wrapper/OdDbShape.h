// OdDbShape: the facade's wrapper of the engine's QVDbShape.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbShape : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbShape, OdDbEntity)
};

using OdDbShapePtr = OdSmartPtr<OdDbShape>;
