#include "support/DrawingSaves.h"

#include <QV/Db/DbDatabase.h>

#include "Database/DatabaseImpl.h"
#include "QvXmlFiles.h"
#include "support/TestObjects.h"

#include <unistd.h>

namespace qvtest {

void DrawingSaves::SetUp() {
  registerObjectClasses();
  dir = std::filesystem::temp_directory_path() / (m_prefix + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
}

void DrawingSaves::TearDown() { std::filesystem::remove_all(dir); }

void UndrawnDrawingSaves::SetUp() {
  DrawingSaves::SetUp();
  loadOptions("<config><svgExport enable=\"false\"/></config>");
}

void UndrawnDrawingSaves::TearDown() {
  loadOptions("<config><svgExport enable=\"true\"/></config>");
  DrawingSaves::TearDown();
}

std::vector<int> DrawingSaves::saveVersions(QVDbDatabase& source) {
  std::vector<int> versions = {33};
  // Files up to R2004 also go back to their own generation's forms.
  if (QVDbDatabaseImpl::getImpl(&source)->lastSavedAsVersion() <= 25)
    versions.push_back(25);
  return versions;
}

void DrawingSaves::saveAndReadBack(QVDbDatabase& source, int version, QVDbDatabase& copy) {
  const std::filesystem::path saved = dir / ("saved" + std::to_string(version) + ".dwg");
  ASSERT_EQ(source.saveAs(saved.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
            QVDB::eOk);
  const QVDB::ErrorStatus status = copy.ReadFile(saved.wstring().c_str());
  ASSERT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;
}

}  // namespace qvtest
