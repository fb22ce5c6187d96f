// GkMatrix: a plane transform of 3 × 3 doubles applied to row vectors: a
// point p maps to p·M, the images of the axes are rows 0 and 1, the move is
// row 2. A byte of properties comes with it (GkMatrixFlags), computed on demand.
#pragma once

#include <gmk/GkPoint.h>

#include <cstdint>

// The property byte: 0 is the identity; kFlagsUnknown marks it as not computed.
namespace GkMatrixFlags {
constexpr uint8_t kMove = 0x01;
constexpr uint8_t kRotate = 0x02;      // the axes turn
constexpr uint8_t kScale = 0x04;       // the axes change their length
constexpr uint8_t kMirror = 0x08;      // left-handed
constexpr uint8_t kAnisotropic = 0x10; // not a similarity
constexpr uint8_t kProjective = 0x20;
constexpr uint8_t kFlagsUnknown = 0x80;
}  // namespace GkMatrixFlags

class GkMatrix {
 public:
  // The identity, property byte 0.
  GkMatrix();

  double Get(int row, int column) const { return m_values[row][column]; }
  void Set(int row, int column, double value);

  // The transform that turns by `angle` radians and then moves the origin to `origin`.
  void Init(const GkCartPoint& origin, double angle);
  // The product of two transforms: `b` acts on points first, then `a`.
  void Init(const GkMatrix& a, const GkMatrix& b);
  void SetIdentity();

  // Each of these acts after the transform held.
  void Move(double dx, double dy);
  void Move(const GkVector& v) { Move(v.x, v.y); }
  // Counter-clockwise about the origin.
  void Rotate(double angle);
  void Rotate(const GkCartPoint& centre, double angle);
  void ScaleX(double factor);
  void ScaleY(double factor);
  void Scale(double factor);
  // The mirror in the line through `point` along `direction`.
  void Mirror(const GkCartPoint& point, const GkVector& direction);

  // First this, then `next`.
  GkMatrix operator*(const GkMatrix& next) const;
  GkMatrix& operator*=(const GkMatrix& next) { return *this = *this * next; }

  // `inverse` receives the inverse; false, and `inverse` unchanged, when the
  // determinant is within `accuracy` of 0.
  bool Div(GkMatrix& inverse, double accuracy) const;

  void Transform(GkCartPoint& point) const;
  void Transform(GkVector& vector) const;
  void Transform(GkDirection& direction) const;

  double GetScaleX() const;
  double GetScaleY() const;
  bool IsIdentity() const;

  uint8_t Flags() const { return m_flags; }
  void SetFlag(uint8_t flags) { m_flags = flags; }
  // Computes the property byte from the values and gives it.
  uint8_t ResetFlag();

  bool operator==(const GkMatrix& other) const;
  bool operator!=(const GkMatrix& other) const { return !(*this == other); }

 private:
  double m_values[3][3];
  uint8_t m_flags;
};
