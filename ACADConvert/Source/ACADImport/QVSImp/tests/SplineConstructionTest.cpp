// Kernel splines from spline data: the repair of knot vectors the kernel
// would refuse, the polyline, Hermite and NURBS forms by order and point
// count, curves through fit points by their parameterisation, and the
// spline converter's two routes into the drawing.
#include "ACADRead/Wraplt.h"
#include "ACADRead/acadObj1.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"

#include <QV/Db/DbSpline.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/WrapHelper.h>

#include <tarven/Core2D.h>

#include <gmk/GkCurves3D.h>
#include <gmk/GkItem.h>
#include <gmk/Math.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

SArray<double> array(const std::vector<double>& values) {
  SArray<double> a;
  for (double v : values)
    a.Add(v);
  return a;
}

// Copying into a std::vector lets a whole array be compared in one check, length and elements
// together, as the weights test does.
std::vector<double> values(const SArray<double>& a) { return std::vector<double>(a.begin(), a.end()); }

SArray<GkCartPoint3D> points3(const std::vector<GkCartPoint3D>& list) {
  SArray<GkCartPoint3D> a;
  for (const GkCartPoint3D& p : list)
    a.Add(p);
  return a;
}

// The expected knots below are written in terms of the kernel's own length tolerance, because that
// is the step by which surplus knots are moved apart.
const double kEps = Math::lengthEpsilon;

// A run of equal knots may be as long as the order; the surplus is moved off in small steps. The
// first run and an inner run keep their value in front and push the surplus up, while the last run
// keeps its end value and pushes the surplus down. So five 2s at the end with order 3 become 2 - 2
// * kEps, 2 - kEps, 2, 2, 2. The ends of the knot range stay put and the number of knots does not
// change.
TEST(SplineKnots, SurplusKnotsAreSpreadJustApart) {
  const double s = std::min(kEps, 1.0 / 8);
  // The repaired flag is the expected return value, and it is also true for knots that need no
  // change, the empty list included. Refusal is expected when the knots span no range (one value
  // only), when the next knot is too near to fit a step in (0 and 1e-11), and when the knots fall.
  const struct {
    const char* name;
    std::vector<double> knots;
    int order;
    bool repaired;
    std::vector<double> result;
  } cases[] = {
      {"empty", {}, 4, true, {}},
      {"well formed", {0, 0, 0, 0, 1, 2, 2, 2, 2}, 4, true, {0, 0, 0, 0, 1, 2, 2, 2, 2}},
      {"first run of five", {0, 0, 0, 0, 0, 1, 1, 1, 1}, 4, true, {0, 0, 0, 0, s, 1, 1, 1, 1}},
      {"last run of six", {0, 0, 0, 2, 2, 2, 2, 2}, 3, true, {0, 0, 0, 2 - 2 * kEps, 2 - kEps, 2, 2, 2}},
      {"inner run", {0, 0, 0, 1, 1, 1, 1, 3, 3, 3}, 3, true, {0, 0, 0, 1, 1, 1, 1 + kEps, 3, 3, 3}},
      {"one value only", {1, 1, 1, 1, 1}, 4, false, {}},
      {"runs too close", {0, 0, 0, 0, 0, 1e-11, 1, 1, 1, 1}, 4, false, {}},
      {"falling knots", {2, 2, 2, 2, 2, 1, 1, 1, 1}, 4, false, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    SArray<double> knots = array(k.knots);
    // PrepareKnots rewrites the array it is given, so the result is read back from the same
    // variable. After a refusal the contents are not looked at.
    ASSERT_EQ(OdDb3dCurve_Dumper::PrepareKnots(knots, k.order), k.repaired);
    if (!k.repaired)
      continue;
    const std::vector<double> got = values(knots);
    // This check is fatal because the loop below uses indices of the result on the expected list.
    ASSERT_EQ(got.size(), k.result.size());
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_DOUBLE_EQ(got[i], k.result[i]) << i;
  }
}

// Custom and undefined parameterisations both come back as spt_Unstated, so the two can't be told
// apart after the mapping.
TEST(SplineKnots, ParameterisationsMapOntoTheKernels) {
  EXPECT_EQ(OdDb3dCurve_Dumper::GetSplineParamType(QVGe::kChordParam), spt_ChordLength);
  EXPECT_EQ(OdDb3dCurve_Dumper::GetSplineParamType(QVGe::kSqrtChordParam), spt_Centripetal);
  EXPECT_EQ(OdDb3dCurve_Dumper::GetSplineParamType(QVGe::kUniformParam), spt_EquallySpaced);
  EXPECT_EQ(OdDb3dCurve_Dumper::GetSplineParamType(QVGe::kCustomParam), spt_Unstated);
  EXPECT_EQ(OdDb3dCurve_Dumper::GetSplineParamType(QVGe::kUndefinedParam), spt_Unstated);
}

// Order is the degree plus one. Order 2 gives a polyline, and so does a single point even at order
// 4. The Hermite form is for the open cubic of three points: closing the same points, or lowering
// the order to 3, gives a NURBS.
TEST(SplineCurves, TheFormFollowsOrderAndPointCount) {
  const std::vector<GkCartPoint3D> three = {{0, 0, 0}, {1, 2, 0}, {3, 0, 1}};
  const std::vector<GkCartPoint3D> five = {{0, 0, 0}, {1, 2, 0}, {3, 0, 1}, {4, 3, 0}, {6, 1, 0}};
  const struct {
    const char* name;
    std::vector<GkCartPoint3D> points;
    bool closed;
    int order;
    int type;
  } cases[] = {
      {"linear", five, false, 2, st_Polyline},
      {"one point", {{1, 1, 1}}, false, 4, st_Polyline},
      {"cubic of three, open", three, false, 4, st_Hermite},
      {"cubic of three, closed", three, true, 4, st_Nurbs},
      {"quadratic of three", three, false, 3, st_Nurbs},
      {"cubic of five", five, false, 4, st_Nurbs},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Neither weights nor knots are passed, so the builder has to supply its own. The caller owns
    // the returned curve, hence the unique_ptr.
    std::unique_ptr<GkCurve3D> curve(
        OdDb3dCurve_Dumper::CreateNurbs3DUsingControlPoints(points3(k.points), k.closed, k.order, nullptr, nullptr));
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->Type(), k.type);
    // The unit range is a rule of the NURBS form; the Hermite cubic of three points runs from 0 to
    // 3, as the test for it further down shows.
    if (k.type == st_Nurbs) {
      EXPECT_DOUBLE_EQ(curve->GetTMin(), 0);
      EXPECT_DOUBLE_EQ(curve->GetTMax(), 1);
    }
  }
}

// Closing is a flag on the polyline and not a repeated point: three points go in with closed set,
// and the count is still three.
TEST(SplineCurves, ALinearSplineIsThePolylineOfItsPoints) {
  std::unique_ptr<GkCurve3D> curve(OdDb3dCurve_Dumper::CreateNurbs3DUsingControlPoints(
      points3({{0, 0, 0}, {2, 0, 0}, {2, 3, 1}}), true, 2, nullptr, nullptr));
  auto* polyline = dynamic_cast<GkPolyline3D*>(curve.get());
  ASSERT_NE(polyline, nullptr);
  EXPECT_EQ(polyline->GetPoints().Count(), 3u);
  EXPECT_TRUE(polyline->IsClosed());
}

TEST(SplineCurves, ACubicOfThreePointsRunsFromTheFirstToTheLast) {
  const GkCartPoint3D p0(0, 0, 0), p1(2, 2, 0), p2(4, 0, 2);
  std::unique_ptr<GkCurve3D> curve(
      OdDb3dCurve_Dumper::CreateNurbs3DUsingControlPoints(points3({p0, p1, p2}), false, 4, nullptr, nullptr));
  ASSERT_TRUE(curve);
  EXPECT_DOUBLE_EQ(curve->GetTMin(), 0);
  EXPECT_DOUBLE_EQ(curve->GetTMax(), 3);
  EXPECT_TRUE(curve->PointOn(0).IsEqual(p0, 1e-12));
  EXPECT_TRUE(curve->PointOn(3).IsEqual(p2, 1e-12));
  // The end derivatives are the legs of the control polygon, unscaled over the range of 3: p1 - p0
  // = (2, 2, 0) at the start and p2 - p1 = (2, -2, 2) at the end. A different range would scale
  // them and fail these checks.
  const GkVector3D start = curve->FirstDer(0), end = curve->FirstDer(3);
  EXPECT_NEAR(start.x, 2, 1e-12);
  EXPECT_NEAR(start.y, 2, 1e-12);
  EXPECT_NEAR(end.x, 2, 1e-12);
  EXPECT_NEAR(end.z, 2, 1e-12);
}

// A clamped cubic over five points with repeated end knots, one knot too
// many at the start.
struct ClampedCase {
  SArray<GkCartPoint3D> points = points3({{0, 0, 0}, {1, 2, 0}, {3, 3, 0}, {5, 1, 0}, {6, 0, 0}});
  std::vector<double> knots = {0, 0, 0, 0, 0, 1, 2, 2, 2, 2};
};

TEST(SplineCurves, KnotsAreRepairedAndTheRangeMadeUnit) {
  ClampedCase c;
  // Five control points at order 4 need 5 + 4 = 9 knots. Four equal knots at both ends clamp the
  // curve to its end points.
  c.knots = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  SArray<double> knots = array(c.knots);
  std::unique_ptr<GkCurve3D> curve(
      OdDb3dCurve_Dumper::CreateNurbs3DUsingControlPoints(c.points, false, 4, nullptr, &knots));
  ASSERT_TRUE(curve);
  EXPECT_EQ(curve->Type(), st_Nurbs);
  // The knots passed in span 0 to 2, yet the finished curve has to run from 0 to 1, so the
  // evaluations below use 0 and 1.
  EXPECT_DOUBLE_EQ(curve->GetTMin(), 0);
  EXPECT_DOUBLE_EQ(curve->GetTMax(), 1);
  // Clamped knots: the curve starts and ends at the end control points.
  EXPECT_TRUE(curve->PointOn(0).IsEqual(c.points[0], 1e-9));
  EXPECT_TRUE(curve->PointOn(1).IsEqual(c.points[4], 1e-9));
}

TEST(SplineCurves, MissingWeightsAreOne) {
  ClampedCase c;
  c.knots = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  // The two calls get separate copies of the knots, because the builder takes them by pointer and
  // knot repair works in place; nothing done for one curve can reach the other.
  SArray<double> k1 = array(c.knots), k2 = array(c.knots);
  // The short list {1, 3} has to be filled up to {1, 3, 1, 1, 1}. The 3 matters: with weights of 1
  // throughout, a builder that dropped the short list would give the same curve.
  const SArray<double> some = array({1, 3}), all = array({1, 3, 1, 1, 1});
  std::unique_ptr<GkCurve3D> partly(OdDb3dCurve_Dumper::CreateNurbs3DUsingControlPoints(c.points, false, 4, &some, &k1));
  std::unique_ptr<GkCurve3D> fully(OdDb3dCurve_Dumper::CreateNurbs3DUsingControlPoints(c.points, false, 4, &all, &k2));
  ASSERT_TRUE(partly);
  ASSERT_TRUE(fully);
  SArray<double> weights;
  // The cast is to a reference, so a curve of another type throws here instead of going on with a
  // null pointer.
  dynamic_cast<GkNurbs3D&>(*partly).GetWeights(weights);
  EXPECT_EQ(values(weights), values(all));
  // Points are compared as well as weights, to show that the filled-up weights shape the curve and
  // are not merely stored.
  for (double t : {0.1, 0.4, 0.8})
    EXPECT_TRUE(partly->PointOn(t).IsEqual(fully->PointOn(t), 1e-12)) << t;
}

TEST(SplineCurves, UnrepairableKnotsGiveNoCurve) {
  ClampedCase c;
  // Nine knots are the right number for five points at order 4, so it is their single value that
  // gets them refused, not their count.
  SArray<double> knots = array({1, 1, 1, 1, 1, 1, 1, 1, 1});
  EXPECT_EQ(OdDb3dCurve_Dumper::CreateNurbs3DUsingControlPoints(c.points, false, 4, nullptr, &knots), nullptr);
  SArray<GkCartPoint> flat;
  // The control points all have z = 0, so dropping z leaves the same shape for the plane builder.
  for (const GkCartPoint3D& p : c.points)
    flat.Add(GkCartPoint(p.x, p.y));
  SArray<double> knots2 = array({1, 1, 1, 1, 1, 1, 1, 1, 1});
  EXPECT_EQ(OdDb3dCurve_Dumper::CreateNurbs2DUsingControlPoints(flat, false, 4, nullptr, &knots2), nullptr);
  // Knots that do not fit the points are refused by the kernel.
  SArray<double> shortKnots = array({0, 0, 1, 1});
  EXPECT_EQ(OdDb3dCurve_Dumper::CreateNurbs3DUsingControlPoints(c.points, false, 4, nullptr, &shortKnots), nullptr);
  SArray<double> shortKnots2 = array({0, 0, 1, 1});
  EXPECT_EQ(OdDb3dCurve_Dumper::CreateNurbs2DUsingControlPoints(flat, false, 4, nullptr, &shortKnots2), nullptr);
}

// The plane builder follows the same rules for order and knots but reports the pt_ types in place
// of the st_ ones.
TEST(SplineCurves, PlaneSplines) {
  SArray<GkCartPoint> flat;
  for (const GkCartPoint& p :
       {GkCartPoint(0, 0), GkCartPoint(1, 2), GkCartPoint(3, 3), GkCartPoint(5, 1), GkCartPoint(6, 0)})
    flat.Add(p);
  std::unique_ptr<GkCurve> linear(OdDb3dCurve_Dumper::CreateNurbs2DUsingControlPoints(flat, false, 2, nullptr, nullptr));
  ASSERT_TRUE(linear);
  EXPECT_EQ(linear->Type(), pt_Polyline);
  // Three points make a NURBS in the plane: no Hermite curve there.
  SArray<GkCartPoint> three;
  for (std::size_t i = 0; i < 3; ++i)
    three.Add(flat[i]);
  std::unique_ptr<GkCurve> cubic(OdDb3dCurve_Dumper::CreateNurbs2DUsingControlPoints(three, false, 4, nullptr, nullptr));
  ASSERT_TRUE(cubic);
  EXPECT_EQ(cubic->Type(), pt_Nurbs);
  // Five zeros at order 4 are one too many. After the repair the fifth lies just above 0 and four
  // zeros remain, so the curve is still clamped to flat[0]; the count stays at the nine that five
  // points need.
  SArray<double> knots = array({0, 0, 0, 0, 0, 1, 1, 1, 1});
  std::unique_ptr<GkCurve> repaired(OdDb3dCurve_Dumper::CreateNurbs2DUsingControlPoints(flat, false, 4, nullptr, &knots));
  ASSERT_TRUE(repaired);
  EXPECT_EQ(repaired->Type(), pt_Nurbs);
  EXPECT_DOUBLE_EQ(repaired->GetTMin(), 0);
  EXPECT_DOUBLE_EQ(repaired->GetTMax(), 1);
  EXPECT_TRUE(repaired->PointOn(0).IsEqual(flat[0], 1e-9));
  EXPECT_TRUE(repaired->PointOn(1).IsEqual(flat[4], 1e-9));
}

// Fit points unevenly spaced: only the parameterisation asked for passes
// the curve through them at the parameters it gives.
TEST(SplineCurves, FitPointsAreInterpolatedByTheirParameterisation) {
  // The gaps between the points are about 1.41, 5.10, 2.45 and 5.92, in total 14.88. Chord length
  // therefore puts the second point at about 1.41 / 14.88 = 0.095, where equal spacing puts it at
  // 0.25. With even gaps the parameterisations would agree and the test could not tell them apart.
  const SArray<GkCartPoint3D> fit = points3({{0, 0, 0}, {1, 1, 0}, {6, 2, 0}, {7, 0, 1}, {12, 3, 0}});
  for (GkeSplineParamType type : {spt_ChordLength, spt_EquallySpaced, spt_Centripetal}) {
    SCOPED_TRACE(type);
    std::unique_ptr<GkCurve3D> curve(OdDb3dCurve_Dumper::CreateNurbs3DUsingFitPoints(fit, false, 4, type, nullptr));
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->Type(), st_Nurbs);
    SArray<double> own, other;
    DefineThroughPointsParams(fit, type, false, own);
    // Each type is set against one that differs from it: equal spacing against chord length, and
    // the other two against equal spacing.
    DefineThroughPointsParams(fit, type == spt_EquallySpaced ? spt_ChordLength : spt_EquallySpaced, false, other);
    // One miss is enough. The end points have the same parameters under either choice, so asking
    // for a miss at every point would fail.
    bool offElsewhere = false;
    for (std::size_t i = 0; i < fit.Count(); ++i) {
      EXPECT_TRUE(curve->PointOn(own[i]).IsEqual(fit[i], 1e-8)) << i;
      // The tolerance here is far wider than the 1e-8 above, so a miss means a real distance and
      // not rounding.
      offElsewhere = offElsewhere || !curve->PointOn(other[i]).IsEqual(fit[i], 1e-3);
    }
    EXPECT_TRUE(offElsewhere);
  }
  std::unique_ptr<GkCurve3D> linear(OdDb3dCurve_Dumper::CreateNurbs3DUsingFitPoints(fit, false, 2, spt_ChordLength, nullptr));
  ASSERT_TRUE(linear);
  EXPECT_EQ(linear->Type(), st_Polyline);
  // A single fit point gives no curve at all, unlike a single control point, which gives a
  // polyline.
  EXPECT_EQ(OdDb3dCurve_Dumper::CreateNurbs3DUsingFitPoints(points3({{1, 1, 1}}), false, 4, spt_ChordLength, nullptr),
            nullptr);
}

// Closed fit points run back to the first one, which a closed spline's
// fit points hold no copy of, or hold as their last; open ones end on the
// last.
TEST(SplineCurves, ClosedFitPointsRunBackToTheFirst) {
  const SArray<GkCartPoint3D> fit = points3({{20, 0, 0}, {30, 5, 0}, {25, 15, 0}, {15, 10, 0}});
  const SArray<GkCartPoint3D> repeated = points3({{20, 0, 0}, {30, 5, 0}, {25, 15, 0}, {15, 10, 0}, {20, 0, 0}});
  const struct {
    const char* what;
    SArray<GkCartPoint3D> points;
    bool closed;
    GkCartPoint3D end;
  } cases[] = {
      {"closed", fit, true, {20, 0, 0}},
      {"closed on a repeated first point", repeated, true, {20, 0, 0}},
      {"open", fit, false, {15, 10, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<GkCurve3D> curve(
        OdDb3dCurve_Dumper::CreateNurbs3DUsingFitPoints(c.points, c.closed, 4, spt_ChordLength, nullptr));
    ASSERT_TRUE(curve);
    EXPECT_TRUE(curve->PointOn(curve->GetTMin()).IsEqual(c.points[0], 1e-9));
    EXPECT_TRUE(curve->PointOn(curve->GetTMax()).IsEqual(c.end, 1e-9));
    SArray<double> parameters;
    // The parameters are always taken from the four distinct points, also when the curve was built
    // from five. The repeated first point must therefore act as the closing of the loop and not as
    // one more point to pass through.
    DefineThroughPointsParams(fit, spt_ChordLength, c.closed, parameters);
    for (std::size_t i = 0; i < fit.Count(); ++i) {
      // The parameters are fractions of the whole curve, so they are stretched onto whatever range
      // the curve reports.
      const double t = curve->GetTMin() + parameters[i] * (curve->GetTMax() - curve->GetTMin());
      EXPECT_TRUE(curve->PointOn(t).IsEqual(fit[i], 1e-8)) << i;
    }
  }
}

// Fixture that puts a drawing entity through the real reader. A test builds a spline, add() stores
// it in a fresh drawing, convert() reads it into a new fragment document, and curveOf() gets at
// the resulting kernel curve. Setup goes from the host document through the settings to the reader
// and its data interface, and teardown undoes this in exactly the reverse order.
class SplineConverter : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    Memory::ensure();
    document_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
    settings_ = ImpSettings::GetSettings();
    ASSERT_TRUE(settings_);
    // With 3D reading off the converter delivers plane curves, which is why the tests compare with
    // pt_ types and GkCartPoint.
    settings_->SetReadingTo3D(false);
    reading_ = settings_->GetReading();
    ASSERT_NE(reading_, nullptr);
    // The interface arrives through a raw pointer and counts as a reference of its own, so
    // TearDown releases it separately from reading_.
    ASSERT_TRUE(reading_->QueryInterface(4, reinterpret_cast<void**>(&data_)));
    db_ = imptest::newDrawing();
  }
  void TearDown() override {
    db_.reset();
    // A fatal failure in SetUp skips the test body but not TearDown, so either raw pointer may
    // still be null here.
    if (data_)
      data_->ExtRelease();
    if (reading_)
      reading_->ExtRelease();
    settings_.reset();
    LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
    document_.reset();
    Memory::free();
    ImportTest::TearDown();
  }
  // A function that returns a value can't use the fatal ASSERT macros, so a failed append is
  // recorded and the id is returned all the same. The reader takes the other id type, hence the
  // conversion.
  OdDbObjectId add(QVDbSpline* spline) {
    QVDbObjectId id;
    EXPECT_EQ(imptest::modelSpace(*db_)->appendAcDbEntity(id, spline), QVDB::eOk);
    return WrapHelper::ToOd(id);
  }
  // The curve the converter made, through the reader's dispatch; the
  // wrapper's matrix stack as deep afterwards as before.
  tvapi::IAPIObjectPtr convert(const OdDbObjectId& id) {
    SLWrapperLT& wrapper = *data_->GetLibtool();
    // A converter that pushes a matrix and leaves without popping it would shift the entities read
    // after it, so the depth is compared around the call.
    const std::size_t depth = wrapper.StackDepth();
    tvapi::IAPIObjectPtr made = reading_->ReadEntity(id, true, true);
    EXPECT_EQ(wrapper.StackDepth(), depth);
    return made;
  }
  // Gives null when the object's descriptor is not a curve. The caller does not own the result;
  // the tests keep the made object alive while they use it.
  static const GkCurve* curveOf(const tvapi::IAPIObjectPtr& made) {
    const TaCurve* curve = LtDescrUtils::ToCurve(LibCECoreFunc::GetObjectDescriptor(made), false);
    return curve ? curve->GetCurve() : nullptr;
  }
  // Counts the objects in the active view. Taken before and after a conversion, it shows how many
  // the conversion added or left behind.
  static size_t objectCount() {
    return tvapi::IDrawingContainerPtr(LibFunc::GeActiveView())->GetObjects({tvapi::tvAllObj}).size();
  }

  tvapi::ITarvenDocumentPtr document_;
  ImpSettingsPtr settings_;
  ACADIFC_AcadReading* reading_ = nullptr;
  ACADIFC_GetData* data_ = nullptr;
  std::unique_ptr<QVDbDatabase> db_;
};

QVGePoint3dArray enginePoints(const std::vector<QVGePoint3d>& list) {
  QVGePoint3dArray a;
  for (const QVGePoint3d& p : list)
    a.push_back(p);
  return a;
}

QVGeDoubleArray engineDoubles(const std::vector<double>& list) {
  QVGeDoubleArray a;
  for (double v : list)
    a.push_back(v);
  return a;
}

// The clamped case from above, ten times as large.
const std::vector<QVGePoint3d> kControl = {{0, 0, 0}, {10, 20, 0}, {30, 30, 0}, {50, 10, 0}, {60, 0, 0}};

TEST_F(SplineConverter, AControlPointSplineBecomesItsNurbs) {
  auto* spline = new QVDbSpline;
  // The 3 is the degree, so the order is 4 and the five points again need nine knots. The empty
  // weight array makes the spline non-rational.
  ASSERT_EQ(spline->setNurbsData(3, false, false, false, enginePoints(kControl),
                                 engineDoubles({0, 0, 0, 0, 1, 2, 2, 2, 2}), QVGeDoubleArray(), 1e-10, 1e-10),
            QVDB::eOk);
  const OdDbObjectId id = add(spline);
  const size_t before = objectCount();
  tvapi::IAPIObjectPtr made = convert(id);
  ASSERT_TRUE(made);
  // Exactly one more object: helper geometry left in the view would show up here.
  EXPECT_EQ(objectCount(), before + 1);
  const GkCurve* curve = curveOf(made);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->Type(), pt_Nurbs);
  EXPECT_TRUE(curve->StartPoint().IsEqual(GkCartPoint(0, 0), 1e-9));
  EXPECT_TRUE(curve->EndPoint().IsEqual(GkCartPoint(60, 0), 1e-9));
}

TEST_F(SplineConverter, AFitPointSplinePassesThroughItsFitPoints) {
  const std::vector<QVGePoint3d> fit = {{0, 0, 0}, {10, 8, 0}, {25, 3, 0}, {40, 12, 0}};
  auto* spline = new QVDbSpline;
  ASSERT_EQ(spline->setFitData(enginePoints(fit), QVGeVector3d(), QVGeVector3d(), QVGe::kChordParam, 3, 0.0),
            QVDB::eOk);
  // Makes sure that the engine keeps this spline as fit points; otherwise the test would pass
  // through the control point route unnoticed.
  ASSERT_EQ(spline->type(), QVDbSpline::kFitPoints);
  const OdDbObjectId id = add(spline);
  tvapi::IAPIObjectPtr made = convert(id);
  ASSERT_TRUE(made);
  const GkCurve* curve = curveOf(made);
  ASSERT_NE(curve, nullptr);
  // Approximated again by the host through points of the curve.
  EXPECT_EQ(curve->Type(), pt_Nurbs);
  for (const QVGePoint3d& p : fit) {
    const GkCartPoint target(p.x, p.y);
    // The curve's parameters are not known after the approximation, so each fit point is projected
    // onto the curve and the distance to its foot is measured. The limit of 1e-3 allows for the
    // approximation error.
    const GkCartPoint nearest = curve->PointOn(curve->PointProjection(target));
    EXPECT_LT(std::hypot(nearest.x - target.x, nearest.y - target.y), 1e-3) << p.x;
  }
}

TEST_F(SplineConverter, UnrepairableKnotsMakeNothing) {
  auto* spline = new QVDbSpline;
  const QVDB::ErrorStatus status =
      spline->setNurbsData(3, false, false, false, enginePoints(kControl),
                           engineDoubles({1, 1, 1, 1, 1, 1, 1, 1, 1}), QVGeDoubleArray(), 1e-10, 1e-10);
  // The engine may turn the knots down before the converter sees them. The spline has then not
  // been added to a drawing, so the test still owns it and deletes it.
  if (status != QVDB::eOk) {
    delete spline;
    GTEST_SKIP() << "the engine refuses such knots itself";
  }
  const OdDbObjectId id = add(spline);
  const size_t before = objectCount();
  // A failed conversion has to give a null result and also leave nothing in the view.
  EXPECT_FALSE(convert(id));
  EXPECT_EQ(objectCount(), before);
}

}  // namespace
