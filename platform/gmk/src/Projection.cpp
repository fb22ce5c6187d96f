#include <gmk/GkProjection.h>
#include <gmk/Math.h>

#include <cmath>

namespace {

struct DoubleState {
  ProjectionDouble::Script script;
  std::vector<ProjectionCurveCall> calls;
  std::vector<std::size_t> overlays;
};

DoubleState& state() {
  static DoubleState s;
  return s;
}

}  // namespace

int CreateContours(const IFC_Array<GkCurve3D>& curves, double eps, IFC_Array<GkContour3D>& contours, bool,
                   uint32_t mathVersion) {
  std::vector<const GkCurve3D*> left;
  for (GkCurve3D* curve : curves)
    if (curve)
      left.push_back(curve);
  int made = 0;
  while (!left.empty()) {
    auto* contour = new GkContour3D;
    GkCartPoint3D start = left.front()->StartPoint();
    GkCartPoint3D end = left.front()->EndPoint();
    contour->AddSegment(left.front()->Duplicate(), true, mathVersion);
    left.erase(left.begin());
    for (bool joined = true; joined;) {
      joined = false;
      for (auto it = left.begin(); it != left.end(); ++it) {
        const GkCurve3D* next = *it;
        if (start.IsEqual(end, eps) && contour->GetSegmentsCount() > 1)
          break;
        const bool forward = next->StartPoint().IsEqual(end, eps);
        if (forward || next->EndPoint().IsEqual(end, eps)) {
          contour->AddSegment(next->Duplicate(), forward, mathVersion);
          end = forward ? next->EndPoint() : next->StartPoint();
          left.erase(it);
          joined = true;
          break;
        }
      }
    }
    contour->CheckClosed(eps);
    contours.Add(contour);
    ++made;
  }
  return made;
}

bool IsCurvePlanar(const GkCurve3D& curve, GkPlacement3D& placement, double eps, uint32_t) {
  SArray<GkCartPoint3D> points;
  curve.GetPoints(points, Math::visualSag);
  if (points.Count() < 3)
    return false;
  const GkCartPoint3D origin = points[0];
  GkVector3D normal;
  for (std::size_t i = 1; i + 1 < points.Count() && normal.Length() < 1e-12; ++i)
    for (std::size_t j = i + 1; j < points.Count() && normal.Length() < 1e-12; ++j)
      normal = (points[i] - origin).Cross(points[j] - origin);
  if (!normal.Normalize())
    return false;
  for (const GkCartPoint3D& p : points)
    if (std::fabs(normal.Dot(p - origin)) > eps)
      return false;
  placement = GkPlacement3D(origin, normal);
  return true;
}

GkPlaneCurve::GkPlaneCurve(const GkPlacement3D& placement, const GkCurve& curve, bool)
    : m_placement(placement), m_curve(curve.Duplicate()) {}

GkPlaneCurve::GkPlaneCurve(const GkPlaneCurve& other)
    : GkCurve3D(other), m_placement(other.m_placement), m_curve(other.m_curve->Duplicate()) {}

GkCartPoint3D GkPlaneCurve::PointOn(double t) const {
  const GkCartPoint p = m_curve->PointOn(t);
  return m_placement.PointFrom(p.x, p.y);
}

GkVector3D GkPlaneCurve::FirstDer(double t) const {
  const GkVector d = m_curve->FirstDer(t);
  return m_placement.GetAxisX() * d.x + m_placement.GetAxisY() * d.y;
}

void GkPlaneCurve::Transform(const GkMatrix3D& matrix) {
  GkCartPoint3D origin = m_placement.GetOrigin();
  GkCartPoint3D ux = origin + m_placement.GetAxisX();
  GkCartPoint3D uy = origin + m_placement.GetAxisY();
  origin.Transform(matrix);
  ux.Transform(matrix);
  uy.Transform(matrix);
  m_placement = GkPlacement3D(origin, ux - origin, uy - origin);
}

GkCurve* GkPlaneCurve::Flat(const GkMatrix3D&) const { return nullptr; }

void ProjectionDouble::SetScript(Script script) { state().script = std::move(script); }

void ProjectionDouble::Reset() {
  state().script = nullptr;
  state().calls.clear();
  state().overlays.clear();
}

const std::vector<ProjectionCurveCall>& ProjectionDouble::Calls() { return state().calls; }

const std::vector<std::size_t>& ProjectionDouble::OverlayCalls() { return state().overlays; }

int ProjectionCurve(const GkCurve3D& curve, const RPArray<GkFace>& faces, const GkVector3D* direction, bool flag,
                    bool truncate, const GkSNameMaker& names, IFC_Array<GkCurve3D>& pieces, void*) {
  ProjectionCurveCall call;
  call.curve.reset(curve.Duplicate());
  call.faceCount = faces.Count();
  if (direction)
    call.direction = *direction;
  call.flag = flag;
  call.truncate = truncate;
  call.mainName = names.MainName();
  state().calls.push_back(std::move(call));
  if (!state().script)
    return 1;
  return state().script(state().calls.back(), pieces);
}

void EliminateProjectionCurveOverlay(IFC_Array<GkCurve3D>& curves, void*) { state().overlays.push_back(curves.Count()); }
