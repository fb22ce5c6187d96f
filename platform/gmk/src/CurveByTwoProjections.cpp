#include <gmk/GkCurveByTwoProjections.h>

namespace {

struct TwoProjectionsState {
  CurveByTwoProjectionsDouble::Script script;
  std::vector<CurveByTwoProjectionsCall> calls;
};

TwoProjectionsState& state() {
  static auto* s = new TwoProjectionsState;
  return *s;
}

}  // namespace

void CurveByTwoProjectionsDouble::SetScript(Script script) { state().script = std::move(script); }

void CurveByTwoProjectionsDouble::Reset() {
  state().script = nullptr;
  state().calls.clear();
}

const std::vector<CurveByTwoProjectionsCall>& CurveByTwoProjectionsDouble::Calls() { return state().calls; }

int CurveByTwoProjections(const GkPlacement3D& placementOne, const GkCurve& curveOne,
                          const GkPlacement3D& placementTwo, const GkCurve& curveTwo, RPArray<GkCurve3D>& results,
                          uint32_t) {
  CurveByTwoProjectionsCall call{placementOne, std::unique_ptr<GkCurve>(curveOne.Duplicate()), placementTwo,
                                 std::unique_ptr<GkCurve>(curveTwo.Duplicate())};
  state().calls.push_back(std::move(call));
  if (!state().script)
    return 0;
  std::vector<GkCurve3D*> curves;
  const int code = state().script(state().calls.back(), curves);
  for (GkCurve3D* curve : curves)
    results.Add(curve);
  return code;
}
