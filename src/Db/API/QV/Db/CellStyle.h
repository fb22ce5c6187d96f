// The formatting records of tables: the content format, the border lines and
// the cell style that bundles them with the fill and the margins, plus the
// enumerations that index them. Plain values, copied by assignment. So far
// they are what table styles hold in memory; their filing comes with the
// table data model.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/LineWeight.h>
#include <QV/Db/Value.h>
#include <QV/Db/Visibility.h>

#include <cstdint>

namespace QVDB {

// The border lines, single bits so that several make one mask.
enum GridLineType : int {
  kInvalidGridLine = 0,
  kHorzTop = 1,
  kHorzInside = 2,
  kHorzBottom = 4,
  kVertLeft = 8,
  kVertInside = 16,
  kVertRight = 32,
};

// The margins, single bits as well.
enum CellMargin : int {
  kCellMarginTop = 1,
  kCellMarginLeft = 2,
  kCellMarginBottom = 4,
  kCellMarginRight = 8,
  kCellMarginHorzSpacing = 16,
  kCellMarginVertSpacing = 32,
};

// The rows of a table as table styles describe them.
enum RowType : int {
  kUnknownRow = 0,
  kDataRow = 1,
  kTitleRow = 2,
  kHeaderRow = 4,
};

// 1 top left to 9 bottom right, row by row.
enum CellAlignment : int {
  kTopLeft = 1,
  kTopCenter = 2,
  kTopRight = 3,
  kMiddleLeft = 4,
  kMiddleCenter = 5,
  kMiddleRight = 6,
  kBottomLeft = 7,
  kBottomCenter = 8,
  kBottomRight = 9,
};

enum GridLineStyle : int {
  kGridLineStyleSingle = 1,
  kGridLineStyleDouble = 2,
};

enum FlowDirection : int {
  kTtoB = 0,
  kBtoT = 1,
};

enum CellContentLayout : int {
  kCellContentLayoutFlow = 1,
  kCellContentLayoutStackedHorizontal = 2,
  kCellContentLayoutStackedVertical = 4,
};

}  // namespace QVDB

struct QVContentFormat {
  QVContentFormat();

  std::uint32_t m_overrides = 0;
  std::uint32_t m_mixFlags = 0;
  QVDbObjectId m_textStyleId;
  double m_textHeight = 0.18;
  QVDB::CellAlignment m_textAlignment = QVDB::kTopLeft;
  QVCmColor m_textColor;
  QVValue::DataType m_dataType = QVValue::kGeneral;
  QVValue::UnitType m_unitType = static_cast<QVValue::UnitType>(0);
  QVDB::String m_formatString;
  double m_rotation = 0.0;
  double m_blockScale = 1.0;
};

struct QVTableGridLine {
  QVTableGridLine();

  QVDB::LineWeight m_lineWeight = QVDB::kLnWtByBlock;
  QVDB::Visibility m_visibility = QVDB::kVisible;
  QVCmColor m_color;
  QVDB::GridLineType m_gridLineType = QVDB::kHorzTop;
  QVDB::GridLineStyle m_lineStyle = QVDB::kGridLineStyleSingle;
  QVDbObjectId m_linetypeId;
  double m_lineSpacing = 0.045;
  std::uint32_t m_propFlag = 0;
  // The line carries settings of its own.
  bool m_overrideFlag = false;
};

struct QVCellStyle {
  static constexpr unsigned kGridLineCount = 6;
  static constexpr unsigned kMarginCount = 6;
  // Bit of m_mergedFlag: rows run bottom to top.
  static constexpr std::uint32_t kFlowBottomToTop = 0x10000;

  // The six lines with their types 1, 2, 4, 8, 16 and 32.
  QVCellStyle();

  // The slot of a grid line type (top 0 ... right 5), of a margin (top 0 ...
  // vertical spacing 5); -1 for a value that names none.
  static int gridLineIndex(int type);
  static int marginIndex(int margin);

  QVContentFormat m_contentFormat;
  int m_flagData = 0;
  QVCmColor m_fillColor;
  bool m_isFilled = false;
  QVTableGridLine m_gridLines[kGridLineCount];
  int m_id = 0;
  int m_class = 0;
  std::uint32_t m_mergedFlag = 0;
  QVDB::String m_name;
  double m_margins[kMarginCount] = {0.06, 0.06, 0.06, 0.06, 0.06, 0.06};
  int m_marginFlag = 0;
  int m_typeStyle = 1;
  std::uint32_t m_cellOverrides = 0;
  QVDB::CellContentLayout m_contentLayout = QVDB::kCellContentLayoutFlow;
};
