/*
 * Each audit call here throws OdError with eNotImplementedYet, the error count included.
 */
#include <QV/Wrapper/OdAuditInfo.h>

#include "FacadeBoundary.h"

void OdAuditInfo::setPrintDest(int) { facade::notImplemented(); }

int OdAuditInfo::numErrors() const { facade::notImplemented(); }

void OdAuditInfo::setFixErrors(bool) { facade::notImplemented(); }
