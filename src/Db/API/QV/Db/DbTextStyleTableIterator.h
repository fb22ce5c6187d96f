// QVDbTextStyleTableIterator: walks the text styles in filing order.
#pragma once

#include <QV/Db/DbSymbolTableIterator.h>

class QVDbTextStyleTableRecord;

class QVDbTextStyleTableIterator : public QVDbSymbolTableIterator {
 public:
  // Adopts `impl`.
  explicit QVDbTextStyleTableIterator(QVDbSymbolTableIteratorImpl* impl);
  ~QVDbTextStyleTableIterator() override;

  using QVDbSymbolTableIterator::getRecord;
  // A failing status is returned as it is; otherwise eOk with the record
  // (null when the position holds no text style).
  QVDB::ErrorStatus getRecord(QVDbTextStyleTableRecord*& record, QVDB::OpenMode mode = QVDB::kForRead,
                              bool openErased = false) const;
};
