// Tarven's 2D drawing tools: the interface its objects draw through (pens,
// lines, texts, fills, clip regions and bitmaps in page pixels), the 2D tool
// base with its draw data, the font cache with its measuring object, and the
// services around them (regions as polygons, bitmap tiling, raster copies).
#pragma once

#include <tarven/Draw2D.h>
#include <tarven/FontParams.h>

#include <gmk/GkArrays.h>
#include <gmk/GkCurve.h>
#include <gmk/GkMatrix.h>
#include <gmk/GkRegion.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Integer and float rectangles, y growing downwards.
struct LRect {
  int64_t left = 0, top = 0, right = 0, bottom = 0;
};
using TRect = LRect;
struct FRect {
  float left = 0, top = 0, right = 0, bottom = 0;
};
struct LPoint {
  int64_t x = 0, y = 0;
};
struct RGBA32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Characters with their advance from the previous character's origin.
using TextBlock = std::vector<std::pair<double, wchar_t>>;

namespace tdrawtool {

// An object's pen: the colour (0xFF000000: none of its own), width and style.
struct Pen {
  COLORREF color = 0;
  uint8_t width = 1;
  uint8_t style = 0;
};

class IBitmap {
 public:
  virtual ~IBitmap() = default;
};

}  // namespace tdrawtool

namespace tfont {

enum class FontRenderType { Auto = 0, Outline = 1, Raster = 2 };

class IFont {
 public:
  virtual ~IFont() = default;
  // The face the cache found for what was asked.
  virtual std::wstring GetFontName() const = 0;
};
using WeakFontPtr = std::weak_ptr<IFont>;

// Measures characters of the font it was given; advances are millimetres of
// a font of that height, width factor and scale.
class IFontMeasure {
 public:
  virtual ~IFontMeasure() = default;
  virtual void SetParams(const FontParams& params) = 0;
  virtual double GetAdvance(wchar_t ch) const = 0;
};

class IFontCache {
 public:
  virtual ~IFontCache() = default;
  // Lives as long as the process.
  virtual const IFont* GetFont(const FontParams& params, FontRenderType type, int version) = 0;
  virtual IFontMeasure& GetMeasure(int version) = 0;
};

IFontCache* GetIFontCache();
// The names of the fonts the cache offers, as Tarven lists them.
std::vector<std::wstring> GetFontNames();
int GetSelfFontVersion();
int GetDefaultFontVersion();

}  // namespace tfont

// The font name as the output wants it (the host's names need no mending).
std::wstring CorrectFontName(int mode, const std::wstring& name);
// The colour that erases an area: the sheet's, white.
COLORREF GetColorForAreaCleaning();
// A closed curve or a region as polygons at the drawing accuracy.
SArray<GkPolygon> CalcRegion(const GkCurve& curve);
SArray<GkPolygon> CalcRegion(const GkRegion& region);
// The tiles a bitmap of columnWidth x rowHeight pixels is drawn in: in, the
// whole size; out, the counts and the size of one tile.
void CalculateBmpSize(int bpp, int& columns, int& rows, int& columnWidth, int& rowHeight);

// A raster object's pixels.
class LtStrConvPtr;

class RasterOutput {
 public:
  RasterOutput(int width, int height, int bpp, bool alpha, std::vector<uint8_t> pixels)
      : m_width(width), m_height(height), m_bpp(bpp), m_alpha(alpha), m_pixels(std::move(pixels)) {}
  // An empty reader that Load fills.
  RasterOutput() : RasterOutput(0, 0, 0, false, {}) {}
  // Reads a PNG file: its pixels (RGBA, 32 bits) and its resolution. False,
  // with a non-zero error and the reader left as it was, for a file that is
  // missing, not a PNG or damaged.
  bool Load(const LtStrConvPtr& fileName, int& error);
  // Dots per inch as the file states them; 0 when it states none.
  double GetResolutionX() const { return m_dpiX; }
  double GetResolutionY() const { return m_dpiY; }
  // Frees a reader CreateRasterOutput made.
  void Release() { delete this; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetBpp() const { return m_bpp; }
  bool HasAlpha() const { return m_alpha; }
  // A new RGBA copy (owned by the caller, delete[]); pixels of the
  // transparent colour get alpha 0. 24-bit pixels are read as R, G, B.
  uint8_t* CreateRGBACopy(COLORREF transparent, int reserved, bool flip) const;
  const std::vector<uint8_t>& Pixels() const { return m_pixels; }

 private:
  int m_width, m_height, m_bpp;
  bool m_alpha;
  std::vector<uint8_t> m_pixels;
  double m_dpiX = 0;
  double m_dpiY = 0;
};

// A new raster reader; the caller frees it with Release.
RasterOutput* CreateRasterOutput();
// The resolution rasters without one of their own are shown in: the
// desktop's pixels per inch, 96 when none is set (tvhost::SetDesktopPixelsPerInch).
int DefaultResolution();

class ContextData {
 public:
  virtual ~ContextData() = default;
  virtual bool IsContextData() const = 0;
  virtual void FlushContextData() = 0;
};

class IDrawTool;

// Draws one raster object through the tool that made it.
class BitmapDrawer : public ContextData {
 public:
  virtual void UpdateBitmap(const RasterOutput& src, COLORREF transpClr, long reserved) = 0;
  virtual void RenderBitmap(IDrawTool& extDrawTool, float x, float y, float w, float h, float angle,
                            COLORREF directClr, const GkRegion* clip, bool wndProj) = 0;
  virtual bool IsNeedPrepare() const = 0;
  virtual bool IsNeedUpdate() const = 0;
  virtual IDrawTool& GetOwnerTool() = 0;
  virtual IDrawTool& GetIDrawTool() = 0;
};

// The mapping of a 2D tool: sheet millimetres to page pixels.
class DrawData2D {
 public:
  // Sheet point to page pixels.
  void APtoLP(double x, double y, double& px, double& py) const;
  void DPtoPP(double x, double y, double& px, double& py) const { APtoLP(x, y, px, py); }
  // Pixels per millimetre of the sheet as drawn, over the screen's scale.
  double GetScale() const { return m_scale; }
  bool IsTextOutSpecRegime() const { return false; }
  // The matrix from sheet millimetres to page pixels.
  const GkMatrix& GetPaperPlace() const { return m_paperPlace; }
  void SetPaperPlace(const GkMatrix& place, double scale) {
    m_paperPlace = place;
    m_scale = scale;
  }
  // The annotation matrix of texts; the host mirrors no sheet, so it is the
  // identity unless a test sets another.
  const GkMatrix& GetAnnMatr() const { return m_annMatr; }
  void SetAnnMatr(const GkMatrix& matrix) { m_annMatr = matrix; }

 private:
  GkMatrix m_paperPlace;
  GkMatrix m_annMatr;
  double m_scale = 1;
};

// What objects draw through, in page pixels (x right, y down).
class IDrawTool {
 public:
  enum enLogicOp { XOR = 0, COPY = 1, OR = 2 };
  enum LayerState { lrAll = 7 };

  virtual ~IDrawTool() = default;
  virtual bool IsValidTool() = 0;
  virtual std::unique_ptr<BitmapDrawer> CreateBitmapDrawer() = 0;
  virtual enLogicOp GetROP2() = 0;
  virtual void SetROP2(enLogicOp op) = 0;
  virtual void GoUp(double x, double y) = 0;
  virtual void GoDn(double x, double y) = 0;
  virtual bool Create(bool toWnd) = 0;
  virtual void SetClipingRegion(std::shared_ptr<GkCurve> curve) = 0;
  virtual void SetClipingRegion(const GkRegion& region) = 0;
  virtual std::shared_ptr<GkCurve> GetClipingCurve() = 0;
  virtual void PushClipRect(const FRect& rect) = 0;
  virtual void PopClipRgn() = 0;
  virtual void DrawPolyline(const std::vector<GkCartPoint>& polyline, const tdrawtool::Pen& pen) = 0;
  virtual bool GetToolInfo(std::wstring& buffer) = 0;
  virtual void SelectCacheFont(const tfont::FontParams& params, tfont::FontRenderType renderType,
                               bool fontFactoryMode) = 0;
  virtual void RestoreCacheFont() = 0;
  virtual COLORREF SetTextColor(COLORREF color) = 0;
  virtual COLORREF GetTextColor() = 0;
  virtual bool IsEraseBackground() = 0;
  virtual void DrawRect(int x, int y, int w, int h, COLORREF color, enLogicOp op) = 0;
  virtual void DrawDIBits(const void* pData, const struct BITMAPINFO* pInfo, const LRect& dst,
                          const LRect& src, COLORREF color, bool mono, bool inverse) = 0;
  virtual void GuiTextOut(int x, int y, const wchar_t* text, COLORREF color) = 0;
  virtual std::pair<int, int> GuiTextExtent(const wchar_t* text) = 0;
  virtual void ModelTextOut(double x, double y, const wchar_t* text, int count, GkMatrix* xForm) = 0;
  virtual void ModelTextOut(double x, double y, const TextBlock& block, GkMatrix* xForm) = 0;
  virtual void SymbolOut(const LPoint& point, wchar_t ch, double angle) = 0;
  virtual bool NeedBlendColors() = 0;
  virtual bool IsVirtualAlpha() = 0;
  virtual void DrawBitmapLP(tdrawtool::IBitmap& bitmap, const LRect& rect, enLogicOp op) = 0;
  virtual void ShowColorFill(const GkRegion& region, COLORREF color, COLORREF second) = 0;
  virtual void ShowColorFill(const GkPolygon& polygon, COLORREF color, bool useCurColor) = 0;
  virtual void FillRect(const LRect& rect, const RGBA32& color) = 0;
  virtual int GetLayerState() = 0;
  virtual void SaveContext() = 0;
  virtual void RestoreContext() = 0;
  virtual void FixOnWindowResize() = 0;
  virtual tfont::WeakFontPtr SelectFontInDrawTool(const tfont::FontParams& font, double widthFactor,
                                                  tfont::FontRenderType renderType) = 0;
  virtual void RestoreFontInDrawTool(const tfont::WeakFontPtr& font) = 0;
  virtual void SetDrawModeAndPen(enLogicOp mode, const tdrawtool::Pen& pen) = 0;
};

// The 2D tool base: its draw data, the tool drawing at the moment, and the
// pen an object asks for.
class GrDraw2D : public IDrawTool {
 public:
  // Tarven's smallest image side in pixels.
  static int min_image_size;

  GrDraw2D();
  ~GrDraw2D() override;
  GrDraw2D(const GrDraw2D&) = delete;
  GrDraw2D& operator=(const GrDraw2D&) = delete;

  // The tool drawing at the moment (the last made that still lives).
  static GrDraw2D* GetCurrentTool();

  DrawData2D& GetDrawData() { return m_data; }
  const DrawData2D& GetDrawData() const { return m_data; }
  void APtoLP(double x, double y, double& px, double& py) const { m_data.APtoLP(x, y, px, py); }
  GkMatrix AnnMatr() const { return m_data.GetAnnMatr(); }
  // Radians of the current coordinate system (the host models none: 0).
  float GetCurrentCSAngle() const { return 0.0f; }
  // Applies an object's pen as SetDrawModeAndPen does.
  void WantObjectPen(const tdrawtool::Pen& pen) { SetDrawModeAndPen(GetROP2(), pen); }

 private:
  DrawData2D m_data;
};
