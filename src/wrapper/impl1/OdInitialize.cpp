#include <QV/Wrapper/OdInitialize.h>

#include <QV/Wrapper/OdDbXRefMan.h>

#include "FacadeBoundary.h"

// A conversion that starts in a process where another ran loads its own
// external references again.
void odInitialize(OdRxSystemServices*) { OdDbXRefMan::unloadXRefSet(); }

void odUninitialize() { OdDbXRefMan::unloadXRefSet(); }

void odgsInitialize() {}

void odgsUninitialize() {}

int oddbEvaluateFields(OdDbDatabase*, int) { return 0; }

OdRxObject* odrxDynamicLinker() { facade::notImplemented(); }

OdRxSystemServices* odrxSystemServices() { facade::notImplemented(); }

OdRxSystemServices* odSystemServices() { facade::notImplemented(); }
