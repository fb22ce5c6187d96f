/*
 * Builds the outline as four joined segments around the local origin; with L 10 and H 4 the
 * corners lie at ±5, ±2.
 */
#include "Objects/RectObject.h"

namespace reviewer {

void RectObject::Build() {
  m_class->SetCurves(nullptr);
  const double l = m_l / 2, h = m_h / 2;
  auto* local = new GkContour(new GkLineSegment({-l, h}, {l, h}));
  local->AddSegment(new GkLineSegment({l, h}, {l, -h}));
  local->AddSegment(new GkLineSegment({l, -h}, {-l, -h}));
  local->AddSegment(new GkLineSegment({-l, -h}, {-l, h}));
  SetLocalOutline(local);
  Object::Build();
}

}  // namespace reviewer
