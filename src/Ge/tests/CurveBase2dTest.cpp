/*
 * Checks how a 2D curve handle behaves when it runs on the default algorithms of its
 * implementation base. Most tests wrap a small parametric implementation in a QVGeCurve2d; it
 * supplies a range, a point function and a fixed sampling rule, so sampling, closedness, length
 * and extents come from the shared code. The implementation also records the last sampling
 * tolerance, which lets tests see what the shared code passed down. Real circles and segments are
 * used where periodicity or a straight curve's own handling matters. The last tests pin which
 * operations fail, and whether they fail silently or under a logged name.
 */
#include <QV/Ge/GeBoundBlock2d.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeCurve2d.h>
#include <QV/Ge/GeCurve3d.h>
#include <QV/Ge/GeLine2d.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeMatrix2d.h>
#include <QV/Ge/GeVector2dArray.h>

#include "GeCurve2dImpl.h"
#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using getest::failsNotImplemented;
using getest::failsSilently;
using getest::near2;
using getest::unreadArgument;

constexpr double kPi = 3.141592653589793;

// A curve of the base's defaults: only its range and its points are its own.
class Param2dImpl : public QVGeCurve2dImpl {
 public:
  // The tests hand a new object straight to a QVGeCurve2d and never delete it themselves. Whatever
  // the point function captures by reference must outlive that curve.
  Param2dImpl(QVGeInterval range, std::function<QVGePoint2d(double)> at) : m_range(range), m_at(std::move(at)) {}
  void getInterval(QVGeInterval& range) const override {
    // Only bounded sides are written, so an unbounded side keeps whatever the caller's interval
    // already held. The result is right only when the caller passes a fresh, unbounded interval.
    if (m_range.isBoundedBelow())
      range.setLower(m_range.lowerBound());
    if (m_range.isBoundedAbove())
      range.setUpper(m_range.upperBound());
  }
  // Fills the first slot alone, whatever derivative count is asked for. Any further slots keep the
  // values the caller put there.
  void evaluate(double param, int, QVGeVector2d* out) const override {
    ++evaluations;
    out[0] = m_at(param).asVector();
  }
  // The period argument is left untouched, so a closed curve built on this class has to be
  // recognised by its end points instead.
  bool isPeriodic(double&) const override { return false; }
  // Eight equal steps whatever the tolerance.
  void appendSamplePoints(double from, double to, double approxEps, QVGePoint2dArray& points,
                          QVGeDoubleArray* params) const override {
    lastApproxEps = approxEps;
    // The loop includes both ends, so every call appends nine points: from 0 to 1 the parameters
    // are 0, 0.125, 0.25 and so on up to 1. Neither array is cleared here; emptying them is left
    // to the caller.
    for (int i = 0; i <= 8; ++i) {
      const double t = from + (to - from) * i / 8.0;
      points.push_back(evalPoint(t));
      if (params)
        params->push_back(t);
    }
  }
  mutable int evaluations = 0;
  // Starts at a negative value so that a recorded tolerance of 0.0 can be told apart from no
  // sampling at all. It is mutable because sampling is a const operation.
  mutable double lastApproxEps = -1.0;

 private:
  QVGeInterval m_range;
  std::function<QVGePoint2d(double)> m_at;
};

QVGePoint2d onXAxis(double t) { return QVGePoint2d(t, 0.0); }

// The count includes both ends, so five points over 0 to 1 are 1/4 apart. Asking for two on the
// same array then leaves just the ends, which also shows that the earlier five are dropped.
TEST(CurveBase2d, SamplingByCountSpacesParametersEvenly) {
  QVGeCurve2d curve(new Param2dImpl(QVGeInterval(0.0, 1.0), onXAxis));
  QVGePoint2dArray points;
  curve.getSamplePoints(5, points);
  ASSERT_EQ(points.size(), 5u);
  const double expected[] = {0.0, 0.25, 0.5, 0.75, 1.0};
  for (unsigned i = 0; i < 5; ++i)
    EXPECT_DOUBLE_EQ(points[i].x, expected[i]) << i;
  curve.getSamplePoints(2, points);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_TRUE(near2(points[1], QVGePoint2d(1.0, 0.0)));
}

TEST(CurveBase2d, SamplingByCountNeedsTwoPointsAndABoundedRange) {
  struct Case {
    const char* name;
    QVGeInterval range;
    int count;
  };
  // An interval built from true and one number is bounded below by that number and open above.
  // Spacing by count needs both ends, so the two open ranges yield nothing even with a usable
  // count of 5.
  const Case cases[] = {
      {"count 0", QVGeInterval(0.0, 1.0), 0},
      {"count 1", QVGeInterval(0.0, 1.0), 1},
      {"negative count", QVGeInterval(0.0, 1.0), -3},
      {"unbounded above", QVGeInterval(true, 0.0), 5},
      {"unbounded", QVGeInterval(), 5},
  };
  for (const Case& c : cases) {
    QVGeCurve2d curve(new Param2dImpl(c.range, onXAxis));
    QVGePoint2dArray points;
    // The point put in beforehand makes the size check work both ways: a result of 1 means nothing
    // was appended and nothing was cleared.
    points.push_back(QVGePoint2d(7.0, 7.0));
    // Goes through the implementation because the handle's own appendSamplePoints by count fails
    // as not implemented, as the last test of this group expects.
    curve.GetPImpl()->appendSamplePoints(c.count, points);
    EXPECT_EQ(points.size(), 1u) << c.name;
  }
}

// A closed curve would repeat its first point at the end, so that point is dropped while still
// being counted in the request: 2 gives 1 and 5 gives 4. The implementation says it is not
// periodic, so only the coinciding ends can reveal that the circle closes.
TEST(CurveBase2d, SamplingByCountLeavesOutTheEndOfAClosedCurve) {
  const auto circle = [](double t) { return QVGePoint2d(std::cos(t), std::sin(t)); };
  QVGeCurve2d closed(new Param2dImpl(QVGeInterval(0.0, 2.0 * kPi), circle));
  QVGePoint2dArray points;
  closed.getSamplePoints(2, points);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(near2(points[0], QVGePoint2d(1.0, 0.0)));
  closed.getSamplePoints(5, points);
  EXPECT_EQ(points.size(), 4u);
}

TEST(CurveBase2d, GetEmptiesAndAppendKeeps) {
  QVGeCurve2d curve(new Param2dImpl(QVGeInterval(0.0, 1.0), onXAxis));
  QVGePoint2dArray points;
  points.push_back(QVGePoint2d(9.0, 9.0));
  // Three appended points join the one already there, making four, with the old point still first.
  // The get call that follows starts from an empty array and leaves exactly three.
  curve.GetPImpl()->appendSamplePoints(3, points);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_TRUE(near2(points[0], QVGePoint2d(9.0, 9.0)));
  curve.getSamplePoints(3, points);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_TRUE(near2(points[0], QVGePoint2d(0.0, 0.0)));

  QVGeDoubleArray params;
  params.push_back(42.0);
  // Both arrays must be emptied: the 42.0 disappears, and the nine entries are the fixed eight
  // steps of the test implementation, not something derived from the 0.1 tolerance.
  curve.GetPImpl()->getSamplePoints(0.0, 1.0, 0.1, points, &params);
  EXPECT_EQ(points.size(), 9u);
  EXPECT_EQ(params.size(), 9u);
  EXPECT_DOUBLE_EQ(params[0], 0.0);
}

TEST(CurveBase2d, ClosednessComparesTheEndsWithTheTolerance) {
  const auto almostClosed = [](double t) { return QVGePoint2d(t >= 1.0 ? 5e-11 : 0.0, t); };
  // At t = 1 this takes (5e-11, 1) and subtracts (0, 1), giving (5e-11, 0), while t = 0 gives the
  // origin. The gap of 5e-11 passes the default tolerance and fails 1e-11. The lambda refers to
  // almostClosed by reference, so both must stay in scope as long as the curve is evaluated.
  const auto loop = [&](double t) { return t >= 1.0 ? almostClosed(1.0) - QVGeVector2d(0.0, 1.0) : almostClosed(t); };
  QVGeCurve2d curve(new Param2dImpl(QVGeInterval(0.0, 1.0), loop));
  EXPECT_TRUE(curve.isClosed());
  EXPECT_FALSE(curve.isClosed(QVGeTol(1e-11)));
  QVGePoint2d start, end;
  EXPECT_TRUE(curve.hasStartPoint(start));
  EXPECT_TRUE(curve.hasEndPoint(end));
  // The range starts at 2 and has no upper end. A start point therefore exists, an end point does
  // not, and without both the curve cannot count as closed.
  QVGeCurve2d halfOpen(new Param2dImpl(QVGeInterval(true, 2.0), onXAxis));
  EXPECT_TRUE(halfOpen.hasStartPoint(start));
  EXPECT_FALSE(halfOpen.hasEndPoint(end));
  EXPECT_FALSE(halfOpen.isClosed());
}

TEST(CurveBase2d, LengthSamplesWithoutToleranceAndIgnoresTheArgument) {
  QVGeCurve2d curve(new Param2dImpl(QVGeInterval(0.0, 3.0), onXAxis));
  // The cast is valid because the curve was built on this very class. The pointer is only borrowed
  // and must not be used after the curve is gone.
  const auto* impl = static_cast<const Param2dImpl*>(curve.GetPImpl());
  // If the 5.0 were used as a tolerance it would turn up in lastApproxEps, but sampling is asked
  // for 0.0. The chords between the nine samples add up to 3, and a tiny argument gives the same
  // length. With two arguments the numbers are parameters instead, so 1 to 2 measures 1.
  EXPECT_DOUBLE_EQ(curve.length(5.0), 3.0);
  EXPECT_DOUBLE_EQ(impl->lastApproxEps, 0.0);
  EXPECT_DOUBLE_EQ(curve.length(1e-12), curve.length(5.0));
  EXPECT_DOUBLE_EQ(curve.length(1.0, 2.0), 1.0);
  QVGeCurve2d unbounded(new Param2dImpl(QVGeInterval(true, 0.0), onXAxis));
  EXPECT_TRUE(failsSilently([&] { unbounded.length(1e-10); }));
}

// The requested range lies one turn beyond the circle's own, so it has to be moved back by 2 pi to
// 0.5 to 1.0. There the cosine falls from 0.878 to 0.540 and the sine rises from 0.479 to 0.841,
// which is why the smallest x belongs to the larger angle.
TEST(CurveBase2d, ExtentsOfAPeriodicCurveMoveTheRangeByWholeTurns) {
  const QVGeCircArc2d circle(QVGePoint2d(0.0, 0.0), 1.0);
  const QVGeExtents2d box = circle.getGeomExtents(QVGeInterval(2.0 * kPi + 0.5, 2.0 * kPi + 1.0));
  EXPECT_NEAR(box.minPoint().x, std::cos(1.0), 1e-9);
  EXPECT_NEAR(box.maxPoint().x, std::cos(0.5), 1e-9);
  EXPECT_NEAR(box.minPoint().y, std::sin(0.5), 1e-9);
  EXPECT_NEAR(box.maxPoint().y, std::sin(1.0), 1e-9);
}

TEST(CurveBase2d, ExtentsOfTheWholeCurveAndInAFrame) {
  QVGeCurve2d curve(new Param2dImpl(QVGeInterval(0.0, 2.0), [](double t) { return QVGePoint2d(t, t * t); }));
  const auto* impl = static_cast<const Param2dImpl*>(curve.GetPImpl());
  const QVGeExtents2d whole = curve.getGeomExtents();
  // Extents of a general curve come from sampling, and this pins the tolerance used for it.
  EXPECT_DOUBLE_EQ(impl->lastApproxEps, 1e-5);
  EXPECT_TRUE(near2(whole.minPoint(), QVGePoint2d(0.0, 0.0)));
  EXPECT_TRUE(near2(whole.maxPoint(), QVGePoint2d(2.0, 4.0)));
  const QVGeMatrix2d frame = QVGeMatrix2d::translation(QVGeVector2d(10.0, 0.0));
  // A default interval stands for the whole curve. The box is expressed in the coordinates of the
  // frame: with the frame shifted by +10 along x, the x range 0 to 2 becomes -10 to -8, so the
  // inverse of the matrix is what acts on the points.
  const QVGeExtents2d framed = curve.getGeomExtents(QVGeInterval(), &frame);
  EXPECT_TRUE(near2(framed.minPoint(), QVGePoint2d(-10.0, 0.0)));
  EXPECT_TRUE(near2(framed.maxPoint(), QVGePoint2d(-8.0, 4.0)));
  // The interval runs past the curve's end at 2 and is still accepted. Its lower corner is the
  // point at t = 1, which is (1, 1).
  const QVGeExtents2d part = curve.getGeomExtents(QVGeInterval(1.0, 5.0));
  EXPECT_TRUE(near2(part.minPoint(), QVGePoint2d(1.0, 1.0)));
}

// The segment's parameter runs from 0 to 1 over a length of 4. The interval 2 to 3 misses it
// entirely and yields an invalid box, while 0.5 to 3 overlaps in 0.5 to 1, which is x from 2 to 4.
TEST(CurveBase2d, ExtentsOutsideTheRangeOfAStraightCurveAreInvalid) {
  const QVGeLineSeg2d seg(QVGePoint2d(0.0, 0.0), QVGePoint2d(4.0, 0.0));
  EXPECT_FALSE(seg.getGeomExtents(QVGeInterval(2.0, 3.0)).isValidExtents());
  const QVGeExtents2d part = seg.getGeomExtents(QVGeInterval(0.5, 3.0));
  EXPECT_TRUE(near2(part.minPoint(), QVGePoint2d(2.0, 0.0)));
  EXPECT_TRUE(near2(part.maxPoint(), QVGePoint2d(4.0, 0.0)));
}

TEST(CurveBase2d, EvalPointStartsFromAZeroedBuffer) {
  QVGeCurve2d curve(new Param2dImpl(QVGeInterval(0.0, 1.0), [](double t) { return QVGePoint2d(t, 2.0 * t); }));
  EXPECT_TRUE(near2(curve.evalPoint(0.5), QVGePoint2d(0.5, 1.0)));
}

TEST(CurveBase2d, DefaultsFailAsUnfinished) {
  // A default-constructed curve does carry an implementation, the plain base one, so the calls
  // below reach the base's failing defaults and not a null pointer.
  QVGeCurve2d base;
  const QVGeCurve2dImpl* impl = base.GetPImpl();
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(base.type(), QVGe::kCurve2d);
  QVGeInterval range;
  double period = 0.0;
  double value = 0.0;
  QVGePoint2dArray points;
  // One slot is enough because evaluate is called with a derivative count of 0.
  QVGeVector2d out[1];
  EXPECT_TRUE(failsSilently([&] { base.getInterval(range); }));
  EXPECT_TRUE(failsSilently([&] { base.isPeriodic(period); }));
  EXPECT_TRUE(failsSilently([&] { base.appendSamplePoints(0.0, 1.0, 0.0, points); }));
  EXPECT_TRUE(failsSilently([&] { impl->evaluate(0.0, 0, out); }));
  EXPECT_TRUE(failsSilently([&] { base.area(0.0, 1.0, value); }));
  EXPECT_TRUE(failsSilently([&] { base.isClosed(); }));
  EXPECT_TRUE(failsSilently([&] { base.getSamplePoints(3, points); }));
  EXPECT_TRUE(failsSilently([&] { base.copy(); }));
  EXPECT_TRUE(failsNotImplemented([&] { base.paramOf(QVGePoint2d()); }, "paramOf"));
  EXPECT_TRUE(failsNotImplemented([&] { base.transformBy(QVGeMatrix2d()); }, "transformBy"));
  // This one reports through a std::logic_error with a fixed message, and the text is compared as
  // spelt here, so changing the message means changing this line too.
  EXPECT_TRUE(getest::throwsWithText<std::logic_error>([&] { base.GetPImpl()->setInterval(); },
                                                       "need to be overriden"));
}

TEST(CurveBase2d, CopyConstructedHandleHoldsNoImplementation) {
  const QVGeCurve2d original;
  // Copy construction does not carry the implementation over: the copy reports null while the
  // original keeps its own. Code that reaches through GetPImpl has to expect null from a handle
  // made this way.
  const QVGeCurve2d copy(original);
  EXPECT_EQ(copy.GetPImpl(), nullptr);
  EXPECT_NE(original.GetPImpl(), nullptr);
}

TEST(CurveBase2d, UnfinishedPublicOperationsLogTheirNames) {
  QVGeCurve2d curve(new Param2dImpl(QVGeInterval(0.0, 1.0), onXAxis));
  // The const view is used for the const operations and the plain name for those that modify the
  // curve. The assignment case uses both, so it assigns the curve to itself and must fail all the
  // same.
  const QVGeCurve2d& c = curve;
  const QVGePoint2d p;
  QVGePoint2d q;
  double d = 0.0;
  QVGeInterval range;
  QVGeLine2d line;
  QVGeCurve2d* first = nullptr;
  QVGeCurve2d* second = nullptr;
  QVGeEntity2d* entity = nullptr;
  QVGe::EntityId kind = QVGe::kEntity2d;
  QVGePoint2dArray points;
  QVGeDoubleArray params;
  QVGeVector2dArray derivs;
  // The calls below are expected to fail before they look at these arguments, so a reference of
  // the right type is all they need. The const_cast lets it bind to non-const parameters. Once
  // such an operation is implemented, its case needs a real object.
  auto& onCurve = const_cast<QVGePointOnCurve2d&>(unreadArgument<QVGePointOnCurve2d>());
  auto& onOther = const_cast<QVGePointOnCurve2d&>(unreadArgument<QVGePointOnCurve2d>());
  auto& pieces = const_cast<QVGeCurve2dPtrArray&>(unreadArgument<QVGeCurve2dPtrArray>());
  auto& indices = const_cast<QVGeIntArray&>(unreadArgument<QVGeIntArray>());
  auto& curve3d = const_cast<QVGeCurve3d&>(unreadArgument<QVGeCurve3d>());
  struct Case {
    const char* name;
    std::function<void()> call;
  };
  // Overloads share one name, so a name may appear several times. The lambdas capture the locals
  // above by reference and may only run inside this test. Some entries fail only on the handle:
  // sampling by count and by range works when called on the implementation, as earlier tests do.
  const std::vector<Case> cases = {
      {"convertTo3d", [&] { c.convertTo3d(); }},
      {"convertTo3d", [&] { c.convertTo3d(curve3d); }},
      {"getInterval", [&] { c.getInterval(range, q, q); }},
      {"reverseParam", [&] { curve.reverseParam(); }},
      {"setInterval", [&] { curve.setInterval(); }},
      {"setInterval", [&] { curve.setInterval(range); }},
      {"distanceTo", [&] { c.distanceTo(p); }},
      {"distanceTo", [&] { c.distanceTo(c); }},
      {"closestPointTo", [&] { c.closestPointTo(p); }},
      {"closestPointTo", [&] { c.closestPointTo(p, d, nullptr); }},
      {"closestPointTo", [&] { c.closestPointTo(c, q); }},
      {"getClosestPointTo", [&] { c.getClosestPointTo(p, onCurve); }},
      {"getClosestPointTo", [&] { c.getClosestPointTo(c, onCurve, onOther); }},
      {"getNormalPoint", [&] { c.getNormalPoint(p, onCurve); }},
      {"isOn", [&] { c.isOn(p, d); }},
      {"isOn", [&] { c.isOn(0.5); }},
      {"isOn", [&] { c.isOn(p); }},
      {"paramOf", [&] { c.paramOf(p, &range); }},
      {"getTrimmedOffset", [&] { c.getTrimmedOffset(1.0, pieces, QVGe::kFillet); }},
      {"isLinear", [&] { c.isLinear(line); }},
      {"paramAtLength", [&] { c.paramAtLength(0.0, 1.0, true, 1e-10); }},
      {"isDegenerate", [&] { c.isDegenerate(kind); }},
      {"isDegenerate", [&] { c.isDegenerate(entity); }},
      {"getSplitCurves", [&] { c.getSplitCurves(0.5, first, second); }},
      {"explode", [&] { c.explode(pieces, indices); }},
      {"getLocalClosestPoints", [&] { c.getLocalClosestPoints(p, onCurve); }},
      {"getLocalClosestPoints", [&] { c.getLocalClosestPoints(c, onCurve, onOther); }},
      {"boundBlock", [&] { c.boundBlock(); }},
      {"boundBlock", [&] { c.boundBlock(range); }},
      {"orthoBoundBlock", [&] { c.orthoBoundBlock(); }},
      {"orthoBoundBlock", [&] { c.orthoBoundBlock(range); }},
      {"hasMidPoint", [&] { c.hasMidPoint(q, 1e-10); }},
      {"midPoint", [&] { c.midPoint(1e-10); }},
      {"evalPoint", [&] { c.evalPoint(0.5, 1, derivs); }},
      {"getSamplePoints", [&] { c.getSamplePoints(0.0, 1.0, 0.1, points, params); }},
      {"getSamplePoints", [&] { c.getSamplePoints(0.0, 1.0, 0.1, points, &params); }},
      {"appendSamplePoints", [&] { c.appendSamplePoints(3, points); }},
      {"operator=", [&] { curve = c; }},
      {"restoreUvCurve", [&] { curve.restoreUvCurve(nullptr, nullptr); }},
  };
  for (const Case& t : cases)
    EXPECT_TRUE(failsNotImplemented(t.call, t.name)) << t.name;
}

}  // namespace
