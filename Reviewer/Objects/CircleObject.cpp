/*
 * Draws a circle mark as a single arc and resizes it by dragging points on its outline. Build
 * makes the contour from the radius and the placement origin, and RebuildHotPoints takes its
 * points from that contour, so without a contour it adds none. Move offers the drag to Object
 * first and handles only the radius points.
 */
#include "Objects/CircleObject.h"

#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include <gmk/GkArc.h>

namespace reviewer {

namespace {

// Four hot points on the outline, a quarter of its parameter range apart.
constexpr int kRadiusPoints = 4;

}  // namespace

CircleObject::CircleObject(SimpleName id, IndividualClass& data) : Object(id, data) { m_type = kType; }

void* CircleObject::GetI(iden_obj id) {
  if (id == i_Circle)
    return static_cast<If_CircleObject*>(this);
  return Object::GetI(id);
}

void CircleObject::Assign(const IObject& other) {
  Object::Assign(other);
  if (auto* c = QueryI<If_CircleObject>(const_cast<IObject&>(other)))
    m_radius = c->GetRadius();
}

void CircleObject::Clear() {
  Object::Clear();
  m_radius = 0;
}

void CircleObject::Build() {
  m_class->SetCurves(nullptr);
  m_class->SetCurves(new GkContour(new GkArc(m_class->GetPlace().GetOrigin(), m_radius)));
  Object::Build();
}

void CircleObject::RebuildHotPoints() {
  Object::RebuildHotPoints();
  const GkContour* outline = m_class->GetCurves();
  if (!outline)
    return;
  const double least = outline->GetTMin();
  // For a parameter range from 0 to 8 the points lie at 0, 2, 4 and 6; the range's end is left out
  // because on a closed outline it meets the start.
  const double d = (outline->GetTMax() - least) * 0.25;
  for (int i = 0; i < kRadiusPoints; ++i)
    AddHotPoint(thp_radius_i1 + i, outline->PointOn(least + d * i), nullptr);
}

bool CircleObject::Move(const GkCartPoint& p) {
  if (Object::Move(p))
    return true;
  int kind = 0;
  I_Hotpoint* current = DragKind(p, thp_radius_i1, thp_radius_i4, kind);
  if (!current)
    return false;
  // With the centre at (0, 0) and the hot point at (3, 4) the radius becomes 5.
  m_radius = m_class->GetPlace().GetOrigin().DistanceTo(*current->Get());
  RebuildAfterDrag(current->Hash());
  return true;
}

void CircleObject::SaveObjectData(OutArchive& archive) const {
  Object::SaveObjectData(archive);
  archive << boost::serialization::make_nvp("m_radius", m_radius);
}

void CircleObject::ReadObjectData(InArchive& archive) {
  Object::ReadObjectData(archive);
  archive >> boost::serialization::make_nvp("m_radius", m_radius);
}

}  // namespace reviewer
