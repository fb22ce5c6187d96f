#include "MetaChangeEventMerge.h"

namespace productData {

// Keys are bytes: no case folding, and a key is not the same as one it begins.
bool MetaChangeEventMerge::CanMerge(const productDataEvents::ChangeMetaEvent& earlier,
                                    const productDataEvents::ChangeMetaEvent& later) {
  return earlier.objectKey == later.objectKey;
}

}  // namespace productData
