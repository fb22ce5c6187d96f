// QVDbLinetypeTableIterator: walks ByBlock, ByLayer, then the named
// linetypes in filing order.
#pragma once

#include <QV/Db/DbSymbolTableIterator.h>

class QVDbLinetypeTableRecord;

class QVDbLinetypeTableIterator : public QVDbSymbolTableIterator {
 public:
  // Adopts `impl`.
  explicit QVDbLinetypeTableIterator(QVDbSymbolTableIteratorImpl* impl);
  ~QVDbLinetypeTableIterator() override;

  using QVDbSymbolTableIterator::getRecord;
  // eOutOfRange when done; otherwise eOk with the record (null when the
  // position holds none).
  QVDB::ErrorStatus getRecord(QVDbLinetypeTableRecord*& record, QVDB::OpenMode mode = QVDB::kForRead,
                              bool openErased = false) const;
};
