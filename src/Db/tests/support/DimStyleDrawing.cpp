/*
 * Builds a drawing with a dimension style table and hands out its records by id. The constructor
 * adds the table, enters it in the header and only then adds the two "Standard" styles; a step
 * that fails throws std::runtime_error.
 */
#include "support/DimStyleDrawing.h"

#include <QV/Db/DbDimStyleTable.h>
#include <QV/Db/DbDimStyleTableRecord.h>

#include "Database/DatabaseImpl.h"

#include <stdexcept>

namespace qvtest {

DimStyleDrawing::DimStyleDrawing() {
  QVDbObjectId table;
  if (db.addAcDbObject(table, new QVDbDimStyleTable) != QVDB::eOk)
    throw std::runtime_error("the test drawing refused the dimension style table");
  // addDimStyle looks the table up through db.dimStyleTableId(), so the header needs the id before
  // the first style is added.
  QVDbDatabaseImpl::getImpl(&db)->header().m_DimStyleTableId = table;
  standardText = addStyle(L"Standard");
  standardDimStyle = addDimStyle(L"Standard");
}

QVDbObjectId DimStyleDrawing::addDimStyle(const wchar_t* name) {
  auto* table = dynamic_cast<QVDbDimStyleTable*>(db.dimStyleTableId().openObject(QVDB::kForWrite));
  // Null covers both an id that opens nothing and an object of another class.
  if (table == nullptr)
    throw std::runtime_error("the test drawing has no dimension style table");
  auto* record = new QVDbDimStyleTableRecord;
  record->setName(name);
  QVDbObjectId id;
  if (table->add(id, record) != QVDB::eOk)
    throw std::runtime_error("the dimension style table refused a record");
  return id;
}

QVDbDimStyleTableRecord* DimStyleDrawing::dimStyle(const QVDbObjectId& id) const {
  return dynamic_cast<QVDbDimStyleTableRecord*>(id.openObject(QVDB::kForWrite));
}

}  // namespace qvtest
