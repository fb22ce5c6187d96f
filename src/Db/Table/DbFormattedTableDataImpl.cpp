/*
 * Resolves and stores the formatting of cells, rows, columns and the whole table. A lookup walks
 * outward from the narrowest record, from a content to its cell and row, stops at the first one
 * whose override bits mark the property, and otherwise falls back on the table style or a fixed
 * default. The cell setters do the reverse: they store the value, compare it with what the outer
 * level gives, and set or clear the override bit to match. An index of -1 widens a call to a row,
 * a column or the table. Merged ranges are a plain list searched in order.
 */
#include "Table/DbFormattedTableDataImpl.h"

#include <QV/Base/CmEntityColor.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbTypedOpen.h>

#include "Table/DbTableStyleImpl.h"

#include <cmath>
#include <stdexcept>

namespace {

// Override bits, one a property. The same values are tested in m_cellOverrides and in the content
// format's m_overrides; kAutoScaleBit and kFlowBit also hold the value itself in a second flag
// word.
constexpr std::uint32_t kRotationBit = 0x4;
constexpr std::uint32_t kScaleBit = 0x8;
constexpr std::uint32_t kAlignmentBit = 0x10;
constexpr std::uint32_t kContentColorBit = 0x20;
constexpr std::uint32_t kTextStyleBit = 0x40;
constexpr std::uint32_t kTextHeightBit = 0x80;
constexpr std::uint32_t kAutoScaleBit = 0x100;
constexpr std::uint32_t kBackgroundBit = 0x200;
constexpr std::uint32_t kContentLayoutBit = 0x4000;
constexpr std::uint32_t kFlowBit = 0x10000;
constexpr int kFormatProtected = QVDB::kCellStateFormatLocked | QVDB::kCellStateFormatReadOnly;
constexpr double kTolerance = 1e-10;
constexpr double kDefaultMargin = 0.06;
constexpr wchar_t kTableStyleName[] = L"Table";

// The position ties a margin to its slot in m_margins: top is slot 0, left 1, bottom 2, right 3,
// then the two spacings. Reordering this list would make stored margins change places.
constexpr QVDB::CellMargin kMargins[] = {QVDB::kCellMarginTop,    QVDB::kCellMarginLeft,
                                         QVDB::kCellMarginBottom, QVDB::kCellMarginRight,
                                         QVDB::kCellMarginHorzSpacing, QVDB::kCellMarginVertSpacing};

// A mark in either set counts, so a record marked in one place alone still answers a lookup.
bool overrides(const QVCellStyle& record, std::uint32_t bit) {
  return ((record.m_cellOverrides | record.m_contentFormat.m_overrides) & bit) != 0;
}

// Both sets are changed together. Clearing one alone would leave the property overridden, since
// overrides accepts either.
void setOverride(QVCellStyle& record, std::uint32_t bit, bool on) {
  if (on) {
    record.m_cellOverrides |= bit;
    record.m_contentFormat.m_overrides |= bit;
  } else {
    record.m_cellOverrides &= ~bit;
    record.m_contentFormat.m_overrides &= ~bit;
  }
}

bool differ(double a, double b) { return std::fabs(a - b) > kTolerance; }

QVCmColor colorOf(QVCmEntityColor::ColorMethod method) {
  QVCmColor color;
  color.setColorMethod(method);
  return color;
}

[[noreturn]] void invalidInput() { throw std::logic_error("eInvalidInput"); }

}  // namespace

QVDbFormattedTableDataImpl::~QVDbFormattedTableDataImpl() = default;

QVDbFormattedTableDataImpl* QVDbFormattedTableDataImpl::getImpl(const QVDbObject* object) {
  return dynamic_cast<QVDbFormattedTableDataImpl*>(QVDbObjectImpl::getImpl(object));
}

// ============================================================= lookups

const QVDbTableStyle* QVDbFormattedTableDataImpl::tableStyle() const {
  if (m_tableStyleId.isNull())
    return nullptr;
  // An id of another class counts as no table style.
  return m_tableStyleId.safeOpenObject<QVDbTableStyle>(QVDB::kForRead);
}

// Has three outcomes that callers tell apart: no value when no table style id is set, an empty
// name when the id opens no table style, and otherwise the name the style gives for the id found.
std::optional<QVDB::String> QVDbFormattedTableDataImpl::cellStyle(int row, int col) const {
  if (m_tableStyleId.isNull())
    return std::nullopt;
  int id = 0;
  if (row == -1 && col >= 0 && col < static_cast<int>(m_columns.size())) {
    id = m_columns[static_cast<unsigned>(col)].m_cellStyleId;
  } else if (col == -1 && row >= 0 && row < rows()) {
    id = m_rows[static_cast<unsigned>(row)].m_cellStyleId;
  } else if (const QVCellData* cell = getCellData(row, col)) {
    id = cell->m_cellStyleId;
    // 0 stands for no style of its own. A cell with 0 in a column with 0 and a row with 3 gets the
    // name of style 3; a column with 2 would win over that row.
    if (id == 0)
      if (const QVColumnData* column = getColumnData(col))
        id = column->m_cellStyleId;
    if (id == 0)
      id = m_rows[static_cast<unsigned>(row)].m_cellStyleId;
  }
  const QVDbTableStyle* style = tableStyle();
  if (style == nullptr)
    return QVDB::String();
  return QVDbTableStyleImpl::getImpl(style)->cellStyleName(id);
}

namespace {

// The table style to ask for a name: set, the name given and (unless
// `evenEmpty`) not empty.
const QVDbTableStyle* styleFor(const QVDbFormattedTableDataImpl& data, const std::optional<QVDB::String>& name,
                               bool evenEmpty = false) {
  // An empty name, as cellStyle gives it when the table style cannot be opened, is normally no
  // question to ask; null sends the caller to its default.
  if (!name || (!evenEmpty && name->isEmpty()))
    return nullptr;
  return data.tableStyle();
}

// The lookup of rotation, text height, content colour and text style.
template <class T, class Get, class Style>
T lookup(const QVDbFormattedTableDataImpl& data, int row, int col, int content, std::uint32_t bit, Get get,
         Style style, const T& fallback, const char* cellMissing, const char* levelMissing) {
  // Answers for a whole row, column or table: the record's own mark first, then the row's cell
  // style. With r at -1 there is no row to take a style from, so an unmarked column or table goes
  // straight to the fallback.
  const auto level = [&](int r, int c) -> T {
    const QVCellStyle* record = data.getStyleData(r, c, 0);
    if (record == nullptr) {
      if (levelMissing == nullptr)
        return fallback;
      throw std::logic_error(levelMissing);
    }
    if (overrides(*record, bit))
      return get(*record);
    if (r != -1) {
      const std::optional<QVDB::String> name = data.cellStyle(r, -1);
      if (const QVDbTableStyle* ts = styleFor(data, name))
        return style(ts, name->c_str());
    }
    return fallback;
  };
  if (row == -1 || col == -1)
    return level(row, col);
  const QVCellData* cell = data.getCellData(row, col);
  if (cell == nullptr) {
    if (cellMissing == nullptr)
      return fallback;
    throw std::logic_error(cellMissing);
  }
  // A content index that is negative or past the end is no error; the search starts at the cell
  // instead.
  if (content >= 0 && static_cast<unsigned>(content) < cell->m_contents.size() &&
      overrides(cell->m_contents[static_cast<unsigned>(content)].m_format, bit))
    return get(cell->m_contents[static_cast<unsigned>(content)].m_format);
  if (overrides(cell->m_format, bit))
    return get(cell->m_format);
  // A style id of its own cuts the cell off from its row: the table style answers or the fallback
  // does, and row overrides are not looked at.
  if (cell->m_cellStyleId != 0) {
    const std::optional<QVDB::String> name = data.cellStyle(row, col);
    if (const QVDbTableStyle* ts = styleFor(data, name))
      return style(ts, name->c_str());
    return fallback;
  }
  // Without a style id the row takes over. For textHeight with nothing marked on cell (2, 3) and
  // 0.25 marked on row 2 the answer is 0.25; with no mark on the row it is the height of the row's
  // cell style, or else 0.18.
  return level(row, -1);
}

}  // namespace

double QVDbFormattedTableDataImpl::rotation(int row, int col, int content) const {
  return lookup<double>(
      *this, row, col, content, kRotationBit, [](const QVCellStyle& r) { return r.m_contentFormat.m_rotation; },
      [](const QVDbTableStyle* ts, const wchar_t* name) { return ts->rotation(name); }, 0.0, "eInvalidInput",
      "eInvlaidInput");
}

double QVDbFormattedTableDataImpl::textHeight(int row, int col, int content) const {
  return lookup<double>(
      *this, row, col, content, kTextHeightBit, [](const QVCellStyle& r) { return r.m_contentFormat.m_textHeight; },
      [](const QVDbTableStyle* ts, const wchar_t* name) { return ts->textHeight(name); }, 0.18, "eInvalidInput",
      "eInvalidInput");
}

QVCmColor QVDbFormattedTableDataImpl::contentColor(int row, int col, int content) const {
  return lookup<QVCmColor>(
      *this, row, col, content, kContentColorBit, [](const QVCellStyle& r) { return r.m_contentFormat.m_textColor; },
      [](const QVDbTableStyle* ts, const wchar_t* name) { return ts->color(name); },
      colorOf(QVCmEntityColor::kByBlock), "eInvalidInput", "eInvalidInput");
}

// Missing cells and records give a null id here, where rotation, text height and content colour
// throw.
QVDbObjectId QVDbFormattedTableDataImpl::textStyle(int row, int col, int content) const {
  return lookup<QVDbObjectId>(
      *this, row, col, content, kTextStyleBit, [](const QVCellStyle& r) { return r.m_contentFormat.m_textStyleId; },
      [](const QVDbTableStyle* ts, const wchar_t* name) { return ts->textStyle(name); }, QVDbObjectId(), nullptr,
      nullptr);
}

// Goes from content to cell to row and ends at 1.0; the table style has no part in it. A zero held
// at row, column or table level reads as 1.0 however it was marked.
double QVDbFormattedTableDataImpl::scale(int row, int col, int content) const {
  // A scale of 0 marked in the content format alone is no value.
  const auto stored = [](const QVCellStyle& record, double& value) {
    const double held = record.m_contentFormat.m_blockScale;
    if ((record.m_cellOverrides & kScaleBit) != 0 ||
        ((record.m_contentFormat.m_overrides & kScaleBit) != 0 && std::fabs(held) > kTolerance)) {
      value = held;
      return true;
    }
    return false;
  };
  const auto level = [this](int r, int c) {
    const QVCellStyle* record = getStyleData(r, c, 0);
    if (record == nullptr)
      invalidInput();
    const double held = record->m_contentFormat.m_blockScale;
    return overrides(*record, kScaleBit) && std::fabs(held) > kTolerance ? held : 1.0;
  };
  if (row == -1 || col == -1)
    return level(row, col);
  const QVCellData* cell = getCellData(row, col);
  if (cell == nullptr)
    invalidInput();
  double value = 1.0;
  if (content >= 0 && static_cast<unsigned>(content) < cell->m_contents.size() &&
      stored(cell->m_contents[static_cast<unsigned>(content)].m_format, value))
    return value;
  if (stored(cell->m_format, value))
    return value;
  return level(row, -1);
}

// Two bits work together: the one in m_overrides says that a value is held, the one in m_mixFlags
// is the value. A content marked with its value off therefore answers false and ends the search
// before the cell and the row.
bool QVDbFormattedTableDataImpl::isAutoScale(int row, int col, int content) const {
  const auto level = [this](int r, int c) {
    const QVCellStyle* record = getStyleData(r, c, 0);
    return record != nullptr && (record->m_contentFormat.m_overrides & kAutoScaleBit) != 0 &&
           (record->m_contentFormat.m_mixFlags & kAutoScaleBit) != 0;
  };
  if (row == -1 || col == -1)
    return level(row, col);
  const QVCellData* cell = getCellData(row, col);
  if (cell == nullptr)
    return false;
  if (content >= 0 && static_cast<unsigned>(content) < cell->m_contents.size()) {
    const QVCellStyle& record = cell->m_contents[static_cast<unsigned>(content)].m_format;
    if ((record.m_contentFormat.m_overrides & kAutoScaleBit) != 0)
      return (record.m_contentFormat.m_mixFlags & kAutoScaleBit) != 0;
  }
  // The cell-level setter marks the content format: both sets count here.
  if (overrides(cell->m_format, kAutoScaleBit))
    return (cell->m_format.m_contentFormat.m_mixFlags & kAutoScaleBit) != 0;
  return level(row, -1);
}

QVDB::CellAlignment QVDbFormattedTableDataImpl::alignment(int row, int col) const {
  const QVCellStyle* record = getStyleData(row, col, -1);
  if (record == nullptr)
    invalidInput();
  if (overrides(*record, kAlignmentBit))
    return record->m_contentFormat.m_textAlignment;
  if (row == -1)
    return QVDB::kTopLeft;
  const QVCellStyle* rowRecord = getStyleData(row, -1, -1);
  if (col != -1 && rowRecord != nullptr && (rowRecord->m_cellOverrides & kAlignmentBit) != 0)
    return rowRecord->m_contentFormat.m_textAlignment;
  const std::optional<QVDB::String> name = cellStyle(row, col);
  if (const QVDbTableStyle* ts = styleFor(*this, name))
    return ts->alignment(name->c_str());
  return QVDB::kTopLeft;
}

QVCmColor QVDbFormattedTableDataImpl::backgroundColor(int row, int col) const {
  const QVCellStyle* record = getStyleData(row, col, 0);
  if (record == nullptr)
    invalidInput();
  if (overrides(*record, kBackgroundBit))
    return record->m_fillColor;
  if (row == -1)
    return colorOf(QVCmEntityColor::kNone);
  if (col != -1) {
    // The record for content 0 was asked above; the cell's own record and then the row's follow
    // here, a null one being skipped.
    for (const QVCellStyle* outer : {getStyleData(row, col, -1), getStyleData(row, -1, -1)})
      if (outer != nullptr && overrides(*outer, kBackgroundBit))
        return outer->m_fillColor;
  }
  const std::optional<QVDB::String> name = cellStyle(row, col);
  if (const QVDbTableStyle* ts = styleFor(*this, name))
    return ts->backgroundColor(name->c_str());
  return colorOf(QVCmEntityColor::kNone);
}

QVDB::CellContentLayout QVDbFormattedTableDataImpl::contentLayout(int row, int col) const {
  const QVCellData* cell = getCellData(row, col);
  if (cell != nullptr && (cell->m_format.m_cellOverrides & kContentLayoutBit) != 0)
    return cell->m_format.m_contentLayout;
  return QVDB::kCellContentLayoutFlow;
}

QVDB::FlowDirection QVDbFormattedTableDataImpl::flowDirection() const {
  // The mark in m_cellOverrides decides whether the table's own direction counts; the same bit in
  // m_mergedFlag is the direction, set for kBtoT. Unmarked, the table style decides, and kTtoB is
  // the last resort.
  if ((m_tableFormat.m_cellOverrides & kFlowBit) != 0)
    return (m_tableFormat.m_mergedFlag & kFlowBit) != 0 ? QVDB::kBtoT : QVDB::kTtoB;
  const QVDbTableStyle* style = tableStyle();
  return style != nullptr ? style->flowDirection() : QVDB::kTtoB;
}

// Takes one margin at a time: a mask that joins several margins matches no case and gives 0. The
// flags are bits of m_cellOverrides and do not follow the order of the slots in m_margins.
std::uint32_t QVDbFormattedTableDataImpl::getMarginFlag(QVDB::CellMargin margin) {
  switch (margin) {
    case QVDB::kCellMarginTop:
      return 0x800;
    case QVDB::kCellMarginLeft:
      return 0x400;
    case QVDB::kCellMarginBottom:
      return 0x2000;
    case QVDB::kCellMarginRight:
      return 0x1000;
    case QVDB::kCellMarginHorzSpacing:
      return 0x20000;
    case QVDB::kCellMarginVertSpacing:
      return 0x40000;
    default:
      return 0;
  }
}

// value is written when the result is true and is left alone otherwise. For kCellMarginLeft the
// flag is 0x400 and the loop stops at i = 1, so m_margins[1] is handed back.
bool QVDbFormattedTableDataImpl::marginIteration(double& value, QVDB::CellMargin margin, const QVCellStyle& record) {
  const std::uint32_t flag = getMarginFlag(margin);
  if (flag == 0 || (record.m_cellOverrides & flag) == 0)
    return false;
  for (unsigned i = 0; i < QVCellStyle::kMarginCount; ++i) {
    if ((margin & kMargins[i]) != 0) {
      value = record.m_margins[i];
      return true;
    }
  }
  return false;
}

double QVDbFormattedTableDataImpl::margin(int row, int col, QVDB::CellMargin margin) const {
  const QVCellStyle* record = getStyleData(row, col, -1);
  if (record == nullptr)
    throw std::runtime_error("eInvalidInput");
  double value = kDefaultMargin;
  if (marginIteration(value, margin, *record))
    return value;
  const QVDbTableStyle* style = tableStyle();
  if (row == -1 && col == -1)
    return style != nullptr ? style->margin(margin, kTableStyleName) : kDefaultMargin;
  // A column's margin is taken before a row's: with 0.1 marked on the column and 0.2 on the row,
  // an unmarked cell gets 0.1.
  if (const QVCellStyle* column = getStyleData(-1, col, 0))
    if (marginIteration(value, margin, *column))
      return value;
  if (row != -1)
    if (const QVCellStyle* rowRecord = getStyleData(row, -1, 0))
      if (marginIteration(value, margin, *rowRecord))
        return value;
  if (style == nullptr)
    return kDefaultMargin;
  const std::optional<QVDB::String> name = cellStyle(row, col);
  return style->margin(margin, name ? name->c_str() : L"");
}

int QVDbFormattedTableDataImpl::getOverride(int row, int col, int content) const {
  const QVCellStyle* record = getStyleData(row, col, content);
  return record != nullptr ? static_cast<int>(record->m_cellOverrides) : 0;
}

// ============================================================== merges

QVDB::ErrorStatus QVDbFormattedTableDataImpl::merge(const QVCellRange& range) {
  // Appended as given, with no test against the grid or the ranges already held. Where ranges
  // overlap, getMergeRange goes by the earliest.
  m_mergedRanges.push_back(range);
  return QVDB::eOk;
}

bool QVDbFormattedTableDataImpl::isMerged(int row, int col) const {
  // The four bounds belong to the range: rows 1 to 2 cover both row 1 and row 2. The grid size
  // plays no part here, unlike in getMergeRange.
  for (const QVCellRange& range : m_mergedRanges)
    if (range.m_topRow <= row && row <= range.m_bottomRow && range.m_leftColumn <= col && col <= range.m_rightColumn)
      return true;
  return false;
}

QVCellRange QVDbFormattedTableDataImpl::getMergeRange(int row, int col) const {
  for (const QVCellRange& range : m_mergedRanges) {
    if (!(range.m_topRow <= row && row <= range.m_bottomRow && range.m_leftColumn <= col &&
          col <= range.m_rightColumn))
      continue;
    // The first range that holds the cell settles the answer. With 4 rows, a range ending at row 4
    // fails 4 < 4, and the default range is returned without trying later entries.
    if (range.m_bottomRow < rows() && range.m_rightColumn < static_cast<int>(m_columns.size()))
      return range;
    break;
  }
  return QVCellRange();
}

// ============================================================= setters

QVDB::ErrorStatus QVDbFormattedTableDataImpl::formatTarget(int row, int col, QVCellData*& cell) {
  cell = getCellData(row, col);
  if (cell == nullptr)
    return QVDB::eInvalidInput;
  if ((cell->m_state & kFormatProtected) != 0)
    return QVDB::eIsWriteProtected;
  // The linked and protection bits stay beside the mark.
  if (isLinked(row, col))
    cell->m_state = static_cast<QVDB::CellState>(cell->m_state | QVDB::kCellStateFormatModifiedAfterUpdate);
  return QVDB::eOk;
}

namespace {

// The record a content-form setter changes: the cell's own for a negative
// content, else that content's (a cell without contents gets one first).
QVCellStyle* contentTarget(QVCellData& cell, int content) {
  if (content < 0)
    return &cell.m_format;
  // Content 0 of an empty cell is thus created on demand; content 1 of the same cell is still out
  // of range and gives null.
  if (cell.m_contents.empty())
    cell.m_contents.push_back(QVCellContent());
  return static_cast<unsigned>(content) < cell.m_contents.size()
             ? &cell.m_contents[static_cast<unsigned>(content)].m_format
             : nullptr;
}

}  // namespace

// Stores a value in a cell or content and marks it as an override when it differs from what the
// outer level gives. The setter supplies the lookup (above), the field to write (store) and the
// comparison (differs).
template <class Value, class Above, class Store, class Differs>
QVDB::ErrorStatus QVDbFormattedTableDataImpl::setCellFormat(int row, int col, int content, std::uint32_t bit,
                                                            QVDB::ErrorStatus noContent, const Value& value,
                                                            Above above, Store store, Differs differs) {
  QVCellData* cell = nullptr;
  if (const QVDB::ErrorStatus status = formatTarget(row, col, cell); status != QVDB::eOk)
    return status;
  // A cell is compared with its row, a content with its cell as seen with content -1. With 0.18
  // from the row, setting a cell to 0.18 clears its mark and 0.25 sets it; the number is stored in
  // both cases.
  const Value reference = content < 0 ? above(row, -1, 0) : above(row, col, -1);
  QVCellStyle* record = contentTarget(*cell, content);
  // Reached for a content index past the end. setRotation passes eOk for this, the other setters
  // eInvalidInput.
  if (record == nullptr)
    return noContent;
  store(record->m_contentFormat, value);
  record->m_flagData = 1;
  setOverride(*record, bit, differs(value, reference));
  return QVDB::eOk;
}

template <class Value, class Store, class FromStyle>
QVDB::ErrorStatus QVDbFormattedTableDataImpl::setLineFormat(int row, int col, std::uint32_t bit, const Value& value,
                                                            Store store, FromStyle fromStyle) {
  QVCellStyle* record = getStyleData(row, col, 0);
  if (record == nullptr)
    return QVDB::eInvalidInput;
  store(record->m_contentFormat, value);
  record->m_flagData = 1;
  // A column or the table has no row style to compare with, so its value is marked without a test.
  if (row == -1) {
    setOverride(*record, bit, true);
    return QVDB::eOk;
  }
  const std::optional<QVDB::String> name = cellStyle(row, -1);
  const QVDbTableStyle* ts = styleFor(*this, name);
  // A row is compared with what the table style gives for the row's own cell style. When no style
  // can be asked, the value counts as different and stays marked.
  const bool same = ts != nullptr && fromStyle(*ts, name->c_str()) == value;
  setOverride(*record, bit, !same);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFormattedTableDataImpl::setRotation(int row, int col, int content, double value) {
  if (row == -1 || col == -1) {
    QVCellStyle* record = getStyleData(row, col, 0);
    if (record == nullptr)
      return QVDB::eInvalidInput;
    record->m_contentFormat.m_rotation = value;
    record->m_flagData = 1;
    // No name is taken for a column or the table, nor is there one when the table style id is
    // null; these cases mark the value without comparing.
    const std::optional<QVDB::String> name = row != -1 && col == -1 ? cellStyle(row, -1) : std::nullopt;
    if (!name) {
      setOverride(*record, kRotationBit, true);
      return QVDB::eOk;
    }
    const QVDbTableStyle* ts = styleFor(*this, name);
    const double reference = ts != nullptr ? ts->rotation(name->c_str()) : 0.0;
    // An empty name marks even a rotation of 0, as there is no cell style that could supply it
    // once the mark is gone.
    setOverride(*record, kRotationBit, name->isEmpty() || differ(value, reference));
    return QVDB::eOk;
  }
  return setCellFormat(
      row, col, content, kRotationBit, QVDB::eOk, value, [this](int r, int c, int k) { return rotation(r, c, k); },
      [](QVContentFormat& format, double v) { format.m_rotation = v; }, differ);
}

QVDB::ErrorStatus QVDbFormattedTableDataImpl::setScale(int row, int col, int content, double value) {
  if (row == -1 || col == -1) {
    QVCellStyle* record = getStyleData(row, col, 0);
    if (record == nullptr)
      return QVDB::eInvalidInput;
    record->m_contentFormat.m_blockScale = value;
    setOverride(*record, kScaleBit, true);
    return QVDB::eOk;
  }
  return setCellFormat(
      row, col, content, kScaleBit, QVDB::eInvalidInput, value, [this](int r, int c, int k) { return scale(r, c, k); },
      [](QVContentFormat& format, double v) { format.m_blockScale = v; }, differ);
}

QVDB::ErrorStatus QVDbFormattedTableDataImpl::setTextHeight(int row, int col, double height) {
  return setTextHeight(row, col, 0, height);
}

QVDB::ErrorStatus QVDbFormattedTableDataImpl::setTextHeight(int row, int col, int content, double height) {
  if (height <= 0.0)
    return QVDB::eInvalidInput;
  if (row == -1 || col == -1)
    return QVDB::eOk;
  return setCellFormat(
      row, col, content, kTextHeightBit, QVDB::eInvalidInput, height,
      [this](int r, int c, int k) { return textHeight(r, c, k); },
      [](QVContentFormat& format, double v) { format.m_textHeight = v; }, differ);
}

QVDB::ErrorStatus QVDbFormattedTableDataImpl::setContentColor(int row, int col, int content, const QVCmColor& color) {
  const auto store = [](QVContentFormat& format, const QVCmColor& c) { format.m_textColor = c; };
  if (row == -1 || col == -1)
    return setLineFormat(row, col, kContentColorBit, color, store,
                         [](const QVDbTableStyle& ts, const wchar_t* name) { return ts.color(name); });
  return setCellFormat(
      row, col, content, kContentColorBit, QVDB::eInvalidInput, color,
      [this](int r, int c, int k) { return contentColor(r, c, k); }, store,
      [](const QVCmColor& a, const QVCmColor& b) { return !(a == b); });
}

QVDB::ErrorStatus QVDbFormattedTableDataImpl::setTextStyle(int row, int col, int content, const QVDbObjectId& id) {
  if (id.isNull() || !id.isValid())
    return QVDB::eInvalidInput;
  const auto store = [](QVContentFormat& format, const QVDbObjectId& style) { format.m_textStyleId = style; };
  if (row == -1 || col == -1)
    return setLineFormat(row, col, kTextStyleBit, id, store,
                         [](const QVDbTableStyle& ts, const wchar_t* name) { return ts.textStyle(name); });
  return setCellFormat(
      row, col, content, kTextStyleBit, QVDB::eInvalidInput, id,
      [this](int r, int c, int k) { return textStyle(r, c, k); }, store,
      [](const QVDbObjectId& a, const QVDbObjectId& b) { return a != b; });
}

QVDB::ErrorStatus QVDbFormattedTableDataImpl::setAutoScale(int row, int col, int content, bool value) {
  const auto put = [](QVCellStyle& record, bool on, bool marked) {
    QVContentFormat& format = record.m_contentFormat;
    format.m_overrides = marked ? (format.m_overrides | kAutoScaleBit) : (format.m_overrides & ~kAutoScaleBit);
    format.m_mixFlags = on ? (format.m_mixFlags | kAutoScaleBit) : (format.m_mixFlags & ~kAutoScaleBit);
  };
  if (row == -1 || col == -1) {
    QVCellStyle* record = getStyleData(row, col, 0);
    if (record == nullptr)
      return QVDB::eInvalidInput;
    // For a row, column or table, off needs no mark: isAutoScale gives false when nothing is
    // marked.
    put(*record, value, value);
    return QVDB::eOk;
  }
  QVCellData* cell = nullptr;
  if (const QVDB::ErrorStatus status = formatTarget(row, col, cell); status != QVDB::eOk)
    return status;
  bool reference = isAutoScale(row, -1, 0);
  if (content >= 0 && overrides(cell->m_format, kAutoScaleBit))
    reference = (cell->m_format.m_contentFormat.m_mixFlags & kAutoScaleBit) != 0;
  QVCellStyle* record = contentTarget(*cell, content);
  if (record == nullptr)
    return QVDB::eInvalidInput;
  // With the row on, setting a cell to off differs: the mark goes on with the value bit clear, and
  // the cell's record answers false. Setting it to on matches, so both bits are cleared and the
  // row's value shows through.
  const bool differs = value != reference;
  put(*record, differs && value, differs);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFormattedTableDataImpl::setAlignment(int row, int col, QVDB::CellAlignment value) {
  QVCellStyle* record = getStyleData(row, col, -1);
  if (record == nullptr)
    return QVDB::eInvalidInput;
  const auto store = [record, value](bool marked) {
    record->m_contentFormat.m_textAlignment = value;
    record->m_flagData = 1;
    setOverride(*record, kAlignmentBit, marked);
    return QVDB::eOk;
  };
  if (row == -1) {
    record->m_contentFormat.m_textAlignment = value;
    record->m_flagData = 1;
    return QVDB::eOk;
  }
  std::optional<QVDB::String> name;
  QVDB::CellAlignment reference = QVDB::kTopLeft;
  if (col != -1) {
    QVCellData* cell = nullptr;
    if (formatTarget(row, col, cell) != QVDB::eOk)
      return QVDB::eIsWriteProtected;
    // The reference follows the cell's style: one of its own is asked in the table style,
    // otherwise the row's alignment counts, row override included.
    if (cell->m_cellStyleId != 0) {
      name = cellStyle(row, col);
      if (!name)
        return store(true);
      if (const QVDbTableStyle* ts = styleFor(*this, name))
        reference = ts->alignment(name->c_str());
    } else {
      name = cellStyle(row, -1);
      reference = alignment(row, -1);
    }
  } else {
    const QVDbTableStyle* style = tableStyle();
    if (style == nullptr)
      return store(true);
    name = cellStyle(row, -1);
    reference = style->alignment(name ? name->c_str() : L"");
  }
  // The mark is dropped when the value equals the reference and a cell style with a name stands
  // behind it. A kTopLeft that equals the default reference stays marked while the name is empty.
  return store(!(value == reference && name && !name->isEmpty()));
}

QVDB::ErrorStatus QVDbFormattedTableDataImpl::setBackgroundColor(int row, int col, const QVCmColor& color) {
  QVCellStyle* record = getStyleData(row, col, -1);
  if (record == nullptr)
    return QVDB::eInvalidInput;
  const bool isCell = row != -1 && col != -1;
  QVCellData* cell = nullptr;
  if (isCell && formatTarget(row, col, cell) != QVDB::eOk)
    return QVDB::eIsWriteProtected;
  const auto store = [record, &color] {
    record->m_fillColor = color;
    record->m_isFilled = color.colorMethod() != QVCmEntityColor::kNone;
    record->m_flagData = 1;
  };
  if (row == -1) {
    store();
    return QVDB::eOk;
  }
  QVCmColor reference = colorOf(QVCmEntityColor::kNone);
  if (isCell && cell->m_cellStyleId != 0) {
    const std::optional<QVDB::String> name = cellStyle(row, col);
    if (const QVDbTableStyle* ts = styleFor(*this, name))
      reference = ts->backgroundColor(name->c_str());
  } else if (isCell) {
    reference = backgroundColor(row, -1);
  } else if (const QVDbTableStyle* ts = tableStyle()) {
    const std::optional<QVDB::String> name = cellStyle(row, -1);
    reference = ts->backgroundColor(name ? name->c_str() : L"");
  }
  store();
  // A colour of kNone is not kept as an override: it clears the mark, and a later lookup goes on
  // to the outer levels.
  setOverride(*record, kBackgroundBit, !(color == reference) && color.colorMethod() != QVCmEntityColor::kNone);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFormattedTableDataImpl::setFlowDirection(QVDB::FlowDirection direction) {
  // With an erased table style there is nothing to compare with, so the direction is marked
  // whatever it is.
  if (m_tableStyleId.isErased()) {
    m_tableFormat.m_cellOverrides |= kFlowBit;
  } else {
    const QVDbTableStyle* style = tableStyle();
    const bool same = style != nullptr && style->flowDirection() == direction;
    m_tableFormat.m_cellOverrides = same ? (m_tableFormat.m_cellOverrides & ~kFlowBit)
                                         : (m_tableFormat.m_cellOverrides | kFlowBit);
  }
  // The direction bit is kept up to date even when the mark was cleared; flowDirection reads it
  // under the mark alone.
  m_tableFormat.m_mergedFlag =
      direction != QVDB::kTtoB ? (m_tableFormat.m_mergedFlag | kFlowBit) : (m_tableFormat.m_mergedFlag & ~kFlowBit);
  m_tableFormat.m_flagData = 1;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFormattedTableDataImpl::setMargin(int row, int col, QVDB::CellMargin margin, double value) {
  QVCellStyle* record = getStyleData(row, col, -1);
  if (record == nullptr)
    return QVDB::eNullObjectPointer;
  // margin is a mask here: top and left together write slots 0 and 1 and add 0x800 and 0x400,
  // which is 0xC00. Margins not named keep their value and mark.
  for (unsigned i = 0; i < QVCellStyle::kMarginCount; ++i) {
    if ((margin & kMargins[i]) == 0)
      continue;
    record->m_margins[i] = value;
    record->m_cellOverrides |= getMarginFlag(kMargins[i]);
  }
  record->m_marginFlag = 1;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFormattedTableDataImpl::setFieldId(int row, int col, const QVDbObjectId& id,
                                                         QVDB::CellOption option) {
  QVCellData* cell = getCellData(row, col);
  // The field takes over content 0, so a cell without contents is refused; further contents stay
  // as they are.
  if (cell == nullptr || cell->m_contents.empty())
    return QVDB::eInvalidInput;
  QVCellContent& content = cell->m_contents[0];
  content.m_type = kCellContentTypeField;
  content.m_id = id;
  // With kInheritCellFormat the field is given the format string of the cell's own record, not the
  // one of its content. A null id is stored but opens no field.
  if (option == QVDB::kInheritCellFormat && !id.isNull())
    // An id of another class leaves the field alone.
    if (auto* field = id.safeOpenObject<QVDbField>(QVDB::kForWrite))
      field->setFormat(cell->m_format.m_contentFormat.m_formatString.c_str());
  return QVDB::eOk;
}
