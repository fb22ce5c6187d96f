// Every shared drawing saved in every form and read back: of each class, the
// objects the file gives back and those the save's report names are at
// least the drawing's. What the file holds and its read takes into other
// objects (the header's round-trip records, the drawing properties, the
// current scale's variable) counts as given back. Xrecords and dictionaries
// are compared by handle: the round-trip records a save writes make a
// read-back hold more of them, which would hide a lost one in a count. A
// reference comes back with the block it shows, and a DXF file lists no
// object the save left out in a dictionary.
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/DxfText.h"
#include "support/FileObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const qvtest::SaveForm kForms[] = {
    {"DWG AC1014", false, 21}, {"DWG AC1015", false, 23}, {"DWG AC1018", false, 25}, {"DWG AC1024", false, 29},
    {"DWG AC1027", false, 31}, {"DWG AC1032", false, 33}, {"DXF R14", true, 21},     {"DXF R2000", true, 23},
    {"DXF R2004", true, 25},   {"DXF R2007", true, 27},   {"DXF R2010", true, 29},   {"DXF R2013", true, 31},
    {"DXF R2018", true, 33},
};

bool comparedByHandle(const std::string& cls) { return cls == "AcDbXrecord" || cls == "AcDbDictionary"; }

std::string classOf(const QVDbObject* object) {
  return object->isA() != nullptr ? Log::wconv(object->isA()->name().c_str()) : std::string("?");
}

// The class of each object of the database by handle: the live ones that
// no erased owner holds, and with `erasedToo` those a load erased as well.
std::map<std::uint64_t, std::string> classesHeld(QVDbDatabase& db, bool erasedToo) {
  std::map<std::uint64_t, std::string> classes;
  for (const QVDbObjectId& id : qvtest::idsOf(db)) {
    const auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead, erasedToo));
    if (object == nullptr || object->objectId() != id)
      continue;
    bool ownerErased = false;
    int depth = 0;
    for (QVDbStub* owner = static_cast<QVDbStub*>(id)->Owner(); owner != nullptr && !ownerErased && depth < 64;
         owner = owner->Owner(), ++depth)
      ownerErased = QVDbObjectId(owner).isErased();
    if (erasedToo || !ownerErased)
      classes[static_cast<std::uint64_t>(id.handle())] = classOf(object);
  }
  return classes;
}

// The live block references of the database by handle, each with whether
// its block is there (not erased).
std::map<std::uint64_t, bool> blockReferences(QVDbDatabase& db) {
  std::map<std::uint64_t, bool> references;
  for (const QVDbObjectId& id : qvtest::idsOf(db)) {
    if (id.isErased())
      continue;
    const auto* reference = dynamic_cast<QVDbBlockReference*>(id.openObject(QVDB::kForRead));
    if (reference == nullptr || reference->objectId() != id)
      continue;
    const QVDbObjectId block = reference->blockTableRecord();
    references[static_cast<std::uint64_t>(id.handle())] = !block.isNull() && !block.isErased();
  }
  return references;
}

// The handles of the records of a DXF file, each with its record type; the
// null references of dictionary entries ("3" key, then "350 0" or "360 0")
// by the dictionary's handle.
struct DxfRecords {
  std::map<std::uint64_t, std::string> types;
  std::map<std::uint64_t, std::vector<std::string>> nullEntries;
};

DxfRecords dxfRecordsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  DxfRecords records;
  std::string type;
  std::uint64_t handle = 0;
  std::string key;
  for (const qvtest::DxfGroup& group : qvtest::dxfGroups(text.str())) {
    if (group.code == 0) {
      type = group.value;
      handle = 0;
    } else if ((group.code == 5 || group.code == 105) && handle == 0 && type != "SECTION") {
      handle = std::strtoull(group.value.c_str(), nullptr, 16);
      records.types[handle] = type;
    } else if (group.code == 3) {
      key = group.value;
    } else if ((group.code == 350 || group.code == 360) && group.value == "0" &&
               (type == "DICTIONARY" || type == "ACDBDICTIONARYWDFLT")) {
      records.nullEntries[handle].push_back(key);
    }
  }
  return records;
}

// A key as the file gives it, in UTF-8: files before AC1021 write the
// characters above 127 as "\U+XXXX".
std::string keyOf(const std::string& filed) {
  std::string key;
  for (size_t i = 0; i < filed.size(); ++i) {
    if (filed.compare(i, 3, "\\U+") == 0 && i + 7 <= filed.size()) {
      char* end = nullptr;
      const std::string digits = filed.substr(i + 3, 4);
      const long code = std::strtol(digits.c_str(), &end, 16);
      if (end == digits.c_str() + 4) {
        key += Log::wconv(std::wstring(1, static_cast<wchar_t>(code)));
        i += 6;
        continue;
      }
    }
    key += filed[i];
  }
  return key;
}

QVDbObject* objectOf(QVDbDatabase& db, std::uint64_t handle) {
  QVDbObjectId id;
  if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk || id.isNull())
    return nullptr;
  return dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
}

class SavesNameLosses : public qvtest::DrawingSaves {
 protected:
  SavesNameLosses() : DrawingSaves("qv_saves_name_losses_") {}
};

TEST_P(SavesNameLosses, WhatAReadBackLacksIsNamedAndNoEntryOrReferenceIsLeftEmpty) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  QV_READ_DRAWING_OR_SKIP(source, d);
  for (const qvtest::SaveForm& form : kForms) {
    SCOPED_TRACE(form.name);
    // What the drawing holds when it is saved: the save before may have
    // changed it.
    const std::map<std::uint64_t, std::string> drawing = classesHeld(source, false);
    const std::map<std::uint64_t, bool> references = blockReferences(source);
    // Each save writes a recompose set of its own, under a handle of its
    // own: the drawing's is no object the file could keep.
    std::set<std::uint64_t> rewritten;
    if (auto* root = dynamic_cast<QVDbDictionary*>(source.getNamedObjectsDictionaryId().openObject(QVDB::kForRead))) {
      QVDbObjectId recomposeSet;
      if (root->getAt(L"ACDB_RECOMPOSE_DATA", recomposeSet) == QVDB::eOk && !recomposeSet.isNull())
        rewritten.insert(static_cast<std::uint64_t>(recomposeSet.handle()));
    }

    QVDbDatabase copy(false, true);
    if (!saveAndReadBack(source, form, copy))
      continue;
    const QVDbSaveLosses named = QVDbDatabaseImpl::getImpl(&source)->saveLosses();
    const std::filesystem::path file = dir / (form.dxf ? "saved.dxf" : "saved.dwg");

    // What the file holds: what its read gives back, erased or not, and
    // what the read took into other objects (counted as the drawing's).
    std::map<std::uint64_t, std::string> inFile = classesHeld(copy, true);
    DxfRecords records;
    if (form.dxf) {
      records = dxfRecordsOf(file);
      for (const auto& entry : records.types)
        if (inFile.count(entry.first) == 0 && drawing.count(entry.first) != 0)
          inFile[entry.first] = drawing.at(entry.first);
    } else if (const FileRWManager* manager = copy.fileManager()) {
      for (const SimpleStub& entry : manager->objectMap())
        if (inFile.count(entry.m_handle) == 0 && drawing.count(entry.m_handle) != 0)
          inFile[entry.m_handle] = drawing.at(entry.m_handle);
    }
    std::map<std::string, unsigned> held;
    std::map<std::string, unsigned> found;
    std::map<std::string, unsigned> lacking;
    std::map<std::string, std::string> firstLacking;
    for (const auto& [handle, cls] : inFile)
      ++found[cls];
    for (const auto& [handle, cls] : drawing) {
      ++held[cls];
      if (!comparedByHandle(cls) || rewritten.count(handle) != 0)
        continue;
      const auto there = inFile.find(handle);
      if (there != inFile.end() && there->second == cls)
        continue;
      if (lacking[cls]++ == 0) {
        std::ostringstream text;
        text << std::hex << std::uppercase << handle;
        firstLacking[cls] = text.str();
      }
    }
    for (const auto& [cls, count] : held)
      if (!comparedByHandle(cls) && found[cls] < count)
        lacking[cls] = count - found[cls];
    std::ostringstream unnamed;
    for (const auto& [cls, count] : lacking) {
      const auto listed = named.byClass.find(cls);
      const unsigned said = listed == named.byClass.end() ? 0 : listed->second;
      if (said < count)
        unnamed << "  " << cls << " " << count - said << " of " << count << " lacking"
                << (firstLacking.count(cls) != 0 ? ", the first " + firstLacking[cls] : std::string()) << "\n";
    }
    EXPECT_TRUE(unnamed.str().empty()) << "read back without a word (named: " << named.summary() << "):\n"
                                       << unnamed.str();

    // What the file holds, its read keeps where a reference shows it: a
    // block is no object the read may take out.
    std::ostringstream blind;
    for (const auto& [handle, shows] : blockReferences(copy)) {
      const auto was = references.find(handle);
      if (!shows && was != references.end() && was->second)
        blind << " " << std::hex << std::uppercase << handle;
    }
    EXPECT_TRUE(blind.str().empty()) << "references read back without their block:" << blind.str();

    // A dictionary entry of the file with a null reference where the
    // drawing's entry holds an object: an object the save left out, which
    // a reader would meet as an entry of nothing.
    std::ostringstream listed;
    for (const auto& [handle, keys] : records.nullEntries) {
      auto* dictionary = dynamic_cast<QVDbDictionary*>(objectOf(source, handle));
      if (dictionary == nullptr)
        continue;
      std::map<std::string, QVDbObjectId> entries;
      for (std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator()); !it->done(); it->next())
        entries[Log::wconv(it->name())] = it->objectId();
      for (const std::string& key : keys) {
        const auto entry = entries.find(keyOf(key));
        if (entry != entries.end() && !entry->second.isNull())
          listed << "  " << std::hex << std::uppercase << handle << " \"" << key << "\"\n";
      }
    }
    EXPECT_TRUE(listed.str().empty()) << "entries of left-out objects, with a null reference:\n" << listed.str();
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, SavesNameLosses,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.type == "DWG" || d.type == "DXF";
                         })),
                         qvtest::DrawingName());

}  // namespace
