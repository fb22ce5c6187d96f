// Measuring a table's cells before its block is generated: the entity each
// cell's content becomes, the room it needs and where it sits in the cell;
// the placement of several contents in one cell; and the growth of rows and
// columns so that every content fits.
#include <QV/Base/Hooks.h>
#include <QV/Logger/Log.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeScale3d.h>

#include "Database/StubEx.h"
#include "Table/DbTableImpl.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kZero = 1e-10;
constexpr std::uint16_t kColorMethodNone = 200;

bool isZero(double value) { return std::fabs(value) <= kZero; }

// Alignments run 1 to 9 row by row: 6 gives (6 - 1) % 3 = 2, right, and (6 - 1) / 3 = 1, middle.
// Both functions expect that range; getInsertPoint tests it before calling them.
int alignColumn(int alignment) { return (alignment - 1) % 3; }  // 0 left, 1 center, 2 right
int alignRow(int alignment) { return (alignment - 1) / 3; }     // 0 top, 1 middle, 2 bottom

QVDbMText* asText(QVDbEntity* entity) { return dynamic_cast<QVDbMText*>(entity); }
QVDbBlockReference* asReference(QVDbEntity* entity) { return dynamic_cast<QVDbBlockReference*>(entity); }

// A reference made uniform at `scale` and moved so that its offset lands on
// `place`; its attributes follow the transform.
void placeReference(QVDbBlockReference* reference, double scale, const QVGePoint3d& place) {
  // Scales about the origin first and moves afterwards, so `place` has to be worked out from the
  // scaled offset: a block whose scaled left edge is at 3 and should stand at 10 is moved by 10 -
  // 3 = 7, which is why the callers subtract m_offset.
  reference->transformBy(QVGeMatrix3d::translation(place.asVector()) * QVGeMatrix3d::scaling(scale));
}

// A block item whose scale is 0 is fitted into the room given.
void fitItem(QVCellCalcCache& item, double height, double width) {
  if (!isZero(item.m_scale))
    return;
  double f = 1.0;
  // The smaller ratio makes both sides fit: an item 4 high and 8 wide in a room of 2 by 2 gets
  // min(2 / 4, 2 / 8) = 0.25 and becomes 1 by 2. A side of zero size is left out of the choice,
  // and with both zero the scale is 1.
  if (!isZero(item.m_height) && !isZero(item.m_width))
    f = std::min(height / item.m_height, width / item.m_width);
  else if (!isZero(item.m_height))
    f = height / item.m_height;
  else if (!isZero(item.m_width))
    f = width / item.m_width;
  item.m_offset = QVGePoint3d(item.m_offset.x * f, item.m_offset.y * f, item.m_offset.z * f);
  item.m_height *= f;
  item.m_width *= f;
  item.m_scale = f;
}

}  // namespace

// A static pointer, so replacing it changes the measuring of every table. calcTextCell goes
// through it and not to the font engine directly.
QVDbTableImpl::TextMeasure QVDbTableImpl::s_textMeasure = &QVDbTableImpl::fontEngineMeasure;

void QVDbTableImpl::fontEngineMeasure(QVDbMText& text, double& width, double& height) {
  height = text.actualHeight();
  width = text.actualWidth();
}

// ================================================================ queries

unsigned QVDbTableImpl::contentRows() const { return static_cast<unsigned>(std::max(0, m_content.numRows())); }

unsigned QVDbTableImpl::contentColumns() const {
  return m_content.numRows() > 0 ? static_cast<unsigned>(std::max(0, m_content.numColumns())) : 0u;
}

bool QVDbTableImpl::mergedFlag(unsigned row, unsigned column) const {
  // True for the cells a merge covers, not for its top left one: in a merge of rows 1 to 2 and
  // columns 0 to 1, cell (1, 0) gives false and the other three true.
  const QVCellRange range = getMergeRange(row, column);
  if (range == QVCellRange())
    return false;
  return range.m_topRow != static_cast<int>(row) || range.m_leftColumn != static_cast<int>(column);
}

unsigned QVDbTableImpl::mergedWidth(unsigned row, unsigned column) const {
  // The result has three cases: 1 for a plain cell, 0 for a covered one, the span for a top left
  // cell, where columns 2 to 4 give 4 - 2 + 1 = 3. Callers that loop over it or divide by it take
  // at least 1.
  const QVCellRange range = getMergeRange(row, column);
  if (range == QVCellRange())
    return 1;
  if (mergedFlag(row, column))
    return 0;
  return static_cast<unsigned>(range.m_rightColumn - range.m_leftColumn + 1);
}

unsigned QVDbTableImpl::mergedHeight(unsigned row, unsigned column) const {
  const QVCellRange range = getMergeRange(row, column);
  if (range == QVCellRange())
    return 1;
  if (mergedFlag(row, column))
    return 0;
  return static_cast<unsigned>(range.m_bottomRow - range.m_topRow + 1);
}

bool QVDbTableImpl::isBackgroundColorNone(unsigned row, unsigned column) const {
  return m_content.backgroundColor(static_cast<int>(row), static_cast<int>(column)).colorMethod() ==
         kColorMethodNone;
}

double QVDbTableImpl::spannedWidth(unsigned row, unsigned column) const {
  const unsigned last = std::min(column + std::max(1u, mergedWidth(row, column)), contentColumns());
  double width = 0.0;
  for (unsigned c = column; c < last; ++c)
    width += m_content.columnWidth(static_cast<int>(c));
  return width;
}

double QVDbTableImpl::spannedHeight(unsigned row, unsigned column) const {
  const unsigned last = std::min(row + std::max(1u, mergedHeight(row, column)), contentRows());
  double height = 0.0;
  for (unsigned r = row; r < last; ++r)
    height += m_content.rowHeight(static_cast<int>(r));
  return height;
}

// ============================================================ the cells

QVDB::ErrorStatus QVDbTableImpl::calcCells(QVCellCalcRows& cache) {
  const unsigned rows = contentRows();
  const unsigned columns = contentColumns();
  cache.clear();
  // The rows get their full size before the loop because it passes out pointers to elements, which
  // a later resize would leave dangling.
  cache.resize(rows, QVArray<QVCellCalcCache>(columns, QVCellCalcCache()));
  for (unsigned r = 0; r < rows; ++r) {
    for (unsigned c = 0; c < columns; ++c) {
      // Covered cells keep their default element; the cell that begins the merge is measured with
      // the size of the whole span.
      if (mergedFlag(r, c))
        continue;
      const double width = spannedWidth(r, c);
      const double height = spannedHeight(r, c);
      QVCellCalcCache* element = &cache[r][c];
      // A sole content is passed as -1, the items of a multiple cell by their index; the block
      // measure depends on it, since the two cases fill m_offset and the size in different ways.
      const int contents = m_content.numContents(static_cast<int>(r), static_cast<int>(c));
      // A cell that cannot be measured is drawn without content.
      if (contents > 1)
        calcMultipleContentCell(r, c, width, height, element, nullptr);
      else if (contents == 1 && m_content.contentType(static_cast<int>(r), static_cast<int>(c), 0) ==
                                    kCellContentTypeBlock)
        calcBlockCell(r, c, width, height, element, -1);
      else
        calcTextCell(r, c, width, height, element, -1);
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::calcCellGridsOnly(QVCellCalcRows& cache) {
  const unsigned rows = contentRows();
  const unsigned columns = contentColumns();
  cache.clear();
  cache.resize(rows, QVArray<QVCellCalcCache>(columns, QVCellCalcCache()));
  for (unsigned r = 0; r < rows; ++r) {
    for (unsigned c = 0; c < columns; ++c) {
      if (mergedFlag(r, c))
        continue;
      QVCellCalcCache& element = cache[r][c];
      element.m_valid = true;
      element.m_height = spannedHeight(r, c);
      element.m_width = spannedWidth(r, c);
    }
  }
  return QVDB::eOk;
}

bool QVDbTableImpl::adjustRowColumnSize(QVCellCalcRows& cache) {
  // The cache may have been built for another grid size, so rows are bounded by both and the
  // column loops test the length of every row.
  const unsigned rows = std::min<unsigned>(contentRows(), cache.size());
  const unsigned columns = contentColumns();
  bool changed = false;
  // The span's lines from first to last share what `need` lacks; a line
  // that would end below zero keeps its size.
  auto spread = [&changed](unsigned first, unsigned last, unsigned span, double need, auto size, auto setSize) {
    double sum = 0.0;
    for (unsigned k = first; k < last; ++k)
      sum += size(k);
    if (sum >= need)
      return;
    // Two rows of 3 and 4 under a merged cell that needs 10 lack 3, so each grows by 1.5, to 4.5
    // and 5.5. A span that already has the room has returned above and is not shrunk.
    const double growth = (need - sum) / span;
    for (unsigned k = first; k < last; ++k) {
      const double grown = size(k) + growth;
      if (grown >= 0.0)
        setSize(k, grown);
    }
    changed = true;
  };
  // Sizes are read from the content at each use, not copied: a later cell of the row has to see
  // the growth that an earlier one caused, or the same shortage would be added twice.
  auto rowHeight = [this](unsigned k) { return m_content.rowHeight(static_cast<int>(k)); };
  auto setRowHeight = [this](unsigned k, double h) { m_content.setRowHeight(static_cast<int>(k), h); };
  auto columnWidth = [this](unsigned k) { return m_content.columnWidth(static_cast<int>(k)); };
  auto setColumnWidth = [this](unsigned k, double w) { m_content.setColumnWidth(static_cast<int>(k), w); };
  for (unsigned r = 0; r < rows; ++r) {
    double inner = 0.0;
    for (unsigned c = 0; c < columns && c < cache[r].size(); ++c) {
      const QVCellCalcCache& element = cache[r][c];
      if (mergedFlag(r, c)) {
        inner = std::max(inner, element.m_height);
        continue;
      }
      const unsigned span = std::max(1u, mergedHeight(r, c));
      spread(r, std::min(r + span, rows), span, element.m_height, rowHeight, setRowHeight);
    }
    if (inner > 0.0 && inner > rowHeight(r)) {
      setRowHeight(r, inner);
      changed = true;
    }
  }
  for (unsigned c = 0; c < columns; ++c) {
    double inner = 0.0;
    for (unsigned r = 0; r < rows; ++r) {
      if (c >= cache[r].size())
        continue;
      const QVCellCalcCache& element = cache[r][c];
      if (mergedFlag(r, c)) {
        inner = std::max(inner, element.m_width);
        continue;
      }
      const unsigned span = std::max(1u, mergedWidth(r, c));
      spread(c, std::min(c + span, columns), span, element.m_width, columnWidth, setColumnWidth);
    }
    if (inner > 0.0 && inner > columnWidth(c)) {
      setColumnWidth(c, inner);
      changed = true;
    }
  }
  return changed;
}

QVDB::ErrorStatus QVDbTableImpl::calcTextCell(unsigned row, unsigned column, double width, double height,
                                              QVCellCalcCache* cache, int content) {
  if (mergedFlag(row, column)) {
    cache->m_valid = false;
    cache->m_height = 0.0;
    cache->m_width = 0.0;
    return QVDB::eOk;
  }
  const int r = static_cast<int>(row);
  const int c = static_cast<int>(column);
  // Below 0 means the cell's sole content and is read as index 0. `held` is false for a cell with
  // no content, which then takes the properties of the cell itself.
  const int k = content < 0 ? 0 : content;
  const QVDB::RotationAngle turn = textRotation(row, column);
  const bool rotated = turn == QVDB::kDegrees090 || turn == QVDB::kDegrees270;
  const bool held = k < m_content.numContents(r, c);
  const QVDB::String text = held ? m_content.getText(r, c, k) : QVDB::String();
  const QVDbObjectId fieldId = held ? m_content.getFieldId(r, c, k) : QVDbObjectId();
  const double textHeight = held ? m_content.textHeight(r, c, k) : m_content.textHeight(r, c);
  const double top = m_content.margin(r, c, QVDB::kCellMarginTop);
  const double left = m_content.margin(r, c, QVDB::kCellMarginLeft);
  // An empty cell has no entity but still asks for room: one line of text plus margins. With text
  // height 0.18 and margins of 0.06 that is 0.18 + 0.12 = 0.3 wide and 0.24 + 0.12 = 0.36 high; a
  // quarter turn swaps the two text parts. adjustRowColumnSize does not look at m_valid, so these
  // sizes count.
  if ((text.isEmpty() || text.c_str()[0] == 0) && fieldId.isNull()) {
    cache->m_valid = false;
    if (!rotated) {
      cache->m_width = textHeight + 2 * left;
      cache->m_height = textHeight * 4 / 3 + 2 * top;
    } else {
      cache->m_width = textHeight * 4 / 3 + 2 * left;
      cache->m_height = textHeight + 2 * top;
    }
    return QVDB::eOk;
  }

  QVDbDatabase* db = database();
  auto mtext = std::make_unique<QVDbMText>();
  if (db != nullptr)
    mtext->setDatabaseDefaults(db);
  const QVDbObjectId style = held ? m_content.textStyle(r, c, k) : m_content.textStyle(r, c);
  // Every step of this chain runs only if the one before it worked, so the first failure is what
  // is returned; the cache is untouched by then and the unique_ptr frees the text.
  QVDB::ErrorStatus status = mtext->setTextStyle(style);
  if (status == QVDB::eOk)
    status = mtext->setTextHeight(textHeight);
  if (status == QVDB::eOk)
    status = static_cast<QVDbEntity*>(mtext.get())
                 ->setColor(held ? m_content.contentColor(r, c, k) : m_content.contentColor(r, c), true);
  if (status == QVDB::eOk)
    status = mtext->setRotation(held ? m_content.rotation(r, c, k) : m_content.rotation(r, c));
  if (status == QVDB::eOk)
    status = mtext->setAttachment(static_cast<QVDbMText::AttachmentPoint>(m_content.alignment(r, c)));
  if (status == QVDB::eOk)
    status = mtext->setFlowDirection(QVDbMText::kByStyle);
  if (status == QVDB::eOk) {
    const auto* record = style.openObject<QVDbTextStyleTableRecord>(QVDB::kForRead);
    const bool vertical = record != nullptr && record->isVertical();
    // A vertical style or a quarter turn makes the lines run along the cell's height, so that side
    // gives the room. Margins larger than the cell would make it negative, hence the limit at 0.
    const double room = vertical || rotated ? height - 2 * top : width - 2 * left;
    status = mtext->setWidth(std::max(0.0, room));
  }
  if (status != QVDB::eOk)
    return status;

  if (!fieldId.isNull()) {
    auto* field = fieldId.openObject<QVDbField>(QVDB::kForRead);
    const auto attach = [&mtext](QVDbField* attached) {
      QVDbObjectId id;
      return mtext->setField(L"TEXT", attached, id);
    };
    // A formula is evaluated only while the table is open for writing, because the result is
    // stored in the content. Otherwise the field is attached as it stands.
    const bool forWrite = flag(kOpenForWrite);
    if (field != nullptr && m_content.hasFormula(r, c, k) && forWrite) {
      const QVDB::String format = m_content.dataFormat(r, c, k);
      const QVDB::CellState state = m_content.cellState(r, c);
      bool restore = false;
      // A cell that is not editable is opened up here so that setValue can write to it; the state
      // was read beforehand because this call overwrites it and it is needed to lock the cell
      // again.
      if (!m_content.isContentEditable(r, c)) {
        status = m_content.setCellState(r, c, QVDB::kCellStateNone);
        if (status != QVDB::eOk)
          return status;
        restore = true;
      }
      try {
        try {
          QVDbObjectIdArray fields;
          fields.push_back(fieldId);
          // The value is copied into the content only if both the evaluation and getValue succeed;
          // after a failure the old value stays.
          if (acdbEvaluateFields(fieldId, 0xff, &fields, nullptr, db, QVFd::kEvalRecursive, nullptr, nullptr) ==
              QVDB::eOk) {
            QVValue value;
            if (field->getValue(value) == QVDB::eOk)
              m_content.setValue(r, c, k, value);
          }
        } catch (...) {
          // Whatever was thrown is reported through the hook. If the hook throws a
          // std::logic_error, the outer handler takes it and the layout goes on; another type
          // would leave the method, with the text still freed by its unique_ptr.
          custom_fatal(__FILE__, __LINE__, "calcTextCell");
        }
      } catch (const std::logic_error&) {
        // Reported by the fatal-error hook; the text is laid out as it is.
      }
      QVDbField* child = nullptr;
      if (!format.isEmpty() && field->getChild(0, child, QVDB::kForWrite) == QVDB::eOk && child != nullptr) {
        status = child->setFormat(format.c_str());
        if (status == QVDB::eOk)
          status = attach(field);
        if (status == QVDB::eOk && restore && state != QVDB::kCellStateNone)
          status = m_content.setCellState(r, c, state);
      } else {
        if (restore)
          status = m_content.setCellState(r, c, state);
        if (status == QVDB::eOk)
          status = attach(field);
      }
    } else if (field != nullptr) {
      status = attach(field);
    } else {
      mtext->setContents(text.c_str());
    }
    if (status != QVDB::eOk)
      return status;
  } else {
    mtext->setContents(text.c_str());
  }

  status = mtext->setWidth(width);
  if (status != QVDB::eOk)
    return status;
  double measuredWidth = 0.0;
  double measuredHeight = 0.0;
  s_textMeasure(*mtext, measuredWidth, measuredHeight);
  cache->m_height = measuredHeight;
  cache->m_width = measuredWidth;
  // The final width is the measured one plus a little slack, 2.4 becoming 2.5, so that the text
  // does not wrap anew at exactly its own width.
  status = mtext->setWidth(measuredWidth + 0.1);
  if (status != QVDB::eOk)
    return status;
  // The old entity is let go only after the last step that can fail; from here the cache holds the
  // new one.
  freeEntity(cache->m_entity);
  cache->m_entity = mtext.release();
  cache->m_valid = true;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::calcBlockCell(unsigned row, unsigned column, double width, double height,
                                               QVCellCalcCache* cache, int content) {
  const int r = static_cast<int>(row);
  const int c = static_cast<int>(column);
  const int k = content < 0 ? 0 : content;
  const QVDbObjectId recordId = m_content.getBlockTableRecordId(r, c, k);
  auto* record = recordId.openObject<QVDbBlockTableRecord>(QVDB::kForRead);
  // A missing record is no error: the sizes are 0, and m_valid is left as it was, by which
  // calcMultipleContentCell skips the item.
  if (recordId.isNull() || record == nullptr) {
    cache->m_height = 0.0;
    cache->m_width = 0.0;
    return QVDB::eOk;
  }
  QVDbDatabase* db = database();
  auto reference = std::make_unique<QVDbBlockReference>();
  if (db != nullptr)
    reference->setDatabaseDefaults(db);
  QVDB::ErrorStatus status = reference->setBlockTableRecord(recordId);
  if (status != QVDB::eOk)
    return status;
  reference->setColor(m_content.contentColor(r, c, k), true);
  QVGeExtents3d extents;
  reference->getGeomExtents(extents);
  const QVGePoint3d origin = record->origin();
  // One matrix turns the reference, its attributes and the extents about the block's origin, so
  // they stay together. The extents are turned as a box, after being taken from the unturned
  // reference.
  const QVGeMatrix3d turn = QVGeMatrix3d::rotation(m_content.rotation(r, c, k), QVGeVector3d::kZAxis, origin);
  if (extents.isValidExtents())
    extents.transformBy(turn);
  reference->transformBy(turn);

  if (record->hasAttributeDefinitions()) {
    QVDbBlockTableRecordIterator* raw = nullptr;
    status = record->newIterator(raw, true, true);
    std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
    if (status != QVDB::eOk)
      return status;
    for (; it && !it->done(); it->step(true, true)) {
      QVDbEntity* entity = nullptr;
      status = it->getEntity(entity, QVDB::kForRead);
      if (status != QVDB::eOk)
        return status;
      auto* definition = dynamic_cast<QVDbAttributeDefinition*>(entity);
      if (definition == nullptr || definition->isConstant())
        continue;
      auto attribute = std::make_unique<QVDbAttribute>();
      if (db != nullptr)
        attribute->setDatabaseDefaults(db);
      // Moves the definition from block coordinates to a reference at the origin: with a block
      // origin of (2, 1), a definition at (5, 3) lands at (3, 2).
      attribute->setAttributeFromBlock(definition, QVGeMatrix3d::translation(-origin.asVector()));
      const QVDB::String value = m_content.getBlockAttributeValue(r, c, k, definition->objectId());
      attribute->setTextString(value.c_str());
      QVGeExtents3d own;
      // The text is set before measuring since its length decides the extents, and these join the
      // block's so that the scale below takes the attributes in.
      if (attribute->getGeomExtents(own) == QVDB::eOk && own.isValidExtents()) {
        own.transformBy(turn);
        if (extents.isValidExtents())
          extents.addExt(own);
        else
          extents = own;
      }
      attribute->transformBy(turn);
      // The unique_ptr lets go of the attribute only after a successful append; on failure it
      // still frees it.
      status = reference->appendAttribute(attribute.get());
      if (status != QVDB::eOk)
        return status;
      attribute.release();
    }
  }

  double scale = m_content.scale(r, c, k);
  const bool autoScale = m_content.isAutoScale(r, c, k);
  const double top = m_content.margin(r, c, QVDB::kCellMarginTop);
  const double left = m_content.margin(r, c, QVDB::kCellMarginLeft);
  const bool valid = extents.isValidExtents();
  const QVGePoint3d lo = valid ? extents.minPoint() : QVGePoint3d::kOrigin;
  const QVGePoint3d hi = valid ? extents.maxPoint() : QVGePoint3d::kOrigin;
  if (content < 0) {
    if (autoScale) {
      const double dx = hi.x - lo.x;
      const double dy = hi.y - lo.y;
      // The smaller ratio fits the block inside the margins: a block 10 wide and 2 high in a cell
      // 6 wide and 3 high with margins of 0.5 gets min(2 / 2, 5 / 10) = 0.5. The isZero tests keep
      // a flat block from dividing by zero.
      const double sx = isZero(dx) ? 1.0 : (width - 2 * left) / dx;
      const double sy = isZero(dy) ? 1.0 : (height - 2 * top) / dy;
      scale = std::min(sy, sx);
      status = m_content.setScale(r, c, 0, scale);
      if (status != QVDB::eOk)
        return status;
    }
    const QVGePoint3d sLo(lo.x * scale, lo.y * scale, lo.z * scale);
    const QVGePoint3d sHi(hi.x * scale, hi.y * scale, hi.z * scale);
    QVGePoint3d offset = getInsertPoint(row, column, width, height, sLo, sHi);
    offset.z = 0.0;
    cache->m_offset = offset;
    if (autoScale) {
      // An auto-scaled block follows its cell, so it asks for one line of text plus margins;
      // asking for its drawn size would tie the row and column to the size they have now.
      const double textHeight = m_content.textHeight(r, c, 0);
      cache->m_width = textHeight + 2 * left;
      cache->m_height = textHeight * 4 / 3 + 2 * top;
    } else {
      cache->m_width = (sHi.x - sLo.x) + 2 * left;
      cache->m_height = (sHi.y - sLo.y) + 2 * top;
    }
    cache->m_scale = scale;
  } else {
    // As one of several items, the block reports its plain size without margins, and m_offset is
    // the lower corner of its extents, not an insertion point as above. An auto-scaled one keeps
    // unscaled values and a scale of 0, which tells fitItem to set them.
    cache->m_height = hi.y - lo.y;
    cache->m_width = hi.x - lo.x;
    cache->m_offset = lo;
    if (!autoScale) {
      cache->m_height *= scale;
      cache->m_width *= scale;
      cache->m_offset = QVGePoint3d(lo.x * scale, lo.y * scale, lo.z * scale);
      cache->m_scale = scale;
    } else {
      cache->m_scale = 0.0;
    }
  }
  freeEntity(cache->m_entity);
  cache->m_entity = reference.release();
  cache->m_valid = true;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::calcMultipleContentCell(unsigned row, unsigned column, double width, double height,
                                                         QVCellCalcCache* cache,
                                                         QVArray<QVCellCalcCache>* positions) {
  const int r = static_cast<int>(row);
  const int c = static_cast<int>(column);
  const int n = m_content.numContents(r, c);
  const QVDB::CellContentLayout layout = m_content.contentLayout(r, c);
  const double gap = m_content.margin(r, c,
                                      layout == QVDB::kCellContentLayoutStackedVertical ? QVDB::kCellMarginHorzSpacing
                                                                                        : QVDB::kCellMarginVertSpacing);
  // Texts in a stack get an equal share: a width of 9 with 3 contents gives 3 each. The division
  // needs at least one content; calcCells calls this method for two or more.
  const double textWidth = layout == QVDB::kCellContentLayoutStackedHorizontal ? width / n : width;
  const double textHeight = layout == QVDB::kCellContentLayoutStackedVertical ? height / n : height;
  QVArray<QVCellCalcCache> items(static_cast<unsigned>(n), QVCellCalcCache());
  // The items own their entities until they move into the nested block.
  struct Release {
    QVArray<QVCellCalcCache>& items;
    // Works on a reference to the items, so entities that were handed to the nested block, and set
    // to null for it, are not given up twice.
    ~Release() {
      for (QVCellCalcCache& item : items)
        QVDbTableImpl::freeEntity(item.m_entity);
    }
  } release{items};
  double heights = 0.0;
  double widths = 0.0;
  int fitted = 0;
  int texts = 0;
  for (int i = 0; i < n; ++i) {
    QVCellCalcCache& item = items[static_cast<unsigned>(i)];
    if (m_content.contentType(r, c, i) == kCellContentTypeBlock) {
      calcBlockCell(row, column, width, height, &item, i);
      if (!item.m_valid)
        continue;
      if (!isZero(item.m_scale)) {
        heights += item.m_height;
        widths += item.m_width;
      } else {
        ++fitted;
      }
    } else {
      calcTextCell(row, column, textWidth, textHeight, &item, i);
      texts += item.m_valid ? 1 : 0;
    }
  }
  // With a block to fit, fitted blocks and texts share what is left; without one, the rest stays
  // whole. In a row 12 wide with 3 contents, gaps of 0.5, a fixed block 3 wide and margins of 0.5,
  // 12 - 1 - 3 - 1 = 7 is left, and a fitted block and a text get 3.5 each.
  const double d = fitted != 0 ? fitted + texts : 1;
  const double top = m_content.margin(r, c, QVDB::kCellMarginTop);
  const double left = m_content.margin(r, c, QVDB::kCellMarginLeft);
  QVDB::ErrorStatus status = QVDB::eOk;
  if (layout == QVDB::kCellContentLayoutStackedHorizontal) {
    status = multipleHorizontal(row, column, (width - (n - 1) * gap - widths - 2 * left) / d, height - 2 * top, items);
  } else if (layout == QVDB::kCellContentLayoutStackedVertical) {
    status = multipleVertical(row, column, width - 2 * left, (height - (n - 1) * gap - heights - 2 * top) / d, items);
  } else {
    const double flowWidth = (width - (n - 1) * gap - widths - 2 * left) / d;
    // A line with less room than two text heights is too narrow to flow, so the contents are
    // stacked instead: with text height 0.2 that happens below 0.4.
    if (2 * m_content.textHeight(r, c) > flowWidth)
      status = multipleVertical(row, column, width - 2 * left, height - (n - 1) * gap - heights - 2 * top, items);
    else
      status = multipleFlow(row, column, flowWidth, items);
  }
  if (status != QVDB::eOk)
    return status;

  QVDbDatabase* db = database();
  auto nested = std::make_unique<QVDbBlockTableRecord>();
  nested->setName(L"*U");
  QVDbObjectId nestedId;
  // A plain pointer kept for the appends below, since `nested` gives up the record once the block
  // table has taken it. Without a database `nested` remains the owner to the end.
  QVDbBlockTableRecord* held = nested.get();
  if (db != nullptr) {
    auto* blocks = db->getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForWrite);
    if (blocks == nullptr)
      return QVDB::eNullObjectPointer;
    status = blocks->add(nestedId, nested.get());
    if (status != QVDB::eOk)
      return status;
    nested.release();
    static_cast<QVDbStub*>(nestedId)->SetFlags(QVDbStubImpl::kHardPointerMark, QVDbStubImpl::kHardPointerMark);
  }
  if (positions != nullptr) {
    // One entry per item, also for those without an entity, so that positions match content
    // indices. It has to run before the loop below, which clears m_entity as the entities move
    // into the block.
    for (QVCellCalcCache& item : items) {
      QVCellCalcCache position;
      if (QVDbMText* text = asText(item.m_entity)) {
        position.m_valid = true;
        position.m_offset = text->sourceLocation();
      } else if (QVDbBlockReference* reference = asReference(item.m_entity)) {
        position.m_valid = true;
        position.m_offset = reference->position();
      }
      positions->push_back(position);
    }
  }
  // The nested reference sits at the origin unscaled: its extents are the
  // items'.
  QVGeExtents3d extents;
  for (QVCellCalcCache& item : items) {
    if (!item.m_valid || item.m_entity == nullptr)
      continue;
    QVGeExtents3d own;
    if (item.m_entity->getGeomExtents(own) == QVDB::eOk && own.isValidExtents()) {
      if (extents.isValidExtents())
        extents.addExt(own);
      else
        extents = own;
    }
    // A record outside a database holds what it is given, with no id.
    if (held->appendAcDbEntity(item.m_entity) == QVDB::eOk || db == nullptr)
      item.m_entity = nullptr;
  }
  auto reference = std::make_unique<QVDbBlockReference>();
  if (db != nullptr) {
    reference->setDatabaseDefaults(db);
    reference->setBlockTableRecord(nestedId);
  }
  const bool valid = extents.isValidExtents();
  const QVGePoint3d lo = valid ? extents.minPoint() : QVGePoint3d::kOrigin;
  const QVGePoint3d hi = valid ? extents.maxPoint() : QVGePoint3d::kOrigin;
  freeEntity(cache->m_entity);
  cache->m_entity = reference.release();
  cache->m_valid = true;
  cache->m_height = hi.y - lo.y;
  cache->m_width = hi.x - lo.x;
  cache->m_scale = 1.0;
  QVGePoint3d offset = getInsertPoint(row, column, width, height, lo, hi);
  offset.z = 0.0;
  cache->m_offset = offset;
  // A table outside a database has nowhere to keep the nested block: the
  // reference names none, and the entities go with the record.
  if (nested)
    freeEntity(nested.release());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::multipleHorizontal(unsigned row, unsigned column, double availableWidth,
                                                    double availableHeight, QVArray<QVCellCalcCache>& items) {
  const int a = m_content.alignment(static_cast<int>(row), static_cast<int>(column));
  const double sp = m_content.margin(static_cast<int>(row), static_cast<int>(column), QVDB::kCellMarginHorzSpacing);
  double x = 0.0;
  double first = 0.0;
  for (QVCellCalcCache& item : items) {
    if (!item.m_valid)
      continue;
    if (QVDbMText* text = asText(item.m_entity)) {
      const int col = alignColumn(a);
      // A text's location is its attachment point, so it depends on the column: with x = 3 and a
      // width of 2 it is 3, 4 or 5 for left, center and right.
      const double px = col == 0 ? x : col == 1 ? x + item.m_width / 2 : x + item.m_width;
      const int line = alignRow(a);
      double py = 0.0;
      if (line == 0)
        py = first;
      else if (line == 1)
        py = isZero(first) ? item.m_height / 2 : first / 2;
      const QVDB::ErrorStatus status = text->setLocation(QVGePoint3d(px, py, 0.0));
      if (status != QVDB::eOk)
        return status;
    } else if (QVDbBlockReference* reference = asReference(item.m_entity)) {
      fitItem(item, availableHeight, availableWidth);
      const int line = alignRow(a);
      // The lower corner ends up at minus the shift added here. After a first item 4 high, a
      // middle-aligned one 2 high gets 1 - 2 = -1, so it stands from 1 to 3, around the middle
      // line at 2.
      if (line == 1 && !isZero(first))
        item.m_offset.y += item.m_height / 2 - first / 2;
      else if (line == 0 && !isZero(first))
        item.m_offset.y += item.m_height - first;
      placeReference(reference, item.m_scale, QVGePoint3d(x - item.m_offset.x, -item.m_offset.y, -item.m_offset.z));
    }
    if (isZero(first))
      first = item.m_height;
    x += item.m_width + sp;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::multipleVertical(unsigned row, unsigned column, double availableWidth,
                                                  double availableHeight, QVArray<QVCellCalcCache>& items) {
  const int a = m_content.alignment(static_cast<int>(row), static_cast<int>(column));
  const double sp = m_content.margin(static_cast<int>(row), static_cast<int>(column), QVDB::kCellMarginVertSpacing);
  double y = 0.0;
  double first = 0.0;
  for (QVCellCalcCache& item : items) {
    if (!item.m_valid)
      continue;
    if (QVDbMText* text = asText(item.m_entity)) {
      const int col = alignColumn(a);
      double px = 0.0;
      if (col == 1)
        px = isZero(first) ? item.m_width / 2 : first / 2;
      else if (col == 2)
        px = isZero(first) ? item.m_width : first;
      const int line = alignRow(a);
      // Items go downwards from 0, and y is the upper edge of the next: with y = -3 and a height
      // of 2 the anchor is -3, -4 or -5 for top, middle and bottom.
      const double py = line == 0 ? y : line == 1 ? y - item.m_height / 2 : y - item.m_height;
      const QVDB::ErrorStatus status = text->setLocation(QVGePoint3d(px, py, 0.0));
      if (status != QVDB::eOk)
        return status;
    } else if (QVDbBlockReference* reference = asReference(item.m_entity)) {
      fitItem(item, availableHeight, availableWidth);
      // The offset marks the lower corner, so adding the height brings the upper edge to y.
      item.m_offset.y += item.m_height;
      const int col = alignColumn(a);
      if (col == 1 && !isZero(first))
        item.m_offset.x += item.m_width / 2 - first / 2;
      else if (col == 2 && !isZero(first))
        item.m_offset.x += item.m_width - first;
      placeReference(reference, item.m_scale, QVGePoint3d(-item.m_offset.x, y - item.m_offset.y, -item.m_offset.z));
    }
    if (isZero(first))
      first = item.m_width;
    y -= item.m_height + sp;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::multipleFlow(unsigned row, unsigned column, double availableWidth,
                                              QVArray<QVCellCalcCache>& items) {
  const int r = static_cast<int>(row);
  const int c = static_cast<int>(column);
  const int a = m_content.alignment(r, c);
  const double sp = m_content.margin(r, c, QVDB::kCellMarginVertSpacing);
  const double limit = m_content.columnWidth(c) - m_content.margin(r, c, QVDB::kCellMarginLeft) -
                       m_content.margin(r, c, QVDB::kCellMarginRight);
  const double rowRoom = m_content.rowHeight(r) - m_content.margin(r, c, QVDB::kCellMarginTop) -
                         m_content.margin(r, c, QVDB::kCellMarginBottom);
  const int col = alignColumn(a);
  const int line = alignRow(a);
  double x = 0.0;
  double y = 0.0;
  int lines = 0;
  double first = 0.0;
  double tallest = 0.0;
  for (QVCellCalcCache& item : items) {
    if (!item.m_valid)
      continue;
    if (QVDbMText* text = asText(item.m_entity)) {
      if (x + item.m_width > limit) {
        // A text that overruns is first narrowed into what is left of the line, if that is at
        // least two text heights: with a limit of 10 and height 0.5, at x = 7 it gets 3, while at
        // x = 9.5 it starts a new line.
        if (limit - x >= 2 * text->textHeight()) {
          item.m_width = limit - x;
          text->setWidth(limit - x);
        } else {
          // The first line lies around y = 0 according to the alignment, so the drop to the second
          // differs: a tallest item of 2 and a spacing of 0.1 give 2.1 for top, 1.1 for middle and
          // 0.1 for bottom.
          if (lines == 0)
            tallest = line == 2 ? 0.0 : line == 1 ? tallest / 2 : tallest;
          y -= tallest + sp;
          tallest = item.m_height;
          ++lines;
          x = 0.0;
          first = 0.0;
        }
      }
      const double px = col == 0 ? x : col == 1 ? x + item.m_width / 2 : x + item.m_width;
      double py = y;
      if (line == 0 && !isZero(first))
        py = y + first;
      else if (line == 1)
        py = lines == 0 ? (isZero(first) ? y : y + first / 2) : y - item.m_height / 2;
      else if (line == 2 && lines > 0)
        py = y - item.m_height;
      const QVDB::ErrorStatus status = text->setLocation(QVGePoint3d(px, py, 0.0));
      if (status != QVDB::eOk)
        return status;
    } else if (QVDbBlockReference* reference = asReference(item.m_entity)) {
      fitItem(item, rowRoom, availableWidth);
      if (!isZero(first)) {
        if (line == 1)
          item.m_offset.y += item.m_height / 2;
        else if (line == 0)
          item.m_offset.y += item.m_height;
      }
      placeReference(reference, item.m_scale, QVGePoint3d(x - item.m_offset.x, y - item.m_offset.y, -item.m_offset.z));
    }
    if (isZero(first))
      first = item.m_height;
    tallest = std::max(tallest, item.m_height);
    x += item.m_width + sp;
  }
  return QVDB::eOk;
}

QVGePoint3d QVDbTableImpl::getInsertPoint(unsigned row, unsigned column, double width, double height,
                                          QVGePoint3d min, QVGePoint3d max) const {
  const int r = static_cast<int>(row);
  const int c = static_cast<int>(column);
  const int a = m_content.alignment(r, c);
  if (a < 1 || a > 9)
    return QVGePoint3d::kOrigin;
  const double top = m_content.margin(r, c, QVDB::kCellMarginTop);
  const double left = m_content.margin(r, c, QVDB::kCellMarginLeft);
  const double bottom = m_content.margin(r, c, QVDB::kCellMarginBottom);
  const double right = m_content.margin(r, c, QVDB::kCellMarginRight);
  double x = 0.0;
  // The x puts the box, not its origin, in place. With width 10, a box from 2 to 6 and a right
  // margin of 0.5, center gives (10 - 4) * 0.5 - 2 = 1 and right gives 10 - 6 - 0.5 = 3.5.
  // Centering leaves the margins out.
  switch (alignColumn(a)) {
    case 0:
      x = left - min.x;
      break;
    case 1:
      x = (width - (max.x - min.x)) * 0.5 - min.x;
      break;
    default:
      x = width - max.x - right;
      break;
  }
  // In a table that grows upwards the cell spans 0 to height, otherwise 0 down to -height. For
  // height 4, a box from 0 to 1 and a top margin of 0.5, top alignment gives 4 - 1.5 = 2.5 or -1 -
  // 0.5 = -1.5.
  const bool upwards = flowDirection() == QVDB::kBtoT;
  const double d = (height - (max.y - min.y)) * 0.5;
  double y = 0.0;
  switch (alignRow(a)) {
    case 0:
      y = upwards ? height - (max.y + top) : -max.y - top;
      break;
    case 1:
      y = upwards ? d - min.y : -(max.y + d);
      break;
    default:
      y = upwards ? bottom - min.y : bottom - (min.y + height);
      break;
  }
  return QVGePoint3d(x, y, 0.0);
}
