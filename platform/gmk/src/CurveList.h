// The meetings of the curves of a list with one another, for the kernel's
// own constructions: only the pairs a caller considers are tried.
#pragma once

#include <gmk/GkIntersect.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace gmk::build {

// As IntersectCurveList3D, trying only the pairs `consider` accepts (all
// when it is empty).
void MeetingsOf(const std::vector<const GkCurve3D*>& curves, double eps,
                const std::function<bool(std::size_t, std::size_t)>& consider, std::vector<GkCurveListMeeting>& out);

}  // namespace gmk::build
