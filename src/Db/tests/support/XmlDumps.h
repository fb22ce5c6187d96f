// The XML form of a database written into a folder, for the tests that read
// it back.
#pragma once

#include <QV/Base/ErrorStatus.h>

#include <pugixml.hpp>

#include <cstdint>
#include <map>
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

// `db` dumped into `parent` and its root file read into `loaded`; the
// read's status.
QVDB::ErrorStatus dumpAndReadBack(QVDbDatabase& db, const std::string& parent, QVDbDatabase& loaded);

// A drawing dumped as qvdump dumps it: `input` read into a database with
// the dump of `parent`/<name>_dump attached, then the database's whole XML
// form; `root` is that folder's top file. With `saveDxf` the database read
// is also saved as `parent`/<name>.dxf.
struct DrawingDump {
  bool read = false;
  QVDB::ErrorStatus status = QVDB::eOk;
  QVDB::ErrorStatus saved = QVDB::eOk;
  std::string folder;
  std::string root;
  std::string dxf;
};
DrawingDump dumpDrawing(const std::string& input, const std::string& parent, bool saveDxf = false);

// The object elements of the dump's objects file, parsed into `doc`, by
// handle; a file that does not parse fails the test.
std::map<std::uint64_t, pugi::xml_node> objectsByHandle(pugi::xml_document& doc, const DumpFiles& files);

// The value of a hexadecimal attribute text, or all ones where it is none.
std::uint64_t handleValue(const char* text);

// The handle an element's "handle" attribute gives.
std::uint64_t handleOf(const pugi::xml_node& node);

// The element as text, without indentation.
std::string text(const pugi::xml_node& node);

// The object elements of a dump by handle, as text, without the offsets
// in the last file written: those follow from the sizes of the objects
// before them.
std::map<std::uint64_t, std::string> objectTexts(const DumpFiles& files);

}  // namespace qvtest
