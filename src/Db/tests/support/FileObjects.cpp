/*
 * Reads sample drawings and gives tests several ways through the objects of the result. Walks over
 * the file manager's object map cover what the file listed, while the walk by handle number and
 * the handle tree also reach objects made during the load. Further helpers judge a sample from its
 * manifest text alone, without opening it. A drawing has to be read first for the object walks to
 * find anything.
 */
#include "support/FileObjects.h"

#include <QV/Base/DbHandle.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbObject.h>
#include <QV/Base/DbStub.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "QvRecordingXmlFiler.h"
#include "QvRegex.h"
#include "QvTestData.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace qvtest {

// Erased objects are returned too, because the open asks for them. An object that answers with
// another handle than the one requested counts as not found.
QVDbObject* fileObjectOf(QVDbDatabase& db, std::uint64_t handle) {
  QVDbObjectId id;
  if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk || id.isNull())
    return nullptr;
  auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead, true));
  return object != nullptr && object->GetDbHandle() == QVDbHandle(handle) ? object : nullptr;
}

// Keyed by handle, so two loads of a drawing can be compared entry by entry. Objects erased by the
// load are included, unlike in forEachFileObject.
std::map<std::uint64_t, FileObjectForm> fileObjectForms(QVDbDatabase& db) {
  std::map<std::uint64_t, FileObjectForm> forms;
  for (const SimpleStub& entry : QVDbDatabaseImpl::getImpl(&db)->fileManager()->objectMap()) {
    QVDbObject* object = fileObjectOf(db, entry.m_handle);
    if (object == nullptr)
      continue;
    FileObjectForm& form = forms[entry.m_handle];
    form.cls = object->isA() != nullptr ? object->isA()->name().c_str() : L"?";
    form.proxy = object->isAProxy();
    qvtest::RecordingXmlFiler filer;
    object->WriteXmlDump(filer);
    form.xml = filer.lines();
  }
  return forms;
}

QVDB::ErrorStatus readDrawing(QVDbDatabase& db, const Drawing& drawing) {
  // The classes have to be registered before the read, which creates objects by class.
  registerObjectClasses();
  const std::string path = drawing.fullPath();
  // Each byte becomes one wide character, so the path has to be ASCII.
  const std::wstring wide(path.begin(), path.end());
  return db.ReadFile(wide.c_str());
}

void forEachFileObject(QVDbDatabase& db, const std::function<void(std::uint64_t, QVDbObject*)>& visit) {
  FileRWManager* manager = db.fileManager();
  // The expectation marks the test as failed but does not stop it, hence the separate return
  // before the pointer is used.
  EXPECT_NE(manager, nullptr);
  if (manager == nullptr)
    return;
  for (const SimpleStub& entry : manager->objectMap()) {
    QVDbObjectId id;
    if (db.getAcDbObjectId(id, false, QVDbHandle(entry.m_handle), 0) != QVDB::eOk || id.isNull())
      continue;
    // What the load erased (a purged block's entities) the drawing no
    // longer holds.
    if (id.isErased())
      continue;
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
    // Skips an id that opens an object registered under a different id, so the handle passed on
    // belongs to the object visited.
    if (object != nullptr && object->objectId() == id)
      visit(entry.m_handle, object);
  }
}

void forEachHandleObject(QVDbDatabase& db, const std::function<void(std::uint64_t, QVDbObject*)>& visit) {
  // The seed is the next free handle and is itself left out: with a seed of 0x20 the loop tries 1
  // to 0x1F. Gaps in the numbering are skipped.
  const auto last = static_cast<std::uint64_t>(QVDbDatabaseImpl::getImpl(&db)->header().m_HANDSEED);
  for (std::uint64_t handle = 1; handle < last; ++handle) {
    QVDbObjectId id;
    if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk || id.isNull())
      continue;
    auto* object = dynamic_cast<QVDbObject*>(id.openObject());
    if (object != nullptr && object->objectId() == id)
      visit(handle, object);
  }
}

// Nothing is opened or filtered here, so callers must check the ids themselves.
std::vector<QVDbObjectId> idsOf(QVDbDatabase& db) {
  const std::vector<QVDbStub*> stubs = stubsInHandleOrder(QVDbDatabaseImpl::getImpl(&db)->handleTree());
  return std::vector<QVDbObjectId>(stubs.begin(), stubs.end());
}

// Counts by DXF class name what forEachFileObject passes over as erased. Without a file manager
// the result is empty and the test does not fail.
std::map<std::string, int> erasedOnLoad(QVDbDatabase& db) {
  std::map<std::string, int> counts;
  FileRWManager* manager = db.fileManager();
  if (manager == nullptr)
    return counts;
  for (const SimpleStub& entry : manager->objectMap()) {
    QVDbObjectId id;
    if (db.getAcDbObjectId(id, false, QVDbHandle(entry.m_handle), 0) != QVDB::eOk || id.isNull() || !id.isErased())
      continue;
    // An object erased for good has left its stub, which still shows it.
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead, true));
    if (object != nullptr && object->isA() != nullptr)
      ++counts[Log::wconv(object->isA()->dxfName().c_str())];
  }
  return counts;
}

QVDbEntity* entityOf(QVDbObject* object) { return dynamic_cast<QVDbEntity*>(object); }

int manifestCount(const std::string& description, const std::string& kind) {
  // The two escaped bytes are the UTF-8 multiplication sign. The kind must follow a space, a colon
  // or the start of the text: for LINE, "MLINE×3 LINE×12" gives 12, and "MLINE×3" alone gives -1.
  // The kind goes into the pattern unescaped.
  const qvtest::Regex pattern("(^|[ :])" + kind + "\xC3\x97([0-9]+)");
  std::vector<std::string> match;
  // Group 1 is the separator, so the number is in group 2.
  return pattern.search(description, match) ? std::stoi(match[2]) : -1;
}

bool mayHoldHatches(const Drawing& drawing) {
  // Version codes of equal length sort as text: AC1012 is turned away, AC1014 passes.
  if ((drawing.type != "DWG" && drawing.type != "DXF") || drawing.version < "AC1014")
    return false;
  std::string description = drawing.description;
  std::transform(description.begin(), description.end(), description.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (description.find("hatch") != std::string::npos)
    return true;
  // Without a slash the search gives npos, and adding 1 wraps to 0, which keeps the whole path as
  // the name.
  const std::string name = drawing.path.substr(drawing.path.find_last_of('/') + 1);
  // Unlike the description, the name keeps its case, so both spellings of the first prefix are
  // listed.
  for (const char* start : {"hatch", "Hatch", "example_", "TS1.", "gh109_1."})
    if (name.rfind(start, 0) == 0)
      return true;
  return false;
}

}  // namespace qvtest
