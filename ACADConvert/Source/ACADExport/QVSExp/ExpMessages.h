// The export's log texts (channel "export"), defined once.
#pragma once

namespace expmsg {

inline constexpr const char* kChannel = "export";

// printf formats.
inline constexpr const char* kRasterWithoutSize =
    "raster \"%s\" at (%g, %g): no size from its image (%d x %d pixels, scale %g), "
    "written at the %g x %g mm the drawing shows";
// A hatch is named by its layer and the lower left corner of its extent.
inline constexpr const char* kHatchLeftOut =
    "hatch on layer %d at (%g, %g): left out, its hatch style %d is not in the document";

// A document too large for the memory the process may take ends the export
// before anything is converted; one that outgrows that memory ends it when
// an allocation fails. The document is named by its file.
inline constexpr const char* kDocumentTooLarge =
    "%s: not exported, the document does not fit the memory the process may take: %s";
inline constexpr const char* kOutOfMemory = "%s: not exported, the process ran out of the memory it may take (%s)";
// What the error box says of the latter, before the room.
inline constexpr const char* kRanOutOfMemory = "the process ran out of the memory it may take: ";

}  // namespace expmsg
