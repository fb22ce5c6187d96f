// The core's re-approximation of a curve by a cubic NURBS through its points.
#include <tarven/Core2D.h>

#include <gmk/GkPolyCurve.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Enough for any drawing curve; a longer curve gets its points further apart
// than asked rather than an unbounded row.
constexpr std::size_t kMostPoints = 4096;
constexpr int kCubic = 4;

}  // namespace

TaCurve* CreateNURBSByPoints(GkCurve* curve, WsStyleId style, int, int, double step) {
  std::unique_ptr<GkCurve> source(curve);
  if (!source)
    return nullptr;
  double length = 0;
  if (!source->GetLength(length) || !std::isfinite(length) || !(length > Math::LengthEps))
    return new TaCurve(nullptr, style);
  std::size_t pieces = 1;
  if (step > 0 && std::isfinite(step))
    pieces = std::size_t(std::min(double(kMostPoints - 1), std::max(1.0, std::ceil(length / step))));
  const bool closed = source->IsClosed();
  // A closed curve's last point is its first: the curve comes back to it.
  const std::size_t count = closed ? pieces : pieces + 1;
  const double t1 = source->GetTMin(), t2 = source->GetTMax();
  SArray<GkCartPoint> points;
  for (std::size_t i = 0; i < count; ++i) {
    const GkCartPoint p = source->PointOn(t1 + (t2 - t1) * double(i) / double(pieces));
    if (points.Count() != 0 && p.IsEqual(points[points.Count() - 1], Math::LengthEps))
      continue;
    points.Add(p);
  }
  if (points.Count() < 2)
    return new TaCurve(nullptr, style);
  SArray<double> parameters;
  CreateChordParams(points, closed, parameters);
  GkNurbs* nurbs = GkNurbs::CreateThrough(kCubic, closed, points, parameters);
  return new TaCurve(nurbs, style);
}
