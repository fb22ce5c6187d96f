// The drawing tool as marks and the review model see it: sheet points to
// the window and back, pens, texts, curves and hot-point squares.
#pragma once

#include <tarven/Draw2D.h>

#include <gmk/GkCurve.h>

#include <cstdint>

namespace reviewer {

// What travels with a curve or square to the tool; the 2D tool reads nothing of it.
class I_DrawData {
 public:
  virtual ~I_DrawData() = default;
};

class DCPen {
 public:
  DCPen(COLORREF c, uint8_t w, uint8_t s) : color(c), width(w), style(s) {}
  virtual ~DCPen() = default;
  bool operator==(const DCPen& other) const {
    return color == other.color && width == other.width && style == other.style;
  }
  bool operator!=(const DCPen& other) const { return !(*this == other); }

  COLORREF color;
  uint8_t width;
  uint8_t style;
};

class I_DrawTool {
 public:
  virtual ~I_DrawTool() = default;
  // A sheet point in logical drawing coordinates.
  virtual void APtoLP(double x, double y, double z, double& wx, double& wy) = 0;
  // A window pixel as a sheet point; wz stays as the caller set it.
  virtual void DPtoPP(int x, int y, double& wx, double& wy, double& wz) = 0;
  virtual void WantSystemPen(const DCPen& pen) = 0;
  virtual void GuiTextOut(int x, int y, const wchar_t* text, COLORREF color, const IFont& font) = 0;
  // Window pixels per sheet unit; 1 when nothing is bound.
  virtual double GetScale() = 0;
  virtual void GoUp(double x, double y) = 0;
  virtual void GoDn(double x, double y) = 0;
  virtual void DrawCurve(const GkCurve& curve, const I_DrawData& data) = 0;
  virtual void DrawSquare(const GkCartPoint& point, const I_DrawData& data) = 0;
};

}  // namespace reviewer
