// A rounded rectangle mark: two straight sides of length L and half-circle
// ends whose diameter is the height H.
#pragma once

#include "Objects/LengthHeightObject.h"

namespace reviewer {

class RectCircleObject : public LengthHeightObject<If_RectCircleObject> {
 public:
  static constexpr uint32_t kType = i_RectCircle;
  RectCircleObject(SimpleName id, IndividualClass& data) : LengthHeightObject(id, data, kType) {}
  IObject* Duplicate() const override { return new RectCircleObject(*this); }
  void Build() override;
};

}  // namespace reviewer
