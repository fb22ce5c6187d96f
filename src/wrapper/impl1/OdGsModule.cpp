#include <QV/Wrapper/OdGsModule.h>

#include "FacadeBoundary.h"

OdRxObject* OdGsModule::createBitmapDevice() { facade::notImplemented(); }
