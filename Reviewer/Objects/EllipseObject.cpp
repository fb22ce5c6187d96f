/*
 * Draws an ellipse mark from two radii and the placement, and resizes each radius with its own hot
 * point. Build makes the contour, RebuildHotPoints puts one point at the end of each semi-axis,
 * and Move turns a dragged point back into a radius once Object has declined the drag.
 */
#include "Objects/EllipseObject.h"

#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include <gmk/GkArc.h>

namespace reviewer {

EllipseObject::EllipseObject(SimpleName id, IndividualClass& data) : Object(id, data) { m_type = kType; }

void* EllipseObject::GetI(iden_obj id) {
  if (id == i_Elipce)
    return static_cast<If_ElipceObject*>(this);
  return Object::GetI(id);
}

void EllipseObject::Assign(const IObject& other) {
  Object::Assign(other);
  if (auto* e = QueryI<If_ElipceObject>(const_cast<IObject&>(other))) {
    m_radius1 = e->GetRadius1();
    m_radius2 = e->GetRadius2();
  }
}

void EllipseObject::Clear() {
  Object::Clear();
  m_radius1 = 0;
  m_radius2 = 0;
}

void EllipseObject::Build() {
  m_class->SetCurves(nullptr);
  m_class->SetCurves(new GkContour(new GkArc(m_radius1, m_radius2, m_class->GetPlace())));
  Object::Build();
}

void EllipseObject::RebuildHotPoints() {
  Object::RebuildHotPoints();
  if (!m_class->GetCurves())
    return;
  const GkPlacement& place = m_class->GetPlace();
  const GkVector x = place.GetAxisX();
  const GkVector y = place.GetAxisY();
  GkCartPoint p1 = place.GetOrigin();
  // With the origin at (2, 3), axis X (1, 0) and a first radius of 5, the point lands at (7, 3).
  p1.MoveAlongLine(place.GetOrigin() + x, m_radius1);
  AddHotPoint(thp_radius1, p1, &x);
  GkCartPoint p2 = place.GetOrigin();
  p2.MoveAlongLine(place.GetOrigin() + y, m_radius2);
  AddHotPoint(thp_radius2, p2, &y);
}

bool EllipseObject::Move(const GkCartPoint& p) {
  if (Object::Move(p))
    return true;
  int kind = 0;
  I_Hotpoint* current = DragKind(p, thp_radius1, thp_radius2, kind);
  if (!current)
    return false;
  // A distance from the centre, so dragging past the centre to the other side still gives a radius
  // that is not negative.
  const double d = m_class->GetPlace().GetOrigin().DistanceTo(*current->Get());
  // The kind of the dragged point picks the radius; the other keeps its value.
  if (kind == thp_radius1)
    m_radius1 = d;
  else
    m_radius2 = d;
  RebuildAfterDrag(current->Hash());
  return true;
}

void EllipseObject::SaveObjectData(OutArchive& archive) const {
  Object::SaveObjectData(archive);
  archive << boost::serialization::make_nvp("m_radius1", m_radius1) << boost::serialization::make_nvp("m_radius2", m_radius2);
}

void EllipseObject::ReadObjectData(InArchive& archive) {
  // Reads in the order SaveObjectData writes: the base part, then the first and the second radius.
  // Change both methods together.
  Object::ReadObjectData(archive);
  archive >> boost::serialization::make_nvp("m_radius1", m_radius1) >> boost::serialization::make_nvp("m_radius2", m_radius2);
}

}  // namespace reviewer
