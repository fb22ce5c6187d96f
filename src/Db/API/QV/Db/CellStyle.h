// The formatting records of tables: the content format, the border lines and
// the cell style that bundles them with the fill and the margins, plus the
// enumerations that index them. Plain values, copied by assignment, that file
// themselves in DWG, in DXF (marked blocks) and in the XML dump; every level
// of a table (cell, row, column, table, table style, cell style map) carries
// its format in a cell style.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/LineWeight.h>
#include <QV/Db/Value.h>
#include <QV/Db/Visibility.h>

#include <cstdint>

class IQVXmlDBFiler;
class QVDbDwgFiler;
class QVDbDxfFiler;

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

// One bit set, four uses: the override words (m_overrides, m_cellOverrides)
// say what a record sets, the value words (m_mixFlags, m_mergedFlag) hold
// the on/off properties.
enum CellProperty : std::uint32_t {
  kCellPropInvalid = 0,
  kCellPropDataType = 0x1,
  kCellPropRotation = 0x4,
  kCellPropScale = 0x8,
  kCellPropAlignment = 0x10,
  kCellPropContentColor = 0x20,
  kCellPropTextStyle = 0x40,
  kCellPropTextHeight = 0x80,
  kCellPropAutoScale = 0x100,
  kCellPropBackgroundColor = 0x200,
  kCellPropMarginLeft = 0x400,
  kCellPropMarginTop = 0x800,
  kCellPropMarginRight = 0x1000,
  kCellPropMarginBottom = 0x2000,
  kCellPropContentLayout = 0x4000,
  kCellPropFlowDirBtoT = 0x10000,
  kCellPropMarginHorzSpacing = 0x20000,
  kCellPropMarginVertSpacing = 0x40000,
};

// What a grid line overrides (m_propFlag).
enum GridProperty : std::uint32_t {
  kGridPropInvalid = 0,
  kGridPropLineStyle = 0x1,
  kGridPropLineWeight = 0x2,
  kGridPropLinetype = 0x4,
  kGridPropColor = 0x8,
  kGridPropVisibility = 0x10,
};

}  // namespace QVDB

struct QVContentFormat {
  QVContentFormat();

  // The DWG form on its own: the text colour keeps the index read.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  // The CONTENTFORMAT block, from its 300 "CONTENTFORMAT" to its end marker;
  // the reader starts after the 300. Both eOk.
  QVDB::ErrorStatus dxfInCONTENTFORMAT(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutCONTENTFORMAT(QVDbDxfFiler* filer) const;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const;
  // A child "ContentFormat".
  void WriteXmlDump(IQVXmlDBFiler& filer);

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

  // A type read as 0 ends the line after it: eInvalidInput, the other fields
  // kept.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  void dwgIn(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  void dwgOut(QVDbDwgFiler* filer) const;
  // Not implemented: a line's DXF form is the cell style's GRIDFORMAT block.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const;
  // A child "TableGridLine".
  void WriteXmlDump(IQVXmlDBFiler& filer);

  QVDB::LineWeight m_lineWeight = QVDB::kLnWtByBlock;
  QVDB::Visibility m_visibility = QVDB::kVisible;
  QVCmColor m_color;
  QVDB::GridLineType m_gridLineType = QVDB::kHorzTop;
  QVDB::GridLineStyle m_lineStyle = QVDB::kGridLineStyleSingle;
  QVDbObjectId m_linetypeId;
  double m_lineSpacing = 0.045;
  std::uint32_t m_propFlag = 0;
  // The line carries settings of its own: only such lines are filed.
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
  // The slot whose line has exactly this type (a mask of several bits finds
  // none): -1 or null when there is none.
  int getGridIndexByType(QVDB::GridLineType type) const;
  QVTableGridLine* getGridLine(QVDB::GridLineType type);

  // The DWG form without id, class and name. The record ends after the type
  // and the has-data flag while that flag is 0 (but for filer kind 2).
  // Colour indexes above 257 read back as 256. A grid line count that the
  // data cannot hold fails the read with eDwgObjectImproperlyRead; dwgIn
  // reads the same and drops the status.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  void dwgIn(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  void dwgOut(QVDbDwgFiler* filer) const;

  // The TABLEFORMAT block, 1 "TABLEFORMAT_BEGIN" to 309 "TABLEFORMAT_END",
  // and its sub-blocks. Readers pass over what they do not know and never
  // fail.
  QVDB::ErrorStatus dxfInTABLEFORMAT(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutTABLEFORMAT(QVDbDxfFiler* filer) const;
  QVDB::ErrorStatus dxfInCELLMARGIN(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutCELLMARGIN(QVDbDxfFiler* filer) const;
  QVDB::ErrorStatus dxfInGRIDFORMAT(QVDbDxfFiler* filer, QVTableGridLine& line);
  QVDB::ErrorStatus dxfOutGRIDFORMAT(QVDbDxfFiler* filer, const QVTableGridLine& line) const;
  // The CELLSTYLE block: id, class and name, as the cell style map files
  // them; the reader starts after 1 "CELLSTYLE_BEGIN".
  QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) const;
  // Not implemented.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const;

  // A child "CellStyle"; id, class and name close it (xmlOut) unless the
  // style has no data.
  void WriteXmlDump(IQVXmlDBFiler& filer);
  void xmlOut(IQVXmlDBFiler* filer);
  // The "TableFormat" form, which no dump uses.
  void xmlOutTABLEFORMAT(IQVXmlDBFiler* filer);
  void xmlOutGRIDFORMAT(IQVXmlDBFiler* filer, const QVTableGridLine& line);
  void xmlOutCELLMARGIN(IQVXmlDBFiler* filer);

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
