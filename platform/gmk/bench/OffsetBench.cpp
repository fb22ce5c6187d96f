// The offset of closed polylines of many sides, as the legacy offset curve's
// rebuild asks for it.
// - BM_Offset: regular polygons of 512, 4,096 and 32,768 sides with their
//   corners on the circle of radius 10, moved in by 1 with sharp joins and
//   cut where their sides cross; BM_OffsetAndSelfIntersection adds the 3D
//   core's test of the path for crossings of itself, which the rebuild runs
//   first.
// - BM_OutwardsRound: the same polygons moved out by 1 with round joins.
// - BM_Star: stars of random radii 3..10 (the families of the kernel's
//   tests), 512, 4,096 and 32,768 corners, moved in and out with either
//   joins. Each reports its pieces and the crossings among its moved pieces
//   and mitre legs (counted apart, untimed), and the time per piece plus
//   crossing ("per_item").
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
#include <unordered_map>
#include <vector>

namespace {

using gmk::testing::Path;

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

struct Segment {
  double ax, ay, bx, by;
};

// The moved sides of a closed polygon and, with `legs`, at each corner that
// turns away from the side moved to, the two legs of its mitre.
std::vector<Segment> movedAndLegs(const Path& path, double delta, bool legs) {
  const std::size_t n = path.size();
  std::vector<Segment> out;
  std::vector<double> tx(n), ty(n);
  for (std::size_t i = 0; i < n; ++i) {
    const GkCartPoint3D a = path[i]->StartPoint(), b = path[i]->EndPoint();
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    tx[i] = (b.x - a.x) / l;
    ty[i] = (b.y - a.y) / l;
    out.push_back({a.x - ty[i] * delta, a.y + tx[i] * delta, b.x - ty[i] * delta, b.y + tx[i] * delta});
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const double turn = tx[i] * ty[j] - ty[i] * tx[j];
    if (!legs || !(turn * delta < 0))
      continue;
    const Segment& a = out[i];
    const Segment& b = out[j];
    // a's end run on along a until it meets b's start run back along b.
    const double wx = b.ax - a.bx, wy = b.ay - a.by;
    const double s = (wx * ty[j] - wy * tx[j]) / turn;
    const double mx = a.bx + tx[i] * s, my = a.by + ty[i] * s;
    out.push_back({a.bx, a.by, mx, my});
    out.push_back({mx, my, b.ax, b.ay});
  }
  return out;
}

// How many times two of the segments cross (not where one ends on
// another), each crossing counted in the cell of a grid that holds it.
std::uint64_t crossings(const std::vector<Segment>& segments) {
  double lo = 1e300, hi = -1e300, length = 0;
  for (const Segment& s : segments) {
    lo = std::min({lo, s.ax, s.ay, s.bx, s.by});
    hi = std::max({hi, s.ax, s.ay, s.bx, s.by});
    length += std::hypot(s.bx - s.ax, s.by - s.ay);
  }
  const double cell = std::max(length / double(segments.size()), (hi - lo) / 4096);
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells;
  const auto key = [](std::int64_t x, std::int64_t y) {
    return std::uint64_t(x) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(y);
  };
  for (std::uint32_t k = 0; k < segments.size(); ++k) {
    const Segment& s = segments[k];
    const double l = std::hypot(s.bx - s.ax, s.by - s.ay);
    const int steps = int(std::ceil(l / (cell / 4))) + 1;
    std::int64_t lastX = INT64_MIN, lastY = INT64_MIN;
    std::vector<std::uint64_t> seen;
    for (int i = 0; i <= steps; ++i) {
      const double x = s.ax + (s.bx - s.ax) * i / steps, y = s.ay + (s.by - s.ay) * i / steps;
      const std::int64_t cx = std::int64_t(std::floor(x / cell)), cy = std::int64_t(std::floor(y / cell));
      if (cx == lastX && cy == lastY)
        continue;
      lastX = cx;
      lastY = cy;
      for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy)
          seen.push_back(key(cx + dx, cy + dy));
    }
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    for (std::uint64_t c : seen)
      cells[c].push_back(k);
  }
  std::uint64_t count = 0;
  for (const auto& [c, list] : cells)
    for (std::size_t i = 0; i < list.size(); ++i)
      for (std::size_t j = i + 1; j < list.size(); ++j) {
        const Segment& p = segments[list[i]];
        const Segment& q = segments[list[j]];
        const double rx = p.bx - p.ax, ry = p.by - p.ay, sx = q.bx - q.ax, sy = q.by - q.ay;
        const double den = rx * sy - ry * sx;
        if (den == 0)
          continue;
        const double t = ((q.ax - p.ax) * sy - (q.ay - p.ay) * sx) / den;
        const double u = ((q.ax - p.ax) * ry - (q.ay - p.ay) * rx) / den;
        constexpr double kEnd = 1e-9;
        if (t <= kEnd || t >= 1 - kEnd || u <= kEnd || u >= 1 - kEnd)
          continue;
        const double x = p.ax + rx * t, y = p.ay + ry * t;
        if (key(std::int64_t(std::floor(x / cell)), std::int64_t(std::floor(y / cell))) == c)
          ++count;
      }
  return count;
}

void report(benchmark::State& state, std::size_t pieces, std::uint64_t crossed, std::size_t edges) {
  state.counters["pieces"] = double(pieces);
  state.counters["crossings"] = double(crossed);
  state.counters["result_edges"] = double(edges);
  state.counters["per_item"] = benchmark::Counter(
      double(pieces + crossed), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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

void BM_OutwardsRound(benchmark::State& state) {
  const GkWireFrame wire = gmk::testing::WireOf(gmk::testing::RegularPath(int(state.range(0)), 10));
  for (auto _ : state)
    benchmark::DoNotOptimize(offsetBy(wire, -1, true));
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
  report(state, path.size(), crossings(movedAndLegs(path, delta, !round)), edges);
}

}  // namespace

BENCHMARK(BM_Offset)->Arg(512)->Arg(4096)->Arg(32768)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetAndSelfIntersection)->Arg(512)->Arg(4096)->Arg(32768)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutwardsRound)->Arg(512)->Arg(4096)->Arg(32768)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Star)
    ->ArgsProduct({{512, 4096, 32768}, {1, 90, -200}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
