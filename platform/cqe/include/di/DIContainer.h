// The dispatcher's dependency-injection container: objects and factories
// kept by interface and name. A factory resolves its dependencies from the
// container each time it makes an object and hands them to the object's
// constructor as plain pointers; the object it answers keeps them alive.
#pragma once

#include <cqe/CqeExport.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

namespace di {

class CQE_API DIContainer {
 public:
  struct Key {
    std::type_index type;
    std::string name;

    bool operator==(const Key& other) const { return type == other.type && name == other.name; }
    bool operator<(const Key& other) const {
      return type != other.type ? type < other.type : name < other.name;
    }
  };

  template <class Interface>
  static Key KeyOf(const std::string& name = std::string()) {
    return Key{std::type_index(typeid(Interface)), name};
  }

  DIContainer();
  ~DIContainer();
  DIContainer(const DIContainer&) = delete;
  DIContainer& operator=(const DIContainer&) = delete;

  // One object answered by every resolve of `Interface` under `name`.
  template <class Interface>
  void RegisterInstance(std::shared_ptr<Interface> instance,
                        const std::string& name = std::string()) {
    std::shared_ptr<void> kept = std::move(instance);
    Add(KeyOf<Interface>(name), [kept](DIContainer&) { return kept; });
  }

  // Every resolve of `Interface` under `name` makes a new `Class` from the
  // objects resolved, under the empty name, for `Dependencies`.
  template <class Interface, class Class, class... Dependencies>
  void RegisterFactory(const std::string& name = std::string()) {
    Add(KeyOf<Interface>(name), [](DIContainer& container) -> std::shared_ptr<void> {
      struct Made {
        // Before the object, so that they outlive it.
        std::tuple<std::shared_ptr<Dependencies>...> dependencies;
        std::shared_ptr<Class> object;
      };
      auto made = std::make_shared<Made>();
      made->dependencies = std::make_tuple(container.Resolve<Dependencies>()...);
      made->object = std::apply(
          [](const auto&... each) { return std::make_shared<Class>(each.get()...); },
          made->dependencies);
      Interface* object = made->object.get();
      return std::shared_ptr<Interface>(made, object);
    });
  }

  // Throws std::out_of_range when nothing is registered under the key.
  template <class Interface>
  std::shared_ptr<Interface> Resolve(const std::string& name = std::string()) {
    return std::static_pointer_cast<Interface>(Make(KeyOf<Interface>(name)));
  }

  template <class Interface>
  bool IsRegistered(const std::string& name = std::string()) const {
    return Contains(KeyOf<Interface>(name));
  }

  // The keys in the order they were registered.
  const std::vector<Key>& Registrations() const { return m_order; }

 private:
  using Maker = std::function<std::shared_ptr<void>(DIContainer&)>;

  // Throws std::logic_error when the key is taken: a second registration
  // would silently change what earlier resolves got.
  void Add(const Key& key, Maker maker);
  std::shared_ptr<void> Make(const Key& key);
  bool Contains(const Key& key) const;

  std::map<Key, Maker> m_makers;
  std::vector<Key> m_order;
};

}  // namespace di
