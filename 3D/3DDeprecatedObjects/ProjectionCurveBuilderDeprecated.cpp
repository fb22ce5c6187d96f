/*
 * Gathers faces and curves from referenced model objects, projects the curves on the faces and
 * joins the pieces into contours. Both public builds go through the same path: start clears the
 * former result and takes the sources, TakePrimitives turns them into a shell and a curve list,
 * and Build projects and assembles. They differ only in the direction, which is null for the
 * nearest projection. The filter functions classify each source and so choose the method that
 * reads it, while the version in m_nameMaker selects how older models are read. Failure leaves
 * code 1 for unusable input or 2 when no piece was projected.
 */
#include "ProjectionCurveBuilderDeprecated.h"

#include <tarven3d/core/Sources.h>
#include <tarven3d/core/WireFrame.h>

#include <gmk/GkProjection.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>

namespace {

using Filter = ProjectionCurveSourceObjectsFilterDeprecated;

// Surface operations of models up to this version are walked the old way.
constexpr uint32_t kPlainIteratorAfter = 0x12000018;
// Sketches of models after this version give whole outer contours.
constexpr uint32_t kSketchContoursAfter = 0x12000032;

// Asks the referenced object for an interface by number. The type and the id must belong together,
// since the template argument alone does not choose the interface.
template <class T>
T* part(const CompTrObject<IfSomething>& ref, unsigned int id) {
  return QueryAs<T>(ref.object.get(), id);
}

bool answers(const CompTrObject<IfSomething>& ref, unsigned int id) { return part<void>(ref, id) != nullptr; }

}  // namespace

// ---------------------------------------------------------------- filter

bool Filter::IsObjectAPartFace(const Ref& ref) { return answers(ref, coreid::PartFace); }

// Answering the part operation interface is not enough; an operation with kindFlag set is refused.
bool Filter::IsObjectASurfaceOperation(const Ref& ref) {
  const auto* operation = part<IfPartOperation>(ref, coreid::PartOperation);
  return operation && !operation->kindFlag;
}

// When the first body interface answers, its index decides alone and the second is not asked. An
// index of -1 means the reference does not count as a body.
bool Filter::IsObjectABody(const Ref& ref) {
  if (const auto* body = part<IfBodyIndex>(ref, coreid::Body))
    return body->GetBodyIndex() != -1;
  const auto* second = part<IfBodyIndex>(ref, coreid::BodySecond);
  return second && second->GetBodyIndex() != -1;
}

bool Filter::IsObjectACPlane(const Ref& ref) { return answers(ref, coreid::CPlane); }

// An axis can answer the curve interface as well, and TakePrimitives reads its curve that way.
// Without the exclusion, GetSourceOfCurvesType would report it as a plain curve and it would never
// be cut to the faces' box.
bool Filter::IsObjectAAnyCurve(const Ref& ref) { return answers(ref, coreid::AnyCurve) && !answers(ref, coreid::CAxis); }

bool Filter::IsObjectASketch(const Ref& ref) { return answers(ref, coreid::Sketch); }

bool Filter::IsObjectACurveArray(const Ref& ref) { return answers(ref, coreid::CurveArray); }

bool Filter::IsObjectAIsoParamCurvesSet(const Ref& ref) { return answers(ref, coreid::IsoParamSet); }

bool Filter::IsObjectACAxis(const Ref& ref) { return answers(ref, coreid::CAxis); }

bool Filter::IsOwnComponent(const Ref& ref) { return ref.holding && ref.holding->IsOwnComponent(ref.context); }

// The first match wins, so the order of the tests settles an object that answers several
// interfaces.
int Filter::GetSourceOfFacesType(const Ref& ref) {
  if (!ref.object)
    return ft_Other;
  if (IsObjectAPartFace(ref))
    return ft_PartFace;
  if (IsObjectASurfaceOperation(ref))
    return ft_SurfaceOperation;
  if (IsObjectABody(ref))
    return ft_Body;
  if (IsObjectACPlane(ref))
    return ft_CPlane;
  return ft_Other;
}

int Filter::GetSourceOfCurvesType(const Ref& ref) {
  if (!ref.object)
    return ct_None;
  if (IsObjectAAnyCurve(ref))
    return ct_AnyCurve;
  if (IsObjectASketch(ref))
    return ct_Sketch;
  if (IsObjectACurveArray(ref))
    return ct_CurveArray;
  if (IsObjectAIsoParamCurvesSet(ref))
    return ct_IsoParamCurvesSet;
  if (IsObjectACAxis(ref))
    return ct_CAxis;
  return ct_None;
}

// A surface operation is accepted only from the own component, while single faces, bodies and
// planes are accepted without that condition.
bool Filter::IsSuitableSourceOfFaces(const Ref& ref) {
  if (IsObjectAPartFace(ref))
    return true;
  if (IsObjectASurfaceOperation(ref))
    return IsOwnComponent(ref);
  return IsObjectABody(ref) || IsObjectACPlane(ref);
}

// Plain curves and axes may come from another component; sketches, curve arrays and isoparametric
// sets may not.
bool Filter::IsSuitableSourceOfCurves(const Ref& ref) {
  if (IsObjectAAnyCurve(ref))
    return true;
  if (IsObjectASketch(ref) || IsObjectACurveArray(ref) || IsObjectAIsoParamCurvesSet(ref))
    return IsOwnComponent(ref);
  return IsObjectACAxis(ref);
}

// ---------------------------------------------------------------- builder

ProjectionCurveBuilderDeprecated::ProjectionCurveBuilderDeprecated(const GkSNameMaker* names)
    : m_nameMaker(names ? *names : GkSNameMaker(0xFFFFFFFF)) {}

ProjectionCurveBuilderDeprecated::~ProjectionCurveBuilderDeprecated() { ResetResult(); }

// The error is cleared with the contours, so a code from an earlier build cannot make Build report
// failure, as it returns whether the code is still zero.
void ProjectionCurveBuilderDeprecated::ResetResult() {
  m_result.Clear();
  m_buildError = 0;
}

// The reset comes first, so even a build that fails early leaves no contours of the previous one
// behind.
bool ProjectionCurveBuilderDeprecated::start(const ReferenceContainer& faces, const ReferenceContainer& curves,
                                             bool truncate) {
  ResetResult();
  m_faceSources.Init(faces);
  m_curveSources.Init(curves);
  m_truncateByBounds = truncate;
  return true;
}

bool ProjectionCurveBuilderDeprecated::BuildNearestProjection(const ReferenceContainer& faces,
                                                              const ReferenceContainer& curves, bool truncate) {
  start(faces, curves, truncate);
  IFC_Array<GkCurve3D> list;
  // A shell that comes back carries one reference for this method, which has to be released on the
  // failing path as well as after Build.
  GkFaceShell* shell = TakePrimitives(list);
  if (!shell || list.IsEmpty()) {
    m_buildError = 1;
    if (shell)
      shell->Release();
    return false;
  }
  const bool built = Build(*shell, list, nullptr);
  shell->Release();
  return built;
}

bool ProjectionCurveBuilderDeprecated::BuildProjectionByDirection(const ReferenceContainer& faces,
                                                                  const ReferenceContainer& curves,
                                                                  const CVector3DParamBase& direction, bool truncate) {
  start(faces, curves, truncate);
  IFC_Array<GkCurve3D> list;
  GkFaceShell* shell = TakePrimitives(list);
  GkCartPoint3D origin(0, 0, 0);
  GkVector3D vector(0, 0, 0);
  // The direction is checked after the primitives are taken, so a shell may exist even when the
  // direction is undefined; the common exit below releases it in both cases. Only the vector is
  // used, not the origin.
  const bool defined = direction.GetAxis(origin, vector);
  bool built = false;
  if (!shell || list.IsEmpty() || !defined)
    m_buildError = 1;
  else
    built = Build(*shell, list, &vector);
  if (shell)
    shell->Release();
  return built;
}

// Appends to out without clearing it and keeps the order. With four contours and excluded indices
// 1 and 3, contours 0 and 2 are added; an excluded index of 9 matches nothing.
void ProjectionCurveBuilderDeprecated::GetIncludedContours(const SArray<unsigned int>& excluded,
                                                           IFC_Array<GkContour3D>& out) const {
  for (std::size_t i = 0; i < m_result.Count(); ++i)
    if (std::find(excluded.begin(), excluded.end(), unsigned(i)) == excluded.end())
      out.Add(m_result[i]);
}

// Returns a shell with one reference for the caller, or null. A shell may come back with an empty
// curve list, so callers test both.
GkFaceShell* ProjectionCurveBuilderDeprecated::TakePrimitives(IFC_Array<GkCurve3D>& curves) {
  if (m_faceSources.Count() == 0 || m_curveSources.Count() == 0)
    return nullptr;
  // The first source of each container alone chooses the branch: if it is a plane, no further face
  // source is read, and if it is an axis, no further curve source is.
  const Ref& faceSource = m_faceSources.GetObjectTrans(0);
  const Ref& curveSource = m_curveSources.GetObjectTrans(0);
  if (!faceSource.object || !faceSource.holding || !curveSource.object || !curveSource.holding)
    return nullptr;
  const int f = Filter::GetSourceOfFacesType(faceSource);
  const int c = Filter::GetSourceOfCurvesType(curveSource);
  const GkMatrix3D m = ComponentTransform(faceSource);
  const bool plane = f == Filter::ft_CPlane;
  const bool axis = c == Filter::ct_CAxis;
  if (plane && axis)
    return nullptr;
  if (plane) {
    TakeCurves(curves);
    if (curves.IsEmpty())
      return nullptr;
    const auto* cplane = part<IfCPlane>(faceSource, coreid::CPlane);
    if (!cplane)
      return nullptr;
    // Taking the curves came first, so no shell has to be undone when there are none. The box
    // limits the otherwise unbounded plane to a finite face.
    GkCube cube = CalcCPlaneLimitingCube(curves);
    cube.Enlarge(1);
    return BuildFictiveFaceshell(cplane->GetPlane(), m, cube);
  }
  IFC_Array<GkFace const> faces;
  TakeFaces(faces);
  // The shell has to exist before an axis is handled, because the axis is cut by the box around
  // these already transformed faces.
  GkFaceShell* shell = BuildFictiveFaceshell(faces, m);
  if (axis) {
    if (shell) {
      GkCube cube;
      shell->CalculateGabarit(cube);
      cube.Enlarge(1);
      const auto* any = part<IfAnyCurve>(curveSource, coreid::AnyCurve);
      if (const GkCurve3D* axisCurve = any ? any->GetCurve() : nullptr)
        AddCAxis(*axisCurve, ComponentTransform(curveSource), cube, curves);
    }
    return shell;
  }
  TakeCurves(curves);
  return shell;
}

void ProjectionCurveBuilderDeprecated::TakeFaces(IFC_Array<GkFace const>& faces) {
  faces.Clear();
  for (std::size_t i = 0; i < m_faceSources.Count(); ++i) {
    const Ref& source = m_faceSources.GetObjectTrans(i);
    switch (Filter::GetSourceOfFacesType(source)) {
      case Filter::ft_PartFace:
        TakeFacesFromPartFace(source, faces);
        break;
      case Filter::ft_SurfaceOperation:
        TakeFacesFromPartSurface(source, faces);
        break;
      default:
        break;
    }
  }
}

void ProjectionCurveBuilderDeprecated::TakeFacesFromPartFace(const Ref& source, IFC_Array<GkFace const>& faces) {
  const auto* face = part<IfPartFace>(source, coreid::PartFace);
  if (face && face->GetFace())
    faces.Add(face->GetFace());
}

void ProjectionCurveBuilderDeprecated::TakeFacesFromPartSurface(const Ref& source, IFC_Array<GkFace const>& faces) {
  const auto* operation = part<IfPartOperation>(source, coreid::PartOperation);
  if (!operation)
    return;
  // Keeps the operation alive while its results are walked, as the items and faces below are
  // reached through it.
  const CountedPtr<IfSomething> hold(source.object.get());
  // The comparison is strict: a model of exactly the limit version still takes the old iterator.
  // Changing the walk could change the order of faces in old models.
  const bool plain = m_nameMaker.GetAppVersion() > kPlainIteratorAfter;
  for (const OpResultForPart& result : operation->results)
    for (std::size_t i = 0; i < result.GetShellCount(); ++i) {
      const PartItem* item = result.GetShellThreadRes(i);
      if (!item)
        continue;
      std::unique_ptr<PrimIterator> walk(plain ? new PrimIterator(item->GetFaces())
                                               : new PrimIteratorForPreviousVersion(item->GetFaces()));
      while (walk->More()) {
        IfSomething* primitive = walk->Next();
        const auto* face = QueryAs<IfPartFace>(primitive, coreid::PartFace);
        if (face && face->GetFace())
          faces.Add(face->GetFace());
      }
    }
}

// Starts from an empty list and adds the curves source by source, each with its own component
// transform. An axis adds nothing here, since TakePrimitives cuts it separately.
void ProjectionCurveBuilderDeprecated::TakeCurves(IFC_Array<GkCurve3D>& curves) {
  curves.Clear();
  for (std::size_t i = 0; i < m_curveSources.Count(); ++i) {
    const Ref& source = m_curveSources.GetObjectTrans(i);
    switch (Filter::GetSourceOfCurvesType(source)) {
      case Filter::ct_AnyCurve:
        TakeCurvesFromAnyCurve(source, curves);
        break;
      case Filter::ct_Sketch:
        TakeCurvesFromSketch(source, curves);
        break;
      case Filter::ct_CurveArray:
        TakeCurvesFromCurveArray(source, curves);
        break;
      case Filter::ct_IsoParamCurvesSet:
        TakeCurvesFromIsoParamCurvesSet(source, curves);
        break;
      default:
        break;
    }
  }
}

void ProjectionCurveBuilderDeprecated::TakeCurvesFromAnyCurve(const Ref& source, IFC_Array<GkCurve3D>& curves) {
  const GkMatrix3D t = ComponentTransform(source);
  const auto* any = part<IfAnyCurve>(source, coreid::AnyCurve);
  if (const GkCurve3D* curve = any ? any->GetCurve() : nullptr)
    AddCurveOrContour(*curve, t, curves);
}

void ProjectionCurveBuilderDeprecated::TakeCurvesFromCurveArray(const Ref& source, IFC_Array<GkCurve3D>& curves) {
  // The transform of the array's component is used for all its elements.
  const GkMatrix3D t = ComponentTransform(source);
  const auto* array = part<IfCurveArray>(source, coreid::CurveArray);
  const IfObjectList* list = array ? array->GetObjectList() : nullptr;
  if (!list)
    return;
  std::vector<CompTrObject<IfSomething>> objects;
  list->GetObjects(objects);
  // The elements' own transforms are not applied, as old models were built.
  for (const auto& element : objects) {
    const auto* any = part<IfAnyCurve>(element, coreid::AnyCurve);
    if (const GkCurve3D* curve = any ? any->GetCurve() : nullptr)
      AddCurveOrContour(*curve, t, curves);
  }
}

void ProjectionCurveBuilderDeprecated::TakeCurvesFromIsoParamCurvesSet(const Ref& source,
                                                                       IFC_Array<GkCurve3D>& curves) {
  const GkMatrix3D t = ComponentTransform(source);
  const auto* contents = part<IfIsoParamContents>(source, coreid::IsoParamContents);
  if (!contents)
    return;
  const CountedPtr<IfSomething> hold(source.object.get());
  for (std::size_t i = 0; i < contents->GetItemCount(); ++i) {
    const auto* any = QueryAs<IfAnyCurve>(contents->GetItem(i), coreid::AnyCurve);
    if (!any)
      continue;
    // The cast relies on the id naming exactly this interface. Items without a state, or with its
    // flag set, give no curve.
    const auto* state = static_cast<const IfCurveState*>(any->QueryCurveInterface(coreid::CurveState));
    if (!state || state->flag)
      continue;
    if (const GkCurve3D* curve = any->GetCurve())
      AddCurveOrContour(*curve, t, curves);
  }
}

void ProjectionCurveBuilderDeprecated::TakeCurvesFromSketch(const Ref& source, IFC_Array<GkCurve3D>& curves) {
  const GkMatrix3D t = ComponentTransform(source);
  const auto* sketch = part<IfSketch>(source, coreid::Sketch);
  const auto* contours = part<IfSketchContours>(source, coreid::SketchContours);
  if (!sketch || !contours)
    return;
  // The contours are plane geometry, so without a placement there is no position in space and the
  // sketch gives nothing.
  GkPlacement3D placement;
  if (!contours->GetPlacement(placement))
    return;
  // A contour of four segments is handed on once as a single plane curve in newer models, but as
  // up to four separate segment objects in older ones. The limit version itself still counts as
  // old.
  const bool whole = m_nameMaker.GetAppVersion() > kSketchContoursAfter;
  for (std::size_t i = 0; i < contours->contours.Count(); ++i) {
    const std::shared_ptr<ComparableContour> entry = contours->contours[i];
    if (!entry)
      continue;
    if (whole) {
      // A local object is enough, because AddCurveOrContour stores a duplicate and not this curve.
      const GkPlaneCurve curve(placement, entry->GetOutContour(), false);
      AddCurveOrContour(curve, t, curves);
      continue;
    }
    for (std::size_t j = 0; j < entry->GetOutContour().GetSegmentsCount(); ++j) {
      // Indices i and j have to run in step with the contour and its segments, as the sketch finds
      // the segment object by this pair.
      const auto* any = QueryAs<IfAnyCurve>(sketch->GetSegmentObject(i, j), coreid::AnyCurve);
      if (const GkCurve3D* curve = any ? any->GetCurve() : nullptr)
        AddCurveOrContour(*curve, t, curves);
    }
  }
}

// Stores transformed duplicates, so the curves of the model itself are not moved. A contour is
// split into its segments, each added as a curve of its own; null segments and failed duplicates
// are skipped, and the result is true regardless.
bool ProjectionCurveBuilderDeprecated::AddCurveOrContour(const GkCurve3D& curve, const GkMatrix3D& matrix,
                                                         IFC_Array<GkCurve3D>& curves) {
  const auto add = [&](const GkCurve3D& one) {
    GkCurve3D* copy = one.Duplicate();
    if (!copy)
      return;
    copy->Transform(matrix);
    curves.Add(copy);
  };
  if (const GkContour3D* contour = m3dutil::GetContour(&curve)) {
    for (std::size_t i = 0; i < contour->GetSegmentsCount(); ++i)
      if (const GkCurve3D* segment = contour->GetSegment(i))
        add(*segment);
  } else {
    add(curve);
  }
  return true;
}

// Replaces the axis by a segment long enough to cross the box. The parameter range starts as the
// axis's own and can only grow: with a range of 0 to 1 and hits at -5, 0.4 and 8, it ends as -5 to
// 8, and the segment runs from the point at 8 to the point at -5.
void ProjectionCurveBuilderDeprecated::AddCAxis(const GkCurve3D& axis, const GkMatrix3D& matrix, const GkCube& cube,
                                                IFC_Array<GkCurve3D>& curves) {
  std::unique_ptr<GkCurve3D> copy(axis.Duplicate());
  copy->Transform(matrix);
  GkCartPoint3D c[8];
  for (int i = 0; i < 8; ++i)
    c[i] = cube.GetVertex(i);
  // Three corners of each side of the box, enough to define its plane; the sides are treated as
  // whole planes, so a hit may lie outside the box.
  const int corners[6][3] = {{0, 1, 2}, {4, 5, 6}, {0, 1, 5}, {2, 3, 7}, {1, 2, 6}, {3, 0, 4}};
  double lo = copy->GetTMin();
  double hi = copy->GetTMax();
  for (const auto& three : corners) {
    GkPlane plane;
    if (!plane.Init(c[three[0]], c[three[1]], c[three[2]]))
      continue;
    // Each search starts anew from the middle of the axis, so one plane's hit does not influence
    // the next. A plane that is not met leaves the range unchanged.
    double t = (copy->GetTMin() + copy->GetTMax()) * 0.5;
    double u = 0, v = 0;
    if (plane.IntersectCurveNewton(*copy, t, u, v, 16, Math::metricEpsilon, false, true)) {
      hi = std::max(hi, t);
      lo = std::min(lo, t);
    }
  }
  curves.Add(new GkLineSegment3D(copy->PointOn(hi), copy->PointOn(lo)));
}

// The curves do not affect the result: the cube is fixed, centred on the origin, with
// kCPlaneHalfWidth to each side.
GkCube ProjectionCurveBuilderDeprecated::CalcCPlaneLimitingCube(const IFC_Array<GkCurve3D>&) const {
  GkCube cube;
  cube.Include(GkCartPoint3D(-kCPlaneHalfWidth, -kCPlaneHalfWidth, -kCPlaneHalfWidth));
  cube.Include(GkCartPoint3D(kCPlaneHalfWidth, kCPlaneHalfWidth, kCPlaneHalfWidth));
  return cube;
}

GkFaceShell* ProjectionCurveBuilderDeprecated::BuildFictiveFaceshell(const GkPlane& plane, const GkMatrix3D& matrix,
                                                                     const GkCube& cube) {
  auto* surface = static_cast<GkPlane*>(plane.Duplicate());
  // The transform has to precede IncludeCube, because the cube is given in the coordinates the
  // plane has only after it.
  surface->Transform(matrix);
  surface->IncludeCube(cube);
  auto* first = new GkFaceShell;
  first->AddRef();
  first->AddFace(new GkFace(surface, true));
  // The temporary shell serves only to be copied. Its own reference is released here, and the copy
  // is what leaves the method.
  GkFaceShell* copy = first->Copy(3, nullptr, nullptr);
  first->DetachFaces();
  first->Release();
  // The caller holds the one reference.
  if (copy)
    copy->AddRef();
  return copy;
}

GkFaceShell* ProjectionCurveBuilderDeprecated::BuildFictiveFaceshell(const IFC_Array<GkFace const>& faces,
                                                                     const GkMatrix3D& matrix) {
  if (faces.IsEmpty())
    return nullptr;
  auto* first = new GkFaceShell;
  first->AddRef();
  for (const GkFace* face : faces)
    if (face)
      first->AddFace(const_cast<GkFace*>(face));
  // The faces still belong to the model, so the shell that borrows them is copied and then
  // detached from them before its release. The const_cast above only satisfies AddFace.
  GkFaceShell* copy = first->Copy(3, nullptr, nullptr);
  first->DetachFaces();
  first->Release();
  // One transform for all faces: that of the first source of faces.
  if (copy) {
    // Only the copy is transformed; moving the first shell would shift the faces of the source
    // objects.
    copy->AddRef();
    copy->Transform(matrix);
  }
  return copy;
}

// Projects on each detached part of the shell separately, but collects all pieces in one list, so
// contours are joined over the whole result. An empty list sets code 2.
bool ProjectionCurveBuilderDeprecated::Build(GkFaceShell& shell, const IFC_Array<GkCurve3D>& curves,
                                             const GkVector3D* direction) {
  PArray<GkFaceShell> parts;
  DetachShells(shell, parts, false, nullptr);
  IFC_Array<GkCurve3D> projected;
  ProjectAllCurvesOnSubfaceshell(shell, curves, direction, projected);
  for (GkFaceShell* other : parts)
    if (other)
      ProjectAllCurvesOnSubfaceshell(*other, curves, direction, projected);
  if (projected.IsEmpty()) {
    m_buildError = 2;
    return false;
  }
  AssembleContours(projected);
  return m_buildError == 0;
}

void ProjectionCurveBuilderDeprecated::ProjectAllCurvesOnSubfaceshell(GkFaceShell& shell,
                                                                      const IFC_Array<GkCurve3D>& curves,
                                                                      const GkVector3D* direction,
                                                                      IFC_Array<GkCurve3D>& projected) {
  RPArray<GkFace> faces;
  shell.GetFaces(faces);
  IFC_Array<GkContour3D> contours;
  CreateContours(curves, Math::metricPrecision, contours, false, m_nameMaker.GetMathVersion());
  if (direction && !contours.IsEmpty() && contours[0]) {
    GkPlacement3D placement;
    // A direction orthogonal to the contour's normal lies in the contour's plane: for a contour in
    // the XY plane with normal (0, 0, 1), the direction (1, 0, 0) qualifies. The contour is then
    // projected as one curve instead of segment by segment.
    if (IsCurvePlanar(*contours[0], placement, 1e-8, Math::DefaultMathVersion()) &&
        direction->Orthogonal(placement.GetAxisZ(), Math::angleRegion)) {
      ProjectCurve(faces, *contours[0], direction, projected);
      return;
    }
  }
  for (GkCurve3D* curve : curves)
    if (curve)
      ProjectCurve(faces, *curve, direction, projected);
}

void ProjectionCurveBuilderDeprecated::ProjectCurve(const RPArray<GkFace>& faces, const GkCurve3D& curve,
                                                    const GkVector3D* direction, IFC_Array<GkCurve3D>& projected) {
  IFC_Array<GkCurve3D> pieces;
  // A nonzero code drops this curve without recording an error. Other curves still count, and the
  // build fails only if nothing at all was projected.
  if (::ProjectionCurve(curve, faces, direction, true, m_truncateByBounds, m_nameMaker, pieces, nullptr) != 0)
    return;
  for (GkCurve3D* piece : pieces)
    projected.Add(piece);
}

// Overlaps are removed before joining, on the pieces of all parts together. The order in which
// contours are added is the numbering that GetIncludedContours excludes by, so a change in joining
// or order would leave out different contours.
void ProjectionCurveBuilderDeprecated::AssembleContours(IFC_Array<GkCurve3D>& projected) {
  EliminateProjectionCurveOverlay(projected, nullptr);
  IFC_Array<GkContour3D> contours;
  CreateContours(projected, Math::metricPrecision, contours, false, m_nameMaker.GetMathVersion());
  for (GkContour3D* contour : contours)
    m_result.Add(contour);
}
