/*
 * Builds a small drawing by hand, with just the symbol tables and linetypes that tests of table
 * records need. The constructor adds the tables and stores their ids, and the accessors and add
 * methods then find the tables through those ids. A refused object or record throws, so a test
 * never goes on with a half-built drawing.
 */
#include "support/TableDrawing.h"

#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbPlaceHolder.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbUCSTable.h>

#include "Database/DatabaseImpl.h"
#include "support/TestObjects.h"

#include <stdexcept>

namespace qvtest {

namespace {

QVDbObjectId addTo(QVDbDatabase& db, QVDbObject* object) {
  QVDbObjectId id;
  if (db.addAcDbObject(id, object) != QVDB::eOk)
    throw std::runtime_error("the test drawing refused an object");
  return id;
}

template <class Table>
Table* open(const QVDbObjectId& id) {
  // The cast gives null when the id opens as another class, so callers that use the result
  // directly need the id of the right table.
  return dynamic_cast<Table*>(id.openObject(QVDB::kForWrite));
}

// A new record of the name added to the table.
template <class Record>
QVDbObjectId addNamed(QVDbSymbolTable* table, const wchar_t* name) {
  auto* record = new Record;
  // The name is set before the record is added, so the table receives it already named.
  record->setName(name);
  QVDbObjectId id;
  if (table->add(id, record) != QVDB::eOk)
    throw std::runtime_error("the test drawing's table refused a record");
  return id;
}

}  // namespace

TableDrawing::TableDrawing() {
  registerObjectClasses();
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  QVDbDatabaseHeader& header = impl->header();
  // The application table must be in place before registerApp, which enters "ACAD" as a registered
  // application.
  impl->setRegAppTableId(addTo(db, new QVDbRegAppTable));
  db.registerApp(L"ACAD");
  header.m_LinetypeTableId = addTo(db, new QVDbLinetypeTable);
  header.m_LayerTableId = addTo(db, new QVDbLayerTable);
  header.m_TextStyleTableId = addTo(db, new QVDbTextStyleTable);
  header.m_UCSTableId = addTo(db, new QVDbUCSTable);
  // These come after the table ids are stored, because addLinetype opens the linetype table
  // through the database's id for it.
  byBlock = addLinetype(L"ByBlock");
  byLayer = addLinetype(L"ByLayer");
  continuous = addLinetype(L"Continuous");
}

QVDbLayerTable* TableDrawing::layers() const { return open<QVDbLayerTable>(db.layerTableId()); }

QVDbLinetypeTable* TableDrawing::linetypes() const { return open<QVDbLinetypeTable>(db.linetypeTableId()); }

QVDbTextStyleTable* TableDrawing::styles() const { return open<QVDbTextStyleTable>(db.textStyleTableId()); }

QVDbUCSTable* TableDrawing::ucss() const { return open<QVDbUCSTable>(db.UCSTableId()); }

QVDbObjectId TableDrawing::addLayer(const wchar_t* name) { return addNamed<QVDbLayerTableRecord>(layers(), name); }

QVDbObjectId TableDrawing::addLinetype(const wchar_t* name) {
  return addNamed<QVDbLinetypeTableRecord>(linetypes(), name);
}

QVDbObjectId TableDrawing::addStyle(const wchar_t* name) {
  return addNamed<QVDbTextStyleTableRecord>(styles(), name);
}

// Gives an object that belongs to no symbol table. Passing its id to layer() or style() yields
// null, since the class does not match.
QVDbObjectId TableDrawing::addObject() { return addTo(db, new QVDbPlaceHolder); }

QVDbLayerTableRecord* TableDrawing::layer(const QVDbObjectId& id) const {
  return dynamic_cast<QVDbLayerTableRecord*>(id.openObject(QVDB::kForWrite, true));
}

QVDbTextStyleTableRecord* TableDrawing::style(const QVDbObjectId& id) const {
  return dynamic_cast<QVDbTextStyleTableRecord*>(id.openObject(QVDB::kForWrite, true));
}

}  // namespace qvtest
