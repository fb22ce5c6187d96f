// QVProxyStuff: the data a proxy object or proxy entity keeps of an object
// whose class the database could not build. So far it holds the DWG version
// and maintenance release the kept data were saved with, which the proxy
// filer reports to the object that reads them back.
#pragma once

#include <QV/Base/DwgVersion.h>

class QVProxyStuff {
 public:
  QVProxyStuff() = default;
  virtual ~QVProxyStuff() = default;

  QVDB::AcDbDwgVersion dataVersion() const { return static_cast<QVDB::AcDbDwgVersion>(m_dataVersion); }
  void setDataVersion(QVDB::AcDbDwgVersion version) { m_dataVersion = static_cast<unsigned short>(version); }
  QVDB::MaintenanceReleaseVersion maintenanceVersion() const {
    return static_cast<QVDB::MaintenanceReleaseVersion>(m_maintenanceVersion);
  }
  void setMaintenanceVersion(int maintenance) { m_maintenanceVersion = maintenance; }

 private:
  unsigned short m_dataVersion = QVDB::kDHL_1032;
  int m_maintenanceVersion = 0;
};
