// DXF text read through the database's file reading, for the loader tests:
// the text goes to a temporary .dxf file, a new database reads it.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbDatabase.h>

#include <memory>
#include <string>
#include <vector>

#include "support/DxfText.h"

namespace qvtest {

struct DxfRead {
  QVDB::ErrorStatus status = QVDB::eOk;
  std::unique_ptr<QVDbDatabase> db;
};

// A temporary file of this process, removed with the object.
class TempFile {
 public:
  explicit TempFile(const std::string& suffix);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& path() const { return m_path; }
  std::wstring widePath() const { return std::wstring(m_path.begin(), m_path.end()); }
  void write(const std::string& bytes) const;
  std::string read() const;

 private:
  std::string m_path;
};

// The text read into a database made without (or with) its default drawing.
DxfRead readDxfText(const std::string& text, bool defaults = false);
DxfRead readDxfFile(const std::string& path, bool defaults = false);

// A minimal file of the version: HEADER with the groups given after
// $ACADVER, then `body` (sections of groups), then EOF.
std::string dxfFile(const char* version, const std::vector<DxfGroup>& header, const std::vector<DxfGroup>& body);

// The object of a handle, null without one.
QVDbObject* objectOfHandle(QVDbDatabase& db, std::uint64_t handle);

}  // namespace qvtest
