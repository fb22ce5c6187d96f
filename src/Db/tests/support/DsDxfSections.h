// The ACDSDATA section of an ASCII DXF file as the groups of its objects,
// typed as the ASCII filer hands them over, for the data-storage tests.
#pragma once

#include "support/RecordingDxfFiler.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qvtest {

struct DsDxfObject {
  // "ACDSSCHEMA" or "ACDSRECORD".
  std::string name;
  // The object's groups after its group 0.
  std::vector<DxfItem> items;
  // Records only: the data column's name, the byte count given and the
  // owning object's handle, and the bytes of all chunks.
  std::string dataColumn;
  long byteCount = -1;
  std::uint64_t handle = 0;
  QVDB::BinaryData bytes;
};

// One group of an ASCII DXF file, typed by its code as the ASCII filer reads it.
DxfItem asciiDxfItem(int code, const std::string& value);

// Whether the file has an ACDSDATA section at all.
bool hasDsDxfSection(const std::string& path);
// The objects of the file's ACDSDATA section; empty without one.
std::vector<DsDxfObject> dsDxfObjects(const std::string& path);

}  // namespace qvtest
