// Splines: the defaults and the edits of fit and control data, the
// closedness and planarity rules, the drawing, and the three file forms with
// the choice between fit and control data, the group 70 composition and the
// checks a damaged record meets.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbSpline.h>

#include "Curves/DbSplineImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::EntityDrawing;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Points = std::vector<QVGePoint3d>;

// Gives the tests the implementation object behind a public spline, where the field filers, the
// flags and the curve evaluation are reached.
QVDbSplineImpl* implOf(QVDbSpline* spline) { return QVDbSplineImpl::getImpl(spline); }

// Goes point by point because the test tables hold std::vector, which compares and prints readily,
// while the setters take the library's own array type. pointsOf makes the way back.
QVGePoint3dArray arrayOf(const Points& points) {
  QVGePoint3dArray result;
  for (const QVGePoint3d& p : points)
    result.push_back(p);
  return result;
}

QVGeDoubleArray doublesOf(const std::vector<double>& values) {
  QVGeDoubleArray result;
  for (double v : values)
    result.push_back(v);
  return result;
}

// The control data as the public object reports it.
struct Nurbs {
  int degree = 0;
  bool rational = false;
  bool closed = false;
  bool periodic = false;
  QVGePoint3dArray points;
  QVGeDoubleArray knots;
  QVGeDoubleArray weights;
  double pointTolerance = 0.0;
  double knotTolerance = 0.0;
};

// Uses EXPECT rather than ASSERT because a gtest ASSERT can only stand in a function returning
// void. After a failed call the test goes on with whatever the members then hold.
Nurbs nurbsOf(const QVDbSpline& spline) {
  Nurbs n;
  EXPECT_EQ(spline.getNurbsData(n.degree, n.rational, n.closed, n.periodic, n.points, n.knots, n.weights,
                                n.pointTolerance, n.knotTolerance),
            QVDB::eOk);
  return n;
}

Points pointsOf(const QVGePoint3dArray& array) { return Points(array.begin(), array.end()); }

std::vector<double> valuesOf(const QVGeDoubleArray& array) { return std::vector<double>(array.begin(), array.end()); }

// The fit data as the public object reports them: no points, tangents or
// tolerance without fit data.
struct Fit {
  Points points;
  QVGeVector3d start;
  QVGeVector3d end;
  // The starting value is custom so that a spline whose fit data cannot be read never passes for a
  // chord or uniform one.
  QVGe::GeKnotParameterization param = QVGe::kCustomParam;
  double tolerance = 0.0;
};

Fit fitOf(const QVDbSpline& spline) {
  Fit fit;
  QVGePoint3dArray points;
  bool tangents = false;
  int degree = 0;
  QVGeTol tol;
  // On an error a fresh Fit is returned, not the one partly passed to the call, so callers can
  // compare with an empty point list and need no status. The degree and the tangent switch are
  // asked for only because the signature demands them.
  if (spline.getFitData(points, tangents, fit.start, fit.end, fit.param, degree, tol) != QVDB::eOk)
    return Fit();
  fit.points = pointsOf(points);
  fit.tolerance = tol.equalPoint();
  return fit;
}

Points fitPointsOf(const QVDbSpline& spline) { return fitOf(spline).points; }

// Four points in the plane z = 0 that are not on one line and whose ends differ. Tests rely on all
// three: the flags expect planar but not linear, and closing the loop needs an extra step back to
// the first point.
const Points kFour = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 2, 0), QVGePoint3d(3, 1, 0), QVGePoint3d(5, 3, 0)};
// Fits exactly four control points of degree 3, since 4 + 3 + 1 = 8 knots. Each end value stands
// degree + 1 = 4 times, which makes the curve begin at the first control point and end at the
// last.
const std::vector<double> kClampedKnots = {0, 0, 0, 0, 1, 1, 1, 1};

// A cubic Bezier arc as control data.
void setControl(QVDbSpline& spline, const Points& points, const std::vector<double>& weights = {}) {
  ASSERT_EQ(spline.setNurbsData(3, !weights.empty(), false, false, arrayOf(points), doublesOf(kClampedKnots),
                                doublesOf(weights), 1e-10, 1e-9),
            QVDB::eOk);
}

// Holds one drawing for the splines of a test and the round trip helpers for DWG and DXF. Gtest
// builds a new fixture for each test, so splines added in one are not there in the next, though
// cases looped over inside one test share the drawing.
class SplineTest : public ::testing::Test {
 protected:
  // Puts a default spline, which already has two fit points, into model space. Tests keep the raw
  // pointer and do not delete it, so it is for use only while the fixture's drawing exists.
  QVDbSpline* add() {
    auto* spline = new QVDbSpline;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, spline, drawing.modelSpace), QVDB::eOk);
    return spline;
  }
  // Records the spline's fields as typed items, not bytes. The layout depends on the version set
  // through the controller, so a body must be read back with the version it was written for.
  std::vector<DwgItem> dwgBody(QVDbSpline* spline, int version) {
    RecordingDwgFiler writer;
    writer.setController(&drawing.controller(version));
    EXPECT_EQ(implOf(spline)->dwgOutFieldsImpl(&writer), QVDB::eOk);
    return writer.items();
  }
  // Returns the status instead of checking it, because damaged records are read through here too
  // and are expected to fail.
  QVDB::ErrorStatus readDwgBody(QVDbSpline* spline, std::vector<DwgItem> items, int version) {
    RecordingDwgFiler reader(std::move(items));
    reader.setController(&drawing.controller(version));
    return implOf(spline)->dwgInFieldsImpl(&reader);
  }
  // The groups written from the spline's subclass marker on.
  std::vector<DxfItem> dxfGroups(QVDbSpline* spline, int version) {
    RecordingDxfFiler filer;
    filer.setController(&drawing.controller(version));
    EXPECT_EQ(implOf(spline)->dxfOutFields(&filer), QVDB::eOk);
    const std::vector<DxfItem>& items = filer.items();
    // Whatever the base classes write comes before this marker and is cut off. Without the marker
    // the search gives the end and the result is empty, which is why callers that touch the first
    // element check for that.
    const auto marker = std::find_if(items.begin(), items.end(), [](const DxfItem& item) {
      return item.code == 100 && item.text == QVDB::String(L"AcDbSpline");
    });
    return std::vector<DxfItem>(marker, items.end());
  }
  std::vector<std::string> dxfLines(QVDbSpline* spline, int version) {
    std::vector<std::string> lines;
    for (const DxfItem& item : dxfGroups(spline, version))
      lines.push_back(qvtest::describe(item));
    return lines;
  }
  // Adds the subclass marker itself, so the groups passed in must not begin with one. Output of
  // dxfGroups does, and has to lose its first item before it is read here.
  QVDB::ErrorStatus readDxf(QVDbSpline* spline, std::vector<DxfItem> groups) {
    groups.insert(groups.begin(), DxfItem::ofText(100, L"AcDbSpline"));
    RecordingDxfFiler filer(groups);
    filer.setController(&drawing.controller(33));
    return implOf(spline)->dxfInFields(&filer);
  }
  EntityDrawing drawing;
};

TEST_F(SplineTest, ANewSplineIsTheUnitSegmentByFitPoints) {
  QVDbSpline spline;
  QVRxClass* cls = QVDbSpline::desc();
  ASSERT_NE(cls, nullptr);
  // The descriptor must be the very same object that the DWG class map gives for 36, not just one
  // with an equal name.
  EXPECT_EQ(cls, dwgClassMapDesc(36));
  EXPECT_EQ(cls->name(), QVDB::String(L"AcDbSpline"));
  EXPECT_EQ(cls->dxfName(), QVDB::String(L"SPLINE"));
  EXPECT_TRUE(cls->isDerivedFrom(QVDbCurve::desc()));
  EXPECT_EQ(spline.type(), QVDbSpline::kFitPoints);
  EXPECT_TRUE(spline.hasFitData());
  EXPECT_EQ(fitPointsOf(spline), (Points{QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0)}));
  QVDbSplineImpl* impl = implOf(&spline);
  EXPECT_TRUE(impl->isPlanar());
  // Two points are on a line in any case, yet the untouched default does not say so. The answer
  // changes only after the edit below.
  EXPECT_FALSE(impl->isLinear());
  EXPECT_EQ(impl->getNormal(), QVGeVector3d(0, 0, 1));
  // Moving a fit point makes the cache look again: the points are on a line.
  EXPECT_EQ(spline.setFitPointAt(1, QVGePoint3d(2, 0, 0)), QVDB::eOk);
  EXPECT_TRUE(impl->isLinear());
  EXPECT_TRUE(impl->isPlanar());
  QVGePoint3d start;
  QVGePoint3d end;
  EXPECT_EQ(spline.getStartPoint(start), QVDB::eOk);
  EXPECT_EQ(spline.getEndPoint(end), QVDB::eOk);
  EXPECT_TRUE(start.isEqualTo(QVGePoint3d(0, 0, 0)));
  EXPECT_TRUE(end.isEqualTo(QVGePoint3d(2, 0, 0)));
}

// Each case edits a new default spline, so a refused edit must leave the two points of the unit
// segment, and an accepted one must replace them.
TEST_F(SplineTest, FitDataEditsCheckTheirPoints) {
  struct Case {
    const char* what;
    Points points;
    QVDB::ErrorStatus status;
    bool hasFitData;
  };
  // A single point is accepted and can be read back, but does not count as fit data: hasFitData is
  // false while numFitPoints gives 1. The two refused cases lie past a limit by a factor of two,
  // 2e16 against 1e16 and 2e31 against 1e31.
  const Case cases[] = {
      {"four points", kFour, QVDB::eOk, true},
      {"one point", {QVGePoint3d(1, 1, 1)}, QVDB::eOk, false},
      {"a step beyond 1e16", {QVGePoint3d(0, 0, 0), QVGePoint3d(2e16, 0, 0)}, QVDB::eGeneralModelingFailure, true},
      {"a point beyond 1e31", {QVGePoint3d(0, 0, 0), QVGePoint3d(0, 0, 2e31)}, QVDB::eGeneralModelingFailure, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbSpline spline;
    const Points before = fitPointsOf(spline);
    EXPECT_EQ(spline.setFitData(arrayOf(c.points), 3, 1e-6, QVGeVector3d(), QVGeVector3d()), c.status);
    EXPECT_EQ(spline.hasFitData(), c.hasFitData);
    EXPECT_EQ(fitPointsOf(spline), c.status == QVDB::eOk ? c.points : before);
    if (c.status != QVDB::eOk)
      continue;
    EXPECT_EQ(spline.numFitPoints(), static_cast<int>(c.points.size()));
    QVGePoint3dArray points;
    int degree = 0;
    double tolerance = 0.0;
    // Starts as true, so the check for false below shows that the call wrote it. The tangents
    // passed in were zero vectors, which count as none.
    bool tangents = true;
    QVGeVector3d start;
    QVGeVector3d end;
    ASSERT_EQ(spline.getFitData(points, degree, tolerance, tangents, start, end), QVDB::eOk);
    EXPECT_EQ(degree, 3);
    EXPECT_EQ(tolerance, 1e-6);
    EXPECT_FALSE(tangents);
  }
}

TEST_F(SplineTest, ControlDataReplaceTheFitDataUnlessTheCurveRefusesThem) {
  QVDbSpline spline;
  // Four weights for four points make the curve rational. The spline had default fit data before,
  // which this edit has to remove.
  setControl(spline, kFour, {1, 2, 2, 1});
  EXPECT_EQ(spline.type(), QVDbSpline::kControlPoints);
  EXPECT_FALSE(spline.hasFitData());
  EXPECT_TRUE(spline.isRational());
  Nurbs n = nurbsOf(spline);
  EXPECT_EQ(n.degree, 3);
  EXPECT_EQ(pointsOf(n.points), kFour);
  EXPECT_EQ(valuesOf(n.knots), kClampedKnots);
  EXPECT_EQ(valuesOf(n.weights), (std::vector<double>{1, 2, 2, 1}));
  // The knot tolerance is the last argument of setNurbsData and the point tolerance the one
  // before. As 1e-9 and 1e-10 differ, swapping them would show here.
  EXPECT_EQ(n.knotTolerance, 1e-9);
  EXPECT_FALSE(n.closed);

  // Five knots cannot carry four points of degree 3: nothing changes.
  EXPECT_EQ(spline.setNurbsData(3, false, false, false, arrayOf(kFour), doublesOf({0, 0, 1, 1, 1}),
                                QVGeDoubleArray(), 1e-10, 1e-9),
            QVDB::eInvalidInput);
  // The refused call asked for a non-rational curve, so a rational one with the eight old knots
  // shows that the input was checked before anything was stored.
  EXPECT_TRUE(spline.isRational());
  EXPECT_EQ(valuesOf(nurbsOf(spline).knots), kClampedKnots);
}

// A clamped curve whose ends meet is closed but not periodic, in the
// queries and in every file form.
TEST_F(SplineTest, AClosedClampedSplineIsNotPeriodic) {
  // The first and last control points are equal, and with clamped knots the curve passes through
  // both, so it closes without being periodic.
  const Points loop = {QVGePoint3d(0, 0, 0), QVGePoint3d(4, 0, 0), QVGePoint3d(4, 4, 0), QVGePoint3d(0, 0, 0)};
  QVDbSpline* spline = add();
  setControl(*spline, loop);
  const Nurbs n = nurbsOf(*spline);
  EXPECT_TRUE(n.closed);
  EXPECT_FALSE(n.periodic);
  EXPECT_TRUE(implOf(spline)->isClosedSpline());
  EXPECT_FALSE(implOf(spline)->isPeriodic());
  EXPECT_FALSE(spline->isPeriodic());
  const std::vector<std::string> dxf = dxfLines(spline, 33);
  // 9 is 8 for planar plus 1 for closed. The 2 for periodic must be missing, or a reader would
  // take the curve for a periodic one.
  EXPECT_NE(std::find(dxf.begin(), dxf.end(), "70 Int16 9"), dxf.end());

  const std::vector<DwgItem> body = dwgBody(spline, 33);
  QVDbSpline* back = add();
  ASSERT_EQ(readDwgBody(back, body, 33), QVDB::eOk);
  const Nurbs read = nurbsOf(*back);
  // The ends still meet after the read, so meeting ends alone must not turn the curve periodic.
  // Points and knots are compared exactly because the recorded doubles pass through no rounding.
  EXPECT_FALSE(read.periodic);
  EXPECT_EQ(pointsOf(read.points), loop);
  EXPECT_EQ(valuesOf(read.knots), kClampedKnots);
}

TEST_F(SplineTest, ASplineWithoutPointsIsOpenAndStillWrites) {
  QVDbSpline* spline = add();
  // Empty points, knots and weights are accepted together, although five knots for four points are
  // not. This is the one way here to a spline with no curve to evaluate.
  ASSERT_EQ(spline->setNurbsData(3, false, false, false, QVGePoint3dArray(), QVGeDoubleArray(), QVGeDoubleArray(),
                                 1e-10, 1e-9),
            QVDB::eOk);
  EXPECT_FALSE(implOf(spline)->isClosedSpline());
  // An arbitrary value that the failing call must leave alone; a start point of zeros could not
  // tell an untouched argument from a cleared one.
  QVGePoint3d point(7, 7, 7);
  EXPECT_EQ(spline->getStartPoint(point), QVDB::eDegenerateGeometry);
  EXPECT_EQ(point, QVGePoint3d(7, 7, 7));
  for (int version : {27, 33}) {
    SCOPED_TRACE(version);
    const std::vector<DwgItem> body = dwgBody(spline, version);
    QVDbSpline* back = add();
    EXPECT_EQ(readDwgBody(back, body, version), QVDB::eOk);
    // The spline read into began with its two default fit points, so an empty list shows that the
    // read replaced them and did not just skip an empty record.
    EXPECT_TRUE(nurbsOf(*back).points.empty());
    EXPECT_FALSE(dxfLines(spline, version).empty());
  }
  qvtest::RecordingXmlFiler xml;
  spline->WriteXmlDump(xml);
  EXPECT_FALSE(xml.lines().empty());
}

TEST_F(SplineTest, SetTypeKeepsTheCurveAndRefusesOtherTypes) {
  QVDbSpline spline;
  ASSERT_EQ(spline.setFitData(arrayOf(kFour), 3, 1e-10, QVGeVector3d(), QVGeVector3d()), QVDB::eOk);
  EXPECT_EQ(spline.setType(QVDbSpline::kControlPoints), QVDB::eOk);
  EXPECT_EQ(spline.type(), QVDbSpline::kControlPoints);
  // The type is only a choice of how the spline presents itself: the fit points survive a change
  // to control points, unlike with setNurbsData, which drops them.
  EXPECT_EQ(fitPointsOf(spline), kFour);
  // An unknown value is reported by an exception and not by a status. The cast is needed to get a
  // value outside the enumeration.
  EXPECT_EQ(qvtest::thrownText([&] { spline.setType(static_cast<QVDbSpline::SplineType>(5)); }),
            "Unknown Spline Type");
}

// Which data each version carries, and that they come back whole.
TEST_F(SplineTest, TheDwgBodyCarriesFitOrControlDataByVersion) {
  struct Case {
    const char* what;
    int version;
    QVGe::GeKnotParameterization param;
    std::vector<std::string> head;
    bool fitBack;
  };
  // Below AC1027 the fit head goes from the form, 2, straight to degree 3 and tolerance 0.5, with
  // no place for the parameterization. A chord fit can be stored there, but a uniform one must go
  // out as control data, whose head is 1, degree and the rational switch. From AC1027 on the form
  // is 1 for both kinds, followed by the flags 9 and the parameterization, 0 for chord and 2 for
  // uniform.
  const Case cases[] = {
      {"chord fit below AC1027", 29, QVGe::kChordParam, {"Int32 2", "Int32 3", "Double 0.5"}, true},
      {"chord fit from AC1027", 31, QVGe::kChordParam, {"Int32 1", "Int32 9", "Int32 0", "Int32 3", "Double 0.5"},
       true},
      {"uniform fit below AC1027", 29, QVGe::kUniformParam, {"Int32 1", "Int32 3", "Bool 0"}, false},
      {"uniform fit in AC1032", 33, QVGe::kUniformParam, {"Int32 1", "Int32 9", "Int32 2", "Int32 3", "Double 0.5"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbSpline* spline = add();
    ASSERT_EQ(spline->setFitData(arrayOf(kFour), QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0), c.param, 3, 0.5),
              QVDB::eOk);
    const std::vector<DwgItem> body = dwgBody(spline, c.version);
    RecordingDwgFiler shown(body);
    std::vector<std::string> lines = shown.lines();
    // Only the head is compared. Taking the smaller size keeps a short body short, so that it
    // fails with its real lines and is not filled up with empty strings.
    lines.resize(std::min(lines.size(), c.head.size()));
    EXPECT_EQ(lines, c.head);
    QVDbSpline* back = add();
    ASSERT_EQ(readDwgBody(back, body, c.version), QVDB::eOk);
    EXPECT_EQ(back->hasFitData(), c.fitBack);
    if (c.fitBack) {
      const Fit fit = fitOf(*back);
      EXPECT_EQ(fit.points, kFour);
      EXPECT_EQ(fit.start, QVGeVector3d(1, 0, 0));
      EXPECT_EQ(fit.end, QVGeVector3d(0, 1, 0));
      EXPECT_EQ(fit.tolerance, 0.5);
      EXPECT_EQ(fit.param, c.param);
    } else {
      // The fit data are gone after this trip, so the curve itself is compared: the control points
      // and knots computed from the fit must return unchanged.
      const Nurbs before = nurbsOf(*spline);
      const Nurbs after = nurbsOf(*back);
      EXPECT_EQ(pointsOf(after.points), pointsOf(before.points));
      EXPECT_EQ(valuesOf(after.knots), valuesOf(before.knots));
    }
  }
}

// A control record as a file gives it.
std::vector<DwgItem> controlRecord(const Points& points, bool closed, bool periodic, bool rational, bool weighted,
                                   int knotCount, int pointCount) {
  std::vector<DwgItem> items = {
      DwgItem::ofInt(DwgItem::Int32, 1),          DwgItem::ofInt(DwgItem::Int32, 0),
      DwgItem::ofInt(DwgItem::Int32, 15),         DwgItem::ofInt(DwgItem::Int32, 3),
      DwgItem::ofInt(DwgItem::Bool, rational),    DwgItem::ofInt(DwgItem::Bool, closed),
      DwgItem::ofInt(DwgItem::Bool, periodic),    DwgItem::ofDoubles(DwgItem::Double, 1e-9),
      DwgItem::ofDoubles(DwgItem::Double, 1e-10), DwgItem::ofInt(DwgItem::Int32, knotCount),
      DwgItem::ofInt(DwgItem::Int32, pointCount), DwgItem::ofInt(DwgItem::Bool, weighted),
  };
  for (double k : kClampedKnots)
    items.push_back(DwgItem::ofDoubles(DwgItem::Double, k));
  for (const QVGePoint3d& p : points) {
    items.push_back(DwgItem::ofDoubles(DwgItem::Point3d, p.x, p.y, p.z));
    // Weights are interleaved with the points, one after each. A reader that ignored the weighted
    // switch would take a weight for part of the next point.
    if (weighted)
      items.push_back(DwgItem::ofDoubles(DwgItem::Double, 2.0));
  }
  return items;
}

TEST_F(SplineTest, AControlRecordIsReadOpenOrPeriodicByItsEnds) {
  const Points loop = {QVGePoint3d(0, 0, 0), QVGePoint3d(4, 0, 0), QVGePoint3d(4, 4, 0), QVGePoint3d(0, 0, 0)};
  struct Case {
    const char* what;
    Points points;
    bool rational;
    bool weighted;
    bool periodic;
    std::vector<double> weights;
  };
  // Every record claims to be closed and periodic, and the ends decide: the claim holds for the
  // loop and is dropped for kFour. For weights the rational switch decides. Without it the stored
  // weights of 2 must still be read past, as the points check shows, and then forgotten.
  const Case cases[] = {
      {"distinct ends", kFour, false, false, false, {}},
      {"meeting ends", loop, false, false, true, {}},
      {"rational with weights", kFour, true, true, false, {2, 2, 2, 2}},
      // Weights of 0 would make the curve meaningless.
      {"rational without weights", kFour, true, false, false, {1, 1, 1, 1}},
      {"weights but not rational", kFour, false, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbSpline* spline = add();
    ASSERT_EQ(readDwgBody(spline, controlRecord(c.points, true, true, c.rational, c.weighted, 8, 4), 33),
              QVDB::eOk);
    const Nurbs n = nurbsOf(*spline);
    EXPECT_EQ(pointsOf(n.points), c.points);
    EXPECT_EQ(valuesOf(n.weights), c.weights);
    EXPECT_EQ(n.periodic, c.periodic);
    // The closed flag has to follow the periodic result, so a claim dropped for open ends leaves
    // no trace in the flags either.
    EXPECT_EQ((implOf(spline)->splineFlags() & QVDbSplineImpl::kClosedFlag) != 0, c.periodic);
  }
}

// A fit record of closed, periodic fit data, as a file of AC1027 or later
// gives it: flags closed, fit method and fit data stored, chord.
std::vector<DwgItem> closedFitRecord(const Points& points, double tolerance, const QVGeVector3d& tangent) {
  std::vector<DwgItem> items = {
      DwgItem::ofInt(DwgItem::Int32, 1),
      DwgItem::ofInt(DwgItem::Int32, QVDbSplineImpl::kFitMethod | QVDbSplineImpl::kClosedFlag |
                                         QVDbSplineImpl::kFitDataStored),
      DwgItem::ofInt(DwgItem::Int32, QVGe::kChordParam),
      DwgItem::ofInt(DwgItem::Int32, 3),
      DwgItem::ofDoubles(DwgItem::Double, tolerance),
      DwgItem::ofDoubles(DwgItem::Vector3d, tangent.x, tangent.y, tangent.z),
      DwgItem::ofDoubles(DwgItem::Vector3d, tangent.x, tangent.y, tangent.z),
      DwgItem::ofInt(DwgItem::Int32, static_cast<std::int64_t>(points.size())),
  };
  for (const QVGePoint3d& p : points)
    items.push_back(DwgItem::ofDoubles(DwgItem::Point3d, p.x, p.y, p.z));
  return items;
}

// The same as DXF groups: 70 closed and periodic (with the fit method and
// chord from R2013 on), the fit tolerance, the fit points.
std::vector<DxfItem> closedFitGroups(const Points& points, double tolerance, const QVGeVector3d& tangent,
                                     short flags) {
  std::vector<DxfItem> groups = {DxfItem::ofInt(70, flags, "Int16"), DxfItem::ofInt(71, 3, "Int16"),
                                 DxfItem::ofInt(74, static_cast<int>(points.size()), "Int16"),
                                 DxfItem::ofDouble(44, tolerance)};
  // Groups 12 and 13 are optional in DXF, so a zero tangent is expressed by their absence.
  if (!tangent.isZeroLength()) {
    groups.push_back(dxfTriple(12, "Vector3d", tangent.x, tangent.y, tangent.z));
    groups.push_back(dxfTriple(13, "Vector3d", tangent.x, tangent.y, tangent.z));
  }
  for (const QVGePoint3d& p : points)
    groups.push_back(dxfTriple(11, "Point3d", p.x, p.y, p.z));
  return groups;
}

// The closing point of closed fit data is the curve's: a read keeps the fit
// points, tangents and tolerance the record holds, its curve runs through
// them by their chord lengths and back to the first point with the slope it
// left with, and what it writes holds the same fit data again.
TEST_F(SplineTest, ClosedFitDataKeepTheirPointsAndGiveAPeriodicCurve) {
  const QVGeVector3d none;
  const QVGeVector3d slope(0.6, -0.8, 0);
  // Five points, the last equal to the first. It describes the same loop as kFour closed, but the
  // record's own count of five must survive.
  const Points repeated = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 2, 0), QVGePoint3d(3, 1, 0), QVGePoint3d(5, 3, 0),
                           QVGePoint3d(0, 0, 0)};
  struct Case {
    const char* what;
    std::vector<DxfItem> dxf;
    std::vector<DwgItem> dwg;
    int version;
    Points points;
    double tolerance;
    QVGeVector3d tangent;
  };
  // 1067 is the 1064 of an open planar chord fit plus 1 for closed and 2 for periodic. 11 is 8 + 2
  // + 1 and says nothing of the parameterization, yet the result must be chord as well. The
  // version counts for the DWG rows only, since readDxf uses its own.
  const Case cases[] = {
      {"DXF from R2013", closedFitGroups(kFour, 1e-6, none, 1067), {}, 33, kFour, 1e-6, none},
      {"DXF before R2013", closedFitGroups(kFour, 1e-6, none, 11), {}, 33, kFour, 1e-6, none},
      {"DXF with tangents", closedFitGroups(kFour, 0.01, slope, 1067), {}, 33, kFour, 0.01, slope},
      {"DXF of the first point repeated", closedFitGroups(repeated, 1e-6, none, 1067), {}, 33, repeated, 1e-6,
       none},
      {"DWG AC1027", {}, closedFitRecord(kFour, 1e-6, none), 31, kFour, 1e-6, none},
      {"DWG AC1032 with tangents", {}, closedFitRecord(kFour, 0.01, slope), 33, kFour, 0.01, slope},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbSpline* spline = add();
    // The empty DWG list marks a DXF case.
    ASSERT_EQ(c.dwg.empty() ? readDxf(spline, c.dxf) : readDwgBody(spline, c.dwg, c.version), QVDB::eOk);
    QVDbSplineImpl* impl = implOf(spline);
    // Used on the spline first read and again on each copy read back, so the same fit data and
    // flags are required after every trip. Only the two flags named are compared; others may be
    // set besides.
    const auto expectHeld = [&](QVDbSpline* read) {
      const Fit fit = fitOf(*read);
      EXPECT_EQ(fit.points, c.points);
      EXPECT_EQ(fit.tolerance, c.tolerance);
      EXPECT_EQ(fit.start, c.tangent);
      EXPECT_EQ(fit.end, c.tangent);
      EXPECT_EQ(fit.param, QVGe::kChordParam);
      const std::uint32_t flags = implOf(read)->splineFlags();
      EXPECT_EQ(flags & (QVDbSplineImpl::kFitMethod | QVDbSplineImpl::kClosedFlag),
                QVDbSplineImpl::kFitMethod | QVDbSplineImpl::kClosedFlag);
      EXPECT_TRUE(implOf(read)->isPeriodic());
      EXPECT_TRUE(implOf(read)->isClosedSpline());
    };
    expectHeld(spline);

    // Fit point k at the chord length up to it, the first again at the end.
    Points loop = c.points;
    // The repeated case already ends at its first point, and a second copy would add a step of
    // length zero. Both inputs therefore give the same loop of five points.
    if (!loop.back().isEqualTo(loop.front()))
      loop.push_back(loop.front());
    double length = 0.0;
    // The length so far is the parameter, starting at 0. For kFour the steps are √5, √5, √8 and
    // √34 back to the start, so the points are expected near 0, 2.236, 4.472, 7.301 and 13.132.
    for (size_t k = 0; k < loop.size(); ++k) {
      if (k > 0)
        length += loop[k].distanceTo(loop[k - 1]);
      EXPECT_TRUE(impl->evalPoint(length).isEqualTo(loop[k], QVGeTol(1e-9))) << "fit point " << k;
    }
    QVGeVector3d atStart[2];
    QVGeVector3d atEnd[2];
    // The qualified call selects the evaluation of the base curve class. Asking for one derivative
    // fills two vectors, the position at 0 and the slope at 1, so the arrays need two places.
    ASSERT_TRUE(impl->QVGeNurbCurve3d::evaluate(impl->startParam(), 1, atStart));
    ASSERT_TRUE(impl->QVGeNurbCurve3d::evaluate(impl->endParam(), 1, atEnd));
    // Equal slopes at both ends are what separates a smooth periodic curve from one that merely
    // returns to its start with a corner.
    EXPECT_TRUE(atStart[1].isEqualTo(atEnd[1], QVGeTol(1e-9))) << "a seam at the first point";
    EXPECT_NEAR(impl->endParam() - impl->startParam(), length, 1e-9);

    const std::vector<std::string> dxf = dxfLines(spline, 33);
    // The output is 1067 whatever was read, so the record that came in with 11 leaves in the
    // fuller form.
    EXPECT_NE(std::find(dxf.begin(), dxf.end(), "70 Int16 1067"), dxf.end());
    // The closing point belongs to the curve and must not be counted or written as a fit point: 4
    // for kFour, and 5 only where the record itself repeated the first point.
    EXPECT_NE(std::find(dxf.begin(), dxf.end(), "74 Int16 " + std::to_string(c.points.size())), dxf.end());
    EXPECT_EQ(std::count_if(dxf.begin(), dxf.end(), [](const std::string& l) { return l.rfind("11 ", 0) == 0; }),
              static_cast<long>(c.points.size()));
    QVDbSpline* fromDxf = add();
    std::vector<DxfItem> written = dxfGroups(spline, 33);
    ASSERT_FALSE(written.empty());
    // Removes the subclass marker, which readDxf puts back. Erasing from an empty vector would be
    // undefined, hence the ASSERT before it.
    written.erase(written.begin());
    ASSERT_EQ(readDxf(fromDxf, written), QVDB::eOk);
    {
      SCOPED_TRACE("read back from DXF");
      expectHeld(fromDxf);
    }
    for (int version : {31, 33}) {
      SCOPED_TRACE("read back from DWG " + std::to_string(version));
      QVDbSpline* fromDwg = add();
      ASSERT_EQ(readDwgBody(fromDwg, dwgBody(spline, version), version), QVDB::eOk);
      expectHeld(fromDwg);
    }
  }
}

TEST_F(SplineTest, DamagedDwgRecordsEndInAnErrorWithoutThrowing) {
  // A fit record in the layout below AC1027: form 2, degree 3, tolerance 1e-10, two zero tangents,
  // the count and two points. The step of 3e16 is beyond the 1e16 that setFitData refuses as well.
  std::vector<DwgItem> tooFar = {DwgItem::ofInt(DwgItem::Int32, 2),         DwgItem::ofInt(DwgItem::Int32, 3),
                                 DwgItem::ofDoubles(DwgItem::Double, 1e-10), DwgItem::ofDoubles(DwgItem::Vector3d, 0),
                                 DwgItem::ofDoubles(DwgItem::Vector3d, 0),   DwgItem::ofInt(DwgItem::Int32, 2),
                                 DwgItem::ofDoubles(DwgItem::Point3d, 0),    DwgItem::ofDoubles(DwgItem::Point3d, 3e16)};
  std::vector<DwgItem> twice = tooFar;
  // Moves the second point to 5e-11 from the first, within the record's tolerance of 1e-10, so the
  // two count as one point.
  twice.back() = DwgItem::ofDoubles(DwgItem::Point3d, 5e-11);
  std::vector<DwgItem> negative = tooFar;
  // Index 5 is the fit point count, after form, degree, tolerance and two tangents. Adding a field
  // to the record above would shift it.
  negative[5] = DwgItem::ofInt(DwgItem::Int32, -4);
  struct Case {
    const char* what;
    std::vector<DwgItem> items;
    int version;
    QVDB::ErrorStatus status;
  };
  const Case cases[] = {
      {"fit points too far apart", tooFar, 29, QVDB::eGeneralModelingFailure},
      {"a negative fit point count", negative, 29, QVDB::eInvalidInput},
      {"a negative knot count", controlRecord(kFour, false, false, false, false, -8, 4), 33, QVDB::eInvalidInput},
      {"a point count beyond the record", controlRecord(kFour, false, false, false, false, 8, 1 << 30), 33,
       QVDB::eInvalidInput},
      {"a repeated fit point counts once", twice, 29, QVDB::eOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbSpline* spline = add();
    QVDB::ErrorStatus status = QVDB::eOk;
    // The status is set inside the callback because thrownText returns only the text. Both are
    // checked, since an exception would leave the status at its initial eOk.
    EXPECT_EQ(qvtest::thrownText([&] { status = readDwgBody(spline, c.items, c.version); }), "(nothing thrown)");
    EXPECT_EQ(status, c.status);
    if (c.status == QVDB::eOk) {
      EXPECT_EQ(spline->numFitPoints(), 1);
    }
  }
}

TEST_F(SplineTest, DxfGroup70ComposesTheFlags) {
  struct Case {
    const char* what;
    std::function<void(QVDbSpline&)> make;
    std::string flags;
    bool fitGroups;
  };
  // The values are sums: 8 planar, 16 linear, 4 rational. 1064 is 1024 + 32 + 8 and 1160 is 1024 +
  // 128 + 8, so the two fits share 1024 and differ in the part for chord or uniform. A line gives
  // 24 because it is planar too, and the point at z = 5 takes the 8 away, leaving 4.
  const Case cases[] = {
      {"chord fit, planar",
       [](QVDbSpline& s) { s.setFitData(arrayOf(kFour), 3, 1e-10, QVGeVector3d(), QVGeVector3d()); },
       "70 Int16 1064", true},
      {"uniform fit writes its counts but no fit groups",
       [](QVDbSpline& s) {
         s.setFitData(arrayOf(kFour), QVGeVector3d(), QVGeVector3d(), QVGe::kUniformParam, 3, 1e-10);
       },
       "70 Int16 1160", false},
      {"rational control data off the plane",
       [](QVDbSpline& s) {
         setControl(s, {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(0, 1, 5)},
                    {1, 3, 3, 1});
       },
       "70 Int16 4", false},
      {"control data on a line",
       [](QVDbSpline& s) {
         setControl(s, {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(2, 0, 0), QVGePoint3d(3, 0, 0)});
       },
       "70 Int16 24", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbSpline* spline = add();
    c.make(*spline);
    const std::vector<std::string> lines = dxfLines(spline, 33);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.flags), lines.end());
    // The space after 11 limits the match to that group code, the one for fit points, and keeps
    // out longer codes that begin with the same digits.
    const bool fit = std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("11 ", 0) == 0; });
    EXPECT_EQ(fit, c.fitGroups);
  }
  QVDbSpline* spline = add();
  RecordingDxfFiler r12;
  r12.setController(&drawing.controller(16));
  ASSERT_EQ(implOf(spline)->dxfOutFields(&r12), QVDB::eOk);
  // The whole recording is checked, not the result of dxfGroups, which would be empty just because
  // the marker is missing.
  EXPECT_TRUE(r12.items().empty());
}

TEST_F(SplineTest, WritingDxfMarksStoredFitData) {
  QVDbSpline* spline = add();
  implOf(spline)->setSplineFlags(0);
  // Called for its effect on the spline, not for the lines: writing sets the flags on the object
  // itself, and the zero set before shows that they come from the write.
  dxfLines(spline, 33);
  EXPECT_EQ(implOf(spline)->splineFlags(), QVDbSplineImpl::kFitMethod | QVDbSplineImpl::kFitDataStored);
}

TEST_F(SplineTest, DxfGroupsAreRead) {
  // Neither here nor in the lists built from it are there count groups, so the reader has to go by
  // the groups it meets.
  const std::vector<DxfItem> controls = {
      DxfItem::ofInt(71, 3, "Int16"),
      DxfItem::ofDouble(40, 0), DxfItem::ofDouble(40, 0), DxfItem::ofDouble(40, 0), DxfItem::ofDouble(40, 0),
      DxfItem::ofDouble(40, 1), DxfItem::ofDouble(40, 1), DxfItem::ofDouble(40, 1), DxfItem::ofDouble(40, 1),
      dxfTriple(10, "Point3d", 0, 0, 0),  dxfTriple(10, "Point3d", 1, 2, 0),
      dxfTriple(10, "Point3d", 3, 1, 0),  dxfTriple(10, "Point3d", 5, 3, 0)};
  std::vector<DxfItem> both = controls;
  // The second point is 5e-11 from the first and must be dropped, leaving three of the four.
  for (const QVGePoint3d& p : {QVGePoint3d(0, 0, 0), QVGePoint3d(0, 0, 5e-11), QVGePoint3d(2, 2, 0),
                               QVGePoint3d(4, 0, 0)})
    both.push_back(dxfTriple(11, "Point3d", p.x, p.y, p.z));
  both.push_back(dxfTriple(12, "Vector3d", 0, 1, 0));
  both.push_back(dxfTriple(13, "Vector3d", 1, 0, 0));
  std::vector<DxfItem> closedOnly = controls;
  // The flags come after the data here, so a reader cannot rely on knowing them when the points
  // arrive.
  closedOnly.push_back(DxfItem::ofInt(70, 1, "Int16"));
  std::vector<DxfItem> periodicOpen = controls;
  periodicOpen.push_back(DxfItem::ofInt(70, 2, "Int16"));
  struct Case {
    const char* what;
    std::vector<DxfItem> groups;
    Points fitPoints;
    bool periodic;
  };
  const Case cases[] = {
      {"control data", controls, {}, false},
      {"fit points win over control points, a repeat counts once", both,
       {QVGePoint3d(0, 0, 0), QVGePoint3d(2, 2, 0), QVGePoint3d(4, 0, 0)}, false},
      {"70 = 1 does not close", closedOnly, {}, false},
      {"periodic flag with open ends is dropped", periodicOpen, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbSpline* spline = add();
    ASSERT_EQ(readDxf(spline, c.groups), QVDB::eOk);
    EXPECT_EQ(fitPointsOf(*spline), c.fitPoints);
    const Nurbs n = nurbsOf(*spline);
    EXPECT_EQ(n.periodic, c.periodic);
    if (c.fitPoints.empty()) {
      EXPECT_EQ(pointsOf(n.points), kFour);
      EXPECT_EQ(valuesOf(n.knots), kClampedKnots);
      // With 70 = 1 as with 70 = 2, the ends of kFour lie apart, and the geometry wins over the
      // flag.
      EXPECT_FALSE(n.closed);
    } else {
      const Fit fit = fitOf(*spline);
      EXPECT_EQ(fit.start, QVGeVector3d(0, 1, 0));
      EXPECT_EQ(fit.end, QVGeVector3d(1, 0, 0));
    }
  }
}

TEST_F(SplineTest, XmlOfACustomParameterizationHoldsTheControlData) {
  QVDbSpline* spline = add();
  ASSERT_EQ(spline->setFitData(arrayOf(kFour), QVGeVector3d(), QVGeVector3d(), QVGe::kCustomParam, 3, 1e-10),
            QVDB::eOk);
  qvtest::RecordingXmlFiler filer;
  spline->WriteXmlDump(filer);
  const std::vector<std::string> lines = filer.lines();
  const auto has = [&](const std::string& start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  };
  // The lines are matched by their beginnings. For the two counts that leaves the number open:
  // what matters is that control points are listed and fit points are not.
  EXPECT_TRUE(has("WriteUInt32 KnotParam=15"));
  EXPECT_TRUE(has("WriteUInt32 NumControlPoints="));
  EXPECT_FALSE(has("WriteInt32 NumFitPoints="));
}

TEST_F(SplineTest, DrawingPassesTheCurveAndDotsTheFrame) {
  for (bool frame : {false, true}) {
    SCOPED_TRACE(frame);
    QVDbSpline* spline = add();
    setControl(*spline, kFour);
    // The flag is added to those already there, because setSplineFlags replaces the whole set.
    if (frame)
      implOf(spline)->setSplineFlags(implOf(spline)->splineFlags() | QVDbSplineImpl::kShowFrame);
    qvtest::Recorder recorder(&drawing.db);
    EXPECT_TRUE(spline->worldDraw(&recorder.world()));
    const auto& primitives = recorder.primitives();
    // One primitive for the curve and, with the frame, one for each of the four control points, so
    // 5. The ASSERT also guards the access to the first element below.
    ASSERT_EQ(primitives.size(), frame ? 5u : 1u);
    EXPECT_EQ(primitives[0].kind, "nurbs");
    for (size_t i = 1; i < primitives.size(); ++i)
      EXPECT_EQ(primitives[i].points, Points(2, kFour[i - 1]));
  }
}

TEST_F(SplineTest, TheEditsLeftOutSayNotImplemented) {
  QVDbSpline spline;
  QVGePoint3d point;
  QVGeVector3d v;
  // Each name must match the method called beside it, as the expected text is built from the name.
  // A method that gets an implementation no longer throws this text and has to leave the table.
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"isNull", [&] { spline.isNull(); }},
      {"degree", [&] { spline.degree(); }},
      {"numControlPoints", [&] { spline.numControlPoints(); }},
      {"getControlPointAt", [&] { spline.getControlPointAt(0, point); }},
      {"setFitTangents", [&] { spline.setFitTangents(v, v); }},
      {"insertKnot", [&] { spline.insertKnot(0.5); }},
      {"rebuild", [&] { spline.rebuild(3, 4); }},
  };
  for (const auto& call : calls)
    EXPECT_EQ(qvtest::thrownText(call.second), qvtest::notImplementedText(call.first));
}

}  // namespace
