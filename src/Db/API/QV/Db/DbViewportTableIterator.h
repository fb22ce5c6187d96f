// QVDbViewportTableIterator: walks the viewport records in filing order.
#pragma once

#include <QV/Db/DbSymbolTableIterator.h>

class QVDbViewportTableRecord;

class QVDbViewportTableIterator : public QVDbSymbolTableIterator {
 public:
  // Adopts `impl`.
  explicit QVDbViewportTableIterator(QVDbSymbolTableIteratorImpl* impl);
  ~QVDbViewportTableIterator() override;

  using QVDbSymbolTableIterator::getRecord;
  // A failing status is returned as it is; otherwise eOk with the record
  // (null when the position holds no viewport record).
  QVDB::ErrorStatus getRecord(QVDbViewportTableRecord*& record, QVDB::OpenMode mode = QVDB::kForRead,
                              bool openErased = false) const;
};
