// What one command run gives its handler: the place where it raises events.
#pragma once

#include <cqe/CqeExport.h>

#include <any>
#include <utility>
#include <vector>

namespace cqe {

class CQE_API CommandContext {
 public:
  template <class Event>
  void RaiseEvent(Event event) {
    m_raised.emplace_back(std::move(event));
  }

  // Every event raised, in the order raised.
  const std::vector<std::any>& RaisedEvents() const { return m_raised; }

 private:
  std::vector<std::any> m_raised;
};

}  // namespace cqe
