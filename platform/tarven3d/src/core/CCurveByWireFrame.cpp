/*
 * Keeps a curve's wire frame in a wrapper of its own and derives a contour on request, or null
 * without a result.
 */
#include <tarven3d/core/CCurveByWireFrame.h>

CCurveByWireFrame::CCurveByWireFrame(const CCurveByWireFrame& other)
    : TapeBase(other),
      PartObject(other),
      m_result(other.m_result ? new WireFrameWrapper(other.m_result->GetMathWireFrame().get()) : nullptr) {}

CountedPtr<const GkCurve3D> CCurveByWireFrame::GetMathCurve() const {
  if (!m_result)
    return {};
  GkContour3D* contour = m3dutil::GetContourFromWire(m_result->GetMathWireFrame().get(), GetVersionContainer());
  CountedPtr<const GkCurve3D> curve(contour);
  // The counted pointer holds its own reference, so the one from GetContourFromWire is dropped.
  if (contour)
    contour->Release();
  return curve;
}
