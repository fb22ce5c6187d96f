/*
 * Works out the directions an offset curve is laid along, as free functions that keep no state
 * between calls. The base direction comes from a vector parameter or a reference object and is
 * projected onto the plane across the path's tangent at the chosen end; a second step can then
 * turn it about that tangent. The face directions are instead cross products of a surface normal
 * and the path's tangent. Failure is reported as a null vector or as untouched output arguments,
 * so callers test the result with IsNullVector.
 */
#include "OffsetCurveDirections.h"

#include <tarven3d/core/Sources.h>
#include <tarven3d/core/WireFrame.h>

#include <gmk/GkAxis3D.h>
#include <gmk/GkPlacement.h>
#include <gmk/Math.h>

#include <cmath>
#include <memory>

namespace offsetCurveDeprecated {

namespace {

// Base directions of models above this version vanish when they lie along the tangent.
constexpr uint32_t kLastUnprojectedVersion = 0x15000026;
// Primitive kinds by which the old surface rule tells the sense of its cross product.
constexpr int kKindFaceOfEdge = 39;
constexpr int kKindEdgeOfFace = 41;

// From the object's own component into the one it is seen from.
GkMatrix3D intoContext(const Ref& ref) { return ComponentTransform(ref); }

// Falls back to a default matrix when the transform cannot be inverted with the 1e-30 limit.
GkMatrix3D intoOwn(const Ref& ref) {
  GkMatrix3D inverse;
  return intoContext(ref).Div(inverse, 1e-30) ? inverse : GkMatrix3D();
}

double chosenParameter(const GkCurve3D& path, bool dirFromBegin) {
  return dirFromBegin ? path.GetTMin() : path.GetTMax();
}

// An empty value list counts as 0, so two primitives without values compare equal.
uint32_t firstValue(const IfRefObject& primitive) { return primitive.values.empty() ? 0 : primitive.values.front(); }

constexpr double kSameFaceAccuracy = 1e-10;

enum class OnPath { NoFoot, AtAnEnd, Between };

// Where the point's foot on the path lies, by the path's parameter.
OnPath footOnPath(const GkCurve3D& path, const GkCartPoint3D& point) {
  const double t0 = path.GetTMin(), t1 = path.GetTMax();
  const double t = path.PointProjection(point);
  // Written as a negated range test so that a NaN parameter also ends up as NoFoot.
  if (!(t >= t0 && t <= t1))
    return OnPath::NoFoot;
  // The tolerance is a parameter region taken at the foot itself, and closeness to either end of
  // the path counts.
  const double r = path.GetTRegion(t);
  return std::fabs(t - t0) < r || std::fabs(t - t1) < r ? OnPath::AtAnEnd : OnPath::Between;
}

// Old models took the direction from the face's run along the path's edge:
// its normal crossed with the edge's tangent at the end the path starts or ends at.
bool edgeDirection(const Ref& pathRef, const Ref& faceRef, const GkCurve3D& path, GkVector3D& dir,
                   GkCartPoint3D& point) {
  const auto* face = QueryAs<IfPartFace>(faceRef.object.get(), coreid::PartFace);
  const auto* edge = QueryAs<IfPartEdge>(pathRef.object.get(), coreid::PartEdge);
  if (!face || !edge)
    return false;
  const GkCurveEdge* curveEdge = primitives::GetFirstCurveEdge(edge);
  const GkFace* kernelFace = face->GetFace();
  if (!curveEdge || !kernelFace)
    return false;
  const GkFace* plus = curveEdge->GetFacePlus();
  const GkFace* minus = curveEdge->GetFaceMinus();
  // The face must be one of the two that meet at the edge; otherwise the edge rule does not apply
  // and the caller goes on to the surface rule.
  if (!(plus && kernelFace->IsSame(*plus, kSameFaceAccuracy)) &&
      !(minus && kernelFace->IsSame(*minus, kSameFaceAccuracy)))
    return false;
  const GkOrientedEdge* oriented = kernelFace->GetOrientedEdge(*curveEdge);
  if (!oriented)
    return false;
  GkVector3D normal;
  if (!curveEdge->FaceNormal(0.0, oriented->GetOrientation(), normal))
    return false;
  GkVector3D tangent = oriented->GetBegTangent();
  GkCartPoint3D at = oriented->GetBegPoint();
  // The edge's begin point is tried first. If its foot lies inside the path, the edge's end point
  // is used instead and must then fall at an end of the path. A begin point with no foot gives up
  // at once, without trying the other.
  const OnPath begin = footOnPath(path, at);
  if (begin == OnPath::NoFoot)
    return false;
  if (begin == OnPath::Between) {
    tangent = oriented->GetEndTangent();
    at = oriented->GetEndPoint();
    if (footOnPath(path, at) != OnPath::AtAnEnd)
      return false;
  }
  dir = normal.Cross(tangent);
  dir.Transform(intoContext(faceRef));
  dir.Normalize();
  point = at;
  return true;
}

}  // namespace

// Vectors shorter than 1e-30 come back unchanged, so a zero vector causes no division by zero. For
// example, (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
GkVector3D Normalized(const GkVector3D& v) {
  const double length = v.Length();
  if (length >= 1e-30 && std::fabs(length - 1) > 1e-30)
    return v / length;
  return v;
}

bool IsNullVector(const GkVector3D& v) {
  return std::fabs(v.x) < Math::lengthEpsilon && std::fabs(v.y) < Math::lengthEpsilon &&
         std::fabs(v.z) < Math::lengthEpsilon;
}

GkCartPoint3D EndPoint(const GkCurve3D& path, bool dirFromBegin) { return path.GetLimitPoint(dirFromBegin ? 1 : 2); }

// The tangent is not normalized and points towards growing parameters at both ends, so it leads
// into the path at its start and out of it at its end.
GkVector3D EndTangent(const GkCurve3D& path, bool dirFromBegin) {
  return path.FirstDer(chosenParameter(path, dirFromBegin));
}

GkVector3D ComputeBaseDirection(const GkCurve3D& path, bool dirFromBegin, const Ref& dirRef,
                                const CVector3DParamBase* vectorParam, bool placementFlag, uint32_t appVersion) {
  if (!vectorParam && !IsComplete(dirRef))
    return {};
  const GkCartPoint3D end = EndPoint(path, dirFromBegin);
  GkVector3D v;
  const IfSomething* object = dirRef.object.get();
  // The order of the cases matters: a point gives the vector from the path's end to it, a curve
  // its tangent at its own start, and anything else is tried as a surface with its normal at (0,
  // 0).
  if (const auto* point = QueryAs<IfPointObject>(object, coreid::PointObject)) {
    GkCartPoint3D p = point->GetPoint();
    p.Transform(intoContext(dirRef));
    v = p - end;
  } else if (const auto* curve = QueryAs<IfAnyCurve>(object, coreid::AnyCurve)) {
    // A copy is transformed, which leaves the referenced curve where it is.
    if (const CountedPtr<GkCurve3D> copy = Adopt(WrapperUtil::CopyMathCurve(curve))) {
      copy->Transform(intoContext(dirRef));
      v = copy->FirstDer(copy->GetTMin());
    }
  } else if (object) {
    if (const CountedPtr<GkSurface> surface = Adopt(WrapperUtil::GetOrigMath<GkSurface>(dirRef))) {
      v = surface->Normal(0, 0);
      v.Transform(intoContext(dirRef));
    }
  }
  // A vector parameter wins over the reference object: whatever was computed above is overwritten.
  if (vectorParam) {
    // The parameter writes its vector whether or not it calls it defined.
    GkCartPoint3D origin;
    vectorParam->GetAxis(origin, v);
  }
  // Normalizing comes before the null test, so a very short vector of at least 1e-30 still counts
  // as a direction.
  v = Normalized(v);
  if (IsNullVector(v))
    return {};
  GkPlacement3D placement;
  placement.Init(path, chosenParameter(path, dirFromBegin), placementFlag);
  double x = 0, y = 0;
  placement.VectorProjection(v, x, y);
  // Small x and y mean that the direction runs along the tangent and nothing is left across it.
  // Older models skip this test and normalize whatever remainder there is.
  if (appVersion > kLastUnprojectedVersion && std::fabs(x) < Math::LengthEps && std::fabs(y) < Math::LengthEps)
    return {};
  // With x = 0.6 and y = 0 the result is the placement's full X axis: the part along the tangent
  // is dropped and the rest is stretched back to length 1.
  return Normalized(placement.GetAxisX() * x + placement.GetAxisY() * y);
}

GkVector3D RotateAboutTangent(const GkCurve3D& path, bool dirFromBegin, const GkVector3D& base,
                              double angleDegrees) {
  GkVector3D result = base;
  if (IsNullVector(base))
    return result;
  // Angles arrive in degrees, so 90 becomes about 1.5708 radians. Turns within Math::AngleEps
  // leave the base direction as it is.
  const double angle = angleDegrees * Math::DEGRAD;
  if (std::fabs(angle) > Math::AngleEps)
    result.Rotate(GkAxis3D(EndPoint(path, dirFromBegin), Normalized(EndTangent(path, dirFromBegin))), angle);
  return result;
}

void ComputeFaceDirection(const GkCurve3D& path, const Ref& faceRef, GkVector3D& dir, GkCartPoint3D& point,
                          bool dirFromBegin) {
  const auto* face = QueryAs<IfSurfaceFace>(faceRef.object.get(), coreid::SurfaceFace);
  if (!face || !face->surface)
    return;
  // The projection runs in the face's own coordinates: the end point and tangent are moved in
  // here, and the results are moved back out at the end.
  const GkMatrix3D own = intoOwn(faceRef);
  GkCartPoint3D end = EndPoint(path, dirFromBegin);
  end.Transform(own);
  double u = 0, v = 0;
  if (!face->surface->PointProjection(end, u, v, false))
    return;
  GkVector3D tangent = EndTangent(path, dirFromBegin);
  tangent.Transform(own);
  GkVector3D normal = face->surface->Normal(u, v);
  // A face that runs against its surface needs the opposite normal. With normal (0, 0, 1) and
  // tangent (1, 0, 0) the direction is (0, 1, 0); without the same sense it is (0, -1, 0).
  if (!face->sameSense)
    normal = -normal;
  dir = Normalized(normal.Cross(tangent));
  point = end;
  const GkMatrix3D context = intoContext(faceRef);
  dir.Transform(context);
  point.Transform(context);
}

// Tries the edge rule first and falls back to the surface rule when that finds nothing or gives a
// null vector. Unlike ComputeFaceDirection it zeroes dir itself, while point keeps the caller's
// value if both rules fail.
void ComputeFaceDirectionOutdated(const Ref& pathRef, const Ref& faceRef, const GkCurve3D& path, GkVector3D& dir,
                                  GkCartPoint3D& point) {
  dir = GkVector3D();
  if (edgeDirection(pathRef, faceRef, path, dir, point) && !IsNullVector(dir))
    return;
  const CountedPtr<const GkSurface> surface = Adopt(WrapperUtil::GetTransformMath<const GkSurface>(faceRef));
  if (!surface)
    return;
  // The surface rule works at the path's start; this function takes no choice of end.
  const GkCartPoint3D start = path.GetLimitPoint(1);
  double u = 0, v = 0;
  if (!surface->PointProjection(start, u, v, false))
    return;
  const GkVector3D tangent = path.FirstDer(path.GetTMin());
  const GkVector3D normal = surface->Normal(u, v);
  // The kinds and first values decide the order of the cross product, and so its sign. For normal
  // (0, 0, 1) and tangent (1, 0, 0), a matching pair gives (0, 1, 0) and any other pair (0, -1,
  // 0).
  const auto* facePrimitive = QueryAs<IfRefObject>(faceRef.object.get(), coreid::RefObject);
  const auto* pathPrimitive = QueryAs<IfRefObject>(pathRef.object.get(), coreid::RefObject);
  const bool faceOfEdge = facePrimitive && pathPrimitive && facePrimitive->kind == kKindFaceOfEdge &&
                          pathPrimitive->kind == kKindEdgeOfFace &&
                          firstValue(*facePrimitive) == firstValue(*pathPrimitive);
  dir = Normalized(faceOfEdge ? normal.Cross(tangent) : tangent.Cross(normal));
  point = start;
}

}  // namespace offsetCurveDeprecated
