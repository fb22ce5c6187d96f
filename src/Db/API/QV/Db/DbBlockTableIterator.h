// QVDbBlockTableIterator: walks the block table: model space, paper space,
// then the other records in the order they were added; backwards the other
// way round.
#pragma once

#include <QV/Db/DbSymbolTableIterator.h>

class QVDbBlockTableRecord;

class QVDbBlockTableIterator : public QVDbSymbolTableIterator {
 public:
  // Adopts `impl`, a block table iterator implementation.
  explicit QVDbBlockTableIterator(QVDbSymbolTableIteratorImpl* impl);
  ~QVDbBlockTableIterator() override;

  using QVDbSymbolTableIterator::getRecord;
  using QVDbSymbolTableIterator::seek;
  // eOutOfRange when done; eNullObjectPointer, `record` null, when the
  // position opens no block record; else eOk.
  QVDB::ErrorStatus getRecord(QVDbBlockTableRecord*& record, QVDB::OpenMode mode = QVDB::kForRead,
                              bool openErased = false) const;
  QVDB::ErrorStatus seek(const QVDbBlockTableRecord* record);
};
