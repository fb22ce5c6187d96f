// Plane values of the kernel: vectors, points and directions (unit vectors).
#pragma once

#include <cmath>

class GkMatrix;

class GkVector {
 public:
  double x = 0;
  double y = 0;

  constexpr GkVector() = default;
  constexpr GkVector(double x_, double y_) : x(x_), y(y_) {}

  double Length() const { return std::hypot(x, y); }
  double LengthSquared() const { return x * x + y * y; }
  // False, and the vector unchanged, when it is shorter than 1e-30.
  bool Normalize();
  // Radians in [0, 2π); 0 for a null vector.
  double DirectionAngle() const;
  // Turned counter-clockwise by `angle` radians.
  void Rotate(double angle);
  // The linear part of the matrix acts.
  void Transform(const GkMatrix& matrix);
  // Turned by +90°.
  constexpr GkVector Perpendicular() const { return {-y, x}; }
  constexpr double Dot(const GkVector& v) const { return x * v.x + y * v.y; }
  // The z component of the cross product.
  constexpr double Cross(const GkVector& v) const { return x * v.y - y * v.x; }

  constexpr GkVector operator+(const GkVector& v) const { return {x + v.x, y + v.y}; }
  constexpr GkVector operator-(const GkVector& v) const { return {x - v.x, y - v.y}; }
  constexpr GkVector operator-() const { return {-x, -y}; }
  constexpr GkVector operator*(double f) const { return {x * f, y * f}; }
  constexpr GkVector operator/(double f) const { return {x / f, y / f}; }
  GkVector& operator+=(const GkVector& v) { return *this = *this + v; }
  GkVector& operator-=(const GkVector& v) { return *this = *this - v; }
  GkVector& operator*=(double f) { return *this = *this * f; }
  constexpr bool operator==(const GkVector& v) const { return x == v.x && y == v.y; }
  constexpr bool operator!=(const GkVector& v) const { return !(*this == v); }
};

constexpr GkVector operator*(double f, const GkVector& v) { return v * f; }

class GkCartPoint {
 public:
  double x = 0;
  double y = 0;

  constexpr GkCartPoint() = default;
  constexpr GkCartPoint(double x_, double y_) : x(x_), y(y_) {}

  void Transform(const GkMatrix& matrix);
  double DistanceTo(const GkCartPoint& p) const { return std::hypot(x - p.x, y - p.y); }
  // Moves by `distance` toward `towards`; nothing when both coincide.
  void MoveAlongLine(const GkCartPoint& towards, double distance);
  // Both coordinates within `eps`.
  bool IsEqual(const GkCartPoint& p, double eps) const {
    return std::fabs(x - p.x) <= eps && std::fabs(y - p.y) <= eps;
  }

  constexpr GkCartPoint operator+(const GkVector& v) const { return {x + v.x, y + v.y}; }
  constexpr GkCartPoint operator-(const GkVector& v) const { return {x - v.x, y - v.y}; }
  constexpr GkVector operator-(const GkCartPoint& p) const { return {x - p.x, y - p.y}; }
  GkCartPoint& operator+=(const GkVector& v) { return *this = *this + v; }
  constexpr bool operator==(const GkCartPoint& p) const { return x == p.x && y == p.y; }
  constexpr bool operator!=(const GkCartPoint& p) const { return !(*this == p); }
};

// A unit vector; (1, 0) when made from a null vector.
class GkDirection {
 public:
  GkDirection() = default;
  explicit GkDirection(const GkVector& v);
  // The direction at `angle` radians from the x axis.
  explicit GkDirection(double angle);
  GkDirection(double x, double y) : GkDirection(GkVector(x, y)) {}

  double x() const { return m_v.x; }
  double y() const { return m_v.y; }
  const GkVector& Vector() const { return m_v; }
  double DirectionAngle() const { return m_v.DirectionAngle(); }
  void Rotate(double angle);
  // The linear part acts, then the result is normalised.
  void Transform(const GkMatrix& matrix);

 private:
  GkVector m_v{1, 0};
};

// A point of single precision, as the kernel's polygons give them.
struct GkFloatPoint {
  float x = 0;
  float y = 0;
};
