// QVDbCurve: the abstract public base of the curve entities (lines, arcs,
// circles, ellipses, splines, polylines and the rest). It adds the curve
// protocol to the entity's: parameters, distances, points, derivatives, area,
// projections, offsets, splits, extension, reversal, closest points and the
// conversions to and from geometry curves. Here only the closedness and
// periodicity answer; every other operation is not implemented unless a curve
// class provides it.
#pragma once

#include <QV/Db/DbEntity.h>
#include <QV/Ge/GeContext.h>

class QVDbSpline;
class QVGeCurve3d;
class QVGeDoubleArray;
class QVGePoint3dArray;

class QVDbCurve : public QVDbEntity {
 public:
  // A new curve implementation.
  QVDbCurve();
  // Adopts `impl`, which derived curves make of their own kind.
  explicit QVDbCurve(QVDbObjectImpl* impl);
  ~QVDbCurve() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented here.
  virtual QVDB::ErrorStatus extend(double newParam);
  virtual QVDB::ErrorStatus extend(bool extendStart, const QVGePoint3d& toPoint);
  virtual QVDB::ErrorStatus getArea(double& area) const;
  virtual QVDB::ErrorStatus getDistAtParam(double param, double& dist) const;
  virtual QVDB::ErrorStatus getDistAtPoint(const QVGePoint3d& point, double& dist) const;
  virtual QVDB::ErrorStatus getEndParam(double& param) const;
  // Every concrete curve answers its end points.
  virtual QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const = 0;
  virtual QVDB::ErrorStatus getFirstDeriv(double param, QVGeVector3d& derivative) const;
  virtual QVDB::ErrorStatus getFirstDeriv(const QVGePoint3d& point, QVGeVector3d& derivative) const;
  virtual QVDB::ErrorStatus getOrthoProjectedCurve(const QVGePlane& plane, QVDbCurve*& projected) const;
  virtual QVDB::ErrorStatus getParamAtDist(double dist, double& param) const;
  virtual QVDB::ErrorStatus getParamAtPoint(const QVGePoint3d& point, double& param) const;
  virtual QVDB::ErrorStatus getPointAtDist(double dist, QVGePoint3d& point) const;
  virtual QVDB::ErrorStatus getPointAtParam(double param, QVGePoint3d& point) const;
  virtual QVDB::ErrorStatus getProjectedCurve(const QVGePlane& plane, const QVGeVector3d& direction,
                                              QVDbCurve*& projected) const;
  virtual QVDB::ErrorStatus getOffsetCurves(double distance, QVArray<QVRxObject*>& curves) const;
  virtual QVDB::ErrorStatus getOffsetCurvesGivenPlaneNormal(const QVGeVector3d& normal, double distance,
                                                            QVArray<QVRxObject*>& curves) const;
  virtual QVDB::ErrorStatus getSecondDeriv(double param, QVGeVector3d& derivative) const;
  virtual QVDB::ErrorStatus getSecondDeriv(const QVGePoint3d& point, QVGeVector3d& derivative) const;
  virtual QVDB::ErrorStatus getStartParam(double& param) const;
  virtual QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const = 0;
  // The implementation's answer.
  virtual bool isClosed() const;
  // False.
  virtual bool isPeriodic() const;
  // Not implemented here.
  virtual QVDB::ErrorStatus reverseCurve();
  virtual QVDB::ErrorStatus getClosestPointTo(const QVGePoint3d& given, QVGePoint3d& closest,
                                              bool extend = false) const;
  virtual QVDB::ErrorStatus getClosestPointTo(const QVGePoint3d& given, const QVGeVector3d& direction,
                                              QVGePoint3d& closest, bool extend = false) const;
  virtual QVDB::ErrorStatus getSpline(QVDbSpline*& spline) const;
  virtual QVDB::ErrorStatus getSplitCurves(const QVGeDoubleArray& params, QVArray<QVRxObject*>& curves) const;
  virtual QVDB::ErrorStatus getSplitCurves(const QVGePoint3dArray& points, QVArray<QVRxObject*>& curves) const;
  virtual QVDB::ErrorStatus setFromQVGeCurve(const QVGeCurve3d& curve, QVGeVector3d* normal = nullptr,
                                             const QVGeTol& tol = QVGeContext::gTol);

  // Not implemented.
  static QVDB::ErrorStatus createFromQVGeCurve(const QVGeCurve3d& curve, QVDbCurve*& result,
                                               QVGeVector3d* normal = nullptr,
                                               const QVGeTol& tol = QVGeContext::gTol);

  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
