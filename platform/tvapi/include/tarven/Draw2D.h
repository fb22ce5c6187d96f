// Tarven's drawing into a 2D document's view window: the window, its editor
// (the sheet editor with its numbered views), the drawing object with its
// draw data, pens, texts and fonts, and the system variables that set the
// drawing accuracy.
#pragma once

#include <gmk/GkMatrix.h>
#include <gmk/GkRegion.h>
#include <tarven/ItChildClient.h>
#include <tarven/NativeWindow.h>
#include <tarven/SysVars.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A colour word: red in the low byte, then green, then blue.
using COLORREF = uint32_t;
constexpr COLORREF RGB(int red, int green, int blue) {
  return COLORREF(red & 0xFF) | (COLORREF(green & 0xFF) << 8) | (COLORREF(blue & 0xFF) << 16);
}

// What a font is asked for.
struct FontParams {
  std::wstring name;
  double height = 0;
  double widthFactor = 1;
  double angle = 0;
  double scale = 1;
  bool italic = false;
  bool bold = false;
};

class IFont {
 public:
  virtual ~IFont() = default;
  virtual const FontParams& GetParams() const = 0;
};

// The host's fonts; a font given lives as long as the process.
class IFontCache {
 public:
  virtual ~IFontCache() = default;
  virtual const IFont* GetFont(const FontParams& params, int kind, int quality) = 0;
};

IFontCache* GetDefIFontCache();

namespace tvhost {
struct DrawState;
}

namespace tdrawtool {

// The mapping state of a drawing object.
class DrawData {
 public:
  explicit DrawData(tvhost::DrawState& state) : m_state(state) {}
  // The window pixel point as a sheet point.
  void DPtoPP(double x, double y, double& wx, double& wy) const;
  // Window pixels per sheet unit.
  double GetScale() const;
  // Brings a region of sheet coordinates into drawing space.
  void TransformRegion(GkRegion& region) const;

 private:
  tvhost::DrawState& m_state;
};

}  // namespace tdrawtool

// The drawing object of a view window.
class GrDraw {
 public:
  GrDraw();
  ~GrDraw();
  GrDraw(const GrDraw&) = delete;
  GrDraw& operator=(const GrDraw&) = delete;

  tdrawtool::DrawData& GetDrawData() { return m_data; }
  // A sheet point in logical drawing coordinates.
  void APtoLP(double x, double y, double z, double& wx, double& wy) const;
  void WantSystemPen(COLORREF color, int width, int style);
  void GuiTextOut(int x, int y, const wchar_t* text, COLORREF color, const IFont& font, int flags);
  // Move to, and line to, a logical point.
  void GoUp(double x, double y);
  void GoDn(double x, double y);
  // A filled polygon of drawing space in the pen.
  void DrawPolygon(const GkPolygon& polygon);

  tvhost::DrawState& State() { return *m_state; }

 private:
  std::unique_ptr<tvhost::DrawState> m_state;
  tdrawtool::DrawData m_data;
};

// A view of a sheet: its number and the matrix from its coordinates to the sheet's.
class GrSheetView {
 public:
  GrSheetView(int number, const GkMatrix& placement) : m_number(number), m_placement(placement) {}
  int GetNumber() const { return m_number; }
  const GkMatrix& GetPlacementMatrix() const { return m_placement; }
  void SetPlacementMatrix(const GkMatrix& placement) { m_placement = placement; }

 private:
  int m_number;
  GkMatrix m_placement;
};

// The editor of a view window.
class GrEditor {
 public:
  virtual ~GrEditor() = default;
};

class GrSheetEditor : public GrEditor {
 public:
  // Null for a number the sheet has no view of.
  GrSheetView* GetViewByNumber(int number);
  // The view of that number, made or moved to the placement.
  GrSheetView& AddView(int number, const GkMatrix& placement);
  void RemoveView(int number) { m_views.erase(number); }

 private:
  std::map<int, std::unique_ptr<GrSheetView>> m_views;
};

class MdViewVisualEditor;
class MdFindObjData;
class MdFoundObject;

// The editor of a sheet shown in a window: its views as shown, and the
// document objects a search finds on it.
class GrSheetVisualEditor : public GrSheetEditor {
 public:
  GrSheetVisualEditor();
  ~GrSheetVisualEditor() override;
  // The shown view by index, in the order added; null beyond the last.
  MdViewVisualEditor* GetVisEditorByIndex(int index);
  // The nearest object within the record's radius of the point; it names
  // its view in the record. Logged "find-nearest x=.. y=.. radius=.. options=0x..".
  bool FindDocNearestObj(const GkCartPoint& point, MdFoundObject& found, const MdFindObjData& options);

  // The host's side: a view shown (also placed as GetViewByNumber finds
  // it) and an object of a view at a sheet point.
  MdViewVisualEditor& AddVisualView(int number, const GkMatrix& placement, const GkRect& extents);
  void AddObject(int viewNumber, const GkCartPoint& point);

 private:
  std::vector<std::unique_ptr<MdViewVisualEditor>> m_visual;
  std::vector<std::pair<int, GkCartPoint>> m_objects;
};

class ApGraphWindow : public ItChildClient, public NativeWindow {
 public:
  // Neither is owned; either may be null.
  ApGraphWindow(GrDraw* draw, GrEditor* editor) : m_draw(draw), m_editor(editor) {}
  GrEditor* GetEditor(bool create) const;
  GrDraw* GetGrDraw() const { return m_draw; }
  GrDraw* GetTool() const override { return m_draw; }
  void SetEditor(GrEditor* editor) { m_editor = editor; }

 private:
  GrDraw* m_draw;
  GrEditor* m_editor;
};

