// The bodies of an ACIS document: their topology (lumps, shells, faces,
// loops, coedges, edges, vertices) and geometry (points, curves, surfaces)
// read from the typed records, measured, moved and stepped into polygons.
// Every change goes into the records, so the document written again holds
// the moved bodies.
#pragma once

#include "acis/AcisData.h"

#include <gmk/GkArrays.h>
#include <gmk/GkCurve3D.h>
#include <gmk/GkMatrix3D.h>
#include <gmk/GkPoint3D.h>
#include <gmk/GkRect.h>

#include <memory>
#include <utility>
#include <vector>

namespace gmk::geom {
class Surface;
}  // namespace gmk::geom

namespace gmk_acis {

struct FaceDomain;

// A curve of an edge as the kernel evaluates it.
struct Curve {
  enum Kind { None, Line, Ellipse, Spline } kind = None;
  GkCartPoint3D root;
  GkVector3D direction;     // Line: unit
  GkVector3D normal;        // Ellipse: unit
  GkVector3D major;         // Ellipse: the major axis, its length the radius
  double ratio = 1;         // Ellipse: minor / major
  int degree = 0;           // Spline
  std::vector<double> knots;  // Spline: the whole knot vector
  std::vector<GkCartPoint3D> points;
  std::vector<double> weights;  // empty when not rational
  GkCartPoint3D at(double t) const;
  GkVector3D minor() const { return normal.Cross(major) * ratio; }
};

struct Surface {
  enum Kind { None, Plane, Cone, Sphere, Torus, Spline } kind = None;
  GkCartPoint3D root;
  GkVector3D normal;  // Plane, Cone, Torus: unit; Sphere: the pole
  GkVector3D major;   // Cone: the major axis of the base; Sphere, Torus: the u origin
  double ratio = 1, sine = 0, cosine = 1;
  double radius = 0, minor = 0;  // Sphere: radius; Torus: major and minor radius
  // Spline: the approximation's control points (the first parameter
  // running fastest), weights when rational, degrees and whole knot
  // vectors; no points when the surface was saved without one.
  std::vector<GkCartPoint3D> points;
  std::vector<double> weights;
  int degree[2] = {0, 0};
  int count[2] = {0, 0};
  std::vector<double> knots[2];
};

// The surface evaluated by its parameters in the coordinates `place` maps
// it into; null where it has none (a spline saved without its
// approximation, a cone or sphere of no size).
std::unique_ptr<gmk::geom::Surface> evaluatorOf(const Surface& s, const GkMatrix3D& place);

struct Edge {
  int record = -1;
  int start = -1, end = -1;  // point records of the vertices
  int curve = -1;
  bool reversed = false;
  bool hasParams = false;
  double t0 = 0, t1 = 0;
};

struct Face {
  int record = -1;
  int surface = -1;
  bool reversed = false;  // the face's normal against its surface's
  std::vector<int> edges;  // indices into the body's edges, one per coedge
  // Per coedge: whether it runs against its edge. The face lies to the left
  // of its coedges seen from the side its normal points to.
  std::vector<bool> against;
};

struct Body {
  int record = -1;
  int transform = -1;  // the transform record, -1 without
  std::vector<Face> faces;
  std::vector<Edge> edges;
  std::vector<int> vertices;  // vertex records
  // The records of points, curves and surfaces the body uses.
  std::vector<int> geometry;
};

class Model {
 public:
  explicit Model(Document doc);

  Document& document() { return m_doc; }
  const Document& document() const { return m_doc; }
  const std::vector<Body>& bodies() const { return m_bodies; }

  // The body's placement: local coordinates into the model's.
  GkMatrix3D placement(int body) const;
  GkCartPoint3D point(int record) const;
  // The point of a vertex record, in its body's coordinates.
  GkCartPoint3D vertexPosition(int vertex) const;
  Curve curve(int record) const;
  Surface surface(int record) const;

  // The box of the body's vertices, curved edges and closed faces, added to `cube`.
  void includeBody(int body, GkCube& cube) const;
  // Every point, direction and transform of the body moved by `matrix`
  // (a similarity: rotation, move, mirror, uniform scale).
  void transformBody(int body, const GkMatrix3D& matrix);

  // The edge as points under `sag` (turning at most `angle` between two steps).
  void edgePolygon(int body, const Edge& edge, double sag, double angle, std::vector<GkCartPoint3D>& out) const;
  // The same running as the edge does (from its start to its end), or the
  // other way with `against`.
  void edgePolygonAlong(int body, const Edge& edge, bool against, double sag, double angle,
                        std::vector<GkCartPoint3D>& out) const;
  // The face's isolines, `uCount` across the first parameter and `vCount`
  // across the second, for cylinders, cones, spheres, tori and spline
  // surfaces (within the face's boundary where it closes in the parameters).
  void isolines(int body, const Face& face, unsigned long uCount, unsigned long vCount, double sag, double angle,
                std::vector<std::vector<GkCartPoint3D>>& out) const;
  // The silhouette curves of the face seen along `view`: the outline lines of
  // cylinders and cones, the outline circle of spheres, the outlines of tori
  // and spline surfaces sampled under the visual sag (polylines), with the
  // body placed and then moved by `after`. False for other surfaces.
  bool silhouette(int body, const Face& face, const GkVector3D& view, RPArray<GkCurve3D>& curves,
                  const GkMatrix3D& after = GkMatrix3D()) const;
  // Points of the face on an n by n grid over its parameters with the
  // surface's unit normal there, in model coordinates; none for planes and
  // surfaces without parameters.
  std::vector<std::pair<GkCartPoint3D, GkVector3D>> faceSamples(int body, const Face& face, int n) const;

 private:
  void build();
  // The parameters the face's boundary takes on its surface, `eval` the
  // surface in the body's own coordinates.
  void faceRange(int body, const Face& face, const gmk::geom::Surface& eval, double range[4], bool full[2]) const;
  // The same as a domain; for spline faces by the boundary's parameters.
  FaceDomain faceDomain(int body, const Face& face, const Surface& s, const gmk::geom::Surface& eval) const;
  void splineIsolines(int body, const Face& face, const Surface& s, const gmk::geom::Surface& eval,
                      unsigned long uCount, unsigned long vCount, double sag,
                      std::vector<std::vector<GkCartPoint3D>>& out) const;
  void sampledOutline(int body, const Face& face, const Surface& s, const GkVector3D& view,
                      RPArray<GkCurve3D>& curves, const GkMatrix3D& place) const;

  Document m_doc;
  std::vector<Body> m_bodies;
};

}  // namespace gmk_acis
