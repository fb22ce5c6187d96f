#include <gmk/testing/OffsetCheck.h>

#include <gmk/GkCurves3D.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>

namespace gmk::testing {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A point or a vector of the plane.
struct P2 {
  double x = 0, y = 0;
};

P2 operator+(P2 a, P2 b) { return {a.x + b.x, a.y + b.y}; }
P2 operator-(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
P2 operator*(P2 a, double k) { return {a.x * k, a.y * k}; }
double dot(P2 a, P2 b) { return a.x * b.x + a.y * b.y; }
double cross(P2 a, P2 b) { return a.x * b.y - a.y * b.x; }
double length(P2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
P2 unit(P2 a) {
  const double l = length(a);
  return l > 0 ? a * (1 / l) : a;
}
// A quarter turn counter-clockwise: the left of a direction.
P2 leftOf(P2 a) { return {-a.y, a.x}; }
P2 direction(double angle) { return {std::cos(angle), std::sin(angle)}; }

// The plane's coordinates: two axes square to its normal, the normal to
// their left as the left of a direction is its normal's cross it.
class Frame {
 public:
  explicit Frame(const GkVector3D& normal) {
    GkVector3D n = normal;
    n.Normalize();
    const GkVector3D a = std::fabs(n.x) < 0.9 ? GkVector3D(1, 0, 0) : GkVector3D(0, 1, 0);
    m_x = a - n * a.Dot(n);
    m_x.Normalize();
    m_y = n.Cross(m_x);
  }
  P2 operator()(const GkCartPoint3D& p) const {
    const GkVector3D v(p.x, p.y, p.z);
    return {v.Dot(m_x), v.Dot(m_y)};
  }

 private:
  GkVector3D m_x, m_y;
};

struct Box {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  void Add(P2 p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  Box Grown(double r) const { return {x0 - r, y0 - r, x1 + r, y1 + r}; }
  double Distance(P2 p) const {
    const double dx = std::max({x0 - p.x, 0.0, p.x - x1}), dy = std::max({y0 - p.y, 0.0, p.y - y1});
    return dx == 0 ? dy : dy == 0 ? dx : std::sqrt(dx * dx + dy * dy);
  }
};

// Whether the angle lies on the arc from `start` turning by `sweep`.
bool onSweep(double angle, double start, double sweep) {
  if (std::fabs(sweep) >= 2 * kPi)
    return true;
  double turn = (sweep > 0 ? angle - start : start - angle);
  turn = std::fmod(turn, 2 * kPi);
  if (turn < 0)
    turn += 2 * kPi;
  return turn <= std::fabs(sweep);
}

// A curve as the check reads it: a segment, a circular arc or, any other
// kind, by its points.
class Curve {
 public:
  Curve(const GkCurve3D& c, const Frame& frame) : m_curve(&c), m_frame(&frame) {
    m_t0 = c.GetTMin();
    m_t1 = c.GetTMax();
    m_a = frame(c.StartPoint());
    m_b = frame(c.EndPoint());
    if (dynamic_cast<const GkLineSegment3D*>(&c)) {
      m_kind = Kind::Segment;
    } else if (const auto* arc = dynamic_cast<const GkArc3D*>(&c); arc && arc->IsCircle() && arc->GetRadius1() > 0) {
      m_kind = Kind::Arc;
      m_centre = frame(arc->GetCenter());
      m_radius = arc->GetRadius1();
      m_start = std::atan2(m_a.y - m_centre.y, m_a.x - m_centre.x);
      const double swept = c.IsClosed() ? 2 * kPi : m_t1 - m_t0;
      // Its sense from a point a little along it.
      const P2 on = frame(c.PointOn(m_t0 + std::min(swept, 1.0) / 2));
      m_sweep = cross(m_a - m_centre, on - m_centre) >= 0 ? swept : -swept;
    } else {
      m_kind = Kind::Other;
    }
    constexpr int kPoints = 256;
    const int points = m_kind == Kind::Other ? kPoints : 32;
    for (int i = 0; i <= points; ++i) {
      const double u = double(i) / points;
      m_points.push_back(At(u));
      m_box.Add(m_points.back());
      if (m_kind == Kind::Other)
        m_tangents.push_back(Tangent(u));
    }
    if (m_kind == Kind::Other)
      // How far it strays from the chords between its points, at their middles.
      for (int i = 0; i < points; ++i) {
        const P2 a = m_points[std::size_t(i)], b = m_points[std::size_t(i) + 1], m = At((i + 0.5) / points);
        const double l = length(b - a);
        m_stray = std::max(m_stray, l > 0 ? std::fabs(cross(b - a, m - a)) / l : length(m - a));
      }
    m_near = m_box;
    if (m_kind == Kind::Arc) {
      // Its points' box and what bulges out between them; for the
      // distances, its whole circle's.
      m_near = m_box.Grown(m_radius * (1 - std::cos(m_sweep / (2 * points))));
      m_box = Box{m_centre.x - m_radius, m_centre.y - m_radius, m_centre.x + m_radius, m_centre.y + m_radius};
    } else if (m_kind == Kind::Other) {
      m_box = m_near = m_box.Grown(length(P2{m_box.x1 - m_box.x0, m_box.y1 - m_box.y0}) / 64);
    }
  }

  // Its start put where the curve before it ends, so that the path's
  // pieces share their ends exactly.
  void StartAt(P2 p) {
    m_a = p;
    m_points.front() = p;
  }
  P2 Start() const { return m_a; }
  P2 End() const { return m_b; }
  const Box& Bounds() const { return m_box; }
  // A box that holds it more closely.
  const Box& NearBounds() const { return m_near; }
  bool IsSegment() const { return m_kind == Kind::Segment; }
  bool IsArc() const { return m_kind == Kind::Arc; }

  // The point at the share u of the way along it.
  P2 At(double u) const {
    switch (m_kind) {
      case Kind::Segment:
        return u >= 1 ? m_b : m_a + (m_b - m_a) * u;
      case Kind::Arc:
        return u <= 0 ? m_a : u >= 1 ? m_b : m_centre + direction(m_start + m_sweep * u) * m_radius;
      case Kind::Other:
        break;
    }
    return (*m_frame)(m_curve->PointOn(u >= 1 ? m_t1 : m_t0 + (m_t1 - m_t0) * u));
  }

  // The unit direction of its run at u.
  P2 Tangent(double u) const {
    switch (m_kind) {
      case Kind::Segment:
        return unit(m_b - m_a);
      case Kind::Arc:
        return leftOf(direction(m_start + m_sweep * u)) * (m_sweep > 0 ? 1 : -1);
      case Kind::Other:
        break;
    }
    // Differences of its points, of the second order at its ends.
    constexpr double h = 1e-5;
    if (u - h < 0)
      return unit(At(u) * -3 + At(u + h) * 4 - At(u + 2 * h));
    if (u + h > 1)
      return unit(At(u) * 3 - At(u - h) * 4 + At(u - 2 * h));
    return unit(At(u + h) - At(u - h));
  }

  double Distance(P2 q) const {
    switch (m_kind) {
      case Kind::Segment: {
        const P2 d = m_b - m_a;
        const double l = dot(d, d);
        const double t = l > 0 ? std::clamp(dot(q - m_a, d) / l, 0.0, 1.0) : 0;
        return length(q - (m_a + d * t));
      }
      case Kind::Arc: {
        const P2 w = q - m_centre;
        const double rho = length(w);
        if (rho > 0 && onSweep(std::atan2(w.y, w.x), m_start, m_sweep))
          return std::fabs(rho - m_radius);
        return std::min(length(q - m_a), length(q - m_b));
      }
      case Kind::Other:
        break;
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < m_points.size(); ++i)
      if (length(q - m_points[i]) < length(q - m_points[best]))
        best = i;
    // The least between the samples beside the nearest, by golden sections.
    const double step = 1.0 / double(m_points.size() - 1);
    double lo = std::max(0.0, (double(best) - 1) * step), hi = std::min(1.0, (double(best) + 1) * step);
    const double g = (std::sqrt(5.0) - 1) / 2;
    double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    double f1 = length(q - At(x1)), f2 = length(q - At(x2));
    for (int i = 0; i < 60; ++i) {
      if (f1 < f2) {
        hi = x2, x2 = x1, f2 = f1;
        x1 = hi - g * (hi - lo), f1 = length(q - At(x1));
      } else {
        lo = x1, x1 = x2, f1 = f2;
        x2 = lo + g * (hi - lo), f2 = length(q - At(x2));
      }
    }
    return std::min({f1, f2, length(q - m_points[best])});
  }

  // Whether q lies in the band between the curve and its parallel moved by
  // delta to its left (a negative delta to the right).
  bool InBand(P2 q, double delta) const {
    const double d = std::fabs(delta), side = delta > 0 ? 1 : -1;
    switch (m_kind) {
      case Kind::Segment: {
        const P2 t = unit(m_b - m_a);
        const double u = dot(q - m_a, t), v = side * cross(t, q - m_a);
        return u >= 0 && u <= length(m_b - m_a) && v >= 0 && v <= d;
      }
      case Kind::Arc: {
        // A counter-clockwise arc has its centre to its left.
        const bool inwards = (side > 0) == (m_sweep > 0);
        const double moved = inwards ? m_radius - d : m_radius + d;
        const P2 w = q - m_centre;
        const double rho = length(w), angle = std::atan2(w.y, w.x);
        if (onSweep(angle, m_start, m_sweep) && rho >= std::min(m_radius, std::max(moved, 0.0)) &&
            rho <= std::max(m_radius, moved))
          return true;
        // Past the centre: the points centre + s·(unit radius) for s below 0.
        return moved < 0 && rho <= -moved && onSweep(angle + kPi, m_start, m_sweep);
      }
      case Kind::Other:
        break;
    }
    // Nowhere near its chords, it is in no band of it.
    if (!nearChords(q, d + 2 * m_stray))
      return false;
    // Where q lies square to the curve: each change of sign of the part of
    // q - At(u) along the tangent, found between samples and halved down.
    const auto along = [&](P2 at, P2 tangent) { return dot(q - at, tangent); };
    const double step = 1.0 / double(m_points.size() - 1);
    const auto inside = [&](double u) {
      const double v = side * cross(Tangent(u), q - At(u));
      return v >= 0 && v <= d;
    };
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
      const double g0 = along(m_points[i], m_tangents[i]);
      const double g1 = along(m_points[i + 1], m_tangents[i + 1]);
      if (g0 == 0 && inside(double(i) * step))
        return true;
      if ((g0 > 0) == (g1 > 0) || g1 == 0)
        continue;
      double lo = double(i) * step, hi = double(i + 1) * step;
      for (int k = 0; k < 50; ++k) {
        const double m = (lo + hi) / 2;
        ((dot(q - At(m), Tangent(m)) > 0) == (g0 > 0) ? lo : hi) = m;
      }
      if (inside((lo + hi) / 2))
        return true;
    }
    const double last = dot(q - m_points.back(), m_tangents.back());
    return last == 0 && inside(1);
  }

  // Calls f(x, sign) where the curve crosses the line at height y (going
  // up +1, down -1), each piece of it taken from its lower end up to, not
  // with, its upper.
  template <class F>
  void RowCrossings(double y, F&& f) const {
    const auto segment = [&](P2 a, P2 b) {
      const bool up = a.y <= y && y < b.y, down = b.y <= y && y < a.y;
      if (up || down)
        f(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), up ? 1 : -1);
    };
    switch (m_kind) {
      case Kind::Segment:
        segment(m_a, m_b);
        return;
      case Kind::Arc: {
        // In pieces that run one way in y: between its top and bottom.
        std::vector<double> cuts{0};
        for (double extreme : {kPi / 2, 3 * kPi / 2}) {
          double u = (m_sweep > 0 ? extreme - m_start : m_start - extreme) / std::fabs(m_sweep);
          const double turn = 2 * kPi / std::fabs(m_sweep);
          u = std::fmod(u, turn);
          if (u < 0)
            u += turn;
          for (; u < 1; u += turn)
            if (u > 0)
              cuts.push_back(u);
        }
        std::sort(cuts.begin(), cuts.end());
        cuts.push_back(1);
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
          const P2 a = At(cuts[i]), b = At(cuts[i + 1]);
          const bool up = a.y <= y && y < b.y, down = b.y <= y && y < a.y;
          if (!up && !down)
            continue;
          const double right = std::cos(m_start + m_sweep * (cuts[i] + cuts[i + 1]) / 2) > 0 ? 1 : -1;
          const double dy = y - m_centre.y;
          f(m_centre.x + right * std::sqrt(std::max(m_radius * m_radius - dy * dy, 0.0)), up ? 1 : -1);
        }
        return;
      }
      case Kind::Other:
        break;
    }
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i)
      segment(m_points[i], m_points[i + 1]);
  }

  // The signed crossings of the ray from q along +x.
  int Crossings(P2 q) const {
    int sum = 0;
    RowCrossings(q.y, [&](double x, int sign) {
      if (x > q.x)
        sum += sign;
    });
    return sum;
  }

  double Length() const {
    switch (m_kind) {
      case Kind::Segment:
        return length(m_b - m_a);
      case Kind::Arc:
        return m_radius * std::fabs(m_sweep);
      case Kind::Other:
        break;
    }
    double sum = 0;
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i)
      sum += length(m_points[i + 1] - m_points[i]);
    return sum;
  }

  // Twice the area it sweeps about the origin, counter-clockwise positive:
  // the integral of x dy - y dx along it.
  double TwiceArea() const {
    switch (m_kind) {
      case Kind::Segment:
        return cross(m_a, m_b);
      case Kind::Arc: {
        // The chord, and the part of the disc between the chord and the arc.
        const double s = std::fabs(m_sweep);
        return cross(m_a, m_b) + (m_sweep > 0 ? 1 : -1) * m_radius * m_radius * (s - std::sin(s));
      }
      case Kind::Other:
        break;
    }
    double sum = 0;
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i)
      sum += cross(m_points[i], m_points[i + 1]);
    return sum;
  }

  P2 Centre() const { return m_centre; }
  double Radius() const { return m_radius; }

 private:
  enum class Kind { Segment, Arc, Other };
  // Whether q comes within r of the chords between its points.
  bool nearChords(P2 q, double r) const {
    if (m_box.Distance(q) > r)
      return false;
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
      const P2 a = m_points[i], d = m_points[i + 1] - a;
      const double l = dot(d, d), t = l > 0 ? std::clamp(dot(q - a, d) / l, 0.0, 1.0) : 0;
      if (length(q - (a + d * t)) <= r)
        return true;
    }
    return false;
  }
  Kind m_kind = Kind::Other;
  const GkCurve3D* m_curve;
  const Frame* m_frame;
  double m_t0 = 0, m_t1 = 0;
  P2 m_a, m_b;
  // An arc: centre + radius·(cos, sin)(start + sweep·u).
  P2 m_centre;
  double m_radius = 0, m_start = 0, m_sweep = 0;
  std::vector<P2> m_points, m_tangents;
  double m_stray = 0;  // of an other kind: how far it strays from its chords, about
  Box m_box, m_near;
};

// Items filed by their boxes in the cells of a grid.
class Grid {
 public:
  explicit Grid(const std::vector<Box>& boxes) : m_boxes(boxes), m_seen(boxes.size(), 0) {
    Box all;
    for (const Box& b : boxes)
      if (b.x0 <= b.x1)
        all.Add({b.x0, b.y0}), all.Add({b.x1, b.y1});
    if (!(all.x0 <= all.x1))
      return;
    m_origin = {all.x0, all.y0};
    const int k = std::clamp(int(std::ceil(2 * std::sqrt(double(boxes.size())))), 1, 512);
    m_cell = std::max(all.x1 - all.x0, all.y1 - all.y0) / k;
    if (!(m_cell > 0))
      m_cell = 1;
    m_columns = int((all.x1 - all.x0) / m_cell) + 1;
    m_rows = int((all.y1 - all.y0) / m_cell) + 1;
    m_cells.resize(std::size_t(m_columns) * std::size_t(m_rows));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Box& b = boxes[i];
      if (!(b.x0 <= b.x1))
        continue;
      const int c0 = column(b.x0), c1 = column(b.x1), r0 = row(b.y0), r1 = row(b.y1);
      if (double(c1 - c0 + 1) * double(r1 - r0 + 1) > 4096) {
        m_wide.push_back(i);
        continue;
      }
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
          m_cells[std::size_t(r) * std::size_t(m_columns) + std::size_t(c)].push_back(i);
    }
  }

  // Calls f(item) once for each item whose box comes within r of p, until
  // f answers true; true when it did.
  template <class F>
  bool Near(P2 p, double r, F&& f) const {
    return visit(column(p.x - r), column(p.x + r), row(p.y - r), row(p.y + r),
                 [&](std::size_t i) { return m_boxes[i].Distance(p) <= r && f(i); });
  }
  // The same for each item whose box meets the ray from p along +x.
  template <class F>
  bool RightOf(P2 p, F&& f) const {
    return visit(column(p.x), m_columns - 1, row(p.y), row(p.y), [&](std::size_t i) {
      const Box& b = m_boxes[i];
      return b.y0 <= p.y && p.y <= b.y1 && b.x1 >= p.x && f(i);
    });
  }

 private:
  int column(double x) const { return index((x - m_origin.x) / m_cell, m_columns); }
  int row(double y) const { return index((y - m_origin.y) / m_cell, m_rows); }
  static int index(double at, int count) {
    return int(std::clamp(std::floor(at), 0.0, double(std::max(count - 1, 0))));
  }
  template <class F>
  bool visit(int c0, int c1, int r0, int r1, F&& f) const {
    ++m_stamp;
    const auto one = [&](std::size_t i) {
      if (m_seen[i] == m_stamp)
        return false;
      m_seen[i] = m_stamp;
      return f(i);
    };
    for (std::size_t i : m_wide)
      if (one(i))
        return true;
    if (m_cells.empty())
      return false;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        for (std::size_t i : m_cells[std::size_t(r) * std::size_t(m_columns) + std::size_t(c)])
          if (one(i))
            return true;
    return false;
  }

  std::vector<Box> m_boxes;
  std::vector<std::vector<std::size_t>> m_cells;
  std::vector<std::size_t> m_wide;
  P2 m_origin;
  double m_cell = 1;
  int m_columns = 0, m_rows = 0;
  mutable std::vector<unsigned> m_seen;
  mutable unsigned m_stamp = 0;
};

// The first few faults of each kind.
class Faults {
 public:
  Faults() { m_out.precision(9); }
  void Add(const std::string& kind, P2 p, double value) {
    int& count = m_counts[kind];
    if (++count > 3)
      return;
    m_out << kind << " at (" << p.x << ", " << p.y << "): " << value << "; ";
  }
  void Note(const std::string& text) { m_notes += text + "; "; }
  std::string Text() const {
    std::ostringstream all;
    all << m_out.str() << m_notes;
    for (const auto& [kind, count] : m_counts)
      if (count > 3)
        all << count << " of " << kind << "; ";
    return all.str();
  }

 private:
  std::ostringstream m_out;
  std::string m_notes;
  std::map<std::string, int> m_counts;
};

// The step across the boundary by which a point is told on it.
constexpr double kStep = 1e-6;

// What the offset bounds: the bands of the pieces and the quadrilaterals
// (or discs) of the convex corners.
class Region {
 public:
  Region(const std::vector<Curve>& pieces, double delta, bool closed)
      : m_pieces(pieces), m_delta(delta), m_closed(closed) {}

  void AddQuad(P2 corner, P2 from, P2 mitre, P2 to) {
    m_elements.push_back({Element::Quad, 0, {corner, from, mitre, to}});
  }
  void AddDisc(P2 corner) { m_elements.push_back({Element::Disc, 0, {corner}}); }

  // Files the elements and the pieces for the questions below.
  void Index() {
    const double d = std::fabs(m_delta);
    std::vector<Box> boxes, pieceBoxes;
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
      m_elements.push_back({Element::Band, i, {}});
      pieceBoxes.push_back(m_pieces[i].Bounds());
    }
    for (const Element& e : m_elements) {
      Box b;
      switch (e.kind) {
        case Element::Band:
          b = m_pieces[e.piece].Bounds().Grown(d);
          break;
        case Element::Quad:
          for (P2 p : e.at)
            b.Add(p);
          break;
        case Element::Disc:
          b.Add(e.at[0]);
          b = b.Grown(d);
          break;
      }
      boxes.push_back(b);
    }
    for (const Box& b : boxes)
      m_bounds.Add({b.x0, b.y0}), m_bounds.Add({b.x1, b.y1});
    m_elementGrid = std::make_unique<Grid>(boxes);
    m_pieceGrid = std::make_unique<Grid>(pieceBoxes);
    // The side a closed path turns about: its interior to its left when its area is positive.
    double twice = 0;
    for (const Curve& c : m_pieces)
      for (int i = 0; i < 64; ++i) {
        const P2 a = c.At(i / 64.0), b = c.At((i + 1) / 64.0);
        twice += cross(a, b);
      }
    m_interiorLeft = twice > 0;
  }

  // Whether the side asked of the closed path is its outside.
  bool Outwards() const { return m_interiorLeft != (m_delta > 0); }

  // The box of the bands and corners.
  const Box& Bounds() const { return m_bounds; }

  bool InElement(P2 q) const {
    return m_elementGrid->Near(q, 0, [&](std::size_t i) { return inside(m_elements[i], q); });
  }

  // Whether q lies on the side of the closed path asked.
  bool OnSide(P2 q) const {
    int winding = 0;
    m_pieceGrid->RightOf(q, [&](std::size_t i) {
      winding += m_pieces[i].Crossings(q);
      return false;
    });
    const bool left = (winding != 0) == m_interiorLeft;
    return left == (m_delta > 0);
  }

  // Whether q lies in what the offset of the closed path bounds.
  bool Inside(P2 q) const { return OnSide(q) && !InElement(q); }

  // The same for each point (x, y) of a row, x ascending: the path's
  // crossings of the row are counted once for it.
  void Row(double y, const std::vector<double>& xs, std::vector<char>& in) const {
    std::vector<std::pair<double, int>> crossings;
    m_pieceGrid->RightOf({-1e300, y}, [&](std::size_t i) {
      m_pieces[i].RowCrossings(y, [&](double x, int sign) { crossings.emplace_back(x, sign); });
      return false;
    });
    std::sort(crossings.begin(), crossings.end());
    int right = 0;
    for (const auto& c : crossings)
      right += c.second;
    in.assign(xs.size(), 0);
    std::size_t k = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
      for (; k < crossings.size() && crossings[k].first <= xs[i]; ++k)
        right -= crossings[k].second;
      const bool left = (right != 0) == m_interiorLeft;
      in[i] = left == (m_delta > 0) && !InElement({xs[i], y});
    }
  }

  double PathDistance(P2 q) const {
    double best = 1e300;
    for (double r = std::fabs(m_delta); best > r && r < 1e300; r *= 4)
      m_pieceGrid->Near(q, r, [&](std::size_t i) {
        best = std::min(best, m_pieces[i].Distance(q));
        return false;
      });
    return best;
  }
  bool NearerThan(P2 q, double r) const {
    return m_pieceGrid->Near(q, r, [&](std::size_t i) { return m_pieces[i].Distance(q) < r; });
  }

  // Whether q lies on the boundary the offset is: of the points a step
  // either way across it, one inside and one not. The boundary lies
  // nowhere nearer the path than the distance, less `slack`.
  bool OnBoundary(P2 q, P2 across, double slack) const {
    const P2 a = q + across * kStep, b = q - across * kStep;
    if (NearerThan(q, std::fabs(m_delta) - slack))
      return false;
    if (m_closed)
      return Inside(a) != Inside(b);
    return InElement(a) != InElement(b);
  }

 private:
  struct Element {
    enum Kind { Band, Quad, Disc } kind;
    std::size_t piece;
    P2 at[4];
  };
  bool inside(const Element& e, P2 q) const {
    switch (e.kind) {
      case Element::Band:
        return m_pieces[e.piece].InBand(q, m_delta);
      case Element::Disc:
        return length(q - e.at[0]) <= std::fabs(m_delta);
      case Element::Quad:
        break;
    }
    // Convex: on one side of each of its edges.
    int sides = 0;
    for (int k = 0; k < 4; ++k) {
      const double c = cross(e.at[(k + 1) % 4] - e.at[k], q - e.at[k]);
      const int side = c > 0 ? 1 : c < 0 ? -1 : 0;
      if (side != 0 && sides != 0 && side != sides)
        return false;
      if (side != 0)
        sides = side;
    }
    return true;
  }

  const std::vector<Curve>& m_pieces;
  double m_delta;
  bool m_closed;
  bool m_interiorLeft = true;
  std::vector<Element> m_elements;
  Box m_bounds;
  std::unique_ptr<Grid> m_elementGrid, m_pieceGrid;
};

// The points filed as boxes of one point each.
Grid gridOfPoints(const std::vector<P2>& points) {
  std::vector<Box> boxes;
  for (P2 p : points) {
    Box b;
    b.Add(p);
    boxes.push_back(b);
  }
  return Grid(boxes);
}

int samplesOf(const Curve& c, int segment, int arc, int other) {
  return c.IsSegment() ? segment : c.IsArc() ? arc : other;
}

// A closed loop of the result's edges and what it bounds.
struct Loop {
  double area = 0, perimeter = 0;
  Box box;
};

// The result's edges as a graph: their ends within eps of one another are
// one node.
struct Ends {
  std::vector<std::size_t> node;  // of end 2e (start of edge e) and 2e + 1 (its end)
  std::vector<std::vector<std::size_t>> at;  // the ends at each node
};

Ends endsOf(const std::vector<Curve>& edges, double eps) {
  std::vector<P2> points;
  for (const Curve& c : edges)
    points.push_back(c.Start()), points.push_back(c.End());
  const Grid grid = gridOfPoints(points);
  Ends ends;
  ends.node.assign(points.size(), std::size_t(-1));
  for (std::size_t i = 0; i < points.size(); ++i) {
    grid.Near(points[i], eps, [&](std::size_t j) {
      if (j >= i || length(points[j] - points[i]) > eps)
        return false;
      ends.node[i] = ends.node[j];
      return true;
    });
    if (ends.node[i] == std::size_t(-1)) {
      ends.node[i] = ends.at.size();
      ends.at.emplace_back();
    }
    ends.at[ends.node[i]].push_back(i);
  }
  return ends;
}

// The closed loops the edges make, followed from node to node whatever
// the edges' order and sense; what does not close is no loop.
std::vector<Loop> loopsOf(const std::vector<Curve>& edges, const Ends& ends) {
  std::vector<Loop> loops;
  std::vector<char> used(edges.size(), 0);
  for (std::size_t first = 0; first < edges.size(); ++first) {
    if (used[first])
      continue;
    used[first] = 1;
    const std::size_t home = ends.node[2 * first];
    std::size_t here = ends.node[2 * first + 1];
    double twice = edges[first].TwiceArea();
    Loop loop;
    loop.perimeter = edges[first].Length();
    loop.box = edges[first].NearBounds();
    bool closes = true;
    while (here != home) {
      std::size_t next = std::size_t(-1);
      for (std::size_t end : ends.at[here])
        if (!used[end / 2]) {
          next = end;
          break;
        }
      if (next == std::size_t(-1)) {
        closes = false;
        break;
      }
      const Curve& c = edges[next / 2];
      used[next / 2] = 1;
      // Entered at its start it runs as it is; at its end, backwards.
      const bool forwards = next % 2 == 0;
      twice += forwards ? c.TwiceArea() : -c.TwiceArea();
      loop.perimeter += c.Length();
      const Box& b = c.NearBounds();
      loop.box.Add({b.x0, b.y0}), loop.box.Add({b.x1, b.y1});
      here = ends.node[forwards ? next + 1 : next - 1];
    }
    if (!closes)
      continue;
    loop.area = std::fabs(twice) / 2;
    loops.push_back(loop);
  }
  return loops;
}

// A loop of what the offset bounds as a grid of cells sees it.
struct GridLoop {
  double area = 0, tolerance = 0;
  Box box;
  bool seen = false;
};

// The loops of what the offset of the closed path bounds, as a grid of
// nx by ny cells over `box` sees them, each cell in or out by its centre.
// Each component of the cells (of those in, joined through their eight
// neighbours, of those out through their four), but those at the grid's
// edge, has one loop round it, and that loop bounds the component and all
// the components it holds. A loop is seen well enough where its component
// holds a cell whose eight neighbours are of it too: what is thinner than
// the cells may come out as a chain of them, or not at all.
std::vector<GridLoop> gridLoops(const Region& region, const Box& box, int nx, int ny) {
  const double hx = (box.x1 - box.x0) / nx, hy = (box.y1 - box.y0) / ny;
  const std::size_t columns = std::size_t(nx), rows = std::size_t(ny), count = columns * rows;
  std::vector<char> in(count);
  std::vector<double> xs(columns);
  for (std::size_t i = 0; i < columns; ++i)
    xs[i] = box.x0 + (double(i) + 0.5) * hx;
  std::vector<char> row;
  for (std::size_t j = 0; j < rows; ++j) {
    region.Row(box.y0 + (double(j) + 0.5) * hy, xs, row);
    std::copy(row.begin(), row.end(), in.begin() + std::ptrdiff_t(j * columns));
  }
  // Components, by a walk from each cell not yet labelled.
  std::vector<std::size_t> label(count, std::size_t(-1)), cellsOf;
  std::vector<char> atEdge;
  std::vector<Box> boxes;
  std::vector<std::size_t> stack;
  for (std::size_t start = 0; start < count; ++start) {
    if (label[start] != std::size_t(-1))
      continue;
    const std::size_t c = cellsOf.size();
    cellsOf.push_back(0);
    atEdge.push_back(0);
    boxes.emplace_back();
    label[start] = c;
    stack.assign(1, start);
    while (!stack.empty()) {
      const std::size_t cell = stack.back();
      stack.pop_back();
      const std::size_t i = cell % columns, j = cell / columns;
      ++cellsOf[c];
      boxes[c].Add({box.x0 + double(i) * hx, box.y0 + double(j) * hy});
      boxes[c].Add({box.x0 + double(i + 1) * hx, box.y0 + double(j + 1) * hy});
      if (i == 0 || j == 0 || i + 1 == columns || j + 1 == rows)
        atEdge[c] = 1;
      for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
          if ((di == 0 && dj == 0) || (!in[cell] && di != 0 && dj != 0))
            continue;
          const long ni = long(i) + di, nj = long(j) + dj;
          if (ni < 0 || nj < 0 || ni >= long(columns) || nj >= long(rows))
            continue;
          const std::size_t n = std::size_t(nj) * columns + std::size_t(ni);
          if (in[n] == in[cell] && label[n] == std::size_t(-1)) {
            label[n] = c;
            stack.push_back(n);
          }
        }
    }
  }
  std::vector<char> solid(cellsOf.size(), 0);
  for (std::size_t j = 1; j + 1 < rows; ++j)
    for (std::size_t i = 1; i + 1 < columns; ++i) {
      const std::size_t c = label[j * columns + i];
      bool all = true;
      for (int dj = -1; dj <= 1 && all; ++dj)
        for (int di = -1; di <= 1 && all; ++di)
          all = label[std::size_t(long(j) + dj) * columns + std::size_t(long(i) + di)] == c;
      solid[c] = solid[c] || all;
    }
  // Neighbouring components, and how many cell sides they share.
  std::map<std::pair<std::size_t, std::size_t>, std::size_t> shared;
  for (std::size_t j = 0; j < rows; ++j)
    for (std::size_t i = 0; i < columns; ++i) {
      const std::size_t a = label[j * columns + i];
      if (i + 1 < columns && label[j * columns + i + 1] != a)
        ++shared[std::minmax(a, label[j * columns + i + 1])];
      if (j + 1 < rows && label[(j + 1) * columns + i] != a)
        ++shared[std::minmax(a, label[(j + 1) * columns + i])];
    }
  const std::size_t components = cellsOf.size();
  std::vector<std::vector<std::size_t>> next(components);
  for (const auto& [pair, sides] : shared) {
    next[pair.first].push_back(pair.second);
    next[pair.second].push_back(pair.first);
  }
  // From the edge inwards: each component held by the one it is met from.
  std::vector<std::size_t> parent(components, std::size_t(-1)), order;
  std::vector<char> seen(components, 0);
  for (std::size_t c = 0; c < components; ++c)
    if (atEdge[c]) {
      seen[c] = 1;
      order.push_back(c);
    }
  for (std::size_t k = 0; k < order.size(); ++k)
    for (std::size_t n : next[order[k]])
      if (!seen[n]) {
        seen[n] = 1;
        parent[n] = order[k];
        order.push_back(n);
      }
  std::vector<std::size_t> held = cellsOf;
  for (std::size_t k = order.size(); k-- > 0;)
    if (parent[order[k]] != std::size_t(-1))
      held[parent[order[k]]] += held[order[k]];
  std::vector<GridLoop> loops;
  const double cell = hx * hy;
  for (std::size_t c = 0; c < components; ++c)
    if (parent[c] != std::size_t(-1)) {
      const std::size_t sides = shared[std::minmax(c, parent[c])];
      loops.push_back({double(held[c]) * cell, double(sides + 4) * cell, boxes[c], solid[c] != 0});
    }
  return loops;
}

// Whether a loop of the result is too small or too thin for cells of hx
// by hy to be sure to see it.
bool unseen(const Loop& loop, double hx, double hy) {
  return loop.area < 16 * hx * hy || loop.area < 2 * loop.perimeter * std::max(hx, hy);
}

// Pairs the loops found on a grid of cells of hx by hy with those of the
// result, each with the one of an area nearest its own within the grid's
// tolerance whose box meets its own. What is left is taken in groups whose
// boxes meet: a group whose areas add up alike on both sides is a neck
// narrower than the cells, or loops that touch, seen apart on one side and
// as one on the other. Those of the other groups that the grid sees well
// enough are given to `unpaired`; true when there are none.
template <class F>
bool pair(const std::vector<GridLoop>& found, const std::vector<const Loop*>& loops, double hx, double hy,
          F&& unpaired) {
  const double cell = std::max(hx, hy);
  const auto meet = [cell](const Box& a, const Box& b) {
    return !(a.x0 > b.x1 + cell || b.x0 > a.x1 + cell || a.y0 > b.y1 + cell || b.y0 > a.y1 + cell);
  };
  std::vector<std::size_t> byArea(found.size());
  for (std::size_t i = 0; i < found.size(); ++i)
    byArea[i] = i;
  std::sort(byArea.begin(), byArea.end(), [&](std::size_t a, std::size_t b) { return found[a].area > found[b].area; });
  std::vector<char> taken(loops.size(), 0), paired(found.size(), 0);
  for (std::size_t i : byArea) {
    const GridLoop& g = found[i];
    std::size_t best = loops.size();
    for (std::size_t l = 0; l < loops.size(); ++l) {
      const double off = std::fabs(loops[l]->area - g.area);
      if (taken[l] || off > g.tolerance || !meet(g.box, loops[l]->box))
        continue;
      if (best == loops.size() || off < std::fabs(loops[best]->area - g.area))
        best = l;
    }
    if (best < loops.size())
      taken[best] = paired[i] = 1;
  }
  // The rest in groups: found loops first, then the result's.
  struct Rest {
    Box box;
    double area, tolerance;
    bool found, seen;
  };
  std::vector<Rest> rest;
  for (std::size_t i = 0; i < found.size(); ++i)
    if (!paired[i])
      rest.push_back({found[i].box, found[i].area, found[i].tolerance, true, found[i].seen});
  for (std::size_t l = 0; l < loops.size(); ++l)
    if (!taken[l])
      rest.push_back({loops[l]->box, loops[l]->area, 0, false, !unseen(*loops[l], hx, hy)});
  std::vector<std::size_t> group(rest.size());
  for (std::size_t i = 0; i < rest.size(); ++i)
    group[i] = i;
  const auto root = [&](std::size_t i) {
    while (group[i] != i)
      i = group[i] = group[group[i]];
    return i;
  };
  for (std::size_t i = 0; i < rest.size(); ++i)
    for (std::size_t j = i + 1; j < rest.size(); ++j)
      if (meet(rest[i].box, rest[j].box))
        group[root(i)] = root(j);
  std::map<std::size_t, std::array<double, 2>> sums;  // of each group: found less the result's, tolerance
  for (std::size_t i = 0; i < rest.size(); ++i) {
    std::array<double, 2>& sum = sums[root(i)];
    sum[0] += rest[i].found ? rest[i].area : -rest[i].area;
    sum[1] += rest[i].tolerance;
  }
  bool all = true;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const std::array<double, 2>& sum = sums[root(i)];
    if (rest[i].seen && std::fabs(sum[0]) > sum[1])
      all = false, unpaired(rest[i].box, rest[i].area, rest[i].found);
  }
  return all;
}

// The closed loops of the result against those of what the offset of the
// closed path bounds, found on grids: one over all of it (from 128 cells a
// side, finer up to 1,024 until they agree, so that a neck narrower than
// the cells does not count), and one round each group of loops too small
// or thin for its cells.
void checkLoops(const Region& region, const Box& all, const std::vector<Loop>& loops, Faults& faults) {
  struct Unpaired {
    Box box;
    double area;
    bool found;
  };
  std::vector<Unpaired> unpaired;
  const auto note = [&](const Box& b, double area, bool found) { unpaired.push_back({b, area, found}); };
  std::vector<const Loop*> every;
  for (const Loop& l : loops)
    every.push_back(&l);
  const double size = std::max(all.x1 - all.x0, all.y1 - all.y0);
  if (!(size > 0))
    return;
  double h = 0;
  for (int cells = 128;; cells *= 2) {
    h = size / cells;
    const Box grid = all.Grown(2 * h);
    const int nx = int(std::ceil((grid.x1 - grid.x0) / h)), ny = int(std::ceil((grid.y1 - grid.y0) / h));
    const Box cellsBox{grid.x0, grid.y0, grid.x0 + nx * h, grid.y0 + ny * h};
    unpaired.clear();
    if (pair(gridLoops(region, cellsBox, nx, ny), every, h, h, note) || cells >= 1024)
      break;
  }
  // Round the loops that cells of h do not see: a window about each, the
  // windows that meet taken together.
  std::vector<Box> windows;
  for (const Loop& l : loops)
    if (unseen(l, h, h)) {
      const double w = std::max(l.box.x1 - l.box.x0, 1e-6), t = std::max(l.box.y1 - l.box.y0, 1e-6);
      windows.push_back({l.box.x0 - w, l.box.y0 - t, l.box.x1 + w, l.box.y1 + t});
    }
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < windows.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < windows.size() && !merged; ++j) {
        Box& a = windows[i];
        const Box& b = windows[j];
        if (a.x0 > b.x1 || b.x0 > a.x1 || a.y0 > b.y1 || b.y0 > a.y1)
          continue;
        a.Add({b.x0, b.y0}), a.Add({b.x1, b.y1});
        windows.erase(windows.begin() + std::ptrdiff_t(j));
        merged = true;
      }
  }
  constexpr int kWindowCells = 64;
  for (const Box& w : windows) {
    const double hx = (w.x1 - w.x0) / kWindowCells, hy = (w.y1 - w.y0) / kWindowCells;
    std::vector<const Loop*> within;
    for (const Loop& l : loops)
      if (l.box.x0 >= w.x0 + hx && l.box.x1 <= w.x1 - hx && l.box.y0 >= w.y0 + hy && l.box.y1 <= w.y1 - hy)
        within.push_back(&l);
    pair(gridLoops(region, w, kWindowCells, kWindowCells), within, hx, hy, note);
  }
  if (unpaired.empty())
    return;
  for (const Unpaired& u : unpaired)
    faults.Add(u.found ? "a loop of what the offset bounds that the result lacks"
                       : "a loop of the result that bounds none of what the offset bounds",
               {(u.box.x0 + u.box.x1) / 2, (u.box.y0 + u.box.y1) / 2}, u.area);
  faults.Note(std::to_string(loops.size()) + " closed loops in the result");
}

// Whether the two edges that meet at a node, and nothing else there, lie
// on one line running on or on one circle turning on: then they are one
// side split in two.
bool oneSide(const Curve& a, bool aAtStart, const Curve& b, bool bAtStart) {
  constexpr double kOn = 1e-9;
  const P2 joint = aAtStart ? a.Start() : a.End();
  const P2 far1 = aAtStart ? a.End() : a.Start(), far2 = bAtStart ? b.End() : b.Start();
  // The directions away from the joint.
  const P2 da = aAtStart ? a.Tangent(0) : a.Tangent(1) * -1, db = bAtStart ? b.Tangent(0) : b.Tangent(1) * -1;
  if (dot(da, db) >= 0)
    return false;
  if (a.IsSegment() && b.IsSegment()) {
    const P2 chord = far2 - far1;
    const double l = length(chord);
    return l > 0 && std::fabs(cross(chord, joint - far1)) / l <= kOn;
  }
  return a.IsArc() && b.IsArc() && length(a.Centre() - b.Centre()) <= kOn && std::fabs(a.Radius() - b.Radius()) <= kOn;
}

}  // namespace

std::vector<double> LoopAreas(const GkWireFrame& result, const GkVector3D& normal, double eps) {
  const Frame frame(normal);
  std::vector<Curve> edges;
  for (std::size_t e = 0; e < result.EdgeCount(); ++e)
    edges.emplace_back(*result.GetEdge(e).curve, frame);
  std::vector<double> areas;
  for (const Loop& l : loopsOf(edges, endsOf(edges, eps)))
    areas.push_back(l.area);
  std::sort(areas.rbegin(), areas.rend());
  return areas;
}

std::string OffsetFaults(const std::vector<const GkCurve3D*>& path, const GkVector3D& normal, double delta, bool sharp,
                         const GkWireFrame& result, double spacing, double eps) {
  if (path.empty())
    return "no path";
  if (!(spacing > 0))
    return "no spacing of the samples";
  Faults faults;
  const Frame frame(normal);
  std::vector<Curve> pieces;
  // A point given twice is no piece: it has no direction to have a corner by.
  for (const GkCurve3D* c : path)
    if (!dynamic_cast<const GkLineSegment3D*>(c) || length(frame(c->EndPoint()) - frame(c->StartPoint())) > 0)
      pieces.emplace_back(*c, frame);
  if (pieces.empty())
    return "no path";
  const double d = std::fabs(delta), side = delta > 0 ? 1 : -1;
  const std::size_t count = pieces.size();
  const bool closed =
      count > 1 ? length(pieces.front().Start() - pieces.back().End()) <= eps : path.front()->IsClosed();
  for (std::size_t i = 1; i < count; ++i)
    if (length(pieces[i].Start() - pieces[i - 1].End()) <= eps)
      pieces[i].StartAt(pieces[i - 1].End());
  // A closed path's first piece starts where its last ends, a single
  // closed piece where it ends itself: the side of a point is told by
  // rays that no gap between them lets through.
  if (closed)
    pieces.front().StartAt(pieces.back().End());
  Region region(pieces, delta, closed);
  // The corners that turn away from the side asked, and where the check
  // leaves samples out.
  std::vector<P2> corners, legs;
  // Round: a convex corner and its moved ends.
  struct ArcAbout {
    P2 corner, from, to;
  };
  std::vector<ArcAbout> arcsAbout;
  for (std::size_t i = 0; i < count; ++i)
    corners.push_back(pieces[i].Start()), corners.push_back(pieces[i].End());
  for (std::size_t i = 0; i + 1 < count || (closed && count > 1 && i < count); ++i) {
    const Curve& a = pieces[i];
    const Curve& b = pieces[(i + 1) % count];
    const P2 ta = a.Tangent(1), tb = b.Tangent(0), at = b.Start();
    const double turn = cross(ta, tb);
    if (std::fabs(turn) <= 1e-12) {
      if (dot(ta, tb) < 0)
        return "";
      continue;
    }
    if (side * turn > 0)
      continue;
    const P2 from = at + leftOf(ta) * delta, to = at + leftOf(tb) * delta;
    if (sharp) {
      const P2 mitre = from + ta * (cross(to - from, tb) / turn);
      region.AddQuad(at, from, mitre, to);
      corners.push_back(mitre);
      legs.push_back(from), legs.push_back(mitre), legs.push_back(mitre), legs.push_back(to);
    } else {
      region.AddDisc(at);
      arcsAbout.push_back({at, from, to});
    }
  }
  region.Index();

  std::vector<Curve> edges;
  for (std::size_t e = 0; e < result.EdgeCount(); ++e)
    edges.emplace_back(*result.GetEdge(e).curve, frame);
  constexpr double kNearACorner = 1e-6;
  // The path's corners and the mitre points: where the boundary turns
  // sharply, which no sample can tell across.
  const Grid turnGrid = gridOfPoints(corners);
  const auto nearATurn = [&](P2 q) { return turnGrid.Near(q, kNearACorner, [](std::size_t) { return true; }); };
  std::vector<Box> edgeBoxes;
  for (const Curve& c : edges) {
    edgeBoxes.push_back(c.Bounds());
    corners.push_back(c.Start()), corners.push_back(c.End());
  }
  const Grid edgeGrid(edgeBoxes), cornerGrid = gridOfPoints(corners);
  const auto nearACorner = [&](P2 q) {
    return cornerGrid.Near(q, kNearACorner, [](std::size_t) { return true; });
  };

  // Every sample of the result on the boundary, but at a corner of the
  // path or a mitre point: an edge of the result however short is sampled,
  // at its middle among others (the steps are even).
  for (const Curve& c : edges) {
    const int steps = samplesOf(c, 4, 8, 24);
    for (int k = 1; k < steps; ++k) {
      const double u = double(k) / steps;
      const P2 q = c.At(u);
      if (!nearATurn(q) && !region.OnBoundary(q, leftOf(c.Tangent(u)), eps))
        faults.Add("not on the boundary of what the offset bounds", q, region.PathDistance(q));
    }
  }
  // No edge lies on another.
  for (std::size_t e = 0; e < edges.size(); ++e) {
    const Curve& c = edges[e];
    const P2 ends[3] = {c.Start(), c.At(0.5), c.End()};
    constexpr double kOn = 1e-9;
    if (edgeGrid.Near(ends[1], kOn, [&](std::size_t i) {
          return i != e && edges[i].Distance(ends[0]) <= kOn && edges[i].Distance(ends[1]) <= kOn &&
                 edges[i].Distance(ends[2]) <= kOn;
        }))
      faults.Add("an edge of the result on another", ends[1], 0);
  }
  // Every point of the boundary on the result.
  const auto covered = [&](P2 q, P2 across) {
    // Asked for only where nothing comes nearer than the distance at all
    // (within the tolerance the result may leave it out) and what the
    // offset bounds is thicker than the step (a region that shrinks to a
    // line at the distance, within the tolerance, bounds nothing).
    if (nearACorner(q) || !region.OnBoundary(q, across, 1e-12 * (1 + d)))
      return;
    if (closed) {
      const P2 into = region.Inside(q + across * kStep) ? across : across * -1;
      const P2 in = q + into * kStep, along = leftOf(into);
      if (!region.Inside(in + into * kStep) || !region.Inside(in + along * kStep) ||
          !region.Inside(in - along * kStep))
        return;
    }
    if (!edgeGrid.Near(q, eps, [&](std::size_t i) { return edges[i].Distance(q) <= eps; }))
      faults.Add("on the boundary but not on the result", q, d);
  };
  // Samples at most `spacing` apart along each curve that may bound it.
  const auto stepsAlong = [&](double along, int least) {
    constexpr double kMostSamples = 1e5;
    return std::max(least, int(std::min(std::ceil(along / spacing), kMostSamples)));
  };
  for (const Curve& c : pieces) {
    const int steps = stepsAlong(c.Length(), samplesOf(c, 8, 16, 48));
    for (int k = 0; k <= steps; ++k) {
      const double u = double(k) / steps;
      const P2 left = leftOf(c.Tangent(u));
      covered(c.At(u) + left * delta, left);
    }
  }
  for (std::size_t i = 0; i + 1 < legs.size(); i += 2) {
    const P2 a = legs[i], b = legs[i + 1];
    const int steps = stepsAlong(length(b - a), 8);
    for (int k = 1; k < steps; ++k)
      covered(a + (b - a) * (double(k) / steps), leftOf(unit(b - a)));
  }
  for (const ArcAbout& arc : arcsAbout) {
    const P2 centre = arc.corner;
    const P2 from = arc.from - centre, to = arc.to - centre;
    const double a0 = std::atan2(from.y, from.x), turn = std::atan2(cross(from, to), dot(from, to));
    const int steps = stepsAlong(d * std::fabs(turn), 8);
    for (int k = 1; k < steps; ++k) {
      const P2 radial = direction(a0 + turn * k / steps);
      covered(centre + radial * d, radial);
    }
  }
  // Ends: of a closed path's offset each meets another; no side is split
  // where two edges meet on one line or circle.
  const Ends ends = endsOf(edges, eps);
  for (const std::vector<std::size_t>& at : ends.at) {
    const P2 where = at.front() % 2 == 0 ? edges[at.front() / 2].Start() : edges[at.front() / 2].End();
    if (closed && at.size() == 1)
      faults.Add("an open end of a closed path's offset", where, 0);
    if (at.size() == 2 && at[0] / 2 != at[1] / 2 &&
        oneSide(edges[at[0] / 2], at[0] % 2 == 0, edges[at[1] / 2], at[1] % 2 == 0))
      faults.Add("two edges of one side, meeting on one line or circle", where, 0);
  }
  // A closed path's offset is the loops round what it bounds.
  if (closed) {
    Box all;
    for (const Curve& c : pieces) {
      const Box& b = c.NearBounds();
      all.Add({b.x0, b.y0}), all.Add({b.x1, b.y1});
    }
    // Moved out, what it bounds lies outside the bands and corners.
    if (region.Outwards())
      all = region.Bounds();
    checkLoops(region, all, loopsOf(edges, ends), faults);
  }
  return faults.Text();
}

}  // namespace gmk::testing
