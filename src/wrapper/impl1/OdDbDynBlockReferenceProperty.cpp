#include <QV/Wrapper/OdDbDynBlockReferenceProperty.h>

#include "FacadeBoundary.h"

bool OdDbDynBlockReferenceProperty::show() const { facade::notImplemented(); }
OdSmartPtr<OdResBuf> OdDbDynBlockReferenceProperty::value() const { facade::notImplemented(); }
int OdDbDynBlockReferenceProperty::propertyType() const { facade::notImplemented(); }
OdString OdDbDynBlockReferenceProperty::propertyName() const { facade::notImplemented(); }
