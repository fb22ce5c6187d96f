// OdDbDatabaseSummaryInfo: the facade's wrapper of the engine's QVDbDatabaseSummaryInfo.
#pragma once

#include <QV/Wrapper/OdRxObject.h>
#include <QV/Wrapper/OdString.h>

class OdDbDatabase;

class OdDbDatabaseSummaryInfo : public OdRxObject {
  OD_WRAPPER_CLASS(OdDbDatabaseSummaryInfo, OdRxObject)

 public:
  void setTitle(const OdString& title);
  void setAuthor(const OdString& author);
  void setKeywords(const OdString& keywords);
};

using OdDbDatabaseSummaryInfoPtr = OdSmartPtr<OdDbDatabaseSummaryInfo>;

// The database's own summary information, live; null when the engine has
// none for it.
OdDbDatabaseSummaryInfoPtr oddbGetSummaryInfo(OdSmartPtr<OdDbDatabase> db);
// Back into the database the information belongs to.
void oddbPutSummaryInfo(OdDbDatabaseSummaryInfoPtr info);
