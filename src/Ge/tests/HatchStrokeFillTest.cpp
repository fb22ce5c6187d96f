/*
 * Checks the strokes a hatch fill draws across a boundary, from whole fills down to the rules that
 * pair up the edges of a single slab. In most tests a HatchRun takes a boundary, a base and a
 * step, and expectStrokes() compares the result in output order. Vertical lines are placed at base
 * plus multiples of the step, and the fill works through slabs between corner positions, which
 * explains both the order of strokes and the double strokes at slab borders. Further tests cover
 * refused input and the stroke limit. The SlabIntervals fixture skips the fill and calls the three
 * island style functions on a hand-made line status.
 */
#include "GeHatchFill.h"
#include "support/GeTestUtil.h"
#include "support/HatchBoundary.h"

#include <QV/Ge/GeEqualStepHatchStrokes.h>
#include <QV/Ge/GeNonEqualStepHatchStrokes.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using getest::HatchBoundary;
using getest::HatchRun;
using getest::Stroke;
using getest::StrokeList;

// x, lower y, upper y of each stroke.
struct S {
  double x, y0, y1;
};

// Compares in output order, with start as the lower end and end as the upper one. The size check
// leaves the function before a shorter list could be indexed past its end.
void expectStrokes(const std::vector<Stroke>& got, const std::vector<S>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("stroke " + std::to_string(i));
    EXPECT_NEAR(got[i].start.x, want[i].x, 1e-12);
    EXPECT_NEAR(got[i].end.x, want[i].x, 1e-12);
    EXPECT_NEAR(got[i].start.y, want[i].y0, 1e-12);
    EXPECT_NEAR(got[i].end.y, want[i].y1, 1e-12);
  }
}

HatchRun style(QVGeIslandStyle s) {
  HatchRun run;
  run.style = s;
  return run;
}

TEST(HatchStrokeFill, UnitSquareOnThePositionsOfTheSlabEnd) {
  HatchBoundary square;
  square.box(0, 0, 1, 1, 0x1);
  // The first position equals the slab's start: ends count from then on.
  expectStrokes(HatchRun().strokes(square, 0, 0.25),
                {{0, 0, 1}, {0.25, 0, 1}, {0.5, 0, 1}, {0.75, 0, 1}, {1, 0, 1}});
  // No position meets the start at x = 0, so ends stay exclusive. The position after 0.85 would be
  // 1.1, outside the square.
  expectStrokes(HatchRun().strokes(square, 0.1, 0.25), {{0.1, 0, 1}, {0.35, 0, 1}, {0.6, 0, 1}, {0.85, 0, 1}});
}

TEST(HatchStrokeFill, StrokeOnASlabBorder) {
  // The bottom edge has a corner at x = 1, so two slabs meet there. Without
  // inclusive ends the first slab stops short of its end; the second one
  // begins on a position, which switches to inclusive ends for the rest.
  HatchBoundary b;
  b.loop({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, 0x1);
  // The base only fixes the phase: with base 1 and step 0.75 the fill also strokes 0.25, to the
  // left of it. Position 1 is the border of both slabs but is stroked once.
  expectStrokes(HatchRun().strokes(b, 1, 0.75), {{0.25, 0, 1}, {1, 0, 1}, {1.75, 0, 1}});
  HatchRun inclusive;
  inclusive.inclusiveEnds = true;
  // With inclusive ends from the outset the first slab strokes its end at x = 1 too, so that
  // stroke appears twice.
  expectStrokes(inclusive.strokes(b, 1, 0.75), {{0.25, 0, 1}, {1, 0, 1}, {1, 0, 1}, {1.75, 0, 1}});
  // From the first slab on: every border position is stroked in both slabs.
  expectStrokes(HatchRun().strokes(b, 0, 1), {{0, 0, 1}, {1, 0, 1}, {1, 0, 1}, {2, 0, 1}});
}

TEST(HatchStrokeFill, IslandStyles) {
  // The innerFlags alone tell the islands apart: the text box stays open in all three styles, the
  // outermost island in two and the plain one only in the normal style.
  struct Case {
    const char* name;
    int innerFlags;
    QVGeIslandStyle style;
    bool strokesTheHole;
  } cases[] = {
      {"plain island, normal", 0, kIslandStyleNormal, false},
      {"plain island, outer", 0, kIslandStyleOuter, true},
      {"plain island, ignore", 0, kIslandStyleIgnore, true},
      {"outermost island, normal", 0x10, kIslandStyleNormal, false},
      {"outermost island, outer", 0x10, kIslandStyleOuter, false},
      {"outermost island, ignore", 0x10, kIslandStyleIgnore, true},
      {"text box, normal", 0x9, kIslandStyleNormal, false},
      {"text box, outer", 0x9, kIslandStyleOuter, false},
      {"text box, ignore", 0x9, kIslandStyleIgnore, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HatchBoundary ring;
    ring.box(0, 0, 4, 4, 0x1).box(1, 1, 3, 3, c.innerFlags);
    const auto strokes = style(c.style).strokes(ring, 0.5, 1);
    // Between x = 1 and 3 the open hole splits each line into y 0..1 and 3..4. The fill finishes
    // one interval across the slab before the next, so 1.5 and 2.5 come first for the lower part
    // and then again for the upper.
    if (c.strokesTheHole)
      expectStrokes(strokes, {{0.5, 0, 4}, {1.5, 0, 4}, {2.5, 0, 4}, {3.5, 0, 4}});
    else
      expectStrokes(strokes,
                    {{0.5, 0, 4}, {1.5, 0, 1}, {2.5, 0, 1}, {1.5, 3, 4}, {2.5, 3, 4}, {3.5, 0, 4}});
  }
}

TEST(HatchStrokeFill, TheMiddleOfAnOddCountIsPassedOver) {
  HatchBoundary b;
  // The lone segment makes each line meet the boundary at 0, 2 and 4. The crossing at 2 has no
  // partner, so 0 pairs with 4 and the stroke runs through.
  b.box(0, 0, 4, 4, 0x1).single({0, 2}, {4, 2}, 0x1);
  expectStrokes(HatchRun().strokes(b, 1, 2), {{1, 0, 4}, {3, 0, 4}});
}

TEST(HatchStrokeFill, ShortStrokesAreLeftOutWithTheirData) {
  HatchBoundary triangle;
  triangle.loop({{0, 0}, {1, 0}, {0, 1}}, 0x1);
  QVArray<QVGeStrokeData> data;
  // This entry has to survive: stroke data is appended to, whereas the stroke list starts afresh.
  data.push_back({7, 7});
  HatchRun run;
  run.strokeData = &data;
  // The slanted side is x + y = 1, so the stroke at 0.25 ends at 0.75. At x = 1 the length would
  // be zero, and that stroke is left out.
  expectStrokes(run.strokes(triangle, 0, 0.25), {{0, 0, 1}, {0.25, 0, 0.75}, {0.5, 0, 0.5}, {0.75, 0, 0.25}});
  // Four strokes and the entry from before; a record for the dropped stroke would make it six.
  ASSERT_EQ(data.size(), 5u);  // appended to
  for (unsigned i = 1; i < data.size(); ++i) {
    EXPECT_EQ(data[i].lower, 0);  // the bottom edge, input segment 0
    // The slanted side is the second edge, segment 1.
    EXPECT_EQ(data[i].upper, 1);
  }
}

TEST(HatchStrokeFill, NothingToFill) {
  QVGeEqualStepHatchStrokes generator(0, 0.25);
  StrokeList out;
  // The old stroke must go even if nothing is filled, while the data and the shell keep what they
  // had.
  out.append({5, 5}, {5, 6});
  QVArray<QVGeStrokeData> data;
  data.push_back({1, 2});
  QVGeShellData shell;
  shell.m_vertices.push_back(QVGePoint3d(1, 1, 0));
  HatchRun run;
  run.strokeData = &data;
  run.shell = &shell;
  run.fill(HatchBoundary(), &generator, out);
  EXPECT_TRUE(out.strokes.empty());
  EXPECT_EQ(data.size(), 1u);
  EXPECT_EQ(shell.m_vertices.size(), 1u);

  for (QVGeIslandStyle s : {kIslandStyleNormal, kIslandStyleOuter, kIslandStyleIgnore}) {
    HatchBoundary vertical;
    // Both loops consist of vertical segments only, so they span no slab and enclose nothing to
    // stroke.
    vertical.loop({{0, 0}, {0, 1}}, 0x1).loop({{2, 0}, {2, 5}}, 0x1);
    EXPECT_TRUE(style(s).strokes(vertical, 0, 0.25).empty());
  }
}

TEST(HatchStrokeFill, UnknownIslandStyleEndsTheFill) {
  HatchBoundary square;
  square.box(0, 0, 1, 1, 0x1);
  try {
    style(static_cast<QVGeIslandStyle>(3)).strokes(square, 0, 0.25);
    FAIL() << "did not throw";
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("A fatal error occured in buildStrokeHatchResult() at ", 0), 0u) << e.what();
  }
}

TEST(HatchStrokeFill, TransposedReadsAndWritesYFirst) {
  HatchBoundary b;
  b.box(0, 0, 2, 1, 0x1);
  HatchRun run;
  run.transposed = true;
  // Transposed strokes run along x at a fixed y. A step of 10 leaves room for the position 0.5
  // alone in a box of height 1.
  const auto one = run.strokes(b, 0.5, 10);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(one[0].start.y, 0.5, 1e-12);
  // Two positions fit into the height of 1: 0.25 and 0.75. Each stroke runs the full width, from x
  // = 0 to 2.
  const auto strokes = run.strokes(b, 0.25, 0.5);
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_NEAR(strokes[0].start.x, 0, 1e-12);
  EXPECT_NEAR(strokes[0].end.x, 2, 1e-12);
  EXPECT_NEAR(strokes[0].start.y, 0.25, 1e-12);
  EXPECT_NEAR(strokes[1].start.y, 0.75, 1e-12);
}

TEST(HatchStrokeFill, NonEqualStepPositions) {
  HatchBoundary square;
  square.box(0, 0, 1, 1, 0x1);
  QVGeDoubleArray positions;
  positions.push_back(0.3);
  positions.push_back(0.6);
  QVGeNonEqualStepHatchStrokes generator(0, positions);
  StrokeList out;
  // strokes() takes a base and a step, so a generator with listed positions has to go through
  // fill().
  HatchRun().fill(square, &generator, out);
  expectStrokes(out.strokes, {{0.3, 0, 1}, {0.6, 0, 1}});
}

// Stroke steps come from drawing data: ones that would keep the fill at one
// place are refused before it starts, and a fill cannot visit more than the
// stroke limit.
TEST(HatchStrokeFill, RefusesStepsThatNeverEnd) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    // The offset moves the square away from the origin, where doubles lie further apart. Near 1e6
    // the gap is about 1e-10, so adding 1e-12 gives the same position again.
    double offset, base, step;
  } cases[] = {
      {"zero", 0, 0, 0},
      {"negative", 0, 0, -0.25},
      {"not a number", 0, 0, nan},
      {"not a number base", 0, nan, 0.25},
      {"too small to move a position", 1e6, 0, 1e-12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HatchBoundary square;
    square.box(c.offset, c.offset, c.offset + 1, c.offset + 1, 0x1);
    EXPECT_TRUE(getest::throwsWithText<std::runtime_error>([&] { HatchRun().strokes(square, c.base, c.step); },
                                                           "Hatch stroke positions do not advance"));
  }

  QVGeDoubleArray backwards;
  // Going from 0.5 back to 0.2 has to be refused just like a step of zero.
  backwards.push_back(0.5);
  backwards.push_back(0.2);
  QVGeNonEqualStepHatchStrokes generator(0, backwards);
  HatchBoundary square;
  square.box(0, 0, 1, 1, 0x1);
  StrokeList out;
  EXPECT_TRUE(getest::throwsWithText<std::runtime_error>([&] { HatchRun().fill(square, &generator, out); },
                                                         "Hatch stroke positions do not advance"));
}

TEST(HatchStrokeFill, StopsAtTheStrokeLimit) {
  // A sliver whose strokes are too short to keep: only the positions count.
  HatchBoundary sliver;
  // The tallest possible stroke is 5e-11 long. A step of 1e-12 over a width of 1 means about 1e12
  // positions, so the limit must count visited positions, not kept strokes.
  sliver.loop({{0, 0}, {1, 0}, {0, 5e-11}}, 0x1);
  EXPECT_TRUE(getest::throwsWithText<std::runtime_error>([&] { HatchRun().strokes(sliver, 0, 1e-12); },
                                                         "Hatch fill exceeds the stroke limit"));
  // Below the limit the same sliver is filled, with nothing to show.
  EXPECT_TRUE(HatchRun().strokes(sliver, 0, 1e-6).empty());
}

TEST(HatchStrokeFill, RefusesLoopIndicesOutsideTheirArrays) {
  QVGeEqualStepHatchStrokes generator(0, 0.25);
  StrokeList out;
  HatchBoundary bad;
  bad.box(0, 0, 1, 1, 0x1);
  // The box is a single loop with index 0, so 1 is the first value past the end.
  bad.loopIndices[2] = 1;
  EXPECT_TRUE(getest::throwsWithText<std::runtime_error>([&] { HatchRun().fill(bad, &generator, out); },
                                                         "eInvalidInput"));
  bad.loopIndices[2] = -1;
  EXPECT_TRUE(getest::throwsWithText<std::runtime_error>([&] { HatchRun().fill(bad, &generator, out); },
                                                         "eInvalidInput"));
  HatchBoundary shortList;
  shortList.box(0, 0, 1, 1, 0x1);
  // One segment is now without a loop index, which has to be noticed before the fill looks it up.
  shortList.loopIndices.pop_back();
  EXPECT_TRUE(getest::throwsWithText<std::runtime_error>([&] { HatchRun().fill(shortList, &generator, out); },
                                                         "eInvalidInput"));
  HatchBoundary fine;
  fine.box(0, 0, 1, 1, 0x1);
  // A stroke fill needs a generator for its positions; only a solid fill does without one.
  EXPECT_TRUE(getest::throwsWithText<std::runtime_error>([&] { HatchRun().fill(fine, nullptr, out); },
                                                         "eInvalidInput"));
}

// --- the island rules on one slab

class SlabIntervals : public ::testing::Test {
 protected:
  // Horizontal segments over x 0..10 at the given heights, with their loops.
  struct Case {
    const char* name;
    std::vector<double> heights;
    // The loop number of each height, which in turn selects the entry in flags: segment i has
    // flags[loops[i]].
    std::vector<int> loops;
    std::vector<int> flags;
    bool solid;
    // One list for each style, in the order normal, outer, ignore. A pair names the lower and
    // upper segment of an interval by index.
    std::vector<std::vector<int>> expected[3];
    std::vector<int> hidden[3];
  };

  void check(const Case& c) {
    SCOPED_TRACE(c.name);
    std::vector<QVGeSimpleSegment> segments;
    for (double y : c.heights)
      segments.push_back(QVGeSimpleSegment(0, y, 10, y));
    QVGeLineStatusItemComparer::Dir dir = QVGeLineStatusItemComparer::kDirBefore;
    // Places the reference at x = 5, halfway along segments that run from 0 to 10.
    QVGeDoublePair ref{5, -1e300};
    // The comparer receives the addresses of dir, ref and the segment array. All three must
    // outlive the status, and segments must not grow from here on, or the pointer would dangle.
    QVGeLineStatus status(QVGeLineStatusItemComparer(&dir, &ref, QVGeTol(1e-10), segments.data()));
    // Heights are listed in ascending order, so the indices in the results also count upwards from
    // the bottom.
    for (int i = 0; i < static_cast<int>(segments.size()); ++i)
      status.insert(i);
    QVGeIntArray loopOf;
    for (int l : c.loops)
      loopOf.push_back(l);
    using Fn = void (*)(const QVGeLineStatus&, QVArray<QVIntPair>&, QVGeIntArray*, const QVGeIntArray&, const int*,
                        bool);
    // The order has to match that of expected and hidden.
    const Fn styles[3] = {QVGeBuildStrokesDesc_Normal, QVGeBuildStrokesDesc_Outer, QVGeBuildStrokesDesc_Ignore};
    for (int s = 0; s < 3; ++s) {
      SCOPED_TRACE(s);
      QVArray<QVIntPair> descs;
      QVGeIntArray hidden;
      styles[s](status, descs, &hidden, loopOf, c.flags.data(), c.solid);
      std::vector<std::vector<int>> got;
      for (const QVIntPair& d : descs)
        got.push_back({d.first, d.second});
      EXPECT_EQ(got, c.expected[s]);
      EXPECT_EQ(std::vector<int>(hidden.begin(), hidden.end()), c.hidden[s]);
    }
  }
};

TEST_F(SlabIntervals, ByStyle) {
  // In the ring, the normal style stops at each edge and gives (0,1) and (2,3), while the other
  // two skip the inner loop and give (0,3). Inside the solid text box, the island's edges 2 and 3
  // end up in hidden instead of forming an interval. In the third case the normal style drops both
  // inner loops and gives (0,5). The other styles drop only the loop that is not closed, so the
  // no-solid loop still opens a gap between 3 and 4.
  const Case cases[] = {
      {"ring", {0, 1, 3, 4}, {0, 1, 1, 0}, {0x1, 0}, false,
       {{{0, 1}, {2, 3}}, {{0, 3}}, {{0, 3}}}, {{}, {}, {}}},
      {"text box inside, with an island in the box (solid)",
       {0, 1, 2, 3, 4, 5},
       {0, 1, 2, 2, 1, 0},
       {0x1, 0x9, 0x1},
       true,
       {{{0, 1}, {4, 5}}, {{0, 1}, {4, 5}}, {{0, 1}, {4, 5}}},
       {{2, 3}, {2, 3}, {2, 3}}},
      {"not closed and no-solid loops in a solid fill",
       {0, 1, 2, 3, 4, 5},
       {0, 1, 1, 2, 2, 0},
       {0x1, 0x21, 0x101},
       true,
       {{{0, 5}}, {{0, 3}, {4, 5}}, {{0, 3}, {4, 5}}},
       {{}, {}, {}}},
      {"no-solid loop outside a solid fill",
       {0, 1, 2, 3},
       {0, 1, 1, 0},
       {0x1, 0x101},
       false,
       {{{0, 1}, {2, 3}}, {{0, 1}, {2, 3}}, {{0, 1}, {2, 3}}},
       {{}, {}, {}}},
      {"outermost and plain text box",
       {0, 1, 2, 3, 4, 5},
       {0, 1, 2, 2, 1, 0},
       {0x1, 0x10, 0x8},
       false,
       {{{0, 1}, {4, 5}}, {{0, 1}, {4, 5}}, {{0, 5}}},
       {{}, {}, {}}},
  };
  for (const Case& c : cases)
    check(c);
}

}  // namespace
