// The enumerations of the table entity's cells, rows and breaks.
#pragma once

namespace QVDB {

enum CellType : int {
  kUnknownCell = 0,
  kTextCell = 1,
  kBlockCell = 2,
  // Reported for a cell of several contents; no setter takes it.
  kMultipleContentCell = 3,
};

// Bit set.
enum CellEdgeMask : int {
  kTopMask = 1,
  kRightMask = 2,
  kBottomMask = 4,
  kLeftMask = 8,
};

enum RotationAngle : int {
  kDegrees000 = 0,
  kDegrees090 = 1,
  kDegrees180 = 2,
  kDegrees270 = 3,
};

// Bit set.
enum TableBreakOption : int {
  kTableBreakNone = 0,
  kTableBreakEnableBreaking = 1,
  kTableBreakRepeatTopLabels = 2,
  kTableBreakRepeatBottomLabels = 4,
  kTableBreakAllowManualPositions = 8,
  kTableBreakAllowManualHeights = 16,
};

enum TableBreakFlowDirection : int {
  kTableBreakFlowRight = 1,
  kTableBreakFlowDownOrUp = 2,
  kTableBreakFlowLeft = 4,
};

// How a region of a table is picked.
enum SelectType : int {
  kWindow = 1,
  kCrossing = 2,
};

// Options of copying and filling table cells; no operation takes them yet.
enum TableCopyOption : int {
  kTableCopyNone = 0,
};

enum TableFillOption : int {
  kTableFillNone = 0,
};

}  // namespace QVDB

// The property of a cell edge that an edge key holds.
enum TypeCellEdgeKey : int {
  kEdgeColor = 0,
  kEdgeLineWeight = 1,
  kEdgeVisibility = 2,
};
