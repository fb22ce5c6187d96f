// Rays: the data with its direction kept as given, the DWG fields of every
// version, DXF both ways (nothing for R12), the XML form, the drawing
// through the ray primitive and the curve protocol a ray does not answer.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbRay.h>

#include "Curves/DbRayImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/DrawnShapes.h"
#include "support/DxfText.h"
#include "support/EntityRecords.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::EntityDrawing;
using qvtest::linesFrom;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// Field filing is called on the implementation object, so a test can run one filer over one ray
// without saving a whole drawing.
QVDbRayImpl* implOf(QVDbRay* ray) { return QVDbRayImpl::getImpl(ray); }

class RayTest : public ::testing::Test {
 protected:
  // The direction goes in through setUnitDir at whatever length the caller gives, which several
  // tests rely on. The ray then belongs to the fixture's database, so callers do not delete the
  // returned pointer.
  QVDbRay* add(const QVGePoint3d& base, const QVGeVector3d& direction) {
    auto* ray = new QVDbRay;
    ray->setBasePoint(base);
    ray->setUnitDir(direction);
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, ray, drawing.modelSpace), QVDB::eOk);
    return ray;
  }
  EntityDrawing drawing;
};

TEST_F(RayTest, ANewRayStartsAtTheOriginAlongX) {
  QVDbRay ray;
  EXPECT_EQ(ray.basePoint(), QVGePoint3d(0, 0, 0));
  EXPECT_EQ(ray.unitDir(), QVGeVector3d(1, 0, 0));
  QVRxClass* cls = QVDbRay::desc();
  ASSERT_NE(cls, nullptr);
  // The class map has to yield the very same class object for type 40, not just one with an equal
  // name.
  EXPECT_EQ(cls, dwgClassMapDesc(40));
  EXPECT_EQ(cls->name(), QVDB::String(L"AcDbRay"));
  EXPECT_EQ(cls->dxfName(), QVDB::String(L"RAY"));
  EXPECT_TRUE(cls->isDerivedFrom(QVDbCurve::desc()));
  EXPECT_EQ(ray.isA(), cls);
}

// The direction has length 2 on purpose. Scaled to unit length it would be (0, 1, 0), so the
// getter, the drawing, the DWG fields and the DXF groups each show whether the 2 survived.
TEST_F(RayTest, TheDirectionIsKeptAsGivenEverywhere) {
  QVDbRay* ray = add(QVGePoint3d(1, 2, 3), QVGeVector3d(0, 2, 0));
  EXPECT_EQ(ray->unitDir(), QVGeVector3d(0, 2, 0));

  qvtest::ShapeVectorizer vectorizer;
  EXPECT_TRUE(vectorizer.draw(ray));
  ASSERT_EQ(vectorizer.shapes().size(), 1u);
  EXPECT_EQ(vectorizer.shapes()[0].kind, qvtest::DrawnShape::Ray);
  // The second point is the base plus the direction: (1, 2 + 2, 3) gives (1, 4, 3). A direction of
  // unit length would give (1, 3, 3).
  EXPECT_EQ(vectorizer.shapes()[0].points, (std::vector<QVGePoint3d>{QVGePoint3d(1, 2, 3), QVGePoint3d(1, 4, 3)}));

  qvtest::RecordingDwgFiler dwg;
  dwg.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(ray)->dwgOutFields(&dwg), QVDB::eOk);
  const Lines fields = dwg.lines();
  // Guards the next line, where stepping back two from the end of a shorter list would be
  // undefined.
  ASSERT_GE(fields.size(), 2u);
  // Only the last two fields are the ray's own; those before them are not this test's concern.
  EXPECT_EQ(Lines(fields.end() - 2, fields.end()), (Lines{"Point3d 1,2,3", "Vector3d 0,2,0"}));

  RecordingDxfFiler dxf;
  dxf.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(ray)->dxfOutFields(&dxf), QVDB::eOk);
  EXPECT_EQ(linesFrom(dxf.lines(), "100 String AcDbRay"),
            (Lines{"100 String AcDbRay", "10 Point3d 1,2,3", "11 Vector3d 0,2,0 p16"}));
}

// The values mix signs, very large and very small magnitudes, and a direction longer than one, so
// rounding, a lost sign or normalizing would change at least one field.
TEST_F(RayTest, EveryVersionFilesBothFieldsWhole) {
  for (int version : {21, 22, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    QVDbRay* ray = add(QVGePoint3d(1.25, -2e9, 3e-7), QVGeVector3d(0.3, -0.4, 5));
    const qvtest::Record record = qvtest::entityRecord(drawing, *ray, version);
    auto s = qvtest::kindFields(drawing, record);
    EXPECT_EQ(s->ReadPoint3d(), QVGePoint3d(1.25, -2e9, 3e-7));
    const QVGeVector3d direction = s->ReadVector3d();
    // The components are compared one by one as doubles, without going through the vector's own
    // comparison.
    EXPECT_EQ(direction.x, 0.3);
    EXPECT_EQ(direction.y, -0.4);
    EXPECT_EQ(direction.z, 5.0);
    EXPECT_EQ(s->ReadInt32(), qvtest::kRecordSentinel);
    auto* back = new QVDbRay;
    bool whole = false;
    ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    EXPECT_EQ(back->basePoint(), ray->basePoint());
    EXPECT_EQ(back->unitDir().z, 5.0);
  }
}

// Leaving a ray out of R12 output is not an error: the status is eOk and not a single group is
// written, so a caller cannot learn of the omission from the status.
TEST_F(RayTest, R12DxfKnowsNoRays) {
  QVDbRay* ray = add(QVGePoint3d(1, 2, 3), QVGeVector3d(0, 1, 0));
  RecordingDxfFiler filer;
  filer.setController(&drawing.controller(16));
  ASSERT_EQ(implOf(ray)->dxfOutFields(&filer), QVDB::eOk);
  EXPECT_TRUE(filer.items().empty());
}

// Without group 11 the direction stays at the new ray's (1, 0, 0). Under a marker of another
// class, group 10 is not taken either and the base point stays at the origin, yet the call still
// returns eOk.
TEST_F(RayTest, DxfGroupsAreReadAndAbsentOnesKeepTheirValue) {
  struct Case {
    const char* what;
    std::vector<DxfItem> groups;
    QVGePoint3d base;
    QVGeVector3d direction;
  };
  const Case cases[] = {
      {"only the base point", {DxfItem::ofText(100, L"AcDbRay"), dxfTriple(10, "Point3d", 4, 5, 6)},
       QVGePoint3d(4, 5, 6), QVGeVector3d(1, 0, 0)},
      {"both, the direction unchanged",
       {DxfItem::ofText(100, L"AcDbRay"), dxfTriple(10, "Point3d", 4, 5, 6), dxfTriple(11, "Vector3d", 0, 0, -3)},
       QVGePoint3d(4, 5, 6), QVGeVector3d(0, 0, -3)},
      {"no ray marker", {DxfItem::ofText(100, L"AcDbXline"), dxfTriple(10, "Point3d", 4, 5, 6)},
       QVGePoint3d(0, 0, 0), QVGeVector3d(1, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingDxfFiler filer(c.groups);
    filer.setController(&drawing.controller(33));
    // This ray is in no database; its fields can be read all the same.
    QVDbRay ray;
    ASSERT_EQ(implOf(&ray)->dxfInFields(&filer), QVDB::eOk);
    EXPECT_EQ(ray.basePoint(), c.base);
    EXPECT_EQ(ray.unitDir(), c.direction);
  }
}

// A file's text: the "AcDbRay" groups with the direction as given, read
// back whole by the same filer; R12 text holds nothing of a ray.
TEST_F(RayTest, TheAsciiFilerCarriesBothFields) {
  struct Case {
    int version;
    // The groups expected from the marker to the end, each point or vector split into three codes
    // such as 10, 20 and 30. Empty means the text must hold nothing.
    std::vector<qvtest::DxfGroup> groups;
  };
  const Case cases[] = {
      {33,
       {{100, "AcDbRay"}, {10, "1.5"}, {20, "-2.0"}, {30, "3.0"}, {11, "0.0"}, {21, "2.0"}, {31, "0.0"}}},
      {16, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    QVDbRay* ray = add(QVGePoint3d(1.5, -2, 3), QVGeVector3d(0, 2, 0));
    qvtest::DxfMemory out(c.version);
    out.setDatabase(&drawing.db);
    ASSERT_EQ(implOf(ray)->dxfOutFields(&out.filer()), QVDB::eOk);
    const std::string text = out.text();
    const std::vector<qvtest::DxfGroup> groups = qvtest::dxfGroups(text);
    // If no marker is found, the range from here to the end is empty and equals the empty list of
    // the R12 case. That would also hide stray groups without a marker, which is why the whole
    // text is checked for emptiness below.
    const auto marker = std::find_if(groups.begin(), groups.end(),
                                     [](const qvtest::DxfGroup& g) { return g.code == 100 && g.value == "AcDbRay"; });
    EXPECT_EQ(std::vector<qvtest::DxfGroup>(marker, groups.end()), c.groups);
    // Detached before the branch so that both cases pass through it; the text was copied into its
    // own string above.
    out.setDatabase(nullptr);
    if (c.groups.empty()) {
      EXPECT_TRUE(text.empty());
      continue;
    }
    // The output holds only the ray's own fields and no end of file, so an EOF group is appended
    // for the reader to stop at.
    qvtest::DxfMemory in(c.version, text + qvtest::dxfLines({{0, "EOF"}}));
    in.setDatabase(&drawing.db);
    // Starts with a base point and direction unlike the expected ones, so both must really come
    // from the text.
    QVDbRay* back = add(QVGePoint3d(0, 0, 0), QVGeVector3d(1, 0, 0));
    ASSERT_EQ(implOf(back)->dxfInFields(&in.filer()), QVDB::eOk);
    EXPECT_EQ(in.filer().nextItem(), 0);
    EXPECT_EQ(back->basePoint(), QVGePoint3d(1.5, -2, 3));
    EXPECT_EQ(back->unitDir(), QVGeVector3d(0, 2, 0));
    in.setDatabase(nullptr);
  }
}

// The codes 10 and 11 match the DXF groups of the same two fields.
TEST_F(RayTest, XmlDumpNamesBothFields) {
  QVDbRay* ray = add(QVGePoint3d(1, 2, 3), QVGeVector3d(0, 0, 1));
  qvtest::RecordingXmlFiler filer;
  ray->WriteXmlDump(filer);
  EXPECT_EQ(linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbRay code=100"),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDbRay code=100", "WritePoint3d Point=1,2,3 code=10",
                   "WriteVector3d UnitVec=0,0,1 code=11"}));
}

// The text for isClosed names getStartPoint, because isClosed asks for the start point first and
// the refusal comes from there. isPeriodic needs no ends and answers false.
TEST_F(RayTest, ARayHasNoEndsToAnswer) {
  QVDbRay ray;
  QVGePoint3d point;
  EXPECT_EQ(qvtest::thrownText([&] { ray.getStartPoint(point); }), qvtest::notImplementedText("getStartPoint"));
  EXPECT_EQ(qvtest::thrownText([&] { ray.getEndPoint(point); }), qvtest::notImplementedText("getEndPoint"));
  EXPECT_EQ(qvtest::thrownText([&] { ray.isClosed(); }), qvtest::notImplementedText("getStartPoint"));
  EXPECT_FALSE(ray.isPeriodic());
}

}  // namespace
