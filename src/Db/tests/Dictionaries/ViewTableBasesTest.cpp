// The bases of the view and viewport tables: the view parameters' defaults,
// their DWG fields per version with the announced sun, the XML dump, the
// registration of the abstract classes and the world system of the viewport
// data.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAbstractViewTable.h>
#include <QV/Db/DbAbstractViewTableRecord.h>
#include <QV/Db/DbAbstractViewportData.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbSun.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableRecord.h>

#include "Dictionaries/DbAbstractViewTableRecordImpl.h"
#include "QvRecordingXmlFiler.h"
#include "SymbolTables/DbViewportTableImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::AnnouncingFiler;
using qvtest::DwgItem;
using qvtest::RecordingDwgFiler;

// Both records are made without a database. The bare impl shows the defaults of the shared view
// parameters, and the viewport record shows what it puts over them, such as a height of 9 in place
// of 1.
TEST(ViewTableBases, ANewRecordLooksStraightDownOnTheWorld) {
  qvtest::registerObjectClasses();
  QVDbAbstractViewTableRecordImpl impl;
  const QVViInfo& view = impl.m_viewInfo;
  EXPECT_EQ(view.m_height, 1.0);
  EXPECT_EQ(view.m_lensLength, 50.0);
  EXPECT_EQ(view.m_viewDirection, QVGeVector3d(0, 0, 1));
  EXPECT_FALSE(view.viewMode(QVViInfo::kPerspective));
  EXPECT_FALSE(view.viewMode(QVViInfo::kFrontClip));
  EXPECT_FALSE(view.viewMode(QVViInfo::kBackClip));
  // Of the four mode bits asked for here, this is the one that starts set, so a reader that clears
  // the mode first must also clear this bit for drawings that have it off.
  EXPECT_TRUE(view.viewMode(QVViInfo::kFrontClipAtEye));
  EXPECT_EQ(view.m_renderMode, 0);
  EXPECT_TRUE(view.m_useDefaultLights);
  EXPECT_EQ(view.m_defaultLightingType, 1);
  EXPECT_EQ(view.m_gridMajor, 5);
  EXPECT_EQ(view.m_origin, QVGePoint3d(0, 0, 0));
  EXPECT_EQ(view.m_xAxis, QVGeVector3d(1, 0, 0));
  EXPECT_EQ(view.m_yAxis, QVGeVector3d(0, 1, 0));
  EXPECT_EQ(impl.dxfClassName(), QVDB::String(L"AcDbAbstractViewTableRecord"));
  QVDbViewportTableRecord record;
  EXPECT_EQ(record.height(), 9.0);
  // The width follows from height and aspect ratio: 9 / 0.5068493151 is about 17.757. As the
  // quotient is rounded, the comparison allows a few units in the last place, while the stored
  // height must match exactly.
  EXPECT_DOUBLE_EQ(record.width(), 9.0 / 0.5068493151);
  EXPECT_EQ(record.centerPoint(), QVGePoint2d(10.42990654205607, 4.5));
  EXPECT_EQ(record.viewDirection(), QVGeVector3d(0, 0, 1));
  EXPECT_TRUE(record.frontClipAtEye());
  EXPECT_TRUE(record.visualStyle().isNull());
}

// What one DWG version is expected to file. The cases fall into three groups: 21 without a render
// mode, 23 and 25 with it, 27 and 33 with the lighting fields as well.
struct VersionCase {
  int version;
    // Items after height and width (a colour of the true-colour form takes
  // three).
  size_t viewItems;
  // Set for the versions whose fields do not carry the sun's id. The filer is then told of the sun
  // apart from the items, and reading gives a null id.
  bool announcesSun;
};

class ViewFields : public ::testing::TestWithParam<VersionCase> {};

// Writes one record, counts its items against the version's case, then reads the same items into a
// fresh record. A field that the version leaves out must show the fresh record's default
// afterwards, not the written value.
TEST_P(ViewFields, EachVersionFilesItsViewFields) {
  qvtest::registerObjectClasses();
  const VersionCase& c = GetParam();
  QVDbDatabase db(false, false);
  auto* sun = new QVDbSun;
  QVDbObjectId sunId;
  // The sun gets its id by joining the database. Without a real id the announcement and the field
  // read back could not be told from a null reference.
  ASSERT_EQ(db.addAcDbObject(sunId, sun), QVDB::eOk);
  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(c.version));
  QVDbAbstractViewTableRecordImpl written;
  QVViInfo& view = written.m_viewInfo;
  written.setNameFromFile(L"V");
  // The values from here on differ from a new record's defaults where the read-back depends on the
  // version, so a field that was not filed cannot pass for one that was.
  view.m_height = 4;
  written.m_width = 8;
  view.m_center = QVGePoint2d(1, 2);
  view.m_target = QVGePoint3d(3, 4, 5);
  view.m_viewDirection = QVGeVector3d(1, 1, 1);
  view.m_twist = 0.5;
  view.m_lensLength = 35;
  view.m_frontClip = 1;
  view.m_backClip = -1;
  view.setViewMode(QVViInfo::kPerspective, true);
  view.setViewMode(QVViInfo::kBackClip, true);
  // This bit is on by default, so turning it off shows that the filed mode also clears bits.
  view.setViewMode(QVViInfo::kFrontClipAtEye, false);
  view.setRenderMode(3);
  view.m_useDefaultLights = false;
  view.m_defaultLightingType = 2;
  view.m_brightness = 0.25;
  view.m_contrast = 0.75;
  view.m_ambientColor.setColorIndex(250);
  view.m_sunId = sunId;
  AnnouncingFiler out;
  out.setController(&controller);
  ASSERT_EQ(written.dwgOutFields(&out), QVDB::eOk);
  // The symbol table record's own part is written alone, with the same name and version.
  // Subtracting its item count leaves the view's share, whatever the base part takes in that
  // version.
  QVDbSymbolTableRecordImpl recordPart;
  recordPart.setNameFromFile(L"V");
  RecordingDwgFiler head;
  head.setController(&controller);
  recordPart.dwgOutFields(&head);
  // The 2 stands for height and width, which the case's count leaves out: version 21 must give 2 +
  // 11 = 13 items beyond the base part, version 27 must give 24.
  EXPECT_EQ(out.items().size() - head.items().size(), 2 + c.viewItems);
  EXPECT_EQ(out.announced.size(), c.announcesSun ? 1u : 0u);
  if (c.announcesSun) {
    EXPECT_EQ(out.announced[0].first, sunId);
    EXPECT_EQ(out.announced[0].second, QVDB::kHardOwnershipRef);
  }

  // The reader gets exactly the items the writer produced and the same version; with another
  // version it would expect a different sequence.
  RecordingDwgFiler in(out.items());
  in.setController(&controller);
  QVDbAbstractViewTableRecordImpl read;
  // All eight low bits start set, so the result tells replaced bits from untouched ones. The
  // written mode has perspective and back clip on and the two front clip bits off, so just those
  // two may drop out.
  read.m_viewInfo.m_viewMode = 0xFF;
  ASSERT_EQ(read.dwgInFields(&in), QVDB::eOk);
  // Leftover items would mean that reading and writing disagree about the fields of this version.
  EXPECT_EQ(in.remaining(), 0u);
  const QVViInfo& back = read.m_viewInfo;
  EXPECT_EQ(back.m_height, 4.0);
  EXPECT_EQ(read.m_width, 8.0);
  EXPECT_EQ(back.m_target, QVGePoint3d(3, 4, 5));
  EXPECT_EQ(back.m_lensLength, 35.0);
  // The filed bits are replaced; bit 3 and the upper bits stay.
  EXPECT_EQ(back.m_viewMode, 0xFF & ~(QVViInfo::kFrontClip | QVViInfo::kFrontClipAtEye));
  // Version 21 has no render mode, so the new record's 0 stays; from 23 on the written 3 returns.
  EXPECT_EQ(back.m_renderMode, c.version > 21 ? 3 : 0);
  const bool lighting = c.version > 25;
  // False was written and true is the default, so the expected value is the negation: version 33
  // gives false, version 25 keeps true.
  EXPECT_EQ(back.m_useDefaultLights, !lighting);
  EXPECT_EQ(back.m_defaultLightingType, lighting ? 2 : 1);
  EXPECT_EQ(back.m_brightness, lighting ? 0.25 : 0.0);
  // In the older versions the id is null here although the writer announced the sun.
  EXPECT_EQ(back.m_sunId, lighting ? sunId : QVDbObjectId());
}

INSTANTIATE_TEST_SUITE_P(Versions, ViewFields,
                         ::testing::Values(VersionCase{21, 11, true}, VersionCase{23, 12, true},
                                           VersionCase{25, 12, true}, VersionCase{27, 22, false},
                                           VersionCase{33, 22, false}),
                         [](const ::testing::TestParamInfo<VersionCase>& info) {
                           // The version becomes part of the test's name, such as v27, so a
                           // failure names its version.
                           return "v" + std::to_string(info.param.version);
                         });

TEST(ViewTableBases, TheDumpHoldsEveryViewField) {
  qvtest::registerObjectClasses();
  QVDbViewportTableRecord record;
  record.setName(L"*Active");
  qvtest::RecordingXmlFiler filer;
  record.WriteXmlDump(filer);
  const std::vector<std::string>& lines = filer.lines();
  // Looks for a piece of text in any dumped line. An entry with a value, such as ViewHeight=9,
  // also pins the default, while a bare name such as ViewCenter only asks that the field appears.
  const auto has = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  for (const char* field : {"ViewWidth", "UcsSavedWithViewport=1", "QvUCSInfo", "UcsOrigin", "UcsOrthoViewType",
                            "BaseUcsId=0", "NamedUcsId=0", "QvViInfo", "ViewCenter", "DirFromTarget", "ViewHeight=9",
                            "LensLength=50", "FrontClipAtEyeOn=1", "RenderMode=0", "VisualStyle", "UseDefaultLights=1",
                            "DefaultLightingType=1", "AmbientLightColor", "Sun", "LowerLeft", "UpperRight",
                            "GridFlags=3", "CircleZoomPercent=100", "UcsIconFlags=3"})
    EXPECT_TRUE(has(field)) << field;
}

TEST(ViewTableBases, AbstractClassesAreRegisteredAsThePartsSay) {
  qvtest::registerObjectClasses();
  // Two of the three abstract classes have no class descriptor even after registration. The record
  // class does have one, because the viewport record's descriptor names it as parent.
  EXPECT_EQ(QVDbAbstractViewTable::desc(), nullptr);
  EXPECT_EQ(QVDbAbstractViewportData::desc(), nullptr);
  ASSERT_NE(QVDbAbstractViewTableRecord::desc(), nullptr);
  EXPECT_EQ(QVDbViewportTableRecord::desc()->myParent(), QVDbAbstractViewTableRecord::desc());
  EXPECT_EQ(QVDbViewportTable::desc()->myParent(), QVDbSymbolTable::desc());
  // Pairs a pseudo-constructor with the exact message it must throw.
  struct Case {
    QVRxObject* (*make)();
    const char* text;
  } cases[] = {
      {&QVDbAbstractViewTable::pseudoConstructor, "QVDbAbstractViewTable::pseudoConstructor should be never called!"},
      {&QVDbAbstractViewTableRecord::pseudoConstructor,
       "QVDbAbstractViewTableRecord::pseudoConstructor should be never called!"},
      {&QVDbAbstractViewportData::pseudoConstructor,
       "QVDbAbstractViewportData::pseudoConstructor should be never called!"},
  };
  for (const Case& c : cases) {
    try {
      c.make();
      // Reached only when nothing was thrown. An exception of a type other than runtime_error
      // leaves the loop and is reported by the test framework instead.
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
  // An unregistered class answers no query.
  QVDbAbstractViewTable table;
  EXPECT_EQ(table.queryX(QVDbSymbolTable::desc()), nullptr);
}

// Overrides nothing, so the calls below run the base class's own implementations.
class WorldData : public QVDbAbstractViewportData {};

TEST(ViewTableBases, ViewportDataGivesTheWorldSystem) {
  WorldData data;
  // The three outputs start away from the world system, so the first pass shows that they are
  // overwritten and not just left alone.
  QVGePoint3d origin(5, 5, 5);
  QVGeVector3d x(0, 0, 1);
  QVGeVector3d y(0, 0, 1);
  QVDbViewportTableRecord viewport;
  // Runs once with no viewport and once with a real one; the answer must not depend on it. The
  // casts give both list elements the same type, without which the braced list has no deducible
  // element type.
  for (const QVRxObject* which : {static_cast<const QVRxObject*>(nullptr), static_cast<const QVRxObject*>(&viewport)}) {
    // False comes back although the outputs are filled, so a caller must not take it to mean that
    // origin and axes were left untouched.
    EXPECT_FALSE(data.getUcs(which, origin, x, y));
    EXPECT_EQ(origin, QVGePoint3d(0, 0, 0));
    EXPECT_EQ(x, QVGeVector3d(1, 0, 0));
    EXPECT_EQ(y, QVGeVector3d(0, 1, 0));
    EXPECT_EQ(data.elevation(which), 0.0);
  }
}

TEST(ViewportRecords, CornersOutsideTheUnitSquareAreReset) {
  // The cases cover zero width (0.5 to 0.5), a top edge at 1.5, a valid square that touches the
  // edge at 1, a left edge at -0.1 and zero height.
  struct Case {
    QVGePoint2d lowerLeft;
    QVGePoint2d upperRight;
    bool reset;
  } cases[] = {{{0.5, 0}, {0.5, 1}, true}, {{0, 0}, {1, 1.5}, true}, {{0.25, 0.25}, {0.75, 1}, false},
               {{-0.1, 0}, {1, 1}, true}, {{0, 0.5}, {1, 0.5}, true}};
  for (const Case& c : cases) {
    QVDbViewportTableRecordImpl record;
    record.m_lowerLeft = c.lowerLeft;
    record.m_upperRight = c.upperRight;
    record.checkTileModeCorners();
    // Both corners are reset together: with {0, 0} and {1, 1.5} only the upper one is out of
    // range, yet the result is the full unit square. Valid corners stay exactly as they were.
    EXPECT_EQ(record.m_lowerLeft, c.reset ? QVGePoint2d(0, 0) : c.lowerLeft);
    EXPECT_EQ(record.m_upperRight, c.reset ? QVGePoint2d(1, 1) : c.upperRight);
  }
}

TEST(ViewportRecords, TheRecordFieldsOfEachVersionReadBack) {
  qvtest::registerObjectClasses();
  // 26 stands apart from its neighbours: it lacks the snap fields that 23 and 27 both have, so
  // those checks ask for this one version and not for a range.
  for (int version : {21, 23, 26, 27, 33}) {
    QVDbFilerController controller;
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    QVDbViewportTableRecordImpl written;
    written.setNameFromFile(L"*Active");
    // Lower left (0, 0.5) and upper right (0.5, 1) form a proper rectangle inside the unit square,
    // so a corner check has no cause to reset them.
    written.m_lowerLeft = QVGePoint2d(0, 0.5);
    written.m_upperRight = QVGePoint2d(0.5, 1);
    written.m_snapAngle = 0.25;
    written.m_snapBase = QVGePoint2d(2, 3);
    written.m_gridFlags = 7;
    written.m_viewInfo.m_gridMajor = 10;
    written.m_viewInfo.m_elevation = 4;
    written.m_iconFlag4 = true;
    RecordingDwgFiler out;
    out.setController(&controller);
    ASSERT_EQ(written.dwgOutFields(&out), QVDB::eOk);
    RecordingDwgFiler in(out.items());
    in.setController(&controller);
    QVDbViewportTableRecordImpl read;
    ASSERT_EQ(read.dwgInFields(&in), QVDB::eOk) << version;
    EXPECT_EQ(in.remaining(), 0u) << version;
    EXPECT_EQ(read.m_lowerLeft, QVGePoint2d(0, 0.5)) << version;
    // The pre-release of R2007 carries neither snap angle nor snap base.
    EXPECT_EQ(read.m_snapAngle, version == 26 ? 0.0 : 0.25) << version;
    EXPECT_EQ(read.m_snapBase, version == 26 ? QVGePoint2d(0, 0) : QVGePoint2d(2, 3)) << version;
    // Elevation and the icon flag start with version 23; for 21 the new record's 0 and false
    // remain.
    EXPECT_EQ(read.m_viewInfo.m_elevation, version > 21 ? 4.0 : 0.0) << version;
    EXPECT_EQ(read.m_iconFlag4, version > 21) << version;
    // The grid fields start with 26. Earlier versions leave the defaults, flags 3 and a major line
    // every 5, in place of the written 7 and 10.
    EXPECT_EQ(read.m_gridFlags, version > 25 ? 7 : 3) << version;
    EXPECT_EQ(read.m_viewInfo.m_gridMajor, version > 25 ? 10 : 5) << version;
  }
}

}  // namespace
