// A circle mark about its placement origin.
#pragma once

#include "Objects/Object.h"

namespace reviewer {

// Keeps a radius beside the state held by Object and publishes it through If_CircleObject, so that
// Assign can copy it from another mark by interface, without knowing its class.
class CircleObject : public Object, public If_CircleObject {
 public:
  static constexpr uint32_t kType = i_Circle;
  CircleObject(SimpleName id, IndividualClass& data);
  CircleObject(const CircleObject& other) = default;

  void* GetI(iden_obj id) override;
  IObject* Duplicate() const override { return new CircleObject(*this); }
  void Assign(const IObject& other) override;
  void Clear() override;
  void Build() override;
  void RebuildHotPoints() override;
  bool Move(const GkCartPoint& p) override;
  void SaveObjectData(OutArchive& archive) const override;
  void ReadObjectData(InArchive& archive) override;

  double GetRadius() const override { return m_radius; }
  // Stores the number only; the contour keeps its old size until Build runs.
  void SetRadius(double radius) override { m_radius = radius; }

 private:
  double m_radius = 0;
};

}  // namespace reviewer
