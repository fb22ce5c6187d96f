/*
 * Presents a B-spline core of three coordinates as a space curve. Unlike the plane curve it keeps
 * no plain copies of points and weights: the getters work them out from the core on each call, so
 * changes to the core need no refresh. Flat leads from here to the plane curve by mapping the
 * control points and handing over a two-coordinate core. Read and Write pass the closed flag first
 * and then the core.
 */
#include "NurbsCore.h"
#include "NurbsFit.h"
#include "Persist.h"

#include <gmk/GkCurves3D.h>

using namespace gmk::detail;

namespace {

const KernelClass<GkNurbs3D> kNurbs3DClass;

std::vector<std::array<double, 3>> arrays(const SArray<GkCartPoint3D>& points) {
  std::vector<std::array<double, 3>> out;
  for (const GkCartPoint3D& p : points)
    out.push_back({p.x, p.y, p.z});
  return out;
}

GkCartPoint3D point(const std::array<double, 3>& a) { return {a[0], a[1], a[2]}; }
GkVector3D vector(const std::array<double, 3>& a) { return {a[0], a[1], a[2]}; }

}  // namespace

GkNurbs3D::GkNurbs3D() : m_core(std::make_unique<NurbsCore<3>>()) {
  // Order 2 with these knots is the segment from (0, 0, 0) to (1, 0, 0) over [0, 1]: t = 0.25
  // gives (0.25, 0, 0).
  m_core->Init(2, {{0, 0, 0}, {1, 0, 0}}, {}, {0, 0, 1, 1});
}

GkNurbs3D::GkNurbs3D(TapeInit) : GkNurbs3D() {}

// The core is copied, not shared, so changing one curve leaves the other alone.
GkNurbs3D::GkNurbs3D(const GkNurbs3D& other)
    : TapeBase(other), GkCurve3D(other), m_core(std::make_unique<NurbsCore<3>>(*other.m_core)), m_closed(other.m_closed) {}

GkNurbs3D& GkNurbs3D::operator=(const GkNurbs3D& other) {
  if (this != &other) {
    *m_core = *other.m_core;
    m_closed = other.m_closed;
  }
  return *this;
}

GkNurbs3D::~GkNurbs3D() = default;

bool GkNurbs3D::Init(int order, bool closed, const SArray<GkCartPoint3D>& points, const SArray<double>& weights,
                     const SArray<double>& knots, GkeNurbsCurveForm) {
  // A local core takes the checks, so refused data leave the present curve in place.
  NurbsCore<3> core;
  if (!core.Init(order, arrays(points), weights.vector(), knots.vector()))
    return false;
  *m_core = std::move(core);
  m_closed = closed;
  return true;
}

GkNurbs3D* GkNurbs3D::Create(int order, const SArray<GkCartPoint3D>& points, bool closed,
                             const SArray<double>* weights, const SArray<double>* knots) {
  // The holder frees the new curve on a refusal, so its core can be filled directly; release()
  // hands a finished one to the caller.
  auto nurbs = std::make_unique<GkNurbs3D>();
  if (!makeNurbs<3>(*nurbs->m_core, order, arrays(points), weights ? weights->vector() : std::vector<double>(),
                 knots ? knots->vector() : std::vector<double>(), closed))
    return nullptr;
  nurbs->m_closed = closed;
  return nurbs.release();
}

GkNurbs3D* GkNurbs3D::CreateThrough(int order, bool closed, const SArray<GkCartPoint3D>& points,
                                    const SArray<double>& parameters, const SArray<double>* knots) {
  auto nurbs = std::make_unique<GkNurbs3D>();
  if (!interpolate<3>(*nurbs->m_core, order, arrays(points), parameters.vector(),
                   knots ? knots->vector() : std::vector<double>(), closed))
    return nullptr;
  nurbs->m_closed = closed;
  return nurbs.release();
}

int GkNurbs3D::GetOrder() const { return m_core->order; }

void GkNurbs3D::GetKnots(SArray<double>& knots) const { knots.vector() = m_core->knots; }

void GkNurbs3D::GetControlPoints(SArray<GkCartPoint3D>& points) const {
  points.Clear();
  // The weight is divided out here, so entry i is the plain point that goes with entry i of
  // GetWeights.
  for (std::size_t i = 0; i < m_core->Count(); ++i)
    points.Add(point(m_core->ControlPoint(i)));
}

void GkNurbs3D::GetWeights(SArray<double>& weights) const {
  weights.Clear();
  for (std::size_t i = 0; i < m_core->Count(); ++i)
    weights.Add(m_core->Weight(i));
}

void GkNurbs3D::UnClamped(bool unclamp, bool normalise) {
  // The result can go unused: a refused change leaves the core as it was.
  m_core->ChangeClamping(unclamp, normalise);
}

bool GkNurbs3D::IsClamped() const { return m_core->IsClamped(); }

bool GkNurbs3D::SetLimitParam(double t1, double t2) {
  // Refuses equal, reversed and NaN limits. Equal ones would put every knot at one value and leave
  // no range.
  if (!(t2 > t1))
    return false;
  m_core->Reparameterise(t1, t2);
  return true;
}

double GkNurbs3D::GetTMin() const { return m_core->TMin(); }
double GkNurbs3D::GetTMax() const { return m_core->TMax(); }

GkCartPoint3D GkNurbs3D::PointOn(double t) const {
  std::array<double, 3> p, d1, d2;
  m_core->Evaluate(t, p, d1, d2);
  return point(p);
}

GkVector3D GkNurbs3D::FirstDer(double t) const {
  std::array<double, 3> p, d1, d2;
  m_core->Evaluate(t, p, d1, d2);
  return vector(d1);
}

GkVector3D GkNurbs3D::SecondDer(double t) const {
  std::array<double, 3> p, d1, d2;
  m_core->Evaluate(t, p, d1, d2);
  return vector(d2);
}

bool GkNurbs3D::IsClosed() const { return m_closed || GkCurve3D::IsClosed(); }

// A closed curve clamped at its ends does not count as periodic; UnClamped(true, ...) can make it
// so.
bool GkNurbs3D::IsPeriodic() const { return IsClosed() && !m_core->IsClamped(); }

// The first knot above t, or the end of the range when there is none: with knots 0, 0, 1, 2, 2 and
// order 2, t = 1 gives 2.
double GkNurbs3D::NextBreak(double t) const { return m_core->NextBreak(t); }

void GkNurbs3D::Inverse() { m_core->Reverse(); }

void GkNurbs3D::Transform(const GkMatrix3D& matrix) {
  for (auto& cp : m_core->control) {
    // The matrix has to act on the plain point, or a move would be added to coordinates already
    // multiplied by the weight. The weight itself stays.
    GkCartPoint3D p(cp[0] / cp[3], cp[1] / cp[3], cp[2] / cp[3]);
    p.Transform(matrix);
    cp[0] = p.x * cp[3];
    cp[1] = p.y * cp[3];
    cp[2] = p.z * cp[3];
  }
}

GkCurve3D* GkNurbs3D::Trimmed(double t1, double t2) const {
  // Both ends must lie within the range, with t1 below t2; a NaN t1 or t2 fails the first test.
  if (!(t1 < t2) || t1 < GetTMin() || t2 > GetTMax())
    return nullptr;
  auto* part = new GkNurbs3D();
  *part->m_core = m_core->Split(t1, t2);
  return part;
}

GkCurve* GkNurbs3D::Flat(const GkMatrix3D& matrix) const {
  // The weighted control points' images: exact for affine maps.
  NurbsCore<2> flat;
  // Filled field by field without Init's checks, as order, knots and weights come from a core
  // already in use. With the same knots, an affine matrix takes the point at t to the flat curve's
  // point at t.
  flat.order = m_core->order;
  flat.knots = m_core->knots;
  for (const auto& cp : m_core->control) {
    GkCartPoint3D p(cp[0] / cp[3], cp[1] / cp[3], cp[2] / cp[3]);
    p.Transform(matrix);
    // z is dropped after the mapping. Under the identity, (4, 2, 6, 2) is the point (2, 1, 3) and
    // becomes (4, 2, 2), the plane point (2, 1).
    flat.control.push_back({p.x * cp[3], p.y * cp[3], cp[3]});
  }
  auto* nurbs = new GkNurbs();
  // SetCore also fills the plane curve's plain points and weights, which setting its core alone
  // would not.
  nurbs->SetCore(flat);
  return nurbs;
}

void GkNurbs3D::Read(reader& in, void* object) {
  auto* n = static_cast<GkNurbs3D*>(object);
  n->m_closed = in.readBool();
  NurbsCore<3> core;
  // Read into a local core, so damaged data do not replace the present one; the stream's state
  // reports the failure.
  if (readCore(in, core))
    *n->m_core = core;
  else
    in.setState(io::damagedbit | io::failbit);
}

void GkNurbs3D::Write(writer& out, const void* object) {
  const auto* n = static_cast<const GkNurbs3D*>(object);
  out.writeBool(n->m_closed);
  writeCore(out, *n->m_core);
}
