// QVDbTextStyleTableImpl: the text style table. Shape-file styles go into
// the table without a name check, and only styles that are no shape files
// need names of their own.
#pragma once

#include <QV/Base/DbObjectIdArray.h>

#include "SymbolTables/DbSymbolTableImpl.h"
#include "SymbolTables/DbSymbolTableIteratorImpl.h"

class QVDbTextStyleTable;

class QVDbTextStyleTableImpl : public QVDbSymbolTableImpl {
 public:
  QVDbTextStyleTableImpl() = default;
  ~QVDbTextStyleTableImpl() override;

  static QVDbTextStyleTableImpl* getImpl(const QVDbTextStyleTable* table);

  // The table's dump, then the id list ("IDsize" and a handle per id).
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDB::String getEntryDxfName() const override;
  // A shape file is appended to the slots and the name index unchecked.
  QVDB::ErrorStatus add(QVDbObjectId& id, QVDbSymbolTableRecord* record) override;
  bool needNameUnicity(QVDbSymbolTableRecord* record) override;

  // Nothing fills it; the dump writes it.
  const QVDbObjectIdArray& idList() const { return m_ids; }

 private:
  QVDbObjectIdArray m_ids;
};

class QVDbTextStyleTableIteratorImpl : public QVDbSymbolTableIteratorImpl {
 public:
  using QVDbSymbolTableIteratorImpl::QVDbSymbolTableIteratorImpl;
  ~QVDbTextStyleTableIteratorImpl() override;
};
