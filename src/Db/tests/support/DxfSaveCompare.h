// Compares two DXF files of one drawing record by record: the DXF save of a
// drawing and the DXF save of that drawing read back from its XML form. A
// record is a header variable, a class, or a table record, block, entity
// or object found by its handle (a record without one by its section, its
// type and how many of that type came before it); two records are the same
// when they hold the same groups in the same order.
//
// Where they may differ is said by the rules of XmlDumpCompare.h, rows whose
// FILES pattern matches the DXF file's name:
//   group    a group WHAT ("TYPE@code": "LTYPE@2", "$CELTYPE@6") of a record
//            may be missing, added or changed
//   dropped  a record of type WHAT of the first file the second lacks
//   added    a record of type WHAT only the second has
#pragma once

#include "support/XmlDumpCompare.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qvtest {

struct DxfComparison {
  bool read = false;  // both files were read as DXF
  std::size_t records = 0;
  std::size_t identical = 0;
  std::size_t differing = 0;  // in both, not the same
  std::size_t missing = 0;
  std::size_t added = 0;
  // The differences no rule allows, at most `limit` lines.
  std::vector<std::string> unexplained;
};

// `name` is the file name the rules match.
DxfComparison compareDxfFiles(const std::string& first, const std::string& second, const std::string& name,
                              DumpRules& rules, std::size_t limit = 10);

}  // namespace qvtest
