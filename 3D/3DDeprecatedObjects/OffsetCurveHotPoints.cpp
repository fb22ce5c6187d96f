// The offset curve's hot points and driving dimensions: the distance at the
// tip of the offset vector, the angle on a circle about the path's tangent.
#include "HotPointOffsetCurveAngleParam.h"
#include "OffsetCurve3DDeprecated.h"
#include "OffsetCurveDirections.h"

#include <tarven3d/core/Sources.h>

#include <gmk/GkPlacement.h>
#include <gmk/Math.h>

#include <cmath>

using namespace offsetCurveDeprecated;

namespace {

constexpr int kDistance = 1;
constexpr int kAngle = 2;
// This one is in radians, as the arcs take it, while kAngleLimit is in degrees like the stored
// offset angle.
constexpr double kFullTurn = 6.283185307179586;
constexpr double kAngleLimit = 360.0;

// The application version the running release writes.
uint32_t currentAppVersion() { return VersionContainer().GetAppVersion(); }

// Points and axes for showing the offset angle. Nothing is filled in while valid is false, and
// zeroEnd and baseDir stay at their defaults for angles within Math::AngleEps, so test the angle
// before using them.
struct AngleGeometry {
  GkCartPoint3D centre, armEnd, zeroEnd;
  bool valid = false;
  GkVector3D tangent, baseDir;
};

// Base and handle of the distance hot point. base can be set even when valid is false; handle is
// set only together with valid.
struct DistanceGeometry {
  GkCartPoint3D base, handle;
  GkVector3D dir;
  bool valid = false;
};

AngleGeometry buildAngleGeometry(const GkCurve3D& path, bool dirFromBegin, const Ref& dirRef,
                                 const CVector3DParamBase* vectorParam, bool placementFlag, double angle,
                                 double radius) {
  AngleGeometry record;
  const GkVector3D base =
      ComputeBaseDirection(path, dirFromBegin, dirRef, vectorParam, placementFlag, currentAppVersion());
  // The turned direction decides validity: without a base direction the turn returns a null vector
  // and the record stays invalid.
  const GkVector3D off = RotateAboutTangent(path, dirFromBegin, base, angle);
  if (IsNullVector(off))
    return record;
  record.valid = true;
  record.tangent = EndTangent(path, dirFromBegin);
  record.centre = EndPoint(path, dirFromBegin);
  // The arm is twice the radius, so its end lies beyond the tip of the offset vector. With a
  // distance of 5 the angle handle is 10 from the centre, while zeroEnd is 5 from it. A distance
  // of 0 brings them all together at the centre.
  record.armEnd = record.centre + off * (2 * radius);
  if (std::fabs(angle) > Math::AngleEps) {
    const GkVector3D again =
        ComputeBaseDirection(path, dirFromBegin, dirRef, vectorParam, placementFlag, currentAppVersion());
    // A turn of 0.0 returns the base direction unchanged; this is the zero position from which the
    // angle is measured.
    record.baseDir = RotateAboutTangent(path, dirFromBegin, again, 0.0);
    record.zeroEnd = record.centre + record.baseDir * radius;
  }
  return record;
}

// The tip of the offset vector, on the path as the running release builds it.
DistanceGeometry computeDistanceHandle(const OffsetCurve3DDeprecated& object) {
  DistanceGeometry record;
  const bool d = object.GetDirFromBegin();
  const t3d::path::PathData& data = object.GetPathData(false);
  t3d::path::BuildPathRes res;
  const CountedPtr<GkWireFrame> wire = object.BuildPath(data, res);
  const CountedPtr<GkContour3D> path =
      wire ? Adopt(m3dutil::GetContourFromWire(wire.get(), VersionContainer())) : CountedPtr<GkContour3D>();
  if (!path)
    return record;
  const Ref dirRef = object.GetDirObj();
  if (object.IsOnFace()) {
    const std::vector<Ref> sources = data.GetRefObjs();
    // The outdated rule needs the source that holds the chosen end: the first one when the
    // direction is taken from the path's begin, the last one otherwise.
    const Ref pathRef = sources.empty() ? Ref() : d ? sources.front() : sources.back();
    // The point found on the face is not used; the base below is the path's own end point.
    GkCartPoint3D scratch;
    if (data.GetVersion().GetAppVersion() >= kFirstFaceDirectionVersion)
      ComputeFaceDirection(*path, dirRef, record.dir, scratch, d);
    else
      ComputeFaceDirectionOutdated(pathRef, dirRef, *path, record.dir, scratch);
  } else {
    // Two versions are in play: the object's own picks the placement rule, while the running
    // release's decides whether a direction along the tangent vanishes.
    const GkVector3D base =
        ComputeBaseDirection(*path, d, dirRef, object.GetVectorParam(nullptr),
                             object.GetVersionContainer().GetAppVersion() > kLastOldPlacementVersion,
                             currentAppVersion());
    record.dir = RotateAboutTangent(*path, d, base, object.GetOffsetAngle());
  }
  record.base = EndPoint(*path, d);
  if (!IsNullVector(record.dir)) {
    record.valid = true;
    // The distance keeps its sign here, so -3 puts the handle 3 units from the base on the side
    // opposite to dir.
    record.handle = record.base + record.dir * object.GetOffsetDist();
  }
  return record;
}

}  // namespace

// Creates the two hot points without positions; UpdateHotPoints fills those in. A point that the
// list refuses is deleted here, as nothing else holds it.
void OffsetCurve3DDeprecated::GetHotPoints(RPArray<HotPointParam>& list, IfComponent& first, IfComponent& second,
                                           ActiveHotPoints) {
  auto* distance = new HotPointPlacementParam(kDistance, first, second, HotPointVectorParam::ht_Default);
  if (!list.Add(distance))
    delete distance;
  auto* angle = new HotPointOffsetCurveAngleParam(kAngle, first, second, HotPointVectorParam::ht_Default);
  if (!list.Add(angle))
    delete angle;
}

void OffsetCurve3DDeprecated::UpdateHotPoints(RPArray<HotPointParam>& list, ActiveHotPoints, D3Draw&) {
  const CountedPtr<GkContour3D> path = pathContour();
  const Ref dirRef = GetDirObj();
  for (HotPointParam* hotPoint : list) {
    if (!hotPoint)
      continue;
    // Clearing the base point first means that a hot point whose geometry cannot be found is left
    // without one, instead of keeping an outdated position. ChangeHotPoint relies on this and
    // refuses to drag a distance point that has none.
    hotPoint->SetBasePoint(nullptr);
    // A direction needs either a complete reference object or a vector parameter.
    if (!path || (!IsComplete(dirRef) && !m_vectorParam))
      continue;
    if (hotPoint->GetIdent() == kDistance) {
      auto* placement = dynamic_cast<HotPointPlacementParam*>(hotPoint);
      if (!placement)
        continue;
      // The distance handle builds its own path from the object's path data, so the contour
      // obtained above serves just as a precondition for it; the angle handle uses that contour
      // directly.
      const DistanceGeometry record = computeDistanceHandle(*this);
      if (record.valid) {
        placement->direction = record.dir;
        placement->origin = record.base;
        placement->SetBasePoint(&record.handle);
      }
    } else if (hotPoint->GetIdent() == kAngle) {
      if (auto* angle = dynamic_cast<HotPointOffsetCurveAngleParam*>(hotPoint))
        updateAngleHandle(*angle, *path);
    }
  }
}

void OffsetCurve3DDeprecated::updateAngleHandle(HotPointOffsetCurveAngleParam& hotPoint, const GkCurve3D& path) const {
  const double angle = m_offsetAngle.GetValue();
  // The sign of the distance is dropped, because a circle's radius and the arm's length need a
  // magnitude.
  const double radius = std::fabs(m_offsetDist.GetValue());
  const bool onFace = IsOnFace();
  const AngleGeometry record =
      buildAngleGeometry(path, m_dirFromBegin, GetDirObj(), m_vectorParam, true, angle, radius);
  // Leaving early is enough to hide the handle, since UpdateHotPoints has already cleared its base
  // point.
  if (!record.valid)
    return;
  hotPoint.SetAxis(GkAxis3D(record.centre, Normalized(record.tangent)));
  hotPoint.SetBasePoint(&record.armEnd);
  hotPoint.SetOnFaceMode(onFace);
  const GkPlacement3D plane(record.centre, record.tangent, record.baseDir, false);
  // On a face the handle gets a full circle without a zero line or an arm, and the angle does not
  // limit the arc.
  if (onFace) {
    hotPoint.SetAngleArc(new GkArc3D(plane, radius, radius, kFullTurn));
    hotPoint.SetZeroLine(nullptr);
    hotPoint.SetArmLine(nullptr);
    return;
  }
  // At an angle of about zero there is no arc to show and the zero line would fall on the arm, so
  // both are removed and the arm alone remains. At 90 degrees the arc sweeps about 1.5708 radians.
  if (std::fabs(angle) > Math::AngleEps) {
    hotPoint.SetZeroLine(new GkLineSegment3D(record.centre, record.zeroEnd));
    hotPoint.SetAngleArc(new GkArc3D(plane, radius, radius, angle * Math::DEGRAD));
  } else {
    hotPoint.SetZeroLine(nullptr);
    hotPoint.SetAngleArc(nullptr);
  }
  hotPoint.SetArmLine(new GkLineSegment3D(record.centre, record.armEnd));
}

// Turns a drag into a new parameter value and returns whether the parameter changed. Other idents,
// and hot points of an unexpected type, are refused with false.
bool OffsetCurve3DDeprecated::ChangeHotPoint(HotPointParam& hotPoint, const GkVector3D& drag, double step, D3Draw&) {
  if (hotPoint.GetIdent() == kAngle) {
    auto* circle = dynamic_cast<HotPointCircleParam*>(&hotPoint);
    // The angle is handled by the circle hot point, which gets the parameter itself together with
    // the range from -360 to 360 degrees.
    return circle && circle->SetHotPoint(drag, step, m_offsetAngle, -kAngleLimit, kAngleLimit, false);
  }
  if (hotPoint.GetIdent() != kDistance)
    return false;
  const auto* placement = dynamic_cast<const HotPointPlacementParam*>(&hotPoint);
  if (!placement || !placement->GetBasePoint())
    return false;
  const double current = m_offsetDist.GetValue();
  // Only the part of the drag along the offset direction counts. With direction (1, 0, 0) and a
  // distance of 10, a drag of (3, 4, 0) has the part (3, 0, 0) and leads to 13, while (-3, 4, 0)
  // leads to 7, before the step is applied.
  const GkVector3D n = Normalized(placement->direction);
  const GkVector3D along = n * drag.Dot(n);
  const double f = placement->direction.Dot(along);
  // A drag across the direction, or a null direction, leaves the distance alone.
  if (std::fabs(f) < Math::lengthEpsilon)
    return false;
  double value = f > 0 ? current + along.Length() : current - along.Length();
  HotPointParam::AllowDiskrete(current, value, step);
  // The comparison must come before SetValue; afterwards the two values would agree and no change
  // would be reported.
  const bool changed = value != m_offsetDist.GetValue();
  m_offsetDist.SetValue(value);
  return changed;
}

void OffsetCurve3DDeprecated::CreateDimensionsByHotPoints(IfUniqueName* names,
                                                          SFDPArray<GenerativeDimensionDescriptor>& descriptors,
                                                          const RPArray<HotPointParam>& list) {
  for (HotPointParam* hotPoint : list) {
    if (!hotPoint)
      continue;
    // The hot points' idents serve as dimension ids too, and the update functions find the
    // dimensions again by the same numbers.
    if (hotPoint->GetIdent() == kAngle)
      AttachGnrAngularDimension(descriptors, hotPoint, kAngle, 0);
    else if (hotPoint->GetIdent() == kDistance)
      AttachGnrRadialDimension(descriptors, hotPoint, kDistance);
  }
  // The base class runs last, when the descriptors for both hot points have been attached.
  GenerativeDimensionsOwner::CreateDimensionsByHotPoints(names, descriptors, list);
}

// The distance dimension is drawn from the origin and base point stored in its hot point, so
// UpdateHotPoints has to run first for it to be current. The angular dimension computes its
// geometry from the object and is updated even if the list holds no angle hot point.
void OffsetCurve3DDeprecated::UpdateDimensionsByHotPoints(const SFDPArray<GenerativeDimensionDescriptor>& descriptors,
                                                          const RPArray<HotPointParam>& list,
                                                          const PArray<OperationSpecificDispositionVariant>*) {
  for (HotPointParam* hotPoint : list) {
    if (!hotPoint || hotPoint->GetIdent() != kDistance)
      continue;
    auto* dimension =
        QueryAs<IfOperationCircularDimension>(FindGnrDimension(descriptors, kDistance), IfOperationCircularDimension::kId);
    const auto* placement = dynamic_cast<const HotPointPlacementParam*>(hotPoint);
    if (dimension && placement)
      UpdateDistanceDim(*dimension, *placement);
  }
  if (auto* angular =
          QueryAs<IfOperationAngularDimension>(FindGnrDimension(descriptors, kAngle), IfOperationAngularDimension::kId))
    UpdateAngularDim(*angular);
}

void OffsetCurve3DDeprecated::UpdateDistanceDim(IfOperationCircularDimension& dimension,
                                                const HotPointPlacementParam& hotPoint) {
  // With an angle and distance object set, neither value is shown as a dimension: this method and
  // UpdateAngularDim both clear theirs.
  const bool angleDistSet = GetAngleDistObj(nullptr).object.get() != nullptr;
  const CountedPtr<GkContour3D> path = pathContour();
  if (!path || angleDistSet) {
    dimension.Clear();
    return;
  }
  const GkCartPoint3D p0 = hotPoint.origin;
  // A hot point without a base point gives a zero vector here, which the test below turns into a
  // cleared dimension.
  const GkVector3D v = (hotPoint.GetBasePoint() ? *hotPoint.GetBasePoint() : p0) - p0;
  // The tangent is taken at the foot of the hot point's origin on the path, not at a parameter
  // chosen by the begin flag.
  const double t = path->PointProjection(p0);
  const GkVector3D tangent = path->FirstDer(t);
  const auto vanishes = [](const GkVector3D& w) {
    return std::fabs(w.x) < Math::region && std::fabs(w.y) < Math::region && std::fabs(w.z) < Math::region;
  };
  // The tangent and the offset vector span the placement, so neither may vanish and they must not
  // be parallel.
  if (vanishes(tangent) || vanishes(v) || tangent.Colinear(v, Math::angleRegion)) {
    dimension.Clear();
    return;
  }
  const GkPlacement3D placement(p0, tangent, v, false);
  const double r = m_offsetDist.GetValue();
  dimension.SetPlacement(placement);
  // The sweep is 0.0: the arc carries the radius and position without any visible extent.
  dimension.SetArc(GkArc3D(placement, r, r, 0.0));
}

void OffsetCurve3DDeprecated::UpdateAngularDim(IfOperationAngularDimension& dimension) {
  const CountedPtr<GkContour3D> path = pathContour();
  const bool angleDistSet = GetAngleDistObj(nullptr).object.get() != nullptr;
  const Ref dirRef = GetDirObj();
  const double angle = m_offsetAngle.GetValue();
  // The angle is shown only for an offset in space with a known direction. An angle of about zero
  // is excluded as well, because buildAngleGeometry then leaves zeroEnd unset.
  if (IsOnFace() || angleDistSet || !path || (!IsComplete(dirRef) && !m_vectorParam) ||
      std::fabs(angle) <= Math::AngleEps) {
    dimension.Clear();
    return;
  }
  AngleGeometry record =
      buildAngleGeometry(*path, m_dirFromBegin, dirRef, m_vectorParam,
                         GetVersionContainer().GetAppVersion() > kLastOldPlacementVersion, angle,
                         std::fabs(m_offsetDist.GetValue()));
  // Without an offset direction the points are all zero: nothing to show.
  if (!record.valid) {
    dimension.Clear();
    return;
  }
  InvertAngularGnrDimensionPoints(record.centre, record.armEnd, record.zeroEnd);
  // The stored angle is in degrees and is converted for the type: 45 is passed as about 0.785.
  dimension.SetType(CalcAngularGnrDimensionType(angle * Math::DEGRAD));
  dimension.SetPoints(record.centre, record.armEnd, record.zeroEnd, 0, 0);
}

// Links each dimension to its parameter by the same ids under which the dimensions were created.
void OffsetCurve3DDeprecated::AssignDimensionsVariables(const SFDPArray<PartObject>& objects) {
  UpdateDimensionVar(objects, kDistance, m_offsetDist);
  UpdateDimensionVar(objects, kAngle, m_offsetAngle);
}
