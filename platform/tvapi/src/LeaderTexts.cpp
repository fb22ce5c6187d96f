// A leader's texts are lines it owns, one part per place of its shelf.
#include "Dimensions.h"
#include "OwnedText.h"

namespace tvhost::model {

tvapi::ITextPtr LeaderRecord::GetLeaderText(tvapi::tvLeaderTextEnum place) {
  if (!store() || place < tvapi::tvLTAboveShelf || place > tvapi::tvLTShelfEnd)
    return nullptr;
  // Above the parts of a dimension's text.
  return tvapi::ITextPtr(new OwnedText(*this, 100 + int(place)));
}

}  // namespace tvhost::model
