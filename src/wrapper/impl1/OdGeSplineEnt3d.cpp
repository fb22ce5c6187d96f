/*
 * Refuses the fit data test and the degree query through notImplemented.
 */
#include <QV/Wrapper/OdGeSplineEnt3d.h>

#include "FacadeBoundary.h"

bool OdGeSplineEnt3d::hasFitData() const { facade::notImplemented(); }

int OdGeSplineEnt3d::degree() const { facade::notImplemented(); }
