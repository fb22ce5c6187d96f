// The intersection curves of two faces or two surfaces, as the legacy
// crossing asks for them: computed; once a test asks for it, every call is
// recorded with its parameters, and a test's script, once set, answers
// instead.
#pragma once

#include <gmk/GkCurve3D.h>
#include <gmk/GkNames.h>
#include <gmk/GkRect.h>
#include <gmk/GkSurfaces.h>
#include <gmk/GkWireFrame.h>

#include <functional>
#include <memory>
#include <vector>

// What the caller asks of an intersection.
struct GkIntCurveParams {
  double accuracy = 0;
  double angle = 0;
  bool flagOne = false;
  bool flagTwo = false;
  GkSNameMaker nameMaker;
};

// The result of the surface form: the curves in a wire frame.
struct GkIntersectionResults {
  GkWireFrame wireFrame;
};

// One call of IntersectionCurve.
struct IntersectionCall {
  bool faces = false;  // the face form, else the surface form
  GkCube boxOne;       // the boxes of the two surfaces handed in
  GkCube boxTwo;
  bool boundedOne = false;  // for planes: whether they were bounded
  bool boundedTwo = false;
  double accuracy = 0;
  double angle = 0;
  bool flagOne = false;
  bool flagTwo = false;
  uint32_t mainName = 0;
  uint32_t appVersion = 0;
};

class IntersectionCurveDouble {
 public:
  // The curves of a call; the double adds copies of them to the result.
  using Script = std::function<std::vector<std::shared_ptr<const GkCurve3D>>(const IntersectionCall& call)>;
  // Also starts recording.
  static void SetScript(Script script);
  static void RecordCalls();
  // Forgets the script and the calls, and stops recording.
  static void Reset();
  static const std::vector<IntersectionCall>& Calls();
};

// The curves where the faces meet within both faces' loops (or the surfaces
// within their ranges): result code 0 with the curves, 1 without any.
int IntersectionCurve(const GkFace& one, const GkFace& two, const GkIntCurveParams& params, GkWireFrame& result);
int IntersectionCurve(const GkSurface& one, const GkSurface& two, const GkIntCurveParams& params,
                      GkIntersectionResults& results);
