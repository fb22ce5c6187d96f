// QVGiMapper: how a texture is projected and tiled onto a surface. A value.
#pragma once

#include <QV/Ge/GeMatrix3d.h>

// Keeps a texture's projection, tiling, automatic transform and matrix behind one implementation
// pointer, reached through setters and getters. U and V tiling are set separately. In each enum 0
// means inherit, and operator!= negates operator==, so both use the same tolerance.
class QVGiMapperImpl;

class QVGiMapper {
 public:
  enum Projection : int { kInheritProjection = 0, kPlanar = 1, kBox = 2, kCylinder = 3, kSphere = 4 };
  enum Tiling : int { kInheritTiling = 0, kTile = 1, kCrop = 2, kClamp = 3, kMirror = 4 };
  // Unlike the other two enums these values are single bits, so kObject and kModel combine to 6,
  // which needs a cast back to the enum.
  enum AutoTransform : int { kInheritAutoTransform = 0, kNone = 1, kObject = 2, kModel = 4 };

  QVGiMapper();
  QVGiMapper(const QVGiMapper& other);
  QVGiMapper& operator=(const QVGiMapper& other);
  virtual ~QVGiMapper();

  virtual void set(const QVGiMapper& other);
  virtual void setProjection(Projection projection);
  virtual void setAutoTransform(AutoTransform autoTransform);
  virtual void setTransform(const QVGeMatrix3d& transform);
  void setUTiling(Tiling tiling);
  void setVTiling(Tiling tiling);

  Projection projection() const;
  Tiling uTiling() const;
  Tiling vTiling() const;
  AutoTransform autoTransform() const;
  const QVGeMatrix3d& transform() const;

  // The transforms compare within the global tolerance.
  bool operator==(const QVGiMapper& other) const;
  bool operator!=(const QVGiMapper& other) const { return !(*this == other); }

 private:
  QVGiMapperImpl* m_impl;
};
