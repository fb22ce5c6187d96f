// Plane and space matrices act on row vectors: products, the builders'
// order, inverses, scales and the property byte.
#include "support/Near.h"

#include <gmk/GkMatrix.h>
#include <gmk/GkMatrix3D.h>
#include <gmk/GkPlacement.h>
#include <gmk/Math.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using gmktest::Near;

namespace {

// Builds matrices step by step, sends points through them and compares the images with values
// worked out by hand. The mapped helpers take the point by value because Transform changes its
// argument in place, so calls can be nested to check a round trip. Table cases keep their steps in
// a function that runs on a fresh identity matrix, so no case sees another's state. Placements and
// angle normalization are checked at the end.
GkCartPoint3D mapped(const GkMatrix3D& m, GkCartPoint3D p) {
  m.Transform(p);
  return p;
}

GkCartPoint mapped(const GkMatrix& m, GkCartPoint p) {
  m.Transform(p);
  return p;
}

TEST(GkMatrix3D, TheSecondFactorOfInitActsFirst) {
  GkMatrix3D move, turn, product;
  move.Move(10, 0, 0);
  turn.Rotate(2, Math::PI / 2);
  product.Init(move, turn);
  // Turned to (0, 1, 0), then moved.
  EXPECT_TRUE(Near(mapped(product, {1, 0, 0}), {10, 1, 0}, 1e-12));
  // With the factors swapped the move acts first: (1, 0, 0) goes to (11, 0, 0), and the quarter
  // turn takes that to (0, 11, 0).
  product.Init(turn, move);
  EXPECT_TRUE(Near(mapped(product, {1, 0, 0}), {0, 11, 0}, 1e-12));
}

// The point `from` must land on `to` after `build` has run; the three scales are what the matrix
// must report for its axes, whatever turns and moves came with them.
struct BuilderCase {
  const char* what;
  std::function<void(GkMatrix3D&)> build;
  GkCartPoint3D from;
  GkCartPoint3D to;
  double scaleX, scaleY, scaleZ;
};

TEST(GkMatrix3D, BuildersActInTheOrderTheyAreCalled) {
  const BuilderCase cases[] = {
      {"insertion: scale, turn, move",
       [](GkMatrix3D& m) {
         m.ScaleX(2);
         m.ScaleY(2);
         m.ScaleZ(2);
         m.Rotate(2, 0);
         // The move comes last and so stays unscaled: 1 * 2 + 10 = 12. Moved before scaling, the
         // point would end at 22.
         m.Move(10, 0, 0);
       },
       {1, 0, 0}, {12, 0, 0}, 2, 2, 2},
      {"scale x then a quarter turn",
       [](GkMatrix3D& m) {
         m.ScaleX(3);
         // (1, 1, 0) is stretched to (3, 1, 0) and then turned to (-1, 3, 0). The x axis now
         // points along y, yet its scale is still reported as x's 3.
         m.Rotate(2, Math::PI / 2);
       },
       {1, 1, 0}, {-1, 3, 0}, 3, 1, 1},
      {"turn about x", [](GkMatrix3D& m) { m.Rotate(0, Math::PI / 2); }, {0, 1, 0}, {0, 0, 1}, 1, 1, 1},
      {"turn about a slanted axis",
       [](GkMatrix3D& m) { m.Rotate(GkVector3D(1, 1, 1), 2 * Math::PI / 3); },
       {1, 0, 0}, {0, 1, 0}, 1, 1, 1},
      {"uniform scale of a moved matrix scales the move",
       [](GkMatrix3D& m) {
         m.Move(1, 2, 3);
         m.Scale(10);
       },
       {0, 0, 0}, {10, 20, 30}, 10, 10, 10},
  };
  for (const BuilderCase& c : cases) {
    SCOPED_TRACE(c.what);
    GkMatrix3D m;
    c.build(m);
    EXPECT_TRUE(Near(mapped(m, c.from), c.to, 1e-12));
    EXPECT_NEAR(m.GetScaleX(), c.scaleX, 1e-12);
    EXPECT_NEAR(m.GetScaleY(), c.scaleY, 1e-12);
    EXPECT_NEAR(m.GetScaleZ(), c.scaleZ, 1e-12);
  }
}

TEST(GkMatrix3D, VectorsAndDirectionsIgnoreTheMove) {
  GkMatrix3D m;
  m.Scale(2, 2, 2);
  m.Move(5, 5, 5);
  GkVector3D v(1, 0, 0);
  // Only the scale reaches the vector, which grows to length 2; the direction below stays at unit
  // length under the same matrix.
  m.Transform(v);
  EXPECT_TRUE(Near(v, {2, 0, 0}, 1e-12));
  GkDirection3D d(1, 0, 0);
  m.Transform(d);
  EXPECT_TRUE(Near(d.Vector(), {1, 0, 0}, 1e-12));
}

TEST(GkMatrix3D, DivGivesTheInverseOrRefusesASingularMatrix) {
  GkMatrix3D m;
  m.ScaleX(2);
  m.Rotate(GkVector3D(0, 1, 1), 0.7);
  m.Move(3, -4, 5);
  GkMatrix3D inverse;
  ASSERT_TRUE(m.Div(inverse, 1e-16));
  const GkCartPoint3D p(0.3, -2, 7);
  // There and back must give the starting point, which holds only if the inverse undoes the move,
  // the turn and the scale in reverse order.
  EXPECT_TRUE(Near(mapped(inverse, mapped(m, p)), p, 1e-12));
  GkMatrix3D flat;
  // A zero scale flattens space onto a plane, so there is nothing to invert.
  flat.ScaleZ(0);
  GkMatrix3D untouched;
  untouched.Move(1, 1, 1);
  EXPECT_FALSE(flat.Div(untouched, 1e-16));
  // A refused Div must leave its output as it was, so the earlier move is still there, compared
  // with zero tolerance.
  EXPECT_TRUE(Near(mapped(untouched, {0, 0, 0}), {1, 1, 1}, 0));
}

struct FlagCase {
  const char* what;
  std::function<void(GkMatrix3D&)> build;
  uint8_t flags;
  bool isotropic;
};

TEST(GkMatrix3D, ResetFlagNamesWhatTheMatrixDoes) {
  using namespace GkMatrixFlags;
  const FlagCase cases[] = {
      {"identity", [](GkMatrix3D&) {}, 0, true},
      {"move", [](GkMatrix3D& m) { m.Move(1, 0, 0); }, kMove, true},
      {"turn", [](GkMatrix3D& m) { m.Rotate(2, 0.5); }, kRotate, true},
      {"uniform scale", [](GkMatrix3D& m) { m.Scale(2, 2, 2); }, kScale, true},
      {"scale of x alone", [](GkMatrix3D& m) { m.ScaleX(2); }, kScale | kAnisotropic, false},
      {"mirror in x", [](GkMatrix3D& m) { m.ScaleX(-1); }, kMirror, true},
      {"projective", [](GkMatrix3D& m) { m.Set(0, 3, 0.5); }, kProjective, true},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.what);
    GkMatrix3D m;
    c.build(m);
    // Changing a matrix leaves its flags unknown until ResetFlag works them out and keeps them for
    // Flags. The identity case has no building step, so it is left out of this check.
    if (!m.IsIdentity()) {
      EXPECT_EQ(m.Flags(), kFlagsUnknown);
    }
    EXPECT_EQ(m.ResetFlag(), c.flags);
    EXPECT_EQ(m.Flags(), c.flags);
    EXPECT_EQ(m.IsIsotropic(), c.isotropic);
  }
}

TEST(GkMatrix, PlaneMatricesFollowTheSameOrder) {
  GkMatrix m;
  m.Init(GkCartPoint(10, 20), Math::PI / 2);
  // Turned, then moved to the origin given.
  EXPECT_TRUE(Near(mapped(m, {1, 0}), {10, 21}, 1e-12));
  GkMatrix inverse;
  ASSERT_TRUE(m.Div(inverse, 1e-16));
  EXPECT_TRUE(Near(mapped(inverse, {10, 21}), {1, 0}, 1e-12));
  // A direction under a mirror in x turns round.
  GkMatrix mirror;
  mirror.ScaleX(-1);
  GkDirection d(0.0);
  mirror.Transform(d);
  EXPECT_NEAR(d.DirectionAngle(), Math::PI, 1e-12);
  EXPECT_EQ(mirror.ResetFlag(), GkMatrixFlags::kMirror);
  GkMatrix identity;
  EXPECT_EQ(identity.ResetFlag(), 0);
}

TEST(GkPlacement, MatricesIntoAndFromArePairedInverses) {
  // The matrix "from" takes the placement's own coordinates to the outer ones, so its origin lands
  // on (3, 4); "into" goes the other way.
  const GkPlacement plane(GkCartPoint(3, 4), Math::PI / 6);
  GkMatrix from, into;
  plane.GetMatrixFrom(from);
  plane.GetMatrixInto(into);
  EXPECT_TRUE(Near(mapped(from, {0, 0}), {3, 4}, 1e-12));
  EXPECT_TRUE(Near(mapped(into, mapped(from, {2, -1})), {2, -1}, 1e-12));

  const GkPlacement3D space(GkCartPoint3D(1, 2, 3), GkVector3D(0, 0, 1));
  EXPECT_TRUE(Near(space.GetAxisX(), {1, 0, 0}, 1e-12));
  EXPECT_TRUE(Near(space.GetAxisY(), {0, 1, 0}, 1e-12));
  GkMatrix3D from3, into3;
  space.GetMatrixFrom(from3);
  space.GetMatrixInto(into3);
  EXPECT_TRUE(Near(mapped(into3, mapped(from3, {5, 6, 7})), {5, 6, 7}, 1e-12));
  // The arbitrary-axis rule near the z axis and away from it.
  const GkPlacement3D tilted(GkCartPoint3D(), GkVector3D(1, 0, 0));
  // Away from z, the x axis is the z axis crossed with the normal: (0, 0, 1) x (1, 0, 0) = (0, 1,
  // 0). The y axis then completes a right-handed set.
  EXPECT_TRUE(Near(tilted.GetAxisX(), {0, 1, 0}, 1e-12));
  EXPECT_TRUE(Near(tilted.GetAxisY(), {0, 0, 1}, 1e-12));
}

TEST(MathTolerances, NormalizeAngleBringsAnglesIntoATurn) {
  const struct {
    // An angle a billionth short of a full turn must come back as 0, not as nearly a turn; -PI / 2
    // gains one turn and 5 * PI loses two.
    double in, out;
  } cases[] = {{0, 0}, {Math::PI2, 0}, {Math::PI2 - 1e-9, 0}, {-Math::PI / 2, 3 * Math::PI / 2},
               {5 * Math::PI, Math::PI}, {1, 1}};
  for (const auto& c : cases)
    EXPECT_NEAR(gmk::NormalizeAngle(c.in), c.out, 1e-12) << c.in;
  EXPECT_NEAR(Math::DEGRAD * 180, Math::PI, 1e-15);
  EXPECT_NEAR(Math::RADDEG * Math::PI, 180, 1e-12);
  EXPECT_EQ(Math::LengthEps.Get(), double(Math::LengthEps));
}

}  // namespace
