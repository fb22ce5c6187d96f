// QVDbSymbolTableIterator: walks a symbol table's records in filing order.
// The caller owns it; it must not outlive its table, and adding records or
// reading the table leaves it invalid.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/OpenMode.h>
#include <QV/Base/RxObject.h>

class QVDbSymbolTableIteratorImpl;
class QVDbSymbolTableRecord;

class QVDbSymbolTableIterator : public QVRxObject {
 public:
  // Bound to no table, skipping erased records.
  QVDbSymbolTableIterator();
  // Adopts `impl`.
  explicit QVDbSymbolTableIterator(QVDbSymbolTableIteratorImpl* impl);
  QVDbSymbolTableIterator(const QVDbSymbolTableIterator&) = delete;
  QVDbSymbolTableIterator& operator=(const QVDbSymbolTableIterator&) = delete;
  ~QVDbSymbolTableIterator() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  void start(bool atBeginning = true, bool skipErased = true);
  bool done() const;
  // eOutOfRange when done.
  QVDB::ErrorStatus getRecordId(QVDbObjectId& id) const;
  // eOutOfRange when done; otherwise eOk with the record (null when it does
  // not open).
  QVDB::ErrorStatus getRecord(QVDbSymbolTableRecord*& record, QVDB::OpenMode mode = QVDB::kForRead,
                              bool openErased = false) const;
  void step(bool forward = true, bool skipErased = true);
  // eRecordNotInTable when the table does not hold it.
  QVDB::ErrorStatus seek(QVDbObjectId id);
  QVDB::ErrorStatus seek(const QVDbSymbolTableRecord* record);

  QVDbSymbolTableIteratorImpl* impl() const { return m_pImpl; }

  static QVRxClass* desc();
  // Throws: iterators come from their tables.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();

 private:
  QVDbSymbolTableIteratorImpl* m_pImpl;
};
