// The properties of the table's own cells: a table override by row type,
// else the table style; a cell's own key, else its neighbour's copy of a
// shared edge, else the row type's line; the row types under suppression,
// the edges' grid line types, and the merges of the cell grid.
#include <QV/Db/CellRange.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbTypedOpen.h>

#include "Table/DbTableImpl.h"

#include <algorithm>
#include <cmath>

namespace {

namespace keys = QVTableKeys;

// What a table without a style answers: the style's answers for a row it
// does not have.
constexpr QVDB::LineWeight kNoStyleLineWeight = static_cast<QVDB::LineWeight>(-3);
constexpr double kNoStyleMargin = 0.06;
// An edge of a cell outside the grid.
constexpr QVDB::LineWeight kNoCellLineWeight = static_cast<QVDB::LineWeight>(-2);

// The offset of a row type among the three keys of a property: title 0,
// header 1, data 2; -1 for another type.
int rowOffset(QVDB::RowType row) {
  switch (row) {
    case QVDB::kTitleRow:
      return 0;
    case QVDB::kHeaderRow:
      return 1;
    case QVDB::kDataRow:
      return 2;
    default:
      return -1;
  }
}

// The offset of a grid line: top 0, inside 1, bottom 2, left 3, inside 4,
// right 5; any other value counts as top.
std::uint32_t lineOffset(QVDB::GridLineType line) {
  switch (line) {
    case QVDB::kHorzInside:
      return 1;
    case QVDB::kHorzBottom:
      return 2;
    case QVDB::kVertLeft:
      return 3;
    case QVDB::kVertInside:
      return 4;
    case QVDB::kVertRight:
      return 5;
    default:
      return 0;
  }
}

// The edge index of a mask (top 0, right 1, bottom 2, left 3); another
// value counts as top.
unsigned edgeIndex(QVDB::CellEdgeMask edge) {
  switch (edge) {
    case QVDB::kRightMask:
      return 1;
    case QVDB::kBottomMask:
      return 2;
    case QVDB::kLeftMask:
      return 3;
    default:
      return 0;
  }
}

// The four edges are numbered round the cell, so two steps on gives the facing one: right 1
// becomes 3, left, and left 3 becomes 5 % 4 = 1.
unsigned opposite(unsigned edge) { return (edge + 2) % 4; }

constexpr QVDB::CellEdgeMask kEdgeMasks[4] = {QVDB::kTopMask, QVDB::kRightMask, QVDB::kBottomMask, QVDB::kLeftMask};

// Gives the key of the top edge; the setter and the clearer add the edge index to it, while
// edgeValue asks cellEdgeKey for the edge directly. Both reach the same key as long as the four
// keys of a kind follow one another.
std::uint32_t edgeKeyBase(TypeCellEdgeKey kind) {
  switch (kind) {
    case kEdgeColor:
    case kEdgeLineWeight:
    case kEdgeVisibility:
      return keys::cellEdgeKey(kind, 0);
    default:
      return 0;
  }
}

// A row-type property: the table's key where it holds one, else the
// style's answer, else `fallback`.
template <class T, class Take, class Ask>
T byRowType(const QVDbTableImpl& table, QVDB::RowType row, std::uint32_t firstKey, std::uint32_t step, Take take,
            Ask ask, const T& fallback) {
  // `firstKey` is the title row's key and `step` the distance to the next row type's. With step 1
  // the three keys are adjacent; the grid properties use 6, one key per line type, so the left
  // line (3) of a data row (2) is base + 3 + 6 * 2 = base + 15.
  const int offset = rowOffset(row);
  QVOverrideValue value;
  // The test for a negative offset has to come first: cast to unsigned, -1 would become a huge key
  // offset. A row type without an offset thus skips the table's overrides and is put to the style
  // as it is.
  if (offset >= 0 && table.getValue(firstKey + step * static_cast<std::uint32_t>(offset), value))
    return take(value);
  const QVDbTableStyle* style = table.getTableStyle();
  return style != nullptr ? ask(*style) : fallback;
}

QVDB::Visibility visibilityOf(bool visible) { return visible ? QVDB::kVisible : QVDB::kInvisible; }

}  // namespace

// ============================================================ table style

const QVDbTableStyle* QVDbTableImpl::getTableStyle() const {
  // A const query that can write: when the stored id opens no table style, the database's current
  // one is adopted. It returns null without a database or when the current style does not open
  // either, and the callers here test for that.
  if (const auto* style = m_tableStyleId.openObject<QVDbTableStyle>(QVDB::kForRead))
    return style;
  QVDbDatabase* db = database();
  if (db == nullptr)
    return nullptr;
  const QVDbObjectId current = db->tablestyle();
  const auto* style = current.openObject<QVDbTableStyle>(QVDB::kForRead);
  if (style == nullptr)
    return nullptr;
  // The table and its content follow the drawing's current style from now.
  auto* self = const_cast<QVDbTableImpl*>(this);
  // Both ids change together so that the table and its content do not answer from different
  // styles, and only once the style has opened, so a failed lookup leaves the stored ids as they
  // were.
  self->m_tableStyleId = current;
  self->m_content.setTableStyleId(current);
  return style;
}

bool QVDbTableImpl::isTitleSuppressed() const {
  QVOverrideValue value;
  if (getValue(keys::kTitleSuppressed, value))
    return std::get<bool>(value);
  const QVDbTableStyle* style = getTableStyle();
  return style != nullptr && style->isTitleSuppressed();
}

bool QVDbTableImpl::isHeaderSuppressed() const {
  // The style is asked first because the header's key works as a reversal: its presence flips the
  // style's answer and its stored value is not read. With a style that suppresses the header, the
  // key makes this return false; without a style, it makes it return true.
  const QVDbTableStyle* style = getTableStyle();
  const bool styled = style != nullptr && style->isHeaderSuppressed();
  QVOverrideValue value;
  return getValue(keys::kHeaderSuppressed, value) ? !styled : styled;
}

// Goes by position and suppression alone. With nothing suppressed rows 0, 1, 2 are title, header,
// data; with the title suppressed row 0 is the header and row 1 is data; with both suppressed row
// 0 is data already. getGridLineType relies on the same layout to find the first data row.
QVDB::RowType QVDbTableImpl::rowType(unsigned row) const {
  const bool title = isTitleSuppressed();
  const bool header = isHeaderSuppressed();
  if (row >= 2 || (title && header))
    return QVDB::kDataRow;
  if (title)
    return row == 0 ? QVDB::kHeaderRow : QVDB::kDataRow;
  if (header)
    return row == 0 ? QVDB::kTitleRow : QVDB::kDataRow;
  return row == 0 ? QVDB::kTitleRow : QVDB::kHeaderRow;
}

// Unlike rowType this goes by the cell style name that the content gives for the row, with -1 as
// the column, so the answer need not match the row's position, and a name other than the three
// gives kUnknownRow.
QVDB::RowType QVDbTableImpl::rowTypeContent(unsigned row) const {
  const wchar_t* name = m_content.cellStyle(static_cast<int>(row), -1);
  const QVDB::String text(name != nullptr ? name : L"");
  if (text == QVDB::String(L"_TITLE"))
    return QVDB::kTitleRow;
  if (text == QVDB::String(L"_HEADER"))
    return QVDB::kHeaderRow;
  if (text == QVDB::String(L"_DATA"))
    return QVDB::kDataRow;
  return QVDB::kUnknownRow;
}

// ============================================================ by row type

QVDB::CellAlignment QVDbTableImpl::alignment(QVDB::RowType row) const {
  return byRowType<QVDB::CellAlignment>(
      *this, row, keys::kAlignment, 1,
      [](const QVOverrideValue& v) { return static_cast<QVDB::CellAlignment>(std::get<std::int16_t>(v)); },
      [row](const QVDbTableStyle& s) { return s.alignment(row); }, QVDB::kTopLeft);
}

QVCmColor QVDbTableImpl::contentColor(QVDB::RowType row) const {
  return byRowType<QVCmColor>(
      *this, row, keys::kContentColor, 1, [](const QVOverrideValue& v) { return std::get<QVCmColor>(v); },
      [row](const QVDbTableStyle& s) { return s.color(row); }, QVCmColor());
}

bool QVDbTableImpl::isBackgroundColorNone(QVDB::RowType row) const {
  return byRowType<bool>(
      *this, row, keys::kBackgroundFillNone, 1, [](const QVOverrideValue& v) { return std::get<bool>(v); },
      [row](const QVDbTableStyle& s) { return s.isBackgroundColorNone(row); }, false);
}

QVCmColor QVDbTableImpl::backgroundColor(QVDB::RowType row) const {
  return byRowType<QVCmColor>(
      *this, row, keys::kBackgroundColor, 1, [](const QVOverrideValue& v) { return std::get<QVCmColor>(v); },
      [row](const QVDbTableStyle& s) { return s.backgroundColor(row); }, QVCmColor());
}

QVDbObjectId QVDbTableImpl::textStyleImpl(QVDB::RowType row) const {
  return byRowType<QVDbObjectId>(
      *this, row, keys::kTextStyle, 1, [](const QVOverrideValue& v) { return std::get<QVDbObjectId>(v); },
      [row](const QVDbTableStyle& s) { return s.textStyle(row); }, QVDbObjectId());
}

double QVDbTableImpl::textHeight(QVDB::RowType row) const {
  return byRowType<double>(
      *this, row, keys::kTextHeight, 1, [](const QVOverrideValue& v) { return std::get<double>(v); },
      [row](const QVDbTableStyle& s) { return s.textHeight(row); }, 0.0);
}

QVCmColor QVDbTableImpl::gridColor(QVDB::GridLineType line, QVDB::RowType row) const {
  // lineOffset picks one of six line keys and the step of 6 the row type's group: the right line
  // (5) of a header row (1) is at base + 5 + 6 = base + 11. gridLineWeight and gridVisibility work
  // out their keys alike.
  return byRowType<QVCmColor>(
      *this, row, keys::kGridColorBase + lineOffset(line), 6,
      [](const QVOverrideValue& v) { return std::get<QVCmColor>(v); },
      [line, row](const QVDbTableStyle& s) { return s.gridColor(line, row); }, QVCmColor());
}

QVDB::LineWeight QVDbTableImpl::gridLineWeight(QVDB::GridLineType line, QVDB::RowType row) const {
  return byRowType<QVDB::LineWeight>(
      *this, row, keys::kGridLineWeightBase + lineOffset(line), 6,
      [](const QVOverrideValue& v) { return static_cast<QVDB::LineWeight>(std::get<std::int16_t>(v)); },
      [line, row](const QVDbTableStyle& s) { return s.gridLineWeight(line, row); }, kNoStyleLineWeight);
}

QVDB::Visibility QVDbTableImpl::gridVisibility(QVDB::GridLineType line, QVDB::RowType row) const {
  return byRowType<QVDB::Visibility>(
      *this, row, keys::kGridVisibilityBase + lineOffset(line), 6,
      [](const QVOverrideValue& v) { return visibilityOf(std::get<bool>(v)); },
      [line, row](const QVDbTableStyle& s) { return s.gridVisibility(line, row); }, QVDB::kVisible);
}

double QVDbTableImpl::horzCellMargin() const {
  QVOverrideValue value;
  if (getValue(keys::kHorzCellMargin, value))
    return std::get<double>(value);
  const QVDbTableStyle* style = getTableStyle();
  return style != nullptr ? style->horzCellMargin() : kNoStyleMargin;
}

double QVDbTableImpl::vertCellMargin() const {
  QVOverrideValue value;
  if (getValue(keys::kVertCellMargin, value))
    return std::get<double>(value);
  const QVDbTableStyle* style = getTableStyle();
  return style != nullptr ? style->vertCellMargin() : kNoStyleMargin;
}

// ================================================================ cells

QVInternalCell* QVDbTableImpl::getAdjoiningCell(unsigned row, unsigned column, QVDB::CellEdgeMask edge) {
  return const_cast<QVInternalCell*>(static_cast<const QVDbTableImpl*>(this)->getAdjoiningCell(row, column, edge));
}

const QVInternalCell* QVDbTableImpl::getAdjoiningCell(unsigned row, unsigned column, QVDB::CellEdgeMask edge) const {
  if (getCell(row, column) == nullptr)
    return nullptr;
  // Rows and columns are unsigned, so row 0 and column 0 have to be caught before 1 is taken off,
  // or the index would wrap to the largest value. The right and bottom sides leave the far border
  // to getCell. A mask that is no single edge gives the cell itself.
  switch (edge) {
    case QVDB::kTopMask:
      return row == 0 ? nullptr : getCell(row - 1, column);
    case QVDB::kRightMask:
      return getCell(row, column + 1);
    case QVDB::kBottomMask:
      return getCell(row + 1, column);
    case QVDB::kLeftMask:
      return column == 0 ? nullptr : getCell(row, column - 1);
    default:
      return getCell(row, column);
  }
}

QVDB::CellAlignment QVDbTableImpl::alignmentImpl(unsigned row, unsigned column) const {
  QVOverrideValue value;
  if (const QVInternalCell* cell = getCell(row, column))
    if (cell->getValue(keys::kCellAlignment, value))
      return static_cast<QVDB::CellAlignment>(std::get<std::int16_t>(value));
  return alignment(rowType(row));
}

QVDbObjectId QVDbTableImpl::textStyleImpl(unsigned row, unsigned column) const {
  QVOverrideValue value;
  // A text style key counts on a kTextCell cell; on another type it is passed over and the row
  // type's style answers. setTextStyleImpl keeps to the same rule and refuses other types.
  if (const QVInternalCell* cell = getCell(row, column))
    if (cell->m_type == QVDB::kTextCell && cell->getValue(keys::kCellTextStyle, value))
      return std::get<QVDbObjectId>(value);
  return textStyleImpl(rowType(row));
}

namespace {

// The override of a cell edge: the cell's own key, else, for an edge
// whose values the neighbour holds, the neighbour's key of the opposite
// edge. False where neither has one.
bool edgeValue(const QVDbTableImpl& table, unsigned row, unsigned column, QVDB::CellEdgeMask edge,
               TypeCellEdgeKey kind, QVOverrideValue& value) {
  // The cell is used without a null test, so a caller must have found it in the grid first, as the
  // three grid queries below do.
  const QVInternalCell* cell = table.getCell(row, column);
  const unsigned e = edgeIndex(edge);
  if (cell->getValue(keys::cellEdgeKey(kind, e), value))
    return true;
  // Both marks are needed before looking across: m_edgeFlags says the edge carries an override and
  // m_virtualEdgeFlags that its value lies with the neighbour. setEgdeProperty sets the two
  // together on the far cell and only the first on the cell that holds the value.
  const std::uint32_t bit = static_cast<std::uint32_t>(kEdgeMasks[e]);
  if ((cell->m_edgeFlags & bit) == 0 || (cell->m_virtualEdgeFlags & bit) == 0)
    return false;
  // The left edge (3) of cell (1, 2) is read as the right edge (1) of cell (1, 1). The mask is
  // taken from kEdgeMasks and not from `edge`, since getAdjoiningCell would answer an unknown mask
  // with the cell itself.
  const QVInternalCell* neighbour = table.getAdjoiningCell(row, column, kEdgeMasks[e]);
  return neighbour != nullptr && neighbour->getValue(keys::cellEdgeKey(kind, opposite(e)), value);
}

}  // namespace

QVCmColor QVDbTableImpl::gridColor(unsigned row, unsigned column, QVDB::CellEdgeMask edge) const {
  if (getCell(row, column) == nullptr)
    return QVCmColor();
  QVOverrideValue value;
  if (edgeValue(*this, row, column, edge, kEdgeColor, value))
    return std::get<QVCmColor>(value);
  QVDB::RowType type = QVDB::kUnknownRow;
  // `type` is filled by the call and can differ from rowType(row): the bottom edge of a merged
  // cell takes the type of the last row it covers. Both results must go into the lookup together.
  const QVDB::GridLineType line = getGridLineType(row, column, edge, type);
  return gridColor(line, type);
}

QVDB::LineWeight QVDbTableImpl::gridLineWeight(unsigned row, unsigned column, QVDB::CellEdgeMask edge) const {
  if (getCell(row, column) == nullptr)
    return kNoCellLineWeight;
  QVOverrideValue value;
  if (edgeValue(*this, row, column, edge, kEdgeLineWeight, value))
    return static_cast<QVDB::LineWeight>(std::get<std::int16_t>(value));
  QVDB::RowType type = QVDB::kUnknownRow;
  const QVDB::GridLineType line = getGridLineType(row, column, edge, type);
  return gridLineWeight(line, type);
}

QVDB::Visibility QVDbTableImpl::gridVisibility(unsigned row, unsigned column, QVDB::CellEdgeMask edge) const {
  if (getCell(row, column) == nullptr)
    return QVDB::kInvisible;
  QVOverrideValue value;
  if (edgeValue(*this, row, column, edge, kEdgeVisibility, value))
    return visibilityOf(std::get<bool>(value));
  QVDB::RowType type = QVDB::kUnknownRow;
  const QVDB::GridLineType line = getGridLineType(row, column, edge, type);
  return gridVisibility(line, type);
}

QVDB::GridLineType QVDbTableImpl::getGridLineType(unsigned row, unsigned column, QVDB::CellEdgeMask edge,
                                                  QVDB::RowType& type) const {
  unsigned lastRow = row;
  unsigned lastColumn = column;
  if (const QVInternalCell* cell = getCell(row, column)) {
    if (cell->m_mergedHeight > 1 || cell->m_mergedWidth > 1) {
      // The last row and column of the merge: row 1 with a merged height of 3 ends at 1 + 3 - 1 =
      // 3. One of the two sizes may be 0 while the other is above 1, and the maximum with 1 keeps
      // that one from ending before its own start.
      lastRow = row + std::max(cell->m_mergedHeight, 1u) - 1;
      lastColumn = column + std::max(cell->m_mergedWidth, 1u) - 1;
    }
  }
  type = rowType(row);
  const bool label = type == QVDB::kTitleRow || type == QVDB::kHeaderRow;
  switch (edge) {
    case QVDB::kTopMask: {
      if (label)
        return QVDB::kHorzTop;
      // The top edge of the first data row counts as a top line, not an inside one. That row is 2
      // with both label rows shown, 1 with one suppressed and 0 with both; title and header rows
      // have returned by now.
      const unsigned firstData = 2u - (isTitleSuppressed() ? 1u : 0u) - (isHeaderSuppressed() ? 1u : 0u);
      return row == firstData ? QVDB::kHorzTop : QVDB::kHorzInside;
    }
    case QVDB::kRightMask:
      return column + 1 == m_numColumns || lastColumn + 1 == m_numColumns ? QVDB::kVertRight : QVDB::kVertInside;
    case QVDB::kBottomMask:
      // The bottom edge belongs to the last covered row, so the type is read again: a cell that
      // starts in the header row 1 and ends in row 3 gets a data row's line.
      type = rowType(lastRow);
      if (type == QVDB::kTitleRow || type == QVDB::kHeaderRow)
        return QVDB::kHorzBottom;
      return row + 1 == m_numRows || lastRow + 1 == m_numRows ? QVDB::kHorzBottom : QVDB::kHorzInside;
    case QVDB::kLeftMask:
      return column == 0 ? QVDB::kVertLeft : QVDB::kVertInside;
    default:
      return QVDB::kHorzTop;
  }
}

void QVDbTableImpl::setEgdeProperty(unsigned row, unsigned column, QVDB::CellEdgeMask edge, TypeCellEdgeKey kind,
                                    const QVOverrideValue& value) {
  // An edge between two cells is stored once. Setting the right edge (1) of cell (1, 1) puts the
  // value there and marks the left edge (3) of (1, 2) as virtual; setting that left edge later
  // finds the marks and writes back to the right key of (1, 1).
  QVInternalCell* cell = getCell(row, column);
  if (cell == nullptr)
    return;
  const unsigned e = edgeIndex(edge);
  const std::uint32_t base = edgeKeyBase(kind);
  const auto bit = static_cast<std::uint32_t>(kEdgeMasks[e]);
  QVInternalCell* neighbour = getAdjoiningCell(row, column, kEdgeMasks[e]);
  if ((cell->m_edgeFlags & bit) != 0 && (cell->m_virtualEdgeFlags & bit) != 0) {
    if (neighbour != nullptr)
      neighbour->setValue(base + opposite(e), value);
    return;
  }
  cell->setValue(base + e, value);
  cell->m_edgeFlags |= bit;
  if (neighbour == nullptr)
    return;
  const auto across = static_cast<std::uint32_t>(kEdgeMasks[opposite(e)]);
  // The neighbour is told of the override without getting the value: its key bit is set here and
  // the two edge marks below, by which edgeValue finds its way back. The shift needs a bit number
  // under 32, the width of 1u.
  neighbour->m_flagOverrides |= 1u << keys::cellKeyBit(base + opposite(e));
  neighbour->m_edgeFlags |= across;
  neighbour->m_virtualEdgeFlags = static_cast<std::uint8_t>(neighbour->m_virtualEdgeFlags | across);
}

void QVDbTableImpl::clearEgdeProperty(unsigned row, unsigned column, QVDB::CellEdgeMask edge, TypeCellEdgeKey kind) {
  QVInternalCell* cell = getCell(row, column);
  if (cell == nullptr)
    return;
  const unsigned e = edgeIndex(edge);
  const std::uint32_t base = edgeKeyBase(kind);
  const auto bit = static_cast<std::uint32_t>(kEdgeMasks[e]);
  QVInternalCell* neighbour = getAdjoiningCell(row, column, kEdgeMasks[e]);
  if ((cell->m_edgeFlags & bit) != 0 && (cell->m_virtualEdgeFlags & bit) != 0) {
    if (neighbour != nullptr)
      neighbour->removeValue(base + opposite(e));
    return;
  }
  cell->removeValue(base + e);
  // Only the key bit of this kind is taken off the neighbour. Its edge marks stand for the edge as
  // a whole and are shared by colour, line weight and visibility, so another kind may still depend
  // on them.
  if (neighbour != nullptr)
    neighbour->m_flagOverrides &= ~(1u << keys::cellKeyBit(base + opposite(e)));
}

QVDB::ErrorStatus QVDbTableImpl::setTextStyleImpl(unsigned row, unsigned column, const QVDbObjectId& style) {
  QVInternalCell* cell = getCell(row, column);
  if (cell == nullptr || cell->m_type != QVDB::kTextCell)
    return QVDB::eInvalidInput;
  // A style equal to the row type's is not stored; an older override is removed instead, so the
  // cell keeps following its row when the row's style changes.
  if (style == textStyleImpl(rowType(row)))
    cell->removeValue(keys::kCellTextStyle);
  else
    cell->setValue(keys::kCellTextStyle, style);
  return QVDB::eOk;
}

// =============================================================== merges

namespace {

void give(int* out, int value) {
  if (out != nullptr)
    *out = value;
}

}  // namespace

bool QVDbTableImpl::isMergedCellImpl(unsigned row, unsigned column, int* minRow, int* maxRow, int* minCol,
                                     int* maxCol) const {
  const QVInternalCell* cell = getCell(row, column);
  if (cell == nullptr)
    return false;
  const auto r = static_cast<int>(row);
  // Sizes are read from a cell not marked m_merged, the origin of a merge; a marked cell has to
  // search for its origin below. An origin in row 2 with height 3 gives rows 2 to 2 + 3 - 1 = 4.
  if (!cell->m_merged) {
    if (cell->m_mergedWidth <= 1 && cell->m_mergedHeight <= 1)
      return false;
    give(minRow, r);
    give(maxRow, r + static_cast<int>(cell->m_mergedHeight) - 1);
    give(minCol, static_cast<int>(column));
    give(maxCol, static_cast<int>(column + cell->m_mergedWidth) - 1);
    return true;
  }
  if (minRow == nullptr && maxRow == nullptr && minCol == nullptr && maxCol == nullptr)
    return false;
  for (unsigned c = column + 1; c-- > 0;) {
    const QVInternalCell* origin = getCell(row, c);
    if (origin == nullptr || origin->m_merged || (origin->m_mergedWidth <= 1 && origin->m_mergedHeight <= 1))
      continue;
    // An origin further left counts when it reaches this column: at column 1 with width 3 it
    // covers 1 to 3, so for column 4 the test 1 + 3 <= 4 passes it over.
    if (c + origin->m_mergedWidth <= column)
      continue;
    give(minRow, r);
    give(maxRow, r + static_cast<int>(origin->m_mergedHeight) - 1);
    give(minCol, static_cast<int>(c));
    give(maxCol, static_cast<int>(c + origin->m_mergedWidth) - 1);
    return true;
  }
  return false;
}

bool QVDbTableImpl::isMergedCell(unsigned row, unsigned column, int* minRow, int* maxRow, int* minCol,
                                 int* maxCol) const {
  const QVCellRange range = m_content.getMergeRange(static_cast<int>(row), static_cast<int>(column));
  if (range == QVCellRange())
    return false;
  give(minRow, range.m_topRow);
  give(maxRow, range.m_bottomRow);
  give(minCol, range.m_leftColumn);
  give(maxCol, range.m_rightColumn);
  return true;
}

int QVDbTableImpl::getLastNoMergedRow(int row) const {
  int span = 1;
  const int columns = m_content.numColumns();
  // Finds how many rows the merges that start in this row span. Only the top left cell of a merge
  // counts its height; its other cells give 0, a plain cell 1.
  for (int c = 0; c < columns; ++c) {
    int cellSpan = 1;
    if (m_content.isMerged(row, c)) {
      const QVCellRange range = m_content.getMergeRange(row, c);
      cellSpan = range.m_topRow == row && range.m_leftColumn == c ? range.m_bottomRow - range.m_topRow + 1 : 0;
    }
    span = std::max(span, cellSpan);
  }
  if (span <= 1)
    return row;
  // A row inside the span may start a merge that reaches further: from row 2 merged to row 4, with
  // row 4 merged to row 6, the result is 6. The calls go to later rows only, so they end.
  int last = row;
  for (int i = row + 1; i <= row + span - 1; ++i)
    last = std::max(last, getLastNoMergedRow(i));
  return last;
}

double QVDbTableImpl::heightRows(int first, int last) const {
  double height = 0.0;
  const int rows = m_content.numRows();
  for (int r = std::max(first, 0); r <= last && r < rows; ++r)
    height += m_content.rowHeight(r);
  return height;
}

double QVDbTableImpl::breakHeight(unsigned index) const {
  return index < m_breakData.m_breakHeights.size() ? m_breakData.m_breakHeights[index].m_height : 0.0;
}

QVGeVector3d QVDbTableImpl::breakOffset(unsigned index) const {
  return index < m_breakData.m_breakHeights.size() ? m_breakData.m_breakHeights[index].m_offset : QVGeVector3d();
}

// ============================================================ the content

QVDB::CellType QVDbTableImpl::cellType(unsigned row, unsigned column) const {
  const int r = static_cast<int>(row);
  const int c = static_cast<int>(column);
  // The casts turn a very large unsigned index into a negative one, which is why the lower bounds
  // are tested too.
  if (r < 0 || c < 0 || r >= m_content.numRows() || c >= m_content.numColumns())
    return QVDB::kUnknownCell;
  const int contents = m_content.numContents(r, c);
  if (contents > 1)
    return QVDB::kMultipleContentCell;
  if (contents == 0)
    return QVDB::kTextCell;
  switch (m_content.contentType(r, c)) {
    case kCellContentTypeValue:
    case kCellContentTypeField:
      return QVDB::kTextCell;
    case kCellContentTypeBlock:
      return QVDB::kBlockCell;
    default:
      return QVDB::kUnknownCell;
  }
}

QVDB::RotationAngle QVDbTableImpl::textRotation(unsigned row, unsigned column) const {
  // A half turn either way is the same turn.
  const double angle = rotation(row, column);
  if (std::fabs(angle + 2 * 1.57079632679489661923) <= 1e-10)
    return QVDB::kDegrees180;
  return rotationAngle(angle);
}

double QVDbTableImpl::rotation(unsigned row, unsigned column) const {
  return m_content.rotation(static_cast<int>(row), static_cast<int>(column));
}

double QVDbTableImpl::blockRotation(unsigned row, unsigned column) const { return rotation(row, column); }

double QVDbTableImpl::blockScale(unsigned row, unsigned column) const {
  return m_content.scale(static_cast<int>(row), static_cast<int>(column));
}

bool QVDbTableImpl::isFormatEditable(unsigned row, unsigned column) const {
  return m_content.isFormatEditable(static_cast<int>(row), static_cast<int>(column));
}

QVCellRange QVDbTableImpl::getMergeRange(unsigned row, unsigned column) const {
  return m_content.getMergeRange(static_cast<int>(row), static_cast<int>(column));
}

QVDB::ErrorStatus QVDbTableImpl::textString(unsigned row, unsigned column, QVValue::FormatOption option,
                                            QVDB::String& out) const {
  out = m_content.getText(static_cast<int>(row), static_cast<int>(column), 0, option);
  return QVDB::eOk;
}
