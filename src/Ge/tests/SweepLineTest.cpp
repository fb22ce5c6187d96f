/*
 * Runs the sweep line engine over segment sets and compares the recorded events with hand-written
 * lists, a brute-force search and a sweep that repairs its status at every step. A recorder takes
 * down the point of an event, a text for its item, the status from bottom to top and the queue, as
 * they are before the event is handled. In the texts S is a start, E an end and X a crossing, and
 * braces hold a group of segments at one point. Between the fixtures and the random sets, the
 * queue item, the event order and the status comparer are driven on their own.
 */
#include "GeSweepingLineEngine.h"
#include "support/GeTestUtil.h"
#include "support/SweepRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using getest::SweepEvent;
using getest::SweepRecorder;

constexpr double kInf = std::numeric_limits<double>::infinity();
const QVGeTol kTol(1e-10);

QVArray<QVGeSimpleSegment> segmentsOf(const std::vector<QVGeSimpleSegment>& list) {
  QVArray<QVGeSimpleSegment> out;
  for (const auto& s : list)
    out.push_back(s);
  return out;
}

// The array is taken by non-const reference because the sweep may change x values in it, which one
// test checks afterwards.
std::vector<SweepEvent> sweep(QVArray<QVGeSimpleSegment>& segments, bool repairAlways = false) {
  SweepRecorder recorder;
  if (repairAlways)
    geSweepLineRepairingAlways(&recorder, segments, kTol);
  else
    geSweepLine(&recorder, segments, kTol);
  return recorder.events;
}

// Sweeps a copy, so the caller's list keeps its coordinates even where the sweep snaps them.
std::vector<SweepEvent> sweep(const std::vector<QVGeSimpleSegment>& list) {
  QVArray<QVGeSimpleSegment> segments = segmentsOf(list);
  return sweep(segments);
}

// One expected event. The status lists segment indices from bottom to top just before the event,
// so a segment is missing at its own start and still present at its own end.
struct Expected {
  double x, y;
  const char* item;
  std::vector<int> status;
};

void expectEvents(const std::vector<SweepEvent>& got, const std::vector<Expected>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("event " + std::to_string(i));
    EXPECT_DOUBLE_EQ(got[i].point.x, want[i].x);
    EXPECT_DOUBLE_EQ(got[i].point.y, want[i].y);
    EXPECT_EQ(got[i].item, want[i].item);
    EXPECT_EQ(got[i].status, want[i].status);
    // The event is still the first entry of the queue.
    ASSERT_FALSE(got[i].queue.empty());
    EXPECT_EQ(got[i].queue.front().x, got[i].point.x);
    EXPECT_EQ(got[i].queue.front().y, got[i].point.y);
  }
}

// --- small fixtures, event by event

TEST(SweepLine, NoEventsWithoutNonVerticalSegments) {
  EXPECT_TRUE(sweep({}).empty());
  EXPECT_TRUE(sweep({QVGeSimpleSegment(1, 0, 1, 5), QVGeSimpleSegment(2, 3, 2, -1)}).empty());
}

TEST(SweepLine, TwoCrossingSegments) {
  // The lines y = x and y = 2 - x meet at (1, 1), where the two indices change places: {0, 1}
  // before the crossing, {1, 0} at the next event.
  const auto events = sweep({QVGeSimpleSegment(0, 0, 2, 2), QVGeSimpleSegment(0, 2, 2, 0)});
  expectEvents(events, {
                           {0, 0, "S0", {}},
                           {0, 2, "S1", {0}},
                           {1, 1, "X0,1", {0, 1}},
                           {2, 0, "E1", {1, 0}},
                           {2, 2, "E0", {0}},
                       });
  // The crossing is queued only once segment 1 has begun.
  EXPECT_EQ(events[0].queue.size(), 4u);
  EXPECT_EQ(events[1].queue.size(), 3u);
  EXPECT_EQ(events[2].queue.size(), 3u);
}

TEST(SweepLine, SegmentsFromOneStartPointOrderBySlopeAfterIt) {
  // With slopes 0.5 and -0.5 the two tie at the start point, so the order after it puts the
  // smaller slope, segment 1, below.
  const auto events = sweep({QVGeSimpleSegment(0, 0, 2, 1), QVGeSimpleSegment(0, 0, 2, -1)});
  expectEvents(events, {
                           {0, 0, "{0:S,1:S}", {}},
                           {2, -1, "E1", {1, 0}},
                           {2, 1, "E0", {0}},
                       });
}

TEST(SweepLine, NeighboursOfAnEndingGroupAreTestedAgainstEachOther) {
  // Segments 0 and 1 end together; 2 and 3, which lay above and below them,
  // cross later.
  const auto events = sweep({QVGeSimpleSegment(0, 1, 2, 0), QVGeSimpleSegment(0, -1, 2, 0),
                             QVGeSimpleSegment(1, 3, 5, -1), QVGeSimpleSegment(1, -3, 5, 1)});
  // When 1 and 0 leave at (2, 0), 3 and 2 become neighbours. Their lines y = x - 4 and y = 4 - x
  // meet at (4, 0), and that crossing is queued then.
  expectEvents(events, {
                           {0, -1, "S1", {}},
                           {0, 1, "S0", {1}},
                           {1, -3, "S3", {1, 0}},
                           {1, 3, "S2", {3, 1, 0}},
                           {2, 0, "{0:E,1:E}", {3, 1, 0, 2}},
                           {4, 0, "X3,2", {3, 2}},
                           {5, -1, "E2", {2, 3}},
                           {5, 1, "E3", {3}},
                       });
}

TEST(SweepLine, TouchingAtAnEndIsNoCrossing) {
  const auto events = sweep({QVGeSimpleSegment(0, 0, 1, 1), QVGeSimpleSegment(1, 1, 2, 0)});
  expectEvents(events, {
                           {0, 0, "S0", {}},
                           {1, 1, "{0:E,1:S}", {0}},
                           {2, 0, "E1", {1}},
                       });
}

TEST(SweepLine, CrossingFoundWhenASegmentBetweenEnds) {
  // 0 and 1 cross, but 2 lies between them when 1 begins; the crossing is
  // found when 2 ends.
  const auto events = sweep({QVGeSimpleSegment(0, 0, 4, 4), QVGeSimpleSegment(0, 4, 4, 0),
                             QVGeSimpleSegment(0, 2, 1, 2.5)});
  expectEvents(events, {
                           {0, 0, "S0", {}},
                           {0, 2, "S2", {0}},
                           {0, 4, "S1", {0, 2}},
                           {1, 2.5, "E2", {0, 2, 1}},
                           {2, 2, "X0,1", {0, 1}},
                           {4, 0, "E1", {1, 0}},
                           {4, 4, "E0", {0}},
                       });
}

// Of twelve equal segments starting at one point two are kept, of thirteen just one. The number of
// segments below a point above them therefore stays even or odd as it was. The index equal to
// copies is the long segment that lies below the group.
TEST(SweepLine, CrowdedStartsAreThinnedToKeepTheirParity) {
  for (int copies : {12, 13}) {
    SCOPED_TRACE(copies);
    std::vector<QVGeSimpleSegment> list(copies, QVGeSimpleSegment(0, 0, 1, 1));
    list.push_back(QVGeSimpleSegment(-1, -5, 2, -5));
    qvtest::clearLoggedLines();
    const auto events = sweep(list);
    ASSERT_EQ(events.size(), 4u);
    const std::vector<int> kept = copies == 12 ? std::vector<int>{copies, 0, 1} : std::vector<int>{copies, 0};
    EXPECT_EQ(events[2].status, kept);
    EXPECT_EQ(events[3].status, std::vector<int>{copies});
    // The removed segments' ends are still in their event and are not found.
    const auto lines = qvtest::loggedLines("ge");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[ge] [trace] (I) There was error searching linestatus item 2!\n"),
              lines.end());
  }
}

TEST(SweepLine, NearlyEqualXIsSnappedInTheCallersArray) {
  QVArray<QVGeSimpleSegment> segments =
      segmentsOf({QVGeSimpleSegment(0, 0, 1, 0), QVGeSimpleSegment(5e-12, 5, 2, 7), QVGeSimpleSegment(0, 9, 1 + 5e-12, 9)});
  // Taken before the sweep: x1 is moved from 5e-12 to 0, but the slope stays 2 / (2 - 5e-12).
  const double slope = segments[1].slope;
  const auto events = sweep(segments);
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[1].point.x, 0.0);
  EXPECT_EQ(segments[1].x1, 0.0);
  EXPECT_EQ(segments[1].slope, slope);  // not recomputed
  EXPECT_EQ(segments[1].y1, 5.0);
  EXPECT_EQ(segments[2].x2, 1.0);
  EXPECT_EQ(events[3].point.x, 1.0);
  EXPECT_EQ(events[4].point.x, 1.0);
}

TEST(SweepLine, SegmentShorterThanTheEventToleranceStaysInTheStatus) {
  // Start and end of segment 0 differ by 5e-12 in x and y and fall into one event. An index
  // already in an item keeps its first type, so the start wins, the end is dropped and 0 is still
  // in the status at the last event.
  const auto events = sweep({QVGeSimpleSegment(0, 0, 5e-12, 5e-12), QVGeSimpleSegment(-1, -1, 3, -1)});
  expectEvents(events, {
                           {-1, -1, "S1", {}},
                           {0, 0, "S0", {1}},
                           {3, -1, "E1", {1, 0}},
                       });
}

TEST(SweepLine, LogsEveryEventAtTraceLevel) {
  qvtest::clearLoggedLines();
  sweep({QVGeSimpleSegment(0, 0, 2, 2), QVGeSimpleSegment(0, 2, 2, 0)});
  const auto lines = qvtest::loggedLines("ge");
  const std::vector<std::string> expected = {
      "[ge] [trace] Event queue size is 4\n", "[ge] [trace] Event queue size is 3\n",
      "[ge] [trace] Event queue size is 3\n", "[ge] [trace] Event queue size is 2\n",
      "[ge] [trace] Event queue size is 1\n"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(qvtest::loggedLines().size(), lines.size());
}

// --- the engine's parts

TEST(SweepQueueItem, AddItem) {
  struct Step {
    QVGeQueueItemType type;
    int first, second;
  };
  struct Case {
    Step initial;
    std::vector<Step> added;
    const char* expected;
  } cases[] = {
      {{kQueueItemStart, 3, -1}, {{kQueueItemEnd, 3, -1}}, "S3"},
      {{kQueueItemStart, 3, -1}, {{kQueueItemStart, 4, -1}}, "{3:S,4:S}"},
      {{kQueueItemIntersection, 3, 4}, {{kQueueItemIntersection, 4, 3}}, "X3,4"},
      {{kQueueItemIntersection, 3, 4}, {{kQueueItemEnd, 4, -1}}, "X3,4"},
      {{kQueueItemIntersection, 3, 4}, {{kQueueItemIntersection, 3, 5}}, "{3:X,4:X,5:X}"},
      {{kQueueItemEnd, 3, -1}, {{kQueueItemIntersection, 3, 1}}, "{1:X,3:E}"},
      {{kQueueItemStart, 3, -1}, {{kQueueItemEnd, 5, -1}, {kQueueItemStart, 5, -1}, {kQueueItemEnd, 3, -1}},
       "{3:S,5:E}"},
  };
  // An index keeps the type it was first given: 3:S stays after an end for 3 is added. A new index
  // turns the item into the grouped form, and a crossing contributes the index that is new, as in
  // {1:X,3:E}. The same pair in reverse order changes nothing.
  for (const Case& c : cases) {
    QVGeQueueItem item(c.initial.type, c.initial.first, c.initial.second);
    for (const Step& s : c.added)
      item.addItem(s.type, s.first, s.second);
    EXPECT_EQ(getest::describe(item), c.expected);
  }
}

TEST(SweepQueueItem, GetBounds) {
  const QVGeSimpleSegment segments[] = {QVGeSimpleSegment(0, 0, 1, 1), QVGeSimpleSegment(0, 0, 1, -1),
                                        QVGeSimpleSegment(0, 0, 1, 2), QVGeSimpleSegment(0, 0, 1, 2),
                                        QVGeSimpleSegment(0, 0, 1, -1)};
  int upper = 9, lower = 9;
  QVGeQueueItem(kQueueItemStart, 2, -1).getBounds(upper, lower, segments);
  EXPECT_EQ(upper, 2);
  EXPECT_EQ(lower, 2);
  QVGeQueueItem(kQueueItemEnd, 2, -1).getBounds(upper, lower, segments);
  EXPECT_EQ(upper, -1);
  EXPECT_EQ(lower, -1);
  // The first index of a crossing is the lower one before it and hence the upper one after it.
  QVGeQueueItem(kQueueItemIntersection, 1, 0).getBounds(upper, lower, segments);
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);

  QVGeQueueItem item(kQueueItemStart, 0, -1);
  item.addItem(kQueueItemStart, 3, -1);
  item.addItem(kQueueItemStart, 2, -1);
  item.addItem(kQueueItemStart, 4, -1);
  item.addItem(kQueueItemStart, 1, -1);
  // Slope 2 belongs to 2 and 3, slope -1 to 4 and 1; the lower index is taken in both cases,
  // whatever the order of adding.
  item.getBounds(upper, lower, segments);
  EXPECT_EQ(upper, 2);  // equal slopes: the lowest index
  EXPECT_EQ(lower, 1);

  QVGeQueueItem ends(kQueueItemEnd, 0, -1);
  ends.addItem(kQueueItemEnd, 1, -1);
  ends.getBounds(upper, lower, segments);
  EXPECT_EQ(upper, -1);
  EXPECT_EQ(lower, -1);
}

TEST(SweepEventOrder, ByXThenYWithTolerance) {
  const QVGeDoublePairComparer before(1e-11);
  EXPECT_TRUE(before({0, 5}, {1, 0}));
  EXPECT_FALSE(before({1, 0}, {0, 5}));
  EXPECT_TRUE(before({0, 0}, {5e-12, 1}));
  EXPECT_FALSE(before({0, 1}, {5e-12, 0}));
  EXPECT_TRUE(before({5e-12, 0}, {0, 1}));
  // Closer than the tolerance in both: one event.
  EXPECT_FALSE(before({0, 0}, {5e-12, 5e-12}));
  EXPECT_FALSE(before({5e-12, 5e-12}, {0, 0}));
}

// Holds the state that the comparer reads through pointers: direction, sweep position and segment
// data. Changing dir or ref through at() changes the order at once, also for a status built
// earlier from the comparer. A test that replaces segments has to build a new comparer, since the
// data may have moved.
class LineStatusOrder : public ::testing::Test {
 protected:
  QVGeLineStatusItemComparer::Dir dir = QVGeLineStatusItemComparer::kDirBefore;
  QVGeDoublePair ref{1, -kInf};
  // At x = 1e-6 segment 3 has y = 1e-6 * 5e-5 = 5e-11. Segment 4 starts at x = -1e-6 with slope
  // 2.5e-5, so it has y = 2e-6 * 2.5e-5 = 5e-11 there as well; segment 2 stays at 0.
  std::vector<QVGeSimpleSegment> segments{QVGeSimpleSegment(0, 0, 2, 2), QVGeSimpleSegment(0, 2, 2, 0),
                                          QVGeSimpleSegment(0, 0, 1, 0), QVGeSimpleSegment(0, 0, 1, 5e-5),
                                          QVGeSimpleSegment(-1e-6, 0, 1, (1 + 1e-6) * 2.5e-5)};
  // Has to be declared after segments: members are initialized in order of declaration, and this
  // one calls segments.data().
  QVGeLineStatusItemComparer below{&dir, &ref, kTol, segments.data()};

  void at(double x, double y, QVGeLineStatusItemComparer::Dir d) {
    ref = {x, y};
    dir = d;
  }
};

TEST_F(LineStatusOrder, ByOrdinateAwayFromMeetings) {
  // The ordinates are 0.5 and 1.5 here and swapped at x = 1.5, far beyond the tolerance, so
  // neither direction nor slope matters.
  at(0.5, -kInf, QVGeLineStatusItemComparer::kDirBefore);
  EXPECT_TRUE(below(0, 1));
  EXPECT_FALSE(below(1, 0));
  at(1.5, 0, QVGeLineStatusItemComparer::kDirAfter);
  EXPECT_TRUE(below(1, 0));
  EXPECT_FALSE(below(0, 1));
  EXPECT_FALSE(below(0, 0));
}

TEST_F(LineStatusOrder, AtAMeetingBySlopeBeforeOrAfterIt) {
  using D = QVGeLineStatusItemComparer;
  // Segments 0 and 1 meet at (1, 1) with slopes 1 and -1. Before the meeting the larger slope lies
  // below, after it the smaller. y is the height of the event point on the same vertical.
  struct Case {
    double y;
    D::Dir dir;
    bool zeroBelowOne;
  } cases[] = {
      {-kInf, D::kDirBefore, true}, {-kInf, D::kDirAfter, true},  // meeting above the point: before
      {1, D::kDirBefore, true},     {1, D::kDirAfter, false},     // at the point: by the direction
      {0, D::kDirAfter, true},                                    // meeting above
      {2, D::kDirBefore, false},                                  // meeting below the point: after
  };
  for (const Case& c : cases) {
    at(1, c.y, c.dir);
    EXPECT_EQ(below(0, 1), c.zeroBelowOne) << c.y << " " << c.dir;
    EXPECT_EQ(below(1, 0), !c.zeroBelowOne) << c.y << " " << c.dir;
  }
}

TEST_F(LineStatusOrder, SharedStartNearTheSweepLineUsesAQuarterTolerance) {
  // 3 lies 5e-11 above 2 at x = 1e-6: more than a quarter of the tolerance.
  at(1e-6, -kInf, QVGeLineStatusItemComparer::kDirBefore);
  // With the full tolerance 5e-11 would count as a tie, and the slope rule before a meeting would
  // put 3 below 2. Against 2.5e-11 the ordinates decide.
  EXPECT_TRUE(below(2, 3));
  // 4 starts elsewhere: within the full tolerance the two tie, and the
  // smaller slope is not below before the meeting.
  EXPECT_FALSE(below(2, 4));
  EXPECT_TRUE(below(4, 2));
}

TEST_F(LineStatusOrder, FindExFindsTheExactIndexAmongTies) {
  segments = {QVGeSimpleSegment(0, 0, 2, 2), QVGeSimpleSegment(0, 0, 2, 2), QVGeSimpleSegment(0, 0, 2, 2),
              QVGeSimpleSegment(0, 1, 2, 3), QVGeSimpleSegment(0, 0, 2, 2)};
  below = QVGeLineStatusItemComparer(&dir, &ref, kTol, segments.data());
  QVGeLineStatus status(below);
  for (int i : {3, 2, 0, 1})
    status.insert(i);
  // Ties stay in the order of insertion, 2, 0, 1, with 3 above them.
  EXPECT_EQ(std::vector<int>(status.begin(), status.end()), (std::vector<int>{2, 0, 1, 3}));
  for (int i : {0, 1, 2, 3}) {
    auto it = status.find_ex(i);
    ASSERT_NE(it, status.end());
    EXPECT_EQ(*it, i);
  }
  // 4 ties with three elements but was never inserted, so a search by equivalence alone would
  // return a wrong index.
  EXPECT_EQ(status.find_ex(4), status.end());
}

TEST_F(LineStatusOrder, ValidateMovesElementsBackIntoOrder) {
  segments = {QVGeSimpleSegment(0, 0, 4, 4), QVGeSimpleSegment(0, 4, 4, 0), QVGeSimpleSegment(0, 10, 4, 10)};
  below = QVGeLineStatusItemComparer(&dir, &ref, kTol, segments.data());
  QVGeLineStatus status(below);
  // The status must be filled at a position where the order is known: at x = 1 the ordinates are
  // 1, 3 and 10.
  at(1, -kInf, QVGeLineStatusItemComparer::kDirBefore);
  for (int i : {0, 1, 2})
    status.insert(i);
  qvtest::clearLoggedLines();
  EXPECT_TRUE(isLinestatusValid(status));
  EXPECT_FALSE(validateLineStatus(status));
  EXPECT_TRUE(qvtest::loggedLines().empty());

  // Moving the sweep to x = 3 without a crossing event leaves 0 at y = 3 stored below 1 at y = 1,
  // so the container no longer agrees with its own comparer.
  at(3, 0, QVGeLineStatusItemComparer::kDirBefore);
  EXPECT_FALSE(isLinestatusValid(status));
  EXPECT_EQ(qvtest::loggedLines("ge"), std::vector<std::string>{"[ge] [trace] Incorrect order: 0 and 1\n"});
  qvtest::clearLoggedLines();
  EXPECT_TRUE(validateLineStatus(status));
  EXPECT_EQ(std::vector<int>(status.begin(), status.end()), (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(qvtest::loggedLines("ge"),
            std::vector<std::string>{"[ge] [trace] Warning!! Rebuilding linestatus due to tolerance issues were used\n"});

  QVGeLineStatus empty(below);
  EXPECT_FALSE(validateLineStatus(empty));
  EXPECT_TRUE(isLinestatusValid(empty));
}

TEST_F(LineStatusOrder, AppendPossibleIntersRecordsOnlyCrossingsAfterTheEvent) {
  segments = {QVGeSimpleSegment(0, 0, 4, 4), QVGeSimpleSegment(0, 4, 4, 0), QVGeSimpleSegment(5, 0, 6, 1)};
  QVArray<QVGeSegmentIntersection> found;
  // The return value says that the segments cross; whether an entry is added depends on the event
  // point. Here (2, 2) lies ahead of (1, 1), and the indices are put in order although they are
  // passed as 1, 0.
  EXPECT_TRUE(appendPossibleInters(1, 0, segments.data(), found, {1, 1}, kTol));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].first, 0);  // lower just before the crossing
  EXPECT_EQ(found[0].second, 1);
  EXPECT_EQ(found[0].point.x, 2.0);
  EXPECT_EQ(found[0].point.y, 2.0);
  // Same x, above the event point by more than the tolerance: after.
  EXPECT_TRUE(appendPossibleInters(0, 1, segments.data(), found, {2, 1}, kTol));
  EXPECT_EQ(found.size(), 2u);
  // At or behind the event point: intersecting, not recorded.
  EXPECT_TRUE(appendPossibleInters(0, 1, segments.data(), found, {2, 2}, kTol));
  EXPECT_TRUE(appendPossibleInters(0, 1, segments.data(), found, {3, -5}, kTol));
  EXPECT_EQ(found.size(), 2u);
  EXPECT_FALSE(appendPossibleInters(0, 2, segments.data(), found, {0, 0}, kTol));
  EXPECT_EQ(found.size(), 2u);
}

TEST_F(LineStatusOrder, DumpDrawsTheStatusAndTheEvents) {
  segments = {QVGeSimpleSegment(0, 0, 4, 4), QVGeSimpleSegment(0, 4, 4, 0.5)};
  below = QVGeLineStatusItemComparer(&dir, &ref, kTol, segments.data());
  QVGeLineStatus status(below);
  status.insert(0);
  status.insert(1);
  QVGeEventQueue queue(QVGeDoublePairComparer(1e-11));
  queue.emplace(QVGeDoublePair{0, 0}, QVGeQueueItem(kQueueItemStart, 0, -1));
  queue.emplace(QVGeDoublePair{0, 4}, QVGeQueueItem(kQueueItemStart, 1, -1));
  qvtest::clearLoggedLines();
  dumpLinestatus(status, segments.data(), queue, std::next(queue.begin()));
  const std::vector<std::string> expected = {
      "[ge] [trace] Linestatus:",
      "[ge] [trace] 0 ",
      "[ge] [trace] 1 ",
      "[ge] [trace] \n",
      "[ge] [trace] _line\n0.000000,0.000000\n",
      "[ge] [trace] 4.000000,4.000000\n\n",
      "[ge] [trace] _line\n0.000000,4.000000\n",
      "[ge] [trace] 4.000000,0.500000\n\n",
      "[ge] [trace] Current event:\nPDMODE 3\n_point 0.000000,4.000000\n",
      "[ge] [trace] Previous event:\nPDMODE 3\n_point 0.000000,0.000000\n",
  };
  EXPECT_EQ(qvtest::loggedLines(), expected);
}

// --- random sets against brute force

std::vector<QVGeSimpleSegment> randomSegments(std::mt19937& rng, int n, double span, double maxLength) {
  std::uniform_real_distribution<double> coord(0, span), offset(-maxLength, maxLength);
  std::vector<QVGeSimpleSegment> list;
  for (int i = 0; i < n; ++i) {
    QVGeSimpleSegment s;
    const double x = coord(rng), y = coord(rng);
    s.setCorrect(x, y, x + offset(rng), y + offset(rng));
    list.push_back(s);
  }
  return list;
}

// Tests each pair once, smaller index first, with the same tolerance as the sweep. Shared ends do
// not count as crossings in intersects.
std::set<std::pair<int, int>> bruteForceCrossings(const std::vector<QVGeSimpleSegment>& list) {
  std::set<std::pair<int, int>> out;
  QVGePoint2d p;
  for (size_t i = 0; i < list.size(); ++i)
    for (size_t j = i + 1; j < list.size(); ++j)
      if (list[i].intersects(list[j], p, kTol))
        out.insert({static_cast<int>(i), static_cast<int>(j)});
  return out;
}

TEST(SweepLineRandom, FindsEveryCrossingOnceAndKeepsTheStatusOrdered) {
  std::mt19937 rng(7);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    const int n = 20 + 40 * round;
    const auto list = randomSegments(rng, n, 100, round % 2 ? 60 : 15);
    QVArray<QVGeSimpleSegment> segments = segmentsOf(list);
    const auto events = sweep(segments);

    std::set<std::pair<int, int>> crossings;
    size_t crossingEvents = 0;
    double previousX = -kInf;
    for (const SweepEvent& e : events) {
      if (e.item[0] == 'X') {
        ++crossingEvents;
        int a = 0, b = 0;
        ASSERT_EQ(std::sscanf(e.item.c_str(), "X%d,%d", &a, &b), 2);
        // The item names the segment that was lower first, which may have the larger index; the
        // brute-force pairs begin with the smaller.
        crossings.insert({std::min(a, b), std::max(a, b)});
      }
      // Exactly the segments over the stretch from the previous event,
      // bottom to top just left of this one.
      std::vector<int> spanning;
      // The interval is open on the left and closed on the right: a segment starting at this x is
      // not yet in the status, one ending here still is.
      for (int i = 0; i < n; ++i)
        if (list[i].x1 < e.point.x && list[i].x2 >= e.point.x)
          spanning.push_back(i);
      std::vector<int> held = e.status;
      std::sort(held.begin(), held.end());
      ASSERT_EQ(held, spanning) << "at " << e.point.x;
      // A point a millionth of the gap left of the event, where neighbours that meet at the event
      // still differ. For the first event previousX is minus infinity, but the status is empty
      // then, so x is not used.
      const double x = std::max(previousX, e.point.x - 1e-6 * (e.point.x - previousX));
      for (size_t k = 1; k < e.status.size(); ++k)
        ASSERT_LE(list[e.status[k - 1]].getOrdinate(x), list[e.status[k]].getOrdinate(x) + 1e-9);
      EXPECT_GE(e.point.x, previousX);
      previousX = e.point.x;
    }
    const auto expected = bruteForceCrossings(list);
    EXPECT_EQ(crossings, expected);
    // The set hides repeats, so the count is compared as well: a crossing reported twice would
    // raise it.
    EXPECT_EQ(crossingEvents, expected.size());
    // One start and one end per segment plus the crossings; this holds as long as no two of the
    // random points fall together.
    EXPECT_EQ(events.size(), 2 * list.size() + expected.size());
  }
}

// Polygons share their corners: map-form events where one edge ends and the
// next begins, and no crossings.
TEST(SweepLineRandom, PolygonOutlinesHaveNoCrossings) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> radius(5, 10);
  for (int corners : {5, 17, 200}) {
    std::vector<QVGeSimpleSegment> list;
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < corners; ++i) {
      // The angle grows by a fixed step and the radius is positive, so the outline winds once
      // around the origin and its edges cannot cross.
      const double a = 2 * M_PI * (i + 0.5) / corners, r = radius(rng);
      pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    for (int i = 0; i < corners; ++i) {
      QVGeSimpleSegment s;
      const auto& p = pts[i];
      const auto& q = pts[(i + 1) % corners];
      // Neighbouring edges use the same stored corner, so the coordinates are equal bit for bit
      // and the ends merge into one event; that gives one event per corner.
      s.setCorrect(p.first, p.second, q.first, q.second);
      list.push_back(s);
    }
    const auto events = sweep(list);
    EXPECT_EQ(events.size(), static_cast<size_t>(corners));
    for (const SweepEvent& e : events) {
      EXPECT_NE(e.item[0], 'X');
      // A vertical line between corners cuts a closed outline an even number of times.
      EXPECT_EQ(e.status.size() % 2, 0u);
    }
  }
}

// Grid coordinates give shared ends, overlapping collinear segments, crossings
// at ends and many segments through one point: the sweep's shortcut over
// repair passes must see exactly what a repair at every step would.
TEST(SweepLineRandom, DegenerateSetsMatchTheSweepThatAlwaysRepairs) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> grid(0, 6);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    std::vector<QVGeSimpleSegment> list;
    const int n = 4 + round;
    for (int i = 0; i < n; ++i) {
      QVGeSimpleSegment s;
      const double scale = round % 3 == 0 ? 1e-3 : 1.0;
      s.setCorrect(grid(rng) * scale, grid(rng) * scale, grid(rng) * scale, grid(rng) * scale);
      list.push_back(s);
    }
    // Two copies, because the first sweep may change x values in its array and the second must
    // start from the same input.
    QVArray<QVGeSimpleSegment> a = segmentsOf(list), b = segmentsOf(list);
    const auto fast = sweep(a);
    const auto slow = sweep(b, true);
    ASSERT_EQ(fast.size(), slow.size());
    for (size_t i = 0; i < fast.size(); ++i) {
      EXPECT_EQ(fast[i].status, slow[i].status) << "event " << i;
      EXPECT_EQ(fast[i].item, slow[i].item) << "event " << i;
    }
  }
}

TEST(SweepLineRandom, NonFiniteCoordinatesEndTheSweep) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<QVGeSimpleSegment> list = {QVGeSimpleSegment(0, 0, 2, 2),   QVGeSimpleSegment(0, 2, 2, 0),
                                         QVGeSimpleSegment(0, nan, 3, 1), QVGeSimpleSegment(nan, 0, 1, 1),
                                         QVGeSimpleSegment(-kInf, 0, 1, 5), QVGeSimpleSegment(0, 1, kInf, 1),
                                         QVGeSimpleSegment(0, -kInf, 1, kInf)};
  // No exact events are expected here, as ordering comparisons with NaN are false and upset any
  // order. The check is that the sweep returns and stays within 4 * 7 = 28 events.
  const auto events = sweep(list);
  EXPECT_LE(events.size(), 4 * list.size());
}

}  // namespace
