// The store of an object's context data on hand-built trees: what a load
// takes, what a save writes back and removes (a save makes the tree hold
// the sub-manager's records, and keeps the records of scales it could not
// resolve), the default and remove rules, the records it frees, the
// iterator and the in-memory block.
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbTextObjectContextData.h>

#include "Dictionaries/DbAnnotationScaleImpl.h"
#include "Leaders/DbObjectContextDataImpl.h"
#include "support/ContextDataDrawing.h"
#include "support/NamedObjects.h"
#include "support/RecordingDwgFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The lookup by this key is case-sensitive: the first test asks for the same name in lower case
// and gets no sub-manager.
constexpr wchar_t kScales[] = L"ACDB_ANNOTATIONSCALES";

using qvtest::CountedMTextData;

// owner and db come from ScaledDrawing. The manager starts empty and learns of the tree when a
// test calls updateFromExtensionDictionary; a save before that counts as the save of an empty
// manager and removes the tree.
class ContextDataManager : public ::testing::Test, protected qvtest::ScaledDrawing {
 protected:
  // Writes straight into the owner's tree and leaves the manager alone, so a record stored here
  // shows up in the manager after the next load. The tests call it before they load for that
  // reason.
  QVDbObjectId stored(const wchar_t* scale, bool isDefault = false) {
    return qvtest::addRecord(owner, new QVDbTextObjectContextData, scale, isDefault);
  }
  QVDbDictionary* collection() { return qvtest::collectionDictionary(owner); }
  // The keys and ids of the collection dictionary, removed slots left out.
  std::vector<std::pair<std::wstring, QVDbObjectId>> entries() {
    std::vector<std::pair<std::wstring, QVDbObjectId>> found;
    // newIterator hands over an iterator the caller must delete, hence the unique_ptr.
    std::unique_ptr<QVDbDictionaryIterator> it(collection()->newIterator());
    // The pairs keep the iterator's order. Tests rely on it when they take after[0] for the record
    // stored first and after[1] for the later one.
    for (; !it->done(); it->next())
      if (!it->objectId().isNull())
        found.emplace_back(it->name(), it->objectId());
    return found;
  }
  QVDbAnnotationScale* scale(const wchar_t* name) { return qvtest::scaleContext(db, name); }

  QVDbObjectContextDataManager manager;
};

TEST_F(ContextDataManager, ALoadTakesTheRecordsOfEachCollectionInOrder) {
  const QVDbObjectId one = stored(L"1:1");
  const QVDbObjectId fifty = stored(L"1:50");
  manager.updateFromExtensionDictionary(owner, false);
  EXPECT_FALSE(manager.isEmpty());
  EXPECT_EQ(manager.subManagers().size(), 1u);
  QVDbContextDataSubManager* scales = manager.getSubManager(kScales);
  ASSERT_NE(scales, nullptr);
  ASSERT_EQ(scales->getDataCount(), 2u);
  // Entries follow the order of the dictionary: 1:1 was stored first and is entry 0, 1:50 is entry
  // 1.
  EXPECT_EQ(scales->entries()[0].storedId, one);
  // The entry points at the resident object itself, not at a copy, so a change made through the
  // entry changes the drawing's record.
  EXPECT_EQ(scales->entries()[0].data, one.openObject());
  EXPECT_EQ(scales->entries()[1].storedId, fifty);
  EXPECT_EQ(scales->entries()[1].data->context(), scale(L"1:50"));
  EXPECT_EQ(scales->dictionaryId(), collection()->objectId());
  EXPECT_FALSE(manager.dictionaryId().isNull());
  EXPECT_EQ(manager.getSubManager(L"acdb_annotationscales"), nullptr);
  // A second load replaces the entries.
  manager.updateFromExtensionDictionary(owner, false);
  // The pointer taken before the second load is still used here, so a reload has to refill the
  // existing sub-manager. The count stays at 2, where appending would give 4.
  EXPECT_EQ(scales->getDataCount(), 2u);
}

// Tries three trees that hold nothing to load, one after the other: no extension dictionary, an
// extension dictionary without the manager's entry, and an entry of the wrong type. After each the
// manager must still have no sub-manager.
TEST_F(ContextDataManager, NoTreeLeavesTheManagerAsItIs) {
  manager.updateFromExtensionDictionary(owner, false);
  EXPECT_TRUE(manager.isEmpty());
  owner->createExtensionDictionary();
  manager.updateFromExtensionDictionary(owner, false);
  EXPECT_TRUE(manager.isEmpty());
  auto* extension = dynamic_cast<QVDbDictionary*>(owner->extensionDictionary().openObject());
  auto* notADictionary = new qvtest::TestObject;
  // The key is the one the load looks for but the object under it is no dictionary, so the load
  // has to check the type before it walks the entry.
  extension->setAt(L"AcDbContextDataManager", notADictionary);
  manager.updateFromExtensionDictionary(owner, false);
  EXPECT_TRUE(manager.isEmpty());
}

// Records of an erased scale go with the next save; records of a scale
// that is no annotation scale (yet) stay in the tree, though not loaded.
TEST_F(ContextDataManager, ASaveRemovesOnlyRecordsItCanNeverShow) {
  const QVDbObjectId kept = stored(L"1:1");
  const QVDbObjectId erasedScale = stored(L"1:2");
  // This scale is live in the database but was not put in the scale list, so its id is valid and
  // yet leads to no annotation scale.
  auto* foreign = new QVDbScale;
  foreign->setScaleName(L"3:7");
  QVDbObjectId foreignId;
  db.addAcDbObject(foreignId, foreign);
  auto* pending = new QVDbTextObjectContextData;
  // The id is written through the implementation because setContext wants an annotation scale
  // context, which this scale does not have.
  QVDbAnnotScaleObjectContextDataImpl::getImpl(pending)->m_scaleId = foreignId;
  const QVDbObjectId waiting = collection()->setAt(L"*", pending);
  // Erased before the load, so that the load meets a record whose scale id points at an erased
  // object.
  ASSERT_EQ(qvtest::scaleNamed(db, L"1:2").safeOpenObject<QVDbScale>(QVDB::kForWrite)->erase(true), QVDB::eOk);

  manager.updateFromExtensionDictionary(owner, false);
  QVDbContextDataSubManager* scales = manager.getSubManager(kScales);
  // Three records are in the tree and one is loaded. The other two are missing from the entries
  // for different reasons, and the save has to tell them apart: being absent from the entries is
  // not enough to remove a record.
  ASSERT_EQ(scales->getDataCount(), 1u);
  EXPECT_EQ(scales->entries()[0].storedId, kept);
  ASSERT_EQ(manager.saveToExtensionDictionary(owner), QVDB::eOk);
  const auto after = entries();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].second, kept);
  EXPECT_EQ(after[1].second, waiting);
  EXPECT_TRUE(erasedScale.isErased());
  EXPECT_FALSE(waiting.isErased());
}

// A load that skips the run-time collections resolves nothing and loads no
// record; its save leaves the drawing's records in place.
TEST_F(ContextDataManager, ASaveAfterALoadWithoutCollectionsKeepsTheRecords) {
  // A database of its own, with a root and a scale list built by hand, keeps this case apart from
  // the fixture's drawing and its scales.
  QVDbDatabase bare(false, false);
  QVDbDictionary* bareRoot = qvtest::addNamedObjectsDictionary(bare);
  auto* list = new QVDbDictionary;
  bareRoot->setAt(L"ACAD_SCALELIST", list);
  auto* half = new QVDbScale;
  half->setScaleName(L"1:2");
  list->setAt(L"A1", half);
  auto* object = new qvtest::TestObject;
  QVDbObjectId id;
  bare.addAcDbObject(id, object);
  auto* record = new QVDbTextObjectContextData;
  // Needs the scale to be in the list already: the setAt above makes it resident, and its object
  // id is what the record stores.
  QVDbAnnotScaleObjectContextDataImpl::getImpl(record)->m_scaleId = half->objectId();
  const QVDbObjectId recordId = qvtest::collectionDictionary(object)->setAt(L"*", record);

  QVDbObjectContextDataManager skipping;
  skipping.updateFromExtensionDictionary(object, true);
  // The sub-manager is made even though nothing resolves. The save therefore visits the collection
  // with 0 entries, and must not take that as an order to clear the dictionary.
  ASSERT_NE(skipping.getSubManager(kScales), nullptr);
  EXPECT_EQ(skipping.getSubManager(kScales)->getDataCount(), 0u);
  ASSERT_EQ(skipping.saveToExtensionDictionary(object), QVDB::eOk);
  EXPECT_TRUE(qvtest::collectionDictionary(object)->has(recordId));
  EXPECT_FALSE(recordId.isErased());
}

TEST_F(ContextDataManager, ANewRecordIsStoredUnderTheNextAnonymousKeyOnce) {
  stored(L"1:1");
  manager.updateFromExtensionDictionary(owner, false);
  auto* made = new QVDbTextObjectContextData;
  made->setContext(*scale(L"1:50"));
  QVDbContextDataSubManager* scales = manager.getSubManager(kScales);
  scales->addContextData(made);
  // A null storedId marks a record the tree does not hold yet, and owned says that the sub-manager
  // has to free it. The save turns both round: the id is filled in and owned becomes false.
  EXPECT_TRUE(scales->entries()[1].storedId.isNull());
  EXPECT_TRUE(scales->entries()[1].owned);
  ASSERT_EQ(manager.saveToExtensionDictionary(owner), QVDB::eOk);
  const auto after = entries();
  ASSERT_EQ(after.size(), 2u);
  // The record for 1:1 already has a key in the dictionary, so the new one gets the second
  // anonymous key.
  EXPECT_EQ(after[1].first, L"*A2");
  EXPECT_EQ(after[1].second, made->objectId());
  EXPECT_EQ(scales->entries()[1].storedId, made->objectId());
  EXPECT_FALSE(scales->entries()[1].owned);
  // The entry now has a storedId, so a second save finds its record in place and adds no third
  // one.
  ASSERT_EQ(manager.saveToExtensionDictionary(owner), QVDB::eOk);
  EXPECT_EQ(entries().size(), 2u);
  // A record of another collection gets a dictionary of its own.
  auto* views = new QVDbContextDataSubManager(L"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION");
  ASSERT_EQ(manager.addSubManager(views), QVDB::eOk);
  // No context is set on this record. One in memory is accepted without it, while a resident one
  // is refused.
  auto* viewRecord = new QVDbTextObjectContextData;
  views->addContextData(viewRecord);
  ASSERT_EQ(manager.saveToExtensionDictionary(owner), QVDB::eOk);
  EXPECT_EQ(qvtest::collectionDictionary(owner, L"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION")->numEntries(), 1u);
  // The sub-manager started without a dictionary. The save creates it, records its id in the
  // sub-manager and makes it the owner of the record.
  EXPECT_EQ(viewRecord->ownerId(), views->dictionaryId());
}

TEST_F(ContextDataManager, ARemovedEntryGoesFromTheTreeWithTheNextSave) {
  stored(L"1:1", true);
  const QVDbObjectId half = stored(L"1:2");
  const QVDbObjectId fifty = stored(L"1:50");
  manager.updateFromExtensionDictionary(owner, false);
  // With false the default record stays, here 1:1, and the two others are erased on the spot.
  // Their places in the dictionary are cleared by the save that follows, which leaves 1 entry of
  // 3.
  manager.getSubManager(kScales)->removeAllContextData(false);
  EXPECT_TRUE(half.isErased());
  EXPECT_TRUE(fifty.isErased());
  ASSERT_EQ(manager.saveToExtensionDictionary(owner), QVDB::eOk);
  EXPECT_EQ(entries().size(), 1u);
}

TEST_F(ContextDataManager, SavingAnEmptyManagerRemovesTheTree) {
  stored(L"1:1");
  // The manager was not loaded, so it has no sub-manager, and the save removes the tree although a
  // record is in it. Load first when the records of an object are to survive a save.
  ASSERT_EQ(manager.saveToExtensionDictionary(owner), QVDB::eOk);
  auto* extension = dynamic_cast<QVDbDictionary*>(owner->extensionDictionary().openObject());
  EXPECT_FALSE(extension->has(QVDB::String(L"AcDbContextDataManager")));
  EXPECT_TRUE(manager.dictionaryId().isNull());
  auto* plain = new qvtest::TestObject;
  QVDbObjectId id;
  db.addAcDbObject(id, plain);
  // An object without a tree has nothing to remove: the save succeeds and does not create an
  // extension dictionary on the way.
  ASSERT_EQ(manager.saveToExtensionDictionary(plain), QVDB::eOk);
  EXPECT_TRUE(plain->extensionDictionary().isNull());
  qvtest::TestObject loose;
  // An object outside a database cannot carry a tree, and the save says so instead of returning
  // eOk.
  EXPECT_EQ(manager.saveToExtensionDictionary(&loose), QVDB::eNotInDatabase);
}

TEST_F(ContextDataManager, TheDefaultIsTheFirstFlaggedAndRemovingKeepsTheLast) {
  const QVDbObjectId first = stored(L"1:1", true);
  const QVDbObjectId second = stored(L"1:50", true);
  const QVDbObjectId other = stored(L"1:2");
  manager.updateFromExtensionDictionary(owner, false);
  QVDbContextDataSubManager* scales = manager.getSubManager(kScales);
  // Two records are flagged, and the two rules pick different ones: the lookup returns the first,
  // 1:1, while the removal below keeps the last, 1:50.
  EXPECT_EQ(scales->getDefaultContextData(), first.openObject());
  scales->removeAllContextData(false);
  ASSERT_EQ(scales->getDataCount(), 1u);
  EXPECT_EQ(scales->entries()[0].storedId, second);
  // Only what is not a default is erased at once; the first default goes
  // with the save, which no entry keeps it for.
  EXPECT_FALSE(first.isErased());
  EXPECT_TRUE(other.isErased());
  EXPECT_FALSE(second.isErased());
  ASSERT_EQ(manager.saveToExtensionDictionary(owner), QVDB::eOk);
  EXPECT_TRUE(first.isErased());
  EXPECT_EQ(entries().size(), 1u);
  // With true the default goes too, and its resident record is erased without waiting for a save.
  scales->removeAllContextData(true);
  EXPECT_EQ(scales->getDataCount(), 0u);
  EXPECT_TRUE(second.isErased());
}

TEST_F(ContextDataManager, SettingTheDefaultFlagsItsScaleAlone) {
  stored(L"1:1", true);
  stored(L"1:50");
  stored(L"1:2", true);
  manager.updateFromExtensionDictionary(owner, false);
  QVDbContextDataSubManager* scales = manager.getSubManager(kScales);
  auto* unscaled = new QVDbTextObjectContextData;
  // A flagged record without a context matches no scale. Setting a default must still clear its
  // flag, or there would be two defaults.
  unscaled->setIsDefault(true);
  scales->addContextData(unscaled);
  ASSERT_EQ(scales->setDefaultContext(*scale(L"1:50")), QVDB::eOk);
  std::vector<bool> flags;
  for (QVDbObjectContextDataIterator it(scales); !it.done(); it.next())
    flags.push_back(it.contextData()->isDefaultContextData());
  // The order is 1:1, 1:50, 1:2 and the unscaled record, so the one true flag belongs at index 1.
  EXPECT_EQ(flags, (std::vector<bool>{false, true, false, false}));
  // A scale no record has changes nothing.
  auto* missing = new QVDbScale;
  missing->setScaleName(L"7:1");
  QVDbObjectId id;
  db.addAcDbObject(id, missing);
  QVDbAnnotationScale context;
  // Builds a context for a live scale that none of the entries refers to.
  context.impl()->m_scaleId = id;
  EXPECT_EQ(scales->setDefaultContext(context), QVDB::eKeyNotFound);
  // The flag of 1:50 is still set after the failed call, so the scale has to be found before flags
  // are cleared.
  EXPECT_TRUE(scales->getContextData(*scale(L"1:50"))->isDefaultContextData());
  EXPECT_FALSE(scales->hasContext(context));
  // The index is unsigned, so "not found" is its largest 32-bit value. Test for it before using
  // the result as an index: 0 is a real position.
  EXPECT_EQ(scales->findContextData(context.uniqueIdentifier()), 4294967295u);
  EXPECT_EQ(scales->findContextData(scale(L"1:2")->uniqueIdentifier()), 2u);
}

TEST_F(ContextDataManager, SubManagersAndIterators) {
  QVDbContextDataSubManager fresh(kScales);
  EXPECT_EQ(fresh.getDataCount(), 0u);
  // An iterator over no sub-manager is finished from the start, and next() reports false instead
  // of failing.
  QVDbObjectContextDataIterator none(nullptr);
  EXPECT_TRUE(none.done());
  EXPECT_FALSE(none.next());
  QVDbObjectContextDataIterator empty(&fresh);
  EXPECT_TRUE(empty.done());
  EXPECT_FALSE(empty.next());
  EXPECT_TRUE(empty.done());
  fresh.addContextData(nullptr);
  // The owner is no context data. It is passed over without an error, as the null pointer is, so
  // callers see the refusal in the count alone.
  fresh.addContextData(owner);
  EXPECT_EQ(fresh.getDataCount(), 0u);

  auto* first = new QVDbContextDataSubManager(kScales);
  EXPECT_EQ(manager.addSubManager(first), QVDB::eOk);
  QVDbContextDataSubManager second(kScales);
  // The refused sub-manager lives on the stack, so the manager must neither keep nor delete it.
  // The first one stays under the key.
  EXPECT_EQ(manager.addSubManager(&second), QVDB::eDuplicateKey);
  EXPECT_EQ(manager.getSubManager(kScales), first);
  // Empty sub-managers count.
  EXPECT_FALSE(manager.isEmpty());
  EXPECT_EQ(qvtest::thrownText([&] { manager.dwgInFields(owner, nullptr); }),
            "The method or operation 'dwgInFields' is not implemented.");
}

// Records added in memory belong to their sub-manager until a save stores
// them; resident ones are the database's.
TEST_F(ContextDataManager, RecordsInMemoryAreFreedWithTheirEntries) {
  int deleted = 0;
  // Adds two records, one flagged as default and one not, so that both forms of removal have
  // something to free.
  const auto fill = [&](QVDbContextDataSubManager& sub) {
    auto* byDefault = new CountedMTextData(deleted);
    byDefault->setIsDefault(true);
    sub.addContextData(byDefault);
    sub.addContextData(new CountedMTextData(deleted));
  };
  {
    QVDbContextDataSubManager sub(kScales);
    fill(sub);
    sub.removeAllContextData(false);
    // The count runs as follows: the plain record goes first (1), then the default (2), and the
    // two of the second fill go with the sub-manager at the end of the scope (4).
    EXPECT_EQ(deleted, 1);
    sub.removeAllContextData(true);
    EXPECT_EQ(deleted, 2);
    fill(sub);
  }
  EXPECT_EQ(deleted, 4);
  {
    QVDbObjectContextDataManager held;
    auto* sub = new QVDbContextDataSubManager(kScales);
    held.addSubManager(sub);
    fill(*sub);
    // A load of the tree replaces them.
    stored(L"1:1");
    held.updateFromExtensionDictionary(owner, false);
    // The two records in memory are deleted when the load replaces the entries: 4 + 2 = 6.
    EXPECT_EQ(deleted, 6);
    EXPECT_EQ(sub->getDataCount(), 1u);
    // A record the save stores is the database's.
    auto* saved = new QVDbTextObjectContextData;
    saved->setContext(*scale(L"1:2"));
    sub->addContextData(saved);
    // The save hands the record to the database, which will delete it. The end of this scope must
    // leave it alone, or it would be freed twice.
    ASSERT_EQ(held.saveToExtensionDictionary(owner), QVDB::eOk);
  }
  EXPECT_EQ(deleted, 6);
}

// A resident record must have a context: one without is an inconsistency.
TEST_F(ContextDataManager, AResidentRecordWithoutContextIsRefused) {
  auto* orphan = new QVDbTextObjectContextData;
  QVDbObjectId id;
  db.addAcDbObject(id, orphan);
  QVDbContextDataSubManager sub(kScales);
  // The wording of the error is left open: a result other than the text for "no exception" passes.
  // The record must be refused before an entry is made for it, as the count of 0 shows.
  EXPECT_NE(qvtest::thrownText([&] { sub.addContextData(orphan); }), "(nothing thrown)");
  EXPECT_EQ(sub.getDataCount(), 0u);
}

TEST_F(ContextDataManager, TheInMemoryBlockNamesEachCollection) {
  qvtest::RecordingDwgFiler empty;
  manager.dwgOutFields(&empty);
  EXPECT_EQ(empty.lines(), (std::vector<std::string>{"HardPointerId null", "Int32 0"}));

  const QVDbObjectId record = stored(L"1:1");
  manager.updateFromExtensionDictionary(owner, false);
  manager.addSubManager(new QVDbContextDataSubManager(L"NOT_A_COLLECTION"));
  QVDbFilerController controller;
  // The filer reaches a database through its controller. The names of the collections are checked
  // against that database, which is why the filer without a controller below gives another result.
  controller.SetDatabase(&db);
  qvtest::RecordingDwgFiler out(QVDB::kCopyFiler);
  out.setController(&controller);
  manager.dwgOutFields(&out);
  const std::vector<std::string> lines = out.lines();
  // The checks below take 7 lines from the front and 3 from the back, so there must be at least
  // 10.
  ASSERT_GE(lines.size(), 10u);
  const auto handle = [](const QVDbObjectId& id) {
    char text[32];
    std::snprintf(text, sizeof text, "HardPointerId %llX", static_cast<unsigned long long>(id.handle()));
    return std::string(text);
  };
  // The block opens with the dictionary's id and the number of collections. A collection then
  // gives its name, its dictionary's id, its number of records and, per record, the id followed by
  // the class name.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7),
            (std::vector<std::string>{handle(manager.dictionaryId()), "Int32 2", "String ACDB_ANNOTATIONSCALES",
                                      handle(collection()->objectId()), "Int32 1", handle(record),
                                      "String AcDbTextObjectContextData"}));
  // A collection the database does not know is written as an empty
  // "ACDB_ANNOTATIONSCALES".
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"String ACDB_ANNOTATIONSCALES", "HardPointerId null", "Int32 0"}));
  // Without a database every collection is written.
  qvtest::RecordingDwgFiler loose(QVDB::kCopyFiler);
  manager.dwgOutFields(&loose);
  // An empty collection takes three lines (name, id, count), so the name of the last one is third
  // from the end.
  EXPECT_EQ(loose.lines()[loose.lines().size() - 3], "String NOT_A_COLLECTION");
}

}  // namespace
