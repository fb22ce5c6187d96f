/*
 * Implements a single-point curve and a curve that is a stretch of another curve, with their
 * reading and writing. GkTrimmedCurve owns a copy of its basis and describes the stretch by its
 * start m_t1, its length m_span and its direction m_sense, 1 or -1. The point and derivative
 * methods turn their own parameter into a basis parameter through BasisParameter and then ask the
 * basis; without a basis they return default values.
 */
#include "CurveAlgo.h"
#include "Persist.h"

#include <gmk/GkPolyCurve.h>
#include <gmk/GkTrimmedCurve.h>

#include <algorithm>
#include <cmath>

using namespace gmk::detail;

namespace {

const KernelClass<GkPointCurve> kPointCurveClass;
const KernelClass<GkTrimmedCurve> kTrimmedCurveClass;

}  // namespace

// --------------------------------------------------------------- point

bool GkPointCurve::GetLength(double& length) const {
  length = 0;
  return true;
}

void GkPointCurve::Read(reader& in, void* object) {
  auto* c = static_cast<GkPointCurve*>(object);
  c->m_point = readPoint(in);
  c->m_closed = in.readBool();
}

void GkPointCurve::Write(writer& out, const void* object) {
  const auto* c = static_cast<const GkPointCurve*>(object);
  writePoint(out, c->m_point);
  out.writeBool(c->m_closed);
}

// --------------------------------------------------------------- trimmed

GkTrimmedCurve::GkTrimmedCurve(const GkCurve& basis, double t1, double t2, int sense, bool extend)
    : m_basis(basis.Duplicate()), m_sense(sense > 0 ? 1 : -1) {
  trimRange(basis.GetTMin(), basis.GetTMax(), basis.IsClosed(), t1, t2, m_sense, extend, m_t1, m_span);
}

GkTrimmedCurve::GkTrimmedCurve(const GkTrimmedCurve& other)
    : TapeBase(other), GkCurve(other), m_basis(other.m_basis ? other.m_basis->Duplicate() : nullptr), m_t1(other.m_t1),
      m_span(other.m_span), m_sense(other.m_sense) {}

GkTrimmedCurve& GkTrimmedCurve::operator=(const GkTrimmedCurve& other) {
  if (this != &other) {
    m_basis.reset(other.m_basis ? other.m_basis->Duplicate() : nullptr);
    m_t1 = other.m_t1;
    m_span = other.m_span;
    m_sense = other.m_sense;
  }
  return *this;
}

double GkTrimmedCurve::BasisParameter(double t) const {
  if (!m_basis)
    return 0;
  return trimmedParameter(m_basis->GetTMin(), m_basis->GetTMax(), m_basis->IsClosed(), m_t1, m_span, m_sense, t);
}

GkCartPoint GkTrimmedCurve::PointOn(double t) const {
  return m_basis ? m_basis->PointOn(BasisParameter(t)) : GkCartPoint();
}

GkVector GkTrimmedCurve::FirstDer(double t) const {
  // By the chain rule a reversed curve negates the first derivative. The second derivative takes
  // the factor twice, and (-1) * (-1) is 1, so SecondDer needs none.
  return m_basis ? m_basis->FirstDer(BasisParameter(t)) * double(m_sense) : GkVector();
}

GkVector GkTrimmedCurve::SecondDer(double t) const {
  return m_basis ? m_basis->SecondDer(BasisParameter(t)) : GkVector();
}

bool GkTrimmedCurve::IsClosed() const {
  // A stretch of a closed basis is closed only when it covers the whole parameter range; 1e-12
  // absorbs rounding in the span.
  return m_basis && m_basis->IsClosed() && m_span >= m_basis->GetTMax() - m_basis->GetTMin() - 1e-12;
}

double GkTrimmedCurve::NextBreak(double t) const {
  return m_basis ? trimmedNextBreak(*m_basis, m_t1, m_span, m_sense, t) : m_span;
}

void GkTrimmedCurve::Inverse() {
  if (!m_basis)
    return;
  // The old end becomes the start, so this must use the old sense before it flips. Start 2, span
  // 3, sense 1 becomes start 5, span 3, sense -1, which runs back to 2.
  m_t1 = m_t1 + m_sense * m_span;
  m_sense = -m_sense;
}

void GkTrimmedCurve::Transform(const GkMatrix& matrix) {
  if (m_basis)
    m_basis->Transform(matrix);
}

GkNurbs* GkTrimmedCurve::NurbsCurve(const GkNurbsParameters* parameters) const {
  if (!m_basis || m_basis->IsClosed())
    return nullptr;
  // Puts the limits in rising order for either sense: start 5, span 3, sense -1 gives a = 2 and b
  // = 5. The direction lost here is restored by the Inverse call below.
  const double a = std::min(m_t1, m_t1 + m_sense * m_span), b = std::max(m_t1, m_t1 + m_sense * m_span);
  std::unique_ptr<GkCurve> part(m_basis->Trimmed(a, b));
  GkNurbs* nurbs = part ? part->NurbsCurve(parameters) : nullptr;
  if (nurbs && m_sense < 0)
    nurbs->Inverse();
  return nurbs;
}

void GkTrimmedCurve::Read(reader& in, void* object) {
  auto* c = static_cast<GkTrimmedCurve*>(object);
  TapeBase* basis = in.readOwnedObject();
  // An object of another class is deleted here, because nothing else owns it yet. The object being
  // read keeps its old members in that case.
  auto* curve = dynamic_cast<GkCurve*>(basis);
  if (!curve) {
    delete basis;
    in.setState(io::damagedbit | io::failbit);
    return;
  }
  c->m_basis.reset(curve);
  c->m_t1 = in.readDouble();
  // A negative or NaN span becomes 0, since std::max keeps its first argument when the comparison
  // is false.
  c->m_span = std::max(0.0, in.readDouble());
  c->m_sense = in.readInt8() > 0 ? 1 : -1;
}

void GkTrimmedCurve::Write(writer& out, const void* object) {
  const auto* c = static_cast<const GkTrimmedCurve*>(object);
  out.writeObjectPointer(c->m_basis.get());
  out.writeDouble(c->m_t1);
  out.writeDouble(c->m_span);
  out.writeInt8(int8_t(c->m_sense));
}
