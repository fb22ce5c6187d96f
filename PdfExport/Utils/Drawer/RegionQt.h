// A Qt painter path made of kernel polygons (points pixel-rounded) or of an
// integer rectangle; odd-even filled.
#pragma once

#include <gmk/GkArrays.h>
#include <gmk/GkRegion.h>

#include <QPainterPath>

class RegionQt {
 public:
  explicit RegionQt(const SArray<GkPolygon>& polygons);
  RegionQt(int left, int top, int width, int height);
  const QPainterPath& Path() const { return m_path; }

 private:
  QPainterPath m_path;
};
