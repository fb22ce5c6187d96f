/*
 * Refuses the fit data and definition data queries through notImplemented; the output arguments
 * are not written here.
 */
#include <QV/Wrapper/OdGeNurbCurve3d.h>

#include "FacadeBoundary.h"

bool OdGeNurbCurve3d::getFitData(QVGePoint3dArray&, QVGeTol&, bool&, QVGeVector3d&, QVGeVector3d&,
                                 QVGe::GeKnotParameterization&) const {
  facade::notImplemented();
}

void OdGeNurbCurve3d::getDefinitionData(int&, bool&, bool&, QVGeKnotVector&, QVGePoint3dArray&,
                                        QVGeDoubleArray&) const {
  facade::notImplemented();
}
