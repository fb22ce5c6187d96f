// Extension dictionaries and the conversions of an object for a save and
// after a load.
#include <QV/Base/DbStub.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbXrecord.h>

#include "Dictionaries/DbDictionaryImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Dictionaries/DbXrecordImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using qvtest::TestObject;

class ExtensionDictionary : public ::testing::Test {
 protected:
  // Classes are registered before the first object is made, and each test then starts with one
  // resident object without an extension dictionary.
  void SetUp() override {
    qvtest::registerObjectClasses();
    object = add();
  }
  // The object is made resident, since createExtensionDictionary() refuses one without a database.
  TestObject* add() {
    auto* o = new TestObject;
    QVDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, o), QVDB::eOk);
    return o;
  }
  // Goes through the id and not a kept pointer. The cast gives null for an object that is no
  // dictionary, so tests check the result where that matters.
  QVDbDictionary* dictionaryOf(const QVDbObject* o) {
    return dynamic_cast<QVDbDictionary*>(o->extensionDictionary().openObject());
  }

  QVDbDatabase db{false, false};
  TestObject* object = nullptr;
};

TEST_F(ExtensionDictionary, IsMadeOnceAndOwnedByTheObject) {
  // Never added to the database, so there is nowhere to put a dictionary.
  TestObject loose;
  EXPECT_EQ(loose.createExtensionDictionary(), QVDB::eNoDatabase);

  // Set beforehand and looked at again after the call, to show that making the dictionary does not
  // clear it.
  QVDbObjectImpl::getImpl(object)->setFlag(QVDbObjectImpl::kGraphicsModified, true);
  EXPECT_EQ(object->createExtensionDictionary(), QVDB::eOk);
  QVDbDictionary* dictionary = dictionaryOf(object);
  ASSERT_NE(dictionary, nullptr);
  EXPECT_EQ(dictionary->ownerId(), object->objectId());
  EXPECT_TRUE(QVDbDictionaryImpl::getImpl(dictionary)->treatElementsAsHard());
  EXPECT_TRUE(QVDbObjectImpl::getImpl(object)->flag(QVDbObjectImpl::kGraphicsModified));
  const QVDbObjectId id = object->extensionDictionary();
  // A second call succeeds without making anything: the id stays the same.
  EXPECT_EQ(object->createExtensionDictionary(), QVDB::eOk);
  EXPECT_EQ(object->extensionDictionary(), id);

  TestObject* closed = add();
  // Clearing the flag stands for an object that is not open for write; creation is then refused.
  QVDbObjectImpl::getImpl(closed)->setFlag(QVDbObjectImpl::kOpenForWrite, false);
  EXPECT_EQ(closed->createExtensionDictionary(), QVDB::eNotOpenForWrite);
}

TEST_F(ExtensionDictionary, AnErasedDictionaryIsRevivedEmpty) {
  object->createExtensionDictionary();
  QVDbDictionary* dictionary = dictionaryOf(object);
  dictionary->setAt(L"ENTRY", add());
  const QVDbObjectId id = object->extensionDictionary();
  // Erased, but still bound to its stub.
  static_cast<QVDbStub*>(id)->SetFlags(QVDbStub::kErased, QVDbStub::kErased);
  // Switched off here so that the true expected at the end must come from the revival.
  QVDbDictionaryImpl::getImpl(dictionary)->setTreatElementsAsHard(false);
  // While the dictionary is erased, the object reports no extension dictionary at all, although
  // its stub still exists.
  EXPECT_TRUE(object->extensionDictionary().isNull());
  EXPECT_EQ(object->createExtensionDictionary(), QVDB::eOk);
  // The old stub is used again: the id is the one from before, but the entry is gone.
  EXPECT_EQ(object->extensionDictionary(), id);
  EXPECT_EQ(dictionary->numEntries(), 0u);
  EXPECT_TRUE(QVDbDictionaryImpl::getImpl(dictionary)->treatElementsAsHard());
}

TEST_F(ExtensionDictionary, IsReleasedOnlyWithoutLiveEntries) {
  // Having nothing to release counts as success.
  EXPECT_EQ(object->releaseExtensionDictionary(), QVDB::eOk);  // none
  object->createExtensionDictionary();
  QVDbDictionary* dictionary = dictionaryOf(object);
  TestObject* entry = add();
  entry->m_erasePermanently = false;
  dictionary->setAt(L"ENTRY", entry);
  const QVDbObjectId id = object->extensionDictionary();
  // One live entry is enough to refuse, and the dictionary must come out of the refusal unerased.
  EXPECT_EQ(object->releaseExtensionDictionary(), QVDB::eContainerNotEmpty);
  EXPECT_FALSE(dictionary->isErased());
  // Only the entry is erased; the test does not take its key out of the dictionary. An erased
  // entry no longer stands in the way.
  entry->erase(true);
  EXPECT_EQ(object->releaseExtensionDictionary(), QVDB::eOk);
  EXPECT_TRUE(id.isErased());
  EXPECT_TRUE(object->extensionDictionary().isNull());
}

TEST_F(ExtensionDictionary, XrecordsAreFoundOrMade) {
  // The object has no extension dictionary yet, so this one call makes both the dictionary and the
  // record in it.
  QVDbXrecord* made = object->createXrecord(L"DATA", QVDB::kDrcReplace);
  ASSERT_NE(made, nullptr);
  QVDbDictionary* dictionary = dictionaryOf(object);
  ASSERT_NE(dictionary, nullptr);
  QVDbObjectId stored;
  EXPECT_EQ(dictionary->getAt(L"DATA", stored), QVDB::eOk);
  EXPECT_EQ(stored, made->objectId());
  EXPECT_EQ(made->ownerId(), object->extensionDictionary());
  auto* impl = static_cast<QVDbXrecordImpl*>(QVDbObjectImpl::getImpl(made));
  EXPECT_EQ(impl->flag(), 0x81);  // a new one keeps its merge style

  // The second call finds the record by its key and hands back the same pointer. Only now does the
  // requested style take effect: the flag goes from 0x81 to 0x82, and the entry count stays 1.
  EXPECT_EQ(object->createXrecord(L"DATA", QVDB::kDrcReplace), made);
  EXPECT_EQ(impl->flag(), 0x82);
  EXPECT_EQ(impl->mergeStyle(), QVDB::kDrcReplace);
  EXPECT_EQ(dictionary->numEntries(), 1u);
}

// A DXF file up to AC1015 has no fields, so its save drops the entry; a DWG
// file of every version writes the field dictionary and keeps the entry
// that lists it.
TEST_F(ExtensionDictionary, OnlyADxfSaveUpToR2000DropsTheFieldEntry) {
  struct Case {
    QVDB::SaveFileType type;
    int version;
    bool kept;
  };
  // The border lies between 23 and 24 for DXF, while the DWG rows use the same versions and keep
  // the entry each time.
  const Case cases[] = {
      {QVDB::kDxf, 23, false}, {QVDB::kDxf, 21, false}, {QVDB::kDxf, 24, true},
      {QVDB::kDwg, 21, true},  {QVDB::kDwg, 23, true},  {QVDB::kDwg, 24, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.type == QVDB::kDxf ? "DXF " : "DWG ") + std::to_string(c.version));
    const auto version = static_cast<QVDB::AcDbDwgVersion>(c.version);
    // Each case needs an object of its own, because the first conversion marks it and a marked
    // object is not converted again.
    TestObject* o = add();
    o->createExtensionDictionary();
    dictionaryOf(o)->setAt(L"ACAD_FIELD", add());
    QVDbObjectImpl::getImpl(o)->convertOnSave(o, c.type, version);
    EXPECT_EQ(dictionaryOf(o)->has(QVDB::String(L"ACAD_FIELD")), c.kept);
    // This stub flag is the mark of a finished save conversion. It is set whether or not the entry
    // was dropped.
    EXPECT_TRUE(static_cast<QVDbStub*>(o->objectId())->Flags(0x20));
    // Converted once per save.
    dictionaryOf(o)->setAt(L"ACAD_FIELD", add());
    QVDbObjectImpl::getImpl(o)->convertOnSave(o, c.type, version);
    // The entry was put back after the first conversion. It survives the second even in the two
    // DXF cases that dropped it before, so the second call did nothing.
    EXPECT_TRUE(dictionaryOf(o)->has(QVDB::String(L"ACAD_FIELD")));
  }
}

TEST_F(ExtensionDictionary, LoadingConvertsTheDictionaryOrForgetsAWrongOne) {
  object->createExtensionDictionary();
  // Taken before the load conversion, so that its flag can be checked on the very stub the object
  // had then.
  QVDbStub* dictionaryStub = static_cast<QVDbStub*>(object->extensionDictionary());
  object->convertOnLoad(QVDB::kDwg, QVDB::kDHL_1032);
  // The load mark, 0x800, is set on the object and on its dictionary, although only the object's
  // conversion was called.
  EXPECT_TRUE(static_cast<QVDbStub*>(object->objectId())->Flags(0x800));
  EXPECT_TRUE(dictionaryStub->Flags(0x800));

  TestObject* other = add();
  TestObject* notADictionary = add();
  // The id is planted directly, past createExtensionDictionary(), to get a reference to something
  // that is no dictionary. The conversion sets it back to null.
  QVDbObjectImpl::getImpl(other)->setExtensionDictionaryId(notADictionary->objectId());
  other->convertOnLoad(QVDB::kDwg, QVDB::kDHL_1032);
  EXPECT_TRUE(other->extensionDictionary().isNull());

  // Old versions and per-object conversion leave it alone.
  TestObject* old = add();
  QVDbObjectImpl::getImpl(old)->setExtensionDictionaryId(notADictionary->objectId());
  // Version 16 is below the range that the check covers, so even the wrong id stays.
  old->convertOnLoad(QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(16));
  EXPECT_EQ(old->extensionDictionary(), notADictionary->objectId());
  // A controller tied to the database makes it look as if filing were under way. It has to be set
  // up before the conversion and to live through it; the same call that cleared the id above then
  // leaves it alone.
  QVDbFilerController pass;
  pass.SetDatabase(&db);
  TestObject* during = add();
  QVDbObjectImpl::getImpl(during)->setExtensionDictionaryId(notADictionary->objectId());
  during->convertOnLoad(QVDB::kDwg, QVDB::kDHL_1032);
  EXPECT_EQ(during->extensionDictionary(), notADictionary->objectId());
}

TEST_F(ExtensionDictionary, SaveVersionMayBeBoundToTheClass) {
  QVDbFilerController controller;
  controller.setDwgVersion(QVDB::kDHL_1015);
  qvtest::RecordingDwgFiler filer;
  filer.setController(&controller);
  // 9 is a value the call would not give by itself, so it shows whether the argument was written
  // to.
  QVDB::MaintenanceReleaseVersion maintenance = static_cast<QVDB::MaintenanceReleaseVersion>(9);
  QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
  // Without the flag the filer's version counts, 23 for kDHL_1015, and the maintenance number is
  // reset to 0.
  EXPECT_EQ(impl->getObjectSaveVersion(&filer, maintenance), 23);
  EXPECT_EQ(maintenance, 0);
  impl->setFlag(QVDbObjectImpl::kSaveVersionBoundToClass, true);
  maintenance = static_cast<QVDB::MaintenanceReleaseVersion>(9);
  EXPECT_EQ(impl->getObjectSaveVersion(&filer, maintenance), 27);  // the class's version
  EXPECT_EQ(maintenance, 9);
  controller.setDwgVersion(QVDB::kDHL_1032);
  // With the flag set the later version wins: 27 over the filer's 23 above, but the filer's 33
  // over 27 here.
  EXPECT_EQ(impl->getObjectSaveVersion(&filer, maintenance), 33);
}

}  // namespace
