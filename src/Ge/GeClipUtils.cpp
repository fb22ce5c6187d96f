#include <QV/Ge/GeClipUtils.h>

#include <QV/Ge/GeClipper.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeMessages.h>

#include <climits>
#include <stdexcept>
#include <vector>

namespace {

// An edge's x or y range: the end counts as the smaller value only when it
// lies more than t below the start.
void range(double start, double end, double t, double& low, double& high) {
  if (end < start - t) {
    low = end;
    high = start;
  } else {
    low = start;
    high = end;
  }
}

bool rangesOverlap(double a0, double a1, double b0, double b1, double t) {
  double aLow, aHigh, bLow, bHigh;
  range(a0, a1, t, aLow, aHigh);
  range(b0, b1, t, bLow, bHigh);
  return aHigh >= bLow - t && bHigh >= aLow - t;
}

bool within(double v, double low, double high) { return v >= low && v <= high; }

// Edges P->Q and R->S.
bool edgesMeet(const QVGePoint2d& p, const QVGePoint2d& q, const QVGePoint2d& r, const QVGePoint2d& s, double t) {
  if (!rangesOverlap(p.x, q.x, r.x, s.x, t) || !rangesOverlap(p.y, q.y, r.y, s.y, t))
    return false;
  const double d = (r.x - s.x) * (q.y - p.y) - (r.y - s.y) * (q.x - p.x);
  const double m1 = (r.y - s.y) * (p.x - r.x) - (p.y - r.y) * (r.x - s.x);
  const double m2 = (p.y - r.y) * (q.x - p.x) - (p.x - r.x) * (q.y - p.y);
  if (d > t)
    return within(m1, -t, d + t) && within(m2, -t, d + t);
  return within(m1, d - t, t) && within(m2, d - t, t);
}

// Frees the clipper's structures on every way out.
struct PolygonGuard {
  pclip_poly polygon{0, nullptr, nullptr};
  ~PolygonGuard() { pclip_free_polygon(&polygon); }
};

struct StripGuard {
  pclip_strip_set strips{0, nullptr};
  ~StripGuard() { pclip_free_tristrip(&strips); }
};

}  // namespace

bool QVGeClipUtils::isPolygonSelfIntersections(const QVGePoint2d* points, unsigned int count, const QVGeTol& tol) {
  if (count < 4)
    return false;
  const double t = tol.equalPoint();
  const unsigned n = count;
  for (unsigned i = 0; i + 3 <= n; ++i) {
    const QVGePoint2d& p = points[i];
    const QVGePoint2d& q = points[i + 1];
    for (unsigned k = i + 2; k < n; ++k) {
      if (i == 0 && k == n - 1)
        continue;
      if (edgesMeet(p, q, points[k], points[(k + 1) % n], t))
        return true;
    }
  }
  return false;
}

int QVGeClipUtils::fixPolygonSelfIntersections(const QVGePoint2d* points, unsigned int count, QVArray<int>& faces,
                                               QVGePoint3dArray& vertices, const QVGeMatrix3d& xform) {
  // The clipper counts vertices in an int.
  if (count > static_cast<unsigned>(INT_MAX))
    throw std::runtime_error(QVGeMessages::kInvalidInput);
  std::vector<pclip_point> corners(count);
  for (unsigned i = 0; i < count; ++i)
    corners[i] = {points[i].x, points[i].y};

  StripGuard result;
  {
    PolygonGuard subject, clip;
    pclip_point_list contour{static_cast<int>(count), corners.data()};
    pclip_add_contour(&clip.polygon, &contour, 0);
    pclip_tristrip_clip(PCLIP_OP_XOR, &subject.polygon, &clip.polygon, &result.strips);
  }

  unsigned vertexCount = 0, triangleCount = 0;
  for (int s = 0; s < result.strips.count; ++s) {
    const int n = result.strips.strips[s].count;
    vertexCount += static_cast<unsigned>(n);
    if (n > 2)
      triangleCount += static_cast<unsigned>(n - 2);
  }
  vertices.resize(vertexCount, QVGePoint3d(0.0, 0.0, 0.0));
  faces.resize(4 * triangleCount, 0);

  unsigned vertex = 0, face = 0;
  int base = 0;
  for (int s = 0; s < result.strips.count; ++s) {
    const pclip_point_list& strip = result.strips.strips[s];
    for (int j = 0; j < strip.count; ++j) {
      QVGePoint3d p(strip.points[j].x, strip.points[j].y, 0.0);
      vertices[vertex++] = p.transformBy(xform);
      if (j < strip.count - 2) {
        faces[face++] = 3;
        faces[face++] = base + j + j % 2;
        faces[face++] = base + j + (j + 1) % 2;
        faces[face++] = base + j + 2;
      }
    }
    base += strip.count;
  }
  return static_cast<int>(triangleCount);
}
