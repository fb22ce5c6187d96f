// The texts of a leader: above its shelf, below it, and at its end.
#pragma once

#include <tvapi/Properties.h>

namespace tvapi {

inline constexpr IAPIObjectIID IID_ILeaderTexts{"e3b7c1a4-6d2f-4f08-9a51-2c8d7e40b96f"};

enum tvLeaderTextEnum { tvLTAboveShelf = 0, tvLTBelowShelf = 1, tvLTShelfEnd = 2 };

class ILeaderTexts : public IAPIObject {
 public:
  TVAPI_INTERFACE(ILeaderTexts)
  // Null for a place the leader has not.
  virtual ITextPtr GetLeaderText(tvLeaderTextEnum place) = 0;
};
TVAPI_POINTER(ILeaderTexts)

}  // namespace tvapi
