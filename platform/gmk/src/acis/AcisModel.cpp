#include "acis/AcisModel.h"

#include <gmk/GkCurves3D.h>
#include <gmk/GkPlacement.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>

namespace gmk_acis {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
// Steps of a curve stepped into a polygon: at most this many per edge.
constexpr int kMaxSteps = 4096;
// A gap in the angles a face's boundary takes wider than this leaves the
// face short of the whole turn.
constexpr double kOpenGap = 0.5;

const Field* roleField(const Record& r, const char* role) { return r.field(role); }

int64_t pointerOf(const Record& r, const char* role) {
  const Field* f = roleField(r, role);
  return f != nullptr && f->kind == FieldKind::Pointer ? r.tokens[f->token].n : -1;
}

bool flagOf(const Record& r, const char* role) {
  const Field* f = roleField(r, role);
  return f != nullptr && f->kind == FieldKind::Bool && r.tokens[f->token].n == 1;
}

GkCartPoint3D pointOf(const Record& r, const Field& f) {
  return {Document::real(r, f, 0), Document::real(r, f, 1), Document::real(r, f, 2)};
}

GkVector3D vectorOf(const Record& r, const Field& f) {
  return {Document::real(r, f, 0), Document::real(r, f, 1), Document::real(r, f, 2)};
}

double realOf(const Record& r, const char* role, double fallback = 0) {
  const Field* f = roleField(r, role);
  return f != nullptr && f->kind == FieldKind::Real ? Document::real(r, *f) : fallback;
}

void setTriple(Record& r, const Field& f, double x, double y, double z) {
  Document::setReal(r, f, 0, x);
  Document::setReal(r, f, 1, y);
  Document::setReal(r, f, 2, z);
}

GkVector3D unit(GkVector3D v) {
  v.Normalize();
  return v;
}

GkCartPoint3D mapPoint(const GkMatrix3D& m, GkCartPoint3D p) {
  p.Transform(m);
  return p;
}

GkVector3D mapVector(const GkMatrix3D& m, GkVector3D v) {
  v.Transform(m);
  return v;
}

// The uniform scale and the sense (-1 for a mirror) of a similarity.
void similarity(const GkMatrix3D& m, double& scale, double& sense) {
  const GkVector3D x(m.Get(0, 0), m.Get(0, 1), m.Get(0, 2));
  const GkVector3D y(m.Get(1, 0), m.Get(1, 1), m.Get(1, 2));
  const GkVector3D z(m.Get(2, 0), m.Get(2, 1), m.Get(2, 2));
  scale = std::cbrt(std::fabs(x.Cross(y).Dot(z)));
  if (!(scale > 0))
    scale = x.Length();
  sense = x.Cross(y).Dot(z) < 0 ? -1 : 1;
}

// The number of steps that keeps a turn of `sweep` radians on a circle of
// `radius` within the sag and the angle.
int circleSteps(double radius, double sweep, double sag, double angle) {
  double step = angle > 0 ? angle : 0.1;
  if (radius > 0 && sag > 0 && sag < radius)
    step = std::min(step, 2 * std::acos(1 - sag / radius));
  const double n = std::ceil(std::fabs(sweep) / step);
  return int(std::clamp(n, 1.0, double(kMaxSteps)));
}

// B-spline evaluation (de Boor) in homogeneous coordinates.
GkCartPoint3D deBoor(const Curve& c, double t) {
  const int p = c.degree;
  const int n = int(c.points.size());
  const auto& U = c.knots;
  if (n == 0)
    return {};
  if (int(U.size()) != n + p + 1 || p < 1)
    return c.points.front();
  t = std::clamp(t, U[p], U[n]);
  int k = p;
  while (k < n - 1 && t >= U[k + 1])
    ++k;
  std::vector<double> x(p + 1), y(p + 1), z(p + 1), w(p + 1);
  for (int j = 0; j <= p; ++j) {
    const int i = k - p + j;
    const double wi = c.weights.empty() ? 1.0 : c.weights[i];
    x[j] = c.points[i].x * wi;
    y[j] = c.points[i].y * wi;
    z[j] = c.points[i].z * wi;
    w[j] = wi;
  }
  for (int r = 1; r <= p; ++r)
    for (int j = p; j >= r; --j) {
      const int i = k - p + j;
      const double d = U[i + p - r + 1] - U[i];
      const double a = d > 0 ? (t - U[i]) / d : 0;
      x[j] = (1 - a) * x[j - 1] + a * x[j];
      y[j] = (1 - a) * y[j - 1] + a * y[j];
      z[j] = (1 - a) * z[j - 1] + a * z[j];
      w[j] = (1 - a) * w[j - 1] + a * w[j];
    }
  const double wp = w[p] != 0 ? w[p] : 1;
  return {x[p] / wp, y[p] / wp, z[p] / wp};
}

// The ellipse parameter of a point on it.
double ellipseAngle(const Curve& c, const GkCartPoint3D& p) {
  const double a = c.major.Length();
  if (a <= 0)
    return 0;
  const GkVector3D d = p - c.root;
  const GkVector3D minor = c.minor();
  const double b = minor.Length();
  const double x = d.Dot(c.major) / (a * a);
  const double y = b > 0 ? d.Dot(minor) / (b * b) : 0;
  return std::atan2(y, x);
}

// Points of f from a to b, halving each step whose middle leaves the chord
// by more than the sag.
void adaptive(const std::function<GkCartPoint3D(double)>& f, double a, double b, int start, double sag,
              std::vector<GkCartPoint3D>& out) {
  std::vector<double> ts;
  for (int i = 0; i <= start; ++i)
    ts.push_back(a + (b - a) * i / start);
  std::vector<double> result{ts.front()};
  std::function<void(double, double, int)> refine = [&](double t0, double t1, int depth) {
    const GkCartPoint3D p0 = f(t0), p1 = f(t1), pm = f((t0 + t1) / 2);
    const GkCartPoint3D mid(p0.x + (p1.x - p0.x) / 2, p0.y + (p1.y - p0.y) / 2, p0.z + (p1.z - p0.z) / 2);
    if (depth < 10 && pm.DistanceTo(mid) > sag && int(result.size()) < kMaxSteps) {
      refine(t0, (t0 + t1) / 2, depth + 1);
      refine((t0 + t1) / 2, t1, depth + 1);
    } else {
      result.push_back(t1);
    }
  };
  for (std::size_t i = 1; i < ts.size(); ++i)
    refine(ts[i - 1], ts[i], 0);
  for (double t : result)
    out.push_back(f(t));
}

// The points of a surface by its two parameters.
GkCartPoint3D surfacePoint(const Surface& s, double u, double v) {
  switch (s.kind) {
    case Surface::Cone: {
      const double a = s.major.Length();
      const GkVector3D minor = s.normal.Cross(s.major) * s.ratio;
      const double slope = s.cosine != 0 ? s.sine / s.cosine : 0;
      const double f = a > 0 ? 1 + v * slope / a : 1;
      return s.root + s.normal * v + (s.major * std::cos(u) + minor * std::sin(u)) * f;
    }
    case Surface::Sphere: {
      const GkVector3D pole = unit(s.normal);
      const GkVector3D x = unit(s.major);
      const GkVector3D y = pole.Cross(x);
      return s.root + (x * std::cos(u) * std::cos(v) + y * std::sin(u) * std::cos(v) + pole * std::sin(v)) * s.radius;
    }
    case Surface::Torus: {
      const GkVector3D n = unit(s.normal);
      const GkVector3D x = unit(s.major);
      const GkVector3D y = n.Cross(x);
      const double ring = s.radius + s.minor * std::cos(v);
      return s.root + (x * std::cos(u) + y * std::sin(u)) * ring + n * (s.minor * std::sin(v));
    }
    default: return s.root;
  }
}

// The parameters of a point near the surface.
void surfaceParams(const Surface& s, const GkCartPoint3D& p, double& u, double& v, bool& uKnown) {
  uKnown = true;
  const GkVector3D d = p - s.root;
  switch (s.kind) {
    case Surface::Cone: {
      const double a = s.major.Length();
      const GkVector3D minor = s.normal.Cross(s.major) * s.ratio;
      const double b = minor.Length();
      v = d.Dot(s.normal);
      const GkVector3D radial = d - s.normal * v;
      const double x = a > 0 ? radial.Dot(s.major) / (a * a) : 0;
      const double y = b > 0 ? radial.Dot(minor) / (b * b) : 0;
      uKnown = std::hypot(x, y) > 1e-9;
      u = std::atan2(y, x);
      return;
    }
    case Surface::Sphere: {
      const GkVector3D pole = unit(s.normal);
      const GkVector3D x = unit(s.major);
      const GkVector3D y = pole.Cross(x);
      const double len = d.Length();
      v = len > 0 ? std::asin(std::clamp(d.Dot(pole) / len, -1.0, 1.0)) : 0;
      uKnown = std::hypot(d.Dot(x), d.Dot(y)) > 1e-9 * (len + 1);
      u = std::atan2(d.Dot(y), d.Dot(x));
      return;
    }
    case Surface::Torus: {
      const GkVector3D n = unit(s.normal);
      const GkVector3D x = unit(s.major);
      const GkVector3D y = n.Cross(x);
      u = std::atan2(d.Dot(y), d.Dot(x));
      const double ring = std::hypot(d.Dot(x), d.Dot(y)) - s.radius;
      v = std::atan2(d.Dot(n), ring);
      return;
    }
    default: u = v = 0;
  }
}

// The span a set of angles covers: false when they go all round.
bool angleSpan(std::vector<double> angles, double& a, double& b) {
  if (angles.size() < 2)
    return false;
  for (double& t : angles)
    t = std::fmod(std::fmod(t, kTwoPi) + kTwoPi, kTwoPi);
  std::sort(angles.begin(), angles.end());
  double gap = angles.front() + kTwoPi - angles.back();
  std::size_t after = 0;
  for (std::size_t i = 1; i < angles.size(); ++i)
    if (angles[i] - angles[i - 1] > gap) {
      gap = angles[i] - angles[i - 1];
      after = i;
    }
  if (gap < kOpenGap)
    return false;
  a = angles[after];
  b = after == 0 ? angles.back() : angles[after - 1] + kTwoPi;
  return true;
}

}  // namespace

// ------------------------------------------------------------ curves

GkCartPoint3D Curve::at(double t) const {
  switch (kind) {
    case Line: return root + direction * t;
    case Ellipse: return root + major * std::cos(t) + minor() * std::sin(t);
    case Spline: return deBoor(*this, t);
    default: return root;
  }
}

// ------------------------------------------------------------ Model

Model::Model(Document doc) : m_doc(std::move(doc)) { build(); }

GkCartPoint3D Model::point(int record) const {
  const auto& records = m_doc.records();
  if (record < 0 || record >= int(records.size()))
    return {};
  const Record& r = records[record];
  const Field* f = r.field("position");
  return f != nullptr ? pointOf(r, *f) : GkCartPoint3D();
}

GkCartPoint3D Model::vertexPosition(int vertex) const {
  const auto& records = m_doc.records();
  if (vertex < 0 || vertex >= int(records.size()))
    return {};
  return point(int(pointerOf(records[vertex], "point")));
}

Curve Model::curve(int record) const {
  Curve c;
  const auto& records = m_doc.records();
  if (record < 0 || record >= int(records.size()))
    return c;
  const Record& r = records[record];
  if (!r.typed)
    return c;
  if (r.type == "straight-curve") {
    c.kind = Curve::Line;
    c.root = pointOf(r, *r.field("root"));
    c.direction = vectorOf(r, *r.field("direction"));
  } else if (r.type == "ellipse-curve") {
    c.kind = Curve::Ellipse;
    c.root = pointOf(r, *r.field("root"));
    c.normal = unit(vectorOf(r, *r.field("normal")));
    c.major = vectorOf(r, *r.field("major"));
    c.ratio = realOf(r, "ratio", 1);
  } else if (r.type == "intcurve-curve") {
    // The first B-spline in space of the data: its knots and control points.
    std::size_t i = 0;
    while (i < r.fields.size() && !(r.fields[i].role && std::strcmp(r.fields[i].role, "degree") == 0))
      ++i;
    if (i == r.fields.size())
      return c;
    c.degree = int(Document::integer(r, r.fields[i]));
    bool rational = false;
    for (; i < r.fields.size(); ++i) {
      const Field& f = r.fields[i];
      if (f.role == nullptr)
        continue;
      if (std::strcmp(f.role, "knot") == 0) {
        const double value = Document::real(r, f);
        const int64_t mult = Document::integer(r, r.fields[i + 1]);
        for (int64_t m = 0; m < mult; ++m)
          c.knots.push_back(value);
        ++i;
      } else if (std::strcmp(f.role, "cp") == 0) {
        break;
      }
    }
    for (; i + 2 < r.fields.size(); i += 3) {
      const Field& f = r.fields[i];
      if (f.role == nullptr || std::strcmp(f.role, "cp") != 0)
        break;
      c.points.emplace_back(Document::real(r, r.fields[i]), Document::real(r, r.fields[i + 1]),
                            Document::real(r, r.fields[i + 2]));
      if (i + 3 < r.fields.size() && r.fields[i + 3].role && std::strcmp(r.fields[i + 3].role, "w") == 0) {
        c.weights.push_back(Document::real(r, r.fields[i + 3]));
        rational = true;
        ++i;
      }
    }
    // Weights for some points only are damage: the curve is not used.
    if (!rational)
      c.weights.clear();
    else if (c.weights.size() != c.points.size())
      return Curve();
    // The end knots count the degree: one more at each end makes the whole vector.
    if (!c.knots.empty() && c.degree > 0) {
      c.knots.insert(c.knots.begin(), c.knots.front());
      c.knots.push_back(c.knots.back());
    }
    if (c.points.empty() || c.knots.size() != c.points.size() + c.degree + 1)
      return Curve();
    c.kind = Curve::Spline;
  }
  return c;
}

Surface Model::surface(int record) const {
  Surface s;
  const auto& records = m_doc.records();
  if (record < 0 || record >= int(records.size()))
    return s;
  const Record& r = records[record];
  if (!r.typed)
    return s;
  auto vec = [&](const char* role) { return vectorOf(r, *r.field(role)); };
  if (r.type == "plane-surface") {
    s.kind = Surface::Plane;
    s.root = pointOf(r, *r.field("root"));
    s.normal = unit(vec("normal"));
    s.major = vec("u");
  } else if (r.type == "cone-surface") {
    s.kind = Surface::Cone;
    s.root = pointOf(r, *r.field("root"));
    s.normal = unit(vec("normal"));
    s.major = vec("major");
    s.ratio = realOf(r, "ratio", 1);
    s.sine = realOf(r, "sin");
    s.cosine = realOf(r, "cos", 1);
  } else if (r.type == "sphere-surface") {
    s.kind = Surface::Sphere;
    s.root = pointOf(r, *r.field("root"));
    s.radius = std::fabs(realOf(r, "radius"));
    s.major = vec("u");
    s.normal = vec("pole");
  } else if (r.type == "torus-surface") {
    s.kind = Surface::Torus;
    s.root = pointOf(r, *r.field("root"));
    s.normal = unit(vec("normal"));
    s.radius = realOf(r, "major");
    s.minor = std::fabs(realOf(r, "minor"));
    s.major = vec("u");
  } else if (r.type == "spline-surface") {
    s.kind = Surface::Spline;
    for (std::size_t i = 0; i + 2 < r.fields.size(); ++i)
      if (r.fields[i].role && std::strcmp(r.fields[i].role, "cp") == 0) {
        s.points.emplace_back(Document::real(r, r.fields[i]), Document::real(r, r.fields[i + 1]),
                              Document::real(r, r.fields[i + 2]));
        i += 2;
      }
  }
  return s;
}

void Model::build() {
  const auto& records = m_doc.records();
  const int count = int(records.size());
  auto valid = [&](int64_t i) { return i >= 0 && i < count; };
  auto typedAs = [&](int64_t i, const char* type) { return valid(i) && records[i].typed && records[i].type == type; };
  for (int b = 0; b < count; ++b) {
    if (!(records[b].typed && records[b].type == "body"))
      continue;
    Body body;
    body.record = b;
    const int64_t transform = pointerOf(records[b], "transform");
    if (typedAs(transform, "transform"))
      body.transform = int(transform);
    std::set<int> geometry;
    std::set<int> vertices;
    std::vector<int> edgeOfRecord(count, -1);
    // Chains by "next" pointers end at -1 or where they meet themselves.
    auto chain = [&](int64_t first, const char* type, const std::function<void(int)>& visit) {
      std::set<int64_t> seen;
      for (int64_t i = first; typedAs(i, type) && seen.insert(i).second; i = pointerOf(records[i], "next"))
        visit(int(i));
    };
    chain(pointerOf(records[b], "lump"), "lump", [&](int lump) {
      chain(pointerOf(records[lump], "shell"), "shell", [&](int shell) {
        chain(pointerOf(records[shell], "face"), "face", [&](int faceRecord) {
          Face face;
          face.record = faceRecord;
          const int64_t surface = pointerOf(records[faceRecord], "surface");
          if (valid(surface)) {
            face.surface = int(surface);
            geometry.insert(int(surface));
          }
          chain(pointerOf(records[faceRecord], "loop"), "loop", [&](int loop) {
            chain(pointerOf(records[loop], "coedge"), "coedge", [&](int coedge) {
              const int64_t e = pointerOf(records[coedge], "edge");
              if (!typedAs(e, "edge"))
                return;
              if (edgeOfRecord[e] < 0) {
                const Record& er = records[e];
                Edge edge;
                edge.record = int(e);
                edge.reversed = flagOf(er, "sense");
                for (int side = 0; side < 2; ++side) {
                  const int64_t v = pointerOf(er, side == 0 ? "start" : "end");
                  if (!typedAs(v, "vertex"))
                    continue;
                  vertices.insert(int(v));
                  const int64_t p = pointerOf(records[v], "point");
                  if (typedAs(p, "point")) {
                    (side == 0 ? edge.start : edge.end) = int(p);
                    geometry.insert(int(p));
                  }
                }
                const int64_t c = pointerOf(er, "curve");
                if (valid(c)) {
                  edge.curve = int(c);
                  geometry.insert(int(c));
                }
                const Field* s = er.field("start-param");
                const Field* t = er.field("end-param");
                if (s != nullptr && t != nullptr) {
                  edge.hasParams = true;
                  edge.t0 = Document::real(er, *s);
                  edge.t1 = Document::real(er, *t);
                }
                edgeOfRecord[e] = int(body.edges.size());
                body.edges.push_back(edge);
              }
              face.edges.push_back(edgeOfRecord[e]);
            });
          });
          body.faces.push_back(std::move(face));
        });
      });
    });
    body.vertices.assign(vertices.begin(), vertices.end());
    body.geometry.assign(geometry.begin(), geometry.end());
    m_bodies.push_back(std::move(body));
  }
}

GkMatrix3D Model::placement(int body) const {
  GkMatrix3D m;
  const int t = m_bodies[body].transform;
  if (t < 0)
    return m;
  const Record& r = m_doc.records()[t];
  if (!r.typed)
    return m;
  const Field* rows[] = {r.field("x"), r.field("y"), r.field("z"), r.field("move")};
  if (rows[0] == nullptr) {
    // The literal form: the SAT words of the transform in one string.
    for (const Token& token : r.tokens)
      if (token.kind == TokenKind::Literal) {
        double v[13];
        const char* p = token.text.c_str();
        for (double& x : v) {
          char* end = nullptr;
          x = satNumber(p, &end);
          if (end == p)
            return m;
          p = end;
        }
        for (int row = 0; row < 4; ++row)
          m.SetRow(row, v[3 * row] * (row < 3 ? v[12] : 1), v[3 * row + 1] * (row < 3 ? v[12] : 1),
                   v[3 * row + 2] * (row < 3 ? v[12] : 1));
      }
    return m;
  }
  const double scale = realOf(r, "scale", 1);
  for (int row = 0; row < 4; ++row) {
    const GkVector3D v = vectorOf(r, *rows[row]) * (row < 3 ? scale : 1);
    m.SetRow(row, v.x, v.y, v.z);
  }
  m.ResetFlag();
  return m;
}

// ------------------------------------------------------------ box

void Model::includeBody(int b, GkCube& cube) const {
  const Body& body = m_bodies[b];
  const GkMatrix3D place = placement(b);
  const auto& records = m_doc.records();
  for (int v : body.vertices) {
    const int64_t p = pointerOf(records[v], "point");
    if (p >= 0)
      cube.Include(mapPoint(place, point(int(p))));
  }
  for (const Edge& e : body.edges) {
    const Curve c = curve(e.curve);
    if (c.kind == Curve::Ellipse) {
      std::vector<GkCartPoint3D> pts;
      edgePolygon(b, e, 0, 0, pts);
      // Extreme points of the arc in model coordinates, where the range holds them.
      const GkCartPoint3D centre = mapPoint(place, c.root);
      const GkVector3D M = mapVector(place, c.major);
      const GkVector3D N = mapVector(place, c.minor());
      double a = 0, z = kTwoPi;
      const GkCartPoint3D p0 = point(e.start), p1 = point(e.end);
      bool whole = e.start < 0 || p0.DistanceTo(p1) <= 1e-9 * (c.major.Length() + 1);
      if (!whole) {
        a = ellipseAngle(c, e.reversed ? p1 : p0);
        z = ellipseAngle(c, e.reversed ? p0 : p1);
        while (z <= a)
          z += kTwoPi;
      }
      const double m[3] = {M.x, M.y, M.z};
      const double n[3] = {N.x, N.y, N.z};
      for (int k = 0; k < 3; ++k) {
        const double t0 = std::atan2(n[k], m[k]);
        for (double t : {t0, t0 + kPi, t0 + kTwoPi, t0 - kPi})
          if (whole || (t >= a && t <= z) || (t + kTwoPi >= a && t + kTwoPi <= z))
            cube.Include(centre + M * std::cos(t) + N * std::sin(t));
      }
      for (const GkCartPoint3D& p : pts)
        cube.Include(p);
    } else if (c.kind == Curve::Spline) {
      for (const GkCartPoint3D& p : c.points)
        cube.Include(mapPoint(place, p));
    }
  }
  // Faces without edges (a whole sphere or torus) by their surface.
  for (const Face& f : body.faces) {
    if (!f.edges.empty())
      continue;
    const Surface s = surface(f.surface);
    if (s.kind == Surface::Sphere) {
      const GkCartPoint3D c = mapPoint(place, s.root);
      const double r = s.radius * mapVector(place, GkVector3D(1, 0, 0)).Length();
      cube.Include(c - GkVector3D(r, r, r));
      cube.Include(c + GkVector3D(r, r, r));
    } else if (s.kind == Surface::Torus) {
      const GkCartPoint3D c = mapPoint(place, s.root);
      const double scale = mapVector(place, GkVector3D(1, 0, 0)).Length();
      const GkVector3D n = unit(mapVector(place, s.normal));
      const double nk[3] = {n.x, n.y, n.z};
      double e[3];
      for (int k = 0; k < 3; ++k)
        e[k] = scale * (std::fabs(s.radius) * std::sqrt(std::max(0.0, 1 - nk[k] * nk[k])) + s.minor);
      cube.Include(c - GkVector3D(e[0], e[1], e[2]));
      cube.Include(c + GkVector3D(e[0], e[1], e[2]));
    } else if (s.kind == Surface::Spline) {
      for (const GkCartPoint3D& p : s.points)
        cube.Include(mapPoint(place, p));
    }
  }
}

// ------------------------------------------------------------ transform

void Model::transformBody(int b, const GkMatrix3D& matrix) {
  Body& body = m_bodies[b];
  auto& records = m_doc.records();
  double scale = 1, sense = 1;
  similarity(matrix, scale, sense);
  if (body.transform >= 0) {
    // The body keeps its geometry; its transform takes the move after it.
    Record& r = records[body.transform];
    GkMatrix3D whole = placement(b) * matrix;
    double s = 1, mirror = 1;
    similarity(whole, s, mirror);
    if (r.field("x") == nullptr) {
      // The literal form becomes the typed one.
      std::vector<Token> head;
      for (const Token& t : r.tokens)
        if (t.kind != TokenKind::Literal)
          head.push_back(t);
      r.tokens = head;
      r.fields.clear();
      for (std::size_t i = 0; i < head.size(); ++i)
        r.fields.push_back({head[i].kind == TokenKind::Pointer ? FieldKind::Pointer : FieldKind::Integer, int(i), 1,
                            i == 0 ? "attrib" : "history", nullptr, nullptr});
      static const BoolWords rotate{{"no_rotate", "rotate"}}, reflect{{"no_reflect", "reflect"}},
          shear{{"no_shear", "shear"}};
      const char* roles[] = {"x", "y", "z", "move"};
      for (const char* role : roles) {
        Token t;
        t.kind = TokenKind::Vector;
        r.tokens.push_back(t);
        r.fields.push_back({FieldKind::Vector, int(r.tokens.size() - 1), 1, role, nullptr, nullptr});
      }
      Token real;
      real.kind = TokenKind::Real;
      r.tokens.push_back(real);
      r.fields.push_back({FieldKind::Real, int(r.tokens.size() - 1), 1, "scale", nullptr, nullptr});
      for (const BoolWords* w : {&rotate, &reflect, &shear}) {
        Token flag;
        flag.kind = TokenKind::Bool;
        r.tokens.push_back(flag);
        r.fields.push_back({FieldKind::Bool, int(r.tokens.size() - 1), 1,
                            w == &rotate ? "rotate" : w == &reflect ? "reflect" : "shear", w, nullptr});
      }
      r.typed = true;
    }
    const char* roles[] = {"x", "y", "z", "move"};
    bool turned = false;
    for (int row = 0; row < 4; ++row) {
      const double f = row < 3 ? 1 / s : 1;
      const double v[3] = {whole.Get(row, 0) * f, whole.Get(row, 1) * f, whole.Get(row, 2) * f};
      if (row < 3)
        for (int k = 0; k < 3; ++k)
          turned = turned || std::fabs(v[k] - (k == row ? 1 : 0)) > 1e-12;
      setTriple(r, *r.field(roles[row]), v[0], v[1], v[2]);
    }
    Document::setReal(r, *r.field("scale"), 0, s);
    auto setFlag = [&](const char* role, bool value) {
      const Field* f = r.field(role);
      if (f != nullptr && r.tokens[f->token].n != (value ? 1 : 0)) {
        r.tokens[f->token].n = value ? 1 : 0;
        r.changed = true;
      }
    };
    setFlag("rotate", turned);
    setFlag("reflect", mirror < 0);
    r.changed = true;
    return;
  }
  for (int g : body.geometry) {
    Record& r = records[g];
    if (!r.typed)
      continue;
    bool changed = false;
    for (std::size_t i = 0; i < r.fields.size(); ++i) {
      const Field& f = r.fields[i];
      if (f.role == nullptr)
        continue;
      const std::string role = f.role;
      if ((role == "root" || role == "position") && f.kind == FieldKind::Position) {
        const GkCartPoint3D p = mapPoint(matrix, pointOf(r, f));
        setTriple(r, f, p.x, p.y, p.z);
      } else if (f.kind == FieldKind::Vector &&
                 (role == "normal" || role == "direction" || role == "u" || role == "pole")) {
        // Directions stay unit vectors; a mirror turns normals so that the
        // curves keep their sense of running.
        const double length = vectorOf(r, f).Length();
        GkVector3D v = unit(mapVector(matrix, vectorOf(r, f))) * length;
        if (role == "normal")
          v = v * sense;
        setTriple(r, f, v.x, v.y, v.z);
      } else if (f.kind == FieldKind::Vector && role == "major") {
        const GkVector3D v = mapVector(matrix, vectorOf(r, f));
        setTriple(r, f, v.x, v.y, v.z);
      } else if (f.kind == FieldKind::Real &&
                 (role == "major" || role == "minor" || role == "radius" || role == "scale")) {
        Document::setReal(r, f, 0, Document::real(r, f) * scale);
      } else if (role == "cp" && f.kind == FieldKind::Real && i + 2 < r.fields.size()) {
        const GkCartPoint3D p = mapPoint(matrix, GkCartPoint3D(Document::real(r, f), Document::real(r, r.fields[i + 1]),
                                                                Document::real(r, r.fields[i + 2])));
        Document::setReal(r, f, 0, p.x);
        Document::setReal(r, r.fields[i + 1], 0, p.y);
        Document::setReal(r, r.fields[i + 2], 0, p.z);
        i += 2;
      }
      changed = true;
    }
    (void)changed;
  }
  // Parameters along straight lines are lengths.
  if (scale != 1)
    for (Edge& e : body.edges) {
      if (!e.hasParams || curve(e.curve).kind != Curve::Line)
        continue;
      Record& er = records[e.record];
      e.t0 *= scale;
      e.t1 *= scale;
      Document::setReal(er, *er.field("start-param"), 0, e.t0);
      Document::setReal(er, *er.field("end-param"), 0, e.t1);
    }
}

// ------------------------------------------------------------ polygons

void Model::edgePolygon(int b, const Edge& e, double sag, double angle, std::vector<GkCartPoint3D>& out) const {
  const GkMatrix3D place = placement(b);
  const GkCartPoint3D p0 = point(e.start), p1 = e.end >= 0 ? point(e.end) : p0;
  const Curve c = curve(e.curve);
  const std::size_t first = out.size();
  if (c.kind == Curve::Ellipse) {
    const double size = c.major.Length();
    const double tol = 1e-6 * (size + p0.DistanceTo(c.root)) + 1e-9;
    double a = 0, z = kTwoPi;
    bool done = false;
    if (e.hasParams) {
      a = e.reversed ? -e.t1 : e.t0;
      z = e.reversed ? -e.t0 : e.t1;
      const GkCartPoint3D s = c.at(e.reversed ? z : a), f = c.at(e.reversed ? a : z);
      done = z > a && (e.start < 0 || (s.DistanceTo(p0) <= tol && f.DistanceTo(p1) <= tol));
    }
    if (!done) {
      if (e.start >= 0 && p0.DistanceTo(p1) > tol) {
        a = ellipseAngle(c, e.reversed ? p1 : p0);
        z = ellipseAngle(c, e.reversed ? p0 : p1);
        while (z <= a)
          z += kTwoPi;
      } else {
        a = e.start >= 0 ? ellipseAngle(c, p0) : 0;
        z = a + kTwoPi;
      }
    }
    const int n = circleSteps(size, z - a, sag, angle);
    for (int i = 0; i <= n; ++i)
      out.push_back(c.at(a + (z - a) * i / n));
  } else if (c.kind == Curve::Spline) {
    double a = c.knots[c.degree], z = c.knots[c.points.size()];
    if (e.hasParams) {
      const double s = e.reversed ? -e.t1 : e.t0, f = e.reversed ? -e.t0 : e.t1;
      if (f > s) {
        a = std::max(a, s);
        z = std::min(z, f);
      }
    }
    adaptive([&](double t) { return c.at(t); }, a, z, std::max<int>(8, int(c.points.size()) * 2),
             sag > 0 ? sag : 1e-3 * (p0.DistanceTo(p1) + 1), out);
  } else {
    out.push_back(p0);
    out.push_back(p1);
  }
  for (std::size_t i = first; i < out.size(); ++i)
    out[i] = mapPoint(place, out[i]);
}

void Model::faceRange(int b, const Face& face, const Surface& s, double range[4], bool full[2]) const {
  std::vector<double> us, vs;
  for (int index : face.edges) {
    std::vector<GkCartPoint3D> pts;
    const Edge& e = m_bodies[b].edges[index];
    // In the body's own coordinates.
    const GkCartPoint3D p0 = point(e.start), p1 = e.end >= 0 ? point(e.end) : p0;
    const Curve c = curve(e.curve);
    if (c.kind == Curve::Ellipse || c.kind == Curve::Spline) {
      edgePolygon(b, e, 0, 0.05, pts);
      GkMatrix3D back;
      placement(b).Div(back, 1e-30);
      for (GkCartPoint3D& p : pts)
        p.Transform(back);
    } else {
      pts = {p0, p1};
    }
    for (const GkCartPoint3D& p : pts) {
      double u = 0, v = 0;
      bool uKnown = true;
      surfaceParams(s, p, u, v, uKnown);
      if (uKnown)
        us.push_back(u);
      vs.push_back(v);
    }
  }
  full[0] = !angleSpan(us, range[0], range[1]);
  if (full[0]) {
    range[0] = 0;
    range[1] = kTwoPi;
  }
  if (s.kind == Surface::Torus) {
    full[1] = !angleSpan(vs, range[2], range[3]);
    if (full[1]) {
      range[2] = 0;
      range[3] = kTwoPi;
    }
  } else {
    full[1] = false;
    if (vs.empty()) {
      range[2] = s.kind == Surface::Sphere ? -kPi / 2 : 0;
      range[3] = s.kind == Surface::Sphere ? kPi / 2 : 0;
    } else {
      range[2] = *std::min_element(vs.begin(), vs.end());
      range[3] = *std::max_element(vs.begin(), vs.end());
    }
  }
}

void Model::isolines(int b, const Face& face, unsigned long uCount, unsigned long vCount, double sag, double angle,
                     std::vector<std::vector<GkCartPoint3D>>& out) const {
  const Surface s = surface(face.surface);
  if (s.kind != Surface::Cone && s.kind != Surface::Sphere && s.kind != Surface::Torus)
    return;
  double range[4];
  bool full[2];
  faceRange(b, face, s, range, full);
  if (range[3] - range[2] <= 0 && s.kind == Surface::Cone)
    return;
  const GkMatrix3D place = placement(b);
  auto positions = [](double a, double z, bool whole, unsigned long count) {
    std::vector<double> t;
    count = std::min<unsigned long>(count, 1000);
    for (unsigned long k = 0; k < count; ++k)
      t.push_back(whole ? a + (z - a) * double(k) / double(count) : a + (z - a) * double(k + 1) / double(count + 1));
    return t;
  };
  const double size = s.kind == Surface::Cone ? s.major.Length() : s.kind == Surface::Sphere ? s.radius : s.radius + s.minor;
  // Lines of one u across v.
  for (double u : positions(range[0], range[1], full[0], uCount)) {
    std::vector<GkCartPoint3D> line;
    if (s.kind == Surface::Cone) {
      line = {surfacePoint(s, u, range[2]), surfacePoint(s, u, range[3])};
    } else {
      const double r = s.kind == Surface::Sphere ? s.radius : s.minor;
      const int n = circleSteps(r, range[3] - range[2], sag, angle);
      for (int i = 0; i <= n; ++i)
        line.push_back(surfacePoint(s, u, range[2] + (range[3] - range[2]) * i / n));
    }
    for (GkCartPoint3D& p : line)
      p = mapPoint(place, p);
    out.push_back(std::move(line));
  }
  // Lines of one v round u.
  for (double v : positions(range[2], range[3], full[1], vCount)) {
    std::vector<GkCartPoint3D> line;
    const int n = circleSteps(size, range[1] - range[0], sag, angle);
    for (int i = 0; i <= n; ++i)
      line.push_back(mapPoint(place, surfacePoint(s, range[0] + (range[1] - range[0]) * i / n, v)));
    out.push_back(std::move(line));
  }
}

bool Model::silhouette(int b, const Face& face, const GkVector3D& view, RPArray<GkCurve3D>& curves,
                       const GkMatrix3D& after) const {
  const Surface s = surface(face.surface);
  const GkMatrix3D place = placement(b) * after;
  if (s.kind == Surface::Sphere) {
    const GkCartPoint3D centre = mapPoint(place, s.root);
    const double radius = s.radius * mapVector(place, GkVector3D(1, 0, 0)).Length();
    GkVector3D d = view;
    if (!d.Normalize())
      return false;
    curves.Add(new GkArc3D(GkPlacement3D(centre, d), radius, radius, kTwoPi));
    return true;
  }
  if (s.kind != Surface::Cone)
    return false;
  double range[4];
  bool full[2];
  faceRange(b, face, s, range, full);
  // The view in the body's coordinates.
  GkMatrix3D back;
  if (!place.Div(back, 1e-30))
    return false;
  GkVector3D d = mapVector(back, view);
  if (!d.Normalize())
    return false;
  // Where the surface normal is at right angles to the view.
  auto normalAt = [&](double u) {
    const double h = (range[2] + range[3]) / 2;
    const double du = 1e-6, dh = 1e-6 * (std::fabs(h) + s.major.Length() + 1);
    const GkVector3D tu = surfacePoint(s, u + du, h) - surfacePoint(s, u - du, h);
    const GkVector3D tv = surfacePoint(s, u, h + dh) - surfacePoint(s, u, h - dh);
    return tu.Cross(tv).Dot(d);
  };
  const int steps = 720;
  double previous = normalAt(0);
  for (int i = 1; i <= steps; ++i) {
    const double u1 = kTwoPi * i / steps;
    const double value = normalAt(u1);
    if ((previous < 0) != (value < 0) && previous != value) {
      double lo = kTwoPi * (i - 1) / steps, hi = u1, flo = previous;
      for (int k = 0; k < 50; ++k) {
        const double mid = (lo + hi) / 2;
        const double fm = normalAt(mid);
        if ((fm < 0) == (flo < 0)) {
          lo = mid;
          flo = fm;
        } else {
          hi = mid;
        }
      }
      double u = (lo + hi) / 2;
      bool inside = full[0];
      for (double shift : {-kTwoPi, 0.0, kTwoPi})
        inside = inside || (u + shift >= range[0] - 1e-9 && u + shift <= range[1] + 1e-9);
      if (inside) {
        const GkCartPoint3D p0 = mapPoint(place, surfacePoint(s, u, range[2]));
        const GkCartPoint3D p1 = mapPoint(place, surfacePoint(s, u, range[3]));
        if (p0.DistanceTo(p1) > 0)
          curves.Add(new GkLineSegment3D(p0, p1));
      }
    }
    previous = value;
  }
  return true;
}

}  // namespace gmk_acis
