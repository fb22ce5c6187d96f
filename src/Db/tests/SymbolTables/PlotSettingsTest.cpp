// Plot settings: a new object's values, the DWG fields of each version with
// the view to plot by name or by reference, the DXF groups both ways, the
// XML dump, the file dependencies of the plot configuration and the style
// sheet, the registration and the operations that are not implemented.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbPlotSettings.h>
#include <QV/Db/DbViewTable.h>
#include <QV/Db/DbViewTableRecord.h>

#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "SymbolTables/DbPlotSettingsImpl.h"
#include "support/LayoutDrawing.h"
#include "support/RecordStreams.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// Takes a const pointer yet returns a writable implementation object, so a test can set fields
// whose public setters only throw and compare stored values with what the public getters answer.
QVDbPlotSettingsImpl* implOf(const QVDbPlotSettings* settings) { return QVDbPlotSettingsImpl::getImpl(settings); }

// Holds one drawing and one filer controller for the whole test. Both are members, so the ids,
// records and filers that refer to them stay valid until the test body ends.
class PlotSettings : public ::testing::Test {
 protected:
  // The object goes to the drawing's database as a raw pointer and no test deletes it. Tests that
  // need an object without a database declare a QVDbPlotSettings on the stack instead.
  QVDbPlotSettings* add() {
    auto* settings = new QVDbPlotSettings;
    QVDbObjectId id;
    drawing.db.addAcDbObject(id, settings);
    return settings;
  }
  // Gives back the id rather than the record, because the plot settings hold their view as an id
  // and look its name up when asked.
  QVDbObjectId addView(const wchar_t* name) {
    auto* view = new QVDbViewTableRecord;
    view->setName(name);
    QVDbObjectId id;
    drawing.views()->add(id, view);
    return id;
  }
  // There is one controller, changed in place: a later call also changes the version seen by a
  // filer that was given the controller before. Each test therefore finishes with one filer before
  // it asks for the next version.
  QVDbFilerController& controllerOf(int version) {
    controller.SetDatabase(&drawing.db);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    return controller;
  }
  // Settings with a value in every field.
  QVDbPlotSettings* full() {
    QVDbPlotSettings* settings = add();
    QVDbPlotSettingsImpl* s = implOf(settings);
    // Neighbouring fields get different values, such as 10, 11, 12 and 13 for the four margins, so
    // that two fields swapped on writing or reading make a comparison fail.
    s->m_paperImageOrigin = QVGePoint2d(1, 2);
    s->m_stdScaleFactor = 0.5;
    s->m_stdScaleType = 7;
    s->m_currentStyleSheet = L"monochrome.ctb";
    s->m_plotType = 4;
    s->m_plotRotation = 1;
    s->m_plotPaperUnits = 2;
    s->m_drawingUnits = 3;
    s->m_realWorldUnits = 4;
    s->m_windowMax = QVGePoint2d(5, 6);
    s->m_windowMin = QVGePoint2d(-1, -2);
    s->m_plotOrigin = QVGePoint2d(7, 8);
    s->m_paperHeight = 297;
    s->m_paperWidth = 210;
    s->m_topMargin = 10;
    s->m_rightMargin = 11;
    s->m_bottomMargin = 12;
    s->m_leftMargin = 13;
    // Both ids come from the drawing that also reads the record back, so a reference or a view
    // name written out resolves to the same object on the way in.
    s->m_plotViewId = addView(L"Plan");
    s->m_shadePlotId = drawing.addBlock();
    s->m_canonicalMediaName = L"ISO_A4_(210.00_x_297.00_MM)";
    s->m_plotCfgName = L"DWG To PDF.pc3";
    s->m_plotSettingsName = L"Setup 1";
    // 0x2B5 is the 0x2B0 (688) of a new object plus 0x1 and 0x4, the bits behind
    // plotViewportBorders and plotCentered, so it can be told from a value that was never read.
    s->m_plotLayoutFlags = 0x2B5;
    s->m_shadePlot = 3;
    s->m_shadePlotResLevel = 5;
    s->m_shadePlotCustomDpi = 600;
    return settings;
  }
  qvtest::LayoutDrawing drawing;
  QVDbFilerController controller;
};

TEST_F(PlotSettings, ANewObjectPlotsNothingAtOneToOne) {
  QVDbPlotSettings settings;
  // The getter does not return the stored text: a configuration held as "none_device" is reported
  // as "None".
  EXPECT_EQ(settings.getPlotCfgName(), L"None");
  EXPECT_EQ(implOf(&settings)->m_plotCfgName, L"none_device");
  EXPECT_EQ(settings.plotType(), 5);
  EXPECT_EQ(settings.stdScaleType(), 16);
  double scale = 0;
  settings.getStdScale(scale);
  EXPECT_EQ(scale, 1.0);
  double numerator = 0;
  double denominator = 0;
  settings.getCustomPrintScale(numerator, denominator);
  EXPECT_EQ(numerator, 1.0);
  EXPECT_EQ(denominator, 1.0);
  // 688 is 0x2B0, that is 0x200 + 0x80 + 0x20 + 0x10. Bits 0x10 and 0x20 make useStandardScale and
  // plotPlotStyles true below, while the clear bits 0x1 and 0x400 make plotViewportBorders and
  // modelType false.
  EXPECT_EQ(implOf(&settings)->m_plotLayoutFlags, 688);
  EXPECT_TRUE(settings.useStandardScale());
  EXPECT_TRUE(settings.plotPlotStyles());
  EXPECT_FALSE(settings.plotViewportBorders());
  EXPECT_FALSE(settings.modelType());
  EXPECT_EQ(implOf(&settings)->m_shadePlot, 0);
  EXPECT_EQ(implOf(&settings)->m_shadePlotResLevel, 2);
  EXPECT_EQ(implOf(&settings)->m_shadePlotCustomDpi, 300);
  // The variables start at one, so the margin sum would be 4 if getPlotPaperMargins left them
  // alone.
  double a = 1, b = 1, c = 1, d = 1;
  settings.getPlotPaperMargins(a, b, c, d);
  EXPECT_EQ(a + b + c + d, 0.0);
  settings.getPlotPaperSize(a, b);
  EXPECT_EQ(a + b, 0.0);
  settings.getPlotWindowArea(a, b, c, d);
  EXPECT_EQ(a + b + c + d, 0.0);
  settings.getPlotOrigin(a, b);
  EXPECT_EQ(a + b, 0.0);
  EXPECT_EQ(settings.getPaperImageOrigin(), QVGePoint2d(0, 0));
  EXPECT_TRUE(settings.getPlotViewName().isEmpty());
}

TEST_F(PlotSettings, FlagBitsAnswerTheirAccessors) {
  struct Case {
    std::uint16_t bit;
    std::function<bool(const QVDbPlotSettings&)> get;
  } cases[] = {
      {0x1, [](const QVDbPlotSettings& s) { return s.plotViewportBorders(); }},
      {0x2, [](const QVDbPlotSettings& s) { return s.showPlotStyles(); }},
      {0x4, [](const QVDbPlotSettings& s) { return s.plotCentered(); }},
      {0x8, [](const QVDbPlotSettings& s) { return s.plotHidden(); }},
      {0x10, [](const QVDbPlotSettings& s) { return s.useStandardScale(); }},
      {0x20, [](const QVDbPlotSettings& s) { return s.plotPlotStyles(); }},
      {0x400, [](const QVDbPlotSettings& s) { return s.modelType(); }},
  };
  for (const Case& c : cases) {
    QVDbPlotSettings settings;
    // Each bit is tried alone and then with every other bit set. For 0x4 the flags are 0x0004 and
    // then 0xFFFB, so a getter that tests a wrong or additional bit fails one of the two checks.
    implOf(&settings)->m_plotLayoutFlags = c.bit;
    EXPECT_TRUE(c.get(settings)) << c.bit;
    // The operator ~ works on an int after promotion, so the result is cast back to the 16 bits of
    // the field.
    implOf(&settings)->m_plotLayoutFlags = static_cast<std::uint16_t>(~c.bit);
    EXPECT_FALSE(c.get(settings)) << c.bit;
  }
  QVDbPlotSettings settings;
  settings.setModelType(true);
  // Setting the model type may touch only its own bit: 688 becomes 1712 and returns to 688 when
  // the bit is cleared, with the other flags kept.
  EXPECT_EQ(implOf(&settings)->m_plotLayoutFlags, 688 | 0x400);
  settings.setModelType(false);
  EXPECT_EQ(implOf(&settings)->m_plotLayoutFlags, 688);
}

// --- DWG

class PlotSettingsDwg : public PlotSettings, public ::testing::WithParamInterface<int> {};

// Writes a full object as a record of the given version, reads it into a second object of the same
// drawing and compares the two. Fields the version does not carry are checked against their
// default or their earlier value.
TEST_P(PlotSettingsDwg, EachVersionFilesItsFields) {
  const int version = GetParam();
  const QVDbPlotSettings* settings = full();
  const QVDbPlotSettingsImpl* s = implOf(settings);
  const qvtest::Record record = qvtest::writeRecord(drawing.db, version, [&](QVDwgFileSplitStream& stream) {
    ASSERT_EQ(s->dwgOutFields(&stream), QVDB::eOk);
    // This number follows the last field. Reading it back intact after dwgInFields shows that the
    // reader consumed exactly what the writer produced; one field too many or too few would shift
    // the position.
    stream.WriteInt32(0x5EA1);
  });
  QVDbPlotSettings* back = add();
  QVDbPlotSettingsImpl* loaded = implOf(back);
  // An older file without shade-plot fields means their defaults.
  loaded->m_shadePlot = 9;
  // Nine is neither the written value nor the default of these fields, so the checks can tell a
  // field that was read or reset from one that was left untouched.
  loaded->m_shadePlotResLevel = 9;
  loaded->m_shadePlotCustomDpi = 9;
  // Unlike the three numbers above, the shade-plot id is not reset when the version lacks it. This
  // block's id differs from the one written, so it shows whether the old id was kept.
  const QVDbObjectId sentinel = drawing.addBlock();
  loaded->m_shadePlotId = sentinel;
  auto stream = qvtest::readRecord(record, controllerOf(version));
  ASSERT_EQ(loaded->dwgInFields(stream.get()), QVDB::eOk);
  EXPECT_EQ(stream->ReadInt32(), 0x5EA1);
  EXPECT_EQ(back->getPlotSettingsName(), L"Setup 1");
  EXPECT_EQ(back->getPlotCfgName(), L"DWG To PDF.pc3");
  EXPECT_EQ(loaded->m_plotLayoutFlags, 0x2B5);
  double left = 0, bottom = 0, right = 0, top = 0;
  back->getPlotPaperMargins(left, bottom, right, top);
  // The margins are compared as one list of texts in the order left, bottom, right, top, so a
  // failure prints all four together and a swapped pair is easy to spot.
  EXPECT_EQ(Lines({std::to_string(left), std::to_string(bottom), std::to_string(right), std::to_string(top)}),
            Lines({std::to_string(13.0), std::to_string(12.0), std::to_string(11.0), std::to_string(10.0)}));
  double width = 0, height = 0;
  back->getPlotPaperSize(width, height);
  EXPECT_EQ(width, 210.0);
  EXPECT_EQ(height, 297.0);
  EXPECT_EQ(back->getCanonicalMediaName(), L"ISO_A4_(210.00_x_297.00_MM)");
  EXPECT_EQ(loaded->m_plotOrigin, QVGePoint2d(7, 8));
  EXPECT_EQ(back->plotPaperUnits(), 2);
  EXPECT_EQ(back->plotRotation(), 1);
  EXPECT_EQ(back->plotType(), 4);
  EXPECT_EQ(loaded->m_windowMin, QVGePoint2d(-1, -2));
  EXPECT_EQ(loaded->m_windowMax, QVGePoint2d(5, 6));
  // The id matches for the old versions too, although they carry only the name, because "Plan" is
  // looked up in the same drawing that wrote it.
  EXPECT_EQ(loaded->m_plotViewId, s->m_plotViewId);
  EXPECT_EQ(back->getPlotViewName(), L"Plan");
  EXPECT_EQ(loaded->m_realWorldUnits, 4.0);
  EXPECT_EQ(loaded->m_drawingUnits, 3.0);
  EXPECT_EQ(back->getCurrentStyleSheet(), L"monochrome.ctb");
  EXPECT_EQ(back->stdScaleType(), 7);
  EXPECT_EQ(loaded->m_stdScaleFactor, 0.5);
  EXPECT_EQ(back->getPaperImageOrigin(), QVGePoint2d(1, 2));
  // The limits fall between the tested versions. Version 23 gives the defaults 0, 2 and 300;
  // version 25 gives 3, 5 and 600 but keeps the sentinel id; version 27 also reads the id.
  const bool r2004 = version >= 24;
  EXPECT_EQ(loaded->m_shadePlot, r2004 ? 3 : 0);
  EXPECT_EQ(loaded->m_shadePlotResLevel, r2004 ? 5 : 2);
  EXPECT_EQ(loaded->m_shadePlotCustomDpi, r2004 ? 600 : 300);
  EXPECT_EQ(back->shadePlotId(), version >= 26 ? s->m_shadePlotId : sentinel);
}

// The values lie on both sides of the limits 24 and 26: 21 and 23 have no shade-plot fields, 25
// has the numbers without the id, and 27 and above have both.
INSTANTIATE_TEST_SUITE_P(Versions, PlotSettingsDwg, ::testing::Values(21, 23, 25, 27, 29, 31, 33));

// Looks for the view name among the recorded items instead of reading it back, since a round trip
// ends with the same id whether the name or the reference was written.
TEST_F(PlotSettings, BeforeR2004TheViewToPlotTravelsByName) {
  QVDbPlotSettings* settings = full();
  // Each call uses a fresh filer, so items recorded for one version cannot answer for the next.
  const auto viewItem = [&](int version) {
    RecordingDwgFiler writer;
    writer.setController(&controllerOf(version));
    implOf(settings)->dwgOutFields(&writer);
    std::vector<std::string> lines = writer.lines();
    return std::find(lines.begin(), lines.end(), "String Plan") != lines.end();
  };
  EXPECT_TRUE(viewItem(23));
  EXPECT_FALSE(viewItem(25));
  // A name the view table does not hold leaves no view to plot.
  implOf(settings)->setPlotViewName(drawing.db, L"Nowhere");
  EXPECT_TRUE(implOf(settings)->m_plotViewId.isNull());
  // The lookup ignores case, and the name reported afterwards is the record's own spelling,
  // "Plan", not the text passed in.
  implOf(settings)->setPlotViewName(drawing.db, L"plan");
  EXPECT_EQ(settings->getPlotViewName(), L"Plan");
  // No view was added to this database. The id found in the step before must therefore be cleared,
  // not kept, when the same name is looked up here.
  QVDbDatabase bare(false, false);
  implOf(settings)->setPlotViewName(bare, L"Plan");
  EXPECT_TRUE(implOf(settings)->m_plotViewId.isNull());
}

// Puts the id of a block where a view's id belongs. The getter has to answer with an empty name
// and log the failed cast, without throwing.
TEST_F(PlotSettings, AViewToPlotOfAnotherClassGivesNoName) {
  QVDbPlotSettings* settings = add();
  implOf(settings)->m_plotViewId = drawing.addBlock();
  // Empties the log first, so that the message found below comes from getPlotViewName and not from
  // the setup.
  qvtest::clearLoggedLines();
  EXPECT_TRUE(settings->getPlotViewName().isEmpty());
  const std::vector<std::string> lines = qvtest::loggedLines("base");
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) {
                           return l.find("Cast resulted in nullptr in openObject") != std::string::npos;
                         }),
            lines.end());
}

// The extra text is written and read only when the filer is not a file filer. Both directions must
// decide this in the same way, or the fields after it would be read out of step.
TEST_F(PlotSettings, InMemoryFilersCarryTheTextThatFilesDoNot) {
  QVDbPlotSettings* settings = full();
  implOf(settings)->m_inMemoryText = L"scratch";
  for (QVDB::FilerType type : {QVDB::kFileFiler, QVDB::kDeepCloneFiler}) {
    RecordingDwgFiler writer(type);
    writer.setController(&controllerOf(33));
    ASSERT_EQ(implOf(settings)->dwgOutFields(&writer), QVDB::eOk);
    const Lines lines = writer.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "String scratch"), type == QVDB::kFileFiler ? 0 : 1);
    QVDbPlotSettings back;
    // The reader gets the writer's type along with its items, because the type decides whether the
    // extra string is expected.
    RecordingDwgFiler reader(writer.items(), type);
    reader.setController(&controllerOf(33));
    ASSERT_EQ(implOf(&back)->dwgInFields(&reader), QVDB::eOk);
    // Nothing may be left over: an unread item would mean that the reader skipped something the
    // writer had put out.
    EXPECT_EQ(reader.remaining(), 0u);
    EXPECT_EQ(implOf(&back)->m_inMemoryText, type == QVDB::kFileFiler ? L"" : L"scratch");
  }
}

// --- file dependencies

TEST_F(PlotSettings, OnlyAPc3FileIsAPlotConfigurationDependency) {
  struct Case {
    const wchar_t* name;
    bool recorded;
  } cases[] = {{L"DWG To PDF.pc3", true}, {L"PLOTTER.PC3", true}, {L"a.Pc3", true}, {L".pc3", true},
               {L"pc3", false},           {L"device.pc2", false}, {L"none_device", false}, {L"", false}};
  for (const Case& c : cases) {
    QVDbPlotSettingsImpl::Pc3QVDbFileDependency dependency;
    dependency.setFileName(c.name, &drawing.db, true);
    // A refused name is not stored at all: the file name stays empty and no dependency is created,
    // yet the feature name is the same in both cases.
    EXPECT_EQ(dependency.fileName(), c.recorded ? QVDB::String(c.name) : QVDB::String()) << c.name;
    EXPECT_EQ(dependency.isDependencyCreated(), c.recorded) << c.name;
    EXPECT_EQ(dependency.feature(), L"Acad:PlotConfig");
  }
}

TEST_F(PlotSettings, AFileReadRecordsTheDependenciesOfADrawingsObject) {
  QVDbPlotSettings* settings = full();
  RecordingDwgFiler writer;
  writer.setController(&controllerOf(33));
  ASSERT_EQ(implOf(settings)->dwgOutFields(&writer), QVDB::eOk);
  // The object that reads belongs to the drawing, which gives its dependencies a database to be
  // recorded in. Without a database, setFileName keeps the name but leaves the dependency not
  // created.
  QVDbPlotSettings* back = add();
  RecordingDwgFiler reader(writer.items());
  reader.setController(&controllerOf(33));
  ASSERT_EQ(implOf(back)->dwgInFields(&reader), QVDB::eOk);
  EXPECT_TRUE(implOf(back)->m_plotCfgDependency.isDependencyCreated());
  EXPECT_EQ(implOf(back)->m_plotCfgDependency.fileName(), L"DWG To PDF.pc3");
  EXPECT_TRUE(implOf(back)->m_plotStyleDependency.isDependencyCreated());
  EXPECT_EQ(implOf(back)->m_plotStyleDependency.fileName(), L"monochrome.ctb");
  EXPECT_EQ(implOf(back)->m_plotStyleDependency.feature(), L"Acad:PlotStyle");
}

TEST_F(PlotSettings, ClosingMarksANamedPlotConfigurationCreated) {
  QVDbPlotSettings loose;
  // With a null database the name is stored but the dependency is not yet marked as created;
  // subClose does that afterwards. The name ends in ".pc3", as it must to be kept.
  implOf(&loose)->m_plotCfgDependency.setFileName(L"plotter.pc3", nullptr, true);
  EXPECT_FALSE(implOf(&loose)->m_plotCfgDependency.isDependencyCreated());
  EXPECT_EQ(loose.subClose(), QVDB::eOk);
  EXPECT_TRUE(implOf(&loose)->m_plotCfgDependency.isDependencyCreated());
}

// --- DXF

TEST_F(PlotSettings, DxfGroupsOfEachVersion) {
  QVDbPlotSettings* settings = full();
  // Returns the group codes in the order written, starting at the first 100, the subclass marker,
  // so that groups written ahead of it do not enter the comparison.
  const auto codes = [&](int version) {
    RecordingDxfFiler writer;
    writer.setController(&controllerOf(version));
    implOf(settings)->dxfOutFields(&writer);
    std::vector<int> out;
    for (const DxfItem& item : writer.items())
      out.push_back(item.code);
    const auto marker = std::find(out.begin(), out.end(), 100);
    return std::vector<int>(marker, out.end());
  };
  const std::vector<int> r2000 = {100, 1,  2,  4,  6,   40,  41,  42,  43, 44, 45, 46, 47, 48, 49,
                                  140, 141, 142, 143, 70, 72, 73, 74, 7,  75, 147, 148, 149};
  EXPECT_EQ(codes(23), r2000);
  std::vector<int> r2004 = r2000;
  // The first 25 codes run from 100 to 75, so the three shade-plot groups land between 75 and 147.
  // Their place matters because the whole sequence is compared.
  r2004.insert(r2004.begin() + 25, {76, 77, 78});
  EXPECT_EQ(codes(25), r2004);
  std::vector<int> r2007 = r2004;
  // From version 26 on, the shade-plot id follows as the last group, 333.
  r2007.push_back(333);
  EXPECT_EQ(codes(27), r2007);
  // A null id writes no group 333 at all, so even version 33 gives the same list as version 25.
  implOf(settings)->m_shadePlotId = QVDbObjectId();
  EXPECT_EQ(codes(33), r2004);
}

TEST_F(PlotSettings, EveryDxfFieldReadsBackAsWritten) {
  const QVDbPlotSettings* settings = full();
  const QVDbPlotSettingsImpl* s = implOf(settings);
  for (int version : {23, 25, 27, 33}) {
    SCOPED_TRACE(version);
    RecordingDxfFiler writer;
    writer.setController(&controllerOf(version));
    ASSERT_EQ(s->dxfOutFields(&writer), QVDB::eOk);
    const std::vector<DxfItem> groups = qvtest::itemsFrom(writer, "100 String AcDbPlotSettings", true);
    ASSERT_FALSE(groups.empty());
    // A new object for each version keeps values read in one pass from satisfying the checks of
    // the next.
    QVDbPlotSettings* back = add();
    QVDbPlotSettingsImpl* loaded = implOf(back);
    // Versions before 24 write no groups 76, 77 and 78, so the reader has to replace this 9 with
    // the default 0.
    loaded->m_shadePlot = 9;
    RecordingDxfFiler reader(groups);
    reader.setController(&controllerOf(version));
    ASSERT_EQ(loaded->dxfInFields(&reader), QVDB::eOk);
    EXPECT_EQ(loaded->m_plotSettingsName, s->m_plotSettingsName);
    EXPECT_EQ(loaded->m_plotCfgName, s->m_plotCfgName);
    EXPECT_TRUE(loaded->m_plotCfgDependency.isDependencyCreated());
    EXPECT_EQ(loaded->m_canonicalMediaName, s->m_canonicalMediaName);
    // DXF group 6 holds the view's name, so the id matches only if the reader finds "Plan" in the
    // drawing's view table.
    EXPECT_EQ(loaded->m_plotViewId, s->m_plotViewId);
    EXPECT_EQ(loaded->m_leftMargin, 13.0);
    EXPECT_EQ(loaded->m_bottomMargin, 12.0);
    EXPECT_EQ(loaded->m_rightMargin, 11.0);
    EXPECT_EQ(loaded->m_topMargin, 10.0);
    EXPECT_EQ(loaded->m_paperWidth, 210.0);
    EXPECT_EQ(loaded->m_paperHeight, 297.0);
    EXPECT_EQ(loaded->m_plotOrigin, s->m_plotOrigin);
    EXPECT_EQ(loaded->m_windowMin, s->m_windowMin);
    EXPECT_EQ(loaded->m_windowMax, s->m_windowMax);
    EXPECT_EQ(loaded->m_realWorldUnits, 4.0);
    EXPECT_EQ(loaded->m_drawingUnits, 3.0);
    EXPECT_EQ(loaded->m_plotLayoutFlags, 0x2B5);
    EXPECT_EQ(loaded->m_plotPaperUnits, 2);
    EXPECT_EQ(loaded->m_plotRotation, 1);
    EXPECT_EQ(loaded->m_plotType, 4);
    EXPECT_EQ(loaded->m_currentStyleSheet, s->m_currentStyleSheet);
    EXPECT_EQ(loaded->m_stdScaleType, 7);
    EXPECT_EQ(loaded->m_stdScaleFactor, 0.5);
    EXPECT_EQ(loaded->m_paperImageOrigin, s->m_paperImageOrigin);
    const bool r2004 = version >= 24;
    EXPECT_EQ(loaded->m_shadePlot, r2004 ? 3 : 0);
    EXPECT_EQ(loaded->m_shadePlotResLevel, r2004 ? 5 : 2);
    EXPECT_EQ(loaded->m_shadePlotCustomDpi, r2004 ? 600 : 300);
    // The object is new and its id was not set beforehand, so a version without group 333 leaves
    // it null.
    EXPECT_EQ(loaded->m_shadePlotId, version >= 26 ? s->m_shadePlotId : QVDbObjectId());
  }
}

// A different subclass marker ends the read with eOk and leaves the object as it was. Group 1
// after it would be the page setup name, but it is not taken.
TEST_F(PlotSettings, DxfWithoutTheMarkerReadsNothingMore) {
  QVDbPlotSettings settings;
  implOf(&settings)->m_shadePlot = 9;
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbOther"), DxfItem::ofText(1, L"Name")});
  ASSERT_EQ(implOf(&settings)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_TRUE(settings.getPlotSettingsName().isEmpty());
  // The shade-plot defaults are applied only once the right marker has been found, so the 9 stays
  // here, whereas a version 23 read with the marker turns it into 0.
  EXPECT_EQ(implOf(&settings)->m_shadePlot, 9);
}

// --- XML

TEST_F(PlotSettings, TheDumpNamesEveryField) {
  QVDbPlotSettings* settings = full();
  qvtest::RecordingXmlFiler filer;
  implOf(settings)->WriteXmlDump(filer);
  Lines names;
  for (const std::string& line : filer.lines()) {
    // A field's name stands between the first space and the next equals sign: "WriteString
    // PlotViewName=Plan code=6" gives "PlotViewName". Lines without both signs are passed over.
    const size_t space = line.find(' ');
    const size_t equals = line.find('=', space);
    if (space != std::string::npos && equals != std::string::npos)
      names.push_back(line.substr(space + 1, equals - space - 1));
  }
  // The list is compared from the subclass marker on, so entries dumped before it play no part.
  // Order counts as well as presence.
  const auto marker = std::find(names.begin(), names.end(), "SubclassMarker");
  ASSERT_NE(marker, names.end());
  EXPECT_EQ(Lines(marker, names.end()),
            (Lines{"SubclassMarker", "PageSetupName", "PrinterOrConfigFileName", "PaperSize", "PlotViewName",
                   "LeftMargin", "BottomMargin", "RightMargin", "TopMargin", "PaperWidth", "PaperHeight", "Origin",
                   "WindowMin", "WindowMax", "PlotViewId", "RealWorldUnits", "DrawingUnits", "PlotLayoutFlags",
                   "PlotPaperUnits", "PlotRotation", "PlotType", "CurrentStyleSheet", "ScaleType", "ShadePlot",
                   "ShadePlotResLevel", "ShadePlotCustomDPI", "ScaleFactor", "PaperImageOrigin", "VisualStyleId"}));
  // The dump shows the view twice, by name here and by reference as PlotViewId, and the name
  // carries the DXF group code 6.
  EXPECT_NE(std::find(filer.lines().begin(), filer.lines().end(), "WriteString PlotViewName=Plan code=6"),
            filer.lines().end());
}

// --- class and stubs

TEST_F(PlotSettings, TheClassIsRegisteredByNameAsADbxClass) {
  QVRxClass* cls = QVDbPlotSettings::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbPlotSettings");
  EXPECT_EQ(cls->dxfName(), L"PLOTSETTINGS");
  EXPECT_EQ(cls->appName(), L"ObjectDBX Classes");
  EXPECT_EQ(cls->proxyFlags(), 0x8000u);
  QVDB::MaintenanceReleaseVersion maintenance{};
  // One call answers both numbers: the version is returned and the maintenance release is written
  // through the pointer.
  EXPECT_EQ(static_cast<int>(cls->getClassVersion(&maintenance)), 22);
  EXPECT_EQ(static_cast<int>(maintenance), 42);
  EXPECT_EQ(cls->myParent(), QVDbObject::desc());
  QVDbPlotSettings settings;
  // Asking an object for its own class gives back the same object, which ties the registered
  // description to the C++ type.
  EXPECT_EQ(settings.queryX(cls), &settings);
  EXPECT_EQ(settings.isA(), cls);
}

TEST_F(PlotSettings, OperationsThatAreNotImplementedSaySo) {
  QVDbPlotSettings* settings = add();
  // These variables serve to select overloads. getPlotOrigin with a point is not implemented, for
  // instance, while getPlotOrigin with two doubles works and is used in the tests above.
  const wchar_t* text = nullptr;
  QVGePoint2d point;
  void* stream = nullptr;
  // Each operation sits in its own callable so that one exception does not keep the others from
  // running. The list includes useStandardScale of the implementation object, although the public
  // method of that name does answer.
  const std::function<void()> calls[] = {
      [&] { settings->addToPlotSettingsDict(&drawing.db); },
      [&] { settings->setPlotSettingsName(L"X"); },
      [&] { settings->setPlotViewportBorders(true); },
      [&] { settings->setPlotPlotStyles(true); },
      [&] { settings->setShowPlotStyles(true); },
      [&] { settings->setPlotHidden(true); },
      [&] { settings->scaleLineweights(); },
      [&] { settings->setScaleLineweights(true); },
      [&] { settings->printLineweights(); },
      [&] { settings->setPrintLineweights(true); },
      [&] { settings->drawViewportsFirst(); },
      [&] { settings->setDrawViewportsFirst(true); },
      [&] { settings->getTopMargin(); },
      [&] { settings->getRightMargin(); },
      [&] { settings->getBottomMargin(); },
      [&] { settings->getLeftMargin(); },
      [&] { settings->setPaperImageOrigin(point); },
      [&] { settings->shadePlot(); },
      [&] { settings->setShadePlot(1); },
      [&] { settings->setShadePlot(1, QVDbObjectId()); },
      [&] { settings->shadePlotResLevel(); },
      [&] { settings->setShadePlotResLevel(1); },
      [&] { settings->shadePlotCustomDPI(); },
      [&] { settings->setShadePlotCustomDPI(1); },
      [&] { settings->erase(true); },
      [&] { settings->plotWireframe(); },
      [&] { settings->plotAsRaster(); },
      [&] { settings->plotTransparency(); },
      [&] { settings->setPlotTransparency(true); },
      [&] { settings->getCanonicalMediaName(text); },
      [&] { settings->getPlotOrigin(point); },
      [&] { settings->getPlotPaperSize(point); },
      [&] { settings->getPlotViewName(text); },
      [&] { settings->getStyleSheetReadStream(stream); },
      [&] { implOf(settings)->setPlotSettingsName(L"X"); },
      [&] { implOf(settings)->setPlotViewportBorders(true); },
      [&] { implOf(settings)->setPlotPlotStyles(true); },
      [&] { implOf(settings)->setShowPlotStyles(true); },
      [&] { implOf(settings)->setPlotHidden(true); },
      [&] { implOf(settings)->useStandardScale(); },
  };
  int index = 0;
  for (const auto& call : calls) {
    // The message is searched for a fixed part, and the index printed on failure is the position
    // in the list counted from zero; 24, for example, is erase.
    EXPECT_NE(qvtest::thrownText(call).find("is not implemented"), std::string::npos) << index;
    ++index;
  }
  // The refused erase must throw before it changes anything, so the object is still not erased
  // after the whole list has run.
  EXPECT_FALSE(settings->isErased());
}

}  // namespace
