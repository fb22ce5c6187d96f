// Consecutive change reports of one object become one.
#pragma once

#include <cqe/ITarvenEventMerge.h>
#include <productData/ProductDataEvents.h>

namespace productData {

class MetaChangeEventMerge : public cqe::ITarvenEventMerge<productDataEvents::ChangeMetaEvent> {
 public:
  ~MetaChangeEventMerge() override = default;

  bool CanMerge(const productDataEvents::ChangeMetaEvent& earlier,
                const productDataEvents::ChangeMetaEvent& later) override;
};

}  // namespace productData
