/*
 * Carries DXF text through a temporary file into a new database, since the database reads by path.
 * dxfFile builds such a text from groups, readDxfText writes it out and hands the path to
 * readDxfFile, and objectOfHandle then fetches single objects from the result.
 */
#include "support/DxfLoading.h"
#include "support/TestObjects.h"

#include <QV/Db/DbObject.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace qvtest {

// Only the name is made here; the file appears with the first write. The process id and a counter
// keep names apart between running processes and within one.
TempFile::TempFile(const std::string& suffix) {
  static std::atomic<unsigned> counter{0};
  const char* dir = std::getenv("TMPDIR");
  m_path = std::string(dir != nullptr && *dir != 0 ? dir : "/tmp") + "/qvdxf_" + std::to_string(::getpid()) + "_" +
           std::to_string(counter++) + suffix;
}

TempFile::~TempFile() { std::remove(m_path.c_str()); }

void TempFile::write(const std::string& bytes) const {
  std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string TempFile::read() const {
  std::ifstream in(m_path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

DxfRead readDxfFile(const std::string& path, bool defaults) {
  registerObjectClasses();
  DxfRead result;
  result.db = std::make_unique<QVDbDatabase>(defaults, true);
  // Each byte becomes one wide character, so the path has to be ASCII.
  const std::wstring wide(path.begin(), path.end());
  // The database is returned whatever the status, so callers check the status first.
  result.status = result.db->ReadFile(wide.c_str());
  return result;
}

DxfRead readDxfText(const std::string& text, bool defaults) {
  TempFile file(".dxf");
  file.write(text);
  return readDxfFile(file.path(), defaults);
}

std::string dxfFile(const char* version, const std::vector<DxfGroup>& header, const std::vector<DxfGroup>& body) {
  std::vector<DxfGroup> groups = {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, version}};
  groups.insert(groups.end(), header.begin(), header.end());
  groups.push_back({0, "ENDSEC"});
  groups.insert(groups.end(), body.begin(), body.end());
  groups.push_back({0, "EOF"});
  return dxfLines(groups);
}

QVDbObject* objectOfHandle(QVDbDatabase& db, std::uint64_t handle) {
  QVDbObjectId id;
  if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk || id.isNull())
    return nullptr;
  // The object comes back open for read and is not closed here.
  return dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
}

}  // namespace qvtest
