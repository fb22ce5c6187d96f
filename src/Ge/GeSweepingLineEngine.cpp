/*
 * Sweeps a vertical line from left to right over plane segments, finds where they cross and shows
 * each event point to a catcher. SweepRun works with a queue of start, end and crossing points and
 * with the status, the indices of the segments under the line from bottom to top. The status
 * comparer reads the run's reference point and direction through pointers, so changing these
 * fields changes the meaning of the order without touching the status. Segments that become
 * neighbours are tested, and their crossings go back into the queue. Repairs put the status right
 * where tolerances have upset its order.
 */
#include "GeSweepingLineEngine.h"

#include <QV/Base/Hooks.h>
#include <QV/Logger/Log.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

using StatusIt = QVGeLineStatus::iterator;
using Found = QVArray<QVGeSegmentIntersection>;

// Compares indices only and ignores the order, so it still finds a segment when the status is out
// of order and a tree search misses it. The price is a walk over the whole status.
StatusIt linearFind(const QVGeLineStatus& status, int index) {
  for (StatusIt it = status.begin(); it != status.end(); ++it) {
    if (*it == index)
      return it;
  }
  return status.end();
}

// One run of the sweep. Besides the queue and the status it keeps, for every
// adjacent pair of the status, the first sweep position at which the pair could
// come within the tolerance of each other. A repair pass over the status only
// runs when one of the pairs that are due is really out of order: checking the
// whole status at every event would make the sweep quadratic.
class SweepRun {
 public:
  // m_cmp keeps the addresses of m_dir and m_ref, and the status works with that comparer, so a
  // run must not be copied or moved. m_segs points into the caller's array, which must not be
  // resized during the sweep.
  SweepRun(QVGeSwLnEventCatcher* catcher, QVArray<QVGeSimpleSegment>& segments, const QVGeTol& tol,
           bool repairAlways)
      : m_catcher(catcher),
        m_repairAlways(repairAlways),
        m_segs(segments.data()),
        m_segmentCount(segments.size()),
        m_tol(tol),
        m_cmp(&m_dir, &m_ref, tol, segments.data()),
        m_status(m_cmp),
        m_queue(QVGeDoublePairComparer(tol.equalPoint() / 10.0)),
        m_log(Log::Get("ge")),
        m_count(segments.size(), 0),
        m_pos(segments.size()) {}

  // The preparation steps count on a queue that holds starts and ends only, so they must all be
  // done before the first event can add crossings.
  void run() {
    buildQueue();
    thinCrowdedStarts();
    snapColumns();
    while (!m_queue.empty())
      processEvent();
  }

 private:
  // The operator lets std::greater turn the priority queue into one with the smallest due position
  // on top.
  struct Watch {
    double due;
    int lower;
    int upper;
    bool operator>(const Watch& other) const { return due > other.due; }
  };

  // --- queue preparation

  void addEvent(const QVGeDoublePair& point, QVGeQueueItemType type, int first, int second) {
    // Points that the queue's comparer takes for equal share one event, whose item then names
    // several segments.
    auto it = m_queue.find(point);
    if (it != m_queue.end())
      it->second.addItem(type, first, second);
    else
      m_queue.emplace(point, QVGeQueueItem(type, first, second));
  }

  void buildQueue() {
    for (unsigned i = 0; i < m_segmentCount; ++i) {
      const QVGeSimpleSegment& s = m_segs[i];
      // A segment of infinite slope gets no events, so it never enters the status and takes no
      // part in crossings.
      if (s.slope == kInfinity)
        continue;
      addEvent({s.x1, s.y1}, kQueueItemStart, static_cast<int>(i), -1);
      addEvent({s.x2, s.y2}, kQueueItemEnd, static_cast<int>(i), -1);
    }
  }

  // Many segments that start at one point and end at another one are the same
  // segment repeated: only one (or two, to keep the parity of the even-odd
  // rule) take part.
  void thinCrowdedStarts() {
    for (auto& event : m_queue) {
      QVGeQueueItem& item = event.second;
      if (!item.isMapForm() || item.entries().size() <= 10)
        continue;
      // The groups use the queue's own comparer, so far ends that the queue would put into one
      // event also fall into one group here.
      std::map<QVGeDoublePair, std::vector<int>, QVGeDoublePairComparer> groups(m_queue.key_comp());
      for (const auto& entry : item.entries()) {
        if (entry.second == kQueueItemStart)
          groups[{m_segs[entry.first].x2, m_segs[entry.first].y2}].push_back(entry.first);
      }
      for (const auto& group : groups) {
        const std::vector<int>& members = group.second;
        if (members.size() < 3)
          continue;
        // Seven copies leave one and eight leave two, so an odd count stays odd and an even count
        // stays even.
        const size_t keep = members.size() % 2 == 1 ? 1 : 2;
        // Only the start entry goes. The end entry stays queued, and when its event comes the
        // segment is not found in the status and is passed over.
        for (size_t k = keep; k < members.size(); ++k)
          item.eraseEntry(members[k]);
      }
    }
  }

  // Moves x alone; the ordinate and the stored slope stay as they were. Each type other than a
  // start counts as an end, which holds while no crossings are queued.
  void snapEnd(int segment, QVGeQueueItemType type, double x) {
    if (type == kQueueItemStart)
      m_segs[segment].x1 = x;
    else
      m_segs[segment].x2 = x;
  }

  // Events closer in x than the event tolerance share one x, and so do the
  // ends of the segments they name.
  void snapColumns() {
    if (m_queue.size() <= 1)
      return;
    const double e = m_queue.key_comp().tolerance();
    QVGeEventQueue snapped(m_queue.key_comp());
    // The column keeps the x of its first event, so a chain of close events cannot drift. With a
    // tolerance of 0.1, the positions 0, 0.06 and 0.12 become 0, 0 and 0.12.
    double column = m_queue.begin()->first.x;
    while (!m_queue.empty()) {
      // Taking the node out of the map allows its key to be changed; a key inside the map is const
      // because the order depends on it.
      auto node = m_queue.extract(m_queue.begin());
      QVGeDoublePair& key = node.key();
      if (std::fabs(key.x - column) > e) {
        column = key.x;
      } else {
        key.x = column;
        const QVGeQueueItem& item = node.mapped();
        if (item.isMapForm()) {
          for (const auto& entry : item.entries())
            snapEnd(entry.first, entry.second, column);
        } else {
          snapEnd(item.first(), item.type(), column);
        }
      }
      // After snapping, two events may have equal keys. The insertion then fails and hands the
      // node back, and its item is merged so that no segment is lost.
      auto placed = snapped.insert(std::move(node));
      if (!placed.inserted)
        mergeInto(placed.position->second, placed.node.mapped());
    }
    m_queue.swap(snapped);
  }

  static void mergeInto(QVGeQueueItem& target, const QVGeQueueItem& source) {
    if (!source.isMapForm()) {
      target.addItem(source.type(), source.first(), source.second());
      return;
    }
    // The second index of -1 suits starts and ends only: for a crossing, addItem would enter -1 as
    // a segment.
    for (const auto& entry : source.entries())
      target.addItem(entry.second, entry.first, -1);
  }

  // --- the main loop

  void processEvent() {
    auto event = m_queue.begin();
    m_log->trace("Event queue size is %i\n", static_cast<int>(m_queue.size()));
    Found found;
    found.reserve(2);
    m_eventPoint = event->first;
    m_ref.x = m_eventPoint.x;
    // With y at minus infinity, segments that tie at this x count as meeting above the reference
    // point, so the catcher sees the status in the order that holds before the event, whatever
    // m_dir still says.
    m_ref.y = -kInfinity;
    if (m_catcher)
      m_catcher->fire(m_eventPoint, m_status, event->second, m_queue);
    m_ref.y = m_eventPoint.y;
    m_dir = QVGeLineStatusItemComparer::kDirBefore;
    // The new reference point may reveal a wrong order, and the searches below rely on the order,
    // so the repair comes first.
    validate();

    const QVGeQueueItem& item = event->second;
    if (item.isMapForm()) {
      processMapItem(item, found);
    } else {
      switch (item.type()) {
        case kQueueItemStart:
          startSegment(item.first(), found);
          break;
        case kQueueItemEnd:
          endSegment(item.first(), found);
          break;
        case kQueueItemIntersection:
          crossSegments(item.first(), item.second(), found);
          break;
      }
    }
    // Crossings are queued after the status has changed, because the bundles around them are
    // looked up in it. One whose key equals the current event joins this item and is erased with
    // it, so it does not come up a second time.
    queueCrossings(found);
    m_queue.erase(event);
  }

  void processMapItem(const QVGeQueueItem& item, Found& found) {
    const auto& entries = item.entries();
    const bool allEnds = std::all_of(entries.begin(), entries.end(),
                                     [](const auto& entry) { return entry.second == kQueueItemEnd; });
    // Starting segments are not in the status yet. The positions are gathered before anything is
    // erased, while the order before the event still holds for the search.
    std::vector<StatusIt> collected;
    for (const auto& entry : entries) {
      if (entry.second == kQueueItemStart)
        continue;
      StatusIt it = m_status.find_ex(entry.first);
      if (it == m_status.end()) {
        m_log->trace("(I) There was error searching linestatus item %d!\n", entry.first);
        it = linearFind(m_status, entry.first);
        if (it == m_status.end())
          continue;
      }
      collected.push_back(it);
    }

    bool endsOnly = false;
    StatusIt lowerNeighbour = m_status.end(), upperNeighbour = m_status.end();
    if (allEnds && !collected.empty())
      endsOnly = findBeforeAfterPositions(collected, lowerNeighbour, upperNeighbour);

    // Erasing the bundle and inserting it again under kDirAfter reverses it at the crossing.
    // Slopes 1 and -1 meeting in a point lie with 1 below before it and with -1 below after it.
    for (StatusIt it : collected)
      eraseTracked(it);
    m_dir = QVGeLineStatusItemComparer::kDirAfter;
    // When only ends were removed and both neighbours are known, nothing is inserted, so the order
    // need not be checked here.
    if (!endsOnly)
      validate();
    for (const auto& entry : entries) {
      if (entry.second != kQueueItemEnd)
        insertTracked(entry.first);
    }

    int upper = -1, lower = -1;
    // After the event the steepest segment of the bundle lies on top and the least steep one at
    // the bottom, so these two face the outer neighbours. Both stay -1 when the item holds nothing
    // but ends.
    item.getBounds(upper, lower, m_segs);
    if (upper != -1) {
      StatusIt u = m_status.lower_bound(upper);
      StatusIt l = m_status.lower_bound(lower);
      if (u == m_status.end() || l == m_status.end()) {
        validate();
        u = m_status.lower_bound(upper);
        l = m_status.lower_bound(lower);
      }
      if (u != m_status.end()) {
        // appendMultiple walks upwards from the positions it gets, so it needs the lowest member
        // of a tied group. The element after the highest tie of u is the lowest of the next group,
        // and lower_bound gives the lowest of u's own.
        StatusIt above = std::next(groupHighest(u));
        if (above != m_status.end())
          appendMultiple(above, u, found);
      }
      if (l != m_status.end() && l != m_status.begin())
        appendMultiple(l, groupLowest(std::prev(l)), found);
    } else if (endsOnly) {
      // With the ending bundle gone, the segments below and above it face each other for the first
      // time and may cross further on.
      appendMultiple(lowerNeighbour, upperNeighbour, found);
    }
  }

  bool isCollected(const std::vector<StatusIt>& collected, StatusIt it) const {
    return std::find(collected.begin(), collected.end(), it) != collected.end();
  }

  // The neighbours of a group of segments that all end here: true when there
  // is one below and one above.
  bool findBeforeAfterPositions(const std::vector<StatusIt>& collected, StatusIt& lowerNeighbour,
                                StatusIt& upperNeighbour) {
    // The collected list must not be empty. Its order follows the item's entries and not the
    // status, so the extremes have to be searched for with the comparer.
    StatusIt lowest = collected.front(), highest = collected.front();
    m_log->trace("beforeEvent=%i; afterEvent=%i\n", *lowest, *highest);
    for (size_t i = 1; i < collected.size(); ++i) {
      if (below(*collected[i], *lowest))
        lowest = collected[i];
      if (below(*highest, *collected[i]))
        highest = collected[i];
    }
    m_log->trace("Before positioning: beforeEvent=%i; afterEvent=%i\n", *lowest, *highest);
    lowest = groupLowest(lowest);
    highest = groupHighest(highest);
    m_log->trace("After positioning: beforeEvent=%i; afterEvent=%i\n", *lowest, *highest);

    bool haveLower = false, haveUpper = false;
    // Steps down one tied group at a time. A group whose lowest member also ends here is skipped,
    // since a neighbour must outlive the event. The upward loop does the same with the highest
    // members.
    for (StatusIt cur = lowest; cur != m_status.begin();) {
      StatusIt candidate = groupLowest(std::prev(cur));
      if (isCollected(collected, candidate)) {
        cur = candidate;
        continue;
      }
      lowerNeighbour = candidate;
      haveLower = true;
      break;
    }
    for (StatusIt cur = highest;;) {
      StatusIt next = std::next(cur);
      if (next == m_status.end())
        break;
      StatusIt candidate = groupHighest(next);
      if (isCollected(collected, candidate)) {
        cur = candidate;
        continue;
      }
      upperNeighbour = candidate;
      haveUpper = true;
      break;
    }
    return haveLower && haveUpper;
  }

  void startSegment(int s, Found& found) {
    // The new segment must be placed by where it runs to the right of its start. Among segments
    // through the same point, the slope then decides.
    m_dir = QVGeLineStatusItemComparer::kDirAfter;
    StatusIt it = insertTracked(s);
    QVGePoint2d point;
    StatusIt above = std::next(it);
    if (above != m_status.end()) {
      // Each segment tied with the direct neighbour is tested too, because any of them may be the
      // one that is met.
      const int first = *above;
      for (StatusIt g = above; g != m_status.end() && ties(*g, first); ++g) {
        // Pairs are stored with the lower segment first. crossSegments and queueCrossings depend
        // on this, so the new segment comes first here and second in the loop below.
        if (m_segs[*g].intersects(m_segs[s], point, m_tol))
          found.push_back({s, *g, point});
      }
    }
    if (it != m_status.begin()) {
      StatusIt g = std::prev(it);
      const int first = *g;
      for (;;) {
        if (!ties(*g, first))
          break;
        if (m_segs[*g].intersects(m_segs[s], point, m_tol))
          found.push_back({*g, s, point});
        if (g == m_status.begin())
          break;
        --g;
      }
    }
  }

  void endSegment(int s, Found& found) {
    StatusIt pos = locate(s);
    if (pos == m_status.end()) {
      m_log->trace("(III) There was error searching linestatus item %d!\n", s);
      return;
    }
    // The neighbours are looked for outside the tied group of the ending segment, since its ties
    // lie on the same line at this point.
    StatusIt lo = groupLowest(pos), hi = groupHighest(pos);
    StatusIt above = std::next(hi);
    if (lo != m_status.begin() && above != m_status.end()) {
      // One segment stands for the group below. queueCrossings later adds the segments colinear
      // with it that meet the same partner.
      const int belowGroup = *std::prev(lo);
      const int first = *above;
      for (StatusIt g = above; g != m_status.end() && ties(*g, first); ++g)
        appendPossibleInters(*g, belowGroup, m_segs, found, m_eventPoint, m_tol);
    }
    // Erased last, because the neighbours were reached from this position.
    eraseTracked(pos);
  }

  void crossSegments(int a, int b, Found& found) {
    StatusIt pa, pb;
    if (!locatePair(a, b, pa, pb))
      return;
    custom_assert(pa != pb, __FILE__, __LINE__, "geSweepLine", "aPos != bPos");
    // Once they have crossed, a lies on top and b below. So a is tested against the segment above
    // the pair and b against the one beneath it, while the old positions still show who these are.
    StatusIt above = std::next(pb);
    if (above != m_status.end())
      appendPossibleInters(*above, a, m_segs, found, m_eventPoint, m_tol);
    if (pa != m_status.begin())
      appendPossibleInters(b, *std::prev(pa), m_segs, found, m_eventPoint, m_tol);
    // The indices swap places inside the nodes, without a search or a rebalancing. Setting
    // kDirAfter next makes the comparer agree: a with slope 1 and b with slope -1 now sort as b,
    // a.
    exchange(pa, pb);
    m_dir = QVGeLineStatusItemComparer::kDirAfter;
  }

  void queueCrossings(const Found& found) {
    QVGePoint2d point;
    for (unsigned i = 0; i < found.size(); ++i) {
      const QVGeSegmentIntersection f = found[i];
      const QVGeDoublePair key{f.point.x, f.point.y};
      // Crossings that meet in one point gather in one item, so three segments through a point are
      // reordered together and not pair by pair.
      auto event = m_queue.find(key);
      if (event == m_queue.end())
        event = m_queue.emplace(key, QVGeQueueItem(kQueueItemIntersection, f.first, f.second)).first;
      else
        event->second.addItem(kQueueItemIntersection, f.first, f.second);
      QVGeQueueItem& target = event->second;

      StatusIt pf, ps;
      if (!locatePair(f.first, f.second, pf, ps)) {
        m_log->trace("Invalid intersection event\n");
        continue;
      }
      const QVGeSimpleSegment& first = m_segs[f.first];
      const QVGeSimpleSegment& second = m_segs[f.second];
      // A crossing was found for one member of a bundle of overlapping segments, but the others
      // cross there too. If a1 and a2 overlap and a2 meets b, a1 is added here, so that the event
      // moves all three.
      for (StatusIt m = pf; m != m_status.begin();) {
        --m;
        if (!m_segs[*m].isColinear(first, m_tol))
          break;
        if (m_segs[*m].intersects(second, point, m_tol))
          target.addItem(kQueueItemIntersection, *m, f.second);
      }

      StatusIt m = std::next(ps);
      if (m == m_status.end() || !m_segs[*m].isColinear(second, m_tol))
        continue;
      // A failed search leads to a repair, which may move nodes. So both positions, and the walk
      // that starts above ps, are then taken afresh.
      StatusIt fpos = m_status.find_ex(f.first);
      if (fpos == m_status.end()) {
        validate();
        if (!locatePair(f.first, f.second, fpos, ps))
          continue;
        m = std::next(ps);
      }
      for (; m != m_status.end() && m_segs[*m].isColinear(second, m_tol); ++m) {
        // Starts at the first segment itself and goes down, so every colinear pair from the two
        // bundles is tried, not only pairs that contain one of the found segments.
        for (StatusIt o = fpos;; --o) {
          if (!m_segs[*o].isColinear(first, m_tol))
            break;
          if (m_segs[*o].intersects(m_segs[*m], point, m_tol))
            target.addItem(kQueueItemIntersection, *o, *m);
          if (o == m_status.begin())
            break;
        }
      }
    }
  }

  void appendMultiple(StatusIt p, StatusIt q, Found& found) {
    appendMultiplePossibleInters(p, q, m_status, m_eventPoint, m_segs, found, m_tol);
  }

  // --- status positions

  bool below(int a, int b) const { return m_cmp(a, b); }
  // A tie means that neither goes before the other: the ordinates agree within the tolerance and
  // the slopes do not separate them.
  bool ties(int a, int b) const { return !m_cmp(a, b) && !m_cmp(b, a); }

  StatusIt groupLowest(StatusIt it) const {
    // Members are compared with this fixed element and not with their neighbour. A tie within a
    // tolerance does not carry over from pair to pair, so a chain of close segments could
    // otherwise creep far away.
    const int anchor = *it;
    while (it != m_status.begin()) {
      StatusIt prev = std::prev(it);
      if (!ties(*prev, anchor))
        break;
      it = prev;
    }
    return it;
  }

  StatusIt groupHighest(StatusIt it) const {
    const int anchor = *it;
    for (;;) {
      StatusIt next = std::next(it);
      if (next == m_status.end() || !ties(*next, anchor))
        break;
      it = next;
    }
    return it;
  }

  // By the tree search, after a repair, then element by element.
  StatusIt locate(int s) {
    StatusIt it = m_status.find_ex(s);
    if (it == m_status.end()) {
      validate();
      it = m_status.find_ex(s);
    }
    if (it == m_status.end())
      it = linearFind(m_status, s);
    return it;
  }

  bool locatePair(int a, int b, StatusIt& pa, StatusIt& pb) {
    pa = locate(a);
    // Read after the search for a, whose own repair is already reflected in pa. Only a repair
    // during the search for b makes pa doubtful.
    const unsigned repairs = m_repairs;
    pb = locate(b);
    if (repairs != m_repairs) {
      // The repair may have moved a.
      pa = m_status.find_ex(a);
      if (pa == m_status.end())
        pa = linearFind(m_status, a);
    }
    return pa != m_status.end() && pb != m_status.end();
  }

  // --- changes of the status, with their adjacent pairs watched

  StatusIt insertTracked(int s) {
    StatusIt it = m_status.insert(s);
    // Counts the copies beyond the first. While there are any, m_pos knows only the latest copy,
    // so validate does the full pass.
    if (m_count[s]++ > 0)
      ++m_duplicates;
    m_pos[s] = it;
    watchAround(it);
    return it;
  }

  void eraseTracked(StatusIt it) {
    const int s = *it;
    const bool hasPrev = it != m_status.begin();
    // The neighbours are read before the erase, which invalidates only the erased position. They
    // become adjacent and need a watch of their own.
    StatusIt prev = hasPrev ? std::prev(it) : it;
    StatusIt next = std::next(it);
    m_status.erase(it);
    if (--m_count[s] > 0) {
      // The remaining copy's position is not known any more.
      --m_duplicates;
      m_untracked = true;
    }
    if (hasPrev && next != m_status.end())
      watch(*prev, *next);
  }

  void exchange(StatusIt pa, StatusIt pb) {
    const int a = *pa, b = *pb;
    // The nodes stay where they are and only their indices change, so m_pos has to be swapped by
    // hand and the pairs around both places watched anew.
    m_status.replace(pb, a);
    m_status.replace(pa, b);
    m_pos[a] = pb;
    m_pos[b] = pa;
    watchAround(pa);
    watchAround(pb);
  }

  void watchAround(StatusIt it) {
    if (it != m_status.begin())
      watch(*std::prev(it), *it);
    StatusIt next = std::next(it);
    if (next != m_status.end())
      watch(*it, *next);
  }

  void watch(int lower, int upper) {
    // A due position says nothing about places to the left of where it was worked out. This keeps
    // the rightmost such place, and validate distrusts the watches when the sweep is left of it.
    m_watchedFrom = std::max(m_watchedFrom, m_ref.x);
    const double due = dueX(lower, upper);
    if (due != kInfinity)
      m_watches.push({due, lower, upper});
  }

  // The first sweep position from the current one on at which the upper
  // segment's ordinate could come within the tolerance of the lower one's
  // (the clamped ordinates are piecewise linear), brought forward by margins
  // for rounding; +infinity when never.
  double dueX(int lower, int upper) const {
    const QVGeSimpleSegment& p = m_segs[lower];
    const QVGeSimpleSegment& q = m_segs[upper];
    const double x0 = m_ref.x;
    const double scale = 1.0 + std::max({std::fabs(p.y1), std::fabs(p.y2), std::fabs(q.y1), std::fabs(q.y2)});
    const double band = 2.0 * m_tol.equalPoint() + 1e-12 * scale;
    auto early = [](double x) { return x - 1e-12 * (1.0 + std::fabs(x)); };
    // Where the arithmetic would not be finite, the pair is due at once, which costs a check but
    // misses nothing.
    if (!std::isfinite(scale) || !std::isfinite(x0) || !std::isfinite(p.slope) || !std::isfinite(q.slope))
      return x0;
    auto difference = [&](double x) { return q.getOrdinate(x) - p.getOrdinate(x); };
    // Outside its own x range a segment counts as flat, because its ordinate is clamped there.
    auto rate = [](const QVGeSimpleSegment& s, double a, double b) {
      return a >= s.x1 && b <= s.x2 ? s.slope : 0.0;
    };
    double a = x0, da = difference(a);
    // Written as a negation so that a NaN also makes the pair due now.
    if (!(da > band))
      return x0;
    double breaks[4] = {p.x1, p.x2, q.x1, q.x2};
    std::sort(breaks, breaks + 4);
    // Between two neighbouring breaks the gap changes at a constant rate. For a lower segment from
    // (0,0) to (10,10) under one from (0,5) to (10,5), the gap at x = 0 is 5 and the rate -1, so
    // the pair falls due just before x = 5.
    for (int i = 0; i <= 4; ++i) {
      const double b = i < 4 ? breaks[i] : kInfinity;
      if (!(b > a))
        continue;
      const double r = rate(q, a, b) - rate(p, a, b);
      if (r < 0.0) {
        const double x = a + (da - band) / -r;
        if (x < b)
          return early(x);
      }
      // Past the last break both ordinates are constant, so a gap that is still open never closes.
      if (b == kInfinity)
        return kInfinity;
      const double db = difference(b);
      if (!(db > band))
        return early(b);
      a = b;
      da = db;
    }
    return kInfinity;
  }

  bool adjacent(int lower, int upper) const {
    // m_pos is only meaningful for a segment that is in the status exactly once; otherwise it may
    // refer to an erased node, so the counts must be checked first.
    if (m_count[lower] != 1 || m_count[upper] != 1)
      return false;
    StatusIt next = std::next(m_pos[lower]);
    return next != m_status.end() && *next == upper;
  }

  // validateLineStatus, run only where it can move something: when a watched
  // pair that is due is out of order, or when the watches cannot tell.
  bool validate() {
    // With duplicates, lost positions or a sweep position left of the watched range, the watches
    // cannot vouch for the order, and the whole status is checked.
    if (m_repairAlways || m_duplicates > 0 || m_untracked || m_ref.x < m_watchedFrom)
      return validateFully();
    while (!m_watches.empty() && m_watches.top().due <= m_ref.x) {
      m_due.push_back({m_watches.top().lower, m_watches.top().upper});
      m_watches.pop();
    }
    size_t kept = 0;
    for (const auto& pair : m_due) {
      // Old watches are not withdrawn when the status changes. They are dropped here once their
      // pair has been separated.
      if (!adjacent(pair.first, pair.second))
        continue;
      // The same strict test as in validateLineStatus, so a tied pair does not set off a full
      // pass.
      if (below(pair.second, pair.first) && !below(pair.first, pair.second))
        return validateFully();
      m_due[kept++] = pair;
    }
    m_due.resize(kept);
    kept = 0;
    for (const auto& pair : m_due) {
      const double due = dueX(pair.first, pair.second);
      // A pair that is still close stays in m_due and is checked at every call; one that has moved
      // apart goes back to the heap with a new position, or is dropped if it can never meet again.
      if (due <= m_ref.x)
        m_due[kept++] = pair;
      else if (due != kInfinity)
        m_watches.push({due, pair.first, pair.second});
    }
    m_due.resize(kept);
    return false;
  }

  bool validateFully() {
    // Any element may have moved to another node, so positions and watches are rebuilt from
    // nothing. The raised repair count tells locatePair that positions it holds may be stale.
    const bool moved = validateLineStatus(m_status);
    ++m_repairs;
    m_watches = decltype(m_watches)();
    m_due.clear();
    // Assigned and not raised, so that after a step back to the left the watches are valid from
    // the new position.
    m_watchedFrom = m_ref.x;
    m_untracked = false;
    StatusIt prev = m_status.end();
    for (StatusIt it = m_status.begin(); it != m_status.end(); ++it) {
      m_pos[*it] = it;
      if (prev != m_status.end())
        watch(*prev, *it);
      prev = it;
    }
    return moved;
  }

  QVGeSwLnEventCatcher* m_catcher;
  bool m_repairAlways;
  QVGeSimpleSegment* m_segs;
  unsigned m_segmentCount;
  QVGeTol m_tol;
  QVGeLineStatusItemComparer::Dir m_dir = QVGeLineStatusItemComparer::kDirBefore;
  QVGeDoublePair m_ref{0.0, 0.0};
  QVGeDoublePair m_eventPoint{0.0, 0.0};
  QVGeLineStatusItemComparer m_cmp;
  QVGeLineStatus m_status;
  QVGeEventQueue m_queue;
  Log::ILog* m_log;

  // Per segment index: the copies in the status and the position of the latest one.
  std::vector<int> m_count;
  std::vector<StatusIt> m_pos;
  int m_duplicates = 0;
  bool m_untracked = false;
  unsigned m_repairs = 0;
  double m_watchedFrom = -kInfinity;
  std::priority_queue<Watch, std::vector<Watch>, std::greater<Watch>> m_watches;
  // Pairs, lower segment first, that are already due and too close to be given a later position.
  std::vector<std::pair<int, int>> m_due;
};

}  // namespace

// --- QVGeQueueItem

QVGeQueueItem::QVGeQueueItem(QVGeQueueItemType type, int first, int second)
    : m_isMap(false), m_type(type), m_first(first), m_second(second) {}

void QVGeQueueItem::addItem(QVGeQueueItemType type, int first, int second) {
  if (!m_isMap) {
    // The single form is kept while no new segment is named. An item for crossing 3 and 7 ignores
    // 7 and 3, but adding 3 and 9 turns it into a map with 3, 7 and 9.
    const bool firstIsNew = first != m_first && (m_type != kQueueItemIntersection || first != m_second);
    const bool secondIsNew = type == kQueueItemIntersection && second != m_first &&
                             (m_type != kQueueItemIntersection || second != m_second);
    if (!firstIsNew && !secondIsNew)
      return;
    m_isMap = true;
    m_entries.emplace(m_first, m_type);
    if (m_type == kQueueItemIntersection)
      m_entries.emplace(m_second, kQueueItemIntersection);
  }
  // emplace leaves an existing entry alone, so a segment that ends in this point stays an end when
  // a crossing of it is added.
  m_entries.emplace(first, type);
  if (type == kQueueItemIntersection)
    m_entries.emplace(second, kQueueItemIntersection);
}

void QVGeQueueItem::getBounds(int& upper, int& lower, const QVGeSimpleSegment* segments) const {
  if (!m_isMap) {
    switch (m_type) {
      case kQueueItemStart:
        upper = lower = m_first;
        return;
      case kQueueItemEnd:
        upper = lower = -1;
        return;
      case kQueueItemIntersection:
        // The first of the pair lies below before the crossing and therefore above after it.
        upper = m_first;
        lower = m_second;
        return;
    }
  }
  upper = lower = -1;
  for (const auto& entry : m_entries) {
    if (entry.second == kQueueItemEnd)
      continue;
    const int index = entry.first;
    if (upper == -1) {
      upper = lower = index;
      continue;
    }
    if (segments[index].slope > segments[upper].slope)
      upper = index;
    if (segments[index].slope < segments[lower].slope)
      lower = index;
  }
}

// --- QVGeLineStatusItemComparer

namespace {

// Ends within 1e-16 of each other; the distance is only worked out for ends
// that close, since the order compares ends all the time.
bool sameEnd(double ax, double ay, double bx, double by) {
  constexpr double kFine = 1e-16;
  if (!(std::fabs(ax - bx) <= kFine && std::fabs(ay - by) <= kFine))
    return false;
  return QVGePoint2d(ax, ay).isEqualTo(QVGePoint2d(bx, by), QVGeTol(kFine));
}

}  // namespace

// Holds null pointers, so it can only answer for equal indices; any other comparison would read
// through them.
QVGeLineStatusItemComparer::QVGeLineStatusItemComparer()
    : m_dir(nullptr), m_reference(nullptr), m_tol(1e-10, 1e-10), m_segments(nullptr) {}

QVGeLineStatusItemComparer::QVGeLineStatusItemComparer(const Dir* dir, const QVGeDoublePair* reference, QVGeTol tol,
                                                       const QVGeSimpleSegment* segments)
    : m_dir(dir), m_reference(reference), m_tol(tol), m_segments(segments) {}

bool QVGeLineStatusItemComparer::operator()(const int& a, const int& b) const {
  if (a == b)
    return false;
  const QVGeSimpleSegment& sa = m_segments[a];
  const QVGeSimpleSegment& sb = m_segments[b];
  const QVGeDoublePair& ref = *m_reference;
  // Segments that begin or end together at the sweep line are told apart
  // with a finer tolerance.
  double t = m_tol.equalPoint();
  if (sameEnd(sa.x1, sa.y1, sb.x1, sb.y1) && std::fabs(sa.x1 - ref.x) <= 1e-5)
    t *= 0.25;
  else if (sameEnd(sa.x2, sa.y2, sb.x2, sb.y2) && std::fabs(sa.x2 - ref.x) <= 1e-5)
    t *= 0.25;

  const double ya = sa.getOrdinate(ref.x);
  const double yb = sb.getOrdinate(ref.x);
  // Ordinates that differ by more than the tolerance decide alone. Direction and slope only matter
  // for segments that meet at the sweep line.
  if (yb - ya > t)
    return true;
  if (ya - yb > t)
    return false;
  const double d = ref.y;
  // Compares the meeting point with the event point in the same column. For an event at y = 2, a
  // meeting at y = 5 is still to come and the order before it holds; for an event at y = 8 it has
  // passed and the order after it holds. Only a meeting at the event itself is settled by m_dir.
  const bool meetAbove = ya - d > t && yb - d > t;
  const bool meetBelow = d - ya > t && d - yb > t;
  // Before a meeting the steeper segment is the lower one, after it the upper one.
  if (meetAbove || (!meetBelow && *m_dir == kDirBefore))
    return sa.slope - sb.slope > m_tol.equalVector();
  return sb.slope - sa.slope > m_tol.equalVector();
}

// --- the engine's functions

void geSweepLine(QVGeSwLnEventCatcher* catcher, QVArray<QVGeSimpleSegment>& segments, const QVGeTol& tol) {
  // The catcher may be null. The x values of the caller's segments may be changed when close
  // columns are snapped together.
  SweepRun run(catcher, segments, tol, false);
  run.run();
}

void geSweepLineRepairingAlways(QVGeSwLnEventCatcher* catcher, QVArray<QVGeSimpleSegment>& segments,
                                const QVGeTol& tol) {
  // Takes the full pass at each validation and so does not rely on the watches.
  SweepRun run(catcher, segments, tol, true);
  run.run();
}

bool appendPossibleInters(int a, int b, const QVGeSimpleSegment* segments, QVArray<QVGeSegmentIntersection>& found,
                          const QVGeDoublePair& eventPoint, const QVGeTol& tol) {
  QVGePoint2d point;
  if (!segments[a].intersects(segments[b], point, tol))
    return false;
  const double t = tol.equalPoint();
  // Only crossings beyond the event point are recorded: further right, or in the same column and
  // higher. The result is true for every crossing, recorded or not.
  const bool after =
      point.x - eventPoint.x > t || (std::fabs(eventPoint.x - point.x) < t && point.y - eventPoint.y > t);
  if (after) {
    // The lower segment is determined slightly left of the crossing. For y = x and y = 10 - x with
    // a tolerance of 0.01, the ordinates at 4.99 are 4.99 and 5.01, so y = x is stored first.
    const double x = point.x - t;
    if (segments[b].getOrdinate(x) - t > segments[a].getOrdinate(x))
      found.push_back({a, b, point});
    else
      found.push_back({b, a, point});
  }
  return true;
}

void appendMultiplePossibleInters(QVGeLineStatus::iterator p, QVGeLineStatus::iterator q,
                                  const QVGeLineStatus& lineStatus, const QVGeDoublePair& eventPoint,
                                  const QVGeSimpleSegment* segments, QVArray<QVGeSegmentIntersection>& found,
                                  const QVGeTol& tol) {
  if (p == lineStatus.end())
    return;
  const QVGeLineStatusItemComparer below = lineStatus.key_comp();
  // Both loops run upwards until the order separates an element from the starting one, so members
  // of a tied group below p or q are not visited.
  for (auto i = p; i != lineStatus.end() && !below(*p, *i); ++i) {
    for (auto j = q; j != lineStatus.end() && !below(*q, *j); ++j)
      appendPossibleInters(*i, *j, segments, found, eventPoint, tol);
  }
}

bool validateLineStatus(QVGeLineStatus& lineStatus) {
  if (lineStatus.empty())
    return false;
  const QVGeLineStatusItemComparer below = lineStatus.key_comp();
  QVGeLineStatus side(below);
  auto p = lineStatus.begin();
  for (;;) {
    auto q = std::next(p);
    if (q == lineStatus.end())
      break;
    // p stays put when q is taken out, so the next element is compared with the last one kept.
    // Ordinates 1, 4, 2, 3, 5 keep 1, 4, 5 and set 2 and 3 aside.
    if (below(*q, *p) && !below(*p, *q)) {
      side.insert(*q);
      lineStatus.erase(q);
    } else {
      p = q;
    }
  }
  const bool moved = !side.empty();
  if (moved) {
    // Reinsertion waits until the remaining elements are in order, as a tree search in a
    // disordered status could go astray. The side set is sorted too, so each place found is a good
    // hint for the next.
    auto it = side.begin();
    auto hint = lineStatus.insert(*it);
    for (++it; it != side.end(); ++it)
      hint = lineStatus.insert(hint, *it);
    Log::Get("ge")->trace("Warning!! Rebuilding linestatus due to tolerance issues were used\n");
  }
  const bool valid = isLinestatusValid(lineStatus);
  custom_assert(valid, __FILE__, __LINE__, "validateLineStatus", "isLinestatusValid(lineStatus)");
  return moved;
}

bool isLinestatusValid(const QVGeLineStatus& lineStatus) {
  const QVGeLineStatusItemComparer below = lineStatus.key_comp();
  bool valid = true;
  // An empty status must leave here, because the loop below steps past its first element.
  if (lineStatus.empty())
    return true;
  for (auto p = lineStatus.begin(), q = std::next(p); q != lineStatus.end(); ++p, ++q) {
    if (below(*q, *p) && !below(*p, *q)) {
      // The loop goes on after a wrong pair, so the log names each one.
      Log::Get("ge")->trace("Incorrect order: %i and %i\n", *p, *q);
      valid = false;
    }
  }
  return valid;
}

void dumpLinestatus(const QVGeLineStatus& lineStatus, const QVGeSimpleSegment* segments,
                    const QVGeEventQueue& queue, QVGeEventQueue::const_iterator eventPosition) {
  Log::ILog* log = Log::Get("ge");
  log->trace("Linestatus:");
  for (int index : lineStatus)
    log->trace("%i ", index);
  log->trace("\n");
  for (int index : lineStatus) {
    const QVGeSimpleSegment& s = segments[index];
    // Six decimals are printed, so segments that differ by less than that can look the same in the
    // log.
    log->trace("_line\n%.6lf,%.6lf\n", s.x1, s.y1);
    log->trace("%.6lf,%.6lf\n\n", s.x2, s.y2);
  }
  if (eventPosition == queue.end())
    return;
  log->trace("Current event:\nPDMODE 3\n_point %.6lf,%.6lf\n", eventPosition->first.x, eventPosition->first.y);
  if (eventPosition != queue.begin()) {
    const auto previous = std::prev(eventPosition);
    log->trace("Previous event:\nPDMODE 3\n_point %.6lf,%.6lf\n", previous->first.x, previous->first.y);
  }
}
