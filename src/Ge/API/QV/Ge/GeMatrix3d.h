// QVGeMatrix3d: the 4x4 transformation matrix of space geometry, stored row by
// row and applied to column vectors (a point p maps to M * (p, 1)). Row 3 is
// (0, 0, 0, 1) for an affine matrix.
#pragma once

#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeMatrix2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Ge/GeVector3d.h>

class QVGePlane;

class QVGeMatrix3d {
 public:
  // The identity.
  QVGeMatrix3d();

  static const QVGeMatrix3d kIdentity;

  // Indices are not checked.
  double operator()(unsigned row, unsigned col) const { return entry[row][col]; }
  double& operator()(unsigned row, unsigned col) { return entry[row][col]; }
  const double* operator[](unsigned row) const { return entry[row]; }
  double* operator[](unsigned row) { return entry[row]; }

  QVGeMatrix3d& setToIdentity();

  // Either operand may be this matrix.
  QVGeMatrix3d& setToProduct(const QVGeMatrix3d& a, const QVGeMatrix3d& b);
  QVGeMatrix3d operator*(const QVGeMatrix3d& b) const;
  QVGeMatrix3d& operator*=(const QVGeMatrix3d& b);
  QVGeMatrix3d& preMultBy(const QVGeMatrix3d& a);

  QVGeMatrix3d& setToTranslation(const QVGeVector3d& v);
  static QVGeMatrix3d translation(const QVGeVector3d& v);
  QVGeMatrix3d& setTranslation(const QVGeVector3d& v);
  QVGeVector3d getTranslation() const;

  // Right-handed about the line through `center` along `axis`. An angle below
  // 2^-52 or above 1e10 in magnitude gives the identity.
  QVGeMatrix3d& setToRotation(double angle, const QVGeVector3d& axis,
                              const QVGePoint3d& center = QVGePoint3d::kOrigin);
  static QVGeMatrix3d rotation(double angle, const QVGeVector3d& axis,
                               const QVGePoint3d& center = QVGePoint3d::kOrigin);
  QVGeMatrix3d& setToScaling(double scale, const QVGePoint3d& center = QVGePoint3d::kOrigin);
  static QVGeMatrix3d scaling(double scale, const QVGePoint3d& center = QVGePoint3d::kOrigin);
  QVGeMatrix3d& setToScaling(const QVGeScale3d& scale, const QVGePoint3d& center = QVGePoint3d::kOrigin);
  static QVGeMatrix3d scaling(const QVGeScale3d& scale, const QVGePoint3d& center = QVGePoint3d::kOrigin);
  // Reflection through a point.
  QVGeMatrix3d& setToMirroring(const QVGePoint3d& point);
  static QVGeMatrix3d mirroring(const QVGePoint3d& point);
  QVGeMatrix3d& setToMirroring(const QVGePlane& plane);
  static QVGeMatrix3d mirroring(const QVGePlane& plane);

  // Parallel projection along `dir` onto the plane. A direction parallel to
  // the plane has no projection: runtime_error "eInvalidInput", the matrix
  // unchanged.
  QVGeMatrix3d& setToProjection(const QVGePlane& plane, const QVGeVector3d& dir);
  static QVGeMatrix3d projection(const QVGePlane& plane, const QVGeVector3d& dir);

  // Axes as given (not normalised) in columns 0-2, origin in column 3.
  QVGeMatrix3d& setCoordSystem(const QVGePoint3d& origin, const QVGeVector3d& xAxis,
                               const QVGeVector3d& yAxis, const QVGeVector3d& zAxis);
  void getCoordSystem(QVGePoint3d& origin, QVGeVector3d& xAxis, QVGeVector3d& yAxis,
                      QVGeVector3d& zAxis) const;
  QVGePoint3d getCsOrigin() const;
  QVGeVector3d getCsXAxis() const;
  QVGeVector3d getCsYAxis() const;
  QVGeVector3d getCsZAxis() const;

  // The object coordinate system of a normal (the arbitrary-axis rule).
  QVGeMatrix3d& setToPlaneToWorld(const QVGeVector3d& normal);
  static QVGeMatrix3d planeToWorld(const QVGeVector3d& normal);
  QVGeMatrix3d& setToWorldToPlane(const QVGeVector3d& normal);
  static QVGeMatrix3d worldToPlane(const QVGeVector3d& normal);
  QVGeMatrix3d& setToPlaneToWorld(const QVGePlane& plane);
  static QVGeMatrix3d planeToWorld(const QVGePlane& plane);
  QVGeMatrix3d& setToWorldToPlane(const QVGePlane& plane);
  static QVGeMatrix3d worldToPlane(const QVGePlane& plane);

  // This transformation for 2D geometry in the plane of `normal` at
  // `elevation`; both come back transformed (the normal made unit).
  QVGeMatrix2d convertToLocal(QVGeVector3d& normal, double& elevation) const;

  // The inverse of the affine map into rows 0-2 of `result` (row 3 is not
  // written); false, `result` untouched, when |det| < tol.
  bool inverse(QVGeMatrix3d& result, double tol) const;
  // runtime_error "eDegenerateGeometry" when |det| < 1e-300.
  QVGeMatrix3d inverse() const;
  // runtime_error "eInvalidInput" when |det| is below the point tolerance.
  QVGeMatrix3d inverse(const QVGeTol& tol) const;
  // As inverse(); unchanged when it throws.
  QVGeMatrix3d& invert();

  // Of the upper-left 3x3 block.
  double det() const;
  QVGeMatrix3d transpose() const;
  QVGeMatrix3d& transposeIt();
  // The largest length of the three axes.
  double scale() const;

  // All sixteen entries within the vector tolerance.
  bool isEqualTo(const QVGeMatrix3d& other, const QVGeTol& tol = QVGeContext::gTol) const;
  bool operator==(const QVGeMatrix3d& other) const { return isEqualTo(other); }
  bool operator!=(const QVGeMatrix3d& other) const { return !isEqualTo(other); }
  // An axis of zero length, two parallel axes, or |det| below the point
  // tolerance (exactly when inverse(tol) fails).
  bool isSingular(const QVGeTol& tol = QVGeContext::gTol) const;
  bool isScaledOrtho(const QVGeTol& tol = QVGeContext::gTol) const;
  bool isUniScaledOrtho(const QVGeTol& tol = QVGeContext::gTol) const;
  bool isPerspective(const QVGeTol& tol = QVGeContext::gTol) const;

  // Entries within the point tolerance of zero become exactly zero.
  QVGeMatrix3d& validateZero(const QVGeTol& tol = QVGeContext::gTol);

  double entry[4][4];
};
