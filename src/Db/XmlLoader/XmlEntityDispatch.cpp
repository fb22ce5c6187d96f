#include "XmlLoader/XmlEntityDispatch.h"

#include <string_view>
#include <unordered_map>

namespace XmlProcessor {
namespace {

// Filled while the library's statics are made, read only afterwards; the
// names are the registering files' constants.
std::unordered_map<std::string_view, EntityFactory>& rows() {
  static std::unordered_map<std::string_view, EntityFactory> table;
  return table;
}

}  // namespace

bool registerEntities(std::initializer_list<EntityRow> added) {
  for (const EntityRow& row : added)
    rows().emplace(row.element, row.make);
  return true;
}

EntityFactory entityFactory(const char* element) {
  const auto& table = rows();
  auto found = table.find(element);
  return found != table.end() ? found->second : nullptr;
}

}  // namespace XmlProcessor
