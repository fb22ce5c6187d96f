// The view window of a 2D document: what the core's 2D editor, the sheet's
// shown views and the window's painting answer.
#include "Application.h"
#include "Extras.h"
#include "HostState.h"

#include <tarven/LtDocEditor2D.h>
#include <tarven/MdFindObjData.h>
#include <tarven/MdFoundObject.h>
#include <tarven/SnapCursor.h>
#include <tvhost/Host.h>
#include <tvhost/ViewWindow.h>

#include <cstdio>
#include <map>
#include <memory>

namespace tvhost::model {
namespace {

constexpr double kDefaultSnapCursorSize = 14;
constexpr double kInverseAccuracy = 1e-16;

struct WindowState {
  std::map<int, std::unique_ptr<ViewWindow>> windows;
  // Windows of a reset host: a plug-in may still hold their pointers.
  std::vector<std::unique_ptr<ViewWindow>> retired;
  double snapCursorSize = kDefaultSnapCursorSize;
};

void resetWindows();

WindowState& windows() {
  static WindowState* made = [] {
    state::addResetHook(&resetWindows);
    return new WindowState;
  }();
  return *made;
}

void resetWindows() {
  for (auto& w : windows().windows)
    windows().retired.push_back(std::move(w.second));
  windows().windows.clear();
  windows().snapCursorSize = kDefaultSnapCursorSize;
}

DocumentObject* windowDocumentOf(const tvapi::ITarvenDocumentPtr& document) {
  return dynamic_cast<DocumentObject*>(document.get());
}

std::string hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", value);
  return text;
}

}  // namespace
}  // namespace tvhost::model

using namespace tvhost;
using namespace tvhost::model;

LtDocEditor2D::LtDocEditor2D(std::unique_ptr<GrDocumentEditor> editor)
    : GrDocumentEditor(editor->GetReference()), m_editor(std::move(editor)), m_storages(GetReference()) {}

MdViewEditor* CECore::CurrentViewEditor(LtDocEditor2D* editor, bool create) {
  if (editor)
    if (ViewWindow* window = FindViewWindow(editor->GetReference()))
      return &window->current;
  return CurrentViewEditor(static_cast<GrDocumentEditor*>(editor), create);
}

GkMatrix MdViewVisualEditor::GetSheetToViewMatrix() const {
  GkMatrix inverse;
  if (!m_placement.Div(inverse, kInverseAccuracy))
    inverse.SetIdentity();
  return inverse;
}

GrSheetVisualEditor::GrSheetVisualEditor() = default;
GrSheetVisualEditor::~GrSheetVisualEditor() = default;

MdViewVisualEditor* GrSheetVisualEditor::GetVisEditorByIndex(int index) {
  return index >= 0 && std::size_t(index) < m_visual.size() ? m_visual[std::size_t(index)].get() : nullptr;
}

bool GrSheetVisualEditor::FindDocNearestObj(const GkCartPoint& point, MdFoundObject& found,
                                            const MdFindObjData& options) {
  LogEvent("find-nearest x=" + Real(point.x) + " y=" + Real(point.y) + " radius=" + Real(found.radius) +
           " options=" + hex(options.options));
  const std::pair<int, GkCartPoint>* best = nullptr;
  double bestDistance = found.radius;
  for (const auto& object : m_objects) {
    const double d = object.second.DistanceTo(point);
    if (d <= bestDistance && GetViewByNumber(object.first)) {
      bestDistance = d;
      best = &object;
    }
  }
  if (!best)
    return false;
  found.view = GetViewByNumber(best->first);
  found.point = best->second;
  return true;
}

MdViewVisualEditor& GrSheetVisualEditor::AddVisualView(int number, const GkMatrix& placement, const GkRect& extents) {
  AddView(number, placement);
  m_visual.push_back(std::make_unique<MdViewVisualEditor>(number, placement, extents));
  return *m_visual.back();
}

void GrSheetVisualEditor::AddObject(int viewNumber, const GkCartPoint& point) { m_objects.emplace_back(viewNumber, point); }

void NativeWindow::RedrawWindow(const GkRect* rect, unsigned flags) {
  LogEvent("redraw-window flags=" + hex(flags) + (rect ? " rect=part" : " rect=all"));
}

double GetSnapCursorSize() { return windows().snapCursorSize; }

namespace tvhost {

ViewWindow::ViewWindow() : window(&draw, &sheet), current(0, GkMatrix(), GkRect()) {
  current.GetPaintManager()->SetActiveView(&window);
}

ViewWindow& OpenViewWindow(const tvapi::ITarvenDocumentPtr& document) {
  DocumentObject* object = model::windowDocumentOf(document);
  auto& window = windows().windows[object ? object->reference() : 0];
  if (!window)
    window = std::make_unique<ViewWindow>();
  return *window;
}

ViewWindow* FindViewWindow(int documentReference) {
  const auto it = windows().windows.find(documentReference);
  return it == windows().windows.end() ? nullptr : it->second.get();
}

void SetDocumentReadOnly(const tvapi::ITarvenDocumentPtr& document, bool readOnly) {
  if (DocumentObject* object = model::windowDocumentOf(document))
    object->setFile(object->GetFileName(), readOnly);
}

void SetSnapCursorSize(double size) { windows().snapCursorSize = size; }

}  // namespace tvhost
