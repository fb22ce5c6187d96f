// Placements: local coordinate systems of the plane (origin, x and y axes)
// and of space (origin, x, y and z axes). Axes are unit vectors at right
// angles; a plane placement whose y axis is the x axis turned by −90° is
// left-handed.
#pragma once

#include <gmk/GkMatrix.h>
#include <gmk/GkMatrix3D.h>

class GkCurve3D;

class GkPlacement {
 public:
  // The standard placement.
  GkPlacement() = default;
  // The y axis is the x axis turned by +90°, or by −90° when `leftHanded`.
  GkPlacement(const GkCartPoint& origin, const GkVector& xAxis, bool leftHanded = false);
  GkPlacement(const GkCartPoint& origin, double angle);
  // Both axes as given, normalised; a y axis along the x axis becomes its +90° turn.
  GkPlacement(const GkCartPoint& origin, const GkVector& xAxis, const GkVector& yAxis);

  const GkCartPoint& GetOrigin() const { return m_origin; }
  const GkVector& GetAxisX() const { return m_x; }
  const GkVector& GetAxisY() const { return m_y; }
  void SetOrigin(const GkCartPoint& origin) { m_origin = origin; }
  bool IsLeftHanded() const { return m_x.Cross(m_y) < 0; }

  // The matrix from local coordinates into the plane.
  void GetMatrixFrom(GkMatrix& matrix) const;
  // The matrix from the plane into local coordinates.
  void GetMatrixInto(GkMatrix& matrix) const;
  // The point of local coordinates (x, y).
  GkCartPoint PointFrom(double x, double y) const { return m_origin + m_x * x + m_y * y; }
  // Axes stay unit vectors at right angles as long as the matrix is a similarity.
  void Transform(const GkMatrix& matrix);

 private:
  GkCartPoint m_origin;
  GkVector m_x{1, 0};
  GkVector m_y{0, 1};
};

class GkPlacement3D {
 public:
  // The standard placement.
  GkPlacement3D() = default;
  // The z axis as given; x by the arbitrary-axis rule of drawings (world y
  // crossed with z when z is within 1/64 of the world z axis, else world z
  // crossed with z); y = z × x, or x × z when `leftHanded`.
  GkPlacement3D(const GkCartPoint3D& origin, const GkVector3D& zAxis, bool leftHanded = false);
  // x as given, y made orthogonal to it in the plane of both, z = x × y.
  GkPlacement3D(const GkCartPoint3D& origin, const GkVector3D& xAxis, const GkVector3D& yAxis);
  // z as given, x made orthogonal to it in the plane of both, y = z × x (x × z
  // when `leftHanded`).
  GkPlacement3D(const GkCartPoint3D& origin, const GkVector3D& zAxis, const GkVector3D& xAxis, bool leftHanded);

  const GkCartPoint3D& GetOrigin() const { return m_origin; }
  const GkVector3D& GetAxisX() const { return m_x; }
  const GkVector3D& GetAxisY() const { return m_y; }
  const GkVector3D& GetAxisZ() const { return m_z; }
  void SetOrigin(const GkCartPoint3D& origin) { m_origin = origin; }

  // The matrix from local coordinates into space.
  void GetMatrixFrom(GkMatrix3D& matrix) const;
  // The matrix from space into local coordinates.
  void GetMatrixInto(GkMatrix3D& matrix) const;
  GkCartPoint3D PointFrom(double x, double y, double z = 0) const {
    return m_origin + m_x * x + m_y * y + m_z * z;
  }
  // Local coordinates of a point.
  GkCartPoint3D PointInto(const GkCartPoint3D& p) const;
  // Origin mapped; axes mapped and normalised (y and z made orthogonal again).
  void Transform(const GkMatrix3D& matrix);
  // Turned about its own z axis.
  void Rotate(double angle);
  // On the curve at t: the origin its point, z along its tangent, x and y
  // across it (any frame at right angles to the tangent; `flag` is kept for
  // callers and frames nothing differently here). False where the tangent
  // vanishes.
  bool Init(const GkCurve3D& curve, double t, bool flag);
  // The coordinates of the vector along the x and y axes.
  void VectorProjection(const GkVector3D& v, double& x, double& y) const {
    x = v.Dot(m_x);
    y = v.Dot(m_y);
  }
  // Whether the z axes of the two lie on parallel lines, in either sense,
  // within `angleEps` radians: their planes are then parallel.
  bool Colinear(const GkPlacement3D& other, double angleEps) const;

 private:
  GkCartPoint3D m_origin;
  GkVector3D m_x{1, 0, 0};
  GkVector3D m_y{0, 1, 0};
  GkVector3D m_z{0, 0, 1};
};
