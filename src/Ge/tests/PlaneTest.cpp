/*
 * Checks planes at two levels: the public QVGePlane and the QVGePlaneImpl it works with. Most
 * cases define a plane, read it back through frameOf as origin, u, v and normal, and compare it
 * with isFrame. A tolerance of 0 there demands exact values, while the default of 1e-15 leaves
 * room for rounding. The later cases cover assignment and copying through the base classes, calls
 * that report "not implemented", and a general surface with its own implementation attached.
 */
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GeUvBox.h>

#include "GePlaneImpl.h"
#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

namespace {

using getest::failsNotImplemented;
using getest::failsSilently;
using getest::near2;
using getest::near3;

// Bound as a reference, so the value is read when a test uses it and not while static objects are
// still being initialized.
const QVGeTol& gTol = QVGeContext::gTol;

// u and v hold what get returns, which need not have unit length: a plane set with the axis (2, 0,
// 0) gives (2, 0, 0) back. The normal is asked for separately and does come back as a unit vector
// for those axes.
struct Frame {
  QVGePoint3d origin;
  QVGeVector3d u, v, normal;
};

Frame frameOf(const QVGePlanarEntImpl& impl) {
  Frame f;
  impl.get(f.origin, f.u, f.v);
  f.normal = impl.normal();
  return f;
}

Frame frameOf(const QVGePlanarEnt& plane) {
  Frame f;
  plane.get(f.origin, f.u, f.v);
  f.normal = plane.normal();
  return f;
}

::testing::AssertionResult isFrame(const Frame& f, const QVGePoint3d& origin, const QVGeVector3d& u,
                                   const QVGeVector3d& v, const QVGeVector3d& normal, double eps = 1e-15) {
  // All four comparisons are made before the loop starts. The first failed one in the order
  // origin, u, v, normal is returned, so its message tells which values differ.
  for (auto check : {near3(f.origin, origin, eps), near3(f.u, u, eps), near3(f.v, v, eps),
                     near3(f.normal, normal, eps)})
    if (!check)
      return check;
  return ::testing::AssertionSuccess();
}

TEST(Plane, DefaultIsTheXYPlane) {
  const QVGePlane plane;
  EXPECT_EQ(plane.type(), QVGe::kPlane);
  EXPECT_TRUE(isFrame(frameOf(plane), {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0));
  const QVGePlaneImpl impl;
  EXPECT_TRUE(isFrame(frameOf(impl), {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0));
}

TEST(Plane, StandardPlanes) {
  EXPECT_TRUE(isFrame(frameOf(QVGePlaneImpl::kXYPlane), {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0));
  EXPECT_TRUE(isFrame(frameOf(QVGePlaneImpl::kYZPlane), {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 0));
  // The order of the axes fixes the side of the normal: z cross x is +y, while x cross z would
  // give -y. That is why u is the z axis here.
  EXPECT_TRUE(isFrame(frameOf(QVGePlaneImpl::kZXPlane), {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0));
  EXPECT_EQ(QVGePlaneImpl::kZXPlane.type(), QVGe::kPlane);
}

// The second argument becomes the origin, u runs from it to the first point and v from it to the
// third. The order of the points therefore decides the direction of the normal.
TEST(Plane, ThroughThreePointsAtTheMiddleOne) {
  QVGePlane plane;
  plane.set(QVGePoint3d(1, 0, 0), QVGePoint3d(0, 0, 0), QVGePoint3d(0, 1, 0));
  EXPECT_TRUE(isFrame(frameOf(plane), {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
  // Swapping the outer points swaps u and v: (0, 1, 0) x (1, 0, 0) = (0, 0, -1), so the normal
  // turns over.
  plane.set(QVGePoint3d(0, 1, 0), QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0));
  EXPECT_TRUE(near3(plane.normal(), {0, 0, -1}));
  // The axes keep the differences as they are.
  plane.set(QVGePoint3d(3, 1, 1), QVGePoint3d(1, 1, 1), QVGePoint3d(1, 1, 5));
  // u = (3, 1, 1) - (1, 1, 1) = (2, 0, 0) and v = (1, 1, 5) - (1, 1, 1) = (0, 0, 4). Their cross
  // product is (0, -8, 0), and of the three vectors just the normal is brought to unit length.
  EXPECT_TRUE(isFrame(frameOf(plane), {1, 1, 1}, {2, 0, 0}, {0, 0, 4}, {0, -1, 0}));
}

TEST(Plane, OriginAndAxesAreStoredAsGiven) {
  QVGePlaneImpl impl;
  impl.set(QVGePoint3d(0, 0, 0), QVGeVector3d(2, 0, 0), QVGeVector3d(0, 3, 0));
  EXPECT_TRUE(isFrame(frameOf(impl), {0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {0, 0, 1}));
  QVGePoint3d origin;
  QVGeVector3d x, y;
  // Unlike get, getCoordSystem returns the axes at unit length: the stored (2, 0, 0) and (0, 3, 0)
  // come back as (1, 0, 0) and (0, 1, 0).
  impl.getCoordSystem(origin, x, y);
  EXPECT_TRUE(near3(x, {1, 0, 0}, 0));
  EXPECT_TRUE(near3(y, {0, 1, 0}, 0));
  // Parameters count in lengths of the stored axes: 4 / 2 = 2 and 6 / 3 = 2. The height of 9 above
  // the plane drops out.
  EXPECT_TRUE(near2(impl.paramOf(QVGePoint3d(4, 6, 9), gTol), {2, 2}));
  // Skewed axes: the coordinates in the frame of the stored axes.
  impl.set(QVGePoint3d(1, 1, 1), QVGeVector3d(1, 0, 0), QVGeVector3d(1, 1, 0));
  // The offset from the origin is (2, 1, 5) = 1 * (1, 0, 0) + 1 * (1, 1, 0) + 5 along the normal,
  // hence (1, 1). Plain dot products with the axes would give 2 and 3, which is right for
  // perpendicular unit axes but not for these.
  EXPECT_TRUE(near2(impl.paramOf(QVGePoint3d(3, 2, 6), gTol), {1, 1}));

  const QVGePlane built(QVGePoint3d(0, 0, 1), QVGeVector3d(0, 2, 0), QVGeVector3d(0, 0, 2));
  EXPECT_TRUE(isFrame(frameOf(built), {0, 0, 1}, {0, 2, 0}, {0, 0, 2}, {1, 0, 0}));
  built.getCoordSystem(origin, x, y);
  EXPECT_TRUE(near3(x, {0, 1, 0}, 0));
}

TEST(Plane, OriginAndNormalTakeTheArbitraryAxes) {
  QVGePlane plane;
  plane.set(QVGePoint3d(1, 2, 3), QVGeVector3d(0, 0, 2));
  // The given normal (0, 0, 2) is brought to unit length, unlike axes that are passed in directly.
  EXPECT_TRUE(isFrame(frameOf(plane), {1, 2, 3}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
  plane.set(QVGePoint3d(), QVGeVector3d(1, 0, 0));
  // u is z cross the normal, (0, 0, 1) x (1, 0, 0) = (0, 1, 0), and v is the normal cross u, (0,
  // 0, 1).
  EXPECT_TRUE(isFrame(frameOf(plane), {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}));
  plane.set(QVGePoint3d(), QVGeVector3d(0, 0, -1));
  // For a normal along z the cross product with z would vanish, so y takes its place: (0, 1, 0) x
  // (0, 0, -1) = (-1, 0, 0). Turning the normal over thus flips u and keeps v.
  EXPECT_TRUE(isFrame(frameOf(plane), {0, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}));
}

TEST(Plane, DegenerateDefinitionsPutEveryPointOnThePlane) {
  QVGePlane zero;
  zero.set(QVGePoint3d(), QVGeVector3d(0, 0, 0));
  EXPECT_TRUE(isFrame(frameOf(zero), {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0));
  // With a zero normal the distance to the plane comes out as 0 wherever the point lies. A caller
  // that needs a real plane has to look at the normal, since isOn will not reveal the problem.
  EXPECT_TRUE(zero.isOn(QVGePoint3d(5, 6, 7)));
  QVGePlane tiny;
  tiny.set(QVGePoint3d(), QVGeVector3d(0, 0, 1e-11));
  // A normal this short is not scaled up to unit length. It is kept as given and both axes become
  // zero, so the plane counts as degenerate although its normal is not exactly zero.
  EXPECT_TRUE(isFrame(frameOf(tiny), {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1e-11}, 0));
  QVGePlane line;
  // From the middle point the axes are (-1, -1, -1) and (1, 1, 1). They are parallel, so their
  // cross product and with it the normal is zero.
  line.set(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 1), QVGePoint3d(2, 2, 2));
  EXPECT_TRUE(near3(line.normal(), {0, 0, 0}, 0));
  EXPECT_TRUE(line.isOn(QVGePoint3d(0, 100, 0)));
}

TEST(Plane, DistancesAndProjection) {
  const QVGePlaneImpl& xy = QVGePlaneImpl::kXYPlane;
  EXPECT_EQ(xy.signedDistanceTo(QVGePoint3d(0, 0, -3)), -3.0);
  // Starting values that differ from the expected foot show that project really writes its result.
  QVGePoint3d foot(9, 9, 9);
  EXPECT_TRUE(xy.project(QVGePoint3d(1, 2, 3), foot, gTol));
  EXPECT_TRUE(near3(foot, {1, 2, 0}, 0));
  QVGePlane tilted;
  tilted.set(QVGePoint3d(1, 0, 0), QVGeVector3d(1, 1, 0));
  EXPECT_TRUE(tilted.project(QVGePoint3d(2, 1, 7), foot));
  // The unit normal is (1, 1, 0) / sqrt(2). The offset (2, 1, 7) - (1, 0, 0) = (1, 1, 7) lies
  // sqrt(2) along it, and taking that much away from the point leaves (1, 0, 7).
  EXPECT_TRUE(near3(foot, {1, 0, 7}, 1e-15));
  EXPECT_TRUE(xy.isOnPlane(QVGePoint3d(3, 4, 1e-10), gTol));
  // The same point 5 above the plane passes with true and fails with false, so the last argument
  // can switch the distance test off.
  EXPECT_TRUE(xy.isOn(QVGePoint3d(0, 0, 5), gTol, true));
  EXPECT_FALSE(xy.isOn(QVGePoint3d(0, 0, 5), gTol, false));
}

TEST(Plane, IsOnWithinThePointTolerance) {
  const QVGePlane xy;
  EXPECT_TRUE(xy.isOn(QVGePoint3d(0, 0, 1e-11), gTol));
  EXPECT_FALSE(xy.isOn(QVGePoint3d(0, 0, 2e-10), gTol));
  // The large x and y play no part, as just the distance along the normal is compared: 0.5 is
  // within 1.0.
  EXPECT_TRUE(xy.isOn(QVGePoint3d(1e6, -1e6, 0.5), QVGeTol(1.0)));
}

TEST(Plane, Coefficients) {
  QVGePlane plane;
  plane.set(QVGePoint3d(3, 4, 5), QVGeVector3d(0, 0, 1));
  double a, b, c, d;
  plane.getCoefficients(a, b, c, d);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 0.0);
  EXPECT_EQ(c, 1.0);
  // The coefficients satisfy ax + by + cz + d = 0 on the plane, so d is minus the dot product of
  // normal and origin: -(0 * 3 + 0 * 4 + 1 * 5) = -5.
  EXPECT_EQ(d, -5.0);
  // This is the origin given to set, not the point of the plane nearest to the world origin, which
  // would be (0, 0, 5).
  EXPECT_TRUE(near3(plane.pointOnPlane(), {3, 4, 5}, 0));
}

TEST(Plane, CoplanarAcceptsOppositeNormals) {
  const QVGePlane xy;
  QVGePlane down;
  down.set(QVGePoint3d(7, 7, 0), QVGeVector3d(0, 0, -1));
  EXPECT_TRUE(down.isCoplanarTo(xy));
  EXPECT_TRUE(xy.isCoplanarTo(down));
  QVGePlane raised;
  raised.set(QVGePoint3d(0, 0, 1), QVGeVector3d(0, 0, 1));
  EXPECT_FALSE(raised.isCoplanarTo(xy));
  QVGePlane tilted;
  // This plane shares the origin with xy, so the direction of the normal alone has to tell the two
  // apart.
  tilted.set(QVGePoint3d(), QVGeVector3d(0, 1, 1));
  EXPECT_FALSE(tilted.isCoplanarTo(xy));
}

TEST(Plane, EnvelopeIsUnbounded) {
  const QVGePlaneImpl& xy = QVGePlaneImpl::kXYPlane;
  QVGeUvBox box;
  // Bounds are set beforehand to show that getEnvelope removes them instead of keeping or widening
  // them.
  box.u.set(1.0, 2.0);
  xy.getEnvelope(box);
  EXPECT_FALSE(box.u.isBoundedBelow());
  EXPECT_FALSE(box.u.isBoundedAbove());
  EXPECT_FALSE(box.v.isBoundedAbove());
  EXPECT_EQ(box.u.tolerance(), 1e-12);
  EXPECT_EQ(QVGePlanarEntImpl().type(), QVGe::kPlanarEnt);
}

// Planar data moves between any two planar entities.
TEST(Plane, PlanarAssignmentBetweenPlanesCopies) {
  QVGePlane a, b;
  b.set(QVGePoint3d(1, 2, 3), QVGeVector3d(1, 0, 0));
  // The reference makes the next line use the operator= of QVGePlanarEnt and not that of
  // QVGePlane. The origin and axes must still come over, and the target stays a kPlane.
  QVGePlanarEnt& asPlanar = a;
  asPlanar = b;
  EXPECT_TRUE(isFrame(frameOf(a), {1, 2, 3}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}));
  EXPECT_EQ(a.type(), QVGe::kPlane);
}

TEST(Plane, PlaneAssignmentAndCopy) {
  QVGePlane source;
  source.set(QVGePoint3d(1, 1, 1), QVGeVector3d(0, 1, 0));
  QVGePlane target;
  target = source;
  // Going through a second name makes the next line a self-assignment, which must leave the plane
  // as it was.
  const QVGePlane& same = target;
  target = same;
  EXPECT_TRUE(isFrame(frameOf(target), {1, 1, 1}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}));
  QVGePlane copy(source);
  // Changing the source afterwards shows that neither the copy nor the assigned plane shares its
  // data.
  source.set(QVGePoint3d(), QVGeVector3d(0, 0, 1));
  EXPECT_TRUE(near3(copy.normal(), {0, 1, 0}, 0));
  EXPECT_TRUE(near3(target.normal(), {0, 1, 0}, 0));
}

TEST(Plane, AssignmentFromAnEntityWithoutPlanarDataIsNotImplemented) {
  QVGePlane plane;
  const QVGePlanarEnt bare;
  EXPECT_TRUE(failsNotImplemented([&] { static_cast<QVGePlanarEnt&>(plane) = bare; }, "operator="));
  // The refused assignment left the target as it was, still the default XY plane.
  EXPECT_TRUE(near3(plane.normal(), {0, 0, 1}, 0));
}

TEST(Plane, CopiesOfTheBasesCarryNoImplementation) {
  const QVGePlane plane;
  // Copying a plane into one of its base classes gives an object without an implementation, so
  // code that fetches one with getImpl has to expect null.
  const QVGePlanarEnt planar(plane);
  const QVGeSurface surface(plane);
  EXPECT_EQ(QVGeEntity3dImpl::getImpl(&planar), nullptr);
  EXPECT_EQ(QVGeEntity3dImpl::getImpl(&surface), nullptr);
}

TEST(Plane, NotImplementedOperations) {
  QVGePlane plane;
  QVGePoint3d out;
  EXPECT_TRUE(failsNotImplemented([&] { plane.set(QVGePoint3d(), QVGeVector3d::kXAxis, QVGeVector3d::kYAxis); },
                                  "set"));
  EXPECT_TRUE(failsNotImplemented([&] { plane.project(QVGePoint3d(), QVGeVector3d::kZAxis, out); }, "project"));
}

TEST(Surface, GeneralSurfacesAreUnfinished) {
  QVGeSurface surface;
  surface.connectTo(new QVGeSurfaceImpl);
  EXPECT_EQ(surface.type(), QVGe::kSurface);
  EXPECT_TRUE(surface.isKindOf(QVGe::kSurface));
  EXPECT_FALSE(surface.isKindOf(QVGe::kPlanarEnt));
  QVGePoint3d out;
  EXPECT_TRUE(failsNotImplemented([&] { surface.project(QVGePoint3d(), out); }, "project"));
  // The unchecked cast is right because connectTo attached a QVGeSurfaceImpl above.
  const auto* impl = static_cast<const QVGeSurfaceImpl*>(QVGeEntity3dImpl::getImpl(&surface));
  EXPECT_TRUE(failsNotImplemented([&] { impl->isOn(surface, QVGePoint3d(), gTol); }, "isOn"));
  QVGePoint2d uv;
  EXPECT_TRUE(failsNotImplemented([&] { impl->isOn(surface, QVGePoint3d(), uv, gTol); }, "isOn"));
  QVGeUvBox box;
  EXPECT_TRUE(failsSilently([&] { impl->getEnvelope(box); }));
}

TEST(Surface, APlaneProjectsAsASurface) {
  QVGePlane plane;
  plane.set(QVGePoint3d(0, 0, 2), QVGeVector3d(0, 0, 1));
  // Through the base class the call must still reach the plane's own projection, where a surface
  // with the general implementation reports "not implemented".
  const QVGeSurface& surface = plane;
  QVGePoint3d foot;
  EXPECT_TRUE(surface.project(QVGePoint3d(4, 5, 6), foot));
  EXPECT_TRUE(near3(foot, {4, 5, 2}, 0));
}

}  // namespace
