// Tarven's command dispatcher: its container, which makes command handlers
// and merge rules, and one list of handlers per event type.
#pragma once

#include <cqe/CommandContext.h>
#include <cqe/CqeExport.h>
#include <cqe/ITarvenCommandHandler.h>
#include <cqe/ITarvenEventHandler.h>
#include <cqe/ITarvenEventMerge.h>
#include <di/DIContainer.h>

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace cqe {

class CQE_API CQEDispatcher {
 public:
  template <class Event>
  using HandlerList = std::vector<std::shared_ptr<ITarvenEventHandler<Event>>>;

  CQEDispatcher() = default;
  ~CQEDispatcher() = default;
  CQEDispatcher(const CQEDispatcher&) = delete;
  CQEDispatcher& operator=(const CQEDispatcher&) = delete;

  di::DIContainer& Container() { return m_container; }

  // The handlers of `Event`, called in list order.
  template <class Event>
  HandlerList<Event>& EventHandlers() {
    std::shared_ptr<void>& list = m_eventHandlers[std::type_index(typeid(Event))];
    if (!list)
      list = std::make_shared<HandlerList<Event>>();
    return *static_cast<HandlerList<Event>*>(list.get());
  }

  // Runs a command through a handler made by the container; the context
  // holds the events it raised.
  template <class Command>
  CommandContext Execute(const Command& command) {
    auto handler = m_container.Resolve<ITarvenCommandHandler<Command>>();
    CommandContext context;
    handler->Handle(command, context);
    return context;
  }

  // Hands the event to each handler of its type in turn. A handler that
  // throws ends the round: the exception reaches the caller.
  template <class Event>
  void Publish(const Event& event) {
    // A copy, since a handler may add handlers.
    const HandlerList<Event> handlers = EventHandlers<Event>();
    for (const auto& handler : handlers)
      handler->Handle(event);
  }

  // The merge rule of `Event`, made by the container; null when none is
  // registered.
  template <class Event>
  std::shared_ptr<ITarvenEventMerge<Event>> FindEventMerge() {
    if (!m_container.IsRegistered<ITarvenEventMerge<Event>>())
      return nullptr;
    return m_container.Resolve<ITarvenEventMerge<Event>>();
  }

 private:
  di::DIContainer m_container;
  std::map<std::type_index, std::shared_ptr<void>> m_eventHandlers;
};

}  // namespace cqe
