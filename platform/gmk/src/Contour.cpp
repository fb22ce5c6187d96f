/*
 * Implements a plane contour as an ordered list of curves that it owns. Shape queries go through
 * the chain helpers, which give each segment a stretch of 1, so parameter 2.5 lies halfway through
 * the third segment's own range. The closed flag is stored rather than worked out on demand:
 * CheckClosed sets it from the end points, and adding, detaching or replacing segments leaves it
 * as it was. Code that changes the ends therefore has to call CheckClosed afterwards if it relies
 * on the flag.
 */
#include "ChainAlgo.h"
#include "NurbsCore.h"
#include "Persist.h"
#include "PlanarCore.h"

#include <gmk/GkContour.h>
#include <gmk/GkPolyCurve.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace gmk::detail;

namespace {

const KernelClass<GkContour> kContourClass;

}  // namespace

// A null first curve leaves the contour empty, since AddSegment refuses it.
GkContour::GkContour(GkCurve* first) { AddSegment(first); }

GkContour::GkContour(const GkContour& other) : TapeBase(other), GkCurve(other), m_closed(other.m_closed) {
  // Null slots are copied as null so that segment numbers stay the same.
  for (const GkCurve* segment : other.m_segments)
    m_segments.Add(segment ? segment->Duplicate() : nullptr);
}

GkContour& GkContour::operator=(const GkContour& other) {
  if (this != &other) {
    // The copy is finished before anything here changes, and the old segments go away with it
    // after the swap.
    GkContour copy(other);
    std::swap(m_segments, copy.m_segments);
    m_closed = other.m_closed;
  }
  return *this;
}

bool GkContour::AddSegment(GkCurve* curve) { return curve && m_segments.Add(curve); }

// Adds a copy, so the caller keeps its curve. The first curve is accepted without a check; a later
// one must touch the chosen end of the contour within eps, or false comes back and the contour is
// unchanged.
bool GkContour::AddCurveWithRuledCheck(const GkCurve& curve, double eps, bool atStart, bool mayReverse, uint32_t) {
  std::unique_ptr<GkCurve> copy(curve.Duplicate());
  if (m_segments.IsEmpty())
    return AddSegment(copy.release());
  const GkCartPoint joint = atStart ? StartPoint() : EndPoint();
  // Put in front, the new curve must end at the contour's start; put behind, it must begin at the
  // contour's end.
  const GkCartPoint near = atStart ? copy->EndPoint() : copy->StartPoint();
  const GkCartPoint far = atStart ? copy->StartPoint() : copy->EndPoint();
  if (!near.IsEqual(joint, eps)) {
    if (!mayReverse || !far.IsEqual(joint, eps))
      return false;
    copy->Inverse();
  }
  // Inserting in front moves the parameters of the existing segments up by 1.
  if (atStart)
    return m_segments.Insert(0, copy.release());
  return AddSegment(copy.release());
}

// The curve passes to the caller, who must delete it or hand it on.
GkCurve* GkContour::DetachSegment(std::size_t i) { return m_segments.DetachAt(i); }

void GkContour::ReplaceSegment(std::size_t i, GkCurve* curve) { m_segments.SetAt(i, curve); }

void GkContour::DeleteSegments() {
  m_segments.Clear();
  m_closed = false;
}

bool GkContour::CheckClosed(double eps) {
  m_closed = !m_segments.IsEmpty() && EndPoint().IsEqual(StartPoint(), eps);
  return m_closed;
}

// Tests the joints between neighbours, plus the one from last to first if the flag says closed.
// Three segments give two joints when open and three when closed. An empty contour does not count
// as connected.
bool GkContour::CheckConnection(double eps) const {
  const std::size_t n = m_segments.Count();
  if (n == 0)
    return false;
  for (std::size_t i = 1; i < n; ++i)
    if (!m_segments[i - 1]->EndPoint().IsEqual(m_segments[i]->StartPoint(), eps))
      return false;
  return !m_closed || m_segments[n - 1]->EndPoint().IsEqual(m_segments[0]->StartPoint(), eps);
}

// The test runs on a polyline sampled at the visual sag, so its answer is only as fine as that
// sampling.
bool GkContour::IsSelfIntersect(double eps, bool closedOnly) const {
  if (m_segments.IsEmpty() || (closedOnly && !m_closed))
    return false;
  SArray<GkCartPoint> points;
  GetPoints(points, Math::visualSag);
  return polylineCrossesItself(points.vector(), m_closed, eps);
}

// Flattens the list in place, keeping the order. Parameters change with it: a polyline of three
// edges took up 1 and now takes up 3.
void GkContour::ReplaceContoursAndPolylines() {
  PArray<GkCurve> flat;
  for (std::size_t i = 0; i < m_segments.Count(); ++i) {
    std::unique_ptr<GkCurve> segment(m_segments[i]);
    // The slot is cleared at once because the smart pointer now owns the curve, and two owners
    // would delete it twice.
    m_segments[i] = nullptr;
    if (!segment)
      continue;
    if (auto* inner = dynamic_cast<GkContour*>(segment.get())) {
      // The inner contour is flattened first, so what moves out of it holds no further contours or
      // polylines.
      inner->ReplaceContoursAndPolylines();
      while (inner->GetSegmentsCount())
        flat.Add(inner->DetachSegment(0));
    } else if (auto* polyline = dynamic_cast<GkPolyline*>(segment.get())) {
      for (std::size_t k = 0; k < polyline->SegmentsCount(); ++k) {
        const GkCartPoint a = polyline->PointOn(double(k)), b = polyline->PointOn(double(k + 1));
        // Edges of zero length are left out.
        if (a != b)
          flat.Add(new GkLineSegment(a, b));
      }
    } else {
      flat.Add(segment.release());
    }
  }
  m_segments.DetachAll();
  m_segments = std::move(flat);
}

double GkContour::SignedArea(double sag) const {
  SArray<GkCartPoint> points;
  GetPoints(points, sag);
  return signedArea(points.vector());
}

GkCartPoint GkContour::PointOn(double t) const { return chainPoint<GkCartPoint>(m_segments, t); }

GkVector GkContour::FirstDer(double t) const { return chainDerivative<GkVector>(m_segments, t, 1); }

GkVector GkContour::SecondDer(double t) const { return chainDerivative<GkVector>(m_segments, t, 2); }

bool GkContour::IsDegenerate(double eps) const { return chainDegenerate(m_segments, StartPoint(), eps); }

bool GkContour::GetLength(double& length) const { return chainLength(m_segments, length); }

double GkContour::Step(double t, double sag) const { return chainStep(m_segments, t, sag); }

// Breaks are the whole numbers, where segments join: from 1.3 the next is 2, and from 2 it is 3,
// up to the end.
double GkContour::NextBreak(double t) const { return std::min(GetTMax(), std::floor(t) + 1); }

// Both the order and each segment have to be turned; doing just one would pull the joints apart.
void GkContour::Inverse() {
  m_segments.Reverse();
  for (GkCurve* s : m_segments)
    s->Inverse();
}

void GkContour::Transform(const GkMatrix& matrix) {
  for (GkCurve* s : m_segments)
    s->Transform(matrix);
}

bool GkContour::ChangeFirstPoint(const GkCartPoint& point) {
  return !m_segments.IsEmpty() && m_segments[0]->ChangeFirstPoint(point);
}

void GkContour::GetGabarit(GkRect& rect) const {
  rect.SetEmpty();
  for (const GkCurve* s : m_segments) {
    GkRect r;
    s->GetGabarit(r);
    rect.Include(r);
  }
}

GkNurbs* GkContour::NurbsCurve(const GkNurbsParameters* parameters) const {
  PArray<GkNurbs> pieces;
  // The joined curve takes the highest degree found among the request and the pieces, since
  // raising a degree keeps the shape and lowering it may not.
  int degree = parameters ? parameters->degree : 0;
  for (const GkCurve* s : m_segments) {
    GkNurbs* piece = s->NurbsCurve();
    if (!piece)
      return nullptr;
    pieces.Add(piece);
    degree = std::max(degree, piece->GetDegree());
  }
  if (pieces.IsEmpty())
    return nullptr;
  NurbsCore<2> joined;
  for (std::size_t i = 0; i < pieces.Count(); ++i) {
    pieces[i]->RaiseDegree(degree);
    NurbsCore<2> core = pieces[i]->Core();
    core.Clamp();
    // Piece i is moved to [i, i + 1], so the joints sit at the same whole parameters as in the
    // contour.
    core.Reparameterise(double(i), double(i + 1));
    if (i == 0)
      joined = core;
    else
      joined.Append(core);
  }
  auto* nurbs = new GkNurbs();
  nurbs->SetCore(joined);
  return nurbs;
}

void GkContour::Read(reader& in, void* object) {
  auto* c = static_cast<GkContour*>(object);
  c->m_closed = in.readBool();
  const uint64_t count = in.readCount(1);
  for (uint64_t i = 0; i < count && in.good(); ++i) {
    TapeBase* read = in.readOwnedObject();
    // The record may hold an object of another class. That one is deleted and the stream marked
    // damaged, while segments read so far stay in the contour.
    auto* segment = dynamic_cast<GkCurve*>(read);
    if (!segment) {
      delete read;
      in.setState(io::damagedbit | io::failbit);
      return;
    }
    c->m_segments.Add(segment);
  }
}

// The order of flag, count and segments must match Read.
void GkContour::Write(writer& out, const void* object) {
  const auto* c = static_cast<const GkContour*>(object);
  out.writeBool(c->m_closed);
  out.writeCount(c->m_segments.Count());
  for (const GkCurve* s : c->m_segments)
    out.writeObjectPointer(s);
}
