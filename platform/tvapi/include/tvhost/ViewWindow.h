// The host's side of a 2D document's view window: its drawing object, the
// sheet editor with its shown views and objects, and the view editor whose
// paint manager makes it the active window. Plug-ins never include it.
#pragma once

#include <tarven/Draw2D.h>
#include <tarven/MdViewVisualEditor.h>
#include <tvapi/Documents.h>

namespace tvhost {

class ViewWindow {
 public:
  ViewWindow();
  ViewWindow(const ViewWindow&) = delete;
  ViewWindow& operator=(const ViewWindow&) = delete;

  GrDraw draw;
  GrSheetVisualEditor sheet;
  ApGraphWindow window;
  // The document's current view editor while the window is open.
  MdViewVisualEditor current;
};

// The document's view window, opened on first call; it lives until the
// document closes or Reset.
ViewWindow& OpenViewWindow(const tvapi::ITarvenDocumentPtr& document);
// Null when the document has none open.
ViewWindow* FindViewWindow(int documentReference);
// The document is read-only from now on, or writable again.
void SetDocumentReadOnly(const tvapi::ITarvenDocumentPtr& document, bool readOnly);
// The snap cursor's size in pixels (14 at start).
void SetSnapCursorSize(double size);

}  // namespace tvhost
