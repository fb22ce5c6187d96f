// The viewport lists of a layout: settling them from the block, building
// them from an old file's paper space, the activity order a newer file
// gives, the active viewport, viewport numbers and the list iterator; and
// the paper-space viewport's own defaults, number and on state.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/DbViewportTable.h>

#include "Entities/DbViewportImpl.h"
#include "QvLogCapture.h"
#include "SymbolTables/DbLayoutImpl.h"
#include "support/LayoutDrawing.h"
#include "support/RecordingDwgFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::RecordingDwgFiler;
using Ids = std::vector<QVDbObjectId>;

// The tests set m_viewports and m_activity directly through the impl object, which lets them start
// from list states that the public calls would not leave behind.
QVDbLayoutImpl* implOf(const QVDbLayout* layout) { return QVDbLayoutImpl::getImpl(layout); }

// Copying into a vector lets one EXPECT_EQ check length, order and ids together.
Ids idsOf(const QVDbObjectIdArray& ids) { return Ids(ids.begin(), ids.end()); }

QVDbObjectIdArray arrayOf(const Ids& ids) {
  QVDbObjectIdArray out;
  for (const QVDbObjectId& id : ids)
    out.push_back(id);
  return out;
}

// Each test gets a drawing of its own. Layouts, blocks and viewports are made through it, so ids
// from one test mean nothing in another.
class LayoutViewports : public ::testing::Test {
 protected:
  QVDbLayout* sheet(const QVDbObjectId& block) { return drawing.addLayout(L"Sheet", block); }
  // Number and status default to -1. Only the tests of an old file's paper space pass real values,
  // because only there do the two decide the order of the lists.
  QVDbObjectId viewport(const QVDbObjectId& block, short number = -1, short status = -1) {
    return drawing.addViewport(block, number, status)->objectId();
  }
  qvtest::LayoutDrawing drawing;
};

// --- settling

struct SettleCase {
  const char* what;
  // The block's viewports are a, b, c, in this order.
  std::function<void(QVDbLayoutImpl&, const Ids& abc)> lists;
  // The expected lists are functions of the ids, not values: this table is built before any test
  // runs, while the ids exist only once the test body has made its viewports.
  Ids (*viewports)(const Ids& abc);
  Ids (*activity)(const Ids& abc);
};

class Settling : public LayoutViewports, public ::testing::WithParamInterface<SettleCase> {};

// The lists are set after the layout exists and right before validateLists, so the result depends
// only on the given lists and on the block's viewports a, b, c.
TEST_P(Settling, TheListsFollowTheBlocksViewports) {
  const SettleCase& c = GetParam();
  const QVDbObjectId block = drawing.addBlock();
  // An entity that is no viewport comes first in the block, so settling has to pick the viewports
  // out and cannot simply copy the entity list.
  drawing.addEntity(block);
  const Ids abc = {viewport(block), viewport(block), viewport(block)};
  QVDbLayout* layout = sheet(block);
  c.lists(*implOf(layout), abc);
  implOf(layout)->validateLists();
  EXPECT_EQ(idsOf(implOf(layout)->m_viewports), c.viewports(abc));
  EXPECT_EQ(idsOf(implOf(layout)->m_activity), c.activity(abc));
}

const SettleCase kSettleCases[] = {
    {"lists of the block's viewports keep their order",
     [](QVDbLayoutImpl& l, const Ids& v) {
       // Both lists hold exactly a, b and c, so neither is rebuilt and the two orders stay
       // independent: c, a, b for the viewports and b, c, a for the activity.
       l.m_viewports = arrayOf({v[2], v[0], v[1]});
       l.m_activity = arrayOf({v[1], v[2], v[0]});
     },
     [](const Ids& v) { return Ids{v[2], v[0], v[1]}; }, [](const Ids& v) { return Ids{v[1], v[2], v[0]}; }},
    {"empty lists take the block's viewports",
     [](QVDbLayoutImpl&, const Ids&) {}, [](const Ids& v) { return v; }, [](const Ids& v) { return v; }},
    // DXF names the active viewport only, a null one without group 331.
    {"a null active viewport",
     [](QVDbLayoutImpl& l, const Ids&) { l.m_activity = arrayOf({QVDbObjectId()}); }, [](const Ids& v) { return v; },
     [](const Ids& v) { return v; }},
    {"the active viewport stays in front",
     [](QVDbLayoutImpl& l, const Ids& v) { l.m_activity = arrayOf({v[2]}); }, [](const Ids& v) { return v; },
     [](const Ids& v) { return Ids{v[2], v[0], v[1]}; }},
    // Lists of equal length but of other viewports are taken from the block
    // again.
    {"lists of other viewports at equal length",
     [](QVDbLayoutImpl& l, const Ids& v) {
       // Three entries against three viewports would pass a check of the count alone, so the
       // contents must be compared. The viewports become a, b, c again. The activity keeps its
       // known entries in order, drops the null one and gets the one it lacked at the end: b, a,
       // null turns into b, a, c.
       l.m_viewports = arrayOf({v[0], v[1], QVDbObjectId()});
       l.m_activity = arrayOf({v[1], v[0], QVDbObjectId()});
     },
     [](const Ids& v) { return v; }, [](const Ids& v) { return Ids{v[1], v[0], v[2]}; }},
    {"an activity list of other viewports",
     [](QVDbLayoutImpl& l, const Ids& v) {
       // Here only the activity list is wrong: a stands twice and c is missing. The repeat is
       // dropped and c is added at the end, so a, a, b settles to a, b, c while the viewport list
       // stays as it was.
       l.m_viewports = arrayOf(v);
       l.m_activity = arrayOf({v[0], v[0], v[1]});
     },
     [](const Ids& v) { return v; }, [](const Ids& v) { return v; }},
};

INSTANTIATE_TEST_SUITE_P(Cases, Settling, ::testing::ValuesIn(kSettleCases),
                         [](const ::testing::TestParamInfo<SettleCase>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // index is used and not the descriptive text. A case inserted in the
                           // middle therefore renames those after it.
                           return "Case" + std::to_string(info.index);
                         });

// For the model layout the block's viewports are not taken over. Zero viewports against one
// activity entry is a difference in length, so both lists end up empty although model space does
// hold viewport a.
TEST_F(LayoutViewports, TheModelLayoutsListsAreEmptiedWhenTheyDiffer) {
  const QVDbObjectId a = viewport(drawing.modelSpace);
  QVDbLayout* model = drawing.addLayout(L"Model", drawing.modelSpace);
  implOf(model)->m_activity = arrayOf({a});
  implOf(model)->validateLists();
  EXPECT_TRUE(implOf(model)->m_viewports.isEmpty());
  EXPECT_TRUE(implOf(model)->m_activity.isEmpty());
  // Lists of one length stay.
  implOf(model)->m_viewports = arrayOf({a});
  implOf(model)->m_activity = arrayOf({a});
  implOf(model)->validateLists();
  EXPECT_EQ(idsOf(implOf(model)->m_viewports), Ids{a});
}

// Until blocks are records of their own class, no block opens: the lists a
// file gave stay, and so do the lists of a block that holds an entity whose
// type has no class, whose viewports are therefore not known.
TEST_F(LayoutViewports, ListsOfABlockWhoseViewportsAreNotKnownStay) {
  const QVDbObjectId a = viewport(drawing.paperSpace);
  // The entity without a class stands between the two viewports, so the block has an entity list
  // but it cannot be told which of its entries are viewports.
  drawing.addClasslessEntity(drawing.paperSpace);
  const QVDbObjectId b = viewport(drawing.paperSpace);
  QVDbLayout* layout = sheet(drawing.paperSpace);
  // One viewport against two activity entries would normally call for settling. With the block's
  // viewports unknown, the active one is answered straight from the front of the activity list.
  implOf(layout)->m_viewports = arrayOf({b});
  implOf(layout)->m_activity = arrayOf({b, a});
  EXPECT_EQ(layout->activeViewportId(), b);
  EXPECT_EQ(idsOf(implOf(layout)->m_activity), (Ids{b, a}));

  const QVDbObjectId unknown = drawing.addBlock();
  // Dropping the block's entry makes its contents unknown, which is not the same as a block known
  // to be empty: an empty one would give a reason to clear the lists.
  drawing.blocks.entities.erase(unknown);
  QVDbLayout* other = drawing.addLayout(L"Other", unknown);
  implOf(other)->m_activity = arrayOf({a});
  EXPECT_EQ(other->activeViewportId(), a);
  // The active viewport a lies in another block and is answered all the same, and asking for it
  // does not fill the viewport list.
  EXPECT_TRUE(implOf(other)->m_viewports.isEmpty());
}

// Block records answer with their own entity lists and the layout they are
// bound to, without a test naming anything.
TEST(LayoutRecordBlocks, ASheetSettlesFromTheViewportsItsRecordLists) {
  qvtest::LayoutDrawing drawing(qvtest::LayoutDrawing::kRecordBlocks);
  const QVDbObjectId block = drawing.addBlock();
  drawing.addEntity(block);
  const QVDbObjectId a = drawing.addViewport(block)->objectId();
  const QVDbObjectId b = drawing.addViewport(block)->objectId();
  QVDbLayout* layout = drawing.addLayout(L"Sheet", block);
  // Adding the layout also binds the record to it. A viewport finds its layout by way of its
  // block, so both lookups have to give the same id.
  EXPECT_EQ(block.openObject<QVDbBlockTableRecord>()->getLayoutId(), layout->objectId());
  EXPECT_EQ(QVDbViewportImpl::getImpl(b.openObject<QVDbViewport>())->layoutId(), layout->objectId());
  // The plain entity in the block is left out, and the order is that of appending. The first
  // viewport, a, is both the active and the overall one at the start.
  EXPECT_EQ(idsOf(layout->getViewportArray()), (Ids{a, b}));
  EXPECT_EQ(layout->activeViewportId(), a);
  EXPECT_EQ(layout->overallVportId(), a);

  // A viewport appended later joins the lists; the active one stays.
  layout->setActiveViewportId(b);
  const QVDbObjectId c = drawing.addViewport(block)->objectId();
  EXPECT_EQ(idsOf(layout->getViewportArray()), (Ids{a, b, c}));
  EXPECT_EQ(layout->activeViewportId(), b);

  // A record that names another layout is that layout's block.
  QVDbLayout* other = drawing.addLayout(L"Other", drawing.addBlock());
  // Only the block record is changed here, never c itself. That c answers with the other layout
  // shows that the link is looked up through the block each time and not stored in the viewport.
  block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite)->setLayoutId(other->objectId());
  EXPECT_EQ(QVDbViewportImpl::getImpl(c.openObject<QVDbViewport>())->layoutId(), other->objectId());
}

// Covers ids that are not block records while records are in use: a plain object, the drawing's
// paper space, a block without a layout, and null.
TEST(LayoutRecordBlocks, ABlockThatIsNoRecordGetsTheBuiltInAnswers) {
  qvtest::LayoutDrawing drawing(qvtest::LayoutDrawing::kRecordBlocks);
  QVDbLayout* layout = drawing.addLayout(L"Sheet", drawing.paperSpace);
  const QVDbObjectId stranger = drawing.addBlock();
  QVDbObjectId object;
  ASSERT_EQ(drawing.db.addAcDbObject(object, new qvtest::TestObject), QVDB::eOk);
  // The layout is bound to an object that is no block at all. Its entities cannot be listed, so
  // entityIds returns false, yet the layout that names it is still found.
  QVDbLayout* loose = drawing.addLayout(L"Loose", object);
  const QVDbLayoutBlocks& answers = QVDbLayoutBlocks::current();
  QVDbObjectIdArray ids;
  EXPECT_FALSE(answers.entityIds(object, ids));
  EXPECT_EQ(answers.layoutId(object), loose->objectId());
  EXPECT_TRUE(answers.entityIds(drawing.paperSpace, ids));
  EXPECT_EQ(answers.layoutId(drawing.paperSpace), layout->objectId());
  EXPECT_EQ(answers.layoutId(stranger), QVDbObjectId());
  // A null block cannot be bound to a layout, and the call reports this by throwing rather than by
  // doing nothing.
  EXPECT_THROW(answers.setLayoutId(QVDbObjectId(), layout->objectId()), std::logic_error);
}

// With unknown blocks the two lists are answered separately. The active viewport comes from the
// activity list and is a; the overall one comes from the viewport list, which is empty, and so is
// null.
TEST_F(LayoutViewports, TheBuiltInBlocksKeepWhatAFileGave) {
  qvtest::LayoutDrawing fileLike(qvtest::LayoutDrawing::kUnknownBlocks);
  QVDbLayout* layout = fileLike.addLayout(L"Sheet", fileLike.paperSpace);
  const QVDbObjectId a = fileLike.addViewport(fileLike.paperSpace)->objectId();
  implOf(layout)->m_activity = arrayOf({a});
  EXPECT_EQ(layout->activeViewportId(), a);
  EXPECT_TRUE(layout->getViewportArray().isEmpty());
  EXPECT_EQ(layout->overallVportId(), QVDbObjectId());
}

// --- an old file's paper space

TEST_F(LayoutViewports, AnOldPaperSpaceIsOrderedByNumberAndStatus) {
  const QVDbObjectId zero = viewport(drawing.paperSpace, 0, -1);
  const QVDbObjectId three = viewport(drawing.paperSpace, 3, 0);
  const QVDbObjectId one = viewport(drawing.paperSpace, 1, 2);
  const QVDbObjectId two = viewport(drawing.paperSpace, 2, 1);
  const QVDbObjectId erased = viewport(drawing.paperSpace, 4, 3);
  // The erased viewport carries number 4 and status 3, both usable for sorting, so it is missing
  // from the results only because it is erased.
  erased.openObject<QVDbObject>(QVDB::kForWrite)->erase(true);
  drawing.addEntity(drawing.paperSpace);
  QVDbLayout* layout = sheet(drawing.paperSpace);
  implOf(layout)->buildListsFromVXTAB(&drawing.db);
  // Positive numbers go up, 1, 2, 3, and number 0 comes last. The activity goes by status: three
  // has 0, two has 1, one has 2, and the viewport with -1 goes to the end.
  EXPECT_EQ(idsOf(implOf(layout)->m_viewports), (Ids{one, two, three, zero}));
  EXPECT_EQ(idsOf(implOf(layout)->m_activity), (Ids{three, two, one, zero}));
  // The last active viewport the file named comes first.
  implOf(layout)->m_activity = arrayOf({two});
  implOf(layout)->buildListsFromVXTAB(&drawing.db);
  EXPECT_EQ(idsOf(implOf(layout)->m_activity), (Ids{two, three, one, zero}));
}

// With no live viewport to sort, the viewport list is emptied but the activity list is left alone,
// even though its only entry is erased.
TEST_F(LayoutViewports, APaperSpaceWithoutLiveViewportsKeepsItsActivity) {
  const QVDbObjectId gone = viewport(drawing.paperSpace, 1, 0);
  gone.openObject<QVDbObject>(QVDB::kForWrite)->erase(true);
  QVDbLayout* layout = sheet(drawing.paperSpace);
  implOf(layout)->m_viewports = arrayOf({gone});
  implOf(layout)->m_activity = arrayOf({gone});
  implOf(layout)->buildListsFromVXTAB(&drawing.db);
  EXPECT_TRUE(implOf(layout)->m_viewports.isEmpty());
  EXPECT_EQ(idsOf(implOf(layout)->m_activity), Ids{gone});
}

// --- the activity order of a newer file

struct ActivityCase {
  const char* what;
  // Indexes into the viewports a, b, c; -1 for null.
  std::vector<int> listed;
  // The last active viewport as the record names it, apart from the list that follows it; -1
  // stands for null here as well.
  int last;
  std::vector<int> activity;
  // True where the read must log that the last active viewport is not in the list; otherwise the
  // log must not hold that line.
  bool warned;
};

class FileActivity : public LayoutViewports, public ::testing::WithParamInterface<ActivityCase> {};

// A record is written with empty lists, edited item by item into what a file would hold, and read
// into a second layout. The surrounding fields are thus those the writer itself produces, and only
// the viewport part comes from the case.
TEST_P(FileActivity, TheLastActiveViewportComesFirst) {
  const ActivityCase& c = GetParam();
  const Ids abc = {viewport(drawing.paperSpace), viewport(drawing.paperSpace), viewport(drawing.paperSpace)};
  const auto id = [&](int i) { return i < 0 ? QVDbObjectId() : abc[static_cast<size_t>(i)]; };
  QVDbLayout* layout = sheet(drawing.paperSpace);
  RecordingDwgFiler writer;
  QVDbFilerController controller;
  controller.SetDatabase(&drawing.db);
  // Writer and reader share this controller, so both work with the same version and the same
  // sequence of fields.
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(27));
  writer.setController(&controller);
  implOf(layout)->m_viewports.clear();
  implOf(layout)->m_activity.clear();
  // Without the block's entry the writer cannot fill the cleared lists from the block. The record
  // then ends in a viewport count of zero, which the edit below relies on.
  drawing.blocks.entities.erase(drawing.paperSpace);
  ASSERT_EQ(implOf(layout)->dwgOutFields(&writer), QVDB::eOk);
  // The record as a file gives it: the last active viewport, then the list.
  std::vector<DwgItem> items = writer.items();
  // Removes the trailing count, so that the case's own count and ids can be put in its place.
  items.pop_back();
  size_t softs = 0;
  for (DwgItem& item : items) {
    // Soft pointers are counted because they have no label. If the layout record gains or loses a
    // soft pointer ahead of this one, the position tested below must change with it.
    if (item.kind != DwgItem::SoftPointerId)
      continue;
    // The owner, the plot settings' shade plot, the block, then the last
    // active viewport.
    if (++softs == 4)
      item = DwgItem::ofId(DwgItem::SoftPointerId, id(c.last));
  }
  // The count is the number of entries listed, null ones included, and must match the ids that
  // follow, or the reader would stop short or run past the end.
  items.push_back(DwgItem::ofInt(DwgItem::Int32, static_cast<int>(c.listed.size())));
  for (int i : c.listed)
    items.push_back(DwgItem::ofId(DwgItem::SoftPointerId, id(i)));
  // The reading layout sits on a fresh block without viewports, so what it holds afterwards can
  // only come from the record.
  QVDbLayout* back = drawing.addLayout(L"Back", drawing.addBlock());
  RecordingDwgFiler reader(items);
  reader.setController(&controller);
  // Cleared right before the read, so that the lines counted below come from this read and not
  // from the writing or an earlier case.
  qvtest::clearLoggedLines();
  ASSERT_EQ(implOf(back)->dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  Ids expected;
  for (int i : c.activity)
    expected.push_back(id(i));
  // The member is read directly. Asking through activeViewportId could settle the lists against
  // the empty block first and hide what the read produced.
  EXPECT_EQ(idsOf(implOf(back)->m_activity), expected);
  const std::vector<std::string> lines = qvtest::loggedLines("base");
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.find("active viewport Id is not contained in viewport list") != std::string::npos;
                          }),
            c.warned ? 1 : 0);
}

// With 0, 1, 2 listed and 2 active last, the result is 2, 0, 1: the active one moves to the front
// and the others keep their order. If it is not listed it is ignored with a warning, but an empty
// list takes it as its only entry without one. Null entries are dropped, so -1, 1, -1 leaves just
// 1.
const ActivityCase kActivityCases[] = {
    {"in the list", {0, 1, 2}, 2, {2, 0, 1}, false},
    {"first already", {0, 1, 2}, 0, {0, 1, 2}, false},
    {"not in the list", {0, 1}, 2, {0, 1}, true},
    {"none", {0, 1}, -1, {0, 1}, false},
    {"an empty list", {}, 1, {1}, false},
    {"an empty list and none", {}, -1, {}, false},
    {"null entries are dropped", {-1, 1, -1}, 1, {1}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, FileActivity, ::testing::ValuesIn(kActivityCases),
                         [](const ::testing::TestParamInfo<ActivityCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// --- the active viewport

TEST_F(LayoutViewports, OnlyALayoutsOwnViewportBecomesActive) {
  const QVDbObjectId a = viewport(drawing.paperSpace);
  const QVDbObjectId b = viewport(drawing.paperSpace);
  QVDbLayout* layout = sheet(drawing.paperSpace);
  EXPECT_EQ(layout->activeViewportId(), a);
  layout->setActiveViewportId(b);
  EXPECT_EQ(layout->activeViewportId(), b);
  // A viewport of another block and a null id are both ignored without an error, so b stays active
  // and the activity order is untouched.
  layout->setActiveViewportId(viewport(drawing.addBlock()));
  layout->setActiveViewportId(QVDbObjectId());
  EXPECT_EQ(layout->activeViewportId(), b);
  EXPECT_EQ(idsOf(implOf(layout)->m_activity), (Ids{b, a}));
  // An erased viewport is passed over.
  b.openObject<QVDbObject>(QVDB::kForWrite)->erase(true);
  EXPECT_EQ(layout->activeViewportId(), a);
  EXPECT_EQ(idsOf(layout->getViewportArray()), Ids{a});
  // Erasing b moves the active viewport on to a, the next live entry of the activity list. The
  // overall viewport was a throughout, since it does not follow the activity.
  EXPECT_EQ(layout->overallVportId(), a);
}

TEST_F(LayoutViewports, TheModelLayoutAnswersTheViewportTable) {
  // Model space gets a viewport entity of its own, to show that it is not taken: the answer is the
  // active viewport of the viewport table.
  viewport(drawing.modelSpace);
  QVDbLayout* model = drawing.addLayout(L"Model", drawing.modelSpace);
  EXPECT_EQ(model->activeViewportId(), drawing.activeViewport);
}

// --- viewport numbers

TEST_F(LayoutViewports, NumbersCountTheListWithOrWithoutErasedEntries) {
  const QVDbObjectId a = viewport(drawing.paperSpace);
  QVDbViewport* b = drawing.addViewport(drawing.paperSpace);
  QVDbViewport* c = drawing.addViewport(drawing.paperSpace);
  QVDbLayout* layout = sheet(drawing.paperSpace);
  // Settles the lists while a is still live. Without this call a would never be listed, and b
  // would be number 1 in both ways of counting.
  layout->getViewportArray();
  a.openObject<QVDbObject>(QVDB::kForWrite)->erase(true);
  // The list is a, b, c with a erased. Passing true leaves erased entries out, so b is 1; passing
  // false counts a as well, so b is 2 and c is 3.
  EXPECT_EQ(QVDbLayoutImpl::vpNumber(b, true), 1);
  EXPECT_EQ(QVDbLayoutImpl::vpNumber(b, false), 2);
  EXPECT_EQ(QVDbLayoutImpl::vpNumber(c, false), 3);
  c->erase(true);
  // An erased viewport has no number of its own in either mode, although it still takes a place
  // when others are counted with false.
  EXPECT_EQ(QVDbLayoutImpl::vpNumber(c, false), -1);
  EXPECT_EQ(QVDbLayoutImpl::vpNumber(c, true), -1);
  // Not listed, or without a layout.
  QVDbViewport* elsewhere = drawing.addViewport(drawing.addBlock());
  EXPECT_EQ(QVDbLayoutImpl::vpNumber(elsewhere, true), -1);
  QVDbViewport* stranger = drawing.addViewport(drawing.paperSpace);
  implOf(layout)->m_viewports = arrayOf({b->objectId()});
  implOf(layout)->m_activity = arrayOf({b->objectId()});
  // The stranger lies in the paper space block but not in the list. Dropping the block's entry
  // keeps the lists from being settled, which would add it and give it a number.
  drawing.blocks.entities.erase(drawing.paperSpace);
  EXPECT_EQ(QVDbLayoutImpl::vpNumber(stranger, true), -1);
  QVDbViewport loose;
  EXPECT_EQ(QVDbLayoutImpl::vpNumber(&loose, true), -1);
}

// --- the iterator

TEST_F(LayoutViewports, AnIteratorOverAnEmptyListIsDoneAtOnce) {
  QVDbLayout* layout = sheet(drawing.paperSpace);
  std::unique_ptr<QVDbObjectIterator> it(implOf(layout)->newViewportsIterator(true));
  EXPECT_TRUE(it->done());
  try {
    // A try block is used because EXPECT_THROW checks only the type, and the message has to match
    // as well.
    it->objectId();
    ADD_FAILURE() << "no throw";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Out of range");
  }
  EXPECT_THROW(it->entity(), std::out_of_range);
  it->start(false, true);
  EXPECT_TRUE(it->done());
}

TEST_F(LayoutViewports, TheIteratorWalksBothWaysPastErasedEntries) {
  const Ids v = {viewport(drawing.paperSpace), viewport(drawing.paperSpace), viewport(drawing.paperSpace),
                 viewport(drawing.paperSpace)};
  QVDbLayout* layout = sheet(drawing.paperSpace);
  // The lists must be filled before the erasing below; otherwise the erased first and last entries
  // would not be in them to walk past.
  layout->getViewportArray();
  v[0].openObject<QVDbObject>(QVDB::kForWrite)->erase(true);
  v[3].openObject<QVDbObject>(QVDB::kForWrite)->erase(true);
  // The walk begins wherever the iterator stands and does not go back to an end, so the calls to
  // start and seek between the walks decide what is seen.
  const auto walk = [](QVDbObjectIterator& it, bool forward, bool skip) {
    Ids seen;
    for (; !it.done(); it.step(forward, skip))
      seen.push_back(it.objectId());
    return seen;
  };
  std::unique_ptr<QVDbObjectIterator> all(implOf(layout)->newViewportsIterator(false));
  EXPECT_EQ(walk(*all, true, false), v);
  std::unique_ptr<QVDbObjectIterator> live(implOf(layout)->newViewportsIterator(true));
  EXPECT_EQ(walk(*live, true, true), (Ids{v[1], v[2]}));
  // From the end with erased entries skipped, v[3] is passed over and v[2] is the first stop.
  // Without skipping, as further down, v[3] itself is.
  live->start(false, true);
  EXPECT_EQ(live->objectId(), v[2]);
  EXPECT_EQ(walk(*live, false, true), (Ids{v[2], v[1]}));
  live->start(false, false);
  EXPECT_EQ(live->objectId(), v[3]);
  EXPECT_TRUE(live->seek(v[1]));
  EXPECT_EQ(live->objectId(), v[1]);
  // A seek to an id that is not in the list returns false and leaves the position where it was, on
  // v[1].
  EXPECT_FALSE(live->seek(drawing.addBlock()));
  EXPECT_EQ(live->objectId(), v[1]);
  EXPECT_TRUE(live->seek(v[2].openObject<QVDbEntity>()));
  EXPECT_EQ(live->entity(), v[2].openObject<QVDbEntity>());
  EXPECT_EQ(live->entity(QVDB::kForRead, false), v[2].openObject<QVDbEntity>());
  // Erased entities open only when asked to.
  live->seek(v[0]);
  EXPECT_EQ(live->entity(QVDB::kForRead, true), v[0].openObject<QVDbEntity>(QVDB::kForRead, true));
  std::unique_ptr<QVDbObjectIterator> activity(implOf(layout)->newViewportsActivityIterator());
  EXPECT_EQ(walk(*activity, true, true), (Ids{v[1], v[2]}));
}

// In b, a, b the last id is b, and the iterator stands on its first entry, index 0. One step
// forward therefore gives a; from index 2 it would have run off the end.
TEST_F(LayoutViewports, AnIteratorFromTheEndStartsAtTheFirstEntryOfTheLastId) {
  const QVDbObjectId a = viewport(drawing.paperSpace);
  const QVDbObjectId b = viewport(drawing.paperSpace);
  QVDbLayout* layout = sheet(drawing.paperSpace);
  const QVDbObjectIdArray list = arrayOf({b, a, b});
  std::unique_ptr<LayoutVpIter> it(LayoutVpIter::newIterator(implOf(layout), &list, false, false));
  EXPECT_EQ(it->objectId(), b);
  it->step(true, false);
  EXPECT_EQ(it->objectId(), a);
  a.openObject<QVDbObject>(QVDB::kForWrite)->erase(true);
  // Here the last entry, a, is erased, so the start moves back by position from index 2 to index
  // 1. That leaves two stops on b, at 1 and 0, before the iterator is done.
  const QVDbObjectIdArray ending = arrayOf({b, b, a});
  std::unique_ptr<LayoutVpIter> back(LayoutVpIter::newIterator(implOf(layout), &ending, false, true));
  EXPECT_EQ(back->objectId(), b);
  back->step(false, true);
  EXPECT_EQ(back->objectId(), b);
  back->step(false, true);
  EXPECT_TRUE(back->done());
}

// --- the paper-space viewport

TEST_F(LayoutViewports, ANewViewportShowsNothingYet) {
  // Inside this test the local name hides the fixture's viewport function. The object belongs to
  // no database and no block, hence the null layout and the off state below.
  QVDbViewport viewport;
  const QVDbViewportImpl* impl = QVDbViewportImpl::getImpl(&viewport);
  EXPECT_EQ(impl->m_statusFlags, 0x88060);
  EXPECT_EQ(impl->m_height, -1.0);
  EXPECT_EQ(impl->m_lensLength, 50.0);
  EXPECT_EQ(impl->m_gridMajor, 5);
  EXPECT_TRUE(impl->m_useDefaultLights);
  EXPECT_EQ(impl->m_defaultLightingType, 1);
  EXPECT_EQ(impl->m_statusField, -1);
  EXPECT_EQ(impl->m_viewportId, -1);
  // The stored status field is -1, yet the static function answers 1 for the same viewport, so the
  // two cannot be used in place of each other.
  EXPECT_EQ(QVDbViewportImpl::statusField(&viewport), 1);
  EXPECT_TRUE(impl->layoutId().isNull());
  EXPECT_FALSE(viewport.isOn());
}

TEST_F(LayoutViewports, AViewportThatIsOffHasANumberOnlyWhenErasedOnesCount) {
  viewport(drawing.paperSpace);
  viewport(drawing.paperSpace);
  QVDbViewport* third = drawing.addViewport(drawing.paperSpace);
  QVDbLayout* layout = sheet(drawing.paperSpace);
  EXPECT_EQ(QVDbViewportImpl::getImpl(third)->layoutId(), layout->objectId());
  EXPECT_TRUE(third->isOn());
  EXPECT_EQ(third->setOff(), QVDB::eOk);
  // Being off takes away the number only when erased entries are not counted; with true the
  // viewport still has its list position, 3. Switching it on again brings the number back, so its
  // place in the list was never lost.
  EXPECT_EQ(QVDbViewportImpl::number(third, false), -1);
  EXPECT_EQ(QVDbViewportImpl::number(third, true), 3);
  EXPECT_FALSE(third->isOn());
  EXPECT_EQ(third->setOn(), QVDB::eOk);
  EXPECT_EQ(QVDbViewportImpl::number(third, false), 3);
  EXPECT_TRUE(third->isOn());
  // The overall viewport keeps its number when off.
  QVDbViewport* overall = layout->overallVportId().openObject<QVDbViewport>(QVDB::kForWrite);
  overall->setOff();
  EXPECT_EQ(QVDbViewportImpl::number(overall, false), 1);
  third->erase(true);
  EXPECT_EQ(QVDbViewportImpl::number(third, false), -1);
}

// Fixes the registered names that files and lookups depend on. The XML name has another prefix
// than the class name, so one cannot be derived from the other by copying.
TEST_F(LayoutViewports, TheViewportClassIsOfType34) {
  QVRxClass* cls = QVDbViewport::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbViewport");
  EXPECT_EQ(cls->dxfName(), L"VIEWPORT");
  EXPECT_EQ(cls->xmlName(), L"QvDbViewport");
  EXPECT_EQ(cls->myParent(), QVDbEntity::desc());
  QVDbViewport viewport;
  EXPECT_EQ(viewport.queryX(cls), &viewport);
  EXPECT_EQ(viewport.isA(), cls);
}

}  // namespace
