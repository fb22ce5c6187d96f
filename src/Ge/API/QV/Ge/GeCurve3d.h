// QVGeCurve3d: the public base of space curves. It adds no data; every derived
// class creates and connects its own implementation.
#pragma once

#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeEntity3d.h>
#include <QV/Ge/GeInterval.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeVector3dArray.h>

class QVGeCurve3dImpl;
class QVGePlane;
class QVGePointOnCurve3d;

class QVGeCurve3d : public QVGeEntity3d {
 public:
  // A handle without implementation.
  QVGeCurve3d();
  QVGeCurve3d(const QVGeCurve3d& other);

  bool isClosed(const QVGeTol& tol = QVGeContext::gTol) const;
  double paramOf(const QVGePoint3d& point, const QVGeTol& tol = QVGeContext::gTol) const;
  bool hasStartPoint(QVGePoint3d& point) const;
  bool hasEndPoint(QVGePoint3d& point) const;
  void getSamplePoints(int count, QVGePoint3dArray& points) const;
  void appendSamplePoints(double from, double to, double approxEps, QVGePoint3dArray& points,
                          QVGeDoubleArray* params = nullptr) const;
  // The flag takes no part.
  void getSamplePoints(double from, double to, double approxEps, QVGePoint3dArray& points, QVGeDoubleArray& params,
                       bool resample = false) const;
  // A null range stands for the curve's own interval.
  void getSamplePoints(const QVGeInterval* range, double approxEps, QVGePoint3dArray& points,
                       QVGeDoubleArray* params = nullptr) const;
  bool area(double from, double to, double& value, const QVGeTol& tol = QVGeContext::gTol) const;
  bool isCoplanarWith(const QVGeCurve3d& other, QVGePlane& plane, const QVGeTol& tol = QVGeContext::gTol) const;
  bool isPlanar(QVGePlane& plane, const QVGeTol& tol = QVGeContext::gTol) const;
  using QVGeEntity3d::isOn;
  bool isOn(double param, const QVGeTol& tol = QVGeContext::gTol) const;
  QVGePoint3d evalPoint(double param) const;
  // At most three derivatives come back.
  QVGePoint3d evalPoint(double param, int derivCount, QVGeVector3dArray& derivs) const;
  QVGePoint3d closestPointTo(const QVGePoint3d& point, const QVGeTol& tol = QVGeContext::gTol) const;
  void getInterval(QVGeInterval& range) const;
  double distanceTo(const QVGePoint3d& point, const QVGeTol& tol = QVGeContext::gTol) const;
  double paramAtLength(double from, double length, bool forward = true,
                       double tol = QVGeContext::gTol.equalPoint()) const;
  double length(double from, double to, double tol = QVGeContext::gTol.equalPoint()) const;

  // Not implemented: each logs on channel "dev" and throws.
  void getClosestPointTo(const QVGeCurve3d& curve, QVGePointOnCurve3d& onThis, QVGePointOnCurve3d& onOther,
                         const QVGeTol& tol = QVGeContext::gTol) const;
  void appendSamplePoints(int count, QVGePoint3dArray& points, QVGeDoubleArray* params = nullptr) const;

 protected:
  // The held implementation; a programming fault when there is none.
  QVGeCurve3dImpl& impl();
  const QVGeCurve3dImpl& impl() const;
};
