// The drawing tool of a 2D document's view window.
#pragma once

#include "Model/IDrawTool.h"

#include <gmk/GkMatrix.h>

namespace reviewer {

class DrawTool2D : public I_DrawTool {
 public:
  DrawTool2D() = default;
  // Neither is owned; binding again replaces both.
  void Set(GrDraw* draw, ApGraphWindow* window) {
    m_drawTool = draw;
    m_window = window;
  }

  void APtoLP(double x, double y, double z, double& wx, double& wy) override;
  void DPtoPP(int x, int y, double& wx, double& wy, double& wz) override;
  void WantSystemPen(const DCPen& pen) override;
  void GuiTextOut(int x, int y, const wchar_t* text, COLORREF color, const IFont& font) override;
  double GetScale() override;
  void GoUp(double x, double y) override;
  void GoDn(double x, double y) override;
  void DrawCurve(const GkCurve& curve, const I_DrawData& data) override;
  void DrawSquare(const GkCartPoint& point, const I_DrawData& data) override;

  // The placement matrix of the sheet's view of that number; the identity
  // when the window shows no sheet or the sheet has no such view.
  GkMatrix GetMatrixPlace(int idView) const;

 private:
  GrDraw* m_drawTool = nullptr;
  ApGraphWindow* m_window = nullptr;
};

DrawTool2D* CreateDrawTool2D();

}  // namespace reviewer
