// OdDbArcAlignedText: the facade's wrapper of the engine's QVDbArcAlignedText.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbArcAlignedText : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbArcAlignedText, OdDbEntity)
};

using OdDbArcAlignedTextPtr = OdSmartPtr<OdDbArcAlignedText>;
