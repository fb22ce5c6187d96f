// Regions of the plane: an outer closed contour with closed holes; regions
// made from contours nested by containment; outer contours chained from
// loose curves; polygons and triangles of a region.
#pragma once

#include <gmk/GkContour.h>

class IProgressIndicator;

// A row of points taken as closed.
class GkPolygon {
 public:
  GkPolygon() = default;
  explicit GkPolygon(const SArray<GkCartPoint>& points) : m_points(points) {}
  const SArray<GkCartPoint>& Points() const { return m_points; }
  SArray<GkCartPoint>& Points() { return m_points; }
  void GetPoints(SArray<GkFloatPoint>& points) const;
  // Counter-clockwise positive.
  double SignedArea() const;

 private:
  SArray<GkCartPoint> m_points;
};

// Points and the triangles over them (three point indices each).
class GkPlanarGrid {
 public:
  void Clear();
  std::size_t GetPointsCount() const { return m_points.Count(); }
  const GkCartPoint& GetPoint(std::size_t i) const { return m_points[i]; }
  std::size_t GetTrianglesCount() const { return m_triangles.Count() / 3; }
  // False for a bad index.
  bool GetTrianglePoints(std::size_t i, GkCartPoint& p1, GkCartPoint& p2, GkCartPoint& p3) const;
  void AddPoint(const GkCartPoint& p) { m_points.Add(p); }
  void AddTriangle(std::size_t a, std::size_t b, std::size_t c);

 private:
  SArray<GkCartPoint> m_points;
  SArray<std::size_t> m_triangles;
};

class GkRegion : public GkItem {
 public:
  GkRegion() = default;
  explicit GkRegion(TapeInit) {}
  // A copy of the contour as its outer contour. A reference hands nothing
  // over: `copy` false copies too; the pointer form takes a contour over.
  GkRegion(const GkContour& outer, bool copy);
  explicit GkRegion(GkContour* outer);
  GkRegion(const GkRegion& other);
  GkRegion& operator=(const GkRegion& other);

  int Type() const override { return pt_Region; }
  // The outer contour first, then the holes.
  std::size_t GetContoursCount() const { return m_contours.Count(); }
  const GkContour* GetContour(std::size_t i) const { return i < m_contours.Count() ? m_contours[i] : nullptr; }
  const GkContour* GetOuter() const { return GetContour(0); }
  std::size_t GetHolesCount() const { return m_contours.IsEmpty() ? 0 : m_contours.Count() - 1; }
  // Takes over the contour; false (still the caller's) without an outer contour or for null.
  bool AddHole(GkContour* hole);

  // The outer contour counter-clockwise, the holes clockwise. False when it
  // cannot be made a region: a contour that is not closed or crosses itself,
  // a hole outside the outer contour, holes that meet.
  bool SetCorrect();
  // Every contour leaves the region for `contours`, the outer one first.
  void DetachContours(PArray<GkContour>& contours);
  // The outer polygon and the holes' polygons, the curves stepped by `accuracy` (a sag).
  bool CalculatePolygons(SArray<GkPolygon>& polygons, double accuracy) const;
  // The outer area less the holes'.
  double Area(double sag = 0) const;
  // Inside the outer contour and outside every hole, borders within `eps`
  // belonging to the region; curves are stepped by `eps`.
  bool Contains(const GkCartPoint& p, double eps = Math::LengthEps) const;
  void Transform(const GkMatrix& matrix);

  static void Read(reader& in, void* object);
  static void Write(writer& out, const void* object);

 private:
  PArray<GkContour> m_contours;
};

// Regions of closed contours nested inside each other: a contour inside an
// even number of others is an outer contour, one inside an odd number is a
// hole of the contour right around it. Open contours are passed over. The
// contours leave `contours` (copies stay there when `copy`); with `correct`
// every region is made correct. False when no region came of them.
bool MakeRegions(PArray<GkContour>& contours, bool copy, bool correct, PArray<GkRegion>& regions);

// Loose curves chained end to end (within `eps`, reversed where needed)
// into closed loops, handed out outer loops first, each with its holes
// after it when `withInner`, the outermost only otherwise. The curves stay
// the caller's. The count of loops; `version` is the math version followed.
int OuterContoursBuilder(const PArray<GkCurve>& curves, PArray<GkContour>& loops, double eps, bool withInner,
                         uint32_t version = Math::DefaultMathVersion(), IProgressIndicator* progress = nullptr);

// Triangles covering the region, its curves stepped by `sag` (0: the
// kernel's visual sag). False when it has no outer contour or nothing could be made.
bool TriangulateRegion(const GkRegion& region, GkPlanarGrid& grid, double sag);
