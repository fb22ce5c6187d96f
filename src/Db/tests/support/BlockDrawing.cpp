/*
 * Builds a small drawing by hand for tests: the constructor adds the dictionary, layer and block
 * table, then both spaces through addBlock(), and tests add further blocks and entities the same
 * way. Ids are what is kept; blocks() and block() open the object anew at each call. Setup that
 * the database refuses throws instead of returning a status.
 */
#include "support/BlockDrawing.h"

#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>

#include "Database/DatabaseImpl.h"
#include "support/NamedObjects.h"

#include <stdexcept>

namespace qvtest {

namespace {

// Both markers, made by opening them.
void makeMarkers(QVDbBlockTableRecord* record) {
  QVDbBlockBegin* begin = nullptr;
  QVDbBlockEnd* end = nullptr;
  record->openBlockBegin(begin, QVDB::kForRead);
  record->openBlockEnd(end, QVDB::kForRead);
}

}  // namespace

BoxEntity::BoxEntity(const QVGePoint3d& min, const QVGePoint3d& max) : m_hasExtents(true), m_extents(min, max) {}

QVDB::ErrorStatus BoxEntity::getGeomExtents(QVGeExtents3d& extents) const {
  // Without extents the caller's `extents` stays untouched.
  if (!m_hasExtents)
    return QVDB::eInvalidExtents;
  extents = m_extents;
  return QVDB::eOk;
}

bool BoxEntity::subWorldDraw(QVGiWorldDraw* draw) {
  // The handle is recorded before `m_draw` runs, so drawings nested in that function are listed
  // after this one.
  if (m_drawn != nullptr)
    m_drawn->push_back(static_cast<std::uint64_t>(objectId().handle()));
  if (m_draw)
    m_draw(draw);
  return true;
}

BlockDrawing::BlockDrawing() {
  root = addNamedObjectsDictionary(db);
  layerZero = addLayer(L"0");
  auto* table = new QVDbBlockTable;
  if (db.addAcDbObject(blockTable, table) != QVDB::eOk)
    throw std::runtime_error("the test drawing refused its block table");
  // Both steps come before the spaces: addBlock() reaches the table through `blockTable`, which
  // addAcDbObject() has just filled.
  QVDbDatabaseImpl::getImpl(&db)->setBlockTableId(blockTable);
  modelSpace = addBlock(L"*Model_Space");
  paperSpace = addBlock(L"*Paper_Space");
}

QVDbBlockTable* BlockDrawing::blocks() const { return dynamic_cast<QVDbBlockTable*>(blockTable.openObject()); }

QVDbBlockTableRecord* BlockDrawing::block(const QVDbObjectId& id) const {
  return dynamic_cast<QVDbBlockTableRecord*>(id.openObject(QVDB::kForWrite, true));
}

QVDbObjectId BlockDrawing::addBlock(const wchar_t* name) {
  auto* record = new QVDbBlockTableRecord;
  record->setName(name);
  QVDbObjectId id;
  if (blocks()->add(id, record) != QVDB::eOk)
    throw std::runtime_error("the test drawing's block table refused a block");
  makeMarkers(record);
  return id;
}

QVDbObjectId BlockDrawing::append(const QVDbObjectId& blockId, QVDbEntity* entity) {
  QVDbObjectId id;
  // `blockId` must name a block table record, because block() gives null for an object of another
  // type.
  if (block(blockId)->appendAcDbEntity(id, entity) != QVDB::eOk)
    throw std::runtime_error("the test block refused an entity");
  return id;
}

QVGiDrawable* DatabaseContext::openDrawable(QVDbObjectId id) {
  // Null when the object opened is not a drawable.
  return dynamic_cast<QVGiDrawable*>(id.openObject(QVDB::kForRead));
}

}  // namespace qvtest
