// A DWG table as a Tarven table: the converter fills the parameters from the
// entity and the table is built in the active view of the current document.
#pragma once

#include <tvapi/tvapi.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tAPI {

enum CellAlignment { a_Left = 0, a_Center = 1, a_Right = 2 };
enum CellType { t_Unknown = 0, t_Text = 1 };
enum BoundariesThickness { t_Thin = 0, t_Normal = 1, t_Thick = 2 };

// True where the side is drawn.
struct CellBoundaries {
  bool left = true;
  bool right = true;
  bool top = true;
  bool bottom = true;
};

struct CellBoundariesThickness {
  BoundariesThickness leftType = t_Thin;
  BoundariesThickness rightType = t_Thin;
  BoundariesThickness topType = t_Thin;
  BoundariesThickness bottomType = t_Thin;
};

struct CellInfo {
  uint16_t textStyle = 0;
  CellAlignment alignment = a_Left;
  CellType dataType = t_Unknown;
  bool vertical = false;
  bool locked = false;
  // One string a line.
  std::vector<std::wstring> cellText;
  CellBoundaries boundaries;
  CellBoundariesThickness boundariesThickness;
};

// Source rows, both ends included.
struct MergedRange {
  int64_t rowFrom = 0;
  int64_t columnFrom = 0;
  int64_t rowTo = 0;
  int64_t columnTo = 0;
};

struct TbTransflParam {
  double x = 0;
  double y = 0;
  double angle = 0;
  int64_t rowsCount = 0;
  int64_t columnsCount = 0;
  double rowHeigh = 0;
  double columnsWidth = 0;
  // Source row 0 is the bottom row of the Tarven table.
  bool upSideDown = false;
  std::vector<double> rowHeighArr;
  std::vector<double> columnWidthArr;
  // [source row][column].
  std::vector<std::vector<CellInfo>> cells;
  std::vector<MergedRange> mergCells;
};

// The new table, or empty when none was added. A cell, row height or column
// width the vectors do not hold is left as the table makes it: an empty cell.
tvapi::SmartPtr<tvapi::IAPIObject> CreateTarvenTable(const TbTransflParam& tblParam);

}  // namespace tAPI
