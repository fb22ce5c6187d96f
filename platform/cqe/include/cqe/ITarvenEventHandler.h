// A handler of one event type, one of the dispatcher's list for that type.
#pragma once

#include <cqe/CqeExport.h>

namespace cqe {

template <class Event>
class CQE_API ITarvenEventHandler {
 public:
  virtual void Handle(const Event& event) = 0;
  virtual ~ITarvenEventHandler() = default;
};

}  // namespace cqe
