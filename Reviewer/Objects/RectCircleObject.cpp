/*
 * Builds the closed outline from two straight sides and two arcs; with L 10 and H 4 it reaches
 * from -7 to 7 in x.
 */
#include "Objects/RectCircleObject.h"

#include <gmk/GkArc.h>

namespace reviewer {

void RectCircleObject::Build() {
  m_class->SetCurves(nullptr);
  const double l = m_l / 2, h = m_h / 2;
  auto* local = new GkContour(new GkLineSegment({-l, h}, {l, h}));
  local->AddSegment(GkArc::Create({l, h}, {l + h, 0}, {l, -h}));
  local->AddSegment(new GkLineSegment({l, -h}, {-l, -h}));
  local->AddSegment(GkArc::Create({-l, -h}, {-l - h, 0}, {-l, h}));
  SetLocalOutline(local);
  Object::Build();
}

}  // namespace reviewer
