/*
 * Writes a database as a folder of XML files and brings those files back, as a loaded database or
 * as pugixml elements by handle. The database holds the dump object only while it writes: the dump
 * is detached before it goes out of scope. Elements collected by handle are stripped of offsets,
 * then printed as comparable text.
 */
#include "support/XmlDumps.h"

#include <QV/Base/Error.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/FileRWManager.h>
#include <QV/XmlIO/DwgXmlDump.h>

#include "support/XmlDumpCompare.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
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
  // This repeats the path given to the dump plus its "_dump" suffix, so the two must change
  // together.
  return DumpFiles{parent + "/drawing.dwg_dump"};
}

QVDB::ErrorStatus dumpAndReadBack(QVDbDatabase& db, const std::string& parent, QVDbDatabase& loaded) {
  const std::string root = writeDump(db, parent).root();
  return loaded.ReadFile(std::wstring(root.begin(), root.end()).c_str());
}

DrawingDump dumpDrawing(const std::string& input, const std::string& parent, bool saveDxf) {
  const auto widen = [](const std::string& text) { return std::wstring(text.begin(), text.end()); };
  const std::string name = std::filesystem::path(input).filename().string();
  DrawingDump result;
  std::filesystem::create_directories(parent);
  QVDbDatabase db(false, true);
  QVDwgXmlDump dump(widen(parent + "/" + name).c_str(), true, L"_dump");
  db.SetXmlDump(&dump);
  try {
    result.status = db.ReadFile(widen(input).c_str());
  } catch (const std::exception&) {
    result.status = QVDB::eInvalidInput;
  } catch (const QVError&) {
    result.status = QVDB::eInvalidInput;
  }
  // A drawing that needs recovery counts as read only when the database has a file manager. An
  // exception has already become eInvalidInput and fails both tests.
  result.read = result.status == QVDB::eOk || (result.status == QVDB::eDwgNeedsRecovery && db.fileManager());
  if (result.read) {
    db.WriteXmlDump();
    dump.Close();
  }
  db.SetXmlDump(nullptr);
  result.folder = parent + "/" + name + "_dump";
  // Only names directly in the folder qualify: "drawing.xml" has 11 characters and is compared
  // from position 7. The last match wins; without one, root stays empty.
  for (const std::string& file : dumpFiles(result.folder))
    if (file.find('/') == std::string::npos && file.size() > 4 && file.compare(file.size() - 4, 4, ".xml") == 0)
      result.root = result.folder + "/" + file;
  if (saveDxf && result.read) {
    result.dxf = parent + "/" + name + ".dxf";
    try {
      result.saved = db.dxfOut(widen(result.dxf).c_str());
    } catch (const std::exception&) {
      result.saved = QVDB::eInvalidInput;
    } catch (const QVError&) {
      result.saved = QVDB::eInvalidInput;
    }
  }
  return result;
}

// The nodes refer into `doc`, which must outlive the map. A failed parse is recorded without
// stopping the function, and of two elements with the same handle the later one stays.
std::map<std::uint64_t, pugi::xml_node> objectsByHandle(pugi::xml_document& doc, const DumpFiles& files) {
  std::map<std::uint64_t, pugi::xml_node> objects;
  const pugi::xml_parse_result parsed = doc.load_file(files.objects().c_str());
  EXPECT_TRUE(parsed) << files.objects() << ": " << parsed.description();
  for (pugi::xml_node node : doc.child("QVDB_DOCUMENT").children())
    if (node.type() == pugi::node_element)
      objects[handleOf(node)] = node;
  return objects;
}

// Base 16 accepts the "0x" prefix, so "0x1F" gives 31. Empty text, as from an absent attribute, or
// an overflowing number makes stoull throw.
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

namespace {

void removeOffsets(pugi::xml_node node) {
  node.remove_attribute("offset");
  for (pugi::xml_node child : node.children())
    removeOffsets(child);
}

}  // namespace

std::map<std::uint64_t, std::string> objectTexts(const DumpFiles& files) {
  pugi::xml_document doc;
  std::map<std::uint64_t, std::string> objects;
  for (auto& [handle, node] : objectsByHandle(doc, files)) {
    removeOffsets(node);
    objects[handle] = text(node);
  }
  return objects;
}

}  // namespace qvtest
