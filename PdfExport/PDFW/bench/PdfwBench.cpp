// Benchmarks of the PDF writer: the real-number formatter, which writes every
// coordinate of a page, and 64 MB of page content through Flate into a
// memory stream.
#include "QV/PDFW/pdfw.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void BM_RealFormatter(benchmark::State& state) {
  std::vector<PDFW_REAL> values;
  unsigned v = 1;
  for (int i = 0; i < 4096; ++i) {
    v = v * 1103515245u + 12345u;
    values.push_back(static_cast<PDFW_REAL>(static_cast<int>(v >> 8) % 1200000) / 100.0f - 3000.0f);
  }
  char buf[32];
  for (auto _ : state) {
    for (PDFW_REAL value : values) {
      char* end = PDFW_FToA(buf, value, buf + sizeof(buf) - 1);
      benchmark::DoNotOptimize(end);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_RealFormatter);

constexpr PDFW_UINT kContentBytes = 64u << 20;

// Page content as a drawing export writes it: coordinates, paths, strokes.
PDFW_Stream NewContent(PDFW_MMgr mmgr) {
  PDFW_Stream content = PDFW_MemStream_New(mmgr, 0);
  char line[128];
  unsigned v = 7;
  while (PDFW_Stream_Size(content) < kContentBytes) {
    v = v * 1103515245u + 12345u;
    const int n = std::snprintf(line, sizeof(line), "%u.%02u %u.%02u m %u.%02u %u.%02u l S\n",
                                (v >> 8) % 842, v % 100, (v >> 12) % 595, (v >> 4) % 100,
                                (v >> 16) % 842, (v >> 2) % 100, (v >> 20) % 595, (v >> 6) % 100);
    PDFW_Stream_Write(content, reinterpret_cast<const PDFW_BYTE*>(line), static_cast<PDFW_UINT>(n));
  }
  return content;
}

void BM_FlateIntoMemoryStream(benchmark::State& state) {
  PDFW_Error_Rec error;
  PDFW_Error_Init(&error, nullptr);
  PDFW_MMgr mmgr = PDFW_MMgr_New(&error, 0, nullptr, nullptr);
  PDFW_Stream content = NewContent(mmgr);
  PDFW_UINT packed = 0;
  for (auto _ : state) {
    PDFW_Stream out = PDFW_MemStream_New(mmgr, 0);
    if (PDFW_Stream_WriteToStream(content, out, PDFW_STREAM_FILTER_FLATE_DECODE, nullptr) != PDFW_OK)
      state.SkipWithError("compression failed");
    packed = PDFW_Stream_Size(out);
    PDFW_Stream_Free(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * PDFW_Stream_Size(content));
  state.counters["ratio"] = static_cast<double>(PDFW_Stream_Size(content)) / packed;
  PDFW_Stream_Free(content);
  PDFW_MMgr_Free(mmgr);
}
BENCHMARK(BM_FlateIntoMemoryStream)->Unit(benchmark::kMillisecond);

}  // namespace
