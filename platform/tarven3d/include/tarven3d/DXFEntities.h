// The objects Tarven's 3D import back end takes: built on the stack, given
// attributes, handed over with Convert and destroyed. They refer to the
// caller's geometry until Convert, which takes what the back end keeps.
#pragma once

#include <gmk/GkArrays.h>
#include <gmk/GkColor.h>
#include <gmk/GkCurve.h>
#include <gmk/GkCurve3D.h>
#include <gmk/GkPlacement.h>

#include <iosfwd>
#include <memory>

class DXFConverter;

class DXFEntity {
 public:
  DXFEntity() = default;
  DXFEntity(const DXFEntity&) = default;
  DXFEntity& operator=(const DXFEntity&) = default;
  virtual ~DXFEntity() = default;

  // A copy of the attributes (the colour among them) goes with the object.
  void SetAttributes(GkAttributeContainer& attributes) { m_attributes = attributes; }
  const GkAttributeContainer& Attributes() const { return m_attributes; }
  // Hands the object to the back end; false when it takes nothing of it.
  virtual bool Convert(DXFConverter& converter) = 0;

 private:
  GkAttributeContainer m_attributes;
};

class DXFPoint : public DXFEntity {
 public:
  DXFPoint(const GkCartPoint3D& point, const GkVector3D& thickness) : m_point(point), m_thickness(thickness) {}
  bool Convert(DXFConverter& converter) override;

 private:
  GkCartPoint3D m_point;
  GkVector3D m_thickness;
};

// A curve with the thickness of its entity along `extrusion`.
class DXFCurve : public DXFEntity {
 public:
  DXFCurve(GkCurve3D& curve, const GkVector3D& extrusion) : m_curve(curve), m_extrusion(extrusion) {}
  bool Convert(DXFConverter& converter) override;

 private:
  GkCurve3D& m_curve;
  GkVector3D m_extrusion;
};

class DXFCurve3D : public DXFEntity {
 public:
  explicit DXFCurve3D(GkCurve3D& curve) : m_curve(curve) {}
  bool Convert(DXFConverter& converter) override;

 private:
  GkCurve3D& m_curve;
};

class DXFPolyline : public DXFEntity {
 public:
  // A plane segment of the polyline with its widths at both ends; it keeps a
  // copy of the curve, the caller keeps its own.
  class DXFSegment {
   public:
    DXFSegment(GkCurve& segment2d, double startWidth, double endWidth);
    const GkCurve& Curve() const { return *m_curve; }
    double StartWidth() const { return m_startWidth; }
    double EndWidth() const { return m_endWidth; }

   private:
    std::unique_ptr<GkCurve> m_curve;
    double m_startWidth;
    double m_endWidth;
  };

  // The segments lie in the plane's coordinates; `extrusion` is the thickness.
  DXFPolyline(const PArray<DXFSegment>& segments, bool closed, const GkPlacement3D& plane, const GkVector3D& extrusion)
      : m_segments(segments), m_closed(closed), m_plane(plane), m_extrusion(extrusion) {}
  bool Convert(DXFConverter& converter) override;

 private:
  const PArray<DXFSegment>& m_segments;
  bool m_closed;
  GkPlacement3D m_plane;
  GkVector3D m_extrusion;
};

// A plane face by its outline, with holes.
class DXFFace : public DXFEntity {
 public:
  explicit DXFFace(const SArray<GkCartPoint3D>& outline) : m_outline(outline) {}
  void AddHole(const SArray<GkCartPoint3D>& hole) { m_holes.Add(hole); }
  const SArray<GkCartPoint3D>& Outline() const { return m_outline; }
  const SArray<SArray<GkCartPoint3D>>& Holes() const { return m_holes; }
  bool Convert(DXFConverter& converter) override;

 private:
  SArray<GkCartPoint3D> m_outline;
  SArray<SArray<GkCartPoint3D>> m_holes;
};

// Rows × columns of points; the flags close it along the rows and columns.
class DXFPolygonMesh : public DXFEntity {
 public:
  DXFPolygonMesh(Array2<GkCartPoint3D>& grid, bool closedM, bool closedN)
      : m_grid(grid), m_closedM(closedM), m_closedN(closedN) {}
  bool Convert(DXFConverter& converter) override;

 private:
  Array2<GkCartPoint3D>& m_grid;
  bool m_closedM;
  bool m_closedN;
};

class DXFPolyfaceMesh : public DXFEntity {
 public:
  explicit DXFPolyfaceMesh(const PArray<DXFFace>& faces) : m_faces(faces) {}
  bool Convert(DXFConverter& converter) override;

 private:
  const PArray<DXFFace>& m_faces;
};

// The ACIS data of a solid, surface, body or region. The whole stream is
// taken, wherever its read position stands; the position is kept.
class DXFModelerGeometry : public DXFEntity {
 public:
  explicit DXFModelerGeometry(std::iostream& data) : m_data(data) {}
  bool Convert(DXFConverter& converter) override;

 private:
  std::iostream& m_data;
};
