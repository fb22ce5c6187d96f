// QVDbSpline: the spline entity (SPLINE). So far it keeps the fit data it
// is defined by, as explode makes splines of NURBS curves; the curve built
// from them, drawing and filing come with the class's registration.
#pragma once

#include <QV/Db/DbCurve.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeVector3d.h>

class QVDbSpline : public QVDbCurve {
 public:
  QVDbSpline();
  ~QVDbSpline() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented.
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override;

  QVDB::ErrorStatus setFitData(const QVGePoint3dArray& fitPoints, int degree, double fitTolerance,
                               const QVGeVector3d& startTangent, const QVGeVector3d& endTangent);
  // eNotApplicable, nothing given, for a spline without fit points.
  QVDB::ErrorStatus getFitData(QVGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                               bool& tangentsExist, QVGeVector3d& startTangent, QVGeVector3d& endTangent) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
};
