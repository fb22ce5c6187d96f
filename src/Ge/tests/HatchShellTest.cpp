/*
 * Checks the triangles that a solid hatch fill adds to a shell: their vertices, their index lists
 * and which edges are visible. Most tests build a boundary, pass it to solidFill() and then
 * compare the raw arrays or derived measures such as the area and the visible parts of a vertical
 * line. The fill cuts the region into trapezoids at vertical lines, so much of the checking is
 * about hiding those cuts while the real outline stays visible. The last two tests run the fill
 * directly, once on a shell that already has content and once with an invalid style.
 */
#include "GeHatchFill.h"
#include "support/GeTestUtil.h"
#include "support/HatchBoundary.h"

#include <QV/Ge/GeShellData.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using getest::HatchBoundary;
using getest::HatchRun;
using getest::StrokeList;

QVGeShellData solidFill(const HatchBoundary& b, QVGeIslandStyle style = kIslandStyleNormal) {
  QVGeShellData shell;
  HatchRun run;
  run.solid = true;
  run.style = style;
  run.shell = &shell;
  StrokeList out;
  // This stroke has to be gone afterwards: the fill empties the list even when it produces only
  // faces.
  out.append({9, 9}, {9, 10});
  run.fill(b, nullptr, out);
  EXPECT_TRUE(out.strokes.empty());
  return shell;
}

std::vector<int> ints(const QVArray<int>& a) { return std::vector<int>(a.begin(), a.end()); }
// Widens the flags to int so that a failed comparison prints numbers instead of characters.
std::vector<int> bytes(const QVArray<unsigned char>& a) { return std::vector<int>(a.begin(), a.end()); }

// One side of one face, in the face's own direction. A side shared by two faces appears twice,
// each time with its own flag.
struct Edge {
  QVGePoint3d p, q;
  bool visible;
};

// Every face edge with its visibility.
std::vector<Edge> edges(const QVGeShellData& shell) {
  std::vector<Edge> out;
  // Faces come as groups of four ints and flags as groups of three, so the two sizes have to agree
  // before they are indexed.
  EXPECT_EQ(shell.m_faces.size() % 4, 0u);
  EXPECT_EQ(shell.m_edgeVisibility.size(), 3 * (shell.m_faces.size() / 4));
  for (unsigned f = 0; f < shell.m_faces.size() / 4; ++f) {
    EXPECT_EQ(shell.m_faces[4 * f], 3);
    for (unsigned k = 0; k < 3; ++k) {
      // For k = 2 the edge closes the triangle, from the third corner back to the first.
      const int a = shell.m_faces[4 * f + 1 + k], b = shell.m_faces[4 * f + 1 + (k + 1) % 3];
      out.push_back({shell.m_vertices[static_cast<unsigned>(a)], shell.m_vertices[static_cast<unsigned>(b)],
                     shell.m_edgeVisibility[3 * f + k] != 0});
    }
  }
  return out;
}

// Adds absolute areas, so faces that overlap make the sum too large instead of cancelling out.
double area(const QVGeShellData& shell) {
  double sum = 0;
  for (unsigned f = 0; f < shell.m_faces.size() / 4; ++f) {
    const QVGePoint3d& a = shell.m_vertices[static_cast<unsigned>(shell.m_faces[4 * f + 1])];
    const QVGePoint3d& b = shell.m_vertices[static_cast<unsigned>(shell.m_faces[4 * f + 2])];
    const QVGePoint3d& c = shell.m_vertices[static_cast<unsigned>(shell.m_faces[4 * f + 3])];
    sum += 0.5 * std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
  }
  return sum;
}

// The y ranges of the visible edges on the vertical line x, merged.
std::vector<std::pair<double, double>> visibleOnLine(const QVGeShellData& shell, double x) {
  std::vector<std::pair<double, double>> ranges;
  for (const Edge& e : edges(shell)) {
    // Exact comparison works because the tests ask for whole-number positions taken from the
    // boundary corners.
    if (e.visible && e.p.x == x && e.q.x == x)
      ranges.push_back({std::min(e.p.y, e.q.y), std::max(e.p.y, e.q.y)});
  }
  std::sort(ranges.begin(), ranges.end());
  std::vector<std::pair<double, double>> merged;
  for (const auto& r : ranges) {
    // Ranges that touch are joined as well, so a side split into {0,1} and {1,2} reads as {0,2}.
    // This relies on the sort by lower end.
    if (!merged.empty() && r.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, r.second);
    else
      merged.push_back(r);
  }
  return merged;
}

TEST(HatchShell, UnitSquare) {
  HatchBoundary square;
  square.box(0, 0, 1, 1, 0x1);
  const QVGeShellData shell = solidFill(square);
  ASSERT_EQ(shell.m_vertices.size(), 4u);
  // A trapezoid's vertices come left end first, lower before upper.
  const double expected[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (unsigned i = 0; i < 4; ++i) {
    EXPECT_EQ(shell.m_vertices[i].x, expected[i][0]);
    EXPECT_EQ(shell.m_vertices[i].y, expected[i][1]);
    EXPECT_EQ(shell.m_vertices[i].z, 0.0);
  }
  EXPECT_EQ(ints(shell.m_faces), (std::vector<int>{3, 0, 1, 2, 3, 2, 1, 3}));
  // Edges 0-1 and 2-0 of the first face are the left and bottom sides, and 1-3 and 3-2 of the
  // second are the top and right ones. The two zeros are the diagonal 1-2, seen from both faces.
  EXPECT_EQ(bytes(shell.m_edgeVisibility), (std::vector<int>{1, 0, 1, 0, 1, 1}));
  EXPECT_TRUE(shell.m_colors.isEmpty());
}

TEST(HatchShell, TriangleMeetingAtItsLeftEndIsOneFace) {
  HatchBoundary triangle;
  triangle.loop({{0, 1}, {2, 0}, {2, 2}}, 0x1);
  const QVGeShellData shell = solidFill(triangle);
  ASSERT_EQ(shell.m_vertices.size(), 3u);
  EXPECT_EQ(shell.m_vertices[0].x, 0.0);
  EXPECT_EQ(shell.m_vertices[0].y, 1.0);
  EXPECT_EQ(shell.m_vertices[1].y, 0.0);
  EXPECT_EQ(shell.m_vertices[2].y, 2.0);
  // The left end has no height, so its two corners are one vertex and the usual second triangle
  // falls away.
  EXPECT_EQ(ints(shell.m_faces), (std::vector<int>{3, 1, 0, 2}));
  // The vertical side was hidden (1, 1, 0) until the pass over the vertical
  // boundary.
  EXPECT_EQ(bytes(shell.m_edgeVisibility), (std::vector<int>{1, 1, 1}));
}

TEST(HatchShell, AnIntervalThatGoesOnIsOneTrapezoid) {
  // The square's events lie above the rectangle's interval and do not end it.
  HatchBoundary b;
  b.box(0, 0, 2, 3, 0x1).box(0.5, 5, 1.5, 6, 0x1);
  const QVGeShellData shell = solidFill(b);
  // Two trapezoids of two triangles each: 4 faces of 4 ints. A cut of the rectangle at x = 0.5 or
  // 1.5 would raise the count.
  EXPECT_EQ(shell.m_faces.size(), 16u);
  EXPECT_EQ(shell.m_vertices.size(), 8u);
  EXPECT_DOUBLE_EQ(area(shell), 7.0);
  // The square's trapezoid closes first; then the rectangle's, from x = 0 to
  // x = 2 in one piece.
  EXPECT_EQ(shell.m_vertices[0].x, 0.5);
  EXPECT_EQ(shell.m_vertices[4].x, 0.0);
  EXPECT_EQ(shell.m_vertices[6].x, 2.0);
}

TEST(HatchShell, WithoutVerticalBoundaryVerticalEdgesStayHidden) {
  HatchBoundary diamond;
  // The corners (1,0) and (1,2) force a cut at x = 1, which leaves one triangle on each side with
  // two slanted outline edges and one vertical edge.
  diamond.loop({{1, 0}, {2, 1}, {1, 2}, {0, 1}}, 0x1);
  const QVGeShellData shell = solidFill(diamond);
  EXPECT_DOUBLE_EQ(area(shell), 2.0);
  int vertical = 0, outline = 0;
  for (const Edge& e : edges(shell)) {
    if (e.p.x == e.q.x) {
      ++vertical;
      EXPECT_FALSE(e.visible);
    } else if (std::fabs(std::fabs(e.p.y - e.q.y) - std::fabs(e.p.x - e.q.x)) < 1e-12 &&
               std::fabs(e.p.x - e.q.x) == 1.0) {
      ++outline;
      EXPECT_TRUE(e.visible);
    }
  }
  EXPECT_EQ(vertical, 2);  // the two sides of the cut at x = 1
  EXPECT_EQ(outline, 4);
}

TEST(HatchShell, VerticalEdgesShowOnlyWhereOneSideIsFilled) {
  // Two squares side by side: their common side has filled area on both sides.
  HatchBoundary pair;
  pair.box(0, 0, 1, 1, 0x1).box(1, 0, 2, 1, 0x1);
  const QVGeShellData both = solidFill(pair);
  EXPECT_DOUBLE_EQ(area(both), 2.0);
  // The common side belongs to faces of both squares, and neither may show it.
  EXPECT_TRUE(visibleOnLine(both, 1).empty());
  EXPECT_EQ(visibleOnLine(both, 0), (std::vector<std::pair<double, double>>{{0, 1}}));
  EXPECT_EQ(visibleOnLine(both, 2), (std::vector<std::pair<double, double>>{{0, 1}}));

  // A tall rectangle with a short one against the upper half of its side: the
  // side is split, the lower half shows.
  HatchBoundary step;
  // The right side of the tall box runs from (1,0) to (1,2). Its upper half is covered by the
  // neighbour, so a vertex at (1,1) has to divide it, because an edge has only one flag.
  step.box(0, 0, 1, 2, 0x1).box(1, 1, 2, 2, 0x1);
  const QVGeShellData shell = solidFill(step);
  EXPECT_DOUBLE_EQ(area(shell), 3.0);
  EXPECT_EQ(visibleOnLine(shell, 1), (std::vector<std::pair<double, double>>{{0, 1}}));
  EXPECT_EQ(visibleOnLine(shell, 0), (std::vector<std::pair<double, double>>{{0, 2}}));
  EXPECT_EQ(visibleOnLine(shell, 2), (std::vector<std::pair<double, double>>{{1, 2}}));
  EXPECT_EQ(shell.m_vertices.size(), 9u);  // the split added one vertex
  // Two triangles for each box and the extra one make 5 faces of 4 ints.
  EXPECT_EQ(shell.m_faces.size(), 20u);    // and one face
}

// A loop that is not closed is dropped in every style, while a no-solid loop is dropped only in
// the normal one.
TEST(HatchShell, LoopsLeftOutOfSolidFills) {
  struct Case {
    const char* name;
    int flags;
    QVGeIslandStyle style;
    bool filled;
  } cases[] = {
      {"not closed, normal", 0x21, kIslandStyleNormal, false},
      {"not closed, outer", 0x21, kIslandStyleOuter, false},
      {"not closed, ignore", 0x21, kIslandStyleIgnore, false},
      {"no solid, normal", 0x101, kIslandStyleNormal, false},
      {"no solid, outer", 0x101, kIslandStyleOuter, true},
      {"no solid, ignore", 0x101, kIslandStyleIgnore, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HatchBoundary square;
    square.box(0, 0, 1, 1, c.flags);
    const QVGeShellData shell = solidFill(square, c.style);
    EXPECT_EQ(shell.m_faces.isEmpty(), !c.filled);
  }
}

TEST(HatchShell, RingAndTextBox) {
  // In the normal style a plain inner loop and a text box leave the same hole: 16 - 4 = 12.
  for (int inner : {0, 0x9}) {
    SCOPED_TRACE(inner);
    HatchBoundary ring;
    ring.box(0, 0, 4, 4, 0x1).box(1, 1, 3, 3, inner);
    const QVGeShellData shell = solidFill(ring);
    EXPECT_DOUBLE_EQ(area(shell), 12.0);
    // The hole's sides are outline.
    EXPECT_EQ(visibleOnLine(shell, 1), (std::vector<std::pair<double, double>>{{1, 3}}));
    EXPECT_EQ(visibleOnLine(shell, 3), (std::vector<std::pair<double, double>>{{1, 3}}));
    EXPECT_EQ(visibleOnLine(shell, 0), (std::vector<std::pair<double, double>>{{0, 4}}));
  }
  HatchBoundary ring;
  ring.box(0, 0, 4, 4, 0x1).box(1, 1, 3, 3, 0);
  // The outer style fills across a plain inner loop, so the whole box of 16 is covered.
  EXPECT_DOUBLE_EQ(area(solidFill(ring, kIslandStyleOuter)), 16.0);
}

TEST(HatchShell, AppendsToTheShell) {
  HatchBoundary square;
  square.box(0, 0, 1, 1, 0x1);
  QVGeShellData shell;
  shell.m_vertices.push_back(QVGePoint3d(5, 5, 0));
  HatchRun run;
  run.solid = true;
  run.shell = &shell;
  StrokeList out;
  run.fill(square, nullptr, out);
  EXPECT_EQ(shell.m_vertices.size(), 5u);
  // The faces are those of the unit square, (0,1,2) and (2,1,3), with each index raised by the one
  // vertex already there. Without that shift they would refer to the older vertex.
  EXPECT_EQ(ints(shell.m_faces), (std::vector<int>{3, 1, 2, 3, 3, 3, 2, 4}));
}

TEST(HatchShell, UnknownIslandStyleEndsTheFill) {
  HatchBoundary square;
  square.box(0, 0, 1, 1, 0x1);
  QVGeShellData shell;
  HatchRun run;
  run.solid = true;
  run.shell = &shell;
  run.style = static_cast<QVGeIslandStyle>(7);
  StrokeList out;
  try {
    run.fill(square, nullptr, out);
    FAIL() << "did not throw";
  } catch (const std::logic_error& e) {
    // rfind with position 0 matches only at the start of the text; what follows "at" is left open.
    EXPECT_EQ(std::string(e.what()).rfind("A fatal error occured in buildSolidHatchResult() at ", 0), 0u) << e.what();
  }
}

}  // namespace
