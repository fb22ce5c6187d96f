// The export's log texts (channel "export"), defined once.
#pragma once

namespace expmsg {

inline constexpr const char* kChannel = "export";

// printf formats.
inline constexpr const char* kRasterWithoutSize =
    "raster \"%s\" at (%g, %g): no size from its image (%d x %d pixels, scale %g), "
    "written at the %g x %g mm the drawing shows";
// An embedded raster's picture the save refused or could not write: the
// drawing refers to a file that is not its picture.
inline constexpr const char* kPictureNotSaved = "raster \"%s\": its picture is not saved beside the drawing";
// An embedded raster whose picture's name beside the drawing holds what no
// export writes over: the raster is left out, named by that name, and why.
inline constexpr const char* kRasterLeftOut =
    "raster \"%s\": left out, its picture is not saved beside the drawing: %s";
// What is left out is named by the drawing's layer it would lie on and the
// lower left corner of its extent; a hatch by its pattern when its user data
// keeps it (an import that found no room for its hatch style), else by the
// number of its style.
inline constexpr const char* kHatchLeftOut =
    "hatch on layer \"%s\" at (%g, %g): left out, its pattern \"%s\" has no hatch style in the document";
inline constexpr const char* kHatchStyleLeftOut =
    "hatch on layer \"%s\" at (%g, %g): left out, its hatch style %d is not in the document";
// A colour fill whose boundaries the drawing cannot take is not written as
// a fill of nothing.
inline constexpr const char* kFillLeftOut =
    "colour fill on layer \"%s\" at (%g, %g): left out, its boundary is open or crosses itself";

// A document too large for the memory the process may take ends the export
// before anything is converted; one that outgrows that memory ends it when
// an allocation fails. The document is named by its file.
inline constexpr const char* kDocumentTooLarge =
    "%s: not exported, the document does not fit the memory the process may take: %s";
inline constexpr const char* kOutOfMemory = "%s: not exported, the process ran out of the memory it may take (%s)";
// What the error box says of the latter, before the room.
inline constexpr const char* kRanOutOfMemory = "the process ran out of the memory it may take: ";

}  // namespace expmsg
