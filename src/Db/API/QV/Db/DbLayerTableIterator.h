// QVDbLayerTableIterator: walks the layers in filing order, stepping over
// hidden layers, and reconciled ones, when told to.
#pragma once

#include <QV/Db/DbSymbolTableIterator.h>

class QVDbLayerTableRecord;

class QVDbLayerTableIterator : public QVDbSymbolTableIterator {
 public:
  // Adopts `impl`, a layer iterator implementation.
  explicit QVDbLayerTableIterator(QVDbSymbolTableIteratorImpl* impl);
  ~QVDbLayerTableIterator() override;

  using QVDbSymbolTableIterator::getRecord;
  // A failing status leaves `record` as it was; otherwise eOk with the
  // record (null when the position holds no layer).
  QVDB::ErrorStatus getRecord(QVDbLayerTableRecord*& record, QVDB::OpenMode mode = QVDB::kForRead,
                              bool openErased = false) const;

  // The skip switches act on start, seek and every step after they are set;
  // a record the iterator stands on already is not left.
  bool getSkipHidden() const;
  void setSkipHidden(bool skip);
  bool getSkipReconciled() const;
  void setSkipReconciled(bool skip);
};
