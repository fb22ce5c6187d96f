// The DWG bit stream with ten million mixed bit-coded values (bits, BS, BL,
// BD, DD, RC, H, BLL, points) written and read back through the filer
// interface, as objects file their fields.
#include <QV/Db/DwgStream.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::int64_t kValues = 10000000;
// The kinds of one round; a point counts as one value.
constexpr int kKinds = 10;

struct Sample {
  std::int64_t integer;
  double real;
};

const std::vector<Sample>& samples() {
  static const std::vector<Sample> values = [] {
    std::mt19937_64 random(7);
    std::vector<Sample> v(static_cast<size_t>(kValues / kKinds));
    for (Sample& s : v) {
      const std::uint64_t r = random();
      // Mostly small numbers and common doubles, as drawings hold them.
      s.integer = (r & 3) == 0 ? static_cast<std::int64_t>(r >> 20) : static_cast<std::int64_t>(r & 0x3FF);
      s.real = (r & 0x30) == 0 ? 0.0 : (r & 0x30) == 0x10 ? 1.0 : static_cast<double>(r % 100000) / 7.0;
    }
    return v;
  }();
  return values;
}

void writeAll(QVDbDwgFiler& f, QVDwgStream& s) {
  for (const Sample& v : samples()) {
    f.WriteBool((v.integer & 1) != 0);
    f.WriteInt16(static_cast<short>(v.integer));
    f.WriteInt32(static_cast<int>(v.integer));
    f.WriteDouble(v.real);
    s.WriteDoubleWithDefault(v.real, 1.0);
    f.WriteUInt8(static_cast<unsigned char>(v.integer));
    f.WriteDbHandle(QVDbHandle(static_cast<std::uint64_t>(v.integer)));
    f.WriteInt64(v.integer);
    f.WritePoint3d(QVGePoint3d(v.real, 0.0, 1.0));
    s.writeRawDouble(v.real);
  }
}

void BM_WriteMixed(benchmark::State& state) {
  for (auto _ : state) {
    QVDB::BinaryData out;
    QVDwgStream s;
    s.OpenW(&out);
    writeAll(s, s);
    s.Close();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}

// Rewriting an array that already holds the bytes: the coding alone,
// without the array's growth.
void BM_RewriteMixed(benchmark::State& state) {
  QVDB::BinaryData out;
  for (auto _ : state) {
    QVDwgStream s;
    s.OpenW(&out);
    writeAll(s, s);
    s.Close();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_ReadMixed(benchmark::State& state) {
  QVDB::BinaryData data;
  QVDwgStream w;
  w.OpenW(&data);
  writeAll(w, w);
  w.Close();
  for (auto _ : state) {
    QVDwgStream s;
    s.OpenR(&data);
    QVDbDwgFiler& f = s;
    double sum = 0;
    std::int64_t total = 0;
    for (size_t i = 0; i < samples().size(); ++i) {
      total += f.ReadBool();
      total += f.ReadInt16();
      total += f.ReadInt32();
      sum += f.ReadDouble();
      sum += s.ReadDoubleWithDefault(1.0);
      total += f.ReadUInt8();
      total += static_cast<std::int64_t>(static_cast<std::uint64_t>(f.ReadDbHandle()));
      total += f.ReadInt64();
      sum += f.ReadPoint3d().x;
      sum += s.readRawDouble();
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kValues);
  state.counters["bytes"] = static_cast<double>(data.size());
}

}  // namespace

BENCHMARK(BM_WriteMixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewriteMixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMixed)->Unit(benchmark::kMillisecond);
