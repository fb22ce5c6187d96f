// The subdivision engine at levels 1 to 4 on a grid of 10,000 quadrilaterals
// (a wavy 100 by 100 sheet), every control edge carried as a crease entry.
#include "SubDMeshEngine/SubDMeshEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Builds one control sheet and passes it to SUBDENGINE::zeroCrease at the level given by the
// argument, with new output arrays for each pass. A side of 100 gives 101 * 101 = 10,201 vertices,
// 10,000 faces and 2 * 100 * 101 = 20,200 edges.
constexpr int kSide = 100;

struct Sheet {
  QVGePoint3dArray vertices;
  QVGeIntArray faces;
  QVArray<double> values;
  QVArray<int> edges;
  QVArray<unsigned> ids;
  SUBDENGINE::CreaseInfo creases;

  Sheet() {
    for (int j = 0; j <= kSide; ++j)
      for (int i = 0; i <= kSide; ++i)
        vertices.push_back(QVGePoint3d(i, j, std::sin(i * 0.3) * std::cos(j * 0.2)));
    // Vertices lie row by row, so (2, 1) is 1 * 101 + 2 = 103.
    const auto at = [](int i, int j) { return j * (kSide + 1) + i; };
    // Each face is its corner count followed by its corners in order round the cell; the first is
    // 4, 0, 1, 102, 101.
    for (int j = 0; j < kSide; ++j)
      for (int i = 0; i < kSide; ++i)
        for (int v : {4, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)})
          faces.push_back(v);
    // Keeps the arrays in step: two vertex indices, one value and one id per edge, with ids
    // counting from 1.
    const auto edge = [&](int a, int b, double crease) {
      edges.push_back(a);
      edges.push_back(b);
      values.push_back(crease);
      ids.push_back(ids.size() + 1);
    };
    for (int j = 0; j <= kSide; ++j)
      for (int i = 0; i <= kSide; ++i) {
        // Each edge is entered once, from its lower end. Only those along row 50 get -1.
        if (i < kSide)
          edge(at(i, j), at(i + 1, j), j == kSide / 2 ? -1.0 : 0.0);
        if (j < kSide)
          edge(at(i, j), at(i, j + 1), 0.0);
      }
    // These point at the sheet's own arrays, so a copied Sheet would still refer to the
    // original's.
    creases.values = &values;
    creases.edges = &edges;
    creases.ids = &ids;
  }
};

void BM_SubdivideSheet(benchmark::State& state) {
  static const Sheet sheet;
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    QVGePoint3dArray vertices;
    QVGeIntArray faces;
    QVArray<double> values;
    QVArray<int> edges;
    QVArray<unsigned> ids;
    SUBDENGINE::CreaseInfo out;
    out.values = &values;
    out.edges = &edges;
    out.ids = &ids;
    SUBDENGINE::FaceData faceData;
    QVArray<bool> flagsA;
    QVArray<bool> flagsB;
    const bool ok = SUBDENGINE::zeroCrease(sheet.vertices, sheet.faces, sheet.creases, vertices, faces, faceData,
                                           level, out, flagsA, flagsB);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(vertices.data());
    state.counters["faces"] = static_cast<double>(SUBDENGINE::numFaces(faces));
  }
}

BENCHMARK(BM_SubdivideSheet)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace
