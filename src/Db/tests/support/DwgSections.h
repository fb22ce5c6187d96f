// The object map and the objects' bytes of a real DWG file, for tests that
// decode object records: the least walk through each generation's layout
// that reaches them (R14/R2000 section locators, the R2004 page and section
// maps, the R2007 Reed-Solomon pages). No check of the pages themselves:
// the page tests do that.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvtest {

struct DwgSections {
  // The engine's version number: 21, 23, 25, 27, 29, 31 or 33.
  int version = 0;
  // "AcDb:Handles": pages of a big-endian size, map pairs and a CRC.
  std::vector<std::uint8_t> handles;
  // What the map's offsets count in: the whole file up to R2000, else the
  // section "AcDb:AcDbObjects".
  std::vector<std::uint8_t> objects;
};

// One object-map entry.
struct MapEntry {
  std::uint64_t handle = 0;
  std::int64_t offset = 0;
};

// False with a reason when the file cannot be walked.
bool readDwgSections(const std::string& path, DwgSections& out, std::string& error);
// The entries of an object map, in file order.
std::vector<MapEntry> objectMap(const std::vector<std::uint8_t>& handles);

}  // namespace qvtest
