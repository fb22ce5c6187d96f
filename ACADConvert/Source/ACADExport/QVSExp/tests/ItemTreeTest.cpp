// The write contract of every item, the walk over a composite's children,
// the colour value and the coordinate switch.
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpWritableItem.h"

#include <string>

namespace {

using exportcore::ExportCoreTest;

// Every write step appends one letter to the caller's string and returns the answer preset for it,
// so a test can read off which steps WriteItem called, in what order, and where it stopped. The
// string is held by reference and must outlive the item.
class StepItem final : public ExpWritableItem {
 public:
  StepItem(bool begin, bool write, bool end, std::string& calls)
      : ExpWritableItem(nullptr, nullptr, nullptr, nullptr), begin_(begin), write_(write), end_(end), calls_(calls) {}
  bool IsValid() const override { return true; }
  bool BeginWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return step('B', begin_); }
  bool Write(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return step('W', write_); }
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return step('E', end_); }

 private:
  bool step(char name, bool answer) {
    calls_ += name;
    return answer;
  }
  bool begin_, write_, end_;
  std::string& calls_;
};

// A false step ends the sequence and becomes the result. With begin true and write false the
// record is "BW": EndWrite is not called to close a failed Write. A false EndWrite still leaves
// "BWE", but the result is false.
TEST(ItemTree, WriteItemBeginsWritesAndEndsAndStopsAtAFalseStep) {
  struct Case {
    bool begin, write, end;
    const char* calls;
    bool result;
  };
  const Case cases[] = {
      {true, true, true, "BWE", true},
      {false, true, true, "B", false},
      {true, false, true, "BW", false},
      {true, true, false, "BWE", false},
  };
  for (const Case& c : cases) {
    std::string calls;
    StepItem item(c.begin, c.write, c.end, calls);
    OdDbDatabasePtr db;
    OdDbBlockTableRecordPtr block;
    EXPECT_EQ(item.WriteItem(db, block), c.result) << c.calls;
    EXPECT_EQ(calls, c.calls);
  }
}

// The constructor argument picks the state: true means by block, false means undefined, and a
// number is a colour that leaves both flags clear. The two flags are thus never set together here.
TEST(ItemTree, ColoursAreUndefinedByBlockOrRgb) {
  const ExpColor byBlock(true), undefined(false), red(0xFF);
  EXPECT_TRUE(byBlock.m_bByBlock);
  EXPECT_FALSE(byBlock.m_bUndef);
  EXPECT_TRUE(undefined.m_bUndef);
  EXPECT_FALSE(undefined.m_bByBlock);
  EXPECT_EQ(red.m_crColor, 0xFFu);
  EXPECT_FALSE(red.m_bUndef);
  EXPECT_FALSE(red.m_bByBlock);
}

TEST(ItemTree, DecompositionAsksTheCoordinateKindOfTheParent) {
  EXPECT_EQ(ExpObjectTool::ParamTypeOf(ExpObjectTool::view_coord), tvapi::tvViewAllParam);
  EXPECT_EQ(ExpObjectTool::ParamTypeOf(ExpObjectTool::sheet_coord), tvapi::tvSheetAllParam);
  EXPECT_EQ(ExpObjectTool::ParamTypeOf(ExpObjectTool::parent_coord), tvapi::tvAllParam);
}

// The write steps merely answer true, because the tests use this class for its validity and for
// the child walk inherited from ExpComplexItem.
class ChildrenItem final : public ExpComplexItem {
 public:
  explicit ChildrenItem(const tvapi::ITarvenAPIObjectPtr& obj) : ExpComplexItem(obj, nullptr, nullptr, nullptr, nullptr) {}
  bool BeginWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
};

class ItemTreeWalk : public ExportCoreTest {};

TEST_F(ItemTreeWalk, AViewGivesItsObjectsInOrderAndNullPastTheEnd) {
  tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentFragment);
  tvapi::IViewPtr view = viewsOf(doc)->GetActiveView();
  // Validity depends on the object, not on its children: a view without objects is valid, yet its
  // walk is null from the start.
  ChildrenItem empty{tvapi::ITarvenAPIObjectPtr(view)};
  EXPECT_TRUE(empty.IsValid());
  EXPECT_FALSE(empty.ResetIterator());
  EXPECT_FALSE(empty.MoveIterator());

  tvapi::ILineSegmentPtr first = line(view, 0, 0, 1, 0);
  tvapi::ILineSegmentPtr second = line(view, 0, 0, 0, 1);
  // A new item is built once both lines exist, since an item does not take up objects made after
  // its walk has begun.
  ChildrenItem walk{tvapi::ITarvenAPIObjectPtr(view)};
  EXPECT_EQ(walk.ResetIterator(), tvapi::IAPIObjectPtr(first));
  EXPECT_EQ(walk.MoveIterator(), tvapi::IAPIObjectPtr(second));
  EXPECT_FALSE(walk.MoveIterator());
  // Asking again past the end stays null; the walk does not wrap round to the first child.
  EXPECT_FALSE(walk.MoveIterator());
  // ResetIterator both rewinds and returns the first child, so a loop must handle its result
  // before calling MoveIterator, or it skips that child.
  EXPECT_EQ(walk.ResetIterator(), tvapi::IAPIObjectPtr(first));
  // Objects made later are not the item's children.
  line(view, 1, 1, 2, 2);
  EXPECT_EQ(walk.MoveIterator(), tvapi::IAPIObjectPtr(second));
  EXPECT_FALSE(walk.MoveIterator());
}

TEST_F(ItemTreeWalk, ADocumentGivesItsViews) {
  tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentDrawing);
  // A new drawing already has one view, so the added one is the second child.
  tvapi::IViewPtr second = viewsOf(doc)->Add();
  ChildrenItem walk{tvapi::ITarvenAPIObjectPtr(doc)};
  EXPECT_EQ(walk.ResetIterator(), tvapi::IAPIObjectPtr(viewsOf(doc)->GetItem(0)));
  EXPECT_EQ(walk.MoveIterator(), tvapi::IAPIObjectPtr(second));
  EXPECT_FALSE(walk.MoveIterator());
  // A null object makes the item invalid, and its walk must still answer null.
  ChildrenItem none{tvapi::ITarvenAPIObjectPtr()};
  EXPECT_FALSE(none.IsValid());
  EXPECT_FALSE(none.ResetIterator());
}

TEST_F(ItemTreeWalk, TheCoordinateGuardSwitchesToSheetAndBack) {
  tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentFragment);
  tvapi::ILineSegmentPtr segment = line(viewsOf(doc)->GetActiveView(), 0, 0, 1, 0);
  segment->SetParamType(tvapi::tvViewAllParam);
  {
    // The inner braces matter: the guard restores the earlier kind when it is destroyed at their
    // end. The segment starts with the view kind, so both the switch and the return are visible.
    TVAPIPtrCSWarper guard{tvapi::IAPIObjectPtr(segment)};
    EXPECT_EQ(segment->GetParamType(), tvapi::tvSheetAllParam);
  }
  EXPECT_EQ(segment->GetParamType(), tvapi::tvViewAllParam);
  // Nothing to guard: nothing happens.
  TVAPIPtrCSWarper none{tvapi::IAPIObjectPtr()};
}

}  // namespace
