// The hatch fill through its public entry, over line segments.
#include <QV/Ge/GeEqualStepHatchStrokes.h>
#include <QV/Ge/GeHatch.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeNonEqualStepHatchStrokes.h>
#include <QV/Ge/GeShellData.h>

#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using getest::failsNotImplemented;

// Segments and loopIndices run in step: segment i belongs to loop loopIndices[i]. loopFlags has
// one entry per loop instead, so its size is the number of loops added so far.
struct Loops {
  QVArray<QVGeLineSeg2d> segments;
  QVGeIntArray loopIndices;
  QVGeIntArray loopFlags;

  Loops& loop(const std::vector<QVGePoint2d>& corners, int flags, bool reversed = false) {
    // Read before the flags are pushed, so the first loop gets index 0.
    const int index = static_cast<int>(loopFlags.size());
    loopFlags.push_back(flags);
    for (size_t i = 0; i < corners.size(); ++i) {
      const QVGePoint2d& a = corners[i];
      // The modulo closes the loop: with four corners, i = 3 joins corner 3 back to corner 0, so
      // callers don't repeat the first corner.
      const QVGePoint2d& b = corners[(i + 1) % corners.size()];
      // Reversing swaps the ends of each edge but leaves the edges in place, so segment numbers
      // mean the same edge either way.
      segments.push_back(reversed ? QVGeLineSeg2d(b, a) : QVGeLineSeg2d(a, b));
      loopIndices.push_back(index);
    }
    return *this;
  }
};

// Returns the x of each stroke in output order, and checks on the way that the stroke is exactly
// vertical and runs upwards. The checks are EXPECTs, so a bad stroke is reported and its x still
// listed.
std::vector<double> strokeXs(const QVArray<QVGeLineSeg2d>& out) {
  std::vector<double> xs;
  for (const QVGeLineSeg2d& s : out) {
    EXPECT_EQ(s.startPoint().x, s.endPoint().x);
    EXPECT_LT(s.startPoint().y, s.endPoint().y);
    xs.push_back(s.startPoint().x);
  }
  return xs;
}

TEST(Hatch, StrokesOfTheUnitSquare) {
  for (bool reversed : {false, true}) {
    Loops square;
    square.loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0x1, reversed);
    QVGeEqualStepHatchStrokes strokes(0, 0.25);
    QVArray<QVGeLineSeg2d> out;
    // A leftover stroke at x = 9 that the expected list lacks, so the call has to replace the
    // contents of out rather than append to them.
    out.push_back(QVGeLineSeg2d(QVGePoint2d(9, 9), QVGePoint2d(9, 10)));
    QVGeDrawSegmentHatch(square.segments, square.loopIndices, square.loopFlags, &strokes, kIslandStyleNormal, false,
                         out, QVGeContext::gTol, nullptr, nullptr, false);
    // Strokes lie on both side edges too, x = 0 and x = 1, whichever way the edges run. Multiples
    // of 0.25 are exact in binary, so comparing with == is sound here.
    EXPECT_EQ(strokeXs(out), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    EXPECT_EQ(out[2].startPoint().y, 0.0);
    EXPECT_EQ(out[2].endPoint().y, 1.0);
  }
}

TEST(Hatch, StrokeDataMakesEndsInclusive) {
  // Two slabs meet at the corner x = 1, where a position lies.
  Loops b;
  b.loop({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, 0x1);
  // Positions go both ways from 1 in steps of 0.75: 0.25, 1 and 1.75 fall within the shape, while
  // -0.5 and 2.5 miss it.
  QVGeEqualStepHatchStrokes strokes(1, 0.75);
  QVArray<QVGeLineSeg2d> out;
  QVGeDrawSegmentHatch(b.segments, b.loopIndices, b.loopFlags, &strokes, kIslandStyleNormal, false, out,
                       QVGeContext::gTol, nullptr, nullptr, false);
  // Without stroke data the position shared by the two slabs gives one stroke.
  EXPECT_EQ(strokeXs(out), (std::vector<double>{0.25, 1, 1.75}));

  QVArray<QVGeStrokeData> data;
  QVGeDrawSegmentHatch(b.segments, b.loopIndices, b.loopFlags, &strokes, kIslandStyleNormal, false, out,
                       QVGeContext::gTol, &data, nullptr, false);
  // Asking for data gives x = 1 once for each slab, so that data[i] can name the edges bounding
  // out[i].
  EXPECT_EQ(strokeXs(out), (std::vector<double>{0.25, 1, 1, 1.75}));
  ASSERT_EQ(data.size(), 4u);
  // Below the first two strokes the bottom edge's first part, then its second.
  EXPECT_EQ(data[0].lower, 0);
  // Entries 1 and 2 are both the stroke at x = 1. The left slab rests on segment 0, from (0, 0) to
  // (1, 0), the right one on segment 1, from (1, 0) to (2, 0).
  EXPECT_EQ(data[1].lower, 0);
  EXPECT_EQ(data[2].lower, 1);
  EXPECT_EQ(data[0].upper, 3);  // the top edge

  // The last argument alone brings the doubled stroke back, with no data array passed.
  QVGeDrawSegmentHatch(b.segments, b.loopIndices, b.loopFlags, &strokes, kIslandStyleNormal, false, out,
                       QVGeContext::gTol, nullptr, nullptr, true);
  EXPECT_EQ(strokeXs(out), (std::vector<double>{0.25, 1, 1, 1.75}));
}

TEST(Hatch, SolidFillIntoAShell) {
  Loops square;
  square.loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0x1);
  QVGeShellData shell;
  QVArray<QVGeLineSeg2d> out;
  out.push_back(QVGeLineSeg2d());
  // A solid fill needs no stroke source, hence the null. The result goes to the shell, and the
  // stale segment in out is dropped.
  QVGeDrawSegmentHatch(square.segments, square.loopIndices, square.loopFlags, nullptr, kIslandStyleNormal, true,
                       out, QVGeContext::gTol, nullptr, &shell, false);
  EXPECT_TRUE(out.isEmpty());
  // The sizes fit two triangles: 2 * (1 count + 3 indices) = 8 face entries and 2 * 3 = 6 edge
  // flags.
  EXPECT_EQ(shell.m_faces.size(), 8u);
  EXPECT_EQ(shell.m_edgeVisibility.size(), 6u);
}

TEST(Hatch, FailureKeepsWhatWasFilled) {
  Loops square;
  square.loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0x1);
  // The first positions advance, the third goes back.
  QVGeDoubleArray positions;
  for (double x : {0.2, 0.4, 0.3})
    positions.push_back(x);
  QVGeNonEqualStepHatchStrokes strokes(0, positions);
  QVArray<QVGeLineSeg2d> out;
  QVArray<QVGeStrokeData> data;
  // The bad position is found only when the fill reaches it, after 0.2 and 0.4 have been drawn.
  EXPECT_TRUE(getest::throwsWithText<std::runtime_error>(
      [&] {
        QVGeDrawSegmentHatch(square.segments, square.loopIndices, square.loopFlags, &strokes, kIslandStyleNormal,
                             false, out, QVGeContext::gTol, &data, nullptr, false);
      },
      "Hatch stroke positions do not advance"));
  // A caller that catches the exception finds the strokes made before it, and the data array still
  // matches them in length.
  EXPECT_EQ(strokeXs(out), (std::vector<double>{0.2, 0.4}));
  EXPECT_EQ(data.size(), 2u);
}

TEST(Hatch, UnfinishedEntries) {
  QVArray<QVGeLineSeg2d> segments, out;
  QVGeIntArray ints;
  QVGeEqualStepHatchStrokes strokes(0, 1);
  EXPECT_TRUE(failsNotImplemented(
      [&] {
        QVGeDrawSegmentHatchXY(segments, ints, ints, &strokes, kIslandStyleNormal, false, out, QVGeContext::gTol,
                               nullptr, nullptr);
      },
      "QVGeDrawSegmentHatchXY"));
  QVGePoint2dArray vertices;
  QVArray<int> faces;
  EXPECT_TRUE(failsNotImplemented(
      [&] { build2dShell(QVArray<QVGePoint2dArray>(), 0, vertices, faces, QVGeContext::gTol); }, "build2dShell"));
}

}  // namespace
