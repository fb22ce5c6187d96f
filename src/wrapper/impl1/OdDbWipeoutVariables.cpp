/*
 * Refuses reading and setting the frame flag through notImplemented; openWipeoutVariables returns
 * null, so callers must test the pointer before using it.
 */
#include <QV/Wrapper/OdDbWipeoutVariables.h>

#include "FacadeBoundary.h"

bool OdDbWipeoutVariables::showFrame() const { facade::notImplemented(); }

void OdDbWipeoutVariables::setShowFrame(bool, bool) { facade::notImplemented(); }

OdSmartPtr<OdDbWipeoutVariables> OdDbWipeoutVariables::openWipeoutVariables(OdDbDatabase*, OdDb::OpenMode) {
  return nullptr;
}
