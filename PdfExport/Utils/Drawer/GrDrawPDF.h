// The PDF drawing tool: what Tarven's print view draws in page pixels goes,
// through the output library, onto the page of the PDF being written.
#pragma once

#include "Utils/IfPdfOutLibrary.h"
#include "Utils/PdfInitStruct.h"

#include <tarven/DrawTool.h>
#include <tarven/PrintView.h>

#include <QImage>
#include <QPainterPath>

#include <memory>
#include <stack>
#include <string>
#include <vector>

class D3Document;
class TarvenDocument;

namespace PdfDrawer {

// Pixel rounding: halves away from zero, saturated to 32 bits.
int64_t PixelRound(double v);
// Tarven's rounding to whole numbers, saturated to 32 bits.
int64_t RoundSaturated(double v);
// (30 R + 59 G + 11 B) / 100, truncated.
uint8_t GreyOf(uint8_t r, uint8_t g, uint8_t b);

}  // namespace PdfDrawer

class GrDrawPDF : public GrDraw2D {
 public:
  GrDrawPDF(PdfExportUtils::Data::PdfInitStruct& str, bool toPdf);
  ~GrDrawPDF() override;

  PdfExportUtils::Data::PdfInitStruct& GetData() { return m_str; }
  void CreatePdfLibraryOut(const std::wstring& outputName);
  // Opens the next page of w x h millimetres.
  void Init(double wMM, double hMM);
  // Saves and destroys the output library; false when nothing was written.
  bool SaveToFile(const std::wstring& outputName);
  // Drops an output library that was never saved (a failed run).
  void DiscardPdf() { m_pdf.reset(); }
  bool HasPdf() const { return m_pdf != nullptr; }
  // The last SaveToFile told the user why it failed.
  bool SaveFailureShown() const { return m_saveFailureShown; }
  void SetPen();
  void GetColors(uint8_t& r, uint8_t& g, uint8_t& b, COLORREF color) const;
  void DrawModelToDC(TarvenDocument& doc, const ViewProjection* vp, const TRect& docRect,
                     const TRect& clipRect, COLORREF bkColor, const std::wstring& outFile);
  // Whether the last DrawModelToDC placed its scene.
  bool ModelWritten() const { return m_modelWritten; }
  void SetBkgColor(COLORREF color) { m_bkColor = color; }
  COLORREF GetBkgColor() const { return m_bkColor; }

  int64_t CurWidth() const { return m_curWidth; }
  int64_t CurHeight() const { return m_curHeight; }
  double MmToLp() const { return m_mmToLp; }
  COLORREF LineColor() const { return m_lineColor; }
  double LineWidth() const { return m_lineWidth; }
  int LineDash() const { return m_lineDash; }
  std::size_t FontDepth() const { return m_fontParams.size(); }
  std::size_t ClipDepth() const { return m_clipPaths.size(); }
  // The output library, for the device and the tests; null outside a document.
  IfPdfOutLibrary* Pdf() const { return m_pdf.get(); }
  // Installs another output library (the tests' recording one).
  void SetPdf(std::unique_ptr<IfPdfOutLibrary> pdf) {
    m_pdf = std::move(pdf);
    m_isFirstPage = true;
  }

  // Text output.
  bool TextOutImpInternal(const GkMatrix& mtr, const TextBlock& block, double externalScale);
  bool TextOutEx(const TextBlock& block, const GkMatrix& mtr, double externalScale);
  bool TextOutEx(double x, double y, const wchar_t* str, int count, double externalScale,
                 const GkMatrix* mtr);
  void InitSystemStrings();

  // Bitmaps.
  void StretchDIBits(int XDest, int YDest, int nDestWidth, int nDestHeight, int XSrc, int YSrc,
                     int nSrcWidth, int nSrcHeight, const void* lpBits, const BITMAPINFO* lpBitsInfo,
                     std::size_t bitsSize = 0, std::size_t colorCount = 256);
  bool AlphaBlend(int destX, int destY, int destWidth, int destHeight, const uint8_t* srcBits, int srcX,
                  int srcY, int srcWidth, int srcHeight, const GkRegion* clip, QImage::Format format,
                  int srcStride = 0);

  // Clip rectangles of the current region for a line.
  std::vector<GkRect> ClipRects() const;
  // The current clip region, null without one.
  const QPainterPath* TopClip() const { return m_clipPaths.empty() ? nullptr : &m_clipPaths.top(); }

  // The drawing-tool interface.
  bool IsValidTool() override { return true; }
  std::unique_ptr<BitmapDrawer> CreateBitmapDrawer() override;
  enLogicOp GetROP2() override { return m_logicOp; }
  void SetROP2(enLogicOp op) override { m_logicOp = op; }
  void GoUp(double x, double y) override;
  void GoDn(double x, double y) override;
  bool Create(bool) override { return true; }
  void SetClipingRegion(std::shared_ptr<GkCurve> curve) override;
  void SetClipingRegion(const GkRegion& region) override;
  std::shared_ptr<GkCurve> GetClipingCurve() override { return nullptr; }
  void PushClipRect(const FRect& rect) override;
  void PopClipRgn() override;
  void DrawPolyline(const std::vector<GkCartPoint>& polyline, const tdrawtool::Pen& pen) override;
  bool GetToolInfo(std::wstring& buffer) override {
    buffer = L"PDFEXPORT";
    return true;
  }
  void SelectCacheFont(const tfont::FontParams& params, tfont::FontRenderType renderType,
                       bool fontFactoryMode) override;
  void RestoreCacheFont() override;
  COLORREF SetTextColor(COLORREF color) override {
    const COLORREF previous = m_textColor;
    m_textColor = color;
    return previous;
  }
  COLORREF GetTextColor() override { return m_textColor; }
  bool IsEraseBackground() override { return false; }
  void DrawRect(int, int, int, int, COLORREF, enLogicOp) override {}
  void DrawDIBits(const void* pData, const BITMAPINFO* pInfo, const LRect& dst, const LRect& src,
                  COLORREF color, bool mono, bool inverse) override;
  void GuiTextOut(int, int, const wchar_t*, COLORREF) override {}
  std::pair<int, int> GuiTextExtent(const wchar_t*) override { return {0, 0}; }
  void ModelTextOut(double x, double y, const wchar_t* text, int count, GkMatrix* xForm) override;
  void ModelTextOut(double x, double y, const TextBlock& block, GkMatrix* xForm) override;
  void SymbolOut(const LPoint& point, wchar_t ch, double angle) override;
  bool NeedBlendColors() override { return true; }
  bool IsVirtualAlpha() override { return false; }
  void DrawBitmapLP(tdrawtool::IBitmap&, const LRect&, enLogicOp) override {}
  void ShowColorFill(const GkRegion& region, COLORREF color, COLORREF second) override;
  void ShowColorFill(const GkPolygon& polygon, COLORREF color, bool useCurColor) override;
  void FillRect(const LRect& rect, const RGBA32& color) override;
  int GetLayerState() override { return lrAll; }
  void SaveContext() override {}
  void RestoreContext() override {}
  void FixOnWindowResize() override {}
  tfont::WeakFontPtr SelectFontInDrawTool(const tfont::FontParams&, double, tfont::FontRenderType) override {
    return {};
  }
  void RestoreFontInDrawTool(const tfont::WeakFontPtr&) override {}
  void SetDrawModeAndPen(enLogicOp mode, const tdrawtool::Pen& pen) override;

 private:
  // Message 447: the output cannot be made or put in the file's place, with
  // the save's reason (UTF-8).
  void ShowCannotCreate(const std::string& reason);
  // The model's scene, written to the temporary file, as a 3D annotation of
  // the page being written.
  void EmbedModel(const D3Document& model, const ViewProjection* vp, GkCube& box, COLORREF bkColor,
                  const std::wstring& temporary);
  // The model's scene as the bare U3D file the name leads to.
  void WriteModel(const D3Document& model, GkCube& box, const std::wstring& outFile);
  void setTextColors(COLORREF color, bool bold);
  void fillPath(const QPainterPath& path, COLORREF color);

  enLogicOp m_logicOp = COPY;
  std::stack<tfont::FontParams> m_fontParams;
  std::stack<QPainterPath> m_clipPaths;
  PdfExportUtils::Data::PdfInitStruct& m_str;
  COLORREF m_lineColor = 0;
  int m_lineDash = 0;
  double m_lineWidth = 1.0;
  COLORREF m_textColor = 0;
  std::unique_ptr<IfPdfOutLibrary> m_pdf;
  bool m_toPdf;
  int64_t m_curHeight = 0;
  int64_t m_curWidth = 0;
  double m_mmToLp = 0;
  bool m_isSystemStringInited = false;
  bool m_isFirstPage = false;
  COLORREF m_bkColor = 0xFFFFFF;
  bool m_saveFailureShown = false;
  bool m_modelWritten = false;
};
