/*
 * Sorts group events into two notifications: state 0 has its own, all others, negatives included,
 * share one.
 */
#include "CommandGroupEventHandle.h"

namespace productData {

void CommandGroupEventHandle::Handle(const cqe::CommandGroupEvent& event) {
  if (event.state == 0)
    m_productData->NotifyGroupState0(nullptr, nullptr);
  else
    m_productData->NotifyGroupStateOther(nullptr, nullptr);
}

}  // namespace productData
