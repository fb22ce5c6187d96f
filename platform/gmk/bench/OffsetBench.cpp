// The offset of closed polylines of many sides, as the legacy offset curve's
// rebuild asks for it.
// - BM_Offset: regular polygons of 512, 4,096 and 32,768 sides with their
//   corners on the circle of radius 10, moved in by 1 with sharp joins and
//   cut where their sides cross; BM_OffsetAndSelfIntersection adds the 3D
//   core's test of the path for crossings of itself, which the rebuild runs
//   first.
// - BM_OutwardsRound and BM_OutwardsSharp: the same polygons moved out by
//   0.01, 1 and 10 with round joins and with sharp ones.
// - BM_Star: stars of random radii 3..10 (the kernel's tests' stars, of
//   segments), 512, 4,096 and 32,768 corners, moved in by 0.01, 0.1 and 0.9
//   and out by 2, with either joins. Each reports its pieces, the crossings
//   among its moved pieces and mitre legs (round: the arcs about the
//   corners instead of the legs), counted apart and untimed, and the time
//   per piece plus crossing ("per_item").
// - BM_GentleBend: a polyline arc of 1,000, 8,000 and 64,000 sides of a
//   thousandth on the circle of radius 1,000, closed round the band 4 wide
//   beside it (`GentleBendPath`), moved in by 1, where each corner of the
//   arc turns away from the side moved to, and out by 1, with sharp joins
//   and with round ones.
#include <gmk/GkCurves3D.h>
#include <gmk/GkOffsetWireFrameParams.h>
#include <gmk/GkWireFrame.h>
#include <gmk/testing/PlanarPaths.h>

#include <tarven3d/core/WireFrame.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

using gmk::testing::Path;

constexpr double kPi = 3.14159265358979323846;

// The offset by `delta` to the left of the first side (the polygons and
// stars run counter-clockwise: inwards for a positive delta); its edges.
std::size_t offsetBy(const GkWireFrame& wire, double delta, bool round) {
  GkVector3D along = wire.GetEdge(0).curve->EndPoint() - wire.GetEdge(0).curve->StartPoint();
  along.Normalize();
  const GkOffsetWireFrameParams params(GkVector3D(-along.y, along.x, 0) * delta, true, round, true, true, nullptr,
                                       false, nullptr);
  GkWireFrame* result = nullptr;
  const int code = CreateOffsetWireFrame(wire, 3, params, result);
  if (code != 0 && code != 1)
    throw std::runtime_error("the offset failed");
  std::size_t edges = 0;
  if (result) {
    edges = result->EdgeCount();
    result->Release();
  }
  return edges;
}

// A segment, or an arc about (cx, cy) of radius r from the angle a0 turning
// by `sweep`.
struct Piece {
  double ax, ay, bx, by;
  bool arc = false;
  double cx = 0, cy = 0, r = 0, a0 = 0, sweep = 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // its box
};

Piece segment(double ax, double ay, double bx, double by) {
  return {ax, ay, bx, by, false, 0, 0, 0, 0, 0, std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

// The moved sides of a closed polygon and, at each corner that turns away
// from the side moved to, the two legs of its mitre or, round, the arc about it.
std::vector<Piece> movedPieces(const Path& path, double delta, bool round) {
  const std::size_t n = path.size();
  std::vector<Piece> out;
  std::vector<double> tx(n), ty(n);
  for (std::size_t i = 0; i < n; ++i) {
    const GkCartPoint3D a = path[i]->StartPoint(), b = path[i]->EndPoint();
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    tx[i] = (b.x - a.x) / l;
    ty[i] = (b.y - a.y) / l;
    out.push_back(segment(a.x - ty[i] * delta, a.y + tx[i] * delta, b.x - ty[i] * delta, b.y + tx[i] * delta));
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const double turn = tx[i] * ty[j] - ty[i] * tx[j];
    if (!(turn * delta < 0))
      continue;
    const Piece a = out[i], b = out[j];
    if (round) {
      const GkCartPoint3D c = path[j]->StartPoint();
      const double d = std::fabs(delta), a0 = std::atan2(a.by - c.y, a.bx - c.x);
      const double sweep = std::atan2(turn, tx[i] * tx[j] + ty[i] * ty[j]);
      out.push_back({a.bx, a.by, b.ax, b.ay, true, c.x, c.y, d, a0, sweep, c.x - d, c.y - d, c.x + d, c.y + d});
      continue;
    }
    // a's end run on along a until it meets b's start run back along b.
    const double wx = b.ax - a.bx, wy = b.ay - a.by;
    const double s = (wx * ty[j] - wy * tx[j]) / turn;
    const double mx = a.bx + tx[i] * s, my = a.by + ty[i] * s;
    out.push_back(segment(a.bx, a.by, mx, my));
    out.push_back(segment(mx, my, b.ax, b.ay));
  }
  return out;
}

// Whether the angle lies strictly within the arc.
bool onArc(const Piece& p, double angle) {
  double turn = std::fmod((p.sweep > 0 ? angle - p.a0 : p.a0 - angle), 2 * kPi);
  if (turn < 0)
    turn += 2 * kPi;
  constexpr double kEnd = 1e-9;
  return turn > kEnd && turn < std::fabs(p.sweep) - kEnd;
}

// The points where two pieces cross, not where one ends on the other.
int crossingsOf(const Piece& p, const Piece& q, double (*out)[2]) {
  constexpr double kEnd = 1e-9;
  if (p.x0 > q.x1 || q.x0 > p.x1 || p.y0 > q.y1 || q.y0 > p.y1)
    return 0;
  if (!p.arc && !q.arc) {
    const double rx = p.bx - p.ax, ry = p.by - p.ay, sx = q.bx - q.ax, sy = q.by - q.ay;
    const double den = rx * sy - ry * sx;
    if (den == 0)
      return 0;
    const double t = ((q.ax - p.ax) * sy - (q.ay - p.ay) * sx) / den;
    const double u = ((q.ax - p.ax) * ry - (q.ay - p.ay) * rx) / den;
    if (t <= kEnd || t >= 1 - kEnd || u <= kEnd || u >= 1 - kEnd)
      return 0;
    out[0][0] = p.ax + rx * t, out[0][1] = p.ay + ry * t;
    return 1;
  }
  if (p.arc && q.arc) {
    const double dx = q.cx - p.cx, dy = q.cy - p.cy, d = std::hypot(dx, dy);
    if (!(d > 0) || d >= p.r + q.r || d <= std::fabs(p.r - q.r))
      return 0;
    const double along = (d * d + p.r * p.r - q.r * q.r) / (2 * d), h = std::sqrt(p.r * p.r - along * along);
    int found = 0;
    for (double side : {1.0, -1.0}) {
      const double x = p.cx + (dx * along - dy * h * side) / d, y = p.cy + (dy * along + dx * h * side) / d;
      if (onArc(p, std::atan2(y - p.cy, x - p.cx)) && onArc(q, std::atan2(y - q.cy, x - q.cx)))
        out[found][0] = x, out[found][1] = y, ++found;
    }
    return found;
  }
  const Piece& s = p.arc ? q : p;
  const Piece& a = p.arc ? p : q;
  const double dx = s.bx - s.ax, dy = s.by - s.ay, wx = s.ax - a.cx, wy = s.ay - a.cy;
  const double qa = dx * dx + dy * dy, qb = 2 * (dx * wx + dy * wy), qc = wx * wx + wy * wy - a.r * a.r;
  const double root = qb * qb - 4 * qa * qc;
  if (!(root > 0))
    return 0;
  int found = 0;
  for (double sign : {-1.0, 1.0}) {
    const double t = (-qb + sign * std::sqrt(root)) / (2 * qa);
    const double x = s.ax + dx * t, y = s.ay + dy * t;
    if (t > kEnd && t < 1 - kEnd && onArc(a, std::atan2(y - a.cy, x - a.cx)))
      out[found][0] = x, out[found][1] = y, ++found;
  }
  return found;
}

// How many times two of the pieces cross. Short pieces are filed in the
// cells of a grid and each crossing of two counted in the cell that holds
// it; a long one (a mitre leg reaching across the star) is tried against
// every other long one and against the short ones in the cells its box
// covers.
std::uint64_t crossings(const std::vector<Piece>& pieces) {
  std::vector<double> lengths;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const Piece& p : pieces) {
    lengths.push_back(std::max(p.x1 - p.x0, p.y1 - p.y0));
    x0 = std::min(x0, p.x0), y0 = std::min(y0, p.y0), x1 = std::max(x1, p.x1), y1 = std::max(y1, p.y1);
  }
  std::vector<double> sorted = lengths;
  std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end());
  const double cell = std::max(4 * sorted[sorted.size() / 2], std::max(x1 - x0, y1 - y0) / 4096);
  const std::int64_t columns = std::int64_t((x1 - x0) / cell) + 1, rows = std::int64_t((y1 - y0) / cell) + 1;
  const auto column = [&](double x) { return std::clamp(std::int64_t((x - x0) / cell), std::int64_t(0), columns - 1); };
  const auto row = [&](double y) { return std::clamp(std::int64_t((y - y0) / cell), std::int64_t(0), rows - 1); };
  std::vector<std::uint32_t> longOnes;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> filed;  // (cell, piece), short pieces
  for (std::uint32_t k = 0; k < pieces.size(); ++k) {
    const Piece& p = pieces[k];
    if (lengths[k] > 16 * cell) {
      longOnes.push_back(k);
      continue;
    }
    for (std::int64_t r = row(p.y0); r <= row(p.y1); ++r)
      for (std::int64_t c = column(p.x0); c <= column(p.x1); ++c)
        filed.emplace_back(std::uint64_t(r * columns + c), k);
  }
  std::sort(filed.begin(), filed.end());
  std::uint64_t count = 0;
  double at[2][2];
  for (std::size_t i = 0; i < filed.size();) {
    std::size_t j = i;
    while (j < filed.size() && filed[j].first == filed[i].first)
      ++j;
    for (std::size_t a = i; a < j; ++a)
      for (std::size_t b = a + 1; b < j; ++b) {
        const int found = crossingsOf(pieces[filed[a].second], pieces[filed[b].second], at);
        for (int f = 0; f < found; ++f)
          count += std::uint64_t(row(at[f][1]) * columns + column(at[f][0])) == filed[i].first;
      }
    i = j;
  }
  std::vector<std::uint32_t> seen(pieces.size(), 0);
  std::uint32_t stamp = 0;
  for (std::size_t a = 0; a < longOnes.size(); ++a) {
    const Piece& p = pieces[longOnes[a]];
    for (std::size_t b = a + 1; b < longOnes.size(); ++b)
      count += std::uint64_t(crossingsOf(p, pieces[longOnes[b]], at));
    ++stamp;
    // The short pieces of the cells along it (of its box, for an arc).
    const auto tryCell = [&](std::int64_t c, std::int64_t r) {
      const std::uint64_t key = std::uint64_t(r * columns + c);
      auto it = std::lower_bound(filed.begin(), filed.end(), std::make_pair(key, std::uint32_t(0)));
      for (; it != filed.end() && it->first == key; ++it)
        if (seen[it->second] != stamp) {
          seen[it->second] = stamp;
          count += std::uint64_t(crossingsOf(p, pieces[it->second], at));
        }
    };
    if (p.arc) {
      for (std::int64_t r = row(p.y0); r <= row(p.y1); ++r)
        for (std::int64_t c = column(p.x0); c <= column(p.x1); ++c)
          tryCell(c, r);
      continue;
    }
    const double l = std::hypot(p.bx - p.ax, p.by - p.ay);
    const int steps = int(std::ceil(l / (cell / 2))) + 1;
    for (int s = 0; s <= steps; ++s) {
      const double x = p.ax + (p.bx - p.ax) * s / steps, y = p.ay + (p.by - p.ay) * s / steps;
      for (std::int64_t dr = -1; dr <= 1; ++dr)
        for (std::int64_t dc = -1; dc <= 1; ++dc) {
          const std::int64_t c = column(x) + dc, r = row(y) + dr;
          if (c >= 0 && c < columns && r >= 0 && r < rows)
            tryCell(c, r);
        }
    }
  }
  return count;
}

void BM_Offset(benchmark::State& state) {
  const GkWireFrame wire = gmk::testing::WireOf(gmk::testing::RegularPath(int(state.range(0)), 10));
  for (auto _ : state)
    benchmark::DoNotOptimize(offsetBy(wire, 1, false));
}

void BM_OffsetAndSelfIntersection(benchmark::State& state) {
  const GkWireFrame wire = gmk::testing::WireOf(gmk::testing::RegularPath(int(state.range(0)), 10));
  for (auto _ : state) {
    if (m3dutil::WireFrameSelfIntersection(&wire, nullptr, VersionContainer(), false) != 0)
      throw std::runtime_error("the polygon crosses itself");
    benchmark::DoNotOptimize(offsetBy(wire, 1, false));
  }
}

// Arguments (both): sides, the distance in hundredths.
void BM_OutwardsRound(benchmark::State& state) {
  const GkWireFrame wire = gmk::testing::WireOf(gmk::testing::RegularPath(int(state.range(0)), 10));
  for (auto _ : state)
    benchmark::DoNotOptimize(offsetBy(wire, -double(state.range(1)) / 100, true));
}

void BM_OutwardsSharp(benchmark::State& state) {
  const GkWireFrame wire = gmk::testing::WireOf(gmk::testing::RegularPath(int(state.range(0)), 10));
  for (auto _ : state)
    benchmark::DoNotOptimize(offsetBy(wire, -double(state.range(1)) / 100, false));
}

// Arguments: corners, the distance in hundredths (negative outwards), 1 for round joins.
void BM_Star(benchmark::State& state) {
  const Path path = gmk::testing::StarPath(int(state.range(0)), 1, true, 3, 10, false);
  const double delta = double(state.range(1)) / 100;
  const bool round = state.range(2) != 0;
  const GkWireFrame wire = gmk::testing::WireOf(path);
  std::size_t edges = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(edges = offsetBy(wire, delta, round));
  const std::uint64_t crossed = crossings(movedPieces(path, delta, round));
  state.counters["pieces"] = double(path.size());
  state.counters["crossings"] = double(crossed);
  state.counters["result_edges"] = double(edges);
  state.counters["per_item"] = benchmark::Counter(
      double(path.size() + crossed), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Arguments: sides, the distance in hundredths (negative outwards), 1 for round joins.
void BM_GentleBend(benchmark::State& state) {
  const GkWireFrame wire = gmk::testing::WireOf(gmk::testing::GentleBendPath(int(state.range(0))));
  const double delta = double(state.range(1)) / 100;
  const bool round = state.range(2) != 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(offsetBy(wire, delta, round));
}

}  // namespace

BENCHMARK(BM_Offset)->Arg(512)->Arg(4096)->Arg(32768)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetAndSelfIntersection)->Arg(512)->Arg(4096)->Arg(32768)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutwardsRound)->ArgsProduct({{512, 4096, 32768}, {1, 100, 1000}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutwardsSharp)->ArgsProduct({{512, 4096, 32768}, {1, 100, 1000}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GentleBend)->ArgsProduct({{1000, 8000, 64000}, {100, -100}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Star)
    ->ArgsProduct({{512, 4096, 32768}, {1, 10, 90, -200}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
