// A window of the system: what Tarven asks of it to repaint.
#pragma once

#include <tvapi/Library.h>

struct GkRect;

// What a window of the system does of its own.
class INativeWindow {
 public:
  virtual ~INativeWindow() = default;
  // Brings the window to the front and gives it the input (true), or
  // lets it go.
  virtual void Activate(bool active) = 0;
};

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
  // The wrapper of a window of the host by its handle (the active
  // document's frame, GuiApp().GetActiveWindow()); null for a handle that
  // names none.
  static NativeWindow* FromHandle(tvapi::WindowHandle handle);
  // The window's own implementation, null when it has none.
  virtual INativeWindow* GetNativeWindow() { return nullptr; }
};
