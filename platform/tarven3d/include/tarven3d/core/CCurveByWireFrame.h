// The wire-frame base of the core's curves: a part object that shows a
// wire frame, its result, and owns driving dimensions. A copy shares the
// result's wire frame.
#pragma once

#include <tarven3d/core/GenerativeDimensionsOwner.h>
#include <tarven3d/core/PartObject.h>
#include <tarven3d/core/WireFrame.h>

#include <memory>

class CCurveByWireFrame : public PartObject, public GenerativeDimensionsOwner {
 public:
  explicit CCurveByWireFrame(const std::vector<uint32_t>& nameIds = {}) : PartObject(nameIds) {}
  explicit CCurveByWireFrame(TapeInit) : TapeBase(TapeInit{}), PartObject(TapeInit{}) {}
  CCurveByWireFrame(const CCurveByWireFrame& other);
  CCurveByWireFrame& operator=(const CCurveByWireFrame&) = delete;

  // The result (null before the first rebuild).
  const WireFrameWrapper* GetResult() const { return m_result.get(); }
  // Replaces the result; the old one is deleted.
  void SetResult(WireFrameWrapper* result) { m_result.reset(result); }
  // The result's edges chained into a contour (null without edges).
  virtual CountedPtr<const GkCurve3D> GetMathCurve() const;

 private:
  std::unique_ptr<WireFrameWrapper> m_result;
};
