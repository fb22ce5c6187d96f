/*
 * Keeps the draggable handles of a mark and tracks the one being dragged. The container owns the
 * handles, while m_current is a bare pointer into them, so emptying the array must also drop it. A
 * window point goes to Current, which picks a handle; Move then shifts that one and Up lets it go.
 * After a rebuild the handles are new objects, and Select finds the matching one by its name hash.
 */
#include "Objects/Hotpoint.h"

#include "Objects/Object.h"

#include <gmk/GkLine.h>
#include <gmk/Math.h>

namespace reviewer {

namespace {

const COLORREF kSelectedColor = RGB(0, 255, 0);
const COLORREF kHotPointColor = RGB(0, 0, 255);

}  // namespace

// Builds the name just as MakeId does, so a mark id and a kind are enough to recognise a handle
// without a pointer to it.
std::size_t HotPointHash(SimpleName markId, int kind) {
  const GkNameMaker maker(markId);
  return maker.MakeName(markId, SimpleName(kind), *GkNameMaker::CreateTopologyProxy()).Hash();
}

I_Hotpoint::I_Hotpoint(const I_Hotpoint& other) { Assign(other); }

void I_Hotpoint::Assign(const I_Hotpoint& other) {
  if (this == &other)
    return;
  Set(other.m_hotpoint.get());
  m_id = other.m_id;
  m_select = other.m_select;
  SetDirection(other.m_vector.get());
}

void I_Hotpoint::Draw(I_DrawTool& tool, const I_DrawData& data) const {
  if (!m_hotpoint)
    return;
  tool.WantSystemPen(DCPen(m_select ? kSelectedColor : kHotPointColor, 1, 0));
  tool.DrawSquare(*m_hotpoint, data);
}

bool I_Hotpoint::Move(const GkCartPoint& p) {
  if (m_vector && m_hotpoint) {
    // With the position at (0, 0), direction (1, 0) and p at (3, 4), the handle slides to (3, 0).
    const GkLine line(*m_hotpoint, *m_vector);
    *m_hotpoint = line.PointOn(line.PointProjection(p));
  } else {
    Set(&p);
  }
  return true;
}

void I_Hotpoint::Set(const GkCartPoint* point) {
  if (point)
    m_hotpoint = std::make_unique<GkCartPoint>(*point);
  else
    m_hotpoint.reset();
}

void I_Hotpoint::SetDirection(const GkVector* vector) {
  if (vector)
    m_vector = std::make_unique<GkVector>(*vector);
  else
    m_vector.reset();
}

double I_Hotpoint::DistanceTo(const GkCartPoint& p) const {
  return m_hotpoint ? m_hotpoint->DistanceTo(p) : double(Math::maxLength);
}

// Reads the main name already in m_id, so SetMainName has to come first.
void I_Hotpoint::MakeId(int kind) {
  const SimpleName main = m_id.GetMainName();
  m_id = GkNameMaker(main).MakeName(main, SimpleName(kind), *GkNameMaker::CreateTopologyProxy());
}

void HotPointContainer::Assign(const HotPointContainer& other) {
  if (this == &other)
    return;
  Clear();
  for (std::size_t i = 0; i < other.m_array.size(); ++i) {
    m_array.emplace_back(other.m_array[i]->Duplicate());
    // The other's pointer leads into its own array, so the copy at the same index becomes current
    // here.
    if (other.m_current == other.m_array[i].get())
      m_current = m_array.back().get();
  }
  m_visible = other.m_visible;
}

void HotPointContainer::Add(I_Hotpoint* hotpoint) {
  if (hotpoint)
    m_array.emplace_back(hotpoint);
}

void HotPointContainer::Clear() {
  m_current = nullptr;
  m_array.clear();
}

void HotPointContainer::Draw(I_DrawTool& tool, const I_DrawData& data) const {
  if (!m_visible)
    return;
  for (const auto& h : m_array)
    h->Draw(tool, data);
}

bool HotPointContainer::Select(std::size_t hash) {
  if (!m_visible)
    return false;
  for (const auto& h : m_array) {
    if (h->Hash() == hash) {
      h->Down();
      m_current = h.get();
      return true;
    }
  }
  return false;
}

void HotPointContainer::unselectAll() {
  for (const auto& h : m_array)
    h->Up();
}

bool HotPointContainer::Current(int x, int y, double sag, If_Params& converter, I_DrawTool& tool) {
  if (!m_visible || m_array.empty())
    return false;
  unselectAll();
  double best = Math::maxLength;
  I_Hotpoint* candidate = nullptr;
  for (const auto& h : m_array) {
    if (!h->Get())
      continue;
    const double d = h->DistanceTo(converter.ConvertPoint(x, y, tool));
    // Both tests are strict: a handle exactly at sag is missed, and of two equally near the
    // earlier wins. With sag 5 and distances 4 and 2, the second is taken.
    if (d < sag && d < best) {
      candidate = h.get();
      best = d;
    }
  }
  if (!candidate)
    return false;
  candidate->Down();
  m_current = candidate;
  return true;
}

bool HotPointContainer::Up() {
  if (!m_visible)
    return false;
  unselectAll();
  // Noted before the pointer is dropped, as it is the result.
  const bool had = m_current != nullptr;
  m_current = nullptr;
  return had;
}

bool HotPointContainer::Move(const GkCartPoint& p) {
  if (!m_visible || !m_current)
    return false;
  return m_current->Move(p);
}

}  // namespace reviewer
