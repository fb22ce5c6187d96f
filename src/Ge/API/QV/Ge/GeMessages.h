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

// Unfinished period utilities, thrown without logging.
inline constexpr char kGetCanonicalNotImplemented[] =
    "The method or operation '\"QVGePeriodUtils::getCanonical\"' is not implemented.";
inline constexpr char kGetClosestToIntervalNotImplemented[] =
    "The method or operation '\"QVGePeriodUtils::getClosestToInterval\"' is not implemented.";

}  // namespace QVGeMessages
