// A dimension broken down into what the core draws of it: its extension
// lines, dimension line or arc and terminators as thin segments, arcs and
// circles, and each of its texts as a drawing text of its runs, all on the
// dimension's layer.
#include "DimensionLayout.h"
#include "Model.h"

#include <tvapi/Objects.h>
#include <tvapi/Texts.h>

#include <gmk/GkArc.h>
#include <gmk/GkLine.h>

namespace tvhost::model {
namespace {

// Tarven's thin line: what dimensions are drawn with.
constexpr int kThinStyle = 2;
// Radians in one degree: the layout's angles are in radians, so dividing by this gives degrees,
// pi/2 becoming 90.
constexpr double kDegrees = 3.14159265358979323846 / 180;

void addText(Record& view, const dimension::Piece& piece, int style) {
  tvapi::IDrawingTextPtr text = textsOf(view)->Add();
  if (!text)
    return;
  text->SetX(piece.origin.x);
  text->SetY(piece.origin.y);
  text->SetAngle(piece.angle / kDegrees);
  text->SetHeight(piece.height());
  // The piece's origin is where its base line starts, so the text has to run rightwards from that
  // point.
  text->SetAllocation(tvapi::tvAlLeft);
  tvapi::ITextPtr lines{text};
  lines->SetTextStyle(style);
  tvapi::ITextLinePtr line = lines->AddLine(tvapi::tvTLNormalText);
  line->SetTextStyle(style);
  for (const dimension::Run& run : piece.runs) {
    tvapi::ITextItemPtr item = line->AddItem();
    if (!item)
      continue;
    item->SetType(tvapi::tvTItString);
    item->SetChars(run.chars);
    tvapi::ITextFontPtr font{item};
    font->SetName(run.font);
    font->SetHeight(run.height);
    font->SetWidthFactor(run.widthFactor);
    font->SetColor(run.color);
    font->SetBold(run.bold);
    font->SetItalic(run.italic);
    font->SetUnderline(run.underline);
    item->Update();
  }
  text->Update();
}

}  // namespace

// Draws the layout's pieces into the view first, then finds them again by reference number to set
// style and layer. A layout without a dimension line, as when a coordinate is not finite, draws
// nothing.
void drawDimension(Record& view, Record& dimension, double sag) {
  const dimension::Layout layout = dimension::layoutOf(dimension, dimension::storeSource(dimension));
  if (!layout.valid)
    return;
  // Taken before the first piece is drawn: records with a higher reference are the ones this call
  // made.
  const int mark = lastReference();
  // Segments whose ends coincide are skipped; a zero-length line has no direction.
  for (const dimension::Segment& s : layout.segments)
    if (s.a.DistanceTo(s.b) > 1e-9)
      drawCurve(view, GkLineSegment(s.a, s.b), sag);
  for (const dimension::ArcPiece& a : layout.arcs) {
    GkArc arc;
    // The layout gives an arc by its end angles, while Init wants points: radius 10 at angle 0
    // starts 10 to the right of the centre.
    const GkCartPoint from = a.centre + GkVector(std::cos(a.from), std::sin(a.from)) * a.radius;
    const GkCartPoint to = a.centre + GkVector(std::cos(a.to), std::sin(a.to)) * a.radius;
    if (arc.Init(a.centre, a.radius, from, to, a.clockwise))
      drawCurve(view, arc, sag);
  }
  for (const dimension::Terminator& t : layout.terminators) {
    // The tip, direction and length are already final here, scale included; symbolOf only turns
    // them into lines and circles.
    const dimension::Symbol symbol = dimension::symbolOf(dimension::Shape(t.shape), t.tip, t.direction, t.length);
    for (const dimension::Segment& s : symbol.segments)
      drawCurve(view, GkLineSegment(s.a, s.b), sag);
    for (const auto& [centre, radius] : symbol.circles)
      drawCurve(view, GkArc(centre, radius), sag);
  }
  const int style = int(dimension.integer("textStyle"));
  for (const dimension::Piece& piece : layout.texts)
    addText(view, piece, style);
  // The pieces lie on the dimension's layer, its lines thin.
  const int layer = layerNumber(dimension.ref("layer"));
  Store* store = view.store();
  if (!store)
    return;
  std::vector<Record*> made;
  // Walks back from the newest record and stops at the first not above the mark, which relies on
  // records standing in ascending order of reference. The pieces are gathered before any is
  // changed.
  for (auto it = store->records().rbegin(); it != store->records().rend() && (*it)->reference() > mark; ++it)
    made.push_back(it->get());
  for (Record* piece : made) {
    // Query comes back empty for a piece of another kind, so a text passes both style checks and
    // takes only the layer.
    if (tvapi::ILineSegmentPtr segment = tvapi::ILineSegmentPtr::Query(piece->face()))
      segment->SetStyle(kThinStyle);
    if (tvapi::IArcPtr arc = tvapi::IArcPtr::Query(piece->face()))
      arc->SetStyle(kThinStyle);
    // A negative layer number leaves the piece on the layer it was drawn on.
    if (tvapi::IDrawingObjectPtr drawn = tvapi::IDrawingObjectPtr::Query(piece->face()); drawn && layer >= 0)
      drawn->SetLayerNumber(layer);
  }
}

}  // namespace tvhost::model
