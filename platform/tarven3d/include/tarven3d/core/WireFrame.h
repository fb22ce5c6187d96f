// Wire frames of model objects and the core's curve helpers.
#pragma once

#include <tarven3d/core/References.h>
#include <tarven3d/core/Something.h>

#include <gmk/GkSurfaces.h>

#include <gmk/GkCurves3D.h>
#include <gmk/GkWireFrame.h>

#include <vector>

// Owns a kernel wire frame (one reference).
class WireFrameWrapper {
 public:
  WireFrameWrapper();
  explicit WireFrameWrapper(GkWireFrame* frame);
  WireFrameWrapper(const WireFrameWrapper&) = delete;
  WireFrameWrapper& operator=(const WireFrameWrapper&) = delete;
  ~WireFrameWrapper();

  void AddEdge(const GkCurve3D& curve, bool sameSense, const GkName* name) { m_frame->AddEdge(curve, sameSense, name); }
  GkWireFrame& GetWireFrame() { return *m_frame; }
  const GkWireFrame& GetWireFrame() const { return *m_frame; }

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

// The wire frame of the object's topology: one unnamed-curve edge per name
// set for the object with SetTopologyNames (none by default).
WireFrameWrapper* WireFrameFromVEF(const IfSomething* object, bool withVertices);
void SetTopologyNames(const IfSomething* object, const std::vector<GkName>& names);

}  // namespace WrapperUtil

namespace m3dutil {

// The curve as a contour, or null when it is none.
const GkContour3D* GetContour(const GkCurve3D* curve);
// Edge i of `target` takes the name of edge i of `source`.
void SetWireEdgesNames(const GkWireFrame& source, GkWireFrame& target);

}  // namespace m3dutil
