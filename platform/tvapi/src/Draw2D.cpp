// Drawing into a view window: the drawing object records what it is asked to
// draw and maps points through the matrices the host scripted.
#include <tarven/Draw2D.h>
#include <tvhost/Drawing.h>
#include <tvhost/Host.h>

#include <deque>

namespace tvhost {
namespace {

// Holds its own copy of the parameters, so the font does not depend on the caller's object.
struct FontObject final : IFont {
  explicit FontObject(const FontParams& p) : params(p) {}
  const FontParams& GetParams() const override { return params; }
  FontParams params;
};

class DefaultFontCache final : public IFontCache {
 public:
  // Nothing is looked up: two calls with equal parameters give two fonts, two requests and two log
  // lines, so a pointer tells which call made it.
  const IFont* GetFont(const FontParams& params, int kind, int quality) override {
    requests_.push_back({params, kind, quality});
    LogEvent("font-cache name=" + Quote(params.name) + " height=" + Real(params.height) +
             " scale=" + Real(params.scale) + " bold=" + (params.bold ? "1" : "0") +
             " italic=" + (params.italic ? "1" : "0") + " kind=" + std::to_string(kind) +
             " quality=" + std::to_string(quality));
    fonts_.emplace_back(params);
    return &fonts_.back();
  }
  const std::vector<FontRequest>& requests() const { return requests_; }

 private:
  // Fonts handed out stay where they are while more are made.
  std::deque<FontObject> fonts_;
  std::vector<FontRequest> requests_;
};

DefaultFontCache& fontCache() {
  static DefaultFontCache cache;
  return cache;
}

}  // namespace

// Refers to the live list, which later GetFont calls extend; iterators into it may not survive
// them.
const std::vector<FontRequest>& FontRequests() { return fontCache().requests(); }

}  // namespace tvhost

IFontCache* GetDefIFontCache() { return &tvhost::fontCache(); }

namespace tdrawtool {

// The point is worked on in a local copy, so wx and wy may be the same variables as the caller's x
// and y.
void DrawData::DPtoPP(double x, double y, double& wx, double& wy) const {
  GkCartPoint p(x, y);
  m_state.pixelToSheet.Transform(p);
  wx = p.x;
  wy = p.y;
}

double DrawData::GetScale() const { return m_state.scale; }

void DrawData::TransformRegion(GkRegion& region) const { region.Transform(m_state.sheetToDrawing); }

}  // namespace tdrawtool

// m_data is built from *m_state, so m_state has to be declared first in the class: members are
// initialised in declaration order.
GrDraw::GrDraw() : m_state(new tvhost::DrawState), m_data(*m_state) {}
GrDraw::~GrDraw() = default;

void GrDraw::APtoLP(double x, double y, double, double& wx, double& wy) const {
  GkCartPoint p(x, y);
  m_state->sheetToLogical.Transform(p);
  wx = p.x;
  wy = p.y;
}

namespace {

// Callers fill in the remaining fields through the returned reference at once, since the next
// record appends to ops and may move the entries.
tvhost::DrawOp& record(tvhost::DrawState& state, tvhost::DrawOp::Kind kind, double x = 0, double y = 0) {
  state.ops.emplace_back();
  tvhost::DrawOp& op = state.ops.back();
  op.kind = kind;
  op.x = x;
  op.y = y;
  return op;
}

}  // namespace

void GrDraw::WantSystemPen(COLORREF color, int width, int style) {
  tvhost::DrawOp& op = record(*m_state, tvhost::DrawOp::Pen);
  op.color = color;
  op.width = width;
  op.style = style;
}

// Null text is recorded as an empty string. The font is kept by address, so it has to outlive the
// recorded operation; fonts from DefaultFontCache do, as that cache drops none.
void GrDraw::GuiTextOut(int x, int y, const wchar_t* text, COLORREF color, const IFont& font, int flags) {
  tvhost::DrawOp& op = record(*m_state, tvhost::DrawOp::Text, x, y);
  op.text = text ? text : L"";
  op.color = color;
  op.font = &font;
  op.flags = flags;
}

void GrDraw::GoUp(double x, double y) { record(*m_state, tvhost::DrawOp::MoveTo, x, y); }

void GrDraw::GoDn(double x, double y) { record(*m_state, tvhost::DrawOp::LineTo, x, y); }

// An empty polygon still leaves an operation, one without points.
void GrDraw::DrawPolygon(const GkPolygon& polygon) {
  tvhost::DrawOp& op = record(*m_state, tvhost::DrawOp::Polygon);
  for (std::size_t i = 0; i < polygon.Points().Count(); ++i)
    op.points.push_back(polygon.Points()[i]);
}

GrSheetView* GrSheetEditor::GetViewByNumber(int number) {
  const auto it = m_views.find(number);
  return it == m_views.end() ? nullptr : it->second.get();
}

// Indexing makes an empty slot for a new number, and that null pointer tells a new view from a
// known one. Adding number 3 twice returns the same view with the second placement, so pointers
// from GetViewByNumber stay good.
GrSheetView& GrSheetEditor::AddView(int number, const GkMatrix& placement) {
  auto& view = m_views[number];
  if (view)
    view->SetPlacementMatrix(placement);
  else
    view = std::make_unique<GrSheetView>(number, placement);
  return *view;
}

GrEditor* ApGraphWindow::GetEditor(bool) const { return m_editor; }
