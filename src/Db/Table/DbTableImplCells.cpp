// The setters of the table's own cell grid: table-wide values kept only
// where they depart from the style, cell values by row type, shared edges,
// merges, the override masks; the grid rebuilt from the content; and what
// closing a table does.
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDataLink.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbSystemInternals.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbTypedOpen.h>

#include "Database/StubEx.h"
#include "Table/DbFormattedTableDataImpl.h"
#include "Table/DbLinkedTableDataImpl.h"
#include "Table/DbTableImpl.h"
#include "Table/DbTableStyleImpl.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace {

namespace keys = QVTableKeys;

// Turns the table's content into a grid of cells in which formatting such as alignment, colours
// and grid lines is stored only where it differs from what the row type or the style gives.
// Setting such a value back to the inherited one removes its entry. setFromContent lays out a
// fresh grid, settles the style, direction and label rows, fills the cells through the setters and
// ends by rebuilding the override masks. subClose drives this for a changed table: it completes a
// new table's row styles, regenerates the grid, has the block recomputed and registers the table
// with its style.
constexpr double kTolerance = 1e-10;
// setFromContent takes a background colour with this method as no fill at all.
constexpr std::uint16_t kColorMethodNone = 200;

// The tolerance is absolute: 0.06 and 0.06 + 1e-11 count as equal, so a margin or height that
// picked up rounding noise does not become an override.
bool sameDouble(double a, double b) { return std::fabs(a - b) <= kTolerance; }

// Opposite edges stand two places apart, and adjustCellFlags relies on that to find the
// neighbour's side of a shared edge.
constexpr QVDB::CellEdgeMask kEdges[4] = {QVDB::kTopMask, QVDB::kRightMask, QVDB::kBottomMask, QVDB::kLeftMask};
// The content's grid line of each edge, in the same order.
constexpr QVDB::GridLineType kEdgeLines[4] = {QVDB::kHorzTop, QVDB::kVertRight, QVDB::kHorzBottom,
                                              QVDB::kVertLeft};

// The table keys of one row type's properties (title 0, header 1, data 2).
std::set<std::uint32_t> rowKeys(std::uint32_t offset) {
  // The plain keys come in threes, one for each row type, so offset 1 takes the middle key of each
  // triple. The grid keys come in sixes: offset 1 gives base + 6 to base + 11.
  std::set<std::uint32_t> out;
  for (std::uint32_t first = keys::kContentColor; first <= keys::kDataFormat; first += 3)
    out.insert(first + offset);
  for (const std::uint32_t base : {keys::kGridColorBase, keys::kGridLineWeightBase, keys::kGridVisibilityBase})
    for (std::uint32_t line = 0; line < 6; ++line)
      out.insert(base + 6 * offset + line);
  return out;
}

// Visits the non-constant attribute definitions of a block in order; a
// visit that answers false ends the walk. The failure of the iterator or
// of opening an entity is answered.
template <class Visit>
QVDB::ErrorStatus forEachVariableDefinition(const QVDbBlockTableRecord* block, Visit visit) {
  QVDbBlockTableRecordIterator* it = nullptr;
  QVDB::ErrorStatus status = block->newIterator(it, true, true);
  // The iterator gets its owner before the status is tested, so it is freed on each return path,
  // the failing ones included.
  std::unique_ptr<QVDbBlockTableRecordIterator> owned(it);
  if (status != QVDB::eOk)
    return status;
  if (it == nullptr)
    return QVDB::eNullObjectPointer;
  for (; !it->done(); it->step(true, true)) {
    QVDbEntity* entity = nullptr;
    status = it->getEntity(entity, QVDB::kForRead);
    if (status != QVDB::eOk)
      return status;
    auto* definition = dynamic_cast<QVDbAttributeDefinition*>(entity);
    if (definition != nullptr && !definition->isConstant() && !visit(definition))
      break;
  }
  // A walk that the visit ended early also answers eOk, so the caller cannot tell it from a
  // complete one.
  return QVDB::eOk;
}

// The style opened for write, handed over to `act`; nothing for an id that
// names no table style.
template <class Act>
void withStyleForWrite(const QVDbObjectId& id, Act act) {
  if (auto* style = dynamic_cast<QVDbTableStyle*>(id.openObject(QVDB::kForWrite)))
    act(*style);
}

}  // namespace

// ============================================================ table-wide

QVDB::ErrorStatus QVDbTableImpl::setDefaultTableStyle(QVDbDatabase* db) {
  if (db == nullptr)
    return QVDB::eOk;
  // The content gets the same id, because setFlowDirection looks up the content's style first and
  // setFromContent prefers it to the table's own.
  m_tableStyleId = db->tablestyle();
  return m_content.setTableStyleId(m_tableStyleId);
}

// Takes the values 0 and 1 only. The direction is compared with the content's style, failing that
// with getTableStyle(), and failing both with kTtoB. An equal direction removes the entry, so that
// flowDirection() follows the style again.
QVDB::ErrorStatus QVDbTableImpl::setFlowDirection(QVDB::FlowDirection direction) {
  if (static_cast<int>(direction) > 1 || static_cast<int>(direction) < 0)
    return QVDB::eInvalidInput;
  const auto* style = m_content.tableStyleId().openObject<QVDbTableStyle>(QVDB::kForRead);
  if (style == nullptr)
    style = getTableStyle();
  const QVDB::FlowDirection styled = style != nullptr ? style->flowDirection() : QVDB::kTtoB;
  if (styled == direction)
    removeValue(keys::kFlowDirection);
  else
    setValue(keys::kFlowDirection, static_cast<std::int16_t>(direction));
  return QVDB::eOk;
}

QVDB::FlowDirection QVDbTableImpl::flowDirection() const {
  QVOverrideValue value;
  // setFlowDirection files the direction as std::int16_t, and this read has to name the same type:
  // std::get throws when another alternative is held.
  if (getValue(keys::kFlowDirection, value))
    return static_cast<QVDB::FlowDirection>(std::get<std::int16_t>(value));
  const QVDbTableStyle* style = getTableStyle();
  return style != nullptr ? style->flowDirection() : QVDB::kTtoB;
}

// Without a style the inherited state is "not suppressed", so a request for false then removes the
// entry.
QVDB::ErrorStatus QVDbTableImpl::suppressTitleRow(bool suppress) {
  const QVDbTableStyle* style = getTableStyle();
  if (suppress == (style != nullptr && style->isTitleSuppressed()))
    removeValue(keys::kTitleSuppressed);
  else
    setValue(keys::kTitleSuppressed, suppress);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::suppressHeaderRow(bool suppress) {
  // With a style that suppresses headers, a request for false differs from the style and therefore
  // stores true.
  const QVDbTableStyle* style = getTableStyle();
  // The entry means "the opposite of the style", whatever it holds.
  if (suppress == (style != nullptr && style->isHeaderSuppressed()))
    removeValue(keys::kHeaderSuppressed);
  else
    setValue(keys::kHeaderSuppressed, true);
  return QVDB::eOk;
}

namespace {

// A negative margin is refused before anything changes. One within the tolerance of the styled
// margin, which the callers give as 0.06 when there is no style, drops the entry.
QVDB::ErrorStatus setMargin(QVDbTableImpl& table, std::uint32_t key, double margin, double styled) {
  if (margin < 0.0)
    return QVDB::eInvalidInput;
  if (sameDouble(margin, styled))
    table.removeValue(key);
  else
    table.setValue(key, margin);
  return QVDB::eOk;
}

}  // namespace

QVDB::ErrorStatus QVDbTableImpl::setVertCellMargin(double margin) {
  const QVDbTableStyle* style = getTableStyle();
  return setMargin(*this, keys::kVertCellMargin, margin, style != nullptr ? style->vertCellMargin() : 0.06);
}

QVDB::ErrorStatus QVDbTableImpl::setHorzCellMargin(double margin) {
  const QVDbTableStyle* style = getTableStyle();
  return setMargin(*this, keys::kHorzCellMargin, margin, style != nullptr ? style->horzCellMargin() : 0.06);
}

// ================================================================= cells

QVDB::ErrorStatus QVDbTableImpl::setCellType(unsigned row, unsigned column, QVDB::CellType type) {
  QVInternalCell* cell = getCell(row, column);
  if (cell == nullptr || (type != QVDB::kTextCell && type != QVDB::kBlockCell))
    return QVDB::eInvalidInput;
  // Setting the same type again has to leave the cell alone: the steps below would turn auto-fit
  // back on for a block cell, or drop the field id of a text cell.
  if (cell->m_type == type)
    return QVDB::eOk;
  cell->m_type = type;
  // m_id names a block record in a block cell and a field in a text cell. It is cleared on the way
  // to text so that the block's id is not taken for a field.
  if (type == QVDB::kBlockCell)
    cell->m_autoFit = true;
  else
    cell->m_id = QVDbObjectId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::setValue(unsigned row, unsigned column, const QVValue& value) {
  QVInternalCell* cell = getCell(row, column);
  // A missing cell is passed over with eOk here, where setFieldId and setTextHeight answer
  // eInvalidInput.
  if (cell == nullptr)
    return QVDB::eOk;
  cell->m_value = value;
  // The data type is filed with each value, without a comparison against the row type, so that the
  // key always matches the value held.
  cell->setValue(keys::kCellDataType, static_cast<std::int16_t>(value.dataType()));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::setFieldId(unsigned row, unsigned column, const QVDbObjectId& id) {
  QVInternalCell* cell = getCell(row, column);
  // The type has to be settled first: in a block cell this id would replace the block's.
  if (cell == nullptr || cell->m_type != QVDB::kTextCell)
    return QVDB::eInvalidInput;
  cell->m_id = id;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::setTextStyle(unsigned row, unsigned column, const QVDbObjectId& id) {
  return m_content.setTextStyle(static_cast<int>(row), static_cast<int>(column), id);
}

QVDB::ErrorStatus QVDbTableImpl::setTextHeight(unsigned row, unsigned column, double height) {
  QVInternalCell* cell = getCell(row, column);
  if (cell == nullptr || cell->m_type != QVDB::kTextCell)
    return QVDB::eInvalidInput;
  // With a row type height of 0.25, setting 0.25 removes the cell's key and setting 0.3 stores it.
  if (sameDouble(height, textHeight(rowType(row))))
    cell->removeValue(keys::kCellTextHeight);
  else
    cell->setValue(keys::kCellTextHeight, height);
  return QVDB::eOk;
}

QVDbObjectId QVDbTableImpl::blockTableRecordId(unsigned row, unsigned column) const {
  return m_content.getBlockTableRecordId(static_cast<int>(row), static_cast<int>(column));
}

QVDB::ErrorStatus QVDbTableImpl::setBlockTableRecordId(unsigned row, unsigned column, const QVDbObjectId& id,
                                                       bool autoScale) {
  QVInternalCell* cell = getCell(row, column);
  // The cell has to be a block cell already; this method does not change the type for the caller.
  if (id.isNull() || !id.isValid() || cell == nullptr || cell->m_type != QVDB::kBlockCell)
    return QVDB::eInvalidInput;
  // A covered cell keeps its old id and attributes, so eOk alone does not prove that the block was
  // taken.
  if (cell->m_merged)
    return QVDB::eOk;
  cell->m_id = id;
  cell->m_autoFit = autoScale;
  // The previous block's entries go before the new block is opened. If the new one does not open
  // or has no attribute definitions, the list stays empty while the id stays set.
  cell->m_blockAttribs.clear();
  const auto* block = id.openObject<QVDbBlockTableRecord>(QVDB::kForRead);
  if (block == nullptr || !block->hasAttributeDefinitions())
    return QVDB::eOk;
  std::int16_t index = 0;
  return forEachVariableDefinition(block, [cell, &index](QVDbAttributeDefinition* definition) {
    // The count is filed in 16 bits.
    if (index == 0x7FFF)
      return false;
    QVTableAttrDef entry;
    entry.m_attDefId = definition->objectId();
    // The index is raised before it is used, so the entries are numbered from 1 and the last one
    // possible is 32767.
    entry.m_index = ++index;
    // The definition's own text stands in until setBlockAttributeValue replaces it.
    entry.m_text = definition->textString();
    cell->m_blockAttribs.push_back(entry);
    return true;
  });
}

QVDB::ErrorStatus QVDbTableImpl::setBlockScale(unsigned row, unsigned column, double scale) {
  QVInternalCell* cell = getCell(row, column);
  if (cell == nullptr || cell->m_type != QVDB::kBlockCell)
    return QVDB::eInvalidInput;
  cell->m_blockScale = scale;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::setBlockRotation(unsigned row, unsigned column, double rotation) {
  QVInternalCell* cell = getCell(row, column);
  if (cell == nullptr || cell->m_type != QVDB::kBlockCell)
    return QVDB::eInvalidInput;
  cell->m_rotation = rotation;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::setBlockAttributeValue(unsigned row, unsigned column, const QVDbObjectId& definition,
                                                        const QVDB::String& text) {
  QVInternalCell* cell = getCell(row, column);
  if (cell == nullptr || cell->m_type != QVDB::kBlockCell)
    return QVDB::eInvalidInput;
  // Only entries that setBlockTableRecordId made can be written, so the block has to be set before
  // its values. A definition that is not in the list gives eInvalidInput and adds no entry.
  for (QVTableAttrDef& entry : cell->m_blockAttribs) {
    if (entry.m_attDefId == definition) {
      entry.m_text = text;
      return QVDB::eOk;
    }
  }
  return QVDB::eInvalidInput;
}

namespace {

// A cell key set where the value departs from the row type's, removed
// where it does not.
template <class T>
QVDB::ErrorStatus setByRowType(QVInternalCell* cell, std::uint32_t key, const T& value, const T& styled,
                               const QVOverrideValue& stored) {
  // value and stored are passed separately because an enum such as CellAlignment is compared as
  // itself but filed as std::int16_t.
  if (cell == nullptr)
    return QVDB::eInvalidInput;
  if (value == styled)
    cell->removeValue(key);
  else
    cell->setValue(key, stored);
  return QVDB::eOk;
}

}  // namespace

QVDB::ErrorStatus QVDbTableImpl::setAlignment(unsigned row, unsigned column, QVDB::CellAlignment alignment) {
  QVInternalCell* cell = getCell(row, column);
  // The same test in setByRowType would come too late: its arguments, rowType(row) among them, are
  // evaluated before the call.
  if (cell == nullptr)
    return QVDB::eInvalidInput;
  return setByRowType(cell, keys::kCellAlignment, alignment, this->alignment(rowType(row)),
                      static_cast<std::int16_t>(alignment));
}

QVDB::ErrorStatus QVDbTableImpl::setContentColor(unsigned row, unsigned column, const QVCmColor& color) {
  QVInternalCell* cell = getCell(row, column);
  if (cell == nullptr)
    return QVDB::eInvalidInput;
  return setByRowType(cell, keys::kCellContentColor, color, contentColor(rowType(row)), color);
}

// The flag and the colour are separate keys, and setting one leaves the other as it was. A caller
// that gives a cell a real colour therefore has to write both, as setFromContent does.
QVDB::ErrorStatus QVDbTableImpl::setBackgroundColorNone(unsigned row, unsigned column, bool none) {
  QVInternalCell* cell = getCell(row, column);
  if (cell == nullptr)
    return QVDB::eInvalidInput;
  return setByRowType(cell, keys::kCellBackgroundFillNone, none, isBackgroundColorNone(rowType(row)), none);
}

QVDB::ErrorStatus QVDbTableImpl::setBackgroundColor(unsigned row, unsigned column, const QVCmColor& color) {
  QVInternalCell* cell = getCell(row, column);
  if (cell == nullptr)
    return QVDB::eInvalidInput;
  return setByRowType(cell, keys::kCellBackgroundColor, color, backgroundColor(rowType(row)), color);
}

namespace {

// Each edge of `edges` in the order top, right, bottom, left: cleared
// where the value is the one the row type's line gives, else set.
template <class Effective, class Same>
QVDB::ErrorStatus setEdges(QVDbTableImpl& table, unsigned row, unsigned column, short edges, TypeCellEdgeKey kind,
                           const QVOverrideValue& stored, Effective effective, Same same) {
  if (table.getCell(row, column) == nullptr)
    return QVDB::eInvalidInput;
  for (const QVDB::CellEdgeMask edge : kEdges) {
    if ((edges & edge) == 0)
      continue;
    // The line and the row type are looked up anew for each edge, since the edges of one cell lie
    // on different grid lines. The value is compared with what that line gives by row type, not
    // with what the cell holds at present.
    QVDB::RowType type = QVDB::kUnknownRow;
    const QVDB::GridLineType line = table.getGridLineType(row, column, edge, type);
    if (same(effective(line, type)))
      table.clearEgdeProperty(row, column, edge, kind);
    else
      table.setEgdeProperty(row, column, edge, kind, stored);
  }
  return QVDB::eOk;
}

}  // namespace

QVDB::ErrorStatus QVDbTableImpl::setGridColor(unsigned row, unsigned column, short edges, const QVCmColor& color) {
  // Capturing color by reference works because setEdges calls the lambdas before it returns and
  // keeps neither of them.
  return setEdges(
      *this, row, column, edges, kEdgeColor, color,
      [this](QVDB::GridLineType line, QVDB::RowType type) { return gridColor(line, type); },
      [&color](const QVCmColor& effective) { return effective == color; });
}

QVDB::ErrorStatus QVDbTableImpl::setGridLineWeight(unsigned row, unsigned column, short edges,
                                                   QVDB::LineWeight weight) {
  return setEdges(
      *this, row, column, edges, kEdgeLineWeight, static_cast<std::int16_t>(weight),
      [this](QVDB::GridLineType line, QVDB::RowType type) { return gridLineWeight(line, type); },
      [weight](QVDB::LineWeight effective) { return effective == weight; });
}

QVDB::ErrorStatus QVDbTableImpl::setGridVisibility(unsigned row, unsigned column, short edges,
                                                   QVDB::Visibility visibility) {
  // Held as drawn (true) or not; the files hold the inverse.
  const bool drawn = visibility != QVDB::kInvisible;
  return setEdges(
      *this, row, column, edges, kEdgeVisibility, drawn,
      [this](QVDB::GridLineType line, QVDB::RowType type) { return gridVisibility(line, type); },
      [visibility](QVDB::Visibility effective) { return effective == visibility; });
}

// ================================================================ merges

QVDB::ErrorStatus QVDbTableImpl::mergeCells(unsigned minRow, unsigned maxRow, unsigned minColumn,
                                            unsigned maxColumn) {
  // Both ends of each range are inclusive, and a reversed or outlying range is refused before any
  // cell changes.
  if (maxRow < minRow || maxColumn < minColumn || maxRow >= m_numRows || maxColumn >= m_numColumns)
    return QVDB::eInvalidInput;
  // A grid shorter than its counts has no cells to merge there.
  for (unsigned r = minRow; r <= maxRow; ++r)
    if (getCell(r, maxColumn) == nullptr)
      return QVDB::eInvalidInput;
  QVInternalCell* origin = getCell(minRow, minColumn);
  // An origin that another merge covers cannot start one of its own. The answer is still eOk,
  // though nothing was merged.
  if (origin->m_merged)
    return QVDB::eOk;
  // Rows 1 to 2 and columns 0 to 3 give a height of 2 and a width of 4.
  origin->m_mergedHeight = maxRow - minRow + 1;
  origin->m_mergedWidth = maxColumn - minColumn + 1;

  struct Edge {
    QVCmColor color;
    QVDB::LineWeight weight;
    QVDB::Visibility visibility;
  };
  const auto read = [this](unsigned r, unsigned c, QVDB::CellEdgeMask edge) {
    return Edge{gridColor(r, c, edge), gridLineWeight(r, c, edge), gridVisibility(r, c, edge)};
  };
  const auto give = [this](unsigned r, unsigned c, QVDB::CellEdgeMask edge, const Edge& value) {
    setGridColor(r, c, static_cast<short>(edge), value.color);
    setGridLineWeight(r, c, static_cast<short>(edge), value.weight);
    setGridVisibility(r, c, static_cast<short>(edge), value.visibility);
  };
  // The span of 1 by 1 wipes out the extent of a smaller merge that started in this cell.
  const auto cover = [this](unsigned r, unsigned c) {
    QVInternalCell* cell = getCell(r, c);
    cell->m_merged = true;
    cell->m_mergedWidth = 1;
    cell->m_mergedHeight = 1;
  };
  // The outer edges are read before the loops write any, since a write to one cell's edge may also
  // reach the cell across it. Each side takes its value from one corner cell, and the loops then
  // carry it along the rest of that side.
  const Edge top = read(minRow, minColumn, QVDB::kTopMask);
  const Edge left = read(minRow, minColumn, QVDB::kLeftMask);
  const Edge right = read(minRow, maxColumn, QVDB::kRightMask);
  const Edge bottom = read(maxRow, minColumn, QVDB::kBottomMask);
  for (unsigned c = minColumn + 1; c <= maxColumn; ++c) {
    cover(minRow, c);
    give(minRow, c, QVDB::kTopMask, top);
  }
  // Below the first row the first column is covered too, because the origin alone stays uncovered.
  for (unsigned r = minRow + 1; r <= maxRow; ++r) {
    give(r, minColumn, QVDB::kLeftMask, left);
    for (unsigned c = minColumn; c <= maxColumn; ++c)
      cover(r, c);
    give(r, maxColumn, QVDB::kRightMask, right);
  }
  for (unsigned c = minColumn + 1; c <= maxColumn; ++c)
    give(maxRow, c, QVDB::kBottomMask, bottom);
  return QVDB::eOk;
}

// ================================================================= masks

void QVDbTableImpl::correctValueOverrides() {
  // Overrides of a row type that the table does not show are dropped: with the title suppressed,
  // for example, the keys of offset 0 go. They are gathered in a set first, so a key is removed
  // once.
  std::set<std::uint32_t> dropped;
  const bool title = isTitleSuppressed();
  const bool header = isHeaderSuppressed();
  if (title)
    dropped.merge(rowKeys(0));
  if (header)
    dropped.merge(rowKeys(1));
  // Two rows, both labels: no row is a data row.
  if (m_numRows == 2 && !title && !header)
    dropped.merge(rowKeys(2));
  for (const std::uint32_t key : dropped)
    m_overrides.remove(key);
}

// Rebuilds the low 18 bits of each cell's mask. For an edge set in both m_edgeFlags and
// m_virtualEdgeFlags, the bits follow whether the neighbour overrides its side of that edge, not
// whether the cell itself does.
void QVDbTableImpl::adjustCellFlags() {
  if (m_cells.empty())
    return;
  // The length of the first row stands for all of them. A missing cell further on ends the whole
  // pass, not just its row.
  const unsigned columns = m_cells[0].size();
  for (unsigned r = 0; r < m_cells.size(); ++r) {
    for (unsigned c = 0; c < columns; ++c) {
      QVInternalCell* cell = getCell(r, c);
      if (cell == nullptr)
        return;
      // Bits from 18 on are kept as the file had them.
      cell->m_flagOverrides &= ~0x3FFFFu;
      for (unsigned e = 0; e < 4; ++e) {
        const auto bit = static_cast<std::uint32_t>(kEdges[e]);
        if ((cell->m_edgeFlags & bit) == 0 || (cell->m_virtualEdgeFlags & bit) == 0)
          continue;
        const QVInternalCell* neighbour = getAdjoiningCell(r, c, kEdges[e]);
        if (neighbour == nullptr)
          continue;
        // From the top, 0, this gives the bottom, 2; from the left, 3, it wraps round to the
        // right, (3 + 2) % 4 = 1.
        const unsigned across = (e + 2) % 4;
        for (const TypeCellEdgeKey kind : {kEdgeColor, kEdgeLineWeight, kEdgeVisibility}) {
          const std::uint32_t mask = 1u << keys::cellKeyBit(keys::cellEdgeKey(kind, e));
          if (neighbour->isOverrided(keys::cellEdgeKey(kind, across)))
            cell->m_flagOverrides |= mask;
          else
            cell->m_flagOverrides &= ~mask;
        }
      }
    }
  }
}

void QVDbTableImpl::updateFlagOverrides() {
  for (std::uint32_t& mask : m_tableFlags)
    mask = 0;
  // Runs before the masks are built, so that a dropped key leaves no bit behind.
  correctValueOverrides();
  for (const QVOverrideList::Entry& entry : m_overrides.entries()) {
    if (entry.key == 0)
      continue;
    // Word 0 takes the keys below the grid colours, and words 1 to 3 take the grid colours, line
    // weights and visibilities. The chain of tests relies on the three bases rising in that order.
    const unsigned word = entry.key < keys::kGridColorBase         ? 0
                          : entry.key < keys::kGridLineWeightBase ? 1
                          : entry.key < keys::kGridVisibilityBase ? 2
                                                                  : 3;
    const unsigned bit = keys::tableKeyBit(entry.key);
    // Shifting a 32-bit one by 32 or more is undefined, so a key whose bit does not fit the word
    // is passed over.
    if (bit < 32)
      m_tableFlags[word] |= 1u << bit;
  }
  // This clears the low bits of each cell's mask, so it has to come before the cells' own update;
  // run afterwards, it would wipe any low bits which that update had set.
  adjustCellFlags();
  for (unsigned r = 0; r < m_numRows; ++r)
    for (unsigned c = 0; c < m_numColumns; ++c)
      if (QVInternalCell* cell = getCell(r, c))
        cell->updateFlagOverrides();
}

// ================================================================ layout

QVDB::ErrorStatus QVDbTableImpl::generateLayout() {
  // The old cells go together with their overrides, while the table-wide entries in m_overrides
  // are left as they are.
  m_cells.clear();
  for (unsigned r = 0; r < m_numRows; ++r)
    m_cells.push_back(QVArray<QVInternalCell>(m_numColumns, QVInternalCell()));
  m_rowHeights.resize(m_numRows, 0.0);
  m_columnWidths.resize(m_numColumns, 0.0);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::heightLabelRows(double& top, double& bottom) const {
  // Walks the same rows under the same options as getTopBottomLabels. calcBreakData uses these
  // heights together with those counts, so a change to one walk has to be made in the other.
  top = 0.0;
  bottom = 0.0;
  const int rows = m_content.numRows();
  if ((m_breakData.m_option & QVDB::kTableBreakRepeatTopLabels) != 0)
    for (int r = 0; r < rows && isLabelRow(static_cast<unsigned>(r)); ++r)
      top += m_content.rowHeight(r);
  if ((m_breakData.m_option & QVDB::kTableBreakRepeatBottomLabels) != 0)
    for (int r = rows - 1; r >= 0 && isLabelRow(static_cast<unsigned>(r)); --r)
      bottom += m_content.rowHeight(r);
  return QVDB::eOk;
}

bool QVDbTableImpl::isLabelRow(unsigned row) const {
  const auto label = [this](int r) {
    const QVDB::RowType type = rowTypeContent(static_cast<unsigned>(r));
    return type == QVDB::kTitleRow || type == QVDB::kHeaderRow;
  };
  if (!label(static_cast<int>(row)))
    return false;
  const int columns = m_content.numColumns();
  for (int c = 0; c < columns; ++c) {
    const QVCellRange range = m_content.getMergeRange(static_cast<int>(row), c);
    // A default range means that the cell is not merged, and a merge within a single row ties the
    // row to no other.
    if (range == QVCellRange() || range.m_bottomRow <= range.m_topRow)
      continue;
    // A header in row 1 merged down into data row 2 is no label row: repeating it without row 2
    // would cut the merge.
    for (int r = range.m_topRow; r <= range.m_bottomRow; ++r)
      if (!label(r))
        return false;
  }
  return true;
}

// ====================================================== from the content

namespace {

// A grid setter's refusal means the content cannot be applied to the cell,
// which is skipped; anything else is a real failure.
bool realFailure(QVDB::ErrorStatus status) { return status != QVDB::eOk && status != QVDB::eInvalidInput; }

// Whether the content holds the property of a cell's edge in the cell
// across it alone: the grid gives it to that cell, whose own it is, and
// not to whichever of the two comes first.
bool heldAcross(const QVDbFormattedTableDataImpl* content, int row, int column, QVDB::GridLineType line,
                std::uint32_t property) {
  if (content == nullptr)
    return false;
  // True only when this cell's line lacks the property and the one across holds it. A property
  // held on both sides counts as the cell's own, and with no line to look at the answer is false,
  // so the caller writes the edge.
  const QVTableGridLine* own = content->getGridLine(row, column, line);
  if (own == nullptr || (own->m_propFlag & property) != 0)
    return false;
  const QVTableGridLine* across = content->getAdjoiningLine(row, column, line);
  return across != nullptr && (across->m_propFlag & property) != 0;
}

}  // namespace

QVDB::ErrorStatus QVDbTableImpl::setFromContent(bool firstBreakOnly) {
  const int contentRows = m_content.numRows();
  const int contentColumns = m_content.numColumns();
  // Empty content leaves the previous grid in place, and the answer is still eOk.
  if (contentRows <= 0 || contentColumns <= 0)
    return QVDB::eOk;
  m_numRows = static_cast<unsigned>(contentRows);
  m_numColumns = static_cast<unsigned>(contentColumns);
  if (firstBreakOnly && m_breakData.m_option != 0 && !m_breakData.m_rowRanges.empty()) {
    // A file's row range may name rows the content does not have.
    const std::int64_t last = m_breakData.m_rowRanges[0].m_endRow;
    // The sum is done in 64 bits, so an end row at the 32-bit maximum does not overflow. With 6
    // content rows, an end row of 9 gives 6 rows and one of -1 gives 1.
    m_numRows = static_cast<unsigned>(std::clamp<std::int64_t>(last + 1, 1, contentRows));
  }
  // Needs the two counts set above, and makes the cells, heights and widths that the loops below
  // index.
  generateLayout();

  QVDB::ErrorStatus failure = QVDB::eOk;
  // The first failure is kept while the filling goes on, so the caller learns of it and the grid
  // still gets whatever could be read.
  const auto note = [&failure](QVDB::ErrorStatus status) {
    if (status != QVDB::eOk && failure == QVDB::eOk)
      failure = status;
  };

  // The content's style wins, then the table's own; the database's default comes last and is
  // handed to the content as well. This has to precede the setters below, which compare their
  // values with the style.
  if (!m_content.tableStyleId().isNull()) {
    m_tableStyleId = m_content.tableStyleId();
  } else if (m_tableStyleId.isNull() && database() != nullptr) {
    m_tableStyleId = database()->tablestyle();
    note(m_content.setTableStyleId(m_tableStyleId));
  }
  // A direction or margin the table cannot take leaves the style's.
  setFlowDirection(m_content.flowDirection());
  const QVDB::String title(L"_TITLE");
  const QVDB::String header(L"_HEADER");
  const auto rowStyle = [this](int row) {
    // A null name becomes an empty string, which matches neither label style.
    const wchar_t* name = m_content.cellStyle(row, -1);
    return QVDB::String(name != nullptr ? name : L"");
  };
  const QVDB::String first = rowStyle(0);
  // Which labels are suppressed is read from the row styles. A first row of _HEADER suppresses
  // just the title, a first row of _DATA suppresses both, and _TITLE followed by _DATA suppresses
  // just the header.
  if (first != title) {
    suppressTitleRow(true);
    if (first != header)
      suppressHeaderRow(true);
  } else if (m_numRows >= 2 && rowStyle(1) != header) {
    suppressHeaderRow(true);
  }
  setVertCellMargin(m_content.margin(-1, -1, QVDB::kCellMarginTop));
  setHorzCellMargin(m_content.margin(-1, -1, QVDB::kCellMarginLeft));
  // With the title suppressed and the rows running top to bottom, the value comes to 0x36. Both
  // tests read what the calls above have settled, so this has to follow them.
  m_flagsValue = 6;
  if (isTitleSuppressed())
    m_flagsValue |= 0x20;
  if (flowDirection() == QVDB::kTtoB)
    m_flagsValue |= 0x10;
  for (unsigned i = 0; i < m_numRows; ++i)
    m_rowHeights[i] = m_content.rowHeight(static_cast<int>(i));
  for (unsigned j = 0; j < m_numColumns; ++j)
    m_columnWidths[j] = m_content.columnWidth(static_cast<int>(j));

  auto* linked = QVDbLinkedTableDataImpl::getImpl(&m_content);
  const QVDbFormattedTableDataImpl* formatted = QVDbFormattedTableDataImpl::getImpl(&m_content);
  // Going row by row and left to right reaches a merge's top-left cell first, so the cells it
  // covers are already marked when their turn comes.
  for (unsigned i = 0; i < m_numRows; ++i) {
    for (unsigned j = 0; j < m_numColumns; ++j) {
      const int r = static_cast<int>(i);
      const int c = static_cast<int>(j);
      QVInternalCell* cell = getCell(i, j);
      const CellContentType type = m_content.contentType(r, c);
      if (type == kCellContentTypeValue || type == kCellContentTypeField) {
        if (cell->m_type != QVDB::kTextCell) {
          cell->m_type = QVDB::kTextCell;
          cell->m_id = QVDbObjectId();
        }
        QVValue value;
        const QVDB::ErrorStatus read = m_content.getValue(r, c, value);
        note(read);
        // A failed read or an invalid value leaves the cell without a value, but its formatting is
        // still copied.
        if (read == QVDB::eOk && value.isValid())
          setValue(i, j, value);
        cell->m_rotation = m_content.rotation(r, c);
        // This has to follow the change of type above, which clears m_id.
        if (type == kCellContentTypeField)
          cell->m_id = m_content.getFieldId(r, c);
        // An empty cell would gain a content; a protected format, or no
        // style to resolve to, leaves the content as it is.
        if (m_content.numContents(r, c) > 0)
          m_content.setTextStyle(r, c, m_content.textStyle(r, c));
        setTextHeight(i, j, m_content.textHeight(r, c));
      } else if (type == kCellContentTypeBlock && !m_content.getBlockTableRecordId(r, c).isNull()) {
        linked->attributeCheck(r, c);
        const QVDbObjectId record = m_content.getBlockTableRecordId(r, c);
        if (cell->m_type != QVDB::kBlockCell) {
          cell->m_type = QVDB::kBlockCell;
          cell->m_autoFit = true;
        }
        // A covered cell shows the merge's top-left cell: no block of its own.
        bool applied = false;
        if (!cell->m_merged) {
          // An answer of eInvalidInput is not recorded as a failure; applied then stays false, and
          // the attribute values are skipped.
          const QVDB::ErrorStatus status = setBlockTableRecordId(i, j, record, m_content.isAutoScale(r, c));
          if (realFailure(status))
            note(status);
          applied = status == QVDB::eOk;
        }
        cell->m_blockScale = m_content.scale(r, c);
        cell->m_rotation = m_content.rotation(r, c);
        const auto* block = applied ? record.openObject<QVDbBlockTableRecord>(QVDB::kForRead) : nullptr;
        if (block != nullptr && block->hasAttributeDefinitions()) {
          // setBlockTableRecordId has just filled the list with the definitions' own texts. This
          // second walk puts the content's values over them, matched by definition id.
          note(forEachVariableDefinition(block, [&](QVDbAttributeDefinition* definition) {
            const QVDbObjectId id = definition->objectId();
            setBlockAttributeValue(i, j, id, m_content.getBlockAttributeValue(r, c, 0, id));
            return true;
          }));
        }
      }
      setAlignment(i, j, m_content.alignment(r, c));
      setContentColor(i, j, m_content.contentColor(r, c));
      const QVCmColor background = m_content.backgroundColor(r, c);
      // For no fill the flag alone is set. A real colour also sets the flag to false, so that the
      // cell does not take "no fill" from its row type.
      if (background.colorMethod() == kColorMethodNone) {
        setBackgroundColorNone(i, j, true);
      } else {
        setBackgroundColorNone(i, j, false);
        setBackgroundColor(i, j, background);
      }
      // The three properties are tested one by one, since a line may hold its colour in this cell
      // and its visibility in the cell across.
      for (unsigned e = 0; e < 4; ++e) {
        const auto edge = static_cast<short>(kEdges[e]);
        const QVDB::GridLineType line = kEdgeLines[e];
        if (!heldAcross(formatted, r, c, line, QVDB::kGridPropColor))
          setGridColor(i, j, edge, m_content.gridColor(r, c, line));
        if (!heldAcross(formatted, r, c, line, QVDB::kGridPropLineWeight))
          setGridLineWeight(i, j, edge, m_content.gridLineWeight(r, c, line));
        if (!heldAcross(formatted, r, c, line, QVDB::kGridPropVisibility))
          setGridVisibility(i, j, edge, m_content.gridVisibility(r, c, line));
      }
      // With 5 rows in the grid, a merge over rows 4 to 6 is refused by mergeCells because 6 >= 5.
      // Its answer is not noted, so a cut merge does not count as a failure.
      if (m_content.isMerged(r, c)) {
        const QVCellRange range = m_content.getMergeRange(r, c);
        // A merge the first break cuts is not made.
        if (range.m_topRow == r && range.m_leftColumn == c)
          mergeCells(i, static_cast<unsigned>(range.m_bottomRow), j, static_cast<unsigned>(range.m_rightColumn));
      }
    }
  }
  // The masks come last because they sum up the overrides that the loops above have set and
  // removed.
  updateFlagOverrides();
  return failure;
}

// ================================================================ closing

namespace {

// The table leaves its style's reactors, or joins them; either way the
// style is due for a recompute.
void detachFromStyle(const QVDbObjectId& styleId, const QVDbObjectId& table) {
  // Keeping the ids that differ drops every occurrence of the table, not just the first. The
  // recompute mark is set to false along with the list and to true in a second open, so it ends as
  // true.
  withStyleForWrite(styleId, [&table](QVDbTableStyle& style) {
    QVDbObjectIdArray& reactors = QVDbObjectImpl::getImpl(&style)->reactors();
    QVDbObjectIdArray kept;
    for (const QVDbObjectId& id : reactors)
      if (id != table)
        kept.push_back(id);
    reactors = kept;
    QVDbTableStyleImpl::setModifiedForRecompute(&style, false);
  });
  withStyleForWrite(styleId, [](QVDbTableStyle& style) { QVDbTableStyleImpl::setModifiedForRecompute(&style, true); });
}

void attachToStyle(const QVDbObjectId& styleId, const QVDbObjectId& table) {
  // Takes the same two steps as detachFromStyle. With an id that opens no table style, neither of
  // them does anything.
  withStyleForWrite(styleId, [&table](QVDbTableStyle& style) {
    style.addPersistentReactor(table);
    QVDbTableStyleImpl::setModifiedForRecompute(&style, false);
  });
  withStyleForWrite(styleId, [](QVDbTableStyle& style) { QVDbTableStyleImpl::setModifiedForRecompute(&style, true); });
}

}  // namespace

// The order of the steps matters: a new table's styles are completed before the grid is rebuilt,
// the grid is rebuilt before the block is recomputed, and the block is marked after that. While
// the database or the object is loading, these steps are skipped.
QVDB::ErrorStatus QVDbTableImpl::subClose() {
  auto* table = static_cast<QVDbTable*>(publicObject());
  const bool loading = QVDbSystemInternals::isDatabaseLoading(database()) || isLoading();
  if (!loading && table != nullptr) {
    const QVDbObjectId self = objectId();
    // An erased table is not rebuilt. It leaves its style's reactors on the close at which its
    // erase status changed, not on later ones.
    if (isErased()) {
      if (isEraseStatusToggled())
        detachFromStyle(table->tableStyle(), self);
    } else {
      const bool isNew = flag(kNewObject);
      if (isNew) {
        // kKeepBlockRecord spares the block id for one close only, as the flag is cleared at the
        // end of this method.
        if ((m_stateFlags & kKeepBlockRecord) == 0)
          setBlockRecordId(QVDbObjectId());
        if (table->tableStyle().openObject<QVDbTableStyle>(QVDB::kForRead) == nullptr)
          setDefaultTableStyle(database());
        // Comes before the rebuild, which reads the row styles and the title's merge from the
        // content.
        if ((m_stateFlags & kNewTable) != 0)
          subCloseNewTable(table);
        // Nothing marks a table made in memory as changed: once its content
        // is set, it is made as a changed table is, so that it has a block.
        if (m_content.numRows() > 0 && m_content.numColumns() > 0)
          setFlag(kGraphicsModified, true);
      }
      // The new-table branch may have raised kGraphicsModified just now, so this test has to come
      // after it.
      if (flag(kOpenForWrite) && flag(kGraphicsModified) && (m_stateFlags & kRegenerationSuppressed) == 0) {
        // A grid the content could not fully give is not drawn.
        if (setFromContent(true) == QVDB::eOk)
          recomputeTableBlock(false);
      }
      // A table that is not erased but whose erase status was toggled has been brought back, so it
      // joins the reactors that detachFromStyle took it out of.
      if (isNew || isEraseStatusToggled()) {
        // The recompute above may have only just given the table its block, so the mark is set
        // here and not earlier.
        if (!blockRecordId().isNull())
          static_cast<QVDbStub*>(blockRecordId())->SetFlags(QVDbStubImpl::kHardPointerMark,
                                                            QVDbStubImpl::kHardPointerMark);
        attachToStyle(table->tableStyle(), self);
      }
    }
  }
  // This also runs for a copy that is loading or erased. A link shared by several cells is opened
  // once, and clearing m_copied keeps later closes from repeating the walk.
  if (!objectId().isNull() && m_copied) {
    const int rows = m_content.numRows();
    const int columns = m_content.numColumns();
    std::set<QVDbObjectId> opened;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const QVDbObjectId link = m_content.getDataLink(r, c);
        if (!link.isNull() && opened.insert(link).second)
          link.openObject(QVDB::kForWrite);
      }
    }
    m_copied = false;
  }
  // kRegenerationSuppressed is not among the cleared flags, so it outlasts the close.
  m_stateFlags = static_cast<std::uint8_t>(m_stateFlags & ~(kNewTable | kKeepBlockRecord | kRebuildingUnfiled));
  QVDbBlockReferenceImpl::subClose();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::subCloseNewTable(QVDbTable* table) {
  // Only rows without a style get one: a single row becomes a title, and three rows become title,
  // header and data.
  const int rows = table->numRows();
  const int columns = table->numColumns();
  const auto styleRow = [table](int row, const wchar_t* name) {
    if (table->cellStyle(row, -1).isEmpty())
      table->setCellStyle(row, -1, name);
  };
  if (rows > 0)
    styleRow(0, L"_TITLE");
  if (rows >= 2)
    styleRow(1, L"_HEADER");
  for (int r = 2; r < rows; ++r)
    styleRow(r, L"_DATA");
  if (columns <= 0)
    return QVDB::eOk;
  if (table->isMergedCell(0, 0))
    return QVDB::eOk;
  // A cell the content does not have holds nothing.
  const int held = m_content.numRows() > 0 ? m_content.numColumns() : 0;
  // The title is merged only if that hides nothing, so a merged or filled cell to the right of the
  // first one stops it. With 4 columns, cells 1 to 3 are looked at; content in cell 0 does not
  // matter, since that cell stays visible.
  for (int c = 1; c < columns; ++c)
    if (table->isMergedCell(0, c) || (c < held && table->numContents(0, c) != 0))
      return QVDB::eOk;
  // The style is read again because row 0 may have come with one of its own; with any other than
  // _TITLE its cells stay apart.
  if (table->cellStyle(0, -1) == QVDB::String(L"_TITLE")) {
    // The table is merged first, and the content is then merged only if it still has no range at
    // its first cell and is wide enough to take one.
    table->mergeCells(0, 0, 0, columns - 1);
    // The grid made from the content on close keeps the merge.
    if (m_content.numRows() > 0 && m_content.numColumns() >= columns && m_content.getMergeRange(0, 0) == QVCellRange())
      m_content.merge(QVCellRange{0, 0, 0, columns - 1});
  }
  return QVDB::eOk;
}
