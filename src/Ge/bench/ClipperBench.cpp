// Clipping two polygons of 10,000 vertices each, as contours and as triangle
// strips: smooth outlines that cross a few times, and spiky stars whose
// edges cross each other everywhere.
#include <QV/Ge/GeClipper.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kVertices = 10000;

struct Operands {
  std::vector<pclip_point> a, b;
  pclip_point_list la{}, lb{};
  pclip_poly pa{}, pb{};
  int hole = 0;

  Operands(bool spiky) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> jitter(0.1, 0.9);
    std::uniform_real_distribution<double> radius(spiky ? 1.0 : 9.99, 10.0);
    auto outline = [&](double cx, double cy) {
      std::vector<pclip_point> c;
      for (int i = 0; i < kVertices; ++i) {
        const double t = (i + jitter(rng)) * 2 * M_PI / kVertices;
        const double r = radius(rng);
        c.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
      }
      return c;
    };
    a = outline(0, 0);
    b = outline(5, 3);
    la = {kVertices, a.data()};
    lb = {kVertices, b.data()};
    pa = {1, &hole, &la};
    pb = {1, &hole, &lb};
  }
};

const Operands& operands(bool spiky) {
  static const Operands smooth(false), stars(true);
  return spiky ? stars : smooth;
}

void BM_PolygonClip(benchmark::State& state) {
  const pclip_clip_op op = static_cast<pclip_clip_op>(state.range(0));
  Operands& o = const_cast<Operands&>(operands(state.range(1) != 0));
  long vertices = 0;
  for (auto _ : state) {
    pclip_poly r{0, nullptr, nullptr};
    pclip_polygon_clip(op, &o.pa, &o.pb, &r);
    vertices = 0;
    for (int c = 0; c < r.contour_count; ++c)
      vertices += r.contours[c].count;
    benchmark::DoNotOptimize(r.contours);
    pclip_free_polygon(&r);
  }
  state.counters["result_vertices"] = static_cast<double>(vertices);
}

void BM_TristripClip(benchmark::State& state) {
  const pclip_clip_op op = static_cast<pclip_clip_op>(state.range(0));
  Operands& o = const_cast<Operands&>(operands(state.range(1) != 0));
  long strips = 0;
  for (auto _ : state) {
    pclip_strip_set s{0, nullptr};
    pclip_tristrip_clip(op, &o.pa, &o.pb, &s);
    strips = s.count;
    benchmark::DoNotOptimize(s.strips);
    pclip_free_tristrip(&s);
  }
  state.counters["strips"] = static_cast<double>(strips);
}

void opsAndShapes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"op", "spiky"});
  for (int spiky : {0, 1})
    for (int op = PCLIP_OP_DIFFERENCE; op <= PCLIP_OP_UNION; ++op)
      b->Args({op, spiky});
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_PolygonClip)->Apply(opsAndShapes);
BENCHMARK(BM_TristripClip)->Apply(opsAndShapes);
