// The XML form of a database written into a folder, for the tests that read
// it back.
#pragma once

#include <string>

class QVDbDatabase;

namespace qvtest {

// The folder of one dump, with the paths of its files.
struct DumpFiles {
  std::string folder;
  std::string root() const { return folder + "/drawing.xml"; }
  std::string objects() const { return folder + "/sections/AcDbObjects/AcDbObjects.xml"; }
  std::string section(const std::string& name) const { return folder + "/sections/" + name + "/" + name + ".xml"; }
};

// The XML form of `db` written into `parent`/drawing.dwg_dump.
DumpFiles writeDump(QVDbDatabase& db, const std::string& parent);

}  // namespace qvtest
