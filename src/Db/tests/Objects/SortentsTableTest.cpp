// The draw-order table: entering entities into its two maps, the pairs
// waiting to be entered, its DWG, DXF and XML forms (entries in the order of
// the entities' own handles), damaged counts, and the block it belongs to.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbSortentsTable.h>
#include <QV/Db/DbTypedOpen.h>

#include "Objects/DbSortentsTableImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// Gives upper-case digits with no prefix and no leading zeros, so 160 becomes "A0" and 0 becomes
// "0". The buffer holds the 16 digits of a full 64-bit value and the terminator. The cast is there
// because %llX takes an unsigned long long.
std::string hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
  return text;
}

// Prints the handle behind an id, so entities and sort handles read alike in the expected strings.
// The null id prints as "0", which the DXF reading test relies on.
std::string hex(const QVDbObjectId& id) { return hex(static_cast<std::uint64_t>(id.handle())); }

template <class T>
std::vector<T> tail(const std::vector<T>& all, size_t count) {
  // A count beyond the size gives the whole vector, because stepping back that far from end()
  // would leave the range. The comparison then fails with a readable difference.
  return count > all.size() ? all : std::vector<T>(all.end() - static_cast<long>(count), all.end());
}

// Each test gets a new database holding three entities and one table. The table is added straight
// to the database, without an owner, so a test that needs a block must set one or build the
// dictionary around a table of its own.
class SortentsTable : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    // The order matters: the expected lists put entity 0 before 1 before 2, which holds only if
    // ids taken later sort later. A failed assertion here ends SetUp, and the test body is then
    // not run.
    for (QVDbObjectId& id : entities)
      ASSERT_EQ(db.addAcDbObject(id, new qvtest::TestEntity), QVDB::eOk);
    ASSERT_EQ(db.addAcDbObject(tableId, table), QVDB::eOk);
  }
  QVDbSortentsTableImpl* impl() const { return QVDbSortentsTableImpl::getImpl(table); }
  // The entity map as "entity:sort handle" and the sort-handle map as
  // "sort handle:entity,entity".
  std::vector<std::string> maps() const {
    // Lines of the entity map come first, then those of the sort-handle map, each in its map's own
    // order. With entities 0 and 1 both entered under A0 the result is "e0:A0", "e1:A0",
    // "A0:e0,e1", with the real handles in place of the names.
    std::vector<std::string> out;
    for (const auto& entry : impl()->entityMap())
      out.push_back(hex(entry.first) + ":" + hex(static_cast<std::uint64_t>(entry.second)));
    for (const auto& entry : impl()->sortHandleMap()) {
      std::string line = hex(entry.first) + ":";
      // A line still ending in ':' has no id yet, so the first id gets no comma. Hex digits
      // contain no colon, so later ids cannot be mistaken for the first.
      for (const QVDbObjectId& id : entry.second)
        line += (line.back() == ':' ? "" : ",") + hex(id);
      out.push_back(line);
    }
    return out;
  }
  // The lines after the object base's part, which ends with the extension
  // dictionary of an object without one.
  static std::vector<std::string> ownPart(const RecordingDwgFiler& filer, size_t count) {
    // Counts from the end, so the length of the base part need not be known. The count given must
    // cover the table's whole part if front() is to be the entry count: two items, then two for
    // each entry, so 4 for one entry and 10 for four.
    return tail(filer.lines(), count);
  }

  QVDbDatabase db{false, false};
  QVDbObjectId entities[3];
  // Created with the fixture and handed to the database in SetUp; nothing here deletes it.
  QVDbSortentsTable* table = new QVDbSortentsTable;
  QVDbObjectId tableId;
};

// --- the maps

struct EnterCase {
  const char* what;
  // Pairs (sort handle, entity index) entered in order.
  std::vector<std::pair<std::uint64_t, int>> pairs;
  // Expected, with entities named by index: "e0:A0" and "A0:e0,e1".
  std::vector<std::string> maps;
};

// Joins the fixture with a parameter, so that each case starts from empty maps and its own three
// entities.
class Entering : public SortentsTable, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(Entering, TheTwoMapsStayInverse) {
  const EnterCase& c = GetParam();
  // The second half of a pair is an index into the fixture's entities and must stay within 0 to 2.
  for (const auto& pair : c.pairs)
    impl()->updateHandleMaps(QVDbHandle(pair.first), entities[pair.second]);
  std::vector<std::string> expected;
  // Taken by value, since the names in the line are replaced. The search starts over after each
  // replacement, and it still ends: handles are printed in upper case, so the inserted text cannot
  // contain a lower-case "e0".
  for (std::string line : c.maps) {
    for (int i = 0; i < 3; ++i) {
      const std::string name = "e" + std::to_string(i);
      for (size_t at = line.find(name); at != std::string::npos; at = line.find(name))
        line.replace(at, name.size(), hex(entities[i]));
    }
    expected.push_back(line);
  }
  EXPECT_EQ(maps(), expected) << c.what;
}

// Expected lines follow the sorted keys, not the order of entry, while the list behind one sort
// handle keeps the order of entry. That is why entering 2, 0, 1 under A0 gives "A0:e2,e0,e1" after
// three lines that run e0, e1, e2. A sort handle that loses its last entity must vanish as a key,
// not stay with an empty list.
const EnterCase kEnterCases[] = {
    {"one entity", {{0xA0, 0}}, {"e0:A0", "A0:e0"}},
    {"entered twice: the second sort handle, the first one's entry gone",
     {{0xA0, 1}, {0xB0, 1}},
     {"e1:B0", "B0:e1"}},
    {"entities share a sort handle in the order entered",
     {{0xA0, 2}, {0xA0, 0}, {0xA0, 1}},
     {"e0:A0", "e1:A0", "e2:A0", "A0:e2,e0,e1"}},
    {"moving one of two keeps the other on the shared handle",
     {{0xA0, 0}, {0xA0, 1}, {0xC0, 0}},
     {"e0:C0", "e1:A0", "A0:e1", "C0:e0"}},
    {"the same pair twice stays one entry", {{0xA0, 0}, {0xA0, 0}}, {"e0:A0", "A0:e0"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Entering, ::testing::ValuesIn(kEnterCases),
                         [](const ::testing::TestParamInfo<EnterCase>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // index is used. The descriptive text has spaces and goes into the
                           // failure message instead.
                           return "Case" + std::to_string(info.index);
                         });

TEST_F(SortentsTable, WaitingPairsAreEnteredOnceWithoutThoseOfTheirOwnHandle) {
  EXPECT_FALSE(impl()->mapsValid());
  impl()->handlePairs().push_back({QVDbHandle(0xA0), entities[1]});
  // This pair gives entity 0 its own handle as sort handle, which changes nothing in the order. It
  // must be passed over, so of the two pairs only that of entity 1 reaches the maps.
  impl()->handlePairs().push_back({entities[0].handle(), entities[0]});
  impl()->updateMapFromHandlePairs();
  EXPECT_TRUE(impl()->mapsValid());
  EXPECT_EQ(maps(), (std::vector<std::string>{hex(entities[1]) + ":A0", "A0:" + hex(entities[1])}));
  // Valid maps take no further pairs until they are made invalid; the
  // pairs stay.
  impl()->handlePairs().push_back({QVDbHandle(0xB0), entities[2]});
  impl()->updateMapFromHandlePairs();
  // Still one entry: the call returned without looking at the new pair because the maps counted as
  // valid.
  EXPECT_EQ(impl()->entityMap().size(), 1u);
  impl()->invalidateMaps();
  EXPECT_TRUE(impl()->entityMap().empty());
  EXPECT_TRUE(impl()->sortHandleMap().empty());
  // Invalidating empties both maps but keeps the waiting pairs, including the two already looked
  // at, so the maps can be built again from them.
  EXPECT_EQ(impl()->handlePairs().size(), 3u);
  impl()->updateMapFromHandlePairs();
  // Three pairs were gone through again and two entered, those of entities 1 and 2. The pair of
  // entity 0 is passed over as before.
  EXPECT_EQ(impl()->entityMap().size(), 2u);
}

// --- DWG

TEST_F(SortentsTable, DwgEntriesFollowTheEntitiesOwnHandles) {
  // Any id will do as the owner block here, since the table only stores and files it.
  const QVDbObjectId block = entities[2];
  impl()->setOwnerBlockId(block);
  // Entity 1 is entered before entity 0, so an output in the order of entry would differ from the
  // expected one.
  impl()->updateHandleMaps(QVDbHandle(0x30), entities[1]);
  impl()->updateHandleMaps(QVDbHandle(0x10), entities[0]);
  RecordingDwgFiler writer;
  ASSERT_EQ(table->dwgOutFields(&writer), QVDB::eOk);
  // Six items: the count, the block, and two entries of a sort handle followed by its entity.
  EXPECT_EQ(ownPart(writer, 6),
            (std::vector<std::string>{"Int32 2", "SoftPointerId " + hex(block), "Handle 10",
                                      "SoftPointerId " + hex(entities[0]), "Handle 30",
                                      "SoftPointerId " + hex(entities[1])}));
  QVDbSortentsTable read;
  // The reader replays all items and not only the table's own, because dwgInFields reads the
  // object base's part first.
  RecordingDwgFiler reader(writer.items());
  ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  // Nothing may be left over: reading has to take exactly as many items as writing produced, or
  // the next object in a stream would start at the wrong place.
  EXPECT_EQ(reader.remaining(), 0u);
  const QVDbSortentsTableImpl* r = QVDbSortentsTableImpl::getImpl(&read);
  // The maps are ready right after reading, without a call to updateMapFromHandlePairs by the
  // caller.
  EXPECT_TRUE(r->mapsValid());
  EXPECT_EQ(r->getOwnerBlockId(), block);
  ASSERT_EQ(r->entityMap().size(), 2u);
  EXPECT_EQ(r->entityMap().at(entities[0]), QVDbHandle(0x10));
  EXPECT_EQ(r->entityMap().at(entities[1]), QVDbHandle(0x30));
}

TEST_F(SortentsTable, ClonesAndEmptyTablesWriteACountOfZero) {
  impl()->setOwnerBlockId(entities[2]);
  const std::vector<std::string> empty{"Int32 0", "SoftPointerId " + hex(entities[2])};
  RecordingDwgFiler plain;
  table->dwgOutFields(&plain);
  EXPECT_EQ(ownPart(plain, 2), empty);
  impl()->updateHandleMaps(QVDbHandle(0x10), entities[0]);
  // The table now holds one entry, yet both clone filers must get the same two items as for the
  // empty table. The block is still written.
  for (QVDB::FilerType type : {QVDB::kDeepCloneFiler, QVDB::kWblockCloneFiler}) {
    RecordingDwgFiler clone(type);
    ASSERT_EQ(table->dwgOutFields(&clone), QVDB::eOk);
    EXPECT_EQ(ownPart(clone, 2), empty) << type;
  }
  RecordingDwgFiler copy(QVDB::kCopyFiler);
  table->dwgOutFields(&copy);
  // A copy filer is no clone filer in this sense and gets the entry: count, block, sort handle and
  // entity make the four items.
  EXPECT_EQ(ownPart(copy, 4).front(), "Int32 1");
}

// An entry that names no entity came so from a file and goes back as it
// came; one whose entity is gone or holds no object is left out.
TEST_F(SortentsTable, AFileLeavesOutEntitiesItDoesNotHold) {
  impl()->updateHandleMaps(QVDbHandle(0x10), entities[0]);
  impl()->updateHandleMaps(QVDbHandle(0x20), entities[1]);
  impl()->updateHandleMaps(QVDbHandle(0x40), QVDbObjectId());
  // Erasing comes after the entry is made, so the maps still name entity 0 and only the writer can
  // leave it out.
  entities[0].openObject<QVDbEntity>(QVDB::kForWrite)->erase(true);
  // An id of a record whose type has no class holds no object.
  QVDbObjectId classless;
  // Asks for a handle not yet in use and lets the database create the id for it. No object is
  // added under that id.
  ASSERT_EQ(db.getAcDbObjectId(classless, true, QVDbHandle(0x500)), QVDB::eOk);
  impl()->updateHandleMaps(QVDbHandle(0x30), classless);
  RecordingDwgFiler file;
  table->dwgOutFields(&file);
  // Two of the four entries remain. The first null is the block, which was not set here; the
  // second is the entry for the null id, which sorts ahead of entity 1.
  EXPECT_EQ(ownPart(file, 6),
            (std::vector<std::string>{"Int32 2", "SoftPointerId null", "Handle 40", "SoftPointerId null", "Handle 20",
                                      "SoftPointerId " + hex(entities[1])}));
  RecordingDxfFiler dxf;
  table->dxfOutFields(&dxf);
  // Nothing may follow the pair of entity 1, the last one written.
  EXPECT_EQ(tail(dxf.lines(), 2), (std::vector<std::string>{"331 ObjectId " + hex(entities[1]), "5 Handle 20"}));
  // Other filers keep the table as it is.
  RecordingDwgFiler undo(QVDB::kUndoFiler);
  table->dwgOutFields(&undo);
  // Ten items stand for all four entries, the erased and the classless one included, so undo can
  // bring back the table exactly.
  EXPECT_EQ(ownPart(undo, 10).front(), "Int32 4");
}

TEST_F(SortentsTable, ACountTheDataCannotHoldIsRefused) {
  impl()->updateHandleMaps(QVDbHandle(0x10), entities[0]);
  RecordingDwgFiler base;
  QVDbSortentsTable blank;
  blank.dwgOutFields(&base);
  // A blank table ends with a count of 0 and a null block. Cutting those two leaves just the base
  // part, to which each round adds a count of its own choosing.
  std::vector<DwgItem> head(base.items().begin(), base.items().end() - 2);
  // One negative count, one larger than the single entry that follows, and the largest Int32. None
  // of them may lead to reading or reserving for that many entries.
  for (int count : {-1, 20, 0x7FFFFFFF}) {
    std::vector<DwgItem> items = head;
    items.push_back(DwgItem::ofInt(DwgItem::Int32, count));
    items.push_back(DwgItem::ofId(DwgItem::SoftPointerId, QVDbObjectId()));
    items.push_back(DwgItem::ofInt(DwgItem::Handle, 0x40));
    items.push_back(DwgItem::ofId(DwgItem::SoftPointerId, entities[1]));
    RecordingDwgFiler reader(items);
    // Without this, a message logged for an earlier count would satisfy the check for a later one.
    qvtest::clearLoggedLines();
    EXPECT_EQ(table->dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead) << count;
    EXPECT_TRUE(qvtest::logged("core", "draw-order table")) << count;
    // The refusal leaves the held entry alone, so the count has to be checked before the maps are
    // cleared.
    EXPECT_EQ(maps(), (std::vector<std::string>{hex(entities[0]) + ":10", "10:" + hex(entities[0])})) << count;
  }
}

// --- DXF

TEST_F(SortentsTable, DxfNamesTheBlockThenEachEntityAndItsSortHandle) {
  RecordingDxfFiler empty;
  impl()->setOwnerBlockId(entities[2]);
  ASSERT_EQ(table->dxfOutFields(&empty), QVDB::eOk);
  // An empty table writes its marker and nothing more, not even the block that was set just
  // before.
  EXPECT_EQ(qvtest::itemsFrom(empty, "100 String AcDbSortentsTable", false).size(), 1u);
  impl()->updateHandleMaps(QVDbHandle(0x50), entities[1]);
  impl()->updateHandleMaps(QVDbHandle(0x40), entities[0]);
  RecordingDxfFiler writer;
  table->dxfOutFields(&writer);
  std::vector<std::string> own;
  for (const DxfItem& item : qvtest::itemsFrom(writer, "100 String AcDbSortentsTable", true))
    own.push_back(qvtest::describe(item));
  // Here the entity (331) comes ahead of its sort handle (5), the reverse of the DWG order. The
  // entries again follow the entities and not the order of entry.
  EXPECT_EQ(own, (std::vector<std::string>{"100 String AcDbSortentsTable", "330 ObjectId " + hex(entities[2]),
                                           "331 ObjectId " + hex(entities[0]), "5 Handle 40",
                                           "331 ObjectId " + hex(entities[1]), "5 Handle 50"}));
}

TEST_F(SortentsTable, DxfReadingAddsToTheEntriesHeld) {
  impl()->updateHandleMaps(QVDbHandle(0x10), entities[0]);
  DxfItem sort = DxfItem::ofInt(5, 0x60, "Handle");
  DxfItem early = DxfItem::ofInt(5, 0x70, "Handle");
  // The reader has to remember the last entity until a sort handle comes: the unknown group 7
  // between 331 and 5 is skipped and 0x60 still goes to entity 1. The handle 0x70 comes before any
  // 331. Group 0 ends the object.
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbSortentsTable"), early, DxfItem::ofId(330, entities[2]),
                            DxfItem::ofId(331, entities[1]), DxfItem::ofInt(7, 99, "Int16"), sort,
                            DxfItem::ofText(0, L"ENDSEC")});
  ASSERT_EQ(impl()->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(impl()->getOwnerBlockId(), entities[2]);
  EXPECT_TRUE(impl()->mapsValid());
  // A sort handle before any entity is entered for the null id.
  EXPECT_EQ(maps(), (std::vector<std::string>{"0:70", hex(entities[0]) + ":10", hex(entities[1]) + ":60",
                                              "10:" + hex(entities[0]), "60:" + hex(entities[1]), "70:0"}));
  // Without the marker nothing is read.
  RecordingDxfFiler other({DxfItem::ofText(100, L"AcDbOther"), DxfItem::ofId(331, entities[2]), sort});
  // A foreign marker is no error, but the entity and sort handle after it are not taken, so the
  // three entries stay as they were.
  EXPECT_EQ(impl()->dxfInFields(&other), QVDB::eOk);
  EXPECT_EQ(impl()->entityMap().size(), 3u);
}

// --- XML

TEST_F(SortentsTable, TheXmlDumpListsEachEntryAsAPairOfHandles) {
  qvtest::RecordingXmlFiler empty;
  impl()->WriteXmlDump(empty);
  const std::vector<std::string> emptyLines = empty.lines();
  ASSERT_GE(emptyLines.size(), 3u);
  // A table without owner dumps its block as 0x0 here and does not throw, unlike getOwnerBlockId.
  EXPECT_EQ(tail(emptyLines, 3),
            (std::vector<std::string>{"WriteSubclassMarker SubclassMarker=QvDbSortentsTable code=100",
                                      "WriteDbHandle OwnerBlockId=0x0 code=-1",
                                      "WriteInt32 IdHandleMapSize=0 code=-1"}));
  // The dump made the maps valid: waiting pairs need them made invalid.
  impl()->setOwnerBlockId(entities[2]);
  impl()->handlePairs().push_back({QVDbHandle(0xAB), entities[1]});
  impl()->invalidateMaps();
  qvtest::RecordingXmlFiler filer;
  impl()->WriteXmlDump(filer);
  // The dump enters the waiting pair itself before it writes the size. Each entry becomes a child
  // element whose first value is the entity's handle and whose second is the sort handle.
  EXPECT_EQ(tail(filer.lines(), 5),
            (std::vector<std::string>{"WriteDbHandle OwnerBlockId=0x" + hex(entities[2]) + " code=-1",
                                      "WriteInt32 IdHandleMapSize=1 code=-1", "child IdHandleMap",
                                      "IdHandleMap WriteUInt64Hex first=0x" + hex(entities[1]) + " code=-1 inline",
                                      "IdHandleMap WriteUInt64Hex second=0xAB code=-1 inline"}));
}

// --- the block

TEST_F(SortentsTable, TheBlockIsTheOwnerOfTheExtensionDictionaryHoldingTheTable) {
  auto* record = new QVDbBlockTableRecord;
  QVDbObjectId recordId;
  ASSERT_EQ(db.addAcDbObject(recordId, record), QVDB::eOk);
  ASSERT_EQ(record->createExtensionDictionary(), QVDB::eOk);
  auto* dictionary = record->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  auto* held = new QVDbSortentsTable;
  // Entering the table under the key gives it the dictionary as owner. The block is then found by
  // going up from table to dictionary to record, with no call to setOwnerBlockId.
  dictionary->setAt(L"ACAD_SORTENTS", held);
  EXPECT_EQ(QVDbSortentsTableImpl::getImpl(held)->getOwnerBlockId(), recordId);
  EXPECT_EQ(static_cast<const QVDbSortentsTableImpl*>(QVDbSortentsTableImpl::getImpl(held))->getOwnerBlockId(),
            recordId);

  // An extension dictionary of an object that is no block names none.
  QVDbObject* entity = entities[0].openObject<QVDbObject>(QVDB::kForWrite);
  ASSERT_EQ(entity->createExtensionDictionary(), QVDB::eOk);
  auto* other = new QVDbSortentsTable;
  entity->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite)->setAt(L"ACAD_SORTENTS", other);
  // The way up works here too but ends at an entity, and the answer is the null id, not the
  // entity's id and not an exception.
  EXPECT_TRUE(QVDbSortentsTableImpl::getImpl(other)->getOwnerBlockId().isNull());

  // A table without owner cannot tell.
  EXPECT_EQ(qvtest::thrownText([&] { impl()->getOwnerBlockId(); }), "File needs recovery.");
}

TEST_F(SortentsTable, TheClassIsRegisteredByName) {
  QVRxClass* cls = QVDbSortentsTable::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbSortentsTable");
  EXPECT_EQ(cls->dxfName(), L"SORTENTSTABLE");
  EXPECT_EQ(cls->appName(), L"ObjectDBX Classes");
  EXPECT_EQ(cls->proxyFlags(), 0x8000);
  EXPECT_EQ(cls->getClassVersion(nullptr), 20);
  EXPECT_EQ(table->isA(), cls);
  // Asking for its own class must give back the very same object, not a wrapper or null.
  EXPECT_EQ(table->queryX(cls), table);
  EXPECT_TRUE(table->isKindOf(QVDbObject::desc()));
}

}  // namespace
