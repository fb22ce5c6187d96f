/*
 * Adds a block table to the dimension style drawing and fills it with blocks, entities and
 * dimensions. The constructor registers the table with the database and keeps its id, through
 * which addBlock opens it later. Blocks go into that table, while dimensions go straight into the
 * inherited modelSpace. Refused additions throw std::runtime_error.
 */
#include "support/DimensionDrawing.h"

#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbRotatedDimension.h>

#include "Database/DatabaseImpl.h"

#include <stdexcept>

namespace qvtest {

DimensionDrawing::DimensionDrawing() {
  if (db.addAcDbObject(blockTable, new QVDbBlockTable) != QVDB::eOk)
    throw std::runtime_error("the test drawing refused its block table");
  QVDbDatabaseImpl::getImpl(&db)->setBlockTableId(blockTable);
}

QVDbObjectId DimensionDrawing::addBlock(const wchar_t* name) {
  auto* table = dynamic_cast<QVDbBlockTable*>(blockTable.openObject(QVDB::kForWrite));
  auto* record = new QVDbBlockTableRecord;
  record->setName(name);
  QVDbObjectId id;
  if (table == nullptr || table->add(id, record) != QVDB::eOk)
    throw std::runtime_error("the test drawing's block table refused a block");
  return id;
}

// The second argument opens erased records too, so a test can still look at a block after it was
// erased. The result is null for an id of any other object.
QVDbBlockTableRecord* DimensionDrawing::block(const QVDbObjectId& id) const {
  return dynamic_cast<QVDbBlockTableRecord*>(id.openObject(QVDB::kForWrite, true));
}

// `blockId` has to be the id of a block record, as addBlock returns it, because the opened record
// is used at once.
QVDbObjectId DimensionDrawing::append(const QVDbObjectId& blockId, QVDbEntity* entity) {
  QVDbObjectId id;
  if (block(blockId)->appendAcDbEntity(id, entity) != QVDB::eOk)
    throw std::runtime_error("the test block refused an entity");
  return id;
}

namespace {

template <class T>
T* addDimension(DimensionDrawing& drawing) {
  auto* dimension = new T;
  QVDbObjectId id;
  if (drawing.db.addAcDbObject(id, dimension, drawing.modelSpace) != QVDB::eOk)
    throw std::runtime_error("the test drawing refused a dimension");
  dimension->setDimensionStyle(drawing.standardDimStyle);
  return dimension;
}

}  // namespace

QVDbAlignedDimension* DimensionDrawing::addAligned() { return addDimension<QVDbAlignedDimension>(*this); }

QVDbRotatedDimension* DimensionDrawing::addRotated() { return addDimension<QVDbRotatedDimension>(*this); }

}  // namespace qvtest
