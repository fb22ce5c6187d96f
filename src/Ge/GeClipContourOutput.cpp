/*
 * Grows contours as linked vertex lists while scan lines arrive, then copies the finished ones
 * into plain arrays. A contour's index travels upwards on the rays, through link and holder->out,
 * and sideways in m_cf. Joined contours forward to their owner, so the grow and join steps resolve
 * an index with ownerOf before using it. takeResult belongs after the last scan line, since it
 * copies the lists as they stand.
 */
#include "GeClipContourOutput.h"

#include <cfloat>
#include <climits>

using QVGeClip::Item;
using QVGeClip::Ray;

namespace {

// One bit for each region: 1 below left, 2 below right, 4 above left, 8 above right. Inside
// everywhere but above right is 1 + 2 + 4 = 7.
int classOf(bool belowLeft, bool belowRight, bool aboveLeft, bool aboveRight) {
  return (belowLeft ? 1 : 0) + (belowRight ? 2 : 0) + (aboveLeft ? 4 : 0) + (aboveRight ? 8 : 0);
}

}  // namespace

// Shortens the chain while walking it, by pointing each visited contour at its owner's owner. With
// 3 -> 2 -> 1, contour 3 is linked straight to 1. The walk ends because joins redirect only a
// contour that owns itself, and never to itself.
long QVGeClipContourOutput::ownerOf(long c) {
  while (m_contours[c].owner != c) {
    m_contours[c].owner = m_contours[m_contours[c].owner].owner;
    c = m_contours[c].owner;
  }
  return c;
}

// Gives an index, not a pointer, because push_back may move the vertices.
long QVGeClipContourOutput::newVertex(double x, double y, long next) {
  m_vertices.push_back({x, y, next});
  return static_cast<long>(m_vertices.size()) - 1;
}

// Puts the vertex in front of the list. A negative index means no contour and is ignored.
void QVGeClipContourOutput::addLeft(long c, double x, double y) {
  if (c < 0)
    return;
  const long o = ownerOf(c);
  const long v = newVertex(x, y, m_contours[o].left);
  m_contours[o].left = v;
  ++m_contours[o].count;
}

void QVGeClipContourOutput::addRight(long c, double x, double y) {
  if (c < 0)
    return;
  const long o = ownerOf(c);
  const long v = newVertex(x, y, -1);
  m_vertices[m_contours[o].right].next = v;
  m_contours[o].right = v;
  ++m_contours[o].count;
}

long QVGeClipContourOutput::startContour(double x, double y) {
  const long v = newVertex(x, y, -1);
  const long c = static_cast<long>(m_contours.size());
  m_contours.push_back({c, v, v, 1, 0});
  return c;
}

// Puts p's list in front of q's: a,b and c,d become a,b,c,d, owned by q's owner. If both are
// already one contour, it is closing: only the hole flag is set, as linking would make the list a
// cycle.
void QVGeClipContourOutput::joinLeft(long p, long q) {
  if (p < 0 || q < 0)
    return;
  const long po = ownerOf(p), qo = ownerOf(q);
  m_contours[qo].hole = 1;
  if (po == qo)
    return;
  m_vertices[m_contours[po].right].next = m_contours[qo].left;
  m_contours[qo].left = m_contours[po].left;
  m_contours[qo].count += m_contours[po].count;
  m_contours[po].owner = qo;
}

// The mirror case puts p's list behind q's: c,d,a,b. The flag is written at each join, so the last
// one decides.
void QVGeClipContourOutput::joinRight(long p, long q) {
  if (p < 0 || q < 0)
    return;
  const long po = ownerOf(p), qo = ownerOf(q);
  m_contours[qo].hole = 0;
  if (po == qo)
    return;
  m_vertices[m_contours[qo].right].next = m_contours[po].left;
  m_contours[qo].right = m_contours[po].right;
  m_contours[qo].count += m_contours[po].count;
  m_contours[po].owner = qo;
}

void QVGeClipContourOutput::scanLine(const QVGeClip::ScanLine& line) {
  // No contour is carried over from the previous line, and the x is set to -DBL_MAX so that the
  // first vertex is not taken for a repeat.
  m_cf = -1;
  m_px = -DBL_MAX;
  for (std::size_t i = 0; i < line.count; ++i) {
    const Item& it = line.items[i];
    if (it.passing) {
      const long below = it.belowCount ? line.rays[it.below].link : -1;
      event(classOf(it.insideBelowLeft, it.insideBelowRight, it.insideAboveLeft, it.insideAboveRight), it.x,
            it.y, below, it.passingHolder->out);
      continue;
    }
    // Arriving rays see the same state on both sides above, so their classes are 0 to 3 or 12 to
    // 15. None of these writes `above`, and this placeholder stays -1.
    long none = -1;
    for (int k = 0; k < it.belowCount; ++k) {
      const Ray& r = line.rays[it.below + k];
      event(classOf(r.insideLeft, r.insideRight, it.insideAboveLeft, it.insideAboveLeft), it.x, it.y, r.link,
            none);
    }
    // Leaving rays have the state below right of the stop on both sides beneath them, so no class
    // they produce reads the missing link from below.
    for (int k = 0; k < it.aboveCount; ++k) {
      const Ray& r = line.rays[it.above + k];
      event(classOf(it.insideBelowRight, it.insideBelowRight, r.insideLeft, r.insideRight), it.x, it.y, -1,
            r.holder->out);
    }
  }
}

void QVGeClipContourOutput::event(int cls, double xb, double yb, long below, long& above) {
  switch (cls) {
    case 1:
      // An earlier event at this x has already added the corner; the test keeps it from being
      // added twice.
      if (xb != m_px) {
        addLeft(m_cf, xb, yb);
        m_px = xb;
      }
      joinRight(m_cf, below);
      m_cf = -1;
      break;
    case 2:
      addLeft(below, xb, yb);
      m_px = xb;
      m_cf = below;
      break;
    case 4:
      if (xb != m_px) {
        addRight(m_cf, xb, yb);
        m_px = xb;
      }
      above = m_cf;
      m_cf = -1;
      break;
    case 5:
    case 10:
      // A bound that goes on through a horizontal edge of the other polygon.
      above = below;
      break;
    // Two inside regions meet only at this point. The carried contour is joined to the arriving
    // one, and a new contour starts for what goes on.
    case 6:
      if (xb != m_px) {
        addRight(m_cf, xb, yb);
        m_px = xb;
      }
      joinLeft(m_cf, below);
      above = startContour(xb, yb);
      m_cf = above;
      break;
    // The new contour both leaves upwards and is carried to the right, so its two ends grow
    // separately from one shared vertex.
    case 7:
    case 8:
      above = startContour(xb, yb);
      m_px = xb;
      m_cf = above;
      break;
    case 9:
      if (xb != m_px) {
        addLeft(m_cf, xb, yb);
        m_px = xb;
      }
      joinRight(m_cf, below);
      above = startContour(xb, yb);
      m_cf = above;
      break;
    case 11:
      if (xb != m_px) {
        addLeft(m_cf, xb, yb);
        m_px = xb;
      }
      above = m_cf;
      m_cf = -1;
      break;
    case 13:
      addRight(below, xb, yb);
      m_px = xb;
      m_cf = below;
      break;
    case 14:
      if (xb != m_px) {
        addRight(m_cf, xb, yb);
        m_px = xb;
      }
      joinLeft(m_cf, below);
      m_cf = -1;
      break;
    // Classes 0 and 15 are no boundary. In 3 and 12 the boundary runs straight on horizontally, so
    // m_cf stays and no vertex is needed.
    default:  // 0, 3, 12, 15
      break;
  }
}

void QVGeClipContourOutput::takeResult(pclip_poly& result) const {
  // Contours that were joined away no longer own themselves, and one or two vertices enclose no
  // area.
  auto kept = [this](std::size_t c) { return m_contours[c].owner == static_cast<long>(c) && m_contours[c].count > 2; };
  std::size_t n = 0;
  for (std::size_t c = 0; c < m_contours.size(); ++c)
    n += kept(c) ? 1 : 0;
  pclip_poly out{0, nullptr, nullptr};
  if (n > 0) {
    if (n > INT_MAX)
      throw std::bad_alloc();
    try {
      out.hole_flags = qvGeClipAllocateArray<int>(n);
      out.contours = qvGeClipAllocateArray<pclip_point_list>(n);
      for (std::size_t c = m_contours.size(); c-- > 0;) {
        if (!kept(c))
          continue;
        const Contour& k = m_contours[c];
        if (k.count > INT_MAX)
          throw std::bad_alloc();
        pclip_point* points = qvGeClipAllocateArray<pclip_point>(static_cast<std::size_t>(k.count));
        // Filling from the back turns the list a,b,c into c,b,a. The index also stops the loop
        // from writing before the array.
        long i = k.count;
        for (long v = k.left; v >= 0 && i > 0; v = m_vertices[v].next)
          points[--i] = {m_vertices[v].x, m_vertices[v].y};
        out.hole_flags[out.contour_count] = k.hole;
        out.contours[out.contour_count] = {static_cast<int>(k.count), points};
        // Raised only once the entry is complete, so that on a later exception the count covers
        // finished contours alone.
        ++out.contour_count;
      }
    } catch (...) {
      pclip_free_polygon(&out);
      throw;
    }
  }
  result = out;
}
