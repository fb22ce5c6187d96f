// Benchmarks of the text model: 50 lines of 180 points in Helvetica 10
// measured from a 60 KB text, the first time a font sees text (no learned
// width per byte) and once it has learned it; and 60 KB of text justified
// into two columns of A4 pages and saved.
#include "QV/PDFW/pdfw.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string SampleText() {
  static const char kWords[] =
      "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut "
      "labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco "
      "laboris nisi ut aliquip ex ea commodo consequat. ";
  std::string text;
  while (text.size() < 60000)
    text += kWords;
  text.resize(60000);
  return text;
}

// Arg 0: a new font every time (nothing learned); 1: the same font.
void BM_FiftyLinesFrom60KB(benchmark::State& state) {
  const std::string text = SampleText();
  const bool learned = state.range(0) != 0;
  PDFW_Doc pdf = PDFW_New(nullptr, nullptr);
  PDFW_Font font = PDFW_GetFont(pdf, "Helvetica", "WinAnsiEncoding");
  PDFW_TextLineWidth lines[50];
  PDFW_UINT count = 0;
  PDFW_Font_MeasureTextLines(font, text.data(), static_cast<PDFW_UINT>(text.size()), 180, 10, 0, 0, 1, lines, 50);
  for (auto _ : state) {
    if (!learned)
      static_cast<PDFW_FontAttr>(font->attr)->width_per_byte = 0;
    count = PDFW_Font_MeasureTextLines(font, text.data(), static_cast<PDFW_UINT>(text.size()), 180, 10, 0, 0, 1,
                                       lines, 50);
    benchmark::DoNotOptimize(lines);
  }
  if (count != 50)
    state.SkipWithError("fewer lines than asked for");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 50);
  PDFW_Free(pdf);
}
BENCHMARK(BM_FiftyLinesFrom60KB)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_JustifiedColumnsOf60KB(benchmark::State& state) {
  const std::string text = SampleText();
  PDFW_UINT pages = 0;
  for (auto _ : state) {
    PDFW_Doc pdf = PDFW_New(nullptr, nullptr);
    PDFW_Font font = PDFW_GetFont(pdf, "Times-Roman", "WinAnsiEncoding");
    const char* rest = text.c_str();
    pages = 0;
    while (*rest) {
      PDFW_Page page = PDFW_AddPage(pdf);
      PDFW_Page_SetSize(page, PDFW_PAGE_SIZE_A4, PDFW_PAGE_PORTRAIT);
      ++pages;
      PDFW_Page_BeginText(page);
      PDFW_Page_SetFontAndSize(page, font, 10);
      for (int column = 0; column < 2 && *rest; ++column) {
        const PDFW_REAL left = column == 0 ? 50.0f : 310.0f;
        PDFW_UINT used = 0;
        PDFW_Page_TextRect(page, left, 790, left + 235, 50, rest, PDFW_TALIGN_JUSTIFY, &used);
        if (used == 0) {
          state.SkipWithError("no progress");
          break;
        }
        rest += used;
      }
      PDFW_Page_EndText(page);
    }
    if (PDFW_SaveToStream(pdf) != PDFW_OK)
      state.SkipWithError("save failed");
    benchmark::DoNotOptimize(PDFW_GetStreamSize(pdf));
    PDFW_Free(pdf);
  }
  state.counters["pages"] = pages;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JustifiedColumnsOf60KB)->Unit(benchmark::kMillisecond);

}  // namespace
