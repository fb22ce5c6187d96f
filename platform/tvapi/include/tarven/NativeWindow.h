// A window of the system: what Tarven asks of it to repaint.
#pragma once

struct GkRect;

class NativeWindow {
 public:
  enum RedrawFlags : unsigned {
    Invalidate = 0x1,
    InternalPaint = 0x2,
    Erase = 0x4,
    Validate = 0x8,
    UpdateNow = 0x100,
  };
  virtual ~NativeWindow() = default;
  // The rectangle (null: all of it) painted anew as the flags say; logged
  // "redraw-window flags=0x<hex> rect=<all|part>".
  void RedrawWindow(const GkRect* rect, unsigned flags);
};
