// QVDbAuditInfoImpl: the data of an audit information.
#pragma once

class QVDbDatabase;
class QVDbObject;

// Plain state of one audit: the database, the fix flag and the counts. Copying is deleted, so two
// objects never hold diverging counts of the same run.
class QVDbAuditInfoImpl {
 public:
  explicit QVDbAuditInfoImpl(QVDbDatabase* database = nullptr) : m_pDb(database) {}
  QVDbAuditInfoImpl(const QVDbAuditInfoImpl&) = delete;
  QVDbAuditInfoImpl& operator=(const QVDbAuditInfoImpl&) = delete;
  virtual ~QVDbAuditInfoImpl();

  QVDbDatabase* database() const { return m_pDb; }
  bool fixErrors() const { return m_bFixErrors; }
  void fixErrors(bool fix) { m_bFixErrors = fix; }
  int numErrors() const { return m_numErrors; }
  int numFixes() const { return m_numFixes; }
  // Replaces the total and does not add to it: errorsFound(2) followed by errorsFound(3) leaves 3.
  // errorsFixed works the same way, while incNumEntities counts up by one.
  void errorsFound(int count) { m_numErrors = count; }
  void errorsFixed(int count) { m_numFixes = count; }
  int auditPass() const { return 1; }
  void requestRegen() {}
  void resetNumEntities() { m_numEntities = 0; }
  void incNumEntities() { ++m_numEntities; }
  int numEntities() const { return m_numEntities; }

  // Not implemented.
  void printError(const wchar_t* name, const wchar_t* value, const wchar_t* validation, const wchar_t* defaultValue);
  void printError(const QVDbObject* object, const wchar_t* value, const wchar_t* validation,
                  const wchar_t* defaultValue);
  void printNumEntities(const wchar_t* text);

 private:
  // Not owned: the defaulted destructor leaves the database alone. It is null when no database was
  // given.
  QVDbDatabase* m_pDb;
  bool m_bFixErrors = false;
  int m_numErrors = 0;
  int m_numFixes = 0;
  int m_numEntities = 0;
};
