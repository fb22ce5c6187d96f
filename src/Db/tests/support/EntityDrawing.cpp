/*
 * Builds an in-memory drawing in which test entities have an owner, a layer and a database to be
 * filed against. The constructor fills the ids first, because addEntity falls back on the
 * model-space id set there. One controller serves the whole drawing and is set up anew on each
 * request.
 */
#include "support/EntityDrawing.h"

#include <QV/Db/DbFilerController.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "support/NamedObjects.h"

#include <stdexcept>

namespace qvtest {

namespace {

constexpr std::uint64_t kModelSpaceHandle = 0x1F;
constexpr std::uint64_t kPaperSpaceHandle = 0x1B;

}  // namespace

EntityDrawing::EntityDrawing() : m_controller(std::make_unique<QVDbFilerController>()) {
  root = addNamedObjectsDictionary(db);
  layerZero = addLayer(L"0");
  QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(&db)->header();
  // The block records are not built yet: stubs without objects, as a file's
  // unread records are.
  db.getAcDbObjectId(modelSpace, true, QVDbHandle(kModelSpaceHandle));
  db.getAcDbObjectId(paperSpace, true, QVDbHandle(kPaperSpaceHandle));
  header.m_ModelSpaceId = modelSpace;
  header.m_PaperSpaceId = paperSpace;
}

EntityDrawing::~EntityDrawing() = default;

TestEntity* EntityDrawing::addEntity(QVDbObjectId owner) {
  auto* entity = new TestEntity;
  QVDbObjectId id;
  // On success the drawing owns the entity, so callers use the returned pointer but never delete
  // it.
  if (db.addAcDbObject(id, entity, owner.isNull() ? modelSpace : owner) != QVDB::eOk)
    throw std::runtime_error("the test drawing refused an entity");
  return entity;
}

QVDbEntityImpl* EntityDrawing::impl(QVDbEntity* entity) const { return QVDbEntityImpl::getImpl(entity); }

// Returns the same object each time: asking for a second version also changes the controller that
// an earlier reader was given.
QVDbFilerController& EntityDrawing::controller(int version) {
  m_controller->SetDatabase(&db);
  m_controller->setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  return *m_controller;
}

}  // namespace qvtest
