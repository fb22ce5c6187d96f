// The layout manager and the database's layout operations: refusing a null
// database, counting layouts, the active layout's name and block, the
// current layout that cannot be switched, the layout dictionary, and the
// operations that are not implemented.
#include <QV/Base/BaseMessages.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbLayoutManager.h>
#include <QV/Db/DbViewTable.h>
#include <QV/Db/DbViewportTable.h>

#include "Database/DatabaseImpl.h"
#include "support/LayoutDrawing.h"
#include "support/NamedObjects.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using qvtest::thrownText;


// Each test starts from a drawing with two layouts, "Model" bound to the model space block and
// "Sheet" bound to the paper space block. The manager keeps no database between calls in these
// tests: the database is passed to each operation.
class LayoutManager : public ::testing::Test {
 protected:
  void SetUp() override {
    model = drawing.addLayout(L"Model", drawing.modelSpace);
    sheet = drawing.addLayout(L"Sheet", drawing.paperSpace);
  }
  // Writes the flag straight into the database header. The active block and the current layout are
  // worked out from it, so no layout has to be touched to change which one is current.
  void setTilemode(bool on) { QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_TILEMODE = on; }
  qvtest::LayoutDrawing drawing;
  QVDbLayoutManager manager;
  QVDbLayout* model = nullptr;
  QVDbLayout* sheet = nullptr;
};

TEST_F(LayoutManager, ANullDatabaseIsRefusedFirst) {
  QVDbObjectId layoutId;
  QVDbObjectId blockId;
  QVDB::String name(L"kept");
  // The other arguments are usable, so the null database is the reason left for refusing. Copying,
  // deleting, renaming, cloning and creating throw when given a real database, so a status here
  // shows that the null check runs before that.
  const std::function<QVDB::ErrorStatus()> calls[] = {
      [&] { return manager.setCurrentLayout(L"Sheet", nullptr); },
      [&] { return manager.setCurrentLayoutId(sheet->objectId(), nullptr); },
      [&] { return manager.getActiveLayoutName(name, true, nullptr); },
      [&] { return manager.createLayout(L"New", layoutId, blockId, nullptr); },
      [&] { return manager.copyLayout(L"Sheet", L"New", nullptr); },
      [&] { return manager.deleteLayout(L"Sheet", nullptr); },
      [&] { return manager.renameLayout(L"Sheet", L"New", nullptr); },
      [&] { return manager.cloneLayout(sheet->objectId(), L"New", 2, nullptr); },
  };
  for (const auto& call : calls)
    EXPECT_EQ(call(), QVDB::eNullObjectPointer);
  // A refused call leaves the caller's string as it was.
  EXPECT_EQ(name, L"kept");
  // These lookups return an id, not a status, so a null id is their answer to a null database.
  EXPECT_TRUE(manager.getActiveLayoutBTRId(nullptr).isNull());
  EXPECT_TRUE(manager.findLayoutNamed(L"Sheet", nullptr).isNull());
  // The count has no status either: all 32 bits set means failure and stays distinct from 0, the
  // count of a drawing without layouts.
  EXPECT_EQ(manager.countLayouts(nullptr), 0xFFFFFFFFu);
}

TEST_F(LayoutManager, LayoutsAreFoundAndCountedInTheLayoutDictionary) {
  EXPECT_EQ(manager.findLayoutNamed(L"Sheet", &drawing.db), sheet->objectId());
  EXPECT_TRUE(manager.findLayoutNamed(L"Nowhere", &drawing.db).isNull());
  EXPECT_EQ(manager.countLayouts(&drawing.db), 2u);
}

TEST_F(LayoutManager, CountingADrawingWithoutLayoutsMakesTheirDictionary) {
  QVDbDatabase db(false, false);
  // The layout dictionary hangs under the named-objects dictionary. Without that parent, asking
  // for it throws instead of giving a count.
  qvtest::addNamedObjectsDictionary(db);
  // Counting is not a pure read: the dictionary is created on the way, so asking for its id with
  // false now gives a non-null id.
  EXPECT_EQ(manager.countLayouts(&db), 0u);
  EXPECT_FALSE(db.getLayoutDictionaryId(false).isNull());
  QVDbDictionary* root = nullptr;
  // Looks the dictionary up by its key from the root as well, so that the database's own id and
  // the stored entry are shown to agree.
  ASSERT_EQ(db.getNamedObjectsDictionary(root, QVDB::kForRead), QVDB::eOk);
  QVDbObjectId stored;
  EXPECT_EQ(root->getAt(L"ACAD_LAYOUT", stored), QVDB::eOk);
  EXPECT_EQ(stored, db.getLayoutDictionaryId(false));
}

TEST_F(LayoutManager, TheActiveLayoutFollowsTileMode) {
  // allowModel matters only while tile mode is on. With {true, false} the answer is "Sheet"
  // although model space is active; with tile mode off both rows give "Sheet".
  struct Case {
    bool tilemode;
    bool allowModel;
    const wchar_t* name;
  } cases[] = {{true, true, L"Model"}, {true, false, L"Sheet"}, {false, true, L"Sheet"}, {false, false, L"Sheet"}};
  for (const Case& c : cases) {
    setTilemode(c.tilemode);
    QVDB::String name;
    EXPECT_EQ(manager.getActiveLayoutName(name, c.allowModel, &drawing.db), QVDB::eOk);
    EXPECT_EQ(name, c.name);
    // The block id follows tile mode alone. In the {true, false} row the name is "Sheet" while the
    // block is still model space, so the two calls may speak of different layouts.
    EXPECT_EQ(manager.getActiveLayoutBTRId(&drawing.db), c.tilemode ? drawing.modelSpace : drawing.paperSpace);
  }
}

TEST_F(LayoutManager, TheCurrentLayoutIsNotSwitched) {
  // Makes paper space active, so "Sheet" is the current layout for the calls below.
  setTilemode(false);
  EXPECT_EQ(drawing.db.currentLayoutId(), sheet->objectId());
  // Asking for the layout that is already current succeeds, by name or by id. Another name gets
  // eSetFailed whether a layout has it ("Model") or not ("Nowhere"), and the current layout stays.
  EXPECT_EQ(manager.setCurrentLayout(L"Sheet", &drawing.db), QVDB::eOk);
  EXPECT_EQ(manager.setCurrentLayoutId(sheet->objectId(), &drawing.db), QVDB::eOk);
  EXPECT_EQ(manager.setCurrentLayout(L"Model", &drawing.db), QVDB::eSetFailed);
  EXPECT_EQ(manager.setCurrentLayout(L"Nowhere", &drawing.db), QVDB::eSetFailed);
  EXPECT_EQ(drawing.db.currentLayoutId(), sheet->objectId());
}

// A drawing whose active block has no layout has no current one; the null
// id does not name it.
TEST_F(LayoutManager, WithoutACurrentLayoutNoneCanBeMadeCurrent) {
  // Points the header's model space at a block without a layout; tile mode then makes that block
  // the active one.
  QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_ModelSpaceId = drawing.addBlock();
  setTilemode(true);
  EXPECT_TRUE(drawing.db.currentLayoutId().isNull());
  // The current layout id is null too, so a bare comparison of the two ids would report success
  // here. The null id has to be refused before it.
  EXPECT_EQ(drawing.db.setCurrentLayout(QVDbObjectId()), QVDB::eSetFailed);
  QVDB::String name(L"kept");
  // Having no active layout is not an error: the status is eOk and the string is emptied, whereas
  // a null database leaves it alone.
  EXPECT_EQ(manager.getActiveLayoutName(name, true, &drawing.db), QVDB::eOk);
  EXPECT_TRUE(name.isEmpty());
}

TEST_F(LayoutManager, OperationsThatAreNotImplementedSaySo) {
  QVDbObjectId layoutId;
  QVDbObjectId blockId;
  // A real database gets the first five calls past the null check, so they reach the point where
  // they throw. The last four take no database.
  const std::function<void()> calls[] = {
      [&] { manager.copyLayout(L"Sheet", L"New", &drawing.db); },
      [&] { manager.deleteLayout(L"Sheet", &drawing.db); },
      [&] { manager.renameLayout(L"Sheet", L"New", &drawing.db); },
      [&] { manager.cloneLayout(sheet->objectId(), L"New", 2, &drawing.db); },
      [&] { manager.createLayout(L"New", layoutId, blockId, &drawing.db); },
      [&] { manager.getNonRectVPIdFromClipId(QVDbObjectId()); },
      [&] { manager.isVpnumClipped(1, nullptr); },
      [&] { manager.addReactor(nullptr); },
      [&] { manager.removeReactor(nullptr); },
  };
  for (const auto& call : calls)
    EXPECT_NE(thrownText(call).find("is not implemented"), std::string::npos);
}

TEST_F(LayoutManager, TheClassIsOnlyThereWhenRegistered) {
  // The test needs the class unregistered at its start, hence the ASSERT. It unregisters the class
  // again at the end, so the state it found is restored.
  ASSERT_EQ(QVDbLayoutManager::desc(), nullptr);
  EXPECT_EQ(manager.isA(), nullptr);
  // Without a class descriptor even the query for the base class QVDbObject finds nothing.
  EXPECT_EQ(manager.queryX(QVDbObject::desc()), nullptr);
  QVDbLayoutManager::rxInit();
  ASSERT_NE(QVDbLayoutManager::desc(), nullptr);
  EXPECT_EQ(manager.queryX(QVDbLayoutManager::desc()), &manager);
  QVDbLayoutManager::rxUninit();
  EXPECT_EQ(QVDbLayoutManager::desc(), nullptr);
}

// --- the database's own operations

TEST(DatabaseLayouts, ADatabaseWithoutADrawingHasNoTablesAndNoLayoutDictionary) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(false, false);
  QVDbViewTable* views = nullptr;
  QVDbViewportTable* viewports = nullptr;
  EXPECT_EQ(db.getViewTable(views, QVDB::kForRead), QVDB::eNotInitializedYet);
  EXPECT_EQ(db.getViewportTable(viewports, QVDB::kForRead), QVDB::eNotInitializedYet);
  EXPECT_EQ(views, nullptr);
  EXPECT_EQ(viewports, nullptr);
  EXPECT_TRUE(db.viewTableId().isNull());
  EXPECT_TRUE(db.getViewportTableId().isNull());
  // Passing false does not avoid the exception: with no named-objects dictionary there is nowhere
  // to look. Once that dictionary exists, the same call returns a null id instead.
  EXPECT_EQ(thrownText([&] { db.getLayoutDictionaryId(false); }), "File needs recovery.");
  QVDbObjectId layout;
  EXPECT_NE(thrownText([&] { db.createLayout(L"New", layout); }).find("is not implemented"), std::string::npos);
}

TEST(DatabaseLayouts, TablesOfAnotherClassOpenAsNone) {
  qvtest::LayoutDrawing drawing;
  QVDbViewTable* views = nullptr;
  ASSERT_EQ(drawing.db.getViewTable(views, QVDB::kForRead), QVDB::eOk);
  EXPECT_NE(views, nullptr);
  // Makes the view table id lead to an object that exists but is a viewport table.
  QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_ViewTableId = drawing.db.viewportTableId();
  EXPECT_EQ(drawing.db.getViewTable(views, QVDB::kForRead), QVDB::eNotInitializedYet);
  // The pointer still held the table from the first call, so null shows that a failed open
  // overwrites it.
  EXPECT_EQ(views, nullptr);
}

TEST(DatabaseLayouts, TheLayoutDictionaryIsCachedAndMadeOnlyWhenAskedFor) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(false, false);
  qvtest::addNamedObjectsDictionary(db);
  EXPECT_TRUE(db.getLayoutDictionaryId(false).isNull());
  // Only true creates the dictionary. Later calls return the same id with either flag, so asking
  // twice does not make a second one.
  const QVDbObjectId made = db.getLayoutDictionaryId(true);
  EXPECT_FALSE(made.isNull());
  EXPECT_EQ(db.getLayoutDictionaryId(true), made);
  EXPECT_EQ(db.getLayoutDictionaryId(false), made);
  EXPECT_TRUE(db.findLayoutNamed(L"Model").isNull());
}

}  // namespace
