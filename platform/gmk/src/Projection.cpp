/*
 * Answers the kernel calls that project curves, outline surfaces, chain curves into contours and
 * test curves for planarity or equality. Two static states stand behind the projection and
 * silhouette calls: the ProjectionDouble and SilhouetteDouble methods fill them, and
 * ProjectionCurve and SilhouetteCurve consult them. A projection script replaces the computed
 * answer, and without one the work goes to gmk::build. A silhouette script supplies curves just
 * for surfaces that are not ACIS ones. Scripts are looked at only while recording is on, which is
 * why setting one also starts the record.
 */
#include <gmk/GkProjection.h>
#include <gmk/Math.h>

#include "CallRecord.h"
#include "ProjectCurve.h"
#include "acis/AcisItems.h"

#include <atomic>
#include <cmath>
#include <mutex>

#include <dlfcn.h>

namespace {

// The OpenMP runtime is not linked: a process that computes no outline
// starts without it. A caller that runs the silhouettes in a team has the
// runtime loaded, and its answers are taken from there; without it the
// thread is 0 of a team of 1, as the runtime answers outside a team.
using OmpQuery = int (*)();

OmpQuery ompQuery(const char* name) {
#ifdef QV_OPENMP_SONAME
  // RTLD_NOLOAD yields a handle only when the runtime is already in the process, so asking does
  // not load it. The dlclose below gives back the reference this dlopen took; whoever loaded the
  // runtime still holds it, so the pointer found stays usable.
  if (void* runtime = ::dlopen(QV_OPENMP_SONAME, RTLD_LAZY | RTLD_NOLOAD)) {
    auto query = reinterpret_cast<OmpQuery>(::dlsym(runtime, name));
    ::dlclose(runtime);
    if (query != nullptr)
      return query;
  }
#endif
  // Finds the symbol in whatever the process has loaded globally, and is null when nothing exports
  // it. The two callers below turn that null into their defaults.
  return reinterpret_cast<OmpQuery>(::dlsym(RTLD_DEFAULT, name));
}

int ompThread() {
  const OmpQuery query = ompQuery("omp_get_thread_num");
  return query != nullptr ? query() : 0;
}

int ompTeamSize() {
  const OmpQuery query = ompQuery("omp_get_num_threads");
  return query != nullptr ? query() : 1;
}

struct DoubleState {
  ProjectionDouble::Script script;
  gmk::build::CallRecord<ProjectionCurveCall> calls;
  gmk::build::CallRecord<std::size_t> overlays;
};

// Built on first use, so it is ready even for a call made while other statics are being
// constructed.
DoubleState& state() {
  static DoubleState s;
  return s;
}

}  // namespace

namespace {

// Takes the first curve left as the seed and extends the contour at its end only; `start` stays
// fixed. Segments (0,0)-(1,0), (1,1)-(1,0), (1,1)-(0,0) give one contour: the second matches by
// its end and goes in reversed, moving `end` to (1,1), and the third goes in forward and returns
// to (0,0). The contour holds duplicates, and `add` must take over the pointer.
template <class Out>
int chainContours(std::vector<const GkCurve3D*> left, double eps, Out&& add, uint32_t mathVersion) {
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
        // Once several segments have come back to the start the contour is complete. Other curves
        // that touch that point are left to seed contours of their own.
        if (start.IsEqual(end, eps) && contour->GetSegmentsCount() > 1)
          break;
        // When both ends of the curve lie at `end`, the forward direction wins.
        const bool forward = next->StartPoint().IsEqual(end, eps);
        if (forward || next->EndPoint().IsEqual(end, eps)) {
          contour->AddSegment(next->Duplicate(), forward, mathVersion);
          end = forward ? next->EndPoint() : next->StartPoint();
          // Erasing invalidates the iterator, so the scan is left at once and begins again from
          // the front with the new `end`.
          left.erase(it);
          joined = true;
          break;
        }
      }
    }
    contour->CheckClosed(eps);
    add(contour);
    ++made;
  }
  return made;
}

}  // namespace

// Null entries are passed over, the new contours are appended to what `contours` already holds,
// and the result counts just the new ones.
int CreateContours(const IFC_Array<GkCurve3D>& curves, double eps, IFC_Array<GkContour3D>& contours, bool,
                   uint32_t mathVersion) {
  std::vector<const GkCurve3D*> left;
  for (GkCurve3D* curve : curves)
    if (curve)
      left.push_back(curve);
  return chainContours(std::move(left), eps, [&](GkContour3D* contour) { contours.Add(contour); }, mathVersion);
}

int CreateContours(const RPArray<GkCurve3D>& curves, double eps, RPArray<GkContour3D>& contours, bool,
                   uint32_t mathVersion) {
  std::vector<const GkCurve3D*> left;
  for (GkCurve3D* curve : curves)
    if (curve)
      left.push_back(curve);
  return chainContours(std::move(left), eps, [&](GkContour3D* contour) { contours.Add(contour); }, mathVersion);
}

namespace {

// `lock` guards `scripts` and `calls`, because silhouettes may be computed by several threads at
// once. The two atomics are there for reads made without it.
struct SilhouetteState {
  std::mutex lock;
  std::vector<std::pair<GkCartPoint3D, std::vector<std::shared_ptr<const GkCurve3D>>>> scripts;
  gmk::build::CallRecord<SilhouetteCall> calls;
  std::atomic<long> count{0};
  // Read without the lock by calls that have nothing to record.
  std::atomic<bool> recording{false};
};

SilhouetteState& silhouettes() {
  static SilhouetteState s;
  return s;
}

// The box is widened by the epsilon on each side, so a marker lying on a flat face still counts as
// inside. An empty box contains nothing.
bool contains(const GkCube& box, const GkCartPoint3D& p) {
  const double e = Math::metricEpsilon;
  return !box.IsEmpty() && p.x >= box.min.x - e && p.x <= box.max.x + e && p.y >= box.min.y - e &&
         p.y <= box.max.y + e && p.z >= box.min.z - e && p.z <= box.max.z + e;
}

}  // namespace

// Scripts add up over several calls until Reset. The flag is raised last, after the script and the
// record are in place.
void SilhouetteDouble::SetCurves(const GkCartPoint3D& marker, std::vector<std::shared_ptr<const GkCurve3D>> curves) {
  std::lock_guard<std::mutex> hold(silhouettes().lock);
  silhouettes().scripts.emplace_back(marker, std::move(curves));
  silhouettes().calls.Start();
  silhouettes().recording = true;
}

void SilhouetteDouble::RecordCalls() {
  std::lock_guard<std::mutex> hold(silhouettes().lock);
  silhouettes().calls.Start();
  silhouettes().recording = true;
}

void SilhouetteDouble::Reset() {
  std::lock_guard<std::mutex> hold(silhouettes().lock);
  // Swapping with an empty temporary gives back the vector's storage too, which clear() would
  // keep.
  std::vector<std::pair<GkCartPoint3D, std::vector<std::shared_ptr<const GkCurve3D>>>>().swap(silhouettes().scripts);
  silhouettes().calls.Reset();
  silhouettes().recording = false;
  silhouettes().count = 0;
}

std::vector<SilhouetteCall> SilhouetteDouble::Calls() {
  std::lock_guard<std::mutex> hold(silhouettes().lock);
  return silhouettes().calls.Calls();
}

// Counts calls whether or not they are being recorded, back to the last Reset.
long SilhouetteDouble::CallCount() { return silhouettes().count.load(); }

void SilhouetteCurve(const GkSurface& surface, const GkVector3D& view, bool, bool, RPArray<GkCurve3D>& curves,
                     unsigned int) {
  ++silhouettes().count;
  const auto* acis = dynamic_cast<const gmk_acis::AcisSurface*>(&surface);
  GkCube box;
  // The box is needed only to match markers, and it is computed before the lock is taken so that
  // threads do not wait for it.
  if (!acis)
    surface.GetGabarit(box);
  std::vector<std::shared_ptr<const GkCurve3D>> given;
  if (silhouettes().recording) {
    const SilhouetteCall call{view, ompThread(), ompTeamSize()};
    std::lock_guard<std::mutex> hold(silhouettes().lock);
    silhouettes().calls.Add(call);
    // The loop does not stop at a match, so of several markers inside the box the one set last
    // decides. `given` shares the curves, which lets the duplicating below run outside the lock.
    for (const auto& [marker, list] : silhouettes().scripts)
      if (!acis && contains(box, marker))
        given = list;
  }
  // The surface of a face read from ACIS data has its real outline.
  if (acis) {
    acis->silhouette(view, curves);
    return;
  }
  for (const auto& curve : given)
    curves.Add(curve->Duplicate());
}

// Works on points stepped along the curve, not on its equation. Fewer than three points, or points
// all on one line, fix no plane and give false; `placement` is written only on success.
bool IsCurvePlanar(const GkCurve3D& curve, GkPlacement3D& placement, double eps, uint32_t) {
  SArray<GkCartPoint3D> points;
  curve.GetPoints(points, Math::visualSag);
  if (points.Count() < 3)
    return false;
  // The plane through the first point, the point farthest from it and the
  // point farthest from the line of those two: the best conditioned of the
  // planes through three of the points.
  const GkCartPoint3D origin = points[0];
  std::size_t far = 0;
  for (std::size_t i = 1; i < points.Count(); ++i)
    if (points[i].DistanceTo(origin) > points[far].DistanceTo(origin))
      far = i;
  const GkVector3D axis = points[far] - origin;
  GkVector3D normal;
  for (const GkCartPoint3D& p : points) {
    const GkVector3D across = axis.Cross(p - origin);
    if (across.LengthSquared() > normal.LengthSquared())
      normal = across;
  }
  // The cross product's length is the axis length times the height over the axis, so the limit is
  // relative: for an axis of 10 the height must exceed 1e-11. Written as a negated comparison, the
  // test also turns away NaN.
  if (!(normal.Length() > 1e-12 * axis.LengthSquared()) || !normal.Normalize())
    return false;
  for (const GkCartPoint3D& p : points)
    if (std::fabs(normal.Dot(p - origin)) > eps)
      return false;
  placement = GkPlacement3D(origin, normal);
  return true;
}

GkPlaneCurve::GkPlaneCurve(const GkPlacement3D& placement, const GkCurve& curve, bool)
    : m_placement(placement), m_curve(curve.Duplicate()) {}

bool GkPlaneCurve::GetSurfaceCurve(std::unique_ptr<GkCurve>& curve, std::unique_ptr<GkSurface>& surface,
                                   uint32_t) const {
  curve.reset(m_curve->Duplicate());
  surface.reset(new GkPlane(m_placement));
  return true;
}

GkPlaneCurve::GkPlaneCurve(const GkPlaneCurve& other)
    : TapeBase(other), GkCurve3D(other), m_placement(other.m_placement), m_curve(other.m_curve->Duplicate()) {}

GkCartPoint3D GkPlaneCurve::PointOn(double t) const {
  const GkCartPoint p = m_curve->PointOn(t);
  return m_placement.PointFrom(p.x, p.y);
}

// A derivative is a direction, so the axes are combined without the origin that PointOn brings in.
GkVector3D GkPlaneCurve::FirstDer(double t) const {
  const GkVector d = m_curve->FirstDer(t);
  return m_placement.GetAxisX() * d.x + m_placement.GetAxisY() * d.y;
}

// The plane is moved by carrying the origin and the tips of both axes as points; subtracting the
// moved origin cancels the translation. The curve within the plane stays as it is.
void GkPlaneCurve::Transform(const GkMatrix3D& matrix) {
  GkCartPoint3D origin = m_placement.GetOrigin();
  GkCartPoint3D ux = origin + m_placement.GetAxisX();
  GkCartPoint3D uy = origin + m_placement.GetAxisY();
  origin.Transform(matrix);
  ux.Transform(matrix);
  uy.Transform(matrix);
  m_placement = GkPlacement3D(origin, ux - origin, uy - origin);
}

// Callers must be ready for null, whatever the matrix.
GkCurve* GkPlaneCurve::Flat(const GkMatrix3D&) const { return nullptr; }

void ProjectionDouble::SetScript(Script script) {
  state().script = std::move(script);
  RecordCalls();
}

void ProjectionDouble::RecordCalls() {
  state().calls.Start();
  state().overlays.Start();
}

void ProjectionDouble::Reset() {
  state().script = nullptr;
  state().calls.Reset();
  state().overlays.Reset();
}

// Hands out the live record, not a snapshot as SilhouetteDouble::Calls does.
const std::vector<ProjectionCurveCall>& ProjectionDouble::Calls() { return state().calls.Calls(); }

const std::vector<std::size_t>& ProjectionDouble::OverlayCalls() { return state().overlays.Calls(); }

int ProjectionCurve(const GkCurve3D& curve, const RPArray<GkFace>& faces, const GkVector3D* direction, bool flag,
                    bool truncate, const GkSNameMaker& names, IFC_Array<GkCurve3D>& pieces, void*) {
  // The call is recorded before it is answered, because the script receives the recorded entry. A
  // script's code and pieces are then final, and Project is not run.
  if (state().calls.On()) {
    ProjectionCurveCall call;
    call.curve.reset(curve.Duplicate());
    call.faceCount = faces.Count();
    if (direction)
      call.direction = *direction;
    call.flag = flag;
    call.truncate = truncate;
    call.mainName = names.MainName();
    state().calls.Add(std::move(call));
    if (state().script)
      return state().script(state().calls.Calls().back(), pieces);
  }
  std::vector<gmk::build::CurvePtr> made;
  const int code = gmk::build::Project(curve, faces, direction, truncate, made);
  // Ownership of each piece passes to the caller's array, whatever the code is.
  for (auto& piece : made)
    pieces.Add(piece.release());
  return code;
}

void EliminateProjectionCurveOverlay(IFC_Array<GkCurve3D>& curves, void*) {
  // Noted before the removal, so the record holds the number of curves that came in.
  state().overlays.Add(curves.Count());
  gmk::build::RemoveOverlays(curves);
}

// Compares ten points at equal fractions of the two parameter ranges, first in the same direction
// and then reversed, where 1/9 on `a` is held against 8/9 on `b`. Curves of one shape that run
// through it at different speeds therefore count as different.
bool IsSameCurve(const GkCurve3D& a, const GkCurve3D& b, double eps) {
  const auto along = [&](bool reversed) {
    for (int i = 0; i <= 9; ++i) {
      const double f = i / 9.0;
      const double fb = reversed ? 1 - f : f;
      const GkCartPoint3D p = a.PointOn(a.GetTMin() + (a.GetTMax() - a.GetTMin()) * f);
      const GkCartPoint3D q = b.PointOn(b.GetTMin() + (b.GetTMax() - b.GetTMin()) * fb);
      if (!p.IsEqual(q, eps))
        return false;
    }
    return true;
  };
  return along(false) || along(true);
}
