// DWG version numbers of the engine and the version magic of each.
#pragma once

#include <string>

namespace QVDB {

// The engine's DWG version number. Version conditions of the file formats
// compare these numbers; the values without a name lie between releases or
// name beta forms.
enum AcDbDwgVersion : short {
  kDHL_1013 = 20,
  kDHL_1014 = 21,
  kDHL_1015 = 23,
  kDHL_1021 = 27,
  kDHL_1024 = 29,
  kDHL_1032 = 33,
};

enum MaintenanceReleaseVersion : short {
  kMRelease0 = 0,
};

// The six-character magic that opens a DWG file of this version and names it
// in DXF ("AC1018" for 24 and 25). A version without a magic is an internal
// inconsistency (custom_fatal).
const char* GetFileFormatVersionAsString(AcDbDwgVersion version);

// A version text a file gives, for a message: at most its first 16 bytes,
// those that are no printable ASCII as "?".
std::string printableVersionText(const char* text);

}  // namespace QVDB
