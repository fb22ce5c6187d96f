// Ellipses: setting them from angles and reading the angles back, the
// parameter setters, closedness, the DWG and DXF forms with the values a
// file may hold (ratios above 1, axes of no length), the XML dump, the
// sampled drawing, transformations that make the axes principal again, and
// the audit of arcs of no length.
#include <QV/Db/DbAuditInfo.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GeScale3d.h>

#include "Curves/DbEllipseImpl.h"
#include "Entity/EntityImpl.h"
#include "QvLogCapture.h"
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
using qvtest::expectNear;
using qvtest::linesFrom;
using qvtest::EntityDrawing;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

constexpr double kPi = 3.14159265358979323846;
// Compared exactly in several tests, so the end parameter of a full ellipse has to be this very
// double.
constexpr double kTwoPi = 2 * kPi;

// Opens the way to what the public class does not offer, such as setAngles, the values kept for
// the file and the DXF methods.
QVDbEllipseImpl* implOf(QVDbEllipse* ellipse) { return QVDbEllipseImpl::getImpl(ellipse); }

// The point of the ellipse at the parameter, from its public values.
QVGePoint3d pointAt(const QVDbEllipse& ellipse, double param) {
  // The parameter is not the angle seen from the centre. With a major axis of (2, 0, 0), a minor
  // axis of (0, 1, 0) and the parameter pi/4, the point lies at about (1.41, 0.71) from the
  // centre, an angle of about 27 degrees.
  return ellipse.center() + ellipse.majorAxis() * std::cos(param) + ellipse.minorAxis() * std::sin(param);
}

double startParam(const QVDbEllipse& ellipse) {
  double param = 0.0;
  ellipse.getStartParam(param);
  return param;
}

double endParam(const QVDbEllipse& ellipse) {
  double param = 0.0;
  ellipse.getEndParam(param);
  return param;
}

// What a file holds for an ellipse after the common data.
struct FileEllipse {
  QVGePoint3d center;
  QVGeVector3d majorAxis;
  // Need not have length 1: the tests file normals such as (0, 0, -3) and look at what becomes of
  // them.
  QVGeVector3d normal;
  // Stands in for the minor axis, which the record does not hold: its length is the ratio times
  // that of the major axis.
  double ratio;
  // This and the end are parameters of the ellipse, not the geometric angles that set takes.
  double start;
  double end;
};

class EllipseTest : public ::testing::Test {
 protected:
  // The captured log outlives a single test, so it is emptied before each one.
  void SetUp() override { qvtest::clearLoggedLines(); }
  // The ellipse goes into the model space of the fixture's drawing, and the tests use the pointer
  // without deleting it. The check is an EXPECT because an ASSERT cannot be used in a function
  // that returns a value.
  QVDbEllipse* add() {
    auto* ellipse = new QVDbEllipse;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, ellipse, drawing.modelSpace), QVDB::eOk);
    return ellipse;
  }
  // A record of the values, read into a new ellipse of the drawing.
  QVDB::ErrorStatus read(const FileEllipse& file, QVDbEllipse*& ellipse, int version = 33) {
    // A plain test entity supplies the common entity data that stands before an ellipse's own
    // fields. The fields are then written by hand, so a record can hold values that set would
    // refuse.
    TestCommon* common = drawing.addEntity();
    const qvtest::Record record = qvtest::writeRecord(drawing.db, version, [&](QVDwgFileSplitStream& s) {
      // The common data has to come first and the fields in just this order, since the reader
      // takes them one after another with nothing to tell them apart.
      QVDbEntityImpl::getImpl(common)->dwgOutFields(&s);
      s.WritePoint3d(file.center);
      s.WriteVector3d(file.majorAxis);
      s.WriteR13Extrusion(file.normal);
      s.WriteDouble(file.ratio);
      s.WriteDouble(file.start);
      s.WriteDouble(file.end);
    });
    // The pointer is handed out before the read starts. When the read throws, the caller can still
    // look at the ellipse and check that it was left alone.
    ellipse = add();
    return qvtest::readEntityRecord(drawing, record, *ellipse);
  }
  using TestCommon = qvtest::TestEntity;
  EntityDrawing drawing;
};

TEST_F(EllipseTest, ANewEllipseIsTheUnitCircle) {
  QVDbEllipse ellipse;
  EXPECT_EQ(ellipse.center(), QVGePoint3d(0, 0, 0));
  EXPECT_EQ(ellipse.majorAxis(), QVGeVector3d(1, 0, 0));
  EXPECT_EQ(ellipse.minorAxis(), QVGeVector3d(0, 1, 0));
  EXPECT_EQ(ellipse.normal(), QVGeVector3d(0, 0, 1));
  EXPECT_EQ(ellipse.radiusRatio(), 1.0);
  EXPECT_EQ(startParam(ellipse), 0.0);
  EXPECT_EQ(endParam(ellipse), kTwoPi);
  EXPECT_TRUE(ellipse.isClosed());
  EXPECT_TRUE(ellipse.isPlanar());
  EXPECT_EQ(implOf(&ellipse)->thickness(), 0.0);
  QVGeExtents3d extents;
  // No extents and no pieces come from this ellipse; both calls say so with a status instead of
  // throwing, unlike the methods in the next test.
  EXPECT_EQ(ellipse.getGeomExtents(extents), QVDB::eInvalidExtents);
  QVArray<QVRxObject*> pieces;
  EXPECT_EQ(ellipse.explode(pieces), QVDB::eNotApplicable);
}

TEST_F(EllipseTest, WhatAnEllipseDoesNotProvideIsNotImplemented) {
  QVDbEllipse ellipse;
  QVGePoint3d point;
  struct Case {
    const char* name;
    std::function<void()> call;
  };
  // The name in each case is the one expected in the error text, so every method has to report
  // itself and not a shared helper.
  const Case cases[] = {
      {"QVDbEllipse", [] { QVDbEllipse made(QVGePoint3d(), QVGeVector3d(0, 0, 1), QVGeVector3d(1, 0, 0), 1.0); }},
      {"isNull", [&] { ellipse.isNull(); }},
      {"majorRadius", [&] { ellipse.majorRadius(); }},
      {"minorRadius", [&] { ellipse.minorRadius(); }},
      {"startAngle", [&] { ellipse.startAngle(); }},
      {"endAngle", [&] { ellipse.endAngle(); }},
      {"paramAtAngle", [&] { ellipse.paramAtAngle(1.0); }},
      {"angleAtParam", [&] { ellipse.angleAtParam(1.0); }},
      {"setMajorRadius", [&] { ellipse.setMajorRadius(1.0); }},
      {"setMinorRadius", [&] { ellipse.setMinorRadius(1.0); }},
      {"setRadiusRatio", [&] { ellipse.setRadiusRatio(1.0); }},
      {"setStartAngle", [&] { ellipse.setStartAngle(1.0); }},
      {"setEndAngle", [&] { ellipse.setEndAngle(1.0); }},
      {"setCenter", [&] { ellipse.setCenter(point); }},
      {"getStartPoint", [&] { ellipse.getStartPoint(point); }},
      {"getEndPoint", [&] { ellipse.getEndPoint(point); }},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.name));
}

// --- set and get

TEST_F(EllipseTest, SetRefusesWhatMakesNoEllipseAndChangesNothing) {
  // Every ordered comparison with a NaN is false, so a limit written as a plain "greater than"
  // would let it through. That is why the ratio, the centre and the axis are each tried with one.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    QVGePoint3d center;
    QVGeVector3d normal;
    QVGeVector3d axis;
    double ratio;
    QVDB::ErrorStatus status;
  };
  // The sound values from which the cases start; each case changes one of them, so a refusal can
  // be traced to that one value.
  const QVGePoint3d c0(1, 2, 3);
  const QVGeVector3d z(0, 0, 1);
  const QVGeVector3d x2(2, 0, 0);
  // The cases stand on both sides of each limit. A ratio of 1 + 1e-10 passes and 1 + 1e-8 does
  // not; 1e-7 passes and 9e-8 does not. An axis of length 2 may leave the plane by 1e-6 but not by
  // 0.01.
  const Case cases[] = {
      {"ratio just above 1", c0, z, x2, 1.0000000001, QVDB::eOk},
      {"ratio above 1", c0, z, x2, 1.00000001, QVDB::eInvalidInput},
      {"smallest ratio", c0, z, x2, 1e-7, QVDB::eOk},
      {"ratio too small", c0, z, x2, 9e-8, QVDB::eInvalidInput},
      {"ratio not a number", c0, z, x2, nan, QVDB::eInvalidInput},
      {"normal too short", c0, QVGeVector3d(0, 0, 9e-7), x2, 0.5, QVDB::eInvalidInput},
      {"axis too short", c0, z, QVGeVector3d(9e-7, 0, 0), 0.5, QVDB::eInvalidInput},
      {"axis off the plane", c0, z, QVGeVector3d(2, 0, 0.01), 0.5, QVDB::eInvalidInput},
      {"axis almost in the plane", c0, z, QVGeVector3d(2, 0, 1e-6), 0.5, QVDB::eOk},
      {"centre not a number", QVGePoint3d(nan, 0, 0), z, x2, 0.5, QVDB::eInvalidInput},
      {"axis not a number", c0, z, QVGeVector3d(2, nan, 0), 0.5, QVDB::eInvalidInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbEllipse ellipse;
    // The angles differ from those of a new ellipse, so a refused call that had already stored
    // them would show in the end parameter checked below.
    EXPECT_EQ(ellipse.set(c.center, c.normal, c.axis, c.ratio, 0.5, 1.5), c.status);
    if (c.status == QVDB::eOk) {
      EXPECT_EQ(ellipse.center(), c.center);
      EXPECT_NEAR(ellipse.majorAxis().length(), c.axis.length(), 1e-15);
      EXPECT_NEAR(ellipse.radiusRatio(), c.ratio, 1e-15);
    } else {
      EXPECT_EQ(ellipse.center(), QVGePoint3d(0, 0, 0));
      EXPECT_EQ(ellipse.majorAxis(), QVGeVector3d(1, 0, 0));
      EXPECT_EQ(endParam(ellipse), kTwoPi);
    }
  }
}

// The parameter t of an angle a satisfies tan t = tan a / ratio. With the ratio 0.5 the angle pi/4
// becomes atan(2), about 1.107, while multiples of pi/2 stay as they are.
TEST_F(EllipseTest, SetTakesGeometricAnglesAndGetGivesThemBack) {
  struct Case {
    double startAngle;
    double endAngle;
    double startParam;
    double endParam;
  };
  // Equal angles, or angles only 1e-13 apart, stand for the full ellipse. From 2 pi to 0 is
  // different: both ends land on the parameter 2 pi and the arc has no length. A negative start
  // stays negative.
  const Case cases[] = {
      {kPi / 4, kPi / 2, std::atan(2.0), kPi / 2},
      {1.0, 1.0, 0.0, kTwoPi},
      {1.0, 1.0 + 1e-13, 0.0, kTwoPi},
      {kTwoPi, 0.0, kTwoPi, kTwoPi},
      {3 * kPi / 2, kTwoPi, 3 * kPi / 2, kTwoPi},
      {-kPi / 4, kPi / 4, -std::atan(2.0), std::atan(2.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.startAngle) + " " + std::to_string(c.endAngle));
    QVDbEllipse ellipse;
    ASSERT_EQ(ellipse.set(QVGePoint3d(1, 1, 0), QVGeVector3d(0, 0, 1), QVGeVector3d(2, 0, 0), 0.5, c.startAngle,
                          c.endAngle),
              QVDB::eOk);
    EXPECT_NEAR(startParam(ellipse), c.startParam, 1e-12);
    EXPECT_NEAR(endParam(ellipse), c.endParam, 1e-12);
    QVGePoint3d center;
    QVGeVector3d normal;
    QVGeVector3d axis;
    double ratio = 0.0;
    double start = 0.0;
    double end = 0.0;
    // What get returns are angles again, not the parameters checked above, so they can be passed
    // straight to set.
    ASSERT_EQ(ellipse.get(center, normal, axis, ratio, start, end), QVDB::eOk);
    EXPECT_EQ(center, QVGePoint3d(1, 1, 0));
    EXPECT_EQ(normal, QVGeVector3d(0, 0, 1));
    EXPECT_EQ(axis, QVGeVector3d(2, 0, 0));
    EXPECT_EQ(ratio, 0.5);
    // Setting what get gives rebuilds the same ellipse; an arc of no length
    // comes back as the full ellipse, equal angles meaning that to set.
    if (c.startParam == c.endParam)
      continue;
    QVDbEllipse again;
    ASSERT_EQ(again.set(center, normal, axis, ratio, start, end), QVDB::eOk);
    // The start may come back moved by whole turns, because get gives angles from 0 on. A start of
    // -1.107 that returns as 5.176 makes turns 1, and the span from start to end must not change.
    const double turns = std::round((startParam(again) - startParam(ellipse)) / kTwoPi);
    EXPECT_NEAR(startParam(again), startParam(ellipse) + kTwoPi * turns, 1e-12);
    EXPECT_NEAR(endParam(again) - startParam(again), endParam(ellipse) - startParam(ellipse), 1e-12);
  }
}

TEST_F(EllipseTest, AnglesOfFarParametersComeInOneStep) {
  QVDbEllipse ellipse;
  // Adding one turn at a time would never bring -1e300 up to 0, since at that size a double does
  // not change when 2 pi is added. The call has to bring the parameter into range at once.
  implOf(&ellipse)->setAngles(-1e300, -1e300);
  QVGePoint3d center;
  QVGeVector3d normal;
  QVGeVector3d axis;
  double ratio = 0.0;
  // Starting below 0 makes the checks fail if get succeeds without writing the angles.
  double start = -1.0;
  double end = -1.0;
  ASSERT_EQ(ellipse.get(center, normal, axis, ratio, start, end), QVDB::eOk);
  EXPECT_GE(start, 0.0);
  EXPECT_GE(end, start);
  // An infinite parameter has no angle, so only the status is checked: the call has to return at
  // all.
  implOf(&ellipse)->setAngles(-std::numeric_limits<double>::infinity(), 1.0);
  EXPECT_EQ(ellipse.get(center, normal, axis, ratio, start, end), QVDB::eOk);
}

TEST_F(EllipseTest, ParameterSettersKeepTheArcWithinOneTurn) {
  struct Case {
    const char* what;
    double start;
    double end;
    bool setStart;
    double value;
    QVDB::ErrorStatus status;
    double newStart;
    double newEnd;
  };
  // The value set is moved by whole turns until the arc is longer than 0 and shorter than one
  // turn. With the start at 0, an end of 7 pi becomes pi; with the end at pi, a start of 2 pi - 1
  // becomes -1. A value that falls on the other end is refused and both parameters stay.
  const Case cases[] = {
      {"end on the start", 0.0, kTwoPi, false, 0.0, QVDB::eDegenerateGeometry, 0.0, kTwoPi},
      {"end before the start", 0.0, kTwoPi, false, -kPi / 2, QVDB::eOk, 0.0, 3 * kPi / 2},
      {"end turns away", 0.0, kTwoPi, false, 7 * kPi, QVDB::eOk, 0.0, kPi},
      {"end within", 0.0, kTwoPi, false, 1.0, QVDB::eOk, 0.0, 1.0},
      {"start on the end", 0.0, kPi, true, kPi, QVDB::eDegenerateGeometry, 0.0, kPi},
      {"start within", 0.0, kPi, true, 1.0, QVDB::eOk, 1.0, kPi},
      {"start after the end", 0.0, kPi, true, 2.0 * kPi - 1.0, QVDB::eOk, -1.0, kPi},
      {"start turns back", 0.0, kPi, true, -kTwoPi + 1.0, QVDB::eOk, 1.0, kPi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbEllipse ellipse;
    // The implementation stores the pair as given, so each case begins from exactly these
    // parameters and the setter under test does all the moving.
    implOf(&ellipse)->setAngles(c.start, c.end);
    EXPECT_EQ(c.setStart ? ellipse.setStartParam(c.value) : ellipse.setEndParam(c.value), c.status);
    EXPECT_NEAR(startParam(ellipse), c.newStart, 1e-12);
    EXPECT_NEAR(endParam(ellipse), c.newEnd, 1e-12);
  }
}

TEST_F(EllipseTest, AnEllipseIsClosedWhenItsParametersSpanATurn) {
  struct Case {
    double start;
    double end;
    bool closed;
  };
  // The span counts, not where it begins: 1 to 1 + 2 pi is closed. A gap of 1e-9 already leaves
  // the ellipse open.
  const Case cases[] = {
      {0.0, kTwoPi, true}, {1.0, 1.0 + kTwoPi, true}, {0.0, kPi, false}, {0.0, kTwoPi - 1e-9, false},
  };
  for (const Case& c : cases) {
    QVDbEllipse ellipse;
    implOf(&ellipse)->setAngles(c.start, c.end);
    EXPECT_EQ(ellipse.isClosed(), c.closed) << c.start << " " << c.end;
  }
}

// --- DWG

TEST_F(EllipseTest, EveryFieldComesBackFromEachVersion) {
  QVDbEllipse* source = add();
  ASSERT_EQ(source->set(QVGePoint3d(1, -2, 3), QVGeVector3d(0, 0.6, 0.8), QVGeVector3d(4, 0, 0), 0.25, 0.5, 2.5),
            QVDB::eOk);
  // The colour belongs to the common entity data, so its return shows that this part of the record
  // travels along with the ellipse's own fields.
  source->setColorIndex(7);
  for (int version : {21, 22, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    // A new ellipse for each version, so that no value can be left over from the version before.
    QVDbEllipse* back = add();
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *source, *back, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    // The comparisons are exact, with no tolerance: a record must not round the values it carries.
    EXPECT_EQ(back->center(), source->center());
    EXPECT_EQ(back->majorAxis().x, source->majorAxis().x);
    EXPECT_EQ(back->normal().y, source->normal().y);
    EXPECT_EQ(back->normal().z, source->normal().z);
    EXPECT_EQ(back->radiusRatio(), source->radiusRatio());
    EXPECT_EQ(startParam(*back), startParam(*source));
    EXPECT_EQ(endParam(*back), endParam(*source));
    EXPECT_EQ(back->colorIndex(), 7);
  }
}

TEST_F(EllipseTest, AFileGetsItsOwnAxisNormalAndRatioBack) {
  // Values whose derived geometry would not give their bits back.
  const FileEllipse file{QVGePoint3d(1, 2, 3), QVGeVector3d(3.3, 1.1, 0.0), QVGeVector3d(0.01, 0.0, 7.0), 0.3, 0.1, 3.0};
  QVDbEllipse* ellipse = nullptr;
  ASSERT_EQ(read(file, ellipse), QVDB::eOk);
  // The normal (0.01, 0, 7) is not of unit length, and its dot product with the axis is 0.033
  // instead of 0. Writing the record again has to give the values as they were read, not the ones
  // corrected for the geometry.
  const qvtest::Record record = qvtest::entityRecord(drawing, *ellipse, 33);
  // The stream is read in the order in which the fixture wrote it: centre, axis, normal, ratio and
  // the two parameters.
  auto s = qvtest::kindFields(drawing, record);
  EXPECT_EQ(s->ReadPoint3d(), file.center);
  const QVGeVector3d axis = s->ReadVector3d();
  EXPECT_EQ(axis.x, file.majorAxis.x);
  EXPECT_EQ(axis.y, file.majorAxis.y);
  const QVGeVector3d normal = s->ReadR13Extrusion();
  EXPECT_EQ(normal.x, 0.01);
  EXPECT_EQ(normal.z, 7.0);
  EXPECT_EQ(s->ReadDouble(), 0.3);
  EXPECT_EQ(s->ReadDouble(), 0.1);
  EXPECT_EQ(s->ReadDouble(), 3.0);
  // A transformed ellipse files what it has become.
  ASSERT_EQ(ellipse->transformBy(QVGeMatrix3d::scaling(2.0)), QVDB::eOk);
  // After a change the values from the file no longer describe the ellipse. The ones kept for
  // writing must now equal the current geometry, or a save would bring the old shape back.
  const QVDbEllipseImpl* impl = implOf(ellipse);
  EXPECT_EQ(impl->fileNormal().z, impl->normal().z);
  EXPECT_EQ(impl->fileMajorAxis().x, ellipse->majorAxis().x);
  EXPECT_EQ(impl->fileRatio(), ellipse->radiusRatio());
}

TEST_F(EllipseTest, ARatioAboveOneIsReadWithTheAxesExchanged) {
  QVDbEllipse* ellipse = nullptr;
  ASSERT_EQ(read({QVGePoint3d(1, 1, 0), QVGeVector3d(2, 0, 0), QVGeVector3d(0, 0, 1), 1.5, 0.0, kPi}, ellipse),
            QVDB::eOk);
  // The file's minor axis is 1.5 times 2, that is 3 along y, and so longer than the major one. It
  // becomes the major axis, and the ratio turns into 2 / 3.
  expectNear(ellipse->majorAxis(), QVGeVector3d(0, 3, 0));
  EXPECT_NEAR(ellipse->radiusRatio(), 2.0 / 3.0, 1e-15);
  EXPECT_EQ(ellipse->normal(), QVGeVector3d(0, 0, 1));
  // The same points as the file's parameters named.
  expectNear(pointAt(*ellipse, startParam(*ellipse)), QVGePoint3d(3, 1, 0));
  expectNear(pointAt(*ellipse, endParam(*ellipse)), QVGePoint3d(-1, 1, 0));
  // With (0, 3, 0) as the major axis the minor one is (-2, 0, 0), so the parameters 0 and pi of
  // the file become -pi/2 and pi/2. Halfway, at 0, lies the tip of the new major axis.
  expectNear(pointAt(*ellipse, startParam(*ellipse) + kPi / 2), QVGePoint3d(1, 4, 0));
}

TEST_F(EllipseTest, FileValuesNoEllipseTakesAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    QVGeVector3d axis;
    double ratio;
    std::string thrown;
    QVDB::ErrorStatus status;
  };
  // The two kinds of refusal differ: an unusable ratio throws, an unusable axis returns
  // eInvalidInput. Exchanging the axes does not help a ratio of 1e8, as it would become 1e-8,
  // below the smallest ratio of 1e-7.
  const Case cases[] = {
      {"ratio 0", QVGeVector3d(2, 0, 0), 0.0, qvtest::notImplementedText("dwgInFields"), QVDB::eOk},
      {"ratio not a number", QVGeVector3d(2, 0, 0), nan, qvtest::notImplementedText("dwgInFields"), QVDB::eOk},
      {"ratio past any exchange", QVGeVector3d(2, 0, 0), 1e8, qvtest::notImplementedText("dwgInFields"), QVDB::eOk},
      {"axis of no length", QVGeVector3d(0, 0, 0), 0.5, "(nothing thrown)", QVDB::eInvalidInput},
      {"axis not of numbers", QVGeVector3d(nan, 0, 0), 0.5, "(nothing thrown)", QVDB::eInvalidInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbEllipse* ellipse = nullptr;
    // When the read throws, the assignment in the lambda never happens and this value stays. That
    // is why the throwing cases expect eOk.
    QVDB::ErrorStatus status = QVDB::eOk;
    EXPECT_EQ(qvtest::thrownText([&] {
                status = read({QVGePoint3d(1, 1, 1), c.axis, QVGeVector3d(0, 0, 1), c.ratio, 0, 1}, ellipse);
              }),
              c.thrown);
    EXPECT_EQ(status, c.status);
    ASSERT_NE(ellipse, nullptr);
    // The geometry is the one the ellipse had.
    EXPECT_EQ(ellipse->center(), QVGePoint3d(0, 0, 0));
    EXPECT_EQ(ellipse->majorAxis(), QVGeVector3d(1, 0, 0));
  }
}

TEST_F(EllipseTest, TheNormalTravelsAsAnR13Extrusion) {
  QVDbEllipse* ellipse = nullptr;
  ASSERT_EQ(read({QVGePoint3d(), QVGeVector3d(2, 0, 0), QVGeVector3d(0, 0, -3), 0.5, 0, 1}, ellipse), QVDB::eOk);
  // The normal in use is brought to length 1, so (0, 0, -3) keeps just its direction.
  EXPECT_EQ(ellipse->normal(), QVGeVector3d(0, 0, -1));
  const qvtest::Record record = qvtest::entityRecord(drawing, *ellipse, 25);
  auto s = qvtest::kindFields(drawing, record);
  // The centre and the axis are read only to move the stream on to the normal, which this version
  // holds as three plain numbers.
  s->ReadPoint3d();
  s->ReadVector3d();
  EXPECT_EQ(s->ReadVector3d(), QVGeVector3d(0, 0, -1));
}

// --- DXF

TEST_F(EllipseTest, DxfGroupsFromVersion17) {
  QVDbEllipse* ellipse = add();
  ASSERT_EQ(ellipse->set(QVGePoint3d(1, 2, 3), QVGeVector3d(0, 0, 1), QVGeVector3d(2, 0, 0), 0.5, 0.0, kPi),
            QVDB::eOk);
  // The filer keeps each group as a line of text. The comparison starts at the subclass marker,
  // which leaves the common entity groups out.
  RecordingDxfFiler filer;
  filer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(ellipse)->dxfOutFields(&filer), QVDB::eOk);
  EXPECT_EQ(linesFrom(filer.lines(), "100 String AcDbEllipse"),
            (Lines{"100 String AcDbEllipse", "10 Point3d 1,2,3", "11 Vector3d 2,0,0 p16", "210 Vector3d 0,0,1 p16",
                   "40 Double 0.5", "41 Double 0 p16", "42 Double 3.1415926535897931 p16"}));
  RecordingDxfFiler old;
  old.setController(&drawing.controller(16));
  ASSERT_EQ(implOf(ellipse)->dxfOutFields(&old), QVDB::eOk);
  // For version 16 the ellipse must add nothing of its own. The qualified call runs the base class
  // method instead of the override, which gives the common groups to compare with.
  RecordingDxfFiler common;
  common.setController(&drawing.controller(16));
  ASSERT_EQ(implOf(ellipse)->QVDbEntityImpl::dxfOutFields(&common), QVDB::eOk);
  EXPECT_EQ(old.lines(), common.lines());
}

TEST_F(EllipseTest, DxfGroupsAreReadAndCheckedLikeAFilesValues) {
  // Groups shared by the cases, which differ in what they add, leave out or replace.
  const DxfItem marker = DxfItem::ofText(100, QVDB::String(L"AcDbEllipse"));
  const DxfItem center = dxfTriple(10, "Point3d", 1, 2, 3);
  const DxfItem axis = dxfTriple(11, "Vector3d", 2, 0, 0);
  struct Case {
    const char* what;
    std::vector<DxfItem> groups;
    QVDB::ErrorStatus status;
    double ratio;
    QVGeVector3d normal;
    QVGeVector3d majorAxis;
  };
  // A ratio of -0.5 is taken as 0.5 with the normal reversed. A ratio of 2 makes the minor axis 4
  // long, so it becomes the major axis with the ratio 0.5. If the axis or the ratio is missing,
  // the read is refused and the ellipse stays the unit circle.
  const Case cases[] = {
      {"a negative ratio turns the normal round",
       {marker, center, axis, DxfItem::ofDouble(40, -0.5)}, QVDB::eOk, 0.5, QVGeVector3d(0, 0, -1),
       QVGeVector3d(2, 0, 0)},
      {"a ratio above 1 exchanges the axes",
       {marker, center, axis, DxfItem::ofDouble(40, 2.0)}, QVDB::eOk, 0.5, QVGeVector3d(0, 0, 1),
       QVGeVector3d(0, 4, 0)},
      {"no major axis", {marker, center, DxfItem::ofDouble(40, 0.5)}, QVDB::eInvalidInput, 1.0,
       QVGeVector3d(0, 0, 1), QVGeVector3d(1, 0, 0)},
      {"no ratio", {marker, center, axis}, QVDB::eInvalidInput, 1.0, QVGeVector3d(0, 0, 1), QVGeVector3d(1, 0, 0)},
      {"nothing after the marker", {marker}, QVDB::eInvalidInput, 1.0, QVGeVector3d(0, 0, 1),
       QVGeVector3d(1, 0, 0)},
      {"no marker", {DxfItem::ofText(100, QVDB::String(L"AcDbCircle")), axis}, QVDB::eOk, 1.0,
       QVGeVector3d(0, 0, 1), QVGeVector3d(1, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbEllipse ellipse;
    RecordingDxfFiler filer(c.groups);
    // The reader is given the version through the controller, as the writer is above.
    filer.setController(&drawing.controller(33));
    EXPECT_EQ(implOf(&ellipse)->dxfInFields(&filer), c.status);
    EXPECT_NEAR(ellipse.radiusRatio(), c.ratio, 1e-15);
    EXPECT_EQ(ellipse.normal(), c.normal);
    expectNear(ellipse.majorAxis(), c.majorAxis);
  }
}

// --- XML

TEST_F(EllipseTest, XmlDumpCallsTheParametersAngles) {
  QVDbEllipse* ellipse = add();
  // At a quarter turn the angle and the parameter agree, so the angle pi/2 given here is also the
  // value expected in the dump.
  ASSERT_EQ(ellipse->set(QVGePoint3d(1, 2, 3), QVGeVector3d(0, 0, 1), QVGeVector3d(2, 0, 0), 0.5, 0.0, kPi / 2),
            QVDB::eOk);
  qvtest::RecordingXmlFiler filer;
  ellipse->WriteXmlDump(filer);
  EXPECT_EQ(linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbEllipse code=100"),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDbEllipse code=100", "WritePoint3d Center=1,2,3 code=10",
                   "WriteVector3d MajorAxisInt=2,0,0 code=11", "WriteVector3d Normal=0,0,1 code=210",
                   "WriteDouble Ratio=0.5 code=40", "WriteDouble StartAngle=0 code=41",
                   "WriteDouble EndAngle=1.5707963267948966 code=42"}));
}

// --- geometry

TEST_F(EllipseTest, TheDrawnPolylineLiesOnTheEllipseFromEndToEnd) {
  // The angles are the geometric ones that set takes; the ends of the drawn curve are checked
  // against the parameters made from them.
  struct Case {
    const char* what;
    double startAngle;
    double endAngle;
  };
  const Case cases[] = {{"full", 0.0, kTwoPi}, {"arc", kPi / 3, 5 * kPi / 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbEllipse ellipse;
    // The normal (1, 1, 1) and the axis (1, -1, 0) are at right angles, as set demands, and
    // neither follows a coordinate axis, so mixed-up coordinates would show.
    const QVGeVector3d normal = QVGeVector3d(1, 1, 1).normal();
    const QVGeVector3d axis = QVGeVector3d(1, -1, 0) * 3.0;
    ASSERT_EQ(ellipse.set(QVGePoint3d(5, 6, 7), normal, axis, 0.4, c.startAngle, c.endAngle), QVDB::eOk);
    qvtest::ShapeVectorizer vectorizer;
    EXPECT_TRUE(vectorizer.draw(&ellipse));
    ASSERT_EQ(vectorizer.shapes().size(), 1u);
    const qvtest::DrawnShape& shape = vectorizer.shapes()[0];
    EXPECT_EQ(shape.kind, qvtest::DrawnShape::Polyline);
    EXPECT_FALSE(shape.hasNormal);
    // Enough points to rule out a bare chord, whose two ends would pass the checks that follow.
    ASSERT_GT(shape.points.size(), 8u);
    expectNear(shape.points.front(), pointAt(ellipse, startParam(ellipse)), 1e-9);
    expectNear(shape.points.back(), pointAt(ellipse, endParam(ellipse)), 1e-9);
    const QVGeVector3d major = ellipse.majorAxis();
    const QVGeVector3d minor = ellipse.minorAxis();
    for (const QVGePoint3d& point : shape.points) {
      const QVGeVector3d d = point - ellipse.center();
      // Dividing by the squared lengths gives the point's coordinates in units of the two axes.
      // For a point of the ellipse these are cos t and sin t, so their squares add up to 1.
      const double u = d.dotProduct(major) / major.lengthSqrd();
      const double v = d.dotProduct(minor) / minor.lengthSqrd();
      EXPECT_NEAR(u * u + v * v, 1.0, 1e-9);
      // The normal has length 1, so this product is the distance of the point from the plane of
      // the ellipse.
      EXPECT_NEAR(d.dotProduct(normal), 0.0, 1e-9);
    }
  }
  QVDbEllipse full;
  // Set without angles gives the full ellipse. Its first and last points coincide at (3, 0, 0),
  // the centre's x of 1 plus the axis of 2.
  full.set(QVGePoint3d(1, 0, 0), QVGeVector3d(0, 0, 1), QVGeVector3d(2, 0, 0), 0.5);
  qvtest::ShapeVectorizer vectorizer;
  vectorizer.draw(&full);
  ASSERT_FALSE(vectorizer.shapes().empty());
  expectNear(vectorizer.shapes()[0].points.front(), QVGePoint3d(3, 0, 0));
  expectNear(vectorizer.shapes()[0].points.back(), QVGePoint3d(3, 0, 0));
}

TEST_F(EllipseTest, TransformationsKeepThePointsAndMakeTheAxesPrincipal) {
  QVGeMatrix3d shear;
  // Adds 0.75 of y to x, so (0, 2, 0) goes to (1.5, 2, 0). The images of the two axes are then no
  // longer at right angles.
  shear(0, 1) = 0.75;
  struct Case {
    const char* what;
    QVGeMatrix3d transform;
  };
  const Case cases[] = {
      {"non-uniform scale", QVGeMatrix3d::scaling(QVGeScale3d(3, 2, 1))},
      {"shear", shear},
      {"rotation", QVGeMatrix3d::rotation(1.0, QVGeVector3d(1, 2, 3), QVGePoint3d(1, 1, 1))},
      {"mirror", QVGeMatrix3d::scaling(QVGeScale3d(1, -1, 1))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbEllipse ellipse;
    ASSERT_EQ(ellipse.set(QVGePoint3d(1, 2, 0), QVGeVector3d(0, 0, 1), QVGeVector3d(2, 1, 0), 0.5, 0.3, 2.0),
              QVDB::eOk);
    // The parameters move by one amount: each offset from the start names
    // the image of the point it named before.
    const double span = endParam(ellipse) - startParam(ellipse);
    // The inner offset matters as much as the ends: two end points alone would not tell this arc
    // from the rest of the ellipse run through the other way.
    const double offsets[] = {0.0, span / 3, span};
    std::vector<QVGePoint3d> images;
    for (double offset : offsets) {
      QVGePoint3d point = pointAt(ellipse, startParam(ellipse) + offset);
      // The image is taken from the old ellipse, so it has to be computed before the ellipse
      // itself is transformed.
      point.transformBy(c.transform);
      images.push_back(point);
    }
    ASSERT_EQ(ellipse.transformBy(c.transform), QVDB::eOk);
    // The images of the old axes may be skew. The axes must come out at right angles, with the
    // major one not shorter than the minor one.
    EXPECT_NEAR(ellipse.majorAxis().dotProduct(ellipse.minorAxis()), 0.0, 1e-9);
    EXPECT_LE(ellipse.radiusRatio(), 1.0 + 1e-12);
    EXPECT_NEAR(endParam(ellipse) - startParam(ellipse), span, 1e-12);
    for (size_t i = 0; i < images.size(); ++i)
      expectNear(pointAt(ellipse, startParam(ellipse) + offsets[i]), images[i], 1e-9);
  }
}

TEST_F(EllipseTest, ScalingTheUnitCircleMakesAnEllipseAlongX) {
  QVDbEllipse ellipse;
  ASSERT_EQ(ellipse.transformBy(QVGeMatrix3d::scaling(QVGeScale3d(3, 2, 1))), QVDB::eOk);
  expectNear(ellipse.majorAxis(), QVGeVector3d(3, 0, 0));
  // The unit axes become 3 and 2 long, which gives the ratio 2 / 3 with the major axis still along
  // x.
  EXPECT_NEAR(ellipse.radiusRatio(), 2.0 / 3.0, 1e-15);
  EXPECT_TRUE(ellipse.isClosed());
  // A matrix that leaves nothing of either axis is refused.
  EXPECT_EQ(ellipse.transformBy(QVGeMatrix3d::scaling(QVGeScale3d(0, 0, 1))), QVDB::eInvalidInput);
  // The refused matrix must not leave a half-changed ellipse behind.
  expectNear(ellipse.majorAxis(), QVGeVector3d(3, 0, 0));
  QVDbEntity* copy = nullptr;
  ASSERT_EQ(ellipse.getTransformedCopy(QVGeMatrix3d::translation(QVGeVector3d(1, 1, 1)), copy), QVDB::eOk);
  // The copy is a new object that belongs to no database, so it is put in a unique_ptr that
  // deletes it even if a check below ends the test.
  std::unique_ptr<QVDbEntity> owned(copy);
  auto* moved = dynamic_cast<QVDbEllipse*>(copy);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->center(), QVGePoint3d(1, 1, 1));
  EXPECT_NEAR(moved->radiusRatio(), 2.0 / 3.0, 1e-15);
}

// --- audit

TEST_F(EllipseTest, AuditFixesAnArcOfNoLengthOnlyWhenAskedTo) {
  // Without an audit object there is nowhere to report to, and the call answers with a status.
  EXPECT_EQ(QVDbEllipse().audit(nullptr), QVDB::eNullPtr);
  struct Case {
    const char* what;
    double start;
    double end;
    bool fix;
    int errors;
    int fixes;
    bool full;
  };
  // An arc of 5e-7 still counts as having no length, one of 2e-6 does not. When only reporting,
  // the error is counted but no fix is, and the parameters stay.
  const Case cases[] = {
      {"no length, fixing", 1.0, 1.0, true, 1, 1, true},
      {"no length, reporting only", 1.0, 1.0, false, 1, 0, false},
      {"almost no length", 1.0, 1.0 + 5e-7, true, 1, 1, true},
      {"an arc", 1.0, 1.0 + 2e-6, true, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbEllipse ellipse;
    // The public setters refuse an end that falls on the start, so the faulty arc has to be set
    // through the implementation.
    implOf(&ellipse)->setAngles(c.start, c.end);
    QVDbAuditInfo info;
    info.fixErrors(c.fix);
    EXPECT_EQ(ellipse.audit(&info), QVDB::eOk);
    EXPECT_EQ(info.numErrors(), c.errors);
    EXPECT_EQ(info.numFixes(), c.fixes);
    // The entity is counted together with its error; a sound arc adds nothing to either number.
    EXPECT_EQ(info.numEntities(), c.errors);
    // The fix turns the arc into the full ellipse from 0 to 2 pi and does not keep the old start
    // of 1.
    if (c.full) {
      EXPECT_EQ(startParam(ellipse), 0.0);
      EXPECT_EQ(endParam(ellipse), kTwoPi);
    } else {
      EXPECT_EQ(startParam(ellipse), c.start);
      EXPECT_EQ(endParam(ellipse), c.end);
    }
  }
}

}  // namespace
