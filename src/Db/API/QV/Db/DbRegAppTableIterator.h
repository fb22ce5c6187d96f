// QVDbRegAppTableIterator: walks the registered-application table.
#pragma once

#include <QV/Db/DbSymbolTableIterator.h>

class QVDbRegAppTableRecord;

class QVDbRegAppTableIterator : public QVDbSymbolTableIterator {
 public:
  // Bound to no table, skipping erased records.
  QVDbRegAppTableIterator();
  // Adopts `impl`.
  explicit QVDbRegAppTableIterator(QVDbSymbolTableIteratorImpl* impl);
  ~QVDbRegAppTableIterator() override;

  using QVDbSymbolTableIterator::getRecord;
  // eOutOfRange when done; otherwise eOk with the record opened as a
  // registered application (null when it is none).
  QVDB::ErrorStatus getRecord(QVDbRegAppTableRecord*& record, QVDB::OpenMode mode = QVDB::kForRead,
                              bool openErased = false) const;
};
