#include <QV/Db/ErrorStatusText.h>

#include <QV/Logger/Log.h>

#include <map>

namespace {

const std::map<int, const wchar_t*>& names() {
  static const std::map<int, const wchar_t*> table = [] {
    std::map<int, const wchar_t*> m;
    // emplace keeps the first name of a code.
#define QV_ERROR_STATUS(code, name) m.emplace(code, L## #name);
#define QV_ERROR_STATUS_ALIAS(code, name) m.emplace(code, L## #name);
#include <QV/Base/ErrorStatusTable.inc>
    return m;
  }();
  return table;
}

[[maybe_unused]] const auto& namesAtLoad = names();

}  // namespace

const wchar_t* acadErrorStatusText(QVDB::ErrorStatus code) {
  const auto& table = names();
  auto it = table.lower_bound(code);
  if (it != table.end() && it->first == code)
    return it->second;
  // An unknown code is an internal inconsistency, but naming it must not fail.
  Log::Get("base")->critical("A fatal error occured in %s() at %s:%d", "acadErrorStatusText", __FILE__, __LINE__);
  return L"UnknownError";
}
