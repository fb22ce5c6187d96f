/*
 * Refuses the regenAbort query through notImplemented, so no abort state is reported.
 */
#include <QV/Wrapper/OdGiCommonDraw.h>

#include "FacadeBoundary.h"

bool OdGiCommonDraw::regenAbort() const { facade::notImplemented(); }
