// QVGeLightNurbCurve: a NURBS definition on plain arrays, evaluated without
// entity handles. The degree is implied: knots - control points - 1.
#pragma once

#include <QV/Ge/GeArrayView.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeVector3d.h>

class QVGeNurbCurve2d;
class QVGeNurbCurve3d;

class QVGeLightNurbCurve {
 public:
  QVGeLightNurbCurve() = default;

  // The curve takes the definition; what it held before is dropped. No
  // weights make it non-rational.
  void borrowFrom(QVGeKnotVector knots, QVGePoint3dArray points, QVGeDoubleArray weights);
  void initBorrowFrom(QVGeKnotVector knots, QVGePoint3dArray points, QVGeDoubleArray weights);
  // These take nothing: the curve stays as it is.
  void borrowFrom(const QVGeLightNurbCurve& other);
  void borrowFrom(const QVGeNurbCurve2d& curve);
  void borrowFrom(const QVGeNurbCurve3d& curve);

  // out[0] the point at u, out[1 ..] its derivatives, as many as out holds.
  // Knots within tol above u already start u's span. A definition whose
  // counts do not fit throws out_of_range "Out of range".
  void evaluate(double u, QVGeArrayView<QVGeVector3d> out, double tol) const;
  // The same on a definition held elsewhere, without copying it.
  static void evaluate(const QVGeKnotVector& knots, const QVGePoint3dArray& points, const QVGeDoubleArray& weights,
                       double u, QVGeArrayView<QVGeVector3d> out, double tol);

  int degree() const;
  void clear();

  const QVGeKnotVector& knots() const { return m_knots; }
  const QVGePoint3dArray& controlPoints() const { return m_points; }
  const QVGeDoubleArray& weights() const { return m_weights; }

 private:
  QVGeKnotVector m_knots;
  QVGePoint3dArray m_points;
  QVGeDoubleArray m_weights;
};
