// QVDbSpline: the spline entity (SPLINE), one NURBS curve defined by fit
// points or by control data.
#pragma once

#include <QV/Db/DbCurve.h>
#include <QV/Ge/Ge.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeTol.h>
#include <QV/Ge/GeVector3d.h>

class QVDbSpline : public QVDbCurve {
 public:
  enum SplineType { kFitPoints = 0, kControlPoints = 1 };

  QVDbSpline();
  // For kinds of spline with their own implementation.
  explicit QVDbSpline(QVDbObjectImpl* impl);
  ~QVDbSpline() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // eDegenerateGeometry without control points.
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override;

  bool isRational() const;
  // At least two fit points.
  bool hasFitData() const;
  SplineType type() const;
  // logic_error "Unknown Spline Type" for another value.
  QVDB::ErrorStatus setType(SplineType type);
  int numFitPoints() const;

  QVDB::ErrorStatus getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                 QVGePoint3dArray& controlPoints, QVGeDoubleArray& knots, QVGeDoubleArray& weights,
                                 double& controlPointTolerance, double& knotTolerance) const;
  QVDB::ErrorStatus getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                 QVGePoint3dArray& controlPoints, QVGeKnotVector& knots, QVGeDoubleArray& weights,
                                 double& controlPointTolerance) const;
  // eInvalidInput, the spline unchanged, for data whose counts do not fit.
  QVDB::ErrorStatus setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                 const QVGePoint3dArray& controlPoints, const QVGeDoubleArray& knots,
                                 const QVGeDoubleArray& weights, double controlPointTolerance, double knotTolerance);
  // eGeneralModelingFailure without fit points; the degree is always 3.
  QVDB::ErrorStatus getFitData(QVGePoint3dArray& fitPoints, bool& tangentsExist, QVGeVector3d& startTangent,
                               QVGeVector3d& endTangent, QVGe::GeKnotParameterization& knotParam, int& degree,
                               QVGeTol& fitTolerance) const;
  // eNotApplicable, nothing given, for a spline without fit points.
  QVDB::ErrorStatus getFitData(QVGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                               bool& tangentsExist, QVGeVector3d& startTangent, QVGeVector3d& endTangent) const;
  // eGeneralModelingFailure, nothing changed, for points beyond 1e31 of the
  // origin or consecutive ones more than 1e16 apart.
  QVDB::ErrorStatus setFitData(const QVGePoint3dArray& fitPoints, int degree, double fitTolerance,
                               const QVGeVector3d& startTangent, const QVGeVector3d& endTangent);
  QVDB::ErrorStatus setFitData(const QVGePoint3dArray& fitPoints, const QVGeVector3d& startTangent,
                               const QVGeVector3d& endTangent, QVGe::GeKnotParameterization knotParam, int degree,
                               double fitTolerance);
  QVDB::ErrorStatus setControlPointAt(int index, const QVGePoint3d& point);
  QVDB::ErrorStatus setFitPointAt(int index, const QVGePoint3d& point);

  // Not implemented.
  bool isNull() const;
  int degree() const;
  int numControlPoints() const;
  double fitTolerance() const;
  double weightAt(int index) const;
  QVDB::ErrorStatus getControlPointAt(int index, QVGePoint3d& point) const;
  QVDB::ErrorStatus getFitPointAt(int index, QVGePoint3d& point) const;
  QVDB::ErrorStatus getFitTangents(QVGeVector3d& startTangent, QVGeVector3d& endTangent) const;
  QVDB::ErrorStatus setFitTol(double tolerance);
  QVDB::ErrorStatus setFitTangents(const QVGeVector3d& startTangent, const QVGeVector3d& endTangent);
  QVDB::ErrorStatus setWeightAt(int index, double weight);
  QVDB::ErrorStatus insertFitPointAt(int index, const QVGePoint3d& point);
  QVDB::ErrorStatus removeFitPointAt(int index);
  QVDB::ErrorStatus purgeFitData();
  QVDB::ErrorStatus updateFitData();
  QVDB::ErrorStatus insertKnot(double param);
  QVDB::ErrorStatus insertControlPointAt(double knotParam, const QVGePoint3d& point, double weight);
  QVDB::ErrorStatus removeControlPointAt(int index);
  QVDB::ErrorStatus rebuild(int degree, int numCtrlPts);
  QVDB::ErrorStatus elevateDegree(int newDegree);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
