#include "GeClipStripOutput.h"

#include <climits>

using QVGeClip::Edge;
using QVGeClip::kAbove;
using QVGeClip::kBelow;

void QVGeClipStripOutput::append(const Edge* e, int side, int list, double x, double y) {
  if (!e || e->out[side] < 0)
    return;
  Strip& s = m_strips[static_cast<std::size_t>(e->out[side])];
  m_vertices.push_back({x, y, -1});
  const long v = static_cast<long>(m_vertices.size()) - 1;
  if (s.last[list] >= 0)
    m_vertices[static_cast<std::size_t>(s.last[list])].next = v;
  else
    s.first[list] = v;
  s.last[list] = v;
  ++s.count;
}

void QVGeClipStripOutput::newStrip(Edge* e, double x, double y) {
  if (!e)
    return;
  m_vertices.push_back({x, y, -1});
  const long v = static_cast<long>(m_vertices.size()) - 1;
  m_strips.push_back({1, {v, -1}, {v, -1}});
  e->out[kAbove] = static_cast<long>(m_strips.size()) - 1;
}

Edge* QVGeClipStripOutput::previousEdge(const Edge& e, double y, double& x) {
  for (Edge* v = e.prev; v; v = v->prev)
    if (v->out[kAbove] >= 0) {
      x = v->botX + v->dx * (y - v->botY);
      return v;
    }
  return nullptr;
}

Edge* QVGeClipStripOutput::nextEdge(const Edge& e, double y, double& x) {
  for (Edge* n = e.next; n; n = n->next)
    if (n->out[kAbove] >= 0) {
      x = n->botX + n->dx * (y - n->botY);
      return n;
    }
  return nullptr;
}

void QVGeClipStripOutput::restartCarried(double yb) {
  if (!m_cf)
    return;
  if (m_cf->botY != yb)
    append(m_cf, kBelow, kLeft, m_cf->xb, yb);
  newStrip(m_cf, m_cf->xb, yb);
}

// The carried edge and its class live for the whole run, across boundaries.
void QVGeClipStripOutput::beginBoundary(double) {}

void QVGeClipStripOutput::boundaryEvent(Edge& e, int cls, double yb) {
  const double xb = e.xb;
  const long cfAbove = m_cf ? m_cf->out[kAbove] : -1;
  const bool newX = !m_cf || xb != m_cf->xb;
  switch (cls) {
    case 1:
      if (newX)
        append(&e, kBelow, kRight, xb, yb);
      e.out[kAbove] = -1;
      m_cf = nullptr;
      break;
    case 2:
      append(&e, kBelow, kLeft, xb, yb);
      e.out[kAbove] = -1;
      m_cf = &e;
      break;
    case 4:
      e.out[kAbove] = cfAbove;
      if (newX)
        append(&e, kAbove, kRight, xb, yb);
      m_cf = nullptr;
      break;
    case 5:
      e.out[kAbove] = cfAbove;
      if (m_cft == 10) {
        if (m_cf && m_cf->botY == yb) {
          append(&e, kBelow, kRight, xb, yb);
        } else if (e.botY == yb) {
          if (m_cf)
            append(m_cf, kBelow, kLeft, m_cf->xb, yb);
          append(&e, kBelow, kRight, xb, yb);
        }
      } else {
        append(&e, kBelow, kRight, xb, yb);
        append(&e, kAbove, kRight, xb, yb);
      }
      m_cf = nullptr;
      break;
    case 6:
      append(&e, kBelow, kLeft, xb, yb);
      e.out[kAbove] = cfAbove;
      if (newX)
        append(m_cf, kAbove, kRight, xb, yb);
      m_cf = &e;
      break;
    case 7:
      if (m_cft == 10)
        restartCarried(yb);
      e.out[kAbove] = m_cf ? m_cf->out[kAbove] : -1;
      append(&e, kAbove, kRight, xb, yb);
      break;
    case 8:
      newStrip(&e, xb, yb);
      m_cf = &e;
      break;
    case 9:
      append(&e, kBelow, kRight, xb, yb);
      e.out[kAbove] = -1;
      newStrip(&e, xb, yb);
      m_cf = &e;
      break;
    case 10:
      if (e.botY == yb)
        append(&e, kBelow, kLeft, xb, yb);
      e.out[kAbove] = e.out[kBelow];
      m_cf = &e;
      m_cft = 10;
      break;
    case 11:
      newStrip(&e, xb, yb);
      m_cf = &e;
      m_cft = 11;
      break;
    case 13:
      if (m_cft == 10)
        restartCarried(yb);
      append(&e, kBelow, kRight, xb, yb);
      e.out[kAbove] = -1;
      break;
    case 14:
      append(&e, kBelow, kLeft, xb, yb);
      e.out[kAbove] = -1;
      m_cft = 14;
      break;
    default:  // 0, 3, 12, 15
      break;
  }
}

void QVGeClipStripOutput::crossing(Edge& e0, Edge& e1, int cls, double ix, double iy) {
  const long p = e0.out[kAbove];
  const long q = e1.out[kAbove];
  double px = 0, nx = 0;
  switch (cls) {
    case 1:
      if (p >= 0 && q >= 0) {
        append(&e0, kAbove, kLeft, ix, iy);
        e0.out[kAbove] = -1;
        e1.out[kAbove] = -1;
      }
      break;
    case 2:
      if (q >= 0) {
        Edge* n = nextEdge(e1, iy, nx);
        append(&e1, kAbove, kLeft, ix, iy);
        append(n, kAbove, kRight, nx, iy);
        e0.out[kAbove] = e1.out[kAbove];
        e1.out[kAbove] = -1;
      }
      break;
    case 4:
      if (p >= 0) {
        Edge* v = previousEdge(e0, iy, px);
        append(v, kAbove, kLeft, px, iy);
        append(&e0, kAbove, kRight, ix, iy);
        e1.out[kAbove] = e0.out[kAbove];
        e0.out[kAbove] = -1;
      }
      break;
    case 6:
      if (p >= 0 && q >= 0) {
        append(&e0, kAbove, kRight, ix, iy);
        append(&e1, kAbove, kLeft, ix, iy);
        Edge* v = previousEdge(e0, iy, px);
        append(v, kAbove, kLeft, px, iy);
        newStrip(v, px, iy);
        Edge* n = nextEdge(e1, iy, nx);
        append(n, kAbove, kRight, nx, iy);
        e1.out[kAbove] = v ? v->out[kAbove] : -1;
        append(&e1, kAbove, kRight, ix, iy);
        newStrip(&e0, ix, iy);
        if (n)
          n->out[kAbove] = e0.out[kAbove];
        append(n, kAbove, kRight, nx, iy);
      }
      break;
    case 7: {
      Edge* v = previousEdge(e0, iy, px);
      append(v, kAbove, kLeft, px, iy);
      Edge* n = nextEdge(e1, iy, nx);
      append(n, kAbove, kRight, nx, iy);
      newStrip(v, px, iy);
      e1.out[kAbove] = v ? v->out[kAbove] : -1;
      append(&e1, kAbove, kRight, ix, iy);
      newStrip(&e0, ix, iy);
      if (n)
        n->out[kAbove] = e0.out[kAbove];
      append(n, kAbove, kRight, nx, iy);
      break;
    }
    case 8:
      newStrip(&e1, ix, iy);
      e0.out[kAbove] = e1.out[kAbove];
      break;
    case 9:
      if (p >= 0 && q >= 0) {
        append(&e0, kAbove, kLeft, ix, iy);
        newStrip(&e1, ix, iy);
        e0.out[kAbove] = e1.out[kAbove];
      }
      break;
    case 11:
      if (p >= 0) {
        append(&e0, kAbove, kLeft, ix, iy);
        Edge* n = nextEdge(e1, iy, nx);
        append(n, kAbove, kRight, nx, iy);
        e1.out[kAbove] = e0.out[kAbove];
        e0.out[kAbove] = -1;
      }
      break;
    case 13:
      if (q >= 0) {
        append(&e1, kAbove, kRight, ix, iy);
        Edge* v = previousEdge(e0, iy, px);
        append(v, kAbove, kLeft, px, iy);
        e0.out[kAbove] = e1.out[kAbove];
        e1.out[kAbove] = -1;
      }
      break;
    case 14:
      if (p >= 0 && q >= 0) {
        append(&e0, kAbove, kRight, ix, iy);
        append(&e1, kAbove, kLeft, ix, iy);
        e0.out[kAbove] = -1;
        e1.out[kAbove] = -1;
        Edge* v = previousEdge(e0, iy, px);
        append(v, kAbove, kLeft, px, iy);
        newStrip(v, px, iy);
        Edge* n = nextEdge(e1, iy, nx);
        append(n, kAbove, kRight, nx, iy);
        if (n)
          n->out[kAbove] = v ? v->out[kAbove] : -1;
        append(n, kAbove, kRight, nx, iy);
      }
      break;
    default:  // 0, 3, 5, 10, 12, 15
      break;
  }
}

void QVGeClipStripOutput::takeResult(pclip_strip_set& result) const {
  std::size_t n = 0;
  for (const Strip& s : m_strips)
    n += s.count > 2 ? 1 : 0;
  pclip_strip_set out{0, nullptr};
  if (n > 0) {
    if (n > INT_MAX)
      throw std::bad_alloc();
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
