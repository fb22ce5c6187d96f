#include "support/XmlDumps.h"

#include <QV/Db/DbDatabase.h>
#include <QV/XmlIO/DwgXmlDump.h>

#include <gtest/gtest.h>

#include <sstream>

namespace qvtest {

DumpFiles writeDump(QVDbDatabase& db, const std::string& parent) {
  const std::string path = parent + "/drawing.dwg";
  {
    QVDwgXmlDump dump(std::wstring(path.begin(), path.end()).c_str(), true, L"_dump");
    db.SetXmlDump(&dump);
    db.WriteXmlDump();
    db.SetXmlDump(nullptr);
    dump.Close();
  }
  return DumpFiles{parent + "/drawing.dwg_dump"};
}

QVDB::ErrorStatus dumpAndReadBack(QVDbDatabase& db, const std::string& parent, QVDbDatabase& loaded) {
  const std::string root = writeDump(db, parent).root();
  return loaded.ReadFile(std::wstring(root.begin(), root.end()).c_str());
}

std::map<std::uint64_t, pugi::xml_node> objectsByHandle(pugi::xml_document& doc, const DumpFiles& files) {
  std::map<std::uint64_t, pugi::xml_node> objects;
  const pugi::xml_parse_result parsed = doc.load_file(files.objects().c_str());
  EXPECT_TRUE(parsed) << files.objects() << ": " << parsed.description();
  for (pugi::xml_node node : doc.child("QVDB_DOCUMENT").children())
    if (node.type() == pugi::node_element)
      objects[handleOf(node)] = node;
  return objects;
}

std::uint64_t handleValue(const char* text) {
  try {
    return std::stoull(text, nullptr, 16);
  } catch (...) {
    return ~0ull;
  }
}

std::uint64_t handleOf(const pugi::xml_node& node) { return handleValue(node.attribute("handle").value()); }

std::string text(const pugi::xml_node& node) {
  std::ostringstream out;
  node.print(out, "", pugi::format_raw);
  return out.str();
}

}  // namespace qvtest
