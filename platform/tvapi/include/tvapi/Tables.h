// Tables of a view: the table object, its grid of cells with their texts,
// formats and borders, and ranges of cells.
#pragma once

#include <tvapi/Objects.h>
#include <tvapi/Properties.h>
#include <tvapi/Texts.h>

#include <cstdint>
#include <string>

namespace tvapi {

inline constexpr IAPIObjectIID IID_IDrawingTable{"0b6f3a52-8d1e-4c79-a2f4-61e9d05c7b38"};
inline constexpr IAPIObjectIID IID_IDrawingTables{"a47c2e19-5f3b-4d80-9e61-c8b2f07d3a45"};
inline constexpr IAPIObjectIID IID_ITableCell{"5d21f8c4-0a7e-4b93-8c5d-e3f6a1b09d72"};
inline constexpr IAPIObjectIID IID_ITableRange{"c8e04b7d-2f69-4a15-b3d8-7a90e5c1f264"};
inline constexpr IAPIObjectIID IID_ICellBoundaries{"f1a6d930-4c2b-4e87-95fa-0d3b8c6e7a19"};

enum tvTableTileLayoutEnum { tvTTLUp = 0, tvTTLDown = 1, tvTTLNotCreate = 2 };
enum tvTextHorizontalFormatEnum {
  tvHFormatNone = 0,
  tvHFormatNot = 0,
  tvHFormatStrNarrowing = 1,
  tvHFormatDivision = 2,
};
enum tvCellBoundariesEnum { tvCBLeft = 0, tvCBRight = 1, tvCBTop = 2, tvCBBottom = 3 };
enum tvCurveStyleEnum { tvCSNormal = 1, tvCSThin = 2, tvCSThick = 7 };

class ICellFormat : public IAPIObject {
 public:
  TVAPI_INTERFACE(ICellFormat)
  virtual void SetLocked(int locked) = 0;
  virtual int GetLocked() = 0;
  virtual void SetTextHorizontalFormat(tvTextHorizontalFormatEnum format) = 0;
  virtual tvTextHorizontalFormatEnum GetTextHorizontalFormat() = 0;
  // The width of the cell's column, the height of its row.
  virtual void SetColumnWidth(double width) = 0;
  virtual double GetColumnWidth() = 0;
  virtual void SetRowHeight(double height) = 0;
  virtual double GetRowHeight() = 0;
};
TVAPI_POINTER(ICellFormat)

class ITableCell : public IAPIObject {
 public:
  TVAPI_INTERFACE(ITableCell)
  virtual ITextPtr GetText() = 0;
  virtual ICellFormatPtr GetFormat() = 0;
};
TVAPI_POINTER(ITableCell)

class ICellBoundaries : public IAPIObject {
 public:
  TVAPI_INTERFACE(ICellBoundaries)
  // 0 hides the side, 1 draws it.
  virtual void SetBoundary(tvCellBoundariesEnum side, int shown) = 0;
  virtual int GetBoundary(tvCellBoundariesEnum side) = 0;
  virtual void SetLineStyle(tvCellBoundariesEnum side, tvCurveStyleEnum style) = 0;
  virtual tvCurveStyleEnum GetLineStyle(tvCellBoundariesEnum side) = 0;
};
TVAPI_POINTER(ICellBoundaries)

// Cells from (row1, column1) to (row2, column2), both included.
class ITableRange : public IAPIObject {
 public:
  TVAPI_INTERFACE(ITableRange)
  virtual ICellBoundariesPtr GetBoundaries() = 0;
  // The range becomes one cell.
  virtual bool Combine() = 0;
};
TVAPI_POINTER(ITableRange)

// The grid of a table; rows and columns from 0.
class ITable : public IAPIObject {
 public:
  TVAPI_INTERFACE(ITable)
  virtual int GetRowsCount() = 0;
  virtual int GetColumnsCount() = 0;
  // Null outside the grid.
  virtual ITableCellPtr GetCell(int row, int column) = 0;
  virtual ITableRangePtr GetRange(int row1, int column1, int row2, int column2) = 0;
  virtual bool DeleteRow(int row) = 0;
  virtual bool DeleteColumn(int column) = 0;
  // A new row (column) after the one given, or before it; false outside
  // the grid.
  virtual bool InsertRow(int row, bool after) = 0;
  virtual bool InsertColumn(int column, bool after) = 0;
};
TVAPI_POINTER(ITable)

class IDrawingTable : public IDrawingObject {
 public:
  TVAPI_INTERFACE(IDrawingTable)
  virtual double GetX() = 0;
  virtual void SetX(double x) = 0;
  virtual double GetY() = 0;
  virtual void SetY(double y) = 0;
  // Degrees.
  virtual double GetAngle() = 0;
  virtual void SetAngle(double angle) = 0;
};
TVAPI_POINTER(IDrawingTable)

class IDrawingTables : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(IDrawingTables)
  virtual std::size_t GetCount() = 0;
  virtual IDrawingTablePtr GetItem(std::size_t index) = 0;
  // Null for a grid without rows or columns.
  virtual IDrawingTablePtr Add(int rows, int columns, tvTableTileLayoutEnum title, double rowHeight,
                               double columnWidth) = 0;
};
TVAPI_POINTER(IDrawingTables)

}  // namespace tvapi
