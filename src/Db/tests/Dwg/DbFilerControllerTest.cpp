/*
 * Exercises the controller that accompanies one reading or writing pass over a database. It
 * registers itself with the database it is given and has to withdraw when it is destroyed or moved
 * to another, while a database that goes first clears the controller's pointer. References
 * reported to it set flag bits on the stubs of the objects they name. Classes sections are played
 * from lists of typed items through a recording stream, and the classes read are then looked up by
 * number. The version has to be set before a section is loaded, since it decides the record layout
 * and how the end is found.
 */
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/ProxyClass.h>

#include "support/RecordingDwgFiler.h"
#include "support/TestObjects.h"
#include "Database/DatabaseImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::RecordingDwgFiler;

class FilerController : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    controller.SetDatabase(&db);
  }
  QVDbStub* stubOf(const QVDbObjectId& id) { return static_cast<QVDbStub*>(id); }
  // Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function
  // that returns one.
  QVDbObjectId add() {
    QVDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, new qvtest::TestObject), QVDB::eOk);
    return id;
  }

  // Declared before the controller, so the controller is destroyed first and can still withdraw
  // from it.
  QVDbDatabase db{false, false};
  QVDbFilerController controller;
};

TEST(FilerControllerAlone, StartsWithVersion33AndNoDatabase) {
  QVDbFilerController controller;
  EXPECT_EQ(controller.GetDwgVer(nullptr), 33);
  // Starts at 9 so that the 0 checked below can only have been written by the call.
  QVDB::MaintenanceReleaseVersion maintenance = static_cast<QVDB::MaintenanceReleaseVersion>(9);
  EXPECT_EQ(controller.GetDwgVer(&maintenance), 33);
  EXPECT_EQ(maintenance, 0);
  EXPECT_EQ(controller.database(), nullptr);
  EXPECT_EQ(controller.stream(), nullptr);
  EXPECT_EQ(controller.getClass(500), nullptr);
  EXPECT_FALSE(controller.addClass(nullptr, 500));
  try {
    controller.loadObject(1);
    FAIL() << "loadObject returned";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "must be implemented in filnal class !");
  }
}

TEST_F(FilerController, MaintenanceReleaseComesFromTheDatabase) {
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  controller.setDwgVersion(QVDB::kDHL_1015);
  EXPECT_EQ(controller.GetDwgVer(&maintenance), 23);
  // With a database set, the value is the one the database holds, not the fixed 0 of a controller
  // without one.
  EXPECT_EQ(maintenance, QVDbDatabaseImpl::getImpl(&db)->fileMaintenanceVersion());
}

TEST_F(FilerController, RegistersWithItsDatabaseForThePassOnly) {
  EXPECT_EQ(db.filerController(), &controller);
  EXPECT_TRUE(QVDbDatabaseImpl::getImpl(&db)->isPerObjectConverting());
  {
    // The later controller replaces the fixture's. Its end leaves the database with none: the
    // earlier one does not come back by itself and is set again below.
    QVDbFilerController pass;
    pass.SetDatabase(&db);
    EXPECT_EQ(db.filerController(), &pass);
  }
  // The pass ended: the database keeps no pointer to the gone controller.
  EXPECT_EQ(db.filerController(), nullptr);
  EXPECT_FALSE(QVDbDatabaseImpl::getImpl(&db)->isPerObjectConverting());

  QVDbDatabase other(false, false);
  controller.SetDatabase(&db);
  // Moving to another database must clear the entry in the old one, or db would still point to a
  // controller that no longer works for it.
  controller.SetDatabase(&other);
  EXPECT_EQ(db.filerController(), nullptr);
  EXPECT_EQ(other.filerController(), &controller);
  controller.SetDatabase(nullptr);
  EXPECT_EQ(other.filerController(), nullptr);
}

TEST_F(FilerController, ADatabaseThatGoesFirstLeavesTheControllerWithout) {
  QVDbFilerController pass;
  {
    QVDbDatabase shortLived(false, false);
    pass.SetDatabase(&shortLived);
  }
  EXPECT_EQ(pass.database(), nullptr);
}

// Bit 0x20 marks an owned object and 0x40 one with a hard pointer to it; 0x60 tests both. Soft
// pointers set neither, and null ids and objects of another database are passed over.
TEST_F(FilerController, ReferencesMarkLiveObjectsOfItsDatabase) {
  const QVDbObjectId owned = add();
  const QVDbObjectId pointed = add();
  const QVDbObjectId erased = add();
  stubOf(erased)->SetFlags(QVDbStub::kErased, QVDbStub::kErased);
  QVDbDatabase other(false, false);
  QVDbObjectId foreign;
  ASSERT_EQ(other.addAcDbObject(foreign, new qvtest::TestObject), QVDB::eOk);

  controller.addReference(QVDbObjectId(), QVDB::kHardOwnershipRef);
  controller.addReference(foreign, QVDB::kHardOwnershipRef);
  controller.addReference(foreign, QVDB::kHardPointerRef);
  EXPECT_FALSE(stubOf(foreign)->Flags(0x60));

  controller.addReference(erased, QVDB::kSoftOwnershipRef);
  EXPECT_FALSE(stubOf(erased)->Flags(0x20));

  controller.addReference(owned, QVDB::kHardOwnershipRef);
  EXPECT_TRUE(stubOf(owned)->Flags(0x20));
  // A second reference must leave the mark in place, not toggle it.
  controller.addReference(owned, QVDB::kSoftOwnershipRef);
  EXPECT_TRUE(stubOf(owned)->Flags(0x20));
  EXPECT_FALSE(stubOf(owned)->Flags(0x40));

  controller.addReference(pointed, QVDB::kSoftPointerRef);
  EXPECT_FALSE(stubOf(pointed)->Flags(0x60));
  controller.addReference(pointed, QVDB::kHardPointerRef);
  EXPECT_TRUE(stubOf(pointed)->Flags(0x40));
  EXPECT_FALSE(stubOf(pointed)->Flags(0x20));
  // A hard pointer marks erased objects too.
  controller.addReference(erased, QVDB::kHardPointerRef);
  EXPECT_TRUE(stubOf(erased)->Flags(0x40));

  // Through a filer of the pass.
  RecordingDwgFiler filer;
  filer.setController(&controller);
  // A fresh object, so its mark can only come from the call made through the filer.
  const QVDbObjectId later = add();
  filer.addReference(later, QVDB::kSoftOwnershipRef);
  EXPECT_TRUE(stubOf(later)->Flags(0x20));
}

// Builds one record in reading order: number, proxy flags, application, class and DXF names, the
// was-a-proxy flag, and 498, which the tests see as an entity class. That makes seven items, or
// twelve with the five added from 2004 on.
std::vector<DwgItem> classRecord(short number, const wchar_t* name, bool from2004) {
  std::vector<DwgItem> items = {
      DwgItem::ofInt(DwgItem::Int16, number),
      DwgItem::ofInt(DwgItem::Int16, static_cast<short>(0x8001)),
      DwgItem::ofText(L"ObjectDBX Classes"),
      DwgItem::ofText(name),
      DwgItem::ofText(QVDB::String(name) + L"_DXF"),
      DwgItem::ofInt(DwgItem::Bool, 0),
      DwgItem::ofInt(DwgItem::Int16, 498),
  };
  if (from2004) {
    // 7 is the object count. The class version is the low 16 bits of 0x1001F, which gives 0x1F,
    // and 0xFFFF reads back as a maintenance version of -1.
    for (std::int64_t v : {7, 0x1001F, 0xFFFF, 11, 12})
      items.push_back(DwgItem::ofInt(DwgItem::Int32, v));
  }
  return items;
}

void append(std::vector<DwgItem>& to, const std::vector<DwgItem>& from) { to.insert(to.end(), from.begin(), from.end()); }

TEST_F(FilerController, LoadsA2000ClassesSectionUpToItsEnd) {
  std::vector<DwgItem> items;
  append(items, classRecord(500, L"AcDbFirst", false));
  append(items, classRecord(501, L"AcDbSecond", false));
  RecordingDwgFiler stream(items);
  controller.setDwgVersion(QVDB::kDHL_1015);
  stream.setController(&controller);
  // This layout has no leading highest number, so the end passed in stops the loop: two records of
  // seven items make 14.
  EXPECT_EQ(controller.LoadClasses(&stream, items.size()), QVDB::eOk);
  EXPECT_EQ(stream.remaining(), 0u);

  QVProxyClass* first = controller.getClass(500);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), L"AcDbFirst");
  EXPECT_EQ(first->dxfName(), L"AcDbFirst_DXF");
  EXPECT_EQ(first->appName(), L"ObjectDBX Classes");
  EXPECT_EQ(first->proxyFlags(), 0xFFFF8001u);  // sign-extended
  EXPECT_FALSE(first->wasAProxy());
  EXPECT_TRUE(first->isAnEntity());
  // The 2000 record holds no object count, and the class then reports 1.
  EXPECT_EQ(first->numObjects(), 1u);
  ASSERT_NE(controller.getClass(501), nullptr);
  EXPECT_EQ(controller.getClassId(controller.getClass(501)), 501);
  EXPECT_EQ(controller.getClassId(qvtest::TestObject::desc()), 0);
}

TEST_F(FilerController, A2004ClassesSectionStopsAtItsHighestNumber) {
  std::vector<DwgItem> items = {DwgItem::ofInt(DwgItem::Int32, 501), DwgItem::ofInt(DwgItem::Bool, 1)};
  append(items, classRecord(500, L"AcDbFirst", true));
  append(items, classRecord(501, L"AcDbSecond", true));
  append(items, classRecord(502, L"AcDbNeverRead", true));
  RecordingDwgFiler stream(items);
  controller.setDwgVersion(QVDB::kDHL_1032);
  stream.setController(&controller);
  EXPECT_EQ(controller.LoadClasses(&stream, items.size()), QVDB::eOk);
  // The end passed in covers all three records, but reading stops after number 501, so the twelve
  // items of record 502 stay unread.
  EXPECT_EQ(stream.remaining(), 12u);
  EXPECT_EQ(controller.getClass(502), nullptr);

  QVProxyClass* first = controller.getClass(500);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->numObjects(), 7u);
  QVDB::MaintenanceReleaseVersion maintenance;
  EXPECT_EQ(first->getClassVersion(&maintenance), 0x1F);
  EXPECT_EQ(maintenance, -1);
}

TEST_F(FilerController, AnEmptySectionAddsNothingAndATakenNumberKeepsItsClass) {
  RecordingDwgFiler empty;
  controller.setDwgVersion(QVDB::kDHL_1015);
  empty.setController(&controller);
  EXPECT_EQ(controller.LoadClasses(&empty, 0), QVDB::eOk);
  EXPECT_EQ(controller.getClass(500), nullptr);

  auto* kept = new QVProxyClass;
  kept->setName(L"AcDbKept");
  // A true result means the class has been taken over, so the test does not delete it.
  EXPECT_TRUE(controller.addClass(kept, 500));
  const std::vector<DwgItem> items = classRecord(500, L"AcDbDuplicate", false);
  RecordingDwgFiler stream(items);
  controller.setDwgVersion(QVDB::kDHL_1015);
  stream.setController(&controller);
  controller.LoadClasses(&stream, items.size());
  EXPECT_EQ(controller.getClass(500), kept);
  EXPECT_EQ(controller.getClassId(kept), 500);
}

TEST_F(FilerController, OnlyClassNumbersFrom500AreFiled) {
  const struct {
    // 0x7FFF is the highest number accepted; 0x8000 no longer fits a signed 16-bit value.
    int number;
    bool filed;
  } cases[] = {{499, false}, {0, false}, {-1, false}, {-500, false}, {500, true}, {0x7FFF, true}, {0x8000, false}};
  for (const auto& c : cases) {
    auto cls = std::make_unique<QVProxyClass>();
    EXPECT_EQ(controller.addClass(cls.get(), c.number), c.filed) << c.number;
    // A filed class now belongs to the table, so the pointer lets go of it; a refused one is still
    // freed here.
    if (c.filed)
      cls.release();
  }
  EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->classes().size(), 2u);

  // A section's records of such numbers are read past and freed.
  std::vector<DwgItem> items;
  append(items, classRecord(-2, L"AcDbNegative", false));
  append(items, classRecord(77, L"AcDbFixed", false));
  append(items, classRecord(501, L"AcDbKept", false));
  append(items, classRecord(500, L"AcDbDuplicate", false));
  RecordingDwgFiler stream(items);
  controller.setDwgVersion(QVDB::kDHL_1015);
  stream.setController(&controller);
  EXPECT_EQ(controller.LoadClasses(&stream, items.size()), QVDB::eOk);
  EXPECT_EQ(stream.remaining(), 0u);
  // Two classes were filed above, 500 and 0x7FFF. Of the four records -2 and 77 are out of range
  // and 500 is taken, so only 501 is added: 2 + 1 = 3.
  EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->classes().size(), 3u);
  ASSERT_NE(controller.getClass(501), nullptr);
  EXPECT_EQ(controller.getClass(501)->name(), L"AcDbKept");
  EXPECT_NE(controller.getClass(500)->name(), L"AcDbDuplicate");
}

TEST_F(FilerController, ADamagedSectionStopsWithTheStreamsError) {
  std::vector<DwgItem> items = classRecord(500, L"AcDbCut", false);
  // Keeps the number, flags, application and class name, so the stream runs out at the DXF name.
  items.resize(4);
  RecordingDwgFiler stream(items);
  controller.setDwgVersion(QVDB::kDHL_1015);
  stream.setController(&controller);
  EXPECT_THROW(controller.LoadClasses(&stream, 100), std::runtime_error);
  // The class must not be filed before its record is complete, or a half-read one would be found
  // here.
  EXPECT_EQ(controller.getClass(500), nullptr);
}

}  // namespace
