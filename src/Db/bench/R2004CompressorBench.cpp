// The R2004 page compressor over 64 MB of drawing-like data: packed as the
// file writer does it, in data pages of 0x7400 bytes, and as one block; and
// unpacked again.
#include <QV/Db/DbR32Compressor.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Fills one buffer with synthetic records and runs QVDbR32Compressor over it in both directions,
// in pages and whole. The buffer and the packed pages are function statics, built on first use and
// then shared, and the benchmarks fetch them before their timed loops. Byte rates are based on the
// unpacked size, so packing and unpacking can be compared. The ratio is packed size over unpacked
// size, so a smaller one means better compression.
constexpr size_t kTotal = 64u << 20;
constexpr uint32_t kPageSize = 0x7400;

// Object records as they look in a drawing: handles counting up, nearby
// coordinates, repeated class and layer names, flags and zero padding.
const std::vector<uint8_t>& drawingLikeData() {
  static const std::vector<uint8_t> data = [] {
    static const char* const names[] = {"AcDbEntity", "AcDbLine", "AcDbCircle", "AcDbBlockReference", "0", "Layer1"};
    // A fixed seed, with plain remainders in place of library distributions, gives the same
    // sequence of draws on every run.
    std::mt19937 gen(2004);
    std::vector<uint8_t> b;
    // The slack takes the record that overshoots the total. The longest one is 4 + 18 + 72 + 1 +
    // 23 = 118 bytes, so the vector does not have to grow.
    b.reserve(kTotal + 256);
    uint32_t handle = 0x20;
    double x = 100.0;
    double y = 200.0;
    while (b.size() < kTotal) {
      handle += 1 + gen() % 3;
      // The handle goes in low byte first, so 0x21 becomes 21 00 00 00. Steps of 1 to 3 leave the
      // upper bytes mostly alike from record to record.
      for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(handle >> (8 * i)));
      const char* name = names[gen() % 6];
      // The name is copied without its terminating zero.
      b.insert(b.end(), name, name + std::strlen(name));
      for (int k = 0; k < 3; ++k) {
        // x rises by 0 to 9.99 and y falls by 0 to 9.98, so neighbouring values tend to share
        // their high bytes while the low ones vary. The third coordinate adds eight zero bytes.
        x += (gen() % 1000) / 100.0;
        y -= (gen() % 500) / 50.0;
        for (double v : {x, y, 0.0}) {
          uint8_t raw[8];
          std::memcpy(raw, &v, 8);
          b.insert(b.end(), raw, raw + 8);
        }
      }
      b.push_back(static_cast<uint8_t>(gen() % 4));
      // Zero to 23 bytes of padding keep the records from repeating at a fixed stride.
      b.resize(b.size() + gen() % 24, 0);
    }
    // Cuts the last record short so that the size is exactly kTotal.
    b.resize(kTotal);
    return b;
  }();
  return data;
}

struct Packed {
  std::vector<QVDB::BinaryData> pages;
  size_t bytes = 0;
};

const Packed& packedPages() {
  static const Packed packed = [] {
    Packed p;
    QVDbR32Compressor c;
    const std::vector<uint8_t>& data = drawingLikeData();
    for (size_t at = 0; at < data.size(); at += kPageSize) {
      p.pages.emplace_back();
      c.Pack(data.data() + at, kPageSize, p.pages.back());
      p.bytes += p.pages.back().size();
    }
    return p;
  }();
  return packed;
}

void PackPages(benchmark::State& state) {
  const std::vector<uint8_t>& data = drawingLikeData();
  QVDbR32Compressor c;
  QVDB::BinaryData out;
  size_t packed = 0;
  for (auto _ : state) {
    // Started again in each pass, so the ratio compares one pass, not the sum of them, with the
    // data.
    packed = 0;
    for (size_t at = 0; at < data.size(); at += kPageSize) {
      c.Pack(data.data() + at, kPageSize, out);
      packed += out.size();
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
  state.counters["ratio"] = static_cast<double>(packed) / static_cast<double>(data.size());
}

void UnpackPages(benchmark::State& state) {
  const Packed& packed = packedPages();
  QVDbR32Compressor c;
  std::vector<uint8_t> page(kPageSize);
  for (auto _ : state) {
    for (QVDB::BinaryData& p : const_cast<Packed&>(packed).pages)
      c.Unpack(p.data(), p.size(), page.data(), kPageSize);
    benchmark::DoNotOptimize(page.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotal));
}

void PackOneBlock(benchmark::State& state) {
  const std::vector<uint8_t>& data = drawingLikeData();
  QVDbR32Compressor c;
  QVDB::BinaryData out;
  for (auto _ : state) {
    // The size is passed as 32 bits, which 64 MB (67,108,864) fits.
    c.Pack(data.data(), static_cast<uint32_t>(data.size()), out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
  state.counters["ratio"] = static_cast<double>(out.size()) / static_cast<double>(data.size());
}

void UnpackOneBlock(benchmark::State& state) {
  const std::vector<uint8_t>& data = drawingLikeData();
  QVDbR32Compressor c;
  QVDB::BinaryData packed;
  // Packed once ahead of the loop, so only the unpacking is timed.
  c.Pack(data.data(), static_cast<uint32_t>(data.size()), packed);
  std::vector<uint8_t> out(data.size());
  for (auto _ : state) {
    c.Unpack(packed.data(), packed.size(), out.data(), static_cast<uint32_t>(out.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

BENCHMARK(PackPages)->Unit(benchmark::kMillisecond);
BENCHMARK(UnpackPages)->Unit(benchmark::kMillisecond);
BENCHMARK(PackOneBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(UnpackOneBlock)->Unit(benchmark::kMillisecond);

}  // namespace
