#include "CurveResultNames.h"
#include "ProjectionCurveDeprecated.h"

#include <tarven3d/core/WireFrame.h>

bool ProjectionCurveDeprecated::AddCurveResultTo(CurveResult3D& result) const {
  legacy::AddCurveResultWithNames(GetMathCurve(), GetVersionContainer().GetAppVersion(), GetExcludedContours(), result,
                                  GkIdArr(), false);
  return true;
}

WireFrameWrapper* ProjectionCurveDeprecated::GetWireFrame() const {
  const bool sense = IsSameSense();
  auto* wrapper = new WireFrameWrapper;
  const GkCurve3D* curve = GetMathCurve();
  if (!curve)
    return wrapper;
  wrapper->AddEdge(*curve, sense, nullptr);
  WireFrameWrapper* topology =
      WrapperUtil::WireFrameFromVEF(static_cast<const IfSomething*>(QueryInterfaceCast(0)), false);
  m3dutil::SetWireEdgesNames(topology->GetWireFrame(), wrapper->GetWireFrame());
  delete topology;
  return wrapper;
}
