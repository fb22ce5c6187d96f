// Leaders: a new one's values, the readers and the operations that are not
// implemented, the arrowhead test, the hook flag that a DWG read measures,
// the DWG record per version and filer, the DXF groups (the hook point as
// long as the style's arrow, removed again on reading, the projection onto
// the plane, a style name the drawing lacks), the XML dump and the
// registration.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbLeader.h>

#include "Leaders/DbLeaderImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/DimStyleDrawing.h"
#include "support/EntityRecords.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::linesFrom;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;
using Points = std::vector<QVGePoint3d>;

QVDbLeaderImpl* implOf(const QVDbLeader* leader) { return QVDbLeaderImpl::getImpl(leader); }

// Writes straight into the default context, because appendVertex and setVertexAt are not
// implemented. The earlier vertices are dropped first.
void setVertices(QVDbLeader* leader, const Points& points) {
  QVArray<QVGePoint3d>& vertices = implOf(leader)->m_defaultContext.m_vertices;
  vertices.clear();
  for (const QVGePoint3d& p : points)
    vertices.push_back(p);
}

// Goes through the public numVertices and vertexAt, so the comparisons below test these readers as
// well.
Points verticesOf(const QVDbLeader* leader) {
  Points points;
  for (int i = 0; i < leader->numVertices(); ++i)
    points.push_back(leader->vertexAt(i));
  return points;
}

// GoogleTest builds a new fixture, and with it a new drawing, for each test, so a test may change
// the Standard style without affecting the others.
class LeaderTest : public ::testing::Test {
 protected:
  // Gives a leader that lives in the model space and uses the Standard style, which the arrowhead
  // test and the hook length need. The drawing owns the leader once it is added, so the tests
  // never delete it.
  QVDbLeader* add(const Points& points = {}) {
    auto* leader = new QVDbLeader;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, leader, drawing.modelSpace), QVDB::eOk);
    implOf(leader)->m_dimStyle = QVDbHardPointerId(drawing.standardDimStyle);
    setVertices(leader, points);
    return leader;
  }
  QVDbDimStyleTableRecord* standard() { return drawing.dimStyle(drawing.standardDimStyle); }
  qvtest::DimStyleDrawing drawing;
};

// --- data

TEST_F(LeaderTest, ANewLeaderHasNoVerticesAndNoAnnotation) {
  QVDbLeader leader;
  const QVDbLeaderImpl* impl = implOf(&leader);
  EXPECT_EQ(leader.numVertices(), 0);
  EXPECT_EQ(impl->m_annoType, 3);
  EXPECT_TRUE(leader.isArrowHeadEnabled());
  EXPECT_EQ(impl->m_defaultContext.m_xDirection, QVGeVector3d(1, 0, 0));
  EXPECT_TRUE(leader.isHookLineOnXDir());
  EXPECT_EQ(impl->m_normal, QVGeVector3d(0, 0, 1));
  // 0xFFFF means that the leader holds no by-block colour. The reads of versions after 21 leave it
  // at this value.
  EXPECT_EQ(impl->m_byBlockColor, 0xFFFF);
  EXPECT_FALSE(impl->m_hasHookLine);
  EXPECT_TRUE(leader.annotationObjId().isNull());
  // With no vertices even index 0 is out of range, and a negative index is refused in the same
  // way.
  EXPECT_EQ(qvtest::thrownText([&] { leader.vertexAt(0); }), "InvalidIndex");
  EXPECT_EQ(qvtest::thrownText([&] { leader.vertexAt(-1); }), "InvalidIndex");
}

TEST_F(LeaderTest, TheEditingOperationsAreNotImplemented) {
  QVDbLeader leader;
  // The name in each pair is put into the expected message, so it has to be spelled exactly as the
  // message gives it.
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"appendVertex", [&] { leader.appendVertex(QVGePoint3d()); }},
      {"setVertexAt", [&] { leader.setVertexAt(0, QVGePoint3d()); }},
      {"isSplined", [&] { leader.isSplined(); }},
      {"hasHookLine", [&] { leader.hasHookLine(); }},
      {"normal", [&] { leader.normal(); }},
      {"setDimasz", [&] { leader.setDimasz(1.0); }},
      {"annoType", [&] { leader.annoType(); }},
      {"getStartPoint", [&] { QVGePoint3d p; leader.getStartPoint(p); }},
      {"setColorIndex", [&] { leader.setColorIndex(1); }},
  };
  for (const auto& call : calls)
    EXPECT_EQ(qvtest::thrownText(call.second),
              std::string("The method or operation '") + call.first + "' is not implemented.");
}

// An arrowhead needs the flag, at least two vertices, a size above zero and a first segment of at
// least twice DIMASZ times DIMSCALE. With 2.5 and 1.0 the limit is 5: a segment of 5 passes and
// one of 4.999 does not.
TEST_F(LeaderTest, AnArrowheadIsWantedWhenTheFirstSegmentHoldsTwoArrows) {
  standard()->setDimasz(2.5);
  standard()->setDimscale(1.0);
  struct Case {
    const char* what;
    Points points;
    bool enabled;
    double size;
    bool expected;
  };
  const Case cases[] = {
      {"one vertex", {QVGePoint3d(0, 0, 0)}, true, 2.5, false},
      {"disabled", {QVGePoint3d(0, 0, 0), QVGePoint3d(10, 0, 0)}, false, 2.5, false},
      {"no size", {QVGePoint3d(0, 0, 0), QVGePoint3d(10, 0, 0)}, true, 0.0, false},
      {"exactly 5 apart", {QVGePoint3d(0, 0, 0), QVGePoint3d(5, 0, 0)}, true, 2.5, true},
      {"just under 5", {QVGePoint3d(0, 0, 0), QVGePoint3d(4.999, 0, 0)}, true, 2.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The size is read through the style, so setting it here affects the leader added next.
    standard()->setDimasz(c.size);
    QVDbLeader* leader = add(c.points);
    implOf(leader)->m_hasArrowHead = c.enabled;
    EXPECT_EQ(leader->hasArrowHead(), c.expected);
  }
}

// --- DWG

TEST_F(LeaderTest, ADwgReadSetsTheHookFlagByTheLastSegmentsAngle) {
  // The read sets the flag when the annotation is a text (0) or a tolerance (1), the leader is not
  // splined and the angle between the last segment and the x direction lies strictly between 15
  // and 165 degrees. So 16 gives a hook, while exactly 15 and exactly 165 give none.
  struct Case {
    const char* what;
    double degrees;
    int annoType;
    bool splined;
    bool expected;
  };
  const Case cases[] = {
      {"square to x, text", 90, 0, false, true},   {"square to x, tolerance", 90, 1, false, true},
      {"exactly 15 degrees", 15, 0, false, false}, {"exactly 165 degrees", 165, 0, false, false},
      {"16 degrees", 16, 0, false, true},          {"splined", 90, 0, true, false},
      {"block annotation", 90, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double angle = c.degrees * 3.141592653589793 / 180.0;
    // The vector from the last vertex to the one before it makes the angle.
    QVDbLeader* leader = add({QVGePoint3d(std::cos(angle) * 4, std::sin(angle) * 4, 0), QVGePoint3d(0, 0, 0)});
    implOf(leader)->m_annoType = static_cast<std::uint8_t>(c.annoType);
    implOf(leader)->m_isSplined = c.splined;
    // The source holds the opposite of the expected flag, so a read that merely passed on the flag
    // of the written leader would fail in every case.
    implOf(leader)->m_hasHookLine = !c.expected;
    QVDbLeader* back = add();
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *leader, *back, 33), QVDB::eOk);
    EXPECT_EQ(implOf(back)->m_hasHookLine, c.expected);
  }
  // Too few vertices.
  QVDbLeader* single = add({QVGePoint3d(1, 1, 0)});
  // Annotation type 0 would allow a hook, so here the number of vertices alone decides.
  implOf(single)->m_annoType = 0;
  QVDbLeader* back = add();
  ASSERT_EQ(qvtest::copyThroughRecord(drawing, *single, *back, 33), QVDB::eOk);
  EXPECT_FALSE(implOf(back)->m_hasHookLine);
}

// The record has no names for its fields, so the test takes them in exactly the order in which
// they are written; one field too many or too few shifts all that follow. Afterwards the same
// record is read into a second leader.
TEST_F(LeaderTest, EveryVersionFilesTheFieldsAndOlderOnesTheirOwnExtras) {
  QVDbLeader* leader = add({QVGePoint3d(0, 0, 0), QVGePoint3d(4, 4, 0), QVGePoint3d(8, 4, 0)});
  QVDbLeaderImpl* impl = implOf(leader);
  impl->m_annoType = 0;
  impl->m_origin = QVGePoint3d(0, 0, 0);
  impl->m_annoHeight = 1.5;
  impl->m_annoWidth = 6.0;
  impl->m_defaultContext.m_blockOffset = QVGeVector3d(0, 1, 0);
  impl->m_defaultContext.m_textOffset = QVGeVector3d(2, 0, 0);
  // A colour of its own for by-block, so that the AC1014 record shows 5 and the later versions can
  // be seen to lose it.
  impl->m_byBlockColor = 5;
  for (int version : {21, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    const qvtest::Record record = qvtest::entityRecord(drawing, *leader, version);
    auto fields = qvtest::kindFields(drawing, record);
    EXPECT_FALSE(fields->ReadBool());
    EXPECT_EQ(fields->ReadInt16(), 0);
    EXPECT_EQ(fields->ReadInt16(), 0);
    ASSERT_EQ(fields->ReadInt32(), 3);
    EXPECT_EQ(fields->ReadPoint3d(), QVGePoint3d(0, 0, 0));
    EXPECT_EQ(fields->ReadPoint3d(), QVGePoint3d(4, 4, 0));
    EXPECT_EQ(fields->ReadPoint3d(), QVGePoint3d(8, 4, 0));
    EXPECT_EQ(fields->ReadPoint3d(), QVGePoint3d(0, 0, 0));
    EXPECT_EQ(fields->ReadR13Extrusion(), QVGeVector3d(0, 0, 1));
    EXPECT_EQ(fields->ReadVector3d(), QVGeVector3d(1, 0, 0));
    EXPECT_EQ(fields->ReadVector3d(), QVGeVector3d(0, 1, 0));
    EXPECT_EQ(fields->ReadVector3d(), QVGeVector3d(2, 0, 0));
    if (version <= 21) {
      EXPECT_EQ(fields->ReadDouble(), 0.625);
    }
    // The height and the width of the annotation are filed up to version 27 only. That is why the
    // width reads back as 6 there and as 0 from version 29 on.
    if (version <= 27) {
      EXPECT_EQ(fields->ReadDouble(), 1.5);
      EXPECT_EQ(fields->ReadDouble(), 6.0);
    }
    EXPECT_TRUE(fields->ReadBool());
    EXPECT_TRUE(fields->ReadBool());
    EXPECT_EQ(fields->ReadInt16(), 0);
    // The second group of extras exists in version 21 only and ends with the by-block colour.
    if (version <= 21) {
      EXPECT_EQ(fields->ReadDouble(), 2.5);
      EXPECT_FALSE(fields->ReadBool());
      EXPECT_FALSE(fields->ReadBool());
      EXPECT_EQ(fields->ReadInt16(), 0);
      EXPECT_EQ(fields->ReadInt16(), 5);
    }
    EXPECT_FALSE(fields->ReadBool());
    EXPECT_FALSE(fields->ReadBool());
    // The references come after the plain fields, first the annotation, which is null here, then
    // the style.
    EXPECT_TRUE(fields->ReadHardPointerId().isNull());
    EXPECT_EQ(fields->ReadHardPointerId(), drawing.standardDimStyle);
    // The sentinel directly after the last reference shows that the leader wrote nothing more.
    EXPECT_EQ(fields->ReadInt32(), qvtest::kRecordSentinel);

    QVDbLeader* back = add();
    bool whole = false;
    ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    const QVDbLeaderImpl* read = implOf(back);
    EXPECT_EQ(verticesOf(back), verticesOf(leader));
    EXPECT_EQ(read->m_defaultContext.m_textOffset, QVGeVector3d(2, 0, 0));
    EXPECT_EQ(read->m_annoWidth, version <= 27 ? 6.0 : 0.0);
    EXPECT_EQ(read->m_byBlockColor, version <= 21 ? 5 : 0xFFFF);
    EXPECT_EQ(read->m_dimStyle, drawing.standardDimStyle);
  }
}

// Version 33 leaves the annotation size out of a file, but a filer that is not a file filer still
// gets it, so a copy made through such a filer loses nothing. The width 6 shows as the line
// "Double 6", which no other field of this leader gives.
TEST_F(LeaderTest, AnIdFilerKeepsTheAnnotationSizeInEveryVersion) {
  QVDbLeader* leader = add({QVGePoint3d(0, 0, 0), QVGePoint3d(4, 4, 0)});
  implOf(leader)->m_annoWidth = 6.0;
  for (QVDB::FilerType type : {QVDB::kFileFiler, QVDB::kIdFiler}) {
    qvtest::RecordingDwgFiler filer(type);
    filer.setController(&drawing.controller(33));
    ASSERT_EQ(implOf(leader)->dwgOutFields(&filer), QVDB::eOk);
    const Lines lines = filer.lines();
    const bool hasWidth = std::find(lines.begin(), lines.end(), "Double 6") != lines.end();
    EXPECT_EQ(hasWidth, type != QVDB::kFileFiler);
  }
}

// The AC1014 record always holds a by-block colour, the leader's own where
// it keeps none, and its read takes that for none.
TEST_F(LeaderTest, WithoutAByBlockColourAC1014CarriesTheLeadersOwnColourWhichReadsBackAsNone) {
  // In the first case the record carries colour 3, which equals the leader's own, and reads back
  // as none. In the second it carries 5, which differs from 3 and is kept.
  const struct {
    unsigned short byBlock;
    unsigned short back;
  } cases[] = {{QVDbLeaderImpl::kNoByBlockColor, QVDbLeaderImpl::kNoByBlockColor}, {5, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.byBlock);
    QVDbLeader* leader = add({QVGePoint3d(0, 0, 0), QVGePoint3d(4, 4, 0)});
    // The call names the base class because the leader's own setColorIndex throws.
    leader->QVDbEntity::setColorIndex(3);
    implOf(leader)->m_byBlockColor = c.byBlock;
    QVDbLeader* back = add();
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *leader, *back, 21), QVDB::eOk);
    EXPECT_EQ(implOf(back)->m_byBlockColor, c.back);
  }
  QVDbLeader* leader = add({QVGePoint3d(0, 0, 0), QVGePoint3d(4, 4, 0)});
  leader->QVDbEntity::setColorIndex(3);
  RecordingDxfFiler filer;
  filer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(leader)->dxfOutFields(&filer), QVDB::eOk);
  // Searching backwards from position 0 can only match at the start of a line, so this asks that
  // no line begins with group 77. DXF can leave the group out, unlike the AC1014 record.
  for (const std::string& line : filer.lines())
    EXPECT_NE(line.rfind("77 ", 0), 0u) << line;
}

// The stream is built by hand: the common entity part, the fields before the count, the damaged
// count and a single point. Neither -1 nor 3000 fits the one point that follows, so the read has
// to fail and must keep the vertex (7,7,7).
TEST_F(LeaderTest, ADamagedVertexCountEndsTheReadWithoutTouchingTheVertices) {
  using qvtest::DwgItem;
  for (int count : {-1, 3000}) {
    SCOPED_TRACE(count);
    QVDbLeader* back = add({QVGePoint3d(7, 7, 7)});
    qvtest::RecordingDwgFiler out;
    out.setController(&drawing.controller(33));
    // The qualified call writes only the common part of an entity, after which the test appends
    // leader fields of its own.
    ASSERT_EQ(implOf(back)->QVDbEntityImpl::dwgOutFields(&out), QVDB::eOk);
    std::vector<DwgItem> items = out.items();
    for (const DwgItem& item : {DwgItem::ofInt(DwgItem::Bool, 0), DwgItem::ofInt(DwgItem::Int16, 0),
                                DwgItem::ofInt(DwgItem::Int16, 0), DwgItem::ofInt(DwgItem::Int32, count),
                                DwgItem::ofDoubles(DwgItem::Point3d, 1, 2, 3)})
      items.push_back(item);
    qvtest::RecordingDwgFiler in(items);
    in.setController(&drawing.controller(33));
    EXPECT_EQ(implOf(back)->dwgInFields(&in), QVDB::eDwgObjectImproperlyRead);
    EXPECT_EQ(verticesOf(back), Points({QVGePoint3d(7, 7, 7)}));
  }
}

// --- DXF

TEST_F(LeaderTest, DxfGroupsLeaveDefaultsOutAndPutTheHookPointAnArrowFromTheLastVertex) {
  // The hook is 0.5 x 2 = 1 long. From the last vertex at x = 8 the hook point therefore lies at 9
  // along the x direction and at 7 against it.
  standard()->setDimasz(0.5);
  standard()->setDimscale(2.0);
  struct Case {
    const char* what;
    bool hook;
    bool onX;
    Lines points;
  };
  const Case cases[] = {
      {"no hook", false, true, {"76 Int16 3", "10 Point3d 0,0,0", "10 Point3d 4,4,0", "10 Point3d 8,4,0"}},
      // DIMASZ 0.5 x DIMSCALE 2 of the leader's style.
      {"hook on x", true, true,
       {"76 Int16 4", "10 Point3d 0,0,0", "10 Point3d 4,4,0", "10 Point3d 9,4,0", "10 Point3d 8,4,0"}},
      {"hook against x", true, false,
       {"76 Int16 4", "10 Point3d 0,0,0", "10 Point3d 4,4,0", "10 Point3d 7,4,0", "10 Point3d 8,4,0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbLeader* leader = add({QVGePoint3d(0, 0, 0), QVGePoint3d(4, 4, 0), QVGePoint3d(8, 4, 0)});
    implOf(leader)->m_hasHookLine = c.hook;
    implOf(leader)->m_defaultContext.m_hookLineOnXDirection = c.onX;
    RecordingDxfFiler filer;
    filer.setController(&drawing.controller(33));
    ASSERT_EQ(implOf(leader)->dxfOutFields(&filer), QVDB::eOk);
    // Only what differs from the defaults is written: 74 when the hook runs against x and 75 when
    // there is a hook. The count in group 76 includes the hook point, so three vertices give 4.
    Lines expected = {"100 String AcDbLeader", "3 String Standard"};
    if (!c.onX)
      expected.push_back("74 Int16 0");
    if (c.hook)
      expected.push_back("75 Int16 1");
    expected.insert(expected.end(), c.points.begin(), c.points.end());
    EXPECT_EQ(linesFrom(filer.lines(), "100 String AcDbLeader"), expected);

    // Read back: the hook point goes again.
    RecordingDxfFiler in(qvtest::itemsFrom(filer, "100 String AcDbLeader", true));
    in.setController(&drawing.controller(33));
    QVDbLeader* back = add();
    ASSERT_EQ(implOf(back)->dxfInFields(&in), QVDB::eOk);
    EXPECT_EQ(verticesOf(back), verticesOf(leader));
    EXPECT_EQ(implOf(back)->m_hasHookLine, c.hook);
  }
}

// This leader is in no drawing, has no style and its filer has no controller, so the arrow size
// cannot be looked up. A length of 2.5 is used instead, which puts the hook point at 4 + 2.5 =
// 6.5.
TEST_F(LeaderTest, WithoutAStyleToReadTheHookPointIsTheFixedArrowSize) {
  QVDbLeader leader;
  setVertices(&leader, {QVGePoint3d(0, 0, 0), QVGePoint3d(4, 0, 0)});
  implOf(&leader)->m_hasHookLine = true;
  RecordingDxfFiler filer;
  ASSERT_EQ(implOf(&leader)->dxfOutFields(&filer), QVDB::eOk);
  const Lines lines = filer.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "10 Point3d 6.5,0,0"), lines.end());
}

// The first point fixes the plane, here z = 3 with the normal along z, so the second point
// (5,6,10) becomes (5,6,3). The 75 follows the points in this stream and is still honoured.
TEST_F(LeaderTest, DxfVerticesAreProjectedOntoThePlaneOfTheFirst) {
  RecordingDxfFiler filer({DxfItem::ofText(100, L"AcDbLeader"), DxfItem::ofText(3, L"Standard"),
                           DxfItem::ofInt(73, 0, "Int16"), DxfItem::ofInt(76, 2, "Int16"),
                           dxfTriple(10, "Point3d", 1, 2, 3), dxfTriple(10, "Point3d", 5, 6, 10),
                           DxfItem::ofInt(75, 1, "Int16"), DxfItem::ofInt(77, 4, "Int16"),
                           dxfTriple(211, "Vector3d", 0, 1, 0)});
  filer.setController(&drawing.controller(33));
  QVDbLeader* leader = add();
  ASSERT_EQ(implOf(leader)->dxfInFields(&filer), QVDB::eOk);
  const QVDbLeaderImpl* impl = implOf(leader);
  // The hook flag with only two vertices keeps both.
  EXPECT_EQ(verticesOf(leader), Points({QVGePoint3d(1, 2, 3), QVGePoint3d(5, 6, 3)}));
  EXPECT_EQ(impl->m_origin, QVGePoint3d(1, 2, 3));
  EXPECT_EQ(impl->m_annoType, 0);
  EXPECT_EQ(impl->m_byBlockColor, 4);
  EXPECT_TRUE(impl->m_hasHookLine);
  EXPECT_EQ(impl->m_defaultContext.m_xDirection, QVGeVector3d(0, 1, 0));
  EXPECT_EQ(impl->m_dimStyle, drawing.standardDimStyle);
}

TEST_F(LeaderTest, AStyleNameTheDrawingLacksLeavesTheLeaderWithoutAStyleAndTheReadGoesOn) {
  // Clears earlier log lines, so that the warning found at the end comes from this read.
  qvtest::clearLoggedLines();
  RecordingDxfFiler filer({DxfItem::ofText(100, L"AcDbLeader"), DxfItem::ofText(3, L"Missing"),
                           dxfTriple(10, "Point3d", 1, 2, 0), dxfTriple(10, "Point3d", 3, 2, 0)});
  filer.setController(&drawing.controller(33));
  QVDbLeader* leader = add();
  ASSERT_EQ(implOf(leader)->dxfInFields(&filer), QVDB::eOk);
  // The leader started with the Standard style from add, so the read has to clear the style and
  // not just leave it alone.
  EXPECT_TRUE(implOf(leader)->m_dimStyle.isNull());
  EXPECT_EQ(leader->numVertices(), 2);
  EXPECT_TRUE(qvtest::logged("core", "\"Missing\", which the drawing lacks"));
}

// Another subclass marker is no error: the read returns eOk and leaves the leader as it was, with
// its point (9,9,0).
TEST_F(LeaderTest, WithoutItsSubclassNothingIsRead) {
  RecordingDxfFiler filer({DxfItem::ofText(100, L"AcDbOther"), dxfTriple(10, "Point3d", 1, 2, 0)});
  filer.setController(&drawing.controller(33));
  QVDbLeader* leader = add({QVGePoint3d(9, 9, 0)});
  ASSERT_EQ(implOf(leader)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_EQ(verticesOf(leader), Points({QVGePoint3d(9, 9, 0)}));
}

// --- XML and registration

// The annotation size too, which a read of the form takes back; the ByBlock
// colour index only where a file gave one.
TEST_F(LeaderTest, TheDumpHoldsTheDefaultContextAndTheAnnotationSize) {
  QVDbLeader* leader = add({QVGePoint3d(0, 0, 0), QVGePoint3d(4, 4, 0)});
  implOf(leader)->m_annoWidth = 6.0;
  qvtest::RecordingXmlFiler xml;
  implOf(leader)->WriteXmlDump(xml);
  Lines names;
  // Stays false until a line names the leader's own part, which skips what the base classes dump
  // before it.
  bool own = false;
  for (const std::string& line : xml.lines()) {
    own = own || line.find("QvDbLeader") != std::string::npos;
    if (!own)
      continue;
    // The name lies between the first blank and the next blank or equals sign: "WriteDouble
    // AnnoWidth=6 code=-1" gives "AnnoWidth".
    const size_t start = line.find(' ') + 1;
    names.push_back(line.substr(start, line.find_first_of("= ", start) - start));
  }
  // Point appears once for each of the two vertices. The list has no by-block colour, because this
  // leader holds none.
  EXPECT_EQ(names, Lines({"SubclassMarker", "AnnoType", "SplinePath", "PointsSize", "Point", "Point", "Origin", "Normal",
                          "XDir", "OffsetToBlkInsPt", "TextOffset", "AnnoHeight", "AnnoWidth", "HooklineOnXDir",
                          "HasArrowHead", "ArrowType", "AnnoId", "DimStyleId", "DimStyleName"}));
  EXPECT_NE(std::find(xml.lines().begin(), xml.lines().end(), "WriteDouble AnnoWidth=6 code=-1"), xml.lines().end());
}

TEST_F(LeaderTest, TheClassIsRegisteredUnderItsDwgType) {
  QVRxClass* cls = QVDbLeader::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), QVDB::String(L"AcDbLeader"));
  EXPECT_EQ(cls->dxfName(), QVDB::String(L"LEADER"));
  // The DWG format identifies a leader by the fixed type number 45.
  EXPECT_EQ(QVDbCoreModule::getDwgType(cls), 45);
  QVDbLeader leader;
  EXPECT_EQ(leader.isA(), cls);
  EXPECT_EQ(leader.queryX(cls), &leader);
  // create returns a new object that the caller owns; the unique_ptr deletes it once the cast has
  // shown its type.
  EXPECT_NE(dynamic_cast<QVDbLeader*>(std::unique_ptr<QVRxObject>(cls->create()).get()), nullptr);
}

}  // namespace
