#include "CurveResultNames.h"
#include "ProjectionCurveBuilderDeprecated.h"
#include "ProjectionCurveDeprecated.h"

#include <tarven3d/core/WireFrame.h>

GkCurve3D* ProjectionCurveDeprecated::MakeCurve(const IfComponent& component) {
  const uint32_t mainName = GetNameIds().empty() ? 0 : GetNameIds().front();
  GkSNameMaker names(mainName);
  names.SetVersionContainer(GetVersionContainer());
  ProjectionCurveBuilderDeprecated builder(&names);
  bool built = false;
  if (GetProjectionType() == pct_Nearest) {
    built = builder.BuildNearestProjection(GetSourcesOfFaces(), GetSourcesOfCurves(), IsTruncationByBounds());
  } else {
    const CVector3DParamBase* direction = GetDirection();
    if (direction && GetProjectionType() == pct_ByDirection)
      built = builder.BuildProjectionByDirection(GetSourcesOfFaces(), GetSourcesOfCurves(), *direction,
                                                 IsTruncationByBounds());
  }
  if (built) {
    IFC_Array<GkContour3D> contours(1);
    builder.GetIncludedContours(m_excludedContours, contours);
    if (!contours.IsEmpty()) {
      auto* result = new GkContour3D;
      result->AddRef();
      for (GkContour3D* contour : contours)
        result->AddSegment(contour->Duplicate(), true, GetVersionContainer().MathVersion());
      return result;
    }
  }
  ErrorCode error;
  error.code = kErrorBuild;
  error.warningType = 1;
  SetObjectErrorCode(component, 0xFFFFFFFF, error);
  return nullptr;
}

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
