// The constructions the legacy projection curves ask of the kernel: the
// chaining of curves into contours, the planarity of a curve, curves of a
// plane placed in space, the projection of a curve onto faces and the
// removal of overlapping pieces. Once a test asks for it, the projection
// and the removal record their arguments; a test's script, once set,
// answers for the projection.
#pragma once

#include <gmk/GkCurve.h>
#include <gmk/GkCurves3D.h>
#include <gmk/GkNames.h>
#include <gmk/GkPlacement.h>
#include <gmk/GkRefArrays.h>
#include <gmk/GkSurfaces.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Chains the curves into contours: a curve joins the end of a contour when
// one of its ends lies within `eps` of it (reversed when needed), else it
// starts a new contour. Each contour holds copies; `contours` takes one
// reference of each. Answers the number of contours made.
int CreateContours(const IFC_Array<GkCurve3D>& curves, double eps, IFC_Array<GkContour3D>& contours, bool flag,
                   uint32_t mathVersion);

// The plane of the curve when all its points lie within `eps` of one plane
// (a straight curve has none); `placement` has the plane's normal as z.
bool IsCurvePlanar(const GkCurve3D& curve, GkPlacement3D& placement, double eps, uint32_t mathVersion);

// A plane curve on a placement.
class GkPlaneCurve : public GkCurve3D {
 public:
  GkPlaneCurve(const GkPlacement3D& placement, const GkCurve& curve, bool flag);
  GkPlaneCurve(const GkPlaneCurve& other);
  int Type() const override { return st_PlaneCurve; }
  const GkPlacement3D& GetPlacement() const { return m_placement; }
  const GkCurve& GetPlaneCurve() const { return *m_curve; }
  double GetTMin() const override { return m_curve->GetTMin(); }
  double GetTMax() const override { return m_curve->GetTMax(); }
  GkCartPoint3D PointOn(double t) const override;
  GkVector3D FirstDer(double t) const override;
  void Inverse() override { m_curve->Inverse(); }
  GkCurve3D* Duplicate() const override { return new GkPlaneCurve(*this); }
  void Transform(const GkMatrix3D& matrix) override;
  GkCurve* Flat(const GkMatrix3D& matrix) const override;
  // The plane curve and the plane of the placement.
  bool GetSurfaceCurve(std::unique_ptr<GkCurve>& curve, std::unique_ptr<GkSurface>& surface,
                       uint32_t mathVersion) const override;

  static constexpr int st_PlaneCurve = 399;

 private:
  GkPlacement3D m_placement;
  std::unique_ptr<GkCurve> m_curve;
};

// What one call of ProjectionCurve was given.
struct ProjectionCurveCall {
  std::unique_ptr<GkCurve3D> curve;  // a copy
  std::size_t faceCount = 0;
  std::optional<GkVector3D> direction;
  bool flag = false;
  bool truncate = false;
  uint32_t mainName = 0;
};

// The record of the projections, and the script a test may set. Calls are
// recorded only from a script or RecordCalls on, until Reset.
class ProjectionDouble {
 public:
  // Answers a call: appends pieces, gives the result code.
  using Script = std::function<int(const ProjectionCurveCall& call, IFC_Array<GkCurve3D>& pieces)>;
  static void SetScript(Script script);
  static void RecordCalls();
  // Forgets the script (the projection computes from then on) and the
  // calls, and stops recording.
  static void Reset();
  static const std::vector<ProjectionCurveCall>& Calls();
  // The sizes of the lists handed to EliminateProjectionCurveOverlay.
  static const std::vector<std::size_t>& OverlayCalls();
};

// Projects the curve onto the faces along `direction`, or to their nearest
// points without one; `truncate` trims the pieces to the faces' loops, else
// to their surfaces' ranges. 0 with the pieces appended; 1 when nothing was
// projected; 3 when the direction runs along every planar face given.
int ProjectionCurve(const GkCurve3D& curve, const RPArray<GkFace>& faces, const GkVector3D* direction, bool flag,
                    bool truncate, const GkSNameMaker& names, IFC_Array<GkCurve3D>& pieces, void* progress);

// Removes pieces that lie on others within the tolerance.
void EliminateProjectionCurveOverlay(IFC_Array<GkCurve3D>& curves, void* progress);

// CreateContours over arrays that hold no references: the contours come
// back uncounted, for the caller to take.
int CreateContours(const RPArray<GkCurve3D>& curves, double eps, RPArray<GkContour3D>& contours, bool flag,
                   uint32_t mathVersion);

// The silhouette of a surface seen along a view, safe to call from several
// threads at once; once a test has given curves or asked for the calls,
// each call is recorded. The surface of a face read from ACIS data gets
// its real outline (as the face form below). Any other surface gets copies
// of the curves a test gave for it (none by default).
struct SilhouetteCall {
  GkVector3D view;
  int thread;      // the OpenMP thread number
  int teamSize;    // the OpenMP team size
};

class SilhouetteDouble {
 public:
  // The curves SilhouetteCurve gives for surfaces whose box contains `marker`.
  static void SetCurves(const GkCartPoint3D& marker, std::vector<std::shared_ptr<const GkCurve3D>> curves);
  static void RecordCalls();
  // Forgets the curves and the calls, stops recording, counts from 0.
  static void Reset();
  static std::vector<SilhouetteCall> Calls();
  // Every call since Reset, recorded or not.
  static long CallCount();
};

void SilhouetteCurve(const GkSurface& surface, const GkVector3D& view, bool flag1, bool flag2,
                     RPArray<GkCurve3D>& curves, unsigned int mathVersion);

// The silhouette curves of a face seen along `view` (`perspective` false: a
// parallel view), appended to `curves` for the caller to delete; 0 when
// they were found. The stand-in records the call and answers as the test
// seam scripts (gmk/testing/GmkScript.h); without a script, a face read from
// ACIS data gets the outline of its cylinder, cone, sphere, torus or spline
// surface (the last two sampled into polylines), and any other face none.
// Calls on several threads at once share no state but the double's records.
int SilhouetteCurve(const GkFace& face, const GkVector3D& view, bool perspective, RPArray<GkCurve3D>& curves,
                    unsigned int mathVersion);

// Whether two curves run through the same points within `eps`, in either
// sense: their ends and eight points between them agree.
bool IsSameCurve(const GkCurve3D& a, const GkCurve3D& b, double eps);
