/*
 * Exercises a registered-application table in a small database: lookup by name, iteration,
 * renaming, slot positions, DWG and DXF filing, and the name changes of R14 saves. The fixture
 * files an empty table in the database, and tests fill it through one helper, then use the Impl
 * classes for slots and flags. The slot list is the state behind most checks, since iterators,
 * index queries and the DWG form follow its order. Recording filers keep what is written as items
 * and play prepared items back. For DWG filing they need a controller with the database and
 * version set beforehand.
 */
#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbRegAppTableRecord.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableRecord.h>

#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbRegAppTableIterator.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "SymbolTables/DbRegAppTableRecordImpl.h"
#include "SymbolTables/DbSymbolTableImpl.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Turns an exception into its message so that tests can compare texts. The fallback text makes a
// comparison fail when nothing was thrown; exceptions not derived from std::exception pass
// through.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// The table is created with new and handed to the database in SetUp. If that fails, the fatal
// assertion keeps the test body from running.
class SymbolTable : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    QVDbObjectId id;
    ASSERT_EQ(db.addAcDbObject(id, table), QVDB::eOk);
  }
  // This form of add also puts the new record into the table's database and gives back its id. It
  // succeeds for a name already in the table too.
  QVDbObjectId addRecord(const wchar_t* name) {
    auto* record = new QVDbRegAppTableRecord;
    record->setName(name);
    QVDbObjectId id;
    EXPECT_EQ(table->add(id, record), QVDB::eOk);
    return id;
  }
  QVDbDatabase db{false, false};
  QVDbRegAppTable* table = new QVDbRegAppTable;
};

TEST_F(SymbolTable, FindsRecordsByNameWithoutRegardToCase) {
  const QVDbObjectId acad = addRecord(L"ACAD");
  EXPECT_EQ(acad.openObject()->isA()->name(), L"AcDbRegAppTableRecord");
  QVDbObjectId found;
  EXPECT_EQ(table->getAt(L"acad", found), QVDB::eOk);
  EXPECT_EQ(found, acad);
  EXPECT_TRUE(table->has(acad));
  // A failed lookup also resets the output id: found held the ACAD record before this call and is
  // null after it.
  EXPECT_EQ(table->getAt(L"PE_URL", found), QVDB::eKeyNotFound);
  EXPECT_TRUE(found.isNull());
}

TEST_F(SymbolTable, PrefersALiveRecordAndGivesAnErasedOneOnlyOnRequest) {
  const QVDbObjectId first = addRecord(L"APP");
  // Erasing only marks the record. It stays in its slot, which is why the lookup with true as
  // third argument still gives it.
  dynamic_cast<QVDbObject*>(first.openObject())->erase(true);
  QVDbObjectId found;
  EXPECT_EQ(table->getAt(L"APP", found), QVDB::eKeyNotFound);
  EXPECT_FALSE(table->has(L"APP"));
  EXPECT_EQ(table->getAt(L"APP", found, true), QVDB::eOk);
  EXPECT_EQ(found, first);
  // The name now belongs to an erased record and a live one. Even when erased records are allowed,
  // the live one wins.
  const QVDbObjectId second = addRecord(L"app");
  EXPECT_EQ(table->getAt(L"APP", found, true), QVDB::eOk);
  EXPECT_EQ(found, second);
}

TEST_F(SymbolTable, RefusesRecordsItCannotFile) {
  // The records here live on the stack, so each add must throw before it files them.
  QVDbRegAppTableRecord unnamed;
  EXPECT_EQ(thrownText([&] { table->add(&unnamed); }), "eEmptyRecordName");
  EXPECT_EQ(thrownText([&] { table->add(nullptr); }), "eNotThatKindOfClass");
  // This table was never added to a database, so it has nowhere to put a record.
  QVDbRegAppTable outside;
  QVDbRegAppTableRecord named;
  named.setName(L"X");
  EXPECT_EQ(thrownText([&] { outside.add(&named); }), "eNoDatabase");
  // The refused add must not leave the record in a database.
  EXPECT_FALSE(named.isDBRO());
  EXPECT_EQ(thrownText([] { QVDbSymbolTable::pseudoConstructor(); }),
            "QVDbSymbolTable::pseudoConstructor should be never called!");
}

TEST_F(SymbolTable, RecordNamesMustNotBeEmpty) {
  QVDbRegAppTableRecord record;
  EXPECT_EQ(record.setName(L"A"), QVDB::eOk);
  // Setting the name a record already has is no error.
  EXPECT_EQ(record.setName(L"A"), QVDB::eOk);
  // The refused empty name leaves the earlier one in place, as the last check shows.
  EXPECT_THROW(record.setName(L""), std::logic_error);
  EXPECT_EQ(record.getName(), L"A");
}


using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

QVDbSymbolTableImpl* implOf(QVDbSymbolTable* table) { return QVDbSymbolTableImpl::getImpl(table); }

// Collects the ids in the order the iterator gives them. The start and the direction belong
// together: true with forward steps for filing order, false with backward steps for the reverse.
// Passing skipErased to both newIterator and step treats the first record like the later ones.
std::vector<QVDbObjectId> walk(QVDbSymbolTable* table, bool atBeginning, bool skipErased, bool forward) {
  QVDbSymbolTableIterator* it = nullptr;
  table->newIterator(it, atBeginning, skipErased);
  std::unique_ptr<QVDbSymbolTableIterator> owned(it);
  std::vector<QVDbObjectId> ids;
  for (; !it->done(); it->step(forward, skipErased)) {
    QVDbObjectId id;
    EXPECT_EQ(it->getRecordId(id), QVDB::eOk);
    ids.push_back(id);
  }
  // Once the iterator is done, asking for a record must give an error and not the last id again.
  QVDbObjectId id;
  EXPECT_EQ(it->getRecordId(id), QVDB::eOutOfRange);
  return ids;
}

TEST_F(SymbolTable, ANewTableIsEmpty) {
  EXPECT_TRUE(walk(table, true, true, true).empty());
  QVDbObjectId found;
  EXPECT_EQ(table->getAt(L"ANY", found), QVDB::eKeyNotFound);
  EXPECT_EQ(implOf(table)->getOwnRecordsNumber(false), 0u);
  // 0xFFFF is the answer for an id that no slot holds.
  EXPECT_EQ(implOf(table)->getIndexById(QVDbObjectId()), 0xFFFF);
}

TEST_F(SymbolTable, SameNamesAreAddedAndTheLastLiveOneIsFound) {
  const QVDbObjectId first = addRecord(L"Walls");
  // A name differing only in case is a duplicate, yet add takes it; the lookup then gives the
  // record filed last.
  const QVDbObjectId second = addRecord(L"WALLS");
  QVDbObjectId found;
  EXPECT_EQ(table->getAt(L"walls", found), QVDB::eOk);
  EXPECT_EQ(found, second);
  EXPECT_EQ(QVSymbolUtilities::getSymbolName(found), L"WALLS");
  // With the later record erased, the earlier one becomes reachable by the name again.
  dynamic_cast<QVDbObject*>(second.openObject())->erase(true);
  EXPECT_EQ(table->getAt(L"walls", found), QVDB::eOk);
  EXPECT_EQ(found, first);
  // Filing order, not name order.
  EXPECT_EQ(walk(table, true, false, true), (std::vector<QVDbObjectId>{first, second}));
}

TEST_F(SymbolTable, ErasedRecordsAreFoundOnlyOnRequestAndSkippedByIterators) {
  const QVDbObjectId a = addRecord(L"A");
  const QVDbObjectId b = addRecord(L"B");
  const QVDbObjectId c = addRecord(L"C");
  dynamic_cast<QVDbObject*>(a.openObject())->erase(true);
  QVDbObjectId found;
  EXPECT_EQ(table->getAt(L"A", found), QVDB::eKeyNotFound);
  EXPECT_EQ(table->getAt(L"A", found, true), QVDB::eOk);
  EXPECT_EQ(found, a);
  EXPECT_EQ(table->getAt(L"B", found), QVDB::eOk);
  EXPECT_EQ(walk(table, true, true, true), (std::vector<QVDbObjectId>{b, c}));
  // From the end, stepping backward past the first live record ends it.
  EXPECT_EQ(walk(table, false, true, false), (std::vector<QVDbObjectId>{c, b}));
  // An iterator that does not skip erased records, moved straight to C by id. Seeking an id
  // outside the table gives an error instead.
  QVDbSymbolTableIterator* it = nullptr;
  table->newIterator(it, true, false);
  std::unique_ptr<QVDbSymbolTableIterator> owned(it);
  EXPECT_EQ(it->seek(c), QVDB::eOk);
  QVDbSymbolTableRecord* record = nullptr;
  EXPECT_EQ(it->getRecord(record), QVDB::eOk);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getName(), L"C");
  EXPECT_EQ(it->seek(QVDbObjectId()), QVDB::eRecordNotInTable);
}

TEST_F(SymbolTable, NewIteratorReplacesTheIteratorItIsGiven) {
  addRecord(L"A");
  // The pointer must be null or hold an iterator that may be deleted, because newIterator replaces
  // what it finds there. The caller deletes the last one.
  QVDbSymbolTableIterator* it = nullptr;
  table->newIterator(it);
  QVDbSymbolTableIterator* first = it;
  table->newIterator(it);
  EXPECT_NE(it, nullptr);
  (void)first;  // deleted by the second call: the sanitizer build reports a leak otherwise
  delete it;
  // The registered-application table has its own newIterator for the typed iterator, whose
  // getRecord gives the derived record without a cast.
  QVDbRegAppTableIterator* typed = nullptr;
  table->newIterator(typed);
  QVDbRegAppTableRecord* record = nullptr;
  EXPECT_EQ(typed->getRecord(record), QVDB::eOk);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getName(), L"A");
  delete typed;
}

TEST_F(SymbolTable, RenamingARecordKeepsItsTableFindingIt) {
  // Filed out of alphabetical order on purpose: in name order M is third of B, D, M, X, and
  // renamed to A it comes first. A lookup relying on name order has to notice the move.
  for (const wchar_t* name : {L"M", L"B", L"X", L"D"})
    addRecord(name);
  QVDbObjectId m;
  ASSERT_EQ(table->getAt(L"M", m), QVDB::eOk);
  auto* record = dynamic_cast<QVDbSymbolTableRecord*>(m.openObject());
  // The name is changed through the record alone, without a call to the table, and the table must
  // still follow.
  ASSERT_EQ(record->setName(L"A"), QVDB::eOk);
  QVDbObjectId found;
  EXPECT_EQ(table->getAt(L"A", found), QVDB::eOk);
  EXPECT_EQ(found, m);
  EXPECT_EQ(table->getAt(L"M", found), QVDB::eKeyNotFound);
  // The records that were not renamed must stay reachable as well.
  for (const wchar_t* name : {L"B", L"X", L"D"})
    EXPECT_EQ(table->getAt(name, found), QVDB::eOk) << Log::wconv(name);
}

TEST_F(SymbolTable, ResetRecordNameRefusesTheNameOfALiveRecordOnly) {
  const QVDbObjectId a = addRecord(L"A");
  const QVDbObjectId b = addRecord(L"B");
  const QVDbObjectId gone = addRecord(L"GONE");
  dynamic_cast<QVDbObject*>(gone.openObject())->erase(true);
  QVDbSymbolTableImpl* impl = implOf(table);
  // The arguments are the old name, the new name and the record's id. B is live, so the call is
  // refused and the record keeps its name.
  EXPECT_EQ(impl->resetRecordName(QVDB::String(L"A"), QVDB::String(L"B"), a), QVDB::eDuplicateRecordName);
  EXPECT_EQ(QVSymbolUtilities::getSymbolName(a), L"A");
  // An erased record does not reserve its name. Afterwards the lookup of that name gives the
  // renamed live record, not the erased one.
  EXPECT_EQ(impl->resetRecordName(QVDB::String(L"A"), QVDB::String(L"GONE"), a), QVDB::eOk);
  EXPECT_EQ(QVSymbolUtilities::getSymbolName(a), L"GONE");
  QVDbObjectId found;
  EXPECT_EQ(table->getAt(L"gone", found), QVDB::eOk);
  EXPECT_EQ(found, a);
  // No record is called NONE, so there is nothing to rename.
  EXPECT_EQ(impl->resetRecordName(QVDB::String(L"NONE"), QVDB::String(L"Z"), b), QVDB::eKeyNotFound);
  // The old name exists but belongs to another record than the id given. Name and id must agree,
  // or the answer is as for a missing name.
  EXPECT_EQ(impl->resetRecordName(QVDB::String(L"B"), QVDB::String(L"Z"), a), QVDB::eKeyNotFound);
}

TEST_F(SymbolTable, MakeRecordFirstSwapsSlotsAndKeepsLookups) {
  const QVDbObjectId a = addRecord(L"A");
  const QVDbObjectId b = addRecord(L"B");
  const QVDbObjectId c = addRecord(L"C");
  QVDbSymbolTableImpl* impl = implOf(table);
  // The record is already in slot 0: the call succeeds and changes nothing.
  EXPECT_TRUE(impl->makeRecordFirst(a));
  EXPECT_EQ(walk(table, true, true, true), (std::vector<QVDbObjectId>{a, b, c}));
  // The record changes places with the one in slot 0 and the rest stay put: a, b, c becomes c, b,
  // a, where shifting would give c, a, b.
  EXPECT_TRUE(impl->makeRecordFirst(c));
  EXPECT_EQ(walk(table, true, true, true), (std::vector<QVDbObjectId>{c, b, a}));
  EXPECT_FALSE(impl->makeRecordFirst(QVDbObjectId()));
  QVDbObjectId found;
  // Lookup by name must not depend on the positions from before the swap.
  for (auto [name, id] : {std::pair{L"A", a}, std::pair{L"B", b}, std::pair{L"C", c}}) {
    EXPECT_EQ(table->getAt(name, found), QVDB::eOk);
    EXPECT_EQ(found, id);
  }
  EXPECT_EQ(impl->getIndexById(c), 0);
  EXPECT_EQ(impl->getIndexById(a), 2);
}

// Slots read from a file: null, X, null, Y, null.
std::vector<DwgItem> controlObject(const QVDbObjectId& owner, std::vector<QVDbObjectId> slots, int count) {
  // The items follow the order in which dwgInFields reads them: owner, an integer, an ownership
  // id, the slot count, then the slots. The count is a separate argument so that a test can
  // announce more slots than it supplies.
  std::vector<DwgItem> items = {DwgItem::ofId(DwgItem::SoftPointerId, owner), DwgItem::ofInt(DwgItem::Int32, 0),
                                DwgItem::ofId(DwgItem::HardOwnershipId, QVDbObjectId()),
                                DwgItem::ofInt(DwgItem::Int32, count)};
  for (const QVDbObjectId& id : slots)
    items.push_back(DwgItem::ofId(DwgItem::SoftOwnershipId, id));
  return items;
}

// The table answers which slot holds a record, asked before and after it
// changes: records added, moved first, and slots read anew.
TEST_F(SymbolTable, ARecordsSlotIsKnownAsTheTableChanges) {
  const QVDbObjectId a = addRecord(L"A");
  const QVDbObjectId c = addRecord(L"C");
  QVDbSymbolTableImpl* impl = implOf(table);
  // Asking for a position before the table changes matters: an answer remembered from here must
  // not survive the changes below.
  EXPECT_EQ(impl->getIndexById(c), 1);
  EXPECT_TRUE(table->has(a));
  const QVDbObjectId b = addRecord(L"B");
  EXPECT_TRUE(table->has(b));
  EXPECT_EQ(impl->getIndexById(b), 2);
  EXPECT_EQ(impl->getIndexById(c), 1);
  // The slots a, c, b become b, c, a, so b moves to 0, a to 2, and c keeps 1.
  ASSERT_TRUE(impl->makeRecordFirst(b));
  EXPECT_EQ(impl->getIndexById(b), 0);
  EXPECT_EQ(impl->getIndexById(a), 2);
  EXPECT_FALSE(table->has(QVDbObjectId()));

  // This record is in the database but was never added to the table, so has must say no until a
  // slot names it.
  auto* other = new QVDbRegAppTableRecord;
  other->setName(L"ELSEWHERE");
  QVDbObjectId outside;
  ASSERT_EQ(db.addAcDbObject(outside, other), QVDB::eOk);
  EXPECT_FALSE(table->has(outside));
  QVDbFilerController controller;
  controller.SetDatabase(&db);
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(23));
  // Reading replaces the slots instead of adding to them: outside is now in slot 0 and c in slot
  // 1, while a and b are no longer in the table.
  RecordingDwgFiler reader(controlObject(QVDbObjectId(), {outside, c}, 2));
  reader.setController(&controller);
  ASSERT_EQ(table->dwgInFields(&reader), QVDB::eOk);
  EXPECT_TRUE(table->has(outside));
  EXPECT_EQ(impl->getIndexById(c), 1);
  EXPECT_FALSE(table->has(a));
  EXPECT_EQ(impl->getIndexById(b), 0xFFFF);
}

TEST_F(SymbolTable, ReadsSlotsWithEmptyOnesAndDropsTrailingEmptySlots) {
  const QVDbObjectId x = addRecord(L"X");
  const QVDbObjectId y = addRecord(L"Y");
  QVDbFilerController controller;
  controller.SetDatabase(&db);
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(23));
  // Of the five slots only the last empty one is dropped, which leaves null, X, null, Y. Empty
  // slots between records stay, so X keeps position 1 and Y position 3.
  RecordingDwgFiler reader(controlObject(QVDbObjectId(), {QVDbObjectId(), x, QVDbObjectId(), y, QVDbObjectId()}, 5));
  reader.setController(&controller);
  ASSERT_EQ(table->dwgInFields(&reader), QVDB::eOk);
  QVDbSymbolTableImpl* impl = implOf(table);
  EXPECT_EQ(impl->items().slots().size(), 4u);
  // Iterators pass over empty slots even though the slots still count as positions.
  EXPECT_EQ(walk(table, true, true, true), (std::vector<QVDbObjectId>{x, y}));
  QVDbObjectId found;
  EXPECT_EQ(table->getAt(L"y", found), QVDB::eOk);
  EXPECT_EQ(found, y);
  // Empty slots are answered as such; positions past the slots are refused.
  EXPECT_TRUE(impl->getByIndex(0).isNull());
  EXPECT_TRUE(impl->getNameByIndex(2).isEmpty());
  EXPECT_EQ(impl->getByIndex(3), y);
  EXPECT_EQ(impl->getNameByIndex(1), L"X");
  // Position 4 was an empty slot in the input, but it was dropped and now lies past the end.
  EXPECT_EQ(thrownText([&] { impl->getByIndex(4); }), "Invalid index.");
  EXPECT_EQ(impl->getIndexById(y), 3);
  // Counts the records, not the slots: 2 of 4.
  EXPECT_EQ(impl->getOwnRecordsNumber(false), 2u);

  RecordingDwgFiler writer;
  writer.setController(&controller);
  ASSERT_EQ(table->dwgOutFields(&writer), QVDB::eOk);
  const std::vector<std::string> lines = writer.lines();
  // Guards the end() - 5 below, which needs at least five lines.
  ASSERT_GE(lines.size(), 5u);
  // The count written is 4, the slots kept after reading, and the inner empty slots are written as
  // null ids so that positions survive another load.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()),
            (std::vector<std::string>{"Int32 4", "SoftOwnershipId null", qvtest::describe(DwgItem::ofId(DwgItem::SoftOwnershipId, x)),
                                      "SoftOwnershipId null", qvtest::describe(DwgItem::ofId(DwgItem::SoftOwnershipId, y))}));
}

TEST_F(SymbolTable, ASlotCountBeyondTheDataIsRefusedBeforeAnythingIsReserved) {
  const QVDbObjectId x = addRecord(L"X");
  QVDbFilerController controller;
  controller.SetDatabase(&db);
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(23));
  // One slot is supplied, so all three counts are wrong: the largest 32-bit integer, a negative
  // number, and a moderate number the data still cannot fill.
  for (int count : {0x7FFFFFFF, -1, 1000}) {
    RecordingDwgFiler reader(controlObject(QVDbObjectId(), {x}, count));
    reader.setController(&controller);
    EXPECT_EQ(table->dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead) << count;
    // The table keeps what it held.
    QVDbObjectId found;
    EXPECT_EQ(table->getAt(L"X", found), QVDB::eOk);
  }
}

TEST_F(SymbolTable, DxfOfAnEmptyTableAndOfNonFileFilers) {
  // A file filer gets the whole frame, even with no records: TABLE, the table's type name, a count
  // of 0 and ENDTAB.
  RecordingDxfFiler file;
  ASSERT_EQ(table->dxfOut(&file), QVDB::eOk);
  const std::vector<std::string> lines = file.lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front(), "0 String TABLE");
  EXPECT_EQ(lines[1], "2 String APPID");
  EXPECT_EQ(lines[lines.size() - 2], "70 Int16 0");
  EXPECT_EQ(lines.back(), "0 String ENDTAB");

  addRecord(L"ACAD");
  // For this other filer type the output ends with the count of 1; neither the record nor ENDTAB
  // follows it.
  RecordingDxfFiler other(static_cast<QVDB::FilerType>(2));
  ASSERT_EQ(table->dxfOut(&other), QVDB::eOk);
  EXPECT_EQ(other.lines().back(), "70 Int16 1");
}

// A controller that hands out the records of a DXF TABLE as the loader would.
class QueueController : public QVDbFilerController {
 public:
  // Reads the group that opens a record and returns null for anything but APPID, ENDTAB included,
  // which tells the table that the records are over. By then the opening group has been consumed.
  // nextItem must come before ReadString, as it moves to the group to be read.
  QVDbObject* loadObject(unsigned long) override {
    if (!m_filer || m_filer->nextItem() != 0 || m_filer->ReadString() != L"APPID")
      return nullptr;
    auto* record = new QVDbRegAppTableRecord;
    QVDbObjectImpl::getImpl(record)->dxfIn(m_filer);
    return record;
  }
  // Not owned. It must point to the filer the table is reading from, so it is set again for each
  // filer; while it is null, no record is loaded.
  RecordingDxfFiler* m_filer = nullptr;
};

TEST_F(SymbolTable, DxfTableReadsItsRecordsUpToEndtab) {
  // The groups start after the TABLE header, at the subclass marker, and announce two records.
  std::vector<DxfItem> groups = {DxfItem::ofText(100, QVDB::String(L"AcDbSymbolTable")),
                                 DxfItem::ofInt(70, 2, "Int16")};
  for (const wchar_t* name : {L"ACAD", L"ADE_PROJECTION"}) {
    groups.push_back(DxfItem::ofText(0, QVDB::String(L"APPID")));
    groups.push_back(DxfItem::ofText(100, QVDB::String(L"AcDbSymbolTableRecord")));
    groups.push_back(DxfItem::ofText(100, QVDB::String(L"AcDbRegAppTableRecord")));
    groups.push_back(DxfItem::ofText(2, QVDB::String(name)));
    groups.push_back(DxfItem::ofInt(70, 0, "Int16"));
    // Group 71 ends up in the record's unknownByte, checked below.
    groups.push_back(DxfItem::ofInt(71, 1, "Int16"));
  }
  groups.push_back(DxfItem::ofText(0, QVDB::String(L"ENDTAB")));
  QueueController controller;
  controller.SetDatabase(&db);
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(27));
  RecordingDxfFiler filer(groups);
  filer.setController(&controller);
  controller.m_filer = &filer;
  ASSERT_EQ(table->dxfIn(&filer), QVDB::eOk);
  QVDbObjectId found;
  ASSERT_EQ(table->getAt(L"ade_projection", found), QVDB::eOk);
  auto* record = dynamic_cast<QVDbRegAppTableRecord*>(found.openObject());
  EXPECT_EQ(QVDbRegAppTableRecordImpl::getImpl(record)->unknownByte(), 1);

  // Records not closed by ENDTAB.
  RecordingDxfFiler open({DxfItem::ofText(100, QVDB::String(L"AcDbSymbolTable")), DxfItem::ofInt(70, 0, "Int16"),
                          DxfItem::ofText(0, QVDB::String(L"JUNK")), DxfItem::ofText(8, QVDB::String(L"0"))});
  // JUNK makes the controller return null just as ENDTAB would, so the table itself has to see
  // that the closing group is the wrong one.
  open.setController(&controller);
  controller.m_filer = &open;
  EXPECT_EQ(thrownText([&] { table->dxfIn(&open); }), "wrong sequence");
}

// One input with its expected outcome; what labels the case in a failure message.
struct AppIdCase {
  const char* what;
  std::vector<DxfItem> groups;
  QVDB::ErrorStatus status;
  int unknownByte;
};

TEST_F(SymbolTable, AppIdRecordsReadFromDxf) {
  const auto marker = [] { return DxfItem::ofText(100, QVDB::String(L"AcDbRegAppTableRecord")); };
  // Name and flags are both required, and a missing name is reported first, as the case with the
  // bare marker shows. Group 71 is optional, and only its low byte is kept: 0x101 gives 1.
  const AppIdCase cases[] = {
      {"name and flags", {marker(), DxfItem::ofText(2, QVDB::String(L"APP")), DxfItem::ofInt(70, 0, "Int16")},
       QVDB::eOk, 0},
      {"with 71",
       {marker(), DxfItem::ofText(2, QVDB::String(L"APP")), DxfItem::ofInt(70, 0, "Int16"),
        DxfItem::ofInt(71, 0x101, "Int16")},
       QVDB::eOk, 1},
      {"no name", {marker(), DxfItem::ofInt(70, 0, "Int16")}, QVDB::eInvalidSymbolTableName, 0},
      {"no flags", {marker(), DxfItem::ofText(2, QVDB::String(L"APP"))}, QVDB::eInvalidSymTableFlag, 0},
      {"nothing after the marker", {marker()}, QVDB::eInvalidSymbolTableName, 0},
  };
  for (const AppIdCase& c : cases) {
    // A new record for each case, so no name or byte carries over from the one before.
    QVDbRegAppTableRecord record;
    RecordingDxfFiler filer(c.groups);
    EXPECT_EQ(QVDbObjectImpl::getImpl(&record)->dxfInFields(&filer), c.status) << c.what;
    EXPECT_EQ(QVDbRegAppTableRecordImpl::getImpl(&record)->unknownByte(), c.unknownByte) << c.what;
  }
  EXPECT_THROW(QVDbRegAppTableRecord().dxfInFields(nullptr), std::logic_error);
}

TEST_F(SymbolTable, AppIdDxfOutputHasNoGroup71) {
  const QVDbObjectId id = addRecord(L"ADE_ENTITY_LOCK");
  auto* record = dynamic_cast<QVDbRegAppTableRecord*>(id.openObject());
  // Set to a value other than zero so that leaving out group 71 is a real finding and not the
  // result of a default.
  QVDbRegAppTableRecordImpl::getImpl(record)->setUnknownByte(1);
  // 0x50 is 64 + 16. Only the 16 reaches group 70 in the output.
  QVDbSymbolTableRecordImpl::getImpl(record)->setFlags(0x50);
  RecordingDxfFiler filer;
  ASSERT_EQ(record->dxfOutFields(&filer), QVDB::eOk);
  const std::vector<std::string> lines = filer.lines();
  // Compares the last four lines, which also proves that nothing follows group 70.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{"100 String AcDbSymbolTableRecord", "100 String AcDbRegAppTableRecord",
                                      "2 String ADE_ENTITY_LOCK", "70 Int16 16"}));
}

// The version and filer type choose the form. The fields are the lines expected after the record's
// name.
struct FlagsCase {
  int version;
  QVDB::FilerType filer;
  bool dependent;
  std::vector<std::string> fields;
};

TEST_F(SymbolTable, RecordFlagsRoundTripForEveryFilingForm) {
  auto* block = new QVDbRegAppTableRecord;  // any object stands for the xref block here
  QVDbObjectId blockId;
  ASSERT_EQ(db.addAcDbObject(blockId, block), QVDB::eOk);
  const std::string blockRef = qvtest::describe(DwgItem::ofId(DwgItem::HardPointerId, blockId));
  // File filers up to version 25 write the flags as separate values, later ones as a single Int16,
  // where 256 marks a dependent record. The page filer packs them into one byte, 112 = 64 + 32 +
  // 16. The block reference is null unless the record is dependent, and the closing UInt8 is the
  // unknownByte.
  const FlagsCase cases[] = {
      {23, QVDB::kFileFiler, true, {"Bool 1", "Int16 1", "Bool 1", blockRef, "UInt8 7"}},
      {25, QVDB::kFileFiler, true, {"Bool 1", "Int16 1", "Bool 1", blockRef, "UInt8 7"}},
      {25, QVDB::kFileFiler, false, {"Bool 1", "Int16 0", "Bool 0", "HardPointerId null", "UInt8 7"}},
      {27, QVDB::kFileFiler, true, {"Int16 256", blockRef, "UInt8 7"}},
      {33, QVDB::kFileFiler, false, {"Int16 0", "HardPointerId null", "UInt8 7"}},
      {33, QVDB::kPageFiler, true, {"UInt8 112", blockRef, "UInt8 7"}},
  };
  for (const FlagsCase& c : cases) {
    QVDbRegAppTableRecord record;
    QVDbSymbolTableRecordImpl* impl = QVDbSymbolTableRecordImpl::getImpl(&record);
    record.setName(L"X|APP");
    impl->setDependentOnXref(c.dependent);
    impl->setXrefResolved(c.dependent);
    impl->setReferenced(c.dependent);
    // Set in every case, so the null reference expected for records that are not dependent shows
    // that the writer leaves it out.
    impl->setXrefBlockId(blockId);
    QVDbRegAppTableRecordImpl::getImpl(&record)->setUnknownByte(7);
    QVDbFilerController controller;
    controller.SetDatabase(&db);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(c.version));
    RecordingDwgFiler writer(c.filer);
    writer.setController(&controller);
    ASSERT_EQ(QVDbObjectImpl::getImpl(&record)->dwgOutFields(&writer), QVDB::eOk);
    std::vector<std::string> lines = writer.lines();
    // The data before the name is common to all objects, so the comparison starts right after it.
    const auto name = std::find(lines.begin(), lines.end(), "String X|APP");
    ASSERT_NE(name, lines.end());
    EXPECT_EQ(std::vector<std::string>(name + 1, lines.end()), c.fields) << c.version;

    QVDbRegAppTableRecord loaded;
    // Reads back exactly what was written, under the same filer type and controller, because both
    // decide which form is expected.
    RecordingDwgFiler reader(writer.items(), c.filer);
    reader.setController(&controller);
    ASSERT_EQ(QVDbObjectImpl::getImpl(&loaded)->dwgInFields(&reader), QVDB::eOk);
    QVDbSymbolTableRecordImpl* back = QVDbSymbolTableRecordImpl::getImpl(&loaded);
    EXPECT_EQ(back->isDependentOnXref(), c.dependent) << c.version;
    // Files from 2007 on carry the dependent bit only.
    const bool splitForm = c.filer != QVDB::kFileFiler || c.version <= 25;
    EXPECT_EQ(back->isXrefResolved(), c.dependent && splitForm) << c.version;
    EXPECT_EQ(back->getName(), L"X|APP");
    EXPECT_EQ(QVDbRegAppTableRecordImpl::getImpl(&loaded)->unknownByte(), 7);
    // Items left over would mean that reader and writer disagree on the form.
    EXPECT_EQ(reader.remaining(), 0u);
  }
}

// Gives the saved name data in the object's extension dictionary as code=value pairs, such as
// 1=MY_APP-1_2; and so on. Both a missing dictionary and a missing entry give (none).
QVDB::String roundTripChain(const QVDbObject* object) {
  QVDbDictionary* dictionary = dynamic_cast<QVDbDictionary*>(object->extensionDictionary().openObject());
  if (dictionary == nullptr)
    return QVDB::String(L"(none)");
  QVDbObject* entry = nullptr;
  if (dictionary->getAt(L"ACAD_XREC_ROUNDTRIP", entry, QVDB::kForRead) != QVDB::eOk)
    return QVDB::String(L"(none)");
  resbuf* chain = nullptr;
  // The chain belongs to the caller from here on and is released with relRb after the text is
  // built.
  dynamic_cast<QVDbXrecord*>(entry)->rbChain(&chain);
  QVDB::String text;
  for (const resbuf* rb = chain; rb; rb = rb->next) {
    const QVDB::String* value = ResBufHelper::getString(rb);
    text += QVDB::String(std::to_wstring(rb->restype).c_str());
    text += L"=";
    // A value that is not a string appears as a question mark, so the group still shows.
    text += value ? *value : QVDB::String(L"?");
    text += L";";
  }
  relRb(chain);
  return text;
}

TEST_F(SymbolTable, R14SavesShortenNamesAndLoadingRestoresThem) {
  const QVDbObjectId id = addRecord(L"my app-1.2");
  const QVDbObjectId plain = addRecord(L"PLAIN_NAME");
  auto* record = dynamic_cast<QVDbRegAppTableRecord*>(id.openObject());
  // A repeated save keeps one way back, not one per save.
  constexpr unsigned kVisitedBySave = 0x20;
  for (int save = 0; save < 2; ++save) {
    // Clears the bit on the objects involved so that the second save handles them again. The
    // extension dictionary does not exist before the first save, hence the null check.
    for (const QVDbObjectId& visited : {table->objectId(), id, plain, record->extensionDictionary()})
      if (!visited.isNull())
        static_cast<QVDbStub*>(visited)->SetFlags(kVisitedBySave, 0);
    // Called on the table alone; the conversion reaches its records from there.
    QVDbObjectImpl::getImpl(table)->convertOnSave(table, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(21));
  }
  // Letters become upper case, the space and the dot become underscores, and the hyphen stays.
  EXPECT_EQ(record->getName(), L"MY_APP-1_2");
  // Group 1 holds the shortened name and group 2 the original. Had the second save stored its own
  // input, group 2 would hold the shortened name and the original would be lost.
  EXPECT_EQ(roundTripChain(record), L"102=EXTNAMES;1=MY_APP-1_2;2=my app-1.2;");
  // This name is already a valid R14 name, so nothing is stored for it.
  EXPECT_EQ(roundTripChain(dynamic_cast<QVDbObject*>(plain.openObject())), L"(none)");
  QVDbObjectId found;
  EXPECT_EQ(table->getAt(L"MY_APP-1_2", found), QVDB::eOk);

  // Loading puts the name from group 2 back and removes the stored entry. The table must then find
  // the record under the restored name.
  QVDbObjectImpl::getImpl(record)->convertOnLoad(record, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(21));
  EXPECT_EQ(record->getName(), L"my app-1.2");
  EXPECT_EQ(roundTripChain(record), L"(none)");
  EXPECT_EQ(table->getAt(L"MY APP-1.2", found), QVDB::eOk);
  EXPECT_EQ(found, id);
}

// A name with characters the drawing's code page has no byte for takes
// them in the escaped form an R14 file keeps them in, made an R14 name; the
// load gives the name back.
TEST_F(SymbolTable, AnR14SaveShortensANameBeyondTheCodePageAndLoadingRestoresIt) {
  // Set before the save, because the code page decides which characters need the escaped form.
  QVDbDatabaseImpl::getImpl(&db)->setDWGCODEPAGE(QVDB::CODE_PAGE_ANSI_1252);
  const QVDbObjectId id = addRecord(L"$Line\x4FDD\x6E29");
  auto* record = dynamic_cast<QVDbRegAppTableRecord*>(id.openObject());
  QVDbObjectImpl::getImpl(table)->convertOnSave(table, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(21));
  // The first character is escaped as \U+4FDD; the backslash and the plus sign are not allowed in
  // an R14 name and become underscores, giving _U_4FDD.
  EXPECT_EQ(record->getName(), L"$LINE_U_4FDD_U_6E29");
  QVDbObjectImpl::getImpl(record)->convertOnLoad(record, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(21));
  EXPECT_EQ(record->getName(), L"$Line\x4FDD\x6E29");
}

struct R14NameCase {
  const wchar_t* name;
  const wchar_t* r14;
};

TEST(SymbolTableNames, ConvertToR14Name) {
  // An asterisk is kept only in first place, so ** becomes *_. The bar, dollar sign, hyphen and
  // underscore stay, while a space, tab, dot or comma becomes an underscore. An empty name stays
  // empty.
  const R14NameCase cases[] = {
      {L"*Model_Space", L"*MODEL_SPACE"}, {L"a b", L"A_B"},       {L"x|y", L"X|Y"},
      {L"$-_", L"$-_"},                   {L"**", L"*_"},         {L"a\tb", L"A_B"},
      {L"a.b,c", L"A_B_C"},               {L"", L""},
  };
  for (const R14NameCase& c : cases)
    EXPECT_EQ(convertToR14Name(QVDB::String(c.name)), c.r14) << Log::wconv(c.name);
}

TEST_F(SymbolTable, DependentRecordsWithoutXrefLoseTheirMarkOnLoad) {
  const QVDbObjectId id = addRecord(L"LOCAL");
  auto* record = dynamic_cast<QVDbRegAppTableRecord*>(id.openObject());
  QVDbSymbolTableRecordImpl* impl = QVDbSymbolTableRecordImpl::getImpl(record);
  // Both marks are set but no xref block is given, so the record claims a dependency that leads
  // nowhere.
  impl->setDependentOnXref(true);
  impl->setXrefResolved(true);
  // The load clears both marks and keeps the record as an ordinary one instead of erasing it.
  impl->convertOnLoad(record, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(33));
  EXPECT_FALSE(impl->isDependentOnXref());
  EXPECT_FALSE(impl->isXrefResolved());
  EXPECT_FALSE(record->isErased());
}

}  // namespace
