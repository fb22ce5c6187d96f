// Clipping two polygons of 10,000 vertices each, as contours and as triangle
// strips: smooth outlines that cross a few times (shape 0), spiky stars whose
// edges cross each other everywhere (shape 1), and combs whose long teeth
// cross every beam while hardly crossing each other (shape 2: the scan-beam
// method visits every active edge at every beam).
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

  explicit Operands(int shape) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> jitter(0.1, 0.9);
    std::uniform_real_distribution<double> radius(shape == 1 ? 1.0 : 9.99, 10.0);
    std::uniform_real_distribution<double> height(50, 100);
    auto outline = [&](double cx, double cy) {
      std::vector<pclip_point> c;
      for (int i = 0; i < kVertices; ++i) {
        const double t = (i + jitter(rng)) * 2 * M_PI / kVertices;
        const double r = radius(rng);
        c.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
      }
      return c;
    };
    auto comb = [&](double x0) {
      std::vector<pclip_point> c{{x0, 0}};
      const int teeth = (kVertices - 2) / 4;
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

Operands& operands(int shape) {
  static Operands shapes[] = {Operands(0), Operands(1), Operands(2)};
  return shapes[shape];
}

void BM_PolygonClip(benchmark::State& state) {
  const pclip_clip_op op = static_cast<pclip_clip_op>(state.range(0));
  Operands& o = operands(static_cast<int>(state.range(1)));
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
  Operands& o = operands(static_cast<int>(state.range(1)));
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
  b->ArgNames({"op", "shape"});
  for (int shape : {0, 1, 2})
    for (int op = PCLIP_OP_DIFFERENCE; op <= PCLIP_OP_UNION; ++op)
      b->Args({op, shape});
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_PolygonClip)->Apply(opsAndShapes);
BENCHMARK(BM_TristripClip)->Apply(opsAndShapes);
