/*
 * Checks that the planar NURBS handle gives the results of the space curve it keeps inside, with z
 * left out. Most tests start from one fixed cubic Bezier, read it through the handle and, where
 * the inner curve matters, reach it through getImpl and getImpl3d. Others build the curve from a
 * polyline or through setData, which shows when fit points turn into a definition and which data
 * is stored as given.
 */
#include <QV/Ge/GeMatrix2d.h>
#include <QV/Ge/GeNurbCurve2d.h>
#include <QV/Ge/GeNurbCurve3d.h>
#include <QV/Ge/GePolyline2d.h>

#include "GeNurbCurve2dImpl.h"
#include "GeNurbCurve3dImpl.h"
#include "support/GeTestUtil.h"
#include "support/NurbsFixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using getest::knotVector;

// Copies in the given order and keeps repeats, so a test can pass duplicate points and see what
// the curve itself does with them.
QVGePoint2dArray points2d(const std::vector<QVGePoint2d>& v) {
  QVGePoint2dArray a;
  for (const QVGePoint2d& p : v)
    a.push_back(p);
  return a;
}

// The x values grow from 0.125 to 4.1, so the curve never turns back in x and its extents in x are
// those of its end points. The sampling test relies on this.
const std::vector<QVGePoint2d> kControl = {QVGePoint2d(0.125, 0.1), QVGePoint2d(1.3, 2.7), QVGePoint2d(3.9, 2.2),
                                           QVGePoint2d(4.1, 0.3)};

// Four control points at degree 3 take 4 + 3 + 1 = 8 knots. Four equal knots at each end make the
// curve start and end on the outer control points.
QVGeNurbCurve2d bezier2d() {
  return QVGeNurbCurve2d(3, knotVector({0, 0, 0, 0, 1, 1, 1, 1}), points2d(kControl));
}

TEST(NurbCurve2d, HoldsAPlanarInnerCurve) {
  const QVGeNurbCurve2d c = bezier2d();
  EXPECT_EQ(c.type(), QVGe::kNurbCurve2d);
  const QVGeNurbCurve2dImpl* impl = QVGeNurbCurve2dImpl::getImpl(&c);
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(impl->getImpl3d()->dimension(), 2);
  EXPECT_EQ(c.degree(), 3);
  EXPECT_EQ(c.numKnots(), 8);
  EXPECT_EQ(c.numControlPoints(), 4);
  EXPECT_FALSE(c.isRational());
  for (int i = 0; i < 4; ++i) {
    // Exactly the coordinates set.
    EXPECT_EQ(c.controlPointAt(i).x, kControl[i].x);
    EXPECT_EQ(c.controlPointAt(i).y, kControl[i].y);
  }
  EXPECT_TRUE(getest::throwsWithText<std::runtime_error>([&] { c.knotAt(8); }, "Error_InvalidIndex"));
  EXPECT_TRUE(getest::throwsWithText<std::runtime_error>([&] { c.controlPointAt(4); }, "Error_InvalidIndex"));
  // A weight asked of a non-rational curve throws std::out_of_range, which is not a
  // std::runtime_error, so a handler for the index errors above does not catch it.
  EXPECT_TRUE(getest::throwsWithText<std::out_of_range>([&] { c.weightAt(0); }, "Out of range"));
}

TEST(NurbCurve2d, EvaluatesAsTheSpaceCurveWithoutZ) {
  const QVGeNurbCurve2d c = bezier2d();
  std::vector<QVGePoint3d> lifted;
  for (const QVGePoint2d& p : kControl)
    lifted.push_back(QVGePoint3d(p.x, p.y, 0));
  const QVGeNurbCurve3d space(3, knotVector({0, 0, 0, 0, 1, 1, 1, 1}), getest::pointArray(lifted));
  for (int s = 0; s <= 10; ++s) {
    const QVGePoint2d p = c.evalPoint(s / 10.0);
    const QVGePoint3d q = space.evalPoint(s / 10.0);
    // No tolerance here: the planar result has to be the very double the space curve gives.
    EXPECT_EQ(p.x, q.x);
    EXPECT_EQ(p.y, q.y);
  }
  QVGeInterval range;
  c.getInterval(range);
  EXPECT_EQ(range.upperBound(), 1.0);
  EXPECT_FALSE(c.isClosed());
  double period = 0;
  EXPECT_FALSE(c.isPeriodic(period));
}

TEST(NurbCurve2d, SamplingAppendsPlanarPoints) {
  const QVGeNurbCurve2d c = bezier2d();
  QVGePoint2dArray points;
  // A marker that sampling must leave in place. It has no parameter, so points is one longer than
  // params and points[i] belongs to params[i - 1].
  points.push_back(QVGePoint2d(9, 9));
  QVGeDoubleArray params;
  c.appendSamplePoints(0, 1, 1e-3, points, &params);
  ASSERT_GT(points.size(), 3u);
  EXPECT_EQ(points.capacity(), points.size());
  EXPECT_EQ(points[0].x, 9.0);
  EXPECT_EQ(params.size() + 1, points.size());
  for (unsigned i = 1; i < points.size(); ++i)
    EXPECT_TRUE(getest::near2(points[i], c.evalPoint(params[i - 1]), 1e-12));
  // Measured through the sampling of the curve base.
  EXPECT_GT(c.length(0, 1), 0.0);
  const QVGeExtents2d box = c.getGeomExtents();
  ASSERT_TRUE(box.isValidExtents());
  EXPECT_EQ(box.minPoint().x, kControl[0].x);
  EXPECT_EQ(box.maxPoint().x, kControl[3].x);
  // At parameter 0.5 y is (0.1 + 3 * 2.7 + 3 * 2.2 + 0.3) / 8 = 1.8875. A box made from the end
  // points alone would stop at 0.3.
  EXPECT_GT(box.maxPoint().y, 1.5);
}

TEST(NurbCurve2d, APolylineGivesFitPoints) {
  const QVGePolyline2d polyline(QVGeKnotVector(1e-9),
                                points2d({QVGePoint2d(0, 0), QVGePoint2d(0, 0), QVGePoint2d(1, 0), QVGePoint2d(2, 1)}));
  const QVGeNurbCurve2d c(3, polyline);
  EXPECT_EQ(c.numFitPoints(), 3);
  // Only fit data: no definition is computed to answer this.
  EXPECT_FALSE(c.isRational());
  EXPECT_EQ(QVGeNurbCurve2dImpl::getImpl(&c)->getImpl3d()->getExtentsSize(), -2e20);
  // The first query of the definition interpolates.
  EXPECT_EQ(c.numControlPoints(), 5);
  EXPECT_EQ(c.degree(), 3);
  QVGePoint2d p;
  EXPECT_TRUE(c.getFitPointAt(2, p));
  // Knot 3 + k is the parameter of fit point k: knot 5 belongs to (2, 1), the end of the curve,
  // and knot 4 to (1, 0).
  EXPECT_TRUE(getest::near2(c.evalPoint(c.knotAt(5)), QVGePoint2d(2, 1), 1e-12));
  EXPECT_TRUE(getest::near2(c.evalPoint(c.knotAt(4)), QVGePoint2d(1, 0), 1e-9));
}

TEST(NurbCurve2d, SetDataKeepsBothRepresentationsAsGiven) {
  QVGeNurbCurve2d c;
  ASSERT_TRUE(c.setData(3, knotVector({0, 0, 0, 0, 1, 1, 1, 1}), points2d(kControl), getest::doubleArray({1, 2, 2, 1}),
                        false, points2d({QVGePoint2d(0, 0), QVGePoint2d(0, 0)}), QVGeVector2d(1, 0),
                        QVGeVector2d(0, 1)));
  // Two equal fit points both stay on this path, while the polyline constructor drops a repeat.
  EXPECT_EQ(c.numFitPoints(), 2);
  EXPECT_TRUE(c.isRational());
  EXPECT_EQ(c.numWeights(), 4);
  EXPECT_EQ(c.weightAt(1), 2.0);
  QVGeVector2d start, end;
  // The tangent flags are not set by this path.
  EXPECT_FALSE(c.getFitTangents(start, end));
  EXPECT_EQ(start.x, 1.0);
  EXPECT_EQ(end.y, 1.0);
  int degree = 0;
  // Both start opposite to the expected result, so the checks fail if the call does not write
  // them.
  bool rational = false, periodic = true;
  QVGeKnotVector knots(1e-9);
  QVGePoint2dArray control;
  QVGeDoubleArray weights;
  c.getDefinitionData(degree, rational, periodic, knots, control, weights);
  EXPECT_EQ(degree, 3);
  EXPECT_TRUE(rational);
  EXPECT_FALSE(periodic);
  ASSERT_EQ(control.size(), 4u);
  EXPECT_EQ(control[2].x, kControl[2].x);
  // A refused definition stores no fit data either.
  QVGeNurbCurve2d d;
  EXPECT_FALSE(d.setData(3, knotVector({0, 1}), points2d(kControl), QVGeDoubleArray(), false,
                         points2d({QVGePoint2d(0, 0)}), QVGeVector2d(), QVGeVector2d()));
  EXPECT_EQ(d.numFitPoints(), 0);
}

TEST(NurbCurve2d, EditsGoThroughTheInnerCurve) {
  QVGeNurbCurve2d c = bezier2d();
  QVGeNurbCurve2dImpl* impl = QVGeNurbCurve2dImpl::getImpl(&c);
  impl->setControlPointAt(1, QVGePoint2d(7, 8));
  EXPECT_EQ(c.controlPointAt(1).y, 8.0);
  EXPECT_EQ(impl->getImpl3d()->controlPointAt(1).z, 0.0);
  // Knot 4 already is 1.0, so the knots stay in order and the domain, knot 3 to knot 4, stays [0,
  // 1].
  impl->setKnotAt(4, 1.0);
  EXPECT_EQ(impl->endParam(), 1.0);
  EXPECT_TRUE(getest::near2(impl->startPoint(), kControl[0], 0.0));
  EXPECT_TRUE(getest::near2(impl->endPoint(), kControl[3], 0.0));
  EXPECT_EQ(impl->order(), 4);
  EXPECT_TRUE(getest::failsSilently([&] { impl->continuityAtKnot(1, QVGeContext::gTol); }));
}

TEST(NurbCurve2d, CopyingAndTransformingTheHandleAreUnfinished) {
  const QVGeNurbCurve2d c = bezier2d();
  EXPECT_TRUE(getest::failsSilently([&] { delete c.copy(); }));
  QVGeNurbCurve2d d(c);
  EXPECT_EQ(d.numControlPoints(), 4);
  EXPECT_TRUE(getest::failsNotImplemented([&] { d.transformBy(QVGeMatrix2d()); }, "transformBy"));
  QVGeNurbCurve2d e;
  e = c;
  EXPECT_EQ(e.controlPointAt(3).x, kControl[3].x);
}

}  // namespace
