// The host's side of break areas: what a test sets a view's to. Plug-ins
// never include it.
#pragma once

#include <tvapi/Views.h>

#include <utility>
#include <vector>

namespace tvhost {

// One boundary of a break area: a polyline through `points` (x, y pairs)
// and the parameter ranges of it the view shows; a range with equal ends is
// a piece that is a single point.
struct BreakBoundary {
  std::vector<double> points;
  std::vector<std::pair<double, double>> visible;
};
using BreakArea = std::vector<BreakBoundary>;

// The view's break areas from now on (saved with its document); none
// clears them. The view's breaker is not changed (BreakView).
void SetBreakAreas(const tvapi::IViewPtr& view, const std::vector<BreakArea>& areas);

}  // namespace tvhost
