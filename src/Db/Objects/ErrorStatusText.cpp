#include <QV/Db/ErrorStatusText.h>

#include <QV/Logger/Log.h>

namespace {

struct StatusName {
  int code;
  const wchar_t* name;
};

// In the table's order: the first row of a code names it. A constant table
// costs the start of a process nothing; the few lookups a run makes pass
// over it.
constexpr StatusName kNames[] = {
#define QV_ERROR_STATUS(code, name) {code, L## #name},
#define QV_ERROR_STATUS_ALIAS(code, name) {code, L## #name},
#include <QV/Base/ErrorStatusTable.inc>
};

}  // namespace

const wchar_t* acadErrorStatusText(QVDB::ErrorStatus code) {
  for (const StatusName& row : kNames)
    if (row.code == code)
      return row.name;
  // An unknown code is an internal inconsistency, but naming it must not fail.
  Log::Get("base")->critical("A fatal error occured in %s() at %s:%d", "acadErrorStatusText", __FILE__, __LINE__);
  return L"UnknownError";
}
