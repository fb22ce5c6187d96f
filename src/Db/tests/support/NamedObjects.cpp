/*
 * Adds a new dictionary to the database first, since only that yields the id then set as the root.
 */
#include "support/NamedObjects.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>

#include "Database/DatabaseImpl.h"

namespace qvtest {

QVDbDictionary* addNamedObjectsDictionary(QVDbDatabase& db) {
  auto* root = new QVDbDictionary;
  QVDbObjectId id;
  db.addAcDbObject(id, root);
  QVDbDatabaseImpl::getImpl(&db)->setNamedObjectsDictionaryId(id);
  return root;
}

}  // namespace qvtest
