// Viewport configurations: the DXF table that keeps every "*Active" tile,
// the active viewport and how it is changed, the record's DXF groups both
// ways per version with the corner rule, the defaults of a new drawing, and
// the round-trip data of the table (keyed by a record's rectangle) and of
// the record (its UCS section).
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbSun.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableIterator.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>

#include "SymbolTables/DbViewportTableImpl.h"
#include "support/LayoutDrawing.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;
using qvtest::thrownText;

QVDbViewportTableRecordImpl* implOf(const QVDbViewportTableRecord* record) {
  return QVDbViewportTableRecordImpl::getImpl(record);
}

// Sets the first two of the item's values only, which is what a 2D point needs; the Point2d kind
// tells the recording filer how the group is to be read.
DxfItem point2d(int code, double x, double y) {
  DxfItem item;
  item.code = code;
  item.kind = "Point2d";
  item.value[0] = x;
  item.value[1] = y;
  return item;
}


// Hands out the records of a DXF table as the loader does.
class RecordController : public QVDbFilerController {
 public:
  // The handle argument is ignored, since the next record is whatever comes next in the stream.
  // nextItem and ReadString consume the group 0 and its text even when they do not match, so after
  // a nullptr the filer stands behind that group. Both ENDTAB and JUNK end up here as nullptr, and
  // telling the two apart is left to the table's reader.
  QVDbObject* loadObject(unsigned long) override {
    if (m_filer == nullptr || m_filer->nextItem() != 0 || m_filer->ReadString() != L"VPORT")
      return nullptr;
    auto* record = new QVDbViewportTableRecord;
    QVDbObjectImpl::getImpl(record)->dxfIn(m_filer);
    return record;
  }
  // Not owned. It must point at the same filer that is passed to the table's dxfIn, because table
  // and records are read from one stream and each has to go on where the other stopped. While it
  // is null, loadObject hands out nothing.
  RecordingDxfFiler* m_filer = nullptr;
};

class Viewports : public ::testing::Test {
 protected:
  QVDbViewportTable* table() { return drawing.viewports(); }
  // The corners are written straight into the implementation object, and the record is complete
  // before it goes into the table. By default it covers the whole unit square. The returned
  // pointer is used by the tests after the add, so they count on the table keeping the record
  // alive.
  QVDbViewportTableRecord* add(const wchar_t* name, const QVGePoint2d& lowerLeft = QVGePoint2d(0, 0),
                               const QVGePoint2d& upperRight = QVGePoint2d(1, 1)) {
    auto* record = new QVDbViewportTableRecord;
    record->setName(name);
    implOf(record)->m_lowerLeft = lowerLeft;
    implOf(record)->m_upperRight = upperRight;
    table()->add(record);
    return record;
  }
  // There is one controller for the whole fixture, so each call changes the version for every
  // filer that already holds it. A test that writes and then reads in one version must not ask for
  // another version in between.
  QVDbFilerController& controllerOf(int version) {
    controller.SetDatabase(&drawing.db);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    return controller;
  }
  // One record as it stands in a table, starting with the group 0 that RecordController consumes.
  // The tile is 0.25 wide and 1 high: a lowerLeftX of 0.5 gives the corners (0.5, 0) and (0.75,
  // 1), which the corner rule accepts, so the x values come through the read unchanged.
  std::vector<DxfItem> recordGroups(const wchar_t* name, double lowerLeftX) {
    return {DxfItem::ofText(0, L"VPORT"),
            DxfItem::ofText(100, L"AcDbSymbolTableRecord"),
            DxfItem::ofText(100, L"AcDbViewportTableRecord"),
            DxfItem::ofText(2, name),
            DxfItem::ofInt(70, 0, "Int16"),
            point2d(10, lowerLeftX, 0.0),
            point2d(11, lowerLeftX + 0.25, 1.0)};
  }
  // What a record reads from DXF groups that follow its marker.
  void readRecord(QVDbViewportTableRecord& record, std::vector<DxfItem> groups, int version = 33) {
    // The reader expects to begin at the subclass marker, so the callers list just the field
    // groups and the marker is put in front here.
    groups.insert(groups.begin(), DxfItem::ofText(100, L"AcDbViewportTableRecord"));
    RecordingDxfFiler reader(groups);
    reader.setController(&controllerOf(version));
    // A failing ASSERT_EQ leaves this helper, not the test that called it; the expectations of the
    // caller still run then.
    ASSERT_EQ(implOf(&record)->dxfInFields(&reader), QVDB::eOk);
  }
  qvtest::LayoutDrawing drawing;
  RecordController controller;
};

// --- the table

TEST_F(Viewports, EveryActiveTileOfADxfTableStaysInFileOrder) {
  // The database owns the table.
  auto* table = new QVDbViewportTable;
  QVDbViewportTable& loaded = *table;
  QVDbObjectId id;
  drawing.db.addAcDbObject(id, table);
  std::vector<DxfItem> groups = {DxfItem::ofText(100, L"AcDbSymbolTable"), DxfItem::ofInt(70, 3, "Int16")};
  // Three records with the same name and different rectangles. A table that looked records up by
  // name while loading would keep one of them; the x values 0, 0.25 and 0.5 show which records
  // arrived and in what order.
  for (double x : {0.0, 0.25, 0.5}) {
    const std::vector<DxfItem> record = recordGroups(L"*Active", x);
    groups.insert(groups.end(), record.begin(), record.end());
  }
  groups.push_back(DxfItem::ofText(0, L"ENDTAB"));
  RecordingDxfFiler filer(groups);
  filer.setController(&controllerOf(33));
  // The table asks the controller for its records, so the controller has to read from this very
  // filer. This must be set before dxfIn is called.
  controller.m_filer = &filer;
  ASSERT_EQ(QVDbObjectImpl::getImpl(&loaded)->dxfIn(&filer), QVDB::eOk);
  QVDbViewportTableIterator* raw = nullptr;
  loaded.newIterator(raw);
  // newIterator hands over an iterator that the caller has to delete, which the unique_ptr does
  // even when an assertion leaves the test early.
  std::unique_ptr<QVDbViewportTableIterator> it(raw);
  std::vector<QVDbObjectId> ids;
  std::vector<double> xs;
  for (; !it->done(); it->step()) {
    QVDbViewportTableRecord* record = nullptr;
    ASSERT_EQ(it->getRecord(record), QVDB::eOk);
    ids.push_back(record->objectId());
    xs.push_back(record->lowerLeftCorner().x);
  }
  EXPECT_EQ(xs, (std::vector<double>{0.0, 0.25, 0.5}));
  // With several active records the first in table order is the active viewport. Making the third
  // one active is seen through the same getter, so the choice is a matter of order and not of a
  // stored id that could disagree with it.
  EXPECT_EQ(loaded.getActiveViewportId(), ids[0]);
  loaded.setActiveViewport(ids[2]);
  EXPECT_EQ(loaded.getActiveViewportId(), ids[2]);
}

// Group 70 gives 0 in both streams, yet the group 0 behind it is still looked at and causes the
// failure. The records are therefore found by their groups and not by the announced number.
TEST_F(Viewports, AGroupWhereARecordShouldStartIsABadSequence) {
  RecordingDxfFiler filer({DxfItem::ofText(100, L"AcDbSymbolTable"), DxfItem::ofInt(70, 0, "Int16"),
                           DxfItem::ofText(0, L"JUNK"), DxfItem::ofText(8, L"0")});
  filer.setController(&controllerOf(33));
  controller.m_filer = &filer;
  EXPECT_EQ(thrownText([&] { QVDbObjectImpl::getImpl(table())->dxfIn(&filer); }), "Bad sequence");
  // A record without a name is an internal inconsistency.
  RecordingDxfFiler unnamed({DxfItem::ofText(100, L"AcDbSymbolTable"), DxfItem::ofInt(70, 0, "Int16"),
                             DxfItem::ofText(0, L"VPORT"), DxfItem::ofText(100, L"AcDbSymbolTableRecord"),
                             DxfItem::ofText(100, L"AcDbViewportTableRecord"), DxfItem::ofInt(70, 0, "Int16"),
                             DxfItem::ofText(0, L"ENDTAB")});
  unnamed.setController(&controllerOf(33));
  controller.m_filer = &unnamed;
  // Searching backwards from position 0 can match at the start only, so this compares the
  // beginning of the message and leaves the rest of its text open.
  EXPECT_EQ(thrownText([&] { QVDbObjectImpl::getImpl(table())->dxfIn(&unnamed); }).rfind("A fatal error occured", 0),
            0u);
}

TEST_F(Viewports, SettingTheActiveViewport) {
  const QVDbObjectId first = drawing.activeViewport;
  const QVDbObjectId named = add(L"Saved")->objectId();
  // The spelling differs from "*Active" in case, and the record still counts as an active one
  // further down: names are compared without regard to case. It does not take over when it is
  // added, because the drawing's own active record stands before it.
  const QVDbObjectId second = add(L"*ACTIVE")->objectId();
  EXPECT_EQ(table()->getActiveViewportId(), first);
  // The active one already: nothing moves.
  table()->setActiveViewport(first);
  EXPECT_EQ(table()->getActiveViewportId(), first);
  table()->setActiveViewport(second);
  EXPECT_EQ(table()->getActiveViewportId(), second);
  // A record of another name comes first without becoming active.
  table()->setActiveViewport(named);
  // Saved now heads the table, followed by the record made active before it. The search for the
  // active viewport passes over records of other names and stops at the first active one, hence
  // the answer is still the second.
  EXPECT_EQ(table()->getActiveViewportId(), second);
  QVDbViewportTableIterator* raw = nullptr;
  table()->newIterator(raw);
  std::unique_ptr<QVDbViewportTableIterator> it(raw);
  QVDbObjectId head;
  it->getRecordId(head);
  EXPECT_EQ(head, named);
  // Neither a null id nor the id of a block belongs to a record of this table. The failure must
  // come before anything is moved, which the last expectation of the test confirms.
  EXPECT_EQ(thrownText([&] { table()->setActiveViewport(QVDbObjectId()); }), "eKeyNotFound");
  EXPECT_EQ(thrownText([&] { table()->setActiveViewport(drawing.addBlock()); }), "eKeyNotFound");
  EXPECT_EQ(table()->getActiveViewportId(), second);
}

// The active id of an empty table is null, so setting the null id asks for what is already active
// and returns without a lookup. In a table that has an active record the same call throws
// eKeyNotFound, as the test before shows.
TEST_F(Viewports, ATableWithoutActiveRecordTakesTheNullIdAsItsOwn) {
  QVDbViewportTable empty;
  EXPECT_TRUE(empty.getActiveViewportId().isNull());
  EXPECT_NO_THROW(empty.setActiveViewport(QVDbObjectId()));
}

// The key holds lower left x and y, then upper right x and y, each with three decimals and an
// underscore behind it. 0.3333 becomes 0.333, so two records whose corners differ by less than
// that can share a key. The last underscore is where a section name such as GRIDMAJOR is joined
// on.
TEST_F(Viewports, TheKeyOfARecordIsItsRectangle) {
  EXPECT_EQ(QVDbViewportTableImpl::formatViewportId(add(L"*Active", {0, 0.5}, {0.5, 1})),
            L"VTR_0.000_0.500_0.500_1.000_");
  EXPECT_EQ(QVDbViewportTableImpl::formatViewportId(add(L"*Active", {0.125, 0}, {1, 0.3333})),
            L"VTR_0.125_0.000_1.000_0.333_");
}

// --- the record's DXF groups

TEST_F(Viewports, DxfCornersOutsideTheRuleAreReset) {
  // The first case has no width, since both x values are 0.5. The second reaches up to y = 1.5,
  // outside the unit square. The third lies inside and has a positive size, so it is kept.
  struct Case {
    QVGePoint2d lowerLeft;
    QVGePoint2d upperRight;
    bool reset;
  } cases[] = {{{0.5, 0}, {0.5, 1}, true}, {{0, 0}, {1, 1.5}, true}, {{0.25, 0.25}, {0.75, 1}, false}};
  for (const Case& c : cases) {
    QVDbViewportTableRecord record;
    readRecord(record, {point2d(10, c.lowerLeft.x, c.lowerLeft.y), point2d(11, c.upperRight.x, c.upperRight.y)});
    // A bad pair is reset as a whole. In the first case the y values 0 and 1 would have been fine,
    // but both corners go to (0, 0) and (1, 1) together, so a record never ends up with one corner
    // read and the other replaced.
    EXPECT_EQ(record.lowerLeftCorner(), c.reset ? QVGePoint2d(0, 0) : c.lowerLeft);
    EXPECT_EQ(record.upperRightCorner(), c.reset ? QVGePoint2d(1, 1) : c.upperRight);
  }
}

TEST_F(Viewports, TheAspectRatioTakesTheHeightReadSoFar) {
  QVDbViewportTableRecord before;
  // The width is worked out at the moment group 41 is read. Here the height is still the 9 of a
  // new record, so the width becomes 2 * 9 = 18, and the 5 that follows changes the height alone.
  // With the groups the other way round it is 2 * 5 = 10.
  readRecord(before, {DxfItem::ofDouble(41, 2.0), DxfItem::ofDouble(40, 5.0)});
  EXPECT_EQ(before.height(), 5.0);
  EXPECT_EQ(before.width(), 18.0);
  QVDbViewportTableRecord after;
  readRecord(after, {DxfItem::ofDouble(40, 5.0), DxfItem::ofDouble(41, 2.0)});
  EXPECT_EQ(after.width(), 10.0);
}

TEST_F(Viewports, DxfGroupsReadIntoTheirFields) {
  QVDbViewportTableRecord record;
  // The icon value 5 is 4 + 1: bit 1 switches the icon on, bit 2 would put it at the origin and is
  // missing, and bit 4 sets m_iconFlag4. The value 2 in groups 73 and 65 is there to show that a
  // switch is not simply "not zero".
  readRecord(record, {DxfItem::ofText(2, L"*Active"), DxfItem::ofInt(74, 5, "Int16"), DxfItem::ofInt(73, 2, "Int16"),
                      DxfItem::ofInt(75, 1, "Int16"), DxfItem::ofInt(76, 1, "Int16"), DxfItem::ofInt(77, 0, "Int16"),
                      DxfItem::ofInt(65, 2, "Int16"), DxfItem::ofInt(68, 3, "Int16"), DxfItem::ofInt(69, 4, "Int16"),
                      DxfItem::ofInt(72, 1000, "Int16"), DxfItem::ofInt(281, 8, "UInt8"),
                      DxfItem::ofInt(71, 0, "Int16"), DxfItem::ofInt(61, 12, "Int16")});
  const QVDbViewportTableRecordImpl* impl = implOf(&record);
  EXPECT_EQ(record.getName(), L"*Active");
  EXPECT_TRUE(record.iconEnabled());
  EXPECT_FALSE(record.iconAtOrigin());
  EXPECT_TRUE(impl->m_iconFlag4);
  // The switches count only as 1.
  EXPECT_FALSE(record.fastZoomsEnabled());
  EXPECT_TRUE(record.snapEnabled());
  EXPECT_TRUE(record.gridEnabled());
  EXPECT_FALSE(record.isometricSnapEnabled());
  EXPECT_FALSE(impl->m_ucsSavedWithViewport);
  EXPECT_EQ(record.circleSides(), 1000);
  // The stream gives 8 in group 281, which is not taken over as a render mode; the field holds 0
  // after the read.
  EXPECT_EQ(impl->m_viewInfo.m_renderMode, 0);
  // The view mode read from group 71 is 0 and the answer is true, so the stored bit has the
  // opposite sense: it is set when the front clip is not at the eye.
  EXPECT_TRUE(record.frontClipAtEye());
  EXPECT_EQ(impl->m_viewInfo.m_gridMajor, 12);
}

// Gives a record values that a new one does not have, for instance a gridMajor of 9 instead of 5
// or a render mode of 2 instead of 0. A group that gets lost on the way then shows up as a
// default, and setDefaultVar has something to reset. A field added to the record should get such a
// value here too.
QVDbViewportTableRecord* fill(QVDbViewportTableRecord* record, qvtest::LayoutDrawing& drawing) {
  QVDbViewportTableRecordImpl* impl = implOf(record);
  QVViInfo& v = impl->m_viewInfo;
  impl->m_lowerLeft = QVGePoint2d(0.25, 0);
  impl->m_upperRight = QVGePoint2d(0.75, 0.5);
  impl->m_snapBase = QVGePoint2d(1, 2);
  impl->m_snapSpacing = QVGePoint2d(3, 4);
  impl->m_gridSpacing = QVGePoint2d(5, 6);
  impl->m_snapAngle = 0.5;
  impl->m_circleZoomPercent = 500;
  impl->m_snapIsoPair = 2;
  impl->m_fastZoom = false;
  impl->m_iconOn = false;
  impl->m_iconAtOrigin = true;
  impl->m_gridOn = true;
  impl->m_snapOn = true;
  impl->m_isometricSnap = true;
  impl->m_iconFlag4 = true;
  impl->m_gridFlags = 6;
  // Together with the height of 8 set below this gives an aspect ratio of 20 / 8 = 2.5. DXF holds
  // the ratio and not the width, so the reader has to come back to 2.5 * 8 = 20.
  impl->m_width = 20;
  impl->m_ucsSavedWithViewport = false;
  v.m_height = 8;
  v.m_center = QVGePoint2d(7, 8);
  v.m_viewDirection = QVGeVector3d(1, 1, 1);
  v.m_target = QVGePoint3d(1, 2, 3);
  v.m_lensLength = 40;
  v.m_frontClip = 2;
  v.m_backClip = 3;
  v.m_twist = 0.75;
  // 0x0B is 8 + 2 + 1. The 8 is the UCS follow bit of the VIEWMODE system variable, which is why
  // ucsFollowMode is expected to be true after the round trip.
  v.m_viewMode = 0x0B;
  v.m_renderMode = 2;
  v.m_origin = QVGePoint3d(4, 5, 6);
  v.m_xAxis = QVGeVector3d(0, 0, 1);
  v.m_yAxis = QVGeVector3d(0, 1, 0);
  v.m_elevation = 1.25;
  v.m_orthoViewType = 2;
  // The blocks merely supply ids that are not null and differ from one another, so that two
  // reference fields swapped by reader or writer would be noticed.
  v.m_namedUcsId = drawing.addBlock();
  v.m_baseUcsId = drawing.addBlock();
  v.m_backgroundId = drawing.addBlock();
  v.m_visualStyleId = drawing.addBlock();
  v.m_sunId = drawing.addBlock();
  v.m_gridMajor = 9;
  v.m_useDefaultLights = false;
  v.m_defaultLightingType = 2;
  v.m_brightness = 0.5;
  v.m_contrast = 0.25;
  v.m_ambientColor.setColorIndex(3);
  return record;
}

TEST_F(Viewports, EveryDxfFieldReadsBackAsWrittenInItsVersion) {
  const QVDbViewportTableRecord* record = fill(add(L"*Active"), drawing);
  const QVDbViewportTableRecordImpl* impl = implOf(record);
  // The versions lie on both sides of the two limits used below, 22 and 26: 21 is under both, 23
  // is between them, and 27 and 33 are above both.
  for (int version : {21, 23, 27, 33}) {
    SCOPED_TRACE(version);
    RecordingDxfFiler writer;
    writer.setController(&controllerOf(version));
    ASSERT_EQ(impl->dxfOutFields(&writer), QVDB::eOk);
    const std::vector<DxfItem> groups = qvtest::itemsFrom(writer, "100 String AcDbSymbolTableRecord", false);
    ASSERT_FALSE(groups.empty());
    // A new record for each version, so a field that this version does not hold shows its default
    // and not a value left from the round before.
    QVDbViewportTableRecord back;
    RecordingDxfFiler reader(groups);
    reader.setController(&controllerOf(version));
    ASSERT_EQ(implOf(&back)->dxfInFields(&reader), QVDB::eOk);
    const QVDbViewportTableRecordImpl* loaded = implOf(&back);
    const QVViInfo& v = loaded->m_viewInfo;
    EXPECT_EQ(back.lowerLeftCorner(), record->lowerLeftCorner());
    EXPECT_EQ(back.upperRightCorner(), record->upperRightCorner());
    EXPECT_EQ(back.snapBase(), record->snapBase());
    EXPECT_EQ(back.snapIncrements(), record->snapIncrements());
    EXPECT_EQ(back.gridIncrements(), record->gridIncrements());
    EXPECT_EQ(back.snapAngle(), record->snapAngle());
    EXPECT_EQ(back.circleSides(), 500);
    EXPECT_EQ(back.snapPair(), 2);
    EXPECT_FALSE(back.fastZoomsEnabled());
    EXPECT_FALSE(back.iconEnabled());
    EXPECT_TRUE(back.iconAtOrigin());
    EXPECT_TRUE(back.gridEnabled());
    EXPECT_TRUE(back.snapEnabled());
    EXPECT_TRUE(back.isometricSnapEnabled());
    EXPECT_TRUE(loaded->m_iconFlag4);
    EXPECT_TRUE(back.ucsFollowMode());
    EXPECT_EQ(v.m_viewMode, 0x0B);
    EXPECT_EQ(back.height(), 8.0);
    // The width is the product of the ratio and the height, so it is compared with a tolerance for
    // rounding, while values filed as they are can be compared exactly.
    EXPECT_DOUBLE_EQ(back.width(), 20.0);
    EXPECT_EQ(back.centerPoint(), record->centerPoint());
    EXPECT_EQ(back.viewDirection(), record->viewDirection());
    EXPECT_EQ(back.target(), record->target());
    EXPECT_EQ(back.lensLength(), 40.0);
    EXPECT_EQ(back.frontClipDistance(), 2.0);
    EXPECT_EQ(back.backClipDistance(), 3.0);
    EXPECT_EQ(back.viewTwist(), 0.75);
    // For version 21 the UCS fields and the render mode are not in the file. The expected values
    // in the other branch are those of a new record: world axes, no elevation and
    // m_ucsSavedWithViewport true.
    const bool r2000 = version >= 22;
    EXPECT_EQ(v.m_renderMode, r2000 ? 2 : 0);
    EXPECT_EQ(loaded->m_ucsSavedWithViewport, r2000 ? false : true);
    EXPECT_EQ(v.m_origin, r2000 ? QVGePoint3d(4, 5, 6) : QVGePoint3d(0, 0, 0));
    EXPECT_EQ(v.m_xAxis, r2000 ? QVGeVector3d(0, 0, 1) : QVGeVector3d(1, 0, 0));
    EXPECT_EQ(v.m_elevation, r2000 ? 1.25 : 0.0);
    EXPECT_EQ(v.m_orthoViewType, r2000 ? 2 : 0);
    EXPECT_EQ(v.m_namedUcsId, r2000 ? impl->m_viewInfo.m_namedUcsId : QVDbObjectId());
    EXPECT_EQ(v.m_baseUcsId, r2000 ? impl->m_viewInfo.m_baseUcsId : QVDbObjectId());
    // Versions 21 and 23 do not hold these fields either, so the record keeps its defaults: grid
    // flags 3, 5 lines to a major one, default lights on and lighting type 1.
    const bool r2007 = version >= 26;
    EXPECT_EQ(v.m_backgroundId, r2007 ? impl->m_viewInfo.m_backgroundId : QVDbObjectId());
    EXPECT_EQ(v.m_visualStyleId, r2007 ? impl->m_viewInfo.m_visualStyleId : QVDbObjectId());
    EXPECT_EQ(v.m_sunId, r2007 ? impl->m_viewInfo.m_sunId : QVDbObjectId());
    EXPECT_EQ(loaded->m_gridFlags, r2007 ? 6 : 3);
    EXPECT_EQ(v.m_gridMajor, r2007 ? 9 : 5);
    EXPECT_EQ(v.m_useDefaultLights, !r2007);
    EXPECT_EQ(v.m_defaultLightingType, r2007 ? 2 : 1);
    EXPECT_EQ(v.m_brightness, r2007 ? 0.5 : 0.0);
    EXPECT_EQ(v.m_contrast, r2007 ? 0.25 : 0.0);
    // An older record has no ambient colour: the read gives the one a new
    // record of such a file has.
    EXPECT_EQ(v.m_ambientColor.colorIndex(), r2007 ? 3 : 250);
  }
}

TEST_F(Viewports, EachVersionEndsItsDxfGroupsWhereItsFieldsEnd) {
  QVDbViewportTableRecord* record = fill(add(L"*Active"), drawing);
  // Writes the record for the given version and returns the code of the final group. A group added
  // at the end of a version's output, or one that slips into an older version, changes this
  // number.
  const auto lastCode = [&](int version) {
    RecordingDxfFiler writer;
    writer.setController(&controllerOf(version));
    implOf(record)->dxfOutFields(&writer);
    return writer.items().back().code;
  };
  EXPECT_EQ(lastCode(21), 78);
  EXPECT_EQ(lastCode(23), 146);
  EXPECT_EQ(lastCode(33), 361);
  // Group 346 is written when two conditions hold together: the orthographic type is not 0 and the
  // base UCS id is not null. The three checks below cover both set, the type missing, and the id
  // missing.
  const auto has346 = [&] {
    RecordingDxfFiler writer;
    writer.setController(&controllerOf(33));
    implOf(record)->dxfOutFields(&writer);
    return std::any_of(writer.items().begin(), writer.items().end(), [](const DxfItem& i) { return i.code == 346; });
  };
  EXPECT_TRUE(has346());
  implOf(record)->m_viewInfo.m_orthoViewType = 0;
  EXPECT_FALSE(has346());
  // The type goes back to a value other than 0 first, so that the null id is the one reason left
  // for the group to be absent.
  implOf(record)->m_viewInfo.m_orthoViewType = 1;
  implOf(record)->m_viewInfo.m_baseUcsId = QVDbObjectId();
  EXPECT_FALSE(has346());
}

// Group 41 is the width divided by the height. With a height of 0 the quotient would not be a
// finite number, so the writer has to put 0 in its place.
TEST_F(Viewports, AHeightOfZeroWritesAnAspectRatioOfZero) {
  QVDbViewportTableRecord* record = add(L"*Active");
  implOf(record)->m_viewInfo.m_height = 0.0;
  RecordingDxfFiler writer;
  writer.setController(&controllerOf(33));
  implOf(record)->dxfOutFields(&writer);
  const auto aspect = std::find_if(writer.items().begin(), writer.items().end(),
                                   [](const DxfItem& item) { return item.code == 41; });
  ASSERT_NE(aspect, writer.items().end());
  EXPECT_EQ(aspect->value[0], 0.0);
}

TEST_F(Viewports, ThePublicDxfReaderIsNotImplemented) {
  QVDbViewportTableRecord record;
  // This is the reader of the record itself; the tests above go through the one of its
  // implementation object. The null filer is enough, as the call is expected to throw before it
  // touches it.
  EXPECT_THROW(record.dxfInFields(nullptr), std::logic_error);
}

// --- defaults of a new drawing

TEST_F(Viewports, DefaultsOfAnImperialAndAMetricDrawing) {
  struct Case {
    QVDB::MeasurementValue measurement;
    double spacing;
    double height;
    QVGePoint2d center;
  } cases[] = {{static_cast<QVDB::MeasurementValue>(0), 0.5, 9.0, {10.42990654205607, 4.5}},
               {static_cast<QVDB::MeasurementValue>(1), 10.0, 297.0, {344.1869158878504, 148.5}}};
  for (const Case& c : cases) {
    // The record is filled with other values first, so a default seen afterwards was set by
    // setDefaultVar and does not come from the constructor. It also makes the fields visible that
    // the call leaves alone.
    QVDbViewportTableRecord* record = fill(add(L"*Active"), drawing);
    QVDbViewportTableRecordImpl::setDefaultVar(record, c.measurement);
    EXPECT_EQ(record->snapIncrements(), QVGePoint2d(c.spacing, c.spacing));
    EXPECT_EQ(record->gridIncrements(), QVGePoint2d(c.spacing, c.spacing));
    EXPECT_EQ(record->height(), c.height);
    EXPECT_DOUBLE_EQ(record->width(), c.height / 0.5068493151);
    EXPECT_EQ(record->centerPoint(), c.center);
    EXPECT_EQ(record->upperRightCorner(), QVGePoint2d(1, 1));
    EXPECT_EQ(record->snapAngle(), 0.0);
    EXPECT_EQ(record->circleSides(), 100);
    EXPECT_EQ(record->snapPair(), 0);
    EXPECT_FALSE(record->gridEnabled());
    EXPECT_FALSE(record->snapEnabled());
    EXPECT_FALSE(record->isometricSnapEnabled());
    EXPECT_FALSE(implOf(record)->m_iconFlag4);
    EXPECT_TRUE(record->fastZoomsEnabled());
    EXPECT_TRUE(record->iconEnabled());
    EXPECT_TRUE(record->iconAtOrigin());
    EXPECT_TRUE(implOf(record)->m_ucsSavedWithViewport);
    EXPECT_EQ(record->lensLength(), 50.0);
    EXPECT_EQ(record->viewDirection(), QVGeVector3d(0, 0, 1));
    EXPECT_EQ(implOf(record)->m_viewInfo.m_xAxis, QVGeVector3d(1, 0, 0));
    EXPECT_EQ(implOf(record)->m_viewInfo.m_ambientColor.colorIndex(), 250);
    // Left as they were.
    EXPECT_EQ(record->lowerLeftCorner(), QVGePoint2d(0.25, 0));
    EXPECT_EQ(record->target(), QVGePoint3d(1, 2, 3));
    EXPECT_EQ(implOf(record)->m_viewInfo.m_origin, QVGePoint3d(4, 5, 6));
  }
  EXPECT_DOUBLE_EQ(297.0 / 0.5068493151, 585.9729729365476);
}

// --- round-trip data

Lines roundTripOf(const QVDbObject* object) {
  auto* dictionary = dynamic_cast<QVDbDictionary*>(object->extensionDictionary().openObject());
  QVDbObject* entry = nullptr;
  if (dictionary == nullptr || dictionary->getAt(L"ACAD_XREC_ROUNDTRIP", entry, QVDB::kForRead) != QVDB::eOk)
    return {};
  resbuf* chain = nullptr;
  dynamic_cast<QVDbXrecord*>(entry)->rbChain(&chain);
  Lines lines = qvtest::describeChain(chain);
  // The chain from rbChain belongs to the caller. It is turned into text first, because its
  // strings are gone after the release.
  relRb(chain);
  return lines;
}

void setRoundTrip(QVDbObject* object, const resbuf* chain) {
  object->createXrecord(L"ACAD_XREC_ROUNDTRIP", static_cast<QVDB::DuplicateRecordCloning>(1))->setFromRbChain(*chain);
}

TEST_F(Viewports, TableSectionsGoToTheRecordOfTheirKey) {
  QVDbViewportTableRecord* upper = add(L"*Active", {0, 0.5}, {0.5, 1});
  QVDbViewportTableRecord* lower = add(L"*Active", {0, 0}, {0.5, 0.5});
  auto* sun = new QVDbSun;
  QVDbObjectId sunId;
  drawing.db.addAcDbObject(sunId, sun);
  qvtest::ChainBuilder chain;
  // A marker is the key of a rectangle followed by the name of a section, and the value stands in
  // the group behind it. The sections of the two records are mixed on purpose: each is assigned by
  // its key and not by its position.
  chain.text(102, L"VTR_0.000_0.500_0.500_1.000_GRIDMAJOR").int16(70, 10);
  chain.text(102, L"VTR_0.000_0.000_0.500_0.500_BRIGHTNESS").real(141, 0.75);
  chain.text(102, L"VTR_0.000_0.000_0.500_0.500_SUNID").handle(360, sunId.handle());
  // The group after this marker is a 16-bit integer where the contrast needs a real. The marker is
  // removed all the same and the "70 3" stays behind, which is the first line of the remaining
  // chain below.
  chain.text(102, L"VTR_0.000_0.500_0.500_1.000_CONTRAST").int16(70, 3);
  chain.text(102, L"VTR_9.000_9.000_9.000_9.000_GRIDMAJOR").int16(70, 4);
  setRoundTrip(table(), chain.chain());
  // Version 23 is below the limit of 26 from which the record's own groups hold these fields, so
  // for such a file the sections on the table are where they come from.
  QVDbViewportTableImpl::getImpl(table())->convertOnLoad(table(), QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(23));
  EXPECT_EQ(implOf(upper)->m_viewInfo.m_gridMajor, 10);
  EXPECT_EQ(implOf(lower)->m_viewInfo.m_brightness, 0.75);
  EXPECT_EQ(implOf(lower)->m_viewInfo.m_sunId, sunId);
  // Taking over the sun's id is not enough: the sun was added to the database without the record,
  // and the conversion has to make the record its owner.
  EXPECT_EQ(sun->ownerId(), lower->objectId());
  // A value of another code is not read, only its marker goes; a key of no
  // record stays.
  EXPECT_EQ(implOf(upper)->m_viewInfo.m_contrast, 0.0);
  EXPECT_EQ(roundTripOf(table()), (Lines{"70 3", "102 VTR_9.000_9.000_9.000_9.000_GRIDMAJOR", "70 4"}));
}

// A sun that takes no owner once refusing: a section naming it fails
// the conversion.
class OwnerRefused : public QVDbSun {
 public:
  QVDB::ErrorStatus setOwnerId(const QVDbObjectId& id) override {
    if (refusing)
      throw std::logic_error("no owner taken");
    return QVDbSun::setOwnerId(id);
  }
  bool refusing = false;
};

// A conversion that fails half-way leaves no round-trip chain behind (the
// sanitizer build finds a leak at the test program's exit).
TEST_F(Viewports, AConversionThatFailsFreesTheRoundTripChain) {
  add(L"*Active", {0, 0}, {0.5, 0.5});
  QVDbObjectId refusingId;
  auto* refusing = new OwnerRefused;
  drawing.db.addAcDbObject(refusingId, refusing);
  // Switched on after the object is in the database, so a call of setOwnerId while it is being
  // added still passes and the conversion is the first to be refused.
  refusing->refusing = true;
  qvtest::ChainBuilder chain;
  // The order makes the failure happen in the middle: the first section is read without trouble,
  // the second throws when the sun is given its owner, and the third has not been reached yet.
  chain.text(102, L"VTR_0.000_0.000_0.500_0.500_GRIDMAJOR").int16(70, 10);
  chain.text(102, L"VTR_0.000_0.000_0.500_0.500_SUNID").handle(360, refusingId.handle());
  chain.text(102, L"VTR_9.000_9.000_9.000_9.000_GRIDMAJOR").int16(70, 4);
  setRoundTrip(table(), chain.chain());
  EXPECT_EQ(qvtest::thrownText([&] {
              QVDbViewportTableImpl::getImpl(table())->convertOnLoad(table(), QVDB::kDwg,
                                                                     static_cast<QVDB::AcDbDwgVersion>(23));
            }),
            "no owner taken");
}

TEST_F(Viewports, TableSectionsAllReadLeaveNoXrecord) {
  add(L"*Active", {0, 0.5}, {0.5, 1});
  qvtest::ChainBuilder chain;
  chain.text(102, L"VTR_0.000_0.500_0.500_1.000_GRIDDISPLAY").int16(70, 1);
  setRoundTrip(table(), chain.chain());
  QVDbViewportTableImpl::getImpl(table())->convertOnLoad(table(), QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(23));
  EXPECT_EQ(roundTripOf(table()), Lines{});
  // The empty list above could also mean a dictionary that merely lost its entry. The null id
  // shows that the extension dictionary went together with its last entry.
  EXPECT_TRUE(table()->extensionDictionary().isNull());
}

TEST_F(Viewports, TheSkippedSectionsLinksItsNeighbours) {
  qvtest::ChainBuilder chain;
  chain.int16(70, 1).int16(70, 2).int16(70, 3).int16(70, 4);
  // The test edits this chain and releases it at the end with relRb, so it takes the chain out of
  // the builder.
  resbuf* head = chain.take();
  resbuf* before = head;
  resbuf* next = head->next->next->next;
  // Here before is the first group and next the fourth, so groups two and three are cut out and
  // the first is linked to the fourth.
  QVDbViewportTableImpl::skipSection(head, next, before);
  EXPECT_EQ(qvtest::describeChain(head), (Lines{"70 1", "70 4"}));
  resbuf* none = nullptr;
  next = head->next;
  // A null predecessor means that the section starts at the head of the chain. There is nothing to
  // link then, and head itself has to move on to next.
  QVDbViewportTableImpl::skipSection(head, next, none);
  EXPECT_EQ(qvtest::describeChain(head), (Lines{"70 4"}));
  relRb(head);
}

// The chain function builds the round-trip data, left holds the lines that must remain in it after
// the conversion, and check looks at the fields of the record.
struct UcsCase {
  const char* what;
  std::function<void(qvtest::ChainBuilder&)> chain;
  Lines left;
  std::function<void(const QVDbViewportTableRecordImpl&)> check;
};

class ViewportUcs : public Viewports, public ::testing::WithParamInterface<UcsCase> {};

TEST_P(ViewportUcs, TheRecordsUcsSectionGoesIntoItsFields) {
  const UcsCase& c = GetParam();
  QVDbViewportTableRecord* record = add(L"*Active");
  qvtest::ChainBuilder chain;
  c.chain(chain);
  setRoundTrip(record, chain.chain());
  implOf(record)->convertOnLoad(record, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(23));
  EXPECT_EQ(roundTripOf(record), c.left);
  // When nothing remains, an empty xrecord must not stay either, so the extension dictionary has
  // to be gone.
  if (c.left.empty()) {
    EXPECT_TRUE(record->extensionDictionary().isNull());
  }
  c.check(*implOf(record));
}

// The three points share code 10, so their position alone tells origin, x axis and y axis apart; a
// reader must take them in this order. The elevation can be left out to break the sequence in
// front of group 79.
void wholeUcs(qvtest::ChainBuilder& b, bool elevation) {
  b.text(102, L"UCS").int16(74, 1).int16(71, 0).point(10, QVGePoint3d(1, 2, 3)).point(10, QVGePoint3d(0, 1, 0));
  b.point(10, QVGePoint3d(-1, 0, 0));
  if (elevation)
    b.real(146, 2.5);
  b.int16(79, 4).text(102, L"VIEW").int16(281, 3);
}

// The cases go from a complete section to none. A marker with nothing behind it is removed and
// leaves the defaults, while "ucs" in small letters is not taken for the marker and stays in the
// chain with its value.
const UcsCase kUcsCases[] = {
    {"the whole section",
     [](qvtest::ChainBuilder& b) {
       // Groups before and after the section belong to someone else: they have to survive, in
       // their order, while the UCS and VIEW parts between them are taken out.
       b.int16(70, 7);
       wholeUcs(b, true);
       b.text(102, L"OTHER").int16(70, 1);
     },
     {"70 7", "102 OTHER", "70 1"},
     [](const QVDbViewportTableRecordImpl& r) {
       EXPECT_TRUE(r.m_iconFlag4);
       EXPECT_FALSE(r.m_ucsSavedWithViewport);
       EXPECT_EQ(r.m_viewInfo.m_origin, QVGePoint3d(1, 2, 3));
       EXPECT_EQ(r.m_viewInfo.m_yAxis, QVGeVector3d(-1, 0, 0));
       EXPECT_EQ(r.m_viewInfo.m_elevation, 2.5);
       EXPECT_EQ(r.m_viewInfo.m_orthoViewType, 4);
       EXPECT_EQ(r.m_viewInfo.m_renderMode, 3);
     }},
    {"the whole section alone",
     [](qvtest::ChainBuilder& b) { wholeUcs(b, true); },
     {},
     [](const QVDbViewportTableRecordImpl& r) { EXPECT_EQ(r.m_viewInfo.m_renderMode, 3); }},
    {"a section without its elevation",
     [](qvtest::ChainBuilder& b) {
       // Reading stops where group 146 is expected and 79 is found. What was read up to there is
       // kept in the record, the type and the render mode stay 0, and of the chain just the "70 7"
       // in front of the section remains; the OTHER part behind it goes too.
       b.int16(70, 7);
       wholeUcs(b, false);
       b.text(102, L"OTHER").int16(70, 1);
     },
     {"70 7"},
     [](const QVDbViewportTableRecordImpl& r) {
       EXPECT_TRUE(r.m_iconFlag4);
       EXPECT_FALSE(r.m_ucsSavedWithViewport);
       EXPECT_EQ(r.m_viewInfo.m_origin, QVGePoint3d(1, 2, 3));
       EXPECT_EQ(r.m_viewInfo.m_xAxis, QVGeVector3d(0, 1, 0));
       EXPECT_EQ(r.m_viewInfo.m_yAxis, QVGeVector3d(-1, 0, 0));
       EXPECT_EQ(r.m_viewInfo.m_orthoViewType, 0);
       EXPECT_EQ(r.m_viewInfo.m_renderMode, 0);
     }},
    {"a marker alone",
     [](qvtest::ChainBuilder& b) { b.text(102, L"UCS"); },
     {},
     [](const QVDbViewportTableRecordImpl& r) { EXPECT_TRUE(r.m_ucsSavedWithViewport); }},
    {"no UCS section",
     [](qvtest::ChainBuilder& b) { b.text(102, L"ucs").int16(74, 1); },
     {"102 ucs", "74 1"},
     [](const QVDbViewportTableRecordImpl& r) { EXPECT_FALSE(r.m_iconFlag4); }},
};

// The tests are named Case0 to Case4 by position, since a googletest name may not contain the
// blanks of the descriptions. Inserting a case in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(Sections, ViewportUcs, ::testing::ValuesIn(kUcsCases),
                         [](const ::testing::TestParamInfo<UcsCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

}  // namespace
