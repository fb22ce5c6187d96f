// Circles: the centre kept in world coordinates and filed in the entity
// coordinate system of the normal, the DWG, DXF and XML forms, drawing, the
// similarity test of transformations and the ellipse a transformed copy
// becomes where the circle cannot follow.
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GeScale3d.h>

#include "Curves/DbCircleImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/DrawnShapes.h"
#include "support/EntityRecords.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::linesFrom;
using qvtest::EntityDrawing;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// Gives null if the implementation is of another type. The tests go through it for what the public
// circle does not offer them, such as a working setThickness, setFromFile and the filed centre.
QVDbCircleImpl* implOf(QVDbCircle* circle) { return dynamic_cast<QVDbCircleImpl*>(QVDbObjectImpl::getImpl(circle)); }

// Compares without any tolerance, unlike isEqualTo, because the file round trips must not change a
// coordinate even in its last digit. As usual for doubles, 0.0 and -0.0 still count as equal and a
// NaN equals nothing.
bool sameBits(const QVGePoint3d& a, const QVGePoint3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

class CircleTest : public ::testing::Test {
 protected:
  // The centre is given in world coordinates and is set before the normal. Setting the normal
  // afterwards does not move it, which the tests with a reversed or tilted normal rely on.
  QVDbCircle* add(const QVGePoint3d& center, double radius, const QVGeVector3d& normal = QVGeVector3d(0, 0, 1)) {
    auto* circle = new QVDbCircle;
    circle->setCenter(center);
    circle->setRadius(radius);
    circle->setNormal(normal);
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, circle, drawing.modelSpace), QVDB::eOk);
    return circle;
  }
  // An empty circle at the origin for a record to be read into. It has radius 0 and the default
  // normal, so other values found in it later came from the record.
  QVDbCircle& fresh() { return *add(QVGePoint3d(), 0.0); }
  EntityDrawing drawing;
};

TEST_F(CircleTest, ANewCircleHasNoRadiusAndIsClosed) {
  QVDbCircle circle;
  EXPECT_EQ(circle.radius(), 0.0);
  EXPECT_EQ(circle.center(), QVGePoint3d(0, 0, 0));
  EXPECT_EQ(circle.normal(), QVGeVector3d(0, 0, 1));
  EXPECT_EQ(circle.thickness(), 0.0);
  EXPECT_TRUE(circle.isPlanar());
  EXPECT_TRUE(circle.isClosed());
  EXPECT_FALSE(circle.isPeriodic());
  // Stored as given.
  circle.setRadius(-2.0);
  EXPECT_EQ(circle.radius(), -2.0);
  // The length of 3 survives: setNormal does not normalise, whereas reading a normal from DXF
  // does.
  circle.setNormal(QVGeVector3d(0, 0, 3));
  EXPECT_EQ(circle.normal().z, 3.0);
  QVGeExtents3d extents;
  // From here on the circle is asked for things it answers with an error status. These calls
  // return normally, in contrast to the methods of the next test, which throw.
  EXPECT_EQ(circle.getGeomExtents(extents), QVDB::eInvalidExtents);
  QVGePlane plane;
  QVDB::Planarity planarity = QVDB::kNonPlanar;
  EXPECT_EQ(circle.getPlane(plane, planarity), QVDB::eNotApplicable);
  QVArray<QVRxObject*> pieces;
  EXPECT_EQ(circle.explode(pieces), QVDB::eNotApplicable);
}

TEST_F(CircleTest, WhatACircleDoesNotProvideIsNotImplemented) {
  QVDbCircle circle;
  QVGePoint3d point;
  struct Case {
    const char* name;
    std::function<void()> call;
  };
  // The lambdas refer to the circle and the point above, so they must run before those go out of
  // scope. The first case constructs a circle from centre, normal and radius; it is the
  // constructor itself that throws, under the class name. Since setThickness throws too, the other
  // tests set a thickness through implOf.
  const Case cases[] = {
      {"QVDbCircle", [] { QVDbCircle made(QVGePoint3d(), QVGeVector3d(0, 0, 1), 1.0); }},
      {"circumference", [&] { circle.circumference(); }},
      {"setCircumference", [&] { circle.setCircumference(1.0); }},
      {"diameter", [&] { circle.diameter(); }},
      {"setDiameter", [&] { circle.setDiameter(1.0); }},
      {"setThickness", [&] { circle.setThickness(1.0); }},
      {"getStartPoint", [&] { circle.getStartPoint(point); }},
      {"getEndPoint", [&] { circle.getEndPoint(point); }},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.name));
}

// --- DWG

TEST_F(CircleTest, TheCentreTravelsInTheCoordinateSystemOfTheNormal) {
  struct Case {
    const char* what;
    QVGeVector3d normal;
    QVGePoint3d written;
  };
  // The expected points follow the arbitrary axis rule of DXF. For the normal (0,0,-1) the x axis
  // is world Y cross normal = (-1,0,0) and the y axis stays (0,1,0), so (1,2,3) is written as
  // (-1,2,-3). For (1,0,0) the x axis is world Z cross normal = (0,1,0) and the y axis is (0,0,1),
  // which gives (2,3,1).
  const Case cases[] = {
      {"world normal", QVGeVector3d(0, 0, 1), QVGePoint3d(1, 2, 3)},
      {"reversed normal", QVGeVector3d(0, 0, -1), QVGePoint3d(-1, 2, -3)},
      {"a normal along x", QVGeVector3d(1, 0, 0), QVGePoint3d(2, 3, 1)},
  };
  for (int version : {21, 25, 33}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(version) + " " + c.what);
      QVDbCircle* circle = add(QVGePoint3d(1, 2, 3), 2.5, c.normal);
      const qvtest::Record record = qvtest::entityRecord(drawing, *circle, version);
      auto s = qvtest::kindFields(drawing, record);
      // The reads must keep the order in which the circle writes: centre, radius, thickness,
      // normal. A field too many or too few would shift the stream and miss the sentinel below.
      const QVGePoint3d written = s->ReadPoint3d();
      EXPECT_NEAR(written.x, c.written.x, 1e-15);
      EXPECT_NEAR(written.y, c.written.y, 1e-15);
      EXPECT_NEAR(written.z, c.written.z, 1e-15);
      EXPECT_EQ(s->ReadDouble(), 2.5);
      EXPECT_EQ(s->ReadThickness(), 0.0);
      EXPECT_EQ(s->ReadExtrusion(), c.normal);
      EXPECT_EQ(s->ReadInt32(), qvtest::kRecordSentinel);
      QVDbCircle& back = fresh();
      bool whole = false;
      ASSERT_EQ(qvtest::readEntityRecord(drawing, record, back, &whole), QVDB::eOk);
      EXPECT_TRUE(whole);
      // A tolerance is needed here because the centre was converted to the system of the normal
      // for writing and back again on reading.
      EXPECT_TRUE(back.center().isEqualTo(QVGePoint3d(1, 2, 3), QVGeTol(1e-14)));
      EXPECT_EQ(back.radius(), 2.5);
      EXPECT_EQ(back.normal(), c.normal);
    }
  }
}

TEST_F(CircleTest, AFileCentreGoesBackUnchangedUntilTheCircleMoves) {
  // A centre whose conversion there and back would not give its bits back.
  const QVGeVector3d normal = QVGeVector3d(0.3, -0.4, 0.7).normal();
  const QVGePoint3d ecs(0.1234567890123, -9876.54321, 3.3333333333);
  QVDbCircle* source = add(QVGePoint3d(), 1.0, normal);
  // setFromFile takes the centre in the system of the normal and keeps it beside the world centre.
  // Writing can then return the stored value instead of computing it again from the world point,
  // which would lose the last digits for this tilted normal.
  implOf(source)->setFromFile(normal, ecs);
  for (int version : {21, 25, 33}) {
    SCOPED_TRACE(version);
    QVDbCircle& back = fresh();
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *source, back, version), QVDB::eOk);
    EXPECT_TRUE(sameBits(implOf(&back)->ecsCenter(), ecs));
    EXPECT_TRUE(sameBits(back.center(), source->center()));
    // Once more through a file: still the same bits.
    QVDbCircle& again = fresh();
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, back, again, version), QVDB::eOk);
    EXPECT_TRUE(sameBits(again.center(), source->center()));
  }
  // A moved circle files the centre it has.
  source->setCenter(QVGePoint3d(5, 6, 7));
  const QVGePoint3d expected = QVDbCircleImpl::worldToEcs(normal, QVGePoint3d(5, 6, 7));
  EXPECT_TRUE(sameBits(implOf(source)->ecsCenter(), expected));
  source->setCenter(QVGePoint3d(1, 1, 1));
  // Changing the normal has to renew the filed centre as well. In the system of (0,0,1) the
  // coordinates equal the world ones, so (1,1,1) is expected unchanged.
  source->setNormal(QVGeVector3d(0, 0, 1));
  EXPECT_TRUE(sameBits(implOf(source)->ecsCenter(), QVGePoint3d(1, 1, 1)));
}

TEST_F(CircleTest, ANegativeRadiusFromAFileReadsAsZero) {
  // setRadius stores -2 as given, so the record really carries a negative radius. The zero
  // therefore comes from the DWG reading; the DXF reading further down keeps a negative radius.
  QVDbCircle* circle = add(QVGePoint3d(1, 2, 3), -2.0);
  QVDbCircle& back = fresh();
  ASSERT_EQ(qvtest::copyThroughRecord(drawing, *circle, back, 33), QVDB::eOk);
  EXPECT_EQ(back.radius(), 0.0);
}

TEST_F(CircleTest, ThicknessAndColourComeBackFromEachVersion) {
  QVDbCircle* circle = add(QVGePoint3d(-1, 0.5, 9), 4.0, QVGeVector3d(0, 0.6, 0.8));
  // Goes through the implementation because the public setThickness throws. The thickness is
  // negative to show that its sign survives, unlike that of the radius.
  implOf(circle)->setThickness(-0.25);
  circle->setColorIndex(6);
  // The tilted normal makes each version convert the centre, so the centre is compared with a
  // tolerance while thickness, colour and radius must match exactly.
  for (int version : {21, 22, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    QVDbCircle& back = fresh();
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *circle, back, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    EXPECT_EQ(back.thickness(), -0.25);
    EXPECT_EQ(back.colorIndex(), 6);
    EXPECT_EQ(back.radius(), 4.0);
    EXPECT_TRUE(back.center().isEqualTo(circle->center(), QVGeTol(1e-14)));
  }
}

// --- DXF

TEST_F(CircleTest, DxfGroupsHoldTheCentreInTheNormalsSystem) {
  struct Case {
    const char* what;
    QVGeVector3d normal;
    QVDB::FilerType filer;
    Lines groups;
  };
  // A file filer leaves out the normal, group 210, when it is (0,0,1), since a reader assumes that
  // value; a bag filer gets it even then. A zero thickness is left out for both. With the reversed
  // normal, group 10 holds (-1,2,-3) for the world centre (1,2,3).
  const Case cases[] = {
      {"world normal", QVGeVector3d(0, 0, 1), QVDB::kFileFiler,
       {"100 String AcDbCircle", "10 Point3d 1,2,3", "40 Double 2.5 p16"}},
      {"reversed normal", QVGeVector3d(0, 0, -1), QVDB::kFileFiler,
       {"100 String AcDbCircle", "10 Point3d -1,2,-3", "40 Double 2.5 p16", "210 Vector3d 0,0,-1 p16"}},
      {"a bag takes every group", QVGeVector3d(0, 0, 1), QVDB::kBagFiler,
       {"100 String AcDbCircle", "10 Point3d 1,2,3", "40 Double 2.5 p16", "210 Vector3d 0,0,1 p16"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbCircle* circle = add(QVGePoint3d(1, 2, 3), 2.5, c.normal);
    RecordingDxfFiler filer(c.filer);
    filer.setController(&drawing.controller(33));
    ASSERT_EQ(implOf(circle)->dxfOutFields(&filer), QVDB::eOk);
    EXPECT_EQ(linesFrom(filer.lines(), "100 String AcDbCircle"), c.groups);
  }
  // A thickness other than zero adds group 39, and it comes before the centre.
  QVDbCircle* thick = add(QVGePoint3d(1, 2, 3), 2.5);
  implOf(thick)->setThickness(0.5);
  RecordingDxfFiler filer;
  filer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(thick)->dxfOutFields(&filer), QVDB::eOk);
  EXPECT_EQ(linesFrom(filer.lines(), "100 String AcDbCircle"),
            (Lines{"100 String AcDbCircle", "39 Double 0.5", "10 Point3d 1,2,3", "40 Double 2.5 p16"}));
}

TEST_F(CircleTest, DxfGroupsAreReadIntoAWorldCentre) {
  // Each case lists the groups fed to the filer and the state expected afterwards. The circle
  // starts with its centre at (7,8,9), radius 0 and the normal (0,0,1), so a value that no group
  // sets shows up as one of these.
  struct Case {
    const char* what;
    QVDB::FilerType filer;
    std::vector<DxfItem> groups;
    QVGePoint3d center;
    double radius;
    QVGeVector3d normal;
  };
  const DxfItem marker = DxfItem::ofText(100, QVDB::String(L"AcDbCircle"));
  // The centre comes before the normal in the groups, so it can be converted only when both are
  // known: (-1,2,-3) with (0,0,-1) becomes the world point (1,2,3). A normal read as (0,0,5) is
  // normalised. Where no centre is given, the old world centre stays in place even though the
  // normal turns over. Group 38 replaces z for a bag, giving (1,2,9), and is ignored for a file.
  const Case cases[] = {
      {"all groups", QVDB::kFileFiler,
       {marker, dxfTriple(10, "Point3d", -1, 2, -3), DxfItem::ofDouble(40, 1.5), dxfTriple(210, "Vector3d", 0, 0, -1)},
       QVGePoint3d(1, 2, 3), 1.5, QVGeVector3d(0, 0, -1)},
      {"no radius", QVDB::kFileFiler, {marker, dxfTriple(10, "Point3d", 1, 2, 3), dxfTriple(210, "Vector3d", 0, 0, 5)},
       QVGePoint3d(1, 2, 3), 0.0, QVGeVector3d(0, 0, 1)},
      {"a negative radius stays", QVDB::kFileFiler, {marker, DxfItem::ofDouble(40, -1.5)}, QVGePoint3d(7, 8, 9),
       -1.5, QVGeVector3d(0, 0, 1)},
      {"an elevation of a file is passed over", QVDB::kFileFiler,
       {marker, dxfTriple(10, "Point3d", 1, 2, 3), DxfItem::ofDouble(38, 9.0)}, QVGePoint3d(1, 2, 3), 0.0,
       QVGeVector3d(0, 0, 1)},
      {"a bag's elevation replaces z", QVDB::kBagFiler,
       {marker, dxfTriple(10, "Point3d", 1, 2, 3), DxfItem::ofDouble(38, 9.0)}, QVGePoint3d(1, 2, 9), 0.0,
       QVGeVector3d(0, 0, 1)},
      {"without a centre the centre stays", QVDB::kFileFiler, {marker, dxfTriple(210, "Vector3d", 0, 0, -1)},
       QVGePoint3d(7, 8, 9), 0.0, QVGeVector3d(0, 0, -1)},
      {"without the marker nothing is read", QVDB::kFileFiler,
       {DxfItem::ofText(100, QVDB::String(L"AcDbArc")), DxfItem::ofDouble(40, 3.0)}, QVGePoint3d(7, 8, 9), 0.0,
       QVGeVector3d(0, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbCircle circle;
    circle.setCenter(QVGePoint3d(7, 8, 9));
    RecordingDxfFiler filer(c.groups, c.filer);
    filer.setController(&drawing.controller(33));
    // The status is eOk even in the case with the marker of another class: the missing marker
    // leaves the circle as it was and is not reported as an error here.
    ASSERT_EQ(implOf(&circle)->dxfInFields(&filer), QVDB::eOk);
    EXPECT_TRUE(circle.center().isEqualTo(c.center, QVGeTol(1e-14))) << circle.center().x << " " << circle.center().z;
    EXPECT_EQ(circle.radius(), c.radius);
    EXPECT_EQ(circle.normal(), c.normal);
  }
}

// --- XML

TEST_F(CircleTest, XmlDumpWritesTheCentreInTheNormalsSystem) {
  struct Case {
    QVGeVector3d normal;
    Lines lines;
  };
  // Unlike the DXF file form, the dump writes a thickness of zero. The normal is still left out
  // when it is (0,0,1), and the centre is converted as in the other formats, so a reversed normal
  // turns (1,2,3) into (-1,2,-3).
  const Case cases[] = {
      {QVGeVector3d(0, 0, 1),
       {"WriteSubclassMarker SubclassMarker=QvDbCircle code=100", "WriteThickness Thickness=0 code=39",
        "WritePoint3d Center=1,2,3 code=10", "WriteDouble Radius=2.5 code=40"}},
      {QVGeVector3d(0, 0, -1),
       {"WriteSubclassMarker SubclassMarker=QvDbCircle code=100", "WriteThickness Thickness=0 code=39",
        "WritePoint3d Center=-1,2,-3 code=10", "WriteDouble Radius=2.5 code=40",
        "WriteVector3d Normal=0,0,-1 code=210"}},
  };
  for (const Case& c : cases) {
    QVDbCircle* circle = add(QVGePoint3d(1, 2, 3), 2.5, c.normal);
    qvtest::RecordingXmlFiler filer;
    circle->WriteXmlDump(filer);
    EXPECT_EQ(linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbCircle code=100"), c.lines);
  }
}

// --- geometry

TEST_F(CircleTest, ACircleDrawsItselfInWorldCoordinates) {
  // The reversed normal tells the two systems apart: the filed centre would be (-1,2,-3), while
  // the drawn one must be the world centre (1,2,3).
  QVDbCircle* circle = add(QVGePoint3d(1, 2, 3), 2.5, QVGeVector3d(0, 0, -1));
  implOf(circle)->setThickness(4.0);
  qvtest::ShapeVectorizer vectorizer;
  EXPECT_TRUE(vectorizer.draw(circle));
  // Fatal, because the next line takes the first shape by index.
  ASSERT_EQ(vectorizer.shapes().size(), 1u);
  const qvtest::DrawnShape& shape = vectorizer.shapes()[0];
  EXPECT_EQ(shape.kind, qvtest::DrawnShape::Circle);
  EXPECT_EQ(shape.center, QVGePoint3d(1, 2, 3));
  EXPECT_EQ(shape.radius, 2.5);
  EXPECT_EQ(shape.normal, QVGeVector3d(0, 0, -1));
  // The thickness is read from the vectorizer and not from the shape, so it reaches the drawing as
  // a setting beside the circle call.
  EXPECT_EQ(vectorizer.thickness(), 4.0);
}

TEST_F(CircleTest, OnlyASimilarityInThePlaneMovesACircle) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  QVGeMatrix3d notANumber;
  // One bad entry is enough. Every ordered comparison with a NaN is false, so a similarity test
  // that merely looks for a difference that is too large would let this matrix pass.
  notANumber(0, 0) = nan;
  struct Case {
    const char* what;
    QVGeMatrix3d transform;
    QVDB::ErrorStatus status;
    QVGePoint3d center;
    double radius;
    QVGeVector3d normal;
  };
  // Only the scale within the plane of the circle counts: (3,3,7) is accepted and turns radius 2
  // into 6, while (3,2,1) is refused. A mirror within the plane keeps the normal, and one across
  // it turns the normal over. The quarter turn takes (1,2,0) to (-2,1,0). In the refused cases the
  // expected values are the initial ones, because a failed transformBy must leave the circle
  // untouched.
  const Case cases[] = {
      {"uniform in the plane", QVGeMatrix3d::scaling(QVGeScale3d(3, 3, 7)), QVDB::eOk, QVGePoint3d(3, 6, 0), 6.0,
       QVGeVector3d(0, 0, 1)},
      {"non-uniform", QVGeMatrix3d::scaling(QVGeScale3d(3, 2, 1)), QVDB::eCannotScaleNonUniformly,
       QVGePoint3d(1, 2, 0), 2.0, QVGeVector3d(0, 0, 1)},
      {"mirror in the plane", QVGeMatrix3d::scaling(QVGeScale3d(-1, 1, 1)), QVDB::eOk, QVGePoint3d(-1, 2, 0), 2.0,
       QVGeVector3d(0, 0, 1)},
      {"mirror across the plane", QVGeMatrix3d::scaling(QVGeScale3d(1, 1, -1)), QVDB::eOk, QVGePoint3d(1, 2, 0),
       2.0, QVGeVector3d(0, 0, -1)},
      {"rotation", QVGeMatrix3d::rotation(1.5707963267948966, QVGeVector3d(0, 0, 1)), QVDB::eOk,
       QVGePoint3d(-2, 1, 0), 2.0, QVGeVector3d(0, 0, 1)},
      {"not a number", notANumber, QVDB::eCannotScaleNonUniformly, QVGePoint3d(1, 2, 0), 2.0, QVGeVector3d(0, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbCircle circle;
    circle.setCenter(QVGePoint3d(1, 2, 0));
    circle.setRadius(2.0);
    EXPECT_EQ(circle.transformBy(c.transform), c.status);
    EXPECT_EQ(circle.center(), c.center);
    EXPECT_DOUBLE_EQ(circle.radius(), c.radius);
    EXPECT_EQ(circle.normal(), c.normal);
  }
}

TEST_F(CircleTest, ACopyThatTheCircleCannotFollowIsAnEllipse) {
  QVDbCircle* circle = add(QVGePoint3d(1, 2, 0), 2.0);
  circle->setColorIndex(2);
  QVDbEntity* copy = nullptr;
  // The scale takes the centre (1,2,0) to (3,4,0) and stretches the radius 2 to 6 along x and 4
  // along y. The major axis is therefore 6 long and the ratio is 4/6. transformBy would refuse the
  // same matrix with eCannotScaleNonUniformly.
  ASSERT_EQ(circle->getTransformedCopy(QVGeMatrix3d::scaling(QVGeScale3d(3, 2, 1)), copy), QVDB::eOk);
  // The caller owns the copy. The circle's own colour must also have been carried over to the new
  // entity, although it is of another class.
  std::unique_ptr<QVDbEntity> owned(copy);
  auto* ellipse = dynamic_cast<QVDbEllipse*>(copy);
  ASSERT_NE(ellipse, nullptr);
  EXPECT_EQ(ellipse->center(), QVGePoint3d(3, 4, 0));
  EXPECT_NEAR(ellipse->majorAxis().length(), 6.0, 1e-12);
  EXPECT_NEAR(ellipse->radiusRatio(), 2.0 / 3.0, 1e-12);
  EXPECT_TRUE(ellipse->isClosed());
  EXPECT_EQ(ellipse->colorIndex(), 2);
  // The circle itself did not change.
  EXPECT_EQ(circle->radius(), 2.0);
  // A matrix the circle follows makes a circle.
  ASSERT_EQ(circle->getTransformedCopy(QVGeMatrix3d::scaling(2.0), copy), QVDB::eOk);
  // The call above has overwritten the plain pointer while the unique_ptr still held the ellipse.
  // The reset deletes the ellipse and takes over the new circle.
  owned.reset(copy);
  auto* same = dynamic_cast<QVDbCircle*>(copy);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->radius(), 4.0);
  EXPECT_EQ(same->colorIndex(), 2);
}

TEST_F(CircleTest, NoCopyIsMadeOfWhatNoEllipseCanHold) {
  struct Case {
    const char* what;
    double radius;
    QVGeMatrix3d transform;
    QVDB::ErrorStatus status;
  };
  // In both cases the result would have no major axis to speak of: a radius of 0 stays 0 under any
  // scale, and a scale of 0 in x and y brings the radius 2 down to 0.
  const Case cases[] = {
      {"no radius", 0.0, QVGeMatrix3d::scaling(QVGeScale3d(3, 2, 1)), QVDB::eInvalidInput},
      {"a plane crushed to a point", 2.0, QVGeMatrix3d::scaling(QVGeScale3d(0, 0, 1)), QVDB::eInvalidInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbCircle circle;
    circle.setRadius(c.radius);
    // Starts as something other than null, so the null checked below proves that the failing call
    // cleared it. The pointer is never followed.
    QVDbEntity* copy = reinterpret_cast<QVDbEntity*>(&circle);
    EXPECT_EQ(circle.getTransformedCopy(c.transform, copy), c.status);
    EXPECT_EQ(copy, nullptr);
  }
}

}  // namespace
