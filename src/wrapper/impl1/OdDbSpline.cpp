#include <QV/Wrapper/OdDbSpline.h>

#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbSpline, QVDbSpline)

namespace {

QVDbSpline* engineOf(const OdDbSpline* spline) { return facade::engineAs<QVDbSpline>(spline->engineObject()); }

}  // namespace

OdDbSpline::SplineType OdDbSpline::type() const { return engineOf(this)->type(); }

bool OdDbSpline::hasFitData() const { return engineOf(this)->hasFitData(); }

int OdDbSpline::setType(SplineType type) {
  return facade::engineCall([&] { return engineOf(this)->setType(type); });
}

OdResult OdDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                  QVGePoint3dArray& controlPoints, QVGeDoubleArray& knots, QVGeDoubleArray& weights,
                                  double& controlPointTolerance, double& knotTolerance) const {
  facade::mustSucceed(facade::engineCall([&] {
    return engineOf(this)->getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights,
                                        controlPointTolerance, knotTolerance);
  }));
  return eOk;
}

// The engine is given copies, so that arrays of the spline itself may be
// passed in.
void OdDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                              const QVGePoint3dArray& controlPoints, const QVGeDoubleArray& knots,
                              const QVGeDoubleArray& weights, double controlPointTolerance, double knotTolerance) {
  const QVGePoint3dArray points(controlPoints);
  const QVGeDoubleArray knotCopy(knots);
  const QVGeDoubleArray weightCopy(weights);
  facade::engineCall([&] {
    return engineOf(this)->setNurbsData(degree, rational, closed, periodic, points, knotCopy, weightCopy,
                                        controlPointTolerance, knotTolerance);
  });
}

OdResult OdDbSpline::getFitData(QVGePoint3dArray& fitPoints, int& degree, double& fitTolerance, bool& tangentsExist,
                                QVGeVector3d& startTangent, QVGeVector3d& endTangent,
                                QVGe::GeKnotParameterization& knotParam) const {
  QVGeTol tolerance(fitTolerance, fitTolerance);
  const QVDB::ErrorStatus status = facade::engineCall([&] {
    return engineOf(this)->getFitData(fitPoints, tangentsExist, startTangent, endTangent, knotParam, degree,
                                      tolerance);
  });
  fitTolerance = tolerance.equalPoint();
  return WrapHelper::ToOd(status);
}

int OdDbSpline::setFitData(const QVGePoint3dArray& fitPoints, int degree, double fitTolerance,
                           const QVGeVector3d& startTangent, const QVGeVector3d& endTangent,
                           QVGe::GeKnotParameterization knotParam) {
  return facade::engineCall([&] {
    return engineOf(this)->setFitData(fitPoints, startTangent, endTangent, knotParam, degree, fitTolerance);
  });
}
