// The QVGe namespace: the kinds geometry entities report and the result codes
// of geometry operations that report failure by value.
#pragma once

namespace QVGe {

// Entity type ids. Fixed numbers: other libraries compare them.
enum EntityId {
  kEntity2d = 0,
  kEntity3d = 1,
  kPointOnCurve3d = 7,
  kCircArc2d = 10,
  kCircArc3d = 11,
  kCurve2d = 14,
  kCurve3d = 15,
  kEllipArc2d = 16,
  kEllipArc3d = 17,
  kLine2d = 18,
  kLine3d = 19,
  kLinearEnt2d = 20,
  kLinearEnt3d = 21,
  kLineSeg2d = 22,
  kLineSeg3d = 23,
  kPlanarEnt = 24,
  kPlane = 25,
  // No class reports it; the periodicity test counts it among the straight kinds.
  kRay2d = 26,
  kSurface = 28,
  kSplineEnt2d = 33,
  kPolyline2d = 34,
  kNurbCurve2d = 36,
  kSplineEnt3d = 39,
  kPolyline3d = 40,
  kNurbCurve3d = 42,
  kSegmentChain2d = 82,
};

enum ErrorCondition {
  kOk = 0,
  // This vector has zero length.
  k0This = 1,
  // The argument has zero length.
  k0Arg1 = 2,
  // Three points that give no circle.
  kCollinearPoints = 8,
  kPointsNotCoplanar = 12,
  kNoPlaneFound = 13,
  kAllPointsCoincide = 14,
};

// How the fit points of a NURBS curve get their parameters.
enum GeKnotParameterization {
  // Consecutive parameters differ by the distance of the points,
  kChordParam = 0,
  // by its square root,
  kSqrtChordParam = 1,
  // or by 1.
  kUniformParam = 2,
  // The knots already stored are the parameters.
  kCustomParam = 15,
  // No interpolation takes place.
  kUndefinedParam = 16,
};

// How the pieces of an offset curve are joined at corners.
enum OffsetCrvExtType {
  kFillet = 0,
  kChamfer = 1,
  kExtend = 2,
};

}  // namespace QVGe
