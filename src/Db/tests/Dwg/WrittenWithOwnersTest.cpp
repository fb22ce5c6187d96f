// What a save writes: what an erased owner owned stays out of the file with
// it; what the drawing holds without an owner the file held (a dictionary
// missing) is kept as it is held, in every save form, and what a form cannot
// hold is reported by class.
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/HandleTreeIterator.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "Dxf/ProxyStuff.h"
#include "Objects/DbObjectImpl.h"
#include "QvLogCapture.h"
#include "support/DxfLoading.h"
#include "support/DxfText.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The save forms the keep rule holds for: DWG and DXF, old and new.
struct SaveForm {
  bool dxf;
  int version;
};
const SaveForm kSaveForms[] = {{false, 25}, {false, 33}, {true, 23}, {true, 25}, {true, 33}};

QVDB::ErrorStatus savedAs(QVDbDatabase& db, const SaveForm& save, const qvtest::TempFile& file) {
  const auto version = static_cast<QVDB::AcDbDwgVersion>(save.version);
  return save.dxf ? db.dxfOut(file.widePath().c_str(), 16, version)
                  : db.saveAs(file.widePath().c_str(), false, version, nullptr);
}

// The handles of the objects the database holds, erased ones left out.
std::set<std::uint64_t> objectsOf(QVDbDatabase& db) {
  std::set<std::uint64_t> handles;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId()) {
      const QVDbObjectId id(stub);
      auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
      if (object != nullptr && object->objectId() == id)
        handles.insert(static_cast<std::uint64_t>(id.handle()));
    }
  return handles;
}

TEST(WrittenWithOwners, WhatBelongsToAnObjectNotWrittenStaysOutOfTheFile) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  // A block of one line whose record is erased alone, as a purge that
  // misses the block's contents leaves it.
  auto* blocks = db.getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForWrite);
  ASSERT_NE(blocks, nullptr);
  auto* block = new QVDbBlockTableRecord();
  block->setName(L"GONE");
  QVDbObjectId blockId;
  ASSERT_EQ(blocks->add(blockId, block), QVDB::eOk);
  auto* line = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0));
  QVDbObjectId lineId;
  ASSERT_EQ(block->appendAcDbEntity(lineId, line), QVDB::eOk);
  line->close();
  block->close();
  blocks->close();
  // A dictionary of the named-objects dictionary with one xrecord, the
  // dictionary erased alone.
  auto* root = db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
  ASSERT_NE(root, nullptr);
  auto* dictionary = new QVDbDictionary();
  const QVDbObjectId dictionaryId = root->setAt(L"NOTES", dictionary);
  ASSERT_FALSE(dictionaryId.isNull());
  auto* xrecord = new QVDbXrecord();
  const QVDbObjectId xrecordId = dictionary->setAt(L"FIRST", xrecord);
  ASSERT_FALSE(xrecordId.isNull());
  xrecord->close();
  dictionary->close();
  root->close();
  for (const QVDbObjectId& id : {blockId, dictionaryId}) {
    auto* object = id.openObject<QVDbObject>(QVDB::kForWrite);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->erase(true), QVDB::eOk);
    object->close();
  }
  // What the erased objects own (the line, the block's begin and end, the
  // xrecord) belongs to nothing now.
  std::set<std::uint64_t> held;
  std::set<std::uint64_t> strays;
  for (std::uint64_t handle : objectsOf(db)) {
    QVDbObject* object = qvtest::objectOfHandle(db, handle);
    const QVDbObjectId owner = object != nullptr ? object->ownerId() : QVDbObjectId();
    (owner == blockId || owner == dictionaryId ? strays : held).insert(handle);
  }
  ASSERT_EQ(strays.size(), 4u);
  for (int version : {25, 33}) {
    SCOPED_TRACE(version);
    qvtest::TempFile file(".dwg");
    ASSERT_EQ(db.saveAs(file.widePath().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
              QVDB::eOk);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    const std::set<std::uint64_t> read = objectsOf(copy);
    for (std::uint64_t handle : strays)
      EXPECT_EQ(read.count(handle), 0u) << std::hex << handle << " is written without its owner";
    // Everything else is there; each object read has its owner in the file.
    for (std::uint64_t handle : held)
      EXPECT_EQ(read.count(handle), 1u) << std::hex << handle;
    for (std::uint64_t handle : read) {
      QVDbObject* object = qvtest::objectOfHandle(copy, handle);
      ASSERT_NE(object, nullptr);
      const QVDbObjectId owner = object->ownerId();
      if (!owner.isNull()) {
        EXPECT_EQ(read.count(static_cast<std::uint64_t>(owner.handle())), 1u) << std::hex << handle;
      }
    }
  }
}

// A drawing whose OBJECTS hold, besides the named-objects dictionary, an
// xrecord and a dictionary (with an xrecord of its own) owned by 77, which
// the file does not hold, and a line owned by 77 too.
std::string straysDrawing() {
  const std::vector<qvtest::DxfGroup> body = {
      {0, "SECTION"},   {2, "OBJECTS"},     {0, "DICTIONARY"}, {5, "C"},           {330, "0"},
      {100, "AcDbDictionary"}, {281, "1"},  {0, "XRECORD"},    {5, "1A"},          {330, "77"},
      {100, "AcDbXrecord"}, {280, "1"},     {1, "kept"},       {0, "DICTIONARY"},  {5, "1B"},
      {330, "77"},      {100, "AcDbDictionary"}, {281, "1"},   {3, "INNER"},       {350, "1C"},
      {0, "XRECORD"},   {5, "1C"},          {330, "1B"},       {100, "AcDbXrecord"}, {280, "1"},
      {70, "7"},        {0, "LINE"},        {5, "1D"},         {330, "77"},        {100, "AcDbEntity"},
      {8, "0"},         {100, "AcDbLine"},  {10, "1.0"},       {20, "2.0"},        {30, "0.0"},
      {11, "3.0"},      {21, "4.0"},        {31, "0.0"},       {0, "ENDSEC"}};
  return qvtest::dxfFile("AC1032", {{9, "$HANDSEED"}, {5, "100"}}, body);
}

std::uint64_t ownerHandleOf(QVDbDatabase& db, std::uint64_t handle) {
  QVDbObject* object = qvtest::objectOfHandle(db, handle);
  return object != nullptr ? static_cast<std::uint64_t>(object->ownerId().handle()) : 0;
}

TEST(SaveLosses, ObjectsWithoutAnOwnerOfTheFileAreKeptByEverySaveForm) {
  qvtest::DxfRead read = qvtest::readDxfText(straysDrawing());
  ASSERT_EQ(read.status, QVDB::eOk);
  QVDbDatabase& db = *read.db;
  for (std::uint64_t handle : {0x1Au, 0x1Bu, 0x1Cu, 0x1Du})
    ASSERT_EQ(ownerHandleOf(db, handle), handle == 0x1C ? 0x1Bu : 0x77u) << std::hex << handle;
  for (const SaveForm& save : kSaveForms) {
    SCOPED_TRACE(std::string(save.dxf ? "DXF " : "DWG ") + std::to_string(save.version));
    qvtest::TempFile file(save.dxf ? ".dxf" : ".dwg");
    const QVDB::ErrorStatus status = savedAs(db, save, file);
    const QVDbSaveLosses& losses = QVDbDatabaseImpl::getImpl(&db)->saveLosses();
    // The file is written: the save succeeds.
    EXPECT_EQ(status, QVDB::eOk);
    if (save.dxf) {
      // DXF holds entities only in blocks: the line is left out, and said.
      // An R2000 DXF read takes the current annotation scale's variable
      // out: the save names it too.
      const bool variable = save.version == 23;
      EXPECT_EQ(losses.status, QVDB::eOwnerNotInDatabase);
      EXPECT_EQ(losses.count, variable ? 2u : 1u);
      EXPECT_EQ(losses.summary(), variable ? "AcDbDictionaryVar 1, AcDbLine 1" : "AcDbLine 1");
    } else {
      EXPECT_TRUE(losses.empty()) << losses.summary();
    }
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    // Every object is there; the DWG read takes the owner the file does not
    // hold from them, the DXF read keeps its handle.
    for (std::uint64_t handle : {0x1Au, 0x1Bu, 0x1Cu})
      EXPECT_NE(qvtest::objectOfHandle(copy, handle), nullptr) << std::hex << handle;
    EXPECT_EQ(qvtest::objectOfHandle(copy, 0x1D) != nullptr, !save.dxf);
    EXPECT_EQ(ownerHandleOf(copy, 0x1C), 0x1Bu);
    if (save.dxf) {
      EXPECT_EQ(ownerHandleOf(copy, 0x1A), 0x77u);
      EXPECT_EQ(ownerHandleOf(copy, 0x1B), 0x77u);
    }
    auto* xrecord = dynamic_cast<QVDbXrecord*>(qvtest::objectOfHandle(copy, 0x1A));
    ASSERT_NE(xrecord, nullptr);
    resbuf* chain = nullptr;
    xrecord->rbChain(&chain);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->restype, 1);
    relRb(chain);
  }
}

// The text of an xrecord's first item; empty without one.
std::string firstText(QVDbObject* object) {
  auto* xrecord = dynamic_cast<QVDbXrecord*>(object);
  resbuf* chain = nullptr;
  if (xrecord == nullptr || xrecord->rbChain(&chain) != QVDB::eOk || chain == nullptr)
    return std::string();
  const ResBufChain held(chain);
  const QVDB::String* text = chain->restype == 1 ? ResBufHelper::getString(chain) : nullptr;
  return text != nullptr ? std::string(text->ToUtf8().c_str()) : std::string();
}

// A block record the block table owns but does not list, as real drawings
// hold them, with a line, a circle model space owns but does not list, and
// an xrecord a dictionary owns but does not list: every save form keeps the
// record, its begin and end and its line, the circle in model space, and
// the xrecord with its dictionary.
TEST(SaveLosses, ARecordOrEntityItsTableOrBlockDoesNotListIsKeptByEverySaveForm) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  auto* block = new QVDbBlockTableRecord();
  block->setName(L"UNLISTED");
  QVDbObjectId blockId;
  ASSERT_EQ(db.addAcDbObject(blockId, block, db.getBlockTableId()), QVDB::eOk);
  auto* line = new QVDbLine(QVGePoint3d(1, 2, 0), QVGePoint3d(3, 4, 0));
  QVDbObjectId lineId;
  ASSERT_EQ(block->appendAcDbEntity(lineId, line), QVDB::eOk);
  line->close();
  block->close();
  auto* circle = new QVDbCircle();
  circle->setCenter(QVGePoint3d(5, 6, 0));
  circle->setRadius(2.5);
  QVDbObjectId circleId;
  ASSERT_EQ(db.addAcDbObject(circleId, circle, db.getModelSpaceId()), QVDB::eOk);
  circle->close();
  auto* root = db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
  ASSERT_NE(root, nullptr);
  auto* dictionary = new QVDbDictionary();
  const QVDbObjectId dictionaryId = root->setAt(L"HOLDER", dictionary);
  ASSERT_FALSE(dictionaryId.isNull());
  dictionary->close();
  root->close();
  auto* xrecord = new QVDbXrecord();
  const ResBufChain items(newRb(1));
  ResBufHelper::setString(items.get(), QVDB::String(L"unlisted"));
  ASSERT_EQ(xrecord->setFromRbChain(*items), QVDB::eOk);
  QVDbObjectId xrecordId;
  ASSERT_EQ(db.addAcDbObject(xrecordId, xrecord, dictionaryId), QVDB::eOk);
  xrecord->close();
  {
    auto* blocks = db.getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForRead);
    ASSERT_NE(blocks, nullptr);
    ASSERT_FALSE(blocks->has(L"UNLISTED"));
    auto* holder = dictionaryId.openObject<QVDbDictionary>(QVDB::kForRead);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->numEntries(), 0u);
  }
  const auto handleOf = [](const QVDbObjectId& id) { return static_cast<std::uint64_t>(id.handle()); };
  const QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(block);
  const std::uint64_t begin = handleOf(impl->blockBeginId());
  const std::uint64_t end = handleOf(impl->blockEndId());
  ASSERT_NE(begin, 0u);
  ASSERT_NE(end, 0u);
  for (const SaveForm& save : kSaveForms) {
    SCOPED_TRACE(std::string(save.dxf ? "DXF " : "DWG ") + std::to_string(save.version));
    qvtest::TempFile file(save.dxf ? ".dxf" : ".dwg");
    const QVDB::ErrorStatus status = savedAs(db, save, file);
    EXPECT_EQ(status, QVDB::eOk);
    // Nothing but the new drawing's sun, which a DXF file has no place for
    // before R2007, and the view record that names it; in R2000 DXF the
    // annotation scale's variable its read takes out and the visual
    // styles whose record gives back other properties.
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->saveLosses().summary(),
              !save.dxf || save.version > 25 ? ""
              : save.version == 23 ? "AcDbDictionaryVar 1, AcDbSun 1, AcDbViewportTableRecord 1, AcDbVisualStyle 24"
                                   : "AcDbSun 1, AcDbViewportTableRecord 1");
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    auto* record = dynamic_cast<QVDbBlockTableRecord*>(qvtest::objectOfHandle(copy, handleOf(blockId)));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::wstring(record->getName().c_str()), L"UNLISTED");
    EXPECT_EQ(record->ownerId(), copy.getBlockTableId());
    const QVDbBlockTableRecordImpl* read = QVDbBlockTableRecordImpl::getImpl(record);
    EXPECT_EQ(handleOf(read->blockBeginId()), begin);
    EXPECT_EQ(handleOf(read->blockEndId()), end);
    EXPECT_NE(qvtest::objectOfHandle(copy, begin), nullptr);
    EXPECT_NE(qvtest::objectOfHandle(copy, end), nullptr);
    auto* lineRead = dynamic_cast<QVDbLine*>(qvtest::objectOfHandle(copy, handleOf(lineId)));
    ASSERT_NE(lineRead, nullptr);
    EXPECT_EQ(lineRead->ownerId(), record->objectId());
    EXPECT_EQ(lineRead->endPoint(), QVGePoint3d(3, 4, 0));
    auto* circleRead = dynamic_cast<QVDbCircle*>(qvtest::objectOfHandle(copy, handleOf(circleId)));
    ASSERT_NE(circleRead, nullptr);
    EXPECT_EQ(circleRead->ownerId(), copy.getModelSpaceId());
    EXPECT_EQ(circleRead->radius(), 2.5);
    QVDbObject* xrecordRead = qvtest::objectOfHandle(copy, handleOf(xrecordId));
    ASSERT_NE(xrecordRead, nullptr);
    EXPECT_EQ(handleOf(xrecordRead->ownerId()), handleOf(dictionaryId));
    EXPECT_EQ(firstText(xrecordRead), "unlisted");
  }
}

// The objects of a drawing that a dictionary lists (D0), owns without
// listing (E0), and that an owner the file does not hold owns (F0): every
// save form keeps the three.
TEST(SaveLosses, WhatADictionaryOwnsWithoutListingItIsKeptByEverySaveForm) {
  const std::vector<qvtest::DxfGroup> body = {
      {0, "SECTION"},       {2, "OBJECTS"},    {0, "DICTIONARY"},     {5, "C"},          {330, "0"},
      {100, "AcDbDictionary"}, {281, "1"},     {3, "LISTED"},         {350, "D0"},       {0, "XRECORD"},
      {5, "D0"},            {330, "C"},        {100, "AcDbXrecord"},  {280, "1"},        {1, "listed"},
      {0, "XRECORD"},       {5, "E0"},         {330, "C"},            {100, "AcDbXrecord"}, {280, "1"},
      {1, "unlisted"},      {0, "XRECORD"},    {5, "F0"},             {330, "F7"},       {100, "AcDbXrecord"},
      {280, "1"},           {1, "stray"},      {0, "ENDSEC"}};
  qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1018", {{9, "$HANDSEED"}, {5, "100"}}, body));
  ASSERT_EQ(read.status, QVDB::eOk);
  QVDbDatabase& db = *read.db;
  struct Kept {
    std::uint64_t handle;
    const char* text;
  };
  const Kept kept[] = {{0xD0, "listed"}, {0xE0, "unlisted"}, {0xF0, "stray"}};
  for (const Kept& k : kept)
    ASSERT_EQ(firstText(qvtest::objectOfHandle(db, k.handle)), k.text);
  for (const SaveForm& save : kSaveForms) {
    SCOPED_TRACE(std::string(save.dxf ? "DXF " : "DWG ") + std::to_string(save.version));
    qvtest::TempFile file(save.dxf ? ".dxf" : ".dwg");
    EXPECT_EQ(savedAs(db, save, file), QVDB::eOk);
    // An R2000 DXF read takes the current annotation scale's variable out.
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->saveLosses().summary(),
              save.dxf && save.version == 23 ? "AcDbDictionaryVar 1" : "");
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    for (const Kept& k : kept)
      EXPECT_EQ(firstText(qvtest::objectOfHandle(copy, k.handle)), k.text) << std::hex << k.handle;
    EXPECT_EQ(ownerHandleOf(copy, 0xE0), 0xCu);
  }
}

// A line in no block at all: a DWG save keeps it as held; DXF holds
// entities only in blocks, so that save leaves it out and says so.
TEST(SaveLosses, AnEntityInNoBlockIsKeptByADwgSaveAndReportedByADxfSave) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  QVDbObjectId lineId;
  auto* line = new QVDbLine(QVGePoint3d(1, 2, 0), QVGePoint3d(3, 4, 0));
  ASSERT_EQ(db.addAcDbObject(lineId, line), QVDB::eOk);
  line->close();
  ASSERT_TRUE(qvtest::objectOfHandle(db, static_cast<std::uint64_t>(lineId.handle()))->ownerId().isNull());
  for (const bool dxf : {false, true}) {
    SCOPED_TRACE(dxf ? "DXF" : "DWG");
    qvtest::TempFile file(dxf ? ".dxf" : ".dwg");
    qvtest::clearLoggedLines();
    const QVDB::ErrorStatus status = dxf ? db.dxfOut(file.widePath().c_str(), 16, QVDB::kDHL_1032)
                                         : db.saveAs(file.widePath().c_str(), false, QVDB::kDHL_1032, nullptr);
    // A save that wrote its file succeeds; what it could not keep is its
    // report, and logged.
    EXPECT_EQ(status, QVDB::eOk);
    const QVDbSaveLosses& losses = QVDbDatabaseImpl::getImpl(&db)->saveLosses();
    EXPECT_EQ(losses.summary(), dxf ? "AcDbLine 1" : "");
    EXPECT_EQ(losses.status, dxf ? QVDB::eOwnerNotInDatabase : QVDB::eOk);
    EXPECT_EQ(qvtest::logged("core", "The save left out, or kept with less than they hold, 1 objects: AcDbLine 1"),
              dxf);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    EXPECT_EQ(qvtest::objectOfHandle(copy, static_cast<std::uint64_t>(lineId.handle())) != nullptr, !dxf);
  }
}

// One report of what a pass could not keep: counted by class, the first
// status answered, reports of other passes taken over.
TEST(SaveLosses, TheReportCountsByClassAndKeepsTheFirstStatus) {
  qvtest::registerObjectClasses();
  QVDbFilerController controller;
  EXPECT_EQ(controller.lossStatus(), QVDB::eOk);
  QVDbXrecord xrecord;
  controller.reportLoss(QVDB::eEmptyAcisFile, &xrecord);
  controller.reportLoss(QVDB::eOwnerNotInDatabase, &xrecord);
  controller.reportLoss(QVDB::eInvalidInput);
  QVDbSaveLosses other;
  other.add(QVDB::eNullObjectId, "AcDb3dSolid", 2);
  controller.reportLosses(other);
  EXPECT_EQ(controller.losses(), 5u);
  EXPECT_EQ(controller.lossStatus(), QVDB::eEmptyAcisFile);
  EXPECT_EQ(controller.lossReport().summary(), "(no class) 1, AcDb3dSolid 2, AcDbXrecord 2");
}

// A proxy is named with the class it stands for, the most first, also in a
// report taken over; an object is named once under the handle given.
TEST(SaveLosses, ProxiesAreNamedWithTheClassTheyStandFor) {
  qvtest::registerObjectClasses();
  // The classes outlive the proxies that refer to them.
  QVProxyClass geoClass;
  geoClass.setName(L"AcDbGeoData");
  QVProxyClass tableClass;
  tableClass.setName(L"AcDbDataTable");
  QVDbProxyObject geo;
  QVDbObjectImpl::getImpl(&geo)->getProxyStuff()->setOriginalClass(&geoClass);
  QVDbProxyObject table;
  QVDbObjectImpl::getImpl(&table)->getProxyStuff()->setOriginalClass(&tableClass);
  const auto unknown = std::make_unique<QVDbProxyObject>();
  QVDbSaveLosses losses;
  losses.add(QVDB::eOk, &geo, 0x10);
  losses.add(QVDB::eOk, &geo, 0x10);
  losses.add(QVDB::eOk, &table, 0x11);
  QVDbSaveLosses other;
  other.add(QVDB::eOk, &table, 0x12);
  other.add(QVDB::eOk, unknown.get(), 0x13);
  losses.add(other);
  EXPECT_EQ(losses.summary(), "AcDbProxyObject 4 (AcDbDataTable 2, AcDbGeoData 1)");
  EXPECT_TRUE(losses.names(0x10));
  EXPECT_TRUE(losses.names(0x13));
}

}  // namespace
