// The drawing-output wrapper's matrix stack (row vectors, the pushed matrix
// acting first), its scales and its plane geometry.
#include "ACADRead/Wraplt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives the output wrapper through its public calls and compares the results with values worked
// out by hand. The matrix tests push insertions or whole matrices, read the product of the stack
// through mapped points and scales, then pop, save or reset it. Pushes and pops have to pair up,
// because the current matrix and both scales follow the stack. The geometry tests use static
// functions that need no wrapper and return results through reference arguments.
constexpr double kPi = 3.14159265358979323846;

GkCartPoint3D mapped(const SLWrapperLT& w, double x, double y, double z) {
  return w.ConvertPoint3D(QVGePoint3d(x, y, z), true);
}

// The tolerance is needed because a 90 degree turn leaves rounding residue, as cos(π/2) is about
// 6e-17 in doubles rather than 0.
void expectPoint(const GkCartPoint3D& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-12);
  EXPECT_NEAR(p.y, y, 1e-12);
  EXPECT_NEAR(p.z, z, 1e-12);
}

TEST(WrapperMatrix, NothingPushedMapsNothing) {
  SLWrapperLT w;
  const GkCartPoint p = w.ConvertPt3DTo2D(QVGePoint3d(1, 2, 3), true);
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, 2);
  // Popping an empty stack is harmless: the matrix stays identity and the scale 1.
  w.DelMtrWLT();
  EXPECT_TRUE(w.CurrentMatrix().IsIdentity());
  EXPECT_EQ(w.ScaleX(), 1.0);
}

TEST(WrapperMatrix, InsertionScalesTurnsAndMovesAndPopsBack) {
  SLWrapperLT w;
  w.AddMtrWLT(10, 0, 0, 0, 2, 2, 2);
  expectPoint(mapped(w, 1, 0, 0), 12, 0, 0);
  EXPECT_DOUBLE_EQ(w.ScaleX(), 2);
  EXPECT_DOUBLE_EQ(w.ScaleY(), 2);
  w.DelMtrWLT();
  expectPoint(mapped(w, 1, 0, 0), 1, 0, 0);
  EXPECT_DOUBLE_EQ(w.ScaleX(), 1);
  // Scaled first, then turned, then moved.
  w.AddMtrWLT(5, 5, 0, 90, 3, 1, 1);
  // (1,0,0) is scaled to (3,0,0), turned to (0,3,0) and moved to (5,8,0); moving before turning
  // would end elsewhere.
  expectPoint(mapped(w, 1, 0, 0), 5, 8, 0);
  // A vector is turned and scaled, never moved.
  const GkVector3D v = w.ConvertVector3D(QVGeVector3d(1, 0, 0), true);
  EXPECT_NEAR(v.x, 0, 1e-12);
  EXPECT_NEAR(v.y, 3, 1e-12);
}

// The inner (pushed) matrix acts first; a pop gives back exactly the matrix
// before the matching push.
TEST(WrapperMatrix, InnerMatrixActsFirstAndPopRestores) {
  SLWrapperLT w;
  w.AddMtrWLT(100, 0, 0, 0, 1, 1, 1);
  const GkMatrix3D afterA = w.CurrentMatrix();
  w.AddMtrWLT(0, 0, 0, 90, 1, 1, 1);
  // Turned by the inner matrix, then moved by the outer one.
  expectPoint(mapped(w, 1, 0, 0), 100, 1, 0);
  w.DelMtrWLT();
  EXPECT_TRUE(w.CurrentMatrix() == afterA);
  EXPECT_EQ(w.StackDepth(), 1u);
  w.DelMtrWLT();
  EXPECT_EQ(w.StackDepth(), 0u);
}

TEST(WrapperMatrix, EngineMatricesBecomeRowMatrices) {
  SLWrapperLT w;
  QVGeMatrix3d engine;
  engine.setToIdentity();
  engine(0, 3) = 7;  // the move stands in the fourth column
  engine(1, 3) = 8;
  // Conversion transposes: the engine's fourth column becomes the kernel's fourth row, and
  // converting back reverses it.
  const GkMatrix3D kernel = w.ConvertMatrix3D(engine);
  EXPECT_EQ(kernel.Get(3, 0), 7);
  EXPECT_EQ(kernel.Get(3, 1), 8);
  EXPECT_EQ(kernel.Flags(), 0x80);
  const QVGeMatrix3d back = w.ConvertMatrix3D(kernel);
  EXPECT_EQ(back(0, 3), 7);
  EXPECT_EQ(back(1, 3), 8);
  GkMatrix planar;
  w.ConvertMtr3Dto2D(kernel, planar);
  EXPECT_EQ(planar.Get(2, 0), 7);
  EXPECT_EQ(planar.Get(2, 1), 8);
}

TEST(WrapperMatrix, SavedMatrixComesBackWhateverHappenedBetween) {
  SLWrapperLT w;
  w.AddMtrWLT(1, 2, 3, 30, 2, 3, 1);
  const GkMatrix3D before = w.CurrentMatrix();
  w.SaveMtrAndDeleteIt();
  EXPECT_TRUE(w.CurrentMatrix().IsIdentity());
  EXPECT_EQ(w.ScaleX(), 1);
  w.AddMtrWLT(5, 5, 5, 10, 4, 4, 4);
  w.DelMtrWLT();
  w.RestoreMtrAfterSave();
  EXPECT_TRUE(w.CurrentMatrix() == before);
  // The scale survives the 30 degree turn; the matrix's diagonal entry alone would give 2·cos 30°,
  // about 1.73.
  EXPECT_NEAR(w.ScaleX(), 2, 1e-12);
  EXPECT_NEAR(w.ScaleY(), 3, 1e-12);
}

TEST(WrapperMatrix, ScalesAndTheirGuards) {
  SLWrapperLT w;
  w.AddMtrWLT(0, 0, 0, 0, 0, 2, 1);
  double v = 3;
  // True picks the X scale, which is 0 here, so the division is skipped and v stays 3; false picks
  // Y, giving 3 / 2 = 1.5.
  w.DivScaleWLT(v, true);
  EXPECT_EQ(v, 3);
  w.DivScaleWLT(v, false);
  EXPECT_EQ(v, 1.5);
  w.ScaleWLT(v, false);
  EXPECT_EQ(v, 3);
  // A deviation of 5e-7 still counts as single scale, while 1e-5 above or 2e-5 below does not.
  const struct {
    double scale;
    bool notSingle;
  } rows[] = {{1.0000005, false}, {1.00001, true}, {1.0, false}, {0.99998, true}};
  for (const auto& row : rows) {
    SLWrapperLT s;
    s.AddMtrWLT(0, 0, 0, 0, row.scale, 1, 1);
    EXPECT_EQ(s.IsNotSingleScaleWLT(), row.notSingle) << row.scale;
  }
  w.SetViewPortScaleWLT(4);
  w.ViewPortScaleWLT(v);
  EXPECT_EQ(v, 12);
  w.DivViewPortScaleWLT(v);
  EXPECT_EQ(v, 3);
}

TEST(WrapperMatrix, AnglesTurnWithTheMatrix) {
  SLWrapperLT w;
  GkMatrix3D mirror;
  mirror.ScaleX(-1);
  w.AddMtrWLT(mirror);
  double angle = 0;
  w.TransformRadAngleWLT(angle);
  // Direction (1,0) becomes (-1,0), which is π or -π alike, hence the absolute value.
  EXPECT_NEAR(std::fabs(angle), kPi, 1e-12);
  double x = 1;
  double y = 2;
  w.TransformPoint2DWLT(x, y);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, 2);
}

TEST(WrapperGeometry, PlaneGeometry) {
  int kp = -1;
  double xp = 5;
  double yp = 5;
  // Each line is a point and an angle in degrees. These two are parallel, so kp becomes 0 and the
  // stale 5s are overwritten with 0.
  SLWrapperLT::IntersectLinLinWLT(0, 0, 0, 0, 1, 0, kp, xp, yp);
  EXPECT_EQ(kp, 0);
  EXPECT_EQ(xp, 0);
  EXPECT_EQ(yp, 0);
  SLWrapperLT::IntersectLinLinWLT(0, 0, 0, 2, -1, 90, kp, xp, yp);
  EXPECT_EQ(kp, 1);
  EXPECT_NEAR(xp, 2, 1e-12);
  EXPECT_NEAR(yp, 0, 1e-12);
  SLWrapperLT::CutLlWLT(0, 0, 4, 4, 0, 4, 4, 0, kp, xp, yp);
  EXPECT_EQ(kp, 1);
  EXPECT_NEAR(xp, 2, 1e-12);
  EXPECT_NEAR(yp, 2, 1e-12);
  SLWrapperLT::PerpendicularWLT(1, 5, 0, 0, 10, 0, xp, yp);
  EXPECT_NEAR(xp, 1, 1e-12);
  EXPECT_NEAR(yp, 0, 1e-12);
  // The foot of the perpendicular falls before the segment's start, so the distance runs to the
  // end point (0,0): 3-4-5. The endless line below gives 4.
  EXPECT_NEAR(SLWrapperLT::DistancePntLineSegWLT(-3, 4, 0, 0, 10, 0), 5, 1e-12);
  EXPECT_NEAR(SLWrapperLT::DistancePntLineWLT(-3, 4, 0, 0, 0), 4, 1e-12);
  EXPECT_NEAR(SLWrapperLT::Angle(0, 0, 0, -1), 270, 1e-12);
  double mx = 0;
  double my = 0;
  SLWrapperLT::MovePointWLT(mx, my, 90, 2);
  EXPECT_NEAR(mx, 0, 1e-12);
  EXPECT_NEAR(my, 2, 1e-12);

  RectProp rect{{0, 0}, {2, 2}};
  // Z is ignored and a point on the border counts as inside.
  EXPECT_TRUE(SLWrapperLT::Within(rect, GkCartPoint3D(2, 0, 9)));
  EXPECT_FALSE(SLWrapperLT::Within(rect, GkCartPoint3D(2.1, 0, 0)));
  // With a planar point the overload grows the rectangle to include it instead of testing it.
  SLWrapperLT::Within(rect, GkCartPoint(-1, 3));
  EXPECT_EQ(rect.m_pBot.m_x, -1);
  EXPECT_EQ(rect.m_pTop.m_y, 3);
  SLWrapperLT::Inflate(rect, 1, 1);
  EXPECT_EQ(rect.m_pBot.m_x, -2);
  EXPECT_EQ(rect.m_pTop.m_x, 3);
}

TEST(WrapperMatrix, ResetEmptiesTheStack) {
  SLWrapperLT w;
  w.AddRefWLT();
  w.AddMtrWLT(1, 0, 0, 0, 2, 2, 2);
  w.m_stampInc = true;
  w.ResetWLT();
  EXPECT_EQ(w.StackDepth(), 0u);
  EXPECT_TRUE(w.CurrentMatrix().IsIdentity());
  EXPECT_EQ(w.RefCount(), 0);
  EXPECT_FALSE(w.m_stampInc);
  // The count stops at 0 rather than going negative.
  w.DecRefWLT();
  EXPECT_EQ(w.RefCount(), 0);
}

}  // namespace
