// Grids over polygon points: every corner is one of the polygon's points,
// the triangles cover the polygon (their areas add up to its area) in any
// plane and either turn, and contours of fewer than three points give none.
#include <gmk/GkGrid.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

double triangleArea(const GkCartPoint3D& a, const GkCartPoint3D& b, const GkCartPoint3D& c) {
  const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
  const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
  const double x = uy * vz - uz * vy, y = uz * vx - ux * vz, z = ux * vy - uy * vx;
  return std::sqrt(x * x + y * y + z * z) / 2;
}

TEST(Grid, PolygonsAreCoveredByTrianglesOnTheirOwnPoints) {
  const struct {
    const char* name;
    std::vector<GkCartPoint3D> points;
    double area;
  } cases[] = {
      {"a convex pentagon", {{0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {1, 2, 0}, {-1, 1, 0}}, 5.0},
      {"a notched pentagon in a vertical plane", {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {2, 0, 1}, {0, 0, 4}}, 10.0},
      {"an L hexagon turning clockwise", {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}}, 3.0},
      {"a tilted square", {{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 0}}, std::sqrt(2.0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GkGrid* grid = CreateGridByPolygonPoints({c.points});
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetUseCount(), 1u);
    EXPECT_EQ(grid->GetPointsCount(), c.points.size());
    EXPECT_EQ(grid->GetTrianglesCount(), c.points.size() - 2);
    EXPECT_EQ(grid->GetQuadranglesCount(), 0u);
    double area = 0;
    for (size_t t = 0; t < grid->GetTrianglesCount(); ++t) {
      const uint32_t* corners = grid->GetTriangle(t);
      for (int i = 0; i < 3; ++i)
        ASSERT_LT(corners[i], c.points.size());
      area += triangleArea(grid->GetPoint(corners[0]), grid->GetPoint(corners[1]), grid->GetPoint(corners[2]));
    }
    EXPECT_NEAR(area, c.area, 1e-12);
    grid->Release();
  }
}

TEST(Grid, ContoursOfFewerThanThreePointsGiveNoGrid) {
  EXPECT_EQ(CreateGridByPolygonPoints({}), nullptr);
  EXPECT_EQ(CreateGridByPolygonPoints({{{0, 0, 0}, {1, 0, 0}}}), nullptr);
}

}  // namespace
