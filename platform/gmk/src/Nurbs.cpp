/*
 * Presents a plane B-spline core as a curve. The core holds the knots and weighted control points,
 * and evaluation and range queries go straight to it. m_points and m_weights repeat its points and
 * weights in plain form, so a step that changes the control points must end in Refresh. Init and
 * the static makers fill a separate core first and take it over only when it is accepted.
 */
#include "NurbsCore.h"
#include "NurbsFit.h"
#include "Persist.h"

#include <gmk/GkPolyCurve.h>

#include <cmath>

using namespace gmk::detail;

namespace {

const KernelClass<GkNurbs> kNurbsClass;

std::vector<std::array<double, 2>> arrays(const SArray<GkCartPoint>& points) {
  std::vector<std::array<double, 2>> out;
  for (const GkCartPoint& p : points)
    out.push_back({p.x, p.y});
  return out;
}

GkCartPoint point(const std::array<double, 2>& a) { return {a[0], a[1]}; }
GkVector vector(const std::array<double, 2>& a) { return {a[0], a[1]}; }

}  // namespace

GkNurbs::GkNurbs() : m_core(std::make_unique<NurbsCore<2>>()) {
  // A segment of the x axis until it is given points.
  m_core->Init(2, {{0, 0}, {1, 0}}, {}, {0, 0, 1, 1});
  Refresh();
}

// An object made for reading starts as the same segment, so it has a core that can be evaluated
// before Read replaces it.
GkNurbs::GkNurbs(TapeInit) : GkNurbs() {}

// Each curve owns its core, so the copy gets a new one and later changes to either leave the other
// alone.
GkNurbs::GkNurbs(const GkNurbs& other)
    : TapeBase(other), GkPolyCurve(other), m_core(std::make_unique<NurbsCore<2>>(*other.m_core)), m_weights(other.m_weights),
      m_closed(other.m_closed) {}

GkNurbs& GkNurbs::operator=(const GkNurbs& other) {
  if (this != &other) {
    GkPolyCurve::operator=(other);
    *m_core = *other.m_core;
    m_weights = other.m_weights;
    m_closed = other.m_closed;
  }
  return *this;
}

GkNurbs::~GkNurbs() = default;

void GkNurbs::Refresh() {
  m_points.Clear();
  m_weights.Weights().Clear();
  for (std::size_t i = 0; i < m_core->Count(); ++i) {
    m_points.Add(point(m_core->ControlPoint(i)));
    m_weights.Weights().Add(m_core->Weight(i));
  }
}

void GkNurbs::SetCore(const NurbsCore<2>& core) {
  *m_core = core;
  Refresh();
}

bool GkNurbs::Init(int order, bool closed, const SArray<GkCartPoint>& points, const SArray<double>& weights,
                   const SArray<double>& knots, GkeNurbsCurveForm) {
  // Tried on a local core: refused data leave this curve as it was.
  NurbsCore<2> core;
  if (!core.Init(order, arrays(points), weights.vector(), knots.vector()))
    return false;
  *m_core = std::move(core);
  m_closed = closed;
  Refresh();
  return true;
}

GkNurbs* GkNurbs::Create(int order, const SArray<GkCartPoint>& points, bool closed, const SArray<double>* weights,
                         const SArray<double>* knots) {
  NurbsCore<2> core;
  // Null weights or knots go on as empty vectors.
  if (!makeNurbs<2>(core, order, arrays(points), weights ? weights->vector() : std::vector<double>(),
                 knots ? knots->vector() : std::vector<double>(), closed))
    return nullptr;
  auto* nurbs = new GkNurbs();
  nurbs->m_closed = closed;
  nurbs->SetCore(core);
  return nurbs;
}

GkNurbs* GkNurbs::CreateThrough(int order, bool closed, const SArray<GkCartPoint>& points,
                                const SArray<double>& parameters, const SArray<double>* knots) {
  NurbsCore<2> core;
  if (!interpolate<2>(core, order, arrays(points), parameters.vector(), knots ? knots->vector() : std::vector<double>(),
                   closed))
    return nullptr;
  auto* nurbs = new GkNurbs();
  nurbs->m_closed = closed;
  nurbs->SetCore(core);
  return nurbs;
}

// Order 4 is degree 3, a cubic. The last argument is ignored.
GkNurbs* GkNurbs::CreateNURBS4(const SArray<GkCartPoint>& points, const SArray<double>& parameters, bool closed,
                               int) {
  return CreateThrough(4, closed, points, parameters);
}

int GkNurbs::GetOrder() const { return m_core->order; }

void GkNurbs::GetKnots(SArray<double>& knots) const { knots.vector() = m_core->knots; }

bool GkNurbs::IsRational() const {
  // Equal weights cancel in the quotient, so 2, 2, 2 is not rational while 1, 2, 1 is.
  for (std::size_t i = 1; i < m_core->Count(); ++i)
    if (std::fabs(m_core->Weight(i) - m_core->Weight(0)) > 1e-12)
      return true;
  return false;
}

void GkNurbs::UnClamped(bool unclamp, bool normalise) {
  // A refused change leaves the core untouched, so the plain copies still match it.
  if (m_core->ChangeClamping(unclamp, normalise))
    Refresh();
}

bool GkNurbs::IsClamped() const { return m_core->IsClamped(); }

bool GkNurbs::SetLimitParam(double t1, double t2) {
  // Written this way round to refuse NaN as well. Only knots change below, so no Refresh is
  // needed.
  if (!(t2 > t1))
    return false;
  m_core->Reparameterise(t1, t2);
  return true;
}

void GkNurbs::RaiseDegree(int degree) {
  // Order 15 is the highest that the core's Init takes. From order 3, a degree of 4 needs two
  // rounds and ends at order 5; a degree already reached needs none.
  while (m_core->Degree() < degree && m_core->order < 15)
    m_core->ElevateDegree();
  Refresh();
}

double GkNurbs::GetTMin() const { return m_core->TMin(); }
double GkNurbs::GetTMax() const { return m_core->TMax(); }

GkCartPoint GkNurbs::PointOn(double t) const {
  std::array<double, 2> p, d1, d2;
  // The core clamps t to its range, so a t beyond an end gives that end's point.
  m_core->Evaluate(t, p, d1, d2);
  return point(p);
}

GkVector GkNurbs::FirstDer(double t) const {
  std::array<double, 2> p, d1, d2;
  m_core->Evaluate(t, p, d1, d2);
  return vector(d1);
}

GkVector GkNurbs::SecondDer(double t) const {
  std::array<double, 2> p, d1, d2;
  m_core->Evaluate(t, p, d1, d2);
  return vector(d2);
}

bool GkNurbs::IsClosed() const { return m_closed || GkCurve::IsClosed(); }

bool GkNurbs::IsPeriodic() const { return IsClosed() && !m_core->IsClamped(); }

double GkNurbs::NextBreak(double t) const { return m_core->NextBreak(t); }

void GkNurbs::Inverse() {
  // The range stays: on [0, 3] the point that was at 1 is then at 2.
  m_core->Reverse();
  Refresh();
}

void GkNurbs::Transform(const GkMatrix& matrix) {
  // Affine maps act on the control points; the weights stay.
  for (auto& cp : m_core->control) {
    // Stored coordinates carry the weight, so it is divided out before the matrix acts. (6, 2, 2)
    // is the point (3, 1); a move by (1, 0) makes it (4, 1), stored as (8, 2, 2).
    GkCartPoint p(cp[0] / cp[2], cp[1] / cp[2]);
    p.Transform(matrix);
    cp[0] = p.x * cp[2];
    cp[1] = p.y * cp[2];
  }
  Refresh();
}

GkCurve* GkNurbs::Trimmed(double t1, double t2) const {
  // A range that reaches outside the curve is refused, not cut down; the caller owns the curve
  // returned otherwise.
  if (!(t1 < t2) || t1 < GetTMin() || t2 > GetTMax())
    return nullptr;
  auto* part = new GkNurbs();
  part->SetCore(m_core->Split(t1, t2));
  return part;
}

GkNurbs* GkNurbs::NurbsCurve(const GkNurbsParameters* parameters) const {
  auto* copy = new GkNurbs(*this);
  if (parameters)
    copy->RaiseDegree(parameters->degree);
  return copy;
}

void GkNurbs::Read(reader& in, void* object) {
  auto* n = static_cast<GkNurbs*>(object);
  // The flag comes before the core, the order in which Write puts them.
  n->m_closed = in.readBool();
  NurbsCore<2> core;
  if (readCore(in, core))
    n->SetCore(core);
  else
    in.setState(io::damagedbit | io::failbit);
}

void GkNurbs::Write(writer& out, const void* object) {
  const auto* n = static_cast<const GkNurbs*>(object);
  out.writeBool(n->m_closed);
  writeCore(out, *n->m_core);
}
