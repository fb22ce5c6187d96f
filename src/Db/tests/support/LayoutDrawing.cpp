/*
 * Builds a small drawing in memory, with its dictionaries, view and viewport tables, model space
 * and paper space, for a test to add layouts, viewports and entities to. The mode decides what a
 * block is and where its entities are listed, and addBlock and append must agree on it. In the
 * named mode the fake block list replaces the current QVDbLayoutBlocks until the destructor puts
 * the previous one back. Objects the database refuses end the test with an exception.
 */
#include "support/LayoutDrawing.h"

#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbViewTable.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableRecord.h>

#include "Database/DatabaseImpl.h"
#include "Entities/DbViewportImpl.h"
#include "support/NamedObjects.h"
#include "support/TestObjects.h"

#include <stdexcept>

namespace qvtest {

namespace {

QVDbObjectId addTo(QVDbDatabase& db, QVDbObject* object, const QVDbObjectId& owner = QVDbObjectId()) {
  QVDbObjectId id;
  if (db.addAcDbObject(id, object, owner) != QVDB::eOk)
    throw std::runtime_error("the test drawing refused an object");
  return id;
}

}  // namespace

// A block without an entry gives false and leaves `ids` alone; a known block without entities
// gives true and an empty list.
bool FakeLayoutBlocks::entityIds(const QVDbObjectId& block, QVDbObjectIdArray& ids) const {
  const auto found = entities.find(block);
  if (found == entities.end())
    return false;
  ids = found->second;
  return true;
}

QVDbObjectId FakeLayoutBlocks::layoutId(const QVDbObjectId& block) const {
  const auto found = bound.find(block);
  // A block not bound through this object falls back to the base class's answer.
  return found != bound.end() ? found->second : QVDbLayoutBlocks::layoutId(block);
}

void FakeLayoutBlocks::setLayoutId(const QVDbObjectId& block, const QVDbObjectId& layout) const {
  QVDbLayoutBlocks::setLayoutId(block, layout);
  bound[block] = layout;
}

// The comma expression registers the classes while the members are being initialised, ahead of the
// constructor's body and of members declared after this one.
LayoutDrawing::LayoutDrawing(Blocks mode) : m_classesRegistered((registerObjectClasses(), true)), m_mode(mode) {
  if (QVDbViewport::desc() == nullptr) {
    QVDbViewport::rxInit();
    // Remembered so that the destructor takes back only a registration made here, not one that was
    // there before.
    m_registeredViewports = true;
  }
  QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(&db)->header();
  addNamedObjectsDictionary(db);
  db.getLayoutDictionaryId(true);
  header.m_ViewTableId = addTo(db, new QVDbViewTable);
  header.m_ViewportTableId = addTo(db, new QVDbViewportTable);
  auto* active = new QVDbViewportTableRecord;
  active->setName(L"*Active");
  viewports()->add(activeViewport, active);
  modelSpace = addBlock();
  paperSpace = addBlock();
  header.m_ModelSpaceId = modelSpace;
  header.m_PaperSpaceId = paperSpace;
  if (m_mode == kNamedBlocks) {
    // Saved before the install; it also tells the destructor that there is something to put back.
    m_previousBlocks = &QVDbLayoutBlocks::current();
    QVDbLayoutBlocks::install(&blocks);
  }
}

LayoutDrawing::~LayoutDrawing() {
  // `blocks` goes with this object, so it must not stay installed beyond it.
  if (m_previousBlocks != nullptr)
    QVDbLayoutBlocks::install(m_previousBlocks);
  if (m_registeredViewports)
    QVDbViewport::rxUninit();
}

QVDbDictionary* LayoutDrawing::layouts() const {
  return dynamic_cast<QVDbDictionary*>(
      QVDbDatabaseImpl::getImpl(&db)->header().m_LayoutDictionaryId.openObject(QVDB::kForWrite));
}

QVDbViewTable* LayoutDrawing::views() const {
  return dynamic_cast<QVDbViewTable*>(db.viewTableId().openObject(QVDB::kForWrite));
}

QVDbViewportTable* LayoutDrawing::viewports() const {
  return dynamic_cast<QVDbViewportTable*>(db.viewportTableId().openObject(QVDB::kForWrite));
}

QVDbObjectId LayoutDrawing::addBlock() {
  if (m_mode == kUnknownBlocks)
    return addTo(db, new TestObject);
  const QVDbObjectId id = addTo(db, new QVDbBlockTableRecord);
  // The lookup alone creates an empty list, which makes the new block known to entityIds before
  // anything is appended.
  if (m_mode == kNamedBlocks)
    blocks.entities[id];
  return id;
}

QVDbObjectId LayoutDrawing::append(const QVDbObjectId& block, QVDbEntity* entity) {
  // Here the record takes the entity and lists it itself. In the other modes the database gets the
  // entity with the block as owner, and the list is kept in `blocks`.
  if (m_mode == kRecordBlocks) {
    QVDbObjectId id;
    if (block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite)->appendAcDbEntity(id, entity) != QVDB::eOk)
      throw std::runtime_error("the test block refused an entity");
    return id;
  }
  const QVDbObjectId id = addTo(db, entity, block);
  blocks.entities[block].push_back(id);
  return id;
}

QVDbLayout* LayoutDrawing::addLayout(const wchar_t* name, const QVDbObjectId& block) {
  auto* layout = new QVDbLayout;
  layout->setLayoutName(name);
  layout->addToLayoutDict(&db, block);
  return layout;
}

QVDbViewport* LayoutDrawing::addViewport(const QVDbObjectId& block, short number, short status) {
  auto* viewport = new QVDbViewport;
  // Number and status are written straight into the implementation object, before the viewport
  // joins the block.
  QVDbViewportImpl::getImpl(viewport)->m_viewportId = number;
  QVDbViewportImpl::getImpl(viewport)->m_statusField = status;
  append(block, viewport);
  return viewport;
}

QVDbObjectId LayoutDrawing::addEntity(const QVDbObjectId& block) { return append(block, new TestEntity); }

QVDbObjectId LayoutDrawing::addClasslessEntity(const QVDbObjectId& block) {
  // Record blocks take entities through appendAcDbEntity, which needs an object, and here there is
  // only an id.
  if (m_mode == kRecordBlocks)
    throw std::runtime_error("a record lists only entities");
  QVDbObjectId id;
  const QVDbHandle handle = QVDbDatabaseImpl::getImpl(&db)->getNextAvailableHandle();
  if (db.getAcDbObjectId(id, true, handle) != QVDB::eOk || id.isNull())
    throw std::runtime_error("the test drawing gave no id");
  // Moves the seed past the handle just used: after 2A it is 2B, so that a later object is not
  // given the same handle.
  QVDbDatabaseImpl::getImpl(&db)->setHANDSEED(QVDbHandle(static_cast<std::uint64_t>(handle) + 1));
  blocks.entities[block].push_back(id);
  return id;
}

}  // namespace qvtest
