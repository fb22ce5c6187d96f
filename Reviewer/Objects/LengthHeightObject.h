// What the rectangle and the rounded rectangle share: a length along the
// placement's X axis, a height along its Y axis, and four corner hot points
// that set both.
#pragma once

#include "Objects/Object.h"

#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

namespace reviewer {

// Adds two sizes to a mark. Kind is the interface the mark answers for; it must supply kIdentity
// and the size accessors overridden here. Both sizes are full extents, centred on the placement
// origin.
template <class Kind>
class LengthHeightObject : public Object, public Kind {
 public:
  LengthHeightObject(SimpleName id, IndividualClass& data, uint32_t type) : Object(id, data) { m_type = type; }
  LengthHeightObject(const LengthHeightObject& other) = default;

  void* GetI(iden_obj id) override {
    // The pointer must become a Kind pointer before it turns into void, because QueryI casts it
    // straight back to that type.
    if (id == Kind::kIdentity)
      return static_cast<Kind*>(this);
    return Object::GetI(id);
  }
  void Assign(const IObject& other) override {
    Object::Assign(other);
    // Object::Assign has already run the virtual Clear, so assigning from a mark without this
    // interface leaves both sizes at zero.
    if (auto* k = QueryI<Kind>(const_cast<IObject&>(other))) {
      m_l = k->GetL();
      m_h = k->GetH();
    }
  }
  void Clear() override {
    Object::Clear();
    m_l = 0;
    m_h = 0;
  }
  void RebuildHotPoints() override {
    Object::RebuildHotPoints();
    if (!m_class->GetCurves())
      return;
    GkMatrix from;
    m_class->GetPlace().GetMatrixFrom(from);
    // For a length of 10 and a height of 4 these are (-5, 2), (5, 2), (5, -2) and (-5, -2), taking
    // kinds 8 to 11.
    const GkCartPoint corners[] = {{-m_l / 2, m_h / 2}, {m_l / 2, m_h / 2}, {m_l / 2, -m_h / 2}, {-m_l / 2, -m_h / 2}};
    for (int i = 0; i < 4; ++i) {
      GkCartPoint p = corners[i];
      p.Transform(from);
      AddHotPoint(thp_lh_i1 + i, p, nullptr);
    }
  }
  bool Move(const GkCartPoint& p) override {
    if (Object::Move(p))
      return true;
    int kind = 0;
    I_Hotpoint* current = DragKind(p, thp_lh_i1, thp_lh_i4, kind);
    if (!current)
      return false;
    const GkPlacement& place = m_class->GetPlace();
    const GkCartPoint& at = *current->Get();
    // With the origin at (10, 10), unrotated axes and a corner dragged to (16, 13), the length
    // becomes 12 and the height 6. The centre stays, so the opposite corner moves too.
    m_l = 2 * DistanceToAxis(place.GetOrigin(), place.GetAxisX(), at.x, at.y);
    m_h = 2 * DistanceToAxis(place.GetOrigin(), place.GetAxisY(), at.x, at.y);
    // The rebuild destroys the handle behind current and at, so neither may be used after it.
    RebuildAfterDrag(current->Hash());
    return true;
  }

  void SaveObjectData(OutArchive& archive) const override {
    Object::SaveObjectData(archive);
    archive << boost::serialization::make_nvp("m_l", m_l) << boost::serialization::make_nvp("m_h", m_h);
  }
  void ReadObjectData(InArchive& archive) override {
    Object::ReadObjectData(archive);
    archive >> boost::serialization::make_nvp("m_l", m_l) >> boost::serialization::make_nvp("m_h", m_h);
  }

  double GetL() const override { return m_l; }
  void SetL(double l) override { m_l = l; }
  double GetH() const override { return m_h; }
  void SetH(double h) override { m_h = h; }

 protected:
  // The outline, made in local coordinates, into the sheet.
  void SetLocalOutline(GkContour* local) {
    // m_class takes the contour over; the leader still fits the former outline until
    // m_class->Build runs.
    GkMatrix from;
    m_class->GetPlace().GetMatrixFrom(from);
    local->Transform(from);
    m_class->SetCurves(local);
  }

  double m_l = 0;
  double m_h = 0;
};

}  // namespace reviewer
