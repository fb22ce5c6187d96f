// QVDbDatabaseSummaryInfo: the descriptive properties of a drawing (eight
// texts and an ordered list of custom name and value pairs). Every database
// embeds one; all users reach it through qvdbGetSummaryInfo and copy a
// free-standing one in with qvdbPutSummaryInfo.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>

class QVDbDatabase;

class QVDbDatabaseSummaryInfo : public QVRxObject {
 public:
  ~QVDbDatabaseSummaryInfo() override = default;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  virtual QVDB::ErrorStatus getTitle(QVDB::String& title) const = 0;
  virtual QVDB::ErrorStatus setTitle(const wchar_t* title) = 0;
  virtual QVDB::ErrorStatus getSubject(QVDB::String& subject) const = 0;
  virtual QVDB::ErrorStatus setSubject(const wchar_t* subject) = 0;
  virtual QVDB::ErrorStatus getAuthor(QVDB::String& author) const = 0;
  virtual QVDB::ErrorStatus setAuthor(const wchar_t* author) = 0;
  virtual QVDB::ErrorStatus getKeywords(QVDB::String& keywords) const = 0;
  virtual QVDB::ErrorStatus setKeywords(const wchar_t* keywords) = 0;
  virtual QVDB::ErrorStatus getComments(QVDB::String& comments) const = 0;
  virtual QVDB::ErrorStatus setComments(const wchar_t* comments) = 0;
  virtual QVDB::ErrorStatus getLastSavedBy(QVDB::String& name) const = 0;
  virtual QVDB::ErrorStatus setLastSavedBy(const wchar_t* name) = 0;
  virtual QVDB::ErrorStatus getRevisionNumber(QVDB::String& revision) const = 0;
  virtual QVDB::ErrorStatus setRevisionNumber(const wchar_t* revision) = 0;
  virtual QVDB::ErrorStatus getHyperlinkBase(QVDB::String& base) const = 0;
  virtual QVDB::ErrorStatus setHyperlinkBase(const wchar_t* base) = 0;

  // Custom properties, in insertion order. Names need not be unique; lookups
  // by name find the first pair whose name is exactly equal.
  virtual int numCustomInfo() const = 0;
  virtual QVDB::ErrorStatus addCustomSummaryInfo(const wchar_t* name, const wchar_t* value) = 0;
  virtual QVDB::ErrorStatus deleteCustomSummaryInfo(int index) = 0;
  virtual QVDB::ErrorStatus deleteCustomSummaryInfo(const wchar_t* name) = 0;
  virtual QVDB::ErrorStatus getCustomSummaryInfo(int index, QVDB::String& name, QVDB::String& value) const = 0;
  // An index at or past the end first grows the list with empty pairs.
  virtual QVDB::ErrorStatus setCustomSummaryInfo(int index, const wchar_t* name, const wchar_t* value) = 0;
  virtual QVDB::ErrorStatus getCustomSummaryInfo(const wchar_t* name, QVDB::String& value) const = 0;
  // Never adds a pair.
  virtual QVDB::ErrorStatus setCustomSummaryInfo(const wchar_t* name, const wchar_t* value) = 0;

  virtual QVDbDatabase* database() const = 0;

  // Described by name only, and only after rxInit; engine start-up does not
  // register it.
  static QVRxClass* desc();
  // Throws runtime_error: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};

// The database's own summary object, live: what the caller sets is at once
// part of the database. eNullPtr, with `info` untouched, without a database.
QVDB::ErrorStatus qvdbGetSummaryInfo(QVDbDatabase* db, QVDbDatabaseSummaryInfo*& info);
// Copies the texts and the whole custom list into the database's own object
// and makes `db` its database. eNullPtr when either is null or `info` is not
// the engine's implementation.
QVDB::ErrorStatus qvdbPutSummaryInfo(const QVDbDatabaseSummaryInfo* info, QVDbDatabase* db);
