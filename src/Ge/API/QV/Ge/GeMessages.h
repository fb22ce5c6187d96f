// Fixed texts of the geometry library's exceptions.
#pragma once

namespace QVGeMessages {

// Thrown without logging by defaults that a derived implementation replaces.
inline constexpr char kThisNotImplemented[] = "The method or operation 'this' is not implemented.";
inline constexpr char kNeedToBeOverriden[] = "need to be overriden";
inline constexpr char kDegenerateGeometry[] = "eDegenerateGeometry";
inline constexpr char kInvalidInput[] = "eInvalidInput";
inline constexpr char kInvalidIndex[] = "Error_InvalidIndex";
inline constexpr char kOutOfRange[] = "Out of range";
inline constexpr char kSubrangeFromSelf[] = "Assignment of a subrange from self is not allowed.";
inline constexpr char kBlendSurfaceNotImplemented[] =
    "The method or operation '\"QVGeLightNurbsUtils::blendControlPointsSurface\"' is not implemented.";
// Logged on channel "ge" by the NURBS curve, which builds no fit data.
inline constexpr char kBuildFitDataNotImplemented[] =
    "QVGeNurbCurve3d::buildFitData(GeKnotParameterization knotParam) is not implemented!";

// Unfinished period utilities, thrown without logging.
inline constexpr char kGetCanonicalNotImplemented[] =
    "The method or operation '\"QVGePeriodUtils::getCanonical\"' is not implemented.";
inline constexpr char kGetClosestToIntervalNotImplemented[] =
    "The method or operation '\"QVGePeriodUtils::getClosestToInterval\"' is not implemented.";

// The plane fit of curves does not test the curves against the plane; %s
// is the first curve's kind.
inline constexpr char kCurvesOnPlaneNotImplemented[] =
    "The method or operation '\"areCurvesOnPlane in case %s\"' is not implemented.";

// The hatch fill refuses line-position generators that would never reach the
// end of a fill.
inline constexpr char kHatchStrokeStep[] = "Hatch stroke positions do not advance";
inline constexpr char kHatchStrokeLimit[] = "Hatch fill exceeds the stroke limit";

}  // namespace QVGeMessages
