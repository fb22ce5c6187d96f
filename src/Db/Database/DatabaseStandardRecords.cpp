// The database's ids of its symbol tables and of their standard records.
#include <QV/Db/DbDatabase.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbMaterial.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbViewTable.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/InitApp.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/SymbolUtilities.h>

#include "Database/DatabaseDefaults.h"
#include "Database/DatabaseImpl.h"
#include "Entity/PlotStyleRef.h"

#include <memory>
#include <stdexcept>

namespace {

// A null or erased id is looked up again.
bool missing(const QVDbObjectId& id) { return id.isErased(); }

// The pointer form of dynamic_cast answers null for an object of another kind instead of throwing,
// so callers test the result before they use it.
template <class Table>
Table* openTable(const QVDbObjectId& id, QVDB::OpenMode mode) {
  return dynamic_cast<Table*>(id.safeOpenObject(mode));
}

QVDbDatabaseImpl* implOf(const QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db); }

// An invalid id returns before `table` is written, so the caller's pointer keeps what it held; a
// failed open sets it to null. Both give eNotInitializedYet, so the status has to be checked
// before the pointer is used.
template <class Table>
QVDB::ErrorStatus openStoredTable(const QVDbObjectId& id, Table*& table, QVDB::OpenMode mode) {
  if (!id.isValid())
    return QVDB::eNotInitializedYet;
  table = id.openObject<Table>(mode);
  return table != nullptr ? QVDB::eOk : QVDB::eNotInitializedYet;
}

// The first record of the table in its order, erased ones passed over. A
// table that refuses an iterator is fatal for the dimension styles, and
// answers null for the text styles.
QVDbObjectId firstRecordOf(const QVDbObjectId& tableId, bool fatalWithoutIterator) {
  // The record is found by its place in the table, not by its name: if the first live record is a
  // renamed or custom style, that one is the answer.
  if (tableId.isNull())
    return QVDbObjectId();
  auto* table = dynamic_cast<QVDbSymbolTable*>(tableId.openObject(QVDB::kForRead));
  if (table == nullptr)
    return QVDbObjectId();
  // Starts as null, so that an iterator the table did not hand out can be told from one it did.
  QVDbSymbolTableIterator* raw = nullptr;
  table->newIterator(raw, true, true);
  // Takes over the raw iterator at once, so that each return below frees it.
  const std::unique_ptr<QVDbSymbolTableIterator> it(raw);
  if (it == nullptr) {
    if (fatalWithoutIterator)
      QV_FATAL();
    return QVDbObjectId();
  }
  QVDbObjectId id;
  // An empty table is done from the start. That is asked before the record's id is read, and the
  // answer is a null id.
  if (it->done() || it->getRecordId(id) != QVDB::eOk)
    return QVDbObjectId();
  return id;
}

// The cached material, the default materials made first when it is missing
// (also when a damaged file named one it does not hold). While materials
// cannot be filed, none is made: a drawing read keeps the materials it has,
// and none that a save would leave out. A database without named objects has
// nowhere to keep them.
QVDbObjectId materialOf(const QVDbDatabase* db, const QVDbObjectId& cached) {
  QVRxClass* cls = QVDbMaterial::desc();
  // `cached` has to refer to the header's own field: initDefMaterials fills that field, and the
  // return below then reads the new id through the reference. Passed as a copy, it would still
  // give the old one. The null test on the class stands before the placeholder test that uses it.
  if (!namesRecord(cached) && cls != nullptr && !isPlaceholderClass(cls) && !implOf(db)->holdsBackDefaults() &&
      !implOf(db)->getNamedObjectsDictionaryId().isErased())
    initDefMaterials(implOf(db));
  return cached;
}

}  // namespace

// The stored id is used until it is missing. If the linetype table cannot be opened, the refresh
// changes nothing and the old id is returned as it is.
QVDbObjectId QVDbDatabaseImpl::getLinetypeByLayerId() {
  if (missing(m_LinetypeByLayerId))
    refreshLinetypes(false);
  return m_LinetypeByLayerId;
}

QVDbObjectId QVDbDatabaseImpl::getLinetypeByBlockId() {
  if (missing(m_LinetypeByBlockId))
    refreshLinetypes(false);
  return m_LinetypeByBlockId;
}

QVDbObjectId QVDbDatabaseImpl::getLinetypeContinuousId() {
  if (missing(m_LinetypeContinuousId))
    refreshLinetypes(true);
  return m_LinetypeContinuousId;
}

// ByBlock and ByLayer are both read again whichever one was asked for. Continuous takes a lookup
// by name and is renewed on request only, so a call for ByLayer leaves the stored Continuous id
// alone.
void QVDbDatabaseImpl::refreshLinetypes(bool continuous) {
  auto* table = openTable<QVDbLinetypeTable>(m_LinetypeTableId, QVDB::kForRead);
  if (table == nullptr)
    return;
  if (continuous)
    m_LinetypeContinuousId = table->getAt(QVSymbolUtilities::linetypeContinuousName(), false);
  m_LinetypeByBlockId = table->getLinetypeByBlockId();
  m_LinetypeByLayerId = table->getLinetypeByLayerId();
}

QVDbObjectId QVDbDatabaseImpl::getLayerZeroId() {
  if (missing(m_LayerZeroId))
    if (auto* table = openTable<QVDbLayerTable>(m_LayerTableId, QVDB::kForRead)) {
      QVDbObjectId id;
      // The status is not looked at. Whatever `id` holds afterwards replaces the stored id, and if
      // that is null the next call searches again.
      table->getAt(QVSymbolUtilities::layerZeroName().c_str(), id, false);
      m_LayerZeroId = id;
    }
  return m_LayerZeroId;
}

QVDbObjectId QVDbDatabaseImpl::getLayerDefpointsId(bool create) {
  if (!missing(m_LayerDefpointsId))
    return m_LayerDefpointsId;
  // A lookup that makes nothing: a drawing keeps no Defpoints layer unless
  // it is asked for one.
  auto* table = openTable<QVDbLayerTable>(m_LayerTableId, QVDB::kForRead);
  // Without a layer table the answer is null, not the stored id that was found missing above.
  if (table == nullptr)
    return QVDbObjectId();
  const QVDB::String name = QVSymbolUtilities::layerDefpointsName();
  QVDbObjectId id;
  table->getAt(name.c_str(), id, false);
  // With `create` false a failed lookup ends in a null id and the drawing is left as it was.
  if (id.isNull() && create) {
    auto record = std::make_unique<QVDbLayerTableRecord>();
    record->setName(name);
    handOver(record, [&](QVDbLayerTableRecord* raw) { return table->add(id, raw); });
  }
  if (id.isNull())
    return id;
  // Fills an empty field only. An erased id stays in it, so later calls go through the table again
  // and answer with what they find there.
  if (m_LayerDefpointsId.isNull())
    m_LayerDefpointsId = id;
  return id;
}

// The table ids are given as the header stores them; unlike the record ids further down, they are
// not looked up again when null or erased.
QVDbObjectId QVDbDatabase::layerTableId() const { return implOf(this)->header().m_LayerTableId; }

QVDbObjectId QVDbDatabase::linetypeTableId() const { return implOf(this)->header().m_LinetypeTableId; }

QVDbObjectId QVDbDatabase::textStyleTableId() const { return implOf(this)->header().m_TextStyleTableId; }

QVDbObjectId QVDbDatabase::UCSTableId() const { return implOf(this)->header().m_UCSTableId; }

QVDbObjectId QVDbDatabase::viewTableId() const { return implOf(this)->header().m_ViewTableId; }

QVDbObjectId QVDbDatabase::viewportTableId() const { return implOf(this)->header().m_ViewportTableId; }

QVDbObjectId QVDbDatabase::getViewportTableId() const { return viewportTableId(); }

QVDB::ErrorStatus QVDbDatabase::getViewTable(QVDbViewTable*& table, QVDB::OpenMode mode) const {
  return openStoredTable(viewTableId(), table, mode);
}

QVDB::ErrorStatus QVDbDatabase::getViewportTable(QVDbViewportTable*& table, QVDB::OpenMode mode) const {
  return openStoredTable(viewportTableId(), table, mode);
}

// A const call that may still renew the stored id: implOf gives a modifiable implementation even
// for a const database.
QVDbObjectId QVDbDatabase::getLinetypeByLayerId() const { return implOf(this)->getLinetypeByLayerId(); }

QVDbObjectId QVDbDatabase::getLinetypeByBlockId() const { return implOf(this)->getLinetypeByBlockId(); }

QVDbObjectId QVDbDatabase::getLinetypeContinuousId() const { return implOf(this)->getLinetypeContinuousId(); }

QVDbObjectId QVDbDatabase::layerZero() const { return implOf(this)->getLayerZeroId(); }

QVDbObjectId QVDbDatabase::getLayerDefpointsId(bool create) { return implOf(this)->getLayerDefpointsId(create); }

QVDbObjectId QVDbDatabase::byLayerLinetype() const { return getLinetypeByLayerId(); }

QVDbObjectId QVDbDatabase::byBlockLinetype() const { return getLinetypeByBlockId(); }

QVDbObjectId QVDbDatabase::continuousLinetype() const { return getLinetypeContinuousId(); }

QVDbObjectId QVDbDatabase::getDimStyleStandardId() const { return firstRecordOf(dimStyleTableId(), true); }

QVDbObjectId QVDbDatabase::getTextStyleStandardId() const { return firstRecordOf(textStyleTableId(), false); }

bool defaultsHeldBack(const QVDbDatabase* db) { return implOf(db)->holdsBackDefaults(); }

// Hands over the header field itself, which materialOf reads again after making the defaults.
QVDbObjectId QVDbDatabase::globalMaterial() const { return materialOf(this, implOf(this)->header().m_MaterialGlobalId); }

QVDbObjectId QVDbDatabase::byLayerMaterial() const {
  return materialOf(this, implOf(this)->header().m_MaterialByLayerId);
}

QVDbObjectId QVDbDatabase::byBlockMaterial() const {
  return materialOf(this, implOf(this)->header().m_MaterialByBlockId);
}
