// A drawing read into a 3D model through Tarven's stand-in host, as a user
// does (`tvhost import F M.a3d --3d`): every record of the model, rebuilt
// by the formulas the back end's README gives (a small evaluator of its
// own here, sharing nothing with the import), lies where an outside reader
// of the drawing (ezdxf, its block references expanded in world
// coordinates) puts the entity it stands for, and nothing else is there.
// Component files written beside the model replace nothing of anyone else.
#include "support/ImportFixture.h"

#include <QvFileNames.h>
#include <QvModelRecords.h>
#include <QvPython.h>
#include <QvTestData.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qvtest::recordNumbers;

// ---------------------------------------------------------------- geometry

struct V3 {
  double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double norm(V3 a) { return std::sqrt(dot(a, a)); }
std::string text(V3 p) {
  std::ostringstream out;
  out.precision(10);
  out << "(" << p.x << "," << p.y << "," << p.z << ")";
  return out.str();
}

// An affine map of row vectors, p·M: rows 0 to 2 the axes' images, row 3 the move.
struct Affine {
  double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  V3 point(V3 p) const {
    return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
            p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
            p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
  }
  V3 vector(V3 v) const {
    return {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0], v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
            v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2]};
  }
};

// First a, then b.
Affine then(const Affine& a, const Affine& b) {
  Affine r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] = 0;
      for (int k = 0; k < 4; ++k)
        r.m[i][j] += a.m[i][k] * b.m[k][j];
    }
  return r;
}

// The inverse of an affine map (its last column 0, 0, 0, 1).
Affine inverse(const Affine& a) {
  const V3 x{a.m[0][0], a.m[0][1], a.m[0][2]}, y{a.m[1][0], a.m[1][1], a.m[1][2]}, z{a.m[2][0], a.m[2][1], a.m[2][2]};
  const double det = dot(x, cross(y, z));
  // The columns of the linear part's inverse are the cross products over the determinant.
  const V3 c0 = cross(y, z) * (1 / det), c1 = cross(z, x) * (1 / det), c2 = cross(x, y) * (1 / det);
  Affine r;
  const V3 cols[3] = {c0, c1, c2};
  for (int i = 0; i < 3; ++i) {
    r.m[0][i] = cols[i].x;
    r.m[1][i] = cols[i].y;
    r.m[2][i] = cols[i].z;
  }
  const V3 move = r.vector({a.m[3][0], a.m[3][1], a.m[3][2]});
  r.m[3][0] = -move.x;
  r.m[3][1] = -move.y;
  r.m[3][2] = -move.z;
  return r;
}

Affine matrixOf(const std::string& record, const std::string& key) {
  const std::vector<double> v = recordNumbers(record, key);
  Affine a;
  EXPECT_EQ(v.size(), 16u) << record;
  for (std::size_t i = 0; i < 16 && i < v.size(); ++i)
    a.m[i / 4][i % 4] = v[i];
  return a;
}

// A piece of the model or of the drawing in world coordinates: a segment,
// a conic C + U·cos t + V·sin t over t0..t1 (U and V at any angle: the
// image of a circle under any affine map), a face by its corners, a point.
struct Piece {
  enum Kind { Segment, Conic, Face, Point } kind = Segment;
  V3 a, b;              // a segment's ends; a point at a
  V3 c, u, v;           // a conic
  double t0 = 0, t1 = 0;
  std::vector<V3> corners;
  std::string from;  // the record or the drawing's entity it stands for
};

Piece mapped(Piece p, const Affine& map) {
  p.a = map.point(p.a);
  p.b = map.point(p.b);
  p.c = map.point(p.c);
  p.u = map.vector(p.u);
  p.v = map.vector(p.v);
  for (V3& q : p.corners)
    q = map.point(q);
  return p;
}

V3 at(const Piece& p, double t) { return p.c + p.u * std::cos(t) + p.v * std::sin(t); }

constexpr double kTwoPi = 6.283185307179586;

bool near(V3 a, V3 b, double tol) { return norm(a - b) <= tol; }

// Whether the point lies on the conic within its parameters.
bool onConic(const Piece& k, V3 p, double tol) {
  const V3 w = p - k.c;
  const double uu = dot(k.u, k.u), uv = dot(k.u, k.v), vv = dot(k.v, k.v), det = uu * vv - uv * uv;
  if (!(det > 0))
    return false;
  const double wu = dot(w, k.u), wv = dot(w, k.v);
  const double alpha = (wu * vv - wv * uv) / det, beta = (wv * uu - wu * uv) / det;
  const double r = std::hypot(alpha, beta);
  if (!(r > 0))
    return false;
  // The nearest point of that parameter, then how far.
  const double t = std::atan2(beta / r, alpha / r);
  if (!near(at(k, t), p, tol))
    return false;
  if (k.t1 - k.t0 >= kTwoPi - 1e-9)
    return true;
  double turn = std::fmod(t - k.t0, kTwoPi);
  if (turn < 0)
    turn += kTwoPi;
  const double slack = tol / std::max(1e-300, std::min(std::sqrt(uu), std::sqrt(vv)));
  return turn <= k.t1 - k.t0 + slack || turn >= kTwoPi - slack;
}

// ------------------------------------------------- the model by the README

// The pieces of one record line (without its indent); `inPlane` places a
// polyline's plane segments.
struct Plane {
  V3 origin, x, y;
  V3 operator()(double u, double v) const { return origin + x * u + y * v; }
};

std::vector<double> take(const std::string& record, const std::string& key) { return recordNumbers(record, key); }
V3 point3(const std::vector<double>& v, std::size_t at = 0) { return {v.at(at), v.at(at + 1), v.at(at + 2)}; }

// A curve record of the space (dim 3) or of a polyline's plane (dim 2).
void curvePieces(const std::string& record, const Plane* plane, std::vector<Piece>& out) {
  const int kind = int(take(record, "kind").at(0)) % 100;
  const auto place = [&](const std::vector<double>& v, std::size_t i) {
    return plane ? (*plane)(v.at(i), v.at(i + 1)) : point3(v, i);
  };
  const std::size_t dim = plane ? 2 : 3;
  Piece p;
  p.from = record;
  if (kind == 2) {
    p.kind = Piece::Segment;
    p.a = place(take(record, "from"), 0);
    p.b = place(take(record, "to"), 0);
    out.push_back(p);
  } else if (kind == 3) {
    // centre + a·cos t·x + b·sin t·y, y the axis turned by +90° (s = 1) or
    // −90° in the plane, s · normal × axis in space.
    const std::vector<double> c = take(record, "centre"), axis = take(record, "axis"), r = take(record, "radii"),
                              params = take(record, "params");
    const double s = take(record, "sense").at(0);
    p.kind = Piece::Conic;
    if (plane) {
      const double ax = axis.at(0), ay = axis.at(1);
      p.c = (*plane)(c.at(0), c.at(1));
      p.u = (plane->x * ax + plane->y * ay) * r.at(0);
      p.v = (plane->x * (-ay * s) + plane->y * (ax * s)) * r.at(1);
    } else {
      const V3 n = point3(take(record, "normal")), x = point3(axis);
      p.c = point3(c);
      p.u = x * r.at(0);
      p.v = cross(n, x) * (s * r.at(1));
    }
    p.t0 = params.at(0);
    p.t1 = params.at(1);
    out.push_back(p);
  } else if (kind == 7) {
    const std::vector<double> points = take(record, "points");
    const std::size_t n = std::size_t(points.at(0));
    for (std::size_t i = 0; i + 1 < n; ++i) {
      Piece side;
      side.from = record;
      side.a = place(points, 1 + i * dim);
      side.b = place(points, 1 + (i + 1) * dim);
      out.push_back(side);
    }
  } else {
    ADD_FAILURE() << "a record of a kind the test does not rebuild: " << record;
  }
}

// The records as a tree of composites.
struct Node {
  std::string line;
  std::vector<Node> children;
};

std::vector<Node> treeOf(const std::vector<std::string>& lines) {
  Node top;
  std::vector<Node*> open{&top};
  for (const std::string& raw : lines) {
    const std::size_t indent = raw.find_first_not_of(' ');
    if (indent == std::string::npos)
      continue;
    const std::string line = raw.substr(indent);
    if (line == "end") {
      if (open.size() > 1)
        open.pop_back();
      continue;
    }
    open.back()->children.push_back({line, {}});
    if (line.rfind("composite ", 0) == 0 || line == "stitched")
      open.push_back(&open.back()->children.back());
  }
  return top.children;
}

class ModelPieces {
 public:
  explicit ModelPieces(const std::vector<std::string>& lines) : m_tree(treeOf(lines)) {
    findFirsts(m_tree);
    walk(m_tree, Affine(), 0);
  }
  const std::vector<Piece>& Pieces() const { return m_pieces; }

 private:
  static std::string handleOf(const std::string& line) {
    const std::size_t at = line.find("handle=");
    return line.substr(at + 7, 16);
  }
  void findFirsts(const std::vector<Node>& nodes) {
    for (const Node& n : nodes) {
      if (n.line.rfind("composite ", 0) == 0 && n.line.find(" again=0") != std::string::npos &&
          !m_first.count(handleOf(n.line)))
        m_first[handleOf(n.line)] = &n;
      findFirsts(n.children);
    }
  }
  static Affine placementOf(const std::string& line) { return then(matrixOf(line, "block"), matrixOf(line, "current")); }

  void walk(const std::vector<Node>& nodes, const Affine& map, int depth) {
    ASSERT_LT(depth, 32) << "composites nest too deep";
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const Node& n = nodes[i];
      const std::string& line = n.line;
      if (line.rfind("composite ", 0) == 0) {
        if (line.find(" again=1") != std::string::npos) {
          // The block's records as its first full composite placed them,
          // placed anew: q·(B₁·C₁)⁻¹·B·C.
          const auto first = m_first.find(handleOf(line));
          ASSERT_NE(first, m_first.end()) << "no full composite for " << line;
          const Affine anew = then(inverse(placementOf(first->second->line)), placementOf(line));
          walk(first->second->children, then(anew, map), depth + 1);
        } else {
          walk(n.children, map, depth + 1);
        }
        continue;
      }
      if (line == "stitched") {
        walk(n.children, map, depth + 1);
        continue;
      }
      std::vector<Piece> pieces;
      if (line.rfind("curve3d ", 0) == 0 || line.rfind("curve ", 0) == 0) {
        curvePieces(line, nullptr, pieces);
      } else if (line.rfind("polyline ", 0) == 0) {
        const Plane plane{point3(take(line, "origin")), point3(take(line, "x")), point3(take(line, "y"))};
        EXPECT_NEAR(norm(plane.x), 1, 1e-12) << line;
        EXPECT_NEAR(norm(plane.y), 1, 1e-12) << line;
        EXPECT_NEAR(dot(plane.x, plane.y), 0, 1e-12) << line;
        // Its segments follow it, a level deeper.
        while (i + 1 < nodes.size() && nodes[i + 1].line.rfind("segment ", 0) == 0)
          curvePieces(nodes[++i].line.substr(std::string("segment").size()), &plane, pieces);
      } else if (line.rfind("face ", 0) == 0) {
        Piece face;
        face.kind = Piece::Face;
        face.from = line;
        const std::vector<double> v = take(line, "points");
        for (std::size_t k = 0; k < std::size_t(v.at(0)); ++k)
          face.corners.push_back(point3(v, 1 + 3 * k));
        pieces.push_back(face);
      } else if (line.rfind("point ", 0) == 0) {
        Piece point;
        point.kind = Piece::Point;
        point.from = line;
        point.a = point3(take(line, "at"));
        pieces.push_back(point);
      } else if (line.rfind("property ", 0) == 0 || line.rfind("stitch ", 0) == 0 ||
                 line.rfind("factor ", 0) == 0 || line.rfind("stitched-end", 0) == 0 ||
                 line.rfind("segment ", 0) == 0 || (depth == 0 && line.rfind("component file=", 0) == 0)) {
        // The model's names of its component files draw nothing.
        continue;
      } else {
        ADD_FAILURE() << "a record the test does not rebuild: " << line;
      }
      for (Piece& p : pieces)
        m_pieces.push_back(mapped(p, map));
    }
  }

  std::vector<Node> m_tree;
  std::map<std::string, const Node*> m_first;
  std::vector<Piece> m_pieces;
};

// ------------------------------------------------------- the drawing's side

// What ezdxf reads of model space, each block reference's entities placed
// by the reference's matrix (ezdxf's `matrix44`, after those of the
// references holding it), a line a piece: "SEG a b", "CONIC closed|open n
// points… [ENDS a b]", "FACE n points…", "POINT p" (a 3D polyline is its
// segments). The arcs of polylines' bulges are
// worked out here from the vertices in the polyline's own coordinates.
const char* kDrawingPieces = R"(
import sys, math, ezdxf
from ezdxf.math import Vec3
doc = ezdxf.readfile(sys.argv[1])
def f(v):
    return '%.17g %.17g %.17g' % (v[0], v[1], v[2])
def placed(chain, p):
    p = Vec3(p)
    for m in chain:
        p = m.transform(p)
    return p
def conic(chain, points, closed, start=None, end=None):
    line = 'CONIC ' + ('closed' if closed else 'open') + ' %d ' % len(points)
    line += ' '.join(f(placed(chain, p)) for p in points)
    if not closed:
        line += ' ENDS ' + f(placed(chain, start)) + ' ' + f(placed(chain, end))
    print(line)
def span(a, b, full):
    s = (b - a) % full
    return full if s < 1e-12 else s
def bulged(chain, ocs, elevation, vertices):
    for (x0, y0, b), (x1, y1, _) in zip(vertices, vertices[1:]):
        p, q = Vec3(x0, y0, elevation), Vec3(x1, y1, elevation)
        if abs(b) < 1e-7:
            print('SEG', f(placed(chain, ocs.to_wcs(p))), f(placed(chain, ocs.to_wcs(q))))
            continue
        d = (q - p).magnitude
        t = (q - p) / d
        left = Vec3(-t.y, t.x, 0)
        c = (p + q) / 2 + left * (d * (1 - b * b) / (4 * b))
        a0 = math.atan2(p.y - c.y, p.x - c.x)
        sweep = 4 * math.atan(b)
        r = (p - c).magnitude
        pts = [ocs.to_wcs(Vec3(c.x + r * math.cos(a0 + sweep * k / 8), c.y + r * math.sin(a0 + sweep * k / 8), elevation)) for k in range(9)]
        conic(chain, pts, False, ocs.to_wcs(p), ocs.to_wcs(q))
def pieces(e, chain):
    t = e.dxftype()
    if t == 'INSERT':
        inner = [e.matrix44()] + chain
        for v in doc.blocks[e.dxf.name]:
            pieces(v, inner)
    elif t == 'LINE':
        print('SEG', f(placed(chain, e.dxf.start)), f(placed(chain, e.dxf.end)))
    elif t == 'CIRCLE':
        conic(chain, list(e.vertices([k * 45 for k in range(8)])), True)
    elif t == 'ARC':
        s = span(e.dxf.start_angle, e.dxf.end_angle, 360)
        pts = list(e.vertices([e.dxf.start_angle + s * k / 8 for k in range(9)]))
        conic(chain, pts, False, e.start_point, e.end_point)
    elif t == 'ELLIPSE':
        s = span(e.dxf.start_param, e.dxf.end_param, 2 * math.pi)
        pts = list(e.vertices([e.dxf.start_param + s * k / 8 for k in range(9)]))
        if abs(s - 2 * math.pi) < 1e-9:
            conic(chain, pts, True)
        else:
            conic(chain, pts, False, e.start_point, e.end_point)
    elif t == 'LWPOLYLINE':
        bulged(chain, e.ocs(), e.dxf.elevation, [(x, y, b) for x, y, b in e.get_points('xyb')])
    elif t == 'POLYLINE' and e.get_mode() == 'AcDb2dPolyline':
        bulged(chain, e.ocs(), e.dxf.elevation.z, [(v.dxf.location.x, v.dxf.location.y, v.dxf.bulge) for v in e.vertices])
    elif t == 'POLYLINE' and e.get_mode() == 'AcDb3dPolyline':
        points = [placed(chain, v.dxf.location) for v in e.vertices]
        if e.is_closed:
            points.append(points[0])
        for p, q in zip(points, points[1:]):
            print('SEG', f(p), f(q))
    elif t == 'POINT':
        print('POINT', f(placed(chain, e.dxf.location)))
    elif t in ('SOLID', 'TRACE', '3DFACE'):
        pts = [placed(chain, p) for p in e.wcs_vertices()]
        print('FACE %d ' % len(pts) + ' '.join(f(p) for p in pts))
    else:
        print('UNKNOWN', t)
for e in doc.modelspace():
    pieces(e, [])
)";

std::vector<Piece> drawingPieces(const fs::path& drawing) {
  std::vector<Piece> out;
  for (const std::string& line : qvtest::pythonOutput(kDrawingPieces, {drawing.string()})) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    const auto read = [&] {
      V3 p;
      in >> p.x >> p.y >> p.z;
      return p;
    };
    Piece p;
    p.from = line;
    if (kind == "SEG") {
      p.kind = Piece::Segment;
      p.a = read();
      p.b = read();
    } else if (kind == "CONIC") {
      std::string closed;
      std::size_t n = 0;
      in >> closed >> n;
      p.kind = Piece::Conic;
      for (std::size_t k = 0; k < n; ++k)
        p.corners.push_back(read());
      p.t1 = closed == "closed" ? kTwoPi : 0;
      if (closed != "closed") {
        std::string ends;
        in >> ends;
        p.a = read();
        p.b = read();
      }
    } else if (kind == "POINT") {
      p.kind = Piece::Point;
      p.a = read();
    } else if (kind == "FACE") {
      std::size_t n = 0;
      in >> n;
      p.kind = Piece::Face;
      for (std::size_t k = 0; k < n; ++k)
        p.corners.push_back(read());
    } else {
      ADD_FAILURE() << "ezdxf gave an entity the test does not place: " << line;
      continue;
    }
    out.push_back(p);
  }
  return out;
}

// The distinct corners of a face.
std::vector<V3> distinct(const std::vector<V3>& corners, double tol) {
  std::vector<V3> out;
  for (const V3& c : corners)
    if (std::none_of(out.begin(), out.end(), [&](const V3& o) { return near(o, c, tol); }))
      out.push_back(c);
  return out;
}

// Whether the model's piece stands for the drawing's.
bool standsFor(const Piece& model, const Piece& drawn, double tol) {
  switch (drawn.kind) {
    case Piece::Segment:
      return model.kind == Piece::Segment && ((near(model.a, drawn.a, tol) && near(model.b, drawn.b, tol)) ||
                                              (near(model.a, drawn.b, tol) && near(model.b, drawn.a, tol)));
    case Piece::Conic: {
      if (model.kind != Piece::Conic)
        return false;
      for (const V3& p : drawn.corners)
        if (!onConic(model, p, tol))
          return false;
      const bool whole = drawn.t1 == kTwoPi;
      if (whole != (model.t1 - model.t0 >= kTwoPi - 1e-9))
        return false;
      if (whole)
        return true;
      const V3 s = at(model, model.t0), e = at(model, model.t1);
      return (near(s, drawn.a, tol) && near(e, drawn.b, tol)) || (near(s, drawn.b, tol) && near(e, drawn.a, tol));
    }
    case Piece::Face: {
      if (model.kind != Piece::Face)
        return false;
      const std::vector<V3> a = distinct(model.corners, tol), b = distinct(drawn.corners, tol);
      return a.size() == b.size() && std::all_of(a.begin(), a.end(), [&](const V3& p) {
               return std::any_of(b.begin(), b.end(), [&](const V3& q) { return near(p, q, tol); });
             });
    }
    case Piece::Point:
      return model.kind == Piece::Point && near(model.a, drawn.a, tol);
  }
  return false;
}

std::string describe(const Piece& p) {
  if (p.kind == Piece::Segment)
    return "segment " + text(p.a) + "-" + text(p.b) + " of " + p.from;
  if (p.kind == Piece::Conic && p.corners.empty())
    return "conic about " + text(p.c) + " from " + text(at(p, p.t0)) + " to " + text(at(p, p.t1)) + " of " + p.from;
  return p.from;
}

// Every piece of the drawing has its piece in the model and the model holds
// no other; what is wrong, a line each.
std::string misplaced(const std::vector<Piece>& model, const std::vector<Piece>& drawing, double tol) {
  std::string faults;
  std::vector<bool> claimed(model.size(), false);
  for (const Piece& d : drawing) {
    bool found = false;
    for (std::size_t i = 0; i < model.size() && !found; ++i)
      if (!claimed[i] && standsFor(model[i], d, tol))
        claimed[i] = found = true;
    if (!found)
      faults += "not in the model: " + describe(d) + "\n";
  }
  for (std::size_t i = 0; i < model.size(); ++i)
    if (!claimed[i])
      faults += "not in the drawing: " + describe(model[i]) + "\n";
  return faults;
}

// ----------------------------------------------------------------- fixtures

// Drawings ezdxf writes, one a case: argv[1] the file, argv[2] the case.
const char* kFixtures = R"(
import sys, ezdxf
doc = ezdxf.new('R2000')
msp = doc.modelspace()
case = sys.argv[2]
def block_s(name='S'):
    b = doc.blocks.new(name, base_point=(1, 1))
    b.add_line((1, 1), (3, 1))
    b.add_arc((2, 1), 1, 0, 90)
    b.add_circle((2, 2), 0.5)
    b.add_ellipse((3, 3), major_axis=(1, 0.5), ratio=0.5, start_param=0.3, end_param=2.5)
    b.add_lwpolyline([(1, 1, 0.4), (3, 1, -0.7), (4, 2, 0), (4, 4, 0)], format='xyb')
    b.add_polyline2d([(1, 0), (3, 0), (3, 2)])
    b.add_arc((2, 1), 1, 10, 100, dxfattribs={'extrusion': (0, 0, -1)})
    b.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
    b.add_3dface([(0, 0, 0), (1, 0, 1), (1, 1, 2), (0, 1, 1)])
    b.add_point((2, 3, 4))
    b.add_polyline3d([(1, 1, 0), (3, 2, 1), (2, 4, 3)])
    return b
def bulged_polylines(extrusion, elevation):
    p = msp.add_polyline2d([(0, 0), (4, 0), (4, 3), (1, 5)], dxfattribs={'extrusion': extrusion, 'elevation': (0, 0, elevation)})
    p.vertices[1].dxf.bulge = 0.5
    p.vertices[2].dxf.bulge = -0.3
    msp.add_lwpolyline([(0, 0, 0), (4, 0, 0.5), (4, 3, -0.3), (1, 5, 0)], format='xyb',
                       dxfattribs={'extrusion': extrusion, 'elevation': elevation})
if case == 'polylines_off_their_plane':
    bulged_polylines((0, 0, -1), 7)
    bulged_polylines((0, 1, 1), 2)
    bulged_polylines((0.0207461631753607, 0.3239633267477399, 0.9458421430852181), 5)
elif case == 'block_scaled':
    block_s()
    msp.add_blockref('S', (10, 0), dxfattribs={'xscale': 3, 'yscale': 3, 'zscale': 3})
    msp.add_blockref('S', (30, 5), dxfattribs={'xscale': 0.5, 'yscale': 0.5, 'zscale': 0.5, 'rotation': 30})
elif case == 'block_stretched':
    block_s()
    msp.add_blockref('S', (20, 0), dxfattribs={'xscale': 2, 'yscale': 1, 'zscale': 1, 'rotation': 30})
elif case == 'block_stretched_aslant':
    block_s()
    msp.add_blockref('S', (5, 5, 5), dxfattribs={'xscale': 2, 'yscale': 0.5, 'zscale': 3, 'rotation': 15,
                                                 'extrusion': (0.3, -0.4, 0.866)})
elif case == 'block_mirrored':
    block_s()
    msp.add_blockref('S', (0, 10), dxfattribs={'xscale': -1, 'yscale': 2, 'zscale': 1, 'rotation': 45})
elif case == 'block_again':
    block_s()
    msp.add_blockref('S', (10, 0), dxfattribs={'xscale': 3, 'yscale': 3, 'zscale': 3})
    msp.add_blockref('S', (40, 5), dxfattribs={'xscale': 2, 'yscale': 1, 'zscale': 1, 'rotation': 90})
    msp.add_blockref('S', (0, -20))
elif case == 'blocks_nested':
    block_s()
    n = doc.blocks.new('N')
    n.add_blockref('S', (5, 5), dxfattribs={'xscale': 0.5, 'yscale': 0.5, 'zscale': 0.5, 'rotation': 20})
    n.add_blockref('S', (-5, 0), dxfattribs={'xscale': 1, 'yscale': 2, 'zscale': 1})
    n.add_line((0, 0), (10, 0))
    msp.add_blockref('N', (0, 0), dxfattribs={'xscale': 2, 'yscale': 2, 'zscale': 2, 'rotation': 10})
    msp.add_blockref('N', (50, 50), dxfattribs={'xscale': 1.5, 'yscale': 3, 'zscale': 1})
elif case == 'solids':
    msp.add_solid([(0, 0), (4, 0), (0, 3), (4, 3)])
    msp.add_solid([(10, 0), (14, 0), (10, 3)])
    msp.add_solid([(20, 0), (24, 0), (20, 3), (24, 3)], dxfattribs={'extrusion': (0, 0, -1)})
    msp.add_trace([(30, 0), (34, 0), (30, 3), (34, 3)])
    b = doc.blocks.new('SB')
    b.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
    msp.add_blockref('SB', (40, 0), dxfattribs={'xscale': 2, 'yscale': 3})
doc.saveas(sys.argv[1])
print('written')
)";

// The shared drawing of thirty 2D polylines off the xy plane, as an R2000
// copy ezdxf makes (the engine reads no R12 file).
const char* kR2000Copy = R"(
import sys, ezdxf
from ezdxf.addons import Importer
source = ezdxf.readfile(sys.argv[2])
target = ezdxf.new('R2000')
importer = Importer(source, target)
importer.import_modelspace()
importer.finalize()
target.saveas(sys.argv[1])
print('written')
)";

struct PlaceCase {
  const char* name;
  // The composites of a block that comes again, placed from the first.
  int again = 0;
  // A shared drawing copied as R2000 instead of a fixture, when given.
  const char* shared = nullptr;
};

std::ostream& operator<<(std::ostream& os, const PlaceCase& c) { return os << c.name; }

class ModelHost : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    fs::create_directories(path("root"));
  }
  // tvhost import DRAWING MODEL --3d; the exit status, the log in `log`.
  int import3D(const fs::path& drawing, const fs::path& model, std::string* log = nullptr) {
    const std::string command = "env TVHOST_ROOT='" + path("root").string() + "' '" + TVHOST_PROGRAM +
                                "' import '" + drawing.string() + "' '" + model.string() + "' --3d --plugin '" +
                                QVSIMPORT_PLUGIN + "' > '" + path("host.log").string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    if (log)
      *log = readBytes(path("host.log"));
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  static std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }
  // The records of a model file, between its first and last line.
  std::vector<std::string> records(const fs::path& model) {
    std::vector<std::string> lines = linesOf(readBytes(model));
    EXPECT_GE(lines.size(), 2u) << model;
    if (lines.size() < 2)
      return {};
    EXPECT_EQ(lines.front(), "A3D 1");
    EXPECT_EQ(lines.back(), "END " + std::to_string(lines.size() - 2));
    return std::vector<std::string>(lines.begin() + 1, lines.end() - 1);
  }
};

class ModelPlaces : public ModelHost, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ModelPlaces, EveryRecordLiesWhereTheDrawingShowsItsEntity) {
  QV_REQUIRE_EZDXF();
  const PlaceCase& c = GetParam();
  const fs::path drawing = path(std::string(c.name) + ".dxf");
  if (c.shared) {
    const std::string full = qvtest::drawingsDir() + "/" + c.shared;
    if (!fs::exists(full)) {
      if (qvtest::underCi())
        FAIL() << full << " missing";
      GTEST_SKIP() << full << " missing";
    }
    ASSERT_EQ(qvtest::pythonOutput(kR2000Copy, {drawing.string(), full}), std::vector<std::string>{"written"});
  } else {
    ASSERT_EQ(qvtest::pythonOutput(kFixtures, {drawing.string(), c.name}), std::vector<std::string>{"written"});
  }
  const fs::path model = path(std::string(c.name) + ".a3d");
  std::string log;
  ASSERT_EQ(import3D(drawing, model, &log), 0) << log;
  EXPECT_EQ(log.find("nothing was made of it"), std::string::npos) << log;
  const std::vector<std::string> lines = records(model);
  const ModelPieces pieces(lines);
  const std::vector<Piece> drawn = drawingPieces(drawing);
  ASSERT_FALSE(drawn.empty());
  // Within a billionth of the drawing's size.
  double size = 1;
  for (const Piece& p : drawn)
    for (const V3& q : p.corners.empty() ? std::vector<V3>{p.a, p.b} : p.corners)
      size = std::max({size, std::fabs(q.x), std::fabs(q.y), std::fabs(q.z)});
  std::string all;
  for (const std::string& l : lines)
    all += l + "\n";
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find(" again=1") != std::string::npos; }),
            c.again);
  EXPECT_EQ(misplaced(pieces.Pieces(), drawn, 1e-9 * size), "") << all;
}

const PlaceCase kPlaceCases[] = {
    {"polylines_off_their_plane"},
    // Scaled by 3, then again by a half and turned.
    {"block_scaled", 1},
    {"block_stretched"},
    {"block_stretched_aslant"},
    {"block_mirrored"},
    // The block first scaled, then turned and stretched, then as drawn.
    {"block_again", 2},
    // The outer block again, and inside it the inner one again.
    {"blocks_nested", 2},
    {"solids"},
    {"shared_polylines_of_POLI_ALL210_12", 0, "ezdxf/integration_tests/data/POLI-ALL210_12.DXF"},
};

INSTANTIATE_TEST_SUITE_P(Drawings, ModelPlaces, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A LINE read without its fields (no subclass markers before them) has no
// length: it makes nothing, in a model as in a document; the line after it
// is there in both.
TEST_F(ModelHost, ALineReadWithoutItsFieldsMakesNothing) {
  const std::string dxf =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
      "0\nLINE\n5\n100\n8\n0\n10\n1.0\n20\n2.0\n30\n0.0\n11\n5.0\n21\n2.0\n31\n0.0\n"
      "0\nLINE\n5\n101\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n1.0\n20\n5.0\n30\n0.0\n11\n5.0\n21\n5.0\n31\n0.0\n"
      "0\nENDSEC\n0\nEOF\n";
  writeBytes(path("fieldless.dxf"), dxf);
  std::string log;
  ASSERT_EQ(import3D(path("fieldless.dxf"), path("fieldless.a3d"), &log), 0) << log;
  std::vector<std::string> curves;
  for (const std::string& line : records(path("fieldless.a3d")))
    if (line.find("curve") != std::string::npos)
      curves.push_back(line.substr(line.find_first_not_of(' ')));
  EXPECT_EQ(curves, std::vector<std::string>{"curve3d kind=302 from=(1,5,0) to=(5,5,0) length=4 closed=0"});
  const std::string command = "env TVHOST_ROOT='" + path("root").string() + "' '" + TVHOST_PROGRAM + "' import '" +
                              path("fieldless.dxf").string() + "' '" + path("fieldless.frw").string() +
                              "' --plugin '" + QVSIMPORT_PLUGIN + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string document = readBytes(path("fieldless.frw"));
  std::size_t made = 0;
  for (std::size_t at = document.find(" Curve U "); at != std::string::npos; at = document.find(" Curve U ", at + 1))
    ++made;
  EXPECT_EQ(made, 1u);
}

// A block's component file, written beside the model, is a file of its
// own: a user's file of the block's name stays as it was, two blocks whose
// names are one after the 128 characters a name keeps get a file each, and
// a model saved through a link is never replaced by the component of a
// block named after the file the link leads to.
const char* kNamedBlocks = R"(
import sys, ezdxf
doc = ezdxf.new('R2000')
msp = doc.modelspace()
for k, name in enumerate(sys.argv[2:]):
    doc.blocks.new(name).add_line((0, 0), (k + 1, 0))
    msp.add_blockref(name, (0, 10 * k))
doc.saveas(sys.argv[1])
print('written')
)";

TEST_F(ModelHost, ComponentFilesReplaceNothingOfAnyoneElse) {
  QV_REQUIRE_EZDXF();
  // The component files the log names.
  const auto components = [](const std::string& log) {
    std::vector<std::string> files;
    const std::string key = "a3d-component path=\"";
    for (std::size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
      const std::size_t from = at + key.size();
      files.push_back(log.substr(from, log.find('"', from) - from));
    }
    return files;
  };
  const auto lineOf = [&](const std::string& file) {
    for (const std::string& line : linesOf(readBytes(file)))
      if (line.rfind("curve3d ", 0) == 0)
        return line.substr(0, line.find(" length="));
    return std::string();
  };
  const std::string first = "curve3d kind=302 from=(0,0,0) to=(1,0,0)";
  const std::string second = "curve3d kind=302 from=(0,10,0) to=(2,10,0)";

  const fs::path user = path("user");
  fs::create_directories(user);
  writeBytes(user / "other.a3d", "a file of the user's\n");
  ASSERT_EQ(qvtest::pythonOutput(kNamedBlocks, {path("other.dxf").string(), "other"}),
            std::vector<std::string>{"written"});
  std::string log;
  ASSERT_EQ(import3D(path("other.dxf"), user / "model.a3d", &log), 0) << log;
  EXPECT_EQ(readBytes(user / "other.a3d"), "a file of the user's\n");
  std::vector<std::string> files = components(log);
  ASSERT_EQ(files.size(), 1u) << log;
  const fs::path own = files.front();
  EXPECT_EQ(own.parent_path(), user);
  EXPECT_EQ(own.filename().string().rfind("other_", 0), 0u) << own;
  EXPECT_EQ(lineOf(own), first);

  const std::string stem(128, 'B');
  const fs::path long_ = path("long");
  fs::create_directories(long_);
  ASSERT_EQ(qvtest::pythonOutput(kNamedBlocks, {path("long.dxf").string(), stem + "1", stem + "2"}),
            std::vector<std::string>{"written"});
  ASSERT_EQ(import3D(path("long.dxf"), long_ / "model.a3d", &log), 0) << log;
  files = components(log);
  ASSERT_EQ(files.size(), 2u) << log;
  std::vector<std::string> held;
  for (const std::string& file : files)
    held.push_back(lineOf(file));
  std::sort(held.begin(), held.end());
  EXPECT_EQ(held, (std::vector<std::string>{first, second}));

  const fs::path linked = path("linked");
  fs::create_directories(linked);
  writeBytes(linked / "real.a3d", "before\n");
  fs::create_symlink("real.a3d", linked / "t.a3d");
  ASSERT_EQ(qvtest::pythonOutput(kNamedBlocks, {path("real.dxf").string(), "real", "t"}),
            std::vector<std::string>{"written"});
  ASSERT_EQ(import3D(path("real.dxf"), linked / "t.a3d", &log), 0) << log;
  EXPECT_TRUE(fs::is_symlink(linked / "t.a3d"));
  // The model, whole: both references and their blocks.
  const std::vector<std::string> model = records(linked / "real.a3d");
  EXPECT_EQ(std::count_if(model.begin(), model.end(),
                          [](const std::string& l) { return l.find("composite ") != std::string::npos; }),
            3);
  files = components(log);
  ASSERT_EQ(files.size(), 2u) << log;
  for (const std::string& file : files) {
    EXPECT_NE(fs::path(file).filename(), "real.a3d");
    EXPECT_NE(fs::path(file).filename(), "t.a3d");
    EXPECT_FALSE(fs::is_symlink(file));
  }
}

// The same drawing imported into the same model again and again, as a user
// does after each change: every run writes the model and the block's
// component file it names, over the files of the run before, and nothing
// piles up beside them.
TEST_F(ModelHost, AnImportAgainReplacesTheComponentFilesOfTheModelItReplaces) {
  QV_REQUIRE_EZDXF();
  ASSERT_EQ(qvtest::pythonOutput(kNamedBlocks, {path("part.dxf").string(), "Part"}),
            std::vector<std::string>{"written"});
  const fs::path folder = path("again");
  fs::create_directories(folder);
  for (int run = 1; run <= 12; ++run) {
    SCOPED_TRACE(run);
    std::string log;
    ASSERT_EQ(import3D(path("part.dxf"), folder / "model.a3d", &log), 0) << log;
    EXPECT_EQ(log.find("messagebox"), std::string::npos) << log;
    EXPECT_NE(log.find("a3d-component path=\"" + (folder / "Part.a3d").string() + "\""), std::string::npos) << log;
    EXPECT_EQ(qvtest::namesIn(folder), (std::set<std::string>{"Part.a3d", "model.a3d"}));
  }
  const std::vector<std::string> model = records(folder / "model.a3d");
  ASSERT_FALSE(model.empty());
  EXPECT_EQ(model.back().rfind("component file=\"Part.a3d\" handle=", 0), 0u) << model.back();
}

}  // namespace
