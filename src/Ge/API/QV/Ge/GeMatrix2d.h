// QVGeMatrix2d: the 3x3 transformation matrix of planar geometry, stored row by
// row and applied to column vectors (a point p maps to M * (p, 1)).
#pragma once

#include <QV/Ge/GeContext.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GeVector2d.h>

class QVGeLine2d;

class QVGeMatrix2d {
 public:
  // The identity.
  QVGeMatrix2d();

  static const QVGeMatrix2d kIdentity;

  double operator()(unsigned row, unsigned col) const { return entry[row][col]; }
  double& operator()(unsigned row, unsigned col) { return entry[row][col]; }
  const double* operator[](unsigned row) const { return entry[row]; }
  double* operator[](unsigned row) { return entry[row]; }

  QVGeMatrix2d& setToIdentity();

  // Either operand may be this matrix.
  QVGeMatrix2d& setToProduct(const QVGeMatrix2d& a, const QVGeMatrix2d& b);
  QVGeMatrix2d operator*(const QVGeMatrix2d& b) const;
  QVGeMatrix2d& operator*=(const QVGeMatrix2d& b);
  QVGeMatrix2d& postMultBy(const QVGeMatrix2d& b);
  QVGeMatrix2d& preMultBy(const QVGeMatrix2d& a);

  QVGeMatrix2d& setToTranslation(const QVGeVector2d& v);
  static QVGeMatrix2d translation(const QVGeVector2d& v);
  // Replaces the translation column, keeps the rest.
  QVGeMatrix2d& setTranslation(const QVGeVector2d& v);
  QVGeVector2d translation() const;

  // Counter-clockwise by `angle` radians about `center`.
  QVGeMatrix2d& setToRotation(double angle, const QVGePoint2d& center = QVGePoint2d::kOrigin);
  static QVGeMatrix2d rotation(double angle, const QVGePoint2d& center = QVGePoint2d::kOrigin);
  QVGeMatrix2d& setToScaling(double scale, const QVGePoint2d& center = QVGePoint2d::kOrigin);
  static QVGeMatrix2d scaling(double scale, const QVGePoint2d& center = QVGePoint2d::kOrigin);
  // Reflection through a point.
  QVGeMatrix2d& setToMirroring(const QVGePoint2d& point);
  static QVGeMatrix2d mirroring(const QVGePoint2d& point);
  QVGeMatrix2d& setToMirroring(const QVGeLine2d& line);
  static QVGeMatrix2d mirroring(const QVGeLine2d& line);

  // Axes as given (not normalised) in columns 0 and 1, origin in column 2.
  QVGeMatrix2d& setCoordSystem(const QVGePoint2d& origin, const QVGeVector2d& e0, const QVGeVector2d& e1);
  void getCoordSystem(QVGePoint2d& origin, QVGeVector2d& e0, QVGeVector2d& e1) const;

  // Maps fromOrigin + u*fromE0 + v*fromE1 to toOrigin + u*toE0 + v*toE1.
  QVGeMatrix2d& setToAlignCoordSys(const QVGePoint2d& fromOrigin, const QVGeVector2d& fromE0,
                                   const QVGeVector2d& fromE1, const QVGePoint2d& toOrigin,
                                   const QVGeVector2d& toE0, const QVGeVector2d& toE1);
  static QVGeMatrix2d alignCoordSys(const QVGePoint2d& fromOrigin, const QVGeVector2d& fromE0,
                                    const QVGeVector2d& fromE1, const QVGePoint2d& toOrigin,
                                    const QVGeVector2d& toE0, const QVGeVector2d& toE1);

  // Of the upper-left 2x2 block.
  double det() const;
  // The inverse of the affine map. A determinant within 1e-100 of zero fails
  // as the not-implemented operation "inverse".
  QVGeMatrix2d inverse() const;
  QVGeMatrix2d& invert();
  QVGeMatrix2d transpose() const;
  QVGeMatrix2d& transposeIt();
  // The larger length of the two axes.
  double scale() const;

  // All nine entries within the vector tolerance.
  bool isEqualTo(const QVGeMatrix2d& other, const QVGeTol& tol = QVGeContext::gTol) const;
  bool operator==(const QVGeMatrix2d& other) const { return isEqualTo(other); }
  bool operator!=(const QVGeMatrix2d& other) const { return !isEqualTo(other); }
  // |det| at most the point tolerance.
  bool isSingular(const QVGeTol& tol = QVGeContext::gTol) const;
  bool isScaledOrtho(const QVGeTol& tol = QVGeContext::gTol) const;
  bool isUniScaledOrtho(const QVGeTol& tol = QVGeContext::gTol) const;
  // Fills only `scale` (the larger axis length), and only when the axes are
  // non-zero and perpendicular; the other outputs are left as passed.
  bool isConformal(double& scale, double& angle, bool& isMirror, QVGeVector2d& reflex) const;

  double entry[3][3];
};
