// Data resources hold what the host side set for them, else the UTF-8 bytes
// of "$TVHOST_RESOURCES/<module>.<id>.rcdata", NULs included.
#include "HostState.h"
#include "Text.h"

#include <tarven/ResourceData.h>
#include <tvhost/Host.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

void resetData();

std::map<std::pair<std::wstring, unsigned>, std::wstring>& dataSet() {
  static auto* set = [] {
    // Made on the first use and never deleted, so it stays usable during static destruction; the
    // reset hook is registered with it, once.
    auto* made = new std::map<std::pair<std::wstring, unsigned>, std::wstring>;
    tvhost::state::addResetHook(&resetData);
    return made;
  }();
  return *set;
}

void resetData() { dataSet().clear(); }

}  // namespace

// `text` is written only when true is returned. Nothing read from disk is kept: each call looks at
// the folder and the file anew.
bool ConvertLangRCData(unsigned id, ResourceModuleHandle module, std::wstring& text) {
  if (!module.IsValid())
    return false;
  const std::wstring name = module.GetName();
  // Being in the map is what counts: a text set as empty still wins over the file.
  const auto set = dataSet().find({name, id});
  if (set != dataSet().end()) {
    text = set->second;
    return true;
  }
  const char* folder = std::getenv("TVHOST_RESOURCES");
  if (!folder || !*folder)
    return false;
  // Module "Foo" with id 7 reads "Foo.7.rcdata" in the folder; binary mode and the buffer
  // iterators keep NULs and line ends.
  std::ifstream in(std::string(folder) + "/" + tvhost::text::pathBytes(name) + "." +
                       std::to_string(id) + ".rcdata",
                   std::ios::binary);
  if (!in)
    return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto wide = tvhost::text::fromUtf8(bytes);
  if (!wide)
    return false;
  text = *wide;
  return true;
}

namespace tvhost {

void SetResourceData(std::wstring_view module, unsigned id, std::wstring text) {
  dataSet()[{std::wstring(module), id}] = std::move(text);
}

}  // namespace tvhost
