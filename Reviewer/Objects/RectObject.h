// A rectangle mark centred on its placement origin.
#pragma once

#include "Objects/LengthHeightObject.h"

namespace reviewer {

class RectObject : public LengthHeightObject<If_RectObject> {
 public:
  static constexpr uint32_t kType = i_Rect;
  RectObject(SimpleName id, IndividualClass& data) : LengthHeightObject(id, data, kType) {}
  IObject* Duplicate() const override { return new RectObject(*this); }
  void Build() override;
};

}  // namespace reviewer
