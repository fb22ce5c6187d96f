// The handle tree with a million handles: insertion and lookup, in ascending
// order (a file loaded in handle order) and in random order.
#include <QV/Base/DbHandle.h>
#include <QV/Db/HandleTree.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Both benchmarks walk the same handles, 1 to 1,000,000 with no gaps or duplicates, in the order
// the argument picks: 0 for ascending, 1 for shuffled. BM_Insert times the building of a tree, and
// BM_Lookup times queries on one tree built before its loop. Both report handles per second.
constexpr std::uint64_t kHandles = 1000000;

const std::vector<std::uint64_t>& handles(bool random) {
  static const std::vector<std::uint64_t> ascending = [] {
    std::vector<std::uint64_t> v(kHandles);
    std::iota(v.begin(), v.end(), std::uint64_t{1});
    return v;
  }();
  static const std::vector<std::uint64_t> shuffled = [] {
    // Shuffling a copy keeps the two orders equal in content, and the fixed seed repeats the order
    // from run to run.
    std::vector<std::uint64_t> v = ascending;
    std::shuffle(v.begin(), v.end(), std::mt19937_64(42));
    return v;
  }();
  return random ? shuffled : ascending;
}

void BM_Insert(benchmark::State& state) {
  const auto& order = handles(state.range(0) != 0);
  for (auto _ : state) {
    auto tree = std::make_unique<QVHandleTree>();
    for (std::uint64_t h : order)
      benchmark::DoNotOptimize(tree->addObject(nullptr, h));
    // Freeing a million-handle tree is kept off the clock, so the figure is insertion alone.
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(order.size()));
}

void BM_Lookup(benchmark::State& state) {
  QVHandleTree tree;
  // The tree is filled in shuffled order for both arguments, so the two rows differ in query order
  // only.
  for (std::uint64_t h : handles(true))
    tree.addObject(nullptr, h);
  const auto& order = handles(state.range(0) != 0);
  for (auto _ : state) {
    for (std::uint64_t h : order)
      benchmark::DoNotOptimize(tree.getObjectId(h));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(order.size()));
}

}  // namespace

BENCHMARK(BM_Insert)->ArgName("random")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lookup)->ArgName("random")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
