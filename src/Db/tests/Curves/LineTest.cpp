// Lines: their data, the DWG point pair of version 22 on with its z-zero
// bit and the thickness and extrusion forms of every version, the DXF
// groups, the XML dump, drawing, extents and transformations.
#include <QV/Db/DbLine.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GeScale3d.h>

#include "Curves/DbLineImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/DrawnShapes.h"
#include "support/EntityRecords.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::linesFrom;
using qvtest::EntityDrawing;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

QVDbLineImpl* implOf(QVDbLine* line) { return QVDbLineImpl::getImpl(line); }

// Compares with plain equality and no tolerance, so a coordinate that moved by one bit fails. The
// sign of a zero is not checked, since -0.0 equals 0.0.
void expectPoint(const QVGePoint3d& actual, double x, double y, double z) {
  EXPECT_EQ(actual.x, x);
  EXPECT_EQ(actual.y, y);
  EXPECT_EQ(actual.z, z);
}

// Gives each test a database of its own, so lines added in one test are not seen by another. Tests
// that need no database build their lines on the stack instead of calling add().
class LineTest : public ::testing::Test {
 protected:
  // The captured log is reached through free functions and is not part of the fixture, so it is
  // emptied before every test.
  void SetUp() override { qvtest::clearLoggedLines(); }
  // The line goes into model space and comes back as a plain pointer that the tests use while the
  // drawing lives and do not delete. The status is checked with EXPECT because a gtest ASSERT
  // cannot be used in a function that returns a value.
  QVDbLine* add(const QVGePoint3d& start, const QVGePoint3d& end) {
    auto* line = new QVDbLine(start, end);
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, line, drawing.modelSpace), QVDB::eOk);
    return line;
  }
  // A new line of the drawing, to read into.
  QVDbLine& fresh() { return *add(QVGePoint3d(), QVGePoint3d()); }
  EntityDrawing drawing;
};

TEST_F(LineTest, ANewLineLiesAtTheOriginAlongTheWorldNormal) {
  QVDbLine line;
  expectPoint(line.startPoint(), 0, 0, 0);
  expectPoint(line.endPoint(), 0, 0, 0);
  EXPECT_EQ(line.normal(), QVGeVector3d(0, 0, 1));
  EXPECT_EQ(line.thickness(), 0.0);
  QVDbLine given(QVGePoint3d(1, 2, 3), QVGePoint3d(4, 5, 6));
  QVGePoint3d point;
  EXPECT_EQ(given.getStartPoint(point), QVDB::eOk);
  expectPoint(point, 1, 2, 3);
  EXPECT_EQ(given.getEndPoint(point), QVDB::eOk);
  expectPoint(point, 4, 5, 6);
  // The setter keeps the vector as given, with its length of 2. Scaling to unit length shows only
  // once a line has been filed, as the record and DXF tests below check.
  EXPECT_EQ(given.setNormal(QVGeVector3d(0, 0, 2)), QVDB::eOk);
  EXPECT_EQ(given.normal().z, 2.0);
  // A negative thickness is a valid value, and its sign is kept.
  EXPECT_EQ(given.setThickness(-3.5), QVDB::eOk);
  EXPECT_EQ(given.thickness(), -3.5);
}

TEST_F(LineTest, ALineIsPlanarButNeitherClosedNorPeriodic) {
  QVDbLine line(QVGePoint3d(1, 1, 1), QVGePoint3d(2, 2, 2));
  QVDbLine point(QVGePoint3d(1, 1, 1), QVGePoint3d(1, 1, 1));
  EXPECT_TRUE(line.isPlanar());
  EXPECT_FALSE(line.isClosed());
  // Even with both ends in one place.
  EXPECT_FALSE(point.isClosed());
  EXPECT_FALSE(line.isPeriodic());
  QVGePlane plane;
  QVDB::Planarity planarity = QVDB::kNonPlanar;
  // Although isPlanar() is true, no plane is handed out: a straight line lies in many planes, and
  // the call answers with a status.
  EXPECT_EQ(line.getPlane(plane, planarity), QVDB::eNotApplicable);
  QVArray<QVRxObject*> pieces;
  EXPECT_EQ(line.explode(pieces), QVDB::eNotApplicable);
  EXPECT_TRUE(pieces.empty());
  // Offsetting and the start parameter report by throwing, unlike getPlane() and explode(), which
  // return a status. A caller has to be ready for both.
  EXPECT_EQ(qvtest::thrownText([&] { line.getOffsetCurvesGivenPlaneNormal(QVGeVector3d(0, 0, 1), 1.0, pieces); }),
            qvtest::notImplementedText("getOffsetCurvesGivenPlaneNormal"));
  double param = 0.0;
  EXPECT_EQ(qvtest::thrownText([&] { line.getStartParam(param); }), qvtest::notImplementedText("getStartParam"));
}

// --- DWG

struct PairCase {
  const char* what;
  QVGePoint3d start;
  QVGePoint3d end;
  bool flat;
};

TEST_F(LineTest, FromVersion22ThePointsTravelAsAPairWithTheZZeroBit) {
  // The bit is set only when both z values are zero; one z of 5 is enough to clear it and bring
  // both z values into the record. In the last case -0.0 counts as zero, so no z is written and
  // 0.0 is read back, which the point comparison accepts as equal.
  const PairCase cases[] = {
      {"flat", QVGePoint3d(1, 2, 0), QVGePoint3d(3, 4, 0), true},
      {"one z off the plane", QVGePoint3d(1, 2, 0), QVGePoint3d(3, 4, 5), false},
      {"both z off the plane", QVGePoint3d(1, 2, -7), QVGePoint3d(3, 4, -7), false},
      {"negative zero is zero", QVGePoint3d(1, 2, -0.0), QVGePoint3d(1, 2, 0), true},
  };
  for (int version : {22, 23, 25, 27, 29, 31, 33}) {
    for (const PairCase& c : cases) {
      SCOPED_TRACE(std::to_string(version) + " " + c.what);
      QVDbLine* line = add(c.start, c.end);
      const qvtest::Record record = qvtest::entityRecord(drawing, *line, version);
      // From here the test reads the line's own fields by hand, in the order they are stored. For
      // (1,2,0) to (3,4,5) that is false, 1, 3, 2, 4, 0, 5: the coordinates go axis by axis and
      // not point by point.
      auto s = qvtest::kindFields(drawing, record);
      EXPECT_EQ(s->ReadBool(), c.flat);
      EXPECT_EQ(s->readRawDouble(), c.start.x);
      // Each end coordinate is coded against the start coordinate of the same axis, so the start
      // value must be read first and passed in as the default. A wrong default would give a wrong
      // end value wherever the two are equal.
      EXPECT_EQ(s->ReadDoubleWithDefault(c.start.x), c.end.x);
      EXPECT_EQ(s->readRawDouble(), c.start.y);
      EXPECT_EQ(s->ReadDoubleWithDefault(c.start.y), c.end.y);
      if (!c.flat) {
        EXPECT_EQ(s->readRawDouble(), c.start.z);
        EXPECT_EQ(s->ReadDoubleWithDefault(c.start.z), c.end.z);
      }
      // No thickness, the world normal: one bit each.
      EXPECT_TRUE(s->ReadBool());
      EXPECT_TRUE(s->ReadBool());
      // Finding the sentinel right here shows that the reads above took exactly the bits the
      // writer put down, no more and no fewer.
      EXPECT_EQ(s->ReadInt32(), qvtest::kRecordSentinel);
      // The target starts with both points at the origin, so the coordinates expected below can
      // only come from the record.
      QVDbLine& back = fresh();
      bool whole = false;
      ASSERT_EQ(qvtest::readEntityRecord(drawing, record, back, &whole), QVDB::eOk);
      EXPECT_TRUE(whole);
      expectPoint(back.startPoint(), c.start.x, c.start.y, c.start.z);
      expectPoint(back.endPoint(), c.end.x, c.end.y, c.end.z);
    }
  }
}

TEST_F(LineTest, FilersOtherThanAFilesBitStreamTakeBothPointsWhole) {
  QVDbLine* line = add(QVGePoint3d(1, 2, 0), QVGePoint3d(3, 4, 0));
  line->setThickness(0.5);
  // The points are flat on purpose: a filer that used the paired form would leave out both z
  // values, while these must receive each point as one Point3d with its zero z.
  for (QVDB::FilerType type : {QVDB::kFileFiler, QVDB::kPageFiler, QVDB::kCopyFiler}) {
    SCOPED_TRACE(type);
    qvtest::RecordingDwgFiler writer(type);
    writer.setController(&drawing.controller(33));
    ASSERT_EQ(implOf(line)->dwgOutFields(&writer), QVDB::eOk);
    const Lines lines = writer.lines();
    // Has to hold before the next check, as stepping back four from the end of a shorter list
    // would be undefined.
    ASSERT_GE(lines.size(), 4u);
    // Only the last four items belong to the line; what the entity writes ahead of them is not
    // compared.
    EXPECT_EQ(Lines(lines.end() - 4, lines.end()),
              (Lines{"Point3d 1,2,0", "Point3d 3,4,0", "Double 0.5", "Vector3d 0,0,1"}));
    if (type != QVDB::kFileFiler)
      continue;
    // Replays the recorded items into a second line. Nothing may remain afterwards, so reading has
    // to take the same items in the same order as writing.
    qvtest::RecordingDwgFiler reader(writer.items(), type);
    reader.setController(&drawing.controller(33));
    QVDbLine& back = fresh();
    ASSERT_EQ(implOf(&back)->dwgInFields(&reader), QVDB::eOk);
    EXPECT_EQ(reader.remaining(), 0u);
    expectPoint(back.endPoint(), 3, 4, 0);
    EXPECT_EQ(back.thickness(), 0.5);
  }
}

TEST_F(LineTest, R14WritesBothPointsThicknessAndExtrusionInFull) {
  QVDbLine* line = add(QVGePoint3d(1, 2, 0), QVGePoint3d(3, 4, 0));
  // Version 21 is the last one before the paired form. Both zero z values, the zero thickness and
  // the default normal are all written out as ten doubles, with no bit that stands for a default.
  const qvtest::Record record = qvtest::entityRecord(drawing, *line, 21);
  auto s = qvtest::kindFields(drawing, record);
  // Start, end, thickness and the extrusion's three values.
  for (double value : {1.0, 2.0, 0.0, 3.0, 4.0, 0.0, 0.0, 0.0, 0.0, 1.0})
    EXPECT_EQ(s->ReadDouble(), value);
  EXPECT_EQ(s->ReadInt32(), qvtest::kRecordSentinel);
}

TEST_F(LineTest, EveryFieldComesBackFromEachVersion) {
  // No value here is a default, so none can be restored by a field that was skipped. The normal
  // has unit length, 0.36 + 0.64 = 1, which lets its parts be compared exactly after the normal
  // has been through each form.
  QVDbLine* line = add(QVGePoint3d(1.25, -2.5, 3.75), QVGePoint3d(-4, 5e-3, 6e7));
  line->setThickness(2.5);
  line->setNormal(QVGeVector3d(0.6, 0, 0.8));
  line->setColorIndex(3);
  for (int version : {21, 22, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    QVDbLine& back = fresh();
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *line, back, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    expectPoint(back.startPoint(), 1.25, -2.5, 3.75);
    expectPoint(back.endPoint(), -4, 5e-3, 6e7);
    EXPECT_EQ(back.thickness(), 2.5);
    EXPECT_EQ(back.normal().x, 0.6);
    EXPECT_EQ(back.normal().z, 0.8);
    EXPECT_EQ(back.colorIndex(), 3);
  }
}

TEST_F(LineTest, ValuesThatFilesCannotKeepComeBackAsTheFormsAllow) {
  const double infinity = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // What is set on the line, and what must be read back from a record of the given version.
  struct Case {
    const char* what;
    int version;
    QVGePoint3d start;
    double thickness;
    QVGeVector3d normal;
    QVGePoint3d startBack;
    double thicknessBack;
    QVGeVector3d normalBack;
  };
  // Up to version 21, 1e200 is cut to 1e100 and a thickness of 1e-11 survives; from 22 on, 1e200
  // survives and that thickness becomes 0. Infinity, not-a-number and denormal coordinates come
  // back as 0 in the raw form. Normals come back with unit length in both: (0,3,4) has length 5
  // and gives (0, 0.6, 0.8). A zero normal turns into (0,0,-1) here, while the DXF reader below
  // turns it into (0,0,1).
  const Case cases[] = {
      {"raw infinity", 33, QVGePoint3d(infinity, 1, 0), 0, QVGeVector3d(0, 0, 1), QVGePoint3d(0, 1, 0), 0,
       QVGeVector3d(0, 0, 1)},
      {"raw not a number", 22, QVGePoint3d(1, nan, 0), 0, QVGeVector3d(0, 0, 1), QVGePoint3d(1, 0, 0), 0,
       QVGeVector3d(0, 0, 1)},
      {"raw denormal", 27, QVGePoint3d(1, 2, 1e-310), 0, QVGeVector3d(0, 0, 1), QVGePoint3d(1, 2, 0), 0,
       QVGeVector3d(0, 0, 1)},
      {"R14 clamps", 21, QVGePoint3d(1e200, -1e200, 1), 0, QVGeVector3d(0, 0, 1), QVGePoint3d(1e100, -1e100, 1),
       0, QVGeVector3d(0, 0, 1)},
      {"the raw pair does not", 33, QVGePoint3d(1e200, -1e200, 1), 0, QVGeVector3d(0, 0, 1),
       QVGePoint3d(1e200, -1e200, 1), 0, QVGeVector3d(0, 0, 1)},
      {"tiny thickness from 22", 22, QVGePoint3d(1, 2, 3), 1e-11, QVGeVector3d(0, 0, 1), QVGePoint3d(1, 2, 3), 0,
       QVGeVector3d(0, 0, 1)},
      {"tiny thickness in R14", 21, QVGePoint3d(1, 2, 3), 1e-11, QVGeVector3d(0, 0, 1), QVGePoint3d(1, 2, 3),
       1e-11, QVGeVector3d(0, 0, 1)},
      {"long normal", 33, QVGePoint3d(1, 2, 3), 0, QVGeVector3d(0, 0, 2), QVGePoint3d(1, 2, 3), 0,
       QVGeVector3d(0, 0, 1)},
      {"long normal in R14", 21, QVGePoint3d(1, 2, 3), 0, QVGeVector3d(0, 3, 4), QVGePoint3d(1, 2, 3), 0,
       QVGeVector3d(0, 0.6, 0.8)},
      {"zero normal", 25, QVGePoint3d(1, 2, 3), 0, QVGeVector3d(0, 0, 0), QVGePoint3d(1, 2, 3), 0,
       QVGeVector3d(0, 0, -1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The end's z of 7 keeps the z-zero bit clear in every case, so the start's z is really
    // stored, even the denormal one.
    QVDbLine* line = add(c.start, QVGePoint3d(5, 6, 7));
    line->setThickness(c.thickness);
    line->setNormal(c.normal);
    QVDbLine& back = fresh();
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *line, back, c.version), QVDB::eOk);
    expectPoint(back.startPoint(), c.startBack.x, c.startBack.y, c.startBack.z);
    EXPECT_EQ(back.thickness(), c.thicknessBack);
    // Scaling to unit length may round, so the normal gets a small margin, while the point and the
    // thickness must match exactly.
    EXPECT_NEAR(back.normal().x, c.normalBack.x, 1e-15);
    EXPECT_NEAR(back.normal().y, c.normalBack.y, 1e-15);
    EXPECT_NEAR(back.normal().z, c.normalBack.z, 1e-15);
  }
}

// --- DXF

TEST_F(LineTest, DxfGroupsLeaveDefaultsOut) {
  struct Case {
    const char* what;
    double thickness;
    QVGeVector3d normal;
    Lines groups;
  };
  // Group 39 is left out for a zero thickness, and 210 for a normal that equals the z axis within
  // tolerance, so a y part of 1e-12 is dropped. When present, the thickness comes before the
  // points, unlike in the DWG order.
  const Case cases[] = {
      {"defaults", 0.0, QVGeVector3d(0, 0, 1),
       {"100 String AcDbLine", "10 Point3d 1,2,3", "11 Point3d 4,5,6"}},
      {"thickness and a reversed normal", -1.5, QVGeVector3d(0, 0, -1),
       {"100 String AcDbLine", "39 Double -1.5", "10 Point3d 1,2,3", "11 Point3d 4,5,6",
        "210 Vector3d 0,0,-1 p16"}},
      {"a normal within the tolerance of z", 0.0, QVGeVector3d(0, 1e-12, 1),
       {"100 String AcDbLine", "10 Point3d 1,2,3", "11 Point3d 4,5,6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbLine* line = add(QVGePoint3d(1, 2, 3), QVGePoint3d(4, 5, 6));
    line->setThickness(c.thickness);
    line->setNormal(c.normal);
    RecordingDxfFiler filer;
    filer.setController(&drawing.controller(33));
    ASSERT_EQ(implOf(line)->dxfOutFields(&filer), QVDB::eOk);
    // The comparison starts at the subclass marker and runs to the end, so an unexpected group
    // after the line's own would fail too.
    EXPECT_EQ(linesFrom(filer.lines(), "100 String AcDbLine"), c.groups);
  }
}

TEST_F(LineTest, DxfGroupsAreReadWithTheNormalChecked) {
  struct Case {
    const char* what;
    QVGeVector3d normal;
    QVGeVector3d expected;
  };
  // The reader scales the normal to unit length, so (3,0,4) with length 5 becomes (0.6, 0, 0.8). A
  // zero vector has no direction and is replaced by the world normal; a reversed unit normal stays
  // as it is.
  const Case cases[] = {
      {"zero normal", QVGeVector3d(0, 0, 0), QVGeVector3d(0, 0, 1)},
      {"long normal", QVGeVector3d(0, 0, 2), QVGeVector3d(0, 0, 1)},
      {"reversed normal", QVGeVector3d(0, 0, -1), QVGeVector3d(0, 0, -1)},
      {"tilted normal", QVGeVector3d(3, 0, 4), QVGeVector3d(0.6, 0, 0.8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DxfItem start = dxfTriple(10, "Point3d", 1, 2, 3);
    const DxfItem end = dxfTriple(11, "Point3d", -4, 2, 3);
    const DxfItem normal = dxfTriple(210, "Vector3d", c.normal.x, c.normal.y, c.normal.z);
    RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbLine")), DxfItem::ofDouble(39, 0.5), start, end,
                             normal, DxfItem::ofInt(62, 5, "Int16")});
    filer.setController(&drawing.controller(33));
    QVDbLine line;
    ASSERT_EQ(implOf(&line)->dxfInFields(&filer), QVDB::eOk);
    // All groups have to be used up, including the colour that follows the normal.
    EXPECT_EQ(filer.remaining(), 0u);
    expectPoint(line.startPoint(), 1, 2, 3);
    expectPoint(line.endPoint(), -4, 2, 3);
    EXPECT_EQ(line.thickness(), 0.5);
    EXPECT_EQ(line.normal(), c.expected);
    // A group of the common data among the line's own.
    EXPECT_EQ(line.colorIndex(), 5);
  }
}

TEST_F(LineTest, ADxfRecordWithoutTheLineMarkerKeepsTheLine) {
  // The thickness behind the foreign marker is the probe: if the line took groups without its own
  // marker, it would end up with 0.5 in place of 0.
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbCircle")), DxfItem::ofDouble(39, 0.5)});
  filer.setController(&drawing.controller(33));
  QVDbLine line(QVGePoint3d(1, 2, 3), QVGePoint3d(4, 5, 6));
  // A record for another class is not an error: the status is still eOk and the values given at
  // construction stay.
  ASSERT_EQ(implOf(&line)->dxfInFields(&filer), QVDB::eOk);
  expectPoint(line.startPoint(), 1, 2, 3);
  EXPECT_EQ(line.thickness(), 0.0);
}

TEST_F(LineTest, ANormalSetTooLongIsFiledAsAUnitNormal) {
  QVDbLine* line = add(QVGePoint3d(1, 2, 3), QVGePoint3d(4, 5, 6));
  line->setNormal(QVGeVector3d(0, 0, 2));
  RecordingDxfFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(line)->dxfOutFields(&writer), QVDB::eOk);
  // Feeds the written groups straight back, so the test holds whether the length is corrected on
  // writing, on reading or on both.
  RecordingDxfFiler reader(writer.items());
  reader.setController(&drawing.controller(33));
  QVDbLine& back = fresh();
  ASSERT_EQ(implOf(&back)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(back.normal(), QVGeVector3d(0, 0, 1));
  // Checks the plain double as well, so that z is exactly 1 and not merely close to it.
  EXPECT_EQ(back.normal().z, 1.0);
}

// --- XML

TEST_F(LineTest, XmlDumpNamesEveryFieldAfterTheCommonData) {
  QVDbLine* line = add(QVGePoint3d(1, 2, 3), QVGePoint3d(4, 5, 6));
  line->setThickness(0.5);
  qvtest::RecordingXmlFiler filer;
  // The dump writes the normal even when it is the default, where DXF would leave it out. The
  // thickness comes first, as in DXF.
  line->WriteXmlDump(filer);
  EXPECT_EQ(linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbLine code=100"),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDbLine code=100", "WriteThickness Thickness=0.5 code=39",
                   "WritePoint3d StartPoint=1,2,3 code=10", "WritePoint3d EndPoint=4,5,6 code=11",
                   "WriteVector3d Normal=0,0,1 code=210"}));
}

// --- geometry

TEST_F(LineTest, ALineDrawsOnePolylineAndHandsItsThicknessOver) {
  QVDbLine line(QVGePoint3d(1, 2, 3), QVGePoint3d(4, 5, 6));
  line.setThickness(2.0);
  line.setNormal(QVGeVector3d(0, 1, 0));
  // Records what is drawn, so that the shapes and the thickness in force can be looked at
  // separately.
  qvtest::ShapeVectorizer vectorizer;
  EXPECT_TRUE(vectorizer.draw(&line));
  // One shape only, although the thickness is 2: the line does not build the extruded face itself.
  ASSERT_EQ(vectorizer.shapes().size(), 1u);
  const qvtest::DrawnShape& shape = vectorizer.shapes()[0];
  EXPECT_EQ(shape.kind, qvtest::DrawnShape::Polyline);
  ASSERT_EQ(shape.points.size(), 2u);
  expectPoint(shape.points[0], 1, 2, 3);
  expectPoint(shape.points[1], 4, 5, 6);
  ASSERT_TRUE(shape.hasNormal);
  EXPECT_EQ(shape.normal, QVGeVector3d(0, 1, 0));
  // The thickness reaches the vectorizer as a setting beside the geometry, leaving the extrusion
  // along the normal to whoever draws.
  EXPECT_EQ(vectorizer.thickness(), 2.0);
}

TEST_F(LineTest, ExtentsHoldBothPointsAndTheThickness) {
  struct Case {
    double thickness;
    QVGePoint3d min;
    QVGePoint3d max;
  };
  // With the normal along z, a thickness of 2 raises the top to z = 2 and one of -2 lowers the
  // bottom to z = -2. A thickness of 1e-11 counts as none: the comparison is exact, so the box
  // must stay flat at 0.
  const Case cases[] = {
      {2.0, QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 2)},
      {-2.0, QVGePoint3d(0, 0, -2), QVGePoint3d(1, 1, 0)},
      {1e-11, QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thickness);
    // Neither point is a corner of the box: the smallest x comes from the end and the smallest y
    // from the start, so both must be taken in.
    QVDbLine line(QVGePoint3d(1, 0, 0), QVGePoint3d(0, 1, 0));
    line.setThickness(c.thickness);
    QVGeExtents3d extents;
    ASSERT_EQ(line.getGeomExtents(extents), QVDB::eOk);
    expectPoint(extents.minPoint(), c.min.x, c.min.y, c.min.z);
    expectPoint(extents.maxPoint(), c.max.x, c.max.y, c.max.z);
  }
}

TEST_F(LineTest, ALineFollowsEveryMatrix) {
  struct Case {
    const char* what;
    QVGeMatrix3d transform;
    QVGePoint3d start;
    QVGePoint3d end;
    double thickness;
    QVGeVector3d normal;
  };
  // Thickness scales with the matrix along the normal, here z: factor 2 gives 2, and (3, 1, 0.5)
  // gives 0.5 while the start's x goes from 1 to 3 and the end's from 3 to 9. A translation moves
  // the points only, leaving thickness and normal alone.
  const Case cases[] = {
      {"uniform scale", QVGeMatrix3d::scaling(2.0), QVGePoint3d(2, 4, 0), QVGePoint3d(6, 8, 0), 2.0,
       QVGeVector3d(0, 0, 1)},
      {"non-uniform scale", QVGeMatrix3d::scaling(QVGeScale3d(3, 1, 0.5)), QVGePoint3d(3, 2, 0), QVGePoint3d(9, 4, 0),
       0.5, QVGeVector3d(0, 0, 1)},
      {"translation", QVGeMatrix3d::translation(QVGeVector3d(1, 1, 1)), QVGePoint3d(2, 3, 1), QVGePoint3d(4, 5, 1),
       1.0, QVGeVector3d(0, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbLine line(QVGePoint3d(1, 2, 0), QVGePoint3d(3, 4, 0));
    line.setThickness(1.0);
    ASSERT_EQ(line.transformBy(c.transform), QVDB::eOk);
    EXPECT_EQ(line.startPoint(), c.start);
    EXPECT_EQ(line.endPoint(), c.end);
    EXPECT_DOUBLE_EQ(line.thickness(), c.thickness);
    EXPECT_EQ(line.normal(), c.normal);
  }
}

TEST_F(LineTest, ATransformedCopyIsANewLineWithTheSameProperties) {
  QVDbLine* line = add(QVGePoint3d(1, 2, 0), QVGePoint3d(3, 4, 0));
  line->setColorIndex(4);
  line->setThickness(1.0);
  QVDbEntity* copy = nullptr;
  ASSERT_EQ(line->getTransformedCopy(QVGeMatrix3d::scaling(QVGeScale3d(2, 1, 1)), copy), QVDB::eOk);
  // The copy is in no database, as its null id below confirms, so the caller has to delete it.
  // Taking ownership before the cast frees it even if a later assertion ends the test.
  std::unique_ptr<QVDbEntity> owned(copy);
  auto* moved = dynamic_cast<QVDbLine*>(copy);
  ASSERT_NE(moved, nullptr);
  EXPECT_NE(moved, line);
  EXPECT_EQ(moved->startPoint(), QVGePoint3d(2, 2, 0));
  EXPECT_EQ(moved->endPoint(), QVGePoint3d(6, 4, 0));
  // The matrix stretches x only, so the thickness along z keeps its value while both x coordinates
  // double.
  EXPECT_EQ(moved->thickness(), 1.0);
  EXPECT_EQ(moved->colorIndex(), 4);
  EXPECT_TRUE(moved->objectId().isNull());
  // The original stays where it was.
  EXPECT_EQ(line->startPoint(), QVGePoint3d(1, 2, 0));
}

}  // namespace
