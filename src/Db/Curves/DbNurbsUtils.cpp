#include "Curves/DbNurbsUtils.h"

#include <algorithm>
#include <cmath>

namespace DbNurbsUtils {

namespace {

// Moved repetitions step this many knot tolerances apart.
constexpr double kStepInTolerances = 10.0;

// q[i] for the h-th knot moved to `middle`: the first `degree` of them land
// on it, the rest step up from it.
double movedKnot(double middle, int h, int degree, double step) {
  return h <= degree ? middle : middle + (h - degree) * step;
}

template <class Points>
QVDB::ErrorStatus fixSplineDataCommon(int degree, const Points& controlPoints, QVGeKnotVector& knots,
                                      const QVGeDoubleArray& weights) {
  const int n = knots.length();
  const int c = static_cast<int>(controlPoints.length());
  const int w = static_cast<int>(weights.length());
  if (degree <= 0 || n == 0 || (w != 0 && w != c) || n != static_cast<long long>(c) + degree + 1)
    return QVDB::eOk;
  const int p = degree;
  const double t = knots.tolerance();
  const double step = kStepInTolerances * t;

  int u = 1;
  while (u < n && !(knots[u] > knots[0] + t))
    ++u;
  if (u == n)
    return QVDB::eOk;
  int v = u - 1;
  for (int i = n - 2; i >= u; --i)
    if (knots[i] < knots[n - 1] - t) {
      v = i;
      break;
    }
  if (u <= p || n - 1 - v <= p)
    return QVDB::eOk;

  // Knots closer than the tolerance can chain the run at u back into the
  // start run, so that the count overshoots the run's end.
  const int m = knots.multiplicityAt(u);
  const int runEnd = std::min(u + m - 1, n - 1);
  const double first = (knots[u - 1] + knots[runEnd]) / 2.0;
  const double last = (knots[v] + knots[n - 1]) / 2.0;

  int h = 1;
  for (int i = p + 1; i <= u - 1; ++i, ++h)
    knots[i] = movedKnot(first, h, p, step);
  if (std::fabs(first - last) > t)
    h = 1;
  for (int i = v + 1; i <= n - p - 2; ++i, ++h)
    knots[i] = movedKnot(last, h, p, step);

  for (int s = u; s <= v;) {
    int r = s;
    while (r + 1 <= v && !(knots[r + 1] > knots[s] + t))
      ++r;
    for (int j = s + p; j <= r; ++j)
      knots[j] += (j - s - p + 1) * step;
    s = r + 1;
  }
  return QVDB::eOk;
}

}  // namespace

QVDB::ErrorStatus fixSplineData(unsigned int degree, const QVGePoint3dArray& controlPoints, QVGeKnotVector& knots,
                                const QVGeDoubleArray& weights) {
  return fixSplineDataCommon(static_cast<int>(degree), controlPoints, knots, weights);
}

QVDB::ErrorStatus fixSplineData(unsigned int degree, const QVGePoint2dArray& controlPoints, QVGeKnotVector& knots,
                                const QVGeDoubleArray& weights) {
  return fixSplineDataCommon(static_cast<int>(degree), controlPoints, knots, weights);
}

}  // namespace DbNurbsUtils
