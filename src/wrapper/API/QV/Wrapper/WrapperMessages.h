// The facade's message texts, defined once.
#pragma once

namespace QVWrapperMessages {

inline constexpr const char* kNotImplYet = "Not impl yet";
inline constexpr const char* kThinkRequired = "Think required";
inline constexpr const char* kNotImplYetCapital = "Not Impl Yet";
inline constexpr const char* kCannotFindCaller = "Cannot find caller";
inline constexpr const char* kNotHandled = "Not handled";
inline constexpr const char* kCallMO = "call MO";
inline constexpr const char* kCannotFindEnum = "Cannot find enum value";
inline constexpr const char* kNullArgument = "Args as single nullptr is not allowed";
inline constexpr const char* kNoPool = "MemoryMgr is not initialized.";
inline constexpr const char* kOpenFailed = "openObject() failed";
inline constexpr const char* kMustBeCasted = "CLASS MUST BE CASTED TO Od-like class (see OdDbLine example above)";
inline constexpr const char* kUnsupportedDwgVersion = "Unsupported DWG version";
inline constexpr const char* kInvalidInput = "Invalid input";
inline constexpr const char* kEInvalidInput = "eInvalidInput";
inline constexpr const char* kNotImplementedLog = "not implemented %s: %s:%d";
inline constexpr const char* kMethodNotImplementedFront = "The method or operation '";
inline constexpr const char* kMethodNotImplementedBack = "' is not implemented.";
inline constexpr const char* kReleaseFailed = "relase() failed %lX";
inline constexpr const char* kColorIndexOutOfRange = "color index is out of range";

// Dimensions and hatches.
inline constexpr const char* kNotSupportedDimBlockOption = "Not supported argument option in setDimBlockId";
inline constexpr const char* kInvalidHatchPatternType =
    "OdHatchPatternManager::appendPattern(): Invalid hatch pattern type.";
inline constexpr const char* kUnsupportedLoopEdge =
    "Others scenarios is not supported in Tarven, if not add another types to create";

}  // namespace QVWrapperMessages
