// A tolerance frame's grid keeps its counts; a cell is a record of its own,
// made when first asked for, whose text lines carry items.
#include "Tolerance.h"

#include "OwnedText.h"

#include <tvhost/Host.h>

namespace tvhost::model {
namespace {

extern const RecordType kToleranceCellType;

class ToleranceCellRecord final : public Record, public tvapi::ITableCell {
 public:
  explicit ToleranceCellRecord(Store& store) : Record(kToleranceCellType, store) {}
  TVHOST_RECORD_FACES(ToleranceCellRecord, tvapi::ITableCell)
  tvapi::ITextPtr GetText() override { return tvapi::ITextPtr(new OwnedText(*this, 0)); }
  tvapi::ICellFormatPtr GetFormat() override {
    Unimplemented("ITableCell::GetFormat of a tolerance");
    return nullptr;
  }
};

const RecordType kToleranceCellType("ToleranceCell",
                                    {{"tolerance", Kind::Ref, "Tolerance"}, {"row", Kind::Int}, {"column", Kind::Int}},
                                    [](Store& store) -> Record* { return makeRecord<ToleranceCellRecord>(store); });

std::vector<Record*> cellsOf(const Record& tolerance) { return partsOf(tolerance, kToleranceCellType, "tolerance"); }

}  // namespace

const RecordType kToleranceRecordType("Tolerance",
                                      {{"layer", Kind::Ref, "Layer"},
                                       {"param", Kind::Int},
                                       {"group", Kind::Ref, "Group"},
                                       {"x", Kind::Real},
                                       {"y", Kind::Real},
                                       {"vertical", Kind::Bool},
                                       {"frameKind", Kind::Int},
                                       {"branch", Kind::Reals},
                                       {"branchKind", Kind::Int},
                                       {"branchArrow", Kind::Int},
                                       {"rows", Kind::Int},
                                       {"columns", Kind::Int},
                                       {"completed", Kind::Bool}},
                                      [](Store& store) -> Record* { return makeRecord<ToleranceRecord>(store); });

void ToleranceRecord::SetBranchKind(int branch, int kind) {
  if (branch != 0) {
    Unimplemented("ITolerance::SetBranchKind of a second branch");
    return;
  }
  setInt("branchKind", kind);
}

int ToleranceRecord::GetBranchKind(int branch) { return branch == 0 ? int(integer("branchKind")) : 0; }

void ToleranceRecord::SetBranchArrowType(int branch, int arrow) {
  if (branch != 0) {
    Unimplemented("ITolerance::SetBranchArrowType of a second branch");
    return;
  }
  setInt("branchArrow", arrow);
}

int ToleranceRecord::GetBranchArrowType(int branch) { return branch == 0 ? int(integer("branchArrow")) : 0; }

bool ToleranceRecord::CompleteTable() {
  if (!store() || GetRowsCount() < 1 || GetColumnsCount() < 1)
    return false;
  setBool("completed", true);
  return true;
}

bool ToleranceRecord::AddBranchByPoints(int index, const std::vector<double>& points) {
  if (!store() || index != 0 || !reals("branch").empty() || points.size() < 4 || points.size() % 2 != 0)
    return false;
  setReals("branch", points);
  return true;
}

tvapi::ITableCellPtr ToleranceRecord::GetCell(int row, int column) {
  if (!store() || row < 0 || column < 0 || row >= GetRowsCount() || column >= GetColumnsCount())
    return nullptr;
  for (Record* cell : cellsOf(*this))
    if (cell->integer("row") == row && cell->integer("column") == column)
      return tvapi::ITableCellPtr(static_cast<ToleranceCellRecord*>(cell));
  auto* cell = makeRecord<ToleranceCellRecord>(*store());
  cell->setRef("tolerance", this);
  cell->setInt("row", row);
  cell->setInt("column", column);
  cell->markUpdated();
  return tvapi::ITableCellPtr(static_cast<tvapi::ITableCell*>(cell));
}

tvapi::ITableRangePtr ToleranceRecord::GetRange(int, int, int, int) {
  Unimplemented("ITable::GetRange of a tolerance");
  return nullptr;
}

bool ToleranceRecord::DeleteRow(int) {
  Unimplemented("ITable::DeleteRow of a tolerance");
  return false;
}

bool ToleranceRecord::DeleteColumn(int) {
  Unimplemented("ITable::DeleteColumn of a tolerance");
  return false;
}

// Cells at and beyond the new row (column) move one on.
bool ToleranceRecord::insert(int at, bool after, const char* key, const char* countKey, int absent) {
  const int count = int(integer(countKey, absent));
  if (!store() || at < 0 || at >= count)
    return false;
  const int first = after ? at + 1 : at;
  for (Record* cell : cellsOf(*this))
    if (cell->integer(key) >= first)
      cell->setInt(key, cell->integer(key) + 1);
  setInt(countKey, count + 1);
  return true;
}

}  // namespace tvhost::model
