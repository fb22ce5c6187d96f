// The handler of one command type.
#pragma once

#include <cqe/CommandContext.h>
#include <cqe/CqeExport.h>

namespace cqe {

template <class Command>
class CQE_API ITarvenCommandHandler {
 public:
  virtual void Handle(const Command& command, CommandContext& context) = 0;
  virtual ~ITarvenCommandHandler() = default;
};

}  // namespace cqe
