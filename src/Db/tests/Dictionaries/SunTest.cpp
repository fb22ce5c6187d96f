// The sun: its defaults, its DWG and DXF forms, the shadow-map size rule,
// the XML dump and the save marker of old files.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbSun.h>
#include <QV/Db/ResBuf.h>

#include "Dictionaries/DbSunImpl.h"
#include "Objects/DbObjectImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/FakeSymbolTables.h"
#include "support/NamedObjects.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// Puts all compared fields into one line, so that a single string comparison covers them and a
// failure shows every value. The text is cut at 255 characters, which the defaults and the test
// values stay well below.
std::string valuesOf(const QVDbSunImpl& sun) {
  char text[256];
  std::snprintf(text, sizeof text, "on %d intensity %g colour %08X shadows %d type %d map %u soft %u day %u ms %u dst %d",
                sun.m_on ? 1 : 0, sun.m_intensity, sun.m_color.color(), sun.m_shadow.shadowsOn() ? 1 : 0,
                static_cast<int>(sun.m_shadow.shadowType()), sun.m_shadow.shadowMapSize(),
                sun.m_shadow.shadowMapSoftness(), sun.m_date.julianDay(), sun.m_date.msecsPastMidnight(),
                sun.m_daylightSavingsOn ? 1 : 0);
  return text;
}

// Has to follow the format of valuesOf() to the letter. 54000000 milliseconds are 15 hours, so the
// default time is 15:00.
const char kDefaults[] = "on 0 intensity 1 colour C2FFFFFF shadows 1 type 2 map 256 soft 1 day 2455826 ms 54000000 dst 0";

TEST(Sun, ANewSunReadsBackItsDefaultsFromEveryForm) {
  for (int version : {25, 27, 33}) {
    QVDbFilerController controller;
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    QVDbSunImpl sun;
    EXPECT_EQ(valuesOf(sun), kDefaults);
    RecordingDwgFiler out;
    out.setController(&controller);
    ASSERT_EQ(sun.dwgOutFields(&out), QVDB::eOk);
    RecordingDwgFiler in(out.items());
    // The reader gets the writer's controller, so both sides work for the same version.
    in.setController(&controller);
    QVDbSunImpl read;
    // Moved off its default, so the read has to write the field to pass; m_intensity plays this
    // part for DXF below.
    read.m_on = true;
    ASSERT_EQ(read.dwgInFields(&in), QVDB::eOk);
    EXPECT_EQ(valuesOf(read), kDefaults) << version;
    EXPECT_EQ(in.remaining(), 0u);

    RecordingDxfFiler dxf;
    dxf.setController(&controller);
    ASSERT_EQ(sun.dxfOutFields(&dxf), QVDB::eOk);
    std::vector<DxfItem> items = dxf.items();
    // The written groups hold only the object's own fields; a group 0 is added as the start of
    // what would follow in a file.
    items.push_back(DxfItem::ofText(0, L"ENDSEC"));
    RecordingDxfFiler dxfIn(items);
    dxfIn.setController(&controller);
    QVDbSunImpl fromDxf;
    fromDxf.m_intensity = 3.0;
    ASSERT_EQ(fromDxf.dxfInFields(&dxfIn), QVDB::eOk);
    EXPECT_EQ(valuesOf(fromDxf), kDefaults) << version;
  }
}

TEST(Sun, EveryValueTravelsThroughDwgAndDxf) {
  QVDbSunImpl sun;
  // Each field checked by valuesOf() gets a value other than its default, so one that is dropped
  // on the way shows up as a default.
  sun.m_on = true;
  sun.m_intensity = 0.25;
  sun.m_daylightSavingsOn = true;
  sun.m_shadow.setShadowsOn(false);
  sun.m_shadow.setShadowType(QVGiShadowParameters::kShadowMaps);
  sun.m_shadow.setShadowMapSize(1024);
  sun.m_shadow.setShadowMapSoftness(5);
  sun.m_color.setRGB(1, 2, 3);
  sun.m_date.setJulianDate(2460000, 1000);
  const std::string expected = valuesOf(sun);
  RecordingDwgFiler out;
  sun.dwgOutFields(&out);
  RecordingDwgFiler in(out.items());
  QVDbSunImpl read;
  ASSERT_EQ(read.dwgInFields(&in), QVDB::eOk);
  EXPECT_EQ(valuesOf(read), expected);
  RecordingDxfFiler dxf;
  sun.dxfOutFields(&dxf);
  std::vector<std::string> lines = dxf.lines();
  // ASSERT, since the fourth line is read and taken out below.
  ASSERT_EQ(lines.size(), 13u);
  // The index is the palette's nearest to the RGB value.
  EXPECT_EQ(lines[3].rfind("63 Int16 ", 0), 0u);
  // The index depends on the palette search, so only its group code and type are checked. With it
  // gone, twelve lines can be compared exactly; 421 holds the colour as 1 * 65536 + 2 * 256 + 3 =
  // 66051.
  lines.erase(lines.begin() + 3);
  EXPECT_EQ(lines, (std::vector<std::string>{"100 String AcDbSun", "90 Int32 1", "290 Bool 1", "421 Int32 66051",
                                             "40 Double 0.25", "291 Bool 0", "91 Int32 2460000", "92 Int32 1000",
                                             "292 Bool 1", "70 UInt16 1", "71 UInt16 1024", "280 UInt8 5"}));
  RecordingDxfFiler dxfIn(dxf.items());
  QVDbSunImpl fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxfIn), QVDB::eOk);
  EXPECT_EQ(valuesOf(fromDxf), expected);
}

TEST(Sun, AFormatVersionOfZeroOrLessKeepsTheValues) {
  for (int version : {0, -3}) {
    RecordingDwgFiler out;
    // The plain object writes the part that comes before the sun's own fields, so the record can
    // be built by hand from the format version on.
    QVDbObjectImpl base;
    base.dwgOutFields(&out);
    std::vector<DwgItem> items = out.items();
    items.push_back(DwgItem::ofInt(DwgItem::Int32, version));
    // A value that would switch the sun on if it were read.
    items.push_back(DwgItem::ofInt(DwgItem::Bool, 1));
    RecordingDwgFiler in(items);
    QVDbSunImpl sun;
    ASSERT_EQ(sun.dwgInFields(&in), QVDB::eOk);
    EXPECT_EQ(valuesOf(sun), kDefaults);
    // The read ends after the version and still reports success; the one item left is the Bool.
    EXPECT_EQ(in.remaining(), 1u);
  }
}

// 64 and 1024 are taken as they are, while 100, 32 and 8192 all end at 256. A refused size is no
// error: the read still returns eOk.
TEST(Sun, DxfMapSizesGoThroughTheShadowRuleAndTheFormatIsNotKept) {
  struct Case {
    short size;
    unsigned expected;
  } cases[] = {{100, 256}, {1024, 1024}, {32, 256}, {8192, 256}, {64, 64}};
  for (const Case& c : cases) {
    RecordingDxfFiler in({DxfItem::ofText(100, L"AcDbSun"), DxfItem::ofInt(90, 7), DxfItem::ofInt(71, c.size, "Int16"),
                          DxfItem::ofText(0, L"ENDSEC")});
    QVDbSunImpl sun;
    ASSERT_EQ(sun.dxfInFields(&in), QVDB::eOk);
    EXPECT_EQ(sun.m_shadow.shadowMapSize(), c.expected) << c.size;
    RecordingDxfFiler out;
    sun.dxfOutFields(&out);
    // The file said 7 in group 90, but the sun writes 1, right after its subclass marker.
    EXPECT_EQ(out.lines()[1], "90 Int32 1");
  }
}

TEST(Sun, TheDumpGivesTheMillisecondsAsSecsPastMidnight) {
  qvtest::registerObjectClasses();
  QVDbSunImpl sun;
  qvtest::RecordingXmlFiler filer;
  sun.WriteXmlDump(filer);
  const auto& lines = filer.lines();
  // The value stays in milliseconds under this name: 54000000, not 54000.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "WriteInt32 SecsPastMidnight=54000000 code=92"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "WriteInt32 JulianDay=2455826 code=91"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "WriteUInt16 ShadowMapSize=256 code=71"), lines.end());
}

class SunConversions : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    // The sun's marker is extended data of the application ACAD, so the database gets that name
    // registered as well as its named objects dictionary before the sun is added.
    qvtest::addNamedObjectsDictionary(db);
    tables.addRegApp(db, L"ACAD");
    QVDbObjectId id;
    ASSERT_EQ(db.addAcDbObject(id, sun), QVDB::eOk);
  }
  // The chain from xData() belongs to the caller. It is turned into text first and then released,
  // so the lines stay valid after it is gone.
  std::vector<std::string> acadData() {
    resbuf* data = sun->xData(L"ACAD");
    std::vector<std::string> lines = qvtest::describeChain(data);
    relRb(data);
    return lines;
  }
  // The classes first: the database makes its collections through them.
  bool m_registered = (qvtest::registerObjectClasses(), true);
  // Members are built in the order they are declared, so this has to stay below m_registered.
  QVDbDatabase db{false, false};
  qvtest::FakeSymbolTables tables;
  QVDbSun* sun = new QVDbSun;
};

TEST_F(SunConversions, OldDxfFilesDropTheSunAndOldDwgFilesMarkIt) {
  // Version 33 needs no marker, and the sun starts without one.
  QVDbObjectImpl::getImpl(sun)->convertOnSave(sun, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(33));
  EXPECT_TRUE(acadData().empty());
  // Files up to AC1027 are marked, DXF files of R2007 on too, since their
  // read takes the marker out.
  const std::vector<std::string> marked{"1001 ACAD", "1000 AcDbSavedByObjectVersion", "1070 0"};
  QVDbObjectImpl::getImpl(sun)->convertOnSave(sun, QVDB::kDxf, static_cast<QVDB::AcDbDwgVersion>(27));
  EXPECT_FALSE(sun->isErased());
  EXPECT_EQ(acadData(), marked);
  // The load takes out what the save put in, leaving the sun as it was before.
  QVDbSunImpl::getImpl(sun)->convertOnLoad(sun, QVDB::kDxf, static_cast<QVDB::AcDbDwgVersion>(27));
  EXPECT_TRUE(acadData().empty());
  QVDbObjectImpl::getImpl(sun)->convertOnSave(sun, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
  EXPECT_EQ(acadData(), marked);
  // A sun that holds a marker of its own (an old file may hold several)
  // keeps it through a marked file.
  QVDbObjectImpl::getImpl(sun)->convertOnSave(sun, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(31));
  // The save before this added a second marker to the one already there, and the load removes just
  // one. The sun therefore ends with a single marker, the one it had.
  QVDbSunImpl::getImpl(sun)->convertOnLoad(sun, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(31));
  EXPECT_EQ(acadData(), marked);
  // Files of AC1032 keep the marker; AC1027 and older lose it.
  QVDbSunImpl::getImpl(sun)->convertOnLoad(sun, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(33));
  EXPECT_EQ(acadData(), marked);
  QVDbSunImpl::getImpl(sun)->convertOnLoad(sun, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(31));
  EXPECT_TRUE(acadData().empty());
  // A marker at the end, and one followed by something other than a 1070.
  qvtest::ChainBuilder last;
  // The marker is the last item here, with no 1070 behind it. The removal must not run past the
  // end of the chain, and "x" in front of it stays.
  last.app(L"ACAD").text(1000, L"x").text(1000, L"AcDbSavedByObjectVersion");
  sun->setXData(last.chain());
  QVDbSunImpl::getImpl(sun)->convertOnLoad(sun, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(31));
  EXPECT_EQ(acadData(), (std::vector<std::string>{"1001 ACAD", "1000 x"}));
  qvtest::ChainBuilder other;
  // Only a 1070 goes together with the marker; the text "y" is data of its own and stays.
  other.app(L"ACAD").text(1000, L"AcDbSavedByObjectVersion").text(1000, L"y");
  sun->setXData(other.chain());
  QVDbSunImpl::getImpl(sun)->convertOnLoad(sun, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(31));
  EXPECT_EQ(acadData(), (std::vector<std::string>{"1001 ACAD", "1000 y"}));
  // The id is taken before the save, because this conversion erases the sun; the outcome is then
  // read from the id and not from the object.
  const QVDbObjectId id = sun->objectId();
  // At 25 a DXF save erases the sun, while the DWG save at 25 above only marked it.
  QVDbObjectImpl::getImpl(sun)->convertOnSave(sun, QVDB::kDxf, static_cast<QVDB::AcDbDwgVersion>(25));
  EXPECT_TRUE(id.isErased());
}

}  // namespace
