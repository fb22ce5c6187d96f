#include <QV/Wrapper/OdDbXRefMan.h>

#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Logger/FileName.h>
#include <QV/Wrapper/WrapHelper.h>

#include "FacadeBoundary.h"

#include <filesystem>
#include <memory>

namespace {

// The names belong to one host drawing and the drawings loaded under it: a
// host outside that family starts the set afresh, so that a later conversion
// in the same process loads its own references and guards its own stem.
struct XRefState {
  std::set<OdString> names;
  const QVDbDatabase* host = nullptr;
  std::set<const QVDbDatabase*> family;
};

XRefState& state() {
  static XRefState theState;
  return theState;
}

OdString stemOf(const QVDbDatabase* db) {
  const wchar_t* name = nullptr;
  db->getFilename(name);
  if (name == nullptr)
    return OdString();
  const std::wstring stem = QVFileName::fromPath(QVFileName::toPath(name).stem());
  // Kept as the 8-bit text of the host's locale gives it back.
  const OdString wide(stem.c_str());
  return OdString(static_cast<const char*>(wide), CP_CNT);
}

void adoptHost(XRefState& s, const QVDbDatabase* host) {
  if (host == s.host || s.family.count(host) != 0)
    return;
  s.names.clear();
  s.family.clear();
  s.host = host;
  s.family.insert(host);
}

}  // namespace

std::set<OdString>& OdDbXRefMan::getXRefStrSet() { return state().names; }

void OdDbXRefMan::unloadXRefSet() {
  XRefState& s = state();
  s.names.clear();
  s.family.clear();
  s.host = nullptr;
}

OdResult OdDbXRefMan::load(OdDbDatabase* hostDb, const OdString& xrefBlockName) {
  auto* host = facade::engineAs<QVDbDatabase>(hostDb == nullptr ? nullptr : hostDb->engineObject());
  XRefState& s = state();
  adoptHost(s, host);
  if (s.names.empty())
    s.names.insert(stemOf(host));
  if (s.names.count(xrefBlockName) != 0)
    return eOk;
  s.names.insert(xrefBlockName);
  const QVDB::ErrorStatus status = facade::engineCall([&] {
    QVDbBlockTable* table = nullptr;
    host->getBlockTable(table, QVDB::kForRead);
    if (table == nullptr)
      return QVDB::eNullObjectPointer;
    QVDbObjectId id;
    table->getAt(xrefBlockName.c_str(), id);
    auto* record = dynamic_cast<QVDbBlockTableRecord*>(id.safeOpenObject(QVDB::kForRead));
    const QVDB::ErrorStatus loaded = host->loadXref(record);
    if (record != nullptr && record->xrefDatabase() != nullptr)
      s.family.insert(record->xrefDatabase());
    return loaded;
  });
  return WrapHelper::ToOd(status);
}
