// Every shared drawing saved in every form and read back, object by object:
// each object of the drawing is live in the read-back under its handle, as
// the same class, or a load conversion takes it into the object it stands
// for, or the save's report names it; an entity's colour and transparency
// and a layer's colour come back whole, or the report names the object too.
// The file refers to nothing it does not hold: in DXF every reference group
// (a block record's list of its references too) names a record of the file
// or is 0, and no dictionary entry is empty; a DWG read-back meets no handle
// of its file without an object. References that named no object in the
// drawing read are no fault of the save. No DXF read purges a block.
#include <QV/Base/CmTransparency.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DbRotatedDimension.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Dxf/ProxyStuff.h"
#include "Objects/DbObjectImpl.h"
#include "SymbolTables/DbLayerTableRecordImpl.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"
#include "QvTestData.h"
#include "support/ByClass.h"
#include "support/DrawingSaves.h"
#include "support/DxfText.h"
#include "support/FileObjects.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr auto& kForms = qvtest::kEverySaveForm;

std::string hex(std::uint64_t value) {
  std::ostringstream text;
  text << std::hex << std::uppercase << value;
  return text.str();
}

std::string classOf(const QVDbObject* object) {
  return object->isA() != nullptr ? Log::wconv(object->isA()->name().c_str()) : std::string("?");
}

struct Object {
  std::string cls;
  // Where it sits: a key of the named-objects dictionary (an entry of it or
  // what such an entry holds), "" for anything else.
  std::string rootKey;
  // The key of a variable of the variable dictionary, and its value.
  std::string variable;
  std::string value;
  // An entity's colour word, names and transparency word, a layer's colour
  // word and names; "" for anything else and for a block's begin and end,
  // which draw nothing.
  std::string colour;
  // A record of an external reference that no entity names, or what one
  // holds, in a drawing without VISRETAIN.
  bool dependent = false;
};

std::string colourOf(const QVCmColor& color) {
  std::string text = hex(color.color());
  if (!color.bookName().isEmpty() || !color.colorName().isEmpty())
    text += " " + Log::wconv(color.bookName().c_str()) + "$" + Log::wconv(color.colorName().c_str());
  return text;
}

std::string colourOf(const QVDbObject* object) {
  if (const auto* layer = dynamic_cast<const QVDbLayerTableRecord*>(object))
    return colourOf(layer->color());
  const auto* entity = dynamic_cast<const QVDbEntity*>(object);
  if (entity == nullptr || dynamic_cast<const QVDbBlockBegin*>(object) != nullptr ||
      dynamic_cast<const QVDbBlockEnd*>(object) != nullptr)
    return std::string();
  return colourOf(entity->color()) + " T" + hex(entity->transparency().value());
}

// The entries of the dictionary by handle, each with its key.
std::map<std::uint64_t, std::string> keysOf(const QVDbObjectId& id) {
  std::map<std::uint64_t, std::string> keys;
  if (auto* dictionary = dynamic_cast<QVDbDictionary*>(id.openObject(QVDB::kForRead)))
    for (std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator()); !it->done(); it->next())
      if (!it->objectId().isNull())
        keys[static_cast<std::uint64_t>(it->objectId().handle())] = Log::wconv(it->name());
  return keys;
}

// The records entities name: their layers, linetypes, blocks, text and
// dimension styles, and the linetypes of those layers.
std::set<QVDbStub*> recordsEntitiesName(QVDbDatabase& db) {
  std::set<QVDbStub*> named;
  const auto name = [&named](const QVDbObjectId& id) {
    if (!id.isNull())
      named.insert(static_cast<QVDbStub*>(id));
  };
  for (const QVDbObjectId& id : qvtest::idsOf(db)) {
    const auto* entity = id.isErased() ? nullptr : dynamic_cast<QVDbEntity*>(id.openObject(QVDB::kForRead));
    if (entity == nullptr)
      continue;
    name(entity->layerId());
    name(entity->linetypeId());
    if (const auto* layer = dynamic_cast<QVDbLayerTableRecord*>(entity->layerId().openObject(QVDB::kForRead)))
      name(layer->linetypeObjectId());
    if (const auto* reference = dynamic_cast<const QVDbBlockReference*>(entity))
      name(reference->blockTableRecord());
    if (const auto* text = dynamic_cast<const QVDbText*>(entity))
      name(text->textStyle());
    if (const auto* text = dynamic_cast<const QVDbMText*>(entity))
      name(text->textStyle());
    if (const auto* dimension = dynamic_cast<const QVDbDimension*>(entity))
      name(dimension->dimensionStyle());
  }
  return named;
}

// The live objects of the database that no erased owner holds, by handle.
std::map<std::uint64_t, Object> liveObjects(QVDbDatabase& db) {
  std::map<std::uint64_t, Object> objects;
  const bool retain = db.visretain();
  const std::set<QVDbStub*> named = retain ? std::set<QVDbStub*>() : recordsEntitiesName(db);
  const std::map<std::uint64_t, std::string> rootEntries = keysOf(db.getNamedObjectsDictionaryId());
  QVDbObjectId variableDictionary;
  if (auto* root = dynamic_cast<QVDbDictionary*>(db.getNamedObjectsDictionaryId().openObject(QVDB::kForRead)))
    root->getAt(L"AcDbVariableDictionary", variableDictionary);
  const std::map<std::uint64_t, std::string> variables = keysOf(variableDictionary);
  for (const QVDbObjectId& id : qvtest::idsOf(db)) {
    if (id.isErased())
      continue;
    const auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
    if (object == nullptr || object->objectId() != id)
      continue;
    bool ownerErased = false;
    bool dependent = false;
    std::string rootKey;
    int depth = 0;
    for (QVDbStub* at = static_cast<QVDbStub*>(id); at != nullptr && !ownerErased && depth < 64;
         at = at->Owner(), ++depth) {
      ownerErased = at != static_cast<QVDbStub*>(id) && QVDbObjectId(at).isErased();
      const auto key = rootEntries.find(static_cast<std::uint64_t>(at->handle()));
      if (key != rootEntries.end())
        rootKey = key->second;
      if (!retain && named.count(at) == 0)
        if (auto* record = dynamic_cast<QVDbSymbolTableRecord*>(QVDbObjectId(at).openObject(QVDB::kForRead)))
          dependent = dependent || record->isDependent();
    }
    const auto variable = variables.find(static_cast<std::uint64_t>(id.handle()));
    const auto* var = dynamic_cast<const QVDbDictionaryVar*>(object);
    if (!ownerErased)
      objects[static_cast<std::uint64_t>(id.handle())] = {
          classOf(object), rootKey, variable != variables.end() ? variable->second : "",
          var != nullptr ? Log::wconv(var->value().c_str()) : "", colourOf(object), dependent};
  }
  return objects;
}

// What a read of a file of the form takes into other objects by its load
// conversion: a file up to AC1015 keeps the header's round-trip values and
// the drawing properties in the named-objects dictionary, and its read
// takes them into the header and the summary information; it takes the
// current annotation scale's variable out, which the read gives back only
// as "1:1" (a save names any other scale). Without VISRETAIN a read of any
// file erases the records of external references no object uses, which
// their reference gives again: those an entity names it keeps.
bool takenInByLoad(const Object& object, int version) {
  constexpr int kLastRoundTripHeader = 23;
  return object.dependent ||
         (version <= kLastRoundTripHeader &&
          (object.rootKey == "ACDBHEADERROUNDTRIPXREC" || object.rootKey == "DWGPROPS" ||
           (object.variable == "CANNOSCALE" && object.value == "1:1")));
}

// The handles the database's handle tree holds without an object: a DWG
// read makes a stub for every handle a record refers to.
std::set<std::uint64_t> handlesWithoutObjects(QVDbDatabase& db) {
  std::set<std::uint64_t> empty;
  for (QVDbStub* stub : stubsInHandleOrder(QVDbDatabaseImpl::getImpl(&db)->handleTree()))
    if (stub->IsNull() && static_cast<std::uint64_t>(stub->handle()) != 0)
      empty.insert(static_cast<std::uint64_t>(stub->handle()));
  return empty;
}

bool namesAnObject(QVDbDatabase& db, std::uint64_t handle) {
  QVDbObjectId id;
  if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk || id.isNull() || id.isErased())
    return false;
  return id.openObject(QVDB::kForRead) != nullptr;
}

bool isReferenceCode(int code) { return code >= 330 && code <= 369; }

// The records of a DXF file by handle, each with its type; its references
// by the handle they name, each with the record and group that names it;
// its dictionary entries without an object ("3" key, then "350 0" or
// "360 0") by the dictionary's handle.
struct DxfFile {
  std::map<std::uint64_t, std::string> records;
  std::map<std::uint64_t, std::string> references;
  std::map<std::uint64_t, std::vector<std::string>> nullEntries;
};

DxfFile dxfFileOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  DxfFile dxf;
  std::string type;
  std::uint64_t handle = 0;
  std::string key;
  bool extendedData = false;
  for (const qvtest::DxfGroup& group : qvtest::dxfGroups(text.str())) {
    if (group.code == 0) {
      type = group.value;
      handle = 0;
      extendedData = false;
    } else if (group.code == 1001) {
      extendedData = true;
    } else if ((group.code == 5 || group.code == 105) && handle == 0 && type != "SECTION") {
      handle = std::strtoull(group.value.c_str(), nullptr, 16);
      dxf.records[handle] = type;
    } else if (group.code == 3) {
      key = group.value;
    } else if (isReferenceCode(group.code) && !extendedData) {
      const std::uint64_t named = std::strtoull(group.value.c_str(), nullptr, 16);
      if (named != 0) {
        dxf.references.emplace(named, type + " " + hex(handle) + " " + std::to_string(group.code));
      } else if ((group.code == 350 || group.code == 360) && (type == "DICTIONARY" || type == "ACDBDICTIONARYWDFLT")) {
        dxf.nullEntries[handle].push_back(key);
      }
    }
  }
  return dxf;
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

using qvtest::ByClass;

// `source` saved in the form as `file` and read back: each object the
// drawing held is in the read-back under its handle, or taken in by the
// read's load conversion, or named by the save; the file refers to no
// object it does not hold. False for an R14 save refused before the file is
// made (two records of a table would share a name).
bool expectEveryObjectBackOrNamed(QVDbDatabase& source, const qvtest::SaveForm& form,
                                  const std::filesystem::path& file) {
  // What the drawing holds when it is saved: the save before may have
  // changed it.
  std::map<std::uint64_t, Object> drawing = liveObjects(source);
  // Each save writes a recompose set of its own, under a handle of its
  // own: the drawing's is no object the file could keep.
  if (auto* root = dynamic_cast<QVDbDictionary*>(source.getNamedObjectsDictionaryId().openObject(QVDB::kForRead))) {
    QVDbObjectId recomposeSet;
    if (root->getAt(L"ACDB_RECOMPOSE_DATA", recomposeSet) == QVDB::eOk && !recomposeSet.isNull())
      drawing.erase(static_cast<std::uint64_t>(recomposeSet.handle()));
  }
  const QVDB::ErrorStatus saved = qvtest::saveIn(source, form, file);
  if (form.version == 21 && saved == QVDB::eNotImplementedYet)
    return false;
  EXPECT_EQ(saved, QVDB::eOk);
  QVDbDatabase copy(false, true);
  const QVDB::ErrorStatus read = saved == QVDB::eOk ? copy.ReadFile(file.wstring().c_str()) : saved;
  EXPECT_TRUE(qvtest::readable(read)) << read;
  if (!qvtest::readable(read))
    return true;
  const QVDbSaveLosses named = QVDbDatabaseImpl::getImpl(&source)->saveLosses();
  const std::map<std::uint64_t, Object> readBack = liveObjects(copy);

  ByClass unnamed;
  ByClass otherClass;
  ByClass otherColour;
  ByClass namedButBack;
  for (const auto& [handle, object] : drawing) {
    const auto there = readBack.find(handle);
    if (there != readBack.end() && there->second.cls == object.cls) {
      if (there->second.colour != object.colour && !named.names(handle))
        otherColour.add(object.cls, hex(handle) + " " + object.colour + " as " + there->second.colour);
      // A dictionary is named when the file or its read drops it: one read
      // back is named for nothing.
      if (named.names(handle) && object.cls == "AcDbDictionary")
        namedButBack.add(object.cls, hex(handle));
      continue;
    }
    if (named.names(handle) || takenInByLoad(object, form.version))
      continue;
    if (there == readBack.end())
      unnamed.add(object.cls, hex(handle));
    else
      otherClass.add(object.cls, hex(handle) + " as " + there->second.cls);
  }
  EXPECT_TRUE(unnamed.empty()) << "read back without a word (named: " << named.summary() << "):\n" << unnamed.text();
  EXPECT_TRUE(otherClass.empty()) << "read back as another class without a word:\n" << otherClass.text();
  EXPECT_TRUE(otherColour.empty()) << "read back with another colour or transparency without a word:\n"
                                   << otherColour.text();
  EXPECT_TRUE(namedButBack.empty()) << "named, and read back under its handle:\n" << namedButBack.text();

  // What the file refers to, it holds.
  ByClass dangling;
  const auto target = [&](std::uint64_t handle) {
    const auto was = drawing.find(handle);
    return was != drawing.end() ? was->second.cls : std::string("(not in the drawing)");
  };
  if (form.dxf) {
    const DxfFile dxf = dxfFileOf(file);
    for (const auto& [handle, from] : dxf.references)
      if (dxf.records.count(handle) == 0 && namesAnObject(source, handle))
        dangling.add(target(handle), hex(handle) + " (" + from + ")");
    for (const auto& [handle, keys] : dxf.nullEntries) {
      auto* dictionary =
          dynamic_cast<QVDbDictionary*>(namesAnObject(source, handle) ? qvtest::fileObjectOf(source, handle) : nullptr);
      if (dictionary == nullptr)
        continue;
      std::map<std::string, QVDbObjectId> entries;
      for (std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator()); !it->done(); it->next())
        entries[Log::wconv(it->name())] = it->objectId();
      for (const std::string& key : keys) {
        const auto entry = entries.find(keyOf(key));
        if (entry != entries.end() && !entry->second.isNull() &&
            namesAnObject(source, static_cast<std::uint64_t>(entry->second.handle())))
          dangling.add("entry without object", hex(handle) + " \"" + key + "\"");
      }
    }
    // The read keeps every block record the file holds, but for one of an
    // external reference without VISRETAIN that nothing uses.
    for (const auto& [handle, type] : dxf.records) {
      const auto was = drawing.find(handle);
      if (type == "BLOCK_RECORD" && readBack.count(handle) == 0 && (was == drawing.end() || !was->second.dependent))
        dangling.add("block record the read purged", hex(handle));
    }
  } else {
    for (std::uint64_t handle : handlesWithoutObjects(copy))
      if (namesAnObject(source, handle))
        dangling.add(target(handle), hex(handle));
  }
  EXPECT_TRUE(dangling.empty()) << "the file refers to what it does not hold:\n" << dangling.text();
  return true;
}

class SavesNameLosses : public qvtest::DrawingSaves {
 protected:
  SavesNameLosses() : DrawingSaves("qv_saves_name_losses_") {}
};

TEST_P(SavesNameLosses, EachObjectComesBackUnderItsHandleOrIsNamedAndTheFileHoldsWhatItRefersTo) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  QV_READ_DRAWING_OR_SKIP(source, d);
  for (const qvtest::SaveForm& form : kForms) {
    SCOPED_TRACE(form.name);
    expectEveryObjectBackOrNamed(source, form, dir / (form.dxf ? "saved.dxf" : "saved.dwg"));
  }
}

// Small drawings of what a read takes out of a file: each opened from its
// file, as users meet them, then saved in every form and read back.
class MadeDrawingSaves : public qvtest::DrawingSaves {
 protected:
  MadeDrawingSaves() : DrawingSaves("qv_made_drawing_saves_") {}

  using Groups = std::vector<qvtest::DxfGroup>;
  // The drawing `build` makes in a default drawing, saved as AC1032 and read
  // back into `db`; with `edit`, saved as R2018 DXF instead, the file's
  // groups edited as a damaged or an other program's file would hold them.
  void opened(const std::function<void(QVDbDatabase&)>& build, QVDbDatabase& db,
              const std::function<void(Groups&)>& edit = nullptr) {
    QVDbDatabase made(true, false);
    build(made);
    const std::filesystem::path file = dir / (edit ? "made.dxf" : "made.dwg");
    ASSERT_EQ(edit ? made.dxfOut(file.wstring().c_str(), 16, QVDB::kDHL_1032)
                   : made.saveAs(file.wstring().c_str(), false, QVDB::kDHL_1032, nullptr),
              QVDB::eOk);
    if (edit) {
      std::ifstream in(file, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      in.close();
      Groups groups = qvtest::dxfGroups(text.str());
      edit(groups);
      std::ofstream(file, std::ios::binary | std::ios::trunc) << qvtest::dxfLines(groups);
    }
    ASSERT_EQ(db.ReadFile(file.wstring().c_str()), QVDB::eOk);
  }
};

// The records of the groups: the index of each "0" group with its type.
std::vector<std::pair<size_t, std::string>> recordsOf(const std::vector<qvtest::DxfGroup>& groups) {
  std::vector<std::pair<size_t, std::string>> records;
  for (size_t i = 0; i < groups.size(); ++i)
    if (groups[i].code == 0)
      records.emplace_back(i, groups[i].value);
  return records;
}

// The index of the "0 ENDSEC" group that ends the section named.
size_t sectionEnd(const std::vector<qvtest::DxfGroup>& groups, const std::string& section) {
  size_t at = 0;
  while (at + 1 < groups.size() && !(groups[at].code == 0 && groups[at].value == "SECTION" &&
                                    groups[at + 1].code == 2 && groups[at + 1].value == section))
    ++at;
  while (at < groups.size() && !(groups[at].code == 0 && groups[at].value == "ENDSEC"))
    ++at;
  return at;
}

QVDbBlockTableRecord* modelSpaceOf(QVDbDatabase& db) {
  return db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
}

// A proxy object of data of AC1021, which an AC1014 file cannot label, in
// `dictionary` under `key`; its data refer to `pointed` by a hard pointer.
QVDbObjectId addLaterProxy(QVDbDatabase& db, QVDbDictionary* dictionary, const wchar_t* key,
                           const QVDbObjectId& pointed) {
  auto* cls = new QVProxyClass;
  cls->setName(L"QvLaterObject");
  cls->setDxfName(L"QVLATEROBJECT");
  cls->setItemClassId(499);
  db.addClass(cls, 600);
  auto* proxy = new QVDbProxyObject;
  QVProxyStuff* stuff = QVDbObjectImpl::getImpl(proxy)->getProxyStuff();
  stuff->setOriginalClass(cls);
  stuff->setDataVersion(QVDB::kDHL_1021);
  if (!pointed.isNull())
    stuff->ids().push_back(QVDbTypedId(pointed, 1));
  QVDbObjectId id;
  EXPECT_EQ(dictionary->setAt(key, proxy, id), QVDB::eOk);
  return id;
}

// A rotated dimension of 3 in model space, open; null when it could not be
// added.
QVDbRotatedDimension* addRotated(QVDbDatabase& db) {
  auto* rotated = new QVDbRotatedDimension;
  rotated->setXLine1Point(QVGePoint3d(0, 0, 0));
  rotated->setXLine2Point(QVGePoint3d(3, 0, 0));
  rotated->setDimLinePoint(QVGePoint3d(1.5, 1, 0));
  QVDbObjectId id;
  return modelSpaceOf(db)->appendAcDbEntity(id, rotated) == QVDB::eOk ? rotated : nullptr;
}

// A block record of the name in the drawing's block table.
QVDbObjectId addBlockNamed(QVDbDatabase& db, const wchar_t* name) {
  auto* blocks = db.getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForWrite);
  auto* block = new QVDbBlockTableRecord;
  block->setName(name);
  QVDbObjectId id;
  EXPECT_EQ(blocks != nullptr ? blocks->add(id, block) : QVDB::eNullObjectPointer, QVDB::eOk);
  return id;
}

// A record of an external reference's drawing, as its read left it.
void makeDependent(QVDbSymbolTableRecord* record, const QVDbObjectId& xrefBlock) {
  QVDbSymbolTableRecordImpl* impl = QVDbSymbolTableRecordImpl::getImpl(record);
  impl->setDependentOnXref(true);
  impl->setXrefBlockId(xrefBlock);
}

// A record of the table of an external reference's drawing.
QVDbObjectId addDependent(const QVDbObjectId& table, QVDbSymbolTableRecord* record,
                          const wchar_t* name, const QVDbObjectId& xrefBlock) {
  record->setName(name);
  makeDependent(record, xrefBlock);
  auto* symbols = table.openObject<QVDbSymbolTable>(QVDB::kForWrite);
  QVDbObjectId id;
  EXPECT_EQ(symbols != nullptr ? symbols->add(id, record) : QVDB::eNullObjectPointer, QVDB::eOk);
  return id;
}

TEST_F(MadeDrawingSaves, WhatTheReadOfEachFormTakesOutIsNamed) {
  const struct {
    const char* what;
    std::function<void(QVDbDatabase&)> build;
    // The groups of the drawing's R2018 DXF file as the file it is opened
    // from holds them, where it is not the drawing's own save.
    std::function<void(Groups&)> edit = nullptr;
    // What changes in the drawing opened before the saves.
    std::function<void(QVDbDatabase&)> after = nullptr;
  } cases[] = {
      {"a dimension's empty extension dictionary",
       [](QVDbDatabase& db) {
         QVDbRotatedDimension* rotated = addRotated(db);
         ASSERT_NE(rotated, nullptr);
         rotated->createExtensionDictionary();
       }},
      {"model space's extension dictionary whose only entry the file leaves out",
       [](QVDbDatabase& db) {
         QVDbBlockTableRecord* space = modelSpaceOf(db);
         space->createExtensionDictionary();
         auto* extension = space->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
         ASSERT_NE(extension, nullptr);
         addLaterProxy(db, extension, L"QV_LATER", QVDbObjectId());
       }},
      {"an anonymous block only a proxy the file leaves out refers to",
       [](QVDbDatabase& db) {
         auto* blocks = db.getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForWrite);
         ASSERT_NE(blocks, nullptr);
         auto* block = new QVDbBlockTableRecord;
         block->setName(L"*U");
         QVDbObjectId blockId;
         ASSERT_EQ(blocks->add(blockId, block), QVDB::eOk);
         QVDbObjectId lineId;
         ASSERT_EQ(block->appendAcDbEntity(lineId, new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(2, 0, 0))),
                   QVDB::eOk);
         auto* root = db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
         ASSERT_NE(root, nullptr);
         addLaterProxy(db, root, L"QV_LATER", blockId);
       }},
      // Files before AC1032 DWG and R2018 DXF hold a multi-line attribute
      // definition as line attributes, which its record and a round-trip
      // record in the extension dictionary join again; the read takes both
      // out.
      {"a multi-line attribute definition's empty extension dictionary",
       [](QVDbDatabase& db) {
         auto* block = addBlockNamed(db, L"TAGGED").openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
         ASSERT_NE(block, nullptr);
         auto* definition = new QVDbAttributeDefinition;
         definition->setTag(L"NAME");
         definition->setHeight(2.0);
         QVDbObjectId id;
         ASSERT_EQ(block->appendAcDbEntity(id, definition), QVDB::eOk);
         auto* text = new QVDbMText;
         text->setDatabaseDefaults(&db);
         text->setTextHeight(2.0);
         text->setContents(L"one\\Ptwo");
         ASSERT_EQ(definition->setMTextAttributeDefinition(text), QVDB::eOk);
         ASSERT_EQ(definition->createExtensionDictionary(), QVDB::eOk);
       }},
      // R14 and R2000 DXF files refuse the xrecord's group 430; the save's
      // round-trip record of the layer's external reference is all the
      // file holds in the dictionary.
      {"a dependent layer's extension dictionary whose xrecord an older DXF file refuses",
       [](QVDbDatabase& db) {
         const QVDbObjectId xref = addBlockNamed(db, L"X");
         auto* layers = db.getLayerTableId().openObject<QVDbLayerTable>(QVDB::kForWrite);
         ASSERT_NE(layers, nullptr);
         auto* layer = new QVDbLayerTableRecord;
         layer->setName(L"X|WALLS");
         makeDependent(layer, xref);
         QVDbObjectId layerId;
         ASSERT_EQ(layers->add(layerId, layer), QVDB::eOk);
         ASSERT_EQ(layer->createExtensionDictionary(), QVDB::eOk);
         auto* extension = layer->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
         ASSERT_NE(extension, nullptr);
         auto* xrecord = new QVDbXrecord;
         qvtest::ChainBuilder items;
         items.text(430, L"kept");
         ASSERT_EQ(xrecord->setFromRbChain(*items.chain()), QVDB::eOk);
         extension->setAt(L"QV_DATA", xrecord);
       }},
      // Its object's read releases it in no form: it comes back, unnamed.
      {"a line's empty extension dictionary",
       [](QVDbDatabase& db) {
         auto* line = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0));
         QVDbObjectId id;
         ASSERT_EQ(modelSpaceOf(db)->appendAcDbEntity(id, line), QVDB::eOk);
         ASSERT_EQ(line->createExtensionDictionary(), QVDB::eOk);
       }},
      // A block's references under an owner of a type without a class, which
      // a DXF save leaves out: its block record lists none of them.
      {"block references under an owner of a type without a class",
       [](QVDbDatabase& db) {
         const QVDbObjectId block = addBlockNamed(db, L"B");
         auto* record = block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
         ASSERT_NE(record, nullptr);
         QVDbObjectId lineId;
         ASSERT_EQ(record->appendAcDbEntity(lineId, new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0))),
                   QVDB::eOk);
         for (int i = 0; i < 2; ++i) {
           auto* reference = new QVDbBlockReference;
           reference->setBlockTableRecord(block);
           QVDbObjectId id;
           ASSERT_EQ(modelSpaceOf(db)->appendAcDbEntity(id, reference), QVDB::eOk);
         }
       },
       [](Groups& groups) {
         // The references go into OBJECTS, under a record of a type the
         // read knows no class of.
         Groups moved = {{0, "QV_UNKNOWN_HOLDER"}, {5, "FFF0"}, {330, "0"}, {100, "QvUnknownHolder"}};
         const auto records = recordsOf(groups);
         Groups kept;
         for (size_t r = 0; r < records.size(); ++r) {
           const size_t end = r + 1 < records.size() ? records[r + 1].first : groups.size();
           Groups& into = records[r].second == "INSERT" ? moved : kept;
           for (size_t i = records[r].first; i < end; ++i) {
             qvtest::DxfGroup group = groups[i];
             if (&into == &moved && group.code == 330)
               group.value = "FFF0";
             into.push_back(group);
           }
         }
         groups = kept;
         groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(sectionEnd(groups, "OBJECTS")), moved.begin(),
                       moved.end());
       }},
      // Without VISRETAIN a DXF file still lists the record of every block
      // it writes: a BLOCK names its record as owner.
      {"a block of an external reference without VISRETAIN",
       [](QVDbDatabase& db) {
         const QVDbObjectId xref = addBlockNamed(db, L"X");
         auto* part = addBlockNamed(db, L"X|PART").openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
         ASSERT_NE(part, nullptr);
         makeDependent(part, xref);
         QVDbObjectId lineId;
         ASSERT_EQ(part->appendAcDbEntity(lineId, new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0))),
                   QVDB::eOk);
       },
       nullptr, [](QVDbDatabase& db) { QVDbDatabaseImpl::getImpl(&db)->header().m_VISRETAIN = false; }},
      // Without VISRETAIN a read keeps the records of an external reference
      // that entities name: they come back, or the save names them.
      {"records of an external reference that entities name, without VISRETAIN",
       [](QVDbDatabase& db) {
         const QVDbObjectId xref = addBlockNamed(db, L"X");
         const QVDbObjectId walls = addDependent(db.getLayerTableId(), new QVDbLayerTableRecord, L"X|WALLS", xref);
         const QVDbObjectId dashed =
             addDependent(db.getLinetypeTableId(), new QVDbLinetypeTableRecord, L"X|DASHED", xref);
         const QVDbObjectId romans =
             addDependent(db.getTextStyleTableId(), new QVDbTextStyleTableRecord, L"X|ROMANS", xref);
         auto* line = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0));
         QVDbObjectId id;
         ASSERT_EQ(modelSpaceOf(db)->appendAcDbEntity(id, line), QVDB::eOk);
         ASSERT_EQ(line->setLayer(walls), QVDB::eOk);
         ASSERT_EQ(line->setLinetype(dashed), QVDB::eOk);
         auto* text = new QVDbText;
         text->setTextString(L"styled");
         ASSERT_EQ(modelSpaceOf(db)->appendAcDbEntity(id, text), QVDB::eOk);
         ASSERT_EQ(text->setTextStyle(romans), QVDB::eOk);
         QVDbDatabaseImpl::getImpl(&db)->header().m_VISRETAIN = false;
       }},
      // Opened from a DXF file: a DWG read refuses such a style.
      {"a dimension style of an external reference that a dimension names, without VISRETAIN",
       [](QVDbDatabase& db) {
         const QVDbObjectId xref = addBlockNamed(db, L"X");
         const QVDbObjectId style =
             addDependent(db.dimStyleTableId(), new QVDbDimStyleTableRecord, L"X|DS", xref);
         QVDbRotatedDimension* rotated = addRotated(db);
         ASSERT_NE(rotated, nullptr);
         ASSERT_EQ(rotated->setDimensionStyle(style), QVDB::eOk);
         QVDbDatabaseImpl::getImpl(&db)->header().m_VISRETAIN = false;
       },
       [](Groups&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbDatabase source(false, true);
    ASSERT_NO_FATAL_FAILURE(opened(c.build, source, c.edit));
    if (c.after)
      c.after(source);
    for (const qvtest::SaveForm& form : kForms) {
      SCOPED_TRACE(form.name);
      expectEveryObjectBackOrNamed(source, form, dir / (form.dxf ? "saved.dxf" : "saved.dwg"));
    }
  }
}

// A damaged file's material dictionary whose standard entries name handles
// the file holds no record of, read as users meet it: the material a save
// takes as a layer's default, where the layer has none of its own, is a
// record the file holds, in every form.
TEST_F(MadeDrawingSaves, ADefaultMaterialNamesARecordTheFileHolds) {
  QVDbDatabase source(false, true);
  ASSERT_NO_FATAL_FAILURE(opened([](QVDbDatabase&) {}, source, [](Groups& groups) {
    // No MATERIAL record, and no layer names a material.
    const auto records = recordsOf(groups);
    Groups kept;
    for (size_t r = 0; r < records.size(); ++r) {
      const size_t end = r + 1 < records.size() ? records[r + 1].first : groups.size();
      if (records[r].second == "MATERIAL")
        continue;
      for (size_t i = records[r].first; i < end; ++i)
        if (!(records[r].second == "LAYER" && groups[i].code == 347))
          kept.push_back(groups[i]);
    }
    groups = kept;
  }));
  for (const qvtest::SaveForm& form : kForms) {
    SCOPED_TRACE(form.name);
    const std::filesystem::path file = dir / (form.dxf ? "saved.dxf" : "saved.dwg");
    expectEveryObjectBackOrNamed(source, form, file);
    ByClass dangling;
    if (form.dxf) {
      const DxfFile dxf = dxfFileOf(file);
      for (const auto& [handle, from] : dxf.references)
        if (from.rfind("LAYER ", 0) == 0 && from.compare(from.size() - 4, 4, " 347") == 0 &&
            dxf.records.count(handle) == 0)
          dangling.add(from, hex(handle));
    } else {
      QVDbDatabase copy(false, true);
      ASSERT_EQ(copy.ReadFile(file.wstring().c_str()), QVDB::eOk);
      auto* layers = copy.getLayerTableId().openObject<QVDbLayerTable>();
      ASSERT_NE(layers, nullptr);
      QVDbSymbolTableIterator* raw = nullptr;
      ASSERT_EQ(layers->newIterator(raw), QVDB::eOk);
      for (std::unique_ptr<QVDbSymbolTableIterator> it(raw); !it->done(); it->step()) {
        QVDbObjectId id;
        it->getRecordId(id);
        auto* layer = id.openObject<QVDbLayerTableRecord>();
        const QVDbObjectId material =
            layer != nullptr ? QVDbLayerTableRecordImpl::getImpl(layer)->materialId() : QVDbObjectId();
        if (!material.isNull() && material.openObject(QVDB::kForRead) == nullptr)
          dangling.add("layer material", hex(static_cast<std::uint64_t>(material.handle())));
      }
    }
    EXPECT_TRUE(dangling.empty()) << dangling.text();
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, SavesNameLosses,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.type == "DWG" || d.type == "DXF";
                         })),
                         qvtest::DrawingName());

}  // namespace
