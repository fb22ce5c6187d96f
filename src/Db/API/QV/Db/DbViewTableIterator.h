// QVDbViewTableIterator: walks the named views in filing order.
#pragma once

#include <QV/Db/DbSymbolTableIterator.h>

class QVDbViewTableRecord;

class QVDbViewTableIterator : public QVDbSymbolTableIterator {
 public:
  // Adopts `impl`.
  explicit QVDbViewTableIterator(QVDbSymbolTableIteratorImpl* impl);
  ~QVDbViewTableIterator() override;

  using QVDbSymbolTableIterator::getRecord;
  // A failing status is returned as it is; otherwise eOk with the record
  // (null when the position holds no view).
  QVDB::ErrorStatus getRecord(QVDbViewTableRecord*& record, QVDB::OpenMode mode = QVDB::kForRead,
                              bool openErased = false) const;
};
