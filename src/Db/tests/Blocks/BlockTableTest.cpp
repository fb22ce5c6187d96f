// The block table: its layout records, adding and finding records, its
// walk, its DWG, DXF and XML forms, the renumbering and purge of anonymous
// blocks after a load and the names of an R12 save.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/InitApp.h>
#include <QV/Db/DbBlockTableIterator.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbRotatedDimension.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBlockTableImpl.h"
#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "Database/StubEx.h"
#include "QvRecordingXmlFiler.h"
#include "SymbolTables/DbLayerTableRecordImpl.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"
#include "support/BlockDrawing.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/RecordStreams.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::BlockDrawing;
using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;

QVDbBlockTableRecordImpl* implOf(QVDbBlockTableRecord* record) { return QVDbBlockTableRecordImpl::getImpl(record); }

std::string narrow(const QVDB::String& text) { return Log::wconv(text.c_str()); }

std::string nameOf(const QVDbObjectId& id) {
  auto* record = dynamic_cast<QVDbBlockTableRecord*>(id.openObject(QVDB::kForRead, true));
  return record != nullptr ? narrow(record->getName()) : std::string("<none>");
}

// The name goes in through the DXF setter of the implementation object, not through setName, and
// the record has no id yet. The tests never delete it; each hands it to a table or to the
// database.
QVDbBlockTableRecord* named(const wchar_t* name) {
  auto* record = new QVDbBlockTableRecord;
  QVDbBlockTableRecordImpl::getImpl(record)->setNameFromDXF(name, QVDB::kDHL_1032);
  return record;
}

class BlockTable : public ::testing::Test {
 protected:
  // A second block table of the drawing, without layout records.
  QVDbBlockTable* freshTable() {
    // Adding the table to the database gives it an object id, which the tests need when they
    // compare the owner of a record with table->objectId(). The drawing's own table,
    // drawing.blocks(), stays another object.
    auto* table = new QVDbBlockTable;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, table), QVDB::eOk);
    return table;
  }
  QVDbBlockTableImpl* tableImpl() const { return QVDbBlockTableImpl::getImpl(drawing.blocks()); }

  // The same flag picks the starting end and the direction of each step; a backward walk begins at
  // the last record and is done once it has stepped off model space.
  std::vector<std::string> walk(bool forward) {
    QVDbBlockTableIterator* raw = nullptr;
    EXPECT_EQ(drawing.blocks()->newIterator(raw, forward), QVDB::eOk);
    // newIterator hands back a raw pointer that the caller has to delete, so it is wrapped at
    // once.
    std::unique_ptr<QVDbBlockTableIterator> it(raw);
    std::vector<std::string> names;
    for (; !it->done(); it->step(forward)) {
      QVDbObjectId id;
      EXPECT_EQ(it->getRecordId(id), QVDB::eOk);
      names.push_back(nameOf(id));
    }
    return names;
  }

  // GoogleTest makes a new fixture object for each test, so every test starts with its own drawing
  // and no blocks left by another.
  BlockDrawing drawing;
};

// A layout name fills a slot of the table, whatever its case, and stays out of the list of
// ordinary records. Adding model space also writes the database header, even when the table is not
// the one that drawing.blocks() returns.
TEST_F(BlockTable, TheFirstLayoutNamesBecomeTheLayoutRecords) {
  QVDbBlockTable* table = freshTable();
  QVDbBlockTableImpl* impl = QVDbBlockTableImpl::getImpl(table);
  QVDbObjectId model;
  ASSERT_EQ(table->add(model, named(L"*MODEL_space")), QVDB::eOk);
  EXPECT_EQ(table->getModelSpaceId(), model);
  EXPECT_EQ(QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_ModelSpaceId, model);
  EXPECT_TRUE(table->has(L"*MODEL_SPACE"));
  EXPECT_TRUE(table->has(model));
  // The count leaves out the two layout slots: it is still 0 with model space added, and becomes 1
  // when the second "*Model_Space" finds its slot taken and goes to the list.
  EXPECT_EQ(impl->getOwnRecordsNumber(false), 0u);
  QVDbObjectId paper;
  ASSERT_EQ(table->add(paper, named(L"*Paper_Space")), QVDB::eOk);
  EXPECT_EQ(table->getPaperSpaceId(), paper);
  EXPECT_EQ(dynamic_cast<QVDbObject*>(paper.openObject())->ownerId(), table->objectId());
  // A second one of the names is an ordinary record.
  QVDbObjectId second;
  ASSERT_EQ(table->add(second, named(L"*Model_Space")), QVDB::eOk);
  EXPECT_EQ(table->getModelSpaceId(), model);
  EXPECT_EQ(impl->getOwnRecordsNumber(false), 1u);
  // The qualified call skips the block table's own has and asks the base class, which shows that
  // the second record sits in the ordinary list.
  EXPECT_TRUE(impl->QVDbSymbolTableImpl::has(second));
}

// A record may already be in the database when it is added to a table, as happens with the records
// that RecordLoader makes. The add must then keep the id it has and change only the owner.
TEST_F(BlockTable, ARecordThatHasAnIdTakesTheTableAsOwner) {
  QVDbBlockTable* table = freshTable();
  auto* record = named(L"*Model_Space");
  QVDbObjectId id;
  ASSERT_EQ(drawing.db.addAcDbObject(id, record), QVDB::eOk);
  QVDbObjectId added;
  ASSERT_EQ(table->add(added, record), QVDB::eOk);
  EXPECT_EQ(added, id);
  EXPECT_EQ(record->ownerId(), table->objectId());
  EXPECT_EQ(table->getModelSpaceId(), id);
}

// A name, and what isAnonymous answers once the record is in the table.
struct StarCase {
  const wchar_t* name;
  bool anonymous;
};

// In these cases a star and one letter make a name anonymous when nothing or a bar follows.
// "*U12", with digits after the letter, and the longer "*Paper_Space" stay ordinary, as does a
// name without a star.
TEST_F(BlockTable, ShortStarNamesAreMadeAnonymous) {
  const StarCase cases[] = {
      {L"*U", true}, {L"*X|Y", true}, {L"*U12", false}, {L"*Paper_Space", false}, {L"DOOR", false},
  };
  for (const StarCase& c : cases) {
    SCOPED_TRACE(narrow(c.name));
    QVDbBlockTableRecord* record = named(c.name);
    QVDbObjectId id;
    ASSERT_EQ(drawing.blocks()->add(id, record), QVDB::eOk);
    EXPECT_EQ(record->isAnonymous(), c.anonymous);
  }
}

TEST_F(BlockTable, ARecordAskingForCorrectionTakesTheIndexCountAsIndex) {
  for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E"})
    drawing.addBlock(name);
  // The five named blocks are counted and the two layout records are not, so the next record to
  // ask for a number gets 5.
  ASSERT_EQ(tableImpl()->indexedCount(), 5u);
  QVDbBlockTableRecord* record = named(L"*D");
  QVDbObjectId id;
  ASSERT_EQ(drawing.blocks()->add(id, record), QVDB::eOk);
  EXPECT_EQ(narrow(record->getName()), "*D5");
  // The plain name is held without the number; getName puts the two together, "*D" and 5 giving
  // "*D5".
  EXPECT_EQ(narrow(implOf(record)->plainName()), "*D");
  // A record read from a file keeps its name.
  QVDbBlockTableRecord* read = named(L"*D");
  // A record made in memory carries status bits that ask for the correction. Clearing them before
  // the add puts the record in the state of one read from a file, so the add leaves "*D" alone.
  implOf(read)->setStatusBits(0);
  ASSERT_EQ(drawing.blocks()->add(id, read), QVDB::eOk);
  EXPECT_EQ(narrow(read->getName()), "*D");
}

// The two refusals differ in kind: a null record comes back as a status, while a record the table
// already lists raises a logic_error. Callers that check only the returned status do not see the
// second.
TEST_F(BlockTable, AddingRefusesNoRecordAndRecordsListedBefore) {
  EXPECT_EQ(drawing.blocks()->add(static_cast<QVDbBlockTableRecord*>(nullptr)), QVDB::eInvalidInput);
  // addBlock has already listed this record, so adding it once more is the duplicate.
  QVDbBlockTableRecord* record = drawing.block(drawing.addBlock(L"*U"));
  try {
    drawing.blocks()->add(record);
    FAIL() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "DuplicateRecordName");
  }
}

// The two forms of getAt differ in case handling and in what they leave behind on failure. An
// unknown name sets the record pointer to null, but a layout name whose slot is empty returns
// eNotInitializedYet and leaves the pointer as it was.
TEST_F(BlockTable, TheLayoutRecordsAreFoundByTheirExactNamesOrByTheirKind) {
  QVDbBlockTable* table = drawing.blocks();
  QVDbObjectId id;
  EXPECT_EQ(table->getAt(L"*Model_Space", id), QVDB::eOk);
  EXPECT_EQ(id, drawing.modelSpace);
  // The id form compares the names exactly and then asks the name index.
  id = QVDbObjectId();
  EXPECT_EQ(table->getAt(L"*model_space", id), QVDB::eKeyNotFound);
  EXPECT_TRUE(id.isNull());
  // The record form knows the layout names without regard to case.
  QVDbBlockTableRecord* record = nullptr;
  EXPECT_EQ(table->getAt(L"*model_space", record, QVDB::kForRead), QVDB::eOk);
  EXPECT_EQ(record->objectId(), drawing.modelSpace);
  EXPECT_EQ(table->getAt(L"NOWHERE", record, QVDB::kForRead), QVDB::eNullObjectPointer);
  EXPECT_EQ(record, nullptr);
  // A table without layout records.
  QVDbBlockTable* fresh = freshTable();
  // The pointer starts on a known record, so that a write by the failing getAt would show in the
  // comparison below.
  QVDbBlockTableRecord* untouched = drawing.block(drawing.modelSpace);
  EXPECT_EQ(fresh->getAt(L"*Paper_Space", untouched, QVDB::kForRead), QVDB::eNotInitializedYet);
  EXPECT_EQ(untouched, drawing.block(drawing.modelSpace));
  // By name, has answers for a layout name without looking at the slot, so true does not promise
  // that getAt will find a record. By id, a null id is refused although the empty slots hold null
  // ids themselves.
  EXPECT_TRUE(fresh->has(L"*paper_space"));
  EXPECT_FALSE(fresh->has(QVDbObjectId()));
  EXPECT_FALSE(fresh->has(L"DOOR"));
  drawing.addBlock(L"DOOR");
  EXPECT_TRUE(table->has(L"door"));
}

// Ordinary records follow in the order they were added, not by name: B comes before A. The
// backward walk is the exact reverse, with the layout records last.
TEST_F(BlockTable, TheWalkVisitsTheLayoutRecordsFirst) {
  drawing.addBlock(L"B");
  drawing.addBlock(L"A");
  EXPECT_EQ(walk(true), (std::vector<std::string>{"*Model_Space", "*Paper_Space", "B", "A"}));
  EXPECT_EQ(walk(false), (std::vector<std::string>{"A", "B", "*Paper_Space", "*Model_Space"}));
}

TEST_F(BlockTable, TheIteratorSeeksAndReadsRecords) {
  const QVDbObjectId b = drawing.addBlock(L"B");
  QVDbBlockTableIterator* raw = nullptr;
  ASSERT_EQ(drawing.blocks()->newIterator(raw), QVDB::eOk);
  std::unique_ptr<QVDbBlockTableIterator> it(raw);
  QVDbObjectId id;
  // The targets run from an ordinary record back to model space, so seek is shown to work backward
  // and to reach both layout slots. The loop ends on model space, which the checks after it rely
  // on.
  for (const QVDbObjectId& target : {b, drawing.paperSpace, drawing.modelSpace}) {
    ASSERT_EQ(it->seek(target), QVDB::eOk);
    it->getRecordId(id);
    EXPECT_EQ(id, target);
  }
  // A layer's id is valid in the drawing but is not in this table. The failed seek leaves the
  // position alone, so getRecord still gives model space.
  EXPECT_EQ(it->seek(drawing.layerZero), QVDB::eRecordNotInTable);
  QVDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(it->getRecord(record), QVDB::eOk);
  EXPECT_EQ(record->objectId(), drawing.modelSpace);
  // Model space is the first position, so one step back leaves the walk done. Reading there gives
  // eOutOfRange, unlike the eNullObjectPointer of an empty slot inside the range.
  it->step(false);
  EXPECT_TRUE(it->done());
  EXPECT_EQ(it->getRecord(record), QVDB::eOutOfRange);
  EXPECT_EQ(it->getRecordId(id), QVDB::eOutOfRange);
  // Forward again from done, onto model space.
  it->step(true);
  EXPECT_FALSE(it->done());
  // A table without paper space stands on a null id there.
  QVDbBlockTable* fresh = freshTable();
  raw = nullptr;
  ASSERT_EQ(fresh->newIterator(raw), QVDB::eOk);
  std::unique_ptr<QVDbBlockTableIterator> freshWalk(raw);
  // The walk starts at the model space slot even when that is empty, so one step brings it to
  // paper space.
  freshWalk->step();
  EXPECT_EQ(freshWalk->getRecord(record), QVDB::eNullObjectPointer);
  EXPECT_EQ(record, nullptr);
}

// The blocks are added as "B" and then "a" but come out as "a" and then "B". That is neither the
// order of adding nor plain character order, where a capital B sorts before a small a; the names
// are ordered without regard to case.
TEST_F(BlockTable, TheStructuredDumpWritesTheRecordsByNameAndTheLayoutRecordsLast) {
  drawing.addBlock(L"B");
  drawing.addBlock(L"a");
  qvtest::RecordingXmlFiler filer;
  // This flag selects the form that writes each record by name; without it the dump takes the flat
  // form checked in the next test.
  filer.m_bStructuredForm = true;
  QVDbBlockTableImpl::getImpl(drawing.blocks())->WriteXmlDump(filer);
  std::vector<std::string> names;
  for (const std::string& line : filer.lines()) {
    // The name runs from the end of this prefix to the next blank. If no blank follows, npos less
    // the prefix length is still larger than the rest of the line, and substr stops at its end.
    const std::string prefix = "QvDbBlockTableRecord WriteString NameWithIndex=";
    if (line.rfind(prefix, 0) == 0)
      names.push_back(line.substr(prefix.size(), line.find(' ', prefix.size()) - prefix.size()));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "B", "*Model_Space", "*Paper_Space"}));
}

TEST_F(BlockTable, TheFlatDumpNamesTheLayoutRecordsByHandle) {
  qvtest::RecordingXmlFiler filer;
  QVDbBlockTableImpl::getImpl(drawing.blocks())->WriteXmlDump(filer);
  // The longest line has 27 characters up to and including "0x", 16 hexadecimal digits and 8 for "
  // code=-1". With the closing null that is 52, which fits in 64.
  char model[64];
  char paper[64];
  std::snprintf(model, sizeof model, "WriteDbHandle ModelSpace=0x%llX code=-1",
                static_cast<unsigned long long>(static_cast<std::uint64_t>(drawing.modelSpace.handle())));
  std::snprintf(paper, sizeof paper, "WriteDbHandle PaperSpace=0x%llX code=-1",
                static_cast<unsigned long long>(static_cast<std::uint64_t>(drawing.paperSpace.handle())));
  const std::vector<std::string>& lines = filer.lines();
  // The size is unsigned, so with fewer than two lines the index size - 2 would wrap round; the
  // assertion ends the test before that.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], model);
  EXPECT_EQ(lines[lines.size() - 1], paper);
}

TEST_F(BlockTable, TheDwgFieldsCarryTheLayoutRecordsAfterTheRecords) {
  const QVDbObjectId b = drawing.addBlock(L"B");
  for (int version : {21, 25, 33}) {
    SCOPED_TRACE(version);
    // The fields are written once for each version and read back by a controller set to the same
    // version, since the layout of the stream depends on it.
    const qvtest::Record record = qvtest::writeRecord(drawing.db, version, [&](QVDwgFileSplitStream& s) {
      ASSERT_EQ(QVDbBlockTableImpl::getImpl(drawing.blocks())->dwgOutFields(&s), QVDB::eOk);
    });
    QVDbFilerController controller;
    controller.SetDatabase(&drawing.db);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    auto reader = qvtest::readRecord(record, controller);
    // The copy lives in the same database as the table that was written, so the ids it reads can
    // be compared directly with those of the drawing.
    QVDbBlockTable* copy = freshTable();
    ASSERT_EQ(QVDbBlockTableImpl::getImpl(copy)->dwgInFields(reader.get()), QVDB::eOk);
    EXPECT_EQ(copy->getModelSpaceId(), drawing.modelSpace);
    EXPECT_EQ(copy->getPaperSpaceId(), drawing.paperSpace);
    EXPECT_TRUE(copy->has(b));
    // Only B counts. A layout record read into the ordinary list instead of its slot would raise
    // this to 2 or 3.
    EXPECT_EQ(QVDbBlockTableImpl::getImpl(copy)->getOwnRecordsNumber(false), 1u);
  }
}

// A DXF loader of BLOCK_RECORD entries: each record is made, given an id and
// read from its groups.
class RecordLoader : public QVDbFilerController {
 public:
  RecordLoader(QVDbDatabase& db, RecordingDxfFiler& filer) : m_db(db), m_filer(filer) {}
  // One group is taken from the filer before the record reads its own fields. The record gets its
  // id here, before the table adds it, so the add only has to set the owner. The argument is not
  // used.
  QVDbObject* loadObject(unsigned long) override {
    m_filer.nextItem();
    auto* record = new QVDbBlockTableRecord;
    QVDbObjectId id;
    m_db.addAcDbObject(id, record);
    record->dxfInFields(&m_filer);
    return record;
  }

 private:
  // Both members are references, so the database and the filer must outlive the loader. The filer
  // in turn is given the loader as its controller, which is why the tests create the filer first.
  QVDbDatabase& m_db;
  RecordingDxfFiler& m_filer;
};

// A null name leaves out group 2 altogether, which makes a record without a name and not one with
// an empty name.
std::vector<DxfItem> recordGroups(const wchar_t* name) {
  std::vector<DxfItem> items = {DxfItem::ofText(0, L"BLOCK_RECORD"), DxfItem::ofText(100, L"AcDbSymbolTableRecord"),
                                DxfItem::ofText(100, L"AcDbBlockTableRecord")};
  if (name != nullptr)
    items.push_back(DxfItem::ofText(2, name));
  return items;
}

std::vector<DxfItem> tableGroups(const std::vector<const wchar_t*>& names) {
  // Group 70 says 2 whatever the number of names. The tests read tables of one and of five records
  // with it, so the reader goes by the ENDTAB entry and not by this count.
  std::vector<DxfItem> items = {DxfItem::ofText(100, L"AcDbSymbolTable"), DxfItem::ofInt(70, 2, "Int16")};
  for (const wchar_t* name : names) {
    const std::vector<DxfItem> record = recordGroups(name);
    items.insert(items.end(), record.begin(), record.end());
  }
  items.push_back(DxfItem::ofText(0, L"ENDTAB"));
  return items;
}

// The number of a "*U<n>" name.
unsigned long numberOf(const std::string& name) { return std::stoul(name.substr(2)); }

// Five entries give four ordinary records. The first, without a name, takes a number n; "DOOR"
// keeps its name; "door" repeats it apart from case and becomes n + 1; the second unnamed one
// becomes n + 2; "*Model_Space" goes to its slot.
TEST_F(BlockTable, DxfRecordsWithoutNameOrWithARepeatedNameAreNumbered) {
  QVDbBlockTable* table = freshTable();
  RecordingDxfFiler filer(tableGroups({nullptr, L"DOOR", L"door", nullptr, L"*Model_Space"}));
  RecordLoader loader(drawing.db, filer);
  filer.setController(&loader);
  ASSERT_EQ(QVDbBlockTableImpl::getImpl(table)->dxfIn(&filer), QVDB::eOk);
  EXPECT_EQ(filer.remaining(), 0u);
  EXPECT_FALSE(table->getModelSpaceId().isNull());
  QVDbSymbolTableIterator* raw = nullptr;
  // The base class's iterator walks the ordinary list alone, without the layout records that the
  // block table's own iterator puts first.
  QVDbBlockTableImpl::getImpl(table)->QVDbSymbolTableImpl::newIterator(raw, true, true);
  std::unique_ptr<QVDbSymbolTableIterator> it(raw);
  std::vector<std::string> names;
  for (; !it->done(); it->step()) {
    QVDbObjectId id;
    it->getRecordId(id);
    names.push_back(nameOf(id));
  }
  // The checks below index the names, so a different count has to end the test here.
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[1], "DOOR");
  for (size_t i : {0u, 2u, 3u})
    ASSERT_EQ(names[i].substr(0, 2), "*U") << names[i];
  // The process's count goes on from one name to the next, and from one
  // file to the next.
  EXPECT_EQ(numberOf(names[2]), numberOf(names[0]) + 1);
  EXPECT_EQ(numberOf(names[3]), numberOf(names[0]) + 2);
  RecordingDxfFiler another(tableGroups({nullptr}));
  RecordLoader second(drawing.db, another);
  another.setController(&second);
  ASSERT_EQ(QVDbBlockTableImpl::getImpl(freshTable())->dxfIn(&another), QVDB::eOk);
  // Counting from n, the first file used n to n + 2 and the second file n + 3, so the next name is
  // n + 4. This call takes a number as well. The count belongs to the process, so the test
  // compares differences and never a fixed number, which would depend on the tests run before.
  EXPECT_EQ(numberOf(narrow(QVDbBlockTableImpl::nextUnnamedBlockName())), numberOf(names[0]) + 4);
}

TEST_F(BlockTable, ADxfTableEntryWithoutGroupZeroEndsTheRead) {
  QVDbBlockTable* table = freshTable();
  std::vector<DxfItem> items = tableGroups({L"KEPT"});
  // The stray group goes in just before ENDTAB, where the table expects either another record or
  // its end, both of which begin with group 0.
  items.insert(items.end() - 1, DxfItem::ofText(100, L"AcDbStray"));
  RecordingDxfFiler filer(items);
  RecordLoader loader(drawing.db, filer);
  filer.setController(&loader);
  try {
    QVDbBlockTableImpl::getImpl(table)->dxfIn(&filer);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    // The text is compared letter by letter, so the spelling here has to match the one that is
    // thrown.
    EXPECT_STREQ(e.what(), "bad sequense");
  }
  QVDbObjectId id;
  // The failure does not undo what was read before it: the record that came ahead of the stray
  // group is still listed.
  EXPECT_EQ(table->getAt(L"KEPT", id), QVDB::eOk);
}

// The number is the block's place among the ordinary records, counted from 0, with named blocks
// included. NAMED holds 0, so "*U" becomes "*U1" and "*D" becomes "*D2"; the count is shared by
// all letters.
TEST_F(BlockTable, AnonymousBlocksAreNumberedByTheirPlaceAfterALoad) {
  const QVDbObjectId named = drawing.addBlock(L"NAMED");
  const QVDbObjectId first = drawing.addBlock(L"*U");
  const QVDbObjectId second = drawing.addBlock(L"*D");
  for (const QVDbObjectId& id : {first, second})
    implOf(drawing.block(id))->setStatusBits(0);
  tableImpl()->updateAnonymousBlocks(false);
  EXPECT_EQ(nameOf(named), "NAMED");
  EXPECT_EQ(nameOf(first), "*U1");
  EXPECT_EQ(nameOf(second), "*D2");
  QVDbObjectId found;
  // The lookup by the full name shows that the new number takes part in the search and not only in
  // the text that getName returns.
  EXPECT_EQ(drawing.blocks()->getAt(L"*D2", found), QVDB::eOk);
  EXPECT_EQ(found, second);
}

TEST_F(BlockTable, ThePurgeErasesTheAnonymousBlocksNoHardPointerRefersTo) {
  const QVDbObjectId kept = drawing.addBlock(L"*U");
  const QVDbObjectId purged = drawing.addBlock(L"*U");
  const QVDbObjectId named = drawing.addBlock(L"NAMED");
  const QVDbObjectId last = drawing.addBlock(L"*D");
  // No file is read here, so the test sets the mark by hand. The bit is passed both as value and
  // as mask, which leaves the other flags of the stub alone.
  static_cast<QVDbStub*>(kept)->SetFlags(QVDbStubImpl::kHardPointerMark, QVDbStubImpl::kHardPointerMark);
  static_cast<QVDbStub*>(last)->SetFlags(QVDbStubImpl::kHardPointerMark, QVDbStubImpl::kHardPointerMark);
  // The argument asks for the purge. Of the two blocks without the mark only the anonymous one
  // goes; NAMED stays because it has a name.
  tableImpl()->updateAnonymousBlocks(true);
  EXPECT_TRUE(purged.isErased());
  EXPECT_FALSE(kept.isErased());
  EXPECT_FALSE(named.isErased());
  // The numbers count the blocks that stay.
  EXPECT_EQ(nameOf(kept), "*U0");
  // Before the purge this block stood at place 3. With the second block gone, the first is 0,
  // NAMED is 1 and this one is 2.
  EXPECT_EQ(nameOf(last), "*D2");
}

TEST_F(BlockTable, AnR12DxfSaveGivesTheLayoutRecordsTheirR12Names) {
  // This ordinary block already holds the name that R12 DXF gives to model space. The DXF
  // conversion erases it to free the name, while the DWG conversion has no use for the name and
  // leaves the block.
  const QVDbObjectId squatter = drawing.addBlock(L"$MODEL_SPACE");
  const QVDbObjectId other = drawing.addBlock(L"OTHER");
  QVDbBlockTable* table = drawing.blocks();
  QVDbBlockTableImpl::getImpl(table)->convertOnSave(table, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(16));
  // A DWG keeps the layout record's name, which the records' own conversion
  // writes in capitals for such an old file, as it does every name.
  EXPECT_EQ(nameOf(drawing.modelSpace), "*MODEL_SPACE");
  EXPECT_FALSE(squatter.isErased());
  // The records themselves cannot be prepared for R12 DXF.
  EXPECT_THROW(
      QVDbBlockTableImpl::getImpl(table)->convertOnSave(table, QVDB::kDxf, static_cast<QVDB::AcDbDwgVersion>(16)),
      std::logic_error);
  // The checks hold although the call threw, so the renaming and the erasing come before the step
  // that fails. The table is left changed after the exception.
  EXPECT_EQ(nameOf(drawing.modelSpace), "$MODEL_SPACE");
  EXPECT_EQ(nameOf(drawing.paperSpace), "$PAPER_SPACE");
  EXPECT_TRUE(squatter.isErased());
  EXPECT_FALSE(other.isErased());
}

// Anonymous blocks of a DWG file: those nothing refers to by a hard pointer
// are purged on reading, once every record of the file has a class and the
// kinds that refer to anonymous blocks (block references, dimensions) read
// with classes of their own.
class AnonymousBlockFiles : public qvtest::DrawingSaves {
 protected:
  AnonymousBlockFiles() : DrawingSaves("qv_anonymous_blocks_") {}

  // The block names of the drawing read back from a DWG save, or from a DXF
  // save whose text `edit` may change first.
  std::vector<std::string> readBack(bool dxf = false, const std::function<void(std::string&)>& edit = {}) {
    BlockDrawing drawing;
    // Without VISRETAIN a load may drop the layer of the external reference, and with it the one
    // hard pointer that keeps the second block.
    QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_VISRETAIN = true;
    drawing.addBlock(L"*U");
    const QVDbObjectId referred = drawing.addBlock(L"*U");
    drawing.addBlock(L"NAMED");
    // A layer of an external reference refers to its block by a hard pointer.
    QVDbLayerTableRecord* layer = drawing.layer(drawing.addLayer(L"X|WALLS"));
    QVDbLayerTableRecordImpl* layerImpl = QVDbLayerTableRecordImpl::getImpl(layer);
    layerImpl->setDependentOnXref(true);
    layerImpl->setXrefBlockId(referred);
    const std::filesystem::path file = dir / (dxf ? "anonymous.dxf" : "anonymous.dwg");
    if (dxf) {
      EXPECT_EQ(drawing.db.dxfOut(file.wstring().c_str(), 16, QVDB::kDHL_1032, false), QVDB::eOk);
      std::string text;
      {
        // Binary mode keeps the line ends as they were written, so that the edit sees them and the
        // file goes back unchanged elsewhere. The inner block closes the stream before the same
        // file is opened for writing.
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
      if (edit)
        edit(text);
      // The stream is a temporary, closed at the end of this statement, so the text is complete on
      // disk before ReadFile opens it.
      std::ofstream(file, std::ios::binary) << text;
    } else {
      EXPECT_EQ(drawing.db.saveAs(file.wstring().c_str(), nullptr), QVDB::eOk);
    }

    QVDbDatabase copy(false, true);
    EXPECT_EQ(copy.ReadFile(file.wstring().c_str()), QVDB::eOk);
    auto* table = dynamic_cast<QVDbBlockTable*>(QVDbDatabaseImpl::getImpl(&copy)->getBlockTableId().openObject());
    std::vector<std::string> names;
    // A missing table gives an empty list, which fails the caller's comparison instead of crashing
    // here.
    if (table == nullptr)
      return names;
    QVDbBlockTableIterator* raw = nullptr;
    table->newIterator(raw);
    std::unique_ptr<QVDbBlockTableIterator> it(raw);
    for (; !it->done(); it->step()) {
      QVDbObjectId id;
      it->getRecordId(id);
      names.push_back(nameOf(id));
    }
    return names;
  }
};

TEST_F(AnonymousBlockFiles, AReadPurgesOnlyUnreferencedAnonymousBlocks) {
  // Every kind that refers to anonymous blocks reads its references.
  for (unsigned short type : {7, 8, 20, 21, 22, 23, 24, 25, 26}) {
    QVRxClass* cls = dwgClassMapDesc(type);
    EXPECT_TRUE(cls != nullptr && !isPlaceholderClass(cls)) << type;
  }
  // The first "*U" is purged, so the second moves from place 1 to place 0 and comes back as "*U0".
  EXPECT_EQ(readBack(), (std::vector<std::string>{"*Model_Space", "*Paper_Space", "*U0", "NAMED"}));
}

// A purged block takes its entities with it and leaves no slot: the drawing
// read is the one a save writes and a read gives again, with no entity left
// under an erased owner and no reference of the purged block still counted
// by the block it shows.
TEST_F(AnonymousBlockFiles, APurgedBlockLeavesNoEntitiesSlotOrReferencesBehind) {
  // The classes of the live entities other than block begins and ends, and
  // those under an owner that is gone.
  struct Live {
    std::vector<std::string> classes;
    std::vector<std::uint64_t> orphans;
  };
  // The search goes over the handle tree and not over the contents of the blocks. An entity whose
  // owner was erased is in no block that a walk of the table reaches, and only the tree would
  // still show it.
  const auto liveEntities = [](QVDbDatabase& db) {
    Live live;
    for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step()) {
      QVDbStub* stub = it.getCurrentObjectId();
      auto* entity = stub != nullptr ? dynamic_cast<QVDbEntity*>(QVDbObjectId(stub).openObject()) : nullptr;
      // The last condition skips a stub that opens to an object with another id, so an entity is
      // counted only under its own handle.
      if (entity == nullptr || entity->isErased() || entity->objectId() != QVDbObjectId(stub))
        continue;
      if (entity->ownerId().isErased())
        live.orphans.push_back(static_cast<std::uint64_t>(entity->GetDbHandle()));
      if (dynamic_cast<QVDbBlockBegin*>(entity) == nullptr && dynamic_cast<QVDbBlockEnd*>(entity) == nullptr)
        live.classes.push_back(narrow(entity->isA()->name()));
    }
    return live;
  };

  BlockDrawing drawing;
  const QVDbObjectId arrow = drawing.addBlock(L"ARROW");
  const QVDbObjectId orphan = drawing.addBlock(L"*D");
  drawing.append(orphan, new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0)));
  // ARROW is shown twice, once from the block that will be purged and once from model space. After
  // the purge its list of references must have gone from two to one.
  for (const QVDbObjectId& owner : {orphan, drawing.modelSpace}) {
    auto* reference = new QVDbBlockReference;
    reference->setBlockTableRecord(arrow);
    drawing.append(owner, reference);
  }

  QVDbDatabase* source = &drawing.db;
  // The second pass saves the copy that the first pass read, so the copies must stay alive through
  // the loop. The pointers in the vector keep each database at its address while the vector grows.
  std::vector<std::unique_ptr<QVDbDatabase>> copies;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    const std::filesystem::path file = dir / ("purged" + std::to_string(pass) + ".dwg");
    ASSERT_EQ(source->saveAs(file.wstring().c_str(), nullptr), QVDB::eOk);
    copies.push_back(std::make_unique<QVDbDatabase>(false, true));
    QVDbDatabase& copy = *copies.back();
    ASSERT_EQ(copy.ReadFile(file.wstring().c_str()), QVDB::eOk);
    auto* table = dynamic_cast<QVDbBlockTable*>(QVDbDatabaseImpl::getImpl(&copy)->getBlockTableId().openObject());
    ASSERT_NE(table, nullptr);
    // ARROW alone: an erased record would still hold its slot.
    EXPECT_FALSE(table->has(L"*D0"));
    EXPECT_EQ(QVDbBlockTableImpl::getImpl(table)->getOwnRecordsNumber(false), 1u);
    // The reference in model space; the purged block's one left the list.
    QVDbObjectId arrowBack;
    ASSERT_EQ(table->getAt(L"ARROW", arrowBack), QVDB::eOk);
    auto* record = arrowBack.openObject<QVDbBlockTableRecord>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(implOf(record)->blockRefIds().size(), 1u);
    const Live live = liveEntities(copy);
    // One reference is all that is left: the line and the reference inside the purged block went
    // with it, and the one in model space stayed.
    EXPECT_EQ(live.classes, std::vector<std::string>{"AcDbBlockReference"});
    EXPECT_TRUE(live.orphans.empty());
    source = &copy;
  }
}

// A DXF read purges no anonymous block: the one a reference shows and the
// one nothing refers to both come back with their entities, renumbered.
TEST_F(AnonymousBlockFiles, ADxfReadKeepsEveryAnonymousBlockWithItsEntities) {
  BlockDrawing drawing;
  const QVDbObjectId shown = drawing.addBlock(L"*U");
  drawing.append(shown, new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0)));
  const QVDbObjectId unused = drawing.addBlock(L"*U");
  const QVDbObjectId unusedLine = drawing.append(unused, new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(0, 1, 0)));
  auto* reference = new QVDbBlockReference;
  reference->setBlockTableRecord(shown);
  const QVDbObjectId referenceId = drawing.append(drawing.modelSpace, reference);
  for (const int version : {21, 33}) {
    SCOPED_TRACE(version);
    const std::filesystem::path file = dir / ("shown" + std::to_string(version) + ".dxf");
    ASSERT_EQ(drawing.db.dxfOut(file.wstring().c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(version)), QVDB::eOk);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.wstring().c_str()), QVDB::eOk);
    // Ids belong to one database and mean nothing in the copy. The handle is what the file
    // carries, so entities are found again by the handle they had in the source.
    auto* read = dynamic_cast<QVDbBlockReference*>(qvtest::fileObjectOf(copy, static_cast<std::uint64_t>(referenceId.handle())));
    ASSERT_NE(read, nullptr);
    const QVDbObjectId block = read->blockTableRecord();
    ASSERT_FALSE(block.isNull());
    EXPECT_FALSE(block.isErased()) << "the block the reference shows is purged";
    auto* record = block.openObject<QVDbBlockTableRecord>();
    ASSERT_NE(record, nullptr);
    QVDbBlockTableRecordIterator* raw = nullptr;
    ASSERT_EQ(record->newIterator(raw), QVDB::eOk);
    std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
    // A walk that is not done at its start stands on an entity, so the block came back with
    // contents and not as an empty record.
    EXPECT_FALSE(it->done()) << "the block's line";
    // The other one, which nothing refers to, stays with its line.
    auto* table = dynamic_cast<QVDbBlockTable*>(QVDbDatabaseImpl::getImpl(&copy)->getBlockTableId().openObject());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(QVDbBlockTableImpl::getImpl(table)->getOwnRecordsNumber(false), 2u);
    // This line is looked up by handle and then tied to its block through the owner's handle,
    // since nothing in the copy refers to that block.
    auto* line = qvtest::fileObjectOf(copy, static_cast<std::uint64_t>(unusedLine.handle()));
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isErased());
    EXPECT_FALSE(line->ownerId().isErased());
    EXPECT_EQ(line->ownerId().handle(), unused.handle());
  }
}

// Without VISRETAIN a load drops the blocks of external references that
// nothing refers to; one that a reference shows stays, from a DWG file (the
// reference's hard pointer) as from a DXF file (the block name).
TEST_F(AnonymousBlockFiles, ADependentBlockAReferenceShowsStaysWithoutVisretain) {
  BlockDrawing drawing;
  QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_VISRETAIN = false;
  const QVDbObjectId xrefBlock = drawing.addBlock(L"X");
  // Both blocks are built in the same way and carry the same marks. Only PART gets a reference, so
  // the reference alone can account for the difference after the read.
  const auto dependent = [&](const wchar_t* name) {
    const QVDbObjectId id = drawing.addBlock(name);
    auto* record = id.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    implOf(record)->setDependentOnXref(true);
    implOf(record)->setXrefBlockId(xrefBlock);
    implOf(record)->setKeptForReferences(true);
    drawing.append(id, new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0)));
    return id;
  };
  const QVDbObjectId part = dependent(L"X|PART");
  dependent(L"X|SPARE");
  auto* reference = new QVDbBlockReference;
  reference->setBlockTableRecord(part);
  const QVDbObjectId referenceId = drawing.append(drawing.modelSpace, reference);
  for (const char* name : {"dependent.dwg", "dependent.dxf"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path file = dir / name;
    const bool dxf = file.extension() == ".dxf";
    ASSERT_EQ(dxf ? drawing.db.dxfOut(file.wstring().c_str(), 16, QVDB::kDHL_1032)
                  : drawing.db.saveAs(file.wstring().c_str(), nullptr),
              QVDB::eOk);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.wstring().c_str()), QVDB::eOk);
    auto* table = dynamic_cast<QVDbBlockTable*>(QVDbDatabaseImpl::getImpl(&copy)->getBlockTableId().openObject());
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->has(L"X|PART"));
    EXPECT_FALSE(table->has(L"X|SPARE"));
    auto* read = dynamic_cast<QVDbBlockReference*>(qvtest::fileObjectOf(copy, static_cast<std::uint64_t>(referenceId.handle())));
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->blockTableRecord().isErased());
  }
}

// Without VISRETAIN a load drops the records of external references, but not
// one an object uses: a line on such a layer and of such a linetype and a
// text of such a style keep them through a save and a read, again and again,
// while the records nothing uses go. A DXF read keeps the same records
// as a DWG read: its entities name what a DWG record points to.
TEST_F(AnonymousBlockFiles, DependentRecordsEntitiesUseStayWithoutVisretain) {
  QVDbDatabase db(true, false);
  QVDbDatabaseImpl::getImpl(&db)->header().m_VISRETAIN = false;
  // A table that does not open is reported as eNullObjectPointer by the expectation instead of
  // being dereferenced, and the id returned is then null.
  const auto add = [](const QVDbObjectId& table, QVDbSymbolTableRecord* record, const wchar_t* name) {
    record->setName(name);
    auto* symbols = table.openObject<QVDbSymbolTable>(QVDB::kForWrite);
    QVDbObjectId id;
    EXPECT_EQ(symbols != nullptr ? symbols->add(id, record) : QVDB::eNullObjectPointer, QVDB::eOk);
    return id;
  };
  const QVDbObjectId xrefBlock = add(db.getBlockTableId(), new QVDbBlockTableRecord, L"X");
  const auto dependent = [&](const QVDbObjectId& table, QVDbSymbolTableRecord* record, const wchar_t* name) {
    const QVDbObjectId id = add(table, record, name);
    QVDbSymbolTableRecordImpl* impl = QVDbSymbolTableRecordImpl::getImpl(record);
    impl->setDependentOnXref(true);
    impl->setXrefBlockId(xrefBlock);
    // As a load without VISRETAIN leaves a record that an entity uses.
    impl->setKeptForReferences(true);
    return id;
  };
  // Each of the three tables gets one record that an entity will use and one named "X|UNUSED". The
  // shared name lets a single loop check all three tables after the read.
  const QVDbObjectId walls = dependent(db.getLayerTableId(), new QVDbLayerTableRecord, L"X|WALLS");
  dependent(db.getLayerTableId(), new QVDbLayerTableRecord, L"X|UNUSED");
  const QVDbObjectId dashed = dependent(db.getLinetypeTableId(), new QVDbLinetypeTableRecord, L"X|DASHED");
  dependent(db.getLinetypeTableId(), new QVDbLinetypeTableRecord, L"X|UNUSED");
  const QVDbObjectId romans = dependent(db.getTextStyleTableId(), new QVDbTextStyleTableRecord, L"X|ROMANS");
  dependent(db.getTextStyleTableId(), new QVDbTextStyleTableRecord, L"X|UNUSED");
  auto* space = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  ASSERT_NE(space, nullptr);
  auto* line = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(10, 5, 0));
  QVDbObjectId lineId;
  ASSERT_EQ(space->appendAcDbEntity(lineId, line), QVDB::eOk);
  ASSERT_EQ(line->setLayer(walls), QVDB::eOk);
  ASSERT_EQ(line->setLinetype(dashed), QVDB::eOk);
  auto* text = new QVDbText;
  text->setTextString(L"styled");
  QVDbObjectId textId;
  ASSERT_EQ(space->appendAcDbEntity(textId, text), QVDB::eOk);
  ASSERT_EQ(text->setTextStyle(romans), QVDB::eOk);

  // An erased or missing record gives "(none)", so a reference to a dropped record fails by name
  // in the comparison.
  const auto name = [](const QVDbObjectId& id) {
    auto* record = id.isErased() ? nullptr : id.openObject<QVDbSymbolTableRecord>();
    return record != nullptr ? Log::wconv(record->getName().c_str()) : std::string("(none)");
  };
  const auto has = [](const QVDbObjectId& table, const wchar_t* record) {
    auto* symbols = table.openObject<QVDbSymbolTable>();
    return symbols != nullptr && symbols->has(record);
  };
  const struct {
    const char* file;
    int version;
  } forms[] = {{"dependent.dwg", 33}, {"dependent.dxf", 23}, {"dependent.dxf", 33}};
  for (const auto& form : forms) {
    SCOPED_TRACE(std::string(form.file) + " " + std::to_string(form.version));
    // Each form starts again from the drawing built above, so a loss in one form cannot carry over
    // to the next. Within a form the second pass saves what the first one read, which catches a
    // mark that survives one round only.
    QVDbDatabase* source = &db;
    std::vector<std::unique_ptr<QVDbDatabase>> copies;
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass);
      copies.push_back(std::make_unique<QVDbDatabase>(false, true));
      QVDbDatabase& copy = *copies.back();
      // A fatal failure inside a called function returns from that function alone. This wrapper
      // ends the test as well, so the checks below do not run on a copy that was not read.
      ASSERT_NO_FATAL_FAILURE(saveAndReadBack(*source, form.file, form.version, copy));
      // The handle comes from the first drawing in both passes, so it has to stay the same through
      // two saves and reads.
      auto* lineBack = dynamic_cast<QVDbEntity*>(qvtest::fileObjectOf(copy, static_cast<std::uint64_t>(lineId.handle())));
      ASSERT_NE(lineBack, nullptr);
      EXPECT_EQ(name(lineBack->layerId()), "X|WALLS");
      EXPECT_EQ(name(lineBack->linetypeId()), "X|DASHED");
      auto* textBack = dynamic_cast<QVDbText*>(qvtest::fileObjectOf(copy, static_cast<std::uint64_t>(textId.handle())));
      ASSERT_NE(textBack, nullptr);
      EXPECT_EQ(name(textBack->textStyle()), "X|ROMANS");
      for (const QVDbObjectId& table : {copy.getLayerTableId(), copy.getLinetypeTableId(), copy.getTextStyleTableId()})
        EXPECT_FALSE(has(table, L"X|UNUSED"));
      EXPECT_TRUE(has(copy.getLayerTableId(), L"X|WALLS"));
      EXPECT_TRUE(has(copy.getLinetypeTableId(), L"X|DASHED"));
      EXPECT_TRUE(has(copy.getTextStyleTableId(), L"X|ROMANS"));
      source = &copy;
    }
  }
}

// A dimension style of an external reference, which a DXF read without
// VISRETAIN lists as it lists the layers entities use, and the end of the
// read cannot erase (erasing one is not implemented): the style stays as
// read, its table lists it, and the dimension of that style keeps it.
TEST_F(AnonymousBlockFiles, ADxfReadWithoutVisretainKeepsADependentDimensionStyleListed) {
  QVDbDatabase db(true, false);
  QVDbDatabaseImpl::getImpl(&db)->header().m_VISRETAIN = false;
  auto* styles = db.dimStyleTableId().openObject<QVDbSymbolTable>(QVDB::kForWrite);
  ASSERT_NE(styles, nullptr);
  auto* style = new QVDbDimStyleTableRecord;
  style->setName(L"X|DIMS");
  QVDbObjectId styleId;
  ASSERT_EQ(styles->add(styleId, style), QVDB::eOk);
  // These two marks make the style a dependent record that an earlier load kept because something
  // used it, the same state the records of the previous test are put in.
  QVDbSymbolTableRecordImpl::getImpl(style)->setDependentOnXref(true);
  QVDbSymbolTableRecordImpl::getImpl(style)->setKeptForReferences(true);
  auto* space = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  ASSERT_NE(space, nullptr);
  auto* dimension = new QVDbRotatedDimension;
  dimension->setXLine1Point(QVGePoint3d(0, 0, 0));
  dimension->setXLine2Point(QVGePoint3d(3, 0, 0));
  dimension->setDimLinePoint(QVGePoint3d(1.5, 1, 0));
  QVDbObjectId dimensionId;
  ASSERT_EQ(space->appendAcDbEntity(dimensionId, dimension), QVDB::eOk);
  ASSERT_EQ(dimension->setDimensionStyle(styleId), QVDB::eOk);
  for (const int version : {23, 33}) {
    SCOPED_TRACE(version);
    QVDbDatabase copy(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack(db, "dimstyle.dxf", version, copy));
    auto* table = copy.dimStyleTableId().openObject<QVDbSymbolTable>();
    ASSERT_NE(table, nullptr);
    QVDbObjectId listed;
    ASSERT_EQ(table->getAt(L"X|DIMS", listed), QVDB::eOk);
    // The two ids belong to different databases, so their handles are compared as numbers. The
    // comparison of ids further down stays within the copy and needs no such step.
    EXPECT_EQ(static_cast<std::uint64_t>(listed.handle()), static_cast<std::uint64_t>(styleId.handle()));
    auto* back = dynamic_cast<QVDbDimension*>(qvtest::fileObjectOf(copy, static_cast<std::uint64_t>(dimensionId.handle())));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->dimensionStyle(), listed);
  }
}

// A DXF read keeps the anonymous blocks nothing refers to, with a record it
// has no class for or without, and renumbers them.
TEST_F(AnonymousBlockFiles, ADxfReadRenumbersTheBlocksAndPurgesNone) {
  const auto unknownEntity = [](std::string& text) {
    // The inserted record takes the line end the file already uses, since the section name is
    // searched together with its line end and a wrong guess would not find it.
    const std::string eol = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    const std::string section = "ENTITIES" + eol;
    const std::size_t at = text.find(section);
    ASSERT_NE(at, std::string::npos);
    std::string record;
    // The strings are pairs of group code and value: an entity kind that has no class, its handle,
    // a subclass marker and layer 0. They go in directly after the section name, ahead of the
    // section's first entity.
    for (const char* line : {"  0", "QV_UNKNOWN_KIND", "  5", "FFF0", "100", "AcDbEntity", "  8", "0"})
      record += line + eol;
    text.insert(at + section.size(), record);
  };
  for (const bool unknown : {false, true}) {
    SCOPED_TRACE(unknown);
    // The null turns into an empty function, and readBack then writes the text back as it was. In
    // both cases the two "*U" blocks stay at places 0 and 1, so the second is "*U1" here, where
    // the DWG read made it "*U0".
    EXPECT_EQ(readBack(true, unknown ? std::function<void(std::string&)>(unknownEntity) : nullptr),
              (std::vector<std::string>{"*Model_Space", "*Paper_Space", "*U0", "*U1", "NAMED"}));
  }
}

}  // namespace
