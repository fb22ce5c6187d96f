// The context data of dimensions, per kind: the DWG fields in their filed
// order and DWG records of every version, the DXF groups under their
// subclass markers read back, the dump, the registration; and the rules
// of the dimension part: the second arrow's flip filed inverted under
// "Bool6" (not in the dump), the bool-only DWG fields, the block by name
// (none, erased, missing from the drawing).
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDimensionObjectContextData.h>
#include <QV/Db/DbFilerController.h>

#include "Database/DatabaseImpl.h"
#include "Leaders/DbDimensionObjectContextDataImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/BlockDrawing.h"
#include "support/ContextDataDrawing.h"
#include "support/DrawingSaves.h"
#include "support/NamedObjects.h"
#include "support/RecordStreams.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;
using Record = std::unique_ptr<QVDbDimensionObjectContextData>;

// Takes a const record and returns an implementation that can be written to. Tests use it to set
// fields such as m_bool6 or m_dimatfit directly.
QVDbDimensionObjectContextDataImpl* dimOf(const QVDbDimensionObjectContextData& data) {
  return QVDbDimensionObjectContextDataImpl::getImpl(&data);
}

// The lines after the common fields (version, default flag, scale).
Lines ownLines(const QVDbObjectContextData& record) {
  Lines lines = qvtest::contextLines(record);
  return Lines(lines.begin() + 3, lines.end());
}

// The DXF groups after the scale's 340.
Lines dxfOwnLines(const QVDbObjectContextData& record) {
  RecordingDxfFiler out;
  record.dxfOutFields(&out);
  Lines lines = out.lines();
  // Searches for the scale's group by its code, as subclass markers stand among the groups before
  // it. The record must file a 340 group: the result starts one line past it.
  size_t scale = 0;
  while (scale < lines.size() && lines[scale].rfind("340 ", 0) != 0)
    ++scale;
  return Lines(lines.begin() + static_cast<long>(scale) + 1, lines.end());
}

// Reduces the dump to names, in order, starting after the scale. Values are dropped, so the
// comparison covers which fields are dumped and where, not what they hold.
Lines dumpOwnNames(QVDbObjectContextData& record) {
  qvtest::RecordingXmlFiler xml;
  record.xmlOutContextData(xml);
  Lines names;
  bool afterScale = false;
  for (const std::string& line : xml.lines()) {
    const size_t start = line.find(' ') + 1;
    // A line is a call, a space and its arguments. For a subclass marker the text up to the next
    // space is kept, "SubclassMarker=" and the class name included; for a field it ends at the
    // equals sign, so "TextLocation=1,2" gives "TextLocation".
    std::string name = line.rfind("WriteSubclassMarker", 0) == 0 ? line.substr(start, line.find(' ', start) - start)
                                                                  : line.substr(start, line.find('=', start) - start);
    if (afterScale)
      names.push_back(name);
    // Set after the push above, so the "Scale" line itself stays out of the result.
    afterScale = afterScale || name == "Scale";
  }
  return names;
}

// The dimension part every kind begins with, filled.
void fillDimension(QVDbDimensionObjectContextData& data) {
  // The values differ from the defaults and mostly from each other, so a field that is lost or
  // filed in the wrong place changes the expected lines.
  data.setTextLocation(QVGePoint2d(1, 2));
  data.setDefTextLocation(true);
  data.setTextRotation(0.5);
  QVDbDimensionObjectContextDataImpl* impl = dimOf(data);
  // Dimtofl and the flags are set through the implementation. The other switches keep their
  // defaults and appear as 0 in the lists below.
  impl->m_dimtofl = true;
  impl->m_flags = 7;
}

// The 14 lines of the part every kind files first. Index 5 is Dimtofl, 10 the flags and 11 Bool6.
// Dimatfit and Dimtmove, at 7 and 9, are bools here but numbers in DXF.
const Lines kDimensionDwg = {"Point2d 1,2", "Bool 1", "Double 0.5", "HardPointerId null", "Bool 0", "Bool 1",
                             "Bool 0", "Bool 0", "Bool 0", "Bool 0", "UInt8 7", "Bool 0", "Bool 0", "Bool 0"};
// The order is not that of the DWG fields: 293 comes before the text location. The block has no
// line because it is filed by name, under group 2, and these records have none; in DWG the null id
// still takes its place.
const Lines kDimensionDxf = {"100 String AcDbDimensionObjectContextData", "293 Bool 0", "10 Point2d 1,2", "294 Bool 1",
                             "140 Double 0.5", "298 Bool 1", "291 Bool 0", "70 Int16 0", "292 Bool 0", "71 Int16 0",
                             "280 UInt8 7", "295 Bool 0", "296 Bool 0", "297 Bool 0"};
// The markers of the dump begin with "QvDb", those of DXF with "AcDb".
const Lines kDimensionDump = {"SubclassMarker=QvDbDimensionObjectContextData", "TextLocation", "DefTextLocation", "TextRotation", "BlockRecordId",
                              "Bool1", "Dimtofl", "Dimsoxd", "Dimatfit", "Dimtix", "Dimtmove", "Flags", "Bool6",
                              "FlipFirstArrow", "FlipSecondArrow"};

// Takes the head by value, so the shared lists above stay as they are while the table extends
// copies of them.
Lines plus(Lines head, const Lines& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// One row of the table: how to build a record of the kind, the names its class is registered
// under, and the full lines expected in DWG, in DXF and in the dump.
struct Kind {
  const char* name;
  const wchar_t* className;
  const wchar_t* parent;
  const wchar_t* dxfName;
  // Sets the points of the kind and nothing else; made() in the fixture adds the dimension part,
  // the scale and the default flag.
  std::function<Record()> make;
  Lines dwg;
  Lines dxf;
  Lines dump;
};

Record aligned() {
  auto* data = new QVDbAlignedDimensionObjectContextData;
  data->setDimLinePoint(QVGePoint3d(1, 2, 3));
  return Record(data);
}

Record angular() {
  auto* data = new QVDbAngularDimensionObjectContextData;
  data->setArcPoint(QVGePoint3d(1, 2, 3));
  return Record(data);
}

// The two points have no coordinate in common, so filing them in the wrong order would show.
Record diametric() {
  auto* data = new QVDbDiametricDimensionObjectContextData;
  data->setChordPoint(QVGePoint3d(1, 2, 3));
  data->setFarChordPoint(QVGePoint3d(4, 5, 6));
  return Record(data);
}

Record ordinate() {
  auto* data = new QVDbOrdinateDimensionObjectContextData;
  data->setOrigin(QVGePoint3d(1, 2, 3));
  data->setLeaderEndPoint(QVGePoint3d(4, 5, 6));
  return Record(data);
}

Record radial() {
  auto* data = new QVDbRadialDimensionObjectContextData;
  data->setChordPoint(QVGePoint3d(1, 2, 3));
  return Record(data);
}

// The chord point belongs to the radial part this kind is derived from. It is therefore filed
// first, under the radial marker, and the other two points follow under the kind's own.
Record largeRadial() {
  auto* data = new QVDbRadialDimensionLargeObjectContextData;
  data->setChordPoint(QVGePoint3d(1, 2, 3));
  data->setOverrideCenter(QVGePoint3d(4, 5, 6));
  data->setJogPoint(QVGePoint3d(7, 8, 9));
  return Record(data);
}

// The plain dimension part is a class that can be created too. It has no point of its own, so its
// expected lists are the shared ones unchanged.
Record dimensionOnly() { return Record(new QVDbDimensionObjectContextData); }

// Built from the lists above when the program starts. Objects in one source file are initialized
// in the order they are defined, so this table must stay below kDimensionDwg, kDimensionDxf and
// kDimensionDump, or it would copy empty lists.
const Kind kKinds[] = {
    {"aligned", L"AcDbAlignedDimensionObjectContextData", L"AcDbDimensionObjectContextData",
     L"ACDB_ALDIMOBJECTCONTEXTDATA_CLASS", aligned, plus(kDimensionDwg, {"Point3d 1,2,3"}),
     plus(kDimensionDxf, {"100 String AcDbAlignedDimensionObjectContextData", "11 Point3d 1,2,3"}),
     plus(kDimensionDump, {"SubclassMarker=QvDbAlignedDimensionObjectContextData", "Point"})},
    {"angular", L"AcDbAngularDimensionObjectContextData", L"AcDbDimensionObjectContextData",
     L"ACDB_ANGDIMOBJECTCONTEXTDATA_CLASS", angular, plus(kDimensionDwg, {"Point3d 1,2,3"}),
     plus(kDimensionDxf, {"100 String AcDbAngularDimensionObjectContextData", "11 Point3d 1,2,3"}),
     plus(kDimensionDump, {"SubclassMarker=QvDbAngularDimensionObjectContextData", "Point"})},
    {"diametric", L"AcDbDiametricDimensionObjectContextData", L"AcDbDimensionObjectContextData",
     L"ACDB_DMDIMOBJECTCONTEXTDATA_CLASS", diametric, plus(kDimensionDwg, {"Point3d 1,2,3", "Point3d 4,5,6"}),
     plus(kDimensionDxf,
          {"100 String AcDbDiametricDimensionObjectContextData", "11 Point3d 1,2,3", "12 Point3d 4,5,6"}),
     plus(kDimensionDump, {"SubclassMarker=QvDbDiametricDimensionObjectContextData", "ChordPoint", "FarChordPoint"})},
    {"ordinate", L"AcDbOrdinateDimensionObjectContextData", L"AcDbDimensionObjectContextData",
     L"ACDB_ORDDIMOBJECTCONTEXTDATA_CLASS", ordinate, plus(kDimensionDwg, {"Point3d 1,2,3", "Point3d 4,5,6"}),
     plus(kDimensionDxf,
          {"100 String AcDbOrdinateDimensionObjectContextData", "11 Point3d 1,2,3", "12 Point3d 4,5,6"}),
     plus(kDimensionDump, {"SubclassMarker=QvDbOrdinateDimensionObjectContextData", "Origin", "LeaderEndPoint"})},
    {"radial", L"AcDbRadialDimensionObjectContextData", L"AcDbDimensionObjectContextData",
     L"ACDB_RADIMOBJECTCONTEXTDATA_CLASS", radial, plus(kDimensionDwg, {"Point3d 1,2,3"}),
     plus(kDimensionDxf, {"100 String AcDbRadialDimensionObjectContextData", "11 Point3d 1,2,3"}),
     plus(kDimensionDump, {"SubclassMarker=QvDbRadialDimensionObjectContextData", "ChordPoint"})},
    {"large_radial", L"AcDbRadialDimensionLargeObjectContextData", L"AcDbRadialDimensionObjectContextData",
     L"ACDB_RADIMLGOBJECTCONTEXTDATA_CLASS", largeRadial,
     plus(kDimensionDwg, {"Point3d 1,2,3", "Point3d 4,5,6", "Point3d 7,8,9"}),
     plus(kDimensionDxf, {"100 String AcDbRadialDimensionObjectContextData", "11 Point3d 1,2,3",
                          "100 String AcDbRadialDimensionLargeObjectContextData", "12 Point3d 4,5,6",
                          "13 Point3d 7,8,9"}),
     plus(kDimensionDump, {"SubclassMarker=QvDbRadialDimensionObjectContextData", "ChordPoint",
                           "SubclassMarker=QvDbRadialDimensionLargeObjectContextData", "OverrideCenter", "JogPoint"})},
    {"dimension", L"AcDbDimensionObjectContextData", L"AcDbAnnotScaleObjectContextData",
     L"ACDB_DIMENSIONOBJECTCONTEXTDATA_CLASS", dimensionOnly, kDimensionDwg, kDimensionDxf, kDimensionDump},
};

class DimensionContextKinds : public ::testing::TestWithParam<Kind> {
 protected:
  // The root dictionary has to exist before the scale list, which is put into it. Both must be
  // there before made() looks up the 1:50 scale.
  void SetUp() override {
    root = qvtest::addNamedObjectsDictionary(db);
    qvtest::addScaleList(db, root);
  }
  // A complete record of the kind under test. The default flag is set so that the common fields
  // also hold something other than a default.
  Record made() {
    Record record = GetParam().make();
    fillDimension(*record);
    record->setContext(*qvtest::scaleContext(db, L"1:50"));
    record->setIsDefault(true);
    return record;
  }
  // The comma expression registers the classes while the members are initialized. Members are
  // initialized in the order they are declared, so this one has to stay above db for the classes
  // to be known before the database is built.
  bool m_registered = (qvtest::registerObjectClasses(), true);
  QVDbDatabase db{false, false};
  QVDbDictionary* root = nullptr;
};

TEST_P(DimensionContextKinds, TheDwgFieldsComeInTheirFiledOrder) { EXPECT_EQ(ownLines(*made()), GetParam().dwg); }

TEST_P(DimensionContextKinds, DwgRecordsOfEveryVersionReadBackBitForBit) {
  const Record written = made();
  for (int version : {21, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    // The record is written once per version from the same object, so a difference found in the
    // loop comes from that version's writing or reading.
    const qvtest::Record stream =
        qvtest::writeRecord(db, version, [&](QVDwgFileSplitStream& s) { written->dwgOutFields(&s); });
    QVDbFilerController controller;
    controller.SetDatabase(&db);
    // The reader has to use the version the stream was written for, since the version decides how
    // the stream is laid out.
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    auto reader = qvtest::readRecord(stream, controller);
    // The object is created through the class descriptor of the written one, so the same loop
    // serves the seven kinds.
    std::unique_ptr<QVRxObject> object(written->isA()->create());
    auto* read = dynamic_cast<QVDbDimensionObjectContextData*>(object.get());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->dwgInFields(reader.get()), QVDB::eOk);
    // Compares the complete lines, common fields included, so a field read too short or too long
    // would also upset those after it.
    EXPECT_EQ(qvtest::contextLines(*read), qvtest::contextLines(*written));
  }
}

TEST_P(DimensionContextKinds, DxfGroupsComeUnderTheirMarkersAndReadBack) {
  const Record written = made();
  EXPECT_EQ(dxfOwnLines(*written), GetParam().dxf);
  RecordingDxfFiler out;
  written->dxfOutFields(&out);
  // Cuts off the groups before the first context data marker; the read is handed the record from
  // there on.
  std::vector<DxfItem> groups = qvtest::itemsFrom(out, "100 String AcDbObjectContextData", true);
  // A group 0 ends the data of an object. The read must stop in front of it and leave it for its
  // caller, which is why exactly one item remains.
  groups.push_back(DxfItem::ofText(0, L"ENDSEC"));
  RecordingDxfFiler in(groups);
  std::unique_ptr<QVRxObject> object(written->isA()->create());
  auto* read = dynamic_cast<QVDbDimensionObjectContextData*>(object.get());
  ASSERT_EQ(read->dxfInFields(&in), QVDB::eOk);
  EXPECT_EQ(in.remaining(), 1u);
  EXPECT_EQ(qvtest::contextLines(*read), qvtest::contextLines(*written));
}

TEST_P(DimensionContextKinds, TheDumpFollowsTheScale) { EXPECT_EQ(dumpOwnNames(*made()), GetParam().dump); }

TEST_P(DimensionContextKinds, TheClassIsRegisteredAsAContextDataKind) {
  const Kind& kind = GetParam();
  // The map is searched by the class name with the "AcDb" prefix, the name the DXF markers use as
  // well.
  QVRxClass* cls = QVDbCoreModule::classMapDesc(QVDB::String(kind.className));
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->dxfName(), QVDB::String(kind.dxfName));
  ASSERT_NE(cls->myParent(), nullptr);
  // For the large radial kind the parent is the radial class, not the dimension class, which
  // matches the two markers it files.
  EXPECT_EQ(cls->myParent()->name(), QVDB::String(kind.parent));
  EXPECT_EQ(cls->appName(), QVDB::String(L"ObjectDBX Classes"));
  EXPECT_EQ(cls->proxyFlags(), 1153);
  const Record record = kind.make();
  // Compares descriptors by address: a record must report the very object the class map holds, not
  // one that merely has the same name.
  EXPECT_EQ(record->isA(), cls);
}

// The kind's name becomes the end of the test's name. GoogleTest allows letters, digits and
// underscores there and wants the names to be unique, hence "large_radial" without a space.
INSTANTIATE_TEST_SUITE_P(Kinds, DimensionContextKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

// Checks rules of the shared dimension part one at a time, mostly on an aligned record, instead of
// repeating them for the kinds.
class DimensionContextPart : public ::testing::Test {
 protected:
  void SetUp() override {
    root = qvtest::addNamedObjectsDictionary(db);
    qvtest::addScaleList(db, root);
  }
  // Sets the scale and nothing more, so what a test finds in the lines beyond the defaults is what
  // it has set itself.
  Record record() {
    Record data(new QVDbAlignedDimensionObjectContextData);
    data->setContext(*qvtest::scaleContext(db, L"1:50"));
    return data;
  }
  bool m_registered = (qvtest::registerObjectClasses(), true);
  QVDbDatabase db{false, false};
  QVDbDictionary* root = nullptr;
};

TEST_F(DimensionContextPart, TheSecondArrowIsFiledInvertedUnderBool6ButNotDumped) {
  Record data = record();
  // Bool6 decides how the second arrow is filed. When it is set, the opposite of the flip is
  // written, so a flip of true gives 0; when it is not, the flip is written as it is.
  dimOf(*data)->m_bool6 = true;
  data->setArrowSecondIsFlipped(true);
  const Lines dwg = ownLines(*data);
  EXPECT_EQ(dwg[11], "Bool 1");
  EXPECT_EQ(dwg[12], "Bool 0");
  const Lines dxf = dxfOwnLines(*data);
  // In the list without the common groups, index 11 is group 295 (Bool6) and index 12 is group 296
  // (the second arrow), the same positions as in DWG.
  EXPECT_EQ(dxf[11], "295 Bool 1");
  EXPECT_EQ(dxf[12], "296 Bool 0");
  qvtest::RecordingXmlFiler xml;
  // The dump gives the flip as the record holds it, 1, although both files hold 0 for the same
  // record.
  data->xmlOutContextData(xml);
  const Lines dump = xml.lines();
  EXPECT_NE(std::find_if(dump.begin(), dump.end(),
                         [](const std::string& line) { return line.find("FlipSecondArrow=1") != std::string::npos; }),
            dump.end());
  // Both files read back true.
  RecordingDxfFiler out;
  data->dxfOutFields(&out);
  RecordingDxfFiler in(qvtest::itemsFrom(out, "100 String AcDbObjectContextData", true));
  Record back(new QVDbAlignedDimensionObjectContextData);
  ASSERT_EQ(back->dxfInFields(&in), QVDB::eOk);
  // Bool6 is filed before the arrow, so the read already knows it is set when it meets the 0 and
  // turns it back into true.
  EXPECT_TRUE(dimOf(*back)->m_flipSecondArrow);
  qvtest::RecordingDwgFiler dwgOut;
  data->dwgOutFields(&dwgOut);
  qvtest::RecordingDwgFiler dwgIn(dwgOut.items());
  Record dwgBack(new QVDbAlignedDimensionObjectContextData);
  ASSERT_EQ(dwgBack->dwgInFields(&dwgIn), QVDB::eOk);
  EXPECT_TRUE(dimOf(*dwgBack)->m_flipSecondArrow);
}

// The inversion depends on Bool6 as it is at the moment the 296 is read. Here it is still false,
// so the 1 is stored as true, and the 295 that follows sets Bool6 without touching the arrow
// again.
TEST_F(DimensionContextPart, A296BeforeThe295IsStoredAsRead) {
  RecordingDxfFiler in({DxfItem::ofText(100, L"AcDbDimensionObjectContextData"), DxfItem::ofInt(296, 1, "Bool"),
                        DxfItem::ofInt(295, 1, "Bool")});
  QVDbDimensionObjectContextData data;
  ASSERT_EQ(dimOf(data)->dxfInFieldsEx(&in), QVDB::eOk);
  EXPECT_TRUE(dimOf(data)->m_flipSecondArrow);
  EXPECT_TRUE(dimOf(data)->m_bool6);
}

TEST_F(DimensionContextPart, DwgKeepsOnlyWhetherDimatfitAndDimtmoveAreSet) {
  Record data = record();
  dimOf(*data)->m_dimatfit = 3;
  dimOf(*data)->m_dimtmove = 2;
  qvtest::RecordingDwgFiler dwgOut;
  data->dwgOutFields(&dwgOut);
  qvtest::RecordingDwgFiler dwgIn(dwgOut.items());
  Record back(new QVDbAlignedDimensionObjectContextData);
  ASSERT_EQ(back->dwgInFields(&dwgIn), QVDB::eOk);
  // The number is written to DWG as a bool: 3 becomes true and reads back as 1. The same happens
  // to the 2 of Dimtmove.
  EXPECT_EQ(dimOf(*back)->m_dimatfit, 1);
  EXPECT_EQ(dimOf(*back)->m_dimtmove, 1);
  // DXF keeps the values.
  RecordingDxfFiler out;
  data->dxfOutFields(&out);
  RecordingDxfFiler in(qvtest::itemsFrom(out, "100 String AcDbObjectContextData", true));
  Record dxfBack(new QVDbAlignedDimensionObjectContextData);
  ASSERT_EQ(dxfBack->dxfInFields(&in), QVDB::eOk);
  // Groups 70 and 71 are 16-bit integers, so 3 and 2 come back unchanged.
  EXPECT_EQ(dimOf(*dxfBack)->m_dimatfit, 3);
  EXPECT_EQ(dimOf(*dxfBack)->m_dimtmove, 2);
}

TEST(DimensionContextBlock, TheBlockIsFiledByNameWhileItLivesAndReadBackByName) {
  qvtest::BlockDrawing drawing;
  const QVDbObjectId blockId = drawing.addBlock(L"DIMBLOCK");
  QVDbAlignedDimensionObjectContextData data;
  // Files the record afresh at each call, so hasName sees the block in its present state: not set,
  // alive or erased.
  const auto written = [&] {
    RecordingDxfFiler out;
    // Uses the implementation's own calls. What dxfOutFieldsEx writes is passed whole to
    // dxfInFieldsEx below, without being cut by itemsFrom, and the record needs no scale.
    dimOf(data)->dxfOutFieldsEx(&out);
    return out;
  };
  const auto hasName = [&] {
    const Lines dxf = written().lines();
    return std::find(dxf.begin(), dxf.end(), "2 Name DIMBLOCK") != dxf.end();
  };
  // Without a block there is no group 2 at all, not one with an empty name.
  EXPECT_FALSE(hasName());
  data.setBlockIndex(blockId);
  EXPECT_TRUE(hasName());
  // Taken while the block is alive. The same groups are read twice below, once with a database and
  // once without.
  std::vector<DxfItem> groups = written().items();
  RecordingDxfFiler in(groups);
  QVDbFilerController controller;
  controller.SetDatabase(&drawing.db);
  // The name is looked up in the database the controller carries, so the controller has to be
  // attached before the read.
  in.setController(&controller);
  QVDbAlignedDimensionObjectContextData back;
  ASSERT_EQ(dimOf(back)->dxfInFieldsEx(&in), QVDB::eOk);
  EXPECT_EQ(back.blockIndex(), blockId);
  // Outside a drawing the name gives no block.
  RecordingDxfFiler loose(groups);
  QVDbAlignedDimensionObjectContextData unbound;
  ASSERT_EQ(dimOf(unbound)->dxfInFieldsEx(&loose), QVDB::eOk);
  EXPECT_TRUE(unbound.blockIndex().isNull());
  // The record still holds the id after the erase, but the block's name is no longer filed. This
  // has to come last, since the reads above need the block alive.
  drawing.block(blockId)->erase(true);
  EXPECT_FALSE(hasName());
}

TEST_F(DimensionContextPart, ABlockNameTheDrawingLacksLeavesNoBlockAndTheReadGoesOn) {
  // Emptied first, so that the message found at the end was logged by this read.
  qvtest::clearLoggedLines();
  // The fixture's drawing has no block "*D99". The rotation is placed after the name on purpose:
  // reading 0.25 back shows that the unknown name did not end the read.
  RecordingDxfFiler in({DxfItem::ofText(100, L"AcDbDimensionObjectContextData"), DxfItem::ofText(2, L"*D99"),
                        DxfItem::ofDouble(140, 0.25)});
  QVDbFilerController controller;
  controller.SetDatabase(&db);
  in.setController(&controller);
  QVDbDimensionObjectContextData data;
  ASSERT_EQ(dimOf(data)->dxfInFieldsEx(&in), QVDB::eOk);
  EXPECT_TRUE(data.blockIndex().isNull());
  EXPECT_EQ(data.textRotation(), 0.25);
  EXPECT_TRUE(qvtest::logged("core", "\"*D99\", which the drawing lacks"));
}

TEST_F(DimensionContextPart, ANonNullBlockDropsTheBlockOutsideTheDatabase) {
  QVDbDimensionObjectContextData data;
  QVDbBlockTableRecord outside;
  // This pointer names a block that is not in the database, while blockIndex names one that is.
  // Setting a real id clears the pointer, so the two are not held together.
  dimOf(data)->m_ndbrBlock = &outside;
  data.setBlockIndex(QVDbObjectId());
  // A null id names no block to take over, so the outside block stays.
  EXPECT_EQ(dimOf(data)->m_ndbrBlock, &outside);
  // An id that is not null is what matters here. A scale's id serves as well as a block's, since
  // the call does not look at what it points to.
  data.setBlockIndex(qvtest::scaleNamed(db, L"1:1"));
  EXPECT_EQ(data.getNDBRDimBlock(), nullptr);
}

}  // namespace

// The one shared drawing with annotative dimensions (gh44-error holds 81
// aligned records): every record reads back the same after a DWG and a DXF
// save.
namespace {

// Gathers the lines of the dimension records by handle. A save keeps the handles, so the maps of
// two databases can be compared key by key.
std::map<std::uint64_t, std::vector<std::string>> dimensionRecordsOf(QVDbDatabase& db) {
  std::map<std::uint64_t, std::vector<std::string>> found;
  // The seed is the next handle the database will give out, so the handles in use lie below it and
  // the walk can stop there. Gaps in the range are skipped.
  const auto seed = static_cast<std::uint64_t>(QVDbDatabaseImpl::getImpl(&db)->handseed());
  for (std::uint64_t handle = 1; handle < seed; ++handle) {
    QVDbObjectId id;
    if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk || id.isNull())
      continue;
    if (const auto* data = dynamic_cast<const QVDbDimensionObjectContextData*>(id.openObject(QVDB::kForRead, true))) {
      std::vector<std::string> lines = qvtest::contextLines(*data);
      // The block by its handle, which both saves keep.
      lines.push_back(std::to_string(data->blockIndex().isNull() ? 0 : static_cast<std::uint64_t>(data->blockIndex().handle())));
      found[handle] = lines;
    }
  }
  return found;
}

// Equal, or numbers within what DXF keeps.
bool closeLines(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i])
      continue;
    const size_t space = a[i].find(' ');
    // The word before the space names the type of the field and must agree exactly; tolerance
    // applies to the numbers after it. A line without a space has no numbers and must be equal as
    // a whole.
    if (space == std::string::npos || a[i].substr(0, space) != b[i].substr(0, space))
      return false;
    std::stringstream x(a[i].substr(space + 1));
    std::stringstream y(b[i].substr(space + 1));
    std::string u;
    std::string v;
    while (std::getline(x, u, ',')) {
      // The values are compared pairwise, so "Point2d 1,2" gives the pairs for 1 and for 2. A line
      // that runs out of values first does not match.
      if (!std::getline(y, v, ','))
        return false;
      const double p = std::stod(u);
      const double q = std::stod(v);
      // The tolerance grows with the number but not below that for 1: it is 1e-9 for 0.5 and 1e-6
      // for 1000. Without the lower limit, values near zero would have to agree almost exactly.
      if (std::fabs(p - q) > 1e-9 * std::max(1.0, std::fabs(p)))
        return false;
    }
  }
  return true;
}

class DimensionContextDrawings : public qvtest::DrawingSaves {
 protected:
  DimensionContextDrawings() : DrawingSaves("qv_dimension_context_drawings_") {}
};

TEST_P(DimensionContextDrawings, EveryRecordReadsBackAfterASave) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  // A drawing that is reported as needing recovery is accepted, because its records can still be
  // read and compared. The same holds for the copies below.
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const auto before = dimensionRecordsOf(source);
  // Fixes the number of records, so the comparison below cannot pass by going over an empty map.
  EXPECT_EQ(before.size(), 81u);
  for (const char* name : {"saved33.dwg", "saved33.dxf"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path saved = dir / name;
    // The extension in the list chooses the writer. Both saves start from the same open source, so
    // the two copies are checked against one set of lines.
    const QVDB::ErrorStatus status = saved.extension() == ".dxf"
                                         ? source.dxfOut(saved.wstring().c_str(), 16, QVDB::kDHL_1032)
                                         : source.saveAs(saved.wstring().c_str(), false, QVDB::kDHL_1032, nullptr);
    ASSERT_EQ(status, QVDB::eOk);
    // A new database in each round, so that the records compared come from the saved file.
    QVDbDatabase copy(false, true);
    const QVDB::ErrorStatus again = copy.ReadFile(saved.wstring().c_str());
    ASSERT_TRUE(again == QVDB::eOk || again == QVDB::eDwgNeedsRecovery) << again;
    const auto after = dimensionRecordsOf(copy);
    // With equal sizes, finding each of the old handles in the copy also shows that the copy has
    // no additional records.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& entry : before) {
      const auto match = after.find(entry.first);
      EXPECT_TRUE(match != after.end() && closeLines(match->second, entry.second)) << entry.first;
    }
  }
}

// Narrows the shared drawings to the one file. The count of 81 in the test belongs to it, so
// another drawing let through here would need a count of its own.
INSTANTIATE_TEST_SUITE_P(Shared, DimensionContextDrawings, ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.type == "DWG" && d.path.find("gh44-error") != std::string::npos;
                         })),
                         qvtest::DrawingName());

}  // namespace
