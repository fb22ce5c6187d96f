/*
 * Fills a region bounded by line segments, either with parallel strokes or with triangles of a
 * shell. The boundary is first reduced to segments running left to right, with near-vertical
 * pieces joined to neighbours or kept apart. A sweep then reports events by increasing x, and the
 * receiver pairs the segments crossing the slab before each event into filled intervals according
 * to the island style. Stroke fills draw each interval of a slab at once; solid fills keep
 * intervals open across slabs and write trapezoids when they end. After a solid sweep, the
 * vertical triangle edges lying on the outline are made visible.
 */
#include <QV/Ge/GeHatch.h>

#include "GeHatchFill.h"

#include <QV/Base/Hooks.h>
#include <QV/Ge/GeHatchStrokes.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeMessages.h>
#include <QV/Ge/GeShellData.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// A generator answers with infinity when no stroke follows; the stroke loop stops there before
// computing ordinates.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The margin of the stroke position comparisons.
constexpr double kStrokeMargin = 1e-16;

// Loop type bits.
constexpr int kLoopExternal = 0x1;
constexpr int kLoopTextBox = 0x8;
constexpr int kLoopOutermost = 0x10;
// In a solid fill the three island styles all leave out loops with this bit.
constexpr int kLoopNotClosed = 0x20;
// Tested by the normal island style alone, and for solid fills.
constexpr int kLoopNoSolid = 0x100;

// --- filled intervals of a slab

template <class TakesPart, class IsTextBox>
void buildDescs(const QVGeLineStatus& lineStatus, QVArray<QVIntPair>& descs, QVGeIntArray* hidden,
                const QVGeIntArray& loopOfSegment, const int* loopFlags, bool solid, TakesPart takesPart,
                IsTextBox isTextBox) {
  // Walks the segments in line status order and toggles between outside and inside at every
  // boundary, adding a pair whenever a filled stretch ends. Text boxes interrupt the filling
  // without toggling it: with the outer loop as segments 0 and 3 and a text box as 1 and 2, the
  // pairs are (0,1) and (2,3).
  bool inside = false;
  int lastBoundary = -1;
  // Loops of the text boxes entered but not yet left. Several may overlap, and filling resumes
  // when the last of them is left.
  std::vector<int> openTextBoxes;
  const size_t size = lineStatus.size();
  size_t position = 0;
  for (auto it = lineStatus.begin(); it != lineStatus.end(); ++it, ++position) {
    const int s = *it;
    const int loop = loopOfSegment[static_cast<unsigned>(s)];
    const int flags = loopFlags[loop];
    // Segments that take no part still count in size and position, which the odd-count test below
    // uses.
    if (!takesPart(flags))
      continue;
    if (isTextBox(flags)) {
      auto open = std::find(openTextBoxes.begin(), openTextBoxes.end(), loop);
      // The second segment of a text box leaves it. The order of the open boxes has no meaning, so
      // the last one may fill the gap. Once none is open, the next filled stretch starts at this
      // segment.
      if (open != openTextBoxes.end()) {
        *open = openTextBoxes.back();
        openTextBoxes.pop_back();
        if (openTextBoxes.empty())
          lastBoundary = s;
      } else {
        // Entering the first text box ends the stretch below it. Inside another box there is
        // nothing left to end.
        if (openTextBoxes.empty() && inside)
          descs.push_back({lastBoundary, s});
        openTextBoxes.push_back(loop);
      }
      continue;
    }
    // An odd count in a stroke fill: the middle segment is taken for one
    // that closes no region of its own.
    if (!solid && size % 2 == 1 && position == size / 2)
      continue;
    // A boundary under a text box ends no visible stretch but still toggles the state, so that the
    // filling above the box is right. It is reported as hidden, which lets the solid fill move on
    // the place where a later trapezoid along it may start.
    if (inside && openTextBoxes.empty())
      descs.push_back({lastBoundary, s});
    else if (hidden && !openTextBoxes.empty())
      hidden->push_back(s);
    inside = !inside;
    lastBoundary = s;
  }
}

// False for an island style the fill does not know.
bool buildDescsOfStyle(QVGeIslandStyle style, const QVGeLineStatus& lineStatus, QVArray<QVIntPair>& descs,
                       QVGeIntArray* hidden, const QVGeIntArray& loopOfSegment, const int* loopFlags, bool solid) {
  switch (style) {
    case kIslandStyleNormal:
      QVGeBuildStrokesDesc_Normal(lineStatus, descs, hidden, loopOfSegment, loopFlags, solid);
      return true;
    case kIslandStyleOuter:
      QVGeBuildStrokesDesc_Outer(lineStatus, descs, hidden, loopOfSegment, loopFlags, solid);
      return true;
    case kIslandStyleIgnore:
      QVGeBuildStrokesDesc_Ignore(lineStatus, descs, hidden, loopOfSegment, loopFlags, solid);
      return true;
  }
  return false;
}

// --- vertical boundary edges of a solid fill

struct VerticalEdgesAtX {
  double m_x = 0.0;
  // (y1, y2) of every vertical boundary segment at this x.
  std::vector<std::pair<double, double>> m_intervals;
  // Shell edges on this line, by the index of their visibility byte.
  std::vector<int> m_edges;
};

// Orders positions so that two closer than the global point tolerance count as the same key.
struct DoubleTolPred {
  bool operator()(double a, double b) const { return a < b - QVGeContext::gTol.equalPoint(); }
};

using VerticalEdgeGroups = std::map<double, VerticalEdgesAtX, DoubleTolPred>;

struct VerticalEdge {
  double x;
  double y1;
  double y2;
};

// Collects vertical edges into groups by x, each measured against the x of its first edge, so that
// a chain of close edges cannot drift. With t = 0.1, edges at 0, 0.08 and 0.15 give one group at 0
// with two intervals and another at 0.15.
VerticalEdgeGroups groupVerticalEdges(std::vector<VerticalEdge>& edges, double t) {
  std::stable_sort(edges.begin(), edges.end(), [](const VerticalEdge& a, const VerticalEdge& b) { return a.x < b.x; });
  VerticalEdgeGroups groups;
  VerticalEdgesAtX current;
  bool open = false;
  auto close = [&] {
    auto placed = groups.emplace(current.m_x, current);
    // The map compares with the global tolerance, not with t, so a new group may meet an equal
    // key. Its intervals then go to the group already there.
    if (!placed.second) {
      auto& intervals = placed.first->second.m_intervals;
      intervals.insert(intervals.end(), current.m_intervals.begin(), current.m_intervals.end());
    }
  };
  for (const VerticalEdge& e : edges) {
    if (open && std::fabs(e.x - current.m_x) > t) {
      close();
      open = false;
    }
    if (!open) {
      current = VerticalEdgesAtX();
      current.m_x = e.x;
      open = true;
    }
    current.m_intervals.push_back({e.y1, e.y2});
  }
  // The last group has no following edge to close it.
  if (open)
    close();
  return groups;
}

// --- shell writing

void registerEdge(VerticalEdgesAtX* slabGroup, VerticalEdgeGroups& groups, double x, double t, int edge) {
  VerticalEdgesAtX* group = nullptr;
  if (slabGroup && std::fabs(slabGroup->m_x - x) <= t) {
    group = slabGroup;
  } else {
    auto found = groups.find(x);
    if (found != groups.end())
      group = &found->second;
  }
  if (group)
    group->m_edges.push_back(edge);
}

int addVertex(QVGeShellData& shell, double x, double y) {
  shell.m_vertices.push_back(QVGePoint3d(x, y, 0.0));
  return static_cast<int>(shell.m_vertices.size() - 1);
}

// Returns the face's index.
int addFace(QVGeShellData& shell, int a, int b, int c, unsigned char v0, unsigned char v1, unsigned char v2) {
  const int face = static_cast<int>(shell.m_faces.size() / 4);
  for (int value : {3, a, b, c})
    shell.m_faces.push_back(value);
  for (unsigned char v : {v0, v1, v2})
    shell.m_edgeVisibility.push_back(v);
  return face;
}

// The trapezoid between Lo and Up from `start` to X, as one or two triangles
// whose sides along the segments are visible.
void addToShell(const QVGeSimpleSegment& lo, const QVGeSimpleSegment& up, double x, QVGeShellData& shell,
                VerticalEdgesAtX* startGroup, VerticalEdgesAtX* endGroup, VerticalEdgeGroups& groups,
                const QVGeTol& tol, double& start) {
  const double t = tol.equalPoint();
  const double yLs = lo.getOrdinate(start), yUs = up.getOrdinate(start);
  const double yLe = lo.getOrdinate(x), yUe = up.getOrdinate(x);
  if (start < lo.x1 - t)
    start = lo.x1;
  else if (start < up.x1 - t)
    start = up.x1;
  // The upper side is not above the lower one at either end, so there is no area to write.
  if (yUs <= yLs && yUe <= yLe)
    return;
  // Where the sides meet within the tolerance, both share one vertex and the trapezoid shrinks to
  // a triangle.
  const bool startFlat = std::fabs(yLs - yUs) <= t;
  const bool endFlat = std::fabs(yLe - yUe) <= t;
  const int a = addVertex(shell, start, yLs);
  const int b = startFlat ? a : addVertex(shell, start, yUs);
  const int c = addVertex(shell, x, yLe);
  // The sides meet at both ends, which leaves no face to write.
  if (startFlat && endFlat)
    return;
  const int d = endFlat ? c : addVertex(shell, x, yUe);
  // The first triangle runs lower start, upper start, lower end. Its edge 0 is the vertical start
  // side, hidden for now and recorded. Edge 1 is the hidden diagonal, or the visible upper side
  // when the end is flat; edge 2 is the lower side.
  if (!startFlat) {
    const int face = addFace(shell, a, b, c, 0, endFlat ? 1 : 0, 1);
    registerEdge(startGroup, groups, start, t, 3 * face);
  }
  // The second triangle runs lower end, upper start, upper end. Its edge 2 is the vertical end
  // side, hence the + 2. Edge 0 is the diagonal, or the lower side when the start is flat.
  if (!endFlat) {
    const int face = addFace(shell, c, b, d, startFlat ? 1 : 0, 1, 0);
    registerEdge(endGroup, groups, x, t, 3 * face + 2);
  }
}

// Splits the vertical edge at y; the part below gets `below`, the part above
// `above`, and the index names the upper part afterwards.
void splitVerticalEdge(QVGeShellData& shell, int edge, unsigned char below, unsigned char above, const QVGeTol&,
                       double y) {
  const unsigned f = static_cast<unsigned>(edge / 3);
  // The edge runs from corner k to corner k1; o is the corner opposite, to which the cut is drawn.
  const unsigned k = static_cast<unsigned>(edge % 3), k1 = (k + 1) % 3, o = (k + 2) % 3;
  // Both points are copied, because adding the new vertex may move the vertex storage.
  const QVGePoint3d p = shell.m_vertices[static_cast<unsigned>(shell.m_faces[4 * f + 1 + k])];
  const QVGePoint3d q = shell.m_vertices[static_cast<unsigned>(shell.m_faces[4 * f + 1 + k1])];
  const double lowY = std::min(p.y, q.y), highY = std::max(p.y, q.y);
  // At an end of the edge there is nothing to cut: the whole edge lies above or below y and takes
  // that value. Exact comparison fits, since the heights passed in were read from shell vertices.
  if (y == lowY) {
    shell.m_edgeVisibility[3 * f + k] = above;
    return;
  }
  if (y == highY) {
    shell.m_edgeVisibility[3 * f + k] = below;
    return;
  }
  const int n = static_cast<int>(shell.m_vertices.size());
  shell.m_vertices.push_back(QVGePoint3d(p.x, y, p.z));
  const unsigned g = shell.m_faces.size() / 4;
  const int corners[3] = {shell.m_faces[4 * f + 1], shell.m_faces[4 * f + 2], shell.m_faces[4 * f + 3]};
  const unsigned char visible[3] = {shell.m_edgeVisibility[3 * f], shell.m_edgeVisibility[3 * f + 1],
                                    shell.m_edgeVisibility[3 * f + 2]};
  // The triangle is doubled, then in each copy one end of the edge is replaced by the new vertex.
  // The appended face g becomes the lower part and f stays the upper one. addToShell() records at
  // most one edge per face, so no other recorded index is disturbed by the split.
  addFace(shell, corners[0], corners[1], corners[2], visible[0], visible[1], visible[2]);
  // Corner k is the upper end here, so the lower part g replaces it and the upper part f replaces
  // corner k1. The cut from the new vertex to the opposite corner is interior and stays hidden in
  // both.
  if (p.y > q.y) {
    shell.m_faces[4 * g + 1 + k] = n;
    shell.m_edgeVisibility[3 * g + k] = below;
    shell.m_edgeVisibility[3 * g + o] = 0;
    shell.m_faces[4 * f + 1 + k1] = n;
    shell.m_edgeVisibility[3 * f + k] = above;
    shell.m_edgeVisibility[3 * f + k1] = 0;
  } else {
    shell.m_faces[4 * g + 1 + k1] = n;
    shell.m_edgeVisibility[3 * g + k] = below;
    shell.m_edgeVisibility[3 * g + k1] = 0;
    shell.m_faces[4 * f + 1 + k] = n;
    shell.m_edgeVisibility[3 * f + k] = above;
    shell.m_edgeVisibility[3 * f + o] = 0;
  }
}

// One end of a vertical shell edge, met when going up the line. At equal height starts sort before
// ends, so an edge without height is entered before it is removed.
struct Event {
  double m_y;
  bool m_start;
  int m_edgeIndex;
  bool operator<(const Event& other) const {
    if (m_y != other.m_y)
      return m_y < other.m_y;
    if (m_start != other.m_start)
      return m_start;
    return m_edgeIndex < other.m_edgeIndex;
  }
};

struct VisibleEdgeInterval {
  double m_startY;
  double m_endY;
  int m_edgeIndex;
};

// Stretches of a vertical boundary line that exactly one shell edge covers
// are outline: they become visible.
void adjustEdgeVisibilities(QVGeShellData& shell, VerticalEdgeGroups& groups, const QVGeTol& tol) {
  for (auto& entry : groups) {
    VerticalEdgesAtX& group = entry.second;
    // Goes up the line with the set of shell edges covering the current height and notes the
    // stretches with one edge in it. If a left trapezoid ends in an edge from 0 to 4 and a right
    // one starts with an edge from 1 to 3, the stretches 0 to 1 and 3 to 4 of the left edge are
    // noted.
    std::vector<Event> events;
    for (int e : group.m_edges) {
      const unsigned f = static_cast<unsigned>(e / 3), k = static_cast<unsigned>(e % 3);
      const QVGePoint3d& p = shell.m_vertices[static_cast<unsigned>(shell.m_faces[4 * f + 1 + k])];
      const QVGePoint3d& q = shell.m_vertices[static_cast<unsigned>(shell.m_faces[4 * f + 1 + (k + 1) % 3])];
      events.push_back({std::min(p.y, q.y), true, e});
      events.push_back({std::max(p.y, q.y), false, e});
    }
    std::sort(events.begin(), events.end());
    std::vector<int> activeEdges;
    double singleActiveEdgeStartY = 0.0;
    std::vector<VisibleEdgeInterval> intervals;
    for (const Event& ev : events) {
      // The stretch since the last change ends here. An event at the same height as that change
      // adds nothing, which keeps out empty stretches.
      if (activeEdges.size() == 1 && ev.m_y > singleActiveEdgeStartY)
        intervals.push_back({singleActiveEdgeStartY, ev.m_y, activeEdges.front()});
      if (ev.m_start) {
        if (activeEdges.empty())
          singleActiveEdgeStartY = ev.m_y;
        activeEdges.push_back(ev.m_edgeIndex);
      } else {
        // Going from two active edges to one starts a new single stretch at this height.
        if (activeEdges.size() == 2)
          singleActiveEdgeStartY = ev.m_y;
        auto it = std::find(activeEdges.begin(), activeEdges.end(), ev.m_edgeIndex);
        if (it != activeEdges.end())
          activeEdges.erase(it);
      }
    }
    // The stretches of an edge come in increasing height. A split leaves the index with the upper
    // part, so the next stretch is still found under the same index.
    for (const VisibleEdgeInterval& iv : intervals) {
      const unsigned char e = shell.m_edgeVisibility[static_cast<unsigned>(iv.m_edgeIndex)] != 0 ? 1 : 0;
      // The first split starts the visible part at the lower height and the second ends it at the
      // upper one; outside it the edge keeps its former value e. The 0 to 4 edge above becomes
      // hidden from 1 to 3 and visible on both sides.
      splitVerticalEdge(shell, iv.m_edgeIndex, e, 1, tol, iv.m_startY);
      splitVerticalEdge(shell, iv.m_edgeIndex, 1, e, tol, iv.m_endY);
    }
  }
}

// A zero, negative or not-a-number step, or one too small to change a
// position, would keep the stroke loop of a slab at one place for ever: such
// a generator is refused before the sweep. The first position from the left
// end of the boundary on, and the one after it, tell.
void refuseStandingStrokes(const QVGeHatchStrokes& strokes, const QVArray<QVGeSimpleSegment>& segments) {
  double left = kInfinity;
  for (const QVGeSimpleSegment& s : segments) {
    // Infinite left ends are passed over; if no finite one remains, there is no position to test.
    if (std::isfinite(s.x1))
      left = std::min(left, s.x1);
  }
  if (left == kInfinity)
    return;
  const double first = strokes.getNearestStroke(left);
  if (std::isnan(first))
    throw std::runtime_error(QVGeMessages::kHatchStrokeStep);
  // The negated comparison also refuses a not-a-number position. A first stroke at infinity is
  // accepted, as no stroke then falls within the boundary.
  if (first < kInfinity && !(strokes.getNextStroke(first) > first))
    throw std::runtime_error(QVGeMessages::kHatchStrokeStep);
}

// The filled intervals of the last slab that are still open, by their lower
// segment: its upper segment and the x of the event that ended that slab.
// Kept in the order they were entered, with a slot per segment, so that a
// slab costs time in proportion to its intervals.
class OpenIntervals {
 public:
  struct Entry {
    int lower;
    int upper;
    double x;
  };

  explicit OpenIntervals(unsigned segments) : m_slot(segments, -1) {}

  bool empty() const { return m_live == 0; }

  // Resets just the slots in use, so the cost follows the number of entries and not the number of
  // segments.
  void clear() {
    for (const Entry& e : m_entries) {
      if (e.lower >= 0)
        m_slot[static_cast<unsigned>(e.lower)] = -1;
    }
    m_entries.clear();
    m_live = 0;
  }

  // For a lower segment that is not open yet.
  void add(int lower, int upper, double x) {
    m_slot[static_cast<unsigned>(lower)] = static_cast<int>(m_entries.size());
    m_entries.push_back({lower, upper, x});
    ++m_live;
  }

  void erase(int lower) {
    int& slot = m_slot[static_cast<unsigned>(lower)];
    if (slot < 0)
      return;
    // The entry is marked with -1 instead of being removed, as removal would shift the positions
    // stored in the other slots. Erasing a segment that is not open does nothing.
    m_entries[static_cast<unsigned>(slot)].lower = -1;
    slot = -1;
    --m_live;
  }

  // The open entries, by increasing lower segment.
  template <class Keep>
  std::vector<Entry> sorted(Keep keep) const {
    std::vector<Entry> out;
    for (const Entry& e : m_entries) {
      if (e.lower >= 0 && keep(e))
        out.push_back(e);
    }
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.lower < b.lower; });
    return out;
  }

 private:
  std::vector<Entry> m_entries;
  std::vector<int> m_slot;
  unsigned m_live = 0;
};

}  // namespace

// The fill's event receiver: works out, at every event, the filled intervals
// of the slab from the previous event to this one and emits its strokes or
// trapezoids.
class QVGeSwLnEventCatcherImpl : public QVGeSwLnEventCatcher {
 public:
  // Keeps references to the segments, loop arrays, output and groups, which must therefore outlive
  // the receiver. The loop and input index arrays run parallel to the reduced segments, not to the
  // caller's input.
  QVGeSwLnEventCatcherImpl(bool solid, const QVArray<QVGeSimpleSegment>& segments, const QVGeIntArray& loopOfSegment,
                           const QVGeIntArray& loopFlags, QVGeIslandStyle islandStyle, QVGeHatchStrokes* strokes,
                           QVGeHatchStrokeSink& out, QVArray<QVGeStrokeData>* strokeData,
                           const QVArray<int>& inputIndex, QVGeShellData* shell, const QVGeTol& tol, bool transposed,
                           bool inclusiveEnds, VerticalEdgeGroups& groups)
      : m_solid(solid),
        m_segments(segments),
        m_loopOfSegment(loopOfSegment),
        m_loopFlags(loopFlags),
        m_islandStyle(islandStyle),
        m_strokes(strokes),
        m_out(out),
        m_strokeData(strokeData),
        m_inputIndex(inputIndex),
        m_shell(shell),
        m_tol(tol),
        m_transposed(transposed),
        m_inclusiveEnds(inclusiveEnds),
        m_groups(groups),
        m_groupCursor(groups.begin()),
        m_copyDescMap(segments.size()),
        m_newUpper(segments.size(), -1) {}

  QVGeSwLnEventCatcherImpl(const QVGeSwLnEventCatcherImpl&) = delete;
  QVGeSwLnEventCatcherImpl& operator=(const QVGeSwLnEventCatcherImpl&) = delete;

  ~QVGeSwLnEventCatcherImpl() {
    // Checks that a solid fill left nothing open: each interval was closed, and each segment with
    // a recorded position was dropped when it ended.
    custom_assert(!m_solid || (m_copyDescMap.empty() && m_prevEventMap.empty()), __FILE__, __LINE__,
                  "~QVGeSwLnEventCatcherImpl", "m_copyDescMap.empty() && m_prevEventMap.empty()");
  }

  void fire(const QVGeDoublePair& point, const QVGeLineStatus& lineStatus, const QVGeQueueItem&,
            const QVGeEventQueue& queue) override {
    // The first event has no slab before it and just sets the left end of the next one.
    if (m_firstEvent) {
      m_copyDescMap.clear();
      m_prevEventMap.clear();
    } else if (m_solid) {
      // A solid slab no wider than the tolerance is skipped, yet m_lastX still moves on to this
      // event.
      if (point.x - m_tol.equalPoint() > m_lastX)
        buildSolidHatchResult(point, lineStatus, queue);
    } else {
      buildStrokeHatchResult(point, lineStatus);
    }
    m_firstEvent = false;
    m_lastX = point.x;
  }

 private:
  const QVGeSimpleSegment& segment(int index) const { return m_segments[static_cast<unsigned>(index)]; }
  double ordinate(int index, double x) const { return segment(index).getOrdinate(x); }

  // The position after x; one that does not advance would never end the
  // fill.
  double nextStroke(double x) const {
    const double next = m_strokes->getNextStroke(x);
    if (!(next > x))
      throw std::runtime_error(QVGeMessages::kHatchStrokeStep);
    return next;
  }

  // Counts the stroke positions of the entire fill, for each interval separately and including
  // those too short to draw. This bounds the work for a tiny step over a wide boundary.
  void countPosition() {
    if (++m_positions > kQVGeMaxHatchStrokePositions)
      throw std::runtime_error(QVGeMessages::kHatchStrokeLimit);
  }

  void emitStroke(double x, double yLower, double yUpper, int lower, int upper) {
    // A transposed fill was swept with x and y exchanged, so the points are exchanged back. Stroke
    // data gets one entry per stroke, naming the two bounding segments by their index in the
    // caller's input.
    if (m_transposed)
      m_out.append(QVGePoint2d(yLower, x), QVGePoint2d(yUpper, x));
    else
      m_out.append(QVGePoint2d(x, yLower), QVGePoint2d(x, yUpper));
    if (m_strokeData)
      m_strokeData->push_back({m_inputIndex[static_cast<unsigned>(lower)], m_inputIndex[static_cast<unsigned>(upper)]});
  }

  void buildStrokeHatchResult(const QVGeDoublePair& point, const QVGeLineStatus& lineStatus) {
    const double t = m_tol.equalPoint();
    const double last = m_lastX;
    const double p = point.x;
    // A slab normally owns the strokes from its left end up to, but not including, its right end.
    // With strokes at multiples of 3 and a slab from 4 to 10, the strokes 6 and 9 are drawn here.
    // One that falls on the right end is left to the next slab.
    double s = m_strokes->getNearestStroke(last);
    if (!QVLess(s, p, kStrokeMargin))
      return;
    // A generator may answer with a position before the slab; such a stroke is not drawn from
    // here.
    if (QVLess(s + (m_inclusiveEnds ? t : 0.0), last, kStrokeMargin))
      return;
    QVArray<QVIntPair> descs;
    if (!buildDescsOfStyle(m_islandStyle, lineStatus, descs, nullptr, m_loopOfSegment, m_loopFlags.data(), false))
      custom_fatal(__FILE__, __LINE__, "buildStrokeHatchResult");
    // A stroke at the same x as the last one of the previous slab is not
    // drawn twice.
    if (!m_inclusiveEnds && !m_transposed && !m_out.empty() && s - m_out.lastStartX() < t)
      s = nextStroke(s);
    const bool differs = std::fabs(s - last) > 1e-15;
    for (const QVIntPair& desc : descs) {
      double yLower = ordinate(desc.first, s), yUpper = ordinate(desc.second, s);
      // A stroke on the slab's left end makes right ends count as inside. Nothing resets the
      // switch, so it also holds for the remaining intervals and later slabs.
      if (!m_inclusiveEnds && !differs)
        m_inclusiveEnds = true;
      for (double x = s;
           m_inclusiveEnds ? QVLessOrEqual(x, p + t, kStrokeMargin) : QVLess(x, p, kStrokeMargin);) {
        countPosition();
        // Intervals no higher than the tolerance, or crossed over, are passed without a stroke.
        if (yUpper > yLower && yUpper - yLower > t)
          emitStroke(x, yLower, yUpper, desc.first, desc.second);
        x = nextStroke(x);
        if (x >= kInfinity)
          break;
        yLower = ordinate(desc.first, x);
        yUpper = ordinate(desc.second, x);
      }
    }
  }

  void buildSolidHatchResult(const QVGeDoublePair& point, const QVGeLineStatus& lineStatus,
                             const QVGeEventQueue& queue) {
    const double t = m_tol.equalPoint();
    const double last = m_lastX;
    QVArray<QVIntPair> descs;
    QVGeIntArray hidden;
    if (!buildDescsOfStyle(m_islandStyle, lineStatus, descs, &hidden, m_loopOfSegment, m_loopFlags.data(), true))
      custom_fatal(__FILE__, __LINE__, "buildSolidHatchResult");

    // Events come by increasing x, so the cursor never has to go back. It stops at the first
    // boundary line not left of the slab. That line may lie at the slab's start, with the next one
    // at its end, or already at the end itself.
    while (m_groupCursor != m_groups.end() && m_groupCursor->second.m_x < last - t)
      ++m_groupCursor;
    VerticalEdgesAtX* startGroup = nullptr;
    VerticalEdgesAtX* endGroup = nullptr;
    if (m_groupCursor != m_groups.end()) {
      if (std::fabs(m_groupCursor->second.m_x - last) <= t)
        startGroup = &m_groupCursor->second;
      auto next = std::next(m_groupCursor);
      if (next != m_groups.end() && std::fabs(next->second.m_x - point.x) <= t)
        endGroup = &next->second;
      else if (std::fabs(m_groupCursor->second.m_x - point.x) <= t)
        endGroup = &m_groupCursor->second;
    }

    // Intervals that do not go on into this slab end where they were last
    // seen.
    for (const QVIntPair& desc : descs)
      m_newUpper[static_cast<unsigned>(desc.first)] = desc.second;
    // An open interval goes on only if the same two segments still bound it. If the lower one now
    // has another upper segment, or none, the comparison differs and the interval is closed.
    const auto ended = m_copyDescMap.sorted([this](const OpenIntervals::Entry& e) {
      return m_newUpper[static_cast<unsigned>(e.lower)] != e.upper;
    });
    // Resets just the entries set above, which restores -1 throughout for the next slab.
    for (const QVIntPair& desc : descs)
      m_newUpper[static_cast<unsigned>(desc.first)] = -1;
    // The end is e.x, the last event up to which the interval was seen, and not the current event.
    for (const OpenIntervals::Entry& e : ended) {
      closeTrapezoid(e.lower, e.upper, e.x, std::fabs(segment(e.lower).x2 - e.x) <= t,
                     std::fabs(segment(e.upper).x2 - e.x) <= t, startGroup, endGroup);
    }
    // The intervals of this slab replace the open ones. One that nothing touches below stays open,
    // so a single trapezoid can span many slabs.
    m_copyDescMap.clear();
    for (const QVIntPair& desc : descs)
      m_copyDescMap.add(desc.first, desc.second, point.x);

    // Intervals that an event at this x touches, or whose segment ends here,
    // end here.
    std::set<std::pair<int, int>> closed;
    // The queue is read ahead, because further events at this x may touch other intervals than the
    // current one does.
    for (auto q = queue.begin(); q != queue.end() && std::fabs(q->first.x - point.x) <= t; ++q) {
      const QVGeDoublePair& at = q->first;
      for (const QVIntPair& desc : descs) {
        const double yL = ordinate(desc.first, at.x), yU = ordinate(desc.second, at.x);
        const bool e1 = std::fabs(segment(desc.first).x2 - at.x) <= t;
        const bool e2 = std::fabs(segment(desc.second).x2 - at.x) <= t;
        // The event touches the interval when its y lies between the two sides, widened by the
        // tolerance. The first alternative covers sides whose order is reversed at this x.
        bool touch = (yL + t >= at.y && at.y + t >= yU) || (at.y + t >= yL && yU + t >= at.y);
        // A vertical boundary edge at this x also ends the interval when it meets one of the two
        // sides, even if no event point does.
        if (!touch && endGroup && !endGroup->m_intervals.empty()) {
          for (const auto& interval : endGroup->m_intervals) {
            const double a = interval.first, b = interval.second;
            // The two ends of a vertical edge come in either order and are put in order here.
            const double lo = b < a - t ? b : a;
            const double hi = (b < a - t ? a : b) + t;
            if ((yL + t >= lo && yL <= hi) || (yU + t >= lo && yU <= hi)) {
              touch = true;
              break;
            }
          }
        }
        if (!touch && !e1 && !e2)
          continue;
        const std::pair<int, int> key(std::min(desc.first, desc.second), std::max(desc.first, desc.second));
        // Several events at this x may touch the same interval, which must be written once.
        if (!closed.insert(key).second)
          continue;
        m_copyDescMap.erase(desc.first);
        closeTrapezoid(desc.first, desc.second, at.x, e1, e2, startGroup, endGroup);
      }
    }

    for (unsigned i = 0; i < hidden.size(); ++i) {
      // The fill is interrupted along a hidden boundary, so a trapezoid that resumes there must
      // not reach back over the covered slab. Segments without a recorded position get none.
      auto found = m_prevEventMap.find(hidden[i]);
      if (found != m_prevEventMap.end())
        found->second = point.x;
    }
  }

  // Writes the trapezoid between two segments up to x and records how far each side is now filled.
  // e1 and e2 tell whether the lower and upper segment end at x.
  void closeTrapezoid(int lower, int upper, double x, bool e1, bool e2, VerticalEdgesAtX* startGroup,
                      VerticalEdgesAtX* endGroup) {
    const double t = m_tol.equalPoint();
    const QVGeSimpleSegment& lo = segment(lower);
    const QVGeSimpleSegment& up = segment(upper);
    auto w = m_prevEventMap.find(lower);
    auto v = m_prevEventMap.find(upper);
    const bool haveW = w != m_prevEventMap.end(), haveV = v != m_prevEventMap.end();
    double start;
    // The start is the later of the two recorded positions, with the lower segment's preferred
    // when they agree within the tolerance. If neither has one, both sides are new and the start
    // is the greater left end.
    if (haveW && haveV)
      start = v->second - t > w->second ? v->second : w->second;
    else if (haveW)
      start = w->second;
    else if (haveV)
      start = v->second;
    else
      start = std::max(lo.x1, up.x1);
    if (haveW != haveV) {
      // The two cross after the side where one of them went on: the
      // trapezoid begins at the crossing.
      QVGePoint2d crossing;
      if (lo.intersects(up, crossing, m_tol) && crossing.x - t > start && x - t > crossing.x)
        start = crossing.x;
    }
    // A segment that goes on keeps x as the start of its next trapezoid; one that ends is dropped.
    // The start was read beforehand, since these steps overwrite or invalidate the entries it came
    // from.
    if (!e1 && !e2) {
      m_prevEventMap[lower] = x;
      m_prevEventMap[upper] = x;
    } else if (e1 && !e2) {
      m_prevEventMap.erase(lower);
      m_prevEventMap[upper] = x;
    } else if (!e1 && e2) {
      m_prevEventMap.erase(upper);
      m_prevEventMap[lower] = x;
    } else {
      m_prevEventMap.erase(lower);
      m_prevEventMap.erase(upper);
    }
    addToShell(lo, up, x, *m_shell, startGroup, endGroup, m_groups, m_tol, start);
  }

  bool m_firstEvent = true;
  bool m_solid;
  const QVArray<QVGeSimpleSegment>& m_segments;
  const QVGeIntArray& m_loopOfSegment;
  const QVGeIntArray& m_loopFlags;
  double m_lastX = 0.0;
  QVGeIslandStyle m_islandStyle;
  QVGeHatchStrokes* m_strokes;
  QVGeHatchStrokeSink& m_out;
  QVArray<QVGeStrokeData>* m_strokeData;
  const QVArray<int>& m_inputIndex;
  QVGeShellData* m_shell;
  QVGeTol m_tol;
  bool m_transposed;
  bool m_inclusiveEnds;
  VerticalEdgeGroups& m_groups;
  VerticalEdgeGroups::iterator m_groupCursor;
  OpenIntervals m_copyDescMap;
  // The upper segment of each lower one among the current slab's intervals
  // while it is compared with the open ones; -1 otherwise.
  std::vector<int> m_newUpper;
  // Where the last trapezoid side along a segment ended.
  std::map<int, double> m_prevEventMap;
  unsigned m_positions = 0;
};

// --- the filled intervals by island style

void QVGeBuildStrokesDesc_Normal(const QVGeLineStatus& lineStatus, QVArray<QVIntPair>& descs,
                                 QVGeIntArray* hidden, const QVGeIntArray& loopOfSegment, const int* loopFlags,
                                 bool solid) {
  // Takes part with all loops in a stroke fill, so nested loops alternate between filled and
  // empty. A solid fill leaves out loops that are not closed or are marked against solid filling.
  buildDescs(
      lineStatus, descs, hidden, loopOfSegment, loopFlags, solid,
      [solid](int f) { return !(solid && (f & (kLoopNotClosed | kLoopNoSolid))); },
      [](int f) { return (f & kLoopTextBox) != 0; });
}

void QVGeBuildStrokesDesc_Outer(const QVGeLineStatus& lineStatus, QVArray<QVIntPair>& descs, QVGeIntArray* hidden,
                                const QVGeIntArray& loopOfSegment, const int* loopFlags, bool solid) {
  buildDescs(
      lineStatus, descs, hidden, loopOfSegment, loopFlags, solid,
      [solid](int f) { return (f & (kLoopExternal | kLoopOutermost)) && !(solid && (f & kLoopNotClosed)); },
      [](int f) { return (f & kLoopTextBox) != 0; });
}

void QVGeBuildStrokesDesc_Ignore(const QVGeLineStatus& lineStatus, QVArray<QVIntPair>& descs,
                                 QVGeIntArray* hidden, const QVGeIntArray& loopOfSegment, const int* loopFlags,
                                 bool solid) {
  constexpr int kMask = kLoopExternal | kLoopTextBox | kLoopOutermost;
  buildDescs(
      lineStatus, descs, hidden, loopOfSegment, loopFlags, solid,
      [solid](int f) {
        // The flags are compared as a whole: 0x1, 0x11 and 0x9 take part, while 0x8 or 0x10 alone
        // do not. Of these, 0x9 is treated as a text box.
        const int m = f & kMask;
        const bool boundary = m == kLoopExternal || m == (kLoopExternal | kLoopOutermost) ||
                              m == (kLoopExternal | kLoopTextBox);
        return boundary && !(solid && (f & kLoopNotClosed));
      },
      [](int f) { return (f & kMask) == (kLoopExternal | kLoopTextBox); });
}

// --- the fill

void qvGeFillSegmentHatch(const QVGePoint2d* starts, const QVGePoint2d* ends, unsigned count,
                          const QVGeIntArray& loopIndices, const QVGeIntArray& loopFlags, QVGeHatchStrokes* strokes,
                          QVGeIslandStyle islandStyle, bool solid, QVGeHatchStrokeSink& out, const QVGeTol& tol,
                          QVArray<QVGeStrokeData>* strokeData, QVGeShellData* shell, bool transposed,
                          bool inclusiveEnds) {
  const double t = tol.equalPoint();
  // The output is emptied before the input is checked, so a refused call also leaves no earlier
  // strokes behind. Shell and stroke data are not emptied and are appended to.
  out.clear();
  // The loop arrays come with the boundary from the drawing: an index that
  // does not fit them would be read out of bounds.
  if (loopIndices.size() < count)
    throw std::runtime_error(QVGeMessages::kInvalidInput);
  for (unsigned i = 0; i < count; ++i) {
    if (loopIndices[i] < 0 || static_cast<unsigned>(loopIndices[i]) >= loopFlags.size())
      throw std::runtime_error(QVGeMessages::kInvalidInput);
  }
  // A solid fill without a shell has nowhere to write and returns quietly. A stroke fill without a
  // generator is an error unless the boundary is empty.
  if (solid ? shell == nullptr : strokes == nullptr) {
    if (solid || count == 0)
      return;
    throw std::runtime_error(QVGeMessages::kInvalidInput);
  }

  QVArray<QVGeSimpleSegment> simple;
  QVGeIntArray loopOfSegment;
  QVArray<int> inputIndex;
  std::vector<VerticalEdge> vertical;
  bool pending = false;
  double pendingX = 0.0;
  for (unsigned i = 0; i < count; ++i) {
    // A transposed fill exchanges x and y, so the same sweep produces horizontal strokes.
    const QVGePoint2d s = transposed ? QVGePoint2d(starts[i].y, starts[i].x) : starts[i];
    const QVGePoint2d e = transposed ? QVGePoint2d(ends[i].y, ends[i].x) : ends[i];
    double sx = s.x;
    // The segment after a short first piece starts where that piece started. With t = 0.1, a piece
    // from x 0 to 0.04 followed by a segment from 0.04 to 5 makes that segment run from 0 to 5,
    // leaving no gap at the left. The shift lasts for one segment.
    if (pending) {
      if (std::fabs(sx - pendingX) < t)
        sx = pendingX;
      pending = false;
    }
    double x1 = sx, y1 = s.y, x2 = e.x, y2 = e.y;
    if (x2 < x1) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const int loop = loopIndices[i];
    // Segments wide enough for the sweep are stored together with their loop, so the two arrays
    // must grow in step. The input index is needed for stroke data alone.
    if (x2 - x1 >= t) {
      simple.push_back(QVGeSimpleSegment(x1, y1, x2, y2));
      loopOfSegment.push_back(loop);
      if (strokeData)
        inputIndex.push_back(static_cast<int>(i));
      continue;
    }
    // An exactly vertical segment has no part in the sweep; a solid fill keeps it to end
    // trapezoids and mark the outline.
    if (x2 == x1) {
      if (solid)
        vertical.push_back({x1, y1, y2});
      continue;
    }
    // Shorter in x than the tolerance, but not vertical: it joins a
    // neighbour of its loop where it can.
    if (simple.isEmpty() && i + 1 < count && loopIndices[i + 1] == loop) {
      pendingX = s.x;
      pending = true;
    } else if (!simple.isEmpty() && i > 0 && loopIndices[i - 1] == loop && std::fabs(simple.last().x2 - e.x) < t) {
      QVGeSimpleSegment& previous = simple.last();
      previous.x2 = e.x;
      if (solid)
        vertical.push_back({previous.x2, previous.y1, previous.y2});
      continue;
    }
    // A short piece that joined no earlier segment is treated as vertical at the middle of its
    // width.
    if (solid)
      vertical.push_back({(sx + e.x) / 2, y1, y2});
  }

  if (!solid && !simple.isEmpty())
    refuseStandingStrokes(*strokes, simple);

  VerticalEdgeGroups groups;
  // The groups must be complete before the receiver is built, since it takes its cursor from their
  // beginning and they gain no new keys later.
  if (solid)
    groups = groupVerticalEdges(vertical, t);
  {
    // The block ends the receiver's life right after the sweep, so its closing check runs before
    // the visibility pass changes the shell.
    QVGeSwLnEventCatcherImpl receiver(solid, simple, loopOfSegment, loopFlags, islandStyle, strokes, out, strokeData,
                                      inputIndex, shell, tol, transposed, inclusiveEnds, groups);
    geSweepLine(&receiver, simple, tol);
  }
  // Has to follow the sweep, which records the vertical shell edges this pass compares.
  if (solid)
    adjustEdgeVisibilities(*shell, groups, tol);
}

// --- the fill over line segments

namespace {

// Strokes as line segments into the caller's array. They are gathered as
// points first and built in one go: the array copies its segments, each with
// an implementation of its own, whenever it grows.
class LineSegSink : public QVGeHatchStrokeSink {
 public:
  explicit LineSegSink(QVArray<QVGeLineSeg2d>& out) : m_out(out) {}

  void clear() override {
    m_out.clear();
    m_pending.clear();
  }
  bool empty() const override { return m_out.isEmpty() && m_pending.empty(); }
  // Needs at least one stroke, pending or already in the array; the fill asks empty() first.
  double lastStartX() const override {
    return m_pending.empty() ? m_out.last().startPoint().x : m_pending.back().first.x;
  }
  void append(const QVGePoint2d& start, const QVGePoint2d& end) override { m_pending.push_back({start, end}); }

  // Grows the array once to its final size and then sets the new segments in place.
  void flush() {
    const unsigned base = m_out.size();
    m_out.resize(base + static_cast<unsigned>(m_pending.size()));
    for (size_t i = 0; i < m_pending.size(); ++i)
      m_out[base + static_cast<unsigned>(i)].set(m_pending[i].first, m_pending[i].second);
    m_pending.clear();
  }

 private:
  QVArray<QVGeLineSeg2d>& m_out;
  std::vector<std::pair<QVGePoint2d, QVGePoint2d>> m_pending;
};

}  // namespace

void QVGeDrawSegmentHatch(const QVArray<QVGeLineSeg2d>& segments, const QVGeIntArray& loopIndices,
                          const QVGeIntArray& loopFlags, QVGeHatchStrokes* strokes, QVGeIslandStyle islandStyle,
                          bool solid, QVArray<QVGeLineSeg2d>& outSegments, const QVGeTol& tol,
                          QVArray<QVGeStrokeData>* strokeData, QVGeShellData* shell, bool inclusiveEnds) {
  QVGeDrawSegmentHatchInternal(segments, loopIndices, loopFlags, strokes, islandStyle, solid, outSegments, tol,
                               strokeData, shell, false, inclusiveEnds || (!solid && strokeData));
}

void QVGeDrawSegmentHatchInternal(const QVArray<QVGeLineSeg2d>& segments, const QVGeIntArray& loopIndices,
                                  const QVGeIntArray& loopFlags, QVGeHatchStrokes* strokes,
                                  QVGeIslandStyle islandStyle, bool solid, QVArray<QVGeLineSeg2d>& outSegments,
                                  const QVGeTol& tol, QVArray<QVGeStrokeData>* strokeData, QVGeShellData* shell,
                                  bool transposed, bool inclusiveEnds) {
  std::vector<QVGePoint2d> starts, ends;
  starts.reserve(segments.size());
  ends.reserve(segments.size());
  for (const QVGeLineSeg2d& s : segments) {
    starts.push_back(s.startPoint());
    ends.push_back(s.endPoint());
  }
  LineSegSink sink(outSegments);
  try {
    qvGeFillSegmentHatch(starts.data(), ends.data(), segments.size(), loopIndices, loopFlags, strokes, islandStyle,
                         solid, sink, tol, strokeData, shell, transposed, inclusiveEnds);
  } catch (...) {
    // What was filled before the failure stays.
    sink.flush();
    throw;
  }
  sink.flush();
}

void QVGeDrawSegmentHatchXY(const QVArray<QVGeLineSeg2d>&, const QVGeIntArray&, const QVGeIntArray&,
                            QVGeHatchStrokes*, QVGeIslandStyle, bool, QVArray<QVGeLineSeg2d>&, const QVGeTol&,
                            QVArray<QVGeStrokeData>*, QVGeShellData*) {
  QV_NOT_IMPLEMENTED("QVGeDrawSegmentHatchXY");
}

void build2dShell(const QVArray<QVGePoint2dArray>&, short, QVGePoint2dArray&, QVArray<int>&, const QVGeTol&) {
  QV_NOT_IMPLEMENTED("build2dShell");
}
