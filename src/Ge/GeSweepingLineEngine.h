// The sweep-line segment-intersection engine behind the hatch fill: a
// left-to-right sweep over 2D segments that orders their end points and the
// crossings it finds into an event queue, keeps the segments that cross the
// sweep line from bottom to top (the line status), and hands every event to a
// client before it processes it. A Bentley-Ottmann sweep with tolerances, and
// with repairs for orders that the tolerances make inconsistent.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GeSimpleSegment.h>
#include <QV/Ge/GeTol.h>

#include <cmath>
#include <map>
#include <set>

// An event point.
struct QVGeDoublePair {
  double x;
  double y;
};

// Event order: by x, then by y, both with the tolerance e. Points of which
// neither is before the other are one event.
class QVGeDoublePairComparer {
 public:
  explicit QVGeDoublePairComparer(double tol = 1e-11) : m_tol(tol) {}
  bool operator()(const QVGeDoublePair& a, const QVGeDoublePair& b) const {
    return b.x - a.x > m_tol || (std::abs(a.x - b.x) < m_tol && b.y - a.y > m_tol);
  }
  double tolerance() const { return m_tol; }

 private:
  double m_tol;
};

enum QVGeQueueItemType {
  kQueueItemStart = 0,
  kQueueItemEnd = 1,
  kQueueItemIntersection = 2,
};

// The contents of one event: a single (type, first, second) triple, or, once a
// second segment joins, a map from segment index to type (for good).
class QVGeQueueItem {
 public:
  // second is -1 except for crossings.
  QVGeQueueItem(QVGeQueueItemType type, int first, int second);

  // Adds a segment (and for a crossing its partner); a segment already named
  // keeps its first type.
  void addItem(QVGeQueueItemType type, int first, int second);
  // The segments to test against their new neighbours after the event: for a
  // single start both the segment; for a crossing first and second; in the map
  // form the non-ending segments of largest (upper) and smallest (lower) slope,
  // the lowest index on equal slopes. -1 and -1 when everything ends.
  void getBounds(int& upper, int& lower, const QVGeSimpleSegment* segments) const;

  bool isMapForm() const { return m_isMap; }
  // The single form.
  QVGeQueueItemType type() const { return m_type; }
  int first() const { return m_first; }
  int second() const { return m_second; }
  // The map form, by ascending segment index.
  const std::map<int, QVGeQueueItemType>& entries() const { return m_entries; }
  // Map form only.
  void eraseEntry(int segment) { m_entries.erase(segment); }

 private:
  bool m_isMap;
  QVGeQueueItemType m_type;
  int m_first;
  int m_second;
  std::map<int, QVGeQueueItemType> m_entries;
};

using QVGeEventQueue = std::map<QVGeDoublePair, QVGeQueueItem, QVGeDoublePairComparer>;

// A crossing found by the sweep; first is the segment that lies lower just
// before the crossing.
struct QVGeSegmentIntersection {
  int first;
  int second;
  QVGePoint2d point;
};

// Line-status order of two segment indices at the reference point: a is below
// b when its ordinate is lower by more than the point tolerance; where the two
// meet, by their slopes as just left (kDirBefore) or just right (kDirAfter) of
// the meeting.
class QVGeLineStatusItemComparer {
 public:
  enum Dir {
    kDirBefore = 0,
    kDirAfter = 1,
  };

  // Null pointers; never used for comparisons.
  QVGeLineStatusItemComparer();
  QVGeLineStatusItemComparer(const Dir* dir, const QVGeDoublePair* reference, QVGeTol tol,
                             const QVGeSimpleSegment* segments);

  bool operator()(const int& a, const int& b) const;

 private:
  const Dir* m_dir;
  const QVGeDoublePair* m_reference;
  QVGeTol m_tol;
  const QVGeSimpleSegment* m_segments;
};

// An ordered multiset (a balanced tree); an element that ties with others goes
// after all of them.
template <class T, class Compare>
class QVMultiset : public std::multiset<T, Compare> {
  using Base = std::multiset<T, Compare>;

 public:
  using typename Base::const_iterator;
  using typename Base::iterator;

  explicit QVMultiset(const Compare& compare = Compare()) : Base(compare) {}

  // The position that holds exactly this value, or the end: searched among
  // the elements that tie with it.
  iterator find_ex(const T& value) const {
    const Compare compare = this->key_comp();
    iterator it = this->lower_bound(value);
    if (it == this->end() || compare(value, *it))
      return this->end();
    for (; it != this->end() && !compare(value, *it); ++it) {
      if (*it == value)
        return it;
    }
    return this->end();
  }

  // Puts value at the position whatever the order says: crossing segments
  // exchange their places this way.
  void replace(iterator position, const T& value) { const_cast<T&>(*position) = value; }
};

using QVGeLineStatus = QVMultiset<int, QVGeLineStatusItemComparer>;

// The client of a sweep. Called once per event, in queue order, before the
// engine processes the event: the line status holds the segments as they were
// just left of the event point, and the event is the first entry of the queue.
class QVGeSwLnEventCatcher {
 public:
  virtual void fire(const QVGeDoublePair& point, const QVGeLineStatus& lineStatus, const QVGeQueueItem& item,
                    const QVGeEventQueue& queue) = 0;

 protected:
  QVGeSwLnEventCatcher() = default;
  QVGeSwLnEventCatcher(const QVGeSwLnEventCatcher&) = default;
  QVGeSwLnEventCatcher& operator=(const QVGeSwLnEventCatcher&) = default;
  // Not virtual: the caller owns the catcher and never deletes it through this.
  ~QVGeSwLnEventCatcher() = default;
};

// Runs the whole sweep. Vertical segments (slope +infinity) take no part. The
// x of end points within a tenth of the point tolerance of an earlier event
// are snapped to its x in the caller's array; y values and slopes stay.
void geSweepLine(QVGeSwLnEventCatcher* catcher, QVArray<QVGeSimpleSegment>& segments, const QVGeTol& tol);

// geSweepLine with the status repair pass run at every point where the sweep
// asks for it: the same events and status, in time that grows with the status
// at every event. For checking the sweep's shortcut that skips repair passes
// which cannot move anything.
void geSweepLineRepairingAlways(QVGeSwLnEventCatcher* catcher, QVArray<QVGeSimpleSegment>& segments,
                                const QVGeTol& tol);

// Records the crossing of a and b when it lies after the event point (by the
// point tolerance), lower segment first. True when the two intersect at all.
bool appendPossibleInters(int a, int b, const QVGeSimpleSegment* segments, QVArray<QVGeSegmentIntersection>& found,
                          const QVGeDoublePair& eventPoint, const QVGeTol& tol);

// appendPossibleInters for every pair of the tie group from p upward and the
// tie group from q upward; nothing when p is the end.
void appendMultiplePossibleInters(QVGeLineStatus::iterator p, QVGeLineStatus::iterator q,
                                  const QVGeLineStatus& lineStatus, const QVGeDoublePair& eventPoint,
                                  const QVGeSimpleSegment* segments, QVArray<QVGeSegmentIntersection>& found,
                                  const QVGeTol& tol);

// Moves elements that lie below their lower neighbour back to their place;
// true when it moved any.
bool validateLineStatus(QVGeLineStatus& lineStatus);
// False (with a trace line per pair) when an adjacent pair is out of order.
bool isLinestatusValid(const QVGeLineStatus& lineStatus);
// Trace output that draws the status and marks the events when pasted into a
// CAD command line; for debugging.
void dumpLinestatus(const QVGeLineStatus& lineStatus, const QVGeSimpleSegment* segments,
                    const QVGeEventQueue& queue, QVGeEventQueue::const_iterator eventPosition);
