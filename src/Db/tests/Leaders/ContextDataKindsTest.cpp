// The context data kinds of texts, multi-line texts and attributes, block
// references, tolerance frames and leaders: their defaults, DWG order (not
// their order in memory), DWG records through the bit streams of every
// version, DXF groups both ways, dumps, the column rules of multi-line
// texts, the multi-line data an attribute's data owns, and the counts a
// damaged record names.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbBlkRefObjectContextData.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbLeaderObjectContextData.h>
#include <QV/Db/DbTextObjectContextData.h>
#include <QV/Ge/GeMatrix3d.h>

#include "Leaders/DbBlkRefObjectContextDataImpl.h"
#include "Leaders/DbLeaderObjectContextDataImpl.h"
#include "Leaders/DbTextObjectContextDataImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/ContextDataDrawing.h"
#include "support/NamedObjects.h"
#include "support/RecordStreams.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Record = std::unique_ptr<QVDbAnnotScaleObjectContextData>;

// A quarter turn in radians. The block reference's expected lines in kKinds spell out the same
// digits, so the two have to change together.
constexpr double kQuarterTurn = 1.5707963267948966;

// Gives write access to the data's fields even through a const reference, which lets the tests set
// up states directly.
QVDbMTextObjectContextDataImpl* mtextOf(const QVDbMTextObjectContextData& data) {
  return QVDbMTextObjectContextDataImpl::getImpl(&data);
}

// The lines after the common fields (version, default flag, scale).
std::vector<std::string> ownLines(const QVDbObjectContextData& record) {
  // Dropping a fixed three lines assumes that the record files all its common fields; an unset
  // scale still takes its line, as "HardPointerId null".
  std::vector<std::string> lines = qvtest::contextLines(record);
  return std::vector<std::string>(lines.begin() + 3, lines.end());
}

// The DXF groups after the scale's 340.
std::vector<std::string> dxfOwnLines(const QVDbObjectContextData& record) {
  // The start is searched for by group code, not counted. The record must file a 340 group, since
  // the lines returned begin one past it.
  RecordingDxfFiler out;
  record.dxfOutFields(&out);
  std::vector<std::string> lines = out.lines();
  size_t scale = 0;
  while (scale < lines.size() && lines[scale].rfind("340 ", 0) != 0)
    ++scale;
  return std::vector<std::string>(lines.begin() + static_cast<long>(scale) + 1, lines.end());
}

// The dump's names after the scale, subclass markers with their value.
std::vector<std::string> dumpOwnNames(QVDbObjectContextData& record) {
  // Reduces each dump line to its name: "WriteBool TextCD=1 code=-1" becomes "TextCD". Lines that
  // open a child stay whole, and a line inside a child keeps its call, as in "WriteDouble sx".
  qvtest::RecordingXmlFiler xml;
  record.xmlOutContextData(xml);
  std::vector<std::string> names;
  bool afterScale = false;
  for (const std::string& line : xml.lines()) {
    const size_t start = line.find(' ') + 1;
    // A marker's name runs to the next blank instead of the equals sign, so the class stays in it:
    // "SubclassMarker=QvDbFcfObjectContextData".
    std::string name = line.rfind("WriteSubclassMarker", 0) == 0 ? line.substr(start, line.find(' ', start) - start)
                                                                  : line.substr(start, line.find('=', start) - start);
    if (line.rfind("child ", 0) == 0)
      name = line;
    if (afterScale)
      names.push_back(name);
    // Set after the push above, so the "Scale" line itself is left out and the list starts with
    // what follows it.
    afterScale = afterScale || name == "Scale";
  }
  return names;
}

// The values differ from field to field, so two fields filed in the wrong order show up in the
// expected lines. The other makers mostly follow the same idea.
Record textRecord() {
  auto* data = new QVDbTextObjectContextData;
  data->setHorizontalMode(QVDB::TextHorzMode(2));
  data->setRotation(0.5);
  data->setPositionInEcs(QVGePoint2d(1, 2));
  data->setAlignmentPointInEcs(QVGePoint2d(3, 4));
  return Record(data);
}

// The four sizes rise in filed order: defined width and height, then actual width and height. The
// columns are left unset, so the expected fields end with the column type 0.
Record mtextRecord() {
  auto* data = new QVDbMTextObjectContextData;
  data->setAttachment(QVDbMText::AttachmentPoint(5));
  data->setDirection(QVGeVector3d(0, 1, 0));
  data->setLocation(QVGePoint3d(1, 2, 3));
  data->setDefinedWidth(10);
  data->setDefinedHeight(20);
  data->setActualWidth(30);
  data->setActualHeight(40);
  return Record(data);
}

Record blkRefRecord() {
  auto* data = new QVDbBlkRefObjectContextData;
  data->setRotation(kQuarterTurn);
  data->setPositionInEcs(QVGePoint3d(1, 2, 3));
  data->setScaleFactors(QVGeScale3d(2, 3, 4));
  return Record(data);
}

Record fcfRecord() {
  auto* data = new QVDbFcfObjectContextData;
  data->setLocation(QVGePoint3d(1, 2, 3));
  data->setHorizontal(QVGeVector3d(0, 1, 0));
  return Record(data);
}

// The fields are set through the implementation object. They are filed in another order than they
// are set here: vertices, direction, hook line flag, block offset and text offset last.
Record leaderRecord() {
  auto* data = new QVDbLeaderObjectContextData;
  QVDbLeaderObjectContextDataImpl* impl = QVDbLeaderObjectContextDataImpl::getImpl(data);
  impl->m_vertices.push_back(QVGePoint3d(0, 0, 0));
  impl->m_vertices.push_back(QVGePoint3d(1, 1, 0));
  impl->m_textOffset = QVGeVector3d(1, 0, 0);
  impl->m_blockOffset = QVGeVector3d(0, 2, 0);
  impl->m_xDirection = QVGeVector3d(1, 0, 0);
  impl->m_hookLineOnXDirection = true;
  return Record(data);
}

// One row per kind: how to make a record, and what its own fields look like in each of the three
// forms once the common fields are cut off.
struct Kind {
  const char* name;
  // A function and not a record, because Record is a unique_ptr and cannot be copied, while the
  // test framework copies its parameters. Each test also gets a fresh record this way.
  std::function<Record()> make;
  std::vector<std::string> dwg;
  std::vector<std::string> dxf;
  std::vector<std::string> dump;
};

// One field may have a different type in each form. The attachment is an Int32 in DWG but an Int16
// in group 70, and a text's rotation is a Double in DWG but an Angle in group 50, while a block
// reference's rotation is a Double in both. The rows must be kept in step field by field.
const Kind kKinds[] = {
    {"text", textRecord,
     {"Int16 2", "Double 0.5", "Point2d 1,2", "Point2d 3,4"},
     {"70 Int16 2", "50 Angle 0.5", "10 Point2d 1,2", "11 Point2d 3,4"},
     {"SubclassMarker=QvDbTextObjectContextData", "HorizontalMode", "Angle", "Position", "Alignment"}},
    {"multi-line text", mtextRecord,
     {"Int32 5", "Vector3d 0,1,0", "Point3d 1,2,3", "Double 10", "Double 20", "Double 30", "Double 40", "Int32 0"},
     {"70 Int16 5", "10 Vector3d 0,1,0", "11 Point3d 1,2,3", "40 Double 10", "41 Double 20", "42 Double 30",
      "43 Double 40", "71 Int16 0"},
     {"SubclassMarker=QvDbMTextObjectContextData", "AttachPt", "XDir", "Location", "RefRectWidth", "RefRectHeight",
      "BoxWidth", "BoxHeight", "ColumnsDataType"}},
    {"block reference", blkRefRecord,
     {"Double 1.5707963267948966", "Point3d 1,2,3", "Double 2", "Double 3", "Double 4"},
     {"50 Double 1.5707963267948966", "10 Point3d 1,2,3", "41 Double 2", "42 Double 3", "43 Double 4"},
     {"SubclassMarker=QvDbBlkRefObjectContextData", "Rotation", "PositionInEcs", "child ScaleFactors",
      "WriteDouble sx", "WriteDouble sy", "WriteDouble sz"}},
    {"tolerance frame", fcfRecord,
     {"Point3d 1,2,3", "Vector3d 0,1,0"},
     {"10 Point3d 1,2,3", "11 Vector3d 0,1,0"},
     {"SubclassMarker=QvDbFcfObjectContextData", "Point", "XDir"}},
    {"leader", leaderRecord,
     {"Int16 2", "Point3d 0,0,0", "Point3d 1,1,0", "Vector3d 1,0,0", "Bool 1", "Vector3d 0,2,0", "Vector3d 1,0,0"},
     {"70 Int16 2", "10 Point3d 0,0,0", "10 Point3d 1,1,0", "11 Vector3d 1,0,0", "290 Bool 1", "12 Vector3d 0,2,0",
      "13 Vector3d 1,0,0"},
     {"SubclassMarker=QvDbLeaderObjectContextData", "PointsSize", "Point", "Point", "XDir", "HooklineOnXDir",
      "OffsetToBlkInsPt", "TextOffset"}},
};

class ContextDataKinds : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    // The scale list is filed under this root, and made() looks up its scale by name in that list,
    // so both have to exist before the first record is made.
    root = qvtest::addNamedObjectsDictionary(db);
    qvtest::addScaleList(db, root);
  }
  // Adds a scale and a set default flag to the kind's record, so the common fields also differ
  // from those of a new record and a read that skipped them would be noticed.
  Record made() {
    Record record = GetParam().make();
    record->setContext(*qvtest::scaleContext(db, L"1:50"));
    record->setIsDefault(true);
    return record;
  }
  bool m_registered = (qvtest::registerObjectClasses(), true);
  // Built after m_registered, whose initializer registers the classes as a side effect; the order
  // of the two declarations matters.
  QVDbDatabase db{false, false};
  QVDbDictionary* root = nullptr;
};

TEST_P(ContextDataKinds, TheDwgFieldsComeInTheirFiledOrder) {
  // The temporary record lives until the end of the statement, which is as long as ownLines needs
  // it.
  EXPECT_EQ(ownLines(*made()), GetParam().dwg);
}

TEST_P(ContextDataKinds, DwgRecordsOfEveryVersionReadBackBitForBit) {
  const Record written = made();
  // The same record is written once for each version, so a field whose coding depends on the
  // version is read back under every coding listed.
  for (int version : {21, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    const qvtest::Record stream =
        qvtest::writeRecord(db, version, [&](QVDwgFileSplitStream& s) { written->dwgOutFields(&s); });
    // The reader has to be told the version the stream was written in, because the bit layout
    // depends on it, and the database in which the scale's handle is looked up.
    QVDbFilerController controller;
    controller.SetDatabase(&db);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    auto reader = qvtest::readRecord(stream, controller);
    // A new object of the same class, made through its class descriptor, starts at the defaults,
    // so any value that matches afterwards came from the stream.
    std::unique_ptr<QVRxObject> made(written->isA()->create());
    auto* read = dynamic_cast<QVDbAnnotScaleObjectContextData*>(made.get());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->dwgInFields(reader.get()), QVDB::eOk);
    EXPECT_EQ(qvtest::contextLines(*read), qvtest::contextLines(*written));
    // Goes beyond the equal id lines above: the handle has to lead back to the very context object
    // that the database holds.
    EXPECT_EQ(read->context(), qvtest::scaleContext(db, L"1:50"));
  }
}

TEST_P(ContextDataKinds, DxfGroupsFollowTheScaleAndReadBackInAnyOrder) {
  const Record written = made();
  // The order written is checked first; the rest of the test shows that the reader does not depend
  // on it.
  EXPECT_EQ(dxfOwnLines(*written), GetParam().dxf);
  RecordingDxfFiler out;
  written->dxfOutFields(&out);
  // The kind's groups read back last to first.
  std::vector<DxfItem> groups = qvtest::itemsFrom(out, "100 String AcDbObjectContextData", true);
  // Finds the scale's group, which must be present. Everything up to and including it keeps its
  // order, and only the kind's own groups behind it are turned round: a tolerance frame's 10, 11
  // is read as 11, 10.
  size_t own = 0;
  while (groups[own].code != 340)
    ++own;
  std::vector<DxfItem> reversed(groups.begin(), groups.begin() + static_cast<long>(own) + 1);
  std::vector<DxfItem> tail(groups.begin() + static_cast<long>(own) + 1, groups.end());
  // The leader's vertices keep their order among themselves.
  if (std::string(GetParam().name) != "leader")
    reversed.insert(reversed.end(), tail.rbegin(), tail.rend());
  else
    reversed.insert(reversed.end(), tail.begin(), tail.end());
  // The reader needs a group to stop at. It must leave this one unread, which is why exactly one
  // item remains below.
  reversed.push_back(DxfItem::ofText(0, L"ENDSEC"));
  RecordingDxfFiler in(reversed);
  std::unique_ptr<QVRxObject> made(written->isA()->create());
  auto* read = dynamic_cast<QVDbAnnotScaleObjectContextData*>(made.get());
  ASSERT_EQ(read->dxfInFields(&in), QVDB::eOk);
  EXPECT_EQ(in.remaining(), 1u);
  EXPECT_EQ(qvtest::contextLines(*read), qvtest::contextLines(*written));
}

TEST_P(ContextDataKinds, TheDumpFollowsTheScale) { EXPECT_EQ(dumpOwnNames(*made()), GetParam().dump); }

INSTANTIATE_TEST_SUITE_P(Kinds, ContextDataKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           // The test framework accepts only letters, digits and underscores in
                           // these names, so "multi-line text" becomes "multi_line_text".
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ' || c == '-')
                               c = '_';
                           return name;
                         });

TEST(ContextDataDefaults, EachKindStartsAtItsDefaults) {
  qvtest::registerObjectClasses();
  // Scale factors start at 1 and not 0, so a record that was never filled in leaves the size of
  // its block unchanged.
  QVDbBlkRefObjectContextData blkRef;
  EXPECT_EQ(blkRef.scaleFactors().sx, 1.0);
  EXPECT_EQ(blkRef.scaleFactors().sy, 1.0);
  EXPECT_EQ(blkRef.scaleFactors().sz, 1.0);
  EXPECT_EQ(blkRef.rotation(), 0.0);
  QVDbFcfObjectContextData fcf;
  // Unlike multi-line text, whose direction starts on the x axis, a tolerance frame starts with no
  // direction at all.
  EXPECT_TRUE(fcf.horizontal().isZeroLength());
  QVDbMTextObjectContextData mtext;
  EXPECT_EQ(mtext.attachment(), 1);
  EXPECT_EQ(mtext.direction(), QVGeVector3d(1, 0, 0));
  EXPECT_EQ(mtext.normal(), QVGeVector3d(0, 0, 1));
  EXPECT_EQ(mtext.columnType(), QVDbMText::kNoColumns);
  QVDbLeaderObjectContextData leader;
  const QVDbLeaderObjectContextDataImpl* impl = QVDbLeaderObjectContextDataImpl::getImpl(&leader);
  EXPECT_TRUE(impl->m_xDirection.isZeroLength());
  EXPECT_FALSE(impl->m_hookLineOnXDirection);
  EXPECT_EQ(impl->m_vertices.size(), 0u);
  // The full record of an untouched leader: version 3, not the default, no scale, then a vertex
  // count of 0 with no points behind it and the remaining fields zero or false.
  EXPECT_EQ(qvtest::contextLines(leader),
            (std::vector<std::string>{"Int16 3", "Bool 0", "HardPointerId null", "Int16 0", "Vector3d 0,0,0", "Bool 0",
                                      "Vector3d 0,0,0", "Vector3d 0,0,0"}));
  QVDbTextObjectContextData text;
  EXPECT_EQ(text.positionInEcs(), QVGePoint2d(0, 0));
  QVDbMTextAttributeObjectContextData attribute;
  EXPECT_EQ(attribute.getMTextObjectContextData(), nullptr);
}

// A mirroring matrix negates the direction; any other transforms it.
TEST(ContextDataDefaults, AToleranceFrameMovesWithItsDirection) {
  qvtest::registerObjectClasses();
  QVGeMatrix3d mirrorX;
  mirrorX.setToScaling(QVGeScale3d(-1, 1, 1));
  QVGeMatrix3d mirrorY;
  mirrorY.setToScaling(QVGeScale3d(1, -1, 1));
  QVGeMatrix3d quarter;
  quarter.setToRotation(kQuarterTurn, QVGeVector3d::kZAxis);
  // Mirroring y tells the two rules apart: the matrix alone would leave (1,0,0) as it is, yet
  // (-1,0,0) is expected. Mirroring x gives (-1,0,0) either way. The quarter turn takes the
  // location (1,2,0) to (-2,1,0) and the direction to (0,1,0). The location is transformed in
  // every case.
  const struct {
    const char* name;
    QVGeMatrix3d matrix;
    QVGePoint3d location;
    QVGeVector3d horizontal;
  } cases[] = {
      {"mirror x", mirrorX, QVGePoint3d(-1, 2, 0), QVGeVector3d(-1, 0, 0)},
      {"mirror y", mirrorY, QVGePoint3d(1, -2, 0), QVGeVector3d(-1, 0, 0)},
      {"quarter turn", quarter, QVGePoint3d(-2, 1, 0), QVGeVector3d(0, 1, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbFcfObjectContextData data;
    data.setLocation(QVGePoint3d(1, 2, 0));
    data.setHorizontal(QVGeVector3d(1, 0, 0));
    data.transformBy(c.matrix);
    // Compared within a tolerance, because the cosine of the rounded quarter turn is not exactly
    // zero.
    EXPECT_TRUE(data.location().isEqualTo(c.location));
    EXPECT_TRUE(data.horizontal().isEqualTo(c.horizontal));
  }
}

// ============================================================ multi-line columns

struct ColumnCase {
  const char* name;
  int type;
  bool autoHeight;
  int count;
  std::vector<double> heights;
  // How many heights each form is expected to file, which may be fewer than the data holds.
  int dwgHeights;
  int dxfHeights;
  int dumpHeights;
};

// Dynamic columns file their heights in every form unless the height is automatic, which drops
// them everywhere. Static columns file them in DXF alone, so the last row expects 0, 2 and 0.
const ColumnCase kColumnCases[] = {
    {"no columns", 0, false, 0, {}, 0, 0, 0},
    {"dynamic with heights", 2, false, 3, {5, 6, 7}, 3, 3, 3},
    {"dynamic with auto height", 2, true, 3, {5, 6, 7}, 0, 0, 0},
    {"static with heights", 1, false, 2, {5, 6}, 0, 2, 0},
};

class MTextColumns : public ::testing::TestWithParam<ColumnCase> {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    const ColumnCase& c = GetParam();
    // The columns are set directly and not read, so the fitting of heights to the count that a DXF
    // read does has not taken place.
    QVColumnsData& columns = mtextOf(data)->m_columns;
    columns.ColumnType = c.type;
    columns.AutoHeight = c.autoHeight;
    columns.NumColumns = c.count;
    for (double height : c.heights)
      columns.ColHeight.push_back(height);
  }
  template <class Lines>
  static int count(const Lines& lines, const std::string& prefix) {
    // Counts lines by how they begin. The DXF prefixes end in a blank so that "46 " matches that
    // group code and no longer one.
    int n = 0;
    for (const std::string& line : lines)
      n += line.rfind(prefix, 0) == 0;
    return n;
  }
  QVDbMTextObjectContextData data;
};

TEST_P(MTextColumns, EachFormFilesTheHeightsItKeeps) {
  const ColumnCase& c = GetParam();
  const std::vector<std::string> dwg = ownLines(data);
  // Attachment to the actual height, then the type; then the count, width,
  // gutter and the two flags; then the heights.
  const int fixed = c.type == 0 ? 8 : 13;
  // Seven fields and the type make 8 lines; the count, the width, the gutter and two flags bring
  // it to 13. Dynamic columns with three heights therefore give 16.
  EXPECT_EQ(static_cast<int>(dwg.size()), fixed + c.dwgHeights);
  EXPECT_EQ(count(dxfOwnLines(data), "46 "), c.dxfHeights);
  EXPECT_EQ(count(dumpOwnNames(data), "ColHeight"), c.dumpHeights);
  // The count is filed whenever there are columns, even if the heights are not, so a reader can
  // meet a count with no heights behind it.
  EXPECT_EQ(count(dumpOwnNames(data), "NumColumns"), c.type == 0 ? 0 : 1);
  EXPECT_EQ(count(dxfOwnLines(data), "72 "), c.type == 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Columns, MTextColumns, ::testing::ValuesIn(kColumnCases),
                         [](const ::testing::TestParamInfo<ColumnCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ')
                               c = '_';
                           return name;
                         });

// Dynamic columns without auto height end with a height per column: the
// missing ones the defined height, surplus ones dropped.
TEST(MTextColumnsRead, DxfHeightsAreMadeToFitTheCount) {
  qvtest::registerObjectClasses();
  const struct {
    std::vector<double> read;
    std::vector<double> kept;
  } cases[] = {{{5}, {5, 9, 9}}, {{5, 6, 7, 8}, {5, 6, 7}}, {{5, 6, 7}, {5, 6, 7}}};
  for (const auto& c : cases) {
    // Group 41 is the defined height, 9, which fills the gaps; 71 makes the columns dynamic, 72
    // asks for three of them and 73 turns auto height off. One height read, 5, ends as 5, 9, 9; of
    // the four heights 5 to 8 the last is dropped.
    std::vector<DxfItem> groups = {DxfItem::ofDouble(41, 9), DxfItem::ofInt(71, 2, "Int16"),
                                   DxfItem::ofInt(72, 3, "Int16"), DxfItem::ofInt(73, 0, "Int16")};
    for (double height : c.read)
      groups.push_back(DxfItem::ofDouble(46, height));
    groups.push_back(DxfItem::ofText(0, L"ENDSEC"));
    RecordingDxfFiler in(groups);
    QVDbMTextObjectContextData data;
    // Called on the implementation object, this reads the kind's own groups alone, so the list
    // above needs no version, flag or scale.
    ASSERT_EQ(mtextOf(data)->dxfInFieldsEx(&in), QVDB::eOk);
    std::vector<double> kept;
    for (int i = 0; i < 3; ++i)
      kept.push_back(data.columnHeight(i));
    EXPECT_EQ(kept, c.kept);
    // The loop above looks at the first three heights only; this shows that a surplus one is gone
    // and not merely out of sight.
    EXPECT_EQ(mtextOf(data)->columnHeightCount(), 3);
  }
}

TEST(MTextColumnsRead, AHeightOutsideTheHeldOnesIsAnInvalidIndex) {
  qvtest::registerObjectClasses();
  QVDbMTextObjectContextData data;
  mtextOf(data)->m_columns.ColHeight.push_back(4);
  EXPECT_EQ(data.columnHeight(0), 4.0);
  // With a single height held, 0 is the only valid index, and these are its neighbours on both
  // sides.
  for (int index : {-1, 1}) {
    // The index error arrives as a thrown status value. If nothing is thrown, the line after the
    // call runs and records the failure.
    try {
      data.columnHeight(index);
      ADD_FAILURE() << index << " gave a height";
    } catch (QVDB::ErrorStatus status) {
      EXPECT_EQ(status, QVDB::eInvalidIndex);
    }
  }
}

// The column count of a DWG record keeps its low 16 bits, sign extended;
// a count the record cannot hold is refused and the data stays as it was.
TEST(MTextColumnsRead, ADamagedDwgColumnCountIsRefused) {
  qvtest::registerObjectClasses();
  // 0x10002 keeps 2 in its low 16 bits and reads the two heights that follow. 0xFFFE becomes -2
  // and is refused, as is -3. 30000 is a valid 16-bit value but only two heights follow, so the
  // record cannot hold it.
  const struct {
    int filedCount;
    int heightsFiled;
    QVDB::ErrorStatus status;
    int count;
  } cases[] = {
      {0x10002, 2, QVDB::eOk, 2},
      {0xFFFE, 0, QVDB::eDwgObjectImproperlyRead, 0},
      {-3, 0, QVDB::eDwgObjectImproperlyRead, 0},
      {30000, 2, QVDB::eDwgObjectImproperlyRead, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filedCount);
    RecordingDwgFiler out;
    // Writes the fields that every object files first, which dwgInFields reads before the record's
    // own. The items added below then follow the filed order exactly, since the filer has no names
    // to match them by.
    QVDbObjectImpl().dwgOutFields(&out);
    std::vector<DwgItem> items = out.items();
    for (const DwgItem& item :
         {DwgItem::ofInt(DwgItem::Int16, 3), DwgItem::ofInt(DwgItem::Bool, 0), DwgItem::ofId(DwgItem::HardPointerId, {}),
          DwgItem::ofInt(DwgItem::Int32, 1), DwgItem::ofDoubles(DwgItem::Vector3d, 1), DwgItem::ofDoubles(DwgItem::Point3d, 0),
          DwgItem::ofDoubles(DwgItem::Double, 1), DwgItem::ofDoubles(DwgItem::Double, 1),
          DwgItem::ofDoubles(DwgItem::Double, 1), DwgItem::ofDoubles(DwgItem::Double, 1),
          DwgItem::ofInt(DwgItem::Int32, 2), DwgItem::ofInt(DwgItem::Int32, c.filedCount),
          DwgItem::ofDoubles(DwgItem::Double, 5), DwgItem::ofDoubles(DwgItem::Double, 1),
          DwgItem::ofInt(DwgItem::Bool, 0), DwgItem::ofInt(DwgItem::Bool, 0)})
      items.push_back(item);
    for (int i = 0; i < c.heightsFiled; ++i)
      items.push_back(DwgItem::ofDoubles(DwgItem::Double, 7));
    RecordingDwgFiler in(items);
    QVDbMTextObjectContextData data;
    EXPECT_EQ(data.dwgInFields(&in), c.status);
    // A refused record leaves the data with no heights, just as it was created, even when heights
    // were present in the record.
    EXPECT_EQ(mtextOf(data)->columnHeightCount(), c.count);
    if (c.status == QVDB::eOk) {
      EXPECT_EQ(data.columnCount(), c.count);
    }
  }
}

// ============================================================ leaders

TEST(LeaderContextData, DamagedVertexCountsAreRefused) {
  qvtest::registerObjectClasses();
  // One count is negative and the other far above the single point that follows, so neither can be
  // met by the record.
  for (short count : {-1, 3000}) {
    SCOPED_TRACE(count);
    RecordingDwgFiler out;
    QVDbObjectImpl().dwgOutFields(&out);
    std::vector<DwgItem> items = out.items();
    for (const DwgItem& item : {DwgItem::ofInt(DwgItem::Int16, 3), DwgItem::ofInt(DwgItem::Bool, 0),
                                DwgItem::ofId(DwgItem::HardPointerId, {}), DwgItem::ofInt(DwgItem::Int16, count),
                                DwgItem::ofDoubles(DwgItem::Point3d, 1, 2, 3)})
      items.push_back(item);
    RecordingDwgFiler in(items);
    QVDbLeaderObjectContextData data;
    // A vertex put in before the read shows whether a refused record touches the data: it must
    // still be the only one afterwards.
    QVDbLeaderObjectContextDataImpl::getImpl(&data)->m_vertices.push_back(QVGePoint3d(9, 9, 9));
    EXPECT_EQ(data.dwgInFields(&in), QVDB::eDwgObjectImproperlyRead);
    EXPECT_EQ(QVDbLeaderObjectContextDataImpl::getImpl(&data)->m_vertices.size(), 1u);
  }
}

// The vertices are the 10 groups, whatever group 70 says.
TEST(LeaderContextData, DxfVerticesAreTheirGroups) {
  qvtest::registerObjectClasses();
  // Three points are given each time, while group 70 claims more, none, a negative number or the
  // largest 16-bit value. The result must be the same for all, including the storage taken.
  for (long said : {5L, 0L, -4L, 32767L}) {
    std::vector<DxfItem> groups = {DxfItem::ofInt(70, said, "Int16")};
    for (double x : {1.0, 2.0, 3.0}) {
      DxfItem vertex = DxfItem::ofDouble(10, x);
      // The helper makes a plain number, so the kind is changed to have the filer hand the group
      // over as a point. Only x is given, which is enough to tell the vertices apart.
      vertex.kind = "Point3d";
      groups.push_back(vertex);
    }
    groups.push_back(DxfItem::ofText(0, L"ENDSEC"));
    RecordingDxfFiler reader(groups);
    QVDbLeaderObjectContextData data;
    QVDbLeaderObjectContextDataImpl* impl = QVDbLeaderObjectContextDataImpl::getImpl(&data);
    impl->m_vertices.push_back(QVGePoint3d(9, 9, 9));
    ASSERT_EQ(impl->dxfInFieldsEx(&reader), QVDB::eOk);
    // Three and not four: the vertex that was there before the read is replaced, not added to.
    ASSERT_EQ(impl->m_vertices.size(), 3u);
    EXPECT_EQ(impl->m_vertices[2].x, 3.0);
    // No group sizes the storage.
    EXPECT_LE(impl->m_vertices.capacity(), 4u);
  }
}

// ============================================================ multi-line attributes

class AttributeData : public ::testing::Test {
 protected:
  void SetUp() override {
    root = qvtest::addNamedObjectsDictionary(db);
    qvtest::addScaleList(db, root);
  }
  // Its own scale 1:2, and multi-line data of `mtextScale` (none for null).
  QVDbMTextAttributeObjectContextData* attribute(const wchar_t* mtextScale) {
    // The location (7,8,9) and the alignment point (3,4) differ on purpose of the tests below,
    // which can then tell which of the two a value came from.
    auto* data = new QVDbMTextAttributeObjectContextData;
    data->setContext(*qvtest::scaleContext(db, L"1:2"));
    data->setAlignmentPointInEcs(QVGePoint2d(3, 4));
    auto* mtext = new QVDbMTextObjectContextData;
    mtext->setLocation(QVGePoint3d(7, 8, 9));
    if (mtextScale != nullptr)
      mtext->setContext(*qvtest::scaleContext(db, mtextScale));
    data->setMTextObjectContextData(mtext);
    // The fixture owns the record, and the record owns its multi-line data. A second call deletes
    // the record of the first, so earlier pointers must not be used after it.
    held.reset(data);
    return data;
  }
  bool m_registered = (qvtest::registerObjectClasses(), true);
  QVDbDatabase db{false, false};
  QVDbDictionary* root = nullptr;
  // Declared after the database, so it is destroyed before it, while the scale contexts its record
  // refers to still exist.
  std::unique_ptr<QVDbMTextAttributeObjectContextData> held;
};

// Multi-line data without a context is left out of the DWG form and the
// dump, but not out of the DXF form.
TEST_F(AttributeData, MultiLineDataWithoutContextStaysOutOfDwgAndTheDump) {
  QVDbMTextAttributeObjectContextData* data = attribute(nullptr);
  const std::vector<std::string> dwg = ownLines(*data);
  // The four text fields and the flag. The flag is 0 although the record does hold multi-line
  // data, because that data has no context.
  EXPECT_EQ(dwg.size(), 5u);
  EXPECT_EQ(dwg.back(), "Bool 0");
  const std::vector<std::string> dump = dumpOwnNames(*data);
  EXPECT_EQ(dump.back(), "TextCD");
  const std::vector<std::string> dxf = dxfOwnLines(*data);
  ASSERT_GE(dxf.size(), 6u);
  // The first four groups are the text fields. The flag is 1 here, and the embedded data follows
  // with its own common fields, starting from its subclass marker.
  EXPECT_EQ(dxf[4], "290 Bool 1");
  EXPECT_EQ(dxf[5], "101 EmbeddedObjectStart");
  EXPECT_EQ(dxf[6], "100 String AcDbObjectContextData");
}

TEST_F(AttributeData, MultiLineDataTravelsInsideTheRecord) {
  QVDbMTextAttributeObjectContextData* data = attribute(L"1:50");
  qvtest::RecordingXmlFiler xml;
  data->xmlOutContextData(xml);
  const std::vector<std::string>& lines = xml.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "WriteBool TextCD=1 code=-1"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "child TextCDContent"), lines.end());
  // Exactly one marker of the multi-line class inside the child shows that the content is dumped
  // once and under its own class.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.rfind("TextCDContent WriteSubclassMarker", 0) == 0 &&
                                   line.find("=QvDbMTextObjectContextData") != std::string::npos;
                          }),
            1);
  // The same round trip under two filer types. Writer and reader must be given the same one, as
  // the type can decide what is filed.
  for (int type : {0, 7}) {
    SCOPED_TRACE(type);
    RecordingDwgFiler out(static_cast<QVDB::FilerType>(type));
    data->dwgOutFields(&out);
    RecordingDwgFiler in(out.items(), static_cast<QVDB::FilerType>(type));
    QVDbMTextAttributeObjectContextData read;
    ASSERT_EQ(read.dwgInFields(&in), QVDB::eOk);
    // Nothing may be left over: the embedded fields have no end mark of their own here, so a
    // reader that took too few would leave items behind.
    EXPECT_EQ(in.remaining(), 0u);
    ASSERT_NE(read.getMTextObjectContextData(), nullptr);
    // The multi-line data keeps its own 1:50 and does not take over the record's 1:2.
    EXPECT_EQ(read.getMTextObjectContextData()->scaleId(), qvtest::scaleNamed(db, L"1:50"));
    EXPECT_EQ(read.getMTextObjectContextData()->location(), QVGePoint3d(7, 8, 9));
  }
  // DXF: the embedded data, whose scale the reader takes from the record
  // when it has none.
  QVDbMTextAttributeObjectContextData* loose = attribute(nullptr);
  RecordingDxfFiler out;
  loose->dxfOutFields(&out);
  std::vector<DxfItem> groups = qvtest::itemsFrom(out, "100 String AcDbObjectContextData", true);
  groups.push_back(DxfItem::ofText(0, L"ENDSEC"));
  RecordingDxfFiler in(groups);
  QVDbMTextAttributeObjectContextData read;
  ASSERT_EQ(read.dxfInFields(&in), QVDB::eOk);
  ASSERT_NE(read.getMTextObjectContextData(), nullptr);
  // The embedded data was written without a scale, so it ends with the 1:2 of the record around
  // it.
  EXPECT_EQ(read.getMTextObjectContextData()->scaleId(), qvtest::scaleNamed(db, L"1:2"));
  EXPECT_EQ(read.getMTextObjectContextData()->location(), QVGePoint3d(7, 8, 9));
  // Reading leaves the alignment point as filed, although the multi-line location is (7,8,9); only
  // convertOnLoad brings the two together.
  EXPECT_EQ(read.alignmentPointInEcs(), QVGePoint2d(3, 4));
}

// A DWG record whose multi-line data has no scale gives it the record's.
TEST_F(AttributeData, DwgMultiLineDataWithoutScaleTakesTheRecords) {
  QVDbMTextAttributeObjectContextData* data = attribute(L"1:50");
  // Clears the id alone and leaves the context set. With no context the data would not be filed at
  // all; this way it is filed with a null scale.
  QVDbMTextObjectContextDataImpl::getImpl(data->getMTextObjectContextData())->m_scaleId = QVDbObjectId();
  RecordingDwgFiler out;
  data->dwgOutFields(&out);
  RecordingDwgFiler in(out.items());
  QVDbMTextAttributeObjectContextData read;
  ASSERT_EQ(read.dwgInFields(&in), QVDB::eOk);
  EXPECT_EQ(read.getMTextObjectContextData()->scaleId(), qvtest::scaleNamed(db, L"1:2"));
}

TEST_F(AttributeData, LoadConversionAlignsWithTheMultiLineLocation) {
  QVDbMTextAttributeObjectContextData* data = attribute(nullptr);
  // The alignment point (3,4) gives way to the multi-line location (7,8,9) without its z, and the
  // multi-line data, which had no context, gets the record's.
  QVDbMTextAttributeObjectContextDataImpl::getImpl(data)->convertOnLoad(data, QVDB::kDwg, QVDB::kDHL_1032);
  EXPECT_EQ(data->alignmentPointInEcs(), QVGePoint2d(7, 8));
  EXPECT_EQ(data->getMTextObjectContextData()->context(), qvtest::scaleContext(db, L"1:2"));
  QVDbAnnotationScale* other = qvtest::scaleContext(db, L"1:1");
  // From then on a new context set on the record has to reach the multi-line data as well, so the
  // two never stand for different scales.
  data->setContext(*other);
  EXPECT_EQ(data->getMTextObjectContextData()->context(), other);
}

using qvtest::CountedMTextData;

TEST_F(AttributeData, TheRecordOwnsItsMultiLineData) {
  // Raised each time one of the counted objects is deleted, so every step below can check who has
  // been freed so far.
  int deleted = 0;
  {
    QVDbMTextAttributeObjectContextData data;
    auto* first = new CountedMTextData(deleted);
    data.setMTextObjectContextData(first);
    // Setting the object already held must not delete it, or the record would be left with a
    // dangling pointer.
    data.setMTextObjectContextData(first);
    EXPECT_EQ(deleted, 0);
    // A replacement deletes the first object, setting null deletes the second, and the end of the
    // block deletes the third together with the record, which gives 1, 2 and 3.
    data.setMTextObjectContextData(new CountedMTextData(deleted));
    EXPECT_EQ(deleted, 1);
    data.setMTextObjectContextData(nullptr);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(data.getMTextObjectContextData(), nullptr);
    data.setMTextObjectContextData(new CountedMTextData(deleted));
  }
  EXPECT_EQ(deleted, 3);
}

}  // namespace
