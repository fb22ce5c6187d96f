/*
 * Clips small polygons with known, derived or random shapes and holds the contour result and the
 * triangle strips against references computed without the clipper or against each other. Most
 * tests build two operands, pass them to Clipped, which runs one operation through both output
 * forms, and then compare areas, strip structure or a grid of sample points. Two tests drive the
 * sweep directly and call build() before they ask which contours take part. The last test makes
 * allocations fail one after another through a global hook, which has to be switched off again
 * before anything else allocates. Random operands come from fixed seeds, so a failing round can be
 * repeated.
 */
#include "support/ClipPolygons.h"

#include "GeClipAlloc.h"
#include "GeClipSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <new>
#include <random>
#include <string>

using namespace cliptest;

namespace {

// The order matters: the test of axis-aligned shapes walks this array by index next to its own
// list of expected areas.
const pclip_clip_op kOps[] = {PCLIP_OP_DIFFERENCE, PCLIP_OP_INTERSECTION, PCLIP_OP_XOR, PCLIP_OP_UNION};

// Labels failure messages. Values other than the first three read as "union", so the label alone
// does not prove that the operation was a union.
const char* opName(pclip_clip_op op) {
  switch (op) {
    case PCLIP_OP_DIFFERENCE:
      return "difference";
    case PCLIP_OP_INTERSECTION:
      return "intersection";
    case PCLIP_OP_XOR:
      return "xor";
    default:
      return "union";
  }
}

// The corner order is relied on elsewhere: the pairwise box test reads the right side from corner
// 1 and the top from corner 2, which also requires x0 <= x1 and y0 <= y1.
Contour square(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Empty means null arrays as well as a zero count, so a result that keeps a leftover allocation
// fails here too.
void expectEmpty(const pclip_poly& r) {
  EXPECT_EQ(r.contour_count, 0);
  EXPECT_EQ(r.hole_flags, nullptr);
  EXPECT_EQ(r.contours, nullptr);
}

void expectEmpty(const pclip_strip_set& s) {
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.strips, nullptr);
}

// Every strip holds three vertices or more, and its triangles alternate in
// orientation, so that swapping the first two corners of every odd triangle
// gives one turning sense.
void expectWellFormedStrips(const pclip_strip_set& s) {
  for (int k = 0; k < s.count; ++k) {
    const pclip_point_list& strip = s.strips[k];
    ASSERT_GE(strip.count, 3) << "strip " << k;
    int sense = 0;
    for (int j = 0; j + 2 < strip.count; ++j) {
      const double a = triangleArea(strip.points[j], strip.points[j + 1], strip.points[j + 2]);
      // The sign of a nearly flat triangle is mostly rounding, so it gets no vote. The index j
      // still advances past it, which keeps the odd and even positions of later triangles right.
      if (std::fabs(a) < 1e-12)
        continue;
      // For the strip (0,0), (10,0), (0,10), (10,10) the two triangles turn opposite ways.
      // Flipping the test for odd j maps both to the same sense, and the first triangle with a
      // clear area sets the sense for the rest.
      const int s = ((a > 0) == (j % 2 == 0)) ? 1 : -1;
      if (sense == 0)
        sense = s;
      EXPECT_EQ(s, sense) << "strip " << k << " triangle " << j;
    }
  }
}

// The tolerance is relative for large values and absolute below one: an expected 200 allows 2e-7,
// while an expected 0 still allows 1e-9 instead of demanding an exact zero.
void expectNear(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

// Samples a grid over the operands and checks the result and the strips
// point by point against the even-odd rule of the inputs, away from their edges.
void expectSameRegion(pclip_clip_op op, const pclip_poly& a, const pclip_poly& b, const pclip_poly& result,
                      const pclip_strip_set& strips, int steps = 70) {
  // The box starts inverted and shrinks onto the vertices, so at least one operand must have a
  // point. With none it would stay infinite and give no usable samples.
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const pclip_poly* p : {&a, &b})
    for (int c = 0; c < p->contour_count; ++c)
      for (int i = 0; i < p->contours[c].count; ++i) {
        x0 = std::min(x0, p->contours[c].points[i].x);
        x1 = std::max(x1, p->contours[c].points[i].x);
        y0 = std::min(y0, p->contours[c].points[i].y);
        y1 = std::max(y1, p->contours[c].points[i].y);
      }
  // The border puts samples outside both operands, where stray output would otherwise go unseen. A
  // box 10 wide and 10 high grows by 0.5 on each side.
  const double margin = 0.05 * std::max(x1 - x0, y1 - y0);
  x0 -= margin, y0 -= margin, x1 += margin, y1 += margin;
  int wrong = 0, wrongStrips = 0, checked = 0;
  for (int i = 0; i < steps; ++i)
    for (int j = 0; j < steps; ++j) {
      // Irrational offsets keep samples off grid-aligned edges.
      const double x = x0 + (x1 - x0) * (i + 0.5 + 0.1 * std::sqrt(2.0)) / steps;
      const double y = y0 + (y1 - y0) * (j + 0.5 + 0.1 * std::sqrt(3.0)) / steps;
      // This close to an edge, rounding may put a sample on either side of it, so a disagreement
      // there would say nothing about the clipper.
      if (edgeDistance(a, x, y) < 1e-7 || edgeDistance(b, x, y) < 1e-7)
        continue;
      ++checked;
      const bool want = expectedInside(op, inside(a, x, y), inside(b, x, y));
      wrong += inside(result, x, y) != want;
      // The strips must cover an inside point exactly once. A cover of 2 means overlapping
      // triangles, which is an error even though the point is filled.
      wrongStrips += stripCover(strips, x, y) != (want ? 1 : 0);
    }
  // Guards against passing with hardly any evidence: with 70 steps, more than 2450 of the 4900
  // samples must have survived the edge filter.
  EXPECT_GT(checked, steps * steps / 2);
  EXPECT_EQ(wrong, 0) << opName(op) << ": samples where the contours disagree with the operands";
  EXPECT_EQ(wrongStrips, 0) << opName(op) << ": samples where the strips disagree with the operands";
}

// Both calls get the same operands, so a test can compare the contours with the strips as two
// answers to one question.
struct Clipped {
  Polygon result;
  Strips strips;
  Clipped(pclip_clip_op op, Polygon& a, Polygon& b) {
    pclip_polygon_clip(op, &a.p, &b.p, &result.p);
    pclip_tristrip_clip(op, &a.p, &b.p, &strips.s);
  }
};

// ---------------------------------------------------------------- operands

TEST(GeClipper, EmptyOperandsGiveEmptyResults) {
  // Each row lacks something its operation depends on: intersection needs both sides, difference
  // needs the subject, and xor and union need at least one side.
  struct Case {
    pclip_clip_op op;
    bool subject, clip;
  } cases[] = {
      {PCLIP_OP_INTERSECTION, true, false}, {PCLIP_OP_INTERSECTION, false, true},
      {PCLIP_OP_DIFFERENCE, false, true},   {PCLIP_OP_DIFFERENCE, false, false},
      {PCLIP_OP_XOR, false, false},         {PCLIP_OP_UNION, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(opName(c.op));
    Polygon subject, clip;
    if (c.subject)
      subject.add(square(0, 0, 10, 10));
    if (c.clip)
      clip.add(square(0, 0, 10, 10));
    Clipped run(c.op, subject, clip);
    expectEmpty(run.result.p);
    expectEmpty(run.strips.s);
  }
}

TEST(GeClipper, EmptyClipRetracesTheSubject) {
  // Intersection is left out because an empty clip makes it empty.
  for (pclip_clip_op op : {PCLIP_OP_DIFFERENCE, PCLIP_OP_XOR, PCLIP_OP_UNION}) {
    SCOPED_TRACE(opName(op));
    Polygon subject{square(0, 0, 10, 10)}, clip;
    Polygon result;
    pclip_polygon_clip(op, &subject.p, &clip.p, &result.p);
    ASSERT_EQ(result.p.contour_count, 1);
    EXPECT_EQ(result.p.hole_flags[0], 0);
    // The vertex list comes out from its far end.
    const Contour expected{{10, 0}, {0, 0}, {0, 10}, {10, 10}};
    // The comparison is exact and position by position, so it fixes the starting vertex and the
    // direction too. The input runs (0,0), (10,0), (10,10), (0,10), and the output starts at
    // (10,0) and goes round the other way.
    const Contour got = contourOf(result.p.contours[0]);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, expected[i].x) << i;
      EXPECT_EQ(got[i].y, expected[i].y) << i;
    }
  }
}

TEST(GeClipper, NestedContoursBecomeOuterAndHole) {
  Polygon subject{square(0, 0, 10, 10), square(2, 2, 8, 8)}, clip, result;
  pclip_polygon_clip(PCLIP_OP_UNION, &subject.p, &clip.p, &result.p);
  ASSERT_EQ(result.p.contour_count, 2);
  for (int c = 0; c < 2; ++c) {
    const double area = std::fabs(signedArea(result.p.contours[c].points, result.p.contours[c].count));
    ASSERT_EQ(result.p.contours[c].count, 4);
    // Telling the contours apart by area, 100 against 6 * 6 = 36, leaves their order in the result
    // open.
    if (area > 50) {
      EXPECT_DOUBLE_EQ(area, 100);
      EXPECT_EQ(result.p.hole_flags[c], 0);
    } else {
      EXPECT_DOUBLE_EQ(area, 36);
      EXPECT_EQ(result.p.hole_flags[c], 1);
    }
  }
}

TEST(GeClipper, HoleFlagsOfTheInputAreIgnored) {
  // Only the even-odd rule counts: a contour flagged as a hole inside nothing
  // is still filled.
  Polygon flagged, plain{square(0, 0, 4, 4)}, none;
  // The second argument is the hole flag, and it is the one difference between the two operands.
  flagged.add(square(0, 0, 4, 4), 1);
  Polygon r1, r2;
  pclip_polygon_clip(PCLIP_OP_UNION, &flagged.p, &none.p, &r1.p);
  pclip_polygon_clip(PCLIP_OP_UNION, &plain.p, &none.p, &r2.p);
  EXPECT_DOUBLE_EQ(resultArea(r1.p), 16);
  EXPECT_DOUBLE_EQ(resultArea(r2.p), 16);
}

// Contours whose boxes miss every box of the other side take no part in
// difference and intersection; touching boxes still count.
TEST(GeClipper, DisjointContoursAreSwitchedOff) {
  Polygon subject{square(0, 0, 10, 10)};
  Polygon clip{square(10, 3, 20, 7), square(30, 0, 40, 10), square(-5, 10, 0, 15), square(11, 11, 12, 12)};
  {
    QVGeClipSweep sweep(PCLIP_OP_DIFFERENCE, &subject.p, &clip.p);
    ASSERT_TRUE(sweep.build());
    EXPECT_TRUE(sweep.contourUsed(QVGeClip::kClip, 0));   // shares the edge x = 10
    EXPECT_FALSE(sweep.contourUsed(QVGeClip::kClip, 1));  // wholly to the right
    EXPECT_TRUE(sweep.contourUsed(QVGeClip::kClip, 2));   // touches a corner
    EXPECT_FALSE(sweep.contourUsed(QVGeClip::kClip, 3));  // beside a corner, boxes apart
    EXPECT_TRUE(sweep.contourUsed(QVGeClip::kSubject, 0));
    // The switched-off contours add no beam boundaries.
    EXPECT_EQ(sweep.beams().size(), 5u);  // 0, 3, 7, 10, 15
  }
  {
    Polygon lonely{square(0, 0, 10, 10), square(50, 50, 60, 60)};
    Polygon other{square(5, 5, 15, 15)};
    QVGeClipSweep inter(PCLIP_OP_INTERSECTION, &lonely.p, &other.p);
    ASSERT_TRUE(inter.build());
    EXPECT_TRUE(inter.contourUsed(QVGeClip::kSubject, 0));
    EXPECT_FALSE(inter.contourUsed(QVGeClip::kSubject, 1));
    // The far square at 50 to 60 loses nothing to the clip, so it belongs in the difference whole.
    // Dropping it for missing the other boxes would lose area.
    QVGeClipSweep diff(PCLIP_OP_DIFFERENCE, &lonely.p, &other.p);
    ASSERT_TRUE(diff.build());
    EXPECT_TRUE(diff.contourUsed(QVGeClip::kSubject, 1));  // difference keeps every subject contour
    // The clip square at x = 30 to 40 touches neither subject box, yet it is part of the union by
    // itself.
    QVGeClipSweep uni(PCLIP_OP_UNION, &lonely.p, &clip.p);
    ASSERT_TRUE(uni.build());
    EXPECT_TRUE(uni.contourUsed(QVGeClip::kClip, 1));  // no overlap test for union
  }
}

TEST(GeClipper, OverlapTestMatchesPairwiseBoxes) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> pos(0, 100), size(0, 8);
  std::uniform_int_distribution<int> coarse(0, 20);
  for (int round = 0; round < 20; ++round) {
    Polygon subject, clip;
    std::vector<Contour> s, c;
    for (int i = 0; i < 60; ++i) {
      // Coarse corners make touching boxes common.
      const bool snap = i % 2 == 0;
      // Snapped boxes are 5 wide with corners on multiples of 5, so pairs such as 5 to 10 and 10
      // to 15 meet exactly. The free boxes cover general positions and sizes down to almost
      // nothing.
      const double x = snap ? 5.0 * coarse(rng) : pos(rng), y = snap ? 5.0 * coarse(rng) : pos(rng);
      const double w = snap ? 5.0 : size(rng), h = snap ? 5.0 : size(rng);
      (i < 30 ? s : c).push_back(square(x, y, x + w, y + h));
    }
    for (const Contour& k : s)
      subject.add(k);
    for (const Contour& k : c)
      clip.add(k);
    // The strict comparisons make touching count as overlap: for 0 to 5 against 5 to 10 the test 5
    // < 5 is false, so the boxes are not apart.
    auto overlaps = [](const Contour& a, const Contour& b) {
      return !(a[1].x < b[0].x || b[1].x < a[0].x || a[2].y < b[0].y || b[2].y < a[0].y);
    };
    QVGeClipSweep sweep(PCLIP_OP_INTERSECTION, &subject.p, &clip.p);
    sweep.build();
    // Intersection may drop contours from either side, so the brute-force answer is checked for
    // the subject here and for the clip below.
    for (std::size_t i = 0; i < s.size(); ++i) {
      bool any = false;
      for (const Contour& k : c)
        any = any || overlaps(s[i], k);
      EXPECT_EQ(sweep.contourUsed(QVGeClip::kSubject, i), any) << "round " << round << " subject " << i;
    }
    for (std::size_t i = 0; i < c.size(); ++i) {
      bool any = false;
      for (const Contour& k : s)
        any = any || overlaps(c[i], k);
      EXPECT_EQ(sweep.contourUsed(QVGeClip::kClip, i), any) << "round " << round << " clip " << i;
    }
  }
}

TEST(GeClipper, ResultMayBeAnOperand) {
  // The old contents of the aliased operand are freed (the sanitizer build
  // would see a leak) and the result replaces them.
  for (pclip_clip_op op : kOps) {
    SCOPED_TRACE(opName(op));
    Polygon a{square(0, 0, 10, 10)}, b{square(5, 5, 15, 15)}, expected;
    // The reference has to be computed first, because the next call overwrites its own subject.
    pclip_polygon_clip(op, &a.p, &b.p, &expected.p);
    pclip_polygon_clip(op, &a.p, &b.p, &a.p);
    EXPECT_DOUBLE_EQ(resultArea(a.p), resultArea(expected.p));
    EXPECT_EQ(a.p.contour_count, expected.p.contour_count);

    // Fresh operands are needed for the aliased clip, since a now holds the previous result.
    Polygon c{square(0, 0, 10, 10)}, d{square(5, 5, 15, 15)};
    pclip_polygon_clip(op, &c.p, &d.p, &d.p);
    EXPECT_DOUBLE_EQ(resultArea(d.p), resultArea(expected.p));
  }
  // Also where the result is trivially empty.
  Polygon a{square(0, 0, 10, 10)}, none;
  // With an empty clip the answer is known without a sweep, but the subject's old contours must
  // still give way to the empty result.
  pclip_polygon_clip(PCLIP_OP_INTERSECTION, &a.p, &none.p, &a.p);
  expectEmpty(a.p);
}

TEST(GeClipper, OperandsAreLeftUnchanged) {
  // Each second contour lies away from all boxes of the other operand, so intersection switches it
  // off. The checks below show that this leaves no mark on the caller's data.
  Polygon a{square(0, 0, 10, 10), square(100, 100, 101, 101)}, b{square(5, 5, 15, 15), square(-50, 0, -40, 1)};
  for (pclip_clip_op op : kOps) {
    Clipped run(op, a, b);
    ASSERT_EQ(a.p.contour_count, 2);
    ASSERT_EQ(b.p.contour_count, 2);
    for (const pclip_poly* p : {&a.p, &b.p})
      for (int c = 0; c < 2; ++c)
        EXPECT_EQ(p->contours[c].count, 4);
    EXPECT_EQ(a.p.contours[1].points[2].x, 101);
    EXPECT_EQ(b.p.contours[1].points[0].x, -50);
  }
}

TEST(GeClipper, ContoursWithNonFiniteCoordinatesTakeNoPart) {
  Polygon a{square(0, 0, 10, 10), {{0, 0}, {NAN, 1}, {3, 3}}, {{1, 1}, {INFINITY, 2}, {2, 5}}};
  Polygon b{square(5, 5, 15, 15)};
  // The reference subject lacks both bad contours completely, so the test demands that the whole
  // contour is ignored and not just its one bad vertex.
  Polygon plainA{square(0, 0, 10, 10)};
  for (pclip_clip_op op : kOps) {
    SCOPED_TRACE(opName(op));
    Clipped run(op, a, b), plain(op, plainA, b);
    EXPECT_DOUBLE_EQ(resultArea(run.result.p), resultArea(plain.result.p));
    EXPECT_DOUBLE_EQ(stripArea(run.strips.s), stripArea(plain.strips.s));
  }
}

TEST(GeClipper, UnknownOperationGivesEmptyResult) {
  Polygon a{square(0, 0, 10, 10)}, b{square(5, 5, 15, 15)};
  // A value outside the four operations must give an empty result in both output forms instead of
  // falling through to one of them.
  Clipped run(static_cast<pclip_clip_op>(7), a, b);
  expectEmpty(run.result.p);
  expectEmpty(run.strips.s);
}

// ---------------------------------------------------------------- shapes with shared edges and corners

TEST(GeClipper, AxisAlignedShapesGiveExactAreas) {
  struct Case {
    const char* name;
    std::vector<Contour> a, b;
    // The four areas are tied together, which helps when adding a row. For the square with a hole,
    // the subject has 100 - 16 = 84 and the bar 24, of which 12 overlap: difference 84 - 12 = 72,
    // xor 72 + 12 = 84, union 84 + 12 = 96.
    double diff, inter, xorArea, uni;
  } cases[] = {
      {"overlapping squares", {square(0, 0, 10, 10)}, {square(5, 5, 15, 15)}, 75, 25, 150, 175},
      {"shared edge", {square(0, 0, 10, 10)}, {square(10, 0, 20, 10)}, 100, 0, 200, 200},
      {"shared part of an edge", {square(0, 0, 10, 10)}, {square(10, 5, 20, 15)}, 100, 0, 200, 200},
      {"shared corner", {square(0, 0, 10, 10)}, {square(10, 10, 20, 20)}, 100, 0, 200, 200},
      {"equal squares", {square(0, 0, 10, 10)}, {square(0, 0, 10, 10)}, 0, 100, 0, 100},
      {"contained", {square(0, 0, 10, 10)}, {square(2, 2, 8, 8)}, 64, 36, 64, 100},
      {"contained sharing the bottom", {square(0, 0, 10, 10)}, {square(2, 0, 8, 6)}, 64, 36, 64, 100},
      {"disjoint", {square(0, 0, 10, 10)}, {square(20, 0, 30, 10)}, 100, 0, 200, 200},
      {"cross", {square(0, 4, 10, 6)}, {square(4, 0, 6, 10)}, 16, 4, 32, 36},
      {"square with hole minus a bar",
       {square(0, 0, 10, 10), square(3, 3, 7, 7)},
       {square(-1, 4, 11, 6)},
       72,
       12,
       84,
       96},
      {"triangle on an edge", {square(0, 0, 10, 10)}, {{{10, 2}, {14, 5}, {10, 8}}}, 100, 0, 112, 112},
      {"triangle point on an edge", {square(0, 0, 10, 10)}, {{{10, 5}, {14, 2}, {14, 8}}}, 100, 0, 112, 112},
      {"diamond in a square", {square(0, 0, 10, 10)}, {{{5, 0}, {10, 5}, {5, 10}, {0, 5}}}, 50, 50, 50, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Polygon a, b;
    for (const Contour& k : c.a)
      a.add(k);
    for (const Contour& k : c.b)
      b.add(k);
    const double want[] = {c.diff, c.inter, c.xorArea, c.uni};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(opName(kOps[i]));
      Clipped run(kOps[i], a, b);
      expectNear(resultArea(run.result.p), want[i], "contour area");
      expectNear(stripArea(run.strips.s), want[i], "strip area");
      expectWellFormedStrips(run.strips.s);
      expectSameRegion(kOps[i], a.p, b.p, run.result.p, run.strips.s, 40);
    }
  }
}

// ---------------------------------------------------------------- random operands

// Area of the intersection of two convex polygons by successive half-plane
// cuts: an independent reference.
double convexIntersectionArea(Contour a, const Contour& b) {
  // Makes the interior of b the positive side whichever way its contour turns. Both polygons must
  // be convex: b because each of its edges cuts with a full line, and a so that it stays in one
  // piece.
  const double orient = signedArea(b) > 0 ? 1 : -1;
  for (std::size_t i = 0; i < b.size() && !a.empty(); ++i) {
    const pclip_point p = b[i], q = b[(i + 1) % b.size()];
    auto side = [&](const pclip_point& v) { return orient * ((q.x - p.x) * (v.y - p.y) - (q.y - p.y) * (v.x - p.x)); };
    Contour out;
    for (std::size_t j = 0; j < a.size(); ++j) {
      const pclip_point u = a[j], v = a[(j + 1) % a.size()];
      const double su = side(u), sv = side(v);
      if (su >= 0)
        out.push_back(u);
      // The edge from u to v changes sides, so su - sv cannot be zero. With su = 3 and sv = -1, t
      // is 0.75 and the new corner lies three quarters of the way from u to v.
      if ((su >= 0) != (sv >= 0)) {
        const double t = su / (su - sv);
        out.push_back({u.x + t * (v.x - u.x), u.y + t * (v.y - u.y)});
      }
    }
    // Each cut works on what the previous one left, and an empty remainder ends the outer loop
    // early.
    a = out;
  }
  return a.size() < 3 ? 0 : std::fabs(signedArea(a));
}

// Points on an ellipse taken in order of angle form a convex contour. Without the sort the edges
// would cross, and the half-plane reference would no longer hold.
Contour randomConvex(std::mt19937& rng, int n, double cx, double cy, double rx, double ry) {
  std::uniform_real_distribution<double> angle(0, 2 * M_PI);
  std::vector<double> angles(n);
  for (double& a : angles)
    a = angle(rng);
  std::sort(angles.begin(), angles.end());
  Contour c;
  for (double a : angles)
    c.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  return c;
}

TEST(GeClipper, ConvexIntersectionMatchesHalfPlaneCuts) {
  std::mt19937 rng(11);
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Polygon a{randomConvex(rng, 12, 0, 0, 5, 3)}, b{randomConvex(rng, 9, 1.5, 1, 3, 4)};
    const double areaA = std::fabs(signedArea(contourOf(a.p.contours[0])));
    const double areaB = std::fabs(signedArea(contourOf(b.p.contours[0])));
    const double inter = convexIntersectionArea(contourOf(a.p.contours[0]), contourOf(b.p.contours[0]));
    Clipped i(PCLIP_OP_INTERSECTION, a, b), u(PCLIP_OP_UNION, a, b), d(PCLIP_OP_DIFFERENCE, a, b), x(PCLIP_OP_XOR, a, b);
    expectNear(resultArea(i.result.p), inter, "intersection");
    // The expected values follow from inclusion and exclusion, with the overlap taken from the
    // half-plane cuts. Two squares of 100 sharing 25 give a union of 175, a difference of 75 and
    // an xor of 150.
    expectNear(resultArea(u.result.p), areaA + areaB - inter, "union");
    expectNear(resultArea(d.result.p), areaA - inter, "difference");
    expectNear(resultArea(x.result.p), areaA + areaB - 2 * inter, "xor");
  }
}

// Star-shaped operands: simple, but far from convex, so that results have
// many pieces and holes. The areas of the four operations must agree with
// each other and with the operands' own areas.
TEST(GeClipper, AreasOfTheOperationsAgree) {
  std::mt19937 rng(3);
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Polygon a{randomStar(rng, 40, 0, 0, 1, 6)}, b{randomStar(rng, 33, 1.5, 0.5, 1, 6)};
    const double areaA = std::fabs(signedArea(contourOf(a.p.contours[0])));
    const double areaB = std::fabs(signedArea(contourOf(b.p.contours[0])));
    Clipped d(PCLIP_OP_DIFFERENCE, a, b), i(PCLIP_OP_INTERSECTION, a, b), x(PCLIP_OP_XOR, a, b), u(PCLIP_OP_UNION, a, b);
    // The half-plane cuts do not work for stars, so the overlap comes from the clipper itself. The
    // test therefore proves agreement between the operations, and the check for a positive area
    // keeps it from passing on operands that never meet.
    const double inter = resultArea(i.result.p);
    EXPECT_GT(inter, 0);
    expectNear(resultArea(u.result.p), areaA + areaB - inter, "union");
    expectNear(resultArea(d.result.p), areaA - inter, "difference");
    expectNear(resultArea(x.result.p), resultArea(u.result.p) - inter, "xor");
    for (Clipped* r : {&d, &i, &x, &u}) {
      expectNear(stripArea(r->strips.s), resultArea(r->result.p), "strips against contours");
      expectWellFormedStrips(r->strips.s);
    }
  }
}

TEST(GeClipper, ResultsFollowTheEvenOddRule) {
  struct Case {
    const char* name;
    std::function<void(std::mt19937&, Polygon&, Polygon&)> make;
  } cases[] = {
      {"stars",
       [](std::mt19937& rng, Polygon& a, Polygon& b) {
         a.add(randomStar(rng, 30, 0, 0, 1, 6));
         b.add(randomStar(rng, 25, 2, 1, 1, 6));
       }},
      {"self-crossing contours",
       [](std::mt19937& rng, Polygon& a, Polygon& b) {
         a.add(randomTangle(rng, 14, 0, 0, 10, 10));
         b.add(randomTangle(rng, 11, 2, 2, 12, 12));
       }},
      {"several overlapping contours",
       [](std::mt19937& rng, Polygon& a, Polygon& b) {
         // Where these contours overlap, parity decides: a point inside two of them is outside the
         // operand, and a point inside three is inside again.
         a.add(randomStar(rng, 20, 0, 0, 2, 5));
         a.add(randomStar(rng, 20, 3, 0, 2, 5));
         a.add(randomStar(rng, 12, 1.5, 0, 0.3, 1));
         b.add(randomStar(rng, 18, 1, 3, 2, 4));
         b.add(randomStar(rng, 10, 1, -3, 1, 3));
       }},
  };
  for (const Case& c : cases) {
    // Each case restarts the generator, so adding or changing one case leaves the operands of the
    // others as they were.
    std::mt19937 rng(17);
    for (int round = 0; round < 6; ++round) {
      SCOPED_TRACE(std::string(c.name) + " round " + std::to_string(round));
      Polygon a, b;
      c.make(rng, a, b);
      for (pclip_clip_op op : kOps) {
        Clipped run(op, a, b);
        expectSameRegion(op, a.p, b.p, run.result.p, run.strips.s);
        expectNear(stripArea(run.strips.s), resultArea(run.result.p), std::string(opName(op)) + " strip area");
        expectWellFormedStrips(run.strips.s);
      }
    }
  }
}

// Shared vertices, repeated points, zero-area and single-point contours, and
// coordinates at the ends of the double range: every result stays well formed
// (the sanitizer build checks the memory side).
TEST(GeClipper, DegenerateAndExtremeInputGivesWellFormedResults) {
  // Products of these values leave the double range at both ends: 1e308 squared overflows to
  // infinity and 1e-300 squared underflows to zero, while 1e154 squared still just fits.
  const double values[] = {0, 1, -1, 2, 3.5, 1e-300, 4.9e-324, 1e154, -1e154, 1e308, -1e308, DBL_MAX};
  std::mt19937 rng(4);
  // The upper bound of any is the last index of values and must follow its length. The small range
  // offers just 16 grid points, so up to seven vertices often repeat, and a size of 1 or 2 gives a
  // contour without area.
  std::uniform_int_distribution<int> small(0, 3), any(0, 11), size(1, 7);
  for (int round = 0; round < 1500; ++round) {
    const bool extreme = round % 3 == 0;
    Polygon a, b;
    for (Polygon* p : {&a, &b}) {
      Contour c;
      for (int i = size(rng); i > 0; --i)
        c.push_back(extreme ? pclip_point{values[any(rng)], values[any(rng)]}
                            : pclip_point{double(small(rng)), double(small(rng))});
      p->add(c);
    }
    for (pclip_clip_op op : kOps) {
      // Areas are not compared, since for the extreme values the reference itself would overflow.
      // What must hold is the structure: three or more points, non-null arrays and hole flags of 0
      // or 1.
      Clipped run(op, a, b);
      for (int c = 0; c < run.result.p.contour_count; ++c) {
        ASSERT_GE(run.result.p.contours[c].count, 3) << "round " << round;
        ASSERT_NE(run.result.p.contours[c].points, nullptr);
        ASSERT_TRUE(run.result.p.hole_flags[c] == 0 || run.result.p.hole_flags[c] == 1);
      }
      for (int k = 0; k < run.strips.s.count; ++k) {
        ASSERT_GE(run.strips.s.strips[k].count, 3) << "round " << round;
        ASSERT_NE(run.strips.s.strips[k].points, nullptr);
      }
    }
  }
}

// ---------------------------------------------------------------- triangle strips

TEST(GeClipperStrips, SquareIsOneStripOfFour) {
  // The strip goes up level by level, left before right: the two bottom corners, then the two top
  // ones, which makes two triangles.
  const Contour expected{{0, 0}, {10, 0}, {0, 10}, {10, 10}};
  Polygon sq{square(0, 0, 10, 10)}, none;
  Strips t1, t2;
  pclip_polygon_to_tristrip(&sq.p, &t1.s);
  // Plain triangulation and the xor with nothing must give the same strip, down to the order of
  // its vertices.
  pclip_tristrip_clip(PCLIP_OP_XOR, &none.p, &sq.p, &t2.s);
  for (const pclip_strip_set* s : {&t1.s, &t2.s}) {
    ASSERT_EQ(s->count, 1);
    const Contour got = contourOf(s->strips[0]);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, expected[i].x) << i;
      EXPECT_EQ(got[i].y, expected[i].y) << i;
    }
  }
}

TEST(GeClipperStrips, NothingToTriangulate) {
  // All four points of flat have y = 1, so the contour encloses no area although it has enough
  // vertices.
  Polygon none, sq{square(0, 0, 10, 10)}, flat{{{0, 1}, {5, 1}, {9, 1}, {3, 1}}};
  Strips a, b, c;
  pclip_polygon_to_tristrip(&none.p, &a.s);
  expectEmpty(a.s);
  pclip_tristrip_clip(PCLIP_OP_INTERSECTION, &sq.p, &none.p, &b.s);
  expectEmpty(b.s);
  pclip_polygon_to_tristrip(&flat.p, &c.s);
  expectEmpty(c.s);
  // Freeing a set that is already empty must leave it empty.
  pclip_free_tristrip(&a.s);
  expectEmpty(a.s);
}

// How the geometry library repairs a self-crossing boundary: the exclusive-or
// of the contour with nothing.
TEST(GeClipperStrips, SelfCrossingContourResolvesByEvenOdd) {
  Polygon bow{{{0, 0}, {1, 1}, {1, 0}, {0, 1}}}, none;
  Strips s;
  pclip_tristrip_clip(PCLIP_OP_XOR, &none.p, &bow.p, &s.s);
  // The edges cross at (0.5, 0.5) and leave a left and a right triangle of 0.25 each. They turn
  // opposite ways, so a plain signed area of the input would cancel to 0.
  expectNear(stripArea(s.s), 0.5, "bow tie");
  expectWellFormedStrips(s.s);
  EXPECT_EQ(stripCover(s.s, 0.2, 0.45), 1);
  EXPECT_EQ(stripCover(s.s, 0.8, 0.55), 1);
  EXPECT_EQ(stripCover(s.s, 0.5, 0.2), 0);

  Polygon star{{{0, 0}, {4, 10}, {8, 0}, {-2, 6}, {10, 6}}};  // pentagram: the middle is covered twice
  Strips t;
  Polygon r;
  pclip_tristrip_clip(PCLIP_OP_XOR, &none.p, &star.p, &t.s);
  pclip_polygon_clip(PCLIP_OP_XOR, &none.p, &star.p, &r.p);
  // Going right from (4, 4), a ray meets two edges, near x = 6.4 and 6.67, so the point is
  // outside. From (4, 8) it meets one, at x = 4.8, so that point is inside.
  EXPECT_EQ(stripCover(t.s, 4, 4), 0);
  EXPECT_EQ(stripCover(t.s, 4, 8), 1);
  expectNear(stripArea(t.s), resultArea(r.p), "pentagram");
  expectSameRegion(PCLIP_OP_XOR, none.p, star.p, r.p, t.s);
}

// ---------------------------------------------------------------- memory exhaustion

// Makes each allocation of an operation fail in turn: every failure must come
// back as std::bad_alloc with an empty result and nothing leaked, and the
// process must go on.
template <class Setup, class Op, class Check>
void failEachAllocation(Setup setup, Op op, Check checkAfterFailure, int leastFailures = 4) {
  int failures = 0;
  for (long n = 0;; ++n) {
    // Runs before the failure is armed, so its own allocations neither fail nor count towards n.
    setup();
    qvGeClipFailAllocationAfter(n);
    bool failed = false;
    try {
      op();
    } catch (const std::bad_alloc&) {
      failed = true;
    }
    // The hook must be off before the check runs, because the check and the test framework may
    // allocate too.
    qvGeClipFailAllocationAfter(-1);
    // Success means n has passed the last allocation of the operation. The loop ends with the
    // result of that complete run in place, and the callers go on to inspect it.
    if (!failed)
      break;
    ++failures;
    checkAfterFailure();
    // Stops a loop that would otherwise never end if the operation kept failing whatever the
    // count.
    ASSERT_LT(n, 100000);
  }
  // A minimum number of failures shows that the hook really reached the operation. Without it, a
  // first run that succeeded would pass the test unnoticed.
  EXPECT_GE(failures, leastFailures);
}

TEST(GeClipper, FailedAllocationIsReportedToTheCaller) {
  std::mt19937 rng(5);
  Polygon a{randomStar(rng, 30, 0, 0, 1, 6), square(-1, -1, 1, 1)}, b{randomStar(rng, 20, 1, 1, 1, 6)};
  Polygon reference;
  pclip_polygon_clip(PCLIP_OP_XOR, &a.p, &b.p, &reference.p);
  for (pclip_clip_op op : kOps) {
    SCOPED_TRACE(opName(op));
    Polygon result;
    failEachAllocation([] {}, [&] { pclip_polygon_clip(op, &a.p, &b.p, &result.p); },
                       [&] { expectEmpty(result.p); });
    // The final run, after all the failures, must still deliver a real result.
    EXPECT_GT(result.p.contour_count, 0);
    Strips strips;
    failEachAllocation([] {}, [&] { pclip_tristrip_clip(op, &a.p, &b.p, &strips.s); },
                       [&] { expectEmpty(strips.s); });
    EXPECT_GT(strips.s.count, 0);
  }
  {
    // A result aliased to the subject ends empty too, its old contours freed.
    Polygon alias;
    failEachAllocation(
        [&] {
          // Each failed round leaves alias empty, so the subject has to be built anew, and freeing
          // first keeps contours from piling up.
          pclip_free_polygon(&alias.p);
          alias.add(square(0, 0, 4, 4));
          alias.add(square(1, 1, 2, 2));
        },
        [&] { pclip_polygon_clip(PCLIP_OP_UNION, &alias.p, &b.p, &alias.p); }, [&] { expectEmpty(alias.p); });
    EXPECT_GT(alias.p.contour_count, 0);
  }
  {
    Polygon grown{square(0, 0, 1, 1)};
    const Contour extra = square(2, 2, 3, 3);
    // The list borrows the storage of extra, which therefore has to outlive all the calls below.
    // The count of 4 matches the corners of a square.
    pclip_point_list l{4, const_cast<pclip_point*>(extra.data())};
    // Unlike the clip calls, a failed append must keep the old polygon instead of emptying it.
    // That is why no setup is needed: each attempt starts from the same single contour until one
    // succeeds.
    failEachAllocation([] {}, [&] { pclip_add_contour(&grown.p, &l, 1); },
                       [&] {
                         ASSERT_EQ(grown.p.contour_count, 1);
                         EXPECT_EQ(grown.p.contours[0].count, 4);
                       },
                       3);
    ASSERT_EQ(grown.p.contour_count, 2);
    // The hole flag passed with the new contour must arrive at its index, not just the points.
    EXPECT_EQ(grown.p.hole_flags[1], 1);
  }
}

}  // namespace
