/*
 * Turns the linked records of an ACIS document into bodies of faces and edges and answers
 * geometric questions about them: boxes, edge polygons, isolines, outlines and samples. build()
 * walks the record pointers once and keeps record indices; curve(), surface() and placement()
 * decode the records anew at each call, so a move written into the records shows at once. Work on
 * evaluators runs in the body's own coordinates, and the results are mapped by the placement last.
 * Edge parameters are cached in each Edge as well as in its record, so transformBody must update
 * both.
 */
#include "acis/AcisModel.h"

#include "acis/FaceGeometry.h"
#include "SurfaceEval.h"

#include <gmk/GkCurves3D.h>
#include <gmk/GkPlacement.h>
#include <gmk/Math.h>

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

const Field* roleField(const Record& r, const char* role) { return r.field(role); }

// The index held by a pointer field, or -1 when the field is absent or of another kind. Chains of
// records end on that -1, so it must stay outside the valid indices.
int64_t pointerOf(const Record& r, const char* role) {
  const Field* f = roleField(r, role);
  return f != nullptr && f->kind == FieldKind::Pointer ? r.tokens[f->token].n : -1;
}

// A missing field, or one that is no Bool, reads as false, so an absent sense means not reversed.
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

// Callers pass 1 as the fallback for ratio, scale and cosine, so that a missing value leaves the
// shape as it is.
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
  // The triple product of the rows is the signed volume the unit cube is mapped to, so its cube
  // root is the scale and its sign the sense. Rows (0,2,0), (-2,0,0), (0,0,2) give 8, so scale 2
  // and sense 1. One number can describe only a uniform scale.
  const GkVector3D x(m.Get(0, 0), m.Get(0, 1), m.Get(0, 2));
  const GkVector3D y(m.Get(1, 0), m.Get(1, 1), m.Get(1, 2));
  const GkVector3D z(m.Get(2, 0), m.Get(2, 1), m.Get(2, 2));
  scale = std::cbrt(std::fabs(x.Cross(y).Dot(z)));
  // A degenerate matrix has no volume; the length of its first row then stands in for the scale.
  if (!(scale > 0))
    scale = x.Length();
  sense = x.Cross(y).Dot(z) < 0 ? -1 : 1;
}

// The number of steps that keeps a turn of `sweep` radians on a circle of
// `radius` within the sag and the angle.
int circleSteps(double radius, double sweep, double sag, double angle) {
  // The chord over a step h leaves the circle by radius * (1 - cos(h / 2)), which solved for h
  // gives the acos. Radius 10 and sag 0.1 give h = 0.283, so a full turn takes 23 steps if the
  // angle allows that much; with sag and angle both 0 the default of 0.1 gives 63. A sag not below
  // the radius is ignored, and the angle alone decides.
  double step = angle > 0 ? angle : 0.1;
  if (radius > 0 && sag > 0 && sag < radius)
    step = std::min(step, 2 * std::acos(1 - sag / radius));
  const double n = std::ceil(std::fabs(sweep) / step);
  // At least one step comes back, so callers may divide by the count.
  return int(std::clamp(n, 1.0, double(kMaxSteps)));
}

// B-spline evaluation (de Boor) in homogeneous coordinates.
GkCartPoint3D deBoor(const Curve& c, double t) {
  // Needs points + degree + 1 knots. If the count is off, the first control point is the answer
  // for any t; without points it is a default point.
  const int p = c.degree;
  const int n = int(c.points.size());
  const auto& U = c.knots;
  if (n == 0)
    return {};
  if (int(U.size()) != n + p + 1 || p < 1)
    return c.points.front();
  // The basis functions sum to one only between U[p] and U[n], so t is held there. The search for
  // the span stops at n - 1, so a t at the very end uses the last span instead of running past it.
  t = std::clamp(t, U[p], U[n]);
  int k = p;
  while (k < n - 1 && t >= U[k + 1])
    ++k;
  std::vector<double> x(p + 1), y(p + 1), z(p + 1), w(p + 1);
  for (int j = 0; j <= p; ++j) {
    const int i = k - p + j;
    // Weighted points blend linearly as x*w, y*w, z*w and w, and the division by w waits until the
    // end. Without weights every w is 1 and the division changes nothing.
    const double wi = c.weights.empty() ? 1.0 : c.weights[i];
    x[j] = c.points[i].x * wi;
    y[j] = c.points[i].y * wi;
    z[j] = c.points[i].z * wi;
    w[j] = wi;
  }
  // Each round blends neighbours from the top index down, because slot j - 1 must still hold the
  // value of the round before. Repeated knots make d zero, where a = 0 avoids the division. The
  // result ends up in slot p.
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
  // Projecting on both axes and dividing by their squared lengths undoes the stretch, so the
  // answer is the parameter Curve::at takes and not the geometric angle. With half axes 2 and 1,
  // the point (1.414, 0.707) gives x = y = 0.707 and so pi/4. The result lies in -pi..pi; callers
  // add full turns to get an ordered range.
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
  // The range is first cut into `start` equal pieces, since the test at the middle is blind to a
  // curve that swings evenly to both sides of its chord. `start` must be at least 1.
  std::vector<double> ts;
  for (int i = 0; i <= start; ++i)
    ts.push_back(a + (b - a) * i / start);
  std::vector<double> result{ts.front()};
  std::function<void(double, double, int)> refine = [&](double t0, double t1, int depth) {
    const GkCartPoint3D p0 = f(t0), p1 = f(t1), pm = f((t0 + t1) / 2);
    const GkCartPoint3D mid(p0.x + (p1.x - p0.x) / 2, p0.y + (p1.y - p0.y) / 2, p0.z + (p1.z - p0.z) / 2);
    // Ten halvings limit each starting piece to 1024 parts, and kMaxSteps stops further splitting
    // once the list is long. Taking the left half first keeps the parameters in ascending order.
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

bool hasRole(const Field& f, const char* role) { return f.role != nullptr && std::strcmp(f.role, role) == 0; }

// The approximation of a spline surface record: the B-spline that the field
// of role "spline" names. Anything that does not add up leaves no points.
void splineOf(const Record& r, Surface& s) {
  // `i` is one cursor that only moves forward through the fields, so the order of the reads below
  // must match the order of the fields in the record.
  std::size_t i = 0;
  while (i < r.fields.size() && !hasRole(r.fields[i], "spline"))
    ++i;
  if (i >= r.fields.size())
    return;
  const std::string& name = r.tokens[r.fields[i].token].text;
  if (name != "nubs" && name != "nurbs")
    return;
  const bool rational = name == "nurbs";
  ++i;
  // Skips to the next field of the role and leaves the cursor just behind it; null once the fields
  // run out.
  auto next = [&](const char* role) -> const Field* {
    while (i < r.fields.size() && !hasRole(r.fields[i], role))
      ++i;
    return i < r.fields.size() ? &r.fields[i++] : nullptr;
  };
  // Braced initialisers are evaluated from left to right, so the cursor passes the first degree
  // before it looks for the second.
  const Field* degrees[2] = {next("degree"), next("degree-v")};
  const Field* counts[2] = {next("knots"), next("knots-v")};
  if (!degrees[0] || !degrees[1] || !counts[0] || !counts[1])
    return;
  // Everything is gathered in a copy that replaces `s` only at the end, so a return halfway leaves
  // the surface without points, for which evaluatorOf gives null.
  Surface spline = s;
  for (int k = 0; k < 2; ++k) {
    spline.degree[k] = int(Document::integer(r, *degrees[k]));
    const int64_t n = Document::integer(r, *counts[k]);
    for (int64_t j = 0; j < n; ++j) {
      const Field* knot = next("knot");
      // A knot value must be followed directly by its multiplicity; a value of multiplicity 3
      // enters the vector three times.
      if (knot == nullptr || i >= r.fields.size() || !hasRole(r.fields[i], "mult"))
        return;
      const double value = Document::real(r, *knot);
      for (int64_t m = Document::integer(r, r.fields[i++]); m > 0; --m)
        spline.knots[k].push_back(value);
    }
    if (spline.degree[k] < 1 || spline.knots[k].empty())
      return;
    // The end knots count the degree: one more at each end makes the whole vector.
    spline.knots[k].insert(spline.knots[k].begin(), spline.knots[k].front());
    spline.knots[k].push_back(spline.knots[k].back());
    // A knot vector is as long as the number of control points plus the degree plus one. Cubic
    // knots 0 and 1, each of multiplicity 3, make 6 entries, 8 with the added ends, and so 8 - 3 -
    // 1 = 4 points.
    spline.count[k] = int(spline.knots[k].size()) - spline.degree[k] - 1;
    if (spline.count[k] < 1)
      return;
  }
  const std::size_t total = std::size_t(spline.count[0]) * std::size_t(spline.count[1]);
  for (std::size_t p = 0; p < total; ++p) {
    // The role is checked on the first coordinate, and the two fields after it are read as y and
    // z. In a rational surface a weight must follow each point, or the whole spline is dropped.
    if (i + 2 >= r.fields.size() || !hasRole(r.fields[i], "cp"))
      return;
    spline.points.emplace_back(Document::real(r, r.fields[i]), Document::real(r, r.fields[i + 1]),
                               Document::real(r, r.fields[i + 2]));
    i += 3;
    if (rational) {
      if (i >= r.fields.size() || !hasRole(r.fields[i], "w"))
        return;
      spline.weights.push_back(Document::real(r, r.fields[i++]));
    }
  }
  s = std::move(spline);
}

}  // namespace

// ------------------------------------------------------------ curves

GkCartPoint3D Curve::at(double t) const {
  // A line's parameter counts lengths of `direction`, which is why scaling a body's geometry
  // scales its line parameters as well. An ellipse's parameter is an angle in radians.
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
  // An index out of range, such as the -1 of a missing pointer, gives a default point;
  // vertexPosition relies on this when a vertex names no point.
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

// Decodes a record into a Curve. A record that is out of range, untyped or of a type not listed
// here leaves the Curve as it was constructed.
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
    // The curve's approximation, a B-spline in space: its knots and control
    // points. A curve saved without one has no points to step.
    std::size_t i = 0;
    // The degree must come right after the field that names the spline; otherwise the curve is
    // returned before any knot is read.
    while (i < r.fields.size() && !(r.fields[i].role && std::strcmp(r.fields[i].role, "spline") == 0))
      ++i;
    ++i;
    if (i >= r.fields.size() || !(r.fields[i].role && std::strcmp(r.fields[i].role, "degree") == 0))
      return c;
    c.degree = int(Document::integer(r, r.fields[i]));
    bool rational = false;
    for (; i < r.fields.size(); ++i) {
      const Field& f = r.fields[i];
      if (f.role == nullptr)
        continue;
      if (std::strcmp(f.role, "knot") == 0) {
        const double value = Document::real(r, f);
        // The field after a knot is its multiplicity, and both are consumed here. The loop ends at
        // the first control point and leaves `i` on it for the next loop.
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
      // A weight, where there is one, is the fourth field of a point: the loop's own stride is 3,
      // and the weight adds one more.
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
    // The kind becomes Spline only with points + degree + 1 knots, so deBoor and edgePolygon can
    // index knots[degree] and knots[points.size()]. Four cubic points need 8 knots.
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
    // For a cone the length of `major` is the radius at the root, so it must not be normalised.
    // For a plane, sphere or torus the same member only gives the direction of u, and the sizes
    // are held in `radius` and `minor`.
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
    // The tube radius loses its sign here while the other radius keeps it, so includeBody takes
    // the absolute value of `radius` itself.
    s.minor = std::fabs(realOf(r, "minor"));
    s.major = vec("u");
  } else if (r.type == "spline-surface") {
    s.kind = Surface::Spline;
    splineOf(r, s);
  }
  return s;
}

namespace {

// An orthonormal frame on the mapped axis and reference direction.
GkPlacement3D frameOf(const GkCartPoint3D& origin, GkVector3D z, GkVector3D x) {
  if (!z.Normalize())
    z = GkVector3D(0, 0, 1);
  // Taking away the part of x along z makes the frame orthonormal even if the two vectors are not
  // quite square: z = (0,0,1) with x = (1,0,1) gives (1,0,0).
  x = x - z * x.Dot(z);
  if (!x.Normalize()) {
    // If x is zero or runs along z, a coordinate axis replaces it: X, or Y once z lies within
    // about 26 degrees of X, so that something is left after the projection.
    x = std::fabs(z.x) < 0.9 ? GkVector3D(1, 0, 0) : GkVector3D(0, 1, 0);
    x = x - z * x.Dot(z);
    x.Normalize();
  }
  return GkPlacement3D(origin, x, z.Cross(x));
}

}  // namespace

// Null means there is nothing to evaluate: a cone without a radius, a sphere without a size, a
// spline without points or a kind not listed. Callers must test for it. With a default matrix the
// evaluator works in the body's own coordinates.
std::unique_ptr<gmk::geom::Surface> evaluatorOf(const Surface& s, const GkMatrix3D& place) {
  // One mapped unit vector measures the scale, which is right only if the matrix scales uniformly.
  // The sizes are multiplied by it apart, since frameOf normalises its axes and loses it.
  const double scale = mapVector(place, GkVector3D(1, 0, 0)).Length();
  const GkCartPoint3D origin = mapPoint(place, s.root);
  switch (s.kind) {
    case Surface::Plane:
      return gmk::geom::MakePlane(frameOf(origin, mapVector(place, s.normal), mapVector(place, s.major)));
    case Surface::Cone: {
      const double a = s.major.Length();
      if (!(a > 0))
        return nullptr;
      const GkPlacement3D frame = frameOf(origin, mapVector(place, s.normal), mapVector(place, s.major));
      // The tangent of the cone's half angle, so sine 0.6 and cosine 0.8 give 0.75; a sine of 0
      // means a cylinder.
      const double slope = s.cosine != 0 ? s.sine / s.cosine : 0;
      return gmk::geom::MakeCone(frame, a * scale, a * std::fabs(s.ratio) * scale, slope);
    }
    case Surface::Sphere:
      if (!(s.radius > 0))
        return nullptr;
      return gmk::geom::MakeSphere(frameOf(origin, mapVector(place, s.normal), mapVector(place, s.major)),
                                   s.radius * scale);
    case Surface::Torus:
      return gmk::geom::MakeTorus(frameOf(origin, mapVector(place, s.normal), mapVector(place, s.major)),
                                  s.radius * scale, s.minor * scale);
    case Surface::Spline: {
      if (s.points.empty())
        return nullptr;
      std::vector<GkCartPoint3D> points;
      points.reserve(s.points.size());
      // Mapping the control points maps the whole spline, so knots and weights go through
      // unchanged.
      for (const GkCartPoint3D& p : s.points)
        points.push_back(mapPoint(place, p));
      return gmk::geom::MakeSpline(s.degree[0], s.degree[1], s.knots[0], s.knots[1], std::move(points), s.weights);
    }
    default: return nullptr;
  }
}

void Model::build() {
  const auto& records = m_doc.records();
  const int count = int(records.size());
  // Pointers come from the data, so they are checked for range, and for type where one type is
  // expected, before a record is read through them.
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
    // Sets, so that a point, curve or surface shared by several faces is listed once:
    // transformBody moves the listed records one by one, and a second entry would move the same
    // record twice.
    std::set<int> geometry;
    std::set<int> vertices;
    // The place of each edge record in body.edges, -1 until it is first met. Coedges on both sides
    // of an edge thus lead to the same Edge. The table starts afresh for each body.
    std::vector<int> edgeOfRecord(count, -1);
    // Chains by "next" pointers end at -1 or where they meet themselves.
    auto chain = [&](int64_t first, const char* type, const std::function<void(int)>& visit) {
      std::set<int64_t> seen;
      // The insert fails for a record already seen, which ends rings: coedges 5, 6 and 7, with 7
      // pointing back to 5, are visited once each.
      for (int64_t i = first; typedAs(i, type) && seen.insert(i).second; i = pointerOf(records[i], "next"))
        visit(int(i));
    };
    chain(pointerOf(records[b], "lump"), "lump", [&](int lump) {
      chain(pointerOf(records[lump], "shell"), "shell", [&](int shell) {
        chain(pointerOf(records[shell], "face"), "face", [&](int faceRecord) {
          Face face;
          face.record = faceRecord;
          face.reversed = flagOf(records[faceRecord], "sense");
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
                // Parameters count only as a pair; one without the other is left unused.
                if (s != nullptr && t != nullptr) {
                  edge.hasParams = true;
                  edge.t0 = Document::real(er, *s);
                  edge.t1 = Document::real(er, *t);
                }
                edgeOfRecord[e] = int(body.edges.size());
                body.edges.push_back(edge);
              }
              // `edges` and `against` run in parallel with one entry per coedge, so an edge used
              // twice by a face, as along a seam, is listed twice.
              face.edges.push_back(edgeOfRecord[e]);
              face.against.push_back(flagOf(records[coedge], "sense"));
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

// Points are row vectors: the first three rows are the images of the axes and the fourth is the
// move. A body without a typed transform record gets the default matrix.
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
        // Nine numbers for the axes, three for the move and the scale last. All 13 must parse
        // before any row is set, so a text cut short leaves the default matrix.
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
  // The scale multiplies the axes but not the move: with scale 2, unit axes and the move (5,0,0),
  // the point (1,0,0) lands at (7,0,0).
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
  // The vertices settle straight edges, whose ends are their extremes. Curved edges and faces
  // without edges can reach further and are added below.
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
        // A reversed edge runs against its curve, so the curve's own range begins at the edge's
        // end point. Raising z past a makes the range run forward: a = 3 and z = -3 become
        // 3..3.283.
        a = ellipseAngle(c, e.reversed ? p1 : p0);
        z = ellipseAngle(c, e.reversed ? p0 : p1);
        while (z <= a)
          z += kTwoPi;
      }
      const double m[3] = {M.x, M.y, M.z};
      const double n[3] = {N.x, N.y, N.z};
      for (int k = 0; k < 3; ++k) {
        // Along one axis the ellipse runs as centre + m cos t + n sin t, with its extremes at
        // atan2(n, m) and half a turn on. M = (3,0,0) and N = (0,2,0) give t = 0 and pi for x, so
        // 3 to either side of the centre.
        const double t0 = std::atan2(n[k], m[k]);
        // The same two angles are tried some turns apart, because a..z starts anywhere in -pi..pi
        // and can end a full turn later.
        for (double t : {t0, t0 + kPi, t0 + kTwoPi, t0 - kPi})
          if (whole || (t >= a && t <= z) || (t + kTwoPi >= a && t + kTwoPi <= z))
            cube.Include(centre + M * std::cos(t) + N * std::sin(t));
      }
      // The stepped arc brings in its two ends, which need not be extremes of the ellipse.
      for (const GkCartPoint3D& p : pts)
        cube.Include(p);
    } else if (c.kind == Curve::Spline) {
      // With positive weights a spline stays inside the hull of its control points, so the box
      // holds the curve but may be larger than it.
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
      // Along axis k the circle of tube centres reaches radius * sqrt(1 - n_k^2), and the tube
      // adds `minor`. The normal (0,0,1) with radius 10 and minor 2 gives 12, 12 and 2. The max
      // keeps rounding from putting a negative number under the root.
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
  // A move goes to one place only: into the body's transform record if it has one, otherwise into
  // its geometry records. Doing both would move the body twice.
  Body& body = m_bodies[b];
  auto& records = m_doc.records();
  double scale = 1, sense = 1;
  similarity(matrix, scale, sense);
  if (body.transform >= 0) {
    // The body keeps its geometry; its transform takes the move after it.
    Record& r = records[body.transform];
    // This must be computed before the record is rebuilt, since placement() reads the literal that
    // the rebuild removes.
    GkMatrix3D whole = placement(b) * matrix;
    double s = 1, mirror = 1;
    similarity(whole, s, mirror);
    if (r.field("x") == nullptr) {
      // The literal form becomes the typed one.
      std::vector<Token> head;
      // The other tokens are kept, but the fields are made again from nothing, because they refer
      // to tokens by index and the indices shift when the literal goes.
      for (const Token& t : r.tokens)
        if (t.kind != TokenKind::Literal)
          head.push_back(t);
      r.tokens = head;
      r.fields.clear();
      for (std::size_t i = 0; i < head.size(); ++i)
        r.fields.push_back({head[i].kind == TokenKind::Pointer ? FieldKind::Pointer : FieldKind::Integer, int(i), 1,
                            i == 0 ? "attrib" : "history", nullptr, nullptr});
      // Static because the fields store pointers to these words, which must outlive the call.
      static const BoolWords rotate{{"no_rotate", "rotate"}}, reflect{{"no_reflect", "reflect"}},
          shear{{"no_shear", "shear"}};
      // The new tokens get only a kind here; their values are set further down by the code that
      // also serves records that had the typed form already.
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
      // The axes are stored at unit length with the scale in a field of its own, the form that
      // placement() multiplies out again. The move is stored as it is.
      const double f = row < 3 ? 1 / s : 1;
      const double v[3] = {whole.Get(row, 0) * f, whole.Get(row, 1) * f, whole.Get(row, 2) * f};
      // An axis that is off its coordinate axis by more than 1e-12 counts as a turn. A mirror
      // therefore sets this flag too, while a pure move or uniform scale does not.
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
  // Without a transform record the coordinates themselves are rewritten. Fields are told apart by
  // role and kind together, as `major` is a vector in an ellipse or cone but a radius in a torus.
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
        // Mirrored in x, a circle with normal (0,0,1) and major (1,0,0) gets the major (-1,0,0)
        // and, through `sense`, the normal (0,0,-1). Their cross product stays (0,1,0), so each
        // parameter still leads to the mirror image of its old point.
        if (role == "normal")
          v = v * sense;
        setTriple(r, f, v.x, v.y, v.z);
      } else if (f.kind == FieldKind::Vector && role == "major") {
        // This vector carries a radius in its length, so unlike the directions above it keeps the
        // scale.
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
        // The three coordinates of a control point are mapped together; skipping y and z keeps
        // them from being looked at as fields of their own.
        i += 2;
      }
      changed = true;
    }
    (void)changed;
  }
  // Parameters along straight lines are lengths.
  if (scale != 1)
    for (Edge& e : body.edges) {
      // Angles and knot values do not depend on size and stay as they are. For a line, scale 2
      // turns 0..5 into 0..10, in the Edge and in its record alike, so that the two agree.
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
  // `out` may hold points already, so only those from here on are mapped by the placement at the
  // end.
  const std::size_t first = out.size();
  if (c.kind == Curve::Ellipse) {
    const double size = c.major.Length();
    const double tol = 1e-6 * (size + p0.DistanceTo(c.root)) + 1e-9;
    double a = 0, z = kTwoPi;
    bool done = false;
    if (e.hasParams) {
      // A reversed edge counts its parameters along the negated curve, so -t1..-t0 is the range on
      // the curve itself: -2..-1 becomes 1..2. The range is used only if it runs forward and its
      // ends fall on the edge's points; otherwise the angles are worked out from the points.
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
        // Ends that coincide mean a full turn, starting at the vertex, or at angle 0 when the edge
        // has none.
        a = e.start >= 0 ? ellipseAngle(c, p0) : 0;
        z = a + kTwoPi;
      }
    }
    const int n = circleSteps(size, z - a, sag, angle);
    for (int i = 0; i <= n; ++i)
      out.push_back(c.at(a + (z - a) * i / n));
  } else if (c.kind == Curve::Spline) {
    // The spline is defined between these two knots. Stored parameters can narrow that range but
    // not widen it, and a pair that does not run forward is passed over.
    double a = c.knots[c.degree], z = c.knots[c.points.size()];
    if (e.hasParams) {
      const double s = e.reversed ? -e.t1 : e.t0, f = e.reversed ? -e.t0 : e.t1;
      if (f > s) {
        a = std::max(a, s);
        z = std::min(z, f);
      }
    }
    // Two steps per control point, and at least 8, come before any refinement, so that bends are
    // less easily stepped over. Without a sag, 0.001 * (chord + 1) takes its place, which stays
    // above zero even for a closed curve.
    adaptive([&](double t) { return c.at(t); }, a, z, std::max<int>(8, int(c.points.size()) * 2),
             sag > 0 ? sag : 1e-3 * (p0.DistanceTo(p1) + 1), out);
  } else {
    // Any other kind becomes a straight line between the ends; an edge without an end point gives
    // its start twice.
    out.push_back(p0);
    out.push_back(p1);
  }
  for (std::size_t i = first; i < out.size(); ++i)
    out[i] = mapPoint(place, out[i]);
}

void Model::edgePolygonAlong(int b, const Edge& e, bool against, double sag, double angle,
                             std::vector<GkCartPoint3D>& out) const {
  const std::size_t first = out.size();
  edgePolygon(b, e, sag, angle, out);
  // Arcs and splines are stepped as their curve runs, lines from start to end.
  const Curve::Kind kind = curve(e.curve).kind;
  const bool alongCurve = kind == Curve::Ellipse || kind == Curve::Spline;
  // Two reversals cancel: a reversed arc that is used against its edge already runs the right way,
  // while a line is turned by `against` alone.
  if ((alongCurve && e.reversed) != against)
    std::reverse(out.begin() + std::ptrdiff_t(first), out.end());
}

void Model::faceRange(int b, const Face& face, const gmk::geom::Surface& eval, double range[4], bool full[2]) const {
  // Gathers the surface parameters of points along all the face's edges and takes their span. The
  // evaluator must be one made with a default matrix, or the points and the surface would not
  // share coordinates.
  std::vector<double> us, vs;
  for (int index : face.edges) {
    std::vector<GkCartPoint3D> pts;
    const Edge& e = m_bodies[b].edges[index];
    // In the body's own coordinates.
    const GkCartPoint3D p0 = point(e.start), p1 = e.end >= 0 ? point(e.end) : p0;
    const Curve c = curve(e.curve);
    if (c.kind == Curve::Ellipse || c.kind == Curve::Spline) {
      edgePolygon(b, e, 0, 0.05, pts);
      // edgePolygon has applied the placement, so its inverse takes the points back before they
      // are measured on the surface.
      GkMatrix3D back;
      placement(b).Div(back, 1e-30);
      for (GkCartPoint3D& p : pts)
        p.Transform(back);
    } else {
      pts = {p0, p1};
    }
    gmk::geom::ParametersOf(eval, pts, us, vs);
  }
  // A face for which AngleSpan reports no span is taken to go all the way round.
  full[0] = !gmk::geom::AngleSpan(us, range[0], range[1]);
  if (full[0]) {
    range[0] = 0;
    range[1] = kTwoPi;
  }
  // A torus closes in v as well as in u; for the other kinds v simply has a smallest and a largest
  // value.
  if (eval.kind == gmk::geom::Surface::Torus) {
    full[1] = !gmk::geom::AngleSpan(vs, range[2], range[3]);
    if (full[1]) {
      range[2] = 0;
      range[3] = kTwoPi;
    }
  } else {
    full[1] = false;
    if (vs.empty()) {
      // Without any edge samples a sphere runs from pole to pole. Other kinds get an empty range,
      // which makes isolines skip a cone.
      range[2] = eval.kind == gmk::geom::Surface::Sphere ? -kPi / 2 : 0;
      range[3] = eval.kind == gmk::geom::Surface::Sphere ? kPi / 2 : 0;
    } else {
      range[2] = *std::min_element(vs.begin(), vs.end());
      range[3] = *std::max_element(vs.begin(), vs.end());
    }
  }
}

FaceDomain Model::faceDomain(int b, const Face& face, const Surface& s, const gmk::geom::Surface& eval) const {
  FaceDomain domain;
  if (eval.kind != gmk::geom::Surface::Spline) {
    faceRange(b, face, eval, domain.range, domain.full);
    return domain;
  }
  const double whole[4] = {eval.u0, eval.u1, eval.v0, eval.v1};
  // The whole range of the spline is set first, so each early return below still leaves a usable
  // domain.
  std::copy(whole, whole + 4, domain.range);
  if (face.edges.empty())
    return domain;
  // The boundary in the surface's parameters, edge by edge.
  GkMatrix3D back;
  placement(b).Div(back, 1e-30);
  gmk::geom::ParameterLoops pieces;
  // The bounds start crossed, the low ones at the top and the high ones at the bottom, so that the
  // samples alone decide them.
  double lo[2] = {whole[1], whole[3]}, hi[2] = {whole[0], whole[2]};
  bool jumps = false;
  GkCube box;
  for (const GkCartPoint3D& p : s.points)
    box.Include(mapPoint(placement(b), p));
  // The boundary stepped finely: isolines end on it.
  const double fine = 1e-5 * (box.max - box.min).Length();
  for (int index : face.edges) {
    const Edge& e = m_bodies[b].edges[index];
    std::vector<GkCartPoint3D> pts;
    edgePolygon(b, e, fine, 0.01, pts);
    if (pts.size() == 2) {
      // A straight edge is no straight line in the parameters.
      const GkCartPoint3D p0 = pts[0], p1 = pts[1];
      pts.clear();
      for (int i = 0; i <= 16; ++i)
        pts.push_back(p0 + (p1 - p0) * (i / 16.0));
    }
    for (GkCartPoint3D& p : pts)
      p.Transform(back);
    std::vector<std::pair<double, double>> piece = gmk::geom::LoopParameters(eval, pts);
    for (std::size_t i = 0; i < piece.size(); ++i) {
      const auto [u, v] = piece[i];
      // A step of more than half the range is read as a wrap on a closed surface: in 0..1, going
      // from 0.98 to 0.03 is a step of 0.95. Such a boundary gives no loops, though its samples
      // still count for the bounds.
      if (i > 0 && (std::fabs(u - piece[i - 1].first) > (whole[1] - whole[0]) / 2 ||
                    std::fabs(v - piece[i - 1].second) > (whole[3] - whole[2]) / 2))
        jumps = true;
      lo[0] = std::min(lo[0], u);
      hi[0] = std::max(hi[0], u);
      lo[1] = std::min(lo[1], v);
      hi[1] = std::max(hi[1], v);
    }
    if (piece.size() >= 2)
      pieces.push_back(std::move(piece));
  }
  if (pieces.empty() || !(hi[0] > lo[0]) || !(hi[1] > lo[1]))
    return domain;
  domain.range[0] = lo[0];
  domain.range[1] = hi[0];
  domain.range[2] = lo[1];
  domain.range[3] = hi[1];
  // Loops that close in the parameters cut the box to the face.
  const double tolerance = 1e-6 * std::max(whole[1] - whole[0], whole[3] - whole[2]);
  auto meets = [&](const std::pair<double, double>& a, const std::pair<double, double>& c) {
    return std::fabs(a.first - c.first) <= tolerance && std::fabs(a.second - c.second) <= tolerance;
  };
  bool closed = !jumps;
  // Each end of a piece must meet an end of another piece, unless the piece closes on itself. A
  // single loose end leaves the domain as a plain box, untrimmed.
  for (std::size_t i = 0; closed && i < pieces.size(); ++i)
    for (const auto* end : {&pieces[i].front(), &pieces[i].back()}) {
      bool met = meets(pieces[i].front(), pieces[i].back());
      for (std::size_t k = 0; !met && k < pieces.size(); ++k)
        met = k != i && (meets(*end, pieces[k].front()) || meets(*end, pieces[k].back()));
      closed = closed && met;
    }
  if (closed) {
    domain.loops = std::move(pieces);
    domain.trimmed = true;
  }
  return domain;
}

void Model::isolines(int b, const Face& face, unsigned long uCount, unsigned long vCount, double sag, double angle,
                     std::vector<std::vector<GkCartPoint3D>>& out) const {
  const Surface s = surface(face.surface);
  if (s.kind != Surface::Cone && s.kind != Surface::Sphere && s.kind != Surface::Torus && s.kind != Surface::Spline)
    return;
  const auto eval = evaluatorOf(s, GkMatrix3D());
  if (!eval)
    return;
  if (s.kind == Surface::Spline) {
    splineIsolines(b, face, s, *eval, uCount, vCount, sag, out);
    return;
  }
  double range[4];
  bool full[2];
  faceRange(b, face, *eval, range, full);
  if (range[3] - range[2] <= 0 && s.kind == Surface::Cone)
    return;
  const GkMatrix3D place = placement(b);
  // On a full turn the first line sits at the start and the end is left out, being the same line.
  // On an open range the lines stay off both borders. Count 3 gives 0, 1/3 and 2/3 of the range in
  // the first case, and 1/4, 1/2 and 3/4 in the second. More than 1000 lines are not made.
  auto positions = [](double a, double z, bool whole, unsigned long count) {
    std::vector<double> t;
    count = std::min<unsigned long>(count, 1000);
    for (unsigned long k = 0; k < count; ++k)
      t.push_back(whole ? a + (z - a) * double(k) / double(count) : a + (z - a) * double(k + 1) / double(count + 1));
    return t;
  };
  // The radius used for stepping round u; for a torus it is that of the outermost circle, where a
  // chord would stray the most.
  const double size = s.kind == Surface::Cone ? s.major.Length() : s.kind == Surface::Sphere ? s.radius : s.radius + s.minor;
  // Lines of one u across v.
  for (double u : positions(range[0], range[1], full[0], uCount)) {
    std::vector<GkCartPoint3D> line;
    if (s.kind == Surface::Cone) {
      // A cone is straight along v, so two points are enough.
      line = {eval->Point(u, range[2]), eval->Point(u, range[3])};
    } else {
      const double r = s.kind == Surface::Sphere ? s.radius : s.minor;
      const int n = circleSteps(r, range[3] - range[2], sag, angle);
      for (int i = 0; i <= n; ++i)
        line.push_back(eval->Point(u, range[2] + (range[3] - range[2]) * i / n));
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
      line.push_back(mapPoint(place, eval->Point(range[0] + (range[1] - range[0]) * i / n, v)));
    out.push_back(std::move(line));
  }
}

void Model::splineIsolines(int b, const Face& face, const Surface& s, const gmk::geom::Surface& eval,
                           unsigned long uCount, unsigned long vCount, double sag,
                           std::vector<std::vector<GkCartPoint3D>>& out) const {
  const FaceDomain domain = faceDomain(b, face, s, eval);
  const GkMatrix3D place = placement(b);
  double scale = 1, sense = 1;
  similarity(place, scale, sense);
  // The runs are stepped in the body's coordinates, where lengths are smaller by the placement's
  // scale: a sag of 0.1 under scale 2 is 0.05 here.
  const double bodySag = (sag > 0 ? sag : Math::visualSag) / scale;
  for (int k = 0; k < 2; ++k) {
    // Lines of one u across v, then of one v across u, inside the face's range.
    const double a = domain.range[2 * k], z = domain.range[2 * k + 1];
    const unsigned long count = std::min<unsigned long>(k == 0 ? uCount : vCount, 1000);
    for (unsigned long i = 0; i < count; ++i) {
      // Lines are spaced strictly inside the range, as its ends touch the face's border. Where the
      // face cuts a line into several runs, each run becomes a polyline of its own.
      const double value = a + (z - a) * double(i + 1) / double(count + 1);
      for (std::vector<GkCartPoint3D>& run : isolineRuns(eval, domain, k == 0, value, bodySag)) {
        for (GkCartPoint3D& p : run)
          p = mapPoint(place, p);
        out.push_back(std::move(run));
      }
    }
  }
}

void Model::sampledOutline(int b, const Face& face, const Surface& s, const GkVector3D& view,
                           RPArray<GkCurve3D>& curves, const GkMatrix3D& place) const {
  // The view is taken back into the body's coordinates, so the surface need not be transformed. A
  // matrix without an inverse or a view of no length adds no curves.
  GkMatrix3D back;
  if (!place.Div(back, 1e-30))
    return;
  GkVector3D d = mapVector(back, view);
  if (!d.Normalize())
    return;
  const auto eval = evaluatorOf(s, GkMatrix3D());
  if (!eval)
    return;
  double scale = 1, sense = 1;
  similarity(place, scale, sense);
  const FaceDomain domain = faceDomain(b, face, s, *eval);
  std::vector<std::vector<GkCartPoint3D>> chains;
  for (const std::vector<UV>& chain : outlineOnGrid(*eval, domain, d, Math::visualSag / scale)) {
    std::vector<GkCartPoint3D> points;
    for (const UV& x : chain)
      points.push_back(mapPoint(place, eval->Point(x.u, x.v)));
    chains.push_back(std::move(points));
  }
  // Pieces cut where a closed surface's parameters start again are joined.
  GkCube box;
  for (const auto& chain : chains)
    for (const GkCartPoint3D& p : chain)
      box.Include(p);
  const double tolerance = box.IsEmpty() ? 0 : 1e-7 * ((box.max - box.min).Length() + 1e-300);
  // Each pass joins one pair and starts over, because the erase shifts the indices. Every join
  // removes a chain, so the loop comes to an end.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < chains.size() && !joined; ++i)
      for (std::size_t k = 0; k < chains.size() && !joined; ++k) {
        // A chain whose ends already meet is complete and must not be joined to another.
        if (i == k || chains[i].back().DistanceTo(chains[i].front()) <= tolerance)
          continue;
        std::vector<GkCartPoint3D>& a = chains[i];
        std::vector<GkCartPoint3D>& c = chains[k];
        // These cases turn or swap the chains until the end of `a` meets the start of `c`, the one
        // arrangement that is joined below.
        if (a.back().DistanceTo(c.back()) <= tolerance)
          std::reverse(c.begin(), c.end());
        else if (a.front().DistanceTo(c.front()) <= tolerance)
          std::reverse(a.begin(), a.end());
        else if (a.front().DistanceTo(c.back()) <= tolerance)
          std::swap(a, c);
        if (a.back().DistanceTo(c.front()) <= tolerance) {
          // Both chains hold the point where they meet, so the first one of `c` is left out.
          a.insert(a.end(), c.begin() + 1, c.end());
          chains.erase(chains.begin() + long(k));
          joined = true;
        }
      }
  }
  for (const std::vector<GkCartPoint3D>& chain : chains) {
    SArray<GkCartPoint3D> points;
    for (const GkCartPoint3D& p : chain)
      points.Add(p);
    curves.Add(new GkPolyline3D(points));
  }
}

std::vector<std::pair<GkCartPoint3D, GkVector3D>> Model::faceSamples(int b, const Face& face, int n) const {
  std::vector<std::pair<GkCartPoint3D, GkVector3D>> samples;
  const Surface s = surface(face.surface);
  // Planes give no samples, and neither do surfaces for which no evaluator can be made.
  const auto eval = s.kind != Surface::Plane ? evaluatorOf(s, GkMatrix3D()) : nullptr;
  if (!eval || n < 1)
    return samples;
  const FaceDomain domain = faceDomain(b, face, s, *eval);
  const GkMatrix3D place = placement(b);
  double scale = 1, sense = 1;
  similarity(place, scale, sense);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // Samples sit in the middle of the cells of an n by n grid, away from the borders: n = 2
      // takes 1/4 and 3/4 of each range.
      const double u = domain.range[0] + (domain.range[1] - domain.range[0]) * (i + 0.5) / n;
      const double v = domain.range[2] + (domain.range[3] - domain.range[2]) * (j + 0.5) / n;
      GkVector3D normal = eval->Du(u, v).Cross(eval->Dv(u, v));
      // Where the derivatives give no normal, as at a pole, the sample is dropped, and so are
      // points outside the face's domain. Fewer than n * n samples may come back.
      if (!domain.inside(u, v) || !normal.Normalize())
        continue;
      // Under a mirror the cross product of the mapped derivatives points against the mapped
      // normal, which `sense` makes up for. This is the surface's normal; the face's `reversed` is
      // not applied.
      normal = unit(mapVector(place, normal)) * sense;
      samples.emplace_back(mapPoint(place, eval->Point(u, v)), normal);
    }
  return samples;
}

bool Model::silhouette(int b, const Face& face, const GkVector3D& view, RPArray<GkCurve3D>& curves,
                       const GkMatrix3D& after) const {
  // False means that the surface kind is not handled or that the view or matrix cannot be used.
  // True can still come without a curve, when no outline falls on the face.
  const Surface s = surface(face.surface);
  // `after` is a move on top of the body's placement, so it is multiplied from the right.
  const GkMatrix3D place = placement(b) * after;
  if (s.kind == Surface::Sphere) {
    const GkCartPoint3D centre = mapPoint(place, s.root);
    const double radius = s.radius * mapVector(place, GkVector3D(1, 0, 0)).Length();
    GkVector3D d = view;
    if (!d.Normalize())
      return false;
    // Seen along parallel rays, a sphere is outlined by its great circle square to the view.
    curves.Add(new GkArc3D(GkPlacement3D(centre, d), radius, radius, kTwoPi));
    return true;
  }
  if (s.kind == Surface::Torus || s.kind == Surface::Spline) {
    sampledOutline(b, face, s, view, curves, place);
    return true;
  }
  if (s.kind != Surface::Cone)
    return false;
  const auto eval = evaluatorOf(s, GkMatrix3D());
  if (!eval)
    return false;
  double range[4];
  bool full[2];
  faceRange(b, face, *eval, range, full);
  // The view in the body's coordinates.
  GkMatrix3D back;
  if (!place.Div(back, 1e-30))
    return false;
  GkVector3D d = mapVector(back, view);
  if (!d.Normalize())
    return false;
  // Where the surface normal is at right angles to the view.
  auto normalAt = [&](double u) {
    // Central differences at mid height give two tangents, and only the sign of their cross
    // product along the view matters, so nothing is normalised. One height is enough, because a
    // cone's tangent plane is the same all along a straight line on it. dh grows with the size, so
    // it is not lost in rounding.
    const double h = (range[2] + range[3]) / 2;
    const double du = 1e-6, dh = 1e-6 * (std::fabs(h) + s.major.Length() + 1);
    const GkVector3D tu = eval->Point(u + du, h) - eval->Point(u - du, h);
    const GkVector3D tv = eval->Point(u, h + dh) - eval->Point(u, h - dh);
    return tu.Cross(tv).Dot(d);
  };
  // Half a degree per step. The last step ends at 2 pi, so the stretch that leads back to 0 is
  // searched as well.
  const int steps = 720;
  double previous = normalAt(0);
  for (int i = 1; i <= steps; ++i) {
    const double u1 = kTwoPi * i / steps;
    const double value = normalAt(u1);
    if ((previous < 0) != (value < 0) && previous != value) {
      double lo = kTwoPi * (i - 1) / steps, hi = u1, flo = previous;
      // The half whose ends differ in sign is kept each time; fifty halvings of half a degree
      // reach the limit of double precision.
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
      // The root lies in 0..2 pi, but the face's range may be given a turn away: for -0.5..0.5, u
      // = 6 matches as -0.283.
      for (double shift : {-kTwoPi, 0.0, kTwoPi})
        inside = inside || (u + shift >= range[0] - 1e-9 && u + shift <= range[1] + 1e-9);
      if (inside) {
        const GkCartPoint3D p0 = mapPoint(place, eval->Point(u, range[2]));
        const GkCartPoint3D p1 = mapPoint(place, eval->Point(u, range[3]));
        // A face of no height would give a segment of no length, which is left out.
        if (p0.DistanceTo(p1) > 0)
          curves.Add(new GkLineSegment3D(p0, p1));
      }
    }
    previous = value;
  }
  return true;
}

}  // namespace gmk_acis
