// Benchmarks of the PDF writer: the real-number formatter, which writes every
// coordinate of a page, 64 MB of page content through Flate into a memory
// stream, the fax coder on an A4 page at 300 dpi, and a document of 1,000
// pages of 10,000 operators each.
#include "QV/PDFW/pdfw.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The values are made before the timed loop, so the rate reported is that of the formatting, in
// numbers per second.
void BM_RealFormatter(benchmark::State& state) {
  std::vector<PDFW_REAL> values;
  unsigned v = 1;
  for (int i = 0; i < 4096; ++i) {
    // Unsigned arithmetic wraps modulo 2^32, so each run formats the same sequence.
    v = v * 1103515245u + 12345u;
    // Gives values with two decimals from -3000.00 to 8999.99. The first v is 1103527590; shifted
    // by 8 it is 4310654, modulo 1200000 it is 710654, and the value becomes about 7106.54 - 3000
    // = 4106.54.
    values.push_back(static_cast<PDFW_REAL>(static_cast<int>(v >> 8) % 1200000) / 100.0f - 3000.0f);
  }
  char buf[32];
  for (auto _ : state) {
    for (PDFW_REAL value : values) {
      char* end = PDFW_FToA(buf, value, buf + sizeof(buf) - 1);
      // Keeps the optimizer from dropping a call whose result nothing else reads.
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
  // The size is checked before a line is added, so the content ends at or just past 64 MB, by less
  // than one line.
  while (PDFW_Stream_Size(content) < kContentBytes) {
    v = v * 1103515245u + 12345u;
    // The longest line, with coordinates such as 841.99 and 594.99, has 34 characters, so `n` is
    // the true length and nothing is cut at 128.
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
    // SkipWithError does not leave the loop body, so the output is freed after a failure too.
    PDFW_Stream_Free(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * PDFW_Stream_Size(content));
  state.counters["ratio"] = static_cast<double>(PDFW_Stream_Size(content)) / packed;
  PDFW_Stream_Free(content);
  PDFW_MMgr_Free(mmgr);
}
BENCHMARK(BM_FlateIntoMemoryStream)->Unit(benchmark::kMillisecond);

// A4 at 300 dpi.
constexpr PDFW_UINT kA4Width = 2480;
// 297 mm / 25.4 * 300 gives 3508 rows; the 210 mm width gives 2480 in the same way.
constexpr PDFW_UINT kA4Height = 3508;

// A bilevel A4 page: a drawing's frame, hatching and lines of small glyph
// blocks (argument 0), or noise, the coder's worst case (argument 1).
std::vector<PDFW_BYTE> A4Page(bool noise) {
  const PDFW_UINT line = (kA4Width + 7) / 8;
  std::vector<PDFW_BYTE> rows(static_cast<size_t>(line) * kA4Height, 0);
  // The leftmost pixel is a byte's highest bit: x = 10 sets 0x20 in byte 1 of its row.
  auto set = [&](PDFW_UINT x, PDFW_UINT y) { rows[y * line + x / 8] |= static_cast<PDFW_BYTE>(0x80 >> (x % 8)); };
  unsigned v = 1;
  for (PDFW_UINT y = 0; y < kA4Height; ++y)
    for (PDFW_UINT x = 0; x < kA4Width; ++x) {
      bool ink;
      if (noise) {
        v = v * 1103515245u + 12345u;
        // Bit 16 is used because the lowest bits of such a generator repeat after a few steps; bit
        // 0 just alternates.
        ink = (v >> 16) & 1;
      } else {
        const bool frame = x < 60 || x >= kA4Width - 60 || y < 60 || y >= kA4Height - 60;
        const bool inside = x >= 66 && x < kA4Width - 66 && y >= 66 && y < kA4Height - 66;
        const bool hatch = x > 300 && x < 1200 && y > 400 && y < 1400 && (x + y) % 40 < 3;
        const bool text = y > 2800 && y < 3300 && (y % 60) < 30 && (x % 24) < 16 && ((x / 24 + y / 60) % 7) != 0;
        ink = (frame && !inside) || hatch || text;
      }
      if (ink)
        set(x, y);
    }
  return rows;
}

void BM_FaxCoderA4At300Dpi(benchmark::State& state) {
  const std::vector<PDFW_BYTE> page = A4Page(state.range(0) != 0);
  PDFW_Error_Rec error;
  PDFW_Error_Init(&error, nullptr);
  PDFW_MMgr mmgr = PDFW_MMgr_New(&error, 0, nullptr, nullptr);
  PDFW_UINT coded = 0;
  for (auto _ : state) {
    PDFW_Stream out = PDFW_MemStream_New(mmgr, 0);
    // A row is 310 bytes, the stride A4Page used; the two must agree or the rows would shear.
    if (PDFW_Stream_CcittToStream(page.data(), out, nullptr, kA4Width, kA4Height, (kA4Width + 7) / 8,
                                  PDFW_TRUE) != 0)
      state.SkipWithError("coding failed");
    coded = PDFW_Stream_Size(out);
    PDFW_Stream_Free(out);
  }
  // Counts the uncoded bitmap, 310 * 3508 = 1,087,480 bytes per iteration.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["coded_kB"] = coded / 1024.0;
  PDFW_MMgr_Free(mmgr);
}
BENCHMARK(BM_FaxCoderA4At300Dpi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

constexpr int kPages = 1000;
constexpr int kOperatorsPerPage = 10000;

// 1,000 pages of 10,000 operators (paths, colours, widths, saved states) and
// the save into a memory stream; argument 1 compresses the contents.
void BM_ThousandPagesOfTenThousandOperators(benchmark::State& state) {
  PDFW_UINT saved = 0;
  for (auto _ : state) {
    PDFW_Doc pdf = PDFW_New(nullptr, nullptr);
    if (state.range(0))
      PDFW_SetCompressionMode(pdf, PDFW_COMP_ALL);
    unsigned v = 3;
    for (int p = 0; p < kPages; ++p) {
      PDFW_Page page = PDFW_AddPage(pdf);
      // One pass makes ten calls, from GSave to GRestore, hence the step of 10 and 1,000 passes
      // per page.
      for (int i = 0; i < kOperatorsPerPage; i += 10) {
        v = v * 1103515245u + 12345u;
        const PDFW_REAL x = static_cast<PDFW_REAL>((v >> 8) % 59000) / 100;
        const PDFW_REAL y = static_cast<PDFW_REAL>((v >> 4) % 84000) / 100;
        PDFW_Page_GSave(page);
        // Width and colour come before MoveTo, as PDF allows no such operators between the start
        // of a path and its painting.
        PDFW_Page_SetLineWidth(page, 0.25f);
        PDFW_Page_SetRGBStroke(page, 0.5f, 0.25f, 0);
        PDFW_Page_MoveTo(page, x, y);
        PDFW_Page_LineTo(page, y / 2, x);
        PDFW_Page_CurveTo(page, x, y, x + 3.5f, y, x, y + 7.25f);
        PDFW_Page_LineTo(page, x + 1, y + 1);
        PDFW_Page_ClosePath(page);
        PDFW_Page_Stroke(page);
        PDFW_Page_GRestore(page);
      }
    }
    if (PDFW_SaveToStream(pdf) != PDFW_OK)
      state.SkipWithError("save failed");
    // Read before PDFW_Free, which ends the document.
    saved = PDFW_GetStreamSize(pdf);
    PDFW_Free(pdf);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPages * kOperatorsPerPage);
  state.counters["file_MB"] = saved / 1048576.0;
}
BENCHMARK(BM_ThousandPagesOfTenThousandOperators)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
