// The grid lines of the formatted table data: a cell edge is held by both
// cells that share it; a lookup takes the cell's own line, then its
// neighbour's copy, then the row's line, then the table style, and a setter
// updates the neighbour's copy only where the neighbour carries the property
// itself.
#include <QV/Base/CmEntityColor.h>
#include <QV/Db/DbTableStyle.h>

#include "Table/DbFormattedTableDataImpl.h"

#include <stdexcept>

namespace {

// One bit a property, tested in a line's m_propFlag. A line can thus carry its own weight while
// its colour is still looked up elsewhere.
constexpr std::uint32_t kStyleBit = QVDB::kGridPropLineStyle;
constexpr std::uint32_t kWeightBit = QVDB::kGridPropLineWeight;
constexpr std::uint32_t kLinetypeBit = QVDB::kGridPropLinetype;
constexpr std::uint32_t kColorBit = QVDB::kGridPropColor;
constexpr std::uint32_t kVisibilityBit = QVDB::kGridPropVisibility;

constexpr QVDB::GridLineType kTypes[] = {QVDB::kHorzTop,    QVDB::kHorzInside, QVDB::kHorzBottom,
                                         QVDB::kVertLeft,   QVDB::kVertInside, QVDB::kVertRight};

// Accepts null, so the result of a lookup that found no line can be tested without a check of its
// own.
bool carries(const QVTableGridLine* line, std::uint32_t bit) {
  return line != nullptr && (line->m_propFlag & bit) != 0;
}

QVDB::String nameOr(const std::optional<QVDB::String>& name) { return name ? *name : QVDB::String(); }

const QVTableGridLine* lineOf(const QVCellStyle* record, QVDB::GridLineType type) {
  return record != nullptr ? const_cast<QVCellStyle*>(record)->getGridLine(type) : nullptr;
}

}  // namespace

// An index of -1 widens the record: (-1, -1) is the table format, (-1, 2) column 2, (4, -1) row 4,
// and two real indices name a cell. A row or column index outside the grid gives null rather than
// an error, and the callers test for that.
const QVCellStyle* QVDbFormattedTableDataImpl::gridRecord(int row, int col) const {
  if (row == -1 && col == -1)
    return &m_tableFormat;
  if (row == -1)
    return col >= 0 && col < static_cast<int>(m_columns.size()) ? &m_columns[static_cast<unsigned>(col)].m_format
                                                                 : nullptr;
  if (col == -1)
    return row >= 0 && row < rows() ? &m_rows[static_cast<unsigned>(row)].m_format : nullptr;
  const QVCellData* cell = getCellData(row, col);
  return cell != nullptr ? &cell->m_format : nullptr;
}

QVCellStyle* QVDbFormattedTableDataImpl::gridRecord(int row, int col) {
  return const_cast<QVCellStyle*>(static_cast<const QVDbFormattedTableDataImpl*>(this)->gridRecord(row, col));
}

const QVTableGridLine* QVDbFormattedTableDataImpl::getGridLine(int row, int col, QVDB::GridLineType type) const {
  return const_cast<QVDbFormattedTableDataImpl*>(this)->getGridLine(row, col, type);
}

QVTableGridLine* QVDbFormattedTableDataImpl::getGridLine(int row, int col, QVDB::GridLineType type) {
  QVCellStyle* record = gridRecord(row, col);
  return record != nullptr ? record->getGridLine(type) : nullptr;
}

const QVTableGridLine* QVDbFormattedTableDataImpl::getAdjoiningLine(int& row, int& col,
                                                                    QVDB::GridLineType type) const {
  return const_cast<QVDbFormattedTableDataImpl*>(this)->getAdjoiningLine(row, col, type);
}

// row and col are in and out: they move to the neighbour when there is one and stay put at the
// border of the grid. For row 2 and kHorzTop, row becomes 1 and the line returned is the
// kHorzBottom of that cell. Callers that still need the first cell pass copies. Negative indices
// and the inside types have no neighbour and give null.
QVTableGridLine* QVDbFormattedTableDataImpl::getAdjoiningLine(int& row, int& col, QVDB::GridLineType type) {
  if (row < 0 || col < 0)
    return nullptr;
  const auto at = [this](int r, int c, QVDB::GridLineType opposite) -> QVTableGridLine* {
    QVCellData* cell = getCellData(r, c);
    return cell != nullptr ? cell->m_format.getGridLine(opposite) : nullptr;
  };
  switch (type) {
    case QVDB::kHorzTop:
      if (row > 0)
        return at(--row, col, QVDB::kHorzBottom);
      break;
    case QVDB::kHorzBottom:
      if (row < rows() - 1)
        return at(++row, col, QVDB::kHorzTop);
      break;
    case QVDB::kVertLeft:
      if (col > 0)
        return at(row, --col, QVDB::kVertRight);
      break;
    case QVDB::kVertRight:
      if (col < static_cast<int>(m_columns.size()) - 1)
        return at(row, ++col, QVDB::kVertLeft);
      break;
    default:
      break;
  }
  return nullptr;
}

// Says which inside line type of the table style an edge falls under, 0 for none. A horizontal
// edge is inside when the cells above and below it have the same style name; between cells of two
// styles it is not. A vertical edge is inside as soon as a column lies beyond it.
QVDB::GridLineType QVDbFormattedTableDataImpl::insideGridLineType(int row, int col, QVDB::GridLineType type) const {
  const auto none = static_cast<QVDB::GridLineType>(0);
  if (row < 0 || col < 0)
    return none;
  switch (type) {
    case QVDB::kHorzInside:
    case QVDB::kVertInside:
      return type;
    case QVDB::kHorzTop:
      if (row > 0)
        return cellStyle(row, col) == cellStyle(row - 1, col) ? QVDB::kHorzInside : none;
      return none;
    case QVDB::kHorzBottom:
      if (row < rows() - 1)
        return cellStyle(row, col) == cellStyle(row + 1, col) ? QVDB::kHorzInside : none;
      return none;
    case QVDB::kVertLeft:
      return col > 0 ? QVDB::kVertInside : none;
    case QVDB::kVertRight:
      return col < static_cast<int>(m_columns.size()) - 1 ? QVDB::kVertInside : none;
    default:
      return none;
  }
}

const QVTableGridLine* QVDbFormattedTableDataImpl::rowLine(int row, QVDB::GridLineType type) const {
  return lineOf(gridRecord(row, -1), type);
}

namespace {

// Rule of weight, linetype and colour: the own line, the neighbour's copy,
// the row's line, the table style.
template <class T, class Get, class Style>
T lineLookup(const QVDbFormattedTableDataImpl& data, int row, int col, QVDB::GridLineType type, std::uint32_t bit,
             Get get, Style style, const T& fallback) {
  // A missing line means that the indices or the type name nothing, which is an error. The
  // fallback is for lines that exist but find no value.
  const QVTableGridLine* own = data.getGridLine(row, col, type);
  if (own == nullptr)
    throw std::logic_error("eInvalidInput");
  if (carries(own, bit))
    return get(*own);
  // Copies, because getAdjoiningLine moves its arguments and the row and style steps below still
  // ask for the original cell.
  int r = row;
  int c = col;
  const QVTableGridLine* adjoining = data.getAdjoiningLine(r, c, type);
  if (carries(adjoining, bit))
    return get(*adjoining);
  // For a column, row is -1 and the table format takes the place of the row's record.
  const QVCellStyle* rowRecord = row == -1 ? &data.m_tableFormat
                                 : row >= 0 && row < data.rows() ? &data.m_rows[static_cast<unsigned>(row)].m_format
                                                                 : nullptr;
  const QVTableGridLine* line = lineOf(rowRecord, type);
  if (carries(line, bit))
    return get(*line);
  // The table style has the last word: its answer is returned as it is, and the fallback is used
  // when no table style can be opened.
  if (const QVDbTableStyle* ts = data.tableStyle())
    return style(ts, nameOr(data.cellStyle(row, col)).c_str());
  return fallback;
}

}  // namespace

// For the top of cell (2, 3) the search tries that line, the bottom of (1, 3), the top line of row
// 2 and then the table style; kLnWtByBlock is left for a table without one.
QVDB::LineWeight QVDbFormattedTableDataImpl::gridLineWeight(int row, int col, QVDB::GridLineType type) const {
  return lineLookup<QVDB::LineWeight>(
      *this, row, col, type, kWeightBit, [](const QVTableGridLine& l) { return l.m_lineWeight; },
      [type](const QVDbTableStyle* ts, const wchar_t* name) { return ts->gridLineWeight(type, name); },
      QVDB::kLnWtByBlock);
}

QVDbObjectId QVDbFormattedTableDataImpl::gridLinetype(int row, int col, QVDB::GridLineType type) const {
  return lineLookup<QVDbObjectId>(
      *this, row, col, type, kLinetypeBit, [](const QVTableGridLine& l) { return l.m_linetypeId; },
      [type](const QVDbTableStyle* ts, const wchar_t* name) { return ts->gridLinetype(type, name); },
      QVDbObjectId());
}

QVCmColor QVDbFormattedTableDataImpl::gridColor(int row, int col, QVDB::GridLineType type) const {
  QVCmColor byBlock;
  byBlock.setColorMethod(QVCmEntityColor::kByBlock);
  return lineLookup<QVCmColor>(
      *this, row, col, type, kColorBit, [](const QVTableGridLine& l) { return l.m_color; },
      [type](const QVDbTableStyle* ts, const wchar_t* name) { return ts->gridColor(type, name); }, byBlock);
}

QVDB::GridLineStyle QVDbFormattedTableDataImpl::gridLineStyle(int row, int col, QVDB::GridLineType type) const {
  const QVTableGridLine* own = getGridLine(row, col, type);
  if (own == nullptr)
    throw std::logic_error("eInvalidInput");
  if (carries(own, kStyleBit))
    return own->m_lineStyle;
  const QVDbTableStyle* ts = tableStyle();
  int r = row;
  int c = col;
  if (const QVTableGridLine* adjoining = getAdjoiningLine(r, c, type)) {
    if (carries(adjoining, kStyleBit))
      return adjoining->m_lineStyle;
    // The table style is asked for the neighbour's side of the edge with this cell's style name.
    // Double wins at once; another answer is dropped and the search goes on.
    if (ts != nullptr &&
        ts->gridLineStyle(adjoining->m_gridLineType, nameOr(cellStyle(row, col)).c_str()) ==
            QVDB::kGridLineStyleDouble)
      return QVDB::kGridLineStyleDouble;
  }
  const QVTableGridLine* line = rowLine(r, type);
  if (carries(line, kStyleBit))
    return line->m_lineStyle;
  if (ts != nullptr)
    return ts->gridLineStyle(type, nameOr(cellStyle(r, c)).c_str());
  return QVDB::kGridLineStyleSingle;
}

QVDB::Visibility QVDbFormattedTableDataImpl::gridVisibility(int row, int col, QVDB::GridLineType type) const {
  const QVTableGridLine* own = getGridLine(row, col, type);
  if (own == nullptr)
    throw std::logic_error("eInvlidInput");
  if (carries(own, kVisibilityBit))
    return own->m_visibility;
  int r = row;
  int c = col;
  const QVTableGridLine* adjoining = getAdjoiningLine(r, c, type);
  if (carries(adjoining, kVisibilityBit))
    return adjoining->m_visibility;
  const auto neighbourType = adjoining != nullptr ? adjoining->m_gridLineType : static_cast<QVDB::GridLineType>(0);
  // For a row or the table, col is -1 and the own line tested above was already that record's, so
  // a second look would find nothing new.
  if (col != -1) {
    const QVTableGridLine* line = rowLine(row, type);
    if (carries(line, kVisibilityBit))
      return line->m_visibility;
    // An edge lies in two rows' records: the top of row 2 is also the bottom of row 1, hence the
    // neighbour's row is asked with the opposite type.
    if (neighbourType != 0) {
      const QVTableGridLine* neighbourRow = rowLine(r, neighbourType);
      if (carries(neighbourRow, kVisibilityBit))
        return neighbourRow->m_visibility;
    }
  }
  const QVDbTableStyle* ts = tableStyle();
  if (ts == nullptr)
    return static_cast<QVDB::Visibility>(0);
  const QVDB::String name = nameOr(cellStyle(row, col));
  const int first = ts->gridVisibility(type, name.c_str());
  // Starts at 1 so that the first answer decides alone when there is neither an inside line nor a
  // neighbour with a style id of its own.
  int second = 1;
  if (const QVDB::GridLineType inside = insideGridLineType(row, col, type); inside != 0) {
    second = ts->gridVisibility(inside, name.c_str());
  } else if (neighbourType != 0) {
    const QVCellData* neighbour = getCellData(r, c);
    if (neighbour != nullptr && neighbour->m_cellStyleId != 0)
      second = ts->gridVisibility(neighbourType, nameOr(cellStyle(r, c)).c_str());
  }
  // Both answers must be 1: a first of 1 and a second of 0 give 0.
  return static_cast<QVDB::Visibility>(first == 1 && second == 1 ? 1 : 0);
}

// types is a mask, so one call can set several edges: kHorzTop together with kVertLeft runs the
// loop body for both. An edge without a line is passed over and the result is eOk all the same.
template <class T, class Apply>
QVDB::ErrorStatus QVDbFormattedTableDataImpl::setGrid(int row, int col, int types, std::uint32_t bit, Apply apply) {
  for (QVDB::GridLineType type : kTypes) {
    if ((types & type) == 0)
      continue;
    QVTableGridLine* line = getGridLine(row, col, type);
    if (line == nullptr)
      continue;
    apply(*line);
    line->m_propFlag |= bit;
    line->m_overrideFlag = true;
    if (QVCellStyle* record = getStyleData(row, col, -1))
      record->m_flagData = 1;
    if (type == QVDB::kHorzInside || type == QVDB::kVertInside)
      continue;
    int r = row;
    int c = col;
    QVTableGridLine* adjoining = getAdjoiningLine(r, c, type);
    // The lookups take a cell's own line before the neighbour's copy. If a carried copy kept the
    // old value, the shared edge would answer differently from its two sides.
    if (carries(adjoining, bit))
      apply(*adjoining);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFormattedTableDataImpl::setGridLineWeight(int row, int col, int types,
                                                                QVDB::LineWeight weight) {
  return setGrid<QVDB::LineWeight>(row, col, types, kWeightBit,
                                   [weight](QVTableGridLine& line) { line.m_lineWeight = weight; });
}

// The colour is captured by reference, which holds because setGrid runs the lambda before it
// returns.
QVDB::ErrorStatus QVDbFormattedTableDataImpl::setGridColor(int row, int col, int types, const QVCmColor& color) {
  return setGrid<QVCmColor>(row, col, types, kColorBit, [&color](QVTableGridLine& line) { line.m_color = color; });
}

QVDB::ErrorStatus QVDbFormattedTableDataImpl::setGridVisibility(int row, int col, int types,
                                                                QVDB::Visibility visibility) {
  return setGrid<QVDB::Visibility>(row, col, types, kVisibilityBit,
                                   [visibility](QVTableGridLine& line) { line.m_visibility = visibility; });
}

// Returns the property bits as a mask. A result of 0 means either a line that carries nothing or
// no line at all.
int QVDbFormattedTableDataImpl::getOverride(int row, int col, QVDB::GridLineType type) const {
  const QVTableGridLine* line = getGridLine(row, col, type);
  return line != nullptr ? static_cast<int>(line->m_propFlag) : 0;
}
