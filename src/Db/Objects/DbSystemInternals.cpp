/*
 * Tells whether a database is loading; a null database counts as not loading.
 */
#include <QV/Db/DbSystemInternals.h>

#include "Database/DatabaseImpl.h"

bool QVDbSystemInternals::isDatabaseLoading(const QVDbDatabase* database) {
  return database != nullptr && QVDbDatabaseImpl::getImpl(database)->isDatabaseLoading();
}
