/*
 * Lets a test choose the DWG version a filer reports and see what a filing asks of its controller.
 */
#include "support/ControllerSpy.h"

#include <stdexcept>
#include <string>

namespace qvtest {

void FilerVersion::set(int version) {
  // A refused code, such as 19, throws before the assignment, so the earlier version stays.
  if (version != 0 && (version < QVDB::kDHL_1013 || version > QVDB::kDHL_1032))
    throw std::invalid_argument("no DWG version code: " + std::to_string(version));
  m_version = version;
}

void FilerVersion::report(const QVDbFiler& filer, QVDB::AcDbDwgVersion& version,
                          QVDB::MaintenanceReleaseVersion& maintenance) const {
  if (m_version == 0) {
    // The qualified name bypasses virtual dispatch; an override that calls report() would
    // otherwise call itself without end.
    filer.QVDbFiler::dwgVersion(version, maintenance);
    return;
  }
  version = static_cast<QVDB::AcDbDwgVersion>(m_version);
  maintenance = QVDB::kMRelease0;
}

QVDB::AcDbDwgVersion ControllerSpy::GetDwgVer(QVDB::MaintenanceReleaseVersion* maintenance) const {
  ++versionQuestions;
  return QVDbFilerController::GetDwgVer(maintenance);
}

QVDbObject* ControllerSpy::loadObject(unsigned long handle) {
  loads.push_back(handle);
  return nullptr;
}

bool ControllerSpy::addClass(QVProxyClass*, int number) {
  classNumbers.push_back(number);
  return false;
}

}  // namespace qvtest
