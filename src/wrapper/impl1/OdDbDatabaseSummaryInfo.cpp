#include <QV/Wrapper/OdDbDatabaseSummaryInfo.h>

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDatabaseSummaryInfo.h>
#include <QV/Wrapper/OdDbDatabase.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbDatabaseSummaryInfo, QVDbDatabaseSummaryInfo)

namespace {

QVDbDatabaseSummaryInfo* engineOf(const OdRxObject* info) {
  return facade::engineAs<QVDbDatabaseSummaryInfo>(info->engineObject());
}

}  // namespace

void OdDbDatabaseSummaryInfo::setTitle(const OdString& title) {
  facade::engineCall([&] { return engineOf(this)->setTitle(title.c_str()); });
}

void OdDbDatabaseSummaryInfo::setAuthor(const OdString& author) {
  facade::engineCall([&] { return engineOf(this)->setAuthor(author.c_str()); });
}

void OdDbDatabaseSummaryInfo::setKeywords(const OdString& keywords) {
  facade::engineCall([&] { return engineOf(this)->setKeywords(keywords.c_str()); });
}

OdDbDatabaseSummaryInfoPtr oddbGetSummaryInfo(OdSmartPtr<OdDbDatabase> db) {
  QVDbDatabase* engine = db.isNull() ? nullptr : dynamic_cast<QVDbDatabase*>(db->engineObject());
  QVDbDatabaseSummaryInfo* info = nullptr;
  if (facade::engineCall([&] { return qvdbGetSummaryInfo(engine, info); }) != QVDB::eOk || info == nullptr)
    return nullptr;
  return Memory::alloc<OdDbDatabaseSummaryInfo>(static_cast<QVRxObject*>(info));
}

void oddbPutSummaryInfo(OdDbDatabaseSummaryInfoPtr info) {
  if (info.isNull())
    return;
  const auto* engine = facade::engineAs<QVDbDatabaseSummaryInfo>(info->engineObject());
  facade::engineCall([&] { return qvdbPutSummaryInfo(engine, engine->database()); });
}
