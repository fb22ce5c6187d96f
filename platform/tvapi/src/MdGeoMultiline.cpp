// Multilines of the core: element lines offset from a straight base line,
// and their stored record.
#include "Model.h"

#include <tarven/MdGeoMultiline.h>
#include <tvhost/Host.h>

#include <gmk/GkArc.h>
#include <gmk/GkContour.h>
#include <gmk/Math.h>

#include <cmath>

namespace {

// The vector (dx, dy) need not have length 1: at a corner elementPoint passes a longer one.
GkCartPoint along(const GkCartPoint& p, double dx, double dy, double by) { return {p.x + dx * by, p.y + dy * by}; }

struct Direction {
  double x = 0, y = 0;
};

// Points that coincide give the zero direction, which avoids a division by zero.
Direction unit(const GkCartPoint& a, const GkCartPoint& b) {
  const double length = a.DistanceTo(b);
  return length > 0 ? Direction{(b.x - a.x) / length, (b.y - a.y) / length} : Direction{};
}

// The point at `radius` from vertex v on the element line, where the lines
// of the segments before (direction in) and after (out) meet; at an end, or
// where the base line turns back on itself, square to the one segment.
GkCartPoint elementPoint(const GkCartPoint& v, const Direction* in, const Direction* out, double radius) {
  // At least one of the two directions must be given. Rebuild ensures it by refusing fewer than
  // two points.
  const Direction& only = in ? *in : *out;
  // The offset goes to the left of the direction of travel: for direction (1, 0) and radius 5 the
  // point lies at (0, 5) from the vertex. A negative radius goes to the right.
  if (!in || !out)
    return along(v, -only.y, only.x, radius);
  // The sum of the two left normals, divided by 1 plus the cosine of the turn, reaches the corner
  // of the offset lines. With in (1, 0), out (0, 1), vertex (10, 0) and radius 2, the normal is
  // (-1, 1) and dot is 1, so the point is (8, 2).
  const double nx = -in->y - out->y, ny = in->x + out->x;
  const double dot = 1 + (in->x * out->x + in->y * out->y);
  // Opposite directions bring dot to 0: the offset lines are parallel and have no corner to divide
  // out.
  if (dot < 1e-9)
    return along(v, -in->y, in->x, radius);
  return along(v, nx / dot, ny / dot, radius);
}

}  // namespace

// The view is only tested for null; the new multiline keeps no link to it. The caller gives the
// object back through WgReleaseObject.
MdGeoMultiline* MdGeoMultiline::WgCreateobject(MdViewEditor* view) { return view ? new MdGeoMultiline : nullptr; }

void MdGeoMultiline::WgReleaseObject(MdGeoMultiline* multiline) { delete multiline; }

void MdGeoMultiline::Clear() {
  m_radii.clear();
  m_segments.clear();
  m_closed = false;
  m_tips[0] = Tip();
  m_tips[1] = Tip();
}

// The order of the calls is the order of the elements, and the tips later join the first to the
// last. The new radius shows only after Rebuild.
void MdGeoMultiline::AddRadius(double radius, WsStyleId style, bool visible) {
  m_radii.push_back({radius, style, visible});
}

// Takes the line over only when it returns true; after false the caller still owns it. The line
// must be a straight segment longer than the tolerance that starts where the last one ended, and
// the multiline must still be open.
bool MdGeoMultiline::AddBaseSegment(GkCurve* line, const StVertexOfMultilineInfo& info, WsStyleId style, bool,
                                    bool) {
  if (!line || line->Type() != pt_LineSegment || m_closed)
    return false;
  auto* segment = static_cast<GkLineSegment*>(line);
  if (segment->GetP1().DistanceTo(segment->GetP2()) <= Math::LengthEps)
    return false;
  if (!m_segments.empty() && m_segments.back().line->GetP2().DistanceTo(segment->GetP1()) > Math::LengthEps)
    return false;
  m_segments.push_back({std::unique_ptr<GkLineSegment>(segment), info, style});
  return true;
}

// A single segment cannot be closed, as its closing edge would run back over it. Opening again is
// always allowed.
bool MdGeoMultiline::SetClosed(bool closed, WsStyleId style, const StVertexOfMultilineInfo*) {
  if (closed && m_segments.size() < 2)
    return false;
  m_closed = closed;
  m_closingStyle = style;
  return true;
}

// An open base line of n segments gives n + 1 points. A closed one gives a list whose last point
// equals its first.
std::vector<GkCartPoint> MdGeoMultiline::vertices() const {
  std::vector<GkCartPoint> points;
  if (m_segments.empty())
    return points;
  points.push_back(m_segments.front().line->GetP1());
  for (const Segment& segment : m_segments)
    points.push_back(segment.line->GetP2());
  if (m_closed) {
    // When the drawn segments already return to the start, the last point is set to the first
    // exactly; otherwise the closing edge is added. Three sides of a square have 4 points and get
    // a fifth, while four sides already have 5 and stay so.
    if (points.back().DistanceTo(points.front()) <= Math::LengthEps)
      points.back() = points.front();
    else
      points.push_back(points.front());
  }
  return points;
}

// Makes one contour for each radius from the present segments. Call it after changes to the radii,
// segments or closing. On false there are no elements at all, since the old ones are dropped
// first.
bool MdGeoMultiline::Rebuild() {
  m_elements.clear();
  const std::vector<GkCartPoint> points = vertices();
  if (m_radii.empty() || points.size() < 2)
    return false;
  const std::size_t n = points.size();
  std::vector<Direction> directions;
  // n points have n - 1 directions. For a closed line the last of them belongs to the edge that
  // returns to the first point.
  for (std::size_t i = 0; i + 1 < n; ++i)
    directions.push_back(unit(points[i], points[i + 1]));
  for (const Radius& radius : m_radii) {
    std::vector<GkCartPoint> offset;
    for (std::size_t i = 0; i < n; ++i) {
      // On a closed line the first and last points are the same vertex. Both take the last
      // direction as in and the first as out, so their offsets agree and the contour meets itself.
      const Direction* in = i > 0 ? &directions[i - 1] : (m_closed ? &directions.back() : nullptr);
      const Direction* out = i + 1 < n ? &directions[i] : (m_closed ? &directions.front() : nullptr);
      offset.push_back(elementPoint(points[i], in, out, radius.radius));
    }
    auto contour = std::make_unique<GkContour>();
    // Offset points that fall together make no segment, so an element can have fewer segments than
    // the base line.
    for (std::size_t i = 0; i + 1 < n; ++i)
      if (offset[i].DistanceTo(offset[i + 1]) > Math::LengthEps)
        contour->AddSegment(new GkLineSegment(offset[i], offset[i + 1]));
    contour->SetClosed(m_closed);
    m_elements.push_back(std::make_unique<MdGeoContour>(contour.release(), radius.style));
  }
  return true;
}

// The copy belongs to the caller; null when there is no such element or it has no curve.
GkCurve* MdGeoMultiline::DuplicateElementCurve(std::size_t i) const {
  const MdGeoContour* element = GetElementContour(i);
  return element && element->GetCurve() ? element->GetCurve()->Duplicate() : nullptr;
}

// Appends to `curves` without clearing it, first the segments of each element and then the tips.
// The new curves are for the caller to delete. False only when there are no elements, as before
// Rebuild.
bool MdGeoMultiline::Decompose(std::vector<TaCurve*>& curves) const {
  if (m_elements.empty())
    return false;
  for (const auto& element : m_elements) {
    const GkContour* contour = element->GetContour();
    for (std::size_t s = 0; contour && s < contour->GetSegmentsCount(); ++s)
      curves.push_back(new TaCurve(contour->GetSegment(s)->Duplicate(), element->GetStyle(), ot_lineSeg));
  }
  // Tips close the open ends between the outermost elements, so a closed line or a single element
  // has none.
  if (m_closed || m_elements.size() < 2)
    return true;
  const GkContour* first = m_elements.front()->GetContour();
  const GkContour* last = m_elements.back()->GetContour();
  if (!first || !last || first->GetSegmentsCount() == 0 || last->GetSegmentsCount() == 0)
    return true;
  for (int end = 0; end < 2; ++end) {
    // The contour's parameter grows by 1 per segment: with 3 segments the start is at 0 and the
    // end at 3.
    const double t = end == 0 ? 0 : double(first->GetSegmentsCount());
    const double u = end == 0 ? 0 : double(last->GetSegmentsCount());
    const GkCartPoint a = first->PointOn(t), b = last->PointOn(u);
    // Ends that meet leave no gap for a tip to cover.
    if (a.DistanceTo(b) <= Math::LengthEps)
      continue;
    if (m_tips[end].type == mtt_LinearTip) {
      curves.push_back(new TaCurve(new GkLineSegment(a, b), m_tips[end].style, ot_lineSeg));
    } else if (m_tips[end].type == mtt_ArcTip) {
      // A half circle over the ends, bulging away from the base line.
      auto arc = std::make_unique<GkArc>();
      // With the first radius the larger, the start end compares true with true and takes -PI / 2,
      // while the far end takes +PI / 2. With the radii the other way round both signs swap.
      const double sweep = (end == 0) == (m_radii.front().radius > m_radii.back().radius) ? -Math::PI / 2 : Math::PI / 2;
      // An arc that cannot be set up is left out and freed by its unique_ptr.
      if (arc->Init(sweep, a, b))
        curves.push_back(new TaCurve(arc.release(), m_tips[end].style, ot_arc));
    }
  }
  return true;
}

// Joins the boxes of the elements. The base segments stand in only while there are no elements,
// and with neither the rectangle stays empty.
void MdGeoMultiline::GetGabarit(GkRect& rect) const {
  rect.SetEmpty();
  for (const auto& element : m_elements) {
    GkRect part;
    element->GetGabarit(part);
    rect.Include(part);
  }
  if (m_elements.empty())
    for (const Segment& segment : m_segments) {
      GkRect part;
      segment.line->GetGabarit(part);
      rect.Include(part);
    }
}

namespace tvhost::model {
namespace {

// Declared ahead because the constructor below names the type, while the type's definition needs
// the finished class.
extern const RecordType kMultilineRecordType;
class MultilineRecord final : public DrawingRecord<tvapi::IDrawingObject> {
 public:
  explicit MultilineRecord(Store& store) : DrawingRecord(kMultilineRecordType, store) {}
  TVHOST_RECORD_FACES(MultilineRecord, tvapi::IDrawingObject, tvapi::ITarvenAPIObject)
};
const RecordType kMultilineRecordType(
    "Multiline",
    {{"layer", Kind::Ref, "Layer"},
     {"param", Kind::Int},
     {"group", Kind::Ref, "Group"},
     {"radii", Kind::Reals},
     {"radiusStyles", Kind::Reals},
     {"points", Kind::Reals},
     {"closed", Kind::Int},
     {"segments", Kind::Int},
     {"elements", Kind::Int},
     {"begTip", Kind::Int},
     {"endTip", Kind::Int},
     {"begTipParam", Kind::Real},
     {"endTipParam", Kind::Real},
     {"begTipStyle", Kind::Int},
     {"endTipStyle", Kind::Int},
     {"showsJoints", Kind::Int}},
    [](Store& store) -> Record* { return makeRecord<MultilineRecord>(store); });

}  // namespace

// Record types are compared by address, so only records made with this very type object are
// accepted; others give null.
std::unique_ptr<MdGeoMultiline> multilineOf(const Record& record) {
  if (&record.type() != &kMultilineRecordType)
    return nullptr;
  auto multiline = std::make_unique<MdGeoMultiline>();
  const std::vector<double> radii = record.reals("radii"), styles = record.reals("radiusStyles");
  // A radius without a stored style gets style 1: with three radii and two styles, the third takes
  // 1.
  for (std::size_t i = 0; i < radii.size(); ++i)
    multiline->AddRadius(radii[i], WsStyleId(uint16_t(i < styles.size() ? styles[i] : 1)), true);
  const std::vector<double> points = record.reals("points");
  const StVertexOfMultilineInfo info(false, mvt_ShearType, 0, record.integer("showsJoints") ? mit_VerticesTip : mit_UndefTip,
                                     true);
  // Consecutive segments share a point, hence the step of 2. Six numbers give segments at i = 0
  // and i = 2; at 4 the bound fails. Writing the bound as i + 3 also keeps an empty list from
  // wrapping below zero.
  for (std::size_t i = 0; i + 3 < points.size(); i += 2) {
    auto* segment = new GkLineSegment({points[i], points[i + 1]}, {points[i + 2], points[i + 3]});
    // A refused segment was not taken over, so it is deleted here.
    if (!multiline->AddBaseSegment(segment, info, WsStyleId(), false, true))
      delete segment;
  }
  // Closed only after all the segments are in: AddBaseSegment refuses more once closed, and
  // SetClosed needs two of them.
  if (record.integer("closed"))
    multiline->SetClosed(true, WsStyleId(), nullptr);
  multiline->SetBegEndTipType(EnMLTipType(record.integer("begTip")), true, record.real("begTipParam"));
  multiline->SetBegEndTipType(EnMLTipType(record.integer("endTip")), false, record.real("endTipParam"));
  multiline->SetBegTipStyle(WsStyleId(uint16_t(record.integer("begTipStyle", 1))));
  multiline->SetEndTipStyle(WsStyleId(uint16_t(record.integer("endTipStyle", 1))));
  multiline->Rebuild();
  return multiline;
}

// Writes the record that multilineOf reads back, so a key changed in one must change in the other.
// Without a store or a current layer nothing is made and the answer is null.
Record* addMultiline(Record& view, const MdGeoMultiline& multiline) {
  Record* layer = view.store() ? currentLayer(view) : nullptr;
  if (!layer)
    return nullptr;
  auto* made = makeRecord<MultilineRecord>(*view.store());
  std::vector<double> radii, styles, points;
  for (std::size_t i = 0; i < multiline.GetRadiusCount(); ++i) {
    radii.push_back(multiline.GetRadius(i));
    styles.push_back(multiline.GetRadiusStyle(i).value);
  }
  bool joints = false;
  for (std::size_t i = 0; i < multiline.GetBaseSegmentCount(); ++i) {
    const GkLineSegment* segment = multiline.GetBaseSegment(i);
    // Only the first segment adds its start, as each later one starts where the last ended. Two
    // segments store 3 points, 6 numbers. The closing edge is not among them; the "closed" flag
    // brings it back.
    if (i == 0)
      points.insert(points.end(), {segment->GetP1().x, segment->GetP1().y});
    points.insert(points.end(), {segment->GetP2().x, segment->GetP2().y});
    // One flag serves the whole multiline: a single vertex with this tip sets it, and on reading
    // every vertex gets it.
    joints = joints || multiline.GetVertexInfo(i).m_innerTip == mit_VerticesTip;
  }
  made->setReals("radii", radii);
  made->setReals("radiusStyles", styles);
  made->setReals("points", points);
  made->setInt("closed", multiline.IsClosed() ? 1 : 0);
  made->setInt("segments", int64_t(multiline.GetBaseSegmentCount()));
  made->setInt("elements", int64_t(multiline.GetElementContourCount()));
  made->setInt("begTip", multiline.GetTipType(true));
  made->setInt("endTip", multiline.GetTipType(false));
  made->setReal("begTipParam", multiline.GetTipParam(true));
  made->setReal("endTipParam", multiline.GetTipParam(false));
  made->setInt("begTipStyle", multiline.GetTipStyle(true).value);
  made->setInt("endTipStyle", multiline.GetTipStyle(false).value);
  made->setInt("showsJoints", joints ? 1 : 0);
  made->setRef("layer", layer);
  made->markUpdated();
  joinOpenGroup(*made);
  return made;
}

}  // namespace tvhost::model
