// Polygons for the clipper's tests: owning wrappers over the C structures,
// even-odd point tests, areas, and random polygons.
#pragma once

#include <QV/Ge/GeClipper.h>

#include <cmath>
#include <initializer_list>
#include <random>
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

inline double signedArea(const pclip_point* p, int n) {
  double a = 0;
  for (int i = 0; i < n; ++i) {
    const pclip_point& u = p[i];
    const pclip_point& v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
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
