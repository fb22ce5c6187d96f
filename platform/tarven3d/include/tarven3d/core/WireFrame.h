// Wire frames of model objects and the core's curve helpers.
#pragma once

#include <tarven3d/core/References.h>
#include <tarven3d/core/Something.h>

#include <tarven3d/core/PartObject.h>

#include <gmk/GkSurfaces.h>

#include <gmk/GkCurves3D.h>
#include <gmk/GkWireFrame.h>

#include <vector>

// Owns a kernel wire frame (one reference); a wrapper made from null holds none.
class WireFrameWrapper {
 public:
  // A new, empty wire frame.
  WireFrameWrapper();
  explicit WireFrameWrapper(GkWireFrame* frame);
  WireFrameWrapper(const WireFrameWrapper&) = delete;
  WireFrameWrapper& operator=(const WireFrameWrapper&) = delete;
  ~WireFrameWrapper();

  void AddEdge(const GkCurve3D& curve, bool sameSense, const GkName* name) { m_frame->AddEdge(curve, sameSense, name); }
  GkWireFrame& GetWireFrame() { return *m_frame; }
  const GkWireFrame& GetWireFrame() const { return *m_frame; }
  // No wire frame, or one without edges.
  bool Empty() const { return !m_frame || m_frame->EdgeCount() == 0; }
  // The wire frame (null for none).
  CountedPtr<GkWireFrame> GetMathWireFrame() const { return CountedPtr<GkWireFrame>(m_frame); }

 private:
  GkWireFrame* m_frame;
};

namespace WrapperUtil {

// The surface of the source (its 2015 part) placed in the model by the
// source's component transform: a new surface holding one reference for the
// caller, or null. Safe to call from several threads for different sources.
template <class T>
T* GetTransformMath(const CompTrObject<IfSomething>& source);
template <>
const GkSurface* GetTransformMath<const GkSurface>(const CompTrObject<IfSomething>& source);

// The face of the source (its 2017 part), copied and moved by the source's
// component transform: one reference for the caller, or null.
template <>
const GkFace* GetTransformMath<const GkFace>(const CompTrObject<IfSomething>& source);
// As the const form: a surface the caller may change.
template <>
GkSurface* GetTransformMath<GkSurface>(const CompTrObject<IfSomething>& source);
// The source's 2015 surface as it is held, unmoved: a copy with one
// reference for the caller, or null.
template <class T>
T* GetOrigMath(const CompTrObject<IfSomething>& source);
template <>
GkSurface* GetOrigMath<GkSurface>(const CompTrObject<IfSomething>& source);
// A face on the surface (one reference of it taken), with one reference for the caller.
GkFace* SurfaceToFace(GkSurface* surface);
// A copy of the curve's kernel curve with one reference for the caller, or null.
GkCurve3D* CopyMathCurve(const IfAnyCurve* curve);
// The kernel curve of the object's 2013 part copied as CopyMathCurve does.
GkCurve3D* GetCurveFromObj(const IfSomething* object);
// Whether the source gives a finite wire frame: the stand-in answers what a
// test set for the object (false by default).
bool IsFiniteWireFrame(const CompTrObject<IfSomething>& source);
void SetFiniteWireFrame(const IfSomething* object, bool finite);
// The faces and planes next to the source: what a test set for its object.
std::vector<CompTrObject<IfSomething>> GetRefFaceOrPlaneFromWrapper(const CompTrObject<IfSomething>& source);
void SetRefFaceOrPlane(const IfSomething* object, const std::vector<CompTrObject<IfSomething>>& neighbours);
// The topological primitive of the source: its object when it answers 2020, else null.
IfSomething* GetPrimWithTopology(const CompTrObject<IfSomething>& source);

// The wire frame of the object's topology: one unnamed-curve edge per name
// set for the object with SetTopologyNames (none by default).
WireFrameWrapper* WireFrameFromVEF(const IfSomething* object, bool withVertices);
void SetTopologyNames(const IfSomething* object, const std::vector<GkName>& names);

}  // namespace WrapperUtil

namespace m3dutil {

// The curve as a contour, or null when it is none.
const GkContour3D* GetContour(const GkCurve3D* curve);
// The edges chained in their order into a new contour (each reversed when
// its sense is not the same), one reference for the caller; null for no
// wire frame or no edges.
GkContour3D* GetContourFromWire(const GkWireFrame* wire, const VersionContainer& version);
// The code of a wire frame that crosses or touches itself.
constexpr int kWireCrossesItself = 71;
// The self-intersection test of a wire frame: kWireCrossesItself when two of
// its pieces (its edges, the segments of an edge's contour) come within
// Math::LengthEps of each other anywhere but where one runs on into the
// next (and, for a closed wire, where the last runs into the first), with
// those points added to `points` when given; 0 otherwise. A code a test set
// answers instead until it is cleared; the calls are counted.
int WireFrameSelfIntersection(const GkWireFrame* wire, SArray<GkCartPoint3D>* points, const VersionContainer& version,
                              bool flag);
void SetSelfIntersectionCode(int code);
void ClearSelfIntersectionCode();
long SelfIntersectionCalls();
// Edge i of `target` takes the name of edge i of `source`.
void SetWireEdgesNames(const GkWireFrame& source, GkWireFrame& target);

}  // namespace m3dutil
