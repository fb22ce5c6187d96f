// Resource modules: each name registered once with its loader's table. The
// texts are the host's own: a module's text file when there is one, else
// "<module>#<id>", so every id has a text of its own.
#include "HostState.h"
#include "Text.h"

#include <tarven/Resources.h>
#include <tvhost/Host.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct Module {
  std::wstring name;
  // Copies of the loader's keys: the table may go with its library.
  std::map<std::pair<std::wstring, ResourceIdType>, unsigned> ids;
  // Set even when no file was found, so a missing one is not looked for at each text; a reset
  // clears it.
  bool fileRead = false;
  std::map<unsigned, std::wstring> fileTexts;
};

// A module's place in `modules` is the number its handles carry, so modules are only ever added:
// removing or reordering one would make handles name another.
struct Registry {
  std::vector<std::unique_ptr<Module>> modules;
  std::map<std::pair<std::wstring, unsigned>, std::wstring> overrides;
  // Every text handed out, kept until the process ends.
  std::set<std::wstring> handedOut;

  // A set's nodes never move and nothing is erased, so the pointer stays good after an override
  // changes or a reset; equal texts share one pointer.
  const wchar_t* handOut(const std::wstring& text) { return handedOut.insert(text).first->c_str(); }
};

void resetTexts();

Registry& registry() {
  static Registry* r = [] {
    auto* made = new Registry;
    tvhost::state::addResetHook(&resetTexts);
    return made;
  }();
  return *r;
}

// Modules and their ids stay, because handles outlive a reset; the next text asked for reads the
// file again from the folder then named.
void resetTexts() {
  Registry& r = registry();
  r.overrides.clear();
  for (auto& module : r.modules) {
    module->fileRead = false;
    module->fileTexts.clear();
  }
}

// "<id> <text>" lines of the module's file in the folder TVHOST_RESOURCES
// names; lines of any other form are passed over.
std::map<unsigned, std::wstring> textFile(const std::wstring& module) {
  std::map<unsigned, std::wstring> texts;
  const char* folder = std::getenv("TVHOST_RESOURCES");
  if (!folder || !*folder)
    return texts;
  std::ifstream in(std::string(folder) + "/" + tvhost::text::pathBytes(module) + ".txt");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    const std::size_t blank = line.find(' ');
    // "12 Save as" gives id 12 and "Save as"; "12a b" fails, its first non-digit not being the
    // blank. At most nine digits pass, so the number fits an unsigned.
    if (blank == 0 || blank == std::string::npos || line.find_first_not_of("0123456789") != blank ||
        blank > 9)
      continue;
    if (auto text = tvhost::text::fromUtf8(line.substr(blank + 1)))
      texts[unsigned(std::stoul(line.substr(0, blank)))] = *text;
  }
  return texts;
}

}  // namespace

// A name already registered gives back its first handle and the new loader is not called. A null
// name counts as the empty one, whatever `length` says.
ResourceModuleHandle InitResourceModuleHandle(ResourceLoader load, const wchar_t* name,
                                              std::size_t length) {
  const std::wstring key(name ? name : L"", name ? length : 0);
  Registry& r = registry();
  for (std::size_t i = 0; i < r.modules.size(); ++i)
    if (r.modules[i]->name == key)
      return ResourceModuleHandle(int(i));
  auto module = std::make_unique<Module>();
  module->name = key;
  if (load) {
    ResourceIdMap ids;
    load(ids);
    for (const auto& [resource, id] : ids)
      module->ids[{std::wstring(resource.m_ids), resource.m_t}] = id;
  }
  r.modules.push_back(std::move(module));
  tvhost::LogEvent("resources module=" + tvhost::text::quote(key) + " ids=" +
                   std::to_string(r.modules.back()->ids.size()));
  return ResourceModuleHandle(int(r.modules.size() - 1));
}

std::wstring ResourceModuleHandle::GetName() const {
  return IsValid() ? registry().modules[index_]->name : std::wstring();
}

long ResourceModuleHandle::GetId(std::wstring_view key, ResourceIdType type) const {
  if (!IsValid())
    return -1;
  const auto& ids = registry().modules[index_]->ids;
  const auto found = ids.find({std::wstring(key), type});
  return found == ids.end() ? -1 : long(found->second);
}

// The first that has the id wins: an override, the module's file, then the made-up text. Nothing
// is null: an invalid handle has an empty name, so id 5 gives "#5".
const wchar_t* ItResId::GetString() const {
  Registry& r = registry();
  const std::wstring name = module_.GetName();
  const auto forced = r.overrides.find({name, id_});
  if (forced != r.overrides.end())
    return r.handOut(forced->second);
  if (module_.IsValid()) {
    Module& module = *r.modules[module_.index_];
    if (!module.fileRead) {
      module.fileTexts = textFile(name);
      module.fileRead = true;
    }
    const auto inFile = module.fileTexts.find(id_);
    if (inFile != module.fileTexts.end())
      return r.handOut(inFile->second);
  }
  return r.handOut(name + L"#" + std::to_wstring(id_));
}

namespace tvhost {

// Adds the resource's key to a made-up text: with 12 registered as the string IDS_X of Foo,
// "Foo#12\nmore" becomes "Foo#12 IDS_X\nmore". Any text that does not fit comes back unchanged.
std::wstring state::withResourceKey(const std::wstring& text) {
  // The first line: a plug-in may add its own lines below the resource's.
  const std::size_t end = std::min(text.find(L'\n'), text.size());
  const std::wstring first = text.substr(0, end);
  // The last '#' is taken, so a module's name may hold one itself.
  const std::size_t hash = first.rfind(L'#');
  if (hash == std::wstring::npos || hash == 0 || hash + 1 == first.size() ||
      first.find_first_not_of(L"0123456789", hash + 1) != std::wstring::npos || first.size() - hash > 10)
    return text;
  const std::wstring name = first.substr(0, hash);
  const unsigned id = unsigned(std::stoul(first.substr(hash + 1)));
  for (const auto& module : registry().modules) {
    if (module->name != name)
      continue;
    // Where several string keys share the id, the first in the map's order is taken.
    for (const auto& [resource, value] : module->ids)
      if (value == id && resource.second == ResourceIdType::string)
        return first + L" " + resource.first + text.substr(end);
  }
  return text;
}

// Holds until the next reset; pointers handed out before keep the earlier text.
void SetResourceText(std::wstring_view module, unsigned id, std::wstring text) {
  registry().overrides[{std::wstring(module), id}] = std::move(text);
}

}  // namespace tvhost
