/*
 * Turns two polygons into edges and event points, then moves a scan line upwards over them and
 * reports each line to an output. build() prepares what run() consumes. Each round of run()
 * collects the event points of one y, describes them as items and rays while the tree still has
 * the order from below the line, and lets the output read them and set links. Only then does it
 * bring the tree into the order above the line and look for crossings between new neighbours.
 * Exact predicates decide the order of points and edges; rounded coordinates serve the output and
 * are clamped to agree with that order.
 */
#include "GeClipSweep.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

using QVGeClip::Edge;
using QVGeClip::Item;
using QVGeClip::kClip;
using QVGeClip::kSubject;
using QVGeClip::Point;
using QVGeClip::Ray;

// The horizontal-edge states of the C interface. The sweep itself tells
// horizontal edges by the change of parity at their ends.
extern "C" const int next_h_state[3][6] = {
    {1, 2, 2, 1, 0, 0},
    {0, 0, 0, 0, 2, 2},
    {0, 0, 0, 0, 1, 1},
};

namespace {

// A null polygon, a null contour array and a count of zero or less all give 0, so loops over
// contours need no checks of their own.
int count(const pclip_poly* p) {
  return p && p->contours && p->contour_count > 0 ? p->contour_count : 0;
}

bool finiteContour(const pclip_point_list& c) {
  for (int i = 0; i < c.count; ++i)
    if (!std::isfinite(c.points[i].x) || !std::isfinite(c.points[i].y))
      return false;
  return true;
}

// A fresh box is inverted, with xmin above xmax, so the first point sets all four sides through
// min and max. A box that never receives a point stays inverted, and markOverlapping() leaves it
// out by that test.
struct Box {
  double xmin = DBL_MAX, ymin = DBL_MAX, xmax = -DBL_MAX, ymax = -DBL_MAX;
};

Box boxOf(const pclip_point_list& c) {
  Box b;
  for (int i = 0; i < c.count; ++i) {
    const pclip_point& p = c.points[i];
    b.xmin = std::min(b.xmin, p.x);
    b.xmax = std::max(b.xmax, p.x);
    b.ymin = std::min(b.ymin, p.y);
    b.ymax = std::max(b.ymax, p.y);
  }
  return b;
}

// Boxes of one polygon in a max tree over their ymin order: each leaf holds its
// box's ymax while the box is in the tree, so "some box with ymin <= a and
// ymax >= b" is one descent.
class BoxTree {
 public:
  explicit BoxTree(std::size_t leaves) {
    // Leaves sit at m_size and up, and the parent of node i is i / 2. Three leaves give m_size 4,
    // so leaf 2 is at index 6 with ancestors 3 and 1. With no leaves m_size stays 1 and the root
    // is one empty leaf.
    while (m_size < leaves)
      m_size *= 2;
    m_max.assign(2 * m_size, kNone);
  }
  void set(std::size_t leaf, double value) {
    std::size_t i = leaf + m_size;
    m_max[i] = value;
    // Taking the maximum of both children again lets a value fall as well as rise on the way to
    // the root, which clear() relies on.
    for (i /= 2; i >= 1; i /= 2)
      m_max[i] = std::max(m_max[2 * i], m_max[2 * i + 1]);
  }
  void clear(std::size_t leaf) { set(leaf, kNone); }
  // A leaf below `end` whose value is at least `least`, or -1.
  long find(std::size_t end, double least) const { return find(1, 0, m_size, end, least); }

 private:
  static constexpr double kNone = -std::numeric_limits<double>::infinity();
  long find(std::size_t node, std::size_t lo, std::size_t hi, std::size_t end, double least) const {
    // A subtree is dropped when it starts at or after `end` or when its largest value is too
    // small. A half that passes on its maximum can only fail where `end` cuts through it, which
    // keeps the descent logarithmic.
    if (lo >= end || !(m_max[node] >= least))
      return -1;
    if (hi - lo == 1)
      return static_cast<long>(lo);
    std::size_t mid = (lo + hi) / 2;
    long r = find(2 * node, lo, mid, end, least);
    return r >= 0 ? r : find(2 * node + 1, mid, hi, end, least);
  }
  std::size_t m_size = 1;
  QVGeClipVector<double> m_max;
};

// Marks every box of each set that overlaps (touching counts) some box of the
// other set, by a sweep over x: when a box starts, the boxes of the other set
// still open are searched by y.
void markOverlapping(const QVGeClipVector<Box>* boxes[2], QVGeClipVector<char>* marks[2]) {
  struct Event {
    double x;
    int end;  // starts go before ends at one x, since touching boxes overlap
    int set;
    std::size_t leaf;
  };
  QVGeClipVector<Event> events;
  QVGeClipVector<std::size_t> boxOfLeaf[2];  // leaves in ymin order
  QVGeClipVector<double> leafYmin[2];
  for (int s = 0; s < 2; ++s) {
    const QVGeClipVector<Box>& b = *boxes[s];
    for (std::size_t i = 0; i < b.size(); ++i)
      if (b[i].xmin <= b[i].xmax)
        boxOfLeaf[s].push_back(i);
    std::sort(boxOfLeaf[s].begin(), boxOfLeaf[s].end(),
              [&](std::size_t l, std::size_t r) { return b[l].ymin < b[r].ymin; });
    for (std::size_t leaf = 0; leaf < boxOfLeaf[s].size(); ++leaf) {
      const Box& box = b[boxOfLeaf[s][leaf]];
      leafYmin[s].push_back(box.ymin);
      events.push_back({box.xmin, 0, s, leaf});
      events.push_back({box.xmax, 1, s, leaf});
    }
  }
  std::sort(events.begin(), events.end(), [](const Event& l, const Event& r) {
    return l.x < r.x || (l.x == r.x && l.end < r.end);
  });
  // Per set: the open boxes, and the open boxes not marked yet.
  BoxTree open[2] = {BoxTree(leafYmin[0].size()), BoxTree(leafYmin[1].size())};
  BoxTree unmarked[2] = {BoxTree(leafYmin[0].size()), BoxTree(leafYmin[1].size())};
  for (const Event& ev : events) {
    int s = ev.set, o = 1 - s;
    std::size_t index = boxOfLeaf[s][ev.leaf];
    const Box& box = (*boxes[s])[index];
    if (ev.end) {
      open[s].clear(ev.leaf);
      unmarked[s].clear(ev.leaf);
      continue;
    }
    // Leaves below `end` are the boxes of the other set that begin no higher than this box's top.
    // For a box with y from 2 to 5 and other ymin values 0, 4, 5 and 7, end is 3, and the search
    // asks for a ymax of at least 2 among those three.
    std::size_t end = static_cast<std::size_t>(
        std::upper_bound(leafYmin[o].begin(), leafYmin[o].end(), box.ymax) - leafYmin[o].begin());
    if (open[o].find(end, box.ymin) >= 0)
      (*marks[s])[index] = 1;
    // Each hit leaves the unmarked tree at once, so a box is found here at most once. The total
    // cost is one search per box marked here plus one failing search per start event, however many
    // boxes overlap.
    for (long hit; (hit = unmarked[o].find(end, box.ymin)) >= 0;) {
      unmarked[o].clear(static_cast<std::size_t>(hit));
      (*marks[o])[boxOfLeaf[o][static_cast<std::size_t>(hit)]] = 1;
    }
    open[s].set(ev.leaf, box.ymax);
    // A box marked by its own search needs no later discovery, so it joins only the open tree.
    if (!(*marks[s])[index])
      unmarked[s].set(ev.leaf, box.ymax);
  }
}

Edge* asEdge(QVGeClipEdgeTree::Node* n) {
  return static_cast<Edge*>(n);
}

const Edge* asEdge(const QVGeClipEdgeTree::Node* n) {
  return static_cast<const Edge*>(n);
}

Edge* nextEdge(const Edge* e) {
  return asEdge(QVGeClipEdgeTree::next(e));
}

Edge* prevEdge(const Edge* e) {
  return asEdge(QVGeClipEdgeTree::prev(e));
}

// The parity just right of an edge.
unsigned char rightParity(const Edge* e) {
  // A clip edge (toggle 1) with leftParity 2 gives 3, inside both polygons. A null edge stands for
  // the space left of all edges, which is outside both.
  return e ? static_cast<unsigned char>(e->leftParity ^ e->toggle) : 0;
}

// Exact equality is enough because both sides are input coordinates that were never rounded. A
// point that is only a crossing is not taken for an end.
bool endsAt(const Edge* e, const Point& p) {
  return p.isVertex() && e->line.tx == p.x && e->line.ty == p.y;
}

// Adjacent active edges on one line: a bundle.
bool coincident(const Edge* a, const Edge* b) {
  // A zero turn tells only that the directions agree, so parallel edges that lie apart are ruled
  // out by testing b's bottom point against a's line.
  return QVGeClip::turn(a->line, b->line) == 0 &&
         QVGeClip::side(a->line, QVGeClip::vertexPoint(b->line.bx, b->line.by)) == 0;
}

}  // namespace

double QVGeClip::Edge::xAt(double y) const {
  // Testing the ends first returns the input x unchanged, so edges that share a vertex agree
  // there. The slope formula could miss the top by a rounding error.
  if (y == line.ty)
    return line.tx;
  if (y == line.by)
    return line.bx;
  const double x = line.bx + dx * (y - line.by);
  if (std::isfinite(x))
    return x;
  // Coordinates near the ends of the double range.
  const double t = (y - line.by) / (line.ty - line.by);
  // Reached when the slope formula gave infinity or NaN. The weighted form avoids the difference
  // of the two x values, and the clamp keeps the result within the edge's x range.
  const double lerp = line.bx * (1 - t) + line.tx * t;
  return std::min(std::max(lerp, std::min(line.bx, line.tx)), std::max(line.bx, line.tx));
}

QVGeClipSweep::QVGeClipSweep(pclip_clip_op op, const pclip_poly* subject, const pclip_poly* clip)
    : m_op(op), m_subject(subject), m_clip(clip) {}

void QVGeClipSweep::switchOffDisjoint() {
  // The array order follows kClip = 0 and kSubject = 1, so one index selects the polygon, its
  // m_use flags and its boxes alike.
  const pclip_poly* polys[2] = {m_clip, m_subject};
  QVGeClipVector<Box> boxes[2];
  QVGeClipVector<char> overlaps[2];
  for (int k = 0; k < 2; ++k) {
    boxes[k].resize(m_use[k].size());
    overlaps[k].assign(m_use[k].size(), 0);
    for (std::size_t i = 0; i < boxes[k].size(); ++i)
      if (m_use[k][i])
        boxes[k][i] = boxOf(polys[k]->contours[i]);
  }
  const QVGeClipVector<Box>* boxSets[2] = {&boxes[0], &boxes[1]};
  QVGeClipVector<char>* markSets[2] = {&overlaps[0], &overlaps[1]};
  markOverlapping(boxSets, markSets);
  // A clip contour whose box meets no subject box cannot change a difference or an intersection. A
  // subject contour without a partner may go only for an intersection, since in a difference it
  // still contributes its area.
  for (std::size_t i = 0; i < m_use[kClip].size(); ++i)
    if (!overlaps[kClip][i])
      m_use[kClip][i] = 0;
  if (m_op == PCLIP_OP_INTERSECTION)
    for (std::size_t i = 0; i < m_use[kSubject].size(); ++i)
      if (!overlaps[kSubject][i])
        m_use[kSubject][i] = 0;
}

bool QVGeClipSweep::contourUsed(int type, std::size_t index) const {
  return type >= 0 && type < 2 && index < m_use[type].size() && m_use[type][index];
}

bool QVGeClipSweep::build() {
  const pclip_poly* polys[2] = {m_clip, m_subject};
  for (int k = 0; k < 2; ++k) {
    m_use[k].assign(static_cast<std::size_t>(count(polys[k])), 0);
    for (std::size_t i = 0; i < m_use[k].size(); ++i) {
      const pclip_point_list& c = polys[k]->contours[i];
      // Non-finite coordinates would break every ordering of the sweep.
      m_use[k][i] = c.count > 0 && c.points && finiteContour(c);
    }
  }
  // Union and XOR skip the test because there a contour far away from the other polygon still
  // belongs to the result.
  if ((m_op == PCLIP_OP_DIFFERENCE || m_op == PCLIP_OP_INTERSECTION) && count(m_subject) > 0 &&
      count(m_clip) > 0)
    switchOffDisjoint();

  std::size_t vertices = 0;
  for (int k = 0; k < 2; ++k)
    for (std::size_t i = 0; i < m_use[k].size(); ++i)
      if (m_use[k][i])
        vertices += static_cast<std::size_t>(polys[k]->contours[i].count);
  // Edges must not move once the event points refer to them.
  m_edges.reserve(vertices);
  m_kept.reserve(vertices);
  for (int k : {kSubject, kClip})
    for (std::size_t i = 0; i < m_use[k].size(); ++i)
      if (m_use[k][i])
        addContour(polys[k]->contours[i], k);
  if (m_edges.empty())
    return false;

  // The event points at vertices are the kept vertices, by (y, x); each
  // knows the edges that start there.
  std::sort(m_kept.begin(), m_kept.end(),
            [](const Kept& l, const Kept& r) { return l.y < r.y || (l.y == r.y && l.x < r.x); });
  m_starting.reserve(m_edges.size());
  m_vertices.reserve(m_kept.size());
  for (std::size_t i = 0; i < m_kept.size();) {
    // Equal vertices, from one contour or several, are adjacent after the sort and merge into one
    // event point. Their starting edges fill one range of m_starting in no special order;
    // addStopItem() sorts them by direction. One ending edge is enough, since locate() reaches the
    // others through the tree.
    Vertex v{m_kept[i].x, m_kept[i].y, m_starting.size(), 0, nullptr};
    for (; i < m_kept.size() && m_kept[i].x == v.x && m_kept[i].y == v.y; ++i) {
      for (int e : m_kept[i].start)
        if (e >= 0)
          m_starting.push_back(&m_edges[static_cast<std::size_t>(e)]);
      if (m_kept[i].end >= 0 && !v.ending)
        v.ending = &m_edges[static_cast<std::size_t>(m_kept[i].end)];
    }
    v.startEnd = m_starting.size();
    m_vertices.push_back(v);
    if (m_beams.empty() || m_beams.back() != v.y)
      m_beams.push_back(v.y);
  }
  // Its memory serves the sweep.
  QVGeClipVector<Kept>().swap(m_kept);
  return true;
}

void QVGeClipSweep::addContour(const pclip_point_list& contour, int type) {
  const int n = contour.count;
  const pclip_point* p = contour.points;
  // Vertices inside horizontal runs change nothing.
  m_contour.clear();
  for (int i = 0; i < n; ++i) {
    // A vertex stays when at least one neighbour has another y. For y values 0, 0, 0, 1 the second
    // vertex goes and three remain. A contour with a single y throughout, such as one point, keeps
    // none and adds no edges.
    const double prevY = p[(i + n - 1) % n].y, nextY = p[(i + 1) % n].y;
    if (p[i].y != prevY || p[i].y != nextY)
      m_contour.push_back(p[i]);
  }
  const std::size_t m = m_contour.size();
  const std::size_t first = m_kept.size();
  for (const pclip_point& v : m_contour)
    m_kept.push_back({v.x, v.y, {-1, -1}, -1});
  for (std::size_t i = 0; i < m; ++i) {
    const std::size_t j = (i + 1) % m;
    pclip_point a = m_contour[i], b = m_contour[j];
    // Horizontal edges are not swept: they show as the change of parity
    // along a scan line at their ends.
    if (a.y == b.y)
      continue;
    const int id = static_cast<int>(m_edges.size());
    // m_kept is still unsorted here, so first plus the index addresses this contour's vertices.
    // Edges are noted by id, which stays right when build() sorts m_kept. A vertex touches two
    // edges of its contour, hence two start slots; when two edges end at it, the later one
    // replaces the earlier.
    Kept& bottom = m_kept[first + (a.y < b.y ? i : j)];
    Kept& top = m_kept[first + (a.y < b.y ? j : i)];
    bottom.start[bottom.start[0] < 0 ? 0 : 1] = id;
    top.end = id;
    if (b.y < a.y)
      std::swap(a, b);
    // build() reserved one edge per contour vertex, so this does not reallocate, and pointers to
    // edges taken later stay valid.
    m_edges.emplace_back();
    Edge& e = m_edges.back();
    e.line = {a.x, a.y, b.x, b.y};
    e.dx = (b.x - a.x) / (b.y - a.y);
    e.type = type;
    e.id = id;
    e.toggle = static_cast<unsigned char>(1u << type);
  }
}

// Each bit is the even-odd state of one polygon. Parity 3 is inside both, so it belongs to an
// intersection or a union but not to a difference or an XOR. Operation values without a case of
// their own are treated as union.
bool QVGeClipSweep::member(unsigned char parity) const {
  const bool clip = (parity >> kClip) & 1, subject = (parity >> kSubject) & 1;
  switch (m_op) {
    case PCLIP_OP_DIFFERENCE:
      return subject && !clip;
    case PCLIP_OP_INTERSECTION:
      return subject && clip;
    case PCLIP_OP_XOR:
      return subject != clip;
    default:
      return subject || clip;
  }
}

void QVGeClipSweep::run(QVGeClip::Output& out) {
  m_bounds = out.wantsBounds();
  m_nextVertex = 0;
  m_beamBottom = m_vertices.empty() ? 0 : m_vertices.front().y;
  Point first;
  // Items point into m_stops, and the output reads the tree as it was below the line, so
  // restructure() has to wait until scanLine() returns. gatherLine() clears the stops again, so an
  // output must not keep item pointers beyond its call.
  while (nextPoint(first)) {
    gatherLine(first);
    buildItems();
    const QVGeClip::ScanLine line{m_items.data(), m_items.size(), m_rays.data(), m_lineY, this};
    out.scanLine(line);
    restructure();
  }
}

bool QVGeClipSweep::nextPoint(Point& p) const {
  const bool vertex = m_nextVertex < m_vertices.size();
  if (!vertex && m_heap.empty())
    return false;
  if (vertex)
    p = QVGeClip::vertexPoint(m_vertices[m_nextVertex].x, m_vertices[m_nextVertex].y);
  // On a tie the vertex wins, so a crossing that falls on a vertex is represented by the exact
  // input point.
  if (!m_heap.empty() && (!vertex || QVGeClip::compare(m_heap.front()->crossing, p) < 0))
    p = m_heap.front()->crossing;
  return true;
}

void QVGeClipSweep::gatherLine(const Point& first) {
  ++m_stamp;
  m_stops.clear();
  m_linePoint = first;
  m_lineAtVertex = false;
  for (;;) {
    const bool vertex = m_nextVertex < m_vertices.size() &&
                        QVGeClip::compareY(QVGeClip::vertexPoint(m_vertices[m_nextVertex].x,
                                                                 m_vertices[m_nextVertex].y),
                                           first) == 0;
    const bool crossing = !m_heap.empty() && QVGeClip::compareY(m_heap.front()->crossing, first) == 0;
    if (!vertex && !crossing)
      break;
    Point p;
    bool takeVertex = vertex;
    if (vertex) {
      p = QVGeClip::vertexPoint(m_vertices[m_nextVertex].x, m_vertices[m_nextVertex].y);
      if (crossing && QVGeClip::compare(m_heap.front()->crossing, p) < 0)
        takeVertex = false;
    }
    if (!takeVertex)
      p = m_heap.front()->crossing;
    // Several crossings at one point, or a crossing on a vertex, come out one after another and
    // share the last stop. The vertex comes first on a tie, so the shared stop already has its
    // coordinates.
    if (m_stops.empty() || QVGeClip::compare(m_stops.back().point, p) != 0) {
      m_stops.emplace_back();
      m_stops.back().point = p;
    }
    Stop& s = m_stops.back();
    if (takeVertex) {
      const Vertex& v = m_vertices[m_nextVertex++];
      s.point = p;  // exact coordinates
      s.startBegin = v.startBegin;
      s.startEnd = v.startEnd;
      if (!s.hint)
        s.hint = v.ending;
      m_lineAtVertex = true;
      m_lineY = v.y;
    } else {
      Edge* e = m_heap.front();
      // Leaving the heap does not touch e->crossWith, which outputCoordinates() still reads
      // through the hint.
      heapRemove(e);
      if (!s.hint)
        s.hint = e;
    }
  }
  for (Stop& s : m_stops)
    locate(s);
  if (!m_lineAtVertex) {
    double x = 0;
    outputCoordinates(m_stops.front(), x, m_lineY);
    // Scan lines of crossings come in exact order; their rounded y must not
    // undo it.
    m_lineY = std::max(m_lineY, m_lastLineY);
  }
  m_lastLineY = m_lineY;
}

void QVGeClipSweep::locate(Stop& s) {
  const Point& p = s.point;
  Edge* first = nullptr;
  Edge* last = nullptr;
  Edge* after = nullptr;
  // An edge known to pass through the point saves the tree search. It can be any edge of the
  // block, so the walk goes both ways; edges through one point are adjacent in the tree, so it may
  // stop at the first one that misses the point.
  if (s.hint && s.hint->inTree) {
    first = last = s.hint;
  } else {
    after = asEdge(
        m_tree.lowerBound([&](const QVGeClipEdgeTree::Node* n) { return QVGeClip::side(asEdge(n)->line, p) < 0; }));
    if (after && QVGeClip::side(after->line, p) == 0)
      first = last = after;
  }
  if (first) {
    for (Edge* e; (e = prevEdge(first)) && QVGeClip::side(e->line, p) == 0;)
      first = e;
    for (Edge* e; (e = nextEdge(last)) && QVGeClip::side(e->line, p) == 0;)
      last = e;
    s.blockFirst = first;
    s.blockLast = last;
    s.leftNeighbour = prevEdge(first);
    s.rightNeighbour = nextEdge(last);
    for (Edge* e = first;; e = nextEdge(e)) {
      e->stamp = m_stamp;
      if (e == last)
        break;
    }
  } else {
    // No edge passes through the point, so the block stays empty. When no edge lies right of it
    // either, the last edge of the tree is the left neighbour.
    s.rightNeighbour = after;
    s.leftNeighbour = after ? prevEdge(after) : asEdge(m_tree.last());
  }
}

void QVGeClipSweep::buildItems() {
  m_items.clear();
  m_rays.clear();
  m_leaving.clear();
  m_passing.clear();
  // h is the parity of the horizontal edges along the stretch between stops. On the bottom side of
  // a subject square the left corner starts one edge (toggle 2) and h becomes 2; the right corner
  // starts another and h returns to 0. Where one edge ends and another of the same polygon starts,
  // the toggles cancel.
  unsigned char h = 0;
  for (Stop& s : m_stops) {
    unsigned char toggles = 0;
    if (s.blockFirst)
      for (Edge* e = s.blockFirst;; e = nextEdge(e)) {
        if (endsAt(e, s.point))
          toggles ^= e->toggle;
        if (e == s.blockLast)
          break;
      }
    for (std::size_t i = s.startBegin; i < s.startEnd; ++i)
      toggles ^= m_starting[i]->toggle;
    s.hLeft = h;
    s.hRight = h ^ toggles;
    h = s.hRight;
  }
  for (std::size_t i = 0; i < m_stops.size(); ++i) {
    Stop& s = m_stops[i];
    addStopItem(s);
    // Between two stops on a horizontal edge every edge that crosses the
    // line passes through the horizontal edge.
    if (s.hRight && i + 1 < m_stops.size()) {
      const Stop& n = m_stops[i + 1];
      // The range stops before the next stop's own block, because that stop reports those edges
      // itself.
      addPassingItems(s.rightNeighbour, n.blockFirst ? n.blockFirst : n.rightNeighbour, s.hRight);
    }
  }
  // The items come in exact order; rounded coordinates of crossings must not
  // undo it, and vertices keep theirs.
  double least = -INFINITY;
  for (Item& it : m_items) {
    if (!m_lineAtVertex)
      it.y = m_lineY;
    if (!(it.point && it.point->isVertex()))
      it.x = std::max(it.x, least);
    least = it.x;
  }
  double most = INFINITY;
  // The forward pass only raises x and this one only lowers it. Between vertices at 3 and 5, a
  // crossing rounded to 5.0000001 comes back to 5.
  for (std::size_t i = m_items.size(); i-- > 0;) {
    Item& it = m_items[i];
    if (!(it.point && it.point->isVertex()))
      it.x = std::min(it.x, most);
    most = it.x;
  }
}

void QVGeClipSweep::addStopItem(Stop& s) {
  Item it;
  outputCoordinates(s, it.x, it.y);
  it.point = &s.point;
  it.leftNeighbour = s.leftNeighbour;
  it.rightNeighbour = s.rightNeighbour;
  it.horizontalRight = s.hRight != 0;
  const unsigned char belowLeft = rightParity(s.leftNeighbour);
  // Horizontal edges left of the stop separate below from above there, so their parity turns one
  // side into the other.
  const unsigned char aboveLeft = belowLeft ^ s.hLeft;
  it.insideBelowLeft = member(belowLeft);
  it.insideAboveLeft = member(aboveLeft);

  // Arriving edges, left to right, in bundles of coincident ones.
  it.below = static_cast<int>(m_rays.size());
  unsigned char parity = belowLeft;
  const std::size_t leavingBegin = m_leaving.size();
  // A bundle acts as one edge with combined toggles; two edges of the same polygon cancel (2 ^ 2 =
  // 0) and give no ray. Every edge of the block passes through the stop, so equal direction
  // already means the same line.
  for (Edge* e = s.blockFirst; e;) {
    Edge* holder = nullptr;
    unsigned char t = 0;
    Edge* last = e;
    for (Edge* m = e;; m = nextEdge(m)) {
      t ^= m->toggle;
      if (!holder && m->out >= 0)
        holder = m;
      last = m;
      if (m == s.blockLast || !(QVGeClip::turn(m->line, nextEdge(m)->line) == 0))
        break;
    }
    if (!holder)
      holder = e;
    const bool left = member(parity), right = member(parity ^ t);
    if (left != right)
      m_rays.push_back({holder, holder->out, left, right});
    parity ^= t;
    // The leaving part of edges that pass through the stop.
    for (Edge* m = e;; m = nextEdge(m)) {
      if (!endsAt(m, s.point))
        m_leaving.push_back({m, 0, false});
      if (m == last)
        break;
    }
    e = last == s.blockLast ? nullptr : nextEdge(last);
  }
  it.belowCount = static_cast<int>(m_rays.size()) - it.below;
  it.insideBelowRight = member(parity);

  // Leaving edges, ordered by direction.
  for (std::size_t i = s.startBegin; i < s.startEnd; ++i)
    m_leaving.push_back({m_starting[i], 0, false});
  // All these edges pass through the stop or start at it, so their order by direction is their
  // order from left to right just above the line. The id gives coincident edges a definite order
  // too.
  std::sort(m_leaving.begin() + static_cast<std::ptrdiff_t>(leavingBegin), m_leaving.end(),
            [](const Update& l, const Update& r) {
              const int t = QVGeClip::turn(l.edge->line, r.edge->line);
              return t != 0 ? t < 0 : l.edge->id < r.edge->id;
            });
  s.leavingBegin = leavingBegin;
  s.leavingEnd = m_leaving.size();
  it.above = static_cast<int>(m_rays.size());
  parity = aboveLeft;
  for (std::size_t i = s.leavingBegin; i < s.leavingEnd;) {
    std::size_t j = i + 1;
    while (j < s.leavingEnd && QVGeClip::turn(m_leaving[j - 1].edge->line, m_leaving[j].edge->line) == 0)
      ++j;
    // The bundle keeps its link on an edge that carried it below.
    std::size_t holder = i;
    for (std::size_t k = i; k < j; ++k)
      if (m_leaving[k].edge->stamp == m_stamp && m_leaving[k].edge->out >= 0) {
        holder = k;
        break;
      }
    unsigned char t = 0;
    for (std::size_t k = i; k < j; ++k) {
      // Each edge records the parity left of itself, even inside a bundle, while only the holder
      // is marked as bound. A bundle therefore counts once for boundAfter() and boundBefore().
      m_leaving[k].parity = parity ^ t;
      t ^= m_leaving[k].edge->toggle;
    }
    const bool left = member(parity), right = member(parity ^ t);
    if (left != right) {
      m_rays.push_back({m_leaving[holder].edge, -1, left, right});
      m_leaving[holder].bound = true;
    }
    parity ^= t;
    i = j;
  }
  it.aboveCount = static_cast<int>(m_rays.size()) - it.above;
  it.insideAboveRight = member(parity);

  if (it.belowCount == 1 && it.aboveCount == 1) {
    const Ray& b = m_rays[static_cast<std::size_t>(it.below)];
    const Ray& a = m_rays[static_cast<std::size_t>(it.above)];
    it.straight = a.holder == b.holder && !endsAt(a.holder, s.point);
  }
  // The output gives the leaving edges their links.
  if (s.blockFirst)
    for (Edge* e = s.blockFirst;; e = nextEdge(e)) {
      // The arriving rays already hold copies of the links, so clearing them loses nothing.
      e->out = -1;
      if (e == s.blockLast)
        break;
    }
  for (std::size_t i = s.startBegin; i < s.startEnd; ++i)
    m_starting[i]->out = -1;
  m_items.push_back(it);
}

void QVGeClipSweep::addPassingItems(Edge* from, Edge* to, unsigned char h) {
  for (Edge* e = from; e && e != to;) {
    Edge* holder = nullptr;
    unsigned char t = 0;
    Edge* last = e;
    for (Edge* m = e;;) {
      t ^= m->toggle;
      if (!holder && m->out >= 0)
        holder = m;
      last = m;
      Edge* n = nextEdge(m);
      // These edges share no stop, so equal direction is not enough and the full line test is
      // needed.
      if (!n || n == to || !coincident(m, n))
        break;
      m = n;
    }
    if (!holder)
      holder = e;
    const unsigned char belowLeft = rightParity(prevEdge(e));
    // Example for an intersection: a clip edge with parity 0 on its left meets a horizontal
    // subject edge (h = 2). Below, the parities are 0 and 1, both outside; above they are 2 and 3,
    // and only 3 is inside. The item gets one leaving ray and no arriving one.
    const unsigned char aboveLeft = belowLeft ^ h;
    Item it;
    it.y = m_lineY;
    it.x = holder->xAt(m_lineY);
    it.passing = true;
    it.passingHolder = holder;
    it.horizontalRight = true;
    it.insideBelowLeft = member(belowLeft);
    it.insideBelowRight = member(belowLeft ^ t);
    it.insideAboveLeft = member(aboveLeft);
    it.insideAboveRight = member(aboveLeft ^ t);
    it.below = static_cast<int>(m_rays.size());
    if (it.insideBelowLeft != it.insideBelowRight)
      m_rays.push_back({holder, holder->out, it.insideBelowLeft, it.insideBelowRight});
    it.belowCount = static_cast<int>(m_rays.size()) - it.below;
    it.above = static_cast<int>(m_rays.size());
    if (it.insideAboveLeft != it.insideAboveRight)
      m_rays.push_back({holder, -1, it.insideAboveLeft, it.insideAboveRight});
    it.aboveCount = static_cast<int>(m_rays.size()) - it.above;
    it.straight = it.belowCount == 1 && it.aboveCount == 1;
    unsigned char parity = aboveLeft;
    for (Edge* m = e;; m = nextEdge(m)) {
      // The new parities are queued, not written, because the next bundle still reads the parity
      // below the line through prevEdge(). They are queued even when the item bounds nothing and
      // is dropped, since the edge's surroundings change all the same.
      m_passing.push_back({m, parity, m == holder && it.aboveCount == 1});
      parity ^= m->toggle;
      if (m == last)
        break;
    }
    if (it.belowCount + it.aboveCount > 0) {
      holder->out = -1;
      m_items.push_back(it);
    }
    e = nextEdge(last);
  }
}

void QVGeClipSweep::outputCoordinates(const Stop& s, double& x, double& y) const {
  const Point& p = s.point;
  if (p.isVertex()) {
    x = p.x;
    y = p.y;
    return;
  }
  const Edge* e = s.hint;
  // On a vertex line y is known exactly, so the crossing only needs the x of one of its edges
  // there.
  if (m_lineAtVertex) {
    y = m_lineY;
    x = e->xAt(y);
    return;
  }
  // The stop is no vertex, so its hint came from the heap and has a crossing partner.
  const Edge* f = e->crossWith;
  // The crossing to about the last bit: from its approximation when that is
  // tight for the size of the edges, else from the exact parameter along e.
  const double extent = std::max({std::fabs(e->line.tx - e->line.bx), e->line.ty - e->line.by,
                                  std::fabs(f->line.tx - f->line.bx), f->line.ty - f->line.by});
  const double magnitude = std::max({std::fabs(e->line.bx), std::fabs(e->line.by), std::fabs(e->line.tx),
                                     std::fabs(e->line.ty), std::fabs(f->line.bx), std::fabs(f->line.by),
                                     std::fabs(f->line.tx), std::fabs(f->line.ty)});
  const double tight = 1e-10 * extent + magnitude * 0x1p-49;
  double xa = p.x, ya = p.y;
  if (!(p.ex <= tight && p.ey <= tight)) {
    const double t = QVGeClip::crossingParameter(e->line, f->line);
    xa = e->line.bx + t * (e->line.tx - e->line.bx);
    ya = e->line.by + t * (e->line.ty - e->line.by);
    if (!std::isfinite(xa) || !std::isfinite(ya)) {
      xa = e->line.bx * (1 - t) + e->line.tx * t;
      ya = e->line.by * (1 - t) + e->line.ty * t;
    }
  }
  // Within the scan beam between the vertex lines below and above, from the
  // edges' x at both ends of the beam, as long as that is close to it.
  const double yb = m_beamBottom;
  const double yt = m_nextVertex < m_vertices.size() ? m_vertices[m_nextVertex].y : yb;
  const double ebx = e->xAt(yb), etx = e->xAt(yt), fbx = f->xAt(yb), ftx = f->xAt(yt);
  // The edges' distance changes linearly over the beam and is zero at r. With e going from x 0 to
  // 4 and f from 3 to 1, den is 4 - (-2) = 6 and r is 3 / 6 = 0.5, so x is 2 and y is halfway up
  // the beam.
  const double den = (etx - ebx) - (ftx - fbx);
  const double r = (fbx - ebx) / den;
  x = xa;
  y = ya;
  // A den near zero means the edges are almost parallel across the beam, and r would be mostly
  // rounding error. The first result then stands.
  if (std::fabs(den) > DBL_EPSILON && std::isfinite(r) && r >= 0 && r <= 1) {
    const double xv = ebx + r * (etx - ebx), yv = r * (yt - yb) + yb;
    if (std::fabs(xv - xa) <= 10 * tight && std::fabs(yv - ya) <= 10 * tight) {
      x = xv;
      y = yv;
    }
  }
  // Rounding must not move the crossing out of the x range the two edges share, nor past the
  // vertex lines around it.
  const double xlo = std::max(std::min(e->line.bx, e->line.tx), std::min(f->line.bx, f->line.tx));
  const double xhi = std::min(std::max(e->line.bx, e->line.tx), std::max(f->line.bx, f->line.tx));
  if (xlo <= xhi)
    x = std::min(std::max(x, xlo), xhi);
  if (yb <= yt)
    y = std::min(std::max(y, yb), yt);
}

void QVGeClipSweep::restructure() {
  m_touched.clear();
  for (const Stop& s : m_stops) {
    // The left neighbour is looked up afresh, because an earlier stop on this line may have
    // replaced the one locate() found. Stops are applied from left to right, so the edges to the
    // right are still in place.
    Edge* left;
    if (s.blockFirst)
      left = prevEdge(s.blockFirst);
    else
      left = s.rightNeighbour ? prevEdge(s.rightNeighbour) : asEdge(m_tree.last());
    m_block.clear();
    if (s.blockFirst)
      for (Edge* e = s.blockFirst;; e = nextEdge(e)) {
        m_block.push_back(e);
        heapRemove(e);
        if (e == s.blockLast)
          break;
      }
    const std::size_t leaving = s.leavingEnd - s.leavingBegin;
    // With no edge starting and as many leaving as arrived, none has ended: the same edges go on
    // in another order and can trade places without being erased and inserted.
    if (s.startBegin == s.startEnd && leaving > 0 && leaving == m_block.size() &&
        leaving <= QVGeClipEdgeTree::kMaxReorder) {
      // Edges crossing at the point swap their places.
      QVGeClipEdgeTree::Node* nodes[QVGeClipEdgeTree::kMaxReorder];
      QVGeClipEdgeTree::Node* olds[QVGeClipEdgeTree::kMaxReorder];
      for (std::size_t i = 0; i < leaving; ++i) {
        olds[i] = m_block[i];
        nodes[i] = m_leaving[s.leavingBegin + i].edge;
      }
      m_tree.reorder(olds, nodes, static_cast<int>(leaving));
      for (std::size_t i = s.leavingBegin; i < s.leavingEnd; ++i) {
        Edge* e = m_leaving[i].edge;
        e->leftParity = m_leaving[i].parity;
        if (m_bounds)
          m_tree.setFlag(e, m_leaving[i].bound);
      }
      // Edges that leave one point do not meet again, so only the outer pairs can cross ahead.
      // checkCrossing() pairs an edge with its right neighbour, so the left neighbour and the last
      // leaving edge cover both.
      if (left)
        m_touched.push_back(left);
      m_touched.push_back(m_leaving[s.leavingEnd - 1].edge);
      continue;
    }
    // Edges that go on are erased along with those that end, then inserted one behind the other in
    // their order above the line.
    for (Edge* e : m_block)
      m_tree.erase(e);
    Edge* at = left;
    for (std::size_t i = s.leavingBegin; i < s.leavingEnd; ++i) {
      Edge* e = m_leaving[i].edge;
      m_tree.insertAfter(at, e);
      e->leftParity = m_leaving[i].parity;
      if (m_bounds)
        m_tree.setFlag(e, m_leaving[i].bound);
      at = e;
    }
    // Even when nothing leaves, the left neighbour now borders on another edge. In that case `at`
    // still equals left, and the test below avoids queueing it twice.
    if (left)
      m_touched.push_back(left);
    if (at && at != left)
      m_touched.push_back(at);
  }
  for (const Update& u : m_passing) {
    u.edge->leftParity = u.parity;
    if (m_bounds)
      m_tree.setFlag(u.edge, u.bound);
  }
  // Crossings are searched only after all stops are applied, because the right neighbour of a
  // touched edge may belong to the next stop's block and be replaced by it.
  for (Edge* e : m_touched)
    if (e->inTree)
      checkCrossing(e);
  // A line with crossings alone leaves the beam bottom where it is, since outputCoordinates()
  // interpolates between vertex lines.
  if (m_lineAtVertex)
    m_beamBottom = m_lineY;
}

void QVGeClipSweep::checkCrossing(Edge* e) {
  // The old crossing goes first: the heap compares edges by their stored crossing, so that must
  // not change while the edge is in the heap.
  heapRemove(e);
  Edge* f = nextEdge(e);
  if (!f || QVGeClip::turn(e->line, f->line) == 0)
    return;
  // e is left of f just above the scan line; they cross ahead when at the
  // lower of their tops the order has turned.
  const bool crosses = e->line.ty <= f->line.ty
                           ? QVGeClip::side(f->line, QVGeClip::vertexPoint(e->line.tx, e->line.ty)) < 0
                           : QVGeClip::side(e->line, QVGeClip::vertexPoint(f->line.tx, f->line.ty)) > 0;
  // For e from (0, 0) to (4, 4) and f from (3, 0) to (1, 6), e has the lower top. At y 4, f is at
  // about 1.67, left of 4, so they cross, at y 2.25. A top exactly on the other edge does not
  // count, as that vertex is an event point already.
  if (!crosses)
    return;
  const Point x = QVGeClip::crossingPoint(e->line, f->line);
  // Only points above the current line may enter the heap, or the sweep would go back to a line it
  // has finished.
  if (QVGeClip::compareY(x, m_linePoint) <= 0)
    return;
  e->crossing = x;
  e->crossWith = f;
  heapPush(e);
}

// ---------------------------------------------------------------- crossings ahead, by point

bool QVGeClipSweep::heapLess(const Edge* a, const Edge* b) const {
  // Most crossings are told apart by their approximate y.
  const double d = a->crossing.y - b->crossing.y;
  // y decides alone when the values differ by more than both error bounds together, with a little
  // slack for the rounding of this test. Closer ones go to the exact comparison, and equal points
  // to the id, which keeps the order strict.
  if (std::fabs(d) > (a->crossing.ey + b->crossing.ey + std::fabs(d) * 0x1p-52) * (1 + 0x1p-48))
    return d < 0;
  const int c = QVGeClip::compare(a->crossing, b->crossing);
  return c != 0 ? c < 0 : a->id < b->id;
}

// The edge must not be in the heap already, as it has room for one index only; checkCrossing()
// removes it first.
void QVGeClipSweep::heapPush(Edge* e) {
  e->heapIndex = static_cast<int>(m_heap.size());
  m_heap.push_back(e);
  heapSiftUp(m_heap.size() - 1);
}

void QVGeClipSweep::heapRemove(Edge* e) {
  // An index of -1 means the edge is not in the heap, so callers may remove any edge without
  // asking.
  if (e->heapIndex < 0)
    return;
  const std::size_t i = static_cast<std::size_t>(e->heapIndex);
  e->heapIndex = -1;
  Edge* last = m_heap.back();
  m_heap.pop_back();
  if (i == m_heap.size())
    return;
  m_heap[i] = last;
  last->heapIndex = static_cast<int>(i);
  // The edge moved into the gap may be smaller than its new parent or larger than a new child, so
  // both directions are tried and at most one moves it. heapSiftUp() refreshes its index, from
  // which the second call starts.
  heapSiftUp(i);
  heapSiftDown(static_cast<std::size_t>(last->heapIndex));
}

void QVGeClipSweep::heapSiftUp(std::size_t i) {
  Edge* e = m_heap[i];
  // Larger parents move down into the gap and e is written once at the end; from index 4 the
  // parent is 1. Each move updates heapIndex, through which heapRemove() finds an edge without
  // searching.
  while (i > 0) {
    const std::size_t p = (i - 1) / 2;
    if (!heapLess(e, m_heap[p]))
      break;
    m_heap[i] = m_heap[p];
    m_heap[i]->heapIndex = static_cast<int>(i);
    i = p;
  }
  m_heap[i] = e;
  e->heapIndex = static_cast<int>(i);
}

void QVGeClipSweep::heapSiftDown(std::size_t i) {
  Edge* e = m_heap[i];
  const std::size_t n = m_heap.size();
  for (;;) {
    std::size_t c = 2 * i + 1;
    if (c >= n)
      break;
    // The smaller child has to be the one that moves up, since it becomes the parent of the other.
    if (c + 1 < n && heapLess(m_heap[c + 1], m_heap[c]))
      ++c;
    if (!heapLess(m_heap[c], e))
      break;
    m_heap[i] = m_heap[c];
    m_heap[i]->heapIndex = static_cast<int>(i);
    i = c;
  }
  m_heap[i] = e;
  e->heapIndex = static_cast<int>(i);
}

// ---------------------------------------------------------------- bounds for the output

namespace QVGeClip {

Edge* ScanLine::boundAfter(std::size_t i) const {
  const Item& it = items[i];
  Edge* start = it.rightNeighbour;
  if (!start)
    return nullptr;
  // The tree still has the order and the flags from below this line, because the output runs
  // before restructure().
  Edge* f = start->flag ? start : asEdge(sweep->m_tree.nextFlagged(start));
  if (!f)
    return nullptr;
  if (i + 1 < count) {
    const Item& n = items[i + 1];
    // A side of zero or more means the edge runs through the next stop or right of it, so no
    // bounding edge lies strictly between the two stops.
    if (!n.point || side(f->line, *n.point) >= 0)
      return nullptr;
  }
  return f;
}

Edge* ScanLine::boundBefore(std::size_t i) const {
  const Item& it = items[i];
  Edge* start = it.leftNeighbour;
  if (!start)
    return nullptr;
  Edge* g = start->flag ? start : asEdge(sweep->m_tree.prevFlagged(start));
  if (!g)
    return nullptr;
  if (i > 0) {
    const Item& p = items[i - 1];
    // Mirror of boundAfter(): zero or less means the edge runs through the previous stop or left
    // of it.
    if (!p.point || side(g->line, *p.point) <= 0)
      return nullptr;
  }
  return g;
}

}  // namespace QVGeClip
