// QvXmlFileReader: writes the geometry and text of line, arc, text and face
// elements of a file in the engine's XML form into the entities of a
// database that have their handles. It creates and deletes nothing and
// touches no other object; an element whose handle names nothing, or an
// object of another class, is passed over. A reader of its own, smaller than
// the drawing loader: its own callbacks, processors and attribute readers.
//
// Elements are recognised from the third level below the root on, at any
// depth, unless their parent is one of the four entity elements.
#pragma once

#include <QV/Base/String.h>
#include <QV/Ge/GePoint3d.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class QVDbDatabaseImpl;

namespace processors {
struct XmlfileSAXHandler;
class IBase;
}  // namespace processors

class QvXmlFileReader {
 public:
  QvXmlFileReader() = default;
  QvXmlFileReader(const wchar_t* path, QVDbDatabaseImpl* database);

  // Reads the whole file, patching as it goes: 0 for a well-formed document,
  // -1 otherwise, the entities patched before an error staying so. A file
  // that cannot be opened throws logic_error "QvXmlFileReader: Xml Parser is
  // NULL"; an error of a value (not a number, out of range, not UTF-8, a
  // fifth face corner) stops the parse and passes out once the parse is
  // cleaned up.
  int parse();

 private:
  QVDB::String m_path;
  QVDbDatabaseImpl* m_pDatabase = nullptr;
};

// The attribute readers: libxml2's SAX2 attribute array, five pointers per
// attribute; numbers from the start of a value, the rest ignored; a missing
// attribute leaves the target.
namespace rds {
void readPt3d(QVGePoint3d& point, int count, const char** attributes);
void readDouble(double& value, int count, const char** attributes);
void readUInt8(std::uint8_t& value, int count, const char** attributes);
void readHandle(std::uint64_t& value, const char* name, int count, const char** attributes);
// Every "value" in turn; the last one stays. Empty without one.
void readStr(QVDB::String& value, int count, const char** attributes);
std::wstring utf8_to_wstring(const std::string& text);
}  // namespace rds

namespace processors {

class IBase {
 public:
  virtual ~IBase() = default;
  virtual std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                         const char** attributes) = 0;
  virtual void onEnd(XmlfileSAXHandler* handler, const char* name) = 0;
};

struct XmlfileSAXHandler {
  std::deque<std::unique_ptr<IBase>> stack;
  QVDbDatabaseImpl* database = nullptr;
};

}  // namespace processors
