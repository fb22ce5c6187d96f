/*
 * Provides the system service entry points for creating a file and formatting a message, both of
 * which end in facade::notImplemented().
 */
#include <QV/Wrapper/OdRxSystemServices.h>

#include <QV/Wrapper/OdStreamBuf.h>

#include "FacadeBoundary.h"

OdSmartPtr<OdStreamBuf> OdRxSystemServices::createFile(const OdString&, int, int, int) { facade::notImplemented(); }

OdString formatMessage(unsigned int, va_list) { facade::notImplemented(); }
