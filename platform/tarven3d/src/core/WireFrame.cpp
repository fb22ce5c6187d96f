#include <tarven3d/core/Sources.h>
#include <tarven3d/core/WireFrame.h>

#include <map>

WireFrameWrapper::WireFrameWrapper() : WireFrameWrapper(new GkWireFrame) {}

WireFrameWrapper::WireFrameWrapper(GkWireFrame* frame) : m_frame(frame) { m_frame->AddRef(); }

WireFrameWrapper::~WireFrameWrapper() { m_frame->Release(); }

namespace {

std::map<const IfSomething*, std::vector<GkName>>& topologyNames() {
  static auto* names = new std::map<const IfSomething*, std::vector<GkName>>;
  return *names;
}

}  // namespace

namespace WrapperUtil {

template <>
const GkSurface* GetTransformMath<const GkSurface>(const CompTrObject<IfSomething>& source) {
  const auto* face = QueryAs<IfSurfaceFace>(source.object.get(), coreid::SurfaceFace);
  if (!face || !face->surface)
    return nullptr;
  GkSurface* placed = face->surface->Duplicate();
  placed->Transform(ComponentTransform(source));
  placed->AddRef();
  return placed;
}

WireFrameWrapper* WireFrameFromVEF(const IfSomething* object, bool) {
  auto* wrapper = new WireFrameWrapper;
  const auto at = topologyNames().find(object);
  if (at != topologyNames().end())
    for (const GkName& name : at->second)
      wrapper->AddEdge(GkLineSegment3D(), true, &name);
  return wrapper;
}

void SetTopologyNames(const IfSomething* object, const std::vector<GkName>& names) {
  if (names.empty())
    topologyNames().erase(object);
  else
    topologyNames()[object] = names;
}

}  // namespace WrapperUtil

namespace m3dutil {

const GkContour3D* GetContour(const GkCurve3D* curve) { return dynamic_cast<const GkContour3D*>(curve); }

void SetWireEdgesNames(const GkWireFrame& source, GkWireFrame& target) {
  for (std::size_t i = 0; i < source.EdgeCount() && i < target.EdgeCount(); ++i)
    target.SetEdgeName(i, source.GetEdge(i).name);
}

}  // namespace m3dutil
