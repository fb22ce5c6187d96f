// GkMatrix3D: a space transform of 4 × 4 doubles applied to row vectors: a
// point p maps to p·M, the images of the axes are rows 0 to 2 and the move is
// row 3. Its property byte is that of GkMatrix (GkMatrixFlags).
#pragma once

#include <gmk/GkMatrix.h>
#include <gmk/GkPoint3D.h>

#include <cstdint>

class GkMatrix3D {
 public:
  // The identity, property byte 0.
  GkMatrix3D();

  double Get(int row, int column) const { return m_values[row][column]; }
  void Set(int row, int column, double value);
  // Rows 0 to 2 of the column.
  void SetColumn(int column, double x, double y, double z);
  // Columns 0 to 2 of the row: the image of an axis (rows 0 to 2) or the move (3).
  void SetRow(int row, double x, double y, double z);

  // The product of two transforms: `b` acts on points first, then `a`.
  void Init(const GkMatrix3D& a, const GkMatrix3D& b);
  void SetIdentity();

  // The transform followed by a uniform scaling about the origin. Every value
  // but the corner [3][3] is multiplied: the other of the two places a move
  // can stand in holds zeros in an affine matrix, whichever way it was filled.
  void Scale(double factor);
  // Each of these acts after the transform held.
  void Scale(double sx, double sy, double sz);
  void ScaleX(double factor);
  void ScaleY(double factor);
  void ScaleZ(double factor);
  // Counter-clockwise about axis 0 (x), 1 (y) or 2 (z) through the origin.
  void Rotate(int axis, double angle);
  // Counter-clockwise about `axis` through the origin; nothing for a null axis.
  void Rotate(const GkVector3D& axis, double angle);
  void RotateAbout(const GkVector3D& axis, double angle) { Rotate(axis, angle); }
  void Move(double dx, double dy, double dz);
  void Move(const GkVector3D& v) { Move(v.x, v.y, v.z); }

  // First this, then `next`.
  GkMatrix3D operator*(const GkMatrix3D& next) const;
  GkMatrix3D& operator*=(const GkMatrix3D& next) { return *this = *this * next; }

  // `inverse` receives the inverse; false, and `inverse` unchanged, when the
  // determinant is within `accuracy` of 0.
  bool Div(GkMatrix3D& inverse, double accuracy) const;

  void Transform(GkCartPoint3D& point) const;
  void Transform(GkVector3D& vector) const;
  void Transform(GkDirection3D& direction) const;

  // The lengths of the images of the axes.
  double GetScaleX() const;
  double GetScaleY() const;
  double GetScaleZ() const;
  // A similarity: the images of the axes are at right angles and of one length.
  bool IsIsotropic() const;
  bool IsIdentity() const;

  uint8_t Flags() const { return m_flags; }
  void SetFlag(uint8_t flags) { m_flags = flags; }
  // Computes the property byte from the values and gives it.
  uint8_t ResetFlag();

  bool operator==(const GkMatrix3D& other) const;
  bool operator!=(const GkMatrix3D& other) const { return !(*this == other); }

 private:
  double m_values[4][4];
  uint8_t m_flags;
};
