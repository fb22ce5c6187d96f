// The model builder's registry of object creators, keyed by interface id.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace model::builder::impl {

class PartObjectRegistrar {
 public:
  // One registrar for the process, never destroyed: libraries unloaded at
  // exit still unregister.
  static PartObjectRegistrar& Get();

  template <class Signature>
  void Register(unsigned int id, std::function<Signature> creator) {
    m_creators[id] = std::move(creator);
    m_events.push_back("register " + std::to_string(id));
  }
  void Unregister(unsigned int id);
  bool Has(unsigned int id) const { return m_creators.count(id) != 0; }
  // The creator of that id and signature, or null.
  template <class Signature>
  const std::function<Signature>* Find(unsigned int id) const {
    const auto at = m_creators.find(id);
    return at == m_creators.end() ? nullptr : std::any_cast<std::function<Signature>>(&at->second);
  }
  // "register <id>", "unregister <id>", in order.
  const std::vector<std::string>& Events() const { return m_events; }

 private:
  PartObjectRegistrar() = default;
  std::map<unsigned int, std::any> m_creators;
  std::vector<std::string> m_events;
};

}  // namespace model::builder::impl
