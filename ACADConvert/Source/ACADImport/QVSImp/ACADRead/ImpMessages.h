// The import's log texts (channel "import"), defined once.
#pragma once

namespace impmsg {

inline constexpr const char* kChannel = "import";

// printf formats; the entity is named by its class and handle.
inline constexpr const char* kMacroRefused = "%s %llX: Tarven refused %zu objects for its macro";
// A pattern hatch whose document can take no more hatch styles: it stays,
// without a style of its pattern.
inline constexpr const char* kNoHatchStyle =
    "%s %llX: its pattern has no hatch style, the document holds as many as it can";
inline constexpr const char* kCopiesBounded = "%s %llX: %u of %llu copies made, the rest left out";
inline constexpr const char* kNotConverted = "%s %llX: not converted (%s)";
// Reasons of kNotConverted.
inline constexpr const char* kDrawsNothing = "it draws nothing on the sheet";
inline constexpr const char* kNoConverterOfItsKind = "no converter of its kind";
inline constexpr const char* kMadeNothing = "nothing was made of it";
inline constexpr const char* kNoMlineStyle = "its multiline style cannot be read";
inline constexpr const char* kNoBaseLine = "its base line has no length";
// A dimension that comes as the drawing of its block, not as a dimension.
inline constexpr const char* kDimensionAsBlock = "%s %llX: kept as the drawing of its block, not as a dimension (%s)";
// Reasons of kDimensionAsBlock.
inline constexpr const char* kBlockElsewhere = "its block does not draw it at its points";
inline constexpr const char* kNoDimensionMade = "no dimension of its kind could be made of it";
// A dimension whose arrows are blocks of the drawing's own goes into a
// macro with them.
inline constexpr const char* kDimensionWithUserArrows =
    "%s %llX: kept in a macro with the arrows its own blocks draw";
// A solid, region or surface whose body the 3D model did not take.
inline constexpr const char* kBodyNotTaken = "%s %llX: its body did not go into the model (%s); what it draws goes instead";
// Reasons of kBodyNotTaken.
inline constexpr const char* kNoBodyData = "it holds no body data";
inline constexpr const char* kBodyNotGiven = "the drawing did not give its body data";
inline constexpr const char* kBodyUnreadable = "the model cannot read its body";
inline constexpr const char* kBodyNotPlaced = "its body cannot be placed";
// Model space is read in the placement of the active viewport; without one
// none of its entities is.
inline constexpr const char* kModelSpaceNotRead = "model space not read: %s";
// Reasons of kModelSpaceNotRead.
inline constexpr const char* kNoViewportTable = "the drawing has no viewport table";
inline constexpr const char* kNoActiveViewport = "its viewport table holds no *Active record";

// A drawing too large for the memory the process may take ends the import
// before anything is made of it; one that outgrows that memory while it is
// read ends it when an allocation fails. The drawing is named by its file.
inline constexpr const char* kDrawingTooLarge =
    "%s: not imported, the drawing does not fit the memory the process may take: %s";
inline constexpr const char* kOutOfMemory = "%s: not imported, the process ran out of the memory it may take (%s)";

}  // namespace impmsg
