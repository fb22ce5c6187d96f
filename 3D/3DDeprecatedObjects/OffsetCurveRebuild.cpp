// The offset curve's rebuild: the path is built from the path data, shifted
// in space along the turned base direction or across a face by the kernel's
// wire-frame offset, and shown; its angle and distance may come from a point.
#include "OffsetCurve3DDeprecated.h"
#include "OffsetCurveDirections.h"

#include <tarven3d/core/Sources.h>
#include <tarven3d/core/VarParameter.h>
#include <tarven3d/core/WireFrame.h>

#include <gmk/GkOffsetWireFrameParams.h>
#include <gmk/GkPlacement.h>
#include <gmk/Math.h>

#include <cmath>
#include <memory>

using namespace offsetCurveDeprecated;

namespace {

// Path building by release of the model.
constexpr uint32_t kLastOutdatedPathVersion = 0x18000014;
// Versions above kLastOutdatedPathVersion and up to this one go to the current builder, but with
// the data stamped as kRestampedPathVersion; later versions keep their own stamp.
constexpr uint32_t kLastRestampedPathVersion = 0x19000036;
constexpr uint32_t kRestampedPathVersion = 0x19000037;
// From here a point on the face's far side gives a negative distance, not an angle.
constexpr uint32_t kLastFaceAngleVersion = 0x19000007;
// The normalisation of the path's copy.
constexpr double kNormalizeLength = 1e-7;
constexpr double kNormalizeAngle = 1.2566370614359173e-6;
// The kernel's copy mode of the offset and the face offset's method.
constexpr int kOffsetCopyMode = 3;
constexpr int kFaceOffsetMethod = 1;
constexpr uint32_t kAllIndex = 0xFFFFFFFF;
constexpr double kTwoPi = 6.283185307179586;

// Result codes of the rebuild.
constexpr int kNoDirection = 80;
constexpr int kSeveralParts = 26;
constexpr int kMissingReferences = 94;

}  // namespace

// Although const, this fills the path cache. On a cache hit res is left untouched, so a caller
// that needs the build's code has to drop the cache first, as RebuildObject does; pathContour
// ignores the code and can live with the cached wire.
CountedPtr<GkWireFrame> OffsetCurve3DDeprecated::BuildPath(const t3d::path::PathData& data,
                                                            t3d::path::BuildPathRes& res) const {
  // An empty cached wrapper counts as no cache, so a path that failed to build is tried again on
  // the next call.
  if (const WireFrameWrapper* cache = GetPathCache(); cache && !cache->Empty())
    return cache->GetMathWireFrame();
  const uint32_t v = GetVersionContainer().GetAppVersion();
  CountedPtr<GkWireFrame> wire;
  if (v <= kLastOutdatedPathVersion) {
    wire = t3d::path::outdated::BuildPath(data, true, GetSenseOutdated(),
                                          t3d::path::outdated::IsExtraBuild(AttributeContainer()), res);
  } else {
    if (v <= kLastRestampedPathVersion) {
      // The stamp is changed on a copy of the version container, and only the path data receives
      // it; the object's own version, read above, stays as it was.
      VersionContainer version = data.GetVersion();
      version.SetAppVersion(kRestampedPathVersion, 1);
      // The path data is the object's own; the host's builder restamps it in place.
      const_cast<t3d::path::PathData&>(data).SetVersion(version);
    }
    wire = t3d::path::BuildPath(data, &res);
  }
  // The wire goes into the cache even when it is null, and the answer is read back from there, so
  // first and later callers get the wire from the same place.
  SetPathCache(new WireFrameWrapper(wire.get()));
  return GetPathCache()->GetMathWireFrame();
}

// Runs in a fixed order: path, self-intersection check, offset, fallback to the former result,
// error code, new result. The return value tells whether a wire is shown, not whether the rebuild
// was free of errors: with a missing reference an offset already built stays shown beside the
// error.
bool OffsetCurve3DDeprecated::RebuildObject(const IfComponent& component) {
  const std::unique_ptr<GkSNameMaker> names(PrepareNameMaker(0));
  const VersionContainer& versions = GetVersionContainer();
  t3d::path::PathData& data = GetPathData(false);
  // BuildPath may have restamped the data during an earlier rebuild, so each rebuild starts again
  // from the object's version.
  data.SetVersion(versions);
  // Without this, BuildPath would hand back the wire of the former path and res would say nothing
  // about the present one.
  SetPathCache(nullptr);
  t3d::path::BuildPathRes res;
  const CountedPtr<GkWireFrame> wire = BuildPath(data, res);
  int code = res.GetCode();
  // The check runs only on a path built without error, so a code from the builder is not
  // overwritten by it.
  if (wire && code == 0)
    code = m3dutil::WireFrameSelfIntersection(wire.get(), nullptr, versions, false);
  const CountedPtr<GkContour3D> path =
      wire ? Adopt(m3dutil::GetContourFromWire(wire.get(), versions)) : CountedPtr<GkContour3D>();
  const Ref dirRef = GetDirObj();
  GkWireFrame* result = nullptr;
  if (path && code == 0 && (IsComplete(dirRef) || m_vectorParam)) {
    // The wire is shared with the path cache, so normalising works on a duplicate. The duplicate
    // dies at the end of this block, which is why offsetInSpace may not hand it out as the result.
    const std::unique_ptr<GkWireFrame> copy(wire->Duplicate());
    copy->NormalizeWire(GkCreatePartsParams{kNormalizeLength, kNormalizeAngle, false, versions.MathVersion()});
    code = IsOnFace() ? offsetOnFace(*path, *copy, dirRef, names.get(), result)
                      : offsetInSpace(*path, *copy, dirRef, names.get(), result);
    // This replaces whatever code the offset returned, and the block below then drops the wire: an
    // offset that falls into two parts shows nothing and reports kSeveralParts.
    if (result && result->GetPartsCount() > 1)
      code = kSeveralParts;
    // From here on a non-null result means success. Its one reference is given up here, or else at
    // the end of the method.
    if (result && code != 0) {
      result->Release();
      result = nullptr;
    }
    if (!result && code == 0 && GetResult()) {
      // Nothing built and nothing wrong: the object keeps showing what it showed.
      result = GetResult()->GetMathWireFrame().get();
      // The extra reference keeps the old wire alive while SetResult replaces the wrapper it came
      // from, and balances the Release at the end.
      if (result)
        result->AddRef();
    }
  }
  // Missing references take precedence over a code found earlier. The test comes after the
  // fallback above, so it does not stop the former result from being kept.
  if (data.HasNonEmptyMissingObjects() || (!IsComplete(dirRef) && !m_vectorParam))
    code = kMissingReferences;
  if (code != 0)
    SetObjectErrorCode(component, kAllIndex, ErrorCode{unsigned(code), 1, std::wstring(), ObjectDescription()});
  // A wrapper is set even for a null result, so the return statement can ask GetResult without a
  // null test. The local reference is released only after the wrapper has the wire.
  SetResult(new WireFrameWrapper(result));
  if (result)
    result->Release();
  return !GetResult()->Empty();
}

// On success the caller receives one reference in result. A code of 0 together with a null result
// means that nothing was built and nothing is wrong.
int OffsetCurve3DDeprecated::offsetInSpace(const GkCurve3D& path, const GkWireFrame& copy, const Ref& dirRef,
                                           GkSNameMaker* names, GkWireFrame*& result) {
  const uint32_t v = GetVersionContainer().GetAppVersion();
  const GkVector3D base =
      ComputeBaseDirection(path, m_dirFromBegin, dirRef, m_vectorParam, v > kLastOldPlacementVersion, v);
  // This may overwrite both the angle and the distance, so it has to come before either of them is
  // read below; it needs the unturned base direction as the zero of the angle.
  SetAngleDistByObj(path, m_dirFromBegin, base, GetAngleDistObj(nullptr));
  GkVector3D off = RotateAboutTangent(path, m_dirFromBegin, base, m_offsetAngle.GetValue());
  if (IsNullVector(off))
    return kNoDirection;
  const double dist = m_offsetDist.GetValue();
  // The absolute value is tested, so negative distances are offset too: with -5 the vector is
  // multiplied by -5 and points to the opposite side.
  if (std::fabs(dist) > Math::region) {
    off *= dist;
    const GkOffsetWireFrameParams params(off, m_cutMode == ocm_Cut, m_keepRadius, true, m_dirFromBegin, names, false,
                                         nullptr);
    return CreateOffsetWireFrame(copy, kOffsetCopyMode, params, result);
  }
  // A zero distance shows the path itself.
  result = copy.Duplicate();
  // RebuildObject releases one reference on the result, and the duplicate needs that reference
  // added here.
  result->AddRef();
  return 0;
}

// The face counterpart of offsetInSpace, with the same contract for result. The offset angle is
// not read here: the direction comes from the face and the distance is passed to the kernel as a
// number.
int OffsetCurve3DDeprecated::offsetOnFace(const GkCurve3D& path, const GkWireFrame& copy, const Ref& dirRef,
                                          GkSNameMaker* names, GkWireFrame*& result) {
  const std::vector<Ref> sources = GetPathData(false).GetRefObjs();
  // The source at the end where the direction is taken: the first when it is measured from the
  // beginning, otherwise the last. Only the older direction calculation uses it.
  const Ref pathRef = sources.empty() ? Ref() : m_dirFromBegin ? sources.front() : sources.back();
  GkVector3D dir;
  GkCartPoint3D point;
  if (GetVersionContainer().GetAppVersion() < kFirstFaceDirectionVersion)
    ComputeFaceDirectionOutdated(pathRef, dirRef, path, dir, point);
  else
    ComputeFaceDirection(path, dirRef, dir, point, m_dirFromBegin);
  SetAngleDistByObj(path, m_dirFromBegin, dir, GetAngleDistObj(nullptr));
  if (IsNullVector(dir))
    return kNoDirection;
  CountedPtr<const GkFace> face = Adopt(WrapperUtil::GetTransformMath<const GkFace>(dirRef));
  if (!face) {
    if (const CountedPtr<GkSurface> surface = Adopt(WrapperUtil::GetTransformMath<GkSurface>(dirRef))) {
      // A bare surface has to be limited before it can serve as a face. One box passes through
      // both GetGabarit calls, and the projections of its two corners become the parameter limits.
      GkCube box;
      surface->GetGabarit(box);
      copy.GetGabarit(box);
      double ua = 0, va = 0, ub = 0, vb = 0;
      surface->PointProjection(box.min, ua, va, true);
      surface->PointProjection(box.max, ub, vb, true);
      surface->SetLimits(ua, ub, va, vb);
      face = Adopt<const GkFace>(WrapperUtil::SurfaceToFace(surface.get()));
    }
  }
  // Neither a face nor a surface: nothing is built and nothing is wrong, so
  // the object goes on showing what it showed.
  if (!face)
    return 0;
  // The axis carries direction only, hence the normalising; the distance goes separately into the
  // parameters, unlike in space, where the vector's length holds it.
  const GkAxis3D axis(point, Normalized(dir));
  const CountedPtr<GkFaceShell> shell(new GkFaceShell);
  // The found face is const and may be shared, so the shell gets a copy. It is the shell's only
  // face, which is why the parameters name index 0.
  shell->AddFace(face->Copy());
  const CountedPtr<GkSolid> solid(new GkSolid(shell.get(), nullptr));
  const GkOffsetWireFrameParams params(solid.get(), {0}, axis, m_offsetDist.GetValue(), kFaceOffsetMethod, false,
                                       true, names);
  // Success without a wire frame leaves the previous result shown, as in space.
  return CreateOffsetWireFrame(copy, kOffsetCopyMode, params, result);
}

// Turns the point into polar coordinates about the path's end, with dir as the zero angle. With x
// = 3 and y = 4 the distance is 5 and the angle about 53.13 degrees. Without a point object both
// parameters keep their values.
void OffsetCurve3DDeprecated::SetAngleDistByObj(const GkCurve3D& path, bool dirFromBegin, const GkVector3D& dir,
                                                const Ref& pointRef) {
  const auto* point = QueryAs<IfPointObject>(pointRef.object.get(), coreid::PointObject);
  if (!point)
    return;
  GkCartPoint3D p = point->GetPoint();
  // The point is brought through its component's transform before it is compared with the path's
  // end.
  p.Transform(ComponentTransform(pointRef));
  const GkCartPoint3D end = EndPoint(path, dirFromBegin);
  const GkPlacement3D placement(end, EndTangent(path, dirFromBegin), dir, false);
  double x = 0, y = 0;
  placement.VectorProjection(p - end, x, y);
  double dist = std::hypot(x, y);
  double angle = 0;
  // On a face the side is told by the sign of the distance and the angle stays 0: x = -3 and y = 4
  // give -5.
  if (IsOnFace() && GetVersionContainer().GetAppVersion() > kLastFaceAngleVersion) {
    if (x < -1e-16)
      dist = -dist;
  } else {
    angle = std::atan2(y, x);
    // atan2 answers from -pi to pi, and negative angles are moved up by a full turn: x = 0 and y =
    // -2 give 270 degrees instead of -90. Values within AngleEps below zero stay, so that rounding
    // does not turn 0 into nearly 360.
    if (angle < -Math::AngleEps)
      angle += kTwoPi;
  }
  SetOffsetAngle(angle * Math::RADDEG);
  SetOffsetDist(dist);
}

// A contour of one segment is answered as that segment's curve, so callers see the plain curve
// type; other curves pass through unchanged.
CountedPtr<const GkCurve3D> OffsetCurve3DDeprecated::GetMathCurve() const {
  CountedPtr<const GkCurve3D> curve = BaseContour3D::GetMathCurve();
  const GkContour3D* contour = m3dutil::GetContour(curve.get());
  // The segment outlives its contour as a copy of its own.
  if (contour && contour->GetSegmentsCount() == 1)
    return CountedPtr<const GkCurve3D>(contour->GetSegment(0)->Duplicate());
  return curve;
}

bool OffsetCurve3DDeprecated::AddCurveResultTo(CurveResult3D&) const { return false; }

void OffsetCurve3DDeprecated::GetVariableParameters(VarParArray& list, IfVariableParametersOwner::ParCollType kind) {
  PartObject::GetVariableParameters(list, kind);
  // A complete angle/distance object drives both values on rebuild through SetAngleDistByObj, so
  // they are marked as information.
  if (IsComplete(GetAngleDistObj(nullptr))) {
    m_offsetDist.SetAsInformation(true);
    m_offsetAngle.SetAsInformation(true);
  }
  list.Add(&m_offsetDist);
  list.Add(&m_onFace);
  // The angle has no effect on a face offset, so it is listed only for an offset in space.
  if (!m_onFace.GetValue())
    list.Add(&m_offsetAngle);
}

void OffsetCurve3DDeprecated::ForgetVariables() {
  PartObject::ForgetVariables();
  m_offsetDist.ForgetVariable();
  m_onFace.ForgetVariable();
  m_offsetAngle.ForgetVariable();
}

bool OffsetCurve3DDeprecated::ParameterIsAngular(const VarParameter& parameter) const {
  // Parameters are told apart by address, so the caller has to pass the member itself and not a
  // copy.
  return &parameter == &m_offsetAngle;
}

double OffsetCurve3DDeprecated::GetGeneralTolerance(const VarParameter& parameter, GeneralToleranceType type,
                                                    ItToleranceReader& reader) const {
  // The angle gets no general tolerance, and the reader is not consulted for it.
  if (&parameter == &m_offsetAngle)
    return 0.0;
  return PartObject::GetGeneralTolerance(parameter, type, reader);
}
