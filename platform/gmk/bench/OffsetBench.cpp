// The offset of a closed polyline of many sides, as the legacy offset
// curve's rebuild asks for it: regular polygons of 512, 4,096 and 32,768
// sides with their corners on the circle of radius 10, moved in by 1 with
// sharp joins and cut where their sides cross. BM_Offset times the kernel's
// offset alone; BM_OffsetAndSelfIntersection adds the 3D core's test of the
// path for crossings of itself, which the rebuild runs first.
#include <gmk/GkCurves3D.h>
#include <gmk/GkOffsetWireFrameParams.h>
#include <gmk/GkWireFrame.h>

#include <tarven3d/core/WireFrame.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>

namespace {

GkWireFrame polygon(int sides) {
  const double pi = std::acos(-1.0);
  GkWireFrame wire;
  for (int i = 0; i < sides; ++i) {
    const double a = 2 * pi * i / sides, b = 2 * pi * (i + 1) / sides;
    wire.AddEdge(GkLineSegment3D({10 * std::cos(a), 10 * std::sin(a), 0}, {10 * std::cos(b), 10 * std::sin(b), 0}),
                 true, nullptr);
  }
  return wire;
}

// Inwards: to the left of the first side, which runs counter-clockwise.
void offsetInwards(const GkWireFrame& wire) {
  GkVector3D along = wire.GetEdge(0).curve->EndPoint() - wire.GetEdge(0).curve->StartPoint();
  along.Normalize();
  const GkOffsetWireFrameParams params(GkVector3D(-along.y, along.x, 0), true, false, true, true, nullptr, false,
                                       nullptr);
  GkWireFrame* result = nullptr;
  if (CreateOffsetWireFrame(wire, 3, params, result) != 0 || !result)
    throw std::runtime_error("no offset");
  benchmark::DoNotOptimize(result->EdgeCount());
  result->Release();
}

void BM_Offset(benchmark::State& state) {
  const GkWireFrame wire = polygon(int(state.range(0)));
  for (auto _ : state)
    offsetInwards(wire);
}

void BM_OffsetAndSelfIntersection(benchmark::State& state) {
  const GkWireFrame wire = polygon(int(state.range(0)));
  for (auto _ : state) {
    if (m3dutil::WireFrameSelfIntersection(&wire, nullptr, VersionContainer(), false) != 0)
      throw std::runtime_error("the polygon crosses itself");
    offsetInwards(wire);
  }
}

}  // namespace

BENCHMARK(BM_Offset)->Arg(512)->Arg(4096)->Arg(32768)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetAndSelfIntersection)->Arg(512)->Arg(4096)->Arg(32768)->Unit(benchmark::kMillisecond);
