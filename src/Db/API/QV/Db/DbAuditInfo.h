// QVDbAuditInfo: the settings and results of one audit of a database. The
// objects' own audits keep the counts; the database's walk only hands the
// information on. An audit's only results are the three counts.
#pragma once

class QVDbAuditInfoImpl;
class QVDbDatabase;
class QVDbObject;

class QVDbAuditInfo {
 public:
  QVDbAuditInfo();
  explicit QVDbAuditInfo(QVDbDatabase* database);
  QVDbAuditInfo(const QVDbAuditInfo&) = delete;
  QVDbAuditInfo& operator=(const QVDbAuditInfo&) = delete;
  virtual ~QVDbAuditInfo();

  QVDbDatabase* database() const;
  bool fixErrors() const;
  void fixErrors(bool fix);
  int numErrors() const;
  int numFixes() const;
  // Both replace the count; an object that finds an error passes the count
  // plus one.
  void errorsFound(int count);
  void errorsFixed(int count);
  // Always 1: an audit is a single pass.
  int auditPass() const;
  void requestRegen();
  void resetNumEntities();
  void incNumEntities();
  int numEntities() const;

  // Not implemented: audits keep no messages.
  void printError(const wchar_t* name, const wchar_t* value, const wchar_t* validation, const wchar_t* defaultValue);
  void printError(const QVDbObject* object, const wchar_t* value, const wchar_t* validation,
                  const wchar_t* defaultValue);
  void printNumEntities(const wchar_t* text);

 private:
  QVDbAuditInfoImpl* m_pImpl;
};
