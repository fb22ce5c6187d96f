// The import's log texts (channel "import"), defined once.
#pragma once

namespace impmsg {

inline constexpr const char* kChannel = "import";

// printf formats; the entity is named by its class and handle.
inline constexpr const char* kMacroRefused = "%s %llX: Tarven refused %zu objects for its macro";
inline constexpr const char* kCopiesBounded = "%s %llX: %u of %llu copies made, the rest left out";
inline constexpr const char* kNotConverted = "%s %llX: not converted (%s)";
// Reasons of kNotConverted.
inline constexpr const char* kDrawsNothing = "it draws nothing on the sheet";
inline constexpr const char* kNoConverterOfItsKind = "no converter of its kind";
inline constexpr const char* kMadeNothing = "nothing was made of it";

}  // namespace impmsg
