// The library manager with its procedures libraries, string dictionaries and
// resource modules by name.
#include "Application.h"
#include "HostState.h"

#include <tarven/Resources.h>
#include <tvhost/Host.h>

#include <map>
#include <set>

namespace tvhost::model {
namespace {

struct LibraryState {
  std::set<std::wstring> libraries;
  // Modules live as long as the process; their registrations go on Reset.
  std::map<std::wstring, Ref<Counted>> modules;
};

// Made on first use, and that use also registers the reset hook, exactly once. The state is never
// freed, so it can be reached until the process ends.
LibraryState& libraryState() {
  static LibraryState* made = [] {
    auto* s = new LibraryState;
    // A ResetHook is a plain function pointer, so the lambda can capture nothing and asks
    // libraryState() again. That is fine because it runs at a reset, when the static is already
    // set.
    state::addResetHook([] { libraryState().libraries.clear(); });
    return s;
  }();
  return *made;
}

// Registrations are written to the log and not stored, so the name is the object's only state.
class ResourcesModuleObject final : public Counted, public tvapi::IResourcesModule {
 public:
  TVHOST_FACES(ResourcesModuleObject, tvapi::IResourcesModule)
  explicit ResourcesModuleObject(std::wstring name) : name_(std::move(name)) {}
  std::wstring GetName() override { return name_; }
  void RegisterStringId(const std::wstring& name, int id) override {
    LogEvent("resources-register module=" + Quote(name_) + " name=" + Quote(name) + " id=" + std::to_string(id));
  }
  void EndRegistration() override { LogEvent("resources-end module=" + Quote(name_)); }

 private:
  std::wstring name_;
};

class StringDictionaryObject final : public Counted, public tvapi::IStringDictionary {
 public:
  TVHOST_FACES(StringDictionaryObject, tvapi::IStringDictionary)
  std::wstring GetString(const tvapi::IResourcesModulePtr& module, int id) override {
    if (!module)
      return {};
    // Held in a local so that the pointer from c_str() stays valid through the call below.
    const std::wstring name = module->GetName();
    return ItResId(unsigned(id), InitResourceModuleHandle(nullptr, name.c_str(), name.size())).str();
  }
};

class ProceduresLibraryObject final : public Counted, public tvapi::IProceduresLibrary {
 public:
  TVHOST_FACES(ProceduresLibraryObject, tvapi::IProceduresLibrary)
  explicit ProceduresLibraryObject(std::wstring id) : id_(std::move(id)) {}
  std::wstring GetId() override { return id_; }
  tvapi::IStringDictionaryPtr GetDictionary() override { return new StringDictionaryObject; }
  bool ShowHelp(int topic) override {
    LogEvent("help library=" + Quote(id_) + " topic=" + std::to_string(topic));
    return true;
  }

 private:
  std::wstring id_;
};

class ProceduresLibrariesObject final : public Counted, public tvapi::IProceduresLibraries {
 public:
  TVHOST_FACES(ProceduresLibrariesObject, tvapi::IProceduresLibraries)
  tvapi::IProceduresLibraryPtr GetLibraryById(const std::wstring& id) override {
    // The search is logged whether or not it succeeds, and before the early return.
    const bool found = libraryState().libraries.count(id) != 0;
    LogEvent("library-find id=" + Quote(id) + " found=" + (found ? "1" : "0"));
    if (!found)
      return nullptr;
    // Each successful search makes a new object, so two answers for one id share the id but not
    // their identity.
    return new ProceduresLibraryObject(id);
  }
};

class LibraryManagerObject final : public Counted, public tvapi::ILibraryManager {
 public:
  TVHOST_FACES(LibraryManagerObject, tvapi::ILibraryManager)
  tvapi::IProceduresLibrariesPtr GetProceduresLibraries() override { return new ProceduresLibrariesObject; }
};

}  // namespace

tvapi::ILibraryManagerPtr ApplicationObject::GetLibraryManager() { return new LibraryManagerObject; }

// The same name gives the same object for the life of the process, unlike the libraries above,
// because the map keeps a reference to the first one made.
tvapi::IResourcesModulePtr ApplicationObject::GetResourcesModule(const std::wstring& name) {
  auto& modules = libraryState().modules;
  auto it = modules.find(name);
  if (it == modules.end()) {
    auto* made = new ResourcesModuleObject(name);
    it = modules.emplace(name, Ref<Counted>(made)).first;
    return tvapi::IResourcesModulePtr(made);
  }
  // The map holds the modules by their Counted base, so the cast goes back to the class that has
  // the interface.
  return tvapi::IResourcesModulePtr(dynamic_cast<ResourcesModuleObject*>(it->second.get()));
}

}  // namespace tvhost::model

namespace tvhost {

// Adding an id twice has no further effect. Reset empties the set, so a library needed afterwards
// must be added again.
void AddProceduresLibrary(const std::wstring& id) { model::libraryState().libraries.insert(id); }

}  // namespace tvhost
