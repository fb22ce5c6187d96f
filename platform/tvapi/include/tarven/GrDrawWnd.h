// Tarven's drawing tool of a window: a 2D tool that draws into a window's
// client area between BeginDraw and EndDraw. The host has no screen, so the
// tool keeps, in order, what it was asked to do (`Calls`), one line a call:
// "save", "restore", "client L T R B", "bkg 0xRRGGBB" (COLORREF as hex),
// "begin L T R B mode=M", "end mode=M", "fill L T R B 0xCOLOR alpha=A",
// "clip L T R B" (rounded), "unclip", "line N X0 Y0 X1 Y1" (points, first
// and last point rounded), "text T".
#pragma once

#include <tarven/DrawTool.h>

#include <string>
#include <vector>

class GrDrawWnd : public GrDraw2D {
 public:
  // Mode 0 draws into the window's buffer, mode 1 presents the buffer.
  enum DrawMode { dmDraw = 0, dmPresent = 1 };

  void SetClientRect(const LRect& rect);
  const LRect& GetClientRect() const { return m_client; }
  void SetBkgColor(COLORREF color);
  COLORREF GetBkgColor() const { return m_bkColor; }
  void BeginDraw(const LRect& area, DrawMode mode);
  void EndDraw(DrawMode mode);
  bool IsDrawing() const { return m_drawing; }

  // The host's side: what the tool was asked, and forgetting it.
  const std::vector<std::string>& Calls() const { return m_calls; }
  void ClearCalls() { m_calls.clear(); }

  bool IsValidTool() override { return true; }
  std::unique_ptr<BitmapDrawer> CreateBitmapDrawer() override { return nullptr; }
  enLogicOp GetROP2() override { return m_rop; }
  void SetROP2(enLogicOp op) override { m_rop = op; }
  void GoUp(double, double) override {}
  void GoDn(double, double) override {}
  bool Create(bool) override { return true; }
  void SetClipingRegion(std::shared_ptr<GkCurve>) override {}
  void SetClipingRegion(const GkRegion&) override {}
  std::shared_ptr<GkCurve> GetClipingCurve() override { return nullptr; }
  void PushClipRect(const FRect& rect) override;
  void PopClipRgn() override;
  void DrawPolyline(const std::vector<GkCartPoint>& polyline, const tdrawtool::Pen& pen) override;
  bool GetToolInfo(std::wstring& buffer) override;
  void SelectCacheFont(const tfont::FontParams&, tfont::FontRenderType, bool) override {}
  void RestoreCacheFont() override {}
  COLORREF SetTextColor(COLORREF color) override;
  COLORREF GetTextColor() override { return m_textColor; }
  bool IsEraseBackground() override { return true; }
  void DrawRect(int, int, int, int, COLORREF, enLogicOp) override {}
  void DrawDIBits(const void*, const struct BITMAPINFO*, const LRect&, const LRect&, COLORREF, bool,
                  bool) override {}
  void GuiTextOut(int, int, const wchar_t*, COLORREF) override {}
  std::pair<int, int> GuiTextExtent(const wchar_t*) override { return {0, 0}; }
  void ModelTextOut(double x, double y, const wchar_t* text, int count, GkMatrix* xForm) override;
  void ModelTextOut(double x, double y, const TextBlock& block, GkMatrix* xForm) override;
  void SymbolOut(const LPoint&, wchar_t, double) override {}
  bool NeedBlendColors() override { return false; }
  bool IsVirtualAlpha() override { return false; }
  void DrawBitmapLP(tdrawtool::IBitmap&, const LRect&, enLogicOp) override {}
  void ShowColorFill(const GkRegion&, COLORREF, COLORREF) override {}
  void ShowColorFill(const GkPolygon&, COLORREF, bool) override {}
  void FillRect(const LRect& rect, const RGBA32& color) override;
  int GetLayerState() override { return lrAll; }
  void SaveContext() override;
  void RestoreContext() override;
  void FixOnWindowResize() override {}
  tfont::WeakFontPtr SelectFontInDrawTool(const tfont::FontParams&, double, tfont::FontRenderType) override {
    return {};
  }
  void RestoreFontInDrawTool(const tfont::WeakFontPtr&) override {}
  void SetDrawModeAndPen(enLogicOp mode, const tdrawtool::Pen&) override { m_rop = mode; }

 private:
  struct State {
    LRect client;
    COLORREF bkColor;
    COLORREF textColor;
  };

  LRect m_client;
  COLORREF m_bkColor = 0xFFFFFF;
  COLORREF m_textColor = 0;
  enLogicOp m_rop = COPY;
  bool m_drawing = false;
  std::vector<State> m_saved;
  std::vector<std::string> m_calls;
};
