// The offset check itself: answers made by hand, right ones that it passes
// and wrong ones that it reports.
#include <gmk/GkCurves3D.h>
#include <gmk/GkWireFrame.h>
#include <gmk/testing/OffsetCheck.h>
#include <gmk/testing/PlanarPaths.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using gmk::testing::Path;

// Feeds hand-drawn offsets of known paths to the offset check and compares the faults it reports
// with the expected ones. Each table row pairs a path and a signed distance with a function that
// draws an answer into an empty wire frame. The parameterized test runs that function, passes the
// frame to OffsetFaults, and wants either no text at all or a text holding the row's fault. The
// helpers above the table work out the right answers from plain geometry, so the check is not
// measured against an offset routine.
constexpr double kPi = 3.14159265358979323846;
constexpr double kSpacing = 0.01;

// The loop through the corners, as segments.
void addLoop(GkWireFrame& wire, const std::vector<GkCartPoint3D>& corners) {
  // The modulo leads the last corner back to the first, so n corners give n edges and the loop
  // closes.
  for (std::size_t i = 0; i < corners.size(); ++i)
    wire.AddEdge(GkLineSegment3D(corners[i], corners[(i + 1) % corners.size()]), true, nullptr);
}

// The square from (x, y) with sides of `side`, counter-clockwise.
std::vector<GkCartPoint3D> square(double x, double y, double side) {
  return {{x, y, 0}, {x + side, y, 0}, {x + side, y + side, 0}, {x, y + side, 0}};
}

// The triangle (0, 0) (10, 0) (3, 5) and its inradius.
const std::vector<GkCartPoint3D> kTriangle{{0, 0, 0}, {10, 0, 0}, {3, 5, 0}};

double inradius() {
  const double a = kTriangle[1].DistanceTo(kTriangle[2]), b = kTriangle[2].DistanceTo(kTriangle[0]),
               c = kTriangle[0].DistanceTo(kTriangle[1]);
  // Heron's formula divided by the half perimeter: the area here is 25 and s is about 12.22, so
  // the inradius is about 2.05.
  const double s = (a + b + c) / 2;
  return std::sqrt((s - a) * (s - b) * (s - c) / s);
}

// Moved in by `share` of its inradius: the triangle shrunk about its
// incentre to what is left of the inradius.
std::vector<GkCartPoint3D> shrunkTriangle(double share) {
  const double a = kTriangle[1].DistanceTo(kTriangle[2]), b = kTriangle[2].DistanceTo(kTriangle[0]),
               c = kTriangle[0].DistanceTo(kTriangle[1]);
  // The incentre is the mean of the corners, each weighted by the length of the side opposite to
  // it. It lies one inradius from every side, so scaling about it by 1 - share moves each side in
  // by share times the inradius. At 0.99 a triangle of a hundredth of the size is left.
  const GkCartPoint3D centre((a * kTriangle[0].x + b * kTriangle[1].x + c * kTriangle[2].x) / (a + b + c),
                             (a * kTriangle[0].y + b * kTriangle[1].y + c * kTriangle[2].y) / (a + b + c), 0);
  std::vector<GkCartPoint3D> out;
  for (const GkCartPoint3D& p : kTriangle)
    out.push_back(centre + (p - centre) * (1 - share));
  return out;
}

struct AnswerCase {
  std::string name;
  Path path;
  double delta;  // to the left of the path's run
  bool sharp;
  // Draws the answer to be judged; drawing no edge means the offset has vanished.
  std::function<void(GkWireFrame&)> answer;
  std::string fault;  // what the check reports; empty for a right answer
};

std::vector<AnswerCase> answerCases() {
  using namespace gmk::testing;
  const double r = inradius();
  // The square 0..10 moved in by 1 spans 1..9, hence the corner (1, 1) and sides of 8.
  const auto squareIn = [](GkWireFrame& w) { addLoop(w, square(1, 1, 8)); };
  // The square 0..10 moved out by 1 with round joins: its sides moved and
  // the quarter circles about its corners, one of them in two halves.
  const auto squareOut = [](bool halved) {
    return [halved](GkWireFrame& w) {
      const GkCartPoint3D corners[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
      for (int k = 0; k < 4; ++k) {
        // The outward normal of side k, and below it that of the side after. For k = 0 they are
        // (0, -1) and (1, 0).
        const GkVector3D out(std::cos(kPi / 2 * (k - 1)), std::sin(kPi / 2 * (k - 1)), 0);
        const GkVector3D next(std::cos(kPi / 2 * k), std::sin(kPi / 2 * k), 0);
        const GkCartPoint3D& a = corners[k];
        const GkCartPoint3D& b = corners[(k + 1) % 4];
        w.AddEdge(GkLineSegment3D(a + out, b + out), true, nullptr);
        // With `out` as x axis and `next` as y axis, a quarter arc starts where the moved side
        // ends and stops where the next one begins: for k = 0 from (10, -1) to (11, 0) about (10,
        // 0).
        const GkPlacement3D about(b, out, next);
        if (halved && k == 0) {
          w.AddEdge(GkArc3D(about, 1, 1, kPi / 4), true, nullptr);
          // The second half starts on the bisector of the two normals, where the first half stops,
          // and runs on along the same circle. The shape is right; only the needless split is to
          // be reported.
          const GkVector3D half = (out + next) / std::sqrt(2.0);
          w.AddEdge(GkArc3D(GkPlacement3D(b, half, GkVector3D(0, 0, 1).Cross(half)), 1, 1, kPi / 4), true, nullptr);
        } else {
          w.AddEdge(GkArc3D(about, 1, 1, kPi / 2), true, nullptr);
        }
      }
    };
  };
  return {
      {"the small triangle left, right", PolygonPath(kTriangle), 0.99 * r, true,
       [](GkWireFrame& w) { addLoop(w, shrunkTriangle(0.99)); }, ""},
      {"nothing where the small triangle is left", PolygonPath(kTriangle), 0.99 * r, true, [](GkWireFrame&) {},
       "on the boundary but not on the result"},
      {"the square in by 1, right", SquarePath(), 1, true, squareIn, ""},
      {"the square in by 1 and two stray squares", SquarePath(), 1, true,
       [&](GkWireFrame& w) {
         squareIn(w);
         addLoop(w, square(20, 0, 1));
         addLoop(w, square(20 + 5e-7, 5e-7, 1));
       },
       "a loop of the result that bounds none of what the offset bounds"},
      {"the square in by 1 twice", SquarePath(), 1, true,
       [&](GkWireFrame& w) {
         squareIn(w);
         // The second loop lies within a millionth of the right one and still has to be reported
         // as an extra loop.
         addLoop(w, square(1 + 5e-7, 1 + 5e-7, 8));
       },
       "a loop of the result that bounds none of what the offset bounds"},
      // Edges shorter than the reach round a corner that samples are left
      // out at are sampled all the same.
      {"the square in by 1 with a spike drawn in edges of about 1.4 millionths", SquarePath(), 1, true,
       [](GkWireFrame& w) {
         // The spike rises 0.005 and falls again over a width of 0.0006 in 7200 edges, each about
         // 0.005 / 3600 = 1.4e-6 long.
         constexpr int kSteps = 3600;
         constexpr double kDepth = 0.005, kHalfWidth = 0.0003;
         std::vector<GkCartPoint3D> corners{{1, 1, 0}};
         for (int k = 0; k <= 2 * kSteps; ++k) {
           const double u = double(k) / kSteps;
           corners.emplace_back(5 - kHalfWidth + kHalfWidth * u, 1 + kDepth * (u <= 1 ? u : 2 - u), 0);
         }
         corners.insert(corners.end(), {{9, 1, 0}, {9, 9, 0}, {1, 9, 0}});
         addLoop(w, corners);
       },
       "not on the boundary of what the offset bounds"},
      {"the square in by 1 with a side in two", SquarePath(), 1, true,
       [](GkWireFrame& w) {
         // The corner at (5, 1) splits the bottom side into two collinear edges without changing
         // the outline.
         addLoop(w, {{1, 1, 0}, {5, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}});
       },
       "two edges of one side, meeting on one line or circle"},
      {"the square out by 1, round, right", SquarePath(), -1, false, squareOut(false), ""},
      {"the square with a corner given twice out by 1, round, right",
       PolygonPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}), -1, false, squareOut(false), ""},
      {"the square out by 1, round, with a corner in two", SquarePath(), -1, false, squareOut(true),
       "two edges of one side, meeting on one line or circle"},
      {"nothing where a rectangle with a tooth shrinks to a line, right", ToothedRectanglePath(), 1, true,
       [](GkWireFrame&) {}, ""},
      {"an open segment where a rectangle with a tooth shrinks to a line", ToothedRectanglePath(), 1, true,
       [](GkWireFrame& w) { w.AddEdge(GkLineSegment3D({6, 1, 0}, {5, 1, 0}), true, nullptr); },
       "an open end of a closed path's offset"},
  };
}

class OffsetCheckOfAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(OffsetCheckOfAnswers, PassesTheRightAndReportsTheWrong) {
  const AnswerCase& c = GetParam();
  GkWireFrame answer;
  c.answer(answer);
  const std::string faults = gmk::testing::OffsetFaults(gmk::testing::CurvesOf(c.path), GkVector3D(0, 0, 1), c.delta,
                                                        c.sharp, answer, kSpacing);
  // Every string contains the empty one, so a substring match would accept any report for a right
  // answer; equality is needed here.
  if (c.fault.empty())
    EXPECT_EQ(faults, "");
  else
    EXPECT_THAT(faults, ::testing::HasSubstr(c.fault));
}

INSTANTIATE_TEST_SUITE_P(Table, OffsetCheckOfAnswers, ::testing::ValuesIn(answerCases()), [](const auto& info) {
  // GoogleTest wants test names without spaces or punctuation, and unique within the suite. Rows
  // whose names differ only in such characters would collide once these become underscores.
  std::string name;
  for (char ch : info.param.name)
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

}  // namespace
