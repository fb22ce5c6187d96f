// QVDbDimStyleTableIterator: walks the dimension styles in filing order.
#pragma once

#include <QV/Db/DbSymbolTableIterator.h>

class QVDbDimStyleTableRecord;

class QVDbDimStyleTableIterator : public QVDbSymbolTableIterator {
 public:
  // Bound to no table, skipping erased records.
  QVDbDimStyleTableIterator();
  // Adopts `impl`.
  explicit QVDbDimStyleTableIterator(QVDbSymbolTableIteratorImpl* impl);
  ~QVDbDimStyleTableIterator() override;

  using QVDbSymbolTableIterator::getRecord;
  // eOutOfRange when done; otherwise eOk with the record (null when the
  // position holds no dimension style).
  QVDB::ErrorStatus getRecord(QVDbDimStyleTableRecord*& record, QVDB::OpenMode mode = QVDB::kForRead,
                              bool openErased = false) const;
};
