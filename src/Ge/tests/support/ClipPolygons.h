// Polygons for the clipper's tests: owning wrappers over the C structures,
// even-odd point tests, areas, and random polygons.
#pragma once

#include <QV/Ge/GeClipper.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace cliptest {

using Contour = std::vector<pclip_point>;

// A polygon built through pclip_add_contour and freed on destruction.
struct Polygon {
  pclip_poly p{0, nullptr, nullptr};
  Polygon() = default;
  Polygon(std::initializer_list<Contour> contours) {
    for (const Contour& c : contours)
      add(c);
  }
  Polygon(const Polygon&) = delete;
  Polygon& operator=(const Polygon&) = delete;
  ~Polygon() { pclip_free_polygon(&p); }
  void add(const Contour& c, int hole = 0) {
    pclip_point_list l{static_cast<int>(c.size()), const_cast<pclip_point*>(c.data())};
    pclip_add_contour(&p, &l, hole);
  }
};

struct Strips {
  pclip_strip_set s{0, nullptr};
  Strips() = default;
  Strips(const Strips&) = delete;
  Strips& operator=(const Strips&) = delete;
  ~Strips() { pclip_free_tristrip(&s); }
};

inline Contour contourOf(const pclip_point_list& l) {
  return Contour(l.points, l.points + l.count);
}

// Relative to the first vertex, so that far from the origin the products do
// not swallow the area.
inline double signedArea(const pclip_point* p, int n) {
  double a = 0;
  for (int i = 1; i + 1 < n; ++i) {
    const double ux = p[i].x - p[0].x, uy = p[i].y - p[0].y;
    const double vx = p[i + 1].x - p[0].x, vy = p[i + 1].y - p[0].y;
    a += ux * vy - vx * uy;
  }
  return a / 2;
}

inline double signedArea(const Contour& c) {
  return signedArea(c.data(), static_cast<int>(c.size()));
}

// The area of a clipping result: outer contours count, holes are taken away.
inline double resultArea(const pclip_poly& r) {
  double a = 0;
  for (int c = 0; c < r.contour_count; ++c) {
    const double s = std::fabs(signedArea(r.contours[c].points, r.contours[c].count));
    a += r.hole_flags[c] ? -s : s;
  }
  return a;
}

inline double triangleArea(const pclip_point& a, const pclip_point& b, const pclip_point& c) {
  return ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

inline double stripArea(const pclip_strip_set& s) {
  double a = 0;
  for (int k = 0; k < s.count; ++k)
    for (int j = 0; j + 2 < s.strips[k].count; ++j) {
      const pclip_point* p = s.strips[k].points + j;
      a += std::fabs(triangleArea(p[0], p[1], p[2]));
    }
  return a;
}

// How many of the strips' triangles hold the point strictly inside.
inline int stripCover(const pclip_strip_set& s, double x, double y) {
  int n = 0;
  const pclip_point q{x, y};
  for (int k = 0; k < s.count; ++k)
    for (int j = 0; j + 2 < s.strips[k].count; ++j) {
      const pclip_point* p = s.strips[k].points + j;
      const double d1 = triangleArea(p[0], p[1], q);
      const double d2 = triangleArea(p[1], p[2], q);
      const double d3 = triangleArea(p[2], p[0], q);
      if ((d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0))
        ++n;
    }
  return n;
}

// Even-odd rule over all contours of a polygon.
inline bool inside(const pclip_poly& poly, double x, double y) {
  bool in = false;
  for (int c = 0; c < poly.contour_count; ++c) {
    const pclip_point* p = poly.contours[c].points;
    const int n = poly.contours[c].count;
    for (int i = 0, j = n - 1; i < n; j = i++) {
      if ((p[i].y > y) != (p[j].y > y)) {
        const double xc = p[j].x + (y - p[j].y) * (p[i].x - p[j].x) / (p[i].y - p[j].y);
        if (x < xc)
          in = !in;
      }
    }
  }
  return in;
}

inline double segmentDistance(const pclip_point& a, const pclip_point& b, double x, double y) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return std::hypot(a.x + t * dx - x, a.y + t * dy - y);
}

inline double edgeDistance(const pclip_poly& poly, double x, double y) {
  double d = INFINITY;
  for (int c = 0; c < poly.contour_count; ++c) {
    const pclip_point* p = poly.contours[c].points;
    const int n = poly.contours[c].count;
    for (int i = 0, j = n - 1; i < n; j = i++)
      d = std::fmin(d, segmentDistance(p[j], p[i], x, y));
  }
  return d;
}

inline bool expectedInside(pclip_clip_op op, bool s, bool c) {
  switch (op) {
    case PCLIP_OP_DIFFERENCE:
      return s && !c;
    case PCLIP_OP_INTERSECTION:
      return s && c;
    case PCLIP_OP_XOR:
      return s != c;
    default:
      return s || c;
  }
}

// Area of the operation's region by an independent method: the plane is cut
// into vertical slabs at every vertex x and every crossing x of the operands'
// edges; inside a slab no edges cross, so the region is a stack of trapezoids
// between consecutive edges, each counted by the even-odd rule of both sides.
inline double referenceArea(pclip_clip_op op, const pclip_poly& subject, const pclip_poly& clip) {
  struct Segment {
    pclip_point a, b;
    int side;
  };
  std::vector<Segment> segments;
  std::vector<double> xs;
  const pclip_poly* polys[2] = {&subject, &clip};
  for (int s = 0; s < 2; ++s)
    for (int c = 0; c < polys[s]->contour_count; ++c) {
      const pclip_point_list& l = polys[s]->contours[c];
      for (int i = 0; i < l.count; ++i) {
        pclip_point a = l.points[i], b = l.points[(i + 1) % l.count];
        xs.push_back(a.x);
        if (a.x == b.x)
          continue;
        if (b.x < a.x)
          std::swap(a, b);
        segments.push_back({a, b, s});
      }
    }
  for (std::size_t i = 0; i < segments.size(); ++i)
    for (std::size_t j = i + 1; j < segments.size(); ++j) {
      const Segment& p = segments[i];
      const Segment& q = segments[j];
      const double d = (p.b.x - p.a.x) * (q.b.y - q.a.y) - (p.b.y - p.a.y) * (q.b.x - q.a.x);
      if (d == 0)
        continue;
      const double t = ((q.a.x - p.a.x) * (q.b.y - q.a.y) - (q.a.y - p.a.y) * (q.b.x - q.a.x)) / d;
      const double u = ((q.a.x - p.a.x) * (p.b.y - p.a.y) - (q.a.y - p.a.y) * (p.b.x - p.a.x)) / d;
      if (t > 0 && t < 1 && u > 0 && u < 1)
        xs.push_back(p.a.x + t * (p.b.x - p.a.x));
    }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  auto yAt = [](const Segment& s, double x) { return s.a.y + (x - s.a.x) * (s.b.y - s.a.y) / (s.b.x - s.a.x); };
  double area = 0;
  for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
    const double x0 = xs[k], x1 = xs[k + 1], xm = (x0 + x1) / 2;
    std::vector<const Segment*> across;
    for (const Segment& s : segments)
      if (s.a.x <= x0 && s.b.x >= x1)
        across.push_back(&s);
    std::sort(across.begin(), across.end(),
              [&](const Segment* l, const Segment* r) { return yAt(*l, xm) < yAt(*r, xm); });
    bool in[2] = {false, false};
    for (std::size_t i = 0; i + 1 < across.size(); ++i) {
      in[across[i]->side] = !in[across[i]->side];
      if (expectedInside(op, in[0], in[1])) {
        const Segment& lo = *across[i];
        const Segment& hi = *across[i + 1];
        area += ((yAt(hi, x0) - yAt(lo, x0)) + (yAt(hi, x1) - yAt(lo, x1))) / 2 * (x1 - x0);
      }
    }
  }
  return area;
}

// What is wrong with a result and its strips for the operation on the
// operands, or an empty text: contours and strips of three vertices or more
// and 0/1 hole flags, both areas equal to the reference area, and at every
// sample of a grid that keeps off the operands' edges the contours' even-odd
// rule and the strips (covering it exactly once or not at all) agree with the
// operation.
inline std::string clipFaults(pclip_clip_op op, const pclip_poly& subject, const pclip_poly& clip,
                              const pclip_poly& result, const pclip_strip_set& strips, int steps = 32) {
  std::ostringstream out;
  for (int c = 0; c < result.contour_count; ++c) {
    if (result.contours[c].count < 3 || !result.contours[c].points)
      out << "contour " << c << " has " << result.contours[c].count << " vertices; ";
    if (result.hole_flags[c] != 0 && result.hole_flags[c] != 1)
      out << "contour " << c << " has hole flag " << result.hole_flags[c] << "; ";
  }
  for (int k = 0; k < strips.count; ++k)
    if (strips.strips[k].count < 3 || !strips.strips[k].points)
      out << "strip " << k << " has " << strips.strips[k].count << " vertices; ";
  if (!out.str().empty())
    return out.str();
  // Consecutive triangles of a strip alternate in orientation (degenerate
  // ones have none).
  for (int k = 0; k < strips.count; ++k) {
    int sense = 0;
    for (int j = 0; j + 2 < strips.strips[k].count; ++j) {
      const pclip_point* p = strips.strips[k].points + j;
      const double a = triangleArea(p[0], p[1], p[2]);
      const double scale = std::fabs(p[1].x - p[0].x) + std::fabs(p[1].y - p[0].y) + std::fabs(p[2].x - p[0].x) +
                           std::fabs(p[2].y - p[0].y);
      if (std::fabs(a) <= 1e-12 * scale * scale)
        continue;
      const int s = (a > 0) == (j % 2 == 0) ? 1 : -1;
      if (sense == 0)
        sense = s;
      else if (s != sense)
        out << "strip " << k << " triangle " << j << " turns the wrong way; ";
    }
  }
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const pclip_poly* p : {&subject, &clip})
    for (int c = 0; c < p->contour_count; ++c)
      for (int i = 0; i < p->contours[c].count; ++i) {
        x0 = std::min(x0, p->contours[c].points[i].x);
        x1 = std::max(x1, p->contours[c].points[i].x);
        y0 = std::min(y0, p->contours[c].points[i].y);
        y1 = std::max(y1, p->contours[c].points[i].y);
      }
  const double want = referenceArea(op, subject, clip);
  const double tolerance = 1e-9 * std::max(1.0, std::fabs(want));
  const double area = resultArea(result), covered = stripArea(strips);
  if (std::fabs(area - want) > tolerance)
    out << "contour area " << area << " instead of " << want << "; ";
  if (std::fabs(covered - want) > tolerance)
    out << "strip area " << covered << " instead of " << want << "; ";
  if (x0 > x1)
    return out.str();
  const double extent = std::max(x1 - x0, y1 - y0);
  const double margin = 0.05 * extent;
  x0 -= margin, y0 -= margin, x1 += margin, y1 += margin;
  int wrong = 0, wrongStrips = 0;
  for (int i = 0; i < steps; ++i)
    for (int j = 0; j < steps; ++j) {
      // Irrational offsets keep samples off grid-aligned edges and diagonals.
      const double x = x0 + (x1 - x0) * (i + 0.5 + 0.1 * std::sqrt(2.0)) / steps;
      const double y = y0 + (y1 - y0) * (j + 0.5 + 0.1 * std::sqrt(3.0)) / steps;
      if (edgeDistance(subject, x, y) < 1e-7 * extent || edgeDistance(clip, x, y) < 1e-7 * extent)
        continue;
      const bool in = expectedInside(op, inside(subject, x, y), inside(clip, x, y));
      wrong += inside(result, x, y) != in;
      wrongStrips += stripCover(strips, x, y) != (in ? 1 : 0);
    }
  if (wrong)
    out << wrong << " samples where the contours disagree; ";
  if (wrongStrips)
    out << wrongStrips << " samples where the strips disagree; ";
  return out.str();
}

// A simple polygon: n vertices at increasing angles around a centre, at
// random radii, so that it never crosses itself.
inline Contour randomStar(std::mt19937& rng, int n, double cx, double cy, double rmin, double rmax) {
  std::uniform_real_distribution<double> radius(rmin, rmax);
  std::uniform_real_distribution<double> jitter(0.1, 0.9);
  Contour c;
  const double step = 2 * M_PI / n;
  for (int i = 0; i < n; ++i) {
    const double a = (i + jitter(rng)) * step;
    const double r = radius(rng);
    c.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return c;
}

// Random vertices in a box: a contour that crosses itself many times.
inline Contour randomTangle(std::mt19937& rng, int n, double x0, double y0, double x1, double y1) {
  std::uniform_real_distribution<double> x(x0, x1), y(y0, y1);
  Contour c;
  for (int i = 0; i < n; ++i)
    c.push_back({x(rng), y(rng)});
  return c;
}

}  // namespace cliptest
