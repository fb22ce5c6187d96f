// The table block: regenerated from the measured cells into the anonymous
// "*T" block that the table draws through, each entity taking over the id
// and handle of the previous generation's entity in the same place.
#include <QV/Base/Hooks.h>
#include <QV/Logger/Log.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Entity/EntityContainer.h"
#include "Database/DatabaseImpl.h"
#include "Database/StubEx.h"
#include "Table/DbTableImpl.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <stdexcept>

namespace {

// A cell background with this color method gets no fill solid in addRowContent.
constexpr std::uint16_t kColorMethodNone = 200;

// Compares element by element with a tolerance of 1e-12, so a factor of 1.0000000000001 left by
// rounding still counts as identity and finishSettingEntities can skip its transform pass.
bool isIdentity(const QVGeMatrix3d& m) {
  for (unsigned i = 0; i < 4; ++i)
    for (unsigned j = 0; j < 4; ++j)
      if (std::fabs(m(i, j) - (i == j ? 1.0 : 0.0)) > 1e-12)
        return false;
  return true;
}

// Frees what the cache still owns.
struct CacheGuard {
  // Held by reference, so the guard must be declared after the cache it watches: it is then
  // destroyed first, while the rows still exist.
  QVCellCalcRows& cache;
  ~CacheGuard() { clear(); }
  void clear() { QVDbTableImpl::discardCache(cache); }
};

// Lines handed to the block are set to null in the array first, and freeEntity ignores null, so
// only lines that never reached the block are freed here.
struct LinesGuard {
  QVArray<QVDbEntity*>& lines;
  ~LinesGuard() {
    for (QVDbEntity* line : lines)
      QVDbTableImpl::freeEntity(line);
  }
};

// Copies for a repeated label row: the engine's objects have no clone of
// their own, so the data is copied into a new entity of the class.
QVDbMText* copyOf(const QVDbMText* text) {
  auto* copy = new QVDbMText;
  copy->copyFrom(text);
  return copy;
}

// Copies the reference first and then its attributes one by one, since they are separate entities
// held in the reference's own container. The caller owns the result.
QVDbBlockReference* copyOf(const QVDbBlockReference* reference) {
  auto* copy = new QVDbBlockReference;
  copy->copyFrom(reference);
  const auto* attributes = QVDbObjectImpl::getImpl(reference)->entityContainer();
  std::unique_ptr<QVDbObjectIterator> it(attributes != nullptr ? attributes->newIterator(true, true) : nullptr);
  for (; it && !it->done(); it->step(true, true)) {
    auto* attribute = dynamic_cast<QVDbAttribute*>(it->entity());
    if (attribute == nullptr)
      continue;
    auto* duplicate = new QVDbAttribute;
    duplicate->copyFrom(attribute);
    // A refused attribute still belongs to this function and is deleted; an accepted one belongs
    // to the copy.
    if (copy->appendAttribute(duplicate) != QVDB::eOk)
      delete duplicate;
  }
  return copy;
}

}  // namespace

// Entities that addRowContent moved into the block have a null pointer here and are skipped. The
// cache is left empty and can be filled again, which the second measuring pass relies on.
void QVDbTableImpl::discardCache(QVCellCalcRows& cache) {
  for (QVArray<QVCellCalcCache>& row : cache)
    for (QVCellCalcCache& element : row) {
      freeEntity(element.m_entity);
      element.m_entity = nullptr;
    }
  cache.clear();
}

// Deletes an object together with whatever it holds, calling itself for nested containers. Null is
// accepted, and an object that is in a database is left alone because the database owns it.
void QVDbTableImpl::freeEntity(QVDbObject* object) {
  if (object == nullptr)
    return;
  if (object->isDBRO())
    return;
  QVDbEntityContainer* held = QVDbObjectImpl::getImpl(object)->entityContainer();
  // A block record keeps its entities in its implementation object, which is itself the container,
  // so that one replaces whatever entityContainer() gave.
  if (auto* record = dynamic_cast<QVDbBlockTableRecord*>(object))
    held = QVDbBlockTableRecordImpl::getImpl(record);
  if (held != nullptr) {
    if (!held->isDatabaseResident()) {
      // The entities are collected before the first one is deleted, so the iterator never steps
      // over an object that is already gone.
      std::vector<QVDbEntity*> entities;
      std::unique_ptr<QVDbObjectIterator> it(held->newIterator(true, false));
      for (; it && !it->done(); it->step(true, false))
        if (QVDbEntity* entity = it->entity(QVDB::kForRead, true))
          entities.push_back(entity);
      for (QVDbEntity* entity : entities)
        freeEntity(entity);
      // Freed here: the owner must not free them again.
      held->clearEntityList();
    }
  }
  delete object;
}

// Rebuilds the block in a fixed order: settle the style, find or make the block, note the previous
// entities, measure the cells, emit rows, add the grid lines, then finish. Without force it runs
// only when the graphics are flagged as modified and regeneration is not suppressed; force
// overrides both conditions.
QVDB::ErrorStatus QVDbTableImpl::recomputeTableBlock(bool force) {
  if (!force && (!flag(kGraphicsModified) || (m_stateFlags & kRegenerationSuppressed) != 0))
    return QVDB::eOk;
  // Kept because the next line overwrites the member with the content's style. It is restored for
  // a new object without a style, and is the first candidate when the content's style cannot be
  // used.
  const QVDbObjectId own = m_tableStyleId;
  m_tableStyleId = m_content.tableStyleId();
  if (m_tableStyleId.isNull() && flag(kNewObject)) {
    m_tableStyleId = own;
    return QVDB::eOk;
  }
  // Opening the id is part of the test: an id that is set and not erased still fails if it does
  // not open as a table style.
  const auto usable = [](const QVDbObjectId& id) {
    return !id.isNull() && !id.isErased() && id.openObject<QVDbTableStyle>(QVDB::kForRead) != nullptr;
  };
  if (!usable(m_tableStyleId)) {
    // A table of the older layouts names its style itself; a style that is
    // gone is replaced as a new table's is.
    QVDbDatabase* home = database();
    const QVDbObjectId current = home != nullptr ? home->tablestyle() : QVDbObjectId();
    const QVDbObjectId chosen = usable(own) ? own : current;
    if (!usable(chosen))
      custom_fatal(__FILE__, __LINE__, "recomputeTableBlock");
    m_tableStyleId = chosen;
    // The content gets the replacement too, since the next regeneration starts by reading the
    // style from there.
    m_content.setTableStyleId(chosen);
  }
  // For a table outside a database this is the style's database, used below only to find the layer
  // for the grid lines. Whether the table itself is resident is therefore kept separately.
  QVDbDatabase* db = database() != nullptr ? database() : m_tableStyleId.database();
  if (db == nullptr)
    return QVDB::eInvalidInput;
  const bool resident = database() != nullptr;

  // Rebuilt from the base value each time so that no bit lingers from an earlier state. A
  // suppressed title gives 0x26, top-to-bottom flow 0x16, and both together 0x36.
  m_flagsValue = 6;
  if (isTitleSuppressed())
    m_flagsValue |= 0x20;
  if (flowDirection() == QVDB::kTtoB)
    m_flagsValue |= 0x10;

  QVDbBlockTableRecord* block = nullptr;
  if (!blockRecordId().isNull())
    block = blockRecordId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  if (block != nullptr) {
    if (!resident && m_generatedBlock != block) {
      // Not ours: a table outside a database generates its own.
      block = nullptr;
    }
  }
  if (block == nullptr) {
    auto made = std::make_unique<QVDbBlockTableRecord>();
    made->setName(L"*T");
    if (resident) {
      auto* blocks = db->getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForWrite);
      if (blocks == nullptr)
        return QVDB::eNullObjectPointer;
      QVDbObjectId id;
      // The record stays with the unique_ptr until the block table has accepted it, so a failed
      // add frees it on return.
      const QVDB::ErrorStatus status = blocks->add(id, made.get());
      if (status != QVDB::eOk)
        return status;
      block = made.release();
      setBlockRecordId(id);
      static_cast<QVDbStub*>(id)->SetFlags(QVDbStubImpl::kHardPointerMark, QVDbStubImpl::kHardPointerMark);
    } else {
      // The previous generated block goes with all its entities before the member is pointed at
      // the new one.
      freeEntity(m_generatedBlock);
      m_generatedBlock = made.release();
      block = m_generatedBlock;
    }
  }

  m_previousEntities.clear();
  m_nextPrevious = 0;
  // A block outside a database is made afresh: nothing to take over.
  if (resident) {
    // The ids are gathered in block order before anything new is added. setEntity hands them out
    // in that same order, so identities stay with their places only as long as entities are
    // emitted in a stable sequence.
    QVDbBlockTableRecordIterator* raw = nullptr;
    const QVDB::ErrorStatus status = block->newIterator(raw, true, true);
    std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
    if (status != QVDB::eOk)
      return status;
    for (; it && !it->done(); it->step(true, true)) {
      QVDbObjectId id;
      it->getEntityId(id);
      if (!id.isNull())
        m_previousEntities.push_back(id);
    }
  }

  // The cache, the line arrays and their guards live outside the try block, so what has not been
  // handed over is freed on success, early return and exception alike.
  QVCellCalcRows cache;
  CacheGuard cacheGuard{cache};
  QVArray<QVDbEntity*> verticalLines;
  QVArray<QVDbEntity*> horizontalLines;
  LinesGuard verticalGuard{verticalLines};
  LinesGuard horizontalGuard{horizontalLines};
  try {
    if ((m_generationFlags & kGridOnly) != 0) {
      calcCellGridsOnly(cache);
    } else {
      calcCells(cache);
      // A true result means row or column sizes changed, which makes the measurements stale. They
      // are discarded and taken once more with the new sizes; there is no third pass.
      if (adjustRowColumnSize(cache)) {
        cacheGuard.clear();
        calcCells(cache);
      }
    }

    const QVDB::FlowDirection flow = flowDirection();
    const QVDbObjectId defpoints = db->getLayerDefpointsId(true);
    // The table's direction is brought into the plane of its normal, because the rows and columns
    // are laid out in the block's flat coordinates.
    QVGeVector3d columnDirection = m_direction;
    columnDirection.transformBy(QVGeMatrix3d::worldToPlane(normal()));
    // With columns running along +X, top-to-bottom flow gives X x Z = -Y, so rows go down; the
    // other flow gives Z x X = +Y, so rows go up.
    QVGeVector3d rowDirection = flow == QVDB::kTtoB ? columnDirection.crossProduct(QVGeVector3d::kZAxis)
                                                    : QVGeVector3d::kZAxis.crossProduct(columnDirection);
    columnDirection.normalize(QVGeContext::gTol);
    rowDirection.normalize(QVGeContext::gTol);
    // This points along -Z for top-to-bottom flow and +Z otherwise. The operands of angleTo are
    // swapped to match, so columns running along +Y give 90 degrees in both flows, ready for
    // rotations about +Z.
    const QVGeVector3d reference = columnDirection.crossProduct(rowDirection);
    const double angle = flow == QVDB::kTtoB ? columnDirection.angleTo(QVGeVector3d::kXAxis, reference)
                                             : QVGeVector3d::kXAxis.angleTo(columnDirection, reference);

    const unsigned rows = contentRows();
    const unsigned columns = contentColumns();
    const bool breaking = (m_breakData.m_option & QVDB::kTableBreakEnableBreaking) != 0;
    unsigned topCount = 0;
    unsigned bottomCount = 0;
    if (breaking) {
      // Has to run before the row ranges are read in the loop below.
      calcBreakData(false);
      int top = 0;
      int bottom = 0;
      getTopBottomLabels(top, bottom);
      topCount = static_cast<unsigned>(std::max(0, top));
      bottomCount = static_cast<unsigned>(std::max(0, bottom));
    }

    // One slot for each vertical boundary: three columns have four.
    QVArray<VerticalGrid> grid(columns + 1, VerticalGrid{});
    QVGePoint3d origin = QVGePoint3d::kOrigin;
    unsigned fragment = 0;
    // Emits one row at the current origin and moves the origin on by that row's height. Label rows
    // pass through here again for later fragments, so a row index can be emitted more than once.
    const auto emitRow = [&](unsigned r) {
      addRowContent(origin, static_cast<int>(r), angle, rowDirection, columnDirection, cache, block);
      const QVGePoint3d rightEnd = makeRow(origin, static_cast<int>(r), rowDirection, columnDirection, defpoints,
                                           verticalLines, horizontalLines, grid);
      addRightVerticalLine(rightEnd, static_cast<int>(r), rowDirection, columnDirection, defpoints, verticalLines,
                           grid);
      origin += m_content.rowHeight(static_cast<int>(r)) * rowDirection;
    };
    const QVArray<QVBreakRowRange>& ranges = m_breakData.m_rowRanges;
    for (unsigned r = 0; r < rows; ++r) {
      // Starts the next fragment once the row is past the current range's end. With 10 rows, one
      // bottom label and ranges ending at 4 and 9, the break comes at row 5. Rows among the bottom
      // labels do not start a fragment, and the last range is never left.
      if (breaking && r + bottomCount < rows && fragment < ranges.size() && ranges[fragment].m_endRow >= 0 &&
          r > static_cast<unsigned>(ranges[fragment].m_endRow) && fragment + 1 < ranges.size()) {
        // The fragment being closed gets the bottom label rows first, so its closing line belongs
        // to the table's last row. Without labels it belongs to row r - 1, which exists because r
        // is greater than a non-negative end row.
        if (bottomCount > 0) {
          for (unsigned b = rows - bottomCount; b < rows; ++b)
            emitRow(b);
          addBottomHorzLines(origin, static_cast<int>(rows - 1), rowDirection, columnDirection, defpoints,
                             horizontalLines);
        } else {
          addBottomHorzLines(origin, static_cast<int>(r - 1), rowDirection, columnDirection, defpoints,
                             horizontalLines);
        }
        ++fragment;
        // The offset is measured from the table's origin, not from the end of the previous
        // fragment.
        origin = QVGePoint3d::kOrigin + ranges[fragment].m_offset;
        // A fragment starts its own vertical lines.
        std::fill(grid.begin(), grid.end(), VerticalGrid{});
        for (unsigned t = 0; t < topCount; ++t)
          emitRow(t);
      }
      emitRow(r);
    }
    addBottomHorzLines(origin, rows == 0 ? -1 : static_cast<int>(rows - 1), rowDirection, columnDirection,
                       defpoints, horizontalLines);

    // Lines go in after all cell contents, horizontal ones first. Each slot is cleared before the
    // hand-over because setEntity takes ownership even when it fails, and the guard would
    // otherwise free the line twice.
    for (QVArray<QVDbEntity*>* lines : {&horizontalLines, &verticalLines}) {
      for (QVDbEntity*& line : *lines) {
        QVDbEntity* stored = line;
        line = nullptr;
        setEntity(block, stored);
      }
    }

    // The reference's scale and rotation are undone inside the block, since drawing through the
    // reference applies them. With a uniform scale of 2 the entities are stored at half size. A
    // matrix that cannot be inverted leaves them as they are.
    const QVGeScale3d factors = scaleFactors();
    const QVGeMatrix3d placed =
        QVGeMatrix3d::scaling(factors) * QVGeMatrix3d::rotation(QVDbBlockReferenceImpl::rotation(), QVGeVector3d::kZAxis);
    QVGeMatrix3d inverse;
    if (!placed.inverse(inverse, 1e-300))
      inverse.setToIdentity();
    // Must follow the last setEntity call: only then is it known which previous entities are left
    // over, and all new ones are present for the transform.
    const QVDB::ErrorStatus finished = finishSettingEntities(block, inverse);
    if (finished != QVDB::eOk)
      return finished;
  } catch (const std::exception& error) {
    // A content the drawing describes inconsistently leaves the block as far
    // as it was made.
    Log::Get("core")->error("recomputeTableBlock: %s", error.what());
    // Cleared after a failure too, so an unforced call does not repeat the same failing work until
    // the table is flagged again.
    setFlag(kGraphicsModified, false);
    return QVDB::eInvalidInput;
  }
  setFlag(kGraphicsModified, false);
  m_previousEntities.clear();
  m_nextPrevious = 0;
  return QVDB::eOk;
}

// Places the fills and contents of one row, walking P along the columns. Every entity passed to
// setEntity is given away; entities still in the cache stay with the caller's guard.
QVDB::ErrorStatus QVDbTableImpl::addRowContent(QVGePoint3d origin, int row, double angle, QVGeVector3d,
                                               QVGeVector3d columnDirection, QVCellCalcRows& cache,
                                               QVDbBlockTableRecord* block, bool) {
  const unsigned columns = contentColumns();
  if ((m_generationFlags & kGridOnly) != 0 || columns == 0)
    return QVDB::eOk;
  const unsigned r = static_cast<unsigned>(row);
  const auto* table = dynamic_cast<const QVDbEntity*>(publicObject());
  // A label row may be emitted again for another fragment, so its cached entities are copied and
  // the originals stay in the cache. Other rows give their cached entity away.
  const bool labels = (m_breakData.m_option & (QVDB::kTableBreakRepeatTopLabels |
                                               QVDB::kTableBreakRepeatBottomLabels)) != 0 &&
                      isLabelRow(r);
  QVGePoint3d P = origin;
  // The step uses the width of column c before c is incremented, and a continue still runs it, so
  // skipped cells keep their space. With widths 10, 20 and 30 the third cell starts at 30.
  for (unsigned c = 0; c < columns; P += m_content.columnWidth(static_cast<int>(c)) * columnDirection, ++c) {
    if (mergedFlag(r, c))
      continue;
    const QVCmColor background = m_content.backgroundColor(row, static_cast<int>(c));
    if (background.colorMethod() != kColorMethodNone) {
      QVGeVector3d rowDirection = columnDirection;
      rowDirection = flowDirection() == QVDB::kTtoB ? columnDirection.crossProduct(QVGeVector3d::kZAxis)
                                                    : QVGeVector3d::kZAxis.crossProduct(columnDirection);
      rowDirection.normalize(QVGeContext::gTol);
      // The fill covers the whole span of a merged cell. It is added before the contents so that
      // they come later in the block.
      const double W = spannedWidth(r, c);
      const double H = spannedHeight(r, c);
      auto* solid = new QVDbSolid;
      if (table != nullptr)
        solid->setPropertiesFrom(table, true);
      solid->setColor(background, true);
      // A solid takes its corners in zigzag order, not around the outline. Unrotated, with W = 20,
      // H = 8 and rows going down, they are (0,0), (20,0), (0,-8), (20,-8) relative to P; swapping
      // the last two would give a bow tie.
      solid->setPointAt(0, P);
      solid->setPointAt(1, P + W * columnDirection);
      solid->setPointAt(2, P + H * rowDirection);
      solid->setPointAt(3, P + W * columnDirection + H * rowDirection);
      setEntity(block, solid);
    }
    if (r >= cache.size() || c >= cache[r].size())
      continue;
    QVCellCalcCache& element = cache[r][c];
    if (!element.m_valid || element.m_entity == nullptr)
      continue;
    // The type is asked for only when there is exactly one content. An empty cell is handled as
    // text, and several contents are handled as a block reference.
    const int contents = m_content.numContents(row, static_cast<int>(c));
    const CellContentType type = contents == 1 ? m_content.contentType(row, static_cast<int>(c), 0)
                                               : kCellContentTypeUnknown;
    // The offset was measured for an unrotated table. At 90 degrees an offset of (2,-1) becomes
    // (1,2).
    QVGeVector3d offset = element.m_offset.asVector();
    offset.rotateBy(angle, QVGeVector3d::kZAxis);
    if (contents == 0 || type == kCellContentTypeValue || type == kCellContentTypeField) {
      auto* cached = dynamic_cast<QVDbMText*>(element.m_entity);
      if (cached == nullptr)
        continue;
      QVDbMText* text = cached;
      if (labels)
        text = copyOf(cached);
      else
        element.m_entity = nullptr;
      if (text == nullptr)
        continue;
      if (table != nullptr)
        text->setPropertiesFrom(table, true);
      text->setLocation(P + offset);
      // Set after the table's properties are copied, which would otherwise replace the cell's own
      // color.
      static_cast<QVDbEntity*>(text)->setColor(m_content.contentColor(row, static_cast<int>(c)), true);
      QVGeVector3d direction = text->direction();
      direction.rotateBy(angle, QVGeVector3d::kZAxis);
      text->setDirection(direction);
      setEntity(block, text);
    } else if (contents > 1 || type == kCellContentTypeBlock) {
      auto* cached = dynamic_cast<QVDbBlockReference*>(element.m_entity);
      if (cached == nullptr)
        continue;
      QVDbBlockReference* reference = cached;
      if (labels)
        reference = copyOf(cached);
      else
        element.m_entity = nullptr;
      if (reference == nullptr)
        continue;
      if (table != nullptr)
        reference->setPropertiesFrom(table, true);
      // The rightmost factor acts first: the reference is rotated, then scaled, then moved to the
      // cell.
      const QVGeMatrix3d placement = QVGeMatrix3d::translation((P + offset).asVector()) *
                                     QVGeMatrix3d::scaling(element.m_scale) *
                                     QVGeMatrix3d::rotation(angle, QVGeVector3d::kZAxis);
      if (contents == 1) {
        reference->setColor(m_content.contentColor(row, static_cast<int>(c)), true);
      } else {
        // Several contents share one reference, so no single content color fits, and the reference
        // is set to ByBlock.
        QVCmColor byBlock;
        byBlock.setColorMethod(QVCmEntityColor::kByBlock);
        reference->setColor(byBlock, false);
      }
      reference->transformBy(placement);
      setEntity(block, reference);
    }
  }
  return QVDB::eOk;
}

// Puts an entity into the block and takes ownership of it; the caller must not use the pointer
// afterwards, as a failed append deletes it. Each call uses up the next previous entity that still
// opens and lets the new one take its identity, or appends when none is left.
QVDbObjectId QVDbTableImpl::setEntity(QVDbBlockTableRecord* block, QVDbEntity* entity) {
  QVDbDatabase* db = block->database();
  QVDbEntity* old = nullptr;
  while (old == nullptr && m_nextPrevious < m_previousEntities.size())
    old = m_previousEntities[m_nextPrevious++].openObject<QVDbEntity>(QVDB::kForWrite);
  if (old == nullptr || db == nullptr) {
    QVDbObjectId id;
    // A block outside a database holds what it is given, with no id.
    if (block->appendAcDbEntity(id, entity) != QVDB::eOk && db != nullptr) {
      delete entity;
      return QVDbObjectId();
    }
    return id;
  }
  // An entity that holds others cannot take an identity over: it comes in
  // the old one's place with an identity of its own.
  if (QVDbObjectImpl::getImpl(entity)->entityContainer() != nullptr) {
    QVDbBlockTableRecordImpl* holder = QVDbBlockTableRecordImpl::getImpl(block);
    // The insertion comes before the erase because the old entity marks the position.
    const QVDbObjectId id = holder->insertAt(old, entity);
    old->erase(true);
    return id;
  }
  // When the hand-over is refused, the new entity is appended with an id of its own and the old
  // one is erased.
  if (old->handOverTo(entity, false, false) != QVDB::eOk) {
    QVDbObjectId id;
    block->appendAcDbEntity(id, entity);
    old->erase(true);
    return id;
  }
  // From here the new entity carries the id, so the replaced object is passed to the database's
  // implementation.
  QVDbDatabaseImpl::getImpl(db)->takeOwnership(old);
  if (entity->ownerId() != block->objectId())
    entity->setOwnerId(block->objectId());
  return entity->objectId();
}

// Erases the previous entities that found no successor, then applies the matrix to everything in
// the block. If 40 entities existed and 35 were made, the last five are erased.
QVDB::ErrorStatus QVDbTableImpl::finishSettingEntities(QVDbBlockTableRecord* block, QVGeMatrix3d matrix) {
  while (m_nextPrevious < m_previousEntities.size()) {
    const QVDbObjectId id = m_previousEntities[m_nextPrevious++];
    auto* old = id.openObject<QVDbEntity>(QVDB::kForWrite);
    if (old == nullptr)
      return QVDB::eNullObjectPointer;
    old->erase(true);
  }
  if (isIdentity(matrix))
    return QVDB::eOk;
  // Entities outside a database have no ids, so the container is walked directly instead of
  // through the block's id-based iterator.
  if (block->database() == nullptr) {
    std::unique_ptr<QVDbObjectIterator> own(static_cast<QVDbEntityContainer*>(QVDbBlockTableRecordImpl::getImpl(block))->newIterator(true, true));
    for (; own && !own->done(); own->step(true, true))
      if (QVDbEntity* entity = own->entity(QVDB::kForWrite))
        entity->transformBy(matrix);
    return QVDB::eOk;
  }
  QVDbBlockTableRecordIterator* raw = nullptr;
  const QVDB::ErrorStatus status = block->newIterator(raw, true, true);
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  if (status != QVDB::eOk)
    return status;
  for (; it && !it->done(); it->step(true, true)) {
    QVDbEntity* entity = nullptr;
    if (it->getEntity(entity, QVDB::kForWrite) == QVDB::eOk && entity != nullptr)
      entity->transformBy(matrix);
  }
  return QVDB::eOk;
}

// A table in a database draws through its block reference. One outside generates its block on the
// first draw and reuses it while m_generatedBlock is set.
bool QVDbTableImpl::subWorldDraw(QVGiWorldDraw* draw) {
  if (database() != nullptr) {
    const bool drawn = QVDbBlockReferenceImpl::subWorldDraw(draw);
    if (draw != nullptr && (m_stateFlags & kHighlightRequested) != 0 && draw->regenType() <= 4)
      drawHighlighting(draw);
    return drawn;
  }
  if (m_generatedBlock == nullptr) {
    const bool dragging = draw != nullptr && draw->isDragging();
    // While dragging, only the grid is generated, which skips the cell contents.
    if (dragging)
      m_generationFlags |= kGridOnly;
    try {
      recomputeTableBlock(true);
    } catch (const std::logic_error&) {
      // Without a style there is nothing to generate from.
    }
    // Runs after the catch so the flag is dropped on that path as well; left set, it would keep
    // later generations from producing cell contents.
    m_generationFlags &= static_cast<std::uint8_t>(~kGridOnly);
    if (m_generatedBlock == nullptr)
      return true;
  }
  if (draw != nullptr)
    draw->geometry().draw(m_generatedBlock);
  return true;
}

// Prepares the highlight colors and draws nothing itself. Entries 1 to 4 are set for any table,
// entry 0 only for one in a database, and the result tells the two cases apart.
bool QVDbTableImpl::drawHighlighting(QVGiWorldDraw*) {
  m_highlightColors[1].setRGB(6, 6, 6);
  m_highlightColors[2].setRGB(255, 213, 141);
  m_highlightColors[3].setRGB(0, 255, 0);
  m_highlightColors[4].setColorMethod(QVCmEntityColor::kForeground);
  if (database() == nullptr)
    return false;
  m_highlightColors[0] = QVCmEntityColor(QVCmEntityColor::kByColor);
  return true;
}
