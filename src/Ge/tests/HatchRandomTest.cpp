// Random boundaries against direct computations: the strokes at a position
// are the even-odd intervals of the vertical line there, a solid fill covers
// the polygon's area (the clipper's exclusive-or gives the even-odd area of
// self-crossing ones), and the visible shell edges trace its outline.
#include "GeHatchFill.h"
#include "support/HatchBoundary.h"

#include <QV/Ge/GeClipper.h>
#include <QV/Ge/GeShellData.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace {

using getest::HatchBoundary;
using getest::HatchRun;

using Polygon = std::vector<QVGePoint2d>;

// Corners lie at evenly spaced angles with radii from 3 to 10, so before any rounding the outline
// runs counterclockwise around the origin and does not cross itself. With 4 corners the angles are
// 27, 117, 207 and 297 degrees.
Polygon randomStar(std::mt19937& rng, int corners, bool gridded) {
  std::uniform_real_distribution<double> radius(3, 10);
  Polygon p;
  for (int i = 0; i < corners; ++i) {
    const double a = 2 * M_PI * (i + 0.3) / corners, r = radius(rng);
    QVGePoint2d q(r * std::cos(a), r * std::sin(a));
    // Rounds to quarters: 7.13 * 4 = 28.52 becomes 29, which gives 7.25. Different corners can
    // then share an x exactly.
    if (gridded)
      q.set(std::round(q.x * 4) / 4, std::round(q.y * 4) / 4);
    p.push_back(q);
  }
  return p;
}

// Corners are independent of each other, so edges usually cross. The braces draw x before y, which
// keeps the sequence for a seed fixed.
Polygon randomTangle(std::mt19937& rng, int corners) {
  std::uniform_real_distribution<double> coord(-10, 10);
  Polygon p;
  for (int i = 0; i < corners; ++i)
    p.push_back({coord(rng), coord(rng)});
  return p;
}

// Shoelace sum, positive for counterclockwise outlines: (0,0), (1,0), (0,1) gives 1 / 2. Parts
// wound the opposite way cancel, so it measures only outlines that do not cross themselves.
double signedArea(const Polygon& p) {
  double sum = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    sum += a.x * b.y - a.y * b.x;
  }
  return sum / 2;
}

double perimeter(const Polygon& p) {
  double sum = 0;
  for (size_t i = 0; i < p.size(); ++i)
    sum += p[i].distanceTo(p[(i + 1) % p.size()]);
  return sum;
}

double evenOddArea(const Polygon& p) {
  std::vector<pclip_point> corners;
  for (const auto& q : p)
    corners.push_back({q.x, q.y});
  pclip_point_list contour{static_cast<int>(corners.size()), corners.data()};
  pclip_poly clip{0, nullptr, nullptr}, subject{0, nullptr, nullptr};
  pclip_add_contour(&clip, &contour, 0);
  pclip_strip_set strips{0, nullptr};
  // The subject stays empty, so the exclusive-or leaves the clip polygon's own even-odd region.
  pclip_tristrip_clip(PCLIP_OP_XOR, &subject, &clip, &strips);
  double area = 0;
  for (int s = 0; s < strips.count; ++s) {
    const pclip_point* v = strips.strips[s].points;
    // Each vertex from the third on forms a triangle with the two before it. Their winding
    // alternates along a strip, hence the absolute value for each triangle.
    for (int j = 0; j + 2 < strips.strips[s].count; ++j)
      area += 0.5 * std::fabs((v[j + 1].x - v[j].x) * (v[j + 2].y - v[j].y) -
                              (v[j + 1].y - v[j].y) * (v[j + 2].x - v[j].x));
  }
  pclip_free_polygon(&clip);
  pclip_free_tristrip(&strips);
  return area;
}

// The even-odd intervals of the vertical line at x.
std::vector<std::pair<double, double>> insideAt(const Polygon& p, double x) {
  std::vector<double> ys;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    // A corner exactly at x counts as lying to the right, so an outline passing through it is
    // counted once and a vertical edge not at all. That keeps the number of crossings even and the
    // divisor away from zero. The edge (0,0) to (2,4) meets x = 1 at y = 2.
    if ((a.x < x) != (b.x < x))
      ys.push_back(a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x));
  }
  std::sort(ys.begin(), ys.end());
  std::vector<std::pair<double, double>> out;
  for (size_t i = 0; i + 1 < ys.size(); i += 2)
    out.push_back({ys[i], ys[i + 1]});
  return out;
}

TEST(HatchRandom, StrokesAreTheEvenOddIntervalsOfTheirLine) {
  std::mt19937 rng(21);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    // Odd rounds take stars of 8 to 122 corners, even rounds tangles of 4 to 23.
    const Polygon p = round % 2 ? randomStar(rng, 5 + round * 3, false) : randomTangle(rng, 4 + round / 2);
    HatchBoundary b;
    b.loop(p, 0x1);
    const double base = 0.0137 * round, step = 0.37;
    const auto strokes = HatchRun().strokes(b, base, step);
    std::map<long, std::vector<std::pair<double, double>>> byPosition;
    for (const auto& s : strokes) {
      EXPECT_EQ(s.start.x, s.end.x);
      EXPECT_LT(s.start.y, s.end.y);
      // Recovers the index k from x = base + k * step; rounding to the nearest integer absorbs the
      // floating-point error.
      byPosition[std::lround((s.start.x - base) / step)].push_back({s.start.y, s.end.y});
    }
    double left = 1e300, right = -1e300;
    for (const auto& q : p) {
      left = std::min(left, q.x);
      right = std::max(right, q.x);
    }
    // Starts at the first position not left of the polygon: with left = -9.5 and base 0, k is -25
    // and x is -9.25.
    for (long k = std::lround(std::ceil((left - base) / step)); base + k * step < right; ++k) {
      const double x = base + k * step;
      // A position without strokes yields an empty list here, so a missing stroke shows up as a
      // size mismatch.
      auto got = byPosition[k];
      std::sort(got.begin(), got.end());
      const auto want = insideAt(p, x);
      ASSERT_EQ(got.size(), want.size()) << "at x = " << x;
      for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 1e-9);
        EXPECT_NEAR(got[i].second, want[i].second, 1e-9);
      }
    }
  }
}

struct ShellFacts {
  double area = 0;
  double visibleLength = 0;
};

// A face takes four ints, its corner count and three vertex indices, but only three visibility
// flags, hence the strides 4 * f and 3 * f. Flag k belongs to the edge from corner k to the next
// one, wrapping after the third.
ShellFacts solid(const Polygon& p) {
  HatchBoundary b;
  b.loop(p, 0x1);
  QVGeShellData shell;
  HatchRun run;
  run.solid = true;
  run.shell = &shell;
  getest::StrokeList out;
  run.fill(b, nullptr, out);
  ShellFacts facts;
  for (unsigned f = 0; f < shell.m_faces.size() / 4; ++f) {
    const QVGePoint3d* v[3];
    for (unsigned k = 0; k < 3; ++k)
      v[k] = &shell.m_vertices[static_cast<unsigned>(shell.m_faces[4 * f + 1 + k])];
    facts.area += 0.5 * std::fabs((v[1]->x - v[0]->x) * (v[2]->y - v[0]->y) - (v[1]->y - v[0]->y) * (v[2]->x - v[0]->x));
    for (unsigned k = 0; k < 3; ++k) {
      if (shell.m_edgeVisibility[3 * f + k])
        facts.visibleLength += v[k]->distanceTo(*v[(k + 1) % 3]);
    }
  }
  return facts;
}

TEST(HatchRandom, SolidShellsCoverTheRegionAndOutlineIt) {
  std::mt19937 rng(8);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    // Gridded stars have vertical edges and corners at equal x.
    const Polygon p = randomStar(rng, 4 + round * 2, round % 2 == 1);
    const ShellFacts facts = solid(p);
    EXPECT_NEAR(facts.area, std::fabs(signedArea(p)), 1e-9);
    // The length matches only if each piece of outline is visible in exactly one face and the cuts
    // between faces stay hidden.
    EXPECT_NEAR(facts.visibleLength, perimeter(p), 1e-9);
  }
}

TEST(HatchRandom, SolidShellsOfCrossingOutlinesCoverTheEvenOddArea) {
  std::mt19937 rng(13);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const Polygon p = randomTangle(rng, 4 + round / 3);
    // signedArea() would not serve here, since the two halves of a figure eight cancel each other.
    EXPECT_NEAR(solid(p).area, evenOddArea(p), 1e-8);
  }
}

}  // namespace
