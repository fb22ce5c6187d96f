// The model builder's registry of object creators, keyed by interface id.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class IfUniqueName;

namespace model::builder::impl {

// The creator of an object of class T handed out through its interface If.
template <class If, class T>
std::function<std::unique_ptr<If>(IfUniqueName*)> GetFuncCreate() {
  return [](IfUniqueName* names) { return std::unique_ptr<If>(new T(names)); };
}

namespace wrapper {

// A creator as the registrar keeps it; an empty one stands for none.
template <class Signature>
class FuncWrapperImpl {
 public:
  FuncWrapperImpl() = default;
  explicit FuncWrapperImpl(std::function<Signature> function) : m_function(std::move(function)) {}
  const std::function<Signature>& Function() const { return m_function; }
  bool IsEmpty() const { return !m_function; }

 private:
  std::function<Signature> m_function;
};

}  // namespace wrapper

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
  // A pair of creators: the first is found by Find, the second (often
  // empty) by FindSecond.
  template <class First, class Second>
  void Add(unsigned int id, std::pair<wrapper::FuncWrapperImpl<First>, wrapper::FuncWrapperImpl<Second>> creators) {
    m_second[id] = creators.second.Function();
    Register<First>(id, creators.first.Function());
  }
  template <class Signature>
  const std::function<Signature>* FindSecond(unsigned int id) const {
    const auto at = m_second.find(id);
    return at == m_second.end() ? nullptr : std::any_cast<std::function<Signature>>(&at->second);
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
  std::map<unsigned int, std::any> m_second;
  std::vector<std::string> m_events;
};

}  // namespace model::builder::impl
