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
// A hatch is named by its layer and the lower left corner of its extent.
inline constexpr const char* kHatchLeftOut =
    "hatch on layer %d at (%g, %g): left out, its hatch style %d is not in the document";

}  // namespace expmsg
