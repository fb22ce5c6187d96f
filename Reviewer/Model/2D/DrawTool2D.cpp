/*
 * Passes drawing calls on to the bound GrDraw; while none is bound, the calls do nothing and
 * GetScale answers 1. GoUp and GoDn move in logical coordinates, so DrawSquare first sends its
 * sheet point through APtoLP and then adds its offsets. GetMatrixPlace uses the window instead, to
 * find a view of the sheet by number.
 */
#include "Model/2D/DrawTool2D.h"

#include <gmk/GkContour.h>
#include <gmk/GkRegion.h>

#include <typeinfo>

namespace reviewer {

namespace {

// A hot-point square spans these logical units around its point on both axes.
constexpr double kSquareLow = 3;
// A point at logical (10, 20) gives the corners (7, 24), (14, 24), (14, 17) and (7, 17).
constexpr double kSquareHigh = 4;

}  // namespace

void DrawTool2D::APtoLP(double x, double y, double z, double& wx, double& wy) {
  if (m_drawTool)
    m_drawTool->APtoLP(x, y, z, wx, wy);
}

// With no tool bound, wx and wy also keep the caller's values, so set them before the call.
void DrawTool2D::DPtoPP(int x, int y, double& wx, double& wy, double&) {
  if (m_drawTool)
    m_drawTool->GetDrawData().DPtoPP(double(x), double(y), wx, wy);
}

void DrawTool2D::WantSystemPen(const DCPen& pen) {
  if (m_drawTool)
    m_drawTool->WantSystemPen(pen.color, pen.width, pen.style);
}

void DrawTool2D::GuiTextOut(int x, int y, const wchar_t* text, COLORREF color, const IFont& font) {
  if (m_drawTool)
    m_drawTool->GuiTextOut(x, y, text, color, font, 0);
}

double DrawTool2D::GetScale() { return m_drawTool ? m_drawTool->GetDrawData().GetScale() : 1.0; }

void DrawTool2D::GoUp(double x, double y) {
  if (m_drawTool)
    m_drawTool->GoUp(x, y);
}

void DrawTool2D::GoDn(double x, double y) {
  if (m_drawTool)
    m_drawTool->GoDn(x, y);
}

void DrawTool2D::DrawCurve(const GkCurve& curve, const I_DrawData&) {
  if (!m_drawTool)
    return;
  // The region is built on a duplicate, because the transformation below must not move the
  // caller's curve.
  GkContour contour(curve.Duplicate());
  GkRegion region(contour, true);
  m_drawTool->GetDrawData().TransformRegion(region);
  SArray<GkPolygon> polygons;
  region.CalculatePolygons(polygons, SyVariables::GetVars().GetAccuracy());
  for (std::size_t i = 0; i < polygons.Count(); ++i)
    m_drawTool->DrawPolygon(polygons[i]);
}

void DrawTool2D::DrawSquare(const GkCartPoint& point, const I_DrawData&) {
  if (!m_drawTool)
    return;
  double lx = 0, ly = 0;
  APtoLP(point.x, point.y, 0, lx, ly);
  GoUp(lx - kSquareLow, ly + kSquareHigh);
  GoDn(lx + kSquareHigh, ly + kSquareHigh);
  GoDn(lx + kSquareHigh, ly - kSquareLow);
  GoDn(lx - kSquareLow, ly - kSquareLow);
  GoDn(lx - kSquareLow, ly + kSquareHigh);
}

GkMatrix DrawTool2D::GetMatrixPlace(int idView) const {
  GkMatrix identity;
  if (!m_window)
    return identity;
  GrEditor* editor = m_window->GetEditor(false);
  // Only the sheet's own visual editor places views; editors derived from it do not.
  if (!editor || typeid(*editor) != typeid(GrSheetVisualEditor))
    return identity;
  // The cast relies on the exact type test above.
  GrSheetView* view = static_cast<GrSheetVisualEditor*>(editor)->GetViewByNumber(idView);
  return view ? view->GetPlacementMatrix() : identity;
}

DrawTool2D* CreateDrawTool2D() { return new DrawTool2D; }

}  // namespace reviewer
