// The record of a tolerance frame: its grid, its cells with their texts,
// its branch and parameters (Tolerance.cpp); its collection is the view's
// (Objects2D.cpp).
#pragma once

#include "Model.h"

#include <tvapi/Dimensions.h>
#include <tvapi/Tables.h>
#include <tvapi/Tolerance.h>

namespace tvhost::model {

extern const RecordType kToleranceRecordType;

class ToleranceRecord final : public DrawingRecord<tvapi::ITolerance>,
                              public tvapi::IToleranceParam,
                              public tvapi::IBranchs,
                              public tvapi::ITable {
 public:
  explicit ToleranceRecord(Store& store) : DrawingRecord(kToleranceRecordType, store) {}
  TVHOST_RECORD_FACES(ToleranceRecord, tvapi::ITolerance, tvapi::IDrawingObject, tvapi::ITarvenAPIObject,
                      tvapi::IToleranceParam, tvapi::IBranchs, tvapi::ITable)

  void SetBranchKind(int branch, int kind) override;
  int GetBranchKind(int branch) override;
  void SetBranchArrowType(int branch, int arrow) override;
  int GetBranchArrowType(int branch) override;
  bool CompleteTable() override;

  void SetVertical(bool vertical) override { setBool("vertical", vertical); }
  bool GetVertical() override { return boolean("vertical"); }
  void SetFrameKind(int kind) override { setInt("frameKind", kind); }
  int GetFrameKind() override { return int(integer("frameKind")); }

  double GetX0() override { return real("x"); }
  void SetX0(double x) override { setReal("x", x); }
  double GetY0() override { return real("y"); }
  void SetY0(double y) override { setReal("y", y); }
  // One branch, numbered 0, of two points or more.
  bool AddBranchByPoints(int index, const std::vector<double>& points) override;
  std::size_t GetCount() override { return reals("branch").empty() ? 0 : 1; }
  std::vector<double> GetBranchPoints(std::size_t index) override {
    return index == 0 ? reals("branch") : std::vector<double>();
  }

  int GetRowsCount() override { return int(integer("rows", 1)); }
  int GetColumnsCount() override { return int(integer("columns", 4)); }
  tvapi::ITableCellPtr GetCell(int row, int column) override;
  tvapi::ITableRangePtr GetRange(int, int, int, int) override;
  bool DeleteRow(int row) override;
  bool DeleteColumn(int column) override;
  bool InsertRow(int row, bool after) override { return insert(row, after, "row", "rows", 1); }
  bool InsertColumn(int column, bool after) override { return insert(column, after, "column", "columns", 4); }

 private:
  bool insert(int at, bool after, const char* key, const char* countKey, int absent);
};

}  // namespace tvhost::model
