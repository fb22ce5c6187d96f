// Marks of each kind as the model makes them: a 2D geometry part, a
// placement, the kind's two sizes and, when given, a leader end; built.
#pragma once

#include "Objects/2D/Object2D.h"
#include "Objects/CircleObject.h"
#include "Objects/EllipseObject.h"
#include "Objects/RectCircleObject.h"
#include "Objects/RectObject.h"

#include <memory>
#include <optional>

namespace reviewertest {

// `a` is the radius, the first semi-axis or the length; `b` the second
// semi-axis or the height (not used by circles).
inline std::unique_ptr<reviewer::Object> makeMark(uint32_t type, SimpleName id, double a, double b,
                                                  const GkPlacement& place = GkPlacement(),
                                                  std::optional<GkCartPoint> end = std::nullopt) {
  using namespace reviewer;
  auto& part = *new IndividualClass2D;
  std::unique_ptr<Object> mark;
  switch (type) {
    case i_Circle: {
      auto* c = new CircleObject(id, part);
      c->SetRadius(a);
      mark.reset(c);
      break;
    }
    case i_Elipce: {
      auto* e = new EllipseObject(id, part);
      e->SetRadius1(a);
      e->SetRadius2(b);
      mark.reset(e);
      break;
    }
    case i_Rect: {
      auto* r = new RectObject(id, part);
      r->SetL(a);
      r->SetH(b);
      mark.reset(r);
      break;
    }
    default: {
      auto* r = new RectCircleObject(id, part);
      r->SetL(a);
      r->SetH(b);
      mark.reset(r);
      break;
    }
  }
  mark->SetPlacement(place);
  if (end)
    mark->SetEndLine(&*end);
  mark->Build();
  return mark;
}

}  // namespace reviewertest
