// A drawing made through the engine's own interfaces of the records ezdxf
// does not write, each with optional values other than their defaults:
// tables with cell, row and column overrides, colour-book colours, solids,
// multiline attributes, annotative texts, fields and the other objects
// listed in its source. Saved as a DWG file, with what its R2018 DXF file
// must hold of each record beside it (the lines record_fixtures.py writes).
#pragma once

#include <string>

namespace qvtest {

// The drawing saved as DWG of `version` at `path`, its expectations at
// `expectations`; false, with the test failed, when it could not be made.
bool writeEngineDrawing(const std::string& path, int version, const std::string& expectations);

}  // namespace qvtest
