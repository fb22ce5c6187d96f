// QVDbUCSTableIterator: walks the named UCSs in filing order.
#pragma once

#include <QV/Db/DbSymbolTableIterator.h>

class QVDbUCSTableRecord;

class QVDbUCSTableIterator : public QVDbSymbolTableIterator {
 public:
  // Adopts `impl`.
  explicit QVDbUCSTableIterator(QVDbSymbolTableIteratorImpl* impl);
  ~QVDbUCSTableIterator() override;

  using QVDbSymbolTableIterator::getRecord;
  // A failing status is returned as it is; otherwise eOk with the record
  // (null when the position holds no UCS).
  QVDB::ErrorStatus getRecord(QVDbUCSTableRecord*& record, QVDB::OpenMode mode = QVDB::kForRead,
                              bool openErased = false) const;
};
