// Space values of the kernel: vectors, points and directions (unit vectors).
#pragma once

#include <gmk/GkPoint.h>

#include <cmath>

class GkMatrix3D;
class GkAxis3D;

class GkVector3D {
 public:
  double x = 0;
  double y = 0;
  double z = 0;

  constexpr GkVector3D() = default;
  constexpr GkVector3D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

  double Length() const { return std::sqrt(x * x + y * y + z * z); }
  double LengthSquared() const { return x * x + y * y + z * z; }
  // False, and the vector unchanged, when it is shorter than 1e-30.
  bool Normalize();
  // The linear part of the matrix acts.
  void Transform(const GkMatrix3D& matrix);
  // Turned counter-clockwise about the axis's direction by `angle` radians.
  void Rotate(const GkAxis3D& axis, double angle);
  constexpr double Dot(const GkVector3D& v) const { return x * v.x + y * v.y + z * v.z; }
  constexpr GkVector3D Cross(const GkVector3D& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  // At right angles to `v` within `angleTolerance` radians; false for a null vector.
  bool Orthogonal(const GkVector3D& v, double angleTolerance) const;
  // Along `v`, the same way or the opposite way, within `angleTolerance` radians.
  bool Colinear(const GkVector3D& v, double angleTolerance) const;
  constexpr GkVector XY() const { return {x, y}; }

  constexpr GkVector3D operator+(const GkVector3D& v) const { return {x + v.x, y + v.y, z + v.z}; }
  constexpr GkVector3D operator-(const GkVector3D& v) const { return {x - v.x, y - v.y, z - v.z}; }
  constexpr GkVector3D operator-() const { return {-x, -y, -z}; }
  constexpr GkVector3D operator*(double f) const { return {x * f, y * f, z * f}; }
  constexpr GkVector3D operator/(double f) const { return {x / f, y / f, z / f}; }
  GkVector3D& operator+=(const GkVector3D& v) { return *this = *this + v; }
  GkVector3D& operator-=(const GkVector3D& v) { return *this = *this - v; }
  GkVector3D& operator*=(double f) { return *this = *this * f; }
  constexpr bool operator==(const GkVector3D& v) const { return x == v.x && y == v.y && z == v.z; }
  constexpr bool operator!=(const GkVector3D& v) const { return !(*this == v); }
};

constexpr GkVector3D operator*(double f, const GkVector3D& v) { return v * f; }

class GkCartPoint3D {
 public:
  double x = 0;
  double y = 0;
  double z = 0;

  constexpr GkCartPoint3D() = default;
  constexpr GkCartPoint3D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  constexpr explicit GkCartPoint3D(const GkCartPoint& p, double z_ = 0) : x(p.x), y(p.y), z(z_) {}

  void Transform(const GkMatrix3D& matrix);
  double DistanceTo(const GkCartPoint3D& p) const { return (*this - p).Length(); }
  // All three coordinates within `eps`.
  bool IsEqual(const GkCartPoint3D& p, double eps) const {
    return std::fabs(x - p.x) <= eps && std::fabs(y - p.y) <= eps && std::fabs(z - p.z) <= eps;
  }
  constexpr GkCartPoint XY() const { return {x, y}; }

  constexpr GkCartPoint3D operator+(const GkVector3D& v) const { return {x + v.x, y + v.y, z + v.z}; }
  constexpr GkCartPoint3D operator-(const GkVector3D& v) const { return {x - v.x, y - v.y, z - v.z}; }
  constexpr GkVector3D operator-(const GkCartPoint3D& p) const { return {x - p.x, y - p.y, z - p.z}; }
  GkCartPoint3D& operator+=(const GkVector3D& v) { return *this = *this + v; }
  constexpr bool operator==(const GkCartPoint3D& p) const { return x == p.x && y == p.y && z == p.z; }
  constexpr bool operator!=(const GkCartPoint3D& p) const { return !(*this == p); }
};

// A unit vector; (1, 0, 0) when made from a null vector.
class GkDirection3D {
 public:
  GkDirection3D() = default;
  explicit GkDirection3D(const GkVector3D& v);
  GkDirection3D(double x, double y, double z) : GkDirection3D(GkVector3D(x, y, z)) {}

  double x() const { return m_v.x; }
  double y() const { return m_v.y; }
  double z() const { return m_v.z; }
  const GkVector3D& Vector() const { return m_v; }
  // The linear part acts, then the result is normalised.
  void Transform(const GkMatrix3D& matrix);

 private:
  GkVector3D m_v{1, 0, 0};
};

struct GkFloatPoint3D {
  float x = 0;
  float y = 0;
  float z = 0;
};
