/*
 * zoomExtents throws OdError with eNotImplementedYet whatever it is given.
 */
#include <QV/Wrapper/OdAbstractViewPE.h>

#include "FacadeBoundary.h"

bool OdAbstractViewPE::zoomExtents(OdRxObject*, const OdGeBoundBlock3d*, double) const { facade::notImplemented(); }
