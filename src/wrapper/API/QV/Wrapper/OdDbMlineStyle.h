// OdDbMlineStyle: the facade's wrapper of the engine's QVDbMlineStyle.
#pragma once

#include <QV/Wrapper/OdDbObject.h>

class OdDbMlineStyle : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbMlineStyle, OdDbObject)
};

using OdDbMlineStylePtr = OdSmartPtr<OdDbMlineStyle>;
