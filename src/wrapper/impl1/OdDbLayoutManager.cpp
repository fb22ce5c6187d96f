#include <QV/Wrapper/OdDbLayoutManager.h>

#include <QV/Db/DbDictionary.h>
#include <QV/Wrapper/OdDbDatabase.h>

#include "FacadeBoundary.h"

// A dictionary that cannot be found, made or opened holds no layouts.
int OdDbLayoutManager::countLayouts(const OdDbDatabase* db) {
  if (db == nullptr)
    return 0;
  OdDbObjectPtr dictionary;
  try {
    dictionary = db->getLayoutDictionaryId(true).openObject(OdDb::kForRead);
  } catch (const OdError&) {
    return 0;
  }
  auto* engine = dictionary.isNull() ? nullptr : dynamic_cast<QVDbDictionary*>(dictionary->engineObject());
  if (engine == nullptr)
    return 0;
  return static_cast<int>(facade::engineCall([&] { return engine->numEntries(); }));
}
