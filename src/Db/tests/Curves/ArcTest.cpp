// Arcs: the angles as files hold them and as the setters normalise them,
// parameters and distances, filing, drawing with its sweep, the angles
// after transformations (mirrors included), and the elliptical arc or chord
// a transformed copy becomes where the arc cannot follow.
#include <QV/Db/DbArc.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbLine.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeScale3d.h>

#include "Curves/DbArcImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/DrawnShapes.h"
#include "support/EntityRecords.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::expectNear;
using qvtest::linesFrom;
using qvtest::EntityDrawing;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

constexpr double kPi = 3.14159265358979323846;

// The impl carries dxfInFields, dxfOutFields and pointAt, which the tests call directly. The cast
// gives null when the object behind the arc is of another kind.
QVDbArcImpl* implOf(QVDbArc* arc) { return dynamic_cast<QVDbArcImpl*>(QVDbObjectImpl::getImpl(arc)); }

// The reflection in the plane through `point` with the normal.
QVGeMatrix3d mirrorIn(const QVGePoint3d& point, const QVGeVector3d& normal) {
  // The formulas below hold for a normal of length one, and the tilted mirror case passes (1, 2,
  // 3), so it is scaled first.
  const QVGeVector3d n = normal.normal();
  // Twice the signed distance of the plane from the origin. For the plane z = 2 this is 4, and z
  // goes to 4 - z, so points at z = 2 stay where they are.
  const double offset = 2.0 * (point.x * n.x + point.y * n.y + point.z * n.z);
  QVGeMatrix3d m;
  for (unsigned row = 0; row < 3; ++row) {
    // The linear part is the identity less twice the product n[row] * n[col]. For the normal (0,
    // 0, 1) that leaves 1, 1, -1 on the diagonal.
    for (unsigned col = 0; col < 3; ++col)
      m(row, col) = (row == col ? 1.0 : 0.0) - 2.0 * n[row] * n[col];
    // Column 3 holds the translation. Without it the mirror plane would pass through the origin
    // instead of through the point.
    m(row, 3) = offset * n[row];
  }
  return m;
}

// Fixture for arcs that live in the model space of a drawing. GoogleTest builds a new fixture, and
// so a new drawing, for each test, while the arcs a test adds in a loop gather in the same
// drawing.
class ArcTest : public ::testing::Test {
 protected:
  // Makes an arc with exactly the given angles, which the setters would normalise. Tests use the
  // returned pointer without deleting it, since the arc has been handed to the drawing's database.
  QVDbArc* add(double radius, double start, double end) {
    auto* arc = new QVDbArc;
    // The radius has to be set before angles() runs, because that helper sends the arc's current
    // radius through the filer again.
    arc->setRadius(radius);
    QVDbObjectId id;
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros work only in functions
    // returning void and this one returns the arc.
    EXPECT_EQ(drawing.db.addAcDbObject(id, arc, drawing.modelSpace), QVDB::eOk);
    angles(*arc, start, end);
    return arc;
  }
  // Stores the angles unnormalised, as a file does.
  void angles(QVDbArc& arc, double start, double end) {
    // A minimal record in the order the reader expects: the circle's marker and radius, then the
    // arc's marker and both angles. The angles are in radians here, and the tests read the same
    // numbers back from startAngle and endAngle.
    RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbCircle")),
                             DxfItem::ofDouble(40, arc.radius()), DxfItem::ofText(100, QVDB::String(L"AcDbArc")),
                             DxfItem::ofDouble(50, start), DxfItem::ofDouble(51, end)});
    filer.setController(&drawing.controller(33));
    // A failed ASSERT leaves just this helper. The test is marked as failed, but add() still
    // returns the arc and the test goes on.
    ASSERT_EQ(implOf(&arc)->dxfInFields(&filer), QVDB::eOk);
  }
  EntityDrawing drawing;
};

// Checks the free function and both setters against one table, so that they keep to the same rule.
TEST(ArcAngles, NormalisationKeepsAnglesWithinATurn) {
  struct Case {
    double angle;
    double expected;
  };
  // The range includes both 0 and a full turn. Whole turns from below end at 2 pi and those from
  // above at 0, so -2 pi gives 2 pi but 2 pi gives 0. A tiny negative angle such as -1e-20 also
  // ends at 2 pi, as the sum rounds to it.
  const Case cases[] = {
      {-kPi / 2, 3 * kPi / 2}, {7 * kPi, kPi}, {-2 * kPi, 2 * kPi}, {2 * kPi, 0.0}, {0.0, 0.0}, {kPi, kPi},
      {-1e-20, 2 * kPi},
  };
  for (const Case& c : cases) {
    // normalizeAngle changes its argument as well as returning the result, so it gets a copy and
    // both values are checked.
    double angle = c.angle;
    EXPECT_NEAR(normalizeAngle(angle), c.expected, 1e-12) << c.angle;
    EXPECT_NEAR(angle, c.expected, 1e-12) << c.angle;
    QVDbArc arc;
    EXPECT_EQ(arc.setStartAngle(c.angle), QVDB::eOk);
    EXPECT_EQ(arc.setEndAngle(c.angle), QVDB::eOk);
    EXPECT_NEAR(arc.startAngle(), c.expected, 1e-12);
    EXPECT_NEAR(arc.endAngle(), c.expected, 1e-12);
  }
}

TEST_F(ArcTest, ParametersRunFromTheStartWithinOneTurn) {
  struct Case {
    double start;
    double end;
    double endParam;
  };
  // The end parameter is the end angle moved by whole turns until it is at least the start and
  // less than a turn beyond it. From 3 pi/2 to pi/2 it is 5 pi/2; from -1 to 20 it is 20 - 6 pi,
  // about 1.15. A difference of exactly one turn falls back to the start.
  const Case cases[] = {
      {3 * kPi / 2, kPi / 2, 5 * kPi / 2}, {0.0, kPi, kPi}, {1.0, 1.0, 1.0}, {0.0, 2 * kPi, 0.0},
      {-1.0, 20.0, 20.0 - 6 * kPi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    QVDbArc* arc = add(2.0, c.start, c.end);
    double start = 0.0;
    double end = 0.0;
    EXPECT_EQ(arc->getStartParam(start), QVDB::eOk);
    EXPECT_EQ(arc->getEndParam(end), QVDB::eOk);
    // The start must be the stored number exactly, while the end goes through arithmetic and gets
    // a tolerance.
    EXPECT_EQ(start, c.start);
    EXPECT_NEAR(end, c.endParam, 1e-12);
    // The angles themselves are kept as given.
    EXPECT_EQ(arc->endAngle(), c.end);
  }
}

TEST_F(ArcTest, DistancesGrowWithTheRadiusFromTheStart) {
  QVDbArc* arc = add(2.0, 3 * kPi / 2, kPi / 2);
  struct Case {
    double param;
    QVDB::ErrorStatus status;
    double dist;
  };
  // The distance is the radius times the parameter's way from the start: 2 * (2 pi - 3 pi/2) = pi.
  // A parameter 5e-11 past the end is still accepted and not clamped, which shows as 1e-10 more
  // distance, while 1e-9 past the end is refused.
  const Case cases[] = {
      {2 * kPi, QVDB::eOk, kPi},
      {3 * kPi / 2, QVDB::eOk, 0.0},
      {5 * kPi / 2 + 5e-11, QVDB::eOk, 2 * kPi + 1e-10},
      {kPi, QVDB::eInvalidInput, -1.0},
      {5 * kPi / 2 + 1e-9, QVDB::eInvalidInput, -1.0},
  };
  for (const Case& c : cases) {
    // The value -1 cannot come from a valid parameter, so finding it again in the refused cases
    // shows that the output was left alone.
    double dist = -1.0;
    EXPECT_EQ(arc->getDistAtParam(c.param, dist), c.status) << c.param;
    EXPECT_NEAR(dist, c.dist, 1e-12) << c.param;
  }
}

TEST_F(ArcTest, PointsLieAtTheAnglesInTheNormalsSystem) {
  QVDbArc* arc = add(2.0, 0.0, kPi / 2);
  arc->setCenter(QVGePoint3d(1, 1, 1));
  arc->setNormal(QVGeVector3d(0, 0, -1));
  QVGePoint3d start;
  QVGePoint3d end;
  EXPECT_EQ(arc->getStartPoint(start), QVDB::eOk);
  EXPECT_EQ(arc->getEndPoint(end), QVDB::eOk);
  // The X axis of the reversed normal is -x, its Y axis y.
  expectNear(start, QVGePoint3d(-1, 1, 1));
  // The centre is in world coordinates: with radius 2, the start has x = 1 - 2 = -1, the end has y
  // = 1 + 2 = 3, and z stays 1.
  expectNear(end, QVGePoint3d(1, 3, 1));
  QVGeMatrix3d ecs;
  EXPECT_EQ(arc->getEcs(ecs), QVDB::eOk);
  // The system is the bare rotation for the normal. It does not carry the centre, although that
  // lies at (1, 1, 1).
  EXPECT_EQ(ecs, QVGeMatrix3d::planeToWorld(QVGeVector3d(0, 0, -1)));
  EXPECT_EQ(ecs.getTranslation(), QVGeVector3d(0, 0, 0));
}

TEST_F(ArcTest, AnArcIsClosedWhenItsEndsMeet) {
  struct Case {
    double start;
    double end;
    bool closed;
  };
  // Ends meet when the angles differ by a full turn, as from -pi to pi, or not at all. The arc
  // from 1 to 1 counts as closed even though it is drawn with a sweep of 0.
  const Case cases[] = {{0.0, 2 * kPi, true}, {0.0, kPi, false}, {1.0, 1.0, true}, {-kPi, kPi, true}};
  for (const Case& c : cases) {
    QVDbArc* arc = add(2.0, c.start, c.end);
    EXPECT_EQ(arc->isClosed(), c.closed) << c.start << " " << c.end;
    EXPECT_TRUE(arc->isPlanar());
  }
}

TEST_F(ArcTest, WhatAnArcDoesNotProvideIsNotImplemented) {
  QVDbArc arc;
  struct Case {
    const char* name;
    std::function<void()> call;
  };
  // Both constructors report the same name, so the expected text does not tell one overload from
  // the other.
  const Case cases[] = {
      {"QVDbArc", [] { QVDbArc made(QVGePoint3d(), 1.0, 0.0, 1.0); }},
      {"QVDbArc", [] { QVDbArc made(QVGePoint3d(), QVGeVector3d(0, 0, 1), 1.0, 0.0, 1.0); }},
      {"totalAngle", [&] { arc.totalAngle(); }},
      {"length", [&] { arc.length(); }},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.name));
}

// --- filing

TEST_F(ArcTest, AnglesComeBackFromEveryVersionAsTheyWereWritten) {
  // Both angles lie outside the range from 0 to 2 pi, so normalising them on either writing or
  // reading would show up as a changed number.
  QVDbArc* arc = add(2.5, -1.0, 10.0);
  arc->setCenter(QVGePoint3d(4, 5, 6));
  arc->setNormal(QVGeVector3d(0, -0.6, 0.8));
  arc->setThickness(1.5);
  for (int version : {21, 22, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    const qvtest::Record record = qvtest::entityRecord(drawing, *arc, version);
    // Reads the fields straight from the record, in the order they were written, so that a
    // matching mistake in writer and reader cannot cancel out unnoticed.
    auto s = qvtest::kindFields(drawing, record);
    // The circle's fields, then both angles.
    s->ReadPoint3d();
    EXPECT_EQ(s->ReadDouble(), 2.5);
    EXPECT_EQ(s->ReadThickness(), 1.5);
    s->ReadExtrusion();
    EXPECT_EQ(s->ReadDouble(), -1.0);
    EXPECT_EQ(s->ReadDouble(), 10.0);
    // Finding the sentinel right after the second angle shows that the arc writes nothing further
    // here.
    EXPECT_EQ(s->ReadInt32(), qvtest::kRecordSentinel);
    // Starts with zero radius and angles, so the values compared below must come from the record.
    QVDbArc* back = add(0.0, 0.0, 0.0);
    bool whole = false;
    ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    EXPECT_EQ(back->startAngle(), -1.0);
    EXPECT_EQ(back->endAngle(), 10.0);
    EXPECT_EQ(back->radius(), 2.5);
    EXPECT_EQ(back->thickness(), 1.5);
    EXPECT_EQ(back->normal(), arc->normal());
    // The centre's file form keeps its bits.
    EXPECT_EQ(back->center().x, arc->center().x);
    EXPECT_EQ(back->center().y, arc->center().y);
    EXPECT_EQ(back->center().z, arc->center().z);
  }
}

TEST_F(ArcTest, DxfAnglesAreDegreesAfterTheCirclesGroups) {
  QVDbArc* arc = add(2.5, kPi / 2, kPi);
  RecordingDxfFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(arc)->dxfOutFields(&writer), QVDB::eOk);
  // The recorder lists the angles in radians, pi/2 as 1.5707963267948966, with the kind Angle
  // where the radius is a Double. This arc, with its thickness and normal left as they were made,
  // gets no groups for them, whereas the XML dump lists a thickness of 0.
  EXPECT_EQ(linesFrom(writer.lines(), "100 String AcDbCircle"),
            (Lines{"100 String AcDbCircle", "10 Point3d 0,0,0", "40 Double 2.5 p16", "100 String AcDbArc",
                   "50 Angle 1.5707963267948966", "51 Angle 3.1415926535897931"}));
  QVDbArc* back = add(0.0, 0.0, 0.0);
  RecordingDxfFiler reader(writer.items());
  reader.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(back)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(back->startAngle(), kPi / 2);
  EXPECT_EQ(back->endAngle(), kPi);
  EXPECT_EQ(back->radius(), 2.5);
  // A circle record without the arc's subclass leaves the angles.
  RecordingDxfFiler circleOnly({DxfItem::ofText(100, QVDB::String(L"AcDbCircle")), DxfItem::ofDouble(40, 1.0)});
  // The reader succeeds although the items end after the circle's part, so the arc's part is
  // optional on input.
  ASSERT_EQ(implOf(back)->dxfInFields(&circleOnly), QVDB::eOk);
  EXPECT_EQ(back->endAngle(), kPi);
  EXPECT_EQ(back->radius(), 1.0);
}

TEST_F(ArcTest, XmlDumpHasTheCirclesPartThenTheAnglesInRadians) {
  QVDbArc* arc = add(2.5, 0.5, 2.0);
  qvtest::RecordingXmlFiler filer;
  arc->WriteXmlDump(filer);
  EXPECT_EQ(linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbCircle code=100"),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDbCircle code=100", "WriteThickness Thickness=0 code=39",
                   "WritePoint3d Center=0,0,0 code=10", "WriteDouble Radius=2.5 code=40",
                   "WriteSubclassMarker SubclassMarker=QvDbArc code=100", "WriteDouble StartAngle=0.5 code=50",
                   "WriteDouble EndAngle=2 code=51"}));
}

// --- geometry

TEST_F(ArcTest, TheDrawnSweepRunsCounterclockwiseAndAtMostOneTurn) {
  struct Case {
    double start;
    double end;
    double sweep;
  };
  // An end below the start gets a turn added, so pi/2 to 0 sweeps 3 pi/2. Larger differences are
  // capped at one turn, not reduced: 0 to 20 draws a full circle. This differs from the end
  // parameter, for which 0 to 2 pi collapses to 0.
  const Case cases[] = {
      {0.0, kPi / 2, kPi / 2}, {kPi / 2, 0.0, 3 * kPi / 2}, {1.0, 1.0, 0.0}, {0.0, 2 * kPi, 2 * kPi},
      {0.0, 20.0, 2 * kPi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.end));
    QVDbArc* arc = add(2.0, c.start, c.end);
    arc->setCenter(QVGePoint3d(1, 2, 3));
    qvtest::ShapeVectorizer vectorizer;
    EXPECT_TRUE(vectorizer.draw(arc));
    // The arc reaches the vectorizer as a single arc shape and is not broken into segments.
    ASSERT_EQ(vectorizer.shapes().size(), 1u);
    const qvtest::DrawnShape& shape = vectorizer.shapes()[0];
    EXPECT_EQ(shape.kind, qvtest::DrawnShape::Arc);
    EXPECT_EQ(shape.arcType, 0);
    EXPECT_EQ(shape.center, QVGePoint3d(1, 2, 3));
    EXPECT_EQ(shape.radius, 2.0);
    EXPECT_NEAR(shape.sweep, c.sweep, 1e-12);
    expectNear(shape.points[0], QVGePoint3d(1 + 2 * std::cos(c.start), 2 + 2 * std::sin(c.start), 3));
  }
}

TEST_F(ArcTest, AnglesFollowTheEndPointsThroughSimilarities) {
  // A mirror turns the sense round: the image of the end is the new start.
  struct Case {
    const char* what;
    QVGeMatrix3d transform;
    bool mirror;
  };
  const Case cases[] = {
      {"translation", QVGeMatrix3d::translation(QVGeVector3d(3, -4, 5)), false},
      {"rotation about the normal", QVGeMatrix3d::rotation(0.75, QVGeVector3d(0, 0, 1)), false},
      {"rotation about a tilted axis", QVGeMatrix3d::rotation(2.0, QVGeVector3d(1, -1, 0.5), QVGePoint3d(2, 0, 1)),
       false},
      {"uniform scale", QVGeMatrix3d::scaling(1.5, QVGePoint3d(1, 1, 1)), false},
      {"mirror in y", QVGeMatrix3d::scaling(QVGeScale3d(-1, 1, 1)), true},
      {"mirror across the plane", QVGeMatrix3d::scaling(QVGeScale3d(1, 1, -1)), true},
      {"mirror in a tilted plane", mirrorIn(QVGePoint3d(1, 0, 2), QVGeVector3d(1, 2, 3)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbArc* arc = add(2.0, 0.3, 2.1);
    arc->setCenter(QVGePoint3d(1, 2, 3));
    arc->setNormal(QVGeVector3d(0.36, 0.48, 0.8));
    QVDbArcImpl* impl = implOf(arc);
    // The points are taken before transformBy changes the arc, then moved by the matrix on their
    // own as an independent expectation. 1.2 is halfway between 0.3 and 2.1.
    QVGePoint3d start = impl->pointAt(0.3);
    QVGePoint3d middle = impl->pointAt(1.2);
    QVGePoint3d end = impl->pointAt(2.1);
    start.transformBy(c.transform);
    middle.transformBy(c.transform);
    end.transformBy(c.transform);
    ASSERT_EQ(arc->transformBy(c.transform), QVDB::eOk);
    if (c.mirror)
      std::swap(start, end);
    QVGePoint3d point;
    arc->getStartPoint(point);
    expectNear(point, start, 1e-9);
    arc->getEndPoint(point);
    expectNear(point, end, 1e-9);
    // Counterclockwise about the new normal the arc passes the same middle.
    double sweep = arc->endAngle() - arc->startAngle();
    // The new angles can straddle zero. With a start of 5.5 and an end near 1.017 the difference
    // is about -4.483, and adding a turn gives back the sweep of 1.8.
    if (sweep < 0)
      sweep += 2 * kPi;
    EXPECT_NEAR(sweep, 1.8, 1e-9);
    // Two end points also fit the arc that goes the other way round the circle. The middle point
    // rules that one out.
    expectNear(impl->pointAt(arc->startAngle() + sweep / 2), middle, 1e-9);
  }
}

TEST_F(ArcTest, MirroringAQuarterInYGivesTheNextQuarter) {
  QVDbArc* arc = add(2.0, 0.0, kPi / 2);
  ASSERT_EQ(arc->transformBy(QVGeMatrix3d::scaling(QVGeScale3d(-1, 1, 1))), QVDB::eOk);
  // The end at (0, 2, 0) stays put under the mirror and becomes the start, while (2, 0, 0) goes to
  // (-2, 0, 0) and becomes the end. These angles are about a normal still pointing to +z; about -z
  // the same arc would run from 0 to pi/2.
  EXPECT_NEAR(arc->startAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(arc->endAngle(), kPi, 1e-12);
  QVGePoint3d start;
  arc->getStartPoint(start);
  expectNear(start, QVGePoint3d(0, 2, 0));
  // Rotating adds the angle to both.
  ASSERT_EQ(arc->transformBy(QVGeMatrix3d::rotation(kPi, QVGeVector3d(0, 0, 1))), QVDB::eOk);
  EXPECT_NEAR(arc->startAngle(), 3 * kPi / 2, 1e-12);
  // The half turn takes pi to 2 pi, which is expected as 0, like a positive full turn given to a
  // setter.
  EXPECT_NEAR(arc->endAngle(), 0.0, 1e-12);
}

TEST_F(ArcTest, ANonUniformScaleIsRefusedAndItsCopyIsAnEllipticalArc) {
  QVDbArc* arc = add(2.0, 0.25, 2.0);
  arc->setColorIndex(5);
  const QVGeMatrix3d stretch = QVGeMatrix3d::scaling(QVGeScale3d(2, 1, 1));
  // A refused transformation must leave the arc as it was, since the copy and the end points below
  // are taken from it.
  EXPECT_EQ(arc->transformBy(stretch), QVDB::eCannotScaleNonUniformly);
  EXPECT_EQ(arc->startAngle(), 0.25);
  EXPECT_EQ(arc->radius(), 2.0);
  QVDbEntity* copy = nullptr;
  ASSERT_EQ(arc->getTransformedCopy(stretch, copy), QVDB::eOk);
  // The caller owns the copy. It is wrapped before the next ASSERT, so that a failure there does
  // not leak it.
  std::unique_ptr<QVDbEntity> owned(copy);
  auto* ellipse = dynamic_cast<QVDbEllipse*>(copy);
  ASSERT_NE(ellipse, nullptr);
  EXPECT_EQ(ellipse->colorIndex(), 5);
  QVGePoint3d start;
  QVGePoint3d end;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  start.transformBy(stretch);
  end.transformBy(stretch);
  double param = 0.0;
  ellipse->getStartParam(param);
  const QVGeVector3d major = ellipse->majorAxis();
  const QVGeVector3d minor = ellipse->minorAxis();
  // Compares points rather than parameters, so the check does not depend on which way the
  // ellipse's major axis points or where its parameters start.
  expectNear(ellipse->center() + major * std::cos(param) + minor * std::sin(param), start, 1e-9);
  ellipse->getEndParam(param);
  expectNear(ellipse->center() + major * std::cos(param) + minor * std::sin(param), end, 1e-9);
  EXPECT_FALSE(ellipse->isClosed());
}

TEST_F(ArcTest, AnArcNoEllipseTakesCopiesAsTheChordBetweenItsEnds) {
  // With a radius of 0 there is no ellipse to make. Both ends lie on the centre (1, 2, 0), which
  // the stretch moves to (2, 2, 0), so the chord has no length.
  QVDbArc* arc = add(0.0, 0.0, kPi);
  arc->setCenter(QVGePoint3d(1, 2, 0));
  arc->setColorIndex(3);
  QVDbEntity* copy = nullptr;
  ASSERT_EQ(arc->getTransformedCopy(QVGeMatrix3d::scaling(QVGeScale3d(2, 1, 1)), copy), QVDB::eOk);
  std::unique_ptr<QVDbEntity> owned(copy);
  auto* line = dynamic_cast<QVDbLine*>(copy);
  ASSERT_NE(line, nullptr);
  expectNear(line->startPoint(), QVGePoint3d(2, 2, 0));
  expectNear(line->endPoint(), QVGePoint3d(2, 2, 0));
  EXPECT_EQ(line->colorIndex(), 3);
  // A matrix the arc follows makes an arc.
  arc->setRadius(1.0);
  ASSERT_EQ(arc->getTransformedCopy(QVGeMatrix3d::scaling(3.0), copy), QVDB::eOk);
  // The call above has overwritten copy, but owned still held the line until here. The reset
  // deletes it, so line must not be used from this point on.
  owned.reset(copy);
  auto* same = dynamic_cast<QVDbArc*>(copy);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->radius(), 3.0);
  EXPECT_NEAR(same->endAngle(), kPi, 1e-12);
}

}  // namespace
