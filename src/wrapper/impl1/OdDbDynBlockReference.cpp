#include <QV/Wrapper/OdDbDynBlockReference.h>

#include "FacadeBoundary.h"

OdDbDynBlockReference::OdDbDynBlockReference(OdDbBlockReference*) { facade::notImplemented(); }
bool OdDbDynBlockReference::isDynamicBlock() const { facade::notImplemented(); }
OdDbObjectId OdDbDynBlockReference::dynamicBlockTableRecord() const { facade::notImplemented(); }
void OdDbDynBlockReference::getBlockProperties(OdArray<OdSmartPtr<OdDbDynBlockReferenceProperty>>&) const {
  facade::notImplemented();
}
