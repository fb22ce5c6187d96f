// The records of one symbol table of an ASCII DXF file, for tests that let
// the engine's records read them.
#pragma once

#include "support/RecordingDxfFiler.h"

#include <string>
#include <vector>

namespace qvtest {

// Each record of the table (such as "STYLE") as its groups after its group 0.
std::vector<std::vector<DxfItem>> dxfTableRecords(const std::string& path, const std::string& table);

}  // namespace qvtest
