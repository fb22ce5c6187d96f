// Multiple inserts: registration, the grid's DWG record (whole, and cut
// short), DXF groups in and out (defaults left out, counts written signed,
// the point in the plane of the normal whatever the group order), XML dump,
// and the drawing of the grid: copies row by row, one spacing apart along
// the reference's axes whatever its scale, one copy for a scale of 0, at
// most the stated number of copies, no attributes, nothing when the block
// does not open; extents over the copies.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMInsertBlock.h>
#include <QV/Db/DbObjectIterator.h>

#include "Hatch/DbMInsertBlockImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/BlockDrawing.h"
#include "support/CurveChecks.h"
#include "support/DxfLoading.h"
#include "support/EntityRecords.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;
using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::linesFrom;
using qvtest::Primitive;
using qvtest::RecordingDxfFiler;
using Groups = std::vector<DxfGroup>;
using Items = std::vector<DxfItem>;
using Lines = std::vector<std::string>;

constexpr double kPi = 3.14159265358979323846;

// Begins the groups of the grid. The reader takes nothing for the grid unless this marker comes
// first.
DxfItem marker() { return DxfItem::ofText(100, QVDB::String(L"AcDbMInsertBlock")); }
// The value is a long so that tests can pass counts beyond the signed 16-bit range, such as 40000.
DxfItem int16(int code, long value) { return DxfItem::ofInt(code, value, "Int16"); }

QVDbMInsertBlockImpl* implOf(QVDbMInsertBlock* insert) { return QVDbMInsertBlockImpl::getImpl(insert); }

class MInsertTest : public ::testing::Test {
 protected:
  // The controller must know the database and the version before a filer uses it. The block holds
  // one line from (0, 0, 0) to (1, 0, 0), so a copy is 1 wide and flat, the size the extents test
  // reckons with.
  MInsertTest() {
    m_controller.SetDatabase(&drawing.db);
    m_controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(33));
    block = drawing.addBlock(L"B");
    drawing.append(block, new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0)));
  }
  // A multiple insert of model space read from the groups, which follow
  // the subclass marker.
  QVDbMInsertBlock* read(const Items& groups) {
    auto* insert = new QVDbMInsertBlock;
    // The insert joins the drawing before it reads its groups, so that the block name can be
    // looked up in that drawing.
    drawing.append(drawing.modelSpace, insert);
    Items items = {marker()};
    items.insert(items.end(), groups.begin(), groups.end());
    RecordingDxfFiler filer(items);
    filer.setController(&m_controller);
    EXPECT_EQ(implOf(insert)->dxfInFields(&filer), QVDB::eOk);
    // Groups the grid has no use for must be consumed as well; none may be left behind for the
    // next reader.
    EXPECT_EQ(filer.remaining(), 0u);
    return insert;
  }
  // A grid of block "B" at the origin.
  QVDbMInsertBlock* grid(long rows, long columns, double rowSpacing, double columnSpacing, Items more = {}) {
    // The arguments name rows first, but the groups put columns first: 70 and 44 belong to the
    // columns, 71 and 45 to the rows. Extra groups follow these, so they can override or add to
    // them.
    Items groups = {DxfItem::ofText(2, QVDB::String(L"B")), int16(70, columns), int16(71, rows),
                    DxfItem::ofDouble(44, columnSpacing), DxfItem::ofDouble(45, rowSpacing)};
    groups.insert(groups.end(), more.begin(), more.end());
    return read(groups);
  }
  Lines dxfOut(QVDbMInsertBlock* insert) {
    RecordingDxfFiler filer;
    filer.setController(&m_controller);
    EXPECT_EQ(implOf(insert)->dxfOutFields(&filer), QVDB::eOk);
    return linesFrom(filer.lines(), "100 String AcDbMInsertBlock");
  }

  qvtest::BlockDrawing drawing;
  QVDbObjectId block;

 private:
  // Declared after the drawing, so it is destroyed before the database it points to.
  QVDbFilerController m_controller;
};

// The world point of each copy's block origin, in the order drawn, and the
// number of block draws; the kinds must be the grid's pattern.
struct Copies {
  std::vector<QVGePoint3d> origins;
  bool patterned = true;
};

// Expects one outer push, then push, draw and pop for each copy, then the outer pop: 2 + 3n
// primitives for n copies. Anything in between, such as a drawn attribute, clears patterned.
Copies copiesOf(const std::vector<Primitive>& drawn) {
  Copies copies;
  if (drawn.size() < 2 || drawn.front().kind != "pushModelTransform" || drawn.back().kind != "popModelTransform") {
    copies.patterned = false;
    return copies;
  }
  const QVGeMatrix3d outer = drawn.front().transform;
  // Steps over the triples and stops before the closing pop. Two copies make 8 primitives, and i
  // takes the values 1 and 4.
  for (size_t i = 1; i + 1 < drawn.size(); i += 3) {
    // The range check comes first, so a triple that is cut short is reported and never indexed
    // past the end.
    if (i + 2 >= drawn.size() || drawn[i].kind != "pushModelTransform" || drawn[i + 1].kind != "draw" ||
        drawn[i + 2].kind != "popModelTransform") {
      copies.patterned = false;
      return copies;
    }
    // transformBy changes the point it is called on, so the constant is copied first.
    QVGePoint3d origin = QVGePoint3d::kOrigin;
    // The copy's own transform applies first and the outer one of the reference after it; swapping
    // the factors would move the copies of a turned or scaled grid.
    copies.origins.push_back(origin.transformBy(outer * drawn[i].transform));
  }
  return copies;
}

// Returns what was drawn as origins. The regeneration type can be varied, to show that it makes no
// difference to the grid.
Copies drawGrid(QVDbDatabase& db, QVDbMInsertBlock* insert, QVGiRegenType regen = kQVGiStandardDisplay) {
  qvtest::Recorder recorder(&db, regen);
  EXPECT_TRUE(insert->worldDraw(&recorder.world()));
  return copiesOf(recorder.primitives());
}

// --- class

TEST_F(MInsertTest, RegistrationAndANewGrid) {
  QVRxClass* cls = QVDbMInsertBlock::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(getDwgType(cls), 8);
  EXPECT_EQ(cls->name(), L"AcDbMInsertBlock");
  // The DXF name is INSERT and not one of the grid's own, so the subclass marker has to tell a
  // grid apart when a file is loaded.
  EXPECT_EQ(cls->dxfName(), L"INSERT");
  EXPECT_EQ(cls->xmlName(), L"QvDbMInsertBlock");
  EXPECT_EQ(cls->myParent(), QVDbBlockReference::desc());
  // This object never enters a database, so the test owns it and must delete it.
  std::unique_ptr<QVRxObject> made(cls->create());
  auto* insert = dynamic_cast<QVDbMInsertBlock*>(made.get());
  ASSERT_NE(insert, nullptr);
  EXPECT_EQ(insert->isA(), cls);
  EXPECT_EQ(insert->queryX(cls), insert);
  EXPECT_EQ(insert->queryX(QVDbBlockReference::desc()), insert);
  // A new grid has counts of 0, which does not mean an empty drawing: it is still drawn as one
  // copy.
  EXPECT_EQ(insert->rows(), 0);
  EXPECT_EQ(insert->columns(), 0);
  EXPECT_EQ(insert->rowSpacing(), 0.0);
  EXPECT_EQ(insert->columnSpacing(), 0.0);
  // The grid changes only by reading a file.
  EXPECT_THROW(insert->setRows(2), std::exception);
  EXPECT_THROW(insert->setColumns(2), std::exception);
  EXPECT_THROW(insert->setRowSpacing(1.0), std::exception);
  EXPECT_THROW(insert->setColumnSpacing(1.0), std::exception);
}

// --- DWG

TEST_F(MInsertTest, TheDwgRecordReadsBackWithTheReferenceFields) {
  qvtest::EntityDrawing records;
  // 40000 is above 32767, so it shows that the count survives as an unsigned 16-bit value. The
  // negative spacing shows that a sign is kept.
  QVDbMInsertBlock* source = grid(3, 40000, 2.5, -7.25);
  // A new normal keeps the plane coordinates: it comes before the position.
  ASSERT_EQ(source->setNormal(QVGeVector3d(0, 1, 0)), QVDB::eOk);
  source->setPosition(QVGePoint3d(1, 2, 3));
  // The three factors differ, so an exchange of axes in the record would be noticed.
  ASSERT_EQ(source->setScaleFactors(QVGeScale3d(2, 3, 4)), QVDB::eOk);
  ASSERT_EQ(source->setRotation(0.5), QVDB::eOk);
  for (int version : {21, 23, 25, 27, 33}) {
    SCOPED_TRACE(version);
    auto* back = new QVDbMInsertBlock;
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(records, *source, *back, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    EXPECT_EQ(back->rows(), 3);
    EXPECT_EQ(back->columns(), 40000);
    EXPECT_EQ(back->rowSpacing(), 2.5);
    EXPECT_EQ(back->columnSpacing(), -7.25);
    qvtest::expectNear(back->position(), QVGePoint3d(1, 2, 3), 1e-12);
    EXPECT_EQ(back->scaleFactors(), QVGeScale3d(2, 3, 4));
    EXPECT_EQ(back->rotation(), 0.5);
    qvtest::expectNear(back->normal(), QVGeVector3d(0, 1, 0), 1e-15);
    // The copy lives in another drawing, so handles are compared and not object ids.
    EXPECT_EQ(back->blockTableRecord().handle(), block.handle());
  }
}

TEST_F(MInsertTest, ACutRecordNeverReadsAsWhole) {
  qvtest::EntityDrawing records;
  QVDbMInsertBlock* source = grid(3, 4, 2.5, 7.25);
  for (int version : {23, 25, 33}) {
    SCOPED_TRACE(version);
    const qvtest::Record whole = qvtest::entityRecord(records, *source, version);
    // Tries every length from an empty record to one byte short of the whole.
    for (size_t size = 0; size < whole.data.size(); ++size) {
      SCOPED_TRACE(size);
      qvtest::Record cut = whole;
      cut.data.resize(size);
      // The start of the handles is counted in bits, hence size * 8. It is pulled back so that it
      // never lies beyond the shortened data.
      cut.handleStart = std::min<std::uint64_t>(cut.handleStart, size * 8);
      auto* back = new QVDbMInsertBlock;
      // The stream refuses to read past its end by throwing, which the
      // object reader turns into a failed record.
      bool refused = true;
      try {
        bool all = false;
        // Either an error status or a record not read in full counts as a refusal. If the call
        // throws, the assignment does not happen and refused keeps its initial true.
        refused = qvtest::readEntityRecord(records, cut, *back, &all) != QVDB::eOk || !all;
      } catch (const std::exception&) {
      }
      EXPECT_TRUE(refused);
    }
  }
}

// --- DXF

TEST_F(MInsertTest, DxfReadingTakesTheGridAndSkipsOtherGroups) {
  QVDbMInsertBlock* insert =
      grid(-25536, 4, 1.5, 2.5,
           {dxfTriple(10, "Point3d", 1, 2, 3), DxfItem::ofDouble(41, 2), DxfItem::ofDouble(42, -3),
            DxfItem::ofDouble(43, 4), DxfItem::ofDouble(50, 0.25), int16(62, 3), int16(66, 1)});
  EXPECT_EQ(insert->blockTableRecord(), block);
  // The group holds -25536, and -25536 + 65536 = 40000: the 16 bits are read as unsigned.
  EXPECT_EQ(insert->rows(), 40000);
  EXPECT_EQ(insert->columns(), 4);
  EXPECT_EQ(insert->rowSpacing(), 1.5);
  EXPECT_EQ(insert->columnSpacing(), 2.5);
  EXPECT_EQ(insert->position(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(insert->scaleFactors(), QVGeScale3d(2, -3, 4));
  EXPECT_EQ(insert->rotation(), 0.25);
  // A colour inside the subclass is not the entity's.
  EXPECT_NE(insert->colorIndex(), 3);

  // Without the subclass nothing of the grid changes.
  RecordingDxfFiler other({DxfItem::ofText(100, QVDB::String(L"AcDbBlockReference")), int16(70, 9)});
  // A foreign subclass marker is no error. The reader returns eOk and leaves its fields alone, so
  // the columns stay 4 and do not become 9.
  ASSERT_EQ(implOf(insert)->dxfInFields(&other), QVDB::eOk);
  EXPECT_EQ(insert->columns(), 4);
}

TEST_F(MInsertTest, TheDxfPointIsInThePlaneOfTheLastNormalWhateverTheOrder) {
  const double s = std::sqrt(0.5);
  const DxfItem point = dxfTriple(10, "Point3d", 1, 2, 3);
  // The normal is given with a length other than 1 on purpose: (0, 2, 2) must be stored as (0, s,
  // s) with s the square root of 0.5.
  const DxfItem normal = dxfTriple(210, "Vector3d", 0, 2, 2);
  QVDbMInsertBlock* before = read({point, normal});
  QVDbMInsertBlock* after = read({normal, point});
  QVGePoint3d expected(1, 2, 3);
  // The point of group 10 is given in the plane of the normal. Converting it as soon as it is read
  // would use the old normal when 210 comes later, so the conversion has to wait for the last
  // group.
  expected.transformBy(QVGeMatrix3d::planeToWorld(QVGeVector3d(0, s, s)));
  qvtest::expectNear(before->normal(), QVGeVector3d(0, s, s), 1e-15);
  qvtest::expectNear(before->position(), expected, 1e-12);
  qvtest::expectNear(after->position(), expected, 1e-12);
  // A normal too short for a direction is the Z axis.
  EXPECT_EQ(read({dxfTriple(210, "Vector3d", 0, 0, 0)})->normal(), QVGeVector3d(0, 0, 1));
}

TEST_F(MInsertTest, DxfGroupsLeaveDefaultsOutAndWriteCountsSigned) {
  // The first case shows that the two counts are written even when 0, while scales, rotation,
  // spacings and normal are left out at their defaults. The second reads the rows as 40000 and
  // must write -25536 again.
  const struct {
    const char* what;
    Items groups;
    Lines written;
  } cases[] = {
      {"defaults",
       {DxfItem::ofText(2, QVDB::String(L"B"))},
       {"100 String AcDbMInsertBlock", "2 Name B", "10 Point3d 0,0,0", "70 Int16 0", "71 Int16 0"}},
      {"every group",
       {DxfItem::ofText(2, QVDB::String(L"B")), dxfTriple(10, "Point3d", 1, 2, 3), DxfItem::ofDouble(41, 2),
        DxfItem::ofDouble(42, 3), DxfItem::ofDouble(43, 4), DxfItem::ofDouble(50, 0.5), int16(70, 2),
        int16(71, -25536), DxfItem::ofDouble(44, 1.5), DxfItem::ofDouble(45, 2.5),
        dxfTriple(210, "Vector3d", 0, 0, -1)},
       {"100 String AcDbMInsertBlock", "2 Name B", "10 Point3d 1,2,3", "41 Double 2", "42 Double 3", "43 Double 4",
        "50 Angle 0.5", "70 Int16 2", "71 Int16 -25536", "44 Double 1.5", "45 Double 2.5",
        "210 Vector3d 0,0,-1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(dxfOut(read(c.groups)), c.written);
  }
}

TEST_F(MInsertTest, DxfOutputMarksAttributesAndRefusesANamelessBlockInAFile) {
  QVDbMInsertBlock* insert = grid(2, 2, 1, 1);
  auto* attribute = new QVDbAttribute;
  attribute->setTag(L"TAG");
  ASSERT_EQ(insert->appendAttribute(attribute), QVDB::eOk);
  const Lines lines = dxfOut(insert);
  // Guards the two indexed lines below.
  ASSERT_GE(lines.size(), 3u);
  // The mark for attributes comes ahead of the block name, right after the subclass marker.
  EXPECT_EQ(lines[1], "66 Int16 1");
  EXPECT_EQ(lines[2], "2 Name B");

  // Without a group 2 the insert refers to no block, so there is no name to write.
  QVDbMInsertBlock* nameless = read({});
  RecordingDxfFiler file;
  // A try block is used instead of EXPECT_THROW because the text of the exception is checked too.
  try {
    implOf(nameless)->dxfOutFields(&file);
    ADD_FAILURE() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "eEmptyRecordName");
  }
  // Another kind of filer writes the empty name.
  RecordingDxfFiler copy(QVDB::kCopyFiler);
  EXPECT_EQ(implOf(nameless)->dxfOutFields(&copy), QVDB::eOk);
  const Lines copied = copy.lines();
  EXPECT_NE(std::find(copied.begin(), copied.end(), "2 Name "), copied.end());
}

TEST(MInsertDxf, AnInsertOfTheSubclassLoadsAsAGridWithItsAttributes) {
  // The loader can only create objects of registered classes, and this test has no fixture.
  qvtest::registerObjectClasses();
  // The block NOSUCH is not in the file, and the insert still has to load with its grid. Group 66
  // announces attributes, which run up to SEQEND; the handles in group 5 are what the checks below
  // look for.
  const Groups file = {{0, "SECTION"}, {2, "ENTITIES"},
                       {0, "INSERT"},  {5, "F2A"},       {100, "AcDbEntity"}, {8, "0"},  {100, "AcDbMInsertBlock"},
                       {66, "1"},      {2, "NOSUCH"},    {10, "1"},           {20, "2"}, {30, "3"},
                       {70, "3"},      {71, "2"},        {44, "5"},           {45, "6"},
                       {0, "ATTRIB"},  {5, "F2B"},       {100, "AcDbEntity"}, {8, "0"},  {100, "AcDbText"},
                       {10, "0"},      {20, "0"},        {30, "0"},           {40, "1"}, {1, "v"},
                       {100, "AcDbAttribute"},           {2, "T"},            {70, "0"},
                       {0, "SEQEND"},  {5, "F2C"},       {100, "AcDbEntity"}, {8, "0"},
                       {0, "ENDSEC"}};
  qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1015", {}, file), true);
  ASSERT_EQ(read.status, QVDB::eOk);
  // The cast is a check in itself: an INSERT read as a plain block reference would give null.
  auto* insert = dynamic_cast<QVDbMInsertBlock*>(qvtest::objectOfHandle(*read.db, 0xF2A));
  ASSERT_NE(insert, nullptr);
  EXPECT_EQ(insert->columns(), 3);
  EXPECT_EQ(insert->rows(), 2);
  EXPECT_EQ(insert->columnSpacing(), 5.0);
  EXPECT_EQ(insert->rowSpacing(), 6.0);
  EXPECT_EQ(insert->position(), QVGePoint3d(1, 2, 3));
  // The iterator is allocated for the caller, who has to delete it.
  std::unique_ptr<QVDbObjectIterator> it(insert->attributeIterator());
  ASSERT_FALSE(it->done());
  EXPECT_EQ(static_cast<std::uint64_t>(it->objectId().handle()), 0xF2Bu);
  EXPECT_EQ(static_cast<std::uint64_t>(implOf(insert)->seqEndId().handle()), 0xF2Cu);
}

// --- XML

TEST_F(MInsertTest, XmlDumpFollowsTheReferenceWithTheGrid) {
  // Rows of -1 show that the dump writes the counts signed, as DXF does.
  QVDbMInsertBlock* insert = grid(-1, 3, 1.5, 2.5);
  qvtest::RecordingXmlFiler xml;
  insert->WriteXmlDump(xml);
  const Lines lines = linesFrom(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbMInsertBlock code=100");
  ASSERT_FALSE(lines.empty());
  // The smaller of 5 and the number of lines keeps the range valid when the dump is short; the
  // comparison then fails in the ordinary way.
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + std::min<size_t>(5, lines.size())),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDbMInsertBlock code=100", "WriteInt16 NumCols=3 code=-1",
                   "WriteInt16 NumRows=-1 code=-1", "WriteDouble ColDist=2.5 code=-1",
                   "WriteDouble RowDist=1.5 code=-1"}));
  EXPECT_FALSE(linesFrom(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbBlockReference code=100").empty());
}

// --- drawing

TEST_F(MInsertTest, CopiesAreDrawnRowByRowOneSpacingApart) {
  // The square root of 0.5 is the share of a step on each axis at 45 degrees. In the turned case a
  // column step of 2 moves by (2h, 2h) and a row step of 3 by (-3h, 3h), so the fourth copy lies
  // at (1 - h, 1 + 5h); the X scale of 5 has no part in it.
  const double h = std::sqrt(0.5);
  using P = QVGePoint3d;
  // A count that is 0 or negative as a signed 16-bit number is drawn as 1. 40000 - 65536 is
  // -25536, so that case draws one row of two columns, although rows() would report 40000.
  const struct {
    const char* what;
    long rows;
    long columns;
    double rowSpacing;
    double columnSpacing;
    Items more;
    std::vector<P> origins;
  } cases[] = {
      {"no grid", 0, 0, 5, 5, {}, {P(0, 0, 0)}},
      {"one by one", 1, 1, 5, 5, {}, {P(0, 0, 0)}},
      {"negative counts", -3, -2, 5, 5, {}, {P(0, 0, 0)}},
      {"counts from 32768 count as one", 40000 - 65536, 2, 5, 7, {}, {P(0, 0, 0), P(7, 0, 0)}},
      {"three rows of two",
       3,
       2,
       5,
       7,
       {},
       {P(0, 0, 0), P(7, 0, 0), P(0, 5, 0), P(7, 5, 0), P(0, 10, 0), P(7, 10, 0)}},
      {"spacings of 0 stack the copies", 2, 2, 0, 0, {}, {P(0, 0, 0), P(0, 0, 0), P(0, 0, 0), P(0, 0, 0)}},
      {"scaled: still a spacing apart",
       2,
       2,
       4,
       10,
       {DxfItem::ofDouble(41, 2), DxfItem::ofDouble(42, 0.5)},
       {P(0, 0, 0), P(10, 0, 0), P(0, 4, 0), P(10, 4, 0)}},
      {"mirrored: towards the positive X axis", 1, 3, 0, 10, {DxfItem::ofDouble(41, -1)},
       {P(0, 0, 0), P(10, 0, 0), P(20, 0, 0)}},
      {"turned and placed",
       2,
       2,
       3,
       2,
       {dxfTriple(10, "Point3d", 1, 1, 0), DxfItem::ofDouble(50, kPi / 4), DxfItem::ofDouble(41, 5)},
       {P(1, 1, 0), P(1 + 2 * h, 1 + 2 * h, 0), P(1 - 3 * h, 1 + 3 * h, 0), P(1 - h, 1 + 5 * h, 0)}},
      {"an X scale of 0 draws one copy", 2, 2, 3, 3, {DxfItem::ofDouble(41, 0)}, {P(0, 0, 0)}},
      {"a Y scale of 0 draws one copy", 2, 2, 3, 3, {DxfItem::ofDouble(42, 0)}, {P(0, 0, 0)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbMInsertBlock* insert = grid(c.rows, c.columns, c.rowSpacing, c.columnSpacing, c.more);
    const Copies copies = drawGrid(drawing.db, insert);
    ASSERT_TRUE(copies.patterned);
    // The sizes must agree before the loop, which indexes both lists.
    ASSERT_EQ(copies.origins.size(), c.origins.size());
    for (size_t i = 0; i < c.origins.size(); ++i)
      qvtest::expectNear(copies.origins[i], c.origins[i], 1e-9);
  }
}

TEST_F(MInsertTest, ExplodeAndExtentsDrawTheGridAndNoPassDrawsTheAttributes) {
  QVDbMInsertBlock* insert = grid(2, 3, 1, 1);
  auto* attribute = new QVDbAttribute;
  attribute->setTag(L"TAG");
  ASSERT_EQ(insert->appendAttribute(attribute), QVDB::eOk);
  // Two named passes and one given only by its number must all draw the same grid.
  for (QVGiRegenType regen : {kQVGiStandardDisplay, kQVGiForExplode, static_cast<QVGiRegenType>(7)}) {
    SCOPED_TRACE(regen);
    const Copies copies = drawGrid(drawing.db, insert, regen);
    EXPECT_TRUE(copies.patterned);
    // Two rows of three make 6 copies. The attribute adds nothing to the count, and had it been
    // drawn the pattern would be broken.
    EXPECT_EQ(copies.origins.size(), 6u);
  }
}

TEST_F(MInsertTest, ExtentsSpanTheCopies) {
  using P = QVGePoint3d;
  // Rows are 5 apart and columns 7, so three columns start at 0, 7 and 14, and the line of length
  // 1 ends at 15. With an X scale of -2 the line reaches from -2 to 0 while the columns still go
  // to 14, which gives -2 to 14.
  const struct {
    const char* what;
    long rows;
    long columns;
    Items more;
    P min;
    P max;
  } cases[] = {
      {"one copy", 1, 1, {}, P(0, 0, 0), P(1, 0, 0)},
      {"two rows of three", 2, 3, {}, P(0, 0, 0), P(15, 5, 0)},
      {"mirrored and doubled", 2, 3, {DxfItem::ofDouble(41, -2)}, P(-2, 0, 0), P(14, 5, 0)},
      {"a scale of 0: one copy", 2, 3, {DxfItem::ofDouble(42, 0)}, P(0, 0, 0), P(1, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QVGeExtents3d box;
    ASSERT_EQ(grid(c.rows, c.columns, 5, 7, c.more)->getGeomExtents(box), QVDB::eOk);
    qvtest::expectNear(box.minPoint(), c.min, 1e-9);
    qvtest::expectNear(box.maxPoint(), c.max, 1e-9);
  }
}

TEST_F(MInsertTest, AHugeGridDrawsTheStatedNumberOfCopiesRowByRow) {
  // 200 rows of 100 columns: the first 100 rows are drawn.
  QVDbMInsertBlock* insert = grid(200, 100, 1, 1);
  const Copies copies = drawGrid(drawing.db, insert);
  ASSERT_TRUE(copies.patterned);
  // The grid asks for 20000 copies and the limit cuts it off. Since copies go row by row, the last
  // one is column 99 of row 99, counted from 0.
  ASSERT_EQ(copies.origins.size(), QVDbMInsertBlockImpl::kMaxDrawnCopies);
  qvtest::expectNear(copies.origins.back(), QVGePoint3d(99, 99, 0), 1e-9);
}

TEST_F(MInsertTest, ABlockThatDoesNotOpenDrawsNothing) {
  // No group 2 is given, so the insert has no block to open.
  QVDbMInsertBlock* insert = read({int16(70, 2)});
  qvtest::Recorder recorder(&drawing.db);
  EXPECT_FALSE(insert->worldDraw(&recorder.world()));
  // Not even the outer transform may be pushed; a push without its pop would upset whatever is
  // drawn next.
  EXPECT_TRUE(recorder.primitives().empty());
}

}  // namespace
