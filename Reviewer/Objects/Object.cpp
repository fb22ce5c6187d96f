/*
 * Implements what marks have in common: leader line, hot points, drawing, selection, comments and
 * saving. A mark owns one geometry part; Build first lets that part derive the leader from the
 * outline and the leader end, then makes the hot points anew. Setters and loading change the
 * parameters only, so Build has to follow, either directly or through Draw when InitDraw asks for
 * it. A drag moves the current hot point, takes the new parameter from it, rebuilds, and picks the
 * handle again by its hash.
 */
#include "Objects/Object.h"

#include "CommonFunctions.h"

#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <boost/serialization/nvp.hpp>

#include <gmk/GkIntersect.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace reviewer {

namespace {

const COLORREF kSelectedColor = RGB(0, 255, 0);
const COLORREF kAnsweredColor = RGB(51, 102, 0);
const COLORREF kOpenColor = RGB(255, 0, 0);
const COLORREF kLeaderColor = RGB(0, 0, 0);
constexpr uint8_t kOutlineWidth = 3;

// Crossings nearer than this count as one when the leader is placed.
constexpr double kLeaderCrossingFactor = 0.05;

// The label font: asked for once, at the scale of the first label drawn.
const IFont* labelFont(I_DrawTool& tool) {
  static const IFont* font = nullptr;
  if (!font) {
    IFontCache* cache = GetDefIFontCache();
    if (!cache)
      return nullptr;
    FontParams params;
    params.name = L"Arial";
    params.height = 5.0;
    params.widthFactor = 1.0;
    params.angle = 0.0;
    params.scale = tool.GetScale();
    params.italic = false;
    params.bold = true;
    font = cache->GetFont(params, 0, 3);
  }
  return font;
}

template <class T>
std::unique_ptr<T> copyOf(const std::unique_ptr<T>& p) {
  return p ? std::make_unique<T>(*p) : nullptr;
}

std::unique_ptr<GkContour> copyContour(const std::unique_ptr<GkContour>& c) {
  return c ? std::unique_ptr<GkContour>(c->DuplicateContour()) : nullptr;
}

}  // namespace

// --- geometry part

IndividualClass::IndividualClass(const IndividualClass& other)
    : m_place(other.m_place),
      m_endLine(copyOf(other.m_endLine)),
      m_curves(copyContour(other.m_curves)),
      m_line(copyOf(other.m_line)),
      m_textPoint(copyOf(other.m_textPoint)) {}

IndividualClass::~IndividualClass() = default;

void IndividualClass::Assign(const IndividualClass& other) {
  // Clear would otherwise destroy the very points to be copied.
  if (this == &other)
    return;
  Clear();
  m_place = other.m_place;
  m_endLine = copyOf(other.m_endLine);
  m_curves = copyContour(other.m_curves);
  m_line = copyOf(other.m_line);
  m_textPoint = copyOf(other.m_textPoint);
}

void IndividualClass::Save(boost::property_tree::ptree& tree) const {
  tree.put("Parameters.Place.X", m_place.GetOrigin().x);
  tree.put("Parameters.Place.Y", m_place.GetOrigin().y);
  // The flag and the coordinates share a node: TextLine holds the flag as its value and X and Y as
  // its children.
  tree.put("Parameters.TextLine", bool(m_endLine));
  if (m_endLine) {
    tree.put("Parameters.TextLine.X", m_endLine->x);
    tree.put("Parameters.TextLine.Y", m_endLine->y);
  }
}

void IndividualClass::Read(const boost::property_tree::ptree& tree) {
  GkCartPoint origin = m_place.GetOrigin();
  // A missing coordinate keeps its present value, while a missing TextLine flag below removes the
  // leader end.
  origin.x = tree.get("Parameters.Place.X", origin.x);
  origin.y = tree.get("Parameters.Place.Y", origin.y);
  m_place.SetOrigin(origin);
  if (!tree.get("Parameters.TextLine", false)) {
    m_endLine.reset();
    return;
  }
  const auto x = tree.get_optional<double>("Parameters.TextLine.X");
  const auto y = tree.get_optional<double>("Parameters.TextLine.Y");
  // With the flag set but a coordinate lacking, the former leader end stays.
  if (x && y)
    m_endLine = std::make_unique<GkCartPoint>(*x, *y);
}

void IndividualClass::SaveObjectData(OutArchive& archive) const {
  // make_nvp binds to a reference, so these values need named variables. ReadObjectData must take
  // them in this same order.
  const double ox = m_place.GetOrigin().x, oy = m_place.GetOrigin().y;
  const bool endLine = bool(m_endLine);
  archive << boost::serialization::make_nvp("ox", ox) << boost::serialization::make_nvp("oy", oy)
          << boost::serialization::make_nvp("endLine", endLine);
  if (m_endLine)
    archive << boost::serialization::make_nvp("ex", m_endLine->x) << boost::serialization::make_nvp("ey", m_endLine->y);
}

void IndividualClass::ReadObjectData(InArchive& archive) {
  double ox = 0, oy = 0;
  bool endLine = false;
  archive >> boost::serialization::make_nvp("ox", ox) >> boost::serialization::make_nvp("oy", oy) >>
      boost::serialization::make_nvp("endLine", endLine);
  m_place.SetOrigin(GkCartPoint(ox, oy));
  if (!endLine) {
    m_endLine.reset();
    return;
  }
  if (!m_endLine)
    m_endLine = std::make_unique<GkCartPoint>(0, 0);
  archive >> boost::serialization::make_nvp("ex", m_endLine->x) >> boost::serialization::make_nvp("ey", m_endLine->y);
}

void IndividualClass::Clear() {
  m_curves.reset();
  m_endLine.reset();
  m_line.reset();
  m_textPoint.reset();
}

void IndividualClass::TransformTo(double&, double&, double&) const {}
void IndividualClass::TransformBack(double&, double&, double&) const {}

void IndividualClass::SetCurves(GkContour* curves) { m_curves.reset(curves); }

void IndividualClass::SetEndLine(const GkCartPoint* point) { m_endLine = point ? std::make_unique<GkCartPoint>(*point) : nullptr; }

void IndividualClass::Build() {
  // Dropped first, so an early return leaves no leader of an older outline behind.
  m_line.reset();
  m_textPoint.reset();
  if (!m_curves || !m_endLine)
    return;
  // The line through the origin and the leader end can cross the outline more than once; the
  // crossing nearest the end starts the leader. With crossings at (-5, 0) and (5, 0) and the end
  // at (10, 0), the leader runs from (5, 0) to (10, 0) and the text point is (5, 0).
  const GkLine ray(m_place.GetOrigin(), *m_endLine);
  SArray<GkIntersectPoint> crossings;
  const int count =
      IntersectTwoCurves(ray, *m_curves, crossings, true, Math::LengthEps * kLeaderCrossingFactor, true);
  if (count <= 0 || crossings.IsEmpty())
    return;
  double best = Math::maxLength;
  const GkCartPoint* nearest = nullptr;
  for (std::size_t i = 0; i < crossings.Count(); ++i) {
    const double d = crossings[i].point.DistanceTo(*m_endLine);
    if (d < best) {
      best = d;
      nearest = &crossings[i].point;
    }
  }
  if (!nearest)
    return;
  m_line = std::make_unique<GkLineSegment>(*nearest, *m_endLine);
  m_textPoint = std::make_unique<GkCartPoint>(*nearest);
}

double IndividualClass::DistanceTo(double x, double y) const {
  const GkCartPoint p(x, y);
  double d = Math::maxLength;
  if (m_curves)
    d = std::min(d, m_curves->DistanceToPoint(p));
  if (m_line)
    d = std::min(d, m_line->DistanceToPoint(p));
  if (m_textPoint)
    d = std::min(d, m_textPoint->DistanceTo(p));
  return d;
}

double IndividualClass::DistanceTo(int x, int y, I_DrawTool& tool) {
  const GkCartPoint p = ConvertPoint(x, y, tool);
  return DistanceTo(p.x, p.y);
}

double IndividualClass::DistanceToPoint(int x, int y, const GkCartPoint& p, I_DrawTool& tool) {
  return ConvertPoint(x, y, tool).DistanceTo(p);
}

// The result has no sign: with the origin at (0, 0) and an axis along X, both (3, 4) and (-3, 4)
// give 3. A corner dragged past the centre thus never yields a negative size.
double DistanceToAxis(const GkCartPoint& origin, const GkVector vector, double x, double y) {
  const GkLine axis(origin, vector);
  const GkCartPoint foot = axis.PointOn(axis.PointProjection(GkCartPoint(x, y)));
  return origin.DistanceTo(foot);
}

// --- the common part of marks

Object::Object(SimpleName id, IndividualClass& data)
    : m_id(id),
      m_type(std::numeric_limits<uint32_t>::max()),
      m_flag(fl_free),
      m_comments(ctLast),
      m_class(&data) {}

Object::Object(const Object& other)
    : IObject(other),
      If_PlaceObject(other),
      If_HotPointOwner(other),
      m_id(other.m_id),
      m_type(other.m_type),
      m_flag(other.m_flag),
      m_comments(other.m_comments),
      m_class(other.m_class->Duplicate()),
      m_hotPoints(other.m_hotPoints) {}

Object::~Object() = default;

// Each interface sits at its own place in the object and QueryI casts the void pointer straight
// back, so every case must return exactly the asked type. If_Something is a base three times over,
// so its cast has to name the path through If_Object.
void* Object::GetI(iden_obj id) {
  switch (id) {
    case i_Something:
      return static_cast<If_Something*>(static_cast<If_Object*>(this));
    case i_Object:
      return static_cast<If_Object*>(this);
    case i_Place:
      return static_cast<If_PlaceObject*>(this);
    case i_HotPointOwner:
      return static_cast<If_HotPointOwner*>(this);
    default:
      return nullptr;
  }
}

// This discards the old hot points, so a caller in the middle of a drag must keep the hash and not
// the pointer.
void Object::Build() {
  m_class->Build();
  RebuildHotPoints();
}

void Object::Assign(const IObject& other) {
  if (this == &other)
    return;
  // Clear comes before the type test, so assigning from something that is not an Object removes
  // the outline, leader and hot points but keeps the id, state and comments.
  Clear();
  const auto* o = dynamic_cast<const Object*>(&other);
  if (!o)
    return;
  m_id = o->m_id;
  m_type = o->m_type;
  m_flag = o->m_flag;
  m_class->Assign(*o->m_class);
  m_hotPoints.Assign(o->m_hotPoints);
  m_comments.Assign(o->m_comments);
}

void Object::Clear() {
  m_class->Clear();
  m_hotPoints.Clear();
}

void Object::Draw(I_DrawTool& drawTool) {
  if (m_class->InitDraw(drawTool))
    Build();
  COLORREF outline;
  // States are compared as whole values, so fl_phantom falls to the last branch and is coloured by
  // its answer like a free mark.
  if (m_flag == fl_select)
    outline = kSelectedColor;
  else if (m_flag == fl_edit)
    return;
  else
    outline = Answer() > 0 ? kAnsweredColor : kOpenColor;
  const bool selected = m_flag == fl_select;

  drawTool.WantSystemPen(DCPen(outline, kOutlineWidth, 0));
  if (const GkContour* curves = m_class->GetCurves())
    m_class->DrawCurve(drawTool, *curves);
  drawTool.WantSystemPen(DCPen(selected ? kSelectedColor : kLeaderColor, 1, 0));
  if (const GkLineSegment* line = m_class->GetLine())
    m_class->DrawCurve(drawTool, *line);
  if (selected)
    m_class->DrawHotPoints(drawTool, m_hotPoints);

  // The label stands at the leader end; the text point, where the leader meets the outline, only
  // decides whether there is a label.
  if (!m_class->GetTextPoint() || !m_class->GetEndLine())
    return;
  const IFont* font = labelFont(drawTool);
  if (!font)
    return;
  double x = m_class->GetEndLine()->x, y = m_class->GetEndLine()->y, z = 0;
  TransformBack(x, y, z);
  double lx = 0, ly = 0;
  drawTool.APtoLP(x, y, z, lx, ly);
  // A stored end far off the sheet, or not a number at all, must not reach
  // the integer conversion: such a label is pinned to the edge or not drawn.
  if (!std::isfinite(lx) || !std::isfinite(ly))
    return;
  const auto screen = [](double v) {
    return int(std::clamp(std::trunc(v), double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
  };
  const std::wstring text = GetText();
  drawTool.GuiTextOut(screen(lx), screen(ly), text.c_str(), selected ? kSelectedColor : kLeaderColor, *font);
}

bool Object::Select(bool set) {
  const bool wasSelected = m_flag == fl_select;
  m_flag = set && !wasSelected ? fl_select : fl_free;
  if (m_hotPoints.IsVisible())
    m_hotPoints.Up();
  return wasSelected != set;
}

TableRow Object::GetRowValues(int row) const {
  TableRow cells;
  for (int c = 0; c < ctLast; ++c) {
    cells[std::size_t(c)].row = row;
    cells[std::size_t(c)].col = ColumnType(c);
  }
  cells[ctNum].value = tvapi::PropertyValue(int(m_id));
  // std::string must not be given null, so this relies on the ctLast slots, ids 0 to 4, made by
  // the constructor.
  cells[ctAddDate].value = TextConvert(std::string(m_comments.GetText(ctAddDate)));
  cells[ctDescription].value = TextConvert(std::string(m_comments.GetText(ctDescription)));
  const std::wstring resolved = TextConvert(std::string(m_comments.GetText(ctResolveDate)));
  cells[ctResolveDate].value = resolved;
  // The checkbox is not read from its own slot: it is ticked exactly when there is a resolve date.
  cells[ctCheckbox].value = tvapi::PropertyValue(!resolved.empty());
  return cells;
}

// The caller keeps the running number in answer. If it is 4 when a resolve date is first set, it
// becomes 5 and the mark takes 5. Clearing the date sets the mark's answer to 0 and leaves the
// counter alone.
void Object::SetLocalTime(ColumnType column, bool set, int& answer) {
  I_Comment* slot = m_comments.GetComment(column);
  if (!slot)
    return;
  if (!set) {
    slot->SetText("");
    if (column == ctResolveDate)
      m_comments.SetAnswer(0);
    return;
  }
  if (*slot->GetText() != '\0')
    return;
  slot->SetText(LocalTimeStamp().c_str());
  if (column == ctResolveDate)
    m_comments.SetAnswer(++answer);
}

std::filesystem::path Object::SaveTableData(const std::filesystem::path& folder) const {
  const std::filesystem::path file = folder / (std::to_string(m_id) + ".xml");
  boost::property_tree::ptree tree;
  tree.put("Id", m_id);
  m_comments.Save(tree);
  // write_xml throws if the file cannot be written, so no path is returned in that case.
  boost::property_tree::write_xml(file.string(), tree, std::locale(),
                                  boost::property_tree::xml_writer_make_settings<std::string>(' ', 4, "utf-8"));
  return file;
}

void Object::SaveObjectData(OutArchive& archive) const {
  // The id goes first, and LengthHeightObject adds its fields after this call, so reading must
  // keep that order.
  archive << boost::serialization::make_nvp("m_id", m_id);
  m_class->SaveObjectData(archive);
}

void Object::ReadObjectData(InArchive& archive) {
  archive >> boost::serialization::make_nvp("m_id", m_id);
  m_class->ReadObjectData(archive);
}

void Object::AddHotPoint(int kind, const GkCartPoint& point, const GkVector* direction) {
  auto* h = new I_Hotpoint;
  h->SetMainName(m_id);
  h->MakeId(kind);
  h->Set(&point);
  h->SetDirection(direction);
  m_hotPoints.Add(h);
}

void Object::RebuildHotPoints() {
  m_hotPoints.Clear();
  if (!m_class->GetCurves())
    return;
  AddHotPoint(thp_place, m_class->GetPlace().GetOrigin(), nullptr);
  if (const GkCartPoint* end = m_class->GetEndLine())
    AddHotPoint(thp_end, *end, nullptr);
}

bool Object::SelectHotPoint(int x, int y, double sag, I_DrawTool& tool) {
  return m_hotPoints.Current(x, y, sag, *m_class, tool);
}

bool Object::UnSelectHotPoint() { return m_hotPoints.Up(); }

bool Object::IsCurrentHotPoint(int kind) const {
  const I_Hotpoint* current = m_hotPoints.GetCurrent();
  // Kinds share numbers between shapes: 8 is a point on a circle and also a rectangle corner. A
  // kind therefore means something only for the right sort of mark.
  return current && current->Hash() == HotPointHash(m_id, kind);
}

I_Hotpoint* Object::MoveCurrentHotPoint(const GkCartPoint& p) {
  I_Hotpoint* current = m_hotPoints.GetCurrent();
  if (!current)
    return nullptr;
  current->Move(p);
  return current;
}

I_Hotpoint* Object::DragKind(const GkCartPoint& p, int first, int last, int& kind) {
  I_Hotpoint* current = MoveCurrentHotPoint(p);
  if (!current)
    return nullptr;
  // The loop leaves kind at the match: with the range 8 to 11 and the third corner held, it ends
  // at 10. Without a match it ends one past last.
  for (kind = first; kind <= last; ++kind)
    if (current->Hash() == HotPointHash(m_id, kind))
      return current;
  return nullptr;
}

void Object::RebuildAfterDrag(std::size_t hash) {
  // Build destroys the dragged handle, so only its hash, passed by value, is left to find the
  // replacement.
  Build();
  m_hotPoints.Select(hash);
}

bool Object::Move(const GkCartPoint& p) {
  I_Hotpoint* current = MoveCurrentHotPoint(p);
  if (!current)
    return false;
  const std::size_t hash = current->Hash();
  if (hash == HotPointHash(m_id, thp_place)) {
    // Only the origin moves; the leader end keeps its place on the sheet.
    m_class->SetOrigin(p);
  } else if (hash == HotPointHash(m_id, thp_end)) {
    m_class->SetEndLine(&p);
  } else {
    // Other kinds are left to a derived Move, such as that of LengthHeightObject, which goes on
    // with the handle already moved to p.
    return false;
  }
  RebuildAfterDrag(hash);
  return true;
}

}  // namespace reviewer
