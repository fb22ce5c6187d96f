#include <gmk/GkIntersectionCurve.h>

namespace {

struct IntersectionState {
  IntersectionCurveDouble::Script script;
  std::vector<IntersectionCall> calls;
};

IntersectionState& state() {
  static auto* s = new IntersectionState;
  return *s;
}

bool boundedPlane(const GkSurface& surface) {
  const auto* plane = dynamic_cast<const GkPlane*>(&surface);
  return plane && plane->IsBounded();
}

int answer(bool faces, const GkSurface& one, const GkSurface& two, const GkIntCurveParams& params, GkWireFrame& out) {
  IntersectionCall call;
  call.faces = faces;
  one.GetGabarit(call.boxOne);
  two.GetGabarit(call.boxTwo);
  call.boundedOne = boundedPlane(one);
  call.boundedTwo = boundedPlane(two);
  call.accuracy = params.accuracy;
  call.angle = params.angle;
  call.flagOne = params.flagOne;
  call.flagTwo = params.flagTwo;
  call.mainName = params.nameMaker.MainName();
  call.appVersion = params.nameMaker.GetAppVersion();
  state().calls.push_back(call);
  if (!state().script)
    return 1;
  for (const auto& curve : state().script(call))
    if (curve)
      out.AddEdge(*curve, true, nullptr);
  return 0;
}

}  // namespace

void IntersectionCurveDouble::SetScript(Script script) { state().script = std::move(script); }

void IntersectionCurveDouble::Reset() {
  state().script = nullptr;
  state().calls.clear();
}

const std::vector<IntersectionCall>& IntersectionCurveDouble::Calls() { return state().calls; }

int IntersectionCurve(const GkFace& one, const GkFace& two, const GkIntCurveParams& params, GkWireFrame& result) {
  return answer(true, *one.GetSurface(), *two.GetSurface(), params, result);
}

int IntersectionCurve(const GkSurface& one, const GkSurface& two, const GkIntCurveParams& params,
                      GkIntersectionResults& results) {
  return answer(false, one, two, params, results.wireFrame);
}
