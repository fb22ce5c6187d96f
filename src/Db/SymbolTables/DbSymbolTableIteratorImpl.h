// QVDbSymbolTableIteratorImpl: a position in a table's slots. One before the
// first slot and one past the last are the two done positions.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/OpenMode.h>

class QVDbSymbolTableRecord;
class QVSymbolTableItems;

class QVDbSymbolTableIteratorImpl {
 public:
  explicit QVDbSymbolTableIteratorImpl(const QVSymbolTableItems* items = nullptr) : m_pItems(items) {}
  QVDbSymbolTableIteratorImpl(const QVDbSymbolTableIteratorImpl&) = delete;
  QVDbSymbolTableIteratorImpl& operator=(const QVDbSymbolTableIteratorImpl&) = delete;

  virtual void start(bool atBeginning, bool skipErased);
  virtual bool done() const;
  virtual QVDB::ErrorStatus getRecordId(QVDbObjectId& id) const;
  virtual void step(bool forward, bool skipErased);
  virtual QVDB::ErrorStatus seek(const QVDbSymbolTableRecord* record);
  virtual QVDB::ErrorStatus seek(QVDbObjectId id);
  virtual ~QVDbSymbolTableIteratorImpl() = default;

  // The current record opened as a symbol-table record.
  QVDB::ErrorStatus getRecord(QVDbSymbolTableRecord*& record, QVDB::OpenMode mode, bool openErased) const;

 protected:
  long slotCount() const;
  // Moves past erased (and empty) slots in the direction of travel.
  void skipErasedSlots(bool forward);

  const QVSymbolTableItems* m_pItems;
  long m_position = -1;
  bool m_skipErased = true;
};
