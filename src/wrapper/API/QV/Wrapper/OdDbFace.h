// OdDbFace: the facade's wrapper of the engine's QVDbFace.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbFace : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbFace, OdDbEntity)
};

using OdDbFacePtr = OdSmartPtr<OdDbFace>;
