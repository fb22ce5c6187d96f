#include <QV/Wrapper/OdDbBaseHostAppServices.h>

#include "FacadeBoundary.h"

OdString OdDbBaseHostAppServices::formatMessage(unsigned int, ...) { facade::notImplemented(); }
