// QVDbSymbolTableImpl: the records of a symbol table, in filing order.
#pragma once

#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/String.h>

#include "Objects/DbObjectImpl.h"

class QVDbSymbolTable;
class QVDbSymbolTableRecord;

class QVDbSymbolTableImpl : public QVDbObjectImpl {
 public:
  QVDbSymbolTableImpl() = default;
  ~QVDbSymbolTableImpl() override;

  static QVDbSymbolTableImpl* getImpl(const QVDbSymbolTable* table);

  virtual QVDB::ErrorStatus add(QVDbObjectId& id, QVDbSymbolTableRecord* record);
  virtual QVDB::ErrorStatus getAt(const wchar_t* name, QVDbObjectId& id, bool openErased) const;
  // The id that findRecord finds, else null.
  virtual QVDbObjectId getRecordAt(const QVDB::String& name, bool openErased) const;

  // The position of the first live record of the name, or with `openErased`
  // of the first record of the name when all are erased.
  bool findRecord(const QVDB::String& name, unsigned& position, bool openErased) const;
  bool has(const QVDbObjectId& id) const { return m_items.contains(id); }
  const QVDbObjectIdArray& items() const { return m_items; }

 private:
  QVDbObjectIdArray m_items;
};
