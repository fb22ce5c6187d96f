// An ellipse mark: semi-axes along the placement's axes.
#pragma once

#include "Objects/Object.h"

namespace reviewer {

// Keeps the two radii, while the centre and the axis directions stay in the placement of the
// geometry part. Both radii are reachable through If_ElipceObject, which is how Assign copies them
// from another mark.
class EllipseObject : public Object, public If_ElipceObject {
 public:
  static constexpr uint32_t kType = i_Elipce;
  EllipseObject(SimpleName id, IndividualClass& data);
  EllipseObject(const EllipseObject& other) = default;

  void* GetI(iden_obj id) override;
  IObject* Duplicate() const override { return new EllipseObject(*this); }
  void Assign(const IObject& other) override;
  void Clear() override;
  void Build() override;
  void RebuildHotPoints() override;
  bool Move(const GkCartPoint& p) override;
  void SaveObjectData(OutArchive& archive) const override;
  void ReadObjectData(InArchive& archive) override;

  double GetRadius1() const override { return m_radius1; }
  // Like SetRadius2, changes the number only; the contour and hot points follow when they are next
  // rebuilt.
  void SetRadius1(double radius) override { m_radius1 = radius; }
  double GetRadius2() const override { return m_radius2; }
  void SetRadius2(double radius) override { m_radius2 = radius; }

 private:
  double m_radius1 = 0;
  double m_radius2 = 0;
};

}  // namespace reviewer
