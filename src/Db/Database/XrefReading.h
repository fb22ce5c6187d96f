// What every read of an external drawing shares: the host's working
// database put back however the read ends, the statuses that count as a
// read drawing, and the path as log text.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/DbHostApplicationServices.h>

#include <exception>
#include <string>

class QVDbDatabase;

class WorkingDatabaseRestore {
 public:
  explicit WorkingDatabaseRestore(QVDbHostApplicationServices& services)
      : m_services(services), m_pPrevious(services.workingDatabase()) {}
  WorkingDatabaseRestore(const WorkingDatabaseRestore&) = delete;
  WorkingDatabaseRestore& operator=(const WorkingDatabaseRestore&) = delete;
  ~WorkingDatabaseRestore() { m_services.setWorkingDatabase(m_pPrevious); }

 private:
  QVDbHostApplicationServices& m_services;
  QVDbDatabase* m_pPrevious;
};

inline bool xrefDrawingWasRead(QVDB::ErrorStatus status) {
  return status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery;
}

inline std::string xrefLogText(const QVDB::String& path) {
  try {
    return path.ToUtf8().c_str();
  } catch (const std::exception&) {
    return "?";
  }
}
