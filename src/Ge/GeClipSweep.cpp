#include "GeClipSweep.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>

using QVGeClip::Edge;
using QVGeClip::kAbove;
using QVGeClip::kBelow;
using QVGeClip::kBundleHead;
using QVGeClip::kBundleTail;
using QVGeClip::kClip;
using QVGeClip::kSingle;
using QVGeClip::kSubject;

extern "C" const int next_h_state[3][6] = {
    {1, 2, 2, 1, 0, 0},
    {0, 0, 0, 0, 2, 2},
    {0, 0, 0, 0, 1, 1},
};

namespace {

// Bundling and the crossing denominator compare within this; all other
// coordinate comparisons are exact.
constexpr double kTolerance = DBL_EPSILON;

bool nearlyEqual(double a, double b) {
  return std::fabs(a - b) <= kTolerance;
}

int count(const pclip_poly* p) {
  return p && p->contours && p->contour_count > 0 ? p->contour_count : 0;
}

bool finiteContour(const pclip_point_list& c) {
  for (int i = 0; i < c.count; ++i)
    if (!std::isfinite(c.points[i].x) || !std::isfinite(c.points[i].y))
      return false;
  return true;
}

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
    while (m_size < leaves)
      m_size *= 2;
    m_max.assign(2 * m_size, kNone);
  }
  void set(std::size_t leaf, double value) {
    std::size_t i = leaf + m_size;
    m_max[i] = value;
    for (i /= 2; i >= 1; i /= 2)
      m_max[i] = std::max(m_max[2 * i], m_max[2 * i + 1]);
  }
  void clear(std::size_t leaf) { set(leaf, kNone); }
  // A leaf below `end` whose value is at least `least`, or -1.
  long find(std::size_t end, double least) const { return find(1, 0, m_size, end, least); }

 private:
  static constexpr double kNone = -std::numeric_limits<double>::infinity();
  long find(std::size_t node, std::size_t lo, std::size_t hi, std::size_t end, double least) const {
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
    std::size_t end = static_cast<std::size_t>(
        std::upper_bound(leafYmin[o].begin(), leafYmin[o].end(), box.ymax) - leafYmin[o].begin());
    if (open[o].find(end, box.ymin) >= 0)
      (*marks[s])[index] = 1;
    for (long hit; (hit = unmarked[o].find(end, box.ymin)) >= 0;) {
      unmarked[o].clear(static_cast<std::size_t>(hit));
      (*marks[o])[boxOfLeaf[o][static_cast<std::size_t>(hit)]] = 1;
    }
    open[s].set(ev.leaf, box.ymax);
    if (!(*marks[s])[index])
      unmarked[s].set(ev.leaf, box.ymax);
  }
}

}  // namespace

QVGeClipSweep::QVGeClipSweep(pclip_clip_op op, const pclip_poly* subject, const pclip_poly* clip)
    : m_op(op), m_subject(subject), m_clip(clip) {}

void QVGeClipSweep::switchOffDisjoint() {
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
  if ((m_op == PCLIP_OP_DIFFERENCE || m_op == PCLIP_OP_INTERSECTION) && count(m_subject) > 0 &&
      count(m_clip) > 0)
    switchOffDisjoint();

  // Room for every vertex: a bound edge starts at a distinct kept vertex, and
  // edges must not move once linked.
  std::size_t vertices = 0;
  for (int k = 0; k < 2; ++k)
    for (std::size_t i = 0; i < m_use[k].size(); ++i)
      if (m_use[k][i])
        vertices += static_cast<std::size_t>(polys[k]->contours[i].count);
  m_edges.reserve(vertices);

  for (int k : {kSubject, kClip})
    for (std::size_t i = 0; i < m_use[k].size(); ++i)
      if (m_use[k][i])
        addContour(polys[k]->contours[i], k);
  if (m_bounds.empty())
    return false;
  // Minima by y; bounds of one minimum by the bottom x and dx of their first
  // edge, a later bound after equal ones.
  std::stable_sort(m_bounds.begin(), m_bounds.end(), [](const Bound& l, const Bound& r) {
    if (l.y != r.y)
      return l.y < r.y;
    if (l.first->botX != r.first->botX)
      return l.first->botX < r.first->botX;
    return l.first->dx < r.first->dx;
  });
  for (std::size_t i = 0; i < m_bounds.size();) {
    std::size_t j = i + 1;
    while (j < m_bounds.size() && m_bounds[j].y == m_bounds[i].y)
      ++j;
    m_minima.push_back({m_bounds[i].y, i, j});
    i = j;
  }
  std::sort(m_beams.begin(), m_beams.end());
  m_beams.erase(std::unique(m_beams.begin(), m_beams.end()), m_beams.end());
  m_parity[kClip] = m_op == PCLIP_OP_DIFFERENCE ? 1 : 0;
  m_parity[kSubject] = 0;
  return true;
}

void QVGeClipSweep::addContour(const pclip_point_list& contour, int type) {
  const int n = contour.count;
  const pclip_point* p = contour.points;
  m_reduced.clear();
  for (int i = 0; i < n; ++i) {
    double prevY = p[(i + n - 1) % n].y, nextY = p[(i + 1) % n].y;
    if (p[i].y != prevY || p[i].y != nextY) {
      m_reduced.push_back(p[i]);
      m_beams.push_back(p[i].y);
    }
  }
  const std::size_t m = m_reduced.size();
  if (m == 0)
    return;
  auto y = [&](std::size_t i) { return m_reduced[i % m].y; };
  // Bounds rising forward through the cycle, then backward.
  for (std::size_t i = 0; i < m; ++i) {
    if (y(i + m - 1) >= y(i) && y(i + 1) > y(i)) {
      Edge* first = nullptr;
      Edge* below = nullptr;
      for (std::size_t j = i; y(j + 1) > y(j); j = (j + 1) % m) {
        below = addEdge(m_reduced[j], m_reduced[(j + 1) % m], type, below);
        if (!first)
          first = below;
      }
      m_bounds.push_back({y(i), first});
    }
  }
  for (std::size_t i = 0; i < m; ++i) {
    if (y(i + m - 1) > y(i) && y(i + 1) >= y(i)) {
      Edge* first = nullptr;
      Edge* below = nullptr;
      for (std::size_t j = i; y(j + m - 1) > y(j); j = (j + m - 1) % m) {
        below = addEdge(m_reduced[j], m_reduced[(j + m - 1) % m], type, below);
        if (!first)
          first = below;
      }
      m_bounds.push_back({y(i), first});
    }
  }
}

Edge* QVGeClipSweep::addEdge(const pclip_point& bottom, const pclip_point& top, int type, Edge* below) {
  if (m_edges.size() == m_edges.capacity())
    throw std::logic_error("polygon clipper: edge table overflow");
  m_edges.emplace_back();
  Edge* e = &m_edges.back();
  e->botX = bottom.x;
  e->botY = bottom.y;
  e->topX = top.x;
  e->topY = top.y;
  e->xb = bottom.x;
  e->dx = (top.x - bottom.x) / (top.y - bottom.y);
  e->type = type;
  e->side[kClip] = m_op == PCLIP_OP_DIFFERENCE ? 1 : 0;
  e->side[kSubject] = 0;
  if (below)
    below->succ = e;
  return e;
}

int QVGeClipSweep::classOf(int c1, int s1, int c2, int s2, int c4, int s4, int c8, int s8) const {
  auto combine = [this](int c, int s) {
    switch (m_op) {
      case PCLIP_OP_XOR:
        return c ^ s;
      case PCLIP_OP_UNION:
        return c | s;
      default:
        return c & s;
    }
  };
  return combine(c1, s1) + 2 * combine(c2, s2) + 4 * combine(c4, s4) + 8 * combine(c8, s8);
}

void QVGeClipSweep::run(QVGeClip::Output& out) {
  std::size_t nextMinimum = 0;
  for (std::size_t beam = 0; beam < m_beams.size(); ++beam) {
    const double yb = m_beams[beam];
    const bool hasNext = beam + 1 < m_beams.size();
    const double yt = hasNext ? m_beams[beam + 1] : yb;
    if (nextMinimum < m_minima.size() && m_minima[nextMinimum].y == yb)
      insertMinimum(m_minima[nextMinimum++]);
    bundleEdges(yb);
    classifyEdges(yb, out);
    removeEnded(yb, hasNext, yt);
    if (hasNext) {
      buildCrossings(yt - yb);
      processCrossings(yb, out);
      prepareNextBeam(yt);
    }
  }
}

void QVGeClipSweep::insertMinimum(const Minimum& m) {
  // The bounds come sorted, so one pass places them all: each goes before the
  // first edge with a greater (xb, dx), after the ones equal to it.
  auto greater = [](const Edge* a, const Edge* e) {
    return a->xb > e->xb || (a->xb == e->xb && a->dx > e->dx);
  };
  Edge* before = nullptr;
  Edge* at = m_aet;
  for (std::size_t i = m.begin; i < m.end; ++i) {
    Edge* e = m_bounds[i].first;
    while (at && !greater(at, e)) {
      before = at;
      at = at->next;
    }
    e->prev = before;
    e->next = at;
    if (before)
      before->next = e;
    else
      m_aet = e;
    if (at)
      at->prev = e;
    before = e;
  }
}

void QVGeClipSweep::bundleEdges(double yb) {
  Edge* flagged = nullptr;
  for (Edge* e = m_aet; e; e = e->next) {
    const int own = e->type, other = 1 - own;
    e->bundle[kAbove][own] = e->topY != yb ? 1 : 0;
    e->bundle[kAbove][other] = 0;
    e->bstate[kAbove] = kSingle;
    if (!e->bundle[kAbove][own])
      continue;
    if (flagged && nearlyEqual(e->xb, flagged->xb) && nearlyEqual(e->dx, flagged->dx) &&
        flagged->topY != yb) {
      e->bundle[kAbove][own] ^= flagged->bundle[kAbove][own];
      e->bundle[kAbove][other] = flagged->bundle[kAbove][other];
      e->bstate[kAbove] = kBundleHead;
      flagged->bundle[kAbove][kClip] = 0;
      flagged->bundle[kAbove][kSubject] = 0;
      flagged->bstate[kAbove] = kBundleTail;
    }
    flagged = e;
  }
}

void QVGeClipSweep::classifyEdges(double yb, QVGeClip::Output& out) {
  out.beginBoundary(yb);
  int hstate[2] = {0, 0};
  for (Edge* e = m_aet; e; e = e->next) {
    int exists[2], p[2], h[2], a[2], b[2];
    for (int k = 0; k < 2; ++k) {
      a[k] = e->bundle[kAbove][k];
      b[k] = e->bundle[kBelow][k];
      exists[k] = a[k] + 2 * b[k];
    }
    if (!exists[kClip] && !exists[kSubject])
      continue;
    for (int k = 0; k < 2; ++k) {
      e->side[k] = m_parity[k];
      p[k] = m_parity[k];
      h[k] = hstate[k] != 0;
    }

    bool contributing;
    if (m_op == PCLIP_OP_XOR) {
      contributing = true;
    } else {
      // Union counts the outside of each polygon where the others count its inside.
      const int inS = m_op == PCLIP_OP_UNION ? !p[kSubject] : p[kSubject];
      const int inC = m_op == PCLIP_OP_UNION ? !p[kClip] : p[kClip];
      contributing = (exists[kClip] && (inS || h[kSubject])) || (exists[kSubject] && (inC || h[kClip])) ||
                     (exists[kClip] && exists[kSubject] && inC == inS);
    }
    // Regions around the edge's point: below left, below right, above left, above right.
    const int cls =
        classOf(p[kClip] ^ h[kClip], p[kSubject] ^ h[kSubject], p[kClip] ^ h[kClip] ^ b[kClip],
                p[kSubject] ^ h[kSubject] ^ b[kSubject], p[kClip], p[kSubject], p[kClip] ^ a[kClip],
                p[kSubject] ^ a[kSubject]);

    for (int k = 0; k < 2; ++k) {
      m_parity[k] ^= a[k];
      if (exists[k])
        hstate[k] = next_h_state[hstate[k]][2 * (exists[k] - 1) + m_parity[k]];
    }
    if (contributing)
      out.boundaryEvent(*e, cls, yb);
  }
}

void QVGeClipSweep::removeEnded(double yb, bool hasNext, double yt) {
  for (Edge* e = m_aet; e;) {
    Edge* next = e->next;
    if (e->topY == yb) {
      Edge* prev = e->prev;
      // The rest of a bundle below carries on what its ending head fed.
      if (e->bstate[kBelow] == kBundleHead && prev && prev->bstate[kBelow] == kBundleTail) {
        prev->out[kBelow] = e->out[kBelow];
        prev->bstate[kBelow] = kSingle;
        if (prev->prev && prev->prev->bstate[kBelow] == kBundleTail)
          prev->bstate[kBelow] = kBundleHead;
      }
      if (prev)
        prev->next = next;
      else
        m_aet = next;
      if (next)
        next->prev = prev;
      e->prev = e->next = nullptr;
    } else if (hasNext) {
      e->xt = e->topY == yt ? e->topX : e->botX + e->dx * (yt - e->botY);
    }
    e = next;
  }
}

void QVGeClipSweep::buildCrossings(double dy) {
  m_crossings.clear();
  m_sorted.clear();
  // The edges seen so far, by xt from the greatest: a new edge crosses every
  // entry it passes on its way to its place.
  long head = -1;
  for (Edge* e = m_aet; e; e = e->next) {
    if (e->bstate[kAbove] != kBundleHead && !e->bundle[kAbove][kClip] && !e->bundle[kAbove][kSubject])
      continue;
    long prev = -1;
    long at = head;
    while (at >= 0) {
      const Sorted& s = m_sorted[static_cast<std::size_t>(at)];
      if (!(e->xt < s.xt) || e->dx == s.dx)
        break;
      const double den = (s.xt - s.xb) - (e->xt - e->xb);
      if (std::fabs(den) <= kTolerance)
        break;
      const double r = (e->xb - s.xb) / den;
      m_crossings.push_back({s.edge, e, s.xb + r * (s.xt - s.xb), r * dy});
      prev = at;
      at = s.next;
    }
    m_sorted.push_back({e, e->xb, e->xt, e->dx, at});
    const long added = static_cast<long>(m_sorted.size()) - 1;
    if (prev >= 0)
      m_sorted[static_cast<std::size_t>(prev)].next = added;
    else
      head = added;
  }
}

namespace {

// The crossing edge with, when it heads a bundle, the tails right before it.
Edge* bundleStart(Edge* e) {
  Edge* a = e;
  if (e->bstate[kAbove] == kBundleHead)
    while (a->prev && a->prev->bstate[kAbove] == kBundleTail)
      a = a->prev;
  return a;
}

void link(Edge*& head, Edge* a, Edge* b) {
  if (a)
    a->next = b;
  else
    head = b;
  if (b)
    b->prev = a;
}

// Exchanges the places of two disjoint runs [a0, b0] and [a1, b1] of the list,
// in either order, adjacent or not.
void exchangeRuns(Edge*& head, Edge* a0, Edge* b0, Edge* a1, Edge* b1) {
  if (b0->next == a1) {
    Edge* before = a0->prev;
    Edge* after = b1->next;
    link(head, before, a1);
    link(head, b1, a0);
    link(head, b0, after);
  } else if (b1->next == a0) {
    Edge* before = a1->prev;
    Edge* after = b0->next;
    link(head, before, a0);
    link(head, b0, a1);
    link(head, b1, after);
  } else {
    Edge* before0 = a0->prev;
    Edge* after0 = b0->next;
    Edge* before1 = a1->prev;
    Edge* after1 = b1->next;
    link(head, before0, a1);
    link(head, b1, after0);
    link(head, before1, a0);
    link(head, b0, after1);
  }
}

}  // namespace

void QVGeClipSweep::processCrossings(double yb, QVGeClip::Output& out) {
  // By rising y, equal ones in the order found; NaN (from overflowing input)
  // goes last so that the order stays strict.
  std::stable_sort(m_crossings.begin(), m_crossings.end(), [](const Crossing& l, const Crossing& r) {
    return l.y < r.y || (std::isnan(r.y) && !std::isnan(l.y));
  });
  for (const Crossing& c : m_crossings) {
    Edge* e0 = c.e0;
    Edge* e1 = c.e1;
    const int (&a0)[2] = e0->bundle[kAbove];
    const int (&a1)[2] = e1->bundle[kAbove];
    if ((a0[kClip] || a0[kSubject]) && (a1[kClip] || a1[kSubject])) {
      int in[2];
      for (int k = 0; k < 2; ++k)
        in[k] = (a0[k] && !e0->side[k]) || (a1[k] && e1->side[k]) ||
                (!a0[k] && !a1[k] && e0->side[k] && e1->side[k]);
      // Regions: between the edges below, right of both, left of both, between above.
      const int cls = classOf(in[kClip], in[kSubject], in[kClip] ^ a1[kClip], in[kSubject] ^ a1[kSubject],
                              in[kClip] ^ a0[kClip], in[kSubject] ^ a0[kSubject],
                              in[kClip] ^ a1[kClip] ^ a0[kClip], in[kSubject] ^ a1[kSubject] ^ a0[kSubject]);
      out.crossing(*e0, *e1, cls, c.x, c.y + yb);
    }
    for (int k = 0; k < 2; ++k) {
      const int flip1 = a0[k], flip0 = a1[k];
      e1->side[k] ^= flip1;
      e0->side[k] ^= flip0;
    }
    exchangeRuns(m_aet, bundleStart(e0), e0, bundleStart(e1), e1);
  }
}

void QVGeClipSweep::prepareNextBeam(double yt) {
  for (Edge* e = m_aet; e;) {
    Edge* next = e->next;
    if (e->topY == yt && e->succ) {
      Edge* s = e->succ;
      s->out[kBelow] = e->out[kAbove];
      s->bstate[kBelow] = e->bstate[kAbove];
      s->bundle[kBelow][kClip] = e->bundle[kAbove][kClip];
      s->bundle[kBelow][kSubject] = e->bundle[kAbove][kSubject];
      s->out[kAbove] = -1;
      s->prev = e->prev;
      s->next = next;
      if (e->prev)
        e->prev->next = s;
      else
        m_aet = s;
      if (next)
        next->prev = s;
      e->prev = e->next = nullptr;
    } else {
      e->out[kBelow] = e->out[kAbove];
      e->bstate[kBelow] = e->bstate[kAbove];
      e->bundle[kBelow][kClip] = e->bundle[kAbove][kClip];
      e->bundle[kBelow][kSubject] = e->bundle[kAbove][kSubject];
      e->xb = e->xt;
      e->out[kAbove] = -1;
    }
    e = next;
  }
}
