// The space curves whose projections onto two planes are two plane curves:
// computed; once a test asks for it, every call is recorded, and a test's
// script, once set, answers instead. Result codes: 0 with the curve, 124 when the curves share no span
// along the axis the planes share, 125 when the planes are parallel or a
// curve is not single-valued along that axis.
#pragma once

#include <gmk/GkArrays.h>
#include <gmk/GkCurve.h>
#include <gmk/GkCurve3D.h>
#include <gmk/GkPlacement.h>

#include <functional>
#include <memory>
#include <vector>

struct CurveByTwoProjectionsCall {
  GkPlacement3D placementOne;
  std::unique_ptr<GkCurve> curveOne;  // copies
  GkPlacement3D placementTwo;
  std::unique_ptr<GkCurve> curveTwo;
};

class CurveByTwoProjectionsDouble {
 public:
  // Appends the curves of a call (new ones, for the caller) and gives the code.
  using Script = std::function<int(const CurveByTwoProjectionsCall& call, std::vector<GkCurve3D*>& curves)>;
  // Also starts recording.
  static void SetScript(Script script);
  static void RecordCalls();
  // Forgets the script and the calls, and stops recording.
  static void Reset();
  static const std::vector<CurveByTwoProjectionsCall>& Calls();
};

// The curves come uncounted, for the caller to take.
int CurveByTwoProjections(const GkPlacement3D& placementOne, const GkCurve& curveOne,
                          const GkPlacement3D& placementTwo, const GkCurve& curveTwo, RPArray<GkCurve3D>& results,
                          uint32_t mathVersion);
