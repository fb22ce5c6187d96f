// A table read from a file brought into one state: the round-trip data of
// a newer table applied, then the content built from the table's own cell
// grid (DXF, and DWG before the content layout) or the grid rebuilt from
// the content, with owners and the table style put right.
#include <QV/Base/AnsiString.h>
#include <QV/Base/DxfCode.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/CharMapper.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTableGeometry.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/OwnerIdUpdateFiler.h>
#include <QV/Db/ReferenceType.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Objects/ValueImpl.h"
#include "Table/DbLinkedTableDataImpl.h"
#include "Table/DbTableContentImpl.h"
#include "Table/DbTableGeometryImpl.h"
#include "Table/DbTableImpl.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

namespace keys = QVTableKeys;

constexpr double kTolerance = 1e-10;
constexpr wchar_t kRoundTripEntry[] = L"ACAD_XREC_ROUNDTRIP";
constexpr wchar_t k2008Section[] = L"ACAD_ROUNDTRIP_2008_TABLE_ENTITY";
constexpr wchar_t kPre2007Section[] = L"ACAD_ROUNDTRIP_PRE2007_TABLE";
constexpr wchar_t kPre2007Cells[] = L"ACAD_ROUNDTRIP_PRE2007_TABLECELL";
constexpr wchar_t kChecksumKey[] = L"ACAD_ROUNDTRIP_2008_CELL_CHECKSUM";
constexpr int kSectionCode = 102;
// The last version before AC1021, and AC1021, the last of the cell grid.
constexpr int kBeforeR2007 = 26;
constexpr int kLastGridVersion = 27;
// The first version whose files hold a value's flags and display text.
constexpr int kFirstValueFlagsVersion = 26;
// The first version whose DXF files hold a colour's RGB value and names.
constexpr int kFirstTrueColorDxfVersion = 25;
// The 18 bits of a cell's mask that stand for its keys.
constexpr std::uint32_t kKeyBits = 0x3FFFF;
constexpr std::uint32_t kTextStyleBit = 0x10;
constexpr std::uint32_t kBackgroundBit = 0x04;
constexpr std::uint32_t kContentColorBit = 0x08;
constexpr std::uint16_t kColorMethodNone = 200;
// Code page 46 (ANSI 1252) when there is no drawing to ask.
constexpr QVDB::code_page_id kDefaultCodePage = static_cast<QVDB::code_page_id>(46);

constexpr QVDB::CellEdgeMask kEdges[4] = {QVDB::kTopMask, QVDB::kRightMask, QVDB::kBottomMask, QVDB::kLeftMask};
constexpr QVDB::GridLineType kEdgeLines[4] = {QVDB::kHorzTop, QVDB::kVertRight, QVDB::kHorzBottom,
                                              QVDB::kVertLeft};

double checksumOf(const QVDB::String& text, QVDbDatabase* db) {
  return QVCharMapper::getCheckSumAnsi(AnsiString(text, db != nullptr ? db->getDWGCODEPAGE() : kDefaultCodePage));
}

bool sameRange(const QVCellRange& a, const QVCellRange& b) {
  return a.m_topRow == b.m_topRow && a.m_leftColumn == b.m_leftColumn && a.m_bottomRow == b.m_bottomRow &&
         a.m_rightColumn == b.m_rightColumn;
}

bool isEmpty(const QVCellRange& range) { return sameRange(range, QVCellRange()); }

// The content's edge of (row, column) takes the grid's edge of the cell
// given.
void copyEdge(const QVDbTableImpl& table, QVDbTableContent& content, int row, int column, QVDB::GridLineType line,
              unsigned fromRow, unsigned fromColumn, QVDB::CellEdgeMask edge) {
  content.setGridColor(row, column, line, table.gridColor(fromRow, fromColumn, edge));
  content.setGridLineWeight(row, column, line, table.gridLineWeight(fromRow, fromColumn, edge));
  content.setGridVisibility(row, column, line, table.gridVisibility(fromRow, fromColumn, edge));
}

// A covered cell takes the outer edges of the merge it lies in.
void copyOuterEdges(const QVDbTableImpl& table, QVDbTableContent& content, int row, int column) {
  const QVCellRange range = content.getMergeRange(row, column);
  if (isEmpty(range))
    return;
  const auto top = static_cast<unsigned>(range.m_topRow);
  const auto left = static_cast<unsigned>(range.m_leftColumn);
  const auto c = static_cast<unsigned>(column);
  if (row == range.m_topRow)
    copyEdge(table, content, row, column, QVDB::kHorzTop, top, left, QVDB::kTopMask);
  if (row == range.m_bottomRow)
    copyEdge(table, content, row, column, QVDB::kHorzBottom, top, left, QVDB::kBottomMask);
  if (column == range.m_leftColumn)
    copyEdge(table, content, row, column, QVDB::kVertLeft, top, c, QVDB::kLeftMask);
  if (column == range.m_rightColumn)
    copyEdge(table, content, row, column, QVDB::kVertRight, top, c, QVDB::kRightMask);
}

// An edge whose values the cell across holds is that cell's to give: the
// content holds it on one side, as the grid does.
void copyEdges(const QVDbTableImpl& table, QVDbTableContent& content, const QVInternalCell& cell, unsigned row,
               unsigned column) {
  for (unsigned e = 0; e < 4; ++e) {
    const auto bit = static_cast<std::uint32_t>(kEdges[e]);
    if ((cell.m_edgeFlags & bit) != 0 && (cell.m_virtualEdgeFlags & bit) != 0)
      continue;
    copyEdge(table, content, static_cast<int>(row), static_cast<int>(column), kEdgeLines[e], row, column, kEdges[e]);
  }
}

// Whether the grid's cell holds a format of its own (its alignment, fill,
// colours, text style or height), not an edge.
bool holdsOwnFormats(const QVInternalCell& cell) {
  for (const QVOverrideList::Entry& entry : cell.m_overrides.entries())
    if (entry.key >= keys::kCellAlignment && entry.key <= keys::kCellTextHeight)
      return true;
  return false;
}

// Writes a cell of the content with its state unlocked, then puts the
// state back.
template <class Write>
void unlocked(QVDbTableContent& content, int row, int column, Write write) {
  const QVDB::CellState state = content.cellState(row, column);
  content.setCellState(row, column, QVDB::kCellStateNone);
  write();
  content.setCellState(row, column, state);
}

// What a rebuild of a table's grid from its content changes, kept aside.
struct GridState {
  explicit GridState(const QVDbTableImpl& table)
      : styleId(table.m_tableStyleId), flagsValue(table.m_flagsValue), columns(table.m_numColumns),
        rows(table.m_numRows), columnWidths(table.m_columnWidths), rowHeights(table.m_rowHeights),
        overrides(table.m_overrides), cells(table.m_cells), stateFlags(table.m_stateFlags) {
    std::copy(std::begin(table.m_tableFlags), std::end(table.m_tableFlags), std::begin(masks));
  }
  void restore(QVDbTableImpl& table) const {
    table.m_tableStyleId = styleId;
    table.m_flagsValue = flagsValue;
    table.m_numColumns = columns;
    table.m_numRows = rows;
    table.m_columnWidths = columnWidths;
    table.m_rowHeights = rowHeights;
    std::copy(std::begin(masks), std::end(masks), std::begin(table.m_tableFlags));
    table.m_overrides = overrides;
    table.m_cells = cells;
    table.m_stateFlags = stateFlags;
  }

  QVDbObjectId styleId;
  std::int32_t flagsValue;
  std::uint32_t columns;
  std::uint32_t rows;
  QVArray<double> columnWidths;
  QVArray<double> rowHeights;
  std::uint32_t masks[4] = {0, 0, 0, 0};
  QVOverrideList overrides;
  QVArray<QVArray<QVInternalCell>> cells;
  std::uint8_t stateFlags;
};

}  // namespace

// ================================================================= cell

void QVInternalCell::setRoudtripData(double checksum, unsigned flags, unsigned extendedFlag, const resbuf* value,
                                     QVDbDatabase* db) {
  // A text edited since the data was written keeps its value.
  if (std::fabs(checksumOf(getText(), db) - checksum) <= kTolerance) {
    m_extendedFlag = extendedFlag;
    if (value != nullptr)
      m_value.set(*value);
  }
  if ((flags & kKeyBits) == m_flagOverrides)
    m_flagOverrides = flags;
}

// ============================================================ the readers

resbuf* QVDbTableImpl::read2008RoundTripData(resbuf* marker, QVDB::SaveFileType fileType, QVBreakData* out) {
  QVDbDatabase* db = database();
  QVDbFilerController* controller =
      db != nullptr && fileType == QVDB::kDwg ? QVDbDatabaseImpl::getImpl(db)->filerController() : nullptr;
  const auto owned = [&](const resbuf* item) {
    const QVDbObjectId id = ResBufHelper::getObjectId(item, db);
    if (controller != nullptr && !id.isNull())
      controller->addReference(id, QVDB::kHardOwnershipRef);
    return id;
  };
  // Reads n row ranges after `item`; the last element read, or null when the
  // chain ends inside a range. The ranges are appended as they come, so a
  // count is bounded by the elements there are.
  const auto ranges = [&](resbuf* item, std::int64_t n) -> resbuf* {
    for (std::int64_t k = 0; k < n; ++k) {
      QVBreakRowRange range;
      resbuf* position = item->next;
      resbuf* first = position != nullptr ? position->next : nullptr;
      resbuf* last = first != nullptr ? first->next : nullptr;
      if (last == nullptr)
        return nullptr;
      if (position->restype == 10)
        range.m_offset = ResBufHelper::get3DPoint(position).asVector();
      if (first->restype == 90)
        range.m_startRow = ResBufHelper::getInt32(first);
      if (last->restype == 90)
        range.m_endRow = ResBufHelper::getInt32(last);
      out->m_rowRanges.push_back(range);
      item = last;
    }
    return item;
  };
  int flag = 0;
  unsigned seen90 = 0;
  for (resbuf* item = marker->next; item != nullptr; item = item->next) {
    switch (item->restype) {
      case 70:
        flag = ResBufHelper::getInt16(item);
        if (flag == 2)
          flag = 0;
        break;
      case 90: {
        const int value = ResBufHelper::getInt32(item);
        ++seen90;
        if (flag != 0 && seen90 == 1) {
          out->m_option = static_cast<std::uint32_t>(value);
        } else if (flag != 0 && seen90 == 2) {
          out->m_flowDirection = static_cast<std::uint32_t>(value);
        } else if (flag == 0 || seen90 == 3) {
          item = ranges(item, value);
          if (item == nullptr)
            return nullptr;
        }
        // Later ones count the sub-tables, which are named one by one.
        break;
      }
      case 40: {
        out->m_spacing = ResBufHelper::getDouble(item);
        resbuf* first = item->next;
        resbuf* second = first != nullptr ? first->next : nullptr;
        resbuf* count = second != nullptr ? second->next : nullptr;
        if (count == nullptr)
          return nullptr;
        if (first->restype == 90)
          out->m_reserved1 = static_cast<std::uint32_t>(ResBufHelper::getInt32(first));
        if (second->restype == 90)
          out->m_reserved2 = static_cast<std::uint32_t>(ResBufHelper::getInt32(second));
        item = count;
        if (count->restype != 90)
          break;
        const std::int64_t m = ResBufHelper::getInt32(count);
        for (std::int64_t k = 0; k < m; ++k) {
          QVBreakHeight height;
          resbuf* position = item->next;
          resbuf* value = position != nullptr ? position->next : nullptr;
          resbuf* flags = value != nullptr ? value->next : nullptr;
          if (flags == nullptr)
            return nullptr;
          if (position->restype == 10)
            height.m_offset = ResBufHelper::get3DPoint(position).asVector();
          if (value->restype == 40)
            height.m_height = ResBufHelper::getDouble(value);
          if (flags->restype == 90)
            height.m_flag = ResBufHelper::getInt32(flags);
          out->m_breakHeights.push_back(height);
          item = flags;
        }
        break;
      }
      case 330:
        out->m_objectIds.push_back(ResBufHelper::getObjectId(item, db));
        break;
      case 360:
        m_contentId = owned(item);
        break;
      case 361:
        m_geometryId = owned(item);
        break;
      case kSectionCode:
        return item;
      default:
        QV_FATAL();
    }
  }
  return nullptr;
}

resbuf* QVDbTableImpl::read2007RoundTripData(resbuf* marker, bool& cellsApplied) {
  cellsApplied = false;
  QVDbDatabase* db = database();
  unsigned seen90 = 0;
  unsigned seen91 = 0;
  unsigned seen92 = 0;
  std::int64_t rows = -1;
  std::int64_t columns = -1;
  std::int32_t dataType = 0;
  std::int32_t unitType = 0;
  QVDB::String format;
  const auto store = [&](std::uint32_t key) { setValue(key, QVFormatData{dataType, unitType, format}); };
  const auto text = [](const resbuf* item) {
    const QVDB::String* value = ResBufHelper::getString(item);
    return value != nullptr ? *value : QVDB::String();
  };
  for (resbuf* item = marker->next; item != nullptr; item = item->next) {
    switch (item->restype) {
      case 90:
        if (seen90++ == 0)
          rows = ResBufHelper::getInt32(item);
        break;
      case 91:
        if (seen91++ == 0)
          columns = ResBufHelper::getInt32(item);
        else
          store(keys::kDataFormat + 1);
        break;
      case 92:
        if (seen92++ == 0)
          dataType = ResBufHelper::getInt32(item);
        else
          store(keys::kDataFormat + 2);
        break;
      case 93:
      case 95:
      case 97:
        unitType = ResBufHelper::getInt32(item);
        break;
      case 94:
      case 96:
        dataType = ResBufHelper::getInt32(item);
        break;
      case 1:
        format = text(item);
        store(keys::kDataFormat);
        break;
      case 2: {
        const QVDB::String value = text(item);
        if (value != QVDB::String(kPre2007Cells)) {
          format = value;
          store(keys::kDataFormat + 1);
          break;
        }
        resbuf* next = item->next;
        if (next == nullptr)
          return nullptr;
        item = next;
        if (rows != static_cast<std::int64_t>(m_numRows) || columns != static_cast<std::int64_t>(m_numColumns))
          break;
        if (next->restype != 360) {
          cellsApplied = false;
          return next;
        }
        // The per-cell data sits in a data table, which this engine does
        // not read: the cells keep what the file's grid gives them.
        if (!ResBufHelper::getObjectId(next, db).isNull())
          Log::Get("core")->warn("table %llX: the cell data of the older round trip is passed over",
                                 static_cast<unsigned long long>(static_cast<std::uint64_t>(objectId().handle())));
        break;
      }
      case 3:
        format = text(item);
        store(keys::kDataFormat + 2);
        break;
      case 360:
        break;
      case kSectionCode:
        return item;
      default:
        QV_FATAL();
    }
  }
  return nullptr;
}

// ========================================================= the content

void QVDbTableImpl::makeContent(QVDbObject*) {
  QVDbTableContent& content = m_content;
  QVDbDatabase* db = database();
  if (!m_tableStyleId.isNull()) {
    content.setTableStyleId(m_tableStyleId);
  } else if (db != nullptr) {
    m_tableStyleId = db->tablestyle();
    content.setTableStyleId(m_tableStyleId);
  }
  content.setFlowDirection(flowDirection());
  const int rows = static_cast<int>(m_numRows);
  const int columns = static_cast<int>(m_numColumns);
  if (content.numRows() != rows || content.numColumns() != columns) {
    content.setSize(rows, columns);
    const auto pair = [&content](double value, QVDB::CellMargin first, QVDB::CellMargin second) {
      if (std::fabs(content.margin(-1, -1, first) - value) > kTolerance ||
          std::fabs(content.margin(-1, -1, second) - value) > kTolerance) {
        content.setMargin(-1, -1, first, value);
        content.setMargin(-1, -1, second, value);
      }
    };
    pair(vertCellMargin(), QVDB::kCellMarginTop, QVDB::kCellMarginBottom);
    pair(horzCellMargin(), QVDB::kCellMarginLeft, QVDB::kCellMarginRight);
  }
  for (int r = 0; r < rows && r < content.numRows() && static_cast<unsigned>(r) < m_rowHeights.size(); ++r)
    content.setRowHeight(r, m_rowHeights[static_cast<unsigned>(r)]);
  for (int c = 0; c < columns && c < content.numColumns() && static_cast<unsigned>(c) < m_columnWidths.size(); ++c)
    content.setColumnWidth(c, m_columnWidths[static_cast<unsigned>(c)]);

  const QVDbTableStyle* style = getTableStyle();
  for (int r = 0; r < rows && r < content.numRows(); ++r) {
    const auto row = static_cast<unsigned>(r);
    const QVDB::RowType type = rowType(row);
    content.setCellStyle(r, -1, type == QVDB::kTitleRow ? L"_TITLE" : type == QVDB::kHeaderRow ? L"_HEADER" : L"_DATA");
    for (int c = 0; c < columns && c < content.numColumns(); ++c) {
      const auto column = static_cast<unsigned>(c);
      const QVInternalCell* cell = getCell(row, column);
      if (cell == nullptr)
        continue;
      unlocked(content, r, c, [&] {
        if (cell->m_merged) {
          copyOuterEdges(*this, content, r, c);
          // A covered cell of formats of its own keeps them in a content
          // of its own, as the file's grid made from a content holds them.
          if (!holdsOwnFormats(*cell))
            return;
        }
        if (content.numContents(r, c) == 0)
          content.createContent(r, c, -1);
        double checksum = 0.0;
        QVOverrideValue value;
        if (cell->m_type == QVDB::kBlockCell) {
          content.setBlockTableRecordId(r, c, cell->m_id);
          content.setAutoScale(r, c, cell->m_autoFit);
          // A block that fits its cell keeps the scale the file gives it,
          // so that the grid made from the content gives it back.
          if (std::fabs(cell->m_blockScale) > kTolerance)
            content.setScale(r, c, cell->m_blockScale);
          content.setRotation(r, c, cell->m_rotation);
          for (const QVTableAttrDef& attribute : cell->m_blockAttribs)
            if (!attribute.m_attDefId.isNull())
              content.setBlockAttributeValue(r, c, attribute.m_attDefId, attribute.m_text.c_str());
        } else if (cell->m_type == QVDB::kTextCell) {
          // The value's flags as the file gave them, before the text is
          // formatted and cached.
          QVValueImpl* read = QVValueImpl::getImpl(&cell->m_value);
          const std::uint32_t readFlags = read->flags();
          checksum = checksumOf(cell->getText(), db);
          read->setFlags(readFlags);
          if (!cell->m_id.isNull()) {
            static_cast<QVDbLinkedTableData&>(content).setFieldId(r, c, cell->m_id);
          } else if (cell->m_value.isValid() || !cell->m_merged) {
            content.setValue(r, c, cell->m_value);
            content.setDataType(r, c, cell->m_value.dataType(), cell->m_value.unitType());
            const wchar_t* format = cell->m_value.getFormat();
            content.setDataFormat(r, c, format != nullptr ? format : L"");
            // Giving the content the value's own format marks the format
            // set: the value keeps its flags as read, which a save writes.
            QVValue kept;
            if (content.getValue(r, c, kept) == QVDB::eOk && kept.dataType() == cell->m_value.dataType()) {
              QVValueImpl::getImpl(&kept)->setFlags(readFlags);
              content.setValue(r, c, kept);
            }
          }
          content.setRotation(r, c, cell->m_rotation);
          // The cell's own text style and height are the grid's; without
          // them the content's answer is made the cell's own.
          if ((cell->m_flagOverrides & kTextStyleBit) != 0) {
            const QVDbObjectId textStyle = cell->getValue(keys::kCellTextStyle, value)
                                               ? std::get<QVDbObjectId>(value)
                                               : content.textStyle(r, c);
            if (!textStyle.isNull())
              content.setTextStyle(r, c, textStyle);
          }
          const double height =
              cell->getValue(keys::kCellTextHeight, value) ? std::get<double>(value) : content.textHeight(r, c);
          if (height > kTolerance)
            content.setTextHeight(r, c, height);
        }
        const QVDB::CellAlignment alignment = alignmentImpl(row, column);
        if (style == nullptr || alignment != style->alignment(type))
          content.setAlignment(r, c, alignment);
        if (cell->getValue(keys::kCellBackgroundFillNone, value) && std::get<bool>(value)) {
          QVCmColor none;
          none.setColorMethod(QVCmEntityColor::kNone);
          content.setBackgroundColor(r, c, none);
        } else if ((cell->m_flagOverrides & kBackgroundBit) != 0) {
          const QVCmColor background = cell->getValue(keys::kCellBackgroundColor, value) ? std::get<QVCmColor>(value)
                                                                                        : content.backgroundColor(r, c);
          if (background.colorMethod() != kColorMethodNone)
            content.setBackgroundColor(r, c, background);
        }
        if ((cell->m_flagOverrides & kContentColorBit) != 0)
          content.setContentColor(r, c,
                                  cell->getValue(keys::kCellContentColor, value) ? std::get<QVCmColor>(value)
                                                                                : content.contentColor(r, c));
        if (cell->m_merged)
          return;
        // Flagged as a value read from a file is, so that a save and a
        // read give it back the same.
        QVValue stored(checksum);
        stored.setFormat(L"");
        content.setCustomData(r, c, kChecksumKey, &stored);
        copyEdges(*this, content, *cell, row, column);
        if (cell->m_mergedHeight > 1 || cell->m_mergedWidth > 1) {
          const QVCellRange range{r, c, r + static_cast<int>(cell->m_mergedHeight) - 1,
                                  c + static_cast<int>(cell->m_mergedWidth) - 1};
          const QVCellRange current = content.getMergeRange(r, c);
          if (isEmpty(current)) {
            content.merge(range);
          } else if (!sameRange(current, range)) {
            // The content's own unmerge is not offered: the range is taken
            // out of the list directly.
            if (QVDbLinkedTableDataImpl* data = QVDbLinkedTableDataImpl::getImpl(&content)) {
              QVArray<QVCellRange> kept;
              for (const QVCellRange& held : data->m_mergedRanges)
                if (!sameRange(held, current))
                  kept.push_back(held);
              data->m_mergedRanges = kept;
            }
            content.merge(range);
          }
        }
      });
    }
  }
  for (std::uint64_t& cache : m_generationCaches)
    cache = 0;
  // No geometry object is made here: the saves file no record that ties one
  // to the table, so each load of a saved drawing would leave another.
  m_stateFlags = static_cast<std::uint8_t>(m_stateFlags & ~kGridAsRead);
}

void QVDbTableImpl::composeData(QVDbObject* table, QVDB::AcDbDwgVersion version, QVDB::SaveFileType fileType) {
  if (static_cast<int>(version) <= kLastGridVersion || fileType != QVDB::kDwg)
    makeContent(table);
  else
    adoptContent();
}

void QVDbTableImpl::adoptContent() {
  // The grid follows the content; the content stays as the file gave it.
  rebuildGridForFiling();
  m_stateFlags = static_cast<std::uint8_t>(m_stateFlags & ~kGridAsRead);
}

void QVDbTableImpl::correctDataFormat() {
  QVDbTableContent& content = m_content;
  const int rows = content.numRows();
  const int columns = content.numColumns();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const int contents = content.numContents(r, c);
      for (int k = 0; k < contents; ++k) {
        if (content.contentType(r, c, k) != kCellContentTypeValue)
          continue;
        const QVDB::String format = content.dataFormat(r, c, k);
        if (format.isEmpty())
          continue;
        QVValue value;
        if (content.getValue(r, c, k, QVValue::kFormatDefault, value) != QVDB::eOk)
          continue;
        const wchar_t* own = value.getFormat();
        if (own != nullptr && *own != L'\0')
          continue;
        value.setFormat(format.c_str());
        content.setValue(r, c, k, value);
      }
    }
  }
}

void QVDbTableImpl::copyLockedFormat(QVDbObject*) {
  QVDbTableContent& content = m_content;
  const int rows = static_cast<int>(m_numRows);
  const int columns = static_cast<int>(m_numColumns);
  if (content.numRows() != rows || content.numColumns() != columns)
    return;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const auto row = static_cast<unsigned>(r);
      const auto column = static_cast<unsigned>(c);
      const QVInternalCell* cell = getCell(row, column);
      if (cell == nullptr || content.isFormatEditable(r, c))
        continue;
      unlocked(content, r, c, [&] {
        if (cell->m_merged) {
          copyOuterEdges(*this, content, r, c);
          return;
        }
        if ((cell->m_flagOverrides & kTextStyleBit) != 0 && !content.textStyle(r, c).isNull())
          content.setTextStyle(r, c, content.textStyle(r, c));
        const double height = content.textHeight(r, c);
        if (height > kTolerance)
          content.setTextHeight(r, c, height);
        content.setAutoScale(r, c, cell->m_autoFit);
        if (std::fabs(cell->m_blockScale) > kTolerance)
          content.setScale(r, c, cell->m_blockScale);
        content.setRotation(r, c, cell->m_rotation);
        content.setAlignment(r, c, content.alignment(r, c));
        const QVCmColor background = content.backgroundColor(r, c);
        if (background.colorMethod() != kColorMethodNone && (cell->m_flagOverrides & kBackgroundBit) != 0)
          content.setBackgroundColor(r, c, background);
        if ((cell->m_flagOverrides & kContentColorBit) != 0)
          content.setContentColor(r, c, content.contentColor(r, c));
        copyEdges(*this, content, *cell, row, column);
      });
    }
  }
}

void QVDbTableImpl::makeTableGeometryData() {
  if (!m_geometryId.isNull())
    return;
  QVDbDatabase* db = database();
  QVRxClass* cls = QVDbTableGeometry::desc();
  if (db == nullptr || cls == nullptr)
    return;
  auto* geometry = dynamic_cast<QVDbTableGeometry*>(cls->create());
  if (geometry == nullptr)
    return;
  QVDbObjectId id;
  if (db->addAcDbObject(id, geometry, QVDbObjectId(), QVDbHandle()) != QVDB::eOk) {
    delete geometry;
    return;
  }
  m_geometryId = id;
  QVDbTableGeometryImpl* data = QVDbTableGeometryImpl::getImpl(geometry);
  data->m_numRows = static_cast<std::int32_t>(m_numRows);
  data->m_numColumns = static_cast<std::int32_t>(m_numColumns);
  data->m_cells.clear();
  for (unsigned r = 0; r < m_numRows; ++r)
    data->m_cells.push_back(QVArray<QVCellGeometry>(m_numColumns, QVCellGeometry()));
}

// ====================================================== save conversion

void QVDbTableImpl::convertOnSave(QVDbObject* table, QVDB::SaveFileType fileType, QVDB::AcDbDwgVersion version) {
  const int number = static_cast<int>(version);
  const bool flagsFiled = number >= kFirstValueFlagsVersion;
  const bool gridFile = fileType != QVDB::kDwg || number <= kLastGridVersion;
  bool kept = true;
  // A read-back is measured by the grid the next R2018 DXF file holds: the
  // grid made from the content, unless the grid is as a file gave it. A DXF
  // file holds that grid, as does an older DWG file of stale counts; an
  // older DWG file holds the grid as it is, a newer one the content. Each
  // read of a file of the grid makes the content from the grid it reads.
  const bool asRead = (m_stateFlags & kGridAsRead) != 0;
  const bool stale = static_cast<std::uint32_t>(m_content.numRows()) != m_numRows ||
                     static_cast<std::uint32_t>(m_content.numColumns()) != m_numColumns;
  const bool heldFiled = fileType == QVDB::kDwg && gridFile && !stale;
  const GridState held(*this);
  if (!asRead) {
    rebuildGridForFiling();
    // The values of a grid held apart from its content come back as held.
    if (heldFiled)
      kept = sameFiledValues(held.cells, m_cells);
  }
  if (!gridFile)
    kept = kept && gridValuesFromContent();
  for (const QVArray<QVInternalCell>& row : m_cells)
    for (const QVInternalCell& cell : row) {
      const QVValueImpl* value = QVValueImpl::getImpl(&cell.m_value);
      // A text cell's value travels as its text, which the read takes as a
      // string; a block cell's not at all, and the grid made from the
      // content that read makes gives it none.
      if (!flagsFiled && cell.m_type == QVDB::kBlockCell)
        kept = kept && value->flags() == (QVValueImpl::kUnset | QVValueImpl::kFormatNotSet) &&
               cell.m_value.dataType() == QVValue::kUnknown &&
               value->valueString().isEmpty() && value->formatString().isEmpty();
      else if (!flagsFiled)
        kept = kept && value->flags() == QVValueImpl::kFormatNotSet && value->valueString().isEmpty() &&
               (cell.m_type != QVDB::kTextCell || !cell.m_id.isNull() || cell.m_value.dataType() == QVValue::kString);
    }
  // A DXF file before AC1018 holds a colour by its index alone.
  if (fileType == QVDB::kDxf && number < kFirstTrueColorDxfVersion)
    kept = kept && !filesTrueColors();
  if (!asRead && fileType == QVDB::kDwg && (heldFiled || !gridFile))
    held.restore(*this);
  if (!kept)
    QVDbDatabaseImpl::leftOutByVersionOf(table);
  QVDbBlockReferenceImpl::convertOnSave(table, fileType, version);
}

// ====================================================== load conversion

void QVDbTableImpl::convertOnLoad(QVDbObject* table, QVDB::SaveFileType fileType, QVDB::AcDbDwgVersion version) {
  QVDbDatabase* db = database();
  QVDbDatabaseImpl* dbImpl = db != nullptr ? QVDbDatabaseImpl::getImpl(db) : nullptr;
  const bool recomposed = dbImpl != nullptr && dbImpl->isRecomposed(objectId());
  QVDbBlockReferenceImpl::convertOnLoad(table, fileType, version);
  const int number = static_cast<int>(version);
  const bool gridFile = fileType != QVDB::kDwg || number <= kLastGridVersion;
  const bool hasGrid = m_numRows > 0 && m_numColumns > 0;
  if (hasGrid && gridFile) {
    updateFlagOverrides();
    if (number <= kBeforeR2007)
      correctTextCoding();
  }

  auto* dictionary =
      table != nullptr ? table->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite) : nullptr;
  QVDbObject* entry = nullptr;
  if (dictionary == nullptr || dictionary->getAt(kRoundTripEntry, entry, QVDB::kForWrite) != QVDB::eOk) {
    composeData(table, version, fileType);
    return;
  }
  auto* record = dynamic_cast<QVDbXrecord*>(entry);
  resbuf* chain = nullptr;
  if (record != nullptr)
    record->rbChain(&chain, db);
  const QVSharedPtr<resbuf> holder = ResBufHelper::getHolder(chain);
  if (chain == nullptr) {
    composeData(table, version, fileType);
    return;
  }

  QVBreakData read;
  bool sectionOf2008 = false;
  bool cellsApplied = false;
  bool walked = true;
  bool dropped = false;
  const auto dropRecord = [&] {
    // What the record owns stays with the table (a data table of a newer
    // program among it): erased with the record, it would belong to nothing.
    // What the conversion takes over is erased below.
    for (const resbuf* item = chain; item != nullptr; item = item->next) {
      const int kind = QVDxfCode::GetType(item->restype);
      if (kind != QVDxfCode::HardOwnershipId && kind != QVDxfCode::SoftOwnershipId)
        continue;
      const QVDbObjectId id = ResBufHelper::getObjectId(item, db);
      auto* owned = id.isNull() || id.isErased() ? nullptr : id.openObject<QVDbObject>(QVDB::kForWrite);
      if (owned != nullptr && owned->ownerId() == record->objectId())
        owned->setOwnerId(objectId());
    }
    record->erase(true);
    table->releaseExtensionDictionary();
    dropped = true;
  };
  for (resbuf* item = chain; item != nullptr;) {
    const QVDB::String* name = item->restype == kSectionCode ? ResBufHelper::getString(item) : nullptr;
    if (name == nullptr) {
      item = item->next;
      continue;
    }
    if (*name == QVDB::String(k2008Section)) {
      resbuf* end = read2008RoundTripData(item, fileType, &read);
      if (recomposed) {
        dropRecord();
        walked = false;
        break;
      }
      if (end == nullptr) {
        walked = false;
        break;
      }
      sectionOf2008 = true;
      item = end;
    } else if (*name == QVDB::String(kPre2007Section)) {
      bool applied = false;
      resbuf* end = read2007RoundTripData(item, applied);
      if (applied) {
        cellsApplied = true;
        updateFlagOverrides();
      }
      if (end == nullptr)
        break;
      // A section that ended at the next one's marker leaves that to read.
      item = end->restype == kSectionCode ? end : end->next;
    } else {
      item = item->next;
    }
  }
  if (walked && !sectionOf2008 && cellsApplied)
    dropRecord();

  const unsigned subTables = read.m_objectIds.size();
  for (const QVDbObjectId& id : read.m_objectIds)
    if (auto* object = id.openObject<QVDbObject>(QVDB::kForWrite))
      object->erase(true);
  read.m_objectIds.clear();

  QVDbLinkedTableDataImpl* linked = QVDbLinkedTableDataImpl::getImpl(&m_content);
  const auto evaluateFormulas = [&] {
    if (fileType != QVDB::kDwg && linked != nullptr)
      linked->setFormulaEvaluationOption();
  };
  if (m_contentId.isNull()) {
    if (gridFile) {
      makeContent(table);
      evaluateFormulas();
    } else {
      if (subTables > 0)
        m_breakData = read;
      adoptContent();
    }
    return;
  }

  auto* separate = m_contentId.openObject<QVDbTableContent>(QVDB::kForWrite);
  const auto copySeparate = [&] {
    QVDbTableContentImpl::getImpl(&m_content)->deepCopy(QVDbObjectImpl::getImpl(separate));
  };
  if (gridFile) {
    if (subTables > 0)
      m_breakData = read;
    if (separate != nullptr) {
      copySeparate();
      correctDataFormat();
      if (subTables == 0)
        copyLockedFormat(table);
    }
  } else if (separate != nullptr) {
    bool copy = false;
    if (separate->numRows() == m_content.numRows() && separate->numColumns() == m_content.numColumns()) {
      if (subTables > 0) {
        copy = true;
      } else {
        for (int r = 0; r < separate->numRows() && !copy; ++r)
          for (int c = 0; c < separate->numColumns() && !copy; ++c)
            copy = separate->numContents(r, c) > 1 ||
                   (separate->numContents(r, c) == 1 && separate->contentType(r, c, 0) == kCellContentTypeField);
      }
    } else {
      copy = subTables > 0 && (m_breakData.m_option & QVDB::kTableBreakEnableBreaking) != 0;
    }
    if (subTables > 0 && copy)
      m_breakData = read;
    if (copy)
      copySeparate();
  }
  if (separate != nullptr) {
    separate->erase(true);
    m_contentId = QVDbObjectId();
  }

  const auto* geometry = m_geometryId.openObject<QVDbTableGeometry>(QVDB::kForRead);
  const QVDbTableGeometryImpl* geometryData = geometry != nullptr ? QVDbTableGeometryImpl::getImpl(geometry) : nullptr;
  const bool sameGeometry = geometryData != nullptr && !geometry->isErased() &&
                            geometryData->m_numRows == static_cast<std::int32_t>(m_numRows) &&
                            geometryData->m_numColumns == static_cast<std::int32_t>(m_numColumns);
  // The geometry that the record owned outlives it: the table keeps it.
  if (dropped && geometry != nullptr && table != nullptr)
    if (auto* kept = m_geometryId.openObject<QVDbTableGeometry>(QVDB::kForWrite))
      kept->setOwnerId(table->objectId());
  if (subTables == 0 && hasGrid && (!sameGeometry || fileType == QVDB::kDxf))
    makeContent(table);
  else
    adoptContent();
  if (db != nullptr && table != nullptr) {
    OwnerIdUpdateFiler owners(db);
    owners.updateSubObjectsIds(&m_content, table->objectId());
  }
  if (m_content.tableStyleId().isNull()) {
    if (!m_tableStyleId.isNull())
      m_content.setTableStyleId(m_tableStyleId);
    else
      setDefaultTableStyle(db);
  }
  evaluateFormulas();
}
