// The clipper on degenerate input: shared vertices, several edges through one
// point, collinear overlapping edges, horizontal edges, zero-area spikes and
// contours that touch or cross themselves, all on small integer coordinates.
// Every result is checked against the operands by an independent area and by
// even-odd sampling (clipFaults).
#include "support/ClipPolygons.h"

#include "GeClipEdgeTree.h"
#include "GeClipExact.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace cliptest;

namespace {

const pclip_clip_op kOps[] = {PCLIP_OP_DIFFERENCE, PCLIP_OP_INTERSECTION, PCLIP_OP_XOR, PCLIP_OP_UNION};

std::string describe(const pclip_poly& p) {
  std::ostringstream o;
  o << "{";
  for (int c = 0; c < p.contour_count; ++c) {
    o << (c ? ", " : "") << "{";
    for (int i = 0; i < p.contours[c].count; ++i)
      o << (i ? ", " : "") << "{" << p.contours[c].points[i].x << ", " << p.contours[c].points[i].y << "}";
    o << "}";
  }
  return o.str() + "}";
}

// The faults of both outputs of one operation, with the operands.
std::string faultsOf(pclip_clip_op op, Polygon& a, Polygon& b, int steps = 32) {
  Polygon result;
  Strips strips;
  pclip_polygon_clip(op, &a.p, &b.p, &result.p);
  pclip_tristrip_clip(op, &a.p, &b.p, &strips.s);
  const std::string f = clipFaults(op, a.p, b.p, result.p, strips.s, steps);
  if (f.empty())
    return f;
  return "op " + std::to_string(op) + ": " + f + "subject " + describe(a.p) + " clip " + describe(b.p);
}

// Smallest inputs on which results used to be wrong.
TEST(GeClipperDegenerate, KnownCounterexamplesGiveCorrectResults) {
  struct Case {
    const char* name;
    std::vector<Contour> subject, clip;
  } cases[] = {
      {"two triangles sharing a vertex", {{{1, 1}, {2, 1}, {0, 0}}}, {{{1, 3}, {2, 1}, {3, 3}}}},
      {"crossings on the scan line of other vertices",
       {{{3, 0}, {0, 3}, {2, 3}, {1, 0}}},
       {{{3, 1}, {0, 2}, {1, 2}}}},
      {"three edges through one point",
       {{{0, 2}, {4, 2}, {1, -1}}},
       {{{5, 1}, {1, 0}}, {{3, 1}, {2, 2}, {3, -3}}}},
      {"edges through a crossing and a vertex",
       {{{4, 2}, {1, -1}}},
       {{{5, 1}, {1, 0}}, {{3, 3}, {3, 1}, {2, 2}, {3, -3}}}},
      {"collinear overlapping edges", {{{3, 1}, {2, 3}, {2, 2}}}, {{{2, 0}, {2, 1}, {3, 1}}}},
      {"overlapping edges on a diagonal", {{{3, 3}, {2, 1}, {2, 2}}}, {{{2, 1}, {1, 1}, {0, 0}}}},
      {"zero-area clip contour", {{{0, 3}, {3, 0}, {1, 1}, {2, 0}}}, {{{0, 0}, {2, 1}}}},
      {"shared vertex and a horizontal edge", {{{3, 1}, {3, 2}, {2, 2}}}, {{{3, 1}, {0, 1}, {2, 0}}}},
      {"spike into a triangle", {{{2, 2}, {1, 0}, {2, 1}, {2, 1}}}, {{{2, 1}, {1, 1}, {1, 2}}}},
      {"repeated vertex on a spoke", {{{1, 1}, {2, 1}, {2, 0}}, {{3, 1}, {0, 0}, {0, 0}}}, {{{2, 1}, {3, 1}, {3, 2}}}},
      {"self-crossing contour alone", {{{4, 7}, {8, 3}, {0, 4}, {8, 1}, {2, 4}, {2, 2}}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Polygon a, b;
    for (const Contour& k : c.subject)
      a.add(k);
    for (const Contour& k : c.clip)
      b.add(k);
    for (pclip_clip_op op : kOps)
      EXPECT_EQ(faultsOf(op, a, b), "");
  }
}

// How the self-intersection repair calls the clipper: one contour as the
// clip of an exclusive-or with nothing.
TEST(GeClipperDegenerate, SelfTouchingContoursOfTheRepair) {
  const std::vector<Contour> contours = {
      {{1, 0}, {0, 3}, {0, 1}, {4, 5}, {0, 2}, {1, 1}},
      {{2, 1}, {2, 2}, {0, 1}, {2, 1}, {1, 0}, {0, 2}},
      {{1, 2}, {1, 3}, {3, 2}, {0, 3}, {3, 1}, {3, 2}},
      {{0, 1}, {2, 1}, {1, 2}, {0, 2}, {2, 1}, {2, 1}, {1, 0}},
      {{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}, {2, 2}, {2, 4}, {0, 4}},  // touches itself at (2, 2)
  };
  for (const Contour& k : contours) {
    Polygon none, clip{k};
    EXPECT_EQ(faultsOf(PCLIP_OP_XOR, none, clip), "");
  }
}

// ---------------------------------------------------------------- random operands

Contour randomContour(std::mt19937& rng, int coordinates, int least, int most) {
  std::uniform_int_distribution<int> c(0, coordinates), n(least, most);
  Contour k;
  for (int i = n(rng); i > 0; --i)
    k.push_back({double(c(rng)), double(c(rng))});
  return k;
}

// Operands of one kind of degeneracy on a grid of 3 to 6 points a side.
void makeOperands(std::mt19937& rng, int kind, Polygon& a, Polygon& b) {
  const int r = std::uniform_int_distribution<int>(2, 5)(rng);
  std::uniform_int_distribution<int> coordinate(0, r), contours(1, 2);
  auto point = [&] { return pclip_point{double(coordinate(rng)), double(coordinate(rng))}; };
  switch (kind) {
    case 0:  // anything: crossings, touching and self-crossing contours
      for (Polygon* p : {&a, &b})
        for (int c = contours(rng); c > 0; --c)
          p->add(randomContour(rng, r, 3, 7));
      break;
    case 1: {  // vertices from a pool of five, so that contours share them
      std::vector<pclip_point> pool;
      for (int i = 0; i < 5; ++i)
        pool.push_back(point());
      std::uniform_int_distribution<int> pick(0, 4), n(3, 7);
      for (Polygon* p : {&a, &b})
        for (int c = contours(rng); c > 0; --c) {
          Contour k;
          for (int i = n(rng); i > 0; --i)
            k.push_back(pool[static_cast<std::size_t>(pick(rng))]);
          p->add(k);
        }
      break;
    }
    case 2:  // the repair's call
      b.add(randomContour(rng, r, 4, 10));
      break;
    case 3:  // rectangles: horizontal edges on shared lines
      for (Polygon* p : {&a, &b})
        for (int c = contours(rng); c > 0; --c) {
          const double x0 = coordinate(rng), x1 = coordinate(rng), y0 = coordinate(rng), y1 = coordinate(rng);
          p->add({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
        }
      break;
    case 4: {  // spokes through one point
      const pclip_point centre = point();
      for (Polygon* p : {&a, &b})
        for (int c = std::uniform_int_distribution<int>(1, 3)(rng); c > 0; --c) {
          Contour k{centre, point(), point()};
          if (c % 2)
            k.push_back({2 * centre.x - k[1].x, 2 * centre.y - k[1].y});
          p->add(k);
        }
      break;
    }
    case 5: {  // vertices on four lines: collinear overlapping edges
      auto onLine = [&] {
        const double t = coordinate(rng);
        switch (rng() % 4) {
          case 0:
            return pclip_point{t, t};
          case 1:
            return pclip_point{t, 1};
          case 2:
            return pclip_point{2, t};
          default:
            return pclip_point{t, r - t};
        }
      };
      for (Polygon* p : {&a, &b}) {
        Contour k;
        for (int i = std::uniform_int_distribution<int>(3, 6)(rng); i > 0; --i)
          k.push_back(onLine());
        p->add(k);
      }
      break;
    }
    case 6:  // longer contours on a larger grid
      a.add(randomContour(rng, 8, 8, 18));
      b.add(randomContour(rng, 8, 8, 18));
      break;
    default:  // spikes: out to a point and back
      for (Polygon* p : {&a, &b}) {
        Contour k;
        for (int i = std::uniform_int_distribution<int>(2, 4)(rng); i > 0; --i) {
          const pclip_point q = point();
          k.push_back(q);
          if (rng() % 2) {
            k.push_back(point());
            k.push_back(q);
          }
        }
        p->add(k);
      }
      break;
  }
}

TEST(GeClipperDegenerate, RandomSmallIntegerOperandsGiveCorrectResults) {
#if defined(__SANITIZE_ADDRESS__)
  const int rounds = 150;  // the instrumented build is many times slower
#else
  const int rounds = 400;
#endif
  for (int kind = 0; kind < 8; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    std::mt19937 rng(static_cast<unsigned>(9000 + kind));
    int failures = 0;
    for (int round = 0; round < rounds && failures < 3; ++round) {
      Polygon a, b;
      makeOperands(rng, kind, a, b);
      for (pclip_clip_op op : kOps) {
        const std::string f = faultsOf(op, a, b, 20);
        EXPECT_EQ(f, "") << "round " << round;
        failures += !f.empty();
      }
    }
  }
}

// Coordinates that no double holds exactly, far from the origin: crossings
// and the x of edges at other vertices' y are rounded, the topology is not.
TEST(GeClipperDegenerate, RandomOperandsFarFromTheOriginGiveCorrectResults) {
#if defined(__SANITIZE_ADDRESS__)
  const int rounds = 40;
#else
  const int rounds = 120;
#endif
  for (int kind = 0; kind < 8; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    std::mt19937 rng(static_cast<unsigned>(9100 + kind));
    int failures = 0;
    for (int round = 0; round < rounds && failures < 3; ++round) {
      Polygon a, b;
      makeOperands(rng, kind, a, b);
      for (Polygon* p : {&a, &b})
        for (int c = 0; c < p->p.contour_count; ++c)
          for (int i = 0; i < p->p.contours[c].count; ++i) {
            pclip_point& q = p->p.contours[c].points[i];
            q = {1e5 + 0.1 * q.x, -3e4 + 0.1 * q.y};
          }
      for (pclip_clip_op op : kOps) {
        const std::string f = faultsOf(op, a, b, 20);
        EXPECT_EQ(f, "") << "round " << round;
        failures += !f.empty();
      }
    }
  }
}

// Vertices a few units of 1e-13 apart: nearly parallel edges cross, and
// strips get levels of almost no width.
TEST(GeClipperDegenerate, NearlyCoincidentVerticesGiveCorrectResults) {
  struct Case {
    std::vector<Contour> subject, clip;
  } cases[] = {
      {{{{1, 3.9999999999998002}, {-2e-13, 2.9999999999999001}, {0.99999999999980005, 3.9999999999998002},
         {1.9999999999997999, 1.9999999999999001}},
        {{3.0000000000001998, 4.0000000000001004}, {1e-13, 3.0000000000001998}, {0, 2.0000000000000999}}},
       {{{2, 2}, {0.99999999999989997, 3.9999999999998002}, {1.9999999999997999, 1.9999999999999001},
         {3.0000000000001998, 3.9999999999998002}, {1, 4}, {2.9999999999998002, 3.9999999999998002},
         {1.9999999999999001, 2.0000000000000999}}}},
      {{},
       {{{0.99999999999989997, 1.9999999999997999}, {1.9999999999997999, 0.99999999999989997},
         {1.0000000000002001, 2e-13}, {1.0000000000002001, 1e-13}, {2, 1.9999999999999001},
         {1.9999999999997999, 1.9999999999999001}, {-1e-13, 1e-13}, {2.0000000000001998, 1.0000000000000999}}}},
  };
  for (const Case& c : cases) {
    Polygon a, b;
    for (const Contour& k : c.subject)
      a.add(k);
    for (const Contour& k : c.clip)
      b.add(k);
    for (pclip_clip_op op : kOps)
      EXPECT_EQ(faultsOf(op, a, b), "");
  }
}

// ---------------------------------------------------------------- the sweep's predicates and tree

TEST(GeClipperDegenerate, CrossingsThroughOnePointAreOnePoint) {
  using QVGeClip::Line;
  // Three lines through (1/3, 2/3), a point no double holds.
  const Line a{0, 0, 1, 2}, b{1, 0, 0, 1}, d{2, 0, -3, 2};
  const QVGeClip::Point ab = QVGeClip::crossingPoint(a, b), bd = QVGeClip::crossingPoint(b, d);
  EXPECT_EQ(QVGeClip::compare(ab, bd), 0);
  EXPECT_EQ(QVGeClip::side(d, ab), 0);
  // The line x = 1/3 misses it by the rounding of 1/3.
  const Line c{1.0 / 3, 0, 1.0 / 3, 1};
  EXPECT_NE(QVGeClip::side(c, ab), 0);
  EXPECT_NE(QVGeClip::compare(ab, QVGeClip::crossingPoint(a, c)), 0);
  // At the ends of the double range the signs are still exact.
  const Line wide{-1e308, -1e308, 1e308, 1e308}, cross{1e308, -1e308, -1e308, 1e308};
  const QVGeClip::Point origin = QVGeClip::vertexPoint(0, 0);
  EXPECT_EQ(QVGeClip::compare(QVGeClip::crossingPoint(wide, cross), origin), 0);
  const Line tiny{4.9e-324, 0, 1e-300, 1e-300};
  EXPECT_LT(QVGeClip::side(tiny, QVGeClip::vertexPoint(1e-300, 0)), 0);
  EXPECT_GT(QVGeClip::side(tiny, QVGeClip::vertexPoint(0, 1e-300)), 0);
}

// The tree against a plain sequence: order, flags and the nearest flagged
// node on either side, through insertions, removals and reorderings.
TEST(GeClipperDegenerate, EdgeTreeKeepsOrderAndFlags) {
  using Node = QVGeClipEdgeTree::Node;
  std::vector<Node> nodes(200);
  std::vector<Node*> model;
  QVGeClipEdgeTree tree;
  std::mt19937 rng(12);
  std::vector<Node*> spare;
  for (Node& n : nodes)
    spare.push_back(&n);
  auto position = [&](const Node* n) {
    return static_cast<std::size_t>(std::find(model.begin(), model.end(), n) - model.begin());
  };
  for (int step = 0; step < 4000; ++step) {
    const unsigned what = rng() % 4;
    if (what == 0 && !spare.empty()) {
      Node* n = spare.back();
      spare.pop_back();
      const std::size_t at = rng() % (model.size() + 1);
      tree.insertAfter(at == 0 ? nullptr : model[at - 1], n);
      model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), n);
    } else if (what == 1 && !model.empty()) {
      const std::size_t at = rng() % model.size();
      tree.erase(model[at]);
      spare.push_back(model[at]);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (what == 2 && !model.empty()) {
      tree.setFlag(model[rng() % model.size()], rng() % 2 == 0);
    } else if (what == 3 && model.size() >= 3) {
      // Reverse a run of nodes, as crossing edges do; flags stay in place.
      const std::size_t at = rng() % (model.size() - 2);
      const std::size_t len = 2 + rng() % 2;
      Node* olds[3];
      Node* news[3];
      for (std::size_t i = 0; i < len; ++i)
        olds[i] = model[at + i];
      for (std::size_t i = 0; i < len; ++i)
        news[i] = olds[len - 1 - i];
      const bool first = olds[0]->flag;
      tree.reorder(olds, news, static_cast<int>(len));
      std::reverse(model.begin() + static_cast<std::ptrdiff_t>(at),
                   model.begin() + static_cast<std::ptrdiff_t>(at + len));
      ASSERT_EQ(model[at]->flag, first);
    }
    if (step % 50 != 0)
      continue;
    std::vector<Node*> walked;
    for (Node* n = tree.first(); n; n = QVGeClipEdgeTree::next(n))
      walked.push_back(n);
    ASSERT_EQ(walked, model) << "step " << step;
    for (std::size_t i = 0; i < model.size(); ++i) {
      Node* next = nullptr;
      Node* prev = nullptr;
      for (std::size_t j = i + 1; j < model.size() && !next; ++j)
        next = model[j]->flag ? model[j] : nullptr;
      for (std::size_t j = i; j-- > 0 && !prev;)
        prev = model[j]->flag ? model[j] : nullptr;
      ASSERT_EQ(tree.nextFlagged(model[i]), next) << "step " << step << " at " << position(model[i]);
      ASSERT_EQ(tree.prevFlagged(model[i]), prev) << "step " << step << " at " << position(model[i]);
    }
  }
}

}  // namespace
