// An axis of space: a point and a unit direction.
#pragma once

#include <gmk/GkPoint3D.h>

class GkAxis3D {
 public:
  GkAxis3D() = default;
  // The direction is normalised; a null one is kept as it is.
  GkAxis3D(const GkCartPoint3D& origin, const GkVector3D& direction) : m_origin(origin), m_direction(direction) {
    m_direction.Normalize();
  }
  const GkCartPoint3D& GetOrigin() const { return m_origin; }
  const GkVector3D& GetDirection() const { return m_direction; }

 private:
  GkCartPoint3D m_origin;
  GkVector3D m_direction{0, 0, 1};
};
