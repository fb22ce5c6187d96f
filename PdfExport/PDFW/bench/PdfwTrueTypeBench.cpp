// Benchmarks of the export's text road: one A4 page of 50 lines of Latin,
// Cyrillic and Greek in DejaVu Sans through "Modern-UTF8-H", from loading
// the font to the saved file with its embedded subset (uncompressed, and
// compressed as the plug-in does); and the Type 0 font alone, whose CMaps
// and CID-to-glyph map walk the whole UTF-8 code space.
#include "QV/PDFW/pdfw.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

const char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

const char* const kLines[] = {
    "The quick brown fox jumps over the lazy dog, 0123456789.",
    "\xD0\xA1\xD1\x8A\xD0\xB5\xD1\x88\xD1\x8C \xD0\xB6\xD0\xB5 \xD0\xB5\xD1\x89\xD1\x91 \xD1\x8D\xD1\x82\xD0\xB8\xD1\x85 "
    "\xD0\xBC\xD1\x8F\xD0\xB3\xD0\xBA\xD0\xB8\xD1\x85 \xD0\xB1\xD1\x83\xD0\xBB\xD0\xBE\xD0\xBA.",
    "\xCE\x9E\xCE\xB5\xCF\x83\xCE\xBA\xCE\xB5\xCF\x80\xCE\xAC\xCE\xB6\xCF\x89 \xCF\x84\xCE\xB7\xCE\xBD "
    "\xCF\x88\xCF\x85\xCF\x87\xCE\xBF\xCF\x86\xCE\xB8\xCF\x8C\xCF\x81\xCE\xB1.",
};

bool HaveFont() {
  return std::ifstream(kFont).good();
}

// Arg: the compression mode.
void BM_ModernUtf8Page(benchmark::State& state) {
  if (!HaveFont()) {
    state.SkipWithError("fonts-dejavu-core is not installed");
    return;
  }
  PDFW_UINT32 size = 0;
  for (auto _ : state) {
    PDFW_Doc pdf = PDFW_New(nullptr, nullptr);
    PDFW_UseUTFEncodings(pdf);
    PDFW_SetCompressionMode(pdf, static_cast<PDFW_UINT>(state.range(0)));
    PDFW_Font font = PDFW_GetFont(pdf, PDFW_LoadTTFontFromFile(pdf, kFont, PDFW_TTF_EMBEDDING), "Modern-UTF8-H");
    PDFW_Page page = PDFW_AddPage(pdf);
    PDFW_Page_SetSize(page, PDFW_PAGE_SIZE_A4, PDFW_PAGE_PORTRAIT);
    PDFW_Page_BeginText(page);
    PDFW_Page_SetFontAndSize(page, font, 10);
    for (int line = 0; line < 50; ++line)
      PDFW_Page_TextOut(page, 40, 800 - 15.0f * line, kLines[line % 3]);
    PDFW_Page_EndText(page);
    if (PDFW_SaveToStream(pdf) != PDFW_OK)
      state.SkipWithError("save failed");
    size = PDFW_GetStreamSize(pdf);
    PDFW_Free(pdf);
  }
  state.counters["bytes"] = size;
}
BENCHMARK(BM_ModernUtf8Page)->Arg(0)->Arg(15)->Unit(benchmark::kMillisecond);

void BM_Type0FontOfModernUtf8(benchmark::State& state) {
  if (!HaveFont()) {
    state.SkipWithError("fonts-dejavu-core is not installed");
    return;
  }
  PDFW_Doc pdf = PDFW_New(nullptr, nullptr);
  PDFW_UseUTFEncodings(pdf);
  PDFW_FontDef def = PDFW_GetFontDef(pdf, PDFW_LoadTTFontFromFile(pdf, kFont, PDFW_TTF_EMBEDDING));
  PDFW_Encoder encoder = PDFW_GetEncoder(pdf, "Modern-UTF8-H");
  for (auto _ : state)
    benchmark::DoNotOptimize(PDFW_Type0Font_New(pdf->mmgr, def, encoder, pdf->xref));
  PDFW_Free(pdf);
}
BENCHMARK(BM_Type0FontOfModernUtf8)->Unit(benchmark::kMillisecond);

}  // namespace
