/*
 * Keeps a table as rows of cells with a parallel list of column records, and gives access to the
 * values, fields, blocks, custom data and styles in them. The content setters look up the cell,
 * refuse a protected one and then change one of its contents; values and fields set in a linked
 * cell also mark it as modified. A field content holds the id of a field object, whose value is
 * preferred to the one stored in the cell. Reading such a value may evaluate the field and lead
 * back into other cells, which a state in the cell and a depth counter per thread keep finite. The
 * list of field ids is derived from the cells and has to be rebuilt after edits.
 */
#include "Table/DbLinkedTableDataImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/FdFieldValue.h>
#include <QV/Logger/Log.h>

#include "Objects/ValueImpl.h"
#include "Table/DbTableStyleImpl.h"

#include <memory>
#include <stdexcept>

namespace {

// Either bit is enough to refuse a change, since the masks are tested for a nonzero result.
constexpr int kContentProtected = QVDB::kCellStateContentLocked | QVDB::kCellStateContentReadOnly;
constexpr int kFormatProtected = QVDB::kCellStateFormatLocked | QVDB::kCellStateFormatReadOnly;
// The closing space belongs to the marker, so a longer word that merely begins the same way does
// not match.
constexpr wchar_t kFormulaMarker[] = L"\\AcExpr ";
// Stands in for rows whose style name is not found; see setCellStyle.
constexpr wchar_t kDataStyleName[] = L"_DATA";
// Given as the value of a cell that takes part in a cycle or is nested too deep.
constexpr wchar_t kCycleText[] = L"####";

// The mark of a cell whose field evaluation runs, and of one that met
// itself while it ran.
constexpr short kEvaluating = 1;
// An m_evalState of 0 means that no evaluation runs. This value lasts only until the
// EvaluationMark of the cell goes out of scope.
constexpr short kCycleFound = 3;
// Field evaluations of cells inside one another; a drawing whose fields read
// cells that read cells ... stops here.
constexpr int kMaxEvaluationDepth = 16;
// Counts the live EvaluationMark objects of this thread, across tables, so a chain that runs
// through several tables meets the same limit.
thread_local int t_evaluationDepth = 0;

bool contentProtected(const QVCellData& cell) { return (cell.m_state & kContentProtected) != 0; }

bool linked(const QVCellData& cell) { return (cell.m_state & QVDB::kCellStateLinked) != 0; }

// Unlinked cells are left alone, because the flag records a difference from linked data.
void markContentChanged(QVCellData& cell) {
  if (linked(cell))
    cell.m_state = static_cast<QVDB::CellState>(cell.m_state | QVDB::kCellStateContentModifiedAfterUpdate);
}

// kGeneral counts as text too, so such values also go through the text conversions of getValue.
bool isTextValue(const QVValue& value) {
  const QVValue::DataType type = value.dataType();
  return type == QVValue::kString || type == QVValue::kGeneral;
}

QVDB::String textOf(const QVValue& value) {
  QVDB::String text;
  value.get(text);
  return text;
}

// The plain text of a text with multiline text format codes.
QVDB::String plainText(const QVDB::String& text, QVDbDatabase* db) {
  // A temporary MText does the parsing: the coded text goes in as contents and comes back without
  // its codes. With no database its defaults are not set.
  QVDbMText mtext;
  if (db != nullptr)
    mtext.setDatabaseDefaults(db);
  mtext.setContents(text.c_str());
  return mtext.text();
}

// A cheap test that spares building an MText for text without a backslash or an opening brace.
bool hasFormatCodes(const QVDB::String& text) {
  return text.find(L'\\') != QVDB::String::npos || text.find(L'{') != QVDB::String::npos;
}

// Gives null for a null id as well as for an object that is not a field, so callers need just one
// check.
QVDbField* openField(const QVDbObjectId& id, QVDB::OpenMode mode = QVDB::kForRead) {
  if (id.isNull())
    return nullptr;
  return dynamic_cast<QVDbField*>(id.openObject(mode));
}

// The marker may stand anywhere in the code here, whereas getValue wants it at the very start of a
// child's code.
bool isFormulaCode(QVDbField* field) {
  return field->getFieldCode(QVDbField::kForExpression).find(kFormulaMarker) != QVDB::String::npos;
}

// Calls `visit` with each attribute definition of the block, erased
// entities passed over; `visit` returns false to stop.
template <class Visit>
void forEachAttributeDefinition(const QVDbBlockTableRecord* block, Visit visit) {
  // Spares the walk through the entities of a block that has no attribute definitions.
  if (block == nullptr || !block->hasAttributeDefinitions())
    return;
  QVDbBlockTableRecordIterator* it = nullptr;
  if (block->newIterator(it, true, true) != QVDB::eOk || it == nullptr)
    return;
  // The iterator belongs to the caller of newIterator; owning it here frees it also when visit
  // ends the walk early.
  std::unique_ptr<QVDbBlockTableRecordIterator> owned(it);
  for (; !it->done(); it->step(true, true)) {
    QVDbEntity* entity = nullptr;
    // An entity that cannot be opened is passed over. The step stands in the loop header, so
    // continue still moves on.
    if (it->getEntity(entity) != QVDB::eOk)
      continue;
    auto* definition = dynamic_cast<QVDbAttributeDefinition*>(entity);
    if (definition != nullptr && !visit(definition))
      return;
  }
}

// The nested evaluations of cells, undone also when an evaluation throws.
class EvaluationMark {
 public:
  // Made only for a cell whose state is 0, which is why the destructor can put back 0 instead of
  // an earlier state. The mark keeps a reference, so the cell must stay where it is in its array
  // while the evaluation runs.
  explicit EvaluationMark(QVCellData& cell) : m_cell(cell) {
    m_cell.m_evalState = kEvaluating;
    ++t_evaluationDepth;
  }
  ~EvaluationMark() {
    m_cell.m_evalState = 0;
    --t_evaluationDepth;
  }
  EvaluationMark(const EvaluationMark&) = delete;
  EvaluationMark& operator=(const EvaluationMark&) = delete;

 private:
  QVCellData& m_cell;
};

}  // namespace

// A new table has one row, one column and one cell, so columns() gives 1 from the start.
QVDbLinkedTableDataImpl::QVDbLinkedTableDataImpl() {
  m_rows.resize(1);
  m_rows[0].m_cells.resize(1);
  m_columns.resize(1);
}

QVDbLinkedTableDataImpl::~QVDbLinkedTableDataImpl() = default;

QVDbLinkedTableDataImpl* QVDbLinkedTableDataImpl::getImpl(const QVDbObject* object) {
  return dynamic_cast<QVDbLinkedTableDataImpl*>(QVDbObjectImpl::getImpl(object));
}

// ================================================================ structure

int QVDbLinkedTableDataImpl::columns() const {
  // The width is that of the first row, not the length of m_columns. After setSize(0, 4) there are
  // four column records, yet this returns 0.
  return m_rows.empty() ? 0 : static_cast<int>(m_rows[0].m_cells.size());
}

// Returns null outside the range. The pointer leads into m_rows, so resizing the rows can
// invalidate it.
QVRowData* QVDbLinkedTableDataImpl::getRow(int row) {
  return row >= 0 && static_cast<unsigned>(row) < m_rows.size() ? &m_rows[static_cast<unsigned>(row)] : nullptr;
}

const QVRowData* QVDbLinkedTableDataImpl::getRow(int row) const {
  return const_cast<QVDbLinkedTableDataImpl*>(this)->getRow(row);
}

QVColumnData* QVDbLinkedTableDataImpl::getColumnData(int col) {
  return col >= 0 && static_cast<unsigned>(col) < m_columns.size() ? &m_columns[static_cast<unsigned>(col)]
                                                                     : nullptr;
}

const QVColumnData* QVDbLinkedTableDataImpl::getColumnData(int col) const {
  return const_cast<QVDbLinkedTableDataImpl*>(this)->getColumnData(col);
}

// The column is checked against the cells of this very row, because rows hold their own cell lists
// and may differ in length.
QVCellData* QVDbLinkedTableDataImpl::getCellData(int row, int col) {
  QVRowData* record = getRow(row);
  if (record == nullptr || col < 0 || static_cast<unsigned>(col) >= record->m_cells.size())
    return nullptr;
  return &record->m_cells[static_cast<unsigned>(col)];
}

const QVCellData* QVDbLinkedTableDataImpl::getCellData(int row, int col) const {
  return const_cast<QVDbLinkedTableDataImpl*>(this)->getCellData(row, col);
}

// Resizes columns, rows and the cells of each row together, which keeps the table rectangular. The
// type styles are set on old and new records alike: 3 for columns, 2 for rows.
QVDB::ErrorStatus QVDbLinkedTableDataImpl::setSize(int rows, int cols) {
  if (rows < 0 || cols < 0)
    return QVDB::eInvalidInput;
  // Has to run before the resizing, as it compares with the old size. Going from 3 by 4 to 2 by 4
  // drops the merged ranges, since they could reach past the new edge; growing to 5 by 4 keeps
  // them.
  if (static_cast<unsigned>(rows) < m_rows.size() || cols < columns())
    m_mergedRanges.clear();
  m_columns.resize(static_cast<unsigned>(cols));
  for (QVColumnData& column : m_columns)
    column.m_format.m_typeStyle = 3;
  m_rows.resize(static_cast<unsigned>(rows));
  for (QVRowData& row : m_rows) {
    row.m_cells.resize(static_cast<unsigned>(cols));
    row.m_format.m_typeStyle = 2;
  }
  return QVDB::eOk;
}

// =============================================================== cell state

QVDB::CellState QVDbLinkedTableDataImpl::cellState(int row, int col) const {
  const QVCellData* cell = getCellData(row, col);
  return cell != nullptr ? cell->m_state : QVDB::kCellStateNone;
}

QVDB::ErrorStatus QVDbLinkedTableDataImpl::setCellState(int row, int col, QVDB::CellState state) {
  QVCellData* cell = getCellData(row, col);
  if (cell == nullptr)
    return QVDB::eInvalidInput;
  // The linked bit comes from the cell and never from the caller. Passing kCellStateNone to a
  // locked, linked cell unlocks it but leaves it linked, and passing the linked bit to an unlinked
  // cell has no effect.
  cell->m_state = static_cast<QVDB::CellState>((state & ~QVDB::kCellStateLinked) |
                                               (cell->m_state & QVDB::kCellStateLinked));
  return QVDB::eOk;
}

bool QVDbLinkedTableDataImpl::isContentEditable(int row, int col) const {
  const QVCellData* cell = getCellData(row, col);
  return cell != nullptr && !contentProtected(*cell);
}

// More than a query: with markLinked set, a linked cell that may be edited is flagged as changed
// in format. Pass false to ask without leaving a trace.
bool QVDbLinkedTableDataImpl::isFormatEditable(int row, int col, bool markLinked) {
  QVCellData* cell = getCellData(row, col);
  if (cell == nullptr || (cell->m_state & kFormatProtected) != 0)
    return false;
  if (markLinked && linked(*cell))
    cell->m_state = static_cast<QVDB::CellState>(cell->m_state | QVDB::kCellStateFormatModifiedAfterUpdate);
  return true;
}

bool QVDbLinkedTableDataImpl::isLinkedCell(int row, int col) const {
  const QVCellData* cell = getCellData(row, col);
  return cell != nullptr && linked(*cell);
}

// Finds the cell that holds the data link for the given one. On success row and col are moved to
// that cell; when null is returned they keep their values.
const QVCellData* QVDbLinkedTableDataImpl::getMainLinkedCell(int& row, int& col) const {
  const QVCellData* start = getCellData(row, col);
  if (start == nullptr || !linked(*start))
    return nullptr;
  // A cell with a link id of its own is its own main cell, so row and col stay as they are.
  if (!start->m_linkedData.m_dataLinkId.isNull())
    return start;
  // Searches leftwards along the row first and then the rows above, since a linked range extends
  // down and to the right from its main cell.
  for (int i = row; i >= 0; --i) {
    for (int j = col; j >= 0; --j) {
      const QVCellData* cell = getCellData(i, j);
      if (cell == nullptr || cell->m_linkedFlag == 0)
        continue;
      // row and col still hold the place asked for. For (3, 2) and a main cell at (1, 1) with 3
      // rows and 2 columns, 3 < 4 and 2 < 3 hold, so the range covers it; (4, 2) would fall
      // outside.
      if (row < i + cell->m_linkedData.m_rows && col < j + cell->m_linkedData.m_cols) {
        row = i;
        col = j;
        return cell;
      }
    }
  }
  return nullptr;
}

// ================================================================= contents

int QVDbLinkedTableDataImpl::numContents(int row, int col) const {
  // A place without a cell throws instead of giving 0, which would look like a cell without
  // contents.
  const QVCellData* cell = getCellData(row, col);
  if (cell == nullptr)
    throw std::logic_error("eInvalidInput");
  return static_cast<int>(cell->m_contents.size());
}

int QVDbLinkedTableDataImpl::createContent(int row, int col, int index) {
  QVCellData* cell = getCellData(row, col);
  // Where no cell is there is nothing to make a content in.
  if (cell == nullptr)
    return QVDB::eInvalidInput;
  const QVCellContent content;
  // A negative index becomes a very large unsigned number, so -2 appends just as -1 does. In a
  // cell with three contents, index 3 appends and returns 3, while index 1 inserts before the
  // second content and returns 1, moving the later ones up.
  const unsigned at = static_cast<unsigned>(index);
  if (index == -1 || at >= cell->m_contents.size()) {
    cell->m_contents.push_back(content);
    return static_cast<int>(cell->m_contents.size()) - 1;
  }
  cell->m_contents.insert(cell->m_contents.begin() + at, content);
  return index;
}

CellContentType QVDbLinkedTableDataImpl::getContentType(int row, int col) const {
  return getContentType(row, col, 0u);
}

CellContentType QVDbLinkedTableDataImpl::getContentType(int row, int col, unsigned content) const {
  const QVCellData* cell = getCellData(row, col);
  if (cell == nullptr)
    return kCellContentTypeUnknown;
  if (content < cell->m_contents.size())
    return cell->m_contents[content].m_type;
  // Content 0 of a cell without contents is reported as a value, in line with
  // defaultCallSetContent, which creates a content there on the first change. Any other missing
  // content is unknown.
  return content == 0 && cell->m_contents.empty() ? kCellContentTypeValue : kCellContentTypeUnknown;
}

bool QVDbLinkedTableDataImpl::isContentEmpty(int row, int col) const {
  const QVCellData* cell = getCellData(row, col);
  if (cell == nullptr || cell->m_contents.empty())
    return true;
  // Several contents count as filled without a look at what they hold.
  if (cell->m_contents.size() > 1)
    return false;
  const QVCellContent& content = cell->m_contents[0];
  if (content.m_type != kCellContentTypeValue)
    return true;
  const wchar_t* text = nullptr;
  if (content.m_value.get(text) && text != nullptr && text[0] != 0)
    return false;
  // What counts is whether a number can be had, not which one: a value that delivers 0 makes the
  // cell filled.
  int number = 0;
  return !content.m_value.get(number);
}

// The range includes both ends, and a last of -1 stands for the last column record. A range with
// first beyond last is empty, and places without a cell do not count as filled.
bool QVDbLinkedTableDataImpl::isRowEmpty(int row, int first, int last) const {
  if (last == -1)
    last = static_cast<int>(m_columns.size()) - 1;
  for (int col = first; col <= last; ++col)
    if (!isContentEmpty(row, col))
      return false;
  return true;
}

bool QVDbLinkedTableDataImpl::isColumnEmpty(int col, int first, int last) const {
  // As in isRowEmpty, -1 means up to the end, here the last row.
  if (last == -1)
    last = rows() - 1;
  for (int row = first; row <= last; ++row)
    if (!isContentEmpty(row, col))
      return false;
  return true;
}

// The common path of the setters for values, data types and formats: the setter runs only after
// the cell was found, is not protected and has the content. It is called before this method
// returns, so it may capture the caller's locals by reference. It has no result to hand back, so
// eOk means that it was called.
QVDB::ErrorStatus QVDbLinkedTableDataImpl::defaultCallSetContent(
    int row, int col, int content, const std::function<void(QVCellData*, unsigned)>& setter) {
  QVCellData* cell = getCellData(row, col);
  if (cell == nullptr)
    return QVDB::eInvalidInput;
  if (contentProtected(*cell))
    return QVDB::eIsWriteProtected;
  // In a cell without contents the index asked for is ignored: content 3 lands in the new content
  // 0. With one content present, the same 3 is refused with eInvalidInput, as is a negative index.
  if (cell->m_contents.empty()) {
    cell->m_contents.push_back(QVCellContent());
    content = 0;
  }
  const unsigned index = static_cast<unsigned>(content);
  if (index >= cell->m_contents.size())
    return QVDB::eInvalidInput;
  setter(cell, index);
  return QVDB::eOk;
}

// ================================================== values, texts, formats

QVDbDatabase* QVDbLinkedTableDataImpl::formatDatabase() const {
  // Formatting follows the database of the table style, not that of this object; without a style
  // there is none.
  return m_tableStyleId.isNull() ? nullptr : m_tableStyleId.database();
}

QVDB::String QVDbLinkedTableDataImpl::formatted(QVValue& value) const {
  return QVValueImpl::getImpl(&value)->format(formatDatabase());
}

// Reads what is stored and starts no evaluation: a field's value if it is valid, otherwise the
// value kept in the cell.
QVDB::ErrorStatus QVDbLinkedTableDataImpl::getValue(int row, int col, QVValue& value) const {
  const QVCellData* cell = getCellData(row, col);
  if (cell == nullptr) {
    value = QVValue();
    return QVDB::eInvalidInput;
  }
  // Success with value untouched, so the caller should pass in what an empty cell is to mean. A
  // missing cell, by contrast, resets the value.
  if (cell->m_contents.empty())
    return QVDB::eOk;
  const QVCellContent& content = cell->m_contents[0];
  if (content.m_type == kCellContentTypeField) {
    if (QVDbField* field = openField(content.m_id)) {
      field->getValue(value);
      if (value.isValid())
        return QVDB::eOk;
    }
  }
  value = content.m_value;
  return QVDB::eOk;
}

// Unlike the overload above, this one evaluates a field before reading it, and therefore changes
// m_evalState and cannot be const. A missing cell or content gives eOk and leaves value as it came
// in, so the status does not tell whether something was read.
QVDB::ErrorStatus QVDbLinkedTableDataImpl::getValue(int row, int col, unsigned content, QVValue::FormatOption option,
                                                    QVValue& value) {
  QVCellData* cell = getCellData(row, col);
  if (cell == nullptr || content >= cell->m_contents.size())
    return QVDB::eOk;
  QVCellContent& held = cell->m_contents[content];
  if (held.m_type == kCellContentTypeValue) {
    value = held.m_value;
  } else if (held.m_type == kCellContentTypeField) {
    if (QVDbField* field = openField(held.m_id)) {
      // A nonzero state means that a call for this cell is still running further up the stack. If
      // A reads B and B reads A, the second visit to A hands the cycle text to B and marks A,
      // whose outer call then gives the cycle text as well.
      if (cell->m_evalState != 0) {
        // The cell's own evaluation reached it again.
        cell->m_evalState = kCycleFound;
        value = QVValue(kCycleText);
      } else if (t_evaluationDepth >= kMaxEvaluationDepth) {
        Log::Get("core")->warn("cell fields nested deeper than %d: cell (%d, %d) is not evaluated",
                               kMaxEvaluationDepth, row, col);
        value = QVValue(kCycleText);
      } else {
        bool cycle = false;
        {
          EvaluationMark mark(*cell);
          const QVDbObjectIdArray ids(1, held.m_id);
          // Evaluating can lead back into this method for other cells or for this one, which is
          // why the mark must be set before.
          acdbEvaluateFields(QVDbObjectId(), 255, &ids, nullptr, database(), QVFd::kEvalRecursive);
          bool used = false;
          QVDbField* child = nullptr;
          // A successful first child is preferred to the field itself if it gives a long or double
          // or is a formula, so its value keeps its own type.
          if (field->getChild(0, child, QVDB::kForRead) == QVDB::eOk && child != nullptr &&
              (child->evaluationStatus() == QVDbField::kSuccess || (child->state() & 0x10) != 0)) {
            const QVDB::String code = child->getFieldCode(QVDbField::kForExpression);
            QVFdFieldValue childValue;
            child->getValue(childValue);
            const QVValue::DataType type = childValue.dataType();
            if (childValue.isValid() &&
                (type == QVValue::kLong || type == QVValue::kDouble || code.find(kFormulaMarker) == 0)) {
              value = childValue;
              used = true;
            }
          }
          if (!used) {
            // Used when the child did not qualify. If this value is invalid too, value stays
            // unchanged.
            QVFdFieldValue own;
            field->getValue(own);
            if (own.isValid())
              value = own;
          }
          // Must be copied out inside the block, because the destructor of mark sets the state
          // back to 0 at its end.
          cycle = cell->m_evalState == kCycleFound;
        }
        if (cycle)
          value = QVValue(kCycleText);
      }
    }
  }
  // The options are masks and can be combined; codes are removed before the commas are replaced.
  if ((option & QVValue::kFormatPlainText) != 0 && isTextValue(value)) {
    const QVDB::String text = textOf(value);
    if (hasFormatCodes(text))
      value = QVValue(plainText(text, database()));
  }
  if ((option & QVValue::kFormatForExpression) != 0 && isTextValue(value)) {
    QVDB::String text = textOf(value);
    // A text such as 1,5 becomes 1.5, the decimal form an expression needs. Numeric values do not
    // pass through here.
    text.replace(L',', L'.');
    value = QVValue(text);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLinkedTableDataImpl::setValue(int row, int col, const QVValue& value) {
  return setValue(row, col, 0u, value);
}

// Text may turn into a field: when a table style is open, the text is first offered to the field
// creator, and it is stored as a plain value only if no field results.
QVDB::ErrorStatus QVDbLinkedTableDataImpl::setValue(int row, int col, unsigned content, const QVValue& value) {
  return defaultCallSetContent(row, col, static_cast<int>(content), [&](QVCellData* cell, unsigned index) {
    const wchar_t* text = nullptr;
    if (value.dataType() == QVValue::kString && value.get(text) && text != nullptr && !m_tableStyleId.isNull() &&
        dynamic_cast<QVDbTableStyle*>(m_tableStyleId.openObject(QVDB::kForRead)) != nullptr) {
      if (QVDbField* field = qvdbFieldCreator(QVDB::String(text), m_tableStyleId.database())) {
        // setFieldId sets the type, the id and the modified mark, so nothing is left to do here.
        // The value held before stays in the content as a fallback.
        setFieldId(row, col, index, field->objectId());
        return;
      }
    }
    QVCellContent& target = cell->m_contents[index];
    target.m_value = value;
    // The content may have been a field or a block before. Its old id is not cleared, but
    // getFieldId and getBlockTableRecordId go by the type and no longer report it.
    target.m_type = kCellContentTypeValue;
    markContentChanged(*cell);
  });
}

QVDB::ErrorStatus QVDbLinkedTableDataImpl::setDataType(int row, int col, QVValue::DataType type,
                                                       QVValue::UnitType unit) {
  return setDataType(row, col, 0, type, unit);
}

QVDB::ErrorStatus QVDbLinkedTableDataImpl::setDataType(int row, int col, int content, QVValue::DataType type,
                                                       QVValue::UnitType unit) {
  return defaultCallSetContent(row, col, content, [&](QVCellData* cell, unsigned index) {
    // The content of a formula keeps its type; the call still reports eOk.
    if (hasFormula(cell, index))
      return;
    QVCellContent& target = cell->m_contents[index];
    QVValue& value = target.m_value;
    if (value.isValid()) {
      if (value.dataType() != type) {
        // A failed conversion is treated by position: content 0 is reset within the data type it
        // has, while later contents are converted with the extra argument and not reset.
        if (index != 0)
          value.convertTo(type, unit, true);
        else if (!value.convertTo(type, unit))
          value.reset(value.dataType());
      }
    } else {
      value.reset(type);
      value.setUnitType(unit);
    }
    target.m_format.m_flagData = 1;
    QVContentFormat& format = target.m_format.m_contentFormat;
    format.m_unitType = unit;
    format.m_dataType = type;
    // Bit 0x1 says that the content has a data type of its own. With type and unit both 0 it is
    // cleared, so overrides of 0x9 become 0x8 and the other bits survive.
    if (type != 0 || unit != 0)
      format.m_overrides |= 0x1;
    else
      format.m_overrides &= ~0x1;
  });
}

QVDB::String QVDbLinkedTableDataImpl::dataFormat(int row, int col) const { return dataFormat(row, col, 0u); }

QVDB::String QVDbLinkedTableDataImpl::dataFormat(int row, int col, unsigned content) const {
  const QVCellData* cell = getCellData(row, col);
  if (cell == nullptr || content >= cell->m_contents.size())
    return QVDB::String();
  return cell->m_contents[content].m_format.m_contentFormat.m_formatString;
}

QVDB::ErrorStatus QVDbLinkedTableDataImpl::setDataFormat(int row, int col, const wchar_t* format) {
  return setDataFormat(row, col, 0, format);
}

QVDB::ErrorStatus QVDbLinkedTableDataImpl::setDataFormat(int row, int col, int content, const wchar_t* format) {
  // A null format is taken as an empty string, which clears the format.
  const QVDB::String text = format != nullptr ? format : L"";
  return defaultCallSetContent(row, col, content, [&](QVCellData* cell, unsigned index) {
    QVCellContent& target = cell->m_contents[index];
    target.m_format.m_contentFormat.m_formatString = text;
    // A value also carries the format itself, so both places must agree. For a field only the
    // format of the content is set.
    if (target.m_type == kCellContentTypeValue)
      target.m_value.setFormat(text.c_str());
  });
}

// Formats what is stored, without evaluating. A field whose own value is invalid falls back to the
// value kept in the cell, but a field that cannot be opened gives an empty string, as does a
// block.
QVDB::String QVDbLinkedTableDataImpl::getText(int row, int col, int content) const {
  const QVCellData* cell = getCellData(row, col);
  const unsigned index = static_cast<unsigned>(content);
  if (cell == nullptr || index >= cell->m_contents.size())
    return QVDB::String();
  // A copy, because formatted() takes a value it may change while this method is const.
  QVCellContent held = cell->m_contents[index];
  if (held.m_type == kCellContentTypeField) {
    QVDbField* field = openField(held.m_id);
    if (field == nullptr)
      return QVDB::String();
    QVFdFieldValue value;
    field->getValue(value);
    return value.isValid() ? formatted(value) : formatted(held.m_value);
  }
  if (held.m_type == kCellContentTypeValue)
    return formatted(held.m_value);
  return QVDB::String();
}

QVDB::String QVDbLinkedTableDataImpl::getText(int row, int col, int content, QVValue::FormatOption option) const {
  const QVCellData* cell = getCellData(row, col);
  const unsigned index = static_cast<unsigned>(content);
  if (cell == nullptr || index >= cell->m_contents.size())
    return QVDB::String();
  QVCellContent held = cell->m_contents[index];
  QVDB::String text;
  if (held.m_type == kCellContentTypeField) {
    QVDbField* field = openField(held.m_id);
    if (field == nullptr)
      return QVDB::String();
    QVFdFieldValue own;
    field->getValue(own);
    if (own.isValid()) {
      text = formatted(own);
    } else {
      QVValue evaluated;
      // Unlike the overload without an option, this one evaluates a field that has no valid value
      // yet. The cast is needed because evaluation marks the cell while it runs.
      const_cast<QVDbLinkedTableDataImpl*>(this)->getValue(row, col, index, QVValue::kFormatForExpression, evaluated);
      text = evaluated.isValid() ? formatted(evaluated) : formatted(held.m_value);
    }
  } else if (held.m_type == kCellContentTypeValue) {
    // Only these two options are handed to the formatter; for the others the value is formatted in
    // the usual way.
    if ((option & (QVValue::kFormatForEditing | QVValue::kFormatForExpression)) != 0)
      text = QVValueImpl::getImpl(&held.m_value)->format(QVDB::String(), option, formatDatabase());
    else
      text = formatted(held.m_value);
  } else {
    return QVDB::String();
  }
  // Only the plain-text option on its own strips the codes.
  if (option == QVValue::kFormatPlainText && (text.find(L'\\') != QVDB::String::npos ||
                                              text.find(L'{') != QVDB::String::npos))
    text = plainText(text, database());
  return text;
}

// ======================================================= fields, formulas

bool QVDbLinkedTableDataImpl::hasFormula(const QVCellData* cell, unsigned content) const {
  // Tells formulas from other fields by opening the field and searching its code, so it costs an
  // object access.
  if (cell == nullptr || content >= cell->m_contents.size())
    return false;
  const QVCellContent& held = cell->m_contents[content];
  if (held.m_type != kCellContentTypeField || held.m_id.isNull())
    return false;
  auto* field = held.m_id.safeOpenObject<QVDbField>(QVDB::kForRead);
  return field != nullptr && isFormulaCode(field);
}

QVDbObjectId QVDbLinkedTableDataImpl::getFieldId(int row, int col) const { return getFieldId(row, col, 0u); }

QVDbObjectId QVDbLinkedTableDataImpl::getFieldId(int row, int col, unsigned content) const {
  const QVCellData* cell = getCellData(row, col);
  if (cell == nullptr || content >= cell->m_contents.size() ||
      cell->m_contents[content].m_type == kCellContentTypeValue)
    return QVDbObjectId();
  return cell->m_contents[content].m_id;
}

QVDB::ErrorStatus QVDbLinkedTableDataImpl::setFieldId(int row, int col, const QVDbObjectId& id) {
  return setFieldId(row, col, 0u, id);
}

// Needs an existing content and creates none, unlike setValue. The value already held is kept and
// serves getText and getValue while the field has no valid value.
QVDB::ErrorStatus QVDbLinkedTableDataImpl::setFieldId(int row, int col, unsigned content, const QVDbObjectId& id) {
  QVCellData* cell = getCellData(row, col);
  if (cell == nullptr || content >= cell->m_contents.size())
    return QVDB::eInvalidInput;
  if (contentProtected(*cell))
    return QVDB::eIsWriteProtected;
  QVCellContent& target = cell->m_contents[content];
  target.m_type = kCellContentTypeField;
  target.m_id = id;
  markContentChanged(*cell);
  return QVDB::eOk;
}

// Lists the ids by row, column and content, and an id used by two contents appears twice. Cells
// beyond the width of the first row are passed over: with a width of 3, the last two cells of a
// row of five add nothing.
void QVDbLinkedTableDataImpl::collectFields() const {
  m_fieldIds.clear();
  const unsigned width = static_cast<unsigned>(columns());
  for (const QVRowData& row : m_rows)
    for (unsigned col = 0; col < width && col < row.m_cells.size(); ++col)
      for (const QVCellContent& content : row.m_cells[col].m_contents)
        if (content.m_type == kCellContentTypeField)
          m_fieldIds.push_back(content.m_id);
}

// Works on m_fieldIds as last filled and does not rebuild it, so collectFields has to come first
// when cells have changed. Of a formula field, the field and its direct children are set to
// automatic evaluation; other fields stay as they are.
void QVDbLinkedTableDataImpl::setFormulaEvaluationOption() {
  for (const QVDbObjectId& id : m_fieldIds) {
    QVDbField* field = openField(id, QVDB::kForWrite);
    if (field == nullptr || !isFormulaCode(field))
      continue;
    field->setEvaluationOption(QVDbField::kAutomatic);
    for (int i = 0; i < field->childCount(); ++i) {
      QVDbField* child = nullptr;
      if (field->getChild(i, child, QVDB::kForWrite) == QVDB::eOk && child != nullptr)
        child->setEvaluationOption(QVDbField::kAutomatic);
    }
  }
}

// =================================================================== blocks

QVDbObjectId QVDbLinkedTableDataImpl::getBlockTableRecordId(int row, int col, int content) const {
  const QVCellData* cell = getCellData(row, col);
  const unsigned index = static_cast<unsigned>(content);
  // The type is checked because m_id is shared by fields and blocks.
  if (cell == nullptr || index >= cell->m_contents.size() ||
      cell->m_contents[index].m_type != kCellContentTypeBlock)
    return QVDbObjectId();
  return cell->m_contents[index].m_id;
}

QVDB::ErrorStatus QVDbLinkedTableDataImpl::setBlockTableRecordId(int row, int col, int content,
                                                                 const QVDbObjectId& id) {
  QVCellData* cell = getCellData(row, col);
  const unsigned index = static_cast<unsigned>(content);
  if (cell == nullptr || index >= cell->m_contents.size())
    return QVDB::eInvalidInput;
  if (contentProtected(*cell))
    return QVDB::eIsWriteProtected;
  QVCellContent& target = cell->m_contents[index];
  target.m_type = kCellContentTypeBlock;
  target.m_id = id;
  // Assigned instead of combined, so earlier bits, such as the one setDataType sets, are dropped.
  target.m_format.m_contentFormat.m_overrides = 8;
  target.m_attributes.clear();
  auto* block = dynamic_cast<QVDbBlockTableRecord*>(id.safeOpenObject(QVDB::kForRead));
  // Copies the texts of the definitions as starting values. Constant definitions are left out, as
  // their text does not vary by cell. If no block record could be opened, the list stays empty and
  // the call still succeeds.
  forEachAttributeDefinition(block, [&target](QVDbAttributeDefinition* definition) {
    if (!definition->isConstant()) {
      QVAttrContent entry;
      entry.m_attrValue = definition->textString();
      entry.m_attDefId = definition->objectId();
      // Taken before the entry is added, so three entries are numbered 1, 2 and 3.
      entry.m_index = static_cast<int>(target.m_attributes.size()) + 1;
      target.m_attributes.push_back(entry);
    }
    return true;
  });
  return QVDB::eOk;
}

// Works on the first content, which must exist already.
QVDB::ErrorStatus QVDbLinkedTableDataImpl::setBlockTableRecordId(int row, int col, const QVDbObjectId& id) {
  QVCellData* cell = getCellData(row, col);
  if (cell == nullptr || cell->m_contents.empty())
    return QVDB::eInvalidInput;
  if (contentProtected(*cell))
    return QVDB::eIsWriteProtected;
  QVCellContent& target = cell->m_contents[0];
  target.m_type = kCellContentTypeBlock;
  target.m_id = id;
  target.m_format.m_contentFormat.m_overrides = 8;
  target.m_attributes.clear();
  // A null id is allowed: the content stays a block, but without a record and without attributes.
  if (id.isNull())
    return QVDB::eOk;
  auto* block = id.safeOpenObject<QVDbBlockTableRecord>(QVDB::kForRead);
  forEachAttributeDefinition(block, [&target](QVDbAttributeDefinition* definition) {
    if (!definition->isConstant()) {
      QVAttrContent entry;
      entry.m_attrValue = definition->textString();
      entry.m_attDefId = definition->objectId();
      entry.m_index = static_cast<int>(target.m_attributes.size());
      target.m_attributes.push_back(entry);
    }
    return true;
  });
  return QVDB::eOk;
}

// Looks at the first content only. The text stored in the cell wins, even when it is empty; the
// definition in the block is consulted only when the cell has no entry for it.
QVDB::String QVDbLinkedTableDataImpl::getBlockAttributeValue(int row, int col, const QVDbObjectId& attdefId) const {
  const QVCellData* cell = getCellData(row, col);
  if (cell == nullptr || cell->m_contents.empty())
    return QVDB::String();
  const QVCellContent& first = cell->m_contents[0];
  if (first.m_type == kCellContentTypeBlock)
    for (const QVAttrContent& entry : first.m_attributes)
      if (entry.m_attDefId == attdefId)
        return entry.m_attrValue;
  if (first.m_id.isNull())
    return QVDB::String();
  QVDB::String text;
  forEachAttributeDefinition(first.m_id.safeOpenObject<QVDbBlockTableRecord>(QVDB::kForRead),
                             [&](QVDbAttributeDefinition* definition) {
                               // Returning true goes on to the next definition; the match below
                               // returns false and ends the walk.
                               if (definition->objectId() != attdefId)
                                 return true;
                               text = definition->textString();
                               return false;
                             });
  return text;
}

QVDB::ErrorStatus QVDbLinkedTableDataImpl::setBlockAttributeValue(int row, int col, int content,
                                                                  const QVDbObjectId& attdefId, const wchar_t* text) {
  QVCellData* cell = getCellData(row, col);
  if (attdefId.isNull() || cell == nullptr)
    return QVDB::eInvalidInput;
  if (contentProtected(*cell))
    return QVDB::eIsWriteProtected;
  const unsigned index = static_cast<unsigned>(content);
  // A missing content and one that is not a block give the same error.
  if (index >= cell->m_contents.size() || cell->m_contents[index].m_type != kCellContentTypeBlock)
    return QVDB::eNotApplicable;
  QVArray<QVAttrContent>& entries = cell->m_contents[index].m_attributes;
  const QVDB::String value = text != nullptr ? text : L"";
  for (QVAttrContent& entry : entries) {
    if (entry.m_attDefId == attdefId) {
      entry.m_attrValue = value;
      return QVDB::eOk;
    }
  }
  QVAttrContent entry;
  entry.m_attrValue = value;
  entry.m_attDefId = attdefId;
  // Continues from the last entry: after an index of 4 the new one gets 5, and the first entry of
  // an empty list gets 1.
  entry.m_index = entries.empty() ? 1 : entries[entries.size() - 1].m_index + 1;
  entries.push_back(entry);
  return QVDB::eOk;
}

// Fills in missing definition ids from the position kept in m_index, so that lookups by id can
// find these entries. Entries that already have an id are not touched.
void QVDbLinkedTableDataImpl::attributeCheck(int row, int col) {
  QVCellData* cell = getCellData(row, col);
  if (cell == nullptr)
    return;
  for (QVCellContent& content : cell->m_contents) {
    if (content.m_type != kCellContentTypeBlock)
      continue;
    auto* block = dynamic_cast<QVDbBlockTableRecord*>(content.m_id.openObject(QVDB::kForRead));
    if (block == nullptr)
      continue;
    for (QVAttrContent& entry : content.m_attributes) {
      if (!entry.m_attDefId.isNull())
        continue;
      int counted = 0;
      QVDbObjectId found;
      forEachAttributeDefinition(block, [&](QVDbAttributeDefinition* definition) {
        // Counting starts at 1, so an m_index of 2 takes the second definition visited. An index
        // of 0 or one past the last definition matches nothing and the id stays null.
        if (++counted != entry.m_index)
          return true;
        found = definition->objectId();
        return false;
      });
      entry.m_attDefId = found;
    }
  }
}

// ============================================================= custom data

int QVDbLinkedTableDataImpl::getCustomData(int, int) const { QV_NOT_IMPLEMENTED("getCustomData"); }

QVDB::ErrorStatus QVDbLinkedTableDataImpl::getCustomData(int, int, const wchar_t*, QVValue*) const {
  QV_NOT_IMPLEMENTED("getCustomData");
}

// A row of -1 addresses the column record and a column of -1 the row record. Both at once name no
// record and are refused.
QVDB::ErrorStatus QVDbLinkedTableDataImpl::setCustomData(int row, int col, int data) {
  if (row == -1 && col == -1)
    return QVDB::eInvalidInput;
  if (row == -1) {
    QVColumnData* column = getColumnData(col);
    if (column == nullptr)
      return QVDB::eInvalidInput;
    column->m_intCustomData = data;
    return QVDB::eOk;
  }
  if (col == -1) {
    QVRowData* record = getRow(row);
    if (record == nullptr)
      return QVDB::eInvalidInput;
    record->m_intCustomData = data;
    return QVDB::eOk;
  }
  QVCellData* cell = getCellData(row, col);
  if (cell == nullptr)
    return QVDB::eInvalidInput;
  cell->m_intCustomData = data;
  return QVDB::eOk;
}

// Sets, replaces or removes a named entry: a null value removes it, and removing a name that is
// not there does nothing. A null key is the same as an empty name.
QVDB::ErrorStatus QVDbLinkedTableDataImpl::setCustomData(int row, int col, const wchar_t* key, const QVValue* value) {
  QVArray<QVCustomData>* list = nullptr;
  if (row == -1) {
    if (QVColumnData* column = getColumnData(col))
      list = &column->m_customData;
  } else if (col == -1) {
    if (QVRowData* record = getRow(row))
      list = &record->m_customData;
  } else if (QVCellData* cell = getCellData(row, col)) {
    list = &cell->m_customData;
  }
  // A place that does not exist is passed over with eOk, unlike in the overload for a number. This
  // includes -1 for both row and column.
  if (list == nullptr)
    return QVDB::eOk;
  const QVDB::String name = key != nullptr ? key : L"";
  QVCustomData* entry = findCustomData(*list, name);
  if (entry != list->end()) {
    if (value != nullptr)
      entry->m_value = *value;
    else
      list->erase(entry, entry + 1);
  } else if (value != nullptr) {
    QVCustomData added;
    added.m_name = name;
    added.m_value = *value;
    list->push_back(added);
  }
  return QVDB::eOk;
}

QVCustomData* QVDbLinkedTableDataImpl::findCustomData(QVArray<QVCustomData>& list, const QVDB::String& key) {
  // Without the cast the call would pick this same overload, since list is not const here.
  const int index = findCustomData(static_cast<const QVArray<QVCustomData>&>(list), key);
  return index < 0 ? list.end() : list.begin() + index;
}

// Names are compared exactly as QVDB::String does it, and the first match wins, so a later entry
// with the same name is never reached.
int QVDbLinkedTableDataImpl::findCustomData(const QVArray<QVCustomData>& list, const QVDB::String& key) {
  for (unsigned i = 0; i < list.size(); ++i)
    if (list[i].m_name == key)
      return static_cast<int>(i);
  return -1;
}

// ================================================================== styles

QVCellStyle* QVDbLinkedTableDataImpl::getStyleData(int row, int col, int content) {
  // -1 is a valid selector here: both -1 give the table's format, (-1, 2) that of the third column
  // and (2, -1) that of the third row.
  if (row < -1 || row >= rows() || col < -1 || col >= static_cast<int>(m_columns.size()))
    return nullptr;
  if (row == -1 && col == -1)
    return &m_tableFormat;
  if (row == -1)
    return &m_columns[static_cast<unsigned>(col)].m_format;
  if (col == -1)
    return &m_rows[static_cast<unsigned>(row)].m_format;
  QVCellData* cell = getCellData(row, col);
  if (cell == nullptr)
    return nullptr;
  // A content index out of range, such as -1, falls through to the format of the cell itself. The
  // pointers returned lead into the arrays of the table, so resizing these can invalidate them.
  if (content >= 0 && static_cast<unsigned>(content) < cell->m_contents.size())
    return &cell->m_contents[static_cast<unsigned>(content)].m_format;
  return &cell->m_format;
}

const QVCellStyle* QVDbLinkedTableDataImpl::getStyleData(int row, int col, int content) const {
  return const_cast<QVDbLinkedTableDataImpl*>(this)->getStyleData(row, col, content);
}

QVDbTableStyle* QVDbLinkedTableDataImpl::getTableStyle() const {
  return dynamic_cast<QVDbTableStyle*>(m_tableStyleId.safeOpenObject(QVDB::kForRead));
}

QVDB::ErrorStatus QVDbLinkedTableDataImpl::setCellStyle(int row, int col, const wchar_t* name) {
  if (m_tableStyleId.isNull())
    return QVDB::eNotApplicable;
  auto* style = m_tableStyleId.safeOpenObject<QVDbTableStyle>(QVDB::kForRead);
  QVDbTableStyleImpl* styleImpl = style != nullptr ? QVDbTableStyleImpl::getImpl(style) : nullptr;
  // Gives 0 when the table style could not be opened, so a style that fails to open does not stop
  // the call.
  const auto idOf = [styleImpl](const wchar_t* styleName) {
    return styleImpl != nullptr ? styleImpl->cellStyleId(styleName) : 0;
  };
  int id = idOf(name);
  // A column out of range is not rejected here; it ends at the cell lookup below, which finds
  // nothing for row -1 and gives eInvalidInput.
  if (row == -1 && col >= 0 && col < columns()) {
    if (QVColumnData* column = getColumnData(col)) {
      column->m_cellStyleId = id;
      return QVDB::eOk;
    }
  }
  if (col == -1) {
    if (QVRowData* record = getRow(row)) {
      // Rows fall back to the data style when the name gives no id, while columns and cells store
      // the 0 as it is.
      if (id == 0)
        id = idOf(kDataStyleName);
      record->m_cellStyleId = id;
      return QVDB::eOk;
    }
  }
  QVCellData* cell = getCellData(row, col);
  if (cell == nullptr)
    return QVDB::eInvalidInput;
  cell->m_cellStyleId = id;
  return QVDB::eOk;
}

// ================================================================= copying

void QVDbLinkedTableDataImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbLinkedDataImpl::deepCopy(source);
  // A source of another type gives just its base part, and copying onto itself stops here.
  const auto* other = dynamic_cast<const QVDbLinkedTableDataImpl*>(source);
  if (other == nullptr || other == this)
    return;
  // The id list is copied together with the rows it was derived from, so the two agree as far as
  // they did in the source.
  m_fieldIds = other->m_fieldIds;
  m_tableFormat = other->m_tableFormat;
  m_mergedRanges = other->m_mergedRanges;
  m_rows = other->m_rows;
  m_columns = other->m_columns;
}
