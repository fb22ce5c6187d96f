// Raised by the dispatcher as a group of commands changes state.
#pragma once

#include <cqe/CqeExport.h>

#include <cstdint>

namespace cqe {

struct CQE_API CommandGroupEvent {
  std::int32_t state = 0;
};

}  // namespace cqe
