// The facade's start and end of a conversion, and the SDK's free functions
// it does not offer.
#pragma once

#include <QV/Wrapper/OdRxSystemServices.h>

class OdDbDatabase;

// Empties the external-reference name set, so that a conversion starts with
// none loaded; nothing else.
void odInitialize(OdRxSystemServices* services);
void odUninitialize();
void odgsInitialize();
void odgsUninitialize();
// No effect; 0.
int oddbEvaluateFields(OdDbDatabase* db, int context);

// Not implemented.
OdRxObject* odrxDynamicLinker();
OdRxSystemServices* odrxSystemServices();
OdRxSystemServices* odSystemServices();
