// QVDbNurbSurface: a NURBS surface (NURBSURFACE): an ACIS body with the
// surface's isoline densities and, from AC1027, a few fields of its own. Its
// NURBS protocol (control points, knots, weights, evaluation) is declared but
// not implemented: every such operation throws logic_error, nothing logged.
#pragma once

#include <QV/Db/DbSurface.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeVector3dArray.h>

// Adds no data members of its own: the state sits in the implementation object that QVDbObject
// holds, so a new field belongs there and not here. QVDbObject deletes its copy operations, so a
// surface can't be copied by value either.
class QVDbNurbSurface : public QVDbSurface {
 public:
  QVDbNurbSurface();
  // Adopts `impl`.
  explicit QVDbNurbSurface(QVDbObjectImpl* impl);
  // Virtual from the base classes on, so deleting a surface through a QVDbObject pointer runs this
  // destructor first and then those of the bases.
  ~QVDbNurbSurface() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented.
  QVDB::ErrorStatus get(int& uDegree, int& vDegree, bool& rational, int& uCount, int& vCount,
                        QVGePoint3dArray& controlPoints, QVGeDoubleArray& weights, QVGeKnotVector& uKnots,
                        QVGeKnotVector& vKnots) const;
  QVDB::ErrorStatus set(int uDegree, int vDegree, bool rational, int uCount, int vCount,
                        const QVGePoint3dArray& controlPoints, const QVGeDoubleArray& weights,
                        const QVGeKnotVector& uKnots, const QVGeKnotVector& vKnots);
  // Results go out through the reference parameters because the return value is kept for the
  // status. As the call ends in an exception, a caller's test of the status after it is not
  // reached; code that must carry on needs a catch for logic_error.
  QVDB::ErrorStatus getControlPoints(int& uCount, int& vCount, QVGePoint3dArray& points) const;
  QVDB::ErrorStatus setControlPoints(int uCount, int vCount, const QVGePoint3dArray& points);
  QVDB::ErrorStatus getControlPointAt(int uIndex, int vIndex, QVGePoint3d& point) const;
  QVDB::ErrorStatus setControlPointAt(int uIndex, int vIndex, const QVGePoint3d& point);
  QVDB::ErrorStatus getNumberOfControlPointsInU(int& count) const;
  QVDB::ErrorStatus getNumberOfControlPointsInV(int& count) const;
  QVDB::ErrorStatus getUKnots(QVGeKnotVector& knots) const;
  QVDB::ErrorStatus getVKnots(QVGeKnotVector& knots) const;
  QVDB::ErrorStatus getNumberOfKnotsInU(int& count) const;
  QVDB::ErrorStatus getNumberOfKnotsInV(int& count) const;
  QVDB::ErrorStatus getWeight(int uIndex, int vIndex, double& weight) const;
  QVDB::ErrorStatus setWeight(int uIndex, int vIndex, double weight);
  QVDB::ErrorStatus evaluate(double u, double v, QVGePoint3d& position) const;
  QVDB::ErrorStatus evaluate(double u, double v, QVGePoint3d& position, QVGeVector3d& uDeriv,
                             QVGeVector3d& vDeriv) const;
  QVDB::ErrorStatus evaluate(double u, double v, QVGePoint3d& position, QVGeVector3d& uDeriv, QVGeVector3d& vDeriv,
                             QVGeVector3d& uuDeriv, QVGeVector3d& uvDeriv, QVGeVector3d& vvDeriv) const;
  // Two overloads take five arguments, and the third one decides between them: evaluate(u, v, 2,
  // point, derivatives) has an int there and comes here, while evaluate(u, v, position, uDeriv,
  // vDeriv) has a point there and goes to the overload with the two first derivatives.
  QVDB::ErrorStatus evaluate(double u, double v, int derivDegree, QVGePoint3d& point,
                             QVGeVector3dArray& derivatives) const;
  QVDB::ErrorStatus getDegreeInU(int& degree) const;
  QVDB::ErrorStatus getDegreeInV(int& degree) const;
  QVDB::ErrorStatus isClosedInU(bool& closed) const;
  QVDB::ErrorStatus isClosedInV(bool& closed) const;
  QVDB::ErrorStatus isPeriodicInU(bool& periodic) const;
  QVDB::ErrorStatus isPeriodicInV(bool& periodic) const;
  QVDB::ErrorStatus getPeriodInU(double& period) const;
  QVDB::ErrorStatus getPeriodInV(double& period) const;
  QVDB::ErrorStatus isRational(bool& rational) const;
  using QVDbSurface::isPlanar;
  // Declaring this overload alone would hide every isPlanar of the base class from calls made on
  // this type; the using declaration above keeps them callable, so the two lines belong together.
  QVDB::ErrorStatus isPlanar(bool& planar, QVGePoint3d& point, QVGeVector3d& normal) const;
  QVDB::ErrorStatus isPointOnSurface(const QVGePoint3d& point, bool& onSurface) const;
  QVDB::ErrorStatus getNormal(double u, double v, QVGeVector3d& normal) const;
  QVDB::ErrorStatus getNumberOfSpansInU(int& count) const;
  QVDB::ErrorStatus getNumberOfSpansInV(int& count) const;
  QVDB::ErrorStatus getParameterOfPoint(const QVGePoint3d& point, double& u, double& v) const;
  QVDB::ErrorStatus InsertKnotAtU(double u);
  QVDB::ErrorStatus InsertKnotAtV(double v);
  QVDB::ErrorStatus InsertControlPointsAtU(double u, const QVGePoint3dArray& points, const QVGeDoubleArray& weights);
  QVDB::ErrorStatus InsertControlPointsAtV(double v, const QVGePoint3dArray& points, const QVGeDoubleArray& weights);
  QVDB::ErrorStatus RemoveControlPointsAtU(int index);
  QVDB::ErrorStatus RemoveControlPointsAtV(int index);
  QVDB::ErrorStatus rebuild(int uDegree, int vDegree, int uCount, int vCount, bool restore);
  // The point is a reference and must exist, while the derivatives are pointers, so the signature
  // lets a caller pass null for either.
  QVDB::ErrorStatus modifyPositionAndTangent(double u, double v, const QVGePoint3d& point,
                                             const QVGeVector3d* uDeriv, const QVGeVector3d* vDeriv);

  // Static, so the class named in the call decides which desc runs, and this one hides the
  // inherited one. For an object known only by a base pointer, the virtual isA is the call that
  // follows its real type.
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // With two overloads, the bare name rxInit has no single address: taking it needs a target type,
  // such as void (*)() for the one without parameters.
  static void rxInit(void (*)());
  static void rxUninit();
};
