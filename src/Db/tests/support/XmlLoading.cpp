/*
 * Builds the text of small XML drawings, loads it through a temporary file and looks up the
 * resulting objects by handle. The element builders nest as plain strings, so names, attributes
 * and children must already be valid XML. Lookups answer a missing object with null or an empty
 * list instead of failing.
 */
#include "support/XmlLoading.h"

#include "QvXmlFiles.h"
#include "support/TestObjects.h"

#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObject.h>

#include <cstdio>
#include <memory>

namespace qvtest {

std::uint64_t handleOf(const QVDbObjectId& id) { return id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle()); }

std::string objectAttributes(std::uint64_t handle, std::uint64_t owner) {
  // Two handles of 16 digits each bring the text to about 140 characters, so it fits without being
  // cut.
  char text[256];
  std::snprintf(text, sizeof text,
                "handle=\"0x%llX\" objectFlags=\"0x25008\" ownerId=\"0x%llX\" reactorsCount=\"0\" hasDsData=\"0\" "
                "hasXdata=\"0\" noXDictionary=\"1\"",
                static_cast<unsigned long long>(handle), static_cast<unsigned long long>(owner));
  return text;
}

std::string objectElement(const std::string& name, std::uint64_t handle, std::uint64_t owner,
                          const std::string& children) {
  return "<" + name + " " + objectAttributes(handle, owner) + ">" + children + "</" + name + ">\n";
}

// The handles must agree: the header names block table 0x1, which owns the model space record
// 0x1F, so elements in `entities` should name 0x1F as owner.
std::string xmlDrawing(const std::string& entities, const std::string& header, const std::string& tables) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QVDB_DOCUMENT><Sections>\n"
         "<QvHeader fileVersion=\"33\" mrelVersion=\"33\" origFileVersion=\"33\" origFileAppVersion=\"33\" "
         "origFileAppMVersion=\"0\" codePageId=\"30\">\n"
         "<SysVars blocktableId=\"0x1\" " +
         header +
         "/>\n</QvHeader>\n<QvDbObjects>\n"
         "<QvDbBlockTable " +
         objectAttributes(0x1, 0) +
         ">\n"
         "<QvDbBlockTableRecord " +
         objectAttributes(0x1F, 0x1) +
         ">\n<Name value=\"*Model_Space\"/>\n" + entities +
         "</QvDbBlockTableRecord>\n</QvDbBlockTable>\n" + tables +
         "</QvDbObjects>\n</Sections></QVDB_DOCUMENT>\n";
}

QVDB::ErrorStatus readXmlText(QVDbDatabase& db, const std::string& text, const std::string& name) {
  // The classes are registered before the read, and the temporary folder stays in scope until
  // ReadFile has returned.
  registerObjectClasses();
  TempDir dir;
  const std::string path = dir.file(name);
  writeFile(path, text);
  const std::wstring wide(path.begin(), path.end());
  return db.ReadFile(wide.c_str());
}

SaxAttributes::SaxAttributes(std::initializer_list<std::pair<std::string, std::string>> attributes) {
  // Offsets are recorded first because appending can move the buffer. Pointers are taken only in
  // the second pass, when names and values no longer change. With values "12" and "5" the buffer
  // is "12959" and the starts are 0 and 3.
  std::vector<std::size_t> starts;
  for (const auto& attribute : attributes) {
    m_names.push_back(attribute.first);
    starts.push_back(m_values.size());
    m_values += attribute.second;
    // A reader that ignores the end pointer picks up this digit and gets 129 instead of 12, so the
    // mistake shows.
    m_values += '9';
  }
  std::size_t i = 0;
  for (const auto& attribute : attributes) {
    const char* value = m_values.data() + starts[i];
    m_pointers.insert(m_pointers.end(), {m_names[i].c_str(), nullptr, nullptr, value, value + attribute.second.size()});
    ++i;
  }
}

QVDbObject* objectAt(QVDbDatabase& db, std::uint64_t handle) {
  QVDbObjectId id;
  if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk || id.isNull())
    return nullptr;
  return dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
}

}  // namespace qvtest

namespace qvtest {

std::vector<std::uint64_t> entityHandles(QVDbDatabase& db, std::uint64_t record) {
  std::vector<std::uint64_t> handles;
  auto* block = dynamic_cast<QVDbBlockTableRecord*>(objectAt(db, record));
  // An absent record, or an object of another class, gives the same empty list as a block without
  // entities.
  if (block == nullptr)
    return handles;
  QVDbBlockTableRecordIterator* raw = nullptr;
  if (block->newIterator(raw, true, true) != QVDB::eOk || raw == nullptr)
    return handles;
  // The iterator belongs to the caller, so the unique_ptr frees it when the loop ends.
  for (std::unique_ptr<QVDbBlockTableRecordIterator> it(raw); !it->done(); it->step(true, true)) {
    QVDbObjectId id;
    it->getEntityId(id);
    handles.push_back(static_cast<std::uint64_t>(id.handle()));
  }
  return handles;
}

}  // namespace qvtest
