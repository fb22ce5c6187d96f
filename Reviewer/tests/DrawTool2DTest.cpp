// The 2D drawing tool: window pixels to sheet points, sheet points to the
// window, pens, texts, curves as polygons, hot-point squares and the
// placement matrices of the sheet's views.
#include "support/ReviewerTest.h"

#include "Model/2D/DrawTool2D.h"

#include <gmk/GkArc.h>
#include <gmk/GkLine.h>

#include <cmath>

namespace {

using reviewer::DCPen;
using reviewer::DrawTool2D;
using reviewer::I_DrawData;
using tvhost::DrawOp;

// The scale goes in before the move, so the offset is not scaled itself: x becomes x * scale + dx.
// With (-50, 10, 0.5) the point (10, 20) lands on (10 * 0.5 - 50, 20 * 0.5 + 10) = (-45, 20).
GkMatrix moveScale(double dx, double dy, double scale) {
  GkMatrix m;
  m.Scale(scale);
  m.Move(dx, dy);
  return m;
}

class DrawTool2DTest : public reviewertest::ReviewerTest {
 protected:
  void SetUp() override {
    ReviewerTest::SetUp();
    tool.Set(&draw, &window);
  }
  // A reference to the live log of the drawing object, so clearing it through this call starts a
  // fresh recording between two draws.
  std::vector<DrawOp>& ops() { return draw.State().ops; }

  GrDraw draw;
  GrSheetVisualEditor sheet;
  // Takes the addresses of draw and sheet, which is why both are declared before it and destroyed
  // after it.
  ApGraphWindow window{&draw, &sheet};
  DrawTool2D tool;
};

// Without Set() the conversions must leave their output arguments alone, so the preset 7 and 8
// survive, and the scale falls back to 1.
TEST_F(DrawTool2DTest, AnUnboundToolDrawsAndConvertsNothing) {
  DrawTool2D unbound;
  double wx = 7, wy = 8, wz = 9;
  unbound.DPtoPP(10, 20, wx, wy, wz);
  unbound.APtoLP(1, 2, 0, wx, wy);
  EXPECT_EQ(wx, 7);
  EXPECT_EQ(wy, 8);
  EXPECT_EQ(unbound.GetScale(), 1.0);
  unbound.DrawSquare({0, 0}, I_DrawData());
  unbound.DrawCurve(GkArc({0, 0}, 1), I_DrawData());
  unbound.WantSystemPen(DCPen(RGB(1, 2, 3), 1, 0));
  EXPECT_TRUE(unbound.GetMatrixPlace(0).IsIdentity());
  EXPECT_TRUE(ops().empty());
}

TEST_F(DrawTool2DTest, PixelsBecomeSheetPointsAndSheetPointsLogical) {
  draw.State().pixelToSheet = moveScale(-50, 10, 0.5);
  // The exact inverse of the pixel matrix above: -45 * 2 + 100 = 10 and 20 * 2 - 20 = 20, so the
  // second conversion returns to the pixel it began with.
  draw.State().sheetToLogical = moveScale(100, -20, 2);
  draw.State().scale = 2;
  double wx = 0, wy = 0, wz = 42;
  tool.DPtoPP(10, 20, wx, wy, wz);
  EXPECT_DOUBLE_EQ(wx, -45);
  EXPECT_DOUBLE_EQ(wy, 20);
  EXPECT_EQ(wz, 42);  // left as the caller set it
  tool.APtoLP(-45, 20, 0, wx, wy);
  EXPECT_DOUBLE_EQ(wx, 10);
  EXPECT_DOUBLE_EQ(wy, 20);
  EXPECT_EQ(tool.GetScale(), 2);
}

TEST_F(DrawTool2DTest, PensTextsAndMovesReachTheDrawingObject) {
  tool.WantSystemPen(DCPen(RGB(51, 102, 0), 3, 0));
  FontParams params;
  params.name = L"Tool test";
  const IFont* font = GetDefIFontCache()->GetFont(params, 1, 1);
  tool.GuiTextOut(5, 6, L"12", RGB(0, 255, 0), *font);
  tool.GoUp(1, 2);
  tool.GoDn(3, 4);
  ASSERT_EQ(ops().size(), 4u);
  EXPECT_EQ(ops()[0].kind, DrawOp::Pen);
  // A COLORREF keeps red in its lowest byte: 51 is 0x33 and 102 is 0x66, which gives 0x006633.
  EXPECT_EQ(ops()[0].color, 0x006633u);
  EXPECT_EQ(ops()[0].width, 3);
  EXPECT_EQ(ops()[1].kind, DrawOp::Text);
  EXPECT_EQ(ops()[1].text, L"12");
  EXPECT_EQ(ops()[1].color, 0x00FF00u);
  // Compared by address: the tool hands on the very font it was given and looks up no other.
  EXPECT_EQ(ops()[1].font, font);
  EXPECT_EQ(ops()[1].flags, 0);
  EXPECT_EQ(ops()[2].kind, DrawOp::MoveTo);
  EXPECT_EQ(ops()[3].kind, DrawOp::LineTo);
  EXPECT_EQ(ops()[3].x, 3);
}

TEST_F(DrawTool2DTest, SquareSpansMinusThreeToFourAroundItsLogicalPoint) {
  draw.State().sheetToLogical = moveScale(90, 80, 1);
  tool.DrawSquare({10, 20}, I_DrawData());
  // The sheet point (10, 20) moves to (100, 100), and 100 - 3 = 97 and 100 + 4 = 104 give the
  // sides. The fifth point repeats the first and closes the square.
  const double expected[][2] = {{97, 104}, {104, 104}, {104, 97}, {97, 97}, {97, 104}};
  ASSERT_EQ(ops().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(ops()[i].kind, i == 0 ? DrawOp::MoveTo : DrawOp::LineTo) << i;
    EXPECT_EQ(ops()[i].x, expected[i][0]) << i;
    EXPECT_EQ(ops()[i].y, expected[i][1]) << i;
  }
}

TEST_F(DrawTool2DTest, CurvesAreDrawnAsPolygonsInDrawingSpaceAtTheSystemAccuracy) {
  // The shift carries the centre to (1000, 0). Points 10 away from there show both that the matrix
  // was applied and that the vertices lie on the arc.
  draw.State().sheetToDrawing = moveScale(1000, 0, 1);
  SyVariables::GetVars().SetAccuracy(0.01);
  tool.DrawCurve(GkArc({0, 0}, 10), I_DrawData());
  ASSERT_EQ(ops().size(), 1u);
  // A copy, because the log is cleared before the two point counts are compared.
  const auto fine = ops()[0].points;
  ASSERT_GT(fine.size(), 8u);
  for (const GkCartPoint& p : fine)
    EXPECT_NEAR(p.DistanceTo({1000, 0}), 10, 1e-9);
  ops().clear();
  SyVariables::GetVars().SetAccuracy(1);
  tool.DrawCurve(GkArc({0, 0}, 10), I_DrawData());
  // Set before the ASSERT below, which leaves the function when it fails; the setting is shared
  // and could otherwise stay at 1 for later tests.
  SyVariables::GetVars().SetAccuracy(0.05);
  ASSERT_EQ(ops().size(), 1u);
  EXPECT_LT(ops()[0].points.size(), fine.size());

  // An open curve is one polygon of its points too.
  ops().clear();
  tool.DrawCurve(GkLineSegment({0, 0}, {5, 0}), I_DrawData());
  ASSERT_EQ(ops().size(), 1u);
  EXPECT_EQ(ops()[0].points.size(), 2u);
}

TEST_F(DrawTool2DTest, ViewPlacementComesOnlyFromTheSheetsOwnEditor) {
  // Neither the identity nor a plain move, so an identity answer further down can't be mistaken
  // for this placement.
  GkMatrix placed = moveScale(30, 40, 2);
  placed.Rotate(0.5);
  sheet.AddView(2, placed);
  EXPECT_EQ(tool.GetMatrixPlace(2), placed);
  const GkMatrix missing = tool.GetMatrixPlace(3);
  EXPECT_TRUE(missing.IsIdentity());
  EXPECT_EQ(missing.Flags(), 0);

  // Editors that are not the sheet's visual editor itself place no views.
  struct DerivedEditor : GrSheetVisualEditor {};
  DerivedEditor derived;
  derived.AddView(2, placed);
  GrSheetEditor plain;
  plain.AddView(2, placed);
  // The null editor comes last, so the window keeps no pointer to the local editors once they are
  // gone.
  for (GrEditor* editor : {static_cast<GrEditor*>(&derived), static_cast<GrEditor*>(&plain),
                           static_cast<GrEditor*>(nullptr)}) {
    window.SetEditor(editor);
    EXPECT_TRUE(tool.GetMatrixPlace(2).IsIdentity());
  }
  tool.Set(&draw, nullptr);
  EXPECT_TRUE(tool.GetMatrixPlace(2).IsIdentity());
}

}  // namespace
