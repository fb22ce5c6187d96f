// The rule that says whether two consecutive events of one type become one.
#pragma once

#include <cqe/CqeExport.h>

namespace cqe {

template <class Event>
class CQE_API ITarvenEventMerge {
 public:
  virtual bool CanMerge(const Event& earlier, const Event& later) = 0;
  virtual ~ITarvenEventMerge() = default;
};

}  // namespace cqe
