/*
 * Checks the test for polygons that cross or touch themselves, and the repair that turns such a
 * polygon into triangles. The repair fills a face list and a vertex array, which Mesh holds
 * together with the returned triangle count. Its triangulation is not fixed, so the tests mostly
 * measure the result by total area and by how many triangles cover chosen points. Mesh::check()
 * has to come first, because the other members index the arrays without checking.
 */
#include <QV/Ge/GeClipUtils.h>
#include <QV/Ge/GeMatrix3d.h>

#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Polygon = std::vector<QVGePoint2d>;

bool selfIntersecting(const Polygon& p) {
  return QVGeClipUtils::isPolygonSelfIntersections(p.data(), static_cast<unsigned>(p.size()));
}

TEST(PolygonSelfIntersection, Test) {
  struct Case {
    const char* name;
    // The corners in order; the edge from the last back to the first is implied. Repeating the
    // first corner at the end therefore counts as touching, as the closed square shows. Polygons
    // of up to three corners pass even when flat.
    Polygon polygon;
    bool expected;
  } cases[] = {
      {"triangle", {{0, 0}, {1, 0}, {0, 1}}, false},
      {"flat triangle", {{0, 0}, {2, 0}, {1, 0}}, false},
      {"two corners", {{0, 0}, {1, 1}}, false},
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
      {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, true},
      {"square closed by its first corner", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, true},
      {"concave", {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}, false},
      {"edge touching a corner", {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, true},
      {"overlapping collinear edges", {{0, 0}, {4, 0}, {4, 1}, {3, 0}, {1, 0}}, true},
      {"figure eight of six corners", {{0, 0}, {2, 0}, {2, 1}, {-1, 2}, {-1, 3}, {0, 3}}, true},
      {"within the tolerance of an edge", {{0, 0}, {4, 0}, {4, 4}, {2, 1e-11}, {0, 4}}, true},
      {"just clear of an edge", {{0, 0}, {4, 0}, {4, 4}, {2, 1e-6}, {0, 4}}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(selfIntersecting(c.polygon), c.expected) << c.name;
}

// Uses x and y only. Positive when the corners run counter-clockwise: (0, 0), (1, 0), (0, 1) gives
// 0.5.
double signedArea(const QVGePoint3d& a, const QVGePoint3d& b, const QVGePoint3d& c) {
  return 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// The point is inside when the triangles it forms with the three edges all turn the same way as
// the whole. Points on an edge do not count. A flat triangle holds none, since its three parts add
// up to zero and cannot all be negative.
bool inside(const QVGePoint3d& a, const QVGePoint3d& b, const QVGePoint3d& c, double x, double y) {
  const QVGePoint3d p(x, y, 0);
  const double s = signedArea(a, b, c);
  const double s1 = signedArea(a, b, p), s2 = signedArea(b, c, p), s3 = signedArea(c, a, p);
  return s > 0 ? s1 > 0 && s2 > 0 && s3 > 0 : s1 < 0 && s2 < 0 && s3 < 0;
}

// Each triangle takes four entries in faces: the corner count 3, then three indices into vertices.
struct Mesh {
  QVArray<int> faces;
  QVGePoint3dArray vertices;
  int triangles = 0;

  // Well formed: the count of every face, indices in range.
  void check() const {
    // A fatal failure leaves only check(), not the test that called it.
    ASSERT_EQ(faces.size(), 4u * static_cast<unsigned>(triangles));
    for (int t = 0; t < triangles; ++t) {
      EXPECT_EQ(faces[4 * t], 3);
      for (int k = 1; k <= 3; ++k) {
        EXPECT_GE(faces[4 * t + k], 0);
        EXPECT_LT(static_cast<unsigned>(faces[4 * t + k]), vertices.size());
      }
    }
  }
  // The 1 steps over the corner count: corner 2 of triangle 1 is entry 7.
  const QVGePoint3d& corner(int t, int k) const { return vertices[faces[4 * t + 1 + k]]; }
  // Absolute areas, so triangles that turn opposite ways do not cancel and overlapping ones are
  // counted twice.
  double area() const {
    double sum = 0;
    for (int t = 0; t < triangles; ++t)
      sum += std::fabs(signedArea(corner(t, 0), corner(t, 1), corner(t, 2)));
    return sum;
  }
  // 0 means outside, 1 filled and 2 or more an overlap. Sample points must avoid triangle edges,
  // where a filled point would give 0.
  int cover(double x, double y) const {
    int n = 0;
    for (int t = 0; t < triangles; ++t)
      n += inside(corner(t, 0), corner(t, 1), corner(t, 2), x, y);
    return n;
  }
};

Mesh repair(const Polygon& p, const QVGeMatrix3d& xform = QVGeMatrix3d::kIdentity) {
  Mesh m;
  m.triangles = QVGeClipUtils::fixPolygonSelfIntersections(p.data(), static_cast<unsigned>(p.size()), m.faces,
                                                           m.vertices, xform);
  return m;
}

TEST(PolygonRepair, BowTieKeepsItsTwoLobes) {
  const Mesh m = repair({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
  m.check();
  EXPECT_GE(m.triangles, 2);
  // The edges cross at (0.5, 0.5), leaving a left and a right lobe of 0.25 each.
  EXPECT_NEAR(m.area(), 0.5, 1e-12);
  EXPECT_EQ(m.cover(0.2, 0.4), 1);
  EXPECT_EQ(m.cover(0.8, 0.6), 1);
  EXPECT_EQ(m.cover(0.5, 0.2), 0);
  EXPECT_EQ(m.cover(0.5, 0.8), 0);
  for (const QVGePoint3d& v : m.vertices)
    EXPECT_EQ(v.z, 0.0);
}

TEST(PolygonRepair, SquareTrianglesTurnOneWay) {
  const Mesh m = repair({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
  m.check();
  EXPECT_EQ(m.triangles, 2);
  EXPECT_EQ(m.vertices.size(), 4u);
  EXPECT_NEAR(m.area(), 2.0, 1e-12);
  const double first = signedArea(m.corner(0, 0), m.corner(0, 1), m.corner(0, 2));
  const double second = signedArea(m.corner(1, 0), m.corner(1, 1), m.corner(1, 2));
  // Equal signs are what matters; which way the triangles turn is left open.
  EXPECT_GT(first * second, 0.0);
}

TEST(PolygonRepair, OverlappingLoopCountsByEvenOdd) {
  // The five-pointed star drawn in one stroke goes round its centre twice:
  // the even-odd rule leaves the centre out.
  Polygon star;
  for (int i = 0; i < 5; ++i) {
    // Each step goes two fifths of a turn, so the stroke skips a corner every time and closes
    // after two rounds.
    const double a = M_PI / 2 + i * 4 * M_PI / 5;
    star.push_back({std::cos(a), std::sin(a)});
  }
  EXPECT_TRUE(selfIntersecting(star));
  const Mesh m = repair(star);
  m.check();
  EXPECT_EQ(m.cover(0, 0), 0);
  // A point in the upper tip, which the stroke surrounds once.
  EXPECT_EQ(m.cover(0, 0.8), 1);
}

TEST(PolygonRepair, TransformsTheVertices) {
  QVGeMatrix3d xform;
  xform.setToTranslation(QVGeVector3d(10, 20, 30));
  const Mesh m = repair({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, xform);
  m.check();
  // An empty result would pass the loop below without a single check.
  ASSERT_FALSE(m.vertices.isEmpty());
  for (const QVGePoint3d& v : m.vertices) {
    EXPECT_GE(v.x, 10.0);
    EXPECT_LE(v.x, 11.0);
    EXPECT_GE(v.y, 20.0);
    EXPECT_LE(v.y, 21.0);
    EXPECT_EQ(v.z, 30.0);
  }
}

TEST(PolygonRepair, OverwritesTheArraysFromTheirStart) {
  Mesh m;
  // Leftovers longer than the result: the square needs only 8 face entries and 4 vertices, so
  // stale entries show up in the sizes. repair() cannot be used here because it starts with empty
  // arrays.
  for (int i = 0; i < 40; ++i) {
    m.faces.push_back(-7);
    m.vertices.push_back(QVGePoint3d(-1, -1, -1));
  }
  const Polygon square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m.triangles = QVGeClipUtils::fixPolygonSelfIntersections(square.data(), 4, m.faces, m.vertices,
                                                           QVGeMatrix3d::kIdentity);
  EXPECT_EQ(m.triangles, 2);
  m.check();
  EXPECT_EQ(m.vertices.size(), 4u);

  // No area: no triangles, both arrays emptied.
  const Polygon flat = {{0, 0}, {1, 0}, {2, 0}};
  EXPECT_EQ(QVGeClipUtils::fixPolygonSelfIntersections(flat.data(), 3, m.faces, m.vertices,
                                                       QVGeMatrix3d::kIdentity),
            0);
  EXPECT_TRUE(m.faces.isEmpty());
  EXPECT_TRUE(m.vertices.isEmpty());
  // No corners at all is allowed, even with a null pointer, and gives no triangles.
  EXPECT_EQ(QVGeClipUtils::fixPolygonSelfIntersections(nullptr, 0, m.faces, m.vertices, QVGeMatrix3d::kIdentity), 0);
}

}  // namespace
