// Clipping two polygons of n vertices each, as contours and as triangle
// strips, for three kinds of operands:
//   shape 0: smooth outlines that cross a few times;
//   shape 1: spiky stars whose edges cross each other everywhere (the
//            crossings grow with the square of n);
//   shape 2: combs whose long teeth cross many scan lines while hardly
//            crossing each other (a sweep that visits every active edge at
//            every scan line is quadratic here).
// BM_PolygonClip and BM_TristripClip run all four operations at 10,000 +
// 10,000 vertices; the *Growth benchmarks run one operation over a range of
// sizes to show how the time grows.
#include <QV/Ge/GeClipper.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

struct Operands {
  std::vector<pclip_point> a, b;
  pclip_point_list la{}, lb{};
  pclip_poly pa{}, pb{};
  int hole = 0;

  Operands(int shape, int vertices) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> jitter(0.1, 0.9);
    std::uniform_real_distribution<double> radius(shape == 1 ? 1.0 : 9.99, 10.0);
    std::uniform_real_distribution<double> height(50, 100);
    auto outline = [&](double cx, double cy) {
      std::vector<pclip_point> c;
      for (int i = 0; i < vertices; ++i) {
        const double t = (i + jitter(rng)) * 2 * M_PI / vertices;
        const double r = radius(rng);
        c.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
      }
      return c;
    };
    auto comb = [&](double x0) {
      std::vector<pclip_point> c{{x0, 0}};
      const int teeth = (vertices - 2) / 4;
      for (int t = 0; t < teeth; ++t) {
        const double x = x0 + 4 * t, tip = height(rng), gap = 1 + t * 1e-3;
        c.push_back({x + 1, tip});
        c.push_back({x + 2, tip + 1e-3});
        c.push_back({x + 3, gap});
        c.push_back({x + 4, gap + 5e-4});
      }
      c.push_back({x0 + 4 * teeth + 1, 0});
      c.push_back({x0 + 4 * teeth + 1, -1});
      c.push_back({x0, -1});
      return c;
    };
    a = shape == 2 ? comb(0) : outline(0, 0);
    b = shape == 2 ? comb(2) : outline(5, 3);
    la = {static_cast<int>(a.size()), a.data()};
    lb = {static_cast<int>(b.size()), b.data()};
    pa = {1, &hole, &la};
    pb = {1, &hole, &lb};
  }
};

Operands& operands(int shape, int vertices) {
  static std::map<std::pair<int, int>, std::unique_ptr<Operands>> cache;
  std::unique_ptr<Operands>& o = cache[{shape, vertices}];
  if (!o)
    o.reset(new Operands(shape, vertices));
  return *o;
}

void BM_PolygonClip(benchmark::State& state) {
  const pclip_clip_op op = static_cast<pclip_clip_op>(state.range(0));
  Operands& o = operands(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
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
  Operands& o = operands(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  long strips = 0, vertices = 0;
  for (auto _ : state) {
    pclip_strip_set s{0, nullptr};
    pclip_tristrip_clip(op, &o.pa, &o.pb, &s);
    strips = s.count;
    vertices = 0;
    for (int k = 0; k < s.count; ++k)
      vertices += s.strips[k].count;
    benchmark::DoNotOptimize(s.strips);
    pclip_free_tristrip(&s);
  }
  state.counters["strips"] = static_cast<double>(strips);
  state.counters["strip_vertices"] = static_cast<double>(vertices);
}

void opsAndShapes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"op", "shape", "n"});
  for (int shape : {0, 1, 2})
    for (int op = PCLIP_OP_DIFFERENCE; op <= PCLIP_OP_UNION; ++op)
      b->Args({op, shape, 10000});
  b->Unit(benchmark::kMillisecond);
}

// Spiky stars stop at 30,000 vertices: their crossings, and so the result,
// grow with the square of the size.
void growth(benchmark::internal::Benchmark* b, int op) {
  b->ArgNames({"op", "shape", "n"});
  for (int shape : {0, 1, 2})
    for (int n : {1000, 3000, 10000, 30000, 100000})
      if (shape != 1 || n <= 30000)
        b->Args({op, shape, n});
  b->Unit(benchmark::kMillisecond);
}

void intersectionGrowth(benchmark::internal::Benchmark* b) {
  growth(b, PCLIP_OP_INTERSECTION);
}

void xorGrowth(benchmark::internal::Benchmark* b) {
  growth(b, PCLIP_OP_XOR);
}

}  // namespace

BENCHMARK(BM_PolygonClip)->Apply(opsAndShapes);
BENCHMARK(BM_TristripClip)->Apply(opsAndShapes);
BENCHMARK(BM_PolygonClip)->Name("BM_PolygonClipGrowth")->Apply(intersectionGrowth);
BENCHMARK(BM_TristripClip)->Name("BM_TristripClipGrowth")->Apply(xorGrowth);
