// The table entity's own description of its cells: the override values and
// their lists, the keys of the table and of a cell with their mask bits, the
// edge filter of a cell's mask, the cell record and the break data; and the
// table's implementation, which holds them beside its embedded content.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/CmEntityColor.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/CellRange.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbTableContent.h>
#include <QV/Db/TableEnums.h>
#include <QV/Db/Value.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Blocks/DbBlockReferenceImpl.h"

#include <cstdint>
#include <variant>
#include <vector>

class IQVXmlDBFiler;
struct resbuf;
class QVDbDatabase;
class QVDbDwgFiler;
class QVDbDxfFiler;

// The format of a data format override: a QVValue data type, a unit type
// and the format string.
struct QVFormatData {
  std::int32_t m_dataType = 0;
  std::int32_t m_unitType = 0;
  QVDB::String m_format;

  bool operator==(const QVFormatData& other) const {
    return m_dataType == other.m_dataType && m_unitType == other.m_unitType && m_format == other.m_format;
  }
};

// One override value; each key holds one alternative, which the writers
// and getters take by its index.
using QVOverrideValue = std::variant<bool, double, std::int8_t, std::int16_t, std::int32_t, std::int64_t, std::uint8_t,
                                     std::uint16_t, std::uint32_t, std::uint64_t, QVCmColor, QVDbObjectId, QVFormatData>;

// An ordered list of keyed overrides, searched in order; no index.
class QVOverrideList {
 public:
  struct Entry {
    std::uint32_t key = 0;
    QVOverrideValue value;
  };

  // The first entry of the key takes the value, alternative and all; a key
  // not held is appended.
  void set(std::uint32_t key, const QVOverrideValue& value);
  // False, `out` untouched, for a key not held.
  bool get(std::uint32_t key, QVOverrideValue& out) const;
  // Every entry of the key; the others keep their order.
  void remove(std::uint32_t key);
  bool has(std::uint32_t key) const;

  const QVArray<Entry>& entries() const { return m_entries; }

 private:
  QVArray<Entry> m_entries;
};

// The override keys and the bits of the masks that stand for them.
namespace QVTableKeys {

// Table-wide values, 1 to 26; a property per row type has three keys in
// the order title, header, data.
constexpr std::uint32_t kTitleSuppressed = 1;
constexpr std::uint32_t kHeaderSuppressed = 2;
constexpr std::uint32_t kFlowDirection = 3;
constexpr std::uint32_t kHorzCellMargin = 4;
constexpr std::uint32_t kVertCellMargin = 5;
constexpr std::uint32_t kContentColor = 6;
constexpr std::uint32_t kBackgroundFillNone = 9;
constexpr std::uint32_t kBackgroundColor = 12;
constexpr std::uint32_t kAlignment = 15;
constexpr std::uint32_t kTextStyle = 18;
constexpr std::uint32_t kTextHeight = 21;
constexpr std::uint32_t kDataFormat = 24;
// Grid-line overrides: base + 6 * row type (title 0, header 1, data 2) +
// line (horizontal top, inside, bottom, vertical left, inside, right).
constexpr std::uint32_t kGridColorBase = 40;
constexpr std::uint32_t kGridLineWeightBase = 70;
constexpr std::uint32_t kGridVisibilityBase = 100;
// A cell's own keys, 130 to 148; bit n of its mask stands for 130 + n.
constexpr std::uint32_t kCellAlignment = 130;
constexpr std::uint32_t kCellBackgroundFillNone = 131;
constexpr std::uint32_t kCellBackgroundColor = 132;
constexpr std::uint32_t kCellContentColor = 133;
constexpr std::uint32_t kCellTextStyle = 134;
constexpr std::uint32_t kCellTextHeight = 135;
// 136 + 4 * edge property (TypeCellEdgeKey) + edge (top, right, bottom,
// left).
constexpr std::uint32_t kCellEdgeBase = 136;
constexpr std::uint32_t kCellDataType = 148;

// The key of a cell edge's property; edge 0 top, 1 right, 2 bottom, 3 left.
constexpr std::uint32_t cellEdgeKey(TypeCellEdgeKey property, unsigned edge) {
  return kCellEdgeBase + 4 * static_cast<std::uint32_t>(property) + edge;
}

// The bit of a table key in its mask (table values, border colour, border
// line weight, border visibility).
unsigned tableKeyBit(std::uint32_t key);
unsigned cellKeyBit(std::uint32_t key);
// The key of the lowest of the mask's bits that stand for a key; 0 where
// none does.
std::uint32_t tableValueKey(std::uint32_t bits);
std::uint32_t borderKey(std::uint32_t base, std::uint32_t bits);
std::uint32_t cellKey(std::uint32_t bits);

// The colour, line-weight and visibility bits of each edge in a cell's
// mask, by edge (top, right, bottom, left).
constexpr std::uint32_t kEdgeBits[4] = {0x4440, 0x8880, 0x11100, 0x22200};
constexpr std::uint32_t kAllEdgeBits = 0x3FFC0;

// The cell mask the filers use: edge values only where the cell holds them
// itself (overridden and not virtual); none when neither edge mask is set.
std::uint32_t filingMask(std::uint32_t mask, std::uint32_t edgeMask, std::uint8_t virtualMask);

}  // namespace QVTableKeys

// A rotation as a quarter-turn count; one that is none (within 1e-10)
// reads as kDegrees000.
QVDB::RotationAngle rotationAngle(double radians);

// One attribute value of a block cell.
struct QVTableAttrDef {
  QVDbObjectId m_attDefId;
  // The definition's place among the block's non-constant definitions,
  // from 1.
  std::int16_t m_index = 0;
  QVDB::String m_text;
};

// A cell of the table entity's own grid.
struct QVInternalCell {
  // The value formatted with its own format, without a drawing.
  QVDB::String getText() const;
  // The value becomes a text value.
  void setText(const QVDB::String& text);
  void setValue(std::uint32_t key, const QVOverrideValue& value) { m_overrides.set(key, value); }
  bool getValue(std::uint32_t key, QVOverrideValue& out) const { return m_overrides.get(key, out); }
  void removeValue(std::uint32_t key) { m_overrides.remove(key); }
  bool isOverrided(std::uint32_t key) const { return m_overrides.has(key); }
  // ORs the bits of the filed keys held (130 to 147) into the mask; the
  // data type key 148 is never filed, and the bits from 18 stay as read.
  void updateFlagOverrides();
  // The value and extended flag of a newer save's round trip, where the
  // text still has the checksum it had then; the flags where their key bits
  // agree.
  void setRoudtripData(double checksum, unsigned flags, unsigned extendedFlag, const resbuf* value,
                       QVDbDatabase* db);

  // One cell record of the older DWG layout; the writer's last two
  // arguments are not used.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer, QVDbDatabase* db, const QVDbObjectId& owner) const;
  // One edge's record: the filing mask and the edge's shift (6 top, 7 right,
  // 8 bottom, 9 left).
  void dwgInEdgeProperty(QVDbDwgFiler* filer, unsigned mask, unsigned shift);
  void dwgOutEdgeProperty(QVDbDwgFiler* filer, unsigned mask, unsigned shift) const;
  // The cell begins with its 171, which the caller has taken; it ends with
  // the next cell's 171 taken or at the end of the object's data.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer, QVDbDatabase* db);
  void dxfOutFields(QVDbDxfFiler* filer, QVDbObjectId owner) const;
  void WriteXmlDump(IQVXmlDBFiler& filer, QVDbObjectId owner) const;

  std::int32_t m_type = QVDB::kTextCell;
  // QVDB::CellEdgeMask bits of the edges overridden for this cell.
  std::uint32_t m_edgeFlags = 0;
  // The edges whose values the adjacent cell holds.
  std::uint8_t m_virtualEdgeFlags = 0;
  // Inside a merged range and not its top-left cell.
  bool m_merged = false;
  bool m_autoFit = false;
  std::uint32_t m_mergedWidth = 1;
  std::uint32_t m_mergedHeight = 1;
  double m_rotation = 0.0;
  // The field of a text cell, the block record of a block cell.
  QVDbObjectId m_id;
  double m_blockScale = 1.0;
  // At most 32767, the count being filed in 16 bits.
  QVArray<QVTableAttrDef> m_blockAttribs;
  std::uint32_t m_flagOverrides = 0;
  std::uint32_t m_extendedFlag = 0;
  QVValue m_value;
  QVOverrideList m_overrides;
};

struct QVBreakHeight {
  QVGeVector3d m_offset;
  double m_height = 0.0;
  // Below 4; a part added by growing the list has 2.
  std::int32_t m_flag = 2;
};

struct QVBreakRowRange {
  QVGeVector3d m_offset;
  std::int32_t m_startRow = 0;
  std::int32_t m_endRow = 0;
  // Computed with the fragments; not filed.
  double m_height = 0.0;
};

struct QVBreakData {
  // QVDB::TableBreakOption bits.
  std::uint32_t m_option = 0;
  std::uint32_t m_flowDirection = QVDB::kTableBreakFlowRight;
  QVArray<QVBreakHeight> m_breakHeights;
  double m_spacing = 0.99;
  QVArray<QVBreakRowRange> m_rowRanges;
  // From round-trip data; not filed in DWG.
  QVArray<QVDbObjectId> m_objectIds;
  std::uint32_t m_reserved1 = 0;
  std::uint32_t m_reserved2 = 0;
};

class QVDbBlockTableRecord;
class QVDbBlockTableRecordIterator;
class QVDbEntity;
class QVDbLine;
class QVDbMText;
class QVDbTable;
class QVDbTableStyle;
class QVGiWorldDraw;

// What the measurement of one cell found: the entity made for it, the room
// it needs and where the entity sits relative to the cell's top-left corner.
struct QVCellCalcCache {
  bool m_valid = false;
  double m_height = 0.0;
  double m_width = 0.0;
  // 0: fitted later to the room a multiple-content cell gives.
  double m_scale = 1.0;
  // Owned by the cache until it is stored into the table block.
  QVDbEntity* m_entity = nullptr;
  QVGePoint3d m_offset;
};

// The resolved look of one grid edge.
struct GridLineProp {
  QVDB::LineWeight m_lineWeight = static_cast<QVDB::LineWeight>(-3);
  QVDbObjectId m_linetypeId;
  QVCmColor m_color;
  QVDbObjectId m_layerId;
  bool m_invisible = false;
};

// The vertical line drawn on one column edge in the row above, which the
// next row extends.
struct VerticalGrid {
  // 0 none, 1 single line, 2 double line.
  std::uint32_t m_kind = 0;
  // The single line, or the double line's line towards +C.
  std::uint32_t m_first = 0;
  // The double line's line towards -C.
  std::uint32_t m_second = 0;
};

using QVCellCalcRows = QVArray<QVArray<QVCellCalcCache>>;

// The line has the edge's lineweight, colour, linetype and layer.
bool hasGridLineProp(const QVDbEntity* line, const GridLineProp* prop);

class QVDbTableImpl : public QVDbBlockReferenceImpl {
 public:
  QVDbTableImpl();
  ~QVDbTableImpl() override;

  static QVDbTableImpl* getImpl(const QVDbTable* table);

  // --- filing: the block reference part first, then the cell records of
  // the older DWG layout or the embedded content of the newer one.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The grid as the older layout files it, from the style flags to the
  // border overrides: that layout's whole record, and what a memory image
  // of the newer one keeps beside the content.
  QVDB::ErrorStatus dwgInGrid(QVDbDwgFiler* filer);
  void dwgOutGrid(QVDbDwgFiler* filer) const;
  QVDB::ErrorStatus dwgInTableOverrides(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutTableOverrides(QVDbDwgFiler* filer) const;
  QVDB::ErrorStatus dwgInBorderColorOverrides(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgInBorderLWOverrides(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgInBorderVisibilityOverrides(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutBorderColorOverrides(QVDbDwgFiler* filer) const;
  QVDB::ErrorStatus dwgOutBorderLWOverrides(QVDbDwgFiler* filer) const;
  QVDB::ErrorStatus dwgOutBorderVisibilityOverrides(QVDbDwgFiler* filer) const;
  // A record holding fewer cells than its counts say fails with
  // eBadDxfSequence; its counts are cut to the whole rows it holds.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // The groups of the table's subclass.
  QVDB::ErrorStatus dxfInTableGroups(QVDbDxfFiler* filer);
  // The counts cut to the whole rows of the cells read, the arrays sized
  // by the counts; false when the counts were cut.
  bool boundGridByCells();
  // The cells from the first cell's 171 (taken) on; cells beyond the counts
  // are read and dropped.
  QVDB::ErrorStatus dxfInCells(QVDbDxfFiler* filer);
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  // Null outside the grid's arrays, which may be longer than the counts
  // say (a new table has counts 0 and one cell).
  QVInternalCell* getCell(unsigned row, unsigned column);
  const QVInternalCell* getCell(unsigned row, unsigned column) const;
  // The table's override list.
  void setValue(std::uint32_t key, const QVOverrideValue& value) { m_overrides.set(key, value); }
  bool getValue(std::uint32_t key, QVOverrideValue& out) const { return m_overrides.get(key, out); }
  void removeValue(std::uint32_t key) { m_overrides.remove(key); }
  // The text style the content gives the cell.
  QVDbObjectId textStyle(unsigned row, unsigned column) const;
  // The texts of plain text cells (no field) become text values, passed
  // through the text-coding correction; a cell that throws keeps its value.
  void correctTextCoding() override;

  // --- property resolution: a table override, else the table style, else
  // the defaults of a style without the row
  // The style the id names; where it does not open, the database's current
  // table style, which the table and its content then take. Null where
  // neither opens.
  const QVDbTableStyle* getTableStyle() const;
  bool isTitleSuppressed() const;
  // Key 2 inverts the style's answer, whatever it holds.
  bool isHeaderSuppressed() const;
  QVDB::RowType rowType(unsigned row) const;
  // By the name of the content's row cell style; 0 for another name.
  QVDB::RowType rowTypeContent(unsigned row) const;

  QVDB::CellAlignment alignment(QVDB::RowType row) const;
  QVCmColor contentColor(QVDB::RowType row) const;
  bool isBackgroundColorNone(QVDB::RowType row) const;
  QVCmColor backgroundColor(QVDB::RowType row) const;
  QVDbObjectId textStyleImpl(QVDB::RowType row) const;
  double textHeight(QVDB::RowType row) const;
  QVCmColor gridColor(QVDB::GridLineType line, QVDB::RowType row) const;
  QVDB::LineWeight gridLineWeight(QVDB::GridLineType line, QVDB::RowType row) const;
  QVDB::Visibility gridVisibility(QVDB::GridLineType line, QVDB::RowType row) const;
  double horzCellMargin() const;
  double vertCellMargin() const;

  // The cell across the edge; none past the grid's top or left border or
  // outside the grid; the cell itself for a value that names no edge.
  QVInternalCell* getAdjoiningCell(unsigned row, unsigned column, QVDB::CellEdgeMask edge);
  const QVInternalCell* getAdjoiningCell(unsigned row, unsigned column, QVDB::CellEdgeMask edge) const;
  QVDB::CellAlignment alignmentImpl(unsigned row, unsigned column) const;
  QVDbObjectId textStyleImpl(unsigned row, unsigned column) const;
  // The cell's own key, the neighbour's copy of a virtual edge, then the
  // row type's line; outside the grid a default colour, -2 and invisible.
  QVCmColor gridColor(unsigned row, unsigned column, QVDB::CellEdgeMask edge) const;
  QVDB::LineWeight gridLineWeight(unsigned row, unsigned column, QVDB::CellEdgeMask edge) const;
  QVDB::Visibility gridVisibility(unsigned row, unsigned column, QVDB::CellEdgeMask edge) const;
  QVDB::GridLineType getGridLineType(unsigned row, unsigned column, QVDB::CellEdgeMask edge,
                                     QVDB::RowType& rowType) const;
  // The cell must lie in the grid; outside it nothing happens.
  void setEgdeProperty(unsigned row, unsigned column, QVDB::CellEdgeMask edge, TypeCellEdgeKey kind,
                       const QVOverrideValue& value);
  void clearEgdeProperty(unsigned row, unsigned column, QVDB::CellEdgeMask edge, TypeCellEdgeKey kind);
  // eInvalidInput outside the grid or for a cell that is no text cell.
  QVDB::ErrorStatus setTextStyleImpl(unsigned row, unsigned column, const QVDbObjectId& style);

  // From the cells' own merge marks; the outputs given receive the range.
  bool isMergedCellImpl(unsigned row, unsigned column, int* minRow, int* maxRow, int* minCol, int* maxCol) const;
  // From the content's merged ranges.
  bool isMergedCell(unsigned row, unsigned column, int* minRow, int* maxRow, int* minCol, int* maxCol) const;
  // The last row that the merges starting in `row` (and in the rows they
  // reach) cover.
  int getLastNoMergedRow(int row) const;
  // The content's row heights from first to last; 0.0 when last < first.
  double heightRows(int first, int last) const;
  double breakHeight(unsigned index) const;
  // The zero vector past the break heights.
  QVGeVector3d breakOffset(unsigned index) const;
  // Text for no contents or one value or field, block for one block,
  // multiple for more than one content.
  QVDB::CellType cellType(unsigned row, unsigned column) const;
  QVDB::RotationAngle textRotation(unsigned row, unsigned column) const;

  // --- the content's answers for a cell
  double rotation(unsigned row, unsigned column) const;
  double blockRotation(unsigned row, unsigned column) const;
  double blockScale(unsigned row, unsigned column) const;
  bool isFormatEditable(unsigned row, unsigned column) const;
  QVCellRange getMergeRange(unsigned row, unsigned column) const;
  // The text of the cell's first content; eOk.
  QVDB::ErrorStatus textString(unsigned row, unsigned column, QVValue::FormatOption option, QVDB::String& out) const;

  // --- the grid's setters. A cell exists where the grid has it, whatever
  // the counts say; none of them marks the table modified.
  // Rebuilds the grid from the content; with `firstBreakOnly` the rows end
  // with the first break range. Covered cells take no block content; the
  // grid and the masks are always finished, and the first failure of the
  // content is returned.
  QVDB::ErrorStatus setFromContent(bool firstBreakOnly);
  // setFromContent(false) for a writer that files the grid: the content
  // comes out as it went in, so that a save changes nothing the drawing
  // holds.
  void rebuildGridForFiling();
  // The grid sized to the counts, all cells default.
  QVDB::ErrorStatus generateLayout();
  QVDB::ErrorStatus setDefaultTableStyle(QVDbDatabase* db);
  QVDB::ErrorStatus setFlowDirection(QVDB::FlowDirection direction);
  QVDB::FlowDirection flowDirection() const;
  QVDB::ErrorStatus suppressTitleRow(bool suppress);
  QVDB::ErrorStatus suppressHeaderRow(bool suppress);
  QVDB::ErrorStatus setVertCellMargin(double margin);
  QVDB::ErrorStatus setHorzCellMargin(double margin);
  QVDB::ErrorStatus setCellType(unsigned row, unsigned column, QVDB::CellType type);
  QVDB::ErrorStatus setValue(unsigned row, unsigned column, const QVValue& value);
  QVDB::ErrorStatus setFieldId(unsigned row, unsigned column, const QVDbObjectId& id);
  QVDB::ErrorStatus setTextStyle(unsigned row, unsigned column, const QVDbObjectId& id);
  QVDB::ErrorStatus setTextHeight(unsigned row, unsigned column, double height);
  QVDbObjectId blockTableRecordId(unsigned row, unsigned column) const;
  QVDB::ErrorStatus setBlockTableRecordId(unsigned row, unsigned column, const QVDbObjectId& id, bool autoScale);
  QVDB::ErrorStatus setBlockScale(unsigned row, unsigned column, double scale);
  QVDB::ErrorStatus setBlockRotation(unsigned row, unsigned column, double rotation);
  QVDB::ErrorStatus setBlockAttributeValue(unsigned row, unsigned column, const QVDbObjectId& definition,
                                           const QVDB::String& text);
  QVDB::ErrorStatus setAlignment(unsigned row, unsigned column, QVDB::CellAlignment alignment);
  QVDB::ErrorStatus setContentColor(unsigned row, unsigned column, const QVCmColor& color);
  QVDB::ErrorStatus setBackgroundColorNone(unsigned row, unsigned column, bool none);
  QVDB::ErrorStatus setBackgroundColor(unsigned row, unsigned column, const QVCmColor& color);
  // `edges` holds QVDB::CellEdgeMask bits; higher bits are ignored.
  QVDB::ErrorStatus setGridColor(unsigned row, unsigned column, short edges, const QVCmColor& color);
  QVDB::ErrorStatus setGridLineWeight(unsigned row, unsigned column, short edges, QVDB::LineWeight weight);
  QVDB::ErrorStatus setGridVisibility(unsigned row, unsigned column, short edges, QVDB::Visibility visibility);
  QVDB::ErrorStatus mergeCells(unsigned minRow, unsigned maxRow, unsigned minColumn, unsigned maxColumn);
  // The four table masks and every cell's mask from the lists.
  void updateFlagOverrides();
  // Drops the table overrides of rows that the suppressions leave out.
  void correctValueOverrides();
  // The cells' masks from the edge values their neighbours hold for them.
  void adjustCellFlags();
  // The heights of the label rows repeated at the top and at the bottom of
  // each break part.
  QVDB::ErrorStatus heightLabelRows(double& top, double& bottom) const;
  // A title or header row whose vertical merges stay within such rows.
  bool isLabelRow(unsigned row) const;

  // --- breaks
  std::uint32_t breakOption() const { return m_breakData.m_option; }
  bool isBreakEnabled() const { return (m_breakData.m_option & QVDB::kTableBreakEnableBreaking) != 0; }
  // The label rows repeated at the top and at the bottom of each fragment;
  // 0 for a repetition the options leave off.
  QVDB::ErrorStatus getTopBottomLabels(int& top, int& bottom) const;
  // The fragments into m_breakData.m_rowRanges; nothing while breaking is
  // off.
  QVDB::ErrorStatus calcBreakData(bool recalculateSizes);

  // --- conversion on load
  void convertOnLoad(QVDbObject* table, QVDB::SaveFileType fileType, QVDB::AcDbDwgVersion version) override;
  // Files before R2007 hold a cell value's content alone, not its flags
  // nor its display text: their read gives each value the flags of a
  // content just set. The read of a file of the grid gives a block cell
  // that fits its block the scale 1. A save of such a file names a table
  // that holds more, and so does a save of a file of the content alone of
  // a grid whose values the content does not give.
  void convertOnSave(QVDbObject* table, QVDB::SaveFileType fileType, QVDB::AcDbDwgVersion version) override;
  // Each returns the element it stopped at (a 102 that ends the section,
  // or the cell data's element), null at the end of the chain.
  resbuf* read2008RoundTripData(resbuf* marker, QVDB::SaveFileType fileType, QVBreakData* out);
  resbuf* read2007RoundTripData(resbuf* marker, bool& cellsApplied);
  // The embedded content from the cell grid.
  void makeContent(QVDbObject* table);
  // The content from the grid for a file of the grid, else the grid from
  // the content.
  void composeData(QVDbObject* table, QVDB::AcDbDwgVersion version, QVDB::SaveFileType fileType);
  // The grid from the content, the content kept as it is.
  void adoptContent();
  // The grid's value of a cell, as a file gave it.
  struct GridCellValue {
    int row = 0;
    int column = 0;
    QVValue value;
  };
  // The XML form of the grid's values that a grid made from the content
  // would not give back, and their return once the grid is made.
  void WriteXmlGridCellValues(IQVXmlDBFiler& filer);
  // Whether a grid made from the content gives each cell the value the
  // grid holds, its flags and display text too.
  bool gridValuesFromContent() const;
  // Whether two grids hold the same values, in everything a file writes
  // of them, in each cell they share.
  static bool sameFiledValues(const QVArray<QVArray<QVInternalCell>>& a, const QVArray<QVArray<QVInternalCell>>& b);
  // Whether the DXF form of the grid holds a colour given by its RGB value,
  // which a file before AC1018 holds as the nearest index alone.
  bool filesTrueColors() const;
  void applyGridCellValues(const std::vector<GridCellValue>& values);
  void correctDataFormat();
  void copyLockedFormat(QVDbObject* table);
  void makeTableGeometryData();

  // --- closing
  QVDB::ErrorStatus subClose() override;
  QVDB::ErrorStatus subCloseNewTable(QVDbTable* table);
  // Without `force` only a table marked graphically modified whose
  // regeneration is not suppressed; clears the mark.
  QVDB::ErrorStatus recomputeTableBlock(bool force);

  // --- the table block: backgrounds and contents row by row, then the
  // horizontal and the vertical grid lines
  QVDB::ErrorStatus addRowContent(QVGePoint3d origin, int row, double angle, QVGeVector3d rowDirection,
                                  QVGeVector3d columnDirection, QVCellCalcRows& cache, QVDbBlockTableRecord* block,
                                  bool unused = false);
  // Takes over the id and handle of the previous generation's next entity.
  QVDbObjectId setEntity(QVDbBlockTableRecord* block, QVDbEntity* entity);
  QVDB::ErrorStatus finishSettingEntities(QVDbBlockTableRecord* block, QVGeMatrix3d matrix);
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  bool drawHighlighting(QVGiWorldDraw* draw);
  // Frees an entity of no database together with what it holds outside a
  // database (the entities of a block record, the attributes of a
  // reference), which its container does not free.
  static void freeEntity(QVDbObject* object);

  // --- cell measurement and sizing
  // How a text is measured: production lays it out through the font
  // engine; tests put a deterministic measure in its place.
  using TextMeasure = void (*)(QVDbMText& text, double& width, double& height);
  static TextMeasure s_textMeasure;
  static void fontEngineMeasure(QVDbMText& text, double& width, double& height);

  QVDB::ErrorStatus calcCells(QVCellCalcRows& cache);
  QVDB::ErrorStatus calcCellGridsOnly(QVCellCalcRows& cache);
  bool adjustRowColumnSize(QVCellCalcRows& cache);
  // Frees the entities the cache still owns and empties it.
  static void discardCache(QVCellCalcRows& cache);
  QVDB::ErrorStatus calcTextCell(unsigned row, unsigned column, double width, double height, QVCellCalcCache* cache,
                                 int content);
  QVDB::ErrorStatus calcBlockCell(unsigned row, unsigned column, double width, double height, QVCellCalcCache* cache,
                                  int content);
  QVDB::ErrorStatus calcMultipleContentCell(unsigned row, unsigned column, double width, double height,
                                            QVCellCalcCache* cache, QVArray<QVCellCalcCache>* positions);
  QVDB::ErrorStatus multipleHorizontal(unsigned row, unsigned column, double availableWidth, double availableHeight,
                                       QVArray<QVCellCalcCache>& items);
  QVDB::ErrorStatus multipleVertical(unsigned row, unsigned column, double availableWidth, double availableHeight,
                                     QVArray<QVCellCalcCache>& items);
  QVDB::ErrorStatus multipleFlow(unsigned row, unsigned column, double availableWidth,
                                 QVArray<QVCellCalcCache>& items);
  QVGePoint3d getInsertPoint(unsigned row, unsigned column, double width, double height, QVGePoint3d min,
                             QVGePoint3d max) const;
  bool mergedFlag(unsigned row, unsigned column) const;
  unsigned mergedWidth(unsigned row, unsigned column) const;
  unsigned mergedHeight(unsigned row, unsigned column) const;
  bool isBackgroundColorNone(unsigned row, unsigned column) const;
  // The sizes of the columns and rows a cell spans, clipped at the table's
  // last column and row.
  double spannedWidth(unsigned row, unsigned column) const;
  double spannedHeight(unsigned row, unsigned column) const;
  // Rows and columns of the content, which the generation draws.
  unsigned contentRows() const;
  unsigned contentColumns() const;

  // --- grid lines
  QVGePoint3d makeRow(QVGePoint3d origin, int row, QVGeVector3d rowDirection, QVGeVector3d columnDirection,
                      QVDbObjectId invisibleLayer, QVArray<QVDbEntity*>& verticalLines,
                      QVArray<QVDbEntity*>& horizontalLines, QVArray<VerticalGrid>& grid);
  QVDB::ErrorStatus addRightVerticalLine(QVGePoint3d rightEnd, int row, QVGeVector3d rowDirection,
                                         QVGeVector3d columnDirection, QVDbObjectId invisibleLayer,
                                         QVArray<QVDbEntity*>& verticalLines, QVArray<VerticalGrid>& grid);
  QVDB::ErrorStatus addBottomHorzLines(QVGePoint3d origin, int row, QVGeVector3d rowDirection,
                                       QVGeVector3d columnDirection, QVDbObjectId invisibleLayer,
                                       QVArray<QVDbEntity*>& horizontalLines);
  QVDB::ErrorStatus getGridProp(unsigned row, unsigned column, QVDB::GridLineType type, QVDbObjectId invisibleLayer,
                                GridLineProp* prop) const;
  QVDbLine* createLineWithProp(QVGePoint3d start, QVGePoint3d end, GridLineProp* prop) const;
  QVDB::ErrorStatus correctSingleLinePoints(unsigned row, unsigned column, QVDB::GridLineType type,
                                            const QVGeVector3d& rowDirection, const QVGeVector3d& columnDirection,
                                            QVGePoint3d& start, QVGePoint3d& end) const;
  QVDB::ErrorStatus correctDoubleLinePoints(unsigned row, unsigned column, QVDB::GridLineType type,
                                            const QVGeVector3d& rowDirection, const QVGeVector3d& columnDirection,
                                            QVGePoint3d& start1, QVGePoint3d& end1, QVGePoint3d& start2,
                                            QVGePoint3d& end2) const;
  QVDB::GridLineStyle gridLineStyle(int row, int column, QVDB::GridLineType type) const;
  QVDB::Visibility gridVisibility(int row, int column, QVDB::GridLineType type) const;
  int getOverride(int row, int column, QVDB::GridLineType type) const;
  QVDB::LineWeight gridLineWeight(int row, int column, QVDB::GridLineType type) const;
  QVCmColor gridColor(int row, int column, QVDB::GridLineType type) const;
  QVDbObjectId gridLinetype(int row, int column, QVDB::GridLineType type) const;
  double gridDoubleLineSpacing(int row, int column, QVDB::GridLineType type) const;

  // Bits of m_stateFlags.
  static constexpr std::uint8_t kHasSubSelection = 0x01;
  static constexpr std::uint8_t kNewTable = 0x02;
  static constexpr std::uint8_t kKeepBlockRecord = 0x04;
  static constexpr std::uint8_t kHighlightRequested = 0x08;
  static constexpr std::uint8_t kRebuildingUnfiled = 0x10;
  static constexpr std::uint8_t kRegenerationSuppressed = 0x20;
  // The grid is the table as a file gave it (the older DWG layout or DXF)
  // and the content has not been made from it yet: the writers keep the
  // grid rather than rebuild it from that content.
  static constexpr std::uint8_t kGridAsRead = 0x40;

  QVDbObjectId m_tableStyleId;
  QVGeVector3d m_direction{1.0, 0.0, 0.0};
  // Filed in 16 bits.
  std::int32_t m_flagsValue = 0;
  std::uint32_t m_numColumns = 0;
  std::uint32_t m_numRows = 0;
  QVArray<double> m_columnWidths;
  QVArray<double> m_rowHeights;
  // The table-value, border-colour, border-line-weight and
  // border-visibility masks.
  std::uint32_t m_tableFlags[4] = {0, 0, 0, 0};
  QVOverrideList m_overrides;
  QVArray<QVArray<QVInternalCell>> m_cells;
  QVDbObjectId m_contentId;
  QVDbObjectId m_geometryId;
  QVBreakData m_breakData;
  QVDbTableContent m_content;
  // Filed unchanged, not interpreted.
  std::uint8_t m_unknownR21I8 = 0;
  QVDbObjectId m_tableTemplateId;
  std::uint32_t m_unknownR24I32_1 = 0;
  bool m_r2010Flag = true;
  std::uint32_t m_unknownI32_2 = 0;
  std::int16_t m_unknownR24I16 = 38;
  std::uint8_t m_stateFlags = kNewTable;
  // Filed in by a copying filer.
  bool m_copied = false;
  // The block generated for a table outside a database, owned; a table in
  // a database keeps its block only through the block record id.
  QVDbBlockTableRecord* m_generatedBlock = nullptr;
  std::uint64_t m_generationCaches[3] = {0, 0, 0};
  QVDbBlockTableRecordIterator* m_blockIterator = nullptr;
  // The entities of the previous generation, in block order, and the next
  // one a new entity takes over; a snapshot, so that what the generation
  // adds is never taken over again.
  QVArray<QVDbObjectId> m_previousEntities;
  unsigned m_nextPrevious = 0;
  // Bits of the generation: 0x10 grid only, while the table is dragged.
  std::uint8_t m_generationFlags = 0;
  static constexpr std::uint8_t kGridOnly = 0x10;
  // The colours of a highlighted table.
  QVCmEntityColor m_highlightColors[5] = {
      QVCmEntityColor(QVCmEntityColor::kByColor), QVCmEntityColor(QVCmEntityColor::kByColor),
      QVCmEntityColor(QVCmEntityColor::kByColor), QVCmEntityColor(QVCmEntityColor::kByColor),
      QVCmEntityColor(QVCmEntityColor::kByColor)};
};
