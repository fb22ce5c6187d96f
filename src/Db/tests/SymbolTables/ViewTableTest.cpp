// Named views: the record's DWG fields per version, its DXF groups both
// ways, the XML dump, the sections of its round-trip xrecord and the visual
// style it takes after loading; the table's iterator and status; and the
// annotation scale that a paper-space viewport finds.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAnnotationScaleCollection.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbSun.h>
#include <QV/Db/DbViewTable.h>
#include <QV/Db/DbViewTableIterator.h>
#include <QV/Db/DbViewTableRecord.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>

#include "QvRecordingXmlFiler.h"
#include "SymbolTables/DbViewTableImpl.h"
#include "SymbolTables/DbViewTableRecordImpl.h"
#include "support/LayoutDrawing.h"
#include "support/RecordStreams.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// Takes a const record but hands back a mutable impl, so a test can read or set raw fields through
// whichever view pointer it holds.
QVDbViewTableRecordImpl* implOf(const QVDbViewTableRecord* view) { return QVDbViewTableRecordImpl::getImpl(view); }

// gtest builds a new fixture for each test, so the drawing, its view table and the controller
// never carry state from one test to the next.
class Views : public ::testing::Test {
 protected:
  // The record gets its name before it goes to the table. The raw pointer stays in use after the
  // add and is not deleted here, as the record then belongs to the drawing.
  QVDbViewTableRecord* add(const wchar_t* name) {
    auto* view = new QVDbViewTableRecord;
    view->setName(name);
    drawing.views()->add(view);
    return view;
  }
  // Sets up and returns the one controller of the fixture, so a later call also changes the
  // version behind a reference handed out earlier. Finish with one version before asking for the
  // next, as the loop in EveryDxfFieldReadsBackAsWritten does.
  QVDbFilerController& controllerOf(int version) {
    controller.SetDatabase(&drawing.db);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    return controller;
  }
  // A view with a value in every field.
  QVDbViewTableRecord* full(const wchar_t* name) {
    // The values differ from those of a fresh record, whose height is 1.0, x axis (1,0,0) and
    // orthographic type 0. A field that is skipped on the way out or in therefore shows up as a
    // default in the comparison.
    QVDbViewTableRecord* view = add(name);
    QVDbViewTableRecordImpl* impl = implOf(view);
    QVViInfo& v = impl->m_viewInfo;
    impl->setIsPaperSpaceView(true);
    impl->m_width = 12.5;
    impl->m_ucsSavedWithViewport = true;
    impl->m_cameraPlottable = true;
    // Each reference field gets the id of a block of its own. The filing tests compare ids without
    // opening the target, so its type does not matter, but two swapped fields would be noticed.
    impl->m_liveSectionId = drawing.addBlock();
    v.m_height = 7.5;
    v.m_center = QVGePoint2d(1, 2);
    v.m_target = QVGePoint3d(3, 4, 5);
    v.m_viewDirection = QVGeVector3d(0, -1, 1);
    v.m_twist = 0.25;
    v.m_lensLength = 35;
    v.m_frontClip = 1.5;
    v.m_backClip = -2.5;
    // The front-clip-at-eye bit is left clear on purpose for DXF, where that bit is stored
    // inverted: the writer has to set it and the reader has to clear it again.
    v.m_viewMode = QVViInfo::kPerspective | QVViInfo::kBackClip;
    v.m_renderMode = 4;
    v.m_origin = QVGePoint3d(9, 8, 7);
    // The axes are turned a quarter about z, so they remain unit length and perpendicular while
    // differing from the default axes.
    v.m_xAxis = QVGeVector3d(0, 1, 0);
    v.m_yAxis = QVGeVector3d(-1, 0, 0);
    v.m_elevation = 6.5;
    v.m_orthoViewType = 3;
    v.m_baseUcsId = drawing.addBlock();
    v.m_namedUcsId = drawing.addBlock();
    v.m_backgroundId = drawing.addBlock();
    v.m_visualStyleId = drawing.addBlock();
    v.m_sunId = drawing.addBlock();
    return view;
  }
  qvtest::LayoutDrawing drawing;
  QVDbFilerController controller;
};

// --- DWG

struct DwgCase {
  // The version is the raw number that controllerOf casts to the enum; ucs says whether the view
  // was saved with its UCS.
  int version;
  bool ucs;
};

class ViewDwg : public Views, public ::testing::WithParamInterface<DwgCase> {};

// Writes one full view, reads it into a record with preset fields and checks which fields arrive.
// A field can keep its preset for two reasons: the version has no place for it, or the UCS flag
// that guards it is false.
TEST_P(ViewDwg, EachVersionFilesTheFieldsItHolds) {
  const DwgCase c = GetParam();
  QVDbViewTableRecord* view = full(L"Front");
  implOf(view)->m_ucsSavedWithViewport = c.ucs;
  const qvtest::Record record = qvtest::writeRecord(drawing.db, c.version, [&](QVDwgFileSplitStream& s) {
    // ASSERT_EQ returns from the lambda only, which works because the lambda returns void. The
    // test body itself goes on after a failure here.
    ASSERT_EQ(implOf(view)->dwgOutFields(&s), QVDB::eOk);
    // This marker follows the last field. Reading it back intact further down proves that
    // dwgInFields consumes exactly as much as dwgOutFields wrote; one field too many or too few
    // would shift it.
    s.WriteInt32(0x5EA1);
  });
  // What a version does not carry keeps the value it had before.
  QVDbViewTableRecord back;
  QVDbViewTableRecordImpl* loaded = implOf(&back);
  // These presets are values that the written view does not have, so "not read" can be told apart
  // from "read as zero".
  loaded->m_viewInfo.m_elevation = -1.0;
  loaded->m_viewInfo.m_origin = QVGePoint3d(-1, -1, -1);
  const QVDbObjectId sentinel = drawing.addBlock();
  loaded->m_liveSectionId = sentinel;
  auto s = qvtest::readRecord(record, controllerOf(c.version));
  ASSERT_EQ(loaded->dwgInFields(s.get()), QVDB::eOk);
  EXPECT_EQ(s->ReadInt32(), 0x5EA1);
  const QVDbViewTableRecordImpl* impl = implOf(view);
  EXPECT_EQ(back.getName(), L"Front");
  EXPECT_TRUE(back.isPaperspaceView());
  EXPECT_EQ(back.height(), 7.5);
  EXPECT_EQ(back.width(), 12.5);
  EXPECT_EQ(back.target(), QVGePoint3d(3, 4, 5));
  // The UCS needs both a version above 21 and the saved flag. Version 21 with ucs true gives false
  // and leaves the origin at (-1,-1,-1); version 23 with ucs true gives (9,8,7).
  const bool ucs = c.version > 21 && c.ucs;
  EXPECT_EQ(loaded->m_ucsSavedWithViewport, c.version > 21 && c.ucs);
  EXPECT_EQ(loaded->m_viewInfo.m_origin, ucs ? QVGePoint3d(9, 8, 7) : QVGePoint3d(-1, -1, -1));
  EXPECT_EQ(loaded->m_viewInfo.m_elevation, ucs ? 6.5 : -1.0);
  // The orthographic type and the two UCS ids were not preset, so their untouched values are the 0
  // and null ids of a fresh record, not the -1 presets.
  EXPECT_EQ(loaded->m_viewInfo.m_orthoViewType, ucs ? 3 : 0);
  EXPECT_EQ(loaded->m_viewInfo.m_baseUcsId, ucs ? impl->m_viewInfo.m_baseUcsId : QVDbObjectId());
  EXPECT_EQ(loaded->m_viewInfo.m_namedUcsId, ucs ? impl->m_viewInfo.m_namedUcsId : QVDbObjectId());
  // The camera fields do not depend on the UCS flag. At version 25 the live section keeps the
  // sentinel id; at 27, even with ucs false, it takes the written one.
  const bool camera = c.version > 25;
  EXPECT_EQ(loaded->m_cameraPlottable, camera);
  EXPECT_EQ(loaded->m_liveSectionId, camera ? impl->m_liveSectionId : sentinel);
}

// 21 and 22 lie on either side of the UCS limit, 25 and 27 on either side of the camera limit. The
// pair at 23 changes nothing but the flag, and 27 without UCS has the camera fields follow the
// flag directly.
INSTANTIATE_TEST_SUITE_P(Versions, ViewDwg,
                         ::testing::Values(DwgCase{21, true}, DwgCase{22, true}, DwgCase{23, false},
                                           DwgCase{23, true}, DwgCase{25, true}, DwgCase{27, false}, DwgCase{29, true}, DwgCase{31, true},
                                           DwgCase{33, true}));

// Version 23 has no camera fields, so the UCS fields are the last thing written and can be counted
// from the end, whatever the common part before them looks like.
TEST_F(Views, AnR2000ViewWithItsUcsFilesSevenFieldsTheTwoIdsLast) {
  QVDbViewTableRecord* view = full(L"Top");
  RecordingDwgFiler writer;
  writer.setController(&controllerOf(23));
  ASSERT_EQ(implOf(view)->dwgOutFields(&writer), QVDB::eOk);
  const Lines lines = writer.lines();
  // Stops the test before lines.end() - 9 could point ahead of the first element.
  ASSERT_GE(lines.size(), 9u);
  // Entry 1 is the UCS flag and entries 2 to 8 are the seven fields behind it: the origin comes
  // first, the orthographic type is at 6, the named UCS at 7 and the base UCS at 8. The named id
  // goes before the base id, so a reader must take them in that order.
  const Lines tail(lines.end() - 9, lines.end());
  EXPECT_EQ(tail[0], "Bool 1");
  EXPECT_EQ(tail[1], "Bool 1");
  EXPECT_EQ(tail[2], "Point3d 9,8,7");
  EXPECT_EQ(tail[6], "Int16 3");
  EXPECT_EQ(tail[7], qvtest::describe(DwgItem::ofId(DwgItem::HardPointerId, implOf(view)->m_viewInfo.m_namedUcsId)));
  EXPECT_EQ(tail[8], qvtest::describe(DwgItem::ofId(DwgItem::HardPointerId, implOf(view)->m_viewInfo.m_baseUcsId)));
}

// 26 is the lowest version above the camera limit of 25, so this pins the boundary that the
// parameterized cases step over.
TEST_F(Views, TheR2007PreReleaseFilesTheCameraFields) {
  QVDbViewTableRecord* view = full(L"Top");
  // Without the UCS its seven fields are left out, and the camera fields come right after the
  // flag.
  implOf(view)->m_ucsSavedWithViewport = false;
  RecordingDwgFiler writer;
  writer.setController(&controllerOf(26));
  ASSERT_EQ(implOf(view)->dwgOutFields(&writer), QVDB::eOk);
  const Lines lines = writer.lines();
  ASSERT_GE(lines.size(), 2u);
  // "Bool 0" is the UCS flag just cleared, the "Bool 1" after it is the plottable camera, and the
  // live section closes the record as a soft pointer, which refers to the section without owning
  // it.
  EXPECT_EQ(Lines(lines.end() - 4, lines.end()),
            (Lines{"Bool 1", "Bool 0", "Bool 1",
                   qvtest::describe(DwgItem::ofId(DwgItem::SoftPointerId, implOf(view)->m_liveSectionId))}));
  QVDbViewTableRecord back;
  // The reader replays the very items that the writer recorded, so an order or type that differs
  // between the two methods fails here.
  RecordingDwgFiler reader(writer.items());
  reader.setController(&controllerOf(26));
  ASSERT_EQ(implOf(&back)->dwgInFields(&reader), QVDB::eOk);
  EXPECT_TRUE(implOf(&back)->m_cameraPlottable);
  EXPECT_EQ(implOf(&back)->m_liveSectionId, implOf(view)->m_liveSectionId);
  // Nothing may be left over: a field that is written but not read would otherwise go unnoticed at
  // the end of the record.
  EXPECT_EQ(reader.remaining(), 0u);
}

TEST_F(Views, TheTablesRecordCountBeyondTheDataIsReported) {
  QVDbViewTable table;
  // The last item announces 1000 records and the data ends right behind it. The table has to give
  // up with an error at the first missing id instead of returning eOk with a short table.
  RecordingDwgFiler reader({DwgItem::ofId(DwgItem::SoftPointerId, QVDbObjectId()), DwgItem::ofInt(DwgItem::Int32, 0),
                            DwgItem::ofId(DwgItem::HardOwnershipId, QVDbObjectId()),
                            DwgItem::ofInt(DwgItem::Int32, 1000)});
  reader.setController(&controllerOf(23));
  EXPECT_EQ(table.dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead);
}

// --- DXF

TEST_F(Views, DxfGroupsReadIntoTheirFields) {
  const QVDbObjectId sun = drawing.addBlock();
  const QVDbObjectId style = drawing.addBlock();
  // Some groups test a rule, not a plain copy: 71 carries an inverted bit, 281 is beyond the known
  // render modes, 79 is negative, and 999 belongs to no field yet must not turn the result into an
  // error.
  std::vector<DxfItem> items = {
      DxfItem::ofText(100, L"AcDbViewTableRecord"), DxfItem::ofText(2, L"Side"), DxfItem::ofInt(70, 0x41, "Int16"),
      DxfItem::ofDouble(40, 3.0), DxfItem::ofDouble(41, 4.0), DxfItem::ofDouble(50, 0.5),
      DxfItem::ofInt(71, 0, "Int16"), DxfItem::ofInt(72, 1, "Int16"), DxfItem::ofInt(73, 2, "Int16"),
      DxfItem::ofInt(281, 9, "UInt8"), DxfItem::ofInt(79, -4, "Int16"), DxfItem::ofDouble(146, 2.5),
      DxfItem::ofId(361, sun), DxfItem::ofId(348, style), DxfItem::ofInt(999, 7, "Int16")};
  QVDbViewTableRecord view;
  RecordingDxfFiler reader(items);
  reader.setController(&controllerOf(33));
  ASSERT_EQ(implOf(&view)->dxfInFields(&reader), QVDB::eOk);
  const QVDbViewTableRecordImpl* impl = implOf(&view);
  EXPECT_EQ(view.getName(), L"Side");
  // The flags are kept whole, 0x40 included, and are not reduced to the paper-space state that is
  // asked for on the next line.
  EXPECT_EQ(impl->flags(), 0x41);
  EXPECT_TRUE(view.isPaperspaceView());
  EXPECT_EQ(view.height(), 3.0);
  EXPECT_EQ(view.width(), 4.0);
  EXPECT_EQ(view.viewTwist(), 0.5);
  // DXF 0 is the front clip at the eye.
  EXPECT_EQ(impl->m_viewInfo.m_viewMode, QVViInfo::kFrontClipAtEye);
  EXPECT_TRUE(impl->m_ucsSavedWithViewport);
  EXPECT_TRUE(impl->m_cameraPlottable);
  // Render mode 9 is out of range and becomes 0. The orthographic type below gets no such check:
  // -4 is stored as it came.
  EXPECT_EQ(impl->m_viewInfo.m_renderMode, 0);
  EXPECT_EQ(impl->m_viewInfo.m_orthoViewType, -4);
  EXPECT_EQ(impl->m_viewInfo.m_elevation, 2.5);
  EXPECT_EQ(impl->m_viewInfo.m_sunId, sun);
  EXPECT_EQ(view.visualStyle(), style);
}

// The stored mode is the DXF value with bit 4, worth 16, flipped and the others copied: 0 becomes
// 16, 16 becomes 0, 3 becomes 3 + 16 = 19, and 23 becomes 23 - 16 = 7.
TEST_F(Views, DxfViewModeCarriesBitFourInverted) {
  struct Case {
    short dxf;
    std::uint8_t stored;
  };
  for (const Case c : {Case{0, 16}, Case{16, 0}, Case{3, 19}, Case{23, 7}}) {
    QVDbViewTableRecord view;
    RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbViewTableRecord"), DxfItem::ofInt(71, c.dxf, "Int16")});
    ASSERT_EQ(implOf(&view)->dxfInFields(&reader), QVDB::eOk);
    EXPECT_EQ(implOf(&view)->m_viewInfo.m_viewMode, c.stored) << c.dxf;
  }
}

// A foreign subclass marker ends the reading with eOk, not with an error. The height group behind
// it is not taken, so the height stays at the 1.0 of a fresh record.
TEST_F(Views, DxfWithoutTheViewMarkerReadsNothingMore) {
  QVDbViewTableRecord view;
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbOther"), DxfItem::ofDouble(40, 3.0)});
  ASSERT_EQ(implOf(&view)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(view.height(), 1.0);
}

// Named views written to DXF carry what DXF input reads back.
TEST_F(Views, EveryDxfFieldReadsBackAsWritten) {
  const QVDbViewTableRecord* view = full(L"Front");
  const QVDbViewTableRecordImpl* impl = implOf(view);
  // 21 comes before the UCS groups, 23 and 25 have them without the camera groups, and 27 and 33
  // have both.
  for (int version : {21, 23, 25, 27, 33}) {
    SCOPED_TRACE(version);
    RecordingDxfFiler writer;
    writer.setController(&controllerOf(version));
    ASSERT_EQ(impl->dxfOutFields(&writer), QVDB::eOk);
    // Input starts at the symbol table record's marker, so what the writer recorded ahead of it is
    // not handed to dxfInFields.
    const std::vector<DxfItem> groups = qvtest::itemsFrom(writer, "100 String AcDbSymbolTableRecord", false);
    ASSERT_FALSE(groups.empty());
    QVDbViewTableRecord back;
    RecordingDxfFiler reader(groups);
    reader.setController(&controllerOf(version));
    ASSERT_EQ(implOf(&back)->dxfInFields(&reader), QVDB::eOk);
    const QVDbViewTableRecordImpl* loaded = implOf(&back);
    const QVViInfo& v = loaded->m_viewInfo;
    EXPECT_EQ(back.getName(), L"Front");
    EXPECT_EQ(loaded->flags(), impl->flags());
    EXPECT_EQ(back.height(), view->height());
    EXPECT_EQ(back.width(), view->width());
    EXPECT_EQ(back.centerPoint(), view->centerPoint());
    EXPECT_EQ(back.target(), view->target());
    EXPECT_EQ(back.viewDirection(), view->viewDirection());
    EXPECT_NEAR(back.viewTwist(), view->viewTwist(), 1e-12);
    EXPECT_EQ(back.lensLength(), view->lensLength());
    EXPECT_EQ(back.frontClipDistance(), view->frontClipDistance());
    EXPECT_EQ(back.backClipDistance(), view->backClipDistance());
    // The inverted bit is flipped once by the writer and once by the reader, so the mode has to
    // come back unchanged; a flip on one side only would fail here.
    EXPECT_EQ(v.m_viewMode, impl->m_viewInfo.m_viewMode);
    // At version 21 the render mode is left out together with the UCS, so a fresh record's 0, zero
    // origin and x axis (1,0,0) are expected instead of the values of full().
    const bool r2000 = version > 21;
    EXPECT_EQ(v.m_renderMode, r2000 ? 4 : 0);
    EXPECT_EQ(loaded->m_ucsSavedWithViewport, r2000);
    EXPECT_EQ(v.m_origin, r2000 ? QVGePoint3d(9, 8, 7) : QVGePoint3d(0, 0, 0));
    EXPECT_EQ(v.m_xAxis, r2000 ? QVGeVector3d(0, 1, 0) : QVGeVector3d(1, 0, 0));
    EXPECT_EQ(v.m_elevation, r2000 ? 6.5 : 0.0);
    EXPECT_EQ(v.m_orthoViewType, r2000 ? 3 : 0);
    EXPECT_EQ(v.m_namedUcsId, r2000 ? impl->m_viewInfo.m_namedUcsId : QVDbObjectId());
    EXPECT_EQ(v.m_baseUcsId, r2000 ? impl->m_viewInfo.m_baseUcsId : QVDbObjectId());
    // The camera fields, background, visual style and sun share one limit: absent at 25, present
    // at 27. Absent ids read back as null.
    const bool r2007 = version > 25;
    EXPECT_EQ(loaded->m_cameraPlottable, r2007);
    EXPECT_EQ(loaded->m_liveSectionId, r2007 ? impl->m_liveSectionId : QVDbObjectId());
    EXPECT_EQ(v.m_backgroundId, r2007 ? impl->m_viewInfo.m_backgroundId : QVDbObjectId());
    EXPECT_EQ(v.m_visualStyleId, r2007 ? impl->m_viewInfo.m_visualStyleId : QVDbObjectId());
    EXPECT_EQ(v.m_sunId, r2007 ? impl->m_viewInfo.m_sunId : QVDbObjectId());
  }
}

// full() leaves real UCS values in the record, so only the cleared flag can hold the groups back.
// Codes 110 to 112 are the origin and the two axes.
TEST_F(Views, AViewWithoutUcsWritesNoUcsGroups) {
  QVDbViewTableRecord* view = full(L"Front");
  implOf(view)->m_ucsSavedWithViewport = false;
  RecordingDxfFiler writer;
  writer.setController(&controllerOf(33));
  ASSERT_EQ(implOf(view)->dxfOutFields(&writer), QVDB::eOk);
  for (const DxfItem& item : writer.items())
    EXPECT_TRUE(item.code < 110 || item.code > 112) << item.code;
}

// --- XML

TEST_F(Views, TheDumpEndsWithTheCameraFields) {
  QVDbViewTableRecord* view = full(L"Front");
  qvtest::RecordingXmlFiler filer;
  implOf(view)->WriteXmlDump(filer);
  const Lines& lines = filer.lines();
  ASSERT_GE(lines.size(), 3u);
  char live[80];
  // The cast makes the argument match %llX whatever integer type the handle converts to. Even a
  // 16-digit handle gives 28 + 16 + 9 = 53 characters, well within the buffer.
  std::snprintf(live, sizeof live, "WriteDbHandle LiveSection=0x%llX code=334",
                static_cast<unsigned long long>(implOf(view)->m_liveSectionId.handle()));
  EXPECT_EQ(Lines(lines.end() - 3, lines.end()),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDbViewTableRecord code=100",
                   "WriteBool CameraPlottable=1 code=73", live}));
}

// --- after loading

struct SectionCase {
  // One xrecord and what has to become of it. The chain and the check are functions because the id
  // they use exists only once the test body has built its drawing.
  const char* what;
  std::function<void(qvtest::ChainBuilder&, const QVDbObjectId& some)> chain;
  // The xrecord's items left, "code value" each; none when it is gone.
  Lines left;
  std::function<void(const QVDbViewTableRecordImpl&, const QVDbObjectId& some)> check;
};

class ViewRoundTrip : public Views, public ::testing::WithParamInterface<SectionCase> {};

// The view gets a round-trip xrecord and is converted as if just loaded. Sections that the view
// knows move into its fields and vanish from the chain; everything else has to survive in its old
// order.
TEST_P(ViewRoundTrip, SectionsGoIntoTheFieldsAndLeaveTheXrecord) {
  const SectionCase& c = GetParam();
  QVDbViewTableRecord* view = add(L"Front");
  const QVDbObjectId some = drawing.addBlock();
  qvtest::ChainBuilder chain;
  c.chain(chain, some);
  view->createXrecord(L"ACAD_XREC_ROUNDTRIP", static_cast<QVDB::DuplicateRecordCloning>(1))
      ->setFromRbChain(*chain.chain());
  implOf(view)->convertOnLoad(view, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(23));
  QVDbXrecord* rest = nullptr;
  // A view without an extension dictionary makes the cast give null, so rest stays null and the
  // branches below can tell "gone" from "still there".
  if (auto* dictionary = dynamic_cast<QVDbDictionary*>(view->extensionDictionary().openObject())) {
    QVDbObject* entry = nullptr;
    if (dictionary->getAt(L"ACAD_XREC_ROUNDTRIP", entry, QVDB::kForRead) == QVDB::eOk)
      rest = dynamic_cast<QVDbXrecord*>(entry);
  }
  if (c.left.empty()) {
    EXPECT_EQ(rest, nullptr);
    // Once the chain is used up, the emptied extension dictionary has to go as well, not just the
    // xrecord in it.
    EXPECT_TRUE(view->extensionDictionary().isNull());
  } else {
    ASSERT_NE(rest, nullptr);
    resbuf* items = nullptr;
    rest->rbChain(&items);
    // This is an EXPECT so that a mismatch still reaches relRb, which frees the chain that rbChain
    // handed out.
    EXPECT_EQ(qvtest::describeChain(items), c.left);
    relRb(items);
  }
  c.check(*implOf(view), some);
}

QVDbHandle handleOf(const QVDbObjectId& id) { return id.handle(); }

// Code 102 opens a section and its text names it; the items up to the next 102 are its values.
// Each entry gives the chain, the items that must remain and the fields to check.
const SectionCase kSectionCases[] = {
    {"sun and style",
     [](qvtest::ChainBuilder& b, const QVDbObjectId& some) {
       b.text(102, L"SUNID").handle(360, handleOf(some)).text(102, L"VISUALSTYLE").handle(340, handleOf(some));
     },
     {},
     [](const QVDbViewTableRecordImpl& v, const QVDbObjectId& some) {
       EXPECT_EQ(v.m_viewInfo.m_sunId, some);
       EXPECT_EQ(v.m_viewInfo.m_visualStyleId, some);
       // The sun is owned, not just referred to: conversion makes the view its owner. The block
       // was created with another owner, so this fails if only the id is copied.
       EXPECT_EQ(some.openObject<QVDbObject>()->ownerId(), v.objectId());
     }},
    {"an unknown section stays",
     [](qvtest::ChainBuilder& b, const QVDbObjectId& some) {
       // The unknown section lies between two known ones, so removal has to work on both sides of
       // it. VISUALSTYLE has no value here, and its marker is removed all the same.
       b.text(102, L"SUNID").handle(360, handleOf(some)).text(102, L"OTHER").int16(70, 5).text(102, L"VISUALSTYLE");
     },
     {"102 OTHER", "70 5"},
     [](const QVDbViewTableRecordImpl& v, const QVDbObjectId& some) { EXPECT_EQ(v.m_viewInfo.m_sunId, some); }},
    {"camera, live section, background and render mode",
     [](qvtest::ChainBuilder& b, const QVDbObjectId& some) {
       b.text(102, L"CAMERAPLOTTABLE").int16(70, 1).text(102, L"LIVESECTIONID").handle(330, handleOf(some));
       // Render mode 9 is out of range and ends as 0, the same rule as for DXF group 281.
       b.text(102, L"BACKGROUND").handle(330, handleOf(some)).text(102, L"VIEW").int16(281, 9);
     },
     {},
     [](const QVDbViewTableRecordImpl& v, const QVDbObjectId& some) {
       EXPECT_TRUE(v.m_cameraPlottable);
       EXPECT_EQ(v.m_liveSectionId, some);
       EXPECT_EQ(v.m_viewInfo.m_backgroundId, some);
       EXPECT_EQ(v.m_viewInfo.m_renderMode, 0);
     }},
    {"a value of another code is dropped unread",
     [](qvtest::ChainBuilder& b, const QVDbObjectId&) { b.text(102, L"VIEW").int16(70, 3).int16(70, 4); },
     {"70 4"},
     [](const QVDbViewTableRecordImpl& v, const QVDbObjectId&) { EXPECT_EQ(v.m_viewInfo.m_renderMode, 0); }},
    {"a whole UCS section with its base",
     [](qvtest::ChainBuilder& b, const QVDbObjectId& some) {
       // The section is read by position: the flag, then three points that all have code 10 and
       // are told apart by order alone as origin, x axis and y axis, then elevation, base UCS and
       // orthographic type. The final 70 comes after the complete section, so it is left in the
       // xrecord.
       b.text(102, L"UCS").int16(72, 1).point(10, QVGePoint3d(1, 2, 3)).point(10, QVGePoint3d(0, 1, 0));
       b.point(10, QVGePoint3d(-1, 0, 0)).real(146, 4.5).handle(340, handleOf(some)).int16(79, 2).int16(70, 9);
     },
     {"70 9"},
     [](const QVDbViewTableRecordImpl& v, const QVDbObjectId& some) {
       EXPECT_TRUE(v.m_ucsSavedWithViewport);
       EXPECT_EQ(v.m_viewInfo.m_origin, QVGePoint3d(1, 2, 3));
       EXPECT_EQ(v.m_viewInfo.m_xAxis, QVGeVector3d(0, 1, 0));
       EXPECT_EQ(v.m_viewInfo.m_yAxis, QVGeVector3d(-1, 0, 0));
       EXPECT_EQ(v.m_viewInfo.m_elevation, 4.5);
       EXPECT_EQ(v.m_viewInfo.m_baseUcsId, some);
       EXPECT_EQ(v.m_viewInfo.m_orthoViewType, 2);
     }},
    {"a UCS section without its base",
     [](qvtest::ChainBuilder& b, const QVDbObjectId&) {
       // The base UCS is optional: 79 may follow 146 directly. The flag of 0 does not stop the
       // reading either, as the orthographic type 5 is still taken.
       b.text(102, L"UCS").int16(72, 0).point(10, QVGePoint3d(1, 2, 3)).point(10, QVGePoint3d(1, 0, 0));
       b.point(10, QVGePoint3d(0, 1, 0)).real(146, 1.0).int16(79, 5);
     },
     {},
     [](const QVDbViewTableRecordImpl& v, const QVDbObjectId&) {
       EXPECT_FALSE(v.m_ucsSavedWithViewport);
       EXPECT_EQ(v.m_viewInfo.m_orthoViewType, 5);
       EXPECT_TRUE(v.m_viewInfo.m_baseUcsId.isNull());
     }},
    {"a UCS section whose third item is of another code",
     [](qvtest::ChainBuilder& b, const QVDbObjectId&) {
       // A 10 is due where the 11 stands, so storing ends there. The origin already read stays,
       // the axis and elevation keep their defaults, and the rest of the section is dropped, 146
       // included; the KEPT section after it is untouched.
       b.text(102, L"UCS").int16(72, 1).point(10, QVGePoint3d(1, 2, 3)).point(11, QVGePoint3d(5, 5, 5));
       b.real(146, 9.0).text(102, L"KEPT").int16(70, 1);
     },
     {"102 KEPT", "70 1"},
     [](const QVDbViewTableRecordImpl& v, const QVDbObjectId&) {
       EXPECT_TRUE(v.m_ucsSavedWithViewport);
       EXPECT_EQ(v.m_viewInfo.m_origin, QVGePoint3d(1, 2, 3));
       EXPECT_EQ(v.m_viewInfo.m_xAxis, QVGeVector3d(1, 0, 0));
       EXPECT_EQ(v.m_viewInfo.m_elevation, 0.0);
     }},
    {"a UCS section cut short by the chain's end",
     [](qvtest::ChainBuilder& b, const QVDbObjectId&) {
       // An item ahead of the first marker belongs to no section and stays. The chain ends after
       // the origin, and the values read up to there are kept.
       b.int16(70, 8).text(102, L"UCS").int16(72, 1).point(10, QVGePoint3d(4, 4, 4));
     },
     {"70 8"},
     [](const QVDbViewTableRecordImpl& v, const QVDbObjectId&) {
       EXPECT_EQ(v.m_viewInfo.m_origin, QVGePoint3d(4, 4, 4));
     }},
    {"markers with nothing after them",
     [](qvtest::ChainBuilder& b, const QVDbObjectId&) { b.text(102, L"").int16(70, 2).text(102, L"SUNID"); },
     {"102 ", "70 2"},
     [](const QVDbViewTableRecordImpl& v, const QVDbObjectId&) { EXPECT_TRUE(v.m_viewInfo.m_sunId.isNull()); }},
};

INSTANTIATE_TEST_SUITE_P(Sections, ViewRoundTrip, ::testing::ValuesIn(kSectionCases),
                         [](const ::testing::TestParamInfo<SectionCase>& info) {
                           // gtest allows only letters, digits and underscores in these names, so
                           // the index is used and not the text in what, which has spaces.
                           return "Case" + std::to_string(info.index);
                         });

// --- visual style after loading

struct StyleCase {
  // A view without a style, and the style and render mode expected once convertOnLoad has run for
  // that version.
  int version;
  std::uint8_t renderMode;
  const wchar_t* style;
  std::uint8_t renderModeAfter;
};

class ViewStyles : public Views, public ::testing::WithParamInterface<StyleCase> {
 protected:
  void SetUp() override {
    QVDbDictionary* root = nullptr;
    ASSERT_EQ(drawing.db.getNamedObjectsDictionary(root, QVDB::kForWrite), QVDB::eOk);
    auto* styles = new QVDbDictionary;
    root->setAt(L"ACAD_VISUALSTYLE", styles);
    // The names stand in the order of the render modes that select them: 0 is 2dWireframe, 1
    // Wireframe, 3 Flat, 6 GouraudWithEdges.
    for (const wchar_t* name : {L"2dWireframe", L"Wireframe", L"Hidden", L"Flat", L"Gouraud", L"FlatWithEdges",
                                L"GouraudWithEdges"})
      styleIds[name] = styles->setAt(name, new qvtest::TestObject);
  }
  // Keyed by wstring so that lookup compares the text; with the wchar_t pointers as keys, equal
  // literals could miss each other.
  std::map<std::wstring, QVDbObjectId> styleIds;
};

TEST_P(ViewStyles, AViewWithoutStyleTakesTheOneItsRenderModeNames) {
  const StyleCase c = GetParam();
  QVDbViewTableRecord* view = add(L"Front");
  implOf(view)->m_viewInfo.m_renderMode = c.renderMode;
  implOf(view)->convertOnLoad(view, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(c.version));
  EXPECT_EQ(view->visualStyle(), styleIds[c.style]);
  EXPECT_EQ(implOf(view)->m_viewInfo.m_renderMode, c.renderModeAfter);
}

// Up to version 25 the render mode picks the style and stays: 3 gives Flat and remains 3. From 26
// on it is not consulted: the style is 2dWireframe and the mode is reset to 0. Mode 7 names no
// style, so 2dWireframe is taken and the 7 is kept.
INSTANTIATE_TEST_SUITE_P(Modes, ViewStyles,
                         ::testing::Values(StyleCase{23, 3, L"Flat", 3}, StyleCase{27, 3, L"2dWireframe", 0},
                                           StyleCase{26, 5, L"2dWireframe", 0}, StyleCase{25, 6, L"GouraudWithEdges", 6},
                                           StyleCase{21, 1, L"Wireframe", 1}, StyleCase{23, 7, L"2dWireframe", 7},
                                           StyleCase{23, 0, L"2dWireframe", 0}));

// Version 27 with mode 3 would reset the mode to 0 if the view had no style, so the 3 left at the
// end shows that an existing style skips the whole step.
TEST_F(ViewStyles, AViewWithAStyleKeepsItAndItsRenderMode) {
  QVDbViewTableRecord* view = add(L"Front");
  const QVDbObjectId own = drawing.addBlock();
  implOf(view)->m_viewInfo.m_visualStyleId = own;
  implOf(view)->m_viewInfo.m_renderMode = 3;
  implOf(view)->convertOnLoad(view, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(27));
  EXPECT_EQ(view->visualStyle(), own);
  EXPECT_EQ(implOf(view)->m_viewInfo.m_renderMode, 3);
}

// Covers both ways of finding no style: a record in no database, and a drawing without the styles
// dictionary that ViewStyles adds. In each case the render mode must stay too, although version 27
// would otherwise reset it.
TEST_F(Views, AViewOutsideADatabaseOrWithoutStylesStaysAsItIs) {
  QVDbViewTableRecord loose;
  implOf(&loose)->m_viewInfo.m_renderMode = 3;
  implOf(&loose)->convertOnLoad(&loose, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(27));
  EXPECT_TRUE(loose.visualStyle().isNull());
  EXPECT_EQ(implOf(&loose)->m_viewInfo.m_renderMode, 3);
  QVDbViewTableRecord* view = add(L"Front");
  implOf(view)->m_viewInfo.m_renderMode = 3;
  implOf(view)->convertOnLoad(view, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(27));
  EXPECT_TRUE(view->visualStyle().isNull());
  EXPECT_EQ(implOf(view)->m_viewInfo.m_renderMode, 3);
}

// --- the table

TEST_F(Views, TheIteratorGivesTheViewsInFilingOrder) {
  // B is added before A so that filing order and alphabetical order give different results.
  add(L"B");
  add(L"A");
  QVDbViewTableIterator* raw = nullptr;
  ASSERT_EQ(drawing.views()->newIterator(raw), QVDB::eOk);
  // newIterator leaves the iterator to the caller; the unique_ptr frees it even when an ASSERT in
  // the loop returns early.
  std::unique_ptr<QVDbViewTableIterator> it(raw);
  std::vector<std::wstring> names;
  for (; !it->done(); it->step()) {
    QVDbViewTableRecord* view = nullptr;
    ASSERT_EQ(it->getRecord(view), QVDB::eOk);
    ASSERT_NE(view, nullptr);
    names.push_back(view->getName().c_str());
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"B", L"A"}));
  QVDbViewTableRecord* none = nullptr;
  // Asking again after the end has to report an error, not repeat the last record.
  EXPECT_EQ(it->getRecord(none), QVDB::eOutOfRange);
}

TEST_F(Views, ClassesAndNamesAreRegisteredAsViews) {
  // The lines below dereference desc(), so a missing class registration has to stop the test here.
  ASSERT_NE(QVDbViewTable::desc(), nullptr);
  EXPECT_EQ(QVDbViewTable::desc()->name(), L"AcDbViewTable");
  EXPECT_EQ(QVDbViewTable::desc()->myParent(), QVDbSymbolTable::desc());
  EXPECT_EQ(QVDbViewTableRecord::desc()->dxfName(), L"VIEW");
  EXPECT_EQ(QVDbViewTableImpl().getEntryDxfName(), L"VIEW");
  EXPECT_EQ(QVDbViewTableRecordImpl().dxfClassName(), L"AcDbViewTableRecord");
  QVDbViewTable table;
  EXPECT_EQ(table.queryX(QVDbSymbolTable::desc()), &table);
}

// --- annotation scale of a paper-space viewport

class ViewportScales : public ::testing::Test {
 protected:
  void SetUp() override {
    scales = dynamic_cast<QVDbAnnotationScaleCollection*>(
        drawing.db.objectContextManager()->contextCollection(L"ACDB_ANNOTATIONSCALES"));
    ASSERT_NE(scales, nullptr);
    // The scale lookup takes any QVDbObject and reads its xrecord, so a block's object serves as
    // the viewport. Fixture members are reached directly, and the pointer is good for the whole
    // test.
    viewport = drawing.addBlock().openObject<QVDbObject>(QVDB::kForWrite);
  }
  struct ScaleSpec {
    const wchar_t* name;
    bool unit;
  };
  // The drawing's scale list of these scales; with `fill` the collection
  // takes them as well.
  std::vector<QVDbObjectId> makeList(std::initializer_list<ScaleSpec> specs, bool fill = true) {
    QVDbDictionary* root = nullptr;
    // An EXPECT, because gtest's ASSERT macros return without a value and do not compile in a
    // function that returns a vector.
    EXPECT_EQ(drawing.db.getNamedObjectsDictionary(root, QVDB::kForWrite), QVDB::eOk);
    auto* list = new QVDbDictionary;
    const QVDbObjectId listId = root->setAt(L"ACAD_SCALELIST", list);
    std::vector<QVDbObjectId> ids;
    int n = 0;
    for (const ScaleSpec& spec : specs) {
      auto* scale = new QVDbScale;
      scale->setScaleName(spec.name);
      scale->setIsUnitScale(spec.unit);
      // The keys A0, A1 and so on follow the order of the specs and say nothing about the scale
      // names, so a search by name has to look into the scales themselves.
      ids.push_back(list->setAt((L"A" + std::to_wstring(n++)).c_str(), scale));
    }
    if (fill)
      QVDbInitializeRuntimeAnnotationCollection(listId);
    return ids;
  }
  // The chain is a leading 70 followed by one 340 handle for each scale, in the given order. A
  // second call replaces the xrecord under the same key.
  void nameScales(std::initializer_list<QVDbObjectId> ids) {
    qvtest::ChainBuilder chain;
    chain.int16(70, 1);
    for (const QVDbObjectId& id : ids)
      chain.handle(340, id.handle());
    viewport->createXrecord(L"ASDK_XREC_ANNOTATION_SCALE_INFO", static_cast<QVDB::DuplicateRecordCloning>(1))
        ->setFromRbChain(*chain.chain());
  }
  std::wstring nameOf(const QVDbAnnotationScale* scale) {
    QVDB::String name;
    if (scale == nullptr)
      return L"<none>";
    scale->getName(name);
    return name.c_str();
  }
  std::wstring scaleOfViewport() {
    return nameOf(getViewportAnnoScale(viewport, L"ASDK_XREC_ANNOTATION_SCALE_INFO"));
  }
  qvtest::LayoutDrawing drawing;
  QVDbAnnotationScaleCollection* scales = nullptr;
  QVDbObject* viewport = nullptr;
};

// The list also has a unit scale, which must not win while the viewport names its own. Swapping
// the two ids swaps the result, so the order in the xrecord decides, not the order in the list.
TEST_F(ViewportScales, TheLastScaleTheViewportNamesWins) {
  const std::vector<QVDbObjectId> ids = makeList({{L"A:1", false}, {L"B:1", false}, {L"1:1", true}});
  nameScales({ids[0], ids[1]});
  EXPECT_EQ(scaleOfViewport(), L"B:1");
  nameScales({ids[1], ids[0]});
  EXPECT_EQ(scaleOfViewport(), L"A:1");
}

// The first entry is no unit scale and two later ones are, so neither "first in the list" nor
// "last unit scale" would pass. An xrecord name that is not found leads to the same fallback.
TEST_F(ViewportScales, WithoutItsOwnScaleTheFirstUnitScaleOfTheListIsTaken) {
  makeList({{L"A:1", false}, {L"Unit", true}, {L"Other unit", true}});
  EXPECT_EQ(scaleOfViewport(), L"Unit");
  EXPECT_EQ(nameOf(getViewportAnnoScale(viewport, L"NO_SUCH_XRECORD")), L"Unit");
}

// Neither scale has the unit flag, and 1:1 is second, so it can be found only by its name.
TEST_F(ViewportScales, WithoutAUnitScaleTheScaleNamedOneToOneIsTaken) {
  makeList({{L"1:2", false}, {L"1:1", false}});
  EXPECT_EQ(scaleOfViewport(), L"1:1");
}

// The list exists but the runtime collection has not been given it; the lookup itself has to fill
// the collection before it searches.
TEST_F(ViewportScales, ACollectionNotFilledYetIsFilledFromTheScaleList) {
  makeList({{L"A:1", false}, {L"Unit", true}}, false);
  EXPECT_EQ(scaleOfViewport(), L"Unit");
}

// A drawing whose scale list holds no scale leaves the collection empty:
// there is no scale to give, and that is no internal error.
TEST_F(ViewportScales, ACollectionWithoutScalesGivesNone) {
  makeList({}, false);
  auto* list = drawing.db.getScaleListDictionaryId(false).openObject<QVDbDictionary>(QVDB::kForWrite);
  ASSERT_NE(list, nullptr);
  // The list is not empty, but its one entry is no QVDbScale, so filling has to pass over it and
  // still end with no scale.
  list->setAt(L"A0", new qvtest::TestObject);
  EXPECT_EQ(scaleOfViewport(), L"<none>");
  // An object in no database has no scale list to fall back on, so the lookup returns null.
  qvtest::TestObject loose;
  EXPECT_EQ(getViewportAnnoScale(&loose, L"ASDK_XREC_ANNOTATION_SCALE_INFO"), nullptr);
}

}  // namespace
