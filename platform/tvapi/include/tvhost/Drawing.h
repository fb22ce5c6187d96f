// The host's side of drawing: what a drawing object was asked to draw, its
// scripted maps, and the fonts given out. Plug-ins never include it.
#pragma once

#include <tarven/Draw2D.h>

#include <string>
#include <vector>

namespace tvhost {

struct DrawOp {
  enum Kind { Pen, MoveTo, LineTo, Text, Polygon };
  Kind kind = Pen;
  double x = 0;
  double y = 0;
  COLORREF color = 0;
  int width = 0;
  int style = 0;
  std::wstring text;
  const IFont* font = nullptr;
  int flags = 0;
  std::vector<GkCartPoint> points;
};

struct DrawState {
  // Sheet to logical coordinates (APtoLP), window pixels to the sheet
  // (DPtoPP), sheet to drawing space (regions); affine, identity at start.
  GkMatrix sheetToLogical;
  GkMatrix pixelToSheet;
  GkMatrix sheetToDrawing;
  double scale = 1;
  std::vector<DrawOp> ops;
};

// The fonts the default cache was asked for, in order.
struct FontRequest {
  FontParams params;
  int kind = 0;
  int quality = 0;
};
const std::vector<FontRequest>& FontRequests();

// The font names the cache lists (tfont::GetFontNames); Reset gives back the
// host's own list. An empty list offers no fonts.
void SetFontNames(std::vector<std::wstring> names);
// How often the list was asked for, since the process started.
int FontNameListRequests();

}  // namespace tvhost
