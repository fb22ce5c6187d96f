// OdDbGroup: the facade's wrapper of the engine's QVDbGroup.
#pragma once

#include <QV/Wrapper/OdDbObject.h>

class OdDbGroup : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbGroup, OdDbObject)
};

using OdDbGroupPtr = OdSmartPtr<OdDbGroup>;
