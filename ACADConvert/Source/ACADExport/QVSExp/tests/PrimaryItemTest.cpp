// The primary item's write: its items in order, in sheet coordinates when
// they came from a decomposition, none after a cancel.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpPrimaryItemFactory.h"
#include "ExpItems/ExpProgressDlg.h"

#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;

// Runs WriteItem() of a primary item over lists made up by the tests and checks the order of the
// writes, the coordinates in force during each, the result and the effect of a cancel.
// ListedPrimary hands over its items in Decompose(), the base class writes them, and each
// NotingItem adds an entry to the log owned by the fixture. The items put nothing into the
// drawing, so that log is the evidence.
struct Written {
  int item;
  int paramType;
};

// An item that notes how its object stood when it was written.
class NotingItem final : public ExpEntityItemBase, public ExpHolder<tvapi::IAPIObjectPtr> {
 public:
  NotingItem(const tvapi::IAPIObjectPtr& obj, int number, bool result, std::vector<Written>& log)
      : ExpEntityItemBase(nullptr, nullptr, nullptr, nullptr, false),
        ExpHolder(obj),
        number_(number),
        result_(result),
        log_(log) {}
  // Validity, begin and end succeed at all times, so an item's outcome rests on Write() alone.
  bool IsValid() const override { return true; }
  bool BeginWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override {
    tvapi::IDrawingObjectPtr object{m_obj};
    // The type is read during the write because it may be put back afterwards; -1 stands for an
    // object that is no drawing object.
    log_.push_back({number_, object ? int(object->GetParamType()) : -1});
    return result_;
  }

 private:
  int number_;
  bool result_;
  std::vector<Written>& log_;
};

class ListedPrimary final : public ExpPrimaryItemBase {
 public:
  ListedPrimary(const tvapi::IAPIObjectPtr& obj, std::vector<ExpEntityItemBase*> items)
      : ExpPrimaryItemBase(obj, nullptr, nullptr, nullptr, nullptr, ExpLACParam::olc_End), items_(std::move(items)) {}
  bool Decompose(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override {
    // The pointers move to the base class's list and the own list is emptied, so they are not kept
    // in two places.
    m_lstItems.assign(items_.begin(), items_.end());
    items_.clear();
    return true;
  }

 private:
  std::vector<ExpEntityItemBase*> items_;
};

class PrimaryItem : public ExportCoreTest {
 protected:
  void SetUp() override {
    ExportCoreTest::SetUp();
    tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentFragment);
    view = viewsOf(doc)->GetItem(0);
    segment = line(view, 0, 0, 1, 1);
    // Starts in view coordinates, so that a switch to sheet coordinates shows in the log.
    segment->SetParamType(tvapi::tvViewAllParam);
  }
  void TearDown() override {
    // The cancel flag is static and outlives the dialog; left set, it would make later writes skip
    // their items.
    dlg::ExpProgressDlg::ResetCancel();
    ExportCoreTest::TearDown();
  }
  bool write(ExpWritableItem& item) {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(drawing.db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    return item.WriteItem(drawing.db, space);
  }

  NewDrawing drawing;
  tvapi::IViewPtr view;
  tvapi::ILineSegmentPtr segment;
  std::vector<Written> log;
};

TEST_F(PrimaryItem, AnEmptyListWritesNothingAndSucceeds) {
  ListedPrimary item(tvapi::IAPIObjectPtr(segment), {});
  EXPECT_TRUE(write(item));
  EXPECT_TRUE(log.empty());
}

TEST_F(PrimaryItem, PiecesOfADecompositionAreWrittenInSheetCoordinatesOthersAsTheyStand) {
  const tvapi::IAPIObjectPtr object(segment);
  auto* decomposed = new NotingItem(object, 1, true, log);
  // Both items hold the same segment, so this state alone accounts for the different coordinates
  // they note.
  decomposed->SetExpObjState(ExpEntityItemBase::st_decompResult);
  auto* plain = new NotingItem(object, 2, true, log);
  // The null entry has to be passed over: two log entries are expected from a list of three.
  ListedPrimary item(object, {decomposed, nullptr, plain});
  EXPECT_TRUE(write(item));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].item, 1);
  EXPECT_EQ(log[0].paramType, int(tvapi::tvSheetAllParam));
  EXPECT_EQ(log[1].item, 2);
  EXPECT_EQ(log[1].paramType, int(tvapi::tvViewAllParam));
  EXPECT_EQ(segment->GetParamType(), tvapi::tvViewAllParam);
}

TEST_F(PrimaryItem, TheResultIsTheLastItemsAndACancelSkipsTheRest) {
  const tvapi::IAPIObjectPtr object(segment);
  {
    // False then true gives true, and the next block's true then false gives false. A failed item
    // neither stops the list nor decides the result, hence four log entries in all.
    ListedPrimary item(object, {new NotingItem(object, 1, false, log), new NotingItem(object, 2, true, log)});
    EXPECT_TRUE(write(item));
  }
  {
    ListedPrimary item(object, {new NotingItem(object, 3, true, log), new NotingItem(object, 4, false, log)});
    EXPECT_FALSE(write(item));
  }
  ASSERT_EQ(log.size(), 4u);
  log.clear();
  dlg::ExpProgressDlg progress(1, L"a", L"b");
  progress.OnCancel();
  ASSERT_TRUE(dlg::ExpProgressDlg::IsCancelled());
  // This item would return false if it were written, so a true result and an empty log both show
  // that it was skipped.
  ListedPrimary item(object, {new NotingItem(object, 5, false, log)});
  EXPECT_TRUE(write(item));
  EXPECT_TRUE(log.empty());
}

}  // namespace
