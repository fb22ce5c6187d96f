#include <QV/Db/DbFiler.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbFilerController.h>

QVDB::ErrorStatus QVDbFiler::dwgVersion(QVDB::AcDbDwgVersion& version,
                                        QVDB::MaintenanceReleaseVersion& maintenance) const {
  if (m_pController != nullptr) {
    version = m_pController->GetDwgVer(&maintenance);
  } else {
    version = kDefaultDwgVersion;
    maintenance = static_cast<QVDB::MaintenanceReleaseVersion>(kDefaultMaintenanceVersion);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFiler::extendedDwgMaintenanceReleaseVersion(QVDB::MaintenanceReleaseVersion&) const {
  QV_NOT_IMPLEMENTED("extendedDwgMaintenanceReleaseVersion");
}

QVDbFilerController* QVDbFiler::controller() const { return m_pController; }

void QVDbFiler::setController(QVDbFilerController* controller) {
  m_pController = controller;
  forgetDwgVersion();
}

QVDbDatabase* QVDbFiler::database() const { return m_pController ? m_pController->database() : nullptr; }

bool QVDbFiler::isMemoryImage() const { return m_pController != nullptr && m_pController->keepsMemoryImages(); }

QVDbAuditInfo* QVDbFiler::getAuditInfo() const { QV_NOT_IMPLEMENTED("getAuditInfo"); }

QVDB::AcDbDwgVersion QVDbFiler::askedDwgVersion() const {
  QVDB::MaintenanceReleaseVersion maintenance;
  return DwgVersion(maintenance);
}

void QVDbFiler::keepDwgVersion() {
  m_keptVersion = -1;
  m_keptVersion = static_cast<int>(askedDwgVersion());
}

QVDB::AcDbDwgVersion QVDbFiler::DwgVersion(QVDB::MaintenanceReleaseVersion& maintenance) const {
  QVDB::AcDbDwgVersion version;
  dwgVersion(version, maintenance);
  return version;
}
