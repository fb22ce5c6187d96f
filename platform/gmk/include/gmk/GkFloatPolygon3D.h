// A polygon of float points, the form in which curves are drawn.
#pragma once

#include <gmk/GkCurve3D.h>
#include <gmk/GkProgress.h>

#include <vector>

class GkFloatPolygon3D {
 public:
  std::size_t Count() const { return m_points.size(); }
  const GkFloatPoint3D& operator[](std::size_t i) const { return m_points[i]; }
  void Add(const GkCartPoint3D& p) { m_points.push_back(GkFloatPoint3D{float(p.x), float(p.y), float(p.z)}); }
  // Empties the polygon.
  void Flush() { m_points.clear(); }

 private:
  std::vector<GkFloatPoint3D> m_points;
};

// The curve stepped by the step data's sag into the polygon (replacing what it held).
void CalculatePolygon(const GkCurve3D& curve, GkFloatPolygon3D& polygon, const GkStepData& step);
