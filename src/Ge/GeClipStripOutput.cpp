/*
 * Turns the stops of each scan line into strip vertices and finally copies the strips out. While a
 * line is walked, m_below and m_above hold the span just entered on either side of it, from its
 * left end until its right end is met. A strip's number is left in the out field of the edges that
 * bound its span above the line, and the strip of a span below is taken from a ray's link or an
 * edge's out. All vertices share one array and are chained by index into a left and a right list
 * for each strip.
 */
#include "GeClipStripOutput.h"

#include <climits>

using QVGeClip::Edge;
using QVGeClip::Item;
using QVGeClip::Ray;

// A negative number means the span has no strip, and the vertex is dropped. Links are indices
// because the array may move when it grows; -1 ends a list.
void QVGeClipStripOutput::append(long strip, int list, double x, double y) {
  if (strip < 0)
    return;
  Strip& s = m_strips[static_cast<std::size_t>(strip)];
  m_vertices.push_back({x, y, -1});
  const long v = static_cast<long>(m_vertices.size()) - 1;
  if (s.last[list] >= 0)
    m_vertices[static_cast<std::size_t>(s.last[list])].next = v;
  else
    s.first[list] = v;
  s.last[list] = v;
  ++s.count;
}

// The first vertex goes into the left list and the right one stays empty, so a strip can start at
// a point as well as at a full level.
long QVGeClipStripOutput::newStrip(double x, double y) {
  m_vertices.push_back({x, y, -1});
  const long v = static_cast<long>(m_vertices.size()) - 1;
  m_strips.push_back({1, {v, -1}, {v, -1}});
  return static_cast<long>(m_strips.size()) - 1;
}

void QVGeClipStripOutput::order(double& left, bool leftExact, double& right) {
  if (left > right) {
    if (leftExact)
      right = left;
    else
      left = right;
  }
}

void QVGeClipStripOutput::closeBelow(double x, double y, bool apex, bool exact) {
  if (!m_below.open)
    return;
  // At an apex the span below shrinks to one point, so one vertex ends the strip with a triangle;
  // otherwise a level of two vertices is needed.
  if (apex) {
    append(m_below.strip, kLeft, x, y);
  } else {
    double left = m_below.x;
    // The left end gives way only when the right one is a vertex and the left is not. A rounded
    // left of 5.1 against a vertex at 5 becomes 5, so input coordinates are not altered.
    order(left, m_below.exact || !exact, x);
    append(m_below.strip, kLeft, left, m_below.y);
    append(m_below.strip, kRight, x, y);
  }
  m_below.open = false;
}

void QVGeClipStripOutput::openAbove(double x, double y, Edge* right, bool apex, bool exact) {
  if (!m_above.open)
    return;
  double left = m_above.x;
  if (!apex)
    order(left, m_above.exact || !exact, x);
  const long s = newStrip(left, m_above.y);
  if (!apex)
    append(s, kRight, x, y);
  // Both edges get the number, since a later line may come upon the span from either side.
  if (m_above.edge)
    m_above.edge->out = s;
  if (right)
    right->out = s;
  m_above.open = false;
}

void QVGeClipStripOutput::endTogether(double x, double y, Edge* right, bool turns, bool exact) {
  // One span goes on only if its left end and its right end each continue in a single edge;
  // otherwise the strip is closed and a new one started at the same level.
  if (m_below.open && m_above.open && m_below.together && m_above.together) {
    // One span going on: a level where a side changes direction.
    if (m_below.turns || turns) {
      double left = m_below.x;
      order(left, m_below.exact || !exact, x);
      append(m_below.strip, kLeft, left, m_below.y);
      append(m_below.strip, kRight, x, y);
    }
    // Done even when no level was added: the edges above may be different ones and still need the
    // strip's number.
    if (m_above.edge)
      m_above.edge->out = m_below.strip;
    if (right)
      right->out = m_below.strip;
    m_below.open = m_above.open = false;
    return;
  }
  closeBelow(x, y, false, exact);
  openAbove(x, y, right, false, exact);
}

void QVGeClipStripOutput::scanLine(const QVGeClip::ScanLine& line) {
  // Spans last for one line only; what outlives it is in the edges.
  m_below = Span();
  m_above = Span();
  for (std::size_t i = 0; i < line.count; ++i) {
    const Item& it = line.items[i];
    // A span entered from the left that starts at an edge going on through
    // the line without a stop.
    if (it.insideBelowLeft && it.insideAboveLeft && !m_below.open && !m_above.open) {
      if (Edge* g = line.boundBefore(i)) {
        const double gx = g->xAt(line.y);
        m_below = {true, g->out, gx, line.y, 0, false, nullptr, true, false, false};
        m_above = {true, -1, gx, line.y, 0, false, g, true, false, false};
      }
    }
    const bool exact = it.point && it.point->isVertex();
    // One bounding ray on each side with the inside unchanged: the boundary merely passes through,
    // perhaps in a new direction.
    const bool sideChange = it.belowCount == 1 && it.aboveCount == 1 &&
                            it.insideBelowLeft == it.insideAboveLeft && it.insideBelowRight == it.insideAboveRight;
    if (it.belowCount + it.aboveCount == 0) {
      // Nothing bounds the result here.
    } else if (sideChange) {
      const Ray& b = line.rays[it.below];
      const Ray& a = line.rays[it.above];
      // Inside on the left makes this the right end of a span, otherwise it is the left end of
      // one.
      if (it.insideBelowLeft) {
        endTogether(it.x, it.y, a.holder, !it.straight, exact);
      } else {
        m_below = {true, b.link, it.x, it.y, i, true, nullptr, true, !it.straight, exact};
        m_above = {true, -1, it.x, it.y, i, true, a.holder, true, !it.straight, exact};
      }
    } else {
      // Each ray switches between inside and outside. With two rays below and outside on the left,
      // the first opens a span and the second closes it at the same stop, which is the apex case.
      bool inside = it.insideBelowLeft;
      for (int k = 0; k < it.belowCount; ++k) {
        const Ray& r = line.rays[it.below + k];
        if (inside)
          closeBelow(it.x, it.y, m_below.atStop && m_below.item == i, exact);
        else
          m_below = {true, r.link, it.x, it.y, i, true, nullptr, false, false, exact};
        inside = !inside;
      }
      inside = it.insideAboveLeft;
      for (int k = 0; k < it.aboveCount; ++k) {
        const Ray& r = line.rays[it.above + k];
        if (inside)
          openAbove(it.x, it.y, r.holder, m_above.atStop && m_above.item == i, exact);
        else
          m_above = {true, -1, it.x, it.y, i, true, r.holder, false, false, exact};
        inside = !inside;
      }
      // What goes on past this stop has changed here.
      m_below.together = m_above.together = false;
    }
    // Spans still open beyond a stretch without horizontal edges end at the
    // first bounding edge there, when that comes before the next stop.
    if ((m_below.open || m_above.open) && !it.horizontalRight) {
      if (Edge* f = line.boundAfter(i)) {
        endTogether(f->xAt(line.y), line.y, f, false, false);
        m_below.open = m_above.open = false;
      }
    }
  }
}

void QVGeClipStripOutput::takeResult(pclip_strip_set& result) const {
  std::size_t n = 0;
  // Strips of one or two vertices contain no triangle and are left out.
  for (const Strip& s : m_strips)
    n += s.count > 2 ? 1 : 0;
  pclip_strip_set out{0, nullptr};
  if (n > 0) {
    if (n > INT_MAX)
      throw std::bad_alloc();
    // The result is built in a local set and handed over only when complete. The count goes up
    // after a strip is stored, so on failure just the finished strips are freed.
    try {
      out.strips = qvGeClipAllocateArray<pclip_point_list>(n);
      for (const Strip& s : m_strips) {
        if (s.count <= 2)
          continue;
        if (s.count > INT_MAX)
          throw std::bad_alloc();
        pclip_point* points = qvGeClipAllocateArray<pclip_point>(static_cast<std::size_t>(s.count));
        long i = 0;
        long at[2] = {s.first[kLeft], s.first[kRight]};
        // Takes left and right in turn: L0, R0, L1, R1. When one list has run out its turns are
        // skipped, so the rest of the other follows; a strip begun at a point gives L0, R0, L1.
        for (int list = kLeft; (at[kLeft] >= 0 || at[kRight] >= 0) && i < s.count; list = 1 - list) {
          if (at[list] < 0)
            continue;
          const Vertex& v = m_vertices[static_cast<std::size_t>(at[list])];
          points[i++] = {v.x, v.y};
          at[list] = v.next;
        }
        out.strips[out.count] = {static_cast<int>(s.count), points};
        ++out.count;
      }
    } catch (...) {
      pclip_free_tristrip(&out);
      throw;
    }
  }
  result = out;
}
