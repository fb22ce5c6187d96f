/*
 * Checks where a line or a segment meets a plane, first through the implementation class and then
 * through the public call on the linear entity. Success means exactly one common point: parallel
 * and contained lines fail, and a segment counts only if the point lies within its ends.
 */
#include <QV/Ge/GeLine3d.h>
#include <QV/Ge/GeLineSeg3d.h>
#include <QV/Ge/GePlane.h>

#include "GePlanarEntImpl.h"
#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

namespace {

using getest::near3;

TEST(PlaneLineIntersection, SinglePointsOnly) {
  const QVGePlane xy;
  QVGePoint3d p(99, 99, 99);
  // The line is unbounded, so it meets the plane at z = 0 although its base point is at z = 5 and
  // it points upwards.
  EXPECT_TRUE(QVGePlanarEntImpl::intersectWith(xy, QVGeLine3d(QVGePoint3d(0, 0, 5), QVGeVector3d(0, 0, 1)), p,
                                               QVGeContext::gTol));
  EXPECT_TRUE(near3(p, QVGePoint3d(0, 0, 0)));
  // Lying in the plane: no single point.
  EXPECT_FALSE(QVGePlanarEntImpl::intersectWith(xy, QVGeLine3d(QVGePoint3d(1, 1, 0), QVGeVector3d(1, 0, 0)), p,
                                                QVGeContext::gTol));
  // Parallel above it.
  EXPECT_FALSE(QVGePlanarEntImpl::intersectWith(xy, QVGeLine3d(QVGePoint3d(1, 1, 2), QVGeVector3d(1, 0, 0)), p,
                                                QVGeContext::gTol));
  // A segment must reach the plane.
  EXPECT_FALSE(QVGePlanarEntImpl::intersectWith(xy, QVGeLineSeg3d(QVGePoint3d(0, 0, 5), QVGePoint3d(0, 0, 1)), p,
                                                QVGeContext::gTol));
  EXPECT_TRUE(QVGePlanarEntImpl::intersectWith(xy, QVGeLineSeg3d(QVGePoint3d(2, 3, 5), QVGePoint3d(2, 3, -1)), p,
                                               QVGeContext::gTol));
  // From z = 5 to z = -1 the plane is met after 5/6 of the segment.
  EXPECT_TRUE(near3(p, QVGePoint3d(2, 3, 0)));
  // Touching with its end point.
  EXPECT_TRUE(QVGePlanarEntImpl::intersectWith(xy, QVGeLineSeg3d(QVGePoint3d(2, 3, 5), QVGePoint3d(2, 3, 0)), p,
                                               QVGeContext::gTol));
}

TEST(PlaneLineIntersection, ThroughThePublicLinearEntity) {
  QVGePlane tilted;
  // The normal is not of unit length. The plane is x + z = 1, so the Z axis meets it at z = 1.
  tilted.set(QVGePoint3d(0, 0, 1), QVGeVector3d(1, 0, 1));
  QVGePoint3d p;
  const QVGeLine3d zAxis(QVGePoint3d(0, 0, -3), QVGeVector3d(0, 0, 2));
  EXPECT_TRUE(zAxis.intersectWith(tilted, p));
  EXPECT_TRUE(near3(p, QVGePoint3d(0, 0, 1)));
  EXPECT_TRUE(tilted.isOn(p));
  // This segment ends at z = -2, short of the plane at z = 1.
  const QVGeLineSeg3d shortSeg(QVGePoint3d(0, 0, -3), QVGePoint3d(0, 0, -2));
  EXPECT_FALSE(shortSeg.intersectWith(tilted, p));
}

}  // namespace
