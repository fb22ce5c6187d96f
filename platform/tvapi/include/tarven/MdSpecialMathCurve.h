// A special curve of the core: a boundary of a view's break area, drawn in
// the break-line style where the view shows it.
#pragma once

#include <gmk/GkCurve.h>

#include <memory>
#include <vector>

class MdSpecialMathCurve {
 public:
  // Takes over the curve (may be null) and its visible pieces.
  explicit MdSpecialMathCurve(GkCurve* curve) : m_curve(curve) {}
  const GkCurve* GetCurve() const { return m_curve.get(); }
  // The pieces of it the view shows, in order; a piece of a polyline is a
  // GkTrimmedCurve of it.
  const std::vector<std::unique_ptr<GkCurve>>& GetVisibleCurves() const { return m_visible; }
  void AddVisibleCurve(GkCurve* piece) { m_visible.emplace_back(piece); }

 private:
  std::unique_ptr<GkCurve> m_curve;
  std::vector<std::unique_ptr<GkCurve>> m_visible;
};

// The boundary curves of one break area.
using DrawLimits = std::vector<std::shared_ptr<MdSpecialMathCurve>>;
