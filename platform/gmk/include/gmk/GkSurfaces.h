// Surfaces, faces and face shells as far as the legacy curves build them:
// planes (bounded by a rectangle of their own coordinates), faces on a
// surface, shells of faces and their split into connected parts.
#pragma once

#include <gmk/GkArrays.h>
#include <gmk/GkColor.h>
#include <gmk/GkCurve3D.h>
#include <gmk/GkItem.h>
#include <gmk/GkMatrix3D.h>
#include <gmk/GkOrientedEdge.h>
#include <gmk/GkPlacement.h>
#include <gmk/GkRect.h>

class GkSurface : public GkRefItem {
 public:
  virtual GkSurface* Duplicate() const = 0;
  virtual void Transform(const GkMatrix3D& matrix) = 0;
  // The box of the bounded surface; empty when it is unbounded.
  virtual void GetGabarit(GkCube& cube) const = 0;
  // The parameters of the point's foot on the surface; without `extended`
  // a bounded surface refuses a foot outside its bounds. False by default.
  virtual bool PointProjection(const GkCartPoint3D& point, double& u, double& v, bool extended) const;
  virtual GkVector3D Normal(double u, double v) const;
  // Bounds the parameters to the rectangle; nothing by default.
  virtual void SetLimits(double u0, double u1, double v0, double v1);
};

class GkPlane : public GkSurface {
 public:
  GkPlane() = default;
  explicit GkPlane(const GkPlacement3D& placement) : m_placement(placement) {}
  // Through three points: origin p1, x towards p2, normal (p2 - p1) × (p3 - p1).
  // False (the plane unchanged) for points on one line.
  bool Init(const GkCartPoint3D& p1, const GkCartPoint3D& p2, const GkCartPoint3D& p3);
  const GkPlacement3D& GetPlacement() const { return m_placement; }
  GkSurface* Duplicate() const override { return new GkPlane(*this); }
  void Transform(const GkMatrix3D& matrix) override;
  void GetGabarit(GkCube& cube) const override;
  bool IsBounded() const { return m_bounded; }
  // Plane coordinates; the normal is the placement's z axis.
  bool PointProjection(const GkCartPoint3D& point, double& u, double& v, bool extended) const override;
  GkVector3D Normal(double, double) const override { return m_placement.GetAxisZ(); }
  void SetLimits(double u0, double u1, double v0, double v1) override;
  void GetLimits(double& u0, double& u1, double& v0, double& v1) const {
    u0 = m_u0;
    u1 = m_u1;
    v0 = m_v0;
    v1 = m_v1;
  }
  // Widens the bounds so that the cube's projection lies within them.
  void IncludeCube(const GkCube& cube);
  // Newton's method on the signed distance of the curve's point at t; the
  // surface parameters come back as the point's plane coordinates. The two
  // flags are kept for callers; the stand-in does not use them.
  bool IntersectCurveNewton(const GkCurve3D& curve, double& t, double& u, double& v, int iterations, double eps,
                            bool flag1, bool flag2) const;

 private:
  GkPlacement3D m_placement;
  bool m_bounded = false;
  double m_u0 = 0, m_u1 = 0, m_v0 = 0, m_v1 = 0;
};

// A face: a counted surface and its sense.
class GkFace : public GkRefItem {
 public:
  // Holds one reference of the surface.
  GkFace(GkSurface* surface, bool sameSense);
  GkFace(const GkFace&) = delete;
  GkFace& operator=(const GkFace&) = delete;
  ~GkFace() override;
  // The face's attributes (its wire counts among them); a drawing sets them
  // on a face it only reads.
  GkAttributeContainer& GetAttributes() const { return m_attributes; }
  const GkSurface* GetSurface() const { return m_surface; }
  bool IsSameSense() const { return m_sense; }
  // A face on a copy of the surface.
  GkFace* Copy() const;
  // The same face: the same sense on the same surface, or on planes that
  // coincide within `eps` with their normals the same way.
  bool IsSame(const GkFace& other, double eps) const;
  void Transform(const GkMatrix3D& matrix) { m_surface->Transform(matrix); }
  void GetGabarit(GkCube& cube) const { m_surface->GetGabarit(cube); }
  // The edges of its boundary as the face runs along them.
  void AddOrientedEdge(const GkCurveEdge* edge, bool orientation) { m_edges.emplace_back(edge, orientation); }
  // The face's run along the edge, or null when the edge does not bound it.
  const GkOrientedEdge* GetOrientedEdge(const GkCurveEdge& edge) const;

 private:
  mutable GkAttributeContainer m_attributes;
  GkSurface* m_surface;
  bool m_sense;
  std::vector<GkOrientedEdge> m_edges;
};

class GkFaceShell : public GkRefItem {
 public:
  GkFaceShell() = default;
  GkFaceShell(const GkFaceShell&) = delete;
  GkFaceShell& operator=(const GkFaceShell&) = delete;
  ~GkFaceShell() override { DetachFaces(); }
  // Holds one reference of the face.
  void AddFace(GkFace* face);
  void GetFaces(RPArray<GkFace>& faces) const;
  std::size_t FaceCount() const { return m_faces.Count(); }
  // A new shell of copies of the faces; null when there are none.
  GkFaceShell* Copy(int mode, void* history, void* duplicationRegister) const;
  // Gives up the shell's references to its faces.
  void DetachFaces();
  void Transform(const GkMatrix3D& matrix);
  void CalculateGabarit(GkCube& cube) const;

 private:
  RPArray<GkFace> m_faces;
};

// Splits the shell into parts whose faces' boxes touch: the shell keeps the
// part of its first face, the others are appended to `parts`.
void DetachShells(GkFaceShell& shell, PArray<GkFaceShell>& parts, bool flag, void* history);

// Whether the curve lies on the surface: its points at 33 even parameter
// steps have their feet on the surface within Math::metricRegion. The flags
// are kept for callers.
bool IsCurveOnSurface(const GkCurve3D& curve, const GkSurface& surface, bool flag1, bool flag2,
                      uint32_t mathVersion);
