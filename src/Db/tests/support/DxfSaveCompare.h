// Compares two DXF files of one drawing record by record: the DXF save of a
// drawing and the DXF save of that drawing read back from its XML form. A
// record is a header variable, a class, or a table record, block, entity
// or object found by its handle; two records are the same when they hold
// the same groups in the same order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qvtest {

struct DxfRecordDifference {
  std::string handle;  // the record's handle, empty for a variable or a class
  std::string what;    // "LINE[0x2A]: group 10 \"1.5\" became \"2\"", ...
  bool missing = false;
};

struct DxfComparison {
  bool read = false;  // both files were read as DXF
  std::size_t records = 0;
  std::size_t identical = 0;
  std::vector<DxfRecordDifference> differences;  // of records, missing ones included
  std::size_t added = 0;
};

DxfComparison compareDxfFiles(const std::string& first, const std::string& second);

}  // namespace qvtest
