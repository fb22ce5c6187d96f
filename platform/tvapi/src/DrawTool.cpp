// The 2D tool base, the font cache with its measuring object, regions as
// polygons, bitmap tiling and raster copies.
#include "HostState.h"

#include <tarven/DrawTool.h>
#include <tarven/SysVars.h>
#include <tvhost/Drawing.h>

#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// The tools alive, in the order they were made.
std::vector<GrDraw2D*>& liveTools() {
  // Built on first use, so a tool constructed during static initialisation finds the list ready.
  static std::vector<GrDraw2D*> tools;
  return tools;
}

class CachedFont final : public tfont::IFont {
 public:
  explicit CachedFont(std::wstring name) : m_name(std::move(name)) {}
  std::wstring GetFontName() const override { return m_name; }

 private:
  std::wstring m_name;
};

// A proportional face of the host's: every character is 0.6 of the height
// wide, blanks and narrow letters less.
class Measure final : public tfont::IFontMeasure {
 public:
  void SetParams(const tfont::FontParams& params) override { m_params = params; }
  // Uses the parameters set last. With height 5 and both factors 1, an "A" advances 3 and an "i"
  // 1.5.
  double GetAdvance(wchar_t ch) const override {
    double share = 0.6;
    if (ch == L' ' || ch == L'i' || ch == L'l' || ch == L'I' || ch == L'.' || ch == L',')
      share = 0.3;
    return share * m_params.m_height * m_params.m_widthFactor * m_params.m_scale;
  }

 private:
  tfont::FontParams m_params;
};

class FontCache final : public tfont::IFontCache {
 public:
  // The name alone is the key: requests that differ in height or render type share one font. The
  // map owns it through a pointer, so its address holds while others are added.
  const tfont::IFont* GetFont(const tfont::FontParams& params, tfont::FontRenderType, int) override {
    auto found = m_fonts.find(params.m_fontName);
    if (found == m_fonts.end())
      found = m_fonts.emplace(params.m_fontName, std::make_unique<CachedFont>(params.m_fontName)).first;
    return found->second.get();
  }
  // One measure serves all callers, so set its parameters right before reading advances; another
  // caller may have changed them.
  tfont::IFontMeasure& GetMeasure(int) override { return m_measure; }

 private:
  std::map<std::wstring, std::unique_ptr<CachedFont>> m_fonts;
  Measure m_measure;
};

}  // namespace

int GrDraw2D::min_image_size = 16;

GrDraw2D::GrDraw2D() { liveTools().push_back(this); }

GrDraw2D::~GrDraw2D() {
  auto& tools = liveTools();
  // Removal keeps the order of the rest, which GetCurrentTool relies on: with A, B and C alive, C
  // is current; once C goes, B is, even if A went before.
  tools.erase(std::remove(tools.begin(), tools.end(), this), tools.end());
}

GrDraw2D* GrDraw2D::GetCurrentTool() { return liveTools().empty() ? nullptr : liveTools().back(); }

void DrawData2D::APtoLP(double x, double y, double& px, double& py) const {
  GkCartPoint p(x, y);
  m_paperPlace.Transform(p);
  px = p.x;
  py = p.y;
}

namespace tfont {

IFontCache* GetIFontCache() {
  static FontCache cache;
  return &cache;
}

namespace {

// The host's fonts: its own face under the names drawings and converters use.
std::vector<std::wstring> defaultFontNames() {
  return {L"Tarven Sans", L"GOST Type A", L"GOST Type AU", L"GOST Type B", L"GOST Type BU",
          L"Arial",       L"Times New Roman", L"Courier New"};
}

std::vector<std::wstring>& fontNames() {
  // Runs once, so the reset hook is registered once. The list is never deleted and stays usable
  // during static destruction.
  static std::vector<std::wstring>* names = [] {
    auto* made = new std::vector<std::wstring>(defaultFontNames());
    tvhost::state::addResetHook([] { fontNames() = defaultFontNames(); });
    return made;
  }();
  return *names;
}

int& fontNameRequests() {
  static int count = 0;
  return count;
}

}  // namespace

// Hands out a copy and counts the request; SetFontNames reaches the list directly and leaves the
// count alone.
std::vector<std::wstring> GetFontNames() {
  ++fontNameRequests();
  return fontNames();
}

int GetSelfFontVersion() { return 2; }
int GetDefaultFontVersion() { return 1; }

}  // namespace tfont

namespace tvhost {

void SetFontNames(std::vector<std::wstring> names) { tfont::fontNames() = std::move(names); }

int FontNameListRequests() { return tfont::fontNameRequests(); }

}  // namespace tvhost

std::wstring CorrectFontName(int, const std::wstring& name) { return name; }

COLORREF GetColorForAreaCleaning() { return RGB(255, 255, 255); }

// Walks the curve from its first parameter to its last and returns one polygon; an empty parameter
// range gives a single point.
SArray<GkPolygon> CalcRegion(const GkCurve& curve) {
  SArray<GkCartPoint> points;
  const double t0 = curve.GetTMin(), t1 = curve.GetTMax();
  // The floor keeps a zero accuracy from demanding endlessly fine steps: 0 becomes 0.0001, while
  // 0.01 stays.
  const double sag = std::max(SyVariables::GetVars().GetAccuracy(), 1e-4);
  double t = t0;
  points.Add(curve.PointOn(t));
  for (int guard = 0; t < t1 && guard < 100000; ++guard) {
    double next = curve.Step(t, sag);
    // The negated test also catches NaN. A step that does not advance jumps to the end, which
    // finishes the loop.
    if (!(next > t) || !std::isfinite(next))
      next = t1;
    t = std::min(next, t1);
    points.Add(curve.PointOn(t));
  }
  SArray<GkPolygon> polygons;
  polygons.Add(GkPolygon(points));
  return polygons;
}

SArray<GkPolygon> CalcRegion(const GkRegion& region) {
  SArray<GkPolygon> polygons;
  region.CalculatePolygons(polygons, std::max(SyVariables::GetVars().GetAccuracy(), 1e-4));
  return polygons;
}

// columnWidth and rowHeight bring in the whole size and take back the tile size. 2500 by 1000
// gives 3 columns of 834 and 1 row of 1000; rounding up lets the tiles cover slightly more than
// the image, here 2502.
void CalculateBmpSize(int, int& columns, int& rows, int& columnWidth, int& rowHeight) {
  // Tiles of at most 1024 pixels a side.
  constexpr int kTile = 1024;
  const int width = std::max(columnWidth, 0), height = std::max(rowHeight, 0);
  // At least one tile, even for an empty image, which also keeps the divisions below from dividing
  // by zero.
  columns = std::max(1, (width + kTile - 1) / kTile);
  rows = std::max(1, (height + kTile - 1) / kTile);
  columnWidth = (width + columns - 1) / columns;
  rowHeight = (height + rows - 1) / rows;
}

uint8_t* RasterOutput::CreateRGBACopy(COLORREF transparent, int, bool) const {
  const std::size_t count = std::size_t(std::max(m_width, 0)) * std::size_t(std::max(m_height, 0));
  // Zeroed, so pixels that m_pixels does not reach stay fully transparent. The caller owns the
  // array and frees it with delete[].
  auto* copy = new uint8_t[count * 4]();
  // Bytes per pixel, at least one: 24 bits give 3, and depths below 8 count as 8.
  const std::size_t step = std::size_t(std::max(m_bpp, 8) / 8);
  for (std::size_t i = 0; i < count && (i + 1) * step <= m_pixels.size(); ++i) {
    const uint8_t* p = &m_pixels[i * step];
    // A one-byte pixel is spread over all three channels as grey; a fourth byte is not read.
    const uint8_t r = p[0], g = step > 1 ? p[1] : p[0], b = step > 2 ? p[2] : p[0];
    copy[i * 4 + 0] = r;
    copy[i * 4 + 1] = g;
    copy[i * 4 + 2] = b;
    // RGB leaves the top byte zero, so a colour with that byte set matches no pixel and every
    // copied one comes out opaque.
    copy[i * 4 + 3] = RGB(r, g, b) == transparent ? 0 : 255;
  }
  return copy;
}
